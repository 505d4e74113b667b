// The receivable settlement's routines: who may use a settlement kind and
// which accounts it may deposit into (PKG_TIPO_BAIXA), the removal of a
// cheque settlement (PKG_CHEQUE_PRE.EXCLUIR), a title's description
// (DESCRICAO_TITULO_RECEBER) and the session's work table of the settlement
// screen. A title's fine and interest for a day (PKG_TITULO_RECEBER.VALOR_MULTA
// and VALOR_MORA) are in pkg_titulo.cpp, with the value rules they follow.
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/text.h"

#include <string>
#include <vector>

namespace zanto::hostdb {
namespace {

std::string UsuarioDaSessao(const Call& c) { return UpperCase(Trim(c.session().user)); }

// 1 when the kind has no rows in the table or has one for the value.
int Permitido(Call& c, const char* table, const char* column, bool porUsuario) {
    auto kind = c.integer(0);
    if (!kind) return 0;
    Statement st(c.db(),
                 std::string("SELECT COUNT(*), SUM(") +
                     (porUsuario ? "UPPER(TRIM(" + std::string(column) + "))" : column) + " = ?2) FROM " +
                     table + " WHERE CODIGO_TIPO_BAIXA = ?1",
                 kReuse);
    st.bind(1, *kind);
    if (porUsuario) {
        st.bind(2, UsuarioDaSessao(c));
    } else {
        auto conta = c.integer(1);
        if (!conta) return 0;
        st.bind(2, *conta);
    }
    st.step();
    return st.getInt(0) == 0 || st.getInt(1) > 0 ? 1 : 0;
}

void PermissaoUsuario(Call& c) { c.result(Permitido(c, "ZANTO_FIN.TIPO_BAIXA_USUARIO", "USUARIO", true)); }

void PermissaoContaCorrente(Call& c) {
    c.result(Permitido(c, "ZANTO_FIN.TIPO_BAIXA_CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", false));
}

// A cheque settlement goes whole: the receipts linked to the cheque (their
// delete trigger reopens the titles), every cheque those receipts were paid
// with, and the links between them; no link is left pointing at nothing.
// Refused, nothing removed, while a custody batch holds one of the cheques.
void ExcluiChequePre(Call& c) {
    auto cheque = c.integer(0);
    if (!cheque) return c.resultNull();
    // Read first, then deleted by key: a statement that reads the table it
    // deletes from may see its own deletions.
    std::vector<long long> recebimentos, cheques{*cheque};
    {
        Statement st(c.db(),
                     "SELECT DISTINCT ID_RECEBIMENTO_TITULO_CHEQUE FROM ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE "
                     "WHERE SEQUENCIAL_CHEQUE_PRE = ?1",
                     kReuse);
        st.bind(1, *cheque);
        while (st.step())
            recebimentos.push_back(st.getInt(0));
    }
    for (long long r : recebimentos) {
        Statement st(c.db(),
                     "SELECT SEQUENCIAL_CHEQUE_PRE FROM ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE "
                     "WHERE ID_RECEBIMENTO_TITULO_CHEQUE = ?1",
                     kReuse);
        st.bind(1, r);
        while (st.step())
            cheques.push_back(st.getInt(0));
    }
    // A cheque a custody batch holds stays, and so does the settlement it
    // paid: its item would point at nothing.
    for (long long k : cheques) {
        Statement st(c.db(),
                     "SELECT I.ID_CUSTODIA_CHEQUE, C.NUMERO_CHEQUE FROM ZANTO_FIN.CUSTODIA_CHEQUE_ITEM I "
                     "LEFT JOIN ZANTO_FIN.CHEQUE_PRE C ON C.SEQUENCIAL_CHEQUE_PRE = I.SEQUENCIAL_CHEQUE_PRE "
                     "WHERE I.SEQUENCIAL_CHEQUE_PRE = ?1 ORDER BY I.ID_CUSTODIA_CHEQUE",
                     kReuse);
        st.bind(1, k);
        if (st.step()) {
            const std::string numero = Trim(st.getText(1));
            RaiseApplicationError("Cheque " + (numero.empty() ? std::to_string(k) : numero) +
                                  " está no lote de custódia " + std::to_string(st.getInt(0)) +
                                  ": a baixa não pode ser cancelada.");
        }
    }
    for (long long r : recebimentos)
        for (const char* sql :
             {"DELETE FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE = ?1",
              "DELETE FROM ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE = ?1"}) {
            Statement st(c.db(), sql, kReuse);
            st.bind(1, r);
            st.step();
        }
    for (long long k : cheques)
        for (const char* sql :
             {"DELETE FROM ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = ?1",
              "DELETE FROM ZANTO_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = ?1"}) {
            Statement st(c.db(), sql, kReuse);
            st.bind(1, k);
            st.step();
        }
    c.resultNull();
}

// The customer's name and the title number: "COMERCIAL ALFA LTDA - NF-10/1".
void DescricaoTituloReceber(Call& c) {
    auto key = c.integer(0);
    if (!key) return c.resultNull();
    Statement st(c.db(),
                 "SELECT C.RAZAO_SOCIAL, T.NUMERO_TITULO FROM ZANTO_FIN.TITULO_RECEBER T "
                 "LEFT JOIN ZANTO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
                 "WHERE T.SEQUENCIAL_TITULO_RECEBER = ?1",
                 kReuse);
    st.bind(1, *key);
    if (!st.step()) return c.resultNull();
    std::string nome = st.getText(0), numero = st.getText(1);
    c.result(nome.empty() ? numero : numero.empty() ? nome : nome + " - " + numero);
}

// (representative): its name; Null for an unknown or missing one.
void DescricaoRepresentante(Call& c) {
    auto key = c.integer(0);
    if (!key) return c.resultNull();
    Statement st(c.db(), "SELECT RAZAO_SOCIAL FROM ZANTO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = ?1",
                 kReuse);
    st.bind(1, *key);
    if (!st.step() || st.isNull(0)) return c.resultNull();
    c.result(st.getText(0));
}

// The settlement's work rows: each session keeps its own, as the screen's
// global temporary table does on the host's server.
const SessionTableList kSessionTables{
    "CREATE TEMP TABLE IF NOT EXISTS WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER, "
    "SEQUENCIAL_CHEQUE_PRE NUMBER, SEQUENCIAL_TITULO_RECEBER NUMBER, CONTA_ACRESCIMO1 NUMBER, "
    "CODIGO_TIPO_BAIXA NUMBER(3), VALOR_BRUTO NUMBER(12,2), VALOR_LIQUIDO NUMBER(12,2), ACRESCIMO1 "
    "NUMBER(8,2), "
    "ACRESCIMO2 NUMBER(8,2), DESCONTO1 NUMBER(8,2), DESCONTO2 NUMBER(8,2), DATA DATE, CONTA_ACRESCIMO2 "
    "NUMBER, "
    "CONTA_DESCONTO1 NUMBER, CONTA_DESCONTO2 NUMBER, OBSERVACAO VARCHAR2(512))"};

const StandInList kRoutinesPkgRecebimento{
    {"ZANTO_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", 1, &Adapter<PermissaoUsuario>},
    {"ZANTO_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE", 2, &Adapter<PermissaoContaCorrente>},
    {"ZANTO_FIN.PKG_CHEQUE_PRE.EXCLUIR", 1, &Adapter<ExcluiChequePre>},
    {"ZANTO_FIN.DESCRICAO_TITULO_RECEBER", 1, &Adapter<DescricaoTituloReceber>},
    {"ZANTO_FIN.DESCRICAO_REPRESENTANTE", 1, &Adapter<DescricaoRepresentante>},
};

} // namespace
} // namespace zanto::hostdb
