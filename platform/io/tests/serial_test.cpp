// Port names, the reader row's mapping to port settings and the framer.
#include "platform/io/serial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zanto::io {
namespace {

// The table pins how port names map to paths: "COMn" with n from 1 up becomes /dev/ttyS(n-1), so
// COM12 gives /dev/ttyS11. Every other name shown, including "COM", "COM0", "COMA" and lowercase
// "com1", is only prefixed with /dev/. A name that already starts with "/" is kept as it is.
TEST(CaminhoPortaSerial, ComNamesPathsAndDevices) {
    struct {
        const char* nome;
        const char* caminho;
    } const casos[] = {
        {"COM1", "/dev/ttyS0"},       {"COM2", "/dev/ttyS1"},      {"COM12", "/dev/ttyS11"},
        {"/dev/pts/7", "/dev/pts/7"}, {"ttyUSB0", "/dev/ttyUSB0"}, {"COM", "/dev/COM"},
        {"COM0", "/dev/COM0"},        {"COMA", "/dev/COMA"},       {"com1", "/dev/com1"},
    };
    // Each expectation streams the case's name, so a failure tells which row broke.
    for (const auto& c : casos)
        EXPECT_EQ(CaminhoPortaSerial(c.nome), c.caminho) << c.nome;
}

// ConfiguracaoDaBalanca merges a reader row into an earlier TComConfig. A column either replaces
// its setting or leaves the earlier value, so each case below changes one column and checks one
// field.
TEST(ConfiguracaoDaBalanca, EachColumnReplacesOrLeavesTheSetting) {
    // The earlier values (2400 baud, 7 data bits, software flow) differ from base's, so a kept
    // setting can be told apart from a taken one.
    TComConfig antes;
    antes.Port = "COM2";
    antes.BaudRate = 2400;
    antes.DataBits = 7;
    antes.FlowControl = TFlowControl::fcSoftware;
    LinhaParametroBalanca base{"COM1", 9600, 8, 1, "Nenhum", "Nenhum"};
    {
        // With base every column is accepted: "Nenhum" maps to no parity and to no flow control,
        // and stop bits 1 to one stop bit.
        const TComConfig c = ConfiguracaoDaBalanca(antes, base);
        EXPECT_EQ(c.Port, "COM1");
        EXPECT_EQ(c.BaudRate, 9600);
        EXPECT_EQ(c.DataBits, 8);
        EXPECT_EQ(c.StopBits, TStopBits::sbOneStopBit);
        EXPECT_EQ(c.Parity, TParityBits::prNone);
        EXPECT_EQ(c.FlowControl, TFlowControl::fcNone);
    }
    // Rules pinned by the rows: 57600 or no speed keeps 2400, while 38400 is taken. 9 data bits
    // keep 7, while 5 are taken. Stop bits 1.5 and 2 map directly, and 0 or none give two. Parity
    // and flow words match exactly, case and accent included: "par" and "Impar" fall to space
    // parity, and "hardware" keeps the earlier software flow. An empty port is copied as empty.
    struct {
        const char* nome;
        void (*muda)(LinhaParametroBalanca&);
        bool (*confere)(const TComConfig&);
    } const casos[] = {
        {"57600 keeps the speed", [](LinhaParametroBalanca& l) { l.bitsSegundos = 57600; },
         [](const TComConfig& c) { return c.BaudRate == 2400; }},
        {"no speed keeps it", [](LinhaParametroBalanca& l) { l.bitsSegundos.reset(); },
         [](const TComConfig& c) { return c.BaudRate == 2400; }},
        {"38400 taken", [](LinhaParametroBalanca& l) { l.bitsSegundos = 38400; },
         [](const TComConfig& c) { return c.BaudRate == 38400; }},
        {"9 data bits keep them", [](LinhaParametroBalanca& l) { l.bitsDados = 9; },
         [](const TComConfig& c) { return c.DataBits == 7; }},
        {"5 data bits taken", [](LinhaParametroBalanca& l) { l.bitsDados = 5; },
         [](const TComConfig& c) { return c.DataBits == 5; }},
        {"1.5 stop bits", [](LinhaParametroBalanca& l) { l.bitsParada = 1.5; },
         [](const TComConfig& c) { return c.StopBits == TStopBits::sbOne5StopBits; }},
        {"2 stop bits", [](LinhaParametroBalanca& l) { l.bitsParada = 2; },
         [](const TComConfig& c) { return c.StopBits == TStopBits::sbTwoStopBits; }},
        {"0 stop bits is two", [](LinhaParametroBalanca& l) { l.bitsParada = 0; },
         [](const TComConfig& c) { return c.StopBits == TStopBits::sbTwoStopBits; }},
        {"no stop bits is two", [](LinhaParametroBalanca& l) { l.bitsParada.reset(); },
         [](const TComConfig& c) { return c.StopBits == TStopBits::sbTwoStopBits; }},
        {"Par is even", [](LinhaParametroBalanca& l) { l.paridade = "Par"; },
         [](const TComConfig& c) { return c.Parity == TParityBits::prEven; }},
        {"Ímpar is odd", [](LinhaParametroBalanca& l) { l.paridade = "Ímpar"; },
         [](const TComConfig& c) { return c.Parity == TParityBits::prOdd; }},
        {"Marca is mark", [](LinhaParametroBalanca& l) { l.paridade = "Marca"; },
         [](const TComConfig& c) { return c.Parity == TParityBits::prMark; }},
        {"par is space", [](LinhaParametroBalanca& l) { l.paridade = "par"; },
         [](const TComConfig& c) { return c.Parity == TParityBits::prSpace; }},
        {"Impar without accent is space", [](LinhaParametroBalanca& l) { l.paridade = "Impar"; },
         [](const TComConfig& c) { return c.Parity == TParityBits::prSpace; }},
        {"Hardware flow", [](LinhaParametroBalanca& l) { l.controleFluxo = "Hardware"; },
         [](const TComConfig& c) { return c.FlowControl == TFlowControl::fcHardware; }},
        {"hardware keeps the flow", [](LinhaParametroBalanca& l) { l.controleFluxo = "hardware"; },
         [](const TComConfig& c) { return c.FlowControl == TFlowControl::fcSoftware; }},
        {"empty port taken as it is", [](LinhaParametroBalanca& l) { l.porta = ""; },
         [](const TComConfig& c) { return c.Port.empty(); }},
    };
    for (const auto& c : casos) {
        // Each case mutates its own copy of base, so one row's change never leaks into the next.
        LinhaParametroBalanca l = base;
        c.muda(l);
        EXPECT_TRUE(c.confere(ConfiguracaoDaBalanca(antes, l))) << c.nome;
    }
}

// Collects every reading the framer hands to OnPacket, with MaxLength 40 for all framed tests. The
// callback captures this, so a Leituras must stay where it was built and never be copied or moved.
struct Leituras {
    TComDataPacket pacote;
    std::vector<std::string> lidas;
    Leituras(const char* inicio, const char* fim) {
        pacote.StartString = inicio;
        pacote.StopString = fim;
        pacote.MaxLength = 40;
        pacote.OnPacket = [this](const std::string& s) { lidas.push_back(s); };
    }
};

// A frame is the start string, the reading, then the stop string. The expected reading is only the
// text between them, so both markers are stripped.
TEST(TComDataPacket, OneReadingPerFrameWhateverTheWritesAndNoiseDropped) {
    const std::string codigo = "23712342<0370003035>800000555017";
    const std::string quadro = "\x02<" + codigo + ":\x03";
    {
        Leituras l("\x02<", ":\x03");
        l.pacote.Recebe(quadro);
        EXPECT_EQ(l.lidas, std::vector<std::string>{codigo}) << "one write";
    }
    {
        Leituras l("\x02<", ":\x03");
        // Fed one byte per call, the framer must keep its partial frame between calls and still
        // emit exactly one reading.
        for (char c : quadro)
            l.pacote.Recebe(std::string(1, c));
        EXPECT_EQ(l.lidas, std::vector<std::string>{codigo}) << "a byte at a time";
    }
    {
        Leituras l("\x02<", ":\x03");
        // A lone "\x02" not followed by "<" does not open a frame, and "ruido:\x03" has a stop
        // string with no start before it. Both are discarded, while two back-to-back frames give
        // two readings.
        l.pacote.Recebe("lixo\x02" + quadro + quadro + "ruido:\x03");
        EXPECT_EQ(l.lidas, (std::vector<std::string>{codigo, codigo})) << "two joined, noise around";
    }
    {
        Leituras l("\x02<", ":\x03");
        // The 60 digits after the first start string exceed MaxLength 40 and never reach a stop
        // string. They yield nothing, and reading resumes with the whole frame that follows.
        l.pacote.Recebe("\x02<" + std::string(60, '9') + quadro);
        EXPECT_EQ(l.lidas, std::vector<std::string>{codigo}) << "an overlong frame dropped";
    }
    {
        Leituras l("\x02<", ":\x03");
        // A start string met inside an open frame drops the partial "2371234" and starts over, so
        // only the complete frame is read.
        l.pacote.Recebe("\x02<2371234" + quadro);
        EXPECT_EQ(l.lidas, std::vector<std::string>{codigo}) << "a frame cut short, then a whole one";
    }
    {
        Leituras l("\x02<", ":\x03");
        l.pacote.Recebe(quadro.substr(0, 10));
        // Limpa throws away the 10 buffered bytes, start string included. The rest of that frame
        // then arrives with no start before it and is ignored, leaving only the next whole frame.
        l.pacote.Limpa();
        l.pacote.Recebe(quadro.substr(10) + quadro);
        EXPECT_EQ(l.lidas, std::vector<std::string>{codigo}) << "a frame cut by a reopen";
    }
    {
        // With an empty start string every byte opens a reading that ends at "\r\n". "34191" from
        // the first write joins ".00000" from the second.
        Leituras l("", "\r\n");
        l.pacote.Recebe("23790.12345\r\n34191");
        l.pacote.Recebe(".00000\r\n");
        EXPECT_EQ(l.lidas, (std::vector<std::string>{"23790.12345", "34191.00000"})) << "lines";
    }
}

// Whole readings only, a line at a time (a barcode reader's "\r\n" lines,
// MaxLength 40): what reaches the entry for each stream of bytes.
TEST(TComDataPacket, OnlyWholeReadingsReachTheEntry) {
    // Each case feeds its writes in order to a fresh line framer and compares every emitted
    // reading. A dropped line must still end at its own "\r\n", even when the "\r" and "\n" come
    // in different writes, so the following code starts clean. A line of 41 characters is dropped,
    // while exactly 40 is kept. A line holding BEL, BS or DEL is dropped, as is one with a CR or
    // LF that is not part of "\r\n". The noise write has no line end, so it prefixes the first
    // code and takes that whole line down with it.
    const std::string codigo = "23793381286000000000300000000401";
    const struct {
        const char* nome;
        std::vector<std::string> escritas;
        std::vector<std::string> lidas;
    } casos[] = {
        {"an overlong line then a valid one", {std::string(600, '7') + "\r\n" + codigo + "\r\n"}, {codigo}},
        {"an overlong line in pieces",
         {std::string(30, '7'), std::string(30, '7'), "77\r", "\n" + codigo + "\r\n"},
         {codigo}},
        {"an overlong line whose end is split",
         {std::string(45, '7') + "\r", "\n" + codigo + "\r\n"},
         {codigo}},
        {"noise before a barcode", {"\x07\x08\xff", codigo + "\r\n", codigo + "\r\n"}, {codigo}},
        {"BEL, BS and DEL in a reading",
         {"123\x07"
          "4\r\n",
          "12\x08"
          "34\r\n",
          "1234\x7f\r\n", "1234\r\n"},
         {"1234"}},
        {"a lone CR or LF inside", {"12\r34\r\n", "12\n34\r\n"}, {}},
        {"exactly MaxLength", {std::string(40, '5') + "\r\n"}, {std::string(40, '5')}},
        {"one past MaxLength", {std::string(41, '5') + "\r\n" + "1\r\n"}, {"1"}},
    };
    for (const auto& c : casos) {
        Leituras l("", "\r\n");
        for (const std::string& e : c.escritas)
            l.pacote.Recebe(e);
        EXPECT_EQ(l.lidas, c.lidas) << c.nome;
    }
    // Framed readings (the cheque reader): a control character inside the
    // frame drops it; the next frame is read.
    Leituras l("\x02<", ":\x03");
    // The literal is split after "\x07" because a hex escape consumes every hex digit that
    // follows; written as one literal, "\x072" would become a single character.
    l.pacote.Recebe("\x02<2371\x07"
                    "234:\x03\x02<2371234:\x03");
    EXPECT_EQ(l.lidas, std::vector<std::string>{"2371234"});
}

} // namespace
} // namespace zanto::io
