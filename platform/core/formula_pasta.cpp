/*
 * Writes a formula's frame into a one-sheet workbook through libxlsxwriter. Column A gets the
 * captions, and column B gets the formula and the values. Each caption whose name passes
 * NomeAceito also becomes a workbook-level name pointing at its B cell. The workbook is created,
 * filled row by row, and reaches the disk only in workbook_close, whose status is the function's
 * result.
 */
#include "platform/core/formula_pasta.h"

#include "platform/core/text.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace zanto {

namespace {

constexpr const char* kFolha = "Sheet1";

// A name a spreadsheet takes: a letter or "_" first, then letters, digits,
// "_" or "."; never a cell ("B3", "XFD1") nor "R", "C" or an R1C1 cell.
bool NomeAceito(const std::string& nome) {
    // The first character must be an ASCII letter or "_". The loop then checks every character,
    // the first included, against the wider set.
    if (nome.empty() || !(std::isalpha(static_cast<unsigned char>(nome[0])) || nome[0] == '_')) return false;
    for (char c : nome)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) return false;
    const std::string n = UpperCase(nome);
    if (n == "R" || n == "C") return false;
    std::size_t k = 0;
    while (k < n.size() && std::isalpha(static_cast<unsigned char>(n[k])))
        ++k;
    const bool digitos =
        k < n.size() && std::all_of(n.begin() + static_cast<std::ptrdiff_t>(k), n.end(),
                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    // A run of one to three letters followed only by digits reads as an A1 cell, so "B3" and
    // "XFD1" are refused. "ABCD1" (four letters) passes, and so does a bare "B", since no digits
    // follow it.
    if (k >= 1 && k <= 3 && digitos) return false;
    // After an initial "R", a name holding a "C" and nothing but "C"s and digits reads as R1C1. So
    // "R1C1", "RC2" and "R2C" are refused, while "RCX" is kept.
    if (n[0] == 'R' && n.find('C') != std::string::npos) {
        const bool r1c1 = std::all_of(n.begin() + 1, n.end(), [](char c) {
            return c == 'C' || std::isdigit(static_cast<unsigned char>(c));
        });
        if (r1c1) return false;
    }
    return true;
}

// Celula(3) gives "=Sheet1!$B$3", an absolute reference, so the defined name never shifts with the
// cell that uses it.
std::string Celula(std::size_t linha) { return std::string("=") + kFolha + "!$B$" + std::to_string(linha); }

} // namespace

bool GravaPastaFormula(const std::string& arquivo, const FormulaPlanilha& formula,
                       const ResultadoFormula& resultado, const std::string& pastaTemporaria) {
    // An empty folder is refused before any file is opened.
    if (pastaTemporaria.empty()) return false;
    lxw_workbook_options opcoes{};
    // The options field takes a non-const char*. The caller's string stays alive until
    // workbook_close, which ends this call.
    opcoes.tmpdir = const_cast<char*>(pastaTemporaria.c_str());
    lxw_workbook* pasta = workbook_new_opt(arquivo.c_str(), &opcoes);
    if (!pasta) return false;
    lxw_worksheet* folha = workbook_add_worksheet(pasta, kFolha);
    lxw_format* azul = workbook_add_format(pasta);
    format_set_font_color(azul, LXW_COLOR_BLUE);

    std::set<std::string> definidos;
    // The set holds upper-cased names, so a later repeat of a name gets neither a caption nor a
    // defined name. libxlsxwriter rows are zero-based, so linha 1 is sheet row 1 (A1).
    auto define = [&](const std::string& nome, std::size_t linha) {
        // A spreadsheet's names ignore case: the first of a repeated name holds.
        if (!definidos.insert(UpperCase(nome)).second) return;
        worksheet_write_string(folha, static_cast<lxw_row_t>(linha - 1), 0, (nome + ":").c_str(), azul);
        if (NomeAceito(nome)) workbook_define_name(pasta, nome.c_str(), Celula(linha).c_str());
    };

    // The result's name is taken first, so a variable named RESULTADO_FORMULA in any case loses
    // its caption and name.
    define(kNomeResultadoFormula, 1);
    // A formula that did not compile leaves B1 empty. Otherwise the normalized text is stored with
    // resultado.valor as its cached value.
    if (formula.Definida())
        worksheet_write_formula_num(folha, 0, 1, formula.FormulaNormalizada().c_str(), nullptr,
                                    resultado.valor);
    const auto& nomes = formula.Variaveis();
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        define(nomes[i], i + 2);
        // Zero-based row i+1 is sheet row i+2, the same row define captioned. An empty variable
        // writes nothing.
        if (auto v = formula.Valor(i))
            worksheet_write_number(folha, static_cast<lxw_row_t>(i + 1), 1, *v, nullptr);
    }
    return workbook_close(pasta) == LXW_NO_ERROR;
}

} // namespace zanto
