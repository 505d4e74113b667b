// Datasets under the sequences screens really run: a row changed several
// times before one apply, failed applies, events that act on datasets,
// binds of Null and '' and database components coming and going.
#include "dataset_fixture.h"

#include "platform/db/data_source.h"
#include "platform/db/stored_proc.h"

#include <new>
#include <string>
#include <vector>

using namespace zanto;
using zanto::testing::ErrorOf;

namespace {

// Adds three helpers: a save in the order the record screens use, a walk that lists rows as the
// dataset shows them, and a read of the table straight through SQLite that no dataset cache can
// colour.
class DataSetReview : public zanto::testing::DataSetFixture {
protected:
    // The save frame of the record screens.
    void Save(TDataSet& q) {
        // A transaction the caller already opened is joined rather than nested; the commit below
        // ends it either way.
        if (!db->InTransaction()) db->StartTransaction();
        try {
            // A row still in edit or insert is posted first, so a test may call Save right after
            // setting fields, as the Append without Post further down does.
            if (q.State() == dsEdit || q.State() == dsInsert) q.Post();
            q.ApplyUpdates();
            if (db->InTransaction()) db->Commit();
        } catch (...) {
            // Any failure in post, apply or commit rolls back whatever the apply already wrote and
            // rethrows. CommitUpdates is then skipped, so the cached changes stay pending for a
            // retry or for CancelUpdates.
            if (db->InTransaction()) db->Rollback();
            throw;
        }
        // Only after a successful commit are the cached changes accepted, which makes the saved
        // values the originals for the next apply.
        q.CommitUpdates();
    }

    // Lists rows as CODIGO:NOME joined by commas, e.g. 1:Ana,2:Bruno,3:Célia. It moves the cursor
    // and leaves the dataset at Eof.
    std::string Names(TDataSet& q) {
        std::string out;
        for (q.First(); !q.Eof(); q.Next())
            out += (out.empty() ? "" : ",") + q.FieldByName("CODIGO").AsString() + ":" +
                   q.FieldByName("NOME").AsString();
        return out;
    }

    // Reads the table in key order through the raw handle, so it shows what was really written, in
    // the same format as Names.
    std::string Stored() {
        std::string out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle, "SELECT CODIGO, NOME FROM CLIENTE ORDER BY CODIGO", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out += (out.empty() ? "" : ",") + std::to_string(sqlite3_column_int(st, 0)) + ":" +
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
        return out;
    }
};

// ---- one row changed several times before the apply ----------------------------

TEST_F(DataSetReview, RowChangedSeveralTimesIsWrittenOnceFromItsFirstOriginal) {
    // Each case changes the fixture's three rows in one cached session and gives the table
    // expected after a single Save.
    struct Case {
        const char* name;
        void (*change)(TQuery&);
        const char* stored;
    };
    const Case cases[] = {
        {"insert, edit, delete: nothing reaches the database",
         [](TQuery& q) {
             // A row inserted and deleted within the same cache never reached the table, so the
             // apply must write nothing at all for it.
             q.Append();
             q.FieldByName("CODIGO").SetAsInteger(4);
             q.FieldByName("NOME").SetAsString("Davi");
             q.Post();
             q.Edit();
             q.FieldByName("NOME").SetAsString("Davi Lucas");
             q.Post();
             q.Delete();
         },
         "1:Ana,2:Bruno,3:Célia"},
        {"edit of an inserted row: one insert with the last values",
         [](TQuery& q) {
             // The later edit folds into the pending insert: one INSERT with the last name, and no
             // UPDATE against a row that is not yet stored.
             q.Append();
             q.FieldByName("CODIGO").SetAsInteger(4);
             q.FieldByName("NOME").SetAsString("Davi");
             q.Post();
             q.Edit();
             q.FieldByName("NOME").SetAsString("Davi Lucas");
             q.Post();
         },
         "1:Ana,2:Bruno,3:Célia,4:Davi Lucas"},
        {"key changed twice: found by the key as read",
         [](TQuery& q) {
             // Original key 1 is kept through both edits; the update must find the row by it,
             // since neither 10 nor 20 exists in the table. Row 1 ends as 20:Ana Maria.
             q.Edit();
             q.FieldByName("CODIGO").SetAsInteger(10);
             q.Post();
             q.Edit();
             q.FieldByName("CODIGO").SetAsInteger(20);
             q.FieldByName("NOME").SetAsString("Ana Maria");
             q.Post();
         },
         "2:Bruno,3:Célia,20:Ana Maria"},
        {"key changed, then the row deleted: deleted by the key as read",
         [](TQuery& q) {
             // The delete must use key 1 as read; by 10 it would remove nothing and Ana would stay
             // stored.
             q.Edit();
             q.FieldByName("CODIGO").SetAsInteger(10);
             q.Post();
             q.Delete();
         },
         "2:Bruno,3:Célia"},
        {"delete, then a new row under the same key",
         [](TQuery& q) {
             // A delete and an insert of the same key: they must be written so that the new row
             // does not collide with the stored key 1.
             q.Delete();
             q.Append();
             q.FieldByName("CODIGO").SetAsInteger(1);
             q.FieldByName("NOME").SetAsString("Outra Ana");
             q.Post();
         },
         "1:Outra Ana,2:Bruno,3:Célia"},
    };
    // The fixture's own SetUp already ran for the first case; every later case rebuilds the table,
    // so no case sees another's changes.
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            TearDown(); // a fresh table for every case
            SetUp();
        }
        first = false;
        {
            auto q = ClientQuery();
            q->Open();
            c.change(*q);
            Save(*q);
            EXPECT_FALSE(q->UpdatesPending());
            EXPECT_EQ(Stored(), c.stored);
        }
    }
}

TEST_F(DataSetReview, AfterCommitUpdatesTheSavedValuesAreTheNewOriginals) {
    auto q = ClientQuery();
    q->Open();
    q->Edit();
    q->FieldByName("CODIGO").SetAsInteger(10);
    q->Post();
    Save(*q);
    // After CommitUpdates the original is the saved 10, not the 1 first read.
    EXPECT_EQ(q->FieldByName("CODIGO").OldValue().toInt(), 10);

    q->Edit();
    q->FieldByName("NOME").SetAsString("Ana Paula");
    q->Post();
    // The original is still the last saved name, so only this new edit is pending.
    EXPECT_EQ(q->FieldByName("NOME").OldValue().toString(), "Ana");
    Save(*q); // found by 10, not by 1
    EXPECT_EQ(Stored(), "2:Bruno,3:Célia,10:Ana Paula");

    // An inserted row, once saved, is found by its own key afterwards.
    q->Append();
    q->FieldByName("CODIGO").SetAsInteger(4);
    q->FieldByName("NOME").SetAsString("Davi");
    Save(*q);
    // The second save must find the row by 4, the key it was inserted with.
    q->Edit();
    q->FieldByName("NOME").SetAsString("Davi Lucas");
    Save(*q);
    EXPECT_EQ(Stored(), "2:Bruno,3:Célia,4:Davi Lucas,10:Ana Paula");
}

TEST_F(DataSetReview, CorrectedRowIsAppliedAfterAFailedApply) {
    auto q = ClientQuery();
    q->Open();
    q->Append();
    // Key 2 is already stored, so the insert fails and Save rolls back.
    q->FieldByName("CODIGO").SetAsInteger(2); // Bruno's key
    q->FieldByName("NOME").SetAsString("Davi");
    EXPECT_NE(ErrorOf([&] { Save(*q); }), "");
    // Save posted before the apply failed, so the row stays cached as an insert, in browse state.
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(q->UpdateStatus(), usInserted);

    q->Edit(); // back into edit, as the save frame does, and corrected
    EXPECT_EQ(q->State(), dsEdit);
    // The row is still an unapplied insert, so the retry must insert it under 4; an update would
    // find no stored row.
    q->FieldByName("CODIGO").SetAsInteger(4);
    Save(*q);
    EXPECT_EQ(Stored(), "1:Ana,2:Bruno,3:Célia,4:Davi");
    // The cache holds the three rows read plus the inserted one.
    EXPECT_EQ(q->RecordCount(), 4);
}

TEST_F(DataSetReview, CancelUpdatesAfterAFailedApplyRestoresRowsAndPosition) {
    auto q = ClientQuery();
    q->Open();
    q->Next();
    q->Delete(); // Bruno; the current row is now Célia
    // Deleting a middle row keeps the record number and shows the row that followed.
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_FALSE(q->Eof());
    // Taken to check that the bookmark turns invalid on delete and valid again on cancel.
    auto celia = q->GetBookmark();
    q->Delete(); // Célia, the last row
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_TRUE(q->Eof()) << "deleting the last row ends a walk that deletes as it goes";
    EXPECT_FALSE(q->BookmarkValid(celia));
    // The delete of key 3 now touches no row, so the apply fails on the one-row rule; Save's
    // rollback undoes Bruno's delete too, as the stored table shows.
    upd.DeleteSQL.SetText("DELETE FROM CLIENTE WHERE CODIGO = :OLD_CODIGO AND CODIGO <> 3");
    EXPECT_NE(ErrorOf([&] { Save(*q); }), "");
    EXPECT_EQ(Stored(), "1:Ana,2:Bruno,3:Célia");

    // Both deleted rows come back and the cache empties; the position returns to the first row,
    // off Eof.
    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_FALSE(q->Eof());
    EXPECT_TRUE(q->BookmarkValid(celia)) << "the row is back";
    q->GotoBookmark(celia);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Célia");
    EXPECT_EQ(Names(*q), "1:Ana,2:Bruno,3:Célia");
    Save(*q); // nothing left to write
    EXPECT_EQ(Stored(), "1:Ana,2:Bruno,3:Célia");
}

// An original Null key finds nothing, as on Oracle: the one-row rule makes
// that loud, never a silent success.
TEST_F(DataSetReview, ModifyByANullOriginalKeyFailsLoudly) {
    // ID is Null, and WHERE ID = :OLD_ID with a Null original is never true in SQL, so the update
    // matches no row.
    Exec("CREATE TABLE NOTA (ID NUMBER, TEXTO VARCHAR2(20))");
    Exec("INSERT INTO NOTA VALUES (NULL, 'sem chave')");
    TQuery q("Data_Base", "Q_Nota");
    q.SQL.SetText("SELECT ID, TEXTO FROM NOTA");
    q.SetCachedUpdates(true);
    TUpdateSQL u("Upd_Nota");
    u.ModifySQL.SetText("UPDATE NOTA SET TEXTO = :TEXTO WHERE ID = :OLD_ID");
    q.SetUpdateObject(&u);
    q.Open();
    q.Edit();
    q.FieldByName("TEXTO").SetAsString("mudou");
    EXPECT_EQ(ErrorOf([&] { Save(q); }),
              "Q_Nota: the modify statement of Upd_Nota affected 0 rows instead of exactly one");
    // The failed save rolled back, and the edit is still cached for another try.
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_FALSE(db->InTransaction());
}

// ---- events ---------------------------------------------------------------------

TEST_F(DataSetReview, AfterEventThatThrowsLeavesTheOperationDone) {
    auto q = ClientQuery();
    q->Open();
    // The after-event runs once the post has completed; its exception reaches the caller but does
    // not undo the post.
    q->AfterPost = [](TDataSet&) { throw Exception("depois de gravar"); };
    q->Edit();
    q->FieldByName("NOME").SetAsString("Ana Clara");
    EXPECT_EQ(ErrorOf([&] { q->Post(); }), "depois de gravar");
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(q->UpdateStatus(), usModified);
    q->AfterPost = nullptr;

    q->AfterScroll = [](TDataSet&) { throw Exception("depois de mover"); };
    // The move to the second row is done before AfterScroll throws.
    EXPECT_EQ(ErrorOf([&] { q->Next(); }), "depois de mover");
    EXPECT_EQ(q->RecNo(), 2);
    q->AfterScroll = nullptr;
    // With the handler cleared, scrolling goes on from the second row.
    q->Next();
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Célia");
}

TEST_F(DataSetReview, BeforeEventThatClosesTheDataSetStopsTheOperation) {
    struct Case {
        const char* name;
        void (*arm)(TQuery&);
        void (*run)(TQuery&);
    };
    // Each case arms a before-event that closes the dataset, then runs the operation that fires
    // it; the captureless lambdas convert to the function pointers of Case.
    const Case cases[] = {
        {"BeforeDelete", [](TQuery& q) { q.BeforeDelete = [](TDataSet& d) { d.Close(); }; },
         [](TQuery& q) { q.Delete(); }},
        {"BeforeEdit", [](TQuery& q) { q.BeforeEdit = [](TDataSet& d) { d.Close(); }; },
         [](TQuery& q) { q.Edit(); }},
        {"BeforeInsert", [](TQuery& q) { q.BeforeInsert = [](TDataSet& d) { d.Close(); }; },
         [](TQuery& q) { q.Insert(); }},
        {"BeforeScroll", [](TQuery& q) { q.BeforeScroll = [](TDataSet& d) { d.Close(); }; },
         [](TQuery& q) { q.Next(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = ClientQuery();
        q->Open();
        c.arm(*q);
        // The operation must raise an error rather than carry on against a closed dataset.
        EXPECT_NE(ErrorOf([&] { c.run(*q); }), "");
        EXPECT_FALSE(q->Active());
        EXPECT_EQ(q->State(), dsInactive);
        // The handlers are cleared so the reopen and its scroll run without the closing event.
        q->BeforeDelete = q->BeforeEdit = q->BeforeInsert = q->BeforeScroll = nullptr;
        q->Open();
        // The aborted operation left nothing cached: the three rows read fresh.
        EXPECT_EQ(q->RecordCount(), 3);
        EXPECT_FALSE(q->UpdatesPending());
    }
}

TEST_F(DataSetReview, EventThatReopensAnotherDataSetLeavesBothUsable) {
    auto q = ClientQuery();
    TQuery other("Data_Base", "Q_Outro");
    other.SQL.SetText("SELECT NOME FROM CLIENTE WHERE CODIGO = :CODIGO");
    // AfterScroll fires on q's Open as well, which is why other already shows Ana after Open; each
    // scroll closes, rebinds and reopens other.
    q->AfterScroll = [&](TDataSet& d) {
        other.Close();
        other.ParamByName("CODIGO").SetValue(d.FieldByName("CODIGO").Value());
        other.Open();
    };
    q->Open();
    EXPECT_EQ(other.FieldByName("NOME").AsString(), "Ana");
    q->Last();
    EXPECT_EQ(other.FieldByName("NOME").AsString(), "Célia");
    // other is declared after q and so destroyed first; the handler that captures it is removed
    // before then.
    q->AfterScroll = nullptr;
}

TEST_F(DataSetReview, CancelAndUnchangedPostLeaveNothingBehind) {
    TQuery q("Data_Base", "Q_Vazio");
    // A filter that matches no row gives an empty dataset to insert into.
    q.SQL.SetText("SELECT CODIGO, NOME FROM CLIENTE WHERE CODIGO < 0");
    q.SetCachedUpdates(true);
    q.Open();
    q.Insert();
    // The row being inserted counts as record 1 while it is edited.
    EXPECT_EQ(q.RecNo(), 1);
    // Cancel discards it: the dataset is empty again, both Bof and Eof, record number 0, with
    // nothing cached.
    q.Cancel();
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Bof());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecNo(), 0);
    EXPECT_FALSE(q.UpdatesPending());

    auto c = ClientQuery();
    c->Open();
    c->Edit();
    // Edit then Post with no field changed.
    c->Post();
    EXPECT_FALSE(c->UpdatesPending()) << "an edit without a change records nothing";
    EXPECT_EQ(c->UpdateStatus(), usUnmodified);
}

// ---- parameters and binds ---------------------------------------------------------

TEST_F(DataSetReview, NullAndEmptyTextBindNullThroughEveryPath) {
    struct Case {
        const char* name;
        void (*set)(TParam&);
    };
    // Each way a parameter can be given Null or empty text, including typed as a date or a number,
    // where the empty text must not be parsed as one.
    const Case cases[] = {
        {"SetAsString('')", [](TParam& p) { p.SetAsString(""); }},
        {"SetValue('')", [](TParam& p) { p.SetValue(Variant(std::string())); }},
        {"Clear", [](TParam& p) { p.Clear(); }},
        {"date typed ''",
         [](TParam& p) {
             p.SetDataType(ftDate);
             p.SetValue(Variant(std::string()));
         }},
        {"number typed ''",
         [](TParam& p) {
             p.SetDataType(ftFloat);
             p.SetValue(Variant(std::string()));
         }},
        {"SetAsMemo('')", [](TParam& p) { p.SetAsMemo(""); }},
        {"SetAsBlob('')", [](TParam& p) { p.SetAsBlob(""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQuery q("Data_Base");
        // The count is 1 only if :P arrives as SQL Null, since the other condition picks row 1.
        q.SQL.SetText("SELECT COUNT(*) N FROM CLIENTE WHERE :P IS NULL AND CODIGO = 1");
        c.set(q.ParamByName("P"));
        q.Open();
        EXPECT_EQ(q.FieldByName("N").AsInteger(), 1);
    }

    // Through the update object: '' typed into a field is stored as NULL,
    // also as an :OLD_ value.
    auto q = ClientQuery();
    q->Open();
    q->Last(); // Célia: OBS was '' and reads Null
    EXPECT_TRUE(q->FieldByName("OBS").IsNull());
    // The NVL condition holds only if :OLD_OBS is bound as Null; otherwise the update matches no
    // row and the save fails on the one-row rule.
    upd.ModifySQL.SetText("UPDATE CLIENTE SET NOME = :NOME, OBS = :OBS WHERE CODIGO = :OLD_CODIGO "
                          "AND NVL(:OLD_OBS, 'nulo') = 'nulo'");
    q->Edit();
    // Empty text set and then replaced must leave only the last value for the update.
    q->FieldByName("NOME").SetAsString("");
    q->FieldByName("NOME").SetAsString("Célia Maria");
    // Empty OBS must be written as Null, which the count below checks with IS NULL.
    q->FieldByName("OBS").SetAsString("");
    Save(*q);
    EXPECT_EQ(Count("NOME = 'Célia Maria' AND OBS IS NULL"), 1);
}

TEST_F(DataSetReview, DateParameterTakesText) {
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT NOME FROM CLIENTE WHERE NASCIMENTO = :D");
    // Text typed as a date is read as day/month/year; 17/05/1980 finds Ana.
    q.ParamByName("D").SetDataType(ftDate);
    q.ParamByName("D").SetValue(Variant(std::string("17/05/1980")));
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana");
    q.Close();
    q.ParamByName("D").SetAsString("31/12/1991"); // text compared with a DATE column
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno");
    q.Close();
    // There is no 31 February: the conversion fails at Open and the dataset stays closed.
    q.ParamByName("D").SetAsString("31/02/1991");
    EXPECT_NE(ErrorOf([&] { q.Open(); }), "");
    EXPECT_FALSE(q.Active());
}

TEST_F(DataSetReview, CommitInsideAnAppliedBlockLeavesNoTransactionOpen) {
    auto tr = db::Translate("BEGIN NULL; COMMIT; END;", handle);
    // Skipped unless a block holding a COMMIT translates into separate steps, which the rest of
    // the test relies on.
    if (tr->steps.size() < 2) GTEST_SKIP() << "the dialect does not split blocks";
    auto q = ClientQuery();
    // The block commits inside the apply; the apply must still leave the connection out of any
    // transaction.
    upd.ModifySQL.SetText("BEGIN\n  UPDATE CLIENTE SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO;\n"
                          "  COMMIT;\nEND;");
    q->Open();
    q->Edit();
    q->FieldByName("NOME").SetAsString("Ana Clara");
    q->Post();
    q->ApplyUpdates(); // outside a transaction
    q->CommitUpdates();
    EXPECT_FALSE(db->InTransaction()) << "nobody would ever commit what follows";
    EXPECT_EQ(Count("NOME = 'Ana Clara'"), 1);
}

// ---- the database component -------------------------------------------------------

TEST_F(DataSetReview, OpenDataSetKeepsItsDatabaseWhenANewerOneTakesTheName) {
    // q is opened first, so it is bound to the component then registered under the name.
    auto q = ClientQuery();
    q->Open();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &other), SQLITE_OK);
    {
        // Same name in other letter case; the failed reopen below shows the lookup matches it.
        TDatabase second("DATA_BASE", "Database2");
        second.AdoptHandle(other);
        db->StartTransaction();
        q->Edit();
        q->FieldByName("NOME").SetAsString("Ana Clara");
        q->Post();
        q->ApplyUpdates(); // into the transaction of the component it was read from
        db->Rollback();
        // The rollback on the original component undoes the applied edit, so Ana is unchanged.
        EXPECT_EQ(Count("NOME = 'Ana'"), 1);
        EXPECT_EQ(q->Database(), db.get());
        q->CancelUpdates();
        q->Close();
        // A new open looks the name up again: the newer one has no such table.
        EXPECT_NE(ErrorOf([&] { q->Open(); }), "");
        EXPECT_EQ(q->Database(), &second);
    }
    // second is gone; the close succeeds only if no statement is still open on this handle.
    EXPECT_EQ(sqlite3_close(other), SQLITE_OK);
}

TEST_F(DataSetReview, DataSetOutlivesItsDatabase) {
    auto q = ClientQuery();
    q->Open();
    q->Edit();
    q->FieldByName("NOME").SetAsString("Ana Clara");
    // Destroying the component closes q, unbinds it and discards the pending edit, as the reopen
    // below shows.
    db.reset();
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(q->Database(), nullptr);
    // No component carries the name now, so Open fails.
    EXPECT_NE(ErrorOf([&] { q->Open(); }), "");

    // A new component under the same name is found by the next Open.
    db = std::make_unique<TDatabase>("Data_Base", "Database1");
    db->AdoptHandle(handle);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Ana");
}

// A query and an update object prepared on one component, then used on a new
// component built where the old one was: nothing of the old one is reused.
TEST_F(DataSetReview, StatementsOfADestroyedDatabaseAreNeverReused) {
    db.reset();
    // Raw storage lets both components be built at the same address, so nothing keyed on the
    // component's address can tell them apart.
    alignas(TDatabase) unsigned char place[sizeof(TDatabase)];
    auto* first = new (place) TDatabase("Base_Local");
    first->AdoptHandle(handle);
    auto q = ClientQuery();
    q->SetDatabaseName("Base_Local");
    q->Open();
    q->Edit();
    q->FieldByName("NOME").SetAsString("Ana Clara");
    q->Post();
    q->ApplyUpdates();
    q->CommitUpdates();
    q->Close();
    // Destroyed by hand, as placement new requires, before the storage is reused.
    first->~TDatabase();

    auto* second = new (place) TDatabase("Base_Local");
    second->AdoptHandle(handle);
    // The reopen and the apply must run on statements prepared through second.
    q->Open();
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Ana Clara");
    q->Edit();
    q->FieldByName("NOME").SetAsString("Ana");
    q->Post();
    q->ApplyUpdates();
    EXPECT_EQ(Count("NOME = 'Ana'"), 1);
    q->Close();
    second->~TDatabase();
    // Rebuilds the Data_Base component reset at the start of the test.
    db = std::make_unique<TDatabase>("Data_Base", "Database1");
}

TEST_F(DataSetReview, TransactionCallsOutOfPlaceAreRefused) {
    // Commit and Rollback with no transaction open, and a second StartTransaction, each raise an
    // error.
    EXPECT_NE(ErrorOf([&] { db->Rollback(); }), "");
    EXPECT_NE(ErrorOf([&] { db->Commit(); }), "");
    db->StartTransaction();
    EXPECT_NE(ErrorOf([&] { db->StartTransaction(); }), "");
    Exec("UPDATE CLIENTE SET NOME = 'X' WHERE CODIGO = 1");
    db->Close(); // with the transaction open
    EXPECT_TRUE(sqlite3_get_autocommit(handle)) << "closing ends the component's transaction";
    // The update made inside the component's transaction was undone by the close.
    EXPECT_EQ(Count("NOME = 'X'"), 0);

    // The host's own transaction is the host's business.
    db->AdoptHandle(handle);
    // A BEGIN sent as plain SQL: InTransaction reports it, but Close leaves it open for the host
    // to end.
    Exec("BEGIN");
    Exec("UPDATE CLIENTE SET NOME = 'Y' WHERE CODIGO = 1");
    EXPECT_TRUE(db->InTransaction());
    db->Close();
    EXPECT_FALSE(sqlite3_get_autocommit(handle));
    Exec("COMMIT");
    EXPECT_EQ(Count("NOME = 'Y'"), 1);
}

// Releasing the apply's savepoint outside a transaction is the commit, and a
// deferred constraint fails there: the connection must not stay in it.
TEST_F(DataSetReview, ApplyWhoseCommitFailsLeavesNoTransactionOpen) {
    // Foreign keys are off by default in SQLite; the deferred reference is then checked only at
    // commit.
    Exec("PRAGMA foreign_keys = ON");
    Exec("CREATE TABLE PEDIDO (ID NUMBER PRIMARY KEY, CLIENTE NUMBER REFERENCES CLIENTE (CODIGO) "
         "DEFERRABLE INITIALLY DEFERRED)");
    TQuery q("Data_Base", "Q_Pedido");
    q.SQL.SetText("SELECT ID, CLIENTE FROM PEDIDO");
    q.SetCachedUpdates(true);
    TUpdateSQL u("Upd_Pedido");
    u.InsertSQL.SetText("INSERT INTO PEDIDO (ID, CLIENTE) VALUES (:ID, :CLIENTE)");
    q.SetUpdateObject(&u);
    q.Open();
    q.Append();
    q.FieldByName("ID").SetAsInteger(1);
    q.FieldByName("CLIENTE").SetAsInteger(99); // no such customer
    q.Post();
    EXPECT_NE(ErrorOf([&] { q.ApplyUpdates(); }), "");
    EXPECT_FALSE(db->InTransaction());
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PEDIDO"), "0");

    // The cached insert is corrected to an existing customer and applied again, storing row 1.
    q.Edit();
    q.FieldByName("CLIENTE").SetAsInteger(2);
    q.ApplyUpdates();
    EXPECT_EQ(Scalar("SELECT CLIENTE FROM PEDIDO WHERE ID = 1"), "2");
}

// ---- components bound to one another, and one going first ---------------------------

TEST_F(DataSetReview, UpdateObjectSharedByTwoDataSetsLeavesNeitherDangling) {
    auto first = ClientQuery();
    auto second = ClientQuery();
    auto shared = std::make_unique<TUpdateSQL>("Upd_Comum");
    shared->ModifySQL.SetText("UPDATE CLIENTE SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO");
    first->SetUpdateObject(shared.get());
    second->SetUpdateObject(shared.get());
    // The update object reports the dataset bound last.
    EXPECT_EQ(shared->DataSet(), second.get());
    second->SetUpdateObject(nullptr);
    EXPECT_EQ(shared->DataSet(), first.get()) << "still bound to the other one";
    second->SetUpdateObject(shared.get());

    first->Open();
    first->Edit();
    first->FieldByName("NOME").SetAsString("Ana Clara");
    first->Post();
    // Destroying the update object clears it from both datasets, so neither keeps a pointer to it.
    shared.reset();
    EXPECT_EQ(first->UpdateObject(), nullptr);
    EXPECT_EQ(second->UpdateObject(), nullptr);
    EXPECT_EQ(ErrorOf([&] { first->ApplyUpdates(); }),
              "Q_Cliente: no update object to apply the cached updates");

    // A dataset destroyed first is forgotten by the update object.
    TUpdateSQL u("Upd_Outro");
    {
        // gone binds, first binds, then gone binds again; leaving the block destroys gone.
        auto gone = ClientQuery();
        gone->SetUpdateObject(&u);
        first->SetUpdateObject(&u);
        gone->SetUpdateObject(&u); // bound again: listed once
    }
    // With gone destroyed, the update object falls back to first.
    EXPECT_EQ(u.DataSet(), first.get());
    first->SetUpdateObject(nullptr);
    // No entry for gone remains, so the list is now empty.
    EXPECT_EQ(u.DataSet(), nullptr);
}

namespace {
// Each routine returns a constant, so the result shows which connection ran the procedure: 1 for
// the fixture's handle, 2 for the other.
void Origem1(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int(ctx, 1); }
void Origem2(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int(ctx, 2); }
} // namespace

TEST_F(DataSetReview, StoredProcForgetsADatabaseGivenDirectlyWhenItGoes) {
    db::RegisterRoutine(handle, "ZANTO.PKG_REVISAO.ORIGEM", 0, &Origem1);
    sqlite3* otherHandle = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &otherHandle), SQLITE_OK);
    TStoredProc sp("Data_Base", "SP_Origem");
    sp.StoredProcName = "ZANTO.PKG_REVISAO.ORIGEM";
    sp.Params().CreateParam(ftInteger, "RESULT", ptResult);
    {
        TDatabase other("Base_Outra", "Database2");
        other.AdoptHandle(otherHandle);
        db::RegisterRoutine(otherHandle, "ZANTO.PKG_REVISAO.ORIGEM", 0, &Origem2);
        // Given directly, the component takes precedence over the name Data_Base.
        sp.SetDatabase(&other);
        sp.ExecProc();
        EXPECT_EQ(sp.ParamByName("RESULT").AsInteger(), 2);
        TStoredProc unused("Data_Base");
        unused.SetDatabase(&other); // destroyed before the component
    }
    sp.ExecProc(); // by its name again
    EXPECT_EQ(sp.ParamByName("RESULT").AsInteger(), 1);

    // No database name, so once the component it was given is gone there is nothing to look it up
    // by.
    TStoredProc nameless("", "SP_Sem_Base");
    nameless.StoredProcName = "ZANTO.PKG_REVISAO.ORIGEM";
    {
        TDatabase local("Base_Local");
        local.AdoptHandle(otherHandle);
        nameless.SetDatabase(&local);
        // Runs on otherHandle, where the routine is registered as well.
        nameless.ExecProc();
    }
    EXPECT_EQ(ErrorOf([&] { nameless.ExecProc(); }), "SP_Sem_Base: database '' not found");
    // Both components on otherHandle are gone; the close succeeds only if neither left a statement
    // open.
    EXPECT_EQ(sqlite3_close(otherHandle), SQLITE_OK);
}

TEST_F(DataSetReview, SqlChangeRefusedByBeforeCloseKeepsTheOldStatement) {
    auto q = ClientQuery();
    // Setting SQL on an open dataset closes it first; the old text is kept to compare after a
    // refused close.
    const std::string old = q->SQL.Text();
    q->Open();
    q->Next();
    q->BeforeClose = [](TDataSet&) { throw EAbort(); };
    // EAbort from BeforeClose stops the close and the SQL change with it; ErrorOf reports it as
    // <abort>.
    EXPECT_EQ(ErrorOf([&] { q->SQL.SetText("SELECT CODIGO FROM CLIENTE WHERE CODIGO = :K"); }), "<abort>");
    EXPECT_TRUE(q->Active());
    EXPECT_EQ(q->SQL.Text(), old) << "the rows shown are the old statement's";
    // The old statement has no parameters; the new one's :K was never parsed.
    EXPECT_EQ(q->ParamCount(), 0);
    // The position is kept, still on Bruno after the earlier Next.
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Bruno");
    q->BeforeClose = nullptr;
    q->Close();
    q->Open();
    EXPECT_EQ(Names(*q), "1:Ana,2:Bruno,3:Célia");

    // A close that happened, with an after-event that throws: the change stands.
    q->AfterClose = [](TDataSet&) { throw Exception("depois de fechar"); };
    // The close happened before AfterClose threw, so the new text and its parameter K stand.
    EXPECT_EQ(ErrorOf([&] { q->SQL.SetText("SELECT CODIGO, NOME FROM CLIENTE WHERE CODIGO = :K"); }),
              "depois de fechar");
    q->AfterClose = nullptr;
    EXPECT_FALSE(q->Active());
    ASSERT_EQ(q->ParamCount(), 1);
    q->ParamByName("K").SetAsInteger(3);
    q->Open();
    EXPECT_EQ(Names(*q), "3:Célia");
}

TEST_F(DataSetReview, DataSourceDestroyedInsideItsOwnEvent) {
    struct Case {
        const char* name;
        void (*arm)(TDataSource*& src, TFieldDataLink& link);
        void (*run)(TQuery& q);
    };
    // Each case deletes the data source from inside one of its own notifications; the handler
    // captures src by reference and nulls it before the delete, so the test sees the source gone.
    const Case cases[] = {
        {"OnDataChange on a scroll",
         [](TDataSource*& src, TFieldDataLink&) {
             // Nothing of the handler may be touched once its source is gone.
             src->OnDataChange = [&src](TDataSource& s, TField*) {
                 src = nullptr;
                 delete &s;
             };
         },
         [](TQuery& q) { q.Next(); }},
        {"OnStateChange on a close",
         [](TDataSource*& src, TFieldDataLink&) {
             src->OnDataChange = [](TDataSource&, TField*) {};
             src->OnStateChange = [&src](TDataSource& s) {
                 src = nullptr;
                 delete &s;
             };
         },
         [](TQuery& q) { q.Close(); }},
        {"a link's OnDataChange",
         [](TDataSource*& src, TFieldDataLink& link) {
             link.OnDataChange = [&src] {
                 // A later call finds src already null and deletes nothing, so the source is never
                 // deleted twice.
                 if (!src) return;
                 TDataSource* s = src;
                 src = nullptr;
                 delete s;
             };
         },
         [](TQuery& q) { q.Next(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = ClientQuery();
        q->Open();
        // Created with new so a handler can delete it.
        TDataSource* src = new TDataSource(q.get(), "DS_Cliente");
        TFieldDataLink link, other;
        link.SetFieldName("NOME");
        other.SetFieldName("NOME");
        link.SetDataSource(src);
        other.SetDataSource(src);
        // A second source on the same dataset, to show notifications still flow after the first
        // source is deleted.
        TDataSource survivor(q.get(), "DS_Outro");
        int seen = 0;
        survivor.OnDataChange = [&](TDataSource&, TField*) { ++seen; };
        c.arm(src, link);
        c.run(*q);
        EXPECT_EQ(src, nullptr);
        // Deleting the source detaches every link bound to it.
        EXPECT_EQ(link.DataSource(), nullptr);
        EXPECT_EQ(other.DataSource(), nullptr);
        EXPECT_GT(seen, 0) << "the other source still hears the dataset";
        // src is null when the case deleted it, which makes this a no-op; otherwise it frees the
        // source.
        delete src;
    }
}

TEST_F(DataSetReview, RowsAffectedOfStatementsThatChangeNoRowsIsZero) {
    // Run in this order, since each DDL statement depends on the one before.
    const char* statements[] = {
        "CREATE TABLE REVISAO (ID NUMBER)",
        "CREATE INDEX REVISAO_ID ON REVISAO (ID)",
        "DROP INDEX REVISAO_ID",
        "DROP TABLE REVISAO",
        "SELECT NOME FROM CLIENTE",
        "UPDATE CLIENTE SET NOME = NOME WHERE CODIGO < 0",
    };
    TQuery all("Data_Base");
    all.SQL.SetText("UPDATE CLIENTE SET NOME = NOME");
    TQuery q("Data_Base", "Q_Exec");
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        // Changes all three rows before each statement, so a count left over from it would read 3.
        all.ExecSQL();
        EXPECT_EQ(all.RowsAffected(), 3);
        q.SQL.SetText(sql);
        q.ExecSQL();
        EXPECT_EQ(q.RowsAffected(), 0);
    }

    // A modify statement that is no write at all must not pass the one-row rule
    // on what the previous statement changed.
    auto c = ClientQuery(false);
    // The modify statement is DDL and changes no row.
    upd.ModifySQL.SetText("CREATE TABLE REVISAO (ID NUMBER)");
    c->Open();
    c->Edit();
    c->FieldByName("NOME").SetAsString("Ana Clara");
    // Changes exactly one row just before the post, so a count left over from it would pass as one
    // row.
    Exec("UPDATE CLIENTE SET NOME = NOME WHERE CODIGO = 2");
    // Post runs the modify statement here, as the expected error shows.
    EXPECT_EQ(ErrorOf([&] { c->Post(); }),
              "Q_Cliente: the modify statement of Upd_Cliente affected 0 rows instead of exactly one");
}

namespace {
// Returns its one argument unchanged, so the output parameter gets exactly the float bound as
// input.
void Devolve(sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_value(ctx, argv[0]); }
} // namespace

TEST_F(DataSetReview, StoredProcIntegerOutputIsRounded) {
    db::RegisterRoutine(handle, "ZANTO.PKG_REVISAO.DEVOLVE", 1, &Devolve);
    struct Case {
        double in;
        std::int64_t out;
    };
    // Half away from zero: 2.5 gives 3 and -2.5 gives -3. 0.29 * 100 is just under 29 in binary
    // floating point, so truncating would give 28.
    const Case cases[] = {{2.7, 3}, {-2.7, -3}, {2.5, 3}, {-2.5, -3}, {2.4, 2}, {0.29 * 100, 29}, {7, 7}};
    for (TFieldType t : {ftInteger, ftLargeint}) {
        TStoredProc sp("Data_Base", "SP_Devolve");
        sp.StoredProcName = "ZANTO.PKG_REVISAO.DEVOLVE";
        sp.Params().CreateParam(ftFloat, "P_VALOR", ptInput);
        sp.Params().CreateParam(t, "P_SAIDA", ptOutput);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.in));
            sp.ParamByName("P_VALOR").SetAsFloat(c.in);
            sp.ExecProc();
            EXPECT_EQ(sp.ParamByName("P_SAIDA").Value().toInt64(), c.out);
            // Rounding keeps the declared output type.
            EXPECT_EQ(sp.ParamByName("P_SAIDA").DataType(), t);
        }
    }
}

} // namespace
