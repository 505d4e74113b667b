/*
 * Decides the contract screens' rules over a row held as a map of column names to Variants: type
 * names, search parameters, the checks before post, the per-type layout, blocks, account and
 * product resolution, the report statement, and the numbering and state of titles. The screens
 * look up every fact beforehand and pass it in, so each function here only reads its arguments and
 * returns a value. The only state is the static layout table, whose last row must stay the
 * catch-all that LayoutDoTipo falls back on. ChecaAntesGravar builds on Vazio and CodigoInformado,
 * whose ideas of "empty" differ on zero.
 */
#include "contracts/contrato_regras.h"

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "shell/U_FuncoesTexto.h"

#include <algorithm>

namespace zanto::contracts {

namespace {

// Null, empty, or a string that trims to nothing is empty; a numeric 0 is not, which is why the
// party checks go through CodigoInformado instead.
bool Vazio(const Variant& v) {
    if (v.isNullOrEmpty()) return true;
    if (const std::string* s = v.stringPtr()) return Trim(*s).empty();
    return false;
}

} // namespace

// An empty or unknown type gives "Outros" here, while DescricaoTipoRegistro gives "Contrato a
// Receber" and so needs no "CL" case of its own.
std::string DescricaoTipoLista(std::string_view tipo) {
    if (tipo == "FO") return "Contrato a Pagar";
    if (tipo == "CL") return "Contrato a Receber";
    if (tipo == "DP") return "Despesas a Pagar";
    if (tipo == "CG") return "Capital de Giro";
    return "Outros";
}

std::string DescricaoTipoRegistro(std::string_view tipo) {
    if (tipo == "FO") return "Contrato a Pagar";
    if (tipo == "DP") return "Despesas a Pagar";
    if (tipo == "CG") return "Capital de Giro";
    return "Contrato a Receber";
}

// " 12 " gives 12 and "1a" gives nullopt; an empty text leaves idTipoContrato at 0. The two check
// boxes become the ints 1 or 0.
std::optional<ParametrosBusca> ParametrosDaBusca(const ControlesBusca& c) {
    ParametrosBusca p;
    const std::string tipo = Trim(c.tipo);
    if (!tipo.empty()) {
        const auto n = TryStrToInt(tipo);
        if (!n) return std::nullopt;
        p.idTipoContrato = *n;
    }
    p.codigoEmpresa = c.empresa;
    p.dataInicial = c.dataInicial;
    p.dataFinal = c.dataFinal;
    p.dataBase = c.dataBase;
    p.filtrarPendentes = c.pendentes ? 1 : 0;
    p.filtrarLiquidados = c.liquidados ? 1 : 0;
    return p;
}

// find rather than operator[], so reading a missing column returns Null without adding the key to
// the row.
Variant Coluna(const Linha& linha, const std::string& nome) {
    const auto it = linha.find(nome);
    return it == linha.end() ? Variant() : it->second;
}

// The bank number starts as the id as text, e.g. 57 gives "57".
Linha ValoresAposInsercao(std::int64_t idContrato, const Variant& empresa) {
    return {
        {"ID_CONTRATO", Variant(idContrato)},  {"NUMERO_CONTRATO_BANCO", Variant(std::to_string(idContrato))},
        {"CODIGO_EMPRESA", empresa},           {"VALOR_LIQUIDADO", Variant(0)},
        {"VALOR_ABERTO", Variant(0)},          {"CODIGO_INDICE", Variant(1)},
        {"DESCRICAO_INDICE", Variant("Real")}, {"CAPITAL_TAXA", Variant(0)},
        {"CAPITAL_JUROS", Variant(0)},         {"CAPITAL_JUROS_APROPRIAR", Variant(0)}};
}

// Numeric 0, "0" and " 0 " count as not informed; text that reads as no whole number, such as
// "ABC", counts as informed.
bool CodigoInformado(const Variant& codigo) {
    if (Vazio(codigo)) return false;
    if (codigo.isNumeric()) return codigo.toDouble() != 0;
    const auto n = TryStrToInt(Trim(codigo.toString()));
    return !n || *n != 0;
}

// The lambda returns r by value at the moment of refusal, so VALOR_LIQUIDADO, VALOR_ABERTO and the
// account written above travel back with any refusal.
ResultadoAntesGravar ChecaAntesGravar(const Linha& linha, const FatosAntesGravar& f) {
    ResultadoAntesGravar r{.recusa = {}, .linha = linha};
    Linha& l = r.linha;
    const auto recusa = [&r](const char* mensagem) {
        r.recusa = mensagem;
        return r;
    };
    // FO, DP and unknown types need a supplier, CL needs a client, CG needs neither but has its
    // own credit date, term and product checks.
    const bool cg = f.tipo == "CG";
    const bool cl = f.tipo == "CL";

    l["VALOR_LIQUIDADO"] = f.valorLiquidado;
    l["VALOR_ABERTO"] = f.valorAberto;

    if (f.conta) {
        if (!f.conta->ativa) return recusa(kMsgContaInativa);
        if (f.conta->possuiFilhos) return recusa(kMsgContaNaoUltimoNivel);
        l["CODIGO_CONTA_CONTABIL"] = f.conta->codigo;
    } else {
        l["CODIGO_CONTA_CONTABIL"] = Variant();
    }

    if (Vazio(Coluna(l, "ID_TIPO_CONTRATO"))) return recusa(kMsgTipoVazio);
    if (!cl && !cg && Vazio(Coluna(l, "CODIGO_FORNECEDOR"))) return recusa(kMsgFornecedorVazio);
    if (cl && Vazio(Coluna(l, "CODIGO_CLIENTE"))) return recusa(kMsgClienteVazio);
    if (Vazio(Coluna(l, "DATA"))) return recusa(kMsgDataVazia);
    if (cg && Vazio(Coluna(l, "CAPITAL_DATA_CREDITO"))) return recusa(kMsgDataCreditoVazia);
    if (cg && Vazio(Coluna(l, "CAPITAL_PRAZO"))) return recusa(kMsgPrazoVazio);

    // Only one branch of this chain runs, so a row without a due date has value and description
    // checked on a later post. For CG the due date is the credit date plus term + 1 months: term
    // 12 with credit on 10 January gives 10 February of the next year.
    if (Vazio(Coluna(l, "DATA_VENCIMENTO"))) {
        if (!cg) return recusa(kMsgVencimentoVazio);
        // The loan's due date follows from its term; value and description
        // wait for the next post.
        l["DATA_VENCIMENTO"] = shell::SomaMeses(Coluna(l, "CAPITAL_PRAZO").toInt() + 1,
                                                Coluna(l, "CAPITAL_DATA_CREDITO").toDateTime());
    } else if (Vazio(Coluna(l, "VALOR"))) {
        return recusa(cg ? kMsgValorBrutoVazio : kMsgValorVazio);
    } else if (Vazio(Coluna(l, "DESCRICAO"))) {
        if (!cg) return recusa(kMsgDescricaoVazia);
        l["DESCRICAO"] = Variant(kDescricaoCapitalGiro);
    }

    // A nullopt fact means the code named no row; false means the entity exists but is inactive.
    if (CodigoInformado(Coluna(l, "CODIGO_FORNECEDOR"))) {
        if (!f.fornecedorAtivo) return recusa(kMsgFornecedorInexistente);
        if (!*f.fornecedorAtivo) return recusa(kMsgFornecedorInativado);
    }
    if (CodigoInformado(Coluna(l, "CODIGO_CLIENTE"))) {
        if (!f.clienteAtivo) return recusa(kMsgClienteInexistente);
        if (!*f.clienteAtivo) return recusa(kMsgClienteInativado);
    }

    // The term column was checked for emptiness above, yet is overwritten here with the spin box
    // value.
    if (cg) {
        l["CAPITAL_PRAZO"] = f.prazoInformado;
        if (!CodigoInformado(Coluna(l, "ID_PRODUTO_FINANCEIRO"))) return recusa(kMsgSemProduto);
    }
    return r;
}

// Built once on first call; fields left out of each designated initializer keep LayoutTipo's
// defaults.
const std::vector<LayoutTipo>& TabelaLayouts() {
    static const std::vector<LayoutTipo> tabela = {
        {.tipo = "FO", .limpa = {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE"}},
        {.tipo = "CL",
         .fornecedor = false,
         .fornecedorCorJanela = false,
         .cliente = true,
         .clienteCorJanela = true,
         .limpa = {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR"},
         .pagar = false,
         .receber = true},
        {.tipo = "DP",
         .limpa = {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE"},
         .paineisContaGrupo = false,
         .colunasNota = true},
        {.tipo = "CG",
         .dadosContrato = false,
         .fornecedor = false,
         .fornecedorCorJanela = true,
         .limpa = {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_FORNECEDOR"},
         .descricao = kDescricaoCapitalGiro,
         .pagar = false,
         .capitalGiro = true,
         .paineisContaGrupo = false,
         .abaAtiva = "tab_capitalGiro",
         .prazoDoRegistro = true},
        {.tipo = "",
         .limpa = {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE"},
         .paineisContaGrupo = false,
         .colunasNota = true},
    };
    return tabela;
}

const LayoutTipo& LayoutDoTipo(std::string_view tipo) {
    const auto& t = TabelaLayouts();
    // The search stops before the last row, so no match, including an empty type, returns end() -
    // 1, the catch-all row; the table must therefore keep it last.
    const auto it = std::find_if(t.begin(), t.end() - 1, [&](const LayoutTipo& l) { return l.tipo == tipo; });
    return *it;
}

// max_element keeps the first of equal maxima, so among duplicate sequences the earliest listed
// decides; an empty history is not blocked.
bool FornecedorBloqueado(const std::vector<HistoricoFornecedor>& h) {
    const auto it = std::max_element(
        h.begin(), h.end(), [](const auto& a, const auto& b) { return a.sequencial < b.sequencial; });
    return it != h.end() && it->tipo == "B";
}

// Rows are compared by day only, with the id breaking ties within the latest day; an empty history
// is not blocked.
bool ClienteBloqueado(const std::vector<HistoricoCliente>& h) {
    const auto it = std::max_element(h.begin(), h.end(), [](const auto& a, const auto& b) {
        const TDateTime da = DateOf(a.data), db = DateOf(b.data);
        return da < db || (da == db && a.id < b.id);
    });
    return it != h.end() && it->tipo == "B";
}

// Matching is exact on bank, company and number, without trimming. The sequence survives only for
// exactly one match: two matches give Varias with sequencial 0.
ContaResolvida ResolveConta(const std::vector<ContaCorrente>& contas, std::int64_t banco,
                            std::int64_t empresa, std::string_view numero) {
    ContaResolvida r;
    int achadas = 0;
    for (const ContaCorrente& c : contas) {
        if (c.banco != banco || c.empresa != empresa || c.numero != numero) continue;
        if (++achadas == 1) r.sequencial = c.sequencial;
    }
    r.resolucao = achadas == 0   ? ResolucaoConta::Nenhuma
                  : achadas == 1 ? ResolucaoConta::Uma
                                 : ResolucaoConta::Varias;
    if (achadas != 1) r.sequencial = 0;
    return r;
}

bool BuscaProdutoAutomatico(const EstadoProduto& e) {
    if (CodigoInformado(e.produto)) return false;
    if (Vazio(e.banco) || Vazio(e.conta) || Vazio(e.data)) return false;
    if (e.inserindo) return true;
    // An edited row: an empty product is looked up; so is one whose bank,
    // account and date all changed since the fields were entered.
    if (Vazio(e.produto)) return true;
    // All three must differ; the date is reduced to its day and its value cast to an integer
    // before it is compared with dataOld.
    return e.banco != e.bancoOld && e.conta != e.contaOld &&
           static_cast<std::int64_t>(DateOf(e.data.toDateTime()).value) != e.dataOld.toInt64();
}

// A product starting on the date itself is skipped; among equal start dates the first listed
// stays, because a later one must start strictly later to replace it.
std::optional<ProdutoFinanceiro> EscolheProduto(const std::vector<ProdutoFinanceiro>& candidatos,
                                                TDateTime data) {
    std::optional<ProdutoFinanceiro> melhor;
    for (const ProdutoFinanceiro& p : candidatos) {
        if (!(p.inicioVigencia < data)) continue;
        if (!melhor || melhor->inicioVigencia < p.inicioVigencia) melhor = p;
    }
    return melhor;
}

// Ordenacao 1 keeps the list's text as the filter left it. The newline before the closing
// parenthesis keeps a trailing line comment in textoLista from swallowing it.
std::string SqlDoRelatorio(const std::string& textoLista, int ordenacao, const std::string& pOrdenacao,
                           bool soMostrados) {
    const std::string ordem = pOrdenacao.empty() ? "ID_CONTRATO" : pOrdenacao;
    if (!soMostrados) {
        if (ordenacao == 1) return textoLista;
        return "Select * from ( " + textoLista + "\n ) Order by " + ordem;
    }
    std::string sql = "Select * from ( " + textoLista +
                      "\n ) Where ID_CONTRATO IN ( SELECT numero FROM zanto.clausula_in WHERE chave = 0 )";
    if (ordenacao != 1) sql += "\n Order by " + ordem;
    return sql;
}

// With id 57 and stored {"57-1", "57-3"} the search starts at "57-3", finds it taken and returns
// "57-4"; the loop ends because the vector is finite.
std::string NumeroTituloPagar(std::int64_t idContrato, const std::vector<std::string>& numerosDoContrato) {
    const std::string prefixo = std::to_string(idContrato) + "-";
    for (std::size_t n = numerosDoContrato.size() + 1;; ++n) {
        const std::string numero = prefixo + std::to_string(n);
        if (std::find(numerosDoContrato.begin(), numerosDoContrato.end(), numero) == numerosDoContrato.end())
            return numero;
    }
}

std::string OrigemTituloPagar(std::string_view tipoContrato) { return tipoContrato == "DP" ? "P" : "T"; }

// Codes are compared exactly, "DUP" winning over "TIT" wherever each sits in the list; an empty
// list gives nullopt.
std::optional<EspecieTitulo> EspeciePreferida(const std::vector<EspecieTitulo>& especies) {
    for (const char* preferida : {"DUP", "TIT"})
        for (const EspecieTitulo& e : especies)
            if (e.codigo == preferida) return e;
    if (especies.empty()) return std::nullopt;
    return especies.front();
}

bool CopiaFechamentoCambio(const Variant& valorFechamentoCambio) {
    return !valorFechamentoCambio.isNullOrEmpty() && valorFechamentoCambio.toDouble() != 0;
}

// Whole days only: due on the base date itself is "Aberto", and an unsettled title with no due
// date is "Vencido".
std::string SituacaoTitulo(const Variant& dataBaixa, const Variant& vencimento, TDateTime dataBase) {
    if (!dataBaixa.isNullOrEmpty()) return "Liquidado";
    if (!vencimento.isNullOrEmpty() && !(DateOf(vencimento.toDateTime()) < DateOf(dataBase))) return "Aberto";
    return "Vencido";
}

// The last of either separator wins, so "C:\a/b.pdf" gives "b.pdf"; no separator returns the whole
// text and a trailing separator gives an empty name.
std::string NomeSemPasta(std::string_view caminho) {
    const auto p = caminho.find_last_of("/\\");
    return std::string(p == std::string_view::npos ? caminho : caminho.substr(p + 1));
}

} // namespace zanto::contracts
