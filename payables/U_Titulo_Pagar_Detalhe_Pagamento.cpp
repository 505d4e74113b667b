// The payable record screen's payment rows and the actions that hand the
// title to other screens: the payment-modality screen, the instalment
// dialog, the distribution table, the invoice due dates and the occurrence
// observation.
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"

#include "U_GerarParcelasContasPagar.h"
#include "U_Titulo_Pagar_Ocorrencia.h"
#include "U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "shell/U_FuncoesGerais.h"

#include <cmath>

namespace zanto::payables {

using namespace zanto::shell;
using payment_modalities::F_Titulo_Pagar_Detalhe_Modalidade;

namespace {

// True only when the list screen exists and its utiliza_devolucao is 1. Each save in this file
// then goes through Gravar(linha) on the title row instead of Grava() followed by re-entering
// edit.
bool PagamentoDevolucao() { return F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1; }

// Erro maps to the error icon and Informacao to the information icon. Any other value, including
// one added later, falls back to the warning icon.
unsigned PagamentoIcone(IconeRecusa i) {
    return i == IconeRecusa::Erro         ? MB_ICONERROR
           : i == IconeRecusa::Informacao ? MB_ICONINFORMATION
                                          : MB_ICONWARNING;
}

// A column missing from the dataset and a null value both give an empty string, so one
// LinhaPagamento builder serves every dataset passed to it.
std::string PagamentoTexto(const TDataSet& ds, const char* coluna) {
    const TField* f = ds.FindField(coluna);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

// Same rule as the text reader, with 0 for a missing or null value; the slip dates are read this
// way, so an empty date arrives as 0.
double PagamentoNumero(const TDataSet& ds, const char* coluna) {
    const TField* f = ds.FindField(coluna);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Copies the current row into a plain LinhaPagamento for the check functions. Every member is the
// value as edited, except valorAntigo, which is the value before the edit.
LinhaPagamento PagamentoDaLinha(const TDataSet& ds) {
    LinhaPagamento l;
    l.bancoModalidade = PagamentoTexto(ds, "CODIGO_BANCO_MODALIDADE");
    l.modalidade = PagamentoTexto(ds, "MODALIDADE_PAGAMENTO");
    l.tipoChave = PagamentoTexto(ds, "TIPO_CHAVE");
    l.chavePix = PagamentoTexto(ds, "CHAVE_PIX");
    l.tipoConta = PagamentoTexto(ds, "TIPO_CONTA");
    l.finalidadeDoc = PagamentoTexto(ds, "FINALIDADE_DOC");
    l.pixQrcode = PagamentoTexto(ds, "PIX_QRCODE");
    l.razaoFavorecido = PagamentoTexto(ds, "RAZAO_SOCIAL_FAVORECIDO");
    l.tipoPessoaFavorecido = PagamentoTexto(ds, "TIPO_PESSOA_FAVORECIDO");
    l.cnpjCpfFavorecido = PagamentoTexto(ds, "CNPJ_CPF_FAVORECIDO");
    l.inserindo = ds.State() == dsInsert;
    l.valor = PagamentoNumero(ds, "VALOR");
    // VALOR is read with FieldByName, so this column must exist. On a newly inserted row the old
    // value is null, so valorAntigo becomes 0.
    const Variant antigo = ds.FieldByName("VALOR").OldValue();
    l.valorAntigo = antigo.isNullOrEmpty() ? 0 : antigo.toDouble();
    l.valorDocumento = PagamentoNumero(ds, "VALOR_DOCUMENTO");
    l.bancoFornecedor = PagamentoTexto(ds, "CODIGO_BANCO_FORNECEDOR");
    l.agenciaFornecedor = PagamentoTexto(ds, "CODIGO_AGENCIA_FORNECEDOR");
    l.contaFornecedor = PagamentoTexto(ds, "CONTA_CORRENTE_FORNECEDOR");
    // As typed: a barcode of blanks is no barcode.
    l.codigoBarraBoleto = PagamentoTexto(ds, "CODIGO_BARRA_BOLETO");
    l.vencimentoBoleto = PagamentoNumero(ds, "DATA_VENCIMENTO_BOLETO");
    l.pagamentoBoleto = PagamentoNumero(ds, "DATA_PAGAMENTO_BOLETO");
    l.codigoBanco = PagamentoTexto(ds, "CODIGO_BANCO");
    return l;
}

// Focus is set on the modality screen, which owns these controls. Nothing happens when that screen
// is absent or the control cannot take focus, for example when it is hidden.
void PagamentoFoca(TWinControl* c) {
    if (c && c->CanFocus() && F_Titulo_Pagar_Detalhe_Modalidade)
        F_Titulo_Pagar_Detalhe_Modalidade->SetActiveControl(c);
}

} // namespace

double TF_Titulo_Pagar_Detalhe::ArredondaCentavos(int digitos, double valor) const {
    return payables::ArredondaCentavos(digitos, valor);
}

// ---- the rows and their totals ------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::ReabreTotalModalidade() {
    // The query is closed before the key is set, so Open runs again for the title currently on the
    // screen rather than a stale one.
    Q_Total_Modalidade.Close();
    Q_Total_Modalidade.ParamByName("SEQUENCIAL_TITULO_PAGAR")
        .SetValue(Linha().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    Q_Total_Modalidade.Open();
}

void TF_Titulo_Pagar_Detalhe::ReabreModalidades() {
    Q_Titulo_Modalidade.Close();
    Q_Titulo_Modalidade.ParamByName("SEQUENCIAL_TITULO_PAGAR")
        .SetValue(Linha().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    Q_Titulo_Modalidade.Open();
    // The totals are reopened after the rows, so both reflect the same title.
    ReabreTotalModalidade();
}

void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterOpen(TDataSet& ds) {
    for (const char* f : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
                          "VALOR_OUTRAS_ENTIDADES"})
        ds.FieldByName(f).DisplayFormat = "##,###,##0.00";
    // The display formats are always set. The rest derives screen state from the title row, so it
    // stops here when there is no active main table.
    if (!MainTable || !MainTable->Active()) return;
    TQuery& linha = Linha();
    // It leaves the history open on its whole text.
    const double d = ValorLiquidoCalculado() - TotalPagoSemModalidade();
    const bool temLinhas = !ds.IsEmpty();
    const double l =
        temLinhas ? PagamentoNumero(ds, "VALOR_TOTAL_LANCADO") - PagamentoNumero(ds, "VALOR_TOTAL_REJEITADO")
                  : 0;
    // A view, or a lock of the rights, keeps "Ad&iciona" shut.
    const bool travado = !AtivaOuDesativa || ParkedCount() > 0 || NO_Insert;
    SpeedButton1->SetEnabled(!travado && AdicionaPagamentoAberto(d, l, v_nota_entrada_fechado));
    // ValorCarteira may give no value. In that case muda is false and VALOR_CARTEIRA is left
    // untouched.
    const auto carteira = ValorCarteira(!linha.FieldByName("DATA_BAIXA").IsNull(), temLinhas, d, l);
    // Written only on a title this user may change, and only when it moves.
    const bool muda = carteira && ArredondaCentavos(2, linha.FieldByName("VALOR_CARTEIRA").AsFloat()) !=
                                      ArredondaCentavos(2, *carteira);
    if (muda && AtivaOuDesativa && !NO_Update) {
        // The title must be in edit before the field is assigned. Calcula_Valor_Liquido then
        // recomputes the net value from the new amount.
        if (!Editando()) linha.Edit();
        linha.FieldByName("VALOR_CARTEIRA").SetValue(Variant(*carteira));
        Calcula_Valor_Liquido();
        // A stored title is saved at once; a new one goes with its own save.
        if (linha.State() == dsEdit) {
            if (PagamentoDevolucao()) {
                Gravar(linha);
            } else {
                Grava();
                // Grava may leave the row in browse, so the title is put back into edit to keep
                // the screen editable.
                if (!Editando()) linha.Edit();
            }
        }
    }
    // Once payment rows exist, the payee can no longer be changed from the title.
    edtFavorecido->SetEnabled(!temLinhas);
    btnFavorecido->SetEnabled(!temLinhas);
}

// A new row proposes what the open rows do not cover yet.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert(TDataSet& ds) {
    TQuery& linha = Linha();
    // The key comes from a database sequence. The modality defaults to "01" and the index to 1,
    // with the zeroed fields that the checks read.
    ds.FieldByName("ID_TITULO_PAGAR_MODALIDADE")
        .SetValue(Variant(ProximoSequencial("ZANTO_FIN.SQ_TITULO_PAGAR_MODALIDADE")));
    ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    ds.FieldByName("MODALIDADE_PAGAMENTO").SetValue(Variant("01"));
    ds.FieldByName("DESCRICAO_MODALIDADE").SetValue(Variant("Crédito Conta Corrente"));
    for (const char* f : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
        ds.FieldByName(f).SetValue(Variant(0));
    ds.FieldByName("CODIGO_INDICE").SetValue(Variant(1));
    // The totals are reread from the stored rows, so the proposed VALOR covers what they leave
    // open. An empty totals query counts as 0 for both the total and the settled amount.
    ReabreTotalModalidade();
    const double total =
        Q_Total_Modalidade.IsEmpty() ? 0 : Q_Total_Modalidade.FieldByName("VALOR_TOTAL").AsFloat();
    const double baixado = Q_Total_Modalidade.IsEmpty()
                               ? 0
                               : Q_Total_Modalidade.FieldByName("VALOR_MODALIDADE_BAIXADA").AsFloat();
    ds.FieldByName("VALOR").SetValue(
        Variant(PropostaPagamento(linha.FieldByName("VALOR_ATUALIZADO").AsFloat(), total, baixado)));
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_TipoContaFornecedor"));
    q.ParamByName("CODIGO_FORNECEDOR").SetValue(linha.FieldByName("CODIGO_FORNECEDOR").Value());
    q.Open();
    // TIPO_CONTA becomes "2" only when the supplier query returns a row whose first column,
    // trimmed, is "2". Any other value, and no row at all, gives "1".
    const bool poupanca = !q.IsEmpty() && Trim(q.Fields(0).AsString()) == "2";
    ds.FieldByName("TIPO_CONTA").SetValue(Variant(poupanca ? "2" : "1"));
}

void TF_Titulo_Pagar_Detalhe::VerificaCpfCnpjFavorecido() {
    // RecusaFavorecido returns a message only when the payee is refused. CNPJ/CPF validation
    // applies only when the setting VALIDAR_CNPJ_CPF equals 1.
    const auto m = RecusaFavorecido(PagamentoDaLinha(Q_Titulo_Modalidade),
                                    ConfigValor("VALIDAR_CNPJ_CPF") == Variant(1));
    if (!m) return;
    MessageBox(*m, "Atenção", MB_OK | MB_ICONERROR);
    // EAbort cancels the caller's action without a second error dialog.
    throw EAbort();
}

void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost(TDataSet& ds) {
    TQuery& linha = Linha();
    auto* tela = F_Titulo_Pagar_Detalhe_Modalidade.get();
    const bool validar = ConfigValor("VALIDAR_CNPJ_CPF") == Variant(1);
    // Writes only the effects that are set. CODIGO_BANCO is copied from CODIGO_BANCO_MODALIDADE of
    // the same row.
    auto aplica = [&ds](const EfeitoPagamento& e) {
        if (e.tipoConta) ds.FieldByName("TIPO_CONTA").SetValue(Variant(*e.tipoConta));
        if (e.digitoAgencia) ds.FieldByName("DIGITO_AGENCIA_FORNECEDOR").SetValue(Variant(*e.digitoAgencia));
        if (e.digitoConta) ds.FieldByName("DIGITO_CONTA_FORNECEDOR").SetValue(Variant(*e.digitoConta));
        if (e.limpaCodigoBarra) ds.FieldByName("CODIGO_BARRA_BOLETO").Clear();
        if (e.codigoBancoDaModalidade)
            ds.FieldByName("CODIGO_BANCO").SetValue(ds.FieldByName("CODIGO_BANCO_MODALIDADE").Value());
        if (e.limpaTributo)
            for (const char* f : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                                  "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
                ds.FieldByName(f).Clear();
    };
    // Shows the refusal with its icon and focuses the field it names on the modality screen. It
    // then throws EAbort, which cancels the post and leaves the row in edit.
    auto recusa = [&](const RecusaPagamento& r) {
        MessageBox(r.mensagem, "Atenção", MB_OK | PagamentoIcone(r.icone));
        if (tela && r.foco == FocoPagamento::Valor) PagamentoFoca(tela->DBEdit1);
        if (tela && r.foco == FocoPagamento::Modalidade) PagamentoFoca(tela->DBComboBox1);
        throw EAbort();
    };
    // 1. The paying bank's checks, on the row as the user left it.
    const EfeitoPagamento banco = ChecaPagamentoPorBanco(PagamentoDaLinha(ds), validar);
    // The effects are applied before a refusal is raised, so corrections such as a cleared barcode
    // stay in the row the user goes back to.
    aplica(banco);
    if (banco.recusa) recusa(*banco.recusa);
    // 2. The slip fields of the modality screen into the row.
    if (tela) tela->SetaValorCampoBoleto(true);
    // 3 to 10.
    ReabreTotalModalidade();
    TituloDoPagamento t;
    t.valor = linha.FieldByName("VALOR").AsFloat();
    t.valorAberto = linha.FieldByName("VALOR_ABERTO").AsFloat();
    t.valorAtualizado = linha.FieldByName("VALOR_ATUALIZADO").AsFloat();
    t.valorLiquido = linha.FieldByName("VALOR_LIQUIDO").AsFloat();
    // Covered = the rows' total minus what is already settled. With no totals row the member keeps
    // its default.
    if (!Q_Total_Modalidade.IsEmpty())
        t.cobertoPelasLinhas = Q_Total_Modalidade.FieldByName("VALOR_TOTAL").AsFloat() -
                               Q_Total_Modalidade.FieldByName("VALOR_MODALIDADE_BAIXADA").AsFloat();
    const EfeitoPagamento e =
        ChecaPagamento(PagamentoDaLinha(ds), t, validar, tela ? tela->leiaute_pagfor : std::string());
    aplica(e);
    if (e.recusa) recusa(*e.recusa);
}

// ---- the payment tab's buttons ---------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click(TObject*) {
    // A view opens no payment action (a menu item or a shortcut included).
    if (!AtivaOuDesativa || !SpeedButton1->Enabled() || !Editando()) return;
    TQuery& linha = Linha();
    auto& tela = *F_Titulo_Pagar_Detalhe_Modalidade;
    // The rows refer to a stored title.
    try {
        // Goods-return path: the title is saved with Gravar, then the modality screen is bound to
        // this query and a row is inserted before the screen opens modally. The other path saves
        // with Grava and lets the screen's NovoRegistro insert the row.
        if (PagamentoDevolucao()) {
            Gravar(linha);
            tela.MainTable = &Q_Titulo_Modalidade;
            Q_Titulo_Modalidade.Insert();
            tela.ShowModal();
        } else {
            Grava();
            if (!Editando()) linha.Edit();
            tela.NovoRegistro(Q_Titulo_Modalidade);
        }
    } catch (...) {
        if (!v_nota_entrada_fechado && !Editando()) linha.Edit();
        ReabreModalidades();
        throw;
    }
    if (!v_nota_entrada_fechado && !Editando()) linha.Edit();
    ReabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click(TObject*) {
    if (!AtivaOuDesativa || !SpeedButton2->Enabled() || Q_Titulo_Modalidade.IsEmpty()) return;
    TQuery& linha = Linha();
    auto& tela = *F_Titulo_Pagar_Detalhe_Modalidade;
    try {
        if (PagamentoDevolucao()) {
            // Only a title that was never stored is saved first; a stored title's row is edited as
            // it is.
            if (linha.State() == dsInsert) Gravar(linha);
            tela.MainTable = &Q_Titulo_Modalidade;
            // Edit is called only when the row is not already in edit, so a pending edit is kept.
            if (Q_Titulo_Modalidade.State() != dsEdit) Q_Titulo_Modalidade.Edit();
            tela.ShowModal();
        } else {
            if (linha.State() == dsInsert) {
                Grava();
                if (!Editando()) linha.Edit();
            }
            tela.AlteraRegistro(Q_Titulo_Modalidade);
        }
    } catch (...) {
        ReabreModalidades();
        throw;
    }
    ReabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click(TObject*) {
    if (!AtivaOuDesativa || !SpeedButton3->Enabled() || Q_Titulo_Modalidade.IsEmpty()) return;
    if (PagamentoDevolucao()) {
        // At once, inside the wizard's transaction: a later reopen would
        // drop a deletion left in the cache.
        Q_Titulo_Modalidade.Delete();
        Q_Titulo_Modalidade.ApplyUpdates();
        Q_Titulo_Modalidade.CommitUpdates();
    } else {
        // Outside the goods-return wizard, the modality screen deletes the row, and the rows are
        // reopened to match.
        F_Titulo_Pagar_Detalhe_Modalidade->ExcluiRegistro(Q_Titulo_Modalidade);
        ReabreModalidades();
    }
    // Runs after either path, so the totals no longer count the deleted row.
    ReabreTotalModalidade();
}

// ---- "G&erar Parcelas" ------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(TObject* Sender) {
    // A view makes no copies of its title.
    if (!AtivaOuDesativa) return;
    TQuery& linha = Linha();
    // Reports the missing value and focuses the value edit. Callers return its void result to stop
    // the click.
    auto semValor = [this] {
        MessageBox("Valor deve ser digitado !", "Erro", MB_OK | MB_ICONERROR);
        if (DBEdit4->CanFocus()) SetActiveControl(DBEdit4);
    };
    if (linha.FieldByName("VALOR").IsNull()) return semValor();
    // The cost rows are generated before the title is saved, so the save includes them.
    GeraCustoTituloPagar();
    // Only an open title in edit is saved; a settled title goes to the instalment dialog as it is.
    if (AtivaOuDesativa && linha.FieldByName("DATA_BAIXA").IsNull() && Editando()) {
        if (PagamentoDevolucao())
            Gravar(linha);
        else
            Grava();
    }
    const double valor = linha.FieldByName("VALOR").AsFloat();
    if (F_Titulo_Pagar && F_Titulo_Pagar->v_CadastroContrato) {
        // The contract's count must be a number: a title of no value has none.
        if (!QuantidadeParcelasDoContrato(F_Titulo_Pagar->v_ValorContrato, valor)) return semValor();
        MostraGerarParcelas();
        // In the contract case, the instalment dialog is followed by closing this screen.
        B_SairClick(Sender);
        return;
    }
    double chave = MostraGerarParcelas();
    // A returned key of 0 means the dialog produced no other title, so the list is reopened on the
    // current one.
    if (chave == 0) chave = linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
    auto& lista = *F_Titulo_Pagar;
    lista.Q_TituloPagar.Close();
    if (!lista.GetSQLPrincipal().empty()) lista.Q_TituloPagar.SQL.SetText(lista.GetSQLPrincipal());
    // The list is reopened on that single key with EMPRESA 0, the database user, and all three
    // status filters "S", so it finds the title whatever its status.
    lista.Q_TituloPagar.ParamByName("EMPRESA").SetValue(Variant(0));
    lista.Q_TituloPagar.ParamByName("USUARIO").SetValue(Variant(UsuarioBanco()));
    lista.Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(chave));
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        lista.Q_TituloPagar.ParamByName(p).SetValue(Variant("S"));
    lista.Q_TituloPagar.Open();
    lista.Q_TituloPagar.Edit();
    ReabreCustos(Variant(chave));
    // Ends on the first tab with the date edit focused, and gerou_parcela records that instalments
    // were generated.
    PageControl1->SetActivePage(TabSheet1);
    if (DBDateEdit2->CanFocus()) SetActiveControl(DBDateEdit2);
    gerou_parcela = 1;
}

// ---- the distribution table ------------------------------------------------------------------

namespace {

// The box's text as a table's id: digits only, no longer than an id.
std::optional<double> NumeroDaTabela(const std::string& texto) {
    // Empty text, text over 15 characters, or any non-digit gives no id. 15 digits always convert
    // exactly to a double. Example: "0042" gives 42, while "12a" gives none.
    if (texto.empty() || texto.size() > 15 || texto.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stod(texto);
}

} // namespace

void TF_Titulo_Pagar_Detalhe::Edit2Exit(TObject*) {
    const auto numero = NumeroDaTabela(Trim(Edit2->Text()));
    // Text that is not an id clears the label instead of querying. An unknown id shows whatever
    // BuscaCampo returns for no row.
    Label44->SetCaption(numero ? BuscaCampo("ZANTO_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO",
                                            Condicao(), Variant(*numero))
                                     .toString()
                               : std::string());
}

// A table adds cost rows: the cost "A&diciona"'s rights and rules bind it,
// and the rows it adds may not pass the title's value.
void TF_Titulo_Pagar_Detalhe::SpeedButton5Click(TObject*) {
    // A view adds rows only where the distribution stays open to the user.
    if (!AtivaOuDesativa && !altera_distribuicao) return;
    // Throws when the user lacks the add right for the distribution, before anything is read.
    VerificaPermissaoDistribuicao(AcaoDistribuicao::Adicionar);
    if (RegimeCustoNota()) {
        MessageBox(kMensagemRegimeNota, "Atenção", MB_OK | MB_ICONERROR);
        throw EAbort();
    }
    const std::string texto = Trim(Edit2->Text());
    // An empty box ends the click without a message; text that is not a stored table id gets the
    // warning.
    if (texto.empty()) return;
    const auto tabela = NumeroDaTabela(texto);
    const bool existe = tabela && !BuscaCampo("ZANTO_GER.TABELA_RATEIO", "ID_TABELA_RATEIO",
                                              "ID_TABELA_RATEIO", Condicao(), Variant(*tabela))
                                       .isNullOrEmpty();
    if (!existe) {
        MessageBox("Tabela de rateio inválida: informe o seu número!", "Atenção", MB_OK | MB_ICONWARNING);
        return;
    }
    TQuery& linha = Linha();
    const bool liquidado = !linha.FieldByName("DATA_BAIXA").IsNull();
    const bool valorMudou = !(linha.FieldByName("VALOR").OldValue() == linha.FieldByName("VALOR").Value());
    // The save is skipped only when the title is not new, VALOR is unchanged, and the title is
    // either not in edit or settled. Example: a stored, open title in edit with an unchanged value
    // gives semGravar = false, so it is saved.
    const bool semGravar = linha.State() != dsInsert && !valorMudou && (linha.State() != dsEdit || liquidado);
    if (!semGravar && AtivaOuDesativa) {
        if (PagamentoDevolucao()) {
            Gravar(linha);
        } else {
            Grava();
            if (!Editando()) linha.Edit();
        }
    }
    // Refreshes the label so the confirmation names the table that will be used.
    Edit2Exit(Edit2);
    if (MessageBox("Deseja incluir a Distribuição Financeira com base na Tabela " + Label44->Caption() + "?",
                   "Confirmação", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const Variant chave = linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    // The package writes the rows; a wizard's open transaction is its
    // owner's to commit.
    TDatabase* db = Q_Custo_Titulo_Pagar.Database();
    if (!db) throw Exception("TF_Titulo_Pagar_Detalhe: no database");
    // The inserted rows are committed or rolled back as a unit. Inside a wizard's transaction this
    // is a savepoint.
    TransacaoOuSavepoint frame(*db);
    {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_IncluiTabelaRateio"));
        q.ParamByName("p_id_tabela_rateio").SetValue(Variant(*tabela));
        q.ParamByName("p_sequencial_titulo_pagar").SetValue(chave);
        q.ExecSQL();
    }
    double soma = 0;
    {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_TotalRateio"));
        q.ParamByName("sequencial_titulo").SetValue(chave);
        q.Open();
        if (!q.IsEmpty()) soma = q.Fields(0).AsFloat();
    }
    // Compared in whole cents to avoid float noise. Example: a sum of 150.00 against a value of
    // 149.99 gives 15000 > 14999, so the rows are undone and refused; equal totals pass.
    if (std::llround(soma * 100) > std::llround(linha.FieldByName("VALOR").AsFloat() * 100)) {
        frame.Desfaz();
        MessageBox("A Distribuição Financeira da Tabela ultrapassa o valor do título!", "Atenção",
                   MB_OK | MB_ICONERROR);
        throw EAbort();
    }
    // Confirmed only after the total check, then the cost grid is reloaded from the stored rows.
    frame.Confirma();
    ReabreCustos(chave);
}

// ---- the invoice due dates and the occurrence observation ----------------------------------------

void TF_Titulo_Pagar_Detalhe::SpeedButton6Click(TObject*) {
    if (!Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty()) return;
    const double nota = Q_NotaEntrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
    // A key below 1 is treated as no invoice, and nothing opens.
    if (nota >= 1) MostraVencimentosNota(nota);
}

bool TF_Titulo_Pagar_Detalhe::CliqueOcorrencia(int coluna, const std::string& observacao) {
    // Only a click on column 4 with a non-blank observation opens the observation. The return
    // value tells the caller whether it was handled.
    if (coluna != 4 || Trim(observacao).empty()) return false;
    MostraObservacaoOcorrencia(observacao);
    return true;
}

// ---- the instalment, due-date and observation screens ------------------------------------

double TF_Titulo_Pagar_Detalhe::MostraGerarParcelas() {
    // Without the instalment screen this returns 0, which b_parcelaClick reads as no new key.
    if (!F_GerarParcelasContasPagar) return 0;
    return MostraGerarParcelasContasPagar(*F_GerarParcelasContasPagar);
}

void TF_Titulo_Pagar_Detalhe::MostraVencimentosNota(double nota) {
    // The key is truncated to int for the due-date screen.
    MostraVencimentosNotaEntrada(static_cast<int>(nota));
}

void TF_Titulo_Pagar_Detalhe::MostraObservacaoOcorrencia(const std::string& texto) {
    MostraObservacaoOcorrenciaPagar(texto);
}

} // namespace zanto::payables
