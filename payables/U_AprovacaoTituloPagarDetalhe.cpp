/*
 * Shows a read-only detail of a goods return for one receivable title. It can be opened from the
 * goods-return re-entry screen (titulo_historico 1) or from the payables approval screen (0).
 * FormShow takes the title key from whichever opener is set. AbreTitulos then reopens Q_Detalhes
 * and Q_Instrucao, and AbrePedido reopens Q_Comissao and Q_ContaCorrente, whose AfterOpen handlers
 * set display masks and the totals labels. The two buttons open the title or the order on their
 * own record screens, locked so only "&Sair" acts, and free those screens when the click ends.
 */
#include "payables/U_AprovacaoTituloPagarDetalhe.h"

#include "payables/host_screens/U_AprovacaoTituloPagar.h"

#include "goods_returns/U_DevolucaoDigitacaoPedido.h"
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "goods_returns/host_screens/U_DevolucaoMercadoria.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "platform/core/error.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesGerais_Controles.h"

#include <cmath>

namespace zanto::payables {

ZANTO_SCREEN(TF_AprovacaoTituloPagarDetalhe, "U_AprovacaoTituloPagarDetalhe");

FormVar<TF_AprovacaoTituloPagarDetalhe> F_AprovacaoTituloPagarDetalhe;

namespace {

constexpr const char* kFormatoAprovacao = "##,###,##0.00";

// Reads the key column of the current row as a double. A closed or empty dataset, or a null value,
// gives 0, so the next reopen runs with key 0 rather than throwing.
double ChaveAprovacao(TDataSet& ds, const char* coluna) {
    if (!ds.Active() || ds.IsEmpty()) return 0;
    const TField& f = ds.FieldByName(coluna);
    return f.IsNull() ? 0 : f.AsFloat();
}

// The query is closed before the parameter is set, so Open runs with the new value. The dataset's
// AfterOpen handler, if it has one, fires on every reopen.
void ReabreAprovacao(TQuery& q, const char* parametro, double valor) {
    q.Close();
    q.ParamByName(parametro).SetValue(valor);
    q.Open();
}

// Everything but "&Sair" locked, and the screen a view: its close asks
// nothing and the entry drops whatever reached the row.
void TravaTituloReceber(receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
    // Runs on every show and tab change of the record screen, so each step has to give the same
    // result when repeated.
    shell::HabilitaControles(&d, false);
    // Every grid is also set read-only, on top of the general disable.
    for (TComponent* c : d.ComponentList())
        if (auto* g = dynamic_cast<TDBGrid*>(c)) g->SetReadOnly(true);
    // Re-enabled after the blanket disable, so the user can still leave the screen.
    d.B_Sair->SetEnabled(true);
    // Menu items are looked up by name; one that is not found is skipped.
    if (auto* novo = d.Find<TMenuItem>("Novo1")) novo->SetVisible(false);
    if (auto* grava = d.Find<TMenuItem>("Grava1")) grava->SetVisible(false);
    d.b_parcela->SetVisible(false);
    // The choice has no read-only state of its own: disabled, it cannot change.
    d.VelkorDBRadioGroup1->SetEnabled(false);
    // All three NO_ flags are raised together; raising them again on a later call changes nothing.
    d.NO_Insert = d.NO_Update = d.NO_Delete = true;
}

// The receivable title of the list's one row on its record screen, locked
// but for "&Sair"; the list goes with the click, also when a step failed.
void MostraTituloTravado(TComponent* dono, const Variant& empresa, double titulo) {
    using receivables::F_Titulo_Receber_Novo;
    using receivables::F_Titulo_Receber_Novo_Detalhe;
    // Its destructor frees the list screen when the function leaves, whether it returns or throws.
    // The OnShow lambda below captures d by reference and so only works while that screen exists.
    struct Libera {
        ~Libera() { FreeAndNil(F_Titulo_Receber_Novo); }
    } libera;
    CreateForm(dono, F_Titulo_Receber_Novo);
    TQuery& q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    q.Close();
    q.ParamByName("EMPRESA").SetValue(empresa);
    q.ParamByName("CHAVE").SetValue(titulo);
    // Each of the three status parameters gets "S" before Open.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(p).SetValue("S");
    q.Open();
    // The detail screen is reached through its global instance. It is dereferenced without a
    // check, so it has to exist once the list is created.
    receivables::TF_Titulo_Receber_Novo_Detalhe& d = *F_Titulo_Receber_Novo_Detalhe;
    // The entry reads the rights and its show opens what its rules allow,
    // as does every turn of a tab: the lock comes after each. The screen
    // goes with the list.
    const TNotifyEvent mostra = d.OnShow;
    // Chains to the previous show handler first and locks afterwards, so the lock overrides
    // whatever the screen's own show enabled.
    d.OnShow = [&d, mostra](TObject* s) {
        if (mostra) mostra(s);
        TravaTituloReceber(d);
    };
    // The tabs also change while the screen is freed: nothing to lock then.
    const TNotifyEvent muda = d.PageControl1->OnChange;
    // TComponentRef yields null once the screen is freed, so a tab change during destruction runs
    // the old handler and skips the lock.
    d.PageControl1->OnChange = [tela = TComponentRef<receivables::TF_Titulo_Receber_Novo_Detalhe>(&d),
                                muda](TObject* s) {
        if (muda) muda(s);
        if (auto* viva = tela.get()) TravaTituloReceber(*viva);
    };
    // The list's alter button opens the record screen through its own handler. When Click returns,
    // libera frees the list.
    F_Titulo_Receber_Novo->B_Altera->Click();
}

} // namespace

// Binds the four query/source pairs and turns the two inherited buttons into "&Título Receber" and
// "&Pedido", with their hints cleared. It hooks the AfterOpen handlers before any query opens, so
// the first FormShow already formats the columns and fills the totals.
TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(TComponent* owner)
    : shell::TF_Consult_Form(owner) {
    InheritUi<Ui::TF_AprovacaoTituloPagarDetalhe>(this);
    BindData("U_AprovacaoTituloPagarDetalhe", Q_Detalhes, DS_Detalhes, Q_Instrucao, DS_Instrucao, Q_Comissao,
             DS_Comissao, Q_ContaCorrente, DS_ContaCorrente);
    b_detalhe->SetCaption(tr("&Título Receber").toStdString());
    b_imprime->SetCaption(tr("&Pedido").toStdString());
    b_detalhe->SetHint("");
    b_imprime->SetHint("");
    for (TDBGrid* g : {DBGrid3, DBGrid1, DBGrid2})
        g->SetReadOnly(true);
    b_detalhe->OnClick = Handler(&TF_AprovacaoTituloPagarDetalhe::b_detalheClick);
    b_imprime->OnClick = Handler(&TF_AprovacaoTituloPagarDetalhe::b_imprimeClick);
    // The menu item shares the button's handler with no enabled check; the button is never
    // disabled here.
    Find<TMenuItem>("TtuloReceber1")->OnClick = Handler(&TF_AprovacaoTituloPagarDetalhe::b_detalheClick);
    // FormShow disables b_imprime in mode 1, and this check keeps the menu shortcut from getting
    // round that.
    Find<TMenuItem>("Pedido1")->OnClick = [this](TObject* s) {
        if (b_imprime->Enabled()) b_imprimeClick(s);
    };
    Q_Comissao.AfterOpen = [this](TDataSet& ds) { Q_ComissaoAfterOpen(ds); };
    Q_ContaCorrente.AfterOpen = [this](TDataSet& ds) { Q_ContaCorrenteAfterOpen(ds); };
    // Column layout of the three grids: field, translatable caption, width, and a date mask where
    // one is given.
    shell::Declara(*this, {.grades = {{"DBGrid3",
                                       {{"DATA", QT_TR_NOOP("Data"), 80, "dd/mm/yyyy"},
                                        {"USERNAME", QT_TR_NOOP("Usuário"), 90},
                                        {"DESCRICAO", QT_TR_NOOP("Descrição"), 200},
                                        {"COMPLEMENTO", QT_TR_NOOP("Complemento"), 100},
                                        {"OBSERVACAO_MOSTRAR", QT_TR_NOOP("Observação"), 300}}},
                                      {"DBGrid1",
                                       {{"Produto", QT_TR_NOOP("Produto"), 260},
                                        {"Qtd Devolvida", QT_TR_NOOP("Qtde Devolvida"), 100},
                                        {"Desconto", QT_TR_NOOP("Desconto"), 90},
                                        {"Motivo", QT_TR_NOOP("Motivo"), 200},
                                        {"TIPO_DEVOLUÇÃO", QT_TR_NOOP("Tipo"), 110}}},
                                      {"DBGrid2",
                                       {{"TIPO", QT_TR_NOOP("Tipo"), 40},
                                        {"DATA_CRIACAO", QT_TR_NOOP("Data Criação"), 80, "dd/mm/yyyy"},
                                        {"USUARIO", QT_TR_NOOP("Usuário"), 90},
                                        {"DATA", QT_TR_NOOP("Liberação"), 80, "dd/mm/yyyy"},
                                        {"DOCUMENTO", QT_TR_NOOP("Documento"), 100},
                                        {"VALOR", QT_TR_NOOP("Comissão"), 90},
                                        {"VALOR_BASE", QT_TR_NOOP("Valor Base"), 100},
                                        {"ALIQUOTA_COMISSAO", QT_TR_NOOP("Alíquota"), 70}}}}});
}

void TF_AprovacaoTituloPagarDetalhe::FormCreate(TObject* Sender) {
    shell::TF_Consult_Form::FormCreate(Sender);
    // Reset at creation. An opener that wants mode 1 sets it to 1 after creating the screen and
    // before showing it, because FormShow reads it.
    titulo_historico = 0;
}

// In mode 1 the instructions use the given title directly. In mode 0 they use the key of
// Q_Detalhes' current row, so Q_Detalhes has to open first. If Q_Detalhes comes back empty, the
// instructions reopen with key 0.
void TF_AprovacaoTituloPagarDetalhe::AbreTitulos(double titulo) {
    ReabreAprovacao(Q_Detalhes, "SEQUENCIAL_TITULO_RECEBER", titulo);
    ReabreAprovacao(Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER",
                    titulo_historico == 1 ? titulo : ChaveAprovacao(Q_Detalhes, "SEQUENCIAL_TITULO_RECEBER"));
}

// Both order queries get the same order key; their AfterOpen handlers then set masks and fill the
// totals.
void TF_AprovacaoTituloPagarDetalhe::AbrePedido(double pedido) {
    ReabreAprovacao(Q_Comissao, "SEQUENCIAL_PEDIDO", pedido);
    ReabreAprovacao(Q_ContaCorrente, "SEQUENCIAL_PEDIDO", pedido);
}

double TF_AprovacaoTituloPagarDetalhe::TituloReceber() const {
    // Without an approval screen it throws. Otherwise it takes the key from the current row of
    // that screen's Q_Devolucao, which gives 0 when the query is empty.
    if (!aprovacao) throw Exception("the approval detail has no approval screen");
    return ChaveAprovacao(aprovacao->Q_Devolucao, "SEQUENCIAL_TITULO_RECEBER");
}

void TF_AprovacaoTituloPagarDetalhe::FormShow(TObject* Sender) {
    shell::TF_Consult_Form::FormShow(Sender);
    if (titulo_historico == 1) {
        if (!devolucao) throw Exception("the approval detail has no goods-return screen");
        // Mode 1: the title comes from the current row of the goods-return screen's
        // Q_TituloDevolucao.
        AbreTitulos(ChaveAprovacao(devolucao->Q_TituloDevolucao, "SEQUENCIAL_TITULO_RECEBER"));
        // The re-entry screen that owns this one, else the global instance.
        auto* pedido = dynamic_cast<goods_returns::TF_DevolucaoDigitacaoPedido*>(Owner());
        // When this screen's owner is not a re-entry screen, the global instance is used; both may
        // be absent.
        if (!pedido) pedido = goods_returns::F_DevolucaoDigitacaoPedido.get();
        // If there is no re-entry screen or it has no MainTable, the order queries reopen with key
        // 0.
        AbrePedido(pedido && pedido->MainTable ? ChaveAprovacao(*pedido->MainTable, "SEQUENCIAL_PEDIDO") : 0);
    } else {
        // Mode 0: the order key is read from the Q_Detalhes row that AbreTitulos has just opened,
        // so this order of calls is required.
        AbreTitulos(TituloReceber());
        AbrePedido(ChaveAprovacao(Q_Detalhes, "SEQUENCIAL_PEDIDO"));
    }
    // Every show starts on the first tab.
    PageControl1->SetActivePage(TabSheet1);
    b_imprime->SetEnabled(titulo_historico != 1);
}

// Mode 0 hands over to AbreTituloReceberConsulta, which also restarts the approval screen's timer.
void TF_AprovacaoTituloPagarDetalhe::b_detalheClick(TObject*) {
    if (titulo_historico != 1) {
        if (!aprovacao) throw Exception("the approval detail has no approval screen");
        AbreTituloReceberConsulta(*aprovacao);
        return;
    }
    if (!devolucao) throw Exception("the approval detail has no goods-return screen");
    // Mode 1: the current company is cut to a whole number (3.9 becomes 3) and paired with the
    // title of the return's current row.
    MostraTituloTravado(this, Variant(std::trunc(shell::EmpresaAtual().toDouble())),
                        ChaveAprovacao(devolucao->Q_TituloDevolucao, "SEQUENCIAL_TITULO_RECEBER"));
}

// The wizard is this screen's own: the receivable record screen's instance
// in F_DevolucaoMercadoriaAssistente is left alone.
void TF_AprovacaoTituloPagarDetalhe::b_imprimeClick(TObject*) {
    using goods_returns::F_DevolucaoDigitacaoPedido;
    // Starts null, so the guard frees nothing of the wizard if Create throws.
    goods_returns::TF_DevolucaoMercadoriaAssistente* assistente = nullptr;
    // Holds the pointer by reference so its destructor sees the value assigned later. It frees the
    // order screen and the wizard on every way out, including the early return and exceptions.
    struct Libera {
        goods_returns::TF_DevolucaoMercadoriaAssistente*& assistente;
        ~Libera() {
            FreeAndNil(F_DevolucaoDigitacaoPedido);
            if (assistente) assistente->Free();
        }
    } libera{assistente};
    // The wizard is owned by this screen.
    assistente = Create<goods_returns::TF_DevolucaoMercadoriaAssistente>(this);
    CreateForm(this, F_DevolucaoDigitacaoPedido);
    // The wizard's query has no update object; the locked screen's entry
    // puts the row in edit, and whatever it holds goes with the wizard.
    assistente->Q_Pedido.Close();
    // Cached updates are switched on while the query is closed, before the reopen below.
    assistente->Q_Pedido.SetCachedUpdates(true);
    // The order key comes from Q_Detalhes' current row, or 0 when that row is missing.
    ReabreAprovacao(assistente->Q_Pedido, "SEQUENCIAL_PEDIDO",
                    ChaveAprovacao(Q_Detalhes, "SEQUENCIAL_PEDIDO"));
    // No order behind the title (an empty header): the entry would start a
    // new one on the locked screen.
    if (assistente->Q_Pedido.IsEmpty()) return;
    // The order screen's header is the wizard's order.
    F_DevolucaoDigitacaoPedido->Assistente(assistente);
    // The screen is locked first and "&Sair" is re-enabled, and only then does AlteraRegistro load
    // the wizard's order row.
    shell::HabilitaControles(F_DevolucaoDigitacaoPedido.get(), false);
    F_DevolucaoDigitacaoPedido->B_Sair->SetEnabled(true);
    F_DevolucaoDigitacaoPedido->AlteraRegistro(assistente->Q_Pedido);
}

void TF_AprovacaoTituloPagarDetalhe::Q_ComissaoAfterOpen(TDataSet& ds) {
    for (const char* c : {"Qtd Devolvida", "Desconto", "Desc. Comissão"})
        if (TField* f = ds.FindField(c)) f->DisplayFormat = kFormatoAprovacao;
}

// The masks are set before the labels are read, so DisplayText shows the totals masked too, e.g.
// 1500 as 1,500.00.
void TF_AprovacaoTituloPagarDetalhe::Q_ContaCorrenteAfterOpen(TDataSet& ds) {
    for (const char* c :
         {"VALOR", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_PEDIDO", "VALOR_COMISSAO", "EXTORNO_COMISSAO"})
        if (TField* f = ds.FindField(c)) f->DisplayFormat = kFormatoAprovacao;
    // The totals are the same on every row; an order without rows shows none.
    const bool linhas = !ds.IsEmpty();
    // After Open the cursor sits on the first row, so the totals come from that row.
    Label_ValorPedido->SetCaption(linhas ? ds.FieldByName("VALOR_PEDIDO").DisplayText() : "");
    Label_ValorComissao->SetCaption(linhas ? ds.FieldByName("VALOR_COMISSAO").DisplayText() : "");
    Label_ExtornoComissao->SetCaption(linhas ? ds.FieldByName("EXTORNO_COMISSAO").DisplayText() : "");
}

// The approval screen's timer is restarted through Religa's destructor, even when
// MostraTituloTravado throws.
void AbreTituloReceberConsulta(TF_AprovacaoTituloPagar& tela) {
    struct Religa {
        TF_AprovacaoTituloPagar& tela;
        ~Religa() { tela.Timer1.start(); }
    } religa{tela};
    // The company comes from the current row of Q_TituloPagar and the title from the current row
    // of Q_Devolucao; these are two different datasets of the same screen.
    MostraTituloTravado(&tela, tela.Q_TituloPagar.FieldByName("CODIGO_EMPRESA").Value(),
                        ChaveAprovacao(tela.Q_Devolucao, "SEQUENCIAL_TITULO_RECEBER"));
}

void MostraDetalheAprovacao(TF_AprovacaoTituloPagar& tela) {
    // Frees the global detail screen after ShowModal returns or throws, so every call creates a
    // new instance.
    struct Libera {
        ~Libera() { FreeAndNil(F_AprovacaoTituloPagarDetalhe); }
    } libera;
    CreateForm(&tela, F_AprovacaoTituloPagarDetalhe);
    // Set before showing because FormShow reads it; titulo_historico stays 0 from creation, which
    // selects mode 0.
    F_AprovacaoTituloPagarDetalhe->aprovacao = &tela;
    F_AprovacaoTituloPagarDetalhe->ShowModal();
}

} // namespace zanto::payables
