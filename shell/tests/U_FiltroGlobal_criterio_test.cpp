// The filter's criterion check and its order lists, as pure functions: what a
// criterion may hold to stay one condition over the list's columns, and what
// tries to escape it.
#include "shell/U_FiltroGlobal.h"

#include <gtest/gtest.h>

namespace zanto::shell {
namespace {

const std::vector<std::string> kColunas = {"CODIGO_BANCO", "NOME", "DATA_VENCIMENTO", "Valor Total"};

struct CriterioCase {
    const char* name;
    const char* criterio;
    const char* motivo; // null: accepted; else a part of the reason
};

void PrintTo(const CriterioCase& c, std::ostream* os) { *os << c.name; }

class Criterio : public ::testing::TestWithParam<CriterioCase> {};

TEST_P(Criterio, IsAcceptedOrRefusedWithItsReason) {
    const CriterioCase& c = GetParam();
    const TVerificacaoFiltro v = VerificaCriterio(c.criterio, kColunas);
    if (!c.motivo) {
        EXPECT_TRUE(v.Aceito) << v.Motivo;
    } else {
        EXPECT_FALSE(v.Aceito);
        EXPECT_NE(v.Motivo.find(c.motivo), std::string::npos) << v.Motivo;
    }
}

const CriterioCase kAceitos[] = {
    {"empty", "", nullptr},
    {"blanks_and_line_breaks", "  \n\t ", nullptr},
    {"as_the_buttons_write_it", " \"NOME\" = :pFiltro1 AND \"CODIGO_BANCO\" >= :pFiltro2", nullptr},
    {"unquoted_column_in_any_case", "codigo_banco <> 1 and Nome like 'B%'", nullptr},
    {"quoted_column_with_a_blank", "\"Valor Total\" > 10", nullptr},
    {"between_in_parentheses_or_null",
     " ( \"DATA_VENCIMENTO\" BETWEEN :pFiltro1 AND :pFiltro2 ) OR NOME IS NULL", nullptr},
    {"not_and_the_other_comparisons", "NOT (CODIGO_BANCO < 1) AND CODIGO_BANCO != 2 AND CODIGO_BANCO <= 3",
     nullptr},
    {"in_a_list_of_values", "CODIGO_BANCO IN (1, 237, 341)", nullptr},
    {"scalar_functions", "UPPER(TRIM(NOME)) LIKE '%BRA%' AND DATA_VENCIMENTO < TRUNC(SYSDATE)", nullptr},
    {"function_name_then_blank_then_parenthesis", "LENGTH (NOME) > 3", nullptr},
    {"numbers", "CODIGO_BANCO * 1.5e2 > .5 + 10 - 2 / 1", nullptr},
    {"concatenation", "NOME || 'x' = 'Itaúx'", nullptr},
    {"case_expression", "CASE WHEN CODIGO_BANCO = 1 THEN 1 ELSE 0 END = 1", nullptr},
    {"like_with_escape", "NOME LIKE 'a\\_%' ESCAPE '\\'", nullptr},
    {"doubled_quote_in_a_literal", "NOME = 'D''Ávila'", nullptr},
    {"keywords_and_separators_inside_a_literal_are_data",
     "NOME = 'x''); DELETE FROM ZANTO_FIN.BANCO -- UNION SELECT /*'", nullptr},
    {"accented_literal", "NOME = 'São Paulo'", nullptr},
};

const CriterioCase kRecusados[] = {
    {"statement_separator", "NOME = 'a'; DELETE FROM ZANTO_FIN.BANCO", "\";\""},
    {"line_comment", "NOME = 'a' --", "comentário"},
    {"line_comment_cutting_the_rest", "NOME = 'a' OR 1 = 1 --\n", "comentário"},
    {"block_comment", "NOME = 'a' /* x */", "comentário"},
    {"closing_the_wrapping_parenthesis", "1 = 1) OR (1 = 1", "parênteses"},
    {"leaving_a_parenthesis_open", "(NOME = 'a'", "parênteses"},
    {"subquery", "CODIGO_BANCO IN (SELECT CODIGO_BANCO FROM ZANTO_FIN.AGENCIA)", "subconsulta"},
    {"union", "1 = 1 UNION ALL", "UNION"},
    {"intersect", "1 = 1 intersect", "INTERSECT"},
    {"minus", "1 = 1 MINUS", "MINUS"},
    {"except", "1 = 1 EXCEPT", "EXCEPT"},
    {"exists", "EXISTS (1)", "EXISTS"},
    {"order_by_inside", "NOME = 'a' ORDER BY NOME", "ORDER"},
    {"unknown_column", "SENHA = 'x'", "SENHA"},
    {"quoted_column_in_another_case", "\"nome\" = 'x'", "\"nome\""},
    {"outer_alias_qualified", "X.NOME = 'a'", "qualificado"},
    {"sequence_call", "ZANTO_FIN.SQ_BANCO.NEXTVAL > 0", "qualificado"},
    {"function_not_listed", "ORA_SYS_CONTEXT('a', 'b') = 1", "ORA_SYS_CONTEXT"},
    {"function_name_without_parenthesis", "UPPER = 1", "UPPER"},
    {"prefixed_quote_literal", "NOME = q'[a]'", "prefixo"},
    {"unterminated_literal", "NOME = 'a", "apóstrofo"},
    {"unterminated_quoted_name", "\"NOME = 'a'", "aspas"},
    {"positional_parameter", "NOME = ?", "?"},
    {"double_colon", "NOME = ::x", "parâmetro"},
    {"assignment", "NOME := 'a'", "parâmetro"},
    {"number_glued_to_a_word", "CODIGO_BANCO = 1UNION", "número"},
    {"brackets", "[NOME] = 1", "["},
};

INSTANTIATE_TEST_SUITE_P(Aceitos, Criterio, ::testing::ValuesIn(kAceitos),
                         [](const auto& row) { return std::string(row.param.name); });
INSTANTIATE_TEST_SUITE_P(Recusados, Criterio, ::testing::ValuesIn(kRecusados),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CriterioCheck, RefusesControlCharactersOutsideLiterals) {
    const std::string com_nul("NOME = 1\0 OR 1 = 1", 18);
    EXPECT_FALSE(VerificaCriterio(com_nul, kColunas).Aceito);
    EXPECT_TRUE(VerificaCriterio(std::string("NOME = '\x01'"), kColunas).Aceito)
        << "inside a literal it is data";
}

TEST(CriterioCheck, AListWithoutFieldsAcceptsNoColumn) {
    EXPECT_FALSE(VerificaCriterio("NOME = 'a'", {}).Aceito);
    EXPECT_TRUE(VerificaCriterio(":pFiltro1 = 1", {}).Aceito);
}

// ---- order lists -----------------------------------------------------------------------

TEST(OrdemCheck, TakesColumnsAloneOrDescendingOnly) {
    EXPECT_TRUE(VerificaOrdem({"NOME", "CODIGO_BANCO desc", "Valor Total desc"}, kColunas).Aceito);
    EXPECT_TRUE(VerificaOrdem({}, kColunas).Aceito);
    EXPECT_FALSE(VerificaOrdem({"SENHA"}, kColunas).Aceito);
    EXPECT_FALSE(VerificaOrdem({"NOME; DROP TABLE X"}, kColunas).Aceito);
    EXPECT_FALSE(VerificaOrdem({"NOME desc desc"}, kColunas).Aceito);
    EXPECT_FALSE(VerificaOrdem({"nome"}, kColunas).Aceito) << "entries are the fields' own names";
}

struct CommaCase {
    const char* name;
    const char* texto;
    std::vector<std::string> entradas;
};

void PrintTo(const CommaCase& c, std::ostream* os) { *os << c.name; }

class CommaText : public ::testing::TestWithParam<CommaCase> {};

TEST_P(CommaText, SplitsAsTheListsWriteIt) { EXPECT_EQ(LeCommaText(GetParam().texto), GetParam().entradas); }

INSTANTIATE_TEST_SUITE_P(
    Entradas, CommaText,
    ::testing::Values(CommaCase{"empty", "", {}},
                      CommaCase{"plain", "NOME,CODIGO_BANCO", {"NOME", "CODIGO_BANCO"}},
                      CommaCase{
                          "quoted_with_blank", "\"NOME desc\",CODIGO_BANCO", {"NOME desc", "CODIGO_BANCO"}},
                      CommaCase{"title_sort_quoted_name", "\"NOME\"", {"NOME"}},
                      CommaCase{"blank_separates_unquoted", "NOME desc", {"NOME", "desc"}},
                      CommaCase{"doubled_quote", "\"A\"\"B\"", {"A\"B"}},
                      CommaCase{"empty_entries_go", ",NOME,,", {"NOME"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AjustaClassificacao, QuotesTheDescendingNameAndLeavesTheOthers) {
    EXPECT_EQ(AjustaClassificacao("\"NOME desc\",CODIGO_BANCO"), "\"NOME\" desc,CODIGO_BANCO");
    EXPECT_EQ(AjustaClassificacao("CODIGO_BANCO,\"NOME DESC\""), "CODIGO_BANCO,\"NOME\" desc");
    EXPECT_EQ(AjustaClassificacao("\"Valor Total desc\""), "\"Valor Total\" desc");
    EXPECT_EQ(AjustaClassificacao("NOME"), "NOME");
}

} // namespace
} // namespace zanto::shell
