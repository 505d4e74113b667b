#include "U_Banco_Detalhe.h"

#include "U_Banco_Detalhe_Extrato_Bancario.h"
#include "U_Copia_Config_Boleto.h"
#include "U_Detalhe_Banco_Cheque_Ano.h"
#include "U_Detalhe_Banco_Cheque_Data.h"
#include "U_Detalhe_Banco_Cheque_Extenso.h"
#include "U_Detalhe_Banco_Cheque_Extenso2.h"
#include "U_Detalhe_Banco_Cheque_Nominal.h"
#include "U_Detalhe_Banco_Cheque_Valores.h"
#include "U_Detalhe_Banco_Cheque_Vencimento.h"
#include "U_TipoCodBar.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/C_EntryGrid2.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal5.h"

namespace zanto::bankslip_issue {

ZANTO_SCREEN(TF_Banco_Detalhe, "U_Banco_Detalhe");

FormVar<TF_Banco_Detalhe> F_Banco_Detalhe;

namespace {

// Code and name of a bank with approved slips: read-only on the menu colour.
constexpr shell::TAparencia kAparenciaBanco{clWindow, clMenu};

// False for a null dataset and for any state other than edit or insert, such as browse.
bool Editando(const TDataSet* ds) { return ds && (ds->State() == dsEdit || ds->State() == dsInsert); }

// Runs one of the screen's named SQL statements with a single parameter and returns the first
// column of the current row as a double; callers treat a value above zero as "some exist".
double Conta(TForm& tela, const std::string& sql, const std::string& parametro, const Variant& valor) {
    TQuery q("Data_Base");
    q.SQL.SetText(tela.Sql(sql));
    q.ParamByName(parametro).SetValue(valor);
    q.Open();
    return q.Fields(0).AsFloat();
}

// The sub-screen is created with dono as its owner and bound to the bank dataset, so it edits the
// same record. It is released whether ShowModal returns or throws.
template <class T> void MostraCheque(TForm* dono, TDataSet* banco) {
    T* f = Create<T>(dono);
    try {
        f->DS_Banco.SetDataSet(banco);
        f->ShowModal();
    } catch (...) {
        f->Release();
        throw;
    }
    f->Release();
}

} // namespace

// The bank row is not queried here: it arrives through DS_Banco, and the three child queries are
// bound to this screen's stored SQL.
TF_Banco_Detalhe::TF_Banco_Detalhe(TComponent* owner) : TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_Banco_Detalhe>(this);
    BindData("U_Banco_Detalhe", DS_Banco, Q_TipoCodBar, Upd_TipoCodBar, DS_TipoCodBar, Q_Extrato, Upd_Extrato,
             DS_Extrato, Q_Produto, Upd_Produto, DS_Produto);
    shell::Declara(*this,
                   {.fonte = &DS_Banco,
                    .grades = {{"DBGrid_TipoCodBar",
                                {{"ID_TIPO_CODBAR", QT_TR_NOOP("Código"), 60},
                                 {"DESCRICAO", QT_TR_NOOP("Descrição"), 360}}},
                               {"DBGrid_Extrato",
                                {{"HISTORICO_CORRESPONDENTE", QT_TR_NOOP("Descrição Extrato"), 150},
                                 {"CODIGO_HISTORICO_BANCARIO", QT_TR_NOOP("Histórico Crédito"), 100},
                                 {"DESC_HIST_CRE", QT_TR_NOOP("Descrição"), 140},
                                 {"CODIGO_HISTORICO_BANCARIO_DEB", QT_TR_NOOP("Histórico Débito"), 100},
                                 {"DESC_HIST_DEB", QT_TR_NOOP("Descrição"), 140},
                                 {"FORMA_BUSCA_HIST_BANCARIO", QT_TR_NOOP("Forma Busca"), 80},
                                 {"ATUALIZA_EXTRATO", QT_TR_NOOP("Atualiza Extrato"), 100}}}}});
    DBGrid_TipoCodBar->SetReadOnly(true);
    DBGrid_Extrato->SetReadOnly(true);
    // The correspondent box stores "1" and "0", which matches the 0 that the list screen writes
    // into BANCO_CORRESPONDENTE on insert.
    Chk_Correspondente->ValueChecked = "1";
    Chk_Correspondente->ValueUnchecked = "0";

    E_Codigo->OnExit = Handler(&TF_Banco_Detalhe::E_CodigoExit);
    E_CodigoISPB->OnKeyPress = Handler(&TF_Banco_Detalhe::E_CodigoISPBKeyPress);
    E_CodigoISPB->OnChange = Handler(&TF_Banco_Detalhe::E_CodigoISPBChange);

    B_AdicionaTipo->OnClick = Handler(&TF_Banco_Detalhe::B_AdicionaTipoClick);
    B_ModificaTipo->OnClick = Handler(&TF_Banco_Detalhe::B_ModificaTipoClick);
    B_ExcluiTipo->OnClick = Handler(&TF_Banco_Detalhe::B_ExcluiTipoClick);
    B_CopiaTipo->OnClick = Handler(&TF_Banco_Detalhe::B_CopiaTipoClick);
    // The barcode-type menu items go through the button's Click only while that button is enabled,
    // so whatever disables a button also silences its menu item. Copia1, the statement menu items
    // and both grid double-clicks call their handlers with no such check.
    Item(Adiciona1)->OnClick = [this](TObject*) {
        if (B_AdicionaTipo->Enabled()) B_AdicionaTipo->Click();
    };
    Item(Modifica1)->OnClick = [this](TObject*) {
        if (B_ModificaTipo->Enabled()) B_ModificaTipo->Click();
    };
    Item(Exclui1)->OnClick = [this](TObject*) {
        if (B_ExcluiTipo->Enabled()) B_ExcluiTipo->Click();
    };
    Item(Copia1)->OnClick = Handler(&TF_Banco_Detalhe::B_CopiaTipoClick);
    DBGrid_TipoCodBar->OnDblClick = [this](TObject*) { B_ModificaTipo->Click(); };
    DBGrid_TipoCodBar->OnTitleClick = [this](TColumn* c) { shell::OrdenaGridColuna(DBGrid_TipoCodBar, c); };
    Q_TipoCodBar.AfterInsert = [this](TDataSet& ds) { Q_TipoCodBarAfterInsert(ds); };
    Q_TipoCodBar.BeforePost = [this](TDataSet& ds) { Q_TipoCodBarBeforePost(ds); };

    B_AdicionaExtrato->OnClick = Handler(&TF_Banco_Detalhe::B_AdicionaExtratoClick);
    B_ModificaExtrato->OnClick = Handler(&TF_Banco_Detalhe::B_ModificaExtratoClick);
    B_ExcluiExtrato->OnClick = Handler(&TF_Banco_Detalhe::B_ExcluiExtratoClick);
    Item(Adiciona2)->OnClick = Handler(&TF_Banco_Detalhe::B_AdicionaExtratoClick);
    Item(Modifica2)->OnClick = Handler(&TF_Banco_Detalhe::B_ModificaExtratoClick);
    Item(Exclui2)->OnClick = Handler(&TF_Banco_Detalhe::B_ExcluiExtratoClick);
    DBGrid_Extrato->OnDblClick = [this](TObject*) { B_ModificaExtrato->Click(); };
    DBGrid_Extrato->OnTitleClick = [this](TColumn* c) { shell::OrdenaGridColuna(DBGrid_Extrato, c); };
    Q_Extrato.AfterInsert = [this](TDataSet& ds) { Q_ExtratoAfterInsert(ds); };
    Q_Extrato.BeforePost = [this](TDataSet& ds) { Q_ExtratoBeforePost(ds); };

    // Asking the code column for filter values only refreshes the current row's description; the
    // list of values is left unchanged.
    cxGridTVProduto->AddColumn("ID_PRODUTO_FINANCEIRO", QT_TR_NOOP("Código"), 60).OnGetFilterValues =
        [this](TcxGridDBColumn*, std::vector<std::string>&) { AtualizaDescricaoProduto(); };
    cxGridTVProduto->AddColumn("DESCRICAO", QT_TR_NOOP("Descrição"), 360);
    B_AdicionaProduto->OnClick = Handler(&TF_Banco_Detalhe::B_AdicionaProdutoClick);
    B_ExcluiProduto->OnClick = Handler(&TF_Banco_Detalhe::B_ExcluiProdutoClick);
    // Written at once, outside the bank's save: the link rows and the copied
    // barcode type.
    shell::DeclaraAcoes(*this, {{"B_AdicionaProduto", shell::Direito::Incluir},
                                {"B_ExcluiProduto", shell::Direito::Excluir},
                                {"B_CopiaTipo", shell::Direito::Incluir},
                                {"Copia1", shell::Direito::Incluir},
                                // The barcode types and statement texts, by their own screens.
                                {"B_AdicionaTipo", shell::Direito::Incluir},
                                {"B_ModificaTipo", shell::Direito::Alterar},
                                {"B_ExcluiTipo", shell::Direito::Excluir},
                                {"B_AdicionaExtrato", shell::Direito::Incluir},
                                {"B_ModificaExtrato", shell::Direito::Alterar},
                                {"B_ExcluiExtrato", shell::Direito::Excluir},
                                {"Adiciona2", shell::Direito::Incluir},
                                {"Modifica2", shell::Direito::Alterar},
                                {"Exclui2", shell::Direito::Excluir}});

    // All seven cheque buttons share one handler, which tells them apart by Sender.
    for (TButton* b : {B_ChequeValor, B_ChequeExtenso, B_ChequeExtenso2, B_ChequeNominal, B_ChequeData,
                       B_ChequeAno, B_ChequeVencimento})
        b->OnClick = Handler(&TF_Banco_Detalhe::B_ChequeClick);
}

// FirstTabField is set before the base FormCreate runs. Both sub-screens are then created with
// this screen passed as owner and pointed at this screen's child queries, so what they edit lands
// in Q_TipoCodBar and Q_Extrato.
void TF_Banco_Detalhe::FormCreate(TObject* Sender) {
    FirstTabField = E_Codigo;
    TF_DetailGrid2::FormCreate(Sender);
    CreateForm(this, F_TipoCodBar);
    F_TipoCodBar->DS_TipoCodBar.SetDataSet(&Q_TipoCodBar);
    CreateForm(this, F_Banco_Detalhe_Extrato_Bancario);
    F_Banco_Detalhe_Extrato_Bancario->DS_Extrato.SetDataSet(&Q_Extrato);
}

void TF_Banco_Detalhe::FormShow(TObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    AbreFilhos();
    // A row being inserted is always open. Otherwise the fields open only when no approved account
    // uses the bank's code.
    const bool aberto = (MainTable && MainTable->State() == dsInsert) || !BancoPossuiContaHomologada();
    HabilitaCamposBanco(aberto);
    // A locked code takes no typing: the page is the first thing to change.
    if (!aberto && E_HomePage->CanFocus()) E_HomePage->SetFocus();
}

// Returns a null Variant when there is no MainTable, and that null is what the children and
// defaults then receive.
Variant TF_Banco_Detalhe::CodigoBanco() const {
    return MainTable ? MainTable->FieldByName("CODIGO_BANCO").Value() : Variant();
}

void TF_Banco_Detalhe::AbreFilhos() {
    for (TQuery* q : {&Q_TipoCodBar, &Q_Extrato, &Q_Produto}) {
        // Each query is closed before its parameter changes, so reopening reads the children of
        // the current code.
        q->Close();
        q->ParamByName("CODIGO_BANCO").SetValue(CodigoBanco());
        q->Open();
    }
}

bool TF_Banco_Detalhe::BancoPossuiContaHomologada() {
    // A null or empty code short-circuits without any query, so a new bank whose code is not yet
    // typed counts as having no approved account.
    if (CodigoBanco().isNullOrEmpty()) return false;
    return Conta(*this, "SQL_ContaHomologada", "CODIGO_BANCO", CodigoBanco()) > 0;
}

// A true flag opens CODIGO_BANCO and NOME for typing; false locks them with kAparenciaBanco.
void TF_Banco_Detalhe::HabilitaCamposBanco(bool flag) {
    for (const char* coluna : {"CODIGO_BANCO", "NOME"})
        shell::AbreCampo(*this, &DS_Banco, coluna, flag, kAparenciaBanco);
    Chk_Correspondente->SetEnabled(flag);
}

// Fills NOME and HOME_PAGE from the row in ZANTO_FIN.BANCO with the typed code. With an empty code
// both lookups are skipped and both fields are set to null, overwriting whatever was typed into
// them.
void TF_Banco_Detalhe::E_CodigoExit(TObject*) {
    if (!Editando(MainTable)) return;
    const Variant codigo = MainTable->FieldByName("CODIGO_BANCO").Value();
    Variant nome, pagina;
    if (!codigo.isNullOrEmpty()) {
        nome = shell::BuscaCampo("ZANTO_FIN.BANCO", "NOME", "CODIGO_BANCO", shell::Condicao(), codigo);
        pagina = shell::BuscaCampo("ZANTO_FIN.BANCO", "HOME_PAGE", "CODIGO_BANCO", shell::Condicao(), codigo);
    }
    MainTable->FieldByName("NOME").SetValue(nome);
    MainTable->FieldByName("HOME_PAGE").SetValue(pagina);
}

void TF_Banco_Detalhe::E_CodigoISPBKeyPress(TObject*, TKeyChar& Key) {
    // Key 8 is backspace. Any other key outside '0' to '9' is set to 0 so that it is not typed.
    if (Key != 8 && (Key < U'0' || Key > U'9')) Key = 0;
}

void TF_Banco_Detalhe::E_CodigoISPBChange(TObject*) {
    // The limit of 8 is applied once the box has any text and is not changed again when the box
    // empties.
    if (!E_CodigoISPB->Text().empty()) E_CodigoISPB->SetMaxLength(8);
}

void TF_Banco_Detalhe::GravaBancoAntes() {
    if (!Editando(MainTable)) return;
    // Read before Grava, because after the save the state no longer shows that the row was new.
    const bool novo = MainTable->State() == dsInsert;
    Grava();
    // For a new bank, FormShow opened the children with the code of an unsaved row. They are
    // reopened now, and the lock is worked out again from the saved code.
    if (novo) {
        AbreFilhos();
        HabilitaCamposBanco(!BancoPossuiContaHomologada());
    }
}

void TF_Banco_Detalhe::BancoEmEdicao() {
    // Only a row in browse is put into edit; a row already in edit or insert is left as it is.
    if (MainTable && MainTable->State() == dsBrowse) MainTable->Edit();
}

// ---- barcode types ------------------------------------------------------------------

void TF_Banco_Detalhe::B_AdicionaTipoClick(TObject*) {
    // The bank is saved first so the new type gets a real bank code, which Q_TipoCodBarAfterInsert
    // copies into it.
    GravaBancoAntes();
    BancoEmEdicao();
    if (B_AdicionaTipo->Enabled() && B_AdicionaTipo->Visible()) F_TipoCodBar->NovoRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::B_ModificaTipoClick(TObject*) {
    GravaBancoAntes();
    BancoEmEdicao();
    if (B_ModificaTipo->Enabled() && B_ModificaTipo->Visible() && !Q_TipoCodBar.IsEmpty())
        F_TipoCodBar->AlteraRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::B_ExcluiTipoClick(TObject*) {
    // Unlike add and modify, deletion checks the button before anything else and does not save the
    // bank first.
    if (!B_ExcluiTipo->Enabled() || !B_ExcluiTipo->Visible()) return;
    if (Q_TipoCodBar.IsEmpty()) {
        MessageBox("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!", ".:: Advertência ::.",
                   MB_ICONWARNING);
        throw EAbort();
    }
    // Both questions come first: the fields go with the type, in its own
    // transaction, or nothing goes.
    const Variant tipo = Q_TipoCodBar.FieldByName("ID_TIPO_CODBAR").Value();
    const bool comCampos = Conta(*this, "SQL_CamposDoTipo", "ID_TIPO_CODBAR", tipo) > 0;
    if (comCampos &&
        MessageBox("Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles para "
                   "poder continuar?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        throw EAbort();
    // The handler already in place is kept and chained. For operation 1, and only if fields exist,
    // the wrapper first deletes this type's fields with SQL_ExcluiCamposDoTipo and then calls the
    // previous handler. tipo and comCampos are captured by value.
    const auto anterior = F_TipoCodBar->OnCommit;
    F_TipoCodBar->OnCommit = [this, tipo, comCampos, anterior](int operacao) {
        if (operacao == 1 && comCampos) {
            TQuery apaga("Data_Base");
            apaga.SQL.SetText(Sql("SQL_ExcluiCamposDoTipo"));
            apaga.ParamByName("ID_TIPO_CODBAR").SetValue(tipo);
            apaga.ExecSQL();
        }
        if (anterior) anterior(operacao);
    };
    // The previous handler is restored on both the normal and the exception path, so the wrapper
    // applies to this one deletion only.
    try {
        F_TipoCodBar->ExcluiRegistro(Q_TipoCodBar);
    } catch (...) {
        F_TipoCodBar->OnCommit = anterior;
        throw;
    }
    F_TipoCodBar->OnCommit = anterior;
    BancoEmEdicao();
}

// With no type selected it only warns and returns; it does not abort the way deletion does.
void TF_Banco_Detalhe::B_CopiaTipoClick(TObject*) {
    if (Q_TipoCodBar.IsEmpty()) {
        MessageBox("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!", ".:: Advertência ::.",
                   MB_ICONWARNING);
        return;
    }
    const Variant tipo = Q_TipoCodBar.FieldByName("ID_TIPO_CODBAR").Value();
    auto* f = Create<TF_Copia_Config_Boleto>(this);
    try {
        // The origin bank and type are passed as doubles, and the captions read "code - name", for
        // example "341 - BANCO X".
        f->codigoBancoOrigem = CodigoBanco().toDouble();
        f->idTipoCodBarOrigem = tipo.toDouble();
        f->L_BancoOrigem->SetCaption(CodigoBanco().toString() + " - " +
                                     MainTable->FieldByName("NOME").AsString());
        f->L_TipoCodBarOrigem->SetCaption(tipo.toString() + " - " +
                                          Q_TipoCodBar.FieldByName("DESCRICAO").AsString());
        f->ShowModal();
    } catch (...) {
        f->Release();
        throw;
    }
    f->Release();
    // Reopened so the list shows whatever the copy screen wrote. The cursor is then moved back to
    // the source type, and a failed Locate is swallowed so that repositioning never raises an
    // error.
    Q_TipoCodBar.Close();
    Q_TipoCodBar.Open();
    try {
        Q_TipoCodBar.Locate("ID_TIPO_CODBAR", {tipo});
    } catch (const std::exception&) {
    }
}

// The id is taken from the sequence when the insert starts. The row is tied to the current bank,
// and CODIGO_BARRA_PADRAO starts at 0 until BeforePost sets it.
void TF_Banco_Detalhe::Q_TipoCodBarAfterInsert(TDataSet& DataSet) {
    DataSet.FieldByName("ID_TIPO_CODBAR")
        .SetValue(Variant(shell::ProximoSequencial("ZANTO_FIN.SQ_TIPO_CODBAR")));
    DataSet.FieldByName("CODIGO_BANCO").SetValue(CodigoBanco());
    DataSet.FieldByName("CODIGO_BARRA_PADRAO").SetValue(Variant(0));
}

// Reads F_TipoCodBar's checkbox, not the field. When the box is unchecked, nothing in the row is
// changed here.
void TF_Banco_Detalhe::Q_TipoCodBarBeforePost(TDataSet& DataSet) {
    const bool padrao = F_TipoCodBar && F_TipoCodBar->Chk_Padrao->Checked();
    if (!padrao) return;
    TQuery outro("Data_Base");
    outro.SQL.SetText(Sql("SQL_OutroTipoPadrao"));
    outro.ParamByName("CODIGO_BANCO").SetValue(DataSet.FieldByName("CODIGO_BANCO").Value());
    outro.ParamByName("ID_TIPO_CODBAR").SetValue(DataSet.FieldByName("ID_TIPO_CODBAR").Value());
    outro.Open();
    // SQL_OutroTipoPadrao gets the bank code and this type's id. For example, if bank 341 already
    // has type 5 as default, posting type 7 with the box checked returns a count of 1, so the
    // message appears and EAbort stops the post.
    if (outro.Fields(0).AsFloat() > 0) {
        MessageBox("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.",
                   ".:: Informação ::.", MB_ICONINFORMATION);
        throw EAbort();
    }
    DataSet.FieldByName("CODIGO_BARRA_PADRAO").SetValue(Variant(1));
}

// ---- statement texts ----------------------------------------------------------------

void TF_Banco_Detalhe::B_AdicionaExtratoClick(TObject*) {
    // The bank is saved first so the new text gets the code that Q_ExtratoAfterInsert copies. This
    // path checks neither Enabled nor Visible.
    GravaBancoAntes();
    BancoEmEdicao();
    F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(Q_Extrato);
}

void TF_Banco_Detalhe::B_ModificaExtratoClick(TObject*) {
    GravaBancoAntes();
    BancoEmEdicao();
    if (!Q_Extrato.IsEmpty()) F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(Q_Extrato);
}

void TF_Banco_Detalhe::B_ExcluiExtratoClick(TObject*) {
    GravaBancoAntes();
    BancoEmEdicao();
    // Even a deletion saves the pending bank and puts it back into edit before it runs.
    if (!Q_Extrato.IsEmpty()) F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(Q_Extrato);
}

// A new statement text defaults to updating the statement (1) with search mode 0.
void TF_Banco_Detalhe::Q_ExtratoAfterInsert(TDataSet& DataSet) {
    DataSet.FieldByName("ID_HISTOR_CONCILIACAO_EXTRATO")
        .SetValue(Variant(shell::ProximoSequencial("ZANTO_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO")));
    DataSet.FieldByName("CODIGO_BANCO").SetValue(CodigoBanco());
    DataSet.FieldByName("ATUALIZA_EXTRATO").SetValue(Variant(1));
    DataSet.FieldByName("FORMA_BUSCA_HIST_BANCARIO").SetValue(Variant(0));
}

// Trim makes a description of spaces only count as empty, so "   " is refused.
void TF_Banco_Detalhe::Q_ExtratoBeforePost(TDataSet& DataSet) {
    if (Trim(DataSet.FieldByName("HISTORICO_CORRESPONDENTE").AsString()).empty()) {
        MessageBox("Campo descrição precisa ser preenchido.", ".:: Informação ::.", MB_ICONINFORMATION);
        throw EAbort();
    }
}

// ---- financial products -------------------------------------------------------------

// A product link is written and committed at once, outside the bank's save.
void TF_Banco_Detalhe::GravaProdutoJa() {
    // Uses the query's own database, or else one found by the query's database name; if there is
    // neither, EDatabaseError is thrown before anything is written.
    TDatabase* db = Q_Produto.Database() ? Q_Produto.Database() : TDatabase::Find(Q_Produto.DatabaseName());
    if (!db) throw EDatabaseError("no database component named \"" + Q_Produto.DatabaseName() + "\"");
    // On any exception the frame is undone, the cached changes are cancelled, and the error is
    // rethrown, so a failed write leaves nothing pending.
    TransacaoOuSavepoint frame(*db);
    try {
        Q_Produto.ApplyUpdates();
        frame.Confirma();
    } catch (...) {
        frame.Desfaz();
        Q_Produto.CancelUpdates();
        throw;
    }
    // The cache is committed only after the frame is confirmed.
    Q_Produto.CommitUpdates();
}

// Saves the bank first, then opens the product search restricted to the current bank code.
void TF_Banco_Detalhe::B_AdicionaProdutoClick(TObject*) {
    GravaBancoAntes();
    BancoEmEdicao();
    shell::TF_PesquisaGlobal5& p = *shell::F_PesquisaGlobal5;
    const std::string sql = Sql("SQL_PesquisaProduto");
    p.Query.SQL.SetText(sql);
    p.Query.ParamByName("CODIGO_BANCO").SetValue(CodigoBanco());
    Variant escolhido;
    p.Open(sql, 1, escolhido, "", shell::pgWordSearch, 3, 2);
    // If nothing is chosen it returns before Append, so no empty link row is ever created.
    if (escolhido.isNullOrEmpty()) return;
    Q_Produto.Append();
    Q_Produto.FieldByName("ID_BANCO_PRODUTO_FINANCEIRO")
        .SetValue(Variant(shell::ProximoSequencial("ZANTO_FIN.SQ_BANCO_PRODUTO_FINANCEIRO")));
    Q_Produto.FieldByName("ID_PRODUTO_FINANCEIRO").SetValue(escolhido);
    Q_Produto.FieldByName("CODIGO_BANCO").SetValue(CodigoBanco());
    // The description is copied from ZANTO_FIN.PRODUTO_FINANCEIRO at the moment of linking.
    Q_Produto.FieldByName("DESCRICAO")
        .SetValue(shell::BuscaCampo("ZANTO_FIN.PRODUTO_FINANCEIRO", "DESCRICAO", "ID_PRODUTO_FINANCEIRO",
                                    shell::Condicao(), escolhido));
    // Post only stores the row in the cache; GravaProdutoJa then writes it and commits it straight
    // away.
    Q_Produto.Post();
    GravaProdutoJa();
}

// The product's name as it is now; nothing is sent or left pending.
void TF_Banco_Detalhe::AtualizaDescricaoProduto() {
    // Returns on an inactive or empty query and on a row still being inserted, which has nothing
    // stored to re-read yet.
    if (!Q_Produto.Active() || Q_Produto.IsEmpty() || Q_Produto.State() == dsInsert) return;
    TQuery produto("Data_Base");
    produto.SQL.SetText(Sql("SQL_DescricaoProduto"));
    produto.ParamByName("ID_PRODUTO_FINANCEIRO")
        .SetValue(Q_Produto.FieldByName("ID_PRODUTO_FINANCEIRO").Value());
    produto.Open();
    // The current row is refreshed only when the product still exists.
    if (!produto.IsEmpty()) Q_Produto.RefreshRecord(produto);
}

// Puts the bank into edit but does not save it first, unlike adding a product. An empty list or a
// "no" answer returns without change.
void TF_Banco_Detalhe::B_ExcluiProdutoClick(TObject*) {
    BancoEmEdicao();
    if (Q_Produto.IsEmpty()) return;
    if (MessageBox("Deseja excluir o registro ?", ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The deletion is written and committed straight away by GravaProdutoJa rather than waiting
    // for the bank's save.
    Q_Produto.Delete();
    GravaProdutoJa();
}

// ---- cheque layout ------------------------------------------------------------------

void TF_Banco_Detalhe::B_ChequeClick(TObject* Sender) {
    // Sender is compared by pointer with the seven buttons, and any other sender does nothing.
    // Every cheque screen receives the same bank dataset.
    TDataSet* banco = DS_Banco.DataSet();
    if (Sender == B_ChequeValor)
        MostraCheque<TF_Detalhe_Banco_Cheque_Valores>(this, banco);
    else if (Sender == B_ChequeExtenso)
        MostraCheque<TF_Detalhe_Banco_Cheque_Extenso>(this, banco);
    else if (Sender == B_ChequeExtenso2)
        MostraCheque<TF_Detalhe_Banco_Cheque_Extenso2>(this, banco);
    else if (Sender == B_ChequeNominal)
        MostraCheque<TF_Detalhe_Banco_Cheque_Nominal>(this, banco);
    else if (Sender == B_ChequeData)
        MostraCheque<TF_Detalhe_Banco_Cheque_Data>(this, banco);
    else if (Sender == B_ChequeAno)
        MostraCheque<TF_Detalhe_Banco_Cheque_Ano>(this, banco);
    else if (Sender == B_ChequeVencimento)
        MostraCheque<TF_Detalhe_Banco_Cheque_Vencimento>(this, banco);
}

} // namespace zanto::bankslip_issue
