#include "platform/io/shell.h"

#include "platform/core/text.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zanto::io {

namespace {

// The program's full path: as given when it names a path, else the first
// executable of that name in PATH. Empty when there is none.
std::string FindProgram(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : "";
    const char* env = std::getenv("PATH");
    std::string path = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
    for (const std::string& dir : Split(path, ':')) {
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

void CloseQuietly(int fd) {
    if (fd >= 0) close(fd);
}

// Starts argv[0] detached and returns once it runs: a middle child starts the
// program and exits at once, so the program is reparented and never becomes
// our zombie. A close-on-exec pipe tells whether the exec itself failed.
// Between fork and exec only async-signal-safe calls are made (the host
// process has other threads).
bool SpawnDetached(const std::string& program, const std::string& argument) {
    std::string prog = program, arg = argument;
    char* argv[] = {prog.data(), arg.data(), nullptr};

    int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devnull < 0) return false;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        CloseQuietly(devnull);
        return false;
    }

    pid_t middle = fork();
    if (middle < 0) {
        CloseQuietly(devnull);
        CloseQuietly(report[0]);
        CloseQuietly(report[1]);
        return false;
    }
    if (middle == 0) {
        close(report[0]);
        pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            execve(argv[0], argv, environ);
            int err = errno;
            (void)!write(report[1], &err, sizeof err);
            _exit(127);
        }
        if (grandchild < 0) {
            int err = errno;
            (void)!write(report[1], &err, sizeof err);
        }
        _exit(0);
    }

    close(report[1]);
    CloseQuietly(devnull);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // End of file: the program replaced the grandchild (its copy of the pipe
    // closed on exec); an errno value: it never started.
    int err = 0;
    ssize_t n;
    do {
        n = read(report[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    return n == 0;
}

} // namespace

SpawnShell::SpawnShell() : SpawnShell({{"open", "xdg-open"}, {"print", "lp"}}) {}

SpawnShell::SpawnShell(std::map<std::string, std::string> programs) : programs_(std::move(programs)) {}

bool SpawnShell::Execute(const std::string& verb, const std::string& path, ShowWindow) {
    const std::string* program = nullptr;
    for (const auto& [v, p] : programs_)
        if (SameText(v, verb)) program = &p;
    if (!program || path.empty()) return false;
    std::string full = FindProgram(*program);
    if (full.empty()) return false;
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) return false;
    return SpawnDetached(full, absolute.string());
}

bool RecordingShell::Execute(const std::string& verb, const std::string& path, ShowWindow show) {
    calls.push_back({verb, path, show});
    return result;
}

namespace {
std::atomic<Shell*> g_shell{nullptr};

Shell& ProductionShell() {
    static SpawnShell shell;
    return shell;
}
} // namespace

Shell& CurrentShell() {
    Shell* s = g_shell.load();
    return s ? *s : ProductionShell();
}

Shell* SetShell(Shell* shell) {
    Shell* previous = g_shell.exchange(shell);
    return previous ? previous : &ProductionShell();
}

} // namespace zanto::io
