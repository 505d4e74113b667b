// The settlement screen driven headless on an in-memory host database:
// gathering titles, the settlement kinds and the settled tab; rows checked
// in SQLite. The goods-return mode is driven through its opener in
// goods_returns/tests.
#include "recebimento_fixture.h"

#include "settlement/U_Recebimento_Titulo_Banco.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"

#include "platform/db/database.h"
#include "platform/ui/testing/form_driver.h"

namespace zanto::settlement::testing {
namespace {

// ---- gathering and searching ----------------------------------------------------------

TEST_F(Recebimento, KeysGatheredOneByOneAndTheClientsTitlesByMonth) {
    auto& f = Tela();
    for (double k : {103.0, 101.0, 104.0})
        Chave(f, k);
    EXPECT_EQ(Listados(f), (std::vector<std::string>{"NF-101/1", "NF-103/1", "NF-104/1"}));
    EXPECT_EQ(f.Edit1->Value(), 0) << "the key edit is cleared for the next key";

    struct {
        int mes;
        std::vector<std::string> titulos;
    } meses[] = {{0, {"NF-101/1", "NF-102/1", "NF-103/1"}}, {3, {"NF-101/1", "NF-102/1"}}, {4, {"NF-103/1"}}};
    for (const auto& m : meses) {
        Cliente(f, 1, m.mes);
        auto l = Listados(f);
        std::sort(l.begin(), l.end());
        EXPECT_EQ(l, m.titulos) << "month " << m.mes;
    }
}

TEST_F(Recebimento, RefusesWhatCannotBeFoundOrSettled) {
    auto& f = Tela();
    dialogs.Message(MsgDlgType::Error, "Título receber inexistente nesta empresa ou já liquidado !");
    EXPECT_THROW(Chave(f, 999), EAbort);

    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET DATA_BAIXA = " + Dia(-1) +
         " WHERE SEQUENCIAL_TITULO_RECEBER = 103");
    dialogs.Message(MsgDlgType::Error, "Título receber inexistente nesta empresa ou já liquidado !");
    EXPECT_THROW(Chave(f, 103), EAbort);
    // Found by its bank number but settled: refused as settled, not listed.
    f.ComboBox1->SetItemIndex(static_cast<int>(Criterio::CodigoBarras));
    f.ComboBox1Change(&f);
    f.Edit2->SetText("0003");
    dialogs.Message(MsgDlgType::Error, "Título receber inexistente nesta empresa ou já liquidado!");
    EXPECT_THROW(f.GatherExit(f.Edit2), EAbort);
    EXPECT_FALSE(f.Q_Titulo_Aberto.Active());

    f.ComboBox1->SetItemIndex(static_cast<int>(Criterio::Periodo));
    f.ComboBox1Change(&f);
    f.DataInicial->SetDate(kHoje + 1);
    f.DataFinal->SetDate(kHoje);
    dialogs.Message(MsgDlgType::Error, "Data Inicial não pode ser maior que Data Final !");
    f.B_Executar->Click();
    EXPECT_EQ(f.DataInicial->Text(), "");

    Chave((f.ComboBox1->SetItemIndex(0), f.ComboBox1Change(&f), f), 101);
    dialogs.Message(MsgDlgType::Information, kMensagemTiposPermitidos);
    EXPECT_THROW(Tipo(f, 7), EAbort);
    EXPECT_FALSE(f.B_Baixar->isEnabled());
    EXPECT_THROW(Tipo(f, 8), EAbort) << "a paying kind is not offered";
    EXPECT_FALSE(f.B_Baixar->isEnabled());
    EXPECT_EQ(Number("SELECT COUNT(*) FROM WORK_RECEBIMENTO"), 0);
}

// ---- the kinds --------------------------------------------------------------------------

TEST_F(Recebimento, CashSettlesTheTitleWithFineInterestAndTheirAccounts) {
    auto& f = Tela();
    Chave(f, 101);
    Tipo(f, 2);
    dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>(GravaDetalhe);
    f.B_Baixar->Click();
    EXPECT_EQ(
        Text("SELECT VALOR_BRUTO || '|' || VALOR_LIQUIDO || '|' || ACRESCIMO1 || '|' || ACRESCIMO2 || '|' || "
             "DESCONTO1 || '|' || CONTA_ACRESCIMO1 || '|' || CONTA_ACRESCIMO2 || '|' || CONTA_DESCONTO1 || "
             "'|' || CODIGO_TIPO_BAIXA FROM ZANTO_FIN.RECEBIMENTO_FATURA"),
        "200|202.5|2|0.5|0|1|2|0|2");
    EXPECT_EQ(
        Number(
            "SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA >= 1001"),
        1)
        << "the database gives the receipt its key";
    EXPECT_EQ(Titulo(101, "DATA_BAIXA"), std::to_string(kHoje.value).substr(0, 5));
    EXPECT_EQ(Titulo(101, "CODIGO_TIPO_BAIXA || USUARIO_BAIXA"), "2ZANTO");
    EXPECT_EQ(Listados(f), std::vector<std::string>{}) << "the settled title leaves the list";
}

TEST_F(Recebimento, GivingUpTheDetailRecordsNothing) {
    auto& f = Tela();
    Chave(f, 101);
    Tipo(f, 4);
    dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([](TF_Recebimento_Titulo_Banco_Detalhe& d) {
        FormDriver(d).Click("B_Sair");
        return mrNone;
    });
    f.B_Baixar->Click();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA"), 0);
    EXPECT_EQ(Titulo(101, "DATA_BAIXA"), "");
}

TEST_F(Recebimento, EveryTitleSettledPassesTheSpeciesCheck) {
    auto& f = Tela();
    Chave(f, 104);
    Tipo(f, 2);
    dialogs.Message(MsgDlgType::Information, MensagemEspecieRecusada({"NF-104/1"}));
    EXPECT_THROW(f.B_Baixar->Click(), EAbort);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM WORK_RECEBIMENTO"), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA"), 0);
}

TEST_F(Recebimento, NoFinancialParametersNoWorkRows) {
    Exec("DELETE FROM ZANTO_FIN.PARAMETROS");
    auto& f = Tela();
    Chave(f, 101);
    Tipo(f, 2);
    dialogs.Message(MsgDlgType::Warning, "Atenção! É preciso configurar a tabela de parâmetros financeiros!");
    EXPECT_THROW(f.B_Baixar->Click(), EAbort);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM WORK_RECEBIMENTO"), 0);
}

TEST_F(Recebimento, ABankMovementReceivesTheMarkedTitlesTogether) {
    auto& f = Tela();
    std::string documento;
    TresNoBanco(f, dialogs, &documento);
    EXPECT_EQ(documento, "DIVERSOS");
    EXPECT_EQ(
        Text(
            "SELECT COUNT(*) || '|' || MAX(VALOR) || '|' || MAX(ORIGEM) || '|' || MAX(DOCUMENTO) || '|' || "
            "MAX(CODIGO_HISTORICO) || '|' || MAX(CODIGO_ESPECIE_MOVIMENTO) || '|' || "
            "MAX(SEQUENCIAL_CONTA_CORRENTE) || '|' || MAX(CODIGO_EMPRESA) FROM ZANTO_FIN.MOVIMENTO_BANCARIO"),
        "1|353.5|R|DIVERSOS|10|DEP|1|1");
    EXPECT_EQ(Text("SELECT SUM(VALOR_LIQUIDO) FROM ZANTO_FIN.RECEBIMENTO_TITULO"), "353.5");
    EXPECT_EQ(Text("SELECT COUNT(*) || '|' || COUNT(DISTINCT SEQUENCIAL_MOVIMENTO_BANCARIO) || '|' || "
                   "MIN(DATA) FROM "
                   "ZANTO_FIN.RECEBIMENTO_TITULO"),
              "3|1|" + std::to_string(static_cast<long long>(kHoje.value)));
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"), 3);
    EXPECT_EQ(
        Text("SELECT DESCONTO1 FROM ZANTO_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 102"),
        "5.04")
        << "5 % of 100.75 on the discount date";
}

TEST_F(Recebimento, SequentialDocumentsPutTheMovementKeyInTheDocument) {
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET GERA_DOC_SEQUENCIAL_BANCARIO = 1");
    auto& f = Tela();
    std::string documento;
    TresNoBanco(f, dialogs, &documento);
    EXPECT_EQ(
        Text("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO || '|' || DOCUMENTO FROM ZANTO_FIN.MOVIMENTO_BANCARIO"),
        documento + "|" + documento);
}

// ---- the settled tab -------------------------------------------------------------------------

TEST_F(Recebimento, TakingTitlesOutOfAMovementUntilItGoes) {
    auto& f = Tela();
    TresNoBanco(f, dialogs, nullptr);
    Pesquisa(f);
    ASSERT_EQ(f.Q_Baixa.RecordCount(), 1);
    EXPECT_EQ(f.LinhaAtual(), LinhaBaixa::MovimentoBancario);
    EXPECT_TRUE(f.B_CancelarTitulo->isEnabled());
    EXPECT_TRUE(f.B_Imprime->isHidden());
    Pesquisa(f, 2);
    EXPECT_EQ(f.Q_Baixa.RecordCount(), 0) << "a kind lists only its rows";
    EXPECT_FALSE(f.B_Modifica->isEnabled());
    Pesquisa(f);

    f.Q_Recebimento.First();
    const std::string primeiro = f.Q_Recebimento.FieldByName("NUMERO_TITULO").AsString();
    f.B_CancelarTituloClick(&f);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO"), 2);
    EXPECT_EQ(
        Number("SELECT (SELECT VALOR FROM ZANTO_FIN.MOVIMENTO_BANCARIO) = (SELECT SUM(VALOR_LIQUIDO) FROM "
               "ZANTO_FIN.RECEBIMENTO_TITULO)"),
        1);
    EXPECT_EQ(
        Number(
            "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL AND NUMERO_TITULO = '" +
            primeiro + "'"),
        1);
    f.B_CancelarTituloClick(&f);
    f.B_CancelarTituloClick(&f);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.MOVIMENTO_BANCARIO"), 0)
        << "the last one takes the movement";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL"), 4);
}

TEST_F(Recebimento, CancellingEachKindOfSettlement) {
    auto& f = Tela();
    Chave(f, 104);
    Tipo(f, 4);
    dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>(GravaDetalhe);
    f.B_Baixar->Click();
    TresNoBanco(f, dialogs, nullptr);
    Pesquisa(f);
    ASSERT_EQ(f.Q_Baixa.RecordCount(), 2);
    for (int i = 0; i < 2; ++i) {
        f.Q_Baixa.First();
        const LinhaBaixa linha = f.LinhaAtual();
        EXPECT_TRUE(f.B_Cancelar->isEnabled());
        dialogs.Message(MsgDlgType::Confirmation, "Deseja Realmente Cancelar a Baixa ?", mrYes);
        f.B_CancelarClick(&f);
        if (linha == LinhaBaixa::RecebimentoDireto)
            EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA"), 0);
        else
            EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.MOVIMENTO_BANCARIO"), 0);
    }
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO"), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL"), 4);
    EXPECT_EQ(f.Q_Baixa.RecordCount(), 0);
}

TEST_F(Recebimento, ModificaChangesOnlyTheReceiptsAccounts) {
    Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
         "VALUES "
         "(5, 1, 313, 'OUTRAS RECEITAS')");
    auto& f = Tela();
    Chave(f, 101);
    Tipo(f, 2);
    dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>(GravaDetalhe);
    f.B_Baixar->Click();
    Pesquisa(f);
    ASSERT_EQ(f.LinhaAtual(), LinhaBaixa::RecebimentoDireto);
    dialogs.Modal<TF_Recebimento_Titulo_Banco_Detalhe>([](TF_Recebimento_Titulo_Banco_Detalhe& d) {
        EXPECT_TRUE(d.E_Bruto->ReadOnly());
        EXPECT_TRUE(d.E_Acrescimo1->ReadOnly());
        FormDriver dr(d);
        dr.Type("E_ContaCa1", "313");
        dr.Click("B_Grava");
        return mrNone;
    });
    f.B_ModificaClick(&f);
    EXPECT_EQ(Text("SELECT CONTA_ACRESCIMO1 || '|' || VALOR_BRUTO FROM ZANTO_FIN.RECEBIMENTO_FATURA"),
              "5|200");
}

} // namespace
} // namespace zanto::settlement::testing
