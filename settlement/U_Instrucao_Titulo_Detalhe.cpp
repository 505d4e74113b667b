/*
 * Drives the detail dialog of one instruction entry. The constructor binds the dialog to its data
 * source, locks the date edit and wires the Ins and Esc shortcuts. AbreComplemento opens or locks
 * the complement edit and keeps the complement type. FormShow stamps the server date on an entry
 * being edited and focuses the complement when it can be typed in. B_OKClick checks a date or
 * number complement against that kept type before closing with OK.
 */
#include "settlement/U_Instrucao_Titulo_Detalhe.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/ui/mascara.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/U_FuncoesGerais.h"

#include <cmath>
#include <tuple>

namespace zanto::settlement {

ZANTO_SCREEN(TF_Instrucao_Titulo_Detalhe, "U_Instrucao_Titulo_Detalhe");

// ---- the detail dialog -------------------------------------------------------------------

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(TComponent* owner) : TFilter(owner) {
    InheritUi<Ui::TF_Instrucao_Titulo_Detalhe>(this);
    BindData("", DS_Instrucao);
    // The date is not typed: FormShow fills it from the server clock.
    DBEdit_Data->setEnabled(false);
    DBMemo1->SetMaxLength(1024);
    // Ins is OK and Esc is Cancela anywhere in the dialog, the memo too.
    auto* teclas = new TPopupMenu(this);
    teclas->SetName("PopupDetalhe");
    for (auto [nome, tecla, botao] :
         {std::tuple{"OK1", "Ins", B_OK}, std::tuple{"Cancela1", "Esc", B_Cancela}}) {
        auto* item = new TMenuItem(this);
        item->SetName(nome);
        item->SetShortCut(tecla);
        item->OnClick = ClickOf(botao);
        teclas->Add(item);
    }
    SetPopupMenu(teclas);
    resize(520, 220);
}

void TF_Instrucao_Titulo_Detalhe::AbreComplemento(bool aberto, std::string_view tipo) {
    tipo_complemento = std::string(tipo);
    // The mask is cleared on every call, so a locked edit or a non-date type never keeps the date
    // mask of an earlier call.
    DBEdit_Complemento->setInputMask(QString());
    if (!aberto) {
        DBEdit_Complemento->setEnabled(false);
        DBEdit_Complemento->SetColor(clMenu);
        return;
    }
    DBEdit_Complemento->setEnabled(true);
    DBEdit_Complemento->SetColor(clWhite);
    // A "V" complement is enabled but read-only, so FormShow does not focus it and it can't be
    // typed over.
    DBEdit_Complemento->SetReadOnly(tipo == "V");
    if (tipo == "D") DBEdit_Complemento->setInputMask(QString::fromStdString(MascaraQt("99/99/0000").qt));
}

void TF_Instrucao_Titulo_Detalhe::FormShow(TObject* Sender) {
    TFilter::FormShow(Sender);
    // Only an entry in insert or edit state gets the date. The server date-time is floored to the
    // whole day, dropping the time, so 45000.75 is stored as 45000.
    if (TDataSet* ds = DS_Instrucao.DataSet(); ds && ds->Active() && ds->State() != dsBrowse)
        ds->FieldByName("DATA").SetAsDateTime(TDateTime(std::floor(shell::DataHoraServidor().value)));
    if (DBEdit_Complemento->isEnabled() && !DBEdit_Complemento->ReadOnly())
        if (DBEdit_Complemento->isVisible()) DBEdit_Complemento->SetFocus();
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick(TObject*) {
    // Clearing the active control moves focus off the edit, so its typed text is posted to
    // COMPLEMENTO before it is read below.
    SetActiveControl(nullptr);
    TDataSet& ds = *DS_Instrucao.DataSet();
    const std::string texto = Trim(ds.FieldByName("COMPLEMENTO").AsString());
    if (tipo_complemento == "D") {
        if (!TryStrToDateTime(texto)) {
            MessageDlg("Data inválida. Por favor, verifique!", MsgDlgType::Error, mbOK);
            if (DBEdit_Complemento->isVisible()) DBEdit_Complemento->SetFocus();
            // Abort leaves the modal result unset, so the dialog stays open for the clerk to
            // correct the value.
            Abort();
        }
    } else if (tipo_complemento == "N") {
        // A text that is no number fails with the conversion's own error.
        if (StrToFloat(texto) < 0) {
            MessageDlg("Não são permitidos valores negativos!", MsgDlgType::Error, mbOK);
            if (DBEdit_Complemento->isVisible()) DBEdit_Complemento->SetFocus();
            Abort();
        }
    }
    // Only "D" and "N" complements are checked. Any other type closes with OK as it stands.
    SetModalResult(mrOk);
}

} // namespace zanto::settlement
