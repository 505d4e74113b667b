// A progress log a routine can write to: one line in a colour, bold or not.
// The host's e-document screen's log is one; routines given none report
// in boxes instead.
#pragma once

#include <string>

namespace zanto::bankslip_issue {

inline constexpr int clBlack = 0;
inline constexpr int clRed = 0x0000FF;
inline constexpr int clGreen = 0x008000;

class TEditorLog {
public:
    virtual ~TEditorLog() = default;
    virtual void AdicionaLinhaLog(const std::string& texto, int cor, bool negrito) = 0;
    virtual void FocaLog() = 0;
};

} // namespace zanto::bankslip_issue
