// The fixture of tests on the host database stand-in: the schemas and
// stand-in routines installed on an in-memory connection under "Data_Base",
// the session's user and company, rights rows, and the shared rows of the
// title screens built once per test binary and copied for each test.
#pragma once

#include "hostdb/hostdb.h"

#include "platform/db/oracle_dialect.h"
#include "platform/db/testing/database_fixture.h"

#include <sqlite3.h>

#include <memory>
#include <string>

namespace zanto::hostdb::testing {

using zanto::testing::ExecSql;
using zanto::testing::FirstAsNumber;
using zanto::testing::FirstAsText;
using zanto::testing::ScratchFolder;

// The session's user (db::SessionOf(handle).user), as the host's login sets it.
void SetSessionUser(sqlite3* handle, const std::string& user);
// The session's company, set by the stand-in ZANTO.PKG_ZANTO.SET_EMPRESA.
void SetSessionCompany(sqlite3* handle, int company);

// What ZANTO.USUARIO_DIREITO bars a user from; a user without a row is
// barred from nothing.
struct Barred {
    bool insert = false;
    bool update = false;
    bool remove = false;
};
void SetRights(sqlite3* handle, const std::string& user, Barred barred);

// The title screens' shared rows (hostdb/testing/seed_titulos.sql): whose
// session the copies are, and the company that session works in.
inline constexpr const char* kSeedUser = "ZANTO";
inline constexpr int kSeedCompany = 1;

// Rows installed once per process on the stand-in and copied for each test:
// the first Open builds the seeded database and keeps it open; every Open
// gives a new in-memory connection holding a copy, with
// the dialect, the stand-in routines and the seed's session user and company
// set on it. The caller closes it with sqlite3_close. A statement of the
// seed that fails raises EDatabaseError naming the file and the statement.
class Seed {
public:
    Seed(std::string name, std::string text);
    ~Seed();
    Seed(const Seed&) = delete;
    Seed& operator=(const Seed&) = delete;
    sqlite3* Open() const;
    // Runs the rows into a database the caller installed (a file, so that a
    // second connection is another session) and sets the seed's session.
    void LoadInto(sqlite3* db) const;

private:
    struct Image;
    std::string name_;
    std::string text_;
    mutable std::unique_ptr<Image> image_;
};

// seed_titulos.sql.
const Seed& TitlesSeed();
inline sqlite3* OpenTitlesSeed() { return TitlesSeed().Open(); }
// seed_titulos.sql, then seed_devolucao.sql: the goods returns' rows.
const Seed& ReturnsSeed();

// The day every test that reads the demo rows runs on: 20/01/2026 09:30,
// five days after the demo's day, so the demo loads with its dates as
// written (hostdb/demo.h) whatever the calendar says.
TDateTime DemoTestDay();

// Both clocks held on DemoTestDay() while the object lives; the system
// clocks come back when it goes. A fixture that loads the demo holds one
// from before the load.
class DemoClock {
public:
    DemoClock();
    ~DemoClock();
    DemoClock(const DemoClock&) = delete;
    DemoClock& operator=(const DemoClock&) = delete;
};

class StandInTest : public zanto::testing::DatabaseTest {
public:
    void User(const std::string& name) { SetSessionUser(handle, name); }
    void Company(int company) { SetSessionCompany(handle, company); }
    void Rights(const std::string& user, Barred barred) { SetRights(handle, user, barred); }

protected:
    // The stand-in installed on an empty in-memory database.
    sqlite3* OpenConnection() override;
};

// Starts from a copy of the title screens' seed.
class TitlesSeedTest : public StandInTest {
protected:
    sqlite3* OpenConnection() override { return OpenTitlesSeed(); }
};

// Starts from a copy of the goods returns' seed.
class ReturnsSeedTest : public StandInTest {
protected:
    sqlite3* OpenConnection() override { return ReturnsSeed().Open(); }
};

} // namespace zanto::hostdb::testing
