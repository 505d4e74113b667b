// Check digits, field formatting and the due-date factor of bank slips.
//
// Everything here is pure computation on texts of decimal digits; nothing
// keeps state. The modulo routines convert digit by digit and raise
// zanto::EConvertError on the first character that is not a digit.
//
// Watch out: the due-date factor wraps. It counts days from 1997-10-07 up to
// 9999 (2025-02-21) and then starts again at 1000, every 9000 days.
#pragma once

#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zanto::cb {

class TcbCobCodBar;

// A refusal of the collection component (bank without rule, value that does
// not fit the barcode, ...). The message is all the caller needs.
class ECobrancaError : public zanto::Exception {
public:
    using Exception::Exception;
};

// Factor of the due date as decimal text ("1000" for 2000-07-03). An unset
// date (0) gives "0", the factor of a slip without due date; a date before
// 1997-10-07 is refused.
std::string CalcularFatorVencimento(TDateTime vencimento);

// The due date of a four-digit factor: since the factor wraps, the one date
// with it from 3,000 days before to 5,999 days after `hoje` (on 2025-03-01,
// 1000 gives 2025-02-22 and 9999 gives 2025-02-21). "0000" gives 0, a slip
// without due date; any other text is refused. Inline: the payment screens
// read slips they did not issue without the rest of the component.
inline TDateTime DataDoFatorVencimento(std::string_view fator, TDateTime hoje) {
    bool digitos = fator.size() == 4;
    for (char c : fator)
        digitos = digitos && c >= '0' && c <= '9';
    if (!digitos) throw ECobrancaError("Fator de vencimento inválido: " + std::string(fator));
    const int f = (fator[0] - '0') * 1000 + (fator[1] - '0') * 100 + (fator[2] - '0') * 10 + (fator[3] - '0');
    if (f == 0) return TDateTime(0);
    const TDateTime base = EncodeDate(1997, 10, 7);
    const auto dia = static_cast<std::int64_t>(DateOf(hoje).value) - static_cast<std::int64_t>(base.value);
    const std::int64_t de = dia - 3000, ate = dia + 5999;
    // Before 2000-07-03 the factor is the day count itself; from then on
    // it repeats every 9000 days.
    std::int64_t dias = f;
    if (f >= 1000 && dias < de) dias += (de - dias + 8999) / 9000 * 9000;
    if (dias < de || dias > ate)
        throw ECobrancaError("Fator de vencimento " + std::string(fator) + " fora do período aceito");
    return TDateTime(base.value + static_cast<double>(dias));
}

// Weights 2,1,2,1... from the right, digits of the products summed.
std::string Modulo10(std::string_view valor);
// Weights 2..pesoMaximo from the right, repeating. With resto: the remainder
// "0".."10"; without: 11 - r, "0" when that exceeds 9.
std::string Modulo11(std::string_view valor, int pesoMaximo = 9, bool resto = false);
// Modulo11 with maximum weight 9, remainder flag off.
std::string Modulo11Base9(std::string_view valor);
// As Modulo11, but without the flag r = 0 gives "1" and r = 1 gives "0".
std::string Modulo11Variante(std::string_view valor, int pesoMaximo = 9, bool resto = false);
// Fixed weights "019731973197319731973" from the left; the sum mod 10 itself.
std::string Modulo10Pesos(std::string_view valor);

// Upper case, trimmed, accents folded (a fixed mapping, never the locale) and
// fitted to exactly `largura` characters: padded on the right, or on the left
// keeping the last characters. A pad character that is not a digit or an
// ASCII letter pads with blanks. The bank rules' "Campo (8)" is
// FormatarCampo(campo, 8).
std::string FormatarCampo(std::string_view texto, int largura, bool completarDireita = false,
                          char caractere = '0');

// Lays the digits of `texto` into an edit mask such as
// "!00\.000\.000\/0000\-00;0; " (CNPJ) or "00000-000;0; " (CEP).
std::string FormatarMascara(std::string_view mascara, std::string_view texto);

// The text from its first "-" or non-zero digit on; empty when none.
std::string RemoverZerosEsquerda(std::string_view texto);

// Interleaved 2 of 5 elements of the barcode ("0" narrow, "1" wide), start
// and stop included; "Erro" when `Codigo` holds a non-digit.
std::string GerarPadraoBarras(const TcbCobCodBar& codBar);

// The barcode's value field: whole cents in ten digits. A negative value or
// one of 100.000.000,00 or more is refused.
std::string FormatarValorCodigoBarra(Currency valor);

// General check digit over the 43 barcode digits without position 5 ("1"
// where modulo 11 would give 0).
std::string DigitoCodigoBarra(std::string_view codigoSemDigito);

} // namespace zanto::cb
