/*
 * Pure rules behind the payable title screen: which search blocks the list turns on, which field
 * groups and origin buttons the edit opens or locks, the title number's cleaning, the net value
 * and the effects of leaving an amount field, the save checks in their fixed order, and the checks
 * of a cost row, the cost split and a payment row. Settings arrive as Variant and are read through
 * Igual and Numero, which count an empty value as no match and as 0. RegrasDeEdicao applies its
 * numbered steps in order to one EstadosEdicao, so a later step can reopen or lock what an earlier
 * one set; it calls AtivaDesativaControle and HabilitaOrigemPrevisao in the middle of that
 * sequence. Payment amounts are compared in whole cents or at two decimals, never as raw double
 * differences.
 */
#include "payables/titulo_pagar_regras.h"

#include "payment_modalities/modalidade_regras.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "shell/U_FuncoesTexto.h"

#include <algorithm>
#include <cmath>

namespace zanto::payables {

namespace {

// A setting or flag equal to a number; empty equals nothing.
bool Igual(const Variant& v, double n) {
    if (v.isNullOrEmpty()) return false;
    try {
        return v.toDouble() == n;
    } catch (...) {
        return false;
    }
}

// Compared as the exact text, with no trimming or case folding.
bool Igual(const Variant& v, std::string_view s) { return !v.isNullOrEmpty() && v.toString() == s; }

// Empty or unreadable reads as 0, so a missing setting and a setting of 0 behave alike everywhere
// below.
double Numero(const Variant& v) {
    if (v.isNullOrEmpty()) return 0;
    try {
        return v.toDouble();
    } catch (...) {
        return 0;
    }
}

bool Um(std::string_view s, std::initializer_list<std::string_view> valores) {
    return std::find(valores.begin(), valores.end(), s) != valores.end();
}

} // namespace

// ---- the list's search ---------------------------------------------------------

const std::vector<std::string>& BlocosDaLista() {
    // Every block the list's search knows; BlocosLigados returns the subset to turn on.
    static const std::vector<std::string> blocos{"CRITERIO-01", "CRITERIO-A", "CRITERIO-B", "CRITERIO-C",
                                                 "CRITERIO-D",  "CRITERIO-E", "CRITERIO-U", "CRITERIO-U2",
                                                 "CRITERIO-R",  "CRITERIO-F"};
    return blocos;
}

// CRITERIO-U2 is always on. A nonzero key adds CRITERIO-01 and returns before the status blocks,
// so the open, settled and overdue filters are ignored when searching by key.
std::set<std::string> BlocosLigados(const ParametrosBusca& p) {
    std::set<std::string> on{"CRITERIO-U2"};
    if (p.somenteProprios) on.insert("CRITERIO-U");
    if (Numero(p.empresa) != 0) on.insert("CRITERIO-E");
    if (Igual(p.retornoPagfor, 1)) on.insert("CRITERIO-R");
    if (Numero(p.chave) != 0) {
        on.insert("CRITERIO-01");
        return on;
    }
    auto sn = [](const Variant& v) -> char {
        if (Igual(v, "S")) return 'S';
        if (Igual(v, "N")) return 'N';
        return '?';
    };
    // Each filter becomes S, N or ? (empty or other), e.g. open S, settled N, overdue N gives
    // "SNN", which turns on A and B.
    const std::string k{sn(p.aberto), sn(p.liquidado), sn(p.vencido)};
    static const std::map<std::string, std::vector<std::string>> tabela{
        {"SNN", {"CRITERIO-A", "CRITERIO-B"}},
        {"SSN", {"CRITERIO-F"}},
        {"SNS", {"CRITERIO-A"}},
        {"NSN", {"CRITERIO-D"}},
        {"NSS", {"CRITERIO-C"}},
        {"NNS", {"CRITERIO-A", "CRITERIO-C"}},
    };
    // Combinations missing from the table, such as "SSS", "NNN" or any "?", add no status block.
    if (auto it = tabela.find(k); it != tabela.end()) on.insert(it->second.begin(), it->second.end());
    return on;
}

bool SomenteTitulosProprios(const std::optional<Variant>& visualizar) {
    // No setting, or a setting of 0, limits the list to the user's own titles.
    return !visualizar || Numero(*visualizar) == 0;
}

// ---- the Alter entry -----------------------------------------------------------

bool TituloEditavel(double existeAprovacao, double existeVisto, const std::optional<Variant>& altera) {
    // A title with neither an approval nor a visa is always editable; otherwise only a nonzero
    // alteration setting allows editing.
    if (existeAprovacao <= 0 && existeVisto <= 0) return true;
    return altera && Numero(*altera) != 0;
}

std::string DescricaoSituacao(std::string_view s) {
    // Situation letters to their labels; any other letter, or none, gives an empty text.
    if (s == "N") return "Pendente";
    if (s == "V") return "Vistado";
    if (s == "A") return "Aprovado";
    if (s == "R") return "Não Aprovado";
    return {};
}

// ---- editing rules -----------------------------------------------------------------

const char* NomeDoGrupo(Grupo g) {
    // Indexed by the enum's integer value, so entry i names the Grupo whose value is i, and the
    // array holds kGrupos names.
    static const char* const nomes[kGrupos] = {"Empresa",
                                               "LocalCobranca",
                                               "Especie",
                                               "Numero",
                                               "Fornecedor",
                                               "Contrato",
                                               "Documento",
                                               "Matricula",
                                               "Emissao",
                                               "VencimentoOriginal",
                                               "Vencimento",
                                               "DataDesconto",
                                               "Moeda",
                                               "Valor",
                                               "Desconto",
                                               "TipoDesconto",
                                               "Encargos",
                                               "Banco",
                                               "Observacao",
                                               "ObservacaoPagfor",
                                               "Origem",
                                               "OrigemGravavel",
                                               "CustoAdiciona",
                                               "CustoModifica",
                                               "CustoExclui",
                                               "CustoMenu",
                                               "PagamentoAdiciona",
                                               "PagamentoModifica",
                                               "PagamentoExclui",
                                               "Novo",
                                               "GerarParcelas",
                                               "Ocorrencias",
                                               "TabOcorrencias",
                                               "Anexos"};
    return nomes[static_cast<int>(g)];
}

std::set<std::string> EstadosEdicao::Abertos() const {
    std::set<std::string> out;
    for (int i = 0; i < kGrupos; ++i)
        if (grupos[static_cast<std::size_t>(i)].aberto) out.insert(NomeDoGrupo(static_cast<Grupo>(i)));
    return out;
}

// The order fixes the indices later steps use: 0 M, 1 T, 2 A, 3 D, 4 P, then with the academic
// setting 5 C, 6 O, 7 L, else 5 O, 6 L; the list always holds at least seven buttons.
std::vector<BotaoOrigem> BotoesOrigem(const Variant& utilizaAcademico) {
    std::vector<BotaoOrigem> b{{"Notas de Entradas", "M"},
                               {"Contratos", "T"},
                               {"Adiantamento", "A"},
                               {"Outras Despesas", "D"},
                               {"Previsões", "P"}};
    if (Igual(utilizaAcademico, 1)) {
        b.push_back({"Acadêmico", "C"});
        b.push_back({"Conversão", "O"});
        b.push_back({"Folha Pagamento", "L"});
    } else {
        b.push_back({"Conversão", "O"});
        b.push_back({"Folha Pagamento", "L"});
    }
    return b;
}

EstadosEdicao EstadosIniciais(const Variant& utilizaAcademico) {
    EstadosEdicao s;
    // Every origin button starts enabled except index 2, the advance one.
    s.botoesOrigem.assign(BotoesOrigem(utilizaAcademico).size(), true);
    s.botoesOrigem[2] = false;
    return s;
}

namespace {

// Opening or locking also clears the menu-colour flag that FechaMenu sets.
void Poe(EstadosEdicao& s, std::initializer_list<Grupo> gs, bool aberto) {
    for (Grupo g : gs)
        s[g] = {aberto, false};
}
// Locked with the menu colour.
void FechaMenu(EstadosEdicao& s, Grupo g) { s[g] = {false, true}; }

void PorReplicacao(const EntradaEdicao& e, EstadosEdicao& s) {
    // The company stays locked when replication is on (setting 1) and opens otherwise.
    Poe(s, {Grupo::Empresa}, !Igual(e.utilizaReplicacao, 1));
}

void Custos(EstadosEdicao& s, bool aberto) {
    Poe(s, {Grupo::CustoAdiciona, Grupo::CustoModifica, Grupo::CustoExclui, Grupo::CustoMenu}, aberto);
}

// Origins M, T and A carry a purchase invoice, so only they show the emission label and the
// invoice tab.
bool OrigemComNota(std::string_view o) { return Um(o, {"M", "T", "A"}); }

void Visibilidade(const EntradaEdicao& e, EstadosEdicao& s) {
    s.labelEmissaoVisivel = s.tabNotaEntradaVisivel = OrigemComNota(e.origem);
}

// Inserting and editing both count; only a plain query does not.
bool Editando(const EntradaEdicao& e) { return e.estado != EstadoLinha::Consulta; }

// A view opens no payment action and no instalments; its cost actions only
// for a user who may change an approved title's distribution.
void FechaAcoesDaVisao(EstadosEdicao& s, bool alteraDistribuicao) {
    // Payment actions and instalment generation are always closed in a view.
    Poe(s, {Grupo::PagamentoAdiciona, Grupo::PagamentoModifica, Grupo::PagamentoExclui, Grupo::GerarParcelas},
        false);
    if (!alteraDistribuicao) Custos(s, false);
}

} // namespace

// In the active mode a fixed set of fields and every cost action is opened and the view rules
// below are skipped.
void AtivaDesativaControle(const EntradaEdicao& e, EstadosEdicao& s) {
    using G = Grupo;
    if (e.ativaOuDesativa) {
        PorReplicacao(e, s);
        Poe(s,
            {G::LocalCobranca, G::OrigemGravavel, G::Novo, G::GerarParcelas, G::Moeda, G::Encargos, G::Banco,
             G::Ocorrencias, G::Observacao, G::ObservacaoPagfor, G::Numero, G::Matricula, G::Anexos},
            true);
        Custos(s, true);
        return;
    }
    Poe(s, {G::LocalCobranca, G::OrigemGravavel}, false);
    // The cost add, modify and delete actions follow the distribution permission here, and
    // FechaAcoesDaVisao closes them again when it is false.
    Poe(s, {G::CustoAdiciona, G::CustoModifica, G::CustoExclui}, e.alteraDistribuicao);
    FechaAcoesDaVisao(s, e.alteraDistribuicao);
    Poe(s, {G::CustoMenu, G::Novo, G::Moeda, G::Encargos, G::Banco}, false);
    // A missing alteration setting counts the same as 0: the main fields lock.
    const bool altera = e.alteraTituloPagar && Numero(*e.alteraTituloPagar) != 0;
    PorReplicacao(e, s);
    if (altera) {
        Poe(s,
            {G::Especie, G::Fornecedor, G::VencimentoOriginal, G::Vencimento, G::Valor, G::Desconto,
             G::TipoDesconto, G::DataDesconto, G::Observacao, G::Numero, G::Matricula},
            true);
        Poe(s, {G::ObservacaoPagfor}, false);
    } else {
        Poe(s,
            {G::Especie, G::Fornecedor, G::Emissao, G::VencimentoOriginal, G::Vencimento, G::Valor,
             G::Desconto, G::DataDesconto, G::Observacao, G::ObservacaoPagfor, G::Numero, G::Matricula},
            false);
        // Besides the fields closed above, the discount type is locked with the menu colour, and
        // the emission date closes only in this branch.
        FechaMenu(s, G::TipoDesconto);
    }
}

void HabilitaOrigemPrevisao(const EntradaEdicao& e, EstadosEdicao& s) {
    using G = Grupo;
    // Only an edited forecast title (origin "P") still pending or visaed qualifies; any other row
    // is left as it is.
    if (e.estado != EstadoLinha::Edicao || e.origem != "P" || !Um(e.situacaoAprovacao, {"N", "V"})) return;
    Poe(s,
        {G::VencimentoOriginal, G::Vencimento, G::Valor, G::Numero, G::Especie, G::Observacao,
         G::ObservacaoPagfor, G::Origem},
        true);
    Custos(s, true);
    // Buttons past the end of the list are skipped, as index 7 exists only in the academic layout.
    for (std::size_t i : {0u, 1u, 2u, 4u, 5u, 6u})
        if (i < s.botoesOrigem.size()) s.botoesOrigem[i] = false;
    // Only the other-expenses button (index 3) stays on; index 3 is written without a bounds
    // check, which BotoesOrigem's seven or more buttons satisfy.
    s.botoesOrigem[3] = true;
    // A title from the contract registration may also switch to invoice or contract origin.
    if (e.cadastroContrato) s.botoesOrigem[0] = s.botoesOrigem[1] = true;
}

// The states are taken by value and returned changed; an empty button list is first filled, all
// enabled, to BotoesOrigem's size, so the index writes below stay in range.
EstadosEdicao RegrasDeEdicao(const EntradaEdicao& e, EstadosEdicao s) {
    using G = Grupo;
    const bool insere = e.estado == EstadoLinha::Insercao;
    const bool academico = Igual(e.utilizaAcademico, 1);
    if (s.botoesOrigem.empty()) s.botoesOrigem.assign(BotoesOrigem(e.utilizaAcademico).size(), true);
    s.alteraDistribuicao = e.alteraDistribuicao;
    EntradaEdicao atual = e; // AtivaDesativaControle reads altera_distribuicao as rule 2 leaves it

    // 1. A new title.
    if (insere) {
        // A new title's origin opens unless it is a forecast coming from the contract
        // registration.
        Poe(s, {G::Origem}, !(e.origem == "P" && e.cadastroContrato));
        Poe(s,
            {G::Empresa, G::Especie, G::Numero, G::VencimentoOriginal, G::Vencimento, G::Moeda, G::Valor,
             G::Fornecedor},
            true);
        Visibilidade(e, s);
    }
    // 2. The approval workflow.
    if (!insere && Igual(e.aprovacaoPagamento, 1)) {
        // Visaed counts as approved here. Not approved opens the value fields; approved and not a
        // forecast locks them but keeps number and observations open; an approved forecast keeps
        // its values editable and hides the invoice tab.
        const bool aprovado = Um(e.situacaoAprovacao, {"A", "V"});
        if (!aprovado) {
            Poe(s,
                {G::Origem, G::Especie, G::Numero, G::VencimentoOriginal, G::Vencimento, G::Moeda, G::Valor,
                 G::Fornecedor, G::Desconto, G::TipoDesconto, G::DataDesconto},
                true);
            Visibilidade(e, s);
            PorReplicacao(e, s);
        } else if (e.origem != "P") {
            Poe(s,
                {G::LocalCobranca, G::Origem, G::Especie, G::Emissao, G::VencimentoOriginal, G::Vencimento,
                 G::Moeda, G::Valor, G::Fornecedor, G::Desconto, G::DataDesconto},
                false);
            FechaMenu(s, G::TipoDesconto);
            Poe(s, {G::Numero, G::Observacao, G::ObservacaoPagfor}, true);
            s.tabNotaEntradaVisivel = true;
            PorReplicacao(e, s);
        } else {
            Poe(s, {G::Origem}, !e.cadastroContrato);
            Poe(s, {G::Especie, G::Numero, G::VencimentoOriginal, G::Vencimento, G::Moeda, G::Valor}, true);
            s.tabNotaEntradaVisivel = false;
            PorReplicacao(e, s);
        }
        // Only when the setting exists does it decide the cost actions, and the decision is copied
        // into atual and s so the view rules and step 20 use it.
        if (aprovado && e.alterarDistribuicao) {
            const bool pode = Numero(*e.alterarDistribuicao) != 0;
            Custos(s, pode);
            s.alteraDistribuicao = atual.alteraDistribuicao = pode;
        }
    }
    // 3. Integrated from the older system.
    if (e.integrado) Poe(s, {G::Origem}, true);
    // 5.
    AtivaDesativaControle(atual, s);
    // 6. The invoicing method C.
    if (Igual(e.calculoFaturamento, "METODO_C")) {
        // With the invoicing method C, a stored record reopens the collection place in any state;
        // a plain edit without one opens it only more than one day before the original due date (2
        // days opens it, 1 does not), and a stored situation "N" reopens it anyway.
        if (e.recnoArmazenado) Poe(s, {G::LocalCobranca, G::Fornecedor}, true);
        if (Editando(e)) {
            if (e.recnoArmazenado)
                Poe(s, {G::LocalCobranca}, true);
            else if (e.estado == EstadoLinha::Edicao)
                Poe(s, {G::LocalCobranca}, e.diasAteVencimentoOriginal > 1);
            if (e.estado == EstadoLinha::Edicao && e.situacaoArmazenada == "N")
                Poe(s, {G::LocalCobranca}, true);
        }
    }
    // 7. A paid title keeps its currency.
    if (s[G::Moeda].aberto) Poe(s, {G::Moeda}, !e.temHistoricoPagamento);
    // 8.
    if (insere) Poe(s, {G::Empresa}, true);
    // 9. PreencheLocalCobranca.
    if (e.origem == "M") {
        // A purchase-invoice title with a configured collection place keeps it locked with the
        // menu colour; without one it is opened for input.
        if (e.localCobrancaConfigurado)
            FechaMenu(s, G::LocalCobranca);
        else
            Poe(s, {G::LocalCobranca}, true);
    }
    // 11. Conversions and payroll.
    const std::size_t conversao = academico ? 6 : 5, folha = academico ? 7 : 6;
    // Indices follow BotoesOrigem: conversion is 6 and payroll 7 with the academic setting, 5 and
    // 6 without. A conversion title locks its origin, any other disables the conversion button,
    // and editing always disables the payroll button.
    if (e.origem == "O")
        Poe(s, {G::Origem}, false);
    else
        s.botoesOrigem[conversao] = false;
    if (Editando(e)) s.botoesOrigem[folha] = false;
    // 12. Payroll.
    if (e.origem == "L") {
        // A payroll title locks nearly every field, origin included; only the Pagfor observation
        // remains open.
        Poe(s, {G::Numero,        G::Fornecedor,
                G::LocalCobranca, G::Especie,
                G::Contrato,      G::Empresa,
                G::Moeda,         G::Valor,
                G::Encargos,      G::Banco,
                G::Documento,     G::Matricula,
                G::Emissao,       G::VencimentoOriginal,
                G::Vencimento,    G::DataDesconto,
                G::Observacao,    G::TipoDesconto,
                G::Desconto,      G::Origem},
            false);
        Poe(s, {G::ObservacaoPagfor}, true);
    }
    // 13. MostraFechamentoCambio.
    if (!e.moedaNacional.isNullOrEmpty())
        s.fechamentoCambioVisivel = Numero(e.codigoIndice) != Numero(e.moedaNacional);
    // 14.
    s.botoesOrigem[2] = false;
    // 15. Advances.
    if (e.origem == "A") Poe(s, {G::Origem, G::Fornecedor, G::GerarParcelas}, false);
    // 16. A locked purchase invoice.
    if (e.notaEntradaFechado || e.tributacaoEntrada) {
        // A closed invoice or an entry-taxation title first locks every group and clears the menu
        // colours, then reopens cost and payment modification; taxation alone also reopens
        // observations, payment deletion and occurrences.
        s.travaTela = true;
        for (auto& g : s.grupos)
            g = {false, false};
        Poe(s, {G::CustoModifica, G::PagamentoModifica}, true);
        if (!e.notaEntradaFechado)
            Poe(s,
                {G::Observacao, G::ObservacaoPagfor, G::PagamentoExclui, G::TabOcorrencias, G::Ocorrencias},
                true);
    }
    // 17.
    HabilitaOrigemPrevisao(e, s);
    // 18. Purchase-invoice titles.
    if (e.origem == "M") Poe(s, {G::Empresa, G::Fornecedor}, false);
    // 19. A working-capital instalment: only its due date changes.
    if (e.capitalGiro) {
        // Relies on the enum's order: every group up to OrigemGravavel is locked, and of those
        // only the due date reopens; the emission step after this overrides it again.
        s.somenteLeituraCapital = true;
        for (int i = 0; i < kGrupos; ++i) {
            const auto g = static_cast<G>(i);
            if (g <= G::OrigemGravavel) s[g] = {false, false};
        }
        Poe(s, {G::Vencimento}, true);
    }
    // AjustaCampoEmissao.
    Poe(s, {G::Emissao}, e.habilitarDataEmissao);
    // 20. What the rules above opened in a view.
    if (!e.ativaOuDesativa) FechaAcoesDaVisao(s, s.alteraDistribuicao);
    // By here the emission date follows only habilitarDataEmissao, and in a view step 20 has
    // closed once more the payment and instalment actions any earlier step opened.
    return s;
}

// ---- title number, amounts ------------------------------------------------------

std::string LimpaNumeroTitulo(std::string_view numero) {
    // Each entry is matched as a whole byte sequence at the current position, first match wins, so
    // a multi-byte accented letter is replaced at once; symbols become "." and accented letters
    // their plain form.
    static const std::vector<std::pair<std::string_view, std::string_view>> troca{
        {"$", "."}, {"@", "."}, {"^", "."}, {"`", "."}, {"~", "."}, {"ª", "."}, {"´", "."}, {"º", "."},
        {"À", "A"}, {"Á", "A"}, {"Â", "A"}, {"Ã", "A"}, {"Ä", "A"}, {"È", "E"}, {"É", "E"}, {"Ê", "E"},
        {"Ë", "E"}, {"Ì", "I"}, {"Í", "I"}, {"Î", "I"}, {"Ï", "I"}, {"Ò", "O"}, {"Ó", "O"}, {"Ô", "O"},
        {"Õ", "O"}, {"Ö", "O"}, {"Ù", "U"}, {"Ú", "U"}, {"Û", "U"}, {"Ü", "U"}, {"à", "a"}, {"á", "a"},
        {"â", "a"}, {"ã", "a"}, {"ä", "a"}, {"è", "e"}, {"é", "e"}, {"ê", "e"}, {"ë", "e"}, {"ì", "i"},
        {"í", "i"}, {"î", "i"}, {"ï", "i"}, {"ò", "o"}, {"ó", "o"}, {"ô", "o"}, {"õ", "o"}, {"ö", "o"},
        {"ù", "u"}, {"ú", "u"}, {"û", "u"}, {"ü", "u"}};
    std::string out;
    out.reserve(numero.size());
    for (std::size_t i = 0; i < numero.size();) {
        bool trocou = false;
        for (const auto& [de, para] : troca) {
            if (numero.substr(i, de.size()) == de) {
                out += para;
                i += de.size();
                trocou = true;
                break;
            }
        }
        // Characters without an entry are copied one byte at a time.
        if (!trocou) out += numero[i++];
    }
    return out;
}

double ValorLiquidoCalculado(const ValoresTitulo& v, TDateTime hoje) {
    // A settled title has a net value of 0.
    if (v.dataBaixa) return 0;
    const TDateTime dia = DateOf(hoje);
    double base = v.valor;
    if (v.abatimento > 0) base -= v.abatimento;
    double multa = 0, mora = 0;
    if (v.vencimentoOriginal) {
        TDateTime d = DateOf(*v.vencimentoOriginal);
        // On a Monday a due date on DayOfWeek 7 moves two days and one on 1 moves one day, both
        // landing on today, so they are not late; on other weekdays no shift happens.
        if (DayOfWeek(dia) == 2) { // Monday: a weekend due date is paid today
            if (DayOfWeek(d) == 7)
                d = d + 2;
            else if (DayOfWeek(d) == 1)
                d = d + 1;
        }
        // Fine and daily interest apply only when late: value 1000, fine 20, daily interest 1 and
        // 5 days late give 1000 + 20 + 5 = 1025 before discounts and the slip fee.
        const double atraso = dia - d;
        if (atraso > 0) {
            if (v.multa > 0) multa = v.multa;
            if (v.moraDiaria > 0) mora = atraso * v.moraDiaria;
        }
    }
    const double juros = v.valorJuros > 0 ? v.valorJuros : 0;
    const double bruto = base + multa + mora + juros;
    double desconto = 0;
    if (v.dataDesconto && DateOf(*v.dataDesconto) - dia >= 0 && v.desconto > 0)
        desconto = v.descTipoDesconto == "%" ? v.desconto / 100 * v.valor : v.desconto;
    double diario = 0;
    if (v.vencimentoOriginal && DateOf(*v.vencimentoOriginal) > dia && v.descontoDiario > 0)
        diario = v.descontoDiario * (DateOf(*v.vencimentoOriginal) - dia);
    double liquido;
    // Without abatement both discounts apply; with abatement only one does, the dated discount
    // taking precedence over the daily one.
    if (v.abatimento <= 0)
        liquido = bruto - desconto - diario;
    else
        liquido = desconto > 0 ? bruto - desconto : bruto - diario;
    return liquido + v.taxaBoleto;
}

// Leaving an amount field may change the values in place and returns what the screen should do
// next; outside editing most fields only recalculate or do nothing.
EfeitoSaida SaidaMontante(Montante m, ValoresTitulo& v, bool editando) {
    EfeitoSaida ef;
    switch (m) {
    case Montante::JurosMulta:
        // A fine percentage becomes an amount of the title's value, 2 on 1000 giving 20, but only
        // while editing; the recalculation is requested either way.
        if (v.jurosMulta > 0 && editando) v.multa = v.jurosMulta * v.valor / 100;
        ef.calculaLiquido = true;
        break;
    case Montante::JurosMora:
        if (!editando) break;
        // Daily interest and a fixed interest amount exclude each other: setting the percentage
        // (0.1 on 1000 gives 1 a day) clears the fixed amount, and a fixed amount clears both the
        // daily value and its percentage.
        if (v.jurosMora > 0) v.moraDiaria = v.jurosMora * v.valor / 100;
        if (v.moraDiaria != 0 && v.valorJuros != 0) v.valorJuros = 0;
        ef.calculaLiquido = true;
        break;
    case Montante::ValorJuros:
        if (!editando) break;
        if (v.valorJuros != 0 && v.moraDiaria != 0) v.moraDiaria = v.jurosMora = 0;
        ef.calculaLiquido = true;
        break;
    case Montante::MoraDiaria:
    case Montante::Multa:
    case Montante::DataDesconto:
        ef.calculaLiquido = true;
        break;
    case Montante::DescontoDiario:
        if (!editando) break;
        // A daily discount cancels a dated discount and its limit date.
        if (v.descontoDiario > 0 && v.desconto > 0) {
            v.desconto = 0;
            v.dataDesconto.reset();
            ef.limpaDataDesconto = true;
        }
        ef.calculaLiquido = true;
        break;
    case Montante::Desconto:
        if (!editando) break;
        // A nonzero discount opens its type and date fields and cancels the daily discount; a zero
        // discount clears its date and moves the focus to the daily discount.
        if (v.desconto != 0) {
            ef.abreDataDesconto = ef.abreTipoDesconto = true;
            ef.foco = "TipoDesconto";
            if (v.descontoDiario != 0) v.descontoDiario = 0;
        } else {
            v.dataDesconto.reset();
            ef.limpaDataDesconto = true;
            ef.abreDataDesconto = ef.abreTipoDesconto = false;
            ef.foco = "DescontoDiario";
        }
        ef.calculaLiquido = true;
        break;
    case Montante::TipoDesconto:
        if (!editando) break;
        if (v.desconto != 0) {
            ef.abreDataDesconto = true;
            ef.foco = "DataDesconto";
            if (v.descontoDiario != 0) v.descontoDiario = 0;
        } else {
            v.dataDesconto.reset();
            ef.limpaDataDesconto = true;
            ef.abreDataDesconto = false;
            ef.foco = "DescontoDiario";
        }
        ef.calculaLiquido = true;
        break;
    case Montante::TaxaBoleto:
        // A slip fee recalculates only while editing and when nonzero.
        ef.calculaLiquido = editando && v.taxaBoleto != 0;
        break;
    }
    return ef;
}

bool DescontoAlemDoVencimento(const std::optional<TDateTime>& vencimento,
                              const std::optional<TDateTime>& dataDesconto) {
    // True only when both dates exist and the discount date falls after the due date.
    return vencimento && dataDesconto && *vencimento < *dataDesconto;
}

// Example with value 100 and rate 5: a foreign index gives total 100 and title value 500; index 1
// gives total 500 and title value 100; the updated value is 500 either way.
ConversaoNovoTitulo ConverteNovoTitulo(double codigoIndice, double valor, double taxa, double valorCambio,
                                       double cotacaoHoje) {
    ConversaoNovoTitulo c{};
    if (codigoIndice != 1) { // the Real is index 1 throughout
        c.valorTotal = valor;
        c.valorTitulo = valor * taxa;
    } else {
        c.valorTotal = valor * taxa;
        c.valorTitulo = valor;
    }
    c.valorAtualizado = valor * taxa;
    c.valorAberto = valor;
    c.valorCambio = valorCambio;
    c.cotacaoHoje = cotacaoHoje;
    return c;
}

// ---- insert defaults and save checks ---------------------------------------------

std::optional<Especie> EspeciePadrao(const std::vector<Especie>& concedidas) {
    // DUP is preferred, then TIT, wherever they sit in the list; otherwise the first species
    // granted, or none when the list is empty.
    for (std::string_view codigo : {"DUP", "TIT"})
        for (const Especie& e : concedidas)
            if (e.codigo == codigo) return e;
    if (concedidas.empty()) return std::nullopt;
    return concedidas.front();
}

// "%" maps to "P"; any other text, empty included, to "V".
std::string AjustaTipoDesconto(std::string_view d) { return d == "%" ? "P" : "V"; }

bool HabilitarDataEmissao(bool inserindo, std::string_view origem, int dias) {
    // Only an insertion whose origin starts with "D" and with a positive day count lets the
    // emission date be edited.
    return inserindo && !origem.empty() && origem.front() == 'D' && dias > 0;
}

// The window spans from dias days before today to today, whole days, both ends included: 5 days on
// the 10th allows the 5th to the 10th. A disabled check, or a date inside, returns the default
// result.
JanelaEmissao ValidaDataEmissao(bool habilitar, TDateTime emissao, TDateTime hoje, int dias) {
    if (!habilitar) return {};
    const TDateTime fim = DateOf(hoje), inicio = fim - dias;
    const TDateTime dia = DateOf(emissao);
    if (inicio <= dia && dia <= fim) return {};
    return {false, "Data de Emissão não permitida!\n Informe uma data entre " +
                       FormatDateTime("dd/mm/yyyy", inicio) + " e " + FormatDateTime("dd/mm/yyyy", fim)};
}

bool FavorecidoAlterado(const Variant& antes, const Variant& agora) {
    const double a = Numero(antes), b = Numero(agora);
    // Both unset (0 or less) means no change; from 0 to 5, or 5 to 6, is a change.
    if (a <= 0 && b <= 0) return false;
    return a != b;
}

const std::vector<Checagem>& OrdemDasChecagens() {
    using C = Checagem;
    // The order decides which single message PrimeiraRecusa shows when several checks fail.
    static const std::vector<Checagem> ordem{
        C::FornecedorSemNome, C::EspecieDesconhecida,       C::MatriculaDeOutraEmpresa,
        C::VencimentoFuturo,  C::FornecedorInativo,         C::EntidadeInativa,
        C::ContratoAusente,   C::ContratoDeOutroFornecedor, C::EmpresaNaoPermitida,
        C::LocalNaoPermitido, C::DescontoSemData,           C::EspecieNaoConcedida,
        C::JanelaEmissao,     C::FavorecidoAprovado};
    return ordem;
}

std::string MensagemDaChecagem(Checagem c, int dias) {
    switch (c) {
    case Checagem::FornecedorSemNome:
        return "Fornecedor inexistente ou inativo!";
    case Checagem::EspecieDesconhecida:
        return "Espécie de título não permitida para o usuário! Por favor, verifique!";
    case Checagem::MatriculaDeOutraEmpresa:
        return "A matrícula informada não pertence a mesma empresa do título!";
    case Checagem::VencimentoFuturo:
        // The day count is used only by this message.
        return "Data vencimento maior que " + std::to_string(dias) + " dias!";
    case Checagem::FornecedorInativo:
        return "ATENÇÃO: Este fornecedor está inativo !";
    case Checagem::EntidadeInativa:
        return "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
               "Entidades! ";
    case Checagem::ContratoAusente:
        return "É necessário informar o contrato !";
    case Checagem::ContratoDeOutroFornecedor:
        return "Este contrato não pertence a este fornecedor !";
    case Checagem::EmpresaNaoPermitida:
        return "Empresa não permitida para este usuário! ";
    case Checagem::LocalNaoPermitido:
        return "Local de Cobrança não permitido para este usuário! ";
    case Checagem::DescontoSemData:
        return "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por "
               "favor, verifique!";
    case Checagem::EspecieNaoConcedida:
        return "Espécie de título não permitida para o usuário! Por favor, verifique!";
    case Checagem::JanelaEmissao:
        // Left empty because PrimeiraRecusa puts the emission window's own message in its place.
        return {};
    case Checagem::FavorecidoAprovado:
        return "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o "
               "processo de aprovação!";
    }
    return {};
}

std::optional<Recusa> PrimeiraRecusa(const FatosGravacao& f) {
    for (Checagem c : OrdemDasChecagens()) {
        // Checks are taken in the fixed order, not the set's, and the first one recorded as
        // failing wins.
        if (!f.recusas.count(c)) continue;
        Recusa r{c, MensagemDaChecagem(c, f.diasVencimentoFuturo), {}};
        if (c == Checagem::JanelaEmissao) r.mensagem = f.mensagemJanela;
        if (c == Checagem::DescontoSemData) r.foco = "DataDesconto";
        if (c == Checagem::EspecieNaoConcedida) r.foco = "Especie";
        return r;
    }
    return std::nullopt;
}

std::optional<int> PrazoMinimoRecusa(int minimoEmpresa, int minimoEmpenhos, double dias, bool pendentes,
                                     bool destinoConversao) {
    // Without pending rows nothing is refused.
    if (!pendentes) return std::nullopt;
    // A commitment's minimum of 0 or more replaces the company's, so 0 there turns the check off.
    // Example: minimum 10 and a due date 7 days away returns 10, unless the title is a conversion
    // destination.
    const int minimo = minimoEmpenhos >= 0 ? minimoEmpenhos : minimoEmpresa;
    if (minimo > 0 && dias < minimo && !destinoConversao) return minimo;
    return std::nullopt;
}

// ---- cost split and payment rows ---------------------------------------------------

std::optional<std::string> RateioNaoConfere(bool ativaOuDesativa, double valorTitulo, bool especieExigeRateio,
                                            double somaCustos) {
    // Only the active mode, a nonzero title value and a species that requires the split are
    // checked.
    if (!ativaOuDesativa || valorTitulo == 0 || !especieExigeRateio) return std::nullopt;
    const std::string a = FormatFloat("##,###,###,##0.00", valorTitulo);
    const std::string b = FormatFloat("##,###,###,##0.00", somaCustos);
    // Compared as text with two decimals, so amounts that format alike, such as 1000 and 999.999,
    // count as equal.
    if (a == b) return std::nullopt;
    return "O total do rateio custo ( " + b + " ) não confere com o \r\nvalor do título ( " + a + " ) !";
}

double ArredondaCentavos(int digitos, double valor) {
    // Every call here passes 2, giving cents: 12.344 × 100 = 1234.4, rounded to 1234, is 12.34;
    // nearbyint rounds in the current mode, ties to even by default.
    return std::nearbyint(valor * std::pow(10.0, digitos)) / 100;
}

namespace {

// An amount in whole cents: the title's value and its payment rows are
// compared and proposed so, never as the doubles' difference.
long long EmCentavos(double valor) { return std::llround(valor * 100); }

// Back from whole cents to an amount.
double DosCentavos(long long centavos) { return static_cast<double>(centavos) / 100; }

} // namespace

std::optional<double> ValorCarteira(bool liquidado, bool temLinhas, double d, double l) {
    // A settled title proposes no wallet value.
    if (liquidado) return std::nullopt;
    const long long dc = EmCentavos(d);
    // Without payment rows the title's value itself, never below 0.
    if (!temLinhas) return DosCentavos(std::max(dc, 0LL));
    if (dc <= 0) return std::nullopt;
    // With rows, what they do not yet cover: 100 with rows of 30 gives 70, with rows of 120 gives
    // 0.
    return DosCentavos(std::max(dc - EmCentavos(l), 0LL));
}

bool AdicionaPagamentoAberto(double d, double l, bool notaEntradaFechado) {
    // A new payment row is allowed while the title exceeds its rows by at least one cent and the
    // purchase invoice is not closed.
    return EmCentavos(d) > EmCentavos(l) && !notaEntradaFechado;
}

std::optional<std::string> RecusaDistribuicao(AcaoDistribuicao acao,
                                              const std::optional<Variant>& permiteExcluir,
                                              const Variant& aprovacaoPagamento,
                                              std::string_view situacaoAprovacao, std::string_view origem,
                                              const std::optional<Variant>& alterarDistribuicao) {
    const char* palavra = acao == AcaoDistribuicao::Adicionar ? "adicionar"
                          : acao == AcaoDistribuicao::Alterar ? "alterar"
                                                              : "excluir";
    // The same permission governs adding, altering and deleting; missing or 0 refuses every one of
    // them.
    if (!permiteExcluir || Numero(*permiteExcluir) == 0)
        return std::string("Usuário não possui permissão para ") + palavra + " a Distribuição Financeira !";
    if (Numero(aprovacaoPagamento) != 1 || aprovacaoPagamento.isNullOrEmpty()) return std::nullopt;
    // Only with the approval workflow on (setting 1) and an approved or visaed title does the
    // stricter rule below apply.
    if (situacaoAprovacao != "A" && situacaoAprovacao != "V") return std::nullopt;
    // A forecast title is exempt, and only an explicit 0 refuses; a missing or empty setting
    // allows the change.
    if (origem != "P" && alterarDistribuicao && !alterarDistribuicao->isNullOrEmpty() &&
        Numero(*alterarDistribuicao) == 0)
        return std::string("Usuário não possui permissão para ") + palavra +
               " a Distribuição Financeira de Títulos Aprovados ou Vistados !";
    return std::nullopt;
}

std::optional<std::string> QuantidadeParcelasDoContrato(double valorContrato, double valorTitulo) {
    if (valorTitulo == 0) return std::nullopt;
    // The rounded ratio as text: a 1000 contract with titles of 300 gives "3"; a zero title value
    // gives none.
    return std::to_string(static_cast<long long>(std::llround(valorContrato / valorTitulo)));
}

std::optional<std::string> AvisoADistribuir(const std::optional<double>& aDistribuir, double valorTitulo) {
    // Without a known amount left, the whole title value is reported, so the warning always
    // appears in that case, even for 0.
    const double falta = aDistribuir ? *aDistribuir : valorTitulo;
    // In cents: the database's REAL difference of rows that add up is no exact 0.
    if (aDistribuir && std::llround(falta * 100) <= 0) return std::nullopt;
    return "Atenção! Faltam " + FormatFloat("##,###,##0.00", falta) +
           " a serem distribuídos na apuração dos custos!!!";
}

// ---- a cost row's before-post checks -------------------------------------------------

const char* const kMensagemRegimeNota =
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de "
    "Entrada, é necessário ajustar a Distribuição Financeira da Nota!";

ObjetoPelaConta ObjetoDaConta(bool unificado, int possuiCentroCusto, int objetosDaConta, bool temObjeto) {
    // Outside the unified chart the object is never touched.
    if (!unificado) return ObjetoPelaConta::Mantem;
    // An account with a cost centre and exactly one object fills that object; an account without a
    // cost centre clears one already set; any other case keeps it.
    if (possuiCentroCusto == 1 && objetosDaConta == 1) return ObjetoPelaConta::Preenche;
    if (possuiCentroCusto == 0 && temObjeto) return ObjetoPelaConta::Limpa;
    return ObjetoPelaConta::Mantem;
}

DecisaoCusto ChecaCusto(const FatosCusto& f) {
    // An early refusal carries a default object decision, so the screen changes no object on those
    // paths.
    auto recusa = [](std::string m, IconeRecusa i) { return DecisaoCusto{RecusaCusto{std::move(m), i}, {}}; };
    const IconeRecusa aviso = IconeRecusa::Aviso;
    // In the unified chart the user and pairing rules hold only for an
    // account of more than one cost object.
    const bool variosObjetos = f.objetosDaConta > 1;
    // The user-permission checks are skipped for the invoicing method C.
    if (!f.metodoC) {
        if (f.permissaoEmpenho == 0) {
            if (!f.unificado) return recusa("Empenho Inexistente ou não permitido para o usuário!", aviso);
            if (variosObjetos)
                return recusa("Conta Contábil Inexistente ou não permitida para o usuário!", aviso);
        }
        if (f.temObjeto && f.permissaoObjeto == 0) {
            if (!f.unificado)
                return recusa("Objeto Custo Inexistente ou não permitido para o usuário!", aviso);
            if (variosObjetos)
                return recusa(
                    "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para "
                    "a conta, verifique no Plano de Contas Unificado, aba Objeto Custo!",
                    aviso);
        }
    }
    if (!f.paridade) {
        if (!f.unificado)
            return recusa("Empenho não cadastrado ou não permitido para o objeto de custo!", aviso);
        if (variosObjetos)
            return recusa("Conta Contábil não cadastrada ou não permitida para o objeto de custo!", aviso);
    }
    if (f.temObjeto && !f.objetoDoUsuario && (!f.unificado || variosObjetos))
        return recusa("Objeto Custo não cadastrado ou não permitido para o usuário!", aviso);
    // The commitment's group must be of type D or I; this refusal is an error, the ones above
    // warnings.
    if (f.tipoGrupo != "D" && f.tipoGrupo != "I")
        return recusa(
            "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !",
            IconeRecusa::Erro);
    if (f.prazoRecusado)
        return recusa("O prazo de vencimento deve ser maior que " + std::to_string(*f.prazoRecusado) +
                          " dias!",
                      IconeRecusa::Informacao);
    DecisaoCusto d;
    // The object decision is filled first, so the refusals below still return it with the
    // decision.
    d.objeto = ObjetoDaConta(f.unificado, f.possuiCentroCusto, f.objetosDaConta, f.temObjeto);
    if (f.unificado) {
        // In the unified chart, an object outside an account that has objects is refused before
        // the account's own validity.
        if (f.objetosDaConta >= 1 && !f.objetoNaConta) {
            d.recusa =
                RecusaCusto{"Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
                            "Rateio! ",
                            IconeRecusa::Erro};
            return d;
        }
        if (!f.contaValida) {
            d.recusa =
                RecusaCusto{"Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário "
                            "configurá-la no cadastro de Plano de Contas! ",
                            IconeRecusa::Erro};
            return d;
        }
    }
    // A cost row of a purchase invoice under its regime may be neither inserted nor moved to
    // another destination.
    if (f.regimeNota && (f.inserindo || f.destinoMudou))
        d.recusa = RecusaCusto{kMensagemRegimeNota, IconeRecusa::Erro};
    return d;
}

int LimitePrazoCusto(int minimoEmpresa, bool liquidado, int minimoEmpenho) {
    // A commitment's minimum of 0 or more always wins; otherwise the company's minimum, or 0 for a
    // settled title. Example: −1, unsettled, company 10 gives 10.
    const int limite = liquidado ? 0 : minimoEmpresa;
    return minimoEmpenho >= 0 ? minimoEmpenho : limite;
}

bool RegimeCustoDaNota(std::string_view origemTitulo, bool temNota, std::string_view origemNota,
                       const std::optional<TDateTime>& dataSistemaCusto,
                       const std::optional<TDateTime>& dataEntrada) {
    // Dates are compared by whole day (floor of the value), so a cost date later on the same day
    // still counts as on or before.
    return origemTitulo == "M" && temNota && origemNota == "M" && dataSistemaCusto && dataEntrada &&
           std::floor(dataSistemaCusto->value) <= std::floor(dataEntrada->value);
}

bool RegeneraCustoDaNota(bool temNota, bool semCustos, bool valorMudou,
                         const std::optional<TDateTime>& dataSistemaCusto,
                         const std::optional<TDateTime>& dataEmissao) {
    // Regenerates only with an invoice, no cost rows or a changed value, and both dates present
    // with the cost date on or before the emission day.
    return temNota && (semCustos || valorMudou) && dataSistemaCusto && dataEmissao &&
           std::floor(dataSistemaCusto->value) <= std::floor(dataEmissao->value);
}

// ---- a payment row's before-post checks -----------------------------------------------

namespace {

// A modality or bank code compared as a number: "01" is 1; not a number: -1.
int Codigo(std::string_view texto) {
    // Blank or any non-digit gives −1, so a bad code never matches a bank or modality number.
    const std::string t = Trim(texto);
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    return std::stoi(t);
}

bool Em(int codigo, std::initializer_list<int> lista) {
    return std::find(lista.begin(), lista.end(), codigo) != lista.end();
}

// Blank after trimming counts as empty.
bool Vazio(std::string_view texto) { return Trim(texto).empty(); }

bool SoDigitos(std::string_view texto) {
    return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Rounds half away from zero to two decimals.
double DuasCasas(double v) { return std::round(v * 100) / 100; }

std::optional<RecusaPagamento> ChecaPix(const LinhaPagamento& l, bool comTipoConta, EfeitoPagamento& e) {
    // An account type already converted in the effect is read first, so the second Pix check of a
    // row sees "01" or "02".
    const std::string tipoConta = e.tipoConta.value_or(l.tipoConta);
    auto converteConta = [&] {
        // "1" and "2" become "01" and "02" in the effect; other values are left as they are.
        if (tipoConta == "1" || tipoConta == "2") e.tipoConta = "0" + tipoConta;
    };
    const int modalidade = Codigo(l.modalidade);
    // Modality 45: a key type needs a key, the key must fit its type, and the required fields are
    // checked last.
    if (modalidade == 45) {
        if (!Vazio(l.tipoChave) && Vazio(l.chavePix))
            return RecusaPagamento{"O tipo de chave está marcado, necessário informar a chave pix.",
                                   IconeRecusa::Aviso};
        // The key's form, as the modality screen checks it.
        if (auto erro = payment_modalities::regras::ConfereChave(l.tipoChave, l.chavePix))
            return RecusaPagamento{*erro, IconeRecusa::Erro};
        converteConta();
        // The account type is read after the conversion and only required when the bank asks for
        // it.
        if (Vazio(l.tipoChave) || Vazio(l.chavePix) || Vazio(l.finalidadeDoc) ||
            (comTipoConta && Vazio(e.tipoConta.value_or(l.tipoConta))))
            return RecusaPagamento{
                comTipoConta ? "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço "
                               "são obrigatórios para a modalidade 45.\r\nFavor Verificar!"
                             : "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são "
                               "obrigatórios para a modalidade 45.\r\nFavor Verificar!",
                IconeRecusa::Aviso};
    }
    if (modalidade == 47) {
        converteConta();
        // Modality 47 needs the QR code and the service type, and the account type only when the
        // bank asks for it; any other modality passes.
        if (Vazio(l.pixQrcode) || Vazio(l.finalidadeDoc) ||
            (comTipoConta && Vazio(e.tipoConta.value_or(l.tipoConta))))
            return RecusaPagamento{comTipoConta
                                       ? "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são "
                                         "obrigatórios para a modalidade 47.\r\nFavor Verificar!"
                                       : "Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a "
                                         "modalidade 47.\r\nFavor Verificar!",
                                   IconeRecusa::Aviso};
    }
    return std::nullopt;
}

std::optional<RecusaPagamento> ChecaDadosBoleto(const LinhaPagamento& l) {
    // Barcode first, then the due date and the payment date; a date of 0 counts as empty.
    if (Vazio(l.codigoBarraBoleto))
        return RecusaPagamento{
            "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.",
            IconeRecusa::Erro};
    if (l.vencimentoBoleto == 0)
        return RecusaPagamento{"Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.",
                               IconeRecusa::Erro};
    if (l.pagamentoBoleto == 0)
        return RecusaPagamento{"Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.",
                               IconeRecusa::Erro};
    return std::nullopt;
}

} // namespace

std::optional<std::string> RecusaFavorecido(const LinhaPagamento& l, bool validarCnpjCpf) {
    if (!validarCnpjCpf) return std::nullopt;
    // With both the name and the document blank there is no beneficiary to check.
    if (Vazio(l.razaoFavorecido) && Vazio(l.cnpjCpfFavorecido)) return std::nullopt;
    // Type J is checked as a CNPJ; every other type as a CPF, and a blank document fails either
    // check.
    if (l.tipoPessoaFavorecido == "J")
        return !Vazio(l.cnpjCpfFavorecido) && shell::ValidaCNPJ(l.cnpjCpfFavorecido)
                   ? std::nullopt
                   : std::optional<std::string>("CNPJ do Favorecido inválido !");
    return !Vazio(l.cnpjCpfFavorecido) && shell::ValidaCPF(l.cnpjCpfFavorecido)
               ? std::nullopt
               : std::optional<std::string>("CPF do Favorecido inválido !");
}

// Dispatches on the modality's bank code; a bank without a case is not checked here.
EfeitoPagamento ChecaPagamentoPorBanco(const LinhaPagamento& l, bool validarCnpjCpf) {
    EfeitoPagamento e;
    auto favorecido = [&]() -> std::optional<RecusaPagamento> {
        if (auto m = RecusaFavorecido(l, validarCnpjCpf)) return RecusaPagamento{*m, IconeRecusa::Erro};
        return std::nullopt;
    };
    const int modalidade = Codigo(l.modalidade);
    std::optional<RecusaPagamento> r;
    switch (Codigo(l.bancoModalidade)) {
    case 237:
        // Bank 237 checks Pix with the account type first, then the beneficiary.
        r = ChecaPix(l, true, e);
        if (!r) r = favorecido();
        break;
    case 399:
        // Bank 399 skips the beneficiary only for service type 22.
        if (Codigo(l.finalidadeDoc) != 22) r = favorecido();
        break;
    case 1:
        // Banks 1, 275, 409 and 341 skip the beneficiary for their listed modalities; 341 also
        // checks Pix, without the account type.
        if (!Em(modalidade, {11, 16, 17, 18, 21, 22, 23, 24})) r = favorecido();
        break;
    case 275:
        if (!Em(modalidade, {16, 17, 18, 22, 23, 24, 25, 26, 27})) r = favorecido();
        break;
    case 409:
        if (!Em(modalidade, {5, 6, 7})) r = favorecido();
        break;
    case 341:
        if (!Em(modalidade, {16, 17, 18, 19, 22, 25, 27, 28})) r = favorecido();
        if (!r) r = ChecaPix(l, false, e);
        break;
    default:
        break;
    }
    e.recusa = std::move(r);
    return e;
}

EfeitoPagamento ChecaPagamento(const LinhaPagamento& l, const TituloDoPagamento& t, bool validarCnpjCpf,
                               std::string_view leiaute) {
    // Bank-level refusals come first; the effect returned keeps any account-type conversion
    // already made.
    EfeitoPagamento e = ChecaPagamentoPorBanco(l, validarCnpjCpf);
    if (e.recusa) return e;
    // Each refusal returns a copy of e, so effects set before it, such as check digits, travel
    // with it.
    auto recusa = [&e](RecusaPagamento r) {
        e.recusa = std::move(r);
        return e;
    };
    auto favorecido = [&]() -> std::optional<RecusaPagamento> {
        if (auto m = RecusaFavorecido(l, validarCnpjCpf)) return RecusaPagamento{*m, IconeRecusa::Erro};
        return std::nullopt;
    };
    const int banco = Codigo(l.bancoModalidade);
    // 3. The rows may not pay more than the title's net value.
    const double total = t.cobertoPelasLinhas + (l.inserindo ? l.valor : l.valor - l.valorAntigo);
    // Both sides rounded to cents, so a difference below half a cent is not refused.
    if (ArredondaCentavos(2, t.valorLiquido) < ArredondaCentavos(2, total))
        return recusa({"O valor a pagar não pode ser maior que o valor do título!", IconeRecusa::Aviso,
                       FocoPagamento::Valor});
    // 4. The slip's value is one of the title's.
    if (Codigo(l.bancoFornecedor) != 33 && DuasCasas(l.valorDocumento) > 0) {
        // Supplier bank 33 and a zero slip value skip this; otherwise the slip must match the
        // value, the open value or the updated value at two decimals.
        const double d = DuasCasas(l.valorDocumento);
        if (d != DuasCasas(t.valor) && d != DuasCasas(t.valorAberto) && d != DuasCasas(t.valorAtualizado))
            return recusa(
                {"Atenção! O valor aberto do título é diferente do valor contido na linha digitável do "
                 "Boleto. Verifique!",
                 IconeRecusa::Aviso, FocoPagamento::Modalidade});
    }
    // 5. Check digits of a 237 transfer; a character that is no digit is
    // refused as the special characters are, not as a conversion error.
    if (Codigo(l.bancoFornecedor) == 237 && Trim(l.modalidade) == "31") {
        // For bank 237 modality 31 both parts must be digits; the message names the account, or
        // the agency when only it is bad, and check digits are computed only after that.
        const std::string agencia = Trim(l.agenciaFornecedor), conta = Trim(l.contaFornecedor);
        if (!SoDigitos(conta) || !SoDigitos(agencia))
            return recusa({"Atenção! A Conta Corrente informada(" + (SoDigitos(conta) ? agencia : conta) +
                               ") possui caracteres especiais. Verifique o cadastro de Entidades!",
                           IconeRecusa::Aviso});
        e.digitoAgencia = shell::DigitoAgenciaConta(agencia);
        e.digitoConta = shell::DigitoAgenciaConta(conta);
    }
    // 6.
    if (Vazio(l.bancoModalidade)) return recusa({"É necessário informar o Banco! ", IconeRecusa::Erro});
    // 7. Same-bank rules.
    const std::string m = Trim(l.modalidade);
    auto umDe = [&m](std::initializer_list<const char*> lista) {
        for (const char* x : lista)
            if (m == x) return true;
        return false;
    };
    // Same bank is decided by the codes' trimmed text: 01, 02, 05, 07, 34 and 30 require it; 03
    // and 31 forbid it.
    if (banco == 399) {
        const bool mesmo = Trim(l.bancoFornecedor) == Trim(l.bancoModalidade);
        if (umDe({"01", "02", "05", "07", "34", "30"}) && !mesmo)
            return recusa({"Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco",
                           IconeRecusa::Aviso});
        if (umDe({"03", "31"}) && mesmo)
            return recusa(
                {"Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes",
                 IconeRecusa::Aviso});
    }
    // Modalities 02 to 04 of bank 409 require a supplier at 409 too.
    if (banco == 409 && umDe({"02", "03", "04"}) && Codigo(l.bancoFornecedor) != 409)
        return recusa(
            {"Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.",
             IconeRecusa::Aviso});
    // 8.
    if (banco == 33 && !umDe({"11", "30", "31"})) e.limpaCodigoBarra = true;
    // 9.
    if (banco == 237 && leiaute == "CNAB 240") {
        // With the CNAB 240 layout a blank bank code is taken from the modality, and modality 11
        // needs the slip's data.
        if (Vazio(l.codigoBanco)) e.codigoBancoDaModalidade = true;
        if (m == "11")
            if (auto b = ChecaDadosBoleto(l)) return recusa(*b);
    }
    // 10.
    if (banco == 756) {
        // Bank 756 always checks the beneficiary, unlike the bank-level switch, and clears the tax
        // data for every modality but 16.
        if (auto f = favorecido()) return recusa(*f);
        if (Vazio(l.codigoBanco)) e.codigoBancoDaModalidade = true;
        if (m == "11")
            if (auto b = ChecaDadosBoleto(l)) return recusa(*b);
        if (m != "16") e.limpaTributo = true;
    }
    // No refusal: the effects gathered for the screen to apply.
    return e;
}

} // namespace zanto::payables

namespace zanto::payables {

LegendasHistorico Legendas(const EntradaLegendas& e) {
    LegendasHistorico l;
    // Without configuration only the first line is hidden; every other label keeps its default.
    if (!e.temConfiguracao) {
        l.linha1Visivel = false;
        return l;
    }
    auto entre = [](const std::string& cifra) { return " (" + cifra + ") "; };
    l.nacional = "Moeda Nacional" + entre(e.cifraNacional);
    l.estrangeira = e.cifraEstrangeira1;
    l.dispoePaineis = true;
    // A foreign title shows its own currency instead of the first foreign one.
    if (e.tituloEstrangeiro) l.estrangeira = e.cifraDoTitulo;
    const bool semInternacional = !e.cifraInternacional1;
    // No foreign symbol, no international account and no international symbol hide both lines.
    if (Trim(e.cifraEstrangeira1).empty() && e.contaMoedaInternacional == 0 && semInternacional) {
        l.linha1Visivel = l.linha2Visivel = false;
        return l;
    }
    // Without international currency the first line shows the first foreign symbol and the second
    // line is hidden.
    if (e.contaMoedaInternacional != 1 && semInternacional) {
        l.linha1 = "Liquidado" + entre(e.cifraEstrangeira1);
        l.linha2Visivel = false;
        return l;
    }
    if (e.cifraInternacional1) l.estrangeira += entre(*e.cifraInternacional1);
    // Otherwise each line is shown only when its international symbol exists.
    l.linha1Visivel = e.cifraInternacional1.has_value();
    if (e.cifraInternacional1) l.linha1 = "Liquidado" + entre(*e.cifraInternacional1);
    l.linha2Visivel = e.cifraInternacional2.has_value();
    if (e.cifraInternacional2) l.linha2 = "Liquidado" + entre(*e.cifraInternacional2);
    return l;
}

double PropostaPagamento(double valorAtualizado, double valorTotalLinhas, double valorBaixado) {
    // In cents: updated value minus what the rows cover beyond the settled part, e.g. 1000 − (600
    // − 200) = 600.
    return DosCentavos(EmCentavos(valorAtualizado) -
                       (EmCentavos(valorTotalLinhas) - EmCentavos(valorBaixado)));
}

double SaldoAdiantamento(double valor, double compensado, double ressarcido) {
    // Plain double subtraction, with no rounding to cents.
    return valor - compensado - ressarcido;
}

double TotalPagoDoHistorico(const std::vector<LinhaHistorico>& linhas) {
    double total = 0;
    // A reversal subtracts its gross value: rows of 100, 50 reversed and 30 total 80.
    for (const LinhaHistorico& l : linhas)
        total += l.estorno ? -l.valorBruto : l.valorBruto;
    return total;
}

} // namespace zanto::payables
