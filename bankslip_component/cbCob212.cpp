/*
 * Bank 212 takes its check digit, barcode free field and slip fields from the shared bank 246
 * helpers, so only its printed name is its own. A static registration object makes the class
 * available under code "212".
 */
#include "bankslip_component/cbCob212.h"

#include "bankslip_component/cbCob246.h"

namespace zanto::cb {

// The leading blank is part of the name as the bank prints it.
std::string TcbBanco212::GetNomeBanco() const { return " Banco Original S/A"; }

std::string TcbBanco212::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return DigitoNossoNumero246(ATitulo);
}

std::string TcbBanco212::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    return CampoLivre246(ATitulo);
}

void TcbBanco212::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    FormatarBoleto246(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
}

// Both file operations pass the bank code to the shared refusal helpers and read or write no
// records.
bool TcbBanco212::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("212"); }
bool TcbBanco212::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("212"); }

namespace {
const TcbRegistroBanco<TcbBanco212> registro212("212");
}

} // namespace zanto::cb
