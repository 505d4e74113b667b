// The 28 bank rules: for each bank complete slips (nosso-número digit, free
// field, barcode, typed line), the slip texts, the names, the file
// operations and the branches that only some titles reach.
//
// The barcode and the typed line are checked twice: against the expected
// text, and by routines written here from the slip layout (general digit,
// field digits, typed line back to barcode), so that an expected value copied
// from a faulty run would still be caught.
#include "bankslip_component/cbBanco.h"
#include "bankslip_component/cbCob399.h"
#include "bankslip_component/cbCobCodBar.h"
#include "platform/core/clock.h"
#include "platform/core/error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zanto::cb {
namespace {

// Everything a bank rule reads, flat, so that a table row names only what
// its case needs.
struct Dados {
    // Three-digit bank code. Preencher gives it to the account's bank, Regra uses it to look up
    // the rule, and the barcode check compares it with the first three barcode digits. A row that
    // leaves it empty has no rule, so Regra throws.
    const char* banco = "";
    const char* CodigoAgencia = "";
    const char* DigitoAgencia = "";
    const char* PostoAgencia = "";
    const char* NumeroConta = "";
    const char* DigitoConta = "";
    const char* BancoCorrespondente = "";
    const char* CodigoAgenciaCorrespondente = "";
    const char* TipoConta = "";
    const char* UsoBanco = "";
    const char* TipoContrato = "";
    const char* NumeroContrato = "";
    const char* DigitoContrato = "";
    // Integer switches. Zero keeps a bank's default text; rows set 1 to reach the branches that
    // print a digit or use the standard nosso-número rule.
    int ImprimirDigitoBoleto = 0;
    int NossoNumeroRegraPadrao = 0;
    const char* CodigoConvenio = "";
    const char* CodigoEmpresaBanco = "";
    const char* CodigoCedente = "";
    const char* DigitoCodigoCedente = "";
    // Read only by the bank-104 rows, which set it to pick the seven-position cedente layout.
    bool Cedente7posicoes = false;
    const char* NossoNumero = "";
    const char* Carteira = "";
    const char* Parcela = "";
    const char* DataJuliana = "";
    // Defaults to 1 because most rows describe a registered title. The HSBC and Sicredi rows set 0
    // or 2 to reach their other branches.
    int CobrancaRegistrada = 1;
    // The default species. The text rows use Rico instead, which sets edDuplicataMercantil so the
    // species columns are not empty.
    TEspecieDocumento EspecieDocumento = edRecibo;
    // A zero year means "no date": Data then leaves the title's date at TDateTime's default
    // instead of calling EncodeDate with a zero year.
    YMD DataVencimento{};
    YMD DataDocumento{};
    // The document value in whole cents. The barcode check reads it back from barcode digits 9-18;
    // for example, 150000 appears there as 0000150000.
    std::int64_t centavos = 0;
};

// Turns a table date into a TDateTime. A zero year returns the default-constructed value, so rows
// that name no date never pass day 0 to EncodeDate.
TDateTime Data(const YMD& d) { return d.year == 0 ? TDateTime() : EncodeDate(d.year, d.month, d.day); }

// Copies every Dados field onto the title, its cedente and its bank account, including the fields
// a row leaves at their defaults. Calling it again on the same title therefore fully replaces the
// earlier row, and CaractereNaoNumericoRecusado relies on that.
void Preencher(TcbTitulo& t, const Dados& d) {
    TcbCedente& cedente = t.Cedente();
    TcbContaBancaria& conta = cedente.ContaBancaria();
    conta.Banco().SetCodigo(d.banco);
    conta.CodigoAgencia = d.CodigoAgencia;
    conta.DigitoAgencia = d.DigitoAgencia;
    conta.PostoAgencia = d.PostoAgencia;
    conta.NumeroConta = d.NumeroConta;
    conta.DigitoConta = d.DigitoConta;
    conta.BancoCorrespondente = d.BancoCorrespondente;
    conta.CodigoAgenciaCorrespondente = d.CodigoAgenciaCorrespondente;
    conta.TipoConta = d.TipoConta;
    conta.UsoBanco = d.UsoBanco;
    conta.TipoContrato = d.TipoContrato;
    conta.NumeroContrato = d.NumeroContrato;
    conta.DigitoContrato = d.DigitoContrato;
    conta.ImprimirDigitoBoleto = d.ImprimirDigitoBoleto;
    conta.NossoNumeroRegraPadrao = d.NossoNumeroRegraPadrao;
    cedente.CodigoConvenio = d.CodigoConvenio;
    cedente.CodigoEmpresaBanco = d.CodigoEmpresaBanco;
    cedente.CodigoCedente = d.CodigoCedente;
    cedente.DigitoCodigoCedente = d.DigitoCodigoCedente;
    cedente.Cedente7posicoes = d.Cedente7posicoes;
    t.NossoNumero = d.NossoNumero;
    t.Carteira = d.Carteira;
    t.Parcela = d.Parcela;
    t.DataJuliana = d.DataJuliana;
    t.CobrancaRegistrada = d.CobrancaRegistrada;
    t.EspecieDocumento = d.EspecieDocumento;
    t.DataVencimento = Data(d.DataVencimento);
    t.DataDocumento = Data(d.DataDocumento);
    // The value is built from cents, so the table holds no floating-point amount and the barcode's
    // value field can be compared exactly.
    t.ValorDocumento = Currency::FromCents(d.centavos);
}

// Looks up the rule registered for a code. An unknown code throws an Exception naming it, so a bad
// table row fails its own test with a message and is never dereferenced as null.
const TcbRegraBanco& Regra(const char* banco) {
    const TcbRegraBanco* regra = BuscarRegraBanco(banco);
    if (!regra) throw Exception(std::string("sem regra para ") + banco);
    return *regra;
}

// --- the slip layout, written again for the checks -------------------------

int Algarismo(char c) {
    // Any non-digit throws, including a 'P' digit or a blank. The layout routines below therefore
    // fail loudly instead of computing a wrong sum.
    if (c < '0' || c > '9') throw Exception("não é dígito");
    return c - '0';
}

// Modulo 11, weights 2..9 from the right; 0, 10 and 11 print as 1.
char DigitoGeral(const std::string& sem5) {
    // Weights run 2, 3 … 9 from the rightmost digit and then restart at 2, because i % 8 cycles.
    // For "10" the sum is 0·2 + 1·3 = 3, and 11 − 3 = 8 gives '8'.
    int soma = 0;
    for (std::size_t i = 0; i < sem5.size(); ++i)
        soma += Algarismo(sem5[sem5.size() - 1 - i]) * static_cast<int>(2 + i % 8);
    // soma % 11 lies between 0 and 10, so d is between 1 and 11. Remainders 0 and 1 give 11 and
    // 10, which print as '1'; for example, "6" sums to 12, the remainder is 1 and d is 10.
    const int d = 11 - soma % 11;
    return d == 0 || d > 9 ? '1' : static_cast<char>('0' + d);
}

// Modulo 10 of a typed-line field: weights 2, 1 from the right, digits of
// the products summed.
char DigitoCampo(const std::string& campo) {
    // Worked on "707900011", field 1 of the Daycoval line. From the right the products are 2, 1,
    // 0, 0, 0, 9, 14, 0, 14. The two-digit products count as their digit sums (14 gives 5), for a
    // total of 22, so the digit is (10 − 2) % 10 = 8, as printed in "00118".
    int soma = 0;
    for (std::size_t i = 0; i < campo.size(); ++i) {
        const int p = Algarismo(campo[campo.size() - 1 - i]) * (i % 2 == 0 ? 2 : 1);
        soma += p / 10 + p % 10;
    }
    // The outer % 10 maps a sum that already ends in 0 to digit 0 instead of 10. For example,
    // "123" sums to 6 + 2 + 2 = 10 and yields '0'.
    return static_cast<char>('0' + (10 - soma % 10) % 10);
}

// Days since 1997-10-07, starting again at 1000 after 9999.
std::string Fator(TDateTime vencimento) {
    // Whole days only: the cast drops any time of day in the due date. Worked example: 2025-05-10
    // is 10077 days after 1997-10-07.
    long dias = static_cast<long>(vencimento - EncodeDate(1997, 10, 7));
    // Day counts from 1000 upward wrap within 1000..9999. 10077 becomes 1000 + 9077 % 9000 = 1077,
    // the factor in the Daycoval barcode; 9999 stays 9999 and 10000 becomes 1000.
    if (dias >= 1000) dias = 1000 + (dias - 1000) % 9000;
    std::string s = std::to_string(dias);
    // Left-pads with zeros to four characters, so a count below 1000, such as 5, prints as "0005".
    return std::string(4 - s.size(), '0') + s;
}

// "AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D EEEEEEEEEEEEEE" back to the 44
// barcode digits; the field digits are checked on the way.
std::string LinhaParaCodigo(const std::string& linha) {
    // Records the length failure, then returns an empty string for any other length. The substr
    // calls below never run out of range, and the empty result simply fails the caller's
    // comparison with the barcode.
    EXPECT_EQ(linha.size(), 54u);
    if (linha.size() != 54) return {};
    // Dots sit after the first five digits of each field: position 5 of field 1, 17 of field 2 and
    // 30 of field 3, counting from 0 along the 54-character line.
    for (std::size_t p : {5u, 17u, 30u})
        EXPECT_EQ(linha[p], '.') << "posição " << p;
    // Blanks separate the three fields, the lone general digit at position 38, and the 14-digit
    // factor-and-value block that starts at 40.
    for (std::size_t p : {11u, 24u, 37u, 39u})
        EXPECT_EQ(linha[p], ' ') << "posição " << p;
    // Each field is rejoined without its dot. Field 1 is 10 characters (nine digits plus its check
    // digit); fields 2 and 3 are 11 (ten digits plus check).
    const std::string c1 = linha.substr(0, 5) + linha.substr(6, 5);
    const std::string c2 = linha.substr(12, 5) + linha.substr(18, 6);
    const std::string c3 = linha.substr(25, 5) + linha.substr(31, 6);
    // The check digit is the last character of each field and covers only the digits before it.
    // That is why field 1 passes 9 digits and fields 2 and 3 pass 10.
    EXPECT_EQ(c1.back(), DigitoCampo(c1.substr(0, 9))) << "campo 1";
    EXPECT_EQ(c2.back(), DigitoCampo(c2.substr(0, 10))) << "campo 2";
    EXPECT_EQ(c3.back(), DigitoCampo(c3.substr(0, 10))) << "campo 3";
    // Rebuilds the 44 digits in barcode order: bank and fourth digit (4 from field 1), the general
    // digit (1), factor and value (14), then the free field from field 1's last five digits and
    // fields 2 and 3's first ten each (5 + 10 + 10 = 25).
    return c1.substr(0, 4) + linha.substr(38, 1) + linha.substr(40, 14) + c1.substr(4, 5) + c2.substr(0, 10) +
           c3.substr(0, 10);
}

// --- complete slips ----------------------------------------------------------

struct CasoBoleto {
    const char* nome;
    Dados dados;
    const char* digito;
    const char* campoLivre;
    const char* codigoBarra;
    const char* linhaDigitavel;
};

// One complete slip per row, with only the inputs that bank's rule reads. Each row gives the
// expected nosso-número digit (one character, 'P', or two for bank 021), the 25-digit free field,
// the 44-digit barcode and the 54-character typed line.
const CasoBoleto casosBoleto[] = {
    {"Daycoval",
     {.banco = "707",
      .CodigoAgencia = "1",
      .CodigoConvenio = "6543210",
      .NossoNumero = "123456",
      .Carteira = "121",
      .DataVencimento = {2025, 5, 10},
      .DataDocumento = {2025, 4, 10},
      .centavos = 150000},
     "9",
     "0001121654321000001234569",
     "70794107700001500000001121654321000001234569",
     "70790.00118 21654.321005 00012.345690 4 10770000150000"},
    {"BradescoSemCorrespondente",
     {.banco = "237",
      .CodigoAgencia = "3381",
      .NumeroConta = "1234567",
      .NossoNumero = "52",
      .Carteira = "9",
      .DataVencimento = {2024, 11, 30},
      .DataDocumento = {2024, 11, 1},
      .centavos = 12345},
     "6",
     "3381090000000005212345670",
     "23794991600000123453381090000000005212345670",
     "23793.38102 90000.000001 52123.456700 4 99160000012345"},
    {"BradescoDigitoP",
     {.banco = "237",
      .CodigoAgencia = "3381",
      .NumeroConta = "1234567",
      .NossoNumero = "2",
      .Carteira = "9",
      .DataVencimento = {2025, 2, 21},
      .DataDocumento = {2025, 1, 1},
      .centavos = 100},
     "P",
     "3381090000000000212345670",
     "23795999900000001003381090000000000212345670",
     "23793.38102 90000.000001 02123.456705 5 99990000000100"},
    {"BradescoCorrespondente707",
     {.banco = "237",
      .CodigoAgencia = "0123",
      .NumeroConta = "7654321",
      .BancoCorrespondente = "707",
      .CodigoCedente = "1112223",
      .NossoNumero = "98765",
      .Carteira = "09",
      .DataVencimento = {2025, 2, 22},
      .DataDocumento = {2025, 1, 20},
      .centavos = 99999},
     "7",
     "0123090000009876511122230",
     "23791100000000999990123090000009876511122230",
     "23790.12301 90000.009879 65111.222306 1 10000000099999"},
    {"BradescoCorrespondente229",
     {.banco = "237",
      .CodigoAgencia = "0123",
      .NumeroConta = "7654321",
      .BancoCorrespondente = "229",
      .CodigoCedente = "1112223",
      .NossoNumero = "98765",
      .Carteira = "09",
      .DataVencimento = {2025, 2, 22},
      .DataDocumento = {2025, 1, 20},
      .centavos = 99999},
     "7",
     "0123090000009876511122230",
     "23791100000000999990123090000009876511122230",
     "23790.12301 90000.009879 65111.222306 1 10000000099999"},
    {"BradescoCorrespondente422",
     {.banco = "237",
      .CodigoAgencia = "2501",
      .NumeroConta = "55555",
      .BancoCorrespondente = "422",
      .NossoNumero = "12345678",
      .Carteira = "09",
      .DataVencimento = {2025, 1, 15},
      .DataDocumento = {2024, 12, 31},
      .centavos = 250075},
     "6",
     "2501092412345678900555550",
     "23791996200002500752501092412345678900555550",
     "23792.50109 92412.345677 89005.555506 1 99620000250075"},
    {"BradescoCorrespondente320",
     {.banco = "237",
      .CodigoAgencia = "2501",
      .NumeroConta = "55555",
      .BancoCorrespondente = "320",
      .CodigoAgenciaCorrespondente = "7",
      .NossoNumero = "4567",
      .Carteira = "09",
      .DataVencimento = {2025, 1, 15},
      .DataDocumento = {2024, 12, 31},
      .centavos = 250075},
     "6",
     "2501090000000456700555550",
     "23798996200002500752501090000000456700555550",
     "23792.50109 90000.000456 67005.555502 8 99620000250075"},
    {"BancoDoBrasilConvenio7",
     {.banco = "001",
      .CodigoAgencia = "1234",
      .CodigoConvenio = "1234567",
      .CodigoCedente = "12345678",
      .NossoNumero = "1234567000000042",
      .Carteira = "17",
      .DataVencimento = {2026, 12, 15},
      .DataDocumento = {2026, 11, 15},
      .centavos = 5000000},
     "9",
     "0000000123456700000004217",
     "00194166100050000000000000123456700000004217",
     "00190.00009 00123.456709 00000.042176 4 16610005000000"},
    {"BancoDoBrasilConvenio6",
     {.banco = "001",
      .CodigoAgencia = "1234",
      .CodigoConvenio = "123456",
      .CodigoCedente = "12345678",
      .NossoNumero = "12345600042",
      .Carteira = "18",
      .DataVencimento = {2026, 12, 15},
      .DataDocumento = {2026, 11, 15},
      .centavos = 5000000},
     "4",
     "1234560004212341234567818",
     "00196166100050000001234560004212341234567818",
     "00191.23454 60004.212340 12345.678184 6 16610005000000"},
    {"BancoDoNordeste",
     {.banco = "004",
      .CodigoAgencia = "16",
      .NumeroConta = "1234567",
      .DigitoConta = "8",
      .NossoNumero = "1234",
      .Carteira = "21",
      .DataVencimento = {2025, 7, 1},
      .DataDocumento = {2025, 6, 1},
      .centavos = 32150},
     "3",
     "0016123456780001234321000",
     "00495112900000321500016123456780001234321000",
     "00490.01613 23456.780008 12343.210006 5 11290000032150"},
    {"BancoReal",
     {.banco = "275",
      .CodigoAgencia = "501",
      .NumeroConta = "6703255",
      .DigitoConta = "1",
      .NossoNumero = "3020",
      .Carteira = "2",
      .DataVencimento = {2023, 8, 8},
      .DataDocumento = {2023, 7, 8},
      .centavos = 81920},
     "1",
     "0501670325510000000003020",
     "27596943600000819200501670325510000000003020",
     "27590.50160 70325.510009 00000.030205 6 94360000081920"},
    {"BancoRealAbnAmro",
     {.banco = "356",
      .CodigoAgencia = "501",
      .NumeroConta = "6703255",
      .NossoNumero = "3020",
      .Carteira = "20",
      .DataVencimento = {2023, 8, 8},
      .DataDocumento = {2023, 7, 8},
      .centavos = 81920},
     "1",
     "0501670325510000000003020",
     "35696943600000819200501670325510000000003020",
     "35690.50168 70325.510009 00000.030205 6 94360000081920"},
    {"SantanderNossoNumeroCurto",
     {.banco = "033",
      .CodigoCedente = "1234567",
      .NossoNumero = "1234567",
      .Carteira = "101",
      .DataVencimento = {2025, 3, 1},
      .DataDocumento = {2025, 2, 1},
      .centavos = 10050},
     "9",
     "9123456700000123456790101",
     "03395100700000100509123456700000123456790101",
     "03399.12347 56700.000120 34567.901011 5 10070000010050"},
    {"SantanderNossoNumeroLongo",
     {.banco = "033",
      .CodigoCedente = "1234567",
      .NossoNumero = "12345678",
      .Carteira = "101",
      .DataVencimento = {2025, 3, 1},
      .DataDocumento = {2025, 2, 1},
      .centavos = 10050},
     "9",
     "9123456700001234567890101",
     "03395100700000100509123456700001234567890101",
     "03399.12347 56700.001235 45678.901013 5 10070000010050"},
    {"Itau",
     {.banco = "341",
      .CodigoAgencia = "57",
      .NumeroConta = "12345",
      .NossoNumero = "12345678",
      .Carteira = "109",
      .DataVencimento = {2025, 6, 30},
      .DataDocumento = {2025, 6, 1},
      .centavos = 123456},
     "0",
     "1091234567800057123457000",
     "34199112800001234561091234567800057123457000",
     "34191.09123 34567.800056 71234.570001 9 11280000123456"},
    {"BancoRural",
     {.banco = "453",
      .CodigoAgencia = "1234",
      .TipoContrato = "01",
      .NumeroContrato = "123",
      .DigitoContrato = "4",
      .NossoNumero = "1",
      .Carteira = "CS-46",
      .DataVencimento = {2024, 1, 31},
      .DataDocumento = {2024, 1, 2},
      .centavos = 4400},
     "3",
     "0234010000123400000013000",
     "45393961200000044000234010000123400000013000",
     "45390.23400 10000.123405 00000.130005 3 96120000004400"},
    {"Safra",
     {.banco = "422",
      .CodigoAgencia = "3300",
      .NumeroConta = "12345678",
      .DigitoCodigoCedente = "9",
      .NossoNumero = "12345678",
      .Carteira = "02",
      .DataVencimento = {2025, 9, 9},
      .DataDocumento = {2025, 8, 9},
      .centavos = 777777},
     "9",
     "7033001234567891234567892",
     "42293119900007777777033001234567891234567892",
     "42297.03303 01234.567897 12345.678929 3 11990000777777"},
    {"HsbcRegistrado",
     {.banco = "399",
      .CodigoAgencia = "1234",
      .NumeroConta = "12345",
      .DigitoConta = "5",
      .NossoNumero = "1234567890",
      .Carteira = "CSB",
      .DataVencimento = {2025, 4, 4},
      .DataDocumento = {2025, 3, 4},
      .centavos = 199990},
     "3",
     "1234567890312341234505001",
     "39997104100001999901234567890312341234505001",
     "39991.23452 67890.312340 12345.050012 7 10410000199990"},
    {"HsbcCorrespondente637",
     {.banco = "399",
      .CodigoAgencia = "1234",
      .NumeroConta = "123456",
      .DigitoConta = "5",
      .BancoCorrespondente = "637",
      .NossoNumero = "1234567890",
      .Carteira = "CSB",
      .DataVencimento = {2025, 4, 4},
      .DataDocumento = {2025, 3, 4},
      .centavos = 199990},
     "3",
     "1234567890312341234565001",
     "39994104100001999901234567890312341234565001",
     "39991.23452 67890.312340 12345.650019 4 10410000199990"},
    {"HsbcSemRegistro",
     {.banco = "399",
      .CodigoCedente = "3510009",
      .NossoNumero = "0000012345678123",
      .Carteira = "CNR",
      .DataJuliana = "0745",
      .CobrancaRegistrada = 0,
      .DataVencimento = {2025, 3, 15},
      .DataDocumento = {2025, 3, 1},
      .centavos = 5599},
     "0",
     "3510009000001234567807452",
     "39999102100000055993510009000001234567807452",
     "39993.51004 09000.001231 45678.074522 9 10210000005599"},
    {"BankBoston",
     {.banco = "479",
      .CodigoAgencia = "1",
      .CodigoCedente = "123456789",
      .NossoNumero = "12345678",
      .Carteira = "1",
      .DataVencimento = {2024, 6, 1},
      .DataDocumento = {2024, 5, 1},
      .centavos = 2000},
     "9",
     "1234567890000001234567898",
     "47993973400000020001234567890000001234567898",
     "47991.23452 67890.000002 12345.678986 3 97340000002000"},
    {"Unibanco",
     {.banco = "409",
      .CodigoAgencia = "1234",
      .DigitoAgencia = "5",
      .NossoNumero = "1234567",
      .Carteira = "5",
      .DataVencimento = {2025, 3, 15},
      .DataDocumento = {2025, 2, 15},
      .centavos = 1500},
     "9",
     "0425031512345000123456792",
     "40999102100000015000425031512345000123456792",
     "40990.42501 31512.345005 01234.567921 9 10210000001500"},
    {"Sudameris",
     {.banco = "347",
      .CodigoAgencia = "123",
      .CodigoCedente = "1234567",
      .NossoNumero = "123456",
      .Carteira = "20",
      .DataVencimento = {2024, 10, 10},
      .DataDocumento = {2024, 9, 10},
      .centavos = 67890},
     "4",
     "0123123456750000000123456",
     "34796986500000678900123123456750000000123456",
     "34790.12316 23456.750001 00001.234566 6 98650000067890"},
    {"IndusvalVoiter",
     {.banco = "653",
      .CodigoEmpresaBanco = "87654321",
      .NossoNumero = "12345678",
      .Carteira = "112",
      .DataVencimento = {2025, 12, 1},
      .DataDocumento = {2025, 11, 1},
      .centavos = 300000},
     "2",
     "3000012345678876543210000",
     "65396128200003000003000012345678876543210000",
     "65393.00001 12345.678879 65432.100009 6 12820000300000"},
    {"Citibank",
     {.banco = "745",
      .CodigoConvenio = " 123456789 ",
      .NossoNumero = "12345678901",
      .Carteira = "123",
      .DataVencimento = {2025, 5, 5},
      .DataDocumento = {2025, 4, 5},
      .centavos = 45678},
     "0",
     "3123123456789123456789010",
     "74593107200000456783123123456789123456789010",
     "74593.12315 23456.789124 34567.890107 3 10720000045678"},
    {"Sicredi",
     {.banco = "748",
      .CodigoAgencia = "165",
      .PostoAgencia = "2",
      .CodigoCedente = "12345",
      .NossoNumero = "24300003",
      .Carteira = "1",
      .DataVencimento = {2024, 12, 20},
      .DataDocumento = {2024, 11, 20},
      .centavos = 10000},
     "8",
     "1124300003801650212345102",
     "74896993600000100001124300003801650212345102",
     "74891.12438 00003.801651 02123.451029 6 99360000010000"},
    {"SicrediSemCodigoCedente",
     {.banco = "748",
      .CodigoAgencia = "165",
      .PostoAgencia = "2",
      .NumeroConta = "67890",
      .CodigoCedente = "",
      .NossoNumero = "24300003",
      .Carteira = "1",
      .CobrancaRegistrada = 0,
      .DataVencimento = {2024, 12, 20},
      .DataDocumento = {2024, 11, 20},
      .centavos = 10000},
     "5",
     "3124300003501650267890105",
     "74895993600000100003124300003501650267890105",
     "74893.12434 00003.501657 02678.901055 5 99360000010000"},
    {"Sicoob",
     {.banco = "756",
      .CodigoAgencia = "3069",
      .CodigoCedente = "83564",
      .DigitoCodigoCedente = "0",
      .NossoNumero = "1",
      .Carteira = "1",
      .Parcela = "1",
      .DataVencimento = {2025, 8, 20},
      .DataDocumento = {2025, 7, 20},
      .centavos = 25000},
     "9",
     "1306901083564000000019100",
     "75691117900000250001306901083564000000019100",
     "75691.30698 01083.564003 00000.191007 1 11790000025000"},
    {"CaixaCedente6",
     {.banco = "104",
      .CodigoAgencia = "1234",
      .CodigoCedente = "123456",
      .DigitoCodigoCedente = "7",
      .NossoNumero = "14000000000012345",
      .Carteira = "RG",
      .DataVencimento = {2025, 2, 21},
      .DataDocumento = {2025, 1, 21},
      .centavos = 100000},
     "0",
     "1234567000100040000123450",
     "10491999900001000001234567000100040000123450",
     "10491.23456 67000.100049 00001.234509 1 99990000100000"},
    {"CaixaCedente7",
     {.banco = "104",
      .CodigoAgencia = "1234",
      .CodigoCedente = "1234567",
      .Cedente7posicoes = true,
      .NossoNumero = "24000000000054321",
      .Carteira = "SR",
      .DataVencimento = {2025, 2, 22},
      .DataDocumento = {2025, 1, 22},
      .centavos = 100000},
     "0",
     "1234567000200040000543216",
     "10499100000001000001234567000200040000543216",
     "10491.23456 67000.200047 00005.432166 9 10000000100000"},
    {"AbcDoBrasil",
     {.banco = "246",
      .CodigoAgencia = "1",
      .CodigoConvenio = "1234567",
      .NossoNumero = "123",
      .Carteira = "110",
      .DataVencimento = {2025, 10, 1},
      .DataDocumento = {2025, 9, 1},
      .centavos = 88800},
     "6",
     "0001110123456700000001236",
     "24698122100000888000001110123456700000001236",
     "24690.00117 10123.456708 00000.012369 8 12210000088800"},
    {"BancoOriginal",
     {.banco = "212",
      .CodigoAgencia = "1",
      .CodigoConvenio = "7654321",
      .NossoNumero = "98765",
      .Carteira = "112",
      .DataVencimento = {2025, 10, 1},
      .DataDocumento = {2025, 9, 1},
      .centavos = 88800},
     "3",
     "0001112765432100000987653",
     "21295122100000888000001112765432100000987653",
     "21290.00119 12765.432104 00009.876533 5 12210000088800"},
    {"BancoPine",
     {.banco = "643",
      .CodigoAgencia = "20",
      .CodigoConvenio = "1111111",
      .NossoNumero = "4444",
      .Carteira = "121",
      .DataVencimento = {2025, 11, 11},
      .DataDocumento = {2025, 10, 11},
      .centavos = 12000},
     "6",
     "0020121111111100000044446",
     "64394126200000120000020121111111100000044446",
     "64390.02012 21111.111106 00000.444463 4 12620000012000"},
    {"BancoFibra",
     {.banco = "224",
      .CodigoAgencia = "1",
      .CodigoConvenio = "2222222",
      .NossoNumero = "55555",
      .Carteira = "121",
      .DataVencimento = {2025, 11, 11},
      .DataDocumento = {2025, 10, 11},
      .centavos = 12000},
     "0",
     "0001121222222200000555550",
     "22497126200000120000001121222222200000555550",
     "22490.00114 21222.222206 00005.555503 7 12620000012000"},
    {"Banestes",
     {.banco = "021",
      .CodigoAgencia = "123",
      .NumeroConta = "1234567",
      .DigitoConta = "8",
      .NossoNumero = "1",
      .Carteira = "11",
      .DataVencimento = {2025, 1, 2},
      .DataDocumento = {2024, 12, 2},
      .centavos = 43210},
     "91",
     "0000000100012345678402130",
     "02195994900000432100000000100012345678402130",
     "02190.00007 00100.012343 56784.021307 5 99490000043210"},
    {"BanestesPrimeiroDigitoSobe",
     {.banco = "021",
      .CodigoAgencia = "123",
      .NumeroConta = "1234567",
      .DigitoConta = "8",
      .NossoNumero = "161",
      .Carteira = "11",
      .DataVencimento = {2025, 1, 2},
      .DataDocumento = {2024, 12, 2},
      .centavos = 43210},
     "95",
     "0000016100012345678402106",
     "02196994900000432100000016100012345678402106",
     "02190.00007 16100.012349 56784.021067 6 99490000043210"},
    {"BancoIndustrial",
     {.banco = "604",
      .CodigoAgencia = "1",
      .CodigoConvenio = "3333333",
      .NossoNumero = "666",
      .Carteira = "121",
      .DataVencimento = {2025, 11, 11},
      .DataDocumento = {2025, 10, 11},
      .centavos = 12000},
     "1",
     "0001121333333300000006661",
     "60498126200000120000001121333333300000006661",
     "60490.00117 21333.333306 00000.066613 8 12620000012000"},
    {"QiScd",
     {.banco = "329",
      .CodigoAgencia = "1",
      .NumeroConta = "1234567",
      .NossoNumero = "123",
      .Carteira = "1",
      .DataVencimento = {2026, 1, 5},
      .DataDocumento = {2025, 12, 5},
      .centavos = 9900},
     "P",
     "0001010000000012312345670",
     "32998131700000099000001010000000012312345670",
     "32990.00103 10000.000017 23123.456701 8 13170000009900"},
    {"Uy3",
     {.banco = "457",
      .CodigoAgencia = "1",
      .NumeroConta = "7654321",
      .NossoNumero = "321",
      .Carteira = "2",
      .DataVencimento = {2026, 1, 5},
      .DataDocumento = {2025, 12, 5},
      .centavos = 9900},
     "P",
     "0001020000000032176543210",
     "45791131700000099000001020000000032176543210",
     "45790.00102 20000.000032 21765.432105 1 13170000009900"},
    {"Finaxis",
     {.banco = "094",
      .CodigoCedente = "123456789012",
      .NossoNumero = "1234567890",
      .Carteira = "1",
      .DataVencimento = {2025, 6, 6},
      .DataDocumento = {2025, 5, 6},
      .centavos = 150},
     "8",
     "1234567890121234567890013",
     "09493110400000001501234567890121234567890013",
     "09491.23459 67890.121238 45678.900130 3 11040000000150"},
};

// Runs every casosBoleto row through the same slip checks.
class Boleto : public ::testing::TestWithParam<CasoBoleto> {};

TEST_P(Boleto, DigitoCampoLivreCodigoELinha) {
    // The row is held by reference; GetParam returns a reference that stays valid for the whole
    // test.
    const CasoBoleto& c = GetParam();
    TcbTitulo t;
    Preencher(t, c.dados);

    // The digit is compared as text, because rows expect 'P' or two characters as well as single
    // digits.
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.digito);
    const std::string campoLivre = Regra(c.dados.banco).GetCampoLivreCodigoBarra(t);
    EXPECT_EQ(campoLivre, c.campoLivre);
    // ASSERT after the EXPECT: a free field of the wrong length ends the test here, instead of
    // producing misleading failures in the barcode substr checks further down.
    ASSERT_EQ(campoLivre.size(), 25u);

    // The barcode object is taken once. Its Codigo and LinhaDigitavel are both checked against the
    // same title.
    const TcbCobCodBar codBar = t.CodigoBarra();
    const std::string& codigo = codBar.Codigo;
    EXPECT_EQ(codigo, c.codigoBarra);
    ASSERT_EQ(codigo.size(), 44u);
    // Every barcode character must be a digit before the layout checks run, because DigitoGeral
    // and std::stoll below would throw or misread anything else.
    ASSERT_TRUE(std::all_of(codigo.begin(), codigo.end(), [](char ch) { return ch >= '0' && ch <= '9'; }));

    // The layout, position by position.
    EXPECT_EQ(codigo.substr(0, 3), c.dados.banco);
    // Every row's barcode carries 9 in its fourth position; the test asserts it for all of them.
    EXPECT_EQ(codigo[3], '9');
    // The general digit is recomputed over the other 43 digits, with its own position removed from
    // the string before weighting.
    EXPECT_EQ(codigo[4], DigitoGeral(codigo.substr(0, 4) + codigo.substr(5)));
    // Barcode digits 5-8 must equal the factor recomputed from the title's due date; for Daycoval
    // that is 1077.
    EXPECT_EQ(codigo.substr(5, 4), Fator(t.DataVencimento));
    // The ten value digits, read as an integer, must equal the row's cents, so leading zeros do
    // not matter.
    EXPECT_EQ(std::stoll(codigo.substr(9, 10)), c.dados.centavos);
    // The last 25 digits are the free field that the rule returned on its own.
    EXPECT_EQ(codigo.substr(19), campoLivre);
    // Only bank 021 fills ChaveASBACE, and it holds the free field; for every other bank the key
    // must stay empty.
    EXPECT_EQ(t.ChaveASBACE, std::string(c.dados.banco) == "021" ? campoLivre : std::string());

    const std::string linha = codBar.LinhaDigitavel();
    EXPECT_EQ(linha, c.linhaDigitavel);
    // Round trip: the typed line, turned back into barcode order with its field digits verified,
    // must give exactly the barcode.
    EXPECT_EQ(LinhaParaCodigo(linha), codigo);
}

// Test names come from each row's nome, so names must stay unique and use only characters gtest
// accepts.
INSTANTIATE_TEST_SUITE_P(Bancos, Boleto, ::testing::ValuesIn(casosBoleto),
                         [](const auto& p) { return std::string(p.param.nome); });

// Every code in BancosRegistrados must appear in at least one casosBoleto row. Extra or repeated
// rows do not fail here.
TEST(Boleto, TodosOs28BancosTemUmBoletoCompleto) {
    std::vector<std::string> comBoleto;
    for (const CasoBoleto& c : casosBoleto)
        comBoleto.emplace_back(c.dados.banco);
    for (const std::string& banco : BancosRegistrados())
        EXPECT_NE(std::find(comBoleto.begin(), comBoleto.end(), banco), comBoleto.end()) << banco;
}

// --- registration, names and collection files --------------------------------

enum Arquivos { Nada, Recusa, Cnab };

// Codigo is the lookup key, nome the exact name both the rule and TcbBanco must return, and
// arquivos the expected file behaviour.
struct CasoBanco {
    const char* codigo;
    const char* nome;
    // Nada: both file operations return false and change nothing. Recusa: both throw
    // ECobrancaError with a fixed message. Cnab: not exercised by RemessaERetorno.
    Arquivos arquivos;
};

// In the order the library registers them.
const CasoBanco casosBanco[] = {
    {"707", "DAYCOVAL", Nada},
    {"237", "BRADESCO S.A.", Nada},
    {"001", "Banco do Brasil SA", Recusa},
    {"004", "BANCO DO NORDESTE", Recusa},
    {"275", "Banco Real S.A.", Recusa},
    {"356", "Banco Real ABN AMRO", Recusa},
    {"033", "Santander", Recusa},
    {"341", "Banco Itaú S.A.", Cnab},
    {"453", "BANCO RURAL", Recusa},
    {"422", "Banco Safra", Recusa},
    {"399", "HSBC", Recusa},
    {"479", "Bank Boston", Recusa},
    {"409", "UNIBANCO", Recusa},
    {"347", "SUDAMERIS", Recusa},
    {"653", "Banco Indusval S. A. - Voiter", Cnab},
    {"745", "CITIBANK", Recusa},
    {"748", "SICREDI", Nada},
    {"756", "SICOOB", Nada},
    {"104", "Caixa Econ. Federal", Cnab},
    {"246", "ABC do Brasil", Recusa},
    {"212", " Banco Original S/A", Recusa},
    {"643", "Banco Pine S/A", Recusa},
    {"224", "BANCO FIBRA", Nada},
    {"021", "BANESTES", Recusa},
    {"604", "BANCO INDUSTRIAL DO BRASIL", Recusa},
    {"329", "QI SCD", Nada},
    {"457", "UY3", Nada},
    {"094", "Banco FINAXIS", Nada},
};

// The registered list is filtered to the table's codes before comparing. Banks registered outside
// the table are ignored, but the order of the 28 must match casosBanco exactly.
TEST(Registro, Os28BancosNaOrdemDeRegistro) {
    std::vector<std::string> esperado, registrados;
    for (const CasoBanco& c : casosBanco)
        esperado.emplace_back(c.codigo);
    for (const std::string& codigo : BancosRegistrados())
        if (std::find(esperado.begin(), esperado.end(), codigo) != esperado.end())
            registrados.push_back(codigo);
    EXPECT_EQ(registrados, esperado);
}

// Parameterized over casosBanco; each test gets one bank row.
class Banco : public ::testing::TestWithParam<CasoBanco> {
protected:
    // The file operations never look at the driver; these rules only refuse
    // or return, so a stand-in object is enough.
    TcbCobranca& Cobranca() { return *reinterpret_cast<TcbCobranca*>(&substituto_); }

private:
    alignas(std::max_align_t) unsigned char substituto_[64] = {};
};

TEST_P(Banco, NomeDaRegraEDoBanco) {
    const CasoBanco& c = GetParam();
    // The rule's own name and the name a TcbBanco reports once given the same code must both equal
    // the table text, which is compared verbatim, leading blank of bank 212 included.
    EXPECT_EQ(Regra(c.codigo).GetNomeBanco(), c.nome);
    TcbBanco banco;
    banco.SetCodigo(c.codigo);
    EXPECT_EQ(banco.Nome(), c.nome);
}

// remessa starts with one line so the test can tell that neither operation appended to or cleared
// the caller's list.
TEST_P(Banco, RemessaERetorno) {
    const CasoBanco& c = GetParam();
    const TcbRegraBanco& regra = Regra(c.codigo);
    std::vector<std::string> remessa{"linha que já estava"};
    const std::vector<std::string> retorno{"linha de retorno"};
    // The refusal messages end with "<code> - <name>", for example "001 - Banco do Brasil SA".
    const std::string banco = std::string(c.codigo) + " - " + c.nome;
    switch (c.arquivos) {
    case Nada:
        // These rules report "not handled" by returning false instead of throwing.
        EXPECT_FALSE(regra.GerarRemessa(Cobranca(), remessa));
        EXPECT_FALSE(regra.LerRetorno(Cobranca(), retorno));
        EXPECT_EQ(remessa, std::vector<std::string>{"linha que já estava"});
        break;
    case Recusa:
        try {
            // If GerarRemessa returns normally, ADD_FAILURE marks the test failed. The catch then
            // checks the exact message, prefix and bank text included.
            regra.GerarRemessa(Cobranca(), remessa);
            ADD_FAILURE() << "remessa aceita";
        } catch (const ECobrancaError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Geração de arquivo remessa não está disponível para o banco " + banco);
        }
        try {
            regra.LerRetorno(Cobranca(), retorno);
            ADD_FAILURE() << "retorno aceito";
        } catch (const ECobrancaError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Processamento de arquivo retorno não está disponível para o banco " + banco);
        }
        // A refused remessa must leave the caller's lines untouched, just as a false return does.
        EXPECT_EQ(remessa, std::vector<std::string>{"linha que já estava"});
        break;
    case Cnab:
        // These rules read and fill the driver, which the stand-in is not;
        // their layouts are tested with a real driver (cb_cnab400_test and
        // the bank-104 file tests).
        break;
    }
}

// Names are "b" followed by the code, for example b707, so each parameter name is the bank code
// with a letter in front.
INSTANTIATE_TEST_SUITE_P(Bancos, Banco, ::testing::ValuesIn(casosBanco),
                         [](const auto& p) { return std::string("b") + p.param.codigo; });

// --- nosso-número digits: the worked examples and the branches -------------

struct CasoDigito {
    const char* nome;
    Dados dados;
    const char* digito;
};

// Rows aim at single branches of the digit rules, so most fill only bank, number and carteira, and
// the others keep their empty or zero defaults.
const CasoDigito casosDigito[] = {
    // P rule: sums 65, 67 and 77 over carteira 09 and the 11-digit number.
    {"Bradesco_Resto10Da1", {.banco = "237", .NossoNumero = "1", .Carteira = "9"}, "1"},
    {"Bradesco_Resto1DaP", {.banco = "237", .NossoNumero = "2", .Carteira = "9"}, "P"},
    {"Bradesco_Resto0Da0", {.banco = "237", .NossoNumero = "7", .Carteira = "9"}, "0"},
    {"Bradesco_Correspondente320",
     {.banco = "237",
      .BancoCorrespondente = "320",
      .CodigoAgenciaCorrespondente = "7",
      .NossoNumero = "4567",
      .Carteira = "9"},
     "6"},
    {"BancoDoBrasil_Convenio7Usa17Digitos",
     {.banco = "001", .CodigoConvenio = "1234567", .NossoNumero = "99999999999999999"},
     "4"},
    {"BancoDoBrasil_Convenio6Usa11Digitos",
     {.banco = "001", .CodigoConvenio = "123456", .NossoNumero = "99999999999999999"},
     "7"},
    {"BancoDoBrasil_Convenio8Usa11Digitos",
     {.banco = "001", .CodigoConvenio = "12345678", .NossoNumero = "99999999999999999"},
     "7"},
    {"Santander_7CaracteresSao7Digitos", {.banco = "033", .NossoNumero = "1234567"}, "9"},
    {"Santander_8CaracteresSao12Digitos", {.banco = "033", .NossoNumero = "12345678"}, "9"},
    {"Santander_8CaracteresComZerosSao12Digitos", {.banco = "033", .NossoNumero = "00000123"}, "6"},
    // Sum 97: s = 7, digit 10 - 7.
    {"BancoRural_Soma97",
     {.banco = "453",
      .CodigoAgencia = "1234",
      .TipoContrato = "01",
      .NumeroContrato = "123",
      .DigitoContrato = "4",
      .NossoNumero = "1"},
     "3"},
    {"BancoRural_SomaTerminadaEm0", {.banco = "453", .NossoNumero = "0"}, "0"},
    {"Safra_Resto0Da1", {.banco = "422", .NossoNumero = "0"}, "1"},
    {"Hsbc_SemRegistroIgnoraZerosAEsquerda",
     {.banco = "399", .NossoNumero = "000000000000123", .CobrancaRegistrada = 0},
     "6"},
    {"Hsbc_SemRegistroSemZeros", {.banco = "399", .NossoNumero = "123", .CobrancaRegistrada = 0}, "6"},
    {"Hsbc_RegistradoPeso7", {.banco = "399", .NossoNumero = "1234567890"}, "3"},
    {"Sicredi_CodigoCedenteVazioUsaConta",
     {.banco = "748",
      .CodigoAgencia = "165",
      .PostoAgencia = "2",
      .NumeroConta = "67890",
      .NossoNumero = "24300003"},
     "5"},
    {"Sicredi_CodigoCedenteZerosUsaConta",
     {.banco = "748",
      .CodigoAgencia = "165",
      .PostoAgencia = "2",
      .NumeroConta = "67890",
      .CodigoCedente = "000",
      .NossoNumero = "24300003"},
     "5"},
    // S = 255, r = 2.
    {"Sicoob_Rotina3197",
     {.banco = "756",
      .CodigoAgencia = "3069",
      .CodigoCedente = "83564",
      .DigitoCodigoCedente = "0",
      .NossoNumero = "1"},
     "9"},
    {"Banestes_DoisDigitos", {.banco = "021", .NossoNumero = "1"}, "91"},
    {"QiScd_RegraP", {.banco = "329", .NossoNumero = "123", .Carteira = "1"}, "P"},
    {"Finaxis_10Digitos", {.banco = "094", .NossoNumero = "1234567890", .Carteira = "1"}, "8"},
};

// Runs each casosDigito row through CalcularDigitoNossoNumero alone, with no barcode or text.
class Digito : public ::testing::TestWithParam<CasoDigito> {};

TEST_P(Digito, NossoNumero) {
    TcbTitulo t;
    Preencher(t, GetParam().dados);
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), GetParam().digito);
}

INSTANTIATE_TEST_SUITE_P(Bancos, Digito, ::testing::ValuesIn(casosDigito),
                         [](const auto& p) { return std::string(p.param.nome); });

// Sweeps numbers 0 to 199 with carteira 9 over banks 237, 329, 457 and 094, whose rows expect 'P'
// digits. Every result must be one character: 'P' or a decimal digit.
TEST(Digito, RegraPNuncaDaDoisCaracteres) {
    for (const char* banco : {"237", "329", "457", "094"}) {
        for (int n = 0; n < 200; ++n) {
            TcbTitulo t;
            // NossoNumero is left empty here and set on the next step from the loop counter, so
            // each title differs only in its number.
            Preencher(t, {.banco = banco, .NossoNumero = "", .Carteira = "9"});
            t.NossoNumero = std::to_string(n);
            const std::string d = t.CalcularDigitoNossoNumero();
            // ASSERT stops the sweep at the first wrong length, so d[0] below is never read from
            // an empty string.
            ASSERT_EQ(d.size(), 1u) << banco << " " << n;
            EXPECT_TRUE(d == "P" || (d[0] >= '0' && d[0] <= '9')) << banco << " " << n << " " << d;
        }
    }
}

TEST(Digito, CaractereNaoNumericoRecusado) {
    // One title is reused: each Preencher call below overwrites every field, so earlier rows leave
    // nothing behind.
    TcbTitulo t;
    Preencher(t, {.banco = "399", .NossoNumero = " 12", .CobrancaRegistrada = 0});
    // The unregistered number is taken as given: an inner blank is refused.
    t.NossoNumero = "1 2";
    // Bank 399 without registration must refuse a number with a blank between its digits, throwing
    // EConvertError instead of returning a digit.
    EXPECT_THROW(t.CalcularDigitoNossoNumero(), EConvertError);
    Preencher(t, {.banco = "341",
                  .CodigoAgencia = "57",
                  .NumeroConta = "12345",
                  .NossoNumero = "1234A678",
                  .Carteira = "109"});
    // A letter inside an Itaú number must throw both from the digit and from building the barcode,
    // which uses the same number.
    EXPECT_THROW(t.CalcularDigitoNossoNumero(), EConvertError);
    EXPECT_THROW(t.CodigoBarra(), EConvertError);
    Preencher(t, {.banco = "756", .CodigoAgencia = "30X9", .NossoNumero = "1"});
    // A non-digit in the agency also makes bank 756's digit throw, because its digit reads the
    // agency as well as the number.
    EXPECT_THROW(t.CalcularDigitoNossoNumero(), EConvertError);
}

// --- bank 237 through correspondent 422: the document's year ---------------

class Correspondente422 : public ::testing::Test {
protected:
    // After each test, replaces the fixed clock with an empty function, so later tests do not read
    // the frozen date set by Relogio.
    void TearDown() override { SetLocalClock({}); }

    // Freezes the local clock at noon on the given day; every read returns that same instant until
    // TearDown.
    static void Relogio(int ano, int mes, int dia) {
        const TDateTime agora = EncodeDate(ano, mes, dia) + 0.5;
        SetLocalClock([agora] { return agora; });
    }

    static Dados Bradesco422() {
        // A Bradesco account with correspondent 422 and UsoBanco of two blanks. No DataDocumento
        // is set, so by default the rule takes the year from the clock.
        return {.banco = "237",
                .CodigoAgencia = "2501",
                .NumeroConta = "55555",
                .BancoCorrespondente = "422",
                .UsoBanco = "  ",
                .NossoNumero = "12345678",
                .Carteira = "09"};
    }
};

// Runs the same title under two document dates one day apart, across a year boundary.
TEST_F(Correspondente422, AnoDoDocumentoNoDigitoCampoLivreETexto) {
    Dados d = Bradesco422();
    d.DataDocumento = {2024, 12, 31};
    TcbTitulo t;
    Preencher(t, d);
    // The clock is set to 2026, yet the results stay those of the 2024 document date, because
    // DataDocumento is set.
    Relogio(2026, 6, 1); // a reprint in another year changes nothing
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), "6");
    // The free field embeds the document's two-digit year after agency and carteira. "24" here
    // becomes "25" below, and nothing else in the 25 digits changes.
    EXPECT_EQ(Regra("237").GetCampoLivreCodigoBarra(t), "2501092412345678900555550");
    // The uso text starts as "u?", so the check below shows that this rule writes it.
    std::string agencia, nosso, carteira, especie, uso = "u?";
    Regra("237").FormatarBoleto(t, agencia, nosso, carteira, especie, uso);
    EXPECT_EQ(nosso, "09/24123456789-6");
    EXPECT_EQ(carteira, "09");
    // The uso text is "CIP130", which replaces both the caller's text and the account's blank
    // UsoBanco.
    EXPECT_EQ(uso, "CIP130");

    // The next day is another year: text, digit and free field all change.
    t.DataDocumento = EncodeDate(2025, 1, 1);
    // Moving the document date to 2025-01-01 changes the digit from 6 to 1 and the year digits in
    // both the free field and the nosso-número text.
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), "1");
    EXPECT_EQ(Regra("237").GetCampoLivreCodigoBarra(t), "2501092512345678900555550");
    Regra("237").FormatarBoleto(t, agencia, nosso, carteira, especie, uso);
    EXPECT_EQ(nosso, "09/25123456789-1");
}

// With no document date, the clock's year takes its place: the same title gives the 2024 results
// on 2024-12-31 and the 2025 results on 2025-01-01.
TEST_F(Correspondente422, SemDataDoDocumentoUsaOAnoCorrente) {
    Dados d = Bradesco422();
    TcbTitulo t;
    Preencher(t, d);
    // The clock is set before the first calculation, because the rule reads the year at call time
    // rather than when the title was filled.
    Relogio(2024, 12, 31);
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), "6");
    EXPECT_EQ(Regra("237").GetCampoLivreCodigoBarra(t), "2501092412345678900555550");
    Relogio(2025, 1, 1);
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), "1");
    EXPECT_EQ(Regra("237").GetCampoLivreCodigoBarra(t), "2501092512345678900555550");
}

// --- free-field branches -----------------------------------------------------

struct CasoCampo {
    // Nome names the test; campoLivre is the full 25-digit result, written in the table as
    // adjacent literals so that each piece of the layout stands on its own line.
    const char* nome;
    Dados dados;
    const char* campoLivre;
};

const CasoCampo casosCampo[] = {
    // Carteira, nosso número, its digit over agency, account, wallet and
    // number, agency, account, their digit, 000.
    {"Itau_Agencia57",
     {.banco = "341",
      .CodigoAgencia = "57",
      .NumeroConta = "12345",
      .NossoNumero = "12345678",
      .Carteira = "109"},
     "109"
     "12345678"
     "0"
     "0057"
     "12345"
     "7"
     "000"},
    {"BancoDoBrasil_Convenio7ComecaComSeisZeros",
     {.banco = "001", .CodigoConvenio = "1234567", .NossoNumero = "42", .Carteira = "17"},
     "000000"
     "00000000000000042"
     "17"},
    {"BancoDoBrasil_OutroConvenioComecaPeloNossoNumero",
     {.banco = "001",
      .CodigoAgencia = "1234",
      .CodigoConvenio = "12345678",
      .CodigoCedente = "87654321",
      .NossoNumero = "42",
      .Carteira = "17"},
     "00000000042"
     "1234"
     "87654321"
     "17"},
    {"Bradesco_Correspondente707UsaCodigoCedente",
     {.banco = "237",
      .CodigoAgencia = "1",
      .NumeroConta = "9999999",
      .BancoCorrespondente = "707",
      .CodigoCedente = "1112223",
      .NossoNumero = "5",
      .Carteira = "9"},
     "0001"
     "09"
     "00000000005"
     "1112223"
     "0"},
    {"Bradesco_OutroCorrespondenteUsaConta",
     {.banco = "237",
      .CodigoAgencia = "1",
      .NumeroConta = "9999999",
      .BancoCorrespondente = "341",
      .CodigoCedente = "1112223",
      .NossoNumero = "5",
      .Carteira = "9"},
     "0001"
     "09"
     "00000000005"
     "9999999"
     "0"},
    {"Hsbc_DigitoContaCom1CaracterSemCorrespondente",
     {.banco = "399",
      .CodigoAgencia = "1234",
      .NumeroConta = "12345",
      .DigitoConta = "5",
      .NossoNumero = "1234567890"},
     "1234567890"
     "3"
     "1234"
     "12345"
     "05"
     "001"},
    {"Hsbc_Correspondente637ContaDeSeisDigitos",
     {.banco = "399",
      .CodigoAgencia = "1234",
      .NumeroConta = "123456",
      .DigitoConta = "5",
      .BancoCorrespondente = "637",
      .NossoNumero = "1234567890"},
     "1234567890"
     "3"
     "1234"
     "123456"
     "5"
     "001"},
    {"Hsbc_Correspondente637DigitoDeDoisCaracteres",
     {.banco = "399",
      .CodigoAgencia = "1234",
      .NumeroConta = "123456",
      .DigitoConta = "51",
      .BancoCorrespondente = "637",
      .NossoNumero = "1234567890"},
     "1234567890"
     "3"
     "1234"
     "23456"
     "51"
     "001"},
    {"Hsbc_SemRegistroUsaOs13Primeiros",
     {.banco = "399",
      .CodigoCedente = "3510009",
      .NossoNumero = "1234567890123999",
      .DataJuliana = "745",
      .CobrancaRegistrada = 0},
     "3510009"
     "1234567890123"
     "0745"
     "2"},
    {"Hsbc_SemRegistroNossoNumeroCurto",
     {.banco = "399",
      .CodigoCedente = "3510009",
      .NossoNumero = "12",
      .DataJuliana = "0745",
      .CobrancaRegistrada = 0},
     "3510009"
     "0000000000000"
     "0745"
     "2"},
    {"BancoRural_AgenciaDeTresDigitos",
     {.banco = "453",
      .CodigoAgencia = "1234",
      .TipoContrato = "01",
      .NumeroContrato = "123",
      .DigitoContrato = "4",
      .NossoNumero = "1"},
     "0"
     "234"
     "01"
     "0000123"
     "4"
     "0000001"
     "3"
     "000"},
    {"Sicoob_Parcela1Da100",
     {.banco = "756",
      .CodigoAgencia = "3069",
      .CodigoCedente = "083564",
      .DigitoCodigoCedente = "0",
      .NossoNumero = "1",
      .Carteira = "1",
      .Parcela = "1"},
     "1"
     "3069"
     "01"
     "083564"
     "0"
     "0000001"
     "9"
     "100"},
    {"Sicoob_Parcela001Da001",
     {.banco = "756",
      .CodigoAgencia = "3069",
      .CodigoCedente = "0083564",
      .DigitoCodigoCedente = "0",
      .NossoNumero = "1",
      .Carteira = "1",
      .Parcela = "001"},
     "1"
     "3069"
     "01"
     "083564"
     "0"
     "0000001"
     "9"
     "001"},
    // 123456 and 7, then characters 3-5, 1, 6-8, 2 and 9-17, then the digit.
    {"Caixa_CedenteDe6MaisDigito",
     {.banco = "104",
      .CodigoCedente = "123456",
      .DigitoCodigoCedente = "7",
      .NossoNumero = "12345678901234567"},
     "1234567"
     "345"
     "1"
     "678"
     "2"
     "901234567"
     "5"},
    {"Caixa_Cedente7Posicoes",
     {.banco = "104",
      .CodigoCedente = "7654321",
      .DigitoCodigoCedente = "9",
      .Cedente7posicoes = true,
      .NossoNumero = "12345678901234567"},
     "7654321"
     "345"
     "1"
     "678"
     "2"
     "901234567"
     "4"},
    {"Sicredi_NaoRegistradaComeca3",
     {.banco = "748",
      .CodigoAgencia = "165",
      .PostoAgencia = "2",
      .CodigoCedente = "12345",
      .NossoNumero = "24300003",
      .Carteira = "1",
      .CobrancaRegistrada = 2},
     "3"
     "1"
     "243000038"
     "0165"
     "02"
     "12345"
     "10"
     "6"},
    {"Citibank_ConvenioAparado",
     {.banco = "745", .CodigoConvenio = "  12345  ", .NossoNumero = "1", .Carteira = "3"},
     "3"
     "003"
     "000012345"
     "00000000001"
     "9"},
    {"Banestes_Resto1SobeOPrimeiroDigito",
     {.banco = "021", .NumeroConta = "1234567", .DigitoConta = "8", .NossoNumero = "4"},
     "00000004"
     "00012345678"
     "4021"
     "1"
     "8"},
    {"Banestes_Primeiro9Vira0",
     {.banco = "021", .NumeroConta = "1234567", .DigitoConta = "8", .NossoNumero = "161"},
     "00000161"
     "00012345678"
     "4021"
     "0"
     "6"},
};

// Compares each casosCampo row's free field with GetCampoLivreCodigoBarra of its own bank's rule.
class CampoLivre : public ::testing::TestWithParam<CasoCampo> {};

TEST_P(CampoLivre, Composicao) {
    TcbTitulo t;
    Preencher(t, GetParam().dados);
    EXPECT_EQ(Regra(GetParam().dados.banco).GetCampoLivreCodigoBarra(t), GetParam().campoLivre);
}

INSTANTIATE_TEST_SUITE_P(Bancos, CampoLivre, ::testing::ValuesIn(casosCampo),
                         [](const auto& p) { return std::string(p.param.nome); });

// Two titles identical except for the due date, one day apart. The free field carries that date as
// year, month and day, two digits each ("250315" and "250316"), while the digits after it are the
// same in both.
TEST(CampoLivre, UnibancoDependeDoVencimento) {
    TcbTitulo a, b;
    const Dados d{.banco = "409",
                  .CodigoAgencia = "1234",
                  .DigitoAgencia = "5",
                  .NossoNumero = "1234567",
                  .DataVencimento = {2025, 3, 15}};
    Preencher(a, d);
    Preencher(b, d);
    b.DataVencimento = EncodeDate(2025, 3, 16);
    EXPECT_EQ(Regra("409").GetCampoLivreCodigoBarra(a), "04"
                                                        "250315"
                                                        "1234"
                                                        "5"
                                                        "0001234567"
                                                        "9"
                                                        "2");
    EXPECT_EQ(Regra("409").GetCampoLivreCodigoBarra(b), "04"
                                                        "250316"
                                                        "1234"
                                                        "5"
                                                        "0001234567"
                                                        "9"
                                                        "2");
}

// Sweeps numbers 0 to 1999 on bank 021 and checks every key. Modulo11 over the first 24
// characters, called with 7 and true, must never give "1".
TEST(CampoLivre, BanestesChaveNuncaTerminaEmResto1) {
    // Over many titles the second digit's remainder is never 1, and the key
    // stays 25 digits.
    for (int n = 0; n < 2000; ++n) {
        TcbTitulo t;
        Preencher(t, {.banco = "021", .NumeroConta = "1234567", .DigitoConta = "8"});
        t.NossoNumero = std::to_string(n);
        const std::string chave = Regra("021").GetCampoLivreCodigoBarra(t);
        // ASSERT before substr, so a short key stops the sweep instead of comparing a truncated
        // prefix.
        ASSERT_EQ(chave.size(), 25u);
        EXPECT_NE(Modulo11(chave.substr(0, 24), 7, true), "1") << n;
    }
}

// --- slip texts ----------------------------------------------------------------

// One account for every bank, so the texts differ only by the banks' rules.
constexpr Dados Rico(const char* banco) {
    // Fills every field a text rule might read, sets species DM and document date 2024-12-31, and
    // leaves the due date and value at zero. A blank-padded UsoBanco shows which banks trim, pad
    // or keep it.
    return {.banco = banco,
            .CodigoAgencia = "123",
            .DigitoAgencia = "4",
            .PostoAgencia = "5",
            .NumeroConta = "6789",
            .DigitoConta = "0",
            .TipoConta = "3",
            .UsoBanco = " USO ",
            .CodigoConvenio = "7777",
            .CodigoCedente = "54321",
            .DigitoCodigoCedente = "9",
            .NossoNumero = "4567",
            .Carteira = "12",
            .EspecieDocumento = edDuplicataMercantil,
            .DataDocumento = {2024, 12, 31}};
}

// Starts from Rico(banco) and applies alterar to the copy. Each case can change one or two fields
// and still share the base account; it remains usable in the constant table because the lambdas
// only assign fields.
template <class F> constexpr Dados Rico(const char* banco, F alterar) {
    Dados d = Rico(banco);
    alterar(d);
    return d;
}

// The five expected texts of FormatarBoleto in the order the rule takes them: agency, nosso
// número, carteira, species, uso.
struct CasoTexto {
    const char* nome;
    Dados dados;
    const char* agencia;
    const char* nossoNumero;
    const char* carteira;
    const char* especie;
    const char* uso;
};

// The caller's texts are "a?", "n?", "c?", "e?" and "u?": a value left so
// is one the bank does not set.
const CasoTexto casosTexto[] = {
    {"b707", Rico("707"), "0123-4/0054321-9", "01234/012/0000004567-1", "012", "DM", " USO "},
    {"b237", Rico("237"), "0123-4/0054321-9", "12/00000004567-0", "12", "DM", " USO "},
    {"b001", Rico("001"), "0123-4/00054321-9", "00000004567", "12", "DM", "USO"},
    {"b004", Rico("004"), "0123-4/0054321-9", "0004567-5", "12", "DM", "USO"},
    {"b275", Rico("275"), "0123/0006789-0", "000000000004567-1", "2", "", "USO"},
    {"b356", Rico("356"), "0123/0006789-1", "0004567", "12", "DM", "USO"},
    {"b033", Rico("033"), "0123/0054321", "0004567-5", "012", "DM", "USO"},
    {"b341", Rico("341"), "0123/54321-9", "012/00004567-3", "012", "DM", "USO"},
    {"b453", Rico("453"), "0123 03.0006789-0", "0004567-8", "CV", "DM", "0000000USO"},
    {"b422", Rico("422"), "00123/00054321-9", "00004567-5", "12", "DM", "USO"},
    {"b399", Rico("399"), "0123/06789-00", "0000004567-5", "c?", "", "USO"},
    {"b479", Rico("479"), "123/54321", "          4567-5", "12 ", "DM", "USO"},
    {"b409", Rico("409"), " 123-4/054321-9", "1/00000045675/1", "12 ", "DM", "USO"},
    {"b347", Rico("347"), "0123.0054321.4", "0000000004567", "12", "01", "USO"},
    {"b653", Rico("653"), "0123/000054321-9", "00004567", "012", "DM", "USO"},
    {"b745", Rico("745"), "0123/000007777", "0000004567-5", "c?", "DM", "USO"},
    {"b748", Rico("748"), "0123.5.54321", "45/000067-9", "012", "DM", "0000USO"},
    {"b756", Rico("756"), "0123/0543219", "0004567", "2", "DM", "USO"},
    {"b104", Rico("104"), "0123/054321-9", "00000000000004567-5", "12", "DM", "USO"},
    {"b246", Rico("246"), "00123/000543219", "01234/012/0000004567-1", "012", "DM", "USO"},
    {"b212", Rico("212"), "00123/000543219", "01234/012/0000004567-1", "012", "DM", "USO"},
    {"b643", Rico("643"), "0123/0054321", "0123/012/00000045671", "012", "DM", " USO "},
    {"b224", Rico("224"), "0123/0000543219", "0123/012/0000004567-1", "012", "DM", " USO "},
    {"b021", Rico("021"), "0123/00000054321-9", "00004567-56", "12", "DM", "USO"},
    {"b604", Rico("604"), "01234/000543219", "01234/012/0000004567-1", "012", "DM", "USO"},
    {"b329", Rico("329"), "0123/0054321-9", "00000004567-0", "012", "DM", "0000USO"},
    {"b457", Rico("457"), "0123-4/0054321-9", "12/00000004567-0", "12", "DM", " USO "},
    {"b094", Rico("094"), "0123-4/0054321-9", "0000004567-8", "12", "DM", "0000USO"},

    {"Bradesco_RegraPadrao",
     Rico("237",
          [](Dados& d) {
              // The standard-rule switch with an eight-digit number: the number's text is split
              // across two groups, "1234/2345678".
              d.NossoNumeroRegraPadrao = 1;
              d.NossoNumero = "12345678";
          }),
     "0123-4/0054321-9", "012/1234/2345678-0", "012", "DM", "0000USO"},
    {"Bradesco_RegraPadraoUsoEmBranco",
     Rico("237",
          [](Dados& d) {
              // With the standard rule, a UsoBanco of a single blank leaves the caller's uso text
              // untouched ("u?").
              d.NossoNumeroRegraPadrao = 1;
              d.UsoBanco = " ";
          }),
     "0123-4/0054321-9", "012/4567/0004567-0", "012", "DM", "u?"},
    {"Bradesco_RegraPadraoComCorrespondente",
     Rico("237",
          [](Dados& d) {
              // With correspondent 707 the standard rule gives way: the nosso-número and carteira
              // texts match the plain b237 row again.
              d.NossoNumeroRegraPadrao = 1;
              d.BancoCorrespondente = "707";
          }),
     "0123-4/0054321-9", "12/00000004567-0", "12", "DM", " USO "},
    {"Bradesco_Correspondente422", Rico("237", [](Dados& d) { d.BancoCorrespondente = "422"; }),
     "0123-4/0054321-9", "12/24000045675-2", "12", "DM", "USO"},
    {"Bradesco_CodigoCedenteLongoNaoECortado", Rico("237", [](Dados& d) { d.CodigoCedente = "123456789"; }),
     "0123-4/123456789-9", "12/00000004567-0", "12", "DM", " USO "},
    {"BancoDoBrasil_Convenio7ComDigito",
     Rico("001",
          [](Dados& d) {
              // A seven-character convenio with ImprimirDigitoBoleto set prints a 17-digit number
              // followed by its digit.
              d.CodigoConvenio = "1234567";
              d.ImprimirDigitoBoleto = 1;
          }),
     "0123-4/00054321-9", "00000000000004567-5", "12", "DM", "USO"},
    {"Santander_CodigoENossoNumeroLongos",
     Rico("033",
          [](Dados& d) {
              // Eight-character cedente and number switch bank 033 to the longer agency and
              // nosso-número texts.
              d.CodigoCedente = "12345678";
              d.NossoNumero = "12345678";
          }),
     "0123/012345678", "000012345678-9", "012", "DM", "USO"},
    {"Hsbc_Correspondente637",
     Rico("399",
          [](Dados& d) {
              // Correspondent 637 with a one-character account digit changes only the agency text;
              // the rest matches b399.
              d.BancoCorrespondente = "637";
              d.DigitoConta = "5";
          }),
     "0123/006789-5", "0000004567-5", "c?", "", "USO"},
    {"Hsbc_SemRegistroSoLimpaAEspecie", Rico("399", [](Dados& d) { d.CobrancaRegistrada = 0; }), "a?", "n?",
     "c?", "", "u?"},
    {"Hsbc_Registro2NaoEstaRegistrado", Rico("399", [](Dados& d) { d.CobrancaRegistrada = 2; }), "a?", "n?",
     "c?", "", "u?"},
    {"Citibank_ReciboMantemAEspecie", Rico("745", [](Dados& d) { d.EspecieDocumento = edRecibo; }),
     "0123/000007777", "0000004567-5", "c?", "e?", "USO"},
    {"Sicredi_UsoEmBranco", Rico("748", [](Dados& d) { d.UsoBanco = ""; }), "0123.5.54321", "45/000067-9",
     "012", "DM", "u?"},
    {"Sicoob_ComDigito", Rico("756", [](Dados& d) { d.ImprimirDigitoBoleto = 1; }), "0123/0543219",
     "0004567-7", "2", "DM", "USO"},
    {"Caixa_Cedente7Posicoes",
     Rico("104",
          [](Dados& d) {
              // Bank 104's seven-position cedente prints all seven characters in the agency text
              // in place of the padded six.
              d.Cedente7posicoes = true;
              d.CodigoCedente = "1234567";
          }),
     "0123/1234567-9", "00000000000004567-5", "12", "DM", "USO"},
    {"QiScd_UsoEmBranco", Rico("329", [](Dados& d) { d.UsoBanco = "   "; }), "0123/0054321-9",
     "00000004567-0", "012", "DM", "u?"},
    {"Finaxis_UsoEmBranco", Rico("094", [](Dados& d) { d.UsoBanco = ""; }), "0123-4/0054321-9",
     "0000004567-8", "12", "DM", "u?"},
};

// Checks each casosTexto row through the bank rule and again through the dispatcher.
class Texto : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(Texto, FormatarBoleto) {
    const CasoTexto& c = GetParam();
    TcbTitulo t;
    Preencher(t, c.dados);
    // Each output starts as a marker, so a text the rule never writes shows up as the marker in
    // the expected column.
    std::string agencia = "a?", nosso = "n?", carteira = "c?", especie = "e?", uso = "u?";
    Regra(c.dados.banco).FormatarBoleto(t, agencia, nosso, carteira, especie, uso);
    EXPECT_EQ(agencia, c.agencia);
    EXPECT_EQ(nosso, c.nossoNumero);
    EXPECT_EQ(carteira, c.carteira);
    EXPECT_EQ(especie, c.especie);
    EXPECT_EQ(uso, c.uso);

    // The slip fillers reach the same rule through the dispatcher.
    std::string a2 = "a?", n2 = "n?", c2 = "c?", e2 = "e?", u2 = "u?";
    // FormatarBoletoBanco must report that it found a rule and produce the same nosso-número text;
    // only that text is compared on this path.
    EXPECT_TRUE(FormatarBoletoBanco(t, a2, n2, c2, e2, u2));
    EXPECT_EQ(n2, nosso);
}

INSTANTIATE_TEST_SUITE_P(Bancos, Texto, ::testing::ValuesIn(casosTexto),
                         [](const auto& p) { return std::string(p.param.nome); });

// Each of the 28 banks in casosBanco needs at least one casosTexto row, so a newly registered bank
// without a text case fails here.
TEST(Texto, TodosOs28BancosTemTexto) {
    for (const CasoBanco& b : casosBanco) {
        const bool tem = std::any_of(std::begin(casosTexto), std::end(casosTexto), [&](const CasoTexto& c) {
            return std::string(c.dados.banco) == b.codigo;
        });
        EXPECT_TRUE(tem) << b.codigo;
    }
}

// --- species texts of banks 347, 745 and 104 ------------------------------------

struct CasoEspecie {
    // The species value set on the title before formatting.
    TEspecieDocumento especie;
    const char* b347; // "" clears the text
    const char* b745; // nullptr: unchanged
    const char* b104;
};

// One row per document species; the 31 rows are checked against all three banks.
const CasoEspecie casosEspecie[] = {
    {edAluguel, "", nullptr, ""},
    {edApoliceSeguro, "", nullptr, "AP"},
    {edCheque, "", nullptr, "CH"},
    {edContrato, "", nullptr, ""},
    {edContribuicaoConfederativa, "", nullptr, ""},
    {edCosseguros, "", nullptr, ""},
    {edDividaAtivaEstado, "", nullptr, ""},
    {edDividaAtivaMunicipio, "", nullptr, ""},
    {edDividaAtivaUniao, "", nullptr, ""},
    {edDuplicataMercantil, "01", "DM", "DM"},
    {edDuplicataMercantialIndicacao, "01", "DMI", "DMI"},
    {edDuplicataRural, "", nullptr, "DR"},
    {edDuplicataServico, "08", nullptr, "DS"},
    {edDuplicataServicoIndicacao, "08", nullptr, "DSI"},
    {edFatura, "", nullptr, "FAT"},
    {edLetraCambio, "", nullptr, "LC"},
    {edMensalidadeEscolar, "", nullptr, "ME"},
    {edNotaCreditoComercial, "", nullptr, "NCC"},
    {edNotaCreditoExportacao, "", nullptr, "NCE"},
    {edNotaCreditoIndustrial, "", nullptr, "NCI"},
    {edNotaCreditoRural, "", nullptr, "NCR"},
    {edNotaDebito, "", nullptr, "ND"},
    {edNotaPromissoria, "", nullptr, "NP"},
    {edNotaPromissoriaRural, "", nullptr, "NPR"},
    {edNotaSeguro, "03", nullptr, "NS"},
    {edOutros, "", nullptr, ""},
    {edParcelaConsorcio, "", nullptr, "PC"},
    {edRecibo, "05", nullptr, "RC"},
    {edTriplicataMercantil, "", nullptr, "TM"},
    {edTriplicataServico, "", nullptr, "TS"},
    {edWarrant, "", nullptr, ""},
};

// The count is asserted first, so a row added or removed is caught even if its expectations look
// right.
TEST(Especie, TabelasDos31TiposDeDocumento) {
    ASSERT_EQ(std::size(casosEspecie), 31u);
    for (const CasoEspecie& c : casosEspecie) {
        for (const char* banco : {"347", "745", "104"}) {
            TcbTitulo t;
            // Rico supplies the account; only the species is varied in each pass.
            Preencher(t, Rico(banco));
            t.EspecieDocumento = c.especie;
            // Only the species starts as a marker ("e?"). A null expectation for bank 745 means
            // the rule must leave that marker in place, while "" means the rule clears the text.
            std::string a, n, ca, especie = "e?", u;
            Regra(banco).FormatarBoleto(t, a, n, ca, especie, u);
            const std::string b(banco);
            // Picks the expected column for the bank being formatted. A null pointer turns into
            // the "e?" expectation in the next step.
            const char* esperado = b == "347" ? c.b347 : b == "745" ? c.b745 : c.b104;
            EXPECT_EQ(especie, esperado ? esperado : "e?") << banco << " espécie " << c.especie;
        }
    }
}

// --- bank 399's Julian date -----------------------------------------------------

TEST(Hsbc, DataJulianoDiaDoAnoEUltimoAlgarismoDoAno) {
    // DataJuliano returns the day of the year times ten plus the year's last digit. For example,
    // 2025-03-15 is day 74, giving 74·10 + 5 = 745.
    const TcbBanco399 hsbc;
    EXPECT_EQ(hsbc.DataJuliano(EncodeDate(2025, 3, 15)), 745);   // day 074, year …5
    EXPECT_EQ(hsbc.DataJuliano(EncodeDate(2025, 1, 1)), 15);     // day 001
    EXPECT_EQ(hsbc.DataJuliano(EncodeDate(2024, 12, 31)), 3664); // leap year: day 366
    // The time of day does not count: 18:00 on 2023-12-31 is still day 365, giving 365·10 + 3 =
    // 3653.
    EXPECT_EQ(hsbc.DataJuliano(EncodeDate(2023, 12, 31) + 0.75), 3653);
}

} // namespace
} // namespace zanto::cb
