// Moves shipped boxes from the items of one order to the items of another,
// each order local or at the master (through the database link MASTER). The
// goods-return wizard opens it to move the returned order's boxes to the
// re-invoicing order; an invoice cancellation moves them back without the
// clerk's steps (SetarPedidoOrigemDestino, DesfazerTransferenciaPedidoOrigemDestino).
//
// A transfer owns its transaction only when none is open; inside one (the
// wizard's) its writes run under a savepoint, so the owner alone commits.
#pragma once

#include "goods_returns/transferencia_regras.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "shell/C_Form.h"
#include "shell/NumEdit.h"

#include "ui_U_ExportacaoProdutosExpedidos.h"

#include <string>

namespace zanto::goods_returns {

class TF_ExportacaoProdutosExpedidos : public shell::TF_Single_Form,
                                       public Ui::TF_ExportacaoProdutosExpedidos {
    Q_DECLARE_TR_FUNCTIONS(TF_ExportacaoProdutosExpedidos)

public:
    explicit TF_ExportacaoProdutosExpedidos(TComponent* owner);

    // Opened from the goods-return wizard.
    bool executandoDevolucao = false;
    // The invoice-cancellation mode.
    bool executandoCancelamentoNFe = false;
    // After a close in the invoice-cancellation mode: no box left in the origin.
    bool vFinalizadaTransferencia = false;

    TQuery Q_Origem{"Data_Base", "Q_Origem"};
    TQuery Q_Destino{"Data_Base", "Q_Destino"};
    // The box lists' two texts, local and through the link.
    TQuery Q_Pedido_Normal{"Data_Base", "Q_Pedido_Normal"};
    TQuery Q_Pedido_DBLink{"Data_Base", "Q_Pedido_DBLink"};
    // A box's target item, local or through the link, copied into
    // Q_Item_Pedido_Destino.
    TQuery Q_Item_Pedido_DestinoLocal{"Data_Base", "Q_Item_Pedido_DestinoLocal"};
    TQuery Q_Item_Pedido_DestinoRemoto{"Data_Base", "Q_Item_Pedido_DestinoRemoto"};
    TQuery Q_Item_Pedido_Destino{"Data_Base", "Q_Item_Pedido_Destino"};
    TQuery Q_Controle{"Data_Base", "Q_Controle"};
    TQuery Q_Verifica_Composto{"Data_Base", "Q_Verifica_Composto"};
    TQuery Q_Verifica_Similar{"Data_Base", "Q_Verifica_Similar"};
    TDataSource DS_Origem{&Q_Origem, "DS_Origem"};
    TDataSource DS_Destino{&Q_Destino, "DS_Destino"};

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;

    void nedtPedOrigemExit(TObject* Sender);
    void nedtPedDestinoExit(TObject* Sender);
    void Edt_ItemOrigemExit(TObject* Sender);
    void Edt_ItemDestinoExit(TObject* Sender);
    void btnOrigemDestinoClick(TObject* Sender);
    void btnOrigemDestinoTodosClick(TObject* Sender);
    void btnDestinoOrigemClick(TObject* Sender);
    void btnDestinoOrigemTodosClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    // The invoice-cancellation mode: the screen prepared on the two orders and
    // shown modally (not during an undo); nothing when either is 0.
    void SetarPedidoOrigemDestino(double pedidoOrigem, double pedidoDestino);
    // Every box of the destination back to the origin, unseen. False when the
    // origin must be moved item by item and the destination still holds boxes.
    bool DesfazerTransferenciaPedidoOrigemDestino(double pedidoOrigem, double pedidoDestino);

    // Where each order was found ("LOCAL", "REMOTO"; empty: not looked up).
    const std::string& LinkPedidoOrigem() const { return link_PedidoOrigem; }
    const std::string& LinkPedidoDestino() const { return link_PedidoDestino; }
    int Todos() const { return nTodos; }

private:
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
    double pedidoOrigemAntigo = 0;
    double pedidoDestinoAntigo = 0;
    double nSeqItemPedidoOrigem = 0;
    double nSeqItemPedidoDestino = 0;
    int nTodos = 0;
    std::string link_PedidoOrigem;
    std::string link_PedidoDestino;
    bool movendoFoco_ = false;

    void AtualizaBotoes();
    void ReabreLista(TQuery& lista, const std::string& link, double pedido, double produto);
    bool Pergunta(bool todas, TSpeedButton& botao);
    void SaiDoCampo();
    // Moves the boxes of `fonte` (all, or those marked in `grade`) to the
    // order `pedidoAlvo`, restricted to its item `itemAlvo` when not 0.
    void Transfere(TQuery& fonte, TDBGrid& grade, bool todas, double pedidoFonte, double pedidoAlvo,
                   double itemAlvo, const std::string& linkFonte, const std::string& linkAlvo);
    bool VerificaSimilarComposicao(double pedido);
    // Runs an order's leave step: reads it locally, else at the master.
    bool LePedido(TLabel& rotulo, std::string& link, double pedido, const char* local, const char* remoto);
    // The order's item of the product (0: any), locally or through the link:
    // the side it was found on (empty: none), its description and key.
    std::string LeItemPedido(const char* local, const char* remoto, double pedido, double produto,
                             Variant& descricao, Variant& item);
};

extern FormVar<TF_ExportacaoProdutosExpedidos> F_ExportacaoProdutosExpedidos;

} // namespace zanto::goods_returns
