// The homologation check on the stand-in: keys written while in
// homologation, divergences once approved, and rows kept per session.
#include "bankslip_issue/U_ValidacaoHomologacaoBoleto.h"

#include "hostdb/testing/fixture.h"
#include "platform/core/dialogs.h"
#include "platform/core/text.h"
#include "shell/U_FuncoesGerais.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zanto::bankslip_issue {
namespace {

constexpr const char* kChave = "t6?yfvhTvuzv9bS%muIAN+B8vM*w?i@*H%vi:MHR%Cg9Xj!";

class ChecagemHomologacao : public hostdb::testing::StandInTest {
protected:
    void SetUp() override {
        // The variable is set before StandInTest::SetUp and removed only after
        // StandInTest::TearDown. Anything the base fixture does in either step therefore sees it.
        setenv("ZANTO_CODIFICA_TEXTO_CHAVE", kChave, 1);
        StandInTest::SetUp();
        // The tests expect USUARIO and USUARIO_CHAVE_BOLETO to read 'ZANTO', so the session user
        // has to be set before any check runs.
        User("ZANTO");
    }
    void TearDown() override {
        StandInTest::TearDown();
        unsetenv("ZANTO_CODIFICA_TEXTO_CHAVE");
    }

    // One setup row of account 11, species 5.
    void Setup(const std::string& homologado, const std::string& chave = "NULL",
               const std::string& versao = "NULL") {
        Exec("INSERT INTO ZANTO_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
             "ID_ESPECIE_COBRANCA, HOMOLOGADO, CHAVE_BOLETO, VERSAO_CHAVE_BOLETO) VALUES (7, 11, 5, " +
             homologado + ", " + chave + ", " + versao + ")");
    }

    static TDadosHomologacao Dados() {
        TDadosHomologacao d;
        int n = 0;
        for (const auto& c : CamposHomologacao())
            d.titulo.Set(c.valor, "v" + std::to_string(++n));
        d.titulo.Set("SEQUENCIAL_TITULO_RECEBER", 501.0);
        d.titulo.Set("SEQ_CONTA_CORRENTE_DEFAULT", 11.0);
        d.titulo.Set("SEQ_CONTA_CORRESPONDENTE", Variant());
        d.titulo.Set("ID_ESPECIE_COBRANCA", 5.0);
        d.titulo.Set("NOME_CEDENTE", "CONTA COBRANÇA");
        d.financeiro.Set("IMPRIME_COMPROVANTE_ENTREGA", 0.0);
        d.parametros.Set("DESCONTO_ABATIMENTO_BOLETO", 1.0);
        d.textos = {"Obs <multa>.", "05", "3380|1||||"};
        return d;
    }

    // Every dialog raised during the check is answered Ok and recorded as "caption text". The
    // check never blocks, and tests can assert which warnings appeared. The responder lives only
    // for this call.
    int Valida(const TDadosHomologacao& d) {
        ScopedMessageResponder r([this](const MessageRequest& m) {
            mensagens.push_back(m.caption + " " + m.text);
            return ModalResult::Ok;
        });
        return ValidarHomologacaoBoleto(d);
    }

    // Approves the key the setup holds now.
    void Aprova() { Exec("UPDATE ZANTO_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1"); }

    long long Divergencias() {
        return Number("SELECT COUNT(*) FROM ZANTO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO");
    }

    std::vector<std::string> mensagens;
};

TEST_F(ChecagemHomologacao, SemLinhaNadaAcontece) {
    EXPECT_EQ(Valida(Dados()), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.HISTORICO_HOMOLOGACAO"), 0);
    EXPECT_EQ(Divergencias(), 0);
    EXPECT_TRUE(mensagens.empty());
    // Even with no setup row, the shared homologation record is reset to id 0 rather than keeping
    // an older one.
    EXPECT_EQ(Homologacao().Id_homologacao_boleto, 0) << "record emptied";
}

TEST_F(ChecagemHomologacao, EmHomologacaoGravaChaveEHistoricoACadaEmissao) {
    // A NULL HOMOLOGADO means the account is still in homologation. Every issue then rewrites the
    // key, adds a history row of type 'B' and shows the warning, so two loop passes give counts 1
    // and 2.
    Setup("NULL");
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(Valida(Dados()), 0);
        EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.HISTORICO_HOMOLOGACAO WHERE TIPO = 'B' AND "
                         "SEQUENCIAL_TITULO_RECEBER = 501 AND USUARIO = 'ZANTO'"),
                  i);
    }
    EXPECT_EQ(mensagens,
              (std::vector<std::string>{".:: Advertência ::. ATENÇÃO! Conta Corrente em Homologação!",
                                        ".:: Advertência ::. ATENÇÃO! Conta Corrente em Homologação!"}));
    EXPECT_EQ(One("SELECT HOMOLOGADO FROM ZANTO_FIN.HOMOLOGACAO_BOLETO"), "0") << "an empty flag becomes 0";
    EXPECT_EQ(One("SELECT VERSAO_CHAVE_BOLETO FROM ZANTO_FIN.HOMOLOGACAO_BOLETO"), "1");
    EXPECT_EQ(One("SELECT USUARIO_CHAVE_BOLETO FROM ZANTO_FIN.HOMOLOGACAO_BOLETO"), "ZANTO");
    const std::string chave = Text("SELECT CHAVE_BOLETO FROM ZANTO_FIN.HOMOLOGACAO_BOLETO");
    const std::string claro = shell::CodificaTexto("D", chave, "");
    EXPECT_EQ(Split(claro, '|').size(), 58u);
    EXPECT_EQ(Split(claro, '|')[11], "CONTA COBRANÇA");
    EXPECT_EQ(Divergencias(), 0);
}

TEST_F(ChecagemHomologacao, AprovadaComparaUmaColunaPorVez) {
    Setup("NULL");
    Valida(Dados());
    Aprova();
    mensagens.clear();
    // Approved, and given data identical to what built the key, the check finds nothing.
    EXPECT_EQ(Valida(Dados()), 0) << "unchanged";
    EXPECT_EQ(Divergencias(), 0);

    struct Caso {
        const char* coluna;
        Variant novo;
        const char* campo;
        const char* antigo;
        const char* valorNovo;
    };
    const Caso casos[] = {
        {"NOME_CEDENTE", "OUTRA CONTA", "Nome Cedente", "CONTA COBRANÇA", "OUTRA CONTA"},
        {"CARTEIRA", "17", "Carteira", "v9", "17"},
        {"MULTA", 2.5, "Multa", "v29", "2,5"},
        {"FLAG_MENSAGEM", Variant(), "Exibir Aviso de Término da Faixa", "v58", ""},
    };
    for (const auto& c : casos) {
        TDadosHomologacao d = Dados();
        d.titulo.Set(c.coluna, c.novo);
        EXPECT_EQ(Valida(d), 1) << c.coluna;
        // Stays at 1 on every pass, even though the previous pass left a row. Each check first
        // removes this session's earlier rows for the same account and species.
        EXPECT_EQ(Divergencias(), 1) << c.coluna << ": the session's earlier rows of the setup go";
        EXPECT_EQ(One("SELECT CAMPO_ALTERADO || '=' || VALOR_ANTIGO || '>' || IFNULL(VALOR_NOVO, '') FROM "
                      "ZANTO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 501 AND "
                      "SEQUENCIAL_CONTA_CORRENTE = 11 AND ID_ESPECIE_COBRANCA = 5"),
                  std::string(c.campo) + "=" + c.antigo + ">" + c.valorNovo)
            << c.coluna;
    }
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.HISTORICO_HOMOLOGACAO"), 1)
        << "an approved key is not rewritten";
}

TEST_F(ChecagemHomologacao, ContagemDiferenteEChaveVazia) {
    // Approved with no key. The old count is -1, the new count is 57, and an Error dialog is shown
    // instead of the homologation warning.
    Setup("1");
    EXPECT_EQ(Valida(Dados()), 1);
    EXPECT_EQ(One("SELECT CAMPO_ALTERADO || ':' || VALOR_ANTIGO || ':' || VALOR_NOVO FROM "
                  "ZANTO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"),
              "ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE:-1:57");
    EXPECT_EQ(
        mensagens,
        (std::vector<std::string>{
            ".:: Erro ::. Houve Alteração na quantidade de registro que compõem a chave de homologação!"}));
}

// An approved key that does not decipher (not hex, or cut in the middle of
// a pair) approves nothing: one divergence, refused like any other.
TEST_F(ChecagemHomologacao, ChaveQueNaoDecifraEhUmaDivergencia) {
    for (const char* chave : {"'237-09-56789'", "'A1B'", "'ZZ'"}) {
        SCOPED_TRACE(chave);
        // Each pass starts from an empty table, because Setup always inserts id 7.
        Exec("DELETE FROM ZANTO_FIN.HOMOLOGACAO_BOLETO");
        Setup("1", chave);
        EXPECT_EQ(Valida(Dados()), 1);
        EXPECT_EQ(One("SELECT CAMPO_ALTERADO || ':' || IFNULL(VALOR_NOVO, '') FROM "
                      "ZANTO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 501"),
                  "CHAVE_BOLETO:");
        EXPECT_EQ(Divergencias(), 1);
        EXPECT_TRUE(mensagens.empty());
    }
}

TEST_F(ChecagemHomologacao, BarraNaObservacaoDaSoAContagem) {
    Setup("NULL");
    Valida(Dados());
    Aprova();
    TDadosHomologacao d = Dados();
    d.textos.observacao = "a|b";
    EXPECT_EQ(Valida(d), 1);
    EXPECT_EQ(One("SELECT VALOR_ANTIGO || '>' || VALOR_NOVO FROM ZANTO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"),
              "57>58");
}

TEST_F(ChecagemHomologacao, VersaoDoisNaoMontaNemCompara) {
    // Version 2 stores an empty key, and once approved nothing is compared.
    Setup("NULL", "NULL", "2");
    EXPECT_EQ(Valida(Dados()), 0);
    EXPECT_EQ(Text("SELECT CHAVE_BOLETO FROM ZANTO_FIN.HOMOLOGACAO_BOLETO"), "") << "an empty key stored";
    EXPECT_EQ(One("SELECT VERSAO_CHAVE_BOLETO FROM ZANTO_FIN.HOMOLOGACAO_BOLETO"), "2");
    Aprova();
    EXPECT_EQ(Valida(Dados()), 0);
    EXPECT_EQ(Divergencias(), 0);
}

TEST_F(ChecagemHomologacao, ContaCorrespondenteEhAContaDaLinha) {
    // A second approved setup without a key, for account 12. Setting SEQ_CONTA_CORRESPONDENTE to
    // 12 makes the check use that row instead of the default account 11.
    Exec("INSERT INTO ZANTO_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
         "ID_ESPECIE_COBRANCA, HOMOLOGADO) VALUES (8, 12, 5, 1)");
    TDadosHomologacao d = Dados();
    d.titulo.Set("SEQ_CONTA_CORRESPONDENTE", 12.0);
    EXPECT_EQ(Valida(d), 1) << "the correspondent's setup, approved with an empty key";
    EXPECT_EQ(Number("SELECT SEQUENCIAL_CONTA_CORRENTE FROM ZANTO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"), 12);
}

TEST_F(ChecagemHomologacao, OutraSessaoNaoEhVistaNemApagada) {
    // A row of another session for the same setup, as a second user's check leaves it.
    Exec("INSERT INTO ZANTO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, "
         "ID_ESPECIE_COBRANCA, "
         "SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO, SESSAO) "
         "VALUES (11, 5, 900, 'Carteira', '1', '2', -12345)");
    // ExisteDivergenciaHomologacao looks only at the current session's rows, so the foreign row is
    // not seen.
    EXPECT_FALSE(ExisteDivergenciaHomologacao());
    Setup("NULL");
    Valida(Dados());
    Aprova();
    Valida(Dados());
    EXPECT_FALSE(ExisteDivergenciaHomologacao());
    EXPECT_EQ(Number("SELECT COUNT(*) FROM ZANTO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE SESSAO = -12345"),
              1);
    TDadosHomologacao d = Dados();
    d.titulo.Set("CARTEIRA", "99");
    Valida(d);
    EXPECT_TRUE(ExisteDivergenciaHomologacao());
    // Two rows: the foreign session's, which was never deleted, and this session's CARTEIRA
    // divergence.
    EXPECT_EQ(Divergencias(), 2);
}

TEST_F(ChecagemHomologacao, SemTituloEsvazia) {
    Setup("1");
    // With an empty title nothing is checked, even against an approved setup.
    EXPECT_EQ(Valida(TDadosHomologacao{}), 0);
    EXPECT_EQ(Divergencias(), 0);
}

} // namespace
} // namespace zanto::bankslip_issue
