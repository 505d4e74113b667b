// The host's side of the payables approval screen, as far as the approval
// detail of a goods return reads it. Host code: the plug-in never links it
// (component zanto_host_screens).
//
// Every statement runs on the database component "Data_Base".
#pragma once

#include "payables/host_screens/U_AprovacaoTituloPagar.h"

namespace zanto::payables {

// The approval of the goods return of a receivable title: Q_Devolucao on the
// title (SEQUENCIAL_TITULO_RECEBER, its number and the returned order),
// Q_TituloPagar on the title's company (CODIGO_EMPRESA) with the count of
// its payable titles waiting for approval, and the timer stopped, as the
// host does before it opens a detail. An unknown title raises Exception.
void AbreAprovacaoDevolucao(TF_AprovacaoTituloPagar& tela, double tituloReceber);

// The newest receivable title that a goods return touched (an order with
// returned items), 0 when there is none.
double TituloDevolucaoMaisRecente();

} // namespace zanto::payables
