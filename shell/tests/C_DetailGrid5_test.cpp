// The second family's record screen, driven as its screens are used: an
// agency of the bank on the demonstration record screen, opened from the
// agency grid's pop-up menu; and its title sort on a grid of its own.
#include "T_DemoFixture.h"

#include "platform/core/error.h"
#include "platform/ui/menus.h"
#include "platform/ui/translation.h"

#include <QHeaderView>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

using AgencyScreen = DemoDb;

// Reads bank 237's agencies straight from the table rather than from the screen's query, so a test
// sees only what was really written. Each row is joined as "agency name city" with "; " between
// rows, in SEQUENCIAL_AGENCIA order, which is why a newly added agency such as 0512 appears last.
std::string Agencias(DemoDb& t) {
    return t.One("SELECT GROUP_CONCAT(AGENCIA || ' ' || NOME || ' ' || CIDADE, '; ') FROM "
                 "(SELECT * FROM ZANTO_FIN.AGENCIA WHERE CODIGO_BANCO = 237 ORDER BY SEQUENCIAL_AGENCIA)");
}

// The bank 237 shown for Alter, with `drive` run on its record screen.
void NoBanco237(DemoDb& t, ScriptedResponder& dialogs,
                std::function<void(TF_DemoBanco&, FormDriver&)> drive) {
    // Positions the list on bank 237 before Alter is clicked, so the record screen opens on that
    // bank.
    t.VaiPara(237);
    // The bank screen always answers mrCancel, so the bank row itself is not saved. Anything the
    // tests find in the table afterwards was written by the child screens or the delete entries
    // while `drive` ran.
    dialogs.Modal<TF_DemoBanco>([drive](TF_DemoBanco& f) {
        FormDriver d(f);
        drive(f, d);
        return mrCancel;
    });
    F_DemoBancos->B_Altera->Click();
}

TEST_F(AgencyScreen, AddsAnAgencyFromTheChildGridsMenu) {
    ScriptedResponder dialogs;
    NoBanco237(*this, dialogs, [&](TF_DemoBanco& banco, FormDriver& d) {
        dialogs.Modal<TF_DemoAgencia5>([&](TF_DemoAgencia5& f) {
            FormDriver a(f);
            // The agency screen works on the bank screen's own detail query, not on a copy of its
            // own.
            EXPECT_EQ(f.MainTable, &banco.Q_Agencias);
            EXPECT_EQ(a.ActiveName(), "E_Agencia");
            a.Type("E_Agencia", "0512");
            a.Type("E_NomeAgencia", "Alphaville");
            a.Type("E_Cidade", "Barueri"); // still in the edit when Grava is clicked
            a.Click("B_Grava");
            return mrNone;
        });
        d.Focus("DBGrid_Agencias");
        d.Shortcut("Ins"); // the grid's Adiciona1, not the form's Novo1
        // The two seeded agencies plus the new one make 3. No pending updates means the insert was
        // applied, not left in the cache.
        EXPECT_EQ(banco.Q_Agencias.RecordCount(), 3);
        EXPECT_FALSE(banco.Q_Agencias.UpdatesPending());
    });
    EXPECT_EQ(Agencias(*this), "0001 Centro Osasco; 3380 Paulista São Paulo; 0512 Alphaville Barueri");
}

// The bank is still in insert when Adiciona1 is clicked. The agency can only be added once bank
// 104 exists, so the bank is saved first and the agency is written under it.
TEST_F(AgencyScreen, AgencyOfABankStillBeingInsertedSavesTheBankFirst) {
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& banco) {
        FormDriver d(banco);
        d.Type("E_Codigo", "104");
        d.Type("E_Nome", "Caixa");
        dialogs.Modal<TF_DemoAgencia5>([](TF_DemoAgencia5& f) {
            FormDriver a(f);
            a.Type("E_Agencia", "0001");
            a.Click("B_Grava");
            return mrNone;
        });
        d.Click("Adiciona1");
        EXPECT_EQ(banco.MainTable->State(), dsEdit) << "saved, then back into edit";
        return mrCancel;
    });
    Lista().B_Novo->Click();
    EXPECT_EQ(NomeBanco(104), "Caixa");
    EXPECT_EQ(One("SELECT AGENCIA FROM ZANTO_FIN.AGENCIA WHERE CODIGO_BANCO = 104"), "0001");
}

TEST_F(AgencyScreen, DeleteFromTheMenuAsksItsOwnQuestion) {
    ScriptedResponder dialogs;
    NoBanco237(*this, dialogs, [&](TF_DemoBanco& banco, FormDriver& d) {
        EXPECT_TRUE(banco.Q_Agencias.Locate("AGENCIA", {Variant("0001")}));
        // Only this exact confirmation is scripted. Answering mrYes deletes agency 0001 and leaves
        // one row.
        dialogs.Message(MsgDlgType::Confirmation, "Deseja excluir registro?", mrYes);
        d.Click("Exclui1");
        EXPECT_EQ(banco.Q_Agencias.RecordCount(), 1);
    });
    EXPECT_EQ(Agencias(*this), "3380 Paulista São Paulo");
}

// The name is the test suffix, retorno is the answer handed in place of asking, and deleted is
// whether a row should be gone afterwards.
struct SilentDeleteCase {
    const char* name;
    int retorno;
    bool deleted;
};

class AgencySilentDelete : public DemoDb, public ::testing::WithParamInterface<SilentDeleteCase> {};

TEST_P(AgencySilentDelete, TakesRetornoAsTheAnswerWithoutAsking) {
    ScriptedResponder dialogs;
    NoBanco237(*this, dialogs, [&](TF_DemoBanco& banco, FormDriver&) {
        // false skips the question, and retorno stands in as the answer.
        F_DemoAgencia5->ExcluiRegistro(banco.Q_Agencias, false, GetParam().retorno);
    });
    // The whole table starts with two agencies. Only mrYes removes one, and mrNo and mrOk both
    // keep both rows.
    EXPECT_EQ(One("SELECT COUNT(*) FROM ZANTO_FIN.AGENCIA"), GetParam().deleted ? "1" : "2");
}

INSTANTIATE_TEST_SUITE_P(Retorno, AgencySilentDelete,
                         ::testing::Values(SilentDeleteCase{"Yes_6_deletes", mrYes, true},
                                           SilentDeleteCase{"No_keeps", mrNo, false},
                                           SilentDeleteCase{"Ok_keeps", mrOk, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The city is typed but not yet posted when Esc is pressed, and the close question still sees it
// as a change. Cancel leaves the screen open with focus back in the edit. A later Yes on B_Sair
// saves, and the row located as 0001 is the one with SEQUENCIAL_AGENCIA 1.
TEST_F(AgencyScreen, CloseQuestionCountsTheTextStillInTheEdit) {
    ScriptedResponder dialogs;
    NoBanco237(*this, dialogs, [&](TF_DemoBanco& banco, FormDriver& d) {
        dialogs.Modal<TF_DemoAgencia5>([&](TF_DemoAgencia5& f) {
            FormDriver a(f);
            a.Type("E_Cidade", "Carapicuíba");
            dialogs.Message(MsgDlgType::Confirmation, "Dados alterados. Deseja gravar o registro?", mrCancel);
            a.Shortcut("Esc");
            EXPECT_FALSE(f.ModalEnded()) << "Cancel keeps the screen open";
            EXPECT_EQ(a.ActiveName(), "E_Cidade") << "the edit has its focus back";
            dialogs.Message("Dados alterados", mrYes);
            a.Click("B_Sair");
            return mrNone;
        });
        EXPECT_TRUE(banco.Q_Agencias.Locate("AGENCIA", {Variant("0001")}));
        d.Click("Modifica1");
    });
    EXPECT_EQ(One("SELECT CIDADE FROM ZANTO_FIN.AGENCIA WHERE SEQUENCIAL_AGENCIA = 1"), "Carapicuíba");
}

TEST_F(AgencyScreen, QuestionsFollowTheLanguage) {
    struct Case {
        int language;
        const char* excluir;
        const char* gravar;
    };
    for (const Case& c :
         {Case{LanguagePortuguese, "Deseja excluir registro?", "Dados alterados. Deseja gravar o registro?"},
          Case{LanguageSpanish, "Desea borrar el registro?", "Desea gravar el registro?"},
          Case{LanguageEnglish, "Do you delete record?", "Do you save record?"}}) {
        SCOPED_TRACE(LanguageName(c.language));
        // Both question strings are read again after each language switch. That is why IDS_0 and
        // IDS_1 return the text of the current language rather than a cached one.
        SetLanguage(c.language);
        EXPECT_EQ(TF_DetailGrid5::IDS_0(), c.excluir);
        EXPECT_EQ(TF_DetailGrid5::IDS_1(), c.gravar);
    }
    // Other tests match Portuguese messages, so the language is put back even if a case above
    // failed.
    SetLanguage(LanguagePortuguese);
}

TEST_F(AgencyScreen, ExecutaOnExitLeavesAnyControlAndComesBack) {
    ScriptedResponder dialogs;
    NoBanco237(*this, dialogs, [&](TF_DemoBanco& banco, FormDriver& d) {
        dialogs.Modal<TF_DemoAgencia5>([&](TF_DemoAgencia5& f) {
            FormDriver a(f);
            int exits = 0;
            // The handler captures `exits`, a local of this lambda. It is cleared before the
            // lambda returns, otherwise the close path would call into a dead frame.
            f.E_Agencia->OnExit = [&](TObject*) { ++exits; };
            a.Type("E_Agencia", "9999");
            // ExecutaOnExit runs the focused edit's OnExit once, which posts "9999" to the field,
            // and then returns focus to the same edit.
            f.ExecutaOnExit();
            EXPECT_EQ(exits, 1);
            EXPECT_EQ(banco.Q_Agencias.FieldByName("AGENCIA").AsString(), "9999");
            EXPECT_EQ(a.ActiveName(), "E_Agencia");
            f.E_Agencia->OnExit = nullptr;
            // Answering No to the close question discards the typed 9999, so the row still reads
            // 0001 afterwards.
            dialogs.Message("Dados alterados", mrNo);
            return mrCancel;
        });
        EXPECT_TRUE(banco.Q_Agencias.Locate("AGENCIA", {Variant("0001")}));
        d.Click("Modifica1");
        EXPECT_EQ(banco.Q_Agencias.FieldByName("AGENCIA").AsString(), "0001");
    });
}

// The OnExit handler logs each city it sees and aborts on "Recusada". This makes the number of
// exit steps, and what a refusal does, observable.
TEST_F(AgencyScreen, NewRightAfterTypingRunsTheExitStepOnceAndARefusalKeepsTheRow) {
    ScriptedResponder dialogs;
    NoBanco237(*this, dialogs, [&](TF_DemoBanco& banco, FormDriver& d) {
        dialogs.Modal<TF_DemoAgencia5>([&](TF_DemoAgencia5& f) {
            FormDriver a(f);
            std::vector<std::string> seen;
            f.E_Cidade->OnExit = [&](TObject*) {
                const std::string cidade = banco.Q_Agencias.FieldByName("CIDADE").AsString();
                seen.push_back(cidade);
                if (cidade == "Recusada") Abort();
            };
            a.Type("E_Agencia", "0512");
            a.Type("E_NomeAgencia", "Alphaville");
            EXPECT_TRUE(a.TypeAndStay("E_Cidade", "Recusada"));
            // Clicking New with E_Cidade focused runs the exit step once. The Abort refuses the
            // save, and the typed row stays in insert with focus back in the city edit.
            a.Click("B_Novo");
            EXPECT_EQ(seen, std::vector<std::string>{"Recusada"});
            EXPECT_EQ(banco.Q_Agencias.State(), dsInsert) << "the refused row stays as typed";
            EXPECT_EQ(banco.Q_Agencias.FieldByName("AGENCIA").AsString(), "0512");
            EXPECT_EQ(a.ActiveName(), "E_Cidade");
            EXPECT_TRUE(a.TypeAndStay("E_Cidade", "Barueri"));
            a.Click("B_Novo");
            // Once for the click; the new row's show then moves the focus on (a
            // focus change of its own, over the empty row).
            EXPECT_EQ(seen, (std::vector<std::string>{"Recusada", "Barueri", ""}));
            EXPECT_EQ(banco.Q_Agencias.State(), dsInsert) << "saved, and a new row follows";
            // The handler captures `seen` and `banco`, so it must not outlive this lambda.
            f.E_Cidade->OnExit = nullptr;
            return mrCancel;
        });
        d.Click("Adiciona1");
    });
    EXPECT_EQ(Agencias(*this), "0001 Centro Osasco; 3380 Paulista São Paulo; 0512 Alphaville Barueri");
}

// ---- title sort of the second family ---------------------------------------------------------

struct SortCase {
    const char* name;
    const char* sql;
    const char* campo;
    // sql is the input statement, campo the clicked column, and expected the full rewritten text.
    const char* expected;
};

// Without a marker, a WHERE marker, an ORDER BY marker and a quoted ORDER BY are appended. With a
// marker, everything from the last marker's line onward is replaced; for example, ORDER BY "A"
// becomes ORDER BY "B". The marker inside the subquery in the third case shares its line with
// other text, so only the last one cuts and the output equals the input. A quote inside a column
// name is doubled.
const SortCase kSortCases[] = {
    {"no_marker_adds_the_where_marker", "SELECT A, B\nFROM T\nWHERE A = 1\n", "B",
     "SELECT A, B\nFROM T\nWHERE A = 1\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"B\"\n"},
    {"marker_cuts_from_its_last_line_on", "SELECT A\nFROM T\n/* Clausula ORDER BY */\nORDER BY \"A\"\n", "B",
     "SELECT A\nFROM T\n/* Clausula ORDER BY */\nORDER BY \"B\"\n"},
    {"the_last_of_two_markers_counts",
     "SELECT * FROM (SELECT A FROM T /* Clausula ORDER BY */ ORDER BY A) X\n/* Clausula ORDER BY */\nORDER "
     "BY \"A\"\n",
     "A",
     "SELECT * FROM (SELECT A FROM T /* Clausula ORDER BY */ ORDER BY A) X\n/* Clausula ORDER BY */\nORDER "
     "BY \"A\"\n"},
    {"inner_quotes_are_doubled", "SELECT 1 \"X\"\"Y\" FROM DUAL\n", "X\"Y",
     "SELECT 1 \"X\"\"Y\" FROM DUAL\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"X\"\"Y\"\n"},
};

class SecondFamilySort : public ::testing::TestWithParam<SortCase> {};

TEST_P(SecondFamilySort, RewritesTheLines) {
    // Pure text rewriting, so this fixture needs no database.
    EXPECT_EQ(SqlOrdenadoPorColuna(GetParam().sql, GetParam().campo), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondFamilySort, ::testing::ValuesIn(kSortCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A second-family screen with a grid of its own, as attachment screens have.
class TF_ComGrade5 : public TF_DetailGrid5 {
public:
    // The query has a WHERE but no marker, so the first title click takes the append path shown in
    // the first sort case. Q and DS are default-initialised members, which exist before this body
    // runs.
    explicit TF_ComGrade5(TComponent* owner) : TF_DetailGrid5(owner) {
        Q.SQL.SetText("SELECT CODIGO_BANCO, NOME\nFROM ZANTO_FIN.BANCO\nWHERE CODIGO_BANCO > 0\n");
        grade = new TDBGrid(ClientAreaWidget());
        grade->SetDataSource(&DS);
        grade->Columns().Add("CODIGO_BANCO", "Código");
        grade->Columns().Add("NOME", "Nome");
        // Title clicks go to the second family's CliqueTitulo.
        grade->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };
    }
    TQuery Q{"Data_Base", "Q"};
    TDataSource DS{&Q, "DS"};
    TDBGrid* grade;
};

TEST_F(DemoDb, SecondFamilyTitleClickSortsWithoutToggle) {
    TF_ComGrade5* f = Create<TF_ComGrade5>(nullptr);
    f->Q.Open();
    // The loop leaves the cursor at Eof, which is fine here because the next click re-opens the
    // query.
    auto nomes = [&] {
        std::string out;
        for (f->Q.First(); !f->Q.Eof(); f->Q.Next())
            out += f->Q.FieldByName("NOME").AsString() + ";";
        return out;
    };
    // Section 1 is NOME, since columns were added in the order CODIGO_BANCO, then NOME.
    emit f->grade->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(f->Q.SQL.Text(), "SELECT CODIGO_BANCO, NOME\nFROM ZANTO_FIN.BANCO\nWHERE CODIGO_BANCO > 0\n"
                               "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NOME\"\n");
    EXPECT_EQ(nomes(), "Banco do Brasil;Bradesco;Itaú;");
    emit f->grade->horizontalHeader()->sectionClicked(1);
    // A second click on the same title rewrites to the same ascending ORDER BY and does not switch
    // to descending.
    EXPECT_EQ(nomes(), "Banco do Brasil;Bradesco;Itaú;") << "no toggle: ascending again";
    emit f->grade->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(f->Q.SQL.Text(), "SELECT CODIGO_BANCO, NOME\nFROM ZANTO_FIN.BANCO\nWHERE CODIGO_BANCO > 0\n"
                               "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"CODIGO_BANCO\"\n");
    // The query is re-opened after each rewrite, not left closed.
    EXPECT_TRUE(f->Q.Active());
    f->Free();
}

} // namespace
} // namespace zanto::shell
