// ZANTO_FIN.PROCURA_CONTA_EMPENHO: the accounting account a payable's cost
// part (commitment, company, cost object) is booked to.
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

namespace zanto::hostdb {
namespace {

// (commitment, company, cost object): the CONTA of the account that carries
// the commitment's code, of the company or of the company it is a branch of;
// Null when there is none. The cost object does not change the account here.
void ProcuraContaEmpenho(Call& c) {
    const auto empenho = c.integer(0);
    const auto empresa = c.integer(1);
    if (!empenho || !empresa) {
        c.resultNull();
        return;
    }
    Statement st(
        c.db(),
        "SELECT CONTA FROM ZANTO_FIS.CONTA_CONTABIL WHERE CONTA = ?1 AND (CODIGO_EMPRESA = ?2 OR "
        "CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM ZANTO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = "
        "?2)) ORDER BY CODIGO_CONTA_CONTABIL LIMIT 1",
        kReuse);
    st.bind(1, *empenho);
    st.bind(2, *empresa);
    if (!st.step()) {
        c.resultNull();
        return;
    }
    c.result(st.getInt(0));
}

const StandInList kRoutinesCustoPagar{
    {"ZANTO_FIN.PROCURA_CONTA_EMPENHO", 3, &Adapter<ProcuraContaEmpenho>},
};

} // namespace
} // namespace zanto::hostdb
