/*
 * Finds the machine's folders and names from the environment, /proc and the C library rather than
 * from Qt, except the documents folder. The XDG variables are read on every call, so a changed
 * environment takes effect at once, and relative entries in them are skipped. Every lookup answers
 * empty or 0 instead of raising when the system gives nothing usable.
 */
#include "platform/io/folders.h"

#include "platform/io/arquivos.h"

#include "platform/core/text.h"

#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <limits.h>
#include <unistd.h>

namespace zanto::io {

namespace {

// Stops at one character, so "/" and "///" both stay "/".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// XDG: a relative path in a base-directory variable is invalid and ignored.
std::string DataHome() {
    std::string home = Env("XDG_DATA_HOME");
    if (!home.empty() && home[0] == '/') return WithoutTrailingSlash(home);
    std::string user = Env("HOME");
    return user.empty() ? "" : WithoutTrailingSlash(user) + "/.local/share";
}

std::string FirstDataDir() {
    // The first absolute entry wins; an unset or all-relative variable falls back to
    // "/usr/local/share".
    for (const std::string& dir : Split(Env("XDG_DATA_DIRS"), ':'))
        if (!dir.empty() && dir[0] == '/') return WithoutTrailingSlash(dir);
    return "/usr/local/share";
}

} // namespace

std::string TempFolder() { return PastaTemporariaDoSistema(); }

std::string SpecialFolder(int id) {
    switch (id) {
    case CommonAppData:
        return FirstDataDir();
    case AppData:
        return DataHome();
    case Personal: {
        // Without HOME, Qt would still answer a guessed path; empty is returned instead.
        if (Env("HOME").empty()) return {};
        return WithoutTrailingSlash(
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString());
    }
    default:
        return {};
    }
}

std::string HostExecutableFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    std::string dir = exe.parent_path().string();
    // parent_path of "/prog" is "/", which already ends in "/" and gets no second one.
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string ComputerName() {
    char name[HOST_NAME_MAX + 1] = {};
    // The length passed is one less than the zeroed buffer, so a truncated name still ends in a
    // zero.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    std::string host(name);
    return host.substr(0, host.find('.'));
}

long long InicioDoProcesso(long long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string linha;
    if (!in || !std::getline(in, linha)) return 0;
    // The command's name may hold blanks and parentheses: read past its last ")".
    const auto fim = linha.rfind(')');
    if (fim == std::string::npos) return 0;
    std::istringstream resto(linha.substr(fim + 1));
    std::string campo;
    // Fields after ")" start at field 3; twenty reads, for 3 through 22, leave field 22 in campo.
    for (int i = 3; i <= 22; ++i)
        if (!(resto >> campo)) return 0;
    try {
        return std::stoll(campo);
    } catch (...) {
        return 0;
    }
}

} // namespace zanto::io
