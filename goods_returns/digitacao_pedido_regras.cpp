/*
 * Holds the order re-entry's rules as plain functions of the values handed in, with no screen or
 * query. CentavosDigitacao turns amounts into whole cents, and the price check and the item total
 * both go through it, so their comparisons and totals round the same way. The price check reads
 * one price-function row, compares the typed price with the base, liberated, promotional or
 * minimum price, and returns either a warning or the values the item takes. The other functions
 * map keys, flags and filters to units, amounts and control states.
 */
#include "goods_returns/digitacao_pedido_regras.h"

#include "platform/core/currency.h"
#include "platform/core/format.h"

#include <cctype>
#include <cmath>

namespace zanto::goods_returns {

long long CentavosDigitacao(double valor) {
    const std::int64_t bruto = Currency::FromDouble(valor).raw();
    const bool negativo = bruto < 0;
    const std::int64_t a = negativo ? -bruto : bruto;
    std::int64_t centavos = a / 100;
    const std::int64_t resto = a % 100;
    if (resto > 50 || (resto == 50 && centavos % 2 == 1)) ++centavos;
    return negativo ? -centavos : centavos;
}

// With a base table and a typed price of 9.00: a base of 10.00, no liberated price and a promotion
// of 8.50 pass, because 900 is not below 850. Typing 8.00 is refused, citing 8.50. A positive
// liberated price replaces the promotion check. With no base table, only the minimum is compared,
// and an equal price passes.
TVerificaPreco VerificaPrecoDigitacao(const TLinhaPrecoTabela& l, double valorUnitario,
                                      const std::string& codigoProduto) {
    TVerificaPreco r;
    const long long u = CentavosDigitacao(valorUnitario);
    // The refusal returns a copy with passa still false.
    auto recusa = [&r](double limite) {
        r.mensagem = MensagemPrecoMinimo(limite);
        return r;
    };
    if (l.TABELA_PRECO_BASE != 0) {
        if (!l.produtoBase) {
            r.mensagem = "O Produto " + codigoProduto + " não está informado na Tabela Base " +
                         l.NUMERO_TABELA_BASE + " .Verifique!";
            return r;
        }
        if (CentavosDigitacao(l.PRECO_BASE) > u) {
            if (l.PRECO_LIBERADO > 0) {
                if (CentavosDigitacao(l.PRECO_LIBERADO) > u) return recusa(l.PRECO_LIBERADO);
            } else {
                if (CentavosDigitacao(l.PRECO_PROMOCAO) <= 0) return recusa(l.PRECO_BASE);
                if (u < CentavosDigitacao(l.PRECO_PROMOCAO)) return recusa(l.PRECO_PROMOCAO);
            }
        }
    } else if (CentavosDigitacao(l.PRECO_MINIMO) > u) {
        return recusa(l.PRECO_MINIMO);
    }
    r.passa = true;
    // On a pass, both unit values come from PRECO_MINIMO, even when a base table decided the
    // check.
    r.VALOR_UNITARIO_TABELA = l.PRECO_MINIMO;
    r.PESO_MINIMO_NEGOCIADO = l.PESO_MINIMO_NEGOCIADO;
    r.VALOR_UNITARIO_MINIMO = l.PRECO_MINIMO;
    return r;
}

std::optional<std::string> UnidadePorTecla(char tecla) {
    // The cast to unsigned char keeps toupper defined for characters above 127.
    switch (std::toupper(static_cast<unsigned char>(tecla))) {
    case 'G':
    case 'K':
    case 'P':
        return std::string("KG");
    case 'N':
    case 'U':
        return std::string("UN");
    default:
        return std::nullopt;
    }
}

double QuantidadeAdicionada(const std::string& tipoUnidade, double quantidadeCaixas, double quantidade) {
    return tipoUnidade == "U" ? quantidadeCaixas : quantidade;
}

double PrecoAdicionado(const std::string& unidadeFaturamento, double valorUnitario) {
    return unidadeFaturamento.empty() ? 0 : valorUnitario;
}

double PesoDoItem(const std::string& unidadeGravada, double quantidade, double pesoBruto) {
    // A unit "P" quantity is already in kilos.
    return unidadeGravada == "P" ? quantidade : quantidade * pesoBruto;
}

double TotalDoItem(const std::string& unidadeGravada, double quantidade, double valorUnitario,
                   double pesoLiquido) {
    // Three units of 2.5 kg at 4.00 give 30.00. The result goes through the cents rounding and
    // back to a value with two decimals.
    const double bruto =
        unidadeGravada == "U" ? quantidade * pesoLiquido * valorUnitario : quantidade * valorUnitario;
    return static_cast<double>(CentavosDigitacao(bruto)) / 100;
}

double CondicaoVistaDigitacao(const std::string& tipoPreco, const std::optional<double>& condicaoVista) {
    // A cash kind with no configured value gives 0, like a non-cash kind.
    return (tipoPreco == "CA" || tipoPreco == "CO") && condicaoVista ? *condicaoVista : 0;
}

bool LimiteItensExcedido(double itens, const std::optional<double>& limite) {
    // An empty or zero limit is never exceeded, and a count equal to the limit passes.
    return limite && *limite > 0 && itens > *limite;
}

TDescontosDigitacao DescontosDigitacao(double promocional, double concedido, double especial,
                                       double permitirEspecial) {
    TDescontosDigitacao d;
    d.promocional = promocional == 1;
    d.financeiro = concedido == 1;
    // The special flag counts only when the customer may get it.
    d.especial = permitirEspecial == 1 && especial == 1;
    d.aba = d.promocional || d.financeiro || d.especial;
    return d;
}

TPaineisDigitacao PaineisDigitacao(const std::string& filtro) {
    TPaineisDigitacao p;
    // Any filter other than "E", empty included, shows the region panel.
    p.equipe = filtro == "E";
    p.regiao = !p.equipe;
    return p;
}

TTravaAgente TravaAgenteDigitacao(bool conectado, const std::string& filtro, const std::string& tipoAgente,
                                  bool inserindo) {
    TTravaAgente t;
    // A connected agent with filter "E" fills a new order, and the field stays editable only for
    // agent type "S" or "G". Connected with any other filter, mexe stays false and the field is
    // left untouched. With no connected agent the field is editable and a new order's agent is
    // cleared.
    if (conectado && filtro == "E") {
        t.prefill = inserindo;
        t.mexe = true;
        t.editavel = tipoAgente == "S" || tipoAgente == "G";
    } else if (!conectado) {
        t.limpa = inserindo;
        t.mexe = true;
        t.editavel = true;
    }
    return t;
}

} // namespace zanto::goods_returns
