/*
 * Holds a query's result and lets fields read and edit it. The loading calls expect this order:
 * BeginLoad builds the fields, then AddRow before each row's Put calls, then EndLoad infers the
 * open types. Fetched rows stay compact in chunks, as one tag byte and one cell per field, with
 * text packed into reused blocks. A row becomes an owned Variant array once it is edited,
 * calculated or expanded by Values. Edits go to a separate buffer until Post, which writes through
 * the update object or records a cached change for ApplyUpdates, CommitUpdates or CancelUpdates.
 * Every change is announced to the attached data sources through Notify.
 */
#include "platform/db/dataset.h"

#include "platform/db/escopo.h"

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/update_sql.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace zanto {

// ---- field types -----------------------------------------------------------------

std::string_view FieldTypeName(TFieldType t) {
    // The table is indexed by the enum's integer value, so it depends on the enum running in this
    // order from zero; any value past the 26 entries reads as ftUnknown.
    static constexpr std::string_view names[] = {
        "ftUnknown",    "ftString",     "ftSmallint", "ftInteger",     "ftWord",   "ftBoolean",
        "ftFloat",      "ftCurrency",   "ftBCD",      "ftDate",        "ftTime",   "ftDateTime",
        "ftBytes",      "ftVarBytes",   "ftAutoInc",  "ftBlob",        "ftMemo",   "ftGraphic",
        "ftFmtMemo",    "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor", "ftFixedChar",
        "ftWideString", "ftLargeint"};
    auto i = static_cast<std::size_t>(t);
    return i < std::size(names) ? names[i] : "ftUnknown";
}

// Several types share one class name: ftString and ftFixedChar give TStringField, and the four
// binary kinds give TBlobField. A type not listed, such as ftUnknown or ftCursor, falls to the
// plain "TField".
std::string_view FieldClassName(TFieldType t) {
    switch (t) {
    case ftString:
    case ftFixedChar:
        return "TStringField";
    case ftWideString:
        return "TWideStringField";
    case ftSmallint:
        return "TSmallintField";
    case ftInteger:
        return "TIntegerField";
    case ftWord:
        return "TWordField";
    case ftAutoInc:
        return "TAutoIncField";
    case ftLargeint:
        return "TLargeintField";
    case ftBoolean:
        return "TBooleanField";
    case ftFloat:
        return "TFloatField";
    case ftCurrency:
        return "TCurrencyField";
    case ftBCD:
        return "TBCDField";
    case ftDate:
        return "TDateField";
    case ftTime:
        return "TTimeField";
    case ftDateTime:
        return "TDateTimeField";
    case ftBytes:
        return "TBytesField";
    case ftVarBytes:
        return "TVarBytesField";
    case ftMemo:
        return "TMemoField";
    case ftFmtMemo:
        return "TMemoField";
    case ftGraphic:
        return "TGraphicField";
    case ftBlob:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
        return "TBlobField";
    default:
        return "TField";
    }
}

namespace {

// The text is trimmed and upper-cased, so " t " reads true and "no" reads neither. An unknown word
// gives nullopt, and each caller decides whether that throws (SetValue, AsBoolean) or keeps the
// text (ConvertForType).
std::optional<bool> TextToBool(std::string_view s) {
    std::string u = UpperCase(Trim(s));
    if (u == "TRUE" || u == "T" || u == "1" || u == "S" || u == "Y") return true;
    if (u == "FALSE" || u == "F" || u == "0" || u == "N") return false;
    return std::nullopt;
}

} // namespace

// ---- rows ------------------------------------------------------------------------

struct TDataSet::Row {
    // The row is compact while tags and cells point into its chunk. Values replaces this with an
    // owned array and nulls both pointers, so code tells the two forms apart by testing tags or
    // values.
    std::uint8_t* tags = nullptr; // fetched rows: compact cells in a chunk
    CellData* cells = nullptr;
    Variant* values = nullptr;           // the row as values, once it is no longer compact
    std::unique_ptr<Variant[]> own;      // those values
    std::unique_ptr<Variant[]> original; // values before the first cached change
    TUpdateStatus status = usUnmodified;
    std::uint64_t order = 0;  // place among the rows, for CancelUpdates
    std::uint64_t change = 0; // order of the first cached change
};

namespace {

// Each text is stored with a 4-byte length prefix. kLongText is 32768 bytes: a text needing more
// gets an allocation of its own rather than a slot in a block.
constexpr std::size_t kTextBlock = 256 * 1024;
constexpr std::size_t kLongText = kTextBlock / 8;
// The first block is small and each next one doubles, up to kTextBlock: most
// queries fetch a row or two, and a block of 256 KB for each of them is a
// large request to malloc (it gathers the freed small chunks every time).
constexpr std::size_t kFirstTextBlock = 512;

// Block k holds 512 << k bytes, capped at 256 KB. For example, block 0 holds 512, block 1 holds
// 1024, and block 9 onward hold 262144 each. The inner min keeps the shift from growing past 16.
std::size_t TextBlockSize(std::size_t block) {
    return std::min(kTextBlock, kFirstTextBlock << std::min<std::size_t>(block, 16));
}

// Texts are packed at any byte offset, so the length prefix is copied out with memcpy rather than
// read through a cast pointer.
std::uint32_t TextLength(const char* s) {
    std::uint32_t n;
    std::memcpy(&n, s, sizeof n);
    return n;
}

// The view skips the 4-byte prefix and carries no terminator. It stays valid only until ResetRows
// lets a later load reuse the block.
std::string_view TextOf(const char* s) { return {s + sizeof(std::uint32_t), TextLength(s)}; }

} // namespace

// ---- TField ----------------------------------------------------------------------

TField::TField(TDataSet& dataSet, std::string name, TFieldType type, int size, TFieldKind kind)
    : dataSet_(&dataSet), name_(std::move(name)), type_(type), size_(size), kind_(kind) {}

// While this field's OnValidate runs, the candidate value is returned instead of the buffer, so
// the validator reading its own field sees what is being stored. Every other field reads the
// current buffer as usual.
const Variant& TField::Ref() const {
    if (dataSet_->validating_ == this) return *dataSet_->validatingValue_;
    return dataSet_->CurrentRef(static_cast<std::size_t>(index_));
}

Variant TField::Value() const { return Ref(); }

// The fast path reads only the tag of a compact browse row, so checking a text cell for null never
// copies the text into a Variant.
bool TField::IsNull() const {
    std::uint8_t tag;
    TDataSet::CellData c;
    if (dataSet_->validating_ != this && dataSet_->CompactCurrent(static_cast<std::size_t>(index_), tag, c))
        return tag == static_cast<std::uint8_t>(VarType::Null) ||
               tag == static_cast<std::uint8_t>(VarType::Empty);
    return Ref().isNullOrEmpty();
}

// Returns null while inserting or closed. For a row with a cached change it returns the copy made
// before the first change. Otherwise it returns the stored row, which still holds the pre-edit
// values during dsEdit because typing goes to edit_.
Variant TField::OldValue() const {
    const TDataSet& ds = *dataSet_;
    if (ds.state_ == dsInsert || ds.state_ == dsInactive) return Variant();
    const TDataSet::Row* row = ds.CurrentRow();
    if (!row) return Variant();
    const auto i = static_cast<std::size_t>(index_);
    return row->original ? row->original[i] : ds.CellOf(*row, i);
}

// Converts the incoming value to the field's type and then hands it to StoreFieldValue, so
// validation and events see the converted form. A null or empty input stays a null Variant. Bad
// text throws EConvertError before anything is stored.
void TField::SetValue(const Variant& v) {
    dataSet_->CheckEditing(*this);
    Variant conv;
    if (!v.isNullOrEmpty()) {
        auto fail = [&](const char* what) {
            throw EConvertError("'" + v.toString() + "' is not a valid " + what + " for field '" + name_ +
                                "'");
        };
        if (IsStringType(type_) || type_ == ftMemo || type_ == ftFmtMemo || IsBinaryType(type_) ||
            type_ == ftUnknown) {
            // An empty text leaves conv null, so clearing a string or blob field stores null
            // rather than "".
            std::string s = v.isString() ? v.toString() : v.toString();
            if (!s.empty()) conv = Variant(std::move(s));
        } else if (IsNumericType(type_)) {
            double d = 0;
            if (v.isString()) {
                std::string s = Trim(v.toString());
                if (!s.empty()) {
                    auto p = TryStrToFloat(s);
                    if (!p) fail(IsIntegerType(type_) ? "integer value" : "floating point value");
                    d = *p;
                    // Text for an integer field must have no fraction: "12.0" becomes 12, while
                    // "12.5" throws.
                    if (IsIntegerType(type_) && d != std::floor(d)) fail("integer value");
                    conv = Variant(d);
                }
            } else {
                d = v.isDate() ? v.toDateTime().value : v.toDouble();
                conv = Variant(d);
            }
            // Non-text numbers are rounded rather than rejected: lround maps 7.5 to 8 and -7.5 to
            // -8. ftLargeint keeps 64 bits, and the other integer types become int.
            if (!conv.isNull() && IsIntegerType(type_)) {
                if (type_ == ftLargeint) {
                    conv = Variant(static_cast<std::int64_t>(std::llround(d)));
                } else {
                    conv = Variant(static_cast<int>(std::lround(d)));
                }
            }
        } else if (IsDateType(type_)) {
            TDateTime d;
            if (v.isString()) {
                std::string s = Trim(v.toString());
                if (!s.empty()) {
                    auto p = TryStrToDateTime(s);
                    if (!p) fail("date and time");
                    d = *p;
                    conv = Variant(d);
                }
            } else {
                d = v.isDate() ? v.toDateTime() : TDateTime(v.toDouble());
                conv = Variant(d);
            }
            // An ftDate field drops the time of day through DateOf, so a value at noon on a day is
            // stored as that day's midnight.
            if (!conv.isNull() && type_ == ftDate) conv = Variant(DateOf(d));
        } else if (type_ == ftBoolean) {
            if (v.isString()) {
                std::string s = Trim(v.toString());
                if (!s.empty()) {
                    auto b = TextToBool(s);
                    if (!b) fail("boolean value");
                    conv = Variant(*b);
                }
            } else {
                // A non-text value for a boolean field is true when its number is nonzero.
                conv = Variant(v.toDouble() != 0);
            }
        } else {
            conv = v;
        }
    }
    dataSet_->StoreFieldValue(*this, std::move(conv));
}

// A compact text cell is returned straight from the text block without building a Variant.
// Otherwise floats use FloatToStr, integer types print their 64-bit value, ftTime uses "hh:nn:ss",
// and booleans print "True" or "False".
std::string TField::AsString() const {
    std::uint8_t tag;
    TDataSet::CellData c;
    if (dataSet_->validating_ != this && dataSet_->CompactCurrent(static_cast<std::size_t>(index_), tag, c)) {
        if (tag == static_cast<std::uint8_t>(VarType::String)) return std::string(TextOf(c.s));
        if (tag == static_cast<std::uint8_t>(VarType::Null) ||
            tag == static_cast<std::uint8_t>(VarType::Empty))
            return {};
    }
    const Variant& v = Ref();
    if (v.isNullOrEmpty()) return {};
    if (v.isString()) return v.toString();
    if (IsNumericType(type_) && !IsIntegerType(type_)) return FloatToStr(v.toDouble());
    if (IsIntegerType(type_)) return std::to_string(v.toInt64());
    if (IsDateType(type_)) {
        TDateTime d = v.isDate() ? v.toDateTime() : TDateTime(v.toDouble());
        if (type_ == ftDate) return DateToStr(d);
        if (type_ == ftTime) return FormatDateTime("hh:nn:ss", d);
        return DateTimeToStr(d);
    }
    if (type_ == ftBoolean) return v.toBool() ? "True" : "False";
    return v.toString();
}

void TField::SetAsString(std::string_view s) { SetValue(Variant(s)); }

// Only Double and Date tags use the compact fast path. Integer and text cells go through Ref,
// which decodes the cell. Null reads as 0.
double TField::AsFloat() const {
    std::uint8_t tag;
    TDataSet::CellData c;
    if (dataSet_->validating_ != this && dataSet_->CompactCurrent(static_cast<std::size_t>(index_), tag, c)) {
        switch (static_cast<VarType>(tag)) {
        case VarType::Null:
        case VarType::Empty:
            return 0;
        case VarType::Double:
        case VarType::Date:
            return c.d;
        default:
            break;
        }
    }
    const Variant& v = Ref();
    if (v.isNullOrEmpty()) return 0;
    if (v.isString()) return StrToFloat(v.toString());
    if (v.isDate()) return v.toDateTime().value;
    return v.toDouble();
}

void TField::SetAsFloat(double d) { SetValue(Variant(d)); }

// A Double or Date cell is rounded half away from zero, so 2.5 gives 3 and -2.5 gives -3. Integer
// tags return the stored value unchanged.
std::int64_t TField::AsLargeInt() const {
    std::uint8_t tag;
    TDataSet::CellData c;
    if (dataSet_->validating_ != this && dataSet_->CompactCurrent(static_cast<std::size_t>(index_), tag, c)) {
        switch (static_cast<VarType>(tag)) {
        case VarType::Null:
        case VarType::Empty:
            return 0;
        case VarType::Integer:
        case VarType::Int64:
            return c.i;
        case VarType::Double:
        case VarType::Date:
            return std::llround(c.d);
        default:
            break;
        }
    }
    const Variant& v = Ref();
    if (v.isNullOrEmpty()) return 0;
    if (v.isString()) return StrToInt(v.toString());
    if (v.type() == VarType::Integer || v.type() == VarType::Int64) return v.toInt64();
    return std::llround(v.isDate() ? v.toDateTime().value : v.toDouble());
}

// Built on AsLargeInt, so rounding and the null-as-0 rule are the same; the result is narrowed to
// int by a cast.
int TField::AsInteger() const { return static_cast<int>(AsLargeInt()); }
void TField::SetAsInteger(int i) { SetValue(Variant(i)); }
void TField::SetAsLargeInt(std::int64_t i) { SetValue(Variant(i)); }

// A plain number is taken as a day count for TDateTime, and null gives a default-built TDateTime.
TDateTime TField::AsDateTime() const {
    std::uint8_t tag;
    TDataSet::CellData c;
    if (dataSet_->validating_ != this && dataSet_->CompactCurrent(static_cast<std::size_t>(index_), tag, c)) {
        switch (static_cast<VarType>(tag)) {
        case VarType::Null:
        case VarType::Empty:
            return TDateTime();
        case VarType::Double:
        case VarType::Date:
            return TDateTime(c.d);
        default:
            break;
        }
    }
    const Variant& v = Ref();
    if (v.isNullOrEmpty()) return TDateTime();
    if (v.isString()) return StrToDateTime(v.toString());
    if (v.isDate()) return v.toDateTime();
    return TDateTime(v.toDouble());
}

void TField::SetAsDateTime(TDateTime d) { SetValue(Variant(d)); }

// A Currency value is returned exactly. Anything else passes through AsFloat and FromDouble, so it
// takes AsFloat's conversions.
Currency TField::AsCurrency() const {
    const Variant& v = Ref();
    if (v.isNullOrEmpty()) return Currency();
    if (v.type() == VarType::Currency) return v.toCurrency();
    return Currency::FromDouble(AsFloat());
}

void TField::SetAsCurrency(Currency c) { SetValue(Variant(c)); }

// Text is parsed with TextToBool, and a word it does not know throws EConvertError. Other values
// are true when their number is nonzero.
bool TField::AsBoolean() const {
    const Variant& v = Ref();
    if (v.isNullOrEmpty()) return false;
    if (v.isString()) {
        auto b = TextToBool(v.toString());
        if (!b)
            throw EConvertError("'" + v.toString() + "' is not a valid boolean value for field '" + name_ +
                                "'");
        return *b;
    }
    return v.toDouble() != 0;
}

void TField::SetAsBoolean(bool b) { SetValue(Variant(b)); }

// Blobs show a placeholder instead of their bytes. DisplayFormat applies only to numeric and date
// fields whose value is not text. Everything else falls back to AsString.
std::string TField::DisplayText() const {
    const Variant& v = Ref();
    if (v.isNullOrEmpty()) return {};
    if (IsBinaryType(type_)) return type_ == ftGraphic ? "(GRAPHIC)" : "(BLOB)";
    if (!DisplayFormat.empty() && !v.isString()) {
        if (IsNumericType(type_))
            return FormatFloat(DisplayFormat, v.isDate() ? v.toDateTime().value : v.toDouble());
        if (IsDateType(type_))
            return FormatDateTime(DisplayFormat, v.isDate() ? v.toDateTime() : TDateTime(v.toDouble()));
    }
    return AsString();
}

// Reads the per-field mark that StoreFieldValue sets for blob fields. An index outside the marks,
// such as a field not yet laid out, reads false.
bool TField::Modified() const {
    const auto& marks = dataSet_->blobModified_;
    return index_ >= 0 && static_cast<std::size_t>(index_) < marks.size() && marks[index_];
}

// Setting a mark also raises anyBlobModified_, because ClearBlobMarks skips its reset while that
// flag is down.
void TField::SetModified(bool m) {
    auto& marks = dataSet_->blobModified_;
    if (index_ >= 0 && static_cast<std::size_t>(index_) < marks.size()) marks[index_] = m;
    if (m) dataSet_->anyBlobModified_ = true;
}

// The whole file goes in as one string through SetValue, so the edit-state checks and OnValidate
// apply. An empty file stores null.
void TField::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Exception("Cannot open file \"" + path + "\"");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    SetValue(Variant(bytes.str()));
}

// trunc overwrites any existing file, and a null value leaves an empty file.
void TField::SaveToFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw Exception("Cannot create file \"" + path + "\"");
    std::string bytes = Value().isNullOrEmpty() ? std::string() : Value().toString();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw Exception("Cannot write file \"" + path + "\"");
}

// ---- TDataSet: lifetime and database ---------------------------------------------

TDataSet::TDataSet(std::string name) : Name(std::move(name)) {}

// sources_ is copied first because DataSetGone may detach the source, which would change the
// vector during the loop.
TDataSet::~TDataSet() {
    // No events here: the screens that handle them may be gone already.
    auto sources = sources_;
    for (TDataSource* s : sources)
        s->DataSetGone();
    if (updateObject_) updateObject_->Unbind(this);
    if (database_) database_->DetachDataSet(this);
}

std::string TDataSet::Describe(std::string_view message) const {
    if (Name.empty()) return std::string(message);
    return Name + ": " + std::string(message);
}

// Giving a name drops any component set by SetDatabase, so the next RequireDatabase looks the name
// up in the registry again.
void TDataSet::SetDatabaseName(std::string name) {
    if (Active()) throw EDatabaseError(Describe("cannot change the database of an open dataset"));
    databaseName_ = std::move(name);
    if (explicitDatabase_) {
        if (database_) database_->DetachDataSet(this);
        database_ = nullptr;
        explicitDatabase_ = false;
    }
}

// A component given here is used as is, without a name lookup. Passing null clears the explicit
// flag, so the name is looked up again.
void TDataSet::SetDatabase(TDatabase* db) {
    if (Active()) throw EDatabaseError(Describe("cannot change the database of an open dataset"));
    if (database_ && database_ != db) database_->DetachDataSet(this);
    database_ = db;
    explicitDatabase_ = db != nullptr;
    if (db) db->AttachDataSet(this);
}

// Closes without BeforeClose or AfterClose, then forgets the component, so a later RequireDatabase
// must find one by name.
void TDataSet::DatabaseDestroyed() {
    if (Active()) {
        state_ = dsInactive;
        edit_.clear();
        modified_ = false;
        ResetRows();
        InternalClose();
        Notify(DataEvent::ActiveChanged);
    }
    database_ = nullptr;
    explicitDatabase_ = false;
}

// Looks the name up again only when no component was set explicitly, the dataset is not open with
// one already bound, and either none is bound or the registry generation has moved. For example, a
// closed dataset bound at generation 5 looks again once a rename makes it 6. It then makes sure
// the component has a connection.
TDatabase& TDataSet::RequireDatabase() {
    TDatabase* db = database_;
    // An open dataset writes back where it read from, even when a newer
    // component has taken the name since.
    if (!explicitDatabase_ && !(Active() && db) &&
        (!db || resolvedGeneration_ != TDatabase::RegistryGeneration())) {
        db = TDatabase::Find(databaseName_);
        if (!db) {
            throw EDatabaseError(Describe(databaseName_.empty()
                                              ? std::string("no database given")
                                              : "database '" + databaseName_ + "' not found"));
        }
        if (db != database_) {
            if (database_) database_->DetachDataSet(this);
            database_ = db;
            db->AttachDataSet(this);
        }
        resolvedGeneration_ = TDatabase::RegistryGeneration();
    }
    if (!db) throw EDatabaseError(Describe("no database given"));
    db->RequireHandle();
    return *db;
}

// ---- fields ----------------------------------------------------------------------

TField& TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(Describe("field index " + std::to_string(index) + " out of range"));
    return *fields_[static_cast<std::size_t>(index)];
}

// Linear, case-insensitive search; the first field with a matching name wins.
TField* TDataSet::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (SameText(f->name_, name)) return f.get();
    return nullptr;
}

TField& TDataSet::FieldByName(std::string_view name) const {
    TField* f = FindField(name);
    if (!f) throw EDatabaseError(Describe("Field '" + std::string(name) + "' not found"));
    return *f;
}

namespace {
// A name given again replaces its earlier type and size.
template <class List> void SetFieldDef(List& list, std::string name, TFieldType type, int size) {
    // Names are compared without regard to case, so "Id" after "ID" changes the same entry.
    for (auto& d : list) {
        if (SameText(d.name, name)) {
            d.type = type;
            d.size = size;
            return;
        }
    }
    list.push_back({std::move(name), type, size});
}
} // namespace

// Declared types and sizes override what the columns report in BeginLoad. Every declared name must
// then appear among the columns, or the load fails.
void TDataSet::DeclareField(std::string name, TFieldType type, int size) {
    if (Active()) throw EDatabaseError(Describe("fields can only be declared while the dataset is closed"));
    SetFieldDef(declared_, std::move(name), type, size);
}

// Calculated fields follow every data field, in the order first declared, and are filled only by
// OnCalcFields.
void TDataSet::AddCalculatedField(std::string name, TFieldType type, int size) {
    if (Active()) throw EDatabaseError(Describe("fields can only be added while the dataset is closed"));
    SetFieldDef(calculated_, std::move(name), type, size);
}

// ---- loading ---------------------------------------------------------------------

const std::vector<TFieldType>& TDataSet::BeginLoad(std::vector<ColumnInfo> columns) {
    // The old fields are set aside so that any field with the same name and kind is reused.
    // Pointers to TField objects held elsewhere therefore stay valid across a reopen, while
    // unmatched old fields are destroyed when the function returns.
    std::vector<std::unique_ptr<TField>> old = std::move(fields_);
    fields_.clear();
    auto take = [&](const std::string& name, TFieldKind kind) -> std::unique_ptr<TField> {
        for (auto& f : old)
            if (f && f->kind_ == kind && SameText(f->name_, name)) return std::move(f);
        return nullptr;
    };

    // Repeated column names get a suffix, as the platform names them.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Each name is checked against the already renamed earlier columns. For example, "ID",
        // "ID", "ID" become "ID", "ID_1", "ID_2", because "ID_1" clashes with the second column
        // once it has been renamed.
        std::string base = columns[i].name;
        std::string name = base;
        for (int k = 1;; ++k) {
            bool clash = false;
            for (std::size_t j = 0; j < i; ++j)
                clash = clash || SameText(columns[j].name, name);
            if (!clash) break;
            name = base + "_" + std::to_string(k);
        }
        columns[i].name = name;
    }

    // These record, per column, the type the loader should expect and whether EndLoad must still
    // infer the type (unknown) or the size (negative).
    loadTypes_.assign(columns.size(), ftUnknown);
    inferType_.assign(columns.size(), false);
    inferSize_.assign(columns.size(), false);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        ColumnInfo c = columns[i];
        for (const auto& d : declared_) {
            if (SameText(d.name, c.name)) {
                c.type = d.type;
                // A declared size replaces the column's size, except that a string declared with
                // size 0 keeps the size the column reported.
                if (d.size > 0 || !IsStringType(d.type)) c.size = d.size;
            }
        }
        inferType_[i] = c.type == ftUnknown;
        inferSize_[i] = c.size < 0;
        loadTypes_[i] = c.type;
        // An unknown type shows as ftString with size 0 until EndLoad decides.
        TFieldType type = c.type == ftUnknown ? ftString : c.type;
        int size = c.size < 0 ? 0 : c.size;
        auto f = take(c.name, fkData);
        if (f) {
            f->type_ = type;
            f->size_ = size;
        } else {
            f = std::make_unique<TField>(*this, c.name, type, size, fkData);
        }
        fields_.push_back(std::move(f));
    }
    // A declared name that matched no column clears the fields and throws, leaving no half-built
    // layout.
    for (const auto& d : declared_) {
        if (!FindField(d.name)) {
            fields_.clear();
            throw EDatabaseError(Describe("Field '" + d.name + "' not found"));
        }
    }
    // dataFieldCount_ marks where the calculated fields begin; RunCalcFields and RefreshRecord
    // rely on this split.
    dataFieldCount_ = static_cast<int>(fields_.size());
    for (const auto& d : calculated_) {
        auto f = take(d.name, fkCalculated);
        if (f) {
            f->type_ = d.type;
            f->size_ = d.size;
        } else {
            f = std::make_unique<TField>(*this, d.name, d.type, d.size, fkCalculated);
        }
        fields_.push_back(std::move(f));
    }
    // Indices are renumbered in the new order, since reused fields may have moved.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->index_ = static_cast<int>(i);
    blobModified_.assign(fields_.size(), false);
    anyBlobModified_ = false;
    Notify(DataEvent::LayoutChanged);
    // The loader receives the expected type of each column, which is ftUnknown where EndLoad will
    // infer it.
    return loadTypes_;
}

// Row storage is laid out by stride, the field count with a minimum of 1. A different stride
// discards every chunk, because tag and cell slots are addressed as slot index times stride.
void TDataSet::AddRow() {
    const std::size_t stride = std::max<std::size_t>(fields_.size(), 1);
    if (stride != chunkStride_) {
        ResetRows();
        chunks_.clear();
        chunkStride_ = stride;
    }
    // A new chunk is started when the last active one is full. A chunk left from an earlier open
    // is reused before a new one is allocated.
    if (activeChunks_ == 0 || chunkUsed_ == chunks_[activeChunks_ - 1].capacity) {
        if (activeChunks_ == chunks_.size()) {
            // Small results stay small; long ones grow by doubling up to a cap.
            const std::size_t capacity =
                std::min<std::size_t>(std::size_t{16} << std::min<std::size_t>(chunks_.size(), 8), 4096);
            chunks_.push_back(Chunk{std::make_unique<Row[]>(capacity),
                                    std::make_unique_for_overwrite<std::uint8_t[]>(capacity * stride),
                                    std::make_unique_for_overwrite<CellData[]>(capacity * stride), capacity});
        }
        ++activeChunks_;
        chunkUsed_ = 0;
    }
    Chunk& c = chunks_[activeChunks_ - 1];
    Row& r = c.rows[chunkUsed_];
    r.tags = c.tags.get() + chunkUsed_ * stride;
    r.cells = c.cells.get() + chunkUsed_ * stride;
    // Every tag starts as Null, so a column the loader never puts stays null. The cells are left
    // uninitialised and are read only where the tag says they hold something.
    std::memset(r.tags, static_cast<int>(VarType::Null), stride);
    ++chunkUsed_;
    // order numbers the rows in load order; CancelUpdates sorts by it to put restored rows back in
    // place.
    r.order = ++orderCounter_;
    rows_.push_back(&r);
    // The Put calls write into this row, so each must follow an AddRow.
    loading_ = &r;
}

void TDataSet::PutNumber(std::size_t column, double d) {
    loading_->tags[column] = static_cast<std::uint8_t>(VarType::Double);
    loading_->cells[column].d = d;
}

void TDataSet::PutDate(std::size_t column, double day) {
    loading_->tags[column] = static_cast<std::uint8_t>(VarType::Date);
    loading_->cells[column].d = day;
}

void TDataSet::PutText(std::size_t column, const char* p, std::size_t n) {
    loading_->tags[column] = static_cast<std::uint8_t>(VarType::String);
    loading_->cells[column].s = StoreText(p, n);
}

void TDataSet::PutValue(std::size_t column, const Variant& v) { EncodeCell(*loading_, column, v); }

// Appends the length-prefixed text to the current block and returns where it starts. For example,
// a first text of 1000 bytes needs 1004, which block 0 (512) cannot hold, so it lands in block 1
// (1024) and block 0 is made later. Blocks survive ResetRows and are reused, so an old pointer
// sees the next load's text.
const char* TDataSet::StoreText(const char* p, std::size_t n) {
    const std::size_t need = sizeof(std::uint32_t) + n;
    char* at;
    if (need > kLongText) {
        at = longTexts_.emplace_back(std::make_unique_for_overwrite<char[]>(need)).get();
    } else {
        // there is true when the current block index already has its memory.
        const bool there = textBlock_ < textBlocks_.size() && textBlocks_[textBlock_];
        if (!there || textUsed_ + need > TextBlockSize(textBlock_)) {
            // A full block is left behind, and any space at its end stays unused.
            if (there) ++textBlock_;
            // A text larger than the next block goes to the first that holds it;
            // the blocks passed over are made when a later open reaches them.
            while (TextBlockSize(textBlock_) < need)
                ++textBlock_;
            if (textBlocks_.size() <= textBlock_) textBlocks_.resize(textBlock_ + 1);
            if (!textBlocks_[textBlock_])
                textBlocks_[textBlock_] = std::make_unique_for_overwrite<char[]>(TextBlockSize(textBlock_));
            textUsed_ = 0;
        }
        at = textBlocks_[textBlock_].get() + textUsed_;
        textUsed_ += need;
    }
    const auto len = static_cast<std::uint32_t>(n);
    std::memcpy(at, &len, sizeof len);
    std::memcpy(at + sizeof len, p, n);
    return at;
}

// The tag is written last, after the cell. Null and Empty leave the cell untouched, Currency is
// stored as its raw integer, and text is copied into the text blocks.
void TDataSet::EncodeCell(Row& row, std::size_t i, const Variant& v) {
    const VarType t = v.type();
    CellData& c = row.cells[i];
    switch (t) {
    case VarType::Null:
    case VarType::Empty:
        break;
    case VarType::Boolean:
        c.i = v.toBool() ? 1 : 0;
        break;
    case VarType::Integer:
    case VarType::Int64:
        c.i = v.toInt64();
        break;
    case VarType::Double:
        c.d = v.toDouble();
        break;
    case VarType::Currency:
        c.i = v.toCurrency().raw();
        break;
    case VarType::Date:
        c.d = v.toDateTime().value;
        break;
    case VarType::String: {
        const std::string& text = *v.stringPtr();
        c.s = StoreText(text.data(), text.size());
        break;
    }
    }
    row.tags[i] = static_cast<std::uint8_t>(t);
}

void TDataSet::EndLoad(const std::vector<unsigned>& seen) {
    loading_ = nullptr;
    // The decode cache is dropped so CurrentRef cannot serve a cell from the previous load.
    decodedRow_ = nullptr;
    for (std::size_t i = 0; i < loadTypes_.size(); ++i) {
        TField& f = *fields_[i];
        // For an inferred type, blob wins over text, and text wins over number. A column with
        // nothing seen, or beyond seen, becomes ftString.
        if (inferType_[i]) {
            unsigned s = i < seen.size() ? seen[i] : 0;
            TFieldType t = (s & SeenBlob)     ? ftBlob
                           : (s & SeenText)   ? ftString
                           : (s & SeenNumber) ? ftFloat
                                              : ftString;
            f.type_ = t;
            // A column that mixed numbers and text becomes ftString, and its number cells are
            // re-encoded as text so every cell matches the type.
            if (t == ftString && (s & SeenNumber)) {
                for (Row* r : rows_)
                    EncodeCell(*r, i, ConvertForType(CellOf(*r, i), ftString));
            }
        }
        // The size is the longest text in UTF-8 characters, not bytes, and at least 1 so an
        // all-null column still has a size.
        if (inferSize_[i] && IsStringType(f.type_)) {
            std::size_t longest = 0;
            for (Row* r : rows_) {
                if (r->tags[i] == static_cast<std::uint8_t>(VarType::String))
                    longest = std::max(longest, Utf8Length(TextOf(r->cells[i].s)));
            }
            f.size_ = static_cast<int>(std::max<std::size_t>(longest, 1));
        }
    }
}

// Converts like SetValue but never throws: text that does not parse is returned unchanged. For
// example, "abc" for ftInteger stays "abc", while "2.5" becomes 3.
Variant TDataSet::ConvertForType(Variant v, TFieldType type) {
    if (v.isNullOrEmpty()) return Variant();
    if (IsStringType(type) || type == ftMemo || type == ftFmtMemo || IsBinaryType(type)) {
        if (v.isString()) return v;
        return Variant(v.toString());
    }
    if (IsNumericType(type)) {
        double d;
        if (v.isString()) {
            auto p = TryStrToFloat(v.toString());
            if (!p) return v;
            d = *p;
        } else {
            d = v.isDate() ? v.toDateTime().value : v.toDouble();
        }
        if (type == ftLargeint) return Variant(static_cast<std::int64_t>(std::llround(d)));
        if (IsIntegerType(type)) return Variant(static_cast<int>(std::lround(d)));
        return Variant(d);
    }
    if (IsDateType(type)) {
        TDateTime d;
        if (v.isString()) {
            auto p = TryStrToDateTime(v.toString());
            if (!p) return v;
            d = *p;
        } else {
            d = v.isDate() ? v.toDateTime() : TDateTime(v.toDouble());
        }
        return Variant(type == ftDate ? DateOf(d) : d);
    }
    if (type == ftBoolean) {
        if (v.isString()) {
            auto b = TextToBool(v.toString());
            return b ? Variant(*b) : v;
        }
        return Variant(v.toDouble() != 0);
    }
    return v;
}

// Returns each used row slot to an empty Row, which frees owned and original values. Chunks and
// text blocks stay allocated for the next load, while long texts and inserted rows are released.
// The cursor goes back to an empty position.
void TDataSet::ResetRows() {
    rows_.clear();
    deleted_.clear();
    inserted_.clear();
    for (std::size_t k = 0; k < activeChunks_; ++k) {
        Chunk& c = chunks_[k];
        // Only the last active chunk is partly used; earlier ones are full.
        const std::size_t used = k + 1 == activeChunks_ ? chunkUsed_ : c.capacity;
        for (std::size_t i = 0; i < used; ++i)
            c.rows[i] = Row{};
    }
    activeChunks_ = 0;
    chunkUsed_ = 0;
    loading_ = nullptr;
    textBlock_ = 0;
    textUsed_ = 0;
    longTexts_.clear();
    decodedRow_ = nullptr;
    orderCounter_ = 0;
    cur_ = 0;
    bof_ = true;
    eof_ = true;
    ClearBlobMarks();
}

// ---- open and close --------------------------------------------------------------

void TDataSet::Open() {
    // Opening an open dataset does nothing, and BeforeOpen does not run again.
    if (Active()) return;
    if (BeforeOpen) BeforeOpen(*this);
    // Rows are reset before InternalOpen and again if it throws, so a failed open leaves no
    // half-loaded rows.
    ResetRows();
    try {
        InternalOpen();
    } catch (...) {
        ResetRows();
        throw;
    }
    // The new generation makes every bookmark taken before this open invalid.
    ++generation_;
    changeCounter_ = 0;
    edit_.clear();
    modified_ = false;
    cur_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
    state_ = dsBrowse;
    try {
        // Calculated fields are filled for every row here, which expands each row to Variants. A
        // handler that throws leaves the dataset inactive with no rows.
        CalcAllRows();
    } catch (...) {
        state_ = dsInactive;
        ResetRows();
        throw;
    }
    Notify(DataEvent::ActiveChanged);
    if (AfterOpen) {
        // Controls showed the row before AfterOpen set the fields' pictures:
        // when it changed one, they are told again, so what they show takes it.
        std::vector<std::string> formatos;
        formatos.reserve(fields_.size());
        for (const auto& f : fields_)
            formatos.push_back(f->DisplayFormat);
        // A changed generation means AfterOpen closed and reopened the dataset, and that reopen
        // already notified the controls.
        const std::uint64_t geracao = generation_;
        AfterOpen(*this);
        if (Active() && geracao == generation_ && formatos.size() == fields_.size()) {
            bool mudou = false;
            for (std::size_t i = 0; i < fields_.size() && !mudou; ++i)
                mudou = fields_[i]->DisplayFormat != formatos[i];
            if (mudou) Notify(DataEvent::DataSetChanged);
        }
    }
    // AfterScroll also fires once on open, for the first row.
    if (AfterScroll) AfterScroll(*this);
}

void TDataSet::Close() {
    if (!Active()) return;
    if (BeforeClose) BeforeClose(*this);
    // Any pending edit is dropped without Cancel or its handlers. The state turns inactive before
    // the rows go, so field reads during InternalClose see no row.
    state_ = dsInactive;
    edit_.clear();
    modified_ = false;
    ResetRows();
    InternalClose();
    Notify(DataEvent::ActiveChanged);
    if (AfterClose) AfterClose(*this);
}

// ---- buffers ---------------------------------------------------------------------

TDataSet::Row* TDataSet::CurrentRow() const {
    // cur_ is clamped, so a stale position never indexes past the rows.
    if (rows_.empty() || state_ == dsInactive) return nullptr;
    return rows_[static_cast<std::size_t>(std::clamp(cur_, 0, static_cast<int>(rows_.size()) - 1))];
}

// The calculation target wins, then the edit buffer. In browse state the current row is expanded
// permanently by Values, so writing through this buffer changes the stored row.
const Variant* TDataSet::CurrentBuffer() const {
    if (calcTarget_) return calcTarget_;
    if (state_ == dsEdit || state_ == dsInsert) return edit_.data();
    Row* r = CurrentRow();
    return r ? Values(*r) : nullptr;
}

// Converts the row to an owned Variant array and clears its tags and cells. This is one-way: the
// chunk slot stays unused until ResetRows, and a row already converted is returned at once.
Variant* TDataSet::Values(Row& row) const {
    if (row.values) return row.values;
    // At least one slot, so a dataset with no fields still gets a non-null array.
    const std::size_t n = std::max<std::size_t>(fields_.size(), 1);
    row.own = std::make_unique<Variant[]>(n);
    for (std::size_t i = 0; i < fields_.size(); ++i)
        row.own[i] = CellOf(row, i);
    row.values = row.own.get();
    row.tags = nullptr;
    row.cells = nullptr;
    if (decodedRow_ == &row) decodedRow_ = nullptr;
    return row.values;
}

// Decodes one cell without changing the row. Text cells are copied into a new string Variant.
Variant TDataSet::CellOf(const Row& row, std::size_t i) const {
    if (row.values) return row.values[i];
    const CellData& c = row.cells[i];
    switch (static_cast<VarType>(row.tags[i])) {
    case VarType::Null:
        return Variant();
    case VarType::Empty:
        return Variant::Empty();
    case VarType::Boolean:
        return Variant(c.i != 0);
    case VarType::Integer:
        return Variant(static_cast<int>(c.i));
    case VarType::Int64:
        return Variant(c.i);
    case VarType::Double:
        return Variant(c.d);
    case VarType::Currency:
        return Variant(Currency::FromRaw(c.i));
    case VarType::Date:
        return Variant(TDateTime(c.d));
    case VarType::String:
        return Variant(TextOf(c.s));
    }
    return Variant();
}

// Returns a reference so repeated reads of one field decode the compact cell once per visit to a
// row. Moving to another row bumps decodeStamp_ and marks every cached cell stale. For example,
// reading A, then B, then A again decodes A's cells twice. The reference lives in decoded_ and is
// replaced when that slot is decoded again.
const Variant& TDataSet::CurrentRef(std::size_t i) const {
    static const Variant null;
    if (calcTarget_) return calcTarget_[i];
    // With no edit buffer yet, the shared null value is returned.
    if (state_ == dsEdit || state_ == dsInsert) return edit_.empty() ? null : edit_[i];
    const Row* r = CurrentRow();
    if (!r) return null;
    if (r->values) return r->values[i];
    if (decodedRow_ != r) {
        decodedRow_ = r;
        ++decodeStamp_;
    }
    if (decoded_.size() < fields_.size()) {
        decoded_.resize(fields_.size());
        decodedAt_.resize(fields_.size(), 0);
    }
    if (decodedAt_[i] != decodeStamp_) {
        decoded_[i] = CellOf(*r, i);
        decodedAt_[i] = decodeStamp_;
    }
    return decoded_[i];
}

// Succeeds only in plain browse state on a compact row. It copies the tag and cell out, so
// accessors can answer without Variants. Because rows_ is non-empty and the state is browse,
// CurrentRow is never null here.
bool TDataSet::CompactCurrent(std::size_t i, std::uint8_t& tag, CellData& data) const {
    if (calcTarget_ || state_ != dsBrowse || rows_.empty()) return false;
    const Row* r = CurrentRow();
    if (!r->tags) return false;
    tag = r->tags[i];
    data = r->cells[i];
    return true;
}

Variant* TDataSet::CurrentBuffer() {
    return const_cast<Variant*>(static_cast<const TDataSet*>(this)->CurrentBuffer());
}

// Falls back to the current values, which expands the row, when no cached change has saved an
// original.
const Variant* TDataSet::OriginalValues(const Row& row) const {
    return row.original ? row.original.get() : Values(const_cast<Row&>(row));
}

// Reads by position in rows_ and ignores any edit buffer and calculation target.
Variant TDataSet::CellValue(int row, int field) const {
    if (row < 0 || row >= RecordCount() || field < 0 || field >= FieldCount())
        throw EDatabaseError(
            Describe("cell (" + std::to_string(row) + ", " + std::to_string(field) + ") out of range"));
    return CellOf(*rows_[static_cast<std::size_t>(row)], static_cast<std::size_t>(field));
}

void TDataSet::CheckActive() const {
    if (!Active()) throw EDatabaseError(Describe("cannot perform this operation on a closed dataset"));
}

// Called after user handlers, which may have closed the dataset.
void TDataSet::CheckStillThere() const {
    if (!Active()) throw EDatabaseError(Describe("the dataset was closed by its own event handler"));
}

// Writing needs cached updates or an update object to carry the row to the database.
bool TDataSet::CanModify() const { return !ReadOnly && (cachedUpdates_ || updateObject_ != nullptr); }

void TDataSet::CheckCanModify() const {
    if (ReadOnly) throw EDatabaseError(Describe("cannot modify a read-only dataset"));
    if (!CanModify())
        throw EDatabaseError(Describe("cannot modify a dataset without cached updates or an update object"));
}

// During OnCalcFields only calculated fields are writable. Otherwise the dataset must be editing
// or inserting and the field not read-only.
void TDataSet::CheckEditing(const TField& f) const {
    if (state_ == dsCalcFields) {
        if (!f.Calculated()) throw EDatabaseError(Describe("field '" + f.name_ + "' cannot be modified"));
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(Describe("dataset not in edit or insert mode"));
    if (f.ReadOnly) throw EDatabaseError(Describe("field '" + f.name_ + "' cannot be modified"));
}

// The validator sees the candidate through Ref, and a throw leaves the buffer untouched. In calc
// state the value is stored and nothing else happens, which avoids recursion. For a data field,
// the row is marked modified, calculated fields are recomputed, then OnChange and RecordChanged
// follow.
void TDataSet::StoreFieldValue(TField& f, Variant v) {
    if (f.OnValidate) {
        validating_ = &f;
        validatingValue_ = &v;
        try {
            f.OnValidate(f);
        } catch (...) {
            validating_ = nullptr;
            validatingValue_ = nullptr;
            throw;
        }
        validating_ = nullptr;
        validatingValue_ = nullptr;
    }
    Variant* buf = CurrentBuffer();
    if (!buf) throw EDatabaseError(Describe("no current record"));
    buf[f.index_] = std::move(v);
    if (state_ == dsCalcFields) return;
    if (!f.Calculated()) modified_ = true;
    if (f.IsBlob()) {
        blobModified_[static_cast<std::size_t>(f.index_)] = true;
        anyBlobModified_ = true;
    }
    if (!f.Calculated()) RunCalcFields(buf);
    if (f.OnChange) f.OnChange(f);
    Notify(DataEvent::RecordChanged, &f);
}

// Reentry is refused through calculating_. Calculated slots are cleared first, so a handler that
// skips a field leaves it null. Field reads and writes go to values through calcTarget_ and
// dsCalcFields, set directly without a StateChanged notice. restore runs on every exit.
void TDataSet::RunCalcFields(Variant* values) {
    if (!OnCalcFields || calculating_ || FieldCount() == dataFieldCount_ || !values) return;
    for (int i = dataFieldCount_; i < FieldCount(); ++i)
        values[i] = Variant();
    calculating_ = true;
    const TDataSetState saved = state_;
    Variant* savedTarget = calcTarget_;
    calcTarget_ = values;
    state_ = dsCalcFields;
    auto restore = [&] {
        state_ = saved;
        calcTarget_ = savedTarget;
        calculating_ = false;
    };
    try {
        OnCalcFields(*this);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Each row is expanded to Variants so the calculated results have somewhere to live.
void TDataSet::CalcAllRows() {
    if (!OnCalcFields || FieldCount() == dataFieldCount_) return;
    for (Row* r : rows_)
        RunCalcFields(Values(*r));
}

void TDataSet::ClearBlobMarks() {
    // Skips the fill when no mark was raised since the last clear.
    if (!anyBlobModified_) return;
    std::fill(blobModified_.begin(), blobModified_.end(), false);
    anyBlobModified_ = false;
}

// ---- notifications ---------------------------------------------------------------

void TDataSet::AttachSource(TDataSource* s) {
    // A source attached twice is kept once.
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void TDataSet::DetachSource(TDataSource* s) { std::erase(sources_, s); }

// While controls are disabled only UpdateData passes, so Post can still gather typed values; other
// events just raise disabledChange_. The copy and membership check keep a source that detached
// during dispatch from being called.
void TDataSet::Notify(DataEvent e, TField* field) {
    if (sources_.empty()) return;
    if (disableCount_ > 0 && e != DataEvent::UpdateData) {
        disabledChange_ = true;
        return;
    }
    auto sources = sources_;
    for (TDataSource* s : sources)
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->DataSetEvent(e, field);
}

void TDataSet::SetState(TDataSetState s) {
    // Setting the same state sends nothing.
    if (state_ == s) return;
    state_ = s;
    Notify(DataEvent::StateChanged);
}

void TDataSet::DisableControls() { ++disableCount_; }

// Calls nest; the last matching enable replays StateChanged and DataSetChanged if anything was
// held back. An extra enable at zero is ignored.
void TDataSet::EnableControls() {
    if (disableCount_ == 0) return;
    if (--disableCount_ == 0 && disabledChange_) {
        disabledChange_ = false;
        Notify(DataEvent::StateChanged);
        Notify(DataEvent::DataSetChanged);
    }
}

// ---- navigation ------------------------------------------------------------------

void TDataSet::ScrollTo(int index, bool bof, bool eof) {
    // BeforeScroll may close the dataset or change its rows, so liveness is checked and the target
    // is clamped again afterwards.
    if (BeforeScroll) {
        BeforeScroll(*this);
        CheckStillThere();
        index = std::clamp(index, 0, std::max(0, RecordCount() - 1));
    }
    // Blob marks belong to the row they were set on and are cleared when the position changes.
    if (index != cur_) ClearBlobMarks();
    cur_ = index;
    bof_ = bof;
    eof_ = eof;
    Notify(DataEvent::Scrolled);
    // Scrolled and AfterScroll fire even when the index is unchanged.
    if (AfterScroll) AfterScroll(*this);
}

void TDataSet::First() {
    CheckActive();
    // A pending edit is posted or cancelled before moving, through CheckBrowseMode.
    CheckBrowseMode();
    ScrollTo(0, true, rows_.empty());
}

void TDataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    // On an empty dataset both bof and eof end up true.
    ScrollTo(std::max(0, RecordCount() - 1), rows_.empty(), true);
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

// Returns how far the cursor actually moved. For example, with 5 rows at index 3, MoveBy(4) stops
// at index 4, sets eof and returns 1. Moving forward at eof or back at bof returns 0 and does not
// scroll.
int TDataSet::MoveBy(int distance) {
    CheckActive();
    CheckBrowseMode();
    if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
    const int n = RecordCount();
    int target = cur_ + distance;
    bool bof = false, eof = false;
    if (target >= n) {
        target = n - 1;
        eof = true;
    }
    if (target < 0) {
        target = 0;
        bof = true;
    }
    if (n == 0) bof = eof = true;
    const int moved = target - cur_;
    ScrollTo(target, bof, eof);
    return moved;
}

// One-based; while inserting it gives the place the new row will take.
int TDataSet::RecNo() const {
    if (state_ == dsInsert) return insertPos_ + 1;
    return rows_.empty() ? 0 : cur_ + 1;
}

void TDataSet::SetRecNo(int recNo) {
    CheckActive();
    CheckBrowseMode();
    if (rows_.empty()) return;
    // Out-of-range numbers clamp, so 0 goes to the first row and 99 on 5 rows to the fifth. The
    // same row is not scrolled to again.
    int target = std::clamp(recNo - 1, 0, RecordCount() - 1);
    if (target != cur_) ScrollTo(target, false, false);
}

TDataSet::TBookmark TDataSet::GetBookmark() const {
    // A bookmark is the row's address plus the open generation; taken while inserting, it holds no
    // row.
    const Row* r = state_ == dsInsert ? nullptr : CurrentRow();
    return TBookmark{r, generation_};
}

bool TDataSet::BookmarkValid(TBookmark b) const {
    // A bookmark is valid only in the same generation and while its row is still in rows_, so a
    // deleted row's bookmark fails. The check is a linear search.
    if (!b.row || b.generation != generation_ || !Active()) return false;
    return std::find(rows_.begin(), rows_.end(), static_cast<const Row*>(b.row)) != rows_.end();
}

void TDataSet::GotoBookmark(TBookmark b) {
    CheckActive();
    CheckBrowseMode();
    // A bookmark from another generation is never searched, because its address may now belong to
    // a different row.
    auto it = b.generation == generation_
                  ? std::find(rows_.begin(), rows_.end(), static_cast<const Row*>(b.row))
                  : rows_.end();
    if (!b.row || it == rows_.end()) throw EDatabaseError(Describe("record not found"));
    ScrollTo(static_cast<int>(it - rows_.begin()), false, false);
}

// Key names are split on ';' and trimmed, and there must be one value per key. Rows are scanned
// from the first in rows_ order without expanding them. The cursor scrolls only when the match is
// elsewhere or at an end.
bool TDataSet::Locate(std::string_view keyFields, const std::vector<Variant>& values,
                      TLocateOptions options) {
    CheckActive();
    CheckBrowseMode();
    std::vector<TField*> keys;
    for (const auto& part : Split(keyFields, ';')) {
        std::string name = Trim(part);
        if (!name.empty()) keys.push_back(&FieldByName(name));
    }
    if (keys.empty() || keys.size() != values.size())
        throw EDatabaseError(Describe("Locate needs one value per key field"));
    const bool caseless = options & loCaseInsensitive;
    const bool partial = options & loPartialKey;
    auto matches = [&](const Variant& cell, const Variant& wanted) {
        // With no options, values must compare equal as Variants.
        if (!caseless && !partial) return cell == wanted;
        // With options, null matches only null, and other values compare as text. With
        // loPartialKey the cell need only start with the wanted text: "Smithson" matches "Smi".
        if (cell.isNullOrEmpty() || wanted.isNullOrEmpty())
            return cell.isNullOrEmpty() && wanted.isNullOrEmpty();
        std::string a = cell.toString(), b = wanted.toString();
        if (caseless) {
            a = UpperCase(a);
            b = UpperCase(b);
        }
        return partial ? a.compare(0, b.size(), b) == 0 : a == b;
    };
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        bool all = true;
        for (std::size_t k = 0; k < keys.size() && all; ++k)
            all = matches(CellOf(*rows_[i], static_cast<std::size_t>(keys[k]->index_)), values[k]);
        if (all) {
            if (static_cast<int>(i) != cur_ || bof_ || eof_) ScrollTo(static_cast<int>(i), false, false);
            return true;
        }
    }
    return false;
}

// ---- editing ---------------------------------------------------------------------

void TDataSet::UpdateRecord() {
    // Asks the attached controls to push what the user typed into the fields.
    if (state_ != dsEdit && state_ != dsInsert) return;
    Notify(DataEvent::UpdateData);
}

// Navigation posts a modified edit and cancels an untouched one, so moving away from a new row
// nobody typed in drops it.
void TDataSet::CheckBrowseMode() {
    if (state_ != dsEdit && state_ != dsInsert) return;
    UpdateRecord();
    if (modified_) {
        Post();
    } else {
        Cancel();
    }
}

void TDataSet::Insert() { DoInsert(false); }
void TDataSet::Append() { DoInsert(true); }

// A new row goes at the end when appending or when the dataset is empty; otherwise it takes the
// current row's place. Values set by OnNewRecord do not count as modification, and a throw there
// returns to browse with the buffer dropped.
void TDataSet::DoInsert(bool append) {
    CheckActive();
    CheckBrowseMode();
    CheckCanModify();
    if (BeforeInsert) BeforeInsert(*this);
    if (BeforeScroll) BeforeScroll(*this);
    CheckStillThere();
    if (state_ != dsBrowse) throw EDatabaseError(Describe("dataset not in browse mode"));
    // insertPos_ is fixed here, so Post places the row at this index even if the cursor moves
    // meanwhile.
    insertPos_ = append || rows_.empty() ? RecordCount() : cur_;
    edit_.assign(fields_.size(), Variant());
    modified_ = false;
    ClearBlobMarks();
    SetState(dsInsert);
    try {
        if (OnNewRecord) OnNewRecord(*this);
        RunCalcFields(edit_.data());
    } catch (...) {
        edit_.clear();
        modified_ = false;
        SetState(dsBrowse);
        Notify(DataEvent::DataSetChanged);
        throw;
    }
    modified_ = false;
    ClearBlobMarks();
    Notify(DataEvent::DataSetChanged);
    if (AfterInsert) AfterInsert(*this);
    if (AfterScroll) AfterScroll(*this);
}

void TDataSet::Edit() {
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    // Editing an empty dataset starts an insert instead.
    if (rows_.empty()) {
        Insert();
        return;
    }
    CheckCanModify();
    if (BeforeEdit) {
        BeforeEdit(*this);
        CheckStillThere();
        if (state_ != dsBrowse) return; // the handler began the edit itself
        if (rows_.empty())
            throw EDatabaseError(Describe("cannot perform this operation on an empty dataset"));
    }
    const Row* r = CurrentRow();
    edit_.resize(fields_.size());
    // The buffer is a copy decoded with CellOf, so the stored row stays compact until Post changes
    // it.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        edit_[i] = CellOf(*r, i);
    modified_ = false;
    SetState(dsEdit);
    Notify(DataEvent::RecordChanged);
    if (AfterEdit) AfterEdit(*this);
}

void TDataSet::Post() {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(Describe("dataset not in edit or insert mode"));
    UpdateRecord();
    if (BeforePost) BeforePost(*this);
    // BeforePost may have posted or cancelled the row itself.
    if (state_ != dsEdit && state_ != dsInsert) return; // the handler settled the row itself
    for (const auto& f : fields_) {
        // Required data fields must be non-null in the edit buffer. Calculated fields are never
        // checked.
        if (f->Required && !f->Calculated() && edit_[static_cast<std::size_t>(f->index_)].isNullOrEmpty())
            throw EDatabaseError(Describe("Field '" + f->DisplayLabel() + "' must have a value"));
    }
    CheckCanModify();
    Row* posted = nullptr;
    if (state_ == dsInsert) {
        // Without cached updates the row is written before it joins rows_, so a failed write
        // leaves nothing inserted.
        if (!cachedUpdates_) WriteRow(ukInsert, edit_.data(), nullptr);
        Row& r = *inserted_.emplace_back(std::make_unique<Row>());
        r.own = std::make_unique<Variant[]>(std::max<std::size_t>(fields_.size(), 1));
        std::move(edit_.begin(), edit_.end(), r.own.get());
        r.values = r.own.get();
        r.order = ++orderCounter_;
        if (cachedUpdates_) {
            r.status = usInserted;
            r.change = NextChange();
        }
        // The position is clamped, since the row count may have changed since Insert.
        const int pos = std::clamp(insertPos_, 0, RecordCount());
        rows_.insert(rows_.begin() + pos, &r);
        cur_ = pos;
        posted = &r;
    } else {
        Row* r = CurrentRow();
        // An edit that changed nothing just returns to browse without writing.
        if (modified_) {
            Values(*r);
            if (!cachedUpdates_) {
                // The update object gets the typed values as new and the stored ones as old,
                // before the move below overwrites them.
                WriteRow(ukModify, edit_.data(), r->values);
            } else if (r->status == usUnmodified) {
                r->original = std::make_unique<Variant[]>(std::max<std::size_t>(fields_.size(), 1));
                std::copy(r->values, r->values + fields_.size(), r->original.get());
                r->status = usModified;
                r->change = NextChange();
            }
            std::move(edit_.begin(), edit_.end(), r->values);
        }
        posted = r;
    }
    edit_.clear();
    modified_ = false;
    bof_ = eof_ = false;
    SetState(dsBrowse);
    // Calculated fields are recomputed on the stored row now that the edit buffer is gone.
    if (OnCalcFields && FieldCount() != dataFieldCount_) RunCalcFields(Values(*posted));
    Notify(DataEvent::DataSetChanged);
    if (AfterPost) AfterPost(*this);
}

void TDataSet::Cancel() {
    // Outside edit or insert nothing happens and no handlers run.
    if (state_ != dsEdit && state_ != dsInsert) return;
    if (BeforeCancel) BeforeCancel(*this);
    // Edits went only to edit_, so dropping it leaves the stored row as it was.
    edit_.clear();
    modified_ = false;
    ClearBlobMarks();
    SetState(dsBrowse);
    Notify(DataEvent::DataSetChanged);
    if (AfterCancel) AfterCancel(*this);
}

void TDataSet::Delete() {
    CheckActive();
    // Deleting during an insert cancels the new row instead.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (rows_.empty()) throw EDatabaseError(Describe("cannot perform this operation on an empty dataset"));
    CheckCanModify();
    if (BeforeDelete) BeforeDelete(*this);
    if (BeforeScroll) BeforeScroll(*this);
    CheckStillThere();
    // The handlers may have started an insert, so the check is made again.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (rows_.empty()) throw EDatabaseError(Describe("cannot perform this operation on an empty dataset"));
    Row* r = CurrentRow();
    Values(*r);
    if (!cachedUpdates_) {
        // The same array is passed as new and old values, because a delete has no new row.
        WriteRow(ukDelete, r->values, r->values);
    } else if (r->status != usInserted) {
        // A row inserted into the cache never reached the database: it just goes.
        if (!r->original) {
            r->original = std::make_unique<Variant[]>(std::max<std::size_t>(fields_.size(), 1));
            std::copy(r->values, r->values + fields_.size(), r->original.get());
        }
        // A row already changed keeps its first change number, so it is applied in the place of
        // its first change.
        if (r->status == usUnmodified) r->change = NextChange();
        r->status = usDeleted;
        deleted_.push_back(r);
    }
    edit_.clear();
    modified_ = false;
    // The cursor keeps its index, which now shows the next row. For example, deleting index 2 of 3
    // rows moves it to index 1 with eof set.
    const bool wasLast = cur_ == RecordCount() - 1;
    rows_.erase(rows_.begin() + cur_);
    if (cur_ >= RecordCount()) cur_ = std::max(0, RecordCount() - 1);
    bof_ = rows_.empty();
    eof_ = rows_.empty() || wasLast;
    ClearBlobMarks();
    SetState(dsBrowse);
    Notify(DataEvent::DataSetChanged);
    if (AfterDelete) AfterDelete(*this);
    if (AfterScroll) AfterScroll(*this);
}

void TDataSet::WriteRow(TUpdateKind kind, const Variant* newValues, const Variant* oldValues) {
    // Only reached without cached updates.
    if (!updateObject_) throw EDatabaseError(Describe("no update object to write the row"));
    updateObject_->ExecRow(kind, *this, newValues, oldValues);
}

// ---- cached updates --------------------------------------------------------------

void TDataSet::SetCachedUpdates(bool on) {
    if (on == cachedUpdates_) return;
    // Switching modes while an open dataset holds pending changes would strand them, so it throws.
    if (Active() && UpdatesPending())
        throw EDatabaseError(Describe("cached updates cannot be switched while updates are pending"));
    cachedUpdates_ = on;
}

void TDataSet::SetUpdateObject(TUpdateSQL* u) {
    // The old object is unbound before the new one is bound.
    if (updateObject_) updateObject_->Unbind(this);
    updateObject_ = u;
    if (u) u->Bind(this);
}

// Live changed rows and deleted rows are sorted by their first change. For example, editing B,
// then inserting C, then deleting A applies B, C, A. stable_sort keeps row order for equal change
// numbers.
std::vector<TDataSet::Row*> TDataSet::ChangedRows() const {
    std::vector<Row*> out;
    for (Row* r : rows_)
        if (r->status != usUnmodified) out.push_back(r);
    out.insert(out.end(), deleted_.begin(), deleted_.end());
    std::stable_sort(out.begin(), out.end(),
                     [](const Row* a, const Row* b) { return a->change < b->change; });
    return out;
}

bool TDataSet::UpdatesPending() const {
    if (!deleted_.empty()) return true;
    return std::any_of(rows_.begin(), rows_.end(), [](const Row* r) { return r->status != usUnmodified; });
}

TUpdateStatus TDataSet::UpdateStatus() const {
    if (state_ == dsInsert) return usInserted;
    const Row* r = CurrentRow();
    return r ? r->status : usUnmodified;
}

// Copies the other dataset's current record into this row by field name, converting each value to
// this field's type. Calculated fields and names not found are skipped. The original is
// overwritten too, so refreshed values do not count as a change. A modified row whose data now
// equals its original becomes unmodified.
void TDataSet::RefreshRecord(const TDataSet& record) {
    CheckActive();
    if (state_ == dsInsert) throw EDatabaseError(Describe("cannot refresh a row being inserted"));
    Row* r = CurrentRow();
    if (!r) throw EDatabaseError(Describe("no current record to refresh"));
    if (!record.Active() || record.IsEmpty())
        throw EDatabaseError(Describe("no record to refresh the row from"));
    Values(*r);
    const bool editing = state_ == dsEdit;
    for (const auto& f : fields_) {
        if (f->Calculated()) continue;
        const TField* from = record.FindField(f->FieldName());
        if (!from) continue;
        const auto i = static_cast<std::size_t>(f->index_);
        Variant v = ConvertForType(from->Value(), f->DataType());
        // What the user typed since the edit began stays in the edit buffer.
        const bool typed = editing && !(edit_[i] == r->values[i]);
        if (editing && !typed) edit_[i] = v;
        if (r->original) r->original[i] = v;
        r->values[i] = std::move(v);
    }
    if (r->status == usModified && r->original &&
        std::equal(r->values, r->values + dataFieldCount_, r->original.get())) {
        r->original.reset();
        r->status = usUnmodified;
        r->change = 0;
    }
    RunCalcFields(r->values);
    if (editing) RunCalcFields(edit_.data());
    Notify(DataEvent::RecordChanged);
}

void TDataSet::ApplyUpdates() { ApplyUpdates(TAlteracoesPermitidas{}); }

// Every pending row is checked against the permissions before anything is written, so a refusal
// writes nothing. Writes run in change order inside a savepoint, which is released only after all
// succeed. Row statuses are left as they are; CommitUpdates clears them.
void TDataSet::ApplyUpdates(const TAlteracoesPermitidas& permitidas) {
    CheckActive();
    if (!cachedUpdates_) throw EDatabaseError(Describe("cached updates are not enabled"));
    // A pending edit is posted first, so it becomes part of the cache.
    if (state_ == dsEdit || state_ == dsInsert) Post();
    std::vector<Row*> changed = ChangedRows();
    if (changed.empty()) return;
    for (const Row* r : changed) {
        if (r->status == usInserted && !permitidas.insercao)
            throw EEscritaRecusada(EscritaRecusada::Inclusao);
        if (r->status == usModified && !permitidas.alteracao)
            throw EEscritaRecusada(EscritaRecusada::Alteracao);
        if (r->status == usDeleted && !permitidas.exclusao) throw EEscritaRecusada(EscritaRecusada::Exclusao);
    }
    if (!updateObject_) throw EDatabaseError(Describe("no update object to apply the cached updates"));
    TDatabase& db = RequireDatabase();
    // An exception from ExecRow leaves before Release, and the savepoint object ends without being
    // released.
    db::Savepoint sp(db.Handle(), "zanto_apply");
    for (Row* r : changed) {
        switch (r->status) {
        case usInserted:
            updateObject_->ExecRow(ukInsert, *this, r->values, nullptr);
            break;
        case usModified:
            updateObject_->ExecRow(ukModify, *this, r->values, OriginalValues(*r));
            break;
        case usDeleted:
            updateObject_->ExecRow(ukDelete, *this, r->values, OriginalValues(*r));
            break;
        case usUnmodified:
            break;
        }
    }
    sp.Release();
}

void TDataSet::CommitUpdates() {
    CheckActive();
    if (!cachedUpdates_) throw EDatabaseError(Describe("cached updates are not enabled"));
    // Statuses are cleared and the order is renumbered from 1, so a later CancelUpdates restores
    // the present order.
    orderCounter_ = 0;
    for (Row* r : rows_) {
        r->status = usUnmodified;
        r->original.reset();
        r->change = 0;
        r->order = ++orderCounter_;
    }
    deleted_.clear();
    ClearBlobMarks();
    Notify(DataEvent::DataSetChanged);
}

void TDataSet::CancelUpdates() {
    CheckActive();
    if (!cachedUpdates_) throw EDatabaseError(Describe("cached updates are not enabled"));
    // Any pending edit is dropped first.
    Cancel();
    const Row* current = CurrentRow();
    const std::size_t stride = fields_.size();
    std::vector<Row*> restored;
    auto restore = [&](Row* r) {
        // Original values are copied back into the live array before the copy is freed.
        if (r->original) std::copy(r->original.get(), r->original.get() + stride, Values(*r));
        r->original.reset();
        r->status = usUnmodified;
        r->change = 0;
        restored.push_back(r);
    };
    // Rows inserted into the cache are left out of the rebuilt list, so they disappear.
    for (Row* r : rows_)
        if (r->status != usInserted) restore(r);
    for (Row* r : deleted_)
        restore(r);
    deleted_.clear();
    // Sorting by order puts deleted rows back in place. For example, with rows ordered 1, 2, 3,
    // deleting 2 leaves 1, 3, and cancelling rebuilds 1, 3, 2 and sorts it to 1, 2, 3.
    std::stable_sort(restored.begin(), restored.end(),
                     [](const Row* a, const Row* b) { return a->order < b->order; });
    rows_ = std::move(restored);
    auto it = std::find(rows_.begin(), rows_.end(), current);
    // The cursor follows its row if that row is still present; otherwise it keeps its index,
    // clamped.
    cur_ = it != rows_.end() ? static_cast<int>(it - rows_.begin())
                             : std::clamp(cur_, 0, std::max(0, RecordCount() - 1));
    bof_ = eof_ = rows_.empty();
    ClearBlobMarks();
    // Restored rows get their calculated fields recomputed from the original values.
    CalcAllRows();
    Notify(DataEvent::DataSetChanged);
}

} // namespace zanto
