/*
 * Check digit, barcode free field and slip texts for bank 453. The check digit and the free field
 * both read the account's contract fields, while the slip shows the account type, number and digit
 * instead. Remittance and return go to RecusarRemessa and RecusarRetorno.
 */
#include "bankslip_component/cbCob453.h"

#include "platform/core/text.h"

namespace zanto::cb {

std::string TcbBanco453::GetNomeBanco() const { return "BANCO RURAL"; }

std::string TcbBanco453::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    const std::string s =
        Modulo10Pesos(FormatarCampo(conta.CodigoAgencia, 4) + FormatarCampo(conta.TipoContrato, 2) +
                      FormatarCampo(conta.NumeroContrato, 7) + FormatarCampo(conta.DigitoContrato, 1) +
                      FormatarCampo(ATitulo.NossoNumero, 7));
    // Turns the Modulo10Pesos result into its complement to 10: a result of "3" gives "7", and "0"
    // stays "0" instead of becoming 10. Only the first character of the result is read. The input
    // covers 4 + 2 + 7 + 1 + 7 = 21 characters.
    return s == "0" ? s : std::to_string(10 - (s[0] - '0'));
}

std::string TcbBanco453::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    // Three agency digits here, four in the check digit.
    return "0" + FormatarCampo(conta.CodigoAgencia, 3) + FormatarCampo(conta.TipoContrato, 2) +
           FormatarCampo(conta.NumeroContrato, 7) + FormatarCampo(conta.DigitoContrato, 1) +
           FormatarCampo(ATitulo.NossoNumero, 7) + FormatarCampo(CalcularDigitoNossoNumero(ATitulo), 1) +
           "000";
}

void TcbBanco453::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + " " + FormatarCampo(conta.TipoConta, 2) +
                            "." + FormatarCampo(conta.NumeroConta, 7) + "-" + conta.DigitoConta;
    ANossoNumero = FormatarCampo(ATitulo.NossoNumero, 7) + "-" + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = "CV";
    AEspecieDocumento = "DM";
    // Formatted to ten places rather than trimmed.
    AUsoBanco = FormatarCampo(conta.UsoBanco, 10);
}

bool TcbBanco453::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("453"); }
bool TcbBanco453::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("453"); }

namespace {
const TcbRegistroBanco<TcbBanco453> registro453("453");
}

} // namespace zanto::cb
