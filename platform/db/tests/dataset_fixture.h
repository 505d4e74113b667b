// A real in-memory SQLite connection adopted by a "Data_Base" component, with
// a small customer table of three rows, for the dataset tests.
#pragma once

#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/testing/database_fixture.h"
#include "platform/db/update_sql.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace zanto::testing {

class DataSetFixture : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        Exec("CREATE TABLE DUAL (DUMMY VARCHAR2(1))");
        Exec("INSERT INTO DUAL VALUES ('X')");
        Exec("CREATE TABLE CLIENTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, "
             "LIMITE NUMBER(15,2), NASCIMENTO DATE, OBS CLOB, FOTO BLOB)");
        Exec("INSERT INTO CLIENTE VALUES (1, 'Ana', 1500.5, " + Day(1980, 5, 17) +
             ", 'cliente antiga', NULL)");
        Exec("INSERT INTO CLIENTE VALUES (2, 'Bruno', NULL, " + Day(1991, 12, 31) + ", NULL, x'00FF10')");
        Exec("INSERT INTO CLIENTE VALUES (3, 'Célia', 20, NULL, '', NULL)");
    }

    static std::string Day(int y, int m, int d) {
        return std::to_string(static_cast<long long>(EncodeDate(y, m, d).value));
    }

    // First column of the first row, as text ("" for NULL or no row).
    std::string Scalar(const std::string& sql) { return Text(sql); }

    int Count(const std::string& where = "1 = 1") {
        return std::stoi(Scalar("SELECT COUNT(*) FROM CLIENTE WHERE " + where));
    }

    // The customer list with its update object, as a record screen gets it.
    std::unique_ptr<TQuery> ClientQuery(bool cached = true) {
        auto q = std::make_unique<TQuery>("Data_Base", "Q_Cliente");
        q->SQL.Add("SELECT CODIGO, NOME, LIMITE, NASCIMENTO, OBS, FOTO");
        q->SQL.Add("FROM CLIENTE");
        q->SQL.Add("ORDER BY CODIGO");
        q->SetCachedUpdates(cached);
        upd.InsertSQL.SetText("INSERT INTO CLIENTE (CODIGO, NOME, LIMITE, NASCIMENTO, OBS) "
                              "VALUES (:CODIGO, :NOME, :LIMITE, :NASCIMENTO, :OBS)");
        upd.ModifySQL.SetText("UPDATE CLIENTE SET CODIGO = :CODIGO, NOME = :NOME, LIMITE = :LIMITE, "
                              "NASCIMENTO = :NASCIMENTO, OBS = :OBS WHERE CODIGO = :OLD_CODIGO");
        upd.DeleteSQL.SetText("DELETE FROM CLIENTE WHERE CODIGO = :OLD_CODIGO");
        q->SetUpdateObject(&upd);
        return q;
    }

    TUpdateSQL upd{"Upd_Cliente"};
};

// Runs `f` and returns the message of the zanto::Exception it raises ("" when
// none, "<other>" for anything else).
template <class F> std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const EAbort&) {
        return "<abort>";
    } catch (const Exception& e) {
        return e.what();
    } catch (...) {
        return "<other>";
    }
    return {};
}

} // namespace zanto::testing
