// A slip run's claim on a title, seen from another process: the claiming
// session is live while its process runs, whatever /proc shows of it, and
// gone once the process is killed.
#include "fixture.h"

#include "hostdb/sessoes.h"

#include "platform/core/error.h"
#include "platform/db/oracle_dialect.h"
#include "platform/io/arquivos.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace zanto::hostdb::test {
namespace {

namespace fs = std::filesystem;

const char* const kReserva = "ZANTO_FIN.PKG_TITULO_RECEBER.RESERVA_EMISSAO_BOLETO";

class SessoesDeOutroProcesso : public ::testing::Test {
protected:
    void SetUp() override {
        pasta_ = fs::path(io::CriaPastaUnica(io::PastaTemporariaPrivada(), "sessoes-"));
        banco_ = (pasta_ / "sessoes.db").string();
        sqlite3* c = OpenDatabase(banco_);
        sqlite3_close(c);
    }
    void TearDown() override {
        if (filho_ > 0) {
            ::kill(alvo_, SIGKILL);
            ::kill(filho_, SIGKILL);
            ::waitpid(filho_, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(pasta_, ec);
    }

    // Another process claims title 77 and fills a scratch list, then waits
    // until it is killed. With `outroNamespace` it runs as process 1 of a PID
    // namespace of its own, so its number says nothing to this process.
    bool ClaimInAnotherProcess(bool outroNamespace) {
        int canal[2], canalPid[2];
        if (::pipe(canal) != 0 || ::pipe(canalPid) != 0) return false;
        filho_ = ::fork();
        if (filho_ == 0) {
            ::close(canal[0]);
            ::close(canalPid[0]);
            if (outroNamespace) {
                if (::unshare(CLONE_NEWPID) != 0) ::_exit(3);
                const pid_t neto = ::fork();
                if (neto != 0) {
                    // Its number as this process sees it, to be killed by; this
                    // process ends only once it is gone.
                    if (::write(canalPid[1], &neto, sizeof neto) != sizeof neto) ::_exit(4);
                    ::waitpid(neto, nullptr, 0);
                    ::_exit(0);
                }
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            }
            sqlite3* c = OpenDatabase(banco_);
            const Value r = CallRoutine(c, kReserva, {77LL});
            Exec(c, "INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 77)");
            const char ok = SameValue(r, 1LL) ? 'y' : 'n';
            if (::write(canal[1], &ok, 1) != 1) ::_exit(4);
            for (;;)
                ::pause();
        }
        ::close(canal[1]);
        ::close(canalPid[1]);
        alvo_ = filho_;
        if (outroNamespace && ::read(canalPid[0], &alvo_, sizeof alvo_) != sizeof alvo_) alvo_ = filho_;
        ::close(canalPid[0]);
        char ok = 0;
        const bool leu = ::read(canal[0], &ok, 1) == 1;
        ::close(canal[0]);
        return leu && ok == 'y';
    }
    // A new process (a new run) opens the database and asks for title 77:
    // the routine's answer (-1: none) and the scratch rows it then sees.
    std::pair<long long, long long> ClaimInAFreshProcess() {
        int canal[2];
        if (::pipe(canal) != 0) return {-1, -1};
        const pid_t p = ::fork();
        if (p == 0) {
            ::close(canal[0]);
            sqlite3* c = OpenDatabase(banco_);
            const Value v = CallRoutine(c, kReserva, {77LL});
            long long r[2] = {-1, -1};
            for (long long k : {0LL, 1LL, 2LL})
                if (SameValue(v, k)) r[0] = k;
            const Value n = Scalar(c, "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN_SESSAO");
            r[1] = std::holds_alternative<long long>(n) ? std::get<long long>(n) : -1;
            const bool escreveu = ::write(canal[1], r, sizeof r) == sizeof r;
            ::_exit(escreveu ? 0 : 4);
        }
        ::close(canal[1]);
        long long r[2] = {-1, -1};
        if (::read(canal[0], r, sizeof r) != sizeof r) r[0] = r[1] = -1;
        ::close(canal[0]);
        ::waitpid(p, nullptr, 0);
        return {r[0], r[1]};
    }
    void KillTheOtherProcess() {
        ::kill(alvo_, SIGKILL);
        ::waitpid(filho_, nullptr, 0);
        filho_ = -1;
    }

    fs::path pasta_;
    std::string banco_;
    pid_t filho_ = -1;
    pid_t alvo_ = -1; // the process that holds the session
};

TEST_F(SessoesDeOutroProcesso, AClaimIsHeldWhileItsProcessRunsAndTakenOverOnceItIsKilled) {
    for (bool outroNamespace : {false, true}) {
        SCOPED_TRACE(outroNamespace ? "the other process in a PID namespace of its own" : "a plain process");
        if (outroNamespace && ::getuid() != 0) {
            std::cout << "[ skipped ] a PID namespace needs root\n";
            continue;
        }
        sqlite3* c = OpenDatabase(banco_);
        Exec(c, "DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA");
        ASSERT_TRUE(ClaimInAnotherProcess(outroNamespace)) << "the other process claims the title";

        EXPECT_TRUE(SameValue(CallRoutine(c, kReserva, {77LL}), 0LL)) << "another live run holds it";
        EXPECT_TRUE(SameValue(Scalar(c, "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN_SESSAO"), 1LL))
            << "the live session's scratch list stays";
        {
            sqlite3* outra = OpenDatabase(banco_);
            EXPECT_TRUE(SameValue(Scalar(outra, "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN_SESSAO"), 1LL))
                << "a new connection keeps a live session's rows";
            sqlite3_close(outra);
        }

        KillTheOtherProcess();
        EXPECT_TRUE(SameValue(CallRoutine(c, kReserva, {77LL}), 1LL)) << "its run is gone: taken over";
        EXPECT_TRUE(SameValue(Scalar(c, "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN_SESSAO"), 0LL))
            << "the dead session's scratch list goes with it";
        sqlite3_close(c);
    }
}

// Two runs, each process 1 of a PID namespace of its own, live at once: each
// claims a session id of its own, and the second's start leaves the first's
// scratch list and claim as they are.
TEST_F(SessoesDeOutroProcesso, TwoRunsOfTwoPidNamespacesKeepTheirOwnSessions) {
    if (::getuid() != 0) GTEST_SKIP() << "a PID namespace needs root";
    struct Filho {
        pid_t pid = -1;
        int canal = -1;
        long long sessao = 0;
        long long linhas = 0;
    };
    // The child (its namespace's process 1) opens the database, claims title
    // `titulo`, writes a scratch row, tells its session id and how many rows
    // it sees under it, and waits to be killed.
    const auto inicia = [&](long long titulo) {
        Filho f;
        int canal[2];
        if (::pipe(canal) != 0) return f;
        f.pid = ::fork();
        if (f.pid == 0) {
            ::close(canal[0]);
            if (::unshare(CLONE_NEWPID) != 0) ::_exit(3);
            if (::fork() != 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                ::wait(nullptr);
                ::_exit(0);
            }
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getpid() != 1) ::_exit(5);
            sqlite3* c = OpenDatabase(banco_);
            const Value r = CallRoutine(c, kReserva, {titulo});
            Exec(c,
                 "INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, " + std::to_string(titulo) + ")");
            const Value n = Scalar(c, "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN");
            long long dados[2] = {SameValue(r, 1LL) ? db::SessionOf(c).id : 0,
                                  std::holds_alternative<long long>(n) ? std::get<long long>(n) : -1};
            if (::write(canal[1], dados, sizeof dados) != sizeof dados) ::_exit(4);
            for (;;)
                ::pause();
        }
        ::close(canal[1]);
        long long dados[2] = {0, 0};
        if (::read(canal[0], dados, sizeof dados) == sizeof dados) {
            f.sessao = dados[0];
            f.linhas = dados[1];
        }
        ::close(canal[0]);
        return f;
    };
    Filho a = inicia(77);
    Filho b = inicia(78);
    for (Filho* f : {&a, &b})
        EXPECT_NE(f->sessao, 0) << "the child claimed its title";
    EXPECT_NE(a.sessao, b.sessao) << "both are process 1, each has its own session";
    EXPECT_EQ(b.linhas, 1) << "the second sees its own row only";
    sqlite3* c = OpenDatabase(banco_);
    const auto linhasDe = [&](long long sessao) {
        return Scalar(c, "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN_SESSAO WHERE SESSAO = ?1", {sessao});
    };
    EXPECT_TRUE(SameValue(linhasDe(a.sessao), 1LL))
        << "the first run's scratch row outlived the second's start";
    EXPECT_TRUE(SameValue(linhasDe(b.sessao), 1LL));
    EXPECT_TRUE(SameValue(CallRoutine(c, kReserva, {77LL}), 0LL)) << "the first run's claim is held";
    EXPECT_TRUE(SameValue(CallRoutine(c, kReserva, {78LL}), 0LL));
    sqlite3_close(c);
    for (Filho* f : {&a, &b}) {
        ::kill(f->pid, SIGKILL);
        ::waitpid(f->pid, nullptr, 0);
    }
}

// The lock file removed under a live run: a new run makes it again, and in
// that run the live run's claim and scratch rows are not taken for dead.
TEST_F(SessoesDeOutroProcesso, AMissingLockFileMakesNoLiveRunLookDead) {
    ASSERT_TRUE(ClaimInAnotherProcess(false));
    fs::remove(banco_ + ".SESSOES");
    const auto [reserva, linhas] = ClaimInAFreshProcess();
    EXPECT_EQ(reserva, 0) << "the live run keeps its title";
    EXPECT_EQ(linhas, 1) << "and its scratch row";
    EXPECT_TRUE(fs::exists(banco_ + ".SESSOES")) << "made again";
}

TEST_F(SessoesDeOutroProcesso, ANewConnectionClearsTheScratchListsOfDeadSessions) {
    ASSERT_TRUE(ClaimInAnotherProcess(false));
    KillTheOtherProcess();
    sqlite3* c = OpenDatabase(banco_);
    EXPECT_TRUE(SameValue(Scalar(c, "SELECT COUNT(*) FROM ZANTO.CLAUSULA_IN_SESSAO"), 0LL));
    sqlite3_close(c);
}

TEST_F(SessoesDeOutroProcesso, ASessionWithoutItsLockClaimsNothing) {
    // The lock file's name taken by a folder: no lock can be made.
    fs::remove(banco_ + ".SESSOES");
    fs::create_directory(banco_ + ".SESSOES");
    sqlite3* c = OpenDatabase(banco_);
    try {
        CallRoutine(c, kReserva, {77LL});
        ADD_FAILURE() << "claimed without a lock";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find(".SESSOES"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(SameValue(Scalar(c, "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA"), 0LL));
    sqlite3_close(c);
}

} // namespace
} // namespace zanto::hostdb::test
