// The complementary and substitute boleto screen, opened from the receivable
// record screen's "Complementar" and "Substituir" on the titles' seed: the
// proposed number and values, the creation and its undo through the
// stand-in package, the field refusals, the detail view and the print routes.
#include "bankslip_issue/UDeDadosParaJSON.h"
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "bankslip_issue/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/db/escopo.h"
#include "platform/db/query.h"
#include "platform/io/shell.h"
#include "platform/io/tests/http_servidor_roteirizado.h"
#include "platform/io/tests/io_test_support.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/screenshot.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/U_PesquisaGlobal.h"

#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zanto::bankslip_issue {
namespace {

using receivables::F_Titulo_Receber_Novo;
using receivables::TF_Titulo_Receber_Novo;
using receivables::TF_Titulo_Receber_Novo_Detalhe;
using testing::ScriptedResponder;
using TelaComplementar = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;

// One instant for both the local and the server clock, so the proposed due date and every date the
// screen stores compare equal to values computed from it. The due date is DateOf of this instant,
// which is 10 March 2026.
const TDateTime kHojeComplementar = EncodeDateTime(2026, 3, 10, 9, 30, 0);

// Grows the form to at least 600x360 before the screenshot. expandedTo keeps any side that is
// already larger, so a wide screen is never cropped.
void FotoComplementar(TForm& f, const std::string& nome) {
    // The caller's name becomes the screenshot's name. Each name is used once per test, so the
    // pictures do not overwrite one another.
    f.resize(f.size().expandedTo(QSize(600, 360)));
    zanto::testing::Foto(f, nome);
}

// Title 32 of client 11: 500 due ten days ago, 200 received, its boleto
// stored, the company's bank-withdrawal instruction given.
class BoletoComplementar : public hostdb::testing::TitlesSeedTest {
public:
    // Runs the base seed first, then pins the clocks, then adds title 32 and its surroundings.
    // Last it sets the user and the company, and swaps in the recording shell, which TearDown puts
    // back.
    void SetUp() override {
        TitlesSeedTest::SetUp();
        SetLocalClock([] { return kHojeComplementar; });
        SetServerClock([] { return kHojeComplementar; });
        // Dates go into SQL as day serials in text, through Dia, so emission (1 Feb) and due date
        // (28 Feb) are plain numbers in the literals below.
        const std::string emissao = Dia(EncodeDate(2026, 2, 1));
        const std::string vencimento = Dia(EncodeDate(2026, 2, 28));
        // Commitment 102 is active and is title 32's own. Commitment 103 is inactive, so
        // RecusasDosCamposNaoEscrevem can pick it and get the "Empenho Desativado" refusal.
        Exec("INSERT INTO ZANTO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, "
             "'RECEITAS', 'R')");
        Exec("INSERT INTO ZANTO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
             "TIPO_EMPENHO_FINANCEIRO) VALUES (102, 'ALUGUÉIS', 1, 1, 1), (103, 'ANTIGO', 1, 0, 1)");
        // Title 32 is worth 500 with a fine of 10, on bank 237 and account sequence 2, with number
        // F-32. Its due date, 28 Feb, is already past on the pinned clock. These are the figures
        // behind the 310 and 510 values and the F/33 proposal.
        Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
             "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, CODIGO_BANCO, "
             "SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, NUMERO_TITULO, ORIGEM, MANUAL, VALOR, MULTA, "
             "CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, USUARIO_CRIACAO, "
             "DATA_CRIACAO) VALUES (32, 1, 1, 11, 1, 102, 237, 2, 1, 'F-32', 'F', 0, 500, 10, 1, " +
             emissao + ", " + vencimento + ", " + vencimento + ", 'ZANTO', " + emissao + ")");
        // The stored boleto 901 of title 32. Complementar refuses without one, as the "no stored
        // boleto" case shows by deleting it.
        Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
             "SEQUENCIAL_TITULO_RECEBER, "
             "NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO) VALUES "
             "(901, 32, 'primeiro.pdf', X'255044462D312E34', 'ANA', " +
             emissao + ", 'A', 500)");
        // The company's cancellation instruction is 9. It is matched by instruction 9 of bank 237,
        // given to title 32 as row 70. The "no withdrawal instruction" case moves the parameter to
        // 8, which the title lacks.
        Exec("INSERT INTO ZANTO_VEN.PARAMETROS (CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO, "
             "CODIGO_INSTRUCAO_CANCELAMENTO) VALUES (1, 0, 9)");
        Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CODIGO_BANCO, "
             "ATUALIZA_TITULO) VALUES (9, 'PEDIDO DE BAIXA', 237, 0)");
        Exec("INSERT INTO ZANTO_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, "
             "SEQUENCIAL_TITULO_RECEBER, "
             "CODIGO_INSTRUCAO_COBRANCA, DATA) VALUES (70, 32, 9, " +
             emissao + ")");
        Exec("INSERT INTO ZANTO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (7, "
             "'CONVERSÃO', 'V', 1)");
        // A 200 receipt leaves 300 open. A receipt on record is also what lets Complementar
        // proceed and makes Substituir refuse.
        Recebe(200);
        User("ZANTO");
        Company(1);
        // The shell is swapped so open and print calls land in shell.calls. The previous shell is
        // kept to be restored in TearDown.
        anterior = io::SetShell(&shell);
    }
    void TearDown() override {
        // PorChave creates the record screen lazily, so it is freed here. Then the global searches
        // are released and the shell and both clocks are restored, with the base teardown last.
        FreeAndNil(F_Titulo_Receber_Novo);
        shell::LiberaPesquisasGlobais();
        io::SetShell(anterior);
        SetLocalClock({});
        SetServerClock({});
        TitlesSeedTest::TearDown();
    }
    // The cast truncates the TDateTime's serial, so any time of day is dropped. kHojeComplementar
    // at 09:30 gives the same text as DateOf(kHojeComplementar).
    static std::string Dia(TDateTime d) { return std::to_string(static_cast<long long>(d.value)); }
    // What another session writes while the screen is up (the screen's own
    // connection is read-only but for its declared actions).
    void ExecAoLado(TelaComplementar& f, const std::string& sql) {
        // ASSERT in a void helper only returns from it. A screen without a scope makes the write
        // below never run, and the test is already failed.
        ASSERT_TRUE(f.Escopo());
        // The write scope over the screen's own scope lets Exec through for this helper's lifetime
        // only. The screen itself stays limited to its declared actions, as
        // SoAsAcoesDeclaradasEscrevem checks.
        EscopoDeEscrita outraSessao(*f.Escopo());
        Exec(sql);
    }
    // A receipt through the bank: partial, it leaves the title open.
    void Recebe(double valor) {
        // Movement keys count up from 901, one per receipt. SemRecebimentos deletes exactly the
        // keys above 900, so seed movements are left alone.
        ++movimento;
        Exec("INSERT INTO ZANTO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
             "CODIGO_ESPECIE_MOVIMENTO) "
             "VALUES (" +
             std::to_string(movimento) + ", 'DEP')");
        // Each receipt is dated 1 March and has equal gross and net, so the open value drops by
        // exactly `valor`: 500 minus 200 gives 300 in SetUp.
        Exec("INSERT INTO ZANTO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
             "SEQUENCIAL_TITULO_RECEBER, "
             "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (" +
             std::to_string(movimento) + ", 32, " + std::to_string(valor) + ", " + std::to_string(valor) +
             ", " + Dia(EncodeDate(2026, 3, 1)) + ")");
    }
    // Clears every receipt and this fixture's movements. Title 32 then counts as never received,
    // which Substituir requires.
    void SemRecebimentos() {
        Exec("DELETE FROM ZANTO_FIN.RECEBIMENTO_TITULO");
        Exec("DELETE FROM ZANTO_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO > 900");
    }
    // Invoice receipt rows serve as the mark of the source's write-off. The count is 1 after
    // Gravar and 0 again after Desfazer, a failure or a rollback.
    long long Faturas() { return Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_FATURA"); }
    // Opens the record screen's list on one key. EMPRESA is set to 0, and the three status flags
    // are all "S", so title 32 is listed whether it is open, settled or overdue. The list is
    // reread, with Close then Open, on each call.
    TF_Titulo_Receber_Novo& PorChave(double chave) {
        if (!F_Titulo_Receber_Novo) {
            // Created and shown once per test. OnShow is called by hand because the form is never
            // really shown.
            CreateForm(nullptr, F_Titulo_Receber_Novo);
            F_Titulo_Receber_Novo->OnShow(F_Titulo_Receber_Novo.get());
        }
        TF_Titulo_Receber_Novo& l = *F_Titulo_Receber_Novo;
        l.Q_Titulo_Receber.Close();
        l.Q_Titulo_Receber.ParamByName("EMPRESA").SetValue(0);
        l.Q_Titulo_Receber.ParamByName("CHAVE").SetValue(chave);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            l.Q_Titulo_Receber.ParamByName(p).SetValue("S");
        l.Q_Titulo_Receber.Open();
        return l;
    }
    // The record screen of title 32 on its "Boleto" tab, the button clicked
    // and the screen it opens driven.
    // Without `faz` the button must refuse: `recusa` is its box.
    void PeloBotao(char operacao, const std::function<void(TelaComplementar&, ScriptedResponder&)>& faz,
                   const char* recusa = "") {
        // Every dialog in the route is scripted in order: the record screen, then inside it either
        // the complementary screen or the refusal box. Verify at the end fails on any scripted
        // dialog that never came.
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& r) {
            // The buttons sit on the Boleto tab, so it is brought forward before the click, as a
            // clerk would do.
            static_cast<QTabWidget*>(r.PageControl1)->setCurrentWidget(r.TabBoleto);
            // With `faz` the complementary screen is expected as a modal. Without it, the click
            // must end in a message box whose text is `recusa`.
            if (faz)
                dialogs.Modal<TelaComplementar>([&](TelaComplementar& f) {
                    faz(f, dialogs);
                    // The screen closes with Cancel. A title made by Gravar is not undone by this,
                    // as DepoisDeGravarARegistroMostraOValorAbertoNovo shows.
                    return mrCancel;
                });
            else
                dialogs.Message(recusa);
            TControl* botao = operacao == 'S' ? static_cast<TControl*>(r.btnSubstituirBoleto)
                                              : static_cast<TControl*>(r.btnComplementar);
            // Both buttons must be enabled whatever the case. Refusals are expected from their
            // checks on click, not from a disabled button.
            EXPECT_TRUE(botao->Enabled());
            try {
                // A refusal ends the click with EAbort after its box, so it is caught here and the
                // route goes on to the checks below.
                botao->Click();
            } catch (const EAbort&) {
            }
            // The complementary screen's global must be empty again once the click returns,
            // whether the screen opened or not.
            EXPECT_FALSE(F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar) << "released";
            // Read after the complementary screen closed, so it holds what the record screen shows
            // afterwards. It stays -1 if the record screen never opened.
            aberto = F_Titulo_Receber_Novo->Q_Titulo_Receber.FieldByName("VALOR_ABERTO").AsFloat();
            return mrCancel;
        });
        // B_Altera opens title 32's record screen as the modal scripted above. The whole scenario
        // runs inside that click.
        PorChave(32).B_Altera->Click();
        dialogs.Verify();
    }
    // The destination title made from title 32. It joins the origin item of 32 to the items of the
    // same conversion whose ORIGEM is 'B' and keeps the highest destination key. With no such
    // conversion MAX gives NULL, and IFNULL turns it into 0.
    double Gerado() {
        return static_cast<double>(
            Number("SELECT IFNULL(MAX(D.SEQUENCIAL_TITULO_DESTINO), 0) FROM "
                   "ZANTO_FIN.ITEM_CONVERSAO_RECEBER O JOIN ZANTO_FIN.ITEM_CONVERSAO_RECEBER "
                   "D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO WHERE "
                   "O.SEQUENCIAL_TITULO_ORIGEM = 32 AND D.ORIGEM = 'B'"));
    }

    // Records the shell verbs and paths the screen asks for, instead of opening or printing
    // anything.
    io::RecordingShell shell;
    io::Shell* anterior = nullptr;
    // A scratch folder for the service's batch files, passed to the print route through the
    // environment.
    hostdb::testing::ScratchFolder pasta{"complementar"};
    // The last movement key used by Recebe.
    int movimento = 900;
    // -1 means the record screen's open value was never read.
    double aberto = -1;
};

// Complementar proposes the next free number, the title's bank and account,
// today as the due date and the updated value; Gravar makes the title and a
// conversion "B" that writes the source off; Desfazer takes both back.
TEST_F(BoletoComplementar, ComplementarGeraMostraEDesfaz) {
    // The screen shows the proposal before anything is written. Gravar then creates the title, and
    // the same button, now labeled Desfazer, takes it back.
    PeloBotao('C', [&](TelaComplementar& f, ScriptedResponder& dialogs) {
        EXPECT_EQ(f.Caption(), "Título a Receber Detalhe - Boleto Complementar");
        EXPECT_EQ(f.v_origem_processo, "C");
        // The proposal follows the source's number F-32 as F/33, with the separator changed and
        // the sequence stepped by one.
        EXPECT_EQ(f.edtTitulo->Text(), "F/33");
        EXPECT_EQ(f.txtCliente->Caption(), "11 - CLIENTE ALFA LTDA");
        EXPECT_EQ(f.edtBanco->Value(), 237);
        EXPECT_EQ(f.edtContaCorrente->Value(), 123456);
        EXPECT_EQ(f.edtContaContabil->Value(), 102);
        // The proposed due date is today because the title's own due date, 28 Feb, has already
        // passed.
        EXPECT_EQ(f.edtDataVencimento->Date(), DateOf(kHojeComplementar)) << "the due date has passed";
        // 500 less the 200 received is 300 open. With the fine of 10 that gives 310.
        EXPECT_EQ(f.txtValor->Caption(), "310,00") << "updated: open 300 and the fine";
        // Option 0 shows the bare open value, 300. Option 1 is set again before Gravar, so the
        // stored value below is the updated 310.
        f.cxRadioGroupValor->SetItemIndex(0);
        f.cxRadioGroupValorClick(f.cxRadioGroupValor);
        EXPECT_EQ(f.txtValor->Caption(), "300,00");
        f.cxRadioGroupValor->SetItemIndex(1);
        f.cxRadioGroupValorClick(f.cxRadioGroupValor);
        EXPECT_EQ(f.B_Gravar->Caption(), "&Gravar");
        // Detail and print need a created title, so both buttons stay off until Gravar.
        EXPECT_FALSE(f.b_detalhe->Enabled());
        EXPECT_FALSE(f.b_imprime->Enabled());
        EXPECT_FALSE(f.B_Localiza->Visible());
        FotoComplementar(f, "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar");

        // The success box must come during Gravar, and Verify right after checks it did.
        dialogs.Message(MsgDlgType::Information, "Conversão realizada com sucesso! Gerado a Chave ");
        f.B_Gravar->Click();
        dialogs.Verify();
        const double novo = Gerado();
        ASSERT_GT(novo, 0);
        // The screen's own record of the key it made must match the conversion's destination found
        // in the database.
        EXPECT_EQ(f.TituloGerado(), novo);
        // The stored title carries number F/33, value 310 and origin O, NUMERO_TITULO_BANCO ".",
        // bank 237, account sequence 2 (the source's), and today as its due date.
        EXPECT_EQ(One("SELECT NUMERO_TITULO || ':' || VALOR || ':' || ORIGEM || ':' || NUMERO_TITULO_BANCO "
                      "|| ':' || "
                      "CODIGO_BANCO || ':' || SEQUENCIAL_CONTA_CORRENTE || ':' || DATA_VENCIMENTO FROM "
                      "ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                      std::to_string(static_cast<long long>(novo))),
                  "F/33:310:O:.:237:2:" + Dia(DateOf(kHojeComplementar)));
        EXPECT_EQ(Faturas(), 1) << "the source written off";
        // The same button now undoes. With a title made it is labeled Desfazer, and detail and
        // print become available.
        EXPECT_EQ(f.B_Gravar->Caption(), "&Desfazer");
        EXPECT_TRUE(f.b_detalhe->Enabled());
        EXPECT_TRUE(f.b_imprime->Enabled());
        FotoComplementar(f, "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar_Desfazer");

        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(
            [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza& v) {
                EXPECT_EQ(v.DBEdit_NUMERO_TITULO->Text(), "F/33");
                // The detail of the new title is a view: the number is read-only and the cost
                // object is not shown.
                EXPECT_TRUE(v.DBEdit_NUMERO_TITULO->ReadOnly());
                EXPECT_FALSE(v.DBEdit_CODIGO_OBJETO_CUSTO->isVisibleTo(&v)) << "the cost object is hidden";
                FotoComplementar(v, "TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza");
                return mrCancel;
            });
        f.b_detalhe->Click();
        dialogs.Verify();

        // Undo asks first. Answering Yes lets it delete the title and take the conversion and the
        // write-off back.
        dialogs.Message(MsgDlgType::Confirmation, "Deseja realmente desfazer a Conversão do Título?", mrYes);
        dialogs.Message(MsgDlgType::Information, "Conversão desfeita com sucesso!");
        f.B_Gravar->Click();
        dialogs.Verify();
        // After the undo no conversion from 32 remains, the new key is gone from TITULO_RECEBER,
        // and the invoice receipt count is 0 again.
        EXPECT_EQ(Gerado(), 0);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                         std::to_string(static_cast<long long>(novo))),
                  0);
        EXPECT_EQ(Faturas(), 0) << "the source open again";
        // Back in creation mode, print is off again.
        EXPECT_EQ(f.B_Gravar->Caption(), "&Gravar");
        EXPECT_FALSE(f.b_imprime->Enabled());
    });
    // The record screen reread the value after the undo, and it is the 300 of before Gravar.
    EXPECT_EQ(aberto, 300) << "the record screen read the open value again";
}

// The created title is read as a conversion destination of the source: an
// open source is no earlier conversion's origin. A conversion writes its
// origins off, and it goes back only whole (its items taken out, the
// write-off and the destination with them), so the screen finds only the
// title it made itself.
TEST_F(BoletoComplementar, TituloAbertoNaoEOrigemDeConversaoAnterior) {
    // Title 600 stands for what an earlier settlement made from 32.
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
         "CODIGO_EMPRESA_LOCAL, "
         "CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, NUMERO_TITULO, ORIGEM, MANUAL, VALOR, "
         "CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO) VALUES (600, 1, 1, 11, 1, "
         "102, 'NPR-600', 'O', 0, 300, 1, 46082, 46112, 46112)");
    // The settlement's conversion, then its cancellation.
    Exec("INSERT INTO ZANTO_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) VALUES "
         "(500, 46082, 11)");
    // Item 501 has 32 as its origin and item 502 has 600 as its destination, both in conversion
    // 500.
    Exec("INSERT INTO ZANTO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
         "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO) VALUES (501, 500, 32, NULL), (502, 500, NULL, "
         "600)");
    // The write-off appears as a result of inserting the origin item alone; nothing in this test
    // sets DATA_BAIXA.
    EXPECT_EQ(Text("SELECT DATA_BAIXA IS NOT NULL FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                   "SEQUENCIAL_TITULO_RECEBER = 32"),
              "1")
        << "a conversion writes its origin off";
    // Deleting the items before their conversion takes the whole conversion back. Per the checks
    // below, 32 is open again, no item names it as origin, and 600 is gone with them.
    Exec("DELETE FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = 500");
    Exec("DELETE FROM ZANTO_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = 500");
    EXPECT_EQ(One("SELECT IFNULL(DATA_BAIXA, 'aberto') FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                  "SEQUENCIAL_TITULO_RECEBER = 32"),
              "aberto");
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = 32"),
        0)
        << "open again, it is no conversion's origin";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 600"),
              0);

    PeloBotao('C', [&](TelaComplementar& f, ScriptedResponder& dialogs) {
        // Before Gravar the query of the made title is either closed or empty, so nothing from
        // conversion 500 is shown.
        EXPECT_TRUE(f.Q_TituloReceberGerado.Active() ? f.Q_TituloReceberGerado.IsEmpty() : true);
        EXPECT_EQ(f.B_Gravar->Caption(), "&Gravar");
        dialogs.Message(MsgDlgType::Information, "Conversão realizada com sucesso! Gerado a Chave ");
        f.B_Gravar->Click();
        dialogs.Verify();
        ASSERT_GT(Gerado(), 0);
        EXPECT_EQ(f.TituloGerado(), Gerado());
        // After Gravar the query holds only the new title.
        EXPECT_EQ(f.Q_TituloReceberGerado.RecordCount(), 1);
    });
}

// Gravar with the number just typed, its edit still focused: inside a
// transaction the screen did not begin, that transaction stays open and its
// rollback takes the title and the conversion back; a failure inside the
// package, after the title and the write-off, leaves nothing made, is passed
// on once, and the screen creates the title on the next try.
TEST_F(BoletoComplementar, GravaDentroDeOutraTransacaoEDepoisDeUmaFalha) {
    // `doHost` runs Gravar inside a transaction the test started, and `falha` makes the package
    // fail once before the retry.
    struct Caso {
        const char* nome;
        bool doHost;
        bool falha;
    };
    const Caso casos[] = {
        {"its own transaction", false, false},
        {"inside the host's transaction", true, false},
        {"a failure, its own transaction", false, true},
        {"a failure inside the host's transaction", true, true},
    };
    // Counts titles with the typed number. It goes from 0 to 1 only when Gravar really created.
    const auto doNumero = [this] {
        return Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'F/77'");
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The transaction starts before the screen opens. Type 8 stands for the host's own work,
        // which only the host's rollback may remove.
        if (c.doHost) {
            db->StartTransaction();
            Exec("INSERT INTO ZANTO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (8, "
                 "'DO HOST', 'V', 1)");
        }
        // The temporary trigger fails the insert of the destination item. Per the test's header
        // this happens after the title and the write-off, so the checks below test that both are
        // taken back.
        if (c.falha)
            Exec("CREATE TEMP TRIGGER FALHA_COMPLEMENTAR BEFORE INSERT ON ZANTO_FIN.ITEM_CONVERSAO_RECEBER "
                 "WHEN NEW.SEQUENCIAL_TITULO_DESTINO IS NOT NULL BEGIN SELECT RAISE(ABORT, 'falha "
                 "injetada'); END");
        PeloBotao('C', [&](TelaComplementar& f, ScriptedResponder& dialogs) {
            testing::FormDriver d(f);
            // TypeAndStay leaves the focus in the edit, so Gravar must pick up the pending text
            // F/77 rather than the proposal.
            ASSERT_TRUE(d.TypeAndStay("edtTitulo", "F/77"));
            if (c.falha) {
                try {
                    // The failure has to leave the click as an exception, once. Reaching the next
                    // line means it was swallowed.
                    f.B_Gravar->Click();
                    ADD_FAILURE() << "the failure was swallowed";
                } catch (const Exception& e) {
                    EXPECT_NE(std::string(e.what()).find("falha injetada"), std::string::npos) << e.what();
                }
                dialogs.Verify();
                // The title, the write-off and the conversion are all absent after the failure.
                EXPECT_EQ(doNumero(), 0) << "no title half-made";
                EXPECT_EQ(Faturas(), 0) << "the source not written off";
                EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CONVERSAO_TITULO_RECEBER"), 0);
                // A failure inside the host's transaction leaves it open. Without a host
                // transaction nothing stays open.
                EXPECT_EQ(db->InTransaction(), c.doHost);
                EXPECT_EQ(f.B_Gravar->Caption(), "&Gravar");
                EXPECT_FALSE(f.b_imprime->Enabled());
                // With the trigger gone, the same screen must create on the next Gravar, still in
                // creation mode.
                Exec("DROP TRIGGER temp.FALHA_COMPLEMENTAR");
            }
            dialogs.Message(MsgDlgType::Information, "Conversão realizada com sucesso!");
            f.B_Gravar->Click();
            dialogs.Verify();
            EXPECT_EQ(doNumero(), 1) << "the number typed last";
            EXPECT_EQ(Faturas(), 1);
            // The screen never commits a transaction it did not begin. The host's is still open
            // after a successful Gravar.
            EXPECT_EQ(db->InTransaction(), c.doHost) << "no commit of a transaction the screen did not begin";
            // Undo runs only without a host transaction. In the host case the rollback below must
            // take the title and the conversion back instead.
            if (!c.doHost) {
                dialogs.Message(MsgDlgType::Confirmation, "Deseja realmente desfazer a Conversão do Título?",
                                mrYes);
                dialogs.Message(MsgDlgType::Information, "Conversão desfeita com sucesso!");
                f.B_Gravar->Click();
                dialogs.Verify();
            }
        });
        if (c.doHost) {
            // The host's transaction must have survived the screen's close, so the host's rollback
            // is the one that ends it.
            ASSERT_TRUE(db->InTransaction()) << "the host ends it";
            EXPECT_EQ(doNumero(), 1);
            db->Rollback();
            // The rollback also removed the host's own insert, so the screen wrote inside that
            // same transaction.
            EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = 8"), 0);
        }
        // Every case ends with nothing made and the source open.
        EXPECT_EQ(doNumero(), 0);
        EXPECT_EQ(Gerado(), 0);
        EXPECT_EQ(Faturas(), 0) << "the source open again";
        // Clears any conversion rows before the next case, so each case starts from the seed.
        Exec("DELETE FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER");
        Exec("DELETE FROM ZANTO_FIN.CONVERSAO_TITULO_RECEBER");
    }
}

// The title made stays: the record screen shows the source written off.
TEST_F(BoletoComplementar, DepoisDeGravarARegistroMostraOValorAbertoNovo) {
    PeloBotao('C', [&](TelaComplementar& f, ScriptedResponder& dialogs) {
        dialogs.Message(MsgDlgType::Information, "Conversão realizada com sucesso!");
        f.B_Gravar->Click();
    });
    // The made title stays after Cancel. The record screen reread 32 as written off, with 0 open.
    EXPECT_EQ(aberto, 0);
    EXPECT_GT(Gerado(), 0);
}

// A candidate taken by a title of the same company, client and species is
// skipped; the number is matched as written, wildcards included.
TEST_F(BoletoComplementar, NumeroPropostoPulaOsTomados) {
    // Each case renames title 32 and adds title 40 of company 1 and species 1, with number `outro`
    // and client `cliente`. It then checks the proposal.
    struct Caso {
        const char* nome;
        const char* numero;
        const char* outro; // another title's number
        long long cliente; // and its client
        const char* proposto;
    };
    // The cases run as follows. F/33 taken by client 11 moves the proposal to F/34. F/33 held by
    // client 12 does not count, so F/33 stays. 5X/33 differs from the literal 5%/33, so % is no
    // wildcard and 5%/33 is proposed.
    const Caso casos[] = {
        {"taken by the same client", "F-32", "F/33", 11, "F/34"},
        {"taken by another client", "F-32", "F/33", 12, "F/33"},
        {"a wildcard in the number", "5%-32", "5X/33", 11, "5%/33"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(std::string("UPDATE ZANTO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '") + c.numero +
             "' WHERE SEQUENCIAL_TITULO_RECEBER = 32");
        // Title 40 from the previous case is removed first, so only one other title exists per
        // case.
        Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 40");
        Exec(std::string(
                 "INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                 "CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, VALOR, CODIGO_INDICE) VALUES "
                 "(40, 1, ") +
             std::to_string(c.cliente) + ", 1, '" + c.outro + "', 10, 1)");
        PeloBotao('C', [&](TelaComplementar& f, ScriptedResponder&) {
            EXPECT_EQ(f.edtTitulo->Text(), c.proposto);
        });
    }
}

// The bank and the account are checked before anything is made; so is a
// commitment on leaving its field.
TEST_F(BoletoComplementar, RecusasDosCamposNaoEscrevem) {
    struct Caso {
        const char* nome;
        double banco;
        double conta;
        const char* aviso;
        const char* foco; // where the clerk is put back
    };
    // Each case gives the warning and the field the focus must return to. The bank is checked
    // before the account: an account number that is not the bank's, or 0, fails on the account.
    const Caso casos[] = {
        {"unknown bank", 999, 123456, "Banco inválido! Verifique!", "edtBanco"},
        {"no bank", 0, 123456, "Banco inválido! Verifique!", "edtBanco"},
        {"an account of another bank", 237, 12345,
         "Número da conta inválido ou não pertence ao Banco! Verifique!", "edtContaCorrente"},
        {"no account", 237, 0, "Número da conta inválido ou não pertence ao Banco! Verifique!",
         "edtContaCorrente"},
    };
    PeloBotao('C', [&](TelaComplementar& f, ScriptedResponder& dialogs) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            f.edtBanco->SetValue(c.banco);
            f.edtContaCorrente->SetValue(c.conta);
            dialogs.Message(MsgDlgType::Warning, c.aviso);
            // Gravar aborts after the warning and writes nothing: no conversion exists and, at the
            // end, no write-off.
            EXPECT_THROW(f.B_Gravar->Click(), EAbort);
            dialogs.Verify();
            EXPECT_EQ(Gerado(), 0);
            EXPECT_EQ(testing::FormDriver(f).ActiveName(), c.foco);
        }
        // Commitment 103 is inactive, from SetUp. Its refusal comes on leaving the field, through
        // the exit handler, not on Gravar.
        f.edtContaContabil->SetValue(103);
        dialogs.Message(MsgDlgType::Warning, "Empenho Desativado!!");
        EXPECT_THROW(f.edtContaContabilExit(f.edtContaContabil), EAbort);
        dialogs.Verify();
    });
    EXPECT_EQ(Faturas(), 0);
}

// A number several accounts of the bank share: the account kept from an
// earlier bank is not one of them, and the title would carry bank 1's
// account under bank 237. Refused, the clerk back on the account.
TEST_F(BoletoComplementar, ContaDeOutroBancoNaoFicaComONumeroRepetido) {
    // Accounts 61 and 62 of bank 237 share number 12345, differing only in the check digit.
    Exec("INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
         "SEQUENCIAL_AGENCIA, "
         "BANCO, AGENCIA, NUMERO_CONTA, DIGITO_CONTA, NOME, ATIVA) VALUES (61, 1, 2, 237, '3380', '12345', "
         "'1', "
         "'BRADESCO UM', 'S'), (62, 1, 2, 237, '3380', '12345', '2', 'BRADESCO DOIS', 'S')");
    PeloBotao('C', [&](TelaComplementar& f, ScriptedResponder& dialogs) {
        // Under bank 1 the number 12345 passes its exit check. No box is scripted, and Verify
        // confirms none came.
        f.edtBanco->SetValue(1);
        f.edtContaCorrente->SetValue(12345);
        f.edtContaCorrenteExit(f.edtContaCorrente);
        dialogs.Verify();
        // Changing the bank keeps the account chosen under bank 1. Gravar must refuse it rather
        // than take bank 1's account under 237.
        f.edtBanco->SetValue(237);
        dialogs.Message(MsgDlgType::Warning, "Número da conta inválido ou não pertence ao Banco! Verifique!");
        EXPECT_THROW(f.B_Gravar->Click(), EAbort);
        dialogs.Verify();
        EXPECT_EQ(Gerado(), 0);
        EXPECT_EQ(testing::FormDriver(f).ActiveName(), "edtContaCorrente");
    });
}

// Undoing deletes the title made: a user who may insert but not delete
// makes it and cannot take it back.
TEST_F(BoletoComplementar, DesfazerPedeODireitoDeExcluir) {
    // With these rights Gravar still creates. The undo is refused with the permission box and
    // leaves the title, the write-off and the Desfazer label as they were.
    Rights("ZANTO", {.remove = true});
    PeloBotao('C', [&](TelaComplementar& f, ScriptedResponder& dialogs) {
        dialogs.Message(MsgDlgType::Information, "Conversão realizada com sucesso!");
        f.B_Gravar->Click();
        dialogs.Verify();
        ASSERT_GT(Gerado(), 0);
        dialogs.Message(MsgDlgType::Information, "Usuário não possui permissão para excluir o registro !");
        EXPECT_THROW(f.B_Gravar->Click(), EAbort);
        dialogs.Verify();
        EXPECT_GT(Gerado(), 0) << "the title stays";
        EXPECT_EQ(Faturas(), 1);
        EXPECT_EQ(f.B_Gravar->Caption(), "&Desfazer");
    });
}

// Once the new title's boleto is stored, or registered with the bank's
// service, the conversion cannot be undone.
TEST_F(BoletoComplementar, DesfazerRecusadoDepoisDoBoleto) {
    // Two marks of a boleto already issued for the new title: a stored slip, or an integration id.
    // :NOVO is replaced by the made key before running.
    const char* marcas[] = {
        "INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
        "NOME_ARQUIVO, BOLETO_IMPRESSO) VALUES (950, :NOVO, 'novo.pdf', X'255044462D312E34')",
        "UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = '4242' WHERE "
        "SEQUENCIAL_TITULO_RECEBER = "
        ":NOVO",
    };
    for (const char* marca : marcas) {
        SCOPED_TRACE(marca);
        Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = 950");
        PeloBotao('C', [&](TelaComplementar& f, ScriptedResponder& dialogs) {
            dialogs.Message(MsgDlgType::Information, "Conversão realizada com sucesso!");
            f.B_Gravar->Click();
            const std::string novo = std::to_string(static_cast<long long>(Gerado()));
            std::string sql = marca;
            // Replaces the five characters of ":NOVO" with the key from Gerado.
            sql.replace(sql.find(":NOVO"), 5, novo);
            // Written through another session's scope, since the screen's connection is read-only
            // outside its declared actions.
            ExecAoLado(f, sql);
            dialogs.Message(MsgDlgType::Confirmation, "Deseja realmente desfazer a Conversão do Título?",
                            mrYes);
            // The undo asks first and only then refuses with an error box. The title and the
            // Desfazer label stay.
            dialogs.Message(MsgDlgType::Error, "Operação não permitida o boleto já foi impresso!");
            EXPECT_THROW(f.B_Gravar->Click(), EAbort);
            dialogs.Verify();
            EXPECT_GT(Gerado(), 0) << "the title stays";
            EXPECT_EQ(f.B_Gravar->Caption(), "&Desfazer");
        });
        // Out of the way for the next mark.
        Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = 950");
        // The id is cleared from every title, and the conversion items go too. The next mark then
        // starts from a fresh Gravar.
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL");
        Exec("DELETE FROM ZANTO_FIN.ITEM_CONVERSAO_RECEBER");
    }
}

// While the screen is up its connection writes only through its declared
// actions: a write no declaration names is refused, before and after Gravar
// made the title, and the new title's detail is a view.
TEST_F(BoletoComplementar, SoAsAcoesDeclaradasEscrevem) {
    // An update issued through a new query on "Data_Base", outside any declared action of the
    // screen.
    auto escreve = [] {
        TQuery q("Data_Base");
        q.SQL.SetText("UPDATE ZANTO_FIN.TITULO_RECEBER SET OBSERVACAO = 'escrito' WHERE "
                      "SEQUENCIAL_TITULO_RECEBER = 32");
        q.ExecSQL();
    };
    PeloBotao('C', [&](TelaComplementar& f, ScriptedResponder& dialogs) {
        // Refused before Gravar, refused again after it, and refused inside the detail view.
        EXPECT_THROW(escreve(), EEscritaRecusada);
        dialogs.Message(MsgDlgType::Information, "Conversão realizada com sucesso!");
        f.B_Gravar->Click();
        EXPECT_GT(Gerado(), 0) << "the declared action wrote";
        EXPECT_THROW(escreve(), EEscritaRecusada) << "for itself alone";
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(
            [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza&) {
                EXPECT_THROW(escreve(), EEscritaRecusada);
                return mrCancel;
            });
        f.b_detalhe->Click();
    });
    // None of the refused writes reached title 32.
    EXPECT_EQ(One("SELECT IFNULL(OBSERVACAO, '') FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                  "SEQUENCIAL_TITULO_RECEBER = 32"),
              "");
}

// Imprime: without a stored boleto the issue dialog for the new title;
// with one, the stored slip opened.
TEST_F(BoletoComplementar, ImprimeEmiteOuAbreOArmazenado) {
    PeloBotao('C', [&](TelaComplementar& f, ScriptedResponder& dialogs) {
        dialogs.Message(MsgDlgType::Information, "Conversão realizada com sucesso!");
        f.B_Gravar->Click();
        const double novo = Gerado();
        double doDialogo = 0;
        // The issue dialog is expected as a modal. While it is up, key 10 of CLAUSULA_IN is read
        // to see which title it was given.
        dialogs.Modal<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto&) {
            doDialogo = static_cast<double>(Number("SELECT NUMERO FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 10"));
            return mrCancel;
        });
        f.b_imprime->Click();
        dialogs.Verify();
        EXPECT_EQ(doDialogo, novo) << "the dialog issues the new title";
        EXPECT_FALSE(F_Titulo_Receber_Novo_Detalhe_Boleto) << "released";
        // The issue route opens the dialog and calls the shell for nothing.
        EXPECT_TRUE(shell.calls.empty());
        // Once a slip for the new title is stored, the same button opens that file through the
        // shell with the verb "open".
        ExecAoLado(f, "INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
                      "SEQUENCIAL_TITULO_RECEBER, "
                      "NOME_ARQUIVO, BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (951, " +
                          std::to_string(static_cast<long long>(novo)) +
                          ", 'complemento.pdf', X'255044462D312E34', " + Dia(DateOf(kHojeComplementar)) +
                          ")");
        f.b_imprime->Click();
        ASSERT_EQ(shell.calls.size(), 1u);
        EXPECT_EQ(shell.calls[0].verb, "open");
        EXPECT_NE(shell.calls[0].path.find("complemento.pdf"), std::string::npos);
    });
}

// Substituir opens the same screen as a substitute; both buttons refuse as
// their checks say, before any screen opens.
TEST_F(BoletoComplementar, SubstituirEAsRecusasDosBotoes) {
    // Without receipts Substituir is allowed. Its value is the whole 500 with the fine of 10,
    // giving 510.
    SemRecebimentos();
    PeloBotao('S', [&](TelaComplementar& f, ScriptedResponder&) {
        EXPECT_EQ(f.Caption(), "Título a Receber Detalhe - Boleto Substituto");
        EXPECT_EQ(f.v_origem_processo, "S");
        EXPECT_EQ(f.txtValor->Caption(), "510,00");
    });
    struct Caso {
        const char* nome;
        std::function<void()> preparo;
        std::function<void()> desfaz;
        char operacao;
        const char* recusa;
    };
    // Builds a closure that runs one SQL text when called, for use as a case's preparation or
    // restore.
    const auto sql = [this](const char* texto) { return [this, texto] { Exec(texto); }; };
    // Each case's preparation makes exactly one check fail, and its restore puts back what the
    // next cases rely on. The cases without a restore leave rows that the later cases tolerate,
    // and "no stored boleto" comes last because its deletion is not undone.
    const Caso casos[] = {
        {"Complementar without a receipt",
         {},
         {},
         'C',
         "não possui histórico de recebimento! Por favor utilize a opção Substituir!"},
        {"Substituir after a receipt", [this] { Recebe(50); }, [this] { SemRecebimentos(); }, 'S',
         "já possui histórico de recebimento. Por favor utilize a opção Complementar!"},
        {"no withdrawal instruction",
         sql("UPDATE ZANTO_VEN.PARAMETROS SET CODIGO_INSTRUCAO_CANCELAMENTO = 8"),
         sql("UPDATE ZANTO_VEN.PARAMETROS SET CODIGO_INSTRUCAO_CANCELAMENTO = 9"), 'S',
         "não possui a instrução (8) de retirada do banco. Por favor verifique!"},
        {"a title made by a boleto conversion",
         sql("INSERT INTO ZANTO_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
             "SEQUENCIAL_TITULO_DESTINO, ORIGEM) VALUES (99, 99, 32, 'B')"),
         {},
         'S',
         "Não é permitido gerar um Boleto Substituto de um Título que foi originado"},
        {"no stored boleto",
         sql("DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"),
         {},
         'C',
         "Não é permitido gerar um complemento se não foi gerado boleto!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.preparo) c.preparo();
        // No screen is scripted, so the click must end in the refusal box before the complementary
        // screen opens.
        PeloBotao(c.operacao, {}, c.recusa);
        EXPECT_EQ(Gerado(), 0);
        if (c.desfaz) c.desfaz();
    }
}

// A created title of a "PM" account whose boleto is stored prints the
// service's PDF: registered once (a title with an integration id is not
// registered again, which would make the bank a second boleto), nothing
// stored by the print.
TEST_F(BoletoComplementar, ImprimeDeContaPMPeloServico) {
    // A scripted HTTP server stands in for the boleto service. The environment points both service
    // addresses at it and sets the waits to 0, so the print route does not pause.
    testing_http::TServidorRoteirizado servico;
    std::vector<std::unique_ptr<testing_io::ScopedEnv>> env;
    for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
             {"ZANTO_BOLETO_WS_URL_REGISTRO", servico.Url("")},
             {"ZANTO_BOLETO_WS_URL_DOWNLOAD", servico.Url("")},
             {"ZANTO_BOLETO_WS_CNPJ_SH", "11222333000181"},
             {"ZANTO_BOLETO_WS_CNPJ_CEDENTE", "22333444000105"},
             {"ZANTO_BOLETO_WS_TOKEN_SH", "0123456789abcdef0123456789abcdef"},
             {"ZANTO_BOLETO_WS_ESPERA_MS", "0"},
             {"ZANTO_BOLETO_WS_ESPERA_LOTE_MS", "0"},
             {"ZANTO_BOLETO_WS_PASTA_LOTE", pasta.path().string()}})
        env.push_back(std::make_unique<testing_io::ScopedEnv>(k, v));
    // The JSON mappings are loaded for the service calls. Descarrega unloads them when the test
    // leaves this scope, even on a failed ASSERT.
    CarregaMapeamentosJSON();
    struct Descarrega {
        ~Descarrega() { DescarregaMapeamentosJSON(); }
    } descarrega;
    // The route is registration by batch (id 4242), a status query (EMITIDO), a print batch
    // (protocol 77), and the download of that protocol's PDF.
    servico.Roteiro(
        "POST", "/api/v1/boletos/lote",
        testing_http::Responde(200, R"({"_dados":{"_sucesso":[{"idintegracao":"4242"}],"_falha":[]}})"));
    servico.Roteiro(
        "GET", "/api/v1/boletos",
        testing_http::Responde(200, R"({"_dados":[{"idintegracao":"4242","situacao":"EMITIDO"}]})"));
    servico.Roteiro("POST", "/api/v1/boletos/impressao/lote",
                    testing_http::Responde(200, R"({"_dados":{"protocolo":"77"}})"));
    servico.Roteiro("GET", "/api/v1/boletos/impressao/lote/77",
                    testing_http::Responde(200, "%PDF-1.4 servico"));
    PeloBotao('C', [&](TelaComplementar& f, ScriptedResponder& dialogs) {
        dialogs.Message(MsgDlgType::Information, "Conversão realizada com sucesso!");
        f.B_Gravar->Click();
        const std::string novo = std::to_string(static_cast<long long>(Gerado()));
        // After Gravar the account becomes PM and the collection species CO, and a slip for the
        // new title is stored. Each write goes through another session, since the screen's
        // connection is read-only.
        ExecAoLado(
            f, "UPDATE ZANTO_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM' WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
        ExecAoLado(f, "UPDATE ZANTO_FIN.ESPECIE_COBRANCA SET TIPO = 'CO' WHERE ID_ESPECIE_COBRANCA = 1");
        ExecAoLado(f, "INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
                      "SEQUENCIAL_TITULO_RECEBER, "
                      "NOME_ARQUIVO, BOLETO_IMPRESSO) VALUES (952, " +
                          novo + ", 'engine.pdf', X'255044462D312E34')");
        // Counts only the registration posts the server received, across both prints.
        auto registros = [&] {
            int n = 0;
            for (const auto& p : servico.Pedidos())
                if (p.metodo == "POST" && p.caminho == "/api/v1/boletos/lote") ++n;
            return n;
        };
        // Two prints. Both go to the shell as "print", but the registration post is made only on
        // the first, because the title then carries id 4242.
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            f.b_imprime->Click();
            dialogs.Verify();
            EXPECT_EQ(registros(), 1) << "registered once";
            ASSERT_EQ(shell.calls.size(), static_cast<std::size_t>(vez));
            EXPECT_EQ(shell.calls.back().verb, "print");
        }
        // The id from the registration is stored on the new title.
        EXPECT_EQ(One("SELECT ID_INTEGRACAO_PLUGBOLETO FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                      "SEQUENCIAL_TITULO_RECEBER = " +
                      novo),
                  "4242");
        // Only slip 952 exists for the new title. The service's PDF was printed without being
        // stored.
        EXPECT_EQ(
            Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                   novo),
            1)
            << "the print stores nothing";
    });
}

} // namespace
} // namespace zanto::bankslip_issue
