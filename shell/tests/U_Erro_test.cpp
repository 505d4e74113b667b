// The error display: the database's translation shown, the ways it closes,
// the technical copy, errors of handlers reaching it through the
// dispatcher, and nothing pointing at it once the library unloads.
#include "U_Erro_fixture.h"

#include "platform/core/error.h"
#include "platform/io/clipboard.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/testing/form_driver.h"
#include "platform/ui/testing/scripted_responder.h"

#include <QImage>

#include <gtest/gtest.h>

namespace zanto::shell::erro_test {
namespace {

using zanto::testing::FormDriver;
using zanto::testing::ScriptedResponder;

class ErroDisplay : public ErroFixture {
protected:
    void SetUp() override {
        ErroFixture::SetUp();
        // Message row 1 holds two lines joined by CR LF, which the display shows as two memo
        // lines.
        Exec(handle, "INSERT INTO ZANTO.MENSAGEM_ERRO (CODIGO_ERRO, MENSAGEM) VALUES "
                     "(1, 'Registro já cadastrado.' || char(13, 10) || 'Verifique o código informado.')");
    }
    // Raises `text` in an event handler, as a user's click would.
    static void ErroNoManipulador(const std::string& text) {
        // Dispatch runs the lambda as an event handler, so the thrown error reaches the
        // application's exception handler: the display whenever it is installed.
        Application()->Dispatch(nullptr, [&] { throw EDatabaseError(text); });
    }
};

std::vector<std::string> Memo(TF_Erro& f) { return f.Memo1->Lines().ToVector(); }

struct Traducao {
    const char* name;
    const char* erro;
    std::vector<std::string> memo;
};

// Rows: ORA-00001 maps to message row 1 and shows both of its lines. ORA-20010, which has no row,
// shows its own text without the code and without the following ORA-06512 line. ORA-00942 shows an
// empty memo. A message with no ORA code is shown unchanged.
const Traducao kTraducoes[] = {
    {"a row of the message table, its lines kept",
     "ORA-00001: unique constraint (ZANTO_FIN.PK_BANCO) violated",
     {"Registro já cadastrado.", "Verifique o código informado."}},
    {"an application error without a row gives its own text",
     "ORA-20010: Título já baixado\nORA-06512: at line 3",
     {"Título já baixado"}},
    {"a server error without a row: shown empty", "ORA-00942: table or view does not exist", {}},
    {"the library's own message, nothing to translate",
     "Sequence ZANTO.SQ_X não existe!",
     {"Sequence ZANTO.SQ_X não existe!"}},
};

TEST_F(ErroDisplay, ShowsWhatTheDatabaseTranslates) {
    for (const Traducao& t : kTraducoes) {
        SCOPED_TRACE(t.name);
        std::vector<std::string> shown;
        bool visible = false;
        // Each row gets its own responder, so Verify checks that this row's error opened the
        // display exactly as scripted.
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Erro>([&](TF_Erro& f) {
            shown = Memo(f);
            visible = f.isVisible() && f.Memo1->isVisible();
            return mrOk;
        });
        ErroNoManipulador(t.erro);
        dialogs.Verify();
        EXPECT_TRUE(visible);
        EXPECT_EQ(shown, t.memo);
    }
}

TEST_F(ErroDisplay, LooksAsTheFormIsDefined) {
    TF_Erro& f = *F_Erro;
    EXPECT_EQ(f.Caption(), "Mensagem");
    EXPECT_EQ(f.BorderStyle(), bsNone);
    EXPECT_EQ(f.Color(), clWhite);
    EXPECT_EQ(f.ClientWidth(), 479);
    EXPECT_EQ(f.ClientHeight(), 208);
    EXPECT_TRUE(f.Memo1->ReadOnly());
    EXPECT_EQ(f.Memo1->PopupMenu(), f.Find<TPopupMenu>("PopupMenu1"));
    EXPECT_EQ(f.SpeedButton1->Caption(), "&OK");
    EXPECT_EQ(f.SpeedButton1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(f.Image1->Empty());
    EXPECT_FALSE(f.Image2->Empty());
    // The Return shortcut on Fechar1 is what the Enter case of the closing test relies on.
    EXPECT_EQ(f.Item(f.Fechar1)->ShortCut(), "Return");
}

// The picture of the display, for a look by eye (written beside the test).
TEST_F(ErroDisplay, Screenshot) {
    QImage shot;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Erro>([&](TF_Erro& f) {
        shot = f.grab().toImage();
        return mrOk;
    });
    ErroNoManipulador("ORA-00001: unique constraint (ZANTO_FIN.PK_BANCO) violated");
    ASSERT_FALSE(shot.isNull());
    // With bsNone there is no frame, so the captured picture is exactly the 479 by 208 client
    // area.
    EXPECT_EQ(shot.size(), QSize(479, 208));
    EXPECT_TRUE(shot.save("TF_Erro.png"));
}

struct Fechamento {
    const char* name;
    std::function<void(FormDriver&)> fecha;
    int resultado;
};

TEST_F(ErroDisplay, ClosesWithOkFecharEnterOrTheWindow) {
    // Three ways end the modal with mrOk, while closing the window ends it with mrCancel.
    const Fechamento casos[] = {
        {"OK", [](FormDriver& d) { d.Click("SpeedButton1"); }, mrOk},
        {"Fechar", [](FormDriver& d) { d.Click("Fechar1"); }, mrOk},
        {"Enter", [](FormDriver& d) { d.KeyTo("Memo1", VK_RETURN); }, mrOk},
        {"the window's close",
         [](FormDriver& d) {
             d.Form().close();
             Application()->ProcessMessages();
         },
         mrCancel},
    };
    for (const Fechamento& c : casos) {
        SCOPED_TRACE(c.name);
        // A fresh display per row: the offscreen platform does not make a
        // window shown again the active one, and the Enter of the memo's
        // menu needs the focus.
        LiberaErro();
        // The display is freed and made again for each row, so every case starts from a newly
        // shown window.
        CriaErro();
        bool ended = false;
        int result = -1;
        ScriptedResponder dialogs;
        dialogs.Modal<TF_Erro>([&](TF_Erro& f) {
            FormDriver d(f);
            c.fecha(d);
            ended = f.ModalEnded();
            result = f.ModalResult();
            // Returning mrNone leaves the outcome to what the closing action itself set, which
            // `ended` and `result` captured.
            return mrNone;
        });
        ErroNoManipulador("ORA-00001: unique constraint violated");
        EXPECT_TRUE(ended);
        EXPECT_EQ(result, c.resultado);
    }
}

TEST_F(ErroDisplay, CopiesTheShownAndTheTechnicalText) {
    const std::string raw = "ORA-00001: unique constraint (ZANTO_FIN.PK_BANCO) violated";
    io::MemoryClipboard clipboard;
    // For this scope the application's clipboard is the in-memory one, so the copied text can be
    // read back.
    io::ScopedClipboard use(clipboard);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Erro>([](TF_Erro& f) {
        FormDriver d(f);
        d.Click("Copiarinformaestcnicas1");
        EXPECT_FALSE(f.ModalEnded()) << "copying leaves the display open";
        return mrOk;
    });
    ErroNoManipulador(raw);
    // The copy is: a header, each shown line ending in CR LF, two empty lines, a second header,
    // then the raw error text and a final CR LF.
    EXPECT_EQ(clipboard.Text(), "****** Mensagem Exibida ******\r\n"
                                "Registro já cadastrado.\r\n"
                                "Verifique o código informado.\r\n"
                                "\r\n"
                                "\r\n"
                                "****** Mensagem Técnica ******\r\n" +
                                    raw + "\r\n");
}

TEST_F(ErroDisplay, ErrorOfAButtonReachesTheDisplayThroughTheDispatcher) {
    TForm* tela = Create<TForm>(nullptr);
    auto* botao = new TButton(tela);
    // The error carries code 1 and no "ORA-" prefix, yet still maps to message row 1, so
    // translation takes the code from the error.
    botao->OnClick = [](TObject*) { throw EDatabaseError(1, "unique constraint violated"); };
    std::vector<std::string> shown;
    ScriptedResponder dialogs;
    dialogs.Modal<TF_Erro>([&](TF_Erro& f) {
        shown = Memo(f);
        return mrOk;
    });
    botao->UserClick();
    dialogs.Verify();
    EXPECT_EQ(shown, (std::vector<std::string>{"Registro já cadastrado.", "Verifique o código informado."}));

    // A silent abort never reaches it (the strict responder would fail).
    botao->OnClick = [](TObject*) { Abort(); };
    botao->UserClick();
    tela->Free();
}

TEST_F(ErroDisplay, UntranslatableErrorStillReachesTheUser) {
    Recusa semMensagens(handle, "MENSAGEM"); // the package cannot read its table
    // With the MENSAGEM column unreadable, Translate throws itself. The dispatcher then falls back
    // to an error box showing the raw text.
    EXPECT_THROW(F_Erro->Translate(nullptr, EDatabaseError(1, "unique constraint violated")), EDatabaseError);

    ScriptedResponder dialogs;
    dialogs.Message(MsgDlgType::Error, "ORA-00001: unique constraint violated");
    ErroNoManipulador("ORA-00001: unique constraint violated");
}

TEST_F(ErroDisplay, AfterUnloadNoHandlerReachesAReleasedDisplay) {
    LiberaErro();
    // After LiberaErro, F_Erro is empty and errors go to the platform's error box instead.
    EXPECT_FALSE(F_Erro);
    {
        ScriptedResponder dialogs;
        dialogs.Message(MsgDlgType::Error, "ORA-00001");
        ErroNoManipulador("ORA-00001: unique constraint violated");
    }

    // The handler the application had before comes back.
    int earlier = 0;
    Application()->OnException = [&](TObject*, const std::exception&) { ++earlier; };
    CriaErro();
    // A second CriaErro must keep the handler saved by the first. A single LiberaErro then
    // restores the earlier handler, which counts the error exactly once.
    CriaErro();
    EXPECT_EQ(F_Erro->Owner(), Application());
    LiberaErro();
    ErroNoManipulador("ORA-00001: unique constraint violated");
    EXPECT_EQ(earlier, 1);
    // The handler is emptied so later tests do not run this lambda, whose counter goes out of
    // scope.
    Application()->OnException = nullptr;

    // Released by someone else while installed: the platform's box.
    CriaErro();
    // Freeing the form directly empties F_Erro, and errors then reach the platform's box rather
    // than the freed display.
    F_Erro->Free();
    EXPECT_FALSE(F_Erro);
    ScriptedResponder dialogs;
    dialogs.Message(MsgDlgType::Error, "ORA-00001");
    ErroNoManipulador("ORA-00001: unique constraint violated");
}

} // namespace
} // namespace zanto::shell::erro_test
