/*
 * Bank 756 computes its check digit with cyclic weights 3, 1, 9, 7 and builds a free field that
 * also carries the parcel number, plus its own slip texts. CalcularDigitoNossoNumero feeds the
 * weighted sum with the four-place agency, the nine-place payee code followed by its digit, and
 * the seven-place nosso número. The free field and the slip both pass the payee code through
 * RemoverZerosEsquerda before formatting it to six places. Remittance and return return false.
 */
#include "bankslip_component/cbCob756.h"

#include "platform/core/text.h"

namespace zanto::cb {

std::string TcbBanco756::CalcularDigito3197(std::string_view agencia, std::string_view cedente,
                                            std::string_view nossoNumero) {
    static constexpr int pesos[] = {3, 1, 9, 7};
    const std::string texto =
        FormatarCampo(agencia, 4) + FormatarCampo(cedente, 10) + FormatarCampo(nossoNumero, 7);
    int soma = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        // Any non-digit throws EConvertError, so no digit is returned.
        if (c < '0' || c > '9')
            throw EConvertError("'" + std::string(1, c) + "' não é um valor inteiro válido");
        // The weight cycles by position. Over 000100000000010000002 the sum is 1*7 + 1*1 + 2*3 =
        // 14.
        soma += (c - '0') * pesos[i % 4];
    }
    const int resto = soma % 11;
    // 14 % 11 = 3 gives "8". Remainders 0 and 1 both give "0", so the result is always a single
    // character from 0 to 9.
    return resto <= 1 ? "0" : std::to_string(11 - resto);
}

std::string TcbBanco756::GetNomeBanco() const { return "SICOOB"; }

std::string TcbBanco756::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    return CalcularDigito3197(FormatarCampo(cedente.ContaBancaria().CodigoAgencia, 4),
                              FormatarCampo(cedente.CodigoCedente, 9) +
                                  FormatarCampo(cedente.DigitoCodigoCedente, 1),
                              FormatarCampo(ATitulo.NossoNumero, 7));
}

std::string TcbBanco756::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    // Widths add to 25: 1 carteira + 4 agency + 2 carteira + 6 payee + 1 + 7 + 1 + 3 parcel. The
    // carteira appears twice, at one place and at two.
    return FormatarCampo(ATitulo.Carteira, 1) + FormatarCampo(cedente.ContaBancaria().CodigoAgencia, 4) +
           FormatarCampo(ATitulo.Carteira, 2) +
           FormatarCampo(RemoverZerosEsquerda(cedente.CodigoCedente), 6) +
           FormatarCampo(cedente.DigitoCodigoCedente, 1) + FormatarCampo(ATitulo.NossoNumero, 7) +
           FormatarCampo(CalcularDigitoNossoNumero(ATitulo), 1) +
           FormatarCampo(ATitulo.Parcela, 3, true, '0');
}

void TcbBanco756::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + "/" +
                            FormatarCampo(RemoverZerosEsquerda(cedente.CodigoCedente), 6) +
                            cedente.DigitoCodigoCedente;
    ANossoNumero = FormatarCampo(ATitulo.NossoNumero, 7);
    // The digit is shown only when ImprimirDigitoBoleto is exactly 1; the free field carries it
    // either way.
    if (conta.ImprimirDigitoBoleto == 1) ANossoNumero += "-" + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 1);
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco756::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { return false; }
bool TcbBanco756::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { return false; }

namespace {
const TcbRegistroBanco<TcbBanco756> registro756("756");
}

} // namespace zanto::cb
