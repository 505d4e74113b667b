// The small schemas live in one attached database; statements name their
// tables as Oracle does and join them with the schemas of their own.
#include "hostdb/tests/fixture.h"

#include "platform/core/error.h"

namespace zanto::hostdb::test {
namespace {

// Registered below as the one-argument routine ZANTO_PEC.PKG_ACERTO.DOBRO; it reads its argument
// as a double and returns twice it, so VALOR_ADIANTAMENTO 50 gives 100 in the case that calls it.
// A NULL argument reads as 0.0 through sqlite3_value_double, giving 0.
void Dobro(sqlite3_context* c, int, sqlite3_value** v) {
    sqlite3_result_double(c, 2 * sqlite3_value_double(v[0]));
}

// Turns each result row into one string, with its columns shown by Show and joined by "|". For
// example, the row ('Alfa', 123) becomes "\"Alfa\"|123", because Show puts texts in quotes. A
// statement that returns no rows gives an empty vector, which is what the UPDATE and DELETE cases
// expect.
std::vector<std::string> Lines(const Rows& r) {
    std::vector<std::string> out;
    for (const auto& row : r.rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i)
            line += (i ? "|" : "") + Show(row[i]);
        out.push_back(line);
    }
    return out;
}

// Puts one row into each shared schema before every test. The rows go through RunOracle, so the
// Oracle-only parts, NEXTVAL and TO_DATE, are translated. The ACERTO row takes the first value of
// ZANTO_PEC.SQ_ACERTO as its key, which the sequence case reads back as 1 through CURRVAL on the
// same connection. The fornecedor's ID_ENTIDADE 10 matches the entidade and the matrícula's
// contracting person, so the first case's join finds exactly one row.
class SharedSchemas : public HostDb {
protected:
    void SetUp() override {
        HostDb::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Alfa')",
                 "INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE) VALUES (10, 10)",
                 "INSERT INTO ZANTO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) "
                 "VALUES (3, 10, 'Boa Vista')",
                 "INSERT INTO ZANTO_ACAD.MATRICULA (ID_MATRICULA, ID_PESSOA_CONTRATANTE, ANO) VALUES (7, 10, "
                 "2024)",
                 "INSERT INTO ZANTO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, VALOR_ADIANTAMENTO, "
                 "DATA_ACERTO) "
                 "VALUES (ZANTO_PEC.SQ_ACERTO.NEXTVAL, 3, 50, TO_DATE('15/03/2024', 'DD/MM/YYYY'))",
                 "INSERT INTO ZANTO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
                 "SERIE) "
                 "VALUES (1, 1, 123, '1')",
             })
            RunOracle(db, sql);
        // The routine is registered under its full schema.package.name, because the case that
        // calls it names it that way.
        db::RegisterRoutine(db, "ZANTO_PEC.PKG_ACERTO.DOBRO", 1, Dobro);
    }
};

// One statement to run in order: a name for failure messages, the Oracle text, and the expected
// rows in the format Lines produces.
struct Case {
    const char* name;
    const char* sql;
    std::vector<std::string> rows;
};

// In order on one connection: the last ones change rows. Texts show quoted.
const Case kCases[] = {
    {"three shared schemas joined with two of their own",
     "SELECT E.RAZAO_SOCIAL, NOTA_FISCAL.NUMERO_DOCUMENTO, ZANTO_ACAD.MATRICULA.ANO, A.VALOR_ADIANTAMENTO, "
     "F.RAZAO_SOCIAL FROM ZANTO_NFE.NOTA_FISCAL JOIN ZANTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = "
     "NOTA_FISCAL.CODIGO_EMPRESA, ZANTO_ACAD.MATRICULA, ZANTO_MAT.FORNECEDOR F, ZANTO_PEC.ACERTO A, "
     "ZANTO_VEN.ENTIDADE V WHERE MATRICULA.ID_PESSOA_CONTRATANTE = F.ID_ENTIDADE AND V.ID_ENTIDADE = "
     "F.ID_ENTIDADE AND A.ID_ORDEM_COMPRA_GADO = F.CODIGO_FORNECEDOR",
     {"\"Alfa\"|123|2024|50|\"Boa Vista\""}},
    {"quoted names",
     "SELECT \"ANO\" FROM \"ZANTO_ACAD\".\"MATRICULA\" WHERE \"ZANTO_ACAD\".\"MATRICULA\"."
     "\"ID_MATRICULA\" = 7",
     {"2024"}},
    {"correlated sub-query",
     "SELECT COUNT(*) FROM ZANTO_FIS.EMPRESA E WHERE EXISTS (SELECT 1 FROM ZANTO_NFE.NOTA_FISCAL WHERE "
     "NOTA_FISCAL.CODIGO_EMPRESA = E.CODIGO_EMPRESA)",
     {"1"}},
    {"all columns of a qualified table",
     "SELECT ZANTO_NFE.NOTA_FISCAL.* FROM ZANTO_NFE.NOTA_FISCAL",
     {"1|1|123|\"1\"|NULL"}},
    // The column's kind is read from the shared database: the text compares as a date.
    {"date column compared with a text",
     "SELECT COUNT(*) FROM ZANTO_PEC.ACERTO WHERE DATA_ACERTO = '15/03/2024'",
     {"1"}},
    {"sequence of a shared schema",
     "SELECT ID_ACERTO, ZANTO_PEC.SQ_ACERTO.CURRVAL FROM ZANTO_PEC.ACERTO",
     {"1|1"}},
    {"stand-in routine of a shared schema",
     "SELECT ZANTO_PEC.PKG_ACERTO.DOBRO(VALOR_ADIANTAMENTO) FROM ZANTO_PEC.ACERTO",
     {"100"}},
    {"update by a qualified column",
     "UPDATE ZANTO_PEC.ACERTO SET VALOR_ADIANTAMENTO = VALOR_ADIANTAMENTO + 1 WHERE "
     "ZANTO_PEC.ACERTO.ID_ACERTO = 1",
     {}},
    {"delete without FROM", "DELETE ZANTO_ACAD.MATRICULA WHERE MATRICULA.ANO = 2024", {}},
    {"what the update and the delete left",
     "SELECT A.VALOR_ADIANTAMENTO, (SELECT COUNT(*) FROM ZANTO_ACAD.MATRICULA) FROM ZANTO_PEC.ACERTO A",
     {"51|0"}},
};

// The cases share one connection and run in array order, so the last case sees the +1 from the
// update (50 becomes 51) and the empty MATRICULA left by the delete. The try/catch turns an
// exception in one case into a failure that names the case, and the remaining cases still run.
TEST_F(SharedSchemas, StatementsNameTheirTablesAsOracleDoes) {
    for (const Case& c : kCases) {
        try {
            // The message that shows the first translated step's SQL is only built when the
            // comparison fails, so Translate is not called for cases that pass.
            EXPECT_EQ(Lines(RunOracle(db, c.sql)), c.rows) << c.name << "\n"
                                                           << db::Translate(c.sql, db)->steps[0].sql;
        } catch (const Exception& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

// A missing table must raise the same code Oracle uses, 942. The message must also keep the name
// as the statement wrote it, ZANTO_PEC.NADA, and not any form the table is mapped to underneath.
TEST_F(SharedSchemas, AnUnknownTableIsNamedAsTheStatementNamesIt) {
    try {
        RunOracle(db, "SELECT * FROM ZANTO_PEC.NADA");
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.oraCode(), 942);
        EXPECT_NE(std::string(e.what()).find("ZANTO_PEC.NADA"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace zanto::hostdb::test
