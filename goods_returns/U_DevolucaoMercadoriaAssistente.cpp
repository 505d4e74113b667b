/*
 * A wizard over the goods-return screen, held in `contexto`, that leads the clerk through one
 * return: the reason, recording the returned order and its items, collection instructions,
 * settlement, the re-invoicing order, refund and receivable titles, box transfer and manual
 * export. Navigation buttons go through Move, which turns the host's return kind and extent and
 * the wizard's own choice into an Efeito. Action buttons go through Acao, which applies Preparo,
 * runs a Passo method, then applies Limpeza with its result. Aplica alone applies these effects to
 * buttons, captions and pages. FormShow needs `contexto` and resets the run's flags; every closing
 * path sets `encerrando_` before Close.
 */
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"

#include "goods_returns/U_DevolucaoDigitacaoPedido.h"
#include "goods_returns/U_DevolucaoExportacaoProdutosManual.h"
#include "goods_returns/U_DevolucaoInstrucao.h"
#include "goods_returns/U_DevolucaoLiquidacao.h"
#include "goods_returns/U_ExportacaoProdutosExpedidos.h"
#include "goods_returns/U_MotivoDevolucao.h"
#include "goods_returns/consulta_devolucao.h"
#include "goods_returns/host_screens/U_DevolucaoMercadoria.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace zanto::goods_returns {

ZANTO_SCREEN(TF_DevolucaoMercadoriaAssistente, "U_DevolucaoMercadoriaAssistente");

// The wizard's global instance slot, the same kind of F_ global that CreateForm fills for the
// other screens opened below.
FormVar<TF_DevolucaoMercadoriaAssistente> F_DevolucaoMercadoriaAssistente;

namespace {

// The wizard's picture: a box going back along an arrow.
QPixmap Figura() {
    // A 100 by 200 canvas on a dark blue ground; the same picture goes on each page's image.
    QPixmap p(100, 200);
    p.fill(QColor(0x1f, 0x4e, 0x79));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 3));
    g.setBrush(QColor(0xd9, 0xa4, 0x41));
    // The box body, 60 wide and 50 high, with its top edge at y 70.
    g.drawRect(20, 70, 60, 50);
    // This line and the next run from the box's top corners up to (50,55), drawing a peaked lid.
    g.drawLine(20, 70, 50, 55);
    g.drawLine(80, 70, 50, 55);
    g.setBrush(Qt::white);
    // Seven points of a left-pointing arrow: the tip at (12,150), the head from x 12 to 40
    // spanning y 135 to 165, and the shaft from x 40 to 88 spanning y 145 to 155.
    const QPoint seta[] = {{12, 150}, {40, 135}, {40, 145}, {88, 145}, {88, 155}, {40, 155}, {40, 165}};
    g.drawPolygon(seta, 7);
    return p;
}

// A refused post: the message of its kind, then the silent abort.
[[noreturn]] void RecusaPedidoAssistente(const std::string& mensagem, MsgDlgType tipo) {
    MessageDlg(mensagem, tipo, mbOK);
    // Abort throws, so a check in VerificaPedido that calls this stops the post there and none of
    // the later checks run.
    Abort();
}

// IsNull is tested first so the text and number reads run only on a value. Null, empty text and
// numeric 0 all count as missing: a region of 0 is replaced by the customer's region, just as a
// null one is.
bool VazioOuZeroAssistente(const TField& f) { return f.IsNull() || f.AsString().empty() || f.AsFloat() == 0; }

} // namespace

TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(TComponent* owner) : TForm(owner) {
    // Builds the widgets, then binds the queries, update object and stored procedure under the
    // form's name, so the Sql("...") texts used below come from that form.
    SetupUi<Ui::TF_DevolucaoMercadoriaAssistente>(this);
    BindData("U_DevolucaoMercadoriaAssistente", Q_Pedido, UPD_Pedido, DS_Pedido, StoredProc1,
             Q_PedidoAgrupado, Q_Verifica_Categoria, Q_ValidaPedido);
    // Typed as a float so the order number set in PassoNovoPedido is bound as a number.
    Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetDataType(ftFloat);
    // The dataset events of the re-invoicing order: formats after open, key and defaults after
    // insert, checks before post, joining the packing list after post.
    Q_Pedido.AfterOpen = [this](TDataSet& ds) { Q_PedidoAfterOpen(ds); };
    Q_Pedido.AfterInsert = [this](TDataSet& ds) { Q_PedidoAfterInsert(ds); };
    Q_Pedido.BeforePost = [this](TDataSet& ds) { Q_PedidoBeforePost(ds); };
    Q_Pedido.AfterPost = [this](TDataSet& ds) { Q_PedidoAfterPost(ds); };
    SetBorderIcons(biSystemMenu | biMinimize);
    SetBorderStyle(bsSingle);
    Position = poScreenCenter;
    setFixedSize(498, 307);

    // The procedure that records the return. The five inputs are bound in AtualizaPedidoDevolvido;
    // the output, created last, is the new return's id, which is later stored in the host's
    // v_IdDevolucaoPedido.
    StoredProc1.StoredProcName = "ZANTO_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO";
    StoredProc1.Params().CreateParam(ftFloat, "P_SEQUENCIAL_PEDIDO");
    StoredProc1.Params().CreateParam(ftFloat, "P_SEQUENCIAL_NOTA_SAIDA");
    StoredProc1.Params().CreateParam(ftFloat, "P_CODIGO_MOTIVO_DEVOLUCAO");
    StoredProc1.Params().CreateParam(ftString, "P_TIPO_DEVOLUCAO");
    StoredProc1.Params().CreateParam(ftFloat, "P_SEQUENCIAL_PEDIDO_ABATIMENTO");
    StoredProc1.Params().CreateParam(ftFloat, "P_ID_DEVOLUCAO_PEDIDO", ptOutput);

    // The captions the moves read, as the form defines them (the shown
    // text may be a translation).
    legendas_ = {{"SpeedButton2", "&Avançar >"},
                 {"SpeedButton3", kConcluir},
                 {"SpeedButton8", kConcluir},
                 {"SpeedButton42", "&Avançar >"}};

    // Drawn once and set on all twelve page images.
    const QPixmap figura = Figura();
    for (TImage* i :
         {Image0, Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8, Image9, Image10, Image11})
        i->setPixmap(figura);

    // Whole numbers only: no decimals shown and a plain "0" format.
    CurrencyEdit1->DecimalPlaces = 0;
    CurrencyEdit1->DisplayFormat = "0";
    // The codes are whole numbers: digits only.
    CurrencyEdit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,10}"), CurrencyEdit1));
    // The abatement order number, also shown without decimals; it has no digit validator, and
    // CurrencyEdit2Exit ignores values of 0 or less.
    CurrencyEdit2->DecimalPlaces = 0;
    CurrencyEdit2->DisplayFormat = "0";
    // The default choice; Move reads this index as the Situacao's `escolha`.
    cxRadioGroup1->SetItemIndex(0);

    OnShow = Handler(&TF_DevolucaoMercadoriaAssistente::FormShow);
    OnCloseQuery = Handler(&TF_DevolucaoMercadoriaAssistente::FormCloseQuery);
    CurrencyEdit1->OnExit = Handler(&TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit);
    // Enter runs the same reason check as leaving the field, so a refused code keeps the focus
    // there.
    CurrencyEdit1->OnKeyDown = [this](TObject* s, Word& key, TShiftState) {
        if (key == VK_RETURN) CurrencyEdit1Exit(s);
    };
    SpeedButton13->OnClick = Handler(&TF_DevolucaoMercadoriaAssistente::SpeedButton13Click);
    SpeedButton21->OnClick = Handler(&TF_DevolucaoMercadoriaAssistente::SpeedButton21Click);
    // Every page's Cancel button shares the same confirm-and-undo handler.
    for (TSpeedButton* b : {B_Cancelar0, B_Cancelar1, B_Cancelar2, B_Cancelar3, B_Cancelar4, B_Cancelar5,
                            B_Cancelar7, B_Cancelar8, B_Cancelar9, B_Cancelar10, B_Cancelar11})
        b->OnClick = Handler(&TF_DevolucaoMercadoriaAssistente::CancelarClick);
    // Each navigation button calls Move with its own object name; the effect of a click is decided
    // only by that name and the Situacao.
    for (const char* nav :
         {"SpeedButton1",  "SpeedButton2",  "SpeedButton3",  "SpeedButton5",  "SpeedButton7",
          "SpeedButton8",  "SpeedButton9",  "SpeedButton10", "SpeedButton11", "SpeedButton12",
          "SpeedButton14", "SpeedButton15", "SpeedButton16", "SpeedButton18", "SpeedButton19",
          "SpeedButton23", "SpeedButton24", "SpeedButton34", "SpeedButton35", "SpeedButton39",
          "SpeedButton40", "SpeedButton42", "SpeedButton43"}) {
        // Copied into a std::string so each lambda keeps its own name after the loop has moved on.
        const std::string nome = nav;
        // Botao throws when no such child exists, so a name missing from the form fails as soon as
        // the wizard is built.
        Botao(nome)->OnClick = [this, nome](TObject*) { Move(nome); };
    }
    B_GerarPedido->OnClick = Handler(&TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick);
    // The three partial-instruction buttons share one step; the object name keys Preparo and
    // Limpeza in Acao.
    for (TSpeedButton* b : {B_Instrucao, SpeedButton4, SpeedButton33}) {
        const std::string nome = b->objectName().toStdString();
        b->OnClick = [this, nome](TObject*) {
            // Steps that return nothing report true, so Limpeza sees success unless the step
            // throws.
            Acao(nome, [this, nome] {
                PassoInstrucao(nome);
                return true;
            });
        };
    }
    SpeedButton6->OnClick = [this](TObject*) {
        Acao("SpeedButton6", [this] {
            PassoInstrucaoIntegral();
            return true;
        });
    };
    B_BaixaTitulo->OnClick = [this](TObject*) {
        Acao("B_BaixaTitulo", [this] {
            PassoBaixaTitulo();
            return true;
        });
    };
    b_Pedido->OnClick = [this](TObject*) {
        Acao("b_Pedido", [this] {
            PassoNovoPedido();
            return true;
        });
    };
    SpeedButton20->OnClick = [this](TObject*) {
        // The receivable step reports its own result, which Limpeza then receives.
        Acao("SpeedButton20", [this] { return PassoTituloReceber(); });
    };
    SpeedButton37->OnClick = [this](TObject*) {
        // Routed through TituloPagarCriado, so once a refund exists in this run, this button
        // returns true without opening the payable screen again.
        Acao("SpeedButton37", [this] { return TituloPagarCriado(); });
    };
    SpeedButton22->OnClick = [this](TObject*) {
        Acao("SpeedButton22", [this] {
            PassoTransferenciaCaixas();
            return true;
        });
    };
    b_ExpManual->OnClick = [this](TObject*) {
        Acao("b_ExpManual", [this] {
            PassoExportacaoManual();
            return true;
        });
    };
    // Checks the typed abatement order and turns SpeedButton39 on or off.
    CurrencyEdit2->OnExit = Handler(&TF_DevolucaoMercadoriaAssistente::CurrencyEdit2Exit);

    // F3 or the search button: the reason, by its description.
    shell::TPesquisa motivo{.botao = "SpeedButton17",
                            .dialogo = shell::Dialogo::PesquisaGlobal2,
                            .sql = "SQL_PesquisaMotivo",
                            .colunaResultado = 1,
                            .palavra = true,
                            .operadorPadrao = 1,
                            .campoPadrao = 2};
    // The code picked in the search dialog lands in the reason field that CurrencyEdit1Exit
    // checks.
    motivo.edit = "CurrencyEdit1";
    // F3 or the search button: the customer's orders that may take the
    // abatement, by their number.
    shell::TPesquisa abatimento{.botao = "SpeedButton38",
                                .dialogo = shell::Dialogo::PesquisaGlobal2,
                                .sql = "SQL_PesquisaPedidoAbatimento",
                                .colunaResultado = 1,
                                .palavra = true,
                                .operadorPadrao = 1,
                                .campoPadrao = 1};
    abatimento.edit = "CurrencyEdit2";
    // Runs as the dialog opens, binding this return's customer and agent so the list holds only
    // orders that could take the abatement.
    abatimento.parametros = [this](TQuery& q) {
        // The dialog's query gets its text only when it opens, keeping the
        // values of the parameters it finds bound: they are made here.
        q.SQL.SetText(Sql("SQL_PesquisaPedidoAbatimento"));
        // Without a host screen the customer is bound as 0.
        q.ParamByName("codigo_cliente").SetValue(contexto ? contexto->v_CodigoClienteDevolucao : 0.0);
        q.ParamByName("codigo_representante").SetValue(RepresentanteDevolucao());
    };
    using shell::Direito;
    // Registers both searches and pairs each action button with the right it needs, for example
    // Alterar for B_BaixaTitulo and Incluir for b_Pedido.
    shell::Declara(*this, {.pesquisas = {motivo, abatimento},
                           .acoes = {{"B_GerarPedido", Direito::Alterar},
                                     {"B_Instrucao", Direito::Incluir},
                                     {"SpeedButton4", Direito::Incluir},
                                     {"SpeedButton33", Direito::Incluir},
                                     {"SpeedButton6", Direito::Incluir},
                                     {"B_BaixaTitulo", Direito::Alterar},
                                     {"b_Pedido", Direito::Incluir},
                                     {"SpeedButton20", Direito::Incluir},
                                     {"SpeedButton37", Direito::Incluir},
                                     {"SpeedButton22", Direito::Alterar},
                                     {"b_ExpManual", Direito::Alterar}}});
}

TSpeedButton* TF_DevolucaoMercadoriaAssistente::Botao(std::string_view nome) const {
    // The size is passed explicitly because a string_view need not end in a null character.
    auto* b = findChild<TSpeedButton*>(QString::fromUtf8(nome.data(), static_cast<int>(nome.size())));
    // Throws rather than returning null, so every caller uses the result directly.
    if (!b) throw Exception("TF_DevolucaoMercadoriaAssistente: botão inexistente " + std::string(nome));
    return b;
}

// The reason field's value as a number, as read by CurrencyEdit1Exit.
double TF_DevolucaoMercadoriaAssistente::Motivo() const { return CurrencyEdit1->Value(); }

// The order is fixed: enable, then disable, then the update lock overrides both, then captions,
// export visibility, page change, and finally closing and deactivating.
void TF_DevolucaoMercadoriaAssistente::Aplica(const Efeito& efeito) {
    for (std::string_view b : efeito.habilita)
        Botao(b)->setEnabled(true);
    for (std::string_view b : efeito.desabilita)
        Botao(b)->setEnabled(false);
    // The update is done once per run: whatever a move enables, neither it
    // nor Back to the reason comes back.
    if (atualiza_item) {
        B_GerarPedido->setEnabled(false);
        SpeedButton1->setEnabled(false);
    }
    for (const auto& [b, legenda] : efeito.legendas) {
        // The untranslated caption is kept for Move's `legenda`, so decisions never depend on the
        // language of the shown text.
        legendas_[std::string(b)] = std::string(legenda);
        Botao(b)->SetCaption(tr(std::string(legenda).c_str()).toStdString());
    }
    if (efeito.exportacaoManual) {
        // The manual-export button shows only when CALCULO_FATURAMENTO reads exactly METODO_E; a
        // null or empty setting hides it.
        const Variant metodo = shell::ConfigValor("CALCULO_FATURAMENTO");
        b_ExpManual->setVisible(!metodo.isNullOrEmpty() && metodo.toString() == "METODO_E");
    }
    // A negative page index means the effect keeps the current page.
    if (efeito.pagina >= 0) Notebook1->SetPageIndex(efeito.pagina);
    // Conclui marks the run concluded and closes the form; only the deactivation below runs after
    // it.
    if (efeito.conclui) Conclui();
    // Undoes FormShow's mark, so the host no longer sees the wizard as active.
    if (efeito.desativa && contexto) contexto->v_AssistenteAtivo = 0;
}

// ---- show, finish, cancel ------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::FormShow(TObject*) {
    // Refuses to start before any state is touched, since every step reads the host screen.
    if (!contexto)
        throw Exception("TF_DevolucaoMercadoriaAssistente: mostrado sem o contexto da devolução (contexto)");
    // Each show starts a new run: no closing under way, no abatement order, no update recorded, no
    // refund made, no reason chosen.
    encerrando_ = false;
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    reembolsado_ = false;
    motivo_ = 0;
    B_GerarPedido->setEnabled(true);
    // The opening page and buttons depend on the kind of return picked on the host screen.
    Aplica(Abertura(contexto->ZoziviRadioGroup1->ItemIndex()));
    contexto->v_AssistenteAtivo = 1;
}

void TF_DevolucaoMercadoriaAssistente::Conclui() {
    // The flag is set before Close, and `encerrando_` lets FormCloseQuery accept the close without
    // asking or deleting the items.
    if (contexto) contexto->v_AssistenteConcluido = true;
    encerrando_ = true;
    Close();
}

void TF_DevolucaoMercadoriaAssistente::EncerraCancelado() {
    if (contexto) {
        // Each press removes the current item; one that removes nothing
        // would never end.
        TQuery& itens = contexto->Q_WorkItemPedido;
        // Deletes the host's items one at a time through its own delete button, starting from the
        // first row.
        while (itens.Active() && !itens.IsEmpty()) {
            const int antes = itens.RecordCount();
            itens.First();
            contexto->B_ExcluirItem->Click();
            // With 3 items each click should leave 2, then 1, then 0; if the count stays at 3, or
            // the query closes, the loop stops.
            if (!itens.Active() || itens.RecordCount() >= antes) break;
        }
        // The host learns the run ended without concluding.
        contexto->v_AssistenteConcluido = false;
    }
}

void TF_DevolucaoMercadoriaAssistente::CancelarClick(TObject*) {
    // Answering No keeps the wizard open with nothing undone.
    if (MessageDlg("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ",
                   MsgDlgType::Warning, mbYesNo) != mrYes)
        return;
    // The items are removed first, then `encerrando_` stops FormCloseQuery from asking a second
    // time.
    EncerraCancelado();
    encerrando_ = true;
    Close();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton13Click(TObject*) {
    // The same undo and close as Cancel, without the confirmation question.
    EncerraCancelado();
    encerrando_ = true;
    Close();
}

// The window's own close button is the shown page's "&Cancelar".
void TF_DevolucaoMercadoriaAssistente::FormCloseQuery(TObject*, bool& CanClose) {
    // Closes started by Conclui or by a cancel path have already done their work.
    if (encerrando_) return;
    // On the reason page there is nothing to confirm, so the close goes ahead straight away,
    // though the items are still removed.
    if (PaginaAtual() != "Pagina6" &&
        MessageDlg("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ",
                   MsgDlgType::Warning, mbYesNo) != mrYes) {
        // Refusing keeps the form open and the run intact.
        CanClose = false;
        return;
    }
    EncerraCancelado();
    encerrando_ = true;
}

// ---- moves ----------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::Move(const std::string& botao) {
    // Next takes no focus from the reason: the code typed since its last
    // check is checked now, and a refusal keeps the page.
    if (botao == "SpeedButton14" && PaginaAtual() == "Pagina6") CurrencyEdit1Exit(this);
    Situacao s;
    // Without a host screen, kind and extent read as 0.
    s.tipo = contexto ? contexto->ZoziviRadioGroup1->ItemIndex() : 0;
    s.extensao = contexto ? contexto->ZoziviRadioGroup2->ItemIndex() : 0;
    s.escolha = cxRadioGroup1->ItemIndex();
    const auto legenda = legendas_.find(botao);
    // A button whose caption was never recorded passes an empty `legenda`.
    s.legenda = legenda != legendas_.end() ? legenda->second : std::string();
    // A refund failing inside its screen still leaves the page as after no
    // title; then the error is shown.
    std::exception_ptr erro;
    // goods_returns::Move computes the effect. Its callback answers a step question: the refund
    // step runs the refund, and every other step asks whether the return's order is a bonus order.
    Aplica(goods_returns::Move(botao, s, [this, &erro](Passo p) {
        if (p != Passo::TituloPagar) return CategoriaBonificacao();
        try {
            // An exception is held, so the effect computed with "no title" is still applied before
            // it is rethrown below.
            return TituloPagarCriado();
        } catch (...) {
            erro = std::current_exception();
            return false;
        }
    }));
    if (erro) std::rethrow_exception(erro);
}

bool TF_DevolucaoMercadoriaAssistente::TituloPagarCriado() {
    // One refund per run, whatever button reaches it.
    if (reembolsado_) return true;
    // Cleared first, so a refund screen that fails early leaves nothing that reads as a created
    // title.
    gerou_titulo = 0;
    // Next of kinds 7 and 1 reaches the refund too, not only its declared
    // button: it runs as that button (the payable screen's own close would
    // save the title, and the link is the refund's).
    shell::ComoAcaoDeclarada(*this, "SpeedButton37", [this] { PassoTituloPagar(); });
    // If the clerk gives up on the detail, `gerou_titulo` stays 0, this returns false, and the
    // next press opens the screen again.
    reembolsado_ = gerou_titulo != 0;
    return reembolsado_;
}

bool TF_DevolucaoMercadoriaAssistente::CategoriaBonificacao() {
    // Closed first so the parameter is bound anew for each call, then closed again after reading.
    Q_Verifica_Categoria.Close();
    Q_Verifica_Categoria.ParamByName("SEQUENCIAL_PEDIDO").SetValue(contexto->v_PedidoDevolucao);
    Q_Verifica_Categoria.Open();
    // True only when a row exists and its OPERACAO_CATEGORIA is exactly "B"; no row or a null
    // value gives false.
    const bool bonificacao = !Q_Verifica_Categoria.IsEmpty() &&
                             !Q_Verifica_Categoria.FieldByName("OPERACAO_CATEGORIA").IsNull() &&
                             Q_Verifica_Categoria.FieldByName("OPERACAO_CATEGORIA").AsString() == "B";
    Q_Verifica_Categoria.Close();
    return bonificacao;
}

void TF_DevolucaoMercadoriaAssistente::Acao(const std::string& botao, const std::function<bool()>& passo) {
    // Preparo is applied before the step runs, and Limpeza after it with the step's result.
    Aplica(Preparo(botao));
    bool resultado = false;
    try {
        resultado = passo();
    } catch (...) {
        // On failure Limpeza is applied as though the step failed, so the buttons never stay in
        // their prepared state, and then the error is rethrown.
        Aplica(Limpeza(botao, false));
        throw;
    }
    Aplica(Limpeza(botao, resultado));
}

double TF_DevolucaoMercadoriaAssistente::PedidoDaInstrucao(bool integral) {
    const TF_DevolucaoMercadoria& d = *contexto;
    // A full instruction always targets the return's own order.
    if (integral) return d.v_PedidoDevolucao;
    std::optional<double> agrupador;
    // For a grouped order the grouping order is looked up; when none is found, `agrupador` stays
    // empty.
    if (d.v_PedidoAgrupado == 1) {
        Q_PedidoAgrupado.Close();
        Q_PedidoAgrupado.ParamByName("sequencial_pedido").SetValue(d.v_PedidoDevolucao);
        Q_PedidoAgrupado.Open();
        if (!Q_PedidoAgrupado.IsEmpty() && !Q_PedidoAgrupado.FieldByName("SEQUENCIAL_PEDIDO").IsNull())
            agrupador = Q_PedidoAgrupado.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        Q_PedidoAgrupado.Close();
    }
    // PedidoInstrucao picks among the abatement order, the grouping order and the return's order,
    // using the kind stored in `tipo_devolucao` by AtualizaPedidoDevolvido.
    return PedidoInstrucao(tipo_devolucao, sequencial_pedido_abatimento, d.v_PedidoAgrupado == 1, agrupador,
                           d.v_PedidoDevolucao);
}

std::optional<TF_DevolucaoMercadoriaAssistente::InstrucaoPreset>
TF_DevolucaoMercadoriaAssistente::Preset(bool integral) {
    TF_DevolucaoMercadoria& d = *contexto;
    const int tipo = d.ZoziviRadioGroup1->ItemIndex(), extensao = d.ZoziviRadioGroup2->ItemIndex();
    // The parameter column is chosen by kind and extent, and for a partial instruction also by the
    // host's CheckBox1.
    const std::string_view coluna = integral ? ColunaInstrucaoIntegral(tipo, extensao)
                                             : ColunaInstrucao(tipo, extensao, d.CheckBox1->Checked());
    // No column means no preset at all, which is different from the empty preset returned below.
    if (coluna.empty()) return std::nullopt;
    TQuery& p = d.Q_Parametros;
    // Missing parameters or a null column still give a preset, just an empty one.
    if (!p.Active() || p.IsEmpty()) return InstrucaoPreset{};
    const TField& f = p.FieldByName(std::string(coluna));
    if (f.IsNull()) return InstrucaoPreset{};
    InstrucaoPreset r;
    // The code becomes integer text: a stored 12.0 is written as "12".
    r.codigo = std::to_string(static_cast<long long>(f.AsFloat()));
    const Variant descricao =
        shell::BuscaCampo("ZANTO_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA",
                          shell::Condicao(), Variant(r.codigo));
    // An unknown code leaves the description empty.
    r.descricao = descricao.isNullOrEmpty() ? std::string() : descricao.toString();
    return r;
}

namespace {
std::optional<InstrucaoPresetada>
PresetDaInstrucao(const std::optional<TF_DevolucaoMercadoriaAssistente::InstrucaoPreset>& p) {
    // Carries the "no preset" case through unchanged.
    if (!p) return std::nullopt;
    return InstrucaoPresetada{p->codigo, p->descricao};
}
} // namespace

void TF_DevolucaoMercadoriaAssistente::PassoInstrucao(const std::string&) {
    // The refund button is switched off before the partial instruction screen opens.
    SpeedButton37->setEnabled(false);
    // The wizard owns the instruction screen; the last argument marks the instruction as partial.
    AbreInstrucaoDevolucao(this, *contexto, PedidoDaInstrucao(false), PresetDaInstrucao(Preset(false)),
                           false);
}

void TF_DevolucaoMercadoriaAssistente::PassoInstrucaoIntegral() {
    AbreInstrucaoDevolucao(this, *contexto, PedidoDaInstrucao(true), PresetDaInstrucao(Preset(true)), true);
}

// The settlement screen, owned by this wizard, over the host's return.
void TF_DevolucaoMercadoriaAssistente::PassoBaixaTitulo() { AbreLiquidacaoDevolucao(this, *contexto); }

void TF_DevolucaoMercadoriaAssistente::PassoNovoPedido() {
    // The re-invoicing order record is opened on the return's order before the typing screen gets
    // it.
    Q_Pedido.Close();
    Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetValue(contexto->v_PedidoDevolucao);
    Q_Pedido.Open();
    // The orders this return types join key 0 as they are posted; the
    // re-entry's close puts them on one packing list.
    shell::LimpaClausulaIn(0);
    // Libera frees the screen at scope end on every exit, including a throw; it checks for null
    // first.
    CreateForm(this, F_DevolucaoDigitacaoPedido);
    struct Libera {
        ~Libera() {
            if (F_DevolucaoDigitacaoPedido) F_DevolucaoDigitacaoPedido->Free();
        }
    } libera;
    F_DevolucaoDigitacaoPedido->Assistente(this);
    // Inserting into Q_Pedido starts the order: Q_PedidoAfterInsert draws the key, VerificaPedido
    // checks the post, and Q_PedidoAfterPost adds it to key 0.
    F_DevolucaoDigitacaoPedido->NovoRegistro(Q_Pedido);
}

bool TF_DevolucaoMercadoriaAssistente::PassoTituloReceber() {
    using receivables::F_Titulo_Receber_Novo;
    CreateForm(this, F_Titulo_Receber_Novo);
    struct Libera {
        ~Libera() {
            if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->Free();
        }
    } libera;
    receivables::TF_Titulo_Receber_Novo& l = *F_Titulo_Receber_Novo;
    l.Q_Empresa.Open();
    l.Q_Titulo_Receber.Close();
    // The list opens on the first company, or on 0 when none is listed, with key 0.
    l.Q_Titulo_Receber.ParamByName("EMPRESA").SetValue(
        l.Q_Empresa.IsEmpty() ? Variant(0) : l.Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
    l.Q_Titulo_Receber.ParamByName("CHAVE").SetValue(0);
    // All three situations are set to "S".
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        l.Q_Titulo_Receber.ParamByName(p).SetValue("S");
    l.Q_Titulo_Receber.Open();
    // Set before the record screen opens, because that screen reads it through `assistente`.
    titulo_devolucao = true;
    // The record screen reads this wizard's flag, not its own instance's.
    l.assistente = this;
    // Opens a new receivable record, as the New button does.
    l.B_Novo->Click();
    return true;
}

void TF_DevolucaoMercadoriaAssistente::PassoTituloPagar() {
    using payables::F_Titulo_Pagar;
    // The refund title and its link stand or fall together, in the host's
    // transaction or in one of the step's own: a link refused takes the
    // title back, so the step offered again cannot leave a second, unlinked
    // refund behind.
    TDatabase& banco = shell::BaseDeDados();
    // `passo` is confirmed only after the link is written, so every other way out of this method
    // leaves it unconfirmed.
    TransacaoOuSavepoint passo(banco);
    CreateForm(this, F_Titulo_Pagar);
    struct Libera {
        ~Libera() {
            if (F_Titulo_Pagar) F_Titulo_Pagar->Free();
        }
    } libera;
    payables::TF_Titulo_Pagar& l = *F_Titulo_Pagar;
    l.Q_Empresa.Open();
    l.Q_TituloPagar.Close();
    l.Q_TituloPagar.ParamByName("EMPRESA").SetValue(
        l.Q_Empresa.IsEmpty() ? Variant(0) : l.Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
    l.Q_TituloPagar.ParamByName("CHAVE").SetValue(0);
    l.Q_TituloPagar.Open();
    // Switches the payable screen to return mode, passing the host's company, supplier and total
    // return value.
    l.utiliza_devolucao = 1;
    l.v_EmpresaDevolucao = contexto->Empresa();
    l.v_ClienteDevolucao = contexto->v_FornecedorDevolucao;
    l.v_ValorDevolucao = contexto->v_ValorTotalDevolucao;
    payables::TF_Titulo_Pagar_Detalhe& detalhe = *payables::F_Titulo_Pagar_Detalhe;
    // The detail screen is switched on, with its installment button turned off.
    detalhe.AtivaOuDesativa = true;
    detalhe.b_parcela->SetEnabled(false);
    l.MainTable->Insert();
    // The new row's key is drawn at the insert. After a cancel the list's
    // current row is another title: only the new key, once stored, is the
    // refund.
    const TField& chave = l.Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR");
    // A null key counts as 0, which means no refund will be checked.
    const double novo = chave.IsNull() ? 0 : chave.AsFloat();
    detalhe.ShowModal();
    gerou_titulo = 0;
    if (novo != 0) {
        // The title counts as the refund only if the stored-title query finds it, for example not
        // after a cancel.
        ConsultaDevolucao gravado(Sql("SQL_TituloPagarGravado"), {{"sequencial_titulo_pagar", novo}});
        if (gravado.Numero() > 0) gerou_titulo = novo;
    }
    if (gerou_titulo != 0) {
        try {
            // An inner frame around the link. It is confirmed first, then the outer one, so both
            // land together.
            TransacaoOuSavepoint frame(banco);
            TQuery q("Data_Base");
            q.SQL.SetText(Sql("SQL_DevolucaoPedidoPagar"));
            q.ParamByName("id_devolucao_pedido").SetValue(contexto->v_IdDevolucaoPedido);
            q.ParamByName("sequencial_titulo_pagar").SetValue(gerou_titulo);
            q.ExecSQL();
            frame.Confirma();
            passo.Confirma();
        } catch (...) {
            // Nothing stood: the frame takes the title back as it goes.
            gerou_titulo = 0;
            // The outer frame is left unconfirmed as the exception passes through it.
            throw;
        }
    }
}

void TF_DevolucaoMercadoriaAssistente::PassoExportacaoManual() {
    CreateForm(this, F_DevolucaoExportacaoProdutosManual);
    struct Libera {
        ~Libera() {
            if (F_DevolucaoExportacaoProdutosManual) F_DevolucaoExportacaoProdutosManual->Free();
        }
    } libera;
    // Modal, and freed by Libera as soon as the screen closes.
    F_DevolucaoExportacaoProdutosManual->ShowModal();
}

// A full re-invoicing moves every box to the new order without showing the
// screen, once the clerk agrees; any other return shows it on the two orders.
void TF_DevolucaoMercadoriaAssistente::PassoTransferenciaCaixas() {
    // With no host screen there is nothing to transfer.
    if (!contexto) return;
    const TF_DevolucaoMercadoria& d = *contexto;
    const double origem = d.v_PedidoDevolucao;
    // Kind and extent decide whether the transfer runs unattended.
    const bool automatica =
        TransferenciaAutomatica(d.ZoziviRadioGroup1->ItemIndex(), d.ZoziviRadioGroup2->ItemIndex());
    // The question names the return's order and `pedido`, the re-invoicing order drawn in
    // Q_PedidoAfterInsert; answering No does nothing.
    if (automatica &&
        MessageDlg(PerguntaTransferencia(origem, pedido), MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    // Libera frees the transfer screen on every exit.
    auto* t = Create<TF_ExportacaoProdutosExpedidos>(this);
    struct Libera {
        TF_ExportacaoProdutosExpedidos* t;
        ~Libera() { t->Free(); }
    } libera{t};
    t->executandoDevolucao = true;
    t->nedtPedOrigem->SetValue(origem);
    // Otherwise both orders are filled in and the clerk runs the transfer by hand.
    if (!automatica) {
        t->nedtPedDestino->SetValue(pedido);
        t->ShowModal();
        return;
    }
    // Each value is set and then its exit handler is called, as typing and leaving the field
    // would, so each handler sees the values set before it.
    t->nedtPedOrigemExit(t->nedtPedOrigem);
    t->nedtPedDestino->SetValue(pedido);
    t->nedtPedDestinoExit(t->nedtPedDestino);
    // Its show step, without a show.
    t->FormShow(t);
    t->Edt_ItemOrigem->SetValue(0);
    t->Edt_ItemOrigemExit(t->Edt_ItemOrigem);
    t->Edt_ItemDestino->SetValue(0);
    t->Edt_ItemDestinoExit(t->Edt_ItemDestino);
    // Presses the screen's button that moves every item from origin to destination.
    t->btnOrigemDestinoTodos->Click();
}

double TF_DevolucaoMercadoriaAssistente::RepresentanteDevolucao() {
    if (!contexto) return 0;
    // The agent of the return's order; no row gives 0.
    ConsultaDevolucao c(Sql("SQL_RepresentantePedido"), {{"sequencial_pedido", contexto->v_PedidoDevolucao}});
    return c.q.IsEmpty() ? 0 : c.Numero();
}

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit2Exit(TObject*) {
    const double escolhido = CurrencyEdit2->Value();
    // A value of 0 or less, or no host screen, changes nothing, not even SpeedButton39.
    if (escolhido <= 0 || !contexto) return;
    Q_ValidaPedido.Close();
    Q_ValidaPedido.ParamByName("codigo_cliente").SetValue(contexto->v_CodigoClienteDevolucao);
    Q_ValidaPedido.ParamByName("codigo_representante").SetValue(RepresentanteDevolucao());
    Q_ValidaPedido.ParamByName("sequencial_pedido").SetValue(escolhido);
    Q_ValidaPedido.Open();
    const bool valido = !Q_ValidaPedido.IsEmpty();
    Q_ValidaPedido.Close();
    // An invalid order keeps the earlier abatement. For example, 500 valid then 501 invalid leaves
    // 500 stored, with Next turned off.
    if (valido) sequencial_pedido_abatimento = escolhido;
    SpeedButton39->setEnabled(valido);
}

// ---- the reason ------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit(TObject*) {
    // Only a clerk leaving the field on the reason page; not the wizard
    // closing or turning to a page where the field is hidden.
    if (encerrando_ || PaginaAtual() != "Pagina6") return;
    // Only a clerk leaving the field on the reason page is checked, not the wizard closing or
    // moving to another page.
    const double motivo = Motivo();
    // A code of 0 turns off Next, shows the message, and aborts so the focus stays in the field.
    if (motivo == 0) {
        SpeedButton14->setEnabled(false);
        MessageDlg("É necessário informar o motivo da Devolução! ", MsgDlgType::Information, mbOK);
        // The focus stays in the field.
        Abort();
    }
    const Variant descricao =
        shell::BuscaCampo("ZANTO_VEN.MOTIVO_DEVOLUCAO_VENDA", "DESCRICAO", "CODIGO_MOTIVO_DEVOLUCAO_VENDA",
                          shell::Condicao(), Variant(std::to_string(static_cast<long long>(motivo))));
    Label16->SetCaption(descricao.isNullOrEmpty() ? std::string() : descricao.toString());
    // The reason kept here is the one the stored procedure and every item update receive.
    motivo_ = motivo;
    SpeedButton14->setEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton21Click(TObject*) {
    CreateForm(this, F_MotivoDevolucao);
    struct Libera {
        ~Libera() {
            if (F_MotivoDevolucao) F_MotivoDevolucao->Free();
        }
    } libera;
    // The reason register screen, modal, freed on close.
    F_MotivoDevolucao->ShowModal();
}

// ---- the returned-order update ---------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick(TObject*) {
    // A click by code runs even on the disabled button: the return is
    // recorded once.
    if (atualiza_item) return;
    // Fim runs on every exit, whether No, success or failure, so the button stays enabled exactly
    // while the update is not yet recorded.
    struct Fim {
        TF_DevolucaoMercadoriaAssistente* f;
        ~Fim() { f->B_GerarPedido->setEnabled(!f->atualiza_item); }
    } fim{this};
    if (MessageDlg("Confirma atualização do pedido? ", MsgDlgType::Confirmation, mbYesNo) != mrYes) return;
    try {
        AtualizaPedidoDevolvido();
    } catch (...) {
        // Puts the wizard back as before the update: Next off, Back on, and the host's return id
        // cleared.
        atualiza_item = false;
        SpeedButton2->setEnabled(false);
        SpeedButton1->setEnabled(true);
        contexto->v_IdDevolucaoPedido = 0;
        throw;
    }
}

void TF_DevolucaoMercadoriaAssistente::AtualizaPedidoDevolvido() {
    TF_DevolucaoMercadoria& d = *contexto;
    // The return kind comes from the host's kind and its CheckBox1.
    tipo_devolucao = TipoDevolucao(d.ZoziviRadioGroup1->ItemIndex(), d.CheckBox1->Checked());

    // A grouped order takes the grouping order's invoice when one is found, and its own otherwise.
    double nota = d.v_NotaSaidaDevolucao;
    if (d.v_PedidoAgrupado == 1) {
        Q_PedidoAgrupado.Close();
        Q_PedidoAgrupado.ParamByName("sequencial_pedido").SetValue(d.v_PedidoDevolucao);
        Q_PedidoAgrupado.Open();
        if (!Q_PedidoAgrupado.IsEmpty() && !Q_PedidoAgrupado.FieldByName("SEQUENCIAL_NOTA_SAIDA").IsNull())
            nota = Q_PedidoAgrupado.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
        Q_PedidoAgrupado.Close();
    }
    // Binds the abatement as a float, or as null when none was chosen, so 0 never reaches the
    // database as an order.
    auto abatimento = [this](TParam& p) {
        p.SetDataType(ftFloat);
        if (sequencial_pedido_abatimento != 0)
            p.SetValue(sequencial_pedido_abatimento);
        else
            p.Clear();
    };

    // The return and its items are one piece of work: a failure takes back
    // what ran of it and leaves the opener's own work as it was, so trying
    // again records the return once.
    TransacaoOuSavepoint frame(shell::BaseDeDados());
    StoredProc1.ParamByName("P_SEQUENCIAL_PEDIDO").SetValue(d.v_PedidoDevolucao);
    StoredProc1.ParamByName("P_SEQUENCIAL_NOTA_SAIDA").SetValue(nota);
    StoredProc1.ParamByName("P_CODIGO_MOTIVO_DEVOLUCAO").SetValue(motivo_);
    StoredProc1.ParamByName("P_TIPO_DEVOLUCAO").SetValue(tipo_devolucao);
    abatimento(StoredProc1.ParamByName("P_SEQUENCIAL_PEDIDO_ABATIMENTO"));
    StoredProc1.ExecProc();
    // The id the procedure assigned to this return; each item update links to it.
    const double id = StoredProc1.ParamByName("P_ID_DEVOLUCAO_PEDIDO").Value().toDouble();

    TQuery& itens = d.Q_WorkItemPedido;
    // Each item runs the same statement with its own product, discount and returned quantity.
    if (itens.Active()) {
        const std::string bloco = Sql("SQL_AtualizaPedido");
        for (itens.First(); !itens.Eof(); itens.Next()) {
            TQuery q("Data_Base");
            q.SQL.SetText(bloco);
            q.ParamByName("id_devolucao_pedido").SetValue(id);
            q.ParamByName("sequencial_pedido").SetValue(d.v_PedidoDevolucao);
            q.ParamByName("codigo_motivo_devolucao").SetValue(motivo_);
            q.ParamByName("sequencial_produto").SetValue(itens.FieldByName("SEQUENCIAL_PRODUTO").Value());
            q.ParamByName("tipo_devolucao").SetValue(tipo_devolucao);
            q.ParamByName("desconto").SetValue(itens.FieldByName("DESCONTO").Value());
            q.ParamByName("quantidade_devolvida").SetValue(itens.FieldByName("QUANTIDADE").Value());
            abatimento(q.ParamByName("sequencial_pedido_abatimento"));
            q.ExecSQL();
        }
        // Rewinds so the host's grid sits on the first item again.
        itens.First();
    }
    // Confirmed before the id reaches the host, so the host never holds the id of a return that
    // was undone.
    frame.Confirma();
    d.v_IdDevolucaoPedido = id;

    MessageDlg("Processamento Concluído!", MsgDlgType::Information, mbOK);
    // The update is done: Back to the reason is locked and Next opens.
    atualiza_item = true;
    SpeedButton1->setEnabled(false);
    SpeedButton2->setEnabled(true);
}

// ---- the re-invoicing order record ------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterOpen(TDataSet& DataSet) {
    // Values show with thousands separators and two decimals, weight with one.
    DataSet.FieldByName("VALOR_TOTAL").DisplayFormat = ",0.00";
    DataSet.FieldByName("VALOR_TOTAL_GERAL").DisplayFormat = ",0.00";
    DataSet.FieldByName("TOTAL_PESO").DisplayFormat = ",0.0";
}

void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterInsert(TDataSet& DataSet) {
    // A row without its key is no order: any failure takes it back.
    try {
        if (!contexto)
            throw Exception(
                "TF_DevolucaoMercadoriaAssistente: novo pedido sem o contexto da devolução (contexto)");
        const double empresa = contexto->Empresa();
        // The order sequence named in the company's parameters, or Zanto_Ven.SQ_Pedido when none
        // is set.
        const Variant sequencia =
            shell::BuscaCampo("zanto_ven.parametros", "sq_pedido", "codigo_empresa", shell::Condicao(),
                              Variant(std::to_string(static_cast<long long>(empresa))));
        // Kept in `pedido`; the box transfer later offers it as the destination order.
        pedido = shell::ProximoSequencial(sequencia.isNullOrEmpty() ? std::string("Zanto_Ven.SQ_Pedido")
                                                                    : sequencia.toString());
        const std::string usuario = shell::UsuarioBanco();
        // The server's day, as the same-day question reads it.
        const TDateTime hoje = DateOf(shell::DataHoraServidor());
        DataSet.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
        DataSet.FieldByName("CODIGO_EMPRESA").SetAsFloat(empresa);
        DataSet.FieldByName("USUARIO_DIGITACAO").SetAsString(usuario);
        DataSet.FieldByName("MERCADO").SetAsString("I");
        DataSet.FieldByName("SITUACAO").SetAsString("A");
        DataSet.FieldByName("DATA_CHEGADA").SetAsDateTime(hoje);
        DataSet.FieldByName("DATA_EMISSAO").SetAsDateTime(hoje);
        DataSet.FieldByName("PERCENTUAL_FATURAMENTO").SetAsString("0");
        DataSet.FieldByName("PERCENTUAL_RECEBIMENTO").SetAsString("0");
        // The order number is the key as text: key 12345 becomes "12345".
        DataSet.FieldByName("NUMERO_PEDIDO").SetAsString(std::to_string(static_cast<long long>(pedido)));
        DataSet.FieldByName("ORDEM_CARREGAMENTO").SetAsFloat(0);

        const Variant controla = shell::ConfigValor("controla_numeracao_pedido");
        // Only a setting of exactly 1 adds an occurrence id; a null setting reads as 0.
        v_controla_numeracao_pedido = controla.isNullOrEmpty() ? 0 : static_cast<int>(controla.toDouble());
        // The occurrence goes in with the order (UPD_Pedido's insert), so an
        // order refused or given up leaves none.
        if (v_controla_numeracao_pedido == 1)
            DataSet.FieldByName("ID_OCORRENCIA_PEDIDO")
                .SetAsFloat(shell::ProximoSequencial("ZANTO_VEN.SQ_OCORRENCIA_PEDIDO"));
    } catch (...) {
        // Drops the half-filled row before rethrowing.
        DataSet.Cancel();
        throw;
    }
}

// Every check runs before the post; a refusal aborts it, and the record stays open for correction.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoBeforePost(TDataSet& DataSet) { VerificaPedido(DataSet); }

void TF_DevolucaoMercadoriaAssistente::VerificaPedido(TDataSet& p) {
    // The typing screen's settings (team filter, price-table button, species rule) steer several
    // checks.
    TDigitacaoPedidoVisao& tela = *digitacao;
    const std::string usuario = shell::UsuarioBanco();
    auto campo = [&p](const char* nome) -> TField& { return p.FieldByName(nome); };
    auto valor = [&p](const char* nome) { return p.FieldByName(nome).Value(); };
    auto conta = [this](const char* sql, std::initializer_list<std::pair<const char*, Variant>> params) {
        return ConsultaDevolucao(Sql(sql), params).Numero();
    };
    // An order counts as new while being inserted, or when it has been posted but is still cached
    // as inserted.
    const bool novo = p.State() == dsInsert || p.UpdateStatus() == usInserted;

    // The agent's default order form.
    const Variant forma =
        shell::BuscaCampo("ZANTO_FIN.REPRESENTANTE", "VENDA_PADRAO", "CODIGO_REPRESENTANTE",
                          shell::Condicao(), Variant(campo("CODIGO_REPRESENTANTE").AsString()));
    // An agent without a default form clears the field.
    if (forma.isNullOrEmpty())
        campo("FORMA_PEDIDO").Clear();
    else
        campo("FORMA_PEDIDO").SetAsString(forma.toString());

    // A second order of the customer on the same day, for a new order.
    if (novo && conta("SQL_PedidoMesmoDia", {{"CODIGO_CLIENTE", valor("CODIGO_CLIENTE")}}) > 0 &&
        MessageDlg("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?",
                   MsgDlgType::Confirmation, mbYesNo) != mrYes)
        Abort();

    // The customer's latest blocking row decides.
    {
        ConsultaDevolucao bloqueio(Sql("SQL_BloqueioCliente"), {{"CODIGO_CLIENTE", valor("CODIGO_CLIENTE")}});
        if (!bloqueio.q.IsEmpty() && bloqueio.q.FieldByName("TIPO").AsString() == "B")
            RecusaPedidoAssistente("Não é possível realizar esta operação com um Cliente Bloqueado!",
                                   MsgDlgType::Error);
    }

    // The customer is the agent's.
    if (conta("SQL_ClienteRepresentante", {{"CODIGO_CLIENTE", valor("CODIGO_CLIENTE")},
                                           {"CODIGO_REPRESENTANTE", valor("CODIGO_REPRESENTANTE")}}) == 0)
        RecusaPedidoAssistente("Esse Cliente não é desse Representante!", MsgDlgType::Error);

    // The sales region, else the customer's.
    if (VazioOuZeroAssistente(campo("SEQUENCIAL_REGIAO_VENDA"))) {
        const Variant regiao =
            shell::BuscaCampo("ZANTO_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_CLIENTE",
                              shell::Condicao(), Variant(campo("CODIGO_CLIENTE").AsString()));
        if (regiao.isNullOrEmpty())
            RecusaPedidoAssistente(" Este cliente não tem uma região de venda cadastrada.\n"
                                   " Cadastre uma região para o cliente ou informe uma região \n"
                                   " na tela de seleção de pedidos.",
                                   MsgDlgType::Information);
        campo("SEQUENCIAL_REGIAO_VENDA").SetValue(regiao);
    }

    // The sales team, when orders are typed by team.
    const std::string filtro = tela.vFiltro_digitacao_pedido();
    // Any filter other than "E" leaves the order with no team.
    if (filtro != "E") {
        campo("ID_EQUIPE_VENDA").Clear();
    } else {
        const std::string quem = "O usuário \"" + usuario + "\"";
        // A code the clerk typed is checked against the user's teams; without one, the user's own
        // teams are searched.
        const bool comCodigo = !VazioOuZeroAssistente(campo("CODIGO_EQUIPE_VENDA"));
        ConsultaDevolucao equipes(
            Sql("SQL_EquipeUsuario"),
            {{"USUARIO", Variant(usuario)},
             {"CODIGO_EQUIPE_VENDA", comCodigo ? valor("CODIGO_EQUIPE_VENDA") : Variant()}});
        TQuery& e = equipes.q;
        if (comCodigo && e.IsEmpty()) {
            MessageDlg(quem + " não possui permissão de cadastro de pedidos\n"
                              "na Equipe de Venda informada ou a equipe de venda não existe.\n\n"
                              "Informe uma Equipe de Venda válida!",
                       MsgDlgType::Information, mbOK);
            tela.FocaEquipeVenda();
            Abort();
        }
        if (!comCodigo && e.IsEmpty())
            RecusaPedidoAssistente(quem + " não possui permissão de cadastro de pedidos\n"
                                          "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de "
                                          "Vendas por usuários.",
                                   MsgDlgType::Information);
        // With several teams and no code typed, the clerk must choose one.
        if (!comCodigo && e.RecordCount() > 1) {
            MessageDlg(quem + " possui permissão de cadastro de pedidos \n"
                              "em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar.",
                       MsgDlgType::Information, mbOK);
            tela.FocaEquipeVenda();
            Abort();
        }
        // Here exactly one matching team remains, and the fields are filled from it.
        campo("ID_EQUIPE_VENDA").SetValue(e.FieldByName("ID_EQUIPE_VENDA").Value());
        campo("DESCRICAO_EQUIPE_VENDA").SetValue(e.FieldByName("DESCRICAO_EQUIPE_VENDA").Value());
        // The code is filled in only when the team was found for the user, not typed by the clerk.
        if (!comCodigo) campo("CODIGO_EQUIPE_VENDA").SetValue(e.FieldByName("CODIGO_EQUIPE_VENDA").Value());
    }

    // The category, by the company's category filter.
    const Variant empresa = valor("CODIGO_EMPRESA");
    const std::string chaveEmpresa = campo("CODIGO_EMPRESA").AsString();
    const Variant filtroCategoria =
        shell::BuscaCampo("ZANTO_VEN.PARAMETROS", "FILTRO_CATEGORIA_PEDIDO", "CODIGO_EMPRESA",
                          shell::Condicao(), Variant(chaveEmpresa));
    // A null setting becomes -1 and is refused just below, as a value of 4 would be.
    const double fc = filtroCategoria.isNullOrEmpty() ? -1 : filtroCategoria.toDouble();
    if (fc != 0 && fc != 1 && fc != 2 && fc != 3)
        // No rule says which categories such a value grants.
        RecusaPedidoAssistente(
            "O parâmetro FILTRO_CATEGORIA_PEDIDO da empresa " + chaveEmpresa + " vale \"" +
                (filtroCategoria.isNullOrEmpty() ? std::string() : filtroCategoria.toString()) +
                "\": informe 0, 1, 2 ou 3 nos parâmetros de vendas.",
            MsgDlgType::Error);
    // The filter value, 0 to 3, goes to the query, and the message names what was checked for.
    if (conta("SQL_CategoriaValida", {{"SEQUENCIAL_CATEGORIA_PEDIDO", valor("SEQUENCIAL_CATEGORIA_PEDIDO")},
                                      {"FILTRO", Variant(fc)},
                                      {"CODIGO_REPRESENTANTE", valor("CODIGO_REPRESENTANTE")},
                                      {"CODIGO_CLIENTE", valor("CODIGO_CLIENTE")},
                                      {"CODIGO_EMPRESA", empresa}}) == 0)
        RecusaPedidoAssistente(
            fc == 0
                ? "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!"
            : fc == 1
                ? "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do "
                  "Pedido!!"
                : "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do "
                  "Pedido!!",
            MsgDlgType::Information);

    // The price table of the number typed, granted to the agent.
    const Variant descentralizada =
        shell::BuscaCampo("zanto_ven.parametros", "tabela_preco_descentralizada", "codigo_empresa",
                          shell::Condicao(), Variant(chaveEmpresa));
    // A null setting reads as 0.
    const double porEmpresa = descentralizada.isNullOrEmpty() ? 0 : descentralizada.toDouble();
    {
        // An unknown table number leaves the table key null.
        ConsultaDevolucao tabela(Sql("SQL_TabelaPreco"), {{"NUMERO_TABELA", valor("NUMERO_TABELA")},
                                                          {"DESCENTRALIZADA", Variant(porEmpresa)},
                                                          {"CODIGO_EMPRESA", empresa}});
        campo("SEQUENCIAL_TABELA_PRECO")
            .SetValue(tabela.q.IsEmpty() ? Variant()
                                         : tabela.q.FieldByName("SEQUENCIAL_TABELA_PRECO").Value());
    }
    // The agent check runs only while the typing screen's price-table button is enabled.
    if (tela.B_TabelaPrecoHabilitado() &&
        conta("SQL_TabelaPrecoRepresentante", {{"SEQUENCIAL_TABELA_PRECO", valor("SEQUENCIAL_TABELA_PRECO")},
                                               {"CODIGO_REPRESENTANTE", valor("CODIGO_REPRESENTANTE")},
                                               {"DESCENTRALIZADA", Variant(porEmpresa)},
                                               {"CODIGO_EMPRESA", empresa}}) == 0)
        RecusaPedidoAssistente("Essa Tabela de Preço não pertence a este Representante!", MsgDlgType::Error);

    // The payment condition of the code typed, allowed for the customer.
    {
        ConsultaDevolucao condicao(Sql("SQL_CondicaoPagamento"),
                                   {{"CODIGO_CONDICAO_PAGAMENTO", valor("CODIGO_CONDICAO_PAGAMENTO")}});
        // An unknown condition code leaves the key null before the customer check.
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .SetValue(condicao.q.IsEmpty() ? Variant()
                                           : condicao.q.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
    }
    if (conta("SQL_CondicaoCliente",
              {{"CODIGO_CLIENTE", valor("CODIGO_CLIENTE")},
               {"SEQUENCIAL_CONDICAO_PAGAMENTO", valor("SEQUENCIAL_CONDICAO_PAGAMENTO")}}) == 0)
        RecusaPedidoAssistente("Esta Condição de Pagamento não é autorizada para este Cliente!",
                               MsgDlgType::Error);

    // The payment species, granted to the customer or to the agent.
    if (tela.especie_pagamento_cliente() != 0) {
        // With the customer species rule the customer must be granted the species; otherwise the
        // agent must be.
        if (conta("SQL_EspecieCliente", {{"ID_ESPECIE_COBRANCA", valor("ID_ESPECIE_COBRANCA")},
                                         {"CODIGO_CLIENTE", valor("CODIGO_CLIENTE")}}) == 0)
            RecusaPedidoAssistente("Essa Espécie de Pagamento não é autorizada para este Cliente!",
                                   MsgDlgType::Error);
    } else if (conta("SQL_EspecieRepresentante", {{"ID_ESPECIE_COBRANCA", valor("ID_ESPECIE_COBRANCA")},
                                                  {"CODIGO_REPRESENTANTE", valor("CODIGO_REPRESENTANTE")}}) ==
               0) {
        RecusaPedidoAssistente("Essa Espécie de Pagamento não é desse Representante!", MsgDlgType::Error);
    }

    // By region: the agent sells in the order's region.
    if (filtro == "R" &&
        conta("SQL_AgenteRegiao", {{"CODIGO_ENTIDADE_REPRESENTANTE", valor("CODIGO_ENTIDADE_REPRESENTANTE")},
                                   {"SEQUENCIAL_REGIAO_VENDA", valor("SEQUENCIAL_REGIAO_VENDA")},
                                   {"VISUALIZAR_PEDIDOS", Variant(tela.VISUALIZAR_PEDIDOS())},
                                   {"USUARIO", Variant(usuario)}}) == 0)
        RecusaPedidoAssistente("Este não é um agente válido! ", MsgDlgType::Information);

    // The customer entity is one of the agent's customers.
    if (conta("SQL_ClienteDoAgente", {{"CODIGO_ENTIDADE_CLIENTE", valor("CODIGO_ENTIDADE_CLIENTE")},
                                      {"CODIGO_REPRESENTANTE", valor("CODIGO_REPRESENTANTE")}}) == 0)
        RecusaPedidoAssistente("Este Cliente não pertence ao Agente informado! ", MsgDlgType::Information);

    // The commercial section must be one of the customer's; a customer
    // without sections, or an order without one, has none.
    {
        // QTDE counts the customer's sections; DA_SECAO tells whether the order's section is among
        // them.
        const bool comSecao = !VazioOuZeroAssistente(campo("ID_SECAO_COMERCIAL"));
        ConsultaDevolucao secoes(Sql("SQL_SecaoCliente"),
                                 {{"ID_SECAO_COMERCIAL", valor("ID_SECAO_COMERCIAL")},
                                  {"CODIGO_CLIENTE", valor("CODIGO_CLIENTE")}});
        const TQuery& q = secoes.q;
        const bool clienteComSecoes = q.FieldByName("QTDE").AsFloat() > 0;
        if (clienteComSecoes && comSecao) {
            if (q.FieldByName("DA_SECAO").AsFloat() == 0)
                RecusaPedidoAssistente("Seção inválida para o cliente informado !", MsgDlgType::Error);
        } else {
            // The section is cleared whenever there is nothing to validate against.
            campo("ID_SECAO_COMERCIAL").Clear();
        }
    }

    // Joining the return's orders waits for the post (Q_PedidoAfterPost):
    // only an order that passed every check joins them.
}

void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterPost(TDataSet& DataSet) {
    // Adds the posted order to key 0, which PassoNovoPedido emptied before the typing began.
    shell::InsereClausulaIn(0, Variant(DataSet.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
}

} // namespace zanto::goods_returns
