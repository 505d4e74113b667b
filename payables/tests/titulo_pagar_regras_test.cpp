#include "payables/titulo_pagar_regras.h"
#include "shell/U_FuncoesTexto.h"

#include <gtest/gtest.h>

namespace zanto::payables {
namespace {

using Blocos = std::set<std::string>;

// ---- the list's search -------------------------------------------------------------

struct CasoBusca {
    const char* nome;
    // Positional, as the case names read them: key, company, then the open, settled and overdue
    // flags as "S"/"N", then pagfor and the own-titles flag.
    ParametrosBusca p;
    Blocos esperado;
};

// CRITERIO-U2 is on in every case. The three status flags choose the status blocks: open alone
// gives A and B, open with settled gives F, settled alone gives D, and overdue alone gives A and
// C. All three set, none set, or any flag left without a value add no status block.
TEST(BuscaDaLista, StatusOptionsSwitchTheirBlocks) {
    // A default Variant stands for a parameter with no value.
    const Variant unset;
    const CasoBusca casos[] = {
        {"abertos", {0, 0, "S", "N", "N"}, {"CRITERIO-U2", "CRITERIO-A", "CRITERIO-B"}},
        {"abertos_e_liquidados", {0, 0, "S", "S", "N"}, {"CRITERIO-U2", "CRITERIO-F"}},
        {"abertos_e_vencidos", {0, 0, "S", "N", "S"}, {"CRITERIO-U2", "CRITERIO-A"}},
        {"liquidados", {0, 0, "N", "S", "N"}, {"CRITERIO-U2", "CRITERIO-D"}},
        {"liquidados_e_vencidos", {0, 0, "N", "S", "S"}, {"CRITERIO-U2", "CRITERIO-C"}},
        {"vencidos", {0, 0, "N", "N", "S"}, {"CRITERIO-U2", "CRITERIO-A", "CRITERIO-C"}},
        {"todos", {0, 0, "S", "S", "S"}, {"CRITERIO-U2"}},
        {"nenhum", {0, 0, "N", "N", "N"}, {"CRITERIO-U2"}},
        {"parametros_sem_valor", {0, 0, unset, unset, unset}, {"CRITERIO-U2"}},
        {"um_sem_valor", {0, 0, "S", unset, "N"}, {"CRITERIO-U2"}},
        {"chave_sem_status", {17, 0, "S", "N", "N"}, {"CRITERIO-U2", "CRITERIO-01"}},
        {"chave_com_empresa_e_pagfor",
         {17, 2, unset, unset, unset, 1},
         {"CRITERIO-U2", "CRITERIO-01", "CRITERIO-E", "CRITERIO-R"}},
        {"empresa_zero_e_pagfor_zero", {0, 0, "S", "N", "N", 0}, {"CRITERIO-U2", "CRITERIO-A", "CRITERIO-B"}},
        {"somente_proprios",
         {0, 0, "S", "N", "N", 0, true},
         {"CRITERIO-U2", "CRITERIO-U", "CRITERIO-A", "CRITERIO-B"}},
        {"proprios_por_chave",
         {5, 0, unset, unset, unset, unset, true},
         {"CRITERIO-U2", "CRITERIO-U", "CRITERIO-01"}},
    };
    // A non-zero key adds 01 and drops the status blocks even with flags set. Key 17 with company
    // 2 and pagfor 1 also adds E and R, zero company and pagfor add nothing, and the own-titles
    // flag adds U.
    for (const auto& c : casos)
        EXPECT_EQ(BlocosLigados(c.p), c.esperado) << c.nome;
}

TEST(BuscaDaLista, EveryBlockSwitchedIsOneTheQueryFences) {
    // Building a set from BlocosDaLista and matching its size proves the list holds no duplicates.
    const Blocos todos(BlocosDaLista().begin(), BlocosDaLista().end());
    EXPECT_EQ(todos.size(), BlocosDaLista().size());
    // Switches everything on at once, so each block this produces must be one that BlocosDaLista
    // names.
    for (const auto& b : BlocosLigados({5, 2, "S", "S", "N", 1, true}))
        EXPECT_TRUE(todos.count(b)) << b;
}

// No employee row, a 0 and an empty Variant all restrict the list to own titles; only 1 lifts the
// restriction.
TEST(BuscaDaLista, OwnTitlesOnlyWithoutTheEmployeeRightOrRow) {
    EXPECT_TRUE(SomenteTitulosProprios(std::nullopt));
    EXPECT_TRUE(SomenteTitulosProprios(Variant(0)));
    EXPECT_TRUE(SomenteTitulosProprios(Variant()));
    EXPECT_FALSE(SomenteTitulosProprios(Variant(1)));
}

// The first two fields are the approval and visa settings, then the company's permission row. The
// title stays editable when neither setting is above 0 (so -1 counts as off), or when the
// permission is 1. A permission of 0, an empty Variant or a missing row locks it once either
// setting is on.
TEST(EntradaAlteracao, ApprovalRowsNeedTheCompanysPermission) {
    struct {
        double aprovacao, visto;
        std::optional<Variant> altera;
        bool editavel;
    } casos[] = {
        {0, 0, std::nullopt, true}, {0, 0, Variant(0), true},    {1, 0, Variant(0), false},
        {0, 2, Variant(0), false},  {1, 1, Variant(1), true},    {1, 0, std::nullopt, false},
        {1, 0, Variant(), false},   {-1, 0, std::nullopt, true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TituloEditavel(c.aprovacao, c.visto, c.altera), c.editavel)
            << c.aprovacao << "/" << c.visto << "/" << (c.altera ? c.altera->toString() : "no row");
}

// The four approval codes map to their captions, and an empty code gives an empty caption.
TEST(Situacao, DecodesTheApprovalState) {
    EXPECT_EQ(DescricaoSituacao("N"), "Pendente");
    EXPECT_EQ(DescricaoSituacao("V"), "Vistado");
    EXPECT_EQ(DescricaoSituacao("A"), "Aprovado");
    EXPECT_EQ(DescricaoSituacao("R"), "Não Aprovado");
    EXPECT_EQ(DescricaoSituacao(""), "");
}

// ---- editing rules ----------------------------------------------------------------

Blocos TodosOsGrupos() {
    // Every group name from index 0 to kGrupos - 1: the full set the edit cases subtract from.
    Blocos s;
    for (int i = 0; i < kGrupos; ++i)
        s.insert(NomeDoGrupo(static_cast<Grupo>(i)));
    return s;
}

// Takes the full set by value and removes each listed name. It fails on a name that is no group,
// so a misspelt group in a case can't pass unnoticed.
Blocos Menos(Blocos todos, const Blocos& fora) {
    for (const auto& f : fora) {
        EXPECT_TRUE(todos.count(f)) << "no group " << f;
        todos.erase(f);
    }
    return todos;
}

struct CasoEdicao {
    const char* nome;
    EntradaEdicao e;
    Blocos fechados;              // every other group is open
    // One flag per origin button, in BotoesOrigem's order: seven without the academic setting,
    // eight with it.
    std::vector<bool> botoes;     // origin buttons enabled
    std::set<std::string> menu{}; // locked with the menu colour
};

// An entry with only the row state, origin and approval situation set; the situation defaults to
// pending "N".
EntradaEdicao Entrada(EstadoLinha estado, const char* origem, const char* situacao = "N") {
    EntradaEdicao e;
    e.estado = estado;
    e.origem = origem;
    e.situacaoAprovacao = situacao;
    return e;
}

std::vector<CasoEdicao> CasosDeEdicao() {
    using L = EstadoLinha;
    // Some blocks change e between pushes, so later cases inherit the earlier flags and their
    // order within a block matters.
    std::vector<CasoEdicao> v;
    {
        auto e = Entrada(L::Insercao, "P");
        e.cadastroContrato = true;
        // A forecast inserted from a contract closes only origin and issue date; the third, sixth
        // and seventh buttons stay off.
        v.push_back({"previsao_inserida_de_contrato", e, {"Origem", "Emissao"}, {1, 1, 0, 1, 1, 0, 0}});
    }
    {
        // An approved contract title under the approval workflow closes its values, dates,
        // supplier and discount fields, and locks TipoDesconto with the menu colour.
        auto e = Entrada(L::Edicao, "T", "A");
        e.aprovacaoPagamento = 1;
        e.cadastroContrato = true;
        v.push_back({"contrato_aprovado_com_aprovacao_pagamento",
                     e,
                     {"Origem", "Especie", "Emissao", "VencimentoOriginal", "Vencimento", "Valor",
                      "Fornecedor", "Desconto", "TipoDesconto", "DataDesconto"},
                     {1, 1, 0, 1, 1, 0, 0},
                     {"TipoDesconto"}});
    }
    {
        auto e = Entrada(L::Edicao, "P", "V");
        // A visaed forecast closes only the issue date and turns the fifth button off. Without a
        // contract the first two buttons go off too; with one they reopen.
        v.push_back({"previsao_vistada_sem_contrato", e, {"Emissao"}, {0, 0, 0, 1, 0, 0, 0}});
        e.cadastroContrato = true;
        v.push_back({"previsao_vistada_de_contrato", e, {"Emissao"}, {1, 1, 0, 1, 0, 0, 0}});
    }
    {
        auto e = Entrada(L::Edicao, "P", "A");
        // An approved forecast closes the same groups as a visaed one, but its buttons stay as on
        // an insert.
        v.push_back({"previsao_aprovada_nao_reabre", e, {"Emissao"}, {1, 1, 0, 1, 1, 0, 0}});
    }
    // Origin L closes all twenty data groups while leaving the row actions open.
    v.push_back({"folha_de_pagamento",
                 Entrada(L::Edicao, "L"),
                 {"Numero",        "Fornecedor",
                  "LocalCobranca", "Especie",
                  "Contrato",      "Empresa",
                  "Moeda",         "Valor",
                  "Encargos",      "Banco",
                  "Documento",     "Matricula",
                  "Emissao",       "VencimentoOriginal",
                  "Vencimento",    "DataDesconto",
                  "Observacao",    "TipoDesconto",
                  "Desconto",      "Origem"},
                 {1, 1, 0, 1, 1, 0, 0}});
    {
        auto e = Entrada(L::Edicao, "D");
        e.temHistoricoPagamento = true;
        // A title with payment history keeps its currency closed.
        v.push_back({"titulo_pago_mantem_moeda", e, {"Moeda", "Emissao"}, {1, 1, 0, 1, 1, 0, 0}});
    }
    {
        // Browsing an approved title with no right to change it closes nearly everything. Only
        // here and in the browse cases further on does the last button open.
        auto e = Entrada(L::Consulta, "D", "A");
        e.ativaOuDesativa = false;
        e.alteraTituloPagar = Variant(0);
        v.push_back({"aprovado_visto_sem_alteracao",
                     e,
                     {"LocalCobranca",
                      "OrigemGravavel",
                      "CustoAdiciona",
                      "CustoModifica",
                      "CustoExclui",
                      "CustoMenu",
                      "Novo",
                      "Moeda",
                      "Encargos",
                      "Banco",
                      "Especie",
                      "Fornecedor",
                      "Emissao",
                      "VencimentoOriginal",
                      "Vencimento",
                      "Valor",
                      "Desconto",
                      "TipoDesconto",
                      "DataDesconto",
                      "Observacao",
                      "ObservacaoPagfor",
                      "Numero",
                      "Matricula",
                      "PagamentoAdiciona",
                      "PagamentoModifica",
                      "PagamentoExclui",
                      "GerarParcelas"},
                     {1, 1, 0, 1, 1, 0, 1},
                     {"TipoDesconto"}});
        // With the change right set to 1, the title's data fields reopen while the cost, payment
        // and new actions stay closed.
        e.alteraTituloPagar = Variant(1);
        v.push_back({"aprovado_visto_com_alteracao",
                     e,
                     {"LocalCobranca", "OrigemGravavel", "CustoAdiciona", "CustoModifica", "CustoExclui",
                      "CustoMenu", "Novo", "Moeda", "Encargos", "Banco", "ObservacaoPagfor", "Emissao",
                      "PagamentoAdiciona", "PagamentoModifica", "PagamentoExclui", "GerarParcelas"},
                     {1, 1, 0, 1, 1, 0, 1}});
        // With the approval workflow and the distribution right, the cost add, modify and delete
        // reopen, while origin closes as well.
        e.alteraTituloPagar = Variant(0);
        e.aprovacaoPagamento = 1;
        e.alterarDistribuicao = Variant(1);
        v.push_back({"aprovado_visto_quem_altera_distribuicao",
                     e,
                     {"LocalCobranca",
                      "Origem",
                      "OrigemGravavel",
                      "CustoMenu",
                      "Novo",
                      "Moeda",
                      "Encargos",
                      "Banco",
                      "Especie",
                      "Fornecedor",
                      "Emissao",
                      "VencimentoOriginal",
                      "Vencimento",
                      "Valor",
                      "Desconto",
                      "TipoDesconto",
                      "DataDesconto",
                      "Observacao",
                      "ObservacaoPagfor",
                      "Numero",
                      "Matricula",
                      "PagamentoAdiciona",
                      "PagamentoModifica",
                      "PagamentoExclui",
                      "GerarParcelas"},
                     {1, 1, 0, 1, 1, 0, 1},
                     {"TipoDesconto"}});
        // A view of a locked invoice's title: the lock's payment and cost
        // openings stay shut, the cost ones but for the distribution's user.
        e.notaEntradaFechado = true;
        // Every group closes on a locked invoice; with the distribution right, only CustoModifica
        // reopens.
        e.alterarDistribuicao = Variant(0);
        v.push_back({"aprovado_visto_nota_fechada", e, TodosOsGrupos(), {1, 1, 0, 1, 1, 0, 1}});
        e.alterarDistribuicao = Variant(1);
        v.push_back({"aprovado_visto_nota_fechada_quem_altera_distribuicao",
                     e,
                     Menos(TodosOsGrupos(), {"CustoModifica"}),
                     {1, 1, 0, 1, 1, 0, 1}});
    }
    {
        auto e = Entrada(L::Insercao, "D");
        // The academic setting adds its button as the sixth. Inserting leaves the last button off,
        // browsing turns it on, and origin O also opens the seventh and closes origin.
        e.utilizaAcademico = 1;
        v.push_back({"academico_inserindo", e, {"Emissao"}, {1, 1, 0, 1, 1, 1, 0, 0}});
        e.estado = L::Consulta;
        v.push_back({"academico_consultando", e, {"Emissao"}, {1, 1, 0, 1, 1, 1, 0, 1}});
        e.origem = "O";
        v.push_back({"academico_conversao", e, {"Origem", "Emissao"}, {1, 1, 0, 1, 1, 1, 1, 1}});
    }
    {
        // A locked invoice in edit leaves only the cost and payment modify groups open. Entry
        // taxation alone also opens the observations, payment delete and occurrences.
        auto e = Entrada(L::Edicao, "M");
        e.notaEntradaFechado = true;
        Blocos abertos{"CustoModifica", "PagamentoModifica"};
        v.push_back({"nota_entrada_fechada", e, Menos(TodosOsGrupos(), abertos), {1, 1, 0, 1, 1, 0, 0}});
        e.notaEntradaFechado = false;
        e.tributacaoEntrada = true;
        abertos.insert(
            {"Observacao", "ObservacaoPagfor", "PagamentoExclui", "TabOcorrencias", "Ocorrencias"});
        v.push_back({"so_tributacao_de_entrada", e, Menos(TodosOsGrupos(), abertos), {1, 1, 0, 1, 1, 0, 0}});
    }
    {
        // A working-capital instalment opens only the due date, the cost and payment actions, new,
        // generate, the occurrences and the attachments.
        auto e = Entrada(L::Edicao, "T");
        e.capitalGiro = true;
        const Blocos abertos{"Vencimento", "CustoAdiciona",     "CustoModifica",     "CustoExclui",
                             "CustoMenu",  "PagamentoAdiciona", "PagamentoModifica", "PagamentoExclui",
                             "Novo",       "GerarParcelas",     "Ocorrencias",       "TabOcorrencias",
                             "Anexos"};
        v.push_back({"parcela_capital_giro", e, Menos(TodosOsGrupos(), abertos), {1, 1, 0, 1, 1, 0, 0}});
    }
    {
        // Inserting an invoice with a collection place configured closes that place (menu colour),
        // the company, the supplier and the issue date.
        auto e = Entrada(L::Insercao, "M");
        e.localCobrancaConfigurado = true;
        v.push_back({"nota_com_local_configurado",
                     e,
                     {"LocalCobranca", "Empresa", "Fornecedor", "Emissao"},
                     {1, 1, 0, 1, 1, 0, 0},
                     {"LocalCobranca"}});
    }
    {
        // Other expenses with the issue window and replication close nothing on insert. In edit
        // without the window, replication closes the company and the issue date.
        auto e = Entrada(L::Insercao, "D");
        e.habilitarDataEmissao = true;
        e.utilizaReplicacao = 1;
        v.push_back({"outras_despesas_com_janela_e_replicacao", e, {}, {1, 1, 0, 1, 1, 0, 0}});
        e.estado = L::Edicao;
        e.habilitarDataEmissao = false;
        v.push_back({"replicacao_trava_empresa_na_edicao", e, {"Empresa", "Emissao"}, {1, 1, 0, 1, 1, 0, 0}});
    }
    return v;
}

TEST(RegrasDeEdicao, EachScenarioGivesEveryGroupsState) {
    for (const auto& c : CasosDeEdicao()) {
        // EstadosIniciais takes the academic setting, which decides whether seven or eight origin
        // buttons start.
        const EstadosEdicao s = RegrasDeEdicao(c.e, EstadosIniciais(c.e.utilizaAcademico));
        EXPECT_EQ(s.Abertos(), Menos(TodosOsGrupos(), c.fechados)) << c.nome;
        EXPECT_EQ(s.botoesOrigem, c.botoes) << c.nome;
        // Collects the groups left with the menu colour, whether open or not, to compare with the
        // case's list.
        std::set<std::string> menu;
        for (int i = 0; i < kGrupos; ++i)
            if (s.grupos[static_cast<std::size_t>(i)].corMenu)
                menu.insert(NomeDoGrupo(static_cast<Grupo>(i)));
        EXPECT_EQ(menu, c.menu) << c.nome;
    }
}

// A locked invoice locks the whole screen. A working-capital title is read-only without that lock.
TEST(RegrasDeEdicao, ScreenWideLocksAndVisibility) {
    auto e = Entrada(EstadoLinha::Edicao, "M");
    e.notaEntradaFechado = true;
    EXPECT_TRUE(RegrasDeEdicao(e, EstadosIniciais({})).travaTela);
    e = Entrada(EstadoLinha::Edicao, "T");
    e.capitalGiro = true;
    const auto capital = RegrasDeEdicao(e, EstadosIniciais({}));
    EXPECT_TRUE(capital.somenteLeituraCapital);
    EXPECT_FALSE(capital.travaTela);

    // On insert, the invoice tab and the issue label show for origins M, T and A and hide for D
    // and P.
    for (auto [origem, visivel] :
         {std::pair{"M", true}, {"T", true}, {"A", true}, {"D", false}, {"P", false}}) {
        const auto s = RegrasDeEdicao(Entrada(EstadoLinha::Insercao, origem), EstadosIniciais({}));
        EXPECT_EQ(s.tabNotaEntradaVisivel, visivel) << origem;
        EXPECT_EQ(s.labelEmissaoVisivel, visivel) << origem;
    }
    // Browsing without the approval workflow leaves the visibility as it was.
    EXPECT_FALSE(
        RegrasDeEdicao(Entrada(EstadoLinha::Consulta, "M"), EstadosIniciais({})).tabNotaEntradaVisivel);

    // Exchange closing shows for national currency 1 with index 2, and hides with index 1.
    e = Entrada(EstadoLinha::Edicao, "D");
    e.moedaNacional = 1;
    e.codigoIndice = 2;
    EXPECT_EQ(RegrasDeEdicao(e, EstadosIniciais({})).fechamentoCambioVisivel, true);
    e.codigoIndice = 1;
    EXPECT_EQ(RegrasDeEdicao(e, EstadosIniciais({})).fechamentoCambioVisivel, false);
}

// The start state stands for what the last show left. Contrato, which no rule touches for this
// entry, stays closed, while Moeda ends open.
TEST(RegrasDeEdicao, AStateLeftByTheLastShowIsOverriddenOnlyWhereARuleSpeaks) {
    EstadosEdicao inicio = EstadosIniciais({});
    // A group's open flag and its menu-colour flag, in that order as the edit cases' checks read
    // them.
    inicio[Grupo::Contrato] = {false, false};
    inicio[Grupo::Moeda] = {false, false};
    const auto s = RegrasDeEdicao(Entrada(EstadoLinha::Edicao, "D"), inicio);
    EXPECT_FALSE(s[Grupo::Contrato].aberto);
    EXPECT_TRUE(s[Grupo::Moeda].aberto); // AtivaDesativaControle opens it, then no history keeps it
}

// With METODO_C, the collection place opens in edit when the original due date is 5 days off but
// not when it is 1 day off. It opens anyway while the title is pending or has an integrated
// record, and stays closed when browsing.
TEST(RegrasDeEdicao, InvoicingMethodCOpensTheCollectionCompany) {
    struct {
        const char* nome;
        EstadoLinha estado;
        bool recno;
        double dias;
        const char* situacao;
        bool aberto;
    } casos[] = {
        {"edicao_vencimento_distante", EstadoLinha::Edicao, false, 5, "A", true},
        {"edicao_vencimento_proximo", EstadoLinha::Edicao, false, 1, "A", false},
        {"edicao_proximo_mas_pendente", EstadoLinha::Edicao, false, 0, "N", true},
        {"edicao_integrado", EstadoLinha::Edicao, true, 0, "A", true},
        {"consulta", EstadoLinha::Consulta, false, 0, "A", false},
    };
    for (const auto& c : casos) {
        auto e = Entrada(c.estado, "D", "A");
        // Browsing is the one case where ativaOuDesativa is off.
        e.ativaOuDesativa = c.estado != EstadoLinha::Consulta;
        e.calculoFaturamento = "METODO_C";
        e.recnoArmazenado = c.recno;
        e.diasAteVencimentoOriginal = c.dias;
        e.situacaoArmazenada = c.situacao;
        EXPECT_EQ(RegrasDeEdicao(e, EstadosIniciais({}))[Grupo::LocalCobranca].aberto, c.aberto) << c.nome;
    }
}

// The academic setting inserts "C" at index 5, moving "O" and the last button one place on. The
// text "1" turns it on; "S" doesn't.
TEST(BotoesOrigem, AcademicConfigurationAddsItsButtonBeforeConversion) {
    const auto sem = BotoesOrigem({}), com = BotoesOrigem(1);
    ASSERT_EQ(sem.size(), 7u);
    ASSERT_EQ(com.size(), 8u);
    EXPECT_STREQ(sem[5].valor, "O");
    EXPECT_STREQ(sem[6].valor, "L");
    EXPECT_STREQ(com[5].valor, "C");
    EXPECT_STREQ(com[6].valor, "O");
    EXPECT_STREQ(com[7].rotulo, "Folha Pagamento");
    EXPECT_EQ(BotoesOrigem("1").size(), 8u);
    EXPECT_EQ(BotoesOrigem("S").size(), 7u);
}

// ---- title number, amounts ---------------------------------------------------------

TEST(NumeroTitulo, AccentsAndSymbolsAreCleaned) {
    // Accented vowels lose their accents and Ç and Ñ are kept. Symbols such as $, @, ^, `, ~, ª, ´
    // and º each become a dot, while slash, hyphen and space stay.
    struct {
        const char* de;
        const char* para;
    } casos[] = {
        {"NF-Ação 12$", "NF-Açao 12."},
        {"ÀÉÎÕÜ", "AEIOU"},
        {"àéîõü", "aeiou"},
        {"@^`~ª´º", "......."},
        {"ÇçÑñ", "ÇçÑñ"},
        {"A/B 7", "A/B 7"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LimpaNumeroTitulo(c.de), c.para) << c.de;
}

// A date in December 2026 unless told otherwise; the 12th is a Saturday and the 14th a Monday, as
// the asserts pin.
TDateTime Dia(int d, int m = 12, int y = 2026) { return EncodeDate(y, m, d); }

// ValorLiquidoCalculado returns 0 once settled. Due Saturday the 12th and seen Tuesday the 15th,
// the title is 3 days late: 100 + 10 fine + 3 × 2 = 116. Seen on the Monday after a weekend due
// date, it adds nothing.
TEST(ValorLiquido, TheNetValueRule) {
    const TDateTime segunda = Dia(14), terca = Dia(15), sabado = Dia(12);
    ASSERT_EQ(DayOfWeek(segunda), 2);
    ASSERT_EQ(DayOfWeek(sabado), 7);
    struct Caso {
        const char* nome;
        ValoresTitulo v;
        TDateTime hoje;
        double liquido;
    };
    auto base = [](double valor) {
        ValoresTitulo v;
        v.valor = valor;
        return v;
    };
    std::vector<Caso> casos;
    {
        auto v = base(100);
        v.multa = 10;
        v.moraDiaria = 2;
        v.vencimentoOriginal = Dia(1);
        v.dataBaixa = Dia(10);
        casos.push_back({"liquidado", v, terca, 0});
        v.dataBaixa.reset();
        v.vencimentoOriginal = sabado;
        casos.push_back({"segunda_vencido_no_sabado", v, segunda, 100});
        casos.push_back({"terca_tres_dias_de_atraso", v, terca, 116});
        v.vencimentoOriginal = Dia(13); // Sunday
        casos.push_back({"segunda_vencido_no_domingo", v, segunda, 100});
        v.vencimentoOriginal.reset();
        v.descontoDiario = 1;
        casos.push_back({"sem_vencimento", v, terca, 100});
    }
    {
        // A 5% discount holds until its date: 200 - 10 = 190; the day after, 200. A value discount
        // of 5 gives 195.
        auto v = base(200);
        v.desconto = 5;
        v.descTipoDesconto = "%";
        v.dataDesconto = terca;
        casos.push_back({"cinco_por_cento_ate_a_data", v, terca, 190});
        casos.push_back({"desconto_depois_da_data", v, Dia(16), 200});
        v.descTipoDesconto = "$";
        casos.push_back({"desconto_em_valor", v, segunda, 195});
    }
    {
        // Five days before the due date on the 20th, the daily discount is 5. A rebate with a
        // fixed discount gives 200 - 30 - 10 = 160, without the daily one. The rebate with only
        // the daily discount gives 200 - 30 - 5 = 165. Both discounts without a rebate give 200 -
        // 10 - 5 = 185.
        auto v = base(200);
        v.abatimento = 30;
        v.desconto = 10;
        v.descTipoDesconto = "$";
        v.dataDesconto = Dia(20);
        v.descontoDiario = 1;
        v.vencimentoOriginal = Dia(20);
        casos.push_back({"abatimento_com_os_dois_descontos", v, terca, 160});
        v.desconto = 0;
        casos.push_back({"abatimento_so_diario", v, terca, 165});
        v.abatimento = 0;
        v.desconto = 10;
        casos.push_back({"os_dois_descontos_sem_abatimento", v, terca, 185});
    }
    {
        // The slip fee and the fixed interest are added: 100 + 3.5 + 4 = 107.5.
        auto v = base(100);
        v.taxaBoleto = 3.5;
        v.valorJuros = 4;
        casos.push_back({"taxa_de_boleto_e_juros_fixos", v, terca, 107.5});
    }
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(ValorLiquidoCalculado(c.v, c.hoje), c.liquido) << c.nome;
    // Only the day counts.
    auto v = base(100);
    v.multa = 10;
    // The due date and today are on the same day; 0.9 and 0.1 are day fractions.
    v.vencimentoOriginal = Dia(15) + 0.9;
    EXPECT_DOUBLE_EQ(ValorLiquidoCalculado(v, Dia(15) + 0.1), 100);
}

// SaidaMontante runs as a charge field is left. In edit, fixed interest zeros the daily and
// percentage mora, and percentage mora sets the daily one to 1% of 200 = 2 while zeroing fixed
// interest. Discount and daily discount clear each other. A percentage fine sets 2% of 150 = 3
// even outside edit. Outside edit nothing else changes.
TEST(SaidasDeMontante, ExclusiveChargesClearEachOther) {
    struct Caso {
        const char* nome;
        Montante m;
        ValoresTitulo antes;
        bool editando;
        ValoresTitulo depois;
        EfeitoSaida efeito;
    };
    // Builds title values with a discount date on the 20th only when the discount is non-zero. The
    // after-values' date presence then shows whether the exit cleared it.
    auto v = [](double valor, double moraDiaria, double jurosMora, double valorJuros, double desconto,
                double descontoDiario, double jurosMulta = 0, double multa = 0) {
        ValoresTitulo t;
        t.valor = valor;
        t.moraDiaria = moraDiaria;
        t.jurosMora = jurosMora;
        t.valorJuros = valorJuros;
        t.desconto = desconto;
        t.descontoDiario = descontoDiario;
        t.jurosMulta = jurosMulta;
        t.multa = multa;
        t.dataDesconto = desconto ? std::optional<TDateTime>(Dia(20)) : std::nullopt;
        return t;
    };
    // The effect fields in order are: recompute the net value, clear the discount date, open that
    // date, open the discount type, and the field to focus.
    const Caso casos[] = {
        {"juros_fixos_zeram_mora",
         Montante::ValorJuros,
         v(200, 2, 1, 5, 0, 0),
         true,
         v(200, 0, 0, 5, 0, 0),
         {true}},
        {"mora_percentual_zera_juros_fixos",
         Montante::JurosMora,
         v(200, 0, 1, 5, 0, 0),
         true,
         v(200, 2, 1, 0, 0, 0),
         {true}},
        {"multa_percentual",
         Montante::JurosMulta,
         v(150, 0, 0, 0, 0, 0, 2),
         true,
         v(150, 0, 0, 0, 0, 0, 2, 3),
         {true}},
        {"desconto_zera_diario",
         Montante::Desconto,
         v(200, 0, 0, 0, 5, 1),
         true,
         v(200, 0, 0, 0, 5, 0),
         {true, false, true, true, "TipoDesconto"}},
        {"diario_zera_desconto",
         Montante::DescontoDiario,
         v(200, 0, 0, 0, 5, 1),
         true,
         v(200, 0, 0, 0, 0, 1),
         {true, true}},
        {"desconto_zerado_fecha_a_data",
         Montante::Desconto,
         v(200, 0, 0, 0, 0, 1),
         true,
         v(200, 0, 0, 0, 0, 1),
         {true, true, false, false, "DescontoDiario"}},
        {"tipo_com_desconto",
         Montante::TipoDesconto,
         v(200, 0, 0, 0, 5, 1),
         true,
         v(200, 0, 0, 0, 5, 0),
         {true, false, true, std::nullopt, "DataDesconto"}},
        {"fora_da_edicao_nada_muda",
         Montante::ValorJuros,
         v(200, 2, 1, 5, 0, 0),
         false,
         v(200, 2, 1, 5, 0, 0),
         {false}},
        {"multa_percentual_fora_da_edicao",
         Montante::JurosMulta,
         v(150, 0, 0, 0, 0, 0, 2),
         false,
         v(150, 0, 0, 0, 0, 0, 2),
         {true}},
    };
    for (const auto& c : casos) {
        ValoresTitulo t = c.antes;
        const EfeitoSaida ef = SaidaMontante(c.m, t, c.editando);
        EXPECT_EQ(t.moraDiaria, c.depois.moraDiaria) << c.nome;
        EXPECT_EQ(t.jurosMora, c.depois.jurosMora) << c.nome;
        EXPECT_EQ(t.valorJuros, c.depois.valorJuros) << c.nome;
        EXPECT_EQ(t.desconto, c.depois.desconto) << c.nome;
        EXPECT_EQ(t.descontoDiario, c.depois.descontoDiario) << c.nome;
        EXPECT_EQ(t.multa, c.depois.multa) << c.nome;
        EXPECT_EQ(t.dataDesconto.has_value(), c.depois.dataDesconto.has_value()) << c.nome;
        EXPECT_EQ(ef.calculaLiquido, c.efeito.calculaLiquido) << c.nome;
        EXPECT_EQ(ef.limpaDataDesconto, c.efeito.limpaDataDesconto) << c.nome;
        EXPECT_EQ(ef.abreDataDesconto, c.efeito.abreDataDesconto) << c.nome;
        EXPECT_EQ(ef.abreTipoDesconto, c.efeito.abreTipoDesconto) << c.nome;
        EXPECT_EQ(ef.foco, c.efeito.foco) << c.nome;
    }
    // The slip fee asks for a recompute only when the fee is non-zero and the title is being
    // edited.
    ValoresTitulo t;
    EXPECT_FALSE(SaidaMontante(Montante::TaxaBoleto, t, true).calculaLiquido);
    t.taxaBoleto = 2;
    EXPECT_TRUE(SaidaMontante(Montante::TaxaBoleto, t, true).calculaLiquido);
    EXPECT_FALSE(SaidaMontante(Montante::TaxaBoleto, t, false).calculaLiquido);
}

// True only when both dates exist and the discount date falls after the due date.
TEST(SaidasDeMontante, DiscountDateAfterTheDueDate) {
    EXPECT_TRUE(DescontoAlemDoVencimento(Dia(10), Dia(11)));
    EXPECT_FALSE(DescontoAlemDoVencimento(Dia(10), Dia(10)));
    EXPECT_FALSE(DescontoAlemDoVencimento(Dia(10), std::nullopt));
    EXPECT_FALSE(DescontoAlemDoVencimento(std::nullopt, Dia(10)));
}

// With index 2 and rate 5.2, the title and updated values become 100 × 5.2 = 520, while the total
// and open stay 100. With index code 1 and rate 2, the total and updated are 200 and the title and
// open 100. The exchange values always echo the fixed 5.2 given.
TEST(ValorNovoTitulo, ForeignAndNationalConversion) {
    struct {
        double indice, valor, taxa;
        ConversaoNovoTitulo esperado;
    } casos[] = {
        {2, 100, 5.2, {100, 520, 520, 100, 5.2, 5.2}},
        {1, 100, 1, {100, 100, 100, 100, 5.2, 5.2}},
        {1, 100, 2, {200, 100, 200, 100, 5.2, 5.2}}, // the literal code 1, whatever its rate
    };
    for (const auto& c : casos) {
        const auto r = ConverteNovoTitulo(c.indice, c.valor, c.taxa, 5.2, 5.2);
        EXPECT_DOUBLE_EQ(r.valorTotal, c.esperado.valorTotal) << c.indice;
        EXPECT_DOUBLE_EQ(r.valorTitulo, c.esperado.valorTitulo) << c.indice;
        EXPECT_DOUBLE_EQ(r.valorAtualizado, c.esperado.valorAtualizado) << c.indice;
        EXPECT_DOUBLE_EQ(r.valorAberto, c.esperado.valorAberto) << c.indice;
        EXPECT_DOUBLE_EQ(r.valorCambio, c.esperado.valorCambio) << c.indice;
    }
}

// ---- insert defaults and save checks --------------------------------------------------

TEST(EspeciePadrao, DupThenTitThenAnyOther) {
    // DUP wins wherever it sits in the list, then TIT. Otherwise the first species granted is
    // taken (REC before NF gives 4), and none gives nullopt.
    const Especie dup{1, "DUP"}, tit{2, "TIT"}, nf{3, "NF"}, rec{4, "REC"};
    struct {
        const char* nome;
        std::vector<Especie> concedidas;
        std::optional<double> esperado;
    } casos[] = {
        {"todas", {nf, tit, dup}, 1},
        {"sem_dup", {nf, tit}, 2},
        {"outras", {rec, nf}, 4},
        {"nenhuma", {}, {}},
    };
    for (const auto& c : casos) {
        const auto e = EspeciePadrao(c.concedidas);
        ASSERT_EQ(e.has_value(), c.esperado.has_value()) << c.nome;
        if (e) {
            EXPECT_EQ(e->sequencial, *c.esperado) << c.nome;
        }
    }
}

// The window applies only with the flag on, origin D and days above 0. Dates are taken whole, so
// with 5 days on the 16th anything from the 11th through the 16th passes, at any hour. The 10th
// and the 17th are refused, with the range in the message.
TEST(JanelaEmissao, OtherExpensesWithinTheConfiguredDays) {
    const TDateTime agora = Dia(16) + 10.0 / 24;
    EXPECT_TRUE(HabilitarDataEmissao(true, "D", 5));
    EXPECT_FALSE(HabilitarDataEmissao(true, "D", 0));
    EXPECT_FALSE(HabilitarDataEmissao(false, "D", 5));
    EXPECT_FALSE(HabilitarDataEmissao(true, "M", 5));
    struct {
        const char* nome;
        bool habilitar;
        TDateTime emissao;
        bool aceita;
    } casos[] = {
        {"hoje", true, Dia(16), true},
        {"hoje_com_hora", true, Dia(16) + 15.0 / 24, true},
        {"primeiro_dia_da_janela", true, Dia(11), true},
        {"seis_dias_atras", true, Dia(10), false},
        {"amanha", true, Dia(17), false},
        {"sem_janela", false, Dia(1), true},
    };
    for (const auto& c : casos) {
        const auto j = ValidaDataEmissao(c.habilitar, c.emissao, agora, 5);
        EXPECT_EQ(j.aceita, c.aceita) << c.nome;
        if (!c.aceita) {
            EXPECT_EQ(j.mensagem,
                      "Data de Emissão não permitida!\n Informe uma data entre 11/12/2026 e 16/12/2026")
                << c.nome;
        }
    }
    // "%" becomes "P"; anything else, empty included, becomes "V".
    EXPECT_EQ(AjustaTipoDesconto("%"), "P");
    EXPECT_EQ(AjustaTipoDesconto("$"), "V");
    EXPECT_EQ(AjustaTipoDesconto(""), "V");
}

// An empty Variant, 0 and a negative value all count as no favoured party, so moving between them
// is no change.
TEST(Favorecido, EmptyZeroAndNegativeAreOneValue) {
    struct {
        Variant antes, agora;
        bool alterado;
    } casos[] = {
        {Variant(), Variant(0), false}, {Variant(0), Variant(-1), false}, {Variant(), Variant(5), true},
        {Variant(5), Variant(), true},  {Variant(5), Variant(5), false},  {Variant(5), Variant(6), true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FavorecidoAlterado(c.antes, c.agora), c.alterado)
            << c.antes.toString() << "->" << c.agora.toString();
}

// PrimeiraRecusa takes the failed checks, the day limit and the issue-window text, and reports the
// check that comes first in its fixed order along with its message and focus. The 60 shows up in
// the due-date message.
TEST(ChecagensDaGravacao, TheFirstRefusalInOrderWins) {
    using C = Checagem;
    struct {
        std::set<C> recusas;
        std::optional<C> primeira;
        const char* mensagem;
    } casos[] = {
        {{}, {}, ""},
        {{C::FavorecidoAprovado, C::FornecedorSemNome},
         C::FornecedorSemNome,
         "Fornecedor inexistente ou inativo!"},
        {{C::EspecieNaoConcedida, C::DescontoSemData},
         C::DescontoSemData,
         "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por "
         "favor, "
         "verifique!"},
        {{C::LocalNaoPermitido, C::EspecieNaoConcedida},
         C::LocalNaoPermitido,
         "Local de Cobrança não permitido para este usuário! "},
        {{C::ContratoDeOutroFornecedor, C::EmpresaNaoPermitida},
         C::ContratoDeOutroFornecedor,
         "Este contrato não pertence a este fornecedor !"},
        {{C::VencimentoFuturo, C::EntidadeInativa},
         C::VencimentoFuturo,
         "Data vencimento maior que 60 dias!"},
    };
    for (const auto& c : casos) {
        const auto r = PrimeiraRecusa({c.recusas, 60, {}});
        ASSERT_EQ(r.has_value(), c.primeira.has_value()) << c.mensagem;
        if (!r) continue;
        EXPECT_EQ(r->checagem, *c.primeira);
        EXPECT_EQ(r->mensagem, c.mensagem);
    }
    EXPECT_EQ(PrimeiraRecusa({{C::DescontoSemData}})->foco, "DataDesconto");
    EXPECT_EQ(PrimeiraRecusa({{C::EspecieNaoConcedida}})->foco, "Especie");
    // The window's refusal carries the third field's text as its message.
    EXPECT_EQ(PrimeiraRecusa({{C::JanelaEmissao}, 0, "janela"})->mensagem, "janela");
}

// The arguments are the company minimum, the commitment minimum (-1 for none), the days to due,
// pending changes, and whether the title is a conversion target. The close is refused only with
// changes pending outside a conversion and too few days. A commitment minimum of 0 or more
// replaces the company's, so 2 lets 3 days pass, 10 refuses, and 0 never refuses.
TEST(PrazoMinimo, TheCloseIsRefusedOnlyWhileChangesArePending) {
    struct {
        const char* nome;
        int empresa, empenhos;
        double dias;
        bool pendentes, conversao;
        std::optional<int> recusa;
    } casos[] = {
        {"tres_dias_minimo_cinco", 5, -1, 3, true, false, 5},
        {"sem_alteracoes", 5, -1, 3, false, false, {}},
        {"destino_de_conversao", 5, -1, 3, true, true, {}},
        {"prazo_suficiente", 5, -1, 5, true, false, {}},
        {"empenho_com_minimo_menor", 5, 2, 3, true, false, {}},
        {"empenho_com_minimo_maior", 2, 10, 3, true, false, 10},
        {"empenho_com_minimo_zero", 5, 0, 3, true, false, {}},
        {"sem_minimo", 0, -1, 0, true, false, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PrazoMinimoRecusa(c.empresa, c.empenhos, c.dias, c.pendentes, c.conversao), c.recusa)
            << c.nome;
}

} // namespace
} // namespace zanto::payables

namespace zanto::payables {
namespace {

// RateioNaoConfere compares two-decimal texts: 1500.004 reads as 1500,00 and passes, while
// 1499.994 reads as 1499,99 and is refused. It checks only an active screen whose species requires
// a split and whose value is not 0, and prints values with point thousands and comma decimals.
TEST(TituloPagarRegras, TheCostSplitAddsUpToTheTitlesValueAsTwoDecimalTexts) {
    struct Caso {
        const char* nome;
        bool ativa;
        double valor;
        bool exige;
        double soma;
        const char* mensagem; // "" accepted
    } casos[] = {
        {"equal", true, 1500, true, 1500, ""},
        {"below half a cent", true, 1500, true, 1500.004, ""},
        {"half a cent and more", true, 1500, true, 1499.994,
         "O total do rateio custo ( 1.499,99 ) não confere com o \r\nvalor do título ( 1.500,00 ) !"},
        {"flagged species without rows", true, 1234567.5, true, 0,
         "O total do rateio custo ( 0,00 ) não confere com o \r\nvalor do título ( 1.234.567,50 ) !"},
        {"species without the flag", true, 1500, false, 0, ""},
        {"value 0", true, 0, true, 10, ""},
        {"viewed title", false, 1500, true, 0, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RateioNaoConfere(c.ativa, c.valor, c.exige, c.soma).value_or(""), c.mensagem) << c.nome;
}

// Half a cent goes to the even cent: 10.125 gives 10.12 and 10.375 gives 10.38. Anything past half
// rounds up, and -0.005 gives negative zero.
TEST(TituloPagarRegras, CentsRoundHalvesToEven) {
    EXPECT_DOUBLE_EQ(ArredondaCentavos(2, 10.125), 10.12);
    EXPECT_DOUBLE_EQ(ArredondaCentavos(2, 10.375), 10.38);
    EXPECT_DOUBLE_EQ(ArredondaCentavos(2, 10.3751), 10.38);
    EXPECT_DOUBLE_EQ(ArredondaCentavos(2, -0.005), -0.0);
    EXPECT_DOUBLE_EQ(ArredondaCentavos(2, 1500), 1500);
}

// Without rows the wallet holds the value floored at 0. With rows it holds the value less the
// covered amount, again floored at 0, but gives nothing when the value is 0. A settled title gives
// nothing. All of this is worked in cents, so 600.10 less 200.20 + 399.90 is exactly 0.
TEST(TituloPagarRegras, TheWalletValueIsWhatThePaymentRowsLeaveNeverBelowZero) {
    struct Caso {
        const char* nome;
        bool liquidado, linhas;
        double d, l;
        std::optional<double> carteira;
    } casos[] = {
        {"no rows", false, false, 1500, 0, 1500},
        {"no rows, paid beyond the net value", false, false, -20, 0, 0.0},
        {"rows covering part", false, true, 1500, 1000, 500},
        {"rows covering more", false, true, 1500, 1600, 0.0},
        {"rows and nothing left", false, true, 0, 300, std::nullopt},
        {"settled", true, false, 1500, 0, std::nullopt},
        // Compared and written in cents, never as the doubles' difference.
        {"rows adding up in doubles", false, true, 600.10, 200.20 + 399.90, 0.0},
        {"rows covering part, in cents", false, true, 600.10, 200.20, 399.90},
        {"no rows, a fraction of a cent", false, false, 0.1 + 0.2, 0, 0.30},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValorCarteira(c.liquidado, c.linhas, c.d, c.l), c.carteira) << c.nome;
    // A payment can be added only while the covered amount is below the value in cents and the
    // title is not settled; 600.09 of 600.10 still leaves one cent.
    EXPECT_TRUE(AdicionaPagamentoAberto(1500, 1000, false));
    EXPECT_FALSE(AdicionaPagamentoAberto(1500, 1500, false));
    EXPECT_FALSE(AdicionaPagamentoAberto(1500, 1000, true));
    EXPECT_FALSE(AdicionaPagamentoAberto(600.10, 200.20 + 399.90, false)) << "600.10 = 200.20 + 399.90";
    EXPECT_TRUE(AdicionaPagamentoAberto(600.10, 600.09, false));
}

// RecusaDistribuicao refuses first when there is no employee row or the flag is 0, naming the
// action. Then, with approval 1 on a visaed or approved title that is not a forecast, the change
// flag must be 1.
TEST(TituloPagarRegras, TheDistributionPermissionGuardsEveryActionThenTheApprovedTitles) {
    const auto nenhuma = std::optional<Variant>();
    struct Caso {
        const char* nome;
        AcaoDistribuicao acao;
        std::optional<Variant> permite;
        Variant aprovacao;
        const char* situacao;
        const char* origem;
        std::optional<Variant> alterar;
        const char* mensagem;
    } casos[] = {
        {"no employee row", AcaoDistribuicao::Adicionar, nenhuma, Variant(0), "N", "D", nenhuma,
         "Usuário não possui permissão para adicionar a Distribuição Financeira !"},
        {"flag 0, change", AcaoDistribuicao::Alterar, Variant(0), Variant(0), "N", "D", Variant(1),
         "Usuário não possui permissão para alterar a Distribuição Financeira !"},
        {"flag 0, delete", AcaoDistribuicao::Excluir, Variant(0), Variant(1), "A", "P", Variant(1),
         "Usuário não possui permissão para excluir a Distribuição Financeira !"},
        {"allowed, no approval workflow", AcaoDistribuicao::Excluir, Variant(1), Variant(0), "A", "D",
         Variant(0), ""},
        {"allowed, pending title", AcaoDistribuicao::Adicionar, Variant(1), Variant(1), "N", "D", Variant(0),
         ""},
        {"visaed, barred from approved", AcaoDistribuicao::Alterar, Variant(1), Variant(1), "V", "D",
         Variant(0),
         "Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou "
         "Vistados !"},
        {"visaed forecast", AcaoDistribuicao::Alterar, Variant(1), Variant(1), "V", "P", Variant(0), ""},
        {"approved, allowed", AcaoDistribuicao::Adicionar, Variant(1), Variant(1), "A", "D", Variant(1), ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(
            RecusaDistribuicao(c.acao, c.permite, c.aprovacao, c.situacao, c.origem, c.alterar).value_or(""),
            c.mensagem)
            << c.nome;
}

TEST(TituloPagarRegras, ContractInstalmentCountAndWhatIsLeftToDistribute) {
    // The contract is divided by the title value: 2600 / 1000 = 2.6 shows 3, 9000 / 1500 shows 6,
    // and a title value of 0 gives nothing.
    EXPECT_EQ(QuantidadeParcelasDoContrato(2600, 1000), "3");
    EXPECT_EQ(QuantidadeParcelasDoContrato(9000, 1500), "6");
    EXPECT_EQ(QuantidadeParcelasDoContrato(9000, 0), std::nullopt);
    EXPECT_EQ(AvisoADistribuir(250.5, 1500),
              "Atenção! Faltam 250,50 a serem distribuídos na apuração dos custos!!!");
    // With no amount known, the whole title value is what is left to distribute.
    EXPECT_EQ(AvisoADistribuir(std::nullopt, 1500),
              "Atenção! Faltam 1.500,00 a serem distribuídos na apuração dos custos!!!");
    EXPECT_EQ(AvisoADistribuir(0.0, 1500), std::nullopt);
}

// What is left is read in cents: ten rows of 0.10 on 1.00 leave the
// database's REAL difference, no warning; one cent left warns.
TEST(TituloPagarRegras, WhatIsLeftToDistributeCountsInCents) {
    // Ten additions of 0.1 do not reach exactly 1.0 in doubles; the difference rounds to 0 cents
    // and warns nothing.
    double dez = 0;
    for (int i = 0; i < 10; ++i)
        dez += 0.1;
    double quase = 0;
    for (int i = 0; i < 99; ++i)
        quase += 0.01;
    struct Caso {
        const char* nome;
        double aDistribuir;
        std::optional<std::string> aviso;
    };
    const std::vector<Caso> casos{
        {"ten rows of 0.10 on 1.00", 1.0 - dez, std::nullopt},
        {"a hair over", 1.0 - dez - 1e-15, std::nullopt},
        {"one cent left", 1.0 - quase, "Atenção! Faltam 0,01 a serem distribuídos na apuração dos custos!!!"},
        {"half a cent less a hair", 0.0049, std::nullopt},
    };
    // 0.0049 rounds to 0 cents, so it stays silent; 1.0 less 99 additions of 0.01 rounds to one
    // cent and warns.
    for (const Caso& c : casos)
        EXPECT_EQ(AvisoADistribuir(c.aDistribuir, 1.0), c.aviso) << c.nome;
}

} // namespace
} // namespace zanto::payables

namespace zanto::payables {
namespace {

// The unified chart's cases; the other chart's go through the screen.
TEST(TituloPagarRegras, ACostRowOnTheUnifiedChartFollowsItsAccount) {
    // A cost row on the unified chart that passes every check, with two objects on its account and
    // a cost centre.
    auto base = [] {
        FatosCusto f;
        f.unificado = true;
        f.temObjeto = true;
        f.permissaoEmpenho = f.permissaoObjeto = 1;
        f.paridade = f.objetoDoUsuario = true;
        f.tipoGrupo = "D";
        f.objetoNaConta = f.contaValida = true;
        f.objetosDaConta = 2;
        f.possuiCentroCusto = 1;
        return f;
    };
    struct Caso {
        const char* nome;
        // Each case changes only what its name says before ChecaCusto runs.
        void (*muda)(FatosCusto&);
        const char* mensagem;
        ObjetoPelaConta objeto;
    } casos[] = {
        {"passes", [](FatosCusto&) {}, "", ObjetoPelaConta::Mantem},
        {"user's account, several objects", [](FatosCusto& f) { f.permissaoEmpenho = 0; },
         "Conta Contábil Inexistente ou não permitida para o usuário!", ObjetoPelaConta::Mantem},
        {"one object: the user's rules do not apply, the object is filled",
         [](FatosCusto& f) {
             f.objetosDaConta = 1;
             f.permissaoEmpenho = f.permissaoObjeto = 0;
             f.paridade = f.objetoDoUsuario = false;
         },
         "", ObjetoPelaConta::Preenche},
        {"no cost centre: the object is cleared, the account must still be valid",
         [](FatosCusto& f) {
             f.objetosDaConta = 0;
             f.possuiCentroCusto = 0;
             f.contaValida = false;
         },
         "Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro "
         "de "
         "Plano de Contas! ",
         ObjetoPelaConta::Limpa},
        {"an object not of the account", [](FatosCusto& f) { f.objetoNaConta = false; },
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ",
         ObjetoPelaConta::Mantem},
        {"pairing, several objects", [](FatosCusto& f) { f.paridade = false; },
         "Conta Contábil não cadastrada ou não permitida para o objeto de custo!", ObjetoPelaConta::Mantem},
        {"METODO_C skips the user's rules, not the object's",
         [](FatosCusto& f) {
             f.metodoC = true;
             f.permissaoEmpenho = f.permissaoObjeto = 0;
             f.objetoDoUsuario = false;
         },
         "Objeto Custo não cadastrado ou não permitido para o usuário!", ObjetoPelaConta::Mantem},
        {"a group neither D nor I", [](FatosCusto& f) { f.tipoGrupo = "R"; },
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !",
         ObjetoPelaConta::Mantem},
        {"invoice regime, value only", [](FatosCusto& f) { f.regimeNota = true; }, "",
         ObjetoPelaConta::Mantem},
        {"invoice regime, commitment changed",
         [](FatosCusto& f) {
             f.regimeNota = true;
             f.destinoMudou = true;
         },
         kMensagemRegimeNota, ObjetoPelaConta::Mantem},
    };
    for (const Caso& c : casos) {
        FatosCusto f = base();
        c.muda(f);
        const DecisaoCusto d = ChecaCusto(f);
        EXPECT_EQ(d.recusa ? d.recusa->mensagem : "", c.mensagem) << c.nome;
        // The object outcome is compared only when nothing is refused or the refusal carries the
        // error icon.
        if (!d.recusa || d.recusa->icone == IconeRecusa::Erro) {
            EXPECT_EQ(d.objeto, c.objeto) << c.nome;
        }
    }
}

TEST(TituloPagarRegras, TheCostRowsTermLimitAndTheInvoiceRegime) {
    // A settled title's term limit is 0 unless the commitment gives its own minimum (10 here).
    // Without settlement the company's 5 applies, and a commitment minimum of 0 gives 0.
    EXPECT_EQ(LimitePrazoCusto(5, false, -1), 5);
    EXPECT_EQ(LimitePrazoCusto(5, true, -1), 0) << "settled";
    EXPECT_EQ(LimitePrazoCusto(5, true, 10), 10) << "the commitment's minimum on a settled title";
    EXPECT_EQ(LimitePrazoCusto(5, false, 0), 0);
    const auto dia = [](double d) { return std::optional<TDateTime>(TDateTime(d)); };
    // True only for origin M, the flag set, a third argument of M, and both dates present with the
    // first on or before the second's day; 45600 and 45600.7 count as one day.
    EXPECT_TRUE(RegimeCustoDaNota("M", true, "M", dia(45600), dia(45600.7)));
    EXPECT_FALSE(RegimeCustoDaNota("M", true, "M", dia(45601), dia(45600.7)));
    EXPECT_FALSE(RegimeCustoDaNota("M", true, "M", std::nullopt, dia(45600)));
    EXPECT_FALSE(RegimeCustoDaNota("M", true, "M", dia(45600), std::nullopt));
    EXPECT_FALSE(RegimeCustoDaNota("M", true, "D", dia(45600), dia(45700)));
    EXPECT_FALSE(RegimeCustoDaNota("T", true, "M", dia(45600), dia(45700)));
    EXPECT_FALSE(RegimeCustoDaNota("M", false, "M", dia(45600), dia(45700)));
}

} // namespace
} // namespace zanto::payables

namespace zanto::payables {
namespace {

// The paying banks' table, the value checks and the slip data, each case a
// change to a row that passes.
TEST(TituloPagarRegras, APaymentRowIsRefusedByTheFirstCheckOfItsBank) {
    // A 237 row of modality 01 for 1000, with supplier bank 1, agency and account, that passes
    // every check.
    auto base = [] {
        LinhaPagamento l;
        l.bancoModalidade = "237";
        l.modalidade = "01";
        l.valor = 1000;
        l.bancoFornecedor = "1";
        l.agenciaFornecedor = "1234";
        l.contaFornecedor = "56789";
        return l;
    };
    // The title: net 1500 with 400 already covered by rows, so a row above 1100 is refused. The
    // open value of 1200 is what a slip's amount must match.
    TituloDoPagamento t;
    t.valor = 1500;
    t.valorAberto = 1200;
    t.valorAtualizado = 1510;
    t.valorLiquido = 1500;
    t.cobertoPelasLinhas = 400;
    const char* const kEmail = "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.";
    const char* const kCpfCnpj =
        "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";
    struct Caso {
        const char* nome;
        void (*muda)(LinhaPagamento&);
        bool validar;
        const char* leiaute;
        const char* mensagem;
    } casos[] = {
        {"passes", [](LinhaPagamento&) {}, true, "", ""},
        {"237 PIX e-mail without @",
         [](LinhaPagamento& l) {
             l.modalidade = "45";
             l.tipoChave = "02";
             l.chavePix = "pagamentos.fornecedor.com";
         },
         false, "", kEmail},
        {"237 PIX CPF/CNPJ of 12",
         [](LinhaPagamento& l) {
             l.modalidade = "45";
             l.tipoChave = "03";
             l.chavePix = "123456789012";
         },
         false, "", kCpfCnpj},
        {"237 PIX CPF of 11 with wrong check digits",
         [](LinhaPagamento& l) {
             l.modalidade = "45";
             l.tipoChave = "03";
             l.chavePix = "52998224724";
         },
         false, "", "Tipo Chave CPF/CNPJ inválido!\r\nFavor verificar."},
        {"237 PIX random key that is no UUID",
         [](LinhaPagamento& l) {
             l.modalidade = "45";
             l.tipoChave = "04";
             l.chavePix = "ABCDEFGHIJKLMN";
         },
         false, "", "O padrão do Tipo Chave Aleatória está incorreto\r\nFavor verificar."},
        {"237 PIX CPF/CNPJ of 11, all fields",
         [](LinhaPagamento& l) {
             l.modalidade = "45";
             l.tipoChave = "03";
             l.chavePix = "52998224725";
             l.tipoConta = "1";
             l.finalidadeDoc = "01";
         },
         false, "", ""},
        {"237 PIX CPF/CNPJ of 14 without the account type",
         [](LinhaPagamento& l) {
             l.modalidade = "45";
             l.tipoChave = "03";
             l.chavePix = "11222333000181";
             l.finalidadeDoc = "01";
         },
         false, "",
         "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a "
         "modalidade "
         "45.\r\nFavor Verificar!"},
        {"237 key type without a key",
         [](LinhaPagamento& l) {
             l.modalidade = "45";
             l.tipoChave = "01";
         },
         false, "", "O tipo de chave está marcado, necessário informar a chave pix."},
        {"341 PIX without the service type: the account type is not asked",
         [](LinhaPagamento& l) {
             l.bancoModalidade = "341";
             l.modalidade = "45";
             l.tipoChave = "01";
             l.chavePix = "+5511999999999";
         },
         false, "",
         "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade "
         "45.\r\nFavor "
         "Verificar!"},
        {"341 QR code without the code",
         [](LinhaPagamento& l) {
             l.bancoModalidade = "341";
             l.modalidade = "47";
             l.finalidadeDoc = "01";
         },
         false, "",
         "Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.\r\nFavor "
         "Verificar!"},
        {"237 QR code without the account type",
         [](LinhaPagamento& l) {
             l.modalidade = "47";
             l.pixQrcode = "00020126...";
             l.finalidadeDoc = "01";
         },
         false, "",
         "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade "
         "47.\r\nFavor "
         "Verificar!"},
        {"bank 1 modality 11 does not check the favoured party",
         [](LinhaPagamento& l) {
             l.bancoModalidade = "1";
             l.modalidade = "11";
             l.razaoFavorecido = "FAVORECIDO";
             l.cnpjCpfFavorecido = "123";
         },
         true, "", ""},
        {"bank 1 modality 01 does",
         [](LinhaPagamento& l) {
             l.bancoModalidade = "1";
             l.razaoFavorecido = "FAVORECIDO";
             l.cnpjCpfFavorecido = "529.982.247-24";
         },
         true, "", "CPF do Favorecido inválido !"},
        {"a company's CNPJ",
         [](LinhaPagamento& l) {
             l.bancoModalidade = "1";
             l.tipoPessoaFavorecido = "J";
             l.cnpjCpfFavorecido = "11.222.333/0001-82";
         },
         true, "", "CNPJ do Favorecido inválido !"},
        {"without validar_cnpj_cpf nothing is checked",
         [](LinhaPagamento& l) {
             l.bancoModalidade = "1";
             l.cnpjCpfFavorecido = "1";
         },
         false, "", ""},
        {"399 with finalidade_doc 22 skips the favoured party",
         [](LinhaPagamento& l) {
             l.bancoModalidade = "399";
             l.bancoFornecedor = "399";
             l.finalidadeDoc = "22";
             l.cnpjCpfFavorecido = "1";
         },
         true, "", ""},
        {"399 same-bank modality between banks", [](LinhaPagamento& l) { l.bancoModalidade = "399"; }, false,
         "", "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"},
        {"399 transfer within the bank",
         [](LinhaPagamento& l) {
             l.bancoModalidade = "399";
             l.bancoFornecedor = "399";
             l.modalidade = "03";
         },
         false, "", "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"},
        {"409 to another bank",
         [](LinhaPagamento& l) {
             l.bancoModalidade = "409";
             l.modalidade = "02";
         },
         false, "",
         "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."},
        {"the rows beyond the net value", [](LinhaPagamento& l) { l.valor = 1100.01; }, false, "",
         "O valor a pagar não pode ser maior que o valor do título!"},
        {"an edit that lowers its row",
         [](LinhaPagamento& l) {
             l.inserindo = false;
             l.valorAntigo = 1500;
             l.valor = 1400;
         },
         false, "", ""},
        {"a slip of the open value", [](LinhaPagamento& l) { l.valorDocumento = 1200; }, false, "", ""},
        {"a slip of no value of the title", [](LinhaPagamento& l) { l.valorDocumento = 1300; }, false, "",
         "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. "
         "Verifique!"},
        {"a slip of bank 33 is not compared",
         [](LinhaPagamento& l) {
             l.bancoFornecedor = "33";
             l.valorDocumento = 1300;
         },
         false, "", ""},
        {"237 transfer to an account with a hyphen",
         [](LinhaPagamento& l) {
             l.bancoFornecedor = "237";
             l.modalidade = "31";
             l.contaFornecedor = "5678-9";
         },
         false, "",
         "Atenção! A Conta Corrente informada(5678-9) possui caracteres especiais. Verifique o cadastro de "
         "Entidades!"},
        {"237 transfer, an agency with a letter",
         [](LinhaPagamento& l) {
             l.bancoFornecedor = "237";
             l.modalidade = "31";
             l.agenciaFornecedor = "12A4";
         },
         false, "",
         "Atenção! A Conta Corrente informada(12A4) possui caracteres especiais. Verifique o cadastro de "
         "Entidades!"},
        {"no paying bank", [](LinhaPagamento& l) { l.bancoModalidade = ""; }, false, "",
         "É necessário informar o Banco! "},
        {"237 CNAB 240 slip, blank barcode",
         [](LinhaPagamento& l) {
             l.modalidade = "11";
             l.codigoBarraBoleto = "   ";
         },
         false, "CNAB 240", "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."},
        {"756 slip without the payment date",
         [](LinhaPagamento& l) {
             l.bancoModalidade = "756";
             l.modalidade = "11";
             l.codigoBarraBoleto = "75691234500000100001234567890123456789012345";
             l.vencimentoBoleto = 45700;
         },
         false, "", "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."},
    };
    for (const Caso& c : casos) {
        LinhaPagamento l = base();
        c.muda(l);
        // The third argument turns on the favoured party's CPF/CNPJ check; the fourth names the
        // file layout.
        const EfeitoPagamento e = ChecaPagamento(l, t, c.validar, c.leiaute);
        EXPECT_EQ(e.recusa ? e.recusa->mensagem : "", c.mensagem) << c.nome;
    }
}

// Besides refusing, ChecaPagamento reports values it completes: check digits, the account type
// with a leading zero, whether the paying bank's code is taken, and whether the barcode or tax
// reference is cleared.
TEST(TituloPagarRegras, APaymentRowsChecksWriteWhatTheyComplete) {
    TituloDoPagamento t;
    t.valorLiquido = 1000;
    LinhaPagamento l;
    l.valor = 100;
    // 237 transfer: both check digits.
    l.bancoModalidade = "237";
    l.bancoFornecedor = "237";
    l.modalidade = "31";
    l.agenciaFornecedor = "1234";
    l.contaFornecedor = "56789";
    EfeitoPagamento e = ChecaPagamento(l, t, false, "");
    ASSERT_FALSE(e.recusa);
    EXPECT_EQ(e.digitoAgencia, shell::DigitoAgenciaConta("1234"));
    EXPECT_EQ(e.digitoConta, shell::DigitoAgenciaConta("56789"));
    // PIX account type "2" becomes "02"; CNAB 240 takes the paying bank.
    l = LinhaPagamento{};
    l.bancoModalidade = "237";
    l.modalidade = "47";
    l.pixQrcode = "000201";
    l.finalidadeDoc = "01";
    l.tipoConta = "2";
    e = ChecaPagamento(l, t, false, "CNAB 240");
    ASSERT_FALSE(e.recusa);
    EXPECT_EQ(e.tipoConta, "02");
    EXPECT_TRUE(e.codigoBancoDaModalidade);
    // 33 outside 11, 30, 31 clears the barcode.
    l = LinhaPagamento{};
    l.bancoModalidade = "33";
    l.modalidade = "01";
    e = ChecaPagamento(l, t, false, "");
    EXPECT_TRUE(e.limpaCodigoBarra);
    l.modalidade = "11";
    EXPECT_FALSE(ChecaPagamento(l, t, false, "").limpaCodigoBarra);
    // 756: "16" keeps the tax reference, anything else clears it.
    l = LinhaPagamento{};
    l.bancoModalidade = "756";
    l.modalidade = "16";
    e = ChecaPagamento(l, t, false, "");
    EXPECT_FALSE(e.limpaTributo);
    EXPECT_TRUE(e.codigoBancoDaModalidade);
    l.modalidade = "01";
    EXPECT_TRUE(ChecaPagamento(l, t, false, "").limpaTributo);
}

// The history's captions from the design texts: each case as the
// configuration and the title's payments leave them; built twice, the same.
TEST(TituloPagarRegras, TheHistoryCaptionsFollowTheCurrenciesPaid) {
    // Legendas builds the history captions from the configured symbols and the currencies paid.
    // Building them twice must give the same result, so no state carries between calls.
    struct Caso {
        const char* nome;
        EntradaLegendas e;
        std::string nacional, estrangeira;
        bool linha1, linha2;
        std::string legenda1, legenda2;
    };
    auto entrada = [](std::string e1, int conta, std::optional<std::string> i1, std::optional<std::string> i2,
                      bool estrangeiro = false) {
        EntradaLegendas e;
        e.cifraNacional = "R$";
        e.cifraEstrangeira1 = std::move(e1);
        e.contaMoedaInternacional = conta;
        e.cifraInternacional1 = std::move(i1);
        e.cifraInternacional2 = std::move(i2);
        e.tituloEstrangeiro = estrangeiro;
        e.cifraDoTitulo = estrangeiro ? "€" : "";
        return e;
    };
    // With no configuration row, the captions fall back to the plain currency names and only the
    // second line shows.
    EntradaLegendas semConfig;
    semConfig.temConfiguracao = false;
    const std::vector<Caso> casos{
        {"no configuration row", semConfig, "Moeda Nacional", "Moeda Estrangeira", false, true, "Liquidado",
         "Liquidado"},
        {"national only", entrada("", 0, std::nullopt, std::nullopt), "Moeda Nacional (R$) ", "", false,
         false, "Liquidado", "Liquidado"},
        {"a first foreign currency configured", entrada("US$", 0, std::nullopt, std::nullopt),
         "Moeda Nacional (R$) ", "US$", true, false, "Liquidado (US$) ", "Liquidado"},
        {"paid in one foreign currency", entrada("US$", 0, "€", std::nullopt), "Moeda Nacional (R$) ",
         "US$ (€) ", true, false, "Liquidado (€) ", "Liquidado"},
        {"paid in two", entrada("US$", 1, "€", "US$"), "Moeda Nacional (R$) ", "US$ (€) ", true, true,
         "Liquidado (€) ", "Liquidado (US$) "},
        {"international account without foreign payments", entrada("US$", 1, std::nullopt, std::nullopt),
         "Moeda Nacional (R$) ", "US$", false, false, "Liquidado", "Liquidado"},
        {"a foreign title", entrada("US$", 0, "€", std::nullopt, true), "Moeda Nacional (R$) ", "€ (€) ",
         true, false, "Liquidado (€) ", "Liquidado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (int vez = 0; vez < 2; ++vez) {
            const LegendasHistorico l = Legendas(c.e);
            EXPECT_EQ(l.nacional, c.nacional);
            EXPECT_EQ(l.estrangeira, c.estrangeira);
            EXPECT_EQ(l.linha1Visivel, c.linha1);
            EXPECT_EQ(l.linha2Visivel, c.linha2);
            EXPECT_EQ(l.linha1, c.legenda1);
            EXPECT_EQ(l.linha2, c.legenda2);
        }
    }
}

// A new payment row proposes what the open rows leave; an advance's
// balance; what the history paid, reversals taking back.
TEST(TituloPagarRegras, TheProposalTheAdvanceBalanceAndThePaidTotal) {
    // PropostaPagamento proposes the value less the open rows not yet paid, in cents: 1500 - (900
    // - 400) = 1000. So 600.10 less 200.20 + 399.90 is exactly 0.
    EXPECT_DOUBLE_EQ(PropostaPagamento(1500, 0, 0), 1500);
    EXPECT_DOUBLE_EQ(PropostaPagamento(1500, 900, 0), 600);
    EXPECT_DOUBLE_EQ(PropostaPagamento(1500, 900, 400), 1000) << "the paid rows no longer count";
    // Whole cents: nothing left is 0, not the doubles' 1.1e-13.
    EXPECT_EQ(PropostaPagamento(600.10, 200.20 + 399.90, 0), 0.0);
    EXPECT_EQ(PropostaPagamento(600.10, 200.20, 0), 399.90);
    EXPECT_EQ(PropostaPagamento(600.10, 200.20 + 399.90, 399.90), 399.90);
    // The advance balance is the value less both amounts: 100 - 60 - 40 = 0.
    EXPECT_DOUBLE_EQ(SaldoAdiantamento(100, 60, 40), 0);
    EXPECT_DOUBLE_EQ(SaldoAdiantamento(100, 25, 0), 75);
    EXPECT_DOUBLE_EQ(TotalPagoDoHistorico({}), 0);
    // Reversal entries subtract: 300 + 200 - 200 + 50 = 350.
    EXPECT_DOUBLE_EQ(TotalPagoDoHistorico({{false, 300}, {false, 200}, {true, 200}, {false, 50}}), 350);
}

} // namespace
} // namespace zanto::payables
