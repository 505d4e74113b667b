#include "bankslip_issue/U_FMXUtils.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

#include <cstdio>

namespace zanto::bankslip_issue {

namespace {

// Gives the value of one hexadecimal digit in either case, or -1, which HexToString turns into an
// EConvertError.
int DigitoHexFMX(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The nearest ASCII letter of the Latin-1 letters with marks.
char AsciiDeLatin1(char32_t c) {
    static constexpr const char* kDe192 = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTs"  // 192-223
                                          "aaaaaaaceeeeiiiidnooooo/ouuuuyty"; // 224-255
    if (c >= 192 && c <= 255) return kDe192[c - 192];
    return 0;
}

} // namespace

std::string TFMXUtils::HexToString(std::string_view hex) {
    std::u32string r;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int alto = DigitoHexFMX(hex[i]);
        // With an odd count of digits the last pair has only one digit, and it is refused like a
        // bad digit.
        const int baixo = i + 1 < hex.size() ? DigitoHexFMX(hex[i + 1]) : -1;
        if (alto < 0 || baixo < 0)
            throw EConvertError("'" + std::string(hex.substr(i, 2)) + "' não é um valor hexadecimal válido");
        r += static_cast<char32_t>(alto * 16 + baixo);
    }
    // The first decoded character is dropped before the 100 limit applies: "0041" gives "A", and
    // StringToHex("AB") gives "4142", which decodes back to "B" only.
    if (!r.empty()) r.erase(0, 1);
    if (r.size() > 100) r.resize(100);
    // Code 0 would cut the text where it is passed on as characters.
    for (char32_t& c : r)
        if (c == 0) c = U'?';
    return U32ToUtf8(r);
}

std::string TFMXUtils::ReplaceHexToString(std::string texto) {
    for (std::size_t at = texto.find("\\u"); at != std::string::npos; at = texto.find("\\u")) {
        const std::string escape = texto.substr(at, 6);
        const std::string digitos = escape.size() > 2 ? escape.substr(2) : std::string();
        if (digitos.size() != 4) throw EConvertError("'" + digitos + "' não é um valor hexadecimal válido");
        const std::string c = HexToString(digitos);
        // Every occurrence of that escape, at once.
        std::string r;
        std::size_t de = 0;
        for (std::size_t p = texto.find(escape); p != std::string::npos; p = texto.find(escape, de)) {
            r.append(texto, de, p - de);
            r += c;
            de = p + escape.size();
        }
        r.append(texto, de, std::string::npos);
        texto = std::move(r);
    }
    return texto;
}

std::string TFMXUtils::RemoveAcento(std::string_view texto) {
    std::string r;
    for (char32_t c : Utf8ToU32(texto)) {
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else if (const char a = AsciiDeLatin1(c)) {
            r += a;
        } else {
            r += '?';
        }
    }
    return r;
}

std::string TFMXUtils::StringToHex(std::string_view texto) {
    std::string r;
    char buf[16];
    for (char32_t c : Utf8ToU32(texto)) {
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(c));
        r += buf;
    }
    return r;
}

std::string TFMXUtils::ReplaceCommaText(std::string_view texto) {
    std::string r;
    for (char c : texto)
        if (c != '"') r += c;
    return r;
}

} // namespace zanto::bankslip_issue
