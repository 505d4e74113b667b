// Reports over an in-memory SQLite database (banks and agencies), and the
// PDF tools of poppler to read back what was written.
#pragma once

#include "platform/core/clock.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/testing/database_fixture.h"
#include "platform/report/devices.h"
#include "platform/report/report.h"
#include "platform/report/tests/shell_command.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace zanto::report::testing {

// The path is single-quoted for the shell. -layout keeps the text's positions, and 2>&1 folds
// error messages into the returned text so a failure shows up in assertions.
inline std::string PdfText(const std::string& path) {
    return Shell("pdftotext -layout '" + path + "' - 2>&1");
}

// The text of each page (pdftotext ends every page with a form feed).
inline std::vector<std::string> PdfPages(const std::string& path) {
    // A page is pushed only when its form feed arrives.
    std::vector<std::string> pages;
    std::string text = PdfText(path), page;
    for (char c : text) {
        if (c == '\f') {
            pages.push_back(page);
            page.clear();
        } else {
            page += c;
        }
    }
    return pages;
}

inline std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // Counting resumes after each match, so matches never overlap: "aa" occurs twice in "aaaa",
    // not three times.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

class ReportDb : public zanto::testing::DatabaseTest {
public:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The one-row DUAL table lets the tests' Oracle-style "FROM DUAL" queries return exactly
        // one row.
        Exec("CREATE TABLE DUAL (DUMMY VARCHAR2(1))");
        Exec("INSERT INTO DUAL VALUES ('X')");
        Exec("CREATE TABLE BANCO (CODIGO_BANCO NUMBER(4) PRIMARY KEY, NOME VARCHAR2(60), "
             "SEQUENCIAL_CONTA_CORRENTE NUMBER(10))");
        Exec("CREATE TABLE AGENCIA (SEQUENCIAL_AGENCIA NUMBER(10) PRIMARY KEY, CODIGO_BANCO NUMBER(4) NOT "
             "NULL, "
             "AGENCIA VARCHAR2(10) NOT NULL, NOME VARCHAR2(60))");
        // 12/03/2026 14:05:09
        SetLocalClock([] { return TDateTime(46093 + (14 * 3600 + 5 * 60 + 9) / 86400.0); });
    }

    void TearDown() override {
        // The clock fixed in SetUp is reset here, so later tests read the real time again.
        SetLocalClock({});
        DatabaseTest::TearDown();
    }

    // Banks 1..n named "Banco 001" ...
    void Banks(int n) {
        // The recursive query yields 1..n. substr('00' || i, -3) keeps the last three digits,
        // giving "Banco 007" for 7 and "Banco 120" for 120.
        Exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " + std::to_string(n) +
             ") INSERT INTO BANCO (CODIGO_BANCO, NOME) SELECT i, 'Banco ' || substr('00' || i, -3) FROM k");
    }

    std::string Pdf(const char* name) const { return (dir / name).string(); }

    zanto::testing::ScratchFolder scratch{"report"};
    // dir is initialised from scratch, which works because scratch is declared first.
    std::filesystem::path dir = scratch.path();
};

} // namespace zanto::report::testing
