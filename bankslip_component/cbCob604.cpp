/*
 * Bank 604 takes its nosso-número digit and free field from the bank 246 rules and adds its own
 * slip texts. Remittance and return go to RecusarRemessa and RecusarRetorno.
 */
#include "bankslip_component/cbCob604.h"

#include "bankslip_component/cbCob246.h"
#include "platform/core/text.h"

namespace zanto::cb {

std::string TcbBanco604::GetNomeBanco() const { return "BANCO INDUSTRIAL DO BRASIL"; }

std::string TcbBanco604::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return DigitoNossoNumero246(ATitulo);
}

std::string TcbBanco604::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    return CampoLivre246(ATitulo);
}

void TcbBanco604::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    // The four-place agency plus its one-place digit. Both texts below share it, so they show the
    // same five characters.
    const std::string agencia = FormatarCampo(conta.CodigoAgencia, 4) + FormatarCampo(conta.DigitoAgencia, 1);
    // The payee digit follows the eight-place code with no separator.
    AAgenciaCodigoCedente = agencia + "/" + FormatarCampo(cedente.CodigoCedente, 8) +
                            FormatarCampo(cedente.DigitoCodigoCedente, 1);
    // Prints agency-with-digit, slash, the three-place carteira, slash, the ten-place nosso
    // número, a hyphen and the digit. ACarteira repeats the carteira at the same width.
    ANossoNumero = agencia + "/" + FormatarCampo(ATitulo.Carteira, 3) + "/" +
                   FormatarCampo(ATitulo.NossoNumero, 10) + "-" + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco604::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("604"); }
bool TcbBanco604::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("604"); }

namespace {
const TcbRegistroBanco<TcbBanco604> registro604("604");
}

} // namespace zanto::cb
