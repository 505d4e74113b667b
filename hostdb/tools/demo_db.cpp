// zanto-demo-db: creates (or opens) a demo database file, installs the host
// database stand-in, loads the demo data when the database is empty, and
// prints a short report. Until the host harness exists this is what the
// README's main-job command runs.
//
// Usage: zanto-demo-db [database-file]   (default: zanto-demo.db)
#include "hostdb/hostdb.h"
#include "hostdb/sqlite_util.h"

#include "platform/core/error.h"
#include "platform/db/oracle_dialect.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

using zanto::hostdb::Statement;

void PrintRows(sqlite3* db, const char* title, const char* sql) {
    std::printf("%s\n", title);
    Statement st(db, zanto::db::MapSharedSchemas(sql));
    while (st.step())
        std::printf("  %s\n", st.getText(0).c_str());
}

void PrintCounts(sqlite3* db) {
    static const char* const kTables[] = {
        "ZANTO_FIS.EMPRESA",    "ZANTO_VEN.ENTIDADE",       "ZANTO_VEN.ENTIDADE_EMAIL",
        "ZANTO_FIN.CLIENTE",    "ZANTO_MAT.FORNECEDOR",     "ZANTO_FIN.BANCO",
        "ZANTO_FIN.AGENCIA",    "ZANTO_FIN.CONTA_CORRENTE", "ZANTO_FIN.PARAMETROS",
        "ZANTO_RH.FUNCIONARIO", "ZANTO.USUARIO_DIREITO",    "ZANTO.CONFIG_ZANTO",
        "ZANTO.NOTIFICACAO",
    };
    std::printf("Linhas por tabela\n");
    for (const char* t : kTables) {
        Statement st(db, zanto::db::MapSharedSchemas(std::string("SELECT COUNT(*) FROM ") + t));
        st.step();
        std::printf("  %-28s %lld\n", t, st.getInt(0));
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "zanto-demo.db";
    sqlite3* db = nullptr;
    try {
        db = zanto::hostdb::OpenDatabase(path);
        bool loaded = false;
        if (zanto::hostdb::IsEmpty(db)) {
            zanto::hostdb::LoadDemo(db);
            loaded = true;
        }
        std::printf("Banco de demonstração: %s (%s)\n\n", path.c_str(),
                    loaded ? "dados de demonstração carregados" : "já existente");
        PrintRows(db, "Empresas",
                  "SELECT printf('%2d  %s  %s', CODIGO_EMPRESA, CGC, RAZAO_SOCIAL) FROM ZANTO_FIS.EMPRESA "
                  "ORDER BY CODIGO_EMPRESA");
        PrintRows(db, "Clientes",
                  "SELECT printf('%2d  %s%s', C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, "
                  "CASE WHEN E.ATIVA = 1 THEN '' ELSE '  (inativo)' END) "
                  "FROM ZANTO_FIN.CLIENTE C JOIN ZANTO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
                  "ORDER BY C.CODIGO_CLIENTE");
        PrintRows(db, "Fornecedores",
                  "SELECT printf('%2d  %s', CODIGO_FORNECEDOR, RAZAO_SOCIAL) FROM ZANTO_MAT.FORNECEDOR "
                  "ORDER BY CODIGO_FORNECEDOR");
        PrintRows(db, "Contas correntes",
                  "SELECT printf('%2d  banco %3d  ag. %s-%s  conta %s-%s  empresa %d  %s', "
                  "SEQUENCIAL_CONTA_CORRENTE, BANCO, AGENCIA, DIGITO_AGENCIA, NUMERO_CONTA, DIGITO_CONTA, "
                  "CODIGO_EMPRESA, NOME) FROM ZANTO_FIN.CONTA_CORRENTE ORDER BY SEQUENCIAL_CONTA_CORRENTE");
        PrintCounts(db);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zanto-demo-db: %s\n", e.what());
        sqlite3_close(db);
        return 1;
    }
    sqlite3_close(db);
    return 0;
}
