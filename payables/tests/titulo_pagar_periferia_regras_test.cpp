// The side screens' rules as tables: the instalment numbers, due dates,
// counts, values and the cost split of a copy.
#include "payables/titulo_pagar_periferia_regras.h"

#include "platform/core/datetime.h"

#include <gtest/gtest.h>

namespace zanto::payables {
namespace {

// Each row is run through DivideNumeroPagar, which splits a title number into prefix, instalment
// and suffix, and through NumerosDasParcelas, which numbers two further copies. A change to the
// split therefore shows in the copies as well. For example, "NF123-1/3" gives prefix NF123,
// instalment 1 and suffix 3, and its copies are NF123-2/3 and NF123-3/3.
TEST(ParcelasPagar, TheNumberSplitAndTheCopiesNumbers) {
    struct Caso {
        const char* numero;
        bool contrato;
        const char* prefixo;
        const char* sufixo;
        const char* parcela;
        // The copy numbers expected for a count of 2, given after the number, the contract-mode
        // flag and the expected split parts.
        std::vector<std::string> copias;
    } casos[] = {
        {"NF123-1/3", false, "NF123", "3", "1", {"NF123-2/3", "NF123-3/3"}},
        {"123-1", false, "123", "", "1", {"123-2", "123-3"}},
        {"100/2", false, "100", "", "2", {"100-3", "100-4"}},
        // no separator: the whole number is the prefix
        {"123", false, "123", "", "1", {"123-2", "123-3"}},
        {"CT-70/A", false, "CT", "A", "70", {"CT-71/A", "CT-72/A"}},
        // an instalment that is no number starts over: 1 outside, 2 in contract mode
        {"DOC-X", false, "DOC", "", "X", {"DOC-1", "DOC-2"}},
        {"DOC-X", true, "DOC", "", "X", {"DOC-2", "DOC-3"}},
        {"A-", false, "A", "", "1", {"A-2", "A-3"}},
    };
    for (const Caso& c : casos) {
        const NumeroPagarDividido d = DivideNumeroPagar(c.numero);
        EXPECT_EQ(d.prefixo, c.prefixo) << c.numero;
        EXPECT_EQ(d.sufixo, c.sufixo) << c.numero;
        EXPECT_EQ(d.parcela, c.parcela) << c.numero;
        // The copies count on from the instalment, so 1 gives 2 and 3 and 70 gives 71 and 72. An
        // empty suffix drops the slash, so "100/2" goes on as "100-3" and "100-4". An instalment
        // that is no number restarts at 1, or at 2 in contract mode.
        EXPECT_EQ(NumerosDasParcelas(c.numero, 2, c.contrato), c.copias) << c.numero;
    }
}

// ProjecaoDias adds the interval once per instalment, counting from the base date. From 10 January
// with 30 days this gives 9 February and then 11 March. DataFixa repeats the base date for each of
// the three instalments.
TEST(ParcelasPagar, DueDatesCountFromTheBaseDate) {
    const TDateTime base = EncodeDate(2025, 1, 10);
    const auto projecao = VencimentosParcelasPagar(RegraVencimentoPagar::ProjecaoDias, base, 2, 30);
    ASSERT_EQ(projecao.size(), 2u);
    EXPECT_EQ(projecao[0].value, EncodeDate(2025, 2, 9).value);
    EXPECT_EQ(projecao[1].value, EncodeDate(2025, 3, 11).value);
    const auto fixa = VencimentosParcelasPagar(RegraVencimentoPagar::DataFixa, base, 3, 30);
    ASSERT_EQ(fixa.size(), 3u);
    for (const TDateTime& d : fixa)
        EXPECT_EQ(d.value, base.value);
    // DiaFixo returns no dates at all; as the message says, that month arithmetic is left to the
    // server.
    EXPECT_TRUE(VencimentosParcelasPagar(RegraVencimentoPagar::DiaFixo, base, 3, 30).empty())
        << "the server's month arithmetic";
}

// TextoQuantidadeParcelas rounds a decimal count written with either separator. So "2.6" and "2,6"
// show 3, and "0,5" shows 1. "0.4" rounds to nothing and shows empty, while text that is no number
// is shown as typed.
TEST(ParcelasPagar, CountsAndTheCountText) {
    struct Caso {
        const char* texto;
        const char* mostrado;
    } textos[] = {{"2.6", "3"}, {"2,6", "3"}, {"0.4", ""},   {"0,5", "1"},
                  {"1", "1"},   {"", ""},     {"abc", "abc"}};
    for (const auto& c : textos)
        EXPECT_EQ(TextoQuantidadeParcelas(c.texto), c.mostrado) << c.texto;
    // InteiroDigitado trims spaces and accepts only a whole number. " 3 " gives 3, while a
    // decimal, empty text, a letter or a bare sign give nullopt.
    struct Inteiro {
        const char* texto;
        std::optional<int> n;
    } inteiros[] = {
        {" 3 ", 3}, {"2,6", std::nullopt}, {"", std::nullopt}, {"x", std::nullopt}, {"-", std::nullopt}};
    for (const auto& c : inteiros)
        EXPECT_EQ(InteiroDigitado(c.texto), c.n) << c.texto;
}

// With a contract the title counts as the first of the 4 instalments, so 3 copies follow. The
// remainder is 1000 - 4 × 300 = -200, and the last copy comes to 300 + (-200) = 100 while the
// others keep the title value.
TEST(ParcelasPagar, TheSeriesAndTheValueOfEachCopy) {
    // contract 1000.00, title 300.00, count 4: copies 300, 300, 100
    const SerieParcelasPagar contrato = SerieDeParcelas(4, 300, 1000.0);
    EXPECT_EQ(contrato.copias, 3);
    ASSERT_TRUE(contrato.resto);
    EXPECT_DOUBLE_EQ(*contrato.resto, -200);
    const double esperados[] = {300, 300, 100};
    for (int i = 1; i <= 3; ++i)
        EXPECT_DOUBLE_EQ(ValorDaParcela(contrato, 4, i, 300, false, std::nullopt), esperados[i - 1]) << i;
    // A count of 1 makes no copies.
    EXPECT_EQ(SerieDeParcelas(1, 300, 300.0).copias, 0) << "the title is the only instalment";

    // Without a contract the copies equal the count (3 for 3) and there is no remainder to apply.
    const SerieParcelasPagar avulsa = SerieDeParcelas(3, 300, std::nullopt);
    EXPECT_EQ(avulsa.copias, 3);
    EXPECT_FALSE(avulsa.resto);
    // the invoice's remainder on the last copy: 1000.00 with 900.00 covered
    EXPECT_DOUBLE_EQ(ValorDaParcela(avulsa, 3, 3, 300, false, 100.0), 100);
    EXPECT_DOUBLE_EQ(ValorDaParcela(avulsa, 3, 2, 300, false, 100.0), 300) << "only the last copy";
    EXPECT_DOUBLE_EQ(ValorDaParcela(avulsa, 3, 3, 300, false, 0.0), 300) << "covered: the title value";
    EXPECT_DOUBLE_EQ(ValorDaParcela(avulsa, 3, 3, 300, false, -50.0), 300);
    EXPECT_DOUBLE_EQ(ValorDaParcela(avulsa, 3, 3, 300, true, 100.0), 300) << "a forecast keeps the value";
}

// No copy of 0 or less: a contract series whose last copy would not stay
// above 0 is refused, naming the largest count that keeps every copy above 0.
TEST(ParcelasPagar, ASeriesWithACopyOfZeroOrLessIsRefused) {
    // The refusal prefix. The largest allowed count and " parcela(s)." follow it.
    const std::string maximo = "A última parcela ficaria com valor zero ou negativo! Informe no máximo ";
    struct Caso {
        const char* nome;
        int quantidade;
        double valor;
        std::optional<double> contrato;
        bool previsao;
        std::optional<std::string> recusa;
    };
    // The last copy is the contract less the earlier ones: 1000 - 4 × 300 = -200 in 5, so 4 is the
    // most. 900 in 4 leaves 0.00 and is refused with 3. 333.34 in 4 leaves 1000 - 1000.02 and is
    // refused, while 333.33 leaves one cent and passes. A count of 1 has no copies and passes even
    // above the contract. Forecasts and titles without a contract are never refused here.
    const std::vector<Caso> casos{
        {"1000/300 in 4: 300, 300, 100", 4, 300, 1000.0, false, std::nullopt},
        {"1000/300 in 5: -200", 5, 300, 1000.0, false, maximo + "4 parcela(s)."},
        {"900/300 in 4: 0.00", 4, 300, 900.0, false, maximo + "3 parcela(s)."},
        {"900/300 in 3: 300 on the last", 3, 300, 900.0, false, std::nullopt},
        {"one cent left", 4, 333.33, 1000.0, false, std::nullopt},
        {"nothing left", 4, 333.34, 1000.0, false, maximo + "3 parcela(s)."},
        {"the title alone", 1, 300, 100.0, false, std::nullopt},
        {"a title above the contract in 2", 2, 300, 100.0, false, maximo + "1 parcela(s)."},
        {"a forecast takes V on every copy", 9, 300, 1000.0, true, std::nullopt},
        {"outside a contract", 9, 300, std::nullopt, false, std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RecusaSerieDeParcelas(c.quantidade, c.valor, c.contrato, c.previsao), c.recusa) << c.nome;
}

// CustosDaParcela keeps the source rows when their sum equals the copy. Otherwise it scales them
// in proportion and rounds to cents, with the cent left over landing on the last row: 100 over
// three equal rows gives 33.33, 33.33 and 33.34. A zero total gives zeros, and no rows give no
// rows.
TEST(ParcelasPagar, TheCostRowsOfACopyAddUpToItsValue) {
    struct Caso {
        std::vector<double> origem;
        double copia;
        std::vector<double> esperado;
    } casos[] = {
        {{1000, 500}, 1500, {1000, 500}},  // equal sums: as they are
        {{200, 100}, 100, {66.67, 33.33}}, // in proportion, not 200 and -100
        {{100, 100, 100}, 100, {33.33, 33.33, 33.34}},
        {{10.01}, 3, {3}},
        {{0, 0}, 50, {0, 0}}, // nothing to split by
        {{}, 50, {}},
    };
    for (const Caso& c : casos) {
        const auto r = CustosDaParcela(c.origem, c.copia);
        ASSERT_EQ(r.size(), c.esperado.size());
        for (std::size_t k = 0; k < r.size(); ++k)
            EXPECT_NEAR(r[k], c.esperado[k], 0.001) << c.copia << " row " << k;
    }
}

} // namespace
} // namespace zanto::payables

namespace zanto::payables {
namespace {

// SaidaDoTipoOcorrencia turns an occurrence kind into the complement field's state. A "V" kind
// disables the field and fills it with "."; a "D" kind enables it with a date mask. A "C" kind
// copies the document number (field U) or the bank text (field R), or disables the field with the
// button colour and "." for G. A 0 in the fourth field disables the complement with the menu
// colour; a 0 in the fifth refuses and changes nothing; a missing kind changes nothing.
TEST(OcorrenciasPagar, TheKindsExitAsATable) {
    struct Caso {
        const char* nome;
        std::optional<TipoOcorrenciaPagar> tipo;
        bool recusa;
        std::optional<bool> habilitado;
        CorComplemento cor;
        MascaraComplemento mascara;
        std::optional<std::string> texto;
        std::optional<std::string> complemento;
    } casos[] = {
        {"V", TipoOcorrenciaPagar{"SEM", "V", "", 1, 1}, false, false, CorComplemento::Janela,
         MascaraComplemento::Mantem, std::nullopt, "."},
        {"D", TipoOcorrenciaPagar{"DATA", "D", "", 1, 1}, false, true, CorComplemento::Janela,
         MascaraComplemento::Data, std::nullopt, std::nullopt},
        {"C with U", TipoOcorrenciaPagar{"NUM", "C", "U", 1, 1}, false, true, CorComplemento::Janela,
         MascaraComplemento::Nenhuma, "NF-1001", std::nullopt},
        {"C with R", TipoOcorrenciaPagar{"BANCO", "C", "R", 1, 1}, false, true, CorComplemento::Janela,
         MascaraComplemento::Nenhuma, "00012345", std::nullopt},
        {"C with G", TipoOcorrenciaPagar{"G", "C", "G", 1, 1}, false, false, CorComplemento::Botao,
         MascaraComplemento::Nenhuma, ".", std::nullopt},
        {"C, other field", TipoOcorrenciaPagar{"C", "C", "X", 1, 1}, false, true, CorComplemento::Janela,
         MascaraComplemento::Nenhuma, std::nullopt, std::nullopt},
        {"free text keeps the mask", TipoOcorrenciaPagar{"T", "T", "", 1, 1}, false, true,
         CorComplemento::Janela, MascaraComplemento::Mantem, std::nullopt, std::nullopt},
        {"no complement", TipoOcorrenciaPagar{"N", "D", "", 0, 1}, false, false, CorComplemento::Menu,
         MascaraComplemento::Mantem, std::nullopt, "."},
        {"not the user's", TipoOcorrenciaPagar{"R", "D", "", 1, 0}, true, std::nullopt,
         CorComplemento::Mantem, MascaraComplemento::Mantem, std::nullopt, std::nullopt},
        {"no such kind", std::nullopt, false, std::nullopt, CorComplemento::Mantem,
         MascaraComplemento::Mantem, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        // The two texts are what a "C" kind copies for field U and for field R.
        const SaidaTipoOcorrencia s = SaidaDoTipoOcorrencia(c.tipo, "NF-1001", "00012345");
        EXPECT_EQ(s.recusa, c.recusa) << c.nome;
        EXPECT_EQ(s.habilitado, c.habilitado) << c.nome;
        EXPECT_EQ(s.cor, c.cor) << c.nome;
        EXPECT_EQ(s.mascara, c.mascara) << c.nome;
        EXPECT_EQ(s.texto, c.texto) << c.nome;
        EXPECT_EQ(s.complemento, c.complemento) << c.nome;
        // The description is always the kind's own, or empty when there is no kind.
        EXPECT_EQ(s.descricao, c.tipo ? c.tipo->descricao : "") << c.nome;
    }
}

// ConfereComplemento returns nullopt when it accepts. An empty complement is refused for every
// kind. A "D" complement needs eight digits as day, month and year forming a real date, so 29
// February passes in 2024 but not in 2023. An "N" complement takes an optional minus and a comma
// decimal with digits after it, but no point and no space.
TEST(OcorrenciasPagar, TheComplementChecks) {
    struct Caso {
        const char* complemento;
        const char* tipo;
        const char* mensagem; // empty: accepted
    } casos[] = {
        {"", "V", kInformeComplemento},
        {"", "D", kInformeComplemento},
        {".", "V", ""},
        {"01022024", "D", ""},
        {"29022024", "D", ""},
        {"29022023", "D", kComplementoDataInvalida},
        {"31022024", "D", kComplementoDataInvalida},
        {"0102202", "D", kComplementoDataInvalida},
        {"01/02/2024", "D", kComplementoDataInvalida},
        {"150,00", "N", ""},
        {"1500,25", "N", ""},
        // The title's save sums these with TO_NUMBER, which takes no thousands' point.
        {"1.500,25", "N", kComplementoNumeroInvalido},
        {"1.500", "N", kComplementoNumeroInvalido},
        {"1 500,25", "N", kComplementoNumeroInvalido},
        {"-3", "N", ""},
        {"abc", "N", kComplementoNumeroInvalido},
        {"1.5", "N", kComplementoNumeroInvalido},
        {"12,", "N", kComplementoNumeroInvalido},
        {"qualquer texto", "T", ""},
    };
    for (const Caso& c : casos) {
        const auto m = ConfereComplemento(c.complemento, c.tipo);
        EXPECT_EQ(m.value_or(""), c.mensagem) << c.complemento << " " << c.tipo;
    }
}

// An occurrence whose description starts with "(CVF)", with origin "A" and the invoice flag set,
// can't be deleted. An updating kind (fourth field 1) is refused unless it falls in the same whole
// second as the last one. So 0.4 s and 0.7 s pass, but 0.7 s and 1.2 s are refused although only
// half a second apart.
TEST(OcorrenciasPagar, TheDeleteOrder) {
    const TDateTime t1 = EncodeDateTime(2025, 1, 20, 10, 0, 0);
    const TDateTime t2 = EncodeDateTime(2025, 1, 21, 9, 30, 0);
    // TDateTime counts in days, so seconds are divided by 86400.
    const TDateTime t2MesmoSegundo = TDateTime(t2.value + 0.4 / 86400);
    // The server's clock carries milliseconds; the second is what counts.
    const auto aos = [&](double segundos) { return TDateTime(t2.value + segundos / 86400); };
    struct Caso {
        const char* nome;
        OcorrenciaParaExcluir o;
        std::optional<TDateTime> ultima;
        const char* mensagem;
    } casos[] = {
        {"the fixed-days rule's", {true, "A", "(CVF) vencimento 10", 0, t1}, t2, kOcorrenciaGeradaCVF},
        {"(CVF) without invoice", {false, "A", "(CVF) x", 0, t1}, t2, ""},
        {"(CVF) of another origin", {true, "M", "(CVF) x", 0, t1}, t2, ""},
        {"(CVF) not at the start", {true, "A", " (CVF)", 0, t1}, t2, ""},
        {"an older updating one", {false, "", "", 1, t1}, t2, kOcorrenciaForaDeOrdem},
        {"the newest updating one", {false, "", "", 1, t2}, t2, ""},
        {"two in one second", {false, "", "", 1, t2MesmoSegundo}, t2, ""},
        {"two in one second across its half", {false, "", "", 1, aos(0.4)}, aos(0.7), ""},
        {"the last millisecond of the second", {false, "", "", 1, aos(0.001)}, aos(0.999), ""},
        {"the second before, half a second apart",
         {false, "", "", 1, aos(0.7)},
         aos(1.2),
         kOcorrenciaForaDeOrdem},
        {"a kind that updates nothing", {false, "", "", 0, t1}, t2, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ConfereOrdemExclusao(c.o, c.ultima).value_or(""), c.mensagem) << c.nome;
}

} // namespace
} // namespace zanto::payables
