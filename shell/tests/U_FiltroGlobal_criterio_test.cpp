// The filter's criterion check and its order lists, as pure functions: what a
// criterion may hold to stay one condition over the list's columns, and what
// tries to escape it.
#include "shell/U_FiltroGlobal.h"

#include <gtest/gtest.h>

namespace zanto::shell {
namespace {

// The column names include one with a blank and one with embedded quotes, so quoted names and
// doubled quotes get tested.
const std::vector<std::string> kColunas = {"CODIGO_BANCO", "NOME", "DATA_VENCIMENTO", "Valor Total",
                                           "Nome \"Fantasia\""};

struct CriterioCase {
    const char* name;
    const char* criterio;
    const char* motivo; // null: accepted; else a part of the reason
};

// PrintTo makes gtest print the case's name instead of the struct's raw bytes.
void PrintTo(const CriterioCase& c, std::ostream* os) { *os << c.name; }

class Criterio : public ::testing::TestWithParam<CriterioCase> {};

TEST_P(Criterio, IsAcceptedOrRefusedWithItsReason) {
    const CriterioCase& c = GetParam();
    // An accepted case prints the reason if the check fails. A refused case must carry `motivo` as
    // a substring of its reason.
    const TVerificacaoFiltro v = VerificaCriterio(c.criterio, kColunas);
    if (!c.motivo) {
        EXPECT_TRUE(v.Aceito) << v.Motivo;
    } else {
        EXPECT_FALSE(v.Aceito);
        EXPECT_NE(v.Motivo.find(c.motivo), std::string::npos) << v.Motivo;
    }
}

// Inside an apostrophe literal everything is data, including keywords, ";", comment markers and
// look-alike characters. A backslash escapes nothing, so 'C:\dir\' ends at its second apostrophe.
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
    {"quoted_column_with_doubled_quotes", "\"Nome \"\"Fantasia\"\"\" = 'x'", nullptr},
    {"backslash_does_not_escape_the_apostrophe", "NOME = 'C:\\dir\\' OR NOME = 'x'", nullptr},
    {"comment_and_separator_inside_a_literal_after_a_backslash", "NOME = '\\'' -- ;'", nullptr},
    {"look_alikes_inside_a_literal_are_data", "NOME = '＇ ； － －'", nullptr},
};

// Look-alike characters outside a literal are not read as SQL symbols and fail as an unknown field
// or function ("campo ou função"). Quoted names must match in case: "nome" is refused even though
// unquoted nome is accepted.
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
    // A column is a value: followed by "(" it would call a routine of that name.
    {"column_called_as_a_function", "NOME('x') = 1", "NOME"},
    {"quoted_column_called_as_a_function", "\"NOME\" ('x') = 1", "NOME"},
    {"sysdate_called_as_a_function", "DATA_VENCIMENTO < SYSDATE()", "SYSDATE"},
    {"backslash_then_comment_after_the_literal", "NOME = 'a\\' OR 1 = 1 --'", "comentário"},
    {"hash_comment_of_other_databases", "NOME = 'a' # x", "#"},
    {"single_bar", "NOME | 'a' = 'a'", "|"},
    {"percent_operator", "CODIGO_BANCO % 2 = 0", "%"},
    {"database_link", "NOME@LINK = 'a'", "@"},
    {"quoted_parameter_name", "NOME = :\"x\"", "parâmetro"},
    {"backtick_name", "`NOME` = 'a'", "`"},
    {"fullwidth_semicolon", "NOME = 'a'；DELETE FROM ZANTO_FIN.BANCO", "campo ou função"},
    {"look_alike_apostrophes", "NOME = ’a’ OR 1 = 1", "campo ou função"},
    {"cyrillic_o_in_or", "NOME = 'a' \u041eR 1 = 1", "campo ou função"},
    {"fullwidth_select", "CODIGO_BANCO IN (ＳＥＬＥＣＴ 1)", "campo ou função"},
    {"no_break_space_glued_to_a_column", "NOME\u00a0= 'a'", "campo ou função"},
};

// Both tables run the same test, named after each row's `name`.
INSTANTIATE_TEST_SUITE_P(Aceitos, Criterio, ::testing::ValuesIn(kAceitos),
                         [](const auto& row) { return std::string(row.param.name); });
INSTANTIATE_TEST_SUITE_P(Recusados, Criterio, ::testing::ValuesIn(kRecusados),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CriterioCheck, RefusesControlCharactersOutsideLiterals) {
    // The explicit length of 18 keeps the NUL and the text after it in the string; built from a
    // plain char pointer, the string would stop at the NUL.
    const std::string com_nul("NOME = 1\0 OR 1 = 1", 18);
    EXPECT_FALSE(VerificaCriterio(com_nul, kColunas).Aceito);
    EXPECT_TRUE(VerificaCriterio(std::string("NOME = '\x01'"), kColunas).Aceito)
        << "inside a literal it is data";
}

// The database's parser nests one level per NOT and per "||": a criterion far
// longer than anyone types could crash it or keep it busy for minutes.
TEST(CriterioCheck, RefusesACriterionLongerThanTheLimit) {
    std::string nots;
    while (nots.size() < kTamanhoMaximoCriterio)
        nots += "NOT ";
    EXPECT_FALSE(VerificaCriterio(nots + "NOME IS NULL", kColunas).Aceito);
    // The literal alone has the limit's length, and "NOME = '" plus the closing apostrophe add 9
    // more characters.
    std::string longo = "NOME = '" + std::string(kTamanhoMaximoCriterio, 'x') + "'";
    const TVerificacaoFiltro v = VerificaCriterio(longo, kColunas);
    EXPECT_FALSE(v.Aceito);
    EXPECT_NE(v.Motivo.find("longo"), std::string::npos) << v.Motivo;
    // With 9 fewer characters the whole criterion is exactly at the limit and is accepted, so the
    // limit is inclusive.
    std::string cabe = "NOME = '" + std::string(kTamanhoMaximoCriterio - 9, 'x') + "'";
    ASSERT_EQ(cabe.size(), kTamanhoMaximoCriterio);
    EXPECT_TRUE(VerificaCriterio(cabe, kColunas).Aceito);
}

TEST(CriterioCheck, AListWithoutFieldsAcceptsNoColumn) {
    // An empty column list refuses every column name, but a criterion made only of parameters and
    // numbers still passes.
    EXPECT_FALSE(VerificaCriterio("NOME = 'a'", {}).Aceito);
    EXPECT_TRUE(VerificaCriterio(":pFiltro1 = 1", {}).Aceito);
}

// ---- order lists -----------------------------------------------------------------------

TEST(OrdemCheck, TakesColumnsAloneOrDescendingOnly) {
    // An empty list is accepted. Entries must match a field's own case, optionally followed by a
    // single " desc".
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

// Quoted entries keep their blanks and commas, and a doubled quote becomes one. Unquoted entries
// split at blanks, and empty entries are dropped.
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
    // " desc" is matched in any case, taken out of the quotes and written lowercase after the
    // quoted name.
    EXPECT_EQ(AjustaClassificacao("\"NOME desc\",CODIGO_BANCO"), "\"NOME\" desc,CODIGO_BANCO");
    EXPECT_EQ(AjustaClassificacao("CODIGO_BANCO,\"NOME DESC\""), "CODIGO_BANCO,\"NOME\" desc");
    EXPECT_EQ(AjustaClassificacao("\"Valor Total desc\""), "\"Valor Total\" desc");
    EXPECT_EQ(AjustaClassificacao("NOME"), "NOME");
}

TEST(AjustaClassificacao, QuotesEveryNameTheDatabaseWouldReadOtherwise) {
    // Unquoted, "Código" and nome would be upper-cased into other names, and
    // "Valor(R$)" or "A-B" would be a call or an expression.
    EXPECT_EQ(AjustaClassificacao("Código,nome,Valor(R$),A-B"), "\"Código\",\"nome\",\"Valor(R$)\",\"A-B\"");
    // Quotes inside a name stay doubled in the output, and a quoted name that holds a comma stays
    // one entry.
    EXPECT_EQ(AjustaClassificacao("\"Nome \"\"Fantasia\"\" desc\",\"A,B\""),
              "\"Nome \"\"Fantasia\"\"\" desc,\"A,B\"");
    EXPECT_EQ(AjustaClassificacao("\"X desc\"\" desc\""), "\"X desc\"\"\" desc")
        << "only the last \" desc\" is the direction";
    // A name that is already quoted and has no direction comes back unchanged.
    EXPECT_EQ(AjustaClassificacao("CODIGO_BANCO,\"Valor Total\""), "CODIGO_BANCO,\"Valor Total\"");
}

} // namespace
} // namespace zanto::shell
