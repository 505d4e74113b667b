/*
 * Dialog that splits the payable title current in F_Titulo_Pagar's list into a series of copies.
 * MostraGerarParcelasContasPagar fills it through Prepara, shows it modally and returns the key of
 * the last copy written, or 0. B_OKClick checks the count, due-date rule and forecast fields and
 * saves a pending edit of the title. Then, in one transaction, it checks every new number for
 * duplicates, inserts each copy with its value, due date and costs, and commits. Contract mode is
 * read from Label6's visibility, which Prepara sets.
 */
#include "payables/U_GerarParcelasContasPagar.h"

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/titulo_pagar_periferia_regras.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/transacao.h"
#include "platform/ui/screen.h"

#include "shell/C_Declarado.h"
#include "shell/U_Consultas.h"
#include "shell/U_FuncoesGerais.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zanto::payables {

ZANTO_SCREEN(TF_GerarParcelasContasPagar, "U_GerarParcelasContasPagar");

FormVar<TF_GerarParcelasContasPagar> F_GerarParcelasContasPagar;

namespace {

// Throws while the list is closed; every read of the title goes through that list's current row.
TQuery& TituloDaParcela() {
    if (!F_Titulo_Pagar) throw Exception("the payable list is not open");
    return F_Titulo_Pagar->Q_TituloPagar;
}

std::string ValorParcelaTexto(double v) { return FormatFloat("##,###,##0.00", v); }

// Index 0 is fixed date and 1 is fixed day; any other index, including -1 with no choice, means
// projection by days.
RegraVencimentoPagar RegraEscolhida(int indice) {
    return indice == 0   ? RegraVencimentoPagar::DataFixa
           : indice == 1 ? RegraVencimentoPagar::DiaFixo
                         : RegraVencimentoPagar::ProjecaoDias;
}

} // namespace

// B_OK needs the Include right. The local search fills EditEmpresaLocal from result column 1.
// Panel2 stays hidden until a forecast is chosen.
TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(TComponent* owner) : shell::TF_Single_Form(owner) {
    InheritUi<Ui::TF_GerarParcelasContasPagar>(this);
    BindData("U_GerarParcelasContasPagar");
    // The day of month is typed and shown as a whole number.
    edtDiaFixo->DisplayFormat = "0";
    edtDiaFixo->DecimalPlaces = 0;
    RadioGroup1->OnClick = Handler(&TF_GerarParcelasContasPagar::RadioGroup1Click);
    cxRadioGroup1->OnClick = Handler(&TF_GerarParcelasContasPagar::cxRadioGroup1Click);
    Edit1->OnExit = Handler(&TF_GerarParcelasContasPagar::Edit1Exit);
    EditEmpresaLocal->OnExit = Handler(&TF_GerarParcelasContasPagar::EditEmpresaLocalExit);
    B_OK->OnClick = Handler(&TF_GerarParcelasContasPagar::B_OKClick);
    shell::TPesquisa local{.botao = "B_Local",
                           .dialogo = shell::Dialogo::PesquisaGlobal2,
                           .sql = "SQL_PesquisaLocal",
                           .colunaResultado = 1,
                           .palavra = true,
                           .operadorPadrao = 1,
                           .campoPadrao = 2};
    local.edit = "EditEmpresaLocal";
    shell::Declara(*this, {.pesquisas = {local}, .acoes = {{"B_OK", shell::Direito::Incluir}}});
    Panel2->SetVisible(false);
}

// Correct only after Prepara has set Label6's visibility.
bool TF_GerarParcelasContasPagar::ModoContrato() const { return Label6->Visible(); }

// vencimento_ is kept so RadioGroup1Click can restore the date later. Contract mode starts on
// fixed date (index 0); otherwise it starts on projection (index 2).
void TF_GerarParcelasContasPagar::Prepara(const std::string& quantidade, double valor, TDateTime vencimento,
                                          bool contrato) {
    Edit1->SetText(quantidade);
    Label7->SetCaption(ValorParcelaTexto(valor));
    vencimento_ = vencimento;
    cxDateEdit1->SetDate(vencimento);
    for (TControl* c : std::initializer_list<TControl*>{Label5, Label8, Label6, DBText1})
        c->SetVisible(contrato);
    // Bound to the list's data source, or to none while the list is closed.
    DBText1->SetDataSource(F_Titulo_Pagar ? &F_Titulo_Pagar->DS_TituloPagar : nullptr);
    RadioGroup1->SetItemIndex(contrato ? 0 : 2);
    // Called directly so the visible fields match the choice even if SetItemIndex fires no click.
    RadioGroup1Click(this);
}

void TF_GerarParcelasContasPagar::FormShow(TObject* Sender) {
    shell::TF_Single_Form::FormShow(Sender);
    // The count text is normalized on every show. v_new_sequencial is zeroed so closing without
    // generating returns 0. The forecast choice goes back to 0 each time.
    Edit1->SetText(TextoQuantidadeParcelas(Edit1->Text()));
    v_new_sequencial = 0;
    cxRadioGroup1->SetItemIndex(0);
    Panel2->SetVisible(false);
}

// Exactly one label/field pair stays visible, the one matching the chosen rule.
void TF_GerarParcelasContasPagar::RadioGroup1Click(TObject*) {
    const RegraVencimentoPagar regra = RegraEscolhida(RadioGroup1->ItemIndex());
    const bool fixa = regra == RegraVencimentoPagar::DataFixa;
    const bool dia = regra == RegraVencimentoPagar::DiaFixo;
    const bool projecao = regra == RegraVencimentoPagar::ProjecaoDias;
    Label2->SetVisible(fixa);
    cxDateEdit1->SetVisible(fixa);
    Label3->SetVisible(projecao);
    Edit2->SetVisible(projecao);
    Label9->SetVisible(dia);
    edtDiaFixo->SetVisible(dia);
    // Switching back to fixed date puts the stored due date back, unless none was stored (value
    // 0).
    if (fixa && vencimento_.value != 0) cxDateEdit1->SetDate(vencimento_);
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click(TObject*) {
    const bool previsao = cxRadioGroup1->ItemIndex() == 1;
    // The panel is filled from the title only when it is being opened, so edits survive later
    // clicks on the same choice. A null emission date clears the field.
    if (previsao && !Panel2->Visible() && F_Titulo_Pagar) {
        TQuery& t = TituloDaParcela();
        EditEmpresaLocal->SetText(t.FieldByName("CODIGO_EMPRESA_LOCAL").AsString());
        Label10->SetCaption(t.FieldByName("RAZAO_SOCIAL_LOCAL").AsString());
        if (t.FieldByName("DATA_EMISSAO").IsNull())
            cxDateEdit2->SetText("");
        else
            cxDateEdit2->SetDate(t.FieldByName("DATA_EMISSAO").AsDateTime());
    }
    Panel2->SetVisible(previsao);
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit(TObject*) {
    // An empty code leaves the previous name in Label10.
    if (Trim(EditEmpresaLocal->Text()).empty()) return;
    Label10->SetCaption(shell::BuscaCampo("ZANTO_FIS.EMPRESA", "Razao_social", "Codigo_Empresa",
                                          shell::Condicao(), Variant(Trim(EditEmpresaLocal->Text())))
                            .toString());
}

// Shows the error, moves focus if possible, and throws EAbort to leave the handler without a
// further message; it never returns.
void TF_GerarParcelasContasPagar::RecusaParcelas(const std::string& texto, TWinControl* foco) {
    MessageDlg(texto, MsgDlgType::Error, mbOK);
    if (foco && foco->CanFocus()) foco->SetFocus();
    throw EAbort();
}

void TF_GerarParcelasContasPagar::Edit1Exit(TObject*) {
    // Label4 is shown only once the count is not empty, and in contract mode Label8 then shows the
    // contract value.
    if (Trim(Edit1->Text()).empty()) RecusaParcelas(kDigiteQuantidadeParcelas, Edit1);
    Label4->SetVisible(true);
    if (ModoContrato() && F_Titulo_Pagar)
        Label8->SetCaption(ValorParcelaTexto(F_Titulo_Pagar->v_ValorContrato));
}

// The server's month arithmetic (its last day of month kept as the target
// month's last day).
TDateTime TF_GerarParcelasContasPagar::DiaFixo(TDateTime base, int parcela) {
    // One server query per instalment. The answer is parsed from text, and an answer that does not
    // parse throws with the instalment number.
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_DiaFixo"));
    q.ParamByName("DATA").SetAsDateTime(base);
    q.ParamByName("PARCELA").SetValue(parcela);
    q.Open();
    const auto d = TryStrToDateTime(q.Fields(0).AsString());
    if (!d) throw Exception("the server gave no due date for instalment " + std::to_string(parcela));
    return *d;
}

// W is the copy's value, K its new key, S the source title. If K already has costs, nothing is
// copied.
void TF_GerarParcelasContasPagar::CopiaCustoParcela(double W, double K, double S) {
    if (shell::Primeiro(Sql("SQL_TemCusto"), {{"SEQUENCIAL", Variant(K)}}).toInt() > 0) return;
    TQuery origem("Data_Base");
    origem.SQL.SetText(Sql("SQL_CustosOrigem"));
    origem.ParamByName("SEQUENCIAL").SetValue(S);
    origem.Open();
    std::vector<double> valores;
    for (origem.First(); !origem.Eof(); origem.Next())
        valores.push_back(origem.FieldByName("VALOR").AsFloat());
    // One value per source cost row is expected, in the same order; copia[k] is matched by row
    // position.
    const std::vector<double> copia = CustosDaParcela(valores, W);
    TQuery insere("Data_Base");
    insere.SQL.SetText(Sql("SQL_InsereCusto"));
    std::size_t k = 0;
    // Walks origem a second time from First, so row k lines up with copia[k].
    for (origem.First(); !origem.Eof(); origem.Next(), ++k) {
        insere.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(K);
        for (const char* c : {"CODIGO_OBJETO_CUSTO", "CODIGO_EMPENHO", "ORIGEM", "ID_HISTORICO"})
            insere.ParamByName(c).SetValue(origem.FieldByName(c).Value());
        insere.ParamByName("VALOR").SetValue(copia[k]);
        insere.ExecSQL();
    }
}

void TF_GerarParcelasContasPagar::B_OKClick(TObject*) {
    const auto quantidade = InteiroDigitado(Edit1->Text());
    // A missing count or one below 1 (e.g. "0") is refused before anything else.
    if (!quantidade || *quantidade < 1) RecusaParcelas(kDigiteQuantidadeParcelas, Edit1);
    const RegraVencimentoPagar regra = RegraEscolhida(RadioGroup1->ItemIndex());
    int dias = 0;
    if (regra == RegraVencimentoPagar::ProjecaoDias) {
        const auto d = InteiroDigitado(Edit2->Text());
        // The day count is read only for the projection rule.
        if (!d) RecusaParcelas(kPrazoParcelasInvalido, Edit2);
        dias = *d;
    }
    const bool contrato = ModoContrato();
    const bool previsao = cxRadioGroup1->ItemIndex() == 1;
    TQuery& titulo = TituloDaParcela();
    // The copies' origin: a forecast chosen, or the title's own; a forecast
    // copy takes the title's value.
    const std::string origem = previsao ? "P" : titulo.FieldByName("ORIGEM").AsString();
    {
        const double valor = titulo.FieldByName("VALOR").AsFloat();
        // Compared in cents, so 0.004 rounds to 0 and is refused, as is any negative value.
        if (std::llround(valor * 100) <= 0) RecusaParcelas("Valor deve ser digitado !", Edit1);
        // The contract value is passed only in contract mode, along with whether the copies'
        // origin is a forecast.
        if (const auto recusa = RecusaSerieDeParcelas(
                *quantidade, valor, contrato ? std::optional(F_Titulo_Pagar->v_ValorContrato) : std::nullopt,
                origem == "P"))
            RecusaParcelas(*recusa, Edit1);
    }
    // Answering No leaves the database untouched.
    if (MessageDlg(kConfirmaParcelas, MsgDlgType::Information, mbYes | mbNo) !=
        static_cast<int>(ModalResult::Yes))
        return;

    auto& detalhe = F_Titulo_Pagar_Detalhe;
    // A pending edit of the title is saved first, but only while the detail screen is active, the
    // title has no DATA_BAIXA, and it is in edit or insert. The list's utiliza_devolucao flag
    // chooses which save runs.
    if (detalhe && detalhe->AtivaOuDesativa && titulo.FieldByName("DATA_BAIXA").IsNull() &&
        (titulo.State() == dsEdit || titulo.State() == dsInsert)) {
        if (F_Titulo_Pagar->utiliza_devolucao == 1)
            detalhe->Gravar(titulo);
        else
            detalhe->Grava();
    }
    // Read again after the save, so the series uses the saved value.
    const double V = titulo.FieldByName("VALOR").AsFloat();
    const SerieParcelasPagar serie = SerieDeParcelas(
        *quantidade, V, contrato ? std::optional(F_Titulo_Pagar->v_ValorContrato) : std::nullopt);
    // When the series has no copies, nothing is written, but the success message still shows.
    if (serie.copias > 0) {
        // A failed split check aborts without a further message.
        if (detalhe && !detalhe->Verifica_Rateio()) throw EAbort();
        Variant local, emissao;
        if (previsao) {
            if (Trim(EditEmpresaLocal->Text()).empty())
                RecusaParcelas(kInformeEmpresaLocal, EditEmpresaLocal);
            // Every copy takes it as typed: a whole number among the user's companies.
            const auto empresa = InteiroDigitado(EditEmpresaLocal->Text());
            if (!empresa ||
                shell::Primeiro(Sql("SQL_LocalPermitido"), {{"CODIGO_EMPRESA", Variant(*empresa)}}).toInt() ==
                    0)
                RecusaParcelas("Local de Cobrança não permitido para este usuário! ", EditEmpresaLocal);
            if (!cxDateEdit2->TypedDate()) RecusaParcelas(kInformeEmissao, cxDateEdit2);
            local = Variant(*empresa);
            emissao = Variant(*cxDateEdit2->TypedDate());
        }
        const double S = titulo.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
        const std::vector<std::string> numeros =
            NumerosDasParcelas(titulo.FieldByName("NUMERO_TITULO").AsString(), serie.copias, contrato);
        // Every number first, under the run's own write lock: a duplicate
        // leaves nothing written, and a second clerk splitting the same
        // title waits and then meets these copies' numbers.
        TransacaoOuSavepoint frame(shell::BaseDeDados());
        for (std::size_t i = 0; i < numeros.size(); ++i) {
            const int repetidos =
                shell::Primeiro(
                    Sql("SQL_Duplicado"),
                    {{"NUMERO_TITULO", Variant(numeros[i])},
                     {"CODIGO_EMPRESA", titulo.FieldByName("CODIGO_EMPRESA").Value()},
                     {"SEQUENCIAL_ESPECIE_TITULO", titulo.FieldByName("SEQUENCIAL_ESPECIE_TITULO").Value()},
                     {"CODIGO_FORNECEDOR", titulo.FieldByName("CODIGO_FORNECEDOR").Value()}})
                    .toInt();
            // A number is refused if it exists already or appears earlier in this series: for
            // numbers A, B, A, the check at i = 2 finds A at position 0.
            if (repetidos > 0 ||
                std::count(numeros.begin(), numeros.begin() + static_cast<long>(i), numeros[i]) > 0) {
                frame.Desfaz(); // the lock goes before the message waits for the user
                MessageDlg(kParcelaPagarDuplicada, MsgDlgType::Warning, mbOK);
                return;
            }
        }
        // The typed fixed date is used if there is one, else the stored due date.
        const TDateTime base = cxDateEdit1->TypedDate().value_or(vencimento_);
        std::vector<TDateTime> vencimentos = VencimentosParcelasPagar(regra, base, serie.copias, dias);
        // For fixed day, each instalment's date is asked of the server, one query per instalment.
        if (regra == RegraVencimentoPagar::DiaFixo)
            for (int i = 1; i <= serie.copias; ++i)
                vencimentos.push_back(DiaFixo(base, i));
        v_new_sequencial = 0;
        double ultima = 0;
        for (int i = 1; i <= serie.copias; ++i) {
            // A new key from the server for each copy.
            const double K = shell::Primeiro(Sql("SQL_NovaChave"), {}).toDouble();
            std::optional<double> restoNota;
            // Only the last instalment of a plain split (neither forecast nor contract) asks for
            // the note's remainder; a null answer leaves none.
            if (!previsao && !contrato && i == *quantidade) {
                const Variant r = shell::Primeiro(Sql("SQL_RestoNota"), {{"SEQUENCIAL", Variant(S)}});
                if (!r.isNullOrEmpty()) restoNota = r.toDouble();
            }
            const double W = ValorDaParcela(serie, *quantidade, i, V, origem == "P", restoNota);
            // Label7 shows the last instalment's value when it came from a positive remainder.
            if (restoNota && *restoNota > 0) Label7->SetCaption(ValorParcelaTexto(W));
            // After the loop it holds the number of the last copy written.
            v_numero_titulo = numeros[static_cast<std::size_t>(i - 1)];
            TQuery insere("Data_Base");
            insere.SQL.SetText(Sql("SQL_InsereParcela"));
            insere.ParamByName("NOVA_CHAVE").SetValue(K);
            // Outside a forecast, emission and local stay null Variants.
            insere.ParamByName("EMISSAO").SetValue(emissao);
            insere.ParamByName("VENCIMENTO").SetAsDateTime(vencimentos[static_cast<std::size_t>(i - 1)]);
            insere.ParamByName("VALOR").SetValue(W);
            insere.ParamByName("NUMERO_TITULO").SetAsString(v_numero_titulo);
            insere.ParamByName("ORIGEM").SetAsString(origem);
            insere.ParamByName("LOCAL").SetValue(local);
            insere.ParamByName("SEQUENCIAL").SetValue(S);
            insere.ExecSQL();
            // The costs are copied inside the same transaction as the copy they belong to.
            CopiaCustoParcela(W, K, S);
            ultima = K;
        }
        frame.Confirma();
        // Published only after the commit. v_new_sequencial was zeroed above, so an exception
        // before this line leaves 0.
        v_new_sequencial = ultima;
    }
    MessageDlg(kParcelasPagarGeradas, MsgDlgType::Information, mbOK);
    if (Edit1->CanFocus()) Edit1->SetFocus();
}

// In contract mode the count is the contract value over the title value with six decimals, e.g.
// 1200 / 300 gives "4.000000". FormShow normalizes that text. A title value of 0, or non-contract
// mode, gives "1".
double MostraGerarParcelasContasPagar(TF_GerarParcelasContasPagar& dialogo) {
    TQuery& titulo = TituloDaParcela();
    const double valor = titulo.FieldByName("VALOR").AsFloat();
    const bool contrato = F_Titulo_Pagar->v_CadastroContrato;
    std::string quantidade = "1";
    if (contrato && valor != 0) {
        char texto[64];
        std::snprintf(texto, sizeof texto, "%.6f", F_Titulo_Pagar->v_ValorContrato / valor);
        quantidade = texto;
    }
    // The stored base date is the title's original due date.
    dialogo.Prepara(quantidade, valor, titulo.FieldByName("DATA_VENCIMENTO_ORIGINAL").AsDateTime(), contrato);
    dialogo.ShowModal();
    // The key of the last copy written, or 0 when none was written or the dialog was closed.
    return dialogo.v_new_sequencial;
}

} // namespace zanto::payables
