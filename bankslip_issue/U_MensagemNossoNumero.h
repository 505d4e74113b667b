// TF_MensagemNossoNumero: the modal note that an account's nosso-número
// range is used up or about to be. It never stops an issue.
#pragma once

#include "platform/core/variant.h"
#include "platform/ui/form.h"
#include "shell/C_Form5.h"

#include "ui_U_MensagemNossoNumero.h"

#include <string>

namespace zanto::bankslip_issue {

class TF_MensagemNossoNumero : public shell::TF_Single_Form5, public Ui::TF_MensagemNossoNumero {
    Q_DECLARE_TR_FUNCTIONS(TF_MensagemNossoNumero)

public:
    explicit TF_MensagemNossoNumero(TComponent* owner);

    Variant SeqNumeroConta; // the account warned about; nothing reads it
};

extern FormVar<TF_MensagemNossoNumero> F_MensagemNossoNumero;

// Shows the window modally with the text, and frees it, also when showing fails.
void MostraMensagemNossoNumero(const std::string& mensagem, const Variant& seqNumeroConta);

// Reads the account's range after a draw and warns when it is used up or
// about to be (the account's own option decides the early warning). Gives
// whether the next number lies beyond the range's end; any error is
// swallowed, since the issue goes on regardless.
bool VerificaFaixaNossoNumero(const Variant& codigoBanco, const Variant& seqNumeroConta);

} // namespace zanto::bankslip_issue
