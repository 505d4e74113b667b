// A working-capital instalment inserted without key and title gets both from
// the database, with the title built from the contract type's settings;
// deleting it takes its unsettled title and cost rows along.
#include "hostdb/tests/fixture.h"

namespace zanto::hostdb::test {
namespace {

// Every test in this fixture starts from HostDb::SetUp's database with contract type 40 and
// contract 12 added on top. The expectations below trace back to the values seeded here.
class ContratoParcelas : public HostDb {
protected:
    void SetUp() override {
        HostDb::SetUp();
        // Type 40 holds the settings a generated title copies: supplier 77 becomes the title's
        // supplier, 3100 becomes the cost row's CODIGO_EMPENHO, 55 becomes its cost object, and
        // 'CG' prefixes the title number.
        Exec(db,
             "INSERT INTO ZANTO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO, CODIGO_FORNECEDOR_TIT, "
             "CODIGO_CONTA_CONTABIL_TIT, CODIGO_OBJETO_CUSTO_TIT, PREFIXO_DOCUMENTO_TIT) "
             "VALUES (40, 'Capital de giro', 'CG', 77, 3100, 55, 'CG')");
        // Contract 12 gives the title its company (3) and its issue date (46000), and its key goes
        // into the title number.
        Exec(db,
             "INSERT INTO ZANTO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_EMPRESA, DATA, VALOR) "
             "VALUES (12, 40, 3, 46000, 300)");
    }

    // Runs in the Oracle dialect and leaves out both ID_CONTRATO_PARCELAS and
    // SEQUENCIAL_TITULO_PAGAR, so the insert itself must fill them. The three bound values feed
    // :n, :d and :a, and :a serves as both the amortisation and the instalment value.
    void Insere(const std::string& numero, double vencimento, double amortizacao) {
        RunOracle(db,
                  "INSERT INTO ZANTO_FIN.CONTRATO_PARCELAS (ID_CONTRATO, NUMERO_PARCELA, DATA_VENCIMENTO, "
                  "VALOR_AMORTIZACAO, VALOR_PARCELA, LIQUIDACAO_AMORTIZACAO, LIQUIDACAO_JUROS) "
                  "VALUES (12, :n, :d, :a, :a, 0, 0)",
                  {numero, vencimento, amortizacao});
    }
};

// Two inserts in a row draw consecutive keys. The first instalment is expected to get key 1001,
// the second 1002, and the first instalment's title key is also 1001.
TEST_F(ContratoParcelas, InsertDrawsTheKeyAndMakesTheTitleFromTheTypesSettings) {
    Insere("1", 46031, 150);
    Insere("2", 46059, 150);
    Rows p =
        Query(db, "SELECT ID_CONTRATO_PARCELAS, SEQUENCIAL_TITULO_PAGAR FROM ZANTO_FIN.CONTRATO_PARCELAS "
                  "ORDER BY NUMERO_PARCELA");
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_TRUE(SameValue(p.rows[0][0], 1001LL)) << Show(p.rows[0][0]);
    EXPECT_TRUE(SameValue(p.rows[1][0], 1002LL));
    EXPECT_TRUE(SameValue(p.rows[0][1], 1001LL)) << Show(p.rows[0][1]);

    // The second instalment's title number is built from the prefix, the contract and the
    // instalment number: 'CG' + 12 + '/' + '2' = 'CG12/2'. Origin is 'T', the due date 46059 and
    // value 150 come from the instalment, and the issue date 46000 comes from the contract.
    Rows t = Query(db,
                   "SELECT NUMERO_TITULO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ID_CONTRATO, ORIGEM, "
                   "DATA_VENCIMENTO, VALOR, DATA_EMISSAO FROM ZANTO_FIN.TITULO_PAGAR "
                   "WHERE SEQUENCIAL_TITULO_PAGAR = ?1",
                   {p.rows[1][1]});
    ASSERT_EQ(t.rows.size(), 1u);
    const std::vector<Value> esperado{std::string("CG12/2"), 3LL,     77LL,  12LL,
                                      std::string("T"),      46059LL, 150LL, 46000LL};
    for (std::size_t i = 0; i < esperado.size(); ++i)
        EXPECT_TRUE(SameValue(t.rows[0][i], esperado[i])) << t.columns[i] << ": " << Show(t.rows[0][i]);

    // The first title's single cost row carries the type's account 3100 and cost object 55, with
    // the instalment's 150 as its value.
    Rows c = Query(db,
                   "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM ZANTO_FIN.CUSTO_TITULO_PAGAR "
                   "WHERE SEQUENCIAL_TITULO_PAGAR = ?1",
                   {p.rows[0][1]});
    ASSERT_EQ(c.rows.size(), 1u);
    EXPECT_TRUE(SameValue(c.rows[0][0], 3100LL));
    EXPECT_TRUE(SameValue(c.rows[0][1], 55LL));
    EXPECT_TRUE(SameValue(c.rows[0][2], 150LL));
}

// When the insert supplies both the key (5) and a title (900), no TITULO_PAGAR row is created and
// key 5 stands.
TEST_F(ContratoParcelas, AnInstalmentWithItsOwnTitleKeepsIt) {
    Exec(db, "INSERT INTO ZANTO_FIN.CONTRATO_PARCELAS (ID_CONTRATO_PARCELAS, ID_CONTRATO, NUMERO_PARCELA, "
             "SEQUENCIAL_TITULO_PAGAR) VALUES (5, 12, '1', 900)");
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR"), 0LL));
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT ID_CONTRATO_PARCELAS FROM ZANTO_FIN.CONTRATO_PARCELAS"), 5LL));
}

// CG12/1 is settled on day 46040 before the delete. Afterwards only that settled title and one
// cost row remain, so the unsettled CG12/2 and its cost row were removed along with the
// instalments.
TEST_F(ContratoParcelas, DeleteTakesTheUnsettledTitleAndItsCostRows) {
    Insere("1", 46031, 150);
    Insere("2", 46059, 150);
    Exec(db, "UPDATE ZANTO_FIN.TITULO_PAGAR SET DATA_BAIXA = 46040 WHERE NUMERO_TITULO = 'CG12/1'");
    RunOracle(db, "DELETE ZANTO_FIN.CONTRATO_PARCELAS WHERE ID_CONTRATO = 12");
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_FIN.CONTRATO_PARCELAS"), 0LL));
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT GROUP_CONCAT(NUMERO_TITULO) FROM ZANTO_FIN.TITULO_PAGAR"),
                          std::string("CG12/1")));
    EXPECT_TRUE(SameValue(Scalar(db, "SELECT COUNT(*) FROM ZANTO_FIN.CUSTO_TITULO_PAGAR"), 1LL));
}

// At least five variables come back for operation 'CG'. Column 1 of the first two rows must be
// SALDO_PRINCIPAL and then VALOR_CDI, which checks the view's order as well as its content.
TEST_F(ContratoParcelas, TheFormulaVariablesOfTheLoanInTheirOrder) {
    Rows v = RunOracle(db, "SELECT v.* FROM ZANTO_FIN.V_VARIAVEIS_CALCULO_CUSTO v WHERE v.OPERACAO = 'CG'");
    ASSERT_GE(v.rows.size(), 5u);
    EXPECT_TRUE(SameValue(v.rows[0][1], std::string("SALDO_PRINCIPAL")));
    EXPECT_TRUE(SameValue(v.rows[1][1], std::string("VALOR_CDI")));
}

} // namespace
} // namespace zanto::hostdb::test

namespace zanto::hostdb::test {
namespace {

// The demo's loan 1950 gets an instalment due 30 days from today. Every join in the query is
// inner, so a single row proves the generated title carries an index, a title species and a local
// company that all exist.
TEST_F(DemoDb, TheDemosLoanGetsItsInstalmentsTitlesAsThePayableListNeedsThem) {
    RunOracle(db, "INSERT INTO ZANTO_FIN.CONTRATO_PARCELAS (ID_CONTRATO, NUMERO_PARCELA, DATA_VENCIMENTO, "
                  "VALOR_AMORTIZACAO, VALOR_PARCELA, LIQUIDACAO_AMORTIZACAO, LIQUIDACAO_JUROS) "
                  "VALUES (1950, '1', TRUNC(SYSDATE) + 30, 10000, 10000, 0, 0)");
    Rows t = Query(
        db, "SELECT T.NUMERO_TITULO, I.CODIGO_INDICE, E.SEQUENCIAL_ESPECIE_TITULO, L.CODIGO_EMPRESA "
            "FROM ZANTO_FIN.CONTRATO_PARCELAS P "
            "JOIN ZANTO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR "
            "JOIN ZANTO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE "
            "JOIN ZANTO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
            "JOIN ZANTO_FIS.EMPRESA L ON L.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL "
            "WHERE P.ID_CONTRATO = 1950");
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_TRUE(SameValue(t.rows[0][0], std::string("CG1950/1")));
}

} // namespace
} // namespace zanto::hostdb::test
