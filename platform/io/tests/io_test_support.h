// Scratch folders and environment changes that undo themselves.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/io/arquivos.h"

#include <stdlib.h>
#include <sys/stat.h>

namespace zanto::testing_io {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zanto-io-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Write(const std::string& name, const std::string& content) const {
        std::ofstream(File(name), std::ios::binary) << content;
        return File(name);
    }

private:
    std::filesystem::path path_;
};

// Sets (or, with nullopt, unsets) a variable and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        if (value)
            setenv(name_.c_str(), value->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A stand-in for the folder every user shares (/tmp): a folder of mode 1777
// made the test's $TMPDIR, with no private folder inherited, so files planted
// at the old names there touch nobody else's /tmp. Both variables come back,
// and the folder goes, at the end.
class SharedTempFolder {
public:
    SharedTempFolder() { ::chmod(dir_.path().c_str(), 01777); }
    const std::filesystem::path& path() const { return dir_.path(); }
    std::string File(const std::string& name) const { return dir_.File(name); }

private:
    TempDir dir_;
    ScopedEnv tmpdir_{"TMPDIR", dir_.path().string()};
    ScopedEnv private_{io::kVariavelPastaTemporaria, std::nullopt};
};

// For a case that makes its own QApplication: where no session gives Qt a
// runtime folder (CI, a container), one of the case's own, gone at the end;
// Qt would make "runtime-<user>" in the shared temporary folder and leave it.
class QtRuntimeFolder {
public:
    QtRuntimeFolder() {
        if (const char* v = std::getenv("XDG_RUNTIME_DIR"); v && *v) return;
        dir_.emplace();
        env_.emplace("XDG_RUNTIME_DIR", dir_->path().string());
    }

private:
    std::optional<TempDir> dir_;
    std::optional<ScopedEnv> env_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace zanto::testing_io
