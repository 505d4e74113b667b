// The nosso-número range warning read from the account and bank rows, and
// the window that shows it (a picture goes to screenshots/).
#include "bankslip_issue/U_MensagemNossoNumero.h"

#include "hostdb/testing/fixture.h"
#include "platform/ui/testing/scripted_responder.h"

#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

#include <iostream>

namespace zanto::bankslip_issue {
namespace {

using testing::ScriptedResponder;

class FaixaNossoNumero : public hostdb::testing::StandInTest {
protected:
    // Every case below starts from these rows: bank 237 with a counter of 0, agency 1 of that
    // bank, and account 11 under that agency whose range ends at 1000, with 10 as the remaining
    // count and FLAG_MENSAGEM 1 turning the warning on.
    void SetUp() override {
        StandInTest::SetUp();
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME, NUMERO_BOLETO) VALUES (237, 'BRADESCO', 0)");
        Exec("INSERT INTO ZANTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA) VALUES (1, 237, "
             "'3380')");
        Exec(
            "INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, "
            "SEQUENCIAL_AGENCIA, "
            "BANCO, NUMERO_CONTA, DIGITO_CONTA, NOME, NOSSO_NUMERO_FIM, QUANTIDADE_RESTA_MSG, FLAG_MENSAGEM) "
            "VALUES (11, 1, 1, 237, '12345', '6', 'COBRANÇA', 1000, 10, 1)");
    }
};

TEST_F(FaixaNossoNumero, CasosEJanela) {
    struct Caso {
        const char* nome;
        std::string sql;
        bool mostra;
        bool resultado;
        const char* trecho;
    };
    // The updates build on one another because the rows are not reset between cases. For example,
    // the fourth case keeps the counter of 990 from the third, and the per-account cases keep
    // FLAG_MENSAGEM 0 until the sixth sets it back to 1.
    const Caso casos[] = {
        {"last 999: used up, still inside", "UPDATE ZANTO_FIN.BANCO SET NUMERO_BOLETO = 999", true, false,
         "A faixa de nosso-número acabou!\rNosso-Número: \r Atual  -> 1000\r Limite -> 1000\r\rEntre em "
         "contato com o "
         "Banco BRADESCO, para obter uma nova faixa."},
        {"last 1000: beyond", "UPDATE ZANTO_FIN.BANCO SET NUMERO_BOLETO = 1000", true, true,
         "Atual  -> 1001"},
        {"last 990 with the option", "UPDATE ZANTO_FIN.BANCO SET NUMERO_BOLETO = 990", true, false,
         "A faixa de nosso-número atual está acabando!!"},
        {"last 990 without the option", "UPDATE ZANTO_FIN.CONTA_CORRENTE SET FLAG_MENSAGEM = 0", false, false,
         ""},
        {"per account: the bank's counter no longer counts",
         "UPDATE ZANTO_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C', NUMERO_BOLETO = 0", false, false, ""},
        {"per account: its own counter",
         "UPDATE ZANTO_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 1000, FLAG_MENSAGEM = 1", true, true,
         "A faixa de nosso-número da conta corrente 12345-6(COBRANÇA) acabou!"},
        {"no range end", "UPDATE ZANTO_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = NULL", false, false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(c.sql);
        // A fresh responder per case makes Verify fail if a window opens when mostra is false, or
        // fails to open when it is true.
        ScriptedResponder dialogs;
        std::string texto;
        std::string titulo;
        if (c.mostra)
            dialogs.Modal<TF_MensagemNossoNumero>([&](TF_MensagemNossoNumero& f) {
                texto = f.lblMensagem->text().toStdString();
                titulo = f.Caption();
                EXPECT_EQ(f.SeqNumeroConta.toInt(), 11);
                EXPECT_EQ(f.B_Sair->text().toStdString(), "&Ok");
                return mrOk;
            });
        EXPECT_EQ(VerificaFaixaNossoNumero(237, 11), c.resultado);
        dialogs.Verify();
        // The expected snippet uses \r, which the label shows as \n. An empty snippet matches at
        // position 0, so the check passes trivially when no window is shown.
        EXPECT_NE(texto.find(QString(c.trecho).replace('\r', '\n').toStdString()), std::string::npos)
            << texto;
        if (c.mostra) {
            EXPECT_EQ(titulo, "Limite da Faixa de Nosso Número atingido ...");
        }
        // The global window pointer must be cleared after each call, shown or not.
        EXPECT_EQ(F_MensagemNossoNumero.get(), nullptr) << "the window is freed";
    }
    EXPECT_FALSE(VerificaFaixaNossoNumero(237, 99)) << "an account of no agency of the bank";
    // A bank code that breaks the query must give false rather than throw.
    EXPECT_FALSE(VerificaFaixaNossoNumero("x", 11)) << "a failing query is swallowed";
}

TEST_F(FaixaNossoNumero, Foto) {
    // 995 leaves 5 numbers, inside the warning zone, so the window opens for the picture.
    Exec("UPDATE ZANTO_FIN.BANCO SET NUMERO_BOLETO = 995");
    ScriptedResponder dialogs;
    dialogs.Modal<TF_MensagemNossoNumero>([](TF_MensagemNossoNumero& f) {
        // The window is grown to at least 460 by 250 so the image is not clipped to a small size
        // hint.
        f.resize(f.sizeHint().expandedTo(QSize(460, 250)));
        QDir().mkpath("screenshots");
        const QString path = QDir::current().absoluteFilePath("screenshots/TF_MensagemNossoNumero.png");
        const QPixmap picture = f.grab();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(path));
        std::cout << "[ picture  ] " << path.toStdString() << "\n";
        EXPECT_NE(f.lblObservacao->text().toStdString().find("\"Exibir aviso de término da faixa\"."),
                  std::string::npos);
        return mrOk;
    });
    // Only the window matters here, so the return value is ignored.
    VerificaFaixaNossoNumero(237, 11);
}

} // namespace
} // namespace zanto::bankslip_issue
