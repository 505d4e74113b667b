/*
 * Computes bank 356's check digit, barcode free field and slip texts, and registers TcbBanco356
 * under "356"; remittance and return files are refused. Three Modulo10 digits are computed from
 * nosso número, agency and account. Each uses the nosso número at a different width: 15 in
 * CalcularDigitoNossoNumero, 13 in the free field and 7 on the slip. The agency and account always
 * come from the title's bank account.
 */
#include "bankslip_component/cbCob356.h"

#include "platform/core/text.h"

namespace zanto::cb {

std::string TcbBanco356::GetNomeBanco() const { return "Banco Real ABN AMRO"; }

std::string TcbBanco356::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    // Widths 15 + 4 + 7 = 26 columns, with the nosso número first.
    return Modulo10(FormatarCampo(ATitulo.NossoNumero, 15) + FormatarCampo(conta.CodigoAgencia, 4) +
                    FormatarCampo(conta.NumeroConta, 7));
}

std::string TcbBanco356::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    const std::string agencia = FormatarCampo(conta.CodigoAgencia, 4);
    const std::string numeroConta = FormatarCampo(conta.NumeroConta, 7);
    const std::string nossoNumero = FormatarCampo(ATitulo.NossoNumero, 13);
    // The "digitão": one digit over nosso número, agency and account.
    return agencia + numeroConta + Modulo10(nossoNumero + agencia + numeroConta) + nossoNumero;
}

void TcbBanco356::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    const std::string agencia = FormatarCampo(conta.CodigoAgencia, 4);
    const std::string numeroConta = FormatarCampo(conta.NumeroConta, 7);
    // The digit after the account is computed with the nosso número at 7 columns, the same width
    // that ANossoNumero prints, not the free field's 13.
    AAgenciaCodigoCedente = agencia + "/" + numeroConta + "-" +
                            Modulo10(FormatarCampo(ATitulo.NossoNumero, 7) + agencia + numeroConta);
    // Printed without a digit; the only digit on the slip follows the account above.
    ANossoNumero = FormatarCampo(ATitulo.NossoNumero, 7);
    ACarteira = FormatarCampo(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco356::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("356"); }
bool TcbBanco356::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("356"); }

namespace {
const TcbRegistroBanco<TcbBanco356> registro356("356");
}

} // namespace zanto::cb
