// Table tests of the settlement's pure rules.
#include "settlement/Recebimento_Regras.h"

#include "platform/core/datetime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zanto::settlement {
namespace {

// Checks the settlement's pure rules case by case, each test comparing a function's result with a
// table of expected values. Small helpers build the inputs. R and C turn doubles into Currency,
// Titulo makes a 200.00 open title, and Largura and Quebra stand in for the text measuring and
// wrapping a report would supply. Amounts, cent rounding, SQL fragments and user messages are
// compared exactly, so a change in wording, spacing or rounding fails here and the tables must
// change with the rule.
Currency R(double v) { return Currency::FromDouble(v); }

// The settlement date for every row; kBase + 5 is five days later and kBase + 0.75 is a time of
// day on the same date.
const TDateTime kBase = EncodeDate(2026, 3, 16);

// ---- work rows --------------------------------------------------------------

TituloAberto Titulo(double diasAtraso) {
    // Open 200.00 with a 2.00 fine and 0.50 interest; the updated 202.50 is their sum, so tests
    // can show that the net ignores the updated value.
    TituloAberto t;
    t.sequencial = 7;
    t.valorAberto = R(200);
    t.valorAtualizado = R(202.5);
    t.valorMulta = R(2);
    t.valorMora = R(0.5);
    t.diasAtraso = diasAtraso;
    return t;
}

TEST(PreparaLinha, AdditionsFollowTheFlagsOnlyWhenLate) {
    // Flags put the fine in addition 1 and the interest in addition 2; the days late decide
    // whether either applies, so 10 days give 2.00 and 0.50, and 0 or negative days give nothing.
    ParametrosRecebimento p;
    p.acrescimo1Multa = true;
    p.acrescimo2Mora = true;
    struct {
        const char* nome;
        double dias;
        double acr1, acr2;
    } casos[] = {
        {"10 days late", 10, 2.00, 0.50},
        {"on time", 0, 0, 0},
        {"paid ahead", -3, 0, 0},
    };
    for (const auto& c : casos) {
        // The 5 is the kind code the row keeps, "B" the kind letter, and false means this is not a
        // full return.
        auto l = PreparaLinha(Titulo(c.dias), p, kBase, 5, "B", false);
        EXPECT_EQ(l.acrescimo1, R(c.acr1)) << c.nome;
        EXPECT_EQ(l.acrescimo2, R(c.acr2)) << c.nome;
        EXPECT_EQ(l.valorBruto, R(200)) << c.nome;
        EXPECT_EQ(l.valorLiquido, R(200 + c.acr1 + c.acr2)) << c.nome;
    }
    // Both amounts on one addition add up.
    p.acrescimo1Mora = true;
    // With acrescimo1Mora also set, addition 1 carries the fine plus the interest: 2.00 + 0.50 =
    // 2.50.
    EXPECT_EQ(PreparaLinha(Titulo(10), p, kBase, 5, "B", false).acrescimo1, R(2.5));
}

TEST(PreparaLinha, EarlyPaymentDiscountUpToItsDateAndRebateAlways) {
    ParametrosRecebimento p;
    // Discount 1 is the percentage discount up to its date; discount 2 is the rebate, which
    // applies whatever the date.
    p.desconto1DescontoAte = true;
    p.desconto2Abatimento = true;
    struct {
        const char* nome;
        TDateTime dataDesconto;
        double desc1;
    } casos[] = {
        {"on the discount date", kBase, 10.00},
        {"discount date ahead", kBase + 5, 10.00},
        {"a day later", kBase - 1, 0},
        {"no discount date", TDateTime{}, 0},
    };
    // 10.00 is 5 % of 200. It is given when the discount date is on or after the settlement day,
    // and an empty date gives nothing.
    for (const auto& c : casos) {
        auto t = Titulo(0);
        t.descontoPercentual = 5;
        t.dataDesconto = c.dataDesconto;
        t.abatimento = R(3);
        auto l = PreparaLinha(t, p, kBase + 0.75, 5, "B", false); // the time of day does not count
        EXPECT_EQ(l.desconto1, R(c.desc1)) << c.nome;
        EXPECT_EQ(l.desconto2, R(3)) << c.nome;
    }
}

// The row offers only the rebate earlier receipts did not take in the
// discounts that carry it, never below nothing, in the discount(s) the flags
// name.
TEST(PreparaLinha, OffersOnlyTheRebateEarlierReceiptsLeft) {
    struct {
        const char* nome;
        double abatimento, tomado, oferecido;
    } casos[] = {
        {"no receipt yet", 5.25, 0, 5.25},
        {"taken whole", 5.25, 5.25, 0},
        {"part taken", 5.25, 2.00, 3.25},
        {"more typed before", 5.25, 10.00, 0},
        {"a residue below the cent", 5.25, 5.249999, 0},
        {"no rebate", 0, 1.00, 0},
    };
    for (const auto& c : casos) {
        // Each case runs with the rebate on discount 1 and then on discount 2; the other discount
        // must stay at zero, and the net drops by exactly what is offered.
        for (int desconto : {1, 2}) {
            auto t = Titulo(0);
            t.abatimento = R(c.abatimento);
            t.abatimentoTomado = R(c.tomado);
            ParametrosRecebimento p;
            p.desconto1Abatimento = desconto == 1;
            p.desconto2Abatimento = desconto == 2;
            auto l = PreparaLinha(t, p, kBase, 5, "B", false);
            EXPECT_EQ(desconto == 1 ? l.desconto1 : l.desconto2, R(c.oferecido)) << c.nome << ' ' << desconto;
            EXPECT_EQ(desconto == 1 ? l.desconto2 : l.desconto1, R(0)) << c.nome << ' ' << desconto;
            EXPECT_EQ(l.valorLiquido, R(200 - c.oferecido)) << c.nome << ' ' << desconto;
        }
    }
}

// The net is gross plus additions minus discounts whatever the updated value
// beside it, and so the same for every kind.
TEST(PreparaLinha, NetIsGrossPlusAdditionsMinusDiscountsForEveryKind) {
    struct {
        const char* nome;
        double aberto, atualizado, dias, percentual;
        bool multa, descontoAte;
        double acr1, desc1, liquido;
    } casos[] = {
        {"5 % up to today", 100.75, 100.75, 0, 5, false, true, 0, 5.04, 95.71},
        {"late, flags off", 200, 202.50, 10, 0, false, false, 0, 0, 200},
        {"late, fine on", 200, 202.50, 10, 0, true, false, 2, 0, 202},
        {"1.5 % of 332.33 rounds once", 332.33, 332.33, 0, 1.5, false, true, 0, 4.99, 327.34},
    };
    for (const auto& c : casos) {
        TituloAberto t;
        t.valorAberto = R(c.aberto);
        t.valorAtualizado = R(c.atualizado);
        t.valorMulta = R(2);
        t.diasAtraso = c.dias;
        t.descontoPercentual = c.percentual;
        t.dataDesconto = kBase;
        ParametrosRecebimento p;
        p.acrescimo1Multa = c.multa;
        p.desconto1DescontoAte = c.descontoAte;
        // With no full return, every kind letter must produce the same row.
        for (const char* tipo : {"B", "C", "V", "D", "F", "N"}) {
            auto l = PreparaLinha(t, p, kBase, 1, tipo, false);
            EXPECT_EQ(l.acrescimo1, R(c.acr1)) << c.nome << ' ' << tipo;
            EXPECT_EQ(l.desconto1, R(c.desc1)) << c.nome << ' ' << tipo;
            EXPECT_EQ(l.valorLiquido, R(c.liquido)) << c.nome << ' ' << tipo;
        }
    }
}

TEST(PercentualEmCentavos, DecimalProductRoundedHalfAwayToFourPlacesThenCents) {
    struct {
        double base, percentual, centavos;
    } casos[] = {
        {332.33, 1.5, 4.99}, {100.75, 5, 5.04}, {200, 5, 10},
        {0.01, 50, 0.01},    {0.01, 49, 0},     {1000, 0.033, 0.33},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PercentualEmCentavos(R(c.base), c.percentual), R(c.centavos))
            << c.base << " x " << c.percentual;
}

// With true (a full return), D, F and N lose their amounts and accounts but keep the kind code and
// date; B keeps its amounts, and D without a full return keeps its fine.
TEST(PreparaLinha, FullReturnZeroesOnlyTheDirectKinds) {
    ParametrosRecebimento p;
    p.contaAcrescimo1 = "3.1.1";
    p.contaDesconto2 = "3.2.2";
    p.acrescimo1Multa = true;
    for (const char* tipo : {"D", "F", "N"}) {
        auto l = PreparaLinha(Titulo(10), p, kBase, 9, tipo, true);
        EXPECT_EQ(l.valorBruto, Currency{}) << tipo;
        EXPECT_EQ(l.valorLiquido, Currency{}) << tipo;
        EXPECT_EQ(l.acrescimo1, Currency{}) << tipo;
        EXPECT_EQ(l.contaCa1, "") << tipo;
        EXPECT_EQ(l.contaCd2, "") << tipo;
        EXPECT_EQ(l.codigoTipoBaixa, 9) << tipo;
        EXPECT_EQ(l.data, kBase) << tipo;
    }
    auto banco = PreparaLinha(Titulo(10), p, kBase, 9, "B", true);
    EXPECT_EQ(banco.valorBruto, R(200));
    EXPECT_EQ(banco.contaCa1, "3.1.1");
    auto parcial = PreparaLinha(Titulo(10), p, kBase, 9, "D", false);
    EXPECT_EQ(parcial.acrescimo1, R(2));
}

TEST(ContaVazia, EmptyBlankAndZeroAreNoAccount) {
    // An empty or blank text, or one made only of zeros with optional blanks, counts as no
    // account.
    for (const char* c : {"", "   ", "0", " 00 "})
        EXPECT_TRUE(ContaVazia(c)) << '"' << c << '"';
    for (const char* c : {"1", "3.1.1", "10"})
        EXPECT_FALSE(ContaVazia(c)) << c;
}

// ---- criteria -----------------------------------------------------------------

TEST(Criterios, SqlAdditionsPerCriterion) {
    // Fragments are compared to the character, spaces and newlines included, because they are
    // appended to the query text.
    EXPECT_EQ(AcrescimoCriterio(Criterio::Periodo, 0), " AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) ");
    EXPECT_EQ(
        AcrescimoCriterio(Criterio::Cliente, 12),
        "AND CODIGO_CLIENTE = :codigo \n"
        "AND TO_CHAR(Data_Vencimento, 'MM') = DECODE( :MES, 0, TO_CHAR(Data_Vencimento, 'MM'), :MES ) ");
    EXPECT_EQ(AcrescimoCriterio(Criterio::Representante, 3).substr(0, 34),
              "AND CODIGO_REPRESENTANTE = :codigo");
    // A zero second argument with Cliente, and Chave with any value, add nothing.
    EXPECT_EQ(AcrescimoCriterio(Criterio::Cliente, 0), "");
    EXPECT_EQ(AcrescimoCriterio(Criterio::Chave, 5), "");
}

TEST(Criterios, KeysGatheredOneByOne) {
    std::string c;
    // Each call appends one key, with a comma only between keys, and whole doubles print without
    // decimals.
    for (double k : {101.0, 7.0, 250.0})
        c = IncluiChave(c, k);
    EXPECT_EQ(c, "101,7,250");
    EXPECT_EQ(AcrescimoChaves(c), "AND SEQUENCIAL_TITULO_RECEBER IN (101,7,250)");
}

TEST(Criterios, MonthAndPeriod) {
    // The month parameter is two digits, with 0 as "00".
    EXPECT_EQ(MesParametro(0), "00");
    EXPECT_EQ(MesParametro(3), "03");
    EXPECT_EQ(MesParametro(12), "12");
    // An equal or later final date passes; only a start after the end returns the message.
    EXPECT_EQ(VerificaPeriodo(kBase, kBase), "");
    EXPECT_EQ(VerificaPeriodo(kBase, kBase + 1), "");
    EXPECT_EQ(VerificaPeriodo(kBase + 1, kBase), "Data Inicial não pode ser maior que Data Final !");
}

// ---- kinds --------------------------------------------------------------------

TEST(TiposBaixa, SelectionPerTipo) {
    // Upper-case B, C and V allow several titles and D, F and N allow one; empty means no kind,
    // and any other letter, lower case included, is invalid.
    struct {
        const char* tipo;
        SelecaoTipo esperado;
    } casos[] = {
        {"B", SelecaoTipo::Varios}, {"C", SelecaoTipo::Varios},   {"V", SelecaoTipo::Varios},
        {"D", SelecaoTipo::Um},     {"F", SelecaoTipo::Um},       {"N", SelecaoTipo::Um},
        {"", SelecaoTipo::Nenhum},  {"X", SelecaoTipo::Invalido}, {"b", SelecaoTipo::Invalido},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ClassificaTipo(c.tipo), c.esperado) << c.tipo;
}

TEST(TiposBaixa, RefusedSpeciesMessageListsTheNumbers) {
    EXPECT_EQ(
        MensagemEspecieRecusada({"NF-1/1", "NF-2/1"}),
        "O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): NF-1/1, "
        "NF-2/1!");
}

// ---- settled rows -----------------------------------------------------------------

TEST(LinhasBaixa, KindAndButtonsPerRow) {
    // Each row's kind follows the one nonzero key among title, movement, cheque and invoice. With
    // the second argument of BotoesDaLinha false, no row may cancel its title.
    struct {
        const char* nome;
        double titulo, movimento, cheque, fatura;
        LinhaBaixa linha;
        bool modifica, cancelaComDireito, imprime;
    } casos[] = {
        {"direct receipt", 55, 0, 0, 0, LinhaBaixa::RecebimentoDireto, true, false, false},
        {"bank movement", 0, 12, 0, 0, LinhaBaixa::MovimentoBancario, true, true, false},
        {"cheque", 0, 0, 3, 0, LinhaBaixa::Cheque, true, false, false},
        {"conversion", 0, 0, 0, 8, LinhaBaixa::Conversao, false, false, true},
        {"nothing", 0, 0, 0, 0, LinhaBaixa::Nenhuma, false, false, false},
    };
    for (const auto& c : casos) {
        auto linha = ClassificaLinhaBaixa(c.titulo, c.movimento, c.cheque, c.fatura);
        EXPECT_EQ(linha, c.linha) << c.nome;
        auto com = BotoesDaLinha(linha, true);
        EXPECT_EQ(com.modifica, c.modifica) << c.nome;
        EXPECT_EQ(com.cancelaTitulo, c.cancelaComDireito) << c.nome;
        EXPECT_EQ(com.imprimeVisivel, c.imprime) << c.nome;
        EXPECT_FALSE(BotoesDaLinha(linha, false).cancelaTitulo) << c.nome;
    }
}

// ---- the receipt detail --------------------------------------------------------------

TEST(RegraValor, GrossAndNetFollowEachOther) {
    ValoresRecebimento v;
    v.bruto = R(120);
    v.acrescimo1 = R(5);
    v.desconto2 = R(2.5);
    // Typing the gross gives net = 120 + 5 − 2.5 = 122.5; typing the net then gives the gross
    // back, 122.5 − 5 + 2.5 = 120.
    AplicaRegraValor(ValorDigitado::Bruto, v);
    EXPECT_EQ(v.liquido, R(122.5));
    v.bruto = R(0);
    AplicaRegraValor(ValorDigitado::Liquido, v);
    EXPECT_EQ(v.bruto, R(120));
}

TEST(RegraValor, EachAmountNeedsItsAccount) {
    struct {
        const char* nome;
        // Pointers to members let one loop set each amount and then its own account.
        Currency ValoresRecebimento::*valor;
        std::string ValoresRecebimento::*conta;
        const char* mensagem;
    } casos[] = {
        {"addition 1", &ValoresRecebimento::acrescimo1, &ValoresRecebimento::contaCa1,
         "Falta Conta Acréscimo 1 !"},
        {"addition 2", &ValoresRecebimento::acrescimo2, &ValoresRecebimento::contaCa2,
         "Falta Conta Acréscimo 2 !"},
        {"discount 1", &ValoresRecebimento::desconto1, &ValoresRecebimento::contaCd1,
         "Falta Conta Desconto 1 !"},
        {"discount 2", &ValoresRecebimento::desconto2, &ValoresRecebimento::contaCd2,
         "Falta Conta Desconto 2 !"},
    };
    for (const auto& c : casos) {
        ValoresRecebimento v;
        v.*c.valor = R(3);
        EXPECT_EQ(FaltaConta(v), c.mensagem) << c.nome;
        // "0" still counts as no account, matching ContaVazia.
        v.*c.conta = "0";
        EXPECT_EQ(FaltaConta(v), c.mensagem) << c.nome << " with account 0";
        v.*c.conta = "4.1.2";
        EXPECT_EQ(FaltaConta(v), "") << c.nome << " with account";
    }
    EXPECT_EQ(FaltaConta(ValoresRecebimento{}), "");
}

// ---- the bank movement -------------------------------------------------------------------

TEST(Movimento, ValueIsTheSumOfNetValuesAndCompanyTheLastRows) {
    // The value is 100 + 50.25 + 0.75 = 151, the company comes from the last row (2), and no rows
    // give zero.
    auto m = MovimentoDasLinhas({1, 1, 2}, {R(100), R(50.25), R(0.75)});
    EXPECT_EQ(m.valor, R(151));
    EXPECT_EQ(m.codigoEmpresa, 2);
    EXPECT_EQ(MovimentoDasLinhas({}, {}).valor, Currency{});
}

TEST(Movimento, DocumentAndSequentialSetting) {
    EXPECT_EQ(DocumentoInicial({"NF-10/1"}), "NF-10/1");
    // More than one document gives DIVERSOS.
    EXPECT_EQ(DocumentoInicial({"NF-10/1", "NF-10/2", "NF-11/1"}), "DIVERSOS");
    // Only the setting "1" turns the sequential document on.
    EXPECT_TRUE(DocumentoSequencial("1"));
    for (const char* c : {"0", "", "2"})
        EXPECT_FALSE(DocumentoSequencial(c)) << c;
}

// ---- the promissory note -------------------------------------------------------------------

TEST(NotaPromissoria, DateInWords) {
    EXPECT_EQ(TextoDataNota(5, "Março", 2026),
              "cinco dia(s) do mês de Março do ano de dois mil e vinte e seis");
}

// A measurer of one unit per character and a wrap at whole words.
double Largura(const std::string& s) {
    double n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Wraps at blanks: a word that would push the line past `larg` starts a new line, but a word alone
// on a line stays there even when it is wider.
std::vector<std::string> Quebra(const std::string& s, double larg) {
    std::vector<std::string> linhas;
    std::string linha, palavra;
    auto fecha = [&] {
        if (palavra.empty()) return;
        std::string tentativa = linha.empty() ? palavra : linha + " " + palavra;
        if (Largura(tentativa) > larg && !linha.empty()) {
            linhas.push_back(linha);
            linha = palavra;
        } else {
            linha = tentativa;
        }
        palavra.clear();
    };
    for (char c : s) {
        if (c == ' ')
            fecha();
        else
            palavra += c;
    }
    fecha();
    if (!linha.empty()) linhas.push_back(linha);
    return linhas;
}

TEST(NotaPromissoria, TwoLinesFilledWithStarsToTheLabelsWidth) {
    struct {
        const char* nome;
        const char* texto;
        double largura;
        const char* primeira;
        const char* segunda;
    } casos[] = {
        {"text on two lines", "cinco dia(s) do mês de Março", 16, "cinco dia(s) do ", "mês de Março * *"},
        {"short text", "um real", 12, "um real * * ", "* * * * * * "},
        {"accents count once", "três reais", 14, "três reais * *", "* * * * * * * "},
    };
    // Each line is padded with stars and blanks up to the width, as Largura measures it; in the
    // third case "três" is four units wide, not five.
    for (const auto& c : casos) {
        auto l = DivideEmDuasLinhas(
            c.texto, c.largura, [&](const std::string& s) { return Quebra(s, c.largura); }, Largura);
        EXPECT_EQ(l.primeira, c.primeira) << c.nome;
        EXPECT_EQ(l.segunda, c.segunda) << c.nome;
    }
    // The optional last argument gives the second line its own width of 16, while the first line
    // keeps 12.
    auto larga = DivideEmDuasLinhas(
        "um real", 12, [](const std::string& s) { return Quebra(s, 12); }, Largura, 16);
    EXPECT_EQ(larga.segunda, "* * * * * * * * ") << "the second label's own width";
}

} // namespace
} // namespace zanto::settlement

namespace zanto::settlement {
namespace {

// A CMC7 code built by the published layout from its pieces: bank and agency
// (7 digits), clearing, cheque number and type (10), account (10); the check
// digits 8, 19 and 30 worked out here by hand's rule, modulo 10 with weights
// 2, 1, 2, ... from the right.
std::string MontaCmc7(const std::string& bancoAgencia, const std::string& campo2, const std::string& conta) {
    // From the rightmost digit the weights are 2, 1, 2, …; a product above 9 counts as p − 9, its
    // digit sum, and the check digit is what brings the sum up to a multiple of 10.
    const auto dv = [](const std::string& d) {
        int soma = 0;
        for (std::size_t i = 0; i < d.size(); ++i) {
            const int peso = (d.size() - i) % 2 == 1 ? 2 : 1;
            const int p = (d[i] - '0') * peso;
            soma += p > 9 ? p - 9 : p;
        }
        return static_cast<char>('0' + (10 - soma % 10) % 10);
    };
    // The digit after bank and agency checks the second field, the digit after the second field
    // checks bank and agency, and the account's own digit ends the 30.
    return bancoAgencia + dv(campo2) + campo2 + dv(bancoAgencia) + conta + dv(conta);
}

TEST(VerificaCmc7, OneCheckForAReadingATypedCodeAndTheSave) {
    // For dv("2371234"), weights 2, 1, 2, … from the 4 give 8 + 3 + 4 + 1 + 5 + 3 + 4 = 28, with 7
    // × 2 = 14 counting as 5, so the digit is 2, the nineteenth character.
    const std::string valido = MontaCmc7("2371234", "0370003035", "0000055501");
    ASSERT_EQ(valido, "237123400370003035200000555011");
    ASSERT_EQ(MontaCmc7("0013456", "0181234565", "0001234567"), "001345680181234565900012345674");
    // Length errors and reading errors have separate messages; separators are dropped before the
    // length is counted, while letters, inner blanks and NUL bytes in a 30-character code are
    // reading errors.
    const std::string tamanho = kMensagemTamanhoCmc7, leitura = kMensagemLeituraCmc7;
    // Positions are 1-based as in the layout, so troca(8, …) replaces the eighth character, a
    // check digit.
    const auto troca = [&](std::size_t posicao, char c) {
        std::string t = valido;
        t[posicao - 1] = c;
        return t;
    };
    const struct {
        const char* nome;
        std::string texto;
        std::string erro;
    } casos[] = {
        {"valid", valido, ""},
        {"valid as the reader frames it", "23712340<0370003035>200000555011", ""},
        {"valid, blanks around", "  " + valido + " ", ""},
        {"another bank", "001345680181234565900012345674", ""},
        {"29 digits", valido.substr(0, 29), tamanho},
        {"a separator inside, 29 digits", "2371234<2037000303580000055501", tamanho},
        {"empty", "", tamanho},
        {"the old sample, every digit wrong", "237123420370003035800000555017", leitura},
        {"letter O in the bank", troca(3, 'O'), leitura},
        {"leading letters", "AB" + valido.substr(2), leitura},
        {"inner blank", troca(15, ' '), leitura},
        {"a NUL byte", troca(12, '\0'), leitura},
        {"check digit 8 wrong", troca(8, '1'), leitura},
        {"check digit 19 wrong", troca(19, '3'), leitura},
        {"check digit 30 wrong", troca(30, '2'), leitura},
        {"account digits swapped", "237123400370003035200000550511", leitura},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(VerificaCmc7(c.texto), c.erro);
        // DivideCmc7 must succeed exactly when VerificaCmc7 finds no error, so the two checks
        // agree.
        EXPECT_EQ(DivideCmc7(c.texto).has_value(), c.erro.empty());
    }
}

TEST(DivideCmc7, TheCleanedCodeSplitIntoItsFields) {
    // The 32 characters a reader hands on: "<" after the eighth, ">" after the eighteenth.
    const auto c = DivideCmc7("23712340<0370003035>200000555011");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->banco, "237");
    EXPECT_EQ(c->agencia, "1234");
    EXPECT_EQ(c->cheque, "000303");
    EXPECT_EQ(c->conta, "055501");
    EXPECT_EQ(c->codigo, "237123400370003035200000555011");
    // Cleaning drops the reader's framing characters and the Ç and ç bytes, keeping the digits in
    // order.
    EXPECT_EQ(LimpaCmc7("!1?2:3<4>5Ç6ç"), "123456");
    // Empty input, 28 digits, 32 digits and framing characters alone are all refused.
    for (const char* ruim :
         {"", "2371234003700030352000005550", "23712340037000303520000055501199", "<>::!!??ÇçÇç"})
        EXPECT_FALSE(DivideCmc7(ruim)) << ruim;
}

TEST(TituloConfere, StillOpenForTheRowsGrossAtCents) {
    const auto c = [](double v) { return Currency::FromDouble(v); };
    const struct {
        const char* nome;
        bool baixado;
        double aberto, bruto;
        bool conversao, confere;
    } casos[] = {
        {"open for the gross", false, 200, 200, false, true},
        {"a partial receipt of less", false, 200, 150, false, true},
        {"another's partial receipt first", false, 150, 200, false, false},
        {"written off", true, 0, 200, false, false},
        {"a residue below a cent", false, 199.999, 200, false, true},
        {"conversion, equal", false, 200, 200, true, true},
        {"conversion, more open than the gross", false, 200, 150, true, false},
        {"conversion, less open", false, 150, 200, true, false},
    };
    for (const auto& k : casos)
        EXPECT_EQ(TituloConfere(k.baixado, c(k.aberto), c(k.bruto), k.conversao), k.confere) << k.nome;
    EXPECT_EQ(MensagemTitulosAlterados({"NF-101/1", "NF-102/1"}),
              "Título(s) já liquidado(s) ou alterado(s) por outro usuário: NF-101/1, NF-102/1. Processamento "
              "Cancelado.");
}

TEST(EstadoDoLeitor, SettingKindAndFailure) {
    struct {
        int utiliza;
        const char* tipo;
        bool falhou;
        bool visivel, campos, porta, codigo, desbloqueio;
    } const casos[] = {
        {0, "S", false, false, true, false, false, false}, {2, "", false, false, true, false, false, false},
        {1, "S", false, true, false, true, false, true},   {1, "L", false, true, false, false, true, false},
        {1, "", false, true, false, false, false, true},   {1, "X", false, true, false, false, false, true},
        {1, "S", true, true, false, true, true, false},    {1, "L", true, true, false, false, true, false},
    };
    // utiliza 1 shows the reader and closes the fields. Kind S opens the port, L opens the code
    // field, and any other kind opens neither. A failure also opens the code field and turns off
    // the unlock.
    for (const auto& c : casos) {
        const EstadoLeitor e = EstadoDoLeitor(c.utiliza, c.tipo, c.falhou);
        SCOPED_TRACE(std::to_string(c.utiliza) + " " + c.tipo + (c.falhou ? " failed" : ""));
        EXPECT_EQ(e.leitorVisivel, c.visivel);
        EXPECT_EQ(e.camposAbertos, c.campos);
        EXPECT_EQ(e.abrePorta, c.porta);
        EXPECT_EQ(e.codigoAberto, c.codigo);
        EXPECT_EQ(e.desbloqueioAtivo, c.desbloqueio);
    }
}

TEST(PermiteNovoCheque, NeverSeveralTitlesWithSeveralCheques) {
    // A single title allows a new cheque whatever the second count is, while several titles allow
    // one only when that count is 0.
    EXPECT_TRUE(PermiteNovoCheque(1, 0));
    EXPECT_TRUE(PermiteNovoCheque(1, 3));
    EXPECT_TRUE(PermiteNovoCheque(3, 0));
    EXPECT_FALSE(PermiteNovoCheque(2, 1));
    EXPECT_FALSE(PermiteNovoCheque(3, 1));
}

} // namespace
} // namespace zanto::settlement

namespace zanto::settlement {
namespace {

TEST(TotaisIguais, ComparedAsPrintedWithTwoDecimals) {
    // 60.10 + 39.90 may carry binary residue, but as printed with two decimals the totals are
    // equal.
    EXPECT_TRUE(
        TotaisIguais(Currency::FromDouble(60.10) + Currency::FromDouble(39.90), Currency::FromDouble(100)));
    EXPECT_FALSE(TotaisIguais(Currency::FromDouble(100), Currency::FromDouble(99.99)));
    // The raw values sit just below and at the half cent above 100, which pins where rounding to
    // two decimals flips.
    EXPECT_TRUE(TotaisIguais(Currency::FromRaw(1000049), Currency::FromDouble(100)));
    EXPECT_FALSE(TotaisIguais(Currency::FromRaw(1000050), Currency::FromDouble(100)));
}

TEST(ValorNovoTitulo, WhatTheOriginsLeaveNeverBelowZero) {
    const Currency origens = Currency::FromDouble(300) + Currency::FromDouble(200);
    struct {
        double destinos, novo;
    } const casos[] = {{0, 500}, {250, 250}, {500, 0}, {600, 0}, {499.99, 0.01}};
    for (const auto& c : casos)
        EXPECT_EQ(ValorNovoTitulo(origens, Currency::FromDouble(c.destinos)), Currency::FromDouble(c.novo))
            << c.destinos;
    // 499.99 is not equal to 500, which is why a destination one cent short still leaves a new
    // title of 0.01.
    EXPECT_FALSE(TotaisIguais(Currency::FromDouble(499.99), origens));
}

} // namespace
} // namespace zanto::settlement

namespace zanto::settlement {
namespace {

Currency C(double v) { return Currency::FromDouble(v); }

// A third decimal of 5 or more adds a cent: 12.345 becomes 12.35 and 12.344 becomes 12.34, and
// negatives mirror this, so −12.345 becomes −12.35.
TEST(Truncar, CentsKeptAndOneMoreFromAFiveOn) {
    struct {
        double valor, truncado;
    } const casos[] = {{0.005, 0.01}, {7.999, 8.00}, {12.345, 12.35},  {12.344, 12.34},
                       {0.004, 0},    {100, 100},    {-12.345, -12.35}};
    for (const auto& c : casos)
        EXPECT_EQ(Truncar(C(c.valor)), C(c.truncado)) << c.valor;
}

TEST(TextoComplemento, TwoDecimalsCommaNoThousands) {
    EXPECT_EQ(TextoComplemento(C(1234.5)), "1234,50");
    EXPECT_EQ(TextoComplemento(C(0.05)), "0,05");
    EXPECT_EQ(TextoComplemento(C(400)), "400,00");
}

TEST(MultaMoraDaEspecie, TheTwoMethodsRunOppositeWays) {
    struct {
        const char *mora, *multa;
        double moraDiaria, valorMulta;
    } const casos[] = {
        {"METODO_C", "METODO_C", 0.033, 20.00}, {"metodo_c", "metodo_c", 0.033, 20.00},
        {"METODO_A", "METODO_A", 0.33, 2.00},   {"", "", 0.33, 2.00},
        {"METODO_C", "", 0.033, 2.00},
    };
    for (const auto& c : casos) {
        // The two fields follow their own methods, compared case-insensitively. With METODO_C the
        // daily rate stays at 0.033 and the fine is 2 % of 1000, which is 20.00; otherwise the
        // rate becomes 0.33 and the fine is 2.00 as a value.
        const MultaMora m = MultaMoraDaEspecie(C(1000), 0.033, 2, c.mora, c.multa);
        EXPECT_DOUBLE_EQ(m.moraDiaria, c.moraDiaria) << c.mora;
        EXPECT_EQ(m.multa, C(c.valorMulta)) << c.multa;
    }
    // True only for kind D, collection CO and two different banks.
    EXPECT_TRUE(RedefineMultaMora("D", "CO", 237, 341));
    EXPECT_FALSE(RedefineMultaMora("D", "CO", 237, 237));
    EXPECT_FALSE(RedefineMultaMora("N", "CO", 237, 341));
    EXPECT_FALSE(RedefineMultaMora("D", "CA", 237, 341));
}

TEST(InstrucaoDaDevolucao, KindQuebraDePesoExtentAndElectronicCollection) {
    InstrucoesDevolucao p;
    p.classificacaoSemEnvio = 11, p.classificacaoComEnvio = 12;
    p.instrucaoParcialDeposito = 21, p.codigoInstrucaoParcial = 22;
    p.instrucaoIntegralDeposito = 31, p.codigoInstrucaoIntegral = 32;
    p.devolucaoOutraVendaSemEnvio = 41, p.devolucaoOutraVendaComEnvio = 42;
    // All 72 combinations are tried, and the expected code is rebuilt inline. Type 0 with quebra
    // de peso, or type 6, takes the classification. Types 0 and 1 take the full or partial deposit
    // instruction, type 8 takes the other-sale return, and the rest take none. Electronic
    // collection adds one.
    for (int tipo = 0; tipo <= 8; ++tipo)
        for (bool quebra : {false, true})
            for (bool integral : {false, true})
                for (bool eletronica : {false, true}) {
                    DevolucaoInstrucao d;
                    d.tipo = tipo;
                    d.quebraPeso = quebra;
                    d.integral = integral;
                    std::optional<double> esperado;
                    const int e = eletronica ? 1 : 0;
                    if ((tipo == 0 && quebra) || tipo == 6)
                        esperado = 11 + e;
                    else if (tipo == 0 || tipo == 1)
                        esperado = (integral ? 31 : 21) + e;
                    else if (tipo == 8)
                        esperado = 41 + e;
                    EXPECT_EQ(InstrucaoDaDevolucao(d, p, eletronica), esperado)
                        << tipo << (quebra ? " quebra" : "") << (integral ? " integral" : " parcial")
                        << (eletronica ? " eletronica" : "");
                }
}

TEST(ComplementoDevolucao, CompositionGroupedOrderAndExtent) {
    DevolucaoInstrucao d;
    d.totalDesconto = C(450);
    d.totalDesconto2 = C(80);
    d.totalValorIcmsSt = C(20);
    d.totalGeral = C(999);
    d.descontoSobrepreco = C(12.345);
    d.indicadorAgrupado = 1;
    // Grouped: the result is the total discount of 450 when the first value of 600 reaches 100 +
    // 450, and otherwise the third value, 400.
    EXPECT_EQ(ComplementoDevolucao(d, C(500), C(100), C(400)), C(400)) << "500 below 100 + 450";
    EXPECT_EQ(ComplementoDevolucao(d, C(600), C(100), C(500)), C(450));
    d.indicadorAgrupado = 0;
    d.integral = true;
    // Ungrouped full return: the expected 100 equals totalDesconto2 plus totalValorIcmsSt, 80 +
    // 20, held to the open value less the earlier rebate.
    EXPECT_EQ(ComplementoDevolucao(d, C(500), C(0), C(150)), C(100)) << "the open value covers x";
    EXPECT_EQ(ComplementoDevolucao(d, C(500), C(0), C(60)), C(60)) << "else the open value";
    // The open value holds the rebate given before: what is owed is 150 - 70.
    EXPECT_EQ(ComplementoDevolucao(d, C(500), C(70), C(150)), C(80)) << "the rebate comes off once";
    EXPECT_EQ(ComplementoDevolucao(d, C(500), C(50), C(150)), C(100));
    EXPECT_EQ(ComplementoDevolucao(d, C(500), C(200), C(150)), C(0)) << "never below nothing";
    d.integral = false;
    // A partial return of type 0 gives the grand total of 999, type 3 gives 100, and composition O
    // gives the overpricing discount of 12.345 at cents, 12.35.
    EXPECT_EQ(ComplementoDevolucao(d, C(500), C(0), C(150)), C(999));
    d.tipo = 3;
    EXPECT_EQ(ComplementoDevolucao(d, C(500), C(0), C(150)), C(100));
    d.composicao = "O";
    EXPECT_EQ(ComplementoDevolucao(d, C(500), C(0), C(150)), C(12.35));
}

TEST(TextoPesquisaTitulo, TheListsOwnColumnQuotedBetweenTheMarkers) {
    const std::vector<std::string> colunas{"Chave", "Numero", "Favorecido"};
    // The query is wrapped as a subselect and filtered on the quoted column between the WHERE and
    // ORDER BY markers.
    EXPECT_EQ(
        TextoPesquisaTitulo("SELECT 1 X FROM DUAL", "Favorecido", "LIKE :ValorPesquisa ESCAPE '\\'", colunas),
        "SELECT * FROM (SELECT 1 X FROM DUAL)\n/* Clausula WHERE */\nWHERE \"Favorecido\" LIKE "
        ":ValorPesquisa ESCAPE '\\'\n/* Clausula ORDER BY */\n");
    // A name outside the list, a name in a different case, or an empty name gives no text at all.
    for (const char* coluna : {"VALOR\" OR 1=1 --", "favorecido", ""})
        EXPECT_FALSE(TextoPesquisaTitulo("SELECT 1 FROM DUAL", coluna, "= :ValorPesquisa", colunas))
            << coluna;
}

TEST(TextoSemListados, ListedKeysLeftOut) {
    EXPECT_EQ(TextoSemListados("SELECT 1 FROM DUAL", {}), "SELECT * FROM ( SELECT 1 FROM DUAL ) ");
    // No keys leave the wrapped query unfiltered; keys print as integers separated by ", ".
    EXPECT_EQ(TextoSemListados("B", {101, 102.0}), "SELECT * FROM ( B ) WHERE \"Chave\" NOT IN (101, 102)");
}

TEST(ValorDaCaixa, UpperLowerOrAsTyped) {
    const struct {
        int caixa;
        const char* esperado;
    } casos[] = {{0, "SÃO JOÃO D'ÁVILA"}, {1, "são joão d'ávila"}, {2, "São João d'Ávila"}};
    for (const auto& c : casos)
        EXPECT_EQ(ValorDaCaixa("São João d'Ávila", c.caixa), c.esperado) << c.caixa;
}

TEST(TotalDevolucao, CheckedOnlyForAnUngroupedFullReturnAndAskedWhenTheCentsDiffer) {
    const struct {
        int tipo, agrupado;
        bool integral;
        const char* composicao;
        bool confere;
    } casos[] = {
        {0, 0, true, "", true},  {1, 0, true, "N", true}, {0, 0, false, "", false}, {0, 1, true, "", false},
        {2, 0, true, "", false}, {6, 0, true, "", false}, {0, 0, true, "O", false},
    };
    for (const auto& c : casos) {
        DevolucaoInstrucao d;
        d.tipo = c.tipo;
        d.indicadorAgrupado = c.agrupado;
        d.integral = c.integral;
        d.composicao = c.composicao;
        EXPECT_EQ(ConfereTotalDevolucao(d), c.confere) << c.tipo << " " << c.agrupado << " " << c.composicao;
    }
    // Totals equal at cents raise no question; otherwise the question shows both values in
    // Brazilian format, with dot thousands and comma decimals.
    EXPECT_EQ(PerguntaTotalDevolucao(C(1000), C(1000)), "");
    EXPECT_EQ(PerguntaTotalDevolucao(C(1000.004), C(1000)), "") << "equal at cents";
    EXPECT_EQ(PerguntaTotalDevolucao(C(1234.5), C(1000)),
              "Valor da Instrução (R$ 1.234,50) não confere com o Valor Total da Devolução (R$ 1.000,00). "
              "Deseja Continuar!");
}

} // namespace
} // namespace zanto::settlement
