/*
 * Bank 422 uses an eight-place nosso número with a Modulo11Variante digit. Its free field is built
 * from agency, account and payee digit, and it has its own slip texts. Remittance and return go to
 * RecusarRemessa and RecusarRetorno.
 */
#include "bankslip_component/cbCob422.h"

#include "platform/core/text.h"

namespace zanto::cb {

std::string TcbBanco422::GetNomeBanco() const { return "Banco Safra"; }

std::string TcbBanco422::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    // The number is taken at eight places, the same width the free field and the slip use, so all
    // three agree on the digit.
    return Modulo11Variante(FormatarCampo(ATitulo.NossoNumero, 8), 9, false);
}

std::string TcbBanco422::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    // Widths add to 25: 1 + 5 + 8 + 1 + 8 + 1 + 1. The barcode carries the account number where
    // the slip shows the payee code, both at eight places, followed by the payee's digit.
    return "7" + FormatarCampo(conta.CodigoAgencia, 5) + FormatarCampo(conta.NumeroConta, 8) +
           FormatarCampo(cedente.DigitoCodigoCedente, 1) + FormatarCampo(ATitulo.NossoNumero, 8) +
           FormatarCampo(CalcularDigitoNossoNumero(ATitulo), 1) + "2";
}

void TcbBanco422::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 5) + "/" +
                            FormatarCampo(cedente.CodigoCedente, 8) + "-" +
                            FormatarCampo(cedente.DigitoCodigoCedente, 1);
    ANossoNumero = FormatarCampo(ATitulo.NossoNumero, 8) + "-" + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco422::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("422"); }
bool TcbBanco422::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("422"); }

namespace {
const TcbRegistroBanco<TcbBanco422> registro422("422");
}

} // namespace zanto::cb
