// Datasets on a real connection: fields, navigation, states and events,
// cached updates and the save-frame primitives the record screens stand on.
#include "dataset_fixture.h"

#include "platform/core/format.h"
#include "platform/db/data_source.h"

#include <string>
#include <vector>

using namespace zanto;
using zanto::testing::ErrorOf;

namespace {

// Every test below runs on DataSetFixture's connection, and the unqualified names ClientQuery, db,
// upd, Exec, Scalar, Count and Day come from it. The assertions rely on CLIENTE holding three rows
// with codes 1 to 3: Ana (LIMITE 1500.5, born 17/05/1980), Bruno (LIMITE Null, born 31/12/1991)
// and Célia (LIMITE 20, no birth date, no OBS).
class DataSetTest : public zanto::testing::DataSetFixture {};

// ---- fields ------------------------------------------------------------------

TEST_F(DataSetTest, FieldsTakeNameTypeSizeAndValuesFromTheResult) {
    // Q_Cliente is the dataset name, and every error message this dataset raises is prefixed with
    // it, as the not-found check at the end of this test shows.
    TQuery q("data_base", "Q_Cliente"); // the alias is matched without regard to case
    // The eight columns mix plain table columns, a computed expression and a one-character
    // literal, so each field takes its type from the result column itself.
    q.SQL.SetText("SELECT CODIGO, NOME, LIMITE, NASCIMENTO, OBS, FOTO, CODIGO + 1 AS PROXIMO, 'S' AS FLAG\n"
                  "FROM CLIENTE ORDER BY CODIGO");
    q.Open();
    // ASSERT rather than EXPECT, so the table walk below never looks up fields that were not
    // built.
    ASSERT_EQ(q.FieldCount(), 8);

    // Each expected name is written in a different case, so the walk below also checks that
    // FieldByName ignores case.
    struct Expect {
        const char* name;
        TFieldType type;
        std::string_view className;
    } expect[] = {{"codigo", ftFloat, "TFloatField"},  {"Nome", ftString, "TStringField"},
                  {"LIMITE", ftFloat, "TFloatField"},  {"nascimento", ftDateTime, "TDateTimeField"},
                  {"OBS", ftMemo, "TMemoField"},       {"FOTO", ftBlob, "TBlobField"},
                  {"PROXIMO", ftFloat, "TFloatField"}, {"FLAG", ftString, "TStringField"}};
    // Streaming e.name into each failure message shows which entry of the table broke.
    for (const auto& e : expect) {
        TField& f = q.FieldByName(e.name);
        EXPECT_EQ(f.DataType(), e.type) << e.name;
        EXPECT_EQ(f.ClassName(), e.className) << e.name;
    }
    // NOME's 40 is the declared column width, while FLAG's 1 is the length of the literal 'S'.
    EXPECT_EQ(q.FieldByName("NOME").Size(), 40);
    EXPECT_EQ(q.FieldByName("FLAG").Size(), 1);
    EXPECT_TRUE(q.FieldByName("OBS").IsBlob());

    // NUMBER columns give doubles, DATE columns day numbers.
    EXPECT_EQ(q.FieldByName("CODIGO").Value().type(), VarType::Double);
    // The first row is Ana's. Dates compare as day numbers, so EncodeDate gives the value that
    // AsDateTime must equal.
    EXPECT_EQ(q.FieldByName("LIMITE").AsFloat(), 1500.5);
    EXPECT_EQ(q.FieldByName("NASCIMENTO").AsDateTime(), EncodeDate(1980, 5, 17));
    // Text forms use day/month/year and a decimal comma, so 1500.5 reads as "1500,5".
    EXPECT_EQ(q.FieldByName("NASCIMENTO").AsString(), "17/05/1980");
    EXPECT_EQ(q.FieldByName("LIMITE").AsString(), "1500,5");
    // PROXIMO is CODIGO + 1, which is 2 on the first row. It is a float field, and AsInteger still
    // reads it as 2.
    EXPECT_EQ(q.FieldByName("PROXIMO").AsInteger(), 2);

    // Célia, the last row, has neither OBS nor a birth date, so both fields read as Null.
    q.Last();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Célia");
    EXPECT_TRUE(q.FieldByName("OBS").IsNull()) << "'' read from the database is Null";
    EXPECT_TRUE(q.FieldByName("NASCIMENTO").IsNull());
    // A Null date reads as empty text rather than raising an error.
    EXPECT_EQ(q.FieldByName("NASCIMENTO").AsString(), "");

    // FieldByName throws on an unknown name, while FindField returns nullptr, so code that only
    // probes for a field should use FindField.
    EXPECT_EQ(ErrorOf([&] { q.FieldByName("NADA"); }), "Q_Cliente: Field 'NADA' not found");
    EXPECT_EQ(q.FindField("NADA"), nullptr);
}

// Declared types override the ones taken from the result. Declarations are matched to columns
// without regard to case ("codigo").
TEST_F(DataSetTest, DeclaredFieldTypeWinsOverTheColumns) {
    TQuery q("Data_Base", "Q_Datas");
    q.SQL.SetText("SELECT CODIGO, NASCIMENTO + 1 AS DIA_SEGUINTE FROM CLIENTE WHERE CODIGO = 1");
    // Declarations are made before Open, because fields are built from the result when the query
    // opens.
    q.DeclareField("DIA_SEGUINTE", ftDateTime);
    q.DeclareField("codigo", ftInteger);
    q.Open();
    EXPECT_EQ(q.FieldByName("DIA_SEGUINTE").DataType(), ftDateTime);
    // NASCIMENTO + 1 on Ana's row is the day after 17/05/1980.
    EXPECT_EQ(q.FieldByName("DIA_SEGUINTE").AsDateTime(), EncodeDate(1980, 5, 18));
    EXPECT_EQ(q.FieldByName("CODIGO").DataType(), ftInteger);
    // Declaring ftInteger changes the stored variant as well, from the Double a NUMBER column
    // gives to an Integer.
    EXPECT_EQ(q.FieldByName("CODIGO").Value().type(), VarType::Integer);
    q.Close();

    // The declaration is added while the query is closed. A declared name that is missing from the
    // result fails the next Open and leaves the query inactive.
    q.DeclareField("NAO_EXISTE", ftString, 10);
    EXPECT_EQ(ErrorOf([&] { q.Open(); }), "Q_Datas: Field 'NAO_EXISTE' not found");
    EXPECT_FALSE(q.Active());
}

TEST_F(DataSetTest, AssignedValuesAreConvertedToTheFieldType) {
    // ClientQuery() opens on Ana's row with changes held in the cache, as the UpdatesPending
    // checks in later tests show.
    auto q = ClientQuery();
    q->Open();
    q->Edit();
    TField& limite = q->FieldByName("LIMITE");
    TField& nasc = q->FieldByName("NASCIMENTO");
    TField& nome = q->FieldByName("NOME");

    // Parsing takes the dot as thousands separator and the comma as decimal separator, so
    // "1.234,56" becomes 1234.56.
    limite.SetAsString("1.234,56");
    EXPECT_EQ(limite.AsFloat(), 1234.56);
    // DisplayFormat affects only DisplayText. With the same separators, "#,##0.00" renders 1234.56
    // back as "1.234,56".
    limite.DisplayFormat = "#,##0.00";
    EXPECT_EQ(limite.DisplayText(), "1.234,56");
    // An integer assigned to a float field is stored as the double 7.0.
    limite.SetAsInteger(7);
    EXPECT_EQ(limite.Value().type(), VarType::Double) << "a float field keeps doubles";

    // The conversion error names both the text and the field. The check after it shows that the
    // stored value stays 7.
    EXPECT_EQ(ErrorOf([&] { limite.SetAsString("abc"); }),
              "'abc' is not a valid floating point value for field 'LIMITE'");
    EXPECT_EQ(limite.AsFloat(), 7) << "a refused value leaves the field as it was";
    // 31/02 does not exist and is refused. 2024 is a leap year, so 29/02/2024 with a time of day
    // is accepted.
    EXPECT_NE(ErrorOf([&] { nasc.SetAsString("31/02/2024"); }), "");
    nasc.SetAsString("29/02/2024 10:30");
    EXPECT_EQ(nasc.AsDateTime(), EncodeDateTime(2024, 2, 29, 10, 30, 0));

    // Assigning empty text stores Null, just as reading '' from the database does.
    nome.SetAsString("");
    EXPECT_TRUE(nome.IsNull()) << "'' assigned is Null";
    // A number assigned to a string field is converted with the decimal comma: 12.5 becomes
    // "12,5".
    nome.SetValue(Variant(12.5));
    EXPECT_EQ(nome.AsString(), "12,5");
    // After Cancel the dataset is back in browse mode. The field references stay usable, but any
    // assignment now throws.
    q->Cancel();

    EXPECT_EQ(ErrorOf([&] { nome.SetAsString("x"); }), "Q_Cliente: dataset not in edit or insert mode");
}

TEST_F(DataSetTest, OldValueIsTheOriginalUntilTheCacheIsCommitted) {
    auto q = ClientQuery();
    q->Open();
    TField& limite = q->FieldByName("LIMITE");
    q->Edit();
    limite.SetAsFloat(99);
    // During the edit, OldValue is the value as fetched and NewValue is the pending 99.
    EXPECT_EQ(limite.OldValue(), Variant(1500.5));
    EXPECT_EQ(limite.NewValue(), Variant(99.0));
    q->Post();
    EXPECT_EQ(limite.OldValue(), Variant(1500.5)) << "the cache keeps the value as read";
    q->Edit();
    limite.SetAsFloat(100);
    q->Post();
    // A second edit and post on the same row still report the first original, because the cache
    // keeps one original per row, not one per post.
    EXPECT_EQ(limite.OldValue(), Variant(1500.5));
    // ApplyUpdates writes the row. CommitUpdates then clears the cache and makes the current
    // values the new originals, which is why OldValue becomes 100.
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(limite.OldValue(), Variant(100.0));
    // Scalar returns the database's text form of the value, so the written 100.0 reads "100".
    EXPECT_EQ(Scalar("SELECT LIMITE FROM CLIENTE WHERE CODIGO = 1"), "100");

    q->Insert();
    EXPECT_TRUE(q->FieldByName("NOME").OldValue().isNull()) << "a new row has no old values";
    q->Cancel();
}

TEST_F(DataSetTest, LargeObjectModifiedMarkLastsUntilTheRecordChanges) {
    auto q = ClientQuery();
    q->Open();
    TField& obs = q->FieldByName("OBS");
    TField& nome = q->FieldByName("NOME");
    q->Edit();
    nome.SetAsString("Ana Maria");
    // Modified belongs to the large-object field alone: changing NOME does not set it on OBS.
    EXPECT_FALSE(obs.Modified());
    obs.SetAsString("novo texto");
    EXPECT_TRUE(obs.Modified());
    q->Post();
    EXPECT_TRUE(obs.Modified()) << "kept after the post, on the same record";
    // Scrolling to another record clears the mark. The Cancel further down clears it too, because
    // the assignment it undoes never reached a post.
    q->Next();
    EXPECT_FALSE(obs.Modified());
    q->Edit();
    obs.SetAsString("outro");
    q->Cancel();
    EXPECT_FALSE(obs.Modified());
}

TEST_F(DataSetTest, ValidateSeesTheNewValueAndMayRefuseIt) {
    auto q = ClientQuery();
    q->Open();
    TField& limite = q->FieldByName("LIMITE");
    std::vector<std::string> log;
    // The handler reads f.AsString() and gets the value being assigned, not the stored one.
    // Throwing refuses the assignment and keeps the previous value.
    limite.OnValidate = [&](TField& f) {
        log.push_back("validate " + f.AsString());
        if (f.AsFloat() < 0) throw Exception("Limite negativo");
    };
    // OnChange fires only after validation has passed, so a refused value never reaches it.
    limite.OnChange = [&](TField& f) { log.push_back("change " + f.AsString()); };
    q->Edit();
    limite.SetAsFloat(10);
    EXPECT_EQ(ErrorOf([&] { limite.SetAsFloat(-1); }), "Limite negativo");
    EXPECT_EQ(limite.AsFloat(), 10);
    // An accepted value logs validate and then change. The refused -1 logs only its validate and
    // leaves LIMITE at 10.
    EXPECT_EQ(log, (std::vector<std::string>{"validate 10", "change 10", "validate -1"}));
}

TEST_F(DataSetTest, RequiredFieldRefusesThePost) {
    auto q = ClientQuery();
    q->Open();
    // Required is checked at Post, and the error names the field by its DisplayLabel ("Nome"), not
    // by its column name.
    q->FieldByName("NOME").Required = true;
    q->FieldByName("NOME").SetDisplayLabel("Nome");
    q->Insert();
    q->FieldByName("CODIGO").SetAsInteger(9);
    EXPECT_EQ(ErrorOf([&] { q->Post(); }), "Q_Cliente: Field 'Nome' must have a value");
    // A Post refused for a missing value leaves the row in insert, so the user can fill it in and
    // post again.
    EXPECT_EQ(q->State(), dsInsert);
}

TEST_F(DataSetTest, CalculatedFieldsFollowEveryRowAndEveryChange) {
    auto q = ClientQuery();
    // The calculated field is added before Open, so it exists when the rows are first calculated.
    q->AddCalculatedField("LIMITE_DOBRO", ftFloat);
    int calls = 0;
    // OnCalcFields runs in the dsCalcFields state, which allows assigning to calculated fields.
    q->OnCalcFields = [&](TDataSet& ds) {
        ++calls;
        ds.FieldByName("LIMITE_DOBRO").SetAsFloat(ds.FieldByName("LIMITE").AsFloat() * 2);
        EXPECT_EQ(ds.State(), dsCalcFields);
    };
    q->Open();
    // Open calculates once for each fetched row, giving three calls for three rows. Ana's LIMITE
    // of 1500.5 doubled is 3001.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(q->FieldByName("LIMITE_DOBRO").AsFloat(), 3001);
    EXPECT_EQ(q->FieldByName("LIMITE_DOBRO").FieldKind(), fkCalculated);
    q->Edit();
    // Changing a data field during an edit recalculates at once: 5 doubled is 10.
    q->FieldByName("LIMITE").SetAsFloat(5);
    EXPECT_EQ(q->FieldByName("LIMITE_DOBRO").AsFloat(), 10);
    q->Post();
    q->Next();
    // Leaving the row and coming back recalculates from the posted, cached value, so the result is
    // still 10.
    q->Prior();
    EXPECT_EQ(q->FieldByName("LIMITE_DOBRO").AsFloat(), 10);
    // In dsCalcFields a data field such as NOME cannot be assigned. The error escapes the
    // calculation, so the reopen fails.
    EXPECT_EQ(ErrorOf([&] {
                  q->OnCalcFields = [](TDataSet& ds) { ds.FieldByName("NOME").SetAsString("x"); };
                  q->Close();
                  q->Open();
              }),
              "Q_Cliente: field 'NOME' cannot be modified");
    EXPECT_FALSE(q->Active()) << "a failing calculation fails the open";
}

// ---- navigation --------------------------------------------------------------

TEST_F(DataSetTest, WalkingVisitsEveryRowOnceWithEofAndBof) {
    auto q = ClientQuery();
    int scrolls = 0;
    // AfterScroll counts cursor moves, and the opening itself already counts as one.
    q->AfterScroll = [&](TDataSet&) { ++scrolls; };
    q->Open();
    EXPECT_EQ(scrolls, 1) << "opening scrolls to the first row";
    EXPECT_TRUE(q->Bof());
    EXPECT_FALSE(q->Eof());
    EXPECT_EQ(q->RecordCount(), 3);

    std::vector<std::string> names;
    // Eof becomes true only after a Next from the last row, so this First/!Eof/Next loop visits
    // all three rows.
    for (q->First(); !q->Eof(); q->Next())
        names.push_back(q->FieldByName("NOME").AsString());
    EXPECT_EQ(names, (std::vector<std::string>{"Ana", "Bruno", "Célia"}));
    // RecNo counts from 1, and it stays on the last row once Eof is set.
    EXPECT_EQ(q->RecNo(), 3) << "Next past the last row stays on it";

    // Moving back clears Eof.
    q->Prior();
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_FALSE(q->Eof());
    // MoveBy returns the distance actually moved. From row 2, asking for -5 moves only -1, to row
    // 1, and sets Bof.
    EXPECT_EQ(q->MoveBy(-5), -1);
    EXPECT_TRUE(q->Bof());
    // Last sets Eof at once, without the extra Next that the loop needs.
    q->Last();
    EXPECT_TRUE(q->Eof());
    q->SetRecNo(2);
    EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), 2);

    // A bookmark brings the cursor back to the same row after other moves.
    auto mark = q->GetBookmark();
    q->First();
    q->GotoBookmark(mark);
    EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), 2);

    // With loCaseInsensitive, "célia" matches "Célia". With loPartialKey, "Br" matches the start
    // of "Bruno".
    EXPECT_TRUE(q->Locate("NOME", {Variant("célia")}, loCaseInsensitive));
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_TRUE(q->Locate("nome", {Variant("Br")}, loPartialKey));
    EXPECT_EQ(q->RecNo(), 2);
    // Several field names are separated by ";", and the values are given in the same order, here
    // Ana's code and limit.
    EXPECT_TRUE(q->Locate("CODIGO;LIMITE", {Variant(1), Variant(1500.5)}));
    EXPECT_EQ(q->RecNo(), 1);
    // A failed Locate returns false and leaves the cursor on the row it was on.
    EXPECT_FALSE(q->Locate("NOME", {Variant("Zé")}));
    EXPECT_EQ(q->RecNo(), 1);

    q->Close();
    q->Open();
    // A bookmark belongs to one open result and is no longer valid after a close and reopen.
    EXPECT_FALSE(q->BookmarkValid(mark)) << "a bookmark does not survive a reopen";
}

TEST_F(DataSetTest, EmptyResultIsBofAndEof) {
    TQuery q("Data_Base", "Q_Vazio");
    q.SQL.SetText("SELECT CODIGO, NOME FROM CLIENTE WHERE 1 = 2");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Bof());
    EXPECT_TRUE(q.Eof());
    // With no rows RecNo is 0, and Bof and Eof are both true.
    EXPECT_EQ(q.RecNo(), 0);
    EXPECT_EQ(q.FieldCount(), 2) << "the columns are known without rows";
    // Fields of an empty result read as Null, and Next on it raises nothing.
    EXPECT_TRUE(q.FieldByName("NOME").IsNull());
    q.Next();
    EXPECT_TRUE(q.Eof());
}

// ---- states and events ---------------------------------------------------------

struct EventLog {
    // The fired event names, recorded in the order they happen.
    std::vector<std::string> entries;
    // Wire gives each event a handler that appends its name. The handlers capture this, so the
    // EventLog must outlive the dataset's use of them.
    void Wire(TDataSet& ds) {
        // The handler keeps a const char* name, which stays valid because every name passed in is
        // a string literal.
        auto add = [this](const char* name) {
            return [this, name](TDataSet&) { entries.emplace_back(name); };
        };
        ds.BeforeInsert = add("BeforeInsert");
        ds.AfterInsert = add("AfterInsert");
        ds.BeforeEdit = add("BeforeEdit");
        ds.AfterEdit = add("AfterEdit");
        ds.BeforePost = add("BeforePost");
        ds.AfterPost = add("AfterPost");
        ds.BeforeCancel = add("BeforeCancel");
        ds.AfterCancel = add("AfterCancel");
        ds.BeforeDelete = add("BeforeDelete");
        ds.AfterDelete = add("AfterDelete");
        ds.BeforeScroll = add("BeforeScroll");
        ds.AfterScroll = add("AfterScroll");
        ds.OnNewRecord = add("OnNewRecord");
    }
};

TEST_F(DataSetTest, StatesAndEventsFollowEachOperation) {
    auto q = ClientQuery();
    q->Open();
    EventLog log;
    // The log is wired after Open, so the scroll made by opening is not recorded.
    log.Wire(*q);
    EXPECT_EQ(q->State(), dsBrowse);

    q->Insert();
    EXPECT_EQ(q->State(), dsInsert);
    q->FieldByName("CODIGO").SetAsInteger(4);
    q->FieldByName("NOME").SetAsString("Davi");
    q->Post();
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(q->RecordCount(), 4);
    // The new row is placed before the current row, so it becomes row 1 and the count rises from 3
    // to 4.
    EXPECT_EQ(q->RecNo(), 1) << "Insert places the new row before the current one";

    q->Edit();
    EXPECT_EQ(q->State(), dsEdit);
    q->Cancel();
    // After the Cancel, Delete removes the current row, which is the new one at row 1.
    q->Delete();
    // Insert scrolls between BeforeInsert and OnNewRecord. Post and Edit do not scroll. Delete
    // scrolls between BeforeDelete and AfterDelete.
    EXPECT_EQ(log.entries, (std::vector<std::string>{
                               "BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",
                               "BeforePost", "AfterPost", "BeforeEdit", "AfterEdit", "BeforeCancel",
                               "AfterCancel", "BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
    q->Close();
    // Close takes the dataset to dsInactive.
    EXPECT_EQ(q->State(), dsInactive);
}

TEST_F(DataSetTest, OnNewRecordDefaultsDoNotCountAsChanges) {
    auto q = ClientQuery();
    // Values set in OnNewRecord act as defaults for each new row.
    q->OnNewRecord = [](TDataSet& ds) { ds.FieldByName("LIMITE").SetAsFloat(100); };
    q->Open();
    q->Insert();
    EXPECT_EQ(q->FieldByName("LIMITE").AsFloat(), 100);
    // Defaults set in OnNewRecord do not set Modified, so the row counts as untouched.
    EXPECT_FALSE(q->Modified());
    q->Next(); // an untouched new row is dropped, not posted
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_FALSE(q->UpdatesPending());

    // Append places the new row at the end, so after First posts it implicitly, Last finds code 5.
    q->Append();
    q->FieldByName("CODIGO").SetAsInteger(5);
    q->First(); // a changed one is posted by moving
    EXPECT_EQ(q->RecordCount(), 4);
    q->Last();
    EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), 5);
}

TEST_F(DataSetTest, AbortFromABeforeEventLeavesTheDataSetAsItWas) {
    auto q = ClientQuery();
    q->Open();
    q->BeforePost = [](TDataSet& ds) {
        // Abort raises a silent exception, which ErrorOf reports as "<abort>".
        if (ds.FieldByName("NOME").IsNull()) Abort();
    };
    q->Edit();
    q->FieldByName("NOME").Clear();
    EXPECT_EQ(ErrorOf([&] { q->Post(); }), "<abort>");
    EXPECT_EQ(q->State(), dsEdit) << "the row stays in edit";
    EXPECT_TRUE(q->FieldByName("NOME").IsNull()) << "and keeps what was typed";
    // The abort came before the row was posted, so the cache stays empty.
    EXPECT_FALSE(q->UpdatesPending()) << "nothing reached the cache";
    q->FieldByName("NOME").SetAsString("Ana Paula");
    q->Post();
    EXPECT_TRUE(q->UpdatesPending());

    // An aborted BeforeDelete keeps all three rows.
    q->BeforeDelete = [](TDataSet&) { Abort(); };
    EXPECT_EQ(ErrorOf([&] { q->Delete(); }), "<abort>");
    EXPECT_EQ(q->RecordCount(), 3);

    // Aborting BeforeInsert or BeforeEdit leaves the dataset in browse mode rather than
    // half-entered.
    q->BeforeInsert = [](TDataSet&) { Abort(); };
    EXPECT_EQ(ErrorOf([&] { q->Insert(); }), "<abort>");
    EXPECT_EQ(q->State(), dsBrowse);

    q->BeforeEdit = [](TDataSet&) { Abort(); };
    EXPECT_EQ(ErrorOf([&] { q->Edit(); }), "<abort>");
    EXPECT_EQ(q->State(), dsBrowse);

    q->Close();
    // An aborted BeforeOpen leaves the query closed.
    q->BeforeOpen = [](TDataSet&) { Abort(); };
    EXPECT_EQ(ErrorOf([&] { q->Open(); }), "<abort>");
    EXPECT_FALSE(q->Active());
}

TEST_F(DataSetTest, ChangingNeedsCachedUpdatesOrAnUpdateObject) {
    // A TQuery with neither cached updates nor an update object can only be browsed: CanModify is
    // false, and Edit and Delete both throw.
    TQuery q("Data_Base", "Q_Leitura");
    q.SQL.SetText("SELECT CODIGO, NOME FROM CLIENTE");
    q.Open();
    EXPECT_FALSE(q.CanModify());
    EXPECT_EQ(ErrorOf([&] { q.Edit(); }),
              "Q_Leitura: cannot modify a dataset without cached updates or an update object");
    EXPECT_NE(ErrorOf([&] { q.Delete(); }), "");
    EXPECT_EQ(q.State(), dsBrowse);

    auto c = ClientQuery();
    // ReadOnly is refused even on a query that has cached updates and an update object.
    c->ReadOnly = true;
    c->Open();
    EXPECT_EQ(ErrorOf([&] { c->Insert(); }), "Q_Cliente: cannot modify a read-only dataset");
}

TEST_F(DataSetTest, WithoutCachedUpdatesEachPostWritesAtOnce) {
    // With cached=false, each Post sends its statement to the database at once.
    auto q = ClientQuery(/*cached=*/false);
    q->Open();
    q->Edit();
    q->FieldByName("NOME").SetAsString("Ana Lúcia");
    q->Post();
    EXPECT_EQ(Scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1"), "Ana Lúcia");
    EXPECT_FALSE(q->UpdatesPending());

    q->Insert();
    // Code 2 already belongs to Bruno, so the database refuses the insert. The row stays in
    // insert, so it can be corrected and posted again.
    q->FieldByName("CODIGO").SetAsInteger(2); // duplicate key
    q->FieldByName("NOME").SetAsString("Outro");
    EXPECT_NE(ErrorOf([&] { q->Post(); }), "");
    EXPECT_EQ(q->State(), dsInsert) << "a refused write leaves the row in insert";
    q->FieldByName("CODIGO").SetAsInteger(8);
    q->Post();
    EXPECT_EQ(Count("CODIGO = 8"), 1);

    // Delete also writes at once. Three rows plus code 8 gives four, and one delete leaves three.
    q->Last();
    q->Delete();
    EXPECT_EQ(Count(), 3);
}

// ---- cached updates and the save frame -------------------------------------------

// The record screens' save: start a transaction unless one is open, post,
// apply, commit, then clear the cache; on error roll back and keep the cache.
void SaveFrame(TDatabase& db, TDataSet& q) {
    // SaveFrame opens a transaction only when none is open, and it commits whatever transaction is
    // open at that point.
    if (!db.InTransaction()) db.StartTransaction();
    try {
        // An open edit or insert is posted first, so it is part of the same apply.
        if (q.State() == dsEdit || q.State() == dsInsert) q.Post();
        q.ApplyUpdates();
        if (db.InTransaction()) db.Commit();
    } catch (...) {
        // Any error rolls back and is thrown again. Because CommitUpdates is skipped, the cache is
        // left whole for another attempt.
        if (db.InTransaction()) db.Rollback();
        throw;
    }
    // The cache is cleared only after the commit has succeeded.
    q.CommitUpdates();
}

TEST_F(DataSetTest, SaveFrameAppliesEveryKindOfChangeInsideOneTransaction) {
    auto q = ClientQuery();
    q->Open();
    q->Edit();
    q->FieldByName("LIMITE").SetAsFloat(2000);
    q->Post();
    q->Next();
    // Next moves to Bruno, and Delete removes him, code 2.
    q->Delete();
    q->Append();
    q->FieldByName("CODIGO").SetAsInteger(4);
    q->FieldByName("NOME").SetAsString("Davi");
    q->FieldByName("NASCIMENTO").SetAsDateTime(EncodeDate(2001, 1, 2));
    q->Post();
    // The edit, the delete and the append all wait in the cache until the apply.
    EXPECT_EQ(Count(), 3) << "nothing written before the apply";
    // UpdateStatus reports on the current row, which is the appended Davi.
    EXPECT_EQ(q->UpdateStatus(), usInserted);

    SaveFrame(*db, *q);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(Scalar("SELECT LIMITE FROM CLIENTE WHERE CODIGO = 1"), "2000");
    EXPECT_EQ(Count("CODIGO = 2"), 0);
    // Day, from the fixture, gives the date in the text form that Scalar returns.
    EXPECT_EQ(Scalar("SELECT NASCIMENTO FROM CLIENTE WHERE CODIGO = 4"), Day(2001, 1, 2));
    EXPECT_EQ(q->UpdateStatus(), usUnmodified);
}

TEST_F(DataSetTest, FailedApplyRollsBackKeepsTheCacheAndARetrySucceeds) {
    auto q = ClientQuery();
    q->Open();
    q->Edit();
    q->FieldByName("NOME").SetAsString("Ana Beatriz"); // applied first
    q->Post();
    q->Append();
    // Code 3 belongs to Célia, so the insert fails after the update of Ana's row has already run.
    q->FieldByName("CODIGO").SetAsInteger(3); // clashes with Célia
    q->FieldByName("NOME").SetAsString("Duplicada");
    q->Post();

    // The failure rolls back the whole transaction, which undoes Ana's update as well.
    EXPECT_NE(ErrorOf([&] { SaveFrame(*db, *q); }), "");
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(Scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1"), "Ana") << "the first statement was undone";
    EXPECT_EQ(Count(), 3);
    EXPECT_TRUE(q->UpdatesPending()) << "the whole cache is kept for the retry";

    // The cached insert is edited in place. The retry then sends both statements again, and this
    // time they succeed.
    q->Edit(); // the user corrects the row and saves again
    q->FieldByName("CODIGO").SetAsInteger(30);
    SaveFrame(*db, *q);
    EXPECT_EQ(Scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1"), "Ana Beatriz");
    EXPECT_EQ(Scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 30"), "Duplicada");
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(DataSetTest, ApplyOutsideATransactionIsAllOrNothing) {
    auto q = ClientQuery();
    q->Open();
    // The cursor is on Ana's row after Open, so this deletes Ana.
    q->Delete(); // Ana
    q->Append();
    q->FieldByName("CODIGO").SetAsInteger(2); // clashes with Bruno
    q->FieldByName("NOME").SetAsString("Duplicado");
    q->Post();
    // No transaction is open here, yet the failed insert still undoes the earlier delete and
    // leaves no transaction open.
    EXPECT_NE(ErrorOf([&] { q->ApplyUpdates(); }), "");
    EXPECT_EQ(Count("CODIGO = 1"), 1) << "the delete applied before the failure was undone";
    EXPECT_FALSE(db->InTransaction());
    EXPECT_TRUE(q->UpdatesPending());
}

TEST_F(DataSetTest, EachAppliedStatementMustAffectExactlyOneRow) {
    auto q = ClientQuery();
    q->Open();
    q->Edit();
    q->FieldByName("NOME").SetAsString("Ana Clara");
    q->Post();
    // Code 1 no longer exists when the cached update is applied, so the modify statement matches
    // nothing.
    Exec("DELETE FROM CLIENTE WHERE CODIGO = 1"); // someone else removed the row

    // The error gives the statement kind, the update object's name and the number of rows
    // affected.
    EXPECT_EQ(ErrorOf([&] { SaveFrame(*db, *q); }),
              "Q_Cliente: the modify statement of Upd_Cliente affected 0 rows instead of exactly one");
    EXPECT_TRUE(q->UpdatesPending());

    // With >= :OLD_CODIGO and row 1 put back, the statement reaches codes 1, 2 and 3, that is
    // three rows. The count is checked after the statement runs, and the rollback undoes it.
    upd.ModifySQL.SetText("UPDATE CLIENTE SET NOME = :NOME WHERE CODIGO >= :OLD_CODIGO");
    Exec("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (1, 'Ana')");
    EXPECT_EQ(ErrorOf([&] { SaveFrame(*db, *q); }),
              "Q_Cliente: the modify statement of Upd_Cliente affected 3 rows instead of exactly one");
    EXPECT_EQ(Count("NOME = 'Ana Clara'"), 0) << "the wide update was rolled back";

    // CancelUpdates drops the cached edit. Delete then caches the removal of the current row, and
    // the +100 offset makes the delete statement match no row.
    q->CancelUpdates();
    q->Delete();
    upd.DeleteSQL.SetText("DELETE FROM CLIENTE WHERE CODIGO = :OLD_CODIGO + 100");
    EXPECT_EQ(ErrorOf([&] { q->ApplyUpdates(); }),
              "Q_Cliente: the delete statement of Upd_Cliente affected 0 rows instead of exactly one");
}

TEST_F(DataSetTest, CancelUpdatesRestoresEveryRowInItsPlace) {
    auto q = ClientQuery();
    q->Open();
    q->Edit();
    q->FieldByName("NOME").SetAsString("Mudou");
    q->Post();
    q->Next();
    q->Edit();
    q->FieldByName("LIMITE").SetAsFloat(1);
    q->Post();
    // Bruno's row now has both a cached change and a cached delete.
    q->Delete(); // Bruno: modified, then deleted
    q->Append();
    q->FieldByName("CODIGO").SetAsInteger(4);
    q->Post();
    // Three rows, minus Bruno, plus the appended code 4, is still three.
    ASSERT_EQ(q->RecordCount(), 3);

    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    std::vector<std::string> rows;
    for (q->First(); !q->Eof(); q->Next())
        rows.push_back(q->FieldByName("NOME").AsString() + "/" + q->FieldByName("LIMITE").AsString());
    // Ana gets her name back, Bruno comes back in his place with LIMITE Null (empty text), and the
    // appended row is gone.
    EXPECT_EQ(rows, (std::vector<std::string>{"Ana/1500,5", "Bruno/", "Célia/20"}));
    // With nothing left in the cache, ApplyUpdates sends nothing.
    q->ApplyUpdates(); // nothing left to write
    EXPECT_EQ(Scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1"), "Ana");
}

TEST_F(DataSetTest, RowDeletedBeforeItWasAppliedNeverReachesTheDatabase) {
    auto q = ClientQuery();
    q->Open();
    q->Append();
    q->FieldByName("CODIGO").SetAsInteger(4);
    q->FieldByName("NOME").SetAsString("Davi");
    q->Post();
    // Deleting an appended row that was never applied cancels both entries, so the cache is empty.
    q->Delete();
    EXPECT_FALSE(q->UpdatesPending());
    // If the delete statement ran, it would affect no row and fail. The ApplyUpdates that follows
    // succeeds, which shows nothing was sent.
    upd.DeleteSQL.SetText("DELETE FROM CLIENTE WHERE CODIGO = -1"); // would fail the one-row rule
    q->ApplyUpdates();
    EXPECT_EQ(Count(), 3);
}

TEST_F(DataSetTest, RowRefreshAppliesThroughASwappedModifyStatement) {
    auto q = ClientQuery();
    q->Open();
    // The change made on the server does not reach the open dataset by itself.
    Exec("UPDATE CLIENTE SET LIMITE = 777 WHERE CODIGO = 1"); // changed on the server

    // Copy the stored row in, apply through a statement that writes nothing
    // but passes the one-row rule, clear the cache, put the statement back.
    const std::string modify = upd.ModifySQL.Text();
    // DUMMY is set to its own value, so the check at the end still finds "X".
    upd.ModifySQL.SetText("UPDATE DUAL SET DUMMY = DUMMY");
    q->Edit();
    // The server's text "777" is parsed into LIMITE.
    q->FieldByName("LIMITE").SetAsString(Scalar("SELECT LIMITE FROM CLIENTE WHERE CODIGO = 1"));
    q->ApplyUpdates(); // posts the edit first
    // CommitUpdates makes 777 the original as well as the value.
    q->CommitUpdates();
    // The original modify statement is put back before any further apply can use the swapped one.
    upd.ModifySQL.SetText(modify);

    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(q->FieldByName("LIMITE").AsFloat(), 777);
    EXPECT_EQ(q->FieldByName("LIMITE").OldValue(), Variant(777.0));
    EXPECT_EQ(Scalar("SELECT DUMMY FROM DUAL"), "X");
}

// The refresh in memory: the stored row replaces the row's values and its
// original ones, keeps what was typed in the open edit, and sends nothing.
TEST_F(DataSetTest, RowRefreshInMemoryKeepsTheTypedFieldsAndSendsNothing) {
    // Each case gives whether a change is posted before the refresh, what is typed in an open
    // edit, the NOME expected afterwards, and whether a change stays pending.
    struct Case {
        const char* name;
        bool postFirst;        // a change posted into the cache before
        const char* typedNome; // typed in an open edit (null: no edit)
        const char* nome;      // the row's NOME afterwards
        bool pending;          // a cached change after posting what is open
    } cases[] = {
        {"browsing", false, nullptr, "Ana", false},
        {"edit_keeps_what_was_typed", false, "Typed", "Typed", true},
        {"posted_change_gives_way", true, nullptr, "Ana", false},
        {"posted_then_typed", true, "Typed", "Typed", true},
    };
    // Each case resets row 1 and opens a fresh query, so no case depends on the ones before it.
    for (const Case& c : cases) {
        Exec("UPDATE CLIENTE SET NOME = 'Ana', LIMITE = 1500.5 WHERE CODIGO = 1");
        auto q = ClientQuery();
        q->Open();
        // A posted change of both NOME and LIMITE puts an entry in the cache before the refresh.
        if (c.postFirst) {
            q->Edit();
            q->FieldByName("NOME").SetAsString("Posted");
            q->FieldByName("LIMITE").SetAsFloat(1);
            q->Post();
        }
        if (c.typedNome) {
            q->Edit();
            q->FieldByName("NOME").SetAsString(c.typedNome);
        }
        // The server changes LIMITE after the query has read the row, so only RefreshRecord can
        // bring in 777.
        Exec("UPDATE CLIENTE SET LIMITE = 777 WHERE CODIGO = 1"); // changed on the server
        upd.ModifySQL.SetText(
            "UPDATE CLIENTE SET NOME = 'never' WHERE CODIGO = -1"); // would fail the one-row rule
        // The stored row carries only NOME and LIMITE. NASCIMENTO is not in it and keeps the value
        // fetched earlier.
        TQuery stored("Data_Base", "Q_Stored");
        stored.SQL.SetText("SELECT NOME, LIMITE FROM CLIENTE WHERE CODIGO = 1");
        stored.Open();

        q->RefreshRecord(stored);
        EXPECT_EQ(q->State(), c.typedNome ? dsEdit : dsBrowse) << c.name;
        EXPECT_EQ(q->FieldByName("LIMITE").AsFloat(), 777) << c.name;
        EXPECT_EQ(q->FieldByName("LIMITE").OldValue(), Variant(777.0)) << c.name;
        // NOME's original becomes the stored "Ana" in every case, replacing any posted "Posted".
        EXPECT_EQ(q->FieldByName("NOME").OldValue(), Variant("Ana")) << c.name;
        // Typed text survives the refresh, while a change that was only posted gives way to the
        // stored value.
        EXPECT_EQ(q->FieldByName("NOME").AsString(), c.nome) << c.name;
        EXPECT_EQ(q->FieldByName("NASCIMENTO").AsString(), "17/05/1980") << c.name << ": not in the record";
        // CheckBrowseMode posts the open edit. A change stays pending only where the typed NOME
        // differs from its new original.
        q->CheckBrowseMode();
        EXPECT_EQ(q->UpdatesPending(), c.pending) << c.name;
        // The database row is unchanged, which shows that neither the refresh nor the post sent
        // anything.
        EXPECT_EQ(Scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1"), "Ana") << c.name;
        q->Close();
    }
}

TEST_F(DataSetTest, RowRefreshNeedsAStoredRowAndARecord) {
    auto q = ClientQuery();
    q->Open();
    TQuery none("Data_Base", "Q_None");
    none.SQL.SetText("SELECT NOME FROM CLIENTE WHERE CODIGO = -1");
    none.Open();
    // A stored query with no row cannot refresh anything.
    EXPECT_EQ(ErrorOf([&] { q->RefreshRecord(none); }), "Q_Cliente: no record to refresh the row from");
    q->Insert();
    // A row that is still being inserted has no stored counterpart to refresh from.
    EXPECT_EQ(ErrorOf([&] { q->RefreshRecord(none); }), "Q_Cliente: cannot refresh a row being inserted");
    q->Cancel();
}

TEST_F(DataSetTest, UpdateObjectErrorsNameWhatIsWrong) {
    auto q = ClientQuery();
    q->Open();
    q->Edit();
    q->FieldByName("NOME").SetAsString("X");
    q->Post();
    // Each :name in an update statement must match a dataset field, read either plainly or with
    // the OLD_ prefix. APELIDO matches neither.
    upd.ModifySQL.SetText("UPDATE CLIENTE SET NOME = :APELIDO WHERE CODIGO = :OLD_CODIGO");
    EXPECT_EQ(
        ErrorOf([&] { q->ApplyUpdates(); }),
        "Q_Cliente: the modify statement of Upd_Cliente names :APELIDO, which is no field of the dataset");
    // Once cleared, the modify statement counts as missing.
    upd.ModifySQL.Clear();
    EXPECT_EQ(ErrorOf([&] { q->ApplyUpdates(); }), "Q_Cliente: Upd_Cliente has no modify statement");
    // None of the three failures touches the cache, so the changes stay pending.
    q->SetUpdateObject(nullptr);
    EXPECT_EQ(ErrorOf([&] { q->ApplyUpdates(); }), "Q_Cliente: no update object to apply the cached updates");
    EXPECT_TRUE(q->UpdatesPending());
}

TEST_F(DataSetTest, QueryOpenedEmptyHoldsRowsInMemory) {
    // A recipient list: opened on a condition that never holds, filled by the
    // screen, never written.
    TQuery q("Data_Base", "qryDestinatario");
    // WHERE 1 = 2 returns no rows but still gives the three columns, so fields exist to append
    // into.
    q.SQL.SetText("SELECT 0 AS SELECIONADO, CODIGO, NOME FROM CLIENTE WHERE 1 = 2");
    // An update object without statements makes the query modifiable. No ApplyUpdates is called,
    // so nothing is written.
    TUpdateSQL none("Upd_Destinatario");
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&none);
    q.Open();
    for (int i = 1; i <= 3; ++i) {
        q.Append();
        // i % 2 gives 1, 0, 1, so two rows are selected.
        q.FieldByName("SELECIONADO").SetAsInteger(i % 2);
        q.FieldByName("CODIGO").SetAsInteger(i * 10);
        q.FieldByName("NOME").SetAsString("Destinatário " + std::to_string(i));
        q.Post();
    }
    EXPECT_EQ(q.RecordCount(), 3);
    int selected = 0;
    for (q.First(); !q.Eof(); q.Next())
        selected += q.FieldByName("SELECIONADO").AsInteger();
    EXPECT_EQ(selected, 2);
    // The loop ends on the last row, which is Destinatário 3.
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Destinatário 3");
    // CellValue counts rows from 0, so row 1 is the second append with code 20. It reads back as a
    // Double because CODIGO comes from a NUMBER column.
    EXPECT_EQ(q.CellValue(1, q.FieldByName("CODIGO").Index()), Variant(20.0));
    // The table still has three rows: the appended rows lived only in memory.
    EXPECT_EQ(Count(), 3);
}

TEST_F(DataSetTest, RowsFromATemplateDeletedAtOnceStayInMemory) {
    TQuery q("Data_Base", "Q_Instrucao");
    // DUAL supplies one template row with the field layout.
    q.SQL.SetText("SELECT 0 AS CHAVE, 'x' AS DESCRICAO FROM DUAL");
    TUpdateSQL none;
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&none);
    q.Open();
    // The fetched row is deleted at once and no apply follows, so the table is never touched.
    q.Delete();
    EXPECT_TRUE(q.IsEmpty());
    q.Append();
    q.FieldByName("CHAVE").SetAsInteger(7);
    q.FieldByName("DESCRICAO").SetAsString("Protestar");
    q.Post();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("DESCRICAO").AsString(), "Protestar");
}

// ---- parameters ------------------------------------------------------------------

TEST_F(DataSetTest, SettingTheSqlKeepsTheValuesOfSurvivingParameters) {
    TQuery q("Data_Base", "Q_Busca");
    q.SQL.SetText("SELECT NOME FROM CLIENTE WHERE CODIGO = :CODIGO AND LIMITE > :MINIMO");
    // ParamByName ignores case and returns a reference that lives as long as the parameter.
    TParam& codigo = q.ParamByName("codigo");
    codigo.SetAsInteger(1);
    q.ParamByName("MINIMO").SetAsFloat(0);
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana");

    // :Codigo matches the old CODIGO without regard to case, so that parameter survives. MINIMO
    // disappears and OUTRO is new and unset.
    q.SQL.SetText("SELECT NOME FROM CLIENTE WHERE CODIGO = :Codigo OR CODIGO = :OUTRO");
    EXPECT_FALSE(q.Active()) << "changing the SQL closes the query";
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(&q.ParamByName("CODIGO"), &codigo) << "the surviving parameter is the same object";
    EXPECT_EQ(codigo.AsInteger(), 1);
    EXPECT_EQ(codigo.DataType(), ftInteger);
    EXPECT_EQ(q.Params().FindParam("MINIMO"), nullptr);
    // Open refuses a parameter that was never given a value.
    EXPECT_EQ(ErrorOf([&] { q.Open(); }), "Q_Busca: No value for parameter 'OUTRO'");
    EXPECT_EQ(ErrorOf([&] { q.ParamByName("MINIMO"); }), "Q_Busca: Parameter 'MINIMO' not found");
    q.ParamByName("OUTRO").Clear(); // Null is a value
    q.Open();
    // CODIGO = 1 OR CODIGO = NULL matches only Ana.
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(DataSetTest, OneNameUsedTwiceIsOneValue) {
    // A query built with only the alias, unnamed, is enough for this check.
    TQuery q("Data_Base");
    q.SQL.SetText(
        "SELECT COUNT(*) AS N FROM CLIENTE WHERE CODIGO = :K OR (LIMITE IS NULL AND CODIGO = :k + 1)");
    // :K and :k name one parameter, so setting it fills both places.
    EXPECT_EQ(q.ParamCount(), 1);
    q.ParamByName("K").SetAsInteger(1);
    q.Open();
    // With K = 1, Ana matches the first test, and Bruno, whose LIMITE is Null, matches CODIGO = 1
    // + 1, so N is 2.
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
}

TEST_F(DataSetTest, ExecSqlRunsStatementsAndCountsRows) {
    TQuery q("Data_Base");
    q.SQL.SetText("UPDATE CLIENTE SET LIMITE = :L WHERE CODIGO <= :C");
    q.ParamByName("L").SetAsFloat(5);
    q.ParamByName("C").SetAsInteger(2);
    q.ExecSQL();
    // Codes 1 and 2 match <= 2, giving 2 rows. With C = 0 nothing matches, giving 0.
    EXPECT_EQ(q.RowsAffected(), 2);
    q.ParamByName("C").SetAsInteger(0);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 0);
    EXPECT_EQ(Count("LIMITE = 5"), 2);

    TQuery s("Data_Base", "Q_Exec");
    s.SQL.SetText("DELETE FROM CLIENTE WHERE CODIGO = 3");
    // Open checks the statement before running it, so the DELETE never runs and the count stays 3.
    EXPECT_EQ(ErrorOf([&] { s.Open(); }), "Q_Exec: the statement returns no rows (use ExecSQL)");
    EXPECT_EQ(Count(), 3) << "a refused Open runs nothing";
}

// ---- master and detail -------------------------------------------------------------

TEST_F(DataSetTest, DetailQueryFollowsItsMaster) {
    auto master = ClientQuery();
    // The data source links the detail query to the master query.
    TDataSource ds(master.get(), "DS_Cliente");
    TQuery detail("Data_Base", "Q_Detalhe");
    detail.SQL.SetText("SELECT NOME, LIMITE FROM CLIENTE WHERE CODIGO = :CODIGO");
    // The detail's :CODIGO is taken from the master's field of the same name.
    detail.SetDataSource(&ds);
    master->Open();
    detail.Open();
    EXPECT_EQ(detail.FieldByName("NOME").AsString(), "Ana");
    master->Next();
    EXPECT_EQ(detail.FieldByName("NOME").AsString(), "Bruno");
    master->Last();
    // The master is now on Célia, whose LIMITE is 20.
    EXPECT_EQ(detail.FieldByName("LIMITE").AsFloat(), 20);

    int reopened = 0;
    // AfterOpen counts reopens of the detail.
    detail.AfterOpen = [&](TDataSet&) { ++reopened; };
    master->Edit(); // same key: no reopen
    master->Cancel();
    EXPECT_EQ(reopened, 0);

    // The master is on Célia, code 3, yet the detail shows Ana, code 1.
    detail.ParamByName("CODIGO").SetAsInteger(1); // a bound value wins over the master
    detail.Close();
    detail.Open();
    EXPECT_EQ(detail.FieldByName("NOME").AsString(), "Ana");
}

// ---- the fetched rows' store --------------------------------------------------------

// Fetched rows are kept compact and become values only when changed: every
// kind must read back as it was stored, across chunk and text-block borders,
// after a reopen that reuses the store, and around a change of one row.
TEST_F(DataSetTest, FetchedRowsReadBackEveryKindAcrossTheStoreBorders) {
    const std::string longText(100000, 'x'); // longer than a text block's share
    Exec("CREATE TABLE MUITAS (N NUMBER, TEXTO VARCHAR2(4000), DIA DATE, VAZIO VARCHAR2(10))");
    // The recursion builds 9000 rows. Every thousandth row holds the long text, and the others
    // hold "linha I " followed by I % 300 letters y. DIA is a base day plus I, and VAZIO is Null.
    Exec("WITH RECURSIVE S(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM S WHERE I < 9000) "
         "INSERT INTO MUITAS SELECT I, CASE WHEN I % 1000 = 0 THEN '" +
         longText + "' ELSE 'linha ' || I || ' ' || substr('" + std::string(300, 'y') +
         "', 1, I % 300) END, " + Day(2026, 1, 1) + " + I, NULL FROM S");
    TQuery q("Data_Base", "Q_Muitas");
    // N is read three times under different declared types, and MISTO is a number on even rows and
    // text on odd ones.
    q.SQL.SetText("SELECT N, N AS INTEIRO, N AS GRANDE, MOD(N, 2) AS PAR, TEXTO, DIA, VAZIO, "
                  "CASE WHEN MOD(N, 2) = 0 THEN N ELSE 'T' || N END AS MISTO FROM MUITAS ORDER BY N");
    q.DeclareField("INTEIRO", ftInteger);
    q.DeclareField("GRANDE", ftLargeint);
    // A boolean field declared over MOD(N, 2) reads true on odd rows.
    q.DeclareField("PAR", ftBoolean);
    // Cached updates alone allow the Edit and Post below, even without an update object.
    q.SetCachedUpdates(true);
    // The second round reopens after Close, so it reads through the reused store.
    for (int round = 0; round < 2; ++round) {
        q.Open();
        ASSERT_EQ(q.RecordCount(), 9000);
        // A column holding numbers and texts is a text column of texts.
        EXPECT_EQ(q.FieldByName("MISTO").DataType(), ftString);
        // The longest MISTO value is "T" plus four digits, as in "T8999", which gives 5.
        EXPECT_EQ(q.FieldByName("MISTO").Size(), 5);
        int n = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            ++n;
            SCOPED_TRACE(n);
            ASSERT_EQ(q.FieldByName("N").AsInteger(), n);
            ASSERT_EQ(q.FieldByName("INTEIRO").Value(), Variant(n));
            ASSERT_EQ(q.FieldByName("GRANDE").Value().type(), VarType::Int64);
            ASSERT_EQ(q.FieldByName("PAR").Value(), Variant(n % 2 == 1));
            const std::string texto =
                n % 1000 == 0 ? longText : "linha " + std::to_string(n) + " " + std::string(n % 300, 'y');
            ASSERT_EQ(q.FieldByName("TEXTO").AsString(), texto);
            ASSERT_EQ(q.FieldByName("TEXTO").Value(), Variant(texto));
            // DIA must be the base day plus n.
            ASSERT_EQ(q.FieldByName("DIA").AsDateTime(), TDateTime(EncodeDate(2026, 1, 1).value + n));
            ASSERT_TRUE(q.FieldByName("VAZIO").IsNull());
            ASSERT_EQ(q.FieldByName("MISTO").AsString(),
                      n % 2 == 0 ? std::to_string(n) : "T" + std::to_string(n));
        }
        // Row 4499, counting from 0, is N = 4500.
        EXPECT_EQ(q.CellValue(4499, q.FieldByName("N").Index()), Variant(4500.0));
        // The first row holding the long text is N = 1000.
        EXPECT_TRUE(q.Locate("TEXTO", {Variant(longText)}));
        EXPECT_EQ(q.RecNo(), 1000);

        // One row changed: it and only it reads the new value; the old one
        // stays its original; cancelling gives the fetched value back.
        q.Edit();
        // The cursor is on row 1000, where Locate left it.
        q.FieldByName("TEXTO").SetAsString("trocado");
        q.Post();
        EXPECT_EQ(q.FieldByName("TEXTO").AsString(), "trocado");
        EXPECT_EQ(q.FieldByName("TEXTO").OldValue(), Variant(longText));
        q.Next();
        // The next row keeps its fetched text: 1001 % 300 is 101, so the text ends in 101 letters
        // y.
        EXPECT_EQ(q.FieldByName("TEXTO").AsString(), "linha 1001 " + std::string(1001 % 300, 'y'));
        // CancelUpdates gives row 1000 its fetched long text back.
        q.CancelUpdates();
        q.SetRecNo(1000);
        EXPECT_EQ(q.FieldByName("TEXTO").AsString(), longText);
        q.Close();
    }
    // A reopen of another shape over the same dataset.
    q.SQL.SetText("SELECT TEXTO, N AS INTEIRO, N AS GRANDE, 1 AS PAR FROM MUITAS WHERE N < 3 ORDER BY N");
    // This reopen has another column order, and PAR is a literal. INTEIRO still reads as Integer
    // 1, so the earlier declarations still apply.
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    // Row 1 reads "linha 1 y", because 1 % 300 gives a single y.
    EXPECT_EQ(q.FieldByName("TEXTO").AsString(), "linha 1 y");
    EXPECT_EQ(q.FieldByName("INTEIRO").Value(), Variant(1));
}

// Texts go to blocks that start small and grow: a first text larger than the
// first blocks, texts at the border of the long ones, and reopens that reach
// the blocks passed over all read back whole.
TEST_F(DataSetTest, TextsOfEverySizeReadBackAcrossReopens) {
    Exec("CREATE TABLE TAMANHOS (N NUMBER, TEXTO VARCHAR2(4000))");
    // Row i holds tamanhos[i] copies of the letter 'a' + i. Size 0 inserts '', which reads back as
    // Null.
    const std::vector<std::size_t> tamanhos = {3000, 1, 32763, 32764, 32765, 10, 600, 5000, 0, 70000, 2};
    for (std::size_t i = 0; i < tamanhos.size(); ++i)
        Exec("INSERT INTO TAMANHOS VALUES (" + std::to_string(i) + ", '" +
             std::string(tamanhos[i], static_cast<char>('a' + i)) + "')");
    // The recursion adds short texts for rows 100 to 2100.
    Exec("WITH RECURSIVE S(I) AS (SELECT 100 UNION ALL SELECT I + 1 FROM S WHERE I < 2100) "
         "INSERT INTO TAMANHOS SELECT I, 'curto ' || I FROM S");
    TQuery q("Data_Base", "Q_Tamanhos");
    // confere closes, reopens with the given condition and checks every row it returns.
    auto confere = [&](const std::string& onde) {
        q.Close();
        q.SQL.SetText("SELECT N, TEXTO FROM TAMANHOS WHERE " + onde + " ORDER BY N");
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const auto n = static_cast<std::size_t>(q.FieldByName("N").AsInteger());
            SCOPED_TRACE(n);
            if (n < tamanhos.size()) {
                if (tamanhos[n] == 0)
                    ASSERT_TRUE(q.FieldByName("TEXTO").IsNull());
                else
                    ASSERT_EQ(q.FieldByName("TEXTO").AsString(),
                              std::string(tamanhos[n], static_cast<char>('a' + n)));
            } else {
                ASSERT_EQ(q.FieldByName("TEXTO").AsString(), "curto " + std::to_string(n));
            }
        }
    };
    // The opens run in this order: the sized rows alone, the short rows alone, all rows, the empty
    // row alone, then the sized rows again, so each open follows a different earlier filling.
    confere("N < 100");
    confere("N >= 100");
    confere("1 = 1");
    confere("N = 0");
    confere("N < 100");
}

// TO_CHAR keeps the last texts it wrote: rows cycling through more days and
// numbers than it keeps must each get their own text.
TEST_F(DataSetTest, ToCharWritesEachRowsOwnTextWhateverTheRowsBefore) {
    TQuery q("Data_Base", "Q_Textos");
    // The cross join keeps only the A rows that have a birth date (Ana and Bruno) against all
    // three B rows, which gives 6 rows.
    q.SQL.SetText("SELECT A.CODIGO A, B.CODIGO B, TO_CHAR(A.NASCIMENTO + B.CODIGO * 7, 'DD/MM/YYYY') DIA, "
                  "TO_CHAR(B.CODIGO * 1.5 - 3 + A.CODIGO, 'FM9990D00') NUMERO "
                  "FROM CLIENTE A, CLIENTE B WHERE A.NASCIMENTO IS NOT NULL ORDER BY B.CODIGO, A.CODIGO");
    for (int round = 0; round < 2; ++round) {
        q.Open();
        ASSERT_EQ(q.RecordCount(), 6);
        for (; !q.Eof(); q.Next()) {
            const int a = q.FieldByName("A").AsInteger(), b = q.FieldByName("B").AsInteger();
            // A code 1 is Ana. The only other A row with a birth date is Bruno, born 31/12/1991.
            const TDateTime nascimento = a == 1 ? EncodeDate(1980, 5, 17) : EncodeDate(1991, 12, 31);
            EXPECT_EQ(q.FieldByName("DIA").AsString(),
                      FormatDateTime("dd/mm/yyyy", TDateTime(nascimento.value + b * 7)))
                << a << " " << b;
            // Both sides use two decimals. For example, a = 1 and b = 1 gives 1.5 - 3 + 1 = -0.5.
            EXPECT_EQ(q.FieldByName("NUMERO").AsString(), FormatFloat("0.00", b * 1.5 - 3 + a))
                << a << " " << b;
        }
        // The second round reopens, so the formatted texts must also be right when rows from an
        // earlier run come before them.
        q.Close();
    }
}

} // namespace
