// CNAB400 files of banks 341 and 653 through the collection-file driver, the
// driver's own refusals, its report and the fixed-width record helpers.
//
// The remittances are compared byte for byte with files assembled from the
// hand-made field tables under data/ (first column, last column, value), so
// a fault of the writer cannot be copied into its own expectation. Returns
// are built from those same remittance lines by moving each field from its
// remittance columns to its return columns.
#include "bankslip_component/cbBanco.h"
#include "bankslip_component/cbCnab.h"
#include "bankslip_component/cbCobranca.h"
#include "platform/core/error.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zanto::cb {
namespace {

namespace fs = std::filesystem;

// --- hand-made files ---------------------------------------------------------

std::string Dados(const std::string& nome) { return std::string(ZANTO_CB_DADOS) + "/" + nome; }

// Reads a field table and lays its values into 400-column records, CR LF
// after each. Refuses a value of the wrong width, a field outside the record
// and two fields on the same column, so the table itself is checked too.
std::string MontarArquivo(const std::string& tabela) {
    // Throws before any parsing when the table cannot be opened, so a mistyped table name fails
    // the test instead of producing an empty expectation that could only mismatch by size.
    std::ifstream f(Dados(tabela));
    if (!f) throw std::runtime_error("tabela ausente: " + tabela);
    std::string arquivo, registro, linha;
    // Indexed by 1-based column, hence 401 entries: slot 0 stays unused and columns 1 to 400 index
    // it directly without subtracting one.
    std::vector<bool> usado;
    int n = 0;
    // Appends the record being built, with its CR LF, and does nothing while no "registro" line
    // has started one, so a table with no records yields an empty file.
    auto fechar = [&] {
        if (!registro.empty()) arquivo += registro + "\r\n";
    };
    while (std::getline(f, linha)) {
        // Counts every physical line, comments and blanks included, so the number in an error
        // message matches the line shown in an editor.
        ++n;
        if (linha.empty() || linha[0] == '#') continue;
        // A prefix test: any line beginning with "registro" closes the previous record and starts
        // a new one of 400 blanks with a fresh column map.
        if (linha.rfind("registro", 0) == 0) {
            fechar();
            registro.assign(400, ' ');
            usado.assign(401, false);
            continue;
        }
        // The value lies between the first and the last quote on the line, so a value may itself
        // contain quote characters.
        const auto a = linha.find('"'), b = linha.rfind('"');
        // A field before any "registro" line is refused here, because the record is still empty at
        // that point.
        if (registro.empty() || a == std::string::npos || b <= a)
            throw std::runtime_error(tabela + ":" + std::to_string(n) + ": linha ilegível");
        std::istringstream posicoes(linha.substr(0, a));
        int ini = 0, fim = 0;
        // If the positions cannot be parsed, ini and fim stay 0 and the check below reports a
        // wrong width instead of writing at column 0.
        posicoes >> ini >> fim;
        const std::string valor = linha.substr(a + 1, b - a - 1);
        if (ini < 1 || fim > 400 || fim < ini || static_cast<int>(valor.size()) != fim - ini + 1)
            throw std::runtime_error(tabela + ":" + std::to_string(n) + ": largura errada");
        // Marks every column the field covers, so a second field touching any of them is reported
        // as an overlap instead of silently overwriting the first.
        for (int i = ini; i <= fim; ++i) {
            if (usado[i]) throw std::runtime_error(tabela + ":" + std::to_string(n) + ": sobreposição");
            usado[i] = true;
        }
        // The width check above guarantees the value ends inside the record, so the record keeps
        // its 400 characters.
        registro.replace(ini - 1, valor.size(), valor);
    }
    fechar();
    return arquivo;
}

// Read in binary mode so CR LF reaches the comparison unchanged; a text-mode read could alter line
// ends on some platforms and hide a wrong terminator.
std::string LerArquivo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Writes CR LF after every line, the last one included, which is how the tests build returns as a
// bank would send them.
void GravarArquivo(const fs::path& p, const std::vector<std::string>& linhas) {
    std::ofstream f(p, std::ios::binary);
    for (const std::string& l : linhas)
        f << l << "\r\n";
}

// Splits with the component's own DividirLinhas, whose handling of CR, LF and CR LF is checked by
// the Quebras test at the end.
std::vector<std::string> Linhas(const std::string& arquivo) { return DividirLinhas(arquivo); }

// Column copy between records, 1-based inclusive as the layout prints them.
void Mover(std::string& destino, int ini, const std::string& origem, int de, int ate) {
    // Copies source columns de to ate onto the same number of columns starting at ini, so the
    // destination keeps its length; for example Mover(l, 83, d, 84, 86) puts remittance columns
    // 84-86 at return columns 83-85.
    destino.replace(ini - 1, ate - de + 1, origem.substr(de - 1, ate - de + 1));
}
void Por(std::string& destino, int ini, const std::string& valor) {
    // Overwrites valor.size() columns from ini; the record keeps its length only while the value
    // ends inside it.
    destino.replace(ini - 1, valor.size(), valor);
}

// The bank's answer to a remittance: header and trailer of a return, and one
// detail per remittance detail with the fields the return carries moved to
// their return columns, the given occurrence and credit date, 2,50 of fee.
std::vector<std::string> RetornoDe(const std::vector<std::string>& remessa, const std::string& ocorrencia,
                                   const std::string& dataCredito) {
    std::vector<std::string> r;
    // The return header starts as 400 blanks with the return and collection literals at column 1,
    // as the reader's header check requires.
    std::string h(400, ' ');
    Por(h, 1, "02RETORNO01COBRANCA");
    // Columns 27-100 of the remittance header are carried over unchanged, so the payee data the
    // reader takes from the header matches what was sent.
    Mover(h, 27, remessa[0], 27, 46);
    Mover(h, 47, remessa[0], 47, 100);
    // File number 42 in columns 109-113; RetornoDaRemessaDevolveOsMesmosTitulos expects
    // NumeroArquivo to read back as 42.
    Por(h, 109, "00042");
    Por(h, 395, "000001");
    r.push_back(h);
    // Skips the first and last remittance lines, header and trailer, so only details become return
    // details; remessa must hold at least a header and a trailer.
    for (std::size_t i = 1; i + 1 < remessa.size(); ++i) {
        const std::string& d = remessa[i];
        std::string l(400, ' ');
        Mover(l, 1, d, 1, 29);
        Mover(l, 38, d, 38, 70);
        // The return puts this field one column earlier than the remittance does: 84-86 to 83-85.
        Mover(l, 83, d, 84, 86);
        Por(l, 108, "I");
        Por(l, 109, ocorrencia);
        Mover(l, 153, d, 127, 139);
        Mover(l, 174, d, 148, 149);
        // Thirteen digits in cents: 250 cents is the 2,50 fee the reader must return as
        // ValorDespesaCobranca.
        Por(l, 176, "0000000000250");
        Mover(l, 215, d, 193, 205);
        Mover(l, 228, d, 206, 218);
        Mover(l, 241, d, 180, 192);
        Mover(l, 267, d, 161, 173);
        // Other credits written as zero, read back as an empty Currency.
        Por(l, 280, "0000000000000");
        // dataCredito is written as given, six characters in DDMMAA, so "000000" exercises a
        // credit date that is not set.
        Por(l, 296, dataCredito);
        Mover(l, 325, d, 235, 264);
        // Each detail keeps its remittance sequence number, and the remittance numbers its lines
        // consecutively, so the return passes the reader's sequence check.
        Mover(l, 395, d, 395, 400);
        r.push_back(l);
    }
    std::string t(400, ' ');
    Por(t, 1, "9");
    // The trailer likewise carries the remittance trailer's sequence number, the last in the file.
    Mover(t, 395, remessa.back(), 395, 400);
    r.push_back(t);
    return r;
}

// --- fixtures ----------------------------------------------------------------

TDateTime D(int a, int m, int d) { return EncodeDate(a, m, d); }
// The argument is in ten-thousandths of a unit: V(12'345'600) is 1.234,56, as the report test
// prints it, and V(50) is half a cent.
Currency V(std::int64_t decimosMilesimos) { return Currency::FromRaw(decimosMilesimos); }

void Endereco(TcbPessoa& p, const char* rua, const char* numero, const char* complemento, const char* bairro,
              const char* cep, const char* cidade, const char* estado) {
    // Sets all seven address fields, so blank arguments leave the address fields empty instead of
    // keeping earlier values.
    TcbEndereco& e = p.Endereco();
    e.Rua = rua;
    e.Numero = numero;
    e.Complemento = complemento;
    e.Bairro = bairro;
    e.CEP = cep;
    e.Cidade = cidade;
    e.Estado = estado;
}

void Cedente341(TcbTitulo& t) {
    TcbCedente& c = t.Cedente();
    c.TipoInscricao = tiPessoaJuridica;
    c.NumeroCPFCGC = "12345678000195";
    c.Nome = "Zanto Comércio Ltda";
    c.CodigoCedente = "12345";
    c.DigitoCodigoCedente = "7";
    Endereco(c, "Av. Paulista", "1000", "", "Bela Vista", "01310100", "São Paulo", "SP");
    TcbContaBancaria& conta = c.ContaBancaria();
    conta.Banco().SetCodigo("341");
    conta.CodigoAgencia = "0057";
    conta.NumeroConta = "12345";
    conta.DigitoConta = "7";
}

// The three titles the table 341_cnab400_remessa.campos was laid out for.
void Titulos341(TcbCobranca& c) {
    // The titles below are matched column by column against the hand-made table, so a change here
    // needs the same change in 341_cnab400_remessa.campos.
    c.DataArquivo = D(2024, 3, 15);
    TcbTitulo t;
    Cedente341(t);
    t.TipoOcorrencia = toRemessaRegistrar;
    t.SeuNumero = "SN-0001";
    t.NossoNumero = "12345678";
    t.Carteira = "109";
    t.NumeroDocumento = "NF1001/1";
    t.DataVencimento = D(2024, 4, 15);
    t.DataDocumento = D(2024, 3, 15);
    t.ValorDocumento = V(12'345'600);
    t.EspecieDocumento = edDuplicataMercantil;
    t.AceiteDocumento = adNao;
    // 4'100 ten-thousandths is 0,41 of interest per day, the "Valor juros/dia" line of the report
    // test.
    t.ValorMoraJuros = V(4'100);
    t.DataDesconto = D(2024, 4, 10);
    // 12,345 of discount: half a cent, so rounding decides its last digit both in the file and in
    // the report's credit total.
    t.ValorDesconto = V(123'450);
    t.Sacado().TipoInscricao = tiPessoaFisica;
    t.Sacado().NumeroCPFCGC = "12345678909";
    t.Sacado().Nome = "José da Silva";
    Endereco(t.Sacado(), "Rua das Flores", "123", "Apto 4", "Centro", "01310100", "São Paulo", "SP");
    c.Titulos().Add(t);

    TcbTitulo u;
    Cedente341(u);
    u.TipoOcorrencia = toRemessaProtestar;
    u.SeuNumero = "SN-0002";
    // Shorter than the eight columns of the field: written zero-filled, and on return it is
    // compared numerically and checked to be eight characters long.
    u.NossoNumero = "456";
    u.Carteira = "109";
    u.NumeroDocumento = "NF1002";
    u.DataVencimento = D(2024, 4, 30);
    u.DataDocumento = D(2024, 3, 15);
    u.ValorDocumento = V(9'999'950);
    u.EspecieDocumento = edDuplicataServico;
    u.AceiteDocumento = adSim;
    u.ValorIOF = V(12'300);
    // 50,00 of rebate, returned as 5000 cents together with the other amounts.
    u.ValorAbatimento = V(500'000);
    u.Sacado().TipoInscricao = tiPessoaJuridica;
    u.Sacado().NumeroCPFCGC = "98765432000110";
    u.Sacado().Nome = "Ferragens Açaí S/A";
    Endereco(u.Sacado(), "Av. Brasil", "1500", "", "Jd América", "20040", "Rio de Janeiro", "RJ");
    c.Titulos().Add(u);

    TcbTitulo w;
    Cedente341(w);
    w.TipoOcorrencia = toRemessaBaixar;
    w.SeuNumero = "SN-0003";
    w.NossoNumero = "789";
    w.Carteira = "109";
    w.NumeroDocumento = "NF1003";
    // A due date in the last year of the two-digit window, since AnoQuatroDigitos maps 69 to 2069
    // and 70 to 1970.
    w.DataVencimento = D(2069, 12, 31);
    w.DataDocumento = D(2024, 3, 1);
    // One cent exactly; the next line's 50 ten-thousandths is half a cent, which the writer rounds
    // up to 1.
    w.ValorDocumento = V(100);
    // This species returns as edOutros, which is why the return test maps edCheque to edOutros
    // before comparing.
    w.EspecieDocumento = edCheque;
    w.ValorMoraJuros = V(50);
    w.Sacado().TipoInscricao = tiOutro;
    // An inscription of type tiOutro and only three digits, written into a field sized for a CNPJ.
    w.Sacado().NumeroCPFCGC = "191";
    w.Sacado().Nome = "Maria Conceição";
    // Number, district and postcode left empty, so the address fields are built from blanks.
    Endereco(w.Sacado(), "Rua 7", "", "", "", "", "Belo Horizonte", "MG");
    c.Titulos().Add(w);
}

void Cedente653(TcbTitulo& t) {
    TcbCedente& c = t.Cedente();
    c.TipoInscricao = tiPessoaFisica;
    c.NumeroCPFCGC = "98765432100";
    c.Nome = "Ana Lúcia Ferreira";
    TcbContaBancaria& conta = c.ContaBancaria();
    conta.Banco().SetCodigo("653");
    // Agency and account far shorter than their fields; the return test compares them numerically,
    // since they come back zero-filled.
    conta.CodigoAgencia = "1";
    conta.NumeroConta = "987";
}

// The two titles of 653_cnab400_remessa.campos.
void Titulos653(TcbCobranca& c) {
    c.DataArquivo = D(2024, 1, 2);
    TcbTitulo t;
    Cedente653(t);
    t.TipoOcorrencia = toRemessaConcederAbatimento;
    t.SeuNumero = "A1";
    t.NossoNumero = "1";
    t.Carteira = "112";
    t.NumeroDocumento = "1";
    t.DataVencimento = D(2024, 2, 29);
    t.DataDocumento = D(2024, 1, 2);
    t.ValorDocumento = V(2'500'000);
    t.EspecieDocumento = edNotaPromissoria;
    // 25,50 of rebate for the title whose occurrence grants a rebate.
    t.ValorAbatimento = V(255'000);
    t.Sacado().TipoInscricao = tiPessoaJuridica;
    t.Sacado().NumeroCPFCGC = "11222333000181";
    t.Sacado().Nome = "Padaria Pão Quente";
    Endereco(t.Sacado(), "Rua Ceará", "45", "Loja 2", "Savassi", "30140071", "Belo Horizonte", "MG");
    c.Titulos().Add(t);

    TcbTitulo u;
    Cedente653(u);
    u.TipoOcorrencia = toRemessaDispensarJuros;
    u.SeuNumero = "A2";
    u.NossoNumero = "2";
    u.Carteira = "112";
    u.NumeroDocumento = "2";
    u.DataVencimento = D(2024, 3, 1);
    u.DataDocumento = D(2024, 1, 2);
    // One unit of face value, 1,00, against 0,33 of daily interest and 0,10 of discount.
    u.ValorDocumento = V(10'000);
    u.EspecieDocumento = edMensalidadeEscolar;
    u.AceiteDocumento = adSim;
    u.ValorMoraJuros = V(3'300);
    u.DataDesconto = D(2024, 2, 20);
    u.ValorDesconto = V(1'000);
    u.Sacado().TipoInscricao = tiPessoaFisica;
    u.Sacado().NumeroCPFCGC = "52998224725";
    u.Sacado().Nome = "João Ninguém";
    Endereco(u.Sacado(), "Travessa Sem Nome", "s/n", "", "Vila Nova", "70000", "Brasília", "df");
    c.Titulos().Add(u);
}

// A folder of its own per test, removed afterwards.
class Pasta : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id plus a counter shared by every test of this process gives each test a
        // folder of its own, even when several test processes share the temporary directory.
        static std::atomic<int> contador{0};
        pasta_ = fs::temp_directory_path() /
                 ("cb_cnab400_" + std::to_string(::getpid()) + "_" + std::to_string(contador++));
        // create_directories throws if the folder cannot be made, which fails SetUp before the
        // test body runs.
        fs::create_directories(pasta_);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps TearDown from throwing when the folder has already gone.
        fs::remove_all(pasta_, ec);
    }
    // Paths handed to the component are built here, so everything it writes stays inside the
    // test's folder.
    std::string Caminho(const std::string& nome) const { return (pasta_ / nome).string(); }

    fs::path pasta_;
};

template <class F> std::string Mensagem(F&& f) {
    // Only the component's Exception is caught; any other exception escapes and fails the test, so
    // a refusal of the wrong type cannot pass as a message.
    try {
        f();
    } catch (const Exception& e) {
        return e.what();
    }
    // Returned when nothing was thrown, so a missing refusal shows up as a message mismatch.
    return "(nenhum erro)";
}

// --- remittance and return of both banks ------------------------------------

struct CasoBanco {
    const char* nome;
    const char* codigo;
    const char* nomeBanco;
    // Fills a TcbCobranca with that bank's fixture titles; the table named below must match them
    // field by field.
    void (*preencher)(TcbCobranca&);
    const char* tabela;
};

const CasoBanco casosBanco[] = {
    {"b341", "341", "Banco Itaú S.A.", Titulos341, "341_cnab400_remessa.campos"},
    {"b653", "653", "Banco Indusval S. A. - Voiter", Titulos653, "653_cnab400_remessa.campos"},
};

class Cnab400 : public Pasta, public ::testing::WithParamInterface<CasoBanco> {};

TEST_P(Cnab400, RemessaIgualAoArquivoMontadoAMao) {
    TcbCobranca c;
    GetParam().preencher(c);
    c.NomeArquivo = Caminho("remessa.txt");
    ASSERT_TRUE(c.GerarRemessa());
    EXPECT_EQ(c.TipoMovimento, tmRemessa);
    const std::string gerado = LerArquivo(c.NomeArquivo);
    const std::string esperado = MontarArquivo(GetParam().tabela);
    // Sizes first: a file with one line more or less fails here, before the per-column loop would
    // index past the shorter file.
    ASSERT_EQ(gerado.size(), esperado.size());
    // Line by line first, so a difference names its record and column.
    const auto g = Linhas(gerado), e = Linhas(esperado);
    ASSERT_EQ(g.size(), e.size());
    for (std::size_t i = 0; i < g.size(); ++i) {
        // A record of the wrong width fails here, before the column loop could read past its end.
        ASSERT_EQ(g[i].size(), 400u) << "linha " << i + 1;
        for (std::size_t k = 0; k < 400; ++k)
            ASSERT_EQ(g[i][k], e[i][k]) << "linha " << i + 1 << ", coluna " << k + 1;
    }
    // The whole-file comparison also covers the line terminators, which the per-line loop never
    // sees.
    EXPECT_EQ(gerado, esperado);
}

TEST_P(Cnab400, RetornoDaRemessaDevolveOsMesmosTitulos) {
    const CasoBanco& caso = GetParam();
    TcbCobranca remessa;
    caso.preencher(remessa);
    remessa.NomeArquivo = Caminho("remessa.txt");
    ASSERT_TRUE(remessa.GerarRemessa());
    // Occurrence "06" and credit date "220424" go into every detail; the reader must map "06" to
    // toRetornoLiquidado.
    GravarArquivo(Caminho("retorno.txt"), RetornoDe(Linhas(LerArquivo(remessa.NomeArquivo)), "06", "220424"));

    TcbCobranca c;
    // The title added here must be gone after the read, since only the return's own titles may
    // remain.
    c.Titulos().Add(TcbTitulo()); // a previous read's title must go
    c.NomeArquivo = Caminho("retorno.txt");
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
    EXPECT_EQ(c.DataArquivo, remessa.DataArquivo);
    // 42 is the number RetornoDe wrote at header columns 109-113.
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos().Count(), remessa.Titulos().Count());
    const TcbTitulo novo;
    for (int i = 0; i < c.Titulos().Count(); ++i) {
        SCOPED_TRACE("título " + std::to_string(i + 1));
        const TcbTitulo& lido = c.Titulos()[i];
        const TcbTitulo& enviado = remessa.Titulos()[i];
        EXPECT_EQ(lido.TipoOcorrencia, toRetornoLiquidado);
        EXPECT_EQ(lido.SeuNumero, enviado.SeuNumero);
        // Compared as numbers because the return carries the zero-filled form: "456" comes back as
        // "00000456", which the next check requires to be eight characters.
        EXPECT_EQ(std::stoll(lido.NossoNumero), std::stoll(enviado.NossoNumero));
        EXPECT_EQ(lido.NossoNumero.size(), 8u);
        EXPECT_EQ(lido.Carteira, enviado.Carteira);
        // Amounts come back as the cents the file carried.
        for (auto campo : {&TcbTitulo::ValorDocumento, &TcbTitulo::ValorIOF, &TcbTitulo::ValorAbatimento,
                           &TcbTitulo::ValorDesconto, &TcbTitulo::ValorMoraJuros})
            EXPECT_EQ(lido.*campo, Currency::FromCents((enviado.*campo).RoundToCents()));
        EXPECT_EQ(lido.ValorDespesaCobranca, Currency::FromCents(250));
        EXPECT_EQ(lido.ValorOutrosCreditos, Currency());
        EXPECT_EQ(lido.DataCredito, D(2024, 4, 22));
        // edCheque is read back as edOutros, so the expected species is mapped before comparing.
        const TEspecieDocumento especie =
            enviado.EspecieDocumento == edCheque ? edOutros : enviado.EspecieDocumento;
        EXPECT_EQ(lido.EspecieDocumento, especie);
        const TcbCedente& ced = lido.Cedente();
        EXPECT_EQ(ced.TipoInscricao, enviado.Cedente().TipoInscricao);
        EXPECT_EQ(std::stoll(ced.NumeroCPFCGC), std::stoll(enviado.Cedente().NumeroCPFCGC));
        EXPECT_EQ(std::stoi(ced.ContaBancaria().CodigoAgencia),
                  std::stoi(enviado.Cedente().ContaBancaria().CodigoAgencia));
        EXPECT_EQ(std::stoi(ced.ContaBancaria().NumeroConta),
                  std::stoi(enviado.Cedente().ContaBancaria().NumeroConta));
        // The reader fills the payee code and its digit from the account number and account digit,
        // not from separate fields.
        EXPECT_EQ(ced.CodigoCedente, ced.ContaBancaria().NumeroConta);
        EXPECT_EQ(ced.ContaBancaria().DigitoConta, enviado.Cedente().ContaBancaria().DigitoConta);
        EXPECT_EQ(ced.DigitoCodigoCedente, ced.ContaBancaria().DigitoConta);
        EXPECT_EQ(ced.ContaBancaria().Banco().Codigo(), caso.codigo);
        // The name read is a prefix of the sent name folded into its 30 columns: trailing blanks
        // are dropped on reading, so only the length read is compared.
        EXPECT_EQ(ced.Nome, FormatarCampo(enviado.Cedente().Nome, 30, true, ' ').substr(0, ced.Nome.size()));
        // Padding the name read back to 30 columns must give the folded name the remittance wrote,
        // so the reader drops only trailing blanks.
        EXPECT_EQ(lido.Sacado().Nome + std::string(30 - lido.Sacado().Nome.size(), ' '),
                  FormatarCampo(enviado.Sacado().Nome, 30, true, ' '));
        // The payer's inscription type is expected as tiOutro for every title, whatever type was
        // sent.
        EXPECT_EQ(lido.Sacado().TipoInscricao, tiOutro);
        // The layout does not carry these: a new title's defaults.
        EXPECT_EQ(lido.DataVencimento, novo.DataVencimento);
        EXPECT_EQ(lido.NumeroDocumento, novo.NumeroDocumento);
    }
}

// The lambda turns each case's nome into the test's name suffix.
INSTANTIATE_TEST_SUITE_P(Bancos, Cnab400, ::testing::ValuesIn(casosBanco),
                         [](const auto& p) { return std::string(p.param.nome); });

// The payee's name, as read, with its folding: the two fixtures' names.
TEST_F(Pasta, RetornoLeONomeDoCedenteSemBrancos) {
    TcbCobranca remessa;
    Titulos653(remessa);
    remessa.NomeArquivo = Caminho("r.txt");
    ASSERT_TRUE(remessa.GerarRemessa());
    // Occurrence "02" and credit date "000000": the first should read as a confirmed registration,
    // the second as an unset date.
    GravarArquivo(Caminho("ret.txt"), RetornoDe(Linhas(LerArquivo(remessa.NomeArquivo)), "02", "000000"));
    TcbCobranca c;
    c.NomeArquivo = Caminho("ret.txt");
    ASSERT_TRUE(c.LerRetorno());
    ASSERT_EQ(c.Titulos().Count(), 2);
    // The name comes back as the remittance folded it, upper case without accents, with its
    // trailing blanks removed.
    EXPECT_EQ(c.Titulos()[0].Cedente().Nome, "ANA LUCIA FERREIRA");
    EXPECT_EQ(c.Titulos()[1].Sacado().Nome, "JOAO NINGUEM");
    EXPECT_EQ(c.Titulos()[0].DataCredito, TDateTime());
    EXPECT_EQ(c.Titulos()[0].TipoOcorrencia, toRetornoRegistroConfirmado);
    // A CPF read zero-filled to 14 digits is shown in its own 11-digit form.
    const auto rel = c.GerarRelatorio();
    // The report formats the payee's number in the 11-digit CPF mask even though the return
    // carried it zero-filled to 14 digits.
    EXPECT_NE(std::find(rel.begin(), rel.end(), " Nome / CPF      : ANA LUCIA FERREIRA / 987.654.321-00"),
              rel.end());
}

// --- return details: codes, species, years ----------------------------------

// A return of bank 341 with one detail; `ajustes` overwrite columns of the
// detail (or of the header, with linha 0).
struct Ajuste {
    // Index into the RetornoMinimo lines: 0 is the header, 1 the detail, 2 the trailer.
    int linha;
    int ini;
    const char* valor;
};

// Each 400-column record numbered by its line at 395-400, as the bank numbers them.
void Numerar(std::vector<std::string>& r) {
    // Numbers a line by its index plus one, so in a four-line file the header gets 000001 and the
    // trailer 000004; lines not 400 long are skipped but still count.
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].size() == 400) {
            char n[24];
            // %06zu writes the size_t index zero-padded to six digits, the width of columns
            // 395-400.
            std::snprintf(n, sizeof n, "%06zu", i + 1);
            Por(r[i], 395, n);
        }
}

std::vector<std::string> RetornoMinimo(const std::vector<Ajuste>& ajustes = {}) {
    // Three records of 400 blanks: header, one detail and trailer.
    std::vector<std::string> r(3, std::string(400, ' '));
    Por(r[0], 1, "02RETORNO01COBRANCA");
    Por(r[0], 47, "EMPRESA");
    // Bank code at header columns 77-79, which selects the bank rule that reads the file.
    Por(r[0], 77, "341");
    Por(r[0], 95, "010524");
    Por(r[1], 1, "1");
    Por(r[1], 109, "02");
    // 13 digits in cents: 1000 cents, the 10,00 that BrancosFinaisIgnorados expects as
    // ValorDocumento.
    Por(r[1], 153, "0000000001000");
    Por(r[2], 1, "9");
    // Numbering happens before the adjustments, so an adjustment can overwrite a sequence number
    // and damage it on purpose.
    Numerar(r);
    for (const Ajuste& a : ajustes)
        Por(r[a.linha], a.ini, a.valor);
    return r;
}

std::unique_ptr<TcbTitulo> LerUm(const std::vector<Ajuste>& ajustes) {
    TcbCobranca c;
    // Calls the rule for bank 341 directly with lines in memory, bypassing the driver's file
    // reading and bank detection.
    const TcbRegraBanco* regra = BuscarRegraBanco("341");
    // Anything other than exactly one title is turned into an error, so a failed read cannot reach
    // the checks on the title.
    if (!regra->LerRetorno(c, RetornoMinimo(ajustes)) || c.Titulos().Count() != 1)
        throw std::runtime_error("retorno sem o título");
    auto t = std::make_unique<TcbTitulo>();
    // The title is copied out with Assign because the collection that owns it is destroyed when
    // this function returns.
    t->Assign(c.Titulos()[0]);
    return t;
}

TEST(RetornoCnab400, CodigosDeOcorrencia) {
    const struct {
        const char* codigo;
        TTipoOcorrencia esperado;
    } casos[] = {
        {"02", toRetornoRegistroConfirmado},
        {" 2", toRetornoRegistroConfirmado},
        {"2 ", toRetornoRegistroConfirmado},
        {"03", toRetornoRegistroRecusado},
        {"06", toRetornoLiquidado},
        {"08", toRetornoLiquidado},
        {"09", toRetornoBaixado},
        {"11", toRetornoTituloEmSer},
        {"12", toRetornoAbatimentoConcedido},
        {"13", toRetornoAbatimentoCancelado},
        {"14", toRetornoVencimentoAlterado},
        {"16", toRetornoComandoRecusado},
        {"17", toRetornoComandoRecusado},
        {"19", toRetornoRecebimentoInstrucaoProtestar},
        {"20", toRetornoRecebimentoInstrucaoSustarProtesto},
        {"23", toRetornoEncaminhadoACartorio},
        {"32", toRetornoProtestado},
        {"34", toRetornoDespesasProtesto},
        {"45", toRetornoDespesasProtesto},
        {"35", toRetornoDespesasSustacaoProtesto},
        {"46", toRetornoDespesasSustacaoProtesto},
        {"26", toRetornoDebitoTarifas},
        {"30", toRetornoDebitoTarifas},
        {"33", toRetornoDebitoTarifas},
        {"36", toRetornoDebitoTarifas},
        {"44", toRetornoDebitoTarifas},
        {"48", toRetornoDebitoTarifas},
        {"51", toRetornoDebitoTarifas},
        {"56", toRetornoDebitoTarifas},
        // Codes the layout does not list: "another return event", as the
        // layout maps them, not a refusal.
        {"01", toRetornoOutrasOcorrencias},
        {"25", toRetornoOutrasOcorrencias},
        {"31", toRetornoOutrasOcorrencias},
        {"47", toRetornoOutrasOcorrencias},
        {"57", toRetornoOutrasOcorrencias},
        {"99", toRetornoOutrasOcorrencias},
        {"00", toRetornoOutrasOcorrencias},
    };
    // Only detail columns 109-110 change between cases; " 2" and "2 " both read as 2, since blanks
    // around the digits are accepted.
    for (const auto& c : casos)
        EXPECT_EQ(LerUm({{1, 109, c.codigo}})->TipoOcorrencia, c.esperado) << c.codigo;
}

TEST(RetornoCnab400, EspeciesEInscricao) {
    const struct {
        const char* codigo;
        TEspecieDocumento esperado;
    } casos[] = {
        {"01", edDuplicataMercantil},
        {"02", edNotaPromissoria},
        {"03", edNotaSeguro},
        {"04", edMensalidadeEscolar},
        {"05", edRecibo},
        {"06", edContrato},
        {"07", edCosseguros},
        {"08", edDuplicataServico},
        {"09", edLetraCambio},
        {"13", edNotaDebito},
        {"10", edOutros},
        {"99", edOutros},
        {"  ", edOutros},
    };
    // Species at detail columns 174-175; blanks and codes not listed, such as 10 or 99, read as
    // edOutros.
    for (const auto& c : casos)
        EXPECT_EQ(LerUm({{1, 174, c.codigo}})->EspecieDocumento, c.esperado) << c.codigo;
    // Detail columns 2-3 give the payee's inscription type: 01 and 02 map to person and company,
    // and anything else, blanks included, to tiOutro.
    EXPECT_EQ(LerUm({{1, 2, "01"}})->Cedente().TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(LerUm({{1, 2, "02"}})->Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(LerUm({{1, 2, "03"}})->Cedente().TipoInscricao, tiOutro);
    EXPECT_EQ(LerUm({{1, 2, "  "}})->Cedente().TipoInscricao, tiOutro);
}

TEST(RetornoCnab400, AnoDeDoisDigitos) {
    const struct {
        const char* data;
        TDateTime esperada;
    } casos[] = {
        {"010170", D(1970, 1, 1)},   {"311269", D(2069, 12, 31)}, {"290200", D(2000, 2, 29)},
        {"311299", D(1999, 12, 31)}, {"000000", TDateTime()},     {"      ", TDateTime()},
    };
    // The same six characters go into the header date at 95 and the detail credit date at 296, so
    // both read with one two-digit-year rule: 00-69 in the 2000s, 70-99 in the 1900s, zeros or
    // blanks an unset date.
    for (const auto& c : casos) {
        TcbCobranca cob;
        ASSERT_TRUE(
            BuscarRegraBanco("341")->LerRetorno(cob, RetornoMinimo({{0, 95, c.data}, {1, 296, c.data}})));
        EXPECT_EQ(cob.DataArquivo, c.esperada) << c.data;
        EXPECT_EQ(cob.Titulos()[0].DataCredito, c.esperada) << c.data;
    }
}

TEST(RetornoCnab400, BrancosFinaisIgnorados) {
    auto r = RetornoMinimo();
    // Empty lines after the trailer must be ignored instead of counted as short records.
    r.push_back("");
    r.push_back("");
    TcbCobranca c;
    ASSERT_TRUE(BuscarRegraBanco("341")->LerRetorno(c, r));
    EXPECT_EQ(c.Titulos().Count(), 1);
    EXPECT_EQ(c.Titulos()[0].ValorDocumento, Currency::FromCents(1000));
}

TEST(RetornoCnab400, SoCabecalhoETrailerDaoListaVazia) {
    auto r = RetornoMinimo();
    // Removing the detail leaves header and trailer only; renumbering makes the trailer 000002 so
    // the sequence check still passes.
    r.erase(r.begin() + 1);
    Numerar(r);
    TcbCobranca c;
    c.Titulos().Add(TcbTitulo());
    // The same collection first reads a file for bank 653, then the one for 341 below; the second
    // read must replace what the first left.
    EXPECT_TRUE(BuscarRegraBanco("653")->LerRetorno(c, RetornoMinimo({{0, 77, "653"}})));
    EXPECT_TRUE(BuscarRegraBanco("341")->LerRetorno(c, r));
    EXPECT_EQ(c.Titulos().Count(), 0);
    // The file date comes from the header both files share, read by the last call.
    EXPECT_EQ(c.DataArquivo, D(2024, 5, 1));
}

// --- return refusals: a message and no titles ---------------------------------

struct CasoRecusa {
    const char* nome;
    const char* banco;
    // Damages the four-line file MensagemESemTitulos builds: header, two details and trailer,
    // numbered 1 to 4.
    std::function<void(std::vector<std::string>&)> estragar;
    std::string mensagem;
};

const std::string Itau = "banco 341 - Banco Itaú S.A.";

const CasoRecusa casosRecusa[] = {
    {"Vazio", "341", [](auto& r) { r.clear(); }, "O retorno está vazio. Não há dados para processar"},
    {"SoLinhasVazias", "341", [](auto& r) { r.assign(3, ""); },
     "O retorno está vazio. Não há dados para processar"},
    {"CabecalhoDeRemessa", "341", [](auto& r) { Por(r[0], 1, "01REMESSA01COBRANCA"); },
     "ret.txt não é um arquivo de retorno de cobrança"},
    {"CabecalhoCurto", "341", [](auto& r) { r[0] = "02RETORNO"; },
     "ret.txt não é um arquivo de retorno de cobrança"},
    {"OutroBanco", "653", [](auto&) {},
     "Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter"},
    {"BancoEmBranco", "341", [](auto& r) { Por(r[0], 77, "   "); },
     "Este não é um retorno de cobrança do " + Itau},
    {"CabecalhoLongo", "341", [](auto& r) { r[0] += " "; },
     "Retorno do " + Itau + ": a linha 1 tem 401 caracteres em vez de 400"},
    {"DetalheCurto", "341", [](auto& r) { r[2].pop_back(); },
     "Retorno do " + Itau + ": a linha 3 tem 399 caracteres em vez de 400"},
    {"DetalheLongo", "341", [](auto& r) { r[1] += "X"; },
     "Retorno do " + Itau + ": a linha 2 tem 401 caracteres em vez de 400"},
    {"TrailerCurto", "341", [](auto& r) { r.back() = "9"; },
     "Retorno do " + Itau + ": a linha 4 tem 1 caracteres em vez de 400"},
    {"SemTrailer", "341", [](auto& r) { r.pop_back(); },
     "Retorno do " + Itau + " sem o registro trailer na última linha: o arquivo está incompleto"},
    {"DataImpossivel", "341", [](auto& r) { Por(r[2], 296, "310424"); },
     "Retorno do " + Itau + ", linha 3: Posições 296-301: \"310424\" não é uma data válida"},
    {"ValorComLetra", "341", [](auto& r) { Por(r[2], 153, "00000000010O0"); },
     "Retorno do " + Itau + ", linha 3: Posições 153-165: \"00000000010O0\" não é um número"},
    {"ValorComControle", "341",
     [](auto& r) {
         // The escape is split across two literals so the hex escape stops after 1b; written as
         // one literal, "\x1b100000" would read every following hex digit into the same escape.
         Por(r[2], 153,
             "000000\x1b"
             "100000");
     },
     "Retorno do " + Itau + ", linha 3: Posições 153-165: \"000000\\x1B100000\" não é um número"},
    {"OcorrenciaComLetra", "341", [](auto& r) { Por(r[2], 109, "0X"); },
     "Retorno do " + Itau + ", linha 3: Posições 109-110: \"0X\" não é um número"},
    {"OcorrenciaEmBranco", "341", [](auto& r) { Por(r[2], 109, "  "); },
     "Retorno do " + Itau + ", linha 3: código de ocorrência em branco (posições 109-110)"},
    {"EspecieComLetra", "341", [](auto& r) { Por(r[2], 174, "DM"); },
     "Retorno do " + Itau + ", linha 3: Posições 174-175: \"DM\" não é um número"},
    {"DataDoCabecalho", "341", [](auto& r) { Por(r[0], 95, "320124"); },
     "Retorno do " + Itau + ", cabeçalho: Posições 95-100: \"320124\" não é uma data válida"},
    // Damaged after the bank numbered the records.
    {"DetalheDuplicado", "341", [](auto& r) { r.insert(r.begin() + 2, r[2]); },
     "Retorno do " + Itau + ", linha 4: número sequencial (posições 395-400) é \"000003\" em vez de 000004"},
    {"DetalhesForaDeOrdem", "341", [](auto& r) { std::swap(r[1], r[2]); },
     "Retorno do " + Itau + ", linha 2: número sequencial (posições 395-400) é \"000003\" em vez de 000002"},
    {"DetalhePerdido", "341", [](auto& r) { r.erase(r.begin() + 1); },
     "Retorno do " + Itau + ", linha 2: número sequencial (posições 395-400) é \"000003\" em vez de 000002"},
    {"TipoDeRegistroDanificado", "341", [](auto& r) { Por(r[2], 1, "7"); },
     "Retorno do " + Itau + ", linha 3: tipo de registro \"7\" desconhecido"},
    {"TipoDeRegistroDeControle", "341", [](auto& r) { Por(r[2], 1, "\x1b"); },
     "Retorno do " + Itau + ", linha 3: tipo de registro \"\\x1B\" desconhecido"},
    {"RegistroEmBranco", "341", [](auto& r) { r[2] = std::string(400, ' '); },
     "Retorno do " + Itau + ", linha 3: tipo de registro \" \" desconhecido"},
    {"TrailerNoMeio", "341", [](auto& r) { Por(r[2], 1, "9"); },
     "Retorno do " + Itau + ", linha 3: registro trailer antes do fim do arquivo"},
    {"LinhaVaziaEntreRegistros", "341", [](auto& r) { r.insert(r.begin() + 2, ""); },
     "Retorno do " + Itau + ": a linha 3 tem 0 caracteres em vez de 400"},
    {"TrailerSemNumero", "341", [](auto& r) { Por(r[3], 395, "      "); },
     "Retorno do " + Itau + ", linha 4: número sequencial (posições 395-400) é \"      \" em vez de 000004"},
    {"Cabecalho653SemNumero", "653",
     [](auto& r) {
         // The header must name bank 653 for its rule to read the file, so the sequence fault is
         // found in that rule's header check.
         Por(r[0], 77, "653");
         Por(r[0], 395, "000000");
     },
     "Retorno do banco 653 - Banco Indusval S. A. - Voiter, cabeçalho: número sequencial (posições 395-400) "
     "é "
     "\"000000\" em vez de 000001"},
};

class RecusaRetorno400 : public ::testing::TestWithParam<CasoRecusa> {};

// Two good details before the fault: none of them may stay behind.
TEST_P(RecusaRetorno400, MensagemESemTitulos) {
    const CasoRecusa& caso = GetParam();
    auto r = RetornoMinimo();
    // Duplicates the detail and renumbers: header 000001, details 000002 and 000003, trailer
    // 000004, the numbering that every expected message refers to.
    r.insert(r.begin() + 1, r[1]);
    Numerar(r);
    caso.estragar(r);
    TcbCobranca c;
    c.NomeArquivo = "ret.txt";
    // A refused read must leave NumeroArquivo unchanged, so the header's fields are expected to be
    // applied only when the whole file is accepted.
    c.NumeroArquivo = 5;
    // A title present before the read must be gone afterwards, even when the read is refused.
    c.Titulos().Add(TcbTitulo());
    EXPECT_EQ(Mensagem([&] { BuscarRegraBanco(caso.banco)->LerRetorno(c, r); }), caso.mensagem);
    EXPECT_EQ(c.Titulos().Count(), 0);
    EXPECT_EQ(c.NumeroArquivo, 5);
}

INSTANTIATE_TEST_SUITE_P(Casos, RecusaRetorno400, ::testing::ValuesIn(casosRecusa),
                         [](const auto& p) { return std::string(p.param.nome); });

// --- remittance refusals: a message and no file ------------------------------

struct CasoRemessa {
    const char* nome;
    // Applied only to the second of the three bank 341 fixture titles, so each message names
    // NF1002 / SN-0002 and the first title's validity is shown not to be enough.
    std::function<void(TcbTitulo&)> alterar; // applied to the second title
    std::string mensagem;
};

// Prefix of every field refusal: the title's document number and its own number, followed by the
// field's fault.
const std::string Segundo = "Título NF1002 / seu número SN-0002: ";

const CasoRemessa casosRemessa[] = {
    {"NossoNumeroLongo", [](TcbTitulo& t) { t.NossoNumero = "123456789"; },
     Segundo + "o valor \"123456789\" não cabe no campo NossoNumero (posições 63-70, 8 caracteres)"},
    {"NossoNumeroComLetra", [](TcbTitulo& t) { t.NossoNumero = "12A"; },
     Segundo + "o campo NossoNumero aceita apenas algarismos, não \"12A\""},
    {"CnpjFormatado", [](TcbTitulo& t) { t.Sacado().NumeroCPFCGC = "98.765.432/0001-10"; },
     Segundo + "o campo Sacado.NumeroCPFCGC aceita apenas algarismos, não \"98.765.432/0001-10\""},
    {"ValorAlto", [](TcbTitulo& t) { t.ValorDocumento = Currency::FromCents(10'000'000'000'000LL); },
     Segundo +
         "o valor \"10000000000000\" não cabe no campo ValorDocumento (posições 127-139, 13 caracteres)"},
    {"ValorNegativo", [](TcbTitulo& t) { t.ValorAbatimento = Currency::FromCents(-1); },
     Segundo + "o campo ValorAbatimento não aceita valor negativo"},
    {"OcorrenciaSemCodigo", [](TcbTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; },
     "Ocorrência inválida em remessa - Nosso número: 456 / Seu número: SN-0002"},
    {"OcorrenciaDeRetorno", [](TcbTitulo& t) { t.TipoOcorrencia = toRetornoLiquidado; },
     "Ocorrência inválida em remessa - Nosso número: 456 / Seu número: SN-0002"},
    {"OutroBanco", [](TcbTitulo& t) { t.Cedente().ContaBancaria().Banco().SetCodigo("653"); },
     "Titulo não pertence ao banco 341 - Banco Itaú S.A."},
};

class RecusaRemessa400 : public Pasta, public ::testing::WithParamInterface<CasoRemessa> {};

TEST_P(RecusaRemessa400, MensagemESemArquivo) {
    TcbCobranca base;
    Titulos341(base);
    TcbCobranca c;
    // Copies the fixture titles one by one with Assign, so the altered copy never touches base's
    // titles.
    for (int i = 0; i < base.Titulos().Count(); ++i) {
        TcbTitulo t;
        t.Assign(base.Titulos()[i]);
        if (i == 1) GetParam().alterar(t);
        c.Titulos().Add(t);
    }
    c.NomeArquivo = Caminho("remessa.txt");
    EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }), GetParam().mensagem);
    // Neither the target file nor anything else may be left: the folder must still be empty after
    // a refused remittance.
    EXPECT_FALSE(fs::exists(c.NomeArquivo));
    EXPECT_TRUE(fs::is_empty(pasta_));
}

INSTANTIATE_TEST_SUITE_P(Casos, RecusaRemessa400, ::testing::ValuesIn(casosRemessa),
                         [](const auto& p) { return std::string(p.param.nome); });

// Free text wider than its field is cut to it, after the folding; the file
// keeps its widths. (What identifies or counts is refused above.)
TEST_F(Pasta, TextoLivreLongoECortadoAoCampo) {
    const struct {
        const char* nome;
        std::function<void(TcbTitulo&)> alterar; // applied to the second title
        int linha, ini, fim;
        const char* esperado;
    } casos[] = {
        {"payer's name", [](TcbTitulo& t) { t.Sacado().Nome = "Ferragens e Materiais de Construção"; }, 2,
         235, 264, "FERRAGENS E MATERIAIS DE CONST"},
        {"address", [](TcbTitulo& t) { t.Sacado().Endereco().Complemento = "Bloco B, apartamento 1201"; }, 2,
         275, 314, "AV. BRASIL 1500 BLOCO B, APARTAMENTO 120"},
        {"district", [](TcbTitulo& t) { t.Sacado().Endereco().Bairro = "Jardim América do Sul"; }, 2, 315,
         326, "JARDIM AMERI"},
        {"city of 19 characters in 15",
         [](TcbTitulo& t) { t.Sacado().Endereco().Cidade = "São José dos Campos"; }, 2, 335, 349,
         "SAO JOSE DOS CA"},
        {"payee's name in the header",
         [](TcbTitulo& t) { t.Cedente().Nome = "Distribuidora de Bebidas Vale do Paraíba Ltda"; }, 0, 47, 76,
         "DISTRIBUIDORA DE BEBIDAS VALE "},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TcbCobranca base;
        Titulos341(base);
        TcbCobranca c;
        for (int i = 0; i < base.Titulos().Count(); ++i) {
            TcbTitulo t;
            t.Assign(base.Titulos()[i]);
            // For the header case every title is altered, so the payee's name is the same
            // whichever title the header takes it from.
            if (i == 1 || caso.linha == 0) caso.alterar(t);
            c.Titulos().Add(t);
        }
        c.NomeArquivo = Caminho("remessa.txt");
        ASSERT_TRUE(c.GerarRemessa());
        const auto linhas = Linhas(LerArquivo(c.NomeArquivo));
        // One header, one detail per title and one trailer.
        ASSERT_EQ(linhas.size(), static_cast<std::size_t>(c.Titulos().Count()) + 2);
        for (const auto& l : linhas)
            EXPECT_EQ(l.size(), 400u);
        // Compares only the field's columns; the other fields keep their widths, which the loop
        // above checks line by line.
        EXPECT_EQ(
            linhas[static_cast<std::size_t>(caso.linha)].substr(
                static_cast<std::size_t>(caso.ini - 1), static_cast<std::size_t>(caso.fim - caso.ini + 1)),
            caso.esperado);
    }
}

TEST(RemessaCnab400, DatasZeradasEDigitoDaConta) {
    TcbCobranca c;
    Titulos341(c);
    TcbTitulo& t = c.Titulos()[0];
    t.DataVencimento = TDateTime();
    t.DataDocumento = TDateTime();
    t.Cedente().ContaBancaria().DigitoConta = "X9";
    std::vector<std::string> linhas;
    // Calls the rule for bank 341 directly, so the lines stay in memory and no file is written.
    ASSERT_TRUE(BuscarRegraBanco("341")->GerarRemessa(c, linhas));
    // Header, the three fixture details and trailer.
    ASSERT_EQ(linhas.size(), 5u);
    // A date not set is written as zeros, never as the day-0 date 30/12/99.
    EXPECT_EQ(linhas[1].substr(120, 6), "000000");
    EXPECT_EQ(linhas[1].substr(150, 6), "000000");
    // The layout keeps the digit's first character.
    EXPECT_EQ(linhas[1].substr(28, 1), "X");
    EXPECT_EQ(linhas[0].substr(37, 1), "X");
    EXPECT_EQ(linhas[2].substr(28, 1), "7");
}

// --- the driver ---------------------------------------------------------------

TEST_F(Pasta, DriverRemessaSemTitulos) {
    // A collection with no titles is refused before any file is created.
    TcbCobranca c;
    c.NomeArquivo = Caminho("r.txt");
    EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }),
              "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    EXPECT_FALSE(fs::exists(c.NomeArquivo));
}

TEST_F(Pasta, DriverRemessaPorBanco) {
    const struct {
        const char* banco;
        std::string mensagem; // empty: returns false and writes nothing
    } casos[] = {
        {"999", "Processamento de arquivos remessa / retorno para o banco 999 não está disponível"},
        {"", "Processamento de arquivos remessa / retorno para o banco 000 não está disponível"},
        {"001", "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA"},
        {"707", ""},
        {"237", ""},
    };
    // Each case uses a fresh collection with one title whose bank code is set; an empty code is
    // reported as 000.
    for (const auto& caso : casos) {
        TcbCobranca c;
        TcbTitulo t;
        t.Cedente().ContaBancaria().Banco().SetCodigo(caso.banco);
        c.Titulos().Add(t);
        c.NomeArquivo = Caminho("r.txt");
        // Banks 707 and 237 have rules that produce no remittance: the driver returns false
        // instead of throwing.
        if (caso.mensagem.empty())
            EXPECT_FALSE(c.GerarRemessa()) << caso.banco;
        else
            EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }), caso.mensagem);
        // Whether it throws or returns false, the driver must leave the folder empty.
        EXPECT_TRUE(fs::is_empty(pasta_)) << caso.banco;
    }
}

TEST_F(Pasta, DriverTipoDeMovimentoDaRemessa) {
    const struct {
        TTipoMovimento antes, depois;
    } casos[] = {{tmRetorno, tmRemessa},
                 {tmRemessa, tmRemessa},
                 {tmRemessaTeste, tmRemessaTeste},
                 {tmRetornoTeste, tmRemessa},
                 {tmOutro, tmRemessa}};
    // Only tmRemessaTeste is kept; any other movement type becomes tmRemessa once the remittance
    // is written.
    for (const auto& caso : casos) {
        TcbCobranca c;
        Titulos653(c);
        c.NomeArquivo = Caminho("r.txt");
        c.TipoMovimento = caso.antes;
        ASSERT_TRUE(c.GerarRemessa());
        EXPECT_EQ(c.TipoMovimento, caso.depois);
    }
}

TEST_F(Pasta, DriverRemessaSubstituiArquivoAnteriorSoQuandoCompleta) {
    TcbCobranca c;
    Titulos653(c);
    c.NomeArquivo = Caminho("r.txt");
    // A previous file under the target name, which a failed generation must leave as it is.
    GravarArquivo(c.NomeArquivo, {"anterior"});
    // Nine digits do not fit the eight columns of NossoNumero, so generation throws after the
    // file's lines have been started.
    c.Titulos()[1].NossoNumero = "123456789";
    EXPECT_THROW(c.GerarRemessa(), ECobrancaError);
    // "anterior" with its CR LF proves the old file was neither truncated nor replaced.
    EXPECT_EQ(LerArquivo(c.NomeArquivo), "anterior\r\n");
    c.Titulos()[1].NossoNumero = "2";
    ASSERT_TRUE(c.GerarRemessa());
    EXPECT_EQ(LerArquivo(c.NomeArquivo), MontarArquivo("653_cnab400_remessa.campos"));
    // Exactly one entry in the folder: the new file replaced the old, and no temporary file was
    // left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta_), fs::directory_iterator()), 1);
}

// The temporary file is the driver's own: a file that happens to carry the
// name "<file>.tmp" is neither overwritten nor removed, on success or failure.
TEST_F(Pasta, DriverRemessaNaoTocaEmOutroArquivo) {
    TcbCobranca c;
    Titulos653(c);
    c.NomeArquivo = Caminho("r.txt");
    GravarArquivo(Caminho("r.txt.tmp"), {"de outra pessoa"});
    c.Titulos()[1].NossoNumero = "123456789";
    EXPECT_THROW(c.GerarRemessa(), ECobrancaError);
    c.Titulos()[1].NossoNumero = "2";
    ASSERT_TRUE(c.GerarRemessa());
    EXPECT_EQ(LerArquivo(Caminho("r.txt.tmp")), "de outra pessoa\r\n");
    // Two entries: the remittance and the untouched "r.txt.tmp".
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta_), fs::directory_iterator()), 2);
    // A target that cannot be replaced (a folder of that name): refused, and
    // no temporary file stays behind.
    fs::create_directory(Caminho("pasta.txt"));
    // A file inside the folder makes it non-empty, so the folder cannot be replaced by the
    // remittance.
    GravarArquivo(Caminho("pasta.txt") + "/dentro", {"x"});
    c.NomeArquivo = Caminho("pasta.txt");
    EXPECT_THROW(c.GerarRemessa(), ECobrancaError);
    // Three entries: r.txt, r.txt.tmp and the folder; no temporary file was left by the refused
    // generation.
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta_), fs::directory_iterator()), 3);
}

TEST_F(Pasta, DriverRetornoRecusas) {
    // The layout is chosen from the first line's length: 400 gives CNAB400, 240 gives CNAB240, and
    // any other length laOutro.
    std::string linha400(400, ' ');
    Por(linha400, 1, "02RETORNO01COBRANCA");
    std::string semRetorno = linha400;
    // The last character of the return literal is wrong, so the 400-column first line is taken as
    // CNAB400 but refused as no return.
    Por(semRetorno, 1, "02RETORNO01COBRANCX");
    std::string banco999 = linha400;
    Por(banco999, 77, "999");
    std::string banco34 = linha400;
    // A bank code with a blank: it is reported as written, "34 ", not padded to three digits.
    Por(banco34, 77, "34 ");
    std::string banco001 = linha400;
    Por(banco001, 77, "001");
    std::string cnab240(240, '0');
    const std::string trailer = "9" + std::string(399, ' ');
    const std::string arquivo = Caminho("ret.txt");
    const struct {
        const char* nome;
        std::string primeira;
        TLayoutArquivo layout;
        std::string mensagem;
    } casos[] = {
        {"399", std::string(399, ' '), laOutro,
         arquivo + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"},
        {"401", linha400 + " ", laOutro,
         arquivo + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"},
        {"CabecalhoErrado", semRetorno, laCNAB400,
         arquivo + " não é um arquivo de retorno de cobrança com layout CNAB400"},
        {"Cnab240SemRetorno", cnab240, laCNAB240,
         arquivo + " não é um arquivo de retorno de cobrança com layout CNAB240"},
        {"BancoSemRegra", banco999, laCNAB400,
         "Processamento de arquivos remessa / retorno para o banco 999 não está disponível"},
        {"CodigoSemTresDigitos", banco34, laCNAB400,
         "Processamento de arquivos remessa / retorno para o banco 34  não está disponível"},
        {"BancoRecusa", banco001, laCNAB400,
         "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each file is the case's first line followed by two trailers, three lines, so the driver
        // goes on to read the header.
        GravarArquivo(arquivo, {caso.primeira, trailer, trailer});
        TcbCobranca c;
        c.Titulos().Add(TcbTitulo());
        c.NomeArquivo = arquivo;
        // tmOutro before each read; the expected layout below shows LayoutArquivo is still set on
        // a refusal.
        c.TipoMovimento = tmOutro;
        EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }), caso.mensagem);
        EXPECT_EQ(c.LayoutArquivo, caso.layout);
        // The title added before the read must be removed on every refusal.
        EXPECT_EQ(c.Titulos().Count(), 0);
    }
}

TEST_F(Pasta, DriverRetornoSemArquivoOuCurto) {
    TcbCobranca c;
    c.Titulos().Add(TcbTitulo());
    c.NomeArquivo = Caminho("nao_existe.txt");
    EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }), "O arquivo " + c.NomeArquivo + " não foi localizado");
    EXPECT_EQ(c.Titulos().Count(), 0);
    // A folder in place of a file is reported with the same message as a missing file.
    c.NomeArquivo = pasta_.string();
    EXPECT_EQ(Mensagem([&] { c.LerRetorno(); }), "O arquivo " + c.NomeArquivo + " não foi localizado");

    // Two lines: nothing is read, not even the header.
    auto r = RetornoMinimo();
    // Header and detail only; with two lines the driver returns false before reading even the
    // header.
    r.pop_back();
    c.NomeArquivo = Caminho("ret.txt");
    GravarArquivo(c.NomeArquivo, r);
    c.Titulos().Add(TcbTitulo());
    // laOutro is set before the read so the check below shows the driver left the layout as it
    // was.
    c.LayoutArquivo = laOutro;
    EXPECT_FALSE(c.LerRetorno());
    EXPECT_EQ(c.Titulos().Count(), 0);
    EXPECT_EQ(c.LayoutArquivo, laOutro);
    EXPECT_EQ(c.DataArquivo, TDateTime());
}

// The file as a bank's system may save it: any line end, a line without
// end, a FIFO, a line that never ends.
TEST_F(Pasta, DriverRetornoDoDisco) {
    auto r = RetornoMinimo();
    // Duplicates the detail and renumbers, so each file below holds header, two details and
    // trailer numbered 1 to 4.
    r.insert(r.begin() + 1, r[1]);
    Numerar(r);
    const std::string h = r[0], d1 = r[1], d2 = r[2], t = r[3];
    const struct {
        const char* nome;
        std::string conteudo;
        std::string mensagem; // empty: read, two titles
    } casos[] = {
        {"CR LF", h + "\r\n" + d1 + "\r\n" + d2 + "\r\n" + t + "\r\n", ""},
        {"CR only", h + "\r" + d1 + "\r" + d2 + "\r" + t + "\r", ""},
        {"mixed, no break at the end", h + "\n" + d1 + "\r" + d2 + "\r\n" + t, ""},
        {"a line without end past the bound", h + "\r\n" + d1 + d2 + d1 + d2 + d1,
         "não é um retorno de cobrança: a linha 2 passa de 1600 caracteres"},
        {"two details glued", h + "\r\n" + d1 + d2 + "\r\n" + t + "\r\n",
         "a linha 2 tem 800 caracteres em vez de 400"},
    };
    const std::string arquivo = Caminho("ret.txt");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        {
            std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
            f << c.conteudo;
        }
        TcbCobranca cob;
        cob.Titulos().Add(TcbTitulo());
        cob.NomeArquivo = arquivo;
        if (c.mensagem.empty()) {
            ASSERT_TRUE(cob.LerRetorno());
            EXPECT_EQ(cob.Titulos().Count(), 2);
        } else {
            // Only part of the message is compared, the part naming the fault, since the rest
            // depends on the file's path.
            EXPECT_NE(Mensagem([&] { cob.LerRetorno(); }).find(c.mensagem), std::string::npos);
            EXPECT_EQ(cob.Titulos().Count(), 0);
        }
    }

    const std::string fifo = Caminho("fifo.ret");
    // 0600 gives the test's user read and write access; the assertion fails the test if the FIFO
    // cannot be created.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Neither a FIFO with no writer nor /dev/zero is a regular file; both are expected to be
    // refused with the not-found message, as the folder was above.
    for (const std::string& caminho : {fifo, std::string("/dev/zero")}) {
        TcbCobranca cob;
        cob.NomeArquivo = caminho;
        EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }), "O arquivo " + caminho + " não foi localizado");
    }
}

// Under a memory limit a large return is refused as the component's own
// error, with no titles left: a child process with its address space capped
// reads a file whose titles do not fit.
TEST_F(Pasta, DriverRetornoSemMemoriaEErroDoComponente) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not live under an address-space limit";
#else
    auto r = RetornoMinimo();
    std::vector<std::string> linhas{r[0]};
    // 200,000 copies of the detail: with CR LF each line takes 402 bytes, so the file is about 80
    // MB.
    for (int i = 0; i < 200000; ++i)
        linhas.push_back(r[1]);
    linhas.push_back(r[2]);
    // The copies all carry the detail's sequence number, so Numerar renumbers them to 2 to 200,001
    // and the trailer to 200,002.
    Numerar(linhas);
    const std::string arquivo = Caminho("grande.ret");
    GravarArquivo(arquivo, linhas);
    // clear alone keeps the capacity; shrink_to_fit gives the 80 MB back before the child process
    // sets its limit.
    linhas.clear();
    linhas.shrink_to_fit();
    EXPECT_EXIT(
        {
            rlimit limite{};
            ::getrlimit(RLIMIT_AS, &limite);
            // What the process holds now and 96 MiB more: the 80 MB of lines
            // fit, their 200,000 titles do not.
            std::ifstream status("/proc/self/statm");
            long paginas = 0;
            status >> paginas;
            limite.rlim_cur = static_cast<rlim_t>(paginas) * ::sysconf(_SC_PAGESIZE) + (96u << 20);
            ::setrlimit(RLIMIT_AS, &limite);
            TcbCobranca cob;
            cob.NomeArquivo = arquivo;
            try {
                cob.LerRetorno();
                // Exit code 2 means the read succeeded, 3 that the message or the leftover titles
                // were wrong, 4 that another exception type escaped; _Exit skips destructors and
                // atexit handlers in the child.
                std::_Exit(2);
            } catch (const ECobrancaError& e) {
                // Passes only when the message reports insufficient memory and no title is left in
                // the collection.
                const bool certo = std::string(e.what()).find("Memória insuficiente") != std::string::npos &&
                                   cob.Titulos().Count() == 0;
                std::_Exit(certo ? 0 : 3);
            } catch (...) {
                std::_Exit(4);
            }
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

// A bank that reads no files says so: false, not a success with no titles.
TEST_F(Pasta, DriverRetornoDeBancoQueNaoLe) {
    // Bank 707's rule reads no returns, unlike the banks tested above.
    auto r = RetornoMinimo({{0, 77, "707"}});
    TcbCobranca c;
    c.NomeArquivo = Caminho("ret.txt");
    GravarArquivo(c.NomeArquivo, r);
    EXPECT_FALSE(c.LerRetorno());
    EXPECT_EQ(c.Titulos().Count(), 0);
    // The movement type is set to tmRetorno even though the rule reads nothing.
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
}

// The driver's line split: CR LF, LF and CR end a line; a last line without
// a break still counts, a break at the end opens nothing.
TEST(DividirLinhas, Quebras) {
    EXPECT_EQ(DividirLinhas(""), std::vector<std::string>{});
    EXPECT_EQ(DividirLinhas("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(DividirLinhas("a\nb"), (std::vector<std::string>{"a", "b"}));
    // CR CR gives one empty line, since each CR ends a line of its own.
    EXPECT_EQ(DividirLinhas("a\rb\r\rc"), (std::vector<std::string>{"a", "b", "", "c"}));
    // LF followed by CR LF: the LF ends "a", the CR LF ends an empty line, and "b" follows.
    EXPECT_EQ(DividirLinhas("a\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(Pasta, DriverGravaNoCodigoDePagina8Bits) {
    // The layouts fold to ASCII; the driver's own conversion still holds
    // for a bank that writes a Latin letter.
    EXPECT_EQ(cnab::ParaCp1252("AÇÃO €"), "A\xC7\xC3O \x80");
    EXPECT_EQ(cnab::DeCp1252("A\xC7\xC3O \x80"), "AÇÃO €");
    // A character with no Windows-1252 byte is refused with the component's error.
    EXPECT_THROW(cnab::ParaCp1252("✓"), ECobrancaError);
    std::string l(400, ' ');
    Por(l, 1, "1");
    Por(l, 109, "02");
    // Index 324 is column 325, where the payer's name starts in a return detail.
    l[324] = '\xC7';
    auto r = RetornoMinimo();
    r[1] = l;
    // The detail was replaced by a line without a sequence number, so the file is numbered again.
    Numerar(r);
    TcbCobranca c;
    ASSERT_TRUE(BuscarRegraBanco("341")->LerRetorno(c, r));
    // The single byte reads back as Ç and the name's trailing blanks are dropped.
    EXPECT_EQ(c.Titulos()[0].Sacado().Nome, "Ç");
}

// --- the report -----------------------------------------------------------------

TEST(Relatorio, SemTitulosNoveLinhas) {
    TcbCobranca c;
    // Defaults of a new collection: number 0, the day-zero date 30/12/1899, layout CNAB400 and
    // movement type Retorno; nine lines and no title block.
    const std::vector<std::string> esperado = {
        std::string(80, '='),
        "",
        "Nome do arquivo  : ",
        "Número do arquivo: 0",
        "Data do arquivo  : 30/12/1899",
        "Layout do arquivo: CNAB400",
        "Tipo de movimento: Retorno",
        "",
        std::string(80, '='),
    };
    EXPECT_EQ(c.GerarRelatorio(), esperado);
    // Relatorio() must give the same lines as GerarRelatorio().
    EXPECT_EQ(c.Relatorio(), esperado);
}

TEST(Relatorio, CabecalhoPorLayoutETipo) {
    TcbCobranca c;
    c.NomeArquivo = "x.txt";
    c.NumeroArquivo = 12;
    // A date with a time of day is printed with its time; a date at midnight shows the date alone.
    c.DataArquivo = EncodeDateTime(2024, 3, 15, 14, 30, 5);
    const std::pair<TLayoutArquivo, const char*> layouts[] = {
        {laCNAB240, "CNAB240"}, {laCNAB400, "CNAB400"}, {laOutro, "Outro"}};
    const std::pair<TTipoMovimento, const char*> tipos[] = {{tmRemessa, "Remessa"},
                                                            {tmRetorno, "Retorno"},
                                                            {tmRemessaTeste, "Remessa - Teste"},
                                                            {tmRetornoTeste, "Retorno - Teste"},
                                                            {tmOutro, "Outro"}};
    for (auto [l, texto] : layouts) {
        c.LayoutArquivo = l;
        // Index 5 is the layout line and index 6 below the movement line, counting the rule and
        // the blank line that open the report.
        EXPECT_EQ(c.GerarRelatorio()[5], std::string("Layout do arquivo: ") + texto);
    }
    for (auto [t, texto] : tipos) {
        c.TipoMovimento = t;
        EXPECT_EQ(c.GerarRelatorio()[6], std::string("Tipo de movimento: ") + texto);
    }
    EXPECT_EQ(c.GerarRelatorio()[2], "Nome do arquivo  : x.txt");
    EXPECT_EQ(c.GerarRelatorio()[3], "Número do arquivo: 12");
    EXPECT_EQ(c.GerarRelatorio()[4], "Data do arquivo  : 15/03/2024 14:30:05");
}

TEST(Relatorio, UmTitulo) {
    TcbCobranca base;
    Titulos341(base);
    TcbCobranca c;
    c.NomeArquivo = "remessa.txt";
    c.NumeroArquivo = 7;
    c.DataArquivo = D(2024, 3, 15);
    c.TipoMovimento = tmRemessa;
    TcbTitulo t;
    t.Assign(base.Titulos()[0]);
    // Set so the bank line shows the digit 7 after the code 341 and the nosso número line shows
    // its digit.
    t.Cedente().ContaBancaria().ImprimirDigitoBoleto = 1;
    t.DataCredito = D(2024, 4, 20);
    t.ValorDespesaCobranca = Currency::FromCents(250);
    t.DataMoraJuros = D(2024, 4, 16);
    // The instructions follow the "<INSTRUÇÕES>" line as a single report line, joined with "\n".
    t.Instrucoes = {"Não receber após o vencimento", "Multa de 2%"};
    c.Titulos().Add(t);
    const std::vector<std::string> esperado = {
        std::string(80, '='),
        "",
        "Nome do arquivo  : remessa.txt",
        "Número do arquivo: 7",
        "Data do arquivo  : 15/03/2024",
        "Layout do arquivo: CNAB400",
        "Tipo de movimento: Remessa",
        "",
        std::string(80, '='),
        "",
        "Tipo ocorrência  : Registrar o título no banco",
        "Seu número       : SN-0001",
        "Nosso número     : 12345678-0",
        "Carteira         : 109",
        "Número documento : NF1001/1",
        "Data documento   : 15/03/2024",
        "Data vencimento  : 15/04/2024",
        "Data crédito     : 20/04/2024",
        "Valor documento  : 1.234,56",
        "Despesa cobrança : 2,50",
        "Desconto até     : 10/04/2024",
        "Vr. desconto/dia : 12,35",
        "Juros a partir de: 16/04/2024",
        "Valor juros/dia  : 0,41",
        // 1.234,56 - 2,50 - 12,345 + 0,41 = 1.220,125, half away from zero.
        "Valor do crédito : 1.220,13",
        "CEDENTE",
        " Nome / CNPJ     : Zanto Comércio Ltda / 12.345.678/0001-95",
        " Endereço        : Av. Paulista 1000  - Bela Vista - São Paulo - SP - 01310-100",
        " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 0057 / 12345-7",
        " Código cedente  : 12345-7",
        "SACADO",
        " Nome / CPF      : José da Silva / 123.456.789-09",
        " Endereço        : Rua das Flores 123 Apto 4 - Centro - São Paulo - SP - 01310-100",
        "<INSTRUÇÕES>     :",
        "Não receber após o vencimento\nMulta de 2%",
        "",
        std::string(80, '-'),
    };
    // Nine header lines, then a blank line, the title block and a closing rule of 80 dashes.
    EXPECT_EQ(c.GerarRelatorio(), esperado);
}

TEST(Relatorio, LinhasCondicionaisDoTitulo) {
    TcbCobranca c;
    TcbTitulo t;
    // An occurrence the report has no text for, so it prints "Outra ocorrência não identificada".
    t.TipoOcorrencia = toRetornoLiquidadoEmCartorio;
    t.MotivoRejeicaoComando = "A1";
    t.ValorDesconto = Currency::FromCents(100);
    t.ValorMoraJuros = Currency::FromCents(200);
    t.ValorOutrosCreditos = Currency::FromCents(300);
    t.ValorIOF = Currency::FromCents(400);
    t.ValorAbatimento = Currency::FromCents(500);
    t.DataAbatimento = D(2024, 1, 5);
    t.DataProtesto = D(2024, 2, 1);
    t.DataBaixa = D(2024, 3, 1);
    t.DataOcorrencia = D(2024, 1, 9);
    t.Sacado().TipoInscricao = tiOutro;
    t.Sacado().NumeroCPFCGC = "123";
    t.Cedente().TipoInscricao = tiPessoaFisica;
    t.Cedente().ContaBancaria().Banco().SetCodigo("341");
    // The agency's blanks are removed in the report, so " 57 " prints as 57.
    t.Cedente().ContaBancaria().CodigoAgencia = " 57 ";
    // Instructions made only of blanks print no instruction lines at all.
    t.Instrucoes = {"  ", ""};
    c.Titulos().Add(t);
    const auto r = c.GerarRelatorio();
    // Skips the nine lines of the file header, leaving only the title block.
    const std::vector<std::string> bloco(r.begin() + 9, r.end());
    const std::vector<std::string> esperado = {
        "",
        "Tipo ocorrência  : Outra ocorrência não identificada",
        "Motivo rejeição  : A1",
        "Data ocorrência  : 09/01/2024",
        "Valor documento  : 0,00",
        "Abatimento até   : 05/01/2024",
        "Valor abatimento : 5,00",
        "Valor desconto   : 1,00",
        "Valor mora/juros : 2,00",
        "Outros acréscimos: 3,00",
        "Valor IOF        : 4,00",
        "Protestar em     : 01/02/2024",
        "Baixar em        : 01/03/2024",
        "CEDENTE",
        " Nome / CPF      :  /    .   .   -  ",
        " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 57 / -",
        "SACADO",
        " Nome / Inscrição:  / 123",
        "",
        std::string(80, '-'),
    };
    // Zero dates and amounts are left out; with an empty CPF the mask prints with blanks, and the
    // tiOutro payer shows its number as written.
    EXPECT_EQ(bloco, esperado);
}

TEST(Relatorio, TextosDasOcorrencias) {
    const std::pair<TTipoOcorrencia, const char*> casos[] = {
        {toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
        {toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
        {toRemessaAlterarNumeroControle, "Outra ocorrência não identificada"},
        {toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
        {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
         "Recebimento instrução para alterar endereço do sacado"},
        {toRetornoDebitoTarifas, "Débito de tarifas"},
        {toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
        {toRetornoAcertoDepositaria, "Outra ocorrência não identificada"},
    };
    for (auto [o, texto] : casos) {
        TcbCobranca c;
        TcbTitulo t;
        t.TipoOcorrencia = o;
        c.Titulos().Add(t);
        // Index 10 is the occurrence line: nine header lines and the blank line that opens the
        // title block.
        EXPECT_EQ(c.GerarRelatorio()[10], std::string("Tipo ocorrência  : ") + texto);
    }
}

// --- fixed-width records ------------------------------------------------------

TEST(Registro, CamposEscritos) {
    // A 30-column record of blanks; the label names the title in every refusal message.
    cnab::Registro r(30, "Título 1 / seu número A");
    EXPECT_EQ(r.Linha(), std::string(30, ' '));
    r.Numero(1, 4, "12", "a");
    // Leading zeros are dropped until the number fits: "0000042" into three columns writes 042.
    r.Numero(5, 7, "0000042", "b"); // leading zeros beyond the width: the number still fits
    r.Numero(8, 10, 7LL, "c");
    // Leading blanks are dropped and the text is folded to upper case without accents, then
    // left-aligned and padded: "  ação " becomes "ACAO  ".
    r.Texto(11, 16, "  ação ", "d");
    // 50 raw units is half a cent and rounds up to 1, written as 001; the 49 below rounds to 0,
    // written as 00.
    r.Valor(17, 19, Currency::FromRaw(50), "e"); // half a cent: up
    r.Valor(20, 21, Currency::FromRaw(49), "f");
    r.Data(22, 27, D(2024, 2, 29), "DDMMAA", "g");
    // Right-aligned with blanks and folded to upper case: "sp" fills columns 28-30 as " SP".
    r.Ajustado(28, 30, "sp", "h", false, ' ');
    EXPECT_EQ(r.Linha(), "0012042007ACAO  00100290224 SP");
    r.Data(1, 8, D(2024, 2, 29), "DDMMAAAA", "i");
    // An unset date is written as zeros, not as the day-zero date.
    r.Data(9, 14, TDateTime(), "DDMMAA", "j");
    EXPECT_EQ(r.Linha().substr(0, 14), "29022024000000");
    // The last argument is the number of decimals: 123,4567 with 0 decimals writes 000123, with 4
    // writes 1234567.
    r.Valor(1, 6, Currency::FromRaw(1'234'567), "k", 0);
    r.Valor(7, 13, Currency::FromRaw(1'234'567), "l", 4);
    EXPECT_EQ(r.Linha().substr(0, 13), "0001231234567");
}

// The amount in a file and in the barcode come from the same rounding.
TEST(Registro, ArredondamentoIgualAoDoCodigoDeBarras) {
    for (std::int64_t raw :
         {0LL, 49LL, 50LL, 51LL, 149LL, 150LL, 12'345LL, 123'450LL, 9'999'950LL, 999'999'999'949LL}) {
        cnab::Registro r(10, "x");
        r.Valor(1, 10, Currency::FromRaw(raw), "v");
        // A ten-column amount must be the string the barcode formatting produces, so files and
        // barcodes round the same way.
        EXPECT_EQ(r.Linha(), FormatarValorCodigoBarra(Currency::FromRaw(raw))) << raw;
    }
    // -50 raw is minus half a cent and rounds away from zero to -1, the same value RoundToCents
    // gives.
    EXPECT_EQ(cnab::UnidadesValor(Currency::FromRaw(-50)), -1);
    EXPECT_EQ(cnab::UnidadesValor(Currency::FromRaw(-50)), Currency::FromRaw(-50).RoundToCents());
    // With 0 decimals, 5000 raw, half a unit, rounds up to 1 and 4999 rounds down to 0.
    EXPECT_EQ(cnab::UnidadesValor(Currency::FromRaw(5'000), 0), 1);
    EXPECT_EQ(cnab::UnidadesValor(Currency::FromRaw(4'999), 0), 0);
}

TEST(Registro, Recusas) {
    const std::string dono = "Título 1 / seu número A: ";
    const struct {
        const char* nome;
        std::function<void(cnab::Registro&)> escrever;
        std::string mensagem;
    } casos[] = {
        {"NumeroLongo", [](auto& r) { r.Numero(1, 2, "123", "campo"); },
         dono + "o valor \"123\" não cabe no campo campo (posições 1-2, 2 caracteres)"},
        {"NumeroComBranco", [](auto& r) { r.Numero(1, 4, "1 2", "campo"); },
         dono + "o campo campo aceita apenas algarismos, não \"1 2\""},
        {"InteiroLongo", [](auto& r) { r.Numero(1, 2, 100LL, "campo"); },
         dono + "o valor \"100\" não cabe no campo campo (posições 1-2, 2 caracteres)"},
        {"InteiroNegativo", [](auto& r) { r.Numero(1, 2, -1LL, "campo"); },
         dono + "o campo campo não aceita valor negativo (-1)"},
        {"TextoLongo", [](auto& r) { r.Texto(1, 3, "ação", "campo"); },
         dono + "o valor \"ação\" não cabe no campo campo (posições 1-3, 3 caracteres)"},
        {"ValorLongo", [](auto& r) { r.Valor(1, 3, Currency::FromCents(1000), "campo"); },
         dono + "o valor \"1000\" não cabe no campo campo (posições 1-3, 3 caracteres)"},
        {"ValorNegativo", [](auto& r) { r.Valor(1, 3, Currency::FromRaw(-1), "campo"); },
         dono + "o campo campo não aceita valor negativo"},
        {"LiteralDeOutraLargura", [](auto& r) { r.Literal(1, 3, "AB", "campo"); },
         dono + "o valor \"AB\" não cabe no campo campo (posições 1-3, 3 caracteres)"},
        {"DataNaLarguraErrada", [](auto& r) { r.Data(1, 8, D(2024, 1, 1), "DDMMAA", "campo"); },
         "Campo campo (posições 1-8) não tem a largura do formato DDMMAA"},
        {"FormatoDesconhecido", [](auto& r) { r.Data(1, 8, D(2024, 1, 1), "AAAAMMDD", "campo"); },
         "Formato de data desconhecido: AAAAMMDD"},
        {"ForaDoRegistro", [](auto& r) { r.Texto(29, 31, "A", "campo"); },
         "Campo campo fora do registro: posições 29-31 de 30"},
    };
    for (const auto& c : casos) {
        cnab::Registro r(30, "Título 1 / seu número A");
        EXPECT_EQ(Mensagem([&] { c.escrever(r); }), c.mensagem) << c.nome;
        // A refused field writes nothing: the record stays 30 blanks after each failing call.
        EXPECT_EQ(r.Linha(), std::string(30, ' ')) << c.nome;
    }
}

TEST(Registro, Leitura) {
    EXPECT_EQ(cnab::Campo("abcdef", 2, 4), "bcd");
    EXPECT_EQ(Mensagem([] { cnab::Campo("abc", 2, 4); }),
              "Linha com 3 caracteres não contém as posições 2-4");
    EXPECT_EQ(cnab::LerNumero(" 012 ", 1, 5), 12);
    // A field of blanks reads as 0; blanks inside the digits or a sign are refused.
    EXPECT_EQ(cnab::LerNumero("     ", 1, 5), 0);
    EXPECT_EQ(Mensagem([] { cnab::LerNumero("1 2", 1, 3); }), "Posições 1-3: \"1 2\" não é um número");
    EXPECT_EQ(Mensagem([] { cnab::LerNumero("-12", 1, 3); }), "Posições 1-3: \"-12\" não é um número");
    // Twenty nines overflow the integer type and are refused as too large, while twenty digits
    // with leading zeros still read.
    EXPECT_EQ(Mensagem([] { cnab::LerNumero("99999999999999999999", 1, 20); }),
              "Posições 1-20: \"99999999999999999999\" é grande demais");
    EXPECT_EQ(cnab::LerNumero("00000000000000000001", 1, 20), 1);
    EXPECT_EQ(cnab::LerValor("xx0000123456", 3, 12), Currency::FromCents(123456));
    // With 0 decimals the digits are whole units: "12" is 12,00, 1200 cents.
    EXPECT_EQ(cnab::LerValor("12", 1, 2, 0), Currency::FromCents(1200));
    EXPECT_EQ(cnab::LerData("29022024", 1, 8, "DDMMAAAA"), D(2024, 2, 29));
    EXPECT_EQ(cnab::LerData("00000000", 1, 8, "DDMMAAAA"), TDateTime());
    // Day 29 of month 02 in a non-leap year is refused as an invalid date; a blank among the
    // digits is refused as not a date.
    EXPECT_EQ(Mensagem([] { cnab::LerData("290223", 1, 6, "DDMMAA"); }),
              "Posições 1-6: \"290223\" não é uma data válida");
    EXPECT_EQ(Mensagem([] { cnab::LerData("29 224", 1, 6, "DDMMAA"); }),
              "Posições 1-6: \"29 224\" não é uma data");
    // Trailing blanks are dropped, inner blanks kept, and the byte 0xC9 is read as Windows-1252,
    // giving É.
    EXPECT_EQ(cnab::LerTexto("AB  \xC9  ", 1, 7), "AB  É");
    // The two-digit year window: 69 is 2069 and 70 is 1970.
    EXPECT_EQ(cnab::AnoQuatroDigitos(69), 2069);
    EXPECT_EQ(cnab::AnoQuatroDigitos(70), 1970);
}

} // namespace
} // namespace zanto::cb
