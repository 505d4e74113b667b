// Who may use a collection instruction kind (PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO):
// 1 when the kind is granted to nobody in particular or to the session user.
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

const StandInList kRoutinesInstrucao{
    {"ZANTO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", 1, &Adapter<PermissaoInstrucao>},
};

} // namespace
} // namespace zanto::hostdb
