#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"

#include "goods_returns/U_MotivoDevolucao.h"
#include "goods_returns/host_screens/U_DevolucaoMercadoria.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"

#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace zanto::goods_returns {

ZANTO_SCREEN(TF_DevolucaoMercadoriaAssistente, "U_DevolucaoMercadoriaAssistente");

FormVar<TF_DevolucaoMercadoriaAssistente> F_DevolucaoMercadoriaAssistente;

namespace {

// The wizard's picture: a box going back along an arrow.
QPixmap Figura() {
    QPixmap p(100, 200);
    p.fill(QColor(0x1f, 0x4e, 0x79));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 3));
    g.setBrush(QColor(0xd9, 0xa4, 0x41));
    g.drawRect(20, 70, 60, 50);
    g.drawLine(20, 70, 50, 55);
    g.drawLine(80, 70, 50, 55);
    g.setBrush(Qt::white);
    const QPoint seta[] = {{12, 150}, {40, 135}, {40, 145}, {88, 145}, {88, 155}, {40, 155}, {40, 165}};
    g.drawPolygon(seta, 7);
    return p;
}

} // namespace

TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(TComponent* owner) : TForm(owner) {
    SetupUi<Ui::TF_DevolucaoMercadoriaAssistente>(this);
    BindData("U_DevolucaoMercadoriaAssistente", Q_Pedido, DS_Pedido, StoredProc1, Q_PedidoAgrupado,
             Q_Verifica_Categoria);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetBorderStyle(bsSingle);
    Position = poScreenCenter;
    setFixedSize(498, 307);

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

    const QPixmap figura = Figura();
    for (TImage* i :
         {Image0, Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8, Image9, Image10, Image11})
        i->setPixmap(figura);

    CurrencyEdit1->DecimalPlaces = 0;
    CurrencyEdit1->DisplayFormat = "0";
    // The codes are whole numbers: digits only.
    CurrencyEdit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,10}"), CurrencyEdit1));
    CurrencyEdit2->DecimalPlaces = 0;
    CurrencyEdit2->DisplayFormat = "0";
    cxRadioGroup1->SetItemIndex(0);

    OnShow = Handler(&TF_DevolucaoMercadoriaAssistente::FormShow);
    OnCloseQuery = Handler(&TF_DevolucaoMercadoriaAssistente::FormCloseQuery);
    CurrencyEdit1->OnExit = Handler(&TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit);
    CurrencyEdit1->OnKeyDown = [this](TObject* s, Word& key, TShiftState) {
        if (key == VK_RETURN) CurrencyEdit1Exit(s);
    };
    SpeedButton13->OnClick = Handler(&TF_DevolucaoMercadoriaAssistente::SpeedButton13Click);
    SpeedButton21->OnClick = Handler(&TF_DevolucaoMercadoriaAssistente::SpeedButton21Click);
    for (TSpeedButton* b : {B_Cancelar0, B_Cancelar1, B_Cancelar2, B_Cancelar3, B_Cancelar4, B_Cancelar5,
                            B_Cancelar7, B_Cancelar8, B_Cancelar9, B_Cancelar10, B_Cancelar11})
        b->OnClick = Handler(&TF_DevolucaoMercadoriaAssistente::CancelarClick);
    for (const char* nav :
         {"SpeedButton1",  "SpeedButton2",  "SpeedButton3",  "SpeedButton5",  "SpeedButton7",
          "SpeedButton8",  "SpeedButton9",  "SpeedButton10", "SpeedButton11", "SpeedButton12",
          "SpeedButton14", "SpeedButton15", "SpeedButton16", "SpeedButton18", "SpeedButton19",
          "SpeedButton23", "SpeedButton24", "SpeedButton34", "SpeedButton35", "SpeedButton39",
          "SpeedButton40", "SpeedButton42", "SpeedButton43"}) {
        const std::string nome = nav;
        Botao(nome)->OnClick = [this, nome](TObject*) { Move(nome); };
    }
    B_GerarPedido->OnClick = Handler(&TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick);
    for (TSpeedButton* b : {B_Instrucao, SpeedButton4, SpeedButton33}) {
        const std::string nome = b->objectName().toStdString();
        b->OnClick = [this, nome](TObject*) {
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
        Acao("SpeedButton20", [this] { return PassoTituloReceber(); });
    };
    SpeedButton37->OnClick = [this](TObject*) {
        Acao("SpeedButton37", [this] { return TituloPagarCriado(); });
    };
    SpeedButton22->OnClick = [this](TObject*) { PassoExportacao(false); };
    b_ExpManual->OnClick = [this](TObject*) { PassoExportacao(true); };
    SpeedButton38->OnClick = [this](TObject*) { PassoPedidoAbatimento(); };

    // F3 or the search button: the reason, by its description.
    shell::TPesquisa motivo{.botao = "SpeedButton17",
                            .dialogo = shell::Dialogo::PesquisaGlobal2,
                            .sql = "SQL_PesquisaMotivo",
                            .colunaResultado = 1,
                            .palavra = true,
                            .operadorPadrao = 1,
                            .campoPadrao = 2};
    motivo.edit = "CurrencyEdit1";
    using shell::Direito;
    shell::Declara(*this, {.pesquisas = {motivo},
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
    auto* b = findChild<TSpeedButton*>(QString::fromUtf8(nome.data(), static_cast<int>(nome.size())));
    if (!b) throw Exception("TF_DevolucaoMercadoriaAssistente: botão inexistente " + std::string(nome));
    return b;
}

double TF_DevolucaoMercadoriaAssistente::Motivo() const { return CurrencyEdit1->Value(); }

void TF_DevolucaoMercadoriaAssistente::Aplica(const Efeito& efeito) {
    for (std::string_view b : efeito.habilita)
        Botao(b)->setEnabled(true);
    for (std::string_view b : efeito.desabilita)
        Botao(b)->setEnabled(false);
    for (const auto& [b, legenda] : efeito.legendas) {
        legendas_[std::string(b)] = std::string(legenda);
        Botao(b)->SetCaption(tr(std::string(legenda).c_str()).toStdString());
    }
    if (efeito.exportacaoManual) {
        const Variant metodo = shell::ConfigValor("CALCULO_FATURAMENTO");
        b_ExpManual->setVisible(!metodo.isNullOrEmpty() && metodo.toString() == "METODO_E");
    }
    if (efeito.pagina >= 0) Notebook1->SetPageIndex(efeito.pagina);
    if (efeito.conclui) Conclui();
    if (efeito.desativa && contexto) contexto->v_AssistenteAtivo = 0;
}

// ---- show, finish, cancel ------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::FormShow(TObject*) {
    if (!contexto)
        throw Exception("TF_DevolucaoMercadoriaAssistente: mostrado sem o contexto da devolução (contexto)");
    encerrando_ = false;
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    B_GerarPedido->setEnabled(true);
    Aplica(Abertura(contexto->ZoziviRadioGroup1->ItemIndex()));
    contexto->v_AssistenteAtivo = 1;
}

void TF_DevolucaoMercadoriaAssistente::Conclui() {
    if (contexto) contexto->v_AssistenteConcluido = true;
    encerrando_ = true;
    Close();
}

void TF_DevolucaoMercadoriaAssistente::EncerraCancelado() {
    if (contexto) {
        // Each press removes the current item; one that removes nothing
        // would never end.
        TQuery& itens = contexto->Q_WorkItemPedido;
        while (itens.Active() && !itens.IsEmpty()) {
            const int antes = itens.RecordCount();
            itens.First();
            contexto->B_ExcluirItem->Click();
            if (!itens.Active() || itens.RecordCount() >= antes) break;
        }
        contexto->v_AssistenteConcluido = false;
    }
}

void TF_DevolucaoMercadoriaAssistente::CancelarClick(TObject*) {
    if (MessageDlg("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ",
                   MsgDlgType::Warning, mbYesNo) != mrYes)
        return;
    EncerraCancelado();
    encerrando_ = true;
    Close();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton13Click(TObject*) {
    EncerraCancelado();
    encerrando_ = true;
    Close();
}

// The window's own close button is the shown page's "&Cancelar".
void TF_DevolucaoMercadoriaAssistente::FormCloseQuery(TObject*, bool& CanClose) {
    if (encerrando_) return;
    if (PaginaAtual() != "Pagina6" &&
        MessageDlg("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ",
                   MsgDlgType::Warning, mbYesNo) != mrYes) {
        CanClose = false;
        return;
    }
    EncerraCancelado();
    encerrando_ = true;
}

// ---- moves ----------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::Move(const std::string& botao) {
    Situacao s;
    s.tipo = contexto ? contexto->ZoziviRadioGroup1->ItemIndex() : 0;
    s.extensao = contexto ? contexto->ZoziviRadioGroup2->ItemIndex() : 0;
    s.escolha = cxRadioGroup1->ItemIndex();
    const auto legenda = legendas_.find(botao);
    s.legenda = legenda != legendas_.end() ? legenda->second : std::string();
    Aplica(goods_returns::Move(botao, s, [this](Passo p) {
        return p == Passo::TituloPagar ? TituloPagarCriado() : CategoriaBonificacao();
    }));
}

bool TF_DevolucaoMercadoriaAssistente::TituloPagarCriado() {
    gerou_titulo = 0;
    PassoTituloPagar();
    return gerou_titulo != 0;
}

bool TF_DevolucaoMercadoriaAssistente::CategoriaBonificacao() {
    Q_Verifica_Categoria.Close();
    Q_Verifica_Categoria.ParamByName("SEQUENCIAL_PEDIDO").SetValue(contexto->v_PedidoDevolucao);
    Q_Verifica_Categoria.Open();
    const bool bonificacao = !Q_Verifica_Categoria.IsEmpty() &&
                             !Q_Verifica_Categoria.FieldByName("OPERACAO_CATEGORIA").IsNull() &&
                             Q_Verifica_Categoria.FieldByName("OPERACAO_CATEGORIA").AsString() == "B";
    Q_Verifica_Categoria.Close();
    return bonificacao;
}

void TF_DevolucaoMercadoriaAssistente::Acao(const std::string& botao, const std::function<bool()>& passo) {
    Aplica(Preparo(botao));
    bool resultado = false;
    try {
        resultado = passo();
    } catch (...) {
        Aplica(Limpeza(botao, false));
        throw;
    }
    Aplica(Limpeza(botao, resultado));
}

void TF_DevolucaoMercadoriaAssistente::PassoInstrucao(const std::string&) {}
void TF_DevolucaoMercadoriaAssistente::PassoInstrucaoIntegral() {}
void TF_DevolucaoMercadoriaAssistente::PassoBaixaTitulo() {}
void TF_DevolucaoMercadoriaAssistente::PassoNovoPedido() {}
bool TF_DevolucaoMercadoriaAssistente::PassoTituloReceber() { return true; }
void TF_DevolucaoMercadoriaAssistente::PassoTituloPagar() {}
void TF_DevolucaoMercadoriaAssistente::PassoExportacao(bool) {}
void TF_DevolucaoMercadoriaAssistente::PassoPedidoAbatimento() {}

// ---- the reason ------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit(TObject*) {
    // Only a clerk leaving the field on the reason page; not the wizard
    // closing or turning to a page where the field is hidden.
    if (encerrando_ || PaginaAtual() != "Pagina6") return;
    const double motivo = Motivo();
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
    SpeedButton14->setEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton21Click(TObject*) {
    CreateForm(this, F_MotivoDevolucao);
    struct Libera {
        ~Libera() {
            if (F_MotivoDevolucao) F_MotivoDevolucao->Free();
        }
    } libera;
    F_MotivoDevolucao->ShowModal();
}

// ---- the returned-order update ---------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick(TObject*) {
    struct Fim {
        TF_DevolucaoMercadoriaAssistente* f;
        ~Fim() { f->B_GerarPedido->setEnabled(!f->atualiza_item); }
    } fim{this};
    if (MessageDlg("Confirma atualização do pedido? ", MsgDlgType::Confirmation, mbYesNo) != mrYes) return;
    try {
        AtualizaPedidoDevolvido();
    } catch (...) {
        atualiza_item = false;
        SpeedButton2->setEnabled(false);
        SpeedButton1->setEnabled(true);
        contexto->v_IdDevolucaoPedido = 0;
        throw;
    }
}

void TF_DevolucaoMercadoriaAssistente::AtualizaPedidoDevolvido() {
    TF_DevolucaoMercadoria& d = *contexto;
    tipo_devolucao = TipoDevolucao(d.ZoziviRadioGroup1->ItemIndex(), d.CheckBox1->Checked());

    double nota = d.v_NotaSaidaDevolucao;
    if (d.v_PedidoAgrupado == 1) {
        Q_PedidoAgrupado.Close();
        Q_PedidoAgrupado.ParamByName("sequencial_pedido").SetValue(d.v_PedidoDevolucao);
        Q_PedidoAgrupado.Open();
        if (!Q_PedidoAgrupado.IsEmpty() && !Q_PedidoAgrupado.FieldByName("SEQUENCIAL_NOTA_SAIDA").IsNull())
            nota = Q_PedidoAgrupado.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
        Q_PedidoAgrupado.Close();
    }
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
    StoredProc1.ParamByName("P_CODIGO_MOTIVO_DEVOLUCAO").SetValue(Motivo());
    StoredProc1.ParamByName("P_TIPO_DEVOLUCAO").SetValue(tipo_devolucao);
    abatimento(StoredProc1.ParamByName("P_SEQUENCIAL_PEDIDO_ABATIMENTO"));
    StoredProc1.ExecProc();
    const double id = StoredProc1.ParamByName("P_ID_DEVOLUCAO_PEDIDO").Value().toDouble();

    TQuery& itens = d.Q_WorkItemPedido;
    if (itens.Active()) {
        const std::string bloco = Sql("SQL_AtualizaPedido");
        for (itens.First(); !itens.Eof(); itens.Next()) {
            TQuery q("Data_Base");
            q.SQL.SetText(bloco);
            q.ParamByName("id_devolucao_pedido").SetValue(id);
            q.ParamByName("sequencial_pedido").SetValue(d.v_PedidoDevolucao);
            q.ParamByName("codigo_motivo_devolucao").SetValue(Motivo());
            q.ParamByName("sequencial_produto").SetValue(itens.FieldByName("SEQUENCIAL_PRODUTO").Value());
            q.ParamByName("tipo_devolucao").SetValue(tipo_devolucao);
            q.ParamByName("desconto").SetValue(itens.FieldByName("DESCONTO").Value());
            q.ParamByName("quantidade_devolvida").SetValue(itens.FieldByName("QUANTIDADE").Value());
            abatimento(q.ParamByName("sequencial_pedido_abatimento"));
            q.ExecSQL();
        }
        itens.First();
    }
    frame.Confirma();
    d.v_IdDevolucaoPedido = id;

    MessageDlg("Processamento Concluído!", MsgDlgType::Information, mbOK);
    atualiza_item = true;
    SpeedButton1->setEnabled(false);
    SpeedButton2->setEnabled(true);
}

} // namespace zanto::goods_returns
