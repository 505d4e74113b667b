/*
 * Settles a batch of the settlement screen's work rows with pre-dated cheques. The upper grid
 * shows the work rows. The lower grid shows the cheque query, where only the rows whose
 * SEQUENCIAL_CHEQUE_PRE is in chaves_cheques count as this dialog's. FormCreate creates the two
 * detail forms that add, change and delete rows. FormShow enables buttons by operacao_cheque and
 * fills the deposit account. OK requires the net total to match the cheques' total. For a new
 * operation it then writes one receipt per work row and a link to each chosen cheque in one frame.
 * Any close other than OK runs Desfaz.
 */
#include "settlement/U_Recebimento_Titulo_Cheque.h"

#include "settlement/Recebimento_Regras.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesTexto.h"

namespace zanto::settlement {

ZANTO_SCREEN(TF_Recebimento_Titulo_Cheque, "U_Recebimento_Titulo_Cheque");

FormVar<TF_Recebimento_Titulo_Cheque> F_Recebimento_Titulo_Cheque;

namespace {

// The shell's database, given to each TransacaoOuSavepoint here.
TDatabase& Banco() { return shell::BaseDeDados(); }

// A column's sum over a dataset walked from its first row with its controls
// off, left on its first row again; with `chaves`, over those cheques only.
Currency Soma(TDataSet& ds, const char* coluna, const std::set<double>* chaves = nullptr) {
    Currency total;
    // An inactive dataset sums to zero and its cursor is not moved.
    if (!ds.Active()) return total;
    ds.DisableControls();
    // Example: chaves {7}, with rows 7 worth 100.00 and 8 worth 50.00, gives 100.00.
    for (ds.First(); !ds.Eof(); ds.Next())
        if (!chaves || chaves->count(Numero(ds.FieldByName("SEQUENCIAL_CHEQUE_PRE"))))
            total += Currency::FromDouble(Numero(ds.FieldByName(coluna)));
    ds.First();
    ds.EnableControls();
    return total;
}

} // namespace

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(TComponent* owner) : TFilter(owner) {
    InheritUi<Ui::TF_Recebimento_Titulo_Cheque>(this);
    BindData("U_Recebimento_Titulo_Cheque", Q_Total);
    E_Conta->OnExit = [this](TObject*) { PassoConta(true); };
    B_ModificaTitulo->OnClick = [this](TObject*) { ModificaTitulo(); };
    B_ExcluiTitulo->OnClick = [this](TObject*) { ExcluiTitulo(); };
    DBGrid1->OnDblClick = [this](TObject*) { ModificaTitulo(); };
    B_Adiciona->OnClick = [this](TObject*) { Adiciona(); };
    B_ModificaCheque->OnClick = [this](TObject*) { ModificaCheque(); };
    B_ExcluiCheque->OnClick = [this](TObject*) { ExcluiCheque(); };
    DBGrid2->OnDblClick = [this](TObject*) { ModificaCheque(); };
    // The grids' menus carry the keys: Enter changes, Ctrl+Del deletes, Ins adds.
    const auto item = [this](TPopupMenu* m, const char* nome, const char* legenda, const char* tecla,
                             TButton* botao) {
        // The items are owned by the form. A shortcut reaches the button only while it is enabled,
        // so Ins cannot add once RegraAdiciona has disabled B_Adiciona.
        auto* i = new TMenuItem(this);
        i->SetName(nome);
        i->SetCaption(legenda);
        i->SetShortCut(tecla);
        i->OnClick = [botao](TObject*) {
            if (botao->isEnabled()) botao->Click();
        };
        m->Add(i);
    };
    auto* menuTitulos = new TPopupMenu(this);
    menuTitulos->SetName("PopupTitulos");
    item(menuTitulos, "ModificaTitulo1", "Modifica", "Return", B_ModificaTitulo);
    item(menuTitulos, "ExcluiTitulo1", "Exclui", "Ctrl+Del", B_ExcluiTitulo);
    DBGrid1->SetPopupMenu(menuTitulos);
    auto* menuCheques = new TPopupMenu(this);
    menuCheques->SetName("PopupCheques");
    item(menuCheques, "Adiciona1", "Adiciona", "Ins", B_Adiciona);
    item(menuCheques, "ModificaCheque1", "Modifica", "Return", B_ModificaCheque);
    item(menuCheques, "ExcluiCheque1", "Exclui", "Ctrl+Del", B_ExcluiCheque);
    DBGrid2->SetPopupMenu(menuCheques);
    // No border icons, and F4 swallowed: the dialog ends by OK or Cancela.
    SetBorderIcons(0);
    OnKeyDown = [](TObject*, Word& key, TShiftState) {
        if (key == VK_F4) key = 0;
    };
    // Closed any way but OK: abandoned, its cheques deleted again.
    OnClose = [this](TObject*, TCloseAction&) {
        if (ModalResult() != mrOk) Desfaz();
    };
    E_Conta->setMinimumWidth(110);
    for (TLabel* l : {Label_Total, Label_TotalCheques})
        l->setMinimumWidth(100);
    resize(620, 520);
    DBGrid1->SetReadOnly(true);
    DBGrid1->Columns().Add("CODIGO_ESPECIE", QT_TR_NOOP("Espécie"), 50);
    DBGrid1->Columns().Add("NUMERO_TITULO", QT_TR_NOOP("Título"), 90);
    DBGrid1->Columns().Add("VALOR_BRUTO", QT_TR_NOOP("Valor"), 80);
    DBGrid1->Columns().Add("ACRESCIMOS", QT_TR_NOOP("Acréscimos"), 80);
    DBGrid1->Columns().Add("DESCONTOS", QT_TR_NOOP("Descontos"), 80);
    DBGrid1->Columns().Add("VALOR_LIQUIDO", QT_TR_NOOP("Líquido"), 80);
    DBGrid2->SetReadOnly(true);
    DBGrid2->Columns().Add("CODIGO_BANCO", QT_TR_NOOP("Banco"), 50);
    DBGrid2->Columns().Add("CODIGO_AGENCIA", QT_TR_NOOP("Agência"), 60);
    DBGrid2->Columns().Add("NUMERO_CONTA", QT_TR_NOOP("Conta"), 80);
    DBGrid2->Columns().Add("NUMERO_CHEQUE", QT_TR_NOOP("Cheque"), 70);
    DBGrid2->Columns().Add("CLIENTE", QT_TR_NOOP("Sacado"), 200);
    DBGrid2->Columns().Add("VALOR", QT_TR_NOOP("Valor"), 80);
    // The deposit account offered as the account step accepts it.
    shell::TPesquisa conta{.botao = "B_Conta", .sql = "SQL_Pesquisa_Conta_Corrente"};
    conta.edit = "E_Conta";
    conta.parametros = [](TQuery& q) { Liquidacao().ParametrosConta(q); };
    conta.depois = [this] { PassoConta(true); };
    // What writes: a view-only user's clicks, keys and menu items stop here.
    using shell::Direito;
    shell::Declara(*this, {.pesquisas = {conta},
                           .acoes = {{"B_Adiciona", Direito::Incluir},
                                     {"B_ModificaCheque", Direito::Alterar},
                                     {"B_ExcluiCheque", Direito::Excluir},
                                     {"B_ModificaTitulo", Direito::Alterar},
                                     {"B_ExcluiTitulo", Direito::Excluir},
                                     {"B_OK", Direito::Incluir}}});
}

TF_Recebimento_Titulo_Cheque::~TF_Recebimento_Titulo_Cheque() {
    // The detail forms are freed here, created in FormCreate.
    if (F_Recebimento_Titulo_Banco_Detalhe) F_Recebimento_Titulo_Banco_Detalhe->Free();
    if (F_Recebimento_Titulo_Cheque_Detalhe) F_Recebimento_Titulo_Cheque_Detalhe->Free();
}

void TF_Recebimento_Titulo_Cheque::FormCreate(TObject* Sender) {
    TFilter::FormCreate(Sender);
    CreateForm(this, F_Recebimento_Titulo_Banco_Detalhe);
    CreateForm(this, F_Recebimento_Titulo_Cheque_Detalhe);
    if (F_Recebimento_Titulo) {
        // Without the settlement screen the grids stay unbound.
        DBGrid1->SetDataSource(&F_Recebimento_Titulo->DS_Recebimento_Titulo);
        DBGrid2->SetDataSource(&F_Recebimento_Titulo->DS_Cheque_Pre);
    }
}

// Reopened so the label shows rows saved since the last read. Example: 1234.5 shows as "1,234.50".
void TF_Recebimento_Titulo_Cheque::AbreTotal() {
    Q_Total.Close();
    Q_Total.Open();
    Label_Total->SetCaption(FormatFloat(",0.00", Numero(Q_Total.FieldByName("VALOR_LIQUIDO"))));
}

void TF_Recebimento_Titulo_Cheque::FormShow(TObject* Sender) {
    TFilter::FormShow(Sender);
    TF_Recebimento_Titulo& r = Liquidacao();
    // Only a new operation may add or delete; otherwise rows can only be changed.
    const bool novo = operacao_cheque == "N";
    for (TButton* b : {B_Adiciona, B_ExcluiCheque, B_ExcluiTitulo})
        b->setEnabled(novo);
    // No transaction is held while the dialog shows: each save of the cheque
    // entry and of the per-title screen is a frame of its own, and so is OK.
    AbreTotal();
    r.Q_Recebimento_Titulo.EnableControls();
    r.Q_Cheque_Pre.EnableControls();
    RegraAdiciona();
    TotalCheques();

    // The kind's deposit account; a kind without one (or with one the
    // clerk may not use here) leaves the edit as it is.
    const auto [numero, altera] = r.ContaDaBaixa();
    if (shell::AparaEspacos(numero).empty()) return;
    E_Conta->SetText(numero);
    // A refused account is silent here. On Abort the number stays in the edit, but the edit and
    // its button remain open.
    try {
        PassoConta(false);
    } catch (const EAbort&) {
        return;
    }
    // When the kind does not allow a change, the account is locked with its lookup button.
    E_Conta->SetReadOnly(!altera);
    E_Conta->SetColor(altera ? clWhite : clBtnFace);
    B_Conta->setEnabled(altera);
}

void TF_Recebimento_Titulo_Cheque::PassoConta(bool avisa) {
    const auto c = Liquidacao().ContaDoTipo(E_Conta->Text());
    // An unknown account shows "-" in every label, warns only when `avisa`, and Abort stops the
    // caller: the exit, the lookup, or FormShow's try.
    if (!c) {
        for (TLabel* l :
             {Label_NomeConta, Label_CodigoBanco, Label_NomeBanco, Label_Agencia, Label_NomeAgencia})
            l->SetCaption("-");
        if (avisa) MessageDlg("Número de Conta Corrente Inválido !", MsgDlgType::Error, mbOK);
        E_Conta->setFocus();
        Abort();
    }
    Label_NomeConta->SetCaption(c->nome);
    Label_CodigoBanco->SetCaption(c->banco);
    Label_NomeBanco->SetCaption(c->nomeBanco);
    Label_Agencia->SetCaption(c->agencia);
    Label_NomeAgencia->SetCaption(c->nomeAgencia);
}

void TF_Recebimento_Titulo_Cheque::RegraAdiciona() {
    TF_Recebimento_Titulo& r = Liquidacao();
    // The titles are counted against this dialog's cheques only; the walk leaves the cheque
    // query's cursor at its end.
    const int titulos = r.Q_Recebimento_Titulo.Active() ? r.Q_Recebimento_Titulo.RecordCount() : 0;
    int cheques = 0;
    if (r.Q_Cheque_Pre.Active())
        for (r.Q_Cheque_Pre.First(); !r.Q_Cheque_Pre.Eof(); r.Q_Cheque_Pre.Next())
            cheques += static_cast<int>(
                chaves_cheques.count(Numero(r.Q_Cheque_Pre.FieldByName("SEQUENCIAL_CHEQUE_PRE"))));
    // PermiteNovoCheque decides, and only within a new operation.
    B_Adiciona->setEnabled(operacao_cheque == "N" && PermiteNovoCheque(titulos, cheques));
}

void TF_Recebimento_Titulo_Cheque::Adiciona() {
    // Checked here too, since the Ins menu item and a direct call both reach this method.
    if (!F_Recebimento_Titulo_Cheque_Detalhe || !B_Adiciona->isEnabled()) return;
    TQuery& cheques = Liquidacao().Q_Cheque_Pre;
    operacao = "N";
    // The value is shown to the detail form only when there are no cheques yet.
    F_Recebimento_Titulo_Cheque_Detalhe->mostra_valor = cheques.IsEmpty();
    F_Recebimento_Titulo_Cheque_Detalhe->NovoRegistro(cheques);
    RegraAdiciona();
    TotalCheques();
}

void TF_Recebimento_Titulo_Cheque::ModificaCheque() {
    TQuery& cheques = Liquidacao().Q_Cheque_Pre;
    if (cheques.IsEmpty() || !F_Recebimento_Titulo_Cheque_Detalhe) return;
    operacao = "A";
    // The detail form's own new-row button follows the operation.
    F_Recebimento_Titulo_Cheque_Detalhe->B_Novo->setEnabled(operacao_cheque == "N");
    F_Recebimento_Titulo_Cheque_Detalhe->AlteraRegistro(cheques);
    TotalCheques();
}

void TF_Recebimento_Titulo_Cheque::ExcluiCheque() {
    TQuery& cheques = Liquidacao().Q_Cheque_Pre;
    // Same guard as Adiciona, for the Ctrl+Del item.
    if (cheques.IsEmpty() || !F_Recebimento_Titulo_Cheque_Detalhe || !B_ExcluiCheque->isEnabled()) return;
    F_Recebimento_Titulo_Cheque_Detalhe->ExcluiRegistro(cheques);
    RegraAdiciona();
    TotalCheques();
}

void TF_Recebimento_Titulo_Cheque::TotalCheques() {
    Label_TotalCheques->SetCaption(
        FormatFloat(",0.00", Soma(Liquidacao().Q_Cheque_Pre, "VALOR", &chaves_cheques).toDouble()));
}

void TF_Recebimento_Titulo_Cheque::ModificaTitulo() {
    TQuery& w = Liquidacao().Q_Recebimento_Titulo;
    if (w.IsEmpty() || !F_Recebimento_Titulo_Banco_Detalhe) return;
    F_Recebimento_Titulo_Banco_Detalhe->AlteraRegistro(w);
    // The title's net may have changed, so the total is read again.
    AbreTotal();
}

void TF_Recebimento_Titulo_Cheque::ExcluiTitulo() {
    TQuery& w = Liquidacao().Q_Recebimento_Titulo;
    if (w.IsEmpty() || !F_Recebimento_Titulo_Banco_Detalhe || !B_ExcluiTitulo->isEnabled()) return;
    F_Recebimento_Titulo_Banco_Detalhe->ExcluiRegistro(w);
    // One title fewer changes both the total and whether another cheque may be added.
    AbreTotal();
    RegraAdiciona();
}

void TF_Recebimento_Titulo_Cheque::B_OKClick(TObject*) {
    TF_Recebimento_Titulo& r = Liquidacao();
    TQuery& w = r.Q_Recebimento_Titulo;
    TQuery& cheques = r.Q_Cheque_Pre;
    // Compared as printed, so a residue in either sum never refuses.
    if (!TotaisIguais(Soma(w, "VALOR_LIQUIDO"), Soma(cheques, "VALOR", &chaves_cheques))) {
        MessageDlg("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\n"
                   "Processamento Cancelado.",
                   MsgDlgType::Warning, mbOK);
        Abort();
    }
    if (operacao_cheque == "N") {
        // The receipts and their links together: a failing insert undoes
        // them only; the cheques saved before and the owner's work stay.
        TransacaoOuSavepoint frame(Banco());
        r.ConfereTitulos(false);
        w.CommitUpdates();
        for (w.First(); !w.Eof(); w.Next()) {
            // One new id per work row, shared by its receipt and all its links.
            const double id = shell::ProximoSequencial("zanto_fin.sq_recebimento_titulo_cheque");
            TQuery ins("Data_Base");
            ins.SQL.SetText(Sql("SQL_Recebimento_Cheque"));
            ins.ParamByName("ID_RECEBIMENTO_TITULO_CHEQUE").SetValue(id);
            for (const char* c :
                 {"SEQUENCIAL_TITULO_RECEBER", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO", "VALOR_LIQUIDO",
                  "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "CONTA_ACRESCIMO1",
                  "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2", "DATA"})
                ins.ParamByName(c).SetValue(Numero(w.FieldByName(c)));
            ins.ExecSQL();
            // Every chosen cheque is linked to every receipt. Example: 2 titles and 3 cheques give
            // 2 inserts and 6 links.
            for (cheques.First(); !cheques.Eof(); cheques.Next()) {
                if (!chaves_cheques.count(Numero(cheques.FieldByName("SEQUENCIAL_CHEQUE_PRE")))) continue;
                TQuery link("Data_Base");
                link.SQL.SetText(Sql("SQL_Link_Cheque"));
                link.ParamByName("ID_RECEBIMENTO_TITULO_CHEQUE").SetValue(id);
                link.ParamByName("SEQUENCIAL_CHEQUE_PRE")
                    .SetValue(Numero(cheques.FieldByName("SEQUENCIAL_CHEQUE_PRE")));
                link.ExecSQL();
            }
        }
        frame.Confirma();
    }
    // Committed, the dialog is done: a refresh that fails is shown and
    // leaves nothing for Cancela to undo.
    SetModalResult(mrOk);
    // The settlement screen's Executar runs through the dispatcher, not inside this handler.
    Application()->Dispatch(this, [&r] { r.B_Executar->Click(); });
}

// Any close that follows without mrOk runs Desfaz through OnClose.
void TF_Recebimento_Titulo_Cheque::B_CancelaClick(TObject* Sender) { TFilter::B_CancelaClick(Sender); }

void TF_Recebimento_Titulo_Cheque::Desfaz() {
    // Without the settlement screen there is nothing to undo.
    if (!F_Recebimento_Titulo) return;
    // The work rows go from the list only; the cheques saved for this
    // settlement go from the database.
    TQuery& w = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    // Every work row is removed, not only the ones this dialog changed.
    if (w.Active())
        while (!w.IsEmpty())
            w.Delete();
    TQuery& cheques = F_Recebimento_Titulo->Q_Cheque_Pre;
    if (!cheques.Active()) return;
    // Only this dialog's cheques: another clerk's of the same day stay.
    cheques.First();
    // Delete moves the cursor to the next row, so Next is called only for a row that stays.
    while (!cheques.Eof()) {
        if (chaves_cheques.count(Numero(cheques.FieldByName("SEQUENCIAL_CHEQUE_PRE"))))
            cheques.Delete();
        else
            cheques.Next();
    }
    // The deletes in a frame of their own, which takes the write lock at
    // its start (a savepoint inside a caller's transaction).
    try {
        TransacaoOuSavepoint frame(Banco());
        cheques.ApplyUpdates();
        frame.Confirma();
    } catch (...) {
        // A failed apply restores the deleted rows in the list and rethrows. Only a successful
        // apply is committed, clearing the pending deletes.
        cheques.CancelUpdates();
        throw;
    }
    cheques.CommitUpdates();
}

} // namespace zanto::settlement
