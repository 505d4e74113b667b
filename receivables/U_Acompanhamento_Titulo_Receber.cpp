#include "receivables/U_Acompanhamento_Titulo_Receber.h"

#include "platform/ui/screen.h"
#include "platform/ui/types.h"

namespace zanto::receivables {

ZANTO_SCREEN(TF_Acompanhamento_Titulo_Receber, "U_Acompanhamento_Titulo_Receber");

FormVar<TF_Acompanhamento_Titulo_Receber> F_Acompanhamento_Titulo_Receber;

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(TComponent* owner)
    : shell::TF_DetailGrid5(owner) {
    InheritUi<Ui::TF_Acompanhamento_Titulo_Receber>(this);
    BindData("", DS_Comentario);
    cbProxAcompanhamento->OnClick = Handler(&TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick);
}

void TF_Acompanhamento_Titulo_Receber::FormCreate(TObject* Sender) {
    shell::TF_DetailGrid5::FormCreate(Sender);
    FirstTabField = DBMemo_Comentario;
}

void TF_Acompanhamento_Titulo_Receber::DataProxima(bool aberta) {
    DBEDATA_PROX_OCORRENCIA->SetEnabled(aberta);
    DBEDATA_PROX_OCORRENCIA->SetColor(aberta ? clWindow : clBtnFace);
}

void TF_Acompanhamento_Titulo_Receber::FormShow(TObject* Sender) {
    shell::TF_DetailGrid5::FormShow(Sender);
    if (!MainTable) return;
    // A rich-text note is shown as its text by its memo (U_MemoNota.h):
    // nothing is written into the row before the clerk types.
    const bool proxima = !MainTable->FieldByName("DATA_PROX_OCORRENCIA").IsNull();
    cbProxAcompanhamento->SetChecked(proxima);
    DataProxima(proxima);
}

// Unticking keeps a date already typed.
void TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick(TObject*) {
    DataProxima(cbProxAcompanhamento->Checked());
}

} // namespace zanto::receivables
