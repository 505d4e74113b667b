#include "shell/U_ContratoAberto.h"

#include "platform/db/data_source.h"
#include "platform/ui/form.h"

namespace zanto::shell {
namespace {

// A component reference reads as empty as soon as the form's destroy step
// begins, before its members (the data source among them) are gone; a
// QPointer alone would still point at the form then.
struct Aberto {
    TComponentRef<TForm> form;
    TDataSource* dataSource = nullptr;
};

// At namespace scope, not a function's static: one made at first use is
// destroyed before the plug-in's unload step, which still frees an open
// contract list and clears this through it.
constinit Aberto g_aberto;

Aberto& TheOpenContract() { return g_aberto; }

} // namespace

ContratoAbertoRef ContratoAberto() {
    Aberto& a = TheOpenContract();
    TForm* form = a.form.get();
    if (!form) return {};
    return {QPointer<TForm>(form), a.dataSource};
}

void DefineContratoAberto(TForm* form, TDataSource* dataSource) {
    Aberto& a = TheOpenContract();
    a.form = form;
    a.dataSource = form ? dataSource : nullptr;
}

void LimpaContratoAberto() { DefineContratoAberto(nullptr, nullptr); }

} // namespace zanto::shell
