// Bank 246 (ABC do Brasil): nosso-número check digit, barcode free field and slip
// texts.
#pragma once

#include "bankslip_component/cbBanco.h"

namespace zanto::cb {

class TcbBanco246 final : public TcbRegraBanco {
public:
    ZANTO_CB_OPERACOES_DO_BANCO
};

// Banks 212, 643, 224 and 604 compute the digit and the free field as 246.
std::string DigitoNossoNumero246(const TcbTitulo& ATitulo);
std::string CampoLivre246(const TcbTitulo& ATitulo);
// Bank 212 prints its slip texts as 246.
void FormatarBoleto246(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                       std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                       std::string& AUsoBanco);

} // namespace zanto::cb
