// zanto-demo-db: creates (or opens) a demo database file, installs the host
// database stand-in, loads the demo data when the database is empty, and
// prints a short report. Until the host harness exists this is what the
// README's main-job command runs.
//
// Usage: zanto-demo-db [--help] [database-file]   (default: zanto-demo.db)
#include "hostdb/hostdb.h"
#include "hostdb/master.h"
#include "hostdb/sqlite_util.h"

#include "platform/core/error.h"
#include "platform/db/oracle_dialect.h"

#include <cstdio>
#include <exception>
#include <optional>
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

constexpr const char* kUso = R"(Usage: zanto-demo-db [--help] [DATABASE]

Creates (or opens) the database file DATABASE (default: zanto-demo.db) with
the host database stand-in, loads the demo data when it holds none, and
prints what it holds.

  --help   this text
)";

// The file to open; nothing when the command line was answered or refused
// (`status` then holds the exit status). Nothing is created before this
// returns a name: an option never becomes a file name.
std::optional<std::string> LeArgumentos(int argc, char** argv, int& status) {
    std::optional<std::string> caminho;
    bool soArquivos = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!soArquivos && a == "--") {
            soArquivos = true;
        } else if (!soArquivos && (a == "--help" || a == "-h")) {
            std::fputs(kUso, stdout);
            status = 0;
            return std::nullopt;
        } else if (!soArquivos && !a.empty() && a[0] == '-') {
            std::fprintf(stderr, "zanto-demo-db: unknown option %s\n(zanto-demo-db --help)\n", a.c_str());
            status = 2;
            return std::nullopt;
        } else if (caminho) {
            std::fprintf(stderr, "zanto-demo-db: one database file only, not also %s\n", a.c_str());
            status = 2;
            return std::nullopt;
        } else {
            caminho = a;
        }
    }
    return caminho ? caminho : std::string("zanto-demo.db");
}

} // namespace

int main(int argc, char** argv) {
    int status = 0;
    const std::optional<std::string> arquivo = LeArgumentos(argc, argv, status);
    if (!arquivo) return status;
    const std::string& path = *arquivo;
    sqlite3* db = nullptr;
    try {
        db = zanto::hostdb::OpenDatabase(path);
        // The master database beside it, as zanto-host attaches it, so that
        // the demo's orders at the master are loaded with the rest.
        zanto::hostdb::AttachMaster(db);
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
