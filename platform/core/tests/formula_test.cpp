// Spreadsheet formulas: the syntax, each function at its edge, the frame's
// names and cells, every refusal with its text, and the trace workbook read
// back with unzip.
#include "platform/core/formula.h"
#include "platform/core/formula_pasta.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

using namespace zanto;

namespace {

// The frame's variables in order; the tests read name i as cell B(i+2), so SALDO_PRINCIPAL is B2
// and PRAZO is B5, while B1 holds the formula itself.
const std::vector<std::string> kNomes{"SALDO_PRINCIPAL", "VALOR_CDI", "PERCENTUAL_CDI", "PRAZO",
                                      "DATA_LIQUIDACAO"};

// One parameterized case: nome becomes the test's suffix, formula is the text given to
// CalculaFormula, and esperado is the value it must give with kNomes and Valores().
struct Caso {
    const char* nome;
    const char* formula;
    double esperado;
};

// SALDO_PRINCIPAL 1000, VALOR_CDI 0.5, PERCENTUAL_CDI 120, PRAZO 12, DATA_LIQUIDACAO empty.
std::vector<std::optional<double>> Valores() { return {1000.0, 0.5, 120.0, 12.0, std::nullopt}; }

// Fixture for the table kCasos; each case runs as its own test named after Caso::nome.
class Calcula : public ::testing::TestWithParam<Caso> {};

// Asserts success before comparing, so a refused formula reports its error text instead of a
// meaningless value.
TEST_P(Calcula, GivesTheSpreadsheetsValue) {
    const Caso& c = GetParam();
    // Every case shares the same five names and values, so name and cell forms agree: B2+B5 is
    // 1000+12 = 1012.
    ResultadoFormula r = CalculaFormula(c.formula, kNomes, Valores());
    ASSERT_TRUE(r.ok) << c.formula << ": " << r.erro;
    // EXPECT_DOUBLE_EQ allows a few units in the last place, which the long POWER constant relies
    // on; results such as 1.01 must still come out as the nearest double.
    EXPECT_DOUBLE_EQ(r.valor, c.esperado) << c.formula;
}

// Expected values trace the grammar. 2^3^2 is (2^3)^2 = 64, so ^ groups left to right. -2^2 is
// (-2)^2 = 4. 0.1+0.2=0.3 is true, so equality does not demand identical doubles. Both ; and ,
// separate arguments. IF evaluates only its taken branch, so 1/0 and ROUND with 1E10 digits there
// raise nothing. ROUND(2.5) and ROUND(-2.5) round half away from zero. The interest case is
// 1000*((1+0.006)^(1/30)-1)*12, about 2.393, rounded to 2.39.
const Caso kCasos[] = {
    // arithmetic and precedence
    {"precedence", "=1+2*3-4/2", 5},
    {"brackets", "(1+2)*3", 9},
    {"power", "2^3*2", 16},
    {"power_left_to_right", "2^3^2", 64},
    {"unary_minus_binds_before_power", "=-2^2", 4},
    {"negative_exponent", "2^-2", 0.25},
    {"double_minus", "--3+-(2)", 1},
    {"exponent_literal", "1.5e2+.5", 150.5},
    {"blanks_and_lines", " = 1 +\n 2 ", 3},
    // comparisons
    {"equal", "1=1", 1},
    {"not_equal", "1<>1", 0},
    {"comparison_after_sum", "1+1=2", 1},
    {"equal_as_shown", "0.1+0.2=0.3", 1},
    {"less_greater", "(1<2)+(2>1)+(2<=2)+(3>=4)", 3},
    // IF with nested logic
    {"if_true", "IF(AND(PRAZO>6;OR(VALOR_CDI=0;NOT(PRAZO=1)));10;20)", 10},
    {"if_false", "IF(AND(PRAZO>6,NOT(PRAZO=12)),10,20)", 20},
    {"if_two_arguments_false", "IF(1=2;5)", 0},
    {"if_only_taken_branch", "IF(DATA_LIQUIDACAO=0;0;1/DATA_LIQUIDACAO)", 0},
    {"if_constant_untaken_division", "IF(1;7;1/0)", 7},
    // functions at their edges
    {"round_half_up", "ROUND(2.5)", 3},
    {"round_half_negative", "ROUND(-2.5)", -3},
    {"round_as_shown", "ROUND(1.005;2)", 1.01},
    {"round_tens", "ROUND(1250;-2)", 1300},
    {"round_finer_than_a_double", "ROUND(1.25;400)", 1.25},
    {"round_coarser_than_a_double", "ROUND(-1250;-400)", 0},
    {"round_large_value_many_digits", "ROUND(1E300;20)", 1e300},
    {"roundup_large_value_many_digits", "ROUNDUP(-1E300;300)", -1e300},
    {"rounddown_large_value_many_digits", "ROUNDDOWN(1.5E308;2)", 1.5e308},
    {"round_refused_digits_untaken", "IF(1;2;ROUND(1;1E10))", 2},
    {"roundup_away_from_zero", "ROUNDUP(-1.21;1)", -1.3},
    {"roundup_exact_stays", "ROUNDUP(0.1+0.2;1)", 0.3},
    {"rounddown_toward_zero", "ROUNDDOWN(-1.55;1)", -1.5},
    {"trunc", "TRUNC(8.97)+TRUNC(-8.97;1)", 8 - 8.9},
    {"int_floors", "INT(-1.5)", -2},
    {"int_positive", "INT(1.99)", 1},
    {"abs", "ABS(-3.25)", 3.25},
    {"max_min_many", "MAX(1;7;3)-MIN(4;-2;9)", 9},
    {"power_function", "POWER(1.01;12)", 1.1268250301319698},
    // the frame: names in any case, cells, empty variables
    {"name_any_case", "saldo_principal*Valor_Cdi/100", 5},
    {"cell_reference", "B2+B5", 1012},
    {"absolute_reference", "$B$3*$B$4", 60},
    {"empty_variable_is_zero", "DATA_LIQUIDACAO+1", 1},
    {"empty_cell_below_frame", "B40+1", 1},
    {"typical_interest", "=ROUND(SALDO_PRINCIPAL*(POWER(1+VALOR_CDI/100*PERCENTUAL_CDI/100;1/30)-1)*PRAZO;2)",
     2.39},
};

// The generator turns each nome into the test name, so every nome must be unique and use only
// letters, digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Formula, Calcula, ::testing::ValuesIn(kCasos),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// Each refusal text is matched exactly; positions count from 1 and include a leading =, so "=(1+2"
// is 5 characters long and is reported incomplete at 6, one past the end.
TEST(Formula, RefusesWithAClearText) {
    const struct {
        const char* formula;
        const char* erro;
    } casos[] = {
        {"SALDO*2", "Nome desconhecido: SALDO"},
        {"SQRT(4)", "Função desconhecida: SQRT"},
        {"sin(1)", "Função desconhecida: sin"},
        {"C3+1", "Célula fora do quadro das variáveis: C3"},
        {"B1*2", "Referência circular: B1"},
        {"1+", "Fórmula incompleta na posição 3"},
        {"=(1+2", "Fórmula incompleta na posição 6"},
        {"1+2)", "\")\" inesperado na posição 4"},
        {"ROUND(1;;2)", "\";\" inesperado na posição 9"},
        {"1 2", "\"2\" inesperado na posição 3"},
        {"\"a\"&1", "Caractere não aceito \"\"\" na posição 1"},
        {"10%", "Caractere não aceito \"%\" na posição 3"},
        {"1.2.3", "Número inválido \"1.2.3\" na posição 1"},
        {"=", "Fórmula vazia"},
        {"ROUND(1;2;3)", "A função ROUND espera 1 ou 2 argumento(s), recebeu 3"},
        {"POWER(2)", "A função POWER espera 2 argumento(s), recebeu 1"},
        {"MAX()", "A função MAX espera ao menos 1 argumento(s), recebeu 0"},
        {"1/DATA_LIQUIDACAO", "Divisão por zero"},
        {"POWER(0;-1)", "Divisão por zero"},
        {"POWER(-8;0.5)", "O resultado não é um número finito"},
        {"10^400", "O resultado não é um número finito"},
        // rounding digits that are no number an int holds
        {"ROUND(SALDO_PRINCIPAL;1E10)", "Número de casas decimais inválido"},
        {"ROUNDUP(1;-1E10)", "Número de casas decimais inválido"},
        {"ROUND(1;POWER(-1;0.5))", "Número de casas decimais inválido"},
    };
    // EXPECT rather than ASSERT lets every case report in one run instead of stopping at the first
    // mismatch.
    for (const auto& c : casos) {
        ResultadoFormula r = CalculaFormula(c.formula, kNomes, Valores());
        EXPECT_FALSE(r.ok) << c.formula;
        EXPECT_EQ(r.erro, c.erro) << c.formula;
    }
}

// Deep nesting is refused with a message, never by running out of stack.
TEST(Formula, NestingIsBounded) {
    // Each case builds niveis copies of abre, a 1, then niveis copies of fecha; the 150 and 250
    // cases sit on either side of the limit of 200 that the message names.
    const struct {
        const char* nome;
        int niveis;
        const char* abre;
        const char* fecha;
        bool aceita;
    } casos[] = {
        {"brackets within the bound", 150, "(", ")", true},
        {"brackets past it", 250, "(", ")", false},
        {"function arguments past it", 300, "ABS(", ")", false},
        {"unary signs past it", 5000, "-", "", false},
        {"brackets far past it", 20000, "(", ")", false},
    };
    for (const auto& c : casos) {
        // SCOPED_TRACE labels any failure with the case's name, since all cases share the same
        // assertions.
        SCOPED_TRACE(c.nome);
        std::string f;
        // With abre "-" and an empty fecha this builds five thousand minus signs before the 1, so
        // unary signs are checked to count as nesting too.
        for (int i = 0; i < c.niveis; ++i)
            f += c.abre;
        f += "1";
        for (int i = 0; i < c.niveis; ++i)
            f += c.fecha;
        const ResultadoFormula r = CalculaFormula(f, kNomes, Valores());
        EXPECT_EQ(r.ok, c.aceita) << r.erro;
        // Only refusals carry the fixed message; an accepted formula's erro is not checked.
        if (!c.aceita) {
            EXPECT_EQ(r.erro, "Fórmula aninhada demais (mais de 200 níveis)");
        }
    }
}

// Walks one FormulaPlanilha through its states: no formula, a refused one, an accepted one, then
// values set, emptied one by one and cleared all at once.
TEST(Formula, CompiledOnceEvaluatedPerValues) {
    FormulaPlanilha f(kNomes);
    // Calculating before any Define is an error, not a zero.
    EXPECT_EQ(f.Calcula().erro, "Fórmula não definida");
    // Define returns the refusal text, or an empty string when it accepts; here ';' is the 17th
    // character, counting the '='.
    ASSERT_EQ(f.Define("=SALDO_PRINCIPAL;*2"), "\";\" inesperado na posição 17");
    // A refused Define leaves nothing to calculate.
    EXPECT_FALSE(f.Calcula().ok);
    ASSERT_EQ(f.Define("=IF(VALOR_CDI<>0;SALDO_PRINCIPAL*VALOR_CDI;-1)"), "");
    // The normalized text drops the '=' and writes argument separators as commas.
    EXPECT_EQ(f.FormulaNormalizada(), "IF(VALOR_CDI<>0,SALDO_PRINCIPAL*VALOR_CDI,-1)");
    EXPECT_EQ(f.Calcula().valor, -1); // every variable empty
    // Valor takes the variable's position in the names: 0 is SALDO_PRINCIPAL and 1 is VALOR_CDI,
    // so the next result is 200*0.5 = 100.
    f.Valor(0, 200.0);
    f.Valor(1, 0.5);
    EXPECT_EQ(f.Calcula().valor, 100);
    // Setting nullopt empties the variable again; it reads as 0, which makes VALOR_CDI<>0 false.
    f.Valor(1, std::nullopt);
    EXPECT_EQ(f.Calcula().valor, -1);
    f.Valor(1, 2.0);
    // Limpa empties every value, undoing the 2.0 just set.
    f.Limpa();
    EXPECT_EQ(f.Calcula().valor, -1);
}

// Names match without regard to case, so taxa reads the first value, 2, giving 20; the 5.0 reaches
// the result by neither the name nor the cell.
TEST(Formula, ARepeatedNameKeepsItsFirstCell) {
    ResultadoFormula r = CalculaFormula("taxa*10+B3", {"TAXA", "Taxa"}, {2.0, 5.0});
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_EQ(r.valor, 20); // B3 is the second TAXA: no cell of its own
}

// Runs a shell command and returns everything it wrote to standard output; returns an empty string
// when the pipe cannot be opened, and the command's exit status is ignored.
std::string Sh(const std::string& comando) {
    std::string out;
    FILE* p = popen(comando.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    // fread returns 0 at the end of the output or on an error, which ends the loop.
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    pclose(p);
    return out;
}

// Writes a trace workbook with GravaPastaFormula and reads its parts back with unzip: the formula
// in B1 named RESULTADO_FORMULA, each variable in the next row under its name, labels among the
// shared strings, and false for a folder that does not exist.
TEST(FormulaPasta, WritesTheFrameNamesAndCells) {
    // The process id keeps concurrent runs of this test from sharing a folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("formula_pasta_" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(dir);
    const std::string arquivo = (dir / "calculos_juros_cg1.xls").string();

    // The fourth name, B3, reads like a cell address; the checks below expect it to get no defined
    // name.
    FormulaPlanilha f({"SALDO_PRINCIPAL", "VALOR_CDI", "DATA_LIQUIDACAO", "B3"});
    ASSERT_EQ(f.Define("=ROUND(SALDO_PRINCIPAL*VALOR_CDI;2)"), "");
    f.Valor(0, 1000.0);
    f.Valor(1, 0.0); // a real 0 is written
    ResultadoFormula r = f.Calcula();
    // The last argument is the folder the writer uses for its temporary files.
    ASSERT_TRUE(GravaPastaFormula(arquivo, f, r, dir.string()));

    // unzip -p prints one member of the package to standard output; the single quotes keep the
    // path as one argument.
    const std::string livro = Sh("unzip -p '" + arquivo + "' xl/workbook.xml");
    // The result is named at B1, and the variables follow from B2 in the order given to
    // FormulaPlanilha.
    EXPECT_NE(livro.find("<definedName name=\"RESULTADO_FORMULA\">Sheet1!$B$1</definedName>"),
              std::string::npos)
        << livro;
    EXPECT_NE(livro.find("<definedName name=\"SALDO_PRINCIPAL\">Sheet1!$B$2</definedName>"),
              std::string::npos);
    EXPECT_NE(livro.find("<definedName name=\"VALOR_CDI\">Sheet1!$B$3</definedName>"), std::string::npos);
    EXPECT_NE(livro.find("<definedName name=\"DATA_LIQUIDACAO\">Sheet1!$B$4</definedName>"),
              std::string::npos);
    EXPECT_EQ(livro.find("name=\"B3\""), std::string::npos); // a cell-like name is left out

    const std::string folha = Sh("unzip -p '" + arquivo + "' xl/worksheets/sheet1.xml");
    // The formula is stored normalized, with a comma separator, and its cached value is
    // ROUND(1000*0;2) = 0.
    EXPECT_NE(folha.find("<c r=\"B1\"><f>ROUND(SALDO_PRINCIPAL*VALOR_CDI,2)</f><v>0</v></c>"),
              std::string::npos)
        << folha;
    // 1000.0 is written with no trailing zeros.
    EXPECT_NE(folha.find("<c r=\"B2\"><v>1000</v></c>"), std::string::npos);
    EXPECT_NE(folha.find("<c r=\"B3\"><v>0</v></c>"), std::string::npos);
    EXPECT_EQ(folha.find("r=\"B4\""), std::string::npos); // empty variable, empty cell

    const std::string textos = Sh("unzip -p '" + arquivo + "' xl/sharedStrings.xml");
    // Each label is the name followed by a colon, and is looked for among the shared strings.
    for (const char* t : {"RESULTADO_FORMULA:", "SALDO_PRINCIPAL:", "VALOR_CDI:", "DATA_LIQUIDACAO:"})
        EXPECT_NE(textos.find(t), std::string::npos) << t;
    const std::string estilos = Sh("unzip -p '" + arquivo + "' xl/styles.xml");
    // Only the presence of this colour element in the styles is checked, not which cell uses it.
    EXPECT_NE(estilos.find("<color rgb=\"FF0000FF\"/>"), std::string::npos) << estilos;

    // A folder that does not exist is not created, and the writer reports false.
    EXPECT_FALSE(GravaPastaFormula((dir / "missing" / "x.xls").string(), f, r, dir.string()));
    std::filesystem::remove_all(dir);
}

// The writer's own temporary files (one per part of the workbook) are made in
// the folder it is given, never in the one every user shares.
TEST(FormulaPasta, TheWritersTemporaryFilesGoIntoTheFolderItIsGiven) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("formula_pasta_tmp_" + std::to_string(static_cast<long>(getpid())));
    // Two watched folders: compartilhada stands for the shared temporary folder, and privada is
    // the folder passed to the writer.
    const auto compartilhada = dir / "compartilhada", privada = dir / "privada";
    std::filesystem::create_directories(compartilhada);
    std::filesystem::create_directories(privada);
    // Sets an environment variable for the test's scope and, on exit, restores its earlier value
    // or unsets it if it had none, so later tests see the environment unchanged.
    struct Ambiente {
        const char* nome;
        std::string antes;
        bool tinha;
        // TMP and TMPDIR both get the shared folder, so a writer that asked the environment for a
        // temporary folder would create its files where they are counted.
        Ambiente(const char* n, const std::string& v) : nome(n) {
            const char* a = std::getenv(n);
            tinha = a != nullptr;
            if (a) antes = a;
            ::setenv(n, v.c_str(), 1);
        }
        ~Ambiente() {
            if (tinha)
                ::setenv(nome, antes.c_str(), 1);
            else
                ::unsetenv(nome);
        }
    } tmp("TMP", compartilhada.string()), tmpdir("TMPDIR", compartilhada.string());

    // Non-blocking, so the read loop below ends once the queued events are drained instead of
    // waiting for more.
    const int observa = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(observa, 0);
    // IN_CREATE reports only entries made directly in each folder; the workbook itself goes into
    // dir, their parent, and is not counted.
    const int naCompartilhada = ::inotify_add_watch(observa, compartilhada.c_str(), IN_CREATE);
    const int naPrivada = ::inotify_add_watch(observa, privada.c_str(), IN_CREATE);
    ASSERT_GE(naCompartilhada, 0);
    ASSERT_GE(naPrivada, 0);

    FormulaPlanilha f({"SALDO_PRINCIPAL"});
    ASSERT_EQ(f.Define("=SALDO_PRINCIPAL*2"), "");
    f.Valor(0, 10.0);
    const ResultadoFormula r = f.Calcula();
    ASSERT_TRUE(GravaPastaFormula((dir / "rastro.xls").string(), f, r, privada.string()));

    int criadosCompartilhada = 0, criadosPrivada = 0;
    // Aligned for inotify_event, so the casts below read properly aligned headers.
    alignas(inotify_event) char buf[8192];
    // read fails with EAGAIN once the queue is empty, which ends the outer loop.
    for (ssize_t n; (n = ::read(observa, buf, sizeof buf)) > 0;)
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            if (e->wd == naCompartilhada) ++criadosCompartilhada;
            if (e->wd == naPrivada) ++criadosPrivada;
            // Each event is a fixed header followed by len bytes of name, so this steps to the
            // next event.
            p += sizeof(inotify_event) + e->len;
        }
    ::close(observa);
    EXPECT_EQ(criadosCompartilhada, 0) << "nothing made in the shared folder";
    EXPECT_GT(criadosPrivada, 0) << "the writer's temporary files were made where it was told";
    std::filesystem::remove_all(dir);
}

} // namespace
