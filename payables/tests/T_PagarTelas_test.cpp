// What a clerk sees of the payable record screen, written offscreen to
// screenshots/ beside the test binary: a title being inserted (its
// "Documento" and "Favorecido" tabs), an approved title viewed, a payroll
// title.
#include "T_PagarFixture.h"

#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/ui/testing/screenshot.h"

#include <iostream>

namespace zanto::payables {
namespace {

using testing::ScriptedResponder;

using zanto::testing::Foto;

// One fixture run photographs several states in turn; each block's database changes stay in place
// for the blocks after it, so their order matters.
TEST_F(PagarDb, PicturesOfTheRecordScreen) {
    {
        // A new row is inserted on the list opened as a contract opens it, and the detail screen
        // is then shown directly over that inserting row.
        auto& l = ListaParaIncluir();
        PreencheComoContrato(l.Q_TituloPagar);
        l.Q_TituloPagar.FieldByName("OBSERVACAO").SetValue(Variant("Parcela 1 do contrato 70"));
        ScriptedResponder dialogs;
        // The handler runs while the detail is modal: it takes two photos, queues a No answer for
        // the save prompt that cancelling brings up, and then cancels, so nothing is stored.
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            f.resize(900, 640);
            Foto(f, "TF_Titulo_Pagar_Detalhe_Inserindo");
            f.PageControl1->SetActivePage(f.tbFavorecido);
            Foto(f, "TF_Titulo_Pagar_Detalhe_Favorecido");
            dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
            return mrCancel;
        });
        F_Titulo_Pagar_Detalhe->ShowModal();
        // Freeing the list here lets the next block create F_Titulo_Pagar again through
        // ListaDoTitulo.
        FreeAndNil(F_Titulo_Pagar);
    }
    {
        // Two approval rows for title 1, of types V and A, fill the approval history behind the
        // approved state set just below.
        Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, "
             "SEQUENCIAL_TITULO_PAGAR, "
             "TIPO, USUARIO, DATA) VALUES (1, 1, 'V', 'SUPERVISOR', 45679.4), (2, 1, 'A', 'GERENTE', "
             "45679.6)");
        Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        // With title 1 approved and ALTERA_TITULO_PAGAR at 0 for company 1, the detail opens in
        // the state of an approved title that may not be changed.
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0 WHERE CODIGO_EMPRESA = 1");
        auto& l = ListaDoTitulo(1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            f.resize(900, 640);
            Foto(f, "TF_Titulo_Pagar_Detalhe_Aprovado");
            return mrCancel;
        });
        // B_Altera opens the detail for the list's current row, the single title that
        // ListaDoTitulo loaded.
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
    }
    {
        // The cost seed, the employee flag and the history parameter prepare the distribution tab
        // that is photographed for title 2.
        CustoDoUsuario();
        Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1 WHERE USERNAME = 'ZANTO'");
        Exec("INSERT INTO ZANTO_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES "
             "('p$_visualiza_historico_titulo_pagar', 1)");
        Exec("INSERT INTO ZANTO_FIS.HISTORICO (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO) VALUES (7, 70, "
             "'COMPRA DE MATERIAL')");
        // Title 2 gets two cost rows: 700 on commitment 3101 with cost object 40, and 300 on 3102
        // with no cost object.
        Exec("INSERT INTO ZANTO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
             "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 2, 3101, 40, 700), (2, 2, 3102, NULL, "
             "300)");
        auto& l = ListaDoTitulo(2);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            f.resize(900, 640);
            f.PageControl1->SetActivePage(f.TabSheet2);
            Foto(f, "TF_Titulo_Pagar_Detalhe_Distribuicao");
            // The cost dialog's handler is registered inside the detail's handler, before
            // b_modifica is clicked, so it answers that nested modal.
            dialogs.Modal<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
                EXPECT_EQ(c.Label3->Caption(), "Empenho");
                Foto(c, "TF_Titulo_Pagar_Detalhe_Custo");
                // The show's exit wrote the cost object's own description.
                dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
                return mrCancel;
            });
            f.b_modifica->Click();
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
    }
    {
        // The unified chart: the commitment is read as account 3101 of the
        // company, which carries cost object 40 alone.
        Exec("UPDATE ZANTO.CONFIG_ZANTO SET PLANO_CONTAS_UNIFICADO = 1");
        // Account 31 is company 1's account 3101 with cost centres, and its only cost object is
        // 40.
        Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
             "POSSUI_CENTRO_CUSTO) VALUES (31, 1, 3101, 'MATERIA PRIMA', 1)");
        Exec("INSERT INTO ZANTO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
             "VALUES (31, 40)");
        auto& l = ListaDoTitulo(2);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            f.resize(900, 640);
            f.PageControl1->SetActivePage(f.TabSheet2);
            // Under the unified chart the third column of the distribution grid is titled by
            // account rather than by commitment.
            EXPECT_EQ(f.DBGrid2->Columns().Items(2)->TitleCaption(), "Conta Contábil");
            dialogs.Modal<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
                EXPECT_EQ(c.Label3->Caption(), "Conta Contábil");
                EXPECT_FALSE(c.L_Conta_Contabil->Visible());
                EXPECT_TRUE(c.DBEdit2->ReadOnly()) << "the account's single cost object";
                Foto(c, "TF_Titulo_Pagar_Detalhe_Custo_Unificado");
                dialogs.Message("Dados alterados. Deseja gravar o registro?", mrNo);
                return mrCancel;
            });
            f.b_modifica->Click();
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
        // The flag is reset so the blocks after this one read commitments again.
        Exec("UPDATE ZANTO.CONFIG_ZANTO SET PLANO_CONTAS_UNIFICADO = 0");
    }
    {
        // Title 2 becomes origin L, pending, with an electronic-payment note, and all approval
        // rows go, so the payroll case shows no approval history.
        Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET ORIGEM = 'L', SITUACAO_APROVACAO = 'N', "
             "OBSERVACAO_PAGFOR = 'FOLHA DEZEMBRO' WHERE SEQUENCIAL_TITULO_PAGAR = 2");
        Exec("DELETE FROM ZANTO_FIN.TITULO_PAGAR_APROVACAO");
        auto& l = ListaDoTitulo(2);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            f.resize(900, 640);
            // On this title DBEdit1 is locked while the electronic-payment note stays editable.
            EXPECT_TRUE(f.DBEdit1->ReadOnly());
            EXPECT_FALSE(f.edmObservacaoPagEletronico->isReadOnly());
            Foto(f, "TF_Titulo_Pagar_Detalhe_Folha");
            return mrCancel;
        });
        l.B_Altera->Click();
        FreeAndNil(F_Titulo_Pagar);
    }
    {
        // The history tabs of a title settled, cancelled and settled again,
        // approved at two levels.
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET QTDE_APROVACAO_FINANCEIRA = 2");
        // Title 1 is given a creator and creation date, two approvals, two cancelled settlements,
        // two cancelled electronic payments and one advance payment: at least one row for each
        // history tab photographed below.
        Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = 'AVULSO', DATA_CRIACAO = 45670.35 "
             "WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, "
             "SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) VALUES (11, 1, 'V', 'SUPERVISOR', 45671.4), "
             "(12, 1, 'A', 'GERENTE', 45671.6)");
        Exec("INSERT INTO ZANTO_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (ID_HISTORICO_CANCELAMENTO, TIPO, "
             "ID_DOCUMENTO, DATA_CRIACAO, DATA, USUARIO, VALOR) VALUES "
             "(1, 'P', 1, 45675.45, 45674, 'ZANTO', 1234.5), (2, 'P', 1, 45678.7, 45678, 'GERENTE', 600)");
        // Batches 30 and 31 and modality row 60 are the keys that the PagFor cancellation rows
        // point at.
        Exec("INSERT INTO ZANTO_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, NUMERO_PAGAMENTO, "
             "DATA_PAGAMENTO) VALUES (30, 1201, 45671), (31, 1207, 45674)");
        Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, "
             "SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, VALOR) VALUES (60, 1, '31', 1234.5)");
        Exec("INSERT INTO ZANTO_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANCELAMENTO_PAGFOR, "
             "SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE, RETORNO, "
             "USUARIO_CANCELAMENTO, DATA_CANCELAMENTO, DATA_BAIXA) VALUES "
             "(1, 1, 30, 60, 'R', 'ZANTO', 45672.45, NULL), (2, 1, 31, 60, 'O', 'GERENTE', 45675.4, 45674)");
        Exec("INSERT INTO ZANTO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANTAMENTO, "
             "SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_PAGO, DATA_BAIXA) VALUES "
             "(1, 1, 2, 300, 45671)");
        auto& l = ListaDoTitulo(1);
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            f.resize(900, 640);
            f.PageControl1->SetActivePage(f.tabTitulosAdiantamento);
            Foto(f, "TF_Titulo_Pagar_Detalhe_TitulosAdiantamento");
            f.PageControl1->SetActivePage(f.TabSheet7);
            Foto(f, "TF_Titulo_Pagar_Detalhe_CancelamentoPagFor");
            f.PageControl1->SetActivePage(f.tbHistoricoCancelamentoBaixa);
            Foto(f, "TF_Titulo_Pagar_Detalhe_CancelamentoBaixa");
            f.PageControl1->SetActivePage(f.tbsHistoricoAprovacao);
            Foto(f, "TF_Titulo_Pagar_Detalhe_HistoricoAprovacao");
            return mrCancel;
        });
        // This block leaves F_Titulo_Pagar alive; the fixture's TearDown frees it.
        l.B_Altera->Click();
    }
}

} // namespace
} // namespace zanto::payables
