/*
 * Works on UTF-8 text, converting to code-point strings wherever positions or lengths are counted,
 * and computes dates and check digits with no shared state. The barcode, typed-line and agency
 * routines read each character through DigitOf, so a stray character raises EConvertError instead
 * of giving false. DigitoModulo skips non-digits, and the CPF/CNPJ checks reject them quietly. CPF
 * and CNPJ share one path: DigitosDoDocumento strips the mask, DigitosVerificam checks length and
 * repetition, and a per-document function computes each check digit.
 */
#include "shell/U_FuncoesTexto.h"

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace zanto::shell {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// A validator reads every character as a digit; anything else fails the way
// the platform's integer conversion fails, naming the character.
int DigitOf(char32_t c) {
    if (IsDigit(c)) return static_cast<int>(c - U'0');
    std::string shown = U32ToUtf8(std::u32string(1, c));
    (void)StrToInt(shown); // raises EConvertError naming the text
    throw EConvertError("'" + shown + "' não é um valor inteiro válido");
}

// Sum of the two digits of a product below 100, as modulo-10 schemes count it.
int DigitSum(int product) { return product / 10 + product % 10; }

// Positions first to last are 1-based and inclusive, and weights alternate 2 and 1 from
// firstWeight. For "12" with first weight 2: 1·2 + 2·1 = 4, giving 10 − 4 = 6; a sum ending in 0
// gives 0.
int Modulo10Field(const std::u32string& line, int first, int last, int firstWeight) {
    int weight = firstWeight;
    int sum = 0;
    for (int pos = first; pos <= last; ++pos) {
        sum += DigitSum(DigitOf(line[pos - 1]) * weight);
        weight = weight == 2 ? 1 : 2;
    }
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

} // namespace

std::string AparaEspacosEsquerda(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(text.substr(i));
}

std::string AparaEspacosDireita(std::string_view text) {
    std::size_t i = text.find_last_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(text.substr(0, i + 1));
}

std::string AparaEspacos(std::string_view text) { return AparaEspacosEsquerda(AparaEspacosDireita(text)); }

std::string ReplicaCaractere(char32_t character, int count) {
    // The character is encoded to UTF-8 once and repeated as a whole text, so a multi-byte
    // character is never split.
    return count <= 0 ? std::string() : ReplicaTexto(U32ToUtf8(std::u32string(1, character)), count);
}

std::string ReplicaTexto(std::string_view text, int count) {
    std::string out;
    if (count <= 0) return out;
    out.reserve(text.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.append(text);
    return out;
}

std::string Espacos(int count) { return count <= 0 ? std::string() : std::string(count, ' '); }

std::string CompletaZerosEsquerda(std::string_view text, int width) {
    // Kept in long long so a text longer than the width, or a negative width, gives no zeros
    // instead of a wrapped size; "12" at width 5 gives "00012".
    long long missing = static_cast<long long>(width) - static_cast<long long>(Utf8Length(text));
    std::string out = missing > 0 ? std::string(static_cast<std::size_t>(missing), '0') : std::string();
    return out + AparaEspacos(text);
}

TDateTime SomaMeses(int months, TDateTime date) {
    static constexpr int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    YMD d = DecodeDate(date);
    if (months > 0) {
        // The months are added to a zero-based month so the year carries by division: December
        // plus 1 gives zeroBased 12, so the year goes up by one and the month becomes 1.
        long long zeroBased = static_cast<long long>(d.month - 1) + months;
        long long year = d.year + zeroBased / 12;
        if (year > 9999) throw EConvertError("Data inválida: ano " + std::to_string(year));
        d.year = static_cast<int>(year);
        d.month = static_cast<int>(zeroBased % 12) + 1;
    }
    // Runs even when no months were added; 31 January plus one month becomes 28 February.
    if (d.day > kMonthLength[d.month - 1]) d.day = kMonthLength[d.month - 1];
    return EncodeDate(d.year, d.month, d.day);
}

std::string NumeroZeros15(std::string_view text) {
    // Kept as text rather than read into a double, so that numbers longer
    // than a double's precision keep their low digits.
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits.push_back(c);
    std::size_t first = digits.find_first_not_of('0');
    // Leading zeros go before padding, so "0012-3" gives twelve zeros then "123", and a text with
    // no non-zero digit gives fifteen zeros.
    digits = first == std::string::npos ? std::string() : digits.substr(first);
    return digits.size() >= 15 ? digits : std::string(15 - digits.size(), '0') + digits;
}

std::string ApagaTrecho(std::string_view text, int start, int count) {
    std::u32string chars = Utf8ToU32(text);
    // erase clamps the count at the end, so "abcdef" from 5 with count 10 gives "abcd".
    if (start < 1 || static_cast<std::size_t>(start) > chars.size() || count <= 0) return std::string(text);
    chars.erase(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
    return U32ToUtf8(chars);
}

double TruncaDecimais(int decimals, double value) {
    if (decimals < 0 || decimals > 255)
        throw Exception("TruncaDecimais: casas decimais fora de 0 a 255: " + std::to_string(decimals));
    long double scale = std::pow(10.0L, static_cast<long double>(decimals));
    // nearbyintl follows the current rounding mode, half to even by default.
    long double scaled = std::nearbyint(static_cast<long double>(value) * scale);
    return static_cast<double>(scaled / scale);
}

bool ValidaCodigoBarras(std::string_view barcode) {
    std::u32string d = Utf8ToU32(barcode);
    if (d.size() != 44) return false;
    int sum = 0;
    int weight = 2;
    // Weights 2 to 9 cycle leftwards from position 44. Position 5 is still read, so a non-digit
    // there raises, but it adds nothing and does not advance the weight.
    for (int pos = 44; pos >= 1; --pos) {
        int digit = DigitOf(d[pos - 1]);
        if (pos == 5) continue;
        sum += digit * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    int r = sum % 11;
    // Remainders 0 and 1 would give 11 or 10, which are not single digits, so they map to 1, as 10
    // does.
    int expected = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
    return DigitOf(d[4]) == expected;
}

bool ValidaLinhaDigitavel(std::string_view line) {
    std::u32string d = Utf8ToU32(line);
    if (d.size() != 47) return false;
    // Every character is read, as the line's other digits are, before judging.
    for (char32_t c : d)
        DigitOf(c);
    // The field digits at positions 10, 21 and 32 are d[9], d[20] and d[31]. The first field
    // starts with weight 2, the other two with weight 1.
    return Modulo10Field(d, 1, 9, 2) == DigitOf(d[9]) && Modulo10Field(d, 11, 20, 1) == DigitOf(d[20]) &&
           Modulo10Field(d, 22, 31, 1) == DigitOf(d[31]);
}

std::string DigitoAgenciaConta(std::string_view number) {
    static constexpr int kWeights[7] = {2, 7, 6, 5, 4, 3, 2};
    // "1" becomes "0000001" and sums to 1·2 = 2, giving 11 − 2 = 9. Of a longer number, only its
    // first seven characters are read.
    std::u32string p = Utf8ToU32(CompletaZerosEsquerda(number, 7));
    int sum = 0;
    for (std::size_t i = 0; i < 7 && i < p.size(); ++i)
        sum += DigitOf(p[i]) * kWeights[i];
    int r = sum % 11;
    int digit = r <= 1 ? 0 : 11 - r;
    return std::to_string(digit);
}

int DigitoModulo(std::string_view digits, int modulus) {
    if (modulus != 10 && modulus != 11) return 0;
    int sum = 0;
    int weight = 2;
    // Weights start at 2 on the rightmost digit. For "12", modulo 10 gives 2·2 + 1·1 = 5, so digit
    // 5; modulo 11 gives 2·2 + 1·3 = 7, so digit 4.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it < '0' || *it > '9') continue;
        int product = (*it - '0') * weight;
        if (modulus == 10) {
            sum += DigitSum(product);
            weight = weight == 2 ? 1 : 2;
        } else {
            sum += product;
            weight = weight == 9 ? 2 : weight + 1;
        }
    }
    if (sum == 0) return 0;
    int r = sum % modulus;
    if (r == 0) return 0;
    if (modulus == 10) return 10 - r;
    return r == 1 ? 0 : 11 - r;
}

namespace {

// The digits of a masked taxpayer number, or none when it holds anything
// but digits and the mask's characters.
std::optional<std::vector<int>> DigitosDoDocumento(std::string_view texto) {
    std::vector<int> d;
    for (char c : texto) {
        if (c >= '0' && c <= '9')
            d.push_back(c - '0');
        else if (c != '.' && c != '-' && c != '/' && c != ' ')
            return std::nullopt;
    }
    return d;
}

bool DigitosVerificam(std::string_view texto, std::size_t tamanho,
                      int (*digito)(const std::vector<int>&, std::size_t)) {
    const auto d = DigitosDoDocumento(texto);
    if (!d || d->size() != tamanho) return false;
    if (std::all_of(d->begin(), d->end(), [&](int x) { return x == d->front(); })) return false;
    // The second check digit is computed over the first one too: for CPF, digits 1–9 give digit
    // 10, then digits 1–10 give digit 11.
    return digito(*d, tamanho - 2) == (*d)[tamanho - 2] && digito(*d, tamanho - 1) == (*d)[tamanho - 1];
}

// The check digit that follows the first `n` digits.
int DigitoCPF(const std::vector<int>& d, std::size_t n) {
    int soma = 0;
    for (std::size_t i = 0; i < n; ++i)
        soma += d[i] * static_cast<int>(n + 1 - i);
    // A result of 10 becomes 0: a sum of 100 gives 1000 mod 11 = 10, so digit 0.
    const int r = soma * 10 % 11;
    return r == 10 ? 0 : r;
}

int DigitoCNPJ(const std::vector<int>& d, std::size_t n) {
    int soma = 0;
    int peso = static_cast<int>(n) - 7; // 5 for the first digit, 6 for the second
    for (std::size_t i = 0; i < n; ++i) {
        soma += d[i] * peso;
        // After 2 the weight wraps to 9, so the first digit weighs twelve digits
        // 5,4,3,2,9,8,7,6,5,4,3,2.
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

bool ValidaCPF(std::string_view cpf) { return DigitosVerificam(cpf, 11, DigitoCPF); }

bool ValidaCNPJ(std::string_view cnpj) { return DigitosVerificam(cnpj, 14, DigitoCNPJ); }

} // namespace zanto::shell
