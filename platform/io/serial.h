// Serial devices (a CMC7 cheque reader, a barcode reader): the port, the
// framer that cuts its bytes into readings, port names, and the mapping of a
// workstation's reader row (ZANTO_PCP.PARAMETRO_BALANCA) to port settings.
//
//     TComPort porta;
//     TComDataPacket pacote(porta);          // readings of this port
//     pacote.StartString = "\x02<";
//     pacote.StopString = ":\x03";
//     pacote.OnPacket = [](const std::string& texto) { ... };
//     porta.Config = ConfiguracaoDaBalanca(porta.Config, linha);
//     porta.Open();                           // raises EComPort
//
// Every event (a reading, the port opening or closing) runs through the
// process's dispatcher (TComPort::DefineDespacho; the application installs
// its own), so an exception in a handler is shown like any other. A screen
// binds its reader with LigaLeitorATela (platform/ui/serial_ui.h), which
// gives the rule of when a reading is used.
#pragma once

#include "platform/core/error.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::io {

enum class TStopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
enum class TParityBits { prNone, prOdd, prEven, prMark, prSpace };
enum class TFlowControl { fcNone, fcHardware, fcSoftware };

struct TComConfig {
    std::string Port = "COM2";
    int BaudRate = 9600;
    int DataBits = 8;
    TStopBits StopBits = TStopBits::sbOneStopBit;
    TParityBits Parity = TParityBits::prNone;
    TFlowControl FlowControl = TFlowControl::fcNone;
    // Modem lines, where the device has them.
    bool DTR = false;
    bool RTS = false;
    bool operator==(const TComConfig&) const = default;
};

// The device of a port name: "COMn" is /dev/ttyS(n-1), a name starting with
// "/" is a path, anything else a device under /dev/.
std::string CaminhoPortaSerial(std::string_view nome);

// The speeds a reader row may name.
inline constexpr int kVelocidadesSerial[] = {2400, 4800, 9600, 14400, 19200, 38400};

// The port columns of a workstation's reader row, as read (Null: nullopt).
struct LinhaParametroBalanca {
    std::string porta;                  // porta_leitor
    std::optional<double> bitsSegundos; // bits_segundos_leitor
    std::optional<double> bitsDados;    // bits_dados_leitor
    std::optional<double> bitsParada;   // Bits_Parada_leitor
    std::string paridade;               // Paridade_leitor
    std::string controleFluxo;          // Controle_Fluxo_leitor
};

// The settings `atual` takes from the row: the port as it stands; a speed of
// the list, data bits 5 to 8 and a flow "Nenhum", "Hardware" or "Software"
// replace the current ones, any other value leaves them as they were; stop
// bits 1 one, 1.5 one and a half, any other two; parity "Nenhum", "Par",
// "Ímpar", "Marca", any other text space. Texts compared exactly.
TComConfig ConfiguracaoDaBalanca(const TComConfig& atual, const LinhaParametroBalanca& linha);

// A failure to open or use a port.
class EComPort : public Exception {
public:
    using Exception::Exception;
};

class TComPort;

// Cuts a port's bytes into readings: the text between the start string and
// the stop string (an empty start string: from the last stop), one event per
// reading. Only whole readings are delivered: bytes outside a frame are
// dropped; a frame that grows past MaxLength without its stop string is
// dropped whole, its rest up to the next stop string (or start string) with
// it; a frame cut by a new start string is dropped, the new one read; and a
// frame holding a control character (C0 or DEL: BEL, BS, line noise) other
// than its start and stop strings is dropped.
class TComDataPacket {
public:
    TComDataPacket() = default;
    explicit TComDataPacket(TComPort& porta);
    ~TComDataPacket();
    TComDataPacket(const TComDataPacket&) = delete;
    TComDataPacket& operator=(const TComDataPacket&) = delete;

    std::string StartString;
    std::string StopString;
    std::size_t MaxLength = 512;
    std::function<void(const std::string&)> OnPacket;
    // Asked as each whole reading is about to go to OnPacket: false drops it.
    std::function<bool()> Aceita;

    // Bytes as they came; calls OnPacket for each frame they complete.
    void Recebe(std::string_view bytes);
    // Drops a frame begun.
    void Limpa();

private:
    friend class TComPort;
    TComPort* porta_ = nullptr;
    std::string buffer_;
    bool dentro_ = false;
    bool descartando_ = false; // a frame dropped, until its stop string
};

// A serial port over Qt SerialPort.
class TComPort {
public:
    TComPort();
    ~TComPort();
    TComPort(const TComPort&) = delete;
    TComPort& operator=(const TComPort&) = delete;

    TComConfig Config;

    // Opens the port with Config; raises EComPort naming the port when the
    // device is missing or busy, or refuses a setting (1.5 stop bits, a
    // speed). Modem lines a device lacks (a pseudo-terminal) are no failure.
    void Open();
    void Close();
    bool Connected() const;

    // A port that hangs up (the device's other end closed) or fails while
    // open is closed at once, the frame it was in the middle of dropped, and
    // OnFalha told the reason once; nothing more is read until it is opened
    // again.
    std::function<void(const std::string&)> OnFalha;

    // Observers of Connected (an LED): called at once and at each change.
    int Observa(std::function<void(bool)> observador);
    void Esquece(int chave);
    // Expires when the port goes: an observer that may outlive it checks it.
    std::weak_ptr<void> Vida() const { return vida_; }

    // The process's runner of every port event.
    using Despacho = std::function<void(const std::function<void()>&)>;
    static void DefineDespacho(Despacho despacho);

private:
    friend class TComDataPacket;
    void Chegou(std::string_view bytes);
    void Falhou(const std::string& motivo);
    void Avisa();
    static void Despacha(const std::function<void()>& evento);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<TComDataPacket*> pacotes_;
    std::vector<std::pair<int, std::function<void(bool)>>> observadores_;
    int proximo_ = 1;
    std::shared_ptr<void> vida_ = std::make_shared<int>(0);
};

} // namespace zanto::io
