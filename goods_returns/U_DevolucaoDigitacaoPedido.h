// The order screen of a goods return: types the order that re-invoices the
// returned goods, or shows an existing order read-only. It has no header of
// its own: the header is the wizard's Q_Pedido (set with Assistente()),
// which DS_Pedido shows; the screen adds the items, the customer's credit
// and the order's weight.
//
// It writes statement by statement (the items, the link to the return) and
// opens no transaction: its writes join the one open (a return's, the
// host's), which only the base save's own frame commits when none is. "&Novo"
// saves the order and starts the next; "&Grava" saves it and closes; closing
// removes an order left without items or with unpriced ones and, after
// "&Grava", gathers the return's orders (ZANTO.CLAUSULA_IN key 0) into one
// packing list.
#pragma once

#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "goods_returns/pedido_regras.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "shell/C_DetailGrid2.h"

#include "ui_U_DevolucaoDigitacaoPedido.h"

#include <functional>
#include <optional>
#include <string>

namespace zanto::payables {
class TF_AprovacaoTituloPagarDetalhe;
}

namespace zanto::goods_returns {

class TF_DevolucaoMercadoria;

// What the price function (ZANTO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO) is
// given for an item, in its order.
struct TParametrosPrecoTabela {
    Variant SEQ_TABELA_PRECO, SEQ_PRODUTO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQ_CONDICAO_PAGAMENTO, DATA,
        SEQUENCIAL_LINHA, SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE, SEQ_ESPECIE_COBRANCA,
        ID_SECAO_COMERCIAL, PESO;
};

class TF_DevolucaoDigitacaoPedido : public shell::TF_DetailGrid2,
                                    public Ui::TF_DevolucaoDigitacaoPedido,
                                    public TDigitacaoPedidoVisao {
    Q_DECLARE_TR_FUNCTIONS(TF_DevolucaoDigitacaoPedido)

public:
    explicit TF_DevolucaoDigitacaoPedido(TComponent* owner);
    ~TF_DevolucaoDigitacaoPedido() override;

    // The wizard whose Q_Pedido is the header: the screen shows it and the
    // wizard's checks read the screen. Both openers set it before the entry.
    void Assistente(TF_DevolucaoMercadoriaAssistente* assistente);
    TF_DevolucaoMercadoriaAssistente* assistente() const { return assistente_.get(); }
    // The return being processed; none on the read-only path.
    TF_DevolucaoMercadoria* Contexto() const;

    int vFiltroCategoriaVenda = 0;
    std::string vFiltro_digitacao_pedido_;
    int especie_pagamento_cliente_ = 0;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int sequencial_linha = 0;
    bool efetivado = false;
    bool Historico_Pedido = false;

    // The header's data source, on the wizard's Q_Pedido.
    TDataSource DS_Pedido{nullptr, "DS_Pedido"};
    TQuery Q_VerificaPermissao{"Data_Base", "Q_VerificaPermissao"};
    TQuery Q_Entidade{"Data_Base", "Q_Entidade"};
    TQuery Q_Cliente{"Data_Base", "Q_Cliente"};
    TQuery Q_Item_Pedido{"Data_Base", "Q_Item_Pedido"};
    TUpdateSQL UpdQ_Item_Pedido{"UpdQ_Item_Pedido"};
    TDataSource DS_Item_Pedido{&Q_Item_Pedido, "DS_Item_Pedido"};
    TQuery Q_Peso{"Data_Base", "Q_Peso"};
    TDataSource DS_Peso{&Q_Peso, "DS_Peso"};
    TQuery Q_Credito_Cliente{"Data_Base", "Q_Credito_Cliente"};
    TDataSource DS_Credito_Cliente{&Q_Credito_Cliente, "DS_Credito_Cliente"};
    TQuery Q_TipoComissao{"Data_Base", "Q_TipoComissao"};
    TQuery Q_Composicao{"Data_Base", "Q_Composicao"};
    TQuery Q_PPL_TABELA_PRECO{"Data_Base", "Q_PPL_TABELA_PRECO"};

    // The first row of the price function for an item; none when it gives no
    // row. Q_PPL_TABELA_PRECO over the database's table routine unless a
    // test puts another in.
    std::function<std::optional<LinhaTabelaPreco>(const TParametrosPrecoTabela&)> PrecoTabela;

    // ---- the view the wizard's checks read ------------------------------------
    std::string vFiltro_digitacao_pedido() const override { return vFiltro_digitacao_pedido_; }
    int especie_pagamento_cliente() const override { return especie_pagamento_cliente_; }
    double VISUALIZAR_PEDIDOS() const override;
    bool B_TabelaPrecoHabilitado() const override;
    void FocaEquipeVenda() override;

    // ---- steps ---------------------------------------------------------------
    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    // The base's question, then (only when the screen really closes and may
    // write) the order without items, the unpriced items and the packing list.
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    // "&Novo": the order saved, the next one started.
    void B_NovoClick(TObject* Sender) override;
    // "&Grava": the order saved (its cache cleared), the screen closed.
    void B_GravaClick(TObject* Sender) override;
    // "&Devolução": the return's details of the order.
    void B_DevolucaoClick(TObject* Sender);
    // The detail "&Devolução" shows, while it is shown.
    payables::TF_AprovacaoTituloPagarDetalhe* DetalheDevolucao() const { return detalhe_; }

    void DBEdit7Exit(TObject* Sender);
    void dbEquipeVendaExit(TObject* Sender);
    void DBEdit1Exit(TObject* Sender);
    void DBEdit4Exit(TObject* Sender);
    void DBEdit9Exit(TObject* Sender);
    void DBEdit3Exit(TObject* Sender);
    void DBEdit5Exit(TObject* Sender);
    void DBEdit6Exit(TObject* Sender);
    void DBEdit11Exit(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void Q_ClienteAfterOpen(TDataSet& DataSet);
    // The discount tab by the agent's flags and the customer's permission.
    void ConfiguraDescontos();

    // ---- items ---------------------------------------------------------------
    bool ValidaTabelaPreco();
    void b_adicionaClick(TObject* Sender);
    void b_ComposicaoClick(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    // Leaving a grid column: "Quantidade" and "Unitário" recompute the total.
    void DBGrid1ColExit(TObject* Sender);
    // A key in the grid: in "Und" it sets the unit.
    void DBGrid1KeyPress(TObject* Sender, TKeyChar& Key);
    void Q_Item_PedidoBeforePost(TDataSet& DataSet);
    void Q_Item_PedidoAfterPost(TDataSet& DataSet);
    void Q_Item_PedidoAfterInsert(TDataSet& DataSet);
    void Q_Item_PedidoAfterDelete(TDataSet& DataSet);
    void AbreItens();
    void AbrePeso();
    void AbreCredito();

private:
    TQuery& Pedido() const;
    TField& Campo(const char* nome) const;
    bool Inserindo() const;
    bool Refaturamento() const;
    double EmpresaDaTela() const;
    bool Alterado() const;
    void ColunasFaturamento();
    void RepresentanteConectado();
    void ClienteExit();
    void PosicionaQuantidade();
    void GravaCabecalho();
    // The item being typed posted, and any change still cached written.
    void GravaItem();
    // The header put in edit when browsing, posted, applied and its cache
    // cleared, so that no later apply writes it again.
    void GravaPedido();
    // The close's own steps; false when the clerk kept the screen open.
    bool FechaPedido();
    void Romaneio();
    TColumn* Coluna(const char* campo) const;

    TComponentRef<TF_DevolucaoMercadoriaAssistente> assistente_;
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    std::string vTipoRepresentante;
    bool sair = true;
    bool somenteLeitura_ = false;
    bool sairDevolvido_ = false;
    bool voltandoAgente_ = false;
    bool marcandoData_ = false;
    bool reabrindoItens_ = false;
    payables::TF_AprovacaoTituloPagarDetalhe* detalhe_ = nullptr;
};

extern FormVar<TF_DevolucaoDigitacaoPedido> F_DevolucaoDigitacaoPedido;

} // namespace zanto::goods_returns
