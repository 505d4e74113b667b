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
