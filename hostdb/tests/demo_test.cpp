// The demo data set: loads once, holds what the later screens need, and every
// reference between its rows resolves.
#include "hostdb/tests/fixture.h"

#include "hostdb/demo.h"

#include "platform/core/clock.h"
#include "platform/core/error.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace zanto::hostdb::test {
namespace {

// Each query counts the rows whose reference finds nothing.
struct Reference {
    // Label printed when the count is not zero.
    const char* name;
    // Query returning the number of rows whose reference finds no target; zero means every
    // reference resolves.
    const char* orphans;
};

// Each entry names one reference between demo tables. Some entries also require the target to
// match on more than the key, such as the same bank, same agency digits, or a history whose
// movement kind is 'C' for credit and 'D' for debit.
const Reference kReferences[] = {
    {"customer's entity", "SELECT COUNT(*) FROM ZANTO_FIN.CLIENTE C WHERE NOT EXISTS "
                          "(SELECT 1 FROM ZANTO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = C.ID_ENTIDADE)"},
    {"customer's company", "SELECT COUNT(*) FROM ZANTO_FIN.CLIENTE C WHERE NOT EXISTS "
                           "(SELECT 1 FROM ZANTO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = C.CODIGO_EMPRESA)"},
    {"supplier's entity", "SELECT COUNT(*) FROM ZANTO_MAT.FORNECEDOR F WHERE NOT EXISTS "
                          "(SELECT 1 FROM ZANTO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE)"},
    {"supplier's bank", "SELECT COUNT(*) FROM ZANTO_MAT.FORNECEDOR F WHERE NOT EXISTS "
                        "(SELECT 1 FROM ZANTO_FIN.BANCO B WHERE B.CODIGO_BANCO = F.CODIGO_BANCO)"},
    {"e-mail's entity", "SELECT COUNT(*) FROM ZANTO_VEN.ENTIDADE_EMAIL M WHERE NOT EXISTS "
                        "(SELECT 1 FROM ZANTO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = M.ID_ENTIDADE)"},
    {"employee's entity", "SELECT COUNT(*) FROM ZANTO_RH.FUNCIONARIO F WHERE NOT EXISTS "
                          "(SELECT 1 FROM ZANTO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE)"},
    {"company's currency", "SELECT COUNT(*) FROM ZANTO_FIS.EMPRESA E WHERE NOT EXISTS "
                           "(SELECT 1 FROM ZANTO_FIN.INDICE I WHERE I.CODIGO_INDICE = E.CODIGO_INDICE)"},
    {"national currency", "SELECT COUNT(*) FROM ZANTO.CONFIG_ZANTO C WHERE NOT EXISTS "
                          "(SELECT 1 FROM ZANTO_FIN.INDICE I WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL)"},
    {"agency's bank", "SELECT COUNT(*) FROM ZANTO_FIN.AGENCIA A WHERE NOT EXISTS "
                      "(SELECT 1 FROM ZANTO_FIN.BANCO B WHERE B.CODIGO_BANCO = A.CODIGO_BANCO)"},
    {"account's company", "SELECT COUNT(*) FROM ZANTO_FIN.CONTA_CORRENTE C WHERE NOT EXISTS "
                          "(SELECT 1 FROM ZANTO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = C.CODIGO_EMPRESA)"},
    {"account's agency, same bank and number",
     "SELECT COUNT(*) FROM ZANTO_FIN.CONTA_CORRENTE C WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.AGENCIA A "
     "WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND A.CODIGO_BANCO = C.BANCO AND A.AGENCIA = "
     "C.AGENCIA "
     "AND A.DIGITO_AGENCIA = C.DIGITO_AGENCIA)"},
    {"bank's own account, of that bank",
     "SELECT COUNT(*) FROM ZANTO_FIN.BANCO B WHERE NOT EXISTS (SELECT 1 FROM ZANTO_FIN.CONTA_CORRENTE C "
     "WHERE C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE AND C.BANCO = B.CODIGO_BANCO)"},
    {"slip approval's account", "SELECT COUNT(*) FROM ZANTO_FIN.HOMOLOGACAO_BOLETO H WHERE NOT EXISTS "
                                "(SELECT 1 FROM ZANTO_FIN.CONTA_CORRENTE C "
                                "WHERE C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE)"},
    {"slip approval's species, of the account's bank",
     "SELECT COUNT(*) FROM ZANTO_FIN.HOMOLOGACAO_BOLETO H JOIN ZANTO_FIN.CONTA_CORRENTE C "
     "ON C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE WHERE NOT EXISTS (SELECT 1 FROM "
     "ZANTO_FIN.ESPECIE_COBRANCA S WHERE S.ID_ESPECIE_COBRANCA = H.ID_ESPECIE_COBRANCA AND S.CODIGO_BANCO = "
     "C.BANCO)"},
    {"finance parameters' company",
     "SELECT COUNT(*) FROM ZANTO_FIN.PARAMETROS P WHERE NOT EXISTS "
     "(SELECT 1 FROM ZANTO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA)"},
    {"finance parameters' template",
     "SELECT COUNT(*) FROM ZANTO_FIN.PARAMETROS P WHERE P.ID_AUTO_TEXTO IS NOT NULL "
     "AND NOT EXISTS (SELECT 1 FROM ZANTO.AUTO_TEXTO T "
     "WHERE T.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO)"},
    {"template's process",
     "SELECT COUNT(*) FROM ZANTO.AUTO_TEXTO T WHERE NOT EXISTS (SELECT 1 FROM "
     "ZANTO.PROCESSO_NOTIFICACAO P WHERE P.ID_PROCESSO_NOTIFICACAO = T.ID_PROCESSO_NOTIFICACAO)"},
    {"user rights' employee", "SELECT COUNT(*) FROM ZANTO.USUARIO_DIREITO D WHERE NOT EXISTS "
                              "(SELECT 1 FROM ZANTO_RH.FUNCIONARIO F WHERE F.USERNAME = D.USUARIO)"},
    {"user companies' company",
     "SELECT COUNT(*) FROM ZANTO.USUARIO_EMPRESA U WHERE NOT EXISTS "
     "(SELECT 1 FROM ZANTO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = U.CODIGO_EMPRESA)"},
    {"barcode type's bank", "SELECT COUNT(*) FROM ZANTO_FIN.TIPO_CODBAR T WHERE NOT EXISTS "
                            "(SELECT 1 FROM ZANTO_FIN.BANCO B WHERE B.CODIGO_BANCO = T.CODIGO_BANCO)"},
    {"slip field's type",
     "SELECT COUNT(*) FROM ZANTO_FIN.CONFIG_BOLETO C WHERE NOT EXISTS "
     "(SELECT 1 FROM ZANTO_FIN.TIPO_CODBAR T WHERE T.ID_TIPO_CODBAR = C.ID_TIPO_CODBAR)"},
    {"statement text's histories, each of its kind",
     "SELECT COUNT(*) FROM ZANTO_FIN.HISTORICO_CONCILIACAO_EXTRATO X WHERE (X.CODIGO_HISTORICO_BANCARIO IS "
     "NOT NULL "
     "AND NOT EXISTS (SELECT 1 FROM ZANTO_FIN.HISTORICO_BANCARIO H JOIN ZANTO_FIN.ESPECIE_MOVIMENTO E ON "
     "E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO WHERE H.CODIGO_HISTORICO_BANCARIO = "
     "X.CODIGO_HISTORICO_BANCARIO AND E.TIPO = 'C')) OR (X.CODIGO_HISTORICO_BANCARIO_DEB IS NOT NULL AND NOT "
     "EXISTS "
     "(SELECT 1 FROM ZANTO_FIN.HISTORICO_BANCARIO H JOIN ZANTO_FIN.ESPECIE_MOVIMENTO E ON "
     "E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO WHERE H.CODIGO_HISTORICO_BANCARIO = "
     "X.CODIGO_HISTORICO_BANCARIO_DEB AND E.TIPO = 'D'))"},
    {"product link's product and bank",
     "SELECT COUNT(*) FROM ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO L WHERE NOT EXISTS (SELECT 1 FROM "
     "ZANTO_FIN.PRODUTO_FINANCEIRO P WHERE P.ID_PRODUTO_FINANCEIRO = L.ID_PRODUTO_FINANCEIRO) OR NOT EXISTS "
     "(SELECT 1 FROM ZANTO_FIN.BANCO B WHERE B.CODIGO_BANCO = L.CODIGO_BANCO)"},
    {"release's supplier and company",
     "SELECT COUNT(*) FROM ZANTO_FIN.LIBERACAO_VENCIMENTO_PAGAR L WHERE NOT EXISTS (SELECT 1 FROM "
     "ZANTO_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = L.CODIGO_FORNECEDOR) OR NOT EXISTS "
     "(SELECT 1 FROM ZANTO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = L.CODIGO_EMPRESA)"},
};

// Each orphan query goes through db::MapSharedSchemas before running, like every query in kFacts.
// A failure reports the reference by name rather than stopping the loop.
TEST_F(DemoDb, EveryReferenceResolves) {
    for (const auto& r : kReferences)
        EXPECT_TRUE(SameValue(Scalar(db, db::MapSharedSchemas(r.orphans)), 0LL)) << r.name;
}

// Facts the later screens' demonstrations rely on.
struct Fact {
    // Label printed on mismatch.
    const char* name;
    // Query returning one value.
    const char* sql;
    // Either an integer or text. Several facts pack counts into text such as '4/1', so a single
    // comparison covers several counts.
    Value expected;
};

// The SQL relies on a true comparison counting as 1, so SUM(cond) counts matching rows. For
// example, COUNT(*) || '/' || SUM(E.ATIVA = 0) over four customers with one inactive yields '4/1'.
// The barcode fact takes characters 5 to 15 of the 44-character code as the value in cents: a
// VALOR of 123.45 must read 12345.
const Fact kFacts[] = {
    {"a few companies", "SELECT COUNT(*) FROM ZANTO_FIS.EMPRESA", 3LL},
    {"one configuration row", "SELECT COUNT(*) FROM ZANTO.CONFIG_ZANTO", 1LL},
    {"accounts of bank 237", "SELECT COUNT(*) > 0 FROM ZANTO_FIN.CONTA_CORRENTE WHERE BANCO = 237", 1LL},
    {"every company has an account",
     "SELECT COUNT(*) FROM ZANTO_FIS.EMPRESA E WHERE NOT EXISTS "
     "(SELECT 1 FROM ZANTO_FIN.CONTA_CORRENTE C WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA)",
     0LL},
    {"every company has finance parameters",
     "SELECT COUNT(*) FROM ZANTO_FIS.EMPRESA E WHERE NOT EXISTS "
     "(SELECT 1 FROM ZANTO_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA)",
     0LL},
    {"customers, one of them inactive",
     "SELECT COUNT(*) || '/' || SUM(E.ATIVA = 0) FROM ZANTO_FIN.CLIENTE C "
     "JOIN ZANTO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE",
     std::string("4/1")},
    // The payables add a blocked one, one of an inactive entity and a favoured party;
    // the goods returns a customer refunded as a supplier.
    {"active suppliers", "SELECT COUNT(*) FROM ZANTO_MAT.FORNECEDOR WHERE SITUACAO = 'A'", 6LL},
    {"two users, one barred from update",
     "SELECT COUNT(*) || '/' || SUM(NO_UPDATE = 1) FROM ZANTO.USUARIO_DIREITO", std::string("2/1")},
    {"financial e-mails for the boleto notifications",
     "SELECT COUNT(DISTINCT ID_ENTIDADE) FROM ZANTO_VEN.ENTIDADE_EMAIL WHERE TIPO_MAIL = 'FI'", 2LL},
    {"payables open, settled, in dollars, approved and of a contract",
     "SELECT SUM(DATA_BAIXA IS NULL) || '/' || SUM(DATA_BAIXA IS NOT NULL) || '/' || SUM(CODIGO_INDICE = 2) "
     "|| "
     "'/' || SUM(SITUACAO_APROVACAO = 'A') || '/' || SUM(ID_CONTRATO IS NOT NULL) FROM "
     "ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 501 AND 506",
     std::string("5/1/1/1/1")},
    {"a favoured party reached through the supplier's third-party account",
     "SELECT COUNT(*) FROM ZANTO_FIN.CONTA_CORRENTE_ENTIDADE C JOIN ZANTO_MAT.FORNECEDOR F ON F.ID_ENTIDADE "
     "= "
     "C.ID_ENTIDADE JOIN ZANTO_MAT.FORNECEDOR V ON V.ID_ENTIDADE = C.ID_ENTIDADE_FAVORECIDO",
     1LL},
    {"receivable titles of each kind",
     "SELECT SUM(ORIGEM = 'D' AND SITUACAO_APROVACAO = 'P') || '/' || SUM(ORIGEM = 'F') || '/' || "
     "SUM(SEQ_CONTA_CORRESPONDENTE IS NOT NULL) || '/' || SUM(CODIGO_INDICE <> 1) FROM "
     "ZANTO_FIN.TITULO_RECEBER",
     std::string("1/1/1/1")},
    {"collection species with and without bank collection",
     "SELECT SUM(TIPO = 'CO') > 0 AND SUM(TIPO <> 'CO') > 0 FROM ZANTO_FIN.ESPECIE_COBRANCA", 1LL},
    {"commitments of the three group kinds",
     "SELECT COUNT(DISTINCT G.TIPO) FROM ZANTO_GER.EMPENHO E JOIN ZANTO_GER.GRUPO_EMPENHO G "
     "ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO",
     3LL},
    {"an advance with a reimbursing title",
     "SELECT COUNT(*) FROM ZANTO_FIN.ADIANTAMENTO_RESARCIMENTO R JOIN ZANTO_FIN.TITULO_RECEBER T "
     "ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
     1LL},
    {"entity codes unique", "SELECT COUNT(*) - COUNT(DISTINCT CODIGO_ENTIDADE) FROM ZANTO_VEN.ENTIDADE", 0LL},
    {"payables' bills rows hold a collection barcode of their value and its line",
     "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR_MODALIDADE WHERE MODALIDADE_PAGAMENTO = '11' AND "
     "CODIGO_BANCO_MODALIDADE IN (33, 41, 237, 637, 756) AND NOT (LENGTH(CODIGO_BARRA_BOLETO) = 44 AND "
     "SUBSTR(CODIGO_BARRA_BOLETO, 1, 1) = '8' AND CAST(SUBSTR(CODIGO_BARRA_BOLETO, 5, 11) AS INTEGER) = "
     "CAST(ROUND(VALOR * 100) AS INTEGER) AND LENGTH(LINHA_DIGITAVEL_BOLETO) = 48 AND "
     "SUBSTR(LINHA_DIGITAVEL_BOLETO, 1, 11) = SUBSTR(CODIGO_BARRA_BOLETO, 1, 11))",
     0LL},
    {"one default barcode type for each of 1, 237 and 341, with fields of both codes",
     "SELECT GROUP_CONCAT(T.CODIGO_BANCO || ':' || (SELECT COUNT(DISTINCT C.TIPO) FROM "
     "ZANTO_FIN.CONFIG_BOLETO C "
     "WHERE C.ID_TIPO_CODBAR = T.ID_TIPO_CODBAR AND (SELECT COUNT(*) FROM ZANTO_FIN.CONFIG_BOLETO V WHERE "
     "V.ID_TIPO_CODBAR = T.ID_TIPO_CODBAR AND V.NOME_CAMPO = 'VALOR_DOCUMENTO') = 1)) FROM (SELECT * FROM "
     "ZANTO_FIN.TIPO_CODBAR WHERE CODIGO_BARRA_PADRAO = 1 ORDER BY CODIGO_BANCO) T",
     std::string("1:2,237:2,341:2")},
    {"the registry's two products, one linked to a bank",
     "SELECT COUNT(*) || '/' || SUM(EXISTS (SELECT 1 FROM ZANTO_FIN.BANCO_PRODUTO_FINANCEIRO L WHERE "
     "L.ID_PRODUTO_FINANCEIRO = P.ID_PRODUTO_FINANCEIRO)) FROM ZANTO_FIN.PRODUTO_FINANCEIRO P "
     "WHERE P.ID_PRODUTO_FINANCEIRO IN (911, 912)",
     std::string("2/1")},
    {"bank registry sequences start above the demo's keys",
     "SELECT (SELECT LAST_VALUE + INCREMENT_BY FROM main.ORA_SEQUENCE WHERE NAME = "
     "'ZANTO_FIN.SQ_TIPO_CODBAR') > "
     "(SELECT MAX(ID_TIPO_CODBAR) FROM ZANTO_FIN.TIPO_CODBAR) AND (SELECT LAST_VALUE + INCREMENT_BY FROM "
     "main.ORA_SEQUENCE WHERE NAME = 'ZANTO_FIN.SQ_CONFIG_BOLETO') > (SELECT MAX(SEQUENCIAL_CONFIG_BOLETO) "
     "FROM "
     "ZANTO_FIN.CONFIG_BOLETO)",
     1LL},
    {"contract titles: cost rows with and without cost object, an expenses contract's invoice, titles the "
     "title screens open",
     "SELECT (SELECT COUNT(*) || '/' || SUM(CODIGO_OBJETO_CUSTO IS NULL) FROM ZANTO_FIN.CUSTO_TITULO_PAGAR "
     "WHERE "
     "ID_CUSTO_TITULO_PAGAR BETWEEN 1900 AND 1949) || '/' || (SELECT COUNT(*) FROM ZANTO_MAT.NOTA_ENTRADA N "
     "JOIN "
     "ZANTO_FIN.CONTRATO C ON C.ID_CONTRATO = N.ID_CONTRATO WHERE N.SEQUENCIAL_NOTA_ENTRADA BETWEEN 1900 AND "
     "1949) || '/' || (SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR WHERE ID_CONTRATO BETWEEN 901 AND 906 AND "
     "CODIGO_EMPRESA_LOCAL IS NULL)",
     std::string("3/1/1/0")},
    {"the working-capital loan 1950: its type's title settings, a product whose routine has a formula, "
     "the CDI of the day of the load for company 1",
     "SELECT COUNT(*) FROM ZANTO_FIN.CONTRATO C JOIN ZANTO_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = "
     "C.ID_TIPO_CONTRATO AND T.TIPO = 'CG' AND T.CODIGO_FORNECEDOR_TIT > 0 AND T.PREFIXO_DOCUMENTO_TIT IS "
     "NOT NULL "
     "JOIN ZANTO_FIN.PRODUTO_FINANCEIRO P ON P.ID_PRODUTO_FINANCEIRO = C.ID_PRODUTO_FINANCEIRO "
     "JOIN ZANTO_FIN.ROTINA_CALCULO R ON R.ID_ROTINA_CALCULO = P.ID_ROTINA_CALCULO AND R.FORMULA IS NOT NULL "
     "JOIN ZANTO_FIN.PARAMETROS A ON A.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
     "JOIN ZANTO_FIN.MOVIMENTO_INDICE M ON M.CODIGO_INDICE = A.PRODUTO_FINANCEIRO_COD_INDICE "
     "AND M.DATA_INDICE = (SELECT CAST(DATA_CARGA AS INTEGER) FROM main.ZANTO_DEMO) "
     "WHERE C.ID_CONTRATO BETWEEN 1950 AND 1979",
     1LL},
    {"sequences start above the keys the demo fills",
     "SELECT (SELECT LAST_VALUE + INCREMENT_BY FROM main.ORA_SEQUENCE WHERE NAME = "
     "'ZANTO_FIN.SQ_CONTA_CORRENTE') > "
     "(SELECT MAX(SEQUENCIAL_CONTA_CORRENTE) FROM ZANTO_FIN.CONTA_CORRENTE) AND "
     "(SELECT LAST_VALUE + INCREMENT_BY FROM main.ORA_SEQUENCE WHERE NAME = 'ZANTO_VEN.SQ_ENTIDADE_EMAIL') > "
     "(SELECT MAX(ID_ENTIDADE_EMAIL) FROM ZANTO_VEN.ENTIDADE_EMAIL)",
     1LL},
    {"the rent's cost rows, on the demo user's cost objects, each commitment carrying two",
     "SELECT COUNT(*) || '/' || SUM(C.CODIGO_OBJETO_CUSTO IS NULL OR EXISTS (SELECT 1 FROM "
     "ZANTO_GER.OBJETO_CUSTO_FUNCIONARIO U WHERE U.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO AND "
     "U.CODIGO_FUNCIONARIO = 1)) || '/' || (SELECT COUNT(*) FROM ZANTO_GER.EMPENHO_CONTA WHERE "
     "CODIGO_EMPRESA = 1 "
     "AND CODIGO_OBJETO_CUSTO BETWEEN 1980 AND 1999) FROM ZANTO_FIN.CUSTO_TITULO_PAGAR C JOIN "
     "ZANTO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR "
     "WHERE C.ID_CUSTO_TITULO_PAGAR BETWEEN 1980 AND 1999 AND T.ID_CONTRATO = 901",
     std::string("4/4/4")},
};

// A wrong fact reports its name and the value actually read, and the remaining facts are still
// checked.
TEST_F(DemoDb, HoldsWhatTheScreensNeed) {
    for (const auto& f : kFacts) {
        Value v = Scalar(db, db::MapSharedSchemas(f.sql));
        EXPECT_TRUE(SameValue(v, f.expected)) << f.name << ": got " << Show(v);
    }
}

// The HostDb fixture starts empty, and the first load fills it. The entity count is kept so the
// later failed load can be checked against it.
TEST_F(HostDb, DemoLoadsOnceAndASecondLoadLeavesTheDataAsItWas) {
    EXPECT_TRUE(IsEmpty(db));
    LoadDemo(db);
    EXPECT_FALSE(IsEmpty(db));
    Value before = Scalar(db, "SELECT COUNT(*) FROM ZANTO_VEN.ENTIDADE");

    // The currencies load first and would go in again; the companies collide.
    Exec(db, "DELETE FROM ZANTO_FIN.INDICE");
    // With the currencies deleted, the second load's first step would succeed, but its companies
    // collide, so the load throws EDatabaseError.
    EXPECT_THROW(LoadDemo(db), EDatabaseError);
    // INDICE staying at zero shows that the currencies re-inserted before the failure were rolled
    // back along with everything else.
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_FIN.INDICE"), 0LL))
        << "the failed load is undone whole";
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_VEN.ENTIDADE"), before));
    // SQLite reports autocommit only when no transaction is open, so a load that failed without
    // rolling back would fail here.
    EXPECT_TRUE(sqlite3_get_autocommit(db)) << "no transaction left open";
}

// ---- the demo placed in time ---------------------------------------------------

struct ShiftCase {
    // Label printed on mismatch.
    const char* name;
    // Starting day, possibly with a time of day.
    TDateTime day;
    // Months to move, which may be negative or zero.
    int months;
    // Day the move must yield.
    TDateTime expected;
};

// The cases pin down the month rule. A day that is its month's end lands on the target month's
// end, so 28/02/2026 plus one month gives 31/03. Any other day is kept but capped at the target
// month's length, so 30/01/2026 plus one month gives 28/02. The time of day is carried over
// unchanged.
const ShiftCase kShifts[] = {
    {"a day every month has", EncodeDate(2026, 1, 15), 11, EncodeDate(2026, 12, 15)},
    {"into the next year", EncodeDate(2026, 12, 15), 1, EncodeDate(2027, 1, 15)},
    {"a month's end stays its end, shorter", EncodeDate(2026, 1, 31), 1, EncodeDate(2026, 2, 28)},
    {"a month's end stays its end, longer", EncodeDate(2026, 2, 28), 1, EncodeDate(2026, 3, 31)},
    {"a month's end in a leap year", EncodeDate(2027, 1, 31), 13, EncodeDate(2028, 2, 29)},
    {"29/02 a year on", EncodeDate(2028, 2, 29), 12, EncodeDate(2029, 2, 28)},
    {"a day the month lacks becomes its last", EncodeDate(2026, 1, 30), 1, EncodeDate(2026, 2, 28)},
    {"30/04 is April's end", EncodeDate(2026, 4, 30), 1, EncodeDate(2026, 5, 31)},
    {"backwards", EncodeDate(2026, 3, 31), -1, EncodeDate(2026, 2, 28)},
    {"the time of day kept", EncodeDateTime(2026, 1, 4, 15, 10, 0), 2, EncodeDateTime(2026, 3, 4, 15, 10, 0)},
    {"no months", EncodeDate(2026, 1, 31), 0, EncodeDate(2026, 1, 31)},
};

// The comparison allows a tolerance of 1e-6 days because TDateTime values are doubles that carry
// the time of day as a fraction.
TEST(DemoCalendar, ShiftByWholeMonths) {
    for (const auto& c : kShifts)
        EXPECT_NEAR(ShiftMonths(c.day, c.months).value, c.expected.value, 1e-6) << c.name;
}

// The months a load on a day moves the demo: the last monthly step of the
// demo's day (the 15th) not after it.
TEST(DemoCalendar, MonthsOfALoad) {
    // The cases place the demo's day at 15/01/2026. For example, 29/02/2028 falls after
    // 15/02/2028, which is 25 months on, so the result is 25. Even 23:59 on 14/01/2026 is still
    // before the step, giving -1.
    const struct {
        // Day of the load.
        TDateTime day;
        // Months the load must move the demo.
        int months;
    } cases[] = {
        {EncodeDate(2026, 1, 15), 0},   {EncodeDateTime(2026, 1, 14, 23, 59, 0), -1},
        {EncodeDate(2026, 2, 14), 0},   {EncodeDate(2026, 2, 15), 1},
        {EncodeDate(2027, 1, 31), 12},  {EncodeDate(2028, 2, 29), 25},
        {EncodeDate(2026, 12, 15), 11}, {EncodeDate(2025, 12, 31), -1},
    };
    // A failure prints the day as day/month/year.
    for (const auto& c : cases)
        EXPECT_EQ(DemoMonths(c.day), c.months)
            << DecodeDate(c.day).day << "/" << DecodeDate(c.day).month << "/" << DecodeDate(c.day).year;
}

// A day number read back; NaN for Null or text, which no comparison passes.
double AsDay(const Value& v) {
    // A real number is returned as it is.
    if (const auto* d = std::get_if<double>(&v)) return *d;
    // Integer day numbers, as produced by COUNT or by whole dates, are widened to double.
    if (const auto* n = std::get_if<long long>(&v)) return static_cast<double>(*n);
    return std::nan("");
}

// Every DATE column of every table, by schema and table, with its values.
using DateColumns = std::map<std::string, std::set<double>>;

// The result lets two databases be compared date column by date column, whatever order their rows
// are in.
DateColumns DatesOf(sqlite3* db) {
    DateColumns out;
    // "main" is put first among the schemas so its own tables are scanned as well.
    std::vector<std::string> schemas = Schemas();
    schemas.insert(schemas.begin(), "main");
    for (const auto& schema : schemas)
        for (const auto& t :
             Query(db, "SELECT name FROM \"" + schema + "\".sqlite_master WHERE type = 'table'").rows) {
            const std::string table = std::get<std::string>(t[0]);
            for (const auto& c :
                 Query(db, "SELECT name FROM pragma_table_info(?1, ?2) WHERE type = 'DATE'", {table, schema})
                     .rows) {
                const std::string column = std::get<std::string>(c[0]);
                // The key is "schema.table.column". The entry is created before reading, so a
                // column holding only nulls still appears, with an empty set.
                auto& values = out[schema + "." + table + "." + column];
                // Nulls are skipped, and values go into a set, so duplicate dates count once and
                // row order does not matter.
                for (const auto& v : Query(db, "SELECT \"" + column + "\" FROM \"" + schema + "\".\"" +
                                                   table + "\" WHERE \"" + column + "\" IS NOT NULL")
                                         .rows)
                    values.insert(AsDay(v[0]));
            }
        }
    return out;
}

// Returns NaN when the query yields null, for instance MAX over an empty table, so any EXPECT_LE
// on the result fails.
double Day(sqlite3* db, const std::string& sql) { return AsDay(Scalar(db, db::MapSharedSchemas(sql))); }

// An installed in-memory database, closed however the test ends.
struct Connection {
    // Each Connection opens its own in-memory database through OpenDatabase, so placements never
    // share data.
    sqlite3* db = OpenDatabase(":memory:");
    Connection() = default;
    // Copying is deleted so that sqlite3_close runs exactly once per handle.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // Runs on every way out of the test, including a failed ASSERT.
    ~Connection() { sqlite3_close(db); }
};

struct Placement {
    // Label used in SCOPED_TRACE.
    const char* name;
    // Day of the load, with time of day.
    TDateTime day;
    // Months DemoMonths must give for that day, matching the MonthsOfALoad cases.
    int months;
};

// The placements cover a month's end, a leap day, a late month of the same year, and a load before
// the demo's own day.
const Placement kPlacements[] = {
    {"made on 31/01", EncodeDateTime(2027, 1, 31, 18, 0, 0), 12},
    {"made on 29/02 of a leap year", EncodeDateTime(2028, 2, 29, 10, 0, 0), 25},
    {"made on 15/12", EncodeDateTime(2026, 12, 15, 8, 0, 0), 11},
    {"made the day before the demo's day", EncodeDate(2026, 1, 14), -1},
};

// The demo as written (loaded on its own day) against the demo loaded on each
// day: every date moved by the same months, a month's end kept, the open
// titles due from that day on within the coming weeks but for the overdue
// ones kept on purpose, what was settled or issued in the past, the CDI on
// that day, and the load recorded.
TEST(DemoCalendar, TheDemoLoadedOnADayLooksLikeThatDay) {
    // Resets the server clock to an empty function when the test leaves. Being declared first, it
    // is destroyed after the connections.
    struct RestoreClock {
        ~RestoreClock() { SetServerClock({}); }
    } restore;
    Connection asWritten;
    // The clock and the load day are both the anchor, so this database holds the demo with no
    // months moved, as the reference.
    SetServerClock([] { return DemoAnchor(); });
    LoadDemo(asWritten.db, DemoAnchor());
    const DateColumns written = DatesOf(asWritten.db);
    // Guards against a vacuous comparison if the scan found few or no DATE columns.
    ASSERT_GT(written.size(), 40u);
    for (const auto& p : kPlacements) {
        SCOPED_TRACE(p.name);
        // The clock captures p by reference, and p outlives every call made during this iteration.
        SetServerClock([&p] { return p.day; });
        Connection connection;
        sqlite3* db = connection.db;
        LoadDemo(db, p.day);
        // Guards that the expected month count below really is the one the load used.
        ASSERT_EQ(DemoMonths(p.day), p.months);

        const DateColumns placed = DatesOf(db);
        // Every reference date shifted by p.months must give exactly the placed column's set.
        // placed.at throws if a column exists only in the reference.
        for (const auto& [column, values] : written) {
            std::set<double> moved;
            for (double v : values)
                moved.insert(ShiftMonths(TDateTime(v), p.months).value);
            EXPECT_EQ(placed.at(column), moved) << column;
        }

        // today drops the time of day, so the due-date window is measured in whole days from the
        // load's date.
        const double today = DateOf(p.day).value;
        // Receivable NF-5501/1 and payable CT-901/03 fall due on February's last day.
        for (const char* sql :
             {"SELECT DATA_VENCIMENTO FROM ZANTO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'NF-5501/1'",
              "SELECT DATA_VENCIMENTO FROM ZANTO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'CT-901/03'"}) {
            // Checks that the day equals its month's length, so February's end stays February's
            // end, for example the 29th when the placed year is 2028.
            const YMD d = DecodeDate(TDateTime(Day(db, sql)));
            EXPECT_EQ(d.day, DaysInMonth(d.year, d.month)) << sql;
        }
        // Only titles with no DATA_BAIXA count as open. Each table must have at least one, so the
        // checks below cannot pass on nothing.
        for (const char* table : {"ZANTO_FIN.TITULO_RECEBER", "ZANTO_FIN.TITULO_PAGAR"}) {
            const Rows open =
                Query(db, db::MapSharedSchemas(std::string("SELECT NUMERO_TITULO, DATA_VENCIMENTO FROM ") +
                                               table + " WHERE DATA_BAIXA IS NULL"));
            ASSERT_FALSE(open.rows.empty()) << table;
            for (const auto& r : open.rows) {
                // The title number may come back as something other than text, in which case Show
                // formats it for the comparison and the messages.
                const std::string numero =
                    std::holds_alternative<std::string>(r[0]) ? std::get<std::string>(r[0]) : Show(r[0]);
                // The five titles listed must remain before today. Every other open title must
                // fall due between today and today + 84 days, which is twelve weeks.
                const double due = AsDay(r[1]);
                if (numero == "NF-801/1" || numero == "NF-803/1" || numero == "NF-5502" ||
                    numero == "30004-01" || numero == "30005-01")
                    EXPECT_LT(due, today) << numero << " stays overdue";
                else
                    EXPECT_TRUE(due >= today && due <= today + 12 * 7)
                        << numero << " due " << due - today << " days on";
            }
        }
        // Issue, settlement, receipt, cheque, contract and approval dates must all lie at most on
        // the load day; adding 0.999 allows any time that day. A table with no dates gives NaN
        // from MAX and fails.
        for (const char* sql : {
                 "SELECT MAX(DATA_EMISSAO) FROM ZANTO_FIN.TITULO_RECEBER",
                 "SELECT MAX(DATA_EMISSAO) FROM ZANTO_FIN.TITULO_PAGAR",
                 "SELECT MAX(DATA_BAIXA) FROM ZANTO_FIN.TITULO_RECEBER",
                 "SELECT MAX(DATA_BAIXA) FROM ZANTO_FIN.TITULO_PAGAR",
                 "SELECT MAX(DATA) FROM ZANTO_FIN.RECEBIMENTO_FATURA",
                 "SELECT MAX(DATA) FROM ZANTO_FIN.RECEBIMENTO_TITULO",
                 "SELECT MAX(DATA) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE",
                 "SELECT MAX(DATA) FROM ZANTO_FIN.CHEQUE_PRE",
                 "SELECT MAX(DATA) FROM ZANTO_FIN.CONTRATO",
                 "SELECT MAX(DATA) FROM ZANTO_FIN.TITULO_PAGAR_APROVACAO",
             })
            EXPECT_LE(Day(db, sql), today + 0.999) << sql;
        // Exactly one index movement for code 1950 must sit on the load's date. to_string renders
        // today with decimals, which SQLite compares numerically against the stored day.
        EXPECT_EQ(Day(db, "SELECT COUNT(*) FROM ZANTO_FIN.MOVIMENTO_INDICE WHERE CODIGO_INDICE = 1950 AND "
                          "DATA_INDICE = " +
                              std::to_string(today)),
                  1)
            << "the CDI on the day";

        // The recorded load keeps the anchor, the months moved, and the exact load moment
        // including its time.
        const std::optional<DemoLoad> load = ReadDemoLoad(db);
        ASSERT_TRUE(load);
        EXPECT_EQ(load->anchor, DemoAnchor());
        EXPECT_EQ(load->months, p.months);
        EXPECT_EQ(load->loadedOn, p.day);
    }
}

// A database already holding the demo is never moved again: a later load is
// refused and the dates and the recorded months stay.
TEST(DemoCalendar, ADatabaseHoldingTheDemoIsNotMovedAgain) {
    // A load on 15/12/2026 moves the demo 11 months, and that is the value expected to stay
    // recorded.
    Connection connection;
    sqlite3* db = connection.db;
    LoadDemo(db, EncodeDate(2026, 12, 15));
    const DateColumns before = DatesOf(db);
    // A second load on another day throws. The date sets then compare equal to the first ones, so
    // nothing was shifted again.
    EXPECT_THROW(LoadDemo(db, EncodeDate(2027, 6, 20)), EDatabaseError);
    EXPECT_EQ(DatesOf(db), before);
    ASSERT_TRUE(ReadDemoLoad(db));
    EXPECT_EQ(ReadDemoLoad(db)->months, 11);

    // A fresh database that never received the demo yields no recorded load.
    Connection empty;
    EXPECT_FALSE(ReadDemoLoad(empty.db)) << "no demo, no load";
}

} // namespace
} // namespace zanto::hostdb::test
