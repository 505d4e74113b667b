// The host's goods-return screen for the plug-in's goods-return services.
// Its open-titles text keeps the settlement screen's three parameters but
// lets company and local company 0 stand for any: the wizard opens the
// settlement with both company lookups at 0.
#include "goods_returns/host_screens/host_devolucao.h"

#include "platform/core/error.h"

#include <string>

namespace zanto::goods_returns {

namespace {

const char* const kTitulosAbertos =
    "SELECT V.*,\n"
    "       ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\n"
    "       ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\n"
    "       ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
    "VALOR_ATUALIZADO\n"
    "FROM ZANTO_FIN.V_TITULO_RECEBER_ABERTO V\n"
    "WHERE V.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, V.CODIGO_EMPRESA, :EMPRESA)\n"
    "AND V.CODIGO_EMPRESA_LOCAL = DECODE(:LOCAL, 0, V.CODIGO_EMPRESA_LOCAL, :LOCAL)\n"
    "AND ZANTO.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1\n";

const char* const kCliente =
    "SELECT CODIGO_CLIENTE FROM ZANTO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE";

const char* const kTituloDevolucao = "SELECT SEQUENCIAL_TITULO_RECEBER\n"
                                     "FROM ZANTO_FIN.TITULO_RECEBER\n"
                                     "WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                                     "AND DATA_BAIXA IS NULL\n"
                                     "ORDER BY SEQUENCIAL_TITULO_RECEBER";

} // namespace

void AbreDevolucaoCliente(TF_DevolucaoMercadoria& tela, double cliente, bool integral) {
    TQuery q("Data_Base");
    q.SQL.SetText(kCliente);
    q.ParamByName("CODIGO_CLIENTE").SetValue(cliente);
    q.Open();
    if (q.IsEmpty())
        throw Exception("Cliente inexistente: " + std::to_string(static_cast<long long>(cliente)));

    tela.v_CodigoClienteDevolucao = cliente;
    tela.ZoziviRadioGroup1->SetItemIndex(0);
    tela.ZoziviRadioGroup2->SetItemIndex(integral ? 1 : 0);
    // The customer goes into the text: the settlement screen binds only its own three parameters.
    tela.Q_TituloAberto.Close();
    tela.Q_TituloAberto.SQL.SetText(std::string(kTitulosAbertos) + "AND V.CODIGO_CLIENTE = " +
                                    std::to_string(static_cast<long long>(cliente)) + "\n");
    tela.Q_TituloDevolucao.Close();
    tela.Q_TituloDevolucao.SQL.SetText(kTituloDevolucao);
    tela.Q_TituloDevolucao.ParamByName("CODIGO_CLIENTE").SetValue(cliente);
    tela.Q_TituloDevolucao.Open();
}

} // namespace zanto::goods_returns
