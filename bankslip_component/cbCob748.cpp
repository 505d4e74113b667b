/*
 * Bank 748 computes a Modulo11Base9 digit over agency, post, payee and nosso número. Its free
 * field carries its own final check digit, and it has its own slip texts. Both the digit and the
 * free field take the payee part from the Cedente helper, so they use the same five characters.
 * Remittance and return return false.
 */
#include "bankslip_component/cbCob748.h"

#include "bankslip_component/cbCobComum.h"

namespace zanto::cb {

using namespace regras;

namespace {

// A payee without code of its own is known by its account number.
std::string Cedente(const TcbTitulo& ATitulo) {
    const std::string codigo = FormatarCampo(ATitulo.Cedente().CodigoCedente, 5);
    // The comparison happens after formatting to five places, so the account is used whenever the
    // formatted code equals "00000".
    return codigo == "00000" ? FormatarCampo(ATitulo.Cedente().ContaBancaria().NumeroConta, 5) : codigo;
}

} // namespace

std::string TcbBanco748::GetNomeBanco() const { return "SICREDI"; }

std::string TcbBanco748::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    // Covers 19 characters: 4 + 2 + 5 + 8.
    return Modulo11Base9(FormatarCampo(conta.CodigoAgencia, 4) + FormatarCampo(conta.PostoAgencia, 2) +
                         Cedente(ATitulo) + FormatarCampo(ATitulo.NossoNumero, 8));
}

std::string TcbBanco748::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    // The prefix is "1" only when CobrancaRegistrada is exactly 1, and "3" otherwise. The nosso
    // número and its digit are joined before formatting to nine places. Widths: 1 + 1 + 9 + 4 + 2
    // + 5 + 2 = 24.
    const std::string campo = (ATitulo.CobrancaRegistrada == 1 ? "1" : "3") +
                              FormatarCampo(ATitulo.Carteira, 1) +
                              FormatarCampo(ATitulo.NossoNumero + CalcularDigitoNossoNumero(ATitulo), 9) +
                              FormatarCampo(conta.CodigoAgencia, 4) + FormatarCampo(conta.PostoAgencia, 2) +
                              Cedente(ATitulo) + "10";
    // A Modulo11Base9 digit over those 24 characters makes the 25th.
    return campo + Modulo11Base9(campo);
}

void TcbBanco748::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + "." + conta.PostoAgencia + "." +
                            FormatarCampo(cedente.CodigoCedente, 5);
    // Printed as the piece Trecho takes at 1 to 2 at width 2, a slash, the piece at 3 to 8 at
    // width 6, a hyphen and the digit.
    ANossoNumero = FormatarCampo(Trecho(ATitulo.NossoNumero, 1, 2), 2) + "/" +
                   FormatarCampo(Trecho(ATitulo.NossoNumero, 3, 8), 6) + "-" +
                   ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    // A blank UsoBanco leaves AUsoBanco as the caller passed it.
    if (!EmBranco(conta.UsoBanco)) AUsoBanco = FormatarCampo(conta.UsoBanco, 7);
}

bool TcbBanco748::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { return false; }
bool TcbBanco748::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { return false; }

namespace {
const TcbRegistroBanco<TcbBanco748> registro748("748");
}

} // namespace zanto::cb
