// The control walkers on real controls: which classes each touches, how,
// and how deep.
#include "shell/U_FuncoesGerais_Controles.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/cx_editors.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grids.h"
#include "platform/ui/testing/form_driver.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace zanto::shell {
namespace {

// A numeric edit derived from an edit class: not one of the eleven.
class TEditNumerico : public TEdit {
public:
    using TEdit::TEdit;
};

// Each test builds its controls on a fresh form created in SetUp and freed in TearDown, so a
// control left behind by one test is not seen by the next.
class Walkers : public ::testing::Test {
protected:
    void SetUp() override { f = Create<TForm>(nullptr); }
    void TearDown() override { f->Free(); }
    TForm* f = nullptr;
};

// Reads the read-only flag through whichever of four interfaces the control has; grid-library
// editors keep it in Properties rather than on the control. A control matching none records a test
// failure and yields false, so a table row naming a class without a read-only flag shows up
// instead of passing silently.
bool SomenteLeitura(TControl* c) {
    if (auto* e = dynamic_cast<TCustomEdit*>(c)) return e->ReadOnly();
    if (auto* x = dynamic_cast<TcxCustomEdit*>(c)) return x->Properties().ReadOnly();
    if (auto* l = dynamic_cast<TDBLookupComboBox*>(c)) return l->ReadOnly();
    if (auto* b = dynamic_cast<TDBComboBox*>(c)) return b->ReadOnly();
    ADD_FAILURE() << c->ClassName() << " has no read-only";
    return false;
}

// Grid-library editors keep their colour in Style, every other control on itself, so the
// expectations compare the colour the walker actually changes.
TColor Cor(TControl* c) {
    if (auto* x = dynamic_cast<TcxCustomEdit*>(c)) return x->Style().Color();
    return c->Color();
}

// The cast to a reference throws std::bad_cast for a control that is not a TWinControl, so only
// windowed controls can appear in the table.
bool TabStop(TControl* c) { return dynamic_cast<TWinControl&>(*c).TabStop(); }
void SetTabStop(TControl* c, bool on) { dynamic_cast<TWinControl&>(*c).SetTabStop(on); }

// Unlike SomenteLeitura there is no early return: every interface the control matches is set, and
// a control matching none is left unchanged without any failure.
void SetSomenteLeitura(TControl* c, bool on) {
    if (auto* e = dynamic_cast<TCustomEdit*>(c)) e->SetReadOnly(on);
    if (auto* x = dynamic_cast<TcxCustomEdit*>(c)) x->Properties().SetReadOnly(on);
    if (auto* l = dynamic_cast<TDBLookupComboBox*>(c)) l->SetReadOnly(on);
    if (auto* b = dynamic_cast<TDBComboBox*>(c)) b->SetReadOnly(on);
}

// Writes the colour where Cor reads it, so a value set here is the one Cor reports.
void SetCor(TControl* c, TColor cor) {
    if (auto* x = dynamic_cast<TcxCustomEdit*>(c))
        x->Style().SetColor(cor);
    else
        c->SetColor(cor);
}

// What HabilitaCampo leaves of a state: set on, set off, or as it was.
enum class Fica { Liga, Desliga, Igual };
// Turns a table entry into the expected final state: Depois(Igual, true) is true, Depois(Desliga,
// true) is false, Depois(Liga, false) is true.
bool Depois(Fica f, bool antes) { return f == Fica::Igual ? antes : f == Fica::Liga; }

// One row of the table: classe is also the trace label, cria builds the control under a parent,
// and the three Fica fields give Enabled when made editable, TabStop when made editable and
// TabStop when made read-only. The defaults are the common case: enabled with a tab stop when
// editable, no tab stop when read-only.
struct Campo {
    const char* classe;
    std::function<TControl*(QWidget*)> cria;
    bool age; // false: nothing changes at all
    Fica habilitadoEditavel = Fica::Liga;
    Fica tabEditavel = Fica::Liga;
    Fica tabSomenteLeitura = Fica::Desliga;
};

// One factory per class lets the table hold how to build each control without building any until a
// test case needs it.
template <class T> std::function<TControl*(QWidget*)> Cria() {
    return [](QWidget* p) -> TControl* { return new T(p); };
}

// Eleven rows have age true and six false. The derived numeric edit expects nothing to change, so
// a walker that matched TEdit and everything derived from it would fail that row.
const Campo kCampos[] = {
    {"TEdit", Cria<TEdit>(), true},
    {"TDBEdit", Cria<TDBEdit>(), true},
    {"TMemo keeps its tab stop", Cria<TMemo>(), true, Fica::Liga, Fica::Liga, Fica::Liga},
    {"TDBMemo keeps its tab stop", Cria<TDBMemo>(), true, Fica::Liga, Fica::Liga, Fica::Liga},
    {"TcxDateEdit", Cria<TcxDateEdit>(), true},
    {"TcxDBDateEdit", Cria<TcxDBDateEdit>(), true},
    {"TDBLookupComboBox", Cria<TDBLookupComboBox>(), true},
    {"TDBDateEdit", Cria<TDBDateEdit>(), true},
    {"TcxDBCalcEdit", Cria<TcxDBCalcEdit>(), true},
    {"TDBComboBox", Cria<TDBComboBox>(), true},
    {"TcxDBMemo: only read-only and colour", Cria<TcxDBMemo>(), true, Fica::Igual, Fica::Igual, Fica::Igual},
    {"a numeric edit derived from TEdit", Cria<TEditNumerico>(), false},
    {"TCurrencyEdit", Cria<TCurrencyEdit>(), false},
    {"TDateEdit", Cria<TDateEdit>(), false},
    {"TcxTextEdit", Cria<TcxTextEdit>(), false},
    {"TcxCalcEdit", Cria<TcxCalcEdit>(), false},
    {"TcxMemo", Cria<TcxMemo>(), false},
};

// 17 rows times two targets times two starting states make 68 cases. Each case starts with
// read-only equal to editavel, the opposite of the target, and colour clBtnFace, which is neither
// target colour, so every change HabilitaCampo must make is visible.
TEST_F(Walkers, HabilitaCampoFollowsItsTableForTheElevenClassesOnly) {
    for (const Campo& row : kCampos) {
        for (bool editavel : {true, false}) {
            for (bool antes : {false, true}) {
                SCOPED_TRACE(std::string(row.classe) + (editavel ? ", editable" : ", read-only") +
                             (antes ? ", from on" : ", from off"));
                // The control is built inside the loop so each case starts from a control no
                // earlier case touched.
                TControl* c = row.cria(f);
                c->SetEnabled(antes);
                SetTabStop(c, antes);
                SetSomenteLeitura(c, editavel);
                SetCor(c, clBtnFace);

                HabilitaCampo(c, editavel);

                // For the six classes left alone all four states must still be the ones set above.
                if (!row.age) {
                    EXPECT_EQ(c->Enabled(), antes);
                    EXPECT_EQ(TabStop(c), antes);
                    EXPECT_EQ(SomenteLeitura(c), editavel);
                    EXPECT_EQ(Cor(c), clBtnFace);
                } else {
                    // Enabled changes only when the field is made editable; making it read-only
                    // leaves Enabled as it was. TEdit made editable from off ends enabled;
                    // TcxDBMemo made editable from off stays disabled through Depois(Igual,
                    // false).
                    EXPECT_EQ(c->Enabled(), editavel ? Depois(row.habilitadoEditavel, antes) : antes);
                    // TMemo made read-only from off ends with its tab stop on, because its row has
                    // Liga for tabSomenteLeitura.
                    EXPECT_EQ(TabStop(c), Depois(editavel ? row.tabEditavel : row.tabSomenteLeitura, antes));
                    EXPECT_EQ(SomenteLeitura(c), !editavel);
                    EXPECT_EQ(Cor(c), editavel ? clWhite : clMenu);
                }
                // Freed before the next case, so the form holds one control at a time.
                c->Free();
            }
        }
    }
}

// The boolean variant is checked only on a TEdit, for read-only and colour in both directions.
TEST_F(Walkers, HabilitaCampoBooleanoIsHabilitaCampo) {
    auto* e = new TEdit(f);
    HabilitaCampoBooleano(e, false);
    EXPECT_TRUE(e->ReadOnly());
    EXPECT_EQ(e->Color(), clMenu);
    HabilitaCampoBooleano(e, true);
    EXPECT_FALSE(e->ReadOnly());
    EXPECT_EQ(e->Color(), clWhite);
}

// A panel holding a group box (edit, button, memo, label, the grid
// library's radio groups and a plain grid-library check box), plus a date
// edit and a data-aware spin edit beside the group box.
struct Tela {
    // Builds three levels: panel, a group box inside it, seven controls inside the group box, and
    // the date and spin edits directly on the panel. The walks in the tests start at the panel, so
    // they must descend one level for two controls and two levels for the rest.
    explicit Tela(TForm* f) {
        panel = new TPanel(f);
        grupo = new TGroupBox(panel);
        edit = new TEdit(grupo);
        botao = new TButton(grupo);
        memo = new TMemo(grupo);
        rotulo = new TLabel(grupo);
        radio = new TcxRadioGroup(grupo);
        radioDB = new TcxDBRadioGroup(grupo);
        check = new TcxCheckBox(grupo);
        data = new TDBDateEdit(panel);
        spin = new TcxDBSpinEdit(panel);
    }
    // Plain pointers kept only for the assertions; Tela frees none of them.
    TPanel* panel;
    TGroupBox* grupo;
    TEdit* edit;
    TButton* botao;
    TMemo* memo;
    TLabel* rotulo;
    TcxRadioGroup* radio;
    TcxDBRadioGroup* radioDB;
    TcxCheckBox* check;
    TDBDateEdit* data;
    TcxDBSpinEdit* spin;
};

// Walking with false makes the single-line edit read-only but keeps it enabled, disables the other
// listed controls, and leaves containers, the label, the plain check box and every colour as they
// were.
TEST_F(Walkers, HabilitaControlesReachesEveryDepth) {
    Tela t(f);
    HabilitaControles(t.panel, false);
    EXPECT_TRUE(t.edit->ReadOnly()) << "a single-line edit turns read-only";
    EXPECT_TRUE(t.edit->Enabled()) << "... and is not disabled";
    EXPECT_FALSE(t.botao->Enabled());
    EXPECT_FALSE(t.memo->Enabled()) << "other edits are disabled";
    EXPECT_FALSE(t.memo->ReadOnly());
    EXPECT_FALSE(t.radio->Enabled());
    EXPECT_FALSE(t.radioDB->Enabled());
    EXPECT_FALSE(t.data->Enabled());
    EXPECT_FALSE(t.spin->Enabled());
    EXPECT_TRUE(t.check->Enabled()) << "the plain grid-library check box is not listed";
    EXPECT_TRUE(t.rotulo->Enabled());
    EXPECT_TRUE(t.grupo->Enabled()) << "containers themselves stay";
    EXPECT_TRUE(t.panel->Enabled());
    EXPECT_EQ(t.edit->Color(), clDefault) << "no colours";

    // Walking with true undoes each change made by false on the same controls.
    HabilitaControles(t.panel, true);
    EXPECT_FALSE(t.edit->ReadOnly());
    EXPECT_TRUE(t.botao->Enabled());
    EXPECT_TRUE(t.memo->Enabled());
    EXPECT_TRUE(t.spin->Enabled());
}

// The data-aware controls the first rows do not name, and grids of every
// class, take no input either: the grids read-only, the rest disabled.
TEST_F(Walkers, HabilitaControlesLocksEveryDataAwareControlAndGrid) {
    // A second panel holding only data-aware controls and a grid, none of which the earlier rows
    // name.
    auto* panel = new TPanel(f);
    auto* grupo = new TDBRadioGroup(panel);
    auto* lista = new TDBComboBox(panel);
    auto* memo = new TDBMemo(panel);
    auto* grade = new TDBGrid(panel);
    HabilitaControles(panel, false);
    EXPECT_FALSE(grupo->Enabled());
    EXPECT_FALSE(lista->Enabled());
    // Either a disabled memo or an enabled read-only one passes; the test asks only that no typing
    // reaches it.
    EXPECT_FALSE(memo->Enabled() && !memo->ReadOnly()) << "the memo takes no typing";
    // The grid stays enabled but read-only, so its rows can still be scrolled and read.
    EXPECT_TRUE(grade->ReadOnly());
    EXPECT_TRUE(grade->Enabled()) << "a grid is read, only not edited";
    HabilitaControles(panel, true);
    EXPECT_TRUE(grupo->Enabled());
    EXPECT_TRUE(lista->Enabled());
    EXPECT_FALSE(grade->ReadOnly());
}

TEST_F(Walkers, HabilitaEdicaoSwitchesFieldsButtonsAndChoices) {
    Tela t(f);
    // Mode 0 sends every edit through HabilitaCampo (read-only, clMenu, the memo keeping its tab
    // stop), disables buttons and the plain radio group, turns the data-aware radio group
    // read-only through its Properties while leaving it enabled, and leaves the spin edit as it
    // was.
    HabilitaEdicao(t.panel, 0);
    EXPECT_TRUE(t.edit->ReadOnly());
    EXPECT_EQ(t.edit->Color(), clMenu);
    EXPECT_TRUE(t.memo->ReadOnly()) << "any edit goes to HabilitaCampo";
    EXPECT_TRUE(t.memo->TabStop());
    EXPECT_FALSE(t.botao->Enabled());
    EXPECT_FALSE(t.radio->Enabled());
    EXPECT_TRUE(t.radioDB->Enabled()) << "the data-aware radio group is no plain one";
    EXPECT_TRUE(t.radioDB->Properties().ReadOnly());
    EXPECT_TRUE(t.data->ReadOnly());
    EXPECT_TRUE(t.spin->Enabled()) << "not listed";
    EXPECT_FALSE(t.spin->Properties().ReadOnly());

    // Anything but 0 edits, only 1 enables.
    HabilitaEdicao(t.panel, 2);
    // Mode 2 makes the fields and the data-aware radio group editable again, but the button stays
    // disabled.
    EXPECT_FALSE(t.edit->ReadOnly());
    EXPECT_EQ(t.edit->Color(), clWhite);
    EXPECT_FALSE(t.radioDB->Properties().ReadOnly());
    EXPECT_FALSE(t.botao->Enabled());

    // Only mode 1 enables buttons and the plain radio group again.
    HabilitaEdicao(t.panel, 1);
    EXPECT_TRUE(t.botao->Enabled());
    EXPECT_TRUE(t.radio->Enabled());
}

// The walk starts at the form: a group box holding one control is skipped as a whole, while the
// panel holding two has both handled.
TEST_F(Walkers, HabilitaEdicaoLeavesASingleControlContainerAlone) {
    auto* grupo = new TGroupBox(f);
    auto* sozinho = new TEdit(grupo);
    auto* panel = new TPanel(f);
    auto* um = new TEdit(panel);
    auto* dois = new TButton(panel);
    HabilitaEdicao(f, 0);
    // The lone edit keeps its editable state and default colour.
    EXPECT_FALSE(sozinho->ReadOnly());
    EXPECT_EQ(sozinho->Color(), clDefault);
    EXPECT_TRUE(um->ReadOnly());
    EXPECT_FALSE(dois->Enabled());
}

// The two lists HabilitaCampo makes read-only: the user's choice is refused
// and the field keeps its value.
TEST_F(Walkers, ReadOnlyListsRefuseTheUsersChoice) {
    // An in-memory SQLite database serves the two tables; the handle is closed only after the
    // inner block has destroyed every object that uses it.
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK);
    {
        // Registers the handle under the name "Data_Base", which both queries use to reach it.
        TDatabase db("Data_Base", "Database1");
        db.AdoptHandle(handle);
        sqlite3_exec(handle,
                     "CREATE TABLE T (TIPO VARCHAR2(10), CODIGO NUMBER); INSERT INTO T VALUES ('A', 1);"
                     "CREATE TABLE L (CODIGO NUMBER, NOME VARCHAR2(10)); INSERT INTO L VALUES (1, 'Um');"
                     "INSERT INTO L VALUES (2, 'Dois');",
                     nullptr, nullptr, nullptr);
        // q reads the single row of T, ('A', 1); lista gives the lookup rows in code order, so
        // index 1 is code 2, "Dois".
        TQuery q("Data_Base"), lista("Data_Base");
        q.SQL.SetText("SELECT TIPO, CODIGO FROM T");
        lista.SQL.SetText("SELECT CODIGO, NOME FROM L ORDER BY CODIGO");
        TDataSource ds(&q), dsLista(&lista);
        auto* layout = new QVBoxLayout(f);
        auto* tipo = new TDBComboBox(f);
        // The driver finds each control by the name set here.
        tipo->SetName("C_Tipo");
        tipo->Items().Add("A");
        tipo->Items().Add("B");
        tipo->SetDataSource(&ds);
        tipo->SetDataField("TIPO");
        auto* codigo = new TDBLookupComboBox(f);
        codigo->SetName("L_Codigo");
        codigo->KeyField = "CODIGO";
        codigo->ListField = "NOME";
        codigo->SetListSource(&dsLista);
        codigo->SetDataSource(&ds);
        codigo->SetDataField("CODIGO");
        layout->addWidget(tipo);
        layout->addWidget(codigo);
        // With cached updates the choices change only the dataset's current row, and q.Cancel
        // below drops that pending edit.
        q.SetCachedUpdates(true);
        lista.Open();
        q.Open();
        // The form is shown so the driver can operate its controls like a user.
        f->Show();

        HabilitaCampo(tipo, false);
        HabilitaCampo(codigo, false);
        // Choosing index 1 picks "B" in the type list and "Dois" in the lookup.
        zanto::testing::FormDriver d(*f);
        d.Choose("C_Tipo", 1);
        d.Choose("L_Codigo", 1);
        // After choices on read-only lists the fields still hold 'A' and 1, and both controls show
        // those values again.
        EXPECT_EQ(q.FieldByName("TIPO").AsString(), "A");
        EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 1);
        EXPECT_EQ(tipo->currentText().toStdString(), "A") << "the field's value shows again";
        EXPECT_EQ(codigo->Text(), "Um");

        // Once editable, the same choices are written: "B" and code 2.
        HabilitaCampo(tipo, true);
        HabilitaCampo(codigo, true);
        d.Choose("C_Tipo", 1);
        d.Choose("L_Codigo", 1);
        EXPECT_EQ(q.FieldByName("TIPO").AsString(), "B");
        EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 2);
        q.Cancel();
        tipo->Free();
        codigo->Free();
    }
    // Closed after the block, once the database, queries and data sources are gone.
    sqlite3_close(handle);
}

} // namespace
} // namespace zanto::shell
