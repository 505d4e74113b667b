// The sales packages the order re-entry reads for its credit panel and its
// table prices:
//
// ZANTO_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(table, product, line,
// condition, customer, region): the product's price in the table
// (ZANTO_VEN.ITEM_PRECO); Null when the table lacks it. Line, condition,
// customer and region change nothing here.
//
// ZANTO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(table, product, company,
// customer, condition, day, line, region, agent, species, section, weight),
// read through TABLE(): the price rules of the product in the table, the row
// of the stand-in-only table ZANTO_VEN.PPL_TABELA_PRECO_LINHA keyed by table
// and product (no row when it has none); the other arguments change nothing.
// Each call's twelve arguments replace the one row of the session table
// PPL_TABELA_PRECO_ARGUMENTOS, so a test sees what the caller passed.
//
// ZANTO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(customer, company, order): the value
// of the customer's other open orders of the company (not cancelled, not
// invoiced), each item weighed as the order record weighs it.
//
// ZANTO_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(cheque, day): what a post-dated
// cheque still holds on the day: its value with addition and discount while
// it is neither settled nor past its due day; 0 otherwise.
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/error.h"
#include "platform/db/oracle_dialect.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace zanto::hostdb {
namespace {

void ValorUnitarioTabelaPedidoVenda(Call& c) {
    if (c.isNull(0) || c.isNull(1)) return c.resultNull();
    Statement st(c.db(),
                 "SELECT VALOR_UNITARIO FROM ZANTO_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = ?1 AND "
                 "SEQUENCIAL_PRODUTO = ?2",
                 kReuse);
    st.bind(1, c.number(0)).bind(2, c.number(1));
    if (!st.step() || st.isNull(0)) return c.resultNull();
    c.result(st.getDouble(0));
}

void GuardaArgumentosPpl(sqlite3* db, int argc, sqlite3_value** argv) {
    if (sqlite3_exec(db, "DELETE FROM temp.PPL_TABELA_PRECO_ARGUMENTOS", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        throw EDatabaseError(std::string("PPL_TABELA_PRECO: ") + sqlite3_errmsg(db));
    std::string sql = "INSERT INTO temp.PPL_TABELA_PRECO_ARGUMENTOS VALUES (";
    for (int i = 0; i < argc; ++i)
        sql += i ? ", ?" : "?";
    sql += ")";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw EDatabaseError(std::string("PPL_TABELA_PRECO: ") + sqlite3_errmsg(db));
    for (int i = 0; i < argc; ++i)
        sqlite3_bind_value(st, i + 1, argv[i]);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw EDatabaseError(std::string("PPL_TABELA_PRECO: ") + sqlite3_errmsg(db));
}

void PplTabelaPrecoPedidoVenda(sqlite3* db, int argc, sqlite3_value** argv, db::TableRows& rows) {
    GuardaArgumentosPpl(db, argc, argv);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) return;
    Statement st(db,
                 "SELECT PRECO_MINIMO, TABELA_PRECO_BASE, SEQUENCIAL_PRODUTO_BASE, NUMERO_TABELA_BASE, "
                 "PRECO_BASE, PRECO_LIBERADO, PRECO_PROMOCAO, PESO_MINIMO_NEGOCIADO "
                 "FROM ZANTO_VEN.PPL_TABELA_PRECO_LINHA WHERE SEQUENCIAL_TABELA_PRECO = ?1 AND "
                 "SEQUENCIAL_PRODUTO = ?2",
                 kReuse);
    st.bind(1, sqlite3_value_double(argv[0])).bind(2, sqlite3_value_double(argv[1]));
    while (st.step()) {
        std::vector<db::TableCell> linha;
        for (int i = 0; i < 8; ++i) {
            if (st.isNull(i))
                linha.emplace_back(std::monostate{});
            else if (i == 3)
                linha.emplace_back(st.getText(i));
            else
                linha.emplace_back(st.getDouble(i));
        }
        rows.push_back(std::move(linha));
    }
}

void PedidosPendentesPedidoVenda(Call& c) {
    if (c.isNull(0)) return c.result(0.0);
    static const std::string kPendentes = db::MapSharedSchemas(
        "SELECT COALESCE(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * "
        "COALESCE(PR.PESO_LIQUIDO, 0) * I.VALOR_UNITARIO ELSE I.QUANTIDADE * I.VALOR_UNITARIO END), 0) "
        "FROM ZANTO_VEN.PEDIDO P JOIN ZANTO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "JOIN ZANTO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE P.CODIGO_CLIENTE = ?1 AND (?2 IS NULL OR P.CODIGO_EMPRESA = ?2) "
        "AND P.SEQUENCIAL_PEDIDO <> COALESCE(?3, -1) AND COALESCE(P.SITUACAO, 'A') <> 'C' "
        "AND NOT EXISTS (SELECT 1 FROM ZANTO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = "
        "P.SEQUENCIAL_PEDIDO)");
    Statement st(c.db(), kPendentes, kReuse);
    st.bind(1, c.number(0)).bind(2, c.number(1)).bind(3, c.number(2));
    st.step();
    c.result(st.getDouble(0));
}

void ValorAbertoChequePedidoVenda(Call& c) {
    const auto cheque = c.number(0);
    const auto dia = c.date(1);
    if (!cheque || !dia) return c.resultNull();
    Statement st(c.db(),
                 "SELECT COALESCE(VALOR, 0) + COALESCE(ACRESCIMO, 0) - COALESCE(DESCONTO, 0), "
                 "CODIGO_TIPO_BAIXA, VENCIMENTO FROM ZANTO_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = ?1",
                 kReuse);
    st.bind(1, *cheque);
    if (!st.step()) return c.resultNull();
    const bool baixado = !st.isNull(1);
    const bool vencido =
        !st.isNull(2) && st.getDouble(2) < static_cast<double>(static_cast<long long>(dia->value));
    c.result(baixado || vencido ? 0.0 : st.getDouble(0));
}

const StandInList kRoutinesPedidoVenda{
    {"ZANTO_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA", 6, &Adapter<ValorUnitarioTabelaPedidoVenda>},
    {"ZANTO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", 3, &Adapter<PedidosPendentesPedidoVenda>},
    {"ZANTO_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO", 2, &Adapter<ValorAbertoChequePedidoVenda>},
};

const TableStandInList kTablesPedidoVenda{
    {"ZANTO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO",
     {"PRECO_MINIMO NUMBER", "TABELA_PRECO_BASE NUMBER", "SEQUENCIAL_PRODUTO_BASE NUMBER",
      "NUMERO_TABELA_BASE VARCHAR2(20)", "PRECO_BASE NUMBER", "PRECO_LIBERADO NUMBER",
      "PRECO_PROMOCAO NUMBER", "PESO_MINIMO_NEGOCIADO NUMBER"},
     12,
     &PplTabelaPrecoPedidoVenda},
};

const SessionTableList kSessionTablesPedidoVenda{
    "CREATE TEMP TABLE IF NOT EXISTS PPL_TABELA_PRECO_ARGUMENTOS (SEQ_TABELA_PRECO, SEQ_PRODUTO, "
    "CODIGO_EMPRESA, CODIGO_CLIENTE, SEQ_CONDICAO_PAGAMENTO, DATA, SEQUENCIAL_LINHA, "
    "SEQUENCIAL_REGIAO_VENDA, "
    "CODIGO_REPRESENTANTE, SEQ_ESPECIE_COBRANCA, ID_SECAO_COMERCIAL, PESO)"};

} // namespace
} // namespace zanto::hostdb
