/*
 * Stores the read-only flag and passes it to the editor through ApplyReadOnly, forwards colour to
 * the editor, and makes F3 click an enabled, visible lookup button.
 */
#include "platform/ui/cx_editors.h"

namespace zanto {

void TcxEditProperties::SetReadOnly(bool on) {
    readOnly_ = on;
    edit_.ApplyReadOnly(on);
}

TColor TcxEditStyle::Color() const { return edit_.Color(); }

void TcxEditStyle::SetColor(TColor color) { edit_.SetColor(color); }

bool TcxCustomEdit::KeyDownDefault(Word key, TShiftState shift) {
    if (key != VK_F3 || shift != 0 || !LookupButton) return false;
    // When the editor is data-aware and its Travado() is true, F3 goes unhandled, just as any
    // other key does.
    if (const auto* d = dynamic_cast<const TDataAware*>(this); d && d->Travado()) return false;
    if (!LookupButton->Enabled() || !LookupButton->Visible()) return false;
    LookupButton->Click();
    return true;
}

} // namespace zanto
