// ZANTO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR: a payable's
// cost rows from a distribution table; ZANTO_MAT.PKG_NOTA_ENTRADA_CUSTO
// .GERA_CUSTO_TITULO_PAGAR: a payable's cost rows from its invoice's
// distribution (ZANTO_MAT.NOTA_ENTRADA_CUSTO), in place of those it had;
// and ZANTO_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA, the
// purchase orders of an invoice (none here).
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"
#include "platform/db/oracle_dialect.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace zanto::hostdb {
namespace {

// One distribution line, read in the items query's column order: empenho code, optional cost
// object and the percent of the title's value it takes.
struct RateioItem {
    long long empenho;
    // Empty when the item's column is Null; the cost row then gets a Null CODIGO_OBJETO_CUSTO.
    std::optional<long long> objeto;
    double percentual;
};

// One cost row per item, its percent of the title's value in cents, the
// remainder on the last item. False: no such title.
bool RateioEscreveCustos(Call& c, long long titulo, const std::string& sqlItens, long long chaveItens) {
    double valor = 0;
    {
        Statement st(c.db(), "SELECT VALOR FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = ?1");
        st.bind(1, titulo);
        // An unknown title stops here, before any item is read or written, so no rows are
        // inserted.
        if (!st.step()) return false;
        valor = st.getDouble(0);
    }
    std::vector<RateioItem> itens;
    {
        Statement st(c.db(), db::MapSharedSchemas(sqlItens));
        st.bind(1, chaveItens);
        while (st.step())
            itens.push_back({st.getInt(0),
                             st.isNull(1) ? std::nullopt : std::optional<long long>(st.getInt(1)),
                             st.getDouble(2)});
    }
    // Tracks what earlier items took, so the last row gets exactly the rest and the rows add up to
    // the title's value to the cent.
    double resto = valor;
    for (std::size_t i = 0; i < itens.size(); ++i) {
        // The percent is in whole percent, so valor * percentual is in cents. Example: 100.00 at
        // 33.33, 33.33 and 33.34 gives 33.33 and 33.33, then the rest, 33.34. The last item's own
        // percent is ignored, so percents not adding to 100 still split the whole value.
        const double parte = i + 1 == itens.size() ? std::round(resto * 100) / 100
                                                   : std::round(valor * itens[i].percentual) / 100;
        resto -= parte;
        long long id = 0;
        {
            // Each cost row draws its own key from the sequence before its insert.
            Statement seq(c.db(), "SELECT ORA_NEXTVAL('ZANTO_FIN.SQ_CUSTO_TITULO_PAGAR')");
            seq.step();
            id = seq.getInt(0);
        }
        Statement ins(c.db(), "INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, "
                              "SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES "
                              "(?1, ?2, ?3, ?4, ?5)");
        ins.bind(1, id).bind(2, titulo).bind(3, itens[i].empenho);
        if (itens[i].objeto)
            ins.bind(4, *itens[i].objeto);
        else
            ins.bind(4, nullptr);
        ins.bind(5, parte);
        ins.step();
    }
    return true;
}

// (table, title)
void IncluirCustoTituloPagar(Call& c) {
    const auto tabela = c.integer(0);
    const auto titulo = c.integer(1);
    if (!tabela || !titulo) return c.resultNull();
    // Returns 1 even when the table has no items and so no rows were written.
    if (!RateioEscreveCustos(c, *titulo,
                             "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL FROM "
                             "ZANTO_GER.TABELA_RATEIO_ITEM WHERE ID_TABELA_RATEIO = ?1 ORDER BY "
                             "ID_TABELA_RATEIO_ITEM",
                             *tabela))
        return c.resultNull();
    c.result(1);
}

// (invoice, title, due date): the title's rows replaced by the invoice's.
void GeraCustoTituloPagar(Call& c) {
    const auto nota = c.integer(0);
    const auto titulo = c.integer(1);
    if (!nota || !titulo) return c.resultNull();
    {
        // The title's old rows go before the title is looked up, so an unknown title still loses
        // any rows under its key and the call answers Null.
        Statement del(c.db(), "DELETE FROM ZANTO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = ?1");
        del.bind(1, *titulo);
        del.step();
    }
    if (!RateioEscreveCustos(c, *titulo,
                             "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL FROM "
                             "ZANTO_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = ?1 ORDER BY "
                             "ID_NOTA_ENTRADA_CUSTO",
                             *nota))
        return c.resultNull();
    c.result(1);
}

// Always answers Null, whatever invoice it is given.
void ConcatenaOrdemCompra(Call& c) { c.resultNull(); }

const StandInList kRoutinesTabelaRateio{
    {"ZANTO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR", 2, &Adapter<IncluirCustoTituloPagar>},
    {"ZANTO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR", 3, &Adapter<GeraCustoTituloPagar>},
    {"ZANTO_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", 1, &Adapter<ConcatenaOrdemCompra>},
};

} // namespace
} // namespace zanto::hostdb
