// Collection files of bank 104: a remittance of 100,000 titles written and its return read,
// in each layout, through the driver and the disk. The counter "titulos/s" is titles per
// second.
//
// A CNAB240 file holds one batch of at most 49,999 titles, so its 100,000 titles go in four
// files of 25,000; CNAB400 takes them in one file.
#include "bankslip_component/cbCobranca.h"
#include "bankslip_component/cbModel.h"
#include "hostdb/testing/run_folder.h"
#include "platform/core/datetime.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zanto;
using namespace zanto::cb;
namespace fs = std::filesystem;

// The run size for every benchmark here; the "titulos/s" counters divide by it.
constexpr int kTitulos = 100'000;
// The size of each CNAB240 file; 100,000 / 25,000 gives four files.
constexpr int kPorArquivo240 = 25'000;

// Removed however the run ends.
const fs::path& Pasta() {
    static const zanto::hostdb::testing::RunFolder pasta("cb_cnab104_bench");
    return pasta.path();
}

// Sets every field it touches on each call, so the same title object can be refilled for each
// index. The nosso número, value and due date vary with i and match what Retornos writes back.
void Preencher(TcbTitulo& t, int i) {
    TcbCedente& c = t.Cedente();
    c.TipoInscricao = tiPessoaJuridica;
    c.NumeroCPFCGC = "12345678000195";
    c.Nome = "Indústria São João Ltda";
    c.CodigoCedente = "123456";
    TcbContaBancaria& conta = c.ContaBancaria();
    conta.Banco().SetCodigo("104");
    conta.CodigoAgencia = "1234";
    conta.DigitoAgencia = "5";
    conta.NumeroConta = "12345678";
    conta.DigitoConta = "9";
    t.NumeroDocumento = "NF-" + std::to_string(i);
    t.NossoNumero = std::to_string(1'000'000 + i);
    t.SeuNumero = std::to_string(i);
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = EncodeDate(2024, 3, 15);
    // Due dates fall 0 to 59 days after 2024-04-10.
    t.DataVencimento = EncodeDate(2024, 4, 10) + (i % 60);
    // 10,000 + i cents: title 0 is 100.00 and title 99,999 is 1,099.99.
    t.ValorDocumento = Currency::FromCents(10'000 + i);
    // Odd titles carry 41 cents of interest, even ones none.
    t.ValorMoraJuros = Currency::FromCents(i % 2 ? 41 : 0);
    t.DataProtesto = t.DataVencimento + 5;
    t.Instrucoes = {"Não receber após 30 dias", "Multa de 2%"};
    TcbPessoa& s = t.Sacado();
    s.TipoInscricao = tiPessoaFisica;
    s.NumeroCPFCGC = "12345678909";
    s.Nome = "José da Conceição";
    s.Endereco().Rua = "Rua das Flores";
    s.Endereco().Numero = std::to_string(i % 1000);
    s.Endereco().Bairro = "Centro";
    s.Endereco().CEP = "01310100";
    s.Endereco().Cidade = "São Paulo";
    s.Endereco().Estado = "SP";
}

// The remittance's drivers: four of 25,000 titles in CNAB240, one of 100,000 in CNAB400.
std::vector<std::unique_ptr<TcbCobranca>> Remessas(TLayoutArquivo layout) {
    // For CNAB400 this equals kTitulos, so only i = 0 opens a driver.
    const int porArquivo = layout == laCNAB240 ? kPorArquivo240 : kTitulos;
    std::vector<std::unique_ptr<TcbCobranca>> r;
    TcbTitulo t;
    for (int i = 0; i < kTitulos; ++i) {
        // A new driver opens at i = 0, 25,000, 50,000 and 75,000 in CNAB240, giving four drivers.
        if (i % porArquivo == 0) {
            r.push_back(std::make_unique<TcbCobranca>());
            r.back()->LayoutArquivo = layout;
            // File numbers are 1-based, from the size right after the push.
            r.back()->NumeroArquivo = static_cast<int>(r.size());
            r.back()->DataArquivo = EncodeDateTime(2024, 3, 15, 14, 30, 45);
            // The layout enum is written as its integer, giving names like "remessa<n>_1".
            r.back()->NomeArquivo =
                (Pasta() / ("remessa" + std::to_string(layout) + "_" + std::to_string(r.size()))).string();
        }
        Preencher(t, i);
        r.back()->Titulos().Add(t);
    }
    return r;
}

std::string Linha(std::size_t largura, std::initializer_list<std::pair<int, std::string>> campos) {
    // Columns are 1-based. Each field overwrites exactly its own length. A column of 0 makes ini -
    // 1 wrap and throw out_of_range, and a field running past the width lengthens the line.
    std::string l(largura, ' ');
    for (const auto& [ini, texto] : campos)
        l.replace(static_cast<std::size_t>(ini - 1), texto.size(), texto);
    return l;
}

std::string Zeros(long long n, std::size_t w) {
    // Left-pads with zeros, e.g. Zeros(41, 15) is "000000000000041". n must fit in w digits, or w
    // - s.size() wraps around and the string cannot be built.
    std::string s = std::to_string(n);
    return std::string(w - s.size(), '0') + s;
}

// Return files answering the remittance: every title settled.
std::vector<std::string> Retornos(TLayoutArquivo layout) {
    std::vector<std::string> arquivos;
    const int porArquivo = layout == laCNAB240 ? kPorArquivo240 : kTitulos;
    // inicio takes 0, 25,000, 50,000 and 75,000 for CNAB240, and only 0 for CNAB400.
    for (int inicio = 0; inicio < kTitulos; inicio += porArquivo) {
        std::string conteudo;
        // Every line ends in CRLF.
        auto por = [&](const std::string& l) { conteudo += l + "\r\n"; };
        if (layout == laCNAB240) {
            por(Linha(240, {{1, "104"},
                            {8, "0"},
                            {18, "2"},
                            {19, "12345678000195"},
                            {73, "INDUSTRIA SAO JOAO LTDA"},
                            {143, "2"}}));
            por(Linha(240, {{1, "104"}, {8, "1"}, {9, "T01"}, {184, "00000043"}, {192, "16032024"}}));
            // Each title gives a T line and a U line. With the four lines around them, a
            // 25,000-title file has 50,004 lines.
            for (int i = inicio; i < inicio + porArquivo; ++i) {
                // The nosso número at column 47 and the value at column 82 carry the same
                // 1,000,000 + i and 10,000 + i that Preencher put in the remittance.
                por(Linha(240, {{1, "104"},
                                {8, "3"},
                                {14, "T"},
                                {16, "06"},
                                {47, Zeros(1'000'000 + i, 10)},
                                {59, std::to_string(i)},
                                {74, "10042024"},
                                {82, Zeros(10'000 + i, 15)},
                                {133, "1"},
                                {134, Zeros(12345678909, 15)},
                                {149, "JOSE DA CONCEICAO"},
                                {199, Zeros(250, 15)}}));
                // The 41 at column 18 matches the interest Preencher gives odd titles. Here every
                // title gets it.
                por(Linha(240, {{1, "104"},
                                {8, "3"},
                                {14, "U"},
                                {18, Zeros(41, 15)},
                                {33, Zeros(0, 15)},
                                {48, Zeros(0, 15)},
                                {63, Zeros(0, 15)},
                                {108, Zeros(0, 15)},
                                {123, Zeros(0, 15)},
                                {146, "11042024"}}));
            }
            por(Linha(240, {{1, "104"}, {8, "5"}}));
            por(Linha(240, {{1, "104"}, {8, "9"}}));
        } else {
            por(Linha(400, {{1, "02RETORNO01COBRANCA"},
                            {47, "INDUSTRIA SAO JOAO LTDA"},
                            {77, "104"},
                            {95, "160324"},
                            {390, "00043"}}));
            // One 400-column detail per title, with the same nosso número and value as the
            // remittance.
            for (int i = inicio; i < inicio + porArquivo; ++i)
                por(Linha(400, {{1, "102"},
                                {4, "12345678000195"},
                                {18, "1234"},
                                {22, Zeros(12345678, 11)},
                                {33, "9"},
                                {38, std::to_string(i)},
                                {63, Zeros(1'000'000 + i, 10)},
                                {80, "021"},
                                {107, "01"},
                                {153, Zeros(10'000 + i, 13)},
                                {176, Zeros(180, 13)},
                                {215, Zeros(0, 13)},
                                {228, Zeros(0, 13)},
                                {241, Zeros(0, 13)},
                                {267, Zeros(41, 13)},
                                {280, Zeros(0, 13)},
                                {294, "250424"},
                                {325, "JOSE DA CONCEICAO"}}));
            por(Linha(400, {{1, "9"}}));
        }
        // Return files are numbered from 0 (the size before the push), while remittance names
        // start at 1.
        const fs::path p =
            Pasta() / ("retorno" + std::to_string(layout) + "_" + std::to_string(arquivos.size()));
        // The temporary stream is flushed and closed at the end of this statement, before the path
        // is handed out.
        std::ofstream(p, std::ios::binary) << conteudo;
        arquivos.push_back(p.string());
    }
    return arquivos;
}

void BM_Remessa104(benchmark::State& state, TLayoutArquivo layout) {
    // The drivers and their 100,000 titles are built before timing, so each iteration measures
    // only writing the files.
    const auto remessas = Remessas(layout);
    for (auto _ : state)
        for (const auto& cob : remessas)
            if (!cob->GerarRemessa()) state.SkipWithError("remessa não gerada");
    // An iteration-invariant rate: 100,000 titles times iterations, divided by the elapsed time.
    state.counters["titulos/s"] = benchmark::Counter(kTitulos, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Retorno104(benchmark::State& state, TLayoutArquivo layout) {
    const std::vector<std::string> arquivos = Retornos(layout);
    // One driver reads every file in turn. The check below expects the counts after each read to
    // add up to exactly 100,000.
    TcbCobranca cob;
    for (auto _ : state) {
        int lidos = 0;
        for (const std::string& a : arquivos) {
            cob.NomeArquivo = a;
            cob.LerRetorno();
            lidos += cob.Titulos().Count();
        }
        if (lidos != kTitulos) state.SkipWithError("títulos faltando no retorno");
    }
    state.counters["titulos/s"] = benchmark::Counter(kTitulos, benchmark::Counter::kIsIterationInvariantRate);
}

// BENCHMARK_CAPTURE passes the layout as the extra argument and adds "cnab240" or "cnab400" to the
// benchmark's name.
BENCHMARK_CAPTURE(BM_Remessa104, cnab240, laCNAB240)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Remessa104, cnab400, laCNAB400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Retorno104, cnab240, laCNAB240)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Retorno104, cnab400, laCNAB400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
