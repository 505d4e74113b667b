/*
 * Builds the server-style error text ("ORA-", a zero-padded five-digit code, ": ", text), keeps
 * the code on EDatabaseError, and raises the silent abort.
 */
#include "platform/core/error.h"

#include <cstdio>

namespace zanto {

std::string OraMessage(int code, const std::string& text) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "ORA-%05d: ", code);
    return buf + text;
}

EDatabaseError::EDatabaseError(int oraCode, const std::string& text)
    : Exception(OraMessage(oraCode, text)), code_(oraCode) {}

void Abort() { throw EAbort(); }

} // namespace zanto
