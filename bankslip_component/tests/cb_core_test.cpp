// Numeric core, slip model and bank dispatch of the collection component.
//
// The expected barcodes and typed lines were computed apart from this code;
// the typed line is turned back into the barcode by an inverse written here.

#include "bankslip_component/cbBanco.h"
#include "bankslip_component/cbCobCodBar.h"
#include "bankslip_component/cbModel.h"
#include "bankslip_component/cbUtil.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace zanto::cb {
namespace {

using ::testing::TestParamInfo;
using ::testing::ValuesIn;

// ---- Test-only banks ----------------------------------------------------------

std::atomic<int> chamadasCampoLivre{0};

// Offers every slip operation; its free field is the nosso número in 25 digits.
class TcbBancoTeste final : public TcbRegraBanco {
public:
    std::string GetNomeBanco() const override { return "BANCO DE TESTE"; }
    // The check digit is Modulo11Base9 of the nosso número left-padded with zeros to 11 digits;
    // FormatarBoleto below and the FormatarBoletoReescreveOsTextos test both depend on this same
    // padding.
    std::string CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override {
        // A non-digit nosso número such as "12A" makes Modulo11Base9 throw EConvertError, and the
        // dispatch test expects that exception to reach the caller unchanged.
        return Modulo11Base9(FormatarCampo(ATitulo.NossoNumero, 11));
    }
    std::string GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const override {
        // Counts every free-field build, so CadaLeituraMontaDeNovo can show that each CodigoBarra
        // call asks the rule again instead of reusing a cached code.
        ++chamadasCampoLivre;
        // The "curta" carteira returns 24 characters on purpose, so the barcode assembly's length
        // check has a case to refuse.
        if (ATitulo.Carteira == "curta") return FormatarCampo(ATitulo.NossoNumero, 24);
        // For nosso número "123" this yields 22 zeros followed by 123, which is why the expected
        // barcodes end in "...0000123".
        return FormatarCampo(ATitulo.NossoNumero, 25);
    }
    void FormatarBoleto(const TcbTitulo& ATitulo, std::string&, std::string& ANossoNumero,
                        std::string& ACarteira, std::string&, std::string&) const override {
        // Goes back through the title's own CalcularDigitoNossoNumero, which dispatches by bank
        // code to this same rule; for "5" the result is "00000000005-" plus that digit. The
        // unnamed outputs are left as the caller passed them.
        ANossoNumero = FormatarCampo(ATitulo.NossoNumero, 11) + "-" + ATitulo.CalcularDigitoNossoNumero();
        ACarteira = "TESTE";
    }
};

// Knows its name and nothing else.
class TcbBancoSoNome final : public TcbRegraBanco {
public:
    // Overrides only the name, so every other operation falls to the base rule; the
    // RegraSemAOperacao test expects a per-operation "não está disponível" message for each.
    std::string GetNomeBanco() const override { return "SÓ NOME"; }
};

// Has nothing at all.
class TcbBancoVazio final : public TcbRegraBanco {};

// The registrations are file-scope objects, so they run during static initialisation, before any
// test body looks up codes 997, 41, 998 or 996.
const TcbRegistroBanco<TcbBancoTeste> registroTeste("997");
// Registered under the two-digit "41"; CodigoCurtoProcuradoComTresDigitos expects lookups with
// "41" and "041" to return the same rule.
const TcbRegistroBanco<TcbBancoTeste> registroTeste41("41");
const TcbRegistroBanco<TcbBancoSoNome> registroSoNome("998");
const TcbRegistroBanco<TcbBancoVazio> registroVazio("996");

// Runs f and returns the what() text of an ECobrancaError. Any other exception type propagates out
// of the helper. When nothing is thrown it returns "(sem erro)", so a failed comparison still
// prints readable text.
std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const ECobrancaError& e) {
        return e.what();
    }
    return "(sem erro)";
}

// Builds a heap title whose bank is set on the assignor's bank account. That is the bank the
// dispatch tests and the barcode tests resolve the rule from.
std::unique_ptr<TcbTitulo> Titulo(const std::string& banco, const std::string& nossoNumero,
                                  TDateTime vencimento, Currency valor) {
    auto t = std::make_unique<TcbTitulo>();
    t->Cedente().ContaBancaria().Banco().SetCodigo(banco);
    t->NossoNumero = nossoNumero;
    t->DataVencimento = vencimento;
    t->ValorDocumento = valor;
    return t;
}

// ---- Independent checks ---------------------------------------------------------

// General digit of a 44-digit barcode, recomputed from the FEBRABAN rule.
bool DigitoGeralConfere(const std::string& codigo) {
    // Drops the general digit at index 4, leaving the 43 digits the check is computed over.
    std::string semDigito = codigo.substr(0, 4) + codigo.substr(5);
    int soma = 0;
    for (std::size_t i = 0; i < semDigito.size(); ++i)
        soma += (semDigito[semDigito.size() - 1 - i] - '0') * static_cast<int>(2 + i % 8);
    int dv = 11 - soma % 11;
    // A result of 10 or 11, meaning remainder 1 or 0, is written as 1.
    if (dv == 0 || dv > 9) dv = 1;
    return codigo[4] == '0' + dv;
}

// Works from the rightmost digit, doubling it and every second digit after it, and adds the digits
// of each product by subtracting 9. For "19": 9·2 = 18 → 9, then 1·1 = 1, so the sum is 10 and the
// digit is (10 − 0) % 10 = 0. This matches the Modulo10 table case.
int Luhn(const std::string& campo) {
    int soma = 0;
    for (std::size_t i = 0; i < campo.size(); ++i) {
        int p = (campo[campo.size() - 1 - i] - '0') * (i % 2 == 0 ? 2 : 1);
        soma += p > 9 ? p - 9 : p;
    }
    // The outer % 10 turns a 10 into 0 when the sum is already a multiple of ten.
    return (10 - soma % 10) % 10;
}

// Typed line back to the barcode; empty when a field digit is wrong.
std::string CodigoDaLinha(const std::string& linha) {
    std::string d;
    for (char c : linha)
        if (c != '.' && c != ' ') d += c;
    // 47 digits: the 44 barcode digits plus one check digit for each of the three fields.
    if (d.size() != 47) return {};
    // Field 1 is four leading digits, five free-field digits and a check digit. Fields 2 and 3
    // each hold ten free-field digits and a check digit. After them, d[32] is the general digit
    // and d[33..46] are the 14 digits of factor and value.
    const std::string f1 = d.substr(0, 10), f2 = d.substr(10, 11), f3 = d.substr(21, 11);
    for (const std::string* f : {&f1, &f2, &f3})
        if (Luhn(f->substr(0, f->size() - 1)) != f->back() - '0') return {};
    // Reassembles 4 + 1 + 14 + 25 = 44 digits. Traced on the first line case: "9979" + "1" +
    // "16610000123456" + "00000" + "0000000000" + "0000000123" gives the expected barcode back.
    return f1.substr(0, 4) + d.substr(32, 1) + d.substr(33, 14) + f1.substr(4, 5) + f2.substr(0, 10) +
           f3.substr(0, 10);
}

// ---- Due-date factor ------------------------------------------------------------

struct CasoFator {
    // Used as the gtest parameter name, so it must contain only letters, digits and underscores.
    const char* nome;
    TDateTime data;
    const char* fator;
};

class FatorVencimento : public ::testing::TestWithParam<CasoFator> {};

TEST_P(FatorVencimento, ContaDiasComVoltaA1000) {
    // The factor comes back as a plain decimal string without padding ("0", "451"). Barcode
    // assembly pads it to four digits, as SemVencimentoUsaFatorZero shows with "0000".
    EXPECT_EQ(CalcularFatorVencimento(GetParam().data), GetParam().fator);
}

// Factor 0 falls on 1997-10-07 and counts one per day. 1999-01-01 is 86 + 365 = 451 days later.
// After 9999 it wraps back to 1000, so each later cycle is 9000 days long. For example, 2026-12-15
// is 661 days after the 2025-02-22 wrap, giving 1661. A zero date means no due date and also gives
// "0".
const CasoFator casosFator[] = {
    {"Base_1997_10_07", EncodeDate(1997, 10, 7), "0"},
    {"DiaSeguinte_1997_10_08", EncodeDate(1997, 10, 8), "1"},
    {"Antes2000_1999_01_01", EncodeDate(1999, 1, 1), "451"},
    {"Fator1000_2000_07_03", EncodeDate(2000, 7, 3), "1000"},
    {"Ultimo9999_2025_02_21", EncodeDate(2025, 2, 21), "9999"},
    {"Volta_2025_02_22", EncodeDate(2025, 2, 22), "1000"},
    {"DepoisDaVolta_2026_12_15", EncodeDate(2026, 12, 15), "1661"},
    {"AntesDaProximaVolta_2049_10_13", EncodeDate(2049, 10, 13), "9999"},
    {"ProximaVolta_2049_10_14", EncodeDate(2049, 10, 14), "1000"},
    {"HoraDoDiaIgnorada", EncodeDateTime(2000, 7, 3, 23, 59, 0), "1000"},
    {"SemVencimento", TDateTime(0), "0"},
};
// The lambda names each instance after its nome field, so a failure report shows which date broke.
INSTANTIATE_TEST_SUITE_P(Datas, FatorVencimento, ValuesIn(casosFator),
                         [](const TestParamInfo<CasoFator>& i) { return i.param.nome; });

TEST(FatorVencimentoRecusa, DataAnteriorA1997) {
    // Any date before the base date throws instead of producing a negative factor.
    EXPECT_THROW(CalcularFatorVencimento(EncodeDate(1997, 10, 6)), ECobrancaError);
}

// The factor read back into a date: the one date with it in the window
// around the server's date.
TEST(DataDoFator, UmaDataNaJanelaEmVoltaDeHoje) {
    // A fixed "today" keeps the window deterministic. Its own factor is 1007, seven days after the
    // 2025-02-22 wrap.
    const TDateTime hoje = EncodeDate(2025, 3, 1);
    const struct {
        const char* fator;
        TDateTime data;
    } casos[] = {
        {"1000", EncodeDate(2025, 2, 22)},
        {"9999", EncodeDate(2025, 2, 21)},
        {"1234", EncodeDate(2025, 10, 14)},
        {"0000", TDateTime(0)},
    };
    // 1000 resolves to seven days ago. 9999 resolves to the day before that, taken from the
    // previous cycle. 1234 lies ahead of today. "0000" maps back to the zero date.
    for (const auto& c : casos)
        EXPECT_EQ(DataDoFatorVencimento(c.fator, hoje), c.data) << c.fator;
    // The window's ends: 3,000 days back and 5,999 ahead.
    EXPECT_EQ(CalcularFatorVencimento(hoje - 3000), "7007");
    // 1007 − 3000 + 9000 = 7007, so 7007 is the oldest day in the window.
    EXPECT_EQ(DataDoFatorVencimento("7007", hoje), hoje - 3000);
    // One factor lower falls outside the back end, so it is read forward: 7006 − 1007 = 5999 days
    // ahead. The 9000-day window therefore holds each factor from 1000 to 9999 exactly once.
    EXPECT_EQ(DataDoFatorVencimento("7006", hoje), hoje + 5999);
    // The time of day of the server's clock does not move the window.
    EXPECT_EQ(DataDoFatorVencimento("1000", EncodeDateTime(2025, 3, 1, 23, 59, 0)), EncodeDate(2025, 2, 22));
    // Every factor round-trips from any day.
    for (TDateTime d = EncodeDate(2016, 1, 1); d < EncodeDate(2040, 1, 1); d = d + 97)
        EXPECT_EQ(DataDoFatorVencimento(CalcularFatorVencimento(d), d), d);
}

TEST(DataDoFator, RecusaOQueNaoEFator) {
    // Refused: letters, lengths other than four, empty text, a leading blank, and "0999", which is
    // below 1000 and is not "0000".
    for (const char* f : {"12X4", "123", "12345", "", " 123", "0999"})
        EXPECT_THROW(DataDoFatorVencimento(f, EncodeDate(2025, 3, 1)), ECobrancaError) << f;
}

// ---- Value field ----------------------------------------------------------------

TEST(ValorCodigoBarra, CentavosEmDezDigitos) {
    // The value is written in cents, zero-padded to ten digits; zero gives all zeros.
    EXPECT_EQ(FormatarValorCodigoBarra(Currency()), "0000000000");
    EXPECT_EQ(FormatarValorCodigoBarra(Currency::FromCents(1234)), "0000001234");
    EXPECT_EQ(FormatarValorCodigoBarra(Currency::FromCents(123456)), "0000123456");
    // Half a cent rounds away from zero.
    EXPECT_EQ(FormatarValorCodigoBarra(Currency::FromRaw(123450)), "0000001235");
    EXPECT_EQ(FormatarValorCodigoBarra(Currency::FromRaw(123449)), "0000001234");
    // The largest value that fits the ten digits.
    EXPECT_EQ(FormatarValorCodigoBarra(Currency::FromCents(9'999'999'999LL)), "9999999999");
}

TEST(ValorCodigoBarra, RecusaValorQueNaoCabeOuNegativo) {
    // 10,000,000,000 cents needs eleven digits.
    EXPECT_THROW(FormatarValorCodigoBarra(Currency::FromCents(10'000'000'000LL)), ECobrancaError);
    // 99.999.999,995 rounds to 100.000.000,00.
    EXPECT_THROW(FormatarValorCodigoBarra(Currency::FromRaw(999'999'999'950LL)), ECobrancaError);
    // One negative cent is already refused.
    EXPECT_THROW(FormatarValorCodigoBarra(Currency::FromCents(-1)), ECobrancaError);
}

// ---- Modulo routines ------------------------------------------------------------

struct CasoModulo {
    const char* nome;
    // All routines share this one-argument shape, so the wrappers below fix the extra arguments of
    // Modulo11 and Modulo11Variante.
    std::string (*rotina)(std::string_view);
    const char* entrada;
    const char* esperado;
};

// With the last argument true, Modulo11 returns the remainder itself, which can be "10". With
// false it returns the digit derived from it.
std::string Modulo11Resto7(std::string_view v) { return Modulo11(v, 7, true); }
std::string Modulo11Digito9(std::string_view v) { return Modulo11(v, 9, false); }
std::string Modulo11Peso10(std::string_view v) { return Modulo11(v, 10, false); }
std::string VarianteDigito(std::string_view v) { return Modulo11Variante(v, 9, false); }
std::string VarianteResto(std::string_view v) { return Modulo11Variante(v, 9, true); }
std::string Modulo11Resto9(std::string_view v) { return Modulo11(v, 9, true); }

class Modulos : public ::testing::TestWithParam<CasoModulo> {};

TEST_P(Modulos, Digito) { EXPECT_EQ(GetParam().rotina(GetParam().entrada), GetParam().esperado); }

// Worked cases: Modulo10 "5" gives 5·2 = 10 → 1 + 0 = 1, so the digit is 9. Modulo11 digit "6"
// gives 12, remainder 1, so "0". "000000019" gives 9·2 + 1·3 = 21, remainder 10, so 11 − 10 = 1.
// The Variante maps remainder 0 to "1" where plain Modulo11 gives "0".
const CasoModulo casosModulo[] = {
    {"Modulo10_Zero", Modulo10, "0", "0"},
    {"Modulo10_Cinco", Modulo10, "5", "9"},
    // 9 × 2 = 18 adds 1 + 8, not 18.
    {"Modulo10_DezenoveSomaAlgarismos", Modulo10, "19", "0"},
    {"Modulo10_Vazio", Modulo10, "", "0"},
    {"Modulo10_CampoDaLinha", Modulo10, "997900000", "8"},
    {"Modulo11_RestoDez", Modulo11Resto9, "5", "10"},
    {"Modulo11_RestoZero", Modulo11Resto9, "0", "0"},
    // Weights restart at 2 after 7: 1·2+1·3+...+1·7+1·2 = 29, r 7.
    {"Modulo11_Peso7Reinicia", Modulo11Resto7, "1111111", "7"},
    {"Modulo11_Peso9Reinicia", Modulo11Resto9, "1111111111", "5"},
    {"Modulo11_RestoUmDaZero", Modulo11Digito9, "6", "0"},
    {"Modulo11_RestoZeroDaZero", Modulo11Digito9, "0", "0"},
    {"Modulo11_Peso10", Modulo11Peso10, "000000019", "1"},
    {"Modulo11Base9_IgualModulo11", Modulo11Base9, "00000001", "9"},
    {"Variante_RestoZeroDaUm", VarianteDigito, "0", "1"},
    {"Variante_RestoUmDaZero", VarianteDigito, "6", "0"},
    {"Variante_RestoDoisDaNove", VarianteDigito, "1", "9"},
    {"Variante_ComResto", VarianteResto, "5", "10"},
    // Bank 453: 1234 01 0000123 4 0000001, weighted sum 97.
    {"Modulo10Pesos_Exemplo453", Modulo10Pesos, "123401000012340000001", "7"},
    {"Modulo10Pesos_PrimeiroPesoZero", Modulo10Pesos, "9", "0"},
};
INSTANTIATE_TEST_SUITE_P(Casos, Modulos, ValuesIn(casosModulo),
                         [](const TestParamInfo<CasoModulo>& i) { return i.param.nome; });

TEST(ModulosRecusa, CaractereNaoNumerico) {
    // Any non-digit, a leading blank included, raises EConvertError rather than ECobrancaError, so
    // callers must pass digits only.
    EXPECT_THROW(Modulo10("12A"), EConvertError);
    EXPECT_THROW(Modulo11(" 1", 9, false), EConvertError);
    EXPECT_THROW(Modulo11Variante("1-2", 9, false), EConvertError);
    EXPECT_THROW(Modulo10Pesos("x"), EConvertError);
}

// ---- Bank code digits -----------------------------------------------------------

struct CasoBanco {
    const char* codigo;
    const char* digito;
};

class DigitoBanco : public ::testing::TestWithParam<CasoBanco> {};

TEST_P(DigitoBanco, Modulo11DoCodigo) {
    // The digit comes from the code itself. For 237: 7·2 + 3·3 + 2·4 = 31, remainder 9, 11 − 9 =
    // 2. An empty second argument to RotuloCodigoBanco yields the plain "code-digit" label.
    TcbBanco banco;
    banco.SetCodigo(GetParam().codigo);
    EXPECT_EQ(banco.Digito(), GetParam().digito);
    EXPECT_EQ(RotuloCodigoBanco(GetParam().codigo, ""),
              std::string(GetParam().codigo) + "-" + GetParam().digito);
}

const CasoBanco casosBanco[] = {
    {"001", "9"}, {"237", "2"}, {"341", "7"}, {"104", "0"}, {"033", "7"}, {"756", "0"}, {"399", "9"},
    {"422", "7"}, {"745", "5"}, {"021", "3"}, {"004", "3"}, {"707", "2"}, {"329", "8"},
};
INSTANTIATE_TEST_SUITE_P(Bancos, DigitoBanco, ValuesIn(casosBanco), [](const TestParamInfo<CasoBanco>& i) {
    // The parameter names become Banco001, Banco237 and so on.
    return std::string("Banco") + i.param.codigo;
});

// 748 has the same remainder as 104 (1), so no modulo routine gives both
// 104-0 and 748-X: the X is the slip's fixed label, like 094-1 and 237-4.
TEST(RotuloBanco, DigitosFixosDosBoletos) {
    TcbBanco sicredi;
    sicredi.SetCodigo("748");
    // The computed digit stays "0"; only the printed label differs.
    EXPECT_EQ(sicredi.Digito(), "0");
    EXPECT_EQ(RotuloCodigoBanco("748", ""), "748-X");
    // A two-digit code is padded to three before the fixed label is looked up.
    EXPECT_EQ(RotuloCodigoBanco("94", ""), "094-1");
    // For 237 the second argument changes the label: only "707" turns it to 4. "229" and "422"
    // keep the computed 2, and 707 paired with 237 keeps its own computed 2.
    EXPECT_EQ(RotuloCodigoBanco("237", "707"), "237-4");
    EXPECT_EQ(RotuloCodigoBanco("237", "229"), "237-2");
    EXPECT_EQ(RotuloCodigoBanco("237", "422"), "237-2");
    EXPECT_EQ(RotuloCodigoBanco("707", "237"), "707-2");
}

// ---- FormatarCampo and friends --------------------------------------------------

struct CasoCampo {
    const char* nome;
    const char* texto;
    int largura;
    // false pads on the left and truncates from the left, keeping the end. true pads on the right
    // and truncates from the right, keeping the start.
    bool direita;
    char caractere;
    const char* esperado;
};

class Campo : public ::testing::TestWithParam<CasoCampo> {};

TEST_P(Campo, Formata) {
    const CasoCampo& c = GetParam();
    EXPECT_EQ(FormatarCampo(c.texto, c.largura, c.direita, c.caractere), c.esperado);
}

// The cases fix the character mapping: text is upper-cased and stripped of accents; '#' as the
// fill becomes a blank; a lowercase fill is upper-cased; blanks and control characters are trimmed
// first; '?', '°' and 'º' become blanks; Latin letters with no plain base, and any code point
// above 255, become one blank each.
const CasoCampo casosCampo[] = {
    {"ZerosAEsquerda", "1", 3, false, '0', "001"},
    {"CortaAEsquerdaMantemFim", "12345", 3, false, '0', "345"},
    {"AcentosDobrados", "Ação rápida", 12, true, ' ', "ACAO RAPIDA "},
    {"CortaADireitaMantemInicio", "abcdef", 3, true, ' ', "ABC"},
    {"LarguraZero", "123", 0, false, '0', ""},
    {"LarguraNegativa", "123", -2, false, '0', ""},
    {"CerquilhaViraBranco", "7", 3, false, '#', "  7"},
    {"LetraMinusculaDeEnchimento", "7", 3, true, 'x', "7XX"},
    {"AparaBrancosEControles", " \t 42 \r\n", 4, false, '0', "0042"},
    {"InterrogacaoGrauOrdinal", "N? 5° 1º", 8, true, ' ', "N  5  1 "},
    {"LatinosSemDobraViramBranco", "ÅÆÐ×ØÝ", 6, true, ' ', "      "},
    {"MaiusculasLatinas", "ÀÉÎÕÜÇÑ", 7, true, ' ', "AEIOUCN"},
    {"MinusculasLatinas", "àéîõüçñ", 7, true, ' ', "AEIOUCN"},
    {"AcimaDe255ViraBranco", "a€b", 3, true, ' ', "A B"},
    {"PontuacaoPermitida", "`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>", 31, true, ' ',
     "`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>"},
    // Lengths count characters, not bytes.
    {"ComprimentoEmCaracteres", "ção", 5, false, '0', "00CAO"},
};
INSTANTIATE_TEST_SUITE_P(Casos, Campo, ValuesIn(casosCampo),
                         [](const TestParamInfo<CasoCampo>& i) { return i.param.nome; });

TEST(Mascara, CnpjCpfCep) {
    // In the mask, the leading "!" and backslash-escaped literals shape the output. The ";0;"
    // section means the value carries no literals, and the last section is the character for empty
    // places.
    EXPECT_EQ(FormatarMascara("!00\\.000\\.000\\/0000\\-00;0; ", "12345678000195"), "12.345.678/0001-95");
    EXPECT_EQ(FormatarMascara("!000\\.000\\.000\\-00;0; ", "12345678909"), "123.456.789-09");
    EXPECT_EQ(FormatarMascara("00000-000;0; ", "01310100"), "01310-100");
    // A short value leaves the blank character in the missing places.
    EXPECT_EQ(FormatarMascara("00000-000;0; ", "0131"), "0131 -   ");
    // A value that keeps its literals is laid position by position.
    EXPECT_EQ(FormatarMascara("00000-000;1;_", "01310-100"), "01310-100");
}

TEST(RemoverZeros, AteOPrimeiroSignificativo) {
    // Only leading zeros are dropped, and an all-zero or empty input gives an empty string.
    EXPECT_EQ(RemoverZerosEsquerda("000120"), "120");
    EXPECT_EQ(RemoverZerosEsquerda("0-5"), "-5");
    EXPECT_EQ(RemoverZerosEsquerda("000"), "");
    EXPECT_EQ(RemoverZerosEsquerda(""), "");
    EXPECT_EQ(RemoverZerosEsquerda("0 0A7"), "7");
}

// ---- Barcode, typed line and bars ----------------------------------------------

struct CasoLinha {
    const char* nome;
    const char* codigo;
    const char* linha;
};

class LinhaDigitavel : public ::testing::TestWithParam<CasoLinha> {};

TEST_P(LinhaDigitavel, CamposEVoltaAoCodigo) {
    // The object is built from a 44-digit code; the 54-character typed line is derived from it on
    // demand.
    TcbCobCodBar barras(GetParam().codigo);
    const std::string linha = barras.LinhaDigitavel();
    EXPECT_EQ(linha, GetParam().linha);
    ASSERT_EQ(linha.size(), 54u);
    // The dots split fields 1 to 3 after their first five digits. The blanks separate the three
    // fields, the general digit and the factor-plus-value block.
    for (std::size_t p : {5u, 17u, 30u})
        EXPECT_EQ(linha[p], '.') << p;
    for (std::size_t p : {11u, 24u, 37u, 39u})
        EXPECT_EQ(linha[p], ' ') << p;
    // Reading the line back with the inverse above must give the same code, which checks the field
    // digits as well as their layout.
    EXPECT_EQ(CodigoDaLinha(linha), GetParam().codigo);
}

// The second case fills all 25 free-field digits, so every field carries real data. Its code has
// general digit 8, factor 1000 and value zero.
const CasoLinha casosLinha[] = {
    {"ValorEVencimento", "99791166100001234560000000000000000000000123",
     "99790.00008 00000.000000 00000.001230 1 16610000123456"},
    {"CampoLivreCheio", "99798100000000000001234567890123456789012345",
     "99791.23453 67890.123457 67890.123457 8 10000000000000"},
};
INSTANTIATE_TEST_SUITE_P(Codigos, LinhaDigitavel, ValuesIn(casosLinha),
                         [](const TestParamInfo<CasoLinha>& i) { return i.param.nome; });

TEST(LinhaDigitavelCurta, CodigoCurtoDaCamposCurtosSemErro) {
    // A code far shorter than 44 digits must not throw; the line just comes out short.
    TcbCobCodBar barras("99791");
    EXPECT_NO_THROW(barras.LinhaDigitavel());
    EXPECT_LT(barras.LinhaDigitavel().size(), 54u);
}

TEST(DigitoGeral, RestoZeroOuUmDaUm) {
    // Same 42 leading digits; the last one sets the remainder of the sum.
    const std::string base = "997916610000123456000000000000000000000012";
    EXPECT_EQ(DigitoCodigoBarra(base + "3"), "1"); // r = 0
    EXPECT_EQ(DigitoCodigoBarra(base + "9"), "1"); // r = 1
    EXPECT_EQ(DigitoCodigoBarra(base + "8"), "1"); // r = 10
    EXPECT_EQ(DigitoCodigoBarra(base + "4"), "9"); // r = 2
    EXPECT_EQ(DigitoCodigoBarra(base + "0"), "6"); // r = 5
    // For each possible last digit, the routine's digit is inserted at index 4 and then verified
    // by the independent check, including the three remainders that collapse to 1.
    for (int ultimo = 0; ultimo < 10; ++ultimo) {
        std::string codigo = base + std::to_string(ultimo);
        codigo.insert(4, DigitoCodigoBarra(codigo));
        EXPECT_TRUE(DigitoGeralConfere(codigo)) << codigo;
    }
}

TEST(PadraoBarras, ElementosEImagem) {
    TcbCobCodBar barras("99791166100001234560000000000000000000000123");
    const std::string padrao = barras.PadraoBarras();
    // 4 start elements + 22 digit pairs × 10 elements + 3 stop elements = 227. '1' marks a wide
    // element and '0' a narrow one.
    ASSERT_EQ(padrao.size(), 227u);
    EXPECT_EQ(padrao.substr(0, 4), "0000");
    EXPECT_EQ(padrao.substr(224), "100");

    const auto elementos = barras.Elementos();
    ASSERT_EQ(elementos.size(), padrao.size());
    int largura = 0;
    for (std::size_t i = 0; i < elementos.size(); ++i) {
        // Elements alternate bar and space, starting with a bar, and each one mirrors its pattern
        // character.
        EXPECT_EQ(elementos[i].Barra, i % 2 == 0);
        EXPECT_EQ(elementos[i].Largo, padrao[i] == '1');
        // Wide elements are three units and narrow ones one, so the image width must equal this
        // sum.
        largura += padrao[i] == '1' ? 3 : 1;
    }
    const TcbImagemBarras imagem = barras.Imagem();
    EXPECT_EQ(imagem.Altura, 50);
    EXPECT_EQ(imagem.Largura, largura);
    // A successful image carries no text; the text is used only for the error case below.
    EXPECT_TRUE(imagem.Texto.empty());
}

TEST(PadraoBarras, CodigoImparGanhaZeroNaFrente) {
    TcbCobCodBar impar("123");
    TcbCobCodBar comZero("0123");
    // An odd-length code gets a leading zero before the digits are paired, so "123" and "0123"
    // draw the same bars.
    EXPECT_EQ(impar.PadraoBarras(), comZero.PadraoBarras());
}

TEST(PadraoBarras, LetraDaErroEImagemSemBarras) {
    TcbCobCodBar barras("12A4");
    // Any non-digit turns the whole pattern into "Erro" instead of throwing.
    EXPECT_EQ(barras.PadraoBarras(), "Erro");
    EXPECT_TRUE(barras.Elementos().empty());
    const TcbImagemBarras imagem = barras.Imagem();
    EXPECT_EQ(imagem.Largura, 0);
    // The height stays 50 even when nothing is drawn.
    EXPECT_EQ(imagem.Altura, 50);
    EXPECT_EQ(imagem.Texto, "Erro");
}

// ---- Slip model -----------------------------------------------------------------

static_assert(tiOutro == 2 && adNao == 1 && aNao == 1 && tNao == 1);
static_assert(ebBancoNaoReemite == 3 && edDuplicataMercantil == 9 && edRecibo == 27 && edWarrant == 30);
static_assert(toRemessaOutrasOcorrencias == 13 && toRetornoRegistroConfirmado == 14 &&
              toRetornoOutrasOcorrencias == 70);

TEST(BancoDoNucleo, CodigoComTresDigitos) {
    // SetCodigo keeps three digits: it zero-pads short codes and keeps only the last three of long
    // ones.
    TcbBanco b;
    b.SetCodigo("1");
    EXPECT_EQ(b.Codigo(), "001");
    b.SetCodigo("1234");
    EXPECT_EQ(b.Codigo(), "234");
    // A zero code clears both the code and its digit, and an empty code clears a code that was set
    // before.
    b.SetCodigo("0");
    EXPECT_EQ(b.Codigo(), "");
    EXPECT_EQ(b.Digito(), "");
    b.SetCodigo("237");
    b.SetCodigo("");
    EXPECT_EQ(b.Codigo(), "");
}

TEST(Titulo, ValoresDeCriacao) {
    // These are the defaults a fresh title carries before anything is set, down to an empty bank
    // code.
    TcbTitulo t;
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.GeraObsevacaoPadraoVariaveis, 0);
    EXPECT_EQ(t.DataVencimento.value, 0.0);
    EXPECT_EQ(t.ValorDocumento, Currency());
    EXPECT_TRUE(t.Instrucoes.empty());
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco().Codigo(), "");
}

TEST(Titulo, ModuloHsbcSomaNoFormatoDaBiblioteca) {
    TcbTitulo t;
    // Arguments and result use a comma as the decimal separator, and text that is not a number
    // raises EConvertError.
    EXPECT_EQ(t.ModuloHsbc("1,5", "2", "0,25"), "3,75");
    EXPECT_THROW(t.ModuloHsbc("1.5x", "0", "0"), EConvertError);
}

TEST(Endereco, EstadoECepTemCapacidadeFixa) {
    TcbEndereco e;
    // Estado keeps two characters and CEP eight. Counting is by character, so "ã" is kept whole.
    e.Estado = std::string("São Paulo");
    e.CEP = "01310-100-9";
    EXPECT_EQ(e.Estado, "Sã");
    EXPECT_EQ(e.CEP, "01310-10");
}

// Fills every property of a title with a distinct value.
void Preencher(TcbTitulo& t) {
    // Each field gets a value unlike the others, so a field that is swapped or dropped during a
    // copy shows up in ConferirIguais.
    TcbCedente& c = t.Cedente();
    c.TipoInscricao = tiPessoaJuridica;
    c.NumeroCPFCGC = "12345678000195";
    c.Nome = "EMPRESA";
    c.EnderecoCedente = "RUA A, 1";
    c.RazaoSocial = "EMPRESA LTDA";
    c.Endereco().Rua = "RUA A";
    c.Endereco().Numero = "1";
    c.Endereco().Complemento = "SALA 2";
    c.Endereco().Bairro = "CENTRO";
    c.Endereco().Cidade = "VITÓRIA";
    c.Endereco().Estado = "ES";
    c.Endereco().CEP = "29000000";
    c.Endereco().EMail = "a@b.c";
    c.CodigoConvenio = "1234567";
    c.IdentificacaoEmpresa = "IDEMP";
    c.CodigoEmpresaBanco = "EMPBCO";
    c.CodigoCedente = "83564";
    c.DigitoCodigoCedente = "0";
    c.LinhaDigitavelRecibPagador = "1";
    c.Cedente7posicoes = true;
    TcbContaBancaria& a = c.ContaBancaria();
    a.Banco().SetCodigo("237");
    a.CodigoAgencia = "3069";
    a.DigitoAgencia = "1";
    a.PostoAgencia = "02";
    a.NumeroConta = "12345";
    a.DigitoConta = "6";
    a.BancoCorrespondente = "422";
    a.CodigoAgenciaCorrespondente = "77";
    a.DigitoAgenciaCorrespondente = "8";
    a.NumeroContaCorrespondente = "999";
    a.DigitoContaCorrespondente = "9";
    a.CIP = "130";
    a.NomeCliente = "CLIENTE";
    a.TipoConta = "01";
    a.UsoBanco = "USO";
    a.TipoContrato = "02";
    a.NumeroContrato = "1234567";
    a.DigitoContrato = "3";
    a.ImprimirDigitoBoleto = 1;
    a.NossoNumeroRegraPadrao = 1;
    a.BoletoResponsabilidade = "S";
    t.Sacado().Nome = "PAGADOR";
    t.Sacado().Endereco().Cidade = "SERRA";
    t.Sacado().ContaBancaria().NumeroConta = "555";
    t.SacadoAvalista().Nome = "AVALISTA";
    t.TipoOcorrencia = toRemessaBaixar;
    t.OcorrenciaOriginal = "02";
    t.MotivoRejeicaoComando = "X";
    t.LocalPagamento = "EM QUALQUER LUGAR";
    t.SeuNumero = "S1";
    t.NossoNumero = "123";
    t.NumeroDocumento = "DOC-1";
    t.Carteira = "09";
    t.AceiteDocumento = adSim;
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataProcessamento = TDateTime(1);
    t.DataDocumento = TDateTime(2);
    t.DataVencimento = TDateTime(3);
    t.DataOcorrencia = TDateTime(4);
    t.DataCredito = TDateTime(5);
    t.DataAbatimento = TDateTime(6);
    t.DataDesconto = TDateTime(7);
    t.DataMoraJuros = TDateTime(8);
    t.DataProtesto = TDateTime(9);
    t.DataBaixa = TDateTime(10);
    t.ValorDocumento = Currency::FromCents(11);
    t.ValorDespesaCobranca = Currency::FromCents(12);
    t.ValorAbatimento = Currency::FromCents(13);
    t.ValorDesconto = Currency::FromCents(14);
    t.ValorMoraJuros = Currency::FromCents(15);
    t.ValorIOF = Currency::FromCents(16);
    t.ValorOutrasDespesas = Currency::FromCents(17);
    t.ValorOutrosCreditos = Currency::FromCents(18);
    t.Instrucoes = {"LINHA 1", "LINHA 2"};
    t.EmissaoBoleto = ebBancoEmite;
    t.DescontoAbatimento = Currency::FromCents(19);
    t.ValorCobrado = Currency::FromCents(20);
    t.Parcela = "001";
    t.TipoIdentificadorBoleto = 2;
    t.CobrancaRegistrada = 0;
    t.DataJuliana = "3652";
    t.ChaveASBACE = "K";
    t.GeraObsevacaoPadraoVariaveis = 1;
}

// Compares field by field. Dates are compared by their stored value and amounts by raw units, so a
// rounding difference still fails. DataJuliana and ChaveASBACE are not compared here.
void ConferirIguais(const TcbTitulo& x, const TcbTitulo& y) {
    const TcbCedente& a = x.Cedente();
    const TcbCedente& b = y.Cedente();
    EXPECT_EQ(a.TipoInscricao, b.TipoInscricao);
    EXPECT_EQ(a.NumeroCPFCGC, b.NumeroCPFCGC);
    EXPECT_EQ(a.Nome, b.Nome);
    EXPECT_EQ(a.EnderecoCedente, b.EnderecoCedente);
    EXPECT_EQ(a.RazaoSocial, b.RazaoSocial);
    EXPECT_EQ(a.Endereco().Rua, b.Endereco().Rua);
    EXPECT_EQ(a.Endereco().Numero, b.Endereco().Numero);
    EXPECT_EQ(a.Endereco().Complemento, b.Endereco().Complemento);
    EXPECT_EQ(a.Endereco().Bairro, b.Endereco().Bairro);
    EXPECT_EQ(a.Endereco().Cidade, b.Endereco().Cidade);
    EXPECT_EQ(a.Endereco().Estado, b.Endereco().Estado);
    EXPECT_EQ(a.Endereco().CEP, b.Endereco().CEP);
    EXPECT_EQ(a.Endereco().EMail, b.Endereco().EMail);
    EXPECT_EQ(a.CodigoConvenio, b.CodigoConvenio);
    EXPECT_EQ(a.IdentificacaoEmpresa, b.IdentificacaoEmpresa);
    EXPECT_EQ(a.CodigoEmpresaBanco, b.CodigoEmpresaBanco);
    EXPECT_EQ(a.CodigoCedente, b.CodigoCedente);
    EXPECT_EQ(a.DigitoCodigoCedente, b.DigitoCodigoCedente);
    EXPECT_EQ(a.LinhaDigitavelRecibPagador, b.LinhaDigitavelRecibPagador);
    EXPECT_EQ(a.Cedente7posicoes, b.Cedente7posicoes);
    const TcbContaBancaria& p = a.ContaBancaria();
    const TcbContaBancaria& q = b.ContaBancaria();
    EXPECT_EQ(p.Banco().Codigo(), q.Banco().Codigo());
    EXPECT_EQ(p.CodigoAgencia, q.CodigoAgencia);
    EXPECT_EQ(p.DigitoAgencia, q.DigitoAgencia);
    EXPECT_EQ(p.PostoAgencia, q.PostoAgencia);
    EXPECT_EQ(p.NumeroConta, q.NumeroConta);
    EXPECT_EQ(p.DigitoConta, q.DigitoConta);
    EXPECT_EQ(p.BancoCorrespondente, q.BancoCorrespondente);
    EXPECT_EQ(p.CodigoAgenciaCorrespondente, q.CodigoAgenciaCorrespondente);
    EXPECT_EQ(p.DigitoAgenciaCorrespondente, q.DigitoAgenciaCorrespondente);
    EXPECT_EQ(p.NumeroContaCorrespondente, q.NumeroContaCorrespondente);
    EXPECT_EQ(p.DigitoContaCorrespondente, q.DigitoContaCorrespondente);
    EXPECT_EQ(p.CIP, q.CIP);
    EXPECT_EQ(p.NomeCliente, q.NomeCliente);
    EXPECT_EQ(p.TipoConta, q.TipoConta);
    EXPECT_EQ(p.UsoBanco, q.UsoBanco);
    EXPECT_EQ(p.TipoContrato, q.TipoContrato);
    EXPECT_EQ(p.NumeroContrato, q.NumeroContrato);
    EXPECT_EQ(p.DigitoContrato, q.DigitoContrato);
    EXPECT_EQ(p.ImprimirDigitoBoleto, q.ImprimirDigitoBoleto);
    EXPECT_EQ(p.NossoNumeroRegraPadrao, q.NossoNumeroRegraPadrao);
    EXPECT_EQ(p.BoletoResponsabilidade, q.BoletoResponsabilidade);
    EXPECT_EQ(x.Sacado().Nome, y.Sacado().Nome);
    EXPECT_EQ(x.Sacado().Endereco().Cidade, y.Sacado().Endereco().Cidade);
    EXPECT_EQ(x.Sacado().ContaBancaria().NumeroConta, y.Sacado().ContaBancaria().NumeroConta);
    EXPECT_EQ(x.SacadoAvalista().Nome, y.SacadoAvalista().Nome);
    EXPECT_EQ(x.TipoOcorrencia, y.TipoOcorrencia);
    EXPECT_EQ(x.OcorrenciaOriginal, y.OcorrenciaOriginal);
    EXPECT_EQ(x.MotivoRejeicaoComando, y.MotivoRejeicaoComando);
    EXPECT_EQ(x.LocalPagamento, y.LocalPagamento);
    EXPECT_EQ(x.SeuNumero, y.SeuNumero);
    EXPECT_EQ(x.NossoNumero, y.NossoNumero);
    EXPECT_EQ(x.NumeroDocumento, y.NumeroDocumento);
    EXPECT_EQ(x.Carteira, y.Carteira);
    EXPECT_EQ(x.AceiteDocumento, y.AceiteDocumento);
    EXPECT_EQ(x.ImprimeComprovanteEntrega, y.ImprimeComprovanteEntrega);
    EXPECT_EQ(x.ImprimeFichaRegistro, y.ImprimeFichaRegistro);
    EXPECT_EQ(x.EspecieDocumento, y.EspecieDocumento);
    // Pointers to members keep the ten date comparisons in one loop.
    for (auto m : {&TcbTitulo::DataProcessamento, &TcbTitulo::DataDocumento, &TcbTitulo::DataVencimento,
                   &TcbTitulo::DataOcorrencia, &TcbTitulo::DataCredito, &TcbTitulo::DataAbatimento,
                   &TcbTitulo::DataDesconto, &TcbTitulo::DataMoraJuros, &TcbTitulo::DataProtesto,
                   &TcbTitulo::DataBaixa})
        EXPECT_EQ((x.*m).value, (y.*m).value);
    for (auto m : {&TcbTitulo::ValorDocumento, &TcbTitulo::ValorDespesaCobranca, &TcbTitulo::ValorAbatimento,
                   &TcbTitulo::ValorDesconto, &TcbTitulo::ValorMoraJuros, &TcbTitulo::ValorIOF,
                   &TcbTitulo::ValorOutrasDespesas, &TcbTitulo::ValorOutrosCreditos,
                   &TcbTitulo::DescontoAbatimento, &TcbTitulo::ValorCobrado})
        EXPECT_EQ((x.*m).raw(), (y.*m).raw());
    EXPECT_EQ(x.Instrucoes, y.Instrucoes);
    EXPECT_EQ(x.EmissaoBoleto, y.EmissaoBoleto);
    EXPECT_EQ(x.Parcela, y.Parcela);
    EXPECT_EQ(x.TipoIdentificadorBoleto, y.TipoIdentificadorBoleto);
    EXPECT_EQ(x.CobrancaRegistrada, y.CobrancaRegistrada);
    EXPECT_EQ(x.GeraObsevacaoPadraoVariaveis, y.GeraObsevacaoPadraoVariaveis);
}

TEST(Assign, CopiaTudoSemCompartilhar) {
    TcbTitulo original;
    Preencher(original);
    TcbTitulo copia;
    // Set beforehand to show that Assign leaves this field alone.
    copia.DataJuliana = "0001";
    copia.Assign(original);
    ConferirIguais(original, copia);
    // The Julian date and the ASBACE key are left as the copy had them.
    EXPECT_EQ(copia.DataJuliana, "0001");
    EXPECT_EQ(copia.ChaveASBACE, "");
    // Owned objects are copied, never shared.
    EXPECT_NE(&copia.Cedente(), &original.Cedente());
    // Changing the copy's nested account and list must not reach the original.
    copia.Cedente().ContaBancaria().NumeroConta = "0";
    copia.Instrucoes.push_back("X");
    EXPECT_EQ(original.Cedente().ContaBancaria().NumeroConta, "12345");
    EXPECT_EQ(original.Instrucoes.size(), 2u);
}

TEST(Assign, PessoaNaoApagaCamposDoCedente) {
    TcbCedente cedente;
    cedente.CodigoCedente = "777";
    TcbPessoa pessoa;
    pessoa.Nome = "FULANO";
    // Assigning a plain person copies the shared person fields but keeps the assignor-only code.
    cedente.Assign(pessoa);
    EXPECT_EQ(cedente.Nome, "FULANO");
    EXPECT_EQ(cedente.CodigoCedente, "777");
}

// Sets a caller-owned flag when destroyed, so tests can see when the list deletes it. The flag
// must outlive the object.
class TituloMarcado : public TcbTitulo {
public:
    explicit TituloMarcado(bool* liberado) : liberado_(liberado) {}
    ~TituloMarcado() override { *liberado_ = true; }

private:
    bool* liberado_;
};

TEST(Lista, AddGuardaCopiaCompleta) {
    TcbTitulo original;
    Preencher(original);
    TcbTituloList lista;
    // Add stores a copy and returns its index, so the original is not found by identity.
    EXPECT_EQ(lista.Add(original), 0);
    EXPECT_EQ(lista.Add(original), 1);
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_NE(&lista[0], &original);
    EXPECT_EQ(lista.IndexOf(&original), -1);
    // The correspondent bank and the assignor's codes travel with the copy.
    ConferirIguais(original, lista[1]);
}

TEST(Lista, InsertGuardaOProprioObjetoERemoveLibera) {
    TcbTituloList lista;
    bool liberado = false;
    auto marcado = std::make_unique<TituloMarcado>(&liberado);
    TcbTitulo* ptr = marcado.get();
    lista.Add(TcbTitulo());
    // Insert takes ownership of the object itself, so its address is what IndexOf finds.
    lista.Insert(0, std::move(marcado));
    EXPECT_EQ(lista.IndexOf(ptr), 0);
    // With true only the exact type matches. TcbTitulo then skips the derived object at index 0
    // and finds index 1; with false the derived object counts. The second argument is the start
    // index, and starting past the end gives -1.
    EXPECT_EQ(lista.FindInstanceOf<TituloMarcado>(true), 0);
    EXPECT_EQ(lista.FindInstanceOf<TituloMarcado>(true, 1), -1);
    EXPECT_EQ(lista.FindInstanceOf<TcbTitulo>(true), 1);
    EXPECT_EQ(lista.FindInstanceOf<TcbTitulo>(false), 0);
    EXPECT_EQ(lista.FindInstanceOf<TcbTitulo>(false, 5), -1);
    // Remove returns the index it removed from and destroys the object. A second call finds
    // nothing and returns -1.
    EXPECT_EQ(lista.Remove(ptr), 0);
    EXPECT_TRUE(liberado);
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Remove(ptr), -1);
}

TEST(Lista, SetItemLiberaOAnteriorEIndiceInvalidoFalha) {
    TcbTituloList lista;
    bool liberado = false;
    lista.Insert(0, std::make_unique<TituloMarcado>(&liberado));
    // Replacing an item destroys the one it held.
    lista.SetItem(0, std::make_unique<TcbTitulo>());
    EXPECT_TRUE(liberado);
    // Reading past the end, inserting past the count or storing a null all throw zanto::Exception.
    EXPECT_THROW(lista.GetItem(1), zanto::Exception);
    EXPECT_THROW(lista.Insert(3, std::make_unique<TcbTitulo>()), zanto::Exception);
    EXPECT_THROW(lista.SetItem(0, nullptr), zanto::Exception);
}

// ---- Dispatch -------------------------------------------------------------------

TEST(Despacho, BancoSemRegraNomeiaOCodigo) {
    // No rule is registered for 999, so every operation names the code in its message.
    auto t = Titulo("999", "1", EncodeDate(2026, 12, 15), Currency::FromCents(100));
    EXPECT_EQ(Mensagem([&] { t->CodigoBarra(); }), "Os boletos para o banco 999 não estão disponíveis");
    EXPECT_EQ(Mensagem([&] { t->CalcularDigitoNossoNumero(); }),
              "Os boletos para o banco 999 não estão disponíveis");
    EXPECT_EQ(Mensagem([&] { t->Cedente().ContaBancaria().Banco().Nome(); }),
              "O banco 999 não está disponível");
    // The slip filler's call is skipped silently.
    std::string ag = "AG", nn = "NN", ca = "CA", es = "ES", us = "US";
    // Unlike the other calls, the slip filler returns false and leaves all five strings as they
    // were.
    EXPECT_FALSE(FormatarBoletoBanco(*t, ag, nn, ca, es, us));
    EXPECT_EQ(ag + nn + ca + es + us, "AGNNCAESUS");
}

// Bank 229 has no rule: its titles are refused under their own code.
TEST(Despacho, Banco229Recusado) {
    auto t = Titulo("229", "1", EncodeDate(2026, 12, 15), Currency::FromCents(100));
    // 229 is refused like any code without a rule.
    EXPECT_EQ(Mensagem([&] { t->CodigoBarra(); }), "Os boletos para o banco 229 não estão disponíveis");
    EXPECT_EQ(Mensagem([&] { t->Cedente().ContaBancaria().Banco().Nome(); }),
              "O banco 229 não está disponível");
}

TEST(Despacho, RegraSemAOperacao) {
    auto t = Titulo("998", "1", EncodeDate(2026, 12, 15), Currency::FromCents(100));
    EXPECT_EQ(t->Cedente().ContaBancaria().Banco().Nome(), "SÓ NOME");
    EXPECT_EQ(Mensagem([&] { t->CodigoBarra(); }),
              "A geração de código de barras para títulos do banco 998 não está disponível");
    EXPECT_EQ(Mensagem([&] { t->CalcularDigitoNossoNumero(); }),
              "O cálculo do dígito do nosso número para o banco 998 não está disponível");
    std::string ag = "AG", nn = "NN", ca = "CA", es = "ES", us = "US";
    EXPECT_FALSE(FormatarBoletoBanco(*t, ag, nn, ca, es, us));
    EXPECT_EQ(ag + nn + ca + es + us, "AGNNCAESUS");

    TcbBanco vazio;
    vazio.SetCodigo("996");
    // With no name either, even Nome() reports that the operation is missing.
    EXPECT_EQ(Mensagem([&] { vazio.Nome(); }), "O nome do banco 996 não está disponível");
    std::vector<std::string> linhas;
    // The driver is never touched by a missing operation.
    alignas(std::max_align_t) unsigned char driver[1] = {};
    // The format's %s is replaced by the bank code. The lambda is never run, because the rule
    // lacks the operation.
    EXPECT_EQ(Mensagem([&] {
                  ChamarRegraBanco("996", "sem %s",
                                   "A geração de arquivo remessa para o banco %s não está disponível",
                                   [&](const TcbRegraBanco& r) {
                                       return r.GerarRemessa(reinterpret_cast<TcbCobranca&>(driver), linhas);
                                   });
              }),
              "A geração de arquivo remessa para o banco 996 não está disponível");
}

TEST(Despacho, CodigoCurtoProcuradoComTresDigitos) {
    // Short codes are padded to three digits before lookup, so the "41" registration is found
    // either way.
    EXPECT_EQ(BuscarRegraBanco("41"), BuscarRegraBanco("041"));
    ASSERT_NE(BuscarRegraBanco("041"), nullptr);
    TcbBanco b;
    b.SetCodigo("41");
    EXPECT_EQ(b.Nome(), "BANCO DE TESTE");
}

TEST(Despacho, ErroDaRegraPassaInalterado) {
    auto t = Titulo("997", "12A", EncodeDate(2026, 12, 15), Currency::FromCents(100));
    // The rule's own exception comes out as is, not wrapped in ECobrancaError.
    EXPECT_THROW(t->CalcularDigitoNossoNumero(), EConvertError);
}

TEST(Despacho, FormatarBoletoReescreveOsTextos) {
    auto t = Titulo("997", "5", EncodeDate(2026, 12, 15), Currency::FromCents(100));
    std::string ag = "AG", nn = "NN", ca = "CA", es = "ES", us = "US";
    EXPECT_TRUE(FormatarBoletoBanco(*t, ag, nn, ca, es, us));
    // Only the nosso número and the carteira are rewritten; the other three outputs keep their
    // input.
    EXPECT_EQ(nn, "00000000005-" + Modulo11Base9("00000000005"));
    EXPECT_EQ(ca, "TESTE");
    EXPECT_EQ(ag + es + us, "AGESUS");
}

// ---- Barcode assembly -----------------------------------------------------------

TEST(CodigoBarra, MontaComDigitoGeral) {
    auto t = Titulo("997", "123", EncodeDate(2026, 12, 15), Currency::FromCents(123456));
    const TcbCobCodBar barras = t->CodigoBarra();
    // The barcode reads 997, then 9, the general digit 1, factor 1661 (the 2026-12-15 case above),
    // value 0000123456 and the 25-digit free field ending in 123.
    EXPECT_EQ(barras.Codigo, "99791166100001234560000000000000000000000123");
    EXPECT_TRUE(DigitoGeralConfere(barras.Codigo));
    EXPECT_EQ(barras.LinhaDigitavel(), "99790.00008 00000.000000 00000.001230 1 16610000123456");
}

TEST(CodigoBarra, CadaLeituraMontaDeNovo) {
    // The due date is the 2025-02-22 wrap date, so the factor in the barcode must be 1000.
    auto t = Titulo("997", "42", EncodeDate(2025, 2, 22), Currency::FromCents(1));
    const int antes = chamadasCampoLivre;
    const TcbCobCodBar a = t->CodigoBarra();
    const TcbCobCodBar b = t->CodigoBarra();
    EXPECT_EQ(a.Codigo, b.Codigo);
    // Two reads mean two free-field builds: nothing is cached between calls.
    EXPECT_EQ(chamadasCampoLivre - antes, 2);
    EXPECT_EQ(a.Codigo.substr(5, 4), "1000");
}

TEST(CodigoBarra, ChaveASBACESoParaOBanco021) {
    auto t = Titulo("997", "42", EncodeDate(2025, 2, 22), Currency::FromCents(1));
    // Any earlier key is cleared when the barcode is built for a bank other than 021.
    t->ChaveASBACE = "antiga";
    t->CodigoBarra();
    EXPECT_EQ(t->ChaveASBACE, "");

    if (!BuscarRegraBanco("021")) GTEST_SKIP() << "regra do banco 021 não registrada";
    auto b = Titulo("021", "1", EncodeDate(2025, 2, 22), Currency::FromCents(1));
    b->Cedente().ContaBancaria().NumeroConta = "1234567890";
    b->Cedente().ContaBancaria().DigitoConta = "1";
    const TcbCobCodBar barras = b->CodigoBarra();
    // For 021 the key is the barcode's last 25 characters, the free field.
    EXPECT_EQ(b->ChaveASBACE, barras.Codigo.substr(19));
    EXPECT_EQ(b->ChaveASBACE.size(), 25u);
}

TEST(CodigoBarra, RecusaValorEVencimentoForaDoCodigo) {
    auto grande = Titulo("997", "1", EncodeDate(2026, 12, 15), Currency::FromCents(10'000'000'000LL));
    // Each refusal comes from the value or factor routine tested above: too many digits, a
    // negative amount, or a date before 1997-10-07.
    EXPECT_THROW(grande->CodigoBarra(), ECobrancaError);
    auto negativo = Titulo("997", "1", EncodeDate(2026, 12, 15), Currency::FromCents(-100));
    EXPECT_THROW(negativo->CodigoBarra(), ECobrancaError);
    auto antigo = Titulo("997", "1", EncodeDate(1990, 1, 1), Currency::FromCents(100));
    EXPECT_THROW(antigo->CodigoBarra(), ECobrancaError);
    auto maximo = Titulo("997", "1", EncodeDate(2026, 12, 15), Currency::FromCents(9'999'999'999LL));
    // The largest ten-digit value still produces a full 44-digit code.
    EXPECT_EQ(maximo->CodigoBarra().Codigo.size(), 44u);
}

TEST(CodigoBarra, SemVencimentoUsaFatorZero) {
    auto t = Titulo("997", "1", TDateTime(0), Currency::FromCents(100));
    // No due date gives factor 0, padded to four digits in the code.
    EXPECT_EQ(t->CodigoBarra().Codigo.substr(5, 4), "0000");
}

TEST(CodigoBarra, CampoLivreDeOutroTamanhoRecusado) {
    auto t = Titulo("997", "1", EncodeDate(2026, 12, 15), Currency::FromCents(100));
    t->Carteira = "curta";
    // The message states the length actually received, here 24.
    EXPECT_EQ(Mensagem([&] { t->CodigoBarra(); }),
              "O campo livre do código de barras do banco 997 tem 24 caracteres em vez de 25");
}

} // namespace
} // namespace zanto::cb
