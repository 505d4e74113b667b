// Bank 756 (Sicoob): nosso-número check digit, barcode free field and slip
// texts.
#pragma once

#include "bankslip_component/cbBanco.h"

#include <string>
#include <string_view>
#include <vector>

namespace zanto::cb {

class TcbBanco756 final : public TcbRegraBanco {
public:
    std::string GetNomeBanco() const override;
    std::string CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override;
    std::string GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const override;
    void FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                        std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                        std::string& AUsoBanco) const override;
    bool GerarRemessa(TcbCobranca& ACobranca, std::vector<std::string>& Remessa) const override;
    bool LerRetorno(TcbCobranca& ACobranca, const std::vector<std::string>& Retorno) const override;

private:
    // Weights 3, 1, 9, 7 from the left over agency (4), payee code with its
    // digit (10) and nosso número (7).
    static std::string CalcularDigito3197(std::string_view agencia, std::string_view cedente,
                                          std::string_view nossoNumero);
};

} // namespace zanto::cb
