/*
 * Builds the promissory-note report in code and fills each note's text at print time. The
 * constructor sets up the page and a detail band over Q_Relatorio that starts a new page per
 * title. Under it a sub-detail band over Q_Titulos lists the titles the note refers to, with a
 * header and a closing line. Before each detail prints, DetailBeforePrint rebinds Q_Titulos to the
 * current note's title and splits the due-date text and the amount in words over two labels each.
 * Rotulo and Campo place labels and data fields 5 mm high with a given font size and weight.
 */
#include "settlement/U_RRelatorioNotaPromissoria.h"

#include "settlement/Recebimento_Regras.h"

#include "shell/U_Extenso.h"

namespace zanto::settlement {

using namespace report;

namespace {

// The report's statements: a report is no form, so they live here rather
// than in a .sql of its own.
const char* const kRelatorio =
    "SELECT t.sequencial_titulo_receber,\n"
    "       TO_CHAR(t.data_vencimento, 'DD') dia_vencimento,\n"
    "       RTRIM(TO_CHAR(t.data_vencimento,'Month','NLS_DATE_LANGUAGE=PORTUGUESE')) mes_vencimento,\n"
    "       TO_CHAR(t.data_vencimento, 'YYYY') ano_vencimento,\n"
    "       t.numero_titulo, t.valor,\n"
    "       e.razao_social razao_social_empresa, e.cgc cgc_empresa,\n"
    "       e.cidade || '/' || e.uf cidade_uf,\n"
    "       c.razao_social razao_social_cliente, c.cgc cgc_cliente,\n"
    "       'RG: ' || c.inscricao_estadual rg_cliente,\n"
    "       n.endereco || ' ' || n.numero || ' - ' || n.bairro || ' - ' || n.cidade || '/' || n.uf "
    "endereco_cliente,\n"
    "       e.cidade || '/' || e.uf || ', ' || TO_CHAR(t.data_emissao, 'DD/MM/YYYY') data_emissao\n"
    "FROM ZANTO_FIN.TITULO_RECEBER t\n"
    "JOIN ZANTO_FIN.CLIENTE c ON c.codigo_cliente = t.codigo_cliente\n"
    "LEFT JOIN ZANTO_VEN.ENTIDADE n ON n.id_entidade = c.id_entidade\n"
    "JOIN ZANTO_FIS.EMPRESA e ON e.codigo_empresa = t.codigo_empresa\n"
    "WHERE t.sequencial_titulo_receber IN (SELECT numero FROM zanto.clausula_in WHERE chave = 0)\n"
    "ORDER BY t.sequencial_titulo_receber";

// The titles settled by the receipt that the note's title is linked to, ordered by number. It is
// bound to the current note's key in DetailBeforePrint.
const char* const kTitulos =
    "SELECT tr.numero_titulo, tr.valor, rt.valor_liquido\n"
    "FROM ZANTO_FIN.LINK_RECEBIMENTO_NOTA l\n"
    "JOIN ZANTO_FIN.RECEBIMENTO_TITULO rt ON rt.id_recebimento_titulo = l.id_recebimento_titulo\n"
    "JOIN ZANTO_FIN.TITULO_RECEBER tr ON tr.sequencial_titulo_receber = rt.sequencial_titulo_receber\n"
    "WHERE l.sequencial_titulo_receber = :sequencial_titulo_receber\n"
    "ORDER BY tr.numero_titulo";

// A null field gives empty text instead of whatever AsString returns for null.
std::string Texto(TDataSet& ds, const char* c) {
    const TField& f = ds.FieldByName(c);
    return f.IsNull() ? std::string() : f.AsString();
}

// Empty or unparsable text gives 0: "07" gives 7, "ab" gives 0. An out-of-range number also gives
// 0, since std::stoi throws and the catch takes it.
int Inteiro(const std::string& s) {
    try {
        return s.empty() ? 0 : std::stoi(s);
    } catch (...) {
        return 0;
    }
}

} // namespace

TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria(TComponent* owner) : TF_Relatorio_Default(owner) {
    Q_Relatorio.SQL.SetText(kRelatorio);
    Q_Titulos.SQL.SetText(kTitulos);
    QuickRep1.Name = "QuickRep1";
    QuickRep1.Title = "Nota Promissória";
    QuickRep1.Page.Unit = TRUnit::Millimetre;
    QuickRep1.Page.PaperWidthMm = 210.1;
    QuickRep1.Page.PaperHeightMm = 137.6;
    QuickRep1.Page.LeftMarginMm = QuickRep1.Page.RightMarginMm = 10;
    QuickRep1.Page.TopMarginMm = QuickRep1.Page.BottomMarginMm = 10;
    QRBand2->Enabled = false;
    QRBand4->Enabled = false;
    QuickRep1.DataSet = &Q_Relatorio;

    // Widths below are measured from the printable width, so a label at left L with width w - L
    // ends at the right margin. A field at 140 gets w - 140.
    const double w = QuickRep1.PrintableWidth();
    DetailBand1 = &QuickRep1.AddBand(TRBandType::Detail);
    DetailBand1->Name = "DetailBand1";
    DetailBand1->Height = 92;
    // Each title's note starts on a page of its own.
    DetailBand1->ForceNewPage = true;
    TRBand& d = *DetailBand1;
    Rotulo(d, "Vencimento", 0, 0, 22, 9, true);
    Campo(d, "DIA_VENCIMENTO", 22, 0, 8, 9, true);
    Rotulo(d, "de", 31, 0, 5, 9, true);
    Campo(d, "MES_VENCIMENTO", 37, 0, 25, 9, true);
    Rotulo(d, "de", 63, 0, 5, 9, true);
    Campo(d, "ANO_VENCIMENTO", 69, 0, 12, 9, true);
    Rotulo(d, "Nº", 90, 0, 6, 9, true);
    Campo(d, "NUMERO_TITULO", 97, 0, 40, 9, true);
    // The amount is printed larger (11) and right-aligned at the band's right edge.
    TRDBText& valor = Campo(d, "VALOR", 140, 0, w - 140, 11, true);
    valor.DisplayFormat = "R$,0.00";
    valor.Alignment = TRAlignment::Right;
    Rotulo(d, "Ao (s)", 0, 9, 12);
    // The two date labels and the two amount labels start empty. DetailBeforePrint sets their
    // captions for each note.
    QRLabel_Data1 = &Rotulo(d, "", 13, 9, w - 13);
    QRLabel_Data1->Name = "QRLabel_Data1";
    QRLabel_Data2 = &Rotulo(d, "", 0, 15, w);
    QRLabel_Data2->Name = "QRLabel_Data2";
    Rotulo(d, "pagarei por esta única via de NOTA PROMISSÓRIA", 0, 21, w, 9, true);
    Rotulo(d, "ao", 0, 28, 6);
    Campo(d, "RAZAO_SOCIAL_EMPRESA", 7, 28, 100, 9, true);
    Rotulo(d, "CPF/CNPJ", 110, 28, 16);
    Campo(d, "CGC_EMPRESA", 127, 28, w - 127);
    Rotulo(d, "ou à sua ordem, a quantia de", 0, 34, 50);
    QRLabel_Valor1 = &Rotulo(d, "", 51, 34, w - 51);
    QRLabel_Valor1->Name = "QRLabel_Valor1";
    QRLabel_Valor2 = &Rotulo(d, "", 0, 40, w);
    QRLabel_Valor2->Name = "QRLabel_Valor2";
    Rotulo(d, "em moeda corrente deste país, pagável em ", 0, 46, 70);
    Campo(d, "CIDADE_UF", 71, 46, w - 71);
    Rotulo(d, "Emitente:", 0, 54, 18);
    Campo(d, "RAZAO_SOCIAL_CLIENTE", 19, 54, 84, 9, true);
    Rotulo(d, "CPF/CNPJ:", 104, 54, 18);
    Campo(d, "CGC_CLIENTE", 123, 54, 33);
    Campo(d, "RG_CLIENTE", 157, 54, w - 157);
    Rotulo(d, "Endereço:", 0, 60, 18);
    Campo(d, "ENDERECO_CLIENTE", 19, 60, w - 19);
    Campo(d, "DATA_EMISSAO", 0, 70, 90);
    // A row of 90 dots printed as the signature line.
    Rotulo(d, std::string(90, '.'), 100, 78, w - 100);
    d.BeforePrint = [this](TRBand& b, bool& print) { DetailBeforePrint(b, print); };

    SubDetail1 = &QuickRep1.AddBand(TRBandType::SubDetail);
    SubDetail1->Name = "SubDetail1";
    // Linked to the detail band, so the titles of each note print under that note. PrintIfEmpty
    // prints the band even when Q_Titulos has no rows.
    SubDetail1->Master = DetailBand1;
    SubDetail1->DataSet = &Q_Titulos;
    SubDetail1->PrintIfEmpty = true;
    SubDetail1->Height = 5;
    QRLabel_Referente = &Rotulo(*SubDetail1, "Nota Promissória referente ao(s) Título(s) :", 0, 0, 70);
    QRLabel_Referente->Name = "QRLabel_Referente";
    Campo(*SubDetail1, "NUMERO_TITULO", 72, 0, 40);
    // Title value and settled value use a thousands format without a currency sign, unlike the
    // note's own amount.
    Campo(*SubDetail1, "VALOR", 112, 0, 35).DisplayFormat = ",0.00";
    Campo(*SubDetail1, "VALOR_LIQUIDO", 150, 0, 35).DisplayFormat = ",0.00";
    TRBand& cab = SubDetail1->AddHeader();
    cab.Height = 6;
    Rotulo(cab, "Número Título", 72, 0, 40, 9, true);
    Rotulo(cab, "Valor Título", 112, 0, 35, 9, true);
    Rotulo(cab, "Valor Liquidado", 150, 0, 35, 9, true);
    // The caption goes on with the header and off after each printed line.
    cab.BeforePrint = [this](TRBand&, bool&) { QRLabel_Referente->Enabled = true; };
    SubDetail1->AfterPrint = [this](TRBand&, bool) { QRLabel_Referente->Enabled = false; };
    TRBand& rodape = SubDetail1->AddFooter();
    rodape.Height = 3;
    // A horizontal line across the printable width closes each note's list of titles.
    TRShape& fim = rodape.Add<TRShape>();
    fim.Shape = TRShapeKind::HorLine;
    fim.Left = 0;
    fim.Top = 1;
    fim.Width = w;
    fim.Height = 1;
}

TRLabel& TF_RRelatorioNotaPromissoria::Rotulo(TRBand& b, const std::string& texto, double left, double top,
                                              double width, double size, bool bold) {
    TRLabel& l = b.AddLabel(texto, left, top, width, 5);
    l.Font.Size = size;
    l.Font.Bold = bold;
    return l;
}

TRDBText& TF_RRelatorioNotaPromissoria::Campo(TRBand& b, const char* campo, double left, double top,
                                              double width, double size, bool bold) {
    TRDBText& t = b.AddDBText(campo, left, top, width, 5);
    t.Font.Size = size;
    t.Font.Bold = bold;
    return t;
}

void TF_RRelatorioNotaPromissoria::DetailBeforePrint(TRBand&, bool&) {
    TDataSet& r = Q_Relatorio;
    // Q_Titulos is closed before its parameter changes, so its next open runs with the current
    // note's key and not the previous note's.
    Q_Titulos.Close();
    Q_Titulos.ParamByName("sequencial_titulo_receber")
        .SetValue(r.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());

    const TReport& rep = QuickRep1;
    // Wraps the text to the first label's width using the report's measure for that label's font.
    // The rest goes to the second label, whose width is also passed for the fill.
    auto divide = [&rep](const std::string& texto, TRLabel& rotulo, TRLabel& segundo) {
        return DivideEmDuasLinhas(
            texto, rotulo.Width,
            [&](const std::string& s) { return rep.WrapLines(rotulo.Font, s, rotulo.Width); },
            [&](const std::string& s) { return rep.TextWidth(rotulo.Font, s); }, segundo.Width);
    };
    // The day and year come as text and go through Inteiro, so "05" becomes 5 and a null day
    // becomes 0.
    const std::string data = TextoDataNota(Inteiro(Texto(r, "DIA_VENCIMENTO")), Texto(r, "MES_VENCIMENTO"),
                                           Inteiro(Texto(r, "ANO_VENCIMENTO")));
    DuasLinhas d = divide(data, *QRLabel_Data1, *QRLabel_Data2);
    QRLabel_Data1->Caption = d.primeira;
    QRLabel_Data2->Caption = d.segunda;
    const TField& v = r.FieldByName("VALOR");
    // A null value is written in words as zero. The amount goes through Currency before Extenso
    // spells it.
    DuasLinhas valor = divide(shell::Extenso(Currency::FromDouble(v.IsNull() ? 0 : v.AsFloat())),
                              *QRLabel_Valor1, *QRLabel_Valor2);
    QRLabel_Valor1->Caption = valor.primeira;
    QRLabel_Valor2->Caption = valor.segunda;
}

} // namespace zanto::settlement
