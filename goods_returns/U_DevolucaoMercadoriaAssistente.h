// The goods-return wizard: twelve pages over the return the host's
// goods-return screen holds (`contexto`), from the reason through the
// update of the returned order to the follow-up steps. It starts, commits
// and rolls back nothing: its writes join the opener's transaction, the
// update in a savepoint of its own.
//
// Created without being shown it only holds things for other screens: the
// receivable record screen reads titulo_devolucao of its own instance, the
// payables approval detail hands Q_Pedido to the order re-entry screen.
// Shown, it needs `contexto`, set by its opener.
#pragma once

#include "goods_returns/assistente_regras.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/stored_proc.h"
#include "platform/ui/form.h"

#include "ui_U_DevolucaoMercadoriaAssistente.h"

#include <QCoreApplication>

#include <map>
#include <string>

namespace zanto::goods_returns {

class TF_DevolucaoMercadoria;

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

    // The order the re-invoicing works on (parameter SEQUENCIAL_PEDIDO).
    TQuery Q_Pedido{"Data_Base", "Q_Pedido"};
    TDataSource DS_Pedido{&Q_Pedido, "DS_Pedido"};
    // ZANTO_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO, the id as its output.
    TStoredProc StoredProc1{"Data_Base", "StoredProc1"};
    TQuery Q_PedidoAgrupado{"Data_Base", "Q_PedidoAgrupado"};
    TQuery Q_Verifica_Categoria{"Data_Base", "Q_Verifica_Categoria"};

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

    // The page shown ("Pagina6").
    std::string PaginaAtual() const { return Notebook1->ActivePage(); }
    // The reason code typed on Pagina6.
    double Motivo() const;

protected:
    // The follow-up steps of the action buttons, each called by its button
    // between the button's preparation and its clean-up. The work itself
    // comes with the goods return from end to end; until then they do
    // nothing.
    virtual void PassoInstrucao(const std::string& botao);
    virtual void PassoInstrucaoIntegral();
    virtual void PassoBaixaTitulo();
    virtual void PassoNovoPedido();
    // True when it ended normally.
    virtual bool PassoTituloReceber();
    // Sets gerou_titulo to the refund title it made.
    virtual void PassoTituloPagar();
    virtual void PassoExportacao(bool manual);
    virtual void PassoPedidoAbatimento();

private:
    TSpeedButton* Botao(std::string_view nome) const;
    void Aplica(const Efeito& efeito);
    // Runs an action button's step with its preparation and clean-up.
    void Acao(const std::string& botao, const std::function<bool()>& passo);
    bool TituloPagarCriado();
    bool CategoriaBonificacao();
    void AtualizaPedidoDevolvido();
    // Cancel's work: the host removes each returned item, then the wizard
    // closes with the outcome False.
    void EncerraCancelado();
    void Conclui();

    // Private: read when the new order is inserted.
    int v_controla_numeracao_pedido = 0;
    bool encerrando_ = false;
    // The untranslated caption of each button whose caption a move reads.
    std::map<std::string, std::string> legendas_;
};

// The receivable record screen's own instance (it creates one and frees it
// with itself); a return's wizard is held by its opener.
extern FormVar<TF_DevolucaoMercadoriaAssistente> F_DevolucaoMercadoriaAssistente;

} // namespace zanto::goods_returns
