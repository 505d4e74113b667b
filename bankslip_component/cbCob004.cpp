/*
 * Computes the bank-004 rules: the nosso-número check digit over a seven-position nosso número,
 * the 25-character barcode free field and the slip texts. The free field and the slip both carry
 * that digit, each recomputing it from the title. Remittance and return calls go to RecusarRemessa
 * and RecusarRetorno with "004", and the bank is built into a TcbRegistroBanco under that code.
 */
#include "bankslip_component/cbCob004.h"

#include "platform/core/text.h"

namespace zanto::cb {

std::string TcbBanco004::GetNomeBanco() const { return "BANCO DO NORDESTE"; }

std::string TcbBanco004::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return Modulo11Base9(FormatarCampo(ATitulo.NossoNumero, 7));
}

std::string TcbBanco004::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    // Widths 4 + 7 + 1 + 7 + 1 + 2 + 3 give 25 positions; the digit field takes one position.
    return FormatarCampo(conta.CodigoAgencia, 4) + FormatarCampo(conta.NumeroConta, 7) +
           FormatarCampo(conta.DigitoConta, 1) + FormatarCampo(ATitulo.NossoNumero, 7) +
           FormatarCampo(CalcularDigitoNossoNumero(ATitulo), 1) + FormatarCampo(ATitulo.Carteira, 2) + "000";
}

void TcbBanco004::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + "-" + conta.DigitoAgencia + "/" +
                            FormatarCampo(cedente.CodigoCedente, 7) + "-" + cedente.DigitoCodigoCedente;
    // Unlike bank 001, the digit is always printed, with no account flag deciding it.
    ANossoNumero = FormatarCampo(ATitulo.NossoNumero, 7) + "-" + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco004::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("004"); }
bool TcbBanco004::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("004"); }

namespace {
const TcbRegistroBanco<TcbBanco004> registro004("004");
}

} // namespace zanto::cb
