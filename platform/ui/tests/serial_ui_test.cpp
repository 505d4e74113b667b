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

#include <cstdlib>
#include <fcntl.h>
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
    ~Pty() {
        if (mestre_ >= 0) ::close(mestre_);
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

TEST_F(Serial, AReadingGoesOnlyToTheFormItWasMeantFor) {
    testing::ScriptedResponder dialogs;
    TForm tela;
    tela.SetName("F_Cheque");
    TForm pesquisa;
    pesquisa.SetName("F_Pesquisa");
    std::vector<std::string> aceitas;
    pacote.OnPacket = [&](const std::string& s) {
        if (TForm::ActiveForm() == &tela) aceitas.push_back(s);
        lidas.push_back(s);
    };
    porta.Open();
    dialogs.Modal("TForm", [&](TForm& t) {
        EXPECT_EQ(&t, &tela);
        pty.Escreve(kQuadro);
        EXPECT_TRUE(Espera([&] { return lidas.size() == 1; }));
        // A lookup over the screen: its reading is not the screen's.
        dialogs.Modal("TForm", [&](TForm&) {
            EXPECT_EQ(TForm::ActiveForm(), &pesquisa);
            pty.Escreve(kQuadro);
            EXPECT_TRUE(Espera([&] { return lidas.size() == 2; }));
            return mrCancel;
        });
        pesquisa.ShowModal();
        EXPECT_EQ(TForm::ActiveForm(), &tela);
        // A message box over the screen: no form is the active one.
        dialogs.Message(MsgDlgType::Confirmation, "Deseja gravar?", mrYes, [&] {
            EXPECT_EQ(TForm::ActiveForm(), nullptr);
            pty.Escreve(kQuadro);
            EXPECT_TRUE(Espera([&] { return lidas.size() == 3; }));
        });
        MessageDlg("Deseja gravar?", MsgDlgType::Confirmation, mbYesNo);
        EXPECT_EQ(TForm::ActiveForm(), &tela);
        return mrOk;
    });
    tela.ShowModal();
    EXPECT_EQ(aceitas, std::vector<std::string>{kCodigo});
    EXPECT_EQ(lidas.size(), 3u);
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
