// Text, date and check-digit routines shared by every screen.
//
// None of them touches the database or a screen. Texts are UTF-8; positions
// and lengths count characters (code points), 1-based. "Blank" is the space
// character only: tabs and line breaks are not trimmed. "Digit" is "0" to "9".
#pragma once

#include "platform/core/datetime.h"

#include <string>
#include <string_view>

namespace zanto::shell {

std::string AparaEspacos(std::string_view text);
std::string AparaEspacosEsquerda(std::string_view text);
std::string AparaEspacosDireita(std::string_view text);

// Empty for a count of 0 or less.
std::string ReplicaCaractere(char32_t character, int count);
std::string ReplicaTexto(std::string_view text, int count);
std::string Espacos(int count);

// Zeros for (width - length of the text as given), then the text without
// surrounding blanks: a text with blanks around it comes out short.
std::string CompletaZerosEsquerda(std::string_view text, int width);

// Adds whole months, clamping the day to the month's length. Watch out:
// February always has 28 days here, also in leap years, because stored
// instalment schedules were generated that way. A count of 0 or less adds
// nothing but still clamps the day. The time of day is dropped.
TDateTime SomaMeses(int months, TDateTime date);

// The digits of the text as a number of at least 15 digits, zeros in front.
std::string NumeroZeros15(std::string_view text);

// Removes `count` characters from position `start`.
std::string ApagaTrecho(std::string_view text, int start, int count);

// Rounds (despite the name) to `decimals` places, 0 to 255. Watch out: the
// scaled value is rounded half to even in extended precision, so 0.125 gives
// 0.12 and 0.375 gives 0.38; this is not the half-away-from-zero rounding of
// Currency.
double TruncaDecimais(int decimals, double value);

// The general check digit (modulo 11, position 5) of a 44-digit slip barcode.
// A text that is not 44 characters long is not a barcode: false. A character
// that is not a digit raises EConvertError naming it.
bool ValidaCodigoBarras(std::string_view barcode);

// The three field check digits (modulo 10, positions 10, 21 and 32) of a
// 47-digit typed line; the general digit at 33 is not examined. Length and
// non-digits as for ValidaCodigoBarras.
bool ValidaLinhaDigitavel(std::string_view line);

// Check digit ("0" to "9") of an agency or account number of up to 7 digits.
// A non-digit raises EConvertError naming it.
std::string DigitoAgenciaConta(std::string_view number);

// Modulo 10 or 11 check digit of the digits in the text (non-digits are
// skipped). Any other modulus gives 0.
int DigitoModulo(std::string_view digits, int modulus);

// CPF (11 digits) and CNPJ (14 digits) with their two check digits. The
// mask's ".", "-", "/" and blanks are allowed; any other character, another
// number of digits, or one digit repeated throughout is not a valid number.
bool ValidaCPF(std::string_view cpf);
bool ValidaCNPJ(std::string_view cnpj);

} // namespace zanto::shell
