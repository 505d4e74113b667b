// The stand-in routines: what each gives back for what its callers pass, and
// the session state they keep per connection.
#include "hostdb/tests/fixture.h"

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <optional>
#include <vector>

namespace zanto::hostdb::test {
namespace {

// The full three-part names that CallRoutine takes for the company setter and getter, used by
// several tests below.
const std::string kSetEmpresa = "ZANTO.PKG_ZANTO.SET_EMPRESA";
const std::string kGetEmpresa = "ZANTO.PKG_ZANTO.GET_EMPRESA";

// Compares with SameValue rather than ==, and labels any failure with what was being checked and
// both values as Show prints them.
void ExpectValue(const Value& actual, const Value& expected, const std::string& what) {
    EXPECT_TRUE(SameValue(actual, expected))
        << what << ": got " << Show(actual) << ", expected " << Show(expected);
}

// ---- ZANTO.PKG_ZANTO: company ----------------------------------------------

TEST_F(HostDb, CompanyIsNullUntilSetAndThenWhatWasSet) {
    // Before any SET_EMPRESA, the routine returns NULL while CurrentCompany reports 0. The two
    // readings of "no company" differ.
    ExpectValue(CallRoutine(db, kGetEmpresa), Null, "before SET_EMPRESA");
    EXPECT_EQ(CurrentCompany(db), 0);

    // The company goes in as the double 7.0 and comes back from GET_EMPRESA as the integer 7.
    CallRoutine(db, kSetEmpresa, {7.0});
    ExpectValue(CallRoutine(db, kGetEmpresa), 7LL, "after SET_EMPRESA(7)");
    EXPECT_EQ(CurrentCompany(db), 7);

    // The text "3" is accepted and stored as the number 3.
    CallRoutine(db, kSetEmpresa, {std::string("3")});
    ExpectValue(CallRoutine(db, kGetEmpresa), 3LL, "a company bound as text");

    // Passing NULL clears the company: GET_EMPRESA is NULL again and CurrentCompany is back to 0.
    CallRoutine(db, kSetEmpresa, {Null});
    ExpectValue(CallRoutine(db, kGetEmpresa), Null, "after SET_EMPRESA(NULL)");
    EXPECT_EQ(CurrentCompany(db), 0);
}

// The company is session state kept outside the transaction, so a ROLLBACK after SET_EMPRESA(5)
// still leaves 5.
TEST_F(HostDb, CompanyIsPackageStateThatARollbackDoesNotUndo) {
    Exec(db, "BEGIN");
    CallRoutine(db, kSetEmpresa, {5.0});
    Exec(db, "ROLLBACK");
    ExpectValue(CallRoutine(db, kGetEmpresa), 5LL, "after the rollback");
}

// A text that is not a number fails with ORA-01722 in the message. The company set earlier, 2, is
// left as it was, and the same connection keeps answering calls afterwards.
TEST_F(HostDb, ANonNumericCompanyIsAnOracleErrorAndTheConnectionGoesOn) {
    CallRoutine(db, kSetEmpresa, {2.0});
    try {
        CallRoutine(db, kSetEmpresa, {std::string("dois")});
        FAIL() << "accepted a company that is no number";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-01722"), std::string::npos) << e.what();
    }
    ExpectValue(CallRoutine(db, kGetEmpresa), 2LL, "the earlier company stays");
}

// Two connections share one named in-memory database through the shared cache. Each connection
// still keeps its own company: a sets 1, b sets 3, and each reads back its own value. The test
// uses no fixture, so it opens and closes both connections itself, b first.
TEST(Session, EachConnectionHasItsOwnCompanyOverTheSameData) {
    const std::string uri = "file:hostdb_session_test?mode=memory&cache=shared";
    sqlite3* a = OpenDatabase(uri);
    sqlite3* b = OpenDatabase(uri);
    CallRoutine(a, kSetEmpresa, {1.0});
    CallRoutine(b, kSetEmpresa, {3.0});
    ExpectValue(CallRoutine(a, kGetEmpresa), 1LL, "connection a");
    ExpectValue(CallRoutine(b, kGetEmpresa), 3LL, "connection b");
    sqlite3_close(b);
    sqlite3_close(a);
}

// ---- ZANTO.PKG_ZANTO: rights -----------------------------------------------

struct RightsCase {
    // One session user and what the three rights getters must return for that user.
    const char* name;
    const char* sessionUser;
    // Expected results of GET_NO_INSERT, GET_NO_UPDATE and GET_NO_DELETE, or Null when the user
    // has no row.
    Value noInsert, noUpdate, noDelete;
};

// The user is matched with blanks trimmed and in any case, so " consulta " finds the CONSULTA row.
// A user with no row gives Null from all three getters. The screens wrap the getters in NVL to
// read that as 0, as the PartCalls cases check.
const RightsCase kRights[] = {
    {"user with all rights", "ZANTO", 0LL, 0LL, 0LL},
    {"user barred from update and delete", "CONSULTA", 0LL, 1LL, 1LL},
    {"user named in another case, with blanks", " consulta ", 0LL, 1LL, 1LL},
    {"user without a row: Null, read as 0 through NVL", "OUTRO", Null, Null, Null},
};

// The VALUES rows give the user followed by the no-insert, no-update and no-delete flags. Each
// case sets the session user directly on SessionOf(db) before the calls, and the getters read that
// user.
TEST_F(HostDb, RightsAreTheSessionUsersRow) {
    Exec(db, "INSERT INTO ZANTO.USUARIO_DIREITO VALUES ('ZANTO', 0, 0, 0), ('CONSULTA', 0, 1, 1)");
    for (const auto& c : kRights) {
        SCOPED_TRACE(c.name);
        db::SessionOf(db).user = c.sessionUser;
        ExpectValue(CallRoutine(db, "ZANTO.PKG_ZANTO.GET_NO_INSERT"), c.noInsert, "NO_INSERT");
        ExpectValue(CallRoutine(db, "ZANTO.PKG_ZANTO.GET_NO_UPDATE"), c.noUpdate, "NO_UPDATE");
        ExpectValue(CallRoutine(db, "ZANTO.PKG_ZANTO.GET_NO_DELETE"), c.noDelete, "NO_DELETE");
    }
}

// In the demo data, user ZANTO is permitted companies 1, 2 and 3, and CONSULTA only company 1.
// Query here is given the routine's mangled name, while the PartCalls text, run through RunOracle,
// names it ZANTO.PERMISSAO_EMPRESA.
TEST_F(DemoDb, CompaniesPermittedAreTheUsersOwnOrAllWhenTheUserHasNone) {
    auto permitted = [&] {
        std::vector<long long> out;
        Rows r = Query(db, "SELECT CODIGO_EMPRESA FROM ZANTO_FIS.EMPRESA WHERE " +
                               db::MangledRoutineName("ZANTO.PERMISSAO_EMPRESA") +
                               "(EMPRESA.CODIGO_EMPRESA) = 1 ORDER BY 1");
        for (auto& row : r.rows)
            out.push_back(std::get<long long>(row[0]));
        return out;
    };
    db::SessionOf(db).user = "ZANTO";
    EXPECT_EQ(permitted(), (std::vector<long long>{1, 2, 3}));
    db::SessionOf(db).user = "CONSULTA";
    EXPECT_EQ(permitted(), (std::vector<long long>{1}));
    // A NULL company is not permitted: the result is 0, not Null.
    ExpectValue(CallRoutine(db, "ZANTO.PERMISSAO_EMPRESA", {Null}), 0LL, "no company");
}

// EMPRESAS_PERMITIDAS is read as a table through RunOracle, and its rows follow the session user,
// matched trimmed and in any case. Used in an IN sub-query, it narrows EMPRESA to the same single
// row.
TEST_F(DemoDb, EmpresasPermitidasIsTheSessionUsersCompaniesAsRows) {
    auto rows = [&] {
        std::vector<long long> out;
        for (auto& row :
             RunOracle(db, "SELECT CODIGO_EMPRESA FROM ZANTO.EMPRESAS_PERMITIDAS ORDER BY 1").rows)
            out.push_back(std::get<long long>(row[0]));
        return out;
    };
    db::SessionOf(db).user = "ZANTO";
    EXPECT_EQ(rows(), (std::vector<long long>{1, 2, 3}));
    db::SessionOf(db).user = " consulta ";
    EXPECT_EQ(rows(), (std::vector<long long>{1})) << "the user's own rows, in any case";
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_FIS.EMPRESA WHERE CODIGO_EMPRESA IN "
                                     "(SELECT CODIGO_EMPRESA FROM ZANTO.EMPRESAS_PERMITIDAS)"),
                          1LL))
        << "as the list queries restrict the companies";
    // After every company row is deleted, even ZANTO gets no rows, so the view's rows come from
    // the company table itself.
    Exec(db, "DELETE FROM ZANTO_FIS.EMPRESA");
    db::SessionOf(db).user = "ZANTO";
    EXPECT_TRUE(rows().empty()) << "no company, no row";
}

// SET_NLS_PARAMETERS stores the day-first date format and ",." as the numeric characters in the
// connection's session, where get reads them back by name.
TEST_F(HostDb, NlsParametersSetTheSessionFormats) {
    CallRoutine(db, "ZANTO.SET_NLS_PARAMETERS");
    EXPECT_EQ(db::SessionOf(db).get("NLS_DATE_FORMAT"), "DD/MM/YYYY");
    EXPECT_EQ(db::SessionOf(db).get("NLS_NUMERIC_CHARACTERS"), ",.");
}

// ---- value of a title: PKG_TITULO_PAGAR and PKG_TITULO_RECEBER -------------

// Both families follow one rule, so each case runs on a payable and on a
// receivable title. Days are day numbers; a payment is (day, gross value).
constexpr double kVencimento = 46000; // the title's due day

// A payment: its day number, whose fraction is the time of day, and its gross value.
struct Payment {
    double day;
    double gross;
};

// One title's rows and the three values expected at asOf. Worked numbers follow the fixed fine of
// 20 and 1.5 per late day. For example, "ten days late" at kVencimento + 10.9 gives 1000 + 20 +
// 1.5 × 10 = 1035, because only whole days count. "Late, partly paid" at +2 gives 750 + 20 + 3 =
// 773. A title on its due day is not late.
struct ValueCase {
    const char* name;
    double valor, abatimento;
    // When set, the title counts as settled from that day: nothing is open or updated, even with
    // no payment row.
    std::optional<double> baixa; // DATA_BAIXA
    std::vector<Payment> payments;
    double asOf; // the date argument
    // In "abatement larger than the value", a payable's open value is max(100 − 150, 0) = 0, while
    // a receivable's is 100. In "cents", the payable gives 100.10 − 0.05 − 33.33 = 66.72 and the
    // receivable 100.10 − 33.33 = 66.77. Open never goes below 0: 1200 paid on 1000 leaves 0.
    double settled, open, updated;
    // A receivable's, where it differs: its rebate is not in the open value
    // (its receipt takes it as a discount), only in the updated one.
    std::optional<double> openReceivable{};
};

// Fine 20.00 and 1.50 a day late on every title.
const ValueCase kValues[] = {
    {"no payments, before the due day", 1000, 0, {}, {}, kVencimento - 5, 0, 1000, 1000},
    {"no payments, on the due day: not late", 1000, 0, {}, {}, kVencimento, 0, 1000, 1000},
    {"partly paid", 1000, 0, {}, {{kVencimento - 10, 400}}, kVencimento - 5, 400, 600, 600},
    {"a payment after the date does not count yet",
     1000,
     0,
     {},
     {{kVencimento + 10, 400}},
     kVencimento + 5,
     0,
     1000,
     1027.5},
    {"a payment later on the same day counts",
     1000,
     0,
     {},
     {{kVencimento + 0.75, 400}},
     kVencimento + 0.25,
     400,
     600,
     600},
    {"ten days late: fine and ten days' interest", 1000, 0, {}, {}, kVencimento + 10.9, 0, 1000, 1035},
    {"late, partly paid: charges on what is open",
     1000,
     0,
     {},
     {{kVencimento - 1, 250}},
     kVencimento + 2,
     250,
     750,
     773},
    {"the abatement comes off the updated value, and off a payable's open value",
     1000,
     100,
     {},
     {{kVencimento - 1, 300}},
     kVencimento - 1,
     300,
     600,
     600,
     700},
    {"abatement larger than the value: nothing owed, even late",
     100,
     150,
     {},
     {},
     kVencimento + 3,
     0,
     0,
     0,
     100},
    {"paid beyond the value: nothing open",
     1000,
     0,
     {},
     {{kVencimento - 3, 700}, {kVencimento - 2, 500}},
     kVencimento,
     1200,
     0,
     0},
    {"settled in full", 1000, 0, kVencimento - 1, {{kVencimento - 1, 1000}}, kVencimento + 5, 1000, 0, 0},
    {"settled without a payment row: nothing open", 1000, 0, kVencimento - 1, {}, kVencimento + 5, 0, 0, 0},
    {"cents stay cents",
     100.10,
     0.05,
     {},
     {{kVencimento - 1, 33.33}},
     kVencimento,
     33.33,
     66.72,
     66.72,
     66.77},
};

// The table, key column, payments table and settled-value routine that differ between payables and
// receivables. This lets one test loop run every case on both families.
struct FamilyCase {
    const char* package;
    const char* titles;
    const char* key;
    const char* payments;
    const char* settledRoutine;
};

// Index 0 is the payable family and index 1 the receivable one; later tests pick a family by these
// positions.
const FamilyCase kFamilies[] = {
    {"ZANTO_FIN.PKG_TITULO_PAGAR", "ZANTO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR",
     "ZANTO_FIN.PAGAMENTO_TITULO", "VALOR_PAGO"},
    {"ZANTO_FIN.PKG_TITULO_RECEBER", "ZANTO_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER",
     "ZANTO_FIN.RECEBIMENTO_TITULO", "VALOR_RECEBIDO"},
};

// Each test gets one configuration row that makes currency 1 the national currency. VALOR_INDICE
// then answers 1.0 for currency 1, and VALOR_LIQUIDADO takes payments in it as paid.
class TitleValues : public HostDb {
protected:
    void SetUp() override {
        HostDb::SetUp();
        Exec(db, "INSERT INTO ZANTO.CONFIG_ZANTO (MOEDA_NACIONAL) VALUES (1)");
    }
    void TearDown() override {
        // An empty function clears any server clock a test set, so the fixed day does not outlast
        // the test.
        SetServerClock({});
        HostDb::TearDown();
    }

    // A title of the family with the case's rows; its key.
    long long AddTitle(const FamilyCase& f, long long key, const ValueCase& c) {
        // Every title is for company 1, with fine 20, 1.5 per day late and due day kVencimento.
        // std::to_string writes the doubles with six decimals, for example "1000.000000". A case
        // with no baixa leaves DATA_BAIXA NULL.
        Exec(db, std::string("INSERT INTO ") + f.titles + " (" + f.key +
                     ", CODIGO_EMPRESA, VALOR, ABATIMENTO, MULTA, MORA_DIARIA, DATA_VENCIMENTO, DATA_BAIXA) "
                     "VALUES (" +
                     std::to_string(key) + ", 1, " + std::to_string(c.valor) + ", " +
                     std::to_string(c.abatimento) + ", 20, 1.5, " + std::to_string(kVencimento) + ", " +
                     (c.baixa ? std::to_string(*c.baixa) : "NULL") + ")");
        // Movement keys are key × 10 + 1, + 2, and so on; title 3 gets 31 and 32. They stay
        // distinct while a title has fewer than ten payments, and they do not reach the fixed keys
        // 77 and 78 used further down.
        long long movement = key * 10;
        for (const auto& p : c.payments)
            AddPayment(f, key, ++movement, p);
        return key;
    }
    void AddPayment(const FamilyCase& f, long long key, long long movement, Payment p) {
        // The net value is always gross + 1, so every expectation in gross differs from what the
        // net column would give.
        Exec(db, std::string("INSERT INTO ") + f.payments + " (SEQUENCIAL_MOVIMENTO_BANCARIO, " + f.key +
                     ", VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (" + std::to_string(movement) + ", " +
                     std::to_string(key) + ", " + std::to_string(p.gross) + ", " +
                     std::to_string(p.gross + 1) + ", " + std::to_string(p.day) + ")");
    }
    // Calls package.routine of the given family with the arguments as given, so a call may have
    // one, two or three arguments.
    Value Routine(const FamilyCase& f, const char* routine, std::vector<Value> args) {
        return CallRoutine(db, std::string(f.package) + "." + routine, args);
    }
};

// Keys 1 to 13 are added in case order and restart at 1 for the second family, in its own table.
// Each title is checked at its own asOf for the settled routine (VALOR_PAGO or VALOR_RECEBIDO),
// VALOR_ABERTO and VALOR_ATUALIZADO.
TEST_F(TitleValues, SettledOpenAndUpdatedAtADate) {
    for (const auto& f : kFamilies) {
        long long key = 0;
        for (const auto& c : kValues) {
            SCOPED_TRACE(std::string(f.package) + ": " + c.name);
            AddTitle(f, ++key, c);
            ExpectValue(Routine(f, f.settledRoutine, {key, c.asOf}), c.settled, "settled");
            // Only the receivable family uses openReceivable, and only in the cases that set it;
            // every other case expects the same open value from both families.
            const bool receber = std::string(f.titles) == "ZANTO_FIN.TITULO_RECEBER";
            ExpectValue(Routine(f, "VALOR_ABERTO", {key, c.asOf}),
                        receber && c.openReceivable ? *c.openReceivable : c.open, "open");
            ExpectValue(Routine(f, "VALOR_ATUALIZADO", {key, c.asOf}), c.updated, "updated");
        }
    }
}

TEST_F(TitleValues, TheFormsWithoutADateTakeTheServersDay) {
    // Only the payments matter here; the zero asOf and the zero expected values are not read.
    const ValueCase late{
        "late, partly paid", 1000, 0, {}, {{kVencimento - 1, 250}, {kVencimento + 4, 100}}, 0, 0, 0, 0};
    // Today is day kVencimento + 3 at a time of day. The payment on day +4 is still to come, so
    // open is 1000 − 250 = 750. Updated is 750 + 20 + 1.5 × 3, with the time not counted. The
    // one-argument form matches the two-argument form at kVencimento + 3.
    SetServerClock([] { return TDateTime{kVencimento + 3.8}; });
    for (const auto& f : kFamilies) {
        SCOPED_TRACE(f.package);
        long long key = AddTitle(f, 1, late);
        ExpectValue(Routine(f, "VALOR_ABERTO", {key}), 750.0, "open today: tomorrow's payment not yet");
        ExpectValue(Routine(f, "VALOR_ATUALIZADO", {key}), 750.0 + 20 + 1.5 * 3, "updated today");
        ExpectValue(Routine(f, "VALOR_ABERTO", {key}), Routine(f, "VALOR_ABERTO", {key, kVencimento + 3}),
                    "same as the day");
    }
}

// An unknown key (99) or a NULL key or date gives Null from every value routine, including the
// three-argument VALOR_LIQUIDADO. A date bound as text is converted, so the unpaid 1000 title
// still reads 1000.
TEST_F(TitleValues, UnknownTitlesAndNullArgumentsGiveNull) {
    for (const auto& f : kFamilies) {
        SCOPED_TRACE(f.package);
        AddTitle(f, 1, kValues[0]);
        ExpectValue(Routine(f, "VALOR_ABERTO", {99LL, kVencimento}), Null, "unknown title");
        ExpectValue(Routine(f, "VALOR_ATUALIZADO", {99LL}), Null, "unknown title, today");
        ExpectValue(Routine(f, f.settledRoutine, {99LL, kVencimento}), Null, "unknown title, settled");
        ExpectValue(Routine(f, "VALOR_LIQUIDADO", {99LL, kVencimento, 1LL}), Null,
                    "unknown title, in a currency");
        ExpectValue(Routine(f, "VALOR_ABERTO", {Null, kVencimento}), Null, "no title");
        ExpectValue(Routine(f, "VALOR_ABERTO", {1LL, Null}), Null, "no date");
        ExpectValue(Routine(f, "VALOR_ABERTO", {1LL, std::string("10/12/2025")}), 1000.0, "a date as text");
    }
}

// A receipt written by a routine in the middle of the statement that reads
// the title (the host's routines may write), the same title at two days, and
// the same key in both families, all in one query of the query layer: a
// title read once in a run must never stand for another read.
void PagaNoMeio(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Inside the running statement, it writes a receipt of 300 on day kVencimento − 1 for the
    // receivable whose key it is given, with movement 77. It returns 1, or the connection's error
    // message if the insert fails.
    sqlite3* db = sqlite3_context_db_handle(ctx);
    const std::string insert = "INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                               "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, DATA) VALUES (77, " +
                               std::to_string(sqlite3_value_int64(argv[0])) + ", 300, " +
                               std::to_string(kVencimento - 1) + ")";
    if (sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
    sqlite3_result_int(ctx, 1);
}

// Each run is one TQuery statement. In the first run, A reads 1000 before PAGA_NO_MEIO writes 300,
// and B reads 700 after it; M is the daily interest alone, 1.5 × 10 = 15, with no fine. In the
// second run, the same receivable at two days gives 700 and 700 + 20 + 3, while payable 1, with
// the same key, stays at 1000 + 20 + 3. In the open transaction, each run sees the payment and the
// settlement, and after the rollback it sees 1000 again.
TEST_F(TitleValues, AReadInARunNeverStandsForAnother) {
    AddTitle(kFamilies[0], 1, kValues[0]); // payable 1: 1000, nothing paid
    AddTitle(kFamilies[1], 1, kValues[0]); // receivable 1: the same
    db::RegisterRoutine(db, "ZANTO_FIN.PKG_TESTE.PAGA_NO_MEIO", 1, PagaNoMeio);
    // The component takes over the fixture's handle under the name "Data_Base". Each TQuery that
    // names "Data_Base" then runs on the same connection as the rows and routines above.
    TDatabase component("Data_Base");
    component.AdoptHandle(db);
    // Opens the query with DIA bound to the day number and returns every column of its first row
    // as a double, in column order.
    const auto run = [](const std::string& sql) {
        TQuery q("Data_Base");
        q.SQL.SetText(sql);
        q.ParamByName("DIA").SetValue(Variant(kVencimento));
        q.Open();
        std::vector<double> values;
        for (int i = 0; i < q.FieldCount(); ++i)
            values.push_back(q.Fields(i).AsFloat());
        return values;
    };
    EXPECT_EQ(
        run("SELECT ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(1, :DIA) A, "
            "ZANTO_FIN.PKG_TESTE.PAGA_NO_MEIO(1) P, ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(1, :DIA) B, "
            "ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_MORA(1, :DIA + 10) M FROM DUAL"),
        (std::vector<double>{1000, 1, 700, 15}));
    EXPECT_EQ(run("SELECT ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(1, :DIA) A, "
                  "ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(1, :DIA + 2) B, "
                  "ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(1, :DIA + 2) C FROM DUAL"),
              (std::vector<double>{700, 700 + 20 + 3, 1000 + 20 + 3}));
    // In one transaction, a change between two runs of the same statement.
    Exec(db, "BEGIN");
    const std::string aberto = "SELECT ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(1, :DIA) A FROM DUAL";
    EXPECT_EQ(run(aberto), std::vector<double>{1000});
    AddPayment(kFamilies[0], 1, 78, {kVencimento - 2, 250});
    EXPECT_EQ(run(aberto), std::vector<double>{750});
    Exec(db, "UPDATE ZANTO_FIN.TITULO_PAGAR SET DATA_BAIXA = " + std::to_string(kVencimento) +
                 " WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    EXPECT_EQ(run(aberto), std::vector<double>{0});
    Exec(db, "ROLLBACK");
    EXPECT_EQ(run(aberto), std::vector<double>{1000});
}

// Runs its text as a statement, in the middle of a query.
void ExecutaNoMeio(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Runs whatever statement text it is given on the connection of the query that is running. It
    // returns 1, or the error message when the statement fails.
    sqlite3* db = sqlite3_context_db_handle(ctx);
    const auto* sql = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
    sqlite3_result_int(ctx, 1);
}

// The values a run keeps besides the titles (currency values, the national
// currency, what a title settled and cancelled) follow a write in the run.
TEST_F(TitleValues, WhatARunKeepsFollowsAWriteInTheRun) {
    // The columns are evaluated left to right. L1 is 0 before the 300 receipt, and L2 and L3 are
    // 300 after it, in currency 1 and with no currency. C2 reads 1000 − 300 = 700 once DATA_BAIXA
    // is set. I1 is Null, read as "", because currency 2 has no movement yet. I2 is 4 after the
    // movement (index 2, day 1, value 4) is added. I3 is 1 once currency 2 becomes the national
    // currency.
    AddTitle(kFamilies[1], 2, kValues[0]); // receivable 2: 1000, nothing paid
    db::RegisterRoutine(db, "ZANTO_FIN.PKG_TESTE.PAGA_NO_MEIO", 1, PagaNoMeio);
    db::RegisterRoutine(db, "ZANTO_FIN.PKG_TESTE.EXECUTA", 1, ExecutaNoMeio);
    TDatabase component("Data_Base");
    component.AdoptHandle(db);
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(2) A, "
                  "ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(2, :DIA, 1) L1, "
                  "ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(2) C1, "
                  "ZANTO_FIN.PKG_TESTE.PAGA_NO_MEIO(2) P, "
                  "ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(2, :DIA, 1) L2, "
                  "ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(2, :DIA, NULL) L3, "
                  "ZANTO_FIN.PKG_TESTE.EXECUTA('UPDATE ZANTO_FIN.TITULO_RECEBER SET DATA_BAIXA = 1 "
                  "WHERE SEQUENCIAL_TITULO_RECEBER = 2') B, "
                  "ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(2) C2, "
                  "ZANTO_FIN.VALOR_INDICE(2, :DIA) I1, "
                  "ZANTO_FIN.PKG_TESTE.EXECUTA('INSERT INTO ZANTO_FIN.MOVIMENTO_INDICE VALUES (2, 1, 4)') M, "
                  "ZANTO_FIN.VALOR_INDICE(2, :DIA) I2, "
                  "ZANTO_FIN.PKG_TESTE.EXECUTA('UPDATE ZANTO.CONFIG_ZANTO SET MOEDA_NACIONAL = 2') N, "
                  "ZANTO_FIN.VALOR_INDICE(2, :DIA) I3 FROM DUAL");
    q.ParamByName("DIA").SetValue(Variant(kVencimento));
    q.Open();
    std::vector<std::string> values;
    for (int i = 0; i < q.FieldCount(); ++i)
        values.push_back(q.Fields(i).AsString());
    EXPECT_EQ(values, (std::vector<std::string>{"1000", "0", "0", "1", "300", "300", "1", "700", "", "1", "4",
                                                "1", "1"}));
}

// Currency 2 is worth 5.00 from kVencimento - 20 and 4.00 from kVencimento - 5; 3 has no value.
TEST_F(TitleValues, SettledInACurrencyTakesEachPaymentAtItsDaysValue) {
    // The MOVIMENTO_INDICE columns are index, day and value.
    Exec(db, "INSERT INTO ZANTO_FIN.MOVIMENTO_INDICE VALUES (2, " + std::to_string(kVencimento - 20) +
                 ", 5), (2, " + std::to_string(kVencimento - 5) + ", 4)");
    // Payments of 100 on −10, 80 on −4 and 40 on +1. Worth 5 and 4 on their days, the first two
    // come to 100 / 5 + 80 / 4 = 40. As of kVencimento − 6, only the first counts: 20. Currency 3
    // has no values, so its payments count as paid: 220 by +2.
    const ValueCase paid{
        "", 1000, 0, {}, {{kVencimento - 10, 100}, {kVencimento - 4, 80}, {kVencimento + 1, 40}}, 0, 0, 0, 0};
    struct {
        const char* name;
        Value currency;
        double asOf;
        double expected;
    } const cases[] = {
        {"national currency: as paid", 1LL, kVencimento, 180},
        {"no currency: as paid", Null, kVencimento, 180},
        {"each payment at its day's value", 2LL, kVencimento, 100.0 / 5 + 80.0 / 4},
        {"a payment after the date left out", 2LL, kVencimento - 6, 20},
        {"a currency without values: as paid", 3LL, kVencimento + 2, 220},
    };
    // Both families use key 1, each in its own table, and every currency case runs on each family.
    for (const auto& f : kFamilies) {
        long long key = AddTitle(f, 1, paid);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(f.package) + ": " + c.name);
            ExpectValue(Routine(f, "VALOR_LIQUIDADO", {key, c.asOf, c.currency}), c.expected, "settled");
        }
    }
}

// Title 2 was settled with 100 abatement and 400 received, so its cancelled value is 1000 − 100 −
// 400 = 500. A title still open, or one paid in full, gives 0; an unknown key gives Null.
TEST_F(TitleValues, CancelledIsWhatASettledReceivableWasNotPaid) {
    const FamilyCase& receber = kFamilies[1];
    AddTitle(receber, 1, {"open", 1000, 0, {}, {{kVencimento - 1, 400}}, 0, 0, 0, 0});
    AddTitle(receber, 2, {"settled short", 1000, 100, kVencimento, {{kVencimento - 1, 400}}, 0, 0, 0, 0});
    AddTitle(receber, 3, {"settled in full", 1000, 0, kVencimento, {{kVencimento - 1, 1000}}, 0, 0, 0, 0});
    ExpectValue(Routine(receber, "VALOR_CANCELADO", {1LL}), 0.0, "open title");
    ExpectValue(Routine(receber, "VALOR_CANCELADO", {2LL}), 500.0, "value - abatement - received");
    ExpectValue(Routine(receber, "VALOR_CANCELADO", {3LL}), 0.0, "paid in full");
    ExpectValue(Routine(receber, "VALOR_CANCELADO", {9LL}), Null, "unknown title");
}

// The result is the day of the latest payment with its time dropped: +2.5 becomes +2. The later
// payment was inserted first, so the answer does not depend on insertion order.
TEST_F(TitleValues, PaymentDateIsTheLatestPaymentsDay) {
    const FamilyCase& pagar = kFamilies[0];
    AddTitle(pagar, 1, {"none", 1000, 0, {}, {}, 0, 0, 0, 0});
    AddTitle(pagar, 2, {"two", 1000, 0, {}, {{kVencimento + 2.5, 300}, {kVencimento - 3, 200}}, 0, 0, 0, 0});
    ExpectValue(Routine(pagar, "DATA_PAGAMENTO", {1LL}), Null, "no payment");
    ExpectValue(Routine(pagar, "DATA_PAGAMENTO", {2LL}), kVencimento + 2, "the later day");
}

// ---- ZANTO_FIN.VALOR_INDICE ------------------------------------------------

TEST_F(TitleValues, IndexValueIsTheLatestOnOrBeforeTheDayAndOneForTheNationalCurrency) {
    // Currency 1 is national, so it gives 1.0 even though its movement on 46000 has the value 9.
    // For currency 2, the value is that of the latest movement on or before the day: 46000.7 and
    // 46002 give 5.1, and anything from 46003 gives 5.4. A day before 46000, a currency with no
    // movements, or a NULL argument gives Null.
    Exec(db, "INSERT INTO ZANTO_FIN.MOVIMENTO_INDICE VALUES (2, 46000, 5.1), (2, 46003, 5.4), (1, 46000, 9)");
    struct {
        const char* name;
        Value index;
        Value day;
        Value expected;
    } const cases[] = {
        {"national currency, whatever its movements", 1LL, 45000.0, 1.0},
        {"before the first movement", 2LL, 45999.9, Null},
        {"on a movement's day, with a time", 2LL, 46000.7, 5.1},
        {"between movements: the earlier", 2LL, 46002.0, 5.1},
        {"after the last", 2LL, 46100.0, 5.4},
        {"a currency without movements", 7LL, 46100.0, Null},
        {"no currency", Null, 46100.0, Null},
        {"no date", 2LL, Null, Null},
    };
    for (const auto& c : cases)
        ExpectValue(CallRoutine(db, "ZANTO_FIN.VALOR_INDICE", {c.index, c.day}), c.expected, c.name);
}

TEST_F(TitleValues, StatementsAsTheTitleScreensWriteThem) {
    AddTitle(kFamilies[0], 5, {"", 1000, 0, {}, {{kVencimento - 1, 400}}, 0, 0, 0, 0});
    AddTitle(kFamilies[1], 6, {"", 900, 0, {}, {{kVencimento - 1, 100}}, 0, 0, 0, 0});
    // The server's day is kVencimento + 2 at a time of day. TRUNC(SYSDATE) drops the time, so
    // updated is 600 + 20 + 1.5 × 2. The parameters are given in the order their names first
    // appear, HOJE and then CHAVE. AddTitle leaves CODIGO_INDICE empty, so VALOR_LIQUIDADO takes
    // the 400 as paid.
    SetServerClock([] { return TDateTime{kVencimento + 2.5}; });
    Rows r = RunOracle(
        db,
        "SELECT ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) "
        "VALOR_LIQUIDO, ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) "
        "VALOR_ABERTO, ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR) HOJE, "
        "ROUND(ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE, "
        "T.CODIGO_INDICE), 2) LIQUIDADO, ZANTO_FIN.VALOR_INDICE(1, :HOJE) COTACAO "
        "FROM ZANTO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE",
        {kVencimento - 1, 5LL});
    ASSERT_EQ(r.rows.size(), 1u);
    ExpectValue(r.rows[0][0], 600.0 + 20 + 1.5 * 2, "updated at the server's day");
    ExpectValue(r.rows[0][1], 600.0, "open at the bound day");
    ExpectValue(r.rows[0][2], 600.0, "open today");
    ExpectValue(r.rows[0][3], 400.0, "settled");
    ExpectValue(r.rows[0][4], 1.0, "national currency");
    // Receivable 6 is 900 with 100 received, so 800 is open today, and nothing is cancelled while
    // it is not settled. The lower-case routine name is accepted like the others. :DATA_BASE is
    // bound as a day-first text date.
    r = RunOracle(
        db,
        "SELECT ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) "
        "VALOR_ABERTO, "
        "ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) "
        "VALOR_CANCELADO, "
        "ZANTO_FIN.PKG_TITULO_RECEBER.valor_liquidado(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, "
        "SYSDATE, TITULO_RECEBER.CODIGO_INDICE) VALOR_RECEBIDO_GRID, "
        "ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
        "RECEBIDO FROM ZANTO_FIN.TITULO_RECEBER TITULO_RECEBER",
        {std::string("07/12/2025")});
    ASSERT_EQ(r.rows.size(), 1u);
    ExpectValue(r.rows[0][0], 800.0, "open today");
    ExpectValue(r.rows[0][1], 0.0, "nothing cancelled on an open title");
    ExpectValue(r.rows[0][2], 100.0, "received in its currency");
    ExpectValue(r.rows[0][3], 0.0, "received by a day before the receipt");
}

// ---- ZANTO.PKG_ERRO.MENSAGEM_ERRO ------------------------------------------

struct MessageCase {
    // The full error text passed to MENSAGEM_ERRO and the message expected back, or Null when none
    // applies.
    const char* name;
    const char* errorText;
    Value expected;
};

// The ORA code is found anywhere in the text, even after the driver's own words. A code with a row
// gives that row's message. An application code (200xx) without a row gives its own text up to the
// line break. Any other code without a row gives Null. A text with no code comes back as it is,
// and an empty text gives Null.
const MessageCase kMessages[] = {
    {"code with a message", "ORA-00001: unique constraint (ZANTO_FIN.PK_CONTRATO) violated",
     std::string("Registro já cadastrado.")},
    {"code found behind the driver's own words", "General SQL error.\nORA-01400: cannot insert NULL",
     std::string("Campo obrigatório não informado.")},
    {"database error without a message", "ORA-00942: table or view does not exist", Null},
    {"application error without a row: its own text",
     "ORA-20001: Título já baixado!\nORA-06512: at \"ZANTO_FIN.PKG_TITULO_RECEBER\", line 10",
     std::string("Título já baixado!")},
    {"application error with a row: the row", "ORA-20002: bloqueado", std::string("Operação bloqueada.")},
    {"the library's own message, no code", "Sequence ZANTO_FIN.SQ_X não existe!",
     std::string("Sequence ZANTO_FIN.SQ_X não existe!")},
    {"an empty text", "", Null},
};

TEST_F(HostDb, ErrorMessagesByOracleCode) {
    // The rows are keyed by the code as a number, so ORA-00001 finds row 1 and ORA-01400 finds row
    // 1400.
    Exec(db, "INSERT INTO ZANTO.MENSAGEM_ERRO VALUES (1, 'Registro já cadastrado.'), "
             "(1400, 'Campo obrigatório não informado.'), (20002, 'Operação bloqueada.')");
    for (const auto& c : kMessages)
        ExpectValue(CallRoutine(db, "ZANTO.PKG_ERRO.MENSAGEM_ERRO", {std::string(c.errorText)}), c.expected,
                    c.name);
}

// ---- ZANTO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER --------------

struct NumberCase {
    // The five arguments of FORMATANUMEROTITULORECEBER and the formatted number expected back.
    const char* name;
    // Separator and format given: "123" and 2 with format "000" give "123/002". With both NULL,
    // the company's parameters apply: company 1 gives "123-02" and company 2 "123/2". Company 9,
    // with no row, falls back to "-" with no padding: "123-2".
    Value empresa, numero, parcela, separador, formato;
    Value expected;
};

// Demo parameters: company 1 "-" and "00", company 2 "/" without format,
// company 9 has no row.
const NumberCase kNumbers[] = {
    {"separator and format given", 1.0, std::string("123"), 2.0, std::string("/"), std::string("000"),
     std::string("123/002")},
    {"company's separator and format", 1.0, std::string("123"), 2.0, Null, Null, std::string("123-02")},
    {"company's separator, bare instalment", 2.0, std::string("123"), 2.0, Null, Null, std::string("123/2")},
    {"company without parameters", 9.0, std::string("123"), 2.0, Null, Null, std::string("123-2")},
    {"no number: the instalment alone", 1.0, Null, 3.0, Null, Null, std::string("03")},
    {"no instalment: the number trimmed", 1.0, std::string(" 123 "), Null, Null, Null, std::string("123")},
    {"instalment bound as text", 1.0, std::string("123"), std::string("4"), Null, Null,
     std::string("123-04")},
};

// Each case calls the routine with its five values; the DemoDb fixture supplies the per-company
// separator and format rows.
TEST_F(DemoDb, ReceivableTitleNumbersOfInstalments) {
    for (const auto& c : kNumbers)
        ExpectValue(CallRoutine(db, "ZANTO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER",
                                {c.empresa, c.numero, c.parcela, c.separador, c.formato}),
                    c.expected, c.name);
}

// ---- ZANTO_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR -------------------

struct ReleaseCase {
    // The five arguments of LIBERACAOVENCIMENTOPAGAR and the expected 1 (release found) or 0.
    const char* name;
    Value empresa, fornecedor, numero, usuario, vencimento;
    long long expected;
};

// Demo release: company 1, supplier 1, title "NF-1001", user ZANTO, due 10/12/2025.
const double kDue = EncodeDate(2025, 12, 10).value;

// A release matches on company, supplier, title number, user (trimmed, any case) and due day. The
// time of day is ignored and a text date is accepted. Any other value, or a NULL due date, gives
// 0.
const ReleaseCase kReleases[] = {
    {"the release as recorded", 1.0, 1.0, std::string("NF-1001"), std::string("ZANTO"), kDue, 1},
    {"user in another case, with blanks", 1.0, 1.0, std::string("NF-1001"), std::string(" zanto "), kDue, 1},
    {"due date with a time of day", 1.0, 1.0, std::string("NF-1001"), std::string("ZANTO"), kDue + 0.75, 1},
    {"due date bound as text", 1.0, 1.0, std::string("NF-1001"), std::string("ZANTO"),
     std::string("10/12/2025"), 1},
    {"another due day", 1.0, 1.0, std::string("NF-1001"), std::string("ZANTO"), kDue + 1, 0},
    {"another supplier", 1.0, 2.0, std::string("NF-1001"), std::string("ZANTO"), kDue, 0},
    {"another company", 3.0, 1.0, std::string("NF-1001"), std::string("ZANTO"), kDue, 0},
    {"another user", 1.0, 1.0, std::string("NF-1001"), std::string("CONSULTA"), kDue, 0},
    {"no due date", 1.0, 1.0, std::string("NF-1001"), std::string("ZANTO"), Null, 0},
};

TEST_F(DemoDb, DueDateReleasesOfPayables) {
    for (const auto& c : kReleases)
        ExpectValue(CallRoutine(db, "ZANTO_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
                                {c.empresa, c.fornecedor, c.numero, c.usuario, c.vencimento}),
                    c.expected, c.name);
}

// ---- ZANTO_MAT.SITUACAO_FORNECEDOR ------------------------------------------

TEST_F(HostDb, SupplierSituationIsBForABlockedSupplier) {
    // The insert names a table in a shared schema, so Exec gets the text after MapSharedSchemas.
    // BLOQUEADO = 1 gives 'B' over the stored 'A'. A NULL BLOQUEADO leaves the stored 'I'. An
    // unknown or NULL supplier gives Null.
    Exec(db,
         db::MapSharedSchemas("INSERT INTO ZANTO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, SITUACAO, "
                              "BLOQUEADO) VALUES (1, 1, 'A', 0), (2, 2, 'A', 1), (3, 3, 'I', NULL)"));
    const struct {
        const char* name;
        Value fornecedor, expected;
    } cases[] = {
        {"active", 1.0, std::string("A")},
        {"blocked", 2.0, std::string("B")},
        {"inactive", 3.0, std::string("I")},
        {"unknown", 9.0, Null},
        {"null", Null, Null},
    };
    for (const auto& c : cases)
        ExpectValue(CallRoutine(db, "ZANTO_MAT.SITUACAO_FORNECEDOR", {c.fornecedor}), c.expected, c.name);
}

TEST_F(HostDb, TitleDescriptionIsWhomThePayableTitlePays) {
    // FORNECEDOR is in a shared schema and needs mapping; CLIENTE is in ZANTO_FIN and is inserted
    // as written.
    Exec(db, db::MapSharedSchemas(
                 "INSERT INTO ZANTO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) "
                 "VALUES (21, 21, 'FORNECEDOR DELTA LTDA')"));
    Exec(db, "INSERT INTO ZANTO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (11, 11, "
             "'CLIENTE ALFA')");
    // Title 2 has both a supplier and a customer, and the description is the customer's name.
    // Title 3 has neither and gives Null, as does the unknown key 9.
    Exec(db,
         "INSERT INTO ZANTO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
         "CODIGO_CLIENTE) VALUES (1, 1, 21, NULL), (2, 1, 21, 11), (3, 1, NULL, NULL)");
    const struct {
        const char* name;
        Value chave, expected;
    } cases[] = {
        {"supplier", 1.0, std::string("FORNECEDOR DELTA LTDA")},
        {"customer paid instead", 2.0, std::string("CLIENTE ALFA")},
        {"nobody", 3.0, Null},
        {"unknown title", 9.0, Null},
    };
    for (const auto& c : cases)
        ExpectValue(CallRoutine(db, "ZANTO_FIN.DESCRICAO_TITULO", {c.chave}), c.expected, c.name);
}

// ---- ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL ---------------------------------

TEST_F(HostDb, InconsistenciesOutliveTheFailedTransactionUntilRecordedAndCleared) {
    // Two pending inconsistencies are added inside a transaction, one through
    // REGISTRA_INCONSISTENCIA and one through AddPendingInconsistency. The ROLLBACK does not drop
    // them. GRAVA_INCONSISTENCIA then writes both to the table, and ZERA_INCONSISTENCIA empties
    // the pending list.
    const std::string registra = "ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA";
    Exec(db, "BEGIN");
    CallRoutine(db, registra,
                {1.0, EncodeDate(2025, 3, 4).value, std::string("TR-55"), std::string("TR"),
                 std::string("123-01"), std::string("Conta contábil sem centro de custo")});
    AddPendingInconsistency(db, {2, EncodeDate(2025, 3, 5), "TP-9", "TP", "NF-1", "Histórico inexistente"});
    Exec(db, "ROLLBACK");
    ASSERT_EQ(PendingInconsistencies(db).size(), 2u);

    CallRoutine(db, "ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA");
    // Ordered by company, row 0 is company 1's entry, with its date stored as the EncodeDate day
    // number, and row 1 is company 2's.
    Rows r = Query(db, "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
                       "FROM ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO ORDER BY CODIGO_EMPRESA");
    ASSERT_EQ(r.rows.size(), 2u);
    ExpectValue(r.rows[0][1], EncodeDate(2025, 3, 4).value, "date");
    ExpectValue(r.rows[0][5], std::string("Conta contábil sem centro de custo"), "description");
    ExpectValue(r.rows[1][2], std::string("TP-9"), "key");

    CallRoutine(db, "ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA");
    EXPECT_TRUE(PendingInconsistencies(db).empty());
}

// ---- the statements as the screens write them -------------------------------

struct PartCall {
    // One statement as a screen writes it: the session user, an optional block to run first with
    // its own parameters, the statement with its parameters, and the values of its single row.
    const char* name;
    const char* user;
    const char* setup; // a block run first, or null
    std::vector<Value> setupParams;
    const char* sql;
    std::vector<Value> params;
    std::vector<Value> expected; // the one row
};

// Built on the first call and kept for the rest of the run. The texts keep the screens' mixed
// case, line breaks, positional ?n parameters, BEGIN…END blocks and "zanto.dual".
const std::vector<PartCall>& PartCalls() {
    static const std::vector<PartCall> calls = {
        {"current company",
         "ZANTO",
         "BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(?1); END;",
         {7.0},
         "select ZANTO.PKG_ZANTO.Get_Empresa EMPRESA from dual",
         {},
         {7LL}},
        {"rights of the record screens",
         "CONSULTA",
         nullptr,
         {},
         "SELECT NVL(zanto.pkg_zanto.get_NO_INSERT,0) NO_INSERT, NVL(zanto.pkg_zanto.get_NO_UPDATE,0) "
         "NO_UPDATE, "
         "NVL(zanto.pkg_zanto.get_NO_DELETE,0) NO_DELETE from DUAL",
         {},
         {0LL, 1LL, 1LL}},
        {"rights of a user without a row",
         "OUTRO",
         nullptr,
         {},
         "SELECT NVL(zanto.pkg_zanto.get_NO_INSERT,0) NO_INSERT, NVL(zanto.pkg_zanto.get_NO_UPDATE,0) "
         "NO_UPDATE, "
         "NVL(zanto.pkg_zanto.get_NO_DELETE,0) NO_DELETE from DUAL",
         {},
         {0LL, 0LL, 0LL}},
        {"error display",
         "ZANTO",
         nullptr,
         {},
         "select zanto.pkg_erro.mensagem_erro(?1) mensagem from dual",
         {std::string("ORA-00001: unique constraint (X) violated")},
         {std::string("Registro já cadastrado.")}},
        {"instalment number",
         "ZANTO",
         nullptr,
         {},
         " select \nzanto_fin.pkg_titulo_receber.formatanumerotituloreceber(?1,\n?2,\n?3,\n?4,\n?5) retorno\n"
         " from zanto.config_zanto",
         {1.0, std::string("123"), 2.0, Null, Null},
         {std::string("123-02")}},
        {"due-date release",
         "ZANTO",
         nullptr,
         {},
         "select zanto_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(?1,\n?2,\n?3,\n?4,\n?5 )liberacao\n"
         "from zanto.dual",
         {1.0, 1.0, std::string("NF-1001"), std::string("ZANTO"), kDue},
         {1LL}},
        {"companies the user may see",
         "CONSULTA",
         nullptr,
         {},
         "select codigo_empresa from zanto_fis.empresa where "
         "ZANTO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1",
         {},
         {1LL}},
    };
    return calls;
}

// All cases run in order on one connection. The company set by the first case's block stays in the
// session for the cases after it. Each result must be exactly one row, with one value per expected
// entry, checked under its column alias.
TEST_F(DemoDb, StatementsAsTheScreensWriteThem) {
    for (const auto& c : PartCalls()) {
        SCOPED_TRACE(c.name);
        db::SessionOf(db).user = c.user;
        if (c.setup) RunOracle(db, c.setup, c.setupParams);
        Rows r = RunOracle(db, c.sql, c.params);
        ASSERT_EQ(r.rows.size(), 1u);
        ASSERT_EQ(r.rows[0].size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            ExpectValue(r.rows[0][i], c.expected[i], r.columns[i]);
    }
}

// SET_NLS_PARAMETERS, GRAVA_INCONSISTENCIA and ZERA_INCONSISTENCIA are called from blocks written
// as the shell writes them. The pending entry is recorded under the session's own id. The row
// inserted for session −7 survives the clearing block, whose DELETE filters on
// SYS_CONTEXT('USERENV', 'SESSIONID').
TEST_F(DemoDb, AfterConnectAndAccountingBlocksAsTheShellWritesThem) {
    RunOracle(db, "BEGIN ZANTO.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(db::SessionOf(db).get("NLS_DATE_FORMAT"), "DD/MM/YYYY");

    AddPendingInconsistency(db, {1, EncodeDate(2025, 3, 4), "TR-55", "TR", "123-01", "Sem centro de custo"});
    RunOracle(db, "BEGIN  ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    ExpectValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE SESSAO = ?1",
                       {db::SessionOf(db).id}),
                1LL, "recorded under the session");
    // Another session's row: the shell clears only its own.
    Exec(db, "INSERT INTO ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, SESSAO) VALUES (1, -7)");
    RunOracle(db, "BEGIN  ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                  "DELETE ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE SESSAO = SYS_CONTEXT('USERENV', "
                  "'SESSIONID');END;");
    ExpectValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO"), 1LL, "cleared");
    ExpectValue(Scalar(db, "SELECT SESSAO FROM ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO"), -7LL,
                "other session kept");
    EXPECT_TRUE(PendingInconsistencies(db).empty());
}

// ---- ZANTO_FIN.PKG_TITULO_RECEBER: complementary and substitute titles -----

constexpr double kComplementoHoje = 46100;

// The source is receivable 5, due on 46090. With today at kComplementoHoje (46100) plus a time, it
// is ten days late. 1000 less the 300 received leaves 700 open and 700 + 20 + 1.5 × 10 = 735
// updated. Write-off type 7 is the conversion type for receivables.
class TituloComplementar : public HostDb {
protected:
    void SetUp() override {
        HostDb::SetUp();
        SetServerClock([] { return TDateTime{kComplementoHoje + 0.4}; });
        Exec(db, "INSERT INTO ZANTO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES "
                 "(7, 'CONVERSÃO', 'V', 1)");
        // Due ten days ago, 1,000 less 300 received; fine 20, 1.5 a day.
        Exec(db,
             "INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
             "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, NUMERO_TITULO, "
             "DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, ORIGEM, "
             "NUMERO_TITULO_BANCO, CODIGO_BANCO) VALUES (5, 1, 1, 11, 2, 1, '500/1', 46000, 46090, 46090, "
             "1000, 20, 1.5, 'D', '77', 237)");
        Exec(db,
             "INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
             "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (1, 5, 300, 300, 46095)");
    }
    void TearDown() override {
        SetServerClock({});
        HostDb::TearDown();
    }
    // Converts title 5 into title "500/2", with the given empenho, collection kind, bank and
    // account, and a fixed due date. processo and tipoValor are spliced in as quoted text, and the
    // block commits itself.
    void Gera(const std::string& processo, const std::string& tipoValor) {
        RunOracle(db,
                  "begin zanto_fin.pkg_titulo_receber.gera_titulo_complementar(5, '500/2', 102, 3, 341, 9, "
                  "to_date('20/04/2026', 'dd/mm/yyyy'), '" +
                      processo + "', '" + tipoValor + "'); commit; end;");
    }
    // The one-argument form, so the open value is taken at the server's day.
    Value Aberto(long long titulo) {
        return CallRoutine(db, "ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {titulo});
    }
};

// The new title as given, worth the open or updated value of the server's
// day; the source written off by the conversion, which the undo takes back.
TEST_F(TituloComplementar, GeraPeloValorEscolhidoEDesfaz) {
    struct Caso {
        const char* processo;
        const char* tipoValor;
        double valor;
    };
    // "VA" takes the open value (700) and "VT" the updated one (735). The second case can run on
    // the same source only because the undo at the end of the first removes the conversion.
    const Caso casos[] = {{"C", "VA", 700}, {"S", "VT", 700 + 20 + 1.5 * 10}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.processo) + " " + c.tipoValor);
        Gera(c.processo, c.tipoValor);
        // The new title is reached through the conversion items: the origin item for title 5 and
        // the destination item of the same conversion, both with ORIGEM 'B'. Column 0, the new
        // key, is not checked, so the expected values are compared from column 1 on.
        const Rows novo = Query(
            db,
            "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.CODIGO_EMPENHO, T.ID_ESPECIE_COBRANCA, "
            "T.CODIGO_BANCO, T.SEQUENCIAL_CONTA_CORRENTE, T.DATA_VENCIMENTO, T.DATA_EMISSAO, T.VALOR, "
            "T.ORIGEM, T.NUMERO_TITULO_BANCO, T.CODIGO_CLIENTE, T.SEQUENCIAL_ESPECIE_TITULO "
            "FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER D JOIN ZANTO_FIN.ITEM_CONVERSAO_RECEBER O ON "
            "O.SEQUENCIAL_CONVERSAO = D.SEQUENCIAL_CONVERSAO AND O.SEQUENCIAL_TITULO_ORIGEM = 5 AND "
            "O.ORIGEM = 'B' JOIN ZANTO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
            "D.SEQUENCIAL_TITULO_DESTINO WHERE D.ORIGEM = 'B'");
        ASSERT_EQ(novo.rows.size(), 1u);
        // The issue date is the server's day without its time. ORIGEM becomes 'O' and the bank
        // number '.'. The client (11) and title species (2) come from the source.
        const std::vector<Value> esperado = {std::string("500/2"),
                                             102LL,
                                             3LL,
                                             341LL,
                                             9LL,
                                             Value(46132.0),
                                             Value(kComplementoHoje),
                                             c.valor,
                                             std::string("O"),
                                             std::string("."),
                                             11LL,
                                             2LL};
        for (std::size_t i = 0; i < esperado.size(); ++i)
            ExpectValue(novo.rows[0][i + 1], esperado[i], novo.columns[i + 1]);
        // The conversion writes the source off, so its open value is 0. Undoing it brings 700 back
        // and removes the new title, the two items and the conversion header.
        ExpectValue(Aberto(5), 0.0, "the source written off");
        RunOracle(db, "begin zanto_fin.pkg_titulo_receber.exclui_titulo_complementar(5); commit; end;");
        ExpectValue(Aberto(5), 700.0, "the source open again");
        ExpectValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER"), 1LL, "the new title gone");
        ExpectValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER"), 0LL, "items gone");
        ExpectValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_FIN.CONVERSAO_TITULO_RECEBER"), 0LL, "conversion");
    }
}

// Refusals write nothing: a settled source, a second conversion, a bad
// option; the undo of a new title whose boleto is stored keeps both.
TEST_F(TituloComplementar, RecusasNaoEscrevem) {
    // Packs three counts into one number: titles × 100 + items × 10 + invoice receipts. For
    // example, 1 title, 2 items and 1 receipt give 121. The digits stay apart only while each
    // count is below 10.
    const auto contagem = [this] {
        return Scalar(db,
                      "SELECT (SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER) * 100 + (SELECT COUNT(*) FROM "
                      "ZANTO_FIN.ITEM_CONVERSAO_RECEBER) * 10 + (SELECT COUNT(*) FROM "
                      "ZANTO_FIN.RECEBIMENTO_FATURA)");
    };
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* processo;
        const char* tipoValor;
        const char* erro;
    };
    // The error is matched on a substring of the message. For "nothing open", VALOR is set to 300,
    // which equals what was received, leaving 0 open.
    const Caso casos[] = {
        {"unknown option", "", "X", "VA", "Origem do processo inválida"},
        {"unknown value kind", "", "C", "VV", "Tipo de valor inválido"},
        {"settled", "UPDATE ZANTO_FIN.TITULO_RECEBER SET DATA_BAIXA = 46099", "C", "VA", "já está baixado"},
        {"nothing open", "UPDATE ZANTO_FIN.TITULO_RECEBER SET VALOR = 300", "C", "VA",
         "não possui valor em aberto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case runs inside its own savepoint, so its preparation and any partial writes are
        // undone before the next case. RELEASE then ends the savepoint.
        Exec(db, "SAVEPOINT caso");
        // An empty preparation text means the case needs no change to the title.
        if (*c.preparo) Exec(db, c.preparo);
        const Value antes = contagem();
        try {
            Gera(c.processo, c.tipoValor);
            ADD_FAILURE() << "made";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.erro), std::string::npos) << e.what();
        }
        ExpectValue(contagem(), antes, "rows");
        Exec(db, "ROLLBACK TO caso");
        Exec(db, "RELEASE caso");
    }
    // After a real conversion, a second one on the same source is refused and writes nothing. A
    // boleto stored for the new title makes the undo fail as well, leaving the source written off
    // and both items in place.
    Gera("C", "VA");
    const Value feito = contagem();
    EXPECT_THROW(Gera("S", "VA"), std::exception) << "one conversion per source";
    ExpectValue(contagem(), feito, "after the second");
    Exec(db,
         "INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
         "NOME_ARQUIVO) SELECT 1, SEQUENCIAL_TITULO_DESTINO, 'b.pdf' FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER "
         "WHERE SEQUENCIAL_TITULO_DESTINO IS NOT NULL");
    EXPECT_THROW(RunOracle(db, "begin zanto_fin.pkg_titulo_receber.exclui_titulo_complementar(5); end;"),
                 std::exception);
    ExpectValue(Aberto(5), 0.0, "still written off");
    ExpectValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER"), 2LL, "items kept");
}

// An origin item of a title already written off (another clerk's settlement
// came first): refused, no receipt of 0.00 and no item.
TEST_F(TituloComplementar, UmaOrigemJaBaixadaERecusada) {
    // Title 5 is already settled when an item of conversion 77 names it as origin. The insert
    // itself fails with ORA-20001 and leaves no item and no invoice receipt behind.
    Exec(db, "UPDATE ZANTO_FIN.TITULO_RECEBER SET DATA_BAIXA = 46099 WHERE SEQUENCIAL_TITULO_RECEBER = 5");
    Exec(db, "INSERT INTO ZANTO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) "
             "VALUES (77, 46099, 11)");
    const auto contagem = [this] {
        return Scalar(
            db, "SELECT (SELECT COUNT(*) FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER) * 10 + (SELECT COUNT(*) "
                "FROM ZANTO_FIN.RECEBIMENTO_FATURA)");
    };
    const Value antes = contagem();
    try {
        Exec(db,
             "INSERT INTO ZANTO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
             "SEQUENCIAL_TITULO_ORIGEM) VALUES (1, 77, 5)");
        ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-20001"), std::string::npos) << e.what();
    }
    ExpectValue(contagem(), antes, "rows");
}

// ---- ZANTO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO ---------------------------

// The price rules of a product in a table, read through TABLE() as the order
// re-entry reads them: the row of the table and product (none for another),
// joined like a table, and the twelve arguments of the last call kept.
TEST_F(HostDb, ThePriceRoutineGivesTheRowOfTheTableAndProductAndKeepsItsArguments) {
    // The price rows are keyed by table and product. (1, 102) has minimum 6.25 and negotiated
    // weight 30, with no base. (1, 103) has minimum 5 and is based on table "20", product 103. (2,
    // 102) has minimum 9.
    Exec(db,
         "INSERT INTO ZANTO_VEN.PPL_TABELA_PRECO_LINHA (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
         "PRECO_MINIMO, TABELA_PRECO_BASE, SEQUENCIAL_PRODUTO_BASE, NUMERO_TABELA_BASE, PRECO_BASE, "
         "PRECO_LIBERADO, PRECO_PROMOCAO, PESO_MINIMO_NEGOCIADO) VALUES (1, 102, 6.25, 0, NULL, NULL, 0, 0, "
         "0, 30), (1, 103, 5, 2, 103, '20', 7, 0, 6.5, 0), (2, 102, 9, 0, NULL, NULL, 0, 0, 0, 0)");
    // The twelve arguments, with ?1 the price table, ?2 the product and ?3 the sixth argument,
    // bound to 46042 below.
    const std::string ppl =
        "TABLE(ZANTO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(?1, ?2, 1, 11, 28, ?3, 4, 1, 41, "
        "3, NULL, 40))";
    const struct {
        long long tabela, produto;
        std::optional<double> minimo;
        const char* base;
    } casos[] = {{1, 102, 6.25, nullptr},
                 {1, 103, 5, "20"},
                 {2, 102, 9, nullptr},
                 {1, 104, {}, nullptr},
                 {2, 103, {}, nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tabela) + "/" + std::to_string(c.produto));
        Rows r = RunOracle(
            db, "SELECT P.PRECO_MINIMO, P.NUMERO_TABELA_BASE, P.SEQUENCIAL_PRODUTO_BASE FROM " + ppl + " P",
            {c.tabela, c.produto, 46042LL});
        // A table and product with no row, such as (1, 104) or (2, 103), give no row at all, not a
        // row of NULLs.
        ASSERT_EQ(r.rows.size(), c.minimo ? 1u : 0u);
        if (!c.minimo) continue;
        ExpectValue(r.rows[0][0], *c.minimo, "PRECO_MINIMO");
        if (c.base) {
            ExpectValue(r.rows[0][1], std::string(c.base), "NUMERO_TABELA_BASE");
            ExpectValue(r.rows[0][2], 103LL, "SEQUENCIAL_PRODUTO_BASE");
        } else {
            // Without a base, SEQUENCIAL_PRODUTO_BASE must equal a default-constructed Value.
            ExpectValue(r.rows[0][2], Value(), "no base product");
        }
    }
    // Joined to the item it prices: its arguments from the earlier table.
    Exec(db, "INSERT INTO ZANTO_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO) "
             "VALUES (1, 102, 6.5), (1, 103, 5.5)");
    // The table and product arguments are taken from each ITEM_PRECO row, so product 102 gets
    // weight 30 and 103 gets 0 from table 1's rows.
    Rows j =
        RunOracle(db, "SELECT I.SEQUENCIAL_PRODUTO, P.PESO_MINIMO_NEGOCIADO FROM ZANTO_VEN.ITEM_PRECO I, "
                      "TABLE(ZANTO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(I.SEQUENCIAL_TABELA_PRECO, "
                      "I.SEQUENCIAL_PRODUTO, 1, 11, 28, NULL, 4, 1, 41, 3, 7, 12.5)) P ORDER BY 1");
    ASSERT_EQ(j.rows.size(), 2u);
    ExpectValue(j.rows[0][1], 30.0, "102");
    ExpectValue(j.rows[1][1], 0.0, "103");
    // The arguments table keeps a single row, that of the last call: product 103, client 11, and
    // the last two arguments, 7 and 12.5, as section and weight.
    Rows a = RunOracle(db, "SELECT SEQ_TABELA_PRECO, SEQ_PRODUTO, CODIGO_CLIENTE, ID_SECAO_COMERCIAL, PESO "
                           "FROM PPL_TABELA_PRECO_ARGUMENTOS");
    ASSERT_EQ(a.rows.size(), 1u) << "the last call's only";
    ExpectValue(a.rows[0][1], 103LL, "SEQ_PRODUTO");
    ExpectValue(a.rows[0][2], 11LL, "CODIGO_CLIENTE");
    ExpectValue(a.rows[0][3], 7LL, "ID_SECAO_COMERCIAL");
    ExpectValue(a.rows[0][4], 12.5, "PESO");
    // A call with only two of the twelve arguments must raise EDatabaseError.
    EXPECT_THROW(RunOracle(db, "SELECT * FROM TABLE(ZANTO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(1, 102))"),
                 EDatabaseError)
        << "twelve arguments";
}

} // namespace
} // namespace zanto::hostdb::test
