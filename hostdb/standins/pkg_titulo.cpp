// ZANTO_FIN.PKG_TITULO_RECEBER and ZANTO_FIN.PKG_TITULO_PAGAR: title numbers,
// due-date releases and the value of a title at a date; ZANTO_FIN.VALOR_INDICE.
//
// The value rules are the same for both families, read from the family's
// title table and its payment (receipt) rows:
//   settled at a date = VALOR_BRUTO of the rows dated on or before that day;
//   open    = VALOR - ABATIMENTO - settled, never below 0, and 0 once the
//             title has a DATA_BAIXA;
//   updated = open, plus MULTA and MORA_DIARIA per day past DATA_VENCIMENTO
//             when the day is past it (nothing when nothing is open).
// Dates count in whole days; the forms without a date take the server's day.
// Amounts come back rounded to cents; an unknown title gives Null.
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zanto::hostdb {
namespace {

// (company, number, instalment, separator, format): the instalment's title
// number, e.g. "123" + "-" + "02". An empty separator or format takes the
// company's SEPARADOR_SUFIXO_PARCELA and FORMATO_PARCELA of
// ZANTO_FIN.PARAMETROS; without them "-" and the bare instalment. Without an
// instalment the number is given back trimmed; without a number, the
// instalment alone.
void FormataNumeroTituloReceber(Call& c) {
    auto empresa = c.integer(0);
    std::string numero = Trim(c.text(1));
    auto parcela = c.integer(2);
    std::string separador = Trim(c.text(3));
    std::string formato = Trim(c.text(4));

    if (!parcela) {
        c.result(numero);
        return;
    }
    if ((separador.empty() || formato.empty()) && empresa) {
        Statement st(c.db(),
                     "SELECT SEPARADOR_SUFIXO_PARCELA, FORMATO_PARCELA FROM ZANTO_FIN.PARAMETROS "
                     "WHERE CODIGO_EMPRESA = ?1",
                     kReuse);
        st.bind(1, *empresa);
        if (st.step()) {
            if (separador.empty()) separador = Trim(st.getText(0));
            if (formato.empty()) formato = Trim(st.getText(1));
        }
    }
    if (separador.empty()) separador = "-";
    std::string parcelaTexto =
        formato.empty() ? std::to_string(*parcela) : FormatFloat(formato, static_cast<double>(*parcela));
    c.result(numero.empty() ? parcelaTexto : numero + separador + parcelaTexto);
}

// (company, supplier, title number, released user, due date): 1 when a
// release for that title, user and due day is recorded in
// ZANTO_FIN.LIBERACAO_VENCIMENTO_PAGAR, else 0. The time of the due date and
// the letter case of the user do not matter.
void LiberacaoVencimentoPagar(Call& c) {
    auto empresa = c.integer(0);
    auto fornecedor = c.integer(1);
    std::string numero = Trim(c.text(2));
    std::string usuario = UpperCase(Trim(c.text(3)));
    auto vencimento = c.date(4);
    if (!empresa || !fornecedor || numero.empty() || usuario.empty() || !vencimento) {
        c.result(0);
        return;
    }
    Statement st(c.db(),
                 "SELECT COUNT(*) FROM ZANTO_FIN.LIBERACAO_VENCIMENTO_PAGAR "
                 "WHERE CODIGO_EMPRESA = ?1 AND CODIGO_FORNECEDOR = ?2 AND TRIM(NUMERO_TITULO) = ?3 "
                 "AND UPPER(TRIM(USUARIO_LIBERADO)) = ?4 AND CAST(DATA_VENCIMENTO AS INTEGER) = ?5",
                 kReuse);
    st.bind(1, *empresa).bind(2, *fornecedor).bind(3, numero).bind(4, usuario);
    st.bind(5, static_cast<long long>(std::floor(vencimento->value)));
    st.step();
    c.result(st.getInt(0) > 0 ? 1 : 0);
}

// ---- value of a title ------------------------------------------------------

struct Family {
    const char* titles;   // the title table
    const char* key;      // its key column, also in the rows table
    const char* payments; // the payment (receipt) rows
};

constexpr Family kPagar{"ZANTO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR", "ZANTO_FIN.PAGAMENTO_TITULO"};
constexpr Family kReceber{"ZANTO_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER",
                          "ZANTO_FIN.RECEBIMENTO_TITULO"};

struct Title {
    double valor = 0, abatimento = 0, multa = 0, moraDiaria = 0;
    std::optional<long long> vencimento; // day
    bool baixado = false;
};

long long Day(TDateTime d) { return static_cast<long long>(std::floor(d.value)); }

double Cents(double v) { return std::round(v * 100.0) / 100.0; }

std::optional<Title> ReadTitle(sqlite3* db, const Family& f, long long key) {
    Statement st(db,
                 std::string("SELECT COALESCE(VALOR, 0), COALESCE(ABATIMENTO, 0), COALESCE(MULTA, 0), "
                             "COALESCE(MORA_DIARIA, 0), DATA_VENCIMENTO, DATA_BAIXA FROM ") +
                     f.titles + " WHERE " + f.key + " = ?1",
                 kReuse);
    st.bind(1, key);
    if (!st.step()) return std::nullopt;
    Title t;
    t.valor = st.getDouble(0);
    t.abatimento = st.getDouble(1);
    t.multa = st.getDouble(2);
    t.moraDiaria = st.getDouble(3);
    if (!st.isNull(4)) t.vencimento = Day(TDateTime(st.getDouble(4)));
    t.baixado = !st.isNull(5);
    return t;
}

// VALOR_BRUTO of the rows dated on or before `day`.
double Settled(sqlite3* db, const Family& f, long long key, long long day) {
    Statement st(db,
                 std::string("SELECT COALESCE(SUM(VALOR_BRUTO), 0) FROM ") + f.payments + " WHERE " + f.key +
                     " = ?1 AND DATA < ?2",
                 kReuse);
    st.bind(1, key).bind(2, day + 1);
    st.step();
    return st.getDouble(0);
}

double Open(const Title& t, double settled) {
    if (t.baixado) return 0;
    return std::max(0.0, t.valor - t.abatimento - settled);
}

double Updated(const Title& t, double open, long long day) {
    if (open <= 0) return 0;
    long long late = t.vencimento ? day - *t.vencimento : 0;
    return late > 0 ? open + t.multa + t.moraDiaria * static_cast<double>(late) : open;
}

// The currency's value on the day: the latest movement on or before it; 1
// for the national currency; Null without a movement.
std::optional<double> IndexValue(sqlite3* db, long long index, long long day) {
    {
        Statement st(db, "SELECT 1 FROM ZANTO.CONFIG_ZANTO WHERE MOEDA_NACIONAL = ?1", kReuse);
        st.bind(1, index);
        if (st.step()) return 1.0;
    }
    Statement st(db,
                 "SELECT VALOR FROM ZANTO_FIN.MOVIMENTO_INDICE WHERE CODIGO_INDICE = ?1 AND DATA_INDICE < ?2 "
                 "ORDER BY DATA_INDICE DESC LIMIT 1",
                 kReuse);
    st.bind(1, index).bind(2, day + 1);
    if (!st.step() || st.isNull(0)) return std::nullopt;
    return st.getDouble(0);
}

// The rows settled by the day in `index`, each at its own day's value; a row
// whose day has no value (or 0) counts as it is.
double SettledIn(sqlite3* db, const Family& f, long long key, long long day, std::optional<long long> index) {
    if (!index) return Settled(db, f, key, day);
    Statement st(db,
                 std::string("SELECT COALESCE(VALOR_BRUTO, 0), DATA FROM ") + f.payments + " WHERE " + f.key +
                     " = ?1 AND DATA < ?2",
                 kReuse);
    st.bind(1, key).bind(2, day + 1);
    double sum = 0;
    while (st.step()) {
        double v = st.getDouble(0);
        auto rate = st.isNull(1) ? std::nullopt : IndexValue(db, *index, Day(TDateTime(st.getDouble(1))));
        sum += rate && *rate != 0 ? v / *rate : v;
    }
    return sum;
}

// The routine's day: its date argument at `i` (whole days), or the server's
// day when the form has none. Null when the argument is Null.
std::optional<long long> DayArgument(const Call& c, int i) {
    if (c.argc() <= i) return Day(ServerNow());
    auto d = c.date(i);
    if (!d) return std::nullopt;
    return Day(*d);
}

enum class Measure { Open, Updated, Settled };

template <const Family& F, Measure M> void TitleValue(Call& c) {
    auto key = c.integer(0);
    auto day = DayArgument(c, 1);
    if (!key || !day) return c.resultNull();
    auto t = ReadTitle(c.db(), F, *key);
    if (!t) return c.resultNull();
    double settled = Settled(c.db(), F, *key, *day);
    double v = M == Measure::Settled ? settled
               : M == Measure::Open  ? Open(*t, settled)
                                     : Updated(*t, Open(*t, settled), *day);
    c.result(Cents(v));
}

// (title, date, currency): what was settled by the day, in the currency.
template <const Family& F> void SettledInCurrency(Call& c) {
    auto key = c.integer(0);
    auto day = DayArgument(c, 1);
    if (!key || !day) return c.resultNull();
    if (!ReadTitle(c.db(), F, *key)) return c.resultNull();
    c.result(Cents(SettledIn(c.db(), F, *key, *day, c.integer(2))));
}

// (title): the part of a settled title no receipt covers; 0 while open.
void ValorCancelado(Call& c) {
    auto key = c.integer(0);
    if (!key) return c.resultNull();
    auto t = ReadTitle(c.db(), kReceber, *key);
    if (!t) return c.resultNull();
    if (!t->baixado) return c.result(0.0);
    Statement st(c.db(),
                 "SELECT COALESCE(SUM(VALOR_BRUTO), 0) FROM ZANTO_FIN.RECEBIMENTO_TITULO "
                 "WHERE SEQUENCIAL_TITULO_RECEBER = ?1",
                 kReuse);
    st.bind(1, *key);
    st.step();
    c.result(Cents(std::max(0.0, t->valor - t->abatimento - st.getDouble(0))));
}

// (title): the day of the latest payment; Null without one.
void DataPagamento(Call& c) {
    auto key = c.integer(0);
    if (!key) return c.resultNull();
    Statement st(c.db(),
                 "SELECT MAX(DATA) FROM ZANTO_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = ?1",
                 kReuse);
    st.bind(1, *key);
    st.step();
    if (st.isNull(0)) return c.resultNull();
    c.result(std::floor(st.getDouble(0)));
}

void ValorIndice(Call& c) {
    auto index = c.integer(0);
    auto day = DayArgument(c, 1);
    if (!index || !day) return c.resultNull();
    c.result(IndexValue(c.db(), *index, *day));
}

const StandInList kRoutines{
    {"ZANTO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", 5, &Adapter<FormataNumeroTituloReceber>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", 5, &Adapter<LiberacaoVencimentoPagar>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", 2, &Adapter<TitleValue<kPagar, Measure::Open>>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", 1, &Adapter<TitleValue<kPagar, Measure::Open>>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", 2, &Adapter<TitleValue<kPagar, Measure::Updated>>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", 1, &Adapter<TitleValue<kPagar, Measure::Updated>>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", 2, &Adapter<TitleValue<kPagar, Measure::Settled>>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", 3, &Adapter<SettledInCurrency<kPagar>>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.DATA_PAGAMENTO", 1, &Adapter<DataPagamento>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO", 2, &Adapter<TitleValue<kReceber, Measure::Settled>>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", 2, &Adapter<TitleValue<kReceber, Measure::Open>>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", 1, &Adapter<TitleValue<kReceber, Measure::Open>>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", 2, &Adapter<TitleValue<kReceber, Measure::Updated>>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", 1, &Adapter<TitleValue<kReceber, Measure::Updated>>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", 1, &Adapter<ValorCancelado>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", 3, &Adapter<SettledInCurrency<kReceber>>},
    {"ZANTO_FIN.VALOR_INDICE", 2, &Adapter<ValorIndice>},
};

} // namespace
} // namespace zanto::hostdb
