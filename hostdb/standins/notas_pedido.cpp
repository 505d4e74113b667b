// ZANTO_VEN.NOTAS_PEDIDO(order): the numbers of the order's outgoing
// invoices that were not cancelled, lowest first, joined by ", "; Null for an
// order without one.
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

namespace zanto::hostdb {
namespace {

void NotasPedido(Call& c) {
    auto pedido = c.integer(0);
    if (!pedido) {
        c.resultNull();
        return;
    }
    Statement st(
        c.db(),
        db::MapSharedSchemas("SELECT NOTA_SAIDA FROM ZANTO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = ?1 "
                             "AND COALESCE(SITUACAO, 'N') <> 'C' ORDER BY NOTA_SAIDA"),
        kReuse);
    st.bind(1, *pedido);
    std::string notas;
    while (st.step())
        notas += (notas.empty() ? "" : ", ") + st.getText(0);
    c.result(notas);
}

const StandInList kRoutinesNotasPedido{
    {"ZANTO_VEN.NOTAS_PEDIDO", 1, &Adapter<NotasPedido>},
};

} // namespace
} // namespace zanto::hostdb
