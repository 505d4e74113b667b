// Table tests of the receivable title rules.
#include "receivables/titulo_receber_regras.h"

#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "shell/U_FuncoesGerais.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zanto::receivables {
namespace {

using Blocos = std::vector<std::string>;

// ---- the list's condition -------------------------------------------------

TEST(RegrasLista, StatusBoxesSwitchTheirBlocks) {
    // Each row gives the three status boxes in the order aberto, liquidado, vencido, and the
    // blocks BlocosDoStatus must return in that exact order.
    struct Caso {
        bool aberto, liquidado, vencido;
        Blocos blocos;
    };
    // Checked by row: aberto alone gives A then B, and adding vencido leaves only A. Liquidado
    // alone gives D, and with vencido it gives C. Vencido alone gives A then C. All three boxes
    // on, or all off, give no block.
    const Caso casos[] = {
        {true, false, false, {"A", "B"}}, {true, true, false, {"F"}}, {true, false, true, {"A"}},
        {false, true, false, {"D"}},      {false, true, true, {"C"}}, {false, false, true, {"A", "C"}},
        {true, true, true, {}},           {false, false, false, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(BlocosDoStatus(c.aberto, c.liquidado, c.vencido), c.blocos)
            << c.aberto << c.liquidado << c.vencido;
}

TEST(RegrasLista, KeyIgnoresStatusButNotUserOrCompany) {
    struct Caso {
        const char* nome;
        PesquisaLista pesquisa;
        Blocos blocos;
    };
    // The positions of PesquisaLista read as key, company, restricted user, then the three status
    // boxes. A nonzero key replaces every status block with "01", even with the boxes off. A
    // company other than 0 puts E first, and a restricted user puts U before everything. So {0, 2,
    // true, false, true, false} gives U, E, D.
    const Caso casos[] = {
        {"default search", {0, 0, false, true, false, false}, {"A", "B"}},
        {"company chosen", {0, 3, false, true, false, false}, {"E", "A", "B"}},
        {"company 0 adds nothing", {0, 0, false, false, true, false}, {"D"}},
        {"by key", {1001, 0, false, true, false, false}, {"01"}},
        {"by key, all status boxes off", {1001, 0, false, false, false, true}, {"01"}},
        {"restricted user by key", {1001, 0, true, true, false, false}, {"U", "01"}},
        {"restricted user, company, settled", {0, 2, true, false, true, false}, {"U", "E", "D"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(BlocosDaPesquisa(c.pesquisa), c.blocos) << c.nome;
}

TEST(RegrasLista, KeyBlockIsComparedWithEqualsWhateverTheOperatorBox) {
    // The key block is written with "==" so the test can show that the rewrite replaces it.
    const std::string chave =
        "AND /*CRITERIO-01(I)*/ TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER == :CHAVE /*CRITERIO-01(F)*/\n";
    const std::string numero = "AND /*CRITERIO-02(I)*/ NUMERO_TITULO == :NUMERO /*CRITERIO-02(F)*/\n";
    const std::string texto = chave + numero;
    // The search's operator goes on its own block; the key block always "=".
    std::string sql = shell::TrocaOperadorTexto(texto, NomeDoBloco("02"), "Contendo");
    // The search's operator "Contendo" goes only on block 02 and turns its "==" into LIKE.
    // kOperadorChave then rewrites block 01 to a plain "=".
    sql = shell::TrocaOperadorTexto(sql, NomeDoBloco("01"), kOperadorChave);
    EXPECT_NE(sql.find("SEQUENCIAL_TITULO_RECEBER = :CHAVE"), std::string::npos) << sql;
    EXPECT_NE(sql.find("NUMERO_TITULO LIKE :NUMERO"), std::string::npos) << sql;
    // No "==" left anywhere shows that both blocks were rewritten and that neither call touched
    // the other's block.
    EXPECT_EQ(sql.find("=="), std::string::npos) << sql;
}

// ---- origin options -------------------------------------------------------

TEST(RegrasOrigem, ConversionMovesWithMonthlyFees) {
    // OpcoesOrigem(true) adds one option, "M", at index 5 and pushes "Conversão" ("O") from 5 to
    // 6.
    const auto sem = OpcoesOrigem(false);
    const auto com = OpcoesOrigem(true);
    ASSERT_EQ(sem.size(), 6u);
    ASSERT_EQ(com.size(), 7u);
    // IndiceOrigem gives -1 for a code the list lacks, as "M" is without the flag. D at 0 and F at
    // 2 hold in both lists.
    EXPECT_EQ(IndiceOrigem(sem, "O"), 5);
    EXPECT_EQ(IndiceOrigem(com, "O"), 6);
    EXPECT_EQ(IndiceOrigem(com, "M"), 5);
    EXPECT_EQ(IndiceOrigem(sem, "M"), -1);
    EXPECT_EQ(sem[5].legenda, "Conversão");
    for (const auto& opcoes : {sem, com}) {
        EXPECT_EQ(IndiceOrigem(opcoes, "D"), 0);
        EXPECT_EQ(IndiceOrigem(opcoes, "F"), 2);
    }
}

// ---- field states ---------------------------------------------------------

std::set<std::string> Travados(const EstadoCampos& e) {
    // Only fields whose state is false, meaning locked, go into the set, so the cases compare
    // locked names alone.
    std::set<std::string> r;
    for (const auto& [campo, aberto] : e.campos)
        if (!aberto) r.insert(campo);
    return r;
}

// Every field of the title goes in, for cases where nothing stays open.
std::set<std::string> Todos() { return {CamposDoTitulo().begin(), CamposDoTitulo().end()}; }

// The situation gets edit mode, the given origem and utilizaEmitente set, so the issuer field
// isn't locked by that flag. Everything else keeps SituacaoTitulo's defaults.
SituacaoTitulo Edicao(const char* origem) {
    SituacaoTitulo t;
    t.modo = ModoRegistro::Edicao;
    t.origem = origem;
    t.utilizaEmitente = true;
    return t;
}

TEST(RegrasCampos, EachCaseGivesEveryFieldItsState) {
    using S = std::set<std::string>;
    // These ten fields lock together in most edit cases, so the table builds its expected sets
    // from them.
    const S principais{"NUMERO_TITULO",  "CODIGO_REPRESENTANTE", "CODIGO_CLIENTE",
                       "CODIGO_EMPENHO", "CODIGO_OBJETO_CUSTO",  "CODIGO_INDICE",
                       "VALOR",          "DATA_EMISSAO",         "DATA_VENCIMENTO_ORIGINAL",
                       "DATA_VENCIMENTO"};
    // mais and menos take their first set by value, so principais itself never changes. Each
    // returns the union or the difference.
    const auto mais = [](S a, const S& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const auto menos = [](S a, const S& b) {
        for (const auto& x : b)
            a.erase(x);
        return a;
    };

    // Only two marks are set on the default situation, which the table's cases treat as an insert.
    // With both marks on, nothing is locked.
    SituacaoTitulo insercao;
    insercao.utilizaEmitente = true;
    insercao.dataEmissaoLivre = true;
    // Each variant copies insercao and clears one mark, so its row locks just the field that mark
    // guards.
    SituacaoTitulo insercaoSemJanela = insercao;
    insercaoSemJanela.dataEmissaoLivre = false;
    SituacaoTitulo insercaoSemEmitente = insercao;
    insercaoSemEmitente.utilizaEmitente = false;

    // Each F variant copies f or fParametro0 and changes one or two marks, so its locked set
    // differs from its base only through them.
    const SituacaoTitulo f = Edicao("F");
    SituacaoTitulo fParametro0 = f;
    fParametro0.especieCobrancaParametro = 0;
    SituacaoTitulo fIntegrado = fParametro0;
    // The chained assignment sets both integration marks. fSoData below sets only dataIntegracao,
    // to show that one mark alone changes nothing.
    fIntegrado.dataIntegracao = fIntegrado.recnoDataflex = true;
    SituacaoTitulo fSoData = fParametro0;
    fSoData.dataIntegracao = true;
    SituacaoTitulo fMetodoC = f;
    fMetodoC.calculoFaturamentoC = true;
    fMetodoC.dataIntegracao = true;
    SituacaoTitulo fReplicado = f;
    fReplicado.replicacao = true;

    // outra0 keeps alterarTitulo at its default, while outra1 sets "1". Their rows differ by the
    // ten main fields plus the two charge fields.
    SituacaoTitulo outra1 = Edicao("T");
    outra1.alterarTitulo = "1";
    const SituacaoTitulo outra0 = Edicao("T");
    SituacaoTitulo consulta = Edicao("T");
    consulta.consulta = true;
    consulta.alterarTitulo = "1";
    SituacaoTitulo romaneio = Edicao("T");
    romaneio.alterarTitulo = "1";
    romaneio.romaneio = true;

    // The four D titles are manual with alterarTitulo "1" and differ only in situacaoAprovacao.
    // Only the pending one, "P", leaves the main fields open.
    SituacaoTitulo dPendente = Edicao("D");
    dPendente.manual = true;
    dPendente.alterarTitulo = "1";
    dPendente.situacaoAprovacao = "P";
    SituacaoTitulo dN = dPendente, dA = dPendente, dR = dPendente;
    dN.situacaoAprovacao = "N";
    dA.situacaoAprovacao = "A";
    dR.situacaoAprovacao = "R";

    // These variants start from outra1 or insercao and add one fact each: the charge-parameters
    // lock, a "CO" species with or without a correspondent bank, the instruction flags, a receipt,
    // or an advance.
    SituacaoTitulo parametrosCobranca = outra1;
    parametrosCobranca.consultaParametrosCobranca = true;
    SituacaoTitulo especieCO = insercao;
    especieCO.especieCobranca = true;
    especieCO.tipoEspecieCobranca = "CO";
    SituacaoTitulo especieCOCorresp = especieCO;
    especieCOCorresp.bancoCorrespondente = true;
    SituacaoTitulo instrucoes = outra1;
    instrucoes.instrucaoLocal = instrucoes.instrucaoDesconto = true;
    SituacaoTitulo recebido = outra1;
    recebido.possuiRecebimentos = true;
    SituacaoTitulo adiantamento = outra1;
    adiantamento.adiantamento = true;

    struct Caso {
        const char* nome;
        SituacaoTitulo titulo;
        S travados;
    };
    // Example: F locks the ten main fields plus CODIGO_EMPRESA, and replicacao reopens
    // CODIGO_EMPRESA. Parameter 0 adds MORA_DIARIA and ID_ESPECIE_COBRANCA, but both integration
    // marks reopen those two and also CODIGO_CLIENTE and CODIGO_REPRESENTANTE. METODO_C with
    // dataIntegracao opens NUMERO_TITULO. consulta and consultaParametrosCobranca lock every
    // field.
    const Caso casos[] = {
        {"insert, issue-date window on", insercao, {}},
        {"insert, no window: issue date locked", insercaoSemJanela, {"DATA_EMISSAO"}},
        {"insert, issuer not used", insercaoSemEmitente, {"CODIGO_CLIENTE_EMITENTE"}},
        {"F", f, mais(principais, {"CODIGO_EMPRESA"})},
        {"F with replication", fReplicado, principais},
        {"F, species parameter 0", fParametro0,
         mais(principais, {"CODIGO_EMPRESA", "MORA_DIARIA", "ID_ESPECIE_COBRANCA"})},
        {"F, parameter 0, integrated", fIntegrado,
         menos(mais(principais, {"CODIGO_EMPRESA"}), {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE"})},
        {"F, parameter 0, one mark only", fSoData,
         mais(principais, {"CODIGO_EMPRESA", "MORA_DIARIA", "ID_ESPECIE_COBRANCA"})},
        {"F, invoicing METODO_C opens the number", fMetodoC,
         menos(mais(principais, {"CODIGO_EMPRESA"}), {"NUMERO_TITULO"})},
        {"M", Edicao("M"), mais(principais, {"CODIGO_EMPRESA"})},
        {"P", Edicao("P"), {"CODIGO_CLIENTE", "CODIGO_EMPRESA", "DATA_EMISSAO"}},
        {"other origin, ALTERAR_TITULO 1", outra1, {"CODIGO_EMPRESA", "DATA_EMISSAO"}},
        {"other origin, ALTERAR_TITULO 0", outra0,
         mais(principais, {"CODIGO_EMPRESA", "MORA_DIARIA", "ID_ESPECIE_COBRANCA"})},
        {"consultation", consulta, Todos()},
        {"shipping list",
         romaneio,
         {"CODIGO_CLIENTE", "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "DATA_EMISSAO"}},
        {"D pending", dPendente, {"CODIGO_EMPRESA", "DATA_EMISSAO"}},
        {"D sent", dN, mais(principais, {"CODIGO_EMPRESA"})},
        {"D approved", dA, mais(principais, {"CODIGO_EMPRESA"})},
        {"D rejected", dR, mais(principais, {"CODIGO_EMPRESA"})},
        {"collection parameters only", parametrosCobranca, Todos()},
        {"CO species forces its bank", especieCO, {"CODIGO_BANCO"}},
        {"CO species with a correspondent", especieCOCorresp, {}},
        {"instructions on local company and discount",
         instrucoes,
         {"CODIGO_EMPRESA", "DATA_EMISSAO", "CODIGO_EMPRESA_LOCAL", "DESCONTO", "DATA_DESCONTO"}},
        {"settled once: index locked", recebido, {"CODIGO_EMPRESA", "DATA_EMISSAO", "CODIGO_INDICE"}},
        {"reimburses an advance: client locked",
         adiantamento,
         {"CODIGO_EMPRESA", "DATA_EMISSAO", "CODIGO_CLIENTE"}},
    };
    // Each case is checked twice. The state map must hold one entry per title field, so a missing
    // or extra name fails. Then the locked names must match exactly.
    for (const auto& c : casos) {
        const EstadoCampos e = EstadoDosCampos(c.titulo);
        // The size check catches a field the rules forget, which Travados alone would treat as
        // open.
        EXPECT_EQ(e.campos.size(), CamposDoTitulo().size()) << c.nome;
        EXPECT_EQ(Travados(e), c.travados) << c.nome;
    }
}

TEST(RegrasCampos, OriginOptionsAndLockFlags) {
    SituacaoTitulo insercao;
    // The origin list of a plain insert has six options, and only the first two can be chosen.
    EXPECT_EQ(EstadoDosCampos(insercao).origens, (std::vector<bool>{true, true, false, false, false, false}));
    insercao.academico = true;
    EXPECT_EQ(EstadoDosCampos(insercao).origens,
              (std::vector<bool>{true, true, false, false, false, false, false}));
    // academico lengthens the list to seven entries, and romaneio then disables all of them. An
    // edited D title disables all six.
    insercao.romaneio = true;
    EXPECT_EQ(EstadoDosCampos(insercao).origens, std::vector<bool>(7, false));
    EXPECT_EQ(EstadoDosCampos(Edicao("D")).origens, std::vector<bool>(6, false));

    // This is a manual D title sent for approval ("N") that also has the charge-parameters lock.
    SituacaoTitulo enviado = Edicao("D");
    enviado.manual = true;
    enviado.situacaoAprovacao = "N";
    enviado.consultaParametrosCobranca = true;
    // A locked manual title skips the collection-parameters lock.
    EXPECT_TRUE(EstadoDosCampos(enviado).edicaoTravada);
    // When the approval lock applies, the title is locked for editing but somenteSair stays false.
    EXPECT_FALSE(EstadoDosCampos(enviado).somenteSair);
    enviado.situacaoAprovacao = "";
    // With situacaoAprovacao emptied the approval lock lifts. The charge-parameters lock then
    // leaves only leaving the screen, so somenteSair is true.
    EXPECT_FALSE(EstadoDosCampos(enviado).edicaoTravada);
    EXPECT_TRUE(EstadoDosCampos(enviado).somenteSair);
}

TEST(RegrasCampos, UnlockingTheTitleOpensWhatAnInsertOpens) {
    // Parameter 0 starts this D title with MORA_DIARIA and ID_ESPECIE_COBRANCA among its locked
    // fields.
    SituacaoTitulo t = Edicao("D");
    t.especieCobrancaParametro = 0;
    EstadoCampos e = EstadoDosCampos(t);
    // HabilitaEdicaoTitulo changes e in place. With true every field opens, as on an insert.
    HabilitaEdicaoTitulo(e, t, true);
    EXPECT_EQ(Travados(e), (std::set<std::string>{}));
    // The second call starts from the all-open state. With false it relocks VALOR and MORA_DIARIA
    // but leaves CODIGO_BANCO open.
    HabilitaEdicaoTitulo(e, t, false);
    EXPECT_FALSE(e.campos["VALOR"]);
    EXPECT_FALSE(e.campos["MORA_DIARIA"]);
    EXPECT_TRUE(e.campos["CODIGO_BANCO"]);
}

TEST(RegrasCampos, BoletoButtonsByTitleAndLocks) {
    using Botoes = std::map<std::string, bool>;
    // This builds a map that gives every name from BotoesBoleto the same value.
    const auto todos = [](bool v) {
        Botoes b;
        for (const auto& n : BotoesBoleto())
            b[n] = v;
        return b;
    };
    // Only the view and send buttons are on.
    const Botoes soVerEnviar{{"btnVisualizaBoleto", true},
                             {"btnEnvia", true},
                             {"btnNovoBoleto", false},
                             {"btnSubstituirBoleto", false},
                             {"btnComplementar", false}};
    // muda is applied to Edicao("D"). aba is compared with BotoesDaAbaBoleto and mostra with
    // EstadoDosCampos' botoes. An empty mostra means the show step changes no button.
    struct Caso {
        const char* nome;
        std::function<void(SituacaoTitulo&)> muda;
        Botoes aba;    // entering the "Boleto" tab
        Botoes mostra; // what the show step decides
    };
    // A species under METODO_A enables every button unless notaSaida is set. A "CO" species with
    // notaSaida, or origin F, also enables them all. autorizacaoFornecedor narrows both steps to
    // view and send. Adding consultaParametrosCobranca turns send off too, and its show-step map
    // has no btnVisualizaBoleto entry, so that step leaves the view button alone.
    const Caso casos[] = {
        {"manual title, no species", {}, todos(false), {}},
        {"species under METODO_A",
         [](SituacaoTitulo& t) { t.especieCobranca = t.calculoFaturamentoA = true; },
         todos(true),
         {}},
        {"species under METODO_A with an invoice",
         [](SituacaoTitulo& t) { t.especieCobranca = t.calculoFaturamentoA = t.notaSaida = true; },
         todos(false),
         {}},
        {"species without METODO_A", [](SituacaoTitulo& t) { t.especieCobranca = true; }, todos(false), {}},
        {"bank collection species",
         [](SituacaoTitulo& t) {
             t.especieCobranca = t.notaSaida = true;
             t.tipoEspecieCobranca = "CO";
         },
         todos(true),
         {}},
        {"invoiced title", [](SituacaoTitulo& t) { t.origem = "F"; }, todos(true), {}},
        {"authorised by a supplier",
         [](SituacaoTitulo& t) {
             t.origem = "F";
             t.autorizacaoFornecedor = true;
         },
         soVerEnviar, soVerEnviar},
        {"billing parameters consulted",
         [](SituacaoTitulo& t) {
             t.origem = "F";
             t.autorizacaoFornecedor = true;
             t.consultaParametrosCobranca = true;
         },
         {{"btnVisualizaBoleto", true},
          {"btnEnvia", false},
          {"btnNovoBoleto", false},
          {"btnSubstituirBoleto", false},
          {"btnComplementar", false}},
         {{"btnEnvia", false},
          {"btnNovoBoleto", false},
          {"btnSubstituirBoleto", false},
          {"btnComplementar", false}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        SituacaoTitulo t = Edicao("D");
        // The first row's muda is an empty std::function, so it is only called when set.
        if (c.muda) c.muda(t);
        EXPECT_EQ(BotoesDaAbaBoleto(t), c.aba);
        EXPECT_EQ(EstadoDosCampos(t).botoes, c.mostra);
    }
    // A manual title opened locked leaves the buttons as they are.
    SituacaoTitulo travado = Edicao("D");
    // The approval lock on a manual title ("N") keeps the show step silent, even with
    // autorizacaoFornecedor, which alone would give soVerEnviar.
    travado.manual = true;
    travado.situacaoAprovacao = "N";
    travado.autorizacaoFornecedor = true;
    EXPECT_TRUE(EstadoDosCampos(travado).botoes.empty());
}

// ---- approval -------------------------------------------------------------

TEST(RegrasAprovacao, StateTextsAndColours) {
    // Each row gives a situation code and what it must map to: description, approval code,
    // background and text colours, and button label.
    struct Caso {
        std::string situacao, descricao, aprova;
        TColor fundo, texto;
        std::string rotulo;
    };
    // An empty situation reads as "Aprovado" with approval code "A", yet it keeps the background
    // of "P". Only "R" changes the label, to "Reprovação".
    const Caso casos[] = {
        {"P", "Pendente", "P", 0xE4782B, clWhite, "Aprovação"},
        {"N", "Aguardando Aprovação", "N", clYellow, clBlack, "Aprovação"},
        {"A", "Aprovado", "A", 0x0F9E00, clWhite, "Aprovação"},
        {"R", "Reprovado", "R", clRed, clWhite, "Reprovação"},
        {"", "Aprovado", "A", 0xE4782B, clWhite, "Aprovação"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(DescricaoSituacao(c.situacao), c.descricao) << c.situacao;
        EXPECT_EQ(SituacaoAprova(c.situacao), c.aprova) << c.situacao;
        const auto cor = CorDaSituacao(c.situacao);
        EXPECT_EQ(cor.fundo, c.fundo) << c.situacao;
        EXPECT_EQ(cor.texto, c.texto) << c.situacao;
        EXPECT_EQ(cor.rotulo, c.rotulo) << c.situacao;
    }
}

TEST(RegrasAprovacao, ButtonShowsOnlyForManualTitlesUnderObligatoryApproval) {
    struct Caso {
        bool obrigatoria, manual, diversos;
        std::string situacao;
        BotaoAprovacao botao;
    };
    // The button shows only when all three flags are true. "P" and an empty situation get the send
    // caption, and "N" and "A" get the return caption. Turning any one flag off yields the value
    // built from {}.
    const Caso casos[] = {
        {true, true, true, "P", {true, kLegendaEnviar, "Enviar Título para Aprovação"}},
        {true, true, true, "", {true, kLegendaEnviar, "Enviar Título para Aprovação"}},
        {true, true, true, "N", {true, kLegendaRetornar, "Retornar Enviar Título Edição"}},
        {true, true, true, "A", {true, kLegendaRetornar, "Retornar Enviar Título Edição"}},
        {false, true, true, "P", {}},
        {true, false, true, "P", {}},
        {true, true, false, "P", {}},
    };
    for (const auto& c : casos) {
        const auto b = ConfiguraEnvioAprovacao(c.obrigatoria, c.manual, c.diversos, c.situacao);
        EXPECT_EQ(b.visivel, c.botao.visivel);
        EXPECT_EQ(b.legenda, c.botao.legenda);
        EXPECT_EQ(b.dica, c.botao.dica);
    }
}

TEST(RegrasAprovacao, EachPressRefusesOrAsksAndMoves) {
    struct Caso {
        const char* nome;
        bool baixado;
        std::string situacao, legenda;
        std::string recusa, pergunta, nova, legendaDepois;
        bool editavel;
    };
    // A refusal leaves the question, the new situation and the caption empty. A settled title is
    // refused before its situation is looked at, and "N" is refused while it waits. "P" asks,
    // moves to "N" and locks editing. "A" and "R" ask and return to "P" with editing open.
    const Caso casos[] = {
        {"send", false, "P", kLegendaEnviar, "", "Deseja Enviar para Aprovação o Título à Receber?", "N",
         kLegendaRetornar, false},
        {"pending refuses", false, "N", kLegendaRetornar,
         "Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de "
         "Aprovação para Reabrir e realizar novas alterações!.",
         "", "", "", false},
        {"approved asks and returns", false, "A", kLegendaRetornar, "",
         "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?", "P", kLegendaEnviar, true},
        {"rejected returns", false, "R", kLegendaRetornar, "",
         "Deseja Retornar para Edição o Título à Receber?", "P", kLegendaEnviar, true},
        {"settled refuses", true, "P", kLegendaEnviar, "Operação não permitida! O Título já foi baixado.", "",
         "", "", false},
    };
    for (const auto& c : casos) {
        const auto p = PedidoAprovacao(c.baixado, c.situacao, c.legenda);
        EXPECT_EQ(p.recusa, c.recusa) << c.nome;
        EXPECT_EQ(p.pergunta, c.pergunta) << c.nome;
        EXPECT_EQ(p.novaSituacao, c.nova) << c.nome;
        EXPECT_EQ(p.botao.legenda, c.legendaDepois) << c.nome;
        EXPECT_EQ(p.editavel, c.editavel) << c.nome;
        // The description is checked only when the situation moves, against DescricaoSituacao of
        // the new code. For example, "N" gives "Aguardando Aprovação".
        if (!c.nova.empty()) {
            EXPECT_EQ(p.descricao, DescricaoSituacao(c.nova)) << c.nome;
        }
    }
}

// ---- amounts ----------------------------------------------------------------

TEST(RegrasValores, RoundsTiesToEven) {
    struct Caso {
        int digitos;
        double valor, esperado;
    };
    // Ties go to the even digit: 0.125 becomes 0.12 because 2 is even, and 0.375 becomes 0.38
    // because 8 is even. Negative values mirror this, and 4 digits behave the same way (0.00125
    // becomes 0.0012).
    const Caso casos[] = {
        {2, 0.125, 0.12},   {2, 0.375, 0.38},     {2, 1000.004, 1000.0},
        {2, -0.125, -0.12}, {4, 0.00125, 0.0012}, {4, 1.23456, 1.2346},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(ArredondarValor(c.digitos, c.valor), c.esperado) << c.valor;
    // Only 2 and 4 digits are expected, and 3 throws Exception.
    EXPECT_THROW(ArredondarValor(3, 1.0), Exception);
}

TEST(RegrasValores, InterestAndFineBySettingInOppositeSenses) {
    struct Caso {
        const char* calculoMora;
        const char* calculoMulta;
        double mora, multa;
        std::optional<double> moraDiaria, valorMulta;
    };
    // On 1000.00, METODO_C in calculoMora gives moraDiaria 2.0 and otherwise 20.0, which is 1000 ×
    // 2 / 100. The fine goes the opposite way: METODO_C gives 20.0 and otherwise 2.0. A zero rate
    // leaves the amount unset.
    const Caso casos[] = {
        {"METODO_C", "", 2, 2, 2.0, 2.0},           {"", "METODO_C", 2, 2, 20.0, 20.0},
        {"METODO_C", "METODO_C", 2, 2, 2.0, 20.0},  {"", "", 2, 2, 20.0, 2.0},
        {"", "", 0, 0, std::nullopt, std::nullopt},
    };
    for (const auto& c : casos) {
        const auto r = CalculaMoraMulta(1000.00, c.mora, c.multa, c.calculoMora, c.calculoMulta);
        EXPECT_EQ(r.moraDiaria, c.moraDiaria) << c.calculoMora << "/" << c.calculoMulta;
        EXPECT_EQ(r.multa, c.valorMulta) << c.calculoMora << "/" << c.calculoMulta;
        // A field is left open exactly when its rate is 0.
        EXPECT_EQ(r.moraAberta, c.mora == 0);
        EXPECT_EQ(r.multaAberta, c.multa == 0);
    }
}

TEST(RegrasValores, DiscountDate) {
    // With the first flag on and 5, the date stays and can be edited, while 0 clears it. With the
    // flag off the date is read-only, and 0 doesn't clear it.
    EXPECT_FALSE(AjustaDataDesconto(true, 5).limpaData);
    EXPECT_FALSE(AjustaDataDesconto(true, 5).dataSomenteLeitura);
    EXPECT_TRUE(AjustaDataDesconto(true, 0).limpaData);
    EXPECT_TRUE(AjustaDataDesconto(false, 5).dataSomenteLeitura);
    EXPECT_FALSE(AjustaDataDesconto(false, 0).limpaData);
}

// ---- the bank account -----------------------------------------------------

TEST(RegrasValores, ForeignCurrencyAndTheConvertedAmounts) {
    // An empty first Variant is never foreign, and equal values aren't either. 2 against 1 is
    // foreign, and so is 2 against an empty second Variant.
    EXPECT_FALSE(MoedaEstrangeira(Variant(), Variant(1)));
    EXPECT_FALSE(MoedaEstrangeira(Variant(1), Variant(1)));
    EXPECT_TRUE(MoedaEstrangeira(Variant(2), Variant(1)));
    EXPECT_TRUE(MoedaEstrangeira(Variant(2), Variant()));

    // With index 2 and rate 5.25, 100 converts to 100 × 5.25 = 525 for both the converted and the
    // updated amount. The open amount is 525, and the converted total holds the unconverted 100.
    const ValoresConvertidos dolar = ConverteValor(100, 2, 5.25);
    EXPECT_DOUBLE_EQ(dolar.valorConvertido, 525);
    EXPECT_DOUBLE_EQ(dolar.valorAtualizado, 525);
    ASSERT_TRUE(dolar.valorAberto && dolar.valorTotalConvertido);
    EXPECT_DOUBLE_EQ(*dolar.valorAberto, 525);
    EXPECT_DOUBLE_EQ(*dolar.valorTotalConvertido, 100);
    // Index 1 keeps the open and total amounts the row has.
    const ValoresConvertidos real = ConverteValor(100, 1, 1);
    // Index 1 leaves both optionals unset, so the row's existing open and total amounts stay.
    EXPECT_FALSE(real.valorAberto || real.valorTotalConvertido);
    EXPECT_DOUBLE_EQ(real.valorConvertido, 100);
}

TEST(RegrasConta, CommitmentOrAccountingAccountRefusals) {
    struct Caso {
        int plano;
        std::optional<EmpenhoLido> lido;
        std::string recusa;
    };
    // Under plano 0 the second and third fields of EmpenhoLido decide, and a row that can't be
    // read counts as deactivated. Under plano 1 a set first field refuses with the last-level
    // message, which carries the number "4010". That check comes before the deactivated check.
    const Caso casos[] = {
        {0, EmpenhoLido{0, 1, 1}, ""},
        {0, EmpenhoLido{0, 0, 1}, "Empenho Desativado!!"},
        {0, EmpenhoLido{0, 1, 0}, "Empenho não ativado para Financeiro!!"},
        {0, std::nullopt, "Empenho Desativado!!"},
        {0, EmpenhoLido{1, 1, 1}, ""}, // sub-accounts count only under the unified chart
        {1, EmpenhoLido{0, 1, 1}, ""},
        {1, EmpenhoLido{1, 0, 0},
         "Não pode haver lançamentos para conta 4010 porque ela não é do Ultimo Nível"},
        {1, EmpenhoLido{0, 0, 0}, "Conta Contábil Desativada!!"},
        {1, EmpenhoLido{0, 1, 0}, "Conta Contábil não ativada para Financeiro!!"},
        {1, std::nullopt, "Conta Contábil Desativada!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.recusa);
        EXPECT_EQ(RecusaEmpenho(c.plano, "4010", c.lido), c.recusa);
    }
}

TEST(RegrasConta, TheAccountDecidesTheCostObject) {
    struct Caso {
        const char* nome;
        std::optional<ContaContabilLida> conta;
        bool preenche, limpa, aberto;
    };
    // A cost centre with exactly one object fills it in. Two objects, or none, leave the field
    // open. No cost centre, or no account, clears it.
    const Caso casos[] = {
        {"one cost object", ContaContabilLida{1, 1, Variant(12), "LOJA"}, true, false, false},
        {"several", ContaContabilLida{1, 2, Variant(), ""}, false, false, true},
        {"cost centre without objects", ContaContabilLida{1, 0, Variant(), ""}, false, false, true},
        {"no cost centre", ContaContabilLida{0, 1, Variant(12), "LOJA"}, false, true, false},
        {"no account", std::nullopt, false, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const ObjetoCustoDaConta d = DecideObjetoCusto(c.conta);
        EXPECT_EQ(d.preenche, c.preenche);
        EXPECT_EQ(d.limpa, c.limpa);
        EXPECT_EQ(d.aberto, c.aberto);
    }
}

TEST(RegrasConta, TypedNumberDecision) {
    // Empty text clears the account whatever the mode. Modes 0 and 1 look the number up, and mode
    // 2 opens the search.
    EXPECT_EQ(DecideNumeroConta("", 3), AcaoNumeroConta::Limpa);
    EXPECT_EQ(DecideNumeroConta("123", 0), AcaoNumeroConta::BuscaPorNumero);
    EXPECT_EQ(DecideNumeroConta("123", 1), AcaoNumeroConta::BuscaPorNumero);
    EXPECT_EQ(DecideNumeroConta("123", 2), AcaoNumeroConta::Pesquisa);
}

TEST(RegrasConta, ValidatesAgainstTheFetchedAccount) {
    // Positionally the title has bank 237, account 10, number "4455", is not settled, and belongs
    // to company 1. The remembered pair 0, 0 differs from 237, 10, so a read is needed.
    const ContaDoTitulo titulo{237, 10, "4455", false, 1};
    ContaLida simples;
    simples.nome = "Conta Movimento";
    simples.sequencial = 10;
    simples.numero = "4455";
    simples.codigoBanco = 237;
    simples.codigoEmpresa = 1;

    // An account never checked: read it.
    ASSERT_TRUE(ContaPrecisaLeitura(titulo, 0, 0));
    // When nothing is read, the refusal is kContaInvalida and the sequence and name columns are
    // set to null.
    auto r = ValidaContaCorrente(titulo, 0, 0, true, std::nullopt);
    EXPECT_EQ(r.recusa, kContaInvalida);
    EXPECT_TRUE(r.colunas.at("SEQUENCIAL_CONTA_CORRENTE").isNull());
    EXPECT_TRUE(r.colunas.at("NOME_CONTA_CORRENTE").isNull());

    // An account of company 2 is refused only when the fourth argument is true.
    ContaLida outra = simples;
    outra.codigoEmpresa = 2;
    r = ValidaContaCorrente(titulo, 0, 0, true, outra);
    EXPECT_EQ(r.recusa, kContaOutraEmpresa);
    r = ValidaContaCorrente(titulo, 0, 0, false, outra);
    EXPECT_EQ(r.recusa, "") << "without local companies any company's account will do";

    // A matching account fills its columns and returns oldBanco 237 and oldConta 10. Passing them
    // back stops the next read.
    r = ValidaContaCorrente(titulo, 0, 0, true, simples);
    EXPECT_EQ(r.recusa, "");
    EXPECT_EQ(r.colunas.at("NOME_CONTA_CORRENTE").toString(), "Conta Movimento");
    EXPECT_EQ(r.colunas.at("SEQUENCIAL_CONTA_CORRENTE").toDouble(), 10);
    EXPECT_TRUE(r.colunas.at("BANCO_CORRESPONDENTE").isNull());
    EXPECT_EQ(r.oldBanco, 237);
    EXPECT_EQ(r.oldConta, 10);
    // Remembered: the same account is not read again.
    EXPECT_FALSE(ContaPrecisaLeitura(titulo, r.oldBanco, r.oldConta));

    // When the account read has a correspondent, the title's main columns take the correspondent's
    // values (20, bank 1, "9900"). The *_CORRES columns keep the account read (10, 237, "4455").
    ContaLida correspondente = simples;
    correspondente.correspondente = 1;
    correspondente.seqCorrespondente = 20;
    correspondente.numeroCorrespondente = "9900";
    correspondente.bancoCorrespondente = 1;
    correspondente.nomeCorrespondente = "Conta do Correspondente";
    correspondente.nomeBanco = "Bradesco";
    r = ValidaContaCorrente(titulo, 0, 0, true, correspondente);
    EXPECT_EQ(r.recusa, "");
    EXPECT_EQ(r.colunas.at("SEQUENCIAL_CONTA_CORRENTE").toDouble(), 20);
    EXPECT_EQ(r.colunas.at("CODIGO_BANCO").toInt(), 1);
    EXPECT_EQ(r.colunas.at("NUMERO_CONTA").toString(), "9900");
    EXPECT_EQ(r.colunas.at("NOME_CONTA_CORRENTE").toString(), "Conta do Correspondente");
    EXPECT_EQ(r.colunas.at("SEQ_CONTA_CORRESPONDENTE").toDouble(), 10);
    EXPECT_EQ(r.colunas.at("BANCO_CORRESPONDENTE").toInt(), 237);
    EXPECT_EQ(r.colunas.at("NUMERO_CONTA_CORRES").toString(), "4455");
    EXPECT_EQ(r.colunas.at("NOME_CONTA_CORRES").toString(), "Conta Movimento");
    EXPECT_EQ(r.colunas.at("NOME_BANCO_CORRESPONDENTE").toString(), "Bradesco");
    // Saved again on the correspondent: nothing to read, nothing moves.
    const ContaDoTitulo movido{1, 20, "9900", false, 1};
    // The moved title matches the remembered pair 1, 20, so nothing is read and no column is
    // returned even without an account.
    EXPECT_FALSE(ContaPrecisaLeitura(movido, r.oldBanco, r.oldConta));
    EXPECT_TRUE(ValidaContaCorrente(movido, r.oldBanco, r.oldConta, true, std::nullopt).colunas.empty());

    // A settled title is not checked; an empty number empties the account.
    ContaDoTitulo baixado = titulo;
    // A settled title returns no columns even though no account was read.
    baixado.baixado = true;
    EXPECT_TRUE(ValidaContaCorrente(baixado, 0, 0, true, std::nullopt).colunas.empty());
    // An empty number is not refused. It sets seven columns and resets oldConta to 0.
    const ContaDoTitulo semNumero{237, 10, "", false, 1};
    r = ValidaContaCorrente(semNumero, 0, 0, true, std::nullopt);
    EXPECT_EQ(r.recusa, "");
    EXPECT_EQ(r.colunas.size(), 7u);
    EXPECT_EQ(r.oldConta, 0);
}

// ---- save checks ----------------------------------------------------------

TEST(RegrasGravacao, AdvanceCeiling) {
    // Positionally: advance 1000.00, its date, 400.00 compensated and 300.00 already reimbursed.
    const Adiantamento a{1000.00, EncodeDate(2026, 3, 2), 400.00, 300.00};
    // 300 + 300 + 400 = 1000 exactly passes. At 300.01 the reimbursements reach 600.01, and with
    // the 400 compensated they exceed 1000, which gives the message with those figures.
    EXPECT_EQ(RecusaAdiantamento(300.00, a), "");
    EXPECT_EQ(
        RecusaAdiantamento(300.01, a),
        "Este título pertence a um Adiantamento de Fornecedores do dia 02/03/2026.A somatória dos "
        "ressarcimentos: 600,01 com valor compensado :400,00, ultrapassa o valor do adiantamento:1000,00. "
        "Por Favor, verifique!");
}

TEST(RegrasGravacao, IssueDateWindow) {
    const TDateTime hoje = EncodeDateTime(2026, 3, 10, 15, 30, 0);
    // The window is on only when the first flag is true, the origin is "D" and the days are above
    // 0.
    EXPECT_TRUE(HabilitarDataEmissao(true, "D", 5));
    EXPECT_FALSE(HabilitarDataEmissao(true, "D", 0));
    EXPECT_FALSE(HabilitarDataEmissao(false, "D", 5));
    EXPECT_FALSE(HabilitarDataEmissao(true, "P", 5));
    struct Caso {
        int dia;
        bool passa;
    };
    // From the 10th with 5 days, the 5th to the 10th pass inclusive. The 4th and the 11th are
    // refused with the same range message. The 15:30 time on hoje doesn't shut out the 10th
    // itself.
    const Caso casos[] = {{4, false}, {5, true}, {8, true}, {10, true}, {11, false}};
    for (const auto& c : casos) {
        const auto msg = RecusaDataEmissao(true, hoje, 5, EncodeDate(2026, 3, c.dia));
        EXPECT_EQ(msg.empty(), c.passa) << c.dia;
        if (!c.passa) {
            EXPECT_EQ(msg, "Data de Emissão não permitida!\r Informe uma data entre 05/03/2026 e 10/03/2026");
        }
    }
    // With 0 days the window is off: any date passes.
    for (int dia : {1, 4, 11, 31})
        EXPECT_EQ(RecusaDataEmissao(HabilitarDataEmissao(true, "D", 0), hoje, 0, EncodeDate(2026, 3, dia)),
                  "");
}

TEST(RegrasGravacao, FirstRefusalOfTheChainWins) {
    // com starts every case as an insert and then applies its change.
    const auto com = [](auto muda) {
        FatosGravacao f;
        f.insercao = true;
        muda(f);
        return f;
    };
    struct Caso {
        const char* nome;
        FatosGravacao fatos;
        std::string recusa;
    };
    // Each row also sets a fact that a later rule would refuse, to prove the earlier rule wins.
    // The order runs: F on insert, commitment group, cost object, accounting account, bank
    // account, advance, client, issuer, agent, issue date. For example, "bank account" also makes
    // the client inactive but expects kContaInvalida.
    const Caso casos[] = {
        {"plain insert", com([](auto&) {}), ""},
        {"F insert", com([](auto& f) {
             f.origem = "F";
             f.grupoEmpenhoReceita = false;
         }),
         kOrigemFaturamento},
        {"F edit passes that rule", com([](auto& f) {
             f.origem = "F";
             f.insercao = false;
         }),
         ""},
        {"commitment group", com([](auto& f) { f.grupoEmpenhoReceita = false; }), MensagemGrupoEmpenho(0)},
        {"account group, unified", com([](auto& f) {
             f.grupoEmpenhoReceita = false;
             f.planoContasUnificado = 1;
         }),
         MensagemGrupoEmpenho(1)},
        {"cost object required", com([](auto& f) { f.obrigatorioObjetoCusto = true; }),
         kObjetoCustoObrigatorio},
        {"cost object required, edit", com([](auto& f) {
             f.obrigatorioObjetoCusto = true;
             f.insercao = false;
         }),
         ""},
        {"unified, required", com([](auto& f) {
             f.planoContasUnificado = 1;
             f.possuiObjetoCusto = 2;
             f.obrigatorioObjetoCusto = true;
         }),
         kObjetoCustoObrigatorio},
        {"unified, none given, also in edit", com([](auto& f) {
             f.planoContasUnificado = 1;
             f.possuiObjetoCusto = 1;
             f.insercao = false;
         }),
         kObjetoCustoNaoPermitido},
        {"unified, not allowed", com([](auto& f) {
             f.planoContasUnificado = 1;
             f.possuiObjetoCusto = 1;
             f.objetoCustoVazio = false;
         }),
         kObjetoCustoNaoPermitido},
        {"unified, allowed", com([](auto& f) {
             f.planoContasUnificado = 1;
             f.possuiObjetoCusto = 1;
             f.objetoCustoVazio = false;
             f.objetoCustoPermitido = true;
         }),
         ""},
        {"unified, invalid account", com([](auto& f) {
             f.planoContasUnificado = 1;
             f.contaContabilValida = false;
         }),
         kContaContabilInvalida},
        {"bank account", com([](auto& f) {
             f.recusaConta = kContaInvalida;
             f.clienteInativo = true;
         }),
         kContaInvalida},
        {"advance", com([](auto& f) {
             f.recusaAdiantamento = "acima";
             f.clienteInativo = true;
         }),
         "acima"},
        {"client", com([](auto& f) {
             f.clienteInativo = true;
             f.agenteInativo = true;
         }),
         MensagemInativo("Cliente")},
        {"issuer", com([](auto& f) {
             f.emitenteInativo = true;
             f.agenteInativo = true;
         }),
         MensagemInativo("Emitente")},
        {"agent", com([](auto& f) {
             f.agenteInativo = true;
             f.recusaEmissao = "data";
         }),
         MensagemInativo("Agente")},
        {"issue date last", com([](auto& f) { f.recusaEmissao = "data"; }), "data"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(VerificaGravacao(c.fatos).recusa, c.recusa) << c.nome;

    // Under the unified chart, no cost centre with an object filled asks to clear the object. The
    // test doesn't check a refusal here.
    FatosGravacao semCentro;
    semCentro.planoContasUnificado = 1;
    semCentro.possuiCentroCusto = 0;
    semCentro.objetoCustoVazio = false;
    EXPECT_TRUE(VerificaGravacao(semCentro).limpaObjetoCusto);
    EXPECT_EQ(MensagemInativo("Cliente"),
              "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}

TEST(RegrasGravacao, InsertDefaultsTakeTheListsCompanyElseTheCurrentOne) {
    const TDateTime agora = EncodeDateTime(2026, 3, 10, 9, 15, 0);
    // The positional fields here are key, the list's company, the current company, now and a flag.
    // The list's company 0 falls back to the current company 4. emissao keeps only the date of
    // agora and drops 09:15. The defaults are origin "D", situation "P" and bank number ".".
    auto v = ValoresDeInsercao({1001, 0, 4, agora, false});
    EXPECT_EQ(v.empresa, 4);
    EXPECT_EQ(v.empresaLocal, 4);
    EXPECT_EQ(v.emissao, EncodeDate(2026, 3, 10));
    EXPECT_TRUE(v.preencheLocal);
    EXPECT_EQ(v.origem, "D");
    EXPECT_EQ(v.situacao, "P");
    EXPECT_EQ(v.numeroTituloBanco, ".");
    // The list's company 2 wins over 4, and with the last flag true the local company isn't
    // filled.
    v = ValoresDeInsercao({1002, 2, 4, agora, true});
    EXPECT_EQ(v.empresa, 2);
    EXPECT_EQ(v.empresaLocal, 2);
    EXPECT_FALSE(v.preencheLocal);
}

// ---- instalments ----------------------------------------------------------

TEST(RegrasParcelas, TheTitleNumberSplitsAtTheCompanysSeparator) {
    struct Caso {
        const char* numero;
        const char* separador;
        const char* prefixo;
        const char* parcela;
        int primeira;
    };
    // "/" and "-" both split, whichever separator is given: "123-1" with "/" gives 123 and 1. Only
    // the piece after the first separator counts, and spaces are trimmed. Without a separator the
    // whole text is the instalment and the prefix is empty. An empty or missing instalment becomes
    // "1". PrimeiraParcela is the instalment plus 1 when it is a number and 1 otherwise, as for
    // "ABC".
    const Caso casos[] = {
        {"123/1", "/", "123", "1", 2}, {"123-1", "/", "123", "1", 2},    {"123/1/2", "/", "123", "1", 2},
        {"123/", "/", "123", "1", 2},  {"ABC", "/", "", "ABC", 1},       {"", "/", "", "1", 2},
        {"123/7", "-", "123", "7", 8}, {"NF-12/3", "/", "NF", "12", 13}, {"123/ 4 ", "/", "123", "4", 5},
        {"123/1", "", "", "1", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.numero) + " " + c.separador);
        const NumeroParcelado n = DivideNumeroTitulo(c.numero, c.separador);
        EXPECT_EQ(n.prefixo, c.prefixo);
        EXPECT_EQ(n.parcela, c.parcela);
        EXPECT_EQ(PrimeiraParcela(n.parcela), c.primeira);
    }
}

TEST(RegrasParcelas, TheCountIsNStandaloneAndNMinusOneWhenTheContractsValueMatches) {
    struct Caso {
        int n;
        double valor;
        std::optional<double> contrato;
        int copias;
        const char* recusa;
    };
    // Without a contract the count is n. With one whose value equals n × value in cents, it is n −
    // 1: 3 × 300 = 900 gives 2. 2 × 300 = 600 against 900 is refused, and 1 × 900 gives 0 with no
    // refusal. n of 0 or below is refused.
    const Caso casos[] = {
        {2, 300, std::nullopt, 2, ""},
        {1, 300, std::nullopt, 1, ""},
        {3, 300, 900.0, 2, ""},
        {2, 300, 900.0, 0, kValorContratoDiferente},
        {1, 900, 900.0, 0, ""},
        // 3 × 0.10 is 0.30 in cents, whatever the doubles say.
        {3, 0.1, 0.3, 2, ""},
        {0, 300, std::nullopt, 0, kDigiteParcelas},
        {-2, 300, 900.0, 0, kDigiteParcelas},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.n);
        const QuantidadeParcelas q = ContaParcelas(c.n, c.valor, c.contrato);
        EXPECT_EQ(q.copias, c.copias);
        EXPECT_EQ(q.recusa, c.recusa);
    }
}

TEST(RegrasParcelas, DueDatesFollowTheModeAndWholeNumbersAreRead) {
    const TDateTime d = EncodeDate(2026, 4, 1);
    // With the flag off, due dates step by 30 from d (d+30, d+60). With it on, every instalment
    // keeps d. A count of 0 gives none.
    EXPECT_EQ(VencimentosParcelas(d, 2, false, 30), (std::vector<TDateTime>{d + 30, d + 60}));
    EXPECT_EQ(VencimentosParcelas(d, 2, true, 30), (std::vector<TDateTime>{d, d}));
    EXPECT_TRUE(VencimentosParcelas(d, 0, true, 30).empty());
    // Inteiro trims spaces and accepts a sign. It refuses empty text, decimals, letters, exponent
    // notation and a value too large for an int.
    for (const auto& [texto, valor] :
         std::vector<std::pair<std::string, std::optional<int>>>{{"3", 3},
                                                                 {" 12 ", 12},
                                                                 {"", std::nullopt},
                                                                 {"2,5", std::nullopt},
                                                                 {"abc", std::nullopt},
                                                                 {"1e3", std::nullopt},
                                                                 {"99999999999", std::nullopt},
                                                                 {"-1", -1}})
        EXPECT_EQ(Inteiro(texto), valor) << texto;
}

// ---- collection instructions --------------------------------------------------

TEST(RegrasInstrucao, TheGridsButtonsFollowTheRowItsBankTrailAndApproval) {
    struct Caso {
        const char* nome;
        InstrucaoCorrente i;
        bool consulta;
        int aprovacao;
        bool exclui, modifica;
    };
    // livre is an existing row with no mark. Each copy adds one mark: in a remittance, answered,
    // or needing approval as approved or pending.
    InstrucaoCorrente livre;
    livre.existe = true;
    InstrucaoCorrente remessa = livre, retorno = livre, aprovada = livre, pendente = livre;
    remessa.remessa = true;
    retorno.retorno = true;
    aprovada.necessitaAprovacao = true;
    aprovada.situacaoAprovacao = "A";
    pendente.necessitaAprovacao = true;
    pendente.situacaoAprovacao = "P";
    // With no row neither button works. A remittance, an answer or consultation blocks only
    // deletion. An approved row blocks modification only while approval is in use (1). A pending
    // row blocks nothing.
    const Caso casos[] = {
        {"no row", {}, false, 1, false, false},
        {"free", livre, false, 1, true, true},
        {"in a remittance", remessa, false, 1, false, true},
        {"answered", retorno, false, 1, false, true},
        {"consultation", livre, true, 1, false, true},
        {"approved, approval in use", aprovada, false, 1, true, false},
        {"approved, approval off", aprovada, false, 0, true, true},
        {"pending approval", pendente, false, 1, true, true},
    };
    for (const Caso& c : casos) {
        const EstadoGradeInstrucao e = EstadoDaGradeInstrucao(c.i, c.consulta, c.aprovacao);
        EXPECT_EQ(e.exclui, c.exclui) << c.nome;
        EXPECT_EQ(e.modifica, c.modifica) << c.nome;
    }
}

TEST(RegrasInstrucao, TheBeforePostRefusesInItsOrder) {
    // These facts pass every check: a date complement "15/04/2026" on an open date-type field.
    FatosInstrucao ok{.codigoPreenchido = true,
                      .descricao = "PRORROGAR",
                      .campoModificacao = "D",
                      .complementoAberto = true,
                      .tipoComplemento = "D",
                      .complemento = "15/04/2026"};
    struct Caso {
        const char* nome;
        std::function<void(FatosInstrucao&)> muda;
        std::string texto;
        MsgDlgType tipo;
    };
    const std::string semPermissao =
        "Operação não permitida! Usuário: \"ANA\", não tem permissão na instrução de "
        "cobrança: \"PRORROGAR\".  Por favor, verifique";
    // Each row breaks several facts so that the refusal listed is the first in order. The order
    // is: missing code, permission, species kind ("i" or "I"), goods return, empty complement,
    // then an invalid date. A blank " " complement on a goods return gets the return's message.
    // "31/02/2026" and a two-digit year both count as no date. A text type, or no complement
    // asked, passes.
    const Caso casos[] = {
        {"stored", [](FatosInstrucao&) {}, "", MsgDlgType::Error},
        {"no code, and everything else wrong",
         [](FatosInstrucao& f) {
             f.codigoPreenchido = false;
             f.permissao = 0;
             f.campoModificacao = "I";
         },
         kSemInstrucao, MsgDlgType::Error},
        {"no permission before the species kind",
         [](FatosInstrucao& f) {
             f.permissao = 0;
             f.campoModificacao = "i";
         },
         semPermissao, MsgDlgType::Information},
        {"a species kind before a goods return",
         [](FatosInstrucao& f) {
             f.campoModificacao = "i";
             f.devolucao = true;
         },
         MensagemInstrucaoEspecie(), MsgDlgType::Information},
        {"a goods return's before a missing complement",
         [](FatosInstrucao& f) {
             f.devolucao = true;
             f.complemento = " ";
         },
         kInstrucaoDevolucao, MsgDlgType::Error},
        {"missing complement", [](FatosInstrucao& f) { f.complemento = ""; }, kSemComplemento,
         MsgDlgType::Error},
        {"a date complement that is no date", [](FatosInstrucao& f) { f.complemento = "31/02/2026"; },
         kComplementoNaoData, MsgDlgType::Error},
        {"a date complement half typed", [](FatosInstrucao& f) { f.complemento = "15/04/26"; },
         kComplementoNaoData, MsgDlgType::Error},
        {"a text complement", [](FatosInstrucao& f) { f.tipoComplemento = "C", f.complemento = "PROTESTAR"; },
         "", MsgDlgType::Error},
        {"no complement asked", [](FatosInstrucao& f) { f.complementoAberto = false, f.complemento = ""; },
         "", MsgDlgType::Error},
    };
    // Each case changes a copy of ok, so the rows don't affect each other.
    for (const Caso& c : casos) {
        FatosInstrucao f = ok;
        c.muda(f);
        const RecusaInstrucao r = VerificaInstrucao(f, "ANA");
        EXPECT_EQ(r.texto, c.texto) << c.nome;
        // The message type is compared only when there is a refusal. Permission refusals are
        // Information and the others are Error.
        if (!c.texto.empty()) {
            EXPECT_EQ(r.tipo, c.tipo) << c.nome;
        }
    }
    // A species-kind refusal carries ".:: Atenção ::." as its title.
    FatosInstrucao especie = ok;
    especie.campoModificacao = "I";
    EXPECT_EQ(VerificaInstrucao(especie, "ANA").titulo, ".:: Atenção ::.");
    // Without an instruction name the message leaves out the quoted name and ends "verifique!",
    // unlike the named one.
    EXPECT_EQ(
        MensagemPermissaoInstrucao("ANA", std::nullopt),
        "Operação não permitida! Usuário: \"ANA\", não tem permissão na instrução de cobrança.  Por favor, "
        "verifique!");
}

TEST(RegrasInstrucao, TitleChangingInstructionsAreDeletedNewestFirst) {
    // The arguments are whether the kind changes the title, the newest instruction's date, this
    // one's date, and the goods-return mark.
    const TDateTime antiga = EncodeDateTime(2026, 3, 1, 10, 0, 0), nova = EncodeDateTime(2026, 3, 2, 9, 0, 0);
    EXPECT_EQ(RecusaExclusaoInstrucao(true, nova, antiga, false), kOrdemExclusaoInstrucao);
    EXPECT_EQ(RecusaExclusaoInstrucao(true, nova, nova, false), "");
    EXPECT_EQ(RecusaExclusaoInstrucao(false, nova, antiga, false), "") << "a kind that changes nothing";
    EXPECT_EQ(RecusaExclusaoInstrucao(true, std::nullopt, antiga, false), "");
    // A goods return is refused even in order. When it is also out of order, the order refusal
    // comes first.
    EXPECT_EQ(RecusaExclusaoInstrucao(true, nova, nova, true), kInstrucaoDevolucao);
    EXPECT_EQ(RecusaExclusaoInstrucao(true, nova, antiga, true), kOrdemExclusaoInstrucao) << "order first";
}

TEST(RegrasInstrucao, TheKindSetsTheComplementsMaskAndState) {
    struct Caso {
        int tem;
        const char* tipo;
        bool aberto, leitura;
        const char* mascara;
        std::optional<std::string> valor;
    };
    // With 1 and "D" the field opens with a date mask and its value is left as it is. "C" opens
    // with no mask. "V" opens read-only and is set to ".". With 0 the field closes and is set to
    // "." whatever the type.
    const Caso casos[] = {
        {1, "D", true, false, "99/99/0000", std::nullopt},
        {1, "C", true, false, "", std::nullopt},
        {1, "V", true, true, "", "."},
        {0, "D", false, false, "", "."},
        {0, "", false, false, "", "."},
    };
    for (const Caso& c : casos) {
        const EstadoComplemento e = ComplementoDaInstrucao(c.tem, c.tipo);
        SCOPED_TRACE(std::to_string(c.tem) + c.tipo);
        EXPECT_EQ(e.aberto, c.aberto);
        EXPECT_EQ(e.somenteLeitura, c.leitura);
        EXPECT_EQ(e.mascara, c.mascara);
        EXPECT_EQ(e.valor, c.valor);
    }
}

// ---- follow-up notes ------------------------------------------------------------

TEST(RegrasComentario, OnlyTheAuthorChangesAndTheParametersDecideWhoDeletes) {
    // The author check ignores case and trailing spaces, so "ana " matches "ANA".
    EXPECT_TRUE(PodeAlterarComentario("ana ", "ANA"));
    EXPECT_FALSE(PodeAlterarComentario("BETO", "ANA"));
    struct Caso {
        int proprio, outros;
        const char* autor;
        bool listado, pode;
    };
    // Positionally: may delete own notes, may delete others' notes, the note's author, the user
    // "ana" and whether listado is set. The author's own note can go with the first flag alone.
    // Any note can go with the second flag when listado is set, even the user's own. Others' notes
    // need both of these.
    const Caso casos[] = {
        {1, 0, "ANA", false, true}, {0, 0, "ANA", true, false},   {1, 0, "BETO", true, false},
        {0, 1, "BETO", true, true}, {0, 1, "BETO", false, false}, {1, 1, "BETO", false, false},
        {0, 1, "ANA", true, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PodeExcluirComentario(c.proprio, c.outros, c.autor, "ana", c.listado), c.pode)
            << c.proprio << c.outros << c.autor << c.listado;
    EXPECT_EQ(MensagemExcluirComentario(), "Não foi possível excluir o comentário. Por favor, verifique os "
                                           "parametros de \"Crédito e Cobrança\" nos Parâmetros de Vendas!");
}

TEST(RegrasComentario, ARichTextNoteShowsAsItsPlainText) {
    const std::pair<std::string, std::string> casos[] = {
        {"Cliente pediu prazo", "Cliente pediu prazo"},
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs20 "
         "Liga\\'e7\\'e3o "
         "feita\\par Retornar em 5 dias\\par}",
         "Ligação feita\nRetornar em 5 dias"},
        {"{\\rtf1{\\*\\generator Msftedit;}Pre\\'e7o \\'80 10\\par}", "Preço € 10"},
        {"{\\rtf1 chaves \\{ e \\} e \\\\ barra}", "chaves { e } e \\ barra"},
    };
    for (const auto& [rtf, texto] : casos)
        EXPECT_EQ(TextoDoRtf(rtf), texto) << rtf;
}

TEST(RegrasResumo, TheForeignLiquidadoColumnsFollowTheConfigurationAndTheReceipts) {
    using C = ColunaLiquidado;
    struct Caso {
        const char* nome;
        MoedasDoResumo moedas;
        C primeira, segunda;
    };
    // The MoedasDoResumo fields here are two configured currencies, a third number and two receipt
    // currencies. Receipt currencies win over the configured ones. A third number of 1 hides both
    // columns when there are no receipts, and 2 shows them with empty parentheses. Shown titles
    // end with a space.
    const std::vector<Caso> casos = {
        {"nothing foreign", {}, {false, ""}, {false, ""}},
        {"configured, no receipt",
         {"US$", "€", 0, "", ""},
         {true, "Liquidado (US$) "},
         {true, "Liquidado (€) "}},
        {"international account 2, no receipt",
         {"", "", 2, "", ""},
         {true, "Liquidado () "},
         {true, "Liquidado () "}},
        {"international account 1, no receipt",
         {"US$", "€", 1, "", ""},
         {false, "Liquidado"},
         {false, "Liquidado"}},
        {"one receipt currency", {"US$", "€", 0, "€", ""}, {true, "Liquidado (€) "}, {false, "Liquidado"}},
        {"two receipt currencies, nothing configured",
         {"", "", 0, "€", "US$"},
         {true, "Liquidado (€) "},
         {true, "Liquidado (US$) "}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto [primeira, segunda] = ColunasLiquidado("Liquidado", c.moedas);
        EXPECT_EQ(primeira.visivel, c.primeira.visivel);
        EXPECT_EQ(segunda.visivel, c.segunda.visivel);
        // A title is compared only for a column expected visible, so a hidden column's title isn't
        // checked.
        if (c.primeira.visivel) {
            EXPECT_EQ(primeira.titulo, c.primeira.titulo);
        }
        if (c.segunda.visivel) {
            EXPECT_EQ(segunda.titulo, c.segunda.titulo);
        }
    }
}

TEST(TituloReceberRegras, TodaysRateGoesOnlyForAReceivedTitleAndOnlyWhenItIsNotZeroAlready) {
    struct Caso {
        const char* nome;
        double aberto, n, e1, e2;
        std::optional<double> cotacao;
        bool zera;
    };
    // The rate is zeroed only when nothing is open and something was received in the second or
    // fourth amount. The third amount counts only with an empty rate. A rate already 0, an open
    // 0.01 or nothing received leaves it.
    const Caso casos[] = {
        {"received in reais", 0, 100, 0, 0, 5.1, true},
        {"received in the second currency", 0, 0, 0, 30, 5.1, true},
        {"rate empty", 0, 0, 10, 0, std::nullopt, true},
        {"already 0", 0, 100, 0, 0, 0.0, false},
        {"still open", 0.01, 100, 0, 0, 5.1, false},
        {"nothing received", 0, 0, 0, 0, 5.1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ZeraCotacaoHoje(c.aberto, c.n, c.e1, c.e2, c.cotacao), c.zera);
    }
}

TEST(TituloReceberRegras, TheTransferredCommissionListsEachTitleOnALineOfItsOwn) {
    // An empty list gives empty text. Each title is printed as its number, ", chave " and its key,
    // then "\r", the last one included.
    EXPECT_EQ(TextoComissaoTransferida({}), "");
    EXPECT_EQ(TextoComissaoTransferida({{"F-32", 32}, {"123/2", 1001}}),
              "F-32, chave 32\r123/2, chave 1001\r");
}

TEST(TituloReceberRegras, ABatchIsMarkedByWhoTookItAnAssociatedCompanysByNone) {
    struct Caso {
        bool coligada, banco, factoring;
        MarcasBordero marcas;
    };
    // The arguments are coligada, banco and factoring. An associated company gets no mark. A bank
    // takes precedence over factoring, so banco and factoring together mark the bank only. With
    // neither, there is no mark.
    for (const Caso& c : {Caso{false, true, false, {true, false}}, Caso{false, true, true, {true, false}},
                          Caso{false, false, true, {false, true}}, Caso{true, true, true, {}},
                          Caso{false, false, false, {}}}) {
        SCOPED_TRACE(std::to_string(c.coligada) + std::to_string(c.banco) + std::to_string(c.factoring));
        EXPECT_EQ(MarcasDoBordero(c.coligada, c.banco, c.factoring), c.marcas);
    }
}

// Complementar and Substituir, button × boleto × invoice × conversion ×
// history × withdrawal × value: the first refusal, else the screen opens.
TEST(TituloReceberRegras, ComplementarESubstituirChecamNaOrdem) {
    using S = SaidaBoletoComplementar;
    struct Caso {
        const char* nome;
        EntradaBoletoComplementar e;
        S::Acao acao;
        const char* trecho;
    };
    // base gives a boleto ready to open: a boleto exists, withdrawal is set, the updated value is
    // 100 and the cancellation instruction is "09". C needs a receipt history and S must have
    // none, so base('C', true) and base('S', false) both open.
    auto base = [](char op, bool historico) {
        EntradaBoletoComplementar e;
        e.operacao = op;
        e.temBoleto = true;
        e.temHistorico = historico;
        e.retiradaBanco = true;
        e.valorAtualizado = 100;
        e.instrucaoCancelamento = "09";
        return e;
    };
    auto com = [](EntradaBoletoComplementar e, auto&& f) {
        f(e);
        return e;
    };
    // The checks run in order: boleto, invoice, originated from a boleto, history, then withdrawal
    // or settled. S with neither boleto nor invoice gets the boleto message. For C, withdrawal and
    // settled share one message, while S has a separate one for each. The "09" shows in the
    // message.
    const Caso casos[] = {
        {"C opens", base('C', true), S::Abre, ""},
        {"S opens", base('S', false), S::Abre, ""},
        {"C no boleto", com(base('C', true), [](auto& e) { e.temBoleto = false; }), S::Informa,
         "se não foi gerado boleto"},
        {"S no boleto before the invoice",
         com(base('S', false),
             [](auto& e) {
                 e.temBoleto = false;
                 e.notaAutorizada = false;
             }),
         S::Informa, "se não foi gerado boleto"},
        {"C invoice", com(base('C', true), [](auto& e) { e.notaAutorizada = false; }), S::NotaNaoAutorizada,
         ""},
        {"C from a boleto", com(base('C', true), [](auto& e) { e.originadoDeBoleto = true; }), S::Erro,
         "Boleto Complementar de um Título"},
        {"S from a boleto", com(base('S', false), [](auto& e) { e.originadoDeBoleto = true; }), S::Erro,
         "Boleto Substituto de um Título"},
        {"C without history", base('C', false), S::Informa, "não possui histórico de recebimento"},
        {"S with history", base('S', true), S::Informa, "já possui histórico de recebimento"},
        {"C no withdrawal", com(base('C', true), [](auto& e) { e.retiradaBanco = false; }), S::Informa,
         "instrução (09) de retirada do banco, ou já está baixado"},
        {"C settled", com(base('C', true), [](auto& e) { e.valorAtualizado = 0; }), S::Informa,
         "instrução (09) de retirada do banco, ou já está baixado"},
        {"S no withdrawal", com(base('S', false), [](auto& e) { e.retiradaBanco = false; }), S::Informa,
         "instrução (09) de retirada do banco. Por favor"},
        {"S settled", com(base('S', false), [](auto& e) { e.valorAtualizado = 0; }), S::Informa,
         "já foi baixado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const S s = ChecaBoletoComplementar(c.e);
        EXPECT_EQ(s.acao, c.acao);
        // Searching for an empty trecho finds position 0, so rows with no text check only the
        // action.
        EXPECT_NE(s.mensagem.find(c.trecho), std::string::npos) << s.mensagem;
    }
}

// The complementary title's number: the next instalment of the source's,
// skipping numbers taken, with the suffix after a third separator kept.
TEST(TituloReceberRegras, ProximoNumeroTituloPulaOsTomados) {
    // As the company's format does it: "-" and two digits.
    const auto formatada = [](const std::string& prefixo, int parcela) {
        // The instalment is padded to two digits and joined with "-": 2 becomes "-02".
        std::string p = std::to_string(parcela);
        return prefixo + "-" + (p.size() < 2 ? "0" + p : p);
    };
    struct Caso {
        const char* nome;
        const char* numero;
        std::set<std::string> tomados;
        const char* proposto;
        std::size_t perguntas; // candidates asked about
    };
    // Each candidate is asked about once: "500-02" and "500-03" are taken, so three questions lead
    // to "500-04". A "/" in the source still leads to the formatter's "-". "ABC" gives "1-01". In
    // "NF-3-A-X" the part after the third separator becomes "/X". "5X-02" taken doesn't block
    // "5%-02", so the lookup is exact.
    const Caso casos[] = {
        {"next instalment", "500-01", {}, "500-02", 1},
        {"two complements give the third", "500-01", {"500-02", "500-03"}, "500-04", 3},
        {"a slash counts as the separator", "500/07", {}, "500-08", 1},
        {"no instalment that is a number", "ABC", {}, "1-01", 1},
        {"the suffix after a third separator", "NF-3-A-X", {"NF-04/X"}, "NF-05/X", 2},
        {"a wildcard is only a character", "5%-01", {"5X-02"}, "5%-02", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<std::string> perguntados;
        // The lookup records each candidate and says whether it is taken.
        const std::string proposto = ProximoNumeroTitulo(c.numero, "-", formatada, [&](const std::string& n) {
            perguntados.push_back(n);
            return c.tomados.count(n) > 0;
        });
        EXPECT_EQ(proposto, c.proposto);
        EXPECT_EQ(perguntados.size(), c.perguntas) << "each candidate asked once";
    }
    // When every candidate is taken, the search stops after 1000 questions and throws.
    int perguntas = 0;
    EXPECT_THROW(ProximoNumeroTitulo("1-01", "-", formatada,
                                     [&](const std::string&) {
                                         ++perguntas;
                                         return true;
                                     }),
                 Exception);
    EXPECT_EQ(perguntas, 1000) << "the search stops";
    // A format that returns the same text for every instalment throws instead of looping.
    EXPECT_THROW(ProximoNumeroTitulo(
                     "1-01", "-", [](const std::string&, int) { return std::string("FIXO"); },
                     [](const std::string&) { return true; }),
                 Exception)
        << "a format that never moves on";
}

} // namespace
} // namespace zanto::receivables
