// Bank 104 (Caixa Econômica Federal): nosso-número check digit, barcode free field, slip
// texts, and the collection files in two layouts: CNAB240 (file header, batch header, segments
// P and Q per title, batch and file trailers) and CNAB400 (header, one detail per title,
// trailer).
//
// Limits of the files: one batch per CNAB240 file, so at most 49,999 titles (the segment record
// number has five digits); the nosso número travels with 11 digits in a CNAB240 remittance, 10
// in its return and 10 in both CNAB400 files, against 17 on the slip.
#pragma once

#include "bankslip_component/cbBanco.h"

namespace zanto::cb {

class TcbBanco104 final : public TcbRegraBanco {
public:
    ZANTO_CB_OPERACOES_DO_BANCO

private:
    void GravarRemessa240(TcbCobranca& ACobranca, std::vector<std::string>& Remessa) const;
    void GravarRemessa400(TcbCobranca& ACobranca, std::vector<std::string>& Remessa) const;
    void LerRetorno240(TcbCobranca& ACobranca, const std::vector<std::string>& Retorno) const;
    void LerRetorno400(TcbCobranca& ACobranca, const std::vector<std::string>& Retorno) const;
};

} // namespace zanto::cb
