/*
 * Computes bank 329's check digit and barcode free field in the free functions
 * DigitoNossoNumero329 and CampoLivre329. The class forwards to these functions, and another bank
 * can call them directly. The digit uses DigitoRegraP from the shared rules. FormatarBoleto builds
 * the slip texts. Both file operations return false, and TcbBanco329 is registered under "329".
 */
#include "bankslip_component/cbCob329.h"

#include "bankslip_component/cbCobComum.h"

namespace zanto::cb {

using namespace regras;

std::string DigitoNossoNumero329(const TcbTitulo& ATitulo) {
    // The input is carteira (2) then nosso número (11), 13 columns, with no agency or account.
    return DigitoRegraP(FormatarCampo(ATitulo.Carteira, 2) + FormatarCampo(ATitulo.NossoNumero, 11));
}

std::string CampoLivre329(const TcbTitulo& ATitulo) {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    // Widths 4 + 2 + 11 + 7 plus one literal zero = 25 columns. No check digit enters this field.
    return FormatarCampo(conta.CodigoAgencia, 4) + FormatarCampo(ATitulo.Carteira, 2) +
           FormatarCampo(ATitulo.NossoNumero, 11) + FormatarCampo(conta.NumeroConta, 7) + "0";
}

std::string TcbBanco329::GetNomeBanco() const { return "QI SCD"; }

std::string TcbBanco329::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return DigitoNossoNumero329(ATitulo);
}

std::string TcbBanco329::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    return CampoLivre329(ATitulo);
}

void TcbBanco329::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + "/" +
                            FormatarCampo(cedente.CodigoCedente, LarguraCedente(cedente.CodigoCedente)) +
                            "-" + cedente.DigitoCodigoCedente;
    // Esquerda keeps the leftmost 11 characters before the value is formatted to 11 columns, so a
    // longer nosso número is cut from the right.
    ANossoNumero =
        FormatarCampo(Esquerda(ATitulo.NossoNumero, 11), 11) + "-" + ATitulo.CalcularDigitoNossoNumero();
    // The slip shows the carteira at 3 columns, while the digit and the free field use 2.
    ACarteira = FormatarCampo(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    // When the bank-use text is blank, AUsoBanco is not written and keeps whatever value the
    // caller passed in.
    if (!EmBranco(conta.UsoBanco)) AUsoBanco = FormatarCampo(conta.UsoBanco, 7);
}

// This bank has no remittance or return: false is returned and neither argument is touched.
bool TcbBanco329::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { return false; }
bool TcbBanco329::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { return false; }

namespace {
const TcbRegistroBanco<TcbBanco329> registro329("329");
}

} // namespace zanto::cb
