// Small pieces shared by the bank rule units (cbCob<code>.cpp): character
// counts and cuts on UTF-8 texts, the "P" digit and the payee-code width of
// the slip texts. Not part of the component's interface.
#pragma once

#include "bankslip_component/cbModel.h"
#include "bankslip_component/cbUtil.h"
#include "platform/core/datetime.h"
#include "platform/core/text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zanto::cb::regras {

// Characters, not bytes: the properties are UTF-8.
inline std::size_t Comprimento(std::string_view s) { return Utf8Length(s); }

// The first n characters (all of them when shorter).
inline std::string Esquerda(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; i < s.size() && k < n; ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
    }
    return std::string(s.substr(0, i));
}

// Characters `de` to `ate` (1-based, inclusive); shorter or empty past the end.
inline std::string Trecho(std::string_view s, std::size_t de, std::size_t ate) {
    const std::string ate_fim = Esquerda(s, ate);
    const std::string antes = Esquerda(ate_fim, de > 0 ? de - 1 : 0);
    return ate_fim.substr(antes.size());
}

// Without its last n characters; empty when it has no more than n.
inline std::string SemUltimos(std::string_view s, std::size_t n) {
    const std::size_t c = Comprimento(s);
    return c <= n ? std::string() : Esquerda(s, c - n);
}

// Weights 2..7 from the right; remainder 1 has no digit of its own and
// prints as "P" (banks 237, 329, 457, 094).
inline std::string DigitoRegraP(std::string_view texto) {
    const std::string r = Modulo11(texto, 7, true);
    if (r == "1") return "P";
    if (r == "0") return "0";
    return std::to_string(11 - std::stoi(r));
}

// Width of the payee code on the slip: at least 7, and never cut.
inline int LarguraCedente(std::string_view codigoCedente) {
    const std::size_t n = Comprimento(codigoCedente);
    return n < 8 ? 7 : static_cast<int>(n);
}

// Agency, its digit, and the payee code at its slip width with its digit:
// "1234-5/0012345-6" (banks 237, 457, 094).
inline std::string AgenciaCedenteComDigitos(const TcbTitulo& ATitulo) {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    return FormatarCampo(conta.CodigoAgencia, 4) + "-" + conta.DigitoAgencia + "/" +
           FormatarCampo(cedente.CodigoCedente, LarguraCedente(cedente.CodigoCedente)) + "-" +
           cedente.DigitoCodigoCedente;
}

// Blank or empty.
inline bool EmBranco(std::string_view s) { return Trim(s).empty(); }

// Two-digit year ("yy").
inline std::string AnoDoisDigitos(TDateTime data) {
    const int ano = DecodeDate(data).year % 100;
    return std::string{static_cast<char>('0' + ano / 10), static_cast<char>('0' + ano % 10)};
}

} // namespace zanto::cb::regras
