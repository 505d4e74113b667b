// Bank 329 (QI SCD): nosso-número check digit, barcode free field and slip
// texts.
#pragma once

#include "bankslip_component/cbBanco.h"

namespace zanto::cb {

class TcbBanco329 final : public TcbRegraBanco {
public:
    ZANTO_CB_OPERACOES_DO_BANCO
};

// Bank 457 computes the digit and the free field as 329.
std::string DigitoNossoNumero329(const TcbTitulo& ATitulo);
std::string CampoLivre329(const TcbTitulo& ATitulo);

} // namespace zanto::cb
