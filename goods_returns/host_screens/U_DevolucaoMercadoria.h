// The host's goods-return screen, as host and plug-in share it: the
// goods-return services of the plug-in (the settlement opener, the
// instruction opener, the receivable screens) read these members in place,
// on the screen the host hands them.
//
// Only what those services read is declared here; the host fills it
// (host_devolucao.h), tests fill the double (testing/U_DevolucaoMercadoria_Duble.h).
// Header-only, so both sides compile the same layout and neither links the
// other's code.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/form.h"

#include <string>

namespace zanto::goods_returns {

class TF_DevolucaoMercadoria : public TForm {
public:
    explicit TF_DevolucaoMercadoria(TComponent* owner = nullptr) : TForm(owner) {
        SetCaption("Devolução de Produtos");
        ZoziviRadioGroup1 = new TRadioGroup(this);
        for (const char* item : {"Devolução", "Refaturamento", "Instruções", "Bonificação",
                                 "Retorno de Bonificação", "Devolução Rejeitada", "Classificação",
                                 "Devolução com Título a Pagar", "Devolução com Abatimento Outra Venda"})
            ZoziviRadioGroup1->Items().Add(item);
        ZoziviRadioGroup1->SetItemIndex(0);
        ZoziviRadioGroup2 = new TRadioGroup(this);
        ZoziviRadioGroup2->Items().Add("Parcial");
        ZoziviRadioGroup2->Items().Add("Integral");
        ZoziviRadioGroup2->SetItemIndex(0);
        CheckBox1 = new TCheckBox(this);
        CheckBox1->SetCaption("Quebra de Peso");
        DBLookupComboBox1 = new TDBLookupComboBox(this);
        B_ExcluirItem = new TButton(this);
        B_ExcluirItem->SetCaption("&Excluir Item");
    }

    // Return kind: 0 "Devolução" to 8 "Devolução com Abatimento Outra Venda".
    TRadioGroup* ZoziviRadioGroup1 = nullptr;
    // Extent: 0 "Parcial", 1 "Integral" (full return).
    TRadioGroup* ZoziviRadioGroup2 = nullptr;
    // "Quebra de Peso": a weight-loss return.
    TCheckBox* CheckBox1 = nullptr;
    // The company of the return, as its key value.
    TDBLookupComboBox* DBLookupComboBox1 = nullptr;
    // Removes the current returned item; what it undoes is the host's.
    TButton* B_ExcluirItem = nullptr;

    // The returned order (SEQUENCIAL_PEDIDO), 1 when it was invoiced through a
    // grouping order, the return's id once recorded, and the customer.
    double v_PedidoDevolucao = 0;
    double v_PedidoAgrupado = 0;
    double v_IdDevolucaoPedido = 0;
    double v_CodigoClienteDevolucao = 0;
    // The invoice returned, the supplier that refunds the customer and the
    // return's amount.
    double v_NotaSaidaDevolucao = 0;
    double v_FornecedorDevolucao = 0;
    double v_ValorTotalDevolucao = 0;
    // The wizard's outcome (true: finished) and 1 while it runs.
    bool v_AssistenteConcluido = false;
    int v_AssistenteAtivo = 0;
    // Carrier, vehicle plate and seal of the goods coming back.
    double v_TransportadoraDevolucao = 0;
    std::string v_PlacaVeiculoDevolucao;
    std::string v_NumeroLacreDevolucao;

    // The returned items over TEMP_ITEM_PEDIDO (the session's own), one row
    // per product: SEQUENCIAL_PRODUTO, QUANTIDADE, DESCONTO, VALOR_UNITARIO,
    // TIPO_UNIDADE_MEDIDA ...
    TQuery Q_WorkItemPedido{"Data_Base", "Q_WorkItemPedido"};

    // The returned order, with its COMPOSICAO.
    TQuery Q_Pedido{"Data_Base", "Q_Pedido"};
    // Totals of the returned items: TOTAL_DESCONTO_2, TOTAL_VALOR_ICMS_ST,
    // TOTAL_GERAL, TOTAL_DESCONTO, DESCONTO_SOBREPRECO.
    TQuery Q_TotalItens{"Data_Base", "Q_TotalItens"};
    // The company's goods-return parameters (codigo_instrucao_integral ...).
    TQuery Q_Parametros{"Data_Base", "Q_Parametros"};
    // The order's open titles (parameter SEQUENCIAL_PEDIDO), whose text the
    // instruction screen takes.
    TQuery Q_InstrucaoTitulo{"Data_Base", "Q_InstrucaoTitulo"};
    // The open titles the settlement screen lists, parameters DATA_BASE,
    // EMPRESA and LOCAL: only its SQL text is read.
    TQuery Q_TituloAberto{"Data_Base", "Q_TituloAberto"};
    // The receivable title of the return, in its current row
    // (SEQUENCIAL_TITULO_RECEBER).
    TQuery Q_TituloDevolucao{"Data_Base", "Q_TituloDevolucao"};
    TDataSource DS_TituloDevolucao{&Q_TituloDevolucao, "DS_TituloDevolucao"};

    // A full return (the extent's second item).
    bool Integral() const { return ZoziviRadioGroup2->ItemIndex() == 1; }
    // The company of the return (0 when none is chosen).
    double Empresa() const {
        const Variant k = DBLookupComboBox1->KeyValue();
        return k.isNullOrEmpty() ? 0 : k.toDouble();
    }
};

} // namespace zanto::goods_returns
