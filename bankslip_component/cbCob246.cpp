/*
 * Computes bank 246's nosso-número check digit, barcode free field and slip texts, and registers
 * TcbBanco246 under the code "246"; remittance and return files are refused. The logic sits in
 * free functions, and the class methods only forward to them, so a bank that reuses
 * DigitoNossoNumero246, CampoLivre246 or FormatarBoleto246 gets the same results. The free field
 * holds the agency, carteira, agreement code and nosso número, followed by the digit computed from
 * these parts except the agreement code.
 */
#include "bankslip_component/cbCob246.h"

#include "platform/core/text.h"

namespace zanto::cb {

std::string DigitoNossoNumero246(const TcbTitulo& ATitulo) {
    // The input is agency (4), carteira (3) and nosso número (10), 17 columns in that order. The
    // payee's agreement code is left out of the digit, although the free field carries it.
    return Modulo10(FormatarCampo(ATitulo.Cedente().ContaBancaria().CodigoAgencia, 4) +
                    FormatarCampo(ATitulo.Carteira, 3) + FormatarCampo(ATitulo.NossoNumero, 10));
}

std::string CampoLivre246(const TcbTitulo& ATitulo) {
    const TcbCedente& cedente = ATitulo.Cedente();
    // Widths 4 + 3 + 7 + 10 = 24 columns, then the check digit as the last part.
    return FormatarCampo(cedente.ContaBancaria().CodigoAgencia, 4) + FormatarCampo(ATitulo.Carteira, 3) +
           FormatarCampo(cedente.CodigoConvenio, 7) + FormatarCampo(ATitulo.NossoNumero, 10) +
           DigitoNossoNumero246(ATitulo);
}

std::string TcbBanco246::GetNomeBanco() const { return "ABC do Brasil"; }

std::string TcbBanco246::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return DigitoNossoNumero246(ATitulo);
}

std::string TcbBanco246::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    return CampoLivre246(ATitulo);
}

void FormatarBoleto246(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                       std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                       std::string& AUsoBanco) {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    // The agency takes 5 columns here but 4 in the digit and the free field. The payee-code digit
    // follows the code with no separator.
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 5) + "/" +
                            FormatarCampo(cedente.CodigoCedente, 8) + cedente.DigitoCodigoCedente;
    // The digit comes from the title's own CalcularDigitoNossoNumero, not from
    // DigitoNossoNumero246 directly.
    ANossoNumero = FormatarCampo(conta.CodigoAgencia, 4) + FormatarCampo(conta.DigitoAgencia, 1) + "/" +
                   FormatarCampo(ATitulo.Carteira, 3) + "/" + FormatarCampo(ATitulo.NossoNumero, 10) + "-" +
                   ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(conta.UsoBanco);
}

void TcbBanco246::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    FormatarBoleto246(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
}

// Both file operations pass this bank's code to RecusarRemessa and RecusarRetorno.
bool TcbBanco246::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("246"); }
bool TcbBanco246::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("246"); }

namespace {
// Constructed at static initialization with the code "246". Nothing in this file refers to it, so
// its effect lies entirely in TcbRegistroBanco's constructor.
const TcbRegistroBanco<TcbBanco246> registro246("246");
}

} // namespace zanto::cb
