// Bank 707 (Daycoval): nosso-número check digit, barcode free field and slip
// texts.
#pragma once

#include "bankslip_component/cbBanco.h"

#include <string>
#include <vector>

namespace zanto::cb {

// Bank 707 rules, declared member by member, each overriding its TcbRegraBanco counterpart.
class TcbBanco707 final : public TcbRegraBanco {
public:
    std::string GetNomeBanco() const override;
    std::string CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override;
    std::string GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const override;
    // ACarteira receives the three-place carteira, and AEspecieDocumento is always "DM".
    void FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                        std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                        std::string& AUsoBanco) const override;
    // Both file operations return false in cbCob707.cpp, so this bank writes no remittance and
    // reads no return.
    bool GerarRemessa(TcbCobranca& ACobranca, std::vector<std::string>& Remessa) const override;
    bool LerRetorno(TcbCobranca& ACobranca, const std::vector<std::string>& Retorno) const override;
};

} // namespace zanto::cb
