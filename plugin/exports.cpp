// The five C-linkage exports the host calls, in its order: DBSync once, the
// ex_ exports any number of times, LibExit once, then the unload.
//
// None of them catches anything: an error goes back to the host's call as a
// C++ exception of the platform's error type (host and plug-in share the C++
// runtime and libzanto_platform.so). Errors raised later, while a user works
// in an opened screen, reach the error display instead.
#include "plugin/library.h"

#include "settlement/U_CustodiaChequeBradesco.h"
#include "shell/U_Datamodule_Library.h"

#include <sqlite3.h>

#define ZANTO_EXPORT extern "C" __attribute__((visibility("default")))

// The second value is the host's open sqlite3* connection; the others are
// the host's and mean nothing here.
ZANTO_EXPORT void DBSync(void*, void* handle, void*) {
    zanto::plugin::ExigeCarregada("DBSync");
    zanto::shell::ExecutaDBSync(static_cast<sqlite3*>(handle));
}

// The first value is ignored; the second is the modal flag (non-zero: modal).
ZANTO_EXPORT void ex_contrato(void*, void* modal) {
    zanto::plugin::ExigeCarregada("ex_contrato");
    zanto::shell::ExecutaContrato(modal != nullptr);
}

// The address of the host's variable holding its open TF_RemessaCustodiaCheque.
ZANTO_EXPORT void ex_remessa_custodia_cheque_bradesco(void* enderecoDaVariavel) {
    zanto::settlement::GeraRemessaCustodiaBradesco(enderecoDaVariavel);
}

// The address of the host's variable holding its open TF_RetornoCustodiaChequeDetalhe.
ZANTO_EXPORT void ex_retorno_custodia_cheque_bradesco(void* enderecoDaVariavel) {
    zanto::settlement::ProcessaRetornoCustodiaBradesco(enderecoDaVariavel);
}

ZANTO_EXPORT void LibExit() { zanto::plugin::Encerra(); }
