// Collection files of 100,000 titles through the driver: the CNAB400
// remittance of bank 341 written to disk, and the bank's return of it read
// back. The "titulos/s" counter is the throughput per title.
#include "bankslip_component/cbCobranca.h"
#include "hostdb/testing/run_folder.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace zanto;
using namespace zanto::cb;

// Titles per remittance and per return; Contar multiplies by it.
constexpr int Titulos = 100'000;

// Removed however the run ends.
std::string Pasta() {
    // Returns a copy of the folder's path as a string on each call.
    static const zanto::hostdb::testing::RunFolder pasta("cb_cnab_bench");
    return pasta.path().string();
}

// A single title serves as the template. Only the fields set inside the loop change per title, and
// the cedente and payer stay fixed.
void Preencher(TcbCobranca& c) {
    c.DataArquivo = EncodeDate(2024, 3, 15);
    TcbTitulo t;
    TcbCedente& ced = t.Cedente();
    ced.TipoInscricao = tiPessoaJuridica;
    ced.NumeroCPFCGC = "12345678000195";
    ced.Nome = "Zanto Comércio Ltda";
    ced.ContaBancaria().Banco().SetCodigo("341");
    ced.ContaBancaria().CodigoAgencia = "0057";
    ced.ContaBancaria().NumeroConta = "12345";
    ced.ContaBancaria().DigitoConta = "7";
    t.Carteira = "109";
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = EncodeDate(2024, 3, 15);
    t.Sacado().TipoInscricao = tiPessoaFisica;
    t.Sacado().Nome = "José da Conceição";
    t.Sacado().Endereco().Rua = "Rua das Flores";
    t.Sacado().Endereco().Numero = "123";
    t.Sacado().Endereco().Bairro = "Centro";
    t.Sacado().Endereco().CEP = "01310100";
    t.Sacado().Endereco().Cidade = "São Paulo";
    t.Sacado().Endereco().Estado = "SP";
    for (int i = 0; i < Titulos; ++i) {
        t.SeuNumero = "SN-" + std::to_string(i);
        t.NossoNumero = std::to_string(10'000'000 + i);
        t.NumeroDocumento = std::to_string(i);
        t.DataVencimento = EncodeDate(2024, 4, 1) + i % 90;
        t.ValorDocumento = Currency::FromRaw(1'000'000 + 137LL * i);
        t.ValorMoraJuros = Currency::FromRaw(i % 2 ? 4'100 : 0);
        // An 11-digit payer document, 10,000,000,000 + i, different for each title.
        t.Sacado().NumeroCPFCGC = std::to_string(10'000'000'000LL + i);
        c.Titulos().Add(t);
    }
}

// The bank's answer: each remittance detail's fields at their return columns.
void GravarRetorno(const std::string& remessa, const std::string& retorno) {
    // Reads the whole remittance and splits it into lines. r[0] is the header and r.back() the
    // trailer, so the remittance must have both.
    std::ifstream f(remessa, std::ios::binary);
    const std::vector<std::string> r =
        DividirLinhas(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
    auto mover = [](std::string& d, int ini, const std::string& o, int de, int ate) {
        // Copies source columns de..ate (1-based, inclusive) to the destination starting at column
        // ini. For example, mover(l, 83, r[i], 84, 86) puts remittance columns 84-86 into return
        // columns 83-85.
        d.replace(ini - 1, ate - de + 1, o, de - 1, ate - de + 1);
    };
    std::ofstream out(retorno, std::ios::binary);
    std::string h(400, ' ');
    h.replace(0, 19, "02RETORNO01COBRANCA");
    // The return header takes the remittance header's columns 27-100 unchanged.
    mover(h, 27, r[0], 27, 100);
    out << h << "\r\n";
    // Only the details are copied: r[1] to r[size - 2], skipping the header and the trailer.
    for (std::size_t i = 1; i + 1 < r.size(); ++i) {
        std::string l(400, ' ');
        mover(l, 1, r[i], 1, 70);
        mover(l, 83, r[i], 84, 86);
        // Zero-based offset 108 is columns 109-110, which get the code "06".
        l.replace(108, 2, "06");
        mover(l, 153, r[i], 127, 139);
        mover(l, 174, r[i], 148, 149);
        mover(l, 267, r[i], 161, 173);
        // Zero-based offset 295 is columns 296-301, which get the fixed date text.
        l.replace(295, 6, "220424");
        mover(l, 325, r[i], 235, 264);
        mover(l, 395, r[i], 395, 400);
        out << l << "\r\n";
    }
    // "9" plus 393 spaces fills columns 1-394. The rest is the remittance trailer's columns
    // 395-400.
    out << "9" << std::string(393, ' ') << r.back().substr(394) << "\r\n";
}

void Contar(benchmark::State& state) {
    // Both figures count 100,000 titles per iteration. The counter is a rate, so it is divided by
    // the elapsed time.
    state.SetItemsProcessed(state.iterations() * Titulos);
    state.counters["titulos/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Titulos, benchmark::Counter::kIsRate);
}

void BM_Remessa341(benchmark::State& state) {
    TcbCobranca c;
    Preencher(c);
    c.NomeArquivo = Pasta() + "/remessa.txt";
    for (auto _ : state)
        benchmark::DoNotOptimize(c.GerarRemessa());
    Contar(state);
}
BENCHMARK(BM_Remessa341)->Unit(benchmark::kMillisecond);

void BM_Retorno341(benchmark::State& state) {
    {
        // The remittance driver exists only to write the file the return is made from. It is
        // destroyed before timing starts.
        TcbCobranca remessa;
        Preencher(remessa);
        remessa.NomeArquivo = Pasta() + "/remessa_r.txt";
        remessa.GerarRemessa();
        GravarRetorno(remessa.NomeArquivo, Pasta() + "/retorno.txt");
    }
    TcbCobranca c;
    c.NomeArquivo = Pasta() + "/retorno.txt";
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.LerRetorno());
        // The driver is reused, so every read must leave exactly 100,000 titles in it.
        if (c.Titulos().Count() != Titulos) state.SkipWithError("retorno incompleto");
    }
    Contar(state);
}
BENCHMARK(BM_Retorno341)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
