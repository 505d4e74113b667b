// Datasets and fields: the rows a screen browses and edits.
//
// A dataset holds every row of its result in memory once opened (the lists of
// this system are small, and screens walk, count and revisit them). Its state
// is one of dsInactive, dsBrowse, dsEdit, dsInsert; fields read the current
// row, or the edit buffer while a row is being edited or inserted.
//
// Writing goes through an update object (TUpdateSQL). With cached updates,
// Post and Delete only record the change in the cache (per row: inserted,
// modified or deleted, with its original values); ApplyUpdates runs the update
// object's statements for the cached rows, all or nothing; CommitUpdates
// clears the cache; CancelUpdates drops every cached change and restores the
// rows. Without cached updates, Post and Delete run the statement at once.
//
// Events are plain std::function members; any of them may throw (EAbort for a
// silent stop). A Before* event that throws stops the operation and leaves the
// dataset as it was.
//
// Watch out: values are zanto::Variant. A NUMBER column surfaces as a
// floating-point field (ftFloat) whose values are doubles; a DATE column as
// ftDateTime holding day numbers; '' read from the database is Null, and so is
// '' assigned to a field.
#pragma once

#include "platform/core/variant.h"
#include "platform/db/field_type.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

class TDatabase;
class TDataSet;
class TDataSource;
class TUpdateSQL;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum TUpdateKind { ukModify, ukInsert, ukDelete };
enum TFieldKind { fkData, fkCalculated };

// The kinds of cached change an apply may write: a record frame's save for a
// clerk who holds only some of the rights applies no change whose right the
// clerk lacks.
struct TAlteracoesPermitidas {
    bool insercao = true;
    bool alteracao = true;
    bool exclusao = true;
};

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

// How a field takes part in statements generated from the dataset (the
// platform's provider flags); kept for the screens that set them.
enum TProviderFlag : unsigned { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };
using TProviderFlags = unsigned;
using TLocateOptions = unsigned;

// What a data source is told; see data_source.h.
enum class DataEvent {
    ActiveChanged,
    StateChanged,
    DataSetChanged,
    Scrolled,
    RecordChanged,
    UpdateData,
    LayoutChanged
};

class TField {
public:
    TField(TDataSet& dataSet, std::string name, TFieldType type, int size, TFieldKind kind);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const std::string& FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    int Size() const { return size_; }
    TFieldKind FieldKind() const { return kind_; }
    bool Calculated() const { return kind_ == fkCalculated; }
    int Index() const { return index_; }
    TDataSet& DataSet() const { return *dataSet_; }
    // The platform's class of a field of this type ("TStringField" ...).
    std::string_view ClassName() const { return FieldClassName(type_); }
    bool IsBlob() const { return IsBlobType(type_); }

    // The caption grids show; the field name when not set.
    const std::string& DisplayLabel() const { return label_.empty() ? name_ : label_; }
    void SetDisplayLabel(std::string label) { label_ = std::move(label); }

    // Picture for DisplayText: FormatFloat pictures for numbers ("#,##0.00",
    // ",0.00"), FormatDateTime pictures for dates.
    std::string DisplayFormat;
    bool ReadOnly = false;
    bool Required = false; // Post refuses the row while the field is Null
    TProviderFlags ProviderFlags = pfInUpdate | pfInWhere;
    bool Visible = true;
    int DisplayWidth = 0;

    // OnValidate runs with the new value already readable through the field,
    // before it is stored; throwing refuses it. OnChange runs after.
    std::function<void(TField&)> OnValidate;
    std::function<void(TField&)> OnChange;

    // ---- values ---------------------------------------------------------------
    Variant Value() const;
    void SetValue(const Variant& v);
    // The value as read from the database (or after the last save); Null for a
    // row being inserted.
    Variant OldValue() const;
    // The value now: the edit buffer while editing, else the row's.
    Variant NewValue() const { return Value(); }
    bool IsNull() const;
    void Clear() { SetValue(Variant()); }

    // Getters convert (Null gives "", 0, day 0, false); setters convert to the
    // field's type and raise EConvertError for a text that does not fit.
    std::string AsString() const;
    void SetAsString(std::string_view s);
    double AsFloat() const;
    void SetAsFloat(double d);
    int AsInteger() const;
    void SetAsInteger(int i);
    std::int64_t AsLargeInt() const;
    void SetAsLargeInt(std::int64_t i);
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime d);
    Currency AsCurrency() const;
    void SetAsCurrency(Currency c);
    bool AsBoolean() const;
    void SetAsBoolean(bool b);
    Variant AsVariant() const { return Value(); }
    void SetAsVariant(const Variant& v) { SetValue(v); }

    // The text for display: DisplayFormat applied; "" for Null.
    std::string DisplayText() const;

    // Large objects: set when the value is assigned, kept until the current
    // record changes, the edit is cancelled or the cache is cleared.
    bool Modified() const;
    void SetModified(bool m);
    // Large objects: the bytes from or to a file (EInOutError-like Exception).
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

private:
    friend class TDataSet;
    // The value in place (no copy); a shared Null when there is none.
    const Variant& Ref() const;
    TDataSet* dataSet_;
    std::string name_;
    std::string label_;
    TFieldType type_;
    int size_;
    TFieldKind kind_;
    int index_ = -1;
};

// A field the query declares before opening: its type wins over the column's.
struct TFieldDef {
    std::string name;
    TFieldType type = ftUnknown;
    int size = 0;
};

class TDataSet {
public:
    explicit TDataSet(std::string name = {});
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    std::string Name;

    // ---- database -------------------------------------------------------------
    // Resolved at every open through the registry (TDatabase::Find).
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string name);
    // Binds the component directly, without the registry.
    void SetDatabase(TDatabase* db);
    // The component the dataset is bound to (after an open, or set directly).
    TDatabase* Database() const { return database_; }

    // ---- open and close -------------------------------------------------------
    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return state_; }
    // The edit buffer holds an assignment not yet posted.
    bool Modified() const { return modified_; }

    // ---- fields ---------------------------------------------------------------
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField& Fields(int index) const;
    TField& FieldByName(std::string_view name) const; // raises when missing
    TField* FindField(std::string_view name) const;
    // Declares the type of a result column for every later open, e.g. a date
    // computed by an expression. Only while closed.
    void DeclareField(std::string name, TFieldType type, int size = 0);
    const std::vector<TFieldDef>& DeclaredFields() const { return declared_; }
    // A field computed by OnCalcFields for every row; only while closed.
    void AddCalculatedField(std::string name, TFieldType type, int size = 0);

    // ---- navigation -----------------------------------------------------------
    // Moving posts a modified edit first (cancels an untouched one).
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return rows_.empty() && state_ != dsInsert; }
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    // 1-based position of the current row; 0 when there is none.
    int RecNo() const;
    void SetRecNo(int recNo);

    struct TBookmark {
        const void* row = nullptr;
        std::uint64_t generation = 0;
        explicit operator bool() const { return row != nullptr; }
    };
    TBookmark GetBookmark() const;
    bool BookmarkValid(TBookmark b) const;
    void GotoBookmark(TBookmark b); // raises when the row is gone

    // Moves to the first row whose `keyFields` (names separated by ";") equal
    // `values`; false (and no move) when none.
    bool Locate(std::string_view keyFields, const std::vector<Variant>& values, TLocateOptions options = 0);

    // ---- editing --------------------------------------------------------------
    void Insert(); // before the current row
    void Append(); // after the last row
    void Edit();   // on an empty dataset: Insert
    void Post();
    void Cancel();
    void Delete();
    // Posts a modified edit, cancels an untouched one.
    void CheckBrowseMode();
    // Asks the linked controls to write what they hold into the fields.
    void UpdateRecord();
    bool ReadOnly = false;
    // Whether rows may be changed: not read-only, and cached updates or an
    // update object.
    bool CanModify() const;

    // ---- cached updates -------------------------------------------------------
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool on);
    TUpdateSQL* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(TUpdateSQL* u);
    // Posts a pending edit, then runs the update object's statement for every
    // cached row in the order the rows were changed, each required to affect
    // exactly one row. All or nothing: a failure undoes the statements already
    // run and keeps the whole cache, so a retry can succeed.
    void ApplyUpdates();
    // The same, but a cached change of a kind `permitidas` bars (an inserted,
    // modified or deleted row) refuses the whole apply before anything is
    // written: EEscritaRecusada of that kind, the cache kept.
    void ApplyUpdates(const TAlteracoesPermitidas& permitidas);
    // The applied changes become the rows' original values; the cache empties.
    void CommitUpdates();
    // Drops every cached change: inserted rows go, modified rows get their
    // original values back, deleted rows return to their places.
    void CancelUpdates();
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const; // of the current row

    // Takes the stored values of the current row from `record`'s current row,
    // field by name (fields it lacks keep theirs): they become the row's
    // original values and its current ones, except, while the row is in edit,
    // the fields changed since the edit began, which keep what was typed.
    // Sends nothing and posts nothing; a cached change left equal to the stored
    // values is no change any more. Not for a row being inserted.
    void RefreshRecord(const TDataSet& record);

    // ---- linked controls ------------------------------------------------------
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Values of any row, for grids: `row` 0-based among RecordCount rows.
    Variant CellValue(int row, int field) const;
    // 0-based index of the current row; -1 when there is none.
    int CurrentRowIndex() const { return rows_.empty() ? -1 : cur_; }
    // While inserting: where the new row will go (0-based), else -1.
    int InsertPosition() const { return state_ == dsInsert ? insertPos_ : -1; }

    // ---- events ---------------------------------------------------------------
    using Event = std::function<void(TDataSet&)>;
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Event OnNewRecord;  // the new row's defaults; does not count as a change
    Event OnCalcFields; // fills the calculated fields of the current row

    // For data sources.
    void AttachSource(TDataSource* s);
    void DetachSource(TDataSource* s);
    // For TDatabase: the component is going away.
    void DatabaseDestroyed();

    // The name for messages: "Q_Contrato: ..." or the bare text.
    std::string Describe(std::string_view message) const;

protected:
    // Fetches the result through BeginLoad / AddRow / EndLoad.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}

    struct ColumnInfo {
        std::string name;
        TFieldType type = ftUnknown; // ftUnknown: decided from the values
        int size = -1;               // -1: from the values
    };
    // Builds the fields for the result columns (declared types win) and
    // returns the types the values must be converted to.
    const std::vector<TFieldType>& BeginLoad(std::vector<ColumnInfo> columns);
    // Starts one fetched row, every column Null; the Put* calls fill its
    // columns. Fetched rows are kept compact (a tag and eight bytes a cell,
    // texts out of line) until a change or a calculated field needs them as
    // values.
    void AddRow();
    void PutNumber(std::size_t column, double d);
    void PutDate(std::size_t column, double day);
    void PutText(std::size_t column, const char* p, std::size_t n); // n > 0
    void PutValue(std::size_t column, const Variant& v);
    // `seen`: per column, which kinds of value the loader met (SeenNumber,
    // SeenText, SeenBlob); decides the columns left to the values.
    enum : unsigned { SeenNumber = 1, SeenText = 2, SeenBlob = 4 };
    void EndLoad(const std::vector<unsigned>& seen);

    TDatabase& RequireDatabase(); // resolved, attached and connected

    // Converts a value read from the database to the type of its field.
    static Variant ConvertForType(Variant v, TFieldType type);

private:
    friend class TField;
    friend class TUpdateSQL;
    struct Row;
    // A compact cell's payload; its kind is the row's tag byte (a VarType).
    union CellData {
        double d;
        std::int64_t i;
        const char* s; // a text's length (4 bytes) followed by its bytes
    };

    Row* CurrentRow() const;
    // The current buffer as values (a compact row is turned into values).
    Variant* CurrentBuffer();
    const Variant* CurrentBuffer() const;
    const Variant* OriginalValues(const Row& row) const;
    // The row as values, made so once if it is still compact.
    Variant* Values(Row& row) const;
    // One cell of any row, by value.
    Variant CellOf(const Row& row, std::size_t i) const;
    // The cell of the current row in place; a compact row's cell is decoded
    // once into a buffer kept while that row stays current.
    const Variant& CurrentRef(std::size_t i) const;
    // The current row's compact cell, when reading a fetched row untouched.
    bool CompactCurrent(std::size_t i, std::uint8_t& tag, CellData& data) const;
    const char* StoreText(const char* p, std::size_t n);
    void EncodeCell(Row& row, std::size_t i, const Variant& v);
    void StoreFieldValue(TField& f, Variant v);
    void CheckActive() const;
    // After a Before* event: the handler may have closed the dataset.
    void CheckStillThere() const;
    void CheckCanModify() const;
    void CheckEditing(const TField& f) const;
    void DoInsert(bool append);
    void RunCalcFields(Variant* values);
    void CalcAllRows();
    void ClearBlobMarks();
    void ResetRows();
    void Notify(DataEvent e, TField* field = nullptr);
    void SetState(TDataSetState s);
    void ScrollTo(int index, bool bof, bool eof);
    void WriteRow(TUpdateKind kind, const Variant* newValues, const Variant* oldValues);
    std::vector<Row*> ChangedRows() const;
    std::uint64_t NextChange() { return ++changeCounter_; }

    std::string databaseName_;
    TDatabase* database_ = nullptr;
    bool explicitDatabase_ = false;
    std::uint64_t resolvedGeneration_ = 0; // registry generation database_ was found in

    std::vector<std::unique_ptr<TField>> fields_;
    std::vector<TFieldDef> declared_;
    std::vector<TFieldDef> calculated_;
    int dataFieldCount_ = 0;
    std::vector<TFieldType> loadTypes_;
    std::vector<bool> inferType_;
    std::vector<bool> inferSize_;

    // Rows: `chunks_` hold the fetched rows and their values, row after row
    // (stable addresses); `inserted_` the rows Post adds; `rows_` the visible
    // rows in order; `deleted_` the rows deleted under cached updates.
    // A closed dataset keeps its chunks for the next open of the same shape.
    struct Chunk {
        std::unique_ptr<Row[]> rows;
        std::unique_ptr<std::uint8_t[]> tags;
        std::unique_ptr<CellData[]> cells;
        std::size_t capacity = 0; // rows
    };
    std::vector<Chunk> chunks_;
    std::size_t chunkStride_ = 0;
    std::size_t activeChunks_ = 0;
    std::size_t chunkUsed_ = 0;
    Row* loading_ = nullptr;
    // The fetched rows' texts, in blocks kept for the next open; a long text
    // gets a block of its own, freed at the next open.
    std::vector<std::unique_ptr<char[]>> textBlocks_;
    std::size_t textBlock_ = 0;
    std::size_t textUsed_ = 0;
    std::vector<std::unique_ptr<char[]>> longTexts_;
    // The current compact row's cells decoded so far (per field, the stamp
    // they were decoded at).
    mutable std::vector<Variant> decoded_;
    mutable std::vector<std::uint64_t> decodedAt_;
    mutable std::uint64_t decodeStamp_ = 0;
    mutable const Row* decodedRow_ = nullptr;
    std::vector<std::unique_ptr<Row>> inserted_;
    std::uint64_t orderCounter_ = 0;
    std::vector<Row*> rows_;
    std::vector<Row*> deleted_;
    std::uint64_t generation_ = 0;
    std::uint64_t changeCounter_ = 0;

    TDataSetState state_ = dsInactive;
    int cur_ = 0;
    bool bof_ = true;
    bool eof_ = true;
    int insertPos_ = 0;
    std::vector<Variant> edit_;
    Variant* calcTarget_ = nullptr;
    bool modified_ = false;
    bool calculating_ = false;
    std::vector<bool> blobModified_;
    bool anyBlobModified_ = false;
    const TField* validating_ = nullptr;
    const Variant* validatingValue_ = nullptr;

    bool cachedUpdates_ = false;
    TUpdateSQL* updateObject_ = nullptr;

    std::vector<TDataSource*> sources_;
    int disableCount_ = 0;
    bool disabledChange_ = false;
};

} // namespace zanto
