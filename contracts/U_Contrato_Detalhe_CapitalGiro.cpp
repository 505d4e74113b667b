// The tab "Capital de Giro" of the contract record screen: the loan's
// instalments, their generation with the interest of each from the financial
// product's formula, their deletion, the lock of the loan's fields while
// instalments exist and the totals of the group "Valores".
//
// Generating writes every instalment and its interest in one transaction: a
// failure on any of them leaves the loan without instalments (the contract's
// own save before it stays).
#include "contracts/U_Contrato_Detalhe.h"

#include "contracts/AbreTitulos.h"
#include "payables/U_Titulo_Pagar.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/formula.h"
#include "platform/core/formula_pasta.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/io/arquivos.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesGerais_Controles.h"

#include <cmath>
#include <set>

namespace zanto::contracts {

using namespace shell;

namespace {

// Totals columns that AtribuirTotais reads from the first instalment row and copies into the
// contract fields of the same name. Q_PagarCapitalAfterOpen also gives them a two-decimal display
// format.
constexpr const char* kTotais[] = {"TOTAL_VALOR_PAGO",       "TOTAL_VALOR_PAGO_JUROS",
                                   "TOTAL_VALOR_PAGO_GERAL", "TOTAL_VALOR_PENDENTE",
                                   "TOTAL_JUROS_APROPRIAR",  "TOTAL_VALOR_PENDENTE_GERAL"};

// Money columns of the instalment list that get the ",0.00" display format after each open. A name
// missing from the query is skipped because FindField returns null for it.
constexpr const char* kColunasValor[] = {"VALOR_AMORTIZACAO",       "VALOR_JUROS",           "VALOR_PARCELA",
                                         "LIQUIDACAO_AMORTIZACAO",  "LIQUIDACAO_JUROS",      "DIFERENCA",
                                         "VALOR_PARCELA_COM_JUROS", "VALOR_AMORTIZACAO_PAGO"};

// Finds the database the query runs on: the query's own database component first, then a lookup by
// its database name. With neither it throws EDatabaseError, so the generation frame never starts
// without a database.
TDatabase& BancoDa(TQuery& q) {
    if (TDatabase* db = q.Database()) return *db;
    if (TDatabase* db = TDatabase::Find(q.DatabaseName())) return *db;
    throw EDatabaseError(q.Describe("no database component named \"" + q.DatabaseName() + "\""));
}

// A value of the instalment row as the workbook takes it: dates as day
// numbers, texts that read as numbers; anything else none.
std::optional<double> ValorDaVariavel(const TField& f) {
    const Variant v = f.Value();
    if (v.isNullOrEmpty()) return std::nullopt;
    try {
        if (v.isDate()) return v.toDateTime().value;
        return v.toDouble();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Builds the index date for the warning message. Null, empty and date values go through toString
// unchanged. A number is read as a day number and formatted with DateToStr. A value that does not
// convert falls back to its plain text.
std::string DataComoTexto(const Variant& v) {
    if (v.isNullOrEmpty() || v.isDate()) return v.toString();
    try {
        return DateToStr(TDateTime(v.toDouble()));
    } catch (const std::exception&) {
        return v.toString();
    }
}

} // namespace

// Wires the instalment query to its update object with cached updates. Each Post stays in the
// cache until ApplyUpdates writes it and CommitUpdates clears it, which is why every writer below
// calls Post, ApplyUpdates and CommitUpdates in that order.
void TF_Contrato_Detalhe::CriaCapitalGiro() {
    Q_PagarCapital.SQL.SetText(Sql("SQL_PagarCapital"));
    ups_PagarCapital.InsertSQL.SetText(Sql("SQL_PagarCapital.insert"));
    ups_PagarCapital.ModifySQL.SetText(Sql("SQL_PagarCapital.modify"));
    ups_PagarCapital.DeleteSQL.SetText(Sql("SQL_PagarCapital.delete"));
    Q_PagarCapital.SetUpdateObject(&ups_PagarCapital);
    Q_PagarCapital.SetCachedUpdates(true);
    Q_PagarCapital.AfterOpen = [this](TDataSet& ds) { Q_PagarCapitalAfterOpen(ds); };
    Q_CamposFormula.SQL.SetText(Sql("SQL_CamposFormula"));

    // The grid is read-only; instalments are changed through their titles. Band 0 holds the
    // instalment and band 1 the settlement, because each column's banda is an index into the order
    // of the AddBand calls.
    cxGridDBBTV->SetDataSource(&DS_PagarCapital);
    cxGridDBBTV->SetEditing(false);
    cxGridDBBTV->AddBand("", 400);
    cxGridDBBTV->AddBand(QT_TR_NOOP("Liquidação"), 560);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
        int banda;
        bool soma;
    } colunas[] = {
        {"NUMERO_PARCELA", QT_TR_NOOP("Número"), 50, 0, false},
        {"DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 80, 0, false},
        {"VALOR_AMORTIZACAO", QT_TR_NOOP("Amortização"), 90, 0, true},
        {"VALOR_JUROS", QT_TR_NOOP("Juros"), 80, 0, true},
        {"VALOR_PARCELA_COM_JUROS", QT_TR_NOOP("Valor Parcela"), 90, 0, true},
        {"SEQUENCIAL_TITULO_PAGAR", QT_TR_NOOP("Chave"), 60, 1, false},
        {"NUMERO_TITULO", QT_TR_NOOP("Número"), 90, 1, false},
        {"DATA_LIQUIDACAO", QT_TR_NOOP("Data"), 80, 1, false},
        {"VALOR_AMORTIZACAO_PAGO", QT_TR_NOOP("Amortização"), 90, 1, true},
        {"LIQUIDACAO_JUROS", QT_TR_NOOP("Juros"), 80, 1, true},
        {"LIQUIDACAO_AMORTIZACAO", QT_TR_NOOP("Valor Parcela"), 90, 1, true},
        {"DIFERENCA", QT_TR_NOOP("Difrença"), 80, 1, true},
    };
    // Only columns marked soma get a footer sum. The footer itself is switched on after all
    // columns exist.
    for (const auto& c : colunas) {
        TcxGridDBColumn& col = cxGridDBBTV->AddColumn(c.campo, c.titulo, c.largura);
        col.SetBandIndex(c.banda);
        if (c.soma) col.SetFooterSummary(skSum, ",0.00");
    }
    cxGridDBBTV->SetFooter(true);

    btnGeraParcela->OnClick = Handler(&TF_Contrato_Detalhe::btnGeraParcelaClick);
    btnExcluirParcelas->OnClick = Handler(&TF_Contrato_Detalhe::btnExcluirParcelasClick);
    btnModificaParcelas->OnClick = Handler(&TF_Contrato_Detalhe::btnModificaParcelasClick);
    // A double-click edits only when the modify button is enabled, which HabilitaCapitalGiro
    // allows only while instalments are listed.
    cxGridDBBTV->OnDblClick = [this](TObject*) {
        if (btnModificaParcelas->Enabled()) btnModificaParcelas->Click();
    };
    // Leaving the gross value recomputes the loan's derived figures through CalculaCapitalGiro.
    edtValorbruto->OnExit = [this](TObject*) { CalculaCapitalGiro(); };
}

// Close comes first so the new ID_CONTRATO parameter takes effect. Opening fires
// Q_PagarCapitalAfterOpen, which formats the columns and copies the totals into the contract.
void TF_Contrato_Detalhe::AbreParcelasCapital() {
    Q_PagarCapital.Close();
    Q_PagarCapital.ParamByName("ID_CONTRATO").SetValue(Contrato().FieldByName("ID_CONTRATO").Value());
    Q_PagarCapital.Open();
}

void TF_Contrato_Detalhe::Q_PagarCapitalAfterOpen(TDataSet& ds) {
    for (const char* c : kColunasValor)
        if (TField* f = ds.FindField(c)) f->DisplayFormat = ",0.00";
    for (const char* c : kTotais)
        if (TField* f = ds.FindField(c)) f->DisplayFormat = ",0.00";
    AtribuirTotais();
}

// Works only while the contract is in edit and the list is open. It moves the list's cursor to the
// first row and reads every total from there. An empty list sets each contract total that exists
// to Null.
void TF_Contrato_Detalhe::AtribuirTotais() {
    if (!Editando() || !Q_PagarCapital.Active()) return;
    Q_PagarCapital.First();
    for (const char* c : kTotais)
        if (TField* destino = Contrato().FindField(c))
            destino->SetValue(Q_PagarCapital.IsEmpty() ? Variant() : Q_PagarCapital.FieldByName(c).Value());
}

// Does nothing outside edit. The rules function takes the value, the term (Null when the spin box
// is empty) and the interest. Its rate, term, amortisation, instalment and interest to appropriate
// overwrite the contract fields.
void TF_Contrato_Detalhe::CalculaCapitalGiro() {
    if (!Editando()) return;
    TQuery& c = Contrato();
    const AmortizacaoContrato a = contracts::CalculaCapitalGiro(
        c.FieldByName("VALOR").Value(), PrazoInformado(), c.FieldByName("CAPITAL_JUROS").Value());
    c.FieldByName("CAPITAL_TAXA").SetValue(Variant(a.taxa));
    c.FieldByName("CAPITAL_PRAZO").SetValue(a.prazo);
    c.FieldByName("CAPITAL_VALOR_AMORTIZACAO").SetValue(Variant(a.amortizacao));
    c.FieldByName("CAPITAL_PARCELA").SetValue(Variant(a.parcela));
    c.FieldByName("CAPITAL_JUROS_APROPRIAR").SetValue(Variant(a.jurosApropriar));
}

// Fields stay editable only while the list is closed or has no instalments. Once instalments
// exist, the loan's inputs are locked so they cannot drift from the stored schedule.
void TF_Contrato_Detalhe::HabilitaCapitalGiro() {
    HabilitaCapitalGiro(!Q_PagarCapital.Active() || Q_PagarCapital.IsEmpty());
}

// With permite true, generation is on, the code edits are white and the panel is enabled, while
// modify and delete are off. With false, everything is reversed and the edits turn grey.
void TF_Contrato_Detalhe::HabilitaCapitalGiro(bool permite) {
    btnGeraParcela->SetEnabled(permite);
    for (TControl* c : std::initializer_list<TControl*>{edtBanco, edtContaCorrente, edtValorbruto, edtPrazo,
                                                        NumEditProdutoFinanceiro})
        c->SetColor(permite ? clWindow : clBtnFace);
    HabilitaControles(pnlCapitalGiro, permite);
    // The names beside the codes only show.
    lblDescBanco->SetReadOnly(true);
    lblContaCorrente->SetReadOnly(true);
    btnModificaParcelas->SetEnabled(!permite);
    btnExcluirParcelas->SetEnabled(!permite);
}

// The rules function returns the first refusal, or nothing when all fields pass. On a refusal the
// message is shown, focus moves to the control of the refused field, and false is returned.
bool TF_Contrato_Detalhe::ValidaCamposCapitalGiro() {
    TQuery& c = Contrato();
    const auto recusa = contracts::ValidaCamposCapitalGiro(
        {PrazoInformado(), c.FieldByName("VALOR").Value(), c.FieldByName("DATA").Value(),
         c.FieldByName("CAPITAL_DATA_CREDITO").Value(), c.FieldByName("CAPITAL_CONTA_CORRENTE").Value(),
         c.FieldByName("CAPITAL_CODIGO_BANCO").Value()});
    if (!recusa) return true;
    MessageDlg(recusa->mensagem, MsgDlgType::Error, mbOK);
    TWinControl* campo = nullptr;
    switch (recusa->campo) {
    case CampoCapital::Prazo:
        campo = edtPrazo;
        break;
    case CampoCapital::Valor:
        campo = edtValorbruto;
        break;
    case CampoCapital::Data:
        campo = edtDataEmissao;
        break;
    case CampoCapital::DataCredito:
        campo = edtDataCredito;
        break;
    case CampoCapital::ContaCorrente:
        campo = edtContaCorrente;
        break;
    case CampoCapital::Banco:
        campo = edtBanco;
        break;
    }
    // The control may sit on a hidden tab or be disabled, so focus is only set where CanFocus
    // allows it.
    if (campo && campo->CanFocus()) campo->SetFocus();
    return false;
}

// Reads the title defaults of the contract's type. With no row, three Nulls go to
// RecusaTipoContratoTitulo, which decides the refusal. A query error is shown and counts as a
// refusal.
bool TF_Contrato_Detalhe::ValidaTipoContratoTitulo() {
    TQuery q("Data_Base");
    try {
        q.SQL.SetText(Sql("SQL_TipoContratoTitulo"));
        q.ParamByName("id_tipo_contrato").SetValue(Contrato().FieldByName("ID_TIPO_CONTRATO").Value());
        q.Open();
    } catch (const std::exception& e) {
        MessageDlg(e.what(), MsgDlgType::Error, mbOK);
        return false;
    }
    const bool vazio = q.IsEmpty();
    const std::string recusa =
        RecusaTipoContratoTitulo({vazio ? Variant() : q.FieldByName("CODIGO_FORNECEDOR_TIT").Value(),
                                  vazio ? Variant() : q.FieldByName("CODIGO_CONTA_CONTABIL_TIT").Value(),
                                  vazio ? Variant() : q.FieldByName("PREFIXO_DOCUMENTO_TIT").Value()});
    if (recusa.empty()) return true;
    MessageDlg(recusa, MsgDlgType::Error, mbOK);
    return false;
}

// Returns true only when the settled-instalment query returns no rows. Any row, or a query error,
// is shown and refuses.
bool TF_Contrato_Detalhe::VerificaParcelasBaixadas() {
    TQuery q("Data_Base");
    try {
        q.SQL.SetText(Sql("SQL_ParcelasBaixadas"));
        q.ParamByName("id_contrato").SetValue(Contrato().FieldByName("ID_CONTRATO").Value());
        q.Open();
    } catch (const std::exception& e) {
        MessageDlg(e.what(), MsgDlgType::Error, mbOK);
        return false;
    }
    if (q.IsEmpty()) return true;
    MessageDlg(kMsgParcelasBaixadas, MsgDlgType::Error, mbOK);
    return false;
}

// An unsaved contract without ID_CONTRATO counts 0 without querying. Otherwise the stored count
// comes from the QUANTIDADE column, and unlike the checks above, a query error propagates to the
// caller.
int TF_Contrato_Detalhe::ParcelasGravadas() {
    const Variant id = Contrato().FieldByName("ID_CONTRATO").Value();
    if (id.isNullOrEmpty()) return 0;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_ParcelasDoContrato"));
    q.ParamByName("ID_CONTRATO").SetValue(id);
    q.Open();
    return q.FieldByName("QUANTIDADE").AsInteger();
}

void TF_Contrato_Detalhe::btnGeraParcelaClick(TObject*) {
    // The list may miss stored instalments (it joins their titles and the
    // company's parameters): the table itself decides.
    if (ParcelasGravadas() > 0) {
        MessageDlg(kMsgJaPossuiParcelas, MsgDlgType::Error, mbOK);
        return;
    }
    // Saving first gives a new contract its ID and stores the edited loan values the instalments
    // rely on. Edit is then reentered so the screen stays editable.
    if (Editando()) {
        Grava();
        Contrato().Edit();
    }
    TQuery& c = Contrato();
    if (c.FieldByName("VENCIMENTO_1A_PARCELA").IsNull()) {
        MessageDlg(kMsgVencimentoPrimeira, MsgDlgType::Warning, mbOK);
        if (DTEDT_VencimentoParcela->CanFocus()) DTEDT_VencimentoParcela->SetFocus();
        return;
    }
    // Only a positive product id loads the product. A product whose FORMULA_VALIDA is "N" stops
    // generation before anything is asked or written.
    const Variant produto = c.FieldByName("ID_PRODUTO_FINANCEIRO").Value();
    if (!produto.isNullOrEmpty() && produto.toDouble() > 0) BuscaProduto(produto);
    if (Q_ProdutoFinanceiro.Active() && !Q_ProdutoFinanceiro.IsEmpty() &&
        Trim(Q_ProdutoFinanceiro.FieldByName("FORMULA_VALIDA").AsString()) == "N") {
        MessageDlg(MsgFormulaComErros(Q_ProdutoFinanceiro.FieldByName("ID_ROTINA_CALCULO").Value(),
                                      Q_ProdutoFinanceiro.FieldByName("NOME_ROTINA").Value()),
                   MsgDlgType::Warning, mbOK);
        return;
    }
    MainTable = &c;
    GeraParcelasCapitalGiro();
    // Reopening shows the stored rows and, through AfterOpen, refreshes the contract's totals.
    AbreParcelasCapital();
}

void TF_Contrato_Detalhe::GeraParcelasCapitalGiro() {
    // Confirmation and both validations come before anything is written, so a No or a refusal
    // leaves the database untouched.
    if (MessageDlg(kMsgConfirmaGerar, MsgDlgType::Confirmation, mbYesNo) != mrYes) return;
    if (!ValidaCamposCapitalGiro() || !ValidaTipoContratoTitulo()) return;

    TQuery& c = Contrato();
    const Variant prazo = PrazoInformado();
    const Currency valor = c.FieldByName("VALOR").Value().toCurrency();
    // The schedule comes from the value, the term and the first due date. A non-empty refusal text
    // stops generation with that message.
    const Cronograma cronograma =
        CronogramaCapitalGiro(valor, prazo.toInt(), c.FieldByName("VENCIMENTO_1A_PARCELA").AsDateTime());
    if (!cronograma.recusa.empty()) {
        MessageDlg(cronograma.recusa, MsgDlgType::Error, mbOK);
        return;
    }
    // True when a product query is open and its FORMULA_VALIDA is not "S". In that case the
    // contract's CAPITAL_JUROS goes into each new row's VALOR_JUROS. The pass in
    // CalculaJurosParcelas afterwards writes VALOR_JUROS again on every listed instalment.
    const bool jurosDoContrato = Q_ProdutoFinanceiro.Active() &&
                                 Trim(Q_ProdutoFinanceiro.FieldByName("FORMULA_VALIDA").AsString()) != "S";
    const Variant jurosContrato = c.FieldByName("CAPITAL_JUROS").Value();

    if (!Q_PagarCapital.Active()) AbreParcelasCapital();
    // Opens a transaction on the instalments' database. Confirma commits it, and Desfaz rolls back
    // every instalment and interest written inside it.
    TransacaoOuSavepoint frame(BancoDa(Q_PagarCapital));
    try {
        // Each instalment is applied and committed to the cache on its own, so the database writes
        // it while the frame can still undo it.
        for (const ParcelaCapital& p : cronograma.parcelas) {
            // Runs with the 1-based number of each instalment before it is written. A hook that
            // throws sends the loop into the rollback below.
            if (AntesDeGravarParcela) AntesDeGravarParcela(p.numero);
            Q_PagarCapital.Append();
            Q_PagarCapital.FieldByName("ID_CONTRATO").SetValue(c.FieldByName("ID_CONTRATO").Value());
            // The instalment number is stored as text, for example "3".
            Q_PagarCapital.FieldByName("NUMERO_PARCELA").SetValue(Variant(std::to_string(p.numero)));
            Q_PagarCapital.FieldByName("DATA_VENCIMENTO").SetValue(Variant(p.vencimento));
            Q_PagarCapital.FieldByName("VALOR_AMORTIZACAO").SetValue(Variant(p.amortizacao.toDouble()));
            if (jurosDoContrato) Q_PagarCapital.FieldByName("VALOR_JUROS").SetValue(jurosContrato);
            Q_PagarCapital.FieldByName("VALOR_PARCELA").SetValue(Variant(p.amortizacao.toDouble()));
            Q_PagarCapital.FieldByName("DATA_LIQUIDACAO").Clear();
            Q_PagarCapital.FieldByName("LIQUIDACAO_AMORTIZACAO").SetValue(Variant(0.0));
            Q_PagarCapital.FieldByName("LIQUIDACAO_JUROS").SetValue(Variant(0.0));
            Q_PagarCapital.Post();
            Q_PagarCapital.ApplyUpdates();
            Q_PagarCapital.CommitUpdates();
        }
        CalculaJurosParcelas();
        frame.Confirma();
    } catch (...) {
        frame.Desfaz();
        try {
            Q_PagarCapital.CancelUpdates();
            AbreParcelasCapital();
            HabilitaCapitalGiro();
        } catch (...) {
        }
        throw;
    }
    HabilitaCapitalGiro();
    // The list joins other tables and can show fewer rows than were written. For example, 12
    // written and 10 listed shows a warning carrying both counts.
    const int gravadas = static_cast<int>(cronograma.parcelas.size());
    if (Q_PagarCapital.RecordCount() < gravadas)
        MessageDlg(MsgParcelasNaoListadas(Q_PagarCapital.RecordCount(), gravadas), MsgDlgType::Warning, mbOK);
}

// The interest pass over the instalments the database just gave keys and
// titles to, first to last.
void TF_Contrato_Detalhe::CalculaJurosParcelas() {
    // Reopening loads the rows as stored, with the FORMULA and VALOR_CDI columns the pass reads.
    // The run's counter and index warning start fresh.
    AbreParcelasCapital();
    vPassagemJuros = PassagemJuros{};

    // Loads the workbook's variable names. Each name is matched to the instalment column of
    // exactly that name, and a name with no column keeps index -1, so it gets no value after
    // Limpa.
    Q_CamposFormula.Close();
    Q_CamposFormula.Open();
    std::vector<std::string> nomes;
    for (Q_CamposFormula.First(); !Q_CamposFormula.Eof(); Q_CamposFormula.Next())
        nomes.push_back(Q_CamposFormula.FieldByName("NOME").AsString());
    // Each variable takes the column of exactly its name.
    std::vector<int> coluna(nomes.size(), -1);
    for (std::size_t i = 0; i < nomes.size(); ++i)
        for (int k = 0; k < Q_PagarCapital.FieldCount(); ++k)
            if (Q_PagarCapital.Fields(k).FieldName() == nomes[i]) coluna[i] = k;

    FormulaPlanilha planilha(nomes);
    std::string definida;
    bool compilada = false;
    // The pass's trace files keep their numbered names in a folder of their
    // own, made at the first one.
    std::string pasta;
    std::set<std::string> falhasAvisadas;

    // The pass decides each row's step. SemIndice with avisa warns with the row's index date, and
    // Avalia evaluates the formula. Every other case leaves juros at 0, and that 0 is still
    // written.
    for (Q_PagarCapital.First(); !Q_PagarCapital.Eof(); Q_PagarCapital.Next()) {
        const std::string formula = Trim(Q_PagarCapital.FieldByName("FORMULA").AsString());
        const PassoJuros passo =
            vPassagemJuros.Proximo(formula, Q_PagarCapital.FieldByName("VALOR_CDI").Value());
        double juros = 0;
        if (passo.acao == AcaoJuros::SemIndice && passo.avisa) {
            MessageDlg(
                MsgSemIndice(Variant(DataComoTexto(Q_PagarCapital.FieldByName("DATA_INDICE").Value()))),
                MsgDlgType::Warning, mbOK);
        } else if (passo.acao == AcaoJuros::Avalia) {
            planilha.Limpa();
            for (std::size_t i = 0; i < nomes.size(); ++i)
                if (coluna[i] >= 0) planilha.Valor(i, ValorDaVariavel(Q_PagarCapital.Fields(coluna[i])));
            const std::string texto = JuntaLinhas(formula);
            // The workbook is redefined only when the joined formula text changes. Twelve rows
            // sharing one formula therefore call Define once.
            if (!compilada || texto != definida) {
                planilha.Define(texto);
                definida = texto;
                compilada = true;
            }
            const ResultadoFormula r = planilha.Calcula();
            // A failure is told once per run and text (a formula that does
            // not compile fails alike on every instalment), never once per
            // instalment inside the open transaction.
            if (r.ok)
                juros = r.valor;
            else if (falhasAvisadas.insert(r.erro).second)
                MessageDlg(kMsgFalhaJuros + r.erro, MsgDlgType::Error, mbOK);
            // The trace folder is created on the first evaluated row and reused for the rest of
            // the run. Each file is named by the step's counter.
            try { // a failure is ignored
                if (pasta.empty()) pasta = io::CriaPastaUnica(PastaTemporaria(), "juros-");
                GravaPastaFormula(ArquivoRastroJuros(pasta, passo.contador), planilha, r, pasta);
            } catch (const std::exception&) {
            }
        }
        // Writes the row's interest, the computed value or 0 when the formula failed or was not
        // evaluated, and applies it before moving on.
        Q_PagarCapital.Edit();
        Q_PagarCapital.FieldByName("VALOR_JUROS").SetValue(Variant(juros));
        Q_PagarCapital.Post();
        Q_PagarCapital.ApplyUpdates();
        Q_PagarCapital.CommitUpdates();
    }
}

// The focused instalment's title through the payable list; a due date the
// title took moves the instalment's.
void TF_Contrato_Detalhe::btnModificaParcelasClick(TObject*) {
    // Needs a listed instalment whose title key can be passed to the payable screen.
    if (!Q_PagarCapital.Active() || Q_PagarCapital.IsEmpty()) return;
    const Variant chave = Q_PagarCapital.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    MainTable = &Contrato();
    // After the title screen closes, the callback returns unless the list is still on this title.
    // It then copies the title's due date into the instalment when that date is set and differs,
    // or when the instalment has none. The copy is applied at once.
    AlteraTituloPagar(
        {Application(), this, {}}, chave,
        {.valorContrato = Contrato().FieldByName("VALOR").AsFloat(),
         .passoMostrar = true,
         .capitalGiro = true,
         .notaEntradaFechada = false,
         .depois = [this, &chave](payables::TF_Titulo_Pagar& lista) {
             TQuery& titulo = lista.Q_TituloPagar;
             if (!titulo.Active() || titulo.IsEmpty() ||
                 titulo.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value() != chave)
                 return;
             const Variant vencimento = titulo.FieldByName("DATA_VENCIMENTO").Value();
             TField& parcela = Q_PagarCapital.FieldByName("DATA_VENCIMENTO");
             if (vencimento.isNullOrEmpty() ||
                 (!parcela.IsNull() && vencimento.toDateTime().value == parcela.AsDateTime().value))
                 return;
             Q_PagarCapital.Edit();
             parcela.SetValue(vencimento);
             Q_PagarCapital.Post();
             Q_PagarCapital.ApplyUpdates();
             Q_PagarCapital.CommitUpdates();
         }});
}

// Deletes only after confirmation and when no instalment is settled. Rows are deleted from the
// first until the list is empty, and each deletion is written as soon as it is made.
void TF_Contrato_Detalhe::btnExcluirParcelasClick(TObject*) {
    if (MessageDlg(kMsgConfirmaExcluir, MsgDlgType::Confirmation, mbYesNo) != mrYes) return;
    if (!VerificaParcelasBaixadas()) return;
    Q_PagarCapital.First();
    while (!Q_PagarCapital.IsEmpty()) {
        Q_PagarCapital.Delete();
        Q_PagarCapital.ApplyUpdates();
        Q_PagarCapital.CommitUpdates();
    }
    // After a full deletion the list is empty, so the loan's fields become editable again and
    // generation is re-enabled.
    HabilitaCapitalGiro(Q_PagarCapital.IsEmpty());
}

} // namespace zanto::contracts
