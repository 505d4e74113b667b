/*
 * Converts the settlement's working titles (the origins) into new titles receivable typed here
 * (the destinations). Each destination is seeded from the current working title, with a fresh key,
 * the species found by SQL_Especie_NPR and the value still uncovered, and it is checked before it
 * is posted. OK requires the destinations' summed VALOR to equal Q_Total's VALOR. It then writes
 * one conversion header and one item per origin and per destination inside a single transaction or
 * savepoint, and asks the settlement screen to run again. Any close other than OK runs Desfaz,
 * which takes the origins off the list and deletes the destinations saved here.
 */
#include "settlement/U_Recebimento_Titulo_Conversao.h"

#include "settlement/Recebimento_Regras.h"

#include "settlement/U_RRelatorioNotaPromissoria.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_Consultas.h"
#include "shell/U_FuncoesGerais.h"

#include <cmath>

namespace zanto::settlement {

ZANTO_SCREEN(TF_Recebimento_Titulo_Conversao, "U_Recebimento_Titulo_Conversao");

FormVar<TF_Recebimento_Titulo_Conversao> F_Recebimento_Titulo_Conversao;

namespace {

TDatabase& Banco() { return shell::BaseDeDados(); }

// Sums a column in Currency over every row, then returns to the starting row if its bookmark is
// still valid. An inactive dataset sums to zero; for example, rows of 100.00 and 50.50 give
// 150.50.
Currency Soma(TDataSet& ds, const char* coluna) {
    Currency total;
    if (!ds.Active()) return total;
    auto marca = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next())
        total += Currency::FromDouble(Numero(ds.FieldByName(coluna)));
    if (ds.BookmarkValid(marca)) ds.GotoBookmark(marca);
    return total;
}

} // namespace

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(TComponent* owner) : TFilter(owner) {
    InheritUi<Ui::TF_Recebimento_Titulo_Conversao>(this);
    BindData("U_Recebimento_Titulo_Conversao", Q_Total, Q_Titulo_Destino, Upd_Titulo_Destino,
             DS_Titulo_Destino);
    B_ExcluiOrigem->OnClick = [this](TObject*) { ExcluiOrigem(); };
    B_Imprime->OnClick = [this](TObject*) { Imprime(); };
    B_Adiciona->OnClick = [this](TObject*) { Adiciona(); };
    B_Modifica->OnClick = [this](TObject*) { Modifica(); };
    B_Exclui->OnClick = [this](TObject*) { Exclui(); };
    DBGrid2->OnDblClick = [this](TObject*) { Modifica(); };
    // The destinations' menu carries the keys: Ins adds, Enter changes, Ctrl+Del deletes.
    auto* menu = new TPopupMenu(this);
    menu->SetName("PopupDestino");
    const struct {
        const char *nome, *legenda, *tecla;
        TButton* botao;
    } kItensConversao[] = {{"Adiciona1", "Adiciona", "Ins", B_Adiciona},
                           {"Modifica1", "Modifica", "Return", B_Modifica},
                           {"Exclui1", "Exclui", "Ctrl+Del", B_Exclui}};
    // Each item clicks its button only while that button is enabled, so the rights declared below
    // also hold for the shortcuts.
    for (const auto& i : kItensConversao) {
        auto* item = new TMenuItem(this);
        item->SetName(i.nome);
        item->SetCaption(i.legenda);
        item->SetShortCut(i.tecla);
        TButton* botao = i.botao;
        item->OnClick = [botao](TObject*) {
            if (botao->isEnabled()) botao->Click();
        };
        menu->Add(item);
    }
    DBGrid2->SetPopupMenu(menu);
    // The origins' menu: Ctrl+Del takes one out.
    auto* menuOrigem = new TPopupMenu(this);
    menuOrigem->SetName("PopupOrigem");
    auto* excluiOrigem = new TMenuItem(this);
    excluiOrigem->SetName("ExcluiOrigem1");
    excluiOrigem->SetCaption("Exclui");
    excluiOrigem->SetShortCut("Ctrl+Del");
    excluiOrigem->OnClick = [this](TObject*) {
        if (B_ExcluiOrigem->isEnabled()) B_ExcluiOrigem->Click();
    };
    menuOrigem->Add(excluiOrigem);
    DBGrid1->SetPopupMenu(menuOrigem);
    // What writes: a view-only user's clicks, keys and menu items stop here.
    using shell::Direito;
    shell::Declara(*this, {.acoes = {{"B_Adiciona", Direito::Incluir},
                                     {"B_Modifica", Direito::Alterar},
                                     {"B_Exclui", Direito::Excluir},
                                     {"B_ExcluiOrigem", Direito::Excluir},
                                     {"B_OK", Direito::Incluir}}});
    resize(620, 520);
    for (TLabel* l : {Label_Total, Label_TotalDestino})
        l->setMinimumWidth(100);
    DBGrid1->SetReadOnly(true);
    DBGrid1->Columns().Add("CODIGO_EMPRESA", QT_TR_NOOP("Empresa"), 50);
    DBGrid1->Columns().Add("SEQUENCIAL_TITULO_RECEBER", QT_TR_NOOP("Chave"), 60);
    DBGrid1->Columns().Add("CODIGO_ESPECIE", QT_TR_NOOP("Espécie"), 50);
    DBGrid1->Columns().Add("NUMERO_TITULO", QT_TR_NOOP("Número Titulo"), 90);
    DBGrid1->Columns().Add("DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 80);
    DBGrid1->Columns().Add("VALOR_BRUTO", QT_TR_NOOP("Valor"), 80);
    if (F_Recebimento_Titulo) DBGrid1->SetDataSource(&F_Recebimento_Titulo->DS_Recebimento_Titulo);
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetDataSource(&DS_Titulo_Destino);
    DBGrid2->Columns().Add("CODIGO_EMPRESA", QT_TR_NOOP("Empresa"), 50);
    DBGrid2->Columns().Add("SEQUENCIAL_TITULO_RECEBER", QT_TR_NOOP("Chave"), 60);
    DBGrid2->Columns().Add("CODIGO_ESPECIE", QT_TR_NOOP("Espécie"), 50);
    DBGrid2->Columns().Add("NUMERO_TITULO", QT_TR_NOOP("Número Título"), 90);
    DBGrid2->Columns().Add("DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 80);
    DBGrid2->Columns().Add("VALOR", QT_TR_NOOP("Valor"), 80);
    // Money columns show two decimals and the daily interest shows four.
    Q_Titulo_Destino.AfterOpen = [](TDataSet& ds) {
        for (const char* c : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA"})
            if (TField* f = ds.FindField(c)) f->DisplayFormat = ",0.00";
        if (TField* f = ds.FindField("MORA_DIARIA")) f->DisplayFormat = ",0.0000";
    };
    // Each new title starts with what is still to be covered.
    Q_Titulo_Destino.BeforeInsert = [this](TDataSet& ds) {
        // Q_Total is read again and the destinations are summed before the new row exists, so the
        // sum leaves it out. With 500.00 to cover and 300.00 entered, ValorNovoTitulo receives
        // 500.00 and 300.00.
        AbreTotal();
        valor_novo_titulo =
            ValorNovoTitulo(Currency::FromDouble(Numero(Q_Total.FieldByName("VALOR"))), Soma(ds, "VALOR"))
                .toDouble();
    };
    // AfterInsert uses the value computed in BeforeInsert, so the two hooks only work in that
    // order.
    Q_Titulo_Destino.AfterInsert = [this](TDataSet& ds) { DestinoDepoisDeInserir(ds); };
    Q_Titulo_Destino.BeforePost = [this](TDataSet& ds) { DestinoAntesDeGravar(ds); };
    // Closed any way but OK (Cancela, the window's close, Esc): abandoned.
    OnClose = [this](TObject*, TCloseAction&) {
        if (ModalResult() != mrOk) Desfaz();
    };
}

// The checks of a new title before it is posted: its species key, and a
// commitment of a revenue group (under the unified chart, an active
// financial account of the title's company without child accounts).
void TF_Recebimento_Titulo_Conversao::DestinoAntesDeGravar(TDataSet& ds) {
    // A new title receivable of nothing or less would balance another one
    // above the origins' gross.
    if (Currency::FromDouble(Numero(ds.FieldByName("VALOR"))).RoundToCents() <= 0) {
        MessageDlg("Valor deve ser maior que zero !", MsgDlgType::Error, mbOK);
        Abort();
    }
    // The species key is resolved again from the code as it now stands, so a changed species code
    // carries its own key.
    ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .SetValue(shell::Primeiro(Sql("SQL_Especie_Codigo"),
                                  {{"CODIGO", ds.FieldByName("CODIGO_ESPECIE").Value()}}));
    const Variant unificado = shell::ConfigValor("plano_contas_unificado");
    const double plano = unificado.isNullOrEmpty() ? 0 : unificado.toDouble();
    const Variant empenho = ds.FieldByName("CODIGO_EMPENHO").Value();
    const Variant tipo = shell::Primeiro(Sql("SQL_Grupo_Empenho"), {{"CODIGO", empenho}});
    // RecusaEmpenhoConversao judges the commitment's group for the current chart mode, and any
    // non-empty message refuses the post.
    if (std::string recusa = RecusaEmpenhoConversao(tipo.isNullOrEmpty() ? "" : tipo.toString(), plano != 0);
        !recusa.empty()) {
        MessageDlg(recusa, MsgDlgType::Error, mbOK);
        Abort();
    }
    // Only a setting of exactly 1 adds the accounting-account check, and only when a commitment is
    // set.
    if (plano == 1 && !empenho.isNullOrEmpty() &&
        shell::Primeiro(Sql("SQL_Conta_Contabil_Empenho"),
                        {{"CODIGO", empenho}, {"EMPRESA", ds.FieldByName("CODIGO_EMPRESA").Value()}})
            .isNullOrEmpty()) {
        MessageDlg(kMensagemContaContabilConversao, MsgDlgType::Error, mbOK);
        Abort();
    }
}

TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() {
    // The detail form created in FormCreate is freed together with this dialog.
    if (F_Recebimento_Titulo_Conversao_Detalhe) F_Recebimento_Titulo_Conversao_Detalhe->Free();
}

void TF_Recebimento_Titulo_Conversao::FormCreate(TObject* Sender) {
    TFilter::FormCreate(Sender);
    CreateForm(this, F_Recebimento_Titulo_Conversao_Detalhe);
}

void TF_Recebimento_Titulo_Conversao::Adiciona() {
    if (!F_Recebimento_Titulo_Conversao_Detalhe) return;
    // The destinations query opens on first use, so an addition works before any destination
    // exists.
    if (!Q_Titulo_Destino.Active()) Q_Titulo_Destino.Open();
    // The shown destination total is recomputed after the detail form returns.
    F_Recebimento_Titulo_Conversao_Detalhe->NovoRegistro(Q_Titulo_Destino);
    TotalDestino();
}

void TF_Recebimento_Titulo_Conversao::Modifica() {
    // Nothing can be changed or deleted without a current destination.
    if (!F_Recebimento_Titulo_Conversao_Detalhe || !Q_Titulo_Destino.Active() || Q_Titulo_Destino.IsEmpty())
        return;
    F_Recebimento_Titulo_Conversao_Detalhe->AlteraRegistro(Q_Titulo_Destino);
    TotalDestino();
}

void TF_Recebimento_Titulo_Conversao::Exclui() {
    if (!F_Recebimento_Titulo_Conversao_Detalhe || !Q_Titulo_Destino.Active() || Q_Titulo_Destino.IsEmpty())
        return;
    F_Recebimento_Titulo_Conversao_Detalhe->ExcluiRegistro(Q_Titulo_Destino);
    TotalDestino();
}

void TF_Recebimento_Titulo_Conversao::AbreTotal() {
    Q_Total.Close();
    Q_Total.Open();
    Label_Total->SetCaption(FormatFloat(",0.00", Numero(Q_Total.FieldByName("VALOR"))));
}

void TF_Recebimento_Titulo_Conversao::TotalDestino() {
    Label_TotalDestino->SetCaption(FormatFloat(",0.00", Soma(Q_Titulo_Destino, "VALOR").toDouble()));
}

void TF_Recebimento_Titulo_Conversao::DestinoDepoisDeInserir(TDataSet& ds) {
    TDataSet& w = Liquidacao().Q_Recebimento_Titulo;
    // Each new title takes a fresh key from the sequence, and its number is that key as a
    // whole-number string, so key 1234 gives "1234".
    const double chave = shell::ProximoSequencial("zanto_fin.sq_titulo_receber");
    ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(chave);
    ds.FieldByName("NUMERO_TITULO").SetValue(std::to_string(static_cast<long long>(chave)));
    // All three company columns take the working title's company.
    for (const char* c : {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA_ORIGEM"})
        ds.FieldByName(c).SetValue(w.FieldByName("CODIGO_EMPRESA").Value());
    ds.FieldByName("ORIGEM").SetValue("D");
    for (const char* c :
         {"CODIGO_INDICE", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA"})
        ds.FieldByName(c).SetValue(w.FieldByName(c).Value());
    ds.FieldByName("DATA_EMISSAO").SetValue(w.FieldByName("DATA").Value());
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"})
        ds.FieldByName(c).SetValue(0);
    ds.FieldByName("NUMERO_TITULO_BANCO").SetValue(".");
    TQuery e("Data_Base");
    // When the species query finds no row, the species fields stay empty for the clerk to fill.
    e.SQL.SetText(Sql("SQL_Especie_NPR"));
    e.Open();
    if (!e.IsEmpty()) {
        ds.FieldByName("CODIGO_ESPECIE").SetValue(e.FieldByName("CODIGO_ESPECIE").Value());
        ds.FieldByName("DESCRICAO_ESPECIE_TITULO").SetValue(e.FieldByName("DESCRICAO").Value());
        ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO")
            .SetValue(e.FieldByName("SEQUENCIAL_ESPECIE_TITULO").Value());
    }
    // A computed value of zero or less starts the row at 0, which DestinoAntesDeGravar refuses
    // until it is raised.
    ds.FieldByName("VALOR").SetValue(valor_novo_titulo > 0 ? valor_novo_titulo : 0.0);
}

void TF_Recebimento_Titulo_Conversao::FormShow(TObject* Sender) {
    TFilter::FormShow(Sender);
    TDataSet& w = Liquidacao().Q_Recebimento_Titulo;
    TQuery c("Data_Base");
    c.SQL.SetText(Sql("SQL_Cliente"));
    // Without a working title the client lookup runs with code 0, and finding no row shows a dash.
    c.ParamByName("CODIGO").SetValue(w.Active() && !w.IsEmpty() ? Numero(w.FieldByName("CODIGO_CLIENTE"))
                                                                : 0.0);
    c.Open();
    Label_Cliente->SetCaption(c.IsEmpty()
                                  ? std::string("-")
                                  : FormatFloat("0", Numero(c.Fields(0))) + " - " +
                                        (c.Fields(1).IsNull() ? std::string() : c.Fields(1).AsString()));
    // Both totals are refreshed each time the dialog is shown.
    AbreTotal();
    TotalDestino();
}

void TF_Recebimento_Titulo_Conversao::ExcluiOrigem() {
    TQuery& w = Liquidacao().Q_Recebimento_Titulo;
    if (!w.Active() || w.IsEmpty()) return;
    if (MessageDlg("Deseja excluir registro?", MsgDlgType::Confirmation, mbYesNo) != mrYes) return;
    // The delete and its apply share one frame. On failure the frame is undone, the cached delete
    // is reverted and the error is passed on. The cache is cleared and the total read again only
    // after the commit.
    TransacaoOuSavepoint frame(Banco());
    try {
        w.Delete();
        w.ApplyUpdates();
        frame.Confirma();
    } catch (...) {
        frame.Desfaz();
        w.CancelUpdates();
        throw;
    }
    w.CommitUpdates();
    AbreTotal();
}

void TF_Recebimento_Titulo_Conversao::Imprime() {
    if (!Q_Titulo_Destino.Active() || Q_Titulo_Destino.IsEmpty()) return;
    // The report selects through in-clause list 0, which is filled with the current destination's
    // key only.
    shell::LimpaClausulaIn(0);
    shell::InsereClausulaIn(0, Numero(Q_Titulo_Destino.FieldByName("SEQUENCIAL_TITULO_RECEBER")));
    TF_RRelatorioNotaPromissoria nota;
    nota.Q_Relatorio.Close();
    nota.Q_Relatorio.Open();
    nota.Preview();
}

void TF_Recebimento_Titulo_Conversao::B_OKClick(TObject*) {
    TF_Recebimento_Titulo& r = Liquidacao();
    TQuery& w = r.Q_Recebimento_Titulo;
    TQuery& d = Q_Titulo_Destino;
    // The dialog refuses only when both lists are empty; either list alone passes on to the total
    // check.
    if ((!d.Active() || d.IsEmpty()) && (!w.Active() || w.IsEmpty())) {
        MessageDlg("Dados inválidos ! Processo Cancelado.", MsgDlgType::Error, mbOK);
        Abort();
    }
    AbreTotal();
    // Gross values balance, compared as printed.
    if (!TotaisIguais(Soma(d, "VALOR"), Currency::FromDouble(Numero(Q_Total.FieldByName("VALOR"))))) {
        MessageDlg("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\n"
                   "Processamento Cancelado.",
                   MsgDlgType::Warning, mbOK);
        Abort();
    }
    // The header and its items together: a failure undoes them at once (also
    // inside the wizard's transaction), so OK again writes one conversion.
    TransacaoOuSavepoint frame(Banco());
    // ConfereTitulos(true) runs after the frame opens and before anything is written.
    r.ConfereTitulos(true);
    // The header key comes from its own sequence, and every item row shares it.
    const double conversao = shell::ProximoSequencial("zanto_fin.sq_conversao_titulo_receber");
    TQuery h("Data_Base");
    h.SQL.SetText(Sql("SQL_Conversao"));
    h.ParamByName("SEQUENCIAL_CONVERSAO").SetValue(conversao);
    // The conversion date is floored to the whole day.
    h.ParamByName("DATA").SetValue(std::floor(Numero(w.FieldByName("DATA"))));
    h.ParamByName("CODIGO_CLIENTE").SetValue(Numero(w.FieldByName("CODIGO_CLIENTE")));
    h.ExecSQL();
    // The caches are cleared only once the conversion stands: a failure
    // leaves both datasets as they were for Cancela or another OK.
    auto itens = [&](TQuery& ds, const char* sql) {
        for (ds.First(); !ds.Eof(); ds.Next()) {
            TQuery i("Data_Base");
            i.SQL.SetText(Sql(sql));
            i.ParamByName("SEQUENCIAL_CONVERSAO").SetValue(conversao);
            i.ParamByName("TITULO").SetValue(Numero(ds.FieldByName("SEQUENCIAL_TITULO_RECEBER")));
            i.ExecSQL();
        }
    };
    // Origins are written first, then destinations, each row as one item under the same conversion
    // key. The loops leave both cursors at the end.
    itens(w, "SQL_Item_Origem");
    itens(d, "SQL_Item_Destino");
    frame.Confirma();
    w.CommitUpdates();
    d.CommitUpdates();
    // Committed, the dialog is done: a refresh that fails is shown and
    // leaves nothing for Cancela to undo.
    SetModalResult(mrOk);
    // The settlement screen's Executar click is handed to Dispatch rather than run inside this
    // handler.
    Application()->Dispatch(this, [&r] { r.B_Executar->Click(); });
}

void TF_Recebimento_Titulo_Conversao::B_CancelaClick(TObject* Sender) { TFilter::B_CancelaClick(Sender); }

void TF_Recebimento_Titulo_Conversao::Desfaz() {
    // The origins leave the list only; the titles saved here leave the database.
    if (F_Recebimento_Titulo) {
        TQuery& w = F_Recebimento_Titulo->Q_Recebimento_Titulo;
        if (w.Active())
            while (!w.IsEmpty())
                w.Delete();
    }
    // Destinations are deleted row by row in the cache and then applied together.
    TQuery& d = Q_Titulo_Destino;
    if (d.Active()) {
        while (!d.IsEmpty())
            d.Delete();
        // The deletes in a frame of their own, which takes the write lock at
        // its start (a savepoint inside a caller's transaction).
        try {
            TransacaoOuSavepoint frame(Banco());
            d.ApplyUpdates();
            frame.Confirma();
        } catch (...) {
            // On failure the cached deletes are reverted, so the destinations show again, and the
            // error goes on to the caller.
            d.CancelUpdates();
            throw;
        }
        d.CommitUpdates();
    }
}

} // namespace zanto::settlement
