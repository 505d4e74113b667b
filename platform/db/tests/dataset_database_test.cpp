// The database component (names, parameters, adopted and own connections,
// flat transactions) and the data source that controls bind to.
#include "dataset_fixture.h"

#include "platform/db/data_source.h"
#include "platform/db/escopo.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace zanto;
using zanto::testing::ErrorOf;

namespace {

// ---- names and parameters --------------------------------------------------------

TEST(Database, NameIsFoundWithoutRegardToCaseAndTheNewestWins) {
    // No component exists yet, so the lookup yields null.
    EXPECT_EQ(TDatabase::Find("Data_Base"), nullptr);
    {
        TDatabase first("Data_Base", "Database1");
        EXPECT_EQ(TDatabase::Find("data_base"), &first);
        EXPECT_EQ(TDatabase::Find("DATA_BASE"), &first);
        {
            // A later component with the same name in another case hides the first while it lives;
            // once it goes, the first is found again.
            TDatabase second("DATA_base");
            EXPECT_EQ(TDatabase::Find("Data_Base"), &second);
        }
        EXPECT_EQ(TDatabase::Find("Data_Base"), &first);
        EXPECT_EQ(TDatabase::Find("Outra"), nullptr);
    }
    EXPECT_EQ(TDatabase::Find("Data_Base"), nullptr);

    // The query is built after every component is gone; the name is looked up only at Open, and
    // the error carries the query's own name.
    TQuery q("Data_Base", "Q_Orfa");
    q.SQL.SetText("SELECT 1 AS X FROM DUAL");
    EXPECT_EQ(ErrorOf([&] { q.Open(); }), "Q_Orfa: database 'Data_Base' not found");
}

TEST(Database, ParametersAreKeyValueLinesChangedOnlyWithoutConnection) {
    TDatabase db("Data_Base");
    // Both line endings split lines and duplicates are kept: the four lines count as four, and the
    // value of the first LANGUAGE line is returned.
    db.SetParamsText("LANGUAGE=3\r\nDEFAULT COMPANY=7\nSERVER NAME=\nLANGUAGE=2\n");
    EXPECT_EQ(db.Params().size(), 4u);
    EXPECT_EQ(db.ParamValue("language"), "3") << "the first line of a name";
    EXPECT_EQ(db.ParamValue("DEFAULT COMPANY"), "7");
    // An empty value and an absent name both read as "".
    EXPECT_EQ(db.ParamValue("SERVER NAME"), "");
    EXPECT_EQ(db.ParamValue("USER NAME"), "");

    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &h), SQLITE_OK);
    db.AdoptHandle(h);
    // While connected, the parameters cannot change and a second adopt is refused, even of the
    // same handle.
    EXPECT_NE(ErrorOf([&] { db.SetParams({"LANGUAGE=1"}); }), "");
    EXPECT_NE(ErrorOf([&] { db.AdoptHandle(h); }), "") << "one connection at a time";
    db.Close();
    db.SetParams({});
    EXPECT_TRUE(db.Params().empty());
    // Closing the raw handle succeeds only if the component left no statement open on it.
    EXPECT_EQ(sqlite3_close(h), SQLITE_OK);
}

// ---- connections -----------------------------------------------------------------

class DatabaseTest : public zanto::testing::DataSetFixture {};

TEST_F(DatabaseTest, AdoptedHandleIsForgottenNeverClosed) {
    int connects = 0;
    // The counter shows that adopting a handle never runs AfterConnect.
    db->AfterConnect = [&](TDatabase&) { ++connects; };
    EXPECT_TRUE(db->Connected());
    EXPECT_FALSE(db->OwnsHandle());
    auto q = ClientQuery();
    q->Open();
    db->Close();
    EXPECT_FALSE(q->Active()) << "closing the component closes its datasets";
    EXPECT_FALSE(db->Connected());
    // Scalar goes through the fixture's raw handle, which stays open after the component forgets
    // it.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM CLIENTE"), "3") << "the host's connection still works";
    EXPECT_EQ(connects, 0) << "no after-connect step on an adopted handle";
    db->AdoptHandle(handle);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
}

// The host syncs again while a screen is open (DBSync closes the component
// and adopts the handle again): the screen's read-only scope still holds on
// the handle; closed with the screen, writes go through again.
TEST_F(DatabaseTest, AnAdoptedHandleForgottenAndTakenAgainKeepsTheOpenScopes) {
    // The read-only scope is created before the handle is dropped and adopted again, and it must
    // still block writes on the raw handle.
    auto escopo = std::make_unique<EscopoSomenteLeitura>(*db, EscopoSomenteLeitura::Motivo::Direitos);
    db->Close();
    db->AdoptHandle(handle);
    EXPECT_FALSE(EscritaPermitida(handle));
    EXPECT_NE(sqlite3_exec(handle, "UPDATE CLIENTE SET NOME = 'X'", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM CLIENTE WHERE NOME = 'X'"), "0");
    escopo.reset();
    EXPECT_TRUE(EscritaPermitida(handle));
    EXPECT_EQ(sqlite3_exec(handle, "UPDATE CLIENTE SET NOME = 'X'", nullptr, nullptr, nullptr), SQLITE_OK);
}

TEST_F(DatabaseTest, CloseDataSetsClosesEveryDatasetOfTheComponent) {
    auto a = ClientQuery();
    // "DATA_BASE" in another case joins the same component.
    TQuery b("DATA_BASE", "Q_B");
    b.SQL.SetText("SELECT NOME FROM CLIENTE");
    // Never opened, so it is not among the two counted datasets.
    TQuery never("Data_Base", "Q_Never");
    a->Open();
    b.Open();
    EXPECT_EQ(db->DataSetCount(), 2) << "a dataset joins the component when it opens";
    db->CloseDataSets();
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(b.Active());
    EXPECT_TRUE(db->Connected());
}

TEST(Database, ConnectsOnItsOwnThroughTheConnectFunctionThenRunsAfterConnect) {
    TDatabase db("Data_Base");
    std::vector<std::string> log;
    // The hook gets the component, so it can read SERVER NAME; it must return the open handle.
    db.Connect = [&](TDatabase& d) {
        log.push_back("connect " + d.ParamValue("SERVER NAME"));
        sqlite3* h = nullptr;
        sqlite3_open(":memory:", &h);
        sqlite3_exec(h, "CREATE TABLE DUAL (DUMMY VARCHAR2(1)); INSERT INTO DUAL VALUES ('X');", nullptr,
                     nullptr, nullptr);
        return h;
    };
    db.AfterConnect = [&](TDatabase& d) {
        // The hook already runs statements of its own on the new connection.
        TQuery q("Data_Base");
        q.SQL.SetText("SELECT DUMMY FROM DUAL");
        q.Open();
        log.push_back("after " + q.FieldByName("DUMMY").AsString() + " " + d.ParamValue("DEFAULT COMPANY"));
    };
    db.SetParams({"SERVER NAME=demo", "DEFAULT COMPANY=7"});

    TQuery q("Data_Base");
    q.SQL.SetText("SELECT DUMMY FROM DUAL");
    q.Open(); // no handle adopted: the component connects by itself
    EXPECT_TRUE(db.OwnsHandle());
    q.Close();
    q.Open();
    // The second Open reuses the owned connection, so connect and after-connect are each logged
    // once.
    EXPECT_EQ(log, (std::vector<std::string>{"connect demo", "after X 7"}));
    db.Close();
    EXPECT_FALSE(db.Connected());
}

TEST(Database, FailingAfterConnectLeavesNoConnection) {
    TDatabase db("Data_Base");
    db.Connect = [](TDatabase&) {
        sqlite3* h = nullptr;
        sqlite3_open(":memory:", &h);
        return h;
    };
    db.AfterConnect = [](TDatabase&) { throw EDatabaseError(1031, "insufficient privileges"); };
    // The hook's error comes out unchanged, and the connection it was given does not stay up.
    EXPECT_EQ(ErrorOf([&] { db.Open(); }), "ORA-01031: insufficient privileges");
    EXPECT_FALSE(db.Connected());
}

TEST(Database, DefaultConnectOpensTheServerNameFile) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("zanto_dataset_connect_" + std::to_string(::getpid()) + ".db"))
                                 .string();
    // The file is removed first, so the first Open with a path finds it missing.
    std::remove(path.c_str());
    TDatabase db("Data_Base");
    EXPECT_EQ(ErrorOf([&] { db.Open(); }), "Database 'Data_Base': no SERVER NAME to connect to");
    db.SetParams({"SERVER NAME=" + path});
    EXPECT_NE(ErrorOf([&] { db.Open(); }).find("cannot open"), std::string::npos)
        << "a missing file is not created";

    sqlite3* h = nullptr;
    // The file is created through raw SQLite; only now can the component open it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &h), SQLITE_OK);
    sqlite3_exec(h, "CREATE TABLE T (N NUMBER); INSERT INTO T VALUES (5);", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    db.Open();
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT N FROM T");
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 5);
    q.Close();
    db.Close();
    std::remove(path.c_str());
}

// ---- transactions ----------------------------------------------------------------

TEST_F(DatabaseTest, TransactionsAreFlatAndEachStatementCommitsOutsideThem) {
    // A second connection sees what is committed.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zanto_dataset_tx_" + std::to_string(::getpid()) + ".db"))
            .string();
    std::remove(path.c_str());
    // The adopted in-memory handle is dropped for a file, so that a second connection can see what
    // is committed.
    db->Close();
    db->SetParams({"SERVER NAME=" + path});
    {
        sqlite3* h = nullptr;
        sqlite3_open(path.c_str(), &h);
        sqlite3_exec(h, "CREATE TABLE T (N NUMBER)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // seen counts rows through the other connection, so it shows only committed rows.
    auto seen = [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(other, "SELECT COUNT(*) FROM T", -1, &st, nullptr);
        sqlite3_step(st);
        int n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    };

    TQuery ins("Data_Base");
    ins.SQL.SetText("INSERT INTO T (N) VALUES (:N)");
    ins.ParamByName("N").SetAsInteger(1);
    ins.ExecSQL();
    EXPECT_FALSE(db->InTransaction());
    // Outside a transaction each statement commits at once.
    EXPECT_EQ(seen(), 1) << "auto-commit outside a transaction";

    db->StartTransaction();
    EXPECT_TRUE(db->InTransaction());
    // Transactions do not nest: a second start is refused.
    EXPECT_EQ(ErrorOf([&] { db->StartTransaction(); }),
              "Database 'Data_Base': a transaction is already active");
    ins.ExecSQL();
    db->Rollback();
    // The rollback discards the second insert, so the count stays 1.
    EXPECT_EQ(seen(), 1);
    db->StartTransaction();
    ins.ExecSQL();
    db->Commit();
    EXPECT_EQ(seen(), 2);
    // Commit and Rollback both raise without an active transaction.
    EXPECT_EQ(ErrorOf([&] { db->Commit(); }), "Database 'Data_Base': no transaction is active");
    EXPECT_NE(ErrorOf([&] { db->Rollback(); }), "");

    sqlite3_close(other);
    db->Close();
    std::remove(path.c_str());
    // The file connection closed with db->Close, so the fixture's handle is adopted again for its
    // tear-down.
    db->AdoptHandle(handle); // for the fixture's tear-down
}

// ---- data sources ----------------------------------------------------------------

struct RecordingLink : TDataLink {
    std::vector<std::string> log;

protected:
    void ActiveChanged() override { log.push_back(Active() ? "active" : "inactive"); }
    void EditingChanged() override { log.push_back(Editing() ? "editing" : "browsing"); }
    void DataSetScrolled() override { log.push_back("scrolled"); }
    // A null field means the whole record changed; otherwise the field's name is logged.
    void RecordChanged(TField* f) override { log.push_back(f ? "field " + f->FieldName() : "record"); }
    void UpdateData() override { log.push_back("update"); }
};

TEST_F(DatabaseTest, DataSourceTellsItsLinksWhatHappens) {
    auto q = ClientQuery();
    TDataSource ds(q.get(), "DS_Cliente");
    RecordingLink link;
    link.SetDataSource(&ds);
    int stateChanges = 0;
    ds.OnStateChange = [&](TDataSource&) { ++stateChanges; };

    q->Open();
    q->Next();
    q->Edit();
    q->FieldByName("NOME").SetAsString("Bruna");
    q->Post();
    q->DisableControls();
    q->First();
    q->Next();
    q->EnableControls();
    q->Close();
    // The expected list reads as follows. Edit gives "editing" and "record". The field write gives
    // "field NOME". Post gives "update", "browsing" and "record". The moves made while controls
    // are disabled log nothing, and EnableControls adds one "record". Close gives "inactive".
    EXPECT_EQ(link.log, (std::vector<std::string>{"active", "scrolled", "editing", "record", "field NOME",
                                                  "update", "browsing", "record", "record", "inactive"}));
    // Only a lower bound is checked: open, edit, post and close each change state at least once.
    EXPECT_GE(stateChanges, 4);
}

TEST_F(DatabaseTest, AutoEditPutsTheDataSetIntoEditForAControl) {
    auto q = ClientQuery();
    TDataSource ds(q.get());
    TFieldDataLink edit;
    edit.SetDataSource(&ds);
    edit.SetFieldName("NOME");
    std::string shown;
    std::string typed;
    edit.OnDataChange = [&] { shown = edit.Field() ? edit.Field()->AsString() : "<none>"; };
    edit.OnUpdateData = [&] { edit.Field()->SetAsString(typed); };
    q->Open();
    EXPECT_EQ(shown, "Ana");

    // The user types: the control asks for edit, keeps the text, and the
    // post asks it to write the text into the field.
    ASSERT_TRUE(edit.Edit());
    EXPECT_EQ(q->State(), dsEdit);
    typed = "Ana Rosa";
    // Marking the link modified makes Post call OnUpdateData, which writes the typed text before
    // the record is stored.
    edit.SetModified();
    q->Post();
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Ana Rosa");
    EXPECT_EQ(shown, "Ana Rosa");
    EXPECT_FALSE(edit.Modified());

    ds.AutoEdit = false;
    // With AutoEdit off, the request is refused and the dataset stays in dsBrowse.
    EXPECT_FALSE(edit.Edit());
    EXPECT_EQ(q->State(), dsBrowse);
    q->Next();
    // Scrolling fires OnDataChange, so the control shows the next row.
    EXPECT_EQ(shown, "Bruno");
}

TEST_F(DatabaseTest, EitherSideMayGoFirst) {
    RecordingLink link;
    {
        auto q = ClientQuery();
        TDataSource ds(q.get());
        link.SetDataSource(&ds);
        q->Open();
        q.reset(); // the dataset goes before its source
        // Destroying the dataset first clears the source's pointer and makes the link inactive.
        EXPECT_EQ(ds.DataSet(), nullptr);
        EXPECT_FALSE(link.Active());
    } // the source goes before its link
    // Destroying the source first leaves the link with no source.
    EXPECT_EQ(link.DataSource(), nullptr);

    auto q = ClientQuery();
    {
        TDataSource ds(q.get());
        TFieldDataLink f;
        f.SetDataSource(&ds);
        q->Open();
    }
    // The source and field link are gone while the query lives on, and moving still works.
    q->Next(); // nothing dangles
    EXPECT_EQ(q->RecNo(), 2);
}

} // namespace
