// Fixed-width records of the bank collection files (CNAB240 and CNAB400).
//
// Positions are 1-based and inclusive, as the bank manuals print them. A
// value that identifies or counts (a number, a key, a document number, an
// amount, a date, a CEP) is never cut: wider than its field it is refused
// with an error naming the record's owner (the title) and the field, since a
// cut one is a silent wrong instruction to the bank. Free text (names,
// addresses, districts, cities, instructions) is cut to its field, as the
// banks read it (TextoLivre).
//
// Lines are 8-bit text, one byte per column: records written here hold only
// ASCII, and a received line is indexed by byte; LerTexto turns a received
// text field into UTF-8.
//
// Watch out: amounts are whole cents rounded half away from zero, the same
// rule as the barcode's value field (Currency::RoundToCents). Two-digit years
// read from a file above 69 are 19yy, the others 20yy; a zero date is written
// and read as zeros.
#pragma once

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

#include <string>
#include <string_view>
#include <vector>

namespace zanto::cb {
class TcbTitulo;
}

namespace zanto::cb::cnab {

// A fixed-width record under construction, filled with blanks. `dono` names
// the record in refusals and opens their message: DonoTitulo(titulo) for a
// detail, "Cabeçalho da remessa" and the like otherwise.
class Registro {
public:
    Registro(int largura, std::string dono);

    // Right-aligned, '0' padded; digits only. Leading zeros beyond the width
    // are dropped, since the number still fits.
    void Numero(int ini, int fim, std::string_view digitos, std::string_view campo);
    // Right-aligned, '0' padded; the value must be >= 0.
    void Numero(int ini, int fim, long long valor, std::string_view campo);
    // Left-aligned, blank padded; folded to upper-case ASCII as FormatarCampo does.
    void Texto(int ini, int fim, std::string_view texto, std::string_view campo);
    // The same for free text, cut to the field after the folding (one byte a
    // character by then, so a cut never splits one).
    void TextoLivre(int ini, int fim, std::string_view texto, std::string_view campo);
    // The amount in units of 10^-decimais (0..4), half away from zero; >= 0.
    void Valor(int ini, int fim, Currency valor, std::string_view campo, int decimais = 2);
    // "DDMMAA" or "DDMMAAAA"; the zero date is written as zeros.
    void Data(int ini, int fim, TDateTime data, std::string_view formato, std::string_view campo);
    // Left- or right-aligned text padded with `enchimento`, folded as Texto
    // (a CEP "left-aligned and filled with 0", a state right-aligned).
    void Ajustado(int ini, int fim, std::string_view texto, std::string_view campo, bool aEsquerda,
                  char enchimento);
    // Writes the characters as they are (a constant of the layout); they must fill the field.
    void Literal(int ini, int fim, std::string_view texto, std::string_view campo);

    const std::string& Linha() const { return linha_; }
    const std::string& Dono() const { return dono_; }

private:
    std::string& Area(int ini, int fim, std::string_view campo);
    [[noreturn]] void NaoCabe(int ini, int fim, std::string_view campo, std::string_view valor) const;
    void Por(int ini, int fim, std::string_view texto);

    std::string linha_;
    std::string dono_;
};

// "Título <NumeroDocumento> / seu número <SeuNumero>", the owner of a detail.
std::string DonoTitulo(const TcbTitulo& titulo);

// Amount rounded half away from zero to 10^-decimais units (0..4 decimals).
long long UnidadesValor(Currency valor, int decimais = 2);
// The two-digit-year window of received files.
int AnoQuatroDigitos(int anoDoisDigitos);

// Readers of a received line; a line shorter than fim is an error (ECobrancaError).
std::string_view Campo(std::string_view linha, int ini, int fim);
// Blanks around the digits are ignored, an all-blank field is 0; anything else is an error.
long long LerNumero(std::string_view linha, int ini, int fim);
// The files' 8-bit code page (Windows-1252) to and from UTF-8. A character
// the code page lacks is refused, never replaced.
std::string DeCp1252(std::string_view texto);
std::string ParaCp1252(std::string_view texto);

// A text field of a received line, 8-bit code page turned into UTF-8,
// trailing blanks (the layout's padding) dropped.
std::string LerTexto(std::string_view linha, int ini, int fim);
Currency LerValor(std::string_view linha, int ini, int fim, int decimais = 2);
// Zeros or blanks give the zero date; an impossible date is an error.
TDateTime LerData(std::string_view linha, int ini, int fim, std::string_view formato);

// The number of lines before the empty ones a file saved with extra line
// breaks has at its end (a blank line between records is no such line).
std::size_t SemVaziasNoFim(const std::vector<std::string>& linhas);
// The record's own number at ini-fim must be `esperado`: a record repeated,
// lost or moved breaks the count.
void ConferirSequencia(std::string_view linha, int ini, int fim, long long esperado, std::string_view campo);

} // namespace zanto::cb::cnab
