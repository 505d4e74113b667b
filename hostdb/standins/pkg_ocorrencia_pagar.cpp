// Who may use a payable occurrence kind (PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO):
// 1 when the kind is granted to nobody in particular or to the session user.
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/text.h"

namespace zanto::hostdb {
namespace {

void PermissaoOcorrenciaPagar(Call& c) {
    auto kind = c.integer(0);
    if (!kind) return c.result(0);
    Statement st(c.db(),
                 "SELECT COUNT(*), SUM(UPPER(TRIM(USUARIO)) = ?2) FROM ZANTO_FIN.OCORRENCIA_PAGAR_USUARIO "
                 "WHERE ID_OCORRENCIA_PAGAR = ?1",
                 kReuse);
    st.bind(1, *kind).bind(2, UpperCase(Trim(c.session().user)));
    st.step();
    c.result(st.getInt(0) == 0 || st.getInt(1) > 0 ? 1 : 0);
}

const StandInList kRoutinesOcorrenciaPagar{
    {"ZANTO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", 1, &Adapter<PermissaoOcorrenciaPagar>},
};

} // namespace
} // namespace zanto::hostdb
