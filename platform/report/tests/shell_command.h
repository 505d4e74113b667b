// The output of a command line, for tests that read their files back with
// tools that are not ours (pdftotext, pdfinfo, pdftoppm, zbarimg).
#pragma once

#include <cstdio>
#include <string>

namespace zanto::report::testing {

inline std::string Shell(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

} // namespace zanto::report::testing
