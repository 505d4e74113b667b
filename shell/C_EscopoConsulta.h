// The consultations' read-only scope (platform/db/escopo.h). A consultation
// (TF_Consult_Form, TF_Consult_Form5 and their descendants) holds its
// connection read-only from its show step to its hide: what it runs
// meanwhile (its dialogs, lookups, field exits, timers and the screens it
// opens) writes none of the user's data. A consultation whose job includes
// writing writes only through its declared write actions (C_Declarado.h),
// each with its right held: the action's guard lifts the scope for that
// action alone. The scope of a consultation that declares no write action is
// a view's, never lifted.
#pragma once

#include "platform/db/escopo.h"

#include <memory>

class QObject;

namespace zanto {
class TForm;
}

namespace zanto::shell {

class TEscopoDaConsulta {
public:
    virtual ~TEscopoDaConsulta();
    TEscopoDaConsulta(const TEscopoDaConsulta&) = delete;
    TEscopoDaConsulta& operator=(const TEscopoDaConsulta&) = delete;

    // The scope the screen holds now; null while it is not shown.
    const EscopoSomenteLeitura* Escopo() const { return escopo_ ? escopo_.get() : doShow_.get(); }

protected:
    TEscopoDaConsulta() = default;
    // Once, from the family's constructor, after its show step is wired.
    void SomenteLeituraAoMostrar(TForm& tela);

private:
    std::unique_ptr<EscopoSomenteLeitura> Abre() const;

    TForm* tela_ = nullptr;
    QObject* vigia_ = nullptr;
    // From the window's show to its hide.
    std::unique_ptr<EscopoSomenteLeitura> escopo_;
    // While the show step runs (it comes before the window shows).
    std::unique_ptr<EscopoSomenteLeitura> doShow_;
};

} // namespace zanto::shell
