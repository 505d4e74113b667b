// The cheque entry end to end: cheques typed, their CMC7 code typed, read
// from a reader on a pseudo-terminal pair the test makes; the dialog's OK and
// Cancela over this dialog's cheques only. Rows checked in SQLite.
#include "recebimento_fixture.h"

#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include "platform/db/database.h"
#include "shell/U_FuncoesGerais.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace zanto::settlement::testing {
namespace {

const std::string kCmc7 = "23712342<0370003035>800000555017";
const std::string kCodigo = "237123420370003035800000555017";

class Cheques : public Recebimento {
protected:
    void SetUp() override {
        Recebimento::SetUp();
        ::setenv("ClientName", "CAIXA01", 1);
        Exec("INSERT INTO ZANTO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
             "VALUES (3, 'CH', 'CHEQUE')");
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET SEQUENCIAL_ESPECIE_CHEQUE = 3");
    }
    void TearDown() override {
        ::unsetenv("ClientName");
        Recebimento::TearDown();
    }
    void Leitor(const std::string& tipo, const std::string& porta = "COM1") {
        Exec("UPDATE ZANTO.CONFIG_ZANTO SET UTILIZA_LEITOR_CHEQUE = 1");
        Exec("INSERT INTO ZANTO_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, "
             "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
             "CONTROLE_FLUXO_LEITOR) VALUES (1, 'CAIXA01', '" +
             tipo + "', '" + porta + "', 57600, 8, 1, 'Nenhum', 'Nenhum')");
    }
    // Title 103 by cheques: the dialog driven by `dialogo`.
    void Baixa(const std::function<void(TF_Recebimento_Titulo_Cheque&)>& dialogo) {
        auto& f = Tela();
        Chave(f, 103);
        Tipo(f, 6);
        dialogs.Modal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& d) {
            dialogo(d);
            return d.isVisible() ? mrCancel : mrNone;
        });
        f.B_Baixar->Click();
    }
    // Adiciona, the entry driven by `entrada`.
    void Adiciona(TF_Recebimento_Titulo_Cheque& d,
                  const std::function<void(TF_Recebimento_Titulo_Cheque_Detalhe&)>& entrada) {
        dialogs.Modal<TF_Recebimento_Titulo_Cheque_Detalhe>([&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            entrada(e);
            return e.isVisible() ? mrCancel : mrNone;
        });
        FormDriver(d).Click("B_Adiciona");
    }
};

TEST_F(Cheques, ATypedChequeTakesTheSettlementsDefaultsAndPaysTheTitle) {
    Baixa([&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            EXPECT_FALSE(e.B_Configurar->isVisible()) << "no reader";
            EXPECT_FALSE(e.E_Banco->ReadOnly());
            EXPECT_TRUE(e.E_CodigoBarra->ReadOnly());
            EXPECT_EQ(e.Label_Cliente->Caption(), "COMERCIAL ALFA LTDA");
            EXPECT_EQ(e.E_Valor->Text(), "50,25") << "the first cheque starts with the net total";
            FormDriver x(e);
            x.Type("E_Banco", "237");
            x.Type("E_Agencia", "1234");
            x.Type("E_Conta", "555017");
            x.Type("E_Cheque", "000303");
            x.Type("E_Portador", "O PRÓPRIO");
            Foto(e, "TF_Recebimento_Titulo_Cheque_Detalhe");
            x.Click("B_Grava");
        });
        EXPECT_EQ(d.Label_TotalCheques->Caption(), "50,25");
        EXPECT_FALSE(d.B_Adiciona->isEnabled() == false) << "one title takes any number of cheques";
        FormDriver(d).Click("B_OK");
    });
    EXPECT_EQ(
        Text("SELECT CODIGO_CLIENTE || '|' || CODIGO_BANCO || '|' || BANCO || '|' || NUMERO_CHEQUE || '|' || "
             "VALOR || '|' || NUMERO_COBRANCA || '|' || SEQUENCIAL_CONTA_CORRENTE || '|' || "
             "SEQUENCIAL_ESPECIE_TITULO || '|' || SEQUENCIAL_AGENCIA || '|' || CODIGO_EMPRESA || '|' || "
             "CODIGO_TIPO_BAIXA FROM ZANTO_FIN.V_CHEQUE_PRE"),
        "1|237|BANCO BRADESCO S.A.|000303|50.25|0|1|3|1|1|6");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.LINK_RECEBIMENTO_CHEQUE"), 1);
    EXPECT_NE(Titulo(103, "DATA_BAIXA"), "");
}

TEST_F(Cheques, ATypedCodeOfTwentyNineIsRefusedOnInsertAndChangeAndThirtySplit) {
    Leitor("L");
    Baixa([&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            EXPECT_TRUE(e.B_Configurar->isVisible());
            EXPECT_TRUE(e.E_Banco->ReadOnly()) << "the code gives the fields";
            EXPECT_FALSE(e.E_CodigoBarra->ReadOnly()) << "L: typed from the start";
            EXPECT_FALSE(e.B_CodigoBarra->isEnabled());
            FormDriver x(e);
            x.Type("E_CodigoBarra", kCodigo.substr(0, 29));
            dialogs.Message(MsgDlgType::Error, "Quantidade de caracteres inválida para o código de barras !");
            x.Click("B_Grava");
            EXPECT_TRUE(e.isVisible());
            x.Type("E_CodigoBarra", "  " + kCmc7 + " ");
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
            x.Type("E_CodigoBarra", kCodigo.substr(1));
            dialogs.Message(MsgDlgType::Error, "Quantidade de caracteres inválida para o código de barras !");
            x.Click("B_Grava");
            EXPECT_TRUE(e.isVisible());
            x.Type("E_CodigoBarra", kCodigo);
            x.Click("B_Grava");
            return mrNone;
        });
        FormDriver(d).Click("B_ModificaCheque");
        FormDriver(d).Click("B_OK");
    });
    EXPECT_EQ(
        Text("SELECT CODIGO_BARRA || '|' || CODIGO_AGENCIA || '|' || NUMERO_CONTA FROM ZANTO_FIN.CHEQUE_PRE"),
        kCodigo + "|1234|055501");
}

// The master side of a pseudo-terminal; its slave is the reader's port.
struct PtyCheque {
    int mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    std::string escravo;
    PtyCheque() {
        if (mestre >= 0 && ::grantpt(mestre) == 0 && ::unlockpt(mestre) == 0 && ::ptsname(mestre))
            escravo = ::ptsname(mestre);
    }
    ~PtyCheque() {
        if (mestre >= 0) ::close(mestre);
    }
    void Escreve(const std::string& s) const {
        EXPECT_EQ(::write(mestre, s.data(), s.size()), (ssize_t)s.size());
    }
};

template <class F> bool EsperaCheque(F&& pronto) {
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pronto();
}

TEST_F(Cheques, AReaderOnTheWorkstationsPortFillsTheEntryAndTheLedIsLit) {
    PtyCheque pty;
    if (pty.escravo.empty()) GTEST_SKIP() << "no pseudo-terminals here";
    Leitor("S", pty.escravo);
    Baixa([&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            EXPECT_TRUE(e.ComPort.Connected());
            EXPECT_TRUE(e.ComLed1->Lit());
            EXPECT_EQ(e.ComPort.Config.BaudRate, 2400) << "57600 keeps the speed it had";
            EXPECT_TRUE(e.E_CodigoBarra->ReadOnly()) << "S: locked, its unlock button on";
            EXPECT_TRUE(e.B_CodigoBarra->isEnabled());
            // Noise, then the reading in two writes.
            pty.Escreve("xx\x02<" + kCmc7.substr(0, 10));
            QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
            pty.Escreve(kCmc7.substr(10) + ":\x03");
            EXPECT_TRUE(EsperaCheque([&] { return e.E_Banco->Text() == "237"; }));
            EXPECT_EQ(e.E_Conta->Text(), "055501");
            Foto(e, "TF_Recebimento_Titulo_Cheque_Detalhe_leitor");
            FormDriver(e).Click("B_Grava");
        });
        FormDriver(d).Click("B_OK");
    });
    EXPECT_EQ(Text("SELECT CODIGO_BARRA FROM ZANTO_FIN.CHEQUE_PRE"), kCodigo);
}

TEST_F(Cheques, CancelaTakesThisDialogsChequesOnlyAndAMisreadWritesNothing) {
    Baixa([&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            // A misread: nothing of it is written.
            const std::string antes = e.E_Banco->Text();
            dialogs.Message(MsgDlgType::Error, "Erro na leitura do cheque!");
            e.ComDataPacket1Packet(&e, kCmc7.substr(3));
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
        F_Recebimento_Titulo->Q_Cheque_Pre.Close();
        F_Recebimento_Titulo->Q_Cheque_Pre.Open();
        EXPECT_EQ(F_Recebimento_Titulo->Q_Cheque_Pre.RecordCount(), 2);
        FormDriver(d).Click("B_Cancela");
    });
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(NUMERO_CHEQUE) FROM ZANTO_FIN.CHEQUE_PRE"), "009999");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE"), 0);
}

} // namespace
} // namespace zanto::settlement::testing
