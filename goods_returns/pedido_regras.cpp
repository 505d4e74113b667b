/*
 * Rules for re-entering a returned order, computed from arguments alone: cent rounding, the price
 * check against a price-table row, unit key and storage mappings, the values an added item takes,
 * weights and item totals, the cash condition, the credit balance, the item limit, and which
 * discount fields, panels and agent-field states apply. ChecaPreco compares every price through
 * Centavos, so prices equal to the cent compare equal.
 */
#include "goods_returns/pedido_regras.h"

#include "platform/core/currency.h"
#include "platform/core/format.h"

#include <cmath>

namespace zanto::goods_returns {

std::int64_t Centavos(double valor) {
    const std::int64_t raw = Currency::FromDouble(valor).raw();
    std::int64_t q = raw / 100;
    const std::int64_t r = raw % 100;
    if (r > 50 || (r == 50 && q % 2 != 0))
        ++q;
    else if (r < -50 || (r == -50 && q % 2 != 0))
        --q;
    return q;
}

std::string MensagemPrecoMinimo(double limite) {
    return "Valor unitário não pode ser menor que " + FormatFloat("0.00", limite) + " !";
}

// With a base table, a product missing from it is refused with no limit. A price under the base
// price then passes only when a released price is set and is not above it, or, without one, when a
// positive promotional price is not above it: base 12.50, released 10.00, price 11.00 passes.
// Without a base table, only the minimum price binds.
ChecagemPreco ChecaPreco(const LinhaTabelaPreco& l, double valorUnitario, const std::string& codigoProduto) {
    ChecagemPreco c;
    const std::int64_t u = Centavos(valorUnitario);
    // Fills in the refusal's text and limit, then returns a copy of the check with passa still
    // false.
    auto recusa = [&c](double limite) {
        c.mensagem = MensagemPrecoMinimo(limite);
        c.limite = limite;
        return c;
    };
    if (l.tabelaPrecoBase != 0) {
        if (!l.temProdutoBase) {
            c.mensagem = "O Produto " + codigoProduto + " não está informado na Tabela Base " +
                         l.numeroTabelaBase + " .Verifique!";
            return c;
        }
        if (Centavos(l.precoBase) > u) {
            if (l.precoLiberado > 0) {
                if (Centavos(l.precoLiberado) > u) return recusa(l.precoLiberado);
            } else {
                if (Centavos(l.precoPromocao) <= 0) return recusa(l.precoBase);
                if (u < Centavos(l.precoPromocao)) return recusa(l.precoPromocao);
            }
        }
    } else if (Centavos(l.precoMinimo) > u) {
        return recusa(l.precoMinimo);
    }
    // A pass takes the minimum price as both the table value and the minimum unit value.
    c.passa = true;
    c.valorUnitarioTabela = l.precoMinimo;
    c.pesoMinimoNegociado = l.pesoMinimoNegociado;
    c.valorUnitarioMinimo = l.precoMinimo;
    return c;
}

std::optional<std::string> UnidadePorTecla(char32_t tecla) {
    switch (tecla) {
    case U'G':
    case U'g':
    case U'K':
    case U'k':
    case U'P':
    case U'p':
        return "KG";
    case U'N':
    case U'n':
    case U'U':
    case U'u':
        return "UN";
    default:
        return std::nullopt;
    }
}

std::string UnidadeGravada(const std::string& mostrada) {
    if (mostrada == "KG") return "P";
    if (mostrada == "UN") return "U";
    return mostrada;
}

std::string UnidadeMostrada(const std::string& gravada) {
    if (gravada == "U") return "UN";
    if (gravada == "P") return "KG";
    return gravada;
}

std::string DescricaoUnidade(const std::string& gravada) { return gravada == "U" ? "UNIDADE" : "QUILOS"; }

ItemNovo ValoresAdiciona(const ItemDevolvido& item, bool refaturamento) {
    ItemNovo n;
    n.quantidade = item.tipoUnidadeMedida == "U" ? item.quantidadeCaixas : item.quantidade;
    n.valorUnitario = item.unidadeMedidaFaturamento.empty() ? 0 : item.valorUnitario;
    if (refaturamento) n.valorUnitarioTabela = item.valorUnitarioTabela;
    return n;
}

double PesoTabela(const std::string& unidadeGravada, double quantidade, double pesoBruto) {
    return unidadeGravada == "P" ? quantidade : quantidade * pesoBruto;
}

double PesoItem(const std::string& unidadeGravada, double quantidade, double pesoLiquido) {
    return unidadeGravada == "P" ? quantidade : pesoLiquido * quantidade;
}

double ValorTotalItem(const std::string& unidadeGravada, double quantidade, double valorUnitario,
                      double pesoLiquido) {
    const double total =
        unidadeGravada == "U" ? quantidade * pesoLiquido * valorUnitario : quantidade * valorUnitario;
    // Rounded through Currency to whole cents, then turned back into a double: 2 units of net
    // weight 1.5 at 4.00 give 12.00.
    return static_cast<double>(Currency::FromDouble(total).RoundToCents()) / 100.0;
}

long long CondicaoVista(const std::string& tipoPreco, std::optional<long long> condicaoPagamentoVista) {
    // Both the type and a filled condition are needed; a result of 0 counts as no cash condition
    // in CondicaoParaTabela.
    if ((tipoPreco == "CA" || tipoPreco == "CO") && condicaoPagamentoVista) return *condicaoPagamentoVista;
    return 0;
}

long long CondicaoParaTabela(long long condicaoVista, long long condicaoDoPedido) {
    return condicaoVista != 0 ? condicaoVista : condicaoDoPedido;
}

double Saldo(std::optional<double> limiteCredito, std::optional<double> limiteDebito,
             std::optional<double> pedidosPendentes) {
    return limiteCredito.value_or(0) - limiteDebito.value_or(0) - pedidosPendentes.value_or(0);
}

bool ExcedeLimiteItens(long long itens, std::optional<long long> limite) {
    // A limit of 10 refuses 11 items but not 10.
    return limite && *limite > 0 && itens > *limite;
}

AbaDescontos Descontos(const FlagsDesconto& f) {
    AbaDescontos a;
    // The special discount needs both the client's permission and its flag. With no field to show,
    // the tab and every field stay false.
    const bool especial = f.clientePermiteEspecial == 1 && f.especial == 1;
    a.aba = f.promocional == 1 || f.concedido == 1 || especial;
    if (!a.aba) return a;
    a.promocional = f.promocional == 1;
    a.financeiro = f.concedido == 1;
    a.especial = especial;
    return a;
}

Paineis PaineisPorFiltro(const std::string& filtroDigitacao) {
    Paineis p;
    p.equipeVenda = filtroDigitacao == "E";
    p.regiaoVenda = !p.equipeVenda;
    return p;
}

CampoAgente Agente(bool representanteConectado, const std::string& filtroDigitacao,
                   const std::string& tipoAgente) {
    CampoAgente c;
    if (!representanteConectado) {
        c.muda = true;
        c.limpa = true;
        return c;
    }
    // A connected representative outside filter "E" keeps muda false, so the field is left as it
    // is.
    if (filtroDigitacao != "E") return c;
    const bool escolhe = tipoAgente == "S" || tipoAgente == "G";
    c.muda = true;
    c.preenche = true;
    // Types "S" and "G" keep the field writable and get the button; any other type is read-only
    // without it.
    c.somenteLeitura = !escolhe;
    c.botao = escolhe;
    return c;
}

} // namespace zanto::goods_returns
