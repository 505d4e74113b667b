// The order re-entry's rules, without widgets or database: amounts in cents,
// the price check of an item against its price-table row, the unit key and
// the units stored, what "Adiciona Itens" writes for a returned product, the
// weights, the cash condition, the credit balance, the discount tab, the
// panels of the entry filter and the agent field of a connected
// representative.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zanto::goods_returns {

// An amount in whole cents: through the four-decimal Currency, then half to
// even on what is left (0.125 gives 12, 0.135 gives 14, as the decimal text
// reads).
std::int64_t Centavos(double valor);

// The first row of ZANTO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO for the item.
struct LinhaTabelaPreco {
    double precoMinimo = 0;
    double tabelaPrecoBase = 0;
    bool temProdutoBase = false; // SEQUENCIAL_PRODUTO_BASE filled
    std::string numeroTabelaBase;
    double precoBase = 0;
    double precoLiberado = 0;
    double precoPromocao = 0;
    double pesoMinimoNegociado = 0;
};

// The check's outcome: a refusal is a warning with its text (and the limit
// broken, for a price); a pass gives the three values the item takes.
struct ChecagemPreco {
    bool passa = false;
    std::string mensagem;
    std::optional<double> limite;
    double valorUnitarioTabela = 0;
    double pesoMinimoNegociado = 0;
    double valorUnitarioMinimo = 0;
};
ChecagemPreco ChecaPreco(const LinhaTabelaPreco& linha, double valorUnitario,
                         const std::string& codigoProduto);
// "Valor unitário não pode ser menor que 12,50 !": the library's decimal comma.
std::string MensagemPrecoMinimo(double limite);

// The column "Und": "G", "K", "P" (either case) show "KG"; "N", "U" show "UN";
// any other key changes nothing.
std::optional<std::string> UnidadePorTecla(char32_t tecla);
// What the post stores: "KG" is "P", "UN" is "U", anything else as it is.
std::string UnidadeGravada(const std::string& mostrada);
// What the items show for a stored unit: "U" is "UN", "P" is "KG"; and the
// unit's description ("UNIDADE" for "U", else "QUILOS").
std::string UnidadeMostrada(const std::string& gravada);
std::string DescricaoUnidade(const std::string& gravada);

// A row of the goods-return screen's returned items, as "Adiciona Itens" reads it.
struct ItemDevolvido {
    std::string tipoUnidadeMedida; // "U" units, "P" weight
    double quantidade = 0;
    double quantidadeCaixas = 0;
    std::string unidadeMedidaFaturamento;
    double valorUnitario = 0;
    double valorUnitarioTabela = 0;
};
struct ItemNovo {
    double quantidade = 0;
    double valorUnitario = 0;
    std::optional<double> valorUnitarioTabela; // only for a re-invoicing return
};
// Units by their boxes, weight by its quantity; no billing unit, no price.
ItemNovo ValoresAdiciona(const ItemDevolvido& item, bool refaturamento);

// The weight the price function is asked for (PESO): the quantity for a
// weight item ("P"), else quantity × the product's gross weight.
double PesoTabela(const std::string& unidadeGravada, double quantidade, double pesoBruto);
// An item's part of the order's weight (Q_Peso): the quantity for "P", else
// the product's net weight × quantity.
double PesoItem(const std::string& unidadeGravada, double quantidade, double pesoLiquido);
// An item's total to two decimals: a unit item ("U") weighed by the product's
// net weight, as the item query's total; the order's total is the sum of
// its items' own totals.
double ValorTotalItem(const std::string& unidadeGravada, double quantidade, double valorUnitario,
                      double pesoLiquido);

// The cash payment condition: the configuration's CONDICAO_PAGAMENTO_VISTA
// for a price table of type "CA" or "CO" when filled, else 0; and the
// condition the price function is called with.
long long CondicaoVista(const std::string& tipoPreco, std::optional<long long> condicaoPagamentoVista);
long long CondicaoParaTabela(long long condicaoVista, long long condicaoDoPedido);

// SALDO = LIMITE_CREDITO − LIMITE_DEBITO − PEDIDOS_PENDENTES (an empty one is 0).
double Saldo(std::optional<double> limiteCredito, std::optional<double> limiteDebito,
             std::optional<double> pedidosPendentes);

// The item limit: refused only when the order's items exceed it; an empty or
// 0 limit is no limit.
bool ExcedeLimiteItens(long long itens, std::optional<long long> limite);

// The tab "Descontos" from the representative's flags and the client's
// permission. Without the tab nothing else changes; with it, each field is
// shown or hidden and zeroed.
struct FlagsDesconto {
    int promocional = 0;
    int concedido = 0;
    int especial = 0;
    int clientePermiteEspecial = 0;
};
struct AbaDescontos {
    bool aba = false;
    bool promocional = false; // "Desconto Promocional" shown; hidden: DESCONTO_PROMOCIONAL := 0
    bool financeiro = false;  // "Desconto Financeiro" (DESCONTO_DUPLICATA)
    bool especial = false;    // "Desconto Especial" (DESCONTO_ESPECIAL)
};
AbaDescontos Descontos(const FlagsDesconto& f);

// The panels of the entry filter: "E" the sales team, any other the region.
struct Paineis {
    bool equipeVenda = false;
    bool regiaoVenda = false;
};
Paineis PaineisPorFiltro(const std::string& filtroDigitacao);

// The agent field when the user is (or is not) a representative: under the
// filter "E" a connected representative fills it in a new order and may
// change it only when of type "S" or "G"; a user who is none finds it
// writable. `muda` false: the field is left as it is.
struct CampoAgente {
    bool muda = false;
    bool preenche = false; // in insert state, from the connected representative
    bool limpa = false;    // in insert state, emptied
    bool somenteLeitura = false;
    bool botao = true;
};
CampoAgente Agente(bool representanteConectado, const std::string& filtroDigitacao,
                   const std::string& tipoAgente);

} // namespace zanto::goods_returns
