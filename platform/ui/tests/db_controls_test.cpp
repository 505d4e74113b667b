// Data-aware controls and the grid on the example screen: auto-edit, the
// post of the typed text, the value remembered at entry, F3, choices that
// write at once, and the grid following its dataset.
#include "T_Example.h"

#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/testing/database_fixture.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_ctrl_grid.h"
#include "platform/ui/menus.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"

#include <QBrush>
#include <QFont>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zanto {
namespace {

using example::TF_Example;
using testing::FormDriver;

// Fixture: builds CLIENTE and CIDADE, sends application errors into errors, and shows TF_Example
// over Q_Cliente, so each test starts on record 1 of three.
class DataControls : public testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        Exec("CREATE TABLE CLIENTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), OBS CLOB, NASC DATE, "
             "ATIVO VARCHAR2(1), TIPO VARCHAR2(1), CIDADE NUMBER(10))");
        Exec("CREATE TABLE CIDADE (ID NUMBER(10), NOME VARCHAR2(40))");
        Exec("INSERT INTO CLIENTE VALUES (1, 'Ana', NULL, NULL, 'S', 'F', 20)");
        Exec("INSERT INTO CLIENTE VALUES (2, 'Bruno', 'antigo', NULL, 'N', 'J', 10)");
        // Record 3 leaves ATIVO, TIPO and CIDADE null, so the choice tests can check how a null
        // shows.
        Exec("INSERT INTO CLIENTE VALUES (3, 'Célia', NULL, NULL, NULL, NULL, NULL)");
        Exec("INSERT INTO CIDADE VALUES (10, 'Curitiba')");
        Exec("INSERT INTO CIDADE VALUES (20, 'Londrina')");
        // The previous handler is kept so TearDown can put it back; while a test runs, errors are
        // collected instead of shown.
        saved_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) {
            errors.push_back(e.what());
        };
        f = Create<TF_Example>(nullptr);
        // The ORDER BY fixes the record numbers: CODIGO 1, 2 and 3 are RecNo 1, 2 and 3, and so
        // model rows 0, 1 and 2.
        f->Q_Cliente.SQL.SetText(
            "SELECT CODIGO, NOME, OBS, NASC, ATIVO, TIPO, CIDADE FROM CLIENTE ORDER BY CODIGO");
        f->Show();
        d = std::make_unique<FormDriver>(*f);
    }
    // Teardown runs in reverse order: the driver goes before the form it points at, and the
    // handler is restored before the database goes.
    void TearDown() override {
        d.reset();
        f->Free();
        Application()->OnException = saved_;
        DatabaseTest::TearDown();
    }
    // Adds a control of type T bound to DS_Cliente and the given field, laid out and shown in the
    // client area, so the driver can reach it by name.
    template <class T> T* AddControl(const char* name, const char* field) {
        auto* c = new T(f->ClientAreaWidget());
        c->SetName(name);
        c->SetDataSource(&f->DS_Cliente);
        c->SetDataField(field);
        f->ClientAreaWidget()->layout()->addWidget(c);
        c->show();
        return c;
    }
    // Field of Q_Cliente on the current record; the tests read stored values here rather than from
    // the controls' text.
    TField& Field(const char* name) { return f->Q_Cliente.FieldByName(name); }

    TF_Example* f = nullptr;
    std::unique_ptr<FormDriver> d;
    // Messages that reached Application()->OnException, in order.
    std::vector<std::string> errors;

private:
    TApplication::TExceptionEvent saved_;
};

TEST_F(DataControls, ShowTheFieldAndFollowTheDataset) {
    EXPECT_EQ(f->E_Nome->Text(), "Ana");
    f->Q_Cliente.Next();
    EXPECT_EQ(f->E_Nome->Text(), "Bruno");
    EXPECT_EQ(f->M_Obs->Text(), "antigo");
    f->Q_Cliente.Close();
    EXPECT_EQ(f->E_Nome->Text(), "");
}

// Screens set a field's picture in AfterOpen, after the controls were told
// the dataset opened: the edits show it all the same, and an AfterOpen that
// changes no picture tells them nothing more.
TEST_F(DataControls, APictureSetAfterOpenReachesTheEdits) {
    auto* codigo = AddControl<TDBEdit>("E_Codigo", "CODIGO");
    int avisos = 0;
    // Counts only the whole-record notices (null field), so the count shows how often the controls
    // were told to refresh.
    f->DS_Cliente.OnDataChange = [&](TDataSource&, TField* campo) {
        if (!campo) ++avisos;
    };
    f->Q_Cliente.AfterOpen = [](TDataSet& ds) { ds.FieldByName("CODIGO").DisplayFormat = "000"; };
    // Reopens and returns only the notices sent by Open; avisos is cleared after Close so that
    // Close's own notice is not counted.
    auto reabre = [&] {
        f->Q_Cliente.Close();
        avisos = 0;
        f->Q_Cliente.Open();
        return avisos;
    };
    // The first reopen is the first run of AfterOpen, so the picture changes from none to 000:
    // CODIGO 1 shows as 001 and one more notice is sent. The second reopen sets the same picture
    // again and sends one fewer.
    const int comNovoFormato = reabre();
    EXPECT_EQ(codigo->Text(), "001");
    const int comOMesmo = reabre();
    EXPECT_EQ(codigo->Text(), "001") << "the fields keep their picture across a reopen";
    EXPECT_EQ(comNovoFormato, comOMesmo + 1) << "told again only when a picture changed";

    // An AfterOpen that closes the dataset again leaves the edit empty.
    f->Q_Cliente.AfterOpen = [](TDataSet& ds) {
        ds.FieldByName("CODIGO").DisplayFormat = "0000";
        // Closing inside AfterOpen leaves the dataset inactive when Open returns, so the edit must
        // go blank rather than show 0001.
        ds.Close();
    };
    f->Q_Cliente.Close();
    f->Q_Cliente.Open();
    EXPECT_FALSE(f->Q_Cliente.Active());
    EXPECT_EQ(codigo->Text(), "");
    // Cleared because the lambda captures the local avisos, and the form outlives this test's
    // frame until TearDown.
    f->DS_Cliente.OnDataChange = nullptr;
}

// Typing alone moves the dataset to dsEdit through AutoEdit but leaves the field as it was; only
// leaving the edit writes Ana Maria.
TEST_F(DataControls, TypingPutsTheDatasetIntoEditAndLeavingPostsTheText) {
    d->Type("E_Nome", "Ana Maria");
    EXPECT_EQ(f->Q_Cliente.State(), dsEdit);
    EXPECT_EQ(Field("NOME").AsString(), "Ana") << "the text reaches the field when the edit is left";
    d->Leave();
    EXPECT_EQ(Field("NOME").AsString(), "Ana Maria");
}

TEST_F(DataControls, WithoutAutoEditTypingIsRefused) {
    // With AutoEdit off the keys are dropped and the dataset stays in browse; after Edit is called
    // from code, the same typing is accepted and posted on leave.
    f->DS_Cliente.AutoEdit = false;
    d->Type("E_Nome", "Zé");
    EXPECT_EQ(f->E_Nome->Text(), "Ana");
    EXPECT_EQ(f->Q_Cliente.State(), dsBrowse);
    f->Q_Cliente.Edit();
    d->Type("E_Nome", "Zé");
    d->Leave();
    EXPECT_EQ(Field("NOME").AsString(), "Zé");
}

// Post must first take the pending text of the focused edit; otherwise Ana would be posted.
TEST_F(DataControls, PostWritesTheTextOfTheFocusedEdit) {
    d->Type("E_Nome", "Ana Paula");
    f->Q_Cliente.Post();
    EXPECT_EQ(Field("NOME").AsString(), "Ana Paula");
}

// A picture whose second part is "0" types with its literals and stores
// without them; one that keeps them stores what is shown; an empty one
// stores the text as typed.
TEST_F(DataControls, AnEditMaskStoresTheTextWithOrWithoutItsLiterals) {
    // Each case holds the mask, the keys typed, the text shown and the value stored. For example,
    // 12345678909 under part 0 shows as 123.456.789-09 and stores 12345678909, while under part 1
    // it stores the shown text. The short 1234 shows as 12.34./- and stores 1234.
    struct Caso {
        const char* mascara;
        const char* digitado;
        const char* mostrado;
        const char* gravado;
    } casos[] = {
        {"99.999.999/9999-99;0;_", "12345678000190", "12.345.678/0001-90", "12345678000190"},
        {"999.999.999-99;0;_", "12345678909", "123.456.789-09", "12345678909"},
        {"999.999.999-99;1;_", "12345678909", "123.456.789-09", "123.456.789-09"},
        {"99.999.999/9999-99;0;_", "1234", "12.34./-", "1234"},
        {"", "12.345", "12.345", "12.345"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mascara);
        f->E_Nome->SetEditMask(c.mascara);
        ASSERT_TRUE(d->Type("E_Nome", c.digitado));
        EXPECT_EQ(f->E_Nome->Text(), c.mostrado);
        // Post takes the text from the focused edit, so no Leave is needed between cases.
        f->Q_Cliente.Post();
        EXPECT_EQ(Field("NOME").AsString(), c.gravado);
        // What is stored shows again through the picture.
        f->Q_Cliente.Next();
        f->Q_Cliente.Prior();
        EXPECT_EQ(f->E_Nome->Text(), c.mostrado);
    }
    f->E_Nome->SetEditMask("");
}

// EntryValue is taken when the edit gains focus, so the second exit compares Bia with Bia, not
// with the Ana of the first entry.
TEST_F(DataControls, TheExitStepKnowsTheValueAtEntry) {
    std::vector<std::string> seen;
    f->E_Nome->OnExit = [&](TObject* sender) {
        auto* e = dynamic_cast<TDBEdit*>(sender);
        seen.push_back(e->EntryValue().toString() + (e->ChangedSinceEntry() ? " changed to " : " kept as ") +
                       e->Field()->AsString());
    };
    d->Type("E_Nome", "Bia");
    // The exit of E_Nome has already written Bia when the handler reads Field(), so the first line
    // reads Ana changed to Bia.
    d->Focus("E_Codigo");
    d->Focus("E_Nome");
    d->Focus("E_Codigo");
    EXPECT_EQ(seen, (std::vector<std::string>{"Ana changed to Bia", "Bia kept as Bia"}));
}

// The leave posts the text even while OnExit is detached. The one counted exit comes from calling
// the held handler by hand.
TEST_F(DataControls, ActiveControlNonePostsWithoutTheDetachedExitHandler) {
    int exits = 0;
    f->E_Nome->OnExit = [&](TObject*) { ++exits; };
    d->Type("E_Nome", "Carla");
    // A parked handler does not run on the leave; the text is posted all the same.
    auto held = f->E_Nome->OnExit;
    f->E_Nome->OnExit = nullptr;
    // SetActiveControl(nullptr) performs the leave: NOME becomes Carla here with no handler
    // attached.
    f->SetActiveControl(nullptr);
    EXPECT_EQ(Field("NOME").AsString(), "Carla");
    held(f->E_Nome);
    f->E_Nome->OnExit = held;
    // Entering E_Nome runs no exit, so the count stays at the one manual call.
    f->SetActiveControl(f->E_Nome);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(f->ActiveControl(), f->E_Nome);
}

TEST_F(DataControls, AWrongDateRaisesFromTheExitAndKeepsTheFocus) {
    // 31/02/2020 is not a date, so the exit raises EConvertError to the caller, the focus stays on
    // the date edit and NASC stays null. 29/02/2020 falls in a leap year and is stored.
    auto* nasc = AddControl<TDBDateEdit>("E_Nasc", "NASC");
    d->Type("E_Nasc", "31/02/2020");
    EXPECT_THROW(f->SetActiveControl(nullptr), EConvertError);
    EXPECT_EQ(f->ActiveControl(), nasc);
    EXPECT_TRUE(Field("NASC").IsNull());
    d->Type("E_Nasc", "29/02/2020");
    d->Leave();
    EXPECT_EQ(Field("NASC").AsDateTime(), EncodeDate(2020, 2, 29));
    EXPECT_EQ(nasc->Text(), "29/02/2020");
}

TEST_F(DataControls, F3ClicksTheEnabledLookupButtonOfACodeField) {
    // F3 in E_Codigo clicks B_Pesquisa, which raises the form's lookups count; the count is
    // checked after each press.
    d->KeyTo("E_Codigo", VK_F3);
    EXPECT_EQ(f->lookups, 1);
    f->B_Pesquisa->SetEnabled(false);
    // Key goes to the focused control, which is still E_Codigo, whose button is now disabled.
    d->Key(VK_F3);
    EXPECT_EQ(f->lookups, 1) << "a disabled lookup button is not clicked";
    f->B_Pesquisa->SetEnabled(true);
    d->KeyTo("E_Nome", VK_F3);
    EXPECT_EQ(f->lookups, 1) << "E_Nome has no lookup button";
}

TEST_F(DataControls, ChoicesWriteTheirValueAtOnce) {
    // The check box maps S to checked and N to unchecked; the radio group maps item 0 to F and
    // item 1 to J. Record 1 holds S and F, so it starts checked on item 0.
    auto* ativo = AddControl<TDBCheckBox>("C_Ativo", "ATIVO");
    ativo->ValueChecked = "S";
    ativo->ValueUnchecked = "N";
    auto* tipo = AddControl<TDBRadioGroup>("R_Tipo", "TIPO");
    tipo->Items().Assign({"Física", "Jurídica"});
    tipo->Values = {"F", "J"};
    f->Q_Cliente.First();
    EXPECT_TRUE(ativo->Checked());
    EXPECT_EQ(tipo->ItemIndex(), 0);
    // A click or a choice writes the field at once, without leaving the control, and puts the
    // dataset into dsEdit.
    d->Check("C_Ativo", false);
    EXPECT_EQ(Field("ATIVO").AsString(), "N");
    d->Choose("R_Tipo", "Jurídica");
    EXPECT_EQ(Field("TIPO").AsString(), "J");
    EXPECT_EQ(f->Q_Cliente.State(), dsEdit);
    // Cancel brings back S and F, and both controls follow the restored values.
    f->Q_Cliente.Cancel();
    EXPECT_TRUE(ativo->Checked());
    EXPECT_EQ(tipo->ItemIndex(), 0);
    // Last is record 3, whose ATIVO and TIPO are null: the box is unchecked and no item is chosen
    // (-1).
    f->Q_Cliente.Last();
    EXPECT_FALSE(ativo->Checked()) << "Null is unchecked";
    EXPECT_EQ(tipo->ItemIndex(), -1);
}

TEST_F(DataControls, TextTypedIntoAnEditableComboWaitsLikeAnEditsAndAChoiceWritesAtOnce) {
    // Typed text in an editable combo waits for the leave or the post, as in an edit; a picked
    // item is written at once.
    auto* tipo = AddControl<TDBComboBox>("CB_Nome", "NOME");
    tipo->setEditable(true);
    tipo->Items().Assign({"Ana", "Bruno"});
    // The focus stays in the combo, so the field still holds Ana until Leave.
    EXPECT_TRUE(d->TypeAndStay("CB_Nome", "Ana Júlia"));
    EXPECT_EQ(f->Q_Cliente.State(), dsEdit) << "typing puts the dataset into edit";
    EXPECT_EQ(Field("NOME").AsString(), "Ana");
    d->Leave();
    EXPECT_EQ(Field("NOME").AsString(), "Ana Júlia") << "the exit writes the typed text";
    d->Choose("CB_Nome", "Bruno");
    EXPECT_EQ(Field("NOME").AsString(), "Bruno");
    // Beatriz is still pending when Post runs, and Post writes it.
    d->Type("CB_Nome", "Beatriz");
    f->Q_Cliente.Post();
    EXPECT_EQ(Field("NOME").AsString(), "Beatriz") << "the post writes it too";

    // AutoEdit is off and the last post left the dataset in browse, so the typing is refused and
    // the leave writes nothing.
    f->DS_Cliente.AutoEdit = false;
    d->Type("CB_Nome", "Zé");
    EXPECT_EQ(tipo->Text(), "Beatriz") << "without auto-edit the typing is refused";
    d->Leave();
    EXPECT_EQ(f->Q_Cliente.State(), dsBrowse);
    EXPECT_EQ(Field("NOME").AsString(), "Beatriz");
}

TEST_F(DataControls, LookupComboShowsTheListAndWritesTheKey) {
    // A second query on CIDADE feeds the combo's list. KeyField ID is the value written into
    // CLIENTE.CIDADE and ListField NOME is the text shown, so record 1, with CIDADE 20, shows
    // Londrina.
    TQuery cidades("Data_Base", "Q_Cidade");
    cidades.SQL.SetText("SELECT ID, NOME FROM CIDADE ORDER BY NOME");
    TDataSource ds(&cidades, "DS_Cidade");
    auto* combo = AddControl<TDBLookupComboBox>("L_Cidade", "CIDADE");
    combo->KeyField = "ID";
    combo->ListField = "NOME";
    combo->SetListSource(&ds);
    // The list source is opened only after it is attached, so the combo must refresh when the list
    // source opens.
    cidades.Open();
    EXPECT_EQ(combo->Text(), "Londrina");
    d->Choose("L_Cidade", "Curitiba");
    EXPECT_EQ(Field("CIDADE").AsInteger(), 10);
    // Detached because cidades and ds are locals, while the combo lives on until the form is
    // freed.
    combo->SetListSource(nullptr);
}

// The grid's model mirrors Q_Cliente: row n is RecNo n+1 and column 1 is NOME, and a move on
// either side moves the other.
TEST_F(DataControls, GridFollowsTheDatasetBothWays) {
    TDBGrid* g = f->DBGrid1;
    ASSERT_EQ(g->Model().rowCount(), 3);
    EXPECT_EQ(g->Model().data(g->Model().index(1, 1), Qt::DisplayRole).toString().toStdString(), "Bruno");
    f->Q_Cliente.Last();
    EXPECT_EQ(g->currentIndex().row(), 2);
    g->setCurrentIndex(g->Model().index(1, 0));
    EXPECT_EQ(f->Q_Cliente.RecNo(), 2);
    // Append shows as a fourth model row while the dataset is in dsInsert, and Cancel takes it
    // away again.
    f->Q_Cliente.Append();
    EXPECT_EQ(g->Model().rowCount(), 4) << "the row being inserted shows";
    Field("NOME").SetAsString("Davi");
    EXPECT_EQ(g->Model().data(g->Model().index(3, 1), Qt::DisplayRole).toString().toStdString(), "Davi");
    f->Q_Cliente.Cancel();
    EXPECT_EQ(g->Model().rowCount(), 3);
}

// A panel per row: the label column as caption, the edit on the current
// row's panel, the others showing their text; a click moves the dataset.
TEST_F(DataControls, ControlGridShowsAPanelPerRowWithTheEditOnTheCurrentOne) {
    // The control grid takes over the TDBEdit created as its child and places it on whichever
    // panel is current. LabelField CODIGO captions each panel, so panel 1 reads 2.
    auto* g = new TDBCtrlGrid(f->ClientAreaWidget());
    g->SetName("CtrlGrid");
    auto* e = new TDBEdit(g);
    e->SetName("E_GradeNome");
    e->SetDataSource(&f->DS_Cliente);
    e->SetDataField("NOME");
    g->LabelField = "CODIGO";
    g->SetDataSource(&f->DS_Cliente);
    f->ClientAreaWidget()->layout()->addWidget(g);
    g->show();
    ASSERT_EQ(g->PanelCount(), 3);
    EXPECT_EQ(g->ActivePanel(), 0);
    EXPECT_EQ(g->PanelCaption(1), "2");
    EXPECT_EQ(g->PanelText(1), "Bruno");
    // Panel 0 is current, so its text is carried by the edit itself and PanelText is empty.
    EXPECT_EQ(g->PanelText(0), "") << "the current panel holds the edit";
    EXPECT_EQ(e->parentWidget(), g->Panel(0));
    f->Q_Cliente.Last();
    EXPECT_EQ(g->ActivePanel(), 2);
    EXPECT_EQ(e->parentWidget(), g->Panel(2));
    EXPECT_EQ(g->PanelText(0), "Ana");
    // A click on panel 1 moves the dataset to RecNo 2, and the edit follows with Bruno.
    QTest::mouseClick(g->Panel(1), Qt::LeftButton);
    EXPECT_EQ(f->Q_Cliente.RecNo(), 2);
    EXPECT_EQ(e->Text(), "Bruno");
    // Typing keeps the edit where it is; the text reaches the other panels
    // once the row moves on.
    EXPECT_TRUE(d->Type("E_GradeNome", "Bia"));
    // While the record is being edited the edit stays on panel 1. Once First moves the edit to
    // panel 0, panel 1 shows Bia as text.
    EXPECT_EQ(e->parentWidget(), g->Panel(1));
    f->Q_Cliente.First();
    EXPECT_EQ(g->PanelText(1), "Bia");
    // Closing the dataset removes every panel and hides the edit.
    f->Q_Cliente.Close();
    EXPECT_EQ(g->PanelCount(), 0);
    EXPECT_FALSE(e->isVisibleTo(g));
}

TEST_F(DataControls, GridTitleClickAndDoubleClick) {
    std::vector<std::string> titles;
    int doubles = 0;
    // OnTitleClick receives the column behind the clicked header section; section 1 is NOME.
    f->DBGrid1->OnTitleClick = [&](TColumn* c) { titles.push_back(c->FieldName()); };
    f->DBGrid1->OnDblClick = [&](TObject*) { ++doubles; };
    // The header signal is emitted directly, standing in for a mouse press on the section.
    emit f->DBGrid1->horizontalHeader()->sectionClicked(1);
    d->DoubleClick("DBGrid1");
    EXPECT_EQ(titles, (std::vector<std::string>{"NOME"}));
    EXPECT_EQ(doubles, 1);
    // TableTitle gives the column's caption, Código, not the field name CODIGO.
    EXPECT_EQ(f->DBGrid1->TableTitle(0).toStdString(), "Código");
}

TEST_F(DataControls, GridMarksRowsByCtrlClickOnlyInMultiSelect) {
    TDBGrid* g = f->DBGrid1;
    // Clicks the centre of the given row's NOME cell in the viewport, with the given modifiers.
    auto click = [&](int row, Qt::KeyboardModifiers mods) {
        QRect r = g->visualRect(g->Model().index(row, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, r.center());
    };
    click(0, Qt::ControlModifier);
    EXPECT_TRUE(g->SelectedRows().empty()) << "nothing is marked without multi-select";

    g->SetMultiSelect(true);
    // Ctrl+clicks on rows 0 and 2 mark both, and the dataset is left on the last one clicked,
    // RecNo 3.
    click(0, Qt::ControlModifier);
    click(2, Qt::ControlModifier);
    EXPECT_EQ(g->SelectedRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(f->Q_Cliente.RecNo(), 3);
    EXPECT_TRUE(g->CurrentRowSelected());
    // A marked row paints white text, while an unmarked row gives no foreground and keeps the
    // default.
    EXPECT_EQ(g->Model().data(g->Model().index(2, 1), Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::white));
    EXPECT_FALSE(g->Model().data(g->Model().index(1, 1), Qt::ForegroundRole).isValid());
    click(0, Qt::ControlModifier);
    EXPECT_EQ(g->SelectedRows(), (std::vector<int>{2})) << "a second Ctrl+click unmarks";
    click(1, Qt::NoModifier);
    EXPECT_TRUE(g->SelectedRows().empty()) << "a plain click clears the marks";

    // Marks are positions in the open dataset: a reopen clears them, and a position past its three
    // records is ignored.
    g->SetRowSelected(1, true);
    f->Q_Cliente.Close();
    f->Q_Cliente.Open();
    EXPECT_TRUE(g->SelectedRows().empty()) << "reopening the dataset drops the marks";
    g->SetRowSelected(7, true);
    EXPECT_TRUE(g->SelectedRows().empty()) << "a row beyond the dataset is not marked";
}

// The screen's cell style: colour and bold from each row's own values, the
// dataset left where it is; the focused grid's selected cell stays white
// and marked rows keep the marks' look.
TEST_F(DataControls, GridCellStyleComesFromEachRowsValues) {
    TDBGrid* g = f->DBGrid1;
    int chamadas = 0;
    // The callback gets the column and a reader for the painted row's values; it must read that
    // row without moving the dataset, which RecNo 1 afterwards checks.
    g->OnCellStyle = [&](int column, const std::function<Variant(const std::string&)>& value, TCellStyle& s) {
        ++chamadas;
        if (value("ATIVO").toString() == "N") s.font = clRed;
        if (value("TIPO").toString() == "J") s.bold = true;
        // Only column 0 of CODIGO 3 turns yellow, so row 2, column 1 gets no background.
        if (column == 0 && value("CODIGO").toInt() == 3) s.background = clYellow;
    };
    f->Q_Cliente.First();
    auto dado = [&](int row, int col, int role) { return g->Model().data(g->Model().index(row, col), role); };
    // Row 1 is Bruno (N, J), so it is red and bold; row 0 is Ana (S, F) and gets no style, so its
    // roles give invalid values.
    EXPECT_EQ(dado(1, 1, Qt::ForegroundRole).value<QBrush>().color(), ToQColor(clRed));
    EXPECT_TRUE(dado(1, 1, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(dado(0, 1, Qt::ForegroundRole).isValid());
    EXPECT_FALSE(dado(0, 1, Qt::FontRole).isValid());
    EXPECT_EQ(dado(2, 0, Qt::BackgroundRole).value<QBrush>().color(), ToQColor(clYellow));
    EXPECT_FALSE(dado(2, 1, Qt::BackgroundRole).isValid());
    EXPECT_EQ(f->Q_Cliente.RecNo(), 1) << "styling moved the dataset";
    EXPECT_GT(chamadas, 0);
    // The selected cell of the focused grid: white over the row's red.
    f->Q_Cliente.Next();
    g->SetSelectedIndex(1);
    d->Focus("DBGrid1");
    ASSERT_TRUE(g->hasFocus());
    EXPECT_EQ(dado(1, 1, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
    EXPECT_EQ(dado(1, 0, Qt::ForegroundRole).value<QBrush>().color(), ToQColor(clRed));
    // A marked row keeps the marks' look.
    g->SetMultiSelect(true);
    // The marked row shows the palette's highlight brush, even in column 0 where the style asks
    // for yellow.
    g->SetRowSelected(2, true);
    EXPECT_EQ(dado(2, 0, Qt::BackgroundRole).value<QBrush>(), g->palette().brush(QPalette::Highlight));
}

// ---- editing in the grid ------------------------------------------------------

// Typing into a cell through the driver, the column exit seeing the column
// left and the typed value, then the column entered; an exit that raises
// keeps the cell.
TEST_F(DataControls, GridColumnExitSeesTheColumnLeftWithItsTypedValue) {
    TDBGrid* g = f->DBGrid1;
    std::vector<std::string> log;
    // Each exit logs the column being left with the field's value at that moment, which shows that
    // the editor's text was written before OnColExit ran.
    g->OnColExit = [&](TObject*) {
        log.push_back("exit " + g->SelectedField()->FieldName() + "=" + g->SelectedField()->AsString());
    };
    g->OnColEnter = [&](TObject*) { log.push_back("enter " + g->SelectedField()->FieldName()); };
    // The cell editor on row 1, NOME, holds the typed text, so the field still holds Bruno.
    ASSERT_TRUE(d->TypeCell("DBGrid1", 1, "NOME", "Bia"));
    ASSERT_NE(g->CellEditor(), nullptr);
    EXPECT_EQ(Field("NOME").AsString(), "Bruno") << "the text waits in the editor";
    log.clear();
    ASSERT_TRUE(d->Focus("DBGrid1"));
    // Moving to column 0 closes the editor and writes Bia, then runs the exit for NOME and the
    // enter for CODIGO, in that order.
    g->SetSelectedIndex(0);
    EXPECT_EQ(log, (std::vector<std::string>{"exit NOME=Bia", "enter CODIGO"}));
    EXPECT_EQ(g->CellEditor(), nullptr);
    EXPECT_EQ(f->Q_Cliente.State(), dsEdit);
    f->Q_Cliente.Post();
    // ApplyUpdates sends the posted change to the table, where One reads it back.
    f->Q_Cliente.ApplyUpdates();
    EXPECT_EQ(One("SELECT NOME FROM CLIENTE WHERE CODIGO = 2"), "Bia");

    // A refused exit: the cell stays where it was, nothing else runs.
    g->OnColExit = [&](TObject*) {
        log.push_back("refused " + g->SelectedField()->FieldName());
        // EAbort from OnColExit refuses the move: SelectedIndex stays 0, OnColEnter does not run,
        // and the abort reaches no handler.
        throw EAbort();
    };
    log.clear();
    g->SetSelectedIndex(1);
    EXPECT_EQ(log, (std::vector<std::string>{"refused CODIGO"}));
    EXPECT_EQ(g->SelectedIndex(), 0);
    EXPECT_TRUE(errors.empty()) << "an abort is silent";
}

// Down on the last row appends, Insert inserts before the current row; the
// dataset may abort either (the screens that never gain rows do).
TEST_F(DataControls, GridInsertsBelowTheLastRowAndOnInsertUnlessAborted) {
    TDBGrid* g = f->DBGrid1;
    // The form's pop-up menu would take Insert first.
    d->Get<TMenuItem>("Novo1").SetShortCut("");
    ASSERT_TRUE(d->Focus("DBGrid1"));
    // Down on the last record appends at position 3 (model row 3); a second Down on that untouched
    // row adds nothing.
    f->Q_Cliente.Last();
    ASSERT_TRUE(d->Key(VK_DOWN));
    EXPECT_EQ(f->Q_Cliente.State(), dsInsert);
    EXPECT_EQ(f->Q_Cliente.InsertPosition(), 3);
    EXPECT_EQ(g->Model().CurrentRow(), 3);
    ASSERT_TRUE(d->Key(VK_DOWN));
    EXPECT_EQ(g->Model().rowCount(), 4) << "an untouched new row is not followed by another";
    f->Q_Cliente.Cancel();

    f->Q_Cliente.First();
    // From record 1, Down only moves to record 2; Insert then inserts before it, at position 1.
    ASSERT_TRUE(d->Key(VK_DOWN));
    EXPECT_EQ(f->Q_Cliente.State(), dsBrowse) << "Down above the last row only moves";
    EXPECT_EQ(f->Q_Cliente.RecNo(), 2);
    ASSERT_TRUE(d->Key(VK_INSERT));
    EXPECT_EQ(f->Q_Cliente.State(), dsInsert);
    EXPECT_EQ(f->Q_Cliente.InsertPosition(), 1);
    f->Q_Cliente.Cancel();

    // Typed into the new row, the text goes with the post that Down makes.
    f->Q_Cliente.Last();
    ASSERT_TRUE(d->Key(VK_DOWN));
    ASSERT_TRUE(d->TypeCell("DBGrid1", 3, "CODIGO", "4"));
    // With CODIGO 4 typed into the new row, Down posts it (four records, updates pending) and
    // appends again, now at position 4.
    ASSERT_TRUE(d->Key(VK_DOWN));
    EXPECT_EQ(f->Q_Cliente.RecordCount(), 4);
    EXPECT_TRUE(f->Q_Cliente.UpdatesPending());
    EXPECT_EQ(f->Q_Cliente.State(), dsInsert);
    EXPECT_EQ(f->Q_Cliente.InsertPosition(), 4);
    f->Q_Cliente.Cancel();

    // Aborted before, or cancelled at once after: no row, no message.
    f->Q_Cliente.BeforeInsert = [](TDataSet&) { throw EAbort(); };
    ASSERT_TRUE(d->Key(VK_INSERT));
    f->Q_Cliente.Last();
    ASSERT_TRUE(d->Key(VK_DOWN));
    EXPECT_EQ(f->Q_Cliente.State(), dsBrowse);
    f->Q_Cliente.BeforeInsert = nullptr;
    // An AfterInsert that cancels at once leaves the dataset in browse; the four model rows are
    // the three first records and the posted CODIGO 4.
    f->Q_Cliente.AfterInsert = [](TDataSet& ds) { ds.Cancel(); };
    ASSERT_TRUE(d->Key(VK_DOWN));
    ASSERT_TRUE(d->Key(VK_INSERT));
    EXPECT_EQ(f->Q_Cliente.State(), dsBrowse);
    EXPECT_EQ(g->Model().rowCount(), 4);
    EXPECT_TRUE(errors.empty());
    f->Q_Cliente.AfterInsert = nullptr;

    // A read-only grid inserts nothing.
    g->SetReadOnly(true);
    ASSERT_TRUE(d->Key(VK_DOWN));
    ASSERT_TRUE(d->Key(VK_INSERT));
    EXPECT_EQ(f->Q_Cliente.State(), dsBrowse);
}

// The key press of a cell, the editor's keys too, with the column it is
// typed into: a screen changes a key or drops it.
TEST_F(DataControls, GridKeyPressKnowsTheColumnOfTheCell) {
    TDBGrid* g = f->DBGrid1;
    std::vector<std::string> columns;
    // Each key is logged with the selected column. In NOME, x is dropped and a to z are shifted to
    // upper case, so axb becomes AB; other columns pass keys unchanged.
    g->OnKeyPress = [&](TObject*, TKeyChar& key) {
        columns.push_back(g->SelectedField()->FieldName());
        if (g->SelectedField()->FieldName() != "NOME") return;
        if (key == U'x') key = 0;
        if (key >= U'a' && key <= U'z') key = key - U'a' + U'A';
    };
    ASSERT_TRUE(d->TypeCell("DBGrid1", 0, "NOME", "axb"));
    // All three keys reach OnKeyPress, so the keys typed into the cell editor go through it as
    // well.
    EXPECT_EQ(columns, (std::vector<std::string>{"NOME", "NOME", "NOME"}));
    auto* editor = dynamic_cast<QLineEdit*>(g->CellEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().toStdString(), "AB");
    // Return closes the editor and writes AB into NOME.
    ASSERT_TRUE(d->Key(VK_RETURN));
    EXPECT_EQ(g->CellEditor(), nullptr);
    EXPECT_EQ(Field("NOME").AsString(), "AB");
    columns.clear();
    ASSERT_TRUE(d->TypeCell("DBGrid1", 0, "CODIGO", "7"));
    EXPECT_EQ(columns, std::vector<std::string>{"CODIGO"});
}

// The driver refuses a cell that cannot be edited and a column the grid lacks.
TEST_F(DataControls, GridCellsRefuseTheDriverWhereAUserCouldNotType) {
    // With column 0 read-only the driver fails the test instead of typing. OBS has no column in
    // the grid, and row 5 lies past the three records. Each failure is non-fatal and caught, and
    // none of them starts an edit.
    f->DBGrid1->Columns()[0]->ReadOnly = true;
    EXPECT_NONFATAL_FAILURE(d->TypeCell("DBGrid1", 0, "CODIGO", "9"), "cannot be edited");
    EXPECT_NONFATAL_FAILURE(d->EditCell("DBGrid1", 0, "OBS"), "shows no column OBS");
    EXPECT_NONFATAL_FAILURE(d->EditCell("DBGrid1", 5, "NOME"), "has no row 5");
    EXPECT_EQ(f->Q_Cliente.State(), dsBrowse);
}

} // namespace
} // namespace zanto
