// The record screen's title tabs: the contract's payables with their cost
// rows and its receivables, added and changed through the title screens
// (contracts/AbreTitulos.h), and their two prints.
#include "contracts/AbreTitulos.h"
#include "contracts/U_Contrato.h"
#include "contracts/U_Contrato_Detalhe.h"
#include "contracts/U_Contrato_Detalhe_Empenho.h"

#include "payables/U_Titulo_Pagar.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_Preview.h"

#include <cmath>

namespace zanto::contracts {

using namespace shell;
using namespace report;

namespace {

// The leading comma in this format asks for thousands separators, and two decimals are always
// shown; it serves the list formats and the receivables footer sums.
constexpr const char* kValores = ",0.00";

// Each open's display formats.
void Formatos(TDataSet& ds, std::initializer_list<const char*> campos) {
    // A name the dataset lacks is skipped instead of raising, so one list of names fits queries
    // whose columns differ.
    for (const char* c : campos)
        if (TField* f = ds.FindField(c)) f->DisplayFormat = kValores;
}

// The rows of a statement of this screen's .sql, one column each.
std::vector<std::string> Textos(const std::string& sql, const char* parametro, const Variant& valor) {
    // A throwaway query on the "Data_Base" connection. The parameter is set before Open, every row
    // is read as text from the first column, and an empty result gives an empty vector.
    TQuery q("Data_Base");
    q.SQL.SetText(sql);
    q.ParamByName(parametro).SetValue(valor);
    q.Open();
    std::vector<std::string> out;
    for (q.First(); !q.Eof(); q.Next())
        out.push_back(q.Fields(0).AsString());
    return out;
}

} // namespace

// The list and its print query share one AfterOpen handler, so the screen and the report get the
// same display formats. The cost rows and their print query do the same.
void TF_Contrato_Detalhe::MontaAbasTitulos() {
    Q_Pagar.AfterOpen = [this](TDataSet& ds) { Q_PagarRelAfterOpen(ds); };
    Q_PagarRel.AfterOpen = [this](TDataSet& ds) { Q_PagarRelAfterOpen(ds); };
    Q_Receber.AfterOpen = [this](TDataSet& ds) { Q_ReceberAfterOpen(ds); };
    Q_ReceberRel.AfterOpen = [this](TDataSet& ds) { Q_ReceberAfterOpen(ds); };
    Q_CentroCusto.AfterOpen = [this](TDataSet& ds) { Q_CentroCustoAfterOpen(ds); };
    Q_CentroCustoRel.AfterOpen = [this](TDataSet& ds) { Q_CentroCustoAfterOpen(ds); };
    // The cost level follows the focused title.
    Q_Pagar.AfterScroll = [this](TDataSet& ds) {
        // This runs only while the cost rows are open and a title is focused. Locate seeks the
        // cost row carrying the focused title's key, so the lower grid follows the upper one as
        // the user scrolls.
        if (Q_CentroCusto.Active() && !ds.IsEmpty())
            Q_CentroCusto.Locate("SEQUENCIAL_TITULO_PAGAR",
                                 {ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()});
    };

    // Each button of the two tabs, and the receivables double-click, is routed to a member
    // handler. The two commitment buttons pass this record screen on to the commitment change
    // screen.
    b_add_pagar->OnClick = Handler(&TF_Contrato_Detalhe::b_add_pagarClick);
    b_modifica_pagar->OnClick = Handler(&TF_Contrato_Detalhe::b_modifica_pagarClick);
    b_exclui_pagar->OnClick = Handler(&TF_Contrato_Detalhe::b_exclui_pagarClick);
    b_ModEmpPagar->OnClick = Handler(&TF_Contrato_Detalhe::b_ModEmpPagarClick);
    b_Imprimir_Pagar->OnClick = Handler(&TF_Contrato_Detalhe::b_Imprimir_PagarClick);
    b_add_receber->OnClick = Handler(&TF_Contrato_Detalhe::b_add_receberClick);
    b_modifica_receber->OnClick = Handler(&TF_Contrato_Detalhe::b_modifica_receberClick);
    b_exclui_receber->OnClick = Handler(&TF_Contrato_Detalhe::b_exclui_receberClick);
    b_ModEmpReceb->OnClick = Handler(&TF_Contrato_Detalhe::b_ModEmpRecebClick);
    b_Imprimir_Receber->OnClick = Handler(&TF_Contrato_Detalhe::b_Imprimir_ReceberClick);
    DTVReceber->OnCellDblClick = Handler(&TF_Contrato_Detalhe::DTVReceberDblClick);

    // Payables footers sum with this fixed mask and receivables footers with kValores; both show
    // two decimals.
    const char* soma = "#,###,##0.00";
    DTVPagar->AddColumn("SEQUENCIAL_TITULO_PAGAR", QT_TR_NOOP("Chave"), 70);
    DTVPagar->AddColumn("CODIGO_ESPECIE", QT_TR_NOOP("Espécie"), 60);
    DTVPagar->AddColumn("NUMERO_TITULO", QT_TR_NOOP("Título"), 100);
    DTVPagar->AddColumn("DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 80);
    DTVPagar->AddColumn("VALOR", QT_TR_NOOP("Valor"), 90).SetFooterSummary(skSum, soma);
    DTVPagar->AddColumn("NOTA_ENTRADA", QT_TR_NOOP("Nota Entrada"), 220);
    DTVPagar->AddColumn("DATA", QT_TR_NOOP("Data Entrada"), 80);
    DTVPagar->AddColumn("VALOR_ABERTO", QT_TR_NOOP("Aberto"), 90).SetFooterSummary(skSum, soma);
    DTVPagar->AddColumn("VALOR_JUROS", QT_TR_NOOP("Juros"), 80).SetFooterSummary(skSum, soma);
    DTVPagar->AddColumn("VALOR_LIQUIDO", QT_TR_NOOP("Atualizado"), 90).SetFooterSummary(skSum, soma);
    DTVPagar->AddColumn("VALOR_LIQUIDADO", QT_TR_NOOP("Liquidado"), 90).SetFooterSummary(skSum, soma);
    DTVPagar->AddColumn("SITUACAO", QT_TR_NOOP("Situação"), 80);
    DTVPagar->SetFooter(true);
    // The grids are read-only. Titles change only through the title screens, which receive
    // AbreTitulos as their reread callback.
    DTVPagar->SetEditing(false);
    DTVCentroCusto->AddColumn("VALOR", QT_TR_NOOP("Valor"), 90);
    DTVCentroCusto->AddColumn("EMPENHO", QT_TR_NOOP("Empenho"), 260);
    DTVCentroCusto->AddColumn("OBJETO_CUSTO", QT_TR_NOOP("Objeto de Custo"), 260);
    DTVCentroCusto->SetEditing(false);
    DTVReceber->AddColumn("SEQUENCIAL_TITULO_RECEBER", QT_TR_NOOP("Chave"), 70);
    DTVReceber->AddColumn("NUMERO_TITULO", QT_TR_NOOP("Título"), 100);
    DTVReceber->AddColumn("ESPECIE", QT_TR_NOOP("Espécie"), 140);
    DTVReceber->AddColumn("DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 80);
    DTVReceber->AddColumn("VALOR", QT_TR_NOOP("Valor"), 90).SetFooterSummary(skSum, kValores);
    DTVReceber->AddColumn("VALOR_ABERTO", QT_TR_NOOP("Aberto"), 90).SetFooterSummary(skSum, kValores);
    DTVReceber->AddColumn("VALOR_ATUALIZADO", QT_TR_NOOP("Atualizado"), 90).SetFooterSummary(skSum, kValores);
    DTVReceber->AddColumn("VALOR_LIQUIDADO", QT_TR_NOOP("Liquidado"), 90).SetFooterSummary(skSum, kValores);
    DTVReceber->AddColumn("SITUACAO", QT_TR_NOOP("Situação"), 80);
    DTVReceber->SetFooter(true);
    DTVReceber->SetEditing(false);

    // The captions depend on both the chart flag and the translation, so they are rebuilt on every
    // retranslation and once now. The reports are built after the grids.
    AddRetranslator([this] { LegendasPlanoContas(); });
    LegendasPlanoContas();
    MontaRelatorios();
}

// The commitment buttons and the cost level name accounts under the unified
// chart, commitments otherwise.
void TF_Contrato_Detalhe::LegendasPlanoContas() {
    // Any nonzero plano_contas_unificado counts as the unified chart.
    const bool unificado = plano_contas_unificado != 0;
    b_ModEmpPagar->SetCaption(
        (unificado ? tr("&Distribuição\nFinanceira") : tr("&Distribuição\nCusto")).toStdString());
    b_ModEmpReceb->SetCaption(
        (unificado ? tr("&Modifica\nConta\nContábil") : tr("&Modifica\nEmpenho")).toStdString());
    // The column is looked up by field name and skipped if absent, so a grid built without it
    // still gets its button captions.
    if (TcxGridDBColumn* c = DTVCentroCusto->GetColumnByFieldName("EMPENHO"))
        c->SetCaption(unificado ? QT_TR_NOOP("Conta Contábil") : QT_TR_NOOP("Empenho"));
}

void TF_Contrato_Detalhe::AbreTitulos() {
    // Both lists take the contract's key and the base date. Each query is closed before its
    // parameters change, so Open runs with the new values. The cost rows need only the contract
    // key.
    const Variant id = Contrato().FieldByName("ID_CONTRATO").Value();
    for (TQuery* q : {&Q_Pagar, &Q_Receber}) {
        q->Close();
        q->ParamByName("ID_CONTRATO").SetValue(id);
        q->ParamByName("DATA_BASE").SetValue(DataBase());
        q->Open();
    }
    Q_CentroCusto.Close();
    Q_CentroCusto.ParamByName("ID_CONTRATO").SetValue(id);
    Q_CentroCusto.Open();
}

// The list's base date; a screen opened without its list takes today.
Variant TF_Contrato_Detalhe::DataBase() const {
    // Checking Lista lets a record screen opened on its own still have a date; DateOf drops the
    // time part of now.
    return Lista ? Variant(Lista->edtDataBase->Date()) : Variant(DateOf(LocalNow()));
}

void TF_Contrato_Detalhe::Q_PagarRelAfterOpen(TDataSet& ds) {
    Formatos(ds, {"VALOR_ABERTO", "VALOR_LIQUIDADO", "VALOR"});
}
void TF_Contrato_Detalhe::Q_ReceberAfterOpen(TDataSet& ds) {
    Formatos(ds, {"VALOR_ABERTO", "VALOR_LIQUIDADO", "VALOR"});
}
void TF_Contrato_Detalhe::Q_CentroCustoAfterOpen(TDataSet& ds) { Formatos(ds, {"VALOR"}); }

std::string TF_Contrato_Detalhe::TipoDoContrato() const {
    // The record's own type wins whenever it is not blank after Trim. Only a blank type with a
    // list present falls back to the list's tipoContrato, so a record type of spaces with the list
    // on "DP" yields "DP".
    const std::string tipo = Trim(Contrato().FieldByName("TIPO_CONTRATO").AsString());
    if (!tipo.empty() || !Lista) return tipo;
    return Lista->tipoContrato;
}

void TF_Contrato_Detalhe::GravaContratoNovo() {
    // Outside an insert nothing happens. A contract being inserted is saved with Grava and then
    // followed by Altera, so the title about to be added can take its ID_CONTRATO.
    if (!Inserindo()) return;
    Grava();
    Altera();
}

Abridor TF_Contrato_Detalhe::AbridorDosTitulos(TComponent* dono) {
    // Bundles the owner, this screen and a callback that reopens the title lists through
    // AbreTitulos, so a title screen can refresh this tab.
    return {dono, this, [this] { AbreTitulos(); }};
}

// ---- payables ------------------------------------------------------------------------

void TF_Contrato_Detalhe::b_add_pagarClick(TObject*) {
    GravaContratoNovo();
    TQuery& c = Contrato();
    const Variant id = c.FieldByName("ID_CONTRATO").Value();
    // The new title number comes from the contract key and the numbers SQL_NumerosPagar lists for
    // that contract, read as text.
    const std::string numero =
        NumeroTituloPagar(id.toInt64(), Textos(Sql("SQL_NumerosPagar"), "P_ID_CONTRATO", id));
    std::vector<EspecieTitulo> especies;
    {
        // Each species row is read as its three columns in the statement's order: the first as a
        // number, the other two as text.
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_Especies"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            especies.push_back({q.Fields(0).AsFloat(), q.Fields(1).AsString(), q.Fields(2).AsString()});
    }
    // When EspeciePreferida yields nothing, the three species fields below are left unset.
    const auto especie = EspeciePreferida(especies);
    IncluiTituloPagar(
        AbridorDosTitulos(this), c.FieldByName("VALOR").AsFloat(),
        [&](payables::TF_Titulo_Pagar&, TQuery& t) {
            // The filler copies the contract's key, supplier, company, origin and exchange data
            // into the new title's record. It also copies the supplier's company name, looked up
            // with BuscaCampo.
            t.FieldByName("ID_CONTRATO").SetValue(id);
            t.FieldByName("CODIGO_FORNECEDOR").SetValue(c.FieldByName("CODIGO_FORNECEDOR").Value());
            t.FieldByName("CODIGO_EMPRESA").SetValue(c.FieldByName("CODIGO_EMPRESA").Value());
            // ORIGEM follows the contract type, which comes from the list when the record's own
            // type is blank.
            t.FieldByName("ORIGEM").SetValue(Variant(OrigemTituloPagar(TipoDoContrato())));
            t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")
                .SetValue(BuscaCampo("ZANTO_MAT.Fornecedor", "Razao_Social", "Codigo_Fornecedor", Condicao(),
                                     c.FieldByName("CODIGO_FORNECEDOR").Value()));
            t.FieldByName("NUMERO_TITULO").SetValue(Variant(numero));
            // The exchange value and its date travel together, and only when CopiaFechamentoCambio
            // accepts the contract's value.
            if (CopiaFechamentoCambio(c.FieldByName("VALOR_FECHAMENTO_CAMBIO").Value())) {
                t.FieldByName("VALOR_FECHAMENTO_CAMBIO")
                    .SetValue(c.FieldByName("VALOR_FECHAMENTO_CAMBIO").Value());
                t.FieldByName("DATA_FECHAMENTO_CAMBIO")
                    .SetValue(c.FieldByName("DATA_FECHAMENTO_CAMBIO").Value());
            }
            if (especie) {
                t.FieldByName("CODIGO_ESPECIE").SetValue(Variant(especie->codigo));
                t.FieldByName("SEQUENCIAL_ESPECIE_TITULO").SetValue(Variant(especie->sequencial));
                t.FieldByName("DESCRICAO_ESPECIE_TITULO").SetValue(Variant(especie->descricao));
            }
        });
}

void TF_Contrato_Detalhe::b_modifica_pagarClick(TObject*) {
    if (!Q_Pagar.Active() || Q_Pagar.IsEmpty()) return;
    TQuery& c = Contrato();
    const Variant titulo = Q_Pagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    bool notaFechada = false;
    // Only contracts of type "DP" look up the entry note. A result whose first column trims to "F"
    // marks the note closed; an empty result, or any other contract type, leaves notaFechada
    // false. The flag goes to the title screen together with the contract value.
    if (TipoDoContrato() == "DP") {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_SituacaoNotaEntrada"));
        q.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(titulo);
        q.ParamByName("ID_CONTRATO").SetValue(c.FieldByName("ID_CONTRATO").Value());
        q.Open();
        notaFechada = !q.IsEmpty() && Trim(q.Fields(0).AsString()) == "F";
    }
    AlteraTituloPagar(AbridorDosTitulos(this), titulo,
                      {.valorContrato = c.FieldByName("VALOR").AsFloat(),
                       .passoMostrar = false,
                       .capitalGiro = false,
                       .notaEntradaFechada = notaFechada,
                       .depois = {}});
}

// Takes the row out of the tab's list only (before a print, say); the
// database keeps the title, and the row comes back with the next reread.
void TF_Contrato_Detalhe::b_exclui_pagarClick(TObject*) {
    if (Q_Pagar.Active() && !Q_Pagar.IsEmpty()) Q_Pagar.Delete();
}

// Helper "empenho" wires it to the commitment change screen.
void TF_Contrato_Detalhe::b_ModEmpPagarClick(TObject*) { ModificaEmpenhoPagar(*this); }

void TF_Contrato_Detalhe::ChavesParaImpressao(TcxGridTableView& vista, const char* chave) {
    // IN list 0 is rebuilt from the keys the grid shows now, so the print lists the same titles as
    // the grid. Each key is trimmed and read as a number, so " 123 " gives 123.0, while a null or
    // unreadable key is sent as 0.
    LimpaClausulaIn(0);
    for (const Variant& v : ValoresMostrados(vista, chave)) {
        const auto n = v.isNullOrEmpty() ? std::nullopt : TryStrToFloat(Trim(v.toString()));
        InsereClausulaIn(0, Variant(n ? *n : 0.0));
    }
}

void TF_Contrato_Detalhe::Imprime(TF_Relatorio_Default& relatorio) {
    // The preview belongs to this screen, but Fim's destructor frees it when Imprime returns, also
    // when Execute throws, so each print starts with a fresh preview.
    TF_Preview* preview = Create<TF_Preview>(this);
    struct Fim {
        TF_Preview* p;
        ~Fim() { p->Free(); }
    } fim{preview};
    preview->Execute(relatorio.QuickRep1);
}

void TF_Contrato_Detalhe::b_Imprimir_PagarClick(TObject*) {
    // The keys are set first. The print query is then reopened with the contract key the list was
    // opened with and a base date read again now.
    ChavesParaImpressao(*DTVPagar, "SEQUENCIAL_TITULO_PAGAR");
    Q_PagarRel.Close();
    Q_PagarRel.ParamByName("ID_CONTRATO").SetValue(Q_Pagar.ParamByName("ID_CONTRATO").Value());
    Q_PagarRel.ParamByName("DATA_BASE").SetValue(DataBase());
    Q_PagarRel.Open();
    Imprime(ReportPagar);
}

// ---- receivables -------------------------------------------------------------------

void TF_Contrato_Detalhe::b_add_receberClick(TObject*) {
    // As with payables, a contract being inserted is saved first; receivables get no number or
    // species here.
    GravaContratoNovo();
    TQuery& c = Contrato();
    IncluiTituloReceber(AbridorDosTitulos(this), [&](receivables::TF_Titulo_Receber_Novo&, TQuery& t) {
        t.FieldByName("ID_CONTRATO").SetValue(c.FieldByName("ID_CONTRATO").Value());
        t.FieldByName("CODIGO_CLIENTE").SetValue(c.FieldByName("CODIGO_CLIENTE").Value());
        t.FieldByName("RAZAO_SOCIAL_CLIENTE")
            .SetValue(BuscaCampo("ZANTO_FIN.Cliente", "Razao_Social", "Codigo_Cliente", Condicao(),
                                 c.FieldByName("CODIGO_CLIENTE").Value()));
        // ORIGEM is the fixed kOrigemTituloReceber, unlike payables, where it follows the contract
        // type.
        t.FieldByName("ORIGEM").SetValue(Variant(kOrigemTituloReceber));
        t.FieldByName("CODIGO_EMPRESA").SetValue(c.FieldByName("CODIGO_EMPRESA").Value());
        // The contract's company fills both the company and the local company of the title.
        t.FieldByName("CODIGO_EMPRESA_LOCAL").SetValue(c.FieldByName("CODIGO_EMPRESA").Value());
        if (CopiaFechamentoCambio(c.FieldByName("VALOR_FECHAMENTO_CAMBIO").Value())) {
            t.FieldByName("VALOR_FECHAMENTO_CAMBIO")
                .SetValue(c.FieldByName("VALOR_FECHAMENTO_CAMBIO").Value());
            t.FieldByName("DATA_FECHAMENTO_CAMBIO").SetValue(c.FieldByName("DATA_FECHAMENTO_CAMBIO").Value());
        }
    });
}

void TF_Contrato_Detalhe::b_modifica_receberClick(TObject*) {
    if (!Q_Receber.Active() || Q_Receber.IsEmpty()) return;
    AlteraTituloReceber(AbridorDosTitulos(this), Q_Receber.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
}

// A double-click acts as the modify button, with the same empty-list guard.
void TF_Contrato_Detalhe::DTVReceberDblClick(TObject*) { b_modifica_receber->Click(); }

void TF_Contrato_Detalhe::b_exclui_receberClick(TObject*) {
    // As with payables, this only takes the row out of the list query.
    if (Q_Receber.Active() && !Q_Receber.IsEmpty()) Q_Receber.Delete();
}

// Helper "empenho" wires it to the commitment change screen.
void TF_Contrato_Detalhe::b_ModEmpRecebClick(TObject*) { ModificaEmpenhoReceber(*this); }

void TF_Contrato_Detalhe::b_Imprimir_ReceberClick(TObject*) {
    ChavesParaImpressao(*DTVReceber, "SEQUENCIAL_TITULO_RECEBER");
    Q_ReceberRel.Close();
    Q_ReceberRel.ParamByName("ID_CONTRATO").SetValue(Q_Receber.ParamByName("ID_CONTRATO").Value());
    Q_ReceberRel.ParamByName("DATA_BASE").SetValue(DataBase());
    Q_ReceberRel.Open();
    Imprime(ReportReceber);
}

// ---- the reports -------------------------------------------------------------------

namespace {

// One printed column: its header title, its field, and its position and width in report units.
// valor marks money columns, which are right-aligned and formatted.
struct Coluna {
    const char* titulo;
    const char* campo;
    double left, width;
    bool valor;
};

// Every label is 14 high in a 7-point font; bold and alignment are optional.
TRLabel& Rotulo(TRBand& band, const std::string& caption, double left, double top, double width,
                bool negrito = false, TRAlignment a = TRAlignment::Left) {
    TRLabel& l = band.AddLabel(caption, left, top, width, 14);
    l.Font.Size = 7;
    l.Font.Bold = negrito;
    l.Alignment = a;
    return l;
}

// The frame with the columns' titles under "Contrato:" and "Data Base:", the
// detail band of `dados` and the footer's "Pag.:".
TRBand& Monta(TF_Relatorio_Default& r, const char* titulo, TDataSet& dados,
              const std::vector<Coluna>& colunas, TRLabel*& contrato, TRLabel*& dataBase) {
    TReport& rep = r.QuickRep1;
    rep.Title = titulo;
    // 6.35 mm is a quarter inch on three sides and 19.05 mm is three quarters at the bottom. The
    // resulting printable width then sizes the frame shapes and the title.
    rep.Page.LeftMarginMm = rep.Page.TopMarginMm = rep.Page.RightMarginMm = 6.35;
    rep.Page.BottomMarginMm = 19.05;
    rep.DataSet = &dados;
    r.QRLabel1->Caption = titulo;
    r.QRLabel6->Caption = "Pag.:";
    const double largura = rep.PrintableWidth();
    r.QRShape1->Width = r.QRShape2->Width = largura;
    // The title label runs from its own left edge to the printable width.
    r.QRLabel1->Width = largura - r.QRLabel1->Left;

    TRBand& cabecalho = rep.AddBand(TRBandType::ColumnHeader);
    cabecalho.Height = 40;
    Rotulo(cabecalho, "Contrato:", 0, 2, 50, true);
    // The two empty labels are handed back through the out parameters and filled by the
    // BeforePrint handlers at each print.
    contrato = &Rotulo(cabecalho, "", 50, 2, 100);
    Rotulo(cabecalho, "Data Base:", 170, 2, 60, true);
    dataBase = &Rotulo(cabecalho, "", 230, 2, 100);
    // Column titles sit at top 22, under the "Contrato:" line at top 2, and the rule at 37 closes
    // the 40-high header.
    for (const Coluna& c : colunas)
        Rotulo(cabecalho, c.titulo, c.left, 22, c.width, true,
               c.valor ? TRAlignment::Right : TRAlignment::Left);
    TRShape& linha = cabecalho.Add<TRShape>();
    linha.Shape = TRShapeKind::HorLine;
    linha.Top = 37;
    linha.Width = largura;
    linha.Height = 1;

    TRBand& detalhe = rep.AddBand(TRBandType::Detail);
    detalhe.Height = 15;
    for (const Coluna& c : colunas) {
        TRDBText& t = detalhe.AddDBText(c.campo, c.left, 1, c.width, 13);
        t.Font.Size = 7;
        if (c.valor) {
            // The mask has a positive and a negative section, so a negative value prints with a
            // leading minus and two decimals.
            t.DisplayFormat = "#,0.00;-#,0.00";
            t.Alignment = TRAlignment::Right;
        } else if (std::string_view(c.campo) == "DATA_VENCIMENTO") {
            t.DisplayFormat = "dd/mm/yyyy";
        }
    }
    return detalhe;
}

} // namespace

// Columns sit 2 units apart, as in 0 + 50 + 2 = 52 and 52 + 90 + 2 = 144. The exception is a
// 6-unit gap before Situação: 536 + 70 + 6 = 612.
void TF_Contrato_Detalhe::MontaRelatorios() {
    ReportPagar.QuickRep1.Name = "ReportPagar";
    TRBand& detalhe = Monta(ReportPagar, "Títulos à Pagar", Q_PagarRel,
                            {{"Chave", "SEQUENCIAL_TITULO_PAGAR", 0, 50, false},
                             {"Título", "NUMERO_TITULO", 52, 90, false},
                             {"Espécie", "CODIGO_ESPECIE", 144, 50, false},
                             {"Vencimento", "DATA_VENCIMENTO", 196, 60, false},
                             {"Valor", "VALOR", 258, 70, true},
                             {"Aberto", "VALOR_ABERTO", 330, 70, true},
                             {"Juros", "VALOR_JUROS", 402, 60, true},
                             {"Atualizado", "VALOR_LIQUIDO", 464, 70, true},
                             {"Liquidado", "VALOR_LIQUIDADO", 536, 70, true},
                             {"Situação", "SITUACAO", 612, 60, false}},
                            lblContratoPagar, lblDataBasePagar);
    // Before each title row prints, ppDetailBand3BeforePrint points the cost query at that title's
    // key.
    detalhe.Name = "ppDetailBand3";
    detalhe.BeforePrint = [this](TRBand& b, bool& print) { ppDetailBand3BeforePrint(b, print); };
    // The title's cost rows under it.
    TRBand& custo = ReportPagar.QuickRep1.AddBand(TRBandType::SubDetail);
    custo.Name = "ppSubReportCusto";
    custo.DataSet = &Q_CentroCustoRel;
    custo.Master = &detalhe;
    custo.Height = 15;
    Rotulo(custo, "Valor Rateado:", 52, 0, 76, true);
    TRDBText& valor = custo.AddDBText("VALOR", 128, 0, 56, 13);
    valor.Font.Size = 7;
    valor.DisplayFormat = "#,0.00;-#,0.00";
    valor.Alignment = TRAlignment::Right;
    Rotulo(custo, "Empenho:", 192, 0, 48, true);
    custo.AddDBText("EMPENHO", 244, 0, 196, 13).Font.Size = 7;
    Rotulo(custo, "Objeto de Custo:", 444, 0, 80, true);
    custo.AddDBText("OBJETO_CUSTO", 528, 0, 217, 13).Font.Size = 7;
    ReportPagar.QuickRep1.BeforePrint = [this](TReport& r, bool& print) { ReportPagarBeforePrint(r, print); };

    ReportReceber.QuickRep1.Name = "ReportReceber";
    // Same layout for receivables, whose Situação column sits at 556 + 64 + 6 = 626. Its detail
    // band gets no handler because it has no sub-detail.
    Monta(ReportReceber, "Títulos à Receber", Q_ReceberRel,
          {{"Chave", "SEQUENCIAL_TITULO_RECEBER", 0, 50, false},
           {"Título", "NUMERO_TITULO", 52, 90, false},
           {"Espécie", "ESPECIE", 144, 150, false},
           {"Vencimento", "DATA_VENCIMENTO", 296, 60, false},
           {"Valor", "VALOR", 358, 64, true},
           {"Aberto", "VALOR_ABERTO", 424, 64, true},
           {"Atualizado", "VALOR_ATUALIZADO", 490, 64, true},
           {"Liquidado", "VALOR_LIQUIDADO", 556, 64, true},
           {"Situação", "SITUACAO", 626, 60, false}},
          lblContratoReceber, lblDataBaseReceber);
    ReportReceber.QuickRep1.BeforePrint = [this](TReport& r, bool& print) {
        ReportReceberBeforePrint(r, print);
    };
}

void TF_Contrato_Detalhe::ReportPagarBeforePrint(TReport&, bool&) {
    // Each print loads the logo and writes the contract key and the base date text into the header
    // labels; without a list the date is today's.
    ReportPagar.CarregaLogotipo();
    lblContratoPagar->Caption = Contrato().FieldByName("ID_CONTRATO").AsString();
    lblDataBasePagar->Caption = Lista ? Lista->edtDataBase->Text() : DateToStr(DateOf(LocalNow()));
}

void TF_Contrato_Detalhe::ReportReceberBeforePrint(TReport&, bool&) {
    ReportReceber.CarregaLogotipo();
    lblContratoReceber->Caption = Contrato().FieldByName("ID_CONTRATO").AsString();
    lblDataBaseReceber->Caption = Lista ? Lista->edtDataBase->Text() : DateToStr(DateOf(LocalNow()));
}

void TF_Contrato_Detalhe::ppDetailBand3BeforePrint(TRBand&, bool&) {
    // The query is closed first so the new title key applies; it is not opened here.
    Q_CentroCustoRel.Close();
    Q_CentroCustoRel.ParamByName("SEQUENCIAL_TITULO_PAGAR")
        .SetValue(Q_PagarRel.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
}

} // namespace zanto::contracts
