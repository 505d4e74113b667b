// The host's side of a goods return, as far as the plug-in's goods-return
// services read it: it fills the shared screen for a return of one customer.
// Host code: the plug-in never links it (component zanto_host_screens).
//
// Every statement runs on the database component "Data_Base".
#pragma once

#include "goods_returns/host_screens/U_DevolucaoMercadoria.h"

namespace zanto::goods_returns {

// A return of the customer's goods (kind 0 "Devolução"), partial or full:
// sets the customer and the order, gives Q_TituloAberto the host's
// open-titles text (the customer's open titles; company and local company 0
// mean any) and opens Q_TituloDevolucao on the customer's first open title.
// An unknown customer raises Exception.
void AbreDevolucaoCliente(TF_DevolucaoMercadoria& tela, double cliente, bool integral);

// A return of an invoiced order's goods: the context from the order (its
// company, customer, invoice, grouping, the supplier of the customer's
// entity, the seal of its load), one work row per item of the order in
// TEMP_ITEM_PEDIDO (the whole quantity for a full return, half of
// it for a partial one, the returned value as the discount) and the remove-
// item button deleting the current one. `tipo` is the return kind 0-8.
// An unknown or cancelled order raises Exception.
void AbreDevolucaoPedido(TF_DevolucaoMercadoria& tela, double pedido, int tipo, bool integral, bool quebra);

} // namespace zanto::goods_returns
