/*
 * Implements the parameter and query objects of the data layer. TParam holds one value with its
 * field type and a scalar form for binding, and TParams keeps the parameters in statement order.
 * TQuery runs its SQL text through a command object. Changing the SQL closes the query, reparses
 * the text and rebuilds the parameter list, keeping the objects for names still present. Opening
 * or executing builds one bind argument per parameter: from the parameter's own value when bound,
 * otherwise from the same-named field of the master dataset. Rows read arrive through a receiver
 * that types each column and fills the dataset, and a later change in those master values reopens
 * the query.
 */
#include "platform/db/query.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/database.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace zanto {

namespace {

// Field type an untyped parameter takes from the first value given through SetValue; variant kinds
// without a counterpart give ftUnknown.
TFieldType TypeOfValue(const Variant& v) {
    switch (v.type()) {
    case VarType::String:
        return ftString;
    case VarType::Integer:
        return ftInteger;
    case VarType::Int64:
        return ftLargeint;
    case VarType::Double:
        return ftFloat;
    case VarType::Currency:
        return ftCurrency;
    case VarType::Date:
        return ftDateTime;
    case VarType::Boolean:
        return ftBoolean;
    default:
        return ftUnknown;
    }
}

// The field type of a column declared in the schema; ftUnknown leaves it to
// the values. Oracle's numbers are all floating-point fields here, whatever
// their precision, as the original connection settings made them.
TFieldType TypeOfDeclaration(const char* decl, int& size) {
    // -1 means no size was declared; a character type with a length in parentheses sets it, and a
    // numeric type sets 0. Example: "varchar2(40)" is upper-cased, matches CHAR and gives ftString
    // with size 40.
    size = -1;
    if (!decl || !*decl) return ftUnknown;
    std::string d = UpperCase(decl);
    auto has = [&](const char* s) { return d.find(s) != std::string::npos; };
    auto sizeInParens = [&] {
        std::size_t p = d.find('(');
        if (p != std::string::npos) size = std::atoi(d.c_str() + p + 1);
    };
    // The tests match substrings in this order, so the first match wins: "LONG RAW" contains RAW
    // and is a blob, only a bare LONG is a memo, and "CLOB" does not contain BLOB, so it reaches
    // the memo test.
    if (has("BLOB") || has("RAW") || has("BFILE") || has("BINARY")) return ftBlob;
    if (has("CLOB") || has("MEMO") || d == "LONG") return ftMemo;
    if (has("CHAR") || has("TEXT") || has("STRING")) {
        sizeInParens();
        return ftString;
    }
    // Tried after the character types, so a declaration naming both CHAR and a date word is a
    // string; TIMESTAMP matches TIME here.
    if (has("DATE") || has("TIME")) return ftDateTime;
    if (has("NUM") || has("DEC") || has("INT") || has("FLOAT") || has("REAL") || has("DOUB") || has("BOOL")) {
        size = 0;
        return ftFloat;
    }
    return ftUnknown;
}

bool SameValue(const Variant& a, const Variant& b) {
    // Null and empty count as equal to each other. Otherwise the types must match as well, so an
    // Integer 5 and a Double 5.0 differ and make MasterChanged reopen the query.
    if (a.isNullOrEmpty() || b.isNullOrEmpty()) return a.isNullOrEmpty() && b.isNullOrEmpty();
    return a.type() == b.type() && a == b;
}

} // namespace

// ---- TParam ----------------------------------------------------------------------

void TParam::Store(Variant v, db::ScalarValue scalar) {
    // Every setter ends here, Clear included, so any assignment marks the parameter bound.
    // BuildArgs then binds its value, even a Null, instead of reading the master field.
    value_ = std::move(v);
    scalar_ = scalar;
    bound_ = true;
}

void TParam::SetValue(const Variant& v) {
    db::ScalarValue sc;
    // The scalar copy holds the value in the form binding reads: booleans and integers in `whole`;
    // doubles, currency and the TDateTime value of dates in `number`. Strings leave both at zero.
    sc.kind = v.type();
    switch (sc.kind) {
    case VarType::Boolean:
        sc.whole = v.toBool() ? 1 : 0;
        break;
    case VarType::Integer:
    case VarType::Int64:
        sc.whole = v.toInt64();
        break;
    case VarType::Double:
    case VarType::Currency:
        sc.number = v.toDouble();
        break;
    case VarType::Date:
        sc.number = v.toDateTime().value;
        break;
    default:
        break;
    }
    Store(v, sc);
    // A type already given by a typed setter or CreateParam is kept; only an untyped parameter
    // takes its type from the value.
    if (type_ == ftUnknown) type_ = TypeOfValue(v);
}

void TParam::Clear() { Store(Variant(), db::ScalarValue{}); }

void TParam::SetAsString(std::string_view s) {
    type_ = ftString;
    Store(Variant(s), db::ScalarValue{VarType::String, 0, 0});
}

void TParam::SetAsFloat(double d) {
    type_ = ftFloat;
    Store(Variant(d), db::ScalarValue{VarType::Double, d, 0});
}

void TParam::SetAsInteger(int i) {
    type_ = ftInteger;
    Store(Variant(i), db::ScalarValue{VarType::Integer, 0, i});
}

void TParam::SetAsDateTime(TDateTime d) {
    type_ = ftDateTime;
    Store(Variant(d), db::ScalarValue{VarType::Date, d.value, 0});
}

void TParam::SetAsDate(TDateTime d) {
    type_ = ftDate;
    // Unlike SetAsDateTime, both the variant and the scalar hold DateOf(d), not d itself.
    const TDateTime day = DateOf(d);
    Store(Variant(day), db::ScalarValue{VarType::Date, day.value, 0});
}

void TParam::SetAsCurrency(Currency c) {
    type_ = ftCurrency;
    Store(Variant(c), db::ScalarValue{VarType::Currency, c.toDouble(), 0});
}

void TParam::SetAsBoolean(bool b) {
    type_ = ftBoolean;
    Store(Variant(b), db::ScalarValue{VarType::Boolean, 0, b ? 1 : 0});
}

void TParam::SetAsMemo(std::string_view s) {
    type_ = ftMemo;
    Store(Variant(s), db::ScalarValue{VarType::String, 0, 0});
}

void TParam::SetAsBlob(std::string bytes) {
    type_ = ftBlob;
    Store(Variant(std::move(bytes)), db::ScalarValue{VarType::String, 0, 0});
}

// The bound flag is copied too, so a copy of an unbound parameter stays unbound and will read the
// master field. The name is not copied.
void TParam::Assign(const TParam& other) {
    type_ = other.type_;
    ParamType = other.ParamType;
    value_ = other.value_;
    scalar_ = other.scalar_;
    bound_ = other.bound_;
}

// ---- TParams ---------------------------------------------------------------------

TParam& TParams::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw EDatabaseError((owner_.empty() ? "" : owner_ + ": ") + "parameter index " +
                             std::to_string(index) + " out of range");
    return *items_[static_cast<std::size_t>(index)];
}

TParam* TParams::FindParam(std::string_view name) const {
    for (const auto& p : items_)
        if (SameText(p->Name(), name)) return p.get();
    return nullptr;
}

TParam& TParams::ParamByName(std::string_view name) const {
    TParam* p = FindParam(name);
    if (!p)
        throw EDatabaseError((owner_.empty() ? "" : owner_ + ": ") + "Parameter '" + std::string(name) +
                             "' not found");
    return *p;
}

TParam& TParams::CreateParam(TFieldType type, std::string name, TParamType paramType) {
    // A statement's text already made its parameters: a second one of the
    // same name would never be bound, so the existing one is handed back.
    if (TParam* p = FindParam(name)) {
        p->SetDataType(type);
        p->ParamType = paramType;
        return *p;
    }
    items_.push_back(std::make_unique<TParam>(std::move(name), type, paramType));
    return *items_.back();
}

void TParams::AssignValues(const TParams& from) {
    // Matches by name in any letter case. Parameters that `from` lacks keep their values, and
    // extra ones in `from` are ignored.
    for (auto& p : items_)
        if (const TParam* o = from.FindParam(p->Name())) p->Assign(*o);
}

// A parameter whose name survives in the new text keeps its object, with its value, type and
// binding. The order becomes that of `names`, new names get unbound ftUnknown inputs, and names no
// longer present are destroyed. When a name repeats, its first occurrence takes the existing
// object and leaves a null in items_, which is why the search skips nulls; the later occurrence
// gets a fresh parameter.
void TParams::Rebuild(const std::vector<std::string>& names) {
    std::vector<std::unique_ptr<TParam>> next;
    next.reserve(names.size());
    for (const auto& name : names) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const std::unique_ptr<TParam>& p) {
            return p && SameText(p->Name(), name);
        });
        if (it != items_.end()) {
            next.push_back(std::move(*it));
        } else {
            next.push_back(std::make_unique<TParam>(name, ftUnknown, ptInput));
        }
    }
    items_ = std::move(next);
}

// ---- TQuery ----------------------------------------------------------------------

TQuery::TQuery(std::string databaseName, std::string name)
    : TDataSet(std::move(name)), SQL([this] { SqlChanged(); }), params_(Name) {
    SetDatabaseName(std::move(databaseName));
}

TQuery::~TQuery() = default;

void TQuery::SqlChanged() {
    // Set while the old text is put back below, so that write does not re-enter this method.
    if (restoringSql_) return;
    // Closed first: when BeforeClose refuses, the rows stay open under the
    // text they were read with, so the change is taken back.
    std::exception_ptr afterClose;
    try {
        Close();
    } catch (...) {
        if (Active()) {
            restoringSql_ = true;
            try {
                SQL.SetText(sqlText_);
            } catch (...) {
            }
            restoringSql_ = false;
            throw;
        }
        // Close failed but left the query closed, as when a handler after closing raised. The new
        // text is still taken, and the error is raised only once the parameters match it.
        afterClose = std::current_exception();
    }
    sqlText_ = SQL.Text();
    // The command parses the text first; its parameter names, in order, decide the rebuilt list.
    command_.SetSql(sqlText_);
    params_.SetOwner(Name);
    params_.Rebuild(command_.Parsed().names);
    if (afterClose) std::rethrow_exception(afterClose);
}

TParam& TQuery::ParamByName(std::string_view name) {
    TParam* p = params_.FindParam(name);
    if (!p) throw EDatabaseError(Describe("Parameter '" + std::string(name) + "' not found"));
    return *p;
}

void TQuery::Prepare() { command_.Prepare(RequireDatabase()); }

void TQuery::UnPrepare() { command_.Release(); }

void TQuery::BuildArgs() {
    const auto n = static_cast<std::size_t>(params_.Count());
    args_.resize(n);
    TDataSet* master = master_.DataSet();
    // Sized before the loop and never grown inside it, so the pointers args_ takes into
    // masterValues_ stay valid through Execute.
    if (master) masterValues_.assign(n, Variant());
    std::size_t i = 0;
    for (const auto& item : params_) {
        TParam& p = *item;
        if (p.Bound()) {
            // A bound parameter is passed as pointers to its own value and scalar, so it must
            // outlive the execution.
            args_[i++] = db::BindArg{&p.Value(), p.DataType(), &p.Scalar()};
            continue;
        }
        // An unbound parameter reads the field of the same name in an open master dataset. With no
        // such field, or no open master, the statement cannot run.
        TField* f = master && master->Active() ? master->FindField(p.Name()) : nullptr;
        if (!f) throw EDatabaseError(Describe("No value for parameter '" + p.Name() + "'"));
        masterValues_[i] = f->Value();
        args_[i] = db::BindArg{&masterValues_[i], f->DataType()};
        ++i;
    }
}

void TQuery::ExecSQL() {
    TDatabase& db = RequireDatabase();
    BuildArgs();
    rowsAffected_ = command_.Execute(db, args_);
}

void TQuery::InternalOpen() {
    TDatabase& db = RequireDatabase();
    // A statement that gives no rows, such as an UPDATE, is refused before any argument is built
    // or anything runs.
    if (!command_.ReturnsRows(db))
        throw EDatabaseError(Describe("the statement returns no rows (use ExecSQL)"));
    BuildArgs();

    struct Loader : db::RowReceiver {
        explicit Loader(TQuery& q) : query(q) {}
        TQuery& query;
        const std::vector<TFieldType>* types = nullptr;
        std::vector<unsigned> seen;

        // Called once, before the first row. The declared type gives the field type, and a column
        // the translation marks as a date becomes ftDateTime, because a date arrives as its day
        // number and SQLite declares no type for an expression column.
        void Columns(sqlite3_stmt* stmt, const db::Translation& tr) override {
            const int n = sqlite3_column_count(stmt);
            std::vector<ColumnInfo> cols(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                ColumnInfo& c = cols[static_cast<std::size_t>(i)];
                const char* name = sqlite3_column_name(stmt, i);
                c.name = name ? name : "";
                c.type = TypeOfDeclaration(sqlite3_column_decltype(stmt, i), c.size);
                if (std::find(tr.dateColumns.begin(), tr.dateColumns.end(), i) != tr.dateColumns.end()) {
                    c.type = ftDateTime;
                    c.size = 0;
                }
            }
            // BeginLoad returns the field types finally used, which Row reads for each cell. seen
            // records per column which storage classes turned up, for EndLoad.
            types = &query.BeginLoad(std::move(cols));
            seen.assign(static_cast<std::size_t>(n), 0);
        }

        void Row(sqlite3_stmt* stmt) override {
            query.AddRow();
            const std::size_t n = types->size();
            for (std::size_t i = 0; i < n; ++i) {
                // One call into the connection per cell; the value functions
                // need no lock.
                sqlite3_value* v = sqlite3_column_value(stmt, static_cast<int>(i));
                const TFieldType t = (*types)[i];
                switch (sqlite3_value_type(v)) {
                case SQLITE_NULL:
                    break;
                case SQLITE_INTEGER:
                case SQLITE_FLOAT: {
                    // Integers are read as doubles too. In a date column the number goes in as the
                    // day number; other typed fields convert it through ConvertForType.
                    double d = sqlite3_value_double(v);
                    if (t == ftFloat || t == ftUnknown || t == ftCurrency || t == ftBCD) {
                        query.PutNumber(i, d);
                    } else if (t == ftDateTime) {
                        query.PutDate(i, d);
                    } else {
                        query.PutValue(i, ConvertForType(Variant(d), t));
                    }
                    seen[i] |= SeenNumber;
                    break;
                }
                case SQLITE_TEXT: {
                    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                    int len = sqlite3_value_bytes(v);
                    if (len == 0) break; // '' is Null, as on Oracle
                    // Text is stored unconverted in text, memo, binary and untyped fields; any
                    // other field type converts it through ConvertForType.
                    if (t == ftUnknown || IsStringType(t) || t == ftMemo || t == ftFmtMemo ||
                        IsBinaryType(t)) {
                        query.PutText(i, p, static_cast<std::size_t>(len));
                    } else {
                        query.PutValue(
                            i, ConvertForType(Variant(std::string(p, static_cast<std::size_t>(len))), t));
                    }
                    seen[i] |= SeenText;
                    break;
                }
                case SQLITE_BLOB: {
                    const char* p = static_cast<const char*>(sqlite3_value_blob(v));
                    int len = sqlite3_value_bytes(v);
                    // An empty blob, like empty text, is left Null.
                    if (len == 0) break;
                    query.PutText(i, p, static_cast<std::size_t>(len));
                    seen[i] |= SeenBlob;
                    break;
                }
                }
            }
        }
    } loader(*this);

    command_.Execute(db, args_, &loader);
    EndLoad(loader.seen);
    // The master values this result was read with; MasterChanged compares against them to decide
    // whether to reopen.
    lastMasterValues_ = masterValues_;
}

void TQuery::MasterChanged() {
    // While the reopen below runs, a call arriving here returns at once instead of starting
    // another reopen.
    if (refreshing_ || !Active()) return;
    TDataSet* master = master_.DataSet();
    // No refresh while the master only computes calculated fields.
    if (!master || !master->Active() || master->State() == dsCalcFields) return;
    bool changed = false;
    for (int i = 0; i < params_.Count() && !changed; ++i) {
        const TParam& p = params_[i];
        // Only parameters read from the master matter; bound ones keep their own values.
        if (p.Bound()) continue;
        TField* f = master->FindField(p.Name());
        Variant now = f ? f->Value() : Variant();
        // With no recorded value at this index, as when the query was opened without a master, the
        // current value counts as unchanged. A missing field counts as Null.
        const Variant& before = static_cast<std::size_t>(i) < lastMasterValues_.size()
                                    ? lastMasterValues_[static_cast<std::size_t>(i)]
                                    : now;
        changed = !SameValue(now, before);
    }
    if (!changed) return;
    // The flag is cleared on both paths, so a failed reopen does not block later refreshes.
    refreshing_ = true;
    try {
        Close();
        Open();
    } catch (...) {
        refreshing_ = false;
        throw;
    }
    refreshing_ = false;
}

} // namespace zanto
