// The master database stand-in (master.h) and the stand-ins that exist on
// both sides of the link: ZANTO_VEN.PKG_ITEM_PEDIDO_LOTE and ZANTO.PKG_RPL.
//
// - ATUALIZA_CONSIST_ITEM_RECEPCAO(box): the box's reception-consistency row
//   (its number, its item's order, product and weight, the server's day),
//   one per box, written again on each call; a box that is gone writes
//   nothing.
// - ATUALIZA_ITEM_PEDIDO(item): the item's QUANTIDADE_EXPEDIDO and
//   QUANTIDADE_PESO recomputed from its boxes (0 without boxes).
// - ENABLE_ / DISABLE_REPLICATION_MODE: a flag per side in the session.
//
// The local side's run on the local tables of ZANTO_VEN; the master's
// ("...@MASTER", registered by AttachMaster) on MASTER's copies, whose box
// and item tables refuse a write while the master's flag is off.
#include "hostdb/master.h"

#include "hostdb/hostdb.h"
#include "hostdb/sql_files.h"
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/oracle_dialect.h"

#include <cctype>
#include <vector>

namespace zanto::hostdb {

extern const EmbeddedSql kMasterSql[];
extern const std::size_t kMasterSqlCount;

namespace master_standin {

constexpr std::string_view kFlagLocal = "ZANTO.PKG_RPL.REPLICATION_MODE";
constexpr std::string_view kFlagMaster = "ZANTO.PKG_RPL.REPLICATION_MODE@MASTER";

// The tables of one side, as SQLite names them.
struct Tables {
    const char* lote;
    const char* item;
    const char* consistencia;
};
constexpr Tables kLocal{"ZANTO_VEN.ITEM_PEDIDO_LOTE", "ZANTO_VEN.ITEM_PEDIDO",
                        "ZANTO_VEN.CONSISTENCIA_ITEM_RECEPCAO"};
constexpr Tables kMaster{"MASTER.ZANTO_VEN__ITEM_PEDIDO_LOTE", "MASTER.ZANTO_VEN__ITEM_PEDIDO",
                         "MASTER.ZANTO_VEN__CONSISTENCIA_ITEM_RECEPCAO"};

void AtualizaConsistencia(Call& c, const Tables& t) {
    Statement st(
        c.db(),
        std::string("INSERT OR REPLACE INTO ") + t.consistencia +
            " (ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, PESO, "
            "DATA_CONSISTENCIA) SELECT l.ID_ITEM_PEDIDO_LOTE, l.NUMERO_CAIXA, i.SEQUENCIAL_PEDIDO, "
            "l.SEQUENCIAL_PRODUTO, l.PESO, ORA_TRUNC_DATE(ORA_SYSDATE()) FROM " +
            t.lote + " l JOIN " + t.item +
            " i ON i.SEQUENCIAL_ITEM_PEDIDO = l.SEQUENCIAL_ITEM_PEDIDO WHERE l.ID_ITEM_PEDIDO_LOTE = ?1",
        kReuse);
    st.bind(1, c.number(0));
    st.step();
    c.resultNull();
}

void AtualizaItem(Call& c, const Tables& t) {
    Statement st(
        c.db(),
        std::string("UPDATE ") + t.item +
            " SET QUANTIDADE_EXPEDIDO = (SELECT COALESCE(SUM(l.QUANTIDADE), 0) FROM " + t.lote +
            " l WHERE l.SEQUENCIAL_ITEM_PEDIDO = ?1), QUANTIDADE_PESO = (SELECT COALESCE(SUM(l.PESO), 0) "
            "FROM " +
            t.lote + " l WHERE l.SEQUENCIAL_ITEM_PEDIDO = ?1) WHERE SEQUENCIAL_ITEM_PEDIDO = ?1",
        kReuse);
    st.bind(1, c.number(0));
    st.step();
    c.resultNull();
}

void ConsistenciaLocal(Call& c) { AtualizaConsistencia(c, kLocal); }
void ConsistenciaMaster(Call& c) { AtualizaConsistencia(c, kMaster); }
void ItemLocal(Call& c) { AtualizaItem(c, kLocal); }
void ItemMaster(Call& c) { AtualizaItem(c, kMaster); }
void LigaLocal(Call& c) {
    c.session().set(kFlagLocal, "1");
    c.resultNull();
}
void DesligaLocal(Call& c) {
    c.session().set(kFlagLocal, "");
    c.resultNull();
}
void LigaMaster(Call& c) {
    c.session().set(kFlagMaster, "1");
    c.resultNull();
}
void DesligaMaster(Call& c) {
    c.session().set(kFlagMaster, "");
    c.resultNull();
}

const StandInList kLocalRoutines{
    {"ZANTO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO", 1, &Adapter<ConsistenciaLocal>},
    {"ZANTO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", 1, &Adapter<ItemLocal>},
    {"ZANTO.PKG_RPL.ENABLE_REPLICATION_MODE", 0, &Adapter<LigaLocal>},
    {"ZANTO.PKG_RPL.DISABLE_REPLICATION_MODE", 0, &Adapter<DesligaLocal>},
};

const StandIn kMasterRoutines[] = {
    {"ZANTO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO@MASTER", 1, &Adapter<ConsistenciaMaster>},
    {"ZANTO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER", 1, &Adapter<ItemMaster>},
    {"ZANTO.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER", 0, &Adapter<LigaMaster>},
    {"ZANTO.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER", 0, &Adapter<DesligaMaster>},
};

// What the triggers read: 1 while the master's replication mode is on.
void ReplicacaoMaster(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_result_int(ctx, db::SessionOf(db).get(kFlagMaster) == "1" ? 1 : 0);
}

// The master's box and item tables take writes only inside its replication
// mode, as the master's own triggers keep other sites' sessions out.
void CreateTriggers(sqlite3* db) {
    for (const char* table : {"ZANTO_VEN__ITEM_PEDIDO_LOTE", "ZANTO_VEN__ITEM_PEDIDO"})
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            Exec(db, std::string("CREATE TEMP TRIGGER IF NOT EXISTS HOSTDB_MASTER_") + table + "_" + event +
                         " BEFORE " + event + " ON MASTER." + table +
                         " WHEN HOSTDB_REPLICACAO_MASTER() = 0 BEGIN SELECT RAISE(ABORT, "
                         "'ORA-20000: Escrita no banco mestre fora do modo de replicação'); END");
}

bool Blank(const std::string& line) {
    for (char ch : line)
        if (!std::isspace(static_cast<unsigned char>(ch))) return false;
    return true;
}

// The DDL file's statements, comment lines left out.
std::vector<std::string> Statements(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        start = end + 1;
        std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line.compare(first, 2, "--") == 0) continue;
        if (current.empty() && Blank(line)) continue;
        current += line + "\n";
        if (sqlite3_complete(current.c_str())) {
            out.push_back(current);
            current.clear();
        }
    }
    if (!Blank(current)) throw EDatabaseError("hostdb: MASTER.sql: statement without its closing ';'");
    return out;
}

// "CREATE SEQUENCE S.N@MASTER [START WITH n]": the sequence and its start.
bool SequenceOf(const std::string& stmt, std::string& name, long long& start) {
    std::vector<std::string> w;
    std::string word;
    for (char ch : stmt + " ") {
        if (std::isspace(static_cast<unsigned char>(ch)) || ch == ';') {
            if (!word.empty()) w.push_back(UpperCase(word));
            word.clear();
        } else {
            word += ch;
        }
    }
    if (w.size() < 3 || w[0] != "CREATE" || w[1] != "SEQUENCE") return false;
    name = w[2];
    start = 1;
    for (std::size_t i = 3; i + 2 < w.size(); ++i)
        if (w[i] == "START" && w[i + 1] == "WITH") start = std::stoll(w[i + 2]);
    return true;
}

void InstallDdl(sqlite3* db) {
    for (std::size_t f = 0; f < kMasterSqlCount; ++f)
        for (const std::string& stmt : Statements(kMasterSql[f].text)) {
            std::string name;
            long long start = 1;
            try {
                if (SequenceOf(stmt, name, start))
                    db::CreateSequence(db, name, start);
                else
                    Exec(db, stmt);
            } catch (const Exception& e) {
                throw EDatabaseError("hostdb: MASTER.sql: " + e.message());
            }
        }
}

} // namespace master_standin

std::string MasterLocation(std::string_view mainName) { return SchemaLocation(mainName, kMasterDatabase); }

const std::vector<std::string>& MasterTables() {
    static const std::vector<std::string> names{"ZANTO_VEN__PEDIDO", "ZANTO_VEN__ITEM_PEDIDO",
                                                "ZANTO_VEN__ITEM_PEDIDO_LOTE"};
    return names;
}

namespace {

// A file name as a "file:" URI's path.
std::string UriPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char ch : path) {
        if (std::isalnum(ch) || ch == '/' || ch == '.' || ch == '-' || ch == '_') {
            out += static_cast<char>(ch);
        } else {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

} // namespace

void AttachMaster(sqlite3* db, const std::string& path, bool readOnly) {
    using namespace master_standin;
    db::InstallDialect(db);
    if (!IsAttached(db, kMasterDatabase)) {
        std::string where = path;
        if (where.empty()) {
            const char* f = sqlite3_db_filename(db, "main");
            where = MasterLocation(f && *f ? f : ":memory:");
        }
        if (readOnly) where = "file:" + UriPath(where) + "?mode=ro";
        Statement st(db, "ATTACH DATABASE ?1 AS " + std::string(kMasterDatabase));
        st.bind(1, where);
        st.step();
    }
    db::RegisterDatabaseLink(db, kMasterDatabase, {std::string(kMasterDatabase)});
    if (!readOnly && !sqlite3_db_readonly(db, std::string(kMasterDatabase).c_str())) InstallDdl(db);
    for (const StandIn& r : kMasterRoutines)
        db::RegisterRoutine(db, r.qualifiedName, r.nArgs, r.fn);
    int rc = sqlite3_create_function_v2(db, "HOSTDB_REPLICACAO_MASTER", 0, SQLITE_UTF8, nullptr,
                                        ReplicacaoMaster, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) db::RaiseSqliteError(db, rc, "HOSTDB_REPLICACAO_MASTER");
    CreateTriggers(db);
}

bool ReplicationMode(sqlite3* db, Lado lado) {
    return db::SessionOf(db).get(lado == Lado::Master ? master_standin::kFlagMaster
                                                      : master_standin::kFlagLocal) == "1";
}

} // namespace zanto::hostdb
