// Bank 399 (HSBC): nosso-número check digit, barcode free field and slip
// texts.
#pragma once

#include "bankslip_component/cbBanco.h"
#include "platform/core/datetime.h"

namespace zanto::cb {

class TcbBanco399 final : public TcbRegraBanco {
public:
    ZANTO_CB_OPERACOES_DO_BANCO

    // Day of the year times ten plus the last digit of the year (2025-03-15:
    // day 74, so 745), the four-digit "Julian" date of unregistered slips.
    int DataJuliano(TDateTime DT) const;
};

} // namespace zanto::cb
