/*
 * Connects serial ports to the screens. It provides an LED widget that follows a port's on/off
 * state, a modal dialog that edits a port's configuration, and helpers that tie a reader to a
 * screen. Port events go through the application's dispatcher, which is installed once by
 * whichever entry point runs first. The dialog is filled from a config by Mostra and read back by
 * Lida over the same config. LigaLeitorATela lets a packet accept readings only while the screen
 * is the active, unblocked window, and reports a lost connection in an error box.
 */
#include "platform/ui/serial_ui.h"

#include "platform/core/dialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

namespace zanto {

namespace {

// The port's events run through the application's dispatcher, so a failing
// reading is shown like any other handler's failure.
void InstalaDespachoSerial() {
    // The static is initialized only once (thread-safe since C++11), so DefineDespacho runs on the
    // first call however many LEDs or readers call this.
    static const bool instalado = [] {
        io::TComPort::DefineDespacho(
            [](const std::function<void()>& evento) { Application()->Dispatch(nullptr, evento); });
        return true;
    }();
    (void)instalado;
}

} // namespace

TComLed::TComLed(QWidget* parent) : QWidget(parent) {
    InstalaDespachoSerial();
    setFixedSize(16, 16);
}

// This goes through SetComPort(nullptr), which calls Esquece with the key that Observa returned.
TComLed::~TComLed() { SetComPort(nullptr); }

void TComLed::SetComPort(io::TComPort* porta) {
    // vida_ holds what porta->Vida() returned. Esquece is called only while lock() still yields
    // something, so a port already gone is not touched.
    if (porta_ && chave_ && vida_.lock()) porta_->Esquece(chave_);
    porta_ = porta;
    chave_ = 0;
    vida_.reset();
    if (!porta) {
        Acende(false);
        return;
    }
    InstalaDespachoSerial();
    vida_ = porta->Vida();
    // The observer captures this. In this code it is released only by Esquece, from a later
    // SetComPort or from the destructor.
    chave_ = porta->Observa([this](bool ligado) { Acende(ligado); });
}

void TComLed::Acende(bool aceso) {
    aceso_ = aceso;
    setToolTip(QString::fromStdString(aceso ? HintAceso : HintApagado));
    update();
}

void TComLed::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(aceso_ ? QColor(0, 200, 0) : QColor(0, 70, 0));
    // The diameter is the smaller side minus 2, drawn from (1,1) so the 1-pixel pen stays inside.
    // At the fixed 16x16 size this gives a 14-pixel circle.
    const int lado = std::min(width(), height()) - 2;
    p.drawEllipse(1, 1, lado, lado);
}

// ---- the settings dialog -------------------------------------------------------

namespace {

// These lists are indexed by enum value in Mostra and Lida, so their order must match
// io::TStopBits, TParityBits and TFlowControl.
const char* const kParadaSerial[] = {"1", "1,5", "2"};
const char* const kParidadeSerial[] = {"Nenhum", "Ímpar", "Par", "Marca", "Espaço"};
const char* const kFluxoSerial[] = {"Nenhum", "Hardware", "Software"};

TComboBox* ListaSerial(QWidget* pai, std::initializer_list<std::string> itens, bool editavel = false) {
    auto* c = new TComboBox(pai);
    // Only the port list is csDropDown, so a port name that is not listed can be typed. The other
    // lists take only their own items.
    c->SetStyle(editavel ? csDropDown : csDropDownList);
    for (const std::string& i : itens)
        c->Items().Add(i);
    return c;
}

} // namespace

TF_ConfiguraPortaSerial::TF_ConfiguraPortaSerial(TComponent* owner) : TForm(owner) {
    SetName("F_ConfiguraPortaSerial");
    SetCaption("Configuração da Porta Serial");
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QFormLayout();
    raiz->addLayout(campos);
    CB_Porta = ListaSerial(this, {"COM1", "COM2", "COM3", "COM4", "ttyUSB0", "ttyACM0"}, true);
    std::initializer_list<std::string> velocidades = {"2400", "4800", "9600", "14400", "19200", "38400"};
    CB_Velocidade = ListaSerial(this, velocidades);
    CB_BitsDados = ListaSerial(this, {"5", "6", "7", "8"});
    CB_BitsParada = ListaSerial(this, {kParadaSerial[0], kParadaSerial[1], kParadaSerial[2]});
    CB_Paridade = ListaSerial(this, {kParidadeSerial[0], kParidadeSerial[1], kParidadeSerial[2],
                                     kParidadeSerial[3], kParidadeSerial[4]});
    CB_Fluxo = ListaSerial(this, {kFluxoSerial[0], kFluxoSerial[1], kFluxoSerial[2]});
    CK_DTR = new TCheckBox(this);
    CK_DTR->SetCaption("DTR");
    CK_RTS = new TCheckBox(this);
    CK_RTS->SetCaption("RTS");
    campos->addRow(QString::fromUtf8("Porta"), CB_Porta);
    campos->addRow(QString::fromUtf8("Bits por segundo"), CB_Velocidade);
    campos->addRow(QString::fromUtf8("Bits de dados"), CB_BitsDados);
    campos->addRow(QString::fromUtf8("Bits de parada"), CB_BitsParada);
    campos->addRow(QString::fromUtf8("Paridade"), CB_Paridade);
    campos->addRow(QString::fromUtf8("Controle de fluxo"), CB_Fluxo);
    auto* linhas = new QHBoxLayout();
    linhas->addWidget(CK_DTR);
    linhas->addWidget(CK_RTS);
    campos->addRow(QString::fromUtf8("Linhas"), linhas);
    auto* botoes = new QHBoxLayout();
    botoes->addStretch();
    auto* ok = new TButton(this);
    ok->SetName("B_OK");
    ok->SetCaption("OK");
    // B_OK carries mrOk, the value ConfiguraPortaSerial requires from ShowModal before it reads
    // the fields back.
    ok->ModalResult = mrOk;
    auto* cancela = new TButton(this);
    cancela->SetName("B_Cancela");
    cancela->SetCaption("Cancela");
    cancela->ModalResult = mrCancel;
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    raiz->addLayout(botoes);
    resize(300, 260);
}

void TF_ConfiguraPortaSerial::Mostra(const io::TComConfig& c) {
    CB_Porta->SetText(c.Port);
    // Speed and data bits are matched by their decimal text, such as "9600". Stop bits, parity and
    // flow use the enum value directly as the index.
    CB_Velocidade->SetItemIndex(CB_Velocidade->Items().IndexOf(std::to_string(c.BaudRate)));
    CB_BitsDados->SetItemIndex(CB_BitsDados->Items().IndexOf(std::to_string(c.DataBits)));
    CB_BitsParada->SetItemIndex(static_cast<int>(c.StopBits));
    CB_Paridade->SetItemIndex(static_cast<int>(c.Parity)); // the list in the enum's order
    CB_Fluxo->SetItemIndex(static_cast<int>(c.FlowControl));
    CK_DTR->SetChecked(c.DTR);
    CK_RTS->SetChecked(c.RTS);
}

io::TComConfig TF_ConfiguraPortaSerial::Lida(io::TComConfig c) const {
    c.Port = CB_Porta->Text();
    // Each field changes only when its list has a selection; otherwise the value in c is kept. For
    // this reason Lida takes the current config as its starting point.
    if (CB_Velocidade->ItemIndex() >= 0) c.BaudRate = std::stoi(CB_Velocidade->Text());
    if (CB_BitsDados->ItemIndex() >= 0) c.DataBits = std::stoi(CB_BitsDados->Text());
    if (CB_BitsParada->ItemIndex() >= 0) c.StopBits = static_cast<io::TStopBits>(CB_BitsParada->ItemIndex());
    if (CB_Paridade->ItemIndex() >= 0) c.Parity = static_cast<io::TParityBits>(CB_Paridade->ItemIndex());
    if (CB_Fluxo->ItemIndex() >= 0) c.FlowControl = static_cast<io::TFlowControl>(CB_Fluxo->ItemIndex());
    c.DTR = CK_DTR->Checked();
    c.RTS = CK_RTS->Checked();
    return c;
}

bool LeituraParaATela(const TForm& tela) {
    // ActiveForm is null while a message box or another dialog request is
    // up, and the innermost modal screen while one is shown.
    if (TForm::ActiveForm() != &tela) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    // This is true only when the screen is the active form, no other modal widget is up (or the
    // modal one is the screen itself), and the screen holds the active window.
    return (!modal || modal == &tela) && QApplication::activeWindow() == &tela;
}

std::string MensagemLeitorPerdido(const std::string& motivo) {
    return "A conexão com o leitor foi perdida!\n" + motivo +
           "\nVerifique o leitor e as suas configurações no botão do leitor desta Tela!";
}

void LigaLeitorATela(io::TComPort& porta, io::TComDataPacket& pacote, TForm& tela) {
    InstalaDespachoSerial();
    // The lambda keeps a reference to tela, so the screen must outlive the packet's use of Aceita.
    pacote.Aceita = [&tela] { return LeituraParaATela(tela); };
    porta.OnFalha = [](const std::string& motivo) {
        MessageDlg(MensagemLeitorPerdido(motivo), MsgDlgType::Error, mbOK);
    };
}

bool ConfiguraPortaSerial(io::TComPort& porta) {
    // The dialog is built on the stack with no owner and is destroyed when the function returns.
    TF_ConfiguraPortaSerial dialogo;
    dialogo.Mostra(porta.Config);
    if (dialogo.ShowModal() != mrOk) return false;
    const io::TComConfig nova = dialogo.Lida(porta.Config);
    // Cancel, or OK with every field unchanged, returns false and leaves porta.Config as it was.
    if (nova == porta.Config) return false;
    porta.Config = nova;
    return true;
}

} // namespace zanto
