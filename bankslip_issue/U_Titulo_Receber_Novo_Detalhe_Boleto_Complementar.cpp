/*
 * Turns the receivable title handed in Origem into a complementary title with its own account,
 * species, bank, current account, due date and value type, and then prints its boleto. FormShow
 * fills the edits from the origin row and proposes the next free title number. The exit handlers
 * check each code against the database and keep v_sequencial_conta_corrente in step with the
 * account shown. B_Gravar switches between Gera, which runs the creating SQL in one transaction,
 * and Desfaz, which deletes the result while no boleto is stored or registered.
 * Q_TituloReceberGerado holds the created title, and Estado sets the buttons to match.
 */
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include "bankslip_issue/U_EdocImpressaoBoleto.h"
#include "bankslip_issue/U_MapeamentoDadosPlugBoleto.h"
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/screen.h"
#include "receivables/titulo_receber_regras.h"
#include "shell/C_Declarado.h"
#include "shell/U_Consultas.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal.h"

#include <algorithm>
#include <cmath>

namespace zanto::bankslip_issue {

FormVar<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
ZANTO_SCREEN(TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar,
             "U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar");

namespace {

constexpr const char* kBancoInvalidoComplementar = "Banco inválido! Verifique!";

// Throws instead of returning null, so Gera and Desfaz never open a transaction frame on a missing
// database.
TDatabase& BancoComplementar() {
    TDatabase* db = TDatabase::Find("Data_Base");
    if (!db) throw Exception("Banco de dados \"Data_Base\" não encontrado");
    return *db;
}

// A number edit's code as text: empty for none.
std::string CodigoComplementar(const TCurrencyEdit& e) {
    // FormatFloat is not used: FloatToStr gives "12" for 12, and zero, the empty edit, yields the
    // empty string.
    const double v = e.Value();
    return v == 0 ? std::string() : FloatToStr(v);
}

// Zero becomes a null Variant, so Gera writes null for an empty contabil account, species or
// current account key.
Variant ValorOuNulo(double v) { return v == 0 ? Variant() : Variant(v); }

// An account number as the number edit shows it; 0 for one with letters.
double NumeroDaConta(const std::string& texto) { return TryStrToFloat(Trim(texto)).value_or(0); }

// A LIKE pattern that matches only the text itself.
std::string LiteralComplementar(const std::string& texto) {
    // Example: "12_A%" becomes "12\_A\%". A backslash is doubled the same way.
    std::string r;
    for (char c : texto) {
        if (c == '\\' || c == '%' || c == '_') r += '\\';
        r += c;
    }
    return r;
}

// Warns, moves focus to the field when it can take it, and raises EAbort, so nothing after a call
// runs.
void AvisaEVolta(const std::string& texto, TWinControl* campo) {
    MessageDlg(texto, MsgDlgType::Warning, mbOK);
    if (campo && campo->CanFocus()) campo->SetFocus();
    Abort();
}

} // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(
    TComponent* owner)
    : TF_Consult_Form5(owner) {
    InheritUi<Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(this);
    BindData("U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", Q_NumeroTitulo, Q_LocalizaTitulo,
             Q_TituloReceberGerado, DS_TituloReceberGerado, Q_VerificaBoleto);
    // The title comes from Origem, so the locate button is hidden.
    B_Localiza->SetVisible(false);
    // Codes and account numbers show as integers with no decimals.
    for (TCurrencyEdit* e : {edtContaContabil, edtEspecieCobranca, edtBanco, edtContaCorrente}) {
        e->DisplayFormat = "0";
        e->DecimalPlaces = 0;
    }
    cxRadioGroupValor->SetColumns(2);
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    B_Gravar->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick);
    b_imprime->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick);
    b_detalhe->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick);
    cxRadioGroupValor->OnClick =
        Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick);
    edtContaContabil->OnExit =
        Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit);
    edtEspecieCobranca->OnExit =
        Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit);
    edtBanco->OnEnter = Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter);
    edtBanco->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit);
    edtContaCorrente->OnEnter = Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter);
    edtContaCorrente->OnExit =
        Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit);
    btnContaCorrente->OnClick =
        Handler(&TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick);
    // Both queries key on the origin's CHAVE through Chave(), which sends 0 when no origin row is
    // available.
    Q_NumeroTitulo.BeforeOpen = [this](TDataSet&) {
        Q_NumeroTitulo.ParamByName("SEQUENCIAL").SetAsFloat(Chave());
    };
    Q_TituloReceberGerado.BeforeOpen = [this](TDataSet&) {
        Q_TituloReceberGerado.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(Chave());
    };
    // Money columns get two decimals and daily interest gets four. FindField skips any column the
    // SQL lacks.
    Q_TituloReceberGerado.AfterOpen = [this](TDataSet&) {
        for (const char* c : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"})
            if (TField* f = Q_TituloReceberGerado.FindField(c)) f->DisplayFormat = ",0.00";
        if (TField* f = Q_TituloReceberGerado.FindField("MORA_DIARIA")) f->DisplayFormat = ",0.0000";
    };

    // The contabil search reads Origem and the origin row, so it throws through Fonte() when no
    // origin title is set.
    shell::TPesquisa conta{.botao = "btnContaContabil", .sql = "SQL_PesquisaEmpenho", .colunaResultado = 2};
    conta.edit = "edtContaContabil";
    conta.parametros = [this](TQuery& q) {
        q.ParamByName("PLANO_CONTAS_UNIFICADO").SetValue(Origem.planoContasUnificado);
        q.ParamByName("CODIGO_EMPRESA").SetValue(Fonte().FieldByName("CODIGO_EMPRESA").Value());
    };
    shell::TPesquisa especie{.botao = "btnEspecieCobranca", .sql = "SQL_PesquisaEspecieCobranca"};
    especie.edit = "edtEspecieCobranca";
    shell::TPesquisa banco{.botao = "btnBanco", .sql = "SQL_PesquisaBanco", .colunaResultado = 2};
    banco.edit = "edtBanco";
    // The bank search records the code before it changes. edtBancoExit can then tell whether the
    // bank really changed and the account must be looked up again.
    banco.antes = [this] {
        OldCodBanco = edtBanco->Value();
        return true;
    };
    // Making the title and its boleto write; undoing it deletes, so the
    // undo also asks for the right to delete.
    shell::Declara(
        *this, {.pesquisas = {conta, especie, banco},
                .acoes = {{"B_Gravar", shell::Direito::Incluir}, {"b_imprime", shell::Direito::Incluir}}});
}

TDataSet& TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Fonte() const {
    // Every method that reads origin fields goes through here and throws on an unset, closed or
    // empty origin. Chave returns 0 for the same cases instead.
    if (!Origem.titulo || !Origem.titulo->Active() || Origem.titulo->IsEmpty())
        throw Exception("Título a receber de origem não informado.");
    return *Origem.titulo;
}

double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Chave() const {
    return Origem.titulo && Origem.titulo->Active() && !Origem.titulo->IsEmpty()
               ? Origem.titulo->FieldByName("CHAVE").AsFloat()
               : 0;
}

double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TituloGerado() const {
    // Returns 0 while nothing is created; Desfaz and b_imprimeClick use the result as the created
    // title's key.
    if (!Q_TituloReceberGerado.Active() || Q_TituloReceberGerado.IsEmpty()) return 0;
    return Q_TituloReceberGerado.FieldByName("CHAVE").AsFloat();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow(TObject* Sender) {
    TF_Consult_Form5::FormShow(Sender);
    TDataSet& t = Fonte();
    auto texto = [&t](const char* c) {
        return t.FieldByName(c).IsNull() ? std::string() : t.FieldByName(c).AsString();
    };
    txtCliente->SetCaption(texto("CODIGO_CLIENTE") + " - " + texto("RAZAO_SOCIAL_CLIENTE"));
    edtContaContabil->SetValue(t.FieldByName("CODIGO_EMPENHO").AsFloat());
    edtEspecieCobranca->SetValue(t.FieldByName("ID_ESPECIE_COBRANCA").AsFloat());
    // A correspondent bank, when set, supplies the bank, the account number and the account key in
    // place of the title's own.
    const bool correspondente = !t.FieldByName("BANCO_CORRESPONDENTE").IsNull();
    edtBanco->SetValue(t.FieldByName(correspondente ? "BANCO_CORRESPONDENTE" : "CODIGO_BANCO").AsFloat());
    const std::string numero = texto(correspondente ? "NUMERO_CONTA_CORRES" : "NUMERO_CONTA");
    // An account number containing letters shows as 0, while the key below still comes from the
    // row.
    edtContaCorrente->SetValue(NumeroDaConta(numero));
    v_sequencial_conta_corrente =
        t.FieldByName(correspondente ? "SEQ_CONTA_CORRESPONDENTE" : "SEQUENCIAL_CONTA_CORRENTE").AsFloat();
    NewCodBanco = edtBanco->Value();
    // Starts on item 1, the updated value.
    cxRadioGroupValor->SetItemIndex(1);
    MostraValor();
    txtDescricaoContaContabil->SetCaption(texto("DESCRICAO_EMPENHO"));
    txtDescricaoEspecieCobranca->SetCaption(texto("DESCRICAO_ESPECIE_COBRANCA"));
    txtDescricaoBanco->SetCaption(texto("NOME_BANCO"));
    txtDescricaoContaCorrente->SetCaption(texto("NOME_CONTA_CORRENTE"));
    // The server's day, not the workstation's.
    const TDateTime hoje = DateOf(shell::DataHoraServidor());
    const TDateTime vencimento = DateOf(t.FieldByName("DATA_VENCIMENTO").AsDateTime());
    // Example: due the 5th with today the 10th proposes the 10th; due the 20th keeps the 20th.
    edtDataVencimento->SetDate(vencimento < hoje ? hoje : vencimento);
    v_numero_titulo = ProximoNumeroTitulo();
    edtTitulo->SetText(v_numero_titulo);
    // Closing the query marks that nothing is created yet, so B_GravarClick goes to Gera.
    Q_TituloReceberGerado.Close();
    Estado(false);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormClose(TObject*, TCloseAction&) {
    fechaQueriesPlugBoleto();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::fechaQueriesPlugBoleto() {
    Q_VerificaBoleto.Close();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Estado(bool gerado) {
    // One button both creates and undoes; detail and print are enabled only for a created title.
    B_Gravar->SetCaption(gerado ? tr("&Desfazer").toStdString() : tr("&Gravar").toStdString());
    b_detalhe->SetEnabled(gerado);
    b_imprime->SetEnabled(gerado);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::MostraValor() {
    const TDataSet& t = Fonte();
    // Item 1 shows VALOR_ATUALIZADO and any other item shows VALOR_ABERTO. Gera sends the same
    // choice as "VT" or "VA".
    const char* coluna = cxRadioGroupValor->ItemIndex() == 1 ? "VALOR_ATUALIZADO" : "VALOR_ABERTO";
    txtValor->SetCaption(FormatFloat("###,###,##0.00", t.FieldByName(coluna).AsFloat()));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick(TObject*) { MostraValor(); }

std::string TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ProximoNumeroTitulo() {
    TDataSet& t = Fonte();
    Q_NumeroTitulo.Close();
    Q_NumeroTitulo.Open();
    const std::string numero = Q_NumeroTitulo.FieldByName("NUMERO_TITULO").AsString();
    const std::string separador = Trim(Q_NumeroTitulo.FieldByName("SEPARADOR_SUFIXO_PARCELA").AsString());
    const double empresa = t.FieldByName("CODIGO_EMPRESA").AsFloat();
    // The shared rule gets the base number and suffix separator, a formatter that builds a
    // candidate from a prefix and an installment, and a test that says whether a candidate is
    // taken.
    return receivables::ProximoNumeroTitulo(
        numero, separador,
        [empresa](const std::string& prefixo, int parcela) {
            return shell::FormataNumeroTitulo(prefixo, "", "", shell::CodigoEmpresa(empresa),
                                              shell::Parcela(parcela));
        },
        [&](const std::string& candidato) {
            Q_LocalizaTitulo.Close();
            // The candidate is escaped so its _ or % match only themselves; company, client and
            // title species narrow the search.
            Q_LocalizaTitulo.ParamByName("NUMERO_TITULO").SetAsString(LiteralComplementar(candidato));
            Q_LocalizaTitulo.ParamByName("CODIGO_EMPRESA").SetValue(t.FieldByName("CODIGO_EMPRESA").Value());
            Q_LocalizaTitulo.ParamByName("CODIGO_CLIENTE").SetValue(t.FieldByName("CODIGO_CLIENTE").Value());
            Q_LocalizaTitulo.ParamByName("SEQUENCIAL_ESPECIE_TITULO")
                .SetValue(t.FieldByName("SEQUENCIAL_ESPECIE_TITULO").Value());
            Q_LocalizaTitulo.Open();
            // A CHAVE above 0 means a title with that number exists, so the candidate is taken.
            return Q_LocalizaTitulo.FieldByName("CHAVE").AsFloat() > 0;
        });
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::LimpaContaCorrente() {
    // Number, name and key are cleared together, so the key never outlives the account shown.
    edtContaCorrente->SetText("");
    txtDescricaoContaCorrente->SetCaption("");
    v_sequencial_conta_corrente = 0;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit(TObject*) {
    const std::string codigo = CodigoComplementar(*edtContaContabil);
    if (codigo.empty()) {
        txtDescricaoContaContabil->SetCaption("");
        return;
    }
    const Variant empenho = edtContaContabil->Value();
    txtDescricaoContaContabil->SetCaption(
        shell::Primeiro(Sql("SQL_NomeEmpenho"), {{"CODIGO", empenho}}).toString());
    // With a unified chart, the code is an accounting account checked per company, and the
    // origin's own check runs first. Otherwise it is a commitment code.
    const bool unificado = Origem.planoContasUnificado == 1;
    if (unificado && Origem.verificaContaContabil) Origem.verificaContaContabil(empenho);
    TQuery q("Data_Base");
    q.SQL.SetText(Sql(unificado ? "SQL_EmpenhoContaContabil" : "SQL_Empenho"));
    q.ParamByName("CODIGO_EMPENHO").SetValue(empenho);
    if (unificado) q.ParamByName("CODIGO_EMPRESA").SetValue(Fonte().FieldByName("CODIGO_EMPRESA").Value());
    q.Open();
    // A code not found counts as inactive.
    if (q.IsEmpty() || q.FieldByName("ATIVO").AsInteger() != 1)
        AvisaEVolta(unificado ? "Conta Contábil Desativada!!" : "Empenho Desativado!!", edtContaContabil);
    // Reached only for an active row, because AvisaEVolta aborts before this line otherwise.
    if (q.FieldByName("TIPO_EMPENHO_FINANCEIRO").AsInteger() != 1)
        AvisaEVolta(unificado ? "Conta Contábil não ativada para Financeiro!!"
                              : "Empenho não ativado para Financeiro!!",
                    edtContaContabil);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit(TObject*) {
    auto libera = [this] {
        edtBanco->SetReadOnly(false);
        edtBanco->SetColor(clWindow);
        btnBanco->SetEnabled(true);
    };
    // No species: the description shows every species and the bank stays editable.
    if (CodigoComplementar(*edtEspecieCobranca).empty()) {
        txtDescricaoEspecieCobranca->SetCaption("< Todos >");
        libera();
        return;
    }
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_EspecieCobranca"));
    q.ParamByName("CODIGO").SetValue(edtEspecieCobranca->Value());
    q.Open();
    txtDescricaoEspecieCobranca->SetCaption(q.IsEmpty() ? std::string()
                                                        : q.FieldByName("DESCRICAO").AsString());
    // Choosing a species clears the current account, which must be chosen again for the bank.
    LimpaContaCorrente();
    const bool semCorrespondente = Fonte().FieldByName("BANCO_CORRESPONDENTE").IsNull();
    if (!q.IsEmpty() && Trim(q.FieldByName("TIPO").AsString()) == "CO" && semCorrespondente) {
        // A collection species carries its bank, which then cannot change.
        edtBanco->SetValue(q.FieldByName("CODIGO_BANCO").AsFloat());
        // The exit loads the bank's name and, when configured, its account. The enter then records
        // this bank as the old code. If the species' bank is zero or unknown, the exit raises
        // EAbort and the bank stays editable.
        edtBancoExit(edtBanco);
        edtBancoEnter(edtBanco);
        edtBanco->SetReadOnly(true);
        edtBanco->SetColor(clBtnFace);
        btnBanco->SetEnabled(false);
        return;
    }
    libera();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter(TObject*) {
    OldCodBanco = edtBanco->Value();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit(TObject*) {
    const double banco = edtBanco->Value();
    // A zero bank clears the name and the new code, then raises EAbort.
    if (banco == 0) {
        NewCodBanco = 0;
        txtDescricaoBanco->SetCaption("");
        Abort();
    }
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_NomeBanco"));
    q.ParamByName("CODIGO").SetAsFloat(banco);
    q.Open();
    if (q.IsEmpty()) {
        txtDescricaoBanco->SetCaption("");
        MessageDlg(kBancoInvalidoComplementar, MsgDlgType::Warning, mbOK);
        Abort();
    }
    txtDescricaoBanco->SetCaption(q.FieldByName("NOME").AsString());
    NewCodBanco = banco;
    // The bank's account is looked up only when the configuration flag is 1 and the code differs
    // from the one recorded on entry. Example: leaving with the same bank 7 as on entry keeps the
    // account typed.
    if (shell::ConfigValor("conta_corrente_titulo_receber").toInt() == 1 && NewCodBanco != OldCodBanco) {
        TQuery c("Data_Base");
        c.SQL.SetText(Sql("SQL_ContaDoBanco"));
        c.ParamByName("CODIGO_BANCO").SetAsFloat(banco);
        c.ParamByName("UTILIZA_EMPRESA_LOCAL").SetValue(Origem.utilizaEmpresaLocal);
        c.ParamByName("CODIGO_EMPRESA_LOCAL").SetValue(Fonte().FieldByName("CODIGO_EMPRESA_LOCAL").Value());
        c.Open();
        // A bank with no account for the local company clears the account fields.
        if (c.IsEmpty()) {
            LimpaContaCorrente();
        } else {
            v_sequencial_conta_corrente = c.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
            edtContaCorrente->SetValue(NumeroDaConta(c.FieldByName("NUMERO_CONTA").AsString()));
            txtDescricaoContaCorrente->SetCaption(c.FieldByName("NOME").AsString());
        }
    }
}

Variant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisaContaCorrente(int colunaRetorno) {
    // Opens the global search for this bank's current accounts. r stays null when the clerk
    // chooses nothing; otherwise it holds column colunaRetorno, which both callers use as the key.
    if (!shell::F_PesquisaGlobal) throw Exception("Pesquisa não criada!");
    shell::TF_PesquisaGlobal& f = *shell::F_PesquisaGlobal;
    f.Query.SQL.SetText(Sql("SQL_PesquisaContaCorrente"));
    f.ResultField = colunaRetorno;
    f.WordSearch = true;
    f.Query.ParamByName("CODIGO_BANCO").SetAsFloat(edtBanco->Value());
    f.Query.ParamByName("UTILIZA_EMPRESA_LOCAL").SetValue(Origem.utilizaEmpresaLocal);
    f.Query.ParamByName("CODIGO_EMPRESA_LOCAL").SetValue(Fonte().FieldByName("CODIGO_EMPRESA_LOCAL").Value());
    Variant r;
    f.Open(r);
    return r;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick(TObject*) {
    if (edtContaCorrente->CanFocus()) edtContaCorrente->SetFocus();
    const Variant r = pesquisaContaCorrente(5);
    if (r.isNull()) return;
    v_sequencial_conta_corrente = r.toDouble();
    // Columns 1 and 2 of the chosen row give the account number and the name.
    edtContaCorrente->SetValue(NumeroDaConta(shell::F_PesquisaGlobal->GetResults(1).toString()));
    txtDescricaoContaCorrente->SetCaption(shell::F_PesquisaGlobal->GetResults(2).toString());
}

int TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ContasDoNumero(double banco,
                                                                       const std::string& numero,
                                                                       std::vector<double>* chaves) {
    // Counts this bank's accounts with that number for the local company. When any exist, the
    // first one's key and name go on screen, and chaves, if given, receives every key. Example:
    // two matches return 2 and show the first.
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_ContasDoNumero"));
    q.ParamByName("CODIGO_BANCO").SetAsFloat(banco);
    q.ParamByName("NUMERO_CONTA").SetAsString(numero);
    q.ParamByName("UTILIZA_EMPRESA_LOCAL").SetValue(Origem.utilizaEmpresaLocal);
    q.ParamByName("CODIGO_EMPRESA_LOCAL").SetValue(Fonte().FieldByName("CODIGO_EMPRESA_LOCAL").Value());
    q.Open();
    int n = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        if (n == 0) {
            v_sequencial_conta_corrente = q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
            txtDescricaoContaCorrente->SetCaption(q.FieldByName("NOME").AsString());
        }
        if (chaves) chaves->push_back(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat());
        ++n;
    }
    return n;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit(TObject*) {
    const std::string numero = CodigoComplementar(*edtContaCorrente);
    if (numero.empty()) {
        v_sequencial_conta_corrente = 0;
        txtDescricaoContaCorrente->SetCaption("");
        return;
    }
    try {
        // Saved because ContasDoNumero overwrites them with the first match.
        const double antes = v_sequencial_conta_corrente;
        const std::string nomeAntes = txtDescricaoContaCorrente->Caption();
        const int contas = ContasDoNumero(edtBanco->Value(), numero);
        if (contas == 0) {
            LimpaContaCorrente();
        } else if (contas >= 2) {
            // The clerk chooses among the accounts of that number; the one
            // shown before stays when it is one of them.
            v_sequencial_conta_corrente = antes;
            txtDescricaoContaCorrente->SetCaption(nomeAntes);
            MessageDlg("Existem várias contas correntes com o número informado..\r Informe a conta corrente "
                       "desejada na pesquisa a seguir!",
                       MsgDlgType::Warning, mbOK);
            const Variant r = pesquisaContaCorrente(5);
            if (r.isNull()) {
                LimpaContaCorrente();
            } else {
                v_sequencial_conta_corrente = r.toDouble();
                edtContaCorrente->SetValue(NumeroDaConta(shell::F_PesquisaGlobal->GetResults(1).toString()));
                txtDescricaoContaCorrente->SetCaption(shell::F_PesquisaGlobal->GetResults(2).toString());
            }
        }
    } catch (const EAbort&) {
        throw;
    } catch (...) {
        // Any other failure clears the account rather than leave a key that may not match the
        // number shown.
        LimpaContaCorrente();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick(TObject*) {
    // A loaded created title makes the button undo; otherwise it creates.
    if (Q_TituloReceberGerado.Active() && !Q_TituloReceberGerado.IsEmpty())
        Desfaz();
    else
        Gera();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Gera() {
    const double banco = edtBanco->Value();
    // The bank must be nonzero and known to SQL_NomeBanco.
    if (banco == 0 || shell::Primeiro(Sql("SQL_NomeBanco"), {{"CODIGO", banco}}).isNull())
        AvisaEVolta(kBancoInvalidoComplementar, edtBanco);
    const std::string numero = CodigoComplementar(*edtContaCorrente);
    // The account's key follows the number shown.
    const double escolhida = v_sequencial_conta_corrente;
    const std::string nome = txtDescricaoContaCorrente->Caption();
    std::vector<double> chaves;
    // An empty account number counts as zero matches and is refused.
    const int contas = numero.empty() ? 0 : ContasDoNumero(banco, numero, &chaves);
    if (contas == 0)
        AvisaEVolta("Número da conta inválido ou não pertence ao Banco! Verifique!", edtContaCorrente);
    // With several matches and an earlier choice, that choice is restored and must be among
    // chaves. With several matches and no choice, the first match stays. With exactly one match,
    // its key stands.
    if (contas >= 2 && escolhida != 0) {
        v_sequencial_conta_corrente = escolhida;
        txtDescricaoContaCorrente->SetCaption(nome);
        // The account chosen before must be one of this bank's with the
        // number: another bank's account would go on this bank's title.
        if (std::find(chaves.begin(), chaves.end(), escolhida) == chaves.end())
            AvisaEVolta("Número da conta inválido ou não pertence ao Banco! Verifique!", edtContaCorrente);
    }
    const double origem = Chave();
    {
        // The creating SQL runs in one frame; Confirma is reached only when ExecSQL returns.
        TransacaoOuSavepoint frame(BancoComplementar());
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_GeraTituloComplementar"));
        q.ParamByName("P_SEQUENCIAL_TITULO_RECEBER").SetAsFloat(origem);
        q.ParamByName("P_NUMERO_TITULO").SetAsString(edtTitulo->Text());
        q.ParamByName("P_CONTA_CONTABIL").SetValue(ValorOuNulo(edtContaContabil->Value()));
        q.ParamByName("P_ESPECIE_COBRANCA").SetValue(ValorOuNulo(edtEspecieCobranca->Value()));
        q.ParamByName("P_BANCO").SetAsFloat(banco);
        // A zero key writes null, so the title is stored with no current account.
        q.ParamByName("P_CONTA_CORRENTE").SetValue(ValorOuNulo(v_sequencial_conta_corrente));
        q.ParamByName("P_DATA_VENCIMENTO").SetAsDateTime(edtDataVencimento->Date());
        q.ParamByName("P_ORIGEM_PROCESSO").SetAsString(v_origem_processo);
        q.ParamByName("P_TIPO_VALOR").SetAsString(cxRadioGroupValor->ItemIndex() == 1 ? "VT" : "VA");
        q.ExecSQL();
        frame.Confirma();
    }
    Q_TituloReceberGerado.Close();
    Q_TituloReceberGerado.Open();
    // No created row loads: no message is shown and the buttons stay in the create state.
    if (Q_TituloReceberGerado.IsEmpty()) return;
    MessageDlg("Conversão realizada com sucesso! Gerado a Chave " +
                   Q_TituloReceberGerado.FieldByName("CHAVE").AsString(),
               MsgDlgType::Information, mbOK);
    Estado(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Desfaz() {
    // The button's declared right is the insert's; undoing deletes the title made.
    shell::VerificaDireito(*this, shell::Direito::Excluir);
    if (MessageDlg("Deseja realmente desfazer a Conversão do Título?", MsgDlgType::Confirmation,
                   mbYes | mbNo) != mrYes)
        return;
    Q_VerificaBoleto.Close();
    Q_VerificaBoleto.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(TituloGerado());
    Q_VerificaBoleto.Open();
    // A stored boleto for the created title blocks the undo.
    if (!Q_VerificaBoleto.IsEmpty()) {
        MessageDlg("Operação não permitida o boleto já foi impresso!", MsgDlgType::Error, mbOK);
        Abort();
    }
    // The bank knows a registered boleto even before its PDF is stored here.
    if (!Trim(shell::Primeiro(Sql("SQL_IntegracaoTitulo"), {{"TITULO", TituloGerado()}}).toString())
             .empty()) {
        MessageDlg("Operação não permitida o boleto já foi impresso!", MsgDlgType::Error, mbOK);
        Abort();
    }
    {
        TransacaoOuSavepoint frame(BancoComplementar());
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_ExcluiTituloComplementar"));
        q.ParamByName("P_SEQUENCIAL_TITULO_RECEBER").SetAsFloat(Chave());
        q.ExecSQL();
        frame.Confirma();
    }
    Q_TituloReceberGerado.Close();
    Q_TituloReceberGerado.Open();
    // The undo is reported only when the created title no longer loads; otherwise the buttons stay
    // as they are.
    if (!Q_TituloReceberGerado.IsEmpty()) return;
    MessageDlg("Conversão desfeita com sucesso!", MsgDlgType::Information, mbOK);
    Estado(false);
}

std::string TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoParametrizacao(double titulo) {
    // Empty for none; "PM" and "PA" send b_imprimeClick to the web service.
    const Variant v = shell::Primeiro(Sql("SQL_TipoRemessaTitulo"), {{"TITULO", titulo}});
    return v.isNullOrEmpty() ? std::string() : Trim(v.toString());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick(TObject*) {
    if (!b_imprime->Enabled()) return;
    // Reloaded so the decision uses the created title as stored now.
    Q_TituloReceberGerado.Close();
    Q_TituloReceberGerado.Open();
    const double gerado = TituloGerado();
    if (gerado == 0) return;
    const TDataSet& g = Q_TituloReceberGerado;
    Q_VerificaBoleto.Close();
    Q_VerificaBoleto.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(gerado);
    Q_VerificaBoleto.Open();
    // No stored boleto yet: the issue dialog opens for the created title when BoletoHomologado
    // accepts its account number, key and species.
    if (Q_VerificaBoleto.IsEmpty()) {
        const bool correspondente = !g.FieldByName("SEQ_CONTA_CORRESPONDENTE").IsNull();
        const double conta =
            g.FieldByName(correspondente ? "SEQ_CONTA_CORRESPONDENTE" : "SEQUENCIAL_CONTA_CORRENTE")
                .AsFloat();
        const std::string numero =
            g.FieldByName(correspondente ? "NUMERO_CONTA_CORRES" : "NUMERO_CONTA").AsString();
        CreateForm(this, F_Titulo_Receber_Novo_Detalhe_Boleto);
        // The guard frees the global dialog on every exit, including when the homologation check
        // refuses.
        struct Libera {
            ~Libera() { FreeAndNil(F_Titulo_Receber_Novo_Detalhe_Boleto); }
        } libera;
        if (shell::BoletoHomologado(
                numero, true, shell::SequencialContaCorrente{conta},
                shell::IdEspecieCobranca{g.FieldByName("ID_ESPECIE_COBRANCA").AsFloat()})) {
            auto& dialogo = *F_Titulo_Receber_Novo_Detalhe_Boleto;
            dialogo.setSequencialTitulo(gerado);
            // Date and value option are locked only when the origin's callback exists and returns
            // true.
            dialogo.habilitaOpcaoValorDocumento(Origem.descontoAbatimentoBoleto &&
                                                Origem.descontoAbatimentoBoleto());
            dialogo.ShowModal();
        }
        return;
    }
    // A boleto is stored: its route depends on the remittance type.
    const std::string remessa = TipoParametrizacao(gerado);
    if (remessa == "PM" || remessa == "PA") {
        // The issue dialog's boleto data for the created title, on the
        // workstation's day and the title's own value.
        auto* dados = Create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
        struct Libera {
            TF_Titulo_Receber_Novo_Detalhe_Boleto* f;
            ~Libera() { f->Free(); }
        } libera{dados};
        dados->setSequencialTitulo(gerado);
        dados->rdgValorDocumento->SetItemIndex(0);
        dados->edtDataBase->SetDate(DateOf(LocalNow()));
        // Only collection species are registered with the service.
        TQuery especie("Data_Base");
        especie.SQL.SetText(Sql("SQL_EspecieCobranca"));
        especie.ParamByName("CODIGO").SetValue(g.FieldByName("ID_ESPECIE_COBRANCA").Value());
        especie.Open();
        // Any other species type prints nothing and returns quietly.
        if (especie.IsEmpty() || Trim(especie.FieldByName("TIPO").AsString()) != "CO") return;
        dados->Q_ParametrosPlugBoleto.Close();
        dados->Q_ParametrosPlugBoleto.Open();
        dados->Q_Obs_Banco.Close();
        dados->Q_Obs_Banco.Open();
        // Registers the created title through the service and then prints the batch; the issue
        // dialog is never shown.
        IncluirBoletosPlugBoleto(dados->Q_ParametrosPlugBoleto, &dados->Q_Obs_Banco, nullptr);
        dados->Q_SolicitaPlugBoleto.Close();
        dados->Q_SolicitaPlugBoleto.Open();
        ImprimirLotePlugBoleto(dados->Q_SolicitaPlugBoleto, "Print", nullptr);
        return;
    }
    // Other types reopen the stored slip through the engine, which the guard frees on exit. A slip
    // that cannot be opened throws.
    TF_eDocImpressaoBoleto* motor = CreateForm(this, F_eDocImpressaoBoleto);
    struct LiberaMotor {
        ~LiberaMotor() { FreeAndNil(F_eDocImpressaoBoleto); }
    } liberaMotor;
    // The engine is given the created title's company before it opens the stored slip.
    motor->Empresa = g.FieldByName("CODIGO_EMPRESA").AsFloat();
    if (!motor->ImprimeBoletoGerado(gerado, true))
        throw Exception("O boleto armazenado do título " + FloatToStr(gerado) + " não pôde ser aberto.");
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick(TObject*) {
    if (!b_detalhe->Enabled()) return;
    // The created title is reloaded and shown in the detail form bound to this same query. The
    // guard frees that form after it closes.
    Q_TituloReceberGerado.Close();
    Q_TituloReceberGerado.Open();
    auto* v = Create<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(this);
    struct Libera {
        TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza* f;
        ~Libera() { f->Free(); }
    } libera{v};
    v->DS_TituloReceberGerado.SetDataSet(&Q_TituloReceberGerado);
    v->ShowModal();
}

} // namespace zanto::bankslip_issue
