// Collection files of bank 104 (Caixa Econômica Federal), CNAB240 and CNAB400, through the
// collection-file driver.
//
// The remittances are compared byte for byte with golden files under data/, written by
// data/104_golden.py from (first column, last column, text) rows typed from the layout tables,
// apart from this code. Return files are assembled here the same way, by Montar below, from
// rows; the reader's results are compared with the titles that went into the remittance.
#include "bankslip_component/cbBanco.h"
#include "bankslip_component/cbCnab.h"
#include "bankslip_component/cbCob104.h"
#include "bankslip_component/cbCobranca.h"
#include "bankslip_component/cbModel.h"
#include "bankslip_component/cbUtil.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#ifndef ZANTO_CNAB104_DADOS
#error "ZANTO_CNAB104_DADOS must name the folder of the golden files"
#endif

namespace zanto::cb {
namespace {

namespace fs = std::filesystem;

// --- independent line assembly ------------------------------------------------------

struct Coluna {
    // Columns are 1-based with both ends included, as the layout tables count them: {18, 23, ...}
    // covers six characters.
    int ini;
    int fim;
    // Must be exactly fim - ini + 1 characters long. Montar checks this, so a slip in a row fails
    // the test rather than shifting the fields after it.
    std::string texto;
};

// A line of `largura` blanks with each text laid at its columns; a text that is not exactly
// as wide as its columns, or that overlaps another, fails the test.
std::string Montar(int largura, std::initializer_list<Coluna> colunas) {
    // The line starts as all blanks, so any column that no Coluna names stays a space in the
    // assembled record.
    std::string linha(static_cast<std::size_t>(largura), ' ');
    // Marks every column already written, so an overlap is caught whatever order the rows are
    // listed in.
    std::vector<bool> usada(linha.size(), false);
    for (const Coluna& c : colunas) {
        // The width check is only an EXPECT, so the line is still built and later checks on it
        // still report.
        EXPECT_EQ(static_cast<int>(c.texto.size()), c.fim - c.ini + 1)
            << c.ini << "-" << c.fim << " " << c.texto;
        // The second bound stops writing at the line's end when a row runs past largura. That row
        // has already been reported by the width check above.
        for (std::size_t i = 0; i < c.texto.size() && c.ini - 1 + i < linha.size(); ++i) {
            // p is the 0-based index: column 1 is index 0, and column 240 is index 239.
            const std::size_t p = static_cast<std::size_t>(c.ini - 1) + i;
            EXPECT_FALSE(usada[p]) << "column " << p + 1 << " written twice";
            usada[p] = true;
            linha[p] = c.texto[i];
        }
    }
    return linha;
}

// Pads the decimal form of n on the left with zeros to largura: Zeros(57, 15) is thirteen zeros
// followed by 57. n is expected to be non-negative and no wider than largura.
std::string Zeros(long long n, int largura) {
    std::string s = std::to_string(n);
    return std::string(static_cast<std::size_t>(largura) - s.size(), '0') + s;
}
// Pads with spaces on the right to largura, or cuts the text to it: Brancos("REMESSA-TESTE", 20)
// is the 13 letters followed by 7 blanks.
std::string Brancos(std::string s, int largura) {
    s.resize(static_cast<std::size_t>(largura), ' ');
    return s;
}

// Reads a field by the same 1-based, inclusive columns as Coluna: Campo(l, 9, 13) is the five
// characters at indexes 8 to 12.
std::string Campo(const std::string& linha, int ini, int fim) {
    return linha.substr(static_cast<std::size_t>(ini - 1), static_cast<std::size_t>(fim - ini + 1));
}

// A date with no time of day, used wherever the tests compare dates read back or laid in fields.
TDateTime Dia(int a, int m, int d) { return EncodeDate(a, m, d); }

// --- files -------------------------------------------------------------------------------

std::string LerArquivo(const fs::path& p) {
    // Opened in binary so CR LF arrives untouched for the whole-file comparison in the golden
    // test.
    std::ifstream f(p, std::ios::binary);
    // A missing file is reported with its path, and the function then returns an empty string.
    EXPECT_TRUE(f.good()) << p;
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Ends every line, the last one included, with CR LF. trunc makes a path that is written again
// start empty.
void GravarLinhas(const fs::path& p, const std::vector<std::string>& linhas) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    for (const std::string& l : linhas)
        f << l << "\r\n";
}

// Splits with the library's own DividirLinhas, so the line ends it drops are the ones the reader
// drops.
std::vector<std::string> Linhas(const std::string& conteudo) { return DividirLinhas(conteudo); }

// Overwrites texto.size() characters in place, starting at 1-based column col. The line keeps its
// length while the text fits inside it.
void Por(std::string& l, int col, const std::string& texto) {
    l.replace(static_cast<std::size_t>(col - 1), texto.size(), texto);
}
// The same zero padding as Zeros, defaulting to 6 digits, the width of the CNAB400 sequence and of
// the CNAB240 trailer counts.
std::string Seis(long long n, int largura = 6) {
    std::string s = std::to_string(n);
    return std::string(static_cast<std::size_t>(largura) - s.size(), '0') + s;
}

// The numbers and counts the bank puts in a return: in CNAB240 each segment's
// number in its batch, the batch trailer's and the file trailer's counts; in
// CNAB400 each record's line number. Lines of another width stay as they are.
std::vector<std::string> Numerado(std::vector<std::string> r) {
    // lotes counts batch headers. noLote counts the records of the current batch, its header
    // included. segmentos numbers the detail segments within the batch.
    long long lotes = 0, noLote = 0, segmentos = 0;
    // Counts the lines up to the last non-empty one, so blank lines after the trailer stay out of
    // the file count: eight records followed by two "" give 8.
    std::size_t registros = r.size();
    while (registros > 0 && r[registros - 1].empty())
        --registros;
    for (std::size_t i = 0; i < r.size(); ++i) {
        std::string& l = r[i];
        // Each CNAB400 line gets its 1-based position in columns 395-400. Empty lines are not 400
        // wide and stay as they are.
        if (l.size() == 400) Por(l, 395, Seis(static_cast<long long>(i) + 1));
        // Only 240-wide lines reach the record-type switch. Empty lines and lines of other widths
        // pass through unchanged.
        if (l.size() != 240) continue;
        // Index 7 is column 8, the CNAB240 record type.
        switch (l[7]) {
        case '1':
            ++lotes;
            // Starts at 1 because the batch header itself counts in the quantity the batch trailer
            // reports.
            noLote = 1;
            segmentos = 0;
            break;
        case '3':
            ++noLote;
            // Segments are numbered from 00001 in each batch, in five digits at columns 9-13.
            Por(l, 9, Seis(++segmentos, 5));
            break;
        case '5':
            // The batch trailer counts the header, the segments and itself: with two titles (four
            // segments), noLote goes 1, 2, 3, 4, 5, then 6 here.
            Por(l, 18, Seis(++noLote));
            break;
        case '9':
            // The file trailer gets the number of batches in 18-23 and, in 24-29, all records, the
            // file header and trailer included.
            Por(l, 18, Seis(lotes));
            Por(l, 24, Seis(static_cast<long long>(registros)));
            break;
        default:
            break;
        }
    }
    return r;
}

// A folder of its own per test, removed afterwards.
class PastaTemporaria {
public:
    PastaTemporaria() {
        // The static counter keeps folders of the same process apart, and the pid keeps apart runs
        // of different processes.
        static std::atomic<int> seq{0};
        pasta_ = fs::temp_directory_path() /
                 ("cb_cnab104_" + std::to_string(::getpid()) + "_" + std::to_string(seq++));
        fs::create_directories(pasta_);
    }
    ~PastaTemporaria() {
        // Uses the error_code overload, so a failed removal does not throw from the destructor.
        std::error_code ec;
        fs::remove_all(pasta_, ec);
    }
    // Only builds a path inside the folder. The file itself is created later, by whoever writes to
    // it.
    fs::path operator/(const std::string& nome) const { return pasta_ / nome; }

private:
    fs::path pasta_;
};

// --- the titles of the golden files ---------------------------------------------------------

void PreencherCedente(TcbTitulo& t) {
    // Every title gets the same payee and account with bank code 104, which is what the 104 rule
    // accepts. The refusal cases change this bank code to move a title elsewhere.
    TcbCedente& c = t.Cedente();
    c.TipoInscricao = tiPessoaJuridica;
    c.NumeroCPFCGC = "12345678000195";
    c.Nome = "Indústria São João Ltda";
    c.CodigoCedente = "123456";
    c.DigitoCodigoCedente = "7";
    TcbContaBancaria& conta = c.ContaBancaria();
    conta.Banco().SetCodigo("104");
    conta.CodigoAgencia = "1234";
    conta.DigitoAgencia = "5";
    conta.NumeroConta = "12345678";
    conta.DigitoConta = "9";
}

// Texts go in with their accents as written. The tests expect them back folded to upper case
// without accents, as in "José da Conceição" becoming "JOSE DA CONCEICAO".
void PreencherSacado(TcbTitulo& t, TTipoInscricao tipo, const char* doc, const char* nome, const char* rua,
                     const char* numero, const char* complemento, const char* bairro, const char* cep,
                     const char* cidade, const char* uf) {
    TcbPessoa& s = t.Sacado();
    s.TipoInscricao = tipo;
    s.NumeroCPFCGC = doc;
    s.Nome = nome;
    TcbEndereco& e = s.Endereco();
    e.Rua = rua;
    e.Numero = numero;
    e.Complemento = complemento;
    e.Bairro = bairro;
    e.CEP = cep;
    e.Cidade = cidade;
    e.Estado = uf;
}

// The three titles of data/104_golden.py. CNAB400 knows only registrations, so there every
// title registers; CNAB240 also carries a write-off and a change of the payer's data.
void Titulos104(TcbCobranca& cob, TLayoutArquivo layout) {
    cob.LayoutArquivo = layout;
    // The number 42 and this timestamp are laid into the golden files' headers, so changing them
    // changes every golden comparison.
    cob.NumeroArquivo = 42;
    cob.DataArquivo = EncodeDateTime(2024, 3, 15, 14, 30, 45);
    // Selects the occurrences of t2 and t3: CNAB240 gets a write-off and a payer change, CNAB400
    // gets registrations.
    const bool c240 = layout == laCNAB240;

    TcbTitulo t1;
    PreencherCedente(t1);
    t1.NumeroDocumento = "NF-1001";
    t1.NossoNumero = "123";
    t1.SeuNumero = "1001";
    t1.Carteira = "1";
    t1.EspecieDocumento = edDuplicataMercantil;
    t1.DataDocumento = Dia(2024, 3, 15);
    t1.DataVencimento = Dia(2024, 4, 10);
    // FromCents(123456) is 1.234,56, and it appears as 123456 in the value fields.
    t1.ValorDocumento = Currency::FromCents(123456);
    t1.ValorMoraJuros = Currency::FromCents(41);
    t1.DataMoraJuros = Dia(2024, 4, 11);
    t1.ValorDesconto = Currency::FromCents(1000);
    t1.DataDesconto = Dia(2024, 4, 5);
    t1.ValorAbatimento = Currency::FromCents(500);
    // Five days after the due date of 10 Apr, as in the ProtestoCincoDias case of segment P.
    t1.DataProtesto = Dia(2024, 4, 15);
    // 8 Aug is 120 days after 10 Apr (20 + 31 + 30 + 31 + 8), the count BaixaCentoEVinteDias
    // expects in columns 225-227.
    t1.DataBaixa = Dia(2024, 8, 8);
    t1.Instrucoes = {"Não receber após 30 dias", "Multa de 2%"};
    PreencherSacado(t1, tiPessoaFisica, "12345678909", "José da Conceição", "Rua das Flores", "100",
                    "Apto 12", "Centro", "01310100", "São Paulo", "SP");
    cob.Titulos().Add(t1);

    TcbTitulo t2;
    PreencherCedente(t2);
    t2.NumeroDocumento = "NF-1002";
    t2.TipoOcorrencia = c240 ? toRemessaBaixar : toRemessaRegistrar;
    t2.NossoNumero = "4567890";
    t2.SeuNumero = "1002-A";
    t2.Carteira = "14";
    t2.EmissaoBoleto = ebBancoReemite;
    t2.DataDocumento = Dia(2024, 3, 15);
    t2.DataVencimento = Dia(2024, 4, 20);
    // Half cents go away from zero, as on the barcode: 99,995 is 100,00 and 0,325 is 0,33.
    t2.ValorDocumento = Currency::FromRaw(999950);
    t2.ValorMoraJuros = Currency::FromRaw(3250);
    t2.ValorDesconto = Currency::FromCents(200);
    t2.ValorIOF = Currency::FromCents(123);
    t2.DataProtesto = Dia(2024, 4, 20); // on the due date: no protest
    PreencherSacado(t2, tiPessoaJuridica, "98765432000198", "Comércio Ávila & Filhos S/A", "Av. Brasil",
                    "2000", "", "Jd. América", "12345", "Campinas", "SP");
    cob.Titulos().Add(t2);

    TcbTitulo t3;
    PreencherCedente(t3);
    t3.NumeroDocumento = "NF-1003";
    t3.TipoOcorrencia = c240 ? toRemessaAlterarNomeEnderecoSacado : toRemessaRegistrar;
    // Ten digits, the widest nosso número that the 10-column return field can carry back.
    t3.NossoNumero = "2400000001";
    t3.SeuNumero = "1003";
    t3.EspecieDocumento = edOutros;
    t3.AceiteDocumento = adSim;
    t3.EmissaoBoleto = ebBancoEmite;
    t3.DataDocumento = Dia(2024, 3, 15);
    t3.DataVencimento = Dia(2024, 5, 31);
    // 250.000,00, with eight significant digits in the value field.
    t3.ValorDocumento = Currency::FromCents(25000000);
    t3.Instrucoes = {"Protestar"};
    // tiOutro, the short document and the letters Ñ and Ü test the folding; the round trip expects
    // "ASSOCIACAO NANDU".
    PreencherSacado(t3, tiOutro, "123", "Associação Ñandu", "Travessa Ü", "s/n", "", "Vila", "70000000",
                    "Brasília", "DF");
    cob.Titulos().Add(t3);
}

const TcbRegraBanco& Regra104() {
    // The EXPECT reports a missing rule for "104" before the reference is returned.
    const TcbRegraBanco* r = BuscarRegraBanco("104");
    EXPECT_NE(r, nullptr);
    return *r;
}

// Runs `f`, which must fail with exactly `mensagem`.
void FalhaCom(const std::function<void()>& f, const std::string& mensagem) {
    // Only zanto::Exception is caught. Any other exception leaves the test as uncaught, and no
    // exception at all is reported as a failure. The message must match in full.
    try {
        f();
        ADD_FAILURE() << "no error; expected: " << mensagem;
    } catch (const zanto::Exception& e) {
        EXPECT_EQ(std::string(e.what()), mensagem);
    }
}

// Runs `f`, which must fail with a message holding every one of `partes`.
void FalhaContendo(const std::function<void()>& f, std::initializer_list<std::string> partes) {
    // Each part is searched on its own in the message, so the parts may appear in any order.
    try {
        f();
        ADD_FAILURE() << "no error";
    } catch (const zanto::Exception& e) {
        for (const std::string& p : partes)
            EXPECT_NE(std::string(e.what()).find(p), std::string::npos) << e.what();
    }
}

// --- remittance: golden files ---------------------------------------------------------------

struct CasoGolden {
    const char* nome;
    TLayoutArquivo layout;
    TTipoMovimento movimento;
    const char* arquivo;
    // The TipoMovimento expected after GerarRemessa returns.
    TTipoMovimento movimentoDepois;
};

// Cnab240 starts from tmRetorno and expects tmRemessa afterwards, so a return movement does not
// survive generating a remittance. The test movements are expected unchanged.
const CasoGolden casosGolden[] = {
    {"Cnab240", laCNAB240, tmRetorno, "104_cnab240_remessa.txt", tmRemessa},
    {"Cnab240Teste", laCNAB240, tmRemessaTeste, "104_cnab240_remessa_teste.txt", tmRemessaTeste},
    {"Cnab400", laCNAB400, tmRemessa, "104_cnab400_remessa.txt", tmRemessa},
    // CNAB400 has no mark of a test remittance: the same file.
    {"Cnab400Teste", laCNAB400, tmRemessaTeste, "104_cnab400_remessa.txt", tmRemessaTeste},
};

class RemessaGolden : public ::testing::TestWithParam<CasoGolden> {};

// The file is produced through the driver into a folder of its own, then compared line by line and
// finally as a whole.
TEST_P(RemessaGolden, ArquivoIgualAoFeitoAMao) {
    const CasoGolden& c = GetParam();
    PastaTemporaria pasta;
    TcbCobranca cob;
    Titulos104(cob, c.layout);
    cob.TipoMovimento = c.movimento;
    cob.NomeArquivo = (pasta / "remessa.txt").string();
    ASSERT_TRUE(cob.GerarRemessa());
    EXPECT_EQ(cob.TipoMovimento, c.movimentoDepois);

    const std::string feito = LerArquivo(cob.NomeArquivo);
    const std::string esperado = LerArquivo(fs::path(ZANTO_CNAB104_DADOS) / c.arquivo);
    // An empty golden means the file was not found; LerArquivo has already reported its path.
    ASSERT_FALSE(esperado.empty());
    // Linhas drops the line ends, so the per-line checks locate the first differing column, and
    // the whole-file comparison at the end catches the CR LF.
    const std::vector<std::string> a = Linhas(feito), b = Linhas(esperado);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].size(), b[i].size()) << "line " << i + 1;
        for (std::size_t k = 0; k < a[i].size(); ++k)
            if (a[i][k] != b[i][k]) {
                ADD_FAILURE() << "line " << i + 1 << ", column " << k + 1 << ": '" << a[i][k]
                              << "' instead of '" << b[i][k] << "'\n"
                              << a[i] << "\n"
                              << b[i];
                // Stops at the first difference in a line, so one shifted field does not flood the
                // output with every column after it.
                break;
            }
    }
    EXPECT_EQ(feito, esperado); // CR LF and all
}

INSTANTIATE_TEST_SUITE_P(Banco104, RemessaGolden, ::testing::ValuesIn(casosGolden),
                         [](const auto& p) { return std::string(p.param.nome); });

// The test remittance differs from the plain one in the file header's columns 192-211 only.
TEST(Remessa240, TesteSoMudaOHeaderDoArquivo) {
    // Compares the two golden files with each other, without generating anything.
    const std::vector<std::string> normal =
        Linhas(LerArquivo(fs::path(ZANTO_CNAB104_DADOS) / "104_cnab240_remessa.txt"));
    const std::vector<std::string> teste =
        Linhas(LerArquivo(fs::path(ZANTO_CNAB104_DADOS) / "104_cnab240_remessa_teste.txt"));
    ASSERT_EQ(normal.size(), teste.size());
    // Every line after the file header must be identical between the two files.
    for (std::size_t i = 1; i < normal.size(); ++i)
        EXPECT_EQ(normal[i], teste[i]);
    // substr(0, 191) is columns 1-191, and substr(211) runs from column 212 to the end.
    EXPECT_EQ(normal[0].substr(0, 191), teste[0].substr(0, 191));
    // The test header carries REMESSA-TESTE padded with blanks to 20 columns.
    EXPECT_EQ(Campo(teste[0], 192, 211), Brancos("REMESSA-TESTE", 20));
    EXPECT_EQ(normal[0].substr(211), teste[0].substr(211));
}

// --- remittance: segment P by title ------------------------------------------------------------

struct CasoSegmentoP {
    const char* nome;
    // Applied to a minimal title due 10 Apr 2024 with a value of 1,00. esperado lists only the
    // columns the case checks.
    std::function<void(TcbTitulo&)> ajuste;
    std::vector<Coluna> esperado;
};

// Protest days count from the due date: 15 Apr gives code 1 with 05, while a date on or before the
// due date gives code 3 with 00. Interest uses code 1 when set and 4 when not. A discount date
// without a value leaves code 0 and zeros.
const CasoSegmentoP casosSegmentoP[] = {
    {"SemJuros", [](TcbTitulo&) {}, {{118, 118, "4"}, {119, 126, "00000000"}, {127, 141, Zeros(0, 15)}}},
    {"JurosSemData",
     [](TcbTitulo& t) { t.ValorMoraJuros = Currency::FromCents(57); },
     {{118, 118, "1"}, {119, 126, "00000000"}, {127, 141, Zeros(57, 15)}}},
    {"JurosComData",
     [](TcbTitulo& t) {
         // With DataMoraJuros, the date goes in 119-126 as ddmmyyyy (11 Apr 2024 is 11042024);
         // without it, the field holds zeros.
         t.ValorMoraJuros = Currency::FromCents(57);
         t.DataMoraJuros = Dia(2024, 4, 11);
     },
     {{118, 118, "1"}, {119, 126, "11042024"}, {127, 141, Zeros(57, 15)}}},
    {"DescontoComData",
     [](TcbTitulo& t) {
         // Code 1, the date 01042024 and 1250 cents in 151-165; compare
         // DescontoSemValorIgnoraAData, where a date alone leaves code 0.
         t.ValorDesconto = Currency::FromCents(1250);
         t.DataDesconto = Dia(2024, 4, 1);
     },
     {{142, 142, "1"}, {143, 150, "01042024"}, {151, 165, Zeros(1250, 15)}}},
    {"DescontoSemValorIgnoraAData",
     [](TcbTitulo& t) { t.DataDesconto = Dia(2024, 4, 1); },
     {{142, 142, "0"}, {143, 150, "00000000"}, {151, 165, Zeros(0, 15)}}},
    {"ProtestoCincoDias",
     [](TcbTitulo& t) { t.DataProtesto = Dia(2024, 4, 15); },
     {{221, 221, "1"}, {222, 223, "05"}}},
    {"ProtestoNoVencimento",
     [](TcbTitulo& t) { t.DataProtesto = Dia(2024, 4, 10); },
     {{221, 221, "3"}, {222, 223, "00"}}},
    {"ProtestoAntesDoVencimento",
     [](TcbTitulo& t) { t.DataProtesto = Dia(2024, 4, 1); },
     {{221, 221, "3"}, {222, 223, "00"}}},
    {"ProtestoNoventaENoveDias",
     [](TcbTitulo& t) { t.DataProtesto = Dia(2024, 4, 10) + 99; },
     {{221, 221, "1"}, {222, 223, "99"}}},
    {"SemProtestoNemBaixa",
     [](TcbTitulo&) {},
     {{221, 221, "3"}, {222, 223, "00"}, {224, 224, "2"}, {225, 227, "000"}}},
    {"BaixaCentoEVinteDias",
     [](TcbTitulo& t) { t.DataBaixa = Dia(2024, 8, 8); },
     {{224, 224, "1"}, {225, 227, "120"}}},
    {"HoraDoDiaNaoContaNosDias",
     [](TcbTitulo& t) {
         // Due at 18:00, protest at 06:00 five days later: 4 days and 12 hours apart, yet 05 is
         // expected, so only calendar dates count.
         t.DataVencimento = EncodeDateTime(2024, 4, 10, 18, 0, 0);
         t.DataProtesto = EncodeDateTime(2024, 4, 15, 6, 0, 0);
     },
     {{221, 221, "1"}, {222, 223, "05"}}},
    {"EspecieSemCodigoE99", [](TcbTitulo& t) { t.EspecieDocumento = edWarrant; }, {{107, 108, "99"}}},
    {"EspecieMensalidade",
     [](TcbTitulo& t) { t.EspecieDocumento = edMensalidadeEscolar; },
     {{107, 108, "21"}}},
    {"BancoNaoReemite", [](TcbTitulo& t) { t.EmissaoBoleto = ebBancoNaoReemite; }, {{61, 62, "52"}}},
    {"DispensarJurosE31", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; }, {{16, 17, "31"}}},
    {"NossoNumeroDe17ComZerosCabe",
     [](TcbTitulo& t) { t.NossoNumero = "00000001234567890"; },
     {{47, 57, "01234567890"}}},
};

class SegmentoP : public ::testing::TestWithParam<CasoSegmentoP> {};

// A one-title CNAB240 file has six lines: file header, batch header, P, Q, batch trailer and file
// trailer. So linhas[2] is P and linhas[3] is Q.
TEST_P(SegmentoP, Colunas) {
    const CasoSegmentoP& c = GetParam();
    TcbCobranca cob;
    cob.LayoutArquivo = laCNAB240;
    TcbTitulo t;
    PreencherCedente(t);
    t.NossoNumero = "1";
    t.DataVencimento = Dia(2024, 4, 10);
    t.ValorDocumento = Currency::FromCents(100);
    c.ajuste(t);
    cob.Titulos().Add(t);
    std::vector<std::string> linhas;
    // Calls the rule directly, so the lines stay in memory and no file is written.
    ASSERT_TRUE(Regra104().GerarRemessa(cob, linhas));
    ASSERT_EQ(linhas.size(), 6u);
    const std::string& p = linhas[2];
    // Makes sure the columns below are read from segment P and not from another line.
    ASSERT_EQ(Campo(p, 14, 14), "P");
    for (const Coluna& col : c.esperado)
        EXPECT_EQ(Campo(p, col.ini, col.fim), col.texto) << col.ini << "-" << col.fim;
    // The movement code is the same in the title's segment Q.
    EXPECT_EQ(Campo(linhas[3], 16, 17), Campo(p, 16, 17));
}

INSTANTIATE_TEST_SUITE_P(Banco104, SegmentoP, ::testing::ValuesIn(casosSegmentoP),
                         [](const auto& p) { return std::string(p.param.nome); });

// n titles: 2n + 4 lines, segments numbered 1 to 2n, trailers counting 2n + 2 and 2n + 4.
TEST(Remessa240, ContagensDeRegistros) {
    // Seven titles give 18 lines: 14 segments, 16 records counted by the batch trailer, and 000001
    // batch with 000018 records in the file trailer.
    TcbCobranca cob;
    cob.LayoutArquivo = laCNAB240;
    for (int i = 0; i < 7; ++i) {
        TcbTitulo t;
        PreencherCedente(t);
        t.NossoNumero = std::to_string(i + 1);
        cob.Titulos().Add(t);
    }
    // The old line is not among the 18 afterwards, so the rule replaces what the vector held
    // instead of appending to it.
    std::vector<std::string> linhas{"linha antiga"};
    ASSERT_TRUE(Regra104().GerarRemessa(cob, linhas));
    ASSERT_EQ(linhas.size(), 18u);
    for (const std::string& l : linhas)
        EXPECT_EQ(l.size(), 240u);
    for (int r = 1; r <= 14; ++r) {
        // Segment r sits at index r + 1, because indexes 0 and 1 are the two headers. Odd-numbered
        // segments are P and even-numbered ones are Q.
        const std::string& l = linhas[static_cast<std::size_t>(r + 1)];
        EXPECT_EQ(Campo(l, 9, 13), Zeros(r, 5));
        EXPECT_EQ(Campo(l, 14, 14), r % 2 ? "P" : "Q");
    }
    EXPECT_EQ(Campo(linhas[16], 18, 23), "000016");
    EXPECT_EQ(Campo(linhas[17], 18, 29), "000001000018");
}

// One batch holds 99,999 records: 49,999 titles fit, the 50,000th is refused, never numbered
// 00000 again.
TEST(Remessa240, LoteCheioERecusado) {
    // 49,999 titles make segments 00001 to 99998. The file trailer counts those plus four header
    // and trailer lines, 100002. A 50,000th title would need segment 99999 and then 100000, which
    // does not fit the five columns 9-13.
    TcbCobranca cob;
    cob.LayoutArquivo = laCNAB240;
    TcbTitulo t;
    PreencherCedente(t);
    t.NossoNumero = "1";
    // The same title is added every time; a repeated nosso número is not refused.
    for (int i = 0; i < 49999; ++i)
        cob.Titulos().Add(t);
    std::vector<std::string> linhas;
    ASSERT_TRUE(Regra104().GerarRemessa(cob, linhas));
    // size() - 3 is the last segment, just before the batch trailer and the file trailer.
    EXPECT_EQ(Campo(linhas[linhas.size() - 3], 9, 13), "99998");
    EXPECT_EQ(Campo(linhas.back(), 24, 29), "100002");
    cob.Titulos().Add(t);
    linhas.clear();
    FalhaContendo([&] { Regra104().GerarRemessa(cob, linhas); },
                  {"Título", "número do registro no lote", "9-13"});
    // After the refusal, the vector cleared above is still empty: no partial file is handed back.
    EXPECT_TRUE(linhas.empty());
}

// --- remittance: CNAB400 details ------------------------------------------------------------

TEST(Remessa400, InstrucoesNosPrimeiros30Caracteres) {
    // The detail takes 30 characters of the instructions, folded: the 20 letters of the first
    // instruction, two blanks, then the first eight letters of the second.
    TcbCobranca cob;
    cob.LayoutArquivo = laCNAB400;
    TcbTitulo t;
    PreencherCedente(t);
    t.NossoNumero = "1";
    t.Instrucoes = {"Cobrar juros de mora", "após o vencimento do título"};
    cob.Titulos().Add(t);
    std::vector<std::string> linhas;
    ASSERT_TRUE(Regra104().GerarRemessa(cob, linhas));
    // Header, one detail and the trailer.
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(Campo(linhas[1], 77, 106), "COBRAR JUROS DE MORA  APOS O V");
    // With no Carteira set, columns 107-108 hold 00.
    EXPECT_EQ(Campo(linhas[1], 107, 108), "00");
    // The trailer is the third line, so it gets sequence 000003.
    EXPECT_EQ(Campo(linhas[2], 395, 400), "000003");
}

// The check digit of column 73 is the slip's, over the 17-digit nosso número.
TEST(Remessa400, DigitoDoNossoNumeroEODoBoleto) {
    // Columns 63-72 hold the ten digits and column 73 holds the digit computed with Modulo11Base9
    // over the number padded to 17 digits, here seven zeros followed by 9876543210.
    TcbCobranca cob;
    cob.LayoutArquivo = laCNAB400;
    TcbTitulo t;
    PreencherCedente(t);
    t.NossoNumero = "9876543210";
    cob.Titulos().Add(t);
    std::vector<std::string> linhas;
    ASSERT_TRUE(Regra104().GerarRemessa(cob, linhas));
    EXPECT_EQ(Campo(linhas[1], 63, 73), "9876543210" + t.CalcularDigitoNossoNumero());
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), Modulo11Base9("00000009876543210"));
}

// --- remittance refusals ---------------------------------------------------------------------

struct CasoRecusaRemessa {
    const char* nome;
    TLayoutArquivo layout;
    std::function<void(TcbCobranca&)> ajuste;
    // Checked when mensagem is null.
    std::vector<std::string> partes; // every one must appear in the message
    const char* mensagem;            // or the whole message
    // Called on the rule itself: the driver sends a file whose first title is of another
    // bank to that bank's rule.
    bool direto = false;
};

// Applies f to title i, counted from 0, of the three that Titulos104 has added.
void Titulo(TcbCobranca& cob, int i, const std::function<void(TcbTitulo&)>& f) { f(cob.Titulos()[i]); }

// Each case starts from the three titles of Titulos104 and changes one of them. An 11-digit nosso
// número overflows CNAB400 columns 63-72 and is refused in CNAB240 because the return carries only
// 10. Twelve digits overflow CNAB240 columns 47-57.
const CasoRecusaRemessa casosRecusaRemessa[] = {
    {"Cnab240PrimeiroTituloDeOutroBanco",
     laCNAB240,
     [](TcbCobranca& c) {
         // The first title decides the bank, so this case is sent straight to the 104 rule to see
         // the rule refuse it.
         Titulo(c, 0, [](TcbTitulo& t) { t.Cedente().ContaBancaria().Banco().SetCodigo("237"); });
     },
     {},
     "O título (Nosso Número: 123) não pertence ao banco 104 (Caixa Econ. Federal)",
     true},
    {"Cnab240TerceiroTituloDeOutroBanco",
     laCNAB240,
     [](TcbCobranca& c) {
         // The driver reaches the 104 rule through the first two titles, and the rule refuses the
         // third title, naming its nosso número.
         Titulo(c, 2, [](TcbTitulo& t) { t.Cedente().ContaBancaria().Banco().SetCodigo("1"); });
     },
     {},
     "O título (Nosso Número: 2400000001) não pertence ao banco 104 (Caixa Econ. Federal)"},
    {"Cnab240DebitarEmContaSemCodigo",
     laCNAB240,
     [](TcbCobranca& c) { Titulo(c, 1, [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaDebitarEmConta; }); },
     {},
     "Ocorrência inválida em remessa - Nosso número: 4567890 / Seu número: 1002-A"},
    {"Cnab240OcorrenciaDeRetorno",
     laCNAB240,
     [](TcbCobranca& c) { Titulo(c, 0, [](TcbTitulo& t) { t.TipoOcorrencia = toRetornoLiquidado; }); },
     {},
     "Ocorrência inválida em remessa - Nosso número: 123 / Seu número: 1001"},
    {"Cnab400PrimeiroTituloDeOutroBanco",
     laCNAB400,
     [](TcbCobranca& c) {
         // As in the CNAB240 case, called on the rule directly, with the CNAB400 wording of the
         // message.
         Titulo(c, 0, [](TcbTitulo& t) { t.Cedente().ContaBancaria().Banco().SetCodigo("341"); });
     },
     {},
     "Titulo não pertence ao banco 104 - Caixa Econ. Federal",
     true},
    {"Cnab400TituloDeOutroBanco",
     laCNAB400,
     [](TcbCobranca& c) {
         // The second title belongs to bank 341, and the driver still sends the file to the 104
         // rule.
         Titulo(c, 1, [](TcbTitulo& t) { t.Cedente().ContaBancaria().Banco().SetCodigo("341"); });
     },
     {},
     "Titulo não pertence ao banco 104 - Caixa Econ. Federal"},
    // CNAB400 sends every detail as a registration: a write-off would register the title again.
    {"Cnab400SoRegistra",
     laCNAB400,
     [](TcbCobranca& c) { Titulo(c, 2, [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; }); },
     {},
     "Ocorrência inválida em remessa - Nosso número: 2400000001 / Seu número: 1003"},
    {"Cnab400DebitarEmConta",
     laCNAB400,
     [](TcbCobranca& c) { Titulo(c, 0, [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaDebitarEmConta; }); },
     {},
     "Ocorrência inválida em remessa - Nosso número: 123 / Seu número: 1001"},
    {"Cnab400NossoNumeroDe11Digitos",
     laCNAB400,
     [](TcbCobranca& c) { Titulo(c, 0, [](TcbTitulo& t) { t.NossoNumero = "12345678901"; }); },
     {"NF-1001", "NossoNumero", "63-72"},
     nullptr},
    {"Cnab240NossoNumeroDe11Digitos",
     laCNAB240,
     [](TcbCobranca& c) { Titulo(c, 1, [](TcbTitulo& t) { t.NossoNumero = "12345678901"; }); },
     {"NF-1002", "nosso número 12345678901", "NossoNumero tem 11 algarismos significativos",
      "o retorno do banco traz só 10"},
     nullptr},
    {"Cnab240NossoNumeroDe12Digitos",
     laCNAB240,
     [](TcbCobranca& c) { Titulo(c, 0, [](TcbTitulo& t) { t.NossoNumero = "123456789012"; }); },
     {"NF-1001", "NossoNumero", "47-57"},
     nullptr},
    // CNAB400 holds 25 characters of the seu número in one place and 10 in the other.
    {"Cnab400SeuNumeroDe11",
     laCNAB400,
     [](TcbCobranca& c) { Titulo(c, 0, [](TcbTitulo& t) { t.SeuNumero = "12345678901"; }); },
     {"SeuNumero", "111-120"},
     nullptr},
    {"Cnab240ProtestoDe100Dias",
     laCNAB240,
     [](TcbCobranca& c) { Titulo(c, 0, [](TcbTitulo& t) { t.DataProtesto = t.DataVencimento + 100; }); },
     {"NF-1001", "DataProtesto", "222-223"},
     nullptr},
    {"Cnab240BaixaDe1000Dias",
     laCNAB240,
     [](TcbCobranca& c) { Titulo(c, 0, [](TcbTitulo& t) { t.DataBaixa = t.DataVencimento + 1000; }); },
     {"NF-1001", "DataBaixa", "225-227"},
     nullptr},
    {"Cnab240ValorNegativo",
     laCNAB240,
     [](TcbCobranca& c) { Titulo(c, 2, [](TcbTitulo& t) { t.ValorAbatimento = Currency::FromCents(-1); }); },
     {"NF-1003", "ValorAbatimento"},
     nullptr},
    {"Cnab400ValorGrande",
     laCNAB400,
     [](TcbCobranca& c) {
         // 10000000000000 cents has 14 digits, one more than the 13 columns 127-139.
         Titulo(c, 0, [](TcbTitulo& t) { t.ValorDocumento = Currency::FromCents(10000000000000LL); });
     },
     {"NF-1001", "ValorDocumento", "127-139"},
     nullptr},
    {"Cnab240CepComHifen",
     laCNAB240,
     [](TcbCobranca& c) { Titulo(c, 0, [](TcbTitulo& t) { t.Sacado().Endereco().CEP = "1310-100"; }); },
     {"NF-1001", "Sacado.Endereco.CEP"},
     nullptr},
    {"Cnab240ContaComLetra",
     laCNAB240,
     [](TcbCobranca& c) {
         // A letter in the account number is refused, with the field's path named in the message.
         Titulo(c, 0, [](TcbTitulo& t) { t.Cedente().ContaBancaria().NumeroConta = "1234X"; });
     },
     {"ContaBancaria.NumeroConta"},
     nullptr},
};

class RecusaRemessa : public ::testing::TestWithParam<CasoRecusaRemessa> {};

// Each case must raise the expected error, leave no remittance file on disk, and leave the vector
// of lines as it was.
TEST_P(RecusaRemessa, SemArquivo) {
    const CasoRecusaRemessa& c = GetParam();
    PastaTemporaria pasta;
    TcbCobranca cob;
    Titulos104(cob, c.layout);
    c.ajuste(cob);
    cob.NomeArquivo = (pasta / "remessa.txt").string();
    // The old line must survive the refusal, unlike LayoutOutroNaoEscreveNada, where the rule
    // empties the vector.
    std::vector<std::string> linhas{"linha antiga"};
    const std::function<void()> gerar = [&] {
        if (c.direto)
            Regra104().GerarRemessa(cob, linhas);
        else
            cob.GerarRemessa();
    };
    // With a message, the text must match in full. Otherwise only ECobrancaError is caught, and
    // each of partes is looked for in its text.
    if (c.mensagem)
        FalhaCom(gerar, c.mensagem);
    else {
        try {
            gerar();
            ADD_FAILURE() << "remittance written";
        } catch (const ECobrancaError& e) {
            for (const std::string& p : c.partes)
                EXPECT_NE(std::string(e.what()).find(p), std::string::npos) << e.what();
        }
    }
    // A refused remittance leaves no file behind, not even a partial one.
    EXPECT_FALSE(fs::exists(cob.NomeArquivo));
    EXPECT_EQ(linhas, std::vector<std::string>{"linha antiga"});
}

INSTANTIATE_TEST_SUITE_P(Banco104, RecusaRemessa, ::testing::ValuesIn(casosRecusaRemessa),
                         [](const auto& p) { return std::string(p.param.nome); });

// Free text wider than its field is cut to it after the folding; the file
// keeps its widths. (What identifies or counts is refused above.)
TEST(Remessa, TextoLivreLongoECortadoAoCampo) {
    // Each case changes the second title and reads one field back from the written file.
    const struct {
        const char* nome;
        TLayoutArquivo layout;
        std::function<void(TcbTitulo&)> alterar; // applied to the second title
        // 0-based index into the file's lines: in CNAB240, 5 is the second title's segment Q
        // (after the two headers, P, Q and P); in CNAB400, 2 is the second detail.
        std::size_t linha;
        int ini, fim;
        const char* esperado;
    } casos[] = {
        {"CNAB240 payer's name", laCNAB240,
         [](TcbTitulo& t) { t.Sacado().Nome = "Comércio de Produtos Alimentícios Ávila Ltda"; }, 5, 34, 73,
         "COMERCIO DE PRODUTOS ALIMENTICIOS AVILA "},
        {"CNAB240 city of 19 characters in 15", laCNAB240,
         [](TcbTitulo& t) { t.Sacado().Endereco().Cidade = "São José dos Campos"; }, 5, 137, 151,
         "SAO JOSE DOS CA"},
        {"CNAB240 district", laCNAB240,
         [](TcbTitulo& t) { t.Sacado().Endereco().Bairro = "Jardim Paulista Novo"; }, 5, 114, 128,
         "JARDIM PAULISTA"},
        {"CNAB400 district", laCNAB400, [](TcbTitulo& t) { t.Sacado().Endereco().Bairro = "Jardim América"; },
         2, 315, 326, "JARDIM AMERI"},
        {"CNAB400 city", laCNAB400,
         [](TcbTitulo& t) { t.Sacado().Endereco().Cidade = "São José dos Campos"; }, 2, 335, 349,
         "SAO JOSE DOS CA"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        PastaTemporaria pasta;
        TcbCobranca cob;
        Titulos104(cob, caso.layout);
        caso.alterar(cob.Titulos()[1]);
        cob.NomeArquivo = (pasta / "remessa.txt").string();
        ASSERT_TRUE(cob.GerarRemessa());
        const auto linhas = Linhas(LerArquivo(cob.NomeArquivo));
        // Every line must keep the layout's width, including the lines holding the cut texts.
        const std::size_t largura = caso.layout == laCNAB240 ? 240 : 400;
        for (const auto& l : linhas)
            EXPECT_EQ(l.size(), largura);
        ASSERT_GT(linhas.size(), caso.linha);
        EXPECT_EQ(Campo(linhas[caso.linha], caso.ini, caso.fim), caso.esperado);
    }
}

TEST(Remessa, LayoutOutroNaoEscreveNada) {
    // With laOutro, no rule writes anything: the driver returns false without throwing, and the
    // rule empties the vector it was given.
    PastaTemporaria pasta;
    TcbCobranca cob;
    Titulos104(cob, laCNAB240);
    cob.LayoutArquivo = laOutro;
    cob.NomeArquivo = (pasta / "remessa.txt").string();
    EXPECT_FALSE(cob.GerarRemessa());
    EXPECT_FALSE(fs::exists(cob.NomeArquivo));
    std::vector<std::string> linhas{"linha antiga"};
    EXPECT_FALSE(Regra104().GerarRemessa(cob, linhas));
    EXPECT_TRUE(linhas.empty());
}

// --- returns assembled from rows ---------------------------------------------------------------

// The payee's data as the bank sends it back.
std::string Header240(const std::string& col143 = "2", const std::string& banco = "104",
                      const std::string& col8 = "0") {
    // Column 143 holds "2" in a return; Cnab240NaoERetorno passes "1" and is refused. A col8 other
    // than "0" is refused as an invalid header. The agency in 53-57 comes back as "01234" and the
    // 16-digit payee code as CodigoCedente.
    return Montar(240, {{1, 3, banco},
                        {8, 8, col8},
                        {18, 18, "2"},
                        {19, 32, "12345678000195"},
                        {33, 48, Zeros(123456, 16)},
                        {53, 57, "01234"},
                        {58, 58, "5"},
                        {59, 70, Zeros(12345678, 12)},
                        {71, 71, "9"},
                        {73, 102, Brancos("INDUSTRIA SAO JOAO LTDA", 30)},
                        {143, 143, col143}});
}
// The operation in 9-11 must be a return's: "R01" is refused. The reader takes NumeroArquivo 43
// from 184-191 and the date 16 Mar 2024 from 192-199, as the round trip checks.
std::string Lote240(const std::string& operacao = "T01") {
    return Montar(
        240, {{1, 3, "104"}, {8, 8, "1"}, {9, 11, operacao}, {184, 191, "00000043"}, {192, 199, "16032024"}});
}
// The counts are left blank here; Numerado fills them before the file is written.
std::string TrailerLote240() { return Montar(240, {{1, 3, "104"}, {8, 8, "5"}}); }
std::string TrailerArquivo240() { return Montar(240, {{1, 3, "104"}, {8, 8, "9"}}); }

// The defaults describe a settled (06) return of the first golden title: nosso número 123, value
// 1.234,56, due 10 Apr 2024.
struct RetornoT {
    std::string codigo = "06";
    // Ten characters, the width of columns 47-56.
    std::string nossoNumero = "0000000123";
    std::string seuNumero = "1001";
    std::string vencimento = "10042024";
    long long valor = 123456;
    std::string tipoSacado = "1";
    std::string docSacado = "12345678909";
    std::string nomeSacado = "JOSE DA CONCEICAO";
    long long despesa = 0;
    std::string motivo = "";
};

// docSacado goes through stoll, so it must hold only digits. It comes out zero-padded to 15, the
// form the round trip expects in NumeroCPFCGC.
std::string SegT(const RetornoT& t) {
    return Montar(240, {{1, 3, "104"},
                        {8, 8, "3"},
                        {14, 14, "T"},
                        {16, 17, t.codigo},
                        {47, 56, t.nossoNumero},
                        {59, 69, Brancos(t.seuNumero, 11)},
                        {74, 81, t.vencimento},
                        {82, 96, Zeros(t.valor, 15)},
                        {133, 133, t.tipoSacado},
                        {134, 148, Zeros(std::stoll(t.docSacado), 15)},
                        {149, 188, Brancos(t.nomeSacado, 40)},
                        {199, 213, Zeros(t.despesa, 15)},
                        {214, 223, Brancos(t.motivo, 10)}});
}

struct RetornoU {
    // Amounts in cents.
    long long juros = 0, desconto = 0, abatimento = 0, iof = 0, outrasDespesas = 0, outrosCreditos = 0;
    // ddmmyyyy; the all-zero default is read back as an empty TDateTime.
    std::string credito = "00000000";
};

std::string SegU(const RetornoU& u) {
    return Montar(240, {{1, 3, "104"},
                        {8, 8, "3"},
                        {14, 14, "U"},
                        {18, 32, Zeros(u.juros, 15)},
                        {33, 47, Zeros(u.desconto, 15)},
                        {48, 62, Zeros(u.abatimento, 15)},
                        {63, 77, Zeros(u.iof, 15)},
                        {108, 122, Zeros(u.outrasDespesas, 15)},
                        {123, 137, Zeros(u.outrosCreditos, 15)},
                        {146, 153, u.credito}});
}

std::string Header400(const std::string& ident = "02RETORNO01COBRANCA", const std::string& banco = "104") {
    // "01REMESSA01COBRANCA" in 1-19 is refused as not a return. The date 160324 in 95-100 is read
    // as 16 Mar 2024, and 00043 in 390-394 as file number 43.
    return Montar(400, {{1, 19, ident},
                        {47, 76, Brancos("INDUSTRIA SAO JOAO LTDA", 30)},
                        {77, 79, banco},
                        {95, 100, "160324"},
                        {390, 394, "00043"}});
}
// Only the record type is set; Numerado adds the sequence in 395-400.
std::string Trailer400() { return Montar(400, {{1, 1, "9"}}); }

struct Retorno400 {
    // Three digits in CNAB400, against two in CNAB240.
    std::string codigo = "021";
    std::string seuNumero = "1001";
    std::string nossoNumero = "0000000123";
    std::string carteira = "01";
    long long valor = 123456, despesa = 0, iof = 0, abatimento = 0, desconto = 0, juros = 0,
              outrosCreditos = 0;
    std::string credito = "000000";
    std::string nomeSacado = "JOSE DA CONCEICAO";
};

std::string Detalhe400(const Retorno400& d) {
    // The account sits in 22-32 as 11 digits, read back as Zeros(12345678, 11), and the agency
    // sits in 18-21 as "1234".
    return Montar(400, {{1, 1, "1"},
                        {2, 3, "02"},
                        {4, 17, "12345678000195"},
                        {18, 21, "1234"},
                        {22, 32, Zeros(12345678, 11)},
                        {33, 33, "9"},
                        {38, 62, Brancos(d.seuNumero, 25)},
                        {63, 72, d.nossoNumero},
                        {80, 82, d.codigo},
                        {107, 108, d.carteira},
                        {153, 165, Zeros(d.valor, 13)},
                        {176, 188, Zeros(d.despesa, 13)},
                        {215, 227, Zeros(d.iof, 13)},
                        {228, 240, Zeros(d.abatimento, 13)},
                        {241, 253, Zeros(d.desconto, 13)},
                        {267, 279, Zeros(d.juros, 13)},
                        {280, 292, Zeros(d.outrosCreditos, 13)},
                        {294, 299, d.credito},
                        {325, 354, Brancos(d.nomeSacado, 30)}});
}

// A driver that reads `linhas` from a file, as a user's would.
class Retorno : public ::testing::Test {
protected:
    // `numerar`: false for lines already numbered (and then damaged).
    bool Ler(const std::vector<std::string>& linhas, bool numerar = true) {
        // Every call writes the same path again, so one test can read several files in turn
        // through the same cob.
        cob.NomeArquivo = (pasta / "retorno.ret").string();
        // Numerado fills the numbers and counts that the reader checks.
        GravarLinhas(cob.NomeArquivo, numerar ? Numerado(linhas) : linhas);
        return cob.LerRetorno();
    }
    // A title already in the list shows that a refused file leaves none behind.
    void TituloAntigo() {
        // After a refused read, the test expects Count 0, so this title must have been cleared as
        // well.
        TcbTitulo t;
        t.NossoNumero = "antigo";
        cob.Titulos().Add(t);
    }
    // Declared before cob, so the folder outlives the object that points at files in it.
    PastaTemporaria pasta;
    TcbCobranca cob;
};

// --- round trip ----------------------------------------------------------------------------------

// The remittance's own titles come back from the bank's return: numbers, payer, amounts, dates
// and occurrences.
TEST_F(Retorno, IdaEVolta240) {
    Titulos104(cob, laCNAB240);
    cob.NomeArquivo = (pasta / "remessa.txt").string();
    ASSERT_TRUE(cob.GerarRemessa());
    // The payer's data the bank echoes is read from this file, so the return matches what was
    // actually sent.
    const std::vector<std::string> remessa = Linhas(LerArquivo(cob.NomeArquivo));

    // The bank answers each title with the payer's data the remittance sent in its segment Q.
    const char* codigos[] = {"06", "09", "27"};
    std::vector<std::string> retorno{Header240(), Lote240()};
    for (int i = 0; i < cob.Titulos().Count(); ++i) {
        const TcbTitulo& t = cob.Titulos()[i];
        // Title i's segment Q is at index 2i + 3: header 0, batch 1, then P and Q in pairs.
        const std::string& q = remessa[static_cast<std::size_t>(2 * i + 3)];
        RetornoT rt;
        rt.codigo = codigos[i];
        rt.nossoNumero = FormatarCampo(t.NossoNumero, 10);
        rt.seuNumero = t.SeuNumero;
        rt.vencimento = FormatDateTime("ddmmyyyy", t.DataVencimento);
        // Rounded the way the value is written: t2's 99,995 becomes 10000 cents.
        rt.valor = t.ValorDocumento.RoundToCents();
        rt.tipoSacado = Campo(q, 18, 18);
        rt.docSacado = Campo(q, 19, 33);
        rt.nomeSacado = Trim(Campo(q, 34, 73));
        // Distinct per title (250, 251, 252), so a title given another's values is caught.
        rt.despesa = 250 + i;
        retorno.push_back(SegT(rt));
        RetornoU ru;
        ru.juros = t.ValorMoraJuros.RoundToCents();
        ru.desconto = t.ValorDesconto.RoundToCents();
        ru.abatimento = t.ValorAbatimento.RoundToCents();
        ru.iof = t.ValorIOF.RoundToCents();
        ru.outrasDespesas = 10 * i;
        ru.outrosCreditos = 7 * i;
        // Gives 11042024, 12042024 and 13042024, read back as 11, 12 and 13 Apr.
        ru.credito = "1" + std::to_string(i + 1) + "042024";
        retorno.push_back(SegU(ru));
    }
    retorno.push_back(TrailerLote240());
    retorno.push_back(TrailerArquivo240());

    TcbCobranca volta;
    volta.NomeArquivo = (pasta / "retorno.ret").string();
    GravarLinhas(volta.NomeArquivo, Numerado(retorno));
    ASSERT_TRUE(volta.LerRetorno());
    EXPECT_EQ(volta.LayoutArquivo, laCNAB240);
    EXPECT_EQ(volta.TipoMovimento, tmRetorno);
    // Number and date come from the batch header, as Lote240 lays them.
    EXPECT_EQ(volta.NumeroArquivo, 43);
    EXPECT_EQ(volta.DataArquivo, Dia(2024, 3, 16));
    ASSERT_EQ(volta.Titulos().Count(), 3);

    const TTipoOcorrencia ocorrencias[] = {toRetornoLiquidado, toRetornoBaixado,
                                           toRetornoRecebimentoInstrucaoAlterarDados};
    const char* sacados[] = {"JOSE DA CONCEICAO", "COMERCIO AVILA & FILHOS S/A", "ASSOCIACAO NANDU"};
    const TTipoInscricao tipos[] = {tiPessoaFisica, tiPessoaJuridica, tiOutro};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TcbTitulo& ida = cob.Titulos()[i];
        const TcbTitulo& t = volta.Titulos()[i];
        EXPECT_EQ(t.TipoOcorrencia, ocorrencias[i]);
        // The bank's code is kept as it came, next to the mapped occurrence.
        EXPECT_EQ(t.OcorrenciaOriginal, codigos[i]);
        EXPECT_EQ(t.NossoNumero, FormatarCampo(ida.NossoNumero, 10));
        EXPECT_EQ(t.SeuNumero, ida.SeuNumero);
        EXPECT_EQ(t.DataVencimento, ida.DataVencimento);
        // Amounts set in cents come back equal; those with fractions of a cent come back rounded.
        EXPECT_EQ(t.ValorDocumento, Currency::FromCents(ida.ValorDocumento.RoundToCents()));
        EXPECT_EQ(t.ValorMoraJuros, Currency::FromCents(ida.ValorMoraJuros.RoundToCents()));
        EXPECT_EQ(t.ValorDesconto, ida.ValorDesconto);
        EXPECT_EQ(t.ValorAbatimento, ida.ValorAbatimento);
        EXPECT_EQ(t.ValorIOF, ida.ValorIOF);
        EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCents(250 + i));
        EXPECT_EQ(t.ValorOutrasDespesas, Currency::FromCents(10 * i));
        EXPECT_EQ(t.ValorOutrosCreditos, Currency::FromCents(7 * i));
        EXPECT_EQ(t.DataCredito, Dia(2024, 4, 11 + i));
        EXPECT_EQ(t.Sacado().Nome, sacados[i]);
        EXPECT_EQ(t.Sacado().TipoInscricao, tipos[i]);
        // The document comes back in the 15-digit form of the segment.
        EXPECT_EQ(t.Sacado().NumeroCPFCGC, Zeros(std::stoll(ida.Sacado().NumeroCPFCGC), 15));
        // The payee comes from the file header.
        const TcbCedente& c = t.Cedente();
        EXPECT_EQ(c.ContaBancaria().Banco().Codigo(), "104");
        EXPECT_EQ(c.Nome, "INDUSTRIA SAO JOAO LTDA");
        EXPECT_EQ(c.TipoInscricao, tiPessoaJuridica);
        EXPECT_EQ(c.NumeroCPFCGC, "12345678000195");
        EXPECT_EQ(c.CodigoCedente, Zeros(123456, 16));
        EXPECT_EQ(c.ContaBancaria().CodigoAgencia, "01234");
        EXPECT_EQ(c.ContaBancaria().DigitoAgencia, "5");
        EXPECT_EQ(c.ContaBancaria().NumeroConta, Zeros(12345678, 12));
        EXPECT_EQ(c.ContaBancaria().DigitoConta, "9");
    }
}

TEST_F(Retorno, IdaEVolta400) {
    // The reader fills the payee from each detail and the file number and date from the header.
    Titulos104(cob, laCNAB400);
    cob.NomeArquivo = (pasta / "remessa.txt").string();
    ASSERT_TRUE(cob.GerarRemessa());
    const std::vector<std::string> remessa = Linhas(LerArquivo(cob.NomeArquivo));

    const char* codigos[] = {"001", "021", "099"};
    std::vector<std::string> retorno{Header400()};
    for (int i = 0; i < cob.Titulos().Count(); ++i) {
        const TcbTitulo& t = cob.Titulos()[i];
        // Detail i is line i + 1, after the header. The seu número is taken from 38-62 and the
        // payer's name from 235-264 of the remittance.
        const std::string& d = remessa[static_cast<std::size_t>(i + 1)];
        Retorno400 r;
        r.codigo = codigos[i];
        r.seuNumero = Trim(Campo(d, 38, 62));
        r.nossoNumero = Campo(d, 63, 72);
        r.carteira = Campo(d, 107, 108);
        r.valor = t.ValorDocumento.RoundToCents();
        r.despesa = 180;
        r.iof = t.ValorIOF.RoundToCents();
        r.abatimento = t.ValorAbatimento.RoundToCents();
        r.desconto = t.ValorDesconto.RoundToCents();
        r.juros = t.ValorMoraJuros.RoundToCents();
        r.outrosCreditos = 3 + i;
        // Only the second title has a credit date; the zeros of the others become an empty date.
        r.credito = i == 1 ? "250424" : "000000";
        r.nomeSacado = Trim(Campo(d, 235, 264));
        retorno.push_back(Detalhe400(r));
    }
    retorno.push_back(Trailer400());

    TcbCobranca volta;
    volta.NomeArquivo = (pasta / "retorno.ret").string();
    GravarLinhas(volta.NomeArquivo, Numerado(retorno));
    ASSERT_TRUE(volta.LerRetorno());
    EXPECT_EQ(volta.LayoutArquivo, laCNAB400);
    EXPECT_EQ(volta.NumeroArquivo, 43);
    EXPECT_EQ(volta.DataArquivo, Dia(2024, 3, 16));
    ASSERT_EQ(volta.Titulos().Count(), 3);

    const TTipoOcorrencia ocorrencias[] = {toRetornoRegistroConfirmado, toRetornoLiquidado,
                                           toRetornoRegistroRecusado};
    const char* sacados[] = {"JOSE DA CONCEICAO", "COMERCIO AVILA & FILHOS S/A", "ASSOCIACAO NANDU"};
    // t1's "1" comes back as "01", and t3 without a carteira comes back as "00".
    const char* carteiras[] = {"01", "14", "00"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TcbTitulo& ida = cob.Titulos()[i];
        const TcbTitulo& t = volta.Titulos()[i];
        EXPECT_EQ(t.TipoOcorrencia, ocorrencias[i]);
        // In CNAB400 the three-digit code is kept in MotivoRejeicaoComando.
        EXPECT_EQ(t.MotivoRejeicaoComando, codigos[i]);
        EXPECT_EQ(t.NossoNumero, FormatarCampo(ida.NossoNumero, 10));
        EXPECT_EQ(t.SeuNumero, ida.SeuNumero);
        EXPECT_EQ(t.Carteira, carteiras[i]);
        EXPECT_EQ(t.ValorDocumento, Currency::FromCents(ida.ValorDocumento.RoundToCents()));
        EXPECT_EQ(t.ValorMoraJuros, Currency::FromCents(ida.ValorMoraJuros.RoundToCents()));
        EXPECT_EQ(t.ValorDesconto, ida.ValorDesconto);
        EXPECT_EQ(t.ValorAbatimento, ida.ValorAbatimento);
        EXPECT_EQ(t.ValorIOF, ida.ValorIOF);
        EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCents(180));
        EXPECT_EQ(t.ValorOutrosCreditos, Currency::FromCents(3 + i));
        EXPECT_EQ(t.DataCredito, i == 1 ? Dia(2024, 4, 25) : TDateTime());
        EXPECT_EQ(t.Sacado().Nome, sacados[i]);
        EXPECT_EQ(t.Cedente().Nome, "INDUSTRIA SAO JOAO LTDA");
        EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
        EXPECT_EQ(t.Cedente().NumeroCPFCGC, "12345678000195");
        EXPECT_EQ(t.Cedente().ContaBancaria().Banco().Codigo(), "104");
        EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, "1234");
        EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, Zeros(12345678, 11));
        EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, "9");
    }
}

// --- the CNAB240 walk ---------------------------------------------------------------------------

// A T without its U gets no values of the title before it.
TEST_F(Retorno, SegmentoTSemUNaoHerdaValores) {
    // T1 U1 T2 T1 makes three titles. The second gets no interest or credit date from U1, and the
    // repeated T1 makes a title of its own, not merged with the first.
    RetornoT t1, t2;
    t2.nossoNumero = "0000000456";
    RetornoU u1;
    u1.juros = 99;
    u1.credito = "11042024";
    ASSERT_TRUE(Ler({Header240(), Lote240(), SegT(t1), SegU(u1), SegT(t2), SegT(t1), TrailerLote240(),
                     TrailerArquivo240()}));
    ASSERT_EQ(cob.Titulos().Count(), 3);
    EXPECT_EQ(cob.Titulos()[0].ValorMoraJuros, Currency::FromCents(99));
    EXPECT_EQ(cob.Titulos()[1].NossoNumero, "0000000456");
    EXPECT_EQ(cob.Titulos()[1].ValorMoraJuros, Currency());
    EXPECT_EQ(cob.Titulos()[1].DataCredito, TDateTime());
    EXPECT_EQ(cob.Titulos()[2].ValorMoraJuros, Currency());
}

// Other segments, a second batch's header and trailer: passed over; the T and U around them
// still make their titles.
TEST_F(Retorno, LinhasDeOutroTipoSaoPuladas) {
    // A segment Y carrying code 06 is skipped too, so the occurrence alone does not make a title.
    const std::string segY = Montar(240, {{1, 3, "104"}, {8, 8, "3"}, {14, 14, "Y"}, {16, 17, "06"}});
    RetornoT t1, t2;
    t2.nossoNumero = "0000000456";
    RetornoU u1, u2;
    u2.juros = 12;
    // Two batches: Numerado restarts the segment numbers in each batch, and the file trailer
    // counts 2 batches.
    ASSERT_TRUE(Ler({Header240(), Lote240(), SegT(t1), SegU(u1), segY, TrailerLote240(), Lote240(), SegT(t2),
                     SegU(u2), TrailerLote240(), TrailerArquivo240()}));
    ASSERT_EQ(cob.Titulos().Count(), 2);
    EXPECT_EQ(cob.Titulos()[1].NossoNumero, "0000000456");
    EXPECT_EQ(cob.Titulos()[1].ValorMoraJuros, Currency::FromCents(12));
}

TEST_F(Retorno, SemTitulos) {
    // The file number is read from the batch header even with no titles.
    ASSERT_TRUE(Ler({Header240(), Lote240(), TrailerLote240(), TrailerArquivo240()}));
    EXPECT_EQ(cob.Titulos().Count(), 0);
    EXPECT_EQ(cob.NumeroArquivo, 43);
}

// Texts arrive in the files' 8-bit code page and are kept as UTF-8.
TEST_F(Retorno, TextoEmCodePage) {
    RetornoT t;
    // Single bytes 0xC9, 0xC7 and 0xC3 are expected back as É, Ç and Ã. One byte each, so Montar
    // still counts the field's width right.
    t.nomeSacado = "JOS\xC9 DA CONCEI\xC7\xC3O";
    Retorno400 d;
    d.nomeSacado = "JO\xC3O";
    ASSERT_TRUE(Ler({Header240(), Lote240(), SegT(t), TrailerLote240(), TrailerArquivo240()}));
    ASSERT_EQ(cob.Titulos().Count(), 1);
    EXPECT_EQ(cob.Titulos()[0].Sacado().Nome, "JOSÉ DA CONCEIÇÃO");
    // The same cob reads again, and the count of 1 shows the first file's title was replaced
    // rather than added to.
    ASSERT_TRUE(Ler({Header400(), Detalhe400(d), Trailer400()}));
    ASSERT_EQ(cob.Titulos().Count(), 1);
    EXPECT_EQ(cob.Titulos()[0].Sacado().Nome, "JOÃO");
}

// --- occurrence codes -------------------------------------------------------------------------

struct CasoOcorrencia {
    const char* codigo;
    TTipoOcorrencia tipo;
};

// Several codes map to one type (03 and 30, 06 and 17). The code itself is kept in each case.
const CasoOcorrencia ocorrencias240[] = {
    {"02", toRetornoRegistroConfirmado},
    {"03", toRetornoRegistroRecusado},
    {"30", toRetornoRegistroRecusado},
    {"06", toRetornoLiquidado},
    {"17", toRetornoLiquidado},
    {"09", toRetornoBaixado},
    {"12", toRetornoRecebimentoInstrucaoConcederAbatimento},
    {"13", toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {"14", toRetornoRecebimentoInstrucaoAlterarVencimento},
    {"19", toRetornoRecebimentoInstrucaoProtestar},
    {"20", toRetornoRecebimentoInstrucaoSustarProtesto},
    {"23", toRetornoEncaminhadoACartorio},
    {"24", toRetornoRetiradoDeCartorio},
    {"25", toRetornoProtestado},
    {"26", toRetornoComandoRecusado},
    {"27", toRetornoRecebimentoInstrucaoAlterarDados},
    {"28", toRetornoDebitoTarifas},
    {"36", toRetornoRecebimentoInstrucaoConcederDesconto},
    {"37", toRetornoRecebimentoInstrucaoCancelarDesconto},
    {"43", toRetornoProtestoOuSustacaoEstornado},
    {"44", toRetornoBaixaOuLiquidacaoEstornada},
    {"45", toRetornoDadosAlterados},
    // Numbers the table lacks are the bank's other occurrences; the code stays in OcorrenciaOriginal.
    {"00", toRetornoOutrasOcorrencias},
    {"01", toRetornoOutrasOcorrencias},
    {"99", toRetornoOutrasOcorrencias},
};

// Three-digit codes. 000 and 100 fall outside the table and become other occurrences.
const CasoOcorrencia ocorrencias400[] = {
    {"001", toRetornoRegistroConfirmado},
    {"002", toRetornoBaixado},
    {"023", toRetornoBaixado},
    {"024", toRetornoBaixado},
    {"003", toRetornoAbatimentoConcedido},
    {"004", toRetornoAbatimentoCancelado},
    {"005", toRetornoVencimentoAlterado},
    {"006", toRetornoDadosAlterados},
    {"012", toRetornoDadosAlterados},
    {"030", toRetornoDadosAlterados},
    {"020", toRetornoTituloEmSer},
    {"021", toRetornoLiquidado},
    {"022", toRetornoLiquidado},
    {"025", toRetornoProtestado},
    {"026", toRetornoEncaminhadoACartorio},
    {"027", toRetornoProtestoSustado},
    {"028", toRetornoProtestoOuSustacaoEstornado},
    {"029", toRetornoProtestoOuSustacaoEstornado},
    {"031", toRetornoDebitoTarifas},
    {"032", toRetornoDebitoTarifas},
    {"033", toRetornoBaixaOuLiquidacaoEstornada},
    {"099", toRetornoRegistroRecusado},
    {"013", toRetornoOutrasOcorrencias},
    {"000", toRetornoOutrasOcorrencias},
    {"100", toRetornoOutrasOcorrencias},
};

// Joins the file-writing fixture with a parameter, so each code is read from a file of its own.
class Ocorrencia240 : public Retorno, public ::testing::WithParamInterface<CasoOcorrencia> {};
class Ocorrencia400 : public Retorno, public ::testing::WithParamInterface<CasoOcorrencia> {};

TEST_P(Ocorrencia240, Tipo) {
    RetornoT t;
    t.codigo = GetParam().codigo;
    // SegU({}) is a segment U with all defaults: no amounts and no credit date.
    ASSERT_TRUE(Ler({Header240(), Lote240(), SegT(t), SegU({}), TrailerLote240(), TrailerArquivo240()}));
    ASSERT_EQ(cob.Titulos().Count(), 1);
    EXPECT_EQ(cob.Titulos()[0].TipoOcorrencia, GetParam().tipo);
    EXPECT_EQ(cob.Titulos()[0].OcorrenciaOriginal, GetParam().codigo);
}

TEST_P(Ocorrencia400, TipoEMotivo) {
    Retorno400 d;
    d.codigo = GetParam().codigo;
    ASSERT_TRUE(Ler({Header400(), Detalhe400(d), Trailer400()}));
    ASSERT_EQ(cob.Titulos().Count(), 1);
    EXPECT_EQ(cob.Titulos()[0].TipoOcorrencia, GetParam().tipo);
    EXPECT_EQ(cob.Titulos()[0].MotivoRejeicaoComando, GetParam().codigo);
}

// Names such as c06 and c099 keep one instance per code in the report.
INSTANTIATE_TEST_SUITE_P(Banco104, Ocorrencia240, ::testing::ValuesIn(ocorrencias240),
                         [](const auto& p) { return std::string("c") + p.param.codigo; });
INSTANTIATE_TEST_SUITE_P(Banco104, Ocorrencia400, ::testing::ValuesIn(ocorrencias400),
                         [](const auto& p) { return std::string("c") + p.param.codigo; });

// --- return refusals ---------------------------------------------------------------------------

const std::string kArquivo = "retorno.ret"; // the file name the driver reports

// Drops the last character: a 240 line becomes 239. The line must not be empty.
std::string Curta(std::string l) {
    l.pop_back();
    return l;
}
std::string Longa(std::string l) { return l + "0"; }
// The copying form of Por, for use inside the case expressions.
std::string Trocar(std::string l, int col, const std::string& texto) {
    l.replace(static_cast<std::size_t>(col - 1), texto.size(), texto);
    return l;
}

struct CasoRecusaRetorno {
    const char* nome;
    std::function<std::vector<std::string>()> linhas;
    std::string mensagem; // the whole message, with "{arquivo}" for the driver's file name
    // For messages that also carry text from elsewhere, such as a date or number conversion.
    bool contem = false;  // true: the message need only contain `mensagem`
    // Called on the rule itself: the driver sends a file of another bank to that bank's rule.
    bool direto = false;
    // Set for the Estragado cases, whose numbers must stay as damaged rather than be filled again.
    bool numerado = false; // the lines carry their numbers already (Numerado, then damaged)
};

// A sound CNAB240 return of two titles and a CNAB400 one of two, numbered;
// `estragar` damages them after.
std::vector<std::string> Estragado240(const std::function<void(std::vector<std::string>&)>& estragar) {
    auto r = Numerado({Header240(), Lote240(), SegT({}), SegU({}), SegT({}), SegU({}), TrailerLote240(),
                       TrailerArquivo240()});
    estragar(r);
    return r;
}
std::vector<std::string> Estragado400(const std::function<void(std::vector<std::string>&)>& estragar) {
    auto r = Numerado({Header400(), Detalhe400({}), Detalhe400({}), Trailer400()});
    estragar(r);
    return r;
}

// Every message is checked on a file the driver reads, except where direto sends the lines
// straight to the rule. Line numbers in the messages are 1-based.
const CasoRecusaRetorno casosRecusaRetorno[] = {
    {"Cnab240NaoERetorno",
     [] {
         // "1" in column 143 marks the file header as something other than a return.
         return std::vector{Header240("1"), Lote240(), SegT({}), TrailerLote240(), TrailerArquivo240()};
     },
     "{arquivo} não é um arquivo de retorno de cobrança com layout CNAB240"},
    {"Cnab240OutroBanco",
     [] {
         // Bank 237: the driver would send the file elsewhere, so the case is direto.
         return std::vector{Header240("2", "237"), Lote240(), SegT({}), TrailerLote240(),
                            TrailerArquivo240()};
     },
     "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal", false, true},
    {"Cnab240HeaderInvalido",
     [] {
         // Record type 1 on the first line, which must be a file header.
         return std::vector{Header240("2", "104", "1"), Lote240(), SegT({}), TrailerLote240(),
                            TrailerArquivo240()};
     },
     "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
    {"Cnab240LoteDeRemessa",
     [] {
         return std::vector{Header240(), Lote240("R01"), SegT({}), TrailerLote240(), TrailerArquivo240()};
     },
     "Este não é um lote de retorno de cobrança"},
    {"Cnab240LinhaCurta",
     [] {
         return std::vector{Header240(), Lote240(), Curta(SegT({})), TrailerLote240(), TrailerArquivo240()};
     },
     "Tamanho de registro diferente de 240 bytes na linha 3. Tamanho = 239 bytes"},
    {"Cnab240LinhaLonga",
     [] {
         return std::vector{Header240(),        Lote240(), SegT({}), SegU({}), Longa(TrailerLote240()),
                            TrailerArquivo240()};
     },
     "Tamanho de registro diferente de 240 bytes na linha 5. Tamanho = 241 bytes"},
    {"Cnab240PrimeiraLinhaCurta",
     [] {
         // 239 is neither 240 nor 400, so no layout is chosen and the message names both.
         return std::vector{Curta(Header240()), Lote240(), SegT({}), TrailerLote240(), TrailerArquivo240()};
     },
     "{arquivo} não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"},
    {"Cnab240OcorrenciaNaoNumerica",
     [] {
         RetornoT t;
         t.codigo = "0A";
         return std::vector{Header240(), Lote240(), SegT({}), SegT(t), TrailerLote240(), TrailerArquivo240()};
     },
     "Linha 4 do retorno: Código de ocorrência inválido: \"0A\""},
    {"Cnab240OcorrenciaEmBranco",
     [] {
         RetornoT t;
         // Blanks are refused as well, not read as zero.
         t.codigo = "  ";
         return std::vector{Header240(), Lote240(), SegT(t), TrailerLote240(), TrailerArquivo240()};
     },
     "Linha 3 do retorno: Código de ocorrência inválido: \"  \""},
    {"Cnab240DataImpossivel",
     [] {
         RetornoT t;
         // 31 Feb 2024 does not exist; only the start of the message is checked.
         t.vencimento = "31022024";
         return std::vector{Header240(), Lote240(), SegT({}), SegT(t), TrailerLote240(), TrailerArquivo240()};
     },
     "Linha 4 do retorno", true},
    {"Cnab240ValorNaoNumerico",
     [] {
         // Column 20 falls inside the interest amount of columns 18-32.
         return std::vector{Header240(),      Lote240(),          SegT({}), Trocar(SegU({}), 20, "1X"),
                            TrailerLote240(), TrailerArquivo240()};
     },
     "Linha 4 do retorno", true},
    {"Cnab240SegmentoUSemT",
     [] {
         return std::vector{Header240(), Lote240(),        SegT({}),           SegU({}),
                            SegU({}),    TrailerLote240(), TrailerArquivo240()};
     },
     "Linha 5 do retorno: segmento U sem o segmento T do seu título"},
    {"Cnab240SemTrailer",
     [] { return std::vector{Header240(), Lote240(), SegT({}), SegU({}), SegT({}), SegU({})}; },
     "O retorno está incompleto: a última linha não é o trailer do arquivo"},
    {"Cnab240SemNenhumTrailer",
     [] {
         // With no trailer at all, the message is the same as with the file trailer missing.
         return std::vector{Header240(), Lote240(), SegT({})};
     },
     "O retorno está incompleto: a última linha não é o trailer do arquivo"},
    {"Cnab400NaoERetorno",
     [] {
         // The remittance identification in columns 1-19.
         return std::vector{Header400("01REMESSA01COBRANCA"), Detalhe400({}), Trailer400()};
     },
     "{arquivo} não é um arquivo de retorno de cobrança com layout CNAB400"},
    {"Cnab400OutroBanco",
     [] {
         return std::vector{Header400("02RETORNO01COBRANCA", "341"), Detalhe400({}), Trailer400()};
     },
     "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal", false, true},
    {"Cnab400LinhaCurta",
     [] {
         return std::vector{Header400(), Detalhe400({}), Curta(Detalhe400({})), Trailer400()};
     },
     "Tamanho de registro diferente de 400 bytes na linha 3. Tamanho = 399 bytes"},
    {"Cnab400LinhaLonga",
     [] {
         // The trailer is the third line and is 401 wide.
         return std::vector{Header400(), Detalhe400({}), Longa(Trailer400())};
     },
     "Tamanho de registro diferente de 400 bytes na linha 3. Tamanho = 401 bytes"},
    {"Cnab400PrimeiraLinhaLonga",
     [] {
         return std::vector{Longa(Header400()), Detalhe400({}), Trailer400()};
     },
     "{arquivo} não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"},
    {"Cnab400OcorrenciaNaoNumerica",
     [] {
         Retorno400 d;
         // Three characters, the width of the field, but not a number.
         d.codigo = "0-1";
         return std::vector{Header400(), Detalhe400({}), Detalhe400(d), Trailer400()};
     },
     "Linha 3 do retorno: Código de ocorrência inválido: \"0-1\""},
    {"Cnab400DataDeCreditoImpossivel",
     [] {
         Retorno400 d;
         // Day 32 in ddmmyy.
         d.credito = "320124";
         return std::vector{Header400(), Detalhe400(d), Trailer400()};
     },
     "Linha 2 do retorno", true},
    {"Cnab400SemTrailer",
     [] {
         // The last line is a detail, so the file trailer is missing.
         return std::vector{Header400(), Detalhe400({}), Detalhe400({})};
     },
     "O retorno está incompleto: a última linha não é o trailer do arquivo"},
    // Damaged after the bank numbered them: each refused by its line.
    {"Cnab240SegmentoDuplicado", [] { return Estragado240([](auto& r) { r.insert(r.begin() + 3, r[2]); }); },
     "Linha 4 do retorno: número do registro no lote (posições 9-13) é \"00001\" em vez de 00002", false,
     false, true},
    {"Cnab240SegmentosForaDeOrdem", [] { return Estragado240([](auto& r) { std::swap(r[4], r[5]); }); },
     "Linha 5 do retorno: número do registro no lote (posições 9-13) é \"00004\" em vez de 00003", false,
     false, true},
    {"Cnab240TipoDeRegistroDanificado", [] { return Estragado240([](auto& r) { Por(r[4], 8, "7"); }); },
     "Linha 5 do retorno: tipo de registro \"7\" desconhecido", false, false, true},
    {"Cnab240TipoDeRegistroComControle", [] { return Estragado240([](auto& r) { Por(r[4], 8, "\x1b"); }); },
     "Linha 5 do retorno: tipo de registro \"\\x1B\" desconhecido", false, false, true},
    {"Cnab240TrailerNoMeio", [] { return Estragado240([](auto& r) { r.insert(r.begin() + 4, r.back()); }); },
     "Linha 5 do retorno: trailer do arquivo antes do fim do arquivo", false, false, true},
    {"Cnab240ContagemDoLote", [] { return Estragado240([](auto& r) { Por(r[6], 18, "000009"); }); },
     "Linha 7 do retorno: quantidade de registros do lote (posições 18-23) é \"000009\" em vez de 000006",
     false, false, true},
    {"Cnab240ContagemDoArquivo", [] { return Estragado240([](auto& r) { Por(r[7], 24, "000099"); }); },
     "Linha 8 do retorno: quantidade de registros do arquivo (posições 24-29) é \"000099\" em vez de "
     "000008",
     false, false, true},
    {"Cnab240TitulosPerdidos",
     [] { return Estragado240([](auto& r) { r.erase(r.begin() + 4, r.begin() + 6); }); },
     "Linha 5 do retorno: quantidade de registros do lote (posições 18-23) é \"000006\" em vez de 000004",
     false, false, true},
    {"Cnab240LinhaVaziaEntreRegistros",
     [] { return Estragado240([](auto& r) { r.insert(r.begin() + 4, ""); }); },
     "Tamanho de registro diferente de 240 bytes na linha 5. Tamanho = 0 bytes", false, false, true},
    {"Cnab400DetalheDuplicado", [] { return Estragado400([](auto& r) { r.insert(r.begin() + 2, r[1]); }); },
     "Linha 3 do retorno: número sequencial (posições 395-400) é \"000002\" em vez de 000003", false, false,
     true},
    {"Cnab400TipoDeRegistroDanificado", [] { return Estragado400([](auto& r) { Por(r[2], 1, "7"); }); },
     "Linha 3 do retorno: tipo de registro \"7\" desconhecido", false, false, true},
    {"Cnab400RegistroEmBranco", [] { return Estragado400([](auto& r) { r[2] = std::string(400, ' '); }); },
     "Linha 3 do retorno: tipo de registro \" \" desconhecido", false, false, true},
    {"Cnab400TrailerNoMeio", [] { return Estragado400([](auto& r) { r.insert(r.begin() + 2, r.back()); }); },
     "Linha 3 do retorno: registro trailer antes do fim do arquivo", false, false, true},
    {"Cnab400LinhaVaziaEntreRegistros",
     [] { return Estragado400([](auto& r) { r.insert(r.begin() + 2, ""); }); },
     "Tamanho de registro diferente de 400 bytes na linha 3. Tamanho = 0 bytes", false, false, true},
};

class RecusaRetorno : public Retorno, public ::testing::WithParamInterface<CasoRecusaRetorno> {};

TEST_P(RecusaRetorno, SemTitulos) {
    const CasoRecusaRetorno& c = GetParam();
    // The old title and file number 7 must not survive or change: a refused file clears the titles
    // and keeps the number.
    TituloAntigo();
    cob.NumeroArquivo = 7;
    std::string esperado = c.mensagem;
    const std::string marca = "{arquivo}";
    const std::string nome = (pasta / kArquivo).string();
    // Replaces the mark with the full path Ler writes to.
    if (const auto p = esperado.find(marca); p != std::string::npos) esperado.replace(p, marca.size(), nome);
    const std::function<void()> ler = [&] {
        if (c.direto) {
            cob.NomeArquivo = nome;
            // The rule gets the lines as they are, without Numerado.
            Regra104().LerRetorno(cob, c.linhas());
        } else {
            // Numbered unless the case carries its own, already damaged numbers.
            Ler(c.linhas(), !c.numerado);
        }
    };
    if (c.contem)
        FalhaContendo(ler, {esperado});
    else
        FalhaCom(ler, esperado);
    EXPECT_EQ(cob.Titulos().Count(), 0);
    EXPECT_EQ(cob.NumeroArquivo, 7) << "a refused file gives no file number";
}

INSTANTIATE_TEST_SUITE_P(Banco104, RecusaRetorno, ::testing::ValuesIn(casosRecusaRetorno),
                         [](const auto& p) { return std::string(p.param.nome); });

// Empty lines after the trailer are an editor's line breaks, as for banks 341 and 653.
TEST_F(Retorno, LinhasVaziasNoFimSaoIgnoradas) {
    // Numerado leaves the empty lines out of the file count, so the counts agree with the records
    // alone.
    ASSERT_TRUE(
        Ler({Header240(), Lote240(), SegT({}), SegU({}), TrailerLote240(), TrailerArquivo240(), "", ""}));
    EXPECT_EQ(cob.Titulos().Count(), 1);
    // The same cob reads again; the count of 1 shows only the new file's title.
    ASSERT_TRUE(Ler({Header400(), Detalhe400({}), Trailer400(), ""}));
    EXPECT_EQ(cob.Titulos().Count(), 1);
}

// The rule itself, called without the driver's checks before it.
TEST(RetornoDireto, RecusasDaRegra) {
    // One cob goes through every refusal in turn, so the layout recorded by each call is checked
    // right after it.
    TcbCobranca cob;
    cob.NomeArquivo = "x.ret";
    cob.Titulos().Add(TcbTitulo());
    // An empty list is refused and also clears the title added before.
    FalhaCom([&] { Regra104().LerRetorno(cob, {}); }, "O retorno está vazio. Não há dados para processar");
    EXPECT_EQ(cob.Titulos().Count(), 0);
    // A line of 399 matches no layout, and LayoutArquivo is left as laOutro.
    FalhaCom([&] { Regra104().LerRetorno(cob, {std::string(399, ' ')}); },
             "Tamanho de registro inválido: 399");
    EXPECT_EQ(cob.LayoutArquivo, laOutro);
    // The layout is set to CNAB240 before the header is refused.
    FalhaCom([&] { Regra104().LerRetorno(cob, {Header240("1")}); },
             "x.ret não é um arquivo de retorno de cobrança com layout CNAB240");
    EXPECT_EQ(cob.LayoutArquivo, laCNAB240);
    // A valid header with no batch header after it is refused for its missing batch.
    FalhaCom([&] { Regra104().LerRetorno(cob, {Header240()}); }, "Este não é um lote de retorno de cobrança");
    // One letter differs from the return identification in columns 1-19.
    FalhaCom([&] { Regra104().LerRetorno(cob, {Header400("02RETORNO01COBRANCX")}); },
             "x.ret não é um arquivo de retorno de cobrança com layout CNAB400");
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
}

} // namespace
} // namespace zanto::cb
