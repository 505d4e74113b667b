/*
 * Sets up the third family's root and its provider-flag helpers: SetFlagField overwrites the flags
 * of the listed fields only, while SetFlagKey rewrites every field of the dataset, so running
 * SetFlagKey after SetFlagField strips pfInWhere from listed fields that are not keys.
 */
#include "shell/C_Global_Form7.h"

#include "platform/core/text.h"
#include "platform/ui/screen.h"

#include <algorithm>

namespace zanto::shell {

ZANTO_SCREEN(TCF_Global_Form7, "C_Global_Form7");

TCF_Global_Form7::TCF_Global_Form7(TComponent* owner) : TForm(owner) {
    SetupUi<Ui::TCF_Global_Form7>(this);
    Position = poScreenCenter;
    SetBorderStyle(bsSingle);
    KeyPreview = true;
    OnKeyPress = Handler(&TCF_Global_Form7::FormKeyPress);
}

void TCF_Global_Form7::FormKeyPress(TObject*, TKeyChar& Key) { ApplyEnterRule(EnterRule::B, Key); }

void TCF_Global_Form7::SetFlagField(TDataSet& DataSet, const std::vector<std::string>& Fields,
                                    TProviderFlags Flags) {
    for (const auto& name : Fields) {
        TField& f = DataSet.FieldByName(name);
        f.ProviderFlags = Flags;
        f.Required = false;
    }
}

void TCF_Global_Form7::SetFlagKey(TDataSet& DataSet, const std::vector<std::string>& Keys) {
    // A key name the dataset lacks matches nothing and raises nothing; with an empty Keys list
    // every field just loses pfInWhere.
    for (int i = 0; i < DataSet.FieldCount(); ++i) {
        TField& f = DataSet.Fields(i);
        const bool key = std::any_of(Keys.begin(), Keys.end(),
                                     [&](const std::string& k) { return SameText(k, f.FieldName()); });
        if (key)
            f.ProviderFlags = pfInUpdate | pfInWhere | pfInKey;
        else
            f.ProviderFlags &= ~static_cast<TProviderFlags>(pfInWhere);
    }
}

} // namespace zanto::shell
