/*
 * A read-only viewer for one occurrence's observation: the constructor locks the memo, FormCreate
 * empties it, and MostraObservacaoOcorrenciaPagar adds the text after creation and before the
 * modal show.
 */
#include "payables/U_Titulo_Pagar_Ocorrencia.h"

#include "platform/ui/screen.h"

namespace zanto::payables {

ZANTO_SCREEN(TF_Titulo_Pagar_Ocorrencia, "U_Titulo_Pagar_Ocorrencia");

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(TComponent* owner) : shell::TF_Single_Form5(owner) {
    InheritUi<Ui::TF_Titulo_Pagar_Ocorrencia>(this);
    mObservacao->SetReadOnly(true);
}

void TF_Titulo_Pagar_Ocorrencia::FormCreate(TObject* Sender) {
    shell::TF_Single_Form5::FormCreate(Sender);
    mObservacao->Lines().Clear();
}

void MostraObservacaoOcorrenciaPagar(const std::string& observacao) {
    auto* f = Create<TF_Titulo_Pagar_Ocorrencia>(nullptr);
    // The guard's destructor frees the ownerless form when the function leaves, whether by return
    // or by an exception from ShowModal.
    struct Libera {
        TF_Titulo_Pagar_Ocorrencia* f;
        ~Libera() { f->Free(); }
    } libera{f};
    f->mObservacao->Lines().Add(observacao);
    f->ShowModal();
}

} // namespace zanto::payables
