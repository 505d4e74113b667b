// The common part of every test fixture that works on a database: a raw
// SQLite connection adopted by the "Data_Base" component, plain SQL helpers
// that bypass the code under test, and a scratch folder per test. Tests of
// the platform make their own tables on it; the host database stand-in's
// fixture (hostdb/testing/fixture.h) installs the schemas on it instead.
#pragma once

#include "platform/db/database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

namespace zanto::testing {

// Plain SQLite on a connection; nothing here goes through the dialect layer.
// A statement that fails fails the running test with SQLite's message.
void ExecSql(sqlite3* handle, const std::string& sql);
// The first column of the first row as text; "<none>" without a row,
// "<null>" for Null, "<error>" when the statement does not prepare.
std::string FirstAsText(sqlite3* handle, const std::string& sql);
// The first column of the first row as a whole number; -1 without a row.
long long FirstAsNumber(sqlite3* handle, const std::string& sql);

// A folder of its own for the running test (named after the process and
// the test), emptied at creation and removed with everything in it when
// the object goes, also when a test took its write permission away.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

class DatabaseTest : public ::testing::Test {
public:
    void SetUp() override { Adopt(OpenConnection()); }
    void TearDown() override { Release(); }

    void Exec(const std::string& sql) { ExecSql(handle, sql); }
    std::string One(const std::string& sql) { return FirstAsText(handle, sql); }
    // The same, "" for Null or no row.
    std::string Text(const std::string& sql) {
        std::string v = One(sql);
        return v == "<null>" || v == "<none>" ? std::string() : v;
    }
    long long Number(const std::string& sql) { return FirstAsNumber(handle, sql); }

    sqlite3* handle = nullptr;
    std::unique_ptr<TDatabase> db;

protected:
    // The connection a test starts on: an empty in-memory database.
    virtual sqlite3* OpenConnection();
    // Puts `connection` under a "Data_Base" component ("Database1").
    void Adopt(sqlite3* connection);
    // The component goes first (it only forgets the handle), then the
    // connection closes; it must come back clean, with no statement left.
    void Release();
};

} // namespace zanto::testing
