// The trace of one formula evaluation as a workbook a spreadsheet opens: the
// formula's frame (FormulaPlanilha) on the first sheet, "Sheet1". A1 reads
// "RESULTADO_FORMULA:" and B1 holds the formula with the value we computed;
// A2, A3 ... read "<NOME>:" and B2, B3 ... hold the values (an empty variable
// leaves its cell empty). Captions are blue; every cell of column B carries
// its workbook-level name. Names a spreadsheet cannot take (a cell-like
// "B3", blanks) are left out rather than spoil the file.
#pragma once

#include "platform/core/formula.h"

#include <string>

namespace zanto {

inline constexpr const char* kNomeResultadoFormula = "RESULTADO_FORMULA";

// Writes the workbook (Office Open XML inside, whatever the extension);
// the writer's own temporary files go into `pastaTemporaria` (a private
// folder, never the one every user shares). false when the file could not be
// written.
bool GravaPastaFormula(const std::string& arquivo, const FormulaPlanilha& formula,
                       const ResultadoFormula& resultado, const std::string& pastaTemporaria);

} // namespace zanto
