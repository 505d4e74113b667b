#include "hostdb/testing/fixture.h"

#include "hostdb/sql_files.h"
#include "hostdb/standin.h"

#include "platform/core/clock.h"
#include "platform/core/error.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zanto::hostdb::testing {

// The embedded seed texts, searched by name in SeedText.
extern const EmbeddedSql kSeedSql[];
extern const std::size_t kSeedSqlCount;

void SetSessionUser(sqlite3* handle, const std::string& user) { db::SessionOf(handle).user = user; }

// The registered SET_EMPRESA routine is called under its mangled name, so the company reaches the
// session by the same route a host call takes; for example, company 1 runs "SELECT <mangled>(1)".
void SetSessionCompany(sqlite3* handle, int company) {
    ExecSql(handle, "SELECT " + db::MangledRoutineName("ZANTO.PKG_ZANTO.SET_EMPRESA") + "(" +
                        std::to_string(company) + ")");
}

void SetRights(sqlite3* handle, const std::string& user, Barred barred) {
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "INSERT OR REPLACE INTO ZANTO.USUARIO_DIREITO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
        "VALUES (?1, ?2, ?3, ?4)";
    // A prepare or step that fails marks the running test as failed instead of throwing, so the
    // test goes on without the rights row.
    if (sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle);
        return;
    }
    sqlite3_bind_text(st, 1, user.c_str(), -1, SQLITE_TRANSIENT);
    // Each flag binds as 0 or 1, which the GET_NO_* routines return as they read it.
    sqlite3_bind_int(st, 2, barred.insert);
    sqlite3_bind_int(st, 3, barred.update);
    sqlite3_bind_int(st, 4, barred.remove);
    if (sqlite3_step(st) != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle);
    sqlite3_finalize(st);
}

// The seeded connection stays open for the binary's life: each copy is taken
// from it with the backup API, schema by schema. (Deserializing a serialized
// image into a connection with attached schemas left SQLite holding a stale
// schema pointer, seen only under the address sanitizer's allocator.)
struct Seed::Image {
    sqlite3* seed = nullptr;
    std::vector<std::string> databases; // main and the attached schemas
    ~Image() { sqlite3_close(seed); }
};

namespace {

// Runs the text one statement at a time, using tail to move on. A stretch of only blanks or
// comments gives a null st and is skipped. Only SQLITE_DONE passes, so a statement that returns a
// row also throws. A prepare failure names the text up to the next ';', and a step failure names
// sqlite3_sql of the statement.
void RunSeed(sqlite3* seed, const std::string& file, const char* text) {
    const char* rest = text;
    while (rest && *rest) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(seed, rest, -1, &st, &tail) != SQLITE_OK)
            throw EDatabaseError(file + ".sql: " + sqlite3_errmsg(seed) + ": " +
                                 std::string(rest, std::strcspn(rest, ";")));
        if (st) {
            const int rc = sqlite3_step(st);
            // The text is copied before finalize, because the pointer from sqlite3_sql is no
            // longer valid once the statement is gone.
            const std::string statement = sqlite3_sql(st);
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                throw EDatabaseError(file + ".sql: " + sqlite3_errmsg(seed) + ": " + statement);
        }
        rest = tail;
    }
}

} // namespace

Seed::Seed(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}

Seed::~Seed() = default;

// Uses no image and makes no copy: the rows go directly into the caller's database.
void Seed::LoadInto(sqlite3* db) const {
    RunSeed(db, name_, db::MapSharedSchemas(text_).c_str());
    SetSessionUser(db, kSeedUser);
    SetSessionCompany(db, kSeedCompany);
}

sqlite3* Seed::Open() const {
    // Runs only on the first call; image_ is mutable, so a const Seed can keep the built
    // connection for later calls.
    if (!image_) {
        auto image = std::make_unique<Image>();
        image->seed = OpenDatabase(":memory:");
        RunSeed(image->seed, name_, db::MapSharedSchemas(text_).c_str());
        sqlite3_stmt* st = nullptr;
        // Ordered by seq, so main comes first and the attached schemas follow in attach order;
        // temp is not copied.
        sqlite3_prepare_v2(image->seed,
                           "SELECT name FROM pragma_database_list WHERE name <> 'temp' ORDER BY seq", -1, &st,
                           nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            image->databases.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        image_ = std::move(image);
    }
    sqlite3* copy = nullptr;
    // sqlite3_open may return a handle even when it fails, so that handle is closed before
    // throwing.
    if (sqlite3_open(":memory:", &copy) != SQLITE_OK) {
        sqlite3_close(copy);
        throw EDatabaseError("cannot open an in-memory database");
    }
    try {
        // The dialect and the schemas must exist in the copy before the backup, because
        // backup_init names the destination database by the same name as the source.
        db::InstallDialect(copy);
        AttachSchemas(copy);
        for (const std::string& name : image_->databases) {
            sqlite3_backup* backup = sqlite3_backup_init(copy, name.c_str(), image_->seed, name.c_str());
            if (!backup) throw EDatabaseError("cannot copy the seed's " + name + ": " + sqlite3_errmsg(copy));
            // -1 copies every page in one step; any result other than SQLITE_DONE throws.
            const int rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE)
                throw EDatabaseError("cannot copy the seed's " + name + ": " + sqlite3_errstr(rc));
        }
        // The session is each copy's own, so the seed's user and company are set on every new
        // connection, as LoadInto does.
        InstallSessionObjects(copy);
        SetSessionUser(copy, kSeedUser);
        SetSessionCompany(copy, kSeedCompany);
    } catch (...) {
        sqlite3_close(copy);
        throw;
    }
    return copy;
}

namespace {
// Joins the texts in the order of `files`, checking each name against every embedded entry; a name
// with no entry adds nothing.
std::string SeedText(std::initializer_list<std::string_view> files) {
    std::string text;
    for (std::string_view name : files)
        for (std::size_t f = 0; f < kSeedSqlCount; ++f)
            if (name == kSeedSql[f].name) text += kSeedSql[f].text;
    return text;
}
} // namespace

// A function-local static, built on first use: one per process, so its kept image is shared by
// every TitlesSeedTest in the binary.
const Seed& TitlesSeed() {
    static const Seed seed("seed_titulos", SeedText({"seed_titulos"}));
    return seed;
}

const Seed& ReturnsSeed() {
    static const Seed seed("seed_devolucao", SeedText({"seed_titulos", "seed_devolucao"}));
    return seed;
}

sqlite3* StandInTest::OpenConnection() { return OpenDatabase(":memory:"); }

TDateTime DemoTestDay() { return EncodeDateTime(2026, 1, 20, 9, 30, 0); }

// While the object lives, both clocks return DemoTestDay() on every read.
DemoClock::DemoClock() {
    SetLocalClock([] { return DemoTestDay(); });
    SetServerClock([] { return DemoTestDay(); });
}

// Both clocks are given an empty function as the object goes.
DemoClock::~DemoClock() {
    SetLocalClock({});
    SetServerClock({});
}

} // namespace zanto::hostdb::testing
