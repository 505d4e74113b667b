// Bank 094 (Finaxis): nosso-número check digit, barcode free field and slip
// texts.
#pragma once

#include "bankslip_component/cbBanco.h"

namespace zanto::cb {

class TcbBanco094 final : public TcbRegraBanco {
public:
    ZANTO_CB_OPERACOES_DO_BANCO
};

} // namespace zanto::cb
