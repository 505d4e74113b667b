/*
 * Bank 224 takes its check digit and barcode free field from the bank 246 helpers but builds its
 * own slip fields, padding each piece to a fixed width with FormatarCampo. It writes no remittance
 * and reads no return, and both calls return false. A static object registers the class under code
 * "224".
 */
#include "bankslip_component/cbCob224.h"

#include "bankslip_component/cbCob246.h"

namespace zanto::cb {

std::string TcbBanco224::GetNomeBanco() const { return "BANCO FIBRA"; }

std::string TcbBanco224::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return DigitoNossoNumero246(ATitulo);
}

std::string TcbBanco224::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    return CampoLivre246(ATitulo);
}

void TcbBanco224::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    const std::string agencia = FormatarCampo(conta.CodigoAgencia, 4);
    AAgenciaCodigoCedente =
        agencia + "/" + FormatarCampo(cedente.CodigoCedente, 9) + cedente.DigitoCodigoCedente;
    // The slip shows agency/carteira/number-digit, with widths 4, 3 and 10 before the digit, which
    // comes from the title's own CalcularDigitoNossoNumero.
    ANossoNumero = agencia + "/" + FormatarCampo(ATitulo.Carteira, 3) + "/" +
                   FormatarCampo(ATitulo.NossoNumero, 10) + "-" + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = conta.UsoBanco;
}

bool TcbBanco224::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { return false; }
bool TcbBanco224::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { return false; }

namespace {
const TcbRegistroBanco<TcbBanco224> registro224("224");
}

} // namespace zanto::cb
