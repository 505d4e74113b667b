// The search of the wrapping lookups: the predicate and its bound value,
// the column check and the rewritten text.
#include "U_PesquisaGlobal_fixture.h"

#include "platform/core/error.h"
#include "shell/U_PesquisaGlobalBusca.h"

namespace zanto::shell {
namespace {

struct CasoPredicado {
    const char* nome;
    const char* operador;
    const char* valor;
    const char* texto;
    const char* ligado;
};

void PrintTo(const CasoPredicado& c, std::ostream* os) { *os << c.nome; }

class PredicadoDaPesquisa : public ::testing::TestWithParam<CasoPredicado> {};

TEST_P(PredicadoDaPesquisa, ValueIsBoundNeverInTheText) {
    const CasoPredicado& c = GetParam();
    const TPredicado p = Predicado(c.operador, c.valor);
    EXPECT_EQ(p.Texto, c.texto);
    EXPECT_EQ(p.Valor, c.ligado);
}

INSTANTIATE_TEST_SUITE_P(
    Operadores, PredicadoDaPesquisa,
    ::testing::Values(CasoPredicado{"Contendo", "Contendo", " BRA ", "LIKE :ValorPesquisa ESCAPE '\\'", "%BRA%"},
                      CasoPredicado{"IniciadoComCuringas", "Iniciado", "50%_", "LIKE :ValorPesquisa ESCAPE '\\'",
                                    "50\\%\\_%"},
                      CasoPredicado{"FinalizadoComBarra", "Finalizado", "a\\b", "LIKE :ValorPesquisa ESCAPE '\\'",
                                    "%a\\\\b"},
                      CasoPredicado{"Igual", "=", " O'Brien ", "= :ValorPesquisa", "O'Brien"},
                      CasoPredicado{"Menor", "<", "10", "< :ValorPesquisa", "10"},
                      CasoPredicado{"MenorIgual", "<=", "10", "<= :ValorPesquisa", "10"},
                      CasoPredicado{"Maior", ">", "10", "> :ValorPesquisa", "10"},
                      CasoPredicado{"MaiorIgual", ">=", "10", ">= :ValorPesquisa", "10"},
                      CasoPredicado{"Diferente", "<>", "x%", "<> :ValorPesquisa", "x%"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(PredicadoDaPesquisaRecusa, AnOperatorOutsideTheList) {
    EXPECT_THROW(Predicado("LIKE", "x"), Exception);
    EXPECT_THROW(Predicado("= 1 OR 1 =", "x"), Exception);
}

TEST_F(Pesquisas, AColumnOutsideTheQueryIsRefusedAndTheTextStays) {
    TQuery q("Data_Base", "Q");
    EnvolveConsulta(q, kBancos);
    q.Open();
    const auto colunas = ColunasDaConsulta(q);
    const std::string antes = q.SQL.Text();
    EXPECT_THROW(AplicaPesquisa(q, colunas, "NOME\") = 1 OR (\"NOME", "=", "x", TCaixaPesquisa::Identico), Exception);
    EXPECT_THROW(AplicaPesquisa(q, colunas, "nome", "=", "x", TCaixaPesquisa::Identico), Exception);
    EXPECT_EQ(q.SQL.Text(), antes);
}

TEST_F(Pesquisas, AQuotedColumnNameWithAccentsAndQuotesIsSearchedAsAnIdentifier) {
    TQuery q("Data_Base", "Q");
    EnvolveConsulta(q, "SELECT CODIGO_BANCO \"Código \"\"do\"\" banco\", NOME \"Descrição\" FROM ZANTO_FIN.BANCO");
    q.Open();
    const auto colunas = ColunasDaConsulta(q);
    ASSERT_EQ(colunas, (std::vector<std::string>{"Código \"do\" banco", "Descrição"}));
    AplicaPesquisa(q, colunas, "Descrição", "Iniciado", "bra", TCaixaPesquisa::Maiusculas);
    EXPECT_EQ(Codigos(q, "Código \"do\" banco"), std::vector<int>{237});
    AplicaPesquisa(q, colunas, "Código \"do\" banco", ">", "500", TCaixaPesquisa::Identico);
    EXPECT_EQ(Codigos(q, "Código \"do\" banco"), (std::vector<int>{998, 999}));
}

TEST_F(Pesquisas, ASecondSearchReplacesTheFirstAndTheOrderStays) {
    TQuery q("Data_Base", "Q");
    EnvolveConsulta(q, kBancos, " NOME ");
    q.Open();
    const auto colunas = ColunasDaConsulta(q);
    AplicaPesquisa(q, colunas, "NOME", "Iniciado", "banco", TCaixaPesquisa::Maiusculas);
    AplicaPesquisa(q, colunas, "NOME", "Contendo", "b", TCaixaPesquisa::Minusculas);
    // One condition only, and the order of the open still applies.
    EXPECT_EQ(Codigos(q), (std::vector<int>{500, 1, 237, 999, 998, 341}));
    const std::string texto = q.SQL.Text();
    EXPECT_EQ(texto.find("\nWHERE "), texto.rfind("\nWHERE ")) << texto;
    EXPECT_EQ(texto.find("/* Clausula WHERE */"), texto.rfind("/* Clausula WHERE */")) << texto;
    AplicaOrdem(q, "CODIGO_BANCO");
    EXPECT_EQ(Codigos(q), (std::vector<int>{1, 237, 341, 500, 998, 999}));
}

} // namespace
} // namespace zanto::shell
