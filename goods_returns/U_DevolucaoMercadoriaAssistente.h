// The goods-return wizard: twelve pages over the return the host's
// goods-return screen holds (`contexto`), from the reason through the
// update of the returned order to the follow-up steps. It starts, commits
// and rolls back nothing: its writes join the opener's transaction, the
// update in a savepoint of its own.
//
// Created without being shown it only holds things for other screens: the
// receivable record screen's own instance answers titulo_devolucao when no
// return's wizard opened its list (the list's `assistente`), the payables
// approval detail hands Q_Pedido to the order re-entry screen. Shown, it
// needs `contexto`, set by its opener.
#pragma once

#include "goods_returns/assistente_regras.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/stored_proc.h"
#include "platform/db/update_sql.h"
#include "platform/ui/form.h"

#include "ui_U_DevolucaoMercadoriaAssistente.h"

#include <QCoreApplication>

#include <map>
#include <optional>
#include <string>

namespace zanto::goods_returns {

class TF_DevolucaoMercadoria;

// What the checks of the order record read of the order re-entry screen
// that edits it: its entry filter ("E" by sales team, "R" by region),
// whether payment species are granted per customer, the user's right to see
// every order (VISUALIZAR_PEDIDOS), whether the price table may be chosen,
// and where the sales team is typed.
class TDigitacaoPedidoVisao {
public:
    virtual ~TDigitacaoPedidoVisao() = default;
    virtual std::string vFiltro_digitacao_pedido() const = 0;
    virtual int especie_pagamento_cliente() const = 0;
    virtual double VISUALIZAR_PEDIDOS() const = 0;
    virtual bool B_TabelaPrecoHabilitado() const = 0;
    // A failure to focus is the screen's to ignore.
    virtual void FocaEquipeVenda() = 0;
};

// Fixed values, for a wizard no re-entry screen has claimed.
class TDigitacaoPedidoFixa : public TDigitacaoPedidoVisao {
public:
    std::string filtro;
    int especie = 0;
    double visualizar = 0;
    bool tabelaPreco = true;
    int focosEquipe = 0; // how often the team edit was asked to take the focus

    std::string vFiltro_digitacao_pedido() const override { return filtro; }
    int especie_pagamento_cliente() const override { return especie; }
    double VISUALIZAR_PEDIDOS() const override { return visualizar; }
    bool B_TabelaPrecoHabilitado() const override { return tabelaPreco; }
    void FocaEquipeVenda() override { ++focosEquipe; }
};

class TF_DevolucaoMercadoriaAssistente : public TForm, public Ui::TF_DevolucaoMercadoriaAssistente {
    Q_DECLARE_TR_FUNCTIONS(TF_DevolucaoMercadoriaAssistente)

public:
    explicit TF_DevolucaoMercadoriaAssistente(TComponent* owner);

    // The return being processed; the wizard is never shown without it.
    TF_DevolucaoMercadoria* contexto = nullptr;

    std::string tipo_devolucao;
    bool atualiza_item = false;
    double sequencial_pedido_abatimento = 0;
    double pedido = 0;
    double gerou_titulo = 0;
    bool titulo_devolucao = false;

    // The order the re-invoicing works on (parameter SEQUENCIAL_PEDIDO),
    // cached, written by UPD_Pedido. A new row gets its key and defaults
    // (Q_PedidoAfterInsert); every post is checked first (VerificaPedido).
    TQuery Q_Pedido{"Data_Base", "Q_Pedido"};
    TUpdateSQL UPD_Pedido{"UPD_Pedido"};
    TDataSource DS_Pedido{&Q_Pedido, "DS_Pedido"};
    // The re-entry screen editing Q_Pedido sets its own; until then, fixed
    // values.
    TDigitacaoPedidoFixa digitacao_fixa;
    TDigitacaoPedidoVisao* digitacao = &digitacao_fixa;
    // ZANTO_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO, the id as its output.
    TStoredProc StoredProc1{"Data_Base", "StoredProc1"};
    TQuery Q_PedidoAgrupado{"Data_Base", "Q_PedidoAgrupado"};
    TQuery Q_Verifica_Categoria{"Data_Base", "Q_Verifica_Categoria"};
    // The orders of the customer and the returned order's representative
    // with an open receivable title (parameter sequencial_pedido).
    TQuery Q_ValidaPedido{"Data_Base", "Q_ValidaPedido"};

    // ---- steps ----------------------------------------------------------------------
    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    // A navigation button, through the move table.
    void Move(const std::string& botao);
    void B_GerarPedidoClick(TObject* Sender);
    // The "&Cancelar" of a page other than the reason's.
    void CancelarClick(TObject* Sender);
    void SpeedButton13Click(TObject* Sender);
    void CurrencyEdit1Exit(TObject* Sender);
    void SpeedButton21Click(TObject* Sender);
    // The abatement order typed or chosen: Next once it qualifies.
    void CurrencyEdit2Exit(TObject* Sender);

    // The order record's steps.
    void Q_PedidoAfterOpen(TDataSet& DataSet);
    void Q_PedidoAfterInsert(TDataSet& DataSet);
    void Q_PedidoBeforePost(TDataSet& DataSet);
    // Every order posted joins the return's orders (ZANTO.CLAUSULA_IN key 0),
    // which the order re-entry's close reads.
    void Q_PedidoAfterPost(TDataSet& DataSet);
    // The checks before a post, in their order, filling what they look up;
    // a refusal shows its message and aborts silently.
    void VerificaPedido(TDataSet& pedido);

    // What the instruction steps hand the instruction screen: the order
    // whose open titles it lists, and the preset instruction's code and
    // description (none for a return whose rule presets nothing). `integral`:
    // the full-return page's step.
    double PedidoDaInstrucao(bool integral);
    struct InstrucaoPreset {
        std::string codigo, descricao;
    };
    std::optional<InstrucaoPreset> Preset(bool integral);

    // The page shown ("Pagina6").
    std::string PaginaAtual() const { return Notebook1->ActivePage(); }
    // The reason code typed on Pagina6.
    double Motivo() const;

protected:
    // The follow-up steps of the action buttons, each called by its button
    // between the button's preparation and its clean-up. Each opens its
    // screen owned by the wizard and releases it also after an error.
    virtual void PassoInstrucao(const std::string& botao);
    virtual void PassoInstrucaoIntegral();
    virtual void PassoBaixaTitulo();
    virtual void PassoNovoPedido();
    // True when it ended normally.
    virtual bool PassoTituloReceber();
    // Sets gerou_titulo to the refund title it made.
    virtual void PassoTituloPagar();
    // The shipped quantities typed by hand, for the orders under key 0.
    virtual void PassoExportacaoManual();
    virtual void PassoTransferenciaCaixas();

private:
    TSpeedButton* Botao(std::string_view nome) const;
    void Aplica(const Efeito& efeito);
    // Runs an action button's step with its preparation and clean-up.
    void Acao(const std::string& botao, const std::function<bool()>& passo);
    bool TituloPagarCriado();
    bool CategoriaBonificacao();
    // The returned order's representative.
    double RepresentanteDevolucao();
    void AtualizaPedidoDevolvido();
    // Cancel's work: the host removes each returned item, then the wizard
    // closes with the outcome False.
    void EncerraCancelado();
    void Conclui();

    // Private: read when the new order is inserted.
    int v_controla_numeracao_pedido = 0;
    bool encerrando_ = false;
    // A refund title was saved in this show.
    bool reembolsado_ = false;
    // The reason code the reason page last accepted.
    double motivo_ = 0;
    // The untranslated caption of each button whose caption a move reads.
    std::map<std::string, std::string> legendas_;
};

// The receivable record screen's own instance (it creates one and frees it
// with itself); a return's wizard is held by its opener.
extern FormVar<TF_DevolucaoMercadoriaAssistente> F_DevolucaoMercadoriaAssistente;

} // namespace zanto::goods_returns
