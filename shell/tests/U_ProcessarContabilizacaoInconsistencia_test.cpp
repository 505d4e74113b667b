// The error display's accounting path: an error of the online accounting
// records its inconsistencies, lists them (only when there are any, only
// this session's) and always clears them, without showing the error
// display; the list screen on its own.
#include "U_Erro_fixture.h"

#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/io/clipboard.h"
#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/ui/translation.h"
#include "shell/U_ProcessarContabilizacaoInconsistencia.h"

#include <gtest/gtest.h>

namespace zanto::shell::erro_test {
namespace {

using zanto::testing::FormDriver;
using zanto::testing::ScriptedResponder;

// The upper-case CTB_ONLINE after the ORA code sends the error down the accounting path; a later
// test shows the lower-case form does not.
const char* const kErroContabil =
    "ORA-20100: CTB_ONLINE - lançamento contábil recusado\nORA-06512: at \"ZANTO_FIS.PKG_CONTABIL\", line 40";

class Contabilizacao : public ErroFixture {
protected:
    void SetUp() override {
        ErroFixture::SetUp();
        // The other connection records one row first; each test checks that it survives, showing
        // only this session's rows are listed and cleared.
        RegistradaPelaOutra();
        ASSERT_EQ(Linhas(outra), 1);
    }
    static void ErroNoManipulador(const std::string& text) {
        // The database error is thrown inside the application's dispatch, as an event handler's
        // error would be, so it reaches the error display.
        Application()->Dispatch(nullptr, [&] { throw EDatabaseError(text); });
    }
    // Counts the rows still pending for this connection's session.
    std::size_t PendentesNossas() { return hostdb::PendingInconsistencies(handle).size(); }
};

// One listed row reduced to company, species and description; the defaulted equality lets whole
// lists compare in one expectation.
struct Linha {
    std::string empresa, especie, descricao;
    bool operator==(const Linha&) const = default;
};

std::vector<Linha> Mostradas(TF_ProcessarContabilizacaoInconsistencia& f) {
    std::vector<Linha> out;
    TQuery& q = f.Q_Inconsistencia;
    // Walks the list query from First to Eof, leaving its cursor at the end.
    for (q.First(); !q.Eof(); q.Next())
        out.push_back({q.FieldByName("CODIGO_EMPRESA").AsString(), q.FieldByName("ESPECIE").AsString(),
                       q.FieldByName("DESCRICAO").AsString()});
    return out;
}

TEST_F(Contabilizacao, RecordsListsAndClearsOnlyThisSessionsRows) {
    // 300 characters exceed the 250 the list keeps, so the cut can be seen.
    const std::string longa(300, 'x');
    Pendente(handle, 1, EncodeDate(2025, 3, 5), "TR", "Sem centro de custo");
    Pendente(handle, 2, EncodeDate(2025, 3, 4), "TP", longa);
    Pendente(handle, 1, EncodeDate(2025, 3, 5), "AD", "Conta inexistente");

    std::vector<Linha> shown;
    std::string footer;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_ProcessarContabilizacaoInconsistencia>([&](TF_ProcessarContabilizacaoInconsistencia& f) {
        shown = Mostradas(f);
        footer = f.cxGrid1DBTableView1->FooterText(0);
        EXPECT_EQ(Linhas(handle), 3) << "recorded before the list opened";
        FormDriver d(f);
        d.Click("B_Sair");
        return mrNone;
    });
    // The error raises the list as a modal screen; B_Sair closes it, after which the accounting
    // path clears the rows and releases the screen.
    ErroNoManipulador(kErroContabil);
    dialogs.Verify();

    // By date, then species; the description cut at 250 characters.
    EXPECT_EQ(shown, (std::vector<Linha>{{"2", "TP", longa.substr(0, 250)},
                                         {"1", "AD", "Conta inexistente"},
                                         {"1", "TR", "Sem centro de custo"}}));
    // The footer counts the three listed rows.
    EXPECT_EQ(footer, "Total:3");
    EXPECT_EQ(Linhas(handle), 0);
    EXPECT_EQ(PendentesNossas(), 0u);
    EXPECT_EQ(Linhas(outra), 1) << "another session's rows are neither listed nor cleared";
    EXPECT_FALSE(F_ProcessarContabilizacaoInconsistencia) << "released at the end";
}

TEST_F(Contabilizacao, WithoutRowsNothingIsShownAndTheClearingStillRuns) {
    // Rastro records the statements run on this connection, so the clearing can be seen even
    // though nothing was listed.
    Rastro rastro(handle);
    ErroNoManipulador(kErroContabil); // the strict responder fails on any screen shown
    const std::string zera =
        db::MangledRoutineName("ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA");
    // The ZERA_INCONSISTENCIA routine and a DELETE naming the session both ran with no rows to
    // list, while the other session's row stays.
    EXPECT_TRUE(rastro.Ran({zera}));
    EXPECT_TRUE(rastro.Ran({"DELETE", "INCONSISTENCIA_CONTABILIZACAO", "SESSAO"}));
    EXPECT_EQ(Linhas(outra), 1);
    EXPECT_FALSE(F_ProcessarContabilizacaoInconsistencia);
}

TEST_F(Contabilizacao, ClearsAlsoWhenListingFails) {
    Pendente(handle, 1, EncodeDate(2025, 3, 5), "TR", "Sem centro de custo");
    {
        Recusa listagem(handle, "DESCRICAO_ERRO"); // only the list reads it
        // Translate raises the database error again when listing fails, yet the rows are cleared
        // and the screen released afterwards.
        EXPECT_THROW(F_Erro->Translate(nullptr, EDatabaseError(kErroContabil)), EDatabaseError);
    }
    EXPECT_FALSE(F_ProcessarContabilizacaoInconsistencia);
    EXPECT_EQ(Linhas(handle), 0);
    EXPECT_EQ(PendentesNossas(), 0u);
    EXPECT_EQ(Linhas(outra), 1);
}

TEST_F(Contabilizacao, TheWordInOtherLettersIsTranslatedAsUsual) {
    Pendente(handle, 1, EncodeDate(2025, 3, 5), "TR", "Sem centro de custo");
    std::vector<std::string> memo;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Erro>([&](TF_Erro& f) {
        memo = f.Memo1->Lines().ToVector();
        return mrOk;
    });
    // Lower-case ctb_online is not matched, so the usual display shows the message without its ORA
    // prefix, and nothing is recorded or cleared: the one pending row stays.
    ErroNoManipulador("ORA-20100: ctb_online - lançamento contábil recusado");
    dialogs.Verify();
    EXPECT_EQ(memo, (std::vector<std::string>{"ctb_online - lançamento contábil recusado"}));
    EXPECT_EQ(Linhas(handle), 0) << "nothing recorded";
    EXPECT_EQ(PendentesNossas(), 1u) << "nothing cleared";
}

TEST_F(Contabilizacao, TheDisplayKeepsThePreviousErrorsText) {
    // The clipboard is swapped for an in-memory one so the copied text can be read back.
    io::MemoryClipboard clipboard;
    io::ScopedClipboard use(clipboard);
    {
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Erro>([](TF_Erro&) { return mrOk; });
        ErroNoManipulador("ORA-20010: Título já baixado");
    }
    // The accounting error does not show the display, so it still holds the first error: its memo
    // text and, once copied, its technical message with CRLF line ends.
    ErroNoManipulador(kErroContabil);
    F_Erro->Copiarinformaestcnicas1Click(nullptr);
    EXPECT_EQ(F_Erro->Memo1->Lines().ToVector(), std::vector<std::string>{"Título já baixado"});
    EXPECT_NE(clipboard.Text().find("****** Mensagem Técnica ******\r\nORA-20010: Título já baixado\r\n"),
              std::string::npos);
}

TEST_F(Contabilizacao, EachConnectionIsASessionOfItsOwn) {
    // Two connections get distinct session ids; SYS_CONTEXT gives the id as text, USERENV as a
    // number, and an unknown context key raises.
    EXPECT_NE(db::SessionOf(handle).id, db::SessionOf(outra).id);
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT SYS_CONTEXT('USERENV', 'SESSIONID') S, USERENV('SESSIONID') N FROM DUAL");
    q.Open();
    EXPECT_EQ(q.FieldByName("S").AsString(), std::to_string(db::SessionOf(handle).id));
    EXPECT_EQ(q.FieldByName("N").AsFloat(), static_cast<double>(db::SessionOf(handle).id));
    q.Close();
    q.SQL.SetText("SELECT SYS_CONTEXT('USERENV', 'NO_SUCH_THING') S FROM DUAL");
    EXPECT_THROW(q.Open(), EDatabaseError);
}

TEST_F(Contabilizacao, TheListScreenAndItsReportHeader) {
    Exec(
        handle,
        "INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Quorvane Indústria Ltda')");
    Exec(handle, "SELECT " + db::MangledRoutineName("ZANTO.PKG_ZANTO.SET_EMPRESA") + "(3)");
    // The server clock is set only around the create step; resetting it right after shows the
    // period is fixed there, not read later.
    SetServerClock([] { return EncodeDateTime(2025, 3, 7, 14, 30, 0, 0); });

    CreateForm(Application(), F_ProcessarContabilizacaoInconsistencia);
    TF_ProcessarContabilizacaoInconsistencia& f = *F_ProcessarContabilizacaoInconsistencia;
    SetServerClock(nullptr);
    EXPECT_EQ(f.Caption(), "Inconsistências Contábeis");
    EXPECT_EQ(f.ClientWidth(), 885);
    EXPECT_EQ(f.ClientHeight(), 560);
    EXPECT_EQ(f.BorderIcons(), biSystemMenu | biMinimize | biMaximize);
    EXPECT_TRUE(f.Q_Inconsistencia.Active()) << "open from the create step on";
    EXPECT_EQ(f.sEmpresaContabil, "QUORVANE INDÚSTRIA LTDA");
    EXPECT_EQ(f.sPeriodoContabil, "07/03/2025 a 07/03/2025");
    EXPECT_EQ(f.B_Imprime->Caption(), "&Imprime");
    EXPECT_EQ(f.B_Imprime->Hint(), "Imprimir o relatório");

    // Six columns in this order, each bound to its field and titled with a centered header.
    const char* const fields[] = {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO"};
    const char* const titles[] = {"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"};
    auto& view = *f.cxGrid1DBTableView1;
    ASSERT_EQ(view.ColumnCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(fields[i]);
        EXPECT_EQ(view.Columns(i)->FieldName(), fields[i]);
        EXPECT_EQ(view.TableTitle(i).toStdString(), titles[i]);
        EXPECT_EQ(view.Columns(i)->Definition().headerAlignment, taCenter);
    }
    // A single footer summary sits on the company column and reads "Total:0" with no rows.
    ASSERT_EQ(view.FooterSummaryItems().size(), 1u);
    EXPECT_EQ(view.FooterSummaryItems()[0].Column, view.Columns(0));
    EXPECT_EQ(view.FooterText(0), "Total:0");
    f.B_Imprime->Click(); // nothing to print yet
    FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
}

TEST_F(Contabilizacao, BothScreensFollowTheLanguage) {
    // One switch updates both the list screen and the error display, including the error display's
    // menu item.
    SetLanguage(LanguageEnglish);
    CreateForm(Application(), F_ProcessarContabilizacaoInconsistencia);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia->Caption(), "Accounting Inconsistencies");
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia->cxGrid1DBTableView1->TableTitle(0).toStdString(),
              "Company");
    EXPECT_EQ(F_Erro->Caption(), "Message");
    SetLanguage(LanguageSpanish);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia->B_Imprime->Hint(), "Imprimir el informe");
    EXPECT_EQ(F_Erro->Item(F_Erro->Copiarinformaestcnicas1)->Caption(), "Copiar información técnica");
    SetLanguage(LanguagePortuguese);
    EXPECT_EQ(F_Erro->Caption(), "Mensagem");
    FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
}

} // namespace
} // namespace zanto::shell::erro_test
