// The host's side of cheque custody: what the host program does around the
// two custody exports. It fills the shared screens from the database, and
// after a return import saves (or drops) what the import left. Host code:
// the plug-in never links it (component zanto_host_screens).
//
// Every statement runs on the database component "Data_Base".
#pragma once

#include "settlement/host_screens/U_RemessaCustodiaCheque.h"
#include "settlement/host_screens/U_RetornoCustodiaChequeDetalhe.h"

#include "platform/core/datetime.h"

#include <optional>
#include <string>

namespace zanto::settlement {

// Prepares a send of one custody batch: opens a transaction (unless one is
// open), stamps the batch's DATA_ENVIO with the server's date and time when
// it has none yet, opens Q_MainTable on the batch and
// Q_RemessaChequesCustodia on its cheques, and sets ArquivoRemessa. An
// unknown batch raises Exception. A batch sent before gives the date and
// time of that first send, which stays (and with it the file's bytes): the
// host tells the clerk so.
std::optional<TDateTime> AbreRemessaCustodia(TF_RemessaCustodiaCheque& tela, double idCustodiaCheque,
                                             const std::string& arquivo);

// After the remittance export returned: commits the stamp.
void ConcluiRemessaCustodia(TF_RemessaCustodiaCheque& tela);
// After a refused or failed export: closes the screen's queries and rolls
// the stamp back.
void DescartaRemessaCustodia(TF_RemessaCustodiaCheque& tela);

// The newest custody batch of an account with custody codes; 0 when none.
double UltimoLoteCustodia();

// The first account of bank 237 with a custody company code; 0 when none.
double ContaCustodiaPadrao();

// Starts a return import: opens a transaction (unless one is open), adds
// the return row for the account (date from the server, user, the
// account's company, the file's path), opens MainTable on it, joined with
// the account, and Q_RetornoCustodia on its (so far no) items, both with
// cached updates. An unknown account raises Exception.
void AbreRetornoCustodia(TF_RetornoCustodiaChequeDetalhe& tela, const std::string& arquivo,
                         double sequencialContaCorrente);

// The host's save after a successful import: posts and applies the return
// row, clears both caches and commits.
void GravaRetornoCustodia(TF_RetornoCustodiaChequeDetalhe& tela);

// After a refused or failed import: cancels both caches and rolls the
// transaction back, so neither the return row nor any item stays.
void DescartaRetornoCustodia(TF_RetornoCustodiaChequeDetalhe& tela);

} // namespace zanto::settlement
