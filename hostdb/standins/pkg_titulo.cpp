// ZANTO_FIN.PKG_TITULO_RECEBER and ZANTO_FIN.PKG_TITULO_PAGAR: title numbers,
// due-date releases and the value of a title at a date; ZANTO_FIN.VALOR_INDICE.
//
// The value rules are the same for both families, read from the family's
// title table and its payment (receipt) rows:
//   settled at a date = VALOR_BRUTO of the rows dated on or before that day;
//   open    = VALOR - ABATIMENTO - settled, never below 0, and 0 once the
//             title has a DATA_BAIXA; a receivable's rebate is not in it:
//             its receipt takes the rebate as a discount, so the gross
//             covers VALOR and the rebate comes off once;
//   owed    = VALOR - ABATIMENTO - settled, never below 0, 0 once settled;
//   updated = owed, plus MULTA and MORA_DIARIA per day past DATA_VENCIMENTO
//             when the day is past it (nothing when nothing is owed): a
//             receivable's is its receipt's net (gross less the rebate);
//   fine and interest of a receivable (VALOR_MULTA, VALOR_MORA) = the two
//             parts of that addition.
// Dates count in whole days; the forms without a date take the server's day.
// Amounts come back rounded to cents; an unknown title gives Null.
#include "hostdb/sqlite_util.h"
#include "hostdb/standin.h"

#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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
//
// A list calls these for every row it shows, several times a row, so each
// call runs one statement kept on the connection (the title and what was
// settled by the day, read together) over the index of the payment rows by
// title and day.

struct Family {
    const char* titles;   // the title table
    const char* key;      // its key column, also in the rows tables
    const char* payments; // the payment (receipt) rows
    // A receivable's other receipt tables (cheques, direct receipts): their
    // gross lowers the open value too.
    const char* cheques = nullptr;
    const char* diretos = nullptr;
    // The rebate comes off the open value (a payable's); a receivable's
    // comes off at the receipt, as a discount.
    bool abateNoAberto = true;
};

constexpr Family kPagar{"ZANTO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR", "ZANTO_FIN.PAGAMENTO_TITULO"};
constexpr Family kReceber{"ZANTO_FIN.TITULO_RECEBER",     "SEQUENCIAL_TITULO_RECEBER",
                          "ZANTO_FIN.RECEBIMENTO_TITULO", "ZANTO_FIN.RECEBIMENTO_TITULO_CHEQUE",
                          "ZANTO_FIN.RECEBIMENTO_FATURA", false};

// The family's statements, written once.
struct Texts {
    std::string title;    // ?1 key, ?2 the day after: the title and what was settled before ?2
    std::string rows;     // ?1 key, ?2 the day after, ?3 currency: each row settled, with whether
                          // the currency is the national one; one row of Nulls without rows,
                          // none for an unknown title
    std::string received; // ?1 key: the title and all that was settled but cancellations
};

template <const Family& F> const Texts& TextsOf() {
    static const Texts texts = [] {
        const std::string key = F.key;
        std::vector<const char*> tables{F.payments};
        for (const char* t : {F.cheques, F.diretos})
            if (t) tables.push_back(t);
        // One indexed sum per table; `onde` narrows each table's rows.
        const auto soma = [&](const std::string& onde, const std::string& diretos) {
            std::string out;
            for (const char* t : tables)
                out += std::string(out.empty() ? "" : " + ") +
                       "(SELECT COALESCE(SUM(P.VALOR_BRUTO), 0) FROM " + t + " P WHERE P." + key + " = T." +
                       key + onde + (t == F.diretos ? diretos : "") + ")";
            return out;
        };
        const std::string columns = "SELECT COALESCE(T.VALOR, 0), COALESCE(T.ABATIMENTO, 0), "
                                    "COALESCE(T.MULTA, 0), COALESCE(T.MORA_DIARIA, 0), T.DATA_VENCIMENTO, "
                                    "T.DATA_BAIXA, ";
        const std::string from = " FROM " + std::string(F.titles) + " T WHERE T." + key + " = ?1";
        Texts t;
        t.title = columns + soma(" AND P.DATA < ?2", "") + from;
        // A cancellation is no receipt: what it wrote off is what was cancelled.
        t.received = columns +
                     soma("", " AND P.CODIGO_TIPO_BAIXA NOT IN "
                              "(SELECT CODIGO_TIPO_BAIXA FROM ZANTO_FIN.TIPO_BAIXA WHERE TIPO = 'N')") +
                     from;
        std::string linhas;
        for (const char* tabela : tables)
            linhas += std::string(linhas.empty() ? "" : " UNION ALL ") + "SELECT " + key +
                      ", VALOR_BRUTO, DATA FROM " + tabela;
        t.rows = "SELECT (SELECT 1 FROM ZANTO.CONFIG_ZANTO WHERE MOEDA_NACIONAL = ?3), "
                 "COALESCE(P.VALOR_BRUTO, 0), P.DATA FROM " +
                 std::string(F.titles) + " T LEFT JOIN " +
                 (tables.size() == 1 ? std::string(F.payments) : "(" + linhas + ")") + " P ON P." + key +
                 " = T." + key + " AND P.DATA < ?2 WHERE T." + key + " = ?1";
        return t;
    }();
    return texts;
}

struct Title {
    double valor = 0, abatimento = 0, multa = 0, moraDiaria = 0;
    std::optional<long long> vencimento; // day
    bool baixado = false;
    double settled = 0; // by the day asked
    bool abateNoAberto = true;
};

long long Day(TDateTime d) { return static_cast<long long>(std::floor(d.value)); }

// Half away from zero, as decimals round: the binary noise of a product goes
// at eight places, then four places, then cents (1.5 % of 332.33 is 4.99).
double Cents(double v) {
    const long long oito = std::llround(v * 1e8);
    const auto passo = [](long long x, long long p) {
        return x >= 0 ? (x + p / 2) / p : -((-x + p / 2) / p);
    };
    return static_cast<double>(passo(passo(oito, 10000), 100)) / 100.0;
}

Title TitleOf(const Statement& st) {
    Title t;
    t.valor = st.getDouble(0);
    t.abatimento = st.getDouble(1);
    t.multa = st.getDouble(2);
    t.moraDiaria = st.getDouble(3);
    if (!st.isNull(4)) t.vencimento = Day(TDateTime(st.getDouble(4)));
    t.baixado = !st.isNull(5);
    t.settled = st.getDouble(6);
    return t;
}

// The titles one read-only run has read (db::Session::readRun): a list asks
// for the same title's values several times a row, and its criteria may ask
// again. Kept only while the run lasts and the connection's change count
// stays; bounded, since most lists ask for each title in one row only.
struct TitleMemo {
    struct Key {
        const Family* family;
        long long key, day;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const {
            return std::hash<long long>{}(k.key * 1000003 + k.day) ^ std::hash<const void*>{}(k.family);
        }
    };
    std::uint64_t run = 0;
    sqlite3_int64 changes = -1;
    std::unordered_map<Key, std::optional<Title>, Hash> titles;
};

constexpr std::string_view kTitleMemo = "ZANTO_FIN.PKG_TITULO";
constexpr std::size_t kTitleMemoLimit = 4096;

// The run's memo, made current; null outside a read-only run.
TitleMemo* MemoOf(sqlite3* db) {
    db::Session& session = db::SessionOf(db);
    if (!session.readRun) return nullptr;
    std::shared_ptr<void>* slot = nullptr;
    for (auto& [name, memo] : session.runMemos)
        if (name == kTitleMemo) slot = &memo;
    if (!slot) slot = &session.runMemos.emplace_back(std::string(kTitleMemo), nullptr).second;
    if (!*slot) *slot = std::make_shared<TitleMemo>();
    auto* memo = static_cast<TitleMemo*>(slot->get());
    const sqlite3_int64 changes = sqlite3_total_changes64(db);
    if (memo->run != session.readRun || memo->changes != changes || memo->titles.size() >= kTitleMemoLimit) {
        memo->titles.clear();
        memo->run = session.readRun;
        memo->changes = changes;
    }
    return memo;
}

// The title with what was settled on or before `day`.
template <const Family& F> std::optional<Title> ReadTitle(sqlite3* db, long long key, long long day) {
    TitleMemo* memo = MemoOf(db);
    if (memo) {
        if (auto it = memo->titles.find({&F, key, day}); it != memo->titles.end()) return it->second;
    }
    std::optional<Title> t;
    {
        Statement st(db, TextsOf<F>().title, kReuse);
        st.bind(1, key).bind(2, day + 1);
        if (st.step()) {
            t = TitleOf(st);
            t->abateNoAberto = F.abateNoAberto;
        }
    }
    if (memo) memo->titles.emplace(TitleMemo::Key{&F, key, day}, t);
    return t;
}

double Owed(const Title& t) {
    if (t.baixado) return 0;
    return std::max(0.0, t.valor - t.abatimento - t.settled);
}

double Open(const Title& t) {
    return t.abateNoAberto ? Owed(t) : t.baixado ? 0 : std::max(0.0, t.valor - t.settled);
}

double Updated(const Title& t, long long day) {
    const double owed = Owed(t);
    if (owed <= 0) return 0;
    long long late = t.vencimento ? day - *t.vencimento : 0;
    return late > 0 ? owed + t.multa + t.moraDiaria * static_cast<double>(late) : owed;
}

// The currency values one read-only run has read: a list asks for the value
// of the same few currencies on the same few days in every row. Kept as the
// title memo is kept.
struct IndexMemo {
    struct Hash {
        std::size_t operator()(const std::pair<long long, long long>& k) const {
            return std::hash<long long>{}(k.first * 1000003 + k.second);
        }
    };
    std::uint64_t run = 0;
    sqlite3_int64 changes = -1;
    std::unordered_map<std::pair<long long, long long>, std::optional<double>, Hash> values;
    std::unordered_map<long long, bool> national;
};

constexpr std::string_view kIndexMemo = "ZANTO_FIN.VALOR_INDICE";

IndexMemo* IndexMemoOf(sqlite3* db) {
    db::Session& session = db::SessionOf(db);
    if (!session.readRun) return nullptr;
    std::shared_ptr<void>* slot = nullptr;
    for (auto& [name, memo] : session.runMemos)
        if (name == kIndexMemo) slot = &memo;
    if (!slot) slot = &session.runMemos.emplace_back(std::string(kIndexMemo), nullptr).second;
    if (!*slot) *slot = std::make_shared<IndexMemo>();
    auto* memo = static_cast<IndexMemo*>(slot->get());
    const sqlite3_int64 changes = sqlite3_total_changes64(db);
    if (memo->run != session.readRun || memo->changes != changes || memo->values.size() >= kTitleMemoLimit) {
        memo->values.clear();
        memo->run = session.readRun;
        memo->changes = changes;
    }
    return memo;
}

std::optional<double> ReadIndexValue(sqlite3* db, long long index, long long day);

// The currency's value on the day: the latest movement on or before it; 1
// for the national currency; Null without a movement.
std::optional<double> IndexValue(sqlite3* db, long long index, long long day) {
    IndexMemo* memo = IndexMemoOf(db);
    if (memo) {
        if (auto it = memo->values.find({index, day}); it != memo->values.end()) return it->second;
    }
    std::optional<double> v = ReadIndexValue(db, index, day);
    if (memo) memo->values.emplace(std::pair{index, day}, v);
    return v;
}

// Whether the currency is the national one.
bool IsNational(sqlite3* db, long long index) {
    IndexMemo* memo = IndexMemoOf(db);
    if (memo) {
        if (auto it = memo->national.find(index); it != memo->national.end()) return it->second;
    }
    Statement st(db, "SELECT 1 FROM ZANTO.CONFIG_ZANTO WHERE MOEDA_NACIONAL = ?1", kReuse);
    st.bind(1, index);
    const bool national = st.step();
    if (memo) memo->national.emplace(index, national);
    return national;
}

std::optional<double> ReadIndexValue(sqlite3* db, long long index, long long day) {
    Statement st(
        db,
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM ZANTO.CONFIG_ZANTO WHERE MOEDA_NACIONAL = ?1) THEN 1 "
        "ELSE (SELECT VALOR FROM ZANTO_FIN.MOVIMENTO_INDICE WHERE CODIGO_INDICE = ?1 "
        "AND DATA_INDICE < ?2 ORDER BY DATA_INDICE DESC LIMIT 1) END",
        kReuse);
    st.bind(1, index).bind(2, day + 1);
    if (!st.step() || st.isNull(0)) return std::nullopt;
    return st.getDouble(0);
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
    auto t = ReadTitle<F>(c.db(), *key, *day);
    if (!t) return c.resultNull();
    double v = M == Measure::Settled ? t->settled : M == Measure::Open ? Open(*t) : Updated(*t, *day);
    c.result(Cents(v));
}

// (title, date, currency): what was settled by the day, in the currency: the
// rows settled by the day, each at its own day's value; a row whose day has
// no value (or 0) counts as it is, and so does every row without a currency.
template <const Family& F> void SettledInCurrency(Call& c) {
    auto key = c.integer(0);
    auto day = DayArgument(c, 1);
    if (!key || !day) return c.resultNull();
    auto index = c.integer(2);
    // Without a currency, or in the national one, every row counts as it is:
    // the sum the title read gives (and the run may have read already).
    if (!index || IsNational(c.db(), *index)) {
        auto t = ReadTitle<F>(c.db(), *key, *day);
        if (!t) return c.resultNull();
        return c.result(Cents(t->settled));
    }
    Statement st(c.db(), TextsOf<F>().rows, kReuse);
    st.bind(1, *key).bind(2, *day + 1);
    if (index)
        st.bind(3, *index);
    else
        st.bind(3, nullptr);
    if (!st.step()) return c.resultNull(); // no such title
    const bool national = !st.isNull(0);
    double sum = 0;
    do {
        double v = st.getDouble(1);
        if (index && !national && !st.isNull(2)) {
            auto rate = IndexValue(c.db(), *index, Day(TDateTime(st.getDouble(2))));
            if (rate && *rate != 0) v /= *rate;
        }
        sum += v;
    } while (st.step());
    c.result(Cents(sum));
}

// (title, date): a receivable title's fine and interest for the day, as its
// updated value counts them: nothing when nothing is owed (to the cent) or
// the title is not yet due; else its MULTA, and MORA_DIARIA for each day past
// the due date. Null for an unknown title.
struct Atraso {
    double multa = 0, moraDiaria = 0;
    long long dias = 0;
};

std::optional<Atraso> AtrasoDoTitulo(Call& c) {
    auto key = c.integer(0);
    auto day = c.date(1);
    if (!key || !day) return std::nullopt;
    const long long dia = Day(*day);
    auto t = ReadTitle<kReceber>(c.db(), *key, dia);
    if (!t) return std::nullopt;
    Atraso a;
    if (!t->vencimento || Cents(Owed(*t)) <= 0 || dia <= *t->vencimento) return a;
    a.dias = dia - *t->vencimento;
    a.multa = t->multa;
    a.moraDiaria = t->moraDiaria;
    return a;
}

void ValorMulta(Call& c) {
    auto a = AtrasoDoTitulo(c);
    if (!a) return c.resultNull();
    c.result(Cents(a->multa));
}

void ValorMora(Call& c) {
    auto a = AtrasoDoTitulo(c);
    if (!a) return c.resultNull();
    c.result(Cents(a->moraDiaria * static_cast<double>(a->dias)));
}

// (title): the part of a settled title no receipt covers; 0 while open.
void ValorCancelado(Call& c) {
    auto key = c.integer(0);
    if (!key) return c.resultNull();
    // An unsettled title cancels nothing. In a run, the title's read at the
    // server's day answers that, and serves the value routines that follow.
    if (MemoOf(c.db())) {
        auto t = ReadTitle<kReceber>(c.db(), *key, Day(ServerNow()));
        if (!t) return c.resultNull();
        if (!t->baixado) return c.result(0.0);
    }
    Statement st(c.db(), TextsOf<kReceber>().received, kReuse);
    st.bind(1, *key);
    if (!st.step()) return c.resultNull();
    const Title t = TitleOf(st);
    if (!t.baixado) return c.result(0.0);
    c.result(Cents(std::max(0.0, t.valor - t.abatimento - t.settled)));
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

const StandInList kRoutinesPkgTitulo{
    {"ZANTO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", 5, &Adapter<FormataNumeroTituloReceber>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", 5, &Adapter<LiberacaoVencimentoPagar>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", 2, &Adapter<TitleValue<kPagar, Measure::Open>>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", 1, &Adapter<TitleValue<kPagar, Measure::Open>>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", 2, &Adapter<TitleValue<kPagar, Measure::Updated>>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", 1, &Adapter<TitleValue<kPagar, Measure::Updated>>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", 2, &Adapter<TitleValue<kPagar, Measure::Settled>>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", 1, &Adapter<TitleValue<kPagar, Measure::Settled>>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", 3, &Adapter<SettledInCurrency<kPagar>>},
    {"ZANTO_FIN.PKG_TITULO_PAGAR.DATA_PAGAMENTO", 1, &Adapter<DataPagamento>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO", 2, &Adapter<TitleValue<kReceber, Measure::Settled>>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", 2, &Adapter<TitleValue<kReceber, Measure::Open>>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", 1, &Adapter<TitleValue<kReceber, Measure::Open>>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", 2, &Adapter<TitleValue<kReceber, Measure::Updated>>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", 1, &Adapter<TitleValue<kReceber, Measure::Updated>>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", 1, &Adapter<ValorCancelado>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", 3, &Adapter<SettledInCurrency<kReceber>>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", 2, &Adapter<ValorMulta>},
    {"ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_MORA", 2, &Adapter<ValorMora>},
    {"ZANTO_FIN.VALOR_INDICE", 2, &Adapter<ValorIndice>},
};

} // namespace
} // namespace zanto::hostdb
