// Bank 653 (Indusval (Voiter)): nosso-número check digit, barcode free field,
// slip texts and the CNAB400 files, in the layout of bank 341.
#pragma once

#include "bankslip_component/cbBanco.h"

namespace zanto::cb {

class TcbBanco653 final : public TcbRegraBanco {
public:
    ZANTO_CB_OPERACOES_DO_BANCO
};

} // namespace zanto::cb
