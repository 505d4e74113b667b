// ZANTO.PKG_ZANTO, ZANTO.SET_NLS_PARAMETERS and ZANTO.PERMISSAO_EMPRESA: the
// session's company, the user's rights and the session's language formats.
//
// The company is package state: per connection, not transactional, Null until
// SET_EMPRESA runs. Rights come from ZANTO.USUARIO_DIREITO by the session
// user; a user without a row gets Null, which the callers read as 0 through
// NVL. Companies come from ZANTO.USUARIO_EMPRESA; a user without rows there
// may work with every company.
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/format.h"
#include "platform/core/text.h"

namespace zanto::hostdb {
namespace {

void SetEmpresa(Call& c) {
    auto empresa = c.integer(0);
    c.session().set(kSessionEmpresa, empresa ? std::to_string(*empresa) : std::string());
    c.resultNull();
}

void GetEmpresa(Call& c) {
    std::string v = c.session().get(kSessionEmpresa);
    if (v.empty())
        c.resultNull();
    else
        c.result(std::stoll(v));
}

std::string SessionUser(const Call& c) { return UpperCase(Trim(c.session().user)); }

// One of the three rights columns, chosen by the caller (never user text).
void Right(Call& c, const char* column) {
    Statement st(c.db(),
                 std::string("SELECT ") + column +
                     " FROM ZANTO.USUARIO_DIREITO WHERE UPPER(TRIM(USUARIO)) = ?1",
                 kReuse);
    st.bind(1, SessionUser(c));
    if (st.step() && !st.isNull(0))
        c.result(st.getInt(0));
    else
        c.resultNull();
}

void GetNoInsert(Call& c) { Right(c, "NO_INSERT"); }
void GetNoUpdate(Call& c) { Right(c, "NO_UPDATE"); }
void GetNoDelete(Call& c) { Right(c, "NO_DELETE"); }

// The formats the library's screens use; the dialect layer converts text
// binds with them.
void SetNlsParameters(Call& c) {
    auto& s = c.session();
    s.set("NLS_DATE_FORMAT", "DD/MM/YYYY");
    s.set("NLS_NUMERIC_CHARACTERS", ",.");
    s.set("NLS_LANGUAGE", "BRAZILIAN PORTUGUESE");
    s.set("NLS_TERRITORY", "BRAZIL");
    c.resultNull();
}

void PermissaoEmpresa(Call& c) {
    auto empresa = c.integer(0);
    if (!empresa) {
        c.result(0);
        return;
    }
    Statement st(c.db(),
                 "SELECT COUNT(*), SUM(CODIGO_EMPRESA = ?2) FROM ZANTO.USUARIO_EMPRESA "
                 "WHERE UPPER(TRIM(USUARIO)) = ?1",
                 kReuse);
    st.bind(1, SessionUser(c)).bind(2, *empresa);
    st.step();
    bool unrestricted = st.getInt(0) == 0;
    c.result(unrestricted || st.getInt(1) > 0 ? 1 : 0);
}

// The companies of ZANTO_FIS.EMPRESA that PERMISSAO_EMPRESA lets the session
// user work with, as "1,2," for the view ZANTO.EMPRESAS_PERMITIDAS.
void EmpresasPermitidas(Call& c) {
    Statement st(c.db(),
                 "SELECT E.CODIGO_EMPRESA FROM ZANTO_FIS.EMPRESA E "
                 "WHERE NOT EXISTS (SELECT 1 FROM ZANTO.USUARIO_EMPRESA U WHERE UPPER(TRIM(U.USUARIO)) = ?1) "
                 "OR EXISTS (SELECT 1 FROM ZANTO.USUARIO_EMPRESA U WHERE UPPER(TRIM(U.USUARIO)) = ?1 "
                 "AND U.CODIGO_EMPRESA = E.CODIGO_EMPRESA) ORDER BY E.CODIGO_EMPRESA",
                 kReuse);
    st.bind(1, SessionUser(c));
    std::string list;
    while (st.step())
        list += std::to_string(st.getInt(0)) + ",";
    c.result(list);
}

const StandInList kRoutinesPkgZanto{
    {"ZANTO.PKG_ZANTO.SET_EMPRESA", 1, &Adapter<SetEmpresa>},
    {"ZANTO.PKG_ZANTO.GET_EMPRESA", 0, &Adapter<GetEmpresa>},
    {"ZANTO.PKG_ZANTO.GET_NO_INSERT", 0, &Adapter<GetNoInsert>},
    {"ZANTO.PKG_ZANTO.GET_NO_UPDATE", 0, &Adapter<GetNoUpdate>},
    {"ZANTO.PKG_ZANTO.GET_NO_DELETE", 0, &Adapter<GetNoDelete>},
    {"ZANTO.SET_NLS_PARAMETERS", 0, &Adapter<SetNlsParameters>},
    {"ZANTO.PERMISSAO_EMPRESA", 1, &Adapter<PermissaoEmpresa>},
    {"ZANTO.PKG_ZANTO.EMPRESAS_PERMITIDAS", 0, &Adapter<EmpresasPermitidas>},
};

} // namespace
} // namespace zanto::hostdb
