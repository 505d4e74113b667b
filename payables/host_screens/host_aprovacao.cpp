/*
 * Fills the host's approval screen the way the host does before opening a return's detail, and
 * finds the newest receivable title tied to an order with returned items. AbreAprovacaoDevolucao
 * must open Q_Devolucao first, because its CODIGO_EMPRESA becomes the parameter of Q_TituloPagar.
 */
#include "payables/host_screens/host_aprovacao.h"

#include "platform/core/error.h"

#include <string>

namespace zanto::payables {

void AbreAprovacaoDevolucao(TF_AprovacaoTituloPagar& tela, double tituloReceber) {
    // The timer stops before either query is replaced, matching the host, which keeps it stopped
    // while a detail is open.
    tela.Timer1.stop();
    tela.Q_Devolucao.Close();
    tela.Q_Devolucao.SQL.SetText(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.CODIGO_EMPRESA,\n"
        "       (SELECT MAX(R.SEQUENCIAL_PEDIDO) FROM ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) SEQUENCIAL_PEDIDO\n"
        "FROM ZANTO_FIN.TITULO_RECEBER T\n"
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO");
    tela.Q_Devolucao.ParamByName("TITULO").SetValue(tituloReceber);
    tela.Q_Devolucao.Open();
    // An unknown title raises here, after the timer has stopped but before Q_TituloPagar is closed
    // or changed.
    if (tela.Q_Devolucao.IsEmpty())
        throw Exception("there is no receivable title " +
                        std::to_string(static_cast<long long>(tituloReceber)));
    tela.Q_TituloPagar.Close();
    tela.Q_TituloPagar.SQL.SetText("SELECT E.CODIGO_EMPRESA,\n"
                                   "       (SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR P\n"
                                   "         WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
                                   "           AND P.SITUACAO_APROVACAO = 'N') PENDENTES\n"
                                   "FROM ZANTO_FIS.EMPRESA E\n"
                                   "WHERE E.CODIGO_EMPRESA = :EMPRESA");
    // The company comes from the receivable title just read, not from the caller.
    tela.Q_TituloPagar.ParamByName("EMPRESA").SetValue(
        tela.Q_Devolucao.FieldByName("CODIGO_EMPRESA").Value());
    tela.Q_TituloPagar.Open();
}

double TituloDevolucaoMaisRecente() {
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT MAX(R.SEQUENCIAL_TITULO_RECEBER) FROM ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                  "WHERE EXISTS (SELECT 1 FROM ZANTO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = "
                  "R.SEQUENCIAL_PEDIDO\n"
                  "                AND NVL(I.QUANTIDADE_DEVOLVIDA, 0) <> 0)\n"
                  "AND EXISTS (SELECT 1 FROM ZANTO_FIN.TITULO_RECEBER T\n"
                  "             WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER)");
    q.Open();
    // MAX over no matching rows still yields one row holding NULL, which is returned as 0.
    return q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
}

} // namespace zanto::payables
