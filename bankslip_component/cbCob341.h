// Bank 341 (Itaú): nosso-número check digit, barcode free field, slip texts
// and the CNAB400 remittance and return files, whose layout bank 653 shares.
#pragma once

#include "bankslip_component/cbBanco.h"

#include <string>
#include <string_view>
#include <vector>

namespace zanto::cb {

class TcbBanco341 final : public TcbRegraBanco {
public:
    ZANTO_CB_OPERACOES_DO_BANCO
};

// The 400-column layout of banks 341 and 653. `codigo` is the bank's own
// three-digit code, `nome` its GetNomeBanco: a title of another bank, or a
// return of another bank, is refused naming them.
namespace cnab400 {
bool GerarRemessa(std::string_view codigo, const std::string& nome, TcbCobranca& ACobranca,
                  std::vector<std::string>& Remessa);
bool LerRetorno(std::string_view codigo, const std::string& nome, TcbCobranca& ACobranca,
                const std::vector<std::string>& Retorno);
} // namespace cnab400

} // namespace zanto::cb
