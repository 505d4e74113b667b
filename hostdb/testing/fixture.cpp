#include "hostdb/testing/fixture.h"

#include "hostdb/sql_files.h"
#include "hostdb/standin.h"

#include "platform/core/error.h"

#include <cstring>
#include <utility>
#include <vector>

namespace zanto::hostdb::testing {

extern const EmbeddedSql kSeedSql[];
extern const std::size_t kSeedSqlCount;

void SetSessionUser(sqlite3* handle, const std::string& user) { db::SessionOf(handle).user = user; }

void SetSessionCompany(sqlite3* handle, int company) {
    ExecSql(handle, "SELECT " + db::MangledRoutineName("ZANTO.PKG_ZANTO.SET_EMPRESA") + "(" +
                        std::to_string(company) + ")");
}

void SetRights(sqlite3* handle, const std::string& user, Barred barred) {
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "INSERT OR REPLACE INTO ZANTO.USUARIO_DIREITO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
        "VALUES (?1, ?2, ?3, ?4)";
    if (sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle);
        return;
    }
    sqlite3_bind_text(st, 1, user.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, barred.insert);
    sqlite3_bind_int(st, 3, barred.update);
    sqlite3_bind_int(st, 4, barred.remove);
    if (sqlite3_step(st) != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle);
    sqlite3_finalize(st);
}

struct Seed::Image {
    // Every database of the seeded connection (main and the attached schemas).
    std::vector<std::pair<std::string, std::vector<unsigned char>>> databases;
};

namespace {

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

sqlite3* Seed::Open() const {
    if (!image_) {
        auto image = std::make_unique<Image>();
        sqlite3* seed = OpenDatabase(":memory:");
        try {
            RunSeed(seed, name_, text_.c_str());
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(seed,
                               "SELECT name FROM pragma_database_list WHERE name <> 'temp' ORDER BY seq", -1,
                               &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                image->databases.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                              std::vector<unsigned char>());
            sqlite3_finalize(st);
            for (auto& [name, bytes] : image->databases) {
                sqlite3_int64 size = 0;
                unsigned char* data = sqlite3_serialize(seed, name.c_str(), &size, 0);
                // A schema without tables has no pages: the copy's own empty one serves.
                if (!data && FirstAsNumber(seed, "PRAGMA \"" + name + "\".page_count") == 0) continue;
                if (!data) throw EDatabaseError("cannot copy the seed's " + name);
                bytes.assign(data, data + size);
                sqlite3_free(data);
            }
        } catch (...) {
            sqlite3_close(seed);
            throw;
        }
        sqlite3_close(seed);
        image_ = std::move(image);
    }
    sqlite3* copy = nullptr;
    if (sqlite3_open(":memory:", &copy) != SQLITE_OK) {
        sqlite3_close(copy);
        throw EDatabaseError("cannot open an in-memory database");
    }
    try {
        db::InstallDialect(copy);
        AttachSchemas(copy);
        for (const auto& [name, bytes] : image_->databases) {
            if (bytes.empty()) continue;
            auto* data = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
            if (!data) throw EDatabaseError("out of memory copying the seed");
            std::memcpy(data, bytes.data(), bytes.size());
            const auto size = static_cast<sqlite3_int64>(bytes.size());
            // SQLite owns the copy from here on, also when it refuses it.
            if (sqlite3_deserialize(copy, name.c_str(), data, size, size,
                                    SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
                SQLITE_OK)
                throw EDatabaseError("cannot copy the seed's " + name + ": " + sqlite3_errmsg(copy));
        }
        RegisterStandIns(copy);
        SetSessionUser(copy, kSeedUser);
        SetSessionCompany(copy, kSeedCompany);
    } catch (...) {
        sqlite3_close(copy);
        throw;
    }
    return copy;
}

const Seed& TitlesSeed() {
    static const Seed seed = [] {
        std::string text;
        for (std::size_t f = 0; f < kSeedSqlCount; ++f)
            text += kSeedSql[f].text;
        return Seed("seed_titulos", text);
    }();
    return seed;
}

sqlite3* StandInTest::OpenConnection() { return OpenDatabase(":memory:"); }

} // namespace zanto::hostdb::testing
