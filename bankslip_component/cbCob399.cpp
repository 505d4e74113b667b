/*
 * Nosso-número check digit, barcode free field and printed slip texts for bank 399, plus a
 * day-of-year date. Registered and unregistered titles take separate paths in the digit and the
 * free field, chosen by CobrancaRegistrada being nonzero. ContaSeisDigitos is shared by the free
 * field and the slip, so both lay out the account the same way, seven characters either way.
 * Remittance and return go to RecusarRemessa and RecusarRetorno with the code "399".
 */
#include "bankslip_component/cbCob399.h"

#include "bankslip_component/cbCobComum.h"

namespace zanto::cb {

using namespace regras;

namespace {

// Through correspondent 637 a one-character account digit follows a
// six-digit account; otherwise five digits and a two-digit digit.
bool ContaSeisDigitos(const TcbContaBancaria& conta) {
    // Requiring Comprimento of 1 keeps the six-digit branch at 6 + 1 = 7 characters, the same as 5
    // + 2 in the other branch.
    return conta.BancoCorrespondente == "637" && Comprimento(conta.DigitoConta) == 1;
}

} // namespace

std::string TcbBanco399::GetNomeBanco() const { return "HSBC"; }

std::string TcbBanco399::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    if (ATitulo.CobrancaRegistrada != 0) return Modulo11(FormatarCampo(ATitulo.NossoNumero, 10), 7, false);
    // Unregistered: the number as given, so a blank or a letter is refused.
    return Modulo11Base9(ATitulo.NossoNumero);
}

std::string TcbBanco399::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    if (ATitulo.CobrancaRegistrada != 0) {
        const std::string nossoNumero = FormatarCampo(ATitulo.NossoNumero, 10);
        const std::string parteConta =
            ContaSeisDigitos(conta)
                ? FormatarCampo(conta.NumeroConta, 6) + conta.DigitoConta
                : FormatarCampo(conta.NumeroConta, 5) + FormatarCampo(conta.DigitoConta, 2);
        // Widths add to 25: 10 nosso número, 1 digit, 4 agency, 7 account and 3 fixed. The digit
        // is computed the same way CalcularDigitoNossoNumero does it for registered titles.
        return nossoNumero + Modulo11(nossoNumero, 7, false) + FormatarCampo(conta.CodigoAgencia, 4) +
               parteConta + "001";
    }
    // The unregistered layout also adds to 25: 7 payee code, 13 from SemUltimos of the nosso
    // número, 4 DataJuliana and one fixed final character.
    return FormatarCampo(cedente.CodigoCedente, 7) + FormatarCampo(SemUltimos(ATitulo.NossoNumero, 3), 13) +
           FormatarCampo(ATitulo.DataJuliana, 4) + "2";
}

void TcbBanco399::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string&, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) const {
    AEspecieDocumento.clear();
    // Only the value 1 fills the texts, while the free field treats any nonzero value as
    // registered. Otherwise only AEspecieDocumento, cleared above, changes, and the carteira
    // output is never written.
    if (ATitulo.CobrancaRegistrada != 1) return;
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    const std::string parteConta =
        ContaSeisDigitos(conta)
            ? FormatarCampo(conta.NumeroConta, 6) + "-" + conta.DigitoConta
            : FormatarCampo(conta.NumeroConta, 5) + "-" + FormatarCampo(conta.DigitoConta, 2);
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + "/" + parteConta;
    ANossoNumero = FormatarCampo(ATitulo.NossoNumero, 10) + "-" + ATitulo.CalcularDigitoNossoNumero();
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco399::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("399"); }
bool TcbBanco399::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("399"); }

int TcbBanco399::DataJuliano(TDateTime DT) const {
    const YMD d = DecodeDate(DT);
    // The day of the year counts 1 January as day 1. Before day 100 the result has fewer than four
    // digits: 5 January 2025 gives 5 * 10 + 5 = 55.
    const int diaDoAno = static_cast<int>(DateOf(DT) - EncodeDate(d.year, 1, 1)) + 1;
    return diaDoAno * 10 + d.year % 10;
}

namespace {
const TcbRegistroBanco<TcbBanco399> registro399("399");
}

} // namespace zanto::cb
