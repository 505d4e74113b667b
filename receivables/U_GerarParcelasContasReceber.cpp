/*
 * Splits the record screen's current receivable title into copies, each with a new key, the next
 * instalment number and its own due date. Prepara sets the mode (contract or standalone), and the
 * radio group switches between a fixed due day and a gap in days. Edit1Exit checks the count as it
 * is typed; B_OKClick checks it again, builds every date and number, and refuses the whole run if
 * any number is taken. The inserts follow inside one transaction or savepoint. Recusa ends any
 * handler by throwing EAbort after its message.
 */
#include "receivables/U_GerarParcelasContasReceber.h"

#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/titulo_receber_regras.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/db/transacao.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_Consultas.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::receivables {

ZANTO_SCREEN(TF_GerarParcelasContasReceber, "U_GerarParcelasContasReceber");

FormVar<TF_GerarParcelasContasReceber> F_GerarParcelasContasReceber;

namespace {

// Every read below goes to the current row of the record screen's title query, so that screen must
// exist while this dialog runs.
TDataSet& Titulo() { return F_Titulo_Receber_Novo->Q_Titulo_Receber; }

// Grouped thousands and two decimals, so 1234.5 shows as 1,234.50 with the locale's separators.
std::string Valor(double v) { return FormatFloat("##,###,##0.00", v); }

} // namespace

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(TComponent* owner)
    : shell::TF_Single_Form(owner) {
    InheritUi<Ui::TF_GerarParcelasContasReceber>(this);
    BindData("U_GerarParcelasContasReceber");
    VelkorRadioGroup1->OnClick = Handler(&TF_GerarParcelasContasReceber::VelkorRadioGroup1Click);
    Edit1->OnExit = Handler(&TF_GerarParcelasContasReceber::Edit1Exit);
    B_OK->OnClick = Handler(&TF_GerarParcelasContasReceber::B_OKClick);
    shell::DeclaraAcoes(*this, {{"B_OK", shell::Direito::Incluir}});
}

void TF_GerarParcelasContasReceber::Prepara(const std::string& vencimento, double valor,
                                            TDataSource* contrato) {
    contrato_ = contrato;
    Label3->SetCaption(vencimento);
    Label7->SetCaption(Valor(valor));
    // These four controls show the contract and its running total, so they appear only in contract
    // mode.
    for (TControl* c : std::initializer_list<TControl*>{Label5, Label8, Label6, DBText1})
        c->SetVisible(contrato != nullptr);
    DBText1->SetDataSource(contrato);
    // A standalone title starts at one copy; contract mode keeps whatever count is already typed.
    if (!contrato) Edit1->SetText("1");
    VelkorRadioGroup1->SetItemIndex(contrato ? 0 : 1);
    // Called directly so the labels and fields match the mode just chosen.
    VelkorRadioGroup1Click(this);
}

void TF_GerarParcelasContasReceber::FormShow(TObject* Sender) {
    shell::TF_Single_Form::FormShow(Sender);
    // Each show starts with no created key, so a caller reading it after the dialog sees only this
    // run's result.
    v_new_sequencial = 0;
}

void TF_GerarParcelasContasReceber::VelkorRadioGroup1Click(TObject*) {
    // Index 0 is the fixed mode: it shows the title's due date and hides the days field.
    const bool fixo = VelkorRadioGroup1->ItemIndex() == 0;
    Label3->SetVisible(fixo);
    Edit2->SetVisible(!fixo);
    Label2->SetCaption(fixo ? tr("Vencimento").toStdString() : tr("Dias entre Parcelas").toStdString());
}

double TF_GerarParcelasContasReceber::ValorContrato() const {
    TDataSet* ds = contrato_ ? contrato_->DataSet() : nullptr;
    // This is 0 with no contract or with its query closed.
    return ds && ds->Active() ? ds->FieldByName("VALOR").AsFloat() : 0;
}

void TF_GerarParcelasContasReceber::Recusa(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::Error, mbOK);
    if (Edit1->CanFocus()) Edit1->SetFocus();
    // Recusa never returns: EAbort unwinds the calling handler, so nothing after a refusal runs.
    throw EAbort();
}

void TF_GerarParcelasContasReceber::Edit1Exit(TObject*) {
    const auto n = Inteiro(Edit1->Text());
    // An empty optional means the text is not a whole number.
    if (!n) Recusa(kDigiteParcelas);
    Label4->SetVisible(true);
    // The running total, for example 3 copies of 100.00 is 300.00, shown beside the contract's
    // value.
    const double total = *n * Titulo().FieldByName("VALOR").AsFloat();
    if (ModoContrato()) {
        Label8->SetCaption(Valor(total));
        if (!ContaParcelas(*n, Titulo().FieldByName("VALOR").AsFloat(), ValorContrato()).recusa.empty())
            Recusa(kValorContratoDiferente);
    }
}

void TF_GerarParcelasContasReceber::B_OKClick(TObject*) {
    // Bounded before any date is built: days below 1 run the dates backwards
    // or onto one day, and a count past three digits has no instalment number.
    const auto n = Inteiro(Edit1->Text());
    if (!n || *n < 1 || *n > kMaximoParcelas) Recusa(kDigiteParcelas);
    const bool fixo = VelkorRadioGroup1->ItemIndex() == 0;
    const auto dias = Inteiro(Edit2->Text());
    // Days matter only outside the fixed mode; the fixed mode passes 0 to the date builder.
    if (!fixo && (!dias || *dias < 1)) Recusa(kDiasInvalidos);
    if (MessageDlg("Confirma a criação das parcelas?", MsgDlgType::Information, mbYes | mbNo) !=
        static_cast<int>(ModalResult::Yes))
        return;
    TDataSet& titulo = Titulo();
    // Pending edits in the detail screen are saved before the title's values are read for the
    // split.
    if ((titulo.State() == dsEdit || titulo.State() == dsInsert) && F_Titulo_Receber_Novo_Detalhe)
        F_Titulo_Receber_Novo_Detalhe->Grava();
    const QuantidadeParcelas q =
        ContaParcelas(*n, titulo.FieldByName("VALOR").AsFloat(),
                      ModoContrato() ? std::optional(ValorContrato()) : std::nullopt);
    if (!q.recusa.empty()) Recusa(q.recusa);

    // The source title's key; each insert is given it as CHAVE.
    const Variant chave = titulo.FieldByName("CHAVE").Value();
    const auto vencimentos =
        VencimentosParcelas(DateOf(titulo.FieldByName("DATA_VENCIMENTO_ORIGINAL").AsDateTime()), q.copias,
                            fixo, dias.value_or(0));
    // The separator comes from the database, and the number splits into a prefix and the current
    // instalment part.
    const NumeroParcelado numero =
        DivideNumeroTitulo(titulo.FieldByName("NUMERO_TITULO").AsString(),
                           shell::Primeiro(Sql("SQL_Separador"), {{"CHAVE", chave}}).toString());
    const double empresa = titulo.FieldByName("CODIGO_EMPRESA").AsFloat();
    // Every number is checked before the first copy, under the series' own
    // write lock: a refusal leaves none, and a second clerk splitting the
    // same title waits and then meets these copies' numbers.
    TransacaoOuSavepoint frame(shell::BaseDeDados());
    std::vector<std::string> numeros;
    // Copies are numbered on from the title's own instalment part, one step per due date.
    int parcela = PrimeiraParcela(numero.parcela);
    for (std::size_t i = 0; i < vencimentos.size(); ++i, ++parcela) {
        v_numero_titulo = shell::FormataNumeroTitulo(numero.prefixo, "", "", shell::CodigoEmpresa(empresa),
                                                     shell::Parcela(parcela));
        const int repetidos =
            shell::Primeiro(
                Sql("SQL_Duplicado"),
                {{"NUMERO_TITULO", v_numero_titulo},
                 {"CODIGO_EMPRESA", titulo.FieldByName("CODIGO_EMPRESA").Value()},
                 {"SEQUENCIAL_ESPECIE_TITULO", titulo.FieldByName("SEQUENCIAL_ESPECIE_TITULO").Value()},
                 {"DATA_EMISSAO", titulo.FieldByName("DATA_EMISSAO").Value()},
                 {"CODIGO_CLIENTE", titulo.FieldByName("CODIGO_CLIENTE").Value()}})
                .toInt();
        // A number is refused if the database already holds it or an earlier copy of this run took
        // it.
        if (repetidos > 0 || std::find(numeros.begin(), numeros.end(), v_numero_titulo) != numeros.end()) {
            frame.Desfaz(); // the lock goes before the message waits for the clerk
            MessageDlg(kParcelaDuplicada, MsgDlgType::Warning, mbOK);
            return;
        }
        numeros.push_back(v_numero_titulo);
    }
    try {
        for (std::size_t i = 0; i < vencimentos.size(); ++i) {
            // Each copy gets a fresh key, so after the loop this holds the last one created.
            v_new_sequencial = shell::Primeiro(Sql("SQL_NovaChave"), {}).toDouble();
            v_numero_titulo = numeros[i];
            shell::InsereClausulaIn(33, Variant(v_new_sequencial));
            TQuery insere("Data_Base");
            insere.SQL.SetText(Sql("SQL_InsereParcela"));
            insere.ParamByName("NOVA_CHAVE").SetValue(v_new_sequencial);
            insere.ParamByName("VENCIMENTO").SetAsDateTime(vencimentos[i]);
            insere.ParamByName("NUMERO_TITULO").SetAsString(v_numero_titulo);
            insere.ParamByName("CHAVE").SetValue(chave);
            insere.ExecSQL();
        }
        frame.Confirma();
    } catch (...) {
        // On failure no copy survives the rollback, so the key goes back to 0, meaning none.
        v_new_sequencial = 0;
        frame.Desfaz();
        throw;
    }
    MessageDlg(kParcelasGeradas, MsgDlgType::Warning, mbOK);
    if (Edit1->CanFocus()) Edit1->SetFocus();
}

} // namespace zanto::receivables
