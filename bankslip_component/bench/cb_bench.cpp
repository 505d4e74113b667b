// Slip throughput: barcode, typed line and nosso-número digit for 1,000,000
// titles spread evenly over the 28 banks. The time per iteration is the time
// of one slip.
#include "bankslip_component/cbBanco.h"
#include "bankslip_component/cbCobCodBar.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zanto;
using namespace zanto::cb;

// One account per row, as text; Titulos copies each field verbatim onto a title's cedente, bank
// account and carteira, so an empty string leaves that field empty, and registrada goes to
// CobrancaRegistrada.
struct Conta {
    const char* banco;
    const char* agencia;
    const char* conta;
    const char* digitoConta;
    const char* correspondente;
    const char* cedente;
    const char* digitoCedente;
    const char* convenio;
    const char* carteira;
    int registrada;
};

// One representative account per bank, in registration order.
const Conta contas[] = {
    {"707", "1", "", "", "", "", "", "6543210", "121", 1},
    {"237", "3381", "1234567", "", "", "", "", "", "9", 1},
    {"001", "1234", "", "", "", "12345678", "", "1234567", "17", 1},
    {"004", "16", "1234567", "8", "", "", "", "", "21", 1},
    {"275", "501", "6703255", "1", "", "", "", "", "2", 1},
    {"356", "501", "6703255", "", "", "", "", "", "20", 1},
    {"033", "", "", "", "", "1234567", "", "", "101", 1},
    {"341", "57", "12345", "", "", "", "", "", "109", 1},
    {"453", "1234", "", "", "", "", "", "", "CS-46", 1},
    {"422", "3300", "12345678", "", "", "", "9", "", "02", 1},
    {"399", "1234", "12345", "5", "", "", "", "", "CSB", 1},
    {"479", "1", "", "", "", "123456789", "", "", "1", 1},
    {"409", "1234", "", "", "", "", "", "", "5", 1},
    {"347", "123", "", "", "", "1234567", "", "", "20", 1},
    {"653", "", "", "", "", "", "", "", "112", 1},
    {"745", "", "", "", "", "", "", "123456789", "123", 1},
    {"748", "165", "", "", "", "12345", "", "", "1", 1},
    {"756", "3069", "", "", "", "83564", "0", "", "1", 1},
    {"104", "1234", "", "", "", "123456", "7", "", "RG", 1},
    {"246", "1", "", "", "", "", "", "1234567", "110", 1},
    {"212", "1", "", "", "", "", "", "7654321", "112", 1},
    {"643", "20", "", "", "", "", "", "1111111", "121", 1},
    {"224", "1", "", "", "", "", "", "2222222", "121", 1},
    {"021", "123", "1234567", "8", "", "", "", "", "11", 1},
    {"604", "1", "", "", "", "", "", "3333333", "121", 1},
    {"329", "1", "1234567", "", "", "", "", "", "1", 1},
    {"457", "1", "7654321", "", "", "", "", "", "2", 1},
    {"094", "", "", "", "", "123456789012", "", "", "1", 1},
};
// Taken from the table itself, so a new row joins both benchmarks and also widens
// BM_BoletoPorBanco's DenseRange without further edits.
constexpr int nBancos = static_cast<int>(std::size(contas));

// Distinct titles, cycled over: enough that the numbers, values and dates
// vary, few enough to stay in cache like a batch of slips would.
std::vector<std::unique_ptr<TcbTitulo>> Titulos(int porBanco, int soBanco = -1) {
    // The bank loop is inside the title loop, so with no filter the titles are interleaved bank by
    // bank: index i * nBancos + b. Titulos(64) gives 64 * 28 = 1,792 titles.
    std::vector<std::unique_ptr<TcbTitulo>> titulos;
    const TDateTime vencimento = EncodeDate(2025, 1, 1);
    for (int i = 0; i < porBanco; ++i) {
        for (int b = 0; b < nBancos; ++b) {
            // soBanco is a row index into contas, not a bank code; -1 keeps every row.
            if (soBanco >= 0 && b != soBanco) continue;
            const Conta& c = contas[b];
            auto t = std::make_unique<TcbTitulo>();
            TcbContaBancaria& conta = t->Cedente().ContaBancaria();
            conta.Banco().SetCodigo(c.banco);
            conta.CodigoAgencia = c.agencia;
            conta.NumeroConta = c.conta;
            conta.DigitoConta = c.digitoConta;
            conta.BancoCorrespondente = c.correspondente;
            t->Cedente().CodigoCedente = c.cedente;
            t->Cedente().DigitoCodigoCedente = c.digitoCedente;
            t->Cedente().CodigoConvenio = c.convenio;
            t->Carteira = c.carteira;
            t->CobrancaRegistrada = c.registrada;
            // * and % bind equally and group left to right, so this is 1000 + ((i * 7919) %
            // 100000), in 1000..100999. For example, i = 13 gives 102947 % 100000 = 2947, so
            // "3947".
            t->NossoNumero = std::to_string(1000 + i * 7919 % 100000);
            t->Parcela = "1";
            // Due dates fall 0 to 899 days after 2025-01-01. For example, i = 30 gives 1110 % 900
            // = 210 days.
            t->DataVencimento = vencimento + (i * 37) % 900;
            t->DataDocumento = vencimento;
            // Values run from 100 to 10,000,099 cents. For example, i = 1 gives 104,829 cents.
            // With i at most 255, the product (about 26.7 million) stays inside int.
            t->ValorDocumento = Currency::FromCents(100 + (i * 104729) % 10000000);
            titulos.push_back(std::move(t));
        }
    }
    return titulos;
}

// One slip's work: the nosso-número digit, then the barcode, then its typed line from that
// barcode. DoNotOptimize keeps all three results live so the calls are not dropped.
void Boleto(TcbTitulo& t) {
    std::string digito = t.CalcularDigitoNossoNumero();
    TcbCobCodBar codBar = t.CodigoBarra();
    std::string linha = codBar.LinhaDigitavel();
    benchmark::DoNotOptimize(digito);
    benchmark::DoNotOptimize(codBar.Codigo);
    benchmark::DoNotOptimize(linha);
}

void BM_BoletosDos28Bancos(benchmark::State& state) {
    auto titulos = Titulos(64);
    std::size_t i = 0;
    for (auto _ : state) {
        Boleto(*titulos[i]);
        // Wrapping the index makes the 1,000,000 iterations cycle the 1,792 titles about 558
        // times, giving every bank the same share.
        if (++i == titulos.size()) i = 0;
    }
    state.SetLabel("tempo por boleto");
}
BENCHMARK(BM_BoletosDos28Bancos)->Iterations(1'000'000)->Unit(benchmark::kNanosecond);

// The same per bank, to see which rule costs most.
void BM_BoletoPorBanco(benchmark::State& state) {
    const int banco = static_cast<int>(state.range(0));
    // 256 titles of the single bank, cycled the same way.
    auto titulos = Titulos(256, banco);
    // The label shows the bank code, because range(0) is only the row index.
    state.SetLabel(contas[banco].banco);
    std::size_t i = 0;
    for (auto _ : state) {
        Boleto(*titulos[i]);
        if (++i == titulos.size()) i = 0;
    }
}
BENCHMARK(BM_BoletoPorBanco)->DenseRange(0, nBancos - 1)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
