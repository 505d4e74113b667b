// The working-capital loan's rules: the contract's amortization, the
// schedule's amounts and dates, the checks before generating and the
// interest pass decisions.
#include "contracts/capital_giro_regras.h"

#include "platform/core/format.h"

#include <gtest/gtest.h>

using namespace zanto;
using namespace zanto::contracts;

namespace {

// Checks the working-capital loan rules through table-driven cases. It covers the contract
// amortization from CalculaCapitalGiro, the schedule's amounts, refusal and due dates from
// CronogramaCapitalGiro, the first failing field from ValidaCamposCapitalGiro, the type's title
// settings, and one interest run in PassagemJuros. Each case carries its inputs and expected
// result, and mismatches print the inputs. PassagemJuros keeps state between Proximo calls, so its
// rows must run in their listed order on one object.
Currency Reais(double v) { return Currency::FromDouble(v); }

TEST(CapitalGiro, ContractAmortizationRoundsHalfToEven) {
    const struct {
        Variant valor, prazo, juros;
        double amortizacao, parcela;
    } casos[] = {
        {1000.0, 12, Variant{}, 83.33, 83.33},
        {2.0, 3, 0.5, 0.67, 1.17},
        {0.25, 2, Variant{}, 0.12, 0.12}, // 0.125: the even cent, not 0.13
        {0.75, 2, Variant{}, 0.38, 0.38},
        {500.0, Variant{}, Variant{}, 500, 500}, // empty term counts as one month
        {500.0, 0, Variant{}, 500, 500},
        {Variant{}, 12, Variant{}, 0, 0},
    };
    for (const auto& c : casos) {
        // Case {2.0, 3, 0.5}: 2/3 = 0.666… gives an amortization of 0.67, and the instalment is
        // 0.67 + 0.5 = 1.17. An empty value gives 0, and an empty or zero term divides by one.
        AmortizacaoContrato a = CalculaCapitalGiro(c.valor, c.prazo, c.juros);
        EXPECT_DOUBLE_EQ(a.amortizacao, c.amortizacao) << c.valor.toString() << "/" << c.prazo.toString();
        EXPECT_DOUBLE_EQ(a.parcela, c.parcela) << c.valor.toString() << "/" << c.prazo.toString();
        EXPECT_EQ(a.taxa, 0);
        EXPECT_EQ(a.jurosApropriar, 0);
        EXPECT_EQ(a.prazo, c.prazo);
    }
}

// Flattens a schedule to doubles, so a whole schedule compares with one vector equality.
std::vector<double> Amortizacoes(const Cronograma& c) {
    std::vector<double> v;
    for (const auto& p : c.parcelas)
        v.push_back(p.amortizacao.toDouble());
    return v;
}

TEST(CapitalGiro, ScheduleAmountsPutTheRemainderOnTheLast) {
    const TDateTime d = EncodeDate(2026, 3, 10);
    Cronograma doze = CronogramaCapitalGiro(Reais(1000), 12, d);
    ASSERT_TRUE(doze.recusa.empty());
    // 1000/12 = 83.333… gives 83.33 for the first eleven. The last takes 1000 − 11·83.33 = 83.37.
    std::vector<double> esperado(11, 83.33);
    esperado.push_back(83.37);
    EXPECT_EQ(Amortizacoes(doze), esperado);

    // 2/3 rounds to 0.67 twice, and the last takes 2 − 1.34 = 0.66.
    EXPECT_EQ(Amortizacoes(CronogramaCapitalGiro(Reais(2), 3, d)), (std::vector<double>{0.67, 0.67, 0.66}));
    // halves of a cent go away from zero here (the contract's field goes to even)
    EXPECT_EQ(Amortizacoes(CronogramaCapitalGiro(Reais(0.25), 2, d)), (std::vector<double>{0.13, 0.12}));
    // A one-month schedule puts the whole value on instalment 1, due on the given first date.
    Cronograma um = CronogramaCapitalGiro(Reais(1234.56), 1, d);
    ASSERT_EQ(um.parcelas.size(), 1u);
    EXPECT_EQ(um.parcelas[0].numero, 1);
    EXPECT_EQ(um.parcelas[0].vencimento, d);
    EXPECT_EQ(um.parcelas[0].amortizacao, Reais(1234.56));
}

TEST(CapitalGiro, ASplitLeavingTheLastNegativeIsRefused) {
    // 0.10/12 ≈ 0.0083 rounds to 0.01 for eleven instalments, leaving 0.10 − 0.11 = −0.01 for the
    // last. The schedule is refused with no instalments, and the message shows the value with a
    // decimal comma.
    Cronograma c = CronogramaCapitalGiro(Reais(0.10), 12, EncodeDate(2026, 1, 5));
    EXPECT_TRUE(c.parcelas.empty());
    EXPECT_EQ(c.recusa,
              "Atenção! O Valor Bruto de 0,10 não se divide em 12 parcelas: a última ficaria negativa. "
              "Por favor, verifique o Valor Bruto e o Prazo.");
    // eleven 0.00 and 0.05 is a split, though odd
    EXPECT_EQ(CronogramaCapitalGiro(Reais(0.05), 12, EncodeDate(2026, 1, 5)).parcelas.back().amortizacao,
              Reais(0.05));
}

TEST(CapitalGiro, DueDatesMonthByMonthFromThePreviousOne) {
    const struct {
        TDateTime primeiro;
        std::vector<TDateTime> esperado;
    } casos[] = {
        {EncodeDate(2027, 1, 31),
         {EncodeDate(2027, 1, 31), EncodeDate(2027, 2, 28), EncodeDate(2027, 3, 28),
          EncodeDate(2027, 4, 28)}},
        // February has 28 days also in a leap year, and the 28th stays
        {EncodeDate(2028, 1, 31),
         {EncodeDate(2028, 1, 31), EncodeDate(2028, 2, 28), EncodeDate(2028, 3, 28),
          EncodeDate(2028, 4, 28)}},
        {EncodeDate(2026, 10, 31),
         {EncodeDate(2026, 10, 31), EncodeDate(2026, 11, 30), EncodeDate(2026, 12, 30),
          EncodeDate(2027, 1, 30)}},
    };
    for (const auto& c : casos) {
        // Each due date is the previous one plus a month, not the first plus n months, so once the
        // day is cut to 28 or 30 it stays there.
        Cronograma cr = CronogramaCapitalGiro(Reais(100), 4, c.primeiro);
        std::vector<TDateTime> datas;
        for (const auto& p : cr.parcelas)
            datas.push_back(p.vencimento);
        EXPECT_EQ(datas, c.esperado) << DateToStr(c.primeiro);
    }
}

// The complete record gives no refusal. Each case changes one field through a member pointer, so
// exactly that check should fire.
TEST(CapitalGiro, FieldChecksInTheirOrder) {
    const CamposCapital completo{12, 1000.0, EncodeDate(2026, 1, 5), EncodeDate(2026, 1, 6), 7, 237};
    EXPECT_FALSE(ValidaCamposCapitalGiro(completo));
    const struct {
        Variant CamposCapital::*campo;
        Variant valor;
        CampoCapital esperado;
        const char* mensagem;
    } casos[] = {
        {&CamposCapital::prazo, Variant{}, CampoCapital::Prazo, kMsgInformePrazo},
        {&CamposCapital::prazo, 0, CampoCapital::Prazo, kMsgInformePrazo},
        {&CamposCapital::valor, -1.0, CampoCapital::Valor, kMsgInformeValorBruto},
        {&CamposCapital::data, Variant{}, CampoCapital::Data, kMsgInformeDataEmissao},
        {&CamposCapital::dataCredito, TDateTime(0), CampoCapital::DataCredito, kMsgInformeDataCredito},
        // the chosen account's key decides, so "12345-6" typed is no refusal
        {&CamposCapital::contaCorrente, Variant{}, CampoCapital::ContaCorrente, kMsgInformeContaCorrente},
        {&CamposCapital::contaCorrente, "abc", CampoCapital::ContaCorrente, kMsgInformeContaCorrente},
        {&CamposCapital::banco, 0, CampoCapital::Banco, kMsgInformeBanco},
    };
    for (const auto& c : casos) {
        CamposCapital campos = completo;
        // A TDateTime of zero counts as a missing credit date, like an empty Variant.
        campos.*c.campo = c.valor;
        auto r = ValidaCamposCapitalGiro(campos);
        ASSERT_TRUE(r) << c.mensagem;
        EXPECT_EQ(r->campo, c.esperado);
        EXPECT_EQ(r->mensagem, c.mensagem);
    }
    // A default record fails every check, and the term is reported because it is checked first.
    CamposCapital vazio;
    EXPECT_EQ(ValidaCamposCapitalGiro(vazio)->campo, CampoCapital::Prazo); // the first one wins
}

// An empty string means accepted. Each missing or zero setting has its own message, and with all
// three missing the supplier's is reported.
TEST(CapitalGiro, TypeTitleSettings) {
    EXPECT_EQ(RecusaTipoContratoTitulo({10, 300, "CG"}), "");
    EXPECT_EQ(RecusaTipoContratoTitulo({Variant{}, 300, "CG"}), kMsgTipoSemFornecedor);
    EXPECT_EQ(RecusaTipoContratoTitulo({10, 0, "CG"}), kMsgTipoSemConta);
    EXPECT_EQ(RecusaTipoContratoTitulo({10, 300, Variant{}}), kMsgTipoSemPrefixo);
    EXPECT_EQ(RecusaTipoContratoTitulo({Variant{}, Variant{}, Variant{}}), kMsgTipoSemFornecedor);
}

// Row by row: a blank formula is skipped without counting. The first missing index warns, and
// later ones, 0.0 included, do not. The counter numbers only the evaluations, giving 1 and then 2.
TEST(CapitalGiro, InterestPassWarnsOncePerRunAndCountsTraceFiles) {
    PassagemJuros run;
    const struct {
        const char* formula;
        Variant cdi;
        AcaoJuros acao;
        bool avisa;
        int contador;
    } linhas[] = {
        {"  ", 0.05, AcaoJuros::SemFormula, false, 0},
        {"VALOR_CDI*2", Variant{}, AcaoJuros::SemIndice, true, 0},
        {"VALOR_CDI*2", 0.05, AcaoJuros::Avalia, false, 1},
        {"VALOR_CDI*2", 0.0, AcaoJuros::SemIndice, false, 0}, // warned already
        {"VALOR_CDI*2", 0.06, AcaoJuros::Avalia, false, 2},
    };
    // Only this one object is used across the rows, so reordering them changes the expected
    // warnings and counts.
    for (const auto& l : linhas) {
        PassoJuros p = run.Proximo(l.formula, l.cdi);
        EXPECT_EQ(p.acao, l.acao) << l.formula << " " << l.cdi.toString();
        EXPECT_EQ(p.avisa, l.avisa) << l.formula << " " << l.cdi.toString();
        EXPECT_EQ(p.contador, l.contador) << l.formula << " " << l.cdi.toString();
    }
    // A fresh object starts with no warning given and a counter of zero.
    PassagemJuros nova; // a new run warns and counts again
    EXPECT_TRUE(nova.Proximo("X", Variant{}).avisa);
    EXPECT_EQ(nova.Proximo("X", 1.0).contador, 1);

    // The trace file's name is the folder with the evaluation number appended, as
    // calculos_juros_cg3.xls for 3.
    EXPECT_EQ(ArquivoRastroJuros("/tmp/z/", 3), "/tmp/z/calculos_juros_cg3.xls");
    EXPECT_EQ(MsgSemIndice(EncodeDate(2026, 12, 16)),
              "É Necessário informar a movimentação do indice na data (16/12/2026)");
    EXPECT_EQ(
        MsgFormulaComErros(4, "CDI mais spread"),
        "Fórmula 4 - CDI mais spread está com erros. Por favor, acessar o cadastro de fórmulas e corrigir o "
        "problema");
}

} // namespace
