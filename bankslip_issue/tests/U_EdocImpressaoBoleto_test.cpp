// The slip engine end to end on the stand-in: titles of banks 237, 001 and
// 341 drawn, filled, rendered, stored, merged and opened or printed; the
// stored slips read back with pdftotext, pdfinfo and zbarimg.
#include "T_BoletoFixture.h"

#include "bankslip_issue/U_CobreBemX.h"
#include "bankslip_issue/U_ValidacaoHomologacaoBoleto.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/oracle_dialect.h"
#include "platform/io/arquivos.h"
#include "platform/io/tests/io_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace zanto::bankslip_issue {
namespace {

using ::testing::HasSubstr;
using zanto::testing::ScriptedResponder;

// A fixture only. Titles, accounts, the temporary folder and the recorded shell calls all come
// from BoletoTest.
class MotorBoleto : public testing::BoletoTest {};

// Keeps ASCII digits only, dropping the dots and spaces of a typed line, so its length can be
// compared to a plain count. A typed line must reduce to 47 digits and a barcode read to 44.
std::string SoDigitos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// One run over titles of three banks, checked from the counters down to the merged file the clerk
// is shown.
TEST_F(MotorBoleto, TresBancosDoSorteioAoArquivoUnido) {
    Lista({1, 4, 5});
    TF_eDocImpressaoBoleto& m = Motor();
    // Imprimir 0 makes the run open the merged file instead of printing it.
    m.Imprimir = 0;
    // Declared before the run, so any dialog the script does not expect fails at Verify.
    ScriptedResponder dialogs;
    // The sixth argument asks for reissue and the seventh for e-mail; here slips are issued and
    // nothing is sent.
    EXPECT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "teste", true, false, false));
    dialogs.Verify();

    // Counters: 237 and 341 by account, 001 by bank.
    EXPECT_EQ(
        Number("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2"),
        1001);
    EXPECT_EQ(Number("SELECT NUMERO_BOLETO FROM ZANTO_FIN.BANCO WHERE CODIGO_BANCO = 1"), 501);
    EXPECT_EQ(
        Number("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 5"),
        20001);
    EXPECT_EQ(
        One("SELECT NUMERO_TITULO_BANCO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 4"),
        "501");

    // Exactly one stored slip per listed title; ASSERT stops here because the loop reads one row
    // per title.
    ASSERT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"), 3);
    for (long long titulo : {1LL, 4LL, 5LL}) {
        SCOPED_TRACE(titulo);
        const std::string w = " FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                              std::to_string(titulo);
        const long long id = Number("SELECT ID_TITULO_RECEBER_BOLETO" + w);
        // Origin, creating user and justification are stored as the run received them, joined into
        // one string for a single comparison.
        EXPECT_EQ(One("SELECT ORIGEM || '|' || USUARIO_CRIACAO || '|' || JUSTIFICATIVA" + w),
                  "M|ZANTO|teste");
        const std::string linha = Text("SELECT LINHA_DIGITAVEL_BOLETO FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                                       "SEQUENCIAL_TITULO_RECEBER = " +
                                       std::to_string(titulo));
        // ASSERT ends this title's checks if the line is not 47 digits, because the comparisons
        // below take substrings of it.
        ASSERT_EQ(SoDigitos(linha).size(), 47u) << linha;
        const auto pdf = PdfArmazenado(id);
        // -layout keeps the line's spacing, so the stored typed line is found verbatim in the
        // rendered text.
        const std::string texto = Comando("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
        EXPECT_THAT(texto, HasSubstr(linha)) << "the stored PDF prints the typed line";
        EXPECT_THAT(texto,
                    ::testing::AnyOf(HasSubstr("CNPJ: 34.567.890/0001-30"), HasSubstr("CPF: 123.456.789-09")))
            << "the payer's number as the mask prints it";
        // The page is rasterised at 300 dpi and zbarimg is limited to interleaved 2 of 5, with
        // every other symbology disabled. pdftoppm names the page file with a "-1" suffix, which
        // the second command reads.
        const std::string barras = Comando(
            "pdftoppm -r 300 -gray -png '" + pdf.string() + "' '" + (pasta->path() / "pagina").string() +
            std::to_string(titulo) + "' && zbarimg -q --raw -Sdisable -Si25.enable '" +
            (pasta->path() / "pagina").string() + std::to_string(titulo) + "-1.png' 2>/dev/null");
        EXPECT_EQ(SoDigitos(barras).size(), 44u) << barras;
        // The first four digits agree in typed line and barcode: three of bank code, then the
        // currency digit.
        EXPECT_EQ(SoDigitos(linha).substr(0, 4), SoDigitos(barras).substr(0, 4)) << "bank and currency";
    }
    // Title 4's slip prints its amount with dot thousands and a comma decimal.
    EXPECT_THAT(Comando("pdftotext -layout '" +
                        PdfArmazenado(Number("SELECT ID_TITULO_RECEBER_BOLETO FROM "
                                             "ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE "
                                             "SEQUENCIAL_TITULO_RECEBER = 4"))
                            .string() +
                        "' - 2>/dev/null"),
                HasSubstr("1.234,56"));

    // A single shell call: the three slips are merged and handed over once, not once per title.
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].verb, "open") << "Imprimir 0 opens the merged file";
    EXPECT_EQ(std::filesystem::path(shell.calls[0].path).filename(), "Merge.pdf");
    // pdfinfo's page count confirms that the merged file holds all three slips.
    EXPECT_THAT(Comando("pdfinfo '" + shell.calls[0].path + "'"), ::testing::ContainsRegex("Pages: +3\n"));

    // What the clerk gets: the merged file's first page.
    std::filesystem::create_directories("screenshots");
    // The first page is rendered into a screenshots folder under the working directory; only the
    // file's existence is checked.
    const std::string foto = (std::filesystem::current_path() / "screenshots" / "Merge_pagina1").string();
    Comando("pdftoppm -r 96 -png -f 1 -l 1 -singlefile '" + shell.calls[0].path + "' '" + foto + "'");
    EXPECT_TRUE(std::filesystem::exists(foto + ".png"));
}

} // namespace
} // namespace zanto::bankslip_issue

namespace zanto::bankslip_issue {
namespace {

using ::testing::HasSubstr;
using zanto::testing::ScriptedResponder;

// The slip files the run left in the folder, by name.
std::vector<std::string> PdfsNaPasta(const std::filesystem::path& pasta) {
    // Collects the names that start with "Tit" and end in .pdf; rfind at position 0 is a prefix
    // test. The list is sorted so it compares equal to a sorted list of stored names.
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) {
        const std::string nome = e.path().filename().string();
        if (nome.rfind("Tit", 0) == 0 && e.path().extension() == ".pdf") nomes.push_back(nome);
    }
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// Counts every occurrence, overlapping ones included, since each search resumes one character past
// the last hit. An empty text gives 0.
std::size_t Conta(const std::string& texto, const std::string& oque) {
    std::size_t n = 0;
    for (auto at = texto.find(oque); at != std::string::npos; at = texto.find(oque, at + 1))
        ++n;
    return n;
}

class FluxoBoleto : public testing::BoletoTest {
protected:
    // The number of slips stored for one title. Reuse tests expect it to stay put, and reissue
    // tests expect it to grow.
    long long Boletos(long long titulo) {
        return Number(
            "SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
            std::to_string(titulo));
    }
    // The company sends slips by e-mail with the seed's process and template.
    void EnviaEmail() {
        // The process gives the sender, the auto text gives subject and message with tags, the
        // parameters switch e-mailing on, and entity 11's 'FI' address becomes a recipient.
        Exec("INSERT INTO ZANTO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
             "VALUES (1, 'BOLETOS', 'financeiro@empresa.com.br')");
        Exec(
            "INSERT INTO ZANTO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES "
            "(1, 1, 'Boleto <TITULO_NUMERO_NOTA>', 'Segue <LISTA_ANEXO> de <CLIENTE_RAZAO_SOCIAL>.')");
        Exec("UPDATE ZANTO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 1 WHERE "
             "CODIGO_EMPRESA = 1");
        Exec("INSERT INTO ZANTO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
             "VALUES (9, 11, 'FI', 'cobranca@alfa.com.br')");
    }
};

TEST_F(FluxoBoleto, ReusoDoBoletoArmazenadoPorOperacao) {
    Lista({1});
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    m.Imprimir = 0;
    // The first run stores the slip that the loop below must reuse.
    ASSERT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
    ASSERT_EQ(Boletos(1), 1);
    const long long contador = Number("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE "
                                      "SEQUENCIAL_CONTA_CORRENTE = 2");
    // false in the sixth argument asks for no reissue, so both operations should take the stored
    // slip as it is.
    for (const char* op : {"V", "I"}) {
        SCOPED_TRACE(op);
        shell.calls.clear();
        EXPECT_TRUE(m.GerarBoleto("M", op, 0, TDateTime{45700}, "", false, false, false));
        EXPECT_EQ(Boletos(1), 1) << "not issued again";
        // Exactly one call per pass, for the stored slip, with one page in its output.
        ASSERT_EQ(shell.calls.size(), 1u) << "the stored slip joins the output";
        EXPECT_THAT(Comando("pdfinfo '" + shell.calls[0].path + "'"),
                    ::testing::ContainsRegex("Pages: +1\n"));
    }
    // The counter read after the first run is unchanged after both reuses.
    EXPECT_EQ(
        Number("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2"),
        contador)
        << "no number drawn for a stored slip";

    // "N" e-mails the stored slip at once: queued with the stored PDF attached.
    EnviaEmail();
    shell.calls.clear();
    // N with the e-mail flag queues one notification for title 1. Its recipients join two
    // addresses with a semicolon, the second being the one EnviaEmail inserted.
    EXPECT_TRUE(m.GerarBoleto("M", "N", 0, TDateTime{45700}, "", false, true, false));
    EXPECT_EQ(Boletos(1), 1);
    EXPECT_EQ(
        Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO WHERE TABELA = 'ZANTO_FIN.TITULO_RECEBER' AND CHAVE = "
               "'1'"),
        1);
    EXPECT_EQ(One("SELECT DESTINATARIO FROM ZANTO.NOTIFICACAO"),
              "financeiro@alfa.com.br;cobranca@alfa.com.br");
    // An attachment over 1000 bytes shows that the stored PDF itself was attached, not just a
    // name.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO_ANEXO WHERE LENGTH(ANEXO) > 1000"), 1);

    // A title not stored yet under "N" is issued.
    Lista({2});
    EXPECT_TRUE(m.GerarBoleto("M", "N", 0, TDateTime{45700}, "", false, true, false));
    EXPECT_EQ(Boletos(2), 1);
    dialogs.Verify();
}

// A title another live session is issuing stays out of the run, named in one
// box; a title an interrupted run left drawn without its slip is issued anew,
// even where the stored slip would be reused, and named too. The run gives
// its titles back; the other session keeps its own.
TEST_F(FluxoBoleto, TituloDeOutraSessaoFicaForaEOInterrompidoEReemitido) {
    Lista({1, 2});
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    m.Imprimir = 0;
    // A first full run issues title 1 and must give back every reservation it took; the table is
    // checked empty.
    ASSERT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
    ASSERT_EQ(Boletos(1), 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA"), 0) << "given back";

    // A second in-memory connection exists only to supply a live session id different from this
    // run's, for title 2's reservation.
    sqlite3* outra = hostdb::OpenDatabase(":memory:");
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA (SEQUENCIAL_TITULO_RECEBER, SESSAO, PENDENTE) "
         "VALUES (2, " +
         std::to_string(db::SessionOf(outra).id) + ", 0)");
    // A run that died after drawing title 1 again: its number is not on the stored slip.
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA (SEQUENCIAL_TITULO_RECEBER, SESSAO, PENDENTE) "
         "VALUES (1, 999999999000001, 1)");
    // Setting 777 lets the test see that title 1's number is drawn again rather than kept.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '777' WHERE SEQUENCIAL_TITULO_RECEBER = "
         "1");
    const long long slips2 = Boletos(2);
    // Both boxes are scripted in the order the run shows them: the warning for the title held
    // elsewhere, then the note on the repaired title.
    dialogs.Message(MsgDlgType::Warning, "Os títulos 2 estão sendo emitidos em outra sessão e ficaram fora");
    dialogs.Message(MsgDlgType::Information, "Os títulos 1 tinham nosso número sem boleto gravado");
    EXPECT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", false, false, false));
    dialogs.Verify();
    EXPECT_EQ(m.TitulosEmOutraEmissao(), std::vector<double>{2});
    EXPECT_EQ(m.TitulosReparados(), std::vector<double>{1});
    // Title 1 gets a second stored slip even with reissue off, because its pending reservation
    // marks an unfinished run.
    EXPECT_EQ(Boletos(1), 2) << "issued anew although regerar is off";
    EXPECT_NE(
        One("SELECT NUMERO_TITULO_BANCO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
        "777");
    EXPECT_EQ(Boletos(2), slips2) << "left to the other session";
    // Only the other session's reservation remains; the run removed both its own and the repaired
    // one.
    EXPECT_EQ(
        One("SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA"),
        "2");
    // Closed last, after the checks, so the other session stays live through the run.
    sqlite3_close(outra);
}

// The run's slips are drawn into documents of BoletosPorDocumento slips and
// cut into a file per title; the merged file takes its pages from those
// documents, so it carries each document's fonts once.
TEST_F(FluxoBoleto, LoteDesenhadoNumDocumentoECortadoPorTitulo) {
    Lista({1, 2, 4, 5});
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    m.Imprimir = 0;
    // Four titles at three per document make two documents, the second holding title 5 alone.
    m.BoletosPorDocumento = 3; // two documents: three slips, then one
    ASSERT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
    // Each title's bank number as printed. A text must show its own number and none of the others.
    const std::pair<long long, std::string> titulos[] = {
        {1, "5001"}, {2, "5002"}, {4, "6001"}, {5, "7001-2"}};
    // Shows the cut is clean: a page or file showing another title's number would mean pages
    // leaked between titles.
    auto soEste = [&](const std::string& texto, long long titulo) {
        for (const auto& [outro, numero] : titulos) {
            if (outro == titulo)
                EXPECT_THAT(texto, HasSubstr(numero)) << "its own number";
            else
                EXPECT_THAT(texto, ::testing::Not(HasSubstr(numero))) << "title " << outro << "'s number";
        }
    };
    std::vector<std::string> nomes;
    std::size_t fontesPorArquivo = 0;
    for (const auto& [titulo, numero] : titulos) {
        SCOPED_TRACE(titulo);
        const std::string w = " FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                              std::to_string(titulo);
        const auto pdf = PdfArmazenado(Number("SELECT ID_TITULO_RECEBER_BOLETO" + w));
        // Each per-title file has one page, even though it was drawn inside a multi-slip document.
        EXPECT_THAT(Comando("pdfinfo '" + pdf.string() + "' 2>&1"), ::testing::ContainsRegex("Pages: +1\n"));
        soEste(Comando("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null"), titulo);
        const std::string nome = One("SELECT NOME_ARQUIVO" + w);
        // The file left in the folder must match the stored bytes exactly.
        EXPECT_EQ(Le(pasta->path() / nome), Le(pdf)) << "the file left in the folder is the stored one";
        nomes.push_back(nome);
        // The largest embedded TrueType font count of any single file. Each file carries its own
        // document's fonts.
        fontesPorArquivo = std::max(fontesPorArquivo, Conta(Le(pdf), "/FontFile2"));
    }
    std::sort(nomes.begin(), nomes.end());
    // Exactly one file per title and no stray ones.
    EXPECT_EQ(PdfsNaPasta(pasta->path()), nomes) << "one file per title";

    ASSERT_EQ(shell.calls.size(), 1u);
    const std::string unido = shell.calls[0].path;
    EXPECT_THAT(Comando("pdfinfo '" + unido + "'"), ::testing::ContainsRegex("Pages: +4\n"));
    // Merged pages follow the listed order, so page n must show title n's number and no other.
    for (int pagina = 1; pagina <= 4; ++pagina) {
        SCOPED_TRACE(pagina);
        soEste(Comando("pdftotext -layout -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) +
                       " '" + unido + "' - 2>/dev/null"),
               titulos[pagina - 1].first);
    }
    ASSERT_GT(fontesPorArquivo, 0u);
    // With two documents, the merged file carries twice one document's fonts. If each title
    // brought its own copy, it would carry four times as many.
    EXPECT_EQ(Conta(Le(unido), "/FontFile2"), 2 * fontesPorArquivo) << "the fonts of each document, once";
}

// A slip is stored first. With only-if-missing set, the second run reissues because reissue is on,
// but opens nothing, since its last title already had a stored slip.
TEST_F(FluxoBoleto, ApenasSeNaoExistirDeixaOArmazenadoForaDaSaida) {
    Lista({1});
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    m.Imprimir = 0;
    ASSERT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
    shell.calls.clear();
    m.SetEnviaBoletoApenasSeNaoExistir(1);
    EXPECT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
    EXPECT_EQ(Boletos(1), 2) << "issued again";
    EXPECT_TRUE(shell.calls.empty()) << "its last title kept the output off";
}

TEST_F(FluxoBoleto, ImprimeOuAbrePorImprimirEModoDoUsuario) {
    struct Caso {
        int imprimir;
        const char* modo;
        const char* verbo;
    };
    const Caso casos[] = {{1, nullptr, "print"}, {0, nullptr, "open"}, {1, "V", "open"}, {1, "I", "print"}};
    for (const auto& c : casos) {
        // A null mode is written as SQL NULL, not as an empty string.
        Exec(std::string("UPDATE ZANTO_RH.FUNCIONARIO SET MODO_EMISSAO_DOCUMENTO_EDOC = ") +
             (c.modo ? std::string("'") + c.modo + "'" : "NULL") + " WHERE USERNAME = 'ZANTO'");
        // Each pass lists title 1 again and starts with an empty shell record, so the single call
        // checked is this pass's.
        Lista({1});
        shell.calls.clear();
        ScriptedResponder dialogs;
        TF_eDocImpressaoBoleto& m = Motor();
        m.Imprimir = c.imprimir;
        EXPECT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
        ASSERT_EQ(shell.calls.size(), 1u);
        EXPECT_EQ(shell.calls[0].verb, c.verbo) << c.imprimir << " " << (c.modo ? c.modo : "-");
    }
}

// Each refusal is checked in both modes, and must leave no slip and no number drawn.
TEST_F(FluxoBoleto, RegraDeErroNosDoisModos) {
    struct Caso {
        const char* nome;
        std::string preparo;
        std::initializer_list<double> titulos;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"empty selection", "", {999}, "Não há boletos a serem impressos!"},
        {"no bank",
         "UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 1",
         {1},
         "não esta relacionado a nenhum banco!"},
        {"no account",
         "UPDATE ZANTO_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = NULL, CODIGO_BANCO = 341 "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 1; UPDATE ZANTO_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = NULL "
         "WHERE CODIGO_BANCO = 341",
         {1},
         "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"},
        {"unapproved invoice",
         "UPDATE ZANTO_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE "
         "SEQUENCIAL_TITULO_RECEBER = 1",
         {1},
         "originados de Notas de Saída não autorizada!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // TearDown then SetUp rebuild the database, so one case's change does not reach the next.
        TearDown();
        SetUp();
        if (!c.preparo.empty()) Exec(c.preparo);
        // The empty-selection case lists title 999, which gives the run nothing to print.
        Lista(c.titulos);
        const std::string antes = One("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE "
                                      "SEQUENCIAL_CONTA_CORRENTE = 2");
        {
            ScriptedResponder dialogs;
            // From a screen, the refusal is an error box followed by a silent EAbort.
            dialogs.Message(MsgDlgType::Error, c.mensagem);
            TF_eDocImpressaoBoleto& m = Motor();
            EXPECT_THROW(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false), EAbort);
            dialogs.Verify();
        }
        {
            ScriptedResponder dialogs;
            TF_eDocImpressaoBoleto& m = Motor();
            // Batch-driven, the same refusal must come back as an Exception carrying the message.
            m.ImpressaoBoletoPelaTelaTituloReceber = true;
            try {
                m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false);
                ADD_FAILURE() << "batch-driven, the refusal is raised";
            } catch (const EAbort&) {
                ADD_FAILURE() << "raised, not a silent abort";
            } catch (const Exception& e) {
                EXPECT_THAT(e.what(), HasSubstr(c.mensagem));
            }
        }
        // Neither mode stored a slip or moved account 2's counter.
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"), 0);
        EXPECT_EQ(
            One("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2"),
            antes);
    }
    // Approval lifted for the typed line only.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    Lista({1});
    ScriptedResponder dialogs;
    // A true last argument lets the unapproved title through for the typed line, and its slip is
    // stored.
    EXPECT_TRUE(Motor().GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, true));
    EXPECT_EQ(Boletos(1), 1);
}

// Origin A takes titles from the invoices in IN-clause key 9, not from the listed titles.
TEST_F(FluxoBoleto, OrigemAutomaticaOrdenaPorNotaETitulo) {
    Exec("INSERT INTO ZANTO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO) "
         "VALUES "
         "(71, 1, 900, 'I'), (72, 1, 800, 'I')");
    Exec("INSERT INTO ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
         "SEQUENCIAL_NOTA_SAIDA) "
         "VALUES (1, 71), (2, 72), (4, 72)");
    // Key 9 is cleared first so no earlier fill adds invoices to the run.
    shell::LimpaClausulaIn(9);
    shell::InsereClausulaIn(9, 71.0);
    shell::InsereClausulaIn(9, 72.0);
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    m.Imprimir = 0;
    EXPECT_TRUE(m.GerarBoleto("A", "I", 0, TDateTime{45700}, "", true, false, false));
    // Slips are stored in invoice-number order, then title order within an invoice. Invoice 800
    // holds titles 2 and 4 and invoice 900 title 1, so the ids run 2,4,1.
    EXPECT_EQ(
        One("SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER, ',') FROM (SELECT SEQUENCIAL_TITULO_RECEBER FROM "
            "ZANTO_FIN.TITULO_RECEBER_BOLETO ORDER BY ID_TITULO_RECEBER_BOLETO)"),
        "2,4,1")
        << "invoice 800 (titles 2 and 4), then 900";
    // MIN and MAX both A means every stored slip carries origin A.
    EXPECT_EQ(One("SELECT MIN(ORIGEM) || MAX(ORIGEM) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"), "AA");
}

// An authorisation code on a title turns reissue off for that title and for every title after it
// in the same run.
TEST_F(FluxoBoleto, CodigoDeAutorizacaoDesligaRegerarDaliEmDiante) {
    Lista({1, 2});
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    m.Imprimir = 0;
    // The first run stores one slip per title, so the second run has something to reuse.
    ASSERT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'AUT-1' WHERE "
         "SEQUENCIAL_TITULO_RECEBER = 1");
    EXPECT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
    EXPECT_EQ(Boletos(1), 1) << "the authorised title reuses its slip";
    EXPECT_EQ(Boletos(2), 1) << "and so does every later title of the run";
}

// With a SERASA/PEFIN item set, the slip goes into that item, and the title keeps neither a stored
// slip nor a typed line.
TEST_F(FluxoBoleto, SerasaGravaNoItemENaoNoTitulo) {
    Exec("INSERT INTO ZANTO_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) VALUES "
         "(7, 1)");
    Lista({1});
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    m.ID_SERASA_PEFIN_ITEM = 7;
    m.Imprimir = 0;
    EXPECT_TRUE(m.GerarBoleto("M", "N", 0, TDateTime{45700}, "", true, true, false));
    EXPECT_EQ(Boletos(1), 0);
    EXPECT_EQ(Text("SELECT LINHA_DIGITAVEL_BOLETO FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                   "SEQUENCIAL_TITULO_RECEBER = 1"),
              "");
    EXPECT_EQ(Number("SELECT LENGTH(BOLETO_IMPRESSO) > 1000 FROM ZANTO_FIN.SERASA_PEFIN_ITEM"), 1);
    // Text returns the length as a string, hence "54".
    EXPECT_EQ(Text("SELECT LENGTH(LINHA_DIGITAVEL) FROM ZANTO_FIN.SERASA_PEFIN_ITEM"), "54");
    // The item's file name uses the same Tit prefix as title slips.
    EXPECT_THAT(Text("SELECT NOME_ARQUIVO FROM ZANTO_FIN.SERASA_PEFIN_ITEM"), ::testing::StartsWith("Tit"));
}

// A SERASA slip has its only home in its item: no item, no slip, no e-mail.
TEST_F(FluxoBoleto, SerasaSemItemNaoGravaNemEnvia) {
    // E-mail is fully configured, so the failure below comes from the missing item alone.
    EnviaEmail();
    Exec("INSERT INTO ZANTO_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) VALUES "
         "(7, 5)");
    Lista({5});
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    // Item 99 does not exist; the only item is 7, on title 5.
    m.ID_SERASA_PEFIN_ITEM = 99;
    m.ImpressaoBoletoPelaTelaTituloReceber = true;
    // Batch-driven, the missing item comes back as an Exception rather than a box.
    try {
        m.GerarBoleto("M", "N", 0, TDateTime{45700}, "", true, true, false);
        ADD_FAILURE() << "stored nowhere, reported as stored";
    } catch (const Exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("O item 99 do SERASA/PEFIN não foi encontrado"));
    }
    // Nothing is queued, no item filled, no title slip stored and no shell call made: the run
    // stops before all of them.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO"), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.SERASA_PEFIN_ITEM WHERE BOLETO_IMPRESSO IS NOT NULL"),
              0);
    EXPECT_EQ(Boletos(5), 0);
    EXPECT_TRUE(shell.calls.empty());
}

// A new slip is e-mailed with its tags filled from the data; a tag with no data becomes empty.
TEST_F(FluxoBoleto, EmailDoBoletoNovoETagsSemDados) {
    EnviaEmail();
    Lista({5});
    {
        ScriptedResponder dialogs;
        TF_eDocImpressaoBoleto& m = Motor();
        m.Imprimir = 0;
        EXPECT_TRUE(m.GerarBoleto("M", "N", 0, TDateTime{45700}, "", true, true, false));
    }
    // Title 5 has no invoice number, so <TITULO_NUMERO_NOTA> becomes empty and the subject keeps
    // its trailing space.
    EXPECT_EQ(One("SELECT ASSUNTO FROM ZANTO.NOTIFICACAO"), "Boleto ");
    // <LISTA_ANEXO> becomes the slip's file name and <CLIENTE_RAZAO_SOCIAL> the client's name.
    EXPECT_THAT(One("SELECT MENSAGEM FROM ZANTO.NOTIFICACAO"),
                ::testing::MatchesRegex("Segue Tit.*\\.pdf de CLIENTE ALFA LTDA\\."));
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO.NOTIFICACAO_ANEXO"), 1);

    // The company e-mails slips but the title finds no e-mail data: warned, false.
    Exec("DELETE FROM ZANTO.AUTO_TEXTO");
    Exec("UPDATE ZANTO_FIN.CLIENTE SET ID_ENTIDADE = 999 WHERE CODIGO_CLIENTE = 11");
    TF_eDocImpressaoBoleto& m = Motor();
    ScriptedResponder dialogs;
    Exec("DELETE FROM ZANTO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 99");
    // With the second argument false, no check is made and no message shown, and the call reports
    // true.
    EXPECT_TRUE(m.GerarNotificacaoEnvioBoleto(5, false)) << "nothing asked";
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1");
    // Client 99 was deleted just above, so title 5 now finds no e-mail data at all.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 99 WHERE SEQUENCIAL_TITULO_RECEBER = 5");
    dialogs.Message(MsgDlgType::Warning,
                    "ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.");
    // From a screen, the missing configuration is a warning box and false. Batch-driven, the same
    // call raises.
    EXPECT_FALSE(m.GerarNotificacaoEnvioBoleto(5, true));
    dialogs.Verify();
    m.ImpressaoBoletoPelaTelaTituloReceber = true;
    EXPECT_THROW(m.GerarNotificacaoEnvioBoleto(5, true), Exception);
}

// Two titles on different accounts in one run: title 5 must carry neither title 1's guarantor nor
// its discount date.
TEST_F(FluxoBoleto, TituloDoisNaoHerdaAvalistaNemDataDoUm) {
    Exec("UPDATE ZANTO_FIN.CONTA_CORRENTE SET IMPRIME_SACADOR_AVALISTA = 1, SACADOR_AVALISTA = 'AVALISTA UM "
         "LTDA' "
         "WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    // Title 1 gets a dated discount and title 5's discount is cleared, so any date printed on
    // title 5 could only come from title 1.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET DESCONTO = 10, DATA_DESCONTO = 45680 WHERE "
         "SEQUENCIAL_TITULO_RECEBER = 1");
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET DATA_DESCONTO = NULL, DESCONTO = 0 WHERE "
         "SEQUENCIAL_TITULO_RECEBER = 5");
    Lista({1, 5});
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    m.Imprimir = 0;
    ASSERT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
    // Renders one title's stored slip to text for the checks below.
    auto texto = [&](long long titulo) {
        return Comando(
            "pdftotext -layout '" +
            PdfArmazenado(Number("SELECT ID_TITULO_RECEBER_BOLETO FROM ZANTO_FIN.TITULO_RECEBER_BOLETO "
                                 "WHERE SEQUENCIAL_TITULO_RECEBER = " +
                                 std::to_string(titulo)))
                .string() +
            "' - 2>/dev/null");
    };
    EXPECT_THAT(texto(1), HasSubstr("AVALISTA UM LTDA"));
    EXPECT_THAT(texto(5), ::testing::Not(HasSubstr("AVALISTA UM LTDA")))
        << "title 2 of the run, another account";
    EXPECT_THAT(texto(5), ::testing::Not(HasSubstr("16/01/2025"))) << "title 1's discount date";
}

// An account in homologation only warns. A homologated setup that changed since approval refuses
// the issue and records the difference.
TEST_F(FluxoBoleto, LoteRecusaSetupHomologadoAlterado) {
    // A NULL HOMOLOGADO marks the account and kind as still in homologation.
    Exec("UPDATE ZANTO_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = NULL, ID_HOMOLOGACAO_BOLETO = 1 WHERE "
         "SEQUENCIAL_CONTA_CORRENTE = 2 AND ID_ESPECIE_COBRANCA = 1");
    Lista({1});
    {
        ScriptedResponder dialogs;
        dialogs.Message(MsgDlgType::Warning, "ATENÇÃO! Conta Corrente em Homologação!");
        TF_eDocImpressaoBoleto& m = Motor();
        m.ImpressaoBoletoPelaTelaTituloReceber = true;
        m.Imprimir = 0;
        EXPECT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
        // The warning alone records no divergence.
        EXPECT_FALSE(m.VDivergenciaHomologacao);
        dialogs.Verify();
    }
    // Once homologated, the changed assignor name no longer matches the approved setup.
    Exec("UPDATE ZANTO_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1");
    Exec("UPDATE ZANTO_FIN.CONTA_CORRENTE SET NOME_CEDENTE = 'OUTRO NOME' WHERE SEQUENCIAL_CONTA_CORRENTE = "
         "2");
    const std::string estado = "SELECT c.NUMERO_BOLETO || '/' || t.NUMERO_TITULO_BANCO || '/' || "
                               "t.LINHA_DIGITAVEL_BOLETO FROM ZANTO_FIN.TITULO_RECEBER t, "
                               "ZANTO_FIN.CONTA_CORRENTE c WHERE t.SEQUENCIAL_TITULO_RECEBER = 1 AND "
                               "c.SEQUENCIAL_CONTA_CORRENTE = 2";
    // Counter, bank number and typed line are joined into one string, so a single comparison
    // covers all three.
    const std::string antes = One(estado);
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    m.ImpressaoBoletoPelaTelaTituloReceber = true;
    // Batch-driven, the refusal raises an Exception and sets VDivergenciaHomologacao.
    EXPECT_THROW(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false), Exception);
    EXPECT_TRUE(m.VDivergenciaHomologacao);
    EXPECT_EQ(Boletos(1), 1) << "no slip for the refused issue";
    EXPECT_EQ(One(estado), antes) << "counter, number and typed line as the stored slip left them";
    // The divergence row names the changed field and its new value.
    EXPECT_EQ(One("SELECT CAMPO_ALTERADO || ':' || VALOR_NOVO FROM ZANTO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"),
              "Nome Cedente:OUTRO NOME");
    EXPECT_TRUE(ExisteDivergenciaHomologacao()) << "the report after the batch finds it";
}

// The title query's billing address and assignor complement, row by row:
// the billing address counts when its street or its number is given; an
// account that does not print its own address gives the company's.
TEST_F(FluxoBoleto, EnderecoDeCobrancaEComplementoDoCedente) {
    struct Caso {
        const char* nome;
        const char* cliente;
        const char* conta;
        const char* endereco;
        const char* cep;
        const char* complemento;
    };
    const Caso casos[] = {
        {"no billing address", "ENDERECO_COBRANCA = NULL, NUMERO_COBRANCA = NULL",
         "IMPRIME_ENDERECO_CEDENTE = 0", "RUA DAS FLORES, 12", "87013000", "87013-000 - MARINGÁ/PR"},
        {"billing street",
         "ENDERECO_COBRANCA = 'CAIXA POSTAL 9', NUMERO_COBRANCA = NULL, CEP_COBRANCA = '87001-970'",
         "IMPRIME_ENDERECO_CEDENTE = 0", "CAIXA POSTAL 9", "87001970", "87013-000 - MARINGÁ/PR"},
        {"billing number alone",
         "ENDERECO_COBRANCA = ' ', NUMERO_COBRANCA = '15', CEP_COBRANCA = '87001-970'",
         "IMPRIME_ENDERECO_CEDENTE = 0", " ", "87001970", "87013-000 - MARINGÁ/PR"},
        {"the account prints its address", "ENDERECO_COBRANCA = NULL, NUMERO_COBRANCA = NULL",
         "IMPRIME_ENDERECO_CEDENTE = 1, ENDERECO_CEDENTE = 'AV. CONTA, 5', COMPLEMENTO_CEDENTE = 'SALA 2'",
         "RUA DAS FLORES, 12", "87013000", "SALA 2"},
    };
    // The updates add up across cases. A CEP_COBRANCA left by an earlier case stays in the last
    // one, but is ignored because street and number are empty there.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(std::string("UPDATE ZANTO_FIN.CLIENTE SET ") + c.cliente + " WHERE CODIGO_CLIENTE = 11");
        Exec(std::string("UPDATE ZANTO_FIN.CONTA_CORRENTE SET ") + c.conta +
             " WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
        // Stored slips are deleted so each case issues afresh.
        Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO");
        Lista({1});
        ScriptedResponder dialogs;
        TF_eDocImpressaoBoleto& m = Motor();
        m.Imprimir = 0;
        std::string endereco, cep, complemento;
        // The hook fires at every step. At "sorteado" the query sits on the title just drawn, so
        // its row is read there.
        m.AoAvancar = [&](const std::string& passo, double) {
            if (passo != "sorteado") return;
            endereco = m.Q_Impressao_Boleto_Laser.FieldByName("ENDERECO").AsString();
            cep = m.Q_Impressao_Boleto_Laser.FieldByName("CEP").AsString();
            complemento = m.Q_Impressao_Boleto_Laser.FieldByName("COMPLEMENTO_CEDENTE").AsString();
        };
        EXPECT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
        // The CEP comes without its hyphen, so '87001-970' reads as 87001970. A blank billing
        // street with a number still counts, and is returned as the blank it is.
        EXPECT_EQ(endereco, c.endereco);
        EXPECT_EQ(cep, c.cep);
        EXPECT_EQ(complemento, c.complemento);
    }
}

// With the COM route on and the production factory, the missing component is reported before any
// number is drawn.
TEST_F(FluxoBoleto, RotaComFalhaAntesDoSorteio) {
    Exec("UPDATE ZANTO_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    Lista({1});
    const std::string antes =
        One("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    ScriptedResponder dialogs;
    try {
        Motor().GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("O componente de boletos COM não está instalado neste computador."));
    }
    EXPECT_EQ(One("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2"),
              antes)
        << "no number drawn";
    // The title's bank number stays empty.
    EXPECT_EQ(
        Text("SELECT NUMERO_TITULO_BANCO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
        "");
}

// The COM route prints through the component and ends the run: the title
// it drew for is not left pending, so the next run does not draw again.
TEST_F(FluxoBoleto, RotaComNaoDeixaOTituloPendente) {
    // A component that ignores every set and call, and reads every property as an empty Variant.
    struct Componente : TCobreBemX {
        void Set(const std::string&, const Variant&) override {}
        Variant Get(const std::string&) override { return Variant(); }
        void Chama(const std::string&) override {}
    };
    // The previous factory is kept and restored at the end.
    const TFabricaCobreBemX fabrica = SetFabricaCobreBemX([] { return std::make_unique<Componente>(); });
    Exec("UPDATE ZANTO_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = '/opt/cobrebemx/imagens'");
    Lista({1});
    ScriptedResponder dialogs;
    // The COM route prints through the component and ends the run with EAbort.
    EXPECT_THROW(Motor().GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false), EAbort);
    const std::string numero =
        One("SELECT NUMERO_TITULO_BANCO FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    EXPECT_FALSE(numero.empty());
    // The title has its number and no pending reservation, so the next run must not treat it as
    // interrupted.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO_RESERVA WHERE PENDENTE = 1"), 0);
    // With reissue off, the second run takes the same route again and repairs nothing.
    EXPECT_THROW(Motor().GerarBoleto("M", "I", 0, TDateTime{45700}, "", false, false, false), EAbort);
    EXPECT_TRUE(motor->TitulosReparados().empty()) << "no interrupted run to repair";
    dialogs.Verify();
    SetFabricaCobreBemX(fabrica);
}

// A stored slip is read back to a file: the newest row wins, its name is cut to a bare file name,
// and each read gets a fresh folder.
TEST_F(FluxoBoleto, CarregarBoletoENomes) {
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    // Nothing stored: an empty path, and nothing to print.
    EXPECT_EQ(m.carregarBoleto(1), "") << "none stored";
    EXPECT_FALSE(m.ImprimeBoletoGerado(1, true));
    // Rows 1 and 2 carry names with relative and drive-letter folders, and row 3 a blank name.
    // DATA_CRIACAO values of 45600, 45700 and 45650 make row 2 the newest.
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
         "NOME_ARQUIVO, BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (1, 1, '../../velho.pdf', X'25504446', 45600), "
         "(2, 1, 'C:\\tmp\\novo.pdf', X'2550444631', 45700), (3, 1, '   ', X'00', 45650)");
    const std::string caminho = m.carregarBoleto(1);
    // Only the last component of the stored name is kept, so neither folder written in it is used.
    EXPECT_EQ(std::filesystem::path(caminho).filename(), "novo.pdf") << "the newest, as a bare name";
    EXPECT_EQ(std::filesystem::path(caminho).parent_path().parent_path(),
              std::filesystem::path(shell::PastaTemporaria()).parent_path())
        << "in a folder of its own in the private temporary folder";
    // A second read of the same title returns a different path.
    EXPECT_NE(m.carregarBoleto(1), caminho) << "each read gets its own file";
    EXPECT_EQ(Le(caminho), "%PDF1");
    EXPECT_EQ(Le(caminho), "%PDF1");
    // With the second argument false, the slip is printed, which shows as one print call.
    EXPECT_TRUE(m.ImprimeBoletoGerado(1, false));
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].verb, "print");
    // Without row 2 the newest is row 3, and its blank name is replaced by a default that starts
    // with Tit1.
    Exec("DELETE FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = 2");
    EXPECT_EQ(std::filesystem::path(m.carregarBoleto(1)).filename().string().substr(0, 4), "Tit1")
        << "a blank name gets the default one";
    // A NULL blob reads as nothing stored and returns an empty path.
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER_BOLETO SET BOLETO_IMPRESSO = NULL");
    EXPECT_EQ(m.carregarBoleto(1), "") << "a missing blob";
    dialogs.Message(MsgDlgType::Information, "Nenhum Boleto a Ser Impresso!");
    // An empty list from a screen tells the user and returns true. Batch-driven, it returns false
    // with no message.
    EXPECT_TRUE(m.ImprimeBoletosGerados({})) << "nothing to merge: told, and true";
    m.ImpressaoBoletoPelaTelaTituloReceber = true;
    EXPECT_FALSE(m.ImprimeBoletosGerados({})) << "batch-driven: false, no message";
    dialogs.Verify();
}

// What another user left at the old places of the shared temporary folder, a
// "Merge.pdf" of theirs and a link under a stored slip's name, is neither
// written through nor in the way: the run merges, the stored slip is read
// back, and the planted files stay as they were.
TEST_F(FluxoBoleto, ArquivosAlheiosNaPastaCompartilhadaNaoAtrapalham) {
    namespace fs = std::filesystem;
    // The folder is made writable by everyone and given the sticky bit, as a shared temporary
    // folder has.
    fs::permissions(pasta->path(), fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
    const fs::path merge = pasta->path() / "Merge.pdf";
    // A Merge.pdf is already there. When running as root it is handed to another uid, since only
    // root may chown.
    std::ofstream(merge) << "de outro usuário";
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(merge.c_str(), 65534, 65534), 0);
    }
    const fs::path alvo = pasta->path() / "alvo.txt";
    std::ofstream(alvo) << "intacto";
    // A link named like a stored slip, pointing at a file whose content must survive.
    fs::create_symlink(alvo, pasta->path() / "novo.pdf");
    // The modification time is kept to show that the planted Merge.pdf was not rewritten, not even
    // with the same bytes.
    const auto mtime = fs::last_write_time(merge);

    Lista({1, 4, 5});
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    m.Imprimir = 0;
    ASSERT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
    ASSERT_EQ(shell.calls.size(), 1u);
    // The merged file is the engine's own, in a folder under the private temporary folder, not the
    // planted one.
    EXPECT_EQ(shell.calls[0].path, m.ArquivoUnido());
    EXPECT_EQ(fs::path(m.ArquivoUnido()).filename(), "Merge.pdf");
    EXPECT_EQ(fs::path(m.ArquivoUnido()).parent_path().parent_path(),
              fs::path(shell::PastaTemporaria()).parent_path());
    EXPECT_THAT(Comando("pdfinfo '" + m.ArquivoUnido() + "'"), ::testing::ContainsRegex("Pages: +3\n"));
    // An empty ErroUniao confirms that the merge succeeded.
    EXPECT_EQ(m.ErroUniao(), "");

    // A stored slip named like the planted link; reading it back must not write through the link.
    Exec("INSERT INTO ZANTO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
         "NOME_ARQUIVO, BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (90, 2, 'novo.pdf', X'2550444631', 45700)");
    const std::string lido = m.carregarBoleto(2);
    EXPECT_EQ(fs::path(lido).filename(), "novo.pdf");
    EXPECT_EQ(Le(lido), "%PDF1");

    EXPECT_EQ(Le(merge), "de outro usuário");
    EXPECT_EQ(fs::last_write_time(merge), mtime);
    if (root) {
        struct stat st {};
        // lstat reports the file's own owner without following links.
        ASSERT_EQ(::lstat(merge.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
    }
    // The link still points at its target, and the target's content is unchanged.
    EXPECT_EQ(fs::read_symlink(pasta->path() / "novo.pdf"), alvo);
    EXPECT_EQ(Le(alvo), "intacto");
    dialogs.Verify();
}

// A stored slip whose copy cannot be written is an error naming the file,
// not "nothing stored": no new slip, no new number.
TEST_F(FluxoBoleto, CopiaQueNaoPodeSerGravadaEhErro) {
    Lista({1});
    ScriptedResponder dialogs;
    // A first run stores the slip that the second run will try to copy out.
    ASSERT_TRUE(Motor().GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
    const std::string contador =
        One("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    shell.calls.clear();
    // Files may not grow past a few bytes from the moment the run holds its titles.
    struct rlimit antes {};
    // The current limit is kept so it can be put back after the run.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    TF_eDocImpressaoBoleto& m = Motor();
    // The limit is cut at "reservados", once the titles are held, so the fixture's own writes
    // before that point are unaffected.
    m.AoAvancar = [](const std::string& passo, double) {
        if (passo != "reservados") return;
        struct rlimit pequeno {};
        ::getrlimit(RLIMIT_FSIZE, &pequeno);
        // Only the soft limit drops, to 16 bytes. The hard limit stays, so the old soft limit can
        // be raised back.
        pequeno.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &pequeno);
    };
    std::string erro;
    try {
        // Reissue is off, so the run copies the stored slip to a file, and fails at that write.
        m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", false, false, false);
    } catch (const std::exception& e) {
        erro = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &antes);
    // Limit and handler are both back before any assertion, so the test's own output is not cut
    // short by the limit.
    std::signal(SIGXFSZ, sinal);
    // The message names the file, which ends in .pdf.
    EXPECT_THAT(erro, HasSubstr("Não foi possível gravar o arquivo"));
    EXPECT_THAT(erro, HasSubstr(".pdf"));
    EXPECT_EQ(One("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2"),
              contador)
        << "no new number";
    EXPECT_EQ(Boletos(1), 1) << "no new slip";
    EXPECT_TRUE(shell.calls.empty());
}

// A merge that fails says so: false, no file, and the reason kept for the caller.
TEST_F(FluxoBoleto, UniaoQueFalhaEFalhaComOMotivo) {
    namespace fs = std::filesystem;
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    const fs::path quebrado = pasta->path() / "quebrado.pdf";
    // A file that is not a PDF makes the merge fail.
    std::ofstream(quebrado) << "não é um PDF";
    // The box text starts with this, followed by the reason.
    dialogs.Message(MsgDlgType::Error, "não foi possível reuni-los para a impressão: ");
    EXPECT_FALSE(m.ImprimeBoletosGerados({quebrado.string()}));
    dialogs.Verify();
    // No merged file is kept, and the reason names the bad file.
    EXPECT_EQ(m.ArquivoUnido(), "");
    EXPECT_THAT(m.ErroUniao(), HasSubstr(quebrado.string()));
    // The temporary folder holds nothing left over from the failed merge.
    EXPECT_TRUE(fs::is_empty(shell::PastaTemporaria())) << "nothing left of the merge";
    m.ImpressaoBoletoPelaTelaTituloReceber = true;
    EXPECT_FALSE(m.ImprimeBoletosGerados({quebrado.string()})) << "batch-driven: the reason, no box";
    EXPECT_THAT(m.ErroUniao(), HasSubstr(quebrado.string()));
    EXPECT_TRUE(shell.calls.empty());
    dialogs.Verify();
}

// With no private folder to write to, the run is refused before any number
// is drawn: nothing is issued that could not be written.
TEST_F(FluxoBoleto, SemPastaParticularNadaESorteado) {
    namespace fs = std::filesystem;
    // A folder writable by everyone and without the sticky bit, used below as TMPDIR.
    const fs::path aberta = pasta->path() / "aberta";
    fs::create_directory(aberta);
    fs::permissions(aberta, fs::perms::all, fs::perm_options::replace);
    testing_io::ScopedEnv tmpdir("TMPDIR", aberta.string());
    // The folder variable is unset for this scope, so TMPDIR is all the engine has to go by.
    testing_io::ScopedEnv herdada(io::kVariavelPastaTemporaria, std::nullopt);
    const std::string antes =
        One("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    Lista({1});
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    m.ImpressaoBoletoPelaTelaTituloReceber = true;
    try {
        m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false);
        ADD_FAILURE() << "issued";
    } catch (const Exception& e) {
        // The refusal says the folder can be changed by other users.
        EXPECT_THAT(e.what(), HasSubstr("pode ser alterada por outros usuários"));
    }
    EXPECT_EQ(One("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2"),
              antes);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"), 0);
    // The folder stays empty: nothing was created in it.
    EXPECT_TRUE(fs::is_empty(aberta));
    dialogs.Verify();
}

} // namespace
} // namespace zanto::bankslip_issue

namespace zanto::bankslip_issue {
namespace {

using ::testing::HasSubstr;
using zanto::testing::ScriptedResponder;

class FalhasBoleto : public testing::BoletoTest {
protected:
    // Account 2's counter read as text, for before-and-after comparisons.
    std::string Contador() {
        return One("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    }
};

// A failure while writing the drawn number undoes the counter too.
TEST_F(FalhasBoleto, SorteioQueFalhaVoltaAtras) {
    // In SQLite, a trigger named in a schema applies to the table of that name in the same schema.
    // This one aborts any update of NUMERO_TITULO_BANCO.
    Exec("CREATE TRIGGER ZANTO_FIN.TR_FALHA BEFORE UPDATE OF NUMERO_TITULO_BANCO ON TITULO_RECEBER "
         "BEGIN SELECT RAISE(ABORT, 'sorteio recusado'); END");
    Lista({1});
    const std::string antes = Contador();
    ScriptedResponder dialogs;
    try {
        Motor().GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false);
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("sorteio recusado")) << "passed on";
    }
    // The counter is back where it was, so counter and bank number are written together.
    EXPECT_EQ(Contador(), antes) << "rolled back";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"), 0);
}

// A refused typed line takes the slip row and its file with it, but not the drawn number.
TEST_F(FalhasBoleto, LinhaEBoletoGravamJuntos) {
    Exec("CREATE TRIGGER ZANTO_FIN.TR_FALHA BEFORE UPDATE OF LINHA_DIGITAVEL_BOLETO ON TITULO_RECEBER "
         "BEGIN SELECT RAISE(ABORT, 'linha recusada'); END");
    Lista({1});
    ScriptedResponder dialogs;
    try {
        Motor().GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false);
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("linha recusada"));
    }
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"), 0)
        << "the slip row went with it";
    for (const auto& e : std::filesystem::directory_iterator(pasta->path()))
        EXPECT_NE(e.path().extension(), ".pdf") << "no file left: " << e.path();
    // 1001 is the value a single draw leaves on account 2, so the draw was kept.
    EXPECT_EQ(Contador(), "1001") << "the drawn number stays";
}

// Slips wait to be drawn together: a refusal keeps the slips of the titles
// before it, each file the stored one, as if each were written in its turn.
TEST_F(FalhasBoleto, RecusaNoMeioDoLoteGuardaOsAnteriores) {
    // Runs once from a screen and once batch-driven, rebuilding the database between the two.
    for (const bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "batch-driven" : "from a screen");
        TearDown();
        SetUp();
        // No approved setup to check: the refusal is the unapproved invoice alone.
        Exec("DELETE FROM ZANTO_FIN.HOMOLOGACAO_BOLETO");
        // Title 4 is the third listed, so titles 1 and 2 are stored before the refusal.
        Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = "
             "4");
        Lista({1, 2, 4});
        ScriptedResponder dialogs;
        // Only the screen mode shows the box; batch-driven, the refusal raises without one.
        if (!lote) dialogs.Message(MsgDlgType::Error, "originados de Notas de Saída não autorizada!");
        TF_eDocImpressaoBoleto& m = Motor();
        m.ImpressaoBoletoPelaTelaTituloReceber = lote;
        EXPECT_THROW(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false), Exception);
        dialogs.Verify();
        EXPECT_EQ(One("SELECT GROUP_CONCAT(SEQUENCIAL_TITULO_RECEBER, ',') FROM (SELECT "
                      "SEQUENCIAL_TITULO_RECEBER FROM ZANTO_FIN.TITULO_RECEBER_BOLETO ORDER BY 1)"),
                  "1,2");
        std::vector<std::string> nomes;
        // For each kept title, the file in the folder equals its stored slip.
        for (long long id : {1LL, 2LL}) {
            const std::string w = " FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                                  std::to_string(id);
            nomes.push_back(One("SELECT NOME_ARQUIVO" + w));
            EXPECT_EQ(Le(pasta->path() / nomes.back()),
                      Le(PdfArmazenado(Number("SELECT ID_TITULO_RECEBER_BOLETO" + w))));
        }
        std::sort(nomes.begin(), nomes.end());
        EXPECT_EQ(PdfsNaPasta(pasta->path()), nomes);
        // Nothing is opened or printed after a refusal.
        EXPECT_TRUE(shell.calls.empty());
    }
}

// One title of a document that cannot be stored takes its own file with it
// and nothing else: the titles laid out with it are stored each on its own,
// and the first error is passed on. Title 2 fails at each point in turn.
TEST_F(FalhasBoleto, FalhaDeUmTituloNaoLevaOsOutrosDoDocumento) {
    namespace fs = std::filesystem;
    struct Caso {
        const char* ponto;
        const char* erro;
        // What titles 1, 2 and 4 hold afterwards: "" nothing, "n" a drawn
        // number only, "nlbf" number, typed line, newest slip row and file.
        const char* depois[3];
    };
    // Each case names where title 2 fails, the text the passed-on error contains, and what each
    // title ends with. At "layout", for example, title 1 is complete, title 2 has only its number,
    // and title 4 was never reached.
    const Caso casos[] = {
        {"layout", "Não foi possível", {"nlbf", "n", ""}},
        {"arquivo", "Não foi possível gravar o arquivo PDF", {"nlbf", "n", "nlbf"}},
        {"linha do boleto", "gravação recusada", {"nlbf", "n", "nlbf"}},
        {"linha digitável", "linha recusada", {"nlbf", "n", "nlbf"}},
        {"e-mail", "parâmetros de Notificação configurados", {"nlbf", "nlbf", ""}},
    };
    // Each case starts from a rebuilt database.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ponto);
        TearDown();
        SetUp();
        const std::string ponto = c.ponto;
        std::function<void(const std::string&, double)> avanca;
        bool enviar = false;
        if (ponto == "layout") {
            // Title 2's file cannot be reserved.
            avanca = [this](const std::string& passo, double t) {
                // From title 2's draw on, the output's temporary folder points at a folder that
                // does not exist, so its file cannot be reserved and the run stops.
                if (passo == "sorteado" && t == 2)
                    cb::SaidaBoleto().PastaTemporaria = [this] {
                        return (pasta->path() / "nao-existe").string() + "/";
                    };
            };
        } else if (ponto == "arquivo") {
            // Title 2's reserved name turns into a folder before its bytes go in.
            avanca = [this](const std::string& passo, double t) {
                // Once title 1 is written, the empty file reserved for title 2 is found by its
                // number 5002 and zero size. It is swapped for a folder of the same name, so
                // writing its bytes fails while title 4 goes on.
                if (passo != "gravado" || t != 1) return;
                for (const auto& e : fs::directory_iterator(pasta->path()))
                    if (e.path().filename().string().find("5002") != std::string::npos &&
                        fs::file_size(e.path()) == 0) {
                        fs::remove(e.path());
                        fs::create_directory(e.path());
                    }
            };
        } else if (ponto == "linha do boleto") {
            // Rejects only title 2's slip row; titles 1 and 4 are stored.
            Exec(
                "CREATE TRIGGER ZANTO_FIN.TR_FALHA BEFORE INSERT ON TITULO_RECEBER_BOLETO "
                "WHEN NEW.SEQUENCIAL_TITULO_RECEBER = 2 BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END");
        } else if (ponto == "linha digitável") {
            // Rejects only title 2's typed line, and its slip row goes with it.
            Exec(
                "CREATE TRIGGER ZANTO_FIN.TR_FALHA BEFORE UPDATE OF LINHA_DIGITAVEL_BOLETO ON TITULO_RECEBER "
                "WHEN NEW.SEQUENCIAL_TITULO_RECEBER = 2 BEGIN SELECT RAISE(ABORT, 'linha recusada'); END");
        } else {
            // Title 2's e-mail raises once its slip is stored; the run stops there.
            // Batch-driven, title 2 finds no e-mail data once listed: its e-mail
            // raises after its slip is stored, and the run stops there.
            enviar = true;
            // Homologation rows are removed, so the e-mail failure is the only one left.
            Exec("DELETE FROM ZANTO_FIN.HOMOLOGACAO_BOLETO");
            Exec("UPDATE ZANTO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1 WHERE CODIGO_EMPRESA = 1");
            avanca = [this](const std::string& passo, double t) {
                // Once title 1 is stored, title 2 is pointed at client 99, which has no e-mail
                // data. Its e-mail then raises after its slip is stored, and title 4 is not
                // reached.
                if (passo == "gravado" && t == 1)
                    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 99 WHERE "
                         "SEQUENCIAL_TITULO_RECEBER = 2");
            };
        }
        Lista({1, 2, 4});
        ScriptedResponder dialogs;
        shell.calls.clear();
        TF_eDocImpressaoBoleto& m = Motor();
        m.AoAvancar = avanca;
        // The batch flag is on only in the e-mail case, where the missing data must raise rather
        // than show a box.
        m.ImpressaoBoletoPelaTelaTituloReceber = enviar;
        try {
            m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, enviar, false);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.erro)) << "the first error, passed on";
        }
        const std::vector<std::string> arquivos = PdfsNaPasta(pasta->path());
        const double titulos[] = {1, 2, 4};
        for (int k = 0; k < 3; ++k) {
            // FloatToStr turns the whole-number doubles into 1, 2 and 4 for the query.
            const std::string w = " WHERE SEQUENCIAL_TITULO_RECEBER = " + FloatToStr(titulos[k]);
            std::string tem;
            if (!Text("SELECT NUMERO_TITULO_BANCO FROM ZANTO_FIN.TITULO_RECEBER" + w).empty()) tem += "n";
            if (!Text("SELECT LINHA_DIGITAVEL_BOLETO FROM ZANTO_FIN.TITULO_RECEBER" + w).empty()) tem += "l";
            // The title's newest slip row, the one this run would have written.
            const std::string nome = Text("SELECT NOME_ARQUIVO FROM ZANTO_FIN.TITULO_RECEBER_BOLETO" + w +
                                          " ORDER BY ID_TITULO_RECEBER_BOLETO DESC LIMIT 1");
            if (!nome.empty()) tem += "b";
            // f is added only when the file is in the folder and its bytes match the newest stored
            // slip.
            if (!nome.empty() && std::find(arquivos.begin(), arquivos.end(), nome) != arquivos.end() &&
                Le(pasta->path() / nome) ==
                    Le(PdfArmazenado(Number("SELECT MAX(ID_TITULO_RECEBER_BOLETO) FROM "
                                            "ZANTO_FIN.TITULO_RECEBER_BOLETO" +
                                            w))))
                tem += "f";
            EXPECT_EQ(tem, c.depois[k]) << "title " << titulos[k];
        }
        // The expected file count is the number of titles marked f; any extra file would belong to
        // a title that was not stored.
        size_t esperados = 0;
        for (const char* d : c.depois)
            esperados += std::string(d).find('f') != std::string::npos;
        EXPECT_EQ(arquivos.size(), esperados) << "no file of a title not stored";
        EXPECT_TRUE(shell.calls.empty());
    }
}

// With the temporary folder missing from the start, the single title keeps its drawn number and
// nothing else.
TEST_F(FalhasBoleto, FalhaDepoisDoSorteioGuardaONumeroENadaMais) {
    cb::SaidaBoleto().PastaTemporaria = [this] { return (pasta->path() / "nao-existe").string() + "/"; };
    Lista({1});
    ScriptedResponder dialogs;
    EXPECT_ANY_THROW(Motor().GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
    EXPECT_EQ(Contador(), "1001") << "the drawn number stays";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"), 0);
    EXPECT_EQ(Text("SELECT LINHA_DIGITAVEL_BOLETO FROM ZANTO_FIN.TITULO_RECEBER WHERE "
                   "SEQUENCIAL_TITULO_RECEBER = 1"),
              "");
    EXPECT_TRUE(shell.calls.empty());
}

// The host's e-document manager screen, as a host that has one would show it.
class TelaFake : public TTelaGerenciadorEdoc {
public:
    // mostrando and opcao set what the engine sees; log and focos record what it did to the
    // screen.
    bool mostrando = true;
    bool opcao[3] = {false, false, false};
    std::vector<std::string> log;
    int focos = 0;
    bool Mostrando() const override { return mostrando; }
    bool OpcaoVisivel(int o) const override { return opcao[o]; }
    void AdicionaLinhaLog(const std::string& t, int cor, bool negrito) override {
        // Each line records its text, red or black, and bold, so tests compare lines as plain
        // strings.
        log.push_back(t + (cor == clRed ? " [vermelho]" : " [preto]") + (negrito ? " [negrito]" : ""));
    }
    void FocaLog() override { ++focos; }
};

class TelaEdoc : public testing::BoletoTest {
protected:
    // TelaFake is installed after the base setup, and the previous screen is kept for TearDown.
    void SetUp() override {
        BoletoTest::SetUp();
        anteriorTela = SetTelaGerenciadorEdoc(&tela);
    }
    void TearDown() override {
        // The previous screen goes back, so later tests do not see this fixture's one.
        SetTelaGerenciadorEdoc(anteriorTela);
        BoletoTest::TearDown();
    }
    TelaFake tela;
    TTelaGerenciadorEdoc* anteriorTela = nullptr;
};

// With option 1 visible, the title query requires the title's own invoice.
TEST_F(TelaEdoc, OpcaoVisivelUsaAConsultaAlternativa) {
    Lista({1});
    // Index 1 of the three options.
    tela.opcao[1] = true;
    {
        ScriptedResponder dialogs;
        dialogs.Message(MsgDlgType::Error, "Não há boletos a serem impressos!");
        EXPECT_THROW(Motor().GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false), EAbort)
            << "the alternative query wants the title's own invoice";
    }
    Exec("INSERT INTO ZANTO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO) "
         "VALUES (71, 1, 900, 'I')");
    Exec(
        "UPDATE ZANTO_FIN.TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 71 WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    m.Imprimir = 0;
    // Once title 1 has its invoice, the same run issues it.
    EXPECT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false));
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"), 1);

    // A hidden screen uses the normal query, even with the invoice link removed.
    tela.mostrando = false;
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = NULL");
    EXPECT_TRUE(m.GerarBoleto("M", "I", 0, TDateTime{45700}, "", true, false, false))
        << "hidden: the normal query";
}

// With option 2 visible, GerenciarGeracaoBoleto issues the listed titles under origin M.
TEST_F(TelaEdoc, GerenciarComASegundaOpcaoTomaOsTitulos) {
    Lista({1});
    // Key 9 is cleared so that the origin A path below finds no invoices.
    shell::LimpaClausulaIn(9);
    tela.opcao[2] = true;
    Exec("INSERT INTO ZANTO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO) "
         "VALUES (71, 1, 900, 'I')");
    Exec(
        "UPDATE ZANTO_FIN.TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 71 WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    m.Imprimir = 0;
    EXPECT_TRUE(m.GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, false, false));
    EXPECT_EQ(One("SELECT ORIGEM FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"), "M") << "the titles of key 10";
    tela.opcao[2] = false;
    tela.opcao[1] = false;
    dialogs.Message(MsgDlgType::Error, "Não há boletos a serem impressos!");
    EXPECT_THROW(m.GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, false, false), EAbort)
        << "otherwise origin A: the invoices of key 9, none here";
}

// Missing e-mail data goes to the screen's log in red and bold, once per process. Under one
// country code, a red entry also shows a box.
TEST_F(TelaEdoc, LogDeEmailAusenteUmaVezECaixaDoPais5860) {
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1 WHERE CODIGO_EMPRESA = 1");
    ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 99 WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    // Title 1 points at client 99 for this call only, and is put back right after.
    EXPECT_FALSE(m.GerarNotificacaoEnvioBoleto(1, true)) << "no e-mail data: logged, and nothing was queued";
    Exec("UPDATE ZANTO_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 11 WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    EXPECT_EQ(tela.log,
              std::vector<std::string>{
                  "Esta empresa não está com parâmetros de Notificação configurados. [vermelho] [negrito]"});

    tela.log.clear();
    // A process with no default sender and an entity with no addresses give two log lines: sender,
    // then recipient.
    Exec("INSERT INTO ZANTO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
         "VALUES (1, 'BOLETOS', NULL)");
    Exec("INSERT INTO ZANTO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
         "VALUES (1, 1, 'a', 'b')");
    Exec("UPDATE ZANTO_FIN.PARAMETROS SET ID_AUTO_TEXTO = 1 WHERE CODIGO_EMPRESA = 1");
    Exec("DELETE FROM ZANTO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 11");
    EXPECT_FALSE(m.GerarNotificacaoEnvioBoleto(1, true));
    ASSERT_EQ(tela.log.size(), 2u);
    EXPECT_THAT(tela.log[0],
                HasSubstr("É necessário informar o email do remetente(Processo Notificação 1) para a NFe"));
    EXPECT_THAT(tela.log[1], HasSubstr("É necessário informar o email do destinatário(Grupo Financeiro"));
    // A second call with the same process adds nothing.
    EXPECT_FALSE(m.GerarNotificacaoEnvioBoleto(1, true));
    EXPECT_EQ(tela.log.size(), 2u) << "logged once per process";

    // Black gives regular text, with no bold marker.
    RegistrarLogEDoc(tela, "ok", clBlack);
    EXPECT_EQ(tela.log.back(), "ok [preto]") << "black is regular";
    // With company country code 5860, a red entry also shows a warning box that joins a fixed
    // prefix and the text with a carriage return. The empty red entry shows none, since only one
    // box is scripted.
    Exec("UPDATE ZANTO.CONFIG_ZANTO SET CODIGO_PAIS_EMPRESA = 5860");
    dialogs.Message(MsgDlgType::Warning,
                    "Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o "
                    "erro retornado.\rfalhou");
    RegistrarLogEDoc(tela, "falhou", clRed);
    RegistrarLogEDoc(tela, "", clRed);
    dialogs.Verify();
    // The log was focused at least four times across these calls.
    EXPECT_GE(tela.focos, 4);
}

} // namespace
} // namespace zanto::bankslip_issue

namespace zanto::bankslip_issue {
namespace {

class ImpressaoLaser : public testing::BoletoTest {};

// The hidden laser button draws and shows or prints the slips of the invoices in key 9, without
// storing them.
TEST_F(ImpressaoLaser, BotaoOcultoMostraOsBoletosDasNotasSemGuardar) {
    Exec("INSERT INTO ZANTO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO) "
         "VALUES "
         "(71, 1, 900, 'I')");
    Exec("INSERT INTO ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
         "SEQUENCIAL_NOTA_SAIDA) "
         "VALUES (1, 71), (4, 71)");
    shell::LimpaClausulaIn(9);
    shell::InsereClausulaIn(9, 71.0);
    int vistos = 0, impressos = 0;
    // Preview and print are counted here in place of real output.
    cb::SaidaBoleto().Visualizar = [&](report::TReport&) { ++vistos; };
    cb::SaidaBoleto().Imprimir = [&](report::TReport&, const std::string&) { ++impressos; };
    zanto::testing::ScriptedResponder dialogs;
    TF_eDocImpressaoBoleto& m = Motor();
    // The button exists but is not visible.
    EXPECT_FALSE(m.B_ImpressaoLaser->isVisible());
    m.Imprimir = 0;
    m.B_ImpressaoLaserClick(nullptr);
    // Invoice 71 links titles 1 and 4, so one click previews two slips.
    EXPECT_EQ(vistos, 2);
    m.Imprimir = 1;
    m.B_ImpressaoLaserClick(nullptr);
    // The same two slips, printed this time.
    EXPECT_EQ(impressos, 2);
    // Nothing is stored, yet account 2's counter reached 1002. A single draw leaves it at 1001 in
    // the other tests, so each click drew again for title 1.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.TITULO_RECEBER_BOLETO"), 0) << "nothing stored";
    EXPECT_EQ(
        Number("SELECT NUMERO_BOLETO FROM ZANTO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 2"),
        1002)
        << "but each show draws a number";
}

} // namespace
} // namespace zanto::bankslip_issue
