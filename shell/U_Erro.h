// TF_Erro: the error display. Every error that escapes an event handler ends
// here (the application object's exception handler is Translate): the
// database translates the raw text into a message for the user, the display
// shows it and keeps the raw text for the "Copiar informações técnicas"
// copy. An error of the online accounting ("CTB_ONLINE" in its text) is not
// shown: its inconsistencies are recorded, listed on
// TF_ProcessarContabilizacaoInconsistencia and cleared.
//
// One instance, F_Erro, lives from the library's load (CriaErro) to its
// unload (LiberaErro) and serves every error. Nothing is written to a log.
#pragma once

#include "platform/ui/form.h"

#include "ui_U_Erro.h"

#include <QCoreApplication>

#include <exception>
#include <string>

namespace zanto::shell {

class TF_Erro : public TForm, public Ui::TF_Erro {
    Q_DECLARE_TR_FUNCTIONS(TF_Erro)

public:
    explicit TF_Erro(TComponent* owner);

    // The exception handler. Shows the translated message modally, or takes
    // the accounting path; an error on the way (the translation's query,
    // the accounting blocks) leaves it as a new error, the accounting path
    // having released its screen and cleared its rows first.
    void Translate(TObject* Sender, const std::exception& E);
    void SpeedButton1Click(TObject* Sender);
    void Copiarinformaestcnicas1Click(TObject* Sender);

private:
    void ProcessaInconsistencias();
    void ExecutaBloco(const std::string& nome);

    // The untranslated text of the last error shown.
    std::string sMensagemTecnica;
};

extern FormVar<TF_Erro> F_Erro;

// Library load: creates F_Erro (owned by the application object) and makes
// it the application's exception handler. A second call changes nothing.
void CriaErro();
// Library unload: gives the application back the handler it had before and
// releases F_Erro; from here on an error gets the platform's error box.
void LiberaErro();

} // namespace zanto::shell
