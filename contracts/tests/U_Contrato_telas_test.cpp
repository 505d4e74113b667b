// What a clerk sees: the printed list read back from its PDF, and pictures of
// the list, the record screen in each type's layout and the attachment
// dialog (screenshots/ beside the test binary).
#include "ContratoFixture.h"

#include "hostdb/hostdb.h"
#include "platform/report/devices.h"
#include "platform/ui/testing/screenshot.h"
#include "shell/U_FiltroGlobal.h"
#include "shell/U_Preview.h"
#include "shell/tests/ReportTestUtil.h"

#include <iostream>

namespace zanto::contracts::test {
namespace {

using namespace shell::report_test;

using zanto::testing::Foto;

using Impressao = ContratosDb;

// Prints through the list's print button and returns the PDF's text. The preview modal is scripted
// before the click because the button opens it modally. The callback writes the viewer's pages to
// the given path and answers mrOk. Verify then checks the scripted dialog, so a print that never
// showed the preview fails here.
std::string Imprime(TF_Contrato& l, const std::string& pdf) {
    ScriptedResponder dialogs;
    dialogs.Modal<shell::TF_Preview>([&](shell::TF_Preview& p) {
        EXPECT_TRUE(p.Executed);
        report::PrintToPdf(*p.ppViewer1->Pages(), pdf);
        return mrOk;
    });
    l.B_Print->Click();
    dialogs.Verify();
    return PdfText(pdf);
}

TEST_F(Impressao, ThePrintedListAfterAColumnClickIsInThatOrderWithItsSums) {
    TF_Contrato& l = Lista();
    // Clicking the VALOR header sorts the grid by value, and the print must follow that order. The
    // fixture's values give 250 for the expenses, 300 for the consortium, 1.000 for the rent and 0
    // for the loan.
    l.DTVReceberColumnHeaderClick(l.DTVReceber->GetColumnByFieldName("VALOR"));
    TempDir tmp;
    const std::string pdf = tmp.File("contratos.pdf");
    const std::string texto = Imprime(l, pdf);
    // Saves a picture of the printed PDF under the given name, next to the other screenshots.
    Screenshot(pdf, "TF_Contrato_Relatorio");

    EXPECT_TRUE(Has(texto, "Contrato")) << texto;
    EXPECT_TRUE(Has(texto, "Empresa: (01) EMPRESA UM INDÚSTRIA LTDA")) << texto;
    EXPECT_TRUE(Has(texto, "Período: 14/12/2024 a 14/03/2025")) << texto;
    EXPECT_TRUE(Has(texto, "Data Base: 14/03/2025")) << texto;
    EXPECT_TRUE(Has(texto, "Usuário: ZANTO")) << texto;
    // By value: the expenses, the consortium, the rent, the loan.
    const auto energia = texto.find("DESPESAS FIXAS"), consorcio = texto.find("CONSÓRCIO DA DIRETORIA"),
               aluguel = texto.find("ALUGUEL"), giro = texto.find("CAPITAL DE GIRO");
    // npos is the largest size_t, so a missing loan name would still pass the last comparison. It
    // is asserted present first; a missing earlier name fails its own comparison instead.
    ASSERT_NE(giro, std::string::npos) << texto;
    EXPECT_LT(energia, consorcio);
    EXPECT_LT(consorcio, aluguel);
    EXPECT_LT(aluguel, giro);
    // 250 + 300 + 1.000 + 0 = 1.550,00. The loan's open value is zero, so both totals match the
    // three other rows.
    EXPECT_TRUE(Has(texto, "Totais: 1.550,00 1.550,00")) << "the loan adds nothing\n" << texto;
    // The four rows and their sums must fit on one page.
    EXPECT_EQ(PdfPages(pdf), 1);
    // The printed keys went to the scratch list.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 0"), 4);
}

TEST_F(Impressao, ThePrintedListAfterTheFilterDialogHoldsTheFilteredRowsAndTheirSums) {
    // Member initializers run before the constructor body. So the current factory is saved in
    // antes and emptied before InstalaFiltroGlobal runs, and the destructor puts the saved one
    // back when the test ends, whatever the result.
    struct Filtro {
        shell::FiltroGlobalFactory antes = shell::SetFiltroGlobalFactory(nullptr);
        Filtro() { shell::InstalaFiltroGlobal(); }
        ~Filtro() { shell::SetFiltroGlobalFactory(antes); }
    } filtro;
    TF_Contrato& l = Lista();
    ScriptedResponder dialogs;
    dialogs.Modal<shell::TF_FiltroGlobal>([&](shell::TF_FiltroGlobal& f) {
        FormDriver d(f);
        d.Choose("ListFieldWhere", "ID_CONTRATO");
        // Queued before the click on SpeedButton16 so that the prompt titled "Maior que" is
        // answered with 504.
        dialogs.Input("Maior que", std::string("504"));
        d.Click("SpeedButton16");
        d.Click("B_OK");
        // mrNone leaves the closing of the dialog to B_OK.
        return mrNone;
    });
    l.B_Filtro->Click();
    dialogs.Verify();
    // Of the pending 501, 504, 505 and 507, only 505 and 507 are above 504.
    EXPECT_EQ(Chaves(), (std::vector<long long>{505, 507}));
    TempDir tmp;
    const std::string texto = Imprime(l, tmp.File("filtrados.pdf"));
    EXPECT_TRUE(Has(texto, "CONSÓRCIO DA DIRETORIA")) << texto;
    EXPECT_TRUE(Has(texto, "DESPESAS FIXAS")) << texto;
    EXPECT_FALSE(Has(texto, "ALUGUEL")) << "filtered out\n" << texto;
    // 250 for the expenses plus 300 for the consortium.
    EXPECT_TRUE(Has(texto, "Totais: 550,00 550,00")) << texto;
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 0"), 2);
}

TEST_F(Impressao, ThePrintedListHoldsOnlyTheRowsTheGridsColumnFilterShowsAndTheirSums) {
    struct Caso {
        const char* nome;
        bool cliqueNaColuna;
        const char* descricao; // the filter's text in "Descrição"
        const char* totais;
    };
    const Caso casos[] = {
        {"after a column click", true, "ALUGUEL", "Totais: 1.000,00 1.000,00"},
        {"without one", false, "DESPESAS FIXAS", "Totais: 250,00 250,00"},
    };
    // Every type name is checked in every case: each one must appear exactly when it is the
    // filtered one.
    const char* const tipos[] = {"ALUGUEL", "DESPESAS FIXAS", "CONSÓRCIO DA DIRETORIA", "CAPITAL DE GIRO"};
    TF_Contrato& l = Lista();
    TempDir tmp;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the first case sorts by value first. The list and its grid are shared by both
        // cases.
        if (c.cliqueNaColuna) l.DTVReceberColumnHeaderClick(l.DTVReceber->GetColumnByFieldName("VALOR"));
        l.DTVReceber->Filter(l.DTVReceber->GetColumnByFieldName("DESCRICAO_TIPO_CONTRATO"), c.descricao);
        const std::string texto = Imprime(l, tmp.File(std::string(c.nome) + ".pdf"));
        for (const char* tipo : tipos)
            EXPECT_EQ(Has(texto, tipo), std::string(tipo) == c.descricao) << tipo << "\n" << texto;
        EXPECT_TRUE(Has(texto, c.totais)) << texto;
        // Only the one visible row reaches the scratch list, so the print takes the grid's
        // filtered rows, not the whole query.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 0"), 1);
        // Clears the column filter so that the next case starts from every row.
        l.DTVReceber->ClearFilter();
    }
}

// Unlike the other tests here, these start from the demo data on a demo clock, with the list form
// created by the shell.
class Telas : public hostdb::testing::StandInTest {
    hostdb::testing::DemoClock relogio;

protected:
    void SetUp() override {
        StandInTest::SetUp();
        hostdb::LoadDemo(handle);
        User("ZANTO");
        Company(1);
        shell::CriaPesquisasGlobais();
        // Runs after the user, company and global searches are set up.
        InstalaContrato();
    }
    void TearDown() override {
        // The list form is freed before the global searches are released and the contract factory
        // is emptied.
        FreeAndNil(F_Contrato);
        shell::LiberaPesquisasGlobais();
        shell::SetFabricaContrato({});
        StandInTest::TearDown();
    }
};

TEST_F(Telas, PicturesOfTheListTheRecordPerTypeAndTheAttachmentDialog) {
    shell::ExecutaContrato(false);
    TF_Contrato& l = *F_Contrato;
    l.resize(1200, 600);
    // Only a lower bound is checked, so the test holds however many demo contracts there are.
    EXPECT_GE(l.Q_Contrato.RecordCount(), 4) << "the demo contracts";
    Foto(l, "TF_Contrato");

    struct Layout {
        const char* nome;
        const char* tipo;
    };
    // Each entry pairs a picture's suffix with the type code of the contracts shown in that
    // layout.
    const Layout layouts[] = {{"FO", "FO"}, {"CL", "CL"}, {"DP", "DP"}, {"CG", "CG"}};
    for (const Layout& t : layouts) {
        SCOPED_TRACE(t.nome);
        // Finds the lowest contract id of each type code in the demo data. An empty text means no
        // contract of that type exists.
        const std::string id =
            Text("SELECT MIN(C.ID_CONTRATO) FROM ZANTO_FIN.CONTRATO C JOIN ZANTO_FIN.TIPO_CONTRATO T ON "
                 "T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO WHERE T.TIPO = '" +
                 std::string(t.tipo) + "'");
        ASSERT_FALSE(id.empty());
        // Settled contracts are listed as well, so that Locate can find a contract of any type
        // whatever its open value.
        l.chkLiquidados->SetChecked(true);
        // The id comes back as text and is converted to a 64-bit integer for the Variant that
        // Locate compares.
        ASSERT_TRUE(l.Q_Contrato.Locate("ID_CONTRATO", {Variant(static_cast<std::int64_t>(std::stoll(id)))}));
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
            f.resize(900, 560);
            Foto(f, std::string("TF_Contrato_Detalhe_") + t.nome);
            // Only the FO layout also has its attachment dialog pictured. The modal is queued
            // before B_ModAnexo opens it.
            if (std::string(t.tipo) == "FO") {
                f.pgCtrl->SetActivePage(f.TBS_Anexos);
                dialogs.Modal<TF_AnexosContrato>([&](TF_AnexosContrato& a) {
                    Foto(a, "TF_AnexosContrato");
                    a.AbortModal(mrCancel);
                    return mrNone;
                });
                FormDriver(f).Click("B_ModAnexo");
            }
            // Cancel closes each record screen without saving, so the next type starts from the
            // unchanged list.
            f.AbortModal(mrCancel);
            return mrNone;
        });
        l.B_Altera->Click();
    }

    // A type of another kind has no open value, so no such contract is
    // listed: its layout is the one a new row of that type gets.
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Contrato_Detalhe>([&](TF_Contrato_Detalhe& f) {
        f.resize(900, 560);
        FormDriver d(f);
        // Type 906 stands for the type without listed contracts named in the comment above;
        // leaving the field applies its layout.
        d.Type("DBEdit1", "906");
        d.Leave();
        EXPECT_TRUE(f.Tab_Pagar->TabVisible());
        EXPECT_FALSE(f.PnlContaContabil->isVisible());
        Foto(f, "TF_Contrato_Detalhe_Outros");
        f.AbortModal(mrCancel);
        return mrNone;
    });
    l.B_Novo->Click();
    dialogs.Verify();
}

} // namespace
} // namespace zanto::contracts::test
