/*
 * Builds a printed column listing from a TDBGrid, a grid table view or a banded table view. The
 * constructor adds a column-header band and a detail band to QuickRep1 and passes both to
 * colunas_. Each CriaRelatorio overload points the report at the grid's dataset, then gives
 * colunas_ one TColunaListagem per column, carrying its title, field, width and alignment. Without
 * a data source the report's dataset is set to null and no columns are added. Banded views go
 * through DaVisao with hidden columns skipped, while plain table views keep every column.
 */
#include "shell/U_Listagem5.h"

#include "platform/db/dataset.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/grids.h"

#include <QTableView>

namespace zanto::shell {

using namespace report;

namespace {

// Adds a band of the given kind to the report, names it and sets its height, then returns the
// reference so the constructor can keep the band's address.
TRBand& NovaBanda5(TReport& r, TRBandType type, const char* name, double height) {
    TRBand& b = r.AddBand(type);
    b.Name = name;
    b.Height = height;
    return b;
}

// A name the dataset does not know gives ftUnknown, which DireitaNaGrade treats as left-aligned.
TFieldType TipoDoCampo(TDataSet& ds, const std::string& campo) {
    const TField* f = ds.FindField(campo);
    return f ? f->DataType() : ftUnknown;
}

// Right-aligned from a TDBGrid: the numeric types, auto-increments aside.
bool DireitaNaGrade(TFieldType t) {
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftFloat || t == ftCurrency ||
           t == ftBCD || t == ftLargeint;
}

// Right-aligned from a view: texts, numbers and dates alike.
bool DireitaNaVisao(TFieldType t) { return IsStringType(t) || IsNumericType(t) || IsDateType(t); }

TRAlignment Lado(bool direita) { return direita ? TRAlignment::Right : TRAlignment::Left; }

} // namespace

// The bands are built in the member initializers before colunas_, which takes references to them.
// This relies on the header declaring ColumnHeaderBand1, then DetailBand1, then colunas_.
TF_Listagem5::TF_Listagem5(TComponent* owner)
    : TF_Relatorio_Default5(owner),
      ColumnHeaderBand1(&NovaBanda5(QuickRep1, TRBandType::ColumnHeader, "ColumnHeaderBand1", 20)),
      DetailBand1(&NovaBanda5(QuickRep1, TRBandType::Detail, "DetailBand1", 16)),
      colunas_(*this, *ColumnHeaderBand1, *DetailBand1) {}

void TF_Listagem5::CriaRelatorio(TDBGrid& grid) {
    TDataSet* ds = grid.DataSource() ? grid.DataSource()->DataSet() : nullptr;
    QuickRep1.DataSet = ds;
    if (!ds) return;
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        const TColumn* col = grid.Columns()[i];
        TColunaListagem c;
        c.Titulo = grid.TableTitle(i).toStdString();
        c.Campo = col->FieldName();
        // A width of 0 or less falls back to the width the grid shows on screen. For example,
        // Width 0 with a displayed width of 85 gives a Largura of 85.
        c.Largura = col->Width() > 0 ? col->Width() : grid.columnWidth(i);
        // Title and text share one alignment, chosen from the field's type in the bound dataset.
        c.AlinhamentoTitulo = c.AlinhamentoTexto = Lado(DireitaNaGrade(TipoDoCampo(*ds, c.Campo)));
        colunas_.AdicionaColuna(c);
    }
}

void TF_Listagem5::CriaRelatorio(TcxGridTableView& view) { DaVisao(view, false); }

void TF_Listagem5::CriaRelatorio(TcxGridBandedTableView& view) { DaVisao(view, true); }

void TF_Listagem5::DaVisao(TcxGridTableView& view, bool soVisiveis) {
    TDataSet* ds = view.DataSource() ? view.DataSource()->DataSet() : nullptr;
    QuickRep1.DataSet = ds;
    if (!ds) return;
    for (int i = 0; i < view.ColumnCount(); ++i) {
        const TcxGridDBColumn* col = view.Columns(i);
        // Only the banded overload passes true, so a plain table view also lists its hidden
        // columns.
        if (soVisiveis && !col->Visible()) continue;
        TColunaListagem c;
        c.Titulo = view.TableTitle(i).toStdString();
        c.Campo = col->FieldName();
        c.Largura = col->Width() > 0 ? col->Width() : view.Table().columnWidth(i);
        c.AlinhamentoTitulo = c.AlinhamentoTexto = Lado(DireitaNaVisao(TipoDoCampo(*ds, c.Campo)));
        colunas_.AdicionaColuna(c);
    }
}

} // namespace zanto::shell
