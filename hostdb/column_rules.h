// The rules the host's database keeps for a column's declared type, which
// SQLite takes as a name only: a text longer than its VARCHAR2(n), CHAR(n) or
// NVARCHAR2(n) is refused (ORA-12899), a number beyond its NUMBER(p,s) is
// refused (ORA-01438), and a number is stored at its column's scale.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace zanto::hostdb {

struct ColumnRule {
    std::string column;
    std::string declared; // as the DDL writes it: "VARCHAR2(44)"
    int width = 0;        // characters; 0: no width
    bool number = false;  // NUMBER(p) or NUMBER(p,s)
    int precision = 0;
    int scale = 0;
};

// The rule of a declared type; nullopt for a type the host keeps no bound
// for here (NUMBER, INTEGER, DATE, CLOB, BLOB).
std::optional<ColumnRule> RuleOf(const std::string& column, const std::string& declared);

// The TEMP triggers that keep the rules of `table` (its name as stored in
// `database`, an attached schema), none when no column has a rule; the rules
// are kept for the process (the triggers name them by number), so call it
// once per table, as the blueprint does.
// `roundInPlace`: the table's name is no other database's, so a TEMP
// trigger's UPDATE (which may not name the database) reaches it; without it
// a number is not rounded to its scale.
struct RuleTriggerText {
    std::string name, table, sql;
};
std::vector<RuleTriggerText> RuleTriggers(const std::string& database, const std::string& table,
                                          const std::vector<ColumnRule>& rules, bool roundInPlace);

// Makes the TEMP triggers a connection lacks.
void CreateRuleTriggers(sqlite3* db, const std::vector<RuleTriggerText>& triggers);

// The rules as one text ("NUMERO_TITULO VARCHAR2(30), VALOR NUMBER(15,2)"):
// what a file records of the rules it was last checked against.
std::string RulesText(const std::vector<ColumnRule>& rules);

// The routines the triggers call; on every connection, before any write.
void RegisterRuleRoutines(sqlite3* db);

// Rows of an existing table already beyond its rules, as lines for stderr
// ("ZANTO_FIN.T.C: 3 rows longer than VARCHAR2(44), kept as they are").
std::vector<std::string> RowsBeyondRules(sqlite3* db, const std::string& database, const std::string& table,
                                         const std::vector<ColumnRule>& rules);

} // namespace zanto::hostdb
