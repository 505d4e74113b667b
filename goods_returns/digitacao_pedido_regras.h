// The order re-entry's rules that need no screen: the price check of an item
// against the price function's row, cents as the checks compare them, the
// unit key and the units written, what "Adiciona Itens" copies of a returned
// item, the weight the price function takes, the cash condition, the item
// limit, the discount tab, the panels of the entry filter and the agent lock.
#pragma once

#include "goods_returns/pedido_regras.h"
#include "platform/core/dialogs.h"

#include <optional>
#include <string>

namespace zanto::goods_returns {

// A value in whole cents: first to the fourth decimal, as a Currency holds
// it, then half to even (0,125 gives 12, 0,135 gives 14).
long long CentavosDigitacao(double valor);

// The first row of the price function, as the check reads it. Null amounts
// read 0; an empty base product is `produtoBase` false.
struct TLinhaPrecoTabela {
    double PRECO_MINIMO = 0;
    double TABELA_PRECO_BASE = 0;
    bool produtoBase = true; // SEQUENCIAL_PRODUTO_BASE filled
    std::string NUMERO_TABELA_BASE;
    double PRECO_BASE = 0;
    double PRECO_LIBERADO = 0;
    double PRECO_PROMOCAO = 0;
    double PESO_MINIMO_NEGOCIADO = 0;
};

// The outcome of the price check: a refusal (its warning), or a pass with the
// three values the item takes.
struct TVerificaPreco {
    bool passa = false;
    std::string mensagem;
    double VALOR_UNITARIO_TABELA = 0;
    double PESO_MINIMO_NEGOCIADO = 0;
    double VALOR_UNITARIO_MINIMO = 0;
};
TVerificaPreco VerificaPrecoDigitacao(const TLinhaPrecoTabela& linha, double valorUnitario,
                                      const std::string& codigoProduto);

// The unit a key in the column "Und" sets: "KG" for G, K, P, "UN" for N, U
// (either case); none for any other key.
std::optional<std::string> UnidadePorTecla(char tecla);

// What "Adiciona Itens" orders of a returned item: its boxes when counted in
// units ("U"), else its quantity; at its price only when it has a billing
// unit.
double QuantidadeAdicionada(const std::string& tipoUnidade, double quantidadeCaixas, double quantidade);
double PrecoAdicionado(const std::string& unidadeFaturamento, double valorUnitario);

// The weight the price function takes: kilos as they are, else the quantity
// by the product's gross weight.
double PesoDoItem(const std::string& unidadeGravada, double quantidade, double pesoBruto);
// The total shown after a change in the grid, in cents: units weighed by the
// product's net weight, as the item query weighs them.
double TotalDoItem(const std::string& unidadeGravada, double quantidade, double valorUnitario,
                   double pesoLiquido);

// The cash condition of a price table: the configuration's for a cash table
// kind ("CA", "CO") when it is set, else 0.
double CondicaoVistaDigitacao(const std::string& tipoPreco, const std::optional<double>& condicaoVista);

// Whether an item post is refused by the limit: only a count above a limit
// set (empty or 0 is no limit).
bool LimiteItensExcedido(double itens, const std::optional<double>& limite);

// The discount tab: shown for a promotional or granted discount flag, or a
// special one the customer may get. Hidden, nothing changes; shown, a
// discount whose field is hidden is set to 0.
struct TDescontosDigitacao {
    bool aba = false;
    bool promocional = false;
    bool financeiro = false;
    bool especial = false;
};
TDescontosDigitacao DescontosDigitacao(double promocional, double concedido, double especial,
                                       double permitirEspecial);

// The panels of the entry filter: the sales team for "E", the region
// otherwise.
struct TPaineisDigitacao {
    bool equipe = false;
    bool regiao = false;
};
TPaineisDigitacao PaineisDigitacao(const std::string& filtro);

// What the connected agent does to the agent field. `prefill`: the agent
// goes into a new order; `mexe`: the field's state is set at all.
struct TTravaAgente {
    bool prefill = false;
    bool limpa = false; // a new order's agent emptied
    bool mexe = false;
    bool editavel = true;
};
TTravaAgente TravaAgenteDigitacao(bool conectado, const std::string& filtro, const std::string& tipoAgente,
                                  bool inserindo);

} // namespace zanto::goods_returns
