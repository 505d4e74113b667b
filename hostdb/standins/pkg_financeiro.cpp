// ZANTO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO and
// ZANTO_FIN.VALOR_TITULO_LUCRO_PERDA, as the receivable screens use them.
//
// The extended due date moves a Saturday, a Sunday or one of the national
// holidays below to the next working day; the company is taken but every
// company keeps the same calendar here. The profit-or-loss value of a
// receivable title at a date is its VALOR_LUCRO_PERDA times the value of its
// CODIGO_INDICE_LUCRO_PERDA on that day (the latest movement on or before it,
// 1 for the national currency or without a movement), rounded to cents.
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/datetime.h"

#include <cmath>

namespace zanto::hostdb {
namespace {

// Day and month of the fixed national holidays.
constexpr int kFeriados[][2] = {{1, 1}, {21, 4}, {1, 5}, {7, 9}, {12, 10}, {2, 11}, {15, 11}, {25, 12}};

bool DiaUtil(TDateTime d) {
    const int semana = DayOfWeek(d);
    if (semana == 1 || semana == 7) return false;
    const YMD ymd = DecodeDate(d);
    for (const auto& f : kFeriados)
        if (f[0] == ymd.day && f[1] == ymd.month) return false;
    return true;
}

void VencimentoProrrogado(Call& c) {
    auto dia = c.date(1);
    if (!dia) return c.resultNull();
    TDateTime d = DateOf(*dia);
    while (!DiaUtil(d))
        d = d + 1;
    c.result(d.value);
}

// The same statement as VALOR_INDICE's (one kept statement for both).
double ValorDoIndice(sqlite3* db, long long indice, double dia) {
    Statement st(
        db,
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM ZANTO.CONFIG_ZANTO WHERE MOEDA_NACIONAL = ?1) THEN 1 "
        "ELSE (SELECT VALOR FROM ZANTO_FIN.MOVIMENTO_INDICE WHERE CODIGO_INDICE = ?1 "
        "AND DATA_INDICE < ?2 ORDER BY DATA_INDICE DESC LIMIT 1) END",
        kReuse);
    st.bind(1, indice).bind(2, static_cast<long long>(dia) + 1);
    if (!st.step() || st.isNull(0) || st.getDouble(0) == 0) return 1.0;
    return st.getDouble(0);
}

void ValorTituloLucroPerda(Call& c) {
    auto chave = c.integer(0);
    auto dia = c.date(1);
    if (!chave || !dia) return c.resultNull();
    Statement st(c.db(),
                 "SELECT COALESCE(VALOR_LUCRO_PERDA, 0), CODIGO_INDICE_LUCRO_PERDA "
                 "FROM ZANTO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?1",
                 kReuse);
    st.bind(1, *chave);
    if (!st.step()) return c.resultNull();
    const double valor = st.getDouble(0);
    const double taxa = st.isNull(1) ? 1.0 : ValorDoIndice(c.db(), st.getInt(1), std::floor(dia->value));
    c.result(std::round(valor * taxa * 100) / 100);
}

const StandInList kRoutinesPkgFinanceiro{
    {"ZANTO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", 2, &Adapter<VencimentoProrrogado>},
    {"ZANTO_FIN.VALOR_TITULO_LUCRO_PERDA", 2, &Adapter<ValorTituloLucroPerda>},
};

} // namespace
} // namespace zanto::hostdb
