// The grid library's views and editors: columns on fields, footer
// summaries, check-box columns posted at once, the shared style sheets,
// bands, and the editors' own class tree, read-only and colour.
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/testing/database_fixture.h"
#include "platform/ui/cx_editors.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"

#include <QFont>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zanto {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

// A DEST table of three rows, and a form with one grid holding one table view over a
// cached-updates query: a check-box column SEL, a counted CODIGO, NOME and a summed, formatted
// VALOR.
class GridLibrary : public testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        Exec("CREATE TABLE DEST (CODIGO NUMBER(10), NOME VARCHAR2(40), VALOR NUMBER(15,2), SEL NUMBER(1))");
        Exec("INSERT INTO DEST VALUES (1, 'Ana', 1500.5, 0)");
        Exec("INSERT INTO DEST VALUES (2, 'Bruno', 20, 1)");
        // Célia's VALOR is NULL, which later tests read as an empty cell, the empty filter text
        // and a value the sum skips.
        Exec("INSERT INTO DEST VALUES (3, 'Célia', NULL, 0)");
        // Both shared style sheets are filled; the table view takes the first, and the banded view
        // in its own test takes the second.
        FillStandardStyleSheets(sheet, sheet2);
        f = Create<TForm>(nullptr);
        auto* layout = new QVBoxLayout(f);
        grid = new TcxGrid(f);
        grid->SetName("cxGrid1");
        layout->addWidget(grid);
        auto* gl = new QVBoxLayout(grid);
        view = new TcxGridDBTableView(grid);
        view->SetName("DTVDestino");
        gl->addWidget(view);
        // The ORDER BY fixes the rows as 0 Ana, 1 Bruno, 2 Célia, which every test relies on.
        q.SQL.SetText("SELECT CODIGO, NOME, VALOR, SEL FROM DEST ORDER BY CODIGO");
        view->SetDataSource(&ds);
        view->SetStyleSheet(&sheet);
        view->SetEditing(true);
        view->AddColumn("SEL", "Sel").SetCheckBox("1", "0").SetEditing(true);
        view->AddColumn("CODIGO", "Código").SetFooterSummary(skCount, "Total:,0");
        view->AddColumn("NOME", "Razão Social", 200);
        view->AddColumn("VALOR", "Valor").SetDisplayFormat(",0.00").SetFooterSummary(skSum, ",0.00");
        // Cached updates are switched on before the query opens.
        q.SetCachedUpdates(true);
        q.Open();
    }
    void TearDown() override {
        // The form goes first, taking the grid and view bound to the query, and only then is the
        // query closed.
        f->Free();
        q.Close();
        DatabaseTest::TearDown();
    }
    // Reads the display text through the view's model, so it gives the formatted value, e.g.
    // 1500.5 as 1.500,50, and header rows as they appear.
    std::string Cell(int row, int col) {
        return view->Model().data(view->Model().index(row, col), Qt::DisplayRole).toString().toStdString();
    }

    TQuery q{"Data_Base", "Q_Destino"};
    TDataSource ds{&q, "DS_Destino"};
    TcxGridTableViewStyleSheet sheet, sheet2;
    TForm* f = nullptr;
    TcxGrid* grid = nullptr;
    TcxGridDBTableView* view = nullptr;
};

TEST_F(GridLibrary, ColumnsAreComponentsOfTheFormBoundToFields) {
    EXPECT_EQ(grid->ViewCount(), 1);
    EXPECT_EQ(grid->Views(0), view);
    ASSERT_EQ(view->ColumnCount(), 4);
    // A column's component name is the view's name followed by the field name, here DTVDestino
    // plus VALOR.
    auto* valor = f->Find<TcxGridDBColumn>("DTVDestinoVALOR");
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->ClassName(), "TcxGridDBColumn");
    // Field names are looked up without regard to case.
    EXPECT_EQ(view->GetColumnByFieldName("valor"), valor);
    // The display format ,0.00 with the locale's separators turns 1500.5 into 1.500,50; the NULL
    // in row 2 shows as an empty cell.
    EXPECT_EQ(Cell(0, 3), "1.500,50");
    EXPECT_EQ(Cell(2, 3), "");
    EXPECT_EQ(Cell(1, 2), "Bruno");
    EXPECT_EQ(view->TableTitle(2).toStdString(), "Razão Social");
}

TEST_F(GridLibrary, FooterCountsAndSums) {
    EXPECT_TRUE(view->Footer());
    // Total:,0 puts the count of three rows after its prefix; the sum is 1500.5 + 20 = 1.520,50,
    // with the NULL skipped.
    EXPECT_EQ(view->FooterText(1), "Total:3");
    EXPECT_EQ(view->FooterText(3), "1.520,50");
    // NOME has no summary, so its footer is empty.
    EXPECT_EQ(view->FooterText(2), "");
    q.Append();
    q.FieldByName("VALOR").SetAsFloat(0.25);
    // The appended row's 0.25 counts before it is posted: 1520.50 + 0.25 = 1520.75.
    EXPECT_EQ(view->FooterText(3), "1.520,75") << "the row being inserted counts";
    q.Cancel();
    q.Close();
    // With the query closed, the footer shows nothing.
    EXPECT_EQ(view->FooterText(1), "");
}

TEST_F(GridLibrary, CheckBoxColumnPostsAtOnce) {
    const QModelIndex cell = view->Model().index(0, 0);
    EXPECT_EQ(view->Model().data(cell, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(view->Model().flags(cell) & Qt::ItemIsUserCheckable);
    // Checking the box writes the check value 1 and posts it at once, so the query is already back
    // in browse state.
    EXPECT_TRUE(view->Model().setData(cell, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.FieldByName("SEL").AsInteger(), 1);
    EXPECT_FALSE(view->Model().flags(view->Model().index(0, 2)) & Qt::ItemIsEditable)
        << "a column not marked for editing stays read-only";
}

TEST_F(GridLibrary, FocusedRowFollowsTheDatasetBothWays) {
    q.Last();
    // The link runs both ways: moving the dataset moves the table's current row, and choosing a
    // cell moves the dataset, where row 1 is record 2 because RecNo counts from 1.
    EXPECT_EQ(view->Table().currentIndex().row(), 2);
    view->Table().setCurrentIndex(view->Model().index(1, 2));
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(view->FocusedColumnIndex(), 2);
    EXPECT_EQ(view->FocusedColumn()->FieldName(), "NOME");
}

TEST_F(GridLibrary, TheSharedStyleSheetsHoldTheirValues) {
    EXPECT_EQ(sheet.Name, "Default");
    EXPECT_EQ(sheet2.Name, "Default2");
    EXPECT_EQ(sheet.Caption, "Windows Standard");
    EXPECT_EQ(sheet.ContentEven.Color, QColor(241, 240, 237));
    EXPECT_EQ(sheet.Selection.Color, QColor(10, 36, 106));
    EXPECT_EQ(sheet.Header.Color, QColor(222, 222, 188));
    EXPECT_EQ(sheet.Footer.Color, QColor(212, 208, 200));
    EXPECT_EQ(sheet.Content.Font.family(), "Verdana");
    EXPECT_EQ(sheet.Content.Font.pointSize(), 8);
    EXPECT_FALSE(sheet.BandHeader.Color.isValid()) << "band headers are styled in the banded sheet only";
    EXPECT_EQ(sheet2.BandHeader.Font.family(), "Tahoma");
    EXPECT_EQ(sheet2.BandHeader.Font.pointSize(), 10);
    // The second row (index 1) takes ContentEven's colour, and the first row is white.
    EXPECT_EQ(view->Model().data(view->Model().index(1, 2), Qt::BackgroundRole).value<QColor>(),
              QColor(241, 240, 237));
    EXPECT_EQ(view->Model().data(view->Model().index(0, 2), Qt::BackgroundRole).value<QColor>(),
              QColor(255, 255, 255));
}

TEST_F(GridLibrary, HeaderClickNamesTheColumnAndDoubleClickRunsTheHandler) {
    std::vector<std::string> clicked;
    int doubles = 0;
    view->OnColumnHeaderClick = [&](TcxGridDBColumn* c) { clicked.push_back(c->FieldName()); };
    view->OnDblClick = [&](TObject*) { ++doubles; };
    // Section 3 of the header is the fourth column, VALOR, so the handler receives that column.
    emit view->Table().horizontalHeader()->sectionClicked(3);
    view->UserDblClick();
    EXPECT_EQ(clicked, (std::vector<std::string>{"VALOR"}));
    EXPECT_EQ(doubles, 1);
}

// Grouped by SEL: Ana and Célia under 0, Bruno under 1.
TEST_F(GridLibrary, GroupedRowsStandUnderAHeaderPerValueCollapsedUntilExpanded) {
    // Group index 0 makes SEL the first grouping level; -1, used later, removes the grouping.
    view->GetColumnByFieldName("SEL")->SetGroupIndex(0);
    EXPECT_TRUE(view->Table().isColumnHidden(0)) << "the grouping column leaves the cells";
    ASSERT_EQ(view->GroupCount(), 2);
    EXPECT_EQ(view->Model().rowCount(), 2) << "collapsed: the headers only";
    // A header row reads as the column caption, a colon and the group's value, and its arrow shows
    // whether the group is closed or open.
    EXPECT_EQ(Cell(0, 0), "▸ Sel : 0");
    EXPECT_EQ(Cell(1, 0), "▸ Sel : 1");
    view->FullExpand();
    // Expanded, the view has two headers and three data rows, with each group's rows in query
    // order under its header.
    ASSERT_EQ(view->Model().rowCount(), 5);
    EXPECT_EQ(Cell(0, 0), "▾ Sel : 0");
    EXPECT_EQ(Cell(1, 2), "Ana");
    EXPECT_EQ(Cell(2, 2), "Célia");
    EXPECT_EQ(Cell(3, 0), "▾ Sel : 1");
    EXPECT_EQ(Cell(4, 2), "Bruno");
    // A header's first cell spans all four columns, while a data row's cell spans only its own.
    EXPECT_EQ(view->Table().columnSpan(3, 0), 4) << "a header spans the row";
    EXPECT_EQ(view->Table().columnSpan(4, 0), 1);
    EXPECT_TRUE(view->Model().data(view->Model().index(0, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(view->FooterText(3), "1.520,50");
    view->FullCollapse();
    EXPECT_EQ(view->FooterText(3), "1.520,50") << "the footer counts the rows of collapsed groups";
}

TEST_F(GridLibrary, AGroupedViewsFocusFollowsTheDatasetAndAHeaderClickToggles) {
    // The form is sized and shown so the rows have on-screen rectangles for the mouse clicks
    // below.
    f->resize(600, 300);
    f->Show();
    view->GetColumnByFieldName("SEL")->SetGroupIndex(0);
    view->FullExpand();
    // Row 4 of the expanded view is Bruno under group 1, so the dataset moves to him.
    view->Table().setCurrentIndex(view->Model().index(4, 2));
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    view->Table().setCurrentIndex(view->Model().index(0, 2));
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno") << "a header row moves no row";
    view->SetGroupExpanded(1, false);
    EXPECT_EQ(view->Table().currentIndex().row(), 3) << "a current row out of sight shows on its header";
    view->FullCollapse();
    // Last moves to Célia inside collapsed group 0, which opens that group, so the rows are header
    // 0, Ana, Célia and her row is index 2.
    q.Last();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Célia");
    EXPECT_TRUE(view->GroupExpanded(0)) << "the dataset moving into a collapsed group opens it";
    EXPECT_FALSE(view->GroupExpanded(1));
    EXPECT_EQ(view->Table().currentIndex().row(), 2);
    // A click on a header row toggles its group, here closing group 0, and leaves the dataset on
    // Célia.
    QTest::mouseClick(view->Table().viewport(), Qt::LeftButton, {},
                      view->Table().visualRect(view->Model().index(0, 1)).center());
    EXPECT_FALSE(view->GroupExpanded(0));
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Célia");
    // With group 0 closed, row 1 is group 1's header, and the plus key on it opens that group.
    view->Table().setCurrentIndex(view->Model().index(1, 1));
    QTest::keyClick(&view->Table(), Qt::Key_Plus);
    EXPECT_TRUE(view->GroupExpanded(1));
    int doubles = 0;
    view->OnCellDblClick = [&](TObject*) { ++doubles; };
    QTest::mouseDClick(view->Table().viewport(), Qt::LeftButton, {},
                       view->Table().visualRect(view->Model().index(0, 1)).center());
    EXPECT_EQ(doubles, 0) << "a header's double click is no row's";
}

TEST_F(GridLibrary, ARowChangingItsGroupMovesAndClosingForgetsTheOpenGroups) {
    view->GetColumnByFieldName("SEL")->SetGroupIndex(0);
    view->FullExpand();
    q.First();
    q.Edit();
    // While the row is still being edited, Ana's new SEL of 1 moves her under group 1: group 0
    // keeps only Célia at row 1, Ana comes first under group 1 at row 3 in query order, and the
    // current row follows her.
    q.FieldByName("SEL").SetAsInteger(1);
    EXPECT_EQ(Cell(1, 2), "Célia");
    EXPECT_EQ(Cell(3, 2), "Ana");
    EXPECT_EQ(view->Table().currentIndex().row(), 3);
    q.Cancel();
    q.Append();
    ASSERT_EQ(view->GroupCount(), 3) << "the new row's empty value heads a group of its own";
    // The empty value sorts first, so its header is row 0 and the new, current row is row 1.
    EXPECT_EQ(Cell(0, 0), "▾ Sel : ");
    EXPECT_EQ(view->Table().currentIndex().row(), 1);
    q.Cancel();
    EXPECT_EQ(view->GroupCount(), 2);
    q.Close();
    q.Open();
    EXPECT_FALSE(view->GroupExpanded(0));
    EXPECT_FALSE(view->GroupExpanded(1));
    view->GetColumnByFieldName("SEL")->SetGroupIndex(-1);
    EXPECT_EQ(view->Model().rowCount(), 3);
    EXPECT_FALSE(view->Table().isColumnHidden(0));
    EXPECT_EQ(view->Table().columnSpan(0, 0), 1);
}

TEST_F(GridLibrary, AFilterListOffersTheColumnsTextsAndKeepsTheChosenOnesRows) {
    TcxGridDBColumn* valor = view->GetColumnByFieldName("VALOR");
    std::vector<std::string> offered;
    valor->OnGetFilterValues = [&](TcxGridDBColumn* c, std::vector<std::string>& values) {
        EXPECT_EQ(c, valor);
        offered = values;
    };
    QHeaderView* h = view->Table().horizontalHeader();
    // A context-menu request at a point inside section 3 opens VALOR's filter list, and the
    // handler sees the texts before they are offered.
    emit h->customContextMenuRequested(QPoint(h->sectionViewportPosition(3) + 2, 2));
    // The texts follow the values, NULL first and then 20 and 1500.5, which differs from sorting
    // them as strings.
    EXPECT_EQ(offered, (std::vector<std::string>{"", "20,00", "1.500,50"})) << "in the order of the values";
    ASSERT_NE(view->FilterList(), nullptr);
    QList<QAction*> items = view->FilterList()->actions();
    // (All) plus the three texts makes four items; item 2 is 20,00, so triggering it leaves only
    // Bruno's row.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text().toStdString(), "(All)");
    items[2]->trigger();
    EXPECT_EQ(view->FilteredColumn(), valor);
    ASSERT_EQ(view->Model().rowCount(), 1);
    EXPECT_EQ(Cell(0, 2), "Bruno");
    EXPECT_EQ(view->FooterText(1), "Total:1") << "the footer sums the rows in sight";
    view->Table().setCurrentIndex(view->Model().index(0, 2));
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");

    view->ShowFilterList(valor);
    items = view->FilterList()->actions();
    EXPECT_TRUE(items[2]->isChecked()) << "the list shows the text in use";
    view->GetColumnByFieldName("SEL")->SetGroupIndex(0);
    EXPECT_EQ(view->GroupCount(), 1) << "a group without rows in sight has no header";
    items[0]->trigger();
    EXPECT_EQ(view->FilteredColumn(), nullptr);
    // Choosing (All) clears the filter and brings back the second group.
    EXPECT_EQ(view->GroupCount(), 2);
    view->GetColumnByFieldName("SEL")->SetGroupIndex(-1);
    EXPECT_EQ(view->Model().rowCount(), 3);
}

TEST_F(GridLibrary, BandedViewPutsColumnsUnderBands) {
    // The banded view shares the fixture's data source but takes the second style sheet, the one
    // that styles band headers.
    auto* banded = new TcxGridDBBandedTableView(grid);
    banded->SetName("BTVParcelas");
    banded->SetDataSource(&ds);
    banded->SetStyleSheet(&sheet2);
    banded->AddBand("Parcela");
    banded->AddBand("Liquidação");
    banded->AddColumn("CODIGO", "Número");
    // SetBandIndex(1) places VALOR under the second band, Liquidação.
    banded->AddColumn("VALOR", "Valor").SetBandIndex(1);
    EXPECT_EQ(banded->Columns(0)->ClassName(), "TcxGridDBBandedColumn");
    EXPECT_EQ(banded->Columns(1)->BandIndex(), 1);
    EXPECT_EQ(banded->BandTitle(1).toStdString(), "Liquidação");
    EXPECT_EQ(grid->ViewCount(), 2);
    EXPECT_FALSE(banded->Is<TcxGridDBTableView>()) << "as in the grid library, a banded view is another view";
    EXPECT_TRUE(banded->Is<TcxGridTableView>());
}

TEST_F(GridLibrary, AColumnFreedBeforeItsViewLeavesIt) {
    TcxGridDBColumn* nome = view->GetColumnByFieldName("NOME");
    // Deleting a column directly removes it from the view's columns and from the form's
    // components.
    delete nome;
    EXPECT_EQ(view->ColumnCount(), 3);
    EXPECT_EQ(f->FindComponent("DTVDestinoNOME"), nullptr);
}

TEST_F(GridLibrary, CalcEditShowsTheDisplayFormatAndKeepsNullEmpty) {
    auto* calc = new TcxDBCalcEdit(f);
    calc->SetName("E_Valor");
    // f->layout() is the QVBoxLayout the fixture made, so the editors stack below the grid.
    f->layout()->addWidget(calc);
    auto* other = new TcxDBTextEdit(f);
    other->SetName("E_Nome");
    f->layout()->addWidget(other);
    calc->SetDataSource(&ds);
    calc->SetDataField("VALOR");
    other->SetDataSource(&ds);
    other->SetDataField("NOME");
    f->Show();
    FormDriver d(*f);
    EXPECT_EQ(calc->Text(), "1.500,50");
    // Entering the editor swaps the formatted text for plain notation; leaving it by focusing
    // E_Nome writes the typed value to the field and formats it again.
    d.Focus("E_Valor");
    EXPECT_EQ(calc->Text(), "1500,50") << "typed in plain notation";
    d.Type("E_Valor", "2500,5");
    d.Focus("E_Nome");
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), 2500.5);
    EXPECT_EQ(calc->Text(), "2.500,50");
    // Cancel drops the edit, and Last moves to Célia, whose VALOR is NULL.
    q.Cancel();
    q.Last();
    EXPECT_EQ(calc->Text(), "");
    // Entering and leaving the editor must not turn the NULL into zero.
    d.Focus("E_Valor");
    d.Focus("E_Nome");
    EXPECT_EQ(calc->Text(), "") << "a Null field stays empty after a visit";
    EXPECT_TRUE(q.FieldByName("VALOR").IsNull());
}

// ---- editors ----------------------------------------------------------------------

TEST(GridLibraryEditors, AClassTreeOfTheirOwn) {
    // The grid library's editors form a separate tree under TcxCustomEdit, apart from the
    // platform's TCustomEdit, TCustomMemo and radio-group classes.
    auto* f = Create<TForm>(nullptr);
    auto* date = new TcxDBDateEdit(f);
    auto* calc = new TcxDBCalcEdit(f);
    auto* memo = new TcxDBMemo(f);
    auto* radio = new TcxDBRadioGroup(f);
    auto* rx = new TDBDateEdit(f);
    EXPECT_EQ(date->ClassName(), "TcxDBDateEdit");
    EXPECT_TRUE(date->Is<TcxDateEdit>());
    EXPECT_TRUE(date->Is<TcxCustomEdit>());
    EXPECT_FALSE(date->Is<TCustomEdit>());
    EXPECT_FALSE(date->Is<TDBDateEdit>());
    EXPECT_TRUE(rx->Is<TCustomEdit>()) << "the platform's own date edit is an edit";
    EXPECT_EQ(calc->ClassName(), "TcxDBCalcEdit");
    EXPECT_TRUE(memo->Is<TcxCustomMemo>());
    EXPECT_FALSE(memo->Is<TCustomMemo>());
    EXPECT_TRUE(memo->WantsReturns());
    EXPECT_TRUE(radio->Is<TcxRadioGroup>());
    EXPECT_FALSE(radio->Is<TRadioGroup>());
    EXPECT_FALSE(radio->Is<TCustomRadioGroup>());
    f->Free();
}

TEST(GridLibraryEditors, PropertiesReadOnlyAndStyleColour) {
    auto* f = Create<TForm>(nullptr);
    auto* layout = new QVBoxLayout(f);
    auto* text = new TcxTextEdit(f);
    text->SetName("E_Texto");
    auto* check = new TcxCheckBox(f);
    check->SetName("C_Check");
    layout->addWidget(text);
    layout->addWidget(check);
    f->Show();
    // Read-only and colour are set through Properties and Style, and the style colour also shows
    // as the control's own Color.
    text->Properties().SetReadOnly(true);
    text->Style().SetColor(clMenu);
    check->Properties().SetReadOnly(true);
    EXPECT_TRUE(text->Properties().ReadOnly());
    EXPECT_EQ(text->Style().Color(), clMenu);
    EXPECT_EQ(text->Color(), clMenu);
    FormDriver d(*f);
    // Typing into a read-only editor fails the test nonfatally with a message containing
    // read-only, and the outer check expects exactly that failure.
    EXPECT_NONFATAL_FAILURE(d.Type("E_Texto", "x"), "read-only");
    d.Focus("C_Check");
    d.Key(VK_SPACE);
    EXPECT_FALSE(check->Checked()) << "a read-only check box keeps its state";
    text->Properties().SetReadOnly(false);
    d.Type("E_Texto", "ok");
    EXPECT_EQ(text->Text(), "ok");
    f->Free();
}

// Cell editors: the typed text passes the column's validation before it
// reaches the field, Enter writes it and keeps the focus in the grid, F3 and
// the button run the button handler, read-only and unfocusable columns hold.
TEST_F(GridLibrary, CellEditorsValidateAndButtonsClick) {
    TcxGridDBColumn* nome = view->GetColumnByFieldName("NOME");
    TcxGridDBColumn* valor = view->GetColumnByFieldName("VALOR");
    TcxGridDBColumn* codigo = view->GetColumnByFieldName("CODIGO");
    nome->SetEditing(true).SetButton();
    valor->SetEditing(true);
    // CODIGO may not take the focus, and the last check shows choosing its cell passing the focus
    // on.
    codigo->SetFocusing(false);
    std::vector<std::string> seen;
    int clicks = 0;
    // The typed text reaches the handler as a Variant, which may replace it (x becomes Xavier) or
    // refuse it with an error (as for ?).
    nome->OnValidate = [&](TcxGridDBColumn*, Variant& v, std::string& error, bool& refused) {
        seen.push_back(v.toString());
        if (v.toString() == "x") v = Variant(std::string("Xavier"));
        if (v.toString() == "?") {
            refused = true;
            error = "Nome inválido";
        }
    };
    nome->OnButtonClick = [&](TcxGridDBColumn*) { ++clicks; };
    std::vector<Word> keys;
    // Each key in an editor passes here first; zeroing Q in VALOR's editor consumes it, so typing
    // Q7 writes 7.
    view->OnEditKeyDown = [&](TcxGridDBColumn* c, Word& key, TShiftState) {
        keys.push_back(key);
        if (c == valor && key == 'Q') key = 0;
    };
    f->Show();
    FormDriver d(*f);

    // TypeCell addresses the cell by view name, row and field name; row 1 is Bruno.
    ASSERT_TRUE(d.TypeCell("DTVDestino", 1, "NOME", "x"));
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno") << "nothing reaches the field while typing";
    d.Key(VK_RETURN);
    EXPECT_EQ(seen, (std::vector<std::string>{"x"}));
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Xavier") << "the validation's value is written";
    EXPECT_EQ(view->CellEditor(), nullptr);
    EXPECT_EQ(f->ActiveControl(), view) << "Enter in an editor keeps the focus in the grid";
    EXPECT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), VK_RETURN);

    {
        // The refusal's error arrives as a message box, which the scoped responder answers;
        // leaving the block fails the test if the box never came.
        ScriptedResponder dialogs;
        dialogs.Message("Nome inválido");
        d.TypeCell("DTVDestino", 1, "NOME", "?");
        d.Key(VK_RETURN);
    }
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Xavier") << "a refused text is not written";

    // EditCell opens the editor without typing, so F3 goes to the button handler.
    d.EditCell("DTVDestino", 0, "NOME");
    d.Key(VK_F3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->CellEditor(), nullptr) << "the button closes the editor";
    // The cell's button on row 2 can also be clicked directly.
    d.ClickCellButton("DTVDestino", 2, "NOME");
    EXPECT_EQ(clicks, 2);
    nome->SetButtonEnabled(false);
    d.EditCell("DTVDestino", 0, "NOME");
    d.Key(VK_F3);
    EXPECT_EQ(clicks, 2) << "a disabled button does nothing";
    // Escape leaves the editor opened for the disabled-button check.
    d.Key(VK_ESCAPE);

    d.TypeCell("DTVDestino", 0, "VALOR", "Q7");
    d.Key(VK_RETURN);
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), 7) << "a key used up by the handler never types";

    // A read-only column loses its editable flag even though editing was switched on for it.
    valor->SetReadOnly(true);
    EXPECT_FALSE(view->Model().flags(view->Model().index(0, valor->Index())) & Qt::ItemIsEditable);
    view->Table().setCurrentIndex(view->Model().index(0, codigo->Index()));
    EXPECT_NE(view->FocusedColumn(), codigo) << "an unfocusable column passes the focus on";
}

} // namespace
} // namespace zanto
