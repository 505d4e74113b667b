// The shipped-box transfer over the goods returns' seed with the master
// attached: boxes moved between local and master orders (keys, copied and
// emptied columns, item recomputation, consistency and transfer rows), the
// leave steps' refusals, partial moves, the transactions it joins or owns,
// a failure half-way, the invoice-cancellation mode and its undo, and the
// goods-return wizard's box-transfer step.
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "goods_returns/U_ExportacaoProdutosExpedidos.h"
#include "goods_returns/host_screens/U_DevolucaoMercadoria.h"
#include "goods_returns/host_screens/host_devolucao.h"

#include "hostdb/master.h"
#include "hostdb/testing/fixture.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/U_PesquisaGlobal.h"
#include "shell/U_PesquisaGlobal2.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace zanto::goods_returns {
namespace {

using zanto::testing::FormDriver;
using zanto::testing::ScriptedResponder;

// The widget is resized to 1280 by 560 before the shot, so the picture's size does not depend on
// the form's default size.
void FotoTransferenciaCaixas(QWidget& w, const std::string& nome) {
    w.resize(1280, 560);
    zanto::testing::Foto(w, nome);
}

// These are only the opening words of the move's confirmations. A later test matches a dialog by a
// fragment from the middle of its text ("não puderam ser transferidos"), so a fragment is enough
// for the responder.
const char* const kCaixasPerguntaSelecionadas =
    "Deseja transferir as caixas selecionadas e atualizar as quantidades";
const char* const kCaixasPerguntaTodas = "Deseja transferir todas caixas e atualizar as quantidades";

// The boxes: 501 (local) holds three of product 101 on item 511 and two of
// 102 on 512; 802 (master only) two of 101. 503 takes only 101; 801 (master)
// takes both; 507 has no items.
const char* const kCaixasTransferencia = R"(
INSERT INTO ZANTO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO,
                              SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO) VALUES (507, '507', 1, 11, 46030, 1, 'A');
INSERT INTO ZANTO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, NUMERO_CAIXA,
    DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM, DISTRIBUIDO, ID_LOTE_VALIDADE,
    ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO, SEQUENCIAL_CONTA_CORRENTE, DATA_DEVOLUCAO, ID_ITEM_RECEPCAO_PRODUTO,
    ID_ITEM_SAIDA_PRODUTO, CONTA_CORRENTE_CANCELADA, LIBERADO, USUARIO_CRIACAO) VALUES
    (1, 511, 31, 18.2, 7001, 46025, 101, 1, 46028, 0.4, 0, 41, 51, 3, 77, 46029, 88, 99, 0, 0, 'EXPEDICAO'),
    (2, 511, 31, 18.4, 7002, 46025, 101, 1, 46028, 0.4, 0, 41, 51, 3, NULL, NULL, NULL, NULL, NULL, 0, 'EXPEDICAO'),
    (3, 511, 32, 17.9, 7003, 46026, 101, 1, 46028, 0.4, 0, 41, 51, 3, NULL, NULL, NULL, NULL, NULL, 0, 'EXPEDICAO'),
    (4, 512, 33, 10.5, 7004, 46026, 102, 1, 46028, 0.2, 0, 42, 52, 3, NULL, NULL, NULL, NULL, NULL, 0, 'EXPEDICAO'),
    (5, 512, 33, 10.1, 7005, 46026, 102, 1, 46028, 0.2, 0, 42, 52, 3, NULL, NULL, NULL, NULL, NULL, 0, 'EXPEDICAO');
INSERT INTO ZANTO_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA, SEQUENCIAL_PEDIDO,
    SEQUENCIAL_PRODUTO, PESO) VALUES (901, 7001, 501, 101, 18.2), (902, 7004, 501, 102, 10.5);
INSERT INTO ZANTO_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, NUMERO_CAIXA, CODIGO_SIF) VALUES
    (1, 7001, '0777'), (2, 7001, '1234');
INSERT INTO ZANTO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF) VALUES (1, 7002, '4321');
INSERT INTO MASTER.ZANTO_FIN__CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CODIGO_EMPRESA) VALUES
    (91, 'CLIENTE MATRIZ LTDA', 1);
INSERT INTO MASTER.ZANTO_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES
    (101, '1001', 'COXA E SOBRECOXA CONGELADA CX 18 KG'), (102, '2001', 'FILÉ DE PEITO RESFRIADO KG');
INSERT INTO MASTER.ZANTO_VEN__PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,
    SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO) VALUES (801, '801', 1, 91, 1, 'A'), (802, '802', 1, 91, 1, 'A'),
    (803, '803', 1, 91, 1, 'F');
)";
// Master items: 801 takes products 101 (8011) and 102 (8012); 802 has 101 on 8021, holding boxes
// 8001 and 8002 with keys 800001 and 800002.
const char* const kCaixasMaster = R"(
INSERT INTO MASTER.ZANTO_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,
    QUANTIDADE) VALUES (8011, 801, 101, 10), (8012, 801, 102, 10), (8021, 802, 101, 2);
INSERT INTO MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO,
    NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_EMBALAGEM, LIBERADO, USUARIO_CRIACAO,
    SEQUENCIAL_CONTA_CORRENTE) VALUES
    (800001, 8021, 61, 18.6, 8001, 46027, 101, 1, 0.4, 0, 'MATRIZ', 55),
    (800002, 8021, 61, 18.1, 8002, 46027, 101, 1, 0.4, 0, 'MATRIZ', 55);
)";

// Each test works on the returns seed plus a master database attached in memory. Any error that
// reaches the application handler fails the test in TearDown, unless UmErro has consumed it.
// Several tests call TearDown and SetUp inside their loops to get a fresh seed for each case.
class TransferenciaCaixas : public hostdb::testing::ReturnsSeedTest {
protected:
    void SetUp() override {
        ReturnsSeedTest::SetUp();
        // The master must be attached before the box seed runs, because that seed also inserts
        // into MASTER tables.
        hostdb::AttachMaster(handle, ":memory:");
        Exec(kCaixasTransferencia);
        // The master items are inserted between enabling and disabling the master's replication
        // mode. A later test brackets its hand-made master insert the same way.
        Bloco("BEGIN ZANTO.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; END;");
        Exec(kCaixasMaster);
        Bloco("BEGIN ZANTO.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; END;");
        antes_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) {
            erros_.push_back(e.what());
        };
        shell::CriaPesquisasGlobais();
    }
    void TearDown() override {
        shell::LiberaPesquisasGlobais();
        // Errors are reported before the handler is restored, so every one collected during the
        // test is counted.
        for (const std::string& e : erros_)
            ADD_FAILURE() << "unexpected error: " << e;
        Application()->OnException = antes_;
        // An open transaction left by a test, or by a case inside a loop, is rolled back so the
        // next SetUp starts from the seed.
        if (db->InTransaction()) db->Rollback();
        ReturnsSeedTest::TearDown();
    }
    // The block runs through a TQuery on "Data_Base" instead of Exec, so BEGIN…END blocks go
    // through the query's ExecSQL.
    void Bloco(const std::string& sql) {
        TQuery q("Data_Base");
        q.SQL.SetText(sql);
        q.ExecSQL();
    }
    // The screen shown modally; `drive` runs while it is up.
    void Mostra(const std::function<void(TF_ExportacaoProdutosExpedidos&, FormDriver&)>& drive,
                const std::function<void(TF_ExportacaoProdutosExpedidos&)>& prepara = {}) {
        auto* f = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
        // prepara runs on the created form before the modal script is registered and before
        // ShowModal.
        if (prepara) prepara(*f);
        dialogs.Modal<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos& t) {
            FormDriver d(t);
            drive(t, d);
            return mrCancel;
        });
        f->ShowModal();
        f->Free();
    }
    // Both orders typed and left, both item fields 0 (every product).
    void Escolhe(FormDriver& d, long long origem, long long destino) {
        // The order is origin, its item, destination, its item; a single Leave then runs the
        // pending exit steps before the drive goes on.
        d.Type("nedtPedOrigem", std::to_string(origem));
        d.Type("Edt_ItemOrigem", "0");
        d.Type("nedtPedDestino", std::to_string(destino));
        d.Type("Edt_ItemDestino", "0");
        d.Leave();
    }
    // Marks the source list's rows of these box numbers.
    void Marca(TQuery& lista, TDBGrid& grade, std::initializer_list<long long> caixas) {
        for (long long c : caixas) {
            // The box number is located as a double. An ASSERT failing here returns only from
            // Marca, and the caller goes on.
            ASSERT_TRUE(lista.Locate("NUMERO_CAIXA", {Variant(static_cast<double>(c))})) << c;
            // Grid rows are zero-based and RecNo is one-based, hence the minus one.
            grade.SetRowSelected(lista.RecNo() - 1, true);
        }
    }
    bool Replicando(hostdb::Lado lado) { return hostdb::ReplicationMode(handle, lado); }
    // Expects exactly one collected error, returns it (empty if there were none) and clears the
    // list, so TearDown does not fail on an error the test already expected.
    std::string UmErro() {
        EXPECT_EQ(erros_.size(), 1u);
        std::string e = erros_.empty() ? std::string() : erros_[0];
        erros_.clear();
        return e;
    }

    std::function<void(TObject*, const std::exception&)> antes_;
    std::vector<std::string> erros_;
    ScriptedResponder dialogs;
};

// ---- one box, each pair of sides ---------------------------------------------------------

struct CaixasLadosCaso {
    const char* nome;
    long long origem, destino;
    long long caixa;     // its number
    const char* de;      // the table it leaves
    const char* para;    // the table it reaches
    // Same-side moves keep the key: 1 stays 1 and 800001 stays 800001. Cross-side moves get the
    // key the target gives the copy: 900001 at the master, 1001 locally.
    long long novaChave; // its key there
    // The target item: 531 is 503's item for product 101, and 8011 is 801's.
    long long itemAlvo;  // the target item
    long long itemFonte; // the source item
    // Only a local source item is checked for recomputation afterwards.
    bool fonteLocal;
};

TEST_F(TransferenciaCaixas, OneMarkedBoxMovesBetweenEachPairOfSides) {
    const CaixasLadosCaso casos[] = {
        {"local to local", 501, 503, 7001, "ZANTO_VEN.ITEM_PEDIDO_LOTE", "ZANTO_VEN.ITEM_PEDIDO_LOTE", 1, 531,
         511, true},
        {"local to master", 501, 801, 7001, "ZANTO_VEN.ITEM_PEDIDO_LOTE",
         "MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE", 900001, 8011, 511, true},
        {"master to local", 802, 503, 8001, "MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE",
         "ZANTO_VEN.ITEM_PEDIDO_LOTE", 1001, 531, 8021, false},
        {"master to master", 802, 801, 8001, "MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE",
         "MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE", 800001, 8011, 8021, false},
    };
    for (const CaixasLadosCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        const std::string para = c.para;
        // copia is true when the box changes table, that is, crosses sides; then the row must
        // vanish from the source table and its copied columns are checked.
        const bool copia = std::string(c.de) != para;
        // The target side is decided by the "MASTER" prefix of the table name; it picks which
        // items and consistency tables are read.
        const bool alvoMaster = para.rfind("MASTER", 0) == 0;
        const std::string itens = alvoMaster ? "MASTER.ZANTO_VEN__ITEM_PEDIDO" : "ZANTO_VEN.ITEM_PEDIDO";
        const std::string consistencia = alvoMaster ? "MASTER.ZANTO_VEN__CONSISTENCIA_ITEM_RECEPCAO"
                                                    : "ZANTO_VEN.CONSISTENCIA_ITEM_RECEPCAO";
        Mostra([&](TF_ExportacaoProdutosExpedidos& f, FormDriver& d) {
            Escolhe(d, c.origem, c.destino);
            // The row count is taken before marking, so after the move the source list must be
            // exactly one box shorter.
            const int linhas = f.Q_Origem.RecordCount();
            Marca(f.Q_Origem, *f.dbgOrigem, {c.caixa});
            // Answering mrYes to the selected-boxes question lets the move go on.
            dialogs.Message(MsgDlgType::Confirmation, kCaixasPerguntaSelecionadas, mrYes);
            d.Click("btnOrigemDestino");
            EXPECT_EQ(f.Q_Origem.RecordCount(), linhas - 1) << "the lists are reloaded";
            EXPECT_TRUE(f.Q_Destino.Locate("NUMERO_CAIXA", {Variant(static_cast<double>(c.caixa))}));
        });
        const std::string onde = " WHERE NUMERO_CAIXA = " + std::to_string(c.caixa);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM " + para + onde), 1);
        if (copia) {
            EXPECT_EQ(Number(std::string("SELECT COUNT(*) FROM ") + c.de + onde), 0) << "gone from its side";
        }
        EXPECT_EQ(Number("SELECT ID_ITEM_PEDIDO_LOTE FROM " + para + onde), c.novaChave);
        EXPECT_EQ(Number("SELECT SEQUENCIAL_ITEM_PEDIDO FROM " + para + onde), c.itemAlvo);
        if (copia) {
            // For box 7001 copied: lot 31, weight 18.2, packaging 0.4, product 101, LIBERADO now 1
            // (seeded 0), creator now ZANTO (seeded EXPEDICAO). The five account/return columns,
            // seeded 77, 46029, 88, 99 and 0, are emptied and show as five '-' with no separators
            // between them.
            EXPECT_EQ(
                Text("SELECT ID_LOTE || ':' || PESO || ':' || PESO_EMBALAGEM || ':' || SEQUENCIAL_PRODUTO || "
                     "':' || LIBERADO || ':' || USUARIO_CRIACAO || ':' || "
                     "COALESCE(SEQUENCIAL_CONTA_CORRENTE, '-') || COALESCE(DATA_DEVOLUCAO, '-') || "
                     "COALESCE(ID_ITEM_RECEPCAO_PRODUTO, '-') || COALESCE(ID_ITEM_SAIDA_PRODUTO, '-') || "
                     "COALESCE(CONTA_CORRENTE_CANCELADA, '-') FROM " +
                     para + onde),
                c.caixa == 7001 ? "31:18.2:0.4:101:1:ZANTO:-----" : "61:18.6:0.4:101:1:ZANTO:-----");
        }
        // A box re-attached on its side gets the package's consistency row
        // for its new order; a copy only its insert and delete.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM " + consistencia +
                         " WHERE ID_ITEM_PEDIDO_LOTE = " + std::to_string(c.novaChave) +
                         " AND SEQUENCIAL_PEDIDO = " + std::to_string(c.destino)),
                  copia ? 0 : 1);
        // The target item counts the one box it received: EXPEDIDO 1 and QUANTIDADE_EXPEDIDO 1.
        EXPECT_EQ(Text("SELECT EXPEDIDO || ':' || QUANTIDADE_EXPEDIDO FROM " + itens +
                       " WHERE SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(c.itemAlvo)),
                  "1:1");
        if (c.fonteLocal) {
            // Item 511 held three boxes; after losing one, it is recomputed to 2.
            EXPECT_EQ(
                Text("SELECT QUANTIDADE_EXPEDIDO FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                     std::to_string(c.itemFonte)),
                "2")
                << "the source item recomputed outside the wizard";
        }
        // One transfer row per moved box, in the form origin>destination:user; for the first case
        // that is "501>503:ZANTO".
        EXPECT_EQ(Text("SELECT SEQUENCIAL_PEDIDO_ORIGEM || '>' || SEQUENCIAL_PEDIDO_DESTINO || ':' || "
                       "USUARIO_TRANSFERENCIA FROM ZANTO_VEN.CONTROLE_ETIQUETA" +
                       onde),
                  std::to_string(c.origem) + ">" + std::to_string(c.destino) + ":ZANTO");
        // Replication mode must be off on both sides after a successful move.
        EXPECT_FALSE(Replicando(hostdb::Lado::Local));
        EXPECT_FALSE(Replicando(hostdb::Lado::Master));
        EXPECT_FALSE(db->InTransaction()) << "its own transaction, committed";
    }
}

TEST_F(TransferenciaCaixas, TheListsShowTheBoxesWithTheirProductTextAndGreatestSif) {
    Mostra([&](TF_ExportacaoProdutosExpedidos& f, FormDriver& d) {
        // Origin 501 is found locally and destination 801 at the master; the destination label
        // shows the master's customer 91.
        Escolhe(d, 501, 801);
        EXPECT_EQ(f.LinkPedidoOrigem(), "LOCAL");
        EXPECT_EQ(f.LinkPedidoDestino(), "REMOTO");
        EXPECT_EQ(f.lblPedidoDestino->Caption(), "CLIENTE MATRIZ LTDA") << "the master's customer";
        EXPECT_EQ(f.lb_ItemOrigem->Caption(), "<Todos>");
        // Item 0 lists all five of 501's boxes, 7001 to 7005.
        ASSERT_EQ(f.Q_Origem.RecordCount(), 5);
        ASSERT_TRUE(f.Q_Origem.Locate("NUMERO_CAIXA", {Variant(7001.0)}));
        EXPECT_EQ(f.Q_Origem.FieldByName("PRODUTO").AsString(),
                  "00001001 - COXA E SOBRECOXA CONGELADA CX 18 KG");
        // Box 7001 has SIF rows '0777' and '1234'; the greater, '1234', is shown.
        EXPECT_EQ(f.Q_Origem.FieldByName("CODIGO_SIF").AsString(), "1234") << "the greatest production SIF";
        ASSERT_TRUE(f.Q_Origem.Locate("NUMERO_CAIXA", {Variant(7002.0)}));
        EXPECT_EQ(f.Q_Origem.FieldByName("CODIGO_SIF").AsString(), "4321") << "else the lot's";
        EXPECT_EQ(f.Q_Origem.FieldByName("PESO").DisplayFormat, "##,###,##0.0");
        // 801 has no boxes yet, so its list is empty and the backward button is disabled.
        EXPECT_TRUE(f.Q_Destino.IsEmpty());
        EXPECT_TRUE(f.btnOrigemDestino->isEnabled());
        EXPECT_FALSE(f.btnDestinoOrigem->isEnabled()) << "the destination has no rows";
        Marca(f.Q_Origem, *f.dbgOrigem, {7001, 7003});
        FotoTransferenciaCaixas(f, "TF_ExportacaoProdutosExpedidos");

        // One product: only its item's boxes.
        d.Type("Edt_ItemOrigem", "2001");
        d.Leave();
        EXPECT_EQ(f.lb_ItemOrigem->Caption(), "FILÉ DE PEITO RESFRIADO KG");
        EXPECT_EQ(f.Q_Origem.RecordCount(), 2);
    });
}

TEST_F(TransferenciaCaixas, MovingABoxBackDeletesTheTransferRowInsteadOfWritingASecond) {
    Mostra([&](TF_ExportacaoProdutosExpedidos& f, FormDriver& d) {
        Escolhe(d, 501, 503);
        // 7002 goes to 503 and then back to 501. The first move writes one transfer row; the
        // return deletes it instead of adding a second.
        Marca(f.Q_Origem, *f.dbgOrigem, {7002});
        dialogs.Message(kCaixasPerguntaSelecionadas, mrYes);
        d.Click("btnOrigemDestino");
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.CONTROLE_ETIQUETA"), 1);
        Marca(f.Q_Destino, *f.dbgDestino, {7002});
        dialogs.Message(kCaixasPerguntaSelecionadas, mrYes);
        d.Click("btnDestinoOrigem");
    });
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.CONTROLE_ETIQUETA"), 0);
    EXPECT_EQ(
        Number("SELECT SEQUENCIAL_ITEM_PEDIDO FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 7002"),
        511)
        << "back on the item of its product";
}

TEST_F(TransferenciaCaixas, APartialMoveListsTheMissingProductsOnceAndRecordsOnlyTheMovedBoxes) {
    Mostra([&](TF_ExportacaoProdutosExpedidos& f, FormDriver& d) {
        // 503 has an item only for product 101, so "all" moves 7001–7003 and keeps 7004 and 7005
        // (product 2001) on 501.
        Escolhe(d, 501, 503);
        dialogs.Message(kCaixasPerguntaTodas, mrYes);
        // The product left behind is named once, after a "\r", even though two of its boxes failed
        // to move.
        dialogs.Message(MsgDlgType::Information,
                        "Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser "
                        "transferidos.\r00002001 - FILÉ DE PEITO RESFRIADO KG");
        d.Click("btnOrigemDestinoTodos");
        EXPECT_EQ(f.Todos(), 1);
        EXPECT_EQ(f.Q_Origem.RecordCount(), 2) << "the 2001 boxes stay";
        EXPECT_EQ(f.Q_Destino.RecordCount(), 3);
    });
    EXPECT_EQ(
        One("SELECT GROUP_CONCAT(NUMERO_CAIXA) FROM (SELECT NUMERO_CAIXA FROM ZANTO_VEN.CONTROLE_ETIQUETA "
            "ORDER BY NUMERO_CAIXA)"),
        "7001,7002,7003");
    // Consistency row 902 belongs to box 7004, which did not move, so it stays.
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE ID_ITEM_PEDIDO_LOTE = 902"),
        1);
}

TEST_F(TransferenciaCaixas, AFlaggedCategoryDropsTheMovedBoxesConsistencyRowsOnly) {
    // Setting GERA_CONSISTENCIA_ENTRADA on category 1 makes the move drop the moved boxes'
    // consistency rows.
    Exec("UPDATE ZANTO_VEN.CATEGORIA_PEDIDO SET GERA_CONSISTENCIA_ENTRADA = 1 WHERE "
         "SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Mostra([&](TF_ExportacaoProdutosExpedidos& f, FormDriver& d) {
        Escolhe(d, 501, 503);
        dialogs.Message(kCaixasPerguntaTodas, mrYes);
        // Only a fragment of the left-behind message is matched; its full text is checked in the
        // partial-move test.
        dialogs.Message(MsgDlgType::Information, "não puderam ser transferidos");
        d.Click("btnOrigemDestinoTodos");
    });
    // Row 901 belongs to box 7001, which moved, so it is gone.
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE ID_ITEM_PEDIDO_LOTE = 901"),
        0);
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE ID_ITEM_PEDIDO_LOTE = 902"),
        1)
        << "box 7004 did not move";
}

// ---- two clerks on one pair of orders ----------------------------------------------------

// A screen not shown, both orders and both item fields 0 left.
TF_ExportacaoProdutosExpedidos* CaixasAbreSemMostrar(long long origem, long long destino) {
    // The exit handlers are called directly in the same order Escolhe types the fields. The item
    // edits keep their initial value, treated as 0, so both lists show every product.
    auto* f = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    f->nedtPedOrigem->SetValue(static_cast<double>(origem));
    f->nedtPedOrigemExit(f->nedtPedOrigem);
    f->nedtPedDestino->SetValue(static_cast<double>(destino));
    f->nedtPedDestinoExit(f->nedtPedDestino);
    f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
    f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
    return f;
}

struct CaixasDoisCaso {
    const char* nome;
    long long destinoPrimeiro; // where the first clerk moves box 7001
    long long destinoAtrasado; // where the other moves 7001 and 7002
    const char* ondeFica;      // the table box 7001 must be found in afterwards
    long long itemFica;        // and its item there
    const char* controle;      // the transfer rows, box:origin>destination
};

// Both clerks read 501's boxes; one moves 7001 first. The other's list still
// shows it on 501: its move of 7001 and 7002 moves 7002 only, leaves 7001
// where the first clerk put it and leaves the first clerk's transfer row.
TEST_F(TransferenciaCaixas, ABoxAnotherClerkMovedMeanwhileIsNeitherMovedNorRecordedAgain) {
    const CaixasDoisCaso casos[] = {
        {"to the same local order", 503, 503, "ZANTO_VEN.ITEM_PEDIDO_LOTE", 531, "7001:501>503,7002:501>503"},
        {"to the same master order", 801, 801, "MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE", 8011,
         "7001:501>801,7002:501>801"},
        {"to another local order", 504, 503, "ZANTO_VEN.ITEM_PEDIDO_LOTE", 541, "7001:501>504,7002:501>503"},
    };
    for (const CaixasDoisCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        // The late clerk's screen is opened first, so its lists are read before the other clerk
        // changes anything.
        auto* atrasado = CaixasAbreSemMostrar(501, c.destinoAtrasado);
        auto* primeiro = CaixasAbreSemMostrar(501, c.destinoPrimeiro);
        Marca(primeiro->Q_Origem, *primeiro->dbgOrigem, {7001});
        dialogs.Message(kCaixasPerguntaSelecionadas, mrYes);
        primeiro->btnOrigemDestino->Click();
        // The first screen is freed before the late one moves, so only the database links the two.
        primeiro->Free();

        Marca(atrasado->Q_Origem, *atrasado->dbgOrigem, {7001, 7002});
        dialogs.Message(kCaixasPerguntaSelecionadas, mrYes);
        atrasado->btnOrigemDestino->Click();
        // Both queued questions must have been used: one by each screen.
        dialogs.Verify();
        // Even though 7001 was skipped, the late screen reloads and no longer lists it on 501.
        EXPECT_FALSE(atrasado->Q_Origem.Locate("NUMERO_CAIXA", {Variant(7001.0)})) << "the lists reloaded";
        atrasado->Free();

        const std::string caixa = " WHERE NUMERO_CAIXA = 7001";
        // Box 7001 exists once, on the first clerk's target, and was not copied a second time.
        EXPECT_EQ(Number(std::string("SELECT COUNT(*) FROM ") + c.ondeFica + caixa), 1) << "one copy";
        EXPECT_EQ(Number(std::string("SELECT SEQUENCIAL_ITEM_PEDIDO FROM ") + c.ondeFica + caixa),
                  c.itemFica);
        EXPECT_EQ(
            One("SELECT GROUP_CONCAT(X) FROM (SELECT NUMERO_CAIXA || ':' || SEQUENCIAL_PEDIDO_ORIGEM || "
                "'>' || SEQUENCIAL_PEDIDO_DESTINO X FROM ZANTO_VEN.CONTROLE_ETIQUETA ORDER BY NUMERO_CAIXA)"),
            c.controle)
            << "each box's transfer recorded once";
    }
}

// ---- refusals --------------------------------------------------------------------------

// A code past the integer it is bound as gets our message and runs no query:
// the lists stay as they were.
TEST_F(TransferenciaCaixas, ACodeOutsideItsColumnsRangeIsRefusedBeforeAnyQuery) {
    struct Caso {
        const char* campo;
        const char* valor;
    };
    // 3000000000 lies past a 32-bit int's 2147483647, and -3000000000 below its minimum.
    // 30000000000000000000 lies past a signed 64-bit 9223372036854775807.
    for (const Caso& c :
         {Caso{"Edt_ItemOrigem", "3000000000"}, Caso{"Edt_ItemDestino", "3000000000"},
          Caso{"Edt_ItemOrigem", "-3000000000"}, Caso{"nedtPedOrigem", "30000000000000000000"},
          Caso{"nedtPedDestino", "30000000000000000000"}}) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
        Mostra([&](TF_ExportacaoProdutosExpedidos& f, FormDriver& d) {
            // Lists are opened first, so the checks below prove that the refusal ran no query and
            // left them as they were.
            Escolhe(d, 501, 801);
            ASSERT_EQ(f.Q_Origem.RecordCount(), 5);
            const int destino = f.Q_Destino.RecordCount();
            dialogs.Message(MsgDlgType::Error, "Código fora da faixa permitida!");
            d.Type(c.campo, c.valor);
            d.Leave();
            EXPECT_EQ(f.Q_Origem.RecordCount(), 5);
            EXPECT_EQ(f.Q_Destino.RecordCount(), destino);
            // The focus stays on the field that holds the out-of-range value.
            EXPECT_EQ(d.ActiveName(), c.campo) << "the focus stays on the field";
        });
    }
    // No case in the loop may leave a transfer row.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.CONTROLE_ETIQUETA"), 0);
}

TEST_F(TransferenciaCaixas, AnOrderTypedAndNotLeftIsCheckedBeforeAMove) {
    Mostra([&](TF_ExportacaoProdutosExpedidos& f, FormDriver& d) {
        Escolhe(d, 501, 503);
        Marca(f.Q_Origem, *f.dbgOrigem, {7001});
        // TypeAndStay leaves 999 in the origin without running its exit, so only the move button's
        // own check can catch it.
        d.TypeAndStay("nedtPedOrigem", "999");
        dialogs.Message(MsgDlgType::Error, "Pedido Inexistente ou já Faturado!");
        d.Click("btnOrigemDestino");
    });
    EXPECT_EQ(
        Number("SELECT SEQUENCIAL_ITEM_PEDIDO FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 7001"),
        511);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.CONTROLE_ETIQUETA"), 0);
}

// The destination item typed and not left restricts the move to its item:
// only the fillet box goes, the thigh box is listed as left behind.
TEST_F(TransferenciaCaixas, ADestinationItemTypedAndNotLeftRestrictsTheMove) {
    Mostra([&](TF_ExportacaoProdutosExpedidos& f, FormDriver& d) {
        Escolhe(d, 501, 801);
        Marca(f.Q_Origem, *f.dbgOrigem, {7001, 7004});
        // The typed 2001 makes the move target only item 8012, for product 102. Box 7004 goes, and
        // 7001 (product 101) is reported as left behind.
        d.TypeAndStay("Edt_ItemDestino", "2001");
        dialogs.Message(kCaixasPerguntaSelecionadas, mrYes);
        dialogs.Message(MsgDlgType::Information,
                        "Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser "
                        "transferidos.\r00001001 - COXA E SOBRECOXA CONGELADA CX 18 KG");
        d.Click("btnOrigemDestino");
        // The check at the move also filled the destination item's label.
        EXPECT_EQ(f.Lb_ItemDestino->Caption(), "FILÉ DE PEITO RESFRIADO KG");
    });
    EXPECT_EQ(
        Number("SELECT SEQUENCIAL_ITEM_PEDIDO FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = "
               "7004"),
        8012);
    EXPECT_EQ(
        Number("SELECT SEQUENCIAL_ITEM_PEDIDO FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 7001"),
        511);
}

// Another destination typed and not left: its leave step closes the
// destination list, so the move the clerk pressed is no longer offered;
// nothing is asked nor moved until its item is chosen.
TEST_F(TransferenciaCaixas, AnotherDestinationTypedAndNotLeftStopsTheMoveUntilItsListIsOpen) {
    Mostra([&](TF_ExportacaoProdutosExpedidos& f, FormDriver& d) {
        Escolhe(d, 501, 801);
        // Destination item 1001 is left so the destination list is open before the order changes.
        d.Type("Edt_ItemDestino", "1001");
        d.Leave();
        Marca(f.Q_Origem, *f.dbgOrigem, {7001});
        // Typing 503 without leaving; the button click then runs the destination's exit, which
        // looks 503 up locally and closes its list.
        d.TypeAndStay("nedtPedDestino", "503");
        d.Click("btnOrigemDestino");
        EXPECT_EQ(f.LinkPedidoDestino(), "LOCAL") << "the typed order was looked up";
        EXPECT_FALSE(f.Q_Destino.Active());
        // With the destination list closed, the move button is disabled, so the click asks nothing
        // and moves nothing.
        EXPECT_FALSE(f.btnOrigemDestino->isEnabled());
    });
    EXPECT_EQ(
        Number("SELECT SEQUENCIAL_ITEM_PEDIDO FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 7001"),
        511);
}

struct CaixasPedidoCaso {
    const char* nome;
    long long origem, destino;
    bool cancelamento;
    const char* mensagem;   // "" accepted
    bool devolucao = false; // inside the goods-return wizard
};

TEST_F(TransferenciaCaixas, TheOrderLeaveStepsRefuseWhatCannotTakePart) {
    // Order 504 is marked 'F' here to stand in the cases below as the invoiced local order.
    Exec("UPDATE ZANTO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 504");
    const CaixasPedidoCaso casos[] = {
        {"an unknown origin", 999, 0, false, "Pedido Inexistente ou já Faturado!"},
        {"an invoiced origin", 504, 0, false, "Pedido Inexistente ou já Faturado!"},
        {"an invoiced origin when cancelling an invoice", 504, 0, true, ""},
        {"an invoiced master origin", 803, 0, false, "Pedido Inexistente ou já Faturado!"},
        {"a master origin", 802, 0, false, ""},
        {"a cancelled destination", 501, 505, false, "Pedido Inexistente, Cancelado ou já Faturado!"},
        {"an invoiced destination", 501, 504, true, "Pedido Inexistente, Cancelado ou já Faturado!"},
        {"the same order on both sides", 501, 501, false, "Pedido de Origem e Destino iguais, verifique!"},
        {"a destination without items", 501, 507, false, ""},
        // The wizard's returned order is invoiced, on either side; its
        // destination still may not be.
        {"an invoiced origin inside the wizard", 504, 0, false, "", true},
        {"an invoiced master origin inside the wizard", 803, 0, false, "", true},
        {"an invoiced destination inside the wizard", 501, 504, false,
         "Pedido Inexistente, Cancelado ou já Faturado!", true},
    };
    // No case writes anything, so the loop reuses one seed and creates a new form for each case.
    for (const CaixasPedidoCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* f = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
        // Cancellation mode relaxes the invoiced check for the origin only: with the mode on, "an
        // invoiced destination" is still refused.
        f->executandoCancelamentoNFe = c.cancelamento;
        f->executandoDevolucao = c.devolucao;
        const bool erro = *c.mensagem != 0;
        // The error is queued before the exit that raises it.
        if (erro) dialogs.Message(MsgDlgType::Error, c.mensagem);
        f->nedtPedOrigem->SetValue(static_cast<double>(c.origem));
        if (c.destino == 0) {
            if (erro)
                EXPECT_THROW(f->nedtPedOrigemExit(f->nedtPedOrigem), EAbort);
            else
                EXPECT_NO_THROW(f->nedtPedOrigemExit(f->nedtPedOrigem));
            // A refused origin leaves no link; an accepted one records the side it was found on.
            EXPECT_EQ(f->LinkPedidoOrigem().empty(), erro);
        } else {
            f->nedtPedOrigemExit(f->nedtPedOrigem);
            f->nedtPedDestino->SetValue(static_cast<double>(c.destino));
            if (erro) {
                EXPECT_THROW(f->nedtPedDestinoExit(f->nedtPedDestino), EAbort);
            } else {
                f->nedtPedDestinoExit(f->nedtPedDestino);
                // An accepted destination gets item 1001 so its list opens; the expected list is
                // open and empty. For 507, which has no items, that means nothing to show.
                f->Edt_ItemDestino->SetValue(1001);
                f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
                EXPECT_TRUE(f->Q_Destino.Active());
                EXPECT_TRUE(f->Q_Destino.IsEmpty());
            }
            // A refused destination must not open its list.
            EXPECT_FALSE(f->Q_Destino.Active() && erro) << "nothing opened";
        }
        dialogs.Verify();
        f->Free();
    }
    auto* f = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    // With the origin at 0, the exit raises nothing and sets the label to "-".
    f->nedtPedOrigemExit(f->nedtPedOrigem);
    EXPECT_EQ(f->lblPedidoOrigem->Caption(), "-") << "order 0";
    f->Free();
}

struct CaixasItemCaso {
    const char* nome;
    const char* preparo;
    long long produto;
    const char* mensagem;
};

TEST_F(TransferenciaCaixas, AllItemsOfAnOriginWithACompositeOrSimilarProductAreRefused) {
    const CaixasItemCaso casos[] = {
        {"a product not on the order", "", 1002, "Item Pedido inexistente!"},
        {"a composite product",
         "UPDATE ZANTO_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 102", 0,
         "O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"},
        {"a virtual composition's material",
         "UPDATE ZANTO_VEN.PRODUTO SET CODIGO_MATERIAL = 5 WHERE SEQUENCIAL_PRODUTO = 101; INSERT INTO "
         "ZANTO_MAT.COMPOSICAO_VIRTUAL (CODIGO_MATERIAL, COMPOSICAO_VIRTUAL) VALUES (5, 1)",
         0, "O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"},
        {"a similar product",
         "INSERT INTO ZANTO_VEN.GRUPO_PRODUTO (ID_GRUPO_PRODUTO, SEQUENCIAL_PRODUTO, "
         "SEQUENCIAL_PRODUTO_SUBSTITUIDO) "
         "VALUES (1, 103, 102)",
         0, "O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"},
        {"one product of a composite order",
         "UPDATE ZANTO_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 102", 1001, ""},
    };
    // Each case reseeds, because the preparations change products for good.
    for (const CaixasItemCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        // The composite flag, the virtual composition and the product group each change 501's
        // products before its origin is left.
        if (*c.preparo) Exec(c.preparo);
        auto* f = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
        f->nedtPedOrigem->SetValue(501);
        f->nedtPedOrigemExit(f->nedtPedOrigem);
        f->Edt_ItemOrigem->SetValue(static_cast<double>(c.produto));
        // With item 0 (every product), a composite or similar product anywhere in 501 refuses the
        // whole order. Choosing 1001 alone is accepted and lists 511's three boxes.
        if (*c.mensagem) {
            dialogs.Message(MsgDlgType::Error, c.mensagem);
            EXPECT_THROW(f->Edt_ItemOrigemExit(f->Edt_ItemOrigem), EAbort);
            // A refused item leaves its label empty and the origin list closed.
            EXPECT_EQ(f->lb_ItemOrigem->Caption(), "");
            EXPECT_FALSE(f->Q_Origem.Active());
        } else {
            f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
            EXPECT_EQ(f->Q_Origem.RecordCount(), 3);
        }
        dialogs.Verify();
        f->Free();
    }
}

struct CaixasPassoCaso {
    const char* nome;
    long long itemOrigem, itemDestino;
    bool marca;
    const char* mensagem;
};

TEST_F(TransferenciaCaixas, TheTransferChecksWriteNothingAndLeaveBothLists) {
    // 501 is marked 'F' so the third case meets an invoiced source at the move.
    Exec("UPDATE ZANTO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 501");
    const CaixasPassoCaso casos[] = {
        {"nothing marked", 0, 0, false,
         "Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"},
        {"an origin item without a destination item", 1001, 0, true, "Selecione o item de destino!"},
        {"an invoiced source", 0, 0, true, "Não é permitido exportar caixas de Pedidos já Faturados!"},
    };
    for (const CaixasPassoCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* f = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
        // The origin was chosen before it was invoiced.
        f->executandoCancelamentoNFe = true;
        f->nedtPedOrigem->SetValue(501);
        f->nedtPedOrigemExit(f->nedtPedOrigem);
        f->executandoCancelamentoNFe = false;
        f->nedtPedDestino->SetValue(503);
        f->nedtPedDestinoExit(f->nedtPedDestino);
        f->Edt_ItemOrigem->SetValue(static_cast<double>(c.itemOrigem));
        f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
        f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
        // Only the cases that mark a row select row 0, which is one of 511's boxes.
        if (c.marca) f->dbgOrigem->SetRowSelected(0, true);
        dialogs.Message(kCaixasPerguntaSelecionadas, mrYes);
        dialogs.Message(MsgDlgType::Error, c.mensagem);
        f->btnOrigemDestino->Click();
        dialogs.Verify();
        // After every refusal, item 511 still has its three boxes and no transfer row exists.
        EXPECT_EQ(
            Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 511"), 3);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.CONTROLE_ETIQUETA"), 0);
        // The selection is kept exactly as it was: one row or none.
        EXPECT_EQ(f->dbgOrigem->SelectedRows().size(), c.marca ? 1u : 0u) << "the list as it was";
        f->Free();
    }
}

TEST_F(TransferenciaCaixas, AnInvoicedSourceMovesInsideTheWizard) {
    auto* f = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    // Wizard mode accepts an invoiced source at the move as well as at the leave step.
    f->executandoDevolucao = true;
    f->nedtPedOrigem->SetValue(501);
    f->nedtPedOrigemExit(f->nedtPedOrigem);
    f->nedtPedDestino->SetValue(503);
    f->nedtPedDestinoExit(f->nedtPedDestino);
    f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
    f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
    // Invoiced once the lists were open.
    Exec("UPDATE ZANTO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 501");
    f->dbgOrigem->SetRowSelected(0, true);
    dialogs.Message(kCaixasPerguntaSelecionadas, mrYes);
    f->btnOrigemDestino->Click();
    dialogs.Verify();
    f->Free();
    EXPECT_EQ(
        Number("SELECT SEQUENCIAL_ITEM_PEDIDO FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 7001"),
        531);
    // In wizard mode the source item is not recomputed: 511's QUANTIDADE_EXPEDIDO stays empty.
    EXPECT_EQ(
        Text("SELECT QUANTIDADE_EXPEDIDO FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 511"), "")
        << "the returned order's items are the return's package's";
}

// ---- transactions ----------------------------------------------------------------------

TEST_F(TransferenciaCaixas, InsideTheHostsTransactionItWorksInASavepointTheHostCommitsOrRollsBack) {
    // The host's transaction is open before the screen runs; the transfer must neither commit nor
    // roll it back.
    db->StartTransaction();
    // The host's own write on 503. Once the host rolls back, it returns to the seed's 468, which
    // proves the transfer did not commit it.
    Exec("UPDATE ZANTO_VEN.PEDIDO SET VALOR = 999 WHERE SEQUENCIAL_PEDIDO = 503");
    Mostra([&](TF_ExportacaoProdutosExpedidos& f, FormDriver& d) {
        Escolhe(d, 501, 801);
        Marca(f.Q_Origem, *f.dbgOrigem, {7001});
        dialogs.Message(kCaixasPerguntaSelecionadas, mrYes);
        d.Click("btnOrigemDestino");
    });
    EXPECT_TRUE(db->InTransaction()) << "the host's transaction still open";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 7001"), 1);
    db->Rollback();
    // After the host's rollback, the box is gone from the master and back locally, and no transfer
    // row remains.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 7001"), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 7001"), 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.CONTROLE_ETIQUETA"), 0);
    EXPECT_EQ(Number("SELECT VALOR FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 503"), 468);
}

TEST_F(TransferenciaCaixas, AFailureAtTheThirdBoxUndoesOnlyTheTransfersWritesAndSwitchesReplicationOff) {
    // The master refuses the third box.
    Exec("CREATE TEMP TRIGGER TESTE_TRANSFERENCIA_RECUSA BEFORE INSERT ON MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE "
         "WHEN NEW.NUMERO_CAIXA = 7003 BEGIN SELECT RAISE(ABORT, 'ORA-20001: caixa recusada pela matriz'); "
         "END");
    db->StartTransaction();
    Exec("UPDATE ZANTO_VEN.PEDIDO SET VALOR = 999 WHERE SEQUENCIAL_PEDIDO = 503");
    Mostra([&](TF_ExportacaoProdutosExpedidos& f, FormDriver& d) {
        Escolhe(d, 501, 801);
        dialogs.Message(kCaixasPerguntaTodas, mrYes);
        d.Click("btnOrigemDestinoTodos");
        // The refusal reaches the application handler once; UmErro consumes it so TearDown does
        // not fail.
        EXPECT_NE(UmErro().find("caixa recusada pela matriz"), std::string::npos);
        EXPECT_EQ(f.Q_Origem.RecordCount(), 5) << "reloaded: every box back where it was";
        EXPECT_TRUE(f.Q_Destino.Active());
        EXPECT_TRUE(f.Q_Destino.IsEmpty());
    });
    EXPECT_TRUE(db->InTransaction());
    // The host's write survives; only the transfer's own writes are undone.
    EXPECT_EQ(Number("SELECT VALOR FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 503"), 999)
        << "the host's write";
    // All five boxes are back on 501's items, and none is on 801's.
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (511, 512)"),
        5);
    EXPECT_EQ(
        Number(
            "SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (8011, "
            "8012)"),
        0);
    // Replication mode is switched off on both sides even after the failure.
    EXPECT_FALSE(Replicando(hostdb::Lado::Local));
    EXPECT_FALSE(Replicando(hostdb::Lado::Master));
}

// The master gone (detached) inside the host's transaction, at the
// origin's leave step or at the box copy: the error, both replication
// flags off, the local side as it was, the host's transaction open.
TEST_F(TransferenciaCaixas, TheMasterGoneAtALeaveStepOrTheCopyLeavesTheLocalSideAndTheHostsTransaction) {
    auto* f = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    // The copy's lists, read while the master was there.
    f->nedtPedOrigem->SetValue(501);
    f->nedtPedOrigemExit(f->nedtPedOrigem);
    f->nedtPedDestino->SetValue(801);
    f->nedtPedDestinoExit(f->nedtPedDestino);
    f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
    f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
    ASSERT_EQ(f->Q_Origem.RecordCount(), 5);
    // The master is detached before the host's transaction starts; g then meets the missing master
    // at its origin's leave step.
    Exec("DETACH DATABASE MASTER");
    db->StartTransaction();
    Exec("UPDATE ZANTO_VEN.PEDIDO SET VALOR = 999 WHERE SEQUENCIAL_PEDIDO = 503");

    auto* g = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    g->nedtPedOrigem->SetValue(802);
    // Any exception will do at the leave step; the host's transaction must still be open
    // afterwards.
    EXPECT_ANY_THROW(g->nedtPedOrigemExit(g->nedtPedOrigem)) << "the leave step";
    g->Free();
    EXPECT_TRUE(db->InTransaction());

    dialogs.Message(kCaixasPerguntaTodas, mrYes);
    // The button is enabled by hand so the click reaches the copy.
    f->btnOrigemDestinoTodos->setEnabled(true);
    try {
        f->btnOrigemDestinoTodos->Click();
        ADD_FAILURE() << "the copy went through without the master";
    } catch (const EAbort&) {
        ADD_FAILURE() << "refused silently";
    } catch (const std::exception&) {
    }
    dialogs.Verify();
    f->Free();
    EXPECT_TRUE(db->InTransaction()) << "the host's transaction stays open";
    EXPECT_EQ(Number("SELECT VALOR FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 503"), 999)
        << "the host's write";
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (511, 512)"),
        5);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.CONTROLE_ETIQUETA"), 0);
    EXPECT_FALSE(Replicando(hostdb::Lado::Local));
    EXPECT_FALSE(Replicando(hostdb::Lado::Master));
    db->Rollback();
}

// No transaction open: the transfer's own is rolled back, nothing of the
// first two boxes stays on either side and none is left open.
TEST_F(TransferenciaCaixas, AFailureAtTheThirdBoxInItsOwnTransactionLeavesBothSidesAsTheyWere) {
    Exec("CREATE TEMP TRIGGER TESTE_TRANSFERENCIA_RECUSA_PROPRIA BEFORE INSERT ON "
         "MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE WHEN NEW.NUMERO_CAIXA = 7003 BEGIN SELECT RAISE(ABORT, "
         "'ORA-20001: caixa recusada pela matriz'); END");
    // No host transaction here: the transfer opens its own, and the failure must roll it back
    // fully.
    Mostra([&](TF_ExportacaoProdutosExpedidos& f, FormDriver& d) {
        Escolhe(d, 501, 801);
        dialogs.Message(kCaixasPerguntaTodas, mrYes);
        d.Click("btnOrigemDestinoTodos");
        EXPECT_NE(UmErro().find("caixa recusada pela matriz"), std::string::npos);
        EXPECT_EQ(f.Q_Origem.RecordCount(), 5);
        // The screen stays usable after the failure.
        EXPECT_TRUE(f.btnOrigemDestinoTodos->isEnabled()) << "the screen usable";
    });
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (511, 512)"),
        5);
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN "
               "(8011, 8012)"),
        0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.CONTROLE_ETIQUETA"), 0);
    EXPECT_FALSE(Replicando(hostdb::Lado::Local));
    EXPECT_FALSE(Replicando(hostdb::Lado::Master));
}

// ---- the invoice-cancellation mode and its undo -------------------------------------------

TEST_F(TransferenciaCaixas, EitherOrderZeroDoesNothing) {
    auto* f = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    // A zero on either side makes both calls do nothing, and cancellation mode stays off.
    f->SetarPedidoOrigemDestino(0, 503);
    f->SetarPedidoOrigemDestino(501, 0);
    EXPECT_FALSE(f->executandoCancelamentoNFe);
    // The undo reports success for a zero on either side and moves nothing.
    EXPECT_TRUE(f->DesfazerTransferenciaPedidoOrigemDestino(0, 503));
    EXPECT_TRUE(f->DesfazerTransferenciaPedidoOrigemDestino(501, 0));
    f->Free();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 511"),
              3);
}

TEST_F(TransferenciaCaixas, TheCancellationMovesEverythingUnaskedAndTheUndoBringsItBack) {
    auto* f = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    // The script is registered before SetarPedidoOrigemDestino because that call shows the screen
    // modally. By the time the script runs, every box has already moved without a question.
    dialogs.Modal<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos& t) {
        EXPECT_TRUE(t.Q_Origem.IsEmpty()) << "moved at the show, no question";
        EXPECT_EQ(t.Q_Destino.RecordCount(), 5);
        EXPECT_FALSE(t.nedtPedOrigem->isEnabled()) << "nothing left for the clerk";
        EXPECT_FALSE(t.btnPsqPedOrigem->isEnabled());
        FotoTransferenciaCaixas(t, "TF_ExportacaoProdutosExpedidos_Cancelamento");
        return mrOk;
    });
    f->SetarPedidoOrigemDestino(501, 801);
    // The flag is set because the origin was emptied.
    EXPECT_TRUE(f->vFinalizadaTransferencia);
    EXPECT_EQ(
        Text("SELECT QUANTIDADE_EXPEDIDO FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 511"), "")
        << "the source not recomputed in the cancellation mode";
    f->Free();

    auto* u = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    // A separate form undoes the transfer: all five boxes are back on 511 and 512, and the master
    // keeps only 802's two.
    EXPECT_TRUE(u->DesfazerTransferenciaPedidoOrigemDestino(501, 801));
    u->Free();
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (511, 512)"),
        5);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE"), 2) << "802's own";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.CONTROLE_ETIQUETA"), 0) << "the undo deleted the rows";
}

TEST_F(TransferenciaCaixas, ACompositeOriginIsLeftToTheClerkAndTheUndoOnlyReports) {
    // Product 102 made composite turns 501 into a composite origin, so the cancellation's
    // automatic move is skipped.
    Exec("UPDATE ZANTO_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 102");
    auto* f = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    // At the show, the origin list is closed and the item fields are enabled for the clerk; the
    // destination search is disabled.
    dialogs.Modal<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos& t) {
        EXPECT_FALSE(t.Q_Origem.Active()) << "nothing moved automatically";
        EXPECT_TRUE(t.Edt_ItemOrigem->isEnabled());
        EXPECT_TRUE(t.b_item_origem->isEnabled());
        EXPECT_FALSE(t.btnPsqPedDestino->isEnabled());
        return mrOk;
    });
    f->SetarPedidoOrigemDestino(501, 503);
    EXPECT_FALSE(f->vFinalizadaTransferencia) << "boxes left in the origin";
    f->Free();

    // Boxes left in the destination: the message, False; none: True.
    Exec("UPDATE ZANTO_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 531 WHERE NUMERO_CAIXA = 7001");
    auto* u = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    dialogs.Message(MsgDlgType::Error, kMensagemRestaramItens);
    EXPECT_FALSE(u->DesfazerTransferenciaPedidoOrigemDestino(501, 503));
    EXPECT_EQ(
        Number("SELECT SEQUENCIAL_ITEM_PEDIDO FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 7001"),
        531);
    Exec("UPDATE ZANTO_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 511 WHERE NUMERO_CAIXA = 7001");
    // With 7001 back on 511, nothing is left at 503 and the undo returns true.
    EXPECT_TRUE(u->DesfazerTransferenciaPedidoOrigemDestino(501, 503));
    u->Free();
}

// Orders on the master: the undo counts the boxes left at the destination
// on the side it was found on, and the close reads a master origin's
// products there.
TEST_F(TransferenciaCaixas, TheUndoAndTheCloseReadTheSideTheirOrderWasFoundOn) {
    // Product 102 is made composite on both sides, so the automatic move is skipped wherever the
    // origin is read.
    Exec("UPDATE ZANTO_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 102");
    Exec("UPDATE MASTER.ZANTO_VEN__PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 102");
    // Box 7001 moved by hand to the master's 801.
    Bloco("BEGIN ZANTO.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; END;");
    Exec("INSERT INTO MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
         "ID_LOTE, "
         "PESO, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_EMBALAGEM, LIBERADO, "
         "USUARIO_CRIACAO) VALUES (800009, 8011, 31, 18.2, 7001, 46025, 101, 1, 0.4, 0, 'EXPEDICAO')");
    Bloco("BEGIN ZANTO.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; END;");
    // Box 7001 now exists only on the master's item 8011, as if it had been moved by hand.
    Exec("DELETE FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 7001");

    auto* u = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    dialogs.Message(MsgDlgType::Error, kMensagemRestaramItens);
    // The undo finds 801 at the master and counts the box left there; it reports and moves
    // nothing.
    EXPECT_FALSE(u->DesfazerTransferenciaPedidoOrigemDestino(501, 801));
    dialogs.Verify();
    EXPECT_EQ(u->LinkPedidoDestino(), "REMOTO");
    u->Free();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 7001"), 1)
        << "the undo only reports";

    // 801, composite at the master and without boxes, closed by the clerk:
    // its transfer is finished.
    auto* f = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    Bloco("BEGIN ZANTO.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; END;");
    Exec("DELETE FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 7001");
    Bloco("BEGIN ZANTO.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; END;");
    dialogs.Modal<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos& t) {
        EXPECT_EQ(t.LinkPedidoOrigem(), "REMOTO");
        return mrOk;
    });
    f->SetarPedidoOrigemDestino(801, 503);
    dialogs.Verify();
    // The composite origin 801 has no boxes left at the master, so closing the screen marks the
    // transfer finished.
    EXPECT_TRUE(f->vFinalizadaTransferencia);
    f->Free();
}

// A user barred from altering: the cancellation's automatic move and the
// undo's are refused like the buttons, nothing moves, and neither reports
// the boxes as moved.
TEST_F(TransferenciaCaixas, WithoutTheRightToAlterTheCancellationAndTheUndoMoveNothing) {
    // Rights is called for the seed user with update set; the information dialog queued below is
    // expected from both calls.
    Rights(hostdb::testing::kSeedUser, {.update = true});
    auto* f = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    dialogs.Message(MsgDlgType::Information, "Usuário não possui permissão para alterar o registro !");
    dialogs.Modal<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos& t) {
        // At the show, all five boxes are still on the origin, and the destination list is still
        // opened.
        EXPECT_EQ(t.Q_Origem.RecordCount(), 5) << "nothing moved at the show";
        EXPECT_TRUE(t.Q_Destino.Active()) << "the show went on";
        return mrOk;
    });
    f->SetarPedidoOrigemDestino(501, 801);
    EXPECT_FALSE(f->vFinalizadaTransferencia);
    f->Free();

    auto* u = Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    dialogs.Message(MsgDlgType::Information, "Usuário não possui permissão para alterar o registro !");
    // The undo from 503 to 802 is refused the same way: 802's two boxes stay on 8021.
    EXPECT_FALSE(u->DesfazerTransferenciaPedidoOrigemDestino(503, 802));
    u->Free();
    dialogs.Verify();
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (511, 512)"),
        5);
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 8021"),
        2);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.CONTROLE_ETIQUETA"), 0);
}

// ---- the goods-return wizard's step ------------------------------------------------------

class TransferenciaNoAssistente : public TransferenciaCaixas {
protected:
    void SetUp() override {
        TransferenciaCaixas::SetUp();
        w_ = Create<TF_DevolucaoMercadoriaAssistente>(nullptr);
        w_->contexto = &tela_;
    }
    void TearDown() override {
        w_->Free();
        TransferenciaCaixas::TearDown();
    }
    TF_DevolucaoMercadoria tela_;
    TF_DevolucaoMercadoriaAssistente* w_ = nullptr;
};

TEST_F(TransferenciaNoAssistente, AFullReinvoicingMovesEveryBoxUnseenOnceTheClerkAgrees) {
    // 501 is opened as the returned order in tela_. The arguments after it are passed as given;
    // the next test calls with the same values.
    AbreDevolucaoPedido(tela_, 501, 1, true, false);
    db->StartTransaction();
    // 801 is set as the wizard's new order, the destination of the automatic transfer.
    w_->pedido = 801;
    dialogs.Message(
        MsgDlgType::Confirmation,
        "Deseja exportar todas as caixas do pedido origem (501) para o pedido destino (801) gerado?", mrNo);
    // Answering No moves nothing.
    w_->SpeedButton22->Click();
    EXPECT_EQ(
        Number(
            "SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (8011, "
            "8012)"),
        0)
        << "No: nothing";

    dialogs.Message(MsgDlgType::Confirmation, "Deseja exportar todas as caixas do pedido origem (501)",
                    mrYes);
    // After Yes, the all-boxes question comes from the transfer itself and is answered Yes.
    dialogs.Message(kCaixasPerguntaTodas, mrYes);
    w_->SpeedButton22->Click();
    dialogs.Verify();
    EXPECT_EQ(
        Number(
            "SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (8011, "
            "8012)"),
        5);
    EXPECT_EQ(
        Text("SELECT QUANTIDADE_EXPEDIDO FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 511"), "")
        << "the returned order is not recomputed inside the wizard";
    // The wizard's transfer joins the host's transaction, so the rollback below puts all five
    // boxes back on 511 and 512.
    EXPECT_TRUE(db->InTransaction()) << "the host's transaction, uncommitted";
    db->Rollback();
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (511, 512)"),
        5);
}

// The returned order is invoiced by the time it is returned: the automatic
// transfer takes it as its origin.
TEST_F(TransferenciaNoAssistente, AnInvoicedReturnedOrderGivesItsBoxesToTheNewOrder) {
    AbreDevolucaoPedido(tela_, 501, 1, true, false);
    // 501 becomes invoiced after the return was opened; the automatic transfer still takes it as
    // origin.
    Exec("UPDATE ZANTO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 501");
    db->StartTransaction();
    w_->pedido = 801;
    dialogs.Message(MsgDlgType::Confirmation, "Deseja exportar todas as caixas do pedido origem (501)",
                    mrYes);
    dialogs.Message(kCaixasPerguntaTodas, mrYes);
    w_->SpeedButton22->Click();
    dialogs.Verify();
    EXPECT_EQ(
        Number(
            "SELECT COUNT(*) FROM MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (8011, "
            "8012)"),
        5);
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
}

TEST_F(TransferenciaNoAssistente, AnyOtherReturnShowsTheScreenOnBothOrdersWithoutTheirLeaveSteps) {
    // Opened with different arguments from the reinvoicing tests, the wizard shows the transfer
    // screen instead of moving without asking.
    AbreDevolucaoPedido(tela_, 501, 0, false, false);
    w_->pedido = 503;
    dialogs.Modal<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos& t) {
        EXPECT_TRUE(t.executandoDevolucao);
        // Both orders are filled in from the return: 501 as origin and the wizard's 503 as
        // destination.
        EXPECT_EQ(t.nedtPedOrigem->Value(), 501);
        EXPECT_EQ(t.nedtPedDestino->Value(), 503);
        EXPECT_FALSE(t.nedtPedOrigem->isEnabled()) << "its show step ran the leave step";
        EXPECT_EQ(t.lblPedidoOrigem->Caption(), "CLIENTE ALFA LTDA");
        EXPECT_FALSE(t.Q_Origem.Active()) << "no item leave step";
        return mrCancel;
    });
    w_->SpeedButton22->Click();
    dialogs.Verify();
}

} // namespace
} // namespace zanto::goods_returns
