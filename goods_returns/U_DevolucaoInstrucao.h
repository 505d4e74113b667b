// The goods-return wizard's way into the collection-instruction screen
// ("Instruções"): the screen opened in return mode over the return's titles.
#pragma once

#include "goods_returns/host_screens/U_DevolucaoMercadoria.h"

#include <optional>
#include <string>

namespace zanto::goods_returns {

// The instruction the wizard presets: its code and description.
struct InstrucaoPresetada {
    std::string codigo;
    std::string descricao;
};

// Creates the instruction screen owned by `assistente` into its global, in
// return mode: the return's kind, extent, totals and parameters handed over
// as values; its title list given the goods-return screen's title query with
// SEQUENCIAL_PEDIDO = `pedido`, opened; the search column and operator lists
// and Pesquisar disabled, and for the ordinary step (`integral` false) also
// the period box, the company list and "Selecionar Todos"; the code edit and
// its label preset from `instrucao` (nullopt leaves them as the screen shows
// them). Shows it modally and releases it, also after an error.
void AbreInstrucaoDevolucao(TComponent* assistente, TF_DevolucaoMercadoria& devolucao, double pedido,
                            const std::optional<InstrucaoPresetada>& instrucao, bool integral);

} // namespace zanto::goods_returns
