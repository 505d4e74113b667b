/*
 * Builds a column listing of a grid at run time on the default report frame, and adapts the
 * listing frames to the base list's IListagem. The constructor adds both bands before
 * TListagemColunas takes references to them, which the members' declaration order ensures.
 * CriaRelatorio turns each visible grid column into a TColunaListagem for AdicionaColuna.
 * InstalaListagens registers a factory giving TF_Listagem for TipoListagem::Listagem and
 * TF_Listagem5 for any other kind.
 */
#include "shell/U_Listagem.h"

#include "shell/C_EntryGrid2.h"
#include "shell/U_Listagem5.h"

#include "platform/db/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/grids.h"

#include <memory>

namespace zanto::shell {

using namespace report;

namespace {

// The footer items that follow the page's right edge when it turns.
constexpr double kDeslocamentoPaisagem = 328;

TRBand& NovaBanda(TReport& r, TRBandType type, const char* name, double height) {
    TRBand& b = r.AddBand(type);
    b.Name = name;
    b.Height = height;
    return b;
}

TRAlignment Alinhamento(TAlignment a) {
    return a == taRightJustify ? TRAlignment::Right : a == taCenter ? TRAlignment::Center : TRAlignment::Left;
}

} // namespace

TListagemColunas::TListagemColunas(TF_Relatorio_Default& frame, TRBand& header, TRBand& detail)
    : frame_(frame), header_(header), detail_(detail) {
    // The listings draw no lines under the title and over the footer.
    frame_.QRShape1->Enabled = false;
    frame_.QRShape2->Enabled = false;
}

bool TListagemColunas::AdicionaColuna(const TColunaListagem& c) {
    // Each column starts 10 units right of the header band's rightmost item. Its field takes the
    // label's left and width on the detail band.
    const double left = header_.RightmostEdge() + 10;
    TRLabel& label = header_.AddLabel(c.Titulo, left, 2, c.Largura, 16);
    label.Font.Size = 8;
    label.Font.Bold = true;
    label.Transparent = true;
    label.AutoSize = false;
    label.Alignment = c.AlinhamentoTitulo;
    TRDBText& text = detail_.AddDBText(c.Campo, label.Left, 1, label.Width, 15);
    text.Font.Size = 8;
    text.AutoSize = false;
    text.Alignment = c.AlinhamentoTexto;

    TReport& r = frame_.QuickRep1;
    // The page turns only while still portrait, so the footer items move right once.
    if (text.Right() > detail_.Width() && r.Page.Orientation == TROrientation::Portrait) {
        r.Page.Orientation = TROrientation::Landscape;
        for (TRItem* item : {static_cast<TRItem*>(frame_.QRLabel5), static_cast<TRItem*>(frame_.QRSysData1),
                             static_cast<TRItem*>(frame_.QRLabel6), static_cast<TRItem*>(frame_.QRSysData2)})
            item->Left += kDeslocamentoPaisagem;
    }
    // Checked again after a turn. A column that still overflows comes off both bands, so the next
    // column starts from the same edge and may still fit.
    if (text.Right() > detail_.Width()) {
        header_.Remove(label);
        detail_.Remove(text);
        return false;
    }
    return true;
}

TF_Listagem::TF_Listagem(TComponent* owner)
    : TF_Relatorio_Default(owner),
      ColumnHeaderBand1(&NovaBanda(QuickRep1, TRBandType::ColumnHeader, "ColumnHeaderBand1", 20)),
      DetailBand1(&NovaBanda(QuickRep1, TRBandType::Detail, "DetailBand1", 16)),
      colunas_(*this, *ColumnHeaderBand1, *DetailBand1) {}

void TF_Listagem::CriaRelatorio(TDBGrid& grid) {
    TDataSet* ds = grid.DataSource() ? grid.DataSource()->DataSet() : nullptr;
    QuickRep1.DataSet = ds;
    // Without a data source, no column is added.
    if (!ds) return;
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        const TColumn* col = grid.Columns()[i];
        if (!col->Visible()) continue;
        TColunaListagem c;
        c.Titulo = grid.TableTitle(i).toStdString();
        c.Campo = col->FieldName();
        // A column without its own width takes the grid's width for that index.
        c.Largura = col->Width() > 0 ? col->Width() : grid.columnWidth(i);
        c.AlinhamentoTitulo = Alinhamento(col->TitleAlignment);
        c.AlinhamentoTexto = Alinhamento(col->Alignment);
        colunas_.AdicionaColuna(c);
    }
}

namespace {

// One listing for one print of a list screen; it goes with its report.
template <class R> class Listagem : public IListagem {
public:
    Listagem() : r_(new R(Application())) {}
    // The listing owns the frame it creates on Application and frees it when destroyed.
    ~Listagem() override { r_->Free(); }
    void CriaRelatorio(TDBGrid& grid) override { r_->CriaRelatorio(grid); }
    void CriaRelatorio(TcxGridTableView& view) override { Views(view); }
    void CriaRelatorio(TcxGridBandedTableView& view) override { Views(view); }
    void SetTitulo(const std::string& titulo) override {
        r_->QRLabel1->Caption = titulo;
        r_->QuickRep1.Title = titulo;
    }
    void Preview() override { r_->Preview(); }

private:
    template <class V> void Views(V& view) {
        // The frame is called only when it has a CriaRelatorio overload for this view type. For
        // any other view type the call adds nothing.
        if constexpr (requires(R & r, V & v) { r.CriaRelatorio(v); }) r_->CriaRelatorio(view);
    }
    R* r_;
};

} // namespace

void InstalaListagens() {
    SetListagemFactory([](TipoListagem tipo) -> std::unique_ptr<IListagem> {
        if (tipo == TipoListagem::Listagem) return std::make_unique<Listagem<TF_Listagem>>();
        return std::make_unique<Listagem<TF_Listagem5>>();
    });
}

} // namespace zanto::shell
