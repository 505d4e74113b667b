/*
 * Turns Oracle-style SQL into SQLite statements and runs them. ParseSqlParams rewrites :NAME
 * parameters as numbered ?N placeholders. Command keeps that text and has it translated into
 * steps. It prepares each SQL step through the database's StatementCache and holds leases tagged
 * with the cache epoch, so an evicted statement is looked up again. RunStep binds every
 * placeholder with BindValue, steps the statement and hands rows to a receiver. A multi-step block
 * runs inside a Savepoint, so a failure undoes it; failures are raised as EDatabaseError with
 * Oracle error numbers.
 */
#include "platform/db/statement.h"

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/database.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace zanto::db {

namespace {

// Letters, digits, _, $, # and every byte from 0x80 up (so UTF-8 letters) can be part of a
// parameter name or a keyword.
bool IsNameChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '#' || c >= 0x80;
}

// End (exclusive) of the quoted run starting at `i`, where a doubled quote
// stands for itself. An unterminated run ends with the text.
std::size_t EndOfQuoted(std::string_view s, std::size_t i, char q) {
    std::size_t j = i + 1;
    while (j < s.size()) {
        if (s[j] == q) {
            // In 'it''s' the doubled quote in the middle stays inside the run, and the run ends
            // just after the final quote.
            if (j + 1 < s.size() && s[j + 1] == q) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return s.size();
}

std::size_t EndOfComment(std::string_view s, std::size_t i) {
    if (s[i + 1] == '-') {
        std::size_t j = s.find('\n', i + 2);
        return j == std::string_view::npos ? s.size() : j;
    }
    std::size_t j = s.find("*/", i + 2);
    return j == std::string_view::npos ? s.size() : j + 2;
}

bool StartsComment(std::string_view s, std::size_t i) {
    return i + 1 < s.size() && ((s[i] == '-' && s[i + 1] == '-') || (s[i] == '/' && s[i + 1] == '*'));
}

// Skips blanks, semicolons and comments from `i`.
std::size_t SkipNoise(std::string_view s, std::size_t i, bool semicolons) {
    while (i < s.size()) {
        unsigned char c = s[i];
        // Semicolons are noise only when asked, as after a prepared statement or in
        // Command::Empty; IsPlSqlBlock does not skip them.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || (semicolons && c == ';')) {
            ++i;
        } else if (StartsComment(s, i)) {
            i = EndOfComment(s, i);
        } else {
            break;
        }
    }
    return i;
}

// Runs on paths that are already raising or rolling back, where a second error would replace the
// first.
void FlushSequencesQuietly(sqlite3* db) {
    try {
        FlushSequences(db);
    } catch (...) {
    }
}

[[noreturn]] void RaiseInvalidNumber() { throw EDatabaseError(1722, "invalid number"); }

// The Oracle error a text that is no date under dd/mm/yyyy would give.
[[noreturn]] void RaiseInvalidDate(std::string_view text) {
    // Reads the text as three numeric parts of 1 to 4 digits, split by the configured date
    // separator, only to choose which error to raise.
    std::string t = Trim(text);
    int parts[3] = {0, 0, 0};
    int n = 0;
    std::size_t i = 0;
    bool shaped = !t.empty();
    while (shaped && n < 3) {
        std::size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        if (i == start || i - start > 4) {
            shaped = false;
            break;
        }
        parts[n++] = std::atoi(t.substr(start, i - start).c_str());
        if (n < 3) {
            // A missing or wrong separator marks the text as not shaped; the index moves past that
            // character either way.
            if (i >= t.size() || t[i] != Formats().dateSeparator) shaped = false;
            ++i;
        }
    }
    // For text shaped as three parts, month 13 gives 1843, and day 32 gives 1839. So does a date
    // with a year above zero that IsValidDate rejects; a year of 0 skips that check.
    if (shaped && n == 3) {
        if (parts[1] < 1 || parts[1] > 12) throw EDatabaseError(1843, "not a valid month");
        if (parts[0] < 1 || parts[0] > 31 || (parts[2] > 0 && !IsValidDate(parts[2], parts[1], parts[0])))
            throw EDatabaseError(1839, "date not valid for month specified");
    }
    // Also reached when all three parts passed the checks above, and for any text not shaped as
    // three numeric parts.
    throw EDatabaseError(1858, "a non-numeric character was found where a numeric was expected");
}

// A failed bind becomes the database error, looked up through the statement's own connection.
void Check(sqlite3_stmt* stmt, int rc) {
    if (rc != SQLITE_OK) RaiseSqliteError(sqlite3_db_handle(stmt), rc, "bind");
}

} // namespace

// ---- parsing -----------------------------------------------------------------

ParsedSql ParseSqlParams(std::string_view sql) {
    // Copies the text, passing quoted runs and comments through unchanged. Each parameter becomes
    // ?k, where k is the 1-based position of its name among the distinct names met so far.
    ParsedSql out;
    out.text.reserve(sql.size() + 8);
    std::size_t i = 0;
    const std::size_t n = sql.size();
    while (i < n) {
        char c = sql[i];
        if (c == '\'' || c == '"') {
            std::size_t j = EndOfQuoted(sql, i, c);
            out.text.append(sql.substr(i, j - i));
            i = j;
        } else if (StartsComment(sql, i)) {
            std::size_t j = EndOfComment(sql, i);
            out.text.append(sql.substr(i, j - i));
            i = j;
        } else if (c == ':') {
            // "::" becomes one literal colon and never starts a parameter.
            if (i + 1 < n && sql[i + 1] == ':') {
                out.text += ':';
                i += 2;
                continue;
            }
            std::size_t j = i + 1;
            std::string_view name;
            // A quoted name such as :"Ab Cd" takes everything up to the next double quote; an
            // empty or unclosed one leaves the name empty.
            if (j < n && sql[j] == '"') {
                std::size_t close = sql.find('"', j + 1);
                if (close != std::string_view::npos && close > j + 1) {
                    name = sql.substr(j + 1, close - j - 1);
                    j = close + 1;
                }
            } else {
                while (j < n && IsNameChar(static_cast<unsigned char>(sql[j])))
                    ++j;
                name = sql.substr(i + 1, j - i - 1);
            }
            // A colon with no usable name after it, as in "a : b", is copied as a plain colon.
            if (name.empty()) {
                out.text += ':';
                ++i;
                continue;
            }
            // Names compare without case, so in "a = :Id OR b = :ID AND c = :x" both Id and ID
            // become ?1, :x becomes ?2, and names holds two entries.
            std::size_t k = 0;
            while (k < out.names.size() && !SameText(out.names[k], name))
                ++k;
            if (k == out.names.size()) out.names.emplace_back(name);
            out.text += '?';
            out.text += std::to_string(k + 1);
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

// Looks only at the first word after blanks and comments: text starting with BEGIN or DECLARE, in
// any case, counts as a block.
bool IsPlSqlBlock(std::string_view sql) {
    std::size_t i = SkipNoise(sql, 0, false);
    std::size_t j = i;
    while (j < sql.size() && IsNameChar(static_cast<unsigned char>(sql[j])))
        ++j;
    std::string_view word = sql.substr(i, j - i);
    return SameText(word, "BEGIN") || SameText(word, "DECLARE");
}

// ---- the statement cache -------------------------------------------------------

void PrepareStatement(sqlite3* db, const std::string& sql, CachedStatement& out) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // Cache entries are reused across many runs, hence the persistent-prepare hint.
    int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        RaiseSqliteError(db, rc);
    }
    // Text holding only blanks or comments prepares without error but yields no statement, which
    // is reported as error 900.
    if (!stmt) throw EDatabaseError(900, "invalid SQL statement");
    std::string_view rest(tail ? tail : "");
    // Only one statement may be prepared. Anything after it other than blanks, semicolons and
    // comments raises 933, so "SELECT 1; SELECT 2" fails while "SELECT 1;" passes.
    if (SkipNoise(rest, 0, true) < rest.size()) {
        sqlite3_finalize(stmt);
        throw EDatabaseError(933, "SQL command not properly ended");
    }
    out.stmt = stmt;
    out.busy = false;
    out.readOnly = sqlite3_stmt_readonly(stmt) != 0;
    out.columnCount = sqlite3_column_count(stmt);
    out.binds.clear();
    int count = sqlite3_bind_parameter_count(stmt);
    // Maps each ?N placeholder to argument N-1 and its SQLite bind index: "?3" at bind index 1
    // gives the pair (2, 1). Placeholders of any other shape get no entry and are never bound.
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        if (name && name[0] == '?' && name[1] >= '1' && name[1] <= '9')
            out.binds.emplace_back(std::atoi(name + 1) - 1, i);
    }
}

std::uint64_t StatementCache::NewEpoch() {
    // One counter serves every cache in the process, so no epoch value is ever handed out twice.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

StatementCache::~StatementCache() { Clear(); }

CachedStatement* StatementCache::Get(sqlite3* db, const std::string& sql) {
    auto it = entries_.find(sql);
    if (it != entries_.end()) return it->second.get();
    // When the cache is full, every statement that is not running is finalized and dropped, while
    // busy ones stay, so the count can stay above Limit. The new epoch makes every lease look its
    // statement up again instead of using a finalized entry.
    if (entries_.size() >= Limit) {
        for (auto e = entries_.begin(); e != entries_.end();) {
            if (e->second->busy) {
                ++e;
            } else {
                sqlite3_finalize(e->second->stmt);
                e = entries_.erase(e);
            }
        }
        epoch_ = NewEpoch();
    }
    // If PrepareStatement throws, nothing is added to the map and the new entry is freed.
    auto entry = std::make_unique<CachedStatement>();
    PrepareStatement(db, sql, *entry);
    CachedStatement* p = entry.get();
    entries_.emplace(sql, std::move(entry));
    return p;
}

void StatementCache::Clear() {
    // Finalizes every entry and renews the epoch, so no lease matches afterwards.
    for (auto& [sql, e] : entries_)
        sqlite3_finalize(e->stmt);
    entries_.clear();
    epoch_ = NewEpoch();
}

// ---- binding -------------------------------------------------------------------

namespace {

// Texts and blobs: moved into `keep` and bound in place when given.
void BindBytes(sqlite3_stmt* stmt, int index, std::string s, bool blob, std::string* keep) {
    // An empty text or blob binds as NULL, since Oracle treats an empty string as null.
    if (s.empty()) {
        Check(stmt, sqlite3_bind_null(stmt, index));
        return;
    }
    const char* p;
    int n;
    void (*destructor)(void*);
    // With keep, the bytes move into storage that outlives the step, so SQLITE_STATIC binds them
    // without a copy. Without keep, SQLite copies them (SQLITE_TRANSIENT) before s is destroyed.
    if (keep) {
        *keep = std::move(s);
        p = keep->data();
        n = static_cast<int>(keep->size());
        destructor = SQLITE_STATIC;
    } else {
        p = s.data();
        n = static_cast<int>(s.size());
        destructor = SQLITE_TRANSIENT;
    }
    Check(stmt, blob ? sqlite3_bind_blob(stmt, index, p, n, destructor)
                     : sqlite3_bind_text(stmt, index, p, n, destructor));
}

} // namespace

void BindValue(sqlite3_stmt* stmt, int index, const BindArg& arg, ParamHint hint, std::string* keep) {
    // The kind comes from the precomputed scalar when there is one, else from the Variant; an
    // argument with neither binds NULL.
    const VarType vt = arg.scalar ? arg.scalar->kind : arg.value ? arg.value->type() : VarType::Null;
    if (vt == VarType::Null || vt == VarType::Empty) {
        Check(stmt, sqlite3_bind_null(stmt, index));
        return;
    }
    const Variant& v = *arg.value;
    const TFieldType t = arg.type;
    switch (vt) {
    case VarType::String: {
        if (IsBinaryType(t)) return BindBytes(stmt, index, v.toString(), true, keep);
        // A string whose declared type settles nothing takes the hint that the translation
        // recorded for its placeholder. With a Number hint the text is bound as a number; with a
        // Date hint it is bound as a date.
        const bool untyped = t == ftUnknown || IsStringType(t) || t == ftMemo || t == ftFmtMemo;
        const bool number = IsNumericType(t) || (untyped && hint == ParamHint::Number);
        const bool date = !number && (IsDateType(t) || (untyped && hint == ParamHint::Date));
        if (!number && !date) {
            // The parameter's own text outlives the step: bound without a copy.
            const std::string& text = *v.stringPtr();
            Check(stmt, text.empty() ? sqlite3_bind_null(stmt, index)
                                     : sqlite3_bind_text64(stmt, index, text.data(), text.size(),
                                                           SQLITE_STATIC, SQLITE_UTF8));
            return;
        }
        // A text bound as a number or a date must convert, and an empty one binds NULL.
        std::string s = v.toString();
        if (s.empty()) {
            Check(stmt, sqlite3_bind_null(stmt, index));
        } else if (number) {
            auto d = TryStrToFloat(s);
            if (!d) RaiseInvalidNumber();
            // Text that TryStrToFloat refuses raises 1722. Integer types round with llround, half
            // away from zero, so "2.5" binds 3 and "-2.5" binds -3.
            Check(stmt, IsIntegerType(t) ? sqlite3_bind_int64(stmt, index, std::llround(*d))
                                         : sqlite3_bind_double(stmt, index, *d));
        } else {
            auto d = TryStrToDateTime(s);
            if (!d) RaiseInvalidDate(s);
            // A date binds as its numeric value, a double; text TryStrToDateTime refuses goes
            // through RaiseInvalidDate.
            Check(stmt, sqlite3_bind_double(stmt, index, d->value));
        }
        return;
    }
    default:
        break;
    }
    if (IsBinaryType(t)) return BindBytes(stmt, index, v.toString(), true, keep);
    // A number or a date bound as text takes the library's formats, as the
    // database's implicit conversion would (decimal comma, dd/mm/yyyy).
    if (IsStringType(t) || (t == ftUnknown && hint == ParamHint::Text))
        return BindBytes(stmt, index, v.toString(), false, keep);
    // Everything left binds natively, taking numbers from the scalar when present instead of
    // converting the Variant.
    const ScalarValue* sc = arg.scalar;
    switch (vt) {
    case VarType::Date:
        Check(stmt, sqlite3_bind_double(stmt, index, sc ? sc->number : v.toDateTime().value));
        break;
    case VarType::Boolean:
        Check(stmt, sqlite3_bind_int(stmt, index, (sc ? sc->whole != 0 : v.toBool()) ? 1 : 0));
        break;
    case VarType::Integer:
    case VarType::Int64: {
        const std::int64_t i = sc ? sc->whole : v.toInt64();
        // An integer meant for a float, currency, BCD or date type binds as a double, so 5 given
        // to an ftFloat parameter binds 5.0.
        if (t == ftFloat || t == ftCurrency || t == ftBCD || IsDateType(t)) {
            Check(stmt, sqlite3_bind_double(stmt, index, static_cast<double>(i)));
        } else {
            Check(stmt, sqlite3_bind_int64(stmt, index, i));
        }
        break;
    }
    default: {
        // The remaining kinds bind as doubles, or are rounded to int64 for integer types: 7.6
        // given to an ftInteger parameter binds 8.
        const double d = sc ? sc->number : v.toDouble();
        Check(stmt, IsIntegerType(t) ? sqlite3_bind_int64(stmt, index, std::llround(d))
                                     : sqlite3_bind_double(stmt, index, d));
    }
    }
}

Variant ColumnValue(sqlite3_stmt* stmt, int col) {
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
        // Integers come back as doubles, so every number read is a double Variant; 42 becomes
        // 42.0.
        return Variant(static_cast<double>(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(stmt, col));
    case SQLITE_TEXT: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        int len = sqlite3_column_bytes(stmt, col);
        // Empty text reads as Null, in line with empty text being bound as NULL.
        if (len == 0) return Variant();
        return Variant(std::string(p, static_cast<std::size_t>(len)));
    }
    case SQLITE_BLOB: {
        const char* p = static_cast<const char*>(sqlite3_column_blob(stmt, col));
        int len = sqlite3_column_bytes(stmt, col);
        if (len == 0) return Variant();
        return Variant(std::string(p, static_cast<std::size_t>(len)));
    }
    default:
        return Variant();
    }
}

void ExecSimple(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) RaiseSqliteError(db, rc, sql);
}

// ---- savepoints ----------------------------------------------------------------

Savepoint::Savepoint(sqlite3* db, const char* name) : db_(db), name_(name) { Restart(); }

// A savepoint still open at scope exit, as when a step throws, is rolled back.
Savepoint::~Savepoint() {
    if (open_) Rollback();
}

void Savepoint::Restart() {
    // After a COMMIT or ROLLBACK step the old savepoint is already gone, so only the flags are
    // reset before a new one opens.
    if (open_) Closed(); // ended by a COMMIT or ROLLBACK
    // Read before the SAVEPOINT runs. If autocommit was on, the SAVEPOINT itself starts the
    // transaction, and implicit_ records that this savepoint began it.
    const bool implicit = sqlite3_get_autocommit(db_) != 0;
    ExecSimple(db_, ("SAVEPOINT " + name_).c_str());
    open_ = true;
    implicit_ = implicit;
}

void Savepoint::Closed() {
    open_ = false;
    implicit_ = false;
}

void Savepoint::Release() {
    if (!open_) return;
    std::string sql = "RELEASE " + name_;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    // A COMMIT inside a block may have ended it already.
    if (rc != SQLITE_OK &&
        std::string_view(sqlite3_errmsg(db_)).find("no such savepoint") == std::string_view::npos) {
        // Releasing the outermost one commits, and a commit may fail (deferred
        // constraints): nothing of it may stay pending.
        std::exception_ptr error;
        try {
            RaiseSqliteError(db_, rc, sql);
        } catch (...) {
            error = std::current_exception();
        }
        // The release error is kept while the savepoint is rolled back, then raised again.
        Rollback();
        std::rethrow_exception(error);
    }
    // Also reached when the savepoint no longer existed; then only the flags change.
    Closed();
}

void Savepoint::Rollback() {
    if (!open_) return;
    // Marked closed first, and the results of both execs are ignored. ROLLBACK TO leaves the
    // savepoint on the stack, which is why a RELEASE follows it.
    Closed();
    sqlite3_exec(db_, ("ROLLBACK TO " + name_).c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db_, ("RELEASE " + name_).c_str(), nullptr, nullptr, nullptr);
    FlushSequencesQuietly(db_);
}

// ---- commands ------------------------------------------------------------------

void Command::SetSql(std::string_view oracleSql) {
    // New text drops the translation and the leases, so the next Prepare translates again.
    Release();
    parsed_ = ParseSqlParams(oracleSql);
    block_ = IsPlSqlBlock(oracleSql);
    native_ = false;
}

// Native SQL is not translated. Its parameters are named "1" to paramCount, so arguments line up
// by position.
void Command::SetNativeSql(std::string sqliteSql, int paramCount) {
    Release();
    parsed_.text = std::move(sqliteSql);
    parsed_.names.clear();
    for (int i = 1; i <= paramCount; ++i)
        parsed_.names.push_back(std::to_string(i));
    block_ = false;
    native_ = true;
}

// Text of only blanks, comments or semicolons counts as empty.
bool Command::Empty() const { return SkipNoise(parsed_.text, 0, true) >= parsed_.text.size(); }

void Command::Release() {
    translation_.reset();
    preparedFor_ = nullptr;
    leases_.clear();
}

void Command::Prepare(TDatabase& db) {
    sqlite3* handle = db.RequireHandle();
    // The database must have a handle even when the command is already prepared. Preparing happens
    // once per database: for the same database this returns at once, while a different database or
    // a released command translates again.
    if (translation_ && preparedFor_ == &db) return;
    Release();
    if (Empty()) throw EDatabaseError(900, "invalid SQL statement");
    std::shared_ptr<const Translation> tr;
    if (native_) {
        auto t = std::make_shared<Translation>();
        Step s;
        s.sql = parsed_.text;
        t->steps.push_back(std::move(s));
        t->isQuery = true;
        tr = std::move(t);
    } else {
        tr = Translate(parsed_.text, handle);
    }
    translation_ = std::move(tr);
    preparedFor_ = &db;
    // There is one lease per step. Each SQL step's statement is fetched now, so a malformed step
    // fails in Prepare, and any failure leaves the command unprepared.
    leases_.assign(translation_->steps.size(), Lease{});
    try {
        for (std::size_t i = 0; i < translation_->steps.size(); ++i)
            if (translation_->steps[i].kind == Step::Kind::Sql) StatementFor(db, i);
    } catch (...) {
        Release();
        throw;
    }
}

CachedStatement& Command::StatementFor(TDatabase& db, std::size_t step) {
    Lease& lease = leases_[step];
    StatementCache& cache = db.Statements();
    // A lease holds only while the cache epoch is unchanged. After an eviction or a Clear, the
    // statement is looked up again, and if it is gone it is prepared afresh.
    if (lease.entry && lease.epoch == cache.Epoch()) return *lease.entry;
    lease.entry = cache.Get(db.Handle(), translation_->steps[step].sql);
    lease.epoch = cache.Epoch();
    return *lease.entry;
}

bool Command::ReturnsRows(TDatabase& db) {
    Prepare(db);
    const auto& steps = translation_->steps;
    // Only a single SQL step with result columns returns rows, so a multi-step block never does.
    return steps.size() == 1 && steps[0].kind == Step::Kind::Sql && StatementFor(db, 0).columnCount > 0;
}

std::int64_t Command::Execute(TDatabase& db, std::span<const BindArg> args, RowReceiver* rows) {
    Prepare(db);
    const auto& steps = translation_->steps;
    if (steps.size() == 1 && steps[0].kind == Step::Kind::Sql) {
        std::int64_t n = RunStep(db, 0, args, rows);
        // A block translated to a single step still reports one row changed, whatever the
        // statement changed.
        return block_ ? 1 : n;
    }

    // A block is all or nothing, as a call is on Oracle, except what its own
    // COMMIT made permanent. Its COMMIT or ROLLBACK ends only a transaction the
    // block itself began: inside anyone else's (the host's goods return, a
    // screen's frame, an apply's savepoint) it releases or rolls back to the
    // block's savepoint instead, and the owner decides.
    sqlite3* h = db.Handle();
    Savepoint sp(h, "zanto_block");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        switch (steps[i].kind) {
        case Step::Kind::Sql:
            RunStep(db, i, args, nullptr);
            break;
        case Step::Kind::Commit:
        case Step::Kind::Rollback: {
            const bool commit = steps[i].kind == Step::Kind::Commit;
            // If this savepoint began the transaction, a COMMIT or ROLLBACK step ends the real
            // transaction. Otherwise it only releases or rolls back to the savepoint. Either way a
            // new savepoint opens, so later steps can still be undone.
            if (sp.BeganTransaction()) {
                ExecSimple(h, commit ? "COMMIT" : "ROLLBACK");
                if (!commit) FlushSequencesQuietly(h);
            } else if (commit) {
                sp.Release();
            } else {
                sp.Rollback();
            }
            sp.Restart();
            break;
        }
        case Step::Kind::Nothing:
            break;
        }
    }
    // If a step throws before this point, sp's destructor rolls back everything done since the
    // last COMMIT or ROLLBACK step.
    sp.Release();
    return 1;
}

std::int64_t Command::RunStep(TDatabase& db, std::size_t step, std::span<const BindArg> args,
                              RowReceiver* rows) {
    sqlite3* h = db.Handle();
    const Step& st = translation_->steps[step];
    CachedStatement* cs = &StatementFor(db, step);
    // A statement still marked busy by a run in progress cannot be reused. This run prepares a
    // private copy instead, which the guard finalizes afterwards.
    CachedStatement own;
    bool owned = false;
    if (cs->busy) {
        PrepareStatement(h, st.sql, own);
        cs = &own;
        owned = true;
    }
    struct Guard {
        CachedStatement* cs;
        bool owned;
        ~Guard() {
            // No clear_bindings: every run binds every placeholder again, and a
            // stale binding is never read before that.
            sqlite3_reset(cs->stmt);
            cs->busy = false;
            if (owned) sqlite3_finalize(cs->stmt);
        }
    } guard{cs, owned};
    cs->busy = true;

    // Texts are kept here, not copied again by SQLite, until the reset.
    std::vector<std::string> ownKeep;
    // A private statement keeps its texts locally. The cached one uses the command's keep_, whose
    // slots each run overwrites.
    std::vector<std::string>& keep = owned ? ownKeep : keep_;
    if (keep.size() < cs->binds.size()) keep.resize(cs->binds.size());
    std::size_t k = 0;
    for (auto [n, index] : cs->binds) {
        // A placeholder beyond the given arguments binds as null, and one beyond the recorded
        // hints takes no hint.
        BindArg arg = static_cast<std::size_t>(n) < args.size() ? args[n] : BindArg{};
        ParamHint hint = static_cast<std::size_t>(n) < st.hints.size() ? st.hints[n] : ParamHint::Unknown;
        BindValue(cs->stmt, index, arg, hint, &keep[k++]);
    }
    // The receiver sees the columns before the first row is stepped.
    if (rows) rows->Columns(cs->stmt, *translation_);
    // A read-only statement's run gets its number while it steps (Session::readRun).
    static std::atomic<std::uint64_t> runs{0};
    Session& session = SessionOf(h);
    struct RunMark {
        Session& session;
        std::uint64_t before;
        ~RunMark() { session.readRun = before; }
    } mark{session, session.readRun};
    // Only read-only runs get a nonzero number. RunMark puts back the previous value on every
    // exit, so a nested run leaves the outer run's number in place.
    session.readRun = cs->readOnly ? ++runs : 0;
    // sqlite3_changes64 keeps the count of the last INSERT, UPDATE or DELETE
    // through DDL; a statement that changed nothing must report 0.
    const std::int64_t totalBefore = sqlite3_total_changes64(h);
    int rc;
    while ((rc = sqlite3_step(cs->stmt)) == SQLITE_ROW)
        if (rows) rows->Row(cs->stmt);
    if (rc != SQLITE_DONE) {
        // The error is built from the connection's state first, then raised again once the
        // statement is reset and the sequences are flushed.
        std::exception_ptr error;
        try {
            RaiseSqliteError(h, rc);
        } catch (...) {
            error = std::current_exception();
        }
        // The failed statement was undone, sequence draws included.
        sqlite3_reset(cs->stmt);
        FlushSequencesQuietly(h);
        std::rethrow_exception(error);
    }
    // Read-only runs, and runs that left the total unchanged, report 0. After an INSERT of 3 rows
    // and then a CREATE TABLE, changes64 would still say 3, but the total has not moved.
    if (cs->readOnly || sqlite3_total_changes64(h) == totalBefore) return 0;
    return sqlite3_changes64(h);
}

} // namespace zanto::db
