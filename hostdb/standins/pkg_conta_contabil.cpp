// ZANTO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS.
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

namespace zanto::hostdb {
namespace {

// (account key): 1 when some account names it as its parent, else 0; 0 for
// a Null key.
void PossuiFilhos(Call& c) {
    const auto conta = c.integer(0);
    if (!conta) {
        c.result(0);
        return;
    }
    Statement st(c.db(), "SELECT EXISTS (SELECT 1 FROM ZANTO_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = ?1)",
                 kReuse);
    st.bind(1, *conta);
    st.step();
    c.result(st.getInt(0) ? 1 : 0);
}

const StandInList kRoutinesPkgContaContabil{
    {"ZANTO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", 1, &Adapter<PossuiFilhos>},
};

} // namespace
} // namespace zanto::hostdb
