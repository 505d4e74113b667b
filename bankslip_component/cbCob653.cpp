/*
 * Bank 653 has its own Modulo10 nosso-número digit, free field and slip texts. It writes and reads
 * CNAB400 files through the cnab400 routines, passing its own code and name. Neither the free
 * field nor the printed nosso número includes the check digit.
 */
#include "bankslip_component/cbCob653.h"

#include "bankslip_component/cbCob341.h"
#include "platform/core/text.h"

namespace zanto::cb {

std::string TcbBanco653::GetNomeBanco() const { return "Banco Indusval S. A. - Voiter"; }

std::string TcbBanco653::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return Modulo10(FormatarCampo(ATitulo.NossoNumero, 8));
}

std::string TcbBanco653::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    // Widths add to 25: 5 fixed, 8 nosso número, 8 CodigoEmpresaBanco and 4 fixed.
    return "30000" + FormatarCampo(ATitulo.NossoNumero, 8) +
           FormatarCampo(ATitulo.Cedente().CodigoEmpresaBanco, 8) + "0000";
}

void TcbBanco653::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    // The payee digit is appended as stored, without formatting.
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + "/" +
                            FormatarCampo(cedente.CodigoCedente, 9) + "-" + cedente.DigitoCodigoCedente;
    ANossoNumero = FormatarCampo(ATitulo.NossoNumero, 8);
    ACarteira = FormatarCampo(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(conta.UsoBanco);
}

// The layout of bank 341, with this bank's code and name.
bool TcbBanco653::GerarRemessa(TcbCobranca& ACobranca, std::vector<std::string>& Remessa) const {
    return cnab400::GerarRemessa("653", GetNomeBanco(), ACobranca, Remessa);
}

bool TcbBanco653::LerRetorno(TcbCobranca& ACobranca, const std::vector<std::string>& Retorno) const {
    // Reads with the same code and name that GerarRemessa writes with.
    return cnab400::LerRetorno("653", GetNomeBanco(), ACobranca, Retorno);
}

namespace {
const TcbRegistroBanco<TcbBanco653> registro653("653");
}

} // namespace zanto::cb
