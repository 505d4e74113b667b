// The screens' side of a serial port: the LED that shows whether it is open
// and the port's own settings dialog.
#pragma once

#include "platform/io/serial.h"
#include "platform/ui/form.h"

#include <QWidget>

#include <memory>

#include <string>

namespace zanto {

class TComboBox;
class TCheckBox;

// A round light bound to a port: lit (green) while the port is connected.
class TComLed : public QWidget {
public:
    explicit TComLed(QWidget* parent = nullptr);
    ~TComLed() override;
    TComLed(const TComLed&) = delete;
    TComLed& operator=(const TComLed&) = delete;

    void SetComPort(io::TComPort* porta);
    bool Lit() const { return aceso_; }
    // Hints while off and while lit.
    std::string HintApagado, HintAceso;

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Acende(bool aceso);
    io::TComPort* porta_ = nullptr;
    std::weak_ptr<void> vida_;
    int chave_ = 0;
    bool aceso_ = false;
};

// The port's settings: name, speed, data bits, stop bits, parity, flow and
// the two modem lines. OK writes them into the port's Config.
class TF_ConfiguraPortaSerial : public TForm {
public:
    explicit TF_ConfiguraPortaSerial(TComponent* owner = nullptr);
    void Mostra(const io::TComConfig& c);
    io::TComConfig Lida(io::TComConfig base) const;

    TComboBox* CB_Porta;
    TComboBox* CB_Velocidade;
    TComboBox* CB_BitsDados;
    TComboBox* CB_BitsParada;
    TComboBox* CB_Paridade;
    TComboBox* CB_Fluxo;
    TCheckBox* CK_DTR;
    TCheckBox* CK_RTS;
};

// Shows the dialog for the port modally; true when OK changed its Config.
bool ConfiguraPortaSerial(io::TComPort& porta);

// The one rule of every serial reader on a screen: a reading is used only
// while `tela` is the active window and no dialog of the application is up
// (a message box, a question, a lookup, another screen shown modally); one
// that arrives otherwise is dropped, and the clerk reads again (the reader's
// light and beep tell when a reading was taken). A port that hangs up or
// fails is closed, its lights go out and the clerk is told once.
void LigaLeitorATela(io::TComPort& porta, io::TComDataPacket& pacote, TForm& tela);
// Whether a reading that arrives now is `tela`'s.
bool LeituraParaATela(const TForm& tela);
// What the clerk is told when the reader's port is lost (`motivo`: the port
// and the system's reason).
std::string MensagemLeitorPerdido(const std::string& motivo);

} // namespace zanto
