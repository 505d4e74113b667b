/*
 * Builds bank 275's nosso-número check digit, barcode free field and slip texts, and registers
 * TcbBanco275 under "275"; remittance and return files are refused. All three read the agency and
 * account from the title's bank account, not from a payee code. The nosso número takes 15 columns
 * in the digit and on the slip, but 13 in the free field.
 */
#include "bankslip_component/cbCob275.h"

#include "platform/core/text.h"

namespace zanto::cb {

std::string TcbBanco275::GetNomeBanco() const { return "Banco Real S.A."; }

std::string TcbBanco275::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    // The digit runs over nosso número (15), agency (4) and account (7), 26 columns in all.
    return Modulo10(FormatarCampo(ATitulo.NossoNumero, 15) + FormatarCampo(conta.CodigoAgencia, 4) +
                    FormatarCampo(conta.NumeroConta, 7));
}

std::string TcbBanco275::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    // Widths 4 + 7 + 1 + 13 = 25 columns. The stored account digit fills the one-column slot, and
    // no digit is computed for it.
    return FormatarCampo(conta.CodigoAgencia, 4) + FormatarCampo(conta.NumeroConta, 7) +
           FormatarCampo(conta.DigitoConta, 1) + FormatarCampo(ATitulo.NossoNumero, 13);
}

void TcbBanco275::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + "/" +
                            FormatarCampo(conta.NumeroConta, 7) + "-" + conta.DigitoConta;
    // This is the same 15-column nosso número that feeds the digit, so the printed pair matches
    // CalcularDigitoNossoNumero's input.
    ANossoNumero = FormatarCampo(ATitulo.NossoNumero, 15) + "-" + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 1);
    // No document kind is printed for this bank, so the output is emptied rather than left as the
    // caller passed it.
    AEspecieDocumento.clear();
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco275::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("275"); }
bool TcbBanco275::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("275"); }

namespace {
const TcbRegistroBanco<TcbBanco275> registro275("275");
}

} // namespace zanto::cb
