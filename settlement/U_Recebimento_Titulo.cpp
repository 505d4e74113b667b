/*
 * Runs the receivables settlement screen. The clerk gathers open titles into Q_Titulo_Aberto by
 * key, number, bar code, customer, representative or period, and picks a settlement kind. Baixar
 * writes one row per title into the session's temporary WORK_RECEBIMENTO through
 * Q_Recebimento_Titulo and hands those rows to the bank, cheque, conversion or direct-receipt
 * dialog. The settled tab lists settlements in Q_Baixa and shows the current one's receipts
 * through DS_Detalhe. From there the clerk can cancel it, edit a receipt's accounts or print a
 * conversion's promissory notes. The SQL texts saved at FormCreate are the bases every search and
 * work query appends to, and they are restored after each use.
 */
#include "settlement/U_Recebimento_Titulo.h"

#include "settlement/U_RRelatorioNotaPromissoria.h"
#include "settlement/U_Recebimento_Titulo_Banco.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "settlement/U_Recebimento_Titulo_Conversao.h"

#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/C_EntryGrid2.h"
#include "shell/U_Consultas.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesGerais_Controles.h"
#include "shell/U_FuncoesTexto.h"

#include <cmath>

namespace zanto::settlement {

ZANTO_SCREEN(TF_Recebimento_Titulo, "U_Recebimento_Titulo");

FormVar<TF_Recebimento_Titulo> F_Recebimento_Titulo;

namespace {

// The display format given to every money field of the list and work queries.
constexpr const char* kFormatoValor = "##,###,##0.00";

TDatabase& Banco() { return shell::BaseDeDados(); }

// A null field counts as zero, through Numero.
Currency Valor(const TField& f) { return Currency::FromDouble(Numero(f)); }

std::string Texto(const TField& f) { return f.IsNull() ? std::string() : f.AsString(); }

// Fields missing from the data set are skipped, so one name list serves queries with different
// columns.
void FormataValores(TDataSet& ds, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (TField* f = ds.FindField(c)) f->DisplayFormat = kFormatoValor;
}

// Keys become whole-number text for IN lists and SQL conditions: 1234.0 becomes "1234". A fraction
// is cut off, not rounded.
std::string Chave(double v) { return std::to_string(static_cast<long long>(v)); }

// The session's work table, made the first time a session has none. Not in
// the .sql: once it exists the statement no longer prepares.
const char* const kCriaWork =
    "CREATE GLOBAL TEMPORARY TABLE work_recebimento\n"
    "( SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER, SEQUENCIAL_CHEQUE_PRE NUMBER, SEQUENCIAL_TITULO_RECEBER NUMBER, "
    "CONTA_ACRESCIMO1 NUMBER, \n"
    "  CODIGO_TIPO_BAIXA NUMBER(3), VALOR_BRUTO NUMBER(12,2) , VALOR_LIQUIDO NUMBER(12,2), \n"
    "  ACRESCIMO1 NUMBER(8,2), ACRESCIMO2 NUMBER(8,2), DESCONTO1 NUMBER(8,2), \n"
    "  DESCONTO2 NUMBER(8,2), DATA DATE, CONTA_ACRESCIMO2 NUMBER, \n"
    "  CONTA_DESCONTO1 NUMBER, CONTA_DESCONTO2 NUMBER, OBSERVACAO VARCHAR2(512) )\n"
    "ON COMMIT PRESERVE ROWS";

} // namespace

// Gives other dialogs the open settlement screen. It throws when none is open, so callers never
// get a null form.
TF_Recebimento_Titulo& Liquidacao() {
    if (!F_Recebimento_Titulo) throw Exception("Tela de liquidação não aberta");
    return *F_Recebimento_Titulo;
}

// A null field reads as 0, so sums and comparisons never meet a null.
double Numero(const TField& f) { return f.IsNull() ? 0 : f.AsFloat(); }

TF_Recebimento_Titulo::TF_Recebimento_Titulo(TComponent* owner) : TF_Single_Form(owner) {
    InheritUi<Ui::TF_Recebimento_Titulo>(this);
    BindData("U_Recebimento_Titulo", Q_Recebimento_Titulo, Upd_Recebimento_Titulo, Upd_Recebimento_Titulo2,
             Upd_Recebimento_Titulo3, Upd_Recebimento_Titulo4, DS_Recebimento_Titulo, Q_Titulo_Aberto,
             DS_Titulo_Aberto, Q_Local, DS_Local, Q_Empresa, DS_Empresa, Q_Cheque_Pre, Upd_Cheque_Pre,
             DS_Cheque_Pre, Q_Movimento, Upd_Movimento, DS_Movimento, Q_Tipo_Baixa, DS_Tipo_Baixa, Q_Baixa,
             DS_Baixa, Q_Recebimento_Fatura, Q_Recebimento, Q_Recebimento_Titulo_Cheque,
             Q_Recebimento_Conversao, DS_Detalhe, Q_Soma_Liquido);

    // FormShow picks an item by casting Criterio::Chave to an index, so these captions must keep
    // the order of the Criterio values.
    for (const char* c : {"Chave", "Número Título", "Cliente", "Período", "Código Barras", "Representante"})
        ComboBox1->Items().Add(c);
    // Codes are whole numbers.
    for (TCurrencyEdit* e : {Edit1, Edit3, Edit4}) {
        e->DecimalPlaces = 0;
        e->DisplayFormat = "0";
        e->SetValue(0);
        e->setMaximumWidth(90);
    }
    SpinEdit1->setMaximumWidth(50);
    Label_TipoBaixa->setMinimumWidth(200);
    Label_Nome->setMinimumWidth(200);

    DBGrid3->SetReadOnly(true);
    DBGrid3->Columns().Add("CODIGO_EMPRESA", QT_TR_NOOP("Empresa"), 50);
    DBGrid3->Columns().Add("SEQUENCIAL_TITULO_RECEBER", QT_TR_NOOP("Chave"), 60);
    DBGrid3->Columns().Add("CODIGO_ESPECIE", QT_TR_NOOP("Espécie"), 50);
    DBGrid3->Columns().Add("NUMERO_TITULO", QT_TR_NOOP("Título"), 90);
    DBGrid3->Columns().Add("RAZAO_SOCIAL_CLIENTE", QT_TR_NOOP("Favorecido"), 200);
    DBGrid3->Columns().Add("DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 80);
    DBGrid3->Columns().Add("VALOR", QT_TR_NOOP("Valor"), 90);
    DBGrid3->Columns().Add("VALOR_ABERTO", QT_TR_NOOP("Valor Aberto"), 90);
    DBGrid3->Columns().Add("VALOR_ATUALIZADO", QT_TR_NOOP("Valor Atualizado"), 100);
    DBGrid1->SetReadOnly(true);
    DBGrid1->Columns().Add("DATA", QT_TR_NOOP("Data"), 80);
    DBGrid1->Columns().Add("ESPECIE", QT_TR_NOOP("Tipo"), 60);
    DBGrid1->Columns().Add("CODIGO_TIPO_BAIXA", QT_TR_NOOP("Esp."), 40);
    DBGrid1->Columns().Add("DOCUMENTO", QT_TR_NOOP("Documento"), 100);
    DBGrid1->Columns().Add("DESCRICAO_HISTORICO", QT_TR_NOOP("Histórico"), 200);
    DBGrid1->Columns().Add("VALOR", QT_TR_NOOP("Valor"), 90);
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetDataSource(&DS_Detalhe);
    DBGrid2->Columns().Add("CODIGO_ESPECIE", QT_TR_NOOP("Espécie"), 50);
    DBGrid2->Columns().Add("NUMERO_TITULO", QT_TR_NOOP("Título"), 90);
    DBGrid2->Columns().Add("CODIGO_CLIENTE", QT_TR_NOOP("Cliente"), 60);
    DBGrid2->Columns().Add("SACADO", QT_TR_NOOP("Sacado"), 200);
    DBGrid2->Columns().Add("VALOR_BRUTO", QT_TR_NOOP("Bruto"), 80);
    DBGrid2->Columns().Add("ACRESCIMOS", QT_TR_NOOP("Acrésc."), 70);
    DBGrid2->Columns().Add("DESCONTOS", QT_TR_NOOP("Desc."), 70);
    DBGrid2->Columns().Add("VALOR_LIQUIDO", QT_TR_NOOP("Líquido"), 80);
    // Clicking any grid's column title sorts that grid by the column.
    for (TDBGrid* g : {DBGrid1, DBGrid2, DBGrid3})
        g->OnTitleClick = [g](TColumn* c) { shell::OrdenaGridColuna(g, c); };

    Q_Titulo_Aberto.AfterOpen = [](TDataSet& ds) {
        FormataValores(ds, {"VALOR", "VALOR_ABERTO", "VALOR_ATUALIZADO"});
    };
    Q_Recebimento_Titulo.AfterOpen = [](TDataSet& ds) {
        FormataValores(ds, {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1",
                            "DESCONTO2", "VALOR", "VALOR_ABERTO", "ACRESCIMOS", "DESCONTOS"});
    };
    Q_Recebimento_Titulo.BeforePost = [this](TDataSet& ds) { Q_Recebimento_TituloBeforePost(ds); };
    Q_Cheque_Pre.AfterOpen = [](TDataSet& ds) {
        FormataValores(ds, {"VALOR", "VALOR_BAIXADO", "ACRESCIMO", "DESCONTO"});
    };
    // Before a cheque is added, the cheques already in the list are counted, so the count excludes
    // the new one.
    Q_Cheque_Pre.BeforeInsert = [this](TDataSet& ds) { v_total_cheques_inserido = ds.RecordCount(); };
    Q_Cheque_Pre.AfterInsert = [this](TDataSet& ds) { Q_Cheque_PreAfterInsert(ds); };
    Q_Cheque_Pre.BeforePost = [this](TDataSet& ds) { Q_Cheque_PreBeforePost(ds); };
    // Each posted cheque's key goes into the open cheque dialog's set, which is how that dialog
    // knows the cheques entered during it.
    Q_Cheque_Pre.AfterPost = [](TDataSet& ds) {
        if (F_Recebimento_Titulo_Cheque)
            F_Recebimento_Titulo_Cheque->chaves_cheques.insert(
                Numero(ds.FieldByName("SEQUENCIAL_CHEQUE_PRE")));
    };
    // The four detail queries of the settled tab share one money format for their totals.
    for (TQuery* q :
         {&Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque, &Q_Recebimento_Conversao})
        q->AfterOpen = [](TDataSet& ds) {
            for (const char* c : {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
                if (TField* f = ds.FindField(c)) f->DisplayFormat = ",0.00";
        };
    Q_Baixa.AfterScroll = [this](TDataSet& ds) { Q_BaixaAfterScroll(ds); };
    // The movement's company is the current work row's.
    Q_Movimento.AfterInsert = [this](TDataSet& ds) {
        if (Q_Recebimento_Titulo.Active() && !Q_Recebimento_Titulo.IsEmpty())
            ds.FieldByName("CODIGO_EMPRESA")
                .SetValue(Q_Recebimento_Titulo.FieldByName("CODIGO_EMPRESA").Value());
    };

    ComboBox1->OnChange = Handler(&TF_Recebimento_Titulo::ComboBox1Change);
    Edit1->OnExit = Handler(&TF_Recebimento_Titulo::GatherExit);
    Edit2->OnExit = Handler(&TF_Recebimento_Titulo::GatherExit);
    Edit4->OnExit = Handler(&TF_Recebimento_Titulo::Edit4Exit);
    Edit3->OnExit = Handler(&TF_Recebimento_Titulo::Edit3Exit);
    // The date is remembered on entering the edit, so DataBaseExit reloads the list only when the
    // date really changed.
    DataBase->OnEnter = [this](TObject*) { v_data_base = DataBase->Date(); };
    DataBase->OnExit = Handler(&TF_Recebimento_Titulo::DataBaseExit);
    // Leaving the month spin reruns the customer or representative search with the new month.
    SpinEdit1->OnExit = Handler(&TF_Recebimento_Titulo::B_ExecutarClick);
    B_Executar->OnClick = Handler(&TF_Recebimento_Titulo::B_ExecutarClick);
    B_Baixar->OnClick = Handler(&TF_Recebimento_Titulo::B_BaixarClick);
    // Every kind settles by inserting the receipt.
    shell::DeclaraAcoes(*this, {{"B_Baixar", shell::Direito::Incluir}});
    B_Detalhes->OnClick = Handler(&TF_Recebimento_Titulo::B_DetalhesClick);
    DBGrid3->OnDblClick = Handler(&TF_Recebimento_Titulo::B_DetalhesClick);
    PageControl1->OnChange = Handler(&TF_Recebimento_Titulo::PageControl1Change);
    B_Pesquisar->OnClick = Handler(&TF_Recebimento_Titulo::B_PesquisarClick);
    B_Cancelar->OnClick = Handler(&TF_Recebimento_Titulo::B_CancelarClick);
    B_CancelarTitulo->OnClick = Handler(&TF_Recebimento_Titulo::B_CancelarTituloClick);
    B_Modifica->OnClick = Handler(&TF_Recebimento_Titulo::B_ModificaClick);
    B_Imprime->OnClick = Handler(&TF_Recebimento_Titulo::B_ImprimeClick);
    // A double click edits only when Modifica is usable, so it obeys the same state as the button.
    DBGrid2->OnDblClick = [this](TObject* s) {
        if (B_Modifica->isEnabled() && !B_Modifica->isHidden()) B_ModificaClick(s);
    };
    // F3 or the button: the customer (or representative) and the kind, each
    // followed by its edit's exit step.
    shell::TPesquisa cliente{.botao = "SpeedButton1",
                             .dialogo = shell::Dialogo::PesquisaGlobal2,
                             .sql = "SQL_Pesquisa_Cliente",
                             .colunaResultado = 2};
    cliente.edit = "Edit4";
    // The search SQL is chosen each time from the current criterion, so one button serves both
    // customer and representative.
    cliente.sqlDaVez = [this] {
        return std::string(CriterioAtual() == Criterio::Representante ? "SQL_Pesquisa_Representante"
                                                                      : "SQL_Pesquisa_Cliente");
    };
    shell::TPesquisa tipo{.botao = "SpeedButton2", .sql = "SQL_Pesquisa_Tipo_Baixa", .colunaResultado = 2};
    tipo.edit = "Edit3";
    // Cancelling deletes what was settled: beside the employee's flag, the
    // user's delete right, also for a click by code. Baixar inserts the
    // receipts (a direct kind here, the others at their dialog's OK).
    shell::Declara(*this, {.pesquisas = {cliente, tipo},
                           .acoes = {{"B_Baixar", shell::Direito::Incluir},
                                     {"B_Cancelar", shell::Direito::Excluir},
                                     {"B_CancelarTitulo", shell::Direito::Excluir}}});
    // Closing or leaving Local takes Empresa along.
    DBLookupComboBox1->OnCloseUp = [this](TObject*) {
        DBLookupComboBox2->SetKeyValue(DBLookupComboBox1->KeyValue());
    };
}

// ---- creation and show ------------------------------------------------------------

void TF_Recebimento_Titulo::FormCreate(TObject* Sender) {
    TF_Single_Form::FormCreate(Sender);
    // Saved before any search alters the SQL. Every later list, work and cheque query is this text
    // plus an appended condition, and goes back to it after use.
    sql_anterior_titulo = Q_Titulo_Aberto.SQL.Text();
    sql_anterior = Q_Recebimento_Titulo.SQL.Text();
    sql_anterior_cheque = Q_Cheque_Pre.SQL.Text();
    // The work table is the session's own: made when the session has none,
    // emptied otherwise. Never dropped, so no other session's rows go and no
    // pending change of the caller is committed by DDL.
    TQuery q("Data_Base");
    try {
        q.SQL.SetText(Sql("SQL_Limpa_Work"));
        q.ExecSQL();
    } catch (const EDatabaseError&) {
        q.SQL.SetText(kCriaWork);
        q.ExecSQL();
    }
}

void TF_Recebimento_Titulo::FormShow(TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    PageControl1->SetActivePageIndex(0);
    Q_Empresa.Close();
    Q_Empresa.Open();
    // In return mode the list runs at once over the return's SQL. The company, date and criterion
    // controls are left as the opener set them.
    if (devolucao) {
        B_ExecutarClick(this);
    } else {
        Q_Local.Close();
        Q_Local.Open();
        DBLookupComboBox1->SetKeyValue(shell::EmpresaAtual());
        DBLookupComboBox2->SetKeyValue(0);
        // The base date is the server's, floored to the whole day.
        DataBase->SetDate(TDateTime(std::floor(shell::DataHoraServidor().value)));
        ComboBox1->SetItemIndex(static_cast<int>(Criterio::Chave));
        // Applies the Chave criterion's edits and visibility before the form is shown.
        ComboBox1Change(this);
        B_Detalhes->setEnabled(false);
        B_Baixar->setEnabled(false);
    }
    TQuery f("Data_Base");
    f.SQL.SetText(Sql("SQL_Funcionario"));
    f.Open();
    // The first column of SQL_Funcionario decides whether the employee may cancel: only 1 enables
    // B_Cancelar later, and no row gives 0.
    permite_cancelar = f.IsEmpty() ? 0 : static_cast<int>(Numero(f.Fields(0)));
    if (!devolucao) DataBase->setFocus();
    // Print stays hidden until a conversion line is current in the settled tab.
    B_Imprime->setVisible(false);
}

// ---- criteria and searches ----------------------------------------------------------

void TF_Recebimento_Titulo::ComboBox1Change(TObject*) {
    // A new criterion drops the gathered keys and closes the list, so keys gathered under one
    // criterion never carry over to another.
    clausula_in_titulo.clear();
    Q_Titulo_Aberto.Close();
    B_Detalhes->setEnabled(false);
    const Criterio c = CriterioAtual();
    const bool codigo = c == Criterio::Cliente || c == Criterio::Representante;
    Edit1->setVisible(c == Criterio::Chave);
    Edit2->setVisible(c == Criterio::NumeroTitulo || c == Criterio::CodigoBarras);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit4, SpeedButton1, Label_Nome, Label_Mes, SpinEdit1})
        w->setVisible(codigo);
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Periodo, DataInicial, DataFinal})
        w->setVisible(c == Criterio::Periodo);
    // Key, number and bar code search on the edit's exit, so Executar is shown only for customer,
    // representative and period.
    B_Executar->setVisible(codigo || c == Criterio::Periodo);
}

void TF_Recebimento_Titulo::BindParametrosLista(TQuery& q) {
    // An empty company or local choice is bound as 0, not as null.
    q.ParamByName("EMPRESA").SetValue(
        DBLookupComboBox2->KeyValue().isNullOrEmpty() ? Variant(0) : DBLookupComboBox2->KeyValue());
    q.ParamByName("LOCAL").SetValue(
        DBLookupComboBox1->KeyValue().isNullOrEmpty() ? Variant(0) : DBLookupComboBox1->KeyValue());
    q.ParamByName("DATA_BASE").SetValue(DataBase->Date().value);
}

// The query is left closed, so each caller binds its own extra parameters before opening it.
void TF_Recebimento_Titulo::AbreTitulos(const std::string& sql) {
    Q_Titulo_Aberto.Close();
    Q_Titulo_Aberto.SQL.SetText(sql);
    BindParametrosLista(Q_Titulo_Aberto);
}

// Adds one title per exit to a growing list. The title is found by key, number or bank number, its
// key is appended to clausula_in_titulo, and the list is reopened as the saved SQL plus that key
// condition. Titles keep piling up across exits until the criterion changes.
void TF_Recebimento_Titulo::GatherExit(TObject* Sender) {
    const Criterio c = CriterioAtual();
    TQuery q("Data_Base");
    const char* mensagem = nullptr;
    if (Sender == Edit1) {
        // A zero key or a blank text does nothing, so leaving an empty edit searches nothing.
        if (Edit1->Value() == 0) return;
        q.SQL.SetText(Sql("SQL_Titulo_Chave"));
        q.ParamByName("CHAVE").SetValue(Edit1->Value());
        mensagem = "Título receber inexistente nesta empresa ou já liquidado !";
    } else {
        std::string texto = shell::AparaEspacos(Edit2->Text());
        if (texto.empty()) return;
        bool banco = c == Criterio::CodigoBarras;
        q.SQL.SetText(Sql(banco ? "SQL_Titulo_Banco" : "SQL_Titulo_Numero"));
        q.ParamByName("NUMERO").SetValue(texto);
        mensagem = banco ? "Título receber inexistente nesta empresa!"
                         : "Título receber inexistente nesta empresa ou já liquidado!";
    }
    q.ParamByName("EMPRESA").SetValue(
        DBLookupComboBox2->KeyValue().isNullOrEmpty() ? Variant(0) : DBLookupComboBox2->KeyValue());
    // LOCAL is the company in use: the Local combo, or the listed title's local company in return
    // mode.
    q.ParamByName("LOCAL").SetValue(EmpresaEmUso());
    q.Open();
    // A title found by its bank number but already settled would enter the
    // list of keys and never show: it is refused as settled.
    bool liquidado = !q.IsEmpty() && q.FindField("DATA_BAIXA") && !q.FieldByName("DATA_BAIXA").IsNull();
    if (q.IsEmpty() || liquidado) {
        MessageDlg(liquidado ? "Título receber inexistente nesta empresa ou já liquidado!" : mensagem,
                   MsgDlgType::Error, mbOK);
        // Focus returns to the edit that was left before Abort stops the exit.
        static_cast<QWidget*>(dynamic_cast<QWidget*>(Sender))->setFocus();
        Abort();
    }
    // The lookup's first column is the title's key, added to the keys gathered so far.
    clausula_in_titulo = IncluiChave(clausula_in_titulo, Numero(q.Fields(0)));
    AbreTitulos(sql_anterior_titulo + "\n" + AcrescimoChaves(clausula_in_titulo));
    Q_Titulo_Aberto.Open();
    // The edit is cleared so the next title can be typed at once.
    if (Sender == Edit1)
        Edit1->SetValue(0);
    else
        Edit2->SetText("");
    B_Detalhes->setEnabled(!Q_Titulo_Aberto.IsEmpty());
}

void TF_Recebimento_Titulo::B_ExecutarClick(TObject*) {
    // Return mode searches over the return's titles, not the general open-title SQL.
    const std::string base = devolucao ? sql_titulos_devolucao : sql_anterior_titulo;
    const Criterio c = CriterioAtual();
    if (c == Criterio::Periodo) {
        // An invalid period shows its message, clears the start date and returns without
        // searching.
        std::string erro = VerificaPeriodo(DataInicial->Date(), DataFinal->Date());
        if (!erro.empty()) {
            MessageDlg(erro, MsgDlgType::Error, mbOK);
            DataInicial->SetText("");
            DataInicial->setFocus();
            return;
        }
        AbreTitulos(base + "\n" + AcrescimoCriterio(c, 0));
        Q_Titulo_Aberto.ParamByName("INICIAL").SetValue(DataInicial->Date().value);
        Q_Titulo_Aberto.ParamByName("FINAL").SetValue(DataFinal->Date().value);
        Q_Titulo_Aberto.Open();
    } else if (c == Criterio::Cliente || c == Criterio::Representante) {
        const double codigo = Edit4->Value();
        AbreTitulos(base + "\n" + AcrescimoCriterio(c, codigo));
        // Code and month are bound only for a nonzero code. Code 0 opens the SQL with
        // AcrescimoCriterio(c, 0) alone.
        if (codigo != 0) {
            Q_Titulo_Aberto.ParamByName("codigo").SetValue(codigo);
            // The month is clamped to 0..12 before MesParametro: 15 becomes 12 and -1 becomes 0.
            int mes = std::clamp(static_cast<int>(SpinEdit1->Value()), 0, 12);
            Q_Titulo_Aberto.ParamByName("MES").SetValue(MesParametro(mes));
        }
        Q_Titulo_Aberto.Open();
    }
    PageControl1->SetActivePageIndex(0);
    // Detalhes works only on a non-empty open list.
    B_Detalhes->setEnabled(Q_Titulo_Aberto.Active() && !Q_Titulo_Aberto.IsEmpty());
}

// Reruns the current list after a date change or a settlement. A period search is rebuilt by
// Executar. Any other list reopens its current SQL with fresh company, local and base date, which
// keeps the gathered keys.
void TF_Recebimento_Titulo::Reativa_Sql(TObject*) {
    if (CriterioAtual() == Criterio::Periodo) {
        B_ExecutarClick(this);
    } else if (Q_Titulo_Aberto.Active() || !Q_Titulo_Aberto.SQL.Empty()) {
        Q_Titulo_Aberto.Close();
        BindParametrosLista(Q_Titulo_Aberto);
        Q_Titulo_Aberto.Open();
    }
    B_Detalhes->setEnabled(PageControl1->ActivePageIndex() == 0 && Q_Titulo_Aberto.Active() &&
                           !Q_Titulo_Aberto.IsEmpty());
}

void TF_Recebimento_Titulo::DataBaseExit(TObject*) {
    // Nothing reloads when the date is unchanged or no list is open.
    if (DataBase->Date() == v_data_base || !Q_Titulo_Aberto.Active()) return;
    v_data_base = DataBase->Date();
    Reativa_Sql(this);
}

void TF_Recebimento_Titulo::Edit4Exit(TObject*) {
    TQuery q("Data_Base");
    q.SQL.SetText(
        Sql(CriterioAtual() == Criterio::Representante ? "SQL_Nome_Representante" : "SQL_Nome_Cliente"));
    q.ParamByName("CODIGO").SetValue(Edit4->Value());
    q.Open();
    // An unknown code shows a blank name.
    Label_Nome->SetCaption(q.IsEmpty() ? std::string() : Texto(q.Fields(0)));
}

// ---- the settlement kind and Baixar --------------------------------------------------

void TF_Recebimento_Titulo::Edit3Exit(TObject*) {
    // Code 0 only disables Baixar, with no message and no abort, so the edit may be left empty.
    if (Edit3->Value() == 0) {
        B_Baixar->setEnabled(false);
        return;
    }
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_Tipo_Baixa"));
    q.ParamByName("CODIGO").SetValue(Edit3->Value());
    q.Open();
    Label_TipoBaixa->SetCaption(q.IsEmpty() ? std::string() : Texto(q.FieldByName("DESCRICAO")));
    // An unknown code leaves the kind empty, which ClassificaTipo then judges.
    v_tipo_baixa = q.IsEmpty() ? std::string() : Texto(q.FieldByName("TIPO"));
    switch (ClassificaTipo(v_tipo_baixa)) {
    case SelecaoTipo::Nenhum:
        B_Baixar->setEnabled(false);
        // Abort throws, so control never reaches the next case.
        Abort();
    case SelecaoTipo::Varios:
    case SelecaoTipo::Um:
        // The grid takes multiple selections only for a kind that settles several titles at once.
        DBGrid3->SetMultiSelect(ClassificaTipo(v_tipo_baixa) == SelecaoTipo::Varios);
        B_Baixar->setEnabled(true);
        return;
    case SelecaoTipo::Invalido:
        MessageDlg(kMensagemTiposPermitidos, MsgDlgType::Information, mbOK);
        B_Baixar->setEnabled(false);
        Edit3->setFocus();
        Abort();
    }
}

// The company the settlement works in: the Local combo's key outside return mode (0 when empty),
// or the current listed title's local company in return mode.
double TF_Recebimento_Titulo::EmpresaEmUso() const {
    if (devolucao) {
        if (Q_Titulo_Aberto.Active() && !Q_Titulo_Aberto.IsEmpty())
            return Numero(Q_Titulo_Aberto.FieldByName("CODIGO_EMPRESA_LOCAL"));
        // Every title of the return settled: the session's company, so the
        // settled tab still finds what was settled.
        Variant atual = shell::EmpresaAtual();
        return atual.isNullOrEmpty() ? 0 : atual.toDouble();
    }
    Variant v = DBLookupComboBox1->KeyValue();
    return v.isNullOrEmpty() ? 0 : v.toDouble();
}

void TF_Recebimento_Titulo::ParametrosConta(TQuery& q) const {
    // SO_LOCAL is 1 only when the "utiliza_empresa_local" setting reads exactly "1".
    q.ParamByName("SO_LOCAL").SetValue(shell::ConfigValor("utiliza_empresa_local").toString() == "1" ? 1 : 0);
    q.ParamByName("EMPRESA").SetValue(EmpresaEmUso());
    q.ParamByName("TIPO_BAIXA").SetValue(Edit3->Value());
}

std::optional<TF_Recebimento_Titulo::ContaCorrente>
TF_Recebimento_Titulo::ContaDoTipo(const std::string& numero) const {
    TQuery c("Data_Base");
    c.SQL.SetText(Sql("SQL_Conta_Corrente"));
    c.ParamByName("NUMERO").SetValue(shell::AparaEspacos(numero));
    ParametrosConta(c);
    c.Open();
    if (c.IsEmpty()) return std::nullopt;
    ContaCorrente r;
    r.sequencial = Numero(c.FieldByName("SEQUENCIAL_CONTA_CORRENTE"));
    r.nome = Texto(c.FieldByName("NOME"));
    r.banco = Texto(c.FieldByName("BANCO"));
    r.nomeBanco = Texto(c.FieldByName("NOME_BANCO"));
    r.agencia = Texto(c.FieldByName("AGENCIA"));
    r.nomeAgencia = Texto(c.FieldByName("NOME_AGENCIA"));
    return r;
}

// The kind's default account number and whether the clerk may change it. A kind without a row
// gives an empty number and false.
std::pair<std::string, bool> TF_Recebimento_Titulo::ContaDaBaixa() const {
    TQuery t("Data_Base");
    t.SQL.SetText(Sql("SQL_Conta_Tipo_Baixa"));
    t.ParamByName("TIPO_BAIXA").SetValue(Edit3->Value());
    t.Open();
    if (t.IsEmpty()) return {std::string(), false};
    return {Texto(t.FieldByName("NUMERO_CONTA")), Numero(t.FieldByName("PERMITE_ALTERAR_CONTA")) != 0};
}

Variant TF_Recebimento_Titulo::CodigoConta(const Variant& numero) const {
    // A null number, or one ContaVazia judges empty, gives null, so no account code is stored.
    // Otherwise the first value of SQL_Codigo_Conta for that number in the company in use.
    if (numero.isNullOrEmpty() || ContaVazia(numero.toString())) return Variant();
    return shell::Primeiro(Sql("SQL_Codigo_Conta"), {{"CONTA", numero}, {"EMPRESA", EmpresaEmUso()}});
}

// Before a work row posts, each account number (CONTA_CA1 and the rest) becomes the account code
// in its matching CONTA_ field. The stored codes therefore follow the numbers at posting time.
void TF_Recebimento_Titulo::Q_Recebimento_TituloBeforePost(TDataSet& ds) {
    const struct {
        const char* conta;
        const char* numero;
    } kContas[] = {{"CONTA_ACRESCIMO1", "CONTA_CA1"},
                   {"CONTA_ACRESCIMO2", "CONTA_CA2"},
                   {"CONTA_DESCONTO1", "CONTA_CD1"},
                   {"CONTA_DESCONTO2", "CONTA_CD2"}};
    for (const auto& c : kContas)
        ds.FieldByName(c.conta).SetValue(CodigoConta(ds.FieldByName(c.numero).Value()));
}

ParametrosRecebimento TF_Recebimento_Titulo::LeParametros() {
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_Parametros"));
    q.ParamByName("EMPRESA").SetValue(EmpresaEmUso());
    q.Open();
    // A company without financial parameters can't settle: the warning is shown and Abort stops
    // the settlement.
    if (q.IsEmpty()) {
        MessageDlg("Atenção! É preciso configurar a tabela de parâmetros financeiros!", MsgDlgType::Warning,
                   mbOK);
        Abort();
    }
    // A flag counts only when its value is exactly 1. Null reads as 0, so it is off.
    auto flag = [&](const char* c) { return Numero(q.FieldByName(c)) == 1; };
    ParametrosRecebimento p;
    p.contaAcrescimo1 = Texto(q.FieldByName("CONTA_CA1"));
    p.contaAcrescimo2 = Texto(q.FieldByName("CONTA_CA2"));
    p.contaDesconto1 = Texto(q.FieldByName("CONTA_CD1"));
    p.contaDesconto2 = Texto(q.FieldByName("CONTA_CD2"));
    p.acrescimo1Multa = flag("REC_ACRESCIMO1_MULTA");
    p.acrescimo1Mora = flag("REC_ACRESCIMO1_MORA");
    p.acrescimo2Multa = flag("REC_ACRESCIMO2_MULTA");
    p.acrescimo2Mora = flag("REC_ACRESCIMO2_MORA");
    p.desconto1DescontoAte = flag("REC_DESCONTO1_DESCONTO_ATE");
    p.desconto1Abatimento = flag("REC_DESCONTO1_ABATIMENTO");
    p.desconto2DescontoAte = flag("REC_DESCONTO2_DESCONTO_ATE");
    p.desconto2Abatimento = flag("REC_DESCONTO2_ABATIMENTO");
    return p;
}

// Builds the work row for the record that is current in Q_Titulo_Aberto, so callers position the
// list first. It adds the abatement already taken, then PreparaLinha computes the row for the base
// date, the kind and the full-return flag.
LinhaTrabalho TF_Recebimento_Titulo::Prepara(const ParametrosRecebimento& p) {
    TDataSet& t = Q_Titulo_Aberto;
    TituloAberto a;
    a.sequencial = Numero(t.FieldByName("SEQUENCIAL_TITULO_RECEBER"));
    a.codigoEmpresa = Numero(t.FieldByName("CODIGO_EMPRESA"));
    a.numeroTitulo = Texto(t.FieldByName("NUMERO_TITULO"));
    a.valorAberto = Valor(t.FieldByName("VALOR_ABERTO"));
    a.valorAtualizado = Valor(t.FieldByName("VALOR_ATUALIZADO"));
    a.valorMulta = Valor(t.FieldByName("VALOR_MULTA"));
    a.valorMora = Valor(t.FieldByName("VALOR_MORA"));
    a.abatimento = Valor(t.FieldByName("ABATIMENTO"));
    // The taken abatement is queried only when the title's abatement rounds to at least one cent
    // and some discount slot is set to abatement. Otherwise it keeps its default.
    if (a.abatimento.RoundToCents() > 0 && (p.desconto1Abatimento || p.desconto2Abatimento)) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_Abatimento_Tomado"));
        q.ParamByName("TITULO").SetValue(a.sequencial);
        q.ParamByName("DESCONTO1").SetValue(p.desconto1Abatimento ? 1 : 0);
        q.ParamByName("DESCONTO2").SetValue(p.desconto2Abatimento ? 1 : 0);
        q.Open();
        a.abatimentoTomado = Valor(q.FieldByName("TOMADO"));
    }
    a.diasAtraso = Numero(t.FieldByName("DIAS_ATRASO"));
    // A null discount date reads as day 0.
    a.dataDesconto = TDateTime(Numero(t.FieldByName("DATA_DESCONTO")));
    a.descontoPercentual = Numero(t.FieldByName("DESCONTO"));
    return PreparaLinha(a, p, DataBase->Date(), Edit3->Value(), v_tipo_baixa, devolucao_integral);
}

// Appends one work row and applies it to WORK_RECEBIMENTO at once. The following AbreTrabalho
// reads the rows back from the table, so each row must be applied before that reopen.
void TF_Recebimento_Titulo::GravaLinha(const LinhaTrabalho& l) {
    TDataSet& w = Q_Recebimento_Titulo;
    w.Append();
    // An empty account number is written as null.
    auto conta = [](const std::string& s) { return s.empty() ? Variant() : Variant(s); };
    // Both keys start at 1. The multi-title reopen filters on SEQUENCIAL_MOVIMENTO_BANCARIO = 1.
    w.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO").SetValue(1);
    w.FieldByName("SEQUENCIAL_CHEQUE_PRE").SetValue(1);
    w.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(l.sequencialTitulo);
    w.FieldByName("CODIGO_TIPO_BAIXA").SetValue(l.codigoTipoBaixa);
    w.FieldByName("VALOR_BRUTO").SetValue(l.valorBruto.toDouble());
    w.FieldByName("VALOR_LIQUIDO").SetValue(l.valorLiquido.toDouble());
    w.FieldByName("ACRESCIMO1").SetValue(l.acrescimo1.toDouble());
    w.FieldByName("ACRESCIMO2").SetValue(l.acrescimo2.toDouble());
    w.FieldByName("DESCONTO1").SetValue(l.desconto1.toDouble());
    w.FieldByName("DESCONTO2").SetValue(l.desconto2.toDouble());
    w.FieldByName("DATA").SetValue(l.data.value);
    w.FieldByName("CONTA_CA1").SetValue(conta(l.contaCa1));
    w.FieldByName("CONTA_CA2").SetValue(conta(l.contaCa2));
    w.FieldByName("CONTA_CD1").SetValue(conta(l.contaCd1));
    w.FieldByName("CONTA_CD2").SetValue(conta(l.contaCd2));
    w.Post();
    Q_Recebimento_Titulo.ApplyUpdates();
    Q_Recebimento_Titulo.CommitUpdates();
}

void TF_Recebimento_Titulo::AbreTrabalho(const std::string& condicao) {
    Q_Recebimento_Titulo.Close();
    // The condition is appended after the saved SQL on a new line, so it must begin with AND.
    Q_Recebimento_Titulo.SQL.SetText(sql_anterior + "\n" + condicao);
    Q_Recebimento_Titulo.Open();
}

// Collects the keys of the grid's selected rows by moving the list onto each one, then returns to
// the record that was current. The selection is zero-based and RecNo one-based, so row 0 is record
// 1.
std::vector<std::string> TF_Recebimento_Titulo::ChavesMarcadas() {
    std::vector<std::string> out;
    TDataSet& t = Q_Titulo_Aberto;
    auto marca = t.GetBookmark();
    for (int row : DBGrid3->SelectedRows()) {
        t.SetRecNo(row + 1);
        out.push_back(Chave(Numero(t.FieldByName("SEQUENCIAL_TITULO_RECEBER"))));
    }
    if (t.BookmarkValid(marca)) t.GotoBookmark(marca);
    return out;
}

// Settles the chosen titles in these steps: check the kind, fill key list 1, refuse any species
// the kind doesn't take, and write a work row per title. Then reopen the work query over just
// those rows and send them to the kind's dialog. Whether that dialog succeeds, fails or aborts,
// the work query returns to its saved SQL and the list is reloaded.
void TF_Recebimento_Titulo::B_BaixarClick(TObject*) {
    if (Edit3->Value() == 0) {
        MessageDlg(kMensagemTipoInvalido, MsgDlgType::Information, mbOK);
        B_Baixar->setEnabled(false);
        Edit3->setFocus();
        Abort();
    }
    // Rereads the kind, so v_tipo_baixa and the grid's multi-select match the code even if the
    // edit's exit was skipped. A bad kind aborts here.
    Edit3Exit(this);
    if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty()) return;

    // The work table is emptied, so only this settlement's rows are in it.
    TQuery limpa("Data_Base");
    limpa.SQL.SetText(Sql("SQL_Limpa_Work"));
    limpa.ExecSQL();

    const bool varios = ClassificaTipo(v_tipo_baixa) == SelecaoTipo::Varios;
    const Criterio c = CriterioAtual();
    // With the one-by-one criteria a multi-title kind takes the current title
    // along.
    if (varios && (c == Criterio::Chave || c == Criterio::NumeroTitulo || c == Criterio::CodigoBarras))
        DBGrid3->SetCurrentRowSelected(true);
    std::vector<std::string> marcadas = ChavesMarcadas();
    // Every title settled passes the species check, also one settled alone.
    std::vector<std::string> chaves =
        marcadas.empty() ? std::vector<std::string>{Chave(
                               Numero(Q_Titulo_Aberto.FieldByName("SEQUENCIAL_TITULO_RECEBER")))}
                         : marcadas;
    // A one-title kind settles only the current title, whatever rows are selected.
    if (!varios) chaves = {Chave(Numero(Q_Titulo_Aberto.FieldByName("SEQUENCIAL_TITULO_RECEBER")))};
    // List 1 is cleared and refilled with exactly the keys to settle before the species check
    // reads it.
    shell::LimpaClausulaIn(1);
    for (const auto& k : chaves)
        shell::InsereClausulaIn(1, std::stod(k));
    {
        TQuery e("Data_Base");
        e.SQL.SetText(Sql("SQL_Especie_Recusada"));
        e.ParamByName("TIPO_BAIXA").SetValue(Edit3->Value());
        e.Open();
        std::vector<std::string> numeros;
        for (e.First(); !e.Eof(); e.Next())
            numeros.push_back(Texto(e.Fields(0)));
        // Any refused title stops the whole settlement with one message naming all of them.
        if (!numeros.empty()) {
            MessageDlg(MensagemEspecieRecusada(numeros), MsgDlgType::Information, mbOK);
            Abort();
        }
    }
    const ParametrosRecebimento p = LeParametros();

    // The work query is opened on its saved SQL so GravaLinha can append to it.
    Q_Recebimento_Titulo.Close();
    Q_Recebimento_Titulo.SQL.SetText(sql_anterior);
    Q_Recebimento_Titulo.Open();
    std::vector<std::string> numeros;
    if (!varios) {
        GravaLinha(Prepara(p));
        // For a one-title kind, chaves holds the current title's key alone.
        AbreTrabalho("AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (" + chaves.front() + ")");
    } else {
        TDataSet& t = Q_Titulo_Aberto;
        auto marca = t.GetBookmark();
        // No selection: only the current title is written and named.
        if (marcadas.empty()) {
            GravaLinha(Prepara(p));
            numeros.push_back(Texto(t.FieldByName("NUMERO_TITULO")));
        } else {
            for (int row : DBGrid3->SelectedRows()) {
                t.SetRecNo(row + 1);
                GravaLinha(Prepara(p));
                numeros.push_back(Texto(t.FieldByName("NUMERO_TITULO")));
            }
        }
        // Returns to the current record and clears the selection, so the next Baixar starts from
        // none.
        if (t.BookmarkValid(marca)) t.GotoBookmark(marca);
        DBGrid3->ClearSelection();
        std::string lista;
        // Keys joined by commas: {"12", "15"} gives "12,15".
        for (const auto& k : chaves)
            lista += (lista.empty() ? "" : ",") + k;
        AbreTrabalho("AND (WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = 1) AND "
                     "WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (" +
                     lista + ")");
    }

    try {
        // "B" goes to the bank dialog and "C" to the cheque dialog. "V" goes to conversion after a
        // one-customer check, and a kind TipoDireto accepts goes to the direct receipt. Any other
        // kind dispatches nothing.
        if (v_tipo_baixa == "B") {
            DespachaBanco(numeros);
        } else if (v_tipo_baixa == "C") {
            DespachaCheque();
        } else if (v_tipo_baixa == "V") {
            TQuery q("Data_Base");
            q.SQL.SetText(Sql("SQL_Clientes_Work"));
            q.Open();
            // SQL_Clientes_Work counts the customers among the work rows. More than one stops the
            // conversion.
            if (Numero(q.Fields(0)) > 1) {
                MessageDlg("ATENÇÃO: Os titulos devem ser do mesmo cliente !", MsgDlgType::Error, mbOK);
                Abort();
            }
            DespachaConversao();
        } else if (TipoDireto(v_tipo_baixa)) {
            DespachaDireto();
        }
    } catch (...) {
        // On an error or Abort the work query gets its saved SQL back and the list is reloaded,
        // then the exception goes on to the caller.
        Q_Recebimento_Titulo.Close();
        Q_Recebimento_Titulo.SQL.SetText(sql_anterior);
        Reativa_Sql(this);
        throw;
    }
    Q_Recebimento_Titulo.Close();
    Q_Recebimento_Titulo.SQL.SetText(sql_anterior);
    Reativa_Sql(this);
}

// Opens the bank dialog for the work rows with the base date, the rows' total net value, a
// starting document and the company's receipt history and index. Libera frees the dialog when this
// returns, also by exception.
void TF_Recebimento_Titulo::DespachaBanco(const std::vector<std::string>& numeros) {
    CreateForm(Application(), F_Recebimento_Titulo_Banco);
    struct Libera {
        ~Libera() {
            if (F_Recebimento_Titulo_Banco) F_Recebimento_Titulo_Banco->Free();
        }
    } libera;
    TF_Recebimento_Titulo_Banco& b = *F_Recebimento_Titulo_Banco;
    b.E_Data->SetDate(DataBase->Date());
    Currency total;
    // Sums every work row's net value: rows of 100.00 and 50.50 give 150.50.
    for (Q_Recebimento_Titulo.First(); !Q_Recebimento_Titulo.Eof(); Q_Recebimento_Titulo.Next())
        total += Valor(Q_Recebimento_Titulo.FieldByName("VALOR_LIQUIDO"));
    // The work query is left on its last row for the dialog.
    Q_Recebimento_Titulo.Last();
    b.Label_Total->SetCaption(FormatFloat("#,###,###,##0.00", total.toDouble()));
    // numeros is filled only for a multi-title kind, so a one-title settlement passes an empty
    // list.
    b.E_Documento->SetText(DocumentoInicial(numeros));
    TQuery emp("Data_Base");
    emp.SQL.SetText(Sql("SQL_Indice_Empresa"));
    emp.ParamByName("EMPRESA").SetValue(EmpresaEmUso());
    emp.Open();
    b.E_Historico->SetText(emp.IsEmpty() ? std::string()
                                         : Texto(emp.FieldByName("CODIGO_HISTORICO_RECEBIMENTO")));
    // A company without a receipt history opens the dialog with none: OK asks for it.
    b.PassoHistorico(false);
    b.Label_Indice->SetCaption(emp.IsEmpty() ? std::string() : Texto(emp.FieldByName("DESCRICAO_INDICE")));
    Q_Movimento.Close();
    // The movement query is reopened so the dialog starts from fresh rows.
    Q_Movimento.Open();
    b.operacao = "N";
    b.ShowModal();
}

// A new cheque: the settlement's title, date and companies, an individual
// issuer, the company's cheque species and the deposit account of the cheque
// dialog.
void TF_Recebimento_Titulo::Q_Cheque_PreAfterInsert(TDataSet& ds) {
    // The key is drawn from the sequence at insert, so it is later than the value DespachaCheque
    // bound as ultima_sequence.
    ds.FieldByName("SEQUENCIAL_CHEQUE_PRE").SetValue(shell::ProximoSequencial("zanto_fin.sq_cheque_pre"));
    // Customer, commitment and representative are copied from the current work row when there is
    // one.
    if (Q_Recebimento_Titulo.Active() && !Q_Recebimento_Titulo.IsEmpty()) {
        for (const char* c : {"CODIGO_CLIENTE", "CODIGO_EMPENHO", "CODIGO_REPRESENTANTE"})
            ds.FieldByName(c).SetValue(Q_Recebimento_Titulo.FieldByName(c).Value());
    }
    ds.FieldByName("DATA").SetValue(DataBase->Date().value);
    ds.FieldByName("CODIGO_EMPRESA").SetValue(EmpresaEmUso());
    ds.FieldByName("CODIGO_EMPRESA_LOCAL").SetValue(EmpresaEmUso());
    // No kind: a cheque with one reads as cleared (PKG_CHEQUE_PRE.VALOR_ABERTO),
    // and a new one is still open for its whole value.
    ds.FieldByName("TIPO_PESSOA").SetValue("F");
    ds.FieldByName("NUMERO_COBRANCA").SetValue(0);
    const Variant especie = shell::Primeiro(Sql("SQL_Especie_Cheque"), {{"EMPRESA", EmpresaEmUso()}});
    if (!especie.isNullOrEmpty()) {
        ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO").SetValue(especie);
        // The species' DESCRICAO is stored in DESCRICAO_ESPECIE, and CODIGO_ESPECIE under its own
        // name.
        for (const char* c : {"CODIGO_ESPECIE", "DESCRICAO"})
            ds.FieldByName(std::string(c) == "DESCRICAO" ? "DESCRICAO_ESPECIE" : c)
                .SetValue(shell::BuscaCampo("ZANTO_FIN.ESPECIE_TITULO", c, "SEQUENCIAL_ESPECIE_TITULO",
                                            shell::Condicao{}, especie));
    }
    // Without the cheque dialog open there is no account to read, and the cheque keeps none.
    if (!F_Recebimento_Titulo_Cheque) return;
    const auto conta = ContaDoTipo(F_Recebimento_Titulo_Cheque->E_Conta->Text());
    if (!conta) {
        MessageDlg("Número de Conta Corrente Inválido !", MsgDlgType::Error, mbOK);
        // The insert is cancelled before Abort, so no half-filled cheque stays in the list.
        ds.Cancel();
        F_Recebimento_Titulo_Cheque->E_Conta->setFocus();
        Abort();
    }
    ds.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(conta->sequencial);
}

void TF_Recebimento_Titulo::Q_Cheque_PreBeforePost(TDataSet& ds) {
    // The agency key is looked up from the bank and agency codes at every post, so edited codes
    // are followed.
    ds.FieldByName("SEQUENCIAL_AGENCIA")
        .SetValue(shell::Primeiro(Sql("SQL_Agencia_Cheque"),
                                  {{"BANCO", ds.FieldByName("CODIGO_BANCO").Value()},
                                   {"AGENCIA", ds.FieldByName("CODIGO_AGENCIA").Value()}}));
    const TField& especie = ds.FieldByName("CODIGO_ESPECIE");
    // The species key is refreshed from the code whenever a code is present.
    if (!especie.IsNull())
        ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO")
            .SetValue(shell::BuscaCampo("ZANTO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO",
                                        "CODIGO_ESPECIE", shell::Condicao{}, especie.Value()));
    // The code kept cleaned, and only one that passes the check (the custody
    // files send it as it stands): the entry's exit may have been skipped.
    const TField& codigo = ds.FieldByName("CODIGO_BARRA");
    if (!codigo.IsNull()) {
        const std::string texto = shell::AparaEspacos(codigo.AsString());
        if (!texto.empty()) {
            if (const std::string erro = VerificaCmc7(texto); !erro.empty()) {
                MessageDlg(erro, MsgDlgType::Error, mbOK);
                if (F_Recebimento_Titulo_Cheque_Detalhe && F_Recebimento_Titulo_Cheque_Detalhe->isVisible())
                    F_Recebimento_Titulo_Cheque_Detalhe->E_CodigoBarra->setFocus();
                Abort();
            }
        }
        // A blank code is stored as empty text. Any other code is stored cleaned by LimpaCmc7
        // after passing VerificaCmc7.
        ds.FieldByName("CODIGO_BARRA").SetValue(texto.empty() ? texto : LimpaCmc7(texto));
    }
    // A cheque of nothing (or less), or without its due date, would count as
    // the client's credit and stop the custody remittance of its batch.
    const TField& valor = ds.FieldByName("VALOR");
    // ConfereCheque gets the value (null as 0) and whether a due date exists, and returns the
    // refusal's message and the field to focus.
    if (const auto recusa =
            ConfereCheque(valor.IsNull() ? 0.0 : valor.AsFloat(), !ds.FieldByName("VENCIMENTO").IsNull())) {
        MessageDlg(recusa->mensagem, MsgDlgType::Error, mbOK);
        if (F_Recebimento_Titulo_Cheque_Detalhe && F_Recebimento_Titulo_Cheque_Detalhe->isVisible())
            (recusa->campo == "VALOR" ? static_cast<QWidget*>(F_Recebimento_Titulo_Cheque_Detalhe->E_Valor)
                                      : F_Recebimento_Titulo_Cheque_Detalhe->E_Vencimento)
                ->setFocus();
        Abort();
    }
}

void TF_Recebimento_Titulo::DespachaCheque() {
    // Only the cheques entered from now on belong to this settlement: each
    // new one takes a later value of the same sequence.
    Q_Cheque_Pre.Close();
    Q_Cheque_Pre.SQL.SetText(sql_anterior_cheque);
    Q_Cheque_Pre.ParamByName("DATA").SetValue(DataBase->Date().value);
    Q_Cheque_Pre.ParamByName("ultima_sequence").SetValue(shell::ProximoSequencial("zanto_fin.sq_cheque_pre"));
    Q_Cheque_Pre.Open();
    CreateForm(Application(), F_Recebimento_Titulo_Cheque);
    struct Libera {
        ~Libera() {
            if (F_Recebimento_Titulo_Cheque) F_Recebimento_Titulo_Cheque->Free();
        }
    } libera;
    F_Recebimento_Titulo_Cheque->operacao_cheque = "N";
    F_Recebimento_Titulo_Cheque->ShowModal();
}

void TF_Recebimento_Titulo::DespachaConversao() {
    CreateForm(Application(), F_Recebimento_Titulo_Conversao);
    struct Libera {
        ~Libera() {
            if (F_Recebimento_Titulo_Conversao) F_Recebimento_Titulo_Conversao->Free();
        }
    } libera;
    // The destination titles are reopened before the conversion dialog shows.
    F_Recebimento_Titulo_Conversao->Q_Titulo_Destino.Close();
    F_Recebimento_Titulo_Conversao->Q_Titulo_Destino.Open();
    F_Recebimento_Titulo_Conversao->ShowModal();
}

void TF_Recebimento_Titulo::DespachaDireto() {
    // The receipt is inserted here, whoever called.
    shell::VerificaDireito(*this, shell::Direito::Incluir);
    CreateForm(this, F_Recebimento_Titulo_Banco_Detalhe);
    struct Libera {
        ~Libera() {
            if (F_Recebimento_Titulo_Banco_Detalhe) F_Recebimento_Titulo_Banco_Detalhe->Free();
        }
    } libera;
    TF_Recebimento_Titulo_Banco_Detalhe& d = *F_Recebimento_Titulo_Banco_Detalhe;
    d.DataHabilitada = true;
    // Tag is reset so a value left from an earlier use can't pass. Only Tag 1 after AlteraRegistro
    // goes on to insert.
    d.Tag = 0;
    d.AlteraRegistro(Q_Recebimento_Titulo);
    if (d.Tag != 1) return;
    // The check and the insert under one lock; in a caller's transaction a
    // savepoint, so the owner decides.
    TransacaoOuSavepoint frame(Banco());
    // The titles are checked again inside the frame, so a title changed since it was listed aborts
    // before the insert.
    ConfereTitulos(false);
    TDataSet& w = Q_Recebimento_Titulo;
    TQuery ins("Data_Base");
    ins.SQL.SetText(Sql("SQL_Recebimento_Fatura"));
    // Only the current work row is inserted. Each listed field is bound as a number, null as 0.
    for (const char* c : {"SEQUENCIAL_TITULO_RECEBER", "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO",
                          "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
                          "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"})
        ins.ParamByName(c).SetValue(Numero(w.FieldByName(c)));
    // DATA is bound as the date's day number.
    ins.ParamByName("DATA").SetValue(Numero(w.FieldByName("DATA")));
    ins.ParamByName("OBSERVACAO").SetValue(w.FieldByName("OBSERVACAO").Value());
    ins.ExecSQL();
    frame.Confirma();
}

// Checks each work row against the title as stored now. TituloConfere gets whether the title is
// written off, its open value and the row's gross value. Every failing title is named in one
// message and the settlement aborts. The work query's position is restored either way.
void TF_Recebimento_Titulo::ConfereTitulos(bool conversao) {
    TQuery& w = Q_Recebimento_Titulo;
    if (!w.Active()) return;
    std::vector<std::string> recusados;
    auto marca = w.GetBookmark();
    for (w.First(); !w.Eof(); w.Next()) {
        TQuery t("Data_Base");
        t.SQL.SetText(Sql("SQL_Confere_Titulo"));
        t.ParamByName("TITULO").SetValue(Numero(w.FieldByName("SEQUENCIAL_TITULO_RECEBER")));
        t.Open();
        // A title gone from the table counts as written off.
        const bool baixado = t.IsEmpty() || !t.FieldByName("DATA_BAIXA").IsNull();
        if (TituloConfere(baixado, baixado ? Currency{} : Valor(t.FieldByName("VALOR_ABERTO")),
                          Valor(w.FieldByName("VALOR_BRUTO")), conversao))
            continue;
        // A title gone from the table is named from the work row instead.
        recusados.push_back(t.IsEmpty() ? Texto(w.FieldByName("NUMERO_TITULO"))
                                        : Texto(t.FieldByName("NUMERO_TITULO")));
    }
    if (w.BookmarkValid(marca)) w.GotoBookmark(marca);
    if (recusados.empty()) return;
    MessageDlg(MensagemTitulosAlterados(recusados), MsgDlgType::Error, mbOK);
    Abort();
}

// The current open title in the receivable titles' own record screen, to be
// read, not changed: only its Sair works.
void TF_Recebimento_Titulo::B_DetalhesClick(TObject*) {
    if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty()) return;
    using receivables::F_Titulo_Receber_Novo;
    using receivables::F_Titulo_Receber_Novo_Detalhe;
    CreateForm(Application(), F_Titulo_Receber_Novo);
    struct Libera {
        ~Libera() {
            if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->Free();
        }
    } libera;
    TQuery& q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    q.Close();
    q.ParamByName("EMPRESA").SetValue(Numero(Q_Titulo_Aberto.FieldByName("CODIGO_EMPRESA")));
    q.ParamByName("CHAVE").SetValue(Numero(Q_Titulo_Aberto.FieldByName("SEQUENCIAL_TITULO_RECEBER")));
    // All three state filters are "S", so the title shows whatever its state.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(p).SetValue("S");
    q.Open();
    receivables::TF_Titulo_Receber_Novo_Detalhe& d = *F_Titulo_Receber_Novo_Detalhe;
    // Every control is disabled, then Sair alone is enabled again.
    shell::HabilitaControles(&d, false);
    d.B_Sair->setEnabled(true);
    d.ShowModal();
}

// ---- the settled tab -----------------------------------------------------------------------

void TF_Recebimento_Titulo::PageControl1Change(TObject*) {
    // Only the settled tab, index 1, does anything.
    if (PageControl1->ActivePageIndex() != 1) return;
    B_Detalhes->setEnabled(false);
    // The period is copied only when both settled-tab dates are blank and the open-title criterion
    // is period.
    if (DataInicial2->Text().empty() && DataFinal2->Text().empty() && CriterioAtual() == Criterio::Periodo) {
        DataInicial2->SetText(DataInicial->Text());
        DataFinal2->SetText(DataFinal->Text());
    }
    // The kind lookup is opened once and starts at 0.
    if (!Q_Tipo_Baixa.Active()) {
        Q_Tipo_Baixa.Open();
        DBLookupComboBox3->SetKeyValue(0);
    }
}

void TF_Recebimento_Titulo::B_PesquisarClick(TObject*) {
    if (!Q_Tipo_Baixa.Active()) {
        Q_Tipo_Baixa.Open();
        DBLookupComboBox3->SetKeyValue(0);
    }
    Q_Baixa.Close();
    Q_Baixa.ParamByName("DATA_INICIAL").SetValue(DataInicial2->Date().value);
    Q_Baixa.ParamByName("DATA_FINAL").SetValue(DataFinal2->Date().value);
    Q_Baixa.ParamByName("EMPRESA").SetValue(
        DBLookupComboBox2->KeyValue().isNullOrEmpty() ? Variant(0) : DBLookupComboBox2->KeyValue());
    Q_Baixa.ParamByName("LOCAL").SetValue(EmpresaEmUso());
    Variant tipo = DBLookupComboBox3->KeyValue();
    // No kind chosen binds 0.
    Q_Baixa.ParamByName("TIPO_BAIXA").SetValue(tipo.isNullOrEmpty() ? Variant(0) : tipo);
    Q_Baixa.Open();
    Currency total;
    int quantidade = 0;
    // Walks the rows for the total and count: rows of 10.00 and 5.25 give 15.25 and 2.
    for (Q_Baixa.First(); !Q_Baixa.Eof(); Q_Baixa.Next()) {
        total += Valor(Q_Baixa.FieldByName("VALOR"));
        ++quantidade;
    }
    Q_Baixa.First();
    Label_ValorTotal->SetCaption(FormatFloat(",##0.00", total.toDouble()));
    Label_Quantidade->SetCaption(std::to_string(quantidade));
    const bool linhas = !Q_Baixa.IsEmpty();
    // Cancelling needs rows and an employee flag of 1.
    B_Cancelar->setEnabled(linhas && permite_cancelar == 1);
    B_Modifica->setEnabled(linhas);
    // With no rows the detail queries are closed, since Q_BaixaAfterScroll returns early when
    // there is no line.
    if (!linhas) {
        for (TQuery* q :
             {&Q_Recebimento_Fatura, &Q_Recebimento, &Q_Recebimento_Titulo_Cheque, &Q_Recebimento_Conversao})
            q->Close();
        B_CancelarTitulo->setEnabled(false);
        B_Imprime->setVisible(false);
    }
    // Called directly, so the detail and the buttons follow the first row.
    Q_BaixaAfterScroll(Q_Baixa);
}

LinhaBaixa TF_Recebimento_Titulo::LinhaAtual() const {
    // The line kind comes from which keys the settled row carries. A closed or empty list gives
    // Nenhuma.
    if (!Q_Baixa.Active() || Q_Baixa.IsEmpty()) return LinhaBaixa::Nenhuma;
    return ClassificaLinhaBaixa(Numero(Q_Baixa.FieldByName("TITULO")),
                                Numero(Q_Baixa.FieldByName("MOVIMENTO_BANCARIO")),
                                Numero(Q_Baixa.FieldByName("CHEQUE_PRE")),
                                Numero(Q_Baixa.FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA")));
}

// Opens the detail query that matches the current line's kind, keyed by its column, and points
// DS_Detalhe at it. The default case covers conversion lines.
void TF_Recebimento_Titulo::Q_BaixaAfterScroll(TDataSet&) {
    const LinhaBaixa linha = LinhaAtual();
    if (linha == LinhaBaixa::Nenhuma) return;
    TQuery* q = nullptr;
    double chave = 0;
    switch (linha) {
    case LinhaBaixa::RecebimentoDireto:
        q = &Q_Recebimento_Fatura;
        chave = Numero(Q_Baixa.FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA"));
        break;
    case LinhaBaixa::MovimentoBancario:
        q = &Q_Recebimento;
        chave = Numero(Q_Baixa.FieldByName("MOVIMENTO_BANCARIO"));
        break;
    case LinhaBaixa::Cheque:
        q = &Q_Recebimento_Titulo_Cheque;
        chave = Numero(Q_Baixa.FieldByName("CHEQUE_PRE"));
        break;
    default:
        q = &Q_Recebimento_Conversao;
        chave = Numero(Q_Baixa.FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA"));
        break;
    }
    q->Close();
    q->ParamByName("CHAVE").SetValue(chave);
    q->Open();
    // DBGrid2 reads DS_Detalhe, so the grid switches to whichever query was just opened.
    DS_Detalhe.SetDataSet(q);
    // The buttons follow the line kind and whether the employee may cancel.
    const EstadoBotoesBaixa b = BotoesDaLinha(linha, permite_cancelar == 1);
    B_Modifica->setEnabled(b.modifica);
    B_CancelarTitulo->setEnabled(b.cancelaTitulo);
    B_Imprime->setVisible(b.imprimeVisivel);
}

void TF_Recebimento_Titulo::ExecutaNaTransacao(const std::function<void()>& passos) {
    // Inside the wizard's (or any caller's) transaction a savepoint: a failed
    // cancellation undoes itself only, and the owner ends the transaction.
    TransacaoOuSavepoint frame(Banco());
    passos();
    // Confirma runs only after every step. An exception from passos leaves before it.
    frame.Confirma();
}

void TF_Recebimento_Titulo::B_CancelarClick(TObject*) {
    if (MessageDlg("Deseja Realmente Cancelar a Baixa ?", MsgDlgType::Confirmation, mbYesNo) != mrYes) return;
    // The line is read before the confirmation work starts, so the branch matches the row the
    // clerk saw.
    const LinhaBaixa linha = LinhaAtual();
    ExecutaNaTransacao([&] {
        TQuery q("Data_Base");
        switch (linha) {
        case LinhaBaixa::RecebimentoDireto:
            q.SQL.SetText(Sql("SQL_Exclui_Fatura"));
            q.ParamByName("chave").SetValue(Numero(Q_Baixa.FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA")));
            q.ExecSQL();
            break;
        case LinhaBaixa::MovimentoBancario: {
            double m = Numero(Q_Baixa.FieldByName("MOVIMENTO_BANCARIO"));
            // The movement's receipts are deleted first, then the movement they belong to.
            q.SQL.SetText(Sql("SQL_Exclui_Recebimentos_Movimento"));
            q.ParamByName("MOVIMENTO").SetValue(m);
            q.ExecSQL();
            TQuery mov("Data_Base");
            mov.SQL.SetText(Sql("SQL_Exclui_Movimento"));
            mov.ParamByName("MOVIMENTO").SetValue(m);
            mov.ExecSQL();
            break;
        }
        case LinhaBaixa::Cheque:
            q.SQL.SetText(Sql("SQL_Exclui_Cheque"));
            q.ParamByName("sequencial_cheque_pre").SetValue(Numero(Q_Baixa.FieldByName("CHEQUE_PRE")));
            q.ExecSQL();
            break;
        case LinhaBaixa::Conversao:
            q.SQL.SetText(Sql("SQL_Exclui_Conversao"));
            q.ParamByName("chave").SetValue(Numero(Q_Baixa.FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA")));
            q.ExecSQL();
            break;
        case LinhaBaixa::Nenhuma:
            break;
        }
    });
    // Both tabs are refreshed: the open list and the settled search.
    Reativa_Sql(this);
    B_PesquisarClick(this);
}

// Takes one title out of a bank movement. It deletes that title's receipt, reopens the title and
// recounts what is left. With nothing left the movement is deleted; otherwise its value is set to
// the remaining net sum. A movement of 100 + 50 that loses the 50 title is set to 100.
void TF_Recebimento_Titulo::B_CancelarTituloClick(TObject*) {
    // Only a bank-movement line with a current receipt can lose a title.
    if (LinhaAtual() != LinhaBaixa::MovimentoBancario || !Q_Recebimento.Active() || Q_Recebimento.IsEmpty())
        return;
    const double movimento = Numero(Q_Baixa.FieldByName("MOVIMENTO_BANCARIO"));
    const double titulo = Numero(Q_Recebimento.FieldByName("SEQUENCIAL_TITULO_RECEBER"));
    bool restam = true;
    ExecutaNaTransacao([&] {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_Exclui_Titulo_Movimento"));
        q.ParamByName("MOVIMENTO").SetValue(movimento);
        q.ParamByName("TITULO").SetValue(titulo);
        q.ExecSQL();
        TQuery r("Data_Base");
        r.SQL.SetText(Sql("SQL_Reabre_Titulo"));
        r.ParamByName("TITULO").SetValue(titulo);
        r.ExecSQL();
        Q_Soma_Liquido.Close();
        Q_Soma_Liquido.ParamByName("MOVIMENTO").SetValue(movimento);
        Q_Soma_Liquido.Open();
        TQuery m("Data_Base");
        if (Numero(Q_Soma_Liquido.FieldByName("QUANTIDADE")) == 0) {
            restam = false;
            m.SQL.SetText(Sql("SQL_Exclui_Movimento"));
        } else {
            m.SQL.SetText(Sql("SQL_Valor_Movimento"));
            m.ParamByName("VALOR").SetValue(Numero(Q_Soma_Liquido.FieldByName("VALOR_LIQUIDO")));
        }
        m.ParamByName("MOVIMENTO").SetValue(movimento);
        m.ExecSQL();
    });
    // If the movement was deleted the settled search reruns; otherwise only its receipts are
    // reloaded.
    if (!restam) {
        B_PesquisarClick(this);
    } else {
        Q_Recebimento.Close();
        Q_Recebimento.Open();
    }
    Reativa_Sql(this);
}

void TF_Recebimento_Titulo::B_ModificaClick(TObject*) {
    const LinhaBaixa linha = LinhaAtual();
    // Conversion lines have no accounts to edit here.
    if (linha == LinhaBaixa::Nenhuma || linha == LinhaBaixa::Conversao) return;
    TDataSet* det = DS_Detalhe.DataSet();
    if (!det || det->IsEmpty()) return;
    // The work-row query, re-pointed at the receipt table under the work
    // table's name, edits the receipt's four accounts.
    const char* fonte = linha == LinhaBaixa::RecebimentoDireto   ? "SQL_Fonte_Fatura"
                        : linha == LinhaBaixa::MovimentoBancario ? "SQL_Fonte_Recebimento"
                                                                 : "SQL_Fonte_Cheque";
    // The update object is chosen to match the source the query is pointed at.
    TUpdateSQL& upd = linha == LinhaBaixa::RecebimentoDireto   ? Upd_Recebimento_Titulo4
                      : linha == LinhaBaixa::MovimentoBancario ? Upd_Recebimento_Titulo2
                                                               : Upd_Recebimento_Titulo3;
    Q_Recebimento_Titulo.Close();
    Q_Recebimento_Titulo.SetUpdateObject(&upd);
    // The substitution needs the exact text "FROM WORK_RECEBIMENTO" followed by its newline in the
    // saved SQL.
    std::string sql = shell::SubstituiTexto(sql_anterior, "FROM WORK_RECEBIMENTO\n",
                                            "FROM (" + Sql(fonte) + ") WORK_RECEBIMENTO\n");
    // A bank line filters on both keys, for example movement 77 and title 12 give "... = 77 AND
    // ... = 12". A direct receipt's CHAVE_RECEBIMENTO is compared with the movement column, and a
    // cheque's with the cheque column.
    std::string condicao = linha == LinhaBaixa::MovimentoBancario
                               ? "AND WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = " +
                                     Chave(Numero(det->FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO"))) +
                                     " AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER = " +
                                     Chave(Numero(det->FieldByName("SEQUENCIAL_TITULO_RECEBER")))
                           : linha == LinhaBaixa::RecebimentoDireto
                               ? "AND WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = " +
                                     Chave(Numero(det->FieldByName("CHAVE_RECEBIMENTO")))
                               : "AND WORK_RECEBIMENTO.SEQUENCIAL_CHEQUE_PRE = " +
                                     Chave(Numero(det->FieldByName("CHAVE_RECEBIMENTO")));
    Q_Recebimento_Titulo.SQL.SetText(sql + "\n" + condicao);
    // Volta puts back the work query's update object and saved SQL on every exit. Errors in that
    // restore are swallowed so no exception leaves the destructor during unwinding.
    struct Volta {
        TF_Recebimento_Titulo& t;
        ~Volta() {
            try {
                t.Q_Recebimento_Titulo.Close();
                t.Q_Recebimento_Titulo.SetUpdateObject(&t.Upd_Recebimento_Titulo);
                t.Q_Recebimento_Titulo.SQL.SetText(t.sql_anterior);
            } catch (...) {
            }
        }
    } volta{*this};
    Q_Recebimento_Titulo.Open();
    CreateForm(Application(), F_Recebimento_Titulo_Banco_Detalhe);
    struct Libera {
        ~Libera() {
            if (F_Recebimento_Titulo_Banco_Detalhe) F_Recebimento_Titulo_Banco_Detalhe->Free();
        }
    } libera;
    TF_Recebimento_Titulo_Banco_Detalhe& d = *F_Recebimento_Titulo_Banco_Detalhe;
    // SoContas limits the dialog to the receipt's accounts.
    d.SoContas = true;
    d.AlteraRegistro(Q_Recebimento_Titulo);
    // The detail is reloaded so the grid shows the edited accounts.
    Q_BaixaAfterScroll(Q_Baixa);
}

// Prints the promissory notes of a conversion. Key list 0 is filled with the conversion's
// destination titles, and the report reads key 0 of CLAUSULA_IN.
void TF_Recebimento_Titulo::B_ImprimeClick(TObject*) {
    if (LinhaAtual() != LinhaBaixa::Conversao) return;
    shell::LimpaClausulaIn(0);
    TQuery d("Data_Base");
    d.SQL.SetText(Sql("SQL_Destinos_Conversao"));
    d.ParamByName("CHAVE").SetValue(Numero(Q_Baixa.FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA")));
    d.Open();
    for (d.First(); !d.Eof(); d.Next())
        shell::InsereClausulaIn(0, Numero(d.Fields(0)));
    // The report lives on the stack and is destroyed when the method returns, after the preview.
    TF_RRelatorioNotaPromissoria nota;
    nota.Q_Relatorio.Close();
    nota.Q_Relatorio.Open();
    nota.Preview();
}

} // namespace zanto::settlement
