// The goods-return wizard's way into the settlement screen: the presets and
// locked controls, the goods return's open titles as the list, and the
// wizard's transaction left open by everything the screen writes.
#include "goods_returns/U_DevolucaoLiquidacao.h"
#include "goods_returns/host_screens/testing/U_DevolucaoMercadoria_Duble.h"

#include "settlement/tests/recebimento_fixture.h"

#include "platform/db/database.h"

namespace zanto::settlement::testing {
namespace {

using zanto::testing::FormDriver;

// ---- goods-return mode ---------------------------------------------------------------------

TEST_F(Recebimento, AReturnSettlesThroughTheOpenerInsideTheWizardsTransaction) {
    // The double's second argument shows up as the settlement screen's devolucao_integral: true
    // here, false in the two tests below.
    goods_returns::testing::TF_DevolucaoMercadoria_Duble devolucao(1, true);
    db->StartTransaction();
    // Queued before the opener runs, because the opener shows the screen modally.
    dialogs.Modal<TF_Recebimento_Titulo>([&](TF_Recebimento_Titulo& f) {
        EXPECT_TRUE(f.devolucao);
        EXPECT_TRUE(f.devolucao_integral);
        // Each of these controls is turned off in return mode, so the clerk cannot change them.
        for (QWidget* w :
             std::initializer_list<QWidget*>{f.DBLookupComboBox1, f.DBLookupComboBox2, f.DataBase,
                                             f.ComboBox1, f.Edit4, f.SpinEdit1, f.SpeedButton1})
            EXPECT_FALSE(w->isEnabled());
        EXPECT_EQ(f.Label_Nome->Caption(), "COMERCIAL ALFA LTDA");
        // rfind at position 0 returning 0 means the list's SQL begins with the double's
        // open-titles SQL.
        EXPECT_EQ(f.Q_Titulo_Aberto.SQL.Text().rfind(devolucao.Q_TituloAberto.SQL.Text(), 0), 0u)
            << "the goods return's open titles are the list";
        EXPECT_EQ(f.Q_Titulo_Aberto.RecordCount(), 3);
        // Title 101 is settled by type 2 through the bank detail, whose gross value is read-only,
        // and saved as shown.
        f.Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", {101});
        Tipo(f, 2);
        dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            EXPECT_TRUE(d.E_Bruto->ReadOnly()) << "the prepared values are shown, not typed over";
            FormDriver(d).Click("B_Grava");
            return mrNone;
        });
        f.B_Baixar->Click();
        // mrCancel closes the screen after the settlement.
        return mrCancel;
    });
    goods_returns::AbreLiquidacaoDevolucao(nullptr, devolucao);
    EXPECT_FALSE(F_Recebimento_Titulo) << "the opener releases the screen";
    EXPECT_TRUE(db->InTransaction()) << "the wizard's transaction stays open";
    // A full return records its settlement with every value and the extra account at 0.
    EXPECT_EQ(
        Text(
            "SELECT VALOR_BRUTO || '|' || VALOR_LIQUIDO || '|' || ACRESCIMO1 || '|' || CONTA_ACRESCIMO1 FROM "
            "ZANTO_FIN.RECEBIMENTO_FATURA"),
        "0|0|0|0")
        << "a full return settles with nothing received and no accounts";
    // Rolling back the wizard's transaction removes the settlement, and title 101 has no
    // settlement date again.
    db->Rollback();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA"), 0);
    EXPECT_EQ(Titulo(101, "DATA_BAIXA"), "");
}

TEST_F(Recebimento, AReturnsBankSettlementAndCancellationLeaveTheWizardsTransactionOpen) {
    goods_returns::testing::TF_DevolucaoMercadoria_Duble devolucao(1, false);
    db->StartTransaction();
    dialogs.Modal<TF_Recebimento_Titulo>([&](TF_Recebimento_Titulo& f) {
        // Three titles are settled at the bank, then cancelled after a search; the transaction is
        // still open after each step.
        TresNoBanco(f, dialogs, nullptr);
        EXPECT_TRUE(db->InTransaction());
        Pesquisa(f);
        dialogs.Message(MsgDlgType::Confirmation, "Deseja Realmente Cancelar a Baixa ?", mrYes);
        f.B_CancelarClick(&f);
        EXPECT_TRUE(db->InTransaction());
        return mrCancel;
    });
    goods_returns::AbreLiquidacaoDevolucao(nullptr, devolucao);
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.MOVIMENTO_BANCARIO"), 0);
    db->Rollback();
    // After the rollback, all four titles are open again.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL"), 4);
}

TEST_F(Recebimento, AReturnsAccountChangePostsInsideTheWizardsTransaction) {
    Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
         "VALUES "
         "(5, 1, 313, 'OUTRAS RECEITAS')");
    // Written before the transaction begins, so the rollback returns it to account 0 rather than
    // removing it.
    Exec("INSERT INTO ZANTO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
         "VALOR_BRUTO, "
         "VALOR_LIQUIDO, ACRESCIMO1, DATA, CONTA_ACRESCIMO1) VALUES (104, 2, 0.75, 0.75, 0, " +
         Dia(0) + ", 0)");
    goods_returns::testing::TF_DevolucaoMercadoria_Duble devolucao(1, false);
    db->StartTransaction();
    dialogs.Modal<TF_Recebimento_Titulo>([&](TF_Recebimento_Titulo& f) {
        Pesquisa(f);
        EXPECT_EQ(f.LinhaAtual(), LinhaBaixa::RecebimentoDireto);
        dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            FormDriver dr(d);
            // The account number 313 is typed, and the row stores the account's code 5 from the
            // account inserted above.
            dr.Type("E_ContaCa1", "313");
            dr.Click("B_Grava");
            return mrNone;
        });
        f.B_ModificaClick(&f);
        return mrCancel;
    });
    goods_returns::AbreLiquidacaoDevolucao(nullptr, devolucao);
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(Text("SELECT CONTA_ACRESCIMO1 FROM ZANTO_FIN.RECEBIMENTO_FATURA"), "5")
        << "saved, not only confirmed";
    db->Rollback();
    EXPECT_EQ(Text("SELECT CONTA_ACRESCIMO1 FROM ZANTO_FIN.RECEBIMENTO_FATURA"), "0");
}

} // namespace
} // namespace zanto::settlement::testing
