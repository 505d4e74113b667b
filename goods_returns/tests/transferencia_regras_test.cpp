// The box transfer's decisions as tables: the statements of each pair of
// sides (run on a small pair of databases joined by the link), the list of
// products left behind, the control-row decision, the move buttons, the
// checks before a transfer and the results of the cancellation mode.
#include "goods_returns/transferencia_regras.h"

#include "platform/core/error.h"
#include "platform/db/oracle_dialect.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace zanto::goods_returns {
namespace {

// ---- the statements of each pair of sides ---------------------------------------

std::vector<std::string> g_chamadas;

// Callback for the routines that take no argument. It logs the label registered as user data and
// returns NULL.
void Registra(sqlite3_context* c, int, sqlite3_value** v) {
    g_chamadas.push_back(static_cast<const char*>(sqlite3_user_data(c)) +
                         (v ? std::string() : std::string()));
    sqlite3_result_null(c);
}

// Callback for the routines that take a box: it logs the label with the box id in parentheses, as
// in "consistência local(1)", and returns NULL.
void RegistraCaixa(sqlite3_context* c, int, sqlite3_value** v) {
    g_chamadas.push_back(std::string(static_cast<const char*>(sqlite3_user_data(c))) + "(" +
                         std::to_string(sqlite3_value_int64(v[0])) + ")");
    sqlite3_result_null(c);
}

class PlanosCaixa : public ::testing::Test {
protected:
    // Each test starts with an empty call log and a fresh in-memory database. Two attached schemas
    // stand for the local side and the master, with identical box tables.
    void SetUp() override {
        g_chamadas.clear();
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        db::InstallDialect(db);
        const std::string colunas =
            "(ID_ITEM_PEDIDO_LOTE NUMBER(10) PRIMARY KEY, SEQUENCIAL_ITEM_PEDIDO NUMBER(10), ID_LOTE "
            "NUMBER(10), "
            "PESO NUMBER(15,4), NUMERO_CAIXA NUMBER(15), DATA_PRODUCAO DATE, SEQUENCIAL_PRODUTO NUMBER(10), "
            "QUANTIDADE NUMBER(15,4), DATA_MOVIMENTACAO DATE, PESO_EMBALAGEM NUMBER(15,4), DISTRIBUIDO "
            "NUMBER(1), "
            "ID_LOTE_VALIDADE NUMBER(10), ID_ITEM_PRATELEIRA NUMBER(10), CODIGO_ALMOXARIFADO NUMBER(10), "
            "SEQUENCIAL_CONTA_CORRENTE NUMBER(10), DATA_DEVOLUCAO DATE, ID_ITEM_RECEPCAO_PRODUTO NUMBER(10), "
            "ID_ITEM_SAIDA_PRODUTO NUMBER(10), CONTA_CORRENTE_CANCELADA NUMBER(1), LIBERADO NUMBER(1), "
            "USUARIO_CRIACAO VARCHAR2(30))";
        Exec("ATTACH ':memory:' AS ZANTO_VEN");
        Exec("ATTACH ':memory:' AS MASTER");
        Exec("CREATE TABLE main.DUAL (DUMMY VARCHAR2(1)); INSERT INTO main.DUAL VALUES ('X')");
        Exec("CREATE TABLE ZANTO_VEN.ITEM_PEDIDO_LOTE " + colunas);
        Exec("CREATE TABLE MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE " + colunas);
        // Seeds box 1 locally on item 10, with account 77 and LIBERADO 0. Seeds box 2 at the
        // master on item 20, with only its number and weight set.
        Exec("INSERT INTO ZANTO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
             "NUMERO_CAIXA, PESO, "
             "SEQUENCIAL_CONTA_CORRENTE, LIBERADO) VALUES (1, 10, 5001, 20.5, 77, 0)");
        Exec("INSERT INTO MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
             "NUMERO_CAIXA, PESO) VALUES (2, 20, 5002, 30)");
        // The MASTER link is registered over the attached MASTER schema. The two sequences start
        // at 100 and 900, which is why a box copied to the local side gets key 100 and one copied
        // to the master gets 900.
        db::RegisterDatabaseLink(db, "MASTER", {"MASTER"});
        db::CreateSequence(db, "ZANTO_VEN.SQ_ITEM_PEDIDO_LOTE", 100);
        db::CreateSequence(db, "ZANTO_VEN.SQ_ITEM_PEDIDO_LOTE@MASTER", 900);
        struct {
            const char* nome;
            const char* rotulo;
            int args;
        } rotinas[] = {
            {"ZANTO.PKG_RPL.ENABLE_REPLICATION_MODE", "liga local", 0},
            {"ZANTO.PKG_RPL.DISABLE_REPLICATION_MODE", "desliga local", 0},
            {"ZANTO.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER", "liga master", 0},
            {"ZANTO.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER", "desliga master", 0},
            {"ZANTO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO", "consistência local", 1},
            {"ZANTO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO@MASTER", "consistência master",
             1},
        };
        // Routines that take an argument get RegistraCaixa and the others get Registra. Each logs
        // its label, so a test sees which switches and consistency calls a plan makes, and in what
        // order.
        for (const auto& r : rotinas)
            db::RegisterRoutine(db, r.nome, r.args, r.args ? RegistraCaixa : Registra,
                                const_cast<char*>(r.rotulo));
    }
    void TearDown() override { sqlite3_close(db); }

    void Exec(const std::string& sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        const std::string msg = err ? err : "";
        sqlite3_free(err);
        ASSERT_EQ(rc, SQLITE_OK) << msg << " in " << sql;
    }

    // An Oracle block with the box and the target item bound, as the query
    // component binds them.
    void Roda(std::string sql, long long caixa, long long item) {
        // Every occurrence of each bind name is rewritten to its positional marker, because a
        // block may name the box or the target item more than once.
        for (auto [nome, marca] :
             {std::pair{":ID_ITEM_PEDIDO_LOTE", "?1"}, {":SEQ_ITEM_PEDIDO_DESTINO", "?2"}})
            for (std::size_t k; (k = sql.find(nome)) != std::string::npos;)
                sql.replace(k, std::string(nome).size(), marca);
        // Only the translated SQL steps are run, and their rows are stepped through and dropped. A
        // prepare failure is raised as an error, which ASSERT_NO_THROW in the tests then reports.
        auto tr = db::Translate(sql, db);
        for (const db::Step& step : tr->steps) {
            if (step.kind != db::Step::Kind::Sql) continue;
            sqlite3_stmt* st = nullptr;
            const int rc = sqlite3_prepare_v2(db, step.sql.c_str(), -1, &st, nullptr);
            if (rc != SQLITE_OK) {
                sqlite3_finalize(st);
                db::RaiseSqliteError(db, rc, step.sql);
            }
            // A statement without a marker gets no binding, so a step may use the box id alone,
            // the item alone or neither.
            if (int i = sqlite3_bind_parameter_index(st, "?1")) sqlite3_bind_int64(st, i, caixa);
            if (int i = sqlite3_bind_parameter_index(st, "?2")) sqlite3_bind_int64(st, i, item);
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
            sqlite3_finalize(st);
        }
    }
    // Runs the switch-on statements, then the command, then the switch-off statements, which is
    // the order the expected call logs follow.
    void Executa(const PlanoCaixa& p, long long caixa, long long item) {
        for (const auto& s : p.liga)
            Roda(s, caixa, item);
        Roda(p.comando, caixa, item);
        for (const auto& s : p.desliga)
            Roda(s, caixa, item);
    }
    // Renders the rows ordered by key as seven columns joined by | with ; after each row. A null
    // account shows as '-' and other nulls as "null", so an emptied table compares as "".
    std::string Linhas(const char* tabela) {
        std::string r;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            db,
            (std::string("SELECT ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, PESO, "
                         "IFNULL(SEQUENCIAL_CONTA_CORRENTE, '-'), LIBERADO, USUARIO_CRIACAO FROM ") +
             tabela + " ORDER BY 1")
                .c_str(),
            -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < 7; ++i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                r += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "null");
            }
            r += ";";
        }
        sqlite3_finalize(st);
        return r;
    }

    sqlite3* db = nullptr;
};

TEST_F(PlanosCaixa, EachPairOfSidesMovesTheBoxItsWay) {
    // Local to local makes only the local consistency call and repoints box 1 to item 11, keeping
    // its account. Master to master does the same inside the master's switches. Across sides both
    // switches go on and off, and the box leaves its own table.
    struct LinhaTransf {
        Lado origem, destino;
        long long caixa, item;
        bool copia;
        std::vector<std::string> chamadas;
        const char* local;
        const char* master;
    } linhas[] = {
        {Lado::Local,
         Lado::Local,
         1,
         11,
         false,
         {"consistência local(1)"},
         "1|11|5001|20.5|77|0|null;",
         "2|20|5002|30|-|null|null;"},
        {Lado::Remoto,
         Lado::Remoto,
         2,
         21,
         false,
         {"liga master", "consistência master(2)", "desliga master"},
         "1|10|5001|20.5|77|0|null;",
         "2|21|5002|30|-|null|null;"},
        // The copy takes the receiving side's key, the target item, liberado 1 and the user; the
        // account column stays null.
        {Lado::Local,
         Lado::Remoto,
         1,
         21,
         true,
         {"liga local", "liga master", "desliga local", "desliga master"},
         "",
         "2|20|5002|30|-|null|null;900|21|5001|20.5|-|1|ZANTO;"},
        {Lado::Remoto,
         Lado::Local,
         2,
         11,
         true,
         {"liga local", "liga master", "desliga local", "desliga master"},
         "1|10|5001|20.5|77|0|null;100|11|5002|30|-|1|ZANTO;",
         ""},
    };
    for (const LinhaTransf& l : linhas) {
        SCOPED_TRACE(std::string(NomeLado(l.origem)) + " -> " + NomeLado(l.destino));
        // Tearing down and setting up again for each row gives every row a fresh database and an
        // empty call log.
        TearDown();
        SetUp();
        const PlanoCaixa p = PlanoPorCaixa(l.origem, l.destino);
        EXPECT_EQ(p.copia, l.copia);
        // Whatever the sides, the plan carries two error statements.
        EXPECT_EQ(p.emErro.size(), 2u) << "an error switches both sides off";
        ASSERT_NO_THROW(Executa(p, l.caixa, l.item));
        EXPECT_EQ(g_chamadas, l.chamadas);
        EXPECT_EQ(Linhas("ZANTO_VEN.ITEM_PEDIDO_LOTE"), l.local);
        EXPECT_EQ(Linhas("MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE"), l.master);
    }
    EXPECT_STREQ(NomeLado(Lado::Local), "LOCAL");
    EXPECT_STREQ(NomeLado(Lado::Remoto), "REMOTO");
}

TEST_F(PlanosCaixa, TheErrorStepSwitchesBothSidesOff) {
    // Even a purely local plan switches both sides off on error. The blocks need no real box, so 0
    // and 0 are bound.
    const PlanoCaixa p = PlanoPorCaixa(Lado::Local, Lado::Local);
    for (const auto& s : p.emErro)
        Roda(s, 0, 0);
    EXPECT_EQ(g_chamadas, (std::vector<std::string>{"desliga local", "desliga master"}));
}

// ---- the products left behind -----------------------------------------------------

TEST(TransferenciaRegras, ProductsLeftBehindAreListedOnceInARow) {
    // The header ends with a carriage return, and names are separated by one. Consecutive repeats
    // collapse to a single name, but a name that comes back later is listed again: A, A, B, A
    // gives A, B, A. With nothing noted, even the header is left out.
    const std::string cab = std::string(kCabecalhoNaoTransferidos) + "\r";
    struct LinhaTransf {
        std::vector<std::string> anotados;
        std::string texto;
    } linhas[] = {
        {{}, ""},
        {{"00000012 - Lombo"}, cab + "00000012 - Lombo"},
        {{"A", "A", "A"}, cab + "A"},
        {{"A", "A", "B", "A"}, cab + "A\rB\rA"},
        {{"A", "B", "B", "C"}, cab + "A\rB\rC"},
    };
    for (const LinhaTransf& l : linhas) {
        NaoTransferidos n;
        for (const auto& a : l.anotados)
            n.Anota(a);
        EXPECT_EQ(n.Texto(), l.texto);
        EXPECT_EQ(n.Vazia(), l.anotados.empty());
    }
}

// ---- control rows -------------------------------------------------------------------

TEST(TransferenciaRegras, AMoveBackUndoesTheRecordedTransfer) {
    // Each control row reads as an id, one order and the other. A move along a row in either
    // direction, repeated or reversed, marks that row's id for deletion. A move that no row joins,
    // or an empty list, deletes nothing and gives id 0.
    const std::vector<ControleEtiqueta> linhas = {{5, 100, 200}, {6, 300, 100}};
    struct LinhaTransf {
        long long origem, destino;
        bool apaga;
        long long id;
    } casos[] = {
        {100, 200, true, 5}, // the same move again
        {200, 100, true, 5}, // moved back
        {100, 300, true, 6}, // back along the other row
        {200, 300, false, 0}, {400, 500, false, 0},
    };
    for (const LinhaTransf& c : casos) {
        const DecisaoControle d = DecideControle(linhas, c.origem, c.destino);
        EXPECT_EQ(d.apaga, c.apaga) << c.origem << "->" << c.destino;
        EXPECT_EQ(d.id, c.id) << c.origem << "->" << c.destino;
    }
    EXPECT_FALSE(DecideControle({}, 1, 2).apaga);
}

// ---- move buttons -------------------------------------------------------------------

TEST(TransferenciaRegras, MoveButtonsFollowBothLists) {
    // Each list state says whether the list is open and whether it has rows. A button lights only
    // when both lists are open and the list it moves from has rows.
    const EstadoLista fechada{false, false}, vazia{true, false}, cheia{true, true};
    struct LinhaTransf {
        EstadoLista origem, destino;
        bool paraDestino, paraOrigem;
    } linhas[] = {
        {fechada, fechada, false, false}, {cheia, fechada, false, false}, {fechada, cheia, false, false},
        {vazia, vazia, false, false},     {cheia, vazia, true, false},    {vazia, cheia, false, true},
        {cheia, cheia, true, true},
    };
    for (const LinhaTransf& l : linhas) {
        const BotoesMover b = Botoes(l.origem, l.destino);
        EXPECT_EQ(b.paraDestino, l.paraDestino)
            << l.origem.aberta << l.origem.comLinhas << l.destino.aberta << l.destino.comLinhas;
        EXPECT_EQ(b.paraOrigem, l.paraOrigem)
            << l.origem.aberta << l.origem.comLinhas << l.destino.aberta << l.destino.comLinhas;
    }
}

// ---- the checks before a transfer -------------------------------------------------

TEST(TransferenciaRegras, ChecksRefuseInTheirOrder) {
    // ok passes every check, and com copies it and changes one fact for each row.
    FatosTransferencia ok;
    ok.listaComLinhas = true;
    ok.selecionadas = 1;
    ok.pedidoFonte = 10;
    ok.pedidoAlvo = 20;
    struct LinhaTransf {
        const char* caso;
        FatosTransferencia f;
        bool segue;
        const char* mensagem;
    };
    auto com = [&](auto mudar) {
        FatosTransferencia f = ok;
        mudar(f);
        return f;
    };
    // A missing list of rows refuses, but silently while undoing. A destination item is required
    // only once an origin item is set. Selection is waived when all boxes go. An invoiced source
    // is let through inside the wizard and in the cancellation mode. The destination-item check is
    // reported ahead of a missing selection and a zero source order.
    const LinhaTransf linhas[] = {
        {"all well", ok, true, ""},
        {"no rows", com([](auto& f) { f.listaComLinhas = false; }), false,
         "Nenhum Registro encontrado para transferir !"},
        {"no rows while undoing: ends silently", com([](auto& f) {
             f.listaComLinhas = false;
             f.desfazendo = true;
         }),
         false, ""},
        {"origin item without destination item", com([](auto& f) { f.itemOrigem = 12; }), false,
         "Selecione o item de destino!"},
        {"both items", com([](auto& f) {
             f.itemOrigem = 12;
             f.itemDestino = 12;
         }),
         true, ""},
        {"nothing selected", com([](auto& f) { f.selecionadas = 0; }), false,
         "Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"},
        {"all boxes need no selection", com([](auto& f) {
             f.selecionadas = 0;
             f.todas = true;
         }),
         true, ""},
        {"source order 0", com([](auto& f) { f.pedidoFonte = 0; }), false,
         "É necessário selecionar o pedido onde se encontram as etiquetas !"},
        {"target order 0", com([](auto& f) { f.pedidoAlvo = 0; }), false,
         "É necessário selecionar o pedido para onde serão movidas as etiquetas !"},
        {"invoiced source", com([](auto& f) { f.fonteFaturada = true; }), false,
         "Não é permitido exportar caixas de Pedidos já Faturados!"},
        {"invoiced source inside the wizard", com([](auto& f) {
             f.fonteFaturada = true;
             f.devolucao = true;
         }),
         true, ""},
        {"invoiced source in the cancellation mode", com([](auto& f) {
             f.fonteFaturada = true;
             f.cancelamento = true;
         }),
         true, ""},
        {"the first check wins", com([](auto& f) {
             f.itemOrigem = 3;
             f.selecionadas = 0;
             f.pedidoFonte = 0;
         }),
         false, "Selecione o item de destino!"},
    };
    // A passing check always carries an empty message, as the "" in every passing row shows.
    for (const LinhaTransf& l : linhas) {
        const Checagem c = ChecaTransferencia(l.f);
        EXPECT_EQ(c.segue, l.segue) << l.caso;
        EXPECT_EQ(c.mensagem, l.mensagem) << l.caso;
    }
}

// ---- the cancellation mode --------------------------------------------------------

TEST(TransferenciaRegras, FinishedTransferAndTheUndosResult) {
    // The transfer counts as finished only in the cancellation mode with an origin order. Without
    // similar products it is finished when the origin has no boxes left. With them it is finished
    // when the per-product list is non-empty and every count in it is zero.
    struct Final {
        bool cancelamento;
        long long origem;
        bool similar;
        std::vector<int> porProduto;
        int origemCaixas;
        bool finalizada;
    } finais[] = {
        {false, 10, false, {}, 0, false}, // outside the mode: always False
        {true, 0, false, {}, 0, false},   // no origin
        {true, 10, false, {}, 0, true},     {true, 10, false, {}, 3, false},
        {true, 10, true, {0, 0}, 5, true},                                  // by product: every list empty
        {true, 10, true, {0, 2}, 0, false}, {true, 10, true, {}, 0, false}, // an order without products
    };
    for (const Final& f : finais)
        EXPECT_EQ(FinalizadaTransferencia(f.cancelamento, f.origem, f.similar, f.porProduto, f.origemCaixas),
                  f.finalizada)
            << f.cancelamento << " " << f.origem << " " << f.similar << " " << f.origemCaixas;

    // Undoing succeeds without a message when either order is 0. With similar products, it fails
    // with the message while boxes remain at the destination, and succeeds once none do. Without
    // similar products it succeeds and asks for everything to be transferred.
    struct Undo {
        long long origem, destino;
        bool similar;
        int noDestino;
        bool resultado, tudo, mensagem;
    } undos[] = {
        {0, 20, false, 5, true, false, false}, {10, 0, true, 5, true, false, false},
        {10, 20, true, 3, false, false, true}, {10, 20, true, 0, true, false, false},
        {10, 20, false, 3, true, true, false}, {10, 20, false, 0, true, true, false},
    };
    for (const Undo& u : undos) {
        const Desfazer d = DesfazTransferencia(u.origem, u.destino, u.similar, u.noDestino);
        EXPECT_EQ(d.resultado, u.resultado)
            << u.origem << " " << u.destino << " " << u.similar << " " << u.noDestino;
        EXPECT_EQ(d.transfereTudo, u.tudo) << u.origem << " " << u.destino << " " << u.similar;
        EXPECT_EQ(d.mensagem.empty(), !u.mensagem);
    }
    // The full text that blocks the cancellation while items are still left to transfer.
    EXPECT_EQ(
        DesfazTransferencia(1, 2, true, 1).mensagem,
        "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
        "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\" "
        "de todos os Pedidos de Destino");
}

} // namespace
} // namespace zanto::goods_returns
