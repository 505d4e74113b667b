// The harness job "bancos": the bank registry opened as the payment screens
// open it, made without owner, shown modally and released. What the list
// held when it closed is printed, so a run without a display still says
// what the screen showed.
#include "bankslip_issue/U_Banco.h"

#include "platform/core/harness_jobs.h"

namespace zanto::bankslip_issue {
namespace {

int Bancos(const HarnessOptions&, std::ostream& out) {
    auto* lista = Create<TF_Banco>(nullptr);
    struct Libera {
        TF_Banco* f;
        ~Libera() { f->Free(); }
    } libera{lista};
    lista->ShowModal();
    out << "TF_Banco: " << (lista->Q_Banco.Active() ? lista->Q_Banco.RecordCount() : 0) << " banks\n";
    return 0;
}

const HarnessJobRegistration kBancos{{"bancos", "open the bank registry (TF_Banco) modally", &Bancos}};

} // namespace
} // namespace zanto::bankslip_issue
