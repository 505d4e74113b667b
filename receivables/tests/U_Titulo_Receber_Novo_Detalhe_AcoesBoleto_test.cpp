// The record screen's "Boleto" tab on the titles' seed: its grid of stored
// boletos, Visualiza (the newest one opened, or the offer to issue one),
// Atualizar (its refusals and the issue dialog) and the invoice check.
#include "bankslip_issue/U_MensagemNossoNumero.h"
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "bankslip_issue/tests/T_BoletoFixture.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/io/shell.h"
#include "platform/ui/grids.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/U_Notify.h"
#include "shell/U_PesquisaGlobal.h"

#include <QTabWidget>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <iostream>

namespace zanto::receivables {
namespace {

using testing::ScriptedResponder;
using TelaBoleto = TF_Titulo_Receber_Novo_Detalhe;

// Fixed instant that both the local and the server clock return in every test of this file, so
// date logic in the screens does not depend on when the test runs.
const TDateTime kHojeAcoes = EncodeDateTime(2026, 3, 10, 9, 30, 0);

class AcoesBoleto : public hostdb::testing::TitlesSeedTest {
public:
    void SetUp() override {
        TitlesSeedTest::SetUp();
        // Both clocks are pinned here and reset with empty functions in TearDown, so no later test
        // inherits the fixed instant.
        SetLocalClock([] { return kHojeAcoes; });
        SetServerClock([] { return kHojeAcoes; });
        // `dia` is EncodeDate's value cut to whole days and written as integer text, so it can be
        // spliced into the SQL below as the title's issue, due and creation date.
        const std::string dia = std::to_string(static_cast<long long>(EncodeDate(2026, 3, 1).value));
        Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, "
             "'RECEITAS', 'R')");
        Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
             "TIPO_EMPENHO_FINANCEIRO) VALUES (102, 'ALUGUÉIS', 1, 1, 1)");
        // Title 32: company 1, customer 11, bank 237, account 2, collection species 1, value 500,
        // with issue, original due, due and creation dates all on `dia`.
        Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
             "CODIGO_EMPRESA_LOCAL, "
             "CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, CODIGO_BANCO, "
             "SEQUENCIAL_CONTA_CORRENTE, "
             "ID_ESPECIE_COBRANCA, NUMERO_TITULO, ORIGEM, MANUAL, VALOR, CODIGO_INDICE, DATA_EMISSAO, "
             "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, USUARIO_CRIACAO, DATA_CRIACAO) VALUES "
             "(32, 1, 1, 11, 1, 102, 237, 2, 1, 'F-32', 'F', 0, 500, 1, " +
             dia + ", " + dia + ", " + dia + ", 'ZANTO', " + dia + ")");
        // Two stored slips of title 32: 901 with ORIGEM 'A' and value 500, and 902 with ORIGEM
        // 'M', value 512.5, a justification and the later DATA_CRIACAO. The grid test expects 902
        // first, shown as "Manual", and 901 as "Faturamento".
        Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
             "SEQUENCIAL_TITULO_RECEBER, "
             "NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, "
             "JUSTIFICATIVA) "
             "VALUES (901, 32, 'antigo.pdf', X'255044462D312E34', 'ANA', 46080, 'A', 500, NULL), "
             "(902, 32, 'novo.pdf', X'255044462D312E35', 'ZANTO', 46081, 'M', 512.5, 'vencimento "
             "prorrogado')");
        User("ZANTO");
        Company(1);
        // The recording shell captures the "open" calls of Visualiza and Envia instead of
        // launching anything; the shell it replaces is kept in `anterior` and put back in
        // TearDown.
        anterior = io::SetShell(&shell);
    }
    void TearDown() override {
        // The list screen is freed first, then the global searches released and the shell
        // restored, and only then the clocks and the seed are torn down.
        FreeAndNil(F_Titulo_Receber_Novo);
        shell::LiberaPesquisasGlobais();
        io::SetShell(anterior);
        SetLocalClock({});
        SetServerClock({});
        TitlesSeedTest::TearDown();
    }
    // Creates the list screen once (calling its OnShow) and re-runs its query for one key, with
    // EMPRESA 0 and the ABERTO, LIQUIDADO and VENCIDO filters all set to "S", so the title is
    // listed whatever its status. The returned screen's B_Altera opens the record.
    TF_Titulo_Receber_Novo& PorChave(double chave) {
        if (!F_Titulo_Receber_Novo) {
            CreateForm(nullptr, F_Titulo_Receber_Novo);
            F_Titulo_Receber_Novo->OnShow(F_Titulo_Receber_Novo.get());
        }
        TF_Titulo_Receber_Novo& l = *F_Titulo_Receber_Novo;
        // The query is closed before its parameters change, so the Open below runs again with the
        // new key.
        l.Q_Titulo_Receber.Close();
        l.Q_Titulo_Receber.ParamByName("EMPRESA").SetValue(0);
        l.Q_Titulo_Receber.ParamByName("CHAVE").SetValue(chave);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            l.Q_Titulo_Receber.ParamByName(p).SetValue("S");
        l.Q_Titulo_Receber.Open();
        return l;
    }
    // The record screen of title 32 on its "Boleto" tab.
    void NaAba(const std::function<void(TelaBoleto&, ScriptedResponder&)>& faz) {
        // The handler is registered before the click that shows the screen. It switches to
        // TabBoleto, runs `faz` while the screen is modal, and returns mrCancel so the screen
        // closes without confirming.
        ScriptedResponder dialogs;
        dialogs.Modal<TelaBoleto>([&](TelaBoleto& f) {
            static_cast<QTabWidget*>(f.PageControl1)->setCurrentWidget(f.TabBoleto);
            faz(f, dialogs);
            return mrCancel;
        });
        // The click returns only after the record screen's handler has returned; Verify then
        // checks the script once the screen is closed.
        PorChave(32).B_Altera->Click();
        dialogs.Verify();
    }

    // Receives every shell call made while a test runs; tests read and clear `calls`.
    io::RecordingShell shell;
    io::Shell* anterior = nullptr;
};

// The grid holds both slips with 902 current, shows origin descriptions, formats the value with
// ",0.00" and has five columns; a screenshot of the tab is taken at the end.
TEST_F(AcoesBoleto, GradeDosBoletosDoTituloOMaisNovoPrimeiro) {
    NaAba([&](TelaBoleto& f, ScriptedResponder&) {
        ASSERT_TRUE(f.qryTituloReceberBoleto.Active());
        EXPECT_EQ(f.qryTituloReceberBoleto.RecordCount(), 2);
        EXPECT_EQ(f.qryTituloReceberBoleto.FieldByName("ID_TITULO_RECEBER_BOLETO").AsInteger(), 902);
        EXPECT_EQ(f.qryTituloReceberBoleto.FieldByName("DESCRICAO_ORIGEM").AsString(), "Manual");
        EXPECT_EQ(f.qryTituloReceberBoleto.FieldByName("VALOR_BOLETO").DisplayFormat, ",0.00");
        f.qryTituloReceberBoleto.Next();
        EXPECT_EQ(f.qryTituloReceberBoleto.FieldByName("DESCRICAO_ORIGEM").AsString(), "Faturamento");
        ASSERT_NE(f.DBGridBoleto, nullptr);
        EXPECT_EQ(f.DBGridBoleto->Columns().Count(), 5);
        // expandedTo keeps each side at least 900 by 560 without ever shrinking the form.
        f.resize(f.size().expandedTo(QSize(900, 560)));
        zanto::testing::Foto(f, "TF_Titulo_Receber_Novo_Detalhe_TabBoleto");
    });
}

// With slips stored, Visualiza opens the newest one, novo.pdf. With none stored, it asks whether
// to issue one; the answer mrNo leaves the shell untouched.
TEST_F(AcoesBoleto, VisualizaAbreOMaisNovoOuOfereceEmitir) {
    NaAba([&](TelaBoleto& f, ScriptedResponder&) {
        ASSERT_TRUE(f.btnVisualizaBoleto->Enabled());
        f.btnVisualizaBoleto->Click();
        ASSERT_EQ(shell.calls.size(), 1u);
        EXPECT_EQ(shell.calls[0].verb, "open");
        EXPECT_NE(shell.calls[0].path.find("novo.pdf"), std::string::npos);
    });
    // The delete runs between the two screen runs, so the second screen reads an empty slip table;
    // the shell calls are cleared so the last check sees only the second run.
    Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO");
    shell.calls.clear();
    NaAba([&](TelaBoleto& f, ScriptedResponder& dialogs) {
        // The warning is scripted before the click that raises it, with mrNo as the answer.
        dialogs.Message(MsgDlgType::Warning, "ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?", mrNo);
        f.btnVisualizaBoleto->Click();
        EXPECT_TRUE(shell.calls.empty());
    });
}

// An electronic invoice not authorized stops the boleto actions.
TEST_F(AcoesBoleto, NotaNaoAutorizadaBarraVisualizaEAtualizar) {
    // Invoice 70 with SITUACAO 'P', outgoing note 70 pointing to it, and a link from title 32 to
    // that note; the expected message names the invoice by its number, 4711.
    Exec("INSERT INTO ZANTO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
         "SITUACAO) "
         "VALUES (70, 1, 4711, '1', 'P')");
    Exec("INSERT INTO ZANTO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
         "ID_NOTA_FISCAL) VALUES (70, 1, 4711, '1', 70)");
    Exec("INSERT INTO ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
         "SEQUENCIAL_NOTA_SAIDA) "
         "VALUES (32, 70)");
    NaAba([&](TelaBoleto& f, ScriptedResponder& dialogs) {
        // Both buttons get the same error message, one scripted per click, and each click must end
        // in EAbort after showing it.
        for (TControl* b :
             {static_cast<TControl*>(f.btnVisualizaBoleto), static_cast<TControl*>(f.btnNovoBoleto)}) {
            dialogs.Message(MsgDlgType::Error,
                            "Só é possível visualizar o boleto se a Nota Fiscal 4711 estiver Autorizada!");
            EXPECT_THROW(b->Click(), EAbort);
        }
        // Neither refused click reaches the shell.
        EXPECT_TRUE(shell.calls.empty());
    });
}

// Atualizar on an approved setup opens the issue dialog for the title.
TEST_F(AcoesBoleto, AtualizarAbreODialogoDeEmissao) {
    // Marks the setup for account 2 and species 1 as approved; the tests of Atualizar depend on
    // this before the issue dialog can open.
    Exec("UPDATE ZANTO_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 2 AND "
         "ID_ESPECIE_COBRANCA = 1");
    NaAba([&](TelaBoleto& f, ScriptedResponder& dialogs) {
        double titulo = 0;
        // While the issue dialog is open, this handler reads key 10 of ZANTO.CLAUSULA_IN and sets
        // `titulo` to 32 only if its NUMERO is "32"; it also checks that the document-value choice
        // is enabled.
        dialogs.Modal<bankslip_issue::TF_Titulo_Receber_Novo_Detalhe_Boleto>(
            [&](bankslip_issue::TF_Titulo_Receber_Novo_Detalhe_Boleto& d) {
                titulo = One("SELECT NUMERO FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 10") == "32" ? 32 : 0;
                EXPECT_TRUE(d.rdgValorDocumento->Enabled());
                return mrCancel;
            });
        ASSERT_TRUE(f.btnNovoBoleto->Enabled());
        f.btnNovoBoleto->Click();
        EXPECT_EQ(titulo, 32) << "the title made the engine's only one";
        // After the click the dialog's global pointer must be null again.
        EXPECT_FALSE(bankslip_issue::F_Titulo_Receber_Novo_Detalhe_Boleto) << "released";
    });
}

// Atualizar saves the title first: the fine typed last, still in its edit,
// is saved before the issue dialog opens (the slip charges it).
TEST_F(AcoesBoleto, AtualizarGravaOTextoAindaNoCampo) {
    Exec("UPDATE ZANTO_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 2 AND "
         "ID_ESPECIE_COBRANCA = 1");
    // The record screen is scripted by hand here, without the tab switch that NaAba makes, so the
    // edit can be typed and left before the issue dialog's handler is registered.
    ScriptedResponder dialogs;
    std::string noDialogo;
    dialogs.Modal<TelaBoleto>([&](TelaBoleto& f) {
        testing::FormDriver d(f);
        // TypeAndStay leaves focus in DBEdit5, so "7" is still only in the edit when the button is
        // clicked; the test passes only if Atualizar saves it.
        EXPECT_TRUE(d.TypeAndStay("DBEdit5", "7"));
        dialogs.Modal<bankslip_issue::TF_Titulo_Receber_Novo_Detalhe_Boleto>(
            [&](bankslip_issue::TF_Titulo_Receber_Novo_Detalhe_Boleto&) {
                // Read while the issue dialog is still open: "7" here shows the title was saved
                // before the dialog appeared, not when it closed.
                noDialogo =
                    Text("SELECT MULTA FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 32");
                return mrCancel;
            });
        // A tool button takes no focus.
        f.btnNovoBoleto->Click();
        return mrCancel;
    });
    PorChave(32).B_Altera->Click();
    dialogs.Verify();
    EXPECT_EQ(noDialogo, "7");
    // The saved value must also remain after the screen has been cancelled.
    EXPECT_EQ(Text("SELECT MULTA FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 32"), "7");
}

// Atualizar issues a new slip of the title's own value: a settlement
// history refuses it, and so does an instruction that changed the value
// once a boleto is stored; any other instruction, or none stored, opens
// the issue dialog.
TEST_F(AcoesBoleto, AtualizarRecusadoPorHistoricoEInstrucaoDeValor) {
    // The same approved setup as above; receipts and instructions are then added case by case.
    Exec("UPDATE ZANTO_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 2 AND "
         "ID_ESPECIE_COBRANCA = 1");
    // Payment type 1 is used by the invoice receipt of the first case.
    Exec("INSERT INTO ZANTO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, "
         "'DINHEIRO', 'D', 1)");
    // Instruction 4 changes the value ('V') and updates the title, 6 changes the date ('D') and
    // updates it, and 7 changes the value without updating the title (ATUALIZA_TITULO 0).
    Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
         "TIPO_COMPLEMENTO, COMPLEMENTO, ATUALIZA_TITULO) VALUES (4, 'NOVO VALOR', 'V', 'N', 1, 1), "
         "(6, 'PRORROGAR', 'D', 'D', 1, 1), (7, 'VALOR SEM ATUALIZAR', 'V', 'N', 1, 0)");
    const std::string historico =
        "Operação não permitida porque o título já possui histórico de recebimento. "
        "Por favor utilize a opção Complementar!";
    const std::string valor = "Operação não permitida porque o valor original do título já foi modificado. "
                              "Por favor utilize a opção Substituir ou Complementar!";
    // One scenario: a name for the trace, the SQL that sets it up, and the refusal text expected.
    struct Caso {
        const char* nome;
        std::vector<std::string> sql;
        std::string recusa; // empty: the issue dialog opens
    };
    // Builds an instruction row for title 32 whose key is 50 plus the code, so code 4 gives key 54
    // and each code has its own key.
    const auto instrucao = [](int codigo) {
        return "INSERT INTO ZANTO_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, "
               "SEQUENCIAL_TITULO_RECEBER, "
               "CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, DATA_CRIACAO) VALUES (" +
               std::to_string(50 + codigo) + ", 32, " + std::to_string(codigo) + ", '1', 46081)";
    };
    // Only a receipt and the value-changing, title-updating instruction 4 with slips stored are
    // refused; the other three cases expect the issue dialog.
    const Caso casos[] = {
        {"an invoice receipt",
         {"INSERT INTO ZANTO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, "
          "SEQUENCIAL_TITULO_RECEBER, "
          "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (94, 32, 1, 40, 40, 46082)"},
         historico},
        {"a value instruction, boleto stored", {instrucao(4)}, valor},
        {"a due-date instruction", {instrucao(6)}, ""},
        {"a value instruction that does not update the title", {instrucao(7)}, ""},
        {"a value instruction, no boleto stored",
         {instrucao(4), "DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"},
         ""},
    };
    // Each case starts with no receipts and no instructions. The last case deletes the stored
    // slips and no case follows it, so every earlier case still sees 901 and 902.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM ZANTO_FIN.RECEBIMENTO_FATURA");
        Exec("DELETE FROM ZANTO_FIN.INSTRUCAO_TITULO");
        for (const std::string& sql : c.sql)
            Exec(sql);
        NaAba([&](TelaBoleto& f, ScriptedResponder& dialogs) {
            bool abriu = false;
            // Exactly one of the two is scripted: the issue dialog when no refusal is expected,
            // otherwise an Information message with the refusal text.
            if (c.recusa.empty())
                dialogs.Modal<bankslip_issue::TF_Titulo_Receber_Novo_Detalhe_Boleto>(
                    [&](bankslip_issue::TF_Titulo_Receber_Novo_Detalhe_Boleto&) {
                        abriu = true;
                        return mrCancel;
                    });
            else
                dialogs.Message(MsgDlgType::Information, c.recusa);
            ASSERT_TRUE(f.btnNovoBoleto->Enabled());
            f.btnNovoBoleto->Click();
            // `abriu` must be true exactly when no refusal was expected.
            EXPECT_EQ(abriu, c.recusa.empty());
        });
    }
}

// The PEFIN view: an open batch is refused; when the engine fails, the
// temporary title goes and the item names none, as after a success.
TEST_F(AcoesBoleto, BoletoDoPefin) {
    // Batch 3 with remittance 77 and no closing date, and item 8 with species 99 linked to title
    // 32.
    Exec("INSERT INTO ZANTO_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, CODIGO_EMPRESA, NUMERO_REMESSA) VALUES (3, 1, "
         "77)");
    Exec("INSERT INTO ZANTO_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, "
         "INDICADOR_TIPO_COMUNICADO, "
         "ID_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR_BOLETO, DATA_BASE) VALUES "
         "(8, 3, 'B', 99, 'PEFIN-8', 46000, 46030, 321.5, 46000)");
    Exec(
        "INSERT INTO ZANTO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) "
        "VALUES (8, 32)");
    // Baseline count of titles, compared after each pass to show that no temporary title remains.
    const long long antes = Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER");
    // The open batch runs first; the second pass closes it with an update that stays in place, so
    // this order matters.
    for (const bool fechada : {false, true}) {
        SCOPED_TRACE(fechada ? "closed batch, the engine fails" : "open batch");
        if (fechada)
            Exec("UPDATE ZANTO_FIN.SERASA_PEFIN SET DATA_FECHAMENTO = 46001, USUARIO_FECHAMENTO = 'ANA'");
        ScriptedResponder dialogs;
        // Whether the connection holds a transaction while a box waits: the
        // temporary title is committed before the engine runs.
        struct Vigia : DialogResponder {
            DialogResponder& roteiro;
            TDatabase& base;
            std::vector<bool> travada;
            Vigia(DialogResponder& r, TDatabase& b) : roteiro(r), base(b) {}
            ModalResult Message(const MessageRequest& m) override {
                travada.push_back(base.InTransaction());
                return roteiro.Message(m);
            }
        } vigia(dialogs, *db);
        dialogs.Modal<TelaBoleto>([&](TelaBoleto& f) {
            static_cast<QTabWidget*>(f.PageControl1)->setCurrentWidget(f.TabSerasa);
            EXPECT_TRUE(f.btnVisualizaBoletoSerasa->Enabled());
            // The first pass expects the open-batch refusal, the second "Não há boletos a serem
            // impressos!".
            dialogs.Message(MsgDlgType::Error, fechada ? "Não há boletos a serem impressos!"
                                                       : "pois a remessa 77 ainda não foi fechada");
            ScopedDialogResponder instalada(&vigia);
            // The click must throw, whatever the exception type.
            EXPECT_ANY_THROW(f.btnVisualizaBoletoSerasa->Click());
            return mrCancel;
        });
        PorChave(32).B_Altera->Click();
        dialogs.Verify();
        // After each pass the title count is back at its baseline, the item links no title and no
        // transaction is left open.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER"), antes)
            << "no temporary title left";
        EXPECT_EQ(Text("SELECT SEQUENCIAL_TITULO_RECEBER FROM ZANTO_FIN.SERASA_PEFIN_ITEM"), "");
        EXPECT_FALSE(db->InTransaction());
        // Exactly one message was seen, and it was shown outside any transaction.
        EXPECT_EQ(vigia.travada, std::vector<bool>{false}) << "no write lock while the box waits";
    }
}

// The PEFIN slip is made and stored in the item (a temporary title, its
// nosso número drawn): a user whose rights bar inserting is refused before
// anything is written.
TEST_F(AcoesBoleto, BoletoDoPefinSemDireitoNaoEscreve) {
    // Here the batch is already closed, so the run would reach the slip step.
    Exec("INSERT INTO ZANTO_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, CODIGO_EMPRESA, NUMERO_REMESSA, "
         "DATA_FECHAMENTO, USUARIO_FECHAMENTO) VALUES (3, 1, 77, 46001, 'ANA')");
    Exec("INSERT INTO ZANTO_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, "
         "INDICADOR_TIPO_COMUNICADO, ID_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, "
         "VALOR_BOLETO, DATA_BASE) VALUES (8, 3, 'B', 99, 'PEFIN-8', 46000, 46030, 321.5, 46000)");
    Exec(
        "INSERT INTO ZANTO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) "
        "VALUES (8, 32)");
    // Rights are set for ZANTO with these flags; the test expects the insert-permission message
    // when the button is pressed.
    Rights("ZANTO", {.insert = true, .update = true, .remove = true});
    // A temporary trigger aborts any insert into TITULO_RECEBER, so a write made despite the
    // missing right surfaces as this error instead of passing unseen.
    Exec("CREATE TEMP TRIGGER SEM_DIREITO_PEFIN BEFORE INSERT ON ZANTO_FIN.TITULO_RECEBER BEGIN SELECT "
         "RAISE(ABORT, 'a title written without the right'); END");
    ScriptedResponder dialogs;
    dialogs.Modal<TelaBoleto>([&](TelaBoleto& f) {
        static_cast<QTabWidget*>(f.PageControl1)->setCurrentWidget(f.TabSerasa);
        // Disabled by the lock, or refused when pressed.
        if (f.btnVisualizaBoletoSerasa->Enabled()) {
            dialogs.Message(MsgDlgType::Information,
                            "Usuário não possui permissão para incluir o registro !");
            EXPECT_THROW(f.btnVisualizaBoletoSerasa->Click(), EAbort);
        }
        return mrCancel;
    });
    PorChave(32).B_Altera->Click();
    dialogs.Verify();
    // The item still links no title after the run.
    EXPECT_EQ(Text("SELECT SEQUENCIAL_TITULO_RECEBER FROM ZANTO_FIN.SERASA_PEFIN_ITEM"), "");
}

// Envia: the newest stored boleto attached to a notification for the
// customer's entity, with the company's boleto text.
TEST_F(AcoesBoleto, EnviaAnexaOMaisNovoNaNotificacao) {
    // Notification process 1 and auto text 1 with subject "Seu boleto"; the company's parameters
    // enable e-mailing slips and point to text 1.
    Exec("INSERT INTO ZANTO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
         "VALUES (1, 'BOLETOS', 'financeiro@empresa.com.br')");
    Exec("INSERT INTO ZANTO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES "
         "(1, 1, 'Seu boleto', 'Segue o boleto.')");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 1 WHERE CODIGO_EMPRESA = "
         "1");
    NaAba([&](TelaBoleto& f, ScriptedResponder& dialogs) {
        // The confirmation is answered mrYes, so Envia goes on to open the notification screen.
        dialogs.Message(MsgDlgType::Confirmation, "Deseja Gerar Notificação para o Título Selecionado?",
                        mrYes);
        std::string anexos, assunto;
        // Collects the names of the attached files, each followed by ";", and the subject shown in
        // the notification screen.
        dialogs.Modal<shell::TF_Notify>([&](shell::TF_Notify& n) {
            for (const auto& a : n.listaAnexos)
                anexos += a.objeto->nomeArquivo.toString() + ";";
            assunto = n.edtAssunto->Text();
            return mrCancel;
        });
        ASSERT_TRUE(f.btnEnvia->Enabled());
        f.btnEnvia->Click();
        // Only the newest stored slip, novo.pdf, is attached.
        EXPECT_EQ(anexos, "novo.pdf;");
        EXPECT_EQ(assunto, "Seu boleto");

        // Another clerk re-issued the title after the grid was opened: the
        // slip read at the click is the newer one, and the grid shows it.
        Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
             "SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, "
             "ORIGEM, VALOR_BOLETO) VALUES (903, 32, 'reemitido.pdf', X'255044462D312E36', 'BIA', 46082, "
             "'M', 512.5)");
        // The insert alone does not change the grid: it still holds the two rows it was opened
        // with.
        ASSERT_EQ(f.qryTituloReceberBoleto.RecordCount(), 2) << "the grid as opened";
        dialogs.Message(MsgDlgType::Confirmation, "Deseja Gerar Notificação para o Título Selecionado?",
                        mrYes);
        anexos.clear();
        dialogs.Modal<shell::TF_Notify>([&](shell::TF_Notify& n) {
            for (const auto& a : n.listaAnexos)
                anexos += a.objeto->nomeArquivo.toString() + ";";
            return mrCancel;
        });
        f.btnEnvia->Click();
        EXPECT_EQ(anexos, "reemitido.pdf;");
        // After the second Envia the grid holds three rows with 903 as the current one.
        EXPECT_EQ(f.qryTituloReceberBoleto.RecordCount(), 3) << "the grid refreshed";
        EXPECT_EQ(f.qryTituloReceberBoleto.FieldByName("ID_TITULO_RECEBER_BOLETO").AsInteger(), 903);
    });
}

// A title whose claim row is pending (its number drawn again, the slip not
// stored) has a stored slip that is no longer its own: Visualiza and Envia
// refuse it, naming the title, and nothing is opened or mailed.
TEST_F(AcoesBoleto, BoletoDeTituloPendenteNaoEEntregue) {
    // The same notification setup as above, plus a claim row for title 32 with SESSAO 0 and
    // PENDENTE 1.
    Exec("INSERT INTO ZANTO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
         "VALUES (1, 'BOLETOS', 'financeiro@empresa.com.br')");
    Exec("INSERT INTO ZANTO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES "
         "(1, 1, 'Seu boleto', 'Segue o boleto.')");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 1 WHERE CODIGO_EMPRESA = "
         "1");
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA (SEQUENCIAL_TITULO_RECEBER, SESSAO, PENDENTE) "
         "VALUES (32, 0, 1)");
    NaAba([&](TelaBoleto& f, ScriptedResponder& dialogs) {
        // The click must throw a std::exception whose text names title 32 with the pending-draw
        // sentence; a click that returns normally is recorded as a failure.
        const auto recusa = [](TControl* botao) {
            try {
                botao->Click();
                ADD_FAILURE() << "not refused";
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find("O título 32 tem nosso número sorteado sem boleto"),
                          std::string::npos)
                    << e.what();
            }
        };
        recusa(f.btnVisualizaBoleto);
        // Only Envia gets a confirmation, answered mrYes; its refusal is expected after that
        // answer.
        dialogs.Message(MsgDlgType::Confirmation, "Deseja Gerar Notificação para o Título Selecionado?",
                        mrYes);
        recusa(f.btnEnvia);
        EXPECT_TRUE(shell.calls.empty());
    });
    // No notification row was written by either refused button.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO"), 0);
}

// Envia writes the customer's notification: a user whose rights bar
// inserting is refused before anything is asked or written.
TEST_F(AcoesBoleto, EnviaSemDireitoNaoNotifica) {
    // Here only ENVIAR_EMAIL_BOLETO is set, with no auto text, since the refusal is expected
    // before any text is needed.
    Exec("INSERT INTO ZANTO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
         "VALUES (1, 'BOLETOS', 'financeiro@empresa.com.br')");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1 WHERE CODIGO_EMPRESA = 1");
    // The same rights as in the PEFIN rights test, with the same permission message expected.
    Rights("ZANTO", {.insert = true, .update = true, .remove = true});
    ScriptedResponder dialogs;
    dialogs.Modal<TelaBoleto>([&](TelaBoleto& f) {
        static_cast<QTabWidget*>(f.PageControl1)->setCurrentWidget(f.TabBoleto);
        // Disabled by the lock, or refused when pressed.
        if (f.btnEnvia->Enabled()) {
            dialogs.Message(MsgDlgType::Information,
                            "Usuário não possui permissão para incluir o registro !");
            EXPECT_THROW(f.btnEnvia->Click(), EAbort);
        }
        return mrCancel;
    });
    PorChave(32).B_Altera->Click();
    dialogs.Verify();
    // No notification row exists after the run, whichever way the button behaved.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO"), 0);
}

// The PEFIN view on a database file with the slip setup, so that the engine
// reaches a draw and a second connection is another clerk's session. The
// item's species is bank 237's, whose account counts the numbers.
class PefinComMotor : public bankslip_issue::testing::BoletoTest {
protected:
    PefinComMotor() : base_("zanto-pefin") {}
    // Opens host.db in the scratch folder with synchronous writes turned off and loads the titles
    // seed into it.
    sqlite3* OpenConnection() override {
        sqlite3* c = hostdb::OpenDatabase((base_.path() / "host.db").string());
        zanto::testing::ExecSql(c, "PRAGMA synchronous = OFF");
        hostdb::testing::TitlesSeed().LoadInto(c);
        return c;
    }
    void SetUp() override {
        BoletoTest::SetUp();
        SetLocalClock([] { return kHojeAcoes; });
        SetServerClock([] { return kHojeAcoes; });
        // Title 1 as the list shows it: with its budget line.
        Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, "
             "'RECEITAS', 'R')");
        Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
             "TIPO_EMPENHO_FINANCEIRO) VALUES (102, 'ALUGUÉIS', 1, 1, 1)");
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 102 WHERE SEQUENCIAL_TITULO_RECEBER = 1");
        // Closed batch 3 and item 8 with species 1, linked to title 1, so the run reaches the slip
        // engine.
        Exec("INSERT INTO ZANTO_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, CODIGO_EMPRESA, NUMERO_REMESSA, "
             "DATA_FECHAMENTO, USUARIO_FECHAMENTO) VALUES (3, 1, 77, 46001, 'ANA')");
        Exec("INSERT INTO ZANTO_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, "
             "INDICADOR_TIPO_COMUNICADO, ID_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, "
             "VALOR_BOLETO, DATA_BASE) VALUES (8, 3, 'B', 1, 'PEFIN-8', 46000, 46030, 321.5, 46000)");
        Exec("INSERT INTO ZANTO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, "
             "SEQUENCIAL_TITULO_RECEBER) VALUES (8, 1)");
        // The auto text's message carries the <LISTA_ANEXO> tag, and entity 11 has a 'FI' e-mail
        // address for the notification.
        Exec("INSERT INTO ZANTO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
             "VALUES (1, 'BOLETOS', 'financeiro@empresa.com.br')");
        Exec("INSERT INTO ZANTO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
             "VALUES (1, 1, 'Seu boleto', 'Segue <LISTA_ANEXO>.')");
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 1 WHERE "
             "CODIGO_EMPRESA = 1");
        Exec("INSERT INTO ZANTO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
             "VALUES (9, 11, 'FI', 'cobranca@alfa.com.br')");
        User("ZANTO");
        Company(1);
        // Baseline title count, taken after the setup rows; NadaDeTemporario compares against it.
        titulos_ = Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER");
        // A second connection on the same file stands for another clerk's session.
        outra_ = hostdb::OpenDatabase((base_.path() / "host.db").string());
        // Another clerk's write either goes through at once or fails.
        sqlite3_busy_timeout(outra_, 0);
    }
    // The base TearDown runs before the second connection is closed.
    void TearDown() override {
        FreeAndNil(F_Titulo_Receber_Novo);
        shell::LiberaPesquisasGlobais();
        SetLocalClock({});
        SetServerClock({});
        BoletoTest::TearDown();
        sqlite3_close(outra_);
    }
    // "Visualiza" of title 1's "Serasa/PEFIN" tab; `roteiro` scripts what the
    // run shows and `clica` presses the button.
    void Visualiza(const std::function<void(ScriptedResponder&)>& roteiro,
                   const std::function<void(TControl&)>& clica) {
        ScriptedResponder dialogs;
        dialogs.Modal<TelaBoleto>([&](TelaBoleto& f) {
            static_cast<QTabWidget*>(f.PageControl1)->setCurrentWidget(f.TabSerasa);
            EXPECT_TRUE(f.btnVisualizaBoletoSerasa->Enabled());
            roteiro(dialogs);
            clica(*f.btnVisualizaBoletoSerasa);
            return mrCancel;
        });
        // The list screen is created only once and reused across calls.
        if (!F_Titulo_Receber_Novo) {
            CreateForm(nullptr, F_Titulo_Receber_Novo);
            F_Titulo_Receber_Novo->OnShow(F_Titulo_Receber_Novo.get());
        }
        TF_Titulo_Receber_Novo& l = *F_Titulo_Receber_Novo;
        l.Q_Titulo_Receber.Close();
        l.Q_Titulo_Receber.ParamByName("EMPRESA").SetValue(0);
        l.Q_Titulo_Receber.ParamByName("CHAVE").SetValue(1);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            l.Q_Titulo_Receber.ParamByName(p).SetValue("S");
        l.Q_Titulo_Receber.Open();
        l.B_Altera->Click();
        dialogs.Verify();
    }
    // What the run left behind it: no temporary title, no link, no claim.
    void NadaDeTemporario() {
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER"), titulos_)
            << "temporary title left";
        EXPECT_EQ(Text("SELECT SEQUENCIAL_TITULO_RECEBER FROM ZANTO_FIN.SERASA_PEFIN_ITEM"), "");
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA"), 0)
            << "the temporary title's claim row left";
        EXPECT_FALSE(db->InTransaction());
    }
    // NUMERO_BOLETO of account 2; tests compare it before and after a run, so a rise of one means
    // one number was drawn.
    long long Contador() {
        return Number(
            "SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    }

    zanto::testing::ScratchFolder base_;
    sqlite3* outra_ = nullptr;
    long long titulos_ = 0;
};

// The slip is drawn, stored in the item and mailed; the temporary title it
// was drawn for goes with its link.
TEST_F(PefinComMotor, OBoletoFicaNoItemEOTituloTemporarioSai) {
    // Baseline for the draw count checked below.
    const long long antes = Contador();
    Visualiza([](ScriptedResponder&) {}, [](TControl& b) { b.Click(); });
    NadaDeTemporario();
    EXPECT_EQ(Contador(), antes + 1) << "one number drawn";
    // In SQLite the comparison yields 1 when the stored slip is longer than 1000 bytes.
    EXPECT_EQ(Number("SELECT LENGTH(BOLETO_IMPRESSO) > 1000 FROM ZANTO_FIN.SERASA_PEFIN_ITEM"), 1);
    // The digitable line is stored with 54 characters, read back as text.
    EXPECT_EQ(Text("SELECT LENGTH(LINHA_DIGITAVEL) FROM ZANTO_FIN.SERASA_PEFIN_ITEM"), "54");
    // The slip is stored in the item only, not as a slip of any title; one notification with one
    // attachment is written and one file opened.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"), 0) << "no title's slip";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO"), 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO_ANEXO"), 1);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].verb, "open");
}

// The range warning waits for the clerk after the draw: by then nothing of
// this screen holds the write lock, and another clerk's write goes through.
TEST_F(PefinComMotor, OutraSessaoEscreveEnquantoOAvisoDaFaixaEspera) {
    // The counter is set to 99995 before the run; the test expects the range warning dialog to
    // appear.
    Exec("UPDATE ZANTO_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 99995 WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    bool avisou = false;
    Visualiza(
        [&](ScriptedResponder& dialogs) {
            dialogs.Modal<bankslip_issue::TF_MensagemNossoNumero>(
                [&](bankslip_issue::TF_MensagemNossoNumero&) {
                    avisou = true;
                    // While the warning waits, the main connection has no transaction open, and
                    // the second connection's update of title 2 must succeed at once, since its
                    // busy timeout is zero.
                    EXPECT_FALSE(db->InTransaction());
                    char* erro = nullptr;
                    EXPECT_EQ(
                        sqlite3_exec(outra_,
                                     "UPDATE ZANTO_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'outra sessão' "
                                     "WHERE SEQUENCIAL_TITULO_RECEBER = 2",
                                     nullptr, nullptr, &erro),
                        SQLITE_OK)
                        << (erro ? erro : "");
                    // The error text allocated by sqlite3_exec is freed whether or not it was set.
                    sqlite3_free(erro);
                    return mrOk;
                });
        },
        [](TControl& b) { b.Click(); });
    EXPECT_TRUE(avisou);
    // The other session's write is still there after the run, and the slip is stored in the item
    // as usual.
    EXPECT_EQ(Text("SELECT NUMERO_TITULO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2"),
              "outra sessão");
    NadaDeTemporario();
    EXPECT_EQ(Number("SELECT LENGTH(BOLETO_IMPRESSO) > 1000 FROM ZANTO_FIN.SERASA_PEFIN_ITEM"), 1);
}

// The engine fails after the number was drawn (the item refuses the slip):
// its error reaches the clerk, and the temporary title, the item's link and
// the title's pending claim row all go.
TEST_F(PefinComMotor, FalhaDepoisDoSorteioNaoDeixaTituloNemReserva) {
    // A temporary trigger aborts any update of the item's BOLETO_IMPRESSO, so the engine fails at
    // the step that stores the slip.
    Exec("CREATE TEMP TRIGGER PEFIN_RECUSA BEFORE UPDATE OF BOLETO_IMPRESSO ON ZANTO_FIN.SERASA_PEFIN_ITEM "
         "BEGIN SELECT RAISE(ABORT, 'o item recusou o boleto'); END");
    const long long antes = Contador();
    std::string erro;
    Visualiza([](ScriptedResponder&) {},
              [&](TControl& b) {
                  try {
                      b.Click();
                      ADD_FAILURE() << "the failure was not passed on";
                  } catch (const std::exception& e) {
                      erro = e.what();
                  }
              });
    EXPECT_NE(erro.find("o item recusou o boleto"), std::string::npos) << erro;
    // The counter still rose by one: the draw happened before the failure.
    EXPECT_EQ(Contador(), antes + 1) << "the failure came after the draw";
    NadaDeTemporario();
    // The failed run writes no notification and leaves nothing of the temporary title behind.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO"), 0);
}

} // namespace
} // namespace zanto::receivables
