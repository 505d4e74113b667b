// ZANTO_VEN.PKG_DEVOLUCAO_PEDIDO: the return of an invoiced order's goods.
//
// INCLUI_DEVOLUCAO(order, invoice, reason, type, abatement order) records the
// return and gives its id; a reason the register lacks is the host's foreign
// key error. ATUALIZA_PEDIDO(id, order, reason, product, type, discount,
// quantity returned, abatement order) writes the discount and the quantity
// returned on the order's item of the product and one item row of the
// return; a product the order lacks raises. RELACIONA_INSTRUCAO(id,
// instruction) relates a title instruction to the return; an instruction
// that does not exist is the host's foreign key error.
//
// TEMP_ITEM_PEDIDO, the goods-return screen's returned items (one row per
// product), is each session's own, as its global temporary table on the
// host's server: a finished return commits none of them.
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/error.h"

namespace zanto::hostdb {
namespace {

double ProximoId(sqlite3* db) {
    Statement st(db, "SELECT ORA_NEXTVAL('ZANTO_VEN.SQ_DEVOLUCAO_PEDIDO')", kReuse);
    st.step();
    return st.getDouble(0);
}

void IncluiDevolucao(Call& c) {
    Statement motivo(
        c.db(), "SELECT 1 FROM ZANTO_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = ?1",
        kReuse);
    motivo.bind(1, c.number(2));
    if (!motivo.step())
        throw EDatabaseError(2291, "integrity constraint (ZANTO_VEN.FK_DEVOLUCAO_PEDIDO_MOTIVO) "
                                   "violated - parent key not found");
    const double id = ProximoId(c.db());
    Statement st(
        c.db(),
        "INSERT INTO ZANTO_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_NOTA_SAIDA, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, SEQUENCIAL_PEDIDO_ABATIMENTO, "
        "USUARIO, DATA) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ORA_USER(), ORA_SYSDATE())",
        kReuse);
    st.bind(1, id).bind(2, c.number(0)).bind(3, c.number(1)).bind(4, c.number(2));
    if (c.isNull(3))
        st.bind(5, nullptr);
    else
        st.bind(5, c.text(3));
    st.bind(6, c.number(4));
    st.step();
    c.result(id);
}

void AtualizaPedido(Call& c) {
    Statement item(
        c.db(),
        "SELECT SEQUENCIAL_ITEM_PEDIDO FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ?1 AND "
        "SEQUENCIAL_PRODUTO = ?2 ORDER BY SEQUENCIAL_ITEM_PEDIDO",
        kReuse);
    item.bind(1, c.number(1)).bind(2, c.number(3));
    if (!item.step()) RaiseApplicationError("Produto não pertence ao pedido devolvido!");
    const double sequencialItem = item.getDouble(0);
    Statement upd(c.db(),
                  "UPDATE ZANTO_VEN.ITEM_PEDIDO SET DESCONTO = ?1, QUANTIDADE_DEVOLVIDA = "
                  "COALESCE(QUANTIDADE_DEVOLVIDA, 0) + COALESCE(?2, 0) WHERE SEQUENCIAL_ITEM_PEDIDO = ?3",
                  kReuse);
    upd.bind(1, c.number(5)).bind(2, c.number(6)).bind(3, sequencialItem);
    upd.step();
    Statement ins(c.db(),
                  "INSERT INTO ZANTO_VEN.DEVOLUCAO_PEDIDO_ITEM (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, "
                  "SEQUENCIAL_PRODUTO, DESCONTO, QUANTIDADE_DEVOLVIDA, SEQUENCIAL_PEDIDO_ABATIMENTO) VALUES "
                  "(?1, ?2, ?3, ?4, ?5, ?6)",
                  kReuse);
    ins.bind(1, c.number(0)).bind(2, sequencialItem).bind(3, c.number(3)).bind(4, c.number(5));
    ins.bind(5, c.number(6)).bind(6, c.number(7));
    ins.step();
    c.resultNull();
}

void RelacionaInstrucao(Call& c) {
    Statement existe(
        c.db(), "SELECT 1 FROM ZANTO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = ?1", kReuse);
    existe.bind(1, c.number(1));
    if (!existe.step())
        throw EDatabaseError(2291, "integrity constraint (ZANTO_VEN.FK_DEVOLUCAO_INSTRUCAO) "
                                   "violated - parent key not found");
    Statement ins(c.db(),
                  "INSERT INTO ZANTO_FIN.INSTRUCAO_TITULO_DEVOLUCAO (SEQUENCIAL_INSTRUCAO_RECEBER, "
                  "ID_DEVOLUCAO_PEDIDO) VALUES (?1, ?2)",
                  kReuse);
    ins.bind(1, c.number(1)).bind(2, c.number(0));
    ins.step();
    c.resultNull();
}

const SessionTableList kSessionTablesDevolucaoPedido{
    "CREATE TEMP TABLE IF NOT EXISTS TEMP_ITEM_PEDIDO (ID_TEMP_ITEM_PEDIDO INTEGER PRIMARY KEY, "
    "SEQUENCIAL_PEDIDO NUMBER(10), SEQUENCIAL_PRODUTO NUMBER(10), QUANTIDADE NUMBER(15,4), QUANTIDADE_CAIXAS "
    "NUMBER(15,4), DESCONTO NUMBER(15,4), VALOR_UNITARIO NUMBER(15,4), TIPO_UNIDADE_MEDIDA VARCHAR2(1), "
    "UNIDADE_MEDIDA_FATURAMENTO VARCHAR2(5), VALOR_UNITARIO_FATURAMENTO NUMBER(15,4), QUANTIDADE_FATURAMENTO "
    "NUMBER(15,4), VALOR_UNITARIO_TABELA NUMBER(15,4))"};

const StandInList kRoutinesDevolucaoPedido{
    {"ZANTO_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO", 5, &Adapter<IncluiDevolucao>},
    {"ZANTO_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO", 8, &Adapter<AtualizaPedido>},
    {"ZANTO_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO", 2, &Adapter<RelacionaInstrucao>},
};

} // namespace
} // namespace zanto::hostdb
