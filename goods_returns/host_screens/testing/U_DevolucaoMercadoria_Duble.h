// The goods-return screen as tests hand it to the goods-return services: a
// return of one customer, partial or full, whose open-titles query is the
// text a test gives (by default the host's kind of text, every open title of
// the customer). Header-only, tests only.
#pragma once

#include "goods_returns/host_screens/U_DevolucaoMercadoria.h"

#include <string>

namespace zanto::goods_returns::testing {

// The open titles of a customer with the parameters DATA_BASE, EMPRESA and
// LOCAL, company and local 0 meaning any, as the host's screen writes it.
inline std::string SqlTitulosAbertosDoCliente(double cliente) {
    return "SELECT V.*,\n"
           "       ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
           "VALOR_MULTA,\n"
           "       ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
           "VALOR_MORA,\n"
           "       ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
           "VALOR_ATUALIZADO\n"
           "FROM ZANTO_FIN.V_TITULO_RECEBER_ABERTO V\n"
           "WHERE V.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, V.CODIGO_EMPRESA, :EMPRESA)\n"
           "AND V.CODIGO_EMPRESA_LOCAL = DECODE(:LOCAL, 0, V.CODIGO_EMPRESA_LOCAL, :LOCAL)\n"
           "AND V.CODIGO_CLIENTE = " +
           std::to_string(static_cast<long long>(cliente)) + "\n";
}

class TF_DevolucaoMercadoria_Duble : public TF_DevolucaoMercadoria {
public:
    TF_DevolucaoMercadoria_Duble(double cliente, bool integral, std::string sqlTitulos = {}) {
        v_CodigoClienteDevolucao = cliente;
        v_PedidoDevolucao = 1;
        ZoziviRadioGroup2->SetItemIndex(integral ? 1 : 0);
        Q_TituloAberto.SQL.SetText(sqlTitulos.empty() ? SqlTitulosAbertosDoCliente(cliente) : sqlTitulos);
    }
};

} // namespace zanto::goods_returns::testing
