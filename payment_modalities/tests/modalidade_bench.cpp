// Opening a payment row is what the clerk waits for: 1,000 rows across the
// twelve banks of the tabs, each put in edit, shown (the show step with its
// page rules) and cancelled, against the statements that show runs, alone
// (the bank's four lists, the payer company). Prints ms per show and the
// ratio. Then the same shows at a workstation whose slip reader sits on a
// pseudo-terminal: each show closes and opens its port again; prints the
// reader set-up's share of a show.
#include "payables/U_Titulo_Pagar.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

using namespace zanto;

namespace {

constexpr int kLinhas = 1000;

struct BancoCodigo {
    int banco;
    const char* leiaute;
    const char* codigo;
};
// Thirteen bank, layout and code triples over twelve distinct banks, with bank 237 appearing twice
// under different layouts. Row i is seeded from entry i % 13, so 1000 rows give 77 rows to each of
// the first twelve entries and 76 to the last (756).
const BancoCodigo kBancos[] = {{1, "CNAB 240", "03"},    {33, "CNAB 240", "01"},  {41, "CNAB 240", "45"},
                               {237, "CNAB 500", "03"},  {237, "CNAB 240", "11"}, {341, "CNAB 240", "22"},
                               {356, "CNAB 240", "30"},  {399, "CNAB 240", "01"}, {409, "CNAB 240", "07"},
                               {422, "CNAB 240", "TED"}, {637, "CNAB 240", "41"}, {745, "CNAB 240", "073"},
                               {756, "CNAB 240", "17"}};

// Shared fixture: a seeded database, the payables form opened on title 1, and a cached-update
// query over the modality rows that is bound to the detail form.
class Base {
public:
    Base() {
        // Pins the server clock so any date-dependent logic sees the same moment on every run.
        SetServerClock([] { return TDateTime(45680.4); });
        handle = hostdb::testing::OpenTitlesSeed();
        db = std::make_unique<TDatabase>("Data_Base");
        db->AdoptHandle(handle);
        hostdb::testing::SetSessionUser(handle, "ZANTO");
        // One transaction around the 1000 inserts, instead of one commit per row.
        hostdb::testing::ExecSql(handle, "BEGIN");
        for (int i = 0; i < kLinhas; ++i) {
            const BancoCodigo& b = kBancos[i % std::size(kBancos)];
            // Row ids run from 1 to kLinhas, all rows on title sequence 1 with value 10.
            hostdb::testing::ExecSql(
                handle,
                "INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
                "SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO_MODALIDADE, LEIAUTE_PAGFOR, MODALIDADE_PAGAMENTO, "
                "VALOR) VALUES (" +
                    std::to_string(i + 1) + ", 1, " + std::to_string(b.banco) + ", '" + b.leiaute + "', '" +
                    b.codigo + "', 10)");
        }
        hostdb::testing::ExecSql(handle, "COMMIT");
        Application();
        CreateForm(nullptr, payables::F_Titulo_Pagar);
        auto& l = *payables::F_Titulo_Pagar;
        // The query is closed before its parameters change and reopened after they are set; all
        // three flags are set to "S".
        l.Q_TituloPagar.Close();
        l.Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(1));
        l.Q_TituloPagar.ParamByName("EMPRESA").SetValue(Variant(0));
        l.Q_TituloPagar.ParamByName("USUARIO").SetValue(Variant("ZANTO"));
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            l.Q_TituloPagar.ParamByName(p).SetValue(Variant("S"));
        l.Q_TituloPagar.Open();
        // The LEFT JOINs keep rows whose bank codes have no BANCO row. Ordering by id makes every
        // walk follow insertion order.
        linhas.SQL.SetText("SELECT M.*, BM.NOME BANCO_MODALIDADE, BC.NOME BANCO_CREDITO "
                           "FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE M "
                           "LEFT JOIN ZANTO_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE "
                           "LEFT JOIN ZANTO_FIN.BANCO BC ON BC.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR "
                           "ORDER BY M.ID_TITULO_PAGAR_MODALIDADE");
        // The update object writes only VALOR, keyed by the row's old id.
        upd.ModifySQL.SetText("UPDATE ZANTO_FIN.TITULO_PAGAR_MODALIDADE SET VALOR = :VALOR "
                              "WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE");
        // With cached updates, each Edit made by the benchmarks is dropped by Cancel, so no UPDATE
        // reaches the database.
        linhas.SetCachedUpdates(true);
        linhas.SetUpdateObject(&upd);
        linhas.Open();
        // FormShow reads the detail form's current record through MainTable and DS_Modalidade,
        // both bound here to linhas.
        auto& tela = *payment_modalities::F_Titulo_Pagar_Detalhe_Modalidade;
        tela.MainTable = &linhas;
        tela.DS_Modalidade.SetDataSet(&linhas);
    }
    // Unbinds the form before closing linhas, so the form is not left pointing at a member that is
    // about to be destroyed.
    ~Base() {
        auto& tela = *payment_modalities::F_Titulo_Pagar_Detalhe_Modalidade;
        tela.DS_Modalidade.SetDataSet(nullptr);
        tela.MainTable = nullptr;
        linhas.Close();
        FreeAndNil(payables::F_Titulo_Pagar);
    }
    // Raw connection, adopted by db and also used directly by the ExecSql helpers.
    sqlite3* handle = nullptr;
    std::unique_ptr<TDatabase> db;
    TUpdateSQL upd;
    TQuery linhas{"Data_Base", "Q_Titulo_Modalidade"};
};

// Built lazily by whichever benchmark runs first and shared by both. It is reset in main before
// the application is destroyed.
std::unique_ptr<Base> base;
Base& Banco() {
    if (!base) base = std::make_unique<Base>();
    return *base;
}

double Segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Times the show step for each row against running its statements alone, both measured over the
// same row walk.
void BM_MostraLinha(benchmark::State& state) {
    Base& b = Banco();
    auto& tela = *payment_modalities::F_Titulo_Pagar_Detalhe_Modalidade;
    TQuery lista("Data_Base"), empresa("Data_Base");
    lista.SQL.SetText(
        "SELECT MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE FROM ZANTO_FIN.V_DESCRICAO_MODALIDADE_PAGTO "
        "WHERE CODIGO_BANCO = :B ORDER BY DESCRICAO_MODALIDADE");
    empresa.SQL.SetText(
        "SELECT RAZAO_SOCIAL, TIPO_PESSOA, CGC FROM ZANTO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    double tTela = 0, tSql = 0;
    long long n = 0;
    for (auto _ : state) {
        for (b.linhas.First(); !b.linhas.Eof(); b.linhas.Next()) {
            const int banco = b.linhas.FieldByName("CODIGO_BANCO_MODALIDADE").AsInteger();
            const auto t0 = std::chrono::steady_clock::now();
            // Edit, show and Cancel are timed together as one show, which leaves the row unchanged
            // for the next pass.
            b.linhas.Edit();
            tela.FormShow(&tela);
            b.linhas.Cancel();
            const auto t1 = std::chrono::steady_clock::now();
            // Banks 41, 422, 637 and 756 open the list query four times; bank 341 opens the
            // company query; other rows add nothing. Over 1000 rows this gives (77·3 + 76)·4 =
            // 1228 list opens and 77 company opens.
            if (banco == 41 || banco == 422 || banco == 637 || banco == 756)
                for (int i = 0; i < 4; ++i) {
                    lista.Close();
                    lista.ParamByName("B").SetValue(Variant(banco));
                    lista.Open();
                }
            if (banco == 341) {
                empresa.Close();
                empresa.Open();
            }
            const auto t2 = std::chrono::steady_clock::now();
            tTela += Segundos(t1 - t0);
            tSql += Segundos(t2 - t1);
            ++n;
        }
    }
    // n counts every row, including those with no statements, so both figures are per-row
    // averages. The ratio is 0 when no statement time was recorded.
    state.counters["show_ms"] = 1000 * tTela / n;
    state.counters["statements_ms"] = 1000 * tSql / n;
    state.counters["ratio_vs_statements"] = tSql > 0 ? tTela / tSql : 0;
}
// A single iteration makes one pass over the 1000 rows.
BENCHMARK(BM_MostraLinha)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MostraLinhaComLeitor(benchmark::State& state) {
    Base& b = Banco();
    auto& tela = *payment_modalities::F_Titulo_Pagar_Detalhe_Modalidade;
    // grantpt and unlockpt must succeed before the slave end can be opened, and ptsname gives its
    // path. On any failure the benchmark is skipped and the master is closed if it was opened.
    const int mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (mestre < 0 || ::grantpt(mestre) != 0 || ::unlockpt(mestre) != 0 || !::ptsname(mestre)) {
        state.SkipWithError("no pseudo-terminals here");
        if (mestre >= 0) ::close(mestre);
        return;
    }
    // Copied because ptsname returns a static buffer that later calls overwrite.
    const std::string escravo = ::ptsname(mestre);
    ::setenv("ClientName", "BANCADA01", 1);
    // The station name matches ClientName. The reader port is the pty slave at 9600 baud, 8 data
    // bits and 1 stop bit.
    hostdb::testing::ExecSql(
        b.handle, "INSERT INTO ZANTO_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, "
                  "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
                  "CONTROLE_FLUXO_LEITOR) VALUES (1, 'BANCADA01', '" +
                      escravo + "', 9600, 8, 1, 'Nenhum', 'Nenhum')");
    double tTela = 0, tLeitor = 0;
    long long n = 0, abertas = 0;
    for (auto _ : state) {
        for (b.linhas.First(); !b.linhas.Eof(); b.linhas.Next()) {
            const auto t0 = std::chrono::steady_clock::now();
            b.linhas.Edit();
            tela.FormShow(&tela);
            b.linhas.Cancel();
            const auto t1 = std::chrono::steady_clock::now();
            // Reader set-up is timed apart from the show, so its share can be computed.
            tela.ConfiguraLeitorCodBar();
            const auto t2 = std::chrono::steady_clock::now();
            // ports_open is the fraction of rows after which the port was left connected.
            abertas += tela.ComPortLeitor.Connected() ? 1 : 0;
            tTela += Segundos(t1 - t0);
            tLeitor += Segundos(t2 - t1);
            ++n;
        }
    }
    // The port is closed before the master, so the slave end stays alive while the port still
    // holds it. The parameter row and the environment variable are then removed.
    tela.ComPortLeitor.Close();
    hostdb::testing::ExecSql(b.handle, "DELETE FROM ZANTO_PCP.PARAMETRO_BALANCA WHERE ESTACAO = 'BANCADA01'");
    ::unsetenv("ClientName");
    ::close(mestre);
    state.counters["show_ms"] = 1000 * tTela / n;
    state.counters["reader_setup_ms"] = 1000 * tLeitor / n;
    // Reader set-up time as a fraction of show time, or 0 when no show time was recorded.
    state.counters["reader_share_of_show"] = tTela > 0 ? tLeitor / tTela : 0;
    state.counters["ports_open"] = static_cast<double>(abertas) / n;
}
BENCHMARK(BM_MostraLinhaComLeitor)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform so no display is needed, but only when the variable is unset, so
    // a value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    benchmark::Initialize(&argc, argv);
    zanto::Application();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixture's queries and forms are released while the application still exists.
    base.reset();
    zanto::DestroyApplication();
    return 0;
}
