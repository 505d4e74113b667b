// The payable record screen's payment history: its rows with a reversal in
// red, the totals by currency with their captions, what was paid outside
// payment rows, and its printed report.
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_Preview.h"

namespace zanto::payables {

using namespace zanto::shell;
using namespace zanto::report;

namespace {

// The server's date with its time part removed, so the HOJE parameter does not depend on the
// workstation clock.
Variant HistoricoHoje() { return Variant(DateOf(DataHoraServidor())); }

// Adds a 7-point report label 14 units high, with optional bold and alignment.
TRLabel& HistoricoRotulo(TRBand& band, const std::string& caption, double left, double top, double width,
                         bool negrito = false, TRAlignment a = TRAlignment::Left) {
    TRLabel& l = band.AddLabel(caption, left, top, width, 14);
    l.Font.Size = 7;
    l.Font.Bold = negrito;
    l.Alignment = a;
    return l;
}

// Adds a 7-point data-bound text. Money fields are right-aligned with thousands separators and two
// decimals, and negatives get a leading minus.
TRDBText& HistoricoCampo(TRBand& band, TDataSet* ds, const char* campo, double left, double top, double width,
                         bool valor) {
    TRDBText& t = band.AddDBText(campo, left, top, width, 13);
    t.DataSet = ds;
    t.Font.Size = 7;
    if (valor) {
        t.DisplayFormat = "#,0.00;-#,0.00";
        t.Alignment = TRAlignment::Right;
    }
    return t;
}

} // namespace

// Runs after each open of the history. With rows, the open-amount editor shows the history's
// VALOR_ABERTO; otherwise it shows the totals' VALOR_ATUALIZADO. Printing is allowed only with
// rows.
void TF_Titulo_Pagar_Detalhe::Q_BaixaAfterOpen(TDataSet& ds) {
    for (const char* f : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO",
                          "VALOR_ABERTO", "VALOR_COTACAO"})
        ds.FieldByName(f).DisplayFormat = "##,###,##0.00";
    // Copies the format just given to VALOR_ABERTO.
    ds.FieldByName("VALOR_LIQUIDADO").DisplayFormat = ds.FieldByName("VALOR_ABERTO").DisplayFormat;
    const bool comLinhas = !ds.IsEmpty();
    // Without history the open amount is the title's updated value.
    DBEdit_EmAberto->SetDataSource(comLinhas ? &DS_Baixa : &DS_TituloTotais);
    DBEdit_EmAberto->SetDataField(comLinhas ? "VALOR_ABERTO" : "VALOR_ATUALIZADO");
    B_Imprime->SetEnabled(comLinhas);
}

// Reopens the history from the given text, for the current line's title and the server's date.
void TF_Titulo_Pagar_Detalhe::AbreBaixa(const std::string& texto) {
    Q_Baixa.Close();
    Q_Baixa.SQL.SetText(texto);
    Q_Baixa.ParamByName("sequencial").SetValue(Linha().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    Q_Baixa.ParamByName("HOJE").SetValue(HistoricoHoje());
    Q_Baixa.Open();
}

void TF_Titulo_Pagar_Detalhe::ReabreHistoricoPagamento() {
    // The unfiltered text is captured on the first call only. Later filtering restores it from
    // here.
    if (sql_baixa.empty()) sql_baixa = Q_Baixa.SQL.Text();
    AbreBaixa(sql_baixa);
}

double TF_Titulo_Pagar_Detalhe::TotalPagoSemModalidade() {
    if (sql_baixa.empty()) sql_baixa = Q_Baixa.SQL.Text();
    double total = 0;
    // The history goes back to its whole text on every path, open again
    // when the filtered one could be read.
    try {
        Q_Baixa.Close();
        Q_Baixa.SQL.SetText(sql_baixa);
        SubstituiSQL(Q_Baixa, "/*FILTRO*/", "AND pagamento_titulo.id_titulo_pagar_modalidade is null");
        AbreBaixa(Q_Baixa.SQL.Text());
        std::vector<LinhaHistorico> linhas;
        // Controls are detached while the rows are walked and reattached on both success and
        // failure.
        Q_Baixa.DisableControls();
        try {
            for (Q_Baixa.First(); !Q_Baixa.Eof(); Q_Baixa.Next())
                linhas.push_back({Q_Baixa.FieldByName("ESTORNO").AsFloat() != 0,
                                  Q_Baixa.FieldByName("VALOR_BRUTO").AsFloat()});
        } catch (...) {
            Q_Baixa.EnableControls();
            throw;
        }
        Q_Baixa.EnableControls();
        total = TotalPagoDoHistorico(linhas);
    } catch (...) {
        // On error the unfiltered text is restored, but the query is left closed before the
        // rethrow.
        Q_Baixa.Close();
        Q_Baixa.SQL.SetText(sql_baixa);
        throw;
    }
    // On success the full history is reopened, which runs Q_BaixaAfterOpen again.
    ReabreHistoricoPagamento();
    return total;
}

// Returns the currency symbol for a currency code, or an empty string when none is found.
std::string TF_Titulo_Pagar_Detalhe::CifraMoeda(const Variant& indice) {
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_CifraMoeda"));
    q.ParamByName("CODIGO_MOEDA").SetValue(indice);
    q.Open();
    return q.IsEmpty() ? std::string() : q.Fields(0).AsString();
}

// The legend and the national panel always show; the quotation and foreign panels show only for a
// foreign title.
void TF_Titulo_Pagar_Detalhe::MostraPaineisMoeda(bool estrangeiro) {
    pLegenda->SetVisible(true);
    pMoedaNacional->SetVisible(true);
    pCotacao->SetVisible(estrangeiro);
    pMoedaEstrangeira->SetVisible(estrangeiro);
    // The national panel takes the room the foreign ones leave.
    pMoedaNacional->setMinimumWidth(estrangeiro ? 409 : 608);
}

// Reloads the configuration and takes up to two payment currencies. A title is foreign when its
// index is set and differs from MOEDA_NACIONAL. Q_Resumo is then reopened, and the captions and
// visibility from Legendas are applied.
void TF_Titulo_Pagar_Detalhe::ReabreResumo() {
    TQuery& linha = Linha();
    const Variant chave = linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    Q_ConfigZanto.Close();
    Q_ConfigZanto.Open();
    EntradaLegendas e;
    e.temConfiguracao = !Q_ConfigZanto.IsEmpty();
    Variant moeda1, moeda2;
    // Without configuration the symbols stay empty and neither currency is read.
    if (e.temConfiguracao) {
        e.cifraNacional = Q_ConfigZanto.FieldByName("CIFRA_NACIONAL").AsString();
        e.cifraEstrangeira1 = Q_ConfigZanto.FieldByName("CIFRA_ESTRANGEIRA1").AsString();
        e.contaMoedaInternacional = Q_ConfigZanto.FieldByName("CONTA_MOEDA_INTERNACIONAL").AsInteger();
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_MoedasPagamento"));
        q.ParamByName("SEQUENCIAL").SetValue(chave);
        q.Open();
        // The first row gives currency 1 and the second gives currency 2; any further rows are
        // ignored.
        if (!q.Eof()) {
            moeda1 = q.FieldByName("MOEDA_PAGAMENTO").Value();
            e.cifraInternacional1 = q.FieldByName("CIFRA").AsString();
            q.Next();
        }
        if (!q.Eof()) {
            moeda2 = q.FieldByName("MOEDA_PAGAMENTO").Value();
            e.cifraInternacional2 = q.FieldByName("CIFRA").AsString();
        }
    }
    const Variant indice = linha.FieldByName("CODIGO_INDICE").Value();
    e.tituloEstrangeiro = !indice.isNullOrEmpty() && !(indice == ConfigValor("MOEDA_NACIONAL"));
    if (e.tituloEstrangeiro) e.cifraDoTitulo = CifraMoeda(indice);
    Q_Resumo.Close();
    Q_Resumo.ParamByName("sequencial").SetValue(chave);
    // A missing currency is sent as -1 rather than null.
    Q_Resumo.ParamByName("moeda_internacional1").SetValue(moeda1.isNullOrEmpty() ? Variant(-1) : moeda1);
    Q_Resumo.ParamByName("moeda_internacional2").SetValue(moeda2.isNullOrEmpty() ? Variant(-1) : moeda2);
    Q_Resumo.Open();
    const LegendasHistorico l = Legendas(e);
    pMoedaNacional->SetCaption(l.nacional);
    pMoedaEstrangeira->SetCaption(l.estrangeira);
    lblLiquidado1->SetCaption(l.linha1);
    lblLiquidado2->SetCaption(l.linha2);
    for (TControl* c : {static_cast<TControl*>(lblLiquidado1), static_cast<TControl*>(DBEdit_Liquidado1)})
        c->SetVisible(l.linha1Visivel);
    for (TControl* c : {static_cast<TControl*>(lblLiquidado2), static_cast<TControl*>(DBEdit_Liquidado2)})
        c->SetVisible(l.linha2Visivel);
    // The national line's caption is reset on every reload; only the currency lines take derived
    // captions.
    lblLiquidadoN->SetCaption("Liquidado");
    if (l.dispoePaineis) MostraPaineisMoeda(e.tituloEstrangeiro);
}

// Restores the fixed national and foreign captions.
void TF_Titulo_Pagar_Detalhe::LegendasNacionais() {
    pMoedaNacional->SetCaption("Moeda Nacional");
    pMoedaEstrangeira->SetCaption("Moeda Estrangeira");
    lblLiquidado1->SetCaption("Liquidado");
    lblLiquidado2->SetCaption("Liquidado");
}

// ---- the report ---------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::MontaRelatorioHistorico() {
    // Builds the report in code: a header with title fields and column captions, a detail band on
    // Q_Baixa, and a summary of totals. The pointers stored in the relTitulo_ and rel members let
    // B_ImprimeClick rebind and rearrange these items at print time.
    TReport& rep = RB_Relatorio.QuickRep1;
    rep.Name = "RB_Relatorio";
    rep.Title = "Histórico Pagamento";
    rep.Page.LeftMarginMm = rep.Page.TopMarginMm = rep.Page.RightMarginMm = rep.Page.BottomMarginMm = 6.35;
    rep.DataSet = &Q_Baixa;
    RB_Relatorio.QRLabel1->Caption = "Histórico Pagamento";
    // The horizontal lines and the title label are stretched to the printable width.
    const double largura = rep.PrintableWidth();
    RB_Relatorio.QRShape1->Width = RB_Relatorio.QRShape2->Width = largura;
    RB_Relatorio.QRLabel1->Width = largura - RB_Relatorio.QRLabel1->Left;

    TRBand& cabecalho = rep.AddBand(TRBandType::ColumnHeader);
    cabecalho.Height = 78;
    // The title's fields read the list's row, bound at each print.
    TDataSet* titulo = nullptr;
    // Each title field is recorded here because it is created without a dataset; it is bound at
    // print time.
    auto doTitulo = [this](TRDBText& t) -> TRDBText& {
        relTitulo_.push_back(&t);
        return t;
    };
    HistoricoRotulo(cabecalho, "Empresa:", 0, 2, 58, true);
    doTitulo(HistoricoCampo(cabecalho, titulo, "RAZAO_SOCIAL_EMPRESA", 60, 2, 300, false));
    HistoricoRotulo(cabecalho, "N° Título:", 380, 2, 60, true);
    doTitulo(HistoricoCampo(cabecalho, titulo, "NUMERO_TITULO", 442, 2, 120, false));
    HistoricoRotulo(cabecalho, "Fornecedor:", 0, 18, 58, true);
    doTitulo(HistoricoCampo(cabecalho, titulo, "RAZAO_SOCIAL_FORNECEDOR", 60, 18, 300, false));
    HistoricoRotulo(cabecalho, "Vencimento:", 380, 18, 60, true);
    TRDBText& vencimento = doTitulo(HistoricoCampo(cabecalho, titulo, "DATA_VENCIMENTO", 442, 18, 70, false));
    vencimento.DisplayFormat = "dd/mm/yyyy";
    HistoricoRotulo(cabecalho, "Valor:", 380, 34, 60, true);
    doTitulo(HistoricoCampo(cabecalho, titulo, "VALOR", 442, 34, 70, true));
    struct Coluna {
        const char* titulo;
        const char* campo;
        double left, width;
        bool valor;
    };
    // One table drives both the header captions and the detail fields, so each caption sits over
    // its field. The user column takes the remaining width.
    const Coluna colunas[] = {
        {"Conc.", "CONCILIADO", 0, 24, false},
        {"Data", "DATA", 26, 48, false},
        {"Tipo", "CODIGO_TIPO_BAIXA", 76, 22, false},
        {"Moeda", "CIFRA", 100, 30, false},
        {"Bruto", "VALOR_BRUTO", 132, 50, true},
        {"Acréscimos", "ACRESCIMOS", 184, 54, true},
        {"Descontos", "DESCONTOS", 240, 50, true},
        {"Líquido", "VALOR_LIQUIDO", 292, 50, true},
        {"Banco", "CODIGO_BANCO", 346, 32, false},
        {"Agência", "CODIGO_AGENCIA", 380, 38, false},
        {"Conta", "NUMERO_CONTA", 420, 46, false},
        {"Documento", "DOCUMENTO", 468, 84, false},
        {"Usuário", "USUARIO", 554, largura - 554, false},
    };
    for (const Coluna& c : colunas)
        HistoricoRotulo(cabecalho, c.titulo, c.left, 60, c.width, true,
                        c.valor ? TRAlignment::Right : TRAlignment::Left);
    TRShape& linha = cabecalho.Add<TRShape>();
    linha.Shape = TRShapeKind::HorLine;
    linha.Top = 75;
    linha.Width = largura;
    linha.Height = 1;

    TRBand& detalhe = rep.AddBand(TRBandType::Detail);
    detalhe.Height = 15;
    for (const Coluna& c : colunas) {
        TRDBText& t = HistoricoCampo(detalhe, &Q_Baixa, c.campo, c.left, 1, c.width, c.valor);
        // Only the DATA column gets a date format.
        if (std::string_view(c.campo) == "DATA") t.DisplayFormat = "dd/mm/yyyy";
    }

    TRBand& resumo = rep.AddBand(TRBandType::Summary);
    resumo.Height = 90;
    TRShape& topo = resumo.Add<TRShape>();
    topo.Shape = TRShapeKind::HorLine;
    topo.Top = 2;
    topo.Width = largura;
    topo.Height = 1;
    // Summary captions start 200 units from the right edge, and values fill the last 90 units.
    const double rotulo = largura - 200, valor = largura - 90;
    HistoricoRotulo(resumo, "Original", rotulo, 8, 100, true);
    doTitulo(HistoricoCampo(resumo, titulo, "VALOR", valor, 8, 90, true));
    HistoricoRotulo(resumo, "Atualizado", rotulo, 24, 100, true);
    doTitulo(HistoricoCampo(resumo, titulo, "VALOR_LIQUIDO", valor, 24, 90, true));
    relLiquidadoN_ = &HistoricoRotulo(resumo, "Liquidado", rotulo, 40, 100, true);
    // The liquidated amounts come from Q_Resumo; the open amount comes from Q_Baixa's current row.
    relValorLiquidadoN_ = &HistoricoCampo(resumo, &Q_Resumo, "VALOR_LIQUIDADO_N", valor, 40, 90, true);
    relLiquidado1_ = &HistoricoRotulo(resumo, "Liquidado", rotulo, 56, 100, true);
    relValorLiquidado1_ = &HistoricoCampo(resumo, &Q_Resumo, "VALOR_LIQUIDADO1_E", valor, 56, 90, true);
    relEmAberto_ = &HistoricoRotulo(resumo, "Em Aberto", rotulo, 72, 100, true);
    relValorEmAberto_ = &HistoricoCampo(resumo, &Q_Baixa, "VALOR_ABERTO", valor, 72, 90, true);
}

// Aborts when there is no history. Otherwise the title fields are bound to the current line, and
// the summary is reset to its full layout before being collapsed to match the screen.
void TF_Titulo_Pagar_Detalhe::B_ImprimeClick(TObject*) {
    if (!Q_Baixa.Active() || Q_Baixa.IsEmpty()) {
        MessageBox("Não há Dados para Imprimir! ", "Informação", MB_OK | MB_ICONINFORMATION);
        throw EAbort();
    }
    for (TRDBText* t : relTitulo_)
        t->DataSet = &Linha();
    // The lines follow what the screen shows, without gaps.
    relLiquidadoN_->Enabled = relValorLiquidadoN_->Enabled = true;
    relLiquidado1_->Enabled = relValorLiquidado1_->Enabled = true;
    relLiquidadoN_->Caption = "Liquidado";
    relLiquidado1_->Caption = "Liquidado";
    relEmAberto_->Top = relValorEmAberto_->Top = 72;
    relLiquidado1_->Top = relValorLiquidado1_->Top = 56;
    if (!lblLiquidado1->Visible()) {
        relLiquidado1_->Enabled = relValorLiquidado1_->Enabled = false;
        relEmAberto_->Top = relValorEmAberto_->Top = 56;
        relLiquidadoN_->Caption = pMoedaNacional->Caption();
    } else if (!lblLiquidadoN->Visible()) {
        relLiquidadoN_->Enabled = relValorLiquidadoN_->Enabled = false;
        relLiquidado1_->Top = relValorLiquidado1_->Top = 40;
        relEmAberto_->Top = relValorEmAberto_->Top = 56;
        relLiquidado1_->Caption = lblLiquidado1->Caption();
    }
    TF_Preview* preview = Create<TF_Preview>(this);
    // Frees the preview on scope exit, including when Execute throws.
    struct Fim {
        TF_Preview* p;
        ~Fim() { p->Free(); }
    } fim{preview};
    preview->Execute(RB_Relatorio.QuickRep1);
}

} // namespace zanto::payables
