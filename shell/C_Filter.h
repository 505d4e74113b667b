// TFilter: the base of the small dialogs with OK and Cancel; both close the
// dialog (a modal show answers Cancel), so a descendant whose OK must act
// gives it its own handler. Enter rule A.
#pragma once

#include "platform/ui/form.h"

#include "ui_C_Filter.h"

#include <QCoreApplication>

namespace zanto::shell {

class TFilter : public TForm, public Ui::TFilter {
    Q_DECLARE_TR_FUNCTIONS(TFilter)

public:
    explicit TFilter(TComponent* owner);

    virtual void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void B_OKClick(TObject* Sender);
    virtual void B_CancelaClick(TObject* Sender);
    virtual void FormKeyPress(TObject* Sender, TKeyChar& Key);
};

} // namespace zanto::shell
