/*
 * Bank 237 rules, with the variant chosen by the account's BancoCorrespondente: "320", "422",
 * "229" or "707", and a default for any other value. Each variant builds the input for
 * DigitoRegraP, the barcode free field and the slip texts from the same pieces: the carteira, a
 * fixed-width nosso número and, for 422, a year and an inner digit. Remittance and return return
 * false, and a static object registers the class under code "237".
 */
#include "bankslip_component/cbCob237.h"

#include "bankslip_component/cbCobComum.h"
#include "platform/core/clock.h"

namespace zanto::cb {

using namespace regras;

namespace {

// The year that a slip issued through bank 422 carries: the document's, so
// that a reprint in another year still matches the registered slip; only a
// title without document date takes the current one.
std::string Ano422(const TcbTitulo& ATitulo) {
    // A DataDocumento of 0.0 counts as no date, and only then does the current local time supply
    // the year.
    return AnoDoisDigitos(ATitulo.DataDocumento.value != 0.0 ? ATitulo.DataDocumento : LocalNow());
}

std::string Digito422(const TcbTitulo& ATitulo) {
    // Inner digit of the 422 variant, taken over the 8-digit nosso número; it follows that number
    // in the check-digit input, the free field and the slip.
    return Modulo11Variante(FormatarCampo(ATitulo.NossoNumero, 8), 9, false);
}

} // namespace

std::string TcbBanco237::GetNomeBanco() const { return "BRADESCO S.A."; }

std::string TcbBanco237::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    const std::string carteira = FormatarCampo(ATitulo.Carteira, 2);
    // Each variant gives DigitoRegraP the 2-wide carteira and then one of three forms: the
    // correspondent agency (width 2) plus the number (width 9) here; year, number (width 8) and
    // inner digit for 422; and the number at width 11 by default.
    if (conta.BancoCorrespondente == "320")
        return DigitoRegraP(carteira + FormatarCampo(conta.CodigoAgenciaCorrespondente, 2) +
                            FormatarCampo(ATitulo.NossoNumero, 9));
    if (conta.BancoCorrespondente == "422")
        return DigitoRegraP(carteira + Ano422(ATitulo) + FormatarCampo(ATitulo.NossoNumero, 8) +
                            Digito422(ATitulo));
    return DigitoRegraP(carteira + FormatarCampo(ATitulo.NossoNumero, 11));
}

std::string TcbBanco237::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    const std::string inicio = FormatarCampo(conta.CodigoAgencia, 4) + FormatarCampo(ATitulo.Carteira, 2);
    const std::string& correspondente = conta.BancoCorrespondente;
    // Correspondents 229 and 707 put the cedente code where the other variants put the account
    // number, and every variant ends with a fixed "0".
    if (correspondente == "229" || correspondente == "707")
        return inicio + FormatarCampo(ATitulo.NossoNumero, 11) + FormatarCampo(cedente.CodigoCedente, 7) +
               "0";
    if (correspondente == "422")
        return inicio + Ano422(ATitulo) + FormatarCampo(ATitulo.NossoNumero, 8) + Digito422(ATitulo) +
               FormatarCampo(conta.NumeroConta, 7) + "0";
    return inicio + FormatarCampo(ATitulo.NossoNumero, 11) + FormatarCampo(conta.NumeroConta, 7) + "0";
}

void TcbBanco237::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    AAgenciaCodigoCedente = AgenciaCedenteComDigitos(ATitulo);
    const std::string dv = ATitulo.CalcularDigitoNossoNumero();
    // This form applies only when there is no correspondent and NossoNumeroRegraPadrao is 1: the
    // carteira at width 3, the first four characters of the number, then the number at width 7.
    if (conta.BancoCorrespondente.empty() && conta.NossoNumeroRegraPadrao == 1) {
        ANossoNumero = FormatarCampo(ATitulo.Carteira, 3) + "/" +
                       FormatarCampo(Esquerda(ATitulo.NossoNumero, 4), 4) + "/" +
                       FormatarCampo(ATitulo.NossoNumero, 7) + "-" + dv;
        ACarteira = FormatarCampo(ATitulo.Carteira, 3);
        // A blank UsoBanco leaves AUsoBanco as the caller passed it, while the other branches
        // always assign it.
        if (!EmBranco(conta.UsoBanco)) AUsoBanco = FormatarCampo(conta.UsoBanco, 7);
    } else if (conta.BancoCorrespondente == "422") {
        ANossoNumero = FormatarCampo(ATitulo.Carteira, 2) + "/" + Ano422(ATitulo) +
                       FormatarCampo(ATitulo.NossoNumero, 8) + Digito422(ATitulo) + "-" + dv;
        ACarteira = FormatarCampo(ATitulo.Carteira, 2);
        // For 422, a blank UsoBanco prints "CIP130"; any other value is printed trimmed.
        AUsoBanco = EmBranco(conta.UsoBanco) ? std::string("CIP130") : Trim(conta.UsoBanco);
    } else {
        ANossoNumero =
            FormatarCampo(ATitulo.Carteira, 2) + "/" + FormatarCampo(ATitulo.NossoNumero, 11) + "-" + dv;
        ACarteira = FormatarCampo(ATitulo.Carteira, 2);
        AUsoBanco = conta.UsoBanco;
    }
    AEspecieDocumento = "DM";
}

bool TcbBanco237::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { return false; }
bool TcbBanco237::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { return false; }

namespace {
const TcbRegistroBanco<TcbBanco237> registro237("237");
}

} // namespace zanto::cb
