/*
 * Manages one named database connection. A registry of every TDatabase lets others find one by
 * name. Parameters given as key=value lines name the file, and Open either calls a Connect
 * function or opens SERVER NAME, then installs the dialect. A handle adopted from the host is
 * never closed here. Attached datasets and stored procedures are tracked so that closing or
 * destroying the object closes or orphans them, and only a transaction begun here is rolled back
 * on disconnect.
 */
#include "platform/db/database.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/dataset.h"
#include "platform/db/escopo.h"
#include "platform/db/oracle_dialect.h"
#include "platform/db/stored_proc.h"

#include <algorithm>

namespace zanto {

namespace {

std::vector<TDatabase*>& Registry() {
    static std::vector<TDatabase*> registry;
    return registry;
}

// Incremented on every construction, destruction and rename, so comparing generations tells
// whether the registry changed.
std::uint64_t g_registryGeneration = 1;

} // namespace

TDatabase::TDatabase(std::string databaseName, std::string name)
    : Name(std::move(name)), databaseName_(std::move(databaseName)) {
    Registry().push_back(this);
    ++g_registryGeneration;
}

// Close errors are swallowed so the destructor does not throw. Datasets are told through a copy,
// since DatabaseDestroyed may detach them.
TDatabase::~TDatabase() {
    try {
        Close();
    } catch (...) {
    }
    auto dataSets = dataSets_;
    for (TDataSet* ds : dataSets)
        ds->DatabaseDestroyed();
    for (TStoredProc* p : procs_)
        p->database_ = nullptr;
    std::erase(Registry(), this);
    ++g_registryGeneration;
}

std::uint64_t TDatabase::RegistryGeneration() { return g_registryGeneration; }

std::string TDatabase::Describe() const {
    // For example, databaseName_ "ERP" gives "Database 'ERP'"; an empty databaseName_ falls back
    // to Name.
    return "Database '" + (databaseName_.empty() ? Name : databaseName_) + "'";
}

void TDatabase::SetDatabaseName(std::string name) {
    if (Connected()) throw EDatabaseError(Describe() + ": cannot be renamed while connected");
    databaseName_ = std::move(name);
    ++g_registryGeneration;
}

// Searched newest first, so among equal names the most recently constructed wins. Case is ignored,
// and an empty name finds nothing.
TDatabase* TDatabase::Find(std::string_view databaseName) {
    if (databaseName.empty()) return nullptr;
    auto& reg = Registry();
    for (auto it = reg.rbegin(); it != reg.rend(); ++it)
        if (SameText((*it)->databaseName_, databaseName)) return *it;
    return nullptr;
}

// ---- parameters ------------------------------------------------------------------

void TDatabase::SetParams(std::vector<std::string> lines) {
    if (Connected()) throw EDatabaseError(Describe() + ": the parameters cannot change while connected");
    params_ = std::move(lines);
}

// Splits on CR, LF or CRLF. For example, "A=1\r\nB=2\n" gives "A=1" and "B=2". An empty line
// between two breaks is kept, and text after the last break becomes the final line.
void TDatabase::SetParamsText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    SetParams(std::move(lines));
}

// The first line whose part before '=' matches the key, ignoring case, wins. A line with no '='
// matches as a whole and yields "", just as an absent key does.
std::string TDatabase::ParamValue(std::string_view key) const {
    for (const auto& line : params_) {
        std::size_t eq = line.find('=');
        std::string_view name = std::string_view(line).substr(0, eq);
        if (SameText(name, key)) return eq == std::string::npos ? std::string() : line.substr(eq + 1);
    }
    return {};
}

// ---- connection ------------------------------------------------------------------

void TDatabase::AdoptHandle(sqlite3* handle) {
    // The cache is cleared before the handle is taken, so no statement from an earlier connection
    // survives. owns_ false keeps Disconnect from closing the handle.
    if (!handle) throw EDatabaseError(Describe() + ": no handle to adopt");
    if (handle_) throw EDatabaseError(Describe() + ": already holds a connection");
    db::InstallDialect(handle);
    statements_.Clear();
    handle_ = handle;
    owns_ = false;
}

sqlite3* TDatabase::DefaultConnect(TDatabase& db) {
    std::string path = db.ParamValue("SERVER NAME");
    if (path.empty()) throw EDatabaseError(db.Describe() + ": no SERVER NAME to connect to");
    sqlite3* h = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file fails instead of being created; URI file names are
    // accepted.
    int rc = sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still return a handle that carries the message and must be closed;
        // without one, the result code's text is used.
        std::string msg = h ? sqlite3_errmsg(h) : sqlite3_errstr(rc);
        sqlite3_close(h);
        throw EDatabaseError(db.Describe() + ": cannot open \"" + path + "\": " + msg);
    }
    return h;
}

void TDatabase::Open() {
    if (handle_) return;
    // Stops a Connect function that calls Open on this same object from recursing.
    if (connecting_) throw EDatabaseError(Describe() + ": the connect function used the database itself");
    connecting_ = true;
    sqlite3* h = nullptr;
    try {
        h = Connect ? Connect(*this) : DefaultConnect(*this);
    } catch (...) {
        connecting_ = false;
        throw;
    }
    connecting_ = false;
    if (!h) throw EDatabaseError(Describe() + ": the connect function gave no connection");
    try {
        // The new handle is not yet stored, so it is closed here if the dialect cannot be
        // installed.
        db::InstallDialect(h);
    } catch (...) {
        sqlite3_close_v2(h);
        throw;
    }
    statements_.Clear();
    handle_ = h;
    owns_ = true;
    try {
        if (AfterConnect) AfterConnect(*this);
    } catch (...) {
        // A failing AfterConnect undoes the whole open, including any datasets it opened, before
        // rethrowing.
        CloseDataSets();
        Disconnect();
        throw;
    }
}

void TDatabase::Close() {
    CloseDataSets();
    Disconnect();
}

void TDatabase::CloseDataSets() {
    auto dataSets = dataSets_;
    // Rechecks membership on each step, since closing one dataset may detach others.
    for (TDataSet* ds : dataSets)
        if (std::find(dataSets_.begin(), dataSets_.end(), ds) != dataSets_.end() && ds->Active()) ds->Close();
}

void TDatabase::Disconnect() {
    if (!handle_) return;
    // A transaction of ours must not outlive the component on the host's
    // connection; the host's own is left alone.
    if (ownTransaction_ && InTransaction()) {
        sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
        try {
            // Errors from the flush are ignored so that the disconnect still completes.
            db::FlushSequences(handle_);
        } catch (...) {
        }
    }
    ownTransaction_ = false;
    // Prepared statements go first: an adopted handle must be left as found.
    statements_.Clear();
    // The host's handle lives on, and so do the open screens' scopes on it
    // (each goes with its screen); an own connection takes its scopes along.
    if (owns_) {
        db::EsqueceEscopos(handle_);
        sqlite3_close_v2(handle_);
    }
    handle_ = nullptr;
    owns_ = false;
}

sqlite3* TDatabase::RequireHandle() {
    if (!handle_) Open();
    return handle_;
}

// ---- transactions ----------------------------------------------------------------

bool TDatabase::InTransaction() const { return handle_ && !sqlite3_get_autocommit(handle_); }

void TDatabase::StartTransaction() {
    sqlite3* h = RequireHandle();
    if (InTransaction()) throw EDatabaseError(Describe() + ": a transaction is already active");
    // A transaction of ours takes the write lock at once, while the busy
    // timeout can still wait for it: SQLite refuses a deferred one's later
    // upgrade at once, whatever the timeout.
    const int rc = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Only the low byte, the primary result code, is compared, so extended busy codes count as
    // busy too.
    if ((rc & 0xff) == SQLITE_BUSY)
        throw EDatabaseError(54,
                             "resource busy: another run holds the database and did not let it go in time");
    if (rc != SQLITE_OK) db::RaiseSqliteError(h, rc, "BEGIN IMMEDIATE");
    // Marks the transaction as this object's, so Disconnect rolls it back.
    ownTransaction_ = true;
}

void TDatabase::Commit() {
    if (!InTransaction()) throw EDatabaseError(Describe() + ": no transaction is active");
    db::ExecSimple(handle_, "COMMIT");
    ownTransaction_ = false;
}

void TDatabase::Rollback() {
    if (!InTransaction()) throw EDatabaseError(Describe() + ": no transaction is active");
    // The flag is cleared before ROLLBACK runs, so it is already false even if ExecSimple throws.
    ownTransaction_ = false;
    db::ExecSimple(handle_, "ROLLBACK");
    db::FlushSequences(handle_);
}

// ---- datasets --------------------------------------------------------------------

void TDatabase::AttachDataSet(TDataSet* ds) {
    // Adding a dataset that is already listed does nothing.
    if (std::find(dataSets_.begin(), dataSets_.end(), ds) == dataSets_.end()) dataSets_.push_back(ds);
}

void TDatabase::DetachDataSet(TDataSet* ds) { std::erase(dataSets_, ds); }

} // namespace zanto
