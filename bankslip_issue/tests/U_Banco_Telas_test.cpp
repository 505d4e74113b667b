// What a clerk sees of the bank registry: pictures of each screen rendered
// offscreen (screenshots/ beside the test binary, named after the classes)
// and the record screen's texts in the three languages.
#include "U_Banco_fixture.h"

#include "bankslip_issue/U_Banco_Detalhe_Extrato_Bancario.h"
#include "bankslip_issue/U_Config_Boleto.h"
#include "bankslip_issue/U_Copia_Config_Boleto.h"
#include "bankslip_issue/U_Detalhe_Banco_Cheque_Ano.h"
#include "bankslip_issue/U_TipoCodBar.h"

#include "hostdb/hostdb.h"
#include "platform/ui/menus.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/translation.h"

#include <iostream>

namespace zanto::bankslip_issue {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

using zanto::testing::Foto;

// Restores Portuguese before the base teardown, so that a language set by a case of this fixture
// or of IdiomasBanco does not carry over into the next test.
class TelasBanco : public BancoDb {
public:
    void TearDown() override {
        SetLanguage(LanguagePortuguese);
        BancoDb::TearDown();
    }
};

// Fills bank 237's payment and cheque fields and adds one credit text and one debit text, so that
// every tab and dialog has content to picture.
TEST_F(TelasBanco, PicturesOfTheListTheRecordsTabsAndItsDialogs) {
    Exec("UPDATE ZANTO_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240', CODIGO_ISPB = '60746948', "
         "VERSAO_LEIAUTE_ARQUIVO_PAGFOR = '089', DENSIDADE_GRAVACAO_PAGFOR = '01600', "
         "NUMERO_INICIAL_REMESSA_PAGFOR = 1, REMESSA_PAGAMENTO_ELETRONICO = 1, QUANTIDADE_CHEQUES = 3, "
         "QUANTIDADE_LINHAS = 22, LARGURA = 80, ANO_QUANTIDADE_CASAS = 4, DESCRICAO_VENCIMENTO = 'BOM PARA ' "
         "WHERE CODIGO_BANCO = 237");
    Exec("INSERT INTO ZANTO_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO, "
         "HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, "
         "FORMA_BUSCA_HIST_BANCARIO, ATUALIZA_EXTRATO) VALUES (1, 237, 'TED RECEBIDA', 10, NULL, 0, 1), "
         "(2, 237, 'TARIFA', NULL, 20, 1, 1)");
    // F_Banco is created here without running its show step, unlike Lista(). ShowModal at the end
    // runs the whole chain of handlers below.
    CreateForm(nullptr, F_Banco);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Banco>([&](TF_Banco& l) {
        FormDriver d(l);
        EXPECT_TRUE(l.Q_Banco.Locate("CODIGO_BANCO", {Variant(237)}));
        dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
            FormDriver r(f);
            // The suffixes follow the page order and cover five pages. Index 0 names the first
            // tab's picture plainly TF_Banco_Detalhe.
            const char* abas[] = {"", "_Cheque", "_TiposCodBar", "_Extrato", "_Produtos"};
            for (int i = 0; i < f.PageControl1->PageCount(); ++i) {
                f.PageControl1->SetActivePageIndex(i);
                Foto(f, std::string("TF_Banco_Detalhe") + abas[i]);
            }
            f.PageControl1->SetActivePage(f.TS_Cheque);
            dialogs.Modal<TF_Detalhe_Banco_Cheque_Ano>([&](TF_Detalhe_Banco_Cheque_Ano& a) {
                Foto(a, "TF_Detalhe_Banco_Cheque_Ano");
                return mrCancel;
            });
            r.Click("B_ChequeAno");
            f.PageControl1->SetActivePage(f.TS_TiposCodBar);
            // Type 1 is COBRANCA, the type with three config rows, so the config dialog pictured
            // below has rows to show.
            EXPECT_TRUE(f.Q_TipoCodBar.Locate("ID_TIPO_CODBAR", {Variant(1)}));
            dialogs.Modal<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
                Foto(t, "TF_TipoCodBar");
                // TF_Config_Boleto opens from the type dialog's B_Modifica, so its handler is
                // queued inside the type dialog's handler.
                dialogs.Modal<TF_Config_Boleto>([&](TF_Config_Boleto& c) {
                    Foto(c, "TF_Config_Boleto");
                    return mrCancel;
                });
                FormDriver(t).Click("B_Modifica");
                return mrCancel;
            });
            r.Click("B_ModificaTipo");
            dialogs.Modal<TF_Copia_Config_Boleto>([&](TF_Copia_Config_Boleto& k) {
                FormDriver dk(k);
                // The picture is taken after bank 341 has been typed and its exit step has run.
                dk.Type("edtBanco", "341");
                dk.Leave();
                Foto(k, "TF_Copia_Config_Boleto");
                return mrCancel;
            });
            r.Click("B_CopiaTipo");
            f.PageControl1->SetActivePage(f.TS_Extrato);
            dialogs.Modal<TF_Banco_Detalhe_Extrato_Bancario>([&](TF_Banco_Detalhe_Extrato_Bancario& e) {
                Foto(e, "TF_Banco_Detalhe_Extrato_Bancario");
                return mrCancel;
            });
            r.Click("B_ModificaExtrato");
            return mrCancel;
        });
        d.Click("B_Altera");
        return mrCancel;
    });
    // The TF_Banco handler runs inside this call, and every nested dialog handler runs within it.
    F_Banco->ShowModal();
}

// The list as the demonstration database fills it.
class TelasDemo : public hostdb::testing::StandInTest {
    hostdb::testing::DemoClock relogio;

public:
    // Loads the demonstration database in place of BancoDb's inserts and sets no rights.
    void SetUp() override {
        StandInTest::SetUp();
        hostdb::LoadDemo(handle);
        User("ZANTO");
        shell::CriaPesquisasGlobais();
    }
    void TearDown() override {
        FreeAndNil(F_Banco);
        shell::LiberaPesquisasGlobais();
        StandInTest::TearDown();
    }
};

TEST_F(TelasDemo, PictureOfTheListWithTheDemoBanks) {
    CreateForm(nullptr, F_Banco);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Banco>([&](TF_Banco& l) {
        // The list's row count must equal the whole bank table's, so no bank is filtered out.
        EXPECT_EQ(l.Q_Banco.RecordCount(), Number("SELECT COUNT(*) FROM ZANTO_FIN.BANCO"));
        Foto(l, "TF_Banco");
        EXPECT_TRUE(l.Q_Banco.Locate("CODIGO_BANCO", {Variant(237)}));
        dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
            // The counts are those the demonstration data gives bank 237: two barcode types, three
            // statement texts and one product.
            EXPECT_EQ(f.Q_TipoCodBar.RecordCount(), 2);
            EXPECT_EQ(f.Q_Extrato.RecordCount(), 3);
            EXPECT_EQ(f.Q_Produto.RecordCount(), 1);
            f.PageControl1->SetActivePage(f.TS_Extrato);
            Foto(f, "TF_Banco_Detalhe_Extrato_demo");
            return mrCancel;
        });
        FormDriver(l).Click("B_Altera");
        return mrCancel;
    });
    F_Banco->ShowModal();
}

// Holds one language's expected texts. nome names both the test instance and its picture.
struct CasoIdioma {
    const char* nome;
    int idioma;
    const char *titulo, *pagamento, *cheque, *tipos, *correspondente, *copia, *colunaTipo;
};

const CasoIdioma kIdiomas[] = {
    {"Portuguese", LanguagePortuguese, "Detalhes do Banco", "Pagamento Eletrônico", "Cheque",
     "Tipos de Códigos de Barra", "Banco Correspondente", "Cópia", "Descrição"},
    {"Spanish", LanguageSpanish, "Detalles del Banco", "Pago Electrónico", "Cheque",
     "Tipos de Códigos de Barras", "Banco Corresponsal", "Copia", "Descripción"},
    {"English", LanguageEnglish, "Bank Details", "Electronic Payment", "Cheque", "Barcode Types",
     "Correspondent Bank", "Copy", "Description"},
};

// Inherits TelasBanco, so Portuguese is restored after each language case.
class IdiomasBanco : public TelasBanco, public ::testing::WithParamInterface<CasoIdioma> {};

TEST_P(IdiomasBanco, TheRecordScreensTextsFollowTheLanguage) {
    const CasoIdioma& c = GetParam();
    // The language is set before VaiPara. Lista() creates F_Banco lazily, so the list and the
    // record are both created in that language.
    SetLanguage(c.idioma);
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& f) {
        EXPECT_EQ(f.Caption(), c.titulo);
        EXPECT_EQ(f.PageControl1->tabText(0).toStdString(), c.pagamento);
        EXPECT_EQ(f.PageControl1->tabText(1).toStdString(), c.cheque);
        EXPECT_EQ(f.PageControl1->tabText(2).toStdString(), c.tipos);
        EXPECT_EQ(f.Chk_Correspondente->Caption(), c.correspondente);
        EXPECT_EQ(f.Item(f.Copia1)->Caption(), c.copia);
        // Column 1 of the barcode-type grid's header carries the translated description title.
        EXPECT_EQ(f.DBGrid_TipoCodBar->model()
                      ->headerData(1, Qt::Horizontal, Qt::DisplayRole)
                      .toString()
                      .toStdString(),
                  c.colunaTipo);
        // Portuguese gets no picture here because the first test already photographs every tab in
        // Portuguese.
        if (c.idioma != LanguagePortuguese) Foto(f, std::string("TF_Banco_Detalhe_") + c.nome);
        return mrCancel;
    });
    Lista().B_Altera->Click();
}

// The name generator turns nome into the instance names Portuguese, Spanish and English.
INSTANTIATE_TEST_SUITE_P(Idiomas, IdiomasBanco, ::testing::ValuesIn(kIdiomas),
                         [](const ::testing::TestParamInfo<CasoIdioma>& p) {
                             return std::string(p.param.nome);
                         });

} // namespace
} // namespace zanto::bankslip_issue
