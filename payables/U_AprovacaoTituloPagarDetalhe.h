// "Detalhes da Devolução": what a goods return did to a sale, for one
// receivable title: the order behind it with its invoices and agent, the
// title's collection instructions, the returned items that carry a discount,
// and the agent's commission current account of the order with its totals.
// It writes nothing; "&Título Receber" and "&Pedido" show the title and the
// order on record screens locked but for "&Sair".
//
// Two openers: the order re-entry screen of goods returns (titulo_historico
// 1: the title of the return in `devolucao`, the order of the re-entry
// screen in F_DevolucaoDigitacaoPedido) and the host's payables approval
// screen (titulo_historico 0: `aprovacao`).
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "shell/C_Consult_Form.h"

#include "ui_U_AprovacaoTituloPagarDetalhe.h"

namespace zanto::goods_returns {
class TF_DevolucaoMercadoria;
}

namespace zanto::payables {

class TF_AprovacaoTituloPagar;

class TF_AprovacaoTituloPagarDetalhe : public shell::TF_Consult_Form,
                                       public Ui::TF_AprovacaoTituloPagarDetalhe {
    Q_DECLARE_TR_FUNCTIONS(TF_AprovacaoTituloPagarDetalhe)

public:
    explicit TF_AprovacaoTituloPagarDetalhe(TComponent* owner);

    // 1 when the order re-entry screen opened it, else 0.
    unsigned char titulo_historico = 0;
    // Mode 1: the host's goods-return screen (the title in the current row
    // of Q_TituloDevolucao).
    goods_returns::TF_DevolucaoMercadoria* devolucao = nullptr;
    // Mode 0: the host's approval screen.
    TF_AprovacaoTituloPagar* aprovacao = nullptr;

    TQuery Q_Detalhes{"Data_Base", "Q_Detalhes"};
    TDataSource DS_Detalhes{&Q_Detalhes, "DS_Detalhes"};
    TQuery Q_Instrucao{"Data_Base", "Q_Instrucao"};
    TDataSource DS_Instrucao{&Q_Instrucao, "DS_Instrucao"};
    TQuery Q_Comissao{"Data_Base", "Q_Comissao"};
    TDataSource DS_Comissao{&Q_Comissao, "DS_Comissao"};
    TQuery Q_ContaCorrente{"Data_Base", "Q_ContaCorrente"};
    TDataSource DS_ContaCorrente{&Q_ContaCorrente, "DS_ContaCorrente"};

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    // "&Título Receber" (Ctrl+T).
    void b_detalheClick(TObject* Sender);
    // "&Pedido" (Ctrl+P while it is enabled).
    void b_imprimeClick(TObject* Sender);
    void Q_ComissaoAfterOpen(TDataSet& DataSet);
    void Q_ContaCorrenteAfterOpen(TDataSet& DataSet);

private:
    // Mode 0: the title and the company the approval screen's rows give.
    double TituloReceber() const;
    void AbreTitulos(double titulo);
    void AbrePedido(double pedido);
};

// The receivable title of the approval screen's current rows on the
// receivable record screen, locked but for "&Sair"; the screen's timer runs
// again afterwards, also when a step failed.
void AbreTituloReceberConsulta(TF_AprovacaoTituloPagar& tela);

// The approval screen's entry: the detail of its current goods return
// (owner: the screen; aprovacao set), shown modally and released, also on
// error. The timer is the host's to start again.
void MostraDetalheAprovacao(TF_AprovacaoTituloPagar& tela);

extern FormVar<TF_AprovacaoTituloPagarDetalhe> F_AprovacaoTituloPagarDetalhe;

} // namespace zanto::payables
