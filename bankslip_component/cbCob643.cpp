/*
 * Bank 643 takes its nosso-número digit and free field from the bank 246 rules and has only its
 * slip texts of its own. Remittance and return go to RecusarRemessa and RecusarRetorno.
 */
#include "bankslip_component/cbCob643.h"

#include "bankslip_component/cbCob246.h"

namespace zanto::cb {

std::string TcbBanco643::GetNomeBanco() const { return "Banco Pine S/A"; }

std::string TcbBanco643::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return DigitoNossoNumero246(ATitulo);
}

std::string TcbBanco643::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    return CampoLivre246(ATitulo);
}

void TcbBanco643::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    // The four-place agency, without its digit, opens both the payee text and the printed nosso
    // número.
    const std::string agencia = FormatarCampo(conta.CodigoAgencia, 4);
    // The payee part is a seven-place code with no digit of its own.
    AAgenciaCodigoCedente = agencia + "/" + FormatarCampo(cedente.CodigoCedente, 7);
    // This bank prints the digit without a hyphen.
    ANossoNumero = agencia + "/" + FormatarCampo(ATitulo.Carteira, 3) + "/" +
                   FormatarCampo(ATitulo.NossoNumero, 10) + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    // Copied as stored, not trimmed.
    AUsoBanco = conta.UsoBanco;
}

bool TcbBanco643::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("643"); }
bool TcbBanco643::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("643"); }

namespace {
const TcbRegistroBanco<TcbBanco643> registro643("643");
}

} // namespace zanto::cb
