/*
 * Computes the bank-094 rules. The check digit comes from DigitoRegraP over the portfolio and the
 * nosso número. The barcode free field is made of the payee code, nosso número, portfolio and a
 * final "3". The agency and payee text of the slip comes from AgenciaCedenteComDigitos. Remittance
 * and return both return false at once.
 */
#include "bankslip_component/cbCob094.h"

#include "bankslip_component/cbCobComum.h"

namespace zanto::cb {

using namespace regras;

std::string TcbBanco094::GetNomeBanco() const { return "Banco FINAXIS"; }

std::string TcbBanco094::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    // The key is 2 + 10 = 12 characters: portfolio first, then nosso número.
    return DigitoRegraP(FormatarCampo(ATitulo.Carteira, 2) + FormatarCampo(ATitulo.NossoNumero, 10));
}

std::string TcbBanco094::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    // Widths 12 + 10 + 2 + 1 add to 25.
    return FormatarCampo(ATitulo.Cedente().CodigoCedente, 12) + FormatarCampo(ATitulo.NossoNumero, 10) +
           FormatarCampo(ATitulo.Carteira, 2) + "3";
}

void TcbBanco094::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    AAgenciaCodigoCedente = AgenciaCedenteComDigitos(ATitulo);
    ANossoNumero =
        FormatarCampo(Esquerda(ATitulo.NossoNumero, 10), 10) + "-" + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    // When UsoBanco is blank, AUsoBanco is left as the caller passed it. Otherwise it is formatted
    // at 7.
    if (!EmBranco(conta.UsoBanco)) AUsoBanco = FormatarCampo(conta.UsoBanco, 7);
}

// No line is written and the vector keeps whatever it held.
bool TcbBanco094::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { return false; }
bool TcbBanco094::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { return false; }

namespace {
const TcbRegistroBanco<TcbBanco094> registro094("094");
}

} // namespace zanto::cb
