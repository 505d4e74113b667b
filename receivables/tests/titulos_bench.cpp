// The receivable list query at volume: 100,000 titles, opened by key (as
// every opener does) and by the default search (open titles not yet due).
// The by-key open is set against the bare SELECT of the title row by key
// through the same query class (ratio_vs_select = list query / bare select),
// the default search against the same statement with the stand-in calls'
// results read from plain columns (ratio_vs_plain). Then the record screen
// of one title with 200 settlement rows from four sources (bank, cheque,
// invoice, in approval; a settlement kept on the title alone shows only
// without them), 50 instructions and 100 notes, shown and closed, against
// the bare SELECTs of the same rows (ratio_vs_select); and 120 instalments
// of a title against 120 bare INSERT ... SELECT in one transaction
// (ratio_vs_insert).
#include "receivables/U_GerarParcelasContasReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "hostdb/hostdb.h"
#include "hostdb/testing/fixture.h"
#include "hostdb/testing/plain_columns.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "shell/U_FuncoesGerais.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace zanto;
using namespace zanto::receivables;

// Titles get keys 1 to 100,000, so any key built inside that range exists.
constexpr int kTitulos = 100000;

// Every statement first goes through MapSharedSchemas. A failure prints the statement and error
// and ends the process, so no benchmark ever runs on half-built data.
void Exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, db::MapSharedSchemas(sql).c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), err ? err : "?");
        std::exit(1);
    }
}

// The shared data for every benchmark: one in-memory database, the reference rows the titles point
// to, 100,000 titles, and the main title form.
struct Base {
    Base() {
        // The TDatabase named "Data_Base" takes over this connection; the queries below are built
        // with that same name.
        handle = hostdb::OpenDatabase(":memory:");
        db = std::make_unique<TDatabase>("Data_Base", "Database1");
        db->AdoptHandle(handle);
        // National currency, index 1, company 1, species 1, commitment 100 in a group of type 'R',
        // and client 11 with its entity. The title rows below refer to these keys.
        Exec(handle, "INSERT INTO ZANTO.CONFIG_ZANTO (MOEDA_NACIONAL) VALUES (1)");
        Exec(handle,
             "INSERT INTO ZANTO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')");
        Exec(handle, "INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES "
                     "(1, 'EMPRESA UM', 1)");
        Exec(handle,
             "INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
             "VALUES (1, 'DM', 'DUPLICATA')");
        Exec(handle, "INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, TIPO) VALUES (1, 'R')");
        Exec(handle, "INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES "
                     "(100, 'VENDAS', 1)");
        Exec(handle, "INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, ATIVA) "
                     "VALUES (11, 111, 'ALFA', 1)");
        Exec(handle, "INSERT INTO ZANTO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES "
                     "(11, 11, 'CLIENTE ALFA')");
        Exec(handle,
             "INSERT INTO ZANTO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_RECEBER) "
             "VALUES (1, 'ZANTO', 1)");
        // The user and company of the session, taken from the ZANTO employee allowed to view
        // receivable titles.
        hostdb::testing::SetSessionUser(handle, "ZANTO");
        hostdb::testing::SetSessionCompany(handle, 1);
        // Due dates spread over two years around 10/03/2026; a tenth settled.
        const double hoje = EncodeDate(2026, 3, 10).value;
        // The server clock is pinned to the same day used for the due dates, so the split between
        // due and not yet due is the same on every run.
        SetServerClock([] { return EncodeDateTime(2026, 3, 10, 10, 0, 0); });
        // Due dates are today − 365 + (I % 730), spanning today − 365 to today + 364: I = 1 falls
        // due today − 364. Values run from 100 to 1,099. Every tenth title (I % 10 = 0) is settled
        // 30 days ago, and the rest keep a null DATA_BAIXA because the CASE has no ELSE.
        Exec(handle,
             "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                 std::to_string(kTitulos) +
                 ") INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                 "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, "
                 "NUMERO_TITULO, ORIGEM, MANUAL, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, "
                 "VALOR, CODIGO_INDICE, DATA_BAIXA, USUARIO_CRIACAO) SELECT I, 1, 1, 11, 1, 100, 'T' || I, "
                 "'D', 1, " +
                 std::to_string(hoje - 400) + ", " + std::to_string(hoje - 365) + " + (I % 730), " +
                 std::to_string(hoje - 365) +
                 " + (I % 730), 100 + (I % 1000), 1, CASE WHEN I % 10 = 0 "
                 "THEN " +
                 std::to_string(hoje - 30) + " END, 'ZANTO' FROM N");
        // The application must exist before the form is created, and the benchmarks reach the list
        // query through this form.
        Application();
        CreateForm(nullptr, F_Titulo_Receber_Novo);
    }
    sqlite3* handle = nullptr;
    std::unique_ptr<TDatabase> db;
};

// Built on the first call only; every benchmark calls it before its loop, so the setup is never
// timed.
Base& Banco() {
    static Base b;
    return b;
}

// Converts a steady_clock duration to seconds as a double.
double Segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Closing first makes the new parameters apply on Open. Company 0 and all three status flags set
// to "S" leave the key as the only filter passed in.
void AbrePorChave(TQuery& q, double chave) {
    q.Close();
    q.ParamByName("EMPRESA").SetValue(0);
    q.ParamByName("CHAVE").SetValue(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(p).SetValue("S");
    q.Open();
}

// Times the list query opened by key against a bare SELECT of the same row. Only the list open is
// reported as the iteration time; the bare time feeds the ratio.
void BM_ListaPorChave(benchmark::State& state) {
    Banco();
    TQuery& lista = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    // The bare query is built once and reopened each round with the new key.
    TQuery bare("Data_Base");
    bare.SQL.SetText("SELECT * FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE");
    double tLista = 0, tBare = 0;
    long long n = 0;
    for (auto _ : state) {
        // The stride is coprime with 100,000, so the 200 rounds visit 200 different keys inside
        // the range: n = 0 gives 1, n = 1 gives 7920, and n = 2 gives 15839.
        const double chave = 1 + (n * 7919) % kTitulos;
        const auto t0 = std::chrono::steady_clock::now();
        AbrePorChave(lista, chave);
        const auto t1 = std::chrono::steady_clock::now();
        bare.Close();
        bare.ParamByName("CHAVE").SetValue(chave);
        bare.Open();
        const auto t2 = std::chrono::steady_clock::now();
        // Both queries must find the row, or the timings would compare empty opens.
        if (lista.IsEmpty() || bare.IsEmpty()) state.SkipWithError("the title was not found");
        tLista += Segundos(t1 - t0);
        tBare += Segundos(t2 - t1);
        // Manual time: only the list open counts towards the benchmark's own figure.
        state.SetIterationTime(Segundos(t1 - t0));
        ++n;
    }
    // Per-round averages in milliseconds; the ratio is the total list time over the total bare
    // time.
    state.counters["list_ms"] = 1000 * tLista / n;
    state.counters["bare_select_ms"] = 1000 * tBare / n;
    state.counters["ratio_vs_select"] = tLista / tBare;
}
BENCHMARK(BM_ListaPorChave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// Times the default search run by the search button against the same statement with plain columns.
// Automatic timing is paused around the plain query and the check.
void BM_PesquisaPadrao(benchmark::State& state) {
    Banco();
    TQuery& lista = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    TQuery plano("Data_Base");
    double tLista = 0, tPlano = 0;
    long long n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The click builds and runs the search from the form's default criteria.
        F_Titulo_Receber_Novo->B_Pesquisa->Click();
        const auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        // The plain statement is made once, after the first click has set the list's SQL and
        // parameters.
        if (plano.SQL.Text().empty()) {
            plano.SQL.SetText(hostdb::testing::PlainColumns(
                Banco().handle, lista.SQL.Text(),
                {{"TITULO_RECEBER", {"ZANTO_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER"}}},
                [&lista](const std::string& nome) { return lista.ParamByName(nome).Value(); }));
        }
        plano.Close();
        // Same parameter values as the click used, so both statements list the same rows.
        plano.Params().AssignValues(lista.Params());
        const auto p0 = std::chrono::steady_clock::now();
        plano.Open();
        tPlano += Segundos(std::chrono::steady_clock::now() - p0);
        // Equal row counts show the two statements return the same number of rows.
        if (plano.RecordCount() != lista.RecordCount())
            state.SkipWithError("the two searches list different rows");
        state.ResumeTiming();
        tLista += Segundos(t1 - t0);
        ++n;
    }
    // Row count of the last search.
    state.counters["rows"] = lista.RecordCount();
    state.counters["list_ms"] = 1000 * tLista / n;
    state.counters["plain_columns_ms"] = 1000 * tPlano / n;
    state.counters["ratio_vs_plain"] = tLista / tPlano;
}
// Two rounds, since each default search lists a large share of the 100,000 titles.
BENCHMARK(BM_PesquisaPadrao)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- the record screen of a title with every tab filled ----------------------------

constexpr double kTituloCheio = 1; // the title the rows below belong to
// 4 × 50 = 200 settlement rows on the screen.
constexpr int kPorFonte = 50;      // settlement rows of each of four sources

// Fills title 1 with settlements, instructions and notes. The flag is set before the inserts, so a
// second call never inserts duplicate keys.
void PreparaTituloCheio() {
    static bool pronto = false;
    if (pronto) return;
    pronto = true;
    sqlite3* h = Banco().handle;
    const double hoje = EncodeDate(2026, 3, 10).value;
    const std::string n = std::to_string(kPorFonte);
    const std::string dia = "(" + std::to_string(hoje - 60) + " + I)";
    const auto serie = [](const std::string& limite) {
        return "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " + limite + ") ";
    };
    // Cash settlement type 2, used by the invoice and in-approval rows.
    Exec(h, "INSERT INTO ZANTO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (2, "
            "'DINHEIRO', 'D', 1)");
    Exec(h, "INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, BANCO, "
            "NUMERO_CONTA, NOME) VALUES (1, 1, 237, '123456', 'BRADESCO')");
    // Bank movements and their receipts share key I, so the receipt join yields 50 rows.
    Exec(h, serie(n) +
                "INSERT INTO ZANTO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA, "
                "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR) SELECT "
                "I, 1, "
                "1, " +
                dia + ", 'CRE', 'RC-' || I, 'R', 1 FROM N");
    Exec(h, serie(n) +
                "INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) SELECT I, 1, 1, 1, " +
                dia + " FROM N");
    Exec(h, serie(n) +
                "INSERT INTO ZANTO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_BANCO, CODIGO_AGENCIA, "
                "NUMERO_CONTA, NUMERO_CHEQUE, VALOR) SELECT I, 1, '0042', '99887', 'CH-' || I, 1 FROM N");
    Exec(h, serie(n) +
                "INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, "
                "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) SELECT I, 1, 1, 1, " +
                dia + " FROM N");
    Exec(h, serie(n) + "INSERT INTO ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, "
                       "ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) SELECT I, I, I FROM N");
    // Invoice settlements on type 2, each with a note text.
    Exec(h, serie(n) +
                "INSERT INTO ZANTO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, "
                "SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, OBSERVACAO) "
                "SELECT I, 1, 2, 1, 1, " +
                dia + ", 'RECEBIDO NO CAIXA' FROM N");
    // Settlements still in approval, situation 'P'.
    Exec(h, serie(n) +
                "INSERT INTO ZANTO_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF, "
                "SEQUENCIAL_TITULO_RECEBER, "
                "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, SITUACAO) SELECT I, 1, 2, 1, 1, " +
                dia + ", 'P' FROM N");
    // Instruction 1, visible on receivable titles, referenced by all 50 instructions below.
    Exec(h,
         "INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, TIPO_COMPLEMENTO, "
         "COMPLEMENTO, VISIVEL_TITULO_RECEBER) VALUES (1, 'PROTESTAR', 'V', 0, 1)");
    Exec(h, serie("50") +
                "INSERT INTO ZANTO_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, "
                "SEQUENCIAL_TITULO_RECEBER, "
                "CODIGO_INSTRUCAO_COBRANCA, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO, "
                "USUARIO_CRIACAO) SELECT I, 1, 1, " +
                dia + ", 1, '.', 'INSTRUÇÃO ' || I, " + dia + ", 'ZANTO' FROM N");
    Exec(h, serie("100") +
                "INSERT INTO ZANTO_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, "
                "SEQUENCIAL_TITULO_RECEBER, DATA_OCORRENCIA, USUARIO, COMENTARIO) SELECT I, 1, " +
                dia + ", 'ZANTO', 'LIGAÇÃO ' || I FROM N");
}

// Every screen the show opens is closed at once; questions get Yes.
class FechaAoMostrar : public DialogResponder {
public:
    // Answers Yes when the dialog offers Yes, and Ok otherwise.
    ModalResult Message(const MessageRequest& r) override {
        return (r.buttons & mbYes) ? ModalResult::Yes : ModalResult::Ok;
    }
    // Closes each modal form as it opens. For the title record screen it first counts the screen's
    // rows into linhas.
    int Modal(const ModalRequest& r) override {
        auto* f = static_cast<TForm*>(r.form);
        // Without a form there is nothing to close, and the call returns Cancel.
        if (!f) return mrCancel;
        if (r.formClass == "TF_Titulo_Receber_Novo_Detalhe") linhas = f_baixa(*f);
        // Tries to end the modal loop normally and aborts it when that fails.
        if (!f->EndModal(mrCancel)) f->AbortModal(mrCancel);
        return f->ModalResult();
    }
    // Rows seen on the last record screen shown; it is overwritten by each show.
    int linhas = 0;

private:
    // Opens the notes, as a user would by selecting that tab, then adds the settlement,
    // instruction and note rows.
    static int f_baixa(TForm& f) {
        auto& tela = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        // As the clerk turning to the notes.
        tela.AbreComentarios();
        return tela.Q_Baixa.RecordCount() + tela.Q_Instrucao.RecordCount() + tela.Q_Comentario.RecordCount();
    }
};

// Times showing title 1 through the change button, with every tab filled, against seven bare
// SELECTs of the same rows. The title is reopened by key before each round, outside the timing.
void BM_MostraTitulo(benchmark::State& state) {
    Banco();
    PreparaTituloCheio();
    TQuery& lista = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    // One bare statement per set of rows on the screen; the first adds the title itself.
    const char* nus[] = {
        "SELECT * FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE",
        "SELECT R.*, M.* FROM ZANTO_FIN.RECEBIMENTO_TITULO R INNER JOIN ZANTO_FIN.MOVIMENTO_BANCARIO M ON "
        "M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO WHERE R.SEQUENCIAL_TITULO_RECEBER "
        "= "
        ":CHAVE",
        "SELECT C.*, P.* FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE C INNER JOIN "
        "ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE L "
        "ON L.ID_RECEBIMENTO_TITULO_CHEQUE = C.ID_RECEBIMENTO_TITULO_CHEQUE INNER JOIN ZANTO_FIN.CHEQUE_PRE "
        "P ON "
        "P.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE WHERE C.SEQUENCIAL_TITULO_RECEBER = :CHAVE",
        "SELECT * FROM ZANTO_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE",
        "SELECT * FROM ZANTO_GER.RECEBIMENTO_FATURA_WF WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE",
        "SELECT * FROM ZANTO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE",
        "SELECT * FROM ZANTO_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE",
    };
    // The responder stays installed until the end of the function, so every dialog opened by the
    // click is answered.
    FechaAoMostrar fecha;
    ScopedDialogResponder instalada(&fecha);
    double tTela = 0, tNus = 0;
    long long n = 0;
    for (auto _ : state) {
        AbrePorChave(lista, kTituloCheio);
        const auto t0 = std::chrono::steady_clock::now();
        // Opens the record screen modally; the responder counts its rows and closes it before the
        // click returns.
        F_Titulo_Receber_Novo->B_Altera->Click();
        const auto t1 = std::chrono::steady_clock::now();
        int linhas = 0;
        // Each bare query is built, opened and destroyed inside the timed span.
        for (const char* sql : nus) {
            TQuery q("Data_Base");
            q.SQL.SetText(sql);
            q.ParamByName("CHAVE").SetValue(kTituloCheio);
            q.Open();
            linhas += q.RecordCount();
        }
        const auto t2 = std::chrono::steady_clock::now();
        // The screen counts its rows once each: 200 history, 50 + 100; the bare ones once more the title.
        if (fecha.linhas != 4 * kPorFonte + 150 || linhas != 4 * kPorFonte + 151) {
            std::fprintf(stderr, "screen %d rows, bare %d\n", fecha.linhas, linhas);
            state.SkipWithError("the screen did not show the title's rows");
        }
        // Only the screen time is the iteration time; the bare total feeds the ratio.
        tTela += Segundos(t1 - t0);
        tNus += Segundos(t2 - t1);
        state.SetIterationTime(Segundos(t1 - t0));
        ++n;
    }
    state.counters["show_ms"] = 1000 * tTela / n;
    state.counters["bare_selects_ms"] = 1000 * tNus / n;
    state.counters["ratio_vs_select"] = tTela / tNus;
}
// Manual time over 20 rounds.
BENCHMARK(BM_MostraTitulo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// ---- instalments ------------------------------------------------------------------

constexpr int kParcelas = 120;

// Times 120 instalments generated by the instalment screen against 120 bare INSERT ... SELECT
// copies in one transaction. Each round starts from a new title.
void BM_Parcelas(benchmark::State& state) {
    Banco();
    sqlite3* h = Banco().handle;
    TQuery& lista = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    // The instalment form is created on first use and reused afterwards.
    if (!F_GerarParcelasContasReceber) CreateForm(nullptr, F_GerarParcelasContasReceber);
    TF_GerarParcelasContasReceber& p = *F_GerarParcelasContasReceber;
    FechaAoMostrar sim;
    ScopedDialogResponder instalada(&sim);
    const double hoje = EncodeDate(2026, 3, 10).value;
    // New keys above the titles made here.
    Exec(h, "UPDATE main.ORA_SEQUENCE SET LAST_VALUE = 3000000 WHERE NAME = 'ZANTO_FIN.SQ_TITULO_RECEBER'");
    // Instalments numbered "/001" on.
    Exec(
        h,
        "INSERT OR IGNORE INTO ZANTO_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA, "
        "FORMATO_PARCELA) VALUES (1, 1, '/', '000')");
    // Per-round totals for the screen and for the bare inserts.
    double tTela = 0, tNus = 0;
    long long n = 0;
    for (auto _ : state) {
        // A title of its own each round, numbered so its instalments are new.
        const double chave = 900000 + static_cast<double>(n);
        const std::string k = std::to_string(static_cast<long long>(chave));
        // One instalment due in 30 days, numbered "P<key>/1".
        Exec(
            h,
            "INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
            "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, NUMERO_TITULO, "
            "ORIGEM, MANUAL, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE) "
            "VALUES (" +
                k + ", 1, 1, 11, 1, 100, 'P" + k + "/1', 'D', 1, " + std::to_string(hoje) + ", " +
                std::to_string(hoje + 30) + ", " + std::to_string(hoje + 30) + ", 100, 1)");
        // Opens the new title in the list so the instalment screen has a current title.
        AbrePorChave(lista, chave);
        // Prepared with a first due date 30 days after today and value 100.
        p.Prepara(DateToStr(EncodeDate(2026, 4, 9)), 100, nullptr);
        p.VelkorRadioGroup1->SetItemIndex(1);
        // 120 instalments, 30 days apart, the same step the bare inserts use.
        p.Edit1->SetText(std::to_string(kParcelas));
        p.Edit2->SetText("30");
        // total_changes counts rows changed on the connection, so the difference shows how many
        // rows the click wrote.
        const long long antes = sqlite3_total_changes(h);
        const auto t0 = std::chrono::steady_clock::now();
        p.B_OKClick(nullptr);
        const auto t1 = std::chrono::steady_clock::now();
        if (sqlite3_total_changes(h) - antes < kParcelas)
            state.SkipWithError("the instalments were not written");
        {
            // All 120 bare inserts run in one transaction frame, confirmed after the loop.
            TransacaoOuSavepoint frame(shell::BaseDeDados());
            TQuery insere("Data_Base");
            insere.SQL.SetText(
                "INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, "
                "NUMERO_TITULO, ORIGEM, MANUAL, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, "
                "DATA_VENCIMENTO, VALOR, CODIGO_INDICE) SELECT :NOVA, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, "
                "'B' || :NOVA, ORIGEM, MANUAL, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL + :I * 30, "
                "DATA_VENCIMENTO + :I * 30, VALOR, CODIGO_INDICE FROM ZANTO_FIN.TITULO_RECEBER "
                "WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE");
            for (int i = 1; i <= kParcelas; ++i) {
                // Keys 2,000,000 + n × 120 + i stay unique across rounds and below the 3,000,000
                // floor set for the sequence: n = 4, i = 120 gives 2,000,600.
                insere.ParamByName("NOVA").SetValue(static_cast<double>(2000000 + n * kParcelas + i));
                insere.ParamByName("I").SetValue(i);
                insere.ParamByName("CHAVE").SetValue(chave);
                insere.ExecSQL();
            }
            frame.Confirma();
        }
        const auto t2 = std::chrono::steady_clock::now();
        tTela += Segundos(t1 - t0);
        tNus += Segundos(t2 - t1);
        state.SetIterationTime(Segundos(t1 - t0));
        ++n;
    }
    state.counters["instalments_ms"] = 1000 * tTela / n;
    state.counters["bare_inserts_ms"] = 1000 * tNus / n;
    state.counters["ratio_vs_insert"] = tTela / tNus;
}
// Five rounds, so the screen writes 600 instalments in all.
BENCHMARK(BM_Parcelas)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// Creates the application, runs the selected benchmarks, then frees both forms before the
// application is destroyed.
int main(int argc, char** argv) {
    // With no platform chosen, Qt is set to run offscreen, so forms can be created without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    benchmark::Initialize(&argc, argv);
    zanto::Application();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // FreeAndNil frees the forms and clears their globals.
    FreeAndNil(zanto::receivables::F_GerarParcelasContasReceber);
    FreeAndNil(zanto::receivables::F_Titulo_Receber_Novo);
    zanto::DestroyApplication();
    return 0;
}
