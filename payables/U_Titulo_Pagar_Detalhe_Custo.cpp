/*
 * Edits one cost row of a payable title: its commitment (or the accounting account under the
 * unified chart), cost object and accounting history, and checks each code against the database
 * when its editor is left. The row is MainTable, reached through Custo(). The company for every
 * lookup comes from the detail screen's row, reached through Titulo(). Both accessors throw when
 * their row is absent. FormShow reads plano_contas_unificado before any handler uses it.
 * verifica_conta_contabil fills Q_ContaContabil, which the cost-object handler and the searches
 * read afterwards. In a goods return, saving and closing work on the cached row directly instead
 * of through the base grid.
 */
#include "U_Titulo_Pagar_Detalhe_Custo.h"

#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_Consultas.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesGerais_Controles.h"

namespace zanto::payables {

using namespace zanto::shell;

ZANTO_SCREEN(TF_Titulo_Pagar_Detalhe_Custo, "U_Titulo_Pagar_Detalhe_Custo");

FormVar<TF_Titulo_Pagar_Detalhe_Custo> F_Titulo_Pagar_Detalhe_Custo;

namespace {

// A null field gives an empty Variant instead of the field's value, so a blank commitment reaches
// the cost-object search as a null parameter.
Variant Codigo(const TField& f) { return f.IsNull() ? Variant() : f.Value(); }

} // namespace

// Connects the exit handlers of the commitment (DBEdit3), cost object (DBEdit2) and history
// (DBEdit4) editors, then declares the three search buttons.
TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(TComponent* owner) : TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_Titulo_Pagar_Detalhe_Custo>(this);
    BindData("U_Titulo_Pagar_Detalhe_Custo", DS_Custo, DS_Total, Q_ContaContabil);
    DBEdit3->OnExit = Handler(&TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit);
    DBEdit2->OnExit = Handler(&TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit);
    DBEdit4->OnExit = Handler(&TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit);
    DeclaraPesquisas();
}

// Throws instead of dereferencing a null MainTable, so any handler run without a cost row ends in
// an exception.
TQuery& TF_Titulo_Pagar_Detalhe_Custo::Custo() const {
    if (!MainTable) throw Exception("TF_Titulo_Pagar_Detalhe_Custo: no cost row");
    return *MainTable;
}

// Every company parameter is read from here, so this screen needs the detail screen and its row to
// be present.
TQuery& TF_Titulo_Pagar_Detalhe_Custo::Titulo() const {
    if (!F_Titulo_Pagar_Detalhe || !F_Titulo_Pagar_Detalhe->MainTable)
        throw Exception("TF_Titulo_Pagar_Detalhe_Custo: no title");
    return *F_Titulo_Pagar_Detalhe->MainTable;
}

// True only when the main payable screen exists and its utiliza_devolucao is 1. It switches saving
// and closing to the cached path and disables New.
bool TF_Titulo_Pagar_Detalhe_Custo::Devolucao() const {
    return F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1;
}

void TF_Titulo_Pagar_Detalhe_Custo::FormShow(TObject* Sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    B_Grava->SetEnabled(true);
    Item(Grava1)->SetEnabled(true);
    B_Novo->SetEnabled(!Devolucao());
    Item(Novo1)->SetEnabled(!Devolucao());
    // A missing or empty setting gives 0; otherwise its integer value is used. It is read on every
    // show, before the handlers below depend on it.
    plano_contas_unificado = ConfigValor("PLANO_CONTAS_UNIFICADO").isNullOrEmpty()
                                 ? 0
                                 : ConfigValor("PLANO_CONTAS_UNIFICADO").toInt();
    TQuery& custo = Custo();
    // A part made by an advance keeps its commitment and cost object.
    const bool livre = custo.FieldByName("ORIGEM").AsString() != "A";
    // The commitment and cost-object editors and their search buttons follow the ORIGEM rule
    // above.
    for (TControl* c : {static_cast<TControl*>(DBEdit3), static_cast<TControl*>(DBEdit2),
                        static_cast<TControl*>(b_empenho), static_cast<TControl*>(b_objeto)})
        c->SetEnabled(livre);
    // A new row has no account yet, so the label is blanked. An existing row runs the cost-object
    // exit handler, which refreshes the label and validates the object when its editor is open.
    try {
        if (custo.State() == dsInsert)
            L_Conta_Contabil->SetCaption("");
        else
            DBEdit2Exit(DBEdit2);
        // Only a row already in edit under the unified chart rechecks its account. That check may
        // set and lock the cost object, or clear it.
        if (custo.State() == dsEdit && plano_contas_unificado == 1)
            verifica_conta_contabil(custo.FieldByName("CODIGO_EMPENHO").Value());
    } catch (const EAbort&) {
        // A stored cost object no longer allowed: its warning was shown, the
        // screen opens on the row as stored; the captions, the history panel
        // and a closed invoice's lock still follow.
    }
    Label3->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    L_Conta_Contabil->SetVisible(plano_contas_unificado != 1);
    {
        // The panel shows only when SQL_VisualizaHistorico returns a row whose first column is 1.
        // An empty result hides it.
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_VisualizaHistorico"));
        q.Open();
        Panelhistorico->SetVisible(!q.IsEmpty() && q.Fields(0).AsInteger() == 1);
    }
    // This runs last, so a closed invoice overrides the enabling done above, including Save and
    // New.
    if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado) {
        HabilitaControles(GroupBox1, false);
        DBEdit1->SetEnabled(false);
        B_Novo->SetEnabled(false);
        Item(Novo1)->SetEnabled(false);
        B_Grava->SetEnabled(false);
        Item(Grava1)->SetEnabled(false);
    }
}

// Reopens Q_ContaContabil for the commitment and the title's company. Three outcomes follow. If
// both account flags are 1, the account's own cost object is copied in and the editor is locked.
// If possui_centro_custo is nonzero with any other object flag (for example 1 and 2), the editor
// is unlocked, except for advance-made rows. If no account is found or possui_centro_custo is 0,
// the cost object is cleared and locked.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const Variant& empenho) {
    TQuery& custo = Custo();
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName("codigo_empenho").SetValue(empenho);
    Q_ContaContabil.ParamByName("codigo_empresa").SetValue(Titulo().FieldByName("CODIGO_EMPRESA").Value());
    Q_ContaContabil.Open();
    // A browsing row is put into edit so the assignments below are allowed. A row already in
    // insert or edit is left as it is.
    if (custo.State() != dsEdit && custo.State() != dsInsert) custo.Edit();
    const bool achou = !Q_ContaContabil.IsEmpty();
    // With no account row both flags read 0, which falls through to the clear-and-lock branch.
    const int centro = achou ? Q_ContaContabil.FieldByName("possui_centro_custo").AsInteger() : 0;
    const int objetos = achou ? Q_ContaContabil.FieldByName("possui_objeto_custo").AsInteger() : 0;
    if (centro == 1 && objetos == 1) {
        custo.FieldByName("CODIGO_OBJETO_CUSTO")
            .SetValue(Q_ContaContabil.FieldByName("codigo_objeto_custo").Value());
        custo.FieldByName("DESCRICAO_OBJETO_CUSTO")
            .SetValue(Q_ContaContabil.FieldByName("descricao_objeto_custo").Value());
        TravaObjeto(true);
        return;
    }
    if (centro != 0) {
        // Advance-made rows are not unlocked here, so the state FormShow gave them remains.
        if (custo.FieldByName("ORIGEM").AsString() != "A") TravaObjeto(false);
        return;
    }
    custo.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
    custo.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
    TravaObjeto(true);
}

// Locking makes the editor read-only with button-face colour and disables the button; it does not
// disable the editor. DBEdit2Exit tells locked from open by checking Enabled and ReadOnly
// together.
void TF_Titulo_Pagar_Detalhe_Custo::TravaObjeto(bool trava) {
    b_objeto->SetEnabled(!trava);
    DBEdit2->SetReadOnly(trava);
    DBEdit2->SetColor(trava ? clBtnFace : clWindow);
}

// Does nothing when the editor is disabled or blank. Under the unified chart the account is
// checked first, then the commitment is looked up for the title's company.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit(TObject*) {
    if (!DBEdit3->Enabled() || Trim(DBEdit3->Text()).empty()) return;
    TQuery& custo = Custo();
    const Variant empenho = custo.FieldByName("CODIGO_EMPENHO").Value();
    if (plano_contas_unificado == 1) verifica_conta_contabil(empenho);
    TQuery q("Data_Base");
    // Any nonzero setting selects the unified query, while the account check above requires
    // exactly 1.
    q.SQL.SetText(Sql(plano_contas_unificado != 0 ? "SQL_EmpenhosUnificado" : "SQL_Empenhos"));
    q.ParamByName("codigo_empresa").SetValue(Titulo().FieldByName("CODIGO_EMPRESA").Value());
    q.ParamByName("codigo_empenho").SetValue(empenho);
    q.Open();
    if (q.IsEmpty()) {
        MessageBox(
            plano_contas_unificado != 0
                ? "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada "
                  "como visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!"
                : "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não "
                  "estar ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!",
            "Atenção", MB_OK | MB_ICONWARNING);
        if (DBEdit3->CanFocus()) SetActiveControl(DBEdit3);
        // EAbort carries no message of its own. It stops the caller (FormShow, the search's
        // after-step or Save) after the warning just shown.
        throw EAbort();
    }
    // The description is built by the lookup expression as the trimmed code in parentheses
    // followed by the trimmed description.
    custo.FieldByName("DESCRICAO_EMPENHO")
        .SetValue(BuscaCampo("ZANTO_GER.Empenho", "  '('||trim(Codigo_Empenho)||') '||trim(Descricao) ",
                             "Codigo_Empenho", Condicao(), empenho));
}

// Sets the account label from the first column of the named query, bound to the commitment,
// company and cost object. No row blanks the label.
void TF_Titulo_Pagar_Detalhe_Custo::MostraConta(const std::string& sql) {
    TQuery& custo = Custo();
    TQuery q("Data_Base");
    q.SQL.SetText(Sql(sql));
    q.ParamByName("codigo_empenho").SetValue(custo.FieldByName("CODIGO_EMPENHO").Value());
    q.ParamByName("codigo_empresa").SetValue(Titulo().FieldByName("CODIGO_EMPRESA").Value());
    q.ParamByName("objeto_custo").SetValue(custo.FieldByName("CODIGO_OBJETO_CUSTO").Value());
    q.Open();
    L_Conta_Contabil->SetCaption(q.IsEmpty() ? std::string() : q.Fields(0).AsString());
}

// A locked or disabled editor only refreshes the label, through SQL_ContaDoObjetoTravado. An open
// but blank editor does nothing. Otherwise the cost object is validated.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit(TObject*) {
    TQuery& custo = Custo();
    const bool aberto = DBEdit2->Enabled() && !DBEdit2->ReadOnly();
    if (!aberto) {
        MostraConta("SQL_ContaDoObjetoTravado");
        return;
    }
    if (Trim(DBEdit2->Text()).empty()) return;
    const Variant empenho = custo.FieldByName("CODIGO_EMPENHO").Value();
    if (plano_contas_unificado == 1) verifica_conta_contabil(empenho);
    TQuery q("Data_Base");
    if (plano_contas_unificado == 1) {
        // A possui_objeto_custo above 1 marks an account with several objects. The CRITERIO-02
        // section is toggled by that flag, and the account and commitment are bound only in that
        // case.
        const bool variosObjetos =
            !Q_ContaContabil.IsEmpty() && Q_ContaContabil.FieldByName("possui_objeto_custo").AsInteger() > 1;
        q.SQL.SetText(AlternaTrechoTexto(Sql("SQL_ObjetosUnificado"), {"CRITERIO-02"}, variosObjetos));
        if (variosObjetos) {
            q.ParamByName("codigo_conta")
                .SetValue(Q_ContaContabil.FieldByName("codigo_conta_contabil").Value());
            q.ParamByName("codigo_empenho").SetValue(empenho);
        }
    } else {
        q.SQL.SetText(Sql("SQL_Objetos"));
        q.ParamByName("codigo_empenho").SetValue(empenho);
        q.ParamByName("codigo_empresa").SetValue(Titulo().FieldByName("CODIGO_EMPRESA").Value());
    }
    // The cost-object parameter is bound in both chart modes.
    q.ParamByName("objeto_custo").SetValue(custo.FieldByName("CODIGO_OBJETO_CUSTO").Value());
    q.Open();
    if (q.IsEmpty()) {
        MessageBox(
            plano_contas_unificado != 0
                ? "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, "
                  "pode não estar ativo ou não pertencer a esta conta contábil! Verifique no cadastro de "
                  "Conta Contábil!"
                : "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, "
                  "pode não estar ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!",
            "Atenção", MB_OK | MB_ICONWARNING);
        if (DBEdit2->CanFocus()) SetActiveControl(DBEdit2);
        throw EAbort();
    }
    // A browsing row keeps its stored description. Only a row in edit or insert takes the one
    // found.
    if (custo.State() == dsEdit || custo.State() == dsInsert)
        custo.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(q.Fields(0).Value());
    // An open editor reads the label through SQL_ContaDoObjeto, not through the locked-editor
    // query.
    MostraConta("SQL_ContaDoObjeto");
}

// Acts only in edit or insert. A blank code clears the description; otherwise the description is
// looked up using the code as text.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit(TObject*) {
    TQuery& custo = Custo();
    if (custo.State() != dsEdit && custo.State() != dsInsert) return;
    const Variant codigo = custo.FieldByName("CODIGO_HISTORICO").Value();
    custo.FieldByName("DESCRICAO_HISTORICO")
        .SetValue(codigo.isNullOrEmpty() ? Variant()
                                         : BuscaCampo("ZANTO_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO",
                                                      Condicao(), Variant(codigo.toString())));
}

// Refuses to save when both the editor text and CODIGO_EMPENHO are empty. Outside a goods return
// the base save runs. Inside one, the row is posted and its cached updates are applied and
// committed here, and then the screen closes.
void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(TObject* Sender) {
    if (Trim(DBEdit3->Text()).empty() && Custo().FieldByName("CODIGO_EMPENHO").IsNull()) {
        MessageBox("Cadastre um empenho válido!", "Informação", MB_OK | MB_ICONINFORMATION);
        if (DBEdit3->CanFocus()) SetActiveControl(DBEdit3);
        throw EAbort();
    }
    if (!Devolucao()) {
        TF_DetailGrid2::B_GravaClick(Sender);
        return;
    }
    // Inside the goods-return wizard's transaction: no frame of its own.
    TQuery& custo = Custo();
    try {
        if (custo.State() == dsEdit || custo.State() == dsInsert) custo.Post();
        custo.ApplyUpdates();
        custo.CommitUpdates();
    } catch (...) {
        // On failure the row goes back into edit so the values stay editable. The error is then
        // rethrown and the screen stays open.
        if (custo.State() != dsEdit && custo.State() != dsInsert) custo.Edit();
        throw;
    }
    Close();
}

// In a goods return, the row is stored on Yes, or cancelled together with its pending cache
// otherwise. In other modes the base class decides, and a caNone result keeps the screen open and
// skips the refresh.
void TF_Titulo_Pagar_Detalhe_Custo::FormClose(TObject* Sender, TCloseAction& Action) {
    if (Devolucao()) {
        TQuery* custo = MainTable;
        // The question is asked only for a cached-update dataset with pending updates or changed
        // data.
        if (custo && custo->CachedUpdates() && (custo->UpdatesPending() || DadosAlterados(custo)) &&
            MessageBox("Dados alterados. Deseja gravar o registro?", "Confirmação",
                       MB_YESNO | MB_ICONQUESTION) == IDYES) {
            if (custo->State() == dsEdit || custo->State() == dsInsert) custo->Post();
            custo->ApplyUpdates();
            custo->CommitUpdates();
        } else if (custo && custo->Active()) {
            // Nothing stored: the row goes, and what it left in the cache with
            // it (the next "A&diciona" would post it, the next save apply it).
            if (custo->State() == dsEdit || custo->State() == dsInsert) custo->Cancel();
            if (custo->CachedUpdates() && custo->UpdatesPending()) custo->CancelUpdates();
        }
    } else {
        TF_DetailGrid2::FormClose(Sender, Action);
        if (Action == caNone) return;
    }
    // After either path the record screen's cost total is reopened so it reflects this row.
    if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->MainTable)
        F_Titulo_Pagar_Detalhe->ReabreTotalCusto();
}

// Declares three searches on DS_Custo. Each after-step reruns the matching exit handler, so a
// picked value is validated like a typed one. The query is chosen at search time because the chart
// setting and Q_ContaContabil change after construction.
void TF_Titulo_Pagar_Detalhe_Custo::DeclaraPesquisas() {
    // Reads the title at search time, not at declaration.
    auto empresa = [this](TQuery& q) {
        Parametro(q, "codigo_empresa", Titulo().FieldByName("CODIGO_EMPRESA").Value());
    };
    Declara(*this,
            {.fonte = &DS_Custo,
             .pesquisas = {
                 {.botao = "b_empenho",
                  .coluna = "CODIGO_EMPENHO",
                  .dialogo = Dialogo::PesquisaGlobal2,
                  .sql = "SQL_PesquisaEmpenhos",
                  .colunaResultado = 2,
                  .palavra = true,
                  .operadorPadrao = 1,
                  .campoPadrao = 1,
                  .parametros = empresa,
                  .depois = [this] { DBEdit3Exit(DBEdit3); },
                  .sqlDaVez =
                      [this] {
                          return std::string(plano_contas_unificado != 0 ? "SQL_PesquisaEmpenhosUnificado"
                                                                         : "SQL_PesquisaEmpenhos");
                      }},
                 {.botao = "b_objeto",
                  .coluna = "CODIGO_OBJETO_CUSTO",
                  .dialogo = Dialogo::PesquisaGlobal2,
                  .sql = "SQL_PesquisaObjetos",
                  .colunaResultado = 2,
                  .palavra = true,
                  .operadorPadrao = 1,
                  .campoPadrao = 1,
                  .antes =
                      [this] {
                          // Refreshes Q_ContaContabil so the parameters and the query choice below
                          // see the current commitment's account.
                          if (plano_contas_unificado == 1)
                              verifica_conta_contabil(Custo().FieldByName("CODIGO_EMPENHO").Value());
                          return true;
                      },
                  .parametros =
                      [this](TQuery& q) {
                          Parametro(q, "codigo_empenho", Codigo(Custo().FieldByName("CODIGO_EMPENHO")));
                          Parametro(q, "codigo_empresa", Titulo().FieldByName("CODIGO_EMPRESA").Value());
                          // The account parameter is bound only when an account row is open.
                          if (!Q_ContaContabil.Active() || Q_ContaContabil.IsEmpty()) return;
                          Parametro(q, "codigo_conta",
                                    Q_ContaContabil.FieldByName("codigo_conta_contabil").Value());
                      },
                  .depois = [this] { DBEdit2Exit(DBEdit2); },
                  .sqlDaVez =
                      [this] {
                          // Any setting other than 1 uses the plain object search. Under the
                          // unified chart, an account with several objects is searched within the
                          // account.
                          if (plano_contas_unificado != 1) return std::string("SQL_PesquisaObjetos");
                          const bool varios =
                              Q_ContaContabil.Active() && !Q_ContaContabil.IsEmpty() &&
                              Q_ContaContabil.FieldByName("possui_objeto_custo").AsInteger() > 1;
                          return std::string(varios ? "SQL_PesquisaObjetosDaConta"
                                                    : "SQL_PesquisaObjetosUnificado");
                      }},
                 {.botao = "btn_historico",
                  .coluna = "CODIGO_HISTORICO",
                  .dialogo = Dialogo::PesquisaGlobal2,
                  .sql = "SQL_Historicos",
                  .colunaResultado = 1,
                  .palavra = true,
                  .operadorPadrao = 3,
                  .campoPadrao = 2,
                  .depois = [this] {
                      // Stores the ID_HISTORICO found for the chosen code, then lets DBEdit4Exit
                      // fill the description.
                      TQuery& custo = Custo();
                      custo.FieldByName("ID_HISTORICO")
                          .SetValue(BuscaCampo("ZANTO_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO",
                                               Condicao(), custo.FieldByName("CODIGO_HISTORICO").Value()));
                      DBEdit4Exit(DBEdit4);
                  }}}});
}

} // namespace zanto::payables
