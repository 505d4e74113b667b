// What a user sees of the demonstration pair: pictures of the screens
// rendered offscreen (written to screenshots/ beside the test binary) and
// the base texts in the three languages.
#include "T_DemoFixture.h"

#include "platform/ui/menus.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/translation.h"

#include <iostream>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

using zanto::testing::Foto;

class DemoScreens : public DemoDb {
public:
    // Portuguese is restored before the base teardown, so a test that switches language leaves
    // Portuguese for the tests after it.
    void TearDown() override {
        SetLanguage(LanguagePortuguese);
        DemoDb::TearDown();
    }
};

TEST_F(DemoScreens, PicturesOfTheListAndItsRecordScreens) {
    // Created directly rather than through Lista(), so the list's show step runs in ShowModal
    // below.
    CreateForm(nullptr, F_DemoBancos);
    ScriptedResponder dialogs;
    // Dialogs are scripted inside out: the list's handler registers the record's, which registers
    // the agency screen's, and each click opens the next modal; every handler returns mrCancel, so
    // all three close without saving.
    dialogs.Modal<TF_DemoBancos>([&](TF_DemoBancos& l) {
        FormDriver d(l);
        Foto(l, "TF_DemoBancos");
        // The list is placed on bank 237 before B_Altera, so the record shows Bradesco with its
        // two agencies.
        EXPECT_TRUE(l.Q_Bancos.Locate("CODIGO_BANCO", {Variant(237)}));
        dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
            FormDriver r(f);
            Foto(f, "TF_DemoBanco");
            dialogs.Modal<TF_DemoAgencia5>([&](TF_DemoAgencia5& a) {
                Foto(a, "TF_DemoAgencia5");
                return mrCancel;
            });
            r.Click("Modifica1");
            return mrCancel;
        });
        d.Click("B_Altera");
        return mrCancel;
    });
    F_DemoBancos->ShowModal();
}

TEST_F(DemoScreens, PictureOfTheViewOnlyRecord) {
    // CONSULTA has no update right, so the record screen is pictured as view only.
    User("CONSULTA");
    Lista();
    VaiPara(1);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        Foto(f, "TF_DemoBanco_visualiza");
        return mrCancel;
    });
    F_DemoBancos->B_Altera->Click();
}

// One language's expected texts for the record screen's buttons, menu items, New hint, title, name
// label and first agency column.
struct LanguageCase {
    const char* name;
    int language;
    const char *novo, *grava, *sair, *adiciona, *modifica, *exclui, *hintNovo, *titulo, *nome, *agencia;
};

const LanguageCase kLanguages[] = {
    {"Portuguese", LanguagePortuguese, "&Novo", "&Grava", "&Sair", "&Adiciona", "&Modifica", "&Exclui",
     "Grava e insere um novo registro", "Banco", "Nome", "Agência"},
    {"Spanish", LanguageSpanish, "&Nuevo", "&Graba", "&Salir", "&Añade", "&Modifica", "&Borra",
     "Graba e inserta un nuevo registro", "Banco", "Nombre", "Agencia"},
    {"English", LanguageEnglish, "&New", "&Save", "E&xit", "&Adds", "&Modify", "&Delete",
     "Saves and inserts a new record", "Bank", "Name", "Agency"},
};

// Inherits DemoScreens so each language case restores Portuguese at teardown.
class DemoLanguages : public DemoScreens, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(DemoLanguages, RecordScreenTextsFollowTheLanguage) {
    const LanguageCase& c = GetParam();
    // The language is set before the list and its record screen are created.
    SetLanguage(c.language);
    Lista();
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        EXPECT_EQ(f.B_Novo->Caption(), c.novo);
        EXPECT_EQ(f.Item(f.Novo1)->Caption(), c.novo);
        EXPECT_EQ(f.B_Grava->Caption(), c.grava);
        EXPECT_EQ(f.B_Sair->Caption(), c.sair);
        EXPECT_EQ(f.Item(f.Sair1)->Caption(), c.sair);
        EXPECT_EQ(f.Item(f.Adiciona1)->Caption(), c.adiciona);
        EXPECT_EQ(f.Item(f.Modifica1)->Caption(), c.modifica);
        EXPECT_EQ(f.Item(f.Exclui1)->Caption(), c.exclui);
        EXPECT_EQ(f.B_Novo->Hint(), c.hintNovo);
        EXPECT_EQ(f.Caption(), c.titulo);
        EXPECT_EQ(f.L_Nome->Caption(), c.nome);
        // The first agency column's title is read from the grid's Qt model header.
        EXPECT_EQ(f.DBGrid_Agencias->model()
                      ->headerData(0, Qt::Horizontal, Qt::DisplayRole)
                      .toString()
                      .toStdString(),
                  c.agencia);
        Foto(f, std::string("TF_DemoBanco_") + c.name);
        return mrCancel;
    });
    F_DemoBancos->B_Altera->Click();
}

INSTANTIATE_TEST_SUITE_P(Languages, DemoLanguages, ::testing::ValuesIn(kLanguages),
                         [](const auto& row) { return std::string(row.param.name); });

// The list is already open when the language switches. Captions follow each switch, and for
// CONSULTA B_Altera keeps its view caption: &Visualiza in Spanish as in Portuguese, &View in
// English.
TEST_F(DemoScreens, OpenScreensFollowALanguageChangeAndKeepTheViewCaption) {
    User("CONSULTA");
    TF_DemoBancos& l = Lista();
    EXPECT_EQ(l.B_Altera->Caption(), "&Visualiza");
    SetLanguage(LanguageEnglish);
    EXPECT_EQ(l.B_Altera->Caption(), "&View");
    EXPECT_EQ(l.B_Novo->Caption(), "&New");
    SetLanguage(LanguageSpanish);
    EXPECT_EQ(l.B_Altera->Caption(), "&Visualiza");
    EXPECT_EQ(l.B_Exclui->Caption(), "&Borra");
    SetLanguage(LanguagePortuguese);
    EXPECT_EQ(l.B_Exclui->Caption(), "&Exclui");
}

} // namespace
} // namespace zanto::shell
