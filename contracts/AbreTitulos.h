// How a contract opens the title screens of the payables and receivables.
// Neither title list is ever shown: each opener creates the list into its
// global (F_Titulo_Pagar, F_Titulo_Receber_Novo), since the record screens
// and checks reach it only through that variable, binds the list's query for
// one title or inserts a row, and shows the list's record screen, which
// saves the title itself. Afterwards the list is freed on every path, also
// when a step fails; the record screen that opened it gets its main query
// back and then runs `reabre` (its own lists), also on failure, where a
// failure of `reabre` gives way to the first error.
#pragma once

#include "platform/core/variant.h"

#include <functional>

namespace zanto {
class TComponent;
class TQuery;
} // namespace zanto

namespace zanto::shell {
class TRecordCore;
} // namespace zanto::shell

namespace zanto::payables {
class TF_Titulo_Pagar;
} // namespace zanto::payables

namespace zanto::receivables {
class TF_Titulo_Receber_Novo;
} // namespace zanto::receivables

namespace zanto::contracts {

// Who opens a title list.
struct Abridor {
    // The list's owner: the contract record screen, or the application.
    TComponent* dono = nullptr;
    // The screen whose main query is set back afterwards (null: none).
    shell::TRecordCore* registro = nullptr;
    // Runs after the list is freed, on every path.
    std::function<void()> reabre;
};

// A payable title for a contract: the list's show step runs unseen, it is
// opened for the title of key 1 (at most one row), a row is inserted with
// the list's defaults, `preenche` writes what the contract gives, and the
// record screen edits it modally.
void IncluiTituloPagar(const Abridor& a, double valorContrato,
                       const std::function<void(payables::TF_Titulo_Pagar&, TQuery&)>& preenche);

// How a stored payable is opened for a change.
struct AlteracaoPagar {
    double valorContrato = 0;
    // A loan's instalment runs the list's show step first; a contract's
    // title does not, and gives the list its initial text itself.
    bool passoMostrar = false;
    // The title belongs to a working-capital instalment.
    bool capitalGiro = false;
    // The title's purchase invoice is closed.
    bool notaEntradaFechada = false;
    // After the record screen closed, with the list still there.
    std::function<void(payables::TF_Titulo_Pagar&)> depois;
};

// One stored payable by its key, whatever its status, through the list's
// Alter entry.
void AlteraTituloPagar(const Abridor& a, const Variant& chave, const AlteracaoPagar& como);

// A receivable title for a contract: the list's show step runs unseen (it
// leaves the list's query open), a row is inserted with the list's defaults,
// `preenche` writes what the contract gives, and the record screen edits it
// modally.
void IncluiTituloReceber(const Abridor& a,
                         const std::function<void(receivables::TF_Titulo_Receber_Novo&, TQuery&)>& preenche);

// One stored receivable by its key, whatever its status, through the list's
// Alter entry.
void AlteraTituloReceber(const Abridor& a, const Variant& chave);

} // namespace zanto::contracts
