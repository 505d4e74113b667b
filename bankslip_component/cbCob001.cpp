/*
 * Computes the bank-001 rules for a title: the nosso-número check digit, the 25-character barcode
 * free field and the texts printed on the slip. All three read the nosso número through the local
 * NossoNumero, so they share one width: 17 when the payee's agreement code has seven characters
 * and 11 otherwise. Remittance and return calls go to RecusarRemessa and RecusarRetorno with
 * "001", and a TcbRegistroBanco is built with that code at static initialisation.
 */
#include "bankslip_component/cbCob001.h"

#include "bankslip_component/cbCobComum.h"

namespace zanto::cb {

using namespace regras;

namespace {

// A seven-digit agreement numbers its titles with 17 digits, any other with 11.
bool Convenio7(const TcbTitulo& ATitulo) { return Comprimento(ATitulo.Cedente().CodigoConvenio) == 7; }

// Width comes from the agreement code, not from the nosso número: a seven-character agreement
// always formats it at 17.
std::string NossoNumero(const TcbTitulo& ATitulo) {
    return FormatarCampo(ATitulo.NossoNumero, Convenio7(ATitulo) ? 17 : 11);
}

} // namespace

std::string TcbBanco001::GetNomeBanco() const { return "Banco do Brasil SA"; }

std::string TcbBanco001::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return Modulo11Base9(NossoNumero(ATitulo));
}

std::string TcbBanco001::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    // Both branches have field widths that add to 25: 6 zeros + 17 + 2 for a seven-digit
    // agreement, and 11 + 4 + 8 + 2 otherwise.
    if (Convenio7(ATitulo)) return "000000" + NossoNumero(ATitulo) + FormatarCampo(ATitulo.Carteira, 2);
    return NossoNumero(ATitulo) + FormatarCampo(cedente.ContaBancaria().CodigoAgencia, 4) +
           FormatarCampo(cedente.CodigoCedente, 8) + FormatarCampo(ATitulo.Carteira, 2);
}

void TcbBanco001::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + "-" + conta.DigitoAgencia + "/" +
                            FormatarCampo(cedente.CodigoCedente, 8) + "-" + cedente.DigitoCodigoCedente;
    ANossoNumero = NossoNumero(ATitulo);
    // The digit appears on the slip only when ImprimirDigitoBoleto is exactly 1.
    if (conta.ImprimirDigitoBoleto == 1) ANossoNumero += "-" + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco001::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("001"); }
bool TcbBanco001::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("001"); }

namespace {
const TcbRegistroBanco<TcbBanco001> registro001("001");
}

} // namespace zanto::cb
