/*
 * Opens the receipt screen in return mode for the goods-return screen's customer and shows it
 * modally. Whether the return is integral is derived from the two radio groups, and the open-title
 * SQL text is handed over as text. The local list is loaded with the company query's text, the
 * base date is set to the server's day, and the criterion is fixed to customer with the customer's
 * code and name filled. The filter controls are then disabled before the modal show.
 */
#include "goods_returns/U_DevolucaoLiquidacao.h"
#include "goods_returns/assistente_regras.h"

#include "settlement/U_Recebimento_Titulo.h"

#include "platform/db/query.h"
#include "shell/U_FuncoesGerais.h"

#include <cmath>

namespace zanto::goods_returns {

using settlement::F_Recebimento_Titulo;
using settlement::TF_Recebimento_Titulo;

void AbreLiquidacaoDevolucao(TComponent* assistente, TF_DevolucaoMercadoria& devolucao) {
    TF_Recebimento_Titulo* t = CreateForm(assistente, F_Recebimento_Titulo);
    struct Libera {
        TF_Recebimento_Titulo* t;
        // Like the instruction screen's, Libera clears return mode and frees the global on every
        // way out, a throw included.
        ~Libera() {
            if (F_Recebimento_Titulo) {
                F_Recebimento_Titulo->devolucao = false;
                F_Recebimento_Titulo->Free();
            }
        }
    } libera{t};
    t->devolucao = true;
    t->devolucao_integral =
        DevolucaoIntegral(devolucao.ZoziviRadioGroup1->ItemIndex(), devolucao.ZoziviRadioGroup2->ItemIndex());
    t->sql_titulos_devolucao = devolucao.Q_TituloAberto.SQL.Text();
    t->Q_Local.Close();
    t->Q_Local.SQL.SetText(t->Q_Empresa.SQL.Text());
    t->Q_Local.Open();
    t->DBLookupComboBox1->SetKeyValue(0);
    t->DBLookupComboBox2->SetKeyValue(0);
    // floor drops the time of day from the server's date-time, e.g. 45123.75 becomes 45123, that
    // day at midnight.
    t->DataBase->SetDate(TDateTime(std::floor(shell::DataHoraServidor().value)));
    t->ComboBox1->SetItemIndex(static_cast<int>(settlement::Criterio::Cliente));
    // The change handler is run by hand after the index is set, so the screen takes the customer
    // criterion before Edit4 is filled.
    t->ComboBox1Change(t);
    t->Edit4->SetValue(devolucao.v_CodigoClienteDevolucao);
    TQuery nome("Data_Base");
    nome.SQL.SetText("SELECT RAZAO_SOCIAL FROM ZANTO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
    nome.ParamByName("CODIGO_CLIENTE").SetValue(devolucao.v_CodigoClienteDevolucao);
    nome.Open();
    // No customer row, or a null name, leaves the label empty.
    t->Label_Nome->SetCaption(nome.IsEmpty() || nome.Fields(0).IsNull() ? std::string()
                                                                        : nome.Fields(0).AsString());
    for (QWidget* w : std::initializer_list<QWidget*>{t->DBLookupComboBox1, t->DBLookupComboBox2, t->DataBase,
                                                      t->ComboBox1, t->Edit4, t->SpinEdit1, t->SpeedButton1})
        w->setEnabled(false);
    t->ShowModal();
}

} // namespace zanto::goods_returns
