// The goods-return wizard driven as a clerk drives it, over the goods
// returns' seed in a file database (a second connection is another
// session) and the host's goods-return screen filled from an order: the
// show per kind, the reason page, the update of the returned order inside
// the host's transaction, a failure half-way, cancel and finish, pictures
// of the twelve pages.
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "goods_returns/host_screens/host_devolucao.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "settlement/U_Instrucao_Titulo.h"

#include "hostdb/hostdb.h"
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

#include <sqlite3.h>

#include <algorithm>
#include <iostream>

namespace zanto::goods_returns {
namespace {

using zanto::testing::FormDriver;
using zanto::testing::ScratchFolder;
using zanto::testing::ScriptedResponder;

using zanto::testing::Foto;

// Each test gets host.db in its own scratch folder, seeded through the fixture's connection, plus
// a raw second connection on the same file that stands for another session. The host's
// goods-return screen serves as the wizard's context, and a fresh wizard is created for each test.
// Exceptions that reach the application are collected; any still listed at TearDown fails the
// test, so a test that expects an error must clear the list itself.
class Assistente : public hostdb::testing::StandInTest {
protected:
    Assistente() : pasta_("zanto-assistente") {}

    // Called by the base fixture for its own connection, which gets the returns' seed; synchronous
    // off skips the disk syncs at each commit, which a throwaway file does not need.
    sqlite3* OpenConnection() override {
        sqlite3* c = hostdb::OpenDatabase((pasta_ / "host.db").string());
        zanto::testing::ExecSql(c, "PRAGMA synchronous = OFF");
        hostdb::testing::ReturnsSeed().LoadInto(c);
        return c;
    }
    void SetUp() override {
        StandInTest::SetUp();
        // This connection only reads, so it sees what the fixture's connection has committed and
        // nothing of an open transaction; Fora queries through it.
        outra_ = hostdb::OpenDatabase((pasta_ / "host.db").string());
        // The previous handler is kept so TearDown can put it back after the test.
        antes_ = Application()->OnException;
        // An exception raised inside a click lands here instead of in a dialog, so a test can
        // check its text; see the injected-failure and unknown-reason tests.
        Application()->OnException = [this](TObject*, const std::exception& e) {
            erros_.push_back(e.what());
        };
        // The global searches stay up for the whole test; TearDown releases them only after the
        // wizard is freed.
        shell::CriaPesquisasGlobais();
        w_ = Create<TF_DevolucaoMercadoriaAssistente>(nullptr);
        // The wizard reads and writes the return through this pointer; showing it with a null
        // context raises (see AShowWithoutTheReturnRaisesNamingIt).
        w_->contexto = &tela_;
    }
    // The order matters: the wizard goes first, then the searches. Collected errors are reported
    // before the old handler returns. A transaction a failing test left open is rolled back before
    // the base teardown, and the second connection closes last.
    void TearDown() override {
        w_->Free();
        shell::LiberaPesquisasGlobais();
        for (const std::string& e : erros_)
            ADD_FAILURE() << "unexpected error: " << e;
        Application()->OnException = antes_;
        if (db->InTransaction()) db->Rollback();
        StandInTest::TearDown();
        sqlite3_close(outra_);
    }

    // Fills the host screen from order `pedido` for return kind `tipo`. In
    // TheContextComesFromTheOrder, integral on order 501 gives a total of 1690, and a partial
    // return of order 503 halves an item's quantity to 2.
    void Abre(double pedido, int tipo, bool integral = false, bool quebra = false) {
        AbreDevolucaoPedido(tela_, pedido, tipo, integral, quebra);
    }
    // Shows the wizard modally; `drive` runs while it is shown.
    int Mostra(std::function<int(TF_DevolucaoMercadoriaAssistente&)> drive) {
        // The drive must be queued before ShowModal, because ShowModal blocks until the wizard
        // closes.
        dialogs.Modal<TF_DevolucaoMercadoriaAssistente>(std::move(drive));
        return w_->ShowModal();
    }
    // A button is looked up by its form name, so a renamed button breaks these checks at run time,
    // not at compile time.
    static bool Ativo(FormDriver& d, const std::string& botao) {
        return d.Get<TSpeedButton>(botao).isEnabled();
    }
    // The reason typed and left, then Next.
    void Motivo(FormDriver& d, const std::string& codigo) {
        d.Type("CurrencyEdit1", codigo);
        // Focus leaves the edit before Next is clicked, as it would when the clerk tabs out.
        d.Leave();
        d.Click("SpeedButton14");
    }
    void Atualiza(FormDriver& d) {
        // Both answers are queued before the click, in the order the update raises them: the
        // confirmation answered Yes, then the completion notice. A test that needs No or an error
        // queues its own answer instead.
        dialogs.Message(MsgDlgType::Confirmation, "Confirma atualização do pedido?", mrYes)
            .Message(MsgDlgType::Information, "Processamento Concluído!");
        d.Click("B_GerarPedido");
    }
    // Goes through the second connection, so a count of 0 here while the fixture's own count is
    // higher shows the rows are not yet committed.
    long long Fora(const std::string& sql) { return zanto::testing::FirstAsNumber(outra_, sql); }

    ScratchFolder pasta_;
    sqlite3* outra_ = nullptr;
    std::function<void(TObject*, const std::exception&)> antes_;
    std::vector<std::string> erros_;
    // The host screen the wizard is shown over; Abre fills it, and the tests read its v_ fields
    // and work query after a show.
    TF_DevolucaoMercadoria tela_;
    TF_DevolucaoMercadoriaAssistente* w_ = nullptr;
    // Queued answers for message boxes and modal screens, taken in order; Done() tells whether
    // every queued answer was used.
    ScriptedResponder dialogs;

    // The instruction step's screen, closed as it shows.
    void InstrucaoFechada() {
        // Must be queued before the click that opens the instruction step, B_Instrucao or
        // SpeedButton4.
        dialogs.Modal<settlement::TF_Instrucao_Titulo>(
            [](settlement::TF_Instrucao_Titulo&) { return mrCancel; });
    }
};

TEST_F(Assistente, TheContextComesFromTheOrder) {
    Abre(501, 1, true);
    EXPECT_EQ(tela_.Empresa(), 1);
    EXPECT_EQ(tela_.v_CodigoClienteDevolucao, 11);
    EXPECT_EQ(tela_.v_NotaSaidaDevolucao, 701);
    EXPECT_EQ(tela_.v_PedidoAgrupado, 0);
    EXPECT_EQ(tela_.v_FornecedorDevolucao, 23) << "the customer's own supplier row";
    EXPECT_EQ(tela_.v_NumeroLacreDevolucao, "LACRE 448812");
    EXPECT_EQ(tela_.Q_WorkItemPedido.RecordCount(), 2);
    EXPECT_DOUBLE_EQ(tela_.v_ValorTotalDevolucao, 1690) << "boxes by their weight, kilos as they are";
    // Order 503 is grouped, so it carries no invoice of its own (0).
    Abre(503, 0);
    EXPECT_EQ(tela_.v_PedidoAgrupado, 1);
    EXPECT_EQ(tela_.v_NotaSaidaDevolucao, 0);
    EXPECT_DOUBLE_EQ(tela_.Q_WorkItemPedido.FieldByName("QUANTIDADE").AsFloat(), 2)
        << "half for a partial return";
    // The order must be readable and not cancelled; 999 is absent from the seed.
    EXPECT_THROW(Abre(505, 0), Exception) << "a cancelled order";
    EXPECT_THROW(Abre(999, 0), Exception);
}

TEST_F(Assistente, EachKindOpensOnItsPageAndTheReasonPagesCancelLeavesNothing) {
    // Each kind is opened fresh from order 501 and then cancelled, so no kind's run leaves
    // anything behind for the next.
    for (int k = 0; k < kTiposRetorno; ++k) {
        SCOPED_TRACE("kind " + std::to_string(k));
        Abre(501, k);
        // Stale values are planted before the show, so the checks inside prove the show resets the
        // abatement order to 0 and a cancel resets the finished flag.
        tela_.v_AssistenteConcluido = true;
        w_->sequencial_pedido_abatimento = 77;
        Mostra([&](TF_DevolucaoMercadoriaAssistente& f) {
            FormDriver d(f);
            EXPECT_EQ(tela_.v_AssistenteAtivo, 1);
            EXPECT_EQ(f.sequencial_pedido_abatimento, 0);
            EXPECT_FALSE(f.atualiza_item);
            EXPECT_FALSE(Ativo(d, "SpeedButton1"));
            // The instructions kind opens on Pagina5 with back and finish disabled, and its cancel
            // asks first. Every other kind opens on the reason page, where Next waits for a reason
            // and cancel asks nothing.
            if (k == kInstrucoes) {
                EXPECT_EQ(f.PaginaAtual(), "Pagina5");
                EXPECT_FALSE(Ativo(d, "SpeedButton11"));
                EXPECT_FALSE(Ativo(d, "SpeedButton8"));
                EXPECT_EQ(d.Get<TSpeedButton>("SpeedButton8").Caption(), "&Concluir");
                // Answered Yes so the cancel goes through; without this queued answer the click
                // would have no reply.
                dialogs.Message(MsgDlgType::Warning, "Todo processo já realizado será desfeito!", mrYes);
                EXPECT_TRUE(d.Click("B_Cancelar5"));
            } else {
                EXPECT_EQ(f.PaginaAtual(), "Pagina6");
                EXPECT_FALSE(Ativo(d, "SpeedButton14"));
                EXPECT_TRUE(d.Click("SpeedButton13")) << "no question on the reason page";
            }
            return mrNone;
        });
        EXPECT_FALSE(tela_.v_AssistenteConcluido);
        // Cancel empties the work table of items; the trailing message says the host removes each
        // item.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM TEMP_ITEM_PEDIDO"), 0) << "each item removed by the host";
    }
}

TEST_F(Assistente, TheReasonIsRequiredLookedUpAndTakenAsTyped) {
    Abre(501, 0);
    Mostra([&](TF_DevolucaoMercadoriaAssistente& f) {
        FormDriver d(f);
        // The required-reason message is queued before 0 is entered; Enter on 0 shows it, keeps
        // focus in the edit and leaves Next off.
        dialogs.Message(MsgDlgType::Information, "É necessário informar o motivo da Devolução!");
        d.Type("CurrencyEdit1", "0");
        d.Key(VK_RETURN);
        EXPECT_EQ(d.ActiveName(), "CurrencyEdit1");
        EXPECT_FALSE(Ativo(d, "SpeedButton14"));
        // Non-digits are dropped as typed: "1a,5" becomes "15".
        d.Type("CurrencyEdit1", "1a,5");
        EXPECT_EQ(d.Text("CurrencyEdit1"), "15") << "digits only";

        // F3 opens the global search. This queued answer moves it to code 4 and presses OK, which
        // sets the reason, its description and Next.
        dialogs.Modal<shell::TF_PesquisaGlobal2>([](shell::TF_PesquisaGlobal2& p) {
            EXPECT_TRUE(p.Query.Locate("Código", {Variant(4)}));
            FormDriver(p).Click("B_OK");
            return mrNone;
        });
        d.KeyTo("CurrencyEdit1", VK_F3);
        EXPECT_EQ(f.Motivo(), 4);
        EXPECT_EQ(d.Text("Label16"), "PRODUTO FORA DA VALIDADE");
        EXPECT_TRUE(Ativo(d, "SpeedButton14"));

        // Code 77 is not in the reason table. The label empties, but Next stays on, and the
        // unknown code is only refused later by the database (see
        // AnUnknownReasonReachesThePackageAndIsRefused).
        d.Type("CurrencyEdit1", "77");
        d.Key(VK_RETURN);
        EXPECT_EQ(d.Text("Label16"), "") << "an unknown code shows nothing";
        EXPECT_TRUE(Ativo(d, "SpeedButton14")) << "and still lets the clerk on";
        d.Click("SpeedButton14");
        // After Next comes Pagina0, and back returns to the reason page, where the cancel needs no
        // answer.
        EXPECT_EQ(f.PaginaAtual(), "Pagina0");
        d.Click("SpeedButton1");
        EXPECT_EQ(f.PaginaAtual(), "Pagina6");
        d.Click("SpeedButton13");
        return mrNone;
    });
}

// A code typed after the reason's Enter, then Next at once (the button
// takes no focus): Next checks it first, and the update records the code
// whose description the page shows.
TEST_F(Assistente, NextChecksTheReasonTypedAfterItsEnterAndTheUpdateRecordsThatCode) {
    const struct {
        const char* depois;
        bool aceito;
    } casos[] = {{"0", false}, {"2", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.depois);
        Abre(501, 0);
        // The test plays the host and opens the transaction the update writes into; the rollback
        // at the end of each case removes what it recorded.
        db->StartTransaction();
        Mostra([&](TF_DevolucaoMercadoriaAssistente& f) {
            FormDriver d(f);
            d.Type("CurrencyEdit1", "1");
            d.Key(VK_RETURN);
            EXPECT_TRUE(Ativo(d, "SpeedButton14"));
            d.Type("CurrencyEdit1", c.depois);
            if (!c.aceito) {
                dialogs.Message(MsgDlgType::Information, "É necessário informar o motivo da Devolução!");
                d.Click("SpeedButton14");
                // A refused Next stays on the reason page and turns itself off again.
                EXPECT_EQ(f.PaginaAtual(), "Pagina6");
                EXPECT_FALSE(Ativo(d, "SpeedButton14"));
                d.Click("SpeedButton13");
                return mrNone;
            }
            d.Click("SpeedButton14");
            EXPECT_EQ(f.PaginaAtual(), "Pagina0");
            // The label must show code 2's description, which is read from the reason table rather
            // than written into the test.
            EXPECT_EQ(d.Text("Label16"), Text("SELECT DESCRICAO FROM ZANTO_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE "
                                              "CODIGO_MOTIVO_DEVOLUCAO_VENDA = 2"));
            Atualiza(d);
            EXPECT_EQ(Text("SELECT CODIGO_MOTIVO_DEVOLUCAO FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"), "2");
            // Cancelling after the update still asks. Answered Yes, it closes the wizard, yet the
            // count below shows the recorded return stays until the host rolls back.
            dialogs.Message(MsgDlgType::Warning, "Todo processo já realizado será desfeito!", mrYes);
            d.Click("B_Cancelar0");
            return mrNone;
        });
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"), c.aceito ? 1 : 0);
        db->Rollback();
    }
}

TEST_F(Assistente, TheUpdateRecordsTheReturnInsideTheHostsTransaction) {
    // Order 501, kind 0, partial, with the last flag set; the update below records type "Q".
    Abre(501, 0, false, true);
    db->StartTransaction();
    Mostra([&](TF_DevolucaoMercadoriaAssistente& f) {
        FormDriver d(f);
        Motivo(d, "2");
        // A No on the confirmation writes nothing and leaves the update button on, with Next still
        // off.
        dialogs.Message(MsgDlgType::Confirmation, "Confirma atualização do pedido?", mrNo);
        d.Click("B_GerarPedido");
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"), 0);
        EXPECT_TRUE(Ativo(d, "B_GerarPedido"));
        EXPECT_FALSE(Ativo(d, "SpeedButton2"));

        Atualiza(d);
        EXPECT_TRUE(f.atualiza_item);
        EXPECT_EQ(f.tipo_devolucao, "Q");
        EXPECT_EQ(tela_.v_IdDevolucaoPedido, 1001);
        // After a successful update, that update and back are disabled and Next is enabled.
        EXPECT_FALSE(Ativo(d, "B_GerarPedido")) << "once per show";
        EXPECT_FALSE(Ativo(d, "SpeedButton1"));
        EXPECT_TRUE(Ativo(d, "SpeedButton2"));
        // COALESCE prints a null abatement order as 'null', so the check tells it apart from 0 or
        // an empty text.
        EXPECT_EQ(
            Text("SELECT SEQUENCIAL_PEDIDO || '|' || SEQUENCIAL_NOTA_SAIDA || '|' || CODIGO_MOTIVO_DEVOLUCAO "
                 "|| '|' || TIPO_DEVOLUCAO || '|' || COALESCE(SEQUENCIAL_PEDIDO_ABATIMENTO, 'null') FROM "
                 "ZANTO_VEN.DEVOLUCAO_PEDIDO"),
            "501|701|2|Q|null");
        // The ordered subquery fixes the order that GROUP_CONCAT joins the rows in, so the
        // expected text is stable.
        EXPECT_EQ(
            Text(
                "SELECT GROUP_CONCAT(SEQUENCIAL_PRODUTO || ':' || DESCONTO || ':' || QUANTIDADE_DEVOLVIDA || "
                "':' || COALESCE(SEQUENCIAL_PEDIDO_ABATIMENTO, 'null'), ' ') FROM (SELECT * FROM "
                "ZANTO_VEN.DEVOLUCAO_PEDIDO_ITEM ORDER BY SEQUENCIAL_PRODUTO)"),
            "101:585:5:null 102:260:40:null")
            << "one call per returned product";
        // The same discounts and returned quantities are written back onto order 501's own items,
        // in item order.
        EXPECT_EQ(
            Text("SELECT GROUP_CONCAT(DESCONTO || ':' || QUANTIDADE_DEVOLVIDA, ' ') FROM (SELECT * FROM "
                 "ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 501 ORDER BY SEQUENCIAL_ITEM_PEDIDO)"),
            "585:5 260:40");
        // The second connection sees no header while the host's transaction is open.
        EXPECT_EQ(Fora("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"), 0) << "not committed";
        EXPECT_TRUE(db->InTransaction());

        // Next leads to Pagina1. The instruction screen is closed as it opens, and SpeedButton3
        // finishes, which sets the host's finished flag.
        d.Click("SpeedButton2");
        EXPECT_EQ(f.PaginaAtual(), "Pagina1");
        InstrucaoFechada();
        d.Click("B_Instrucao");
        d.Click("SpeedButton3");
        return mrNone;
    });
    EXPECT_TRUE(tela_.v_AssistenteConcluido);
    EXPECT_TRUE(db->InTransaction()) << "the host ends it";
    // The wizard left the transaction open, so the test commits as the host; only after that does
    // the second connection see both items.
    db->Commit();
    EXPECT_EQ(Fora("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_ITEM"), 2);
}

TEST_F(Assistente, AGroupedOrderReturnsTheGroupingInvoiceWhenItHasATitle) {
    for (bool comTitulo : {true, false}) {
        SCOPED_TRACE(comTitulo ? "with a title" : "without");
        // No transaction is open in this test, so each pass deletes the previous pass's return
        // before recording its own.
        Exec("DELETE FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_ITEM");
        Exec("DELETE FROM ZANTO_VEN.DEVOLUCAO_PEDIDO");
        // Without order 504's receivable-title link, the grouped order's return records invoice 0
        // instead of 702.
        if (!comTitulo)
            Exec("DELETE FROM ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_PEDIDO = 504");
        Abre(503, 3);
        Mostra([&](TF_DevolucaoMercadoriaAssistente& f) {
            FormDriver d(f);
            Motivo(d, "1");
            Atualiza(d);
            EXPECT_EQ(f.tipo_devolucao, "B");
            d.Click("SpeedButton2");
            InstrucaoFechada();
            d.Click("B_Instrucao");
            d.Click("SpeedButton3");
            return mrNone;
        });
        EXPECT_EQ(Text("SELECT SEQUENCIAL_NOTA_SAIDA FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"),
                  comTitulo ? "702" : "0");
    }
}

TEST_F(Assistente, AFailureAtTheSecondProductTakesBackTheUpdateAndARetryRecordsOneReturn) {
    Abre(501, 0);
    db->StartTransaction();
    // The host's own uncommitted work, which must survive the wizard's failed update.
    Exec("INSERT INTO ZANTO_VEN.SETOR_OCORRENCIA_DEVOLUCAO VALUES (9, 'DO HOST')");
    // A snapshot of the order items' discounts and returned quantities, so the check after the
    // failure shows the failed update changed none of them.
    const std::string antes = Text("SELECT GROUP_CONCAT(DESCONTO || ':' || QUANTIDADE_DEVOLVIDA, ' ') FROM "
                                   "ZANTO_VEN.ITEM_PEDIDO");
    // A temp trigger belongs to this connection only. RAISE(ABORT) fails the insert of product
    // 102's item with the given text, so the failure comes after the header and the first item
    // were written.
    Exec("CREATE TEMP TRIGGER FALHA_INJETADA BEFORE INSERT ON ZANTO_VEN.DEVOLUCAO_PEDIDO_ITEM WHEN "
         "NEW.SEQUENCIAL_PRODUTO = 102 BEGIN SELECT RAISE(ABORT, 'falha injetada'); END");
    Mostra([&](TF_DevolucaoMercadoriaAssistente& f) {
        FormDriver d(f);
        Motivo(d, "1");
        dialogs.Message(MsgDlgType::Confirmation, "Confirma atualização do pedido?", mrYes);
        d.Click("B_GerarPedido");
        // One collected exception whose text carries the trigger's message, meaning the error
        // reached the application handler.
        EXPECT_EQ(erros_.size(), 1u);
        EXPECT_TRUE(!erros_.empty() && erros_[0].find("falha injetada") != std::string::npos)
            << "shown, not swallowed";
        // The failed update leaves no return id and no item flag, and keeps the update and back
        // buttons on, so the clerk can try again.
        EXPECT_FALSE(f.atualiza_item);
        EXPECT_EQ(tela_.v_IdDevolucaoPedido, 0);
        EXPECT_TRUE(Ativo(d, "B_GerarPedido"));
        EXPECT_TRUE(Ativo(d, "SpeedButton1"));
        EXPECT_FALSE(Ativo(d, "SpeedButton2"));
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"), 0);
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(DESCONTO || ':' || QUANTIDADE_DEVOLVIDA, ' ') FROM "
                       "ZANTO_VEN.ITEM_PEDIDO"),
                  antes);
        EXPECT_TRUE(db->InTransaction());
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.SETOR_OCORRENCIA_DEVOLUCAO WHERE "
                         "ID_SETOR_OCORRENCIA_DEVOLUCAO = 9"),
                  1)
            << "the host's own work stays";
        // Cleared because the error was expected; otherwise TearDown would fail the test.
        erros_.clear();

        Exec("DROP TRIGGER temp.FALHA_INJETADA");
        Atualiza(d);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"), 1);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_ITEM"), 2);
        // 5 on the retry, not 10: the failed attempt left nothing to add to.
        EXPECT_EQ(
            Text("SELECT QUANTIDADE_DEVOLVIDA FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 511"),
            "5")
            << "applied once";
        dialogs.Message(MsgDlgType::Warning, "Todo processo já realizado será desfeito!", mrYes);
        d.Click("B_Cancelar0");
        return mrNone;
    });
    EXPECT_FALSE(tela_.v_AssistenteConcluido);
    // The wizard's cancel kept the recorded return, so only the host's rollback removes it.
    db->Rollback();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"), 0)
        << "the host's rollback undoes it";
}

TEST_F(Assistente, AnAbatementOrderReachesBothCallsAndAnEmptyListOnlyTheReturn) {
    // Kind 8 on order 501: after the reason comes Pagina10, where SpeedButton39 stays off until an
    // abatement order is set.
    Abre(501, 8);
    Mostra([&](TF_DevolucaoMercadoriaAssistente& f) {
        FormDriver d(f);
        Motivo(d, "1");
        EXPECT_EQ(f.PaginaAtual(), "Pagina10");
        EXPECT_FALSE(Ativo(d, "SpeedButton39")) << "until an abatement order is chosen";
        // The abatement order's search is the follow-up steps' work; here it is set as it would set it.
        f.sequencial_pedido_abatimento = 502;
        // Turned on by hand because the search that would turn it on is not driven here.
        f.SpeedButton39->setEnabled(true);
        d.Click("SpeedButton39");
        Atualiza(d);
        EXPECT_EQ(f.tipo_devolucao, "O");
        // After the update this kind's Next goes to Pagina5, whose SpeedButton4 opens the
        // instruction screen and SpeedButton8 finishes.
        d.Click("SpeedButton2");
        EXPECT_EQ(f.PaginaAtual(), "Pagina5");
        InstrucaoFechada();
        d.Click("SpeedButton4");
        d.Click("SpeedButton8");
        return mrNone;
    });
    // The abatement order reaches the header and each of the two item rows.
    EXPECT_EQ(Text("SELECT SEQUENCIAL_PEDIDO_ABATIMENTO FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"), "502");
    EXPECT_EQ(
        Text("SELECT GROUP_CONCAT(SEQUENCIAL_PEDIDO_ABATIMENTO, ' ') FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_ITEM"),
        "502 502");

    // The work table is emptied and its query reopened, so the second show sees no items from the
    // same host screen, without calling Abre again.
    Exec("DELETE FROM TEMP_ITEM_PEDIDO");
    tela_.Q_WorkItemPedido.Close();
    tela_.Q_WorkItemPedido.Open();
    tela_.ZoziviRadioGroup1->SetItemIndex(0);
    Mostra([&](TF_DevolucaoMercadoriaAssistente& f) {
        FormDriver d(f);
        EXPECT_EQ(f.sequencial_pedido_abatimento, 0) << "every show starts without one";
        Motivo(d, "4");
        Atualiza(d);
        // The update still counts as done with an empty list: it writes a header but no item rows.
        EXPECT_TRUE(f.atualiza_item);
        d.Click("SpeedButton2");
        InstrucaoFechada();
        d.Click("B_Instrucao");
        d.Click("SpeedButton3");
        return mrNone;
    });
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"), 2);
    EXPECT_EQ(
        Text("SELECT COALESCE(SEQUENCIAL_PEDIDO_ABATIMENTO, 'null') FROM ZANTO_VEN.DEVOLUCAO_PEDIDO WHERE "
             "CODIGO_MOTIVO_DEVOLUCAO = 4"),
        "null");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_ITEM"), 2)
        << "no item call for an empty list";
}

TEST_F(Assistente, AnUnknownReasonReachesThePackageAndIsRefused) {
    Abre(501, 0);
    Mostra([&](TF_DevolucaoMercadoriaAssistente& f) {
        FormDriver d(f);
        // 77 gets past the reason page (see TheReasonIsRequiredLookedUpAndTakenAsTyped). The
        // database refuses it at the update, and the error shows through the application handler.
        Motivo(d, "77");
        dialogs.Message(MsgDlgType::Confirmation, "Confirma atualização do pedido?", mrYes);
        d.Click("B_GerarPedido");
        EXPECT_EQ(erros_.size(), 1u);
        EXPECT_TRUE(!erros_.empty() && erros_[0].find("ORA-02291") != std::string::npos);
        erros_.clear();
        EXPECT_FALSE(f.atualiza_item);
        EXPECT_TRUE(Ativo(d, "B_GerarPedido"));
        // Back to the reason page, whose cancel needs no answer.
        d.Click("SpeedButton1");
        d.Click("SpeedButton13");
        return mrNone;
    });
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"), 0);
}

TEST_F(Assistente, CancelAsksOnEveryPageButTheReasonsAndTheWindowsCloseIsCancel) {
    Abre(501, 0);
    Mostra([&](TF_DevolucaoMercadoriaAssistente& f) {
        FormDriver d(f);
        Motivo(d, "1");
        // A No keeps the wizard on its page and leaves the two work items in place.
        dialogs.Message(MsgDlgType::Warning, "Todo processo já realizado será desfeito!", mrNo);
        d.Click("B_Cancelar0");
        EXPECT_EQ(f.PaginaAtual(), "Pagina0");
        EXPECT_EQ(tela_.Q_WorkItemPedido.RecordCount(), 2) << "No changes nothing";
        dialogs.Message(MsgDlgType::Warning, "Todo processo já realizado será desfeito!", mrNo);
        // Closing the window asks the same question; refused with No, EndModal returns false and
        // the wizard stays shown.
        EXPECT_FALSE(f.EndModal(mrCancel)) << "the window's close asks the same";
        // This Yes answers the question raised when the drive's mrCancel closes the window, so
        // that close goes through as a cancel.
        dialogs.Message(MsgDlgType::Warning, "Todo processo já realizado será desfeito!", mrYes);
        return mrCancel;
    });
    EXPECT_FALSE(tela_.v_AssistenteConcluido);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM TEMP_ITEM_PEDIDO"), 0);
}

TEST_F(Assistente, ABonusReturnOfABonusOrderFinishesOnTheUpdatePage) {
    // Order 502 with kind 4: here Next after the update finishes the wizard without more pages.
    Abre(502, 4);
    Mostra([&](TF_DevolucaoMercadoriaAssistente& f) {
        FormDriver d(f);
        Motivo(d, "1");
        Atualiza(d);
        d.Click("SpeedButton2");
        return mrNone;
    });
    EXPECT_TRUE(tela_.v_AssistenteConcluido);
    EXPECT_EQ(tela_.v_AssistenteAtivo, 1) << "only the re-invoicing finish clears it";
}

// Every row of every table of every schema but the sequences, sorted.
std::vector<std::string> DumpAssistente(sqlite3* db) {
    // Runs one query and gives each row as its column texts, each followed by '|', with NULL shown
    // as '~'. A prepare error is reported as a test failure and gives no rows.
    auto linhas = [db](const std::string& sql) {
        std::vector<std::string> r;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
            return r;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string l;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                l += (t ? reinterpret_cast<const char*>(t) : "~") + std::string("|");
            }
            r.push_back(l);
        }
        sqlite3_finalize(st);
        return r;
    };
    std::vector<std::string> dump;
    // Each name row comes back as "main|", so the last character is cut off to get "main".
    for (const std::string& banco : linhas("SELECT name FROM pragma_database_list ORDER BY name")) {
        const std::string esquema = banco.substr(0, banco.size() - 1);
        // The temp schema belongs to this connection and is left out.
        if (esquema == "temp") continue;
        for (const std::string& t : linhas("SELECT name FROM \"" + esquema +
                                           "\".sqlite_master WHERE type = 'table' ORDER BY name")) {
            const std::string tabela = t.substr(0, t.size() - 1);
            // Rows of these two tables are left out of the dump.
            if (tabela == "ORA_SEQUENCE" || tabela == "ZANTO_SESSION") continue;
            for (const std::string& l : linhas("SELECT * FROM \"" + esquema + "\".\"" + tabela + "\""))
                dump.push_back(esquema + "." + tabela + ": " + l);
        }
    }
    // Sorted, so the comparison does not depend on the order the engine returns rows in.
    std::sort(dump.begin(), dump.end());
    return dump;
}

// A bonus return whose receivable title the company must approve: the
// title's "Enviar Aprovação" pressed inside the return, then saved, then
// the finish. Nothing of it is another session's to see before the host
// commits, and the host's rollback gives every row back.
TEST_F(Assistente, SendingTheReturnsReceivableTitleForApprovalCommitsNothingOfTheReturn) {
    // A budget group and entry 100 for the title to use, and manual receivables made to require
    // approval, which makes the approval button visible on the title screen.
    Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', "
         "'R')");
    Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (100, "
         "'VENDAS', 1)");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = 1");
    Abre(501, 4);
    db->StartTransaction();
    // Taken inside the host's transaction but before the wizard runs, so the dump after the
    // rollback must match it row for row.
    const std::vector<std::string> antes = DumpAssistente(handle);
    using receivables::TF_Titulo_Receber_Novo_Detalhe;
    Mostra([&](TF_DevolucaoMercadoriaAssistente& f) {
        FormDriver d(f);
        Motivo(d, "1");
        Atualiza(d);
        d.Click("SpeedButton2");
        EXPECT_EQ(f.PaginaAtual(), "Pagina1") << "501 is no bonus order";
        InstrucaoFechada();
        d.Click("B_Instrucao");
        d.Click("SpeedButton3");
        // After the instruction step's finish, kind 4 goes on to Pagina7, where the receivable
        // title is entered.
        EXPECT_EQ(f.PaginaAtual(), "Pagina7");
        // The title screen opens in insert mode. These fields are filled by hand, because the test
        // checks the approval button and the save, not how the title gets its values.
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& r) -> int {
            EXPECT_EQ(r.MainTable->State(), dsInsert);
            r.MainTable->FieldByName("CODIGO_CLIENTE").SetValue(11);
            r.MainTable->FieldByName("RAZAO_SOCIAL_CLIENTE").SetValue("CLIENTE ALFA LTDA");
            r.MainTable->FieldByName("CODIGO_EMPENHO").SetValue(100);
            r.MainTable->FieldByName("NUMERO_TITULO").SetValue("DEV-APROVA");
            r.MainTable->FieldByName("VALOR").SetValue(845.0);
            r.MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL").SetValue(EncodeDate(2027, 3, 22));
            r.MainTable->FieldByName("DATA_VENCIMENTO").SetValue(EncodeDate(2027, 3, 22));
            EXPECT_TRUE(r.B_EnviarAprovacao->Visible());
            EXPECT_EQ(r.B_EnviarAprovacao->Caption(), "Enviar Aprovação");
            FormDriver e(r);
            // The title is not stored yet: the approval's report finds none,
            // and its statement never runs.
            dialogs
                .Message(MsgDlgType::Confirmation, "Deseja Enviar para Aprovação o Título à Receber?", mrYes)
                .Message(MsgDlgType::Error, "Falha ao enviar o Título à Receber para Aprovação.");
            e.Click("B_EnviarAprovacao");
            // Saving ends the title screen's modal run; the approval's failure message before it
            // does not stop the save.
            e.Click("B_Grava");
            EXPECT_TRUE(r.ModalEnded());
            return mrNone;
        });
        // Leaving Pagina7 and finishing; the finished flag below confirms the finish was reached.
        d.Click("SpeedButton20");
        d.Click("SpeedButton18");
        return mrNone;
    });
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(tela_.v_AssistenteConcluido);
    // An assertion, because the rollback and the dump comparison below only mean something while
    // the transaction is still open.
    ASSERT_TRUE(db->InTransaction()) << "nothing on the path ended the host's transaction";
    // The fixture's connection sees the saved title, and the second connection sees nothing of the
    // return or its title.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-APROVA'"), 1);
    EXPECT_EQ(Fora("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-APROVA'"), 0)
        << "another session sees none of the return before the host commits";
    EXPECT_EQ(Fora("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"), 0);
    EXPECT_EQ(Fora("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO_ITEM"), 0);
    db->Rollback();
    // The rollback restores every row of every dumped table, the title and the return included.
    EXPECT_EQ(DumpAssistente(handle), antes);
}

TEST_F(Assistente, TheUpdateNeedsTheUpdateRight) {
    Rights("ZANTO", {.update = true});
    Abre(501, 0);
    Mostra([&](TF_DevolucaoMercadoriaAssistente&) {
        FormDriver d(*w_);
        Motivo(d, "1");
        dialogs.Message(MsgDlgType::Information, "Usuário não possui permissão para alterar o registro !");
        d.Click("B_GerarPedido");
        d.Click("SpeedButton1");
        d.Click("SpeedButton13");
        return mrNone;
    });
    // The refused update records no return.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.DEVOLUCAO_PEDIDO"), 0);
}

TEST_F(Assistente, AShowWithoutTheReturnRaisesNamingIt) {
    // With no context, the show must raise before anything is displayed, and its message must
    // contain "contexto".
    w_->contexto = nullptr;
    try {
        w_->ShowModal();
        // Reached only if ShowModal returned instead of raising.
        ADD_FAILURE() << "shown without a return";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("contexto"), std::string::npos) << e.what();
    }
}

TEST_F(Assistente, PicturesOfTheTwelvePages) {
    Abre(501, 1);
    Mostra([&](TF_DevolucaoMercadoriaAssistente& f) {
        FormDriver d(f);
        d.Type("CurrencyEdit1", "1");
        d.Leave();
        // Each of the twelve pages is shown by setting the notebook's page index directly and
        // taken as a picture under its number.
        for (int p = 0; p < 12; ++p) {
            f.Notebook1->SetPageIndex(p);
            Foto(f, "TF_DevolucaoMercadoriaAssistente_Pagina" + std::to_string(p));
        }
        // Back on the reason page, where the cancel closes the wizard without a question.
        f.Notebook1->SetPageIndex(6);
        d.Click("SpeedButton13");
        return mrNone;
    });
}

} // namespace
} // namespace zanto::goods_returns
