// The dataset layer against the raw SQLite C API, on the same statements
// (the raw side runs the dialect's own translation of the Oracle text):
//
//   Exec: one cached, translated INSERT executed 100,000 times with its four
//         parameters set each time (target: within 1.2x of raw);
//   Walk: opening a 100,000-row query and reading every row into values
//         through its fields (target: within 2x of raw).
//
// Each benchmark iteration is the whole 100,000. The ratios printed at the
// end come from rounds that alternate raw and layer and keep the best time of
// each, so a busy machine slows both sides alike.
#include "platform/core/datetime.h"
#include "platform/db/database.h"
#include "platform/db/oracle_dialect.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

using namespace zanto;

namespace {

// Each benchmark iteration and each timed round covers this many rows. Table R is filled with this
// many rows once.
constexpr int kRows = 100000;

// Oracle-style text with named parameters. The layer parses and translates it, and the raw side
// prepares that same translation, so both run one SQLite statement.
const char* kInsert = "INSERT INTO T (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)";
const char* kSelect = "SELECT ID, NOME, VALOR, DATA FROM R";

// One in-memory connection shared by both sides. The layer's TDatabase adopts the raw handle, so
// both see the same tables and rows.
class Env {
public:
    Env() {
        sqlite3_open(":memory:", &handle_);
        db_ = std::make_unique<TDatabase>("Data_Base");
        // Adopting leaves the handle owned by Env, which closes it last in the destructor. The
        // name "Data_Base" is the one both TQuery members name.
        db_->AdoptHandle(handle_);
        Run("CREATE TABLE T (ID NUMBER(10), NOME VARCHAR2(40), VALOR NUMBER(15,2), DATA DATE)");
        Run("CREATE TABLE R (ID NUMBER(10), NOME VARCHAR2(40), VALOR NUMBER(15,2), DATA DATE)");
        // R is filled inside one transaction, so the setup inserts commit once.
        Run("BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle_, "INSERT INTO R VALUES (?1, ?2, ?3, ?4)", -1, &st, nullptr);
        std::string nome;
        for (int i = 0; i < kRows; ++i) {
            Name(nome, i);
            sqlite3_bind_int64(st, 1, i);
            sqlite3_bind_text(st, 2, nome.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, i * 1.25);
            // Day numbers run from 45000 to 45364 and repeat every 365 rows. For example, row 400
            // gets 45000 + 35 = 45035.
            sqlite3_bind_double(st, 4, 45000 + i % 365);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        Run("COMMIT");

        // SQLITE_PREPARE_PERSISTENT tells SQLite these statements are kept and reused across every
        // iteration.
        sqlite3_prepare_v3(handle_, Translated(kInsert).c_str(), -1, SQLITE_PREPARE_PERSISTENT, &rawInsert_,
                           nullptr);
        sqlite3_prepare_v3(handle_, Translated(kSelect).c_str(), -1, SQLITE_PREPARE_PERSISTENT, &rawSelect_,
                           nullptr);
        insert_.SQL.SetText(kInsert);
        select_.SQL.SetText(kSelect);
    }
    // Raw statements and the layer's queries are released before the TDatabase and the handle.
    // Plain sqlite3_close refuses to close a connection that still has unfinalized statements.
    ~Env() {
        sqlite3_finalize(rawInsert_);
        sqlite3_finalize(rawSelect_);
        insert_.UnPrepare();
        select_.Close();
        db_.reset();
        sqlite3_close(handle_);
    }

    // Names as a screen would build them: short, as most values are.
    static void Name(std::string& out, int i) {
        out = "Cliente ";
        out += std::to_string(i);
    }

    // Each run's inserts into T are rolled back, so T stays empty and every iteration does the
    // same work.
    void ExecRaw() {
        std::string nome;
        Run("BEGIN");
        for (int i = 0; i < kRows; ++i) {
            Name(nome, i);
            sqlite3_bind_int64(rawInsert_, 1, i);
            // SQLITE_TRANSIENT makes SQLite copy the text, because nome is overwritten for the
            // next row.
            sqlite3_bind_text(rawInsert_, 2, nome.data(), static_cast<int>(nome.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(rawInsert_, 3, i * 1.25);
            sqlite3_bind_double(rawInsert_, 4, 45000.0 + i % 365);
            sqlite3_step(rawInsert_);
            sqlite3_reset(rawInsert_);
            sqlite3_clear_bindings(rawInsert_);
        }
        Run("ROLLBACK");
    }

    // The four parameters are looked up once, outside the loop, so the loop times only setting
    // values and executing. Its transaction is rolled back, as on the raw side.
    void ExecLayer() {
        TParam& id = insert_.ParamByName("ID");
        TParam& nomeP = insert_.ParamByName("NOME");
        TParam& valor = insert_.ParamByName("VALOR");
        TParam& data = insert_.ParamByName("DATA");
        std::string nome;
        db_->StartTransaction();
        for (int i = 0; i < kRows; ++i) {
            Name(nome, i);
            id.SetAsInteger(i);
            nomeP.SetAsString(nome);
            valor.SetAsFloat(i * 1.25);
            // The date is a TDateTime built from the same day number the raw side binds as a
            // double.
            data.SetAsDateTime(TDateTime(45000.0 + i % 365));
            insert_.ExecSQL();
        }
        db_->Rollback();
    }

    // The sum folds every column read into one value that DoNotOptimize keeps, so the reads cannot
    // be dropped. The final reset rewinds the statement for the next call.
    double WalkRaw() {
        double sum = 0;
        std::string nome;
        while (sqlite3_step(rawSelect_) == SQLITE_ROW) {
            double id = static_cast<double>(sqlite3_column_int64(rawSelect_, 0));
            // The text is read before its byte count, the order SQLite advises so that the count
            // matches the text returned.
            nome.assign(reinterpret_cast<const char*>(sqlite3_column_text(rawSelect_, 1)),
                        static_cast<std::size_t>(sqlite3_column_bytes(rawSelect_, 1)));
            double valor = sqlite3_column_double(rawSelect_, 2);
            TDateTime data(sqlite3_column_double(rawSelect_, 3));
            sum += id + valor + data.value + static_cast<double>(nome.size());
        }
        sqlite3_reset(rawSelect_);
        return sum;
    }

    // The query is opened on every call and closed at the end, so the measured time includes the
    // open as well as the walk.
    double WalkLayer() {
        select_.Open();
        // Fields are looked up by name once per open, not once per row.
        TField& id = select_.FieldByName("ID");
        TField& nomeF = select_.FieldByName("NOME");
        TField& valor = select_.FieldByName("VALOR");
        TField& data = select_.FieldByName("DATA");
        double sum = 0;
        for (select_.First(); !select_.Eof(); select_.Next()) {
            std::string nome = nomeF.AsString();
            sum +=
                id.AsFloat() + valor.AsFloat() + data.AsDateTime().value + static_cast<double>(nome.size());
        }
        select_.Close();
        return sum;
    }

private:
    void Run(const char* sql) { sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr); }
    // The SQLite text the layer runs for an Oracle statement.
    std::string Translated(const char* oracle) {
        // Parses the named parameters out of the Oracle text and translates the result on this
        // connection. It then takes the SQL of the first step; at() throws if the translation
        // yields no step.
        return db::Translate(db::ParseSqlParams(oracle).text, handle_)->steps.at(0).sql;
    }

    sqlite3* handle_ = nullptr;
    std::unique_ptr<TDatabase> db_;
    sqlite3_stmt* rawInsert_ = nullptr;
    sqlite3_stmt* rawSelect_ = nullptr;
    TQuery insert_{"Data_Base"};
    TQuery select_{"Data_Base"};
};

// One Env for the whole process, built on the first call. The table is filled once and shared by
// all benchmarks and the ratio rounds.
Env& E() {
    static Env env;
    return env;
}

void BM_Exec_Raw(benchmark::State& state) {
    for (auto _ : state)
        E().ExecRaw();
}
void BM_Exec_Layer(benchmark::State& state) {
    for (auto _ : state)
        E().ExecLayer();
}
void BM_Walk_Raw(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(E().WalkRaw());
}
void BM_Walk_Layer(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(E().WalkLayer());
}

BENCHMARK(BM_Exec_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Exec_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk_Layer)->Unit(benchmark::kMillisecond);

// Wall time of one call, in seconds, on the steady clock.
template <class F> double Seconds(F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Best of `rounds` alternating runs of each side: layer / raw.
template <class Raw, class Layer> double Ratio(int rounds, Raw&& raw, Layer&& layer) {
    // Starting at 1e9 seconds means the first round always replaces the best.
    double bestRaw = 1e9, bestLayer = 1e9;
    for (int i = 0; i < rounds; ++i) {
        bestRaw = std::min(bestRaw, Seconds(raw));
        bestLayer = std::min(bestLayer, Seconds(layer));
    }
    // Below 1 means the layer was faster. For example, a best raw of 0.050 s and a best layer of
    // 0.055 s give 1.100.
    return bestLayer / bestRaw;
}

} // namespace

// Runs the registered benchmarks first, then times its own alternating rounds on the same Env and
// prints both ratios against their targets.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Unrecognized flags end the run with status 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();

    Env& env = E();
    // Thirty rounds for exec and twenty for walk. Each round is one full run of kRows rows per
    // side.
    const double exec = Ratio(
        30, [&] { env.ExecRaw(); }, [&] { env.ExecLayer(); });
    const double walk = Ratio(
        20, [&] { benchmark::DoNotOptimize(env.WalkRaw()); },
        [&] { benchmark::DoNotOptimize(env.WalkLayer()); });
    // A ratio at or below its target prints ok. The exit status is 0 either way.
    std::printf("\nratio exec (cached translated statement x %d): %.3f of raw (target 1.2) %s\n", kRows, exec,
                exec <= 1.2 ? "ok" : "OVER TARGET");
    std::printf("ratio walk (open and walk %d rows into fields): %.3f of raw (target 2.0) %s\n", kRows, walk,
                walk <= 2.0 ? "ok" : "OVER TARGET");
    benchmark::Shutdown();
    return 0;
}
