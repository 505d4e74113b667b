/*
 * Spells out non-negative amounts in Portuguese words. ExtensoInteiro splits a value of up to
 * 999,999,999,999 into four three-digit groups and spells each one with Grupo, adding a scale word
 * through GrupoComEscala. It joins the groups with "e" or a space. Extenso rounds a Currency to
 * cents, spells the integer part followed by the currency word, then adds the cents. When every
 * currency word is blank, it spells only the integer part.
 */
#include "shell/U_Extenso.h"

#include "platform/core/error.h"

#include <array>
#include <vector>

namespace zanto::shell {

namespace {

// Four three-digit groups, the most the loop below and the scale words up to "bilhões" cover.
constexpr std::int64_t kMaximoInteiro = 999'999'999'999;

const std::array<const char*, 20> kUnidades{
    "zero", "um",   "dois", "três",  "quatro",   "cinco",  "seis",      "sete",      "oito",    "nove",
    "dez",  "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const std::array<const char*, 10> kDezenas{"",          "",         "vinte",   "trinta",  "quarenta",
                                           "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const std::array<const char*, 10> kCentenas{
    "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1 to 999.
std::string Grupo(int n) {
    // Exactly 100 is "cem"; from 101 on, "cento" is used, so 150 gives "cento e cinquenta".
    if (n == 100) return "cem";
    std::vector<std::string> partes;
    if (n >= 100) partes.emplace_back(kCentenas[n / 100]);
    int resto = n % 100;
    if (resto >= 20) {
        partes.emplace_back(kDezenas[resto / 10]);
        // A zero unit adds nothing: 40 gives "quarenta", while 47 gives "quarenta e sete".
        if (resto % 10) partes.emplace_back(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes.emplace_back(kUnidades[resto]);
    }
    std::string out;
    for (const auto& p : partes)
        out += (out.empty() ? "" : " e ") + p;
    return out;
}

bool EmBranco(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The group's value with its scale word: "mil", "dois milhões".
std::string GrupoComEscala(int n, int escala) {
    switch (escala) {
    case 1:
        // One thousand is "mil", never "um mil"; millions and billions keep "um", so 1000000 gives
        // "um milhão".
        return n == 1 ? "mil" : Grupo(n) + " mil";
    case 2:
        return Grupo(n) + (n == 1 ? " milhão" : " milhões");
    case 3:
        return Grupo(n) + (n == 1 ? " bilhão" : " bilhões");
    default:
        return Grupo(n);
    }
}

} // namespace

std::string ExtensoInteiro(std::int64_t numero) {
    if (numero < 0 || numero > kMaximoInteiro)
        throw EConvertError("Valor fora da faixa do extenso: " + std::to_string(numero));
    if (numero == 0) return "zero";
    std::array<int, 4> grupos{};
    for (int i = 0; i < 4; ++i, numero /= 1000)
        grupos[i] = static_cast<int>(numero % 1000);
    int ultimo = 0;
    // This loop terminates because numero is nonzero here; ultimo ends as the lowest nonzero
    // group.
    while (grupos[ultimo] == 0)
        ++ultimo;
    std::string out;
    for (int i = 3; i >= 0; --i) {
        if (grupos[i] == 0) continue;
        if (!out.empty()) {
            // "e" only before the last group, and only when it reads as one
            // word group: below one hundred or a whole hundred.
            bool comE = i == ultimo && (grupos[i] < 100 || grupos[i] % 100 == 0);
            // 1100 gives "mil e cem", 1150 gives "mil cento e cinquenta", and 2001000 gives "dois
            // milhões e mil".
            out += comE ? " e " : " ";
        }
        out += GrupoComEscala(grupos[i], i);
    }
    return out;
}

std::string Extenso(Currency valor, const PalavrasMoeda& palavras) {
    if (valor < Currency{}) throw EConvertError("Valor negativo não tem extenso");
    // Rounded to whole cents before splitting, so the cents part stays within 0 to 99.
    std::int64_t centavosTotal = valor.RoundToCents();
    std::int64_t inteiro = centavosTotal / 100;
    int centavos = static_cast<int>(centavosTotal % 100);
    if (inteiro > kMaximoInteiro) throw EConvertError("Valor fora da faixa do extenso");

    bool semMoeda = EmBranco(palavras.singular) && EmBranco(palavras.plural) &&
                    EmBranco(palavras.centavoSingular) && EmBranco(palavras.centavoPlural);
    if (semMoeda) return ExtensoInteiro(inteiro);

    std::string out;
    // The integer part is left out only for an amount below one that has cents; 0.00 reads "zero"
    // followed by the plural word.
    if (inteiro > 0 || centavos == 0) {
        out = ExtensoInteiro(inteiro);
        // Whole millions take "de": 2000000 reads "dois milhões de" before the plural currency
        // word.
        if (inteiro >= 1'000'000 && inteiro % 1'000'000 == 0) out += " de";
        out += " " + (inteiro == 1 ? palavras.singular : palavras.plural);
    }
    if (centavos > 0) {
        if (!out.empty()) out += " e ";
        out += Grupo(centavos) + " " + (centavos == 1 ? palavras.centavoSingular : palavras.centavoPlural);
    }
    return out;
}

} // namespace zanto::shell
