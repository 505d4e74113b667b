// The manual shipped quantities over the goods returns' seed: the return's
// orders offered, the first preselected, an unknown number leaving nothing
// editable, each edit written at once with the amount to invoice following
// the shipped quantity, no row ever added, and the close writing a pending
// edit.
#include "goods_returns/U_DevolucaoExportacaoProdutosManual.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal.h"
#include "shell/U_PesquisaGlobal2.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <iostream>

namespace zanto::goods_returns {
namespace {

using zanto::testing::FormDriver;
using zanto::testing::ScriptedResponder;

// Each test starts from the returns seed with the global searches created and IN-clause list 0
// emptied, so the screen is offered only the orders the test inserts into that list. Exceptions
// reaching the application handler are collected in erros_ instead of being raised, so a test can
// check that the screen's own handling left nothing behind.
class ExportacaoManual : public hostdb::testing::ReturnsSeedTest {
public:
    void SetUp() override {
        ReturnsSeedTest::SetUp();
        shell::CriaPesquisasGlobais();
        // Emptying list 0 here keeps orders inserted by an earlier test from being preselected or
        // offered by the search in this one.
        shell::LimpaClausulaIn(0);
        // The previous handler is kept so TearDown can put it back; the lambda captures this and
        // must not outlive the fixture.
        antes_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) {
            erros_.push_back(e.what());
        };
    }
    void TearDown() override {
        // The handler is restored first, so nothing raised while the searches are released lands
        // in a vector that is about to be destroyed.
        Application()->OnException = antes_;
        shell::LiberaPesquisasGlobais();
        ReturnsSeedTest::TearDown();
    }
    // As the wizard opens it: made, shown modally, released.
    void Mostra(const std::function<void(TF_DevolucaoExportacaoProdutosManual&, FormDriver&)>& drive) {
        // The form is created before the script is registered; the script runs once ShowModal
        // enters its modal loop, and returning mrCancel ends that loop.
        auto* f = Create<TF_DevolucaoExportacaoProdutosManual>(nullptr);
        // Capturing drive by reference is sound only because ShowModal runs synchronously inside
        // Mostra, before drive goes out of scope.
        dialogs.Modal<TF_DevolucaoExportacaoProdutosManual>([&](TF_DevolucaoExportacaoProdutosManual& t) {
            FormDriver d(t);
            drive(t, d);
            return mrCancel;
        });
        f->ShowModal();
        // Freeing the form after every Mostra means each call drives a freshly built screen that
        // holds no query state from the previous call.
        f->Free();
    }
    // Returns shipped, weight and to-invoice joined by ':' with '-' for NULL; for example
    // "9:161.5:9" after the edit below, or "78:-:78" when only the quantity was set.
    std::string Expedido(int item) {
        return Text(
            "SELECT COALESCE(QUANTIDADE_EXPEDIDO, '-') || ':' || COALESCE(QUANTIDADE_PESO, '-') || ':' || "
            "COALESCE(QUANTIDADE_FATURAR, '-') FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " +
            std::to_string(item));
    }

    ScriptedResponder dialogs;
    std::function<void(TObject*, const std::exception&)> antes_;
    std::vector<std::string> erros_;
};

TEST_F(ExportacaoManual, WithoutOrdersTheScreenOpensOnOrderZeroAndAnEmptyGrid) {
    Mostra([&](TF_DevolucaoExportacaoProdutosManual& f, FormDriver& d) {
        EXPECT_EQ(d.Text("EditPedido"), "0");
        EXPECT_EQ(f.Label4->Caption(), "-");
        EXPECT_TRUE(f.Q_Item_Pedido.Active()) << "open from creation";
        EXPECT_TRUE(f.Q_Item_Pedido.IsEmpty());
    });
}

TEST_F(ExportacaoManual, TheFirstOrderIsPreselectedTheSearchOffersAllAndAnUnknownOneLeavesNothing) {
    // 503 is inserted before 501, yet 501 is the order expected as preselected below.
    shell::InsereClausulaIn(0, Variant(503));
    shell::InsereClausulaIn(0, Variant(501));
    Mostra([&](TF_DevolucaoExportacaoProdutosManual& f, FormDriver& d) {
        EXPECT_EQ(d.Text("EditPedido"), "501");
        EXPECT_EQ(f.Label4->Caption(), "CLIENTE ALFA LTDA");
        // Order 501 has two items, 511 and 512; a later test counts exactly two rows under it.
        EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 2);
        f.Q_Item_Pedido.First();
        EXPECT_EQ(f.Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").AsString(), "1001") << "by product code";

        int linhas = 0;
        // The search script records the offered rows (2: the two orders in list 0), moves to 503
        // and presses B_OK. Returning mrNone leaves the modal result to that button.
        dialogs.Modal<shell::TF_PesquisaGlobal2>([&](shell::TF_PesquisaGlobal2& p) {
            linhas = p.Query.RecordCount();
            EXPECT_TRUE(p.Query.Locate("Pedido", {Variant(503)}));
            FormDriver(p).Click("B_OK");
            return mrNone;
        });
        // Pressing b_pedido opens the scripted search; after it closes, the edit shows 503 and the
        // grid holds 503's single item.
        d.Click("b_pedido");
        EXPECT_EQ(linhas, 2);
        EXPECT_EQ(d.Text("EditPedido"), "503");
        EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 1);

        // Letters make no order number: as 0, no order's items stay under it.
        d.Type("EditPedido", "x");
        d.Leave();
        // Typed letters leave the edit's value at 0, so the screen treats this the same as an
        // empty list: label "-", and the query is open but has no rows.
        EXPECT_EQ(f.EditPedido->Value(), 0);
        EXPECT_EQ(f.Label4->Caption(), "-");
        EXPECT_TRUE(f.Q_Item_Pedido.Active());
        EXPECT_TRUE(f.Q_Item_Pedido.IsEmpty());

        d.Type("EditPedido", "777");
        d.Leave();
        EXPECT_EQ(f.Label4->Caption(), "-");
        // An order number that does not exist closes the query, so 503's items are not left on
        // screen under 777.
        EXPECT_FALSE(f.Q_Item_Pedido.Active()) << "no other order's items under an unknown number";
    });
}

TEST_F(ExportacaoManual, AnEditIsWrittenAtOnceAndTheAmountToInvoiceFollowsNoRowIsAdded) {
    shell::InsereClausulaIn(0, Variant(501));
    // This transaction is opened here so the test can check that the screen neither commits nor
    // rolls it back; the Rollback at the end undoes the test's writes.
    db->StartTransaction();
    Mostra([&](TF_DevolucaoExportacaoProdutosManual& f, FormDriver&) {
        TQuery& q = f.Q_Item_Pedido;
        ASSERT_TRUE(q.Locate("SEQUENCIAL_ITEM_PEDIDO", {Variant(511)}));
        q.Edit();
        q.FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(9);
        q.FieldByName("QUANTIDADE_PESO").SetAsFloat(161.5);
        q.Post();
        // The post writes straight to the table: QUANTIDADE_FATURAR takes the shipped 9, and the
        // weight is stored as set.
        EXPECT_EQ(Expedido(511), "9:161.5:9");
        EXPECT_FALSE(q.UpdatesPending());
        // Append is aborted with EAbort, so the grid cannot gain a row; the count stays at 2.
        EXPECT_THROW(q.Append(), EAbort);
        EXPECT_EQ(q.RecordCount(), 2);
        // A pending edit is written when the screen closes.
        ASSERT_TRUE(q.Locate("SEQUENCIAL_ITEM_PEDIDO", {Variant(512)}));
        q.Edit();
        q.FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(78);
        // Item 512 is left in edit with 78 while the screenshot is taken; only closing the screen
        // posts it.
        zanto::testing::Foto(f, "TF_DevolucaoExportacaoProdutosManual");
    });
    // The close's write set FATURAR to 78 and left the weight NULL, because the weight was never
    // set.
    EXPECT_EQ(Expedido(512), "78:-:78");
    EXPECT_TRUE(db->InTransaction()) << "the session's transaction is left to its owner";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 501"), 2);
    db->Rollback();
}

// The clerk types a quantity and leaves by "Sair" with the cell still open.
TEST_F(ExportacaoManual, TheQuantityStillBeingTypedIsWrittenWhenTheScreenCloses) {
    shell::InsereClausulaIn(0, Variant(501));
    Mostra([&](TF_DevolucaoExportacaoProdutosManual& f, FormDriver& d) {
        ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", {Variant(511)}));
        // Grid rows are zero-based and RecNo is one-based, hence the minus one. The cell is still
        // open when B_Sair is clicked.
        ASSERT_TRUE(d.TypeCell("DBGrid1", f.Q_Item_Pedido.RecNo() - 1, "QUANTIDADE_EXPEDIDO", "9"));
        d.Click("B_Sair");
    });
    // Only the shipped prefix and the to-invoice suffix are checked; the weight in the middle
    // keeps whatever the seed held.
    EXPECT_EQ(Expedido(511).substr(0, 2), "9:");
    EXPECT_EQ(Expedido(511).back(), '9') << Expedido(511);
    EXPECT_TRUE(erros_.empty());
}

// A change the database refuses: shown once, kept on screen, written by the
// close once the database takes it.
TEST_F(ExportacaoManual, AChangeTheDatabaseRefusesIsShownOnceAndWrittenAtTheClose) {
    shell::InsereClausulaIn(0, Variant(501));
    const std::string antes = Expedido(511);
    Mostra([&](TF_DevolucaoExportacaoProdutosManual& f, FormDriver& d) {
        // A TEMP trigger makes every update of ITEM_PEDIDO fail for this connection only, so the
        // posts below meet a database refusal.
        ASSERT_EQ(sqlite3_exec(handle,
                               "CREATE TEMP TRIGGER EXPEDIDO_RECUSADO BEFORE UPDATE ON ZANTO_VEN.ITEM_PEDIDO "
                               "BEGIN SELECT RAISE(ABORT, 'ORA-20002: expedido recusado'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(handle);
        TQuery& q = f.Q_Item_Pedido;
        ASSERT_TRUE(q.Locate("SEQUENCIAL_ITEM_PEDIDO", {Variant(511)}));
        ASSERT_TRUE(d.TypeCell("DBGrid1", q.RecNo() - 1, "QUANTIDADE_EXPEDIDO", "9"));
        ASSERT_TRUE(d.Key(VK_RETURN));
        // The explicit post surfaces the refusal as an exception, and the stored row stays as it
        // was before the test.
        EXPECT_THROW(q.Post(), std::exception);
        EXPECT_EQ(Expedido(511), antes);
        ASSERT_TRUE(q.Locate("SEQUENCIAL_ITEM_PEDIDO", {Variant(511)}));
        EXPECT_EQ(q.FieldByName("QUANTIDADE_EXPEDIDO").AsFloat(), 9) << "the typed quantity kept";
        // The trigger is dropped before the close, so the write made at closing succeeds with the
        // 9 still held in the query.
        ASSERT_EQ(sqlite3_exec(handle, "DROP TRIGGER temp.EXPEDIDO_RECUSADO", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        d.Click("B_Sair");
        EXPECT_TRUE(f.ModalEnded());
    });
    EXPECT_EQ(Expedido(511).substr(0, 2), "9:") << "written by the close";
    EXPECT_TRUE(erros_.empty());
}

// A quantity or weight below zero is refused at the post: the warning, the
// row still in edit as typed, nothing written; zero and above are written.
TEST_F(ExportacaoManual, ANegativeQuantityOrWeightIsRefused) {
    shell::InsereClausulaIn(0, Variant(501));
    // Each field is paired with the exact warning its negative value must raise.
    const struct {
        const char* campo;
        const char* mensagem;
    } campos[] = {{"QUANTIDADE_EXPEDIDO", "Quantidade não pode ser negativa!"},
                  {"QUANTIDADE_PESO", "Peso não pode ser negativo!"}};
    Mostra([&](TF_DevolucaoExportacaoProdutosManual& f, FormDriver&) {
        TQuery& q = f.Q_Item_Pedido;
        for (const auto& c : campos) {
            // -1 takes the refusal branch. 0 and 1 are both written, so when the weight cases run,
            // 511's quantity has already been set to 1.
            for (double valor : {-1.0, 0.0, 1.0}) {
                SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(valor));
                // The row is re-read for every value, because the non-negative cases change it.
                const std::string antes = Expedido(511);
                ASSERT_TRUE(q.Locate("SEQUENCIAL_ITEM_PEDIDO", {Variant(511)}));
                q.Edit();
                q.FieldByName(c.campo).SetAsFloat(valor);
                if (valor < 0) {
                    // The warning is queued before the post so the responder can match the dialog
                    // the post raises.
                    dialogs.Message(MsgDlgType::Warning, c.mensagem);
                    EXPECT_THROW(q.Post(), EAbort);
                    dialogs.Verify();
                    EXPECT_EQ(q.State(), dsEdit);
                    EXPECT_EQ(q.FieldByName(c.campo).AsFloat(), valor) << "as typed";
                    EXPECT_EQ(Expedido(511), antes) << "nothing written";
                    // Cancel takes the row out of edit; without it, the next value's Locate and
                    // Edit would start on a row still holding the refused value.
                    q.Cancel();
                } else {
                    q.Post();
                    // The value is cast to long long to compare with Number, which is exact here
                    // for 0 and 1.
                    EXPECT_EQ(Number(std::string("SELECT ") + c.campo +
                                     " FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 511"),
                              static_cast<long long>(valor));
                }
            }
        }
    });
    EXPECT_TRUE(erros_.empty());
}

// A user barred from changes sees the quantities and changes none.
TEST_F(ExportacaoManual, AUserBarredFromChangesWritesNothing) {
    shell::InsereClausulaIn(0, Variant(501));
    // Rights is called for the session's database user with update set. The test then expects a
    // read-only grid and a refused post.
    Rights(shell::UsuarioBanco(), {.update = true});
    const std::string antes = Expedido(511);
    Mostra([&](TF_DevolucaoExportacaoProdutosManual& f, FormDriver& d) {
        TQuery& q = f.Q_Item_Pedido;
        ASSERT_TRUE(q.Locate("SEQUENCIAL_ITEM_PEDIDO", {Variant(511)}));
        EXPECT_TRUE(f.DBGrid1->ReadOnly()) << "no cell opens";
        // Nor does any other way into the row write, nor the close after it.
        dialogs.Message(MsgDlgType::Information, "Usuário não possui permissão para alterar o registro !");
        q.Edit();
        q.FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(9);
        EXPECT_THROW(q.Post(), EAbort);
        dialogs.Verify();
        // The close after the refused post must not write the 9 that is still in the buffer; the
        // check after Mostra compares the row with its value before the test.
        d.Click("B_Sair");
        EXPECT_TRUE(f.ModalEnded());
    });
    EXPECT_EQ(Expedido(511), antes);
    EXPECT_TRUE(erros_.empty());
}

} // namespace
} // namespace zanto::goods_returns
