#include "receivables/U_Acompanhamento_Titulo_Receber.h"

#include "receivables/titulo_receber_regras.h"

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
    TField& texto = MainTable->FieldByName("COMENTARIO");
    // A rich-text note is edited as its text; the record screen keeps the
    // stored form when the text is left as it was.
    const std::string plano = TextoDoRtf(texto.AsString());
    if (!texto.IsNull() && plano != texto.AsString()) texto.SetValue(plano);
    const bool proxima = !MainTable->FieldByName("DATA_PROX_OCORRENCIA").IsNull();
    cbProxAcompanhamento->SetChecked(proxima);
    DataProxima(proxima);
}

// Unticking keeps a date already typed.
void TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick(TObject*) {
    DataProxima(cbProxAcompanhamento->Checked());
}

} // namespace zanto::receivables
