/*
 * Computes bank 347's check digit, barcode free field and slip texts, registers TcbBanco347 under
 * "347", and refuses both file operations. The private DigitoCampo computes one digit over nosso
 * número, agency and payee code; it appears inside the free field and after the payee code on the
 * slip. CalcularDigitoNossoNumero follows a separate Modulo11Base9 rule over carteira and nosso
 * número. Especie maps document kinds to the kind code printed on the slip.
 */
#include "bankslip_component/cbCob347.h"

#include "platform/core/text.h"

namespace zanto::cb {

namespace {

// One digit over nosso número, agency and payee code, in the free field and
// after the payee code on the slip.
std::string DigitoCampo(const TcbTitulo& ATitulo) {
    const TcbCedente& cedente = ATitulo.Cedente();
    // Widths 13 + 4 + 7 = 24 columns, in the order nosso número, agency, payee code.
    return Modulo10(FormatarCampo(ATitulo.NossoNumero, 13) +
                    FormatarCampo(cedente.ContaBancaria().CodigoAgencia, 4) +
                    FormatarCampo(cedente.CodigoCedente, 7));
}

std::string Especie(TEspecieDocumento especie) {
    // Both duplicata variants share one code each. Kinds that are not listed return an empty code,
    // so the slip then prints no kind.
    switch (especie) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao:
        return "01";
    case edDuplicataServico:
    case edDuplicataServicoIndicacao:
        return "08";
    case edNotaSeguro:
        return "03";
    case edRecibo:
        return "05";
    default:
        return {};
    }
}

} // namespace

std::string TcbBanco347::GetNomeBanco() const { return "SUDAMERIS"; }

std::string TcbBanco347::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    // The input is carteira (2) then nosso número (6). Neither the free field nor the slip text in
    // this file uses this digit.
    return Modulo11Base9(FormatarCampo(ATitulo.Carteira, 2) + FormatarCampo(ATitulo.NossoNumero, 6));
}

std::string TcbBanco347::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    // Widths 4 + 7 + 1 + 13 = 25 columns, with DigitoCampo between the payee code and the nosso
    // número.
    return FormatarCampo(cedente.ContaBancaria().CodigoAgencia, 4) + FormatarCampo(cedente.CodigoCedente, 7) +
           DigitoCampo(ATitulo) + FormatarCampo(ATitulo.NossoNumero, 13);
}

void TcbBanco347::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + "." +
                            FormatarCampo(cedente.CodigoCedente, 7) + "." + DigitoCampo(ATitulo);
    // Printed without a check digit, at the same 13 columns the free field uses.
    ANossoNumero = FormatarCampo(ATitulo.NossoNumero, 13);
    ACarteira = FormatarCampo(ATitulo.Carteira, 2, true, ' ');
    AEspecieDocumento = Especie(ATitulo.EspecieDocumento);
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco347::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("347"); }
bool TcbBanco347::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("347"); }

namespace {
const TcbRegistroBanco<TcbBanco347> registro347("347");
}

} // namespace zanto::cb
