/*
 * Check digit, barcode free field and slip texts for bank 409. The nosso número is taken at ten
 * places. Its Modulo11Base9 digit and a second digit, computed over "1", the number and that
 * digit, appear both in the free field and in the printed nosso número. Both methods must
 * therefore feed SuperDigito the same ten places. Remittance and return go to RecusarRemessa and
 * RecusarRetorno.
 */
#include "bankslip_component/cbCob409.h"

#include "platform/core/text.h"

namespace zanto::cb {

namespace {

// Builds YYMMDD with two characters per part: 2025-03-15 gives year 25, month 3 and day 15, so
// "250315".
std::string Vencimento(TDateTime data) {
    const YMD d = DecodeDate(data);
    const int partes[] = {d.year % 100, d.month, d.day};
    std::string texto;
    for (int p : partes) {
        texto += static_cast<char>('0' + p / 10);
        texto += static_cast<char>('0' + p % 10);
    }
    return texto;
}

// Second digit of the slip: over "1", the nosso número and its digit.
std::string SuperDigito(const std::string& nossoNumero, const std::string& digito) {
    return Modulo11Base9("1" + nossoNumero + digito);
}

} // namespace

std::string TcbBanco409::GetNomeBanco() const { return "UNIBANCO"; }

std::string TcbBanco409::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return Modulo11Base9(FormatarCampo(ATitulo.NossoNumero, 10));
}

std::string TcbBanco409::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    const std::string nossoNumero = FormatarCampo(ATitulo.NossoNumero, 10);
    // Same computation as CalcularDigitoNossoNumero. The free field widths add to 25: 2 + 6 + 4 +
    // 1 + 10 + 1 + 1.
    const std::string d1 = Modulo11Base9(nossoNumero);
    return "04" + Vencimento(ATitulo.DataVencimento) + FormatarCampo(conta.CodigoAgencia, 4) +
           FormatarCampo(conta.DigitoAgencia, 1) + nossoNumero + d1 + SuperDigito(nossoNumero, d1);
}

void TcbBanco409::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    AAgenciaCodigoCedente =
        FormatarCampo(conta.CodigoAgencia, 4, false, ' ') + "-" + FormatarCampo(conta.DigitoAgencia, 1) +
        "/" + FormatarCampo(cedente.CodigoCedente, 6) + "-" + FormatarCampo(cedente.DigitoCodigoCedente, 1);
    const std::string nossoNumero = FormatarCampo(ATitulo.NossoNumero, 10);
    const std::string dv = ATitulo.CalcularDigitoNossoNumero();
    // The leading "1/" matches the "1" that SuperDigito puts before the number.
    ANossoNumero = "1/" + nossoNumero + dv + "/" + SuperDigito(nossoNumero, dv);
    ACarteira = FormatarCampo(ATitulo.Carteira, 3, true, ' ');
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco409::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("409"); }
bool TcbBanco409::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("409"); }

namespace {
const TcbRegistroBanco<TcbBanco409> registro409("409");
}

} // namespace zanto::cb
