// TCF_Global_Form7: the root of the third family: the strip, the Enter rule B
// and the provider-flag helpers its record screens use on their datasets.
#pragma once

#include "platform/db/dataset.h"
#include "platform/ui/form.h"

#include "ui_C_Global_Form7.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace zanto::shell {

class TCF_Global_Form7 : public TForm, public Ui::TCF_Global_Form7 {
    Q_DECLARE_TR_FUNCTIONS(TCF_Global_Form7)

public:
    explicit TCF_Global_Form7(TComponent* owner);

    virtual void FormKeyPress(TObject* Sender, TKeyChar& Key);

    // Each named field gets exactly `flags` and is no longer required; a name
    // the dataset lacks raises.
    void SetFlagField(TDataSet& DataSet, const std::vector<std::string>& Fields, TProviderFlags Flags);
    // The named fields become the key (pfInUpdate, pfInWhere, pfInKey and
    // nothing else); every other field leaves the WHERE (loses pfInWhere,
    // keeps the rest).
    void SetFlagKey(TDataSet& DataSet, const std::vector<std::string>& Keys);
};

} // namespace zanto::shell
