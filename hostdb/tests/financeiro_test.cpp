// The extended due date and the profit-or-loss value of a receivable title.
#include "hostdb/tests/fixture.h"

#include "platform/core/datetime.h"

namespace zanto::hostdb::test {
namespace {

// Returns the day serial that EncodeDate gives, a double whose whole part is the date; the last
// due-date case adds 0.75 to it for a time of day.
double Dia(int y, int m, int d) { return EncodeDate(y, m, d).value; }

// Each case passes 1 and a due date to VENCIMENTO_PRORROGADO and expects the next working day:
// Saturday 14 March moves two days to Monday 16, Sunday 15 moves one day, the Tuesday 21 April
// holiday moves to 22 April, and Friday 25 December moves over the weekend to Monday 28.
TEST_F(HostDb, ExtendedDueDateSkipsWeekendsAndHolidays) {
    struct Caso {
        const char* nome;
        double vencimento, esperado;
    };
    const Caso casos[] = {
        {"a Wednesday stays", Dia(2026, 3, 11), Dia(2026, 3, 11)},
        {"Saturday to Monday", Dia(2026, 3, 14), Dia(2026, 3, 16)},
        {"Sunday to Monday", Dia(2026, 3, 15), Dia(2026, 3, 16)},
        {"a holiday on a Tuesday", Dia(2026, 4, 21), Dia(2026, 4, 22)},
        {"Christmas Friday to Monday", Dia(2026, 12, 25), Dia(2026, 12, 28)},
        {"New Year's Eve Thursday stays", Dia(2026, 12, 31), Dia(2026, 12, 31)},
        {"the time of day goes", Dia(2026, 3, 11) + 0.75, Dia(2026, 3, 11)},
    };
    for (const auto& c : casos)
        EXPECT_TRUE(
            SameValue(CallRoutine(db, "ZANTO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", {1LL, c.vencimento}),
                      c.esperado))
            << c.nome;
    // A NULL due date comes back NULL.
    EXPECT_TRUE(
        SameValue(CallRoutine(db, "ZANTO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", {1LL, Null}), Null));
}

TEST_F(HostDb, ProfitOrLossValueAtTheIndexOfTheDay) {
    // Index 1 is the national currency here, so title 2, whose profit-or-loss index is 1, keeps
    // its 80 unconverted.
    Exec(db, "INSERT INTO ZANTO.CONFIG_ZANTO (MOEDA_NACIONAL) VALUES (1)");
    // One movement of index 2, dated 2 March at 5.1234: title 1 on 5 March gives 100 × 5.1234 =
    // 512.34, while on 1 March, before any movement, it keeps the 100 it holds.
    Exec(db, "INSERT INTO ZANTO_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA_INDICE, VALOR) VALUES (2, " +
                 std::to_string(Dia(2026, 3, 2)) + ", 5.1234)");
    Exec(db, "INSERT INTO ZANTO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR, "
             "VALOR_LUCRO_PERDA, CODIGO_INDICE_LUCRO_PERDA) VALUES (1, 1, 100, 100, 2), (2, 1, 100, 80, 1), "
             "(3, 1, 100, NULL, NULL)");
    const auto valor = [&](long long chave, double dia) {
        return CallRoutine(db, "ZANTO_FIN.VALOR_TITULO_LUCRO_PERDA", {chave, dia});
    };
    EXPECT_TRUE(SameValue(valor(1, Dia(2026, 3, 5)), 512.34));
    EXPECT_TRUE(SameValue(valor(1, Dia(2026, 3, 1)), 100.0)) << "no movement yet: as it is";
    EXPECT_TRUE(SameValue(valor(2, Dia(2026, 3, 5)), 80.0)) << "national currency";
    // Title 3 has neither value nor index and gives 0, not NULL; only a title that does not exist
    // gives NULL.
    EXPECT_TRUE(SameValue(valor(3, Dia(2026, 3, 5)), 0.0));
    EXPECT_TRUE(SameValue(valor(9, Dia(2026, 3, 5)), Null)) << "unknown title";
}

} // namespace
} // namespace zanto::hostdb::test
