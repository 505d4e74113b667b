// The stand-in's routines the slip engine calls: the nosso-número draw, the
// titles a run takes and gives back, the instalment and the formatted
// assignor code.
#include "hostdb/testing/fixture.h"

#include "platform/core/error.h"
#include "platform/db/oracle_dialect.h"
#include "platform/db/query.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zanto {
namespace {

using ::testing::HasSubstr;

// Shared helpers for the routine tests, both on the "Data_Base" connection: Sorteia runs the
// nosso-número draw for one title, and Valor evaluates one SQL expression against DUAL and returns
// its first column as text.
class RotinasBoleto : public hostdb::testing::TitlesSeedTest {
protected:
    // Any error the draw procedure raises surfaces from ExecSQL as an Exception, which
    // SorteioRecusadoNaoMudaNada catches and checks.
    void Sorteia(double titulo) {
        TQuery q("Data_Base");
        q.SQL.SetText("begin zanto_fin.pkg_titulo_receber.geranossonumero(:t); end;");
        q.ParamByName("t").SetAsFloat(titulo);
        q.ExecSQL();
    }
    // A NULL result comes back as "<null>", so a test can tell NULL apart from an empty string
    // when comparing results, as with parcela(999).
    std::string Valor(const std::string& expr) {
        TQuery q("Data_Base");
        q.SQL.SetText("SELECT " + expr + " FROM DUAL");
        q.Open();
        return q.Fields(0).IsNull() ? "<null>" : q.Fields(0).AsString();
    }
};

// Counter 41 plus one gives 42, and the same 42 is written both to the bank and to the title's
// NUMERO_TITULO_BANCO.
TEST_F(RotinasBoleto, SorteioPorBancoOuPorConta) {
    Exec("UPDATE ZANTO_FIN.BANCO SET NUMERO_BOLETO = 41, TIPO_NUMERACAO_BOLETO = NULL WHERE CODIGO_BANCO = "
         "237");
    Sorteia(1);
    EXPECT_EQ(Number("SELECT NUMERO_BOLETO FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 237"), 42)
        << "an empty type counts by bank";
    EXPECT_EQ(
        One("SELECT NUMERO_TITULO_BANCO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
        "42");

    // Type 'C' moves the counter from the bank to the title's current account.
    Exec("UPDATE ZANTO_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C' WHERE CODIGO_BANCO = 237");
    // An empty account counter starts the count, so the first draw yields 1, not NULL.
    Exec("UPDATE ZANTO_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = NULL WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    Sorteia(2);
    EXPECT_EQ(
        Number("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2"), 1);
    EXPECT_EQ(Number("SELECT NUMERO_BOLETO FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 237"), 42)
        << "untouched";
    EXPECT_EQ(
        One("SELECT NUMERO_TITULO_BANCO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2"),
        "1");

    // A title without its own account takes the bank's default one.
    Exec("UPDATE ZANTO_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 2 WHERE CODIGO_BANCO = 237");
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = NULL WHERE "
         "SEQUENCIAL_TITULO_RECEBER = 1");
    // Title 1 now has no account, so the draw uses the bank's default, account 2, and its counter
    // goes from 1 to 2.
    Sorteia(1);
    EXPECT_EQ(
        Number("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2"), 2);
}

// A refused draw must leave the bank counter at 41 and no title numbered.
TEST_F(RotinasBoleto, SorteioRecusadoNaoMudaNada) {
    Exec("UPDATE ZANTO_FIN.BANCO SET NUMERO_BOLETO = 41 WHERE CODIGO_BANCO = 237");
    struct Caso {
        const char* nome;
        const char* preparo;
        double titulo;
        const char* mensagem;
    };
    // The cases run in order on the same data, so each preparation stays in place for the cases
    // after it.
    const Caso casos[] = {
        {"unknown title", "", 999, "não encontrado"},
        {"settled title", "", 3, "já está baixado"},
        {"no bank",
         "UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 1", 1,
         "sem banco"},
        {"no account at all",
         "UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 1, SEQUENCIAL_CONTA_CORRENTE = NULL WHERE "
         "SEQUENCIAL_TITULO_RECEBER = 2",
         2, "sem conta corrente"},
    };
    for (const auto& c : casos) {
        // An empty preparation string means the case needs no change to the data.
        if (*c.preparo) Exec(c.preparo);
        try {
            Sorteia(c.titulo);
            // Reaching this line means the draw returned instead of throwing.
            ADD_FAILURE() << c.nome;
        } catch (const Exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.mensagem)) << c.nome;
        }
        // This is checked after every case, whether or not the draw threw.
        EXPECT_EQ(Number("SELECT NUMERO_BOLETO FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 237"), 41) << c.nome;
        EXPECT_EQ(
            Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL"), 0)
            << c.nome;
    }
}

TEST_F(RotinasBoleto, ParcelaECodigoCedente) {
    struct Caso {
        const char* numero;
        const char* parcela;
    };
    // The instalment is the digits after '/' or '-', left-padded to three places. "5001/2" gives
    // "002", and "A/1234" keeps all four digits. A bare number, a trailing separator or "00" gives
    // "001".
    const Caso casos[] = {{"5001/2", "002"}, {"5001-10", "010"}, {"5001", "001"},
                          {"5001-", "001"},  {"A/1234", "1234"}, {"5001/00", "001"}};
    for (const auto& c : casos) {
        Exec(std::string("UPDATE ZANTO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '") + c.numero +
             "' WHERE SEQUENCIAL_TITULO_RECEBER = 1");
        EXPECT_EQ(Valor("zanto_fin.parcela(1)"), c.parcela) << c.numero;
    }
    // An unknown title gives NULL, not "001".
    EXPECT_EQ(Valor("zanto_fin.parcela(999)"), "<null>");
    // The last digit is split off as the check digit and the rest is padded to nine places:
    // '123456' becomes "000012345-6".
    EXPECT_EQ(Valor("zanto_fin.pkg_remessa.formata_codigo_cedente(237, '12345' || '6')"), "000012345-6");
    // Dots and the dash are dropped before formatting, so the result is the same as for
    // '12345670'.
    EXPECT_EQ(Valor("zanto_fin.pkg_remessa.formata_codigo_cedente(1, '1.234.567-0')"), "001234567-0");
    // A body longer than nine digits is kept whole, not cut.
    EXPECT_EQ(Valor("zanto_fin.pkg_remessa.formata_codigo_cedente(1, '123456789012')"), "12345678901-2");
    EXPECT_EQ(Valor("zanto_fin.pkg_remessa.formata_codigo_cedente(1, NULL)"), "<null>");
}

// A run takes a title unless a live session holds it; a gone session's
// title is taken over, and one it left drawn without a slip is told apart.
TEST_F(RotinasBoleto, ReservaELiberacaoDosTitulosDeUmaEmissao) {
    // The reservation routine returns "1" when the title is taken, "0" when a live session holds
    // it, and "2" when it is taken over after being left drawn without a slip.
    auto reserva = [&](int titulo) {
        return Valor("zanto_fin.pkg_titulo_receber.reserva_emissao_boleto(" + std::to_string(titulo) + ")");
    };
    // The session id stored in a reservation must equal this connection's own id.
    const std::string eu = Valor("SYS_CONTEXT('USERENV', 'SESSIONID')");
    EXPECT_EQ(reserva(1), "1") << "free";
    EXPECT_EQ(reserva(1), "1") << "already the session's";
    EXPECT_EQ(
        One("SELECT SESSAO FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
        eu);

    // Another connection of this process, open and then closed.
    sqlite3* outra = hostdb::OpenDatabase(":memory:");
    // The row is stored under this live connection's session, with PENDENTE 0.
    const long long sessaoOutra = db::SessionOf(outra).id;
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA (SEQUENCIAL_TITULO_RECEBER, SESSAO, PENDENTE) "
         "VALUES (2, " +
         std::to_string(sessaoOutra) + ", 0)");
    EXPECT_EQ(reserva(2), "0") << "a live session's";
    sqlite3_close(outra);
    // Once that connection is closed, its session no longer holds the title.
    EXPECT_EQ(reserva(2), "1") << "its connection closed";

    // Sessions of other processes: one that is not running, and a running
    // one (process 1) recorded with another start, so a later process.
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA (SEQUENCIAL_TITULO_RECEBER, SESSAO, PENDENTE) "
         "VALUES (3, 999999999000001, 1)");
    // Process 1 is running, but the start of -5 does not match it, so the session counts as gone.
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA (SEQUENCIAL_TITULO_RECEBER, SESSAO, "
         "INICIO_PROCESSO, PENDENTE) VALUES (4, 1000001, -5, 0)");
    // PENDENTE 1 from a session that is not running makes the result "2".
    EXPECT_EQ(reserva(3), "2") << "drawn by a run that died: this run repairs it";
    EXPECT_EQ(reserva(4), "1") << "the process number now belongs to another process";

    // Given back: a title drawn without its slip stays marked, no one's.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA SET PENDENTE = 1 WHERE SEQUENCIAL_TITULO_RECEBER = "
         "4");
    // Releasing clears the session to 0 and keeps the pending rows. Title 4 was marked pending
    // just above, and both rows remain.
    TQuery q("Data_Base");
    q.SQL.SetText("begin zanto_fin.pkg_titulo_receber.libera_emissao_boleto; end;");
    q.ExecSQL();
    EXPECT_EQ(One("SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER || ':' || SESSAO || ':' || PENDENTE) FROM "
                  "ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA"),
              "3:0:1,4:0:1")
        << "title 3, taken over, was not stored by this session either";
    // After the release, title 4 is still pending, so taking it again returns "2".
    EXPECT_EQ(reserva(4), "2");
    // A NULL title raises an error instead of returning a status.
    EXPECT_THROW(Valor("zanto_fin.pkg_titulo_receber.reserva_emissao_boleto(NULL)"), Exception);
}

// The bank-withdrawal instruction is the company's own cancellation code.
TEST_F(RotinasBoleto, RetiradaDoBancoPelaInstrucaoDaEmpresa) {
    // Company 1's parameters are replaced so that its cancellation code is 9.
    Exec("DELETE FROM ZANTO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    Exec("INSERT INTO ZANTO_VEN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_CANCELAMENTO) VALUES (1, 9)");
    // The title has no instructions yet.
    EXPECT_EQ(Valor("zanto_fin.pkg_titulo_receber.possui_retirada_banco(1)"), "0");
    // Title 1 gets instruction 8, which is not the cancellation code, and title 2 gets 9, which
    // is.
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_INSTRUCAO_COBRANCA) VALUES (1, 1, 8), (2, 2, 9)");
    EXPECT_EQ(Valor("zanto_fin.pkg_titulo_receber.possui_retirada_banco(1)"), "0") << "another instruction";
    EXPECT_EQ(Valor("zanto_fin.pkg_titulo_receber.possui_retirada_banco(2)"), "1");
    // A NULL title gives 0, not an error.
    EXPECT_EQ(Valor("zanto_fin.pkg_titulo_receber.possui_retirada_banco(NULL)"), "0");
}

// A PEFIN notice gets a temporary title of its own, which the item names.
TEST_F(RotinasBoleto, TituloTemporarioDoPefin) {
    // Remessa 77 of company 1 holds item 8, of kind 'B' and species 1.
    Exec("INSERT INTO ZANTO_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, CODIGO_EMPRESA, NUMERO_REMESSA) VALUES (3, 1, "
         "77)");
    Exec("INSERT INTO ZANTO_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, "
         "INDICADOR_TIPO_COMUNICADO, "
         "ID_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR_BOLETO) VALUES "
         "(8, 3, 'B', 1, 'PEFIN-8', 46000, 46030, 321.5)");
    // The item is linked to title 2, whose client the new title takes.
    Exec(
        "INSERT INTO ZANTO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) "
        "VALUES (8, 2)");
    TQuery q("Data_Base");
    q.SQL.SetText("begin zanto_fin.pkg_serasa_pefin_item.gera_boleto_pefin(:item); end;");
    q.ParamByName("item").SetAsFloat(8);
    q.ExecSQL();
    // The procedure writes the new title's sequential back into the item.
    const long long titulo = Number(
        "SELECT SEQUENCIAL_TITULO_RECEBER FROM ZANTO_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 8");
    EXPECT_GT(titulo, 1000) << "from the titles' sequence";
    // Expected values: company 1, title 2's client, species 1's bank, the item's number, value and
    // due date, and still open (no DATA_BAIXA).
    EXPECT_EQ(
        One("SELECT CODIGO_EMPRESA || ':' || CODIGO_CLIENTE || ':' || CODIGO_BANCO || ':' || NUMERO_TITULO "
            "|| "
            "':' || VALOR || ':' || DATA_VENCIMENTO || ':' || (DATA_BAIXA IS NULL) FROM "
            "ZANTO_FIN.TITULO_RECEBER "
            "WHERE SEQUENCIAL_TITULO_RECEBER = " +
            std::to_string(titulo)),
        "1:" +
            One("SELECT CODIGO_CLIENTE FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2") +
            ":" + One("SELECT CODIGO_BANCO FROM ZANTO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 1") +
            ":PEFIN-8:321.5:46030:1");
    // Item 99 does not exist, so the procedure raises an error.
    q.ParamByName("item").SetAsFloat(99);
    EXPECT_THROW(q.ExecSQL(), Exception);
}

} // namespace
} // namespace zanto
