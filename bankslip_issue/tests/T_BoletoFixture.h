// The slip engine's fixture: the titles seed plus the slip setup of three
// accounts (banks 237, 001 and 341), a collection species with its wallet
// for each, and one open title on each bank. PDFs go to a scratch folder,
// the shell only records, and every dialog must be scripted.
#pragma once

#include "bankslip_issue/U_EdocImpressaoBoleto.h"

#include "bankslip_component/cbBoletoSaida.h"
#include "hostdb/hostdb.h"
#include "hostdb/testing/fixture.h"
#include "platform/io/shell.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/U_FuncoesGerais.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zanto::bankslip_issue::testing {

// Builds the slip engine's environment on top of the titles seed: a scratch folder becomes TMPDIR
// and the engine's output folder, the printer list is empty, and a recording shell takes the place
// of the real one. TearDown undoes each of these, so nothing leaks into later tests.
class BoletoTest : public hostdb::testing::TitlesSeedTest {
protected:
    // The base SetUp runs first, so the database handle exists before anything else. Dados runs
    // last, once the output folder and the shell are already redirected.
    void SetUp() override {
        TitlesSeedTest::SetUp();
        pasta = std::make_unique<hostdb::testing::ScratchFolder>("boletos");
        const char* antes = std::getenv("TMPDIR");
        // Kept as an optional so TearDown can tell an unset TMPDIR from one that was set, and
        // restore whichever it was.
        tmpdirAntes = antes ? std::optional<std::string>(antes) : std::nullopt;
        setenv("TMPDIR", pasta->path().c_str(), 1);
        // A fixed value for every test, removed again in TearDown.
        setenv("ZANTO_CODIFICA_TEXTO_CHAVE", "t6?yfvhTvuzv9bS%muIAN+B8vM*w?i@*H%vi:MHR%Cg9Xj!", 1);
        // The lambda captures this; TearDown calls RestaurarSaidaBoleto before it deletes the
        // folder.
        cb::SaidaBoleto().PastaTemporaria = [this] { return pasta->path().string() + "/"; };
        cb::SaidaBoleto().Impressoras = [] { return std::vector<std::string>{}; };
        // SetShell returns the shell it replaces, which TearDown puts back.
        anterior = io::SetShell(&shell);
        Dados();
    }
    // The rows the tests start from.
    virtual void Dados() { Exec(kSetup); }
    // The engine is freed first, while the recording shell and the scratch folder still exist; the
    // base tear-down runs last.
    void TearDown() override {
        if (motor) motor->Free();
        motor = nullptr;
        io::SetShell(anterior);
        cb::RestaurarSaidaBoleto();
        if (tmpdirAntes)
            setenv("TMPDIR", tmpdirAntes->c_str(), 1);
        else
            unsetenv("TMPDIR");
        unsetenv("ZANTO_CODIFICA_TEXTO_CHAVE");
        pasta.reset();
        TitlesSeedTest::TearDown();
    }

    // A new engine (the create step run), freed by the tear-down.
    TF_eDocImpressaoBoleto& Motor() {
        // Each call frees the previous engine, so a reference returned earlier becomes invalid
        // once Motor is called again.
        if (motor) motor->Free();
        motor = Create<TF_eDocImpressaoBoleto>(nullptr);
        return *motor;
    }
    void Lista(std::initializer_list<double> titulos) {
        // Clears the key-10 clause list and then inserts each given title, e.g. Lista({4, 5})
        // makes titles 4 and 5 the list the engine reads.
        shell::LimpaClausulaIn(10);
        for (double t : titulos)
            shell::InsereClausulaIn(10, t);
    }
    // Reads the whole file as bytes; a missing file yields an empty string.
    static std::string Le(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The output of a command line (its standard output).
    static std::string Comando(const std::string& c) {
        // Only standard output is captured and the exit status is ignored; if popen fails, the
        // result is an empty string.
        std::string r;
        if (FILE* f = popen(c.c_str(), "r")) {
            char buf[4096];
            std::size_t n;
            while ((n = fread(buf, 1, sizeof buf, f)) > 0)
                r.append(buf, n);
            pclose(f);
        }
        return r;
    }
    // A stored slip's PDF written to the scratch folder.
    std::filesystem::path PdfArmazenado(long long id) {
        // The file is written only when a row with that id exists; otherwise the path is still
        // returned, with nothing written there.
        const auto p = pasta->path() / ("armazenado_" + std::to_string(id) + ".pdf");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            handle,
            "SELECT BOLETO_IMPRESSO FROM ZANTO_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = ?",
            -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, id);
        if (sqlite3_step(st) == SQLITE_ROW) {
            std::ofstream out(p, std::ios::binary);
            out.write(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        }
        sqlite3_finalize(st);
        return p;
    }

    std::unique_ptr<hostdb::testing::ScratchFolder> pasta;
    std::optional<std::string> tmpdirAntes;
    io::RecordingShell shell;
    io::Shell* anterior = nullptr;
    FormVar<TF_eDocImpressaoBoleto> motor;

    // Bank 237 issues from account 2, bank 001 from account 1 using a company code, and bank 341
    // from the newly inserted account 5, whose observation carries a <valor_multa> placeholder.
    // Each bank gets a wallet, new species 4 and 5 point at wallets 2 and 3, and titles 4 and 5
    // are open on banks 001 and 341.
    static constexpr const char* kSetup = R"SQL(
UPDATE ZANTO_FIN.BANCO SET BANCO_CORRESPONDENTE = NULL;
UPDATE ZANTO_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 2, NUMERO_BOLETO = 100, TIPO_NUMERACAO_BOLETO = 'C',
       LOCAL_PAGAMENTO = 'PAGÁVEL PREFERENCIALMENTE NA REDE BRADESCO'
 WHERE CODIGO_BANCO = 237;
UPDATE ZANTO_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 1, NUMERO_BOLETO = 500, TIPO_NUMERACAO_BOLETO = 'B',
       CODIGO_EMPRESA_BANCO = '1234567', DIGITO_EMPRESA_BANCO = '0'
 WHERE CODIGO_BANCO = 1;
UPDATE ZANTO_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 5, TIPO_NUMERACAO_BOLETO = 'C',
       OBSERVACAO_BOLETO = 'Não receber após 30 dias do vencimento. Multa de <valor_multa> após o vencimento.'
 WHERE CODIGO_BANCO = 341;
UPDATE ZANTO_FIN.CONTA_CORRENTE SET NOME_CEDENTE = 'EMPRESA UM INDÚSTRIA LTDA', CODIGO_CEDENTE = '123456',
       DIGITO_CEDENTE = '7', NUMERO_BOLETO = 1000, NOSSO_NUMERO_INI = 1, NOSSO_NUMERO_FIM = 99999,
       QUANTIDADE_RESTA_MSG = 10, FLAG_MENSAGEM = 1, ACEITE_COBRANCA = 'N'
 WHERE SEQUENCIAL_CONTA_CORRENTE = 2;
UPDATE ZANTO_FIN.CONTA_CORRENTE SET NOME_CEDENTE = 'EMPRESA UM INDÚSTRIA LTDA', NOSSO_NUMERO_FIM = 99999
 WHERE SEQUENCIAL_CONTA_CORRENTE = 1;
INSERT INTO ZANTO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, BANCO, AGENCIA,
       NUMERO_CONTA, DIGITO_CONTA, NOME, CODIGO_CEDENTE, DIGITO_CEDENTE, ATIVA, NUMERO_BOLETO, NOSSO_NUMERO_FIM)
VALUES (5, 1, 3, 341, '0500', '12345', '8', 'ITAÚ COBRANÇA', '12345', '8', 'S', 20000, 99999999);
INSERT INTO ZANTO_FIN.CARTEIRA (ID_CARTEIRA, CODIGO_BANCO, CODIGO_CARTEIRA, DESCRICAO, CARTEIRA_IMPRESSAO,
       ESPECIE_BOLETO, DIAS_PROTESTO, TIPO_COBRANCA_CARTEIRA) VALUES
    (1, 237, '09', 'COBRANÇA 09', NULL, 'DM', 5, 0),
    (2, 1, '18', 'COBRANÇA 18', NULL, 'DM', 0, 0),
    (3, 341, '109', 'COBRANÇA 109', NULL, 'DM', 0, 0);
UPDATE ZANTO_FIN.ESPECIE_COBRANCA SET TIPO = 'CO', ID_CARTEIRA = 1, MULTA = 2 WHERE ID_ESPECIE_COBRANCA = 1;
INSERT INTO ZANTO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, CODIGO_BANCO, TIPO, ID_CARTEIRA, MULTA) VALUES
    (4, 'COBRANÇA BB', 1, 'CO', 2, 2),
    (5, 'COBRANÇA ITAÚ', 341, 'CO', 3, 2);
INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE,
       SEQUENCIAL_ESPECIE_TITULO, ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO, ORIGEM,
       MANUAL, SITUACAO_APROVACAO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE,
       MULTA, MORA_DIARIA, DESCONTO, ABATIMENTO, DESPESAS, VALOR_RECEBIDO, USUARIO_CRIACAO, DATA_CRIACAO) VALUES
    (4, 1, 1, 12, 1, 4, 1, 1, '6001', 'D', 1, 'A', 45660, 45700, 45700, 1234.56, 1, 2, 0.5, 0, 0, 0, 0, 'ZANTO', 45660),
    (5, 1, 1, 11, 1, 5, 341, 5, '7001/2', 'D', 1, 'A', 45660, 45710, 45710, 850.4, 1, 2, 0.3, 0, 0, 0, 0, 'ZANTO', 45660);
)SQL";
};

// The same on the demo data set as the harness loads it, on the demo tests' day.
class BoletoDemoTest : public BoletoTest {
protected:
    // Opens the connection through StandInTest's OpenConnection instead of the one TitlesSeedTest
    // uses.
    sqlite3* OpenConnection() override { return hostdb::testing::StandInTest::OpenConnection(); }
    // Replaces kSetup entirely: the demo data is loaded, then user ZANTO and company 1 are
    // selected.
    void Dados() override {
        hostdb::LoadDemo(handle);
        User("ZANTO");
        Company(1);
    }

private:
    // A member, so it is built before SetUp runs and lasts for the whole test.
    hostdb::testing::DemoClock relogio_;
};

} // namespace zanto::bankslip_issue::testing
