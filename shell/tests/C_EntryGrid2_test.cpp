// The base list, through the demonstration list: rights, title sort, the
// filter and the listing behind their seams (with fakes here), the Enter rule.
#include "T_DemoFixture.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/ui/cx_grid.h"
#include "platform/ui/menus.h"

#include <QApplication>
#include <QHeaderView>

namespace zanto::shell {
namespace {

using testing::FormDriver;
using testing::ScriptedResponder;

using ListScreen = DemoDb;

// ---- rights ------------------------------------------------------------------------------

struct RightsCase {
    // Each row supplies the user the fixture logs in as and what that user should see. novo and
    // exclui are the expected enabled state of both the insert and delete buttons and their menu
    // items. altera is the expected caption of the update button, which stays enabled either way.
    const char* name;
    const char* user;
    bool novo, exclui;
    const char* altera;
};

class ListRights : public DemoDb, public ::testing::WithParamInterface<RightsCase> {};

// The rights are read when the list is shown. They enable or disable insert and delete. For update
// they change only the caption. The remaining checks show that Q_Bancos is opened only after the
// rights, becomes the filter's query, and that its text is kept as the base SQL.
TEST_P(ListRights, ComeFromTheStandInPackageAtShow) {
    const RightsCase& c = GetParam();
    User(c.user);
    TF_DemoBancos& l = Lista();
    EXPECT_EQ(l.B_Novo->Enabled(), c.novo);
    EXPECT_EQ(l.Item(l.Novo1)->Enabled(), c.novo);
    EXPECT_EQ(l.B_Exclui->Enabled(), c.exclui);
    EXPECT_EQ(l.Item(l.Exclui1)->Enabled(), c.exclui);
    EXPECT_EQ(l.B_Altera->Caption(), c.altera);
    EXPECT_TRUE(l.B_Altera->Enabled());
    EXPECT_TRUE(l.Item(l.Altera1)->Enabled());
    EXPECT_TRUE(l.Q_Bancos.Active()) << "MainTable opens after the rights";
    EXPECT_EQ(l.MainTableFiltro, &l.Q_Bancos);
    EXPECT_EQ(l.GetSQLPrincipal(), BaseDaLista());
}

// CONSULTA keeps the update button enabled but captioned &Visualiza, and RESTRITO loses insert and
// delete. OUTRO is expected to see the same as ZANTO, with everything enabled and captioned
// &Altera.
INSTANTIATE_TEST_SUITE_P(
    Users, ListRights,
    ::testing::Values(RightsCase{"all_rights", "ZANTO", true, true, "&Altera"},
                      RightsCase{"no_update_views", "CONSULTA", true, true, "&Visualiza"},
                      RightsCase{"no_insert_no_delete", "RESTRITO", false, false, "&Altera"},
                      RightsCase{"user_without_a_row", "OUTRO", true, true, "&Altera"}),
    [](const auto& row) { return std::string(row.param.name); });

// Dropping the rights table makes reading the rights fail. The exception must leave OnShow while
// Q_Bancos is still closed, which proves the rights are read before MainTable opens.
TEST_F(ListScreen, RightsThatCannotBeReadStopTheShowBeforeMainTableOpens) {
    Exec("DROP TABLE ZANTO.USUARIO_DIREITO");
    CreateForm(nullptr, F_DemoBancos);
    EXPECT_THROW(F_DemoBancos->OnShow(F_DemoBancos.get()), std::exception);
    EXPECT_FALSE(F_DemoBancos->Q_Bancos.Active());
}

// The list is shown for real through ShowModal. ScriptedResponder runs the lambda as the list's
// modal body, and a nested Modal answers the record screen opened from inside it.
TEST_F(ListScreen, ShownModallyItIsDrivenLikeAnyScreen) {
    CreateForm(nullptr, F_DemoBancos);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBancos>([&](TF_DemoBancos& l) {
        FormDriver d(l);
        // Positions the list on bank 341, so the double-click below edits that row.
        EXPECT_TRUE(l.Q_Bancos.Locate("CODIGO_BANCO", {Variant(341)}));
        // Registered before the double-click, so this handler answers the record screen the click
        // opens. It renames the bank and saves through B_Grava.
        dialogs.Modal<TF_DemoBanco>([](TF_DemoBanco& f) {
            FormDriver r(f);
            r.Type("E_Nome", "Itaú Unibanco");
            r.Click("B_Grava");
            return mrNone;
        });
        d.DoubleClick("DBGrid1"); // clicks B_Altera
        // The offscreen platform activates no window when a modal one goes
        // (a desktop gives the list its activation back): the list's
        // shortcuts need it.
        l.activateWindow();
        QApplication::processEvents();
        d.Focus("DBGrid1");
        // Selects the second column before Enter, so a column move would be visible in the check
        // below.
        l.DBGrid1->SetSelectedIndex(1);
        d.Key(VK_RETURN);
        EXPECT_EQ(l.DBGrid1->SelectedIndex(), 1) << "Enter on a list never moves the grid's column";
        // Alt+F4 is Sair1's shortcut. It closes the list so that ShowModal returns.
        d.Shortcut("Alt+F4"); // Sair1
        return mrNone;
    });
    F_DemoBancos->ShowModal();
    // Read after ShowModal returns, so the name saved inside the nested screen must already be in
    // the database.
    EXPECT_EQ(NomeBanco(341), "Itaú Unibanco");
}

// Freeing the list closes its MainTable, which the AfterClose hook records. It also nils the
// global pointers of both record screens, F_DemoBanco and F_DemoAgencia5.
TEST_F(ListScreen, DestroyClosesMainTableAndReleasesTheRecordScreen) {
    TF_DemoBancos& l = Lista();
    EXPECT_TRUE(F_DemoBanco);
    EXPECT_TRUE(F_DemoAgencia5);
    TQuery& q = l.Q_Bancos;
    bool closed = false;
    // The hook captures the local flag by reference. The flag outlives the FreeAndNil call, so the
    // close that runs during destruction can still set it.
    q.AfterClose = [&](TDataSet&) { closed = true; };
    FreeAndNil(F_DemoBancos);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(F_DemoBanco);
    EXPECT_FALSE(F_DemoAgencia5);
}

// A list of agencies paired with the second family's record screen, and one
// that names no record screen.
class TF_ListaAgencias : public TF_EntryGrid2 {
public:
    // comRegistro chooses the setup. With it, ParDoRegistro pairs the list with F_DemoAgencia5;
    // the next test shows this makes the list that screen's owner, points DS_Agencia at Q and sets
    // MainTable to Q. Without it, only MainTable is set and no record screen exists.
    TF_ListaAgencias(TComponent* owner, bool comRegistro) : TF_EntryGrid2(owner) {
        Q.SQL.SetText(
            "SELECT SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME, CIDADE FROM ZANTO_FIN.AGENCIA\n"
            "ORDER BY AGENCIA");
        // Update and delete are keyed on the old SEQUENCIAL_AGENCIA, and only NOME is written.
        // With cached updates and U as the update object, the record screen's post and the list's
        // delete reach the table through these statements.
        U.ModifySQL.SetText("UPDATE ZANTO_FIN.AGENCIA SET NOME = :NOME WHERE SEQUENCIAL_AGENCIA = "
                            ":OLD_SEQUENCIAL_AGENCIA");
        U.DeleteSQL.SetText(
            "DELETE FROM ZANTO_FIN.AGENCIA WHERE SEQUENCIAL_AGENCIA = :OLD_SEQUENCIAL_AGENCIA");
        Q.SetCachedUpdates(true);
        Q.SetUpdateObject(&U);
        if (comRegistro)
            ParDoRegistro(Q, F_DemoAgencia5, &TF_DemoAgencia5::DS_Agencia, nullptr);
        else
            MainTable = &Q;
    }
    // Members are constructed before the constructor body runs, so Q and U exist when the body
    // configures them.
    TQuery Q{"Data_Base", "Q"};
    TUpdateSQL U{"U"};
};

// One paired list goes through a full round trip. It edits through the record screen, deletes
// after confirming, and on Free takes the record screen with it.
TEST_F(ListScreen, PairedWithASecondFamilyRecordItHandsOverItsRowsAndFreesIt) {
    auto* l = new TF_ListaAgencias(nullptr, true);
    l->DoCreate();
    ASSERT_TRUE(F_DemoAgencia5);
    EXPECT_EQ(F_DemoAgencia5->Owner(), l);
    EXPECT_EQ(F_DemoAgencia5->DS_Agencia.DataSet(), &l->Q);
    EXPECT_EQ(l->MainTable, &l->Q);
    l->OnShow(l);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoAgencia5>([&](TF_DemoAgencia5& a) {
        FormDriver r(a);
        // The record screen works on the list's own query, already put into edit mode by B_Altera
        // before the screen appears.
        EXPECT_EQ(a.MainTable, &l->Q);
        EXPECT_EQ(l->Q.State(), dsEdit);
        r.Type("E_NomeAgencia", "Centro Novo");
        r.Click("B_Grava");
        return mrNone;
    });
    l->B_Altera->Click();
    // Q is ordered by AGENCIA and was just opened, so the edited row is the first one, expected to
    // be agency 0001.
    EXPECT_EQ(One("SELECT NOME FROM ZANTO_FIN.AGENCIA WHERE AGENCIA = '0001'"), "Centro Novo");
    // Scripted before the click because the confirmation is shown inside it. Answering mrYes lets
    // the delete go ahead.
    dialogs.Message(MsgDlgType::Confirmation, "Deseja excluir registro?", mrYes);
    l->B_Exclui->Click();
    // The table holds two agencies, as the next test shows, so one delete leaves "1".
    EXPECT_EQ(One("SELECT COUNT(*) FROM ZANTO_FIN.AGENCIA"), "1");
    l->Free();
    EXPECT_FALSE(F_DemoAgencia5);
}

// With no record screen, the three buttons must neither throw nor touch the data. Q stays in
// browse and both agency rows remain.
TEST_F(ListScreen, WithoutARecordScreenItsButtonsDoNothing) {
    auto* l = new TF_ListaAgencias(nullptr, false);
    l->DoCreate();
    l->OnShow(l);
    EXPECT_NO_THROW(l->B_Novo->Click());
    EXPECT_NO_THROW(l->B_Altera->Click());
    EXPECT_NO_THROW(l->B_Exclui->Click());
    EXPECT_EQ(l->Q.State(), dsBrowse);
    EXPECT_EQ(One("SELECT COUNT(*) FROM ZANTO_FIN.AGENCIA"), "2");
    l->Free();
}

// ---- title sort --------------------------------------------------------------------------

constexpr const char* kBase = "SELECT CODIGO_BANCO, NOME\nFROM ZANTO_FIN.BANCO\n";

// sql is the query text before the click and campo the field clicked. alterna says whether a
// repeated click flips direction. expected is the whole rewritten text.
struct TitleCase {
    const char* name;
    const char* sql;
    const char* campo;
    bool alterna;
    const char* expected;
};

// Text without the marker is wrapped as SELECT * FROM (text) X, followed by the marker and a new
// ORDER BY. Text with the marker keeps everything before the first marker and replaces the rest. A
// quoted field tagged ASC flips to DESC and back, a different field starts at ASC, and an untagged
// ORDER BY A DESC also yields ASC. Without the toggle no direction word or tag is written. A quote
// inside the name is doubled, so A"B becomes "A""B".
const TitleCase kTitleCases[] = {
    {"first_click_wraps_and_sorts_ascending", kBase, "NOME", true,
     "SELECT * FROM (SELECT CODIGO_BANCO, NOME\nFROM ZANTO_FIN.BANCO\n) X\n/* Clausula ORDER BY */\n"
     "ORDER BY \"NOME\" ASC /* ORDER ASC */\n"},
    {"ascending_turns_descending",
     "SELECT * FROM (T) X\n/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */\n", "NOME", true,
     "SELECT * FROM (T) X\n/* Clausula ORDER BY */\nORDER BY \"NOME\" DESC /* ORDER DESC */\n"},
    {"descending_turns_ascending",
     "SELECT * FROM (T) X\n/* Clausula ORDER BY */\nORDER BY \"NOME\" DESC /* ORDER DESC */\n", "NOME", true,
     "SELECT * FROM (T) X\n/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */\n"},
    {"another_column_starts_ascending",
     "SELECT * FROM (T) X\n/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */\n", "CODIGO_BANCO",
     true, "SELECT * FROM (T) X\n/* Clausula ORDER BY */\nORDER BY \"CODIGO_BANCO\" ASC /* ORDER ASC */\n"},
    {"marker_present_is_not_wrapped_again",
     "SELECT A FROM T\nWHERE A > 0\n/* Clausula ORDER BY */\nORDER BY A DESC\n", "A", true,
     "SELECT A FROM T\nWHERE A > 0\n/* Clausula ORDER BY */\nORDER BY \"A\" ASC /* ORDER ASC */\n"},
    {"everything_from_the_first_marker_goes",
     "SELECT A FROM T /* Clausula ORDER BY */ ORDER BY B\n/* Clausula ORDER BY */\nORDER BY C\n", "A", true,
     "SELECT A FROM T \n/* Clausula ORDER BY */\nORDER BY \"A\" ASC /* ORDER ASC */\n"},
    {"without_toggle_no_direction_words",
     "SELECT * FROM (T) X\n/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */\n", "NOME", false,
     "SELECT * FROM (T) X\n/* Clausula ORDER BY */\nORDER BY \"NOME\"\n"},
    {"inner_quotes_are_doubled", kBase, "A\"B", false,
     "SELECT * FROM (SELECT CODIGO_BANCO, NOME\nFROM ZANTO_FIN.BANCO\n) X\n/* Clausula ORDER BY */\nORDER BY "
     "\"A\"\"B\"\n"},
};

class ListTitleSql : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ListTitleSql, RewritesTheText) {
    const TitleCase& c = GetParam();
    EXPECT_EQ(SqlOrdenadoPorTitulo(c.sql, c.campo, c.alterna), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListTitleSql, ::testing::ValuesIn(kTitleCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Walks the query from First to Eof and appends each NOME followed by ';'. Three banks ascending
// give "Banco do Brasil;Bradesco;Itaú;". The cursor is left at Eof.
std::string Nomes(TQuery& q) {
    std::string out;
    for (q.First(); !q.Eof(); q.Next())
        out += q.FieldByName("NOME").AsString() + ";";
    return out;
}

// Clicking section 1 three times wraps the base SQL, then goes ASC, DESC, ASC. The reversed names
// show that each click also reopens the query. Each click stores the quoted field as the order the
// filter dialog will receive, and clicking section 0 replaces it with CODIGO_BANCO.
TEST_F(ListScreen, TitleClicksToggleTheDirectionAndSeedTheFilterOrder) {
    TF_DemoBancos& l = Lista();
    QHeaderView* titles = l.DBGrid1->horizontalHeader();
    emit titles->sectionClicked(1);
    EXPECT_EQ(l.Q_Bancos.SQL.Text(), "SELECT * FROM (" + BaseDaLista() +
                                         ") X\n"
                                         "/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */\n");
    EXPECT_EQ(Nomes(l.Q_Bancos), "Banco do Brasil;Bradesco;Itaú;");
    EXPECT_EQ(l.ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    emit titles->sectionClicked(1);
    EXPECT_EQ(l.Q_Bancos.SQL.Text(),
              "SELECT * FROM (" + BaseDaLista() +
                  ") X\n"
                  "/* Clausula ORDER BY */\nORDER BY \"NOME\" DESC /* ORDER DESC */\n");
    EXPECT_EQ(Nomes(l.Q_Bancos), "Itaú;Bradesco;Banco do Brasil;");
    emit titles->sectionClicked(1);
    EXPECT_EQ(l.Q_Bancos.SQL.Text(), "SELECT * FROM (" + BaseDaLista() +
                                         ") X\n"
                                         "/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */\n");
    emit titles->sectionClicked(0);
    EXPECT_EQ(l.ULTIMO_ORDER_BY_Filtro, "\"CODIGO_BANCO\"");
    EXPECT_TRUE(l.Q_Bancos.Active());
}

TEST_F(ListScreen, TitleClickOnDefaultColumnsSeedsTheFilterOrderFromTheClickedField) {
    // Default columns are rebuilt when the query reopens: the clicked one is
    // gone by the time the filter order is seeded.
    TF_DemoBancos& l = Lista();
    // Clearing the columns leaves the grid on default columns, one per field, so header section 1
    // still means NOME.
    l.DBGrid1->Columns().Clear();
    ASSERT_FALSE(l.DBGrid1->Columns().Defined());
    ASSERT_EQ(l.DBGrid1->Columns().Count(), l.Q_Bancos.FieldCount());
    emit l.DBGrid1->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(l.ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    EXPECT_EQ(Nomes(l.Q_Bancos), "Banco do Brasil;Bradesco;Itaú;");
    emit l.DBGrid1->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(l.ULTIMO_ORDER_BY_Filtro, "\"CODIGO_BANCO\"");
}

// The SQL is set before OnShow, so the text taken at show already holds the marker. The first
// click keeps the part before the marker. Because the old ORDER BY carries no direction tag, the
// click sorts ascending instead of flipping DESC.
TEST_F(ListScreen, TitleClickOnAListWhoseSqlHoldsTheMarkerReplacesWhatFollows) {
    CreateForm(nullptr, F_DemoBancos);
    TF_DemoBancos& l = *F_DemoBancos;
    l.Q_Bancos.SQL.SetText(
        "SELECT CODIGO_BANCO, NOME\nFROM ZANTO_FIN.BANCO\n/* Clausula ORDER BY */\nORDER BY NOME DESC\n");
    l.OnShow(&l);
    EXPECT_EQ(Nomes(l.Q_Bancos), "Itaú;Bradesco;Banco do Brasil;");
    emit l.DBGrid1->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(l.Q_Bancos.SQL.Text(), "SELECT CODIGO_BANCO, NOME\nFROM ZANTO_FIN.BANCO\n/* Clausula ORDER BY "
                                     "*/\nORDER BY \"NOME\" ASC /* ORDER ASC */\n");
    EXPECT_EQ(Nomes(l.Q_Bancos), "Banco do Brasil;Bradesco;Itaú;");
}

// Header clicks on the record screen's agency grid sort that screen's query. Two clicks on the
// same section give the same text with no direction word, so there is no toggle.
TEST_F(ListScreen, OrdenaGridColunaSortsAnotherScreensGridWithoutToggle) {
    TF_DemoBancos& l = Lista();
    VaiPara(237);
    ScriptedResponder dialogs;
    dialogs.Modal<TF_DemoBanco>([&](TF_DemoBanco& f) {
        emit f.DBGrid_Agencias->horizontalHeader()->sectionClicked(2);
        emit f.DBGrid_Agencias->horizontalHeader()->sectionClicked(2);
        EXPECT_EQ(f.Q_Agencias.SQL.Text(),
                  "SELECT * FROM (SELECT SEQUENCIAL_AGENCIA, CODIGO_BANCO, AGENCIA, NOME, CIDADE\nFROM "
                  "ZANTO_FIN.AGENCIA\n"
                  "WHERE CODIGO_BANCO = :CODIGO_BANCO\n) X\n/* Clausula ORDER BY */\nORDER BY \"CIDADE\"\n");
        // The rewritten query still filters by :CODIGO_BANCO. The parameter's value survives the
        // reopen, so only this bank's two agencies return.
        EXPECT_EQ(f.Q_Agencias.RecordCount(), 2) << "the parameter kept its value";
        EXPECT_EQ(f.Q_Agencias.FieldByName("CIDADE").AsString(), "Osasco");
        return mrCancel;
    });
    l.B_Altera->Click();
    // Sorting a grid that is not the list's filter query leaves the list's stored filter order
    // empty.
    EXPECT_EQ(l.ULTIMO_ORDER_BY_Filtro, "") << "not the list's filter query";
}

// ---- the filter, through a fake dialog ------------------------------------------------------

struct FakeFiltroLog {
    // The counters show each dialog is built and freed exactly once per use. The strings capture
    // what the list passed in, and oculto records whether Filtro was asked to run hidden.
    int created = 0;
    int freed = 0;
    std::string sqlMainTable, criterio, condicao, ordem;
    bool oculto = false;
};

class FakeFiltro : public IFiltroGlobal {
public:
    FakeFiltro(FakeFiltroLog& log, std::function<std::string(TQuery&)> answer,
               std::vector<TParametroFiltro> params)
        : log_(log), answer_(std::move(answer)), params_(std::move(params)) {
        ++log_.created;
    }
    ~FakeFiltro() override { ++log_.freed; }
    void SetSQLMainTable(const std::string& sql) override { log_.sqlMainTable = sql; }
    void SetCriterio(const std::string& c) override { log_.criterio = c; }
    void SetCondicaoExtra(const std::string& c) override { log_.condicao = c; }
    void SetOrdem(const std::string& o) override { log_.ordem = o; }
    // Records the hidden flag and returns whatever the test's answer gives. A returned text the
    // list treats as unchanged means the dialog was cancelled.
    std::string Filtro(TQuery& q, bool oculto) override {
        log_.oculto = oculto;
        return answer_(q);
    }
    // Criterio and Ordem are fixed. After an accepted filter, the list reads them back into
    // GetCriterioFiltro and ULTIMO_ORDER_BY_Filtro.
    std::string Criterio() const override { return "\"NOME\" like :pFiltro1"; }
    std::string Ordem() const override { return "NOME desc"; }
    std::vector<TParametroFiltro> Parametros() const override { return params_; }

private:
    FakeFiltroLog& log_;
    std::function<std::string(TQuery&)> answer_;
    std::vector<TParametroFiltro> params_;
};

class ListFilter : public DemoDb {
public:
    // Swaps in a factory that builds fakes from this fixture's log, answer and params. They are
    // read through this when the dialog is made, so tests may set them after SetUp. The AfterOpen
    // hook is installed after Lista() has already opened Q_Bancos, so opens counts only reopens.
    void SetUp() override {
        DemoDb::SetUp();
        previous =
            SetFiltroGlobalFactory([this] { return std::make_unique<FakeFiltro>(log, answer, params); });
        Lista().Q_Bancos.AfterOpen = [this](TDataSet&) { ++opens; };
    }
    void TearDown() override {
        SetFiltroGlobalFactory(previous);
        DemoDb::TearDown();
    }
    FiltroGlobalFactory previous;
    FakeFiltroLog log;
    std::function<std::string(TQuery&)> answer;
    std::vector<TParametroFiltro> params;
    int opens = 0;
};

// The text the fake dialog returns for an accepted filter: the base wrapped and restricted by the
// fake's fixed criterion.
std::string Filtrado(const std::string& base) {
    return "SELECT * FROM ( " + base + ") X where (\"NOME\" like :pFiltro1)";
}

// The answer differs from the query text only in letter case, yet it counts as unchanged. Nothing
// reopens, the criterion stays "antes" and the SQL stays the base.
TEST_F(ListFilter, CancelledDialogLeavesTheListAsItWas) {
    TF_DemoBancos& l = Lista();
    l.ULTIMO_CRITERIO_Filtro = "antes";
    // The dialog gives the query's own text back, in another letter case.
    answer = [](TQuery& q) { return UpperCase(q.SQL.Text()); };
    l.B_Filtro->Click();
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(log.freed, 1);
    EXPECT_FALSE(log.oculto);
    EXPECT_EQ(opens, 0) << "not reopened";
    EXPECT_EQ(l.ULTIMO_CRITERIO_Filtro, "antes");
    EXPECT_EQ(l.Q_Bancos.SQL.Text(), BaseDaLista());
}

// The dialog receives the base SQL, last criterion, extra condition and last order. The accepted
// text is installed and pFiltro1 is bound as a string to "B%", so the reopened list holds the two
// banks starting with B.
TEST_F(ListFilter, NewSqlBindsTheReturnedParametersByNameAndTypeAndReopens) {
    TF_DemoBancos& l = Lista();
    l.ULTIMO_CRITERIO_Filtro = "critério anterior";
    l.ULTIMO_ORDER_BY_Filtro = "\"NOME\"";
    l.ULTIMA_CONDICAO_EXTRA = "CODIGO_BANCO > 0";
    const std::string filtrado = Filtrado(BaseDaLista());
    answer = [filtrado](TQuery&) { return filtrado; };
    params = {TParametroFiltro{Variant("B%"), "pFiltro1", ftString},
              TParametroFiltro{Variant(5), "pFiltro2", ftInteger}}; // no longer in the SQL: ignored
    l.B_Filtro->Click();
    EXPECT_EQ(log.sqlMainTable, BaseDaLista());
    EXPECT_EQ(log.criterio, "critério anterior");
    EXPECT_EQ(log.condicao, "CODIGO_BANCO > 0");
    EXPECT_EQ(log.ordem, "\"NOME\"");
    EXPECT_EQ(log.freed, 1);
    EXPECT_EQ(opens, 1);
    // The stored SQL text gains a trailing newline relative to the string the dialog returned.
    EXPECT_EQ(l.Q_Bancos.SQL.Text(), filtrado + "\n");
    EXPECT_EQ(l.Q_Bancos.ParamByName("pFiltro1").DataType(), ftString);
    EXPECT_EQ(Nomes(l.Q_Bancos), "Banco do Brasil;Bradesco;");
    EXPECT_EQ(l.GetCriterioFiltro(), "\"NOME\" like :pFiltro1");
    EXPECT_EQ(l.ULTIMO_ORDER_BY_Filtro, "NOME desc");
    EXPECT_EQ(l.ULTIMA_CONDICAO_EXTRA, "CODIGO_BANCO > 0") << "only AplicaFiltro stores the condition";
    EXPECT_EQ(l.GetSQLPrincipal(), BaseDaLista()) << "the base stays the text taken at show";
}

// AplicaFiltro runs the same dialog hidden with the condition as its extra condition. Unlike
// B_Filtro, it stores that condition in ULTIMA_CONDICAO_EXTRA.
TEST_F(ListFilter, AplicaFiltroRunsTheDialogHiddenAndKeepsItsCondition) {
    TF_DemoBancos& l = Lista();
    answer = [base = BaseDaLista()](TQuery&) {
        return "SELECT * FROM ( " + base + ") X where (CODIGO_BANCO > 100)";
    };
    l.AplicaFiltro("CODIGO_BANCO > 100");
    EXPECT_TRUE(log.oculto);
    EXPECT_EQ(log.condicao, "CODIGO_BANCO > 100");
    EXPECT_EQ(l.ULTIMA_CONDICAO_EXTRA, "CODIGO_BANCO > 100");
    EXPECT_EQ(Nomes(l.Q_Bancos), "Bradesco;Itaú;");
}

// EAbort thrown from the hidden run reaches the caller, yet the dialog is still freed. The
// condition is not stored and the query is not reopened.
TEST_F(ListFilter, DialogIsFreedWhenItsHiddenTrialAbandons) {
    TF_DemoBancos& l = Lista();
    answer = [](TQuery&) -> std::string { throw EAbort(); };
    EXPECT_THROW(l.AplicaFiltro("X = 1"), EAbort);
    EXPECT_EQ(log.freed, 1);
    EXPECT_EQ(l.ULTIMA_CONDICAO_EXTRA, "");
    EXPECT_EQ(opens, 0);
}

// With no factory, the button reports through the scripted message, while AplicaFiltro throws
// instead. In both cases the SQL stays the base.
TEST_F(ListScreen, FilterWithoutTheDialogSaysSo) {
    TF_DemoBancos& l = Lista();
    const FiltroGlobalFactory previous = SetFiltroGlobalFactory(nullptr);
    ScriptedResponder dialogs;
    dialogs.Message("Filtro não disponível.");
    l.B_Filtro->Click();
    EXPECT_THROW(l.AplicaFiltro("X = 1"), Exception);
    EXPECT_EQ(l.Q_Bancos.SQL.Text(), BaseDaLista());
    SetFiltroGlobalFactory(previous);
}

// ---- the listing, through a fake report -----------------------------------------------------

struct FakeListagemLog {
    std::vector<std::string> calls;
    int freed = 0;
};

class FakeListagem : public IListagem {
public:
    // Logs which kind of report was asked for first: Listagem as "TF_Listagem", any other kind as
    // "TF_Listagem5". Later calls append after it, so the log keeps the full call order.
    FakeListagem(FakeListagemLog& log, TipoListagem tipo, std::string falha)
        : log_(log), falha_(std::move(falha)) {
        log_.calls.push_back(tipo == TipoListagem::Listagem ? "TF_Listagem" : "TF_Listagem5");
    }
    ~FakeListagem() override { ++log_.freed; }
    void CriaRelatorio(TDBGrid&) override { Call("grid"); }
    void CriaRelatorio(TcxGridTableView&) override { Call("table view"); }
    void CriaRelatorio(TcxGridBandedTableView&) override { Call("banded view"); }
    void SetTitulo(const std::string& t) override { Call("title " + t); }
    void Preview() override { Call("preview"); }

private:
    // Logs the step, then throws if it is the step chosen to fail. The log therefore shows how far
    // the list got before the failure.
    void Call(const std::string& what) {
        log_.calls.push_back(what);
        if (what == falha_) throw Exception("falhou: " + what);
    }
    FakeListagemLog& log_;
    std::string falha_;
};

struct PrintCase {
    const char* name;
    // Each flag says whether Grid, cxGridTV and cxGridBandTV are set. calls is the expected report
    // log.
    bool grid, tv, band;
    std::vector<std::string> calls;
};

class ListPrint : public DemoDb, public ::testing::WithParamInterface<PrintCase> {
public:
    void SetUp() override {
        DemoDb::SetUp();
        previous = SetListagemFactory(
            [this](TipoListagem t) { return std::make_unique<FakeListagem>(log, t, falha); });
    }
    void TearDown() override {
        SetListagemFactory(previous);
        DemoDb::TearDown();
    }
    ListagemFactory previous;
    FakeListagemLog log;
    std::string falha;
};

// Calls the base B_PrintClick directly. The first set source wins in the order grid, table view,
// banded view: the grid uses the Listagem kind and the views the other kind. With no source, no
// report is made, so nothing is freed.
TEST_P(ListPrint, PicksTheGridThenTheTableViewThenTheBandedView) {
    const PrintCase& c = GetParam();
    TF_DemoBancos& l = Lista();
    QWidget* area = l.ClientAreaWidget();
    l.Grid = c.grid ? l.DBGrid1 : nullptr;
    l.cxGridTV = c.tv ? new TcxGridDBTableView(area) : nullptr;
    l.cxGridBandTV = c.band ? new TcxGridDBBandedTableView(area) : nullptr;
    l.TF_EntryGrid2::B_PrintClick(&l);
    EXPECT_EQ(log.calls, c.calls);
    EXPECT_EQ(log.freed, c.calls.empty() ? 0 : 1);
}

const std::vector<std::string> kGridCalls{"TF_Listagem", "grid", "title Listagem Bancos", "preview"};
const std::vector<std::string> kTvCalls{"TF_Listagem5", "table view", "title Listagem Bancos", "preview"};
const std::vector<std::string> kBandCalls{"TF_Listagem5", "banded view", "title Listagem Bancos", "preview"};

INSTANTIATE_TEST_SUITE_P(Choices, ListPrint,
                         ::testing::Values(PrintCase{"all_three_the_grid", true, true, true, kGridCalls},
                                           PrintCase{"views_the_table_view", false, true, true, kTvCalls},
                                           PrintCase{"only_the_banded_view", false, false, true, kBandCalls},
                                           PrintCase{"none_nothing", false, false, false, {}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ListScreen, ReportIsFreedAlsoWhenBuildingOrPreviewFails) {
    // One pass fails while building from the grid, the other at preview. A fresh log and factory
    // are used per pass, and the previous factory is restored at its end.
    for (const char* falha : {"grid", "preview"}) {
        SCOPED_TRACE(falha);
        FakeListagemLog log;
        const ListagemFactory previous =
            SetListagemFactory([&](TipoListagem t) { return std::make_unique<FakeListagem>(log, t, falha); });
        // The exception must escape the click, and the check below shows the report was still
        // freed.
        EXPECT_THROW(Lista().B_Print->Click(), Exception); // the demonstration list sets Grid
        EXPECT_EQ(log.freed, 1);
        SetListagemFactory(previous);
    }
}

// With no listing factory, printing throws nothing.
TEST_F(ListScreen, PrintWithoutTheListingsDoesNothing) {
    const ListagemFactory previous = SetListagemFactory(nullptr);
    EXPECT_NO_THROW(Lista().B_Print->Click());
    SetListagemFactory(previous);
}

} // namespace
} // namespace zanto::shell
