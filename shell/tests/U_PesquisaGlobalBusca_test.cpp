// The search of the wrapping lookups: the predicate and its bound value,
// the column check and the rewritten text.
#include "U_PesquisaGlobal_fixture.h"

#include "platform/core/error.h"
#include "shell/U_PesquisaGlobalBusca.h"

namespace zanto::shell {
namespace {

// One predicate case: the operator name, the raw typed value, the predicate text expected, and the
// value expected to be bound to :ValorPesquisa.
struct CasoPredicado {
    const char* nome;
    const char* operador;
    const char* valor;
    const char* texto;
    const char* ligado;
};

void PrintTo(const CasoPredicado& c, std::ostream* os) { *os << c.nome; }

class PredicadoDaPesquisa : public ::testing::TestWithParam<CasoPredicado> {};

// Predicado returns the text with the placeholder apart from the value. LIKE operators trim, then
// escape \, % and _ with a backslash and add the wildcard % ends. "50%_" under Iniciado becomes
// 50\%\_% and "a\b" under Finalizado becomes %a\\b. The comparison operators only trim, so "x%"
// stays x%.
TEST_P(PredicadoDaPesquisa, ValueIsBoundNeverInTheText) {
    const CasoPredicado& c = GetParam();
    const TPredicado p = Predicado(c.operador, c.valor);
    EXPECT_EQ(p.Texto, c.texto);
    EXPECT_EQ(p.Valor, c.ligado);
}

INSTANTIATE_TEST_SUITE_P(Operadores, PredicadoDaPesquisa,
                         ::testing::Values(CasoPredicado{"Contendo", "Contendo", " BRA ",
                                                         "LIKE :ValorPesquisa ESCAPE '\\'", "%BRA%"},
                                           CasoPredicado{"IniciadoComCuringas", "Iniciado", "50%_",
                                                         "LIKE :ValorPesquisa ESCAPE '\\'", "50\\%\\_%"},
                                           CasoPredicado{"FinalizadoComBarra", "Finalizado", "a\\b",
                                                         "LIKE :ValorPesquisa ESCAPE '\\'", "%a\\\\b"},
                                           CasoPredicado{"Igual", "=", " O'Brien ", "= :ValorPesquisa",
                                                         "O'Brien"},
                                           CasoPredicado{"Menor", "<", "10", "< :ValorPesquisa", "10"},
                                           CasoPredicado{"MenorIgual", "<=", "10", "<= :ValorPesquisa", "10"},
                                           CasoPredicado{"Maior", ">", "10", "> :ValorPesquisa", "10"},
                                           CasoPredicado{"MaiorIgual", ">=", "10", ">= :ValorPesquisa", "10"},
                                           CasoPredicado{"Diferente", "<>", "x%", "<> :ValorPesquisa", "x%"}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// Only operators from the list are accepted. A raw LIKE, or a fragment that would add an OR,
// throws Exception.
TEST(PredicadoDaPesquisaRecusa, AnOperatorOutsideTheList) {
    EXPECT_THROW(Predicado("LIKE", "x"), Exception);
    EXPECT_THROW(Predicado("= 1 OR 1 =", "x"), Exception);
}

// The column must be one of the names ColunasDaConsulta returned, matched exactly, so "nome" is
// refused as well as the fragment. A refused search leaves the SQL text as it was.
TEST_F(Pesquisas, AColumnOutsideTheQueryIsRefusedAndTheTextStays) {
    TQuery q("Data_Base", "Q");
    EnvolveConsulta(q, kBancos);
    q.Open();
    const auto colunas = ColunasDaConsulta(q);
    const std::string antes = q.SQL.Text();
    EXPECT_THROW(AplicaPesquisa(q, colunas, "NOME\") = 1 OR (\"NOME", "=", "x", TCaixaPesquisa::Identico),
                 Exception);
    EXPECT_THROW(AplicaPesquisa(q, colunas, "nome", "=", "x", TCaixaPesquisa::Identico), Exception);
    EXPECT_EQ(q.SQL.Text(), antes);
}

// Aliases with doubled quotes come back unquoted from ColunasDaConsulta and are searched as
// identifiers. "bra" under Iniciado with Maiusculas finds 237. "> 500" on the code column finds
// 998 and 999.
TEST_F(Pesquisas, AQuotedColumnNameWithAccentsAndQuotesIsSearchedAsAnIdentifier) {
    TQuery q("Data_Base", "Q");
    EnvolveConsulta(
        q, "SELECT CODIGO_BANCO \"Código \"\"do\"\" banco\", NOME \"Descrição\" FROM ZANTO_FIN.BANCO");
    q.Open();
    const auto colunas = ColunasDaConsulta(q);
    ASSERT_EQ(colunas, (std::vector<std::string>{"Código \"do\" banco", "Descrição"}));
    AplicaPesquisa(q, colunas, "Descrição", "Iniciado", "bra", TCaixaPesquisa::Maiusculas);
    EXPECT_EQ(Codigos(q, "Código \"do\" banco"), std::vector<int>{237});
    AplicaPesquisa(q, colunas, "Código \"do\" banco", ">", "500", TCaixaPesquisa::Identico);
    EXPECT_EQ(Codigos(q, "Código \"do\" banco"), (std::vector<int>{998, 999}));
}

// The open order " NOME " is trimmed. The second search, "b" anywhere with Minusculas, replaces
// the first, so the rows are the names containing b in name order. The text keeps a single WHERE
// and a single marker comment, and AplicaOrdem then switches to code order.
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

// Typed values that would break or widen a statement built from text: each
// is matched as data only, by every case option.
struct CasoHostil {
    // One typed value, the operator and case option it is searched with, and the codes it must
    // match, in code order, as EnvolveConsulta orders by CODIGO_BANCO.
    const char* nome;
    const char* operador;
    TCaixaPesquisa caixa;
    std::string valor;
    std::vector<int> esperados;
};

void PrintTo(const CasoHostil& c, std::ostream* os) { *os << c.nome; }

class PesquisaHostil : public Pesquisas, public ::testing::WithParamInterface<CasoHostil> {
public:
    // Adds three names holding a backslash, a double hyphen and a literal \%, which brings the
    // table to 11 rows. The last check of the test relies on that count.
    void SetUp() override {
        Pesquisas::SetUp();
        Exec("INSERT INTO ZANTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES "
             "(777, 'Arq C:\\Dir\\'), (778, 'Traço -- duplo'), (779, 'Barra \\% literal')");
    }
};

TEST_P(PesquisaHostil, MatchesTheTextLiterally) {
    const CasoHostil& c = GetParam();
    TQuery q("Data_Base", "Q");
    EnvolveConsulta(q, kBancos, "CODIGO_BANCO");
    q.Open();
    AplicaPesquisa(q, ColunasDaConsulta(q), "NOME", c.operador, c.valor, c.caixa);
    EXPECT_EQ(Codigos(q), c.esperados);
    // Values of up to 3 characters and the placeholder name itself are skipped, since they may
    // occur in the text anyway. For the rest, the first 20 characters of the trimmed value must
    // not appear in the statement.
    if (c.valor.size() > 3 && c.valor != ":ValorPesquisa") {
        EXPECT_EQ(q.SQL.Text().find(Trim(c.valor).substr(0, 20)), std::string::npos) << q.SQL.Text();
    }
    TQuery todos("Data_Base", "T");
    todos.SQL.SetText("SELECT COUNT(*) N FROM ZANTO_FIN.BANCO");
    todos.Open();
    // 8 rows plus the 3 from SetUp: a count of 11 shows that no value added, changed or removed a
    // row.
    EXPECT_EQ(todos.Fields(0).AsInteger(), 11) << "nothing written";
}

// Each value is matched as plain data. A lone backslash is found in 777 and 779 but ends only 777.
// "\%" matches the literal text in 779, and "_" finds only 999, whose name holds an underscore.
// Values that try to close a quote, comment out the rest or join strings match nothing. The > case
// compares its whole text as one string and finds 778.
INSTANTIATE_TEST_SUITE_P(
    Valores, PesquisaHostil,
    ::testing::Values(
        CasoHostil{"BarraContendo", "Contendo", TCaixaPesquisa::Identico, "\\", {777, 779}},
        CasoHostil{"BarraFinalizado", "Finalizado", TCaixaPesquisa::Identico, "\\", {777}},
        CasoHostil{"BarraIniciadoMaiusculas", "Iniciado", TCaixaPesquisa::Maiusculas, "arq c:\\", {777}},
        CasoHostil{"BarraIgual", "=", TCaixaPesquisa::Identico, "Arq C:\\Dir\\", {777}},
        CasoHostil{"BarraPercentual", "Contendo", TCaixaPesquisa::Minusculas, "\\%", {779}},
        CasoHostil{"DoisHifens", "Contendo", TCaixaPesquisa::Identico, "--", {778}},
        CasoHostil{"ApostrofoOr", "Contendo", TCaixaPesquisa::Maiusculas, "' OR '1'='1", {}},
        CasoHostil{"FechaEComenta", "=", TCaixaPesquisa::Identico, "x') OR 1 = 1 --", {}},
        CasoHostil{"PadraoQueFechaOLike", "Contendo", TCaixaPesquisa::Identico, "%' OR NOME LIKE '%", {}},
        CasoHostil{"Concatenacao", "Iniciado", TCaixaPesquisa::Identico, "B' || '", {}},
        CasoHostil{"DoisPontosParametro", "=", TCaixaPesquisa::Identico, ":ValorPesquisa", {}},
        CasoHostil{"SoSublinhado", "Contendo", TCaixaPesquisa::Identico, "_", {999}},
        CasoHostil{"LetrasLarguraCheia", "Contendo", TCaixaPesquisa::Maiusculas, "ＢＲＡＤＥＳＣＯ", {}},
        CasoHostil{"ApostrofoTipografico", "Contendo", TCaixaPesquisa::Maiusculas, "O\u2019Brien", {}},
        CasoHostil{"ComNul", "Iniciado", TCaixaPesquisa::Identico, std::string("Brad\0esco", 9), {}},
        CasoHostil{"MuitoLongo", "Contendo", TCaixaPesquisa::Maiusculas, std::string(40000, 'b'), {}},
        CasoHostil{"MaiorQueTexto", ">", TCaixaPesquisa::Identico, "T' OR 'a' > '", {778}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// An alias whose text looks like DESC and a subquery is still ordered and searched as one quoted
// column name. The rows follow that column's values, and "banco" under Contendo finds 500, 1 and
// 341.
TEST_F(Pesquisas, TheTitleSortOfAQuotedColumnNameKeepsItAnIdentifier) {
    TQuery q("Data_Base", "Q");
    EnvolveConsulta(q, "SELECT CODIGO_BANCO \"Código \"\"do\"\" banco\", NOME \"x\"\" DESC, (SELECT 1)--\" "
                       "FROM ZANTO_FIN.BANCO");
    q.Open();
    const auto colunas = ColunasDaConsulta(q);
    ASSERT_EQ(colunas[1], "x\" DESC, (SELECT 1)--");
    AplicaOrdem(q, colunas[1]);
    EXPECT_EQ(Codigos(q, "Código \"do\" banco"), (std::vector<int>{500, 1, 237, 104, 999, 998, 341, 33}));
    AplicaPesquisa(q, colunas, colunas[1], "Contendo", "banco", TCaixaPesquisa::Maiusculas);
    EXPECT_EQ(Codigos(q, "Código \"do\" banco"), (std::vector<int>{500, 1, 341}));
}

} // namespace
} // namespace zanto::shell
