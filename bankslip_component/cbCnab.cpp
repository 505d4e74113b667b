/*
 * Builds and reads the fixed-width lines of the bank collection files. A Registro starts as a line
 * of blanks of the given width. Each writer checks the field's positions through Area, turns the
 * value into exactly the field's width, and splices it in through Por. A value that does not fit
 * is refused through NaoCabe, with a message that opens with the record's owner. The readers cut a
 * field out with Campo, which checks its bounds, then parse it as a number, amount, date or text;
 * DeCp1252 and ParaCp1252 share the Cp1252Alto table.
 */
#include "bankslip_component/cbCnab.h"

#include "bankslip_component/cbModel.h"
#include "bankslip_component/cbUtil.h"
#include "platform/core/text.h"

#include <cstdio>
#include <limits>

namespace zanto::cb::cnab {

namespace {

// Formats a range for messages: (5, 9) gives "5-9".
std::string Posicoes(int ini, int fim) { return std::to_string(ini) + "-" + std::to_string(fim); }

// An empty view counts as all digits, so Numero writes an empty digit string as a field of zeros.
bool SoDigitos(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Indexed by 4 - decimais, it gives the divisor from Currency's raw value to units of
// 10^-decimais; that index is why decimais must stay within 0..4.
constexpr long long Potencia10[] = {1, 10, 100, 1000, 10000};

// Guards the Potencia10 index used by UnidadesValor and LerValor.
void ConferirDecimais(int decimais) {
    if (decimais < 0 || decimais > 4)
        throw ECobrancaError("Número de casas decimais inválido: " + std::to_string(decimais));
}

// The layouts know two date forms; anything else is a fault of the caller.
bool AnoCurto(std::string_view formato) {
    if (formato == "DDMMAA") return true;
    if (formato == "DDMMAAAA") return false;
    throw ECobrancaError("Formato de data desconhecido: " + std::string(formato));
}

// Pads with zeros on the left but never cuts: Digitos(42, 5) gives "00042" and Digitos(123456, 3)
// gives "123456". Callers catch the second case by comparing the length with the width.
std::string Digitos(long long v, int largura) {
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) < largura) s.insert(0, largura - s.size(), '0');
    return s;
}

// Upper-case ASCII, trimmed, as FormatarCampo folds it. FormatarCampo turns
// every character (even a broken UTF-8 byte) into one byte, so padding to the
// byte length and trimming again gives the folded text whole.
std::string Dobrado(std::string_view texto) {
    std::string dobrado = FormatarCampo(texto, static_cast<int>(texto.size()), true, ' ');
    while (!dobrado.empty() && dobrado.back() == ' ')
        dobrado.pop_back();
    return dobrado;
}

} // namespace

// A negative width gives an empty line, so Area then refuses every field.
Registro::Registro(int largura, std::string dono)
    : linha_(static_cast<std::size_t>(largura > 0 ? largura : 0), ' '), dono_(std::move(dono)) {}

// Every writer calls this first, so a field outside the line is refused before its value is looked
// at: on a 400-column line, 395-401 fails. The returned reference goes unused.
std::string& Registro::Area(int ini, int fim, std::string_view campo) {
    if (ini < 1 || fim < ini || fim > static_cast<int>(linha_.size()))
        throw ECobrancaError("Campo " + std::string(campo) + " fora do registro: posições " +
                             Posicoes(ini, fim) + " de " + std::to_string(linha_.size()));
    return linha_;
}

// The message shows the value as given, the range and the width, e.g. "(posições 5-9, 5
// caracteres)".
void Registro::NaoCabe(int ini, int fim, std::string_view campo, std::string_view valor) const {
    throw ECobrancaError(dono_ + ": o valor \"" + std::string(valor) + "\" não cabe no campo " +
                         std::string(campo) + " (posições " + Posicoes(ini, fim) + ", " +
                         std::to_string(fim - ini + 1) + " caracteres)");
}

// Callers pass exactly fim-ini+1 bytes; any other length would change the line's length and shift
// every later column.
void Registro::Por(int ini, int fim, std::string_view texto) {
    linha_.replace(static_cast<std::size_t>(ini - 1), static_cast<std::size_t>(fim - ini + 1), texto);
}

void Registro::Numero(int ini, int fim, std::string_view digitos, std::string_view campo) {
    Area(ini, fim, campo);
    if (!SoDigitos(digitos))
        throw ECobrancaError(dono_ + ": o campo " + std::string(campo) + " aceita apenas algarismos, não \"" +
                             std::string(digitos) + "\"");
    const int largura = fim - ini + 1;
    std::string_view d = digitos;
    // Zeros are dropped only while the number is too wide: "000123" in a 4-wide field loses two
    // zeros and becomes "0123".
    while (static_cast<int>(d.size()) > largura && d.front() == '0')
        d.remove_prefix(1);
    if (static_cast<int>(d.size()) > largura) NaoCabe(ini, fim, campo, digitos);
    std::string s(static_cast<std::size_t>(largura) - d.size(), '0');
    s.append(d);
    Por(ini, fim, s);
}

void Registro::Numero(int ini, int fim, long long valor, std::string_view campo) {
    Area(ini, fim, campo);
    if (valor < 0)
        throw ECobrancaError(dono_ + ": o campo " + std::string(campo) + " não aceita valor negativo (" +
                             std::to_string(valor) + ")");
    const int largura = fim - ini + 1;
    // For 42 in positions 1-5 this gives "00042"; for 123456 it gives six digits, and the next
    // line refuses them.
    std::string s = Digitos(valor, largura);
    if (static_cast<int>(s.size()) > largura) NaoCabe(ini, fim, campo, s);
    Por(ini, fim, s);
}

void Registro::Texto(int ini, int fim, std::string_view texto, std::string_view campo) {
    Ajustado(ini, fim, texto, campo, true, ' ');
}

void Registro::TextoLivre(int ini, int fim, std::string_view texto, std::string_view campo) {
    Area(ini, fim, campo);
    std::string dobrado = Dobrado(texto);
    const std::size_t largura = static_cast<std::size_t>(fim - ini + 1);
    // The cut comes after folding, so "São Paulo" in 5 columns is written as "SAO P".
    if (dobrado.size() > largura) dobrado.resize(largura);
    dobrado.append(largura - dobrado.size(), ' ');
    Por(ini, fim, dobrado);
}

void Registro::Ajustado(int ini, int fim, std::string_view texto, std::string_view campo, bool aEsquerda,
                        char enchimento) {
    Area(ini, fim, campo);
    const int largura = fim - ini + 1;
    std::string dobrado = Dobrado(texto);
    // The refusal quotes the caller's text, not the folded one.
    if (static_cast<int>(dobrado.size()) > largura) NaoCabe(ini, fim, campo, texto);
    const std::size_t falta = static_cast<std::size_t>(largura) - dobrado.size();
    // A CEP "1234" in 8 columns filled with '0' becomes "12340000"; with aEsquerda false the
    // padding goes in front.
    if (aEsquerda)
        dobrado.append(falta, enchimento);
    else
        dobrado.insert(0, falta, enchimento);
    Por(ini, fim, dobrado);
}

void Registro::Valor(int ini, int fim, Currency valor, std::string_view campo, int decimais) {
    Area(ini, fim, campo);
    if (valor < Currency())
        throw ECobrancaError(dono_ + ": o campo " + std::string(campo) + " não aceita valor negativo");
    // With 3 decimals, a raw 123456 has divisor 10, q 12345 and r 6. Since 12 >= 10 this rounds to
    // 12346, which is written as "0000000012346" in 13 columns.
    const long long unidades = UnidadesValor(valor, decimais);
    const int largura = fim - ini + 1;
    const std::string s = Digitos(unidades, largura);
    if (static_cast<int>(s.size()) > largura) NaoCabe(ini, fim, campo, s);
    Por(ini, fim, s);
}

void Registro::Data(int ini, int fim, TDateTime data, std::string_view formato, std::string_view campo) {
    Area(ini, fim, campo);
    const bool curto = AnoCurto(formato);
    const int largura = fim - ini + 1;
    // The field must be exactly 6 or 8 wide to match the format, so neither form is ever padded or
    // cut.
    if (largura != (curto ? 6 : 8))
        throw ECobrancaError("Campo " + std::string(campo) + " (posições " + Posicoes(ini, fim) +
                             ") não tem a largura do formato " + std::string(formato));
    // The zero date is written as a field of zeros, which LerData reads back as the zero date.
    if (data.value == 0.0) {
        Por(ini, fim, std::string(static_cast<std::size_t>(largura), '0'));
        return;
    }
    const YMD d = DecodeDate(data);
    // A year outside 1..9999 would not fit the four-digit form, so it is refused for both forms.
    if (d.year < 1 || d.year > 9999)
        throw ECobrancaError(dono_ + ": data inválida no campo " + std::string(campo));
    // Day, month, then the year's last two digits or all four, each padded with zeros.
    std::string s =
        Digitos(d.day, 2) + Digitos(d.month, 2) + (curto ? Digitos(d.year % 100, 2) : Digitos(d.year, 4));
    Por(ini, fim, s);
}

void Registro::Literal(int ini, int fim, std::string_view texto, std::string_view campo) {
    Area(ini, fim, campo);
    // The text must fill the field exactly; one that is shorter is refused as well as one that is
    // longer.
    if (static_cast<int>(texto.size()) != fim - ini + 1) NaoCabe(ini, fim, campo, texto);
    Por(ini, fim, texto);
}

std::string DonoTitulo(const TcbTitulo& titulo) {
    return "Título " + titulo.NumeroDocumento + " / seu número " + titulo.SeuNumero;
}

long long UnidadesValor(Currency valor, int decimais) {
    ConferirDecimais(decimais);
    // Two decimals use RoundToCents, so the files and the barcode round the same way.
    if (decimais == 2) return valor.RoundToCents();
    const long long divisor = Potencia10[4 - decimais];
    // Division truncates toward zero and r keeps raw's sign. With 1 decimal, raw -1500 gives q -1
    // and r -500; since -1000 <= -1000, q becomes -2.
    long long q = valor.raw() / divisor, r = valor.raw() % divisor;
    // Half away from zero, as RoundToCents.
    if (2 * r >= divisor)
        ++q;
    else if (2 * r <= -divisor)
        --q;
    return q;
}

int AnoQuatroDigitos(int anoDoisDigitos) {
    // 69 gives 2069 and 70 gives 1970.
    return anoDoisDigitos > 69 ? 1900 + anoDoisDigitos : 2000 + anoDoisDigitos;
}

std::string_view Campo(std::string_view linha, int ini, int fim) {
    if (ini < 1 || fim < ini) throw ECobrancaError("Posições inválidas: " + Posicoes(ini, fim));
    if (static_cast<int>(linha.size()) < fim)
        throw ECobrancaError("Linha com " + std::to_string(linha.size()) +
                             " caracteres não contém as posições " + Posicoes(ini, fim));
    // The bounds were checked above, so substr gets a valid offset and count.
    return linha.substr(static_cast<std::size_t>(ini - 1), static_cast<std::size_t>(fim - ini + 1));
}

long long LerNumero(std::string_view linha, int ini, int fim) {
    std::string_view c = Campo(linha, ini, fim);
    // The untrimmed field is kept for the error message.
    const std::string_view original = c;
    // Blanks on both sides are dropped, so an all-blank field leaves an empty view and yields 0.
    while (!c.empty() && c.front() == ' ')
        c.remove_prefix(1);
    while (!c.empty() && c.back() == ' ')
        c.remove_suffix(1);
    long long v = 0;
    for (char ch : c) {
        if (ch < '0' || ch > '9')
            throw ECobrancaError("Posições " + Posicoes(ini, fim) + ": \"" +
                                 TextoLegivel(DeCp1252(original)) + "\" não é um número");
        const int d = ch - '0';
        // This refuses any digit that would take v * 10 + d past the largest long long.
        if (v > (std::numeric_limits<long long>::max() - d) / 10)
            throw ECobrancaError("Posições " + Posicoes(ini, fim) + ": \"" +
                                 TextoLegivel(DeCp1252(original)) + "\" é grande demais");
        v = v * 10 + d;
    }
    return v;
}

namespace {
// Windows-1252 at 0x80-0x9F; 0 marks the five unassigned bytes, kept as the
// Latin-1 control characters of the same number.
constexpr char32_t Cp1252Alto[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

std::string DeCp1252(std::string_view texto) {
    std::u32string u;
    u.reserve(texto.size());
    // Bytes below 0x80 and from 0xA0 up keep their own code point. Bytes 0x80-0x9F go through the
    // table, except the unassigned ones, which stay as they are.
    for (char ch : texto) {
        const auto b = static_cast<unsigned char>(ch);
        char32_t c = b;
        if (b >= 0x80 && b < 0xA0 && Cp1252Alto[b - 0x80] != 0) c = Cp1252Alto[b - 0x80];
        u.push_back(c);
    }
    return U32ToUtf8(u);
}

std::string ParaCp1252(std::string_view texto) {
    // Pure ASCII is returned as a copy, without going through UTF-8 decoding.
    bool ascii = true;
    for (char ch : texto)
        if (static_cast<unsigned char>(ch) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return std::string(texto);
    std::string saida;
    for (char32_t c : Utf8ToU32(texto)) {
        // These code points are the same byte in the code page.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            saida.push_back(static_cast<char>(c));
            continue;
        }
        int b = -1;
        // A match at index i gives the byte 0x80 + i.
        for (int i = 0; i < 32; ++i)
            if (Cp1252Alto[i] == c) b = 0x80 + i;
        if (b < 0)
            throw ECobrancaError("Caractere U+" + [c] {
                char h[16];
                std::snprintf(h, sizeof h, "%04X", static_cast<unsigned>(c));
                return std::string(h);
            }() + " não tem representação no código de página do arquivo");
        saida.push_back(static_cast<char>(b));
    }
    return saida;
}

std::string LerTexto(std::string_view linha, int ini, int fim) {
    std::string_view c = Campo(linha, ini, fim);
    // Only trailing blanks are padding; leading blanks are kept.
    while (!c.empty() && c.back() == ' ')
        c.remove_suffix(1);
    return DeCp1252(c);
}

Currency LerValor(std::string_view linha, int ini, int fim, int decimais) {
    ConferirDecimais(decimais);
    const long long v = LerNumero(linha, ini, fim);
    // "0000012345" with 2 decimals reads 12345 and multiplies by 100 to the raw 1234500.
    const long long fator = Potencia10[4 - decimais];
    // This refuses a product that would overflow before it is made.
    if (v > std::numeric_limits<long long>::max() / fator)
        throw ECobrancaError("Posições " + Posicoes(ini, fim) + ": valor grande demais");
    return Currency::FromRaw(v * fator);
}

TDateTime LerData(std::string_view linha, int ini, int fim, std::string_view formato) {
    const bool curto = AnoCurto(formato);
    const int largura = fim - ini + 1;
    if (largura != (curto ? 6 : 8))
        throw ECobrancaError("Posições " + Posicoes(ini, fim) + " não têm a largura do formato " +
                             std::string(formato));
    const std::string_view c = Campo(linha, ini, fim);
    // A field of only blanks or only zeros is the zero date.
    if (c.find_first_not_of(' ') == std::string_view::npos ||
        c.find_first_not_of('0') == std::string_view::npos)
        return TDateTime();
    if (!SoDigitos(c))
        throw ECobrancaError("Posições " + Posicoes(ini, fim) + ": \"" + TextoLegivel(DeCp1252(c)) +
                             "\" não é uma data");
    // Day and month are fixed two-digit pairs; the year is the rest, two or four digits.
    const int dia = (c[0] - '0') * 10 + (c[1] - '0');
    const int mes = (c[2] - '0') * 10 + (c[3] - '0');
    int ano = 0;
    for (std::size_t i = 4; i < c.size(); ++i)
        ano = ano * 10 + (c[i] - '0');
    if (curto) ano = AnoQuatroDigitos(ano);
    // An impossible day is refused, e.g. day 31 with month 02.
    if (!IsValidDate(ano, mes, dia))
        throw ECobrancaError("Posições " + Posicoes(ini, fim) + ": \"" + TextoLegivel(DeCp1252(c)) +
                             "\" não é uma data válida");
    return EncodeDate(ano, mes, dia);
}

std::size_t SemVaziasNoFim(const std::vector<std::string>& linhas) {
    // {"A", "", "B", "", ""} gives 3, because only the empty lines at the end are dropped.
    std::size_t n = linhas.size();
    while (n > 0 && linhas[n - 1].empty())
        --n;
    return n;
}

void ConferirSequencia(std::string_view linha, int ini, int fim, long long esperado, std::string_view campo) {
    const std::string_view c = Campo(linha, ini, fim);
    // SoDigitos runs first, so a field padded with blanks, which LerNumero would accept, is
    // refused here. The expected value is shown padded to the width, e.g. 5 in six columns as
    // "000005".
    if (!SoDigitos(c) || LerNumero(linha, ini, fim) != esperado)
        throw ECobrancaError(std::string(campo) + " (posições " + Posicoes(ini, fim) + ") é \"" +
                             TextoLegivel(DeCp1252(c)) + "\" em vez de " + Digitos(esperado, fim - ini + 1));
}

} // namespace zanto::cb::cnab
