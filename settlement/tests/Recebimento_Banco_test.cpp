// The database's side of the settlement on the host database stand-in: fine
// and interest for a day, the kinds' rights, the receipts' write-off and
// reopening of their titles, a conversion's receipts and its destination
// titles, the removal of a cheque settlement, and the session's own work
// rows.
#include "recebimento_fixture.h"

#include "hostdb/hostdb.h"
#include "platform/db/testing/database_fixture.h"

#include <sqlite3.h>

namespace zanto::settlement::testing {
namespace {

using zanto::testing::ExecSql;
using zanto::testing::FirstAsText;

// Each case calls the fine and interest routines for a title on a day offset and compares their
// text results. Title 101 is due at Dia(-10). Ten days late gives fine 2.0 and interest 0.5; one
// day late gives 2.0 and 0.05. So the fine is flat once late, and the interest is 0.05 a day. An
// unknown title yields empty text.
TEST_F(Recebimento, FineAndInterestForADay) {
    struct {
        const char* nome;
        int titulo;
        double dia;
        const char* multa;
        const char* mora;
    } casos[] = {
        {"10 days late", 101, 0, "2.0", "0.5"}, {"on the due date", 101, -10, "0.0", "0.0"},
        {"a day late", 101, -9, "2.0", "0.05"}, {"not yet due", 102, 0, "0.0", "0.0"},
        {"unknown title", 999, 0, "", ""},
    };
    for (const auto& c : casos) {
        // Dia(c.dia) turns the offset into the SQL date literal that is passed as the routine's
        // second argument.
        const std::string args = std::to_string(c.titulo) + ", " + Dia(c.dia);
        EXPECT_EQ(Text("SELECT ZANTO_FIN__PKG_TITULO_RECEBER__VALOR_MULTA(" + args + ")"), c.multa) << c.nome;
        EXPECT_EQ(Text("SELECT ZANTO_FIN__PKG_TITULO_RECEBER__VALOR_MORA(" + args + ")"), c.mora) << c.nome;
    }
    // After DATA_BAIXA is set on 101, the fine at Dia(0) is 0.0, even though the same call gave
    // 2.0 above.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET DATA_BAIXA = " + Dia(0) +
         " WHERE SEQUENCIAL_TITULO_RECEBER = 101");
    EXPECT_EQ(Text("SELECT ZANTO_FIN__PKG_TITULO_RECEBER__VALOR_MULTA(101, " + Dia(0) + ")"), "0.0")
        << "nothing open, no fine";
}

// A kind with no user rows is allowed for everyone. A row naming another user shuts the session
// out. A row 'zanto ' lets the session's user back in, so the expected match ignores case and
// trailing blanks. Accounts follow the same rule: once any account is named, only the named ones
// pass.
TEST_F(Recebimento, KindsOpenToEveryoneUntilTheyNameUsersOrAccounts) {
    auto usuario = [&](int tipo) {
        return Number("SELECT ZANTO_FIN__PKG_TIPO_BAIXA__PERMISSAO_USUARIO(" + std::to_string(tipo) + ")");
    };
    auto conta = [&](int tipo, int c) {
        return Number("SELECT ZANTO_FIN__PKG_TIPO_BAIXA__PERMISSAO_CONTA_CORRENTE(" + std::to_string(tipo) +
                      ", " + std::to_string(c) + ")");
    };
    EXPECT_EQ(usuario(1), 1);
    Exec("INSERT INTO ZANTO_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (1, 'CONSULTA')");
    EXPECT_EQ(usuario(1), 0);
    Exec("INSERT INTO ZANTO_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (1, 'zanto ')");
    EXPECT_EQ(usuario(1), 1);
    EXPECT_EQ(conta(1, 1), 1);
    Exec("INSERT INTO ZANTO_FIN.TIPO_BAIXA_CONTA_CORRENTE (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE) "
         "VALUES (1, 2)");
    // Account 1 is refused as soon as account 2 is named for kind 1.
    EXPECT_EQ(conta(1, 1), 0);
    EXPECT_EQ(conta(1, 2), 1);
}

// A fatura receipt writes its title off at once and fills its received value, kind and user.
// Deleting the receipt clears them. Bank receipts settle only when their sum covers the title, and
// removing one reopens it.
TEST_F(Recebimento, ReceiptsWriteTheirTitlesOffAndTheirRemovalReopensThem) {
    Exec("INSERT INTO ZANTO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
         "VALOR_BRUTO, "
         "VALOR_LIQUIDO, DATA) VALUES (101, 2, 200, 202.5, " +
         Dia(0) + ")");
    // The receipt key is not given in the insert. The first one generated is 1001.
    EXPECT_EQ(Text("SELECT SEQUENCIAL_RECEBIMENTO_FATURA FROM ZANTO_FIN.RECEBIMENTO_FATURA"), "1001");
    // VALOR_RECEBIDO holds the net 202.5, not the gross 200. The user recorded is ZANTO.
    EXPECT_EQ(Titulo(101, "VALOR_RECEBIDO || '|' || CODIGO_TIPO_BAIXA || '|' || USUARIO_BAIXA"),
              "202.5|2|ZANTO");
    Exec("DELETE FROM ZANTO_FIN.RECEBIMENTO_FATURA");
    EXPECT_EQ(Titulo(101, "COALESCE(DATA_BAIXA, 'aberto') || '|' || COALESCE(VALOR_RECEBIDO, 'nada')"),
              "aberto|nada");

    // A bank receipt of part of the title leaves it open; the rest settles it.
    Exec(
        "INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (1, 102, 1, 50, 50, " +
        Dia(0) + ")");
    // Title 102 is worth 100.75, so a 50 receipt leaves it open with an empty DATA_BAIXA.
    EXPECT_EQ(Titulo(102, "DATA_BAIXA"), "");
    Exec(
        "INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (2, 102, 1, 50.75, 50.75, " +
        Dia(0) + ")");
    // 50 + 50.75 = 100.75 covers the title, so DATA_BAIXA is now set.
    EXPECT_NE(Titulo(102, "DATA_BAIXA"), "");
    // Neither insert names ID_RECEBIMENTO_TITULO. The distinct count of 2 shows that each receipt
    // got one.
    EXPECT_EQ(Text("SELECT COUNT(DISTINCT ID_RECEBIMENTO_TITULO) FROM ZANTO_FIN.RECEBIMENTO_TITULO"), "2")
        << "each receipt gets its own key";
    // Removing the second receipt leaves 50 of 100.75 covered, and the title reopens.
    Exec("DELETE FROM ZANTO_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 2");
    EXPECT_EQ(Titulo(102, "DATA_BAIXA"), "");
}

// The three receipt tables under one rule: each one's gross lowers the open
// value, the received value is the nets' sum (Null without any), a title is
// written off while the receipts cover it or a direct receipt exists, and a
// removal recomputes.
TEST_F(Recebimento, EveryReceiptTableLowersTheOpenValueAndRemovalRecomputes) {
    // One entry per receipt table. The insert text stops just before the gross, so the tests
    // append gross, net and date. direto marks the table where any single receipt writes the title
    // off.
    struct Tabela {
        const char* nome;
        // The key is set by the insert prefix itself: the first two tables compute MAX + 1, and
        // the fatura table leaves it to the database. The gross and net are appended by the
        // caller.
        const char* insert; // ?1 key, ?2 gross, ?3 net
        bool direto;
    } const tabelas[] = {
        {"RECEBIMENTO_TITULO",
         "INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
         "SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES ((SELECT COALESCE(MAX("
         "SEQUENCIAL_MOVIMENTO_BANCARIO), 0) + 1 FROM ZANTO_FIN.RECEBIMENTO_TITULO), 102, 1, ",
         false},
        {"RECEBIMENTO_TITULO_CHEQUE",
         "INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, "
         "SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
         "VALUES ((SELECT COALESCE(MAX(ID_RECEBIMENTO_TITULO_CHEQUE), 0) + 1 FROM "
         "ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE), 102, 6, ",
         false},
        {"RECEBIMENTO_FATURA",
         "INSERT INTO ZANTO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
         "VALOR_BRUTO, "
         "VALOR_LIQUIDO, DATA) VALUES (102, 2, ",
         true},
    };
    // Title 102: 100.75. What it shows: written off, received, the open value
    // of the view and of the routine.
    auto estado = [&] {
        // Returns "state|received|routine open|view open". The last part is 'fora' when the
        // open-titles view has no row for 102. The routine's and the view's open values are both
        // printed with two decimals, so they compare as text.
        return Titulo(102, "CASE WHEN DATA_BAIXA IS NULL THEN 'aberto' ELSE 'baixado' END || '|' || "
                           "COALESCE(VALOR_RECEBIDO, 'nada') || '|' || "
                           "PRINTF('%.2f', ZANTO_FIN__PKG_TITULO_RECEBER__VALOR_ABERTO(102))") +
               "|" +
               Text("SELECT COALESCE((SELECT PRINTF('%.2f', VALOR_ABERTO) FROM "
                    "ZANTO_FIN.V_TITULO_RECEBER_ABERTO "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = 102), 'fora')");
    };
    for (const Tabela& t : tabelas) {
        SCOPED_TRACE(t.nome);
        const std::string antes = estado();
        // Every round starts from the untouched title, because the previous round ends by deleting
        // all rows of its table.
        EXPECT_EQ(antes, "aberto|nada|100.75|100.75");
        Exec(std::string(t.insert) + "50, 49, " + Dia(0) + ")");
        // A gross of 50 against 100.75 leaves 50.75 open, and received shows the net 49. For the
        // fatura table the one receipt writes 102 off, so the open value is 0.00 and the view
        // drops the title.
        EXPECT_EQ(estado(), t.direto ? "baixado|49|0.00|fora" : "aberto|49|50.75|50.75") << "partial";
        Exec(std::string(t.insert) + "50.75, 50.75, " + Dia(0) + ")");
        // The grosses 50 + 50.75 equal 100.75, so every table writes the title off. Received is
        // the net sum, 49 + 50.75 = 99.75.
        EXPECT_EQ(estado(), "baixado|99.75|0.00|fora") << "covering";
        // Only the covering row has gross 50.75, so this delete leaves the partial one in place.
        Exec(std::string("DELETE FROM ZANTO_FIN.") + t.nome + " WHERE VALOR_BRUTO = 50.75");
        EXPECT_EQ(estado(), t.direto ? "baixado|49|0.00|fora" : "aberto|49|50.75|50.75")
            << "covering removed";
        // With no rows left, received goes back to Null ('nada') and the state is back to antes.
        Exec(std::string("DELETE FROM ZANTO_FIN.") + t.nome);
        EXPECT_EQ(estado(), antes) << "all removed";
    }
    // A cheque's part and a bank movement's part cover the title together,
    // and a 50.00 cheque receipt leaves 150.00 of 200.00 open.
    Exec(std::string(tabelas[1].insert) + "50, 50, " + Dia(0) + ")");
    Exec(std::string(tabelas[0].insert) + "50.75, 50.75, " + Dia(0) + ")");
    EXPECT_EQ(estado(), "baixado|100.75|0.00|fora");
    // Key 90 is given explicitly. Title 101 is worth 200, so a 50 cheque leaves VALOR_ABERTO at
    // 150.
    Exec("INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, "
         "SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (90, 101, 6, 50, 50, " +
         Dia(0) + ")");
    EXPECT_EQ(Number("SELECT ZANTO_FIN__PKG_TITULO_RECEBER__VALOR_ABERTO(101)"), 150);
}

// Cheque 50 pays titles 101 and 103 through two receipts and two links. EXCLUIR(50) removes the
// cheque, the links and the receipts, and both titles reopen.
TEST_F(Recebimento, RemovingAChequeSettlementReopensItsTitles) {
    Exec("INSERT INTO ZANTO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, NUMERO_CHEQUE, VALOR, "
         "DATA) "
         "VALUES (50, 1, '000123', 250.75, " +
         Dia(0) + ")");
    Exec("INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, "
         "SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (1, 101, 6, 200, 200, " +
         Dia(0) + "), (2, 103, 6, 50.25, 50.25, " + Dia(0) + ")");
    Exec("INSERT INTO ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, "
         "ID_RECEBIMENTO_TITULO_CHEQUE, "
         "SEQUENCIAL_CHEQUE_PRE) VALUES (1, 1, 50), (2, 2, 50)");
    // Both cheque receipts together wrote off their two titles.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"), 2);
    Exec("SELECT ZANTO_FIN__PKG_CHEQUE_PRE__EXCLUIR(50)");
    for (const char* t : {"CHEQUE_PRE", "LINK_RECEBIMENTO_CHEQUE", "RECEBIMENTO_TITULO_CHEQUE"})
        EXPECT_EQ(Number(std::string("SELECT COUNT(*) FROM ZANTO_FIN.") + t), 0) << t;
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"), 0);

    // One title paid by two cheques: removing the first takes the receipt,
    // both links and the second cheque too; nothing links to nothing.
    Exec("INSERT INTO ZANTO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, NUMERO_CHEQUE, VALOR, "
         "DATA) "
         "VALUES (60, 1, '000201', 120, " +
         Dia(0) + "), (61, 1, '000202', 80, " + Dia(0) + "), (62, 2, '000301', 0.75, " + Dia(0) + ")");
    Exec("INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, "
         "SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES "
         "(3, 101, 6, 200, 200, " +
         Dia(0) + "), (4, 104, 6, 0.75, 0.75, " + Dia(0) + ")");
    Exec("INSERT INTO ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, "
         "ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) VALUES (3, 3, 60), (4, 3, 61), (5, 4, 62)");
    // Receipt 3 is linked to cheques 60 and 61. Excluding 60 removes receipt 3, links 3 and 4, and
    // cheque 61 as well. Cheque 62, link 5 and receipt 4 belong to another settlement and stay.
    Exec("SELECT ZANTO_FIN__PKG_CHEQUE_PRE__EXCLUIR(60)");
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(SEQUENCIAL_CHEQUE_PRE) FROM ZANTO_FIN.CHEQUE_PRE"), "62")
        << "another settlement's cheque stays";
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(ID_LINK_RECEBIMENTO_CHEQUE) FROM ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE"),
              "5");
    EXPECT_EQ(
        Text("SELECT GROUP_CONCAT(ID_RECEBIMENTO_TITULO_CHEQUE) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE"),
        "4");
    // Receipt 3 was title 101's only receipt, so 101 is open again.
    EXPECT_EQ(Titulo(101, "COALESCE(DATA_BAIXA, 'aberto')"), "aberto");
}

// The Conversao fixture adds conversion 7 for client 1. Its origins are 101 and 103, and its
// destination is the new title 105, worth 250.25 (200 + 50.25). A second conversion kind with code
// 9 is also added.
class Conversao : public Recebimento {
protected:
    void SetUp() override {
        Recebimento::SetUp();
        Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
             "CODIGO_EMPRESA_LOCAL, "
             "CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ORIGEM) VALUES (105, 1, 1, 1, "
             "'CV-1/1', " +
             Dia(30) + ", 250.25, 'D')");
        // With kind 9 added alongside, the next test can show that the lowest conversion kind, 5,
        // is the one used.
        Exec("INSERT INTO ZANTO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES "
             "(9, 'CONVERSÃO 2', 'V', 1)");
        Exec("INSERT INTO ZANTO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) "
             "VALUES "
             "(7, " +
             Dia(0) + ", 1)");
        // Each item row carries either an origin or a destination, with the other column NULL.
        Exec("INSERT INTO ZANTO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
             "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO) VALUES (1, 7, 101, NULL), (2, 7, 103, "
             "NULL), "
             "(3, 7, NULL, 105)");
    }
    // Cancela runs both deletes on the Data_Base connection as one BEGIN…END block, items before
    // the header. The tests then check what the database has undone in response.
    void Cancela() {
        TQuery q("Data_Base");
        q.SQL.SetText("BEGIN\n"
                      "  DELETE FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER WHERE sequencial_conversao = 7;\n"
                      "  DELETE FROM ZANTO_FIN.CONVERSAO_TITULO_RECEBER WHERE sequencial_conversao = 7;\n"
                      "END;");
        q.ExecSQL();
    }
};

TEST_F(Conversao, OriginsAreSettledByTheLowestConversionKindForTheirOpenValue) {
    // The fatura receipts exist only because of the item rows inserted in SetUp. Each origin is
    // settled for its open value, 200 and 50.25, under kind 5 rather than 9.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER || ':' || CODIGO_TIPO_BAIXA || ':' || "
                   "VALOR_BRUTO, "
                   "' ') FROM (SELECT * FROM ZANTO_FIN.RECEBIMENTO_FATURA ORDER BY 1)"),
              "101:5:200 103:5:50.25");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"), 2);
    Cancela();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA"), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"), 0);
    // Empty text means that title 105's row is gone.
    EXPECT_EQ(Titulo(105, "NUMERO_TITULO"), "") << "the destination title goes with its conversion";
}

// A boleto on destination 105 makes the cancel fail with ORA-20001. The test expects the item
// delete that ran before the failure to be undone as well, so the conversion, its receipts and 105
// all remain.
TEST_F(Conversao, ADestinationWithABoletoRefusesTheCancellationWhole) {
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) "
         "VALUES "
         "(1, 105)");
    try {
        Cancela();
        // Reaching this line means Cancela did not throw.
        ADD_FAILURE() << "cancelled";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-20001"), std::string::npos) << e.what();
    }
    // All three items are still there, although the block's first statement deletes them.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER"), 3);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA"), 2);
    EXPECT_EQ(Titulo(105, "NUMERO_TITULO"), "CV-1/1");
}

// Two connections of one user on one file: each has its own work rows, and
// the screen's creation empties only its own.
TEST(WorkRows, EachSessionKeepsItsOwn) {
    zanto::testing::ScratchFolder folder("work");
    const std::string path = (folder / "host.db").string();
    // Two separate handles on the same file stand in for two sessions.
    sqlite3* a = hostdb::OpenDatabase(path);
    sqlite3* b = hostdb::OpenDatabase(path);
    // Both handles get the same user, so only the session tells their rows apart.
    for (sqlite3* c : {a, b})
        db::SessionOf(c).user = "ZANTO";
    ExecSql(a, "INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_TITULO_RECEBER) VALUES (1)");
    ExecSql(b, "INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_TITULO_RECEBER) VALUES (2)");
    // Session a sees its own row 1 and not b's row 2.
    EXPECT_EQ(FirstAsText(a, "SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER) FROM WORK_RECEBIMENTO"), "1");
    {
        TDatabase data("Data_Base");
        // The TDatabase named Data_Base adopts handle b, so the form created next runs its queries
        // on session b.
        data.AdoptHandle(b);
        FormVar<TF_Recebimento_Titulo> tela;
        CreateForm(nullptr, tela);
        // Creating the screen emptied b's work rows.
        EXPECT_EQ(FirstAsText(b, "SELECT COUNT(*) FROM WORK_RECEBIMENTO"), "0") << "its own rows emptied";
        tela->Free();
        // The form is freed and the database closed inside this block, before a is queried again
        // and both handles are closed below.
        data.Close();
    }
    EXPECT_EQ(FirstAsText(a, "SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER) FROM WORK_RECEBIMENTO"), "1")
        << "the other session's rows stay";
    sqlite3_close(a);
    sqlite3_close(b);
}

} // namespace
} // namespace zanto::settlement::testing
