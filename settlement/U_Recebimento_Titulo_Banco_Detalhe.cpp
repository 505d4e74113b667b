/*
 * Edits one work row of the settlement screen through DS_Recebimento: its gross or net value, two
 * additions and two discounts with their accounting accounts, date and remark. The constructor
 * routes the value edits' exits to AplicaRegra and the account edits' exits and lookups to
 * DescricaoConta. FormShow binds the data set and opens or locks each edit from SQL_Permissoes,
 * SoContas and goods-return mode. B_GravaClick applies the value rule, refuses bad amounts
 * (ConfereValores) or accounts (FaltaConta), then runs Grava. Every company-dependent query takes
 * F_Recebimento_Titulo's EmpresaEmUso, or 0 when that screen does not exist.
 */
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"

#include "settlement/U_Recebimento_Titulo.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"

namespace zanto::settlement {

ZANTO_SCREEN(TF_Recebimento_Titulo_Banco_Detalhe, "U_Recebimento_Titulo_Banco_Detalhe");

FormVar<TF_Recebimento_Titulo_Banco_Detalhe> F_Recebimento_Titulo_Banco_Detalhe;

namespace {

// Opens an edit for typing or locks it. A locked edit takes the `fechado` color, clBtnFace unless
// given, while RadioClick passes clMenu for the gross or net edit it closes.
void Abre(TCustomEdit* e, bool aberto, TColor fechado = clBtnFace) {
    e->SetReadOnly(!aberto);
    e->SetColor(aberto ? clWindow : fechado);
}

// A null column reads as 0, so an empty addition or discount adds nothing to a sum or to the value
// rule.
Currency Valor(TDataSet& ds, const char* c) {
    const TField& f = ds.FieldByName(c);
    return Currency::FromDouble(f.IsNull() ? 0 : f.AsFloat());
}

// A null column reads as an empty string, which ContaVazia and FaltaConta then see as no account.
std::string Texto(TDataSet& ds, const char* c) {
    const TField& f = ds.FieldByName(c);
    return f.IsNull() ? std::string() : f.AsString();
}

} // namespace

TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(TComponent* owner)
    : TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_Recebimento_Titulo_Banco_Detalhe>(this);
    BindData("U_Recebimento_Titulo_Banco_Detalhe", DS_Recebimento);
    // Both radios share one handler, which swaps which of gross and net may be typed.
    RadioBruto->OnClick = [this](TObject*) { RadioClick(); };
    RadioLiquido->OnClick = [this](TObject*) { RadioClick(); };
    // Leaving any of the six value edits recomputes the side of gross or net that was not typed.
    for (TDBEdit* e : {E_Bruto, E_Liquido, E_Acrescimo1, E_Acrescimo2, E_Desconto1, E_Desconto2})
        e->OnExit = [this](TObject*) { AplicaRegra(); };
    const struct {
        TDBEdit* edit;
        TLabel* label;
    } kContas[] = {{E_ContaCa1, Label_ContaCa1},
                   {E_ContaCa2, Label_ContaCa2},
                   {E_ContaCd1, Label_ContaCd1},
                   {E_ContaCd2, Label_ContaCd2}};
    // `c` is captured by value because kContas is local to the constructor and is gone before any
    // exit handler runs.
    for (const auto& c : kContas)
        c.edit->OnExit = [this, c](TObject*) { DescricaoConta(c.edit, c.label); };
    // The four accounts' lookups: the company's accounts (and its branches').
    shell::TDeclaracao d{.fonte = &DS_Recebimento};
    const struct {
        const char* botao;
        const char* coluna;
        TDBEdit* edit;
        TLabel* label;
    } kPesquisas[] = {{"B_ContaCa1", "CONTA_CA1", E_ContaCa1, Label_ContaCa1},
                      {"B_ContaCa2", "CONTA_CA2", E_ContaCa2, Label_ContaCa2},
                      {"B_ContaCd1", "CONTA_CD1", E_ContaCd1, Label_ContaCd1},
                      {"B_ContaCd2", "CONTA_CD2", E_ContaCd2, Label_ContaCd2}};
    // The four account buttons share one lookup query. Each writes its own column, then refreshes
    // its own label through DescricaoConta.
    for (const auto& c : kPesquisas)
        d.pesquisas.push_back({.botao = c.botao,
                               .coluna = c.coluna,
                               .sql = "SQL_Pesquisa_Conta_Contabil",
                               .colunaResultado = 2,
                               .parametros =
                                   [](TQuery& q) {
                                       // Read when the lookup runs, so it follows the company in
                                       // use at that moment, not at construction.
                                       q.ParamByName("EMPRESA").SetValue(
                                           F_Recebimento_Titulo ? F_Recebimento_Titulo->EmpresaEmUso() : 0.0);
                                   },
                               .depois = [this, c] { DescricaoConta(c.edit, c.label); }});
    shell::Declara(*this, std::move(d));
    for (TDBEdit* e : {E_Bruto, E_Liquido, E_Acrescimo1, E_Acrescimo2, E_Desconto1, E_Desconto2})
        e->setMinimumWidth(100);
    // The title's identity, amounts and due date are shown here but are never typed.
    for (TDBEdit* e : {E_Especie, E_Titulo, E_Valor, E_ValorAberto})
        Abre(e, false);
    Abre(E_Vencimento, false);
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormCreate(TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    // Only when the settlement screen exists. FormShow may rebind to MainTable.
    if (F_Recebimento_Titulo) DS_Recebimento.SetDataSet(&F_Recebimento_Titulo->Q_Recebimento_Titulo);
    FirstTabField = E_Bruto;
}

bool TF_Recebimento_Titulo_Banco_Detalhe::ModoDevolucao() const {
    return F_Recebimento_Titulo && F_Recebimento_Titulo->devolucao;
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormShow(TObject* Sender) {
    if (MainTable) DS_Recebimento.SetDataSet(MainTable);
    E_Liquido->setEnabled(true);
    // Focus starts at the date when it may be changed, otherwise at whichever of net or gross the
    // radio opens.
    FirstTabField = DataHabilitada
                        ? static_cast<TWinControl*>(E_Data)
                        : (RadioLiquido->Checked() ? static_cast<TWinControl*>(E_Liquido) : E_Bruto);
    TF_DetailGrid2::FormShow(Sender);
    // No new row can be started from this dialog.
    B_Novo->setEnabled(false);
    // With neither radio checked, gross is the typed side.
    if (!RadioLiquido->Checked()) RadioBruto->SetChecked(true);
    Abre(E_Data, DataHabilitada);
    RadioClick();

    TQuery p("Data_Base");
    p.SQL.SetText(Sql("SQL_Permissoes"));
    p.ParamByName("EMPRESA").SetValue(F_Recebimento_Titulo ? F_Recebimento_Titulo->EmpresaEmUso() : 0.0);
    p.Open();
    // With no permission row for the company, everything is allowed; otherwise a column must be
    // exactly 1. Example: REC_DESCONTO1_PERMITE_VALOR 0 and REC_DESCONTO1_PERMITE_CONTA 1 lock
    // E_Desconto1 but leave E_ContaCd1 and its button open.
    auto permite = [&](const char* c) { return p.IsEmpty() || p.FieldByName(c).AsFloat() == 1; };
    const struct {
        TDBEdit* valor;
        TDBEdit* conta;
        TSpeedButton* botao;
        const char* permiteValor;
        const char* permiteConta;
    } kLinhas[] = {
        {E_Acrescimo1, E_ContaCa1, B_ContaCa1, "REC_ACRESCIMO1_PERMITE_VALOR",
         "REC_ACRESCIMO1_PERMITE_CONTA"},
        {E_Acrescimo2, E_ContaCa2, B_ContaCa2, "REC_ACRESCIMO2_PERMITE_VALOR",
         "REC_ACRESCIMO2_PERMITE_CONTA"},
        {E_Desconto1, E_ContaCd1, B_ContaCd1, "REC_DESCONTO1_PERMITE_VALOR", "REC_DESCONTO1_PERMITE_CONTA"},
        {E_Desconto2, E_ContaCd2, B_ContaCd2, "REC_DESCONTO2_PERMITE_VALOR", "REC_DESCONTO2_PERMITE_CONTA"},
    };
    for (const auto& l : kLinhas) {
        // In an accounts-only change the values stay locked even when permitted.
        Abre(l.valor, permite(l.permiteValor) && !SoContas);
        Abre(l.conta, permite(l.permiteConta));
        l.botao->setEnabled(permite(l.permiteConta));
    }
    // RadioClick returns early in this mode, so these locks stand.
    if (SoContas) {
        Abre(E_Bruto, false);
        Abre(E_Liquido, false);
    }
    // In a return the prepared values stand: shown, not typed over.
    if (ModoDevolucao() && !SoContas) {
        for (TDBEdit* e : {E_Bruto, E_Liquido, E_Acrescimo1, E_Acrescimo2, E_Desconto1, E_Desconto2,
                           E_ContaCa1, E_ContaCa2, E_ContaCd1, E_ContaCd2})
            Abre(e, false);
        for (TSpeedButton* b : {B_ContaCa1, B_ContaCa2, B_ContaCd1, B_ContaCd2})
            b->setEnabled(false);
        Abre(E_Data, false);
        E_Observacao->SetReadOnly(true);
    }
    DescricaoConta(E_ContaCa1, Label_ContaCa1);
    DescricaoConta(E_ContaCa2, Label_ContaCa2);
    DescricaoConta(E_ContaCd1, Label_ContaCd1);
    DescricaoConta(E_ContaCd2, Label_ContaCd2);
}

// Gross and net are exclusive: the typed one opens, the other is locked. It returns without change
// in an accounts-only change or a return, so FormShow's locks are not reopened.
void TF_Recebimento_Titulo_Banco_Detalhe::RadioClick() {
    const bool liquido = RadioLiquido->Checked();
    if (SoContas || ModoDevolucao()) return;
    Abre(E_Bruto, !liquido, clMenu);
    Abre(E_Liquido, liquido, clMenu);
}

void TF_Recebimento_Titulo_Banco_Detalhe::AplicaRegra() {
    TDataSet* ds = DS_Recebimento.DataSet();
    // On a row that is only browsed, nothing is computed or written.
    if (!ds || (ds->State() != dsEdit && ds->State() != dsInsert)) return;
    ValoresRecebimento v;
    v.bruto = Valor(*ds, "VALOR_BRUTO");
    v.liquido = Valor(*ds, "VALOR_LIQUIDO");
    v.acrescimo1 = Valor(*ds, "ACRESCIMO1");
    v.acrescimo2 = Valor(*ds, "ACRESCIMO2");
    v.desconto1 = Valor(*ds, "DESCONTO1");
    v.desconto2 = Valor(*ds, "DESCONTO2");
    // The other side is derived from the typed one. Typed gross writes VALOR_LIQUIDO; typed net
    // writes VALOR_BRUTO.
    AplicaRegraValor(Digitado(), v);
    if (Digitado() == ValorDigitado::Bruto)
        ds->FieldByName("VALOR_LIQUIDO").SetValue(v.liquido.toDouble());
    else
        ds->FieldByName("VALOR_BRUTO").SetValue(v.bruto.toDouble());
}

void TF_Recebimento_Titulo_Banco_Detalhe::DescricaoConta(TDBEdit* edit, TLabel* label) {
    TDataSet* ds = DS_Recebimento.DataSet();
    // The column comes from the edit's DataField, so one method serves all four account edits.
    const std::string conta = ds ? Texto(*ds, edit->DataField().c_str()) : std::string();
    if (ContaVazia(conta)) {
        label->SetCaption("");
        return;
    }
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_Descricao_Conta"));
    q.ParamByName("CONTA").SetValue(conta);
    q.ParamByName("EMPRESA").SetValue(F_Recebimento_Titulo ? F_Recebimento_Titulo->EmpresaEmUso() : 0.0);
    q.Open();
    // An account with no row for the company clears the label.
    label->SetCaption(q.IsEmpty() ? std::string() : q.Fields(0).AsString());
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick(TObject*) {
    // Runs the focused edit's pending exit (rule or label) before any value is read.
    ExecutaOnExit();
    TDataSet* ds = DS_Recebimento.DataSet();
    if (!ds) return;
    if (ModoDevolucao() && !SoContas) {
        // The prepared row stands as shown: confirmed, not edited, so
        // closing has nothing to ask.
        if (ds->State() == dsEdit || ds->State() == dsInsert) ds->Cancel();
        // Tag 1 tells the opener the row was confirmed, though nothing was kept.
        Tag = 1;
        Close();
        return;
    }
    // AplicaRegra does nothing on a browsed row, so the row is put in edit first.
    if (ds->State() != dsEdit && ds->State() != dsInsert) ds->Edit();
    AplicaRegra();
    if (!SoContas) {
        // The amounts as typed, before anything is kept; the open value as
        // the list read it (the write checks it again under the lock).
        const auto numero = [&](const char* c) {
            const TField& f = ds->FieldByName(c);
            return f.IsNull() ? 0.0 : f.AsFloat();
        };
        const ValoresDigitados digitados{numero("VALOR_BRUTO"), numero("VALOR_LIQUIDO"), numero("ACRESCIMO1"),
                                         numero("ACRESCIMO2"),  numero("DESCONTO1"),     numero("DESCONTO2")};
        const TField* aberto = ds->FindField("VALOR_ABERTO");
        // With no VALOR_ABERTO column, or a null one, the typed gross stands in as the open value.
        const double emAberto = aberto && !aberto->IsNull() ? aberto->AsFloat() : digitados.bruto;
        // On refusal the edit bound to the refused column takes focus. Abort leaves the row in
        // edit and the dialog open.
        if (const auto recusa = ConfereValores(digitados, emAberto, Digitado())) {
            MessageDlg(recusa->mensagem, MsgDlgType::Error, mbOK);
            for (TDBEdit* e : {E_Bruto, E_Liquido, E_Acrescimo1, E_Acrescimo2, E_Desconto1, E_Desconto2})
                if (e->DataField() == recusa->campo) e->setFocus();
            Abort();
        }
    }
    // Example: ACRESCIMO1 10.00 and a null ACRESCIMO2 give ACRESCIMOS 10.00.
    ds->FieldByName("ACRESCIMOS").SetValue((Valor(*ds, "ACRESCIMO1") + Valor(*ds, "ACRESCIMO2")).toDouble());
    ds->FieldByName("DESCONTOS").SetValue((Valor(*ds, "DESCONTO1") + Valor(*ds, "DESCONTO2")).toDouble());
    ValoresRecebimento v;
    v.acrescimo1 = Valor(*ds, "ACRESCIMO1");
    v.acrescimo2 = Valor(*ds, "ACRESCIMO2");
    v.desconto1 = Valor(*ds, "DESCONTO1");
    v.desconto2 = Valor(*ds, "DESCONTO2");
    v.contaCa1 = Texto(*ds, "CONTA_CA1");
    v.contaCa2 = Texto(*ds, "CONTA_CA2");
    v.contaCd1 = Texto(*ds, "CONTA_CD1");
    v.contaCd2 = Texto(*ds, "CONTA_CD2");
    // An account exists when SQL_Descricao_Conta finds a row for it under the company in use.
    const auto existe = [this](const std::string& conta) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_Descricao_Conta"));
        q.ParamByName("CONTA").SetValue(conta);
        q.ParamByName("EMPRESA").SetValue(F_Recebimento_Titulo ? F_Recebimento_Titulo->EmpresaEmUso() : 0.0);
        q.Open();
        return !q.IsEmpty();
    };
    // A non-empty message refuses before Grava, so nothing is kept.
    if (std::string falta = FaltaConta(v, existe); !falta.empty()) {
        MessageDlg(falta, MsgDlgType::Error, mbOK);
        Abort();
    }
    // Tag 1 and the close happen only when Grava returns; if it throws, both are skipped.
    Grava();
    Tag = 1;
    Close();
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick(TObject* Sender) {
    ExecutaOnExit();
    AplicaRegra();
    Tag = 0;
    // A return leaves the main table's pending edit cancelled and skips the base class's exit
    // handling.
    if (ModoDevolucao()) {
        if (MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert))
            MainTable->Cancel();
        Close();
        return;
    }
    TF_DetailGrid2::B_SairClick(Sender);
}

} // namespace zanto::settlement
