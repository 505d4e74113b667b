// Spreadsheet formulas over named variables, evaluated by muparser.
//
// The frame is a one-sheet workbook: the result lives in B1 and each variable,
// in the order given, in B2, B3 ... A formula may name a variable (without
// regard to case) or its cell ("B3", "$B$3"); a variable without a value is
// an empty cell and counts as 0. The syntax is a spreadsheet's: an optional
// leading "=", numbers with a decimal point, + - * / ^ (left to right, unary
// minus binding tighter than "^"), the comparisons = <> < > <= >= giving 1 or
// 0, "," or ";" between arguments, and the functions ROUND, ROUNDUP,
// ROUNDDOWN, TRUNC, INT, ABS, MAX, MIN, POWER, IF, AND, OR, NOT. Anything
// else (text, other functions or cells, "&", "%") is refused with a message,
// as are division by zero, a result that is not a finite number, rounding
// digits that are not a finite number an int holds, and nesting (brackets,
// arguments, unary signs) more than 200 levels deep.
//
// Watch out: ROUND and its kin work on the value as a spreadsheet shows it
// (15 significant digits), so ROUND(1.005;2) is 1.01 although the double is
// a hair below 1.005; halves go away from zero.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

struct ResultadoFormula {
    bool ok = false;
    double valor = 0;
    std::string erro; // set when !ok
};

class FormulaPlanilha {
public:
    // The variables' frame, B2 onwards. A name given twice (in any case)
    // keeps its first cell.
    explicit FormulaPlanilha(std::vector<std::string> variaveis);
    ~FormulaPlanilha();
    FormulaPlanilha(const FormulaPlanilha&) = delete;
    FormulaPlanilha& operator=(const FormulaPlanilha&) = delete;

    const std::vector<std::string>& Variaveis() const { return nomes_; }

    // Compiles the formula; an empty text when it is fine, else the error.
    // A formula that does not compile evaluates to that error.
    std::string Define(std::string_view formula);
    // The formula as a spreadsheet stores it: without the leading "=", every
    // argument separator a ",".
    const std::string& FormulaNormalizada() const { return normalizada_; }
    bool Definida() const { return erroDefinicao_.empty(); }

    // The value of the variable at frame position i (0 is B2); nullopt
    // empties it.
    void Valor(std::size_t i, std::optional<double> v);
    std::optional<double> Valor(std::size_t i) const;
    // Every variable empty.
    void Limpa();

    ResultadoFormula Calcula() const;

private:
    struct Motor;
    std::vector<std::string> nomes_;
    std::vector<std::optional<double>> valores_;
    std::string normalizada_;
    std::string erroDefinicao_;
    std::unique_ptr<Motor> motor_;
};

// One evaluation without a kept frame: names and values side by side.
ResultadoFormula CalculaFormula(std::string_view formula, const std::vector<std::string>& nomes,
                                const std::vector<std::optional<double>>& valores);

} // namespace zanto
