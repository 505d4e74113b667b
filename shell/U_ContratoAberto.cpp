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

Aberto& TheOpenContract() {
    static Aberto aberto;
    return aberto;
}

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
