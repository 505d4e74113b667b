// The filter dialog: the fragments and parameters its buttons make for each
// kind of field, the statements OK builds and tries, the trial's error, the
// order list, the hidden run; and, behind the demonstration list, the list's
// filter end to end (rows filtered, cancel and refused criteria leaving the
// list as it was, nothing written).
#include "T_DemoFixture.h"

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "shell/U_FiltroGlobal.h"

#include <QHeaderView>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

// Prefix of every filter error the dialog reports; tests append the database's message or the
// refusal reason after it, and the \r separators are part of the text the responder expects.
constexpr const char* kErro = "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";

// The dialog alone over a query with a number, a text and a date column.
class FiltroDialog : public DemoDb {
public:
    // Seeds three rows before opening q: NF-100 (company 1, 10/01/2024), NF-200 (company 1,
    // 20/02/2024) and DUP-300 (company 2, 31/03/2024). Every expected row list below is traced
    // from these three rows.
    void SetUp() override {
        DemoDb::SetUp();
        // Dates go in as the numeric value of TDateTime text from Dia, so the ftDate parameters
        // the buttons bind compare against numbers in the same form.
        Exec("INSERT INTO ZANTO_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "NUMERO_TITULO, "
             "USUARIO_LIBERADO, DATA_VENCIMENTO) VALUES "
             "(1, 10, 'NF-100', 'ANA', " +
             Dia("10/01/2024") + "), (1, 11, 'NF-200', 'BIA', " + Dia("20/02/2024") +
             "), (2, 12, 'DUP-300', 'CAI', " + Dia("31/03/2024") + ")");
        // q must be open before the dialog is created, so the dialog can list the query's fields.
        q.SQL.SetText(kBase);
        q.Open();
        f = Create<TF_FiltroGlobal>(nullptr);
        // SQL_MAINTABLE is what the built statements wrap, so expected texts below embed kBase
        // verbatim.
        f->SQL_MAINTABLE = q.SQL.Text();
    }
    void TearDown() override {
        // f stays nullptr when SetUp fails before Create, so the Free is guarded.
        if (f) f->Free();
        DemoDb::TearDown();
    }

    // Parses dd/mm/yyyy and renders the TDateTime's numeric value as text that can be spliced into
    // the INSERT above.
    static std::string Dia(const char* data) { return std::to_string(StrToDateTime(data).value); }

    // Runs the dialog shown, driven by `drive`; the SQL it answers.
    std::string Mostra(std::function<int(TF_FiltroGlobal&, FormDriver&)> drive) {
        // The handler is queued before Filtro(q, false) shows the form, since showing is
        // synchronous; the handler's return becomes the modal result, and mrNone lets the form's
        // own B_OK or B_Cancela decide.
        dialogs.Modal<TF_FiltroGlobal>([this, drive](TF_FiltroGlobal& form) {
            FormDriver d(form);
            return drive(form, d);
        });
        return f->Filtro(q, false);
    }

    // Rows of the statement `sql` with the dialog's parameters bound, as the
    // list binds them.
    std::string Titulos(const std::string& sql) {
        // A fresh query on the same connection; only parameters whose names still occur in the
        // statement are bound, so a parameter edited out of the criterion is skipped rather than
        // failing.
        TQuery r("Data_Base");
        r.SQL.SetText(sql);
        for (const TParametroFiltro& p : f->ParametersValues)
            if (TParam* param = r.Params().FindParam(p.Nome)) {
                // The type is set before the value, so a date is bound as ftDate and not as the
                // Variant's default type.
                param->SetDataType(p.Tipo);
                param->SetValue(p.Valor);
            }
        r.Open();
        std::string out;
        // Each title is followed by ';', so no matching rows gives "" and two rows give "A;B;".
        for (r.First(); !r.Eof(); r.Next())
            out += r.FieldByName("NUMERO_TITULO").AsString() + ";";
        return out;
    }

    // One number, one text and one date column, so each button's per-type handling can be
    // exercised.
    static constexpr const char* kBase =
        "SELECT CODIGO_EMPRESA, NUMERO_TITULO, DATA_VENCIMENTO FROM ZANTO_FIN.LIBERACAO_VENCIMENTO_PAGAR";
    TQuery q{"Data_Base", "Q_Liberacao"};
    TF_FiltroGlobal* f = nullptr;
    // Holds queued answers for input boxes and messages; each Input or Message call is consumed by
    // the next box shown, in order.
    ScriptedResponder dialogs;
};

TEST_F(FiltroDialog, ListsTheQuerysFieldsSortedAndStartsOnTheCriterion) {
    // A descending order entry is stored quoted, with " desc" inside the quotes.
    f->SetOrdem("\"NUMERO_TITULO desc\"");
    f->SetCriterio("CODIGO_EMPRESA = 1");
    Mostra([](TF_FiltroGlobal& form, FormDriver&) {
        // Listed alphabetically, not in kBase's column order (CODIGO_EMPRESA, NUMERO_TITULO,
        // DATA_VENCIMENTO).
        EXPECT_EQ(form.ListFieldWhere->Items().ToVector(),
                  (std::vector<std::string>{"CODIGO_EMPRESA", "DATA_VENCIMENTO", "NUMERO_TITULO"}));
        EXPECT_EQ(form.ListFieldOrder->Items().ToVector(),
                  (std::vector<std::string>{"CODIGO_EMPRESA", "DATA_VENCIMENTO"}))
            << "a field already chosen (descending) is not offered again";
        EXPECT_EQ(form.StrWhere, "CODIGO_EMPRESA = 1");
        EXPECT_EQ(form.Caption(), "Filtro");
        // mrCancel closes without building anything; only the starting state is under test.
        return mrCancel;
    });
}

// ---- the operator buttons ---------------------------------------------------------------

struct BotaoCase {
    const char* name;
    // Object name of the speed button clicked.
    const char* botao;
    const char* titulo; // of the input box
    const char* campo;
    const char* valor;
    // Exact MemoWhere text after the click: a leading space, the field name quoted, and the next
    // free parameter name.
    const char* fragmento;
    // The stored value: text and number fields keep the typed text as a string, while dates become
    // a TDateTime.
    Variant parametro;
    TFieldType tipo;
    // Expected rows when the built statement is run with its parameter bound.
    const char* titulos; // rows of the resulting statement
};

// Makes gtest print the case name instead of the struct's bytes.
void PrintTo(const BotaoCase& c, std::ostream* os) { *os << c.name; }

class FiltroBotao : public FiltroDialog, public ::testing::WithParamInterface<BotaoCase> {};

TEST_P(FiltroBotao, AppendsItsFragmentWithTheValueAsABoundParameter) {
    const BotaoCase& c = GetParam();
    const std::string sql = Mostra([&](TF_FiltroGlobal& form, FormDriver& d) {
        d.Choose("ListFieldWhere", c.campo);
        // Queued before the click, because the button opens its input box while the click is being
        // handled.
        dialogs.Input(c.titulo, std::string(c.valor));
        d.Click(c.botao);
        EXPECT_EQ(d.Text("MemoWhere"), c.fragmento);
        d.Click("B_OK");
        return mrNone;
    });
    ASSERT_EQ(f->ParametersCount(), 1);
    const TParametroFiltro& p = f->ParametersValues[0];
    EXPECT_EQ(p.Nome, "pFiltro1");
    EXPECT_EQ(p.Tipo, c.tipo);
    EXPECT_EQ(p.Valor, c.parametro);
    // Shape of the result: the base wrapped as a derived table X, with the trimmed fragment in
    // parentheses after where.
    EXPECT_EQ(sql, "SELECT * FROM ( " + std::string(kBase) + "\n) X where (" + Trim(c.fragmento) + ")");
    EXPECT_EQ(Titulos(sql), c.titulos);
}

// Built once so each date case compares Variant against the same TDateTime.
const TDateTime k20Fev = StrToDateTime("20/02/2024");

// Traces: <> '1' leaves company 2, so DUP-300; " 20/02/2024 " is trimmed and <= includes NF-200; "
// NF " trims to "NF%"; "%-2%" matches only NF-200; "%00" matches all three; the SQL-looking text
// is one literal that matches no row.
INSTANTIATE_TEST_SUITE_P(
    Botoes, FiltroBotao,
    ::testing::Values(
        BotaoCase{"igual_text", "SpeedButton3", "Valor igual a", "NUMERO_TITULO", "NF-200",
                  " \"NUMERO_TITULO\" = :pFiltro1", Variant("NF-200"), ftString, "NF-200;"},
        BotaoCase{"diferente_number_as_typed", "SpeedButton6", "Diferente de", "CODIGO_EMPRESA", "1",
                  " \"CODIGO_EMPRESA\" <> :pFiltro1", Variant("1"), ftString, "DUP-300;"},
        BotaoCase{"menor_date", "SpeedButton14", "Menor que", "DATA_VENCIMENTO", "20/02/2024",
                  " \"DATA_VENCIMENTO\" < :pFiltro1", Variant(k20Fev), ftDate, "NF-100;"},
        BotaoCase{"menor_ou_igual_date", "SpeedButton13", "Menor ou igual a", "DATA_VENCIMENTO",
                  " 20/02/2024 ", " \"DATA_VENCIMENTO\" <= :pFiltro1", Variant(k20Fev), ftDate,
                  "NF-100;NF-200;"},
        BotaoCase{"maior_number", "SpeedButton16", "Maior que", "CODIGO_EMPRESA", "1",
                  " \"CODIGO_EMPRESA\" > :pFiltro1", Variant("1"), ftString, "DUP-300;"},
        BotaoCase{"maior_ou_igual_text", "SpeedButton15", "Maior ou igual a", "NUMERO_TITULO", "NF-100",
                  " \"NUMERO_TITULO\" >= :pFiltro1", Variant("NF-100"), ftString, "NF-100;NF-200;"},
        BotaoCase{"iniciado_por", "SpeedButton7", "Iniciado por", "NUMERO_TITULO", " NF ",
                  " \"NUMERO_TITULO\" like :pFiltro1", Variant("NF%"), ftString, "NF-100;NF-200;"},
        BotaoCase{"contendo", "SpeedButton11", "Contendo", "NUMERO_TITULO", "-2",
                  " \"NUMERO_TITULO\" like :pFiltro1", Variant("%-2%"), ftString, "NF-200;"},
        BotaoCase{"finalizado_por", "SpeedButton10", "Finalizado por", "NUMERO_TITULO", "00",
                  " \"NUMERO_TITULO\" like :pFiltro1", Variant("%00"), ftString, "NF-100;NF-200;DUP-300;"},
        BotaoCase{"value_that_looks_like_sql_stays_a_value", "SpeedButton3", "Valor igual a", "NUMERO_TITULO",
                  "x' OR '1'='1", " \"NUMERO_TITULO\" = :pFiltro1", Variant("x' OR '1'='1"), ftString, ""}),
    [](const auto& row) { return std::string(row.param.name); });

// BETWEEN is inclusive: 01/02 to 31/03 keeps NF-200 (20/02) and DUP-300 (31/03), and drops NF-100
// (10/01).
TEST_F(FiltroDialog, PeriodAsksBothValuesAndBindsTwoParameters) {
    const std::string sql = Mostra([&](TF_FiltroGlobal&, FormDriver& d) {
        d.Choose("ListFieldWhere", "DATA_VENCIMENTO");
        // The two boxes are answered in the order they are asked: the start value, then the end
        // value.
        dialogs.Input("Valor Inicial", std::string("01/02/2024"))
            .Input("Valor Final", std::string("31/03/2024"));
        d.Click("SpeedButton12");
        EXPECT_EQ(d.Text("MemoWhere"), " \"DATA_VENCIMENTO\" BETWEEN :pFiltro1 AND :pFiltro2");
        d.Click("B_OK");
        return mrNone;
    });
    ASSERT_EQ(f->ParametersCount(), 2);
    EXPECT_EQ(f->ParametersValues[1].Nome, "pFiltro2");
    EXPECT_EQ(f->ParametersValues[1].Valor, Variant(StrToDateTime("31/03/2024")));
    EXPECT_EQ(Titulos(sql), "NF-200;DUP-300;");
}

// Buttons 4 and 5 add the parentheses, 8 and 9 add OR and AND; each piece brings its own spaces,
// hence the doubled spaces. (company 2 OR NF-100) AND like 'D%' leaves only DUP-300.
TEST_F(FiltroDialog, ConnectorsAndParenthesesComposeWithTheComparisons) {
    const std::string sql = Mostra([&](TF_FiltroGlobal&, FormDriver& d) {
        d.Click("SpeedButton4");
        d.Choose("ListFieldWhere", "CODIGO_EMPRESA");
        dialogs.Input("Valor igual a", std::string("2"));
        d.Click("SpeedButton3");
        d.Click("SpeedButton8");
        d.Choose("ListFieldWhere", "NUMERO_TITULO");
        dialogs.Input("Valor igual a", std::string("NF-100"));
        d.Click("SpeedButton3");
        d.Click("SpeedButton5");
        d.Click("SpeedButton9");
        dialogs.Input("Iniciado por", std::string("D"));
        d.Click("SpeedButton7");
        EXPECT_EQ(d.Text("MemoWhere"),
                  " (  \"CODIGO_EMPRESA\" = :pFiltro1 OR  \"NUMERO_TITULO\" = :pFiltro2 )  AND "
                  " \"NUMERO_TITULO\" like :pFiltro3");
        d.Click("B_OK");
        return mrNone;
    });
    EXPECT_EQ(Titulos(sql), "DUP-300;");
}

// Each kind of button fails in its own way: the comparison asks for the value and then complains;
// the period complains without asking; the pattern throws, and the error display shows that
// message untyped.
TEST_F(FiltroDialog, WithoutASelectedFieldNothingIsAppended) {
    Mostra([&](TF_FiltroGlobal& form, FormDriver& d) {
        // The comparison asks first, then says what is missing.
        dialogs.Input("Valor igual a", std::string("1"))
            .Message(MsgDlgType::Error, "Selecione um campo disponível!");
        d.Click("SpeedButton3");
        dialogs.Message(MsgDlgType::Error, "Selecione um campo disponível!");
        d.Click("SpeedButton12");
        // The pattern raises; the error display shows it.
        dialogs.Message("Nenhum campo foi selecionado !");
        d.Click("SpeedButton11");
        EXPECT_EQ(d.Text("MemoWhere"), "");
        EXPECT_EQ(form.ParametersCount(), 0);
        return mrCancel;
    });
}

// Both answers are queued before either click; an empty answer and a cancelled box (nullopt) each
// leave the memo and the parameter list empty.
TEST_F(FiltroDialog, EmptyOrCancelledValueAppendsNothing) {
    Mostra([&](TF_FiltroGlobal& form, FormDriver& d) {
        d.Choose("ListFieldWhere", "NUMERO_TITULO");
        dialogs.Input("Valor igual a", std::string("")).Input("Contendo", std::nullopt);
        d.Click("SpeedButton3");
        d.Click("SpeedButton11");
        EXPECT_EQ(d.Text("MemoWhere"), "");
        EXPECT_EQ(form.ParametersCount(), 0);
        return mrCancel;
    });
}

// Only DD/MM/AAAA is accepted. A day that does not exist, the ISO layout and a trailing time are
// each refused, with one input and one message queued per click.
TEST_F(FiltroDialog, ADateThatDoesNotExistIsRefusedAndNothingAppended) {
    Mostra([&](TF_FiltroGlobal& form, FormDriver& d) {
        d.Choose("ListFieldWhere", "DATA_VENCIMENTO");
        for (const char* errada : {"31/02/2024", "2024-02-01", "01/02/2024 10:00"}) {
            dialogs.Input("Valor igual a", std::string(errada))
                .Message(MsgDlgType::Error, "Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
            d.Click("SpeedButton3");
        }
        EXPECT_EQ(d.Text("MemoWhere"), "");
        EXPECT_EQ(form.ParametersCount(), 0);
        return mrCancel;
    });
}

// The query's own pFiltro1 and pFiltro3 are taken, so the two new parameters are numbered 2 and
// then 4. Two comparisons with no connector between them join with no space added.
TEST_F(FiltroDialog, NewParametersTakeTheLowestFreeNumberAfterTheQuerysOwn) {
    q.Close();
    q.SQL.SetText(std::string(kBase) + " WHERE CODIGO_EMPRESA = :pFiltro1 OR NUMERO_TITULO = :pFiltro3");
    q.ParamByName("pFiltro1").SetAsInteger(1);
    q.ParamByName("pFiltro3").SetAsString("DUP-300");
    q.Open();
    f->SQL_MAINTABLE = q.SQL.Text();
    Mostra([&](TF_FiltroGlobal& form, FormDriver& d) {
        d.Choose("ListFieldWhere", "NUMERO_TITULO");
        dialogs.Input("Valor igual a", std::string("a")).Input("Valor igual a", std::string("b"));
        d.Click("SpeedButton3");
        d.Click("SpeedButton3");
        EXPECT_EQ(d.Text("MemoWhere"), " \"NUMERO_TITULO\" = :pFiltro2 \"NUMERO_TITULO\" = :pFiltro4");
        return mrCancel;
    });
    // The count covers the query's two parameters, copied in with their type and value, plus the
    // two new ones; they remain after the cancel.
    ASSERT_EQ(f->ParametersCount(), 4);
    EXPECT_EQ(f->ParametersValues[0].Nome, "pFiltro1");
    EXPECT_EQ(f->ParametersValues[0].Valor, Variant(1));
    EXPECT_EQ(f->ParametersValues[0].Tipo, ftInteger);
}

// ---- OK: the statements -------------------------------------------------------------------

struct ComandoCase {
    const char* name;
    const char* criterio;
    // Condition set by the caller, ANDed after the criterion.
    const char* extra;
    const char* ordem;
    // The trial's text after the wrapped base; Query1 adds the final newline.
    const char* prova;     // what follows the wrapped base in the trial
    const char* resultado; // ... and in the result
};

void PrintTo(const ComandoCase& c, std::ostream* os) { *os << c.name; }

class FiltroComando : public FiltroDialog, public ::testing::WithParamInterface<ComandoCase> {};

// The trial appends "1 = 0" so the statement is parsed and run but returns no rows, and Query1 is
// closed afterwards. The result has the same text without that condition.
TEST_P(FiltroComando, TrialFetchesNothingAndResultWrapsTheBase) {
    const ComandoCase& c = GetParam();
    f->SetCriterio(c.criterio);
    f->CONDICAO_EXTRA = c.extra;
    f->SetOrdem(c.ordem);
    const std::string sql = Mostra([](TF_FiltroGlobal&, FormDriver& d) {
        d.Click("B_OK");
        return mrNone;
    });
    const std::string base = "SELECT * FROM ( " + std::string(kBase) + "\n) X";
    EXPECT_EQ(f->Query1.SQL.Text(), base + c.prova + "\n");
    EXPECT_FALSE(f->Query1.Active());
    EXPECT_EQ(sql, base + c.resultado);
    EXPECT_EQ(f->ResultCommand, sql);
}

// Traces: blank criterion and blank extra are trimmed away, leaving only the trial's guard; each
// part is parenthesised and joined with AND; the order clause follows a marker comment, with a
// quoted "X desc" entry written as "X" desc.
INSTANTIATE_TEST_SUITE_P(
    Comandos, FiltroComando,
    ::testing::Values(
        ComandoCase{"nothing", "", "", "", " where 1 = 0", ""},
        ComandoCase{"blank_criterion_and_extra", "  \n ", "  ", "", " where 1 = 0", ""},
        ComandoCase{"criterion_only", " CODIGO_EMPRESA = 1 ", "", "", " where (CODIGO_EMPRESA = 1) and 1 = 0",
                    " where (CODIGO_EMPRESA = 1)"},
        ComandoCase{"extra_only", "", "CODIGO_EMPRESA > 0", "", " where (CODIGO_EMPRESA > 0) and 1 = 0",
                    " where (CODIGO_EMPRESA > 0)"},
        ComandoCase{"both", "NUMERO_TITULO LIKE 'NF%'", "CODIGO_EMPRESA = 1", "",
                    " where (NUMERO_TITULO LIKE 'NF%') AND (CODIGO_EMPRESA = 1) and 1 = 0",
                    " where (NUMERO_TITULO LIKE 'NF%') AND (CODIGO_EMPRESA = 1)"},
        ComandoCase{"two_orders_first_descending", "", "", "\"DATA_VENCIMENTO desc\",NUMERO_TITULO",
                    " where 1 = 0/* Clausula ORDER BY */ order by \"DATA_VENCIMENTO\" desc,NUMERO_TITULO",
                    "/* Clausula ORDER BY */ order by \"DATA_VENCIMENTO\" desc,NUMERO_TITULO"},
        ComandoCase{"criterion_and_order", "CODIGO_EMPRESA = 1", "", "NUMERO_TITULO",
                    " where (CODIGO_EMPRESA = 1) and 1 = 0/* Clausula ORDER BY */ order by NUMERO_TITULO",
                    " where (CODIGO_EMPRESA = 1)/* Clausula ORDER BY */ order by NUMERO_TITULO"}),
    [](const auto& row) { return std::string(row.param.name); });

// Adding CODIGO_EMPRESA desc, NUMERO_TITULO and DATA_VENCIMENTO, then removing the first and last
// and adding CODIGO_EMPRESA desc again, gives NUMERO_TITULO then CODIGO_EMPRESA desc. Text order
// is DUP-300, NF-100, NF-200.
TEST_F(FiltroDialog, OrderListIsBuiltWithTheButtonsAndSortsTheRows) {
    const std::string sql = Mostra([&](TF_FiltroGlobal& form, FormDriver& d) {
        // The order lists are on the second page.
        form.PageControl1->SetActivePageIndex(1);
        d.Click("B_adiciona"); // nothing selected: nothing moves
        EXPECT_EQ(form.ListFieldOrderSelect->Items().Count(), 0);
        d.Choose("ListFieldOrder", "CODIGO_EMPRESA");
        d.Check("ckDesc", true);
        d.Click("B_adiciona");
        d.Check("ckDesc", false);
        d.Choose("ListFieldOrder", "NUMERO_TITULO");
        // A double click does what B_adiciona does.
        d.DoubleClick("ListFieldOrder"); // B_adiciona
        d.Choose("ListFieldOrder", "DATA_VENCIMENTO");
        d.Click("B_adiciona");
        EXPECT_EQ(form.Ordem(), "\"CODIGO_EMPRESA desc\",NUMERO_TITULO,DATA_VENCIMENTO");
        d.Choose("ListFieldOrderSelect", "DATA_VENCIMENTO");
        d.DoubleClick("ListFieldOrderSelect"); // B_Remove
        d.Choose("ListFieldOrderSelect", "CODIGO_EMPRESA desc");
        d.Click("B_Remove");
        d.Check("ckDesc", true);
        d.Choose("ListFieldOrder", "CODIGO_EMPRESA");
        d.Click("B_adiciona");
        EXPECT_EQ(form.ListFieldOrder->Items().ToVector(), std::vector<std::string>{"DATA_VENCIMENTO"})
            << "removed entries come back without \" desc\"";
        d.Click("B_OK");
        return mrNone;
    });
    EXPECT_EQ(f->Ordem(), "NUMERO_TITULO,\"CODIGO_EMPRESA desc\"");
    EXPECT_EQ(Titulos(sql), "DUP-300;NF-100;NF-200;");
}

// SpeedButton1 empties the memo; SpeedButton2 restores the criterion set before showing and
// discards whatever was typed since.
TEST_F(FiltroDialog, LimparEmptiesAndRestaurarBringsBackTheStartingCriterion) {
    f->SetCriterio("CODIGO_EMPRESA = 2");
    Mostra([&](TF_FiltroGlobal&, FormDriver& d) {
        d.Click("SpeedButton1");
        EXPECT_EQ(d.Text("MemoWhere"), "");
        d.Type("MemoWhere", "CODIGO_EMPRESA = 1");
        d.Click("SpeedButton2");
        EXPECT_EQ(d.Text("MemoWhere"), "CODIGO_EMPRESA = 2");
        return mrCancel;
    });
}

// "abc" is bound to a numeric column, so the trial fails. The message is kErro followed by the
// database's own text, and the modal result stays mrNone.
TEST_F(FiltroDialog, FailingTrialShowsTheDatabasesMessageAndTheDialogStays) {
    const std::string antes = q.SQL.Text();
    const std::string sql = Mostra([&](TF_FiltroGlobal& form, FormDriver& d) {
        d.Choose("ListFieldWhere", "CODIGO_EMPRESA");
        dialogs.Input("Valor igual a", std::string("abc"));
        d.Click("SpeedButton3");
        dialogs.Message(MsgDlgType::Error, std::string(kErro) + "ORA-01722");
        d.Click("B_OK");
        EXPECT_EQ(form.ModalResult(), mrNone) << "still open";
        // A parameter made earlier and edited away is not bound: no error.
        d.Type("MemoWhere", "CODIGO_EMPRESA = 2");
        d.Click("B_OK");
        return mrNone;
    });
    // The second OK built a statement other than the query's own text.
    EXPECT_NE(sql, antes);
    EXPECT_EQ(Titulos(sql), "DUP-300;");
}

// B_Cancela makes Filtro answer q's text unchanged, even after a criterion was typed.
TEST_F(FiltroDialog, CancelAnswersTheQuerysOwnText) {
    const std::string sql = Mostra([&](TF_FiltroGlobal&, FormDriver& d) {
        d.Type("MemoWhere", "CODIGO_EMPRESA = 2");
        d.Click("B_Cancela");
        return mrNone;
    });
    EXPECT_EQ(sql, q.SQL.Text());
}

// The typed criterion closes the where clause and starts a second statement. It is refused before
// any trial, so Query1's text stays as it was.
TEST_F(FiltroDialog, RefusedCriterionShowsTheFilterErrorAndRunsNothing) {
    const std::string antes = f->Query1.SQL.Text();
    Mostra([&](TF_FiltroGlobal& form, FormDriver& d) {
        d.Type("MemoWhere", "CODIGO_EMPRESA = 1); DELETE FROM ZANTO_FIN.BANCO WHERE (1 = 1");
        dialogs.Message(MsgDlgType::Error, std::string(kErro) + "Critério recusado: ");
        d.Click("B_OK");
        EXPECT_EQ(form.ModalResult(), mrNone);
        return mrCancel;
    });
    EXPECT_EQ(f->Query1.SQL.Text(), antes) << "no trial was run";
    // The bank row read back through NomeBanco still has its name, so the typed DELETE never ran.
    EXPECT_EQ(NomeBanco(237), "Bradesco");
}

TEST_F(FiltroDialog, OrderEntriesThatAreNoColumnAreRefused) {
    // Order entries are checked against the query's columns; one that is no column makes the
    // hidden run show the message and throw EAbort.
    f->SetOrdem("\"NOME; DROP TABLE X\"");
    dialogs.Message(MsgDlgType::Error, "classificação por campo desconhecido");
    EXPECT_THROW(f->Filtro(q, true), EAbort);
}

// Field names the base SQL gives in quotes: with quotes, accents and
// parentheses, and one in lower case.
TEST_F(FiltroDialog, FieldNamesWithQuotesAccentsAndParenthesesStayIdentifiers) {
    q.Close();
    // The aliases have doubled inner quotes, accents, parentheses and lower case. Choosing a field
    // uses the alias with its quotes undoubled.
    q.SQL.SetText("SELECT NUMERO_TITULO \"Título \"\"NF\"\"\", CODIGO_EMPRESA \"Código\", "
                  "DATA_VENCIMENTO \"Vencimento(dia)\", NUMERO_TITULO \"nt\" "
                  "FROM ZANTO_FIN.LIBERACAO_VENCIMENTO_PAGAR");
    q.Open();
    f->SQL_MAINTABLE = q.SQL.Text();
    const std::string sql = Mostra([&](TF_FiltroGlobal& form, FormDriver& d) {
        d.Choose("ListFieldWhere", "Título \"NF\"");
        dialogs.Input("Iniciado por", std::string("NF"));
        d.Click("SpeedButton7");
        // Typed text has to quote the aliases itself.
        d.Type("MemoWhere", d.Text("MemoWhere") + " OR \"nt\" = 'DUP-300' AND \"Código\" > 0");
        form.PageControl1->SetActivePageIndex(1);
        d.Check("ckDesc", true);
        d.Choose("ListFieldOrder", "Código");
        d.Click("B_adiciona");
        d.Check("ckDesc", false);
        d.Choose("ListFieldOrder", "Vencimento(dia)");
        d.Click("B_adiciona");
        d.Click("B_OK");
        return mrNone;
    });
    // The generated fragment and order clause quote each alias, doubling any inner quotes.
    EXPECT_NE(sql.find("(\"Título \"\"NF\"\"\" like :pFiltro1"), std::string::npos) << sql;
    EXPECT_NE(sql.find("order by \"Código\" desc,\"Vencimento(dia)\""), std::string::npos) << sql;
    TQuery r("Data_Base");
    r.SQL.SetText(sql);
    r.ParamByName("pFiltro1").SetAsString("NF%");
    r.Open();
    std::string titulos;
    for (r.First(); !r.Eof(); r.Next())
        titulos += r.FieldByName("nt").AsString() + ";";
    // like 'NF%' OR (nt = DUP-300 AND Código > 0) keeps all three rows. Código desc puts company 2
    // first, and the two company-1 rows then go by due date.
    EXPECT_EQ(titulos, "DUP-300;NF-100;NF-200;");
}

// Whatever the user types in a value box reaches the database as a bound
// value, however it looks.
TEST_F(FiltroDialog, HostileValuesAreBoundAsTheyWereTyped) {
    // Quote tricks, a backslash, a trailing comment, a Unicode apostrophe, a parameter-like name,
    // 100000 characters and an embedded NUL. The explicit length 7 keeps the NUL and what follows;
    // without it the std::string constructor stops at the NUL.
    const std::vector<std::string> valores = {"NF-100' OR '1'='1",
                                              "NF-100\\' --",
                                              "NF-100'); DELETE FROM ZANTO_FIN.BANCO; --",
                                              "' || '",
                                              "NF\u2019100",
                                              ":pFiltro1",
                                              std::string(100000, 'x'),
                                              std::string("NF\0-100", 7)};
    Mostra([&](TF_FiltroGlobal&, FormDriver& d) {
        d.Choose("ListFieldWhere", "NUMERO_TITULO");
        for (const std::string& v : valores) {
            dialogs.Input("Valor igual a", v);
            d.Click("SpeedButton3");
            // An OR after each value, so the final NF-200 comparison is the only one that can
            // match.
            d.Click("SpeedButton8");
        }
        dialogs.Input("Valor igual a", std::string("NF-200"));
        d.Click("SpeedButton3");
        d.Click("B_OK");
        return mrNone;
    });
    // One parameter per value plus NF-200, each holding exactly what was typed.
    ASSERT_EQ(f->ParametersCount(), static_cast<int>(valores.size()) + 1);
    for (std::size_t i = 0; i < valores.size(); ++i)
        EXPECT_EQ(f->ParametersValues[i].Valor, Variant(valores[i])) << i;
    // The typed text never reaches the command; two samples are checked, and only NF-200 comes
    // back.
    EXPECT_EQ(f->ResultCommand.find("OR '1'"), std::string::npos);
    EXPECT_EQ(f->ResultCommand.find("xxx"), std::string::npos);
    EXPECT_EQ(Titulos(f->ResultCommand), "NF-200;");
    EXPECT_EQ(NomeBanco(237), "Bradesco");
}

TEST_F(FiltroDialog, ACriterionBeyondTheLimitIsRefusedBeforeTheDatabaseParsesIt) {
    // Thousands of NOTs once crashed the statement's parser.
    std::string nots;
    // The loop uses <=, so the NOTs alone already exceed kTamanhoMaximoCriterio before the
    // comparison is appended.
    while (nots.size() <= kTamanhoMaximoCriterio)
        nots += "NOT ";
    f->SetCriterio(nots + "CODIGO_EMPRESA = 1");
    dialogs.Message(MsgDlgType::Error, std::string(kErro) + "Critério recusado: critério longo demais");
    EXPECT_THROW(f->Filtro(q, true), EAbort);
    // Query1 was never given a statement, so no trial ran.
    EXPECT_EQ(f->Query1.SQL.Text(), "") << "no trial was run";
}

// ---- hidden ----------------------------------------------------------------------------------

TEST_F(FiltroDialog, HiddenRunBuildsAndTriesWithoutShowing) {
    // Criterion and extra are both set, so the hidden result joins them exactly as OK would.
    f->SetCriterio("NUMERO_TITULO LIKE 'NF%'");
    f->CONDICAO_EXTRA = "CODIGO_EMPRESA = 1";
    // The strict responder fails on any dialog: none is shown.
    const std::string sql = f->Filtro(q, true);
    EXPECT_EQ(sql, "SELECT * FROM ( " + std::string(kBase) +
                       "\n) X where (NUMERO_TITULO LIKE 'NF%') AND (CODIGO_EMPRESA = 1)");
    // The form was never shown.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Titulos(sql), "NF-100;NF-200;");
}

// The extra names a column the query lacks, so the trial fails, the error is shown with no
// database text expected, and EAbort follows.
TEST_F(FiltroDialog, HiddenRunWithAFailingTrialShowsTheErrorAndAborts) {
    f->CONDICAO_EXTRA = "COLUNA_QUE_NAO_HA = 1";
    dialogs.Message(MsgDlgType::Error, kErro);
    EXPECT_THROW(f->Filtro(q, true), EAbort);
    // No result is kept from a failed run.
    EXPECT_EQ(f->ResultCommand, "");
}

// ---- behind the list ---------------------------------------------------------------------------

class ListaFiltro : public DemoDb {
public:
    void SetUp() override {
        DemoDb::SetUp();
        // The factory in place is saved and cleared before the list installs its own, and it is
        // restored in TearDown.
        previous = SetFiltroGlobalFactory(nullptr);
        InstalaFiltroGlobal();
        Lista();
        // sqlite3_total_changes counts rows changed on the connection. It is sampled after the
        // list opens, so only what happens during the test is compared in TearDown.
        escritas = sqlite3_total_changes(handle);
    }
    void TearDown() override {
        EXPECT_EQ(sqlite3_total_changes(handle), escritas) << "the filter only reads";
        SetFiltroGlobalFactory(previous);
        DemoDb::TearDown();
    }

    // Names in the list query's current row order.
    std::string Nomes() {
        TQuery& q = Lista().Q_Bancos;
        std::string out;
        for (q.First(); !q.Eof(); q.Next())
            out += q.FieldByName("NOME").AsString() + ";";
        return out;
    }

    // Drives the list's filter dialog: the criterion typed, then OK.
    void Filtra(const std::string& criterio) {
        // The handler is queued first; B_Filtro then shows the dialog, which types the criterion
        // and presses OK.
        dialogs.Modal<TF_FiltroGlobal>([criterio](TF_FiltroGlobal& form) {
            FormDriver d(form);
            d.Type("MemoWhere", criterio);
            d.Click("B_OK");
            return mrNone;
        });
        Lista().B_Filtro->Click();
    }

    FiltroGlobalFactory previous;
    ScriptedResponder dialogs;
    long long escritas = 0;
};

// Names starting with B, in descending order. The list's own query is rewritten and bound, and the
// criterion and quoted order entry are stored for the next filter.
TEST_F(ListaFiltro, FilterButtonFiltersTheRowsWithTheValueBound) {
    TF_DemoBancos& l = Lista();
    dialogs.Modal<TF_FiltroGlobal>([&](TF_FiltroGlobal& form) {
        FormDriver d(form);
        d.Choose("ListFieldWhere", "NOME");
        dialogs.Input("Iniciado por", std::string("B"));
        d.Click("SpeedButton7");
        form.PageControl1->SetActivePageIndex(1);
        d.Check("ckDesc", true);
        d.Choose("ListFieldOrder", "NOME");
        d.Click("B_adiciona");
        d.Click("B_OK");
        return mrNone;
    });
    l.B_Filtro->Click();
    EXPECT_EQ(l.Q_Bancos.SQL.Text(),
              "SELECT * FROM ( " + BaseDaLista() +
                  ") X where (\"NOME\" like :pFiltro1)/* Clausula ORDER BY */ order by "
                  "\"NOME\" desc\n");
    EXPECT_EQ(l.Q_Bancos.ParamByName("pFiltro1").AsString(), "B%");
    EXPECT_EQ(Nomes(), "Bradesco;Banco do Brasil;");
    EXPECT_EQ(l.GetCriterioFiltro(), " \"NOME\" like :pFiltro1");
    EXPECT_EQ(l.ULTIMO_ORDER_BY_Filtro, "\"NOME desc\"");
}

TEST_F(ListaFiltro, NextFilterStartsFromTheStoredCriterionOrderAndParameters) {
    TF_DemoBancos& l = Lista();
    dialogs.Modal<TF_FiltroGlobal>([&](TF_FiltroGlobal& form) {
        FormDriver d(form);
        d.Choose("ListFieldWhere", "NOME");
        dialogs.Input("Contendo", std::string("a"));
        d.Click("SpeedButton11");
        d.Click("B_OK");
        return mrNone;
    });
    l.B_Filtro->Click();
    // Emits the header's click signal directly, as a title click would, replacing the order with
    // column 0.
    emit l.DBGrid1->horizontalHeader()->sectionClicked(0); // title sort by CODIGO_BANCO
    dialogs.Modal<TF_FiltroGlobal>([&](TF_FiltroGlobal& form) {
        FormDriver d(form);
        // The second dialog opens on the stored criterion, and its order list holds the title
        // sort's column.
        EXPECT_EQ(d.Text("MemoWhere"), " \"NOME\" like :pFiltro1");
        EXPECT_EQ(form.ListFieldOrderSelect->Items().ToVector(), std::vector<std::string>{"CODIGO_BANCO"})
            << "the title sort's column";
        d.Click("SpeedButton9");
        d.Choose("ListFieldWhere", "CODIGO_BANCO");
        dialogs.Input("Maior que", std::string("100"));
        d.Click("SpeedButton16");
        d.Click("B_OK");
        return mrNone;
    });
    l.B_Filtro->Click();
    // The new comparison takes pFiltro2, since the list keeps pFiltro1 from the first filter.
    EXPECT_EQ(l.GetCriterioFiltro(), " \"NOME\" like :pFiltro1 AND  \"CODIGO_BANCO\" > :pFiltro2");
    EXPECT_EQ(l.Q_Bancos.ParamByName("pFiltro1").AsString(), "%a%") << "kept from the first filter";
    EXPECT_EQ(Nomes(), "Bradesco;Itaú;");
}

TEST_F(ListaFiltro, CancelLeavesTheListAsItWas) {
    TF_DemoBancos& l = Lista();
    Filtra("CODIGO_BANCO >= 237");
    const std::string sql = l.Q_Bancos.SQL.Text();
    bool reaberta = false;
    // Any reopen of the list query during the cancelled filter would set reaberta.
    l.Q_Bancos.AfterOpen = [&](TDataSet&) { reaberta = true; };
    dialogs.Modal<TF_FiltroGlobal>([&](TF_FiltroGlobal& form) {
        FormDriver d(form);
        d.Type("MemoWhere", "CODIGO_BANCO = 1");
        d.Choose("ListFieldWhere", "NOME");
        dialogs.Input("Valor igual a", std::string("Itaú"));
        d.Click("SpeedButton3");
        d.Click("B_Cancela");
        return mrNone;
    });
    l.B_Filtro->Click();
    EXPECT_FALSE(reaberta);
    EXPECT_EQ(l.Q_Bancos.SQL.Text(), sql);
    EXPECT_EQ(l.GetCriterioFiltro(), "CODIGO_BANCO >= 237");
    // The parameter made inside the cancelled dialog never reaches the list, because the first
    // filter was typed and bound nothing.
    EXPECT_EQ(l.Q_Bancos.Params().FindParam("pFiltro1"), nullptr);
    EXPECT_EQ(Nomes(), "Bradesco;Itaú;");
}

struct FugaCase {
    const char* name;
    const char* criterio;
};

void PrintTo(const FugaCase& c, std::ostream* os) { *os << c.name; }

class ListaFuga : public ListaFiltro, public ::testing::WithParamInterface<FugaCase> {};

// Each criterion is refused with the filter error, and the dialog stays open until B_Cancela. The
// list's SQL, its stored criterion, its rows and the table's row count are all unchanged.
TEST_P(ListaFuga, CriterionThatEscapesItsConditionIsRefusedAndChangesNothing) {
    TF_DemoBancos& l = Lista();
    Filtra("NOME LIKE 'B%'");
    const std::string sql = l.Q_Bancos.SQL.Text();
    const std::string criterio = l.GetCriterioFiltro();
    ASSERT_EQ(Nomes(), "Banco do Brasil;Bradesco;");
    dialogs.Modal<TF_FiltroGlobal>([&](TF_FiltroGlobal& form) {
        FormDriver d(form);
        d.Type("MemoWhere", GetParam().criterio);
        dialogs.Message(MsgDlgType::Error, std::string(kErro) + "Critério recusado: ");
        d.Click("B_OK");
        EXPECT_EQ(form.ModalResult(), mrNone);
        d.Click("B_Cancela");
        return mrNone;
    });
    l.B_Filtro->Click();
    EXPECT_EQ(l.Q_Bancos.SQL.Text(), sql);
    EXPECT_EQ(l.GetCriterioFiltro(), criterio);
    EXPECT_EQ(Nomes(), "Banco do Brasil;Bradesco;");
    EXPECT_EQ(One("SELECT COUNT(*) FROM ZANTO_FIN.BANCO"), "3");
}

// Cases: a second statement, a closing parenthesis, a comment cutting off what follows, a subquery
// and a union on another table, a column the list lacks, and a sequence read with a side effect.
INSTANTIATE_TEST_SUITE_P(Fugas, ListaFuga,
                         ::testing::Values(FugaCase{"second_statement", "1 = 1; DELETE FROM ZANTO_FIN.BANCO"},
                                           FugaCase{"closing_the_condition", "1 = 1) OR (1 = 1"},
                                           FugaCase{"comment_cutting_the_order", "NOME = 'x' OR 1 = 1 --"},
                                           FugaCase{"subquery_of_another_table",
                                                    "NOME IN (SELECT USUARIO FROM ZANTO.USUARIO_DIREITO)"},
                                           FugaCase{"union_with_another_table",
                                                    "1 = 0) UNION SELECT USUARIO, USUARIO FROM "
                                                    "ZANTO.USUARIO_DIREITO WHERE (1 = 1"},
                                           FugaCase{"column_of_another_table", "USUARIO = 'ZANTO'"},
                                           FugaCase{"sequence_with_side_effect",
                                                    "CODIGO_BANCO < ZANTO_FIN.SQ_TITULO_PAGAR.NEXTVAL"}),
                         [](const auto& row) { return std::string(row.param.name); });

// AplicaFiltro runs hidden: the stored criterion and the given condition are joined, the list is
// reopened, and the condition is stored.
TEST_F(ListaFiltro, AplicaFiltroRunsHiddenWithTheStoredCriterionAndTheCondition) {
    TF_DemoBancos& l = Lista();
    Filtra("NOME LIKE 'B%'");
    l.AplicaFiltro("CODIGO_BANCO > 100"); // no dialog: the strict responder would fail
    EXPECT_EQ(l.Q_Bancos.SQL.Text(),
              "SELECT * FROM ( " + BaseDaLista() + ") X where (NOME LIKE 'B%') AND (CODIGO_BANCO > 100)\n");
    EXPECT_EQ(Nomes(), "Bradesco;");
    EXPECT_EQ(l.ULTIMA_CONDICAO_EXTRA, "CODIGO_BANCO > 100");
}

// A refused stored criterion aborts before anything is rewritten: the SQL stays at the list's
// base, and the condition is not stored.
TEST_F(ListaFiltro, AplicaFiltroWithARefusedStoredCriterionShowsTheErrorAndChangesNothing) {
    TF_DemoBancos& l = Lista();
    l.ULTIMO_CRITERIO_Filtro = "1 = 1; DELETE FROM ZANTO_FIN.BANCO";
    dialogs.Message(MsgDlgType::Error, std::string(kErro) + "Critério recusado: ");
    EXPECT_THROW(l.AplicaFiltro("CODIGO_BANCO > 100"), EAbort);
    EXPECT_EQ(l.Q_Bancos.SQL.Text(), BaseDaLista());
    EXPECT_EQ(l.ULTIMA_CONDICAO_EXTRA, "");
    EXPECT_EQ(Nomes(), "Banco do Brasil;Bradesco;Itaú;");
}

// A condition naming a column that does not exist fails the trial; the list keeps its base SQL and
// all its rows.
TEST_F(ListaFiltro, AplicaFiltroWithAFailingTrialShowsTheErrorAndChangesNothing) {
    TF_DemoBancos& l = Lista();
    dialogs.Message(MsgDlgType::Error, kErro);
    EXPECT_THROW(l.AplicaFiltro("NAO_EXISTE = 1"), EAbort);
    EXPECT_EQ(l.Q_Bancos.SQL.Text(), BaseDaLista());
    EXPECT_EQ(Nomes(), "Banco do Brasil;Bradesco;Itaú;");
}

} // namespace
} // namespace zanto::shell
