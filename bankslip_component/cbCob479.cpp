/*
 * Bank 479 computes a Modulo11Base9 digit over an eight-place nosso número. Its free field holds
 * the payee code and the number, and it has its own slip texts. Remittance and return go to
 * RecusarRemessa and RecusarRetorno.
 */
#include "bankslip_component/cbCob479.h"

#include "platform/core/text.h"

namespace zanto::cb {

std::string TcbBanco479::GetNomeBanco() const { return "Bank Boston"; }

std::string TcbBanco479::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return Modulo11Base9(FormatarCampo(ATitulo.NossoNumero, 8));
}

std::string TcbBanco479::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    // Widths add to 25 when the digit is one character: 9 + 14 + 1 + 1 fixed. The number sits at
    // fourteen places here and on the slip, while the digit is computed over eight.
    return FormatarCampo(ATitulo.Cedente().CodigoCedente, 9) + FormatarCampo(ATitulo.NossoNumero, 14) +
           CalcularDigitoNossoNumero(ATitulo) + "8";
}

void TcbBanco479::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    // Agency and payee code are joined as stored, without any formatting.
    AAgenciaCodigoCedente = conta.CodigoAgencia + "/" + cedente.CodigoCedente;
    ANossoNumero =
        FormatarCampo(ATitulo.NossoNumero, 14, false, ' ') + "-" + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 3, true, ' ');
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco479::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("479"); }
bool TcbBanco479::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("479"); }

namespace {
const TcbRegistroBanco<TcbBanco479> registro479("479");
}

} // namespace zanto::cb
