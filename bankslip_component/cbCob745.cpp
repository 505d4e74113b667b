/*
 * Bank 745 computes a Modulo11Base9 digit over an eleven-place nosso número. Its free field holds
 * carteira, convenio and number, and it has its own slip texts. Remittance and return go to
 * RecusarRemessa and RecusarRetorno.
 */
#include "bankslip_component/cbCob745.h"

#include "platform/core/text.h"

namespace zanto::cb {

std::string TcbBanco745::GetNomeBanco() const { return "CITIBANK"; }

std::string TcbBanco745::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return Modulo11Base9(FormatarCampo(ATitulo.NossoNumero, 11));
}

std::string TcbBanco745::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const std::string nossoNumero = FormatarCampo(ATitulo.NossoNumero, 11);
    // Widths add to 25: 1 + 3 + 9 + 11 + 1. The convenio is trimmed before formatting, here and on
    // the slip.
    return "3" + FormatarCampo(ATitulo.Carteira, 3) +
           FormatarCampo(Trim(ATitulo.Cedente().CodigoConvenio), 9) + nossoNumero +
           Modulo11Base9(nossoNumero);
}

void TcbBanco745::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string&, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    AAgenciaCodigoCedente =
        FormatarCampo(conta.CodigoAgencia, 4) + "/" + FormatarCampo(Trim(cedente.CodigoConvenio), 9);
    // Printed at ten places, though the digit is computed over eleven.
    ANossoNumero = FormatarCampo(ATitulo.NossoNumero, 10) + "-" + ATitulo.CalcularDigitoNossoNumero();
    // Only the two trade-bill species have a text of this bank.
    if (ATitulo.EspecieDocumento == edDuplicataMercantil)
        AEspecieDocumento = "DM";
    else if (ATitulo.EspecieDocumento == edDuplicataMercantialIndicacao)
        AEspecieDocumento = "DMI";
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco745::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("745"); }
bool TcbBanco745::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("745"); }

namespace {
const TcbRegistroBanco<TcbBanco745> registro745("745");
}

} // namespace zanto::cb
