// A port over a pseudo-terminal pair the test makes: readings framed as a
// reader sends them, the LED, the active form a reading is meant for, the
// open's refusals and the settings dialog.
#include "platform/ui/serial_ui.h"

#include "platform/ui/controls.h"

#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace zanto {
namespace {

// The master side; the slave's path is what a reader row names.
class Pty {
public:
    Pty() {
        mestre_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (mestre_ < 0 || ::grantpt(mestre_) != 0 || ::unlockpt(mestre_) != 0) return;
        const char* nome = ::ptsname(mestre_);
        if (nome) escravo_ = nome;
    }
    ~Pty() { Fecha(); }
    // The device's other end goes: the reader hangs up.
    void Fecha() {
        if (mestre_ >= 0) ::close(mestre_);
        mestre_ = -1;
    }
    bool Pronto() const { return !escravo_.empty(); }
    const std::string& Escravo() const { return escravo_; }
    void Escreve(const std::string& bytes) const {
        ASSERT_EQ(::write(mestre_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

private:
    int mestre_ = -1;
    std::string escravo_;
};

// Runs the event loop until `pronto` or two seconds.
template <class F> bool Espera(F&& pronto) {
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pronto();
}

const std::string kCodigo = "23712342<0370003035>800000555017";
const std::string kQuadro = "\x02<" + kCodigo + ":\x03";

class Serial : public ::testing::Test {
protected:
    void SetUp() override {
        if (!pty.Pronto()) GTEST_SKIP() << "no pseudo-terminals here";
        porta.Config.Port = pty.Escravo();
        porta.Config.BaudRate = 2400;
        // A pseudo-terminal keeps 8 data bits whatever it is told.
        porta.Config.DataBits = 8;
        pacote.StartString = "\x02<";
        pacote.StopString = ":\x03";
        pacote.OnPacket = [this](const std::string& s) { lidas.push_back(s); };
    }
    Pty pty;
    io::TComPort porta;
    io::TComDataPacket pacote{porta};
    std::vector<std::string> lidas;
};

TEST_F(Serial, ReadingsArriveWholeWhateverTheWritesAndTheLedFollowsThePort) {
    TComLed led;
    led.HintApagado = "Leitor Desativado";
    led.HintAceso = "Leitor Ativado";
    led.SetComPort(&porta);
    EXPECT_FALSE(led.Lit());
    EXPECT_EQ(led.toolTip().toStdString(), "Leitor Desativado");
    porta.Open();
    EXPECT_TRUE(porta.Connected());
    EXPECT_TRUE(led.Lit());
    EXPECT_EQ(led.toolTip().toStdString(), "Leitor Ativado");

    pty.Escreve("ruido" + kQuadro.substr(0, 7));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    pty.Escreve(kQuadro.substr(7) + kQuadro);
    ASSERT_TRUE(Espera([&] { return lidas.size() == 2; })) << lidas.size();
    EXPECT_EQ(lidas, (std::vector<std::string>{kCodigo, kCodigo}));

    porta.Close();
    EXPECT_FALSE(led.Lit());
}

// The platform's rule: a reading is the screen's only while the screen is
// the active window and no dialog is over it; otherwise it is dropped.
TEST_F(Serial, AReadingGoesOnlyToTheScreenWithNoDialogOverIt) {
    testing::ScriptedResponder dialogs;
    TForm tela;
    tela.SetName("F_Cheque");
    TForm pesquisa;
    pesquisa.SetName("F_Pesquisa");
    int chegaram = 0;
    pacote.OnPacket = [&](const std::string& s) { lidas.push_back(s); };
    LigaLeitorATela(porta, pacote, tela);
    porta.Open();
    // Each frame reaches the port (counted by a second framer of no screen).
    io::TComDataPacket espia(porta);
    espia.StartString = pacote.StartString;
    espia.StopString = pacote.StopString;
    espia.OnPacket = [&](const std::string&) { ++chegaram; };
    const auto le = [&] {
        const int antes = chegaram;
        pty.Escreve(kQuadro);
        EXPECT_TRUE(Espera([&] { return chegaram > antes; }));
    };
    le();
    EXPECT_TRUE(lidas.empty()) << "the screen is not shown";
    dialogs.Modal("TForm", [&](TForm& t) {
        EXPECT_EQ(&t, &tela);
        le();
        EXPECT_EQ(lidas.size(), 1u) << "the screen is up, nothing over it";
        dialogs.Modal("TForm", [&](TForm&) {
            le();
            return mrCancel;
        });
        pesquisa.ShowModal();
        dialogs.Message(MsgDlgType::Confirmation, "Deseja gravar?", mrYes, le);
        MessageDlg("Deseja gravar?", MsgDlgType::Confirmation, mbYesNo);
        EXPECT_EQ(lidas.size(), 1u) << "under the lookup and the question: dropped";
        le();
        EXPECT_EQ(lidas.size(), 2u) << "the dialogs gone, a reading is used";
        return mrOk;
    });
    tela.ShowModal();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(chegaram, 5);
}

// The port's descriptor, found by the device it names.
int DescritorDe(const std::string& dispositivo) {
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(e.path(), ec) == dispositivo)
            return std::atoi(e.path().filename().c_str());
    }
    return -1;
}

// CPU time of this process, in milliseconds.
double CpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A reader that hangs up or fails: its port is closed, its light out, the
// clerk told once, the process idle after it, and the frame it was in never
// used (nor is anything after it).
TEST_F(Serial, AReaderThatHangsUpOrFailsIsClosedOnceAndLeftIdle) {
    const struct {
        const char* nome;
        bool quadroAntes; // a whole reading before the failure
        bool meioQuadro;  // half a frame sent when it fails
        bool erroDaPorta; // the descriptor fails (else the other end hangs up)
    } casos[] = {
        {"hung up mid-frame", false, true, false},
        {"hung up between frames", true, false, false},
        {"a port error mid-frame", true, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Pty outro;
        ASSERT_TRUE(outro.Pronto());
        io::TComPort p;
        p.Config = porta.Config;
        p.Config.Port = outro.Escravo();
        io::TComDataPacket q(p);
        q.StartString = pacote.StartString;
        q.StopString = pacote.StopString;
        std::vector<std::string> usadas;
        q.OnPacket = [&](const std::string& s) { usadas.push_back(s); };
        TComLed led;
        led.SetComPort(&p);
        TForm tela;
        LigaLeitorATela(p, q, tela);
        testing::ScriptedResponder dialogs;
        dialogs.Modal("TForm", [&](TForm&) {
            p.Open();
            EXPECT_TRUE(led.Lit());
            if (c.quadroAntes) {
                outro.Escreve(kQuadro);
                EXPECT_TRUE(Espera([&] { return usadas.size() == 1; }));
            }
            if (c.meioQuadro) {
                outro.Escreve(kQuadro.substr(0, 12));
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            }
            dialogs.Message(MsgDlgType::Error, "A conexão com o leitor foi perdida!");
            if (c.erroDaPorta) {
                // A folder's descriptor in the port's place: every read fails.
                const int fd = DescritorDe(outro.Escravo());
                const int pasta = ::open("/", O_RDONLY | O_DIRECTORY);
                EXPECT_TRUE(fd >= 0 && ::dup2(pasta, fd) == fd) << "the port's descriptor replaced";
                ::close(pasta);
            } else {
                outro.Fecha();
            }
            EXPECT_TRUE(Espera([&] { return !p.Connected(); })) << "the port is closed";
            EXPECT_FALSE(led.Lit());
            // Idle: the event loop is not woken for the dead descriptor.
            const double antes = CpuMs();
            QEventLoop espera;
            QTimer::singleShot(400, &espera, &QEventLoop::quit);
            espera.exec();
            EXPECT_LT(CpuMs() - antes, 200.0) << "no busy loop on the descriptor";
            return mrOk;
        });
        tela.ShowModal();
        EXPECT_TRUE(dialogs.Done()) << "told";
        EXPECT_EQ(dialogs.Log().size(), 2u) << "once";
        EXPECT_EQ(usadas.size(), c.quadroAntes ? 1u : 0u) << "the cut frame is not used";
    }
}

TEST_F(Serial, TheOpenRefusesAMissingDeviceAndOneAndAHalfStopBits) {
    io::TComPort outra;
    outra.Config.Port = "/dev/zanto-sem-leitor";
    EXPECT_THROW(outra.Open(), io::EComPort);
    EXPECT_FALSE(outra.Connected());
    porta.Config.StopBits = io::TStopBits::sbOne5StopBits;
    EXPECT_THROW(porta.Open(), io::EComPort);
    EXPECT_FALSE(porta.Connected());
    // Modem lines a pseudo-terminal lacks are no failure.
    porta.Config.StopBits = io::TStopBits::sbTwoStopBits;
    porta.Config.DTR = porta.Config.RTS = true;
    EXPECT_NO_THROW(porta.Open());
    EXPECT_TRUE(porta.Connected());
}

TEST_F(Serial, TheSettingsDialogShowsAndWritesThePortsSettings) {
    testing::ScriptedResponder dialogs;
    porta.Config.Port = "COM2";
    dialogs.Modal<TF_ConfiguraPortaSerial>([](TF_ConfiguraPortaSerial& d) {
        EXPECT_EQ(d.CB_Porta->Text(), "COM2");
        EXPECT_EQ(d.CB_Velocidade->Text(), "2400");
        EXPECT_EQ(d.CB_BitsDados->Text(), "8");
        zanto::testing::Foto(d, "TF_ConfiguraPortaSerial");
        d.CB_Velocidade->SetItemIndex(d.CB_Velocidade->Items().IndexOf("9600"));
        d.CB_Paridade->SetItemIndex(2);
        d.CK_DTR->SetChecked(true);
        testing::FormDriver(d).Click("B_OK");
        return mrNone;
    });
    EXPECT_TRUE(ConfiguraPortaSerial(porta));
    EXPECT_EQ(porta.Config.BaudRate, 9600);
    EXPECT_EQ(porta.Config.Parity, io::TParityBits::prEven);
    EXPECT_TRUE(porta.Config.DTR);
    EXPECT_EQ(porta.Config.DataBits, 8);
    dialogs.Modal<TF_ConfiguraPortaSerial>([](TF_ConfiguraPortaSerial&) { return mrCancel; });
    EXPECT_FALSE(ConfiguraPortaSerial(porta));
}

} // namespace
} // namespace zanto
