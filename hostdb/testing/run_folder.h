// A folder of a benchmark's or a test program's own under the temporary
// folder, "<prefix>_<random>": made new by exclusive creation (mode 0700,
// never a name that was there before, so nothing another user planted is
// used or removed) and removed with all it holds when the object goes, and also when the program ends another
// way (exit(), a failed check that aborts, a stop by SIGINT or SIGTERM), so no run leaves its files behind.
// Header only: any harness may use it, whatever it links.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace zanto::hostdb::testing {

namespace run_folder_detail {

inline std::vector<std::filesystem::path>& Pending() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

inline void RemovePending() {
    for (const auto& p : Pending()) {
        std::error_code ec;
        std::filesystem::remove_all(p, ec);
    }
    Pending().clear();
}

// Best effort: the program is ending anyway.
inline void OnSignal(int sig) {
    RemovePending();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

inline void InstallOnce() {
    static const bool installed = [] {
        Pending(); // made before the exit hook, so still there when it runs
        std::atexit(&RemovePending);
        for (int sig : {SIGINT, SIGTERM, SIGABRT})
            std::signal(sig, &OnSignal);
        return true;
    }();
    (void)installed;
}

} // namespace run_folder_detail

class RunFolder {
public:
    explicit RunFolder(const std::string& prefix) : path_(MakeNew(prefix)) {
        run_folder_detail::InstallOnce();
        run_folder_detail::Pending().push_back(path_);
    }
    ~RunFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        auto& pending = run_folder_detail::Pending();
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (*it == path_) {
                pending.erase(it);
                break;
            }
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    static std::filesystem::path MakeNew(const std::string& prefix) {
        std::string name = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (!::mkdtemp(name.data()))
            throw std::system_error(errno, std::generic_category(), "RunFolder: cannot make " + name);
        return name;
    }

    std::filesystem::path path_;
};

} // namespace zanto::hostdb::testing
