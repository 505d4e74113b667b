// The goods-return wizard's way into the settlement screen ("Baixar
// Título"): the screen opened in return mode over the return's customer.
#pragma once

#include "goods_returns/host_screens/U_DevolucaoMercadoria.h"

namespace zanto::goods_returns {

// Creates the settlement screen owned by `assistente` into its global, in
// return mode (full return for kinds 0 and 1 returned in full), over the
// goods-return screen's open titles: both company lists at 0 (the local list
// offers the companies with "<Todas>"), today as base date, the criterion
// Cliente with the return's customer, and those controls locked. Shows it
// modally and releases it.
void AbreLiquidacaoDevolucao(TComponent* assistente, TF_DevolucaoMercadoria& devolucao);

} // namespace zanto::goods_returns
