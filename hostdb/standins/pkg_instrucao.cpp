// Receivable collection routines: who may use a collection instruction kind
// (PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO: 1 when the kind is granted to
// nobody in particular or to the session user), a title's current portfolio
// (CARTEIRA_ATUAL) and the transaction it was settled through
// (PKG_TITULO_RECEBER.CODIGO_TRANSACAO).
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/text.h"

namespace zanto::hostdb {
namespace {

void PermissaoInstrucao(Call& c) {
    auto kind = c.integer(0);
    if (!kind) return c.result(0);
    Statement st(c.db(),
                 "SELECT COUNT(*), SUM(UPPER(TRIM(USUARIO)) = ?2) FROM ZANTO_FIN.INSTRUCAO_COBRANCA_USUARIO "
                 "WHERE CODIGO_INSTRUCAO_COBRANCA = ?1",
                 kReuse);
    st.bind(1, *kind).bind(2, UpperCase(Trim(c.session().user)));
    st.step();
    c.result(st.getInt(0) == 0 || st.getInt(1) > 0 ? 1 : 0);
}

// (title): the portfolio of the account that collects it, the title's own
// or else its negotiation batch's; Null without one.
void CarteiraAtual(Call& c) {
    auto key = c.integer(0);
    if (!key) return c.resultNull();
    Statement st(
        c.db(),
        "SELECT COALESCE(C.CARTEIRA, CB.CARTEIRA) FROM ZANTO_FIN.TITULO_RECEBER T "
        "LEFT JOIN ZANTO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE "
        "LEFT JOIN ZANTO_FIN.BORDERO B ON B.SEQUENCIAL_BORDERO = T.SEQUENCIAL_BORDERO "
        "LEFT JOIN ZANTO_FIN.CONTA_CORRENTE CB ON CB.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = ?1",
        kReuse);
    st.bind(1, *key);
    if (!st.step() || st.isNull(0)) return c.resultNull();
    c.result(st.getText(0));
}

// (title): the latest transaction recorded for the title; Null without one.
void CodigoTransacao(Call& c) {
    auto key = c.integer(0);
    if (!key) return c.resultNull();
    Statement st(c.db(),
                 "SELECT CODIGO_TRANSACAO FROM ZANTO_FIN.TRANSACAO_TITULO_RECEBER "
                 "WHERE SEQUENCIAL_TITULO_RECEBER = ?1 ORDER BY DATA DESC, rowid DESC LIMIT 1",
                 kReuse);
    st.bind(1, *key);
    if (!st.step() || st.isNull(0)) return c.resultNull();
    c.result(st.getText(0));
}

const StandInList kRoutinesInstrucao{
    {"ZANTO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", 1, &Adapter<PermissaoInstrucao>},
    {"ZANTO_FIN.CARTEIRA_ATUAL", 1, &Adapter<CarteiraAtual>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO", 1, &Adapter<CodigoTransacao>},
};

} // namespace
} // namespace zanto::hostdb
