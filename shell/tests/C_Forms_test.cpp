// The simple base forms: their components, captions, hints and shortcuts,
// the Enter rules they choose, their Exit, OK and New steps, the title-click
// sort, the provider-flag helpers, the language switch and a screenshot.
#include "shell/C_Consult_Form.h"
#include "shell/C_Consult_Form5.h"
#include "shell/C_DetailGrid7.h"
#include "shell/C_Filter.h"

#include "hostdb/testing/fixture.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/ui/translation.h"

#include <QHeaderView>
#include <QImage>
#include <QLayout>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <ostream>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

// One expected component of a form. It is found by name through FindComponent and checked against
// its class name. Its hint is skipped when it is nullptr, just like its caption. visible defaults
// to true, so only the hidden parts set it.
struct Part {
    const char* name;
    const char* cls;
    const char* caption; // nullptr: not checked
    const char* hint;
    bool visible = true;
};

// One row of the form table. name is both the gtest parameter name and what failures print. make
// builds a fresh, ownerless form. The other fields are the expected form-level properties, the
// parts, and pairs of menu item name and shortcut text compared with ShortCut().
struct FormRow {
    const char* name;
    std::function<TForm*()> make;
    const char* caption;
    TBorderStyle border;
    TBorderIcons icons;
    bool keyPreview;
    std::vector<Part> parts;
    std::vector<std::pair<const char*, const char*>> shortcuts; // menu item, keys
};

// Lets gtest print a row by its name alone, so failure output doesn't fall back to a byte dump of
// the struct with its std::function member.
void PrintTo(const FormRow& r, std::ostream* os) { *os << r.name; }

class BaseForms : public ::testing::TestWithParam<FormRow> {};

// Caption every table form shows until a screen sets its own, except TFilter. It is the Portuguese
// text, which the language test also expects after switching back.
const char* kTitle = "<Inserir um Título>";
// The four top-strip components every row expects. Each is checked for its class only, so caption
// and hint stay nullptr.
const std::vector<Part> kStrip = {{"Panel_ToolBar", "TPanel", nullptr, nullptr},
                                  {"Panel_TopToolBar", "TPanel", nullptr, nullptr},
                                  {"ToolBar1", "TToolBar", nullptr, nullptr},
                                  {"Bevel_Panel", "TBevel", nullptr, nullptr}};

// Returns the common strip followed by a row's own parts, built on a copy so kStrip itself never
// changes. For example, Strip with B_Sair, PopupMenu3 and Sair1 yields seven parts, ending with
// Sair1.
std::vector<Part> Strip(std::vector<Part> more) {
    std::vector<Part> all = kStrip;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// The form is shown first, so each part's Visible() reflects its own flag under a visible parent
// rather than a hidden form.
TEST_P(BaseForms, ComponentsCaptionsHintsAndShortcuts) {
    const FormRow& r = GetParam();
    TForm* f = r.make();
    f->Show();
    EXPECT_EQ(f->Caption(), r.caption);
    EXPECT_EQ(f->BorderStyle(), r.border);
    EXPECT_EQ(f->BorderIcons(), r.icons);
    EXPECT_EQ(f->KeyPreview, r.keyPreview);
    EXPECT_EQ(f->Position, poScreenCenter);
    for (const Part& p : r.parts) {
        SCOPED_TRACE(p.name);
        TComponent* c = f->FindComponent(p.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->ClassName(), p.cls);
        // Menu items have no hint or visibility to check here. They stop after class and caption,
        // and continue keeps them out of the control checks.
        if (auto* item = dynamic_cast<TMenuItem*>(c)) {
            if (p.caption) {
                EXPECT_EQ(item->Caption(), p.caption);
            }
            continue;
        }
        auto* control = dynamic_cast<TControl*>(c);
        // Non-visual components such as TPopupMenu or TPrintDialog are checked for their class
        // only.
        if (!control) continue;
        if (p.caption) {
            EXPECT_EQ(control->Caption(), p.caption);
        }
        if (p.hint) {
            EXPECT_EQ(control->Hint(), p.hint);
        }
        // Checked for every control part. Only b_legenda and both b_grafico entries expect false.
        EXPECT_EQ(control->Visible(), p.visible);
        // Speed buttons must sit directly in the form's tool bar and use Qt::NoFocus, so clicking
        // one does not take focus from the control being edited.
        if (auto* b = dynamic_cast<TSpeedButton*>(c)) {
            EXPECT_EQ(b->Parent(), f->ToolBar()) << "in the tool bar of the strip";
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        }
    }
    // Shortcuts are compared as key text, e.g. "Ctrl+Return" for Modifica1, and the item name is
    // streamed so a mismatch says which item failed.
    for (const auto& [item, keys] : r.shortcuts)
        EXPECT_EQ(f->Find<TMenuItem>(item)->ShortCut(), keys) << item;
    // The form was created without an owner, so each test frees it itself.
    f->Free();
}

// The last lambda names each instance after its row, so results read like
// Table/BaseForms.ComponentsCaptionsHintsAndShortcuts/TCF_DetailGrid7.
INSTANTIATE_TEST_SUITE_P(
    Table, BaseForms,
    ::testing::Values(
        FormRow{"TF_Global_Form",
                [] { return Create<TF_Global_Form>(nullptr); },
                kTitle,
                bsSingle,
                biSystemMenu | biMinimize | biMaximize,
                false,
                kStrip,
                {}},
        FormRow{"TF_Single_Form",
                [] { return Create<TF_Single_Form>(nullptr); },
                kTitle,
                bsSizeable,
                biSystemMenu | biMinimize,
                true,
                Strip({{"B_Sair", "TSpeedButton", "&Sair", "Cerra la pantalla"},
                       {"PopupMenu3", "TPopupMenu", nullptr, nullptr},
                       {"Sair1", "TMenuItem", "&Salir", nullptr}}),
                {{"Sair1", "Esc"}}},
        FormRow{"TF_Consult_Form",
                [] { return Create<TF_Consult_Form>(nullptr); },
                kTitle,
                bsSizeable,
                biSystemMenu | biMinimize | biMaximize,
                true,
                Strip({{"B_Sair", "TSpeedButton", "&Sair", "Cerra la pantalla"},
                       {"ToolButton1", "TToolButton", nullptr, nullptr},
                       {"b_legenda", "TSpeedButton", "&Legenda", nullptr, false},
                       {"b_grafico", "TSpeedButton", "&Gráfico", "Exibe gráfico", false},
                       {"b_detalhe", "TSpeedButton", "&Detalhes", "Exibe detalhes"},
                       {"b_imprime", "TSpeedButton", "&Imprime", "Imprime os dados"},
                       {"PrintDialog1", "TPrintDialog", nullptr, nullptr}}),
                {{"Sair1", "Esc"}}},
        FormRow{"TF_Global_Form5",
                [] { return Create<TF_Global_Form5>(nullptr); },
                kTitle,
                bsSingle,
                biSystemMenu | biMinimize | biMaximize,
                false,
                Strip({{"Panel_Separator_1", "TPanel", nullptr, nullptr}}),
                {}},
        FormRow{"TF_Single_Form5",
                [] { return Create<TF_Single_Form5>(nullptr); },
                kTitle,
                bsSizeable,
                biSystemMenu | biMinimize,
                true,
                Strip({{"B_Sair", "TSpeedButton", "&Sair", "Fechar a tela"},
                       {"PopupMenu3", "TPopupMenu", nullptr, nullptr},
                       {"Sair1", "TMenuItem", "&Sair", nullptr}}),
                {{"Sair1", "Esc"}}},
        FormRow{"TF_Consult_Form5",
                [] { return Create<TF_Consult_Form5>(nullptr); },
                kTitle,
                bsSizeable,
                biSystemMenu | biMinimize | biMaximize,
                true,
                Strip({{"B_Sair", "TSpeedButton", "&Sair", "Fechar a janela"},
                       {"ToolButton1", "TToolButton", nullptr, nullptr},
                       {"B_Localiza", "TSpeedButton", "&Localizar", "Localiza um registro"},
                       {"b_detalhe", "TSpeedButton", "&Detalhes", "Exibir detalhes do item selecionado"},
                       {"b_imprime", "TSpeedButton", "&Imprime", "Imprimir os dados da consulta"},
                       {"b_grafico", "TSpeedButton", "&Gráfico", "Exibir o gráfico da consulta", false},
                       {"PrintDialog1", "TPrintDialog", nullptr, nullptr}}),
                {{"Sair1", "Esc"}}},
        FormRow{"TFilter",
                [] { return Create<TFilter>(nullptr); },
                "Filter",
                bsSingle,
                biSystemMenu | biMinimize | biMaximize,
                true,
                Strip({{"B_OK", "TSpeedButton", "&OK", nullptr},
                       {"B_Cancela", "TSpeedButton", "&Cancela", nullptr}}),
                {}},
        FormRow{"TCF_Global_Form7",
                [] { return Create<TCF_Global_Form7>(nullptr); },
                kTitle,
                bsSingle,
                biSystemMenu | biMinimize | biMaximize,
                true,
                Strip({{"Template_Separator1", "TToolButton", nullptr, nullptr},
                       {"Panel_Separator_1", "TPanel", nullptr, nullptr}}),
                {}},
        FormRow{"TCF_DetailGrid7",
                [] { return Create<TCF_DetailGrid7>(nullptr); },
                kTitle,
                bsSingle,
                biSystemMenu | biMinimize,
                true,
                Strip({{"B_Novo", "TSpeedButton", "&Novo", "Gravar e inserir um registro"},
                       {"B_Grava", "TSpeedButton", "&Grava", "Gravar e fechar a tela"},
                       {"Template_Separator2", "TToolButton", nullptr, nullptr},
                       {"B_Sair", "TSpeedButton", "&Sair", "Fechar a janela"},
                       {"Detail_PopupMenu", "TPopupMenu", nullptr, nullptr},
                       {"Novo1", "TMenuItem", "&Novo", nullptr},
                       {"Grava1", "TMenuItem", "&Grava", nullptr},
                       {"N1", "TMenuItem", nullptr, nullptr},
                       {"Sair1", "TMenuItem", "&Sair", nullptr},
                       {"Child_PopupMenu", "TPopupMenu", nullptr, nullptr},
                       {"Adiciona1", "TMenuItem", "&Adiciona", nullptr},
                       {"Modifica1", "TMenuItem", "&Modifica", nullptr},
                       {"Exclui1", "TMenuItem", "&Exclui", nullptr}}),
                {{"Novo1", "Ins"},
                 {"Grava1", "Ctrl+S"},
                 {"Sair1", "Ctrl+F4"},
                 {"Adiciona1", "Ctrl+Ins"},
                 {"Modifica1", "Ctrl+Return"},
                 {"Exclui1", "Ctrl+Del"}}}),
    [](const ::testing::TestParamInfo<FormRow>& i) { return std::string(i.param.name); });

// On TF_Consult_Form5 the tool bar holds the separator panel first and B_Sair last, in the listed
// order. Find returns nullptr there for N1, while on TCF_DetailGrid7 N1 exists and is a separator.
TEST(BaseFormsToolBar, ButtonsInTheirOrder) {
    auto* f = Create<TF_Consult_Form5>(nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < f->ToolBar()->ButtonCount(); ++i)
        names.push_back(f->ToolBar()->Buttons(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Panel_Separator_1", "B_Localiza", "b_detalhe", "b_imprime",
                                               "b_grafico", "ToolButton1", "B_Sair"}));
    EXPECT_TRUE(f->Find<TMenuItem>("N1") == nullptr);
    f->Free();
    auto* d = Create<TCF_DetailGrid7>(nullptr);
    EXPECT_TRUE(d->Find<TMenuItem>("N1")->IsSeparator());
    d->Free();
}

// ---- Enter rules on the real forms ------------------------------------------------

struct EnterRow {
    // One form for the Enter test. memoKeepsEnter is true where Enter in a memo inserts a newline
    // (rows suffixed _A), and false where Enter moves focus on to the next control (rows suffixed
    // _B).
    const char* name;
    std::function<TForm*()> make;
    bool memoKeepsEnter;
};

// Same name-only printing as for FormRow.
void PrintTo(const EnterRow& r, std::ostream* os) { *os << r.name; }

class BaseFormsEnter : public ::testing::TestWithParam<EnterRow> {};

// A memo, a two-column grid and an edit are added to the client area in that order. Under rule B,
// Enter in the memo therefore lands on DBGrid1, the next widget.
TEST_P(BaseFormsEnter, MemoAndGridAsTheFormsRuleSays) {
    TForm* f = GetParam().make();
    QWidget* area = f->ClientAreaWidget();
    auto* memo = new TMemo(area);
    memo->SetName("M_Texto");
    auto* grid = new TDBGrid(area);
    grid->SetName("DBGrid1");
    grid->Columns().Add("A", "A");
    grid->Columns().Add("B", "B");
    auto* edit = new TEdit(area);
    edit->SetName("E_Fim");
    // The casts give the initializer list a single element type, QWidget*.
    for (QWidget* w : {static_cast<QWidget*>(memo), static_cast<QWidget*>(grid), static_cast<QWidget*>(edit)})
        area->layout()->addWidget(w);
    f->Show();
    FormDriver d(*f);
    d.Focus("M_Texto");
    d.Key(VK_RETURN);
    // Under rule A the memo keeps focus and gains a newline, so the grid must be focused by hand.
    // Under rule B the memo text stays empty and focus is already on the grid.
    if (GetParam().memoKeepsEnter) {
        EXPECT_EQ(d.ActiveName(), "M_Texto");
        EXPECT_EQ(memo->Text(), "\n");
        d.Focus("DBGrid1");
    } else {
        EXPECT_EQ(d.ActiveName(), "DBGrid1");
        EXPECT_EQ(memo->Text(), "");
    }
    // In the grid both rules agree: Enter moves to the next column instead of leaving the grid.
    // From index 1, the last of two columns, it wraps to 0 and DBGrid1 stays active.
    grid->SetSelectedIndex(1);
    d.Key(VK_RETURN);
    EXPECT_EQ(d.ActiveName(), "DBGrid1");
    EXPECT_EQ(grid->SelectedIndex(), 0) << "the last column wraps to the first";
    f->Free();
}

// Seven forms, three on rule A and four on rule B. The row names carry the rule letter into the
// test names.
INSTANTIATE_TEST_SUITE_P(
    Rules, BaseFormsEnter,
    ::testing::Values(EnterRow{"TF_Single_Form_B", [] { return Create<TF_Single_Form>(nullptr); }, false},
                      EnterRow{"TF_Consult_Form_B", [] { return Create<TF_Consult_Form>(nullptr); }, false},
                      EnterRow{"TF_Single_Form5_A", [] { return Create<TF_Single_Form5>(nullptr); }, true},
                      EnterRow{"TF_Consult_Form5_A", [] { return Create<TF_Consult_Form5>(nullptr); }, true},
                      EnterRow{"TFilter_A", [] { return Create<TFilter>(nullptr); }, true},
                      EnterRow{"TCF_Global_Form7_B", [] { return Create<TCF_Global_Form7>(nullptr); }, false},
                      EnterRow{"TCF_DetailGrid7_B", [] { return Create<TCF_DetailGrid7>(nullptr); }, false}),
    [](const ::testing::TestParamInfo<EnterRow>& i) { return std::string(i.param.name); });

// ---- steps ------------------------------------------------------------------------

TEST(BaseFormsSteps, EscClosesTheSingleFormsThroughTheirExitButton) {
    // The same Esc check runs for two form classes. The casts give the list one element type.
    for (TForm* f : {static_cast<TForm*>(Create<TF_Single_Form>(nullptr)),
                     static_cast<TForm*>(Create<TF_Consult_Form5>(nullptr))}) {
        int exits = 0;
        auto* sair = f->Find<TSpeedButton>("B_Sair");
        // The form's own B_Sair handler is copied and called after the count, so the close still
        // happens while each call is counted.
        auto inherited = sair->OnClick;
        sair->OnClick = [&, inherited](TObject* s) {
            ++exits;
            inherited(s);
        };
        ScriptedResponder dialogs;
        // The responder takes the modal loop of a form with this class name and sends Esc.
        // Returning mrNone leaves the result to the form, so mrCancel plus exactly one exit shows
        // that Esc reached B_Sair through Sair1.
        dialogs.Modal(std::string(f->ClassName()), [](TForm& form) {
            FormDriver(form).Shortcut("Esc");
            return mrNone;
        });
        EXPECT_EQ(f->ShowModal(), mrCancel);
        EXPECT_EQ(exits, 1) << "Sair1 clicks B_Sair";
        f->Free();
    }
}

// Both OK and Cancela end the filter's modal loop with mrCancel. A fresh form and responder per
// button keep each run apart.
TEST(BaseFormsSteps, FilterOkAndCancelCloseWithCancel) {
    for (const char* button : {"B_OK", "B_Cancela"}) {
        auto* f = Create<TFilter>(nullptr);
        ScriptedResponder dialogs;
        dialogs.Modal<TFilter>([button](TFilter& form) {
            FormDriver(form).Click(button);
            return mrNone;
        });
        EXPECT_EQ(f->ShowModal(), mrCancel) << button;
        f->Free();
    }
}

// B_Novo does nothing while OnShow is unset. Once set, it calls OnShow with B_Novo as the sender.
// Ins reaches it through Novo1, so one click plus the shortcut gives two entries, both B_Novo.
TEST(BaseFormsSteps, DetailGrid7NewRunsTheShowHandlerWithTheButton) {
    auto* f = Create<TCF_DetailGrid7>(nullptr);
    f->Show();
    FormDriver d(*f);
    d.Click("B_Novo"); // no show handler: nothing happens
    std::vector<TObject*> senders;
    f->OnShow = [&](TObject* s) { senders.push_back(s); };
    d.Click("B_Novo");
    d.Shortcut("Ins");
    EXPECT_EQ(senders, (std::vector<TObject*>{f->B_Novo, f->B_Novo})) << "Novo1 clicks B_Novo";
    int saves = 0;
    // A counter replaces B_Grava's handler, so Ctrl+S is seen to arrive through Grava1 without a
    // save running.
    f->B_Grava->OnClick = [&](TObject*) { ++saves; };
    d.Shortcut("Ctrl+S");
    EXPECT_EQ(saves, 1) << "Grava1 clicks B_Grava";
    f->Free();
}

// Three banks are inserted out of code order (341, 1, 237), so the ordering checks below see an
// actual reorder.
class HostDbForms : public hostdb::testing::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú'), (1, 'Brasil'), "
             "(237, 'Bradesco')");
    }
};

// With cached updates and the query ordered by code, the current row is bank 1. Typing into E_Nome
// leaves the field at Brasil until B_Localiza is clicked, which posts the typed text into the
// record and leaves no active control on the form.
TEST_F(HostDbForms, LocalizaPostsTheTextStillBeingTyped) {
    auto* f = Create<TF_Consult_Form5>(nullptr);
    TQuery q("Data_Base", "Q_Banco");
    q.SQL.SetText("SELECT CODIGO_BANCO, NOME FROM ZANTO_FIN.BANCO ORDER BY CODIGO_BANCO");
    q.SetCachedUpdates(true);
    TDataSource ds(&q, "DS_Banco");
    auto* edit = new TDBEdit(f->ClientAreaWidget());
    edit->SetName("E_Nome");
    edit->SetDataSource(&ds);
    edit->SetDataField("NOME");
    f->ClientAreaWidget()->layout()->addWidget(edit);
    q.Open();
    f->Show();
    FormDriver d(*f);
    d.Type("E_Nome", "Banco do Brasil");
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Brasil");
    d.Click("B_Localiza");
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Banco do Brasil");
    EXPECT_EQ(f->ActiveControl(), nullptr);
    f->Free();
}

// Returns the SQL lines ending in ORDER BY on the quoted field. Without markers, it appends the
// WHERE and ORDER BY markers and then the clause. With markers, it keeps everything through the
// last ORDER BY marker and replaces only what follows. A quote inside the name is doubled, so A"B
// becomes "A""B".
TEST(TitleClickSort, RewritesFromTheLastMarker) {
    using L = std::vector<std::string>;
    EXPECT_EQ(SqlOrderedBy(L{"SELECT * FROM T"}, "NOME"),
              (L{"SELECT * FROM T", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    EXPECT_EQ(SqlOrderedBy(L{"SELECT * FROM T", "/* Clausula ORDER BY */", "ORDER BY \"A\"",
                             "/* Clausula ORDER BY */", "ORDER BY \"B\""},
                           "C"),
              (L{"SELECT * FROM T", "/* Clausula ORDER BY */", "ORDER BY \"A\"", "/* Clausula ORDER BY */",
                 "ORDER BY \"C\""}))
        << "only from the last marker on";
    EXPECT_EQ(SqlOrderedBy(L{"SELECT 1 X FROM DUAL"}, "A\"B").back(), "ORDER BY \"A\"\"B\"");
}

// Clicking header section 1 (NOME) runs CliqueTitulo through OnTitleClick. The query ends up open
// and sorted by name: Bradesco first, Brasil next, Itaú last. Its SQL gains the marker lines and
// clause joined by newlines.
TEST_F(HostDbForms, TitleClickSortsTheGridsQuery) {
    auto* f = Create<TF_Consult_Form5>(nullptr);
    TQuery q("Data_Base", "Q_Banco");
    q.SQL.SetText("SELECT CODIGO_BANCO, NOME FROM ZANTO_FIN.BANCO");
    TDataSource ds(&q, "DS_Banco");
    auto* grid = new TDBGrid(f->ClientAreaWidget());
    grid->SetDataSource(&ds);
    grid->Columns().Add("CODIGO_BANCO");
    grid->Columns().Add("NOME");
    grid->OnTitleClick = [f](TColumn* c) { f->CliqueTitulo(c); };
    q.Open();
    // Emitting the header's sectionClicked signal stands for a user click, with no need to show
    // the form.
    emit grid->horizontalHeader()->sectionClicked(1);
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bradesco");
    q.Last();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Itaú");
    EXPECT_NE(q.SQL.Text().find("/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NOME\""),
              std::string::npos);
    f->Free();
}

// SetFlagKey adds pfInKey to each named field, matching case-insensitively ("nome" finds NOME). It
// takes only pfInWhere off every other field, so conta goes from InUpdate|InWhere|Hidden to
// InUpdate|Hidden. SetFlagField replaces the listed field's flags with the given set, clears
// Required, and throws Exception for a name the query lacks.
TEST_F(HostDbForms, SetFlagKeyAndSetFlagField) {
    auto* f = Create<TCF_Global_Form7>(nullptr);
    TQuery q("Data_Base", "Q_Banco");
    q.SQL.SetText(
        "SELECT CODIGO_BANCO, NOME, BANCO_CORRESPONDENTE, SEQUENCIAL_CONTA_CORRENTE FROM ZANTO_FIN.BANCO");
    q.Open();
    TField& codigo = q.FieldByName("CODIGO_BANCO");
    TField& nome = q.FieldByName("NOME");
    TField& corresp = q.FieldByName("BANCO_CORRESPONDENTE");
    TField& conta = q.FieldByName("SEQUENCIAL_CONTA_CORRENTE");
    EXPECT_EQ(nome.ProviderFlags, pfInUpdate | pfInWhere) << "the platform's default";
    conta.ProviderFlags = pfInUpdate | pfInWhere | pfHidden;
    f->SetFlagKey(q, {"nome", "CODIGO_BANCO"});
    EXPECT_EQ(codigo.ProviderFlags, pfInUpdate | pfInWhere | pfInKey);
    EXPECT_EQ(nome.ProviderFlags, pfInUpdate | pfInWhere | pfInKey);
    EXPECT_EQ(corresp.ProviderFlags, pfInUpdate) << "only pfInWhere goes";
    EXPECT_EQ(conta.ProviderFlags, pfInUpdate | pfHidden);
    corresp.Required = true;
    f->SetFlagField(q, {"BANCO_CORRESPONDENTE"}, pfInWhere | pfHidden);
    EXPECT_EQ(corresp.ProviderFlags, pfInWhere | pfHidden);
    EXPECT_FALSE(corresp.Required);
    EXPECT_THROW(f->SetFlagField(q, {"NADA"}, pfInUpdate), Exception);
    f->Free();
}

// ---- language ---------------------------------------------------------------------

struct LanguageRow {
    // Expected texts per language: the caption of B_Sair (which Sair1 shares), B_Sair's hint, the
    // caption of B_Localiza, and the form's default caption.
    int language;
    const char* sair;
    const char* sairHint;
    const char* localiza;
    const char* caption;
};

// The rows run Spanish, then English, then Portuguese. The last pass restores the language whose
// texts the form table above expects.
TEST(BaseFormsLanguage, OpenFormsSwitchAndLaterOnesStartInTheLanguage) {
    auto* open = Create<TF_Consult_Form5>(nullptr);
    const LanguageRow rows[] = {
        {LanguageSpanish, "&Salir", "Cerrar la ventana", "&Localizar", "<Insertar un Título>"},
        {LanguageEnglish, "E&xit", "Close the window", "&Find", "<Insert a Title>"},
        {LanguagePortuguese, "&Sair", "Fechar a janela", "&Localizar", "<Inserir um Título>"},
    };
    for (const LanguageRow& r : rows) {
        SCOPED_TRACE(LanguageName(r.language));
        SetLanguage(r.language);
        EXPECT_EQ(Language(), r.language);
        // Each pass checks the form opened before any switch and one created under the current
        // language. Only the new one is freed inside the loop; open is freed after all rows.
        for (TF_Consult_Form5* f : {open, Create<TF_Consult_Form5>(nullptr)}) {
            EXPECT_EQ(f->B_Sair->Caption(), r.sair);
            // The hint comes from the Form5 level, "Fechar a janela" in Portuguese, not from the
            // single form's "Cerra la pantalla".
            EXPECT_EQ(f->B_Sair->Hint(), r.sairHint) << "the level's own hint survives the switch";
            EXPECT_EQ(f->B_Localiza->Caption(), r.localiza);
            EXPECT_EQ(f->Caption(), r.caption);
            EXPECT_EQ(f->Find<TMenuItem>("Sair1")->Caption(), r.sair);
            if (f != open) f->Free();
        }
    }
    open->Free();
}

// An unknown code (9, set after English) falls back to Portuguese. TF_Single_Form then keeps its
// definition's own hint text unchanged.
TEST(BaseFormsLanguage, AnUnknownLanguageIsPortuguese) {
    SetLanguage(LanguageEnglish);
    SetLanguage(9);
    EXPECT_EQ(Language(), LanguagePortuguese);
    auto* f = Create<TF_Single_Form>(nullptr);
    EXPECT_EQ(f->B_Sair->Hint(), "Cerra la pantalla") << "the form definition's own text";
    f->Free();
}

// ---- screenshot -------------------------------------------------------------------

TEST(BaseFormsLook, ScreenshotOfTheConsultForm) {
    auto* f = Create<TF_Consult_Form5>(nullptr);
    // A fixed size makes the grabbed image and the corner pixel's position the same on every run.
    f->resize(640, 200);
    f->Show();
    // Pending layout and paint events run before the grab, so the image shows the laid-out strip.
    Application()->ProcessMessages();
    const QImage shot = f->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The file name is relative, so it lands in the working folder the test runs from. Only the
    // return value of the save is checked.
    EXPECT_TRUE(shot.save("TF_Consult_Form5.png")) << "written into the test's build folder";
    // The strip is white; the tool bar's buttons are navy on it.
    EXPECT_EQ(shot.pixelColor(shot.width() - 5, 2), QColor(Qt::white));
    f->Free();
}

} // namespace
} // namespace zanto::shell
