// The Oracle functions the translator calls (ORA_NVL, ORA_TO_CHAR_DATE ...),
// the per-connection state they share, and the number and date format
// models of TO_CHAR and TO_DATE.
//
// Watch out: dates are REAL day numbers (day 0 = 1899-12-30, the time is the
// fraction); a text that reaches a date or number function is read with the
// session's formats (DD/MM/YYYY, decimal comma), as Oracle's implicit
// conversion reads it.
#pragma once

#include "platform/db/oracle_dialect.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zanto::db::dialect {

struct ConnState {
    sqlite3* db = nullptr;
    Session session;
    // Last value this connection drew per sequence: the high-water mark a
    // rollback must not take back.
    std::map<std::string, long long> highWater;
    std::map<std::string, long long> increments;
    std::map<std::string, long long> currval; // CURRVAL: the last NEXTVAL of this session
    bool rolledBack = false;
};

void RegisterFunctions(sqlite3* db, ConnState* state);

// Sequences (table ORA_SEQUENCE of the main database).
void EnsureSequenceTable(sqlite3* db);
void CreateSequenceRow(sqlite3* db, const std::string& upperName, long long start, long long increment);
void FlushHighWater(ConnState& st);

// Format models, exposed for the functions and their tests. Each throws
// EDatabaseError with Oracle's code for a bad model or value.
struct Nls {
    char decimal = ',';
    char group = '.';
    std::string dateFormat = "DD/MM/YYYY";
    std::string language = "BRAZILIAN PORTUGUESE";
};
std::string NumberToText(double v, const Nls& nls);                         // TO_CHAR(n)
std::string FormatNumber(double v, std::string_view model, const Nls& nls); // TO_CHAR(n, fmt)
std::string FormatDate(double day, std::string_view model, const Nls& nls); // TO_CHAR(d, fmt)
double ParseDate(std::string_view text, std::string_view model, const Nls& nls, double now);
std::optional<double> ParseNumber(std::string_view text);

} // namespace zanto::db::dialect
