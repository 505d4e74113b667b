/*
 * Implements the check-digit, text-fitting, edit-mask, due-date-factor and barcode helpers
 * declared in cbUtil.h. The modulo routines share Digito, which raises on the first non-digit, and
 * three of them also share SomaModulo11. DigitoCodigoBarra is Modulo11 with one result remapped.
 * FormatarCampo folds each character through Maiuscula, then Dobrar, and then pads or cuts the
 * result. GerarPadraoBarras expands a TcbCobCodBar's digits through the Elementos2de5 table. The
 * only state is CalcularFatorVencimento's base date, a function-local static that is built once.
 */
#include "bankslip_component/cbUtil.h"

#include "bankslip_component/cbCobCodBar.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

#include <array>
#include <cstdint>

namespace zanto::cb {

namespace {

// The modulo routines read digit by digit, as the platform's integer
// conversion would, and fail the same way on anything else.
int Digito(char c) {
    // Blanks, signs and separators raise too, so masked texts must be stripped before they reach a
    // modulo routine.
    if (c < '0' || c > '9') throw EConvertError("'" + std::string(1, c) + "' não é um valor inteiro válido");
    return c - '0';
}

// Sum of digit × weight, weights 2..pesoMaximo from the right, repeating.
int SomaModulo11(std::string_view valor, int pesoMaximo) {
    // A maximum below 2 behaves as 2, and every digit then weighs 2.
    if (pesoMaximo < 2) pesoMaximo = 2;
    int soma = 0, peso = 2;
    for (std::size_t i = valor.size(); i-- > 0;) {
        soma += Digito(valor[i]) * peso;
        // With maximum 9 on eleven digits, the weights from the right run 2 through 9 and then 2,
        // 3, 4.
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    return soma;
}

// Only ASCII counts here; accented Latin-1 letters reach Dobrar's code ranges instead.
bool Letra(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Algarismo(char32_t c) { return c >= '0' && c <= '9'; }

constexpr std::string_view Pontuacao = "`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";

// Upper case of ASCII and Latin-1 letters, never the machine's locale.
char32_t Maiuscula(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // Latin-1 lower-case letters move down by 32, so 'ç' (0xE7) becomes 'Ç' (0xC7); 0xF7 is the
    // division sign and 0xFF has no upper case in Latin-1, so both stay.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

char Dobrar(char32_t c) {
    if (c == ' ' || Algarismo(c) || Letra(c)) return static_cast<char>(c);
    if (c < 0x80 && Pontuacao.find(static_cast<char>(c)) != std::string_view::npos)
        return static_cast<char>(c);
    // Expects upper-case input. For example, 'é' becomes 'É' (201) and then 'E'; Latin-1
    // characters outside these ranges, such as 198 or 216, become blanks.
    if (c >= 192 && c <= 196) return 'A';
    if (c == 199) return 'C';
    if (c >= 200 && c <= 203) return 'E';
    if (c >= 204 && c <= 207) return 'I';
    if (c == 209) return 'N';
    if (c >= 210 && c <= 214) return 'O';
    if (c >= 217 && c <= 220) return 'U';
    return ' ';
}

// Interleaved 2 of 5 elements per digit, "0" narrow and "1" wide.
constexpr std::array<std::string_view, 10> Elementos2de5 = {"00110", "10001", "01001", "11000", "00101",
                                                            "10100", "01100", "00011", "10010", "01010"};

} // namespace

std::string CalcularFatorVencimento(TDateTime vencimento) {
    // No padding: the result is "0", not "0000".
    if (vencimento.value == 0.0) return "0";
    static const TDateTime base = EncodeDate(1997, 10, 7);
    const double diferenca = vencimento - base;
    if (diferenca < 0)
        throw ECobrancaError("Vencimento " + FormatDateTime("dd/mm/yyyy", vencimento) +
                             " anterior a 07/10/1997 não tem fator de vencimento");
    // The cast truncates, so a time of day on the due date does not move the factor.
    auto dias = static_cast<std::int64_t>(diferenca);
    // Since 2025-02-22 the factor starts again at 1000 every 9000 days.
    if (dias >= 1000) dias = 1000 + (dias - 1000) % 9000;
    return std::to_string(dias);
}

std::string Modulo10(std::string_view valor) {
    int soma = 0;
    int peso = 2;
    for (std::size_t i = valor.size(); i-- > 0;) {
        const int produto = Digito(valor[i]) * peso;
        // A product above 9 adds its digits: 7 × 2 = 14 counts as 5. For "123": 3×2 + 2×1 + 1×2 =
        // 10.
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    const int resto = soma % 10;
    // A remainder of 0 gives "0", not "10": the sum 10 above gives "0".
    return std::string(1, static_cast<char>('0' + (resto == 0 ? 0 : 10 - resto)));
}

std::string Modulo11(std::string_view valor, int pesoMaximo, bool resto) {
    // For "123": 3×2 + 2×3 + 1×4 = 16, so r = 5 and the digit is 11 − 5 = "6". With the flag, a
    // remainder of 10 comes back as two characters.
    const int r = SomaModulo11(valor, pesoMaximo) % 11;
    if (resto) return std::to_string(r);
    const int digito = 11 - r;
    // Both r = 0 (11) and r = 1 (10) end as "0".
    return std::string(1, static_cast<char>('0' + (digito > 9 ? 0 : digito)));
}

std::string Modulo11Base9(std::string_view valor) { return Modulo11(valor, 9, false); }

std::string Modulo11Variante(std::string_view valor, int pesoMaximo, bool resto) {
    const int r = SomaModulo11(valor, pesoMaximo) % 11;
    if (resto) return std::to_string(r);
    // Unlike Modulo11, the two edge remainders give different digits here.
    if (r == 0) return "1";
    if (r == 1) return "0";
    return std::string(1, static_cast<char>('0' + (11 - r)));
}

std::string Modulo10Pesos(std::string_view valor) {
    static constexpr std::string_view pesos = "019731973197319731973";
    int soma = 0;
    for (std::size_t i = 0; i < valor.size(); ++i) {
        const int d = Digito(valor[i]);
        // The first weight is 0, so the first digit never counts. Digits past the 21st weight are
        // still checked but add nothing.
        if (i < pesos.size()) soma += d * (pesos[i] - '0');
    }
    return std::string(1, static_cast<char>('0' + soma % 10));
}

std::string FormatarCampo(std::string_view texto, int largura, bool completarDireita, char caractere) {
    // A width of zero or less gives an empty text, whatever the input.
    if (largura <= 0) return {};
    const auto w = static_cast<std::size_t>(largura);
    // The pad must be an ASCII digit or letter: '*' pads with blanks.
    const char enchimento =
        (Algarismo(static_cast<unsigned char>(caractere)) || Letra(static_cast<unsigned char>(caractere)))
            ? caractere
            : ' ';

    // Trim as the platform does: blanks and control characters at both ends.
    std::size_t b = 0, e = texto.size();
    // Bytes of 0x80 and up are not trimmed, so accented characters at the ends stay.
    while (b < e && static_cast<unsigned char>(texto[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(texto[e - 1]) <= ' ')
        --e;
    texto = texto.substr(b, e - b);

    // After folding every character is one ASCII byte.
    std::string dobrado;
    dobrado.reserve(texto.size());
    bool ascii = true;
    // A text that is pure ASCII is folded byte by byte; otherwise it is decoded first, so a
    // two-byte "É" counts as one character.
    for (char c : texto)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        for (char c : texto)
            dobrado.push_back(Dobrar(Maiuscula(static_cast<unsigned char>(c))));
    } else {
        for (char32_t c : Utf8ToU32(texto))
            dobrado.push_back(Dobrar(Maiuscula(c)));
    }

    const std::size_t n = dobrado.size();
    const std::size_t d = w > n ? w - n : 0;
    std::string resultado;
    resultado.reserve(w);
    // Right padding keeps the first characters and left padding the last: "12345" at width 3 gives
    // "345", and "7" gives "007".
    if (completarDireita) {
        resultado.append(dobrado, 0, std::min(w, n));
        resultado.append(d, enchimento);
    } else {
        resultado.append(d, enchimento);
        resultado.append(dobrado, n > w ? n - w : 0, std::string::npos);
    }
    // The pad character may be a lower-case letter.
    for (char& c : resultado)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return resultado;
}

std::string FormatarMascara(std::string_view mascara, std::string_view texto) {
    // Sections: the mask, "0"/"1" (the value holds the literals or not), the
    // character shown for a missing one.
    std::string corpo;
    bool salvaLiterais = true;
    char branco = '_';
    {
        std::size_t i = 0;
        for (; i < mascara.size(); ++i) {
            // An escaped pair is kept whole, so "\;" stays part of the mask and does not end it.
            if (mascara[i] == '\\' && i + 1 < mascara.size()) {
                corpo += mascara.substr(i, 2);
                ++i;
            } else if (mascara[i] == ';') {
                break;
            } else {
                corpo += mascara[i];
            }
        }
        if (i < mascara.size()) {
            const std::string_view resto = mascara.substr(i + 1);
            const std::size_t p = resto.find(';');
            const std::string_view literais = resto.substr(0, p);
            // A second section beginning with '0' means the value holds only the characters to
            // fill; an absent or other section keeps the literals.
            salvaLiterais = literais.empty() || literais[0] != '0';
            // The third section's first character replaces '_' as the filler for missing
            // characters.
            if (p != std::string_view::npos && p + 1 < resto.size()) branco = resto[p + 1];
        }
    }

    const std::u32string valor = Utf8ToU32(texto);
    std::size_t pos = 0;
    std::u32string saida;
    enum { Normal, Maiusculas, Minusculas } caixa = Normal;
    // Once the value runs out, every placeholder shows the filler, so short texts are padded.
    auto proximo = [&]() -> char32_t {
        if (pos < valor.size()) return valor[pos++];
        return static_cast<unsigned char>(branco);
    };
    for (std::size_t i = 0; i < corpo.size(); ++i) {
        const char m = corpo[i];
        switch (m) {
        case '!':
            continue;
        // ">" switches to upper case, "<" to lower case, and "><" back to the text as given.
        case '>':
            if (i + 1 < corpo.size() && corpo[i + 1] == '<') {
                caixa = Normal;
                ++i;
            } else
                caixa = Maiusculas;
            continue;
        case '<':
            caixa = Minusculas;
            continue;
        case 'L':
        case 'l':
        case 'A':
        case 'a':
        case 'C':
        case 'c':
        case '0':
        case '9':
        case '#': {
            // Each placeholder takes the next character without checking its class: a letter fills
            // a '0' slot.
            char32_t c = proximo();
            if (caixa == Maiusculas)
                c = Maiuscula(c);
            else if (caixa == Minusculas && c >= 'A' && c <= 'Z')
                c += 32;
            saida.push_back(c);
            continue;
        }
        default:
            break;
        }
        // An escaped character is output as it is. An unescaped '/' or ':' becomes the platform's
        // date or time separator.
        char32_t literal = static_cast<unsigned char>(m);
        if (m == '\\' && i + 1 < corpo.size())
            literal = static_cast<unsigned char>(corpo[++i]);
        else if (m == '/')
            literal = static_cast<unsigned char>(Formats().dateSeparator);
        else if (m == ':')
            literal = static_cast<unsigned char>(Formats().timeSeparator);
        // Traced: "00000-000;0; " with "12345678" gives "12345-678". With ";1;" and "12345-678",
        // the '-' also skips the value's own '-'.
        saida.push_back(literal);
        // A value that keeps its literals has them at the same places.
        if (salvaLiterais && pos < valor.size()) ++pos;
    }
    return U32ToUtf8(saida);
}

std::string RemoverZerosEsquerda(std::string_view texto) {
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        // Every leading character other than '-' and '1'-'9' is dropped, not only zeros: "0,50"
        // gives "50".
        if (c == '-' || (c >= '1' && c <= '9')) return std::string(texto.substr(i));
    }
    return {};
}

std::string GerarPadraoBarras(const TcbCobCodBar& codBar) {
    const std::string& codigo = codBar.Codigo;
    std::string trabalho;
    trabalho.reserve(codigo.size() * 5 + 5);
    // An odd count gets a zero's elements in front, so that the digits pair up.
    if (codigo.size() % 2 != 0) trabalho.append(Elementos2de5[0]);
    for (char c : codigo) {
        // One non-digit turns the whole result into "Erro".
        if (c < '0' || c > '9') return "Erro";
        trabalho.append(Elementos2de5[static_cast<std::size_t>(c - '0')]);
    }
    std::string resultado = "0000";
    resultado.reserve(4 + trabalho.size() + 3);
    // Each pair of digits yields 10 elements, with bars and spaces alternating. 44 digits give 4 +
    // 220 + 3 = 227 elements.
    for (std::size_t bloco = 0; bloco + 10 <= trabalho.size(); bloco += 10) {
        for (std::size_t k = 0; k < 5; ++k) {
            resultado.push_back(trabalho[bloco + k]);     // bar of the first digit
            resultado.push_back(trabalho[bloco + 5 + k]); // space of the second
        }
    }
    resultado.append("100");
    return resultado;
}

std::string FormatarValorCodigoBarra(Currency valor) {
    const std::int64_t centavos = valor.RoundToCents();
    if (centavos < 0)
        throw ECobrancaError("Valor do documento negativo não pode ser cobrado em boleto: " +
                             FormatCurr("#,##0.00", valor));
    if (centavos > 9'999'999'999LL)
        throw ECobrancaError("Valor do documento " + FormatCurr("#,##0.00", valor) +
                             " excede o máximo do código de barras (99.999.999,99)");
    std::string texto = std::to_string(centavos);
    // Padded to ten digits: 1.234,56 becomes 123456 cents, which gives "0000123456".
    return std::string(10 - texto.size(), '0') + texto;
}

std::string DigitoCodigoBarra(std::string_view codigoSemDigito) {
    const std::string digito = Modulo11(codigoSemDigito, 9, false);
    // Modulo11 gives "0" for both r = 0 and r = 1, and here both become "1".
    return digito == "0" ? "1" : digito;
}

} // namespace zanto::cb
