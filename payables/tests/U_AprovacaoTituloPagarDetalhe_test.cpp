// The approval detail of a goods return over the goods returns' seed: a
// returned sale (title 4 of order 501, two instructions, a discounted item,
// the agent's release and reversal), a title whose agent is not registered,
// an order without current-account rows; opened by the host's approval
// screen (its double) and by the order re-entry screen, the receivable title
// and the order shown locked, the screens released after a failure.
#include "payables/U_AprovacaoTituloPagarDetalhe.h"
#include "payables/host_screens/host_aprovacao.h"
#include "payables/host_screens/testing/U_AprovacaoTituloPagar_Duble.h"

#include "goods_returns/U_DevolucaoDigitacaoPedido.h"
#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "goods_returns/host_screens/U_DevolucaoMercadoria.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/error.h"
#include "platform/db/escopo.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"

#include <QTabWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <iostream>

namespace zanto::payables {
namespace {

using zanto::testing::FormDriver;
using zanto::testing::ScriptedResponder;

using zanto::testing::Foto;

// Extends the returns seed with the agent, three receivable titles and their links, instructions,
// returned items and agent account rows, and collects any application error so that TearDown turns
// it into a failure.
class AprovacaoDetalhe : public hostdb::testing::ReturnsSeedTest {
protected:
    void SetUp() override {
        ReturnsSeedTest::SetUp();
        Exec(
            "INSERT INTO ZANTO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (7, 'AGENTE SUL "
            "REPRESENTAÇÕES')");
        // Title 4 (1690, agent 7, order 501) is the full case; title 5 names agent 99, which has
        // no REPRESENTANTE row; title 6 is on order 502, which gets no agent account rows.
        Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
             "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, ID_ESPECIE_COBRANCA, "
             "NUMERO_TITULO, "
             "ORIGEM, MANUAL, SITUACAO_APROVACAO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, "
             "VALOR, "
             "CODIGO_INDICE, CODIGO_REPRESENTANTE, USUARIO_CRIACAO, DATA_CRIACAO, CODIGO_BANCO, "
             "SEQUENCIAL_CONTA_CORRENTE, MULTA, MORA_DIARIA, DESCONTO, ABATIMENTO, DESPESAS, VALOR_RECEBIDO) "
             "VALUES "
             "(4, 1, 1, 11, 1, 1, '4501-1', 'D', 0, 'A', 46030, 46060, 46060, 1690, 1, 7, 'ZANTO', 46030, "
             "237, 2, "
             "0, 0, 0, 0, 0, 0), "
             "(5, 1, 1, 11, 1, 1, '4503-1', 'D', 0, 'A', 46030, 46060, 46060, 420, 1, 99, 'ZANTO', 46030, "
             "237, 2, "
             "0, 0, 0, 0, 0, 0), "
             "(6, 1, 1, 11, 1, 1, '4503-2', 'D', 0, 'A', 46030, 46060, 46060, 420, 1, 7, 'ZANTO', 46030, "
             "237, 2, "
             "0, 0, 0, 0, 0, 0)");
        // The receivable list reads a title only with its commitment.
        Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (31, 'VENDAS')");
        // The commitment is set on every receivable title, so each of the three can be read by the
        // list.
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 31");
        Exec("INSERT INTO ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
             "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (4, 701, 501), (5, 703, 502), (6, 703, 502)");
        Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES "
             "(90, 'ABATIMENTO POR DEVOLUÇÃO'), (91, 'PRORROGAÇÃO DE VENCIMENTO')");
        // Title 4 gets two instructions, one with an observation and one without.
        Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, "
             "SEQUENCIAL_TITULO_RECEBER, "
             "CODIGO_INSTRUCAO_COBRANCA, DATA, USUARIO_CRIACAO, COMPLEMENTO, OBSERVACAO) VALUES "
             "(41, 4, 90, 46035, 'ZANTO', '39,00', 'Devolução parcial da nota 4501'), "
             "(42, 4, 91, 46036, 'ZANTO', '20/02/2026', NULL)");
        // Item 511 gets discount 39 with two units returned, kind D and reason 1; item 521 gets
        // discount 7 with kind X, which the detail shows with no label.
        Exec("UPDATE ZANTO_VEN.ITEM_PEDIDO SET DESCONTO = 39, QUANTIDADE_DEVOLVIDA = 2, "
             "CODIGO_MOTIVO_DEVOLUCAO = 1, TIPO_DEVOLUCAO = 'D' WHERE SEQUENCIAL_ITEM_PEDIDO = 511");
        Exec("UPDATE ZANTO_VEN.ITEM_PEDIDO SET DESCONTO = 7, QUANTIDADE_DEVOLVIDA = 1, TIPO_DEVOLUCAO = 'X' "
             "WHERE SEQUENCIAL_ITEM_PEDIDO = 521");
        // Species 1 is a credit (C) and 2 a debit (D); the account rows pair a release of 84.5, 5%
        // of 1690, with a reversal of 1.95, 5% of the 39 discount.
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, DESCRICAO, OPERACAO) VALUES "
             "(1, 'COMISSÃO DE VENDA', 'C'), (2, 'ESTORNO POR DEVOLUÇÃO', 'D')");
        Exec(
            "INSERT INTO ZANTO_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, "
            "SEQUENCIAL_PEDIDO, ID_ESPECIE_COMISSAO, TIPO_LIBERACAO, DATA_CRIACAO, USUARIO, DATA, DOCUMENTO, "
            "VALOR, VALOR_BASE, ALIQUOTA_COMISSAO) VALUES "
            "(1, 7, 501, 1, 'L', 46030, 'ZANTO', 46040, 'NF 4501', 84.5, 1690, 5), "
            "(2, 7, 501, 2, 'D', 46035, 'ZANTO', 46040, 'DEV 4501', 1.95, 39, 5)");
        // The current handler is saved for TearDown to restore; until then every exception that
        // reaches the application is recorded by its message.
        antes_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) {
            erros_.push_back(e.what());
        };
    }
    void TearDown() override {
        Application()->OnException = antes_;
        // Any error that a test did not clear from erros_ becomes a failure, so a test that
        // expects one must clear it itself.
        for (const std::string& e : erros_)
            ADD_FAILURE() << "unexpected error: " << e;
        // The re-entry test creates F_DevolucaoDigitacaoPedido itself and does not free it;
        // freeing it here covers that case.
        FreeAndNil(goods_returns::F_DevolucaoDigitacaoPedido);
        ReturnsSeedTest::TearDown();
    }
    // Values come as the field displays them, so numbers carry the locale's marks, as in 1.690,00.
    static std::string Texto(TDataSet& ds, const char* c) { return ds.FieldByName(c).DisplayText(); }

    std::function<void(TObject*, const std::exception&)> antes_;
    std::vector<std::string> erros_;
    ScriptedResponder dialogs;
};

// The host's way in: shown modally over the approval screen, `drive` while it shows.
void MostraSobre(ScriptedResponder& dialogs, testing::TF_AprovacaoTituloPagar_Duble& tela,
                 std::function<void(TF_AprovacaoTituloPagarDetalhe&)> drive) {
    // The handler is registered before the show; it runs drive and then answers mrCancel in every
    // case.
    dialogs.Modal<TF_AprovacaoTituloPagarDetalhe>([drive](TF_AprovacaoTituloPagarDetalhe& f) {
        drive(f);
        return mrCancel;
    });
    // The detail reads the double's two queries in place, at their current rows.
    MostraDetalheAprovacao(tela);
    EXPECT_FALSE(F_AprovacaoTituloPagarDetalhe) << "released after the show";
}

TEST_F(AprovacaoDetalhe, TheApprovalScreensReturnWithItsTabsAndTotals) {
    // Company 1 and title 4: the seeded full case.
    testing::TF_AprovacaoTituloPagar_Duble tela(1, 4);
    MostraSobre(dialogs, tela, [&](TF_AprovacaoTituloPagarDetalhe& f) {
        EXPECT_EQ(f.Caption(), "Detalhes da Devolução");
        EXPECT_EQ(f.titulo_historico, 0);
        EXPECT_EQ(Texto(f.Q_Detalhes, "SEQUENCIAL_PEDIDO"), "501");
        EXPECT_EQ(Texto(f.Q_Detalhes, "NOTA_SAIDA"), "4501");
        EXPECT_EQ(Texto(f.Q_Detalhes, "NUMERO_TITULO"), "4501-1");
        // The agent shows as its code padded to eight digits after a leading space, then its name.
        EXPECT_EQ(Texto(f.Q_Detalhes, "REPRESENTANTE"), " 00000007 - AGENTE SUL REPRESENTAÇÕES");
        EXPECT_EQ(f.Q_Instrucao.RecordCount(), 2);
        EXPECT_EQ(Texto(f.Q_Instrucao, "DESCRICAO"), "ABATIMENTO POR DEVOLUÇÃO");
        // The release row is a credit species: only the reversal stays beside the item.
        ASSERT_EQ(f.Q_Comissao.RecordCount(), 1);
        EXPECT_EQ(Texto(f.Q_Comissao, "Produto"), "COXA E SOBRECOXA CONGELADA CX 18 KG");
        EXPECT_EQ(Texto(f.Q_Comissao, "Desconto"), "39,00");
        EXPECT_EQ(Texto(f.Q_Comissao, "Desc. Comissão"), "1,95");
        EXPECT_EQ(Texto(f.Q_Comissao, "Motivo"), "AVARIA NO TRANSPORTE");
        EXPECT_EQ(Texto(f.Q_Comissao, "TIPO_DEVOLUÇÃO"), "Devolução");
        // Both account rows are listed; the current one is the credit release, with the order's
        // 1690, its 84.50 commission and the 1.95 reversal beside it.
        EXPECT_EQ(f.Q_ContaCorrente.RecordCount(), 2);
        EXPECT_EQ(Texto(f.Q_ContaCorrente, "TIPO"), "C");
        EXPECT_EQ(Texto(f.Q_ContaCorrente, "VALOR_PEDIDO"), "1.690,00");
        EXPECT_EQ(Texto(f.Q_ContaCorrente, "VALOR_COMISSAO"), "84,50");
        EXPECT_EQ(Texto(f.Q_ContaCorrente, "EXTORNO_COMISSAO"), "1,95");
        // The header labels carry the order value and the reversal.
        EXPECT_EQ(f.Label_ValorPedido->Caption(), "1.690,00");
        EXPECT_EQ(f.Label_ExtornoComissao->Caption(), "1,95");
        // The detail opens on its first tab, and "&Pedido" is enabled when it is reached from the
        // host.
        EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheet1);
        EXPECT_TRUE(f.b_imprime->Enabled());
        EXPECT_EQ(f.b_detalhe->Caption(), "&Título Receber");
        EXPECT_EQ(f.b_imprime->Caption(), "&Pedido");
        f.resize(900, 520);
        Foto(f, "TF_AprovacaoTituloPagarDetalhe_Instrucoes");
        f.PageControl1->SetActivePage(f.TabSheet2);
        Foto(f, "TF_AprovacaoTituloPagarDetalhe_ItensDevolvidos");
        f.PageControl1->SetActivePage(f.TabSheet3);
        Foto(f, "TF_AprovacaoTituloPagarDetalhe_ContaCorrente");
    });
}

TEST_F(AprovacaoDetalhe, AnUnregisteredAgentEmptiesTheHeaderAndAnOrderWithoutAccountShowsNoTotals) {
    // Title 5's agent 99 has no row, so the header query is empty and everything keyed on it is
    // empty too.
    testing::TF_AprovacaoTituloPagar_Duble semAgente(1, 5);
    MostraSobre(dialogs, semAgente, [&](TF_AprovacaoTituloPagarDetalhe& f) {
        EXPECT_TRUE(f.Q_Detalhes.IsEmpty());
        EXPECT_EQ(f.Q_Instrucao.RecordCount(), 0);
        EXPECT_EQ(f.Q_Comissao.RecordCount(), 0) << "the order's key is 0";
        EXPECT_EQ(f.Q_ContaCorrente.RecordCount(), 0);
        // No order to show: "&Pedido" starts no new one on the locked screen.
        const int componentes = f.ComponentCount();
        FormDriver(f).Click("b_imprime");
        // The click must not reach the application's handler; the list is cleared anyway so that
        // one error is not reported twice.
        EXPECT_TRUE(erros_.empty()) << (erros_.empty() ? "" : erros_.front());
        erros_.clear();
        EXPECT_FALSE(goods_returns::F_DevolucaoDigitacaoPedido);
        EXPECT_EQ(f.ComponentCount(), componentes);
    });
    // Title 6 has a registered agent, but order 502 has no account rows: its item shows a zero
    // commission discount, and the order-value label stays empty.
    testing::TF_AprovacaoTituloPagar_Duble semConta(1, 6);
    MostraSobre(dialogs, semConta, [&](TF_AprovacaoTituloPagarDetalhe& f) {
        EXPECT_EQ(Texto(f.Q_Detalhes, "SEQUENCIAL_PEDIDO"), "502");
        ASSERT_EQ(f.Q_Comissao.RecordCount(), 1);
        EXPECT_EQ(Texto(f.Q_Comissao, "Desc. Comissão"), "0,00");
        EXPECT_EQ(Texto(f.Q_Comissao, "TIPO_DEVOLUÇÃO"), "") << "a code of no kind";
        EXPECT_EQ(f.Q_ContaCorrente.RecordCount(), 0);
        EXPECT_EQ(f.Label_ValorPedido->Caption(), "");
    });
}

// The receivable record screen as the detail leaves it: only "&Sair".
void ConfereTravado(receivables::TF_Titulo_Receber_Novo_Detalhe& d, const std::string& numero) {
    EXPECT_EQ(d.MainTable->FieldByName("NUMERO_TITULO").AsString(), numero);
    EXPECT_TRUE(d.B_Sair->Enabled());
    // Every edit path is off: the new and save menu items and the installment button are hidden,
    // and the radio group and save button are disabled.
    EXPECT_FALSE(d.Find<TMenuItem>("Novo1")->Visible());
    EXPECT_FALSE(d.Find<TMenuItem>("Grava1")->Visible());
    EXPECT_FALSE(d.b_parcela->isVisible());
    EXPECT_FALSE(d.VelkorDBRadioGroup1->Enabled());
    EXPECT_FALSE(d.Find<TSpeedButton>("B_Grava")->Enabled());
}

// Ctrl+T opens the receivable title locked; after its modal closes, the host's timer is running
// again and the receivable list form is gone.
TEST_F(AprovacaoDetalhe, TheReceivableTitleOpensLockedAndTheTimerRunsAgain) {
    testing::TF_AprovacaoTituloPagar_Duble tela(1, 4);
    MostraSobre(dialogs, tela, [&](TF_AprovacaoTituloPagarDetalhe& f) {
        dialogs.Modal<receivables::TF_Titulo_Receber_Novo_Detalhe>(
            [](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
                ConfereTravado(d, "4501-1");
                return mrCancel;
            });
        FormDriver(f).Shortcut("Ctrl+T");
        EXPECT_TRUE(tela.Timer1.isActive());
        EXPECT_FALSE(receivables::F_Titulo_Receber_Novo) << "the list goes with the click";
    });
    // A list that cannot open: the error reaches the display, the timer runs again.
    tela.Timer1.stop();
    // Renaming a table that the receivable list reads makes its open fail.
    Exec("ALTER TABLE ZANTO_FIN.INSTRUCAO_COBRANCA RENAME TO INSTRUCAO_COBRANCA_FORA");
    // Called directly, the opening lets the error through, yet the timer still restarts and no
    // list form remains.
    EXPECT_THROW(AbreTituloReceberConsulta(tela), std::exception);
    EXPECT_TRUE(tela.Timer1.isActive());
    EXPECT_FALSE(receivables::F_Titulo_Receber_Novo);
}

// The locked receivable screen stores nothing: typing, turning every tab (as
// the clerk does, its change step runs and opens fields again) and the close
// write no row and ask nothing.
TEST_F(AprovacaoDetalhe, TheLockedReceivableStoresNothing) {
    testing::TF_AprovacaoTituloPagar_Duble tela(1, 4);
    double antes = -1;
    MostraSobre(dialogs, tela, [&](TF_AprovacaoTituloPagarDetalhe& f) {
        dialogs.Modal<receivables::TF_Titulo_Receber_Novo_Detalhe>(
            [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
                ConfereTravado(d, "4501-1");
                // total_changes() counts the rows changed on the connection, so an equal count
                // after the close means no row was written.
                antes = Number("SELECT total_changes()");
                EXPECT_TRUE(d.DBEdit11->ReadOnly()) << "the show opened the local company";
                auto* abas = static_cast<QTabWidget*>(d.PageControl1->Widget());
                // Tabs are turned from last to first, each followed by message processing, so the
                // tab-change handlers have run before the checks.
                for (int i = d.PageControl1->PageCount() - 1; i >= 0; --i) {
                    abas->setCurrentIndex(i);
                    Application()->ProcessMessages();
                    const std::string aba = d.PageControl1->Pages(i)->Name();
                    EXPECT_TRUE(d.DBEdit11->ReadOnly()) << "after " << aba;
                    EXPECT_TRUE(d.DBEdit7->ReadOnly()) << "the discount after " << aba;
                    ConfereTravado(d, "4501-1");
                }
                // Text that reached the row all the same goes with the close.
                d.MainTable->FieldByName("OBSERVACAO").SetAsString("alterado");
                return mrCancel;
            });
        FormDriver(f).Shortcut("Ctrl+T");
    });
    EXPECT_EQ(Number("SELECT total_changes()"), antes) << "the locked screen wrote a row";
}

// The detail writes nothing, whatever runs while it is up: its connection is
// read-only under it and under the screens it opens, and writes again once
// it is gone.
TEST_F(AprovacaoDetalhe, TheDetailAndTheScreensItOpensWriteNothing) {
    // An UPDATE through a fresh query on the same database component; while the detail is up it
    // must raise EEscritaRecusada.
    auto escreve = [] {
        TQuery q("Data_Base");
        q.SQL.SetText("UPDATE ZANTO_FIN.TITULO_RECEBER SET OBSERVACAO = 'escrito' WHERE "
                      "SEQUENCIAL_TITULO_RECEBER = 4");
        q.ExecSQL();
    };
    testing::TF_AprovacaoTituloPagar_Duble tela(1, 4);
    MostraSobre(dialogs, tela, [&](TF_AprovacaoTituloPagarDetalhe& f) {
        EXPECT_THROW(escreve(), EEscritaRecusada);
        dialogs.Modal<receivables::TF_Titulo_Receber_Novo_Detalhe>(
            [&](receivables::TF_Titulo_Receber_Novo_Detalhe&) {
                EXPECT_THROW(escreve(), EEscritaRecusada);
                return mrCancel;
            });
        FormDriver(f).Shortcut("Ctrl+T");
        dialogs.Modal<goods_returns::TF_DevolucaoDigitacaoPedido>(
            [&](goods_returns::TF_DevolucaoDigitacaoPedido&) {
                EXPECT_THROW(escreve(), EEscritaRecusada);
                return mrCancel;
            });
        // b_imprime opens the order's re-entry screen, which is answered by the handler registered
        // just above.
        FormDriver(f).Click("b_imprime");
        EXPECT_THROW(escreve(), EEscritaRecusada);
    });
    // The refused writes left title 4's note empty; once the detail is gone, the same write
    // succeeds.
    EXPECT_EQ(One("SELECT IFNULL(OBSERVACAO, '') FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                  "SEQUENCIAL_TITULO_RECEBER = 4"),
              "");
    escreve();
    EXPECT_EQ(One("SELECT OBSERVACAO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 4"),
              "escrito");
}

// A receivable title the list does not show (another company's, or gone):
// "&Título Receber" says so and starts no new title on the locked screen.
TEST_F(AprovacaoDetalhe, ATitleTheListDoesNotShowOpensNoNewOne) {
    // The count before and after checks that no receivable title is inserted.
    const long long antes = Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER");
    // Company 2 with title 4: title 4 belongs to company 1, so the list does not find it.
    testing::TF_AprovacaoTituloPagar_Duble outraEmpresa(2, 4);
    MostraSobre(dialogs, outraEmpresa, [&](TF_AprovacaoTituloPagarDetalhe& f) {
        // The warning is queued before the shortcut that brings it up.
        dialogs.Message(MsgDlgType::Warning, "Título não encontrado ou sem permissão de acesso");
        FormDriver(f).Shortcut("Ctrl+T");
        // The timer runs again on this path too, although no title was shown.
        EXPECT_TRUE(outraEmpresa.Timer1.isActive());
        EXPECT_FALSE(receivables::F_Titulo_Receber_Novo);
    });
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER"), antes);
}

TEST_F(AprovacaoDetalhe, TheOrderShowsOnTheReEntryScreenWithOnlyItsExit) {
    testing::TF_AprovacaoTituloPagar_Duble tela(1, 4);
    MostraSobre(dialogs, tela, [&](TF_AprovacaoTituloPagarDetalhe& f) {
        const int componentes = f.ComponentCount();
        // Both the button and the Ctrl+P shortcut must open the order on the re-entry screen with
        // only its exit enabled.
        for (const char* como : {"b_imprime", "Ctrl+P"}) {
            dialogs.Modal<goods_returns::TF_DevolucaoDigitacaoPedido>(
                [](goods_returns::TF_DevolucaoDigitacaoPedido& p) {
                    EXPECT_EQ(p.MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), 501);
                    EXPECT_TRUE(p.B_Sair->Enabled());
                    EXPECT_FALSE(p.Find<TSpeedButton>("B_Grava")->Enabled());
                    return mrCancel;
                });
            FormDriver d(f);
            if (std::string(como) == "b_imprime")
                d.Click(como);
            else
                d.Shortcut(como);
            // Afterwards the form variable is null and the detail's component count is unchanged,
            // so both the screen and its wizard were released.
            EXPECT_FALSE(goods_returns::F_DevolucaoDigitacaoPedido) << como;
            EXPECT_EQ(f.ComponentCount(), componentes) << como << ": the wizard goes too";
        }
        // An order that cannot be read: the error reaches the display, both screens go.
        Exec("ALTER TABLE ZANTO_VEN.PEDIDO RENAME TO PEDIDO_FORA");
        FormDriver(f).Click("b_imprime");
        // Exactly one error reaches the application's handler; it is cleared so that TearDown does
        // not fail on it.
        ASSERT_EQ(erros_.size(), 1u);
        erros_.clear();
        EXPECT_FALSE(goods_returns::F_DevolucaoDigitacaoPedido);
        EXPECT_EQ(f.ComponentCount(), componentes);
        // The table is renamed back so the rest of the test and TearDown find it.
        Exec("ALTER TABLE ZANTO_VEN.PEDIDO_FORA RENAME TO PEDIDO");
    });
}

// The order's items on the view take no typing: refused at the cell, with
// no message about rights, and nothing reaches the items.
TEST_F(AprovacaoDetalhe, TheOrderGridOfTheViewTakesNoTyping) {
    // The order's items as key:quantity pairs, compared before and after the view.
    const auto itens = [this] {
        return One(
            "SELECT GROUP_CONCAT(SEQUENCIAL_ITEM_PEDIDO || ':' || QUANTIDADE, ' ') FROM (SELECT * FROM "
            "ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 501 ORDER BY SEQUENCIAL_ITEM_PEDIDO)");
    };
    const std::string antes = itens();
    testing::TF_AprovacaoTituloPagar_Duble tela(1, 4);
    MostraSobre(dialogs, tela, [&](TF_AprovacaoTituloPagarDetalhe& f) {
        dialogs.Modal<goods_returns::TF_DevolucaoDigitacaoPedido>(
            [&](goods_returns::TF_DevolucaoDigitacaoPedido& p) {
                FormDriver d(p);
                EXPECT_TRUE(p.DBGrid1->ReadOnly());
                // Typing into the read-only grid fails inside the driver with "cannot be edited";
                // EXPECT_NONFATAL_FAILURE takes that failure as expected, so the test goes on.
                EXPECT_NONFATAL_FAILURE(d.TypeCell("DBGrid1", 0, "QUANTIDADE", "99"), "cannot be edited");
                // Enter and Down would post an edit if one had started; the query staying in
                // browse shows none did.
                d.Key(VK_RETURN);
                d.Key(VK_DOWN);
                EXPECT_EQ(p.Q_Item_Pedido.State(), dsBrowse);
                return mrCancel;
            });
        FormDriver(f).Click("b_imprime");
    });
    // Done checks that every scripted modal and message was used.
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(itens(), antes);
}

TEST_F(AprovacaoDetalhe, FromTheReEntryScreenTheOrderIsOffAndTheTitleStillOpens) {
    // The re-entry path is built by hand: a returns screen whose title query yields 4, an order
    // query on 501 as the re-entry form's MainTable, and the detail owned by that form.
    goods_returns::TF_DevolucaoMercadoria devolucao;
    devolucao.Q_TituloDevolucao.SQL.SetText("SELECT 4 SEQUENCIAL_TITULO_RECEBER FROM DUAL");
    devolucao.Q_TituloDevolucao.Open();
    TQuery pedido("Data_Base");
    pedido.SQL.SetText("SELECT SEQUENCIAL_PEDIDO FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 501");
    pedido.Open();
    CreateForm(nullptr, goods_returns::F_DevolucaoDigitacaoPedido);
    goods_returns::F_DevolucaoDigitacaoPedido->MainTable = &pedido;

    auto* f = Create<TF_AprovacaoTituloPagarDetalhe>(goods_returns::F_DevolucaoDigitacaoPedido.get());
    // titulo_historico 1 with devolucao set is the re-entry case, in contrast to the host's path,
    // where titulo_historico is 0.
    f->titulo_historico = 1;
    f->devolucao = &devolucao;
    dialogs.Modal<TF_AprovacaoTituloPagarDetalhe>([&](TF_AprovacaoTituloPagarDetalhe& d) {
        // From re-entry "&Pedido" is disabled, while the instructions and account rows of title 4
        // still load.
        EXPECT_FALSE(d.b_imprime->Enabled());
        EXPECT_EQ(d.Q_Instrucao.RecordCount(), 2);
        EXPECT_EQ(d.Q_ContaCorrente.RecordCount(), 2);
        FormDriver(d).Shortcut("Ctrl+P"); // runs nothing while "&Pedido" is off
        dialogs.Modal<receivables::TF_Titulo_Receber_Novo_Detalhe>(
            [](receivables::TF_Titulo_Receber_Novo_Detalhe& r) {
                ConfereTravado(r, "4501-1");
                return mrCancel;
            });
        // The receivable title still opens from here, locked like on the host's path.
        FormDriver(d).Shortcut("Ctrl+T");
        return mrCancel;
    });
    f->ShowModal();
    f->Free();
    // Neither the disabled shortcut nor the title's view sent an error to the application.
    EXPECT_TRUE(erros_.empty());
}

// The real approval screen, not the double: AbreAprovacaoDevolucao stops a running timer, reads
// title 4's order 501 and company 1, and raises for an unknown title.
TEST_F(AprovacaoDetalhe, TheHostFillsTheApprovalScreenFromTheTitle) {
    TF_AprovacaoTituloPagar tela;
    tela.Timer1.start();
    AbreAprovacaoDevolucao(tela, 4);
    EXPECT_FALSE(tela.Timer1.isActive());
    EXPECT_EQ(tela.Q_Devolucao.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), 501);
    EXPECT_EQ(tela.Q_TituloPagar.FieldByName("CODIGO_EMPRESA").AsFloat(), 1);
    EXPECT_THROW(AbreAprovacaoDevolucao(tela, 999), Exception);
    // Titles 4, 5 and 6 all link to orders with returned items, so MAX gives 6; clearing order
    // 502's returns leaves title 4 alone.
    EXPECT_EQ(TituloDevolucaoMaisRecente(), 6) << "the newest title of an order with returned items";
    Exec("UPDATE ZANTO_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = 0 WHERE SEQUENCIAL_PEDIDO = 502");
    EXPECT_EQ(TituloDevolucaoMaisRecente(), 4);
}

} // namespace
} // namespace zanto::payables
