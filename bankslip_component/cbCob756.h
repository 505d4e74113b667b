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
    ZANTO_CB_OPERACOES_DO_BANCO

private:
    // Weights 3, 1, 9, 7 from the left over agency (4), payee code with its
    // digit (10) and nosso número (7).
    static std::string CalcularDigito3197(std::string_view agencia, std::string_view cedente,
                                          std::string_view nossoNumero);
};

} // namespace zanto::cb
