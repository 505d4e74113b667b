/*
 * Bank 707 computes a Modulo10 digit over agency, carteira and nosso número. Its free field ends
 * in that digit, and it has its own slip texts. Remittance and return return false without calling
 * RecusarRemessa or RecusarRetorno.
 */
#include "bankslip_component/cbCob707.h"

namespace zanto::cb {

std::string TcbBanco707::GetNomeBanco() const { return "DAYCOVAL"; }

std::string TcbBanco707::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    // Covers 17 characters: 4 agency, 3 carteira and 10 nosso número. A change to any of them
    // changes the digit that is printed and barcoded.
    return Modulo10(FormatarCampo(conta.CodigoAgencia, 4) + FormatarCampo(ATitulo.Carteira, 3) +
                    FormatarCampo(ATitulo.NossoNumero, 10));
}

std::string TcbBanco707::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    // Widths add to 25: 4 agency + 3 carteira + 7 convenio + 10 nosso número + 1 digit.
    return FormatarCampo(cedente.ContaBancaria().CodigoAgencia, 4) + FormatarCampo(ATitulo.Carteira, 3) +
           FormatarCampo(cedente.CodigoConvenio, 7) + FormatarCampo(ATitulo.NossoNumero, 10) +
           CalcularDigitoNossoNumero(ATitulo);
}

void TcbBanco707::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    const std::string agencia = FormatarCampo(conta.CodigoAgencia, 4);
    AAgenciaCodigoCedente = agencia + "-" + conta.DigitoAgencia + "/" +
                            FormatarCampo(cedente.CodigoCedente, 7) + "-" + cedente.DigitoCodigoCedente;
    // Here the agency digit follows the agency with no separator, while the payee text above puts
    // a hyphen between them.
    ANossoNumero = agencia + conta.DigitoAgencia + "/" + FormatarCampo(ATitulo.Carteira, 3) + "/" +
                   FormatarCampo(ATitulo.NossoNumero, 10) + "-" + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = conta.UsoBanco;
}

bool TcbBanco707::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { return false; }
bool TcbBanco707::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { return false; }

namespace {
const TcbRegistroBanco<TcbBanco707> registro707("707");
}

} // namespace zanto::cb
