// The payment modality rules as tables: the tab of a bank, the page and
// groups of a form of payment, the columns a run or a list choice writes,
// the PIX key rules and Banrisul's save checks.
#include "payment_modalities/modalidade_regras.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zanto::payment_modalities::regras {
namespace {

using Linha = std::map<std::string, std::string>;

// One row of a page-rule table: a name for SCOPED_TRACE, the bank number, the layout text, the
// modality code, whether the row is being inserted, and the row's own column values.
struct Caso {
    const char* nome;
    int banco;
    const char* leiaute;
    const char* codigo;
    // Monta derives both Entrada flags from this one value, so a case is always either inserting
    // or editing, never both and never neither.
    bool inserindo;
    // Columns the rules read from the row; any MODALIDADE_PAGAMENTO given here is overwritten by
    // codigo in Monta.
    Linha linha;
};

// Turns a Caso plus optional title and supplier maps into the Entrada that AjustaCampos reads. The
// three maps become lookup functions, and with the defaults every title or supplier lookup returns
// an empty string.
Entrada Monta(const Caso& c, const Linha& titulo = {}, const Linha& fornecedor = {}) {
    Entrada e;
    e.banco = c.banco;
    e.leiaute = c.leiaute;
    e.codigo = c.codigo;
    e.inserindo = c.inserindo;
    e.editando = !c.inserindo;
    // Returns a lookup that captures its map by value, so it stays valid after Monta returns and
    // the case's temporaries are gone. An absent key reads as "", so the rules see no difference
    // between a missing column and an empty one.
    auto de = [](const Linha& l) {
        return [l](const std::string& k) {
            auto it = l.find(k);
            return it == l.end() ? std::string() : it->second;
        };
    };
    // Works on a copy so the const case is untouched, and forces the code column to match
    // e.codigo. A case with MODALIDADE_PAGAMENTO "01" in its row and codigo "03" still reads "03"
    // from the column.
    Linha linha = c.linha;
    linha["MODALIDADE_PAGAMENTO"] = c.codigo;
    e.coluna = de(linha);
    e.titulo = de(titulo);
    e.fornecedor = de(fornecedor);
    return e;
}

// The value a run left in a column; "<null>" when it cleared it, "<none>"
// when it did not write it.
std::string Escrito(const Saida& s, const std::string& col) {
    // Scans from the last write back, so the final write to a column wins: writing COL="5" and
    // then clearing COL gives "<null>", not "5". An empty optional value is a clear.
    for (auto it = s.escritas.rbegin(); it != s.escritas.rend(); ++it)
        if (it->coluna == col) return it->valor.value_or("<null>");
    // No write names the column at all. This differs from writing an empty string, which the
    // tables below expect as "".
    return "<none>";
}

// Bank 237 is the only bank here whose tab depends on the layout: "CNAB 240" gives
// TabBradescoCNAB240, while "CNAB 500" or an empty layout give TabBradesco. Banks 104 and 0 have
// no tab.
TEST(ModalidadeAbas, EachBankHasItsTabAnd237ItsLayouts) {
    const struct {
        int banco;
        const char* leiaute;
        const char* aba;
    } casos[] = {
        {237, "CNAB 240", "TabBradescoCNAB240"},
        {237, "CNAB 500", "TabBradesco"},
        {237, "", "TabBradesco"},
        {399, "", "TabHSBC"},
        {1, "CNAB 240", "TabBrasil"},
        {356, "", "TabReal"},
        {409, "", "TabUnibanco"},
        {745, "", "TabCitibank"},
        {341, "CNAB 240", "TabItau"},
        {33, "", "TabSantander"},
        {756, "", "TbSSicoob"},
        {637, "", "tabSofisa"},
        {41, "", "tabBanrisul"},
        {422, "", "tabSafra"},
        {104, "CNAB 240", nullptr},
        {0, "", nullptr},
    };
    for (const auto& c : casos) {
        const Aba* a = AbaDoBanco(c.banco, c.leiaute);
        EXPECT_EQ(a ? std::string(a->nome) : "<none>", c.aba ? c.aba : "<none>")
            << c.banco << " " << c.leiaute;
    }
    // The list size matches the 13 distinct tab names expected in the table, so adding a tab means
    // adding a row above and changing this count.
    EXPECT_EQ(Abas().size(), 13u);
}

// Each case names the page control, the page the run must make active in it, the groups that must
// end visible and the groups that must end hidden; groups in neither list are not checked. Column
// values can change the result for one code: BB 11 shows the tax tab and the FGTS panel only with
// PAGAMENTO_FGTS "1", and PagFor 30 shows pnlDDA for supplier bank 341 but hides it for 237.
TEST(ModalidadePaginas, TheCodeChoosesThePageAndItsGroups) {
    const struct {
        Caso caso;
        const char* controle;
        const char* pagina;
        std::vector<const char*> mostrados;
        std::vector<const char*> ocultos;
    } casos[] = {
        {{"bb credit", 1, "", "03", true, {}},
         "pgFormaLancBB",
         "TabCreditoCCBB",
         {"pnlFavorecidoBB", "pnlDadosFavorecidoBB"},
         {"ckFgtsBB"}},
        {{"bb card hides service", 1, "", "04", false, {}},
         "pgFormaLancBB",
         "TabCreditoCCBB",
         {},
         {"pnlFinalidadeBB"}},
        {{"bb 11 with fgts", 1, "", "11", false, {{"PAGAMENTO_FGTS", "1"}}},
         "pgFormaLancBB",
         "TabDupBancariaBB",
         {"TabDupBancariaBB", "TabTributoBB", "pnlFgtsBB", "pnlFavorecidoBB", "ckFgtsBB"},
         {"pnlDadosFavorecidoBB", "pnlExercicioBB", "pnlOutrasEntidadesBB", "TabCreditoCCBB"}},
        {{"bb 11 without fgts", 1, "", "11", false, {{"PAGAMENTO_FGTS", "0"}}},
         "pgFormaLancBB",
         "TabDupBancariaBB",
         {},
         {"TabTributoBB", "pnlFgtsBB"}},
        {{"bb 18", 1, "", "18", true, {}},
         "pgFormaLancBB",
         "TabTributoBB",
         {"pnlExercicioBB", "pnlReceitaBrutaBB", "pnlOutrasEntidadesBB"},
         {"pnlFavorecidoBB", "pnlFgtsBB", "pnlFinalidadeTribBB", "pnlParcelaBB"}},
        {{"bb 22", 1, "", "22", true, {}},
         "pgFormaLancBB",
         "TabTributoBB",
         {"pnlParcelaBB", "pnlInscricaoEstadualBB", "pnlDividaAtivaBB", "pnlOutrasEntidadesBB"},
         {"pnlReceitaBrutaBB"}},
        {{"itau 22", 341, "CNAB 240", "22", false, {}},
         "pgFormaLancItau",
         "TabTributoItau",
         {"pnlExercicioItau", "pnlParcelaItau", "pnlInscricaoEstadualItau", "pnlDividaAtivaItau",
          "pnlHonorarioItau", "pnlFavorecidoItau"},
         {"pnlReceitaBrutaItau", "pnlOutrasEntidadesItau", "pnlDadosFavorecidoItau",
          "pnlCodigoPagamentoItau"}},
        {{"itau 18", 341, "", "18", false, {}},
         "pgFormaLancItau",
         "TabTributoItau",
         {"pnlReceitaBrutaItau", "pnlOutrasEntidadesItau"},
         {"pnlHonorarioItau", "pnlParcelaItau"}},
        {{"itau 30 payer", 341, "", "30", false, {}},
         "pgFormaLancItau",
         "TabDupBancariaItau",
         {"pnlPagadorItau"},
         {}},
        {{"itau 13 no payer", 341, "", "13", false, {}},
         "pgFormaLancItau",
         "TabDupBancariaItau",
         {},
         {"pnlPagadorItau"}},
        {{"itau pix", 341, "", "45", false, {}},
         "pgFormaLancItau",
         "tbPIX",
         {"tbPIX"},
         {"TabDupBancariaItau", "TabTributoItau", "TabIpvaItau"}},
        {{"cnab240 11", 237, "CNAB 240", "11", false, {}},
         "pgFormaLancBradesco",
         "TabContasTributosComCodigoBarras",
         {},
         {"TabPix"}},
        {{"cnab240 pix", 237, "CNAB 240", "45", false, {}},
         "pgFormaLancBradesco",
         "TabPix",
         {"TabPix"},
         {"TabCreditoCCBradesco", "TabDupBancariaBradesco"}},
        {{"cnab240 25", 237, "CNAB 240", "25", false, {}},
         "pgFormaLancBradesco",
         "TabIpvaBradeco",
         {},
         {"TabPix"}},
        {{"pagfor 05", 237, "CNAB 500", "05", false, {}},
         "PageControl2",
         "TabSheet_cc",
         {"pnlHoraSaldoPagFor"},
         {"pnlTipoDocumentoPagFor"}},
        {{"pagfor dda other bank", 237, "", "30", false, {{"CODIGO_BANCO_FORNECEDOR", "341"}}},
         "PageControl2",
         "TabDDA",
         {"pnlDDA"},
         {}},
        {{"pagfor dda own bank", 237, "", "30", false, {{"CODIGO_BANCO_FORNECEDOR", "237"}}},
         "PageControl2",
         "TabDDA",
         {},
         {"pnlDDA"}},
        {{"pagfor doc D", 237, "", "03", false, {{"CAMPO_LIVRE", "D"}}},
         "PageControl2",
         "TabSheet_doc",
         {"cbFinalidadeTituloPagFor"},
         {"cbFinalidadePagFor"}},
        {{"santander 35", 33, "", "35", false, {}},
         "pgFormaLancSantander",
         "TabCreditoCCSantander",
         {},
         {"pnlTipoContaSantander", "pnlCompensacaoSantander", "pnlObservacaoSantander"}},
        {{"santander 03", 33, "", "03", false, {}},
         "pgFormaLancSantander",
         "TabCreditoCCSantander",
         {"pnlTipoContaSantander", "pnlCompensacaoSantander", "pnlObservacaoSantander"},
         {"pnlFgtsSantander"}},
        {{"real 27", 356, "", "27", false, {}},
         "pgFormaLancReal",
         "TabIpvaReal",
         {},
         {"pnlParcelaIpvaReal", "pnlFavorecidoReal"}},
        {{"real 19", 356, "", "19", false, {}},
         "pgFormaLancReal",
         "TabTributoReal",
         {"pnlFinalidadeTribReal"},
         {"pnlExercicioReal", "pnlOutrasEntidadesReal"}},
        {{"unibanco gps", 409, "", "07", false, {}},
         "pgFormaLancUnb",
         "TabTributoUnb",
         {"pnlTipoDocumentoUnb", "psqTipoDocUnb"},
         {"pnlReceitaBrutaUnb"}},
        {{"citibank cheque", 745, "", "073", false, {}},
         "pgFormaLancCtb",
         "TabCreditoCCCtb",
         {"pnlFilialCtb"},
         {}},
        {{"citibank doc", 745, "", "071", false, {}},
         "pgFormaLancCtb",
         "TabCreditoCCCtb",
         {},
         {"pnlFilialCtb"}},
        {{"sicoob 17", 756, "", "17", false, {}},
         "PgCSicoob",
         "TbSTributoSicoob",
         {"pnlFavorecidoSicoob"},
         {"pnlReferenciaSicoob", "pnlCodigoPagamentoSicoob", "pnlDadosFavorecidoSicoob",
          "TbSCreditoCCSicoob"}},
        {{"sofisa 16", 637, "", "16", false, {}},
         "pgcSofisaTipoDocumentos",
         "tabSofisaTributo",
         {"pnlReferenciaSofisa", "pnlCodigoPagamentoSofisa"},
         {"pnlFavorecidoSofisa"}},
        {{"safra chq", 422, "", "CHQ", false, {}},
         "pgcSafraTipoDocumentos",
         "tabSafraContaCorrente",
         {},
         {"pnlSafraCompensacao", "tabSafraTitulo"}},
        {{"banrisul 31", 41, "", "31", false, {}},
         "pgcBanrisulTipoDocumentos",
         "tabBanrisulTT",
         {"tabBanrisulTT"},
         {"tabBanrisulContaCorrente"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso.nome);
        // A fresh model for each case, so visibility set by one case never reaches the next; the
        // payee tests below reuse one model on purpose.
        Modelo m;
        const Saida s = AjustaCampos(Monta(c.caso), m);
        EXPECT_EQ(s.paginaAtiva.count(c.controle) ? s.paginaAtiva.at(c.controle) : "<none>", c.pagina);
        for (const char* g : c.mostrados)
            EXPECT_TRUE(m.Visivel(g)) << g;
        for (const char* g : c.ocultos)
            EXPECT_FALSE(m.Visivel(g)) << g;
    }
}

// One model serves every run in this test, so each run starts from what the earlier runs left in
// it. Captions and lengths come back in the Saida, while the enabled and read-only states are read
// from the model.
TEST(ModalidadePaginas, CaptionsLengthsAndEnabledFields) {
    Modelo m;
    // Real 16 takes a day-month-year caption and enables the reference field; 17 switches to
    // month-year and disables it.
    Saida s = AjustaCampos(Monta({"real 16", 356, "", "16", false, {}}), m);
    EXPECT_EQ(s.legendas["lblExercicioReal"], "Exercício (\"DDMMAAAA\")");
    EXPECT_TRUE(m.De("edtReferenciaReal").habilitado);
    s = AjustaCampos(Monta({"real 17", 356, "", "17", false, {}}), m);
    EXPECT_EQ(s.legendas["lblExercicioReal"], "Exercício (\"MMAAAA\")");
    EXPECT_FALSE(m.De("edtReferenciaReal").habilitado);
    // Code 18 names no reference number: it keeps what 17 left.
    AjustaCampos(Monta({"real 18", 356, "", "18", false, {}}), m);
    EXPECT_FALSE(m.De("edtReferenciaReal").habilitado);

    // The Sicoob field length of 6 matches the six characters of MMAAAA in its caption; Banrisul's
    // 18 allows 8.
    s = AjustaCampos(Monta({"sicoob 17", 756, "", "17", false, {}}), m);
    EXPECT_EQ(s.tamanhos["edtExercicioSicoob"], 6);
    EXPECT_EQ(s.legendas["lblExercicioSicoob"], "Exercício (MMAAAA)");
    s = AjustaCampos(Monta({"banrisul 18", 41, "", "18", false, {}}), m);
    EXPECT_EQ(s.tamanhos["edtExercicioBanrisul"], 8);

    s = AjustaCampos(Monta({"itau 17", 341, "", "17", false, {}}), m);
    EXPECT_EQ(s.legendas["lblExercicioItau"], "Exercício (MMAAAA)");
    s = AjustaCampos(Monta({"bb 21", 1, "", "21", false, {}}), m);
    EXPECT_EQ(s.legendas["lblExercicioBB"], "Exercício (MMAAAA) / N° Parcela");
    // Unibanco 05 uses a year-first caption and, like Real 17, disables its reference field.
    s = AjustaCampos(Monta({"unb 05", 409, "", "05", false, {}}), m);
    EXPECT_EQ(s.legendas["lblExercicioUnb"], "Exercício (AAAAMMDD)");
    EXPECT_FALSE(m.De("edtReferenciaUnb").habilitado);

    // Account fields locked for 02 and 10 (Itaú), bank field for BB's 10.
    AjustaCampos(Monta({"itau 02", 341, "", "02", false, {}}), m);
    EXPECT_TRUE(m.De("edtAgenciaItau").somenteLeitura);
    // The contrast case: with 01 the Itaú account stays editable.
    AjustaCampos(Monta({"itau 01", 341, "", "01", false, {}}), m);
    EXPECT_FALSE(m.De("edtContaItau").somenteLeitura);
    AjustaCampos(Monta({"bb 10", 1, "", "10", false, {}}), m);
    EXPECT_TRUE(m.De("edtBancoFavBB").somenteLeitura);

    // The PagFor amount.
    AjustaCampos(Monta({"pagfor 07", 237, "", "07", false, {}}), m);
    // Read-only for 07 and editable again for 08 on the same model, so the rule both sets and
    // clears the flag rather than only setting it.
    EXPECT_TRUE(m.De("DBEdit1").somenteLeitura);
    AjustaCampos(Monta({"pagfor 08", 237, "", "08", false, {}}), m);
    EXPECT_FALSE(m.De("DBEdit1").somenteLeitura);

    // Santander's payee bank: not for 01, nor with a favoured party.
    Entrada e = Monta({"santander 03", 33, "", "03", false, {{"DESCRICAO_MODALIDADE", "Transferências"}}});
    s = AjustaCampos(e, m);
    EXPECT_FALSE(m.De("edtBancoFavSantander").somenteLeitura);
    EXPECT_EQ(s.legendas["TabCreditoCCSantander"], "Transferências");
    // The same Entrada is reused, so only the favoured-party flag differs, and that alone makes
    // the payee bank read-only.
    e.favorecido = true;
    AjustaCampos(e, m);
    EXPECT_TRUE(m.De("edtBancoFavSantander").somenteLeitura);
    // For 25 the expected caption is a fixed text ending in the same "IPVA" that the row's
    // description holds. The outer PageControl1 is also turned to the Santander tab.
    s = AjustaCampos(Monta({"santander 25", 33, "", "25", false, {{"DESCRICAO_MODALIDADE", "IPVA"}}}), m);
    EXPECT_EQ(s.legendas["TabIpvaSantander"], "Tributos e Impostos SEM código de barras - IPVA");
    EXPECT_EQ(s.paginaAtiva["PageControl1"], "TabSantander");
}

// s.opcoes maps a radio group to its options and whether each option is enabled. Bradesco CNAB 240
// code 17 enables only option 04. Unibanco with no code enables 7 and 8 and disables 1, the same
// as code 04.
TEST(ModalidadePaginas, ServiceTypeChoicesByCode) {
    const struct {
        int banco;
        const char* leiaute;
        const char* codigo;
        const char* grupo;
        std::vector<const char*> habilitados;
        std::vector<const char*> desabilitados;
    } casos[] = {
        {237,
         "CNAB 240",
         "17",
         "rgFinalidadeBradesco",
         {"04"},
         {"01", "02", "03", "05", "06", "07", "08", "09"}},
        {237,
         "CNAB 240",
         "05",
         "rgFinalidadeBradesco",
         {"01", "03", "06", "09"},
         {"02", "04", "05", "07", "08"}},
        {237, "CNAB 240", "30", "rgFinalidadeDupBradesco", {"20", "98"}, {"22"}},
        {237, "CNAB 240", "19", "rgFinalidadeDupBradesco", {"22"}, {"20", "98"}},
        {341, "", "01", "rgFinalidadeItau", {"10", "15", "20", "30", "40", "50", "60", "80"}, {"22"}},
        {341, "", "06", "rgFinalidadeItau", {"20", "80"}, {"10", "15", "22", "30", "40", "50", "60"}},
        {341, "", "60", "rgFinalidadeItau", {"30"}, {"10", "20", "80"}},
        {341, "", "22", "rgFinalidadeItau", {"22"}, {"10", "20"}},
        {341, "", "13", "rgFinalidadeDupItau", {"20", "98"}, {"22"}},
        {1, "", "05", "rgFinalidadeBB", {}, {"20"}},
        {1, "", "01", "rgFinalidadeBB", {"20"}, {}},
        {409, "", "01", "rgCompensacaoUnb", {"8"}, {}},
        {409, "", "02", "rgFinalidadeUnb", {"1", "2", "3", "4"}, {"7", "8"}},
        {409, "", "04", "rgFinalidadeUnb", {"7", "8"}, {"1", "2", "3", "4"}},
        {409, "", "", "rgFinalidadeUnb", {"7", "8"}, {"1"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.codigo + " " + c.grupo);
        Modelo m;
        // The case name is empty because the trace built above already names the bank, the code
        // and the group.
        Saida s = AjustaCampos(Monta({"", c.banco, c.leiaute, c.codigo, false, {}}), m);
        for (const char* i : c.habilitados)
            EXPECT_TRUE(s.opcoes[c.grupo].at(i)) << i;
        for (const char* i : c.desabilitados)
            EXPECT_FALSE(s.opcoes[c.grupo].at(i)) << i;
    }
}

// The payee bank is written only when the list choice changed, so the first run, with mudouLista
// false, must write nothing. After a change, codes 01, 02, 05, 07, 30 and 34 fill an empty bank
// with 399, and 03 writes nothing. Code 31 clears a 399 already there, and 01 leaves an existing
// 341 alone.
TEST(ModalidadePaginas, HsbcPayeeBankDefaultsOnlyWhenTheListChanges) {
    const struct {
        const char* codigo;
        const char* bancoAntes;
        const char* bancoDepois;
        bool agencia, conta;
    } casos[] = {
        {"01", "", "399", true, true},       {"02", "", "399", true, false},
        {"03", "", "<none>", true, true},    {"05", "", "399", false, true},
        {"07", "", "399", false, false},     {"34", "", "399", false, false},
        {"30", "", "399", true, true},       {"31", "399", "<null>", true, true},
        {"01", "341", "<none>", true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Modelo m;
        // An inserted HSBC row whose supplier bank column holds bancoAntes, which is "" for most
        // cases.
        Entrada e = Monta({"", 399, "", c.codigo, true, {{"CODIGO_BANCO_FORNECEDOR", c.bancoAntes}}});
        Saida s = AjustaCampos(e, m);
        EXPECT_EQ(Escrito(s, "CODIGO_BANCO_FORNECEDOR"), "<none>") << "a show writes no payee bank";
        // The second run counts as a list change and uses a fresh model, so the read-only flags
        // checked below come only from this run.
        e.mudouLista = true;
        m = {};
        s = AjustaCampos(e, m);
        EXPECT_EQ(Escrito(s, "CODIGO_BANCO_FORNECEDOR"), c.bancoDepois);
        // Compares the codes as text, so 01, 02, 03, 05 and 07 reach these checks and 30, 31 and
        // 34 do not.
        if (std::string(c.codigo) < "30") {
            // agencia and conta in the table mean editable, hence the negation of somenteLeitura.
            EXPECT_EQ(!m.De("edtAgenciaHSBC").somenteLeitura, c.agencia);
            EXPECT_EQ(!m.De("edtContaHSBC").somenteLeitura, c.conta);
            EXPECT_EQ(m.Visivel("pnlCodigoPagamentoHSBC"), std::string(c.codigo) == "34");
        }
    }
}

// Rules 1, 3 and 6 read the groups' own state, also when another bank's run
// hid them: a panel hidden on the Banco do Brasil tab stays hidden while a
// Santander row is shown, and the Santander panel decides there.
TEST(ModalidadeFavorecido, PayeeRulesReadTheModelAfterAnotherBanksRun) {
    // Supplier data on the title. The Santander credit run copies the name and the CGC into the
    // payee columns and into CNPJ_CPF_SACADOR.
    const Linha titulo = {{"RAZAO_SOCIAL_FORNECEDOR", "FORNECEDOR S/A"},
                          {"TIPO_PESSOA_FORNECEDOR", "J"},
                          {"CGC_FORNECEDOR", "11222333000181"}};
    // One model serves the whole test, so each run sees the panels the earlier runs hid.
    Modelo m;
    // A BB tax row (16) hides the BB payee panel, and the panel stays hidden for the runs that
    // follow.
    AjustaCampos(Monta({"bb tax hides", 1, "", "16", false, {}}), m);
    EXPECT_FALSE(m.Visivel("pnlFavorecidoBB"));
    // A new Santander tax row: its own payee panel hidden too, so every
    // listed panel is hidden but the tabs of 237 PagFor and 399, which the
    // model has never hidden.
    m.Mostra("TabBradesco", false);
    m.Mostra("TabHSBC", false);
    for (const char* p : {"pnlFavorecidoReal", "pnlFavorecidoUnb", "pnlFavorecidoCtb", "pnlFavorecidoSicoob",
                          "pnlFavorecidoBradesco", "pnlDadosFavorecidoReal", "pnlDadosFavorecidoUnb",
                          "pnlDadosFavorecidoCtb", "pnlDadosFavorecidoBB"})
        m.Mostra(p, false);
    // With every listed payee panel hidden, the new Santander tax row writes neither the payee
    // name nor the document.
    Saida s = AjustaCampos(Monta({"santander 16", 33, "", "16", true, {}}, titulo), m);
    EXPECT_EQ(Escrito(s, "RAZAO_SOCIAL_FAVORECIDO"), "<none>");
    EXPECT_EQ(Escrito(s, "CNPJ_CPF_FAVORECIDO"), "<none>");
    // The same row as a credit: the Santander panel shows, the payee comes.
    s = AjustaCampos(Monta({"santander 01", 33, "", "01", true, {}}, titulo), m);
    EXPECT_EQ(Escrito(s, "RAZAO_SOCIAL_FAVORECIDO"), "FORNECEDOR S/A");
    EXPECT_EQ(Escrito(s, "CNPJ_CPF_FAVORECIDO"), "11222333000181");
    EXPECT_EQ(Escrito(s, "CNPJ_CPF_SACADOR"), "11222333000181");
    // Rule 6: a new Banco do Brasil tax row loses a payee the hidden panel cannot show.
    s = AjustaCampos(Monta({"bb 16 new",
                            1,
                            "",
                            "16",
                            true,
                            {{"RAZAO_SOCIAL_FAVORECIDO", "X"}, {"CNPJ_CPF_FAVORECIDO", "1"}}},
                           titulo),
                     m);
    EXPECT_EQ(Escrito(s, "RAZAO_SOCIAL_FAVORECIDO"), "<null>");
    EXPECT_EQ(Escrito(s, "CNPJ_CPF_FAVORECIDO"), "<null>");
    // An edited row keeps its payee.
    s = AjustaCampos(Monta({"bb 16 edit", 1, "", "16", false, {{"RAZAO_SOCIAL_FAVORECIDO", "X"}}}, titulo),
                     m);
    EXPECT_EQ(Escrito(s, "RAZAO_SOCIAL_FAVORECIDO"), "<none>");
}

// With favorecido set, the payee bank and account come from the title's CCE columns of the
// favoured party. The payee name and document come from RAZAO_FAVORECIDO and CGC_FAVORECIDO.
TEST(ModalidadeFavorecido, AFavouredPartyGivesItsAccount) {
    const Linha titulo = {{"TIPO_PESSOA_FORNECEDOR", "J"},        {"CGC_FAVORECIDO", "99888777000166"},
                          {"CODIGO_BANCO_FAVORECIDO_CCE", "341"}, {"AGENCIA_FAVORECIDO_CCE", "0123"},
                          {"CONTA_FAVORECIDO_CCE", "45678"},      {"RAZAO_FAVORECIDO", "FAVORECIDO LTDA"}};
    Modelo m;
    Entrada e = Monta({"itau credit", 341, "", "01", true, {}}, titulo);
    // favorecido is not part of Caso, so it is set on the built Entrada before the run.
    e.favorecido = true;
    Saida s = AjustaCampos(e, m);
    EXPECT_EQ(Escrito(s, "CODIGO_BANCO_FORNECEDOR"), "341");
    EXPECT_EQ(Escrito(s, "CONTA_CORRENTE_FORNECEDOR"), "45678");
    EXPECT_EQ(Escrito(s, "RAZAO_SOCIAL_FAVORECIDO"), "FAVORECIDO LTDA");
    EXPECT_EQ(Escrito(s, "CNPJ_CPF_FAVORECIDO"), "99888777000166");
    EXPECT_TRUE(s.leEmpresaLocal);
}

// Each case runs once on a fresh model, with vModalidade set to the code the row had before, and
// esperado lists the final values by column. Moving a new Banrisul row from 30 to 01 clears the
// barcode columns and sets DOC 20, TED 5 and payee type F. A new Banrisul 45 row takes the
// supplier's PIX key, type 02 and clearing 009.
TEST(ModalidadeBancosDaBase, PageRulesAndNewRowResets) {
    // The supplier's PIX key and type, which new PIX rows without a key of their own take over.
    const Linha fornecedor = {{"CHAVE_PIX", "PIX@FORNECEDOR.COM"}, {"TIPO_CHAVE", "02"}};
    struct {
        Caso caso;
        std::string vAntes;
        std::map<std::string, std::string> esperado;
    } casos[] = {
        {{"banrisul 30 to 01",
          41,
          "",
          "01",
          true,
          {{"ID_TIPO_CODBAR", "2"}, {"CODIGO_BARRA_BOLETO", "123"}, {"CNPJ_CPF_FAVORECIDO", "1"}}},
         "30",
         {{"ID_TIPO_CODBAR", "<null>"},
          {"CODIGO_BARRA_BOLETO", "<null>"},
          {"CODIGO_COMPENSACAO", "<null>"},
          {"FINALIDADE_DOC", "20"},
          {"FINALIDADE_TED", "5"},
          {"TIPO_PESSOA_FAVORECIDO", "F"}}},
        {{"banrisul 01 to 03", 41, "", "03", true, {{"ID_TIPO_CODBAR", "2"}, {"CODIGO_BARRA_BOLETO", "123"}}},
         "01",
         {{"ID_TIPO_CODBAR", "<none>"}, {"CODIGO_BARRA_BOLETO", "<null>"}, {"CODIGO_COMPENSACAO", "700"}}},
        {{"banrisul pix", 41, "", "45", true, {}},
         "",
         {{"CODIGO_COMPENSACAO", "009"}, {"CHAVE_PIX", "PIX@FORNECEDOR.COM"}, {"TIPO_CHAVE", "02"}}},
        {{"banrisul 41 edit", 41, "", "41", false, {}},
         "",
         {{"CODIGO_COMPENSACAO", "018"}, {"TIPO_PESSOA_FAVORECIDO", "<none>"}}},
        {{"banrisul 16", 41, "", "17", true, {}},
         "",
         {{"FINALIDADE_DOC", "3"}, {"NUMERO_REFERENCIA_TRIBUTO", "<null>"}}},
        {{"safra ted", 422, "", "TED", true, {}},
         "",
         {{"INDICATIVO_FORMA_PAGAMENTO", "01"}, {"TIPO_DOCUMENTO", "OUT"}, {"FINALIDADE_DOC", "<null>"}}},
        // A split slip's value goes with the slip; an edited row keeps it.
        {{"sofisa 30 to 01", 637, "", "01", true, {{"ID_TIPO_CODBAR", "2"}, {"VALOR_DOCUMENTO", "1234.56"}}},
         "30",
         {{"ID_TIPO_CODBAR", "<null>"}, {"VALOR_DOCUMENTO", "<null>"}, {"LINHA_DIGITAVEL_BOLETO", "<null>"}}},
        {{"sicoob 31 to 41", 756, "", "41", true, {{"VALOR_DOCUMENTO", "1234.56"}}},
         "31",
         {{"VALOR_DOCUMENTO", "<null>"}, {"CODIGO_COMPENSACAO", "018"}}},
        {{"sofisa 01 edit keeps the value", 637, "", "01", false, {{"VALOR_DOCUMENTO", "1234.56"}}},
         "",
         {{"VALOR_DOCUMENTO", "<none>"}}},
        {{"sofisa 41 edit", 637, "", "41", false, {}}, "", {{"CODIGO_COMPENSACAO", "018"}}},
        {{"sofisa 41 new", 637, "", "41", true, {}}, "", {{"CODIGO_COMPENSACAO", "018"}}},
        // Mended: an edited row keeps a clearing channel the rules do not fix.
        {{"sofisa 01 edit", 637, "", "01", false, {{"CODIGO_COMPENSACAO", "700"}}},
         "",
         {{"CODIGO_COMPENSACAO", "<none>"}}},
        {{"sicoob 01 edit", 756, "", "01", false, {{"CODIGO_COMPENSACAO", "018"}}},
         "",
         {{"CODIGO_COMPENSACAO", "<none>"}}},
        {{"sicoob 01 new", 756, "", "01", true, {{"CODIGO_COMPENSACAO", "018"}}},
         "",
         {{"CODIGO_COMPENSACAO", "<null>"}}},
        {{"sofisa pix", 637, "", "47", true, {{"CHAVE_PIX", "K"}}},
         "",
         {{"CHAVE_PIX", "<null>"}, {"PIX_QRCODE", "<null>"}, {"CODIGO_BANCO_FORNECEDOR", "<null>"}}},
    };
    // The clearing channel rules differ between insert and edit. Sicoob 01 keeps a stored 018 when
    // edited but clears it when new, while Sofisa 41 writes 018 either way.
    for (auto& c : casos) {
        SCOPED_TRACE(c.caso.nome);
        Modelo m;
        // The title carries supplier code 21 next to the supplier map, and the Entrada is built
        // fresh for each case.
        Entrada e = Monta(c.caso, {{"CODIGO_FORNECEDOR", "21"}}, fornecedor);
        // "" means the row had no earlier code.
        e.vModalidade = c.vAntes;
        const Saida s = AjustaCampos(e, m);
        for (const auto& [col, v] : c.esperado)
            EXPECT_EQ(Escrito(s, col), v) << col;
        // For inserted rows the run hands back the current code in vModalidade; edited rows are
        // not checked here.
        if (c.caso.inserindo) {
            EXPECT_EQ(s.vModalidade, c.caso.codigo);
        }
    }
    // The page rule of an edited Sofisa 41: the choice disabled.
    Modelo m;
    AjustaCampos(Monta({"", 637, "", "41", false, {}}), m);
    EXPECT_FALSE(m.De("rgCompensacaoSofisa").habilitado);
    // Safra's choices.
    Saida s = AjustaCampos(Monta({"", 422, "", "TED", true, {}}), m);
    EXPECT_EQ(s.escolhas["rgpSafraCamaraCompensacao"], "02");
    EXPECT_EQ(s.legendas["tabSafraContaCorrente"], "DOC / TED / Crédito em Conta");
    s = AjustaCampos(Monta({"", 422, "", "CHQ", true, {}}), m);
    EXPECT_EQ(s.legendas["tabSafraContaCorrente"], "Cheque Administrativo");
    EXPECT_EQ(s.escolhas.count("rgpSafraCamaraCompensacao"), 0u);
    // Banrisul's PIX controls follow the code.
    AjustaCampos(Monta({"", 41, "", "45", false, {}}), m);
    EXPECT_TRUE(m.De("pnlBanrisulPix").habilitado);
    EXPECT_FALSE(m.De("rgpBanrisulCamaraCompensacao").habilitado);
    AjustaCampos(Monta({"", 41, "", "01", false, {}}), m);
    EXPECT_FALSE(m.De("pnlBanrisulPix").habilitado);
    EXPECT_TRUE(m.De("rgpBanrisulCamaraCompensacao").habilitado);
}

// EscolheItem takes a list, an item position and the new-row flag, and returns the writes; the
// position decides the code, for example BB position 11 writes 18. New and edited rows differ. The
// new BB row also fills FINALIDADE_DOC 98, revenue code 6106 and payee type F, while the edited
// one writes only the code and clears the INSS parameter. For Real code 11, PAGAMENTO_FGTS "1"
// gives FINALIDADE_DOC 22 and "0" gives 98.
TEST(ModalidadeListas, PositionCodeAndColumnEffects) {
    const struct {
        const char* nome;
        int banco;
        const char* leiaute;
        int pos;
        bool novo;
        Linha linha;
        std::map<std::string, std::string> esperado;
    } casos[] = {
        {"bb darf simples new",
         1,
         "",
         11,
         true,
         {},
         {{"MODALIDADE_PAGAMENTO", "18"},
          {"FINALIDADE_DOC", "98"},
          {"CODIGO_RECEITA_TRIBUTO", "6106"},
          {"VALOR_RECEITA_BRUTA_ACUMULADA", "0"},
          {"TIPO_PESSOA_FAVORECIDO", "F"}}},
        {"bb darf simples edit",
         1,
         "",
         11,
         false,
         {},
         {{"MODALIDADE_PAGAMENTO", "18"},
          {"FINALIDADE_DOC", "<none>"},
          {"CODIGO_RECEITA_TRIBUTO", "<none>"},
          {"ID_PARAMETRO_PAGAMENTO_INSS", "<null>"}}},
        {"bb op",
         1,
         "",
         5,
         false,
         {},
         {{"MODALIDADE_PAGAMENTO", "10"},
          {"CODIGO_BANCO_FORNECEDOR", "<null>"},
          {"CODIGO_AGENCIA_FORNECEDOR", ""}}},
        {"real darf simples",
         356,
         "",
         7,
         true,
         {},
         {{"MODALIDADE_PAGAMENTO", "18"}, {"FINALIDADE_DOC", "22"}}},
        {"real 11 without fgts", 356, "", 4, true, {{"PAGAMENTO_FGTS", "0"}}, {{"FINALIDADE_DOC", "98"}}},
        {"real 11 with fgts", 356, "", 4, true, {{"PAGAMENTO_FGTS", "1"}}, {{"FINALIDADE_DOC", "22"}}},
        {"real end rule in edit",
         356,
         "",
         6,
         false,
         {},
         {{"RAZAO_SOCIAL_FAVORECIDO", ""}, {"TIPO_PESSOA_FAVORECIDO", ""}}},
        {"real credit keeps payee", 356, "", 0, false, {}, {{"RAZAO_SOCIAL_FAVORECIDO", "<none>"}}},
        {"cnab240 ipva", 237, "CNAB 240", 31, false, {}, {{"MODALIDADE_PAGAMENTO", "25"}}},
        {"cnab240 pix from register",
         237,
         "CNAB 240",
         18,
         true,
         {{"CONTA_CORRENTE_FORNECEDOR", "123"}},
         {{"MODALIDADE_PAGAMENTO", "45"},
          {"CHAVE_PIX", "CHAVE-DO-CADASTRO"},
          {"TIPO_CHAVE", "04"},
          {"CONTA_CORRENTE_FORNECEDOR", ""},
          {"PIX_QRCODE", "<null>"}}},
        {"cnab240 pix keeps own key",
         237,
         "CNAB 240",
         18,
         true,
         {{"CHAVE_PIX", "MINHA"}, {"TIPO_CHAVE", "02"}},
         {{"CHAVE_PIX", "<none>"}}},
        {"cnab240 qr",
         237,
         "CNAB 240",
         17,
         false,
         {{"CHAVE_PIX", "K"}},
         {{"MODALIDADE_PAGAMENTO", "47"}, {"CHAVE_PIX", "<null>"}, {"TIPO_CHAVE", "<null>"}}},
        {"hsbc blank",
         399,
         "",
         8,
         true,
         {},
         {{"MODALIDADE_PAGAMENTO", "<none>"}, {"DESCRICAO_MODALIDADE", "<none>"}}},
        {"hsbc poupanca", 399, "", 3, false, {}, {{"MODALIDADE_PAGAMENTO", "05"}, {"TIPO_CONTA", "2"}}},
        {"citibank doc loses branch",
         745,
         "",
         0,
         false,
         {},
         {{"MODALIDADE_PAGAMENTO", "071"}, {"CODIGO_FILIAL", "<null>"}}},
        {"citibank cheque keeps branch", 745, "", 2, false, {}, {{"CODIGO_FILIAL", "<none>"}}},
        {"itau darf keeps inss",
         341,
         "",
         8,
         false,
         {},
         {{"MODALIDADE_PAGAMENTO", "16"}, {"ID_PARAMETRO_PAGAMENTO_INSS", "<none>"}}},
        {"itau other clears inss", 341, "", 9, false, {}, {{"ID_PARAMETRO_PAGAMENTO_INSS", "<null>"}}},
        {"itau pix service",
         341,
         "",
         21,
         false,
         {},
         {{"MODALIDADE_PAGAMENTO", "45"}, {"FINALIDADE_DOC", "20"}}},
        {"unibanco oct",
         409,
         "",
         2,
         false,
         {{"FINALIDADE_DOC", "2"}},
         {{"FINALIDADE_DOC", "<null>"}, {"CODIGO_BANCO_FORNECEDOR", "409"}}},
        {"santander doc", 33, "", 1, false, {}, {{"CODIGO_COMPENSACAO", "700"}}},
        {"pagfor ted cip new", 237, "", 4, true, {}, {{"MODALIDADE_PAGAMENTO", "07"}, {"CAMPO_LIVRE", "C"}}},
    };
    // The supplier register used by PIX items. A new CNAB 240 PIX row with no key takes
    // CHAVE-DO-CADASTRO and type 04 and blanks the account, but a row with its own key keeps it.
    const Linha fornecedor = {{"CHAVE_PIX", "CHAVE-DO-CADASTRO"}, {"TIPO_CHAVE", "04"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Lists are found by bank and layout, like the tabs; a missing list stops the case before
        // it is dereferenced.
        const Lista* l = ListaDoBanco(c.banco, c.leiaute);
        ASSERT_NE(l, nullptr);
        const Linha linha = c.linha;
        // The same lookup as in Monta: an absent column reads as "".
        auto col = [&](const std::string& k) {
            auto it = linha.find(k);
            return it == linha.end() ? std::string() : it->second;
        };
        // at() throws for any other key, so a rule that reads a supplier column other than
        // CHAVE_PIX or TIPO_CHAVE fails the case.
        auto forn = [&](const std::string& k) { return fornecedor.at(k); };
        // EscolheItem returns only the writes, so they are placed in a Saida for Escrito to read.
        // An expected "" means an empty string was written, as for the BB agency, while "<null>"
        // means the column was cleared.
        Saida s;
        s.escritas = EscolheItem(*l, c.pos, c.novo, col, forn);
        for (const auto& [k, v] : c.esperado)
            EXPECT_EQ(Escrito(s, k), v) << k;
    }
}

// PosicaoDaDescricao matches a stored text exactly, including a trailing space and tab, and
// returns the item's index, or -1 when no item matches.
TEST(ModalidadeListas, StoredTextsSelectTheirItemVerbatim) {
    const Lista* cnab = ListaDoBanco(237, "CNAB 240");
    ASSERT_NE(cnab, nullptr);
    // The CNAB 240 list of bank 237 has 33 items; the sizes further down are for each bank's list
    // under an empty layout.
    EXPECT_EQ(cnab->itens.size(), 33u);
    EXPECT_EQ(PosicaoDaDescricao(*cnab, "Cadastro de favorecidos \t"), 0);
    EXPECT_EQ(PosicaoDaDescricao(*cnab, "TED - Outra Titularidade \t"), 20);
    EXPECT_EQ(PosicaoDaDescricao(*cnab, "Pix Transferência"), 18);
    // Without its tab the stored text matches nothing: no choice, code kept.
    EXPECT_EQ(PosicaoDaDescricao(*cnab, "Crédito em Conta Corrente"), -1);
    // CNAB 500 selects a different list from CNAB 240 for the same bank.
    EXPECT_EQ(PosicaoDaDescricao(*ListaDoBanco(237, "CNAB 500"), "TED STR"), 5);
    const struct {
        int banco;
        size_t itens;
    } tamanhos[] = {{1, 16}, {356, 19}, {409, 9}, {745, 5}, {341, 23}, {33, 18}, {399, 9}};
    for (const auto& t : tamanhos)
        EXPECT_EQ(ListaDoBanco(t.banco, "")->itens.size(), t.itens) << t.banco;
    // Texts are unique within a list, or a stored text would choose twice.
    for (const Lista& l : Listas())
        for (size_t i = 0; i < l.itens.size(); ++i)
            EXPECT_EQ(PosicaoDaDescricao(l, l.itens[i].texto), static_cast<int>(i))
                << l.componente << " " << i;
}

// DigitaChave returns the key after one keystroke, or nothing when the keystroke is refused, in
// which case the lambda keeps the old key. Type 01 puts "+55" before the first digit, refuses
// letters, and lets backspace remove the last digit but not the prefix.
TEST(ModalidadePix, TypingLengthsAndExitChecks) {
    auto digita = [](const std::string& tipo, const std::string& teclas) {
        std::string k;
        for (char ch : teclas)
            if (auto r = DigitaChave(tipo, k, ch)) k = *r;
        return k;
    };
    EXPECT_EQ(digita("01", "119"), "+55119");
    EXPECT_EQ(digita("01", "1a1"), "+5511");
    EXPECT_EQ(digita("01", "1\b"), "+55");
    // Type 03 refuses punctuation, so typing "123.456" keeps only the digits.
    EXPECT_EQ(digita("03", "123.456"), "123456");
    EXPECT_EQ(digita("02", "a@b.c"), "a@b.c");
    // The typing limits are 40 characters for 04 and for no type, and 77 for 02. Type 01 takes
    // "+55" plus 11 digits, 14 characters, so from the twelfth typed digit on every digit is
    // refused.
    EXPECT_EQ(digita("04", std::string(50, 'x')).size(), 40u);
    EXPECT_EQ(digita("", std::string(50, 'x')).size(), 40u);
    EXPECT_EQ(digita("02", std::string(90, 'x')).size(), 77u);
    EXPECT_EQ(digita("01", "1234567890123456"), "+5512345678901");
    // TamanhoChave gives the same limits: 14 for 03 and 40 with no type.
    EXPECT_EQ(TamanhoChave("03"), 14);
    EXPECT_EQ(TamanhoChave(""), 40);

    // A telephone typed as printed keeps its "+55" once and every digit.
    EXPECT_EQ(digita("01", "+5511987654321"), "+5511987654321");
    // A "+" typed after the prefix is refused, so "1+1" types only the two digits.
    EXPECT_EQ(digita("01", "1+1"), "+5511");
    // Enter and other control characters are never typed.
    EXPECT_EQ(digita("02", "a@b\r.c"), "a@b.c");
    EXPECT_EQ(digita("", "a\tb\nc"), "abc");

    // The messages are compared whole, including the "\r\n" between the statement and the request.
    const std::string kTelefone = "O padrão do Tipo Chave Telefone está incorreto\r\nFavor verificar.";
    const std::string kEmail = "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.";
    const std::string kTamanho =
        "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";
    const std::string kDocumento = "Tipo Chave CPF/CNPJ inválido!\r\nFavor verificar.";
    const std::string kAleatoria = "O padrão do Tipo Chave Aleatória está incorreto\r\nFavor verificar.";
    const std::string kChave = "O padrão da Chave Pix está incorreto\r\nFavor verificar.";
    // 73 letters plus "@b.c" make 77 characters, the longest e-mail here that passes; one more
    // letter fails.
    const std::string local77 = std::string(73, 'a') + "@b.c"; // 77
    // ConfereChave returns an error message, or nothing when the key passes. A phone key needs
    // "+55", an area code such as 11 (00 and 20 fail), a leading 9 and 11 digits; surrounding
    // spaces pass but a newline fails. A CPF/CNPJ key must be 11 or 14 digits, and punctuation
    // counts toward the length. An empty or blank CPF/CNPJ key passes.
    const struct {
        const char* tipo;
        std::string chave;
        std::string erro; // "" passes
    } saidas[] = {
        {"01", "+5511987654321", ""},
        {"01", "+551134567890", kTelefone},  // a landline
        {"01", "+5500987654321", kTelefone}, // no such area code
        {"01", "+5520987654321", kTelefone},
        {"01", "+5511887654321", kTelefone}, // a mobile begins with 9
        {"01", " +5511987654321 ", ""},
        {"01", "+55119876543", kTelefone},    // 9 digits
        {"01", "+55119876543210", kTelefone}, // 12
        {"01", "5511987654321", kTelefone},
        {"01", "+5411987654321", kTelefone},
        {"01", "+55119876a4321", kTelefone},
        {"01", "+5511987654321\n", kTelefone},
        {"02", "a@b.com", ""},
        {"02", local77, ""},
        {"02", "a" + local77, kEmail},
        {"02", "sem-arroba", kEmail},
        {"02", "a@b@c.com", kEmail},
        {"02", "@b.com", kEmail},
        {"02", "a@", kEmail},
        {"02", "a b@c.com", kEmail},
        {"02", "a@b.com\r\nx", kEmail},
        {"03", "52998224725", ""},
        {"03", "11222333000181", ""},
        {"03", "52998224724", kDocumento},
        {"03", "11222333000180", kDocumento},
        {"03", "123456789012", kTamanho},
        {"03", "529.982.247-25", kTamanho},
        {"03", "ABCDEFGHIJKLMN", kTamanho},
        {"03", "", ""},
        {"03", "  ", ""},
        {"04", "123e4567-e89b-12d3-a456-426614174000", ""},
        {"04", "123E4567-E89B-12D3-A456-426614174000", ""},
        {"04", "123e4567e89b-12d3-a456-426614174000-", kAleatoria},
        {"04", "123e4567-e89b-12d3-a456-42661417400", kAleatoria},
        {"04", "123g4567-e89b-12d3-a456-426614174000", kAleatoria},
        {"04", "ABCDEFGHIJKLMN", kAleatoria},
        {"05", std::string(40, 'x'), ""},
        {"05", std::string(41, 'x'), kChave},
        {"", "sem tipo", ""},
        {"", "linha\nquebrada", kChave},
    };
    // value_or("") turns a pass into "", matching the table's empty erro. Random keys need the
    // hyphenated 8-4-4-4-12 hex form, in either case. Type 05 allows up to 40 characters, and with
    // no type any text on a single line passes.
    for (const auto& s : saidas)
        EXPECT_EQ(ConfereChave(s.tipo, s.chave).value_or(""), s.erro) << s.tipo << " [" << s.chave << "]";
    // A one-letter key without "@" fails with exactly the e-mail message.
    EXPECT_EQ(*ConfereChave("02", "x"), "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
}

// A key typed key by key and the same text set at once (pasted, looked up,
// read, from the register) come to one stored form and one verdict.
TEST(ModalidadePix, AKeyTypedOrPastedGetsOneFormAndOneVerdict) {
    auto digita = [](const std::string& tipo, const std::string& teclas) {
        std::string k;
        for (char ch : teclas)
            if (auto r = DigitaChave(tipo, k, ch)) k = *r;
        return k;
    };
    const std::string kTelefone = "O padrão do Tipo Chave Telefone está incorreto\r\nFavor verificar.";
    const std::string kAleatoria = "O padrão do Tipo Chave Aleatória está incorreto\r\nFavor verificar.";
    const std::string kEmail = "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.";
    const std::string kDocumento = "Tipo Chave CPF/CNPJ inválido!\r\nFavor verificar.";
    const struct {
        const char* tipo;
        const char* texto;
        const char* guardada; // the stored form
        std::string erro;     // "" passes
    } casos[] = {
        {"03", "190.382.601-21", "19038260121", ""},
        {"03", " 190 382 601 21 ", "19038260121", ""},
        {"03", "11.222.333/0001-81", "11222333000181", ""},
        {"03", "190.382.601-20", "19038260120", kDocumento},
        {"01", "74911544890", "+5574911544890", ""},
        {"01", "(74) 91154-4890", "+5574911544890", ""},
        {"01", "+55 (74) 91154-4890", "+5574911544890", ""},
        {"01", "(74) 3479-0301", "+557434790301", kTelefone},
        {"01", "(00) 91154-4890", "+5500911544890", kTelefone},
        {"02", "PIX@DELTA.COM.BR", "PIX@DELTA.COM.BR", ""},
        {"02", "pix@delta.com.br", "PIX@DELTA.COM.BR", ""},
        {"02", "pix@delta..com", "PIX@DELTA..COM", kEmail},
        {"02", "pix@-delta.com", "PIX@-DELTA.COM", kEmail},
        {"04", "123e4567-e89b-12d3-a456-426614174000", "123E4567-E89B-12D3-A456-426614174000", ""},
        {"04", "123e4567e89b12d3a456426614174000", "123E4567E89B12D3A456426614174000", kAleatoria},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " [" + c.texto + "]");
        // ChaveGuardada gives the stored form. CPF/CNPJ keeps only digits, and a phone loses its
        // punctuation and gets "+55" once. E-mail and random keys are upper-cased, and a random
        // key without hyphens gets none added.
        const std::string colada = ChaveGuardada(c.tipo, c.texto);
        EXPECT_EQ(colada, c.guardada);
        // Typing the text key by key and then storing it must give the same form as storing it
        // whole; for example, "(74) 91154-4890" comes to "+5574911544890" either way.
        EXPECT_EQ(ChaveGuardada(c.tipo, digita(c.tipo, c.texto)), colada) << "typed as pasted";
        // The verdict is passed on the stored form, so a landline or area code 00 fails after
        // storing, just as when typed.
        EXPECT_EQ(ConfereChave(c.tipo, colada).value_or(""), c.erro);
    }
}

// ConfereBanrisul returns a refusal, or nothing when the row passes. With the PIX channel, code 01
// is refused, 45 without a type asks for the type, type 03 with a blank key asks for the key, and
// type 05 needs no key. Without the channel, 01 passes.
TEST(ModalidadePix, BanrisulChecksAndAccountEditability) {
    const struct {
        bool canalPix;
        const char* codigo;
        const char* tipo;
        const char* chave;
        const char* termo; // a word of the refusal; "" passes
    } casos[] = {
        {true, "01", "", "", "Somente é permitido PIX"},
        {true, "45", "", "", "\"Tipo PIX\""},
        {true, "45", "03", " ", "\"CHAVE PIX\""},
        {true, "45", "05", "", ""},
        {true, "45", "02", "a@b", ""},
        {false, "01", "", "", ""},
    };
    for (const auto& c : casos) {
        const auto r = ConfereBanrisul(c.canalPix, c.codigo, c.tipo, c.chave);
        // An empty termo means the check must pass.
        if (!*c.termo) {
            EXPECT_FALSE(r.has_value()) << c.codigo << c.tipo;
        } else {
            // value_or("") makes a missing refusal fail the find instead of dereferencing nothing.
            EXPECT_NE(r.value_or("").find(c.termo), std::string::npos) << c.codigo << c.tipo;
        }
    }
    // With the PIX channel the account is editable for type 05 or no type and locked for 03;
    // without the channel, 03 is editable.
    EXPECT_TRUE(ContaBanrisulEditavel(true, "05"));
    EXPECT_TRUE(ContaBanrisulEditavel(true, ""));
    EXPECT_FALSE(ContaBanrisulEditavel(true, "03"));
    EXPECT_TRUE(ContaBanrisulEditavel(false, "03"));
}

// ---- exits of the instruction choices ------------------------------------------

TEST(ModalidadeSaidas, EachChoiceFillsTheNextOnesDefault) {
    // Each case leaves one 237 instruction choice with a given row and says what SaidaEscolha
    // writes and where the focus goes. TIPO_CONTA is rewritten to "01" when it is empty, "1" or
    // "2", but left at "12". CAMPO_LIVRE becomes "C" unless it is "D", and the DDA document is
    // filled only while it is visible.
    const struct {
        const char* nome;
        Saida237 de;
        Linha linha;
        bool documentoVisivel;
        const char* coluna; // "" writes nothing
        const char* valor;
        // The control to focus after the write: a DOC/TED exit goes to cbFinalidadePagFor for "C"
        // and to cbFinalidadeTituloPagFor for "D". HSBC writes its default with an empty focus.
        const char* foco;
    } casos[] = {
        {"doc_ted_sem_finalidade_c",
         Saida237::TipoDocTed,
         {{"CAMPO_LIVRE", "C"}},
         true,
         "FINALIDADE_DOC",
         "1",
         "cbFinalidadePagFor"},
        {"doc_ted_sem_finalidade_d",
         Saida237::TipoDocTed,
         {{"CAMPO_LIVRE", "D"}},
         true,
         "FINALIDADE_DOC",
         "1",
         "cbFinalidadeTituloPagFor"},
        {"doc_ted_com_finalidade", Saida237::TipoDocTed, {{"FINALIDADE_DOC", "7"}}, true, "", "", ""},
        {"finalidade_conta_vazia", Saida237::Finalidade, {}, true, "TIPO_CONTA", "01", "rgTipoConta14"},
        {"finalidade_conta_1",
         Saida237::Finalidade,
         {{"TIPO_CONTA", "1"}},
         true,
         "TIPO_CONTA",
         "01",
         "rgTipoConta14"},
        {"finalidade_conta_2",
         Saida237::Finalidade,
         {{"TIPO_CONTA", "2"}},
         true,
         "TIPO_CONTA",
         "01",
         "rgTipoConta14"},
        {"finalidade_conta_12", Saida237::Finalidade, {{"TIPO_CONTA", "12"}}, true, "", "", ""},
        {"hora_sem_tipo", Saida237::HoraSaldo, {}, true, "CAMPO_LIVRE", "C", "rgDocTedPagFor"},
        {"hora_tipo_estranho",
         Saida237::HoraSaldo,
         {{"CAMPO_LIVRE", "X"}},
         true,
         "CAMPO_LIVRE",
         "C",
         "rgDocTedPagFor"},
        {"hora_tipo_d", Saida237::HoraSaldo, {{"CAMPO_LIVRE", "D"}}, true, "", "", ""},
        {"dda_sem_documento", Saida237::TipoContaDDA, {}, true, "TIPO_DOCUMENTO", "01", "rgTipoDocumentoDDA"},
        {"dda_documento_oculto", Saida237::TipoContaDDA, {}, false, "", "", ""},
        {"dda_com_documento", Saida237::TipoContaDDA, {{"TIPO_DOCUMENTO", "04"}}, true, "", "", ""},
        {"hsbc_sem_finalidade", Saida237::TipoContaHSBC, {}, true, "FINALIDADE_DOC", "20", ""},
        {"hsbc_com_finalidade", Saida237::TipoContaHSBC, {{"FINALIDADE_DOC", "95"}}, true, "", "", ""},
    };
    for (const auto& c : casos) {
        const Linha l = c.linha;
        // The lookup reads only the case's row; the last argument tells whether the document group
        // is shown.
        const PassoSaida p = SaidaEscolha(
            c.de,
            [&l](const std::string& k) {
                auto it = l.find(k);
                return it == l.end() ? std::string() : it->second;
            },
            c.documentoVisivel);
        // With no column expected, the whole step must equal a default PassoSaida, so neither a
        // write nor a focus may be set.
        if (!*c.coluna) {
            EXPECT_EQ(p, PassoSaida{}) << c.nome;
            continue;
        }
        // ASSERT stops the case before escrita is dereferenced below.
        ASSERT_TRUE(p.escrita) << c.nome;
        EXPECT_EQ(*p.escrita, (Escrita{c.coluna, std::string(c.valor)})) << c.nome;
        EXPECT_EQ(p.foco, c.foco) << c.nome;
    }
}

} // namespace
} // namespace zanto::payment_modalities::regras
