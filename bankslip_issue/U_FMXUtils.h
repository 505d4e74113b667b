// Text helpers of the boleto web-service client.
#pragma once

#include <string>
#include <string_view>

namespace zanto::bankslip_issue {

class TFMXUtils {
public:
    // Every "\u" and four hexadecimal digits, first found first, becomes the
    // character of the code of the last two digits (codes above 255 lose
    // their high byte). A "\u" without four hexadecimal digits after it is
    // an EConvertError.
    static std::string ReplaceHexToString(std::string texto);
    // The hexadecimal pairs as the characters of their codes, the first one
    // dropped; at most 100 characters.
    static std::string HexToString(std::string_view hex);
    // Each character as its nearest 7-bit ASCII one, accents dropped; one
    // without becomes "?".
    static std::string RemoveAcento(std::string_view texto);
    // Each character as its code in at least two hexadecimal digits.
    static std::string StringToHex(std::string_view texto);
    // The text without its double quotes.
    static std::string ReplaceCommaText(std::string_view texto);
};

} // namespace zanto::bankslip_issue
