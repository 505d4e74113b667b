// The custody files at volume: a remittance of 100,000 cheques written from
// the open screen, and the bank's return of the same cheques read back.
// The write is set against a plain std::ofstream loop writing the same lines,
// which is the floor of any writer (ratio_vs_ofstream = writer / floor).
#include "settlement/U_CustodiaChequeBradesco.h"
#include "settlement/host_screens/host_custodia.h"

#include "hostdb/hostdb.h"
#include "hostdb/testing/run_folder.h"
#include "platform/core/dialogs.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace zanto;
using namespace zanto::settlement;

// Fills an in-memory database once with one custody batch of kCheques cheques, then times three
// paths over it: writing the remittance from a screen that is already open, opening and writing
// together, and reading a bank return built from that remittance. Dados() builds the shared Base
// on first use, so every benchmark in the run works on the same rows and the same run folder.
// BM_RetornoLido writes LOTE1.REM again before deriving LOTE1.RET from it. main creates the
// application before any benchmark runs and destroys it after the last one.
constexpr int kCheques = 100000;

// A failed statement prints the SQL and SQLite's message and ends the process, so a broken fixture
// never reaches a timed loop.
void Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, err ? err : "?");
        std::exit(1);
    }
}

// One account, two customers, and batch 1 of kCheques cheques, a quarter of
// each kind of issuer.
struct Base {
    Base() {
        handle = hostdb::OpenDatabase(":memory:");
        db = std::make_unique<TDatabase>("Data_Base", "Database1");
        // The TDatabase adopts the raw handle, so the screens and the inserts below share one
        // in-memory database.
        db->AdoptHandle(handle);
        Exec(handle, "INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA) VALUES (1, "
                     "237, '3380')");
        Exec(handle, "INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
                     "SEQUENCIAL_AGENCIA, BANCO, NUMERO_CONTA, DIGITO_CONTA, CODIGO_EMPRESA_CUSTODIA, "
                     "CODIGO_FILIAL_CUSTODIA) VALUES (1, 1, 1, 237, '123456', '7', '4321', '12')");
        Exec(handle, "INSERT INTO ZANTO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CGC, TIPO_PESSOA) VALUES "
                     "(1, 1, '34.567.890/0001-30', 'J'), (2, 2, '123.456.789-09', 'F')");
        Exec(handle, "INSERT INTO ZANTO_FIN.CUSTODIA_CHEQUE (ID_CUSTODIA_CHEQUE, SEQUENCIAL_CONTA_CORRENTE, "
                     "DATA_ENVIO) VALUES (1, 1, 45726.6)");
        const std::string n = std::to_string(kCheques);
        Exec(handle,
             ("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " + n +
              ") INSERT INTO ZANTO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, TIPO_PESSOA, CPF, VALOR, DATA, "
              "VENCIMENTO, CODIGO_BARRA) SELECT I, CASE I % 2 WHEN 0 THEN 'J' ELSE 'F' END, "
              "CASE I % 4 WHEN 0 THEN '34567890000130' WHEN 1 THEN '12345678909' WHEN 2 THEN "
              "'11222333000181' ELSE '52998224725' END, (I % 500000) / 100.0 + 1, 45700, 45760, "
              "'237' || '1234' || '5' || '018' || printf('%06d', I % 1000000) || '5' || '2' || "
              "printf('%010d', I) || '4' FROM N")
                 .c_str());
        // Each cheque becomes an item of batch 1, and the item key equals the cheque key.
        Exec(handle,
             "INSERT INTO ZANTO_FIN.CUSTODIA_CHEQUE_ITEM (ID_CUSTODIA_CHEQUE_ITEM, ID_CUSTODIA_CHEQUE, "
             "SEQUENCIAL_CHEQUE_PRE) SELECT SEQUENCIAL_CHEQUE_PRE, 1, SEQUENCIAL_CHEQUE_PRE FROM "
             "ZANTO_FIN.CHEQUE_PRE");
    }
    // The TDatabase is released before the handle it adopted is closed.
    ~Base() {
        db.reset();
        sqlite3_close(handle);
    }
    sqlite3* handle;
    std::unique_ptr<TDatabase> db;
    // Removed however the run ends.
    hostdb::testing::RunFolder pasta{"custody_bench"};
};

// A function-local static is built by the first benchmark that asks, shared by the rest, and
// destroyed only after main returns.
Base& Dados() {
    static Base base;
    return base;
}

double Segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Only GeraRemessaCustodia is timed, with manual time. AbreRemessaCustodia runs once before the
// loop, so the batch query stays outside every measurement.
void BM_RemessaEscrita(benchmark::State& state) {
    Base& b = Dados();
    auto* tela = Create<TF_RemessaCustodiaCheque>(nullptr);
    AbreRemessaCustodia(*tela, 1, (b.pasta / "LOTE1.REM").string());
    double escritor = 0, piso = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        GeraRemessaCustodia(*tela);
        auto t1 = std::chrono::steady_clock::now();
        escritor += Segundos(t1 - t0);
        state.SetIterationTime(Segundos(t1 - t0));

        state.PauseTiming();
        // With timing paused, the file just written is read back. getline strips only the '\n', so
        // the '\r' stays in each line, and appending '\n' restores the CR LF endings; the floor
        // therefore writes the same bytes.
        std::ifstream in(b.pasta / "LOTE1.REM", std::ios::binary);
        std::vector<std::string> linhas;
        for (std::string l; std::getline(in, l);)
            linhas.push_back(l + "\n");
        auto t2 = std::chrono::steady_clock::now();
        {
            // The floor is one ofstream writing those lines, closed at the end of the block before
            // its time is taken.
            std::ofstream out(b.pasta / "PURO.REM", std::ios::binary | std::ios::trunc);
            for (const auto& l : linhas)
                out.write(l.data(), static_cast<std::streamsize>(l.size()));
        }
        piso += Segundos(std::chrono::steady_clock::now() - t2);
        state.ResumeTiming();
    }
    // kIsIterationInvariantRate multiplies kCheques by the iteration count and divides by the
    // measured time, which gives cheques written per second.
    state.counters["cheques_per_s"] =
        benchmark::Counter(kCheques, benchmark::Counter::kIsIterationInvariantRate);
    // Both totals are summed over all iterations, so this is a ratio of totals: 1.2 s of writer
    // over 0.4 s of floor gives 3.0.
    state.counters["ratio_vs_ofstream"] = escritor / piso;
    tela->Free();
}
BENCHMARK(BM_RemessaEscrita)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Opens the batch and writes the file in every iteration under automatic timing, so the query and
// the write are measured together.
void BM_RemessaComConsulta(benchmark::State& state) {
    Base& b = Dados();
    auto* tela = Create<TF_RemessaCustodiaCheque>(nullptr);
    for (auto _ : state) {
        AbreRemessaCustodia(*tela, 1, (b.pasta / "LOTE1.REM").string());
        GeraRemessaCustodia(*tela);
    }
    state.counters["cheques_per_s"] =
        benchmark::Counter(kCheques, benchmark::Counter::kIsIterationInvariantRate);
    tela->Free();
}
BENCHMARK(BM_RemessaComConsulta)->Unit(benchmark::kMillisecond)->Iterations(2);

// The bank's return of every cheque of the remittance, half by item key and
// half by CMC7 code, read into the return screen and dropped again.
void BM_RetornoLido(benchmark::State& state) {
    Base& b = Dados();
    auto* remessa = Create<TF_RemessaCustodiaCheque>(nullptr);
    AbreRemessaCustodia(*remessa, 1, (b.pasta / "LOTE1.REM").string());
    GeraRemessaCustodia(*remessa);
    remessa->Free();

    std::ifstream in(b.pasta / "LOTE1.REM", std::ios::binary);
    std::ostringstream ret;
    // The return's header is 250 blanks, with the agency, the account and COMPE placed at fixed
    // offsets.
    std::string cab(250, ' ');
    cab.replace(47, 4, "3380");
    cab.replace(55, 10, "0000123456");
    cab.replace(77, 5, "COMPE");
    ret << cab << "\r\n";
    int n = 0;
    // Only lines starting with '1' are carried over. Each becomes a 250-character return line
    // whose fields are copied from fixed offsets of the remittance line.
    for (std::string d; std::getline(in, d);) {
        if (d.empty() || d[0] != '1') continue;
        std::string l(250, ' ');
        l.replace(0, 3, d.substr(1, 3));
        l.replace(3, 3, d.substr(4, 3));
        l.replace(6, 4, d.substr(7, 4));
        l.replace(10, 1, d.substr(24, 1));
        l.replace(11, 12, d.substr(12, 12));
        l.replace(23, 1, d.substr(11, 1));
        l.replace(24, 6, d.substr(25, 6));
        l.replace(30, 1, d.substr(31, 1));
        l.replace(50, 1, d.substr(49, 1));
        // n counts details from 1, so every odd detail (first, third, ...) also carries the 13
        // characters at offset 131, and the even ones leave them blank; this gives the
        // half-and-half split.
        if (++n % 2) l.replace(131, 13, d.substr(131, 13));
        ret << l << "\r\n";
    }
    ret << std::string(47, '9') << "\r\n";
    const fs::path arquivo = b.pasta / "LOTE1.RET";
    // The temporary ofstream is flushed and closed at the end of this statement, before the screen
    // opens the file.
    std::ofstream(arquivo, std::ios::binary) << ret.str();

    auto* tela = Create<TF_RetornoCustodiaChequeDetalhe>(nullptr);
    for (auto _ : state) {
        AbreRetornoCustodia(*tela, arquivo.string(), 1);
        ProcessaRetornoCustodia(*tela);
        state.PauseTiming();
        // The count is checked with timing paused. Each iteration then discards what it read, so
        // the next one starts from an empty screen.
        if (tela->Q_RetornoCustodia.RecordCount() != kCheques)
            state.SkipWithError("not every cheque was read");
        DescartaRetornoCustodia(*tela);
        state.ResumeTiming();
    }
    state.counters["cheques_per_s"] =
        benchmark::Counter(kCheques, benchmark::Counter::kIsIterationInvariantRate);
    tela->Free();
}
BENCHMARK(BM_RetornoLido)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // Qt is told to use the offscreen platform unless the environment already names one, so
    // screens can be created without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    benchmark::Initialize(&argc, argv);
    // The application exists before any benchmark creates a screen, and is destroyed only after
    // the last benchmark has run.
    zanto::Application();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zanto::DestroyApplication();
    return 0;
}
