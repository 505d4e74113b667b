// ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL: the online accounting's
// inconsistencies, kept in the session until the error display records them.
//
// The accounting finds them inside the transaction that then fails and is
// rolled back, so they wait in package state (here the connection's
// db::Session), not in a table: GRAVA_INCONSISTENCIA copies them into
// ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO under the session's id (the table
// is shared by every session), ZERA_INCONSISTENCIA forgets them.
// REGISTRA_INCONSISTENCIA is the stand-in's own entry for other stand-ins and
// tests that play the accounting.
#include "hostdb/hostdb.h"
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/error.h"

#include <charconv>

namespace zanto::hostdb {
namespace {

constexpr char kFieldSep = '\x1f';
constexpr char kRecordSep = '\x1e';

// Locale-independent, exact round trip of the day number.
std::string DayText(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

double DayValue(std::string_view s) {
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::string Clean(std::string_view s) {
    std::string out(s);
    for (char& ch : out)
        if (ch == kFieldSep || ch == kRecordSep) ch = ' ';
    return out;
}

std::vector<std::string_view> SplitView(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t p = s.find(sep); p != std::string_view::npos; p = s.find(sep, start)) {
        out.push_back(s.substr(start, p - start));
        start = p + 1;
    }
    out.push_back(s.substr(start));
    return out;
}

void RegistraInconsistencia(Call& c) {
    Inconsistencia item;
    item.codigoEmpresa = static_cast<int>(c.integer(0).value_or(0));
    item.data = c.date(1).value_or(TDateTime());
    item.chave = c.text(2);
    item.especie = c.text(3);
    item.documento = c.text(4);
    item.descricaoErro = c.text(5);
    AddPendingInconsistency(c.db(), item);
    c.resultNull();
}

void GravaInconsistencia(Call& c) {
    Statement st(c.db(),
                 "INSERT INTO ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO "
                 "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, SESSAO) "
                 "VALUES (?1, ?2, NULLIF(?3, ''), NULLIF(?4, ''), NULLIF(?5, ''), NULLIF(?6, ''), ?7)",
                 kReuse);
    const long long sessao = c.session().id;
    for (const auto& i : PendingInconsistencies(c.db())) {
        st.reset();
        st.bind(1, i.codigoEmpresa).bind(2, i.data.value).bind(3, i.chave).bind(4, i.especie);
        st.bind(5, i.documento).bind(6, i.descricaoErro).bind(7, sessao);
        st.step();
    }
    c.resultNull();
}

void ZeraInconsistencia(Call& c) {
    c.session().set(kSessionInconsistencias, {});
    c.resultNull();
}

const StandInList kRoutinesPkgInconsistenciaContabil{
    {"ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, &Adapter<GravaInconsistencia>},
    {"ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, &Adapter<ZeraInconsistencia>},
    {"ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA", 6, &Adapter<RegistraInconsistencia>},
};

} // namespace

void AddPendingInconsistency(sqlite3* db, const Inconsistencia& item) {
    auto& session = db::SessionOf(db);
    std::string all = session.get(kSessionInconsistencias);
    if (!all.empty()) all += kRecordSep;
    all += std::to_string(item.codigoEmpresa) + kFieldSep + DayText(item.data.value) + kFieldSep +
           Clean(item.chave) + kFieldSep + Clean(item.especie) + kFieldSep + Clean(item.documento) +
           kFieldSep + Clean(item.descricaoErro);
    session.set(kSessionInconsistencias, std::move(all));
}

std::vector<Inconsistencia> PendingInconsistencies(sqlite3* db) {
    std::vector<Inconsistencia> out;
    std::string all = db::SessionOf(db).get(kSessionInconsistencias);
    if (all.empty()) return out;
    for (std::string_view record : SplitView(all, kRecordSep)) {
        auto f = SplitView(record, kFieldSep);
        if (f.size() != 6) continue;
        Inconsistencia i;
        i.codigoEmpresa = static_cast<int>(DayValue(f[0]));
        i.data = TDateTime(DayValue(f[1]));
        i.chave = std::string(f[2]);
        i.especie = std::string(f[3]);
        i.documento = std::string(f[4]);
        i.descricaoErro = std::string(f[5]);
        out.push_back(std::move(i));
    }
    return out;
}

} // namespace zanto::hostdb
