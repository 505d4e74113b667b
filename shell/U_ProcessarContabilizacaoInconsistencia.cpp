/*
 * Lists the accounting inconsistencies held in Q_Inconsistencia in a grid and prints the same rows
 * as a report. The constructor binds the query to its data source and builds the grid columns. It
 * then lays out the whole report once through MontaRelatorio. FormCreate opens the query and fills
 * sEmpresaContabil and sPeriodoContabil. Those two strings reach paper only through
 * RelatorioBeforePrint, which copies them into the header labels MontaRelatorio stored, so the
 * layout must exist before any print. B_Imprime sends the report to the printer.
 */
#include "shell/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/core/format.h"
#include "platform/ui/screen.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_Preview.h"

#include <string_view>

namespace zanto::shell {

ZANTO_SCREEN(TF_ProcessarContabilizacaoInconsistencia, "U_ProcessarContabilizacaoInconsistencia");

FormVar<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(TComponent* owner)
    : TF_Single_Form5(owner) {
    InheritUi<Ui::TF_ProcessarContabilizacaoInconsistencia>(this);
    // The query and its data source are bound under the screen's name, and the grid columns added
    // below name fields of that query.
    BindData("U_ProcessarContabilizacaoInconsistencia", Q_Inconsistencia, DS_Inconsistencia);
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    SetClientWidth(885);
    SetClientHeight(560);

    // Adds each grid column with a centred header and returns the column, so a caller can chain
    // more settings, as the company column does with its footer.
    auto column = [this](const char* field, const char* caption, int width) -> TcxGridDBColumn& {
        return cxGrid1DBTableView1->AddColumn(field, caption, width).SetHeaderAlignment(taCenter);
    };
    // A count summary in the first column's footer shows how many rows are listed, using the
    // "Total:,0" display pattern.
    column("CODIGO_EMPRESA", QT_TR_NOOP("Empresa"), 70).SetFooterSummary(skCount, "Total:,0");
    column("DATA", QT_TR_NOOP("Data"), 80);
    column("CHAVE", QT_TR_NOOP("Chave"), 110);
    column("ESPECIE", QT_TR_NOOP("Espécie"), 80);
    column("DOCUMENTO", QT_TR_NOOP("Documento"), 110);
    column("DESCRICAO", QT_TR_NOOP("Descrição"), 420);

    // The layout is built here, in the constructor, so pplbEmpresa and pplbPeriodo point at live
    // labels before RelatorioBeforePrint can dereference them.
    MontaRelatorio();

    B_Imprime->OnClick = Handler(&TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
}

// Runs the base create step first, then opens the query and computes the two header strings;
// nothing here touches the report, which reads the strings only when it prints.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    Q_Inconsistencia.Open();
    // The current company's code is converted to a number before its name is looked up.
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // One day: the server's date on both ends.
    const std::string hoje = DateToStr(DataHoraServidor());
    sPeriodoContabil = hoje + " a " + hoje;
}

// Adds nothing to the base show step.
void TF_ProcessarContabilizacaoInconsistencia::FormShow(TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
}

// Builds the report in millimetres: a page header with the title, company, period and column
// captions, a detail band with one line per query row, and a page footer with the print date-time
// and page number. Every right-hand extent is derived from the printable width, which is read
// after the unit and margins are set.
void TF_ProcessarContabilizacaoInconsistencia::MontaRelatorio() {
    using namespace report;
    Relatorio.Name = "Relatorio";
    Relatorio.Title = "Relação Inconsistências Contabilização";
    Relatorio.Page.Unit = TRUnit::Millimetre;
    Relatorio.Page.LeftMarginMm = Relatorio.Page.TopMarginMm = Relatorio.Page.RightMarginMm = 6.35;
    Relatorio.Page.BottomMarginMm = 19.05;
    Relatorio.DataSet = &Q_Inconsistencia;
    // No rows, no paper.
    Relatorio.PrintIfEmpty = false;
    // Runs at each print and fills the header labels from the strings computed in FormCreate.
    Relatorio.BeforePrint = [this](TReport& r, bool& print) { RelatorioBeforePrint(r, print); };
    // Read after the unit and margins are set, because the description column and the page number
    // take their widths from it.
    const double largura = Relatorio.PrintableWidth();

    // Every label is 4.5 mm high with font size 8; bold defaults to false, so only the captions
    // pass true.
    auto rotulo = [](TRBand& band, const std::string& caption, double left, double top, double width,
                     bool bold = false) -> TRLabel& {
        TRLabel& l = band.AddLabel(caption, left, top, width, 4.5);
        l.Font.Size = 8;
        l.Font.Bold = bold;
        return l;
    };
    // Draws a 0.6 mm horizontal rule across the full printable width.
    auto linha = [largura](TRBand& band, double top) {
        TRShape& s = band.Add<TRShape>();
        s.Shape = TRShapeKind::HorLine;
        s.Left = 0;
        s.Top = top;
        s.Width = largura;
        s.Height = 0.6;
    };
    // Columns: left and width, in millimetres.
    struct Coluna {
        const char* titulo;
        const char* campo;
        double left, width;
    };
    // Each column starts 1 mm after the previous one ends: 0 + 16 = 16, so the next starts at 17;
    // 17 + 20 = 37, so the next starts at 38. The description takes what remains from 121 mm to
    // the printable width.
    const Coluna colunas[] = {{"Empresa", "CODIGO_EMPRESA", 0, 16},
                              {"Espécie", "ESPECIE", 17, 20},
                              {"Data", "DATA", 38, 18},
                              {"Chave", "CHAVE", 57, 32},
                              {"Documento", "DOCUMENTO", 90, 30},
                              {"Descrição", "DESCRICAO_ERRO", 121, largura - 121}};

    TRBand& header = Relatorio.AddBand(TRBandType::PageHeader);
    header.Name = "ppHeaderBand1";
    // 32 mm holds the title from 1 to 9, the rule at 10.5, the company row at 13, the period row
    // at 18.5, the captions at 25 and the closing rule at 30.5.
    header.Height = 32;
    TRLabel& titulo = header.AddLabel("Relação Inconsistências Contabilização", 0, 1, largura, 8);
    titulo.Font.Size = 14;
    titulo.Font.Bold = true;
    titulo.Alignment = TRAlignment::Center;
    linha(header, 10.5);
    rotulo(header, "Empresa:", 0, 13, 16, true);
    // Kept as members with empty captions, because RelatorioBeforePrint writes the company and
    // period into them at print time.
    pplbEmpresa = &rotulo(header, "", 17, 13, 150);
    pplbEmpresa->Name = "pplbEmpresa";
    rotulo(header, "Período:", 0, 18.5, 16, true);
    pplbPeriodo = &rotulo(header, "", 17, 18.5, 80);
    pplbPeriodo->Name = "pplbPeriodo";
    // Captions come from the same table as the detail fields, so each caption shares its data
    // field's left and width.
    for (const Coluna& c : colunas)
        rotulo(header, c.titulo, c.left, 25, c.width, true);
    linha(header, 30.5);

    TRBand& detail = Relatorio.AddBand(TRBandType::Detail);
    detail.Name = "ppDetailBand1";
    detail.Height = 5;
    for (const Coluna& c : colunas) {
        // The description is a stretching memo, so a long error text makes its row taller instead
        // of being cut at 4.5 mm; the loop then skips the plain text field for it.
        if (std::string_view(c.campo) == "DESCRICAO_ERRO") {
            TRMemo& m = detail.Add<TRMemo>();
            m.DataField = c.campo;
            m.Left = c.left;
            m.Top = 0.5;
            m.Width = c.width;
            m.Height = 4.5;
            m.Stretch = true;
            m.Font.Size = 8;
            continue;
        }
        TRDBText& t = detail.AddDBText(c.campo, c.left, 0.5, c.width, 4.5);
        t.Font.Size = 8;
        // Only the date column gets a display format; the other fields print as the query returns
        // them.
        if (std::string_view(c.campo) == "DATA") t.DisplayFormat = "dd/mm/yyyy";
    }

    TRBand& footer = Relatorio.AddBand(TRBandType::PageFooter);
    footer.Name = "ppFooterBand1";
    footer.Height = 8;
    linha(footer, 0.5);
    rotulo(footer, "Zanto - Sistemas Corporativos - RB", 0, 2, 80);
    rotulo(footer, "Emissão:", 112, 2, 14);
    // The emission label sits at 112 mm and its date-time runs from 126 to 162; the page label is
    // at 168 and the page number runs from 178 to the printable edge.
    TRSysData& emissao = footer.Add<TRSysData>();
    emissao.Data = TRSysDataKind::DateTime;
    emissao.Left = 126;
    emissao.Top = 2;
    emissao.Width = 36;
    emissao.Height = 4.5;
    emissao.Font.Size = 8;
    rotulo(footer, "Pag.:", 168, 2, 10);
    TRSysData& pagina = footer.Add<TRSysData>();
    pagina.Data = TRSysDataKind::PageNumber;
    pagina.Left = 178;
    pagina.Top = 2;
    pagina.Width = largura - 178;
    pagina.Height = 4.5;
    pagina.Font.Size = 8;
}

// Leaves the print flag as it arrives and only copies the two strings into the stored header
// labels.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::TReport&, bool&) {
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

// With no rows nothing is printed, because PrintIfEmpty is false.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(TObject*) { ImprimeNaImpressora(Relatorio); }

} // namespace zanto::shell
