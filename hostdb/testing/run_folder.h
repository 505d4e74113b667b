// A folder of a benchmark's or a test program's own under the temporary
// folder, "<prefix>_<pid>": made empty at creation and removed with all it
// holds when the object goes, and also when the program ends another way
// (exit(), a failed check that aborts, a stop by SIGINT or SIGTERM), so no
// run leaves its files behind. Header only: any harness may use it, whatever
// it links.
#pragma once

#include <unistd.h>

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
    explicit RunFolder(const std::string& prefix)
        : path_(std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()))) {
        run_folder_detail::InstallOnce();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_);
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
    std::filesystem::path path_;
};

} // namespace zanto::hostdb::testing
