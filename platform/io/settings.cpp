/*
 * Looks up a deployment setting by key. The environment variable ZANTO_<key> wins; otherwise the
 * settings file chosen by SettingsFilePath is scanned on every call.
 */
#include "platform/io/settings.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/io/folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zanto::io {

std::string SettingsFilePath() {
    const char* path = std::getenv("ZANTO_SETTINGS");
    if (path && *path) return path;
    std::string folder = HostExecutableFolder();
    // An empty folder yields an empty path, which Setting treats as having no file.
    return folder.empty() ? "" : folder + "zanto.conf";
}

std::optional<std::string> Setting(std::string_view key) {
    const std::string name = "ZANTO_" + std::string(key);
    // An environment value is returned untrimmed, and an empty one still counts as set.
    if (const char* value = std::getenv(name.c_str())) return std::string(value);

    const std::string path = SettingsFilePath();
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    // A missing file means no setting only when the existence check succeeded; a check error falls
    // through to the throw below.
    if (!std::filesystem::exists(path, ec) && !ec) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (ec || !in || std::filesystem::is_directory(path, ec))
        throw Exception("Não foi possível ler o arquivo de configuração \"" + path + "\".");
    std::optional<std::string> found;
    std::string line;
    while (std::getline(in, line)) {
        std::string text = Trim(line);
        if (text.empty() || text[0] == '#' || text[0] == ';') continue;
        std::size_t eq = text.find('=');
        if (eq == std::string::npos) continue;
        // Each matching line overwrites found, so "K=1" then "K=2" yields "2".
        if (Trim(std::string_view(text).substr(0, eq)) == key)
            found = Trim(std::string_view(text).substr(eq + 1));
    }
    // bad() separates a real read error from the end of file that stopped getline.
    if (in.bad()) throw Exception("Não foi possível ler o arquivo de configuração \"" + path + "\".");
    return found;
}

} // namespace zanto::io
