/*
 * Builds the default report frame in screen pixels. Its page header holds an image, a
 * right-aligned title and a rule. Its page footer holds a rule, two captions, the print date-time
 * and the page number. Three local helpers create named labels, system-data fields and rules with
 * fixed font or height. The constructor keeps a pointer to each element so derived reports can
 * change them. It also hooks the report's before-print step to CarregaLogotipo, which fills the
 * image at most once per instance. Preview hands the report to a viewer form and frees that form
 * whether or not viewing throws.
 */
#include "shell/U_Relatorio_Default.h"

#include "shell/U_FuncoesGerais.h"
#include "shell/U_Preview.h"

#include "platform/ui/application.h"

#include <string>

namespace zanto::shell {

using namespace report;

namespace {

TRLabel& Rotulo(TRBand& band, const char* name, const std::string& caption, double left, double top,
                double width, double height, double size) {
    TRLabel& l = band.AddLabel(caption, left, top, width, height);
    l.Name = name;
    l.Font.Size = size;
    return l;
}

TRSysData& Sistema(TRBand& band, const char* name, TRSysDataKind kind, double left, double top, double width,
                   double height) {
    TRSysData& s = band.Add<TRSysData>();
    s.Name = name;
    s.Data = kind;
    s.Left = left;
    s.Top = top;
    s.Width = width;
    s.Height = height;
    s.Font.Size = 8;
    return s;
}

// Every rule is 2 px high, starts at the left edge and spans the width it is given.
TRShape& Linha(TRBand& band, const char* name, double top, double width) {
    TRShape& s = band.Add<TRShape>();
    s.Name = name;
    s.Shape = TRShapeKind::HorLine;
    s.Left = 0;
    s.Top = top;
    s.Width = width;
    s.Height = 2;
    return s;
}

} // namespace

TF_Relatorio_Default::TF_Relatorio_Default(TComponent* owner)
    : TComponent(owner), FonteLogotipo(LogotipoEmpresa) {
    SetName("QuickRep1");
    QuickRep1.Name = "QuickRep1";
    QuickRep1.Page.Unit = TRUnit::Pixel;
    const double largura = QuickRep1.PrintableWidth();

    QRBand2 = &QuickRep1.AddBand(TRBandType::PageHeader);
    QRBand2->Name = "QRBand2";
    QRBand2->Height = 50;
    QRImage1 = &QRBand2->Add<TRImage>();
    QRImage1->Name = "QRImage1";
    QRImage1->Left = 0;
    QRImage1->Top = 2;
    QRImage1->Width = 140;
    QRImage1->Height = 42;
    QRImage1->Proportional = true;
    // The title starts 10 px right of the 140 px image and runs to the printable edge.
    QRLabel1 = &Rotulo(*QRBand2, "QRLabel1", "Título do Relatório", 150, 12, largura - 150, 24, 14);
    QRLabel1->Font.Bold = true;
    QRLabel1->Alignment = TRAlignment::Right;
    QRShape1 = &Linha(*QRBand2, "QRShape1", 46, largura);

    QRBand4 = &QuickRep1.AddBand(TRBandType::PageFooter);
    QRBand4->Name = "QRBand4";
    QRBand4->Height = 24;
    QRShape2 = &Linha(*QRBand4, "QRShape2", 0, largura);
    QRLabel4 = &Rotulo(*QRBand4, "QRLabel4", "ZANTO - Sistemas Corporativos", 0, 6, 220, 14, 8);
    QRLabel5 = &Rotulo(*QRBand4, "QRLabel5", "Emissão:", 430, 6, 50, 14, 8);
    QRSysData1 = &Sistema(*QRBand4, "QRSysData1", TRSysDataKind::DateTime, 482, 6, 118, 14);
    QRLabel6 = &Rotulo(*QRBand4, "QRLabel6", "Página:", 620, 6, 46, 14, 8);
    QRSysData2 = &Sistema(*QRBand4, "QRSysData2", TRSysDataKind::PageNumber, 668, 6, 48, 14);

    QuickRep1.BeforePrint = [this](TReport& r, bool& print) { QuickRep1BeforePrint(r, print); };
}

void TF_Relatorio_Default::QuickRep1BeforePrint(TReport&, bool&) { CarregaLogotipo(); }

void TF_Relatorio_Default::CarregaLogotipo() {
    // The Tag is set to 1 before loading, so a load that throws is not tried again at a later
    // print; a disabled image is never loaded.
    if (!QRImage1->Enabled || QRImage1->Tag != 0) return;
    QRImage1->Tag = 1;
    try {
        // An empty source, no logo or an empty one all leave the image as it was.
        const auto logo = FonteLogotipo ? FonteLogotipo() : std::nullopt;
        if (logo && !logo->empty()) QRImage1->LoadFromData(std::string(logo->begin(), logo->end()));
    } catch (...) {
        // A report prints without the company's logo rather than not at all.
    }
}

// Frees the viewer on both paths; on failure the exception is rethrown after the free.
void TF_Relatorio_Default::Preview() {
    TF_Preview* preview = Create<TF_Preview>(Application());
    try {
        preview->Execute(QuickRep1);
    } catch (...) {
        preview->Free();
        throw;
    }
    preview->Free();
}

} // namespace zanto::shell
