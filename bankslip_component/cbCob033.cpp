/*
 * Computes the bank-033 rules: the nosso-número check digit, the barcode free field and the slip
 * texts. The nosso número has two forms, chosen by its length: up to seven characters it is
 * formatted at 7, longer ones at 12. NossoNumero033 applies that choice to the digit, the barcode
 * and the slip alike. The barcode widens the short form to 12 with five leading zeros, so both
 * forms take the same positions there.
 */
#include "bankslip_component/cbCob033.h"

#include "bankslip_component/cbCobComum.h"

namespace zanto::cb {

using namespace regras;

namespace {

// Nosso números of up to seven characters are the older seven-digit kind.
bool NossoNumeroLongo(const TcbTitulo& ATitulo) { return Comprimento(ATitulo.NossoNumero) > 7; }

// For example, "1234567" is formatted at 7 and "12345678" at 12.
std::string NossoNumero033(const TcbTitulo& ATitulo) {
    return FormatarCampo(ATitulo.NossoNumero, NossoNumeroLongo(ATitulo) ? 12 : 7);
}

} // namespace

std::string TcbBanco033::GetNomeBanco() const { return "Santander"; }

std::string TcbBanco033::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return Modulo11Base9(NossoNumero033(ATitulo));
}

std::string TcbBanco033::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const std::string nossoNumero =
        NossoNumeroLongo(ATitulo) ? NossoNumero033(ATitulo) : "00000" + NossoNumero033(ATitulo);
    // The pieces take 1, 7 and 12 positions, then the digit, then 1 and 3: a fixed "9", the payee
    // code, the nosso número, the digit, a "0" and the portfolio.
    return "9" + FormatarCampo(ATitulo.Cedente().CodigoCedente, 7) + nossoNumero +
           CalcularDigitoNossoNumero(ATitulo) + "0" + FormatarCampo(ATitulo.Carteira, 3);
}

void TcbBanco033::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    // A payee code longer than seven characters is shown at width 9. So an eight-character code
    // prints at 9, and a shorter one at 7.
    const int largura = Comprimento(cedente.CodigoCedente) > 7 ? 9 : 7;
    AAgenciaCodigoCedente =
        FormatarCampo(conta.CodigoAgencia, 4) + "/" + FormatarCampo(cedente.CodigoCedente, largura);
    ANossoNumero = NossoNumero033(ATitulo) + "-" + ATitulo.CalcularDigitoNossoNumero();
    // The portfolio is three wide here, as in the barcode.
    ACarteira = FormatarCampo(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco033::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("033"); }
bool TcbBanco033::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("033"); }

namespace {
const TcbRegistroBanco<TcbBanco033> registro033("033");
}

} // namespace zanto::cb
