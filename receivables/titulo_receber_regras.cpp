/*
 * Rules of the receivable title screen worked out from facts passed in: the condition blocks of
 * the list query, which fields, origin options and boleto buttons may be edited, the approval
 * steps, amount rounding and interest, currency conversion, the bank account check, the save
 * checks, instalment numbers and due dates, collection instructions, notes, RTF to plain text,
 * complementary boletos and the next free title number. No database is read here: facts arrive as
 * structs and optionals, and decisions or Portuguese refusal texts come back, an empty text
 * meaning accepted. EstadoDosCampos is the main path: it opens every field, then applies discount,
 * editing, origin and consultation steps in a fixed order, each later step overriding earlier
 * ones.
 */
#include "receivables/titulo_receber_regras.h"

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <cmath>

namespace zanto::receivables {

// ---- the list's condition -------------------------------------------------

std::vector<std::string> BlocosDoStatus(bool aberto, bool liquidado, bool vencido) {
    // The first matching row of the status table; all three or none: every title.
    if (aberto && !liquidado && !vencido) return {"A", "B"};
    // Worked cases: open alone gives {"A", "B"}; overdue alone gives {"A", "C"}; all three flags,
    // or none, fall through to the empty list, so no status block narrows the list.
    if (aberto && liquidado && !vencido) return {"F"};
    if (aberto && !liquidado && vencido) return {"A"};
    if (!aberto && liquidado && !vencido) return {"D"};
    if (!aberto && liquidado && vencido) return {"C"};
    if (!aberto && !liquidado && vencido) return {"A", "C"};
    return {};
}

// Blocks are appended in a fixed order. "U" comes first for a restricted search and "E" for a
// non-zero company. A non-zero key returns at once with "01", so the status flags are ignored when
// opening by key: restricted, company 1, key 7 gives {"U", "E", "01"}.
std::vector<std::string> BlocosDaPesquisa(const PesquisaLista& pesquisa) {
    std::vector<std::string> blocos;
    if (pesquisa.restrito) blocos.push_back("U");
    if (pesquisa.empresa != 0) blocos.push_back("E");
    if (pesquisa.chave != 0) {
        blocos.push_back("01");
        return blocos;
    }
    for (auto& b : BlocosDoStatus(pesquisa.aberto, pesquisa.liquidado, pesquisa.vencido))
        blocos.push_back(std::move(b));
    return blocos;
}

// A block "A" becomes "CRITERIO-A".
std::string NomeDoBloco(const std::string& bloco) { return "CRITERIO-" + bloco; }

// ---- origin options -------------------------------------------------------

std::vector<OpcaoOrigem> OpcoesOrigem(bool academico) {
    // The order is significant: IndiceOrigem returns positions in this list, and EstadoDosCampos
    // treats positions 0 and 1 as the "D" and "P" origins.
    std::vector<OpcaoOrigem> opcoes{{"Diversos", "D"},
                                    {"Previsões", "P"},
                                    {"Faturamento", "F"},
                                    {"Contrato", "T"},
                                    {"Adiantamento", "A"}};
    // "Mensalidades" comes before "Conversão" only in academic mode, so "O" sits at index 5
    // without it and at index 6 with it.
    if (academico) opcoes.push_back({"Mensalidades", "M"});
    opcoes.push_back({"Conversão", "O"});
    return opcoes;
}

// Returns the first position whose value matches, or -1 when none does.
int IndiceOrigem(const std::vector<OpcaoOrigem>& opcoes, const std::string& valor) {
    for (std::size_t i = 0; i < opcoes.size(); ++i)
        if (opcoes[i].valor == valor) return static_cast<int>(i);
    return -1;
}

// ---- field states ---------------------------------------------------------

namespace {

// The main fields, locked as a group for invoiced, enrollment-fee and manual titles.
const std::vector<std::string> kPrincipais{
    "NUMERO_TITULO",  "CODIGO_REPRESENTANTE", "CODIGO_CLIENTE",
    "CODIGO_EMPENHO", "CODIGO_OBJETO_CUSTO",  "CODIGO_INDICE",
    "VALOR",          "DATA_EMISSAO",         "DATA_VENCIMENTO_ORIGINAL",
    "DATA_VENCIMENTO"};

// Fields opened as a group when a new row is inserted, and when HabilitaEdicaoTitulo is asked to
// enable editing.
const std::vector<std::string> kAbertosNaInsercao{"ID_ESPECIE_COBRANCA",
                                                  "CODIGO_BANCO",
                                                  "MULTA",
                                                  "MORA_DIARIA",
                                                  "DESCONTO",
                                                  "DESPESAS",
                                                  "CODIGO_EMPRESA",
                                                  "CODIGO_ESPECIE",
                                                  "NUMERO_TITULO",
                                                  "CODIGO_REPRESENTANTE",
                                                  "CODIGO_EMPENHO",
                                                  "CODIGO_OBJETO_CUSTO",
                                                  "VALOR",
                                                  "CODIGO_INDICE",
                                                  "DATA_EMISSAO",
                                                  "DATA_VENCIMENTO_ORIGINAL",
                                                  "DATA_VENCIMENTO",
                                                  "CODIGO_CLIENTE"};

// Fields opened for forecast titles and for titles the user may alter; CODIGO_CLIENTE is set
// separately in each of those branches.
const std::vector<std::string> kAbertosPrevisao{"CODIGO_ESPECIE",
                                                "NUMERO_TITULO",
                                                "CODIGO_REPRESENTANTE",
                                                "CODIGO_EMPENHO",
                                                "CODIGO_OBJETO_CUSTO",
                                                "CODIGO_INDICE",
                                                "VALOR",
                                                "MORA_DIARIA",
                                                "ID_ESPECIE_COBRANCA",
                                                "DATA_EMISSAO",
                                                "DATA_VENCIMENTO_ORIGINAL",
                                                "DATA_VENCIMENTO"};

// Each listed field is set to the given state, overwriting what an earlier step set, so the order
// of calls decides the final state.
void Poe(EstadoCampos& e, const std::vector<std::string>& campos, bool abrir) {
    for (const auto& c : campos)
        e.campos[c] = abrir;
}

// The company field is editable only when the title is under replication.
void RegraEmpresa(EstadoCampos& e, const SituacaoTitulo& t) { e.campos["CODIGO_EMPRESA"] = t.replicacao; }

// A title of the company whose parameter is 0 keeps its interest and species
// locked, but one brought in by the invoicing integration may have its
// partners and collection corrected.
void TravaEspecieParametro(EstadoCampos& e, const SituacaoTitulo& t) {
    // A non-zero parameter skips the rule and leaves these fields as earlier steps set them.
    if (t.especieCobrancaParametro != 0) return;
    Poe(e, {"MORA_DIARIA", "ID_ESPECIE_COBRANCA"}, false);
    // The unlock runs after the lock, so an integrated invoice title ends with interest and
    // collection species open again.
    if (t.origem == "F" && t.dataIntegracao && t.recnoDataflex)
        Poe(e, {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA", "MORA_DIARIA"}, true);
}

// The branches are tried in order and the first match wins: insertion, view only, invoiced or
// enrollment fee, forecast, alterable title, and then everything else.
void RegrasDeEdicao(EstadoCampos& e, const SituacaoTitulo& t) {
    if (t.modo == ModoRegistro::Insercao) {
        Poe(e, kAbertosNaInsercao, true);
    } else if (t.consulta) {
        // Viewing only: nothing is unlocked here.
    } else if (t.origem == "F" || t.origem == "M") {
        // Invoiced and enrollment-fee titles lock the main fields but keep the bank open.
        Poe(e, kPrincipais, false);
        e.campos["CODIGO_BANCO"] = true;
        RegraEmpresa(e, t);
        TravaEspecieParametro(e, t);
    } else if (t.origem == "P") {
        Poe(e, kAbertosPrevisao, true);
        e.campos["CODIGO_CLIENTE"] = false;
        RegraEmpresa(e, t);
    } else if (t.alterarTitulo == "1") {
        Poe(e, kAbertosPrevisao, true);
        e.campos["CODIGO_CLIENTE"] = true;
        RegraEmpresa(e, t);
    } else {
        Poe(e, kPrincipais, false);
        Poe(e, {"MORA_DIARIA", "ID_ESPECIE_COBRANCA"}, false);
        RegraEmpresa(e, t);
    }
    // A manual title on a collection species keeps the species' bank.
    if (t.origem == "D" && t.especieCobranca && t.tipoEspecieCobranca == "CO" && !t.bancoCorrespondente)
        e.campos["CODIGO_BANCO"] = false;
    else if (!t.consulta)
        e.campos["CODIGO_BANCO"] = true;
}

} // namespace

// All fields the screen controls. EstadoDosCampos opens all of them first, and a consultation or a
// collection-parameters view locks all of them again.
const std::vector<std::string>& CamposDoTitulo() {
    static const std::vector<std::string> campos{"CODIGO_EMPRESA_LOCAL",
                                                 "CODIGO_EMPRESA",
                                                 "CODIGO_ESPECIE",
                                                 "NUMERO_TITULO",
                                                 "CODIGO_CLIENTE",
                                                 "CODIGO_CEDENTE",
                                                 "CODIGO_CLIENTE_EMITENTE",
                                                 "CODIGO_REPRESENTANTE",
                                                 "CODIGO_EMPENHO",
                                                 "CODIGO_OBJETO_CUSTO",
                                                 "ID_ESPECIE_COBRANCA",
                                                 "CODIGO_BANCO",
                                                 "NUMERO_CONTA",
                                                 "DATA_EMISSAO",
                                                 "DATA_VENCIMENTO_ORIGINAL",
                                                 "DATA_VENCIMENTO",
                                                 "CODIGO_INDICE",
                                                 "VALOR",
                                                 "MULTA",
                                                 "MORA_DIARIA",
                                                 "DESCONTO",
                                                 "DATA_DESCONTO",
                                                 "DESPESAS",
                                                 "VALOR_FECHAMENTO_CAMBIO",
                                                 "DATA_FECHAMENTO_CAMBIO",
                                                 "OBSERVACAO"};
    return campos;
}

// Enabling opens the insertion set. Disabling applies the same locks as the invoiced branch of
// RegrasDeEdicao.
void HabilitaEdicaoTitulo(EstadoCampos& e, const SituacaoTitulo& t, bool habilitar) {
    if (habilitar) {
        Poe(e, kAbertosNaInsercao, true);
        return;
    }
    Poe(e, kPrincipais, false);
    e.campos["CODIGO_BANCO"] = true;
    RegraEmpresa(e, t);
    TravaEspecieParametro(e, t);
}

// Later steps override earlier ones: discount, editing rules, billing number, emitter, index,
// advance, origins, local company, packing list, emission date, locked manual edit or parameter
// view, consultation, and finally the boleto buttons. The origin flags follow OpcoesOrigem, so
// their count depends on academic mode.
EstadoCampos EstadoDosCampos(const SituacaoTitulo& t) {
    EstadoCampos e;
    Poe(e, CamposDoTitulo(), true);
    const bool insercao = t.modo == ModoRegistro::Insercao;
    const bool edicao = !insercao;

    // Discount first: the editing rules may open it again for a new row.
    Poe(e, {"DESCONTO", "DATA_DESCONTO"}, !t.instrucaoDesconto);
    // The discount flag after the step above and whether a discount is filled decide whether the
    // discount date must be read-only.
    const AjusteDesconto ajuste = AjustaDataDesconto(e.campos["DESCONTO"], t.descontoPreenchido ? 1 : 0);
    if (ajuste.dataSomenteLeitura) e.campos["DATA_DESCONTO"] = false;

    // Runs after the discount step, so an insertion reopens DESCONTO through the insertion set
    // even when an instruction locked it.
    RegrasDeEdicao(e, t);

    // Titles from billing integration get their number reopened unless the screen only shows them.
    if (t.calculoFaturamentoC && (t.recnoDataflex || (t.dataIntegracao && t.origem == "F")) && !t.consulta)
        e.campos["NUMERO_TITULO"] = true;
    // The emitter field is set only for "D" titles; for other origins it keeps whatever earlier
    // steps left.
    if (t.origem == "D") e.campos["CODIGO_CLIENTE_EMITENTE"] = t.utilizaEmitente && !t.consulta;
    // An index field that is open gets locked once the title has receipts; a closed one stays
    // closed either way.
    if (e.campos["CODIGO_INDICE"]) {
        if (t.possuiRecebimentos)
            e.campos["CODIGO_INDICE"] = false;
        else if (!t.consulta)
            e.campos["CODIGO_INDICE"] = true;
    }
    // An advance title's client cannot change after insertion.
    if (edicao && t.adiantamento) e.campos["CODIGO_CLIENTE"] = false;

    const auto opcoes = OpcoesOrigem(t.academico);
    e.origens.assign(opcoes.size(), false);
    // Only the first two origins, "D" and "P", become selectable, and only when inserting a title
    // whose origin is not "F"; every other origin stays off.
    if (t.origem != "F" && insercao) e.origens[0] = e.origens[1] = true;

    // Set regardless of earlier steps, so the local company depends only on the local instruction
    // flag at this point.
    e.campos["CODIGO_EMPRESA_LOCAL"] = !t.instrucaoLocal;

    // A packing-list title locks every origin option and the client and company fields.
    if (t.romaneio) {
        std::fill(e.origens.begin(), e.origens.end(), false);
        Poe(e, {"CODIGO_CLIENTE", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA"}, false);
    }
    // Overrides every earlier step for the emission date; only the later lock steps can close it
    // again.
    e.campos["DATA_EMISSAO"] = t.dataEmissaoLivre;

    // A manual "D" title whose approval is anything but pending is locked and flagged. An empty
    // situation counts as pending, so it stays editable. Otherwise the collection-parameters view
    // locks everything and leaves only the exit.
    if (t.manual && t.origem == "D" && SituacaoEfetiva(t.situacaoAprovacao) != "P") {
        HabilitaEdicaoTitulo(e, t, false);
        e.edicaoTravada = true;
    } else if (t.consultaParametrosCobranca) {
        Poe(e, CamposDoTitulo(), false);
        std::fill(e.origens.begin(), e.origens.end(), false);
        e.somenteSair = true;
    }
    // The read-only show of a consultation locks whatever the steps opened.
    if (t.consulta) {
        Poe(e, CamposDoTitulo(), false);
        std::fill(e.origens.begin(), e.origens.end(), false);
    }
    // A manual title opened locked skips the boleto locks (kept as the
    // screen always did: entering the "Boleto" tab applies them anyway).
    if (!e.edicaoTravada) TravaBotoesBoleto(e.botoes, t);
    // The field map, origin flags and buttons come back in one value; no member is shared between
    // calls.
    return e;
}

// The five boleto buttons, in the order BotoesDaAbaBoleto opens or closes them.
const std::vector<std::string>& BotoesBoleto() {
    static const std::vector<std::string> botoes{"btnVisualizaBoleto", "btnEnvia", "btnNovoBoleto",
                                                 "btnSubstituirBoleto", "btnComplementar"};
    return botoes;
}

// Changes only the buttons it names; entries for other buttons in the map are left as they were.
void TravaBotoesBoleto(std::map<std::string, bool>& b, const SituacaoTitulo& t) {
    // The parameter view locks four buttons and leaves the view-boleto button as it was.
    if (t.consultaParametrosCobranca) {
        for (const char* n : {"btnEnvia", "btnNovoBoleto", "btnSubstituirBoleto", "btnComplementar"})
            b[n] = false;
        return;
    }
    // Under supplier authorization only viewing and sending stay open; without it nothing changes.
    if (!t.autorizacaoFornecedor) return;
    for (const auto& n : BotoesBoleto())
        b[n] = false;
    b["btnVisualizaBoleto"] = b["btnEnvia"] = true;
}

// The tab's buttons all start from one flag, then the lock rules run. For example, an "F" title
// opens all five unless one of the locks applies.
std::map<std::string, bool> BotoesDaAbaBoleto(const SituacaoTitulo& t) {
    const bool emite = (t.especieCobranca && !t.notaSaida && t.calculoFaturamentoA) ||
                       t.tipoEspecieCobranca == "CO" || t.origem == "F";
    std::map<std::string, bool> b;
    for (const auto& n : BotoesBoleto())
        b[n] = emite;
    TravaBotoesBoleto(b, t);
    return b;
}

// ---- approval -------------------------------------------------------------

std::string SituacaoEfetiva(const std::string& situacao) { return situacao.empty() ? "P" : situacao; }

// Any value other than "P", "N" and "R" reads as approved, an empty one included.
std::string DescricaoSituacao(const std::string& situacao) {
    if (situacao == "P") return "Pendente";
    if (situacao == "N") return "Aguardando Aprovação";
    if (situacao == "R") return "Reprovado";
    return "Aprovado";
}

// An empty situation counts as approved here, unlike SituacaoEfetiva, which reads it as pending.
std::string SituacaoAprova(const std::string& situacao) { return situacao.empty() ? "A" : situacao; }

// "N", "A" and "R" have their own colours; any other value, "P" and empty included, gets the last
// one.
CorSituacao CorDaSituacao(const std::string& situacao) {
    if (situacao == "N") return {clYellow, clBlack, "Aprovação"};
    if (situacao == "A") return {0x0F9E00, clWhite, "Aprovação"};
    if (situacao == "R") return {clRed, clWhite, "Reprovação"};
    return {0xE4782B, clWhite, "Aprovação"};
}

BotaoAprovacao ConfiguraEnvioAprovacao(bool obrigatoria, bool manual, bool diversos,
                                       const std::string& situacao) {
    // The button is shown only when approval is mandatory and the title is both manual and
    // miscellaneous.
    if (!(obrigatoria && manual && diversos)) return {};
    // Pending offers "send"; any other situation offers "return to editing".
    if (SituacaoEfetiva(situacao) == "P") return {true, kLegendaEnviar, "Enviar Título para Aprovação"};
    return {true, kLegendaRetornar, "Retornar Enviar Título Edição"};
}

// Refuses settled titles and titles already awaiting approval. Otherwise the button caption picks
// the operation. For example, situation "P" with the send caption gives 'F', new situation "N"
// ("Aguardando Aprovação"), a return button and no editing.
PassoAprovacao PedidoAprovacao(bool baixado, const std::string& situacao, const std::string& legendaBotao) {
    PassoAprovacao p;
    if (baixado) {
        p.recusa = "Operação não permitida! O Título já foi baixado.";
        return p;
    }
    if (situacao == "N") {
        p.recusa = "Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo "
                   "processo de Aprovação para Reabrir e realizar novas alterações!.";
        return p;
    }
    // Any caption other than kLegendaEnviar counts as a return to editing.
    p.operacao = legendaBotao == kLegendaEnviar ? 'F' : 'R';
    if (situacao == "A")
        p.pergunta = "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?";
    else
        p.pergunta = std::string("Deseja ") +
                     (p.operacao == 'F' ? "Enviar para Aprovação" : "Retornar para Edição") +
                     " o Título à Receber?";
    p.novaSituacao = p.operacao == 'F' ? "N" : "P";
    p.descricao = DescricaoSituacao(p.novaSituacao);
    p.botao = p.operacao == 'F' ? BotaoAprovacao{true, kLegendaRetornar, "Retornar Enviar Título Edição"}
                                : BotaoAprovacao{true, kLegendaEnviar, "Enviar Título para Aprovação"};
    // Only a return to editing makes the title editable again.
    p.editavel = p.operacao == 'R';
    return p;
}

// ---- amounts ----------------------------------------------------------------

double ArredondarValor(int digits, double value) {
    // Any other number of digits throws, so callers must pass 2 or 4.
    if (digits != 2 && digits != 4) throw Exception("ArredondarValor: only 2 or 4 digits");
    const double escala = digits == 2 ? 100.0 : 10000.0;
    // nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; say so explicitly.
    const int modo = std::fegetround();
    // The mode is set and then restored, so the caller's rounding mode survives. Ties go to even:
    // 0.125 at 2 digits scales to 12.5 exactly, rounds to 12 and returns 0.12.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value * escala);
    std::fesetround(modo);
    return r / escala;
}

// A zero rate leaves that amount at its default and its field open; a non-zero one fixes the
// amount and locks the field.
MoraMulta CalculaMoraMulta(double valor, double mora, double multa, const std::string& calculoMora,
                           const std::string& calculoMulta) {
    MoraMulta r;
    if (mora != 0) {
        // With "METODO_C", interest is already a daily amount; otherwise it is a percentage of the
        // value, so value 200 and rate 1 give 2 a day.
        r.moraDiaria = calculoMora == "METODO_C" ? mora : valor * mora / 100;
        r.moraAberta = false;
    }
    if (multa != 0) {
        // For the fine the methods are the other way round: "METODO_C" treats the number as a
        // percentage of the value, and any other method uses it as the amount.
        r.multa = calculoMulta == "METODO_C" ? valor * multa / 100 : multa;
        r.multaAberta = false;
    }
    return r;
}

// A disabled discount always yields {false, true}; an enabled one yields a first flag that is true
// only when the discount is zero.
AjusteDesconto AjustaDataDesconto(bool descontoHabilitado, double desconto) {
    if (descontoHabilitado) return {desconto == 0, false};
    return {false, true};
}

// ---- currency ------------------------------------------------------------

bool MoedaEstrangeira(const Variant& indice, const Variant& moedaNacional) {
    // With no index the title is national. With an index but no national currency configured, any
    // index counts as foreign.
    if (indice.isNullOrEmpty()) return false;
    return moedaNacional.isNullOrEmpty() || indice.toDouble() != moedaNacional.toDouble();
}

// Index 1 leaves the open and total converted amounts at their defaults. Every index gets
// converted and updated amounts of value times the day's quotation, for example 10 × 5.2 = 52.
ValoresConvertidos ConverteValor(double valor, int indice, double valorIndiceDia) {
    ValoresConvertidos v;
    if (indice != 1) {
        v.valorAberto = valor * valorIndiceDia;
        v.valorTotalConvertido = valor;
    }
    v.valorConvertido = v.valorAtualizado = valor * valorIndiceDia;
    return v;
}

// ---- commitment, accounting account and cost object -------------------------

std::string RecusaEmpenho(int plano, const std::string& codigo, const std::optional<EmpenhoLido>& lido) {
    // A missing read becomes a fixed default before the checks. A non-zero plan checks an
    // accounting account (last level, active, financial); plan 0 checks a commitment (active,
    // financial). The first failing check gives the text.
    const EmpenhoLido l = lido.value_or(EmpenhoLido{0, 0, 1});
    if (plano != 0) {
        if (l.possuiFilho == 1)
            return "Não pode haver lançamentos para conta " + codigo + " porque ela não é do Ultimo Nível";
        if (l.ativo == 0) return "Conta Contábil Desativada!!";
        if (l.tipoFinanceiro == 0) return "Conta Contábil não ativada para Financeiro!!";
        return {};
    }
    if (l.ativo == 0) return "Empenho Desativado!!";
    if (l.tipoFinanceiro == 0) return "Empenho não ativado para Financeiro!!";
    return {};
}

// A missing read is treated as a default-constructed account. Having both a cost centre and a cost
// object gives the first result, a cost centre alone the third, and anything else the second.
ObjetoCustoDaConta DecideObjetoCusto(const std::optional<ContaContabilLida>& conta) {
    const ContaContabilLida c = conta.value_or(ContaContabilLida{});
    if (c.possuiCentroCusto == 1 && c.possuiObjetoCusto == 1) return {true, false, false};
    if (c.possuiCentroCusto != 0) return {false, false, true};
    return {false, true, false};
}

// ---- the bank account -----------------------------------------------------

AcaoNumeroConta DecideNumeroConta(const std::string& numero, int quantidade) {
    // Empty clears the field; fewer than two matching accounts goes straight to the number, two or
    // more opens a search.
    if (numero.empty()) return AcaoNumeroConta::Limpa;
    return quantidade < 2 ? AcaoNumeroConta::BuscaPorNumero : AcaoNumeroConta::Pesquisa;
}

// A read is needed only for an unsettled title with an account number whose bank or account
// differs from the last values checked.
bool ContaPrecisaLeitura(const ContaDoTitulo& t, int oldBanco, double oldConta) {
    return !t.baixado && !t.numeroConta.empty() &&
           (t.sequencialConta != oldConta || t.codigoBanco != oldBanco);
}

// The returned oldBanco and oldConta are what the caller keeps for the next call. A refusal
// restores the previous pair and clears the account key and name, so a bad account is checked
// again on the next change.
ResultadoConta ValidaContaCorrente(const ContaDoTitulo& t, int oldBanco, double oldConta,
                                   bool utilizaEmpresaLocal, const std::optional<ContaLida>& lida) {
    ResultadoConta r;
    int banco = t.codigoBanco;
    double conta = t.sequencialConta;
    // A settled title changes no column and only passes its current bank and account back as the
    // last values.
    if (!t.baixado) {
        if (ContaPrecisaLeitura(t, oldBanco, oldConta)) {
            r.verificou = true;
            const auto recusa = [&](const char* msg) {
                r.recusa = msg;
                r.colunas["SEQUENCIAL_CONTA_CORRENTE"] = Variant();
                r.colunas["NOME_CONTA_CORRENTE"] = Variant();
                r.oldBanco = oldBanco;
                r.oldConta = oldConta;
                return r;
            };
            // No account was found for the number.
            if (!lida) return recusa(kContaInvalida);
            // With the local company in use, the account must belong to the title's local company.
            if (utilizaEmpresaLocal && lida->codigoEmpresa != t.empresaLocal)
                return recusa(kContaOutraEmpresa);
            r.colunas["NOME_CONTA_CORRENTE"] = lida->nome;
            // A correspondent account swaps every visible column to the correspondent, and the
            // chosen account's own data moves to the "CORRES" columns.
            if (lida->correspondente == 1 && lida->seqCorrespondente != 0) {
                // The title is collected by the correspondent; the chosen
                // account stays beside it.
                conta = lida->seqCorrespondente;
                banco = lida->bancoCorrespondente;
                r.colunas["SEQUENCIAL_CONTA_CORRENTE"] = conta;
                r.colunas["CODIGO_BANCO"] = banco;
                r.colunas["NUMERO_CONTA"] = lida->numeroCorrespondente;
                r.colunas["NOME_CONTA_CORRENTE"] = lida->nomeCorrespondente;
                r.colunas["NOME_BANCO_CORRESPONDENTE"] = lida->nomeBanco;
                r.colunas["NOME_CONTA_CORRES"] = lida->nome;
                r.colunas["SEQ_CONTA_CORRESPONDENTE"] = lida->sequencial;
                r.colunas["BANCO_CORRESPONDENTE"] = lida->codigoBanco;
                r.colunas["NUMERO_CONTA_CORRES"] = lida->numero;
            } else {
                conta = lida->sequencial;
                r.colunas["SEQUENCIAL_CONTA_CORRENTE"] = conta;
                r.colunas["SEQ_CONTA_CORRESPONDENTE"] = Variant();
                r.colunas["BANCO_CORRESPONDENTE"] = Variant();
            }
        }
        // An empty number clears every account column and resets the remembered account to 0,
        // while the bank is kept.
        if (t.numeroConta.empty()) {
            for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE",
                                  "NOME_BANCO_CORRESPONDENTE", "NOME_CONTA_CORRES",
                                  "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE", "NUMERO_CONTA_CORRES"})
                r.colunas[c] = Variant();
            conta = 0;
        }
    }
    r.oldBanco = banco;
    r.oldConta = conta;
    return r;
}

// ---- save checks ----------------------------------------------------------

std::string RecusaAdiantamento(double valor, const Adiantamento& a) {
    // Both sides are rounded to cents before comparing. For example, value 30, paid 50 and titles
    // 20 give 100, which passes against an advance of 100; 100.01 is refused.
    const double total = a.valorPago + a.totalTitulos;
    if (ArredondarValor(2, valor + total) <= ArredondarValor(2, a.valorAdiantamento)) return {};
    return "Este título pertence a um Adiantamento de Fornecedores do dia " + DateToStr(a.dataCriacao) +
           ".A somatória dos ressarcimentos: " + FormatFloat("####0.00", a.totalTitulos + valor) +
           " com valor compensado :" + FormatFloat("####0.00", a.valorPago) +
           ", ultrapassa o valor do adiantamento:" + FormatFloat("####0.00", a.valorAdiantamento) +
           ". Por Favor, verifique!";
}

// Only the insertion of a title whose origin starts with 'D' and whose parameter allows a positive
// number of days.
bool HabilitarDataEmissao(bool insercao, const std::string& origem, int diasEmissao) {
    return insercao && !origem.empty() && origem[0] == 'D' && diasEmissao > 0;
}

// The accepted range is inclusive and uses dates only. With 5 days on 10/03 it runs from 05/03 to
// 10/03, and a time of day on the emission date does not matter.
std::string RecusaDataEmissao(bool habilitado, TDateTime hoje, int dias, TDateTime emissao) {
    if (!habilitado) return {};
    const TDateTime dia = DateOf(hoje);
    const TDateTime limite = dia - dias;
    const TDateTime data = DateOf(emissao);
    if (data >= limite && data <= dia) return {};
    return "Data de Emissão não permitida!\r Informe uma data entre " + DateToStr(limite) + " e " +
           DateToStr(dia);
}

std::string MensagemInativo(const std::string& papel) {
    return "Atenção! Esse " + papel +
           " encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
}

std::string MensagemGrupoEmpenho(int planoContasUnificado) {
    if (planoContasUnificado != 0)
        return "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !";
    return "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !";
}

// The first failing check gives the refusal, in the order written: billing origin on insert,
// commitment group, cost object and accounting account under the unified plan, then the account,
// advance, inactive client, emitter and agent, and the emission date.
ResultadoGravacao VerificaGravacao(const FatosGravacao& f) {
    ResultadoGravacao r;
    const auto recusa = [&](std::string msg) {
        r.recusa = std::move(msg);
        return r;
    };
    if (f.insercao && f.origem == "F") return recusa(kOrigemFaturamento);
    if (!f.grupoEmpenhoReceita) return recusa(MensagemGrupoEmpenho(f.planoContasUnificado));
    if (f.planoContasUnificado == 1) {
        if (f.possuiObjetoCusto >= 1) {
            if (f.insercao && f.obrigatorioObjetoCusto && f.objetoCustoVazio)
                return recusa(kObjetoCustoObrigatorio);
            if (f.objetoCustoVazio || !f.objetoCustoPermitido) return recusa(kObjetoCustoNaoPermitido);
        }
        // A cost object filled where the account has no cost centre is not refused; the result
        // asks the caller to clear it.
        if (f.possuiCentroCusto == 0 && !f.objetoCustoVazio) r.limpaObjetoCusto = true;
        if (f.empenhoPreenchido && !f.contaContabilValida) return recusa(kContaContabilInvalida);
    } else if (f.insercao && f.obrigatorioObjetoCusto && f.objetoCustoVazio) {
        return recusa(kObjetoCustoObrigatorio);
    }
    if (!f.recusaConta.empty()) return recusa(f.recusaConta);
    if (!f.recusaAdiantamento.empty()) return recusa(f.recusaAdiantamento);
    if (f.clienteInativo) return recusa(MensagemInativo("Cliente"));
    if (f.emitenteInativo) return recusa(MensagemInativo("Emitente"));
    if (f.agenteInativo) return recusa(MensagemInativo("Agente"));
    if (!f.recusaEmissao.empty()) return recusa(f.recusaEmissao);
    return r;
}

// ---- a new title ----------------------------------------------------------

ValoresInsercao ValoresDeInsercao(const PadraoInsercao& p) {
    // The key is taken unchanged. The company is the list's company when non-zero, else the
    // current one, and the local company equals it.
    ValoresInsercao v;
    v.chave = p.chave;
    v.empresa = p.empresaLista != 0 ? p.empresaLista : p.empresaAtual;
    v.empresaLocal = v.empresa;
    // An open contract leaves the local company to be filled in another way.
    v.preencheLocal = !p.contratoAberto;
    v.emissao = DateOf(p.hoje);
    return v;
}

NumeroParcelado DivideNumeroTitulo(const std::string& numero, const std::string& separador) {
    // Without a separator the number is not split and these defaults come back.
    NumeroParcelado r{"", "1"};
    if (separador.empty()) return r;
    std::string formatado;
    // Both '/' and '-' are rewritten to the configured separator before searching. For example,
    // "T10-3" with "/" becomes "T10/3", giving prefix "T10" and instalment "3".
    for (char c : numero)
        if (c == '/' || c == '-')
            formatado += separador;
        else
            formatado += c;
    const std::size_t primeiro = formatado.find(separador);
    std::size_t inicio = 0;
    if (primeiro != std::string::npos) {
        inicio = primeiro + separador.size();
        // The prefix is cut from the unmodified number at the position found in the rewritten one.
        r.prefixo = numero.substr(0, std::min(primeiro, numero.size()));
    }
    const std::size_t segundo =
        primeiro == std::string::npos ? std::string::npos : formatado.find(separador, inicio);
    // A number with no separator becomes the instalment, so "123" yields instalment "123" and an
    // empty prefix.
    const std::string parcela = Trim(
        segundo == std::string::npos ? formatado.substr(inicio) : formatado.substr(inicio, segundo - inicio));
    if (!parcela.empty()) r.parcela = parcela;
    if (segundo != std::string::npos) {
        // A suffix needs a third separator: "A/1/B/C" gives suffix "C", while "A/1/B" gives none.
        const std::size_t terceiro = formatado.find(separador, segundo + separador.size());
        if (terceiro != std::string::npos) r.sufixo = formatado.substr(terceiro + separador.size());
    }
    return r;
}

// Accepts an optional sign and at most nine digits, so std::stoi cannot overflow. "+" alone, "12a"
// and "1234567890" all give nullopt.
std::optional<int> Inteiro(const std::string& texto) {
    const std::string t = Trim(texto);
    if (t.empty()) return std::nullopt;
    std::size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    if (i == t.size() || t.size() > 9 + i) return std::nullopt;
    for (std::size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9') return std::nullopt;
    return std::stoi(t);
}

// The instalment after the given one: "2" gives 3, and empty or non-numeric text gives 1.
int PrimeiraParcela(const std::string& parcela) {
    const auto n = Inteiro(parcela);
    return n ? *n + 1 : 1;
}

// Below one instalment is refused. Without a contract, all n are extra copies. With a contract,
// the instalment value times n must match the contract to the cent; the title itself then counts
// as one, so 100.00 × 12 against 1200.00 gives 11 copies.
QuantidadeParcelas ContaParcelas(int n, double valorTitulo, std::optional<double> valorContrato) {
    QuantidadeParcelas q;
    if (n < 1) {
        q.recusa = kDigiteParcelas;
        return q;
    }
    if (!valorContrato) {
        q.copias = n;
        return q;
    }
    // Both sides are compared as whole cents, so tiny floating-point differences do not refuse a
    // match.
    const long long total = std::llround(valorTitulo * 100) * n;
    if (total != std::llround(*valorContrato * 100)) {
        q.recusa = kValorContratoDiferente;
        return q;
    }
    q.copias = n - 1;
    return q;
}

// The first copy is already one step after the original. Original D, 3 copies and 30 days give
// D+30, D+60 and D+90; with fixo all three get D.
std::vector<TDateTime> VencimentosParcelas(TDateTime original, int copias, bool fixo, int dias) {
    std::vector<TDateTime> r;
    TDateTime d = original;
    for (int i = 0; i < copias; ++i) {
        if (!fixo) d = d + dias;
        r.push_back(d);
    }
    return r;
}

// With no description the text ends in "!", and with one it does not.
std::string MensagemPermissaoInstrucao(const std::string& usuario,
                                       const std::optional<std::string>& descricao) {
    std::string m =
        "Operação não permitida! Usuário: \"" + usuario + "\", não tem permissão na instrução de cobrança";
    if (!descricao) return m + ".  Por favor, verifique!";
    return m + ": \"" + *descricao + "\".  Por favor, verifique";
}

std::string MensagemInstrucaoEspecie() {
    return "ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do "
           "programa específico para inclusão de instruções -> \"Cadastro de Instruções\"";
}

EstadoGradeInstrucao EstadoDaGradeInstrucao(const InstrucaoCorrente& i, bool consulta,
                                            int aprovacaoPagamento) {
    EstadoGradeInstrucao e;
    // Only an existing instruction that was neither sent nor returned, on an editable screen, may
    // be deleted.
    e.exclui = i.existe && !i.remessa && !i.retorno && !consulta;
    if (!i.existe) return e;
    // Modifiable unless payment approval is on, the instruction needs approval and it is already
    // approved ("A").
    e.modifica = !(aprovacaoPagamento != 0 && i.necessitaAprovacao) || i.situacaoAprovacao != "A";
    return e;
}

// The first failing check wins: no code, no permission, a modification field of "I" in any case, a
// return instruction, an empty complement, then a date complement.
RecusaInstrucao VerificaInstrucao(const FatosInstrucao& f, const std::string& usuario) {
    RecusaInstrucao r;
    if (!f.codigoPreenchido) {
        r.texto = kSemInstrucao;
        r.focaCodigo = true;
        return r;
    }
    if (f.permissao == 0) {
        r.texto = MensagemPermissaoInstrucao(usuario, f.descricao);
        r.tipo = MsgDlgType::Information;
        return r;
    }
    if (UpperCase(f.campoModificacao) == "I") {
        r.texto = MensagemInstrucaoEspecie();
        r.tipo = MsgDlgType::Information;
        r.titulo = ".:: Atenção ::.";
        return r;
    }
    if (f.devolucao) {
        r.texto = kInstrucaoDevolucao;
        return r;
    }
    if (f.complementoAberto && Trim(f.complemento).empty()) {
        r.texto = kSemComplemento;
        return r;
    }
    // A date complement moves the due date: it must be one.
    if (f.complementoAberto && f.tipoComplemento == "D") {
        const std::string c = Trim(f.complemento);
        const auto d = TryStrToDateTime(c);
        // A date complement must be exactly ten characters and parse as a date, as "10/03/2026"
        // does.
        if (c.size() != 10 || !d) r.texto = kComplementoNaoData;
    }
    return r;
}

std::string RecusaExclusaoInstrucao(bool atualizaTitulo, std::optional<TDateTime> ultimaCriacao,
                                    TDateTime criacao, bool devolucao) {
    // When instructions update the title, only the most recently created one may be deleted; a
    // return instruction is refused after that check.
    if (atualizaTitulo && ultimaCriacao && *ultimaCriacao != criacao) return kOrdemExclusaoInstrucao;
    if (devolucao) return kInstrucaoDevolucao;
    return {};
}

// Without a complement the value is "."; a date complement gets the date mask; a value complement
// ("V") is fixed at "." and read-only.
EstadoComplemento ComplementoDaInstrucao(int temComplemento, const std::string& tipoComplemento) {
    EstadoComplemento e;
    if (temComplemento != 1) {
        e.valor = ".";
        return e;
    }
    e.aberto = true;
    if (tipoComplemento == "D") {
        e.mascara = kMascaraData;
    } else if (tipoComplemento == "V") {
        e.valor = ".";
        e.somenteLeitura = true;
    }
    return e;
}

std::string MensagemExcluirComentario() {
    return "Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e "
           "Cobrança\" "
           "nos Parâmetros de Vendas!";
}

namespace {
// Comparison ignores case and outer spaces, so " zanto " matches "ZANTO".
std::string Usuario(const std::string& u) { return UpperCase(Trim(u)); }

// Writes code points below 0x10000 as one to three UTF-8 bytes; for example, 0xE9 gives 0xC3 0xA9.
void PoeUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252's 0x80-0x9F; the rest is Latin-1. Unassigned ones become "?".
unsigned Cp1252(unsigned b) {
    static const unsigned k80[32] = {0x20AC, 0x3F,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x3F,   0x017D, 0x3F,
                                     0x3F,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x3F,   0x017E, 0x0178};
    // Bytes outside 0x80–0x9F map to the code point with the same number.
    return b >= 0x80 && b < 0xA0 ? k80[b - 0x80] : b;
}
} // namespace

// Only the author may change a note.
bool PodeAlterarComentario(const std::string& autor, const std::string& usuario) {
    return Usuario(autor) == Usuario(usuario);
}

// The author may delete when the parameter allows users; anyone listed may delete when the
// parameter allows others.
bool PodeExcluirComentario(int permiteUsuario, int permiteOutros, const std::string& autor,
                           const std::string& usuario, bool usuarioListado) {
    return (permiteUsuario == 1 && Usuario(autor) == Usuario(usuario)) ||
           (permiteOutros == 1 && usuarioListado);
}

// Text not starting with "{\rtf" comes back unchanged. For example, "{\rtf1 Ola\par mundo}" gives
// "Ola" and "mundo" on two lines: "\rtf1" and the space after it are consumed, "\par" adds the
// newline, and the braces only open and close groups.
std::string TextoDoRtf(const std::string& texto) {
    if (texto.rfind("{\\rtf", 0) != 0) return texto;
    std::string out;
    // Depth of groups whose text is not shown (font and colour tables, "\*").
    std::vector<bool> oculto{false};
    const std::size_t n = texto.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = texto[i];
        // A new group inherits the hidden state of the group around it.
        if (c == '{') {
            oculto.push_back(oculto.back());
            continue;
        }
        if (c == '}') {
            // The outer entry is never popped, so an unmatched "}" cannot empty the stack.
            if (oculto.size() > 1) oculto.pop_back();
            continue;
        }
        if (c == '\r' || c == '\n') continue;
        if (c != '\\') {
            if (!oculto.back()) out += c;
            continue;
        }
        // A backslash as the last character ends the text.
        if (i + 1 >= n) break;
        const char d = texto[i + 1];
        if (d == '\\' || d == '{' || d == '}') {
            if (!oculto.back()) out += d;
            ++i;
            continue;
        }
        // \'hh takes two hex digits as a Windows-1252 byte and writes it as UTF-8.
        if (d == '\'' && i + 3 < n) {
            const unsigned b = static_cast<unsigned>(std::stoul(texto.substr(i + 2, 2), nullptr, 16));
            if (!oculto.back()) PoeUtf8(out, Cp1252(b));
            i += 3;
            continue;
        }
        // "\*" hides the rest of the current group.
        if (d == '*') {
            oculto.back() = true;
            ++i;
            continue;
        }
        // A control word, its number and the one space that ends it.
        std::size_t j = i + 1;
        while (j < n && std::isalpha(static_cast<unsigned char>(texto[j])))
            ++j;
        const std::string palavra = texto.substr(i + 1, j - i - 1);
        // Skips a numeric argument, with an optional leading minus sign.
        if (j < n && (texto[j] == '-' || std::isdigit(static_cast<unsigned char>(texto[j])))) {
            ++j;
            while (j < n && std::isdigit(static_cast<unsigned char>(texto[j])))
                ++j;
        }
        // The single space after a control word is part of the word and is not text.
        if (j < n && texto[j] == ' ') ++j;
        i = j - 1;
        // These tables and the info group are hidden up to their closing brace.
        if (palavra == "fonttbl" || palavra == "colortbl" || palavra == "stylesheet" || palavra == "info")
            oculto.back() = true;
        else if ((palavra == "par" || palavra == "line") && !oculto.back())
            out += '\n';
        else if (palavra == "tab" && !oculto.back())
            out += '\t';
    }
    // Trailing newlines and spaces are dropped, so a closing "\par" leaves no blank line.
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

// Three cases: nothing configured and nothing received gives two default columns; a national-only
// setup with nothing received shows both configured currencies; otherwise a column is shown only
// for a received currency, labelled with its symbol.
std::pair<ColunaLiquidado, ColunaLiquidado> ColunasLiquidado(const std::string& titulo,
                                                             const MoedasDoResumo& m) {
    const auto com = [&](const std::string& cifra) { return titulo + " (" + cifra + ") "; };
    const bool recebida = !m.recebida1.empty() || !m.recebida2.empty();
    if (m.configurada1.empty() && m.contaMoedaInternacional == 0 && !recebida) return {};
    if (m.contaMoedaInternacional != 1 && !recebida)
        return {{true, com(m.configurada1)}, {true, com(m.configurada2)}};
    return {{!m.recebida1.empty(), m.recebida1.empty() ? titulo : com(m.recebida1)},
            {!m.recebida2.empty(), m.recebida2.empty() ? titulo : com(m.recebida2)}};
}

// True only when nothing is open, some liquid amount is positive, and today's quotation is missing
// or non-zero.
bool ZeraCotacaoHoje(double valorAberto, double liquidoNacional, double liquidoE1, double liquidoE2,
                     const std::optional<double>& cotacaoHoje) {
    if (valorAberto != 0) return false;
    if (liquidoNacional <= 0 && liquidoE1 <= 0 && liquidoE2 <= 0) return false;
    return !cotacaoHoje || *cotacaoHoje != 0;
}

// Affiliated borrowers get no marks; a bank gets the first mark; otherwise the second follows
// factoring.
MarcasBordero MarcasDoBordero(bool coligada, bool banco, bool factoring) {
    if (coligada) return {};
    if (banco) return {true, false};
    return {false, factoring};
}

// One line per destination, each ended by "\r", for example "T1, chave 5\r".
std::string TextoComissaoTransferida(const std::vector<TituloDestinoComissao>& destinos) {
    std::string texto;
    for (const auto& d : destinos)
        texto += d.numero + ", chave " + FloatToStr(d.chave) + "\r";
    return texto;
}

// ---- complementary and substitute boletos --------------------------------------

SaidaBoletoComplementar ChecaBoletoComplementar(const EntradaBoletoComplementar& e) {
    using S = SaidaBoletoComplementar;
    // The checks run in order: no boleto, invoice not authorised, boleto made from another boleto,
    // then history. A complement needs receipt history and a substitute needs none. Only a
    // bank-withdrawal instruction together with a positive updated value opens the screen.
    const bool complementar = e.operacao == 'C';
    if (!e.temBoleto)
        return {S::Informa,
                "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"};
    if (!e.notaAutorizada) return {S::NotaNaoAutorizada, {}};
    if (e.originadoDeBoleto)
        return {S::Erro, std::string("Não é permitido gerar um Boleto ") +
                             (complementar ? "Complementar" : "Substituto") +
                             " de um Título que foi originado de um Boleto Substituto ou Complementar! "};
    if (complementar && !e.temHistorico)
        return {S::Informa,
                "Operação não permitida porque o título não possui histórico de recebimento! Por favor "
                "utilize a opção Substituir!"};
    if (!complementar && e.temHistorico)
        return {S::Informa,
                "Operação não permitida porque o título já possui histórico de recebimento. Por favor "
                "utilize a opção Complementar!"};
    if (e.retiradaBanco && e.valorAtualizado > 0) return {S::Abre, {}};
    // A complement that fails the withdrawal-and-value test gets one combined message.
    if (complementar)
        return {S::Informa, "Operação não permitida! O título não possui a instrução (" +
                                e.instrucaoCancelamento +
                                ") de retirada do banco, ou já está baixado. Por favor verifique!"};
    // For a substitute, the missing withdrawal instruction and the already-settled title get
    // separate messages.
    if (!e.retiradaBanco)
        return {S::Informa, "Operação não permitida! O título não possui a instrução (" +
                                e.instrucaoCancelamento + ") de retirada do banco. Por favor verifique!"};
    return {S::Informa, "Operação não permitida porque o título já foi baixado. Por favor verifique!"};
}

// Starts from the instalment after the source's and asks the callback for each candidate,
// appending the source's suffix. For example, "NF10/2" first tries instalment 3 with prefix
// "NF10". A source with no prefix uses the new instalment as prefix, so "7" passes "8" and 8.
std::string ProximoNumeroTitulo(const std::string& numero, const std::string& separador,
                                const std::function<std::string(const std::string&, int)>& formatada,
                                const std::function<bool(const std::string&)>& tomado, int limite) {
    // The source's suffix stays on every candidate: read back from a
    // candidate, where it follows only the second separator, it would go.
    const std::string sufixo = DivideNumeroTitulo(numero, separador).sufixo;
    auto seguinte = [&](const std::string& de) {
        const NumeroParcelado n = DivideNumeroTitulo(de, separador);
        const int parcela = PrimeiraParcela(n.parcela);
        return formatada(Trim(n.prefixo).empty() ? std::to_string(parcela) : n.prefixo, parcela);
    };
    auto completo = [&](const std::string& base) { return sufixo.empty() ? base : base + "/" + sufixo; };
    std::string base = seguinte(numero);
    // tomado is called at most limite times; when the limite-th candidate is also taken, the
    // search throws.
    for (int i = 1; tomado(completo(base)); ++i) {
        if (i >= limite)
            throw Exception("Não foi encontrado número livre para o título " + numero + " em " +
                            std::to_string(limite) + " tentativas.");
        const std::string proxima = seguinte(base);
        // A format that gives the same number back would never end.
        if (proxima == base) throw Exception("Não foi encontrado número livre para o título " + numero + ".");
        base = proxima;
    }
    // The returned number carries the source's suffix, appended after "/".
    return completo(base);
}

} // namespace zanto::receivables
