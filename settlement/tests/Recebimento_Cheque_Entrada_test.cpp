// The cheque entry end to end: cheques typed, their CMC7 code typed, read
// from a reader on a pseudo-terminal pair the test makes; the dialog's OK and
// Cancela over this dialog's cheques only. Rows checked in SQLite.
#include "recebimento_fixture.h"

#include "settlement/Recebimento_Regras.h"
#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include "platform/db/database.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace zanto::settlement::testing {
namespace {

// A code that passes the published check digits, as the reader frames it
// and cleaned.
const std::string kCmc7 = "23712340<0370003035>200000555011";
// The cleaned form of kCmc7, with its two separators dropped and the same 30 digits in order; the
// entry splits it into bank 237, agency 1234, account 055501 and cheque 000303.
const std::string kCodigo = "237123400370003035200000555011";
// A second code that passes; once framed, typed and saved, its row holds bank 1, agency 3456,
// account 234567 and cheque 123456.
const std::string kOutroCodigo = "001345680181234565900012345674";

// Fixture for the cheque settlement. It names the workstation, makes species 3 the cheque species,
// and drives the cheque dialog and its entry through modal handlers.
class Cheques : public Recebimento {
protected:
    // The base setup runs first, so the database rows changed here already exist.
    void SetUp() override {
        Recebimento::SetUp();
        ::setenv("ClientName", "CAIXA01", 1);
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
             "VALUES (3, 'CH', 'CHEQUE')");
        // Points the parameters at species 3, which the saved cheque then carries as
        // SEQUENCIAL_ESPECIE_TITULO.
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET SEQUENCIAL_ESPECIE_CHEQUE = 3");
    }
    void TearDown() override {
        ::unsetenv("ClientName");
        Recebimento::TearDown();
    }
    // Turns reader use on and stores this station's reader; the tests pass "L" or "S" as `tipo`
    // and a pseudo-terminal path as `porta`.
    void Leitor(const std::string& tipo, const std::string& porta = "COM1") {
        Exec("UPDATE ZANTO.CONFIG_ZANTO SET UTILIZA_LEITOR_CHEQUE = 1");
        Exec("INSERT INTO ZANTO_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, "
             "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
             "CONTROLE_FLUXO_LEITOR) VALUES (1, 'CAIXA01', '" +
             tipo + "', '" + porta + "', 57600, 8, 1, 'Nenhum', 'Nenhum')");
    }
    // Title 103 by cheques: the dialog driven by `dialogo`.
    void Baixa(const std::function<void(TF_Recebimento_Titulo_Cheque&)>& dialogo) {
        // The main settlement screen, with title 103 chosen by key and settlement type 6.
        auto& f = Tela();
        Chave(f, 103);
        Tipo(f, 6);
        // The handler must be registered before Baixar is clicked, because the click opens the
        // dialog modally. If `dialogo` leaves the dialog on screen, mrCancel closes it as its
        // window would.
        dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
            dialogo(d);
            return d.isVisible() ? mrCancel : mrNone;
        });
        // Runs the whole settlement; the handler above runs inside this call.
        f.B_Baixar->Click();
    }
    // Adiciona, the entry driven by `entrada`.
    void Adiciona(TF_Recebimento_Titulo_Cheque& d,
                  const std::function<void(TF_Recebimento_Titulo_Cheque_Detalhe&)>& entrada) {
        // Same pattern as Baixa: the entry handler is registered first, then B_Adiciona opens it.
        dialogs.Modal<TF_Recebimento_Titulo_Cheque_Detalhe>([&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            // The due date every cheque needs, unless the case types its own.
            TDataSet* c = e.DS_Cheque.DataSet();
            // Only a new row whose due date is still empty gets the far date, so a case that types
            // its own date or edits an existing row keeps its value.
            if (c && c->State() == dsInsert && c->FieldByName("VENCIMENTO").IsNull())
                c->FieldByName("VENCIMENTO").SetValue(EncodeDate(2099, 4, 16).value);
            // Whatever the case types goes over the defaults set above.
            entrada(e);
            // mrNone when the entry closed itself through a save or New; otherwise mrCancel closes
            // it.
            return e.isVisible() ? mrCancel : mrNone;
        });
        FormDriver(d).Click("B_Adiciona");
    }
};

// A cheque typed field by field with no reader configured is saved with the settlement's client,
// account and company, and settles title 103.
TEST_F(Cheques, ATypedChequeTakesTheSettlementsDefaultsAndPaysTheTitle) {
    Baixa([&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            // With no reader row, the bank fields can be typed and the code field stays locked.
            EXPECT_FALSE(e.B_Configurar->isVisible()) << "no reader";
            EXPECT_FALSE(e.E_Banco->ReadOnly());
            EXPECT_TRUE(e.E_CodigoBarra->ReadOnly());
            EXPECT_EQ(e.Label_Cliente->Caption(), "COMERCIAL ALFA LTDA");
            // The entry proposes the title's net total as the amount, shown with a comma decimal
            // separator.
            EXPECT_EQ(e.E_Valor->Text(), "50,25") << "the first cheque starts with the net total";
            FormDriver x(e);
            x.Type("E_Banco", "237");
            x.Type("E_Agencia", "1234");
            x.Type("E_Conta", "555017");
            x.Type("E_Cheque", "000303");
            x.Type("E_Portador", "O PRÓPRIO");
            x.Type("E_Vencimento", "16/04/2099");
            Foto(e, "TF_Recebimento_Titulo_Cheque_Detalhe");
            x.Click("B_Grava");
        });
        // The dialog's total is the sum of the cheques entered so far.
        EXPECT_EQ(d.Label_TotalCheques->Caption(), "50,25");
        // Adiciona stays enabled after one cheque.
        EXPECT_FALSE(d.B_Adiciona->isEnabled() == false) << "one title takes any number of cheques";
        FormDriver(d).Click("B_OK");
    });
    // The view row is checked as one pipe-joined string: client 1, bank 237 with its name, value
    // 50.25, account 1, species 3, agency 1, company 1, no settlement kind, person type F.
    EXPECT_EQ(
        Text("SELECT CODIGO_CLIENTE || '|' || CODIGO_BANCO || '|' || BANCO || '|' || NUMERO_CHEQUE || '|' || "
             "VALOR || '|' || NUMERO_COBRANCA || '|' || SEQUENCIAL_CONTA_CORRENTE || '|' || "
             "SEQUENCIAL_ESPECIE_TITULO || '|' || SEQUENCIAL_AGENCIA || '|' || CODIGO_EMPRESA || '|' || "
             "COALESCE(CODIGO_TIPO_BAIXA, '-') || '|' || TIPO_PESSOA FROM ZANTO_FIN.V_CHEQUE_PRE"),
        "1|237|BANCO BRADESCO S.A.|000303|50.25|0|1|3|1|1|-|F")
        << "entered, not cleared: no kind; an individual's";
    // Still open for its whole value: the client's credit counts it.
    TQuery aberto("Data_Base");
    // The package function values the cheque as of today's date.
    aberto.SQL.SetText("SELECT ZANTO_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE)) "
                       "VALOR FROM ZANTO_FIN.CHEQUE_PRE");
    aberto.Open();
    EXPECT_DOUBLE_EQ(aberto.FieldByName("VALOR").AsFloat(), 50.25);
    // One link row ties the settlement to its single cheque.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE"), 1);
    // A non-empty DATA_BAIXA means title 103 was settled.
    EXPECT_NE(Titulo(103, "DATA_BAIXA"), "");
}

// With reader type "L", a 29-digit code is refused both when a cheque is added and when it is
// changed. A framed, blank-padded 30-digit code fills the fields on exit.
TEST_F(Cheques, ATypedCodeOfTwentyNineIsRefusedOnInsertAndChangeAndThirtySplit) {
    Leitor("L");
    Baixa([&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            EXPECT_TRUE(e.B_Configurar->isVisible());
            // With a reader configured, the bank fields are locked because the code provides them.
            EXPECT_TRUE(e.E_Banco->ReadOnly()) << "the code gives the fields";
            EXPECT_FALSE(e.E_CodigoBarra->ReadOnly()) << "L: typed from the start";
            EXPECT_FALSE(e.B_CodigoBarra->isEnabled());
            FormDriver x(e);
            // The first 29 digits of a valid code: one short.
            x.Type("E_CodigoBarra", kCodigo.substr(0, 29));
            // The expected error is queued before the click that should raise it.
            dialogs.Message(MsgDlgType::Error, "Quantidade de caracteres inválida para o código de barras !");
            x.Click("B_Grava");
            EXPECT_TRUE(e.isVisible());
            // Blanks around the framed code are trimmed and the separators removed before
            // splitting.
            x.Type("E_CodigoBarra", "  " + kCmc7 + " ");
            // Leaving the field is what fills the bank, agency, cheque and account fields.
            x.Leave();
            EXPECT_EQ(e.E_Banco->Text(), "237");
            EXPECT_EQ(e.E_Agencia->Text(), "1234");
            EXPECT_EQ(e.E_Cheque->Text(), "000303");
            EXPECT_EQ(e.E_Conta->Text(), "055501");
            x.Click("B_Grava");
        });
        // A change to 29 characters is refused too.
        dialogs.Modal<TF_Recebimento_Titulo_Cheque_Detalhe>([&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            FormDriver x(e);
            // substr(1) drops the first digit, leaving 29 characters, so the change is refused
            // just as the insert was.
            x.Type("E_CodigoBarra", kCodigo.substr(1));
            dialogs.Message(MsgDlgType::Error, "Quantidade de caracteres inválida para o código de barras !");
            x.Click("B_Grava");
            EXPECT_TRUE(e.isVisible());
            x.Type("E_CodigoBarra", kCodigo);
            x.Click("B_Grava");
            // mrNone because the second save closes the entry by itself.
            return mrNone;
        });
        FormDriver(d).Click("B_ModificaCheque");
        FormDriver(d).Click("B_OK");
    });
    // The stored code is the cleaned 30 digits, and agency and account come from it.
    EXPECT_EQ(
        Text("SELECT CODIGO_BARRA || '|' || CODIGO_AGENCIA || '|' || NUMERO_CONTA FROM ZANTO_FIN.CHEQUE_PRE"),
        kCodigo + "|1234|055501");
}

// A misread or mistyped code, read from the reader or typed with it (row
// "L"), in a new cheque and in a change: its message, the row as it was, and
// nothing saved until a code that passes; the one saved is held cleaned.
TEST_F(Cheques, AMisreadOrMistypedCodeIsRefusedWhetherReadTypedOrSaved) {
    // The size and read-error messages; each case below expects one of the two.
    const std::string tamanho = kMensagemTamanhoCmc7, leitura = kMensagemLeituraCmc7;
    // Replaces the character at a 1-based position. For example, troca(3, 'O') turns the bank 237
    // into "23O".
    const auto troca = [](std::size_t posicao, char c) {
        std::string t = kCodigo;
        t[posicao - 1] = c;
        return t;
    };
    // Bad codes, each with the message it must raise; `digitavel` false marks the ones the typing
    // pass skips.
    const struct {
        const char* nome;
        std::string texto;
        std::string erro;
        bool digitavel; // a clerk can type it
    } casos[] = {
        {"29 digits", kCodigo.substr(0, 29), tamanho, true},
        {"a separator inside, 29 digits", "2371234<2037000303580000055501", tamanho, true},
        {"longer than its field", kCodigo + "1", tamanho, false},
        {"letter O in the bank", troca(3, 'O'), leitura, true},
        {"leading letters", "AB" + kCodigo.substr(2), leitura, true},
        {"inner blank", troca(15, ' '), leitura, true},
        {"a NUL byte", troca(12, '\0'), leitura, false},
        {"check digit 8 wrong", troca(8, '1'), leitura, true},
        {"check digit 19 wrong", troca(19, '3'), leitura, true},
        {"check digit 30 wrong", troca(30, '2'), leitura, true},
        {"account digits swapped", "237123400370003035200000550511", leitura, true},
    };
    // The four fields a code would fill, joined with pipes, so an untouched entry compares equal
    // before and after.
    const auto linha = [](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
        return e.E_Banco->Text() + "|" + e.E_Agencia->Text() + "|" + e.E_Conta->Text() + "|" +
               e.E_Cheque->Text();
    };
    // Every saved cheque's code and fields. COALESCE turns the NULL that GROUP_CONCAT gives for no
    // rows into an empty string, so "nothing saved" compares as equal text.
    const char* const kGravado = "SELECT COALESCE(GROUP_CONCAT(CODIGO_BARRA || '|' || CODIGO_BANCO || '|' || "
                                 "CODIGO_AGENCIA || '|' || NUMERO_CONTA || '|' || NUMERO_CHEQUE), '') "
                                 "FROM ZANTO_FIN.CHEQUE_PRE";
    // Each bad code by packet, then typed and saved; then `bom` typed and saved.
    const auto recusa = [&](TF_Recebimento_Titulo_Cheque_Detalhe& e, const std::string& bom) {
        FormDriver x(e);
        // Snapshots taken once, so every case is compared with the state before the first bad
        // code.
        const std::string gravado = Text(kGravado), antes = linha(e);
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + ", read");
            dialogs.Message(MsgDlgType::Error, c.erro);
            // Calls the packet handler directly, as if the port had delivered this text.
            e.ComDataPacket1Packet(&e, c.texto);
            // Confirms the queued message was shown for this packet.
            dialogs.Verify();
            EXPECT_EQ(linha(e), antes);
        }
        for (const auto& c : casos) {
            // A code that cannot be typed into the field, too long or holding a NUL, is only
            // tested as a reading.
            if (!c.digitavel) continue;
            SCOPED_TRACE(std::string(c.nome) + ", typed");
            x.Type("E_CodigoBarra", c.texto);
            dialogs.Message(MsgDlgType::Error, c.erro);
            x.Click("B_Grava");
            dialogs.Verify();
            // A refused save leaves the modal result unset, so the entry stays up.
            EXPECT_EQ(e.ModalResult(), mrNone) << "the entry stays open";
            EXPECT_EQ(e.ActiveControl(), e.E_CodigoBarra) << "the focus stays in the code";
            EXPECT_EQ(linha(e), antes);
            EXPECT_EQ(Text(kGravado), gravado) << "nothing saved";
        }
        // After the refusals, a good code must still be accepted and saved.
        x.Type("E_CodigoBarra", bom);
        x.Click("B_Grava");
    };
    // Type "L" keeps the code field typeable, which the typed pass needs.
    Leitor("L");
    Baixa([&](TF_Recebimento_Titulo_Cheque& d) {
        // The good code is given with its framing characters; the row saved below holds it
        // cleaned.
        Adiciona(d, [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) { recusa(e, "<" + kOutroCodigo + ">"); });
        EXPECT_EQ(Text(kGravado), kOutroCodigo + "|1|3456|234567|123456");
        // The change entry gets the same refusals, then the good code replaces the first cheque's
        // code and fields.
        dialogs.Modal<TF_Recebimento_Titulo_Cheque_Detalhe>([&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            recusa(e, kCmc7);
            return e.isVisible() ? mrCancel : mrNone;
        });
        // Opens the change entry for the current cheque.
        FormDriver(d).Click("B_ModificaCheque");
        // The change replaced the single row instead of adding a second.
        EXPECT_EQ(Text(kGravado), kCodigo + "|237|1234|055501|000303");
        FormDriver(d).Click("B_OK");
    });
    // OK writes one settlement-to-cheque row for the single cheque.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE"), 1);
}

// Two titles take one cheque: New after the first cheque takes the second
// back and closes the entry, and Adiciona goes off.
TEST_F(Cheques, TwoTitlesNewAfterTheFirstChequeIsTakenBack) {
    // Two titles of client 1 are chosen by their labels in the listed order, then settled together
    // by cheque.
    auto& f = Tela();
    Cliente(f, 1);
    Tipo(f, 6);
    const auto l = Listados(f);
    for (const char* t : {"NF-102/1", "NF-103/1"})
        f.DBGrid3->SetRowSelected(static_cast<int>(std::find(l.begin(), l.end(), t) - l.begin()), true);
    dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            FormDriver x(e);
            x.Type("E_Banco", "237");
            x.Type("E_Cheque", "000001");
            // New after a cheque only partly typed; per the test's name this takes the second
            // cheque back and closes the entry.
            x.Click("B_Novo");
            EXPECT_EQ(e.ModalResult(), mrCancel) << "the entry closed";
        });
        // With two titles, Adiciona turns off once the first cheque exists.
        EXPECT_FALSE(d.B_Adiciona->isEnabled());
        // Only the first cheque was written; nothing of the one typed before New.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CHEQUE_PRE"), 1) << "the first one only";
        EXPECT_EQ(f.Q_Cheque_Pre.RecordCount(), 1);
        FormDriver(d).Click("B_Cancela");
        // mrNone because Cancela already closed the dialog.
        return mrNone;
    });
    f.B_Baixar->Click();
    // Cancela removed the cheque it had saved.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CHEQUE_PRE"), 0);
}

// A code written into the row past the entry's exit step is refused by the
// save itself.
TEST_F(Cheques, TheSaveRefusesACodeThatSkippedTheEntry) {
    // The code is written straight into the dataset field, skipping the field's exit step, so only
    // the save's own check can refuse it.
    Baixa([&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            FormDriver x(e);
            x.Type("E_Banco", "237");
            x.Type("E_Cheque", "000001");
            // A separator inside leaves 29 digits, which draws the size message.
            e.DS_Cheque.DataSet()->FieldByName("CODIGO_BARRA").SetValue("2371234<2037000303580000055501");
            dialogs.Message(MsgDlgType::Error, kMensagemTamanhoCmc7);
            x.Click("B_Grava");
            dialogs.Verify();
            EXPECT_TRUE(e.isVisible());
            // The refused save wrote no row.
            EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.CHEQUE_PRE"), 0);
            // A leading blank and the framing are accepted and cleaned at save, as the query
            // afterwards shows.
            e.DS_Cheque.DataSet()->FieldByName("CODIGO_BARRA").SetValue(" " + kCmc7);
            x.Click("B_Grava");
        });
        EXPECT_EQ(Text("SELECT CODIGO_BARRA FROM ZANTO_FIN.CHEQUE_PRE"), kCodigo) << "held cleaned";
    });
}

// The master side of a pseudo-terminal; its slave is the reader's port.
struct PtyCheque {
    // Opened read-write without becoming the process's controlling terminal.
    int mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    std::string escravo;
    // The slave path is only recorded when granting, unlocking and naming all succeed; otherwise
    // `escravo` stays empty and the reader tests skip.
    PtyCheque() {
        if (mestre >= 0 && ::grantpt(mestre) == 0 && ::unlockpt(mestre) == 0 && ::ptsname(mestre))
            escravo = ::ptsname(mestre);
    }
    // The hang-up test closes `mestre` itself and sets it to -1, so the descriptor is not closed
    // twice.
    ~PtyCheque() {
        if (mestre >= 0) ::close(mestre);
    }
    void Escreve(const std::string& s) const {
        // A short write fails the current test instead of leaving a silently truncated frame.
        EXPECT_EQ(::write(mestre, s.data(), s.size()), (ssize_t)s.size());
    }
};

// Pumps Qt events in slices of up to 20 ms until `pronto` holds or 2000 ms pass. It returns the
// final check, so a condition met on the last pass still counts.
template <class F> bool EsperaCheque(F&& pronto) {
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pronto();
}

// Type "S" opens the slave of a pseudo-terminal as the reader's port. A frame from the master
// fills the entry and is saved cleaned.
TEST_F(Cheques, AReaderOnTheWorkstationsPortFillsTheEntryAndTheLedIsLit) {
    PtyCheque pty;
    // Without a pseudo-terminal there is no port to open, so the test is skipped instead of
    // failing.
    if (pty.escravo.empty()) GTEST_SKIP() << "no pseudo-terminals here";
    Leitor("S", pty.escravo);
    Baixa([&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            EXPECT_TRUE(e.ComPort.Connected());
            EXPECT_TRUE(e.ComLed1->Lit());
            // The stored 57600 does not change the speed; the port stays at 2400.
            EXPECT_EQ(e.ComPort.Config.BaudRate, 2400) << "57600 keeps the speed it had";
            // With "S", the code field starts locked and B_CodigoBarra unlocks it.
            EXPECT_TRUE(e.E_CodigoBarra->ReadOnly()) << "S: locked, its unlock button on";
            EXPECT_TRUE(e.B_CodigoBarra->isEnabled());
            // Noise, then the reading in two writes.
            pty.Escreve("xx\x02<" + kCmc7.substr(0, 10));
            // A pump between the two writes, so the port receives the frame in separate reads and
            // must put them together.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
            pty.Escreve(kCmc7.substr(10) + ":\x03");
            // Waits for the asynchronous read instead of a fixed sleep.
            EXPECT_TRUE(EsperaCheque([&] { return e.E_Banco->Text() == "237"; }));
            EXPECT_EQ(e.E_Conta->Text(), "055501");
            Foto(e, "TF_Recebimento_Titulo_Cheque_Detalhe_leitor");
            FormDriver(e).Click("B_Grava");
        });
        FormDriver(d).Click("B_OK");
    });
    // The code is saved without framing or separators.
    EXPECT_EQ(Text("SELECT CODIGO_BARRA FROM ZANTO_FIN.CHEQUE_PRE"), kCodigo);
}

// A reading that comes while a box or a lookup is over the entry is dropped:
// the clerk never saw it, so what is saved is only what was typed.
TEST_F(Cheques, AReadingUnderABoxOrALookupIsDropped) {
    PtyCheque pty;
    if (pty.escravo.empty()) GTEST_SKIP() << "no pseudo-terminals here";
    Leitor("S", pty.escravo);
    // The global lookups must exist for the species lookup; the guard below frees them even when
    // an assertion leaves the test early.
    shell::CriaPesquisasGlobais();
    struct Libera {
        ~Libera() { shell::LiberaPesquisasGlobais(); }
    } libera;
    // Counts frames seen by the spy packet, so le can wait until the port really delivered a
    // reading.
    int vistos = 0;
    // A frame written while the box is up, and the reader's handler run for it.
    const auto le = [&] {
        const int antes = vistos;
        pty.Escreve("\x02<" + kCmc7 + ":\x03");
        EXPECT_TRUE(EsperaCheque([&] { return vistos > antes; })) << "the reading came";
    };
    const struct {
        const char* nome;
        std::function<void(TF_Recebimento_Titulo_Cheque_Detalhe&, FormDriver&)> entrada;
        // The default expects a saved row with no code, bank or account, only the typed bearer.
        const char* guardado = "-|-|-|O PRÓPRIO"; // code, bank, account, bearer stored
    } casos[] = {
        {"under the save question",
         [&](TF_Recebimento_Titulo_Cheque_Detalhe&, FormDriver& x) {
             x.Type("E_Portador", "O PRÓPRIO");
             // le runs while the save question is up; the answer is yes, so the row is saved with
             // the typed data only.
             dialogs.Message(MsgDlgType::Confirmation, "Dados alterados. Deseja gravar o registro?", mrYes,
                             le);
             x.Click("B_Sair");
         }},
        {"under a misread's box",
         [&](TF_Recebimento_Titulo_Cheque_Detalhe&, FormDriver& x) {
             // Unlocks the code field so a bad code can be typed; the reading arrives under its
             // error box, then the code is cleared and the row saved.
             x.Click("B_CodigoBarra");
             x.Type("E_CodigoBarra", "237123420370003035800000555017");
             dialogs.Message(MsgDlgType::Error, "Erro na leitura do cheque!", mrOk, le);
             x.Click("B_Grava");
             x.Type("E_CodigoBarra", "");
             x.Type("E_Portador", "O PRÓPRIO");
             x.Click("B_Grava");
         }},
        {"under a due date's box",
         [&](TF_Recebimento_Titulo_Cheque_Detalhe&, FormDriver& x) {
             x.Type("E_Portador", "O PRÓPRIO");
             x.Type("E_Vencimento", "01/01/2020");
             // The reading arrives while the due-date message is up; the expected row is still the
             // default one.
             dialogs.Message(MsgDlgType::Error, "Data de vencimento não pode ser menor", mrOk, le);
             x.Click("B_Grava");
         }},
        {"while the species lookup is open",
         [&](TF_Recebimento_Titulo_Cheque_Detalhe&, FormDriver& x) {
             // The reading arrives while the species lookup is open, which is then cancelled.
             dialogs.Modal<shell::TF_PesquisaGlobal>([&](shell::TF_PesquisaGlobal&) {
                 le();
                 return mrCancel;
             });
             x.Click("B_Especie");
             x.Type("E_Portador", "O PRÓPRIO");
             x.Click("B_Grava");
         }},
        {"after the lookup is gone",
         [&](TF_Recebimento_Titulo_Cheque_Detalhe& e, FormDriver& x) {
             // Here the lookup closes first and the reading comes afterwards, so the entry takes
             // it.
             dialogs.Modal<shell::TF_PesquisaGlobal>([&](shell::TF_PesquisaGlobal&) { return mrCancel; });
             x.Click("B_Especie");
             le();
             EXPECT_EQ(e.E_Banco->Text(), "237") << "the reading is used";
             x.Type("E_Portador", "O PRÓPRIO");
             x.Click("B_Grava");
         },
         "237123400370003035200000555011|237|055501|O PRÓPRIO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Baixa([&](TF_Recebimento_Titulo_Cheque& d) {
            Adiciona(d, [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
                // ASSERT, because without a connected port none of the readings can arrive.
                ASSERT_TRUE(e.ComPort.Connected());
                // Each frame the port took, whether the screen uses it or not.
                io::TComDataPacket espia(e.ComPort);
                espia.StartString = e.ComDataPacket1.StartString;
                espia.StopString = e.ComDataPacket1.StopString;
                espia.OnPacket = [&vistos](const std::string&) { ++vistos; };
                FormDriver x(e);
                c.entrada(e, x);
            });
            // Every queued message must have been shown during the case.
            dialogs.Verify();
            EXPECT_EQ(Text("SELECT COALESCE(NULLIF(CODIGO_BARRA, ''), '-') || '|' || COALESCE(CODIGO_BANCO, "
                           "'-') || '|' || "
                           "COALESCE(NUMERO_CONTA, '-') || '|' || PORTADOR FROM ZANTO_FIN.CHEQUE_PRE"),
                      c.guardado);
            // Cancela takes this case's cheque back, so the next case's query sees only its own
            // row.
            FormDriver(d).Click("B_Cancela");
        });
        // Freed so the next case's Baixa builds a fresh main screen.
        F_Recebimento_Titulo->Free();
    }
}

// The reader hangs up in the middle of a cheque's code: the port is closed,
// the light goes out, the clerk is told once, the process is idle after it
// and the half code is not used; the code can still be typed and saved.
TEST_F(Cheques, AReaderThatHangsUpIsClosedOnceAndTheEntryWorksOn) {
    PtyCheque pty;
    if (pty.escravo.empty()) GTEST_SKIP() << "no pseudo-terminals here";
    Leitor("S", pty.escravo);
    Baixa([&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            ASSERT_TRUE(e.ComPort.Connected());
            // Only the first 15 characters of the frame are sent, so the reader holds half a code.
            pty.Escreve("\x02<" + kCmc7.substr(0, 15));
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            // The loss message is queued before the hang-up that raises it.
            dialogs.Message(MsgDlgType::Error, "A conexão com o leitor foi perdida!");
            ::close(pty.mestre);
            // Marked closed so the destructor does not close it again.
            pty.mestre = -1;
            EXPECT_TRUE(EsperaCheque([&] { return !e.ComPort.Connected(); })) << "the port is closed";
            EXPECT_FALSE(e.ComLed1->Lit());
            // CPU time used by the process during a 400 ms idle event loop; under 200 ms means the
            // closed port is not read in a busy loop.
            timespec antes{}, depois{};
            ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &antes);
            QEventLoop espera;
            QTimer::singleShot(400, &espera, &QEventLoop::quit);
            espera.exec();
            ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &depois);
            const double ms = (depois.tv_sec - antes.tv_sec) * 1e3 + (depois.tv_nsec - antes.tv_nsec) / 1e6;
            EXPECT_LT(ms, 200.0) << "idle, not spinning on the hung-up descriptor";
            // The half frame is dropped and fills no field.
            EXPECT_EQ(e.E_Banco->Text(), "") << "the half code is not used";
            FormDriver x(e);
            x.Type("E_Portador", "O PRÓPRIO");
            // After the loss, a typed cheque is still saved.
            x.Click("B_Grava");
        });
        FormDriver(d).Click("B_OK");
    });
    // The loss message was shown.
    dialogs.Verify();
    EXPECT_EQ(
        Text("SELECT COALESCE(NULLIF(CODIGO_BARRA, ''), '-') || '|' || PORTADOR FROM ZANTO_FIN.CHEQUE_PRE"),
        "-|O PRÓPRIO");
}

// A misread packet changes nothing in the entry. Cancela then removes this dialog's cheque and
// keeps another one of the same day.
TEST_F(Cheques, CancelaTakesThisDialogsChequesOnlyAndAMisreadWritesNothing) {
    Baixa([&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            // A misread: nothing of it is written.
            const std::string antes = e.E_Banco->Text();
            dialogs.Message(MsgDlgType::Error, "Erro na leitura do cheque!");
            // Delivered directly to the packet handler, with the read-error message queued just
            // before.
            e.ComDataPacket1Packet(&e, "23712342<0370003035>800000555017");
            EXPECT_EQ(e.E_Banco->Text(), antes);
            FormDriver x(e);
            x.Type("E_Banco", "237");
            x.Type("E_Cheque", "000001");
            x.Click("B_Grava");
        });
        // Another clerk's cheque of the same day, with a later key.
        Exec("INSERT INTO ZANTO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, NUMERO_CHEQUE, VALOR, "
             "DATA) "
             "VALUES (" +
             std::to_string(static_cast<long long>(shell::ProximoSequencial("zanto_fin.sq_cheque_pre"))) +
             ", 2, '009999', 10, " + Dia(0) + ")");
        // Reopened so the dataset also lists the other cheque.
        F_Recebimento_Titulo->Q_Cheque_Pre.Close();
        F_Recebimento_Titulo->Q_Cheque_Pre.Open();
        // Both cheques are listed, yet Cancela must delete only the one this dialog saved.
        EXPECT_EQ(F_Recebimento_Titulo->Q_Cheque_Pre.RecordCount(), 2);
        FormDriver(d).Click("B_Cancela");
    });
    // Only the other cheque is left.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(NUMERO_CHEQUE) FROM ZANTO_FIN.CHEQUE_PRE"), "009999");
    // Cancela wrote no settlement-to-cheque link.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE"), 0);
}

} // namespace
} // namespace zanto::settlement::testing
