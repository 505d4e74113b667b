// Bank 246 (ABC do Brasil): nosso-número check digit, barcode free field and slip
// texts.
#pragma once

#include "bankslip_component/cbBanco.h"

#include <string>
#include <vector>

namespace zanto::cb {

class TcbBanco246 final : public TcbRegraBanco {
public:
    std::string GetNomeBanco() const override;
    std::string CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override;
    std::string GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const override;
    void FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                        std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                        std::string& AUsoBanco) const override;
    bool GerarRemessa(TcbCobranca& ACobranca, std::vector<std::string>& Remessa) const override;
    bool LerRetorno(TcbCobranca& ACobranca, const std::vector<std::string>& Retorno) const override;
};

// Banks 212, 643, 224 and 604 compute the digit and the free field as 246.
std::string DigitoNossoNumero246(const TcbTitulo& ATitulo);
std::string CampoLivre246(const TcbTitulo& ATitulo);
// Bank 212 prints its slip texts as 246.
void FormatarBoleto246(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                       std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco);

} // namespace zanto::cb
