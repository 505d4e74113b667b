/*
 * Lists contracts filtered by company, period, base date, type and the pending and settled boxes,
 * and prints what the grid shows. Every search goes through ParametrosAtuais, which turns the
 * filter controls into a ParametrosBusca, and AplicaParametros, which binds it to Q_Contrato or
 * Q_Relatorio; an empty result refuses the search or print. Q_Contrato's events fill a new row
 * and, before post, compare the row with database facts, writing corrections back or refusing.
 * Delete is refused while the detail screen has titles, and otherwise removes the attachments when
 * the delete commits.
 */
#include "contracts/U_Contrato.h"

#include "contracts/U_Contrato_Detalhe.h"

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"
#include "shell/U_ContratoAberto.h"
#include "shell/U_Datamodule_Library.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal.h"
#include "shell/U_Preview.h"

#include <functional>

namespace zanto::contracts {

using namespace shell;

// Collects campo's value for each grid row that passes the grid's filter, in grid order, skipping
// the row being inserted; no dataset gives an empty list. Rows after an insert position are one
// ahead of the dataset: with inserindo 2, grid row 3 reads dataset row 2, while rows 0 and 1 read
// themselves.
std::vector<Variant> ValoresMostrados(TcxGridTableView& view, const std::string& campo) {
    std::vector<Variant> out;
    DataSetModel& m = view.Model();
    TDataSet* ds = m.DataSet();
    if (!ds) return out;
    const int f = ds->FieldByName(campo).Index();
    const int inserindo = ds->InsertPosition();
    for (int r = 0; r < m.FlatRowCount(); ++r) {
        if (r == inserindo || !m.Passes(r)) continue;
        out.push_back(ds->CellValue(inserindo >= 0 && r > inserindo ? r - 1 : r, f));
    }
    return out;
}

ZANTO_SCREEN(TF_Contrato, "U_Contrato");

FormVar<TF_Contrato> F_Contrato;

namespace {

constexpr const char* kMsgComTitulos =
    "Não é possível excluir este contrato, pois existem títulos cadastrados para ele.";

Variant DataDoEdit(const TDateEdit& edit) {
    const auto d = edit.TypedDate();
    // An edit with no typed date gives a null parameter.
    return d ? Variant(*d) : Variant();
}

// Keys are upper-cased, so the checks find columns whatever case the fields report.
Linha LinhaDe(const TDataSet& ds) {
    Linha l;
    for (int i = 0; i < ds.FieldCount(); ++i)
        l[UpperCase(ds.Fields(i).FieldName())] = ds.Fields(i).Value();
    return l;
}

// Writes back only what the checks changed.
void EscreveLinha(TDataSet& ds, const Linha& antes, const Linha& depois) {
    for (const auto& [coluna, valor] : depois) {
        const auto it = antes.find(coluna);
        // A column is skipped only when value and type both match its earlier one; any other is
        // written if the dataset has a field of that name, and dropped if not.
        if (it != antes.end() && it->second == valor && it->second.type() == valor.type()) continue;
        if (TField* f = ds.FindField(coluna)) f->SetValue(valor);
    }
}

} // namespace

TF_Contrato::TF_Contrato(TComponent* owner) : TF_EntryGrid2(owner) {
    InheritUi<Ui::TF_Contrato>(this);
    BindData("U_Contrato", Q_Contrato, Upd_Contrato, DS_Contrato, Q_Empresa, DS_Empresa, Q_Relatorio);
    ParDoRegistro(Q_Contrato, F_Contrato_Detalhe, &TF_Contrato_Detalhe::DS_Contrato, nullptr);
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

    Q_Contrato.AfterOpen = [this](TDataSet& ds) { Q_ContratoAfterOpen(ds); };
    Q_Contrato.AfterInsert = [this](TDataSet& ds) { Q_ContratoAfterInsert(ds); };
    Q_Contrato.BeforePost = [this](TDataSet& ds) { Q_ContratoBeforePost(ds); };

    DTVReceber->AddColumn("ID_CONTRATO", QT_TR_NOOP("Contrato"), 70);
    DTVReceber->AddColumn("DESC_TIPO_CONTRATO", QT_TR_NOOP("Tipo"), 130);
    DTVReceber->AddColumn("DESCRICAO_TIPO_CONTRATO", QT_TR_NOOP("Descrição"), 190);
    DTVReceber->AddColumn("DATA", QT_TR_NOOP("Data"), 80);
    DTVReceber->AddColumn("DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 80);
    DTVReceber->AddColumn("FAVORECIDO_SACADO", QT_TR_NOOP("Favorecido/Sacado"), 220);
    DTVReceber->AddColumn("VALOR", QT_TR_NOOP("Valor"), 90);
    DTVReceber->AddColumn("VALOR_LIQUIDADO", QT_TR_NOOP("Liquidado"), 90);
    DTVReceber->AddColumn("VALOR_ABERTO", QT_TR_NOOP("Em Aberto"), 90).SetFooterSummary(skSum, ",0.00");
    DTVReceber->AddColumn("VALOR_ATUALIZADO", QT_TR_NOOP("Valor Atualizado"), 100)
        .SetFooterSummary(skSum, ",0.00");
    DTVReceber->SetFooter(true);
    DTVReceber->SetEditing(false);
    // Double-clicking a row opens it as the Alter button does.
    DTVReceber->OnCellDblClick = [this](TObject*) { B_Altera->Click(); };
    DTVReceber->OnColumnHeaderClick = [this](TcxGridDBColumn* c) { DTVReceberColumnHeaderClick(c); };

    b_Localiza->OnClick = Handler(&TF_Contrato::b_LocalizaClick);
    DBLookupComboBox1->OnCloseUp = Handler(&TF_Contrato::DBLookupComboBox1Click);
    chkPendentes->OnClick = Handler(&TF_Contrato::chkPendentesClick);
    chkLiquidados->OnClick = Handler(&TF_Contrato::chkPendentesClick);
    bt_Tipo_Contrato->OnClick = Handler(&TF_Contrato::bt_Tipo_ContratoClick);
    EdtTipoContrato->OnExit = Handler(&TF_Contrato::EdtTipoContratoExit);
    B_Print->SetEnabled(true);
    // The report layout is built once, with the form.
    MontaRelatorio();
}

void TF_Contrato::FormCreate(TObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = &Q_Contrato;
    if (F_Contrato_Detalhe) {
        F_Contrato_Detalhe->Lista = this;
        // The title screens reach the contract through the shell.
        DefineContratoAberto(F_Contrato_Detalhe.get(), &F_Contrato_Detalhe->DS_Contrato);
    }
}

void TF_Contrato::FormShow(TObject* Sender) {
    // The first open (in the base's show step) needs its parameters.
    const TDateTime hoje = DateOf(DataHoraServidor());
    // The search defaults to the 90 days up to the server's day, which is also the base date.
    edtDataInicial->SetDate(hoje - 90);
    edtDataFinal->SetDate(hoje);
    edtDataBase->SetDate(hoje);
    Q_Empresa.Close();
    Q_Empresa.Open();
    DBLookupComboBox1->RefreshList();
    // The company is preset to the current one after its query is reopened and the combo's list
    // refreshed.
    DBLookupComboBox1->SetKeyValue(EmpresaAtual());
    // Bound only when the filter yields parameters; otherwise the base show step opens the query
    // with whatever they hold.
    if (const auto p = ParametrosAtuais()) AplicaParametros(Q_Contrato, *p);

    TF_EntryGrid2::FormShow(Sender);
    SetWindowState(wsMaximized);
    // The print ordering is reset, then the search runs again with the shown filters.
    p_ordenacao.clear();
    b_LocalizaClick(Sender);
}

void TF_Contrato::FormDestroy(TObject* Sender) {
    // Undoes the registration made in FormCreate before the base destroy.
    LimpaContratoAberto();
    Q_Relatorio.Close();
    TF_EntryGrid2::FormDestroy(Sender);
}

// Closing frees the form instead of hiding it.
void TF_Contrato::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

std::optional<ParametrosBusca> TF_Contrato::ParametrosAtuais() const {
    return ParametrosDaBusca({.empresa = DBLookupComboBox1->KeyValue(),
                              .dataInicial = DataDoEdit(*edtDataInicial),
                              .dataFinal = DataDoEdit(*edtDataFinal),
                              .dataBase = DataDoEdit(*edtDataBase),
                              .tipo = EdtTipoContrato->Text(),
                              .pendentes = chkPendentes->Checked(),
                              .liquidados = chkLiquidados->Checked()});
}

// The same seven parameters are bound on the list query and on the report query.
void TF_Contrato::AplicaParametros(TQuery& q, const ParametrosBusca& p) const {
    q.ParamByName("CODIGO_EMPRESA").SetValue(p.codigoEmpresa);
    q.ParamByName("DATA_INICIAL").SetValue(p.dataInicial);
    q.ParamByName("DATA_FINAL").SetValue(p.dataFinal);
    q.ParamByName("DATA_BASE").SetValue(p.dataBase);
    q.ParamByName("ID_TIPO_CONTRATO").SetValue(Variant(p.idTipoContrato));
    q.ParamByName("FILTRAR_PENDENTES").SetValue(Variant(p.filtrarPendentes));
    q.ParamByName("FILTRAR_LIQUIDADOS").SetValue(Variant(p.filtrarLiquidados));
}

void TF_Contrato::b_LocalizaClick(TObject*) {
    // A type that is no number leaves the list as it was.
    const auto p = ParametrosAtuais();
    if (!p) {
        MessageDlg(kMsgTipoNaoNumerico, MsgDlgType::Error, mbOK);
        return;
    }
    Q_Contrato.Close();
    AplicaParametros(Q_Contrato, *p);
    Q_Contrato.Open();
    // Pending events, such as the grid's repaint, run before returning.
    Application()->ProcessMessages();
}

// Choosing a company reruns the search at once.
void TF_Contrato::DBLookupComboBox1Click(TObject* Sender) { b_LocalizaClick(Sender); }

void TF_Contrato::chkPendentesClick(TObject* Sender) {
    // The boxes change before the first show too (the .ui's states).
    if (Q_Contrato.Active()) b_LocalizaClick(Sender);
}

void TF_Contrato::B_AlteraClick(TObject* Sender) {
    if (Q_Contrato.IsEmpty()) return;
    TF_EntryGrid2::B_AlteraClick(Sender);
}

void TF_Contrato::B_ExcluiClick(TObject*) {
    if (Q_Contrato.IsEmpty()) return;
    TF_Contrato_Detalhe& d = *F_Contrato_Detalhe;
    // After d.AbreTitulos(), a row in either title query refuses the delete.
    d.AbreTitulos();
    if (!d.Q_Pagar.IsEmpty() || !d.Q_Receber.IsEmpty()) {
        MessageDlg(kMsgComTitulos, MsgDlgType::Error, mbOK);
        return;
    }
    // The contract's attachments go with it, in the delete's own frame: a
    // failure leaves both.
    const Variant id = Q_Contrato.FieldByName("ID_CONTRATO").Value();
    const std::function<void(int)> antes = d.OnCommit;
    // Volta restores the previous OnCommit on every exit, also when ExcluiRegistro throws, so the
    // hook lives only for this delete.
    struct Volta {
        TF_Contrato_Detalhe& d;
        std::function<void(int)> antes;
        ~Volta() { d.OnCommit = antes; }
    } volta{d, antes};
    // The previous handler still runs first; only a commit of kind 1 then deletes the contract's
    // attachments by the captured key.
    d.OnCommit = [this, antes, id](int tipo) {
        if (antes) antes(tipo);
        if (tipo != 1) return;
        TQuery anexos("Data_Base");
        anexos.SQL.SetText(Sql("SQL_ExcluiAnexos"));
        anexos.ParamByName("ID_CONTRATO").SetValue(id);
        anexos.ExecSQL();
    };
    d.ExcluiRegistro(Q_Contrato);
}

void TF_Contrato::B_FiltroClick(TObject* Sender) {
    TF_EntryGrid2::B_FiltroClick(Sender);
    // Ordering is 1 after the filter dialog and 0 after a header click; SqlDoRelatorio reads it
    // with p_ordenacao at print.
    ordenacao = 1;
}

void TF_Contrato::DTVReceberColumnHeaderClick(TcxGridDBColumn* Column) {
    if (!Column) return;
    ordenacao = 0;
    p_ordenacao = Column->FieldName();
}

void TF_Contrato::bt_Tipo_ContratoClick(TObject*) {
    if (EdtTipoContrato->CanFocus()) EdtTipoContrato->SetFocus();
    if (!F_PesquisaGlobal) throw Exception("Pesquisa não criada!");
    TF_PesquisaGlobal& f = *F_PesquisaGlobal;
    f.Query.SQL.SetText(Sql("SQL_PesquisaTipo"));
    f.ResultField = 2;
    f.WordSearch = true;
    Variant r;
    f.Open(r);
    // A cancelled search, with a null result, keeps the typed type.
    if (r.isNull()) return;
    EdtTipoContrato->SetText(r.toString());
    // The exit handler is called directly to refresh the description label.
    EdtTipoContratoExit(EdtTipoContrato);
}

void TF_Contrato::EdtTipoContratoExit(TObject*) {
    const std::string texto = Trim(EdtTipoContrato->Text());
    if (texto.empty() || texto == "0") {
        Label4->SetCaption("Todos");
        return;
    }
    const Variant d =
        BuscaCampo("ZANTO_FIN.Tipo_Contrato", "DESCRICAO", "id_tipo_contrato", Condicao(), Variant(texto));
    // A type that is not found leaves the label empty.
    Label4->SetCaption(d.isNull() ? std::string() : d.toString());
}

void TF_Contrato::Q_ContratoAfterOpen(TDataSet& ds) {
    // The exchange rate shows four decimals and money two; fields the query lacks are skipped.
    if (TField* f = ds.FindField("VALOR_FECHAMENTO_CAMBIO")) f->DisplayFormat = ",0.0000";
    for (const char* c :
         {"VALOR", "VALOR_LIQUIDADO", "VALOR_ABERTO", "VALOR_ATUALIZADO", "CAPITAL_TAXA", "CAPITAL_JUROS",
          "CAPITAL_VALOR_AMORTIZACAO", "CAPITAL_PARCELA", "CAPITAL_JUROS_APROPRIAR", "CAPITAL_VALOR_INICIAL",
          "PERCENTUAL_CDI", "SPREAD", "TOTAL_VALOR_PAGO", "TOTAL_VALOR_PAGO_JUROS", "TOTAL_VALOR_PAGO_GERAL",
          "TOTAL_VALOR_PENDENTE", "TOTAL_JUROS_APROPRIAR", "TOTAL_VALOR_PENDENTE_GERAL"})
        if (TField* f = ds.FindField(c)) f->DisplayFormat = ",0.00";
}

void TF_Contrato::Q_ContratoAfterInsert(TDataSet& ds) {
    // The new key comes from the SQ_CONTRATO sequence, and ValoresAposInsercao derives the column
    // values from it and the selected company.
    const auto id = static_cast<std::int64_t>(ProximoSequencial("ZANTO_FIN.SQ_CONTRATO"));
    for (const auto& [coluna, valor] : ValoresAposInsercao(id, DBLookupComboBox1->KeyValue()))
        ds.FieldByName(coluna).SetValue(valor);
}

// Gathers for the checks what the row alone cannot tell: values for the contract and type at the
// base date, the account, whether supplier and client are active, and the detail screen's term.
FatosAntesGravar TF_Contrato::FatosDaLinha(const Linha& l) {
    FatosAntesGravar f;
    f.tipo = tipoContrato;

    TQuery valores("Data_Base");
    valores.SQL.SetText(Sql("SQL_ValoresAntesGravar"));
    valores.ParamByName("ID_CONTRATO").SetValue(Coluna(l, "ID_CONTRATO"));
    valores.ParamByName("ID_TIPO_CONTRATO").SetValue(Coluna(l, "ID_TIPO_CONTRATO"));
    valores.ParamByName("DATA_BASE").SetValue(DataDoEdit(*edtDataBase));
    valores.Open();
    // No row from SQL_ValoresAntesGravar counts as 0 settled and 0 open.
    f.valorLiquidado = valores.IsEmpty() ? Variant(0) : valores.FieldByName("VALOR_LIQUIDADO").Value();
    f.valorAberto = valores.IsEmpty() ? Variant(0) : valores.FieldByName("VALOR_ABERTO").Value();

    TQuery conta("Data_Base");
    conta.SQL.SetText(Sql("SQL_ContaAntesGravar"));
    conta.ParamByName("CONTA").SetValue(Coluna(l, "CONTA"));
    conta.ParamByName("CODIGO_EMPRESA").SetValue(Coluna(l, "CODIGO_EMPRESA"));
    conta.Open();
    // An account is reported only when found: active when ATIVA is non-zero, with children when
    // POSSUI_FILHOS is above zero.
    if (!conta.IsEmpty())
        f.conta = ContaEncontrada{conta.FieldByName("CODIGO_CONTA_CONTABIL").Value(),
                                  conta.FieldByName("ATIVA").Value().toInt() != 0,
                                  conta.FieldByName("POSSUI_FILHOS").Value().toInt() > 0};

    // The optional is empty when the code is not informed or not found; otherwise a non-zero first
    // column gives true.
    auto entidade = [this](const char* sql, const Variant& codigo) -> std::optional<bool> {
        if (!CodigoInformado(codigo)) return std::nullopt;
        TQuery q("Data_Base");
        q.SQL.SetText(Sql(sql));
        q.ParamByName("CODIGO").SetValue(codigo);
        q.Open();
        if (q.IsEmpty()) return std::nullopt;
        return q.Fields(0).Value().toInt() != 0;
    };
    f.fornecedorAtivo = entidade("SQL_EntidadeFornecedor", Coluna(l, "CODIGO_FORNECEDOR"));
    f.clienteAtivo = entidade("SQL_EntidadeCliente", Coluna(l, "CODIGO_CLIENTE"));
    // Keeps its default when the detail screen does not exist.
    if (F_Contrato_Detalhe) f.prazoInformado = F_Contrato_Detalhe->PrazoInformado();
    return f;
}

void TF_Contrato::Q_ContratoBeforePost(TDataSet& ds) {
    // The row is snapshotted once; the checks return a corrected row and, when refusing, a message
    // text.
    const Linha antes = LinhaDe(ds);
    const ResultadoAntesGravar r = ChecaAntesGravar(antes, FatosDaLinha(antes));
    // Corrections are written before the refusal test, so they stay on the row even when the post
    // is aborted.
    EscreveLinha(ds, antes, r.linha);
    if (!r.recusa.empty()) {
        MessageDlg(r.recusa, MsgDlgType::Error, mbOK);
        Abort();
    }
}

// ---- print ----------------------------------------------------------------------------

void TF_Contrato::B_PrintClick(TObject*) {
    // IN list 0 is rebuilt with the IDs the grid shows; an empty or non-numeric ID enters as 0, so
    // " 42 " gives 42 and "" gives 0.
    LimpaClausulaIn(0);
    for (const Variant& v : ValoresMostrados(*DTVReceber, "ID_CONTRATO")) {
        const auto n = v.isNullOrEmpty() ? std::nullopt : TryStrToInt(Trim(v.toString()));
        InsereClausulaIn(0, Variant(static_cast<double>(n ? *n : 0)));
    }
    // With no header clicked, the print orders by contract key.
    if (p_ordenacao.empty()) p_ordenacao = "ID_CONTRATO";

    Q_Relatorio.Close();
    // The report SQL is derived from the list's current SQL, the ordering and whether a grid
    // column is filtered.
    Q_Relatorio.SQL.SetText(SqlDoRelatorio(Q_Contrato.SQL.Text(), ordenacao, p_ordenacao,
                                           DTVReceber->FilteredColumn() != nullptr));
    const auto p = ParametrosAtuais();
    // A bad type stops here, with Q_Relatorio closed and its SQL already replaced.
    if (!p) {
        MessageDlg(kMsgTipoNaoNumerico, MsgDlgType::Error, mbOK);
        return;
    }
    // The filter dialog's own parameters stay as it bound them on the list.
    for (int i = 0; i < Q_Relatorio.Params().Count(); ++i) {
        TParam& destino = Q_Relatorio.Params()[i];
        // Parameters are copied by name first; AplicaParametros then overwrites the search ones
        // with the current controls.
        if (const TParam* origem = Q_Contrato.Params().FindParam(destino.Name()))
            destino.SetValue(origem->Value());
    }
    AplicaParametros(Q_Relatorio, *p);
    Q_Relatorio.Open();

    TF_Preview* preview = Create<TF_Preview>(this);
    // Libera frees the preview on every exit, also when Execute throws.
    struct Libera {
        TF_Preview* f;
        ~Libera() { f->Free(); }
    } libera{preview};
    preview->Execute(ppReport1);
}

void TF_Contrato::MontaRelatorio() {
    using namespace report;
    ppReport1.Name = "ppReport1";
    ppReport1.Title = "Contrato";
    ppReport1.Page.Unit = TRUnit::Millimetre;
    ppReport1.Page.Orientation = TROrientation::Landscape;
    ppReport1.Page.LeftMarginMm = ppReport1.Page.TopMarginMm = ppReport1.Page.RightMarginMm = 6.35;
    ppReport1.Page.BottomMarginMm = 19.05;
    ppReport1.DataSet = &Q_Relatorio;
    ppReport1.BeforePrint = [this](TReport& r, bool& print) { ppReport1BeforePrint(r, print); };
    // The printable width sizes the lines, the title and the last columns.
    const double largura = ppReport1.PrintableWidth();

    auto rotulo = [](TRBand& band, const std::string& caption, double left, double top, double width,
                     bool bold = false, TRAlignment a = TRAlignment::Left) -> TRLabel& {
        TRLabel& l = band.AddLabel(caption, left, top, width, 4.5);
        l.Font.Size = 7;
        l.Font.Bold = bold;
        l.Alignment = a;
        return l;
    };
    auto linha = [largura](TRBand& band, double top) {
        TRShape& s = band.Add<TRShape>();
        s.Shape = TRShapeKind::HorLine;
        s.Left = 0;
        s.Top = top;
        s.Width = largura;
        s.Height = 0.6;
    };
    struct Col {
        const char* titulo;
        const char* campo;
        double left, width;
        const char* formato;
    };
    // One table drives both the header captions and the detail texts at the same left and width,
    // so they line up; Contemplação takes the rest of the width, largura - 267.
    const Col colunas[] = {
        {"Contrato", "ID_CONTRATO", 0, 14, ""},
        {"Tipo", "ID_TIPO_CONTRATO", 15, 9, ""},
        {"Descrição", "DESCRICAO_TIPO_CONTRATO", 25, 38, ""},
        {"Data", "DATA", 64, 16, "dd/mm/yyyy"},
        {"Vencimento", "DATA_VENCIMENTO", 81, 16, "dd/mm/yyyy"},
        {"Favorecido", "FAVORECIDO_SACADO", 98, 56, ""},
        {"Valor", "VALOR", 155, 20, "#,##0.00"},
        {"Liquidado", "VALOR_LIQUIDADO", 176, 20, "#,##0.00"},
        {"Em Aberto", "VALOR_ABERTO", 197, 20, "#,##0.00"},
        {"Valor Atualizado", "VALOR_ATUALIZADO", 218, 22, "#,##0.00"},
        {"Grupo", "GRUPO", 244, 11, ""},
        {"Cota", "COTA", 256, 10, ""},
        {"Contemplação", "DATA_CONTEMPLACAO", 267, largura - 267, "dd/mm/yyyy"},
    };
    // Money columns are recognised by their format and right-aligned.
    auto numerica = [](const Col& c) { return std::string_view(c.formato) == "#,##0.00"; };

    TRBand& header = ppReport1.AddBand(TRBandType::PageHeader);
    header.Name = "ppHeaderBand1";
    header.Height = 34;
    ppImage1 = &header.Add<TRImage>();
    ppImage1->Left = 0;
    ppImage1->Top = 0;
    ppImage1->Width = 30;
    ppImage1->Height = 15;
    ppImage1->Stretch = true;
    ppImage1->Proportional = true;
    TRLabel& titulo = header.AddLabel("Contrato", 0, 2, largura, 8);
    titulo.Font.Size = 14;
    titulo.Font.Bold = true;
    titulo.Alignment = TRAlignment::Center;
    rotulo(header, "Empresa:", 32, 16, 16, true);
    // The label pointers are kept for ppReport1BeforePrint to fill.
    lblEmpresa = &rotulo(header, "", 48, 16, 150);
    rotulo(header, "Data Base:", 200, 16, 18, true);
    lblDataBase = &rotulo(header, "", 218, 16, 30);
    rotulo(header, "Período:", 32, 21, 16, true);
    lblPeriodo = &rotulo(header, "", 48, 21, 80);
    linha(header, 27);
    for (const Col& c : colunas)
        rotulo(header, c.titulo, c.left, 28.5, c.width, true,
               numerica(c) ? TRAlignment::Right : TRAlignment::Left);
    linha(header, 33.5);

    TRBand& detail = ppReport1.AddBand(TRBandType::Detail);
    detail.Name = "ppDetailBand1";
    detail.Height = 4.5;
    for (const Col& c : colunas) {
        TRDBText& t = detail.AddDBText(c.campo, c.left, 0.2, c.width, 4.2);
        t.Font.Size = 7;
        t.DisplayFormat = c.formato;
        if (numerica(c)) t.Alignment = TRAlignment::Right;
    }

    TRBand& summary = ppReport1.AddBand(TRBandType::Summary);
    summary.Name = "ppSummaryBand1";
    summary.Height = 7;
    linha(summary, 0.5);
    rotulo(summary, "Totais:", 155, 1.5, 20, true);
    // Placed under the Em Aberto and Valor Atualizado columns, at lefts 197 and 218.
    lblSomaAberto = &rotulo(summary, "", 197, 1.5, 20, true, TRAlignment::Right);
    lblSomaAtualizado = &rotulo(summary, "", 218, 1.5, 22, true, TRAlignment::Right);

    TRBand& footer = ppReport1.AddBand(TRBandType::PageFooter);
    footer.Name = "ppFooterBand1";
    footer.Height = 8;
    linha(footer, 0.5);
    rotulo(footer, "Zanto - Sistemas Corporativos - RB", 0, 2, 80);
    rotulo(footer, "Emissão:", 120, 2, 14);
    TRSysData& emissao = footer.Add<TRSysData>();
    emissao.Data = TRSysDataKind::DateTime;
    emissao.Left = 134;
    emissao.Top = 2;
    emissao.Width = 36;
    emissao.Height = 4.5;
    emissao.Font.Size = 7;
    rotulo(footer, "Pag.:", 180, 2, 10);
    TRSysData& pagina = footer.Add<TRSysData>();
    pagina.Data = TRSysDataKind::PageNumber;
    pagina.Left = 190;
    pagina.Top = 2;
    pagina.Width = 15;
    pagina.Height = 4.5;
    pagina.Font.Size = 7;
    rotulo(footer, "Usuário:", 220, 2, 14);
    TRDBText& usuario = footer.AddDBText("USUARIO", 234, 2, largura - 234, 4.5);
    usuario.Font.Size = 7;
}

// Header labels are filled from the filter controls at print time.
void TF_Contrato::ppReport1BeforePrint(report::TReport&, bool&) {
    if (ppImage1 && !logotipoCarregado_) {
        // The flag is set before the load, so a failed logo is not tried again for this form.
        logotipoCarregado_ = true;
        try {
            if (const auto logo = LogotipoEmpresa())
                ppImage1->LoadFromData(std::string(logo->begin(), logo->end()));
        } catch (...) {
            // A logo that is no picture leaves the header without one.
        }
    }
    lblEmpresa->Caption = DBLookupComboBox1->Text();
    lblDataBase->Caption = edtDataBase->Text();
    lblPeriodo->Caption = edtDataInicial->Text() + " a " + edtDataFinal->Text();
    Currency aberto, atualizado;
    // Totals come from walking Q_Relatorio, and the cursor is put back on the first row.
    if (Q_Relatorio.Active()) {
        for (Q_Relatorio.First(); !Q_Relatorio.Eof(); Q_Relatorio.Next()) {
            aberto = aberto + Q_Relatorio.FieldByName("VALOR_ABERTO").Value().toCurrency();
            atualizado = atualizado + Q_Relatorio.FieldByName("VALOR_ATUALIZADO").Value().toCurrency();
        }
        Q_Relatorio.First();
    }
    lblSomaAberto->Caption = FormatFloat("#,##0.00", aberto.toDouble());
    lblSomaAtualizado->Caption = FormatFloat("#,##0.00", atualizado.toDouble());
}

void InstalaContrato() {
    // Registers how the shell creates the contract list, into F_Contrato.
    SetFabricaContrato([](TComponent* owner) -> TForm* { return CreateForm(owner, F_Contrato); });
}

} // namespace zanto::contracts
