// The payable record screen's occurrence and attachment tabs and the
// invoice tab's buttons, pressed on the screen itself: the title saved
// before an occurrence of a new title, the deletion's rights, an attachment
// added and opened, the invoice's attachments, the due dates; and the
// goods-return wizard's variant inside its transaction.
#include "T_PagarFixture.h"

#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/U_Titulo_Pagar_Ocorrencia.h"
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/titulo_pagar_periferia_regras.h"

#include "hostdb/testing/fixture.h"
#include "platform/db/database.h"
#include "platform/io/shell.h"
#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/testing/screenshot.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace zanto::payables {
namespace {

namespace fs = std::filesystem;
using testing::FormDriver;
using testing::ScriptedResponder;

using zanto::testing::Foto;

// Fixture over PagarDb: each test starts with the minimum-days parameter at zero and occurrence
// kind 3 defined. Exceptions reaching the application handler are collected and reported as
// failures at teardown, and the dialogs each test expects are queued on a shared responder.
class PeriferiaPagar : public PagarDb {
protected:
    // The scratch folder gets this name, and Arquivo writes every attached file into it.
    PeriferiaPagar() : pasta_("zanto-periferia-pagar") {}
    void SetUp() override {
        PagarDb::SetUp();
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
        // Kind 3 has ATUALIZA_TITULO 0, and it is the kind DigitaOcorrencia types; the first test
        // finds its history row stored with COMPLEMENTO '.'.
        Exec("INSERT INTO ZANTO_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO, "
             "CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO, COMPLEMENTO) VALUES "
             "(3, 'CONTATO COM FORNECEDOR', 'V', NULL, NULL, 0, 0)");
        // The previous handler is kept so TearDown can put it back; until then an exception is
        // only recorded, so the test goes on and every message is reported at the end.
        antes_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) {
            erros_.push_back(e.what());
        };
    }
    void TearDown() override {
        // The handler is restored before PagarDb::TearDown runs, so anything the base teardown
        // raises goes to the previous handler and not to erros_.
        Application()->OnException = antes_;
        for (const std::string& e : erros_)
            ADD_FAILURE() << "unexpected error: " << e;
        PagarDb::TearDown();
    }
    // The argument is pasted as-is after WHERE; the default "1 = 1" counts every history row of
    // every title.
    long long Ocorrencias(const std::string& onde = "1 = 1") {
        return Number("SELECT COUNT(*) FROM ZANTO_FIN.HISTORICO_OCORRENCIA WHERE " + onde);
    }
    // Kind 3 typed and saved in the occurrence dialog.
    void DigitaOcorrencia(const std::string& observacao) {
        // Queues a handler that runs only when the screen under test next opens the occurrence
        // dialog modally, so callers must queue it before the click that opens the dialog.
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Ocorrencia>(
            [this, observacao](TF_Titulo_Pagar_Detalhe_Ocorrencia& o) {
                FormDriver d(o);
                d.Type("DBEdit1", "3");
                // Leave takes the focus off the kind field before the memo is typed, so the
                // field's exit handling runs first.
                d.Leave();
                d.Type("DBMemo1", observacao);
                d.Click("B_Grava");
                return mrNone;
            });
    }
    std::string Arquivo(const std::string& nome, const std::string& bytes) {
        const std::string caminho = (pasta_ / nome).string();
        // The unnamed stream is flushed and closed at the end of this statement, so the file holds
        // all its bytes before the path is returned.
        std::ofstream(caminho, std::ios::binary) << bytes;
        return caminho;
    }

    // Holds the files the tests attach; Arquivo builds each path inside it.
    zanto::testing::ScratchFolder pasta_;
    std::function<void(TObject*, const std::exception&)> antes_;
    std::vector<std::string> erros_;
    // Expectations are queued on it in the order the screens raise them: modal forms, messages and
    // the file to pick.
    ScriptedResponder dialogs;
};

// The record screen makes its three side screens once and frees them with
// itself, their globals emptied.
TEST_F(PeriferiaPagar, TheSideScreensLiveAsLongAsTheRecordScreen) {
    // Opening the list on title 1 creates the record screen and, with it, the three side screens
    // the next lines check.
    ListaDoTitulo(1);
    ASSERT_TRUE(F_Titulo_Pagar_Detalhe);
    EXPECT_TRUE(F_GerarParcelasContasPagar);
    EXPECT_TRUE(F_Titulo_Pagar_Detalhe_Ocorrencia);
    EXPECT_TRUE(F_Titulo_Pagar_Detalhe_Anexos);
    // Only the list screen is freed here; the record screen and its side screens must go with it,
    // and all four globals must read empty.
    FreeAndNil(F_Titulo_Pagar);
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe);
    EXPECT_FALSE(F_GerarParcelasContasPagar);
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe_Ocorrencia);
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe_Anexos);
}

// "Adiciona" on a title still being inserted stores the title first, so the
// occurrence refers to a stored title; "Exclui" refuses a user whose
// employee row forbids it and then, allowed, deletes it.
TEST_F(PeriferiaPagar, AnOccurrenceOfANewTitleSavesTheTitleFirstAndIsDeletedWithTheRight) {
    // Payment approval is turned off for this test.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET APROVACAO_PAGAMENTO = 0");
    // The list is opened to insert a new title, and PreencheComoContrato fills the query before
    // the record screen opens.
    auto& l = ListaParaIncluir();
    auto& q = l.Q_TituloPagar;
    PreencheComoContrato(q);
    const int antes = Titulos();
    // Turning AtivaOuDesativa on keeps the screen's buttons usable; the viewing-only test below
    // sees it off and the occurrence buttons disabled.
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        f.PageControl1->SetActivePage(f.TabSheet5);
        EXPECT_TRUE(f.b_AdicionaOcorrencia->Enabled());
        DigitaOcorrencia("pedido de segunda via");
        EXPECT_TRUE(d.Click("b_AdicionaOcorrencia"));
        EXPECT_EQ(Titulos(), antes + 1) << "the title stored before its occurrence";
        // The title just stored has the largest sequence, and its history row is looked up by that
        // key.
        const std::string chave = One("SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM ZANTO_FIN.TITULO_PAGAR");
        EXPECT_EQ(Ocorrencias("SEQUENCIAL_TITULO_PAGAR = " + chave + " AND COMPLEMENTO = '.'"), 1);
        // Storing the title first leaves the query in edit rather than insert, so the screen can
        // go on changing the same title.
        EXPECT_EQ(q.State(), dsEdit);
        EXPECT_EQ(f.Q_HistoricoOcorrencia.RecordCount(), 1) << "reopened";
        EXPECT_EQ(f.Q_HistoricoOcorrencia.FieldByName("OBSERVACAO_MOSTRAR").AsString(),
                  "pedido de segunda via");

        // No right to delete: the message, the row stays.
        Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 0 WHERE USERNAME = 'ZANTO'");
        // Denied, the screen shows only this information message, and the count of 1 proves the
        // row is untouched.
        dialogs.Message(MsgDlgType::Information, kSemPermissaoExcluirOcorrencia);
        EXPECT_TRUE(d.Click("b_ExcluiOcorrencia"));
        EXPECT_EQ(Ocorrencias(), 1);
        Exec("UPDATE ZANTO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1 WHERE USERNAME = 'ZANTO'");
        // With the right restored, the confirmation is answered yes and the row goes; the title
        // stays in edit.
        dialogs.Message("Deseja excluir registro?", mrYes);
        EXPECT_TRUE(d.Click("b_ExcluiOcorrencia"));
        EXPECT_EQ(Ocorrencias(), 0);
        EXPECT_TRUE(f.Q_HistoricoOcorrencia.IsEmpty());
        EXPECT_EQ(q.State(), dsEdit);
        return mrCancel;
    });
    F_Titulo_Pagar_Detalhe->ShowModal();
}

// A due date typed on the screen, the focus still in it, is saved before the
// occurrence; a due-date occurrence's change by the database shows at once.
TEST_F(PeriferiaPagar, ATypedDueDateIsSavedFirstAndTheDatabasesChangeShows) {
    // Kind 1 has ATUALIZA_TITULO 1 and CAMPO_MODIFICACAO 'D'; after its occurrence the test
    // expects the stored due date to change.
    Exec("INSERT INTO ZANTO_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO, "
         "CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO, COMPLEMENTO) VALUES "
         "(1, 'PRORROGAÇÃO DE VENCIMENTO', 'D', 'D', NULL, 1, 1)");
    auto& l = ListaDoTitulo(1);
    // Reads the stored due date afresh on each call, so both checks see the database and not the
    // screen.
    const auto vencimento = [this] {
        return Number("SELECT DATA_VENCIMENTO FROM ZANTO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    };
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        EXPECT_TRUE(f.DBDateEdit3->Enabled());
        // No Leave follows, so the date is still only in the editor when the occurrence button is
        // pressed; the check below proves it was stored anyway.
        d.Type("DBDateEdit3", "10/03/2025");
        DigitaOcorrencia("pedido de segunda via");
        f.PageControl1->SetActivePage(f.TabSheet5);
        EXPECT_TRUE(d.Click("b_AdicionaOcorrencia"));
        EXPECT_EQ(vencimento(), 45726) << "the typed due date stored with the title";
        EXPECT_EQ(f.DBDateEdit3->Text(), "10/03/2025");

        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Ocorrencia>([](TF_Titulo_Pagar_Detalhe_Ocorrencia& o) {
            FormDriver od(o);
            od.Type("DBEdit1", "1");
            od.Leave();
            // The mask edit takes digits only; after the database's change the screen shows the
            // same date with slashes.
            od.Type("VelkorMaskEdit1", "15042025");
            od.Click("B_Grava");
            return mrNone;
        });
        EXPECT_TRUE(d.Click("b_AdicionaOcorrencia"));
        EXPECT_EQ(vencimento(), 45762) << "the database moved it";
        EXPECT_EQ(f.DBDateEdit3->Text(), "15/04/2025") << "and the screen shows it";
        EXPECT_EQ(l.Q_TituloPagar.State(), dsEdit);
        // Both occurrences are in the reopened history, and the title stays in edit.
        EXPECT_EQ(f.Q_HistoricoOcorrencia.RecordCount(), 2);
        return mrCancel;
    });
    // B_Altera shows the record screen modally, which runs the handler queued above.
    l.B_Altera->Click();
}

// An attachment through the tab's buttons: added with its bytes, the two
// other buttons on once there is one, the file name's click opening it.
TEST_F(PeriferiaPagar, AnAttachmentAddedThroughTheTabAndOpenedFromItsName) {
    // The length is given because the literal holds a NUL; built from the pointer alone the string
    // would end at it, and the stored LENGTH of 16 proves every byte went in.
    const std::string bytes("%PDF-1.4\0 boleto", 16);
    const std::string caminho = Arquivo("boleto 1.pdf", bytes);
    auto& l = ListaDoTitulo(1);
    // The shell set for this scope only records open requests; the test reads the recorded path
    // after the screen closes.
    io::RecordingShell shell;
    io::ScopedShell escopo{shell};
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        f.PageControl1->SetActivePage(f.tabAnexos);
        EXPECT_TRUE(f.B_AdicionaAnexos->Enabled());
        EXPECT_FALSE(f.B_ModificaAnexos->Enabled()) << "no attachment yet";
        EXPECT_FALSE(f.B_ExcluiAnexos->Enabled());
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Anexos>([&](TF_Titulo_Pagar_Detalhe_Anexos& a) {
            FormDriver da(a);
            // Queues the path for the file dialog that B_Anexo opens.
            dialogs.OpenFile(caminho);
            da.Click("B_Anexo");
            da.Type("edtDescricao", "Boleto do fornecedor");
            da.Click("B_Grava");
            return mrNone;
        });
        EXPECT_TRUE(d.Click("B_AdicionaAnexos"));
        EXPECT_EQ(Text("SELECT NOME_ARQUIVO || '|' || DESCRICAO || '|' || LENGTH(ARQUIVO) FROM "
                       "ZANTO_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
                  "boleto 1.pdf|Boleto do fornecedor|16");
        EXPECT_EQ(f.Q_TituloPagarAnexos.RecordCount(), 1);
        EXPECT_TRUE(f.B_ModificaAnexos->Enabled());
        EXPECT_TRUE(f.B_ExcluiAnexos->Enabled());
        // Clicking the file name writes the attachment out and asks the shell to open it; the
        // title stays in edit.
        f.cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(f.cxGridAnexosDBTV);
        EXPECT_EQ(l.Q_TituloPagar.State(), dsEdit);
        // "E&xclui": asked, deleted, the buttons off again.
        dialogs.Message("Deseja excluir registro?", mrYes);
        EXPECT_TRUE(d.Click("B_ExcluiAnexos"));
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR_ANEXOS"), 0);
        EXPECT_FALSE(f.B_ModificaAnexos->Enabled());
        EXPECT_FALSE(f.B_ExcluiAnexos->Enabled());
        return mrCancel;
    });
    l.B_Altera->Click();
    // Exactly one open request, from the name click; the deletion opened nothing.
    ASSERT_EQ(shell.calls.size(), 1u);
    std::ifstream aberto(shell.calls[0].path, std::ios::binary);
    // The file handed to the shell holds the same 16 bytes written at the start, NUL included.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aberto), {}), bytes);
}

// " &Anexos" of the invoice tab: the invoice's files, or the warning when
// it has none; "&Vencimentos" reaches the due-date screen of the invoice.
TEST_F(PeriferiaPagar, TheInvoiceTabsAttachmentsAndDueDates) {
    // Invoice 301 belongs to company 1 and supplier 21.
    Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, CODIGO_EMPRESA, "
         "CODIGO_FORNECEDOR, VALOR_TOTAL) VALUES (301, '301', 1, 21, 2300)");
    // Linking title 1 to invoice 301 with ORIGEM 'M' is what fills the invoice tab's query.
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 301, ORIGEM = 'M' WHERE "
         "SEQUENCIAL_TITULO_PAGAR = 1");
    auto& l = ListaDoTitulo(1);
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        f.PageControl1->SetActivePage(f.TabSheet6);
        EXPECT_EQ(f.Q_NotaEntrada.RecordCount(), 1);
        EXPECT_TRUE(f.B_AnexosNotaEntrada->Enabled());
        // With no attachment on the invoice, the click shows this warning and the attachments
        // screen's global stays empty.
        dialogs.Message(MsgDlgType::Warning, kNotaSemAnexos);
        EXPECT_TRUE(d.Click("B_AnexosNotaEntrada"));
        EXPECT_FALSE(F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada);
        // The attachment is inserted while the screen is open, and the next click finds it, so the
        // button reads the attachments on each press.
        Exec("INSERT INTO ZANTO_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, "
             "DESCRICAO, NOME_ARQUIVO, ARQUIVO) VALUES (41, 301, 'DANFE', 'danfe.pdf', X'4E46')");
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(
            [&](TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada& a) {
                EXPECT_EQ(a.Q_NotaEntradaAnexos.RecordCount(), 1);
                EXPECT_EQ(a.Q_NotaEntradaAnexos.FieldByName("NOME_ARQUIVO").AsString(), "danfe.pdf");
                return mrCancel;
            });
        EXPECT_TRUE(d.Click("B_AnexosNotaEntrada"));
        dialogs.Modal<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(
            [&](TF_Titulo_Pagar_Vencimentos_Notas_Entrada& v) {
                // The due-date screen receives the invoice key 301 through
                // pb_Sequencial_Nota_Entrada.
                EXPECT_EQ(v.pb_Sequencial_Nota_Entrada, 301);
                return mrCancel;
            });
        EXPECT_TRUE(d.Click("SpeedButton6"));
        // The screen is released once its ShowModal returns, leaving its global empty.
        EXPECT_FALSE(F_Titulo_Pagar_Vencimentos_Notas_Entrada) << "released after its show";
        return mrCancel;
    });
    l.B_Altera->Click();
}

// In the goods-return wizard the title is saved by Gravar and the
// occurrence and the attachment stored inside the wizard's transaction, which the screen
// neither commits nor rolls back: the wizard's rollback takes both away.
TEST_F(PeriferiaPagar, InTheGoodsReturnWizardTheOccurrenceFollowsItsTransaction) {
    // Three bytes; the check below matches the stored row by LENGTH(ARQUIVO) = 3.
    const std::string caminho = Arquivo("devolucao.pdf", "NFD");
    auto& l = ListaDoTitulo(1);
    // These four fields put the list in the goods-return variant: company 1, client 21, value
    // 1500.
    l.utiliza_devolucao = 1;
    l.v_EmpresaDevolucao = 1;
    l.v_ClienteDevolucao = 21;
    l.v_ValorDevolucao = 1500;
    TDatabase* banco = l.Q_TituloPagar.Database();
    ASSERT_TRUE(banco);
    // This transaction stands for the wizard's; the test rolls it back itself at the end.
    banco->StartTransaction();
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        f.PageControl1->SetActivePage(f.TabSheet5);
        // The button is enabled by hand, so the test does not rest on how the screen sets it in
        // this variant.
        f.b_AdicionaOcorrencia->SetEnabled(true);
        DigitaOcorrencia("devolução");
        EXPECT_TRUE(d.Click("b_AdicionaOcorrencia"));
        // Adding the occurrence must neither commit nor end the open transaction.
        EXPECT_TRUE(banco->InTransaction()) << "the wizard's transaction still open";
        EXPECT_EQ(Ocorrencias("SEQUENCIAL_TITULO_PAGAR = 1"), 1);
        // An attachment the same way, its content with it.
        f.PageControl1->SetActivePage(f.tabAnexos);
        f.tabAnexosShow();
        dialogs.Modal<TF_Titulo_Pagar_Detalhe_Anexos>([&](TF_Titulo_Pagar_Detalhe_Anexos& a) {
            FormDriver da(a);
            dialogs.OpenFile(caminho);
            da.Click("B_Anexo");
            da.Type("edtDescricao", "Nota de devolução");
            da.Click("B_Grava");
            return mrNone;
        });
        EXPECT_TRUE(d.Click("B_AdicionaAnexos"));
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR_ANEXOS WHERE LENGTH(ARQUIVO) = 3"), 1);
        EXPECT_TRUE(banco->InTransaction());
        return mrCancel;
    });
    l.B_Altera->Click();
    // The transaction is still open after the screen closes, so the screen committed nothing.
    EXPECT_TRUE(banco->InTransaction());
    // Rolling back removes both the occurrence and the attachment, which proves they were written
    // inside this transaction.
    banco->Rollback();
    EXPECT_EQ(Ocorrencias(), 0) << "rolled back with the wizard";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR_ANEXOS"), 0);
}

// "G&erar Parcelas" outside a contract: the dialog makes two copies and the
// list comes back on the last one, in edit, the flag for the close set.
TEST_F(PeriferiaPagar, GeneratedInstalmentsBringTheListToTheLastCopy) {
    // A number shaped as part 1 of 3 makes the copies' numbers end in 2/3 and 3/3.
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'NF123-1/3' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    auto& l = ListaDoTitulo(1);
    // The contract flag is off, the case this test covers.
    l.v_CadastroContrato = false;
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        FormDriver d(f);
        f.b_parcela->SetEnabled(true);
        dialogs.Modal<TF_GerarParcelasContasPagar>([&](TF_GerarParcelasContasPagar& g) {
            FormDriver dg(g);
            // Two copies are asked for, and two confirmation messages are queued in the order the
            // dialog shows them.
            dg.Type("Edit1", "2");
            dg.Leave();
            dialogs.Message(MsgDlgType::Information, "Confirma a criação das parcelas?", mrYes)
                .Message(MsgDlgType::Information, "Parcelas geradas com sucesso !");
            dg.Click("B_OK");
            return mrCancel;
        });
        EXPECT_TRUE(d.Click("b_parcela"));
        // The copies get sequences above 1000; ordering by sequence inside the subquery gives the
        // concatenation its order.
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(NUMERO_TITULO, ' ') FROM (SELECT * FROM ZANTO_FIN.TITULO_PAGAR "
                       "WHERE SEQUENCIAL_TITULO_PAGAR > 1000 ORDER BY SEQUENCIAL_TITULO_PAGAR)"),
                  "NF123-2/3 NF123-3/3");
        // The list ends on 1002, the second copy, still in edit.
        EXPECT_EQ(l.Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger(), 1002)
            << "the last copy";
        EXPECT_EQ(l.Q_TituloPagar.State(), dsEdit);
        // gerou_parcela is set to 1 for the screen's closing.
        EXPECT_EQ(f.gerou_parcela, 1);
        return mrCancel;
    });
    l.B_Altera->Click();
}

// A title shown for viewing stores nothing: the occurrence and attachment
// buttons, which save the title first, stay off, their menu items too.
TEST_F(PeriferiaPagar, ATitleShownForViewingAddsNoOccurrenceNorAttachment) {
    // Approved, in a company whose approved titles may not be changed.
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, "
         "TIPO, USUARIO, DATA) VALUES (1, 1, 'A', 'GERENTE', 45679)");
    // The title is approved and company 1 forbids changing titles, so the screen opens for viewing
    // only.
    Exec("UPDATE ZANTO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0 WHERE CODIGO_EMPRESA = 1");
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET APROVACAO_PAGAMENTO = 0");
    auto& l = ListaDoTitulo(1);
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        // Viewing only shows as AtivaOuDesativa off.
        EXPECT_FALSE(f.AtivaOuDesativa);
        f.PageControl1->SetActivePage(f.tabAnexos);
        // Pending messages are processed so the tab change and the buttons' enabling take effect
        // before they are checked.
        Application()->ProcessMessages();
        EXPECT_FALSE(f.b_AdicionaOcorrencia->Enabled());
        EXPECT_FALSE(f.b_ExcluiOcorrencia->Enabled());
        EXPECT_FALSE(f.B_AdicionaAnexos->Enabled());
        // The menu items are clicked anyway; the counts after the screen closes prove that neither
        // added a row.
        f.Item(f.Adiciona2)->Click();
        f.Item(f.MenuItem4)->Click();
        return mrCancel;
    });
    l.B_Altera->Click();
    EXPECT_EQ(Ocorrencias(), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_PAGAR_ANEXOS"), 0);
}

// The two new tabs on demo-like rows.
TEST_F(PeriferiaPagar, TheOccurrenceAndAttachmentTabsPictures) {
    // Kind 1 is defined here with ATUALIZA_TITULO 0, so the seeded rows change no title.
    Exec("INSERT INTO ZANTO_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO, "
         "CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO, COMPLEMENTO) VALUES "
         "(1, 'PRORROGAÇÃO DE VENCIMENTO', 'D', 'D', NULL, 0, 1)");
    // Two history rows for title 1, one of kind 3 and one of kind 1, fill the occurrence grid.
    Exec("INSERT INTO ZANTO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
         "ID_OCORRENCIA_PAGAR, DATA, COMPLEMENTO, USUARIO, DATA_CRIACAO, OBSERVACAO) VALUES "
         "(11, 1, 3, 45670, '.', 'ZANTO', 45670.4, 'Fornecedor pediu a segunda via do boleto'), "
         "(12, 1, 1, 45675, '10022025', 'ZANTO', 45675.6, 'Prorrogado a pedido do fornecedor')");
    // Two attachments give the attachments tab two rows.
    Exec("INSERT INTO ZANTO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, "
         "DESCRICAO, NOME_ARQUIVO, ARQUIVO) VALUES (7, 1, 'Boleto do fornecedor', 'boleto-501.pdf', X'25'), "
         "(8, 1, 'Nota fiscal digitalizada', 'nf-4501.pdf', X'25')");
    auto& l = ListaDoTitulo(1);
    dialogs.Modal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
        // A fixed size keeps both pictures the same size.
        f.resize(980, 620);
        f.PageControl1->SetActivePage(f.TabSheet5);
        EXPECT_EQ(f.Q_HistoricoOcorrencia.RecordCount(), 2);
        EXPECT_EQ(f.DBGrid4->Columns().Count(), 7);
        // A click on the description shows the observation; elsewhere nothing.
        f.Q_HistoricoOcorrencia.First();
        // Column index 4 is where a click opens the observation dialog, showing the first row's
        // observation; at index 3 the click opens nothing, and no dialog is queued for it.
        f.DBGrid4->SetSelectedIndex(4);
        dialogs.Modal<TF_Titulo_Pagar_Ocorrencia>([&](TF_Titulo_Pagar_Ocorrencia& o) {
            EXPECT_EQ(o.mObservacao->Text(), "Fornecedor pediu a segunda via do boleto");
            return mrOk;
        });
        f.DBGrid4->OnCellClick(f.DBGrid4);
        f.DBGrid4->SetSelectedIndex(3);
        f.DBGrid4->OnCellClick(f.DBGrid4);
        // Saves a picture of the screen under this name; the attachments tab's picture follows.
        Foto(f, "TF_Titulo_Pagar_Detalhe_Ocorrencias");
        f.PageControl1->SetActivePage(f.tabAnexos);
        EXPECT_EQ(f.Q_TituloPagarAnexos.RecordCount(), 2);
        Foto(f, "TF_Titulo_Pagar_Detalhe_Anexos_Tab");
        return mrCancel;
    });
    l.B_Altera->Click();
}

} // namespace
} // namespace zanto::payables
