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

} // namespace zanto
