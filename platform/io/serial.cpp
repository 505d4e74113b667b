/*
 * Turns a serial device's bytes into readings and reports the port's state, with every callback
 * run through one process-wide dispatcher. QSerialPort's readyRead feeds TComPort::Chegou, which
 * passes the bytes to each TComDataPacket registered on the port. Each framer runs a small state
 * machine (seeking a start string, inside a frame, discarding a bad frame) and queues each whole
 * reading for OnPacket. Framers register in the port's pacotes_ when they are built, and the port
 * clears their back pointer when it is destroyed first. Open, Close and a device failure tell the
 * Observa observers the new Connected state, and a failure also tells OnFalha.
 */
#include "platform/io/serial.h"

#include <QObject>
#include <QSerialPort>

#include <algorithm>
#include <cmath>

namespace zanto::io {

namespace {

// A function-local static, empty until DefineDespacho is called; while it is empty, Despacha runs
// each event at once on the caller's stack.
TComPort::Despacho& DespachoSerial() {
    static TComPort::Despacho despacho;
    return despacho;
}

// Accepts only "COM" followed by digits, from 1 to 9999: "COM3" gives 3, while "COM0", "COM" and
// "COM1a" are refused. The check inside the loop stops before n can overflow.
bool NumeroCom(std::string_view nome, int& n) {
    if (nome.size() < 4 || nome.substr(0, 3) != "COM") return false;
    n = 0;
    for (char c : nome.substr(3)) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
        if (n > 9999) return false;
    }
    return n >= 1;
}

} // namespace

std::string CaminhoPortaSerial(std::string_view nome) {
    int n = 0;
    // "COM1" maps to /dev/ttyS0 and "COM3" to /dev/ttyS2.
    if (NumeroCom(nome, n)) return "/dev/ttyS" + std::to_string(n - 1);
    if (!nome.empty() && nome.front() == '/') return std::string(nome);
    return "/dev/" + std::string(nome);
}

// Starts from a copy of atual, so any field the row does not validly name keeps its current value.
// The numeric columns are doubles compared exactly: 9600.0 sets 9600, while 9601 leaves BaudRate
// unchanged.
TComConfig ConfiguracaoDaBalanca(const TComConfig& atual, const LinhaParametroBalanca& linha) {
    TComConfig c = atual;
    c.Port = linha.porta;
    if (linha.bitsSegundos) {
        const double v = *linha.bitsSegundos;
        for (int velocidade : kVelocidadesSerial)
            if (v == velocidade) c.BaudRate = velocidade;
    }
    if (linha.bitsDados) {
        const double v = *linha.bitsDados;
        if (v == 5 || v == 6 || v == 7 || v == 8) c.DataBits = static_cast<int>(v);
    }
    // A null column becomes 0, which falls through to two stop bits.
    const double parada = linha.bitsParada.value_or(0);
    c.StopBits = parada == 1     ? TStopBits::sbOneStopBit
                 : parada == 1.5 ? TStopBits::sbOne5StopBits
                                 : TStopBits::sbTwoStopBits;
    const std::string& p = linha.paridade;
    c.Parity = p == "Nenhum"  ? TParityBits::prNone
               : p == "Par"   ? TParityBits::prEven
               : p == "Ímpar" ? TParityBits::prOdd
               : p == "Marca" ? TParityBits::prMark
                              : TParityBits::prSpace;
    // These are three separate ifs with no else, so an unknown text leaves FlowControl unchanged.
    const std::string& f = linha.controleFluxo;
    if (f == "Nenhum") c.FlowControl = TFlowControl::fcNone;
    if (f == "Hardware") c.FlowControl = TFlowControl::fcHardware;
    if (f == "Software") c.FlowControl = TFlowControl::fcSoftware;
    return c;
}

// ---- the framer --------------------------------------------------------------

TComDataPacket::TComDataPacket(TComPort& porta) : porta_(&porta) { porta.pacotes_.push_back(this); }

// porta_ is null when the port was destroyed first, and then there is no list left to leave.
TComDataPacket::~TComDataPacket() {
    if (porta_) {
        auto& v = porta_->pacotes_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

void TComDataPacket::Limpa() {
    buffer_.clear();
    dentro_ = false;
    descartando_ = false;
}

namespace {

// An empty fim never matches, so an empty StartString never ends a frame early and an empty
// StopString never completes one.
bool TerminaCom(const std::string& texto, const std::string& fim) {
    return !fim.empty() && texto.size() >= fim.size() &&
           texto.compare(texto.size() - fim.size(), fim.size(), fim) == 0;
}

// A control character (C0 or DEL) in a reading: line noise or a key no
// reader sends (BEL, BS); the reading is not whole.
bool TemControle(std::string_view texto) {
    return std::any_of(texto.begin(), texto.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

} // namespace

// Worked example with StartString "AB" and input "xAAB": "x" is dropped, "A" is kept, "AA" shifts
// to "A", and "AB" matches, so the frame starts after it.
void TComDataPacket::Recebe(std::string_view bytes) {
    for (char ch : bytes) {
        if (!dentro_) {
            // Looking for the start string: only its possible beginning is kept.
            if (StartString.empty()) {
                dentro_ = true;
            } else {
                buffer_ += ch;
                // Drops bytes from the front until the buffer is again a prefix of StartString, so
                // a start string split across two chunks is still found.
                while (!buffer_.empty() && StartString.compare(0, buffer_.size(), buffer_) != 0)
                    buffer_.erase(0, 1);
                if (buffer_ == StartString) {
                    buffer_.clear();
                    dentro_ = true;
                }
                continue;
            }
        }
        buffer_ += ch;
        if (descartando_) {
            // The rest of a frame already dropped, up to its end (or a new
            // start): only what may still be a stop or start string is kept.
            if (TerminaCom(buffer_, StopString)) {
                Limpa();
            } else if (TerminaCom(buffer_, StartString)) {
                buffer_.clear();
                descartando_ = false;
            } else {
                // Keeps only the last bytes that could still begin a stop or start string arriving
                // in the next chunk.
                const std::size_t guarda = std::max(StopString.size(), StartString.size());
                if (buffer_.size() > guarda) buffer_.erase(0, buffer_.size() - guarda);
            }
            continue;
        }
        // A start inside a frame: the frame before it was cut short (a reading
        // interrupted); it is noise, and the new frame starts here.
        if (TerminaCom(buffer_, StartString)) {
            buffer_.clear();
            continue;
        }
        if (TerminaCom(buffer_, StopString)) {
            // The start string was never stored, so only the stop string has to be cut off.
            std::string pacote = buffer_.substr(0, buffer_.size() - StopString.size());
            Limpa();
            if (OnPacket && pacote.size() <= MaxLength && !TemControle(pacote)) {
                // The lambda copies the reading, and Aceita is asked when the dispatcher runs the
                // event, not when the frame closes.
                auto evento = [this, pacote] {
                    if (!Aceita || Aceita()) OnPacket(pacote);
                };
                TComPort::Despacha(evento);
            }
            continue;
        }
        // A frame without its end: noise, dropped whole, its tail with it.
        if (buffer_.size() > MaxLength + StopString.size()) {
            descartando_ = true;
            const std::size_t guarda = std::max(StopString.size(), StartString.size());
            buffer_.erase(0, buffer_.size() - std::min(buffer_.size(), guarda));
        }
    }
}

// ---- the port ------------------------------------------------------------------

struct TComPort::Impl {
    QSerialPort porta;
    // While this is set, errorOccurred stays silent, because Open's own falha reports the failure
    // as an exception instead.
    bool abrindo = false; // a setting the device refuses while opening is Open's to judge
};

TComPort::TComPort() : impl_(std::make_unique<Impl>()) {
    QObject::connect(&impl_->porta, &QSerialPort::readyRead, [this] {
        const QByteArray bytes = impl_->porta.readAll();
        Chegou(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
    // A hung-up or failing device keeps its descriptor readable: left open,
    // the port would be woken for it without end.
    QObject::connect(&impl_->porta, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
        // Reports only real failures of an open port; once the port is closed, a further error
        // signal does not repeat OnFalha.
        if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError ||
            e == QSerialPort::UnsupportedOperationError || impl_->abrindo || !Connected())
            return;
        Falhou(impl_->porta.errorString().toStdString());
    });
}

TComPort::~TComPort() {
    // Clears each framer's back pointer so a framer that outlives the port does not touch its
    // freed list.
    for (TComDataPacket* p : pacotes_)
        p->porta_ = nullptr;
    impl_->porta.close();
}

void TComPort::DefineDespacho(Despacho despacho) { DespachoSerial() = std::move(despacho); }

void TComPort::Despacha(const std::function<void()>& evento) {
    if (DespachoSerial())
        DespachoSerial()(evento);
    else
        evento();
}

// Each framer is checked again before its call, since a handler run synchronously may already have
// destroyed it.
void TComPort::Chegou(std::string_view bytes) {
    // A handler may close the port or drop a framer: walk a copy.
    const std::vector<TComDataPacket*> pacotes = pacotes_;
    for (TComDataPacket* p : pacotes)
        if (std::find(pacotes_.begin(), pacotes_.end(), p) != pacotes_.end()) p->Recebe(bytes);
}

// Order of steps: partial frames are dropped, the port is closed, observers see false, and only
// then is OnFalha queued.
void TComPort::Falhou(const std::string& motivo) {
    for (TComDataPacket* p : pacotes_)
        p->Limpa();
    impl_->porta.close();
    Avisa();
    if (OnFalha) {
        const std::string texto = "Porta serial " + Config.Port + ": " + motivo;
        auto evento = [this, texto] {
            // Checked again when the event runs, since the handler may have been cleared while the
            // event was queued.
            if (OnFalha) OnFalha(texto);
        };
        Despacha(evento);
    }
}

bool TComPort::Connected() const { return impl_->porta.isOpen(); }

void TComPort::Open() {
    // An open port is left as it is, so a changed Config takes effect only after Close and Open.
    if (Connected()) return;
    QSerialPort& p = impl_->porta;
    impl_->abrindo = true;
    // This guard resets abrindo on every exit, including when falha throws.
    struct Aberto {
        bool& abrindo;
        ~Aberto() { abrindo = false; }
    } aberto{impl_->abrindo};
    const std::string caminho = CaminhoPortaSerial(Config.Port);
    const auto falha = [&](const std::string& motivo) {
        p.close();
        throw EComPort("Porta serial " + Config.Port + " (" + caminho + "): " + motivo);
    };
    // The device is never opened for 1.5 stop bits, because only one and two stop bits are mapped
    // below.
    if (Config.StopBits == TStopBits::sbOne5StopBits) falha("1,5 bit de parada não suportado");
    p.setPortName(QString::fromStdString(caminho));
    if (!p.open(QIODevice::ReadWrite)) falha(p.errorString().toStdString());
    const auto passo = [&](bool ok, const char* qual) {
        if (!ok) falha(std::string(qual) + ": " + p.errorString().toStdString());
    };
    passo(p.setBaudRate(Config.BaudRate), "velocidade");
    passo(p.setDataBits(static_cast<QSerialPort::DataBits>(Config.DataBits)), "bits de dados");
    passo(p.setStopBits(Config.StopBits == TStopBits::sbTwoStopBits ? QSerialPort::TwoStop
                                                                    : QSerialPort::OneStop),
          "bits de parada");
    passo(p.setParity(Config.Parity == TParityBits::prNone   ? QSerialPort::NoParity
                      : Config.Parity == TParityBits::prEven ? QSerialPort::EvenParity
                      : Config.Parity == TParityBits::prOdd  ? QSerialPort::OddParity
                      : Config.Parity == TParityBits::prMark ? QSerialPort::MarkParity
                                                             : QSerialPort::SpaceParity),
          "paridade");
    passo(p.setFlowControl(Config.FlowControl == TFlowControl::fcHardware   ? QSerialPort::HardwareControl
                           : Config.FlowControl == TFlowControl::fcSoftware ? QSerialPort::SoftwareControl
                                                                            : QSerialPort::NoFlowControl),
          "controle de fluxo");
    // The speed as the device took it: one it cannot keep is refused.
    if (p.baudRate() != Config.BaudRate) falha("velocidade " + std::to_string(Config.BaudRate) + " recusada");
    // Modem lines only where the device has them; with hardware handshake
    // RTS belongs to the driver.
    if (Config.FlowControl != TFlowControl::fcHardware) p.setRequestToSend(Config.RTS);
    p.setDataTerminalReady(Config.DTR);
    // Clears the error state that a modem-line call on a device without those lines may leave,
    // since such a call is not treated as a failure.
    p.clearError();
    // Bytes kept from before the open are not joined to new ones.
    for (TComDataPacket* pacote : pacotes_)
        pacote->Limpa();
    Avisa();
}

// Closing a port that is already closed does nothing, so observers are not told of a change that
// did not happen.
void TComPort::Close() {
    if (!Connected()) return;
    impl_->porta.close();
    Avisa();
}

int TComPort::Observa(std::function<void(bool)> observador) {
    // Keys only increase, so a key given to Esquece never names a later observer.
    const int chave = proximo_++;
    // The observer gets the current state directly, before it is stored and before any dispatcher
    // runs.
    observador(Connected());
    observadores_.emplace_back(chave, std::move(observador));
    return chave;
}

void TComPort::Esquece(int chave) {
    observadores_.erase(std::remove_if(observadores_.begin(), observadores_.end(),
                                       [chave](const auto& o) { return o.first == chave; }),
                        observadores_.end());
}

// Walks a copy, so an observer that calls Observa or Esquece does not disturb the loop.
void TComPort::Avisa() {
    const bool ligado = Connected();
    const auto observadores = observadores_;
    for (const auto& o : observadores) {
        auto evento = [&o, ligado] { o.second(ligado); };
        Despacha(evento);
    }
}

} // namespace zanto::io
