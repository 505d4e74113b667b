/*
 * Gives database tests raw SQLite helpers and a per-test temp folder. ExecSql, FirstAsText and
 * FirstAsNumber report failures through ADD_FAILURE, so the test goes on, and they return marker
 * values instead of throwing. DatabaseTest opens an in-memory connection and puts it under a
 * TDatabase component. Release destroys that component before closing the connection and fails the
 * test if any statement is still open on it.
 */
#include "platform/db/testing/database_fixture.h"

#include <unistd.h>

namespace zanto::testing {

void ExecSql(sqlite3* handle, const std::string& sql) {
    char* err = nullptr;
    // sqlite3_exec allocates the message with SQLite's allocator, so it is freed with
    // sqlite3_free; a null message prints as "?".
    if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (err ? err : "?");
        sqlite3_free(err);
    }
}

std::string FirstAsText(sqlite3* handle, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle);
        // st is not set up here, so nothing needs finalizing.
        return "<error>";
    }
    std::string out = "<none>";
    // Only the first row is stepped; finalize drops the rest.
    if (sqlite3_step(st) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
            out = "<null>";
        } else {
            // Byte for byte: a stored file may hold NUL bytes.
            const auto* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
            // A zero-length value can give a null pointer; the length is then 0, so "" is never
            // read past.
            out.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        }
    }
    sqlite3_finalize(st);
    return out;
}

long long FirstAsNumber(sqlite3* handle, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    long long n = -1;
    // On a failed prepare st stays null, which sqlite3_finalize accepts, and -1 is returned as for
    // no row.
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle);
    else if (sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

ScratchFolder::ScratchFolder(const std::string& prefix) {
    // Parameterised tests carry "/" in their names.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps concurrent test processes apart; the test name keeps tests within one
    // process apart.
    path_ = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + name);
    // A leftover folder of the same name is wiped first, so each test starts empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error_code overloads keep the destructor from throwing. Owner rights are added back to
    // the top folder first so that remove_all can delete its contents.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
}

sqlite3* DatabaseTest::OpenConnection() {
    sqlite3* connection = nullptr;
    if (sqlite3_open(":memory:", &connection) != SQLITE_OK)
        ADD_FAILURE() << "cannot open an in-memory database";
    return connection;
}

void DatabaseTest::Adopt(sqlite3* connection) {
    handle = connection;
    db = std::make_unique<TDatabase>("Data_Base", "Database1");
    db->AdoptHandle(handle);
}

void DatabaseTest::Release() {
    db.reset();
    // The component goes first so it lets go of the handle. sqlite3_close returns an error while
    // statements remain, and sqlite3_close_v2 then defers the close until they are finalized, so
    // handle is cleared in both cases.
    if (handle && sqlite3_close(handle) != SQLITE_OK) {
        ADD_FAILURE() << "the connection still has statements: " << sqlite3_errmsg(handle);
        sqlite3_close_v2(handle);
    }
    handle = nullptr;
}

} // namespace zanto::testing
