// The shell: hands a file to the desktop's program for a verb ("open",
// "print").
//
// The production side starts the program with an argument vector, never
// through a command interpreter, so a file name is only ever a file name. It
// does not wait for the program: the call returns once the program has been
// started, and whether it then manages to show or print the file is not
// reported (the desktop shows its own errors). Tests install a recording fake.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zanto::io {

// How the started program should appear. Advisory: desktop programs choose
// their own windows; kept so callers state what they mean and fakes record it.
enum class ShowWindow { Normal, Hidden };

class Shell {
public:
    virtual ~Shell() = default;
    // True when a program for the verb was started on the path.
    virtual bool Execute(const std::string& verb, const std::string& path, ShowWindow show) = 0;
    // Whether another program is given the file (and may read it after the
    // library has gone, so it is kept when the temporary folder is cleaned).
    virtual bool StartsPrograms() const { return true; }
};

// Starts the program registered for the verb (case-insensitive) with the
// file's absolute path as its only argument: an absolute path cannot be
// taken for an option. The program is detached (own session, standard input
// and output on /dev/null) and never waited for.
class SpawnShell : public Shell {
public:
    // "open" → xdg-open, "print" → lp.
    SpawnShell();
    // Verb → program (a name looked up in PATH, or a path).
    explicit SpawnShell(std::map<std::string, std::string> programs);

    bool Execute(const std::string& verb, const std::string& path, ShowWindow show) override;

private:
    std::map<std::string, std::string> programs_;
};

// Records every request and answers `result`; starts nothing, so the files
// it is given are cleaned with the temporary folder unless `startsPrograms`
// says it stands for a shell that does.
class RecordingShell : public Shell {
public:
    struct Call {
        std::string verb;
        std::string path;
        ShowWindow show;
    };

    bool Execute(const std::string& verb, const std::string& path, ShowWindow show) override;
    bool StartsPrograms() const override { return startsPrograms; }

    std::vector<Call> calls;
    bool result = true;
    bool startsPrograms = false;
};

// The process-wide shell; a SpawnShell until another is installed.
Shell& CurrentShell();
// Installs a shell the caller keeps alive, or the production one again for
// nullptr; returns the one it replaces.
Shell* SetShell(Shell* shell);

class ScopedShell {
public:
    explicit ScopedShell(Shell& shell) : previous_(SetShell(&shell)) {}
    ~ScopedShell() { SetShell(previous_); }
    ScopedShell(const ScopedShell&) = delete;
    ScopedShell& operator=(const ScopedShell&) = delete;

private:
    Shell* previous_;
};

} // namespace zanto::io
