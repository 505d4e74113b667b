/*
 * Bank 457 reuses the nosso-número digit and free field of bank 329 unchanged and adds its own
 * slip texts. Remittance and return return false without calling RecusarRemessa or RecusarRetorno.
 */
#include "bankslip_component/cbCob457.h"

#include "bankslip_component/cbCob329.h"
#include "bankslip_component/cbCobComum.h"

namespace zanto::cb {

using namespace regras;

std::string TcbBanco457::GetNomeBanco() const { return "UY3"; }

std::string TcbBanco457::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return DigitoNossoNumero329(ATitulo);
}

std::string TcbBanco457::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    return CampoLivre329(ATitulo);
}

void TcbBanco457::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    AAgenciaCodigoCedente = AgenciaCedenteComDigitos(ATitulo);
    // Printed as a two-place carteira, a slash, the eleven-place nosso número, a hyphen and the
    // digit. ACarteira repeats the same two-place carteira.
    ANossoNumero = FormatarCampo(ATitulo.Carteira, 2) + "/" + FormatarCampo(ATitulo.NossoNumero, 11) + "-" +
                   ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    // Copied as stored, not trimmed.
    AUsoBanco = conta.UsoBanco;
}

bool TcbBanco457::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { return false; }
bool TcbBanco457::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { return false; }

namespace {
const TcbRegistroBanco<TcbBanco457> registro457("457");
}

} // namespace zanto::cb
