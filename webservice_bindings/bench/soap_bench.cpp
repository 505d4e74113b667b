// What registering the bindings at load costs, beside inserting as many
// entries into a plain hash map, and the writing and reading of a fully set
// load record.
#include "platform/soap/registry.h"
#include "platform/soap/xml.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_WebService_Carga.h"
#include "webservice_bindings/generated/bindings.h"
#include "webservice_bindings/tests/fill.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace zanto;

void Unload() {
    webservice::FinalizeBindings();
    soap::InvRegistry().Clear();
    soap::RemClassRegistry().Clear();
}

void BM_RegisterAllUnits(benchmark::State& state) {
    webservice::InitializeBindings();
    // The same number of entries, as texts into a hash map.
    std::vector<std::string> keys;
    for (const auto& e : soap::RemClassRegistry().All())
        keys.push_back(e.uri + "#" + e.name);
    std::size_t methods = 0;
    {
        std::string dump = soap::InvRegistry().Dump();
        for (std::size_t at = 0; (at = dump.find('\n', at)) != std::string::npos; ++at)
            ++methods;
    }
    for (std::size_t i = 0; i < methods; ++i)
        keys.push_back("entry" + std::to_string(i));
    Unload();
    double registry = 0, map = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        webservice::InitializeBindings();
        auto t1 = std::chrono::steady_clock::now();
        std::unordered_map<std::string, std::size_t> plain;
        for (std::size_t i = 0; i < keys.size(); ++i)
            plain.emplace(keys[i], i);
        benchmark::DoNotOptimize(plain);
        auto t2 = std::chrono::steady_clock::now();
        registry += std::chrono::duration<double, std::milli>(t1 - t0).count();
        map += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.PauseTiming();
        Unload();
        state.ResumeTiming();
    }
    state.counters["registry_ms"] = registry / static_cast<double>(state.iterations());
    state.counters["ratio_to_hash_map"] = map > 0 ? registry / map : 0;
    state.counters["entries"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_RegisterAllUnits)->Unit(benchmark::kMillisecond);

void BM_WriteCargaIntegracao(benchmark::State& state) {
    webservice::InitializeBindings();
    webservice::WebService_Carga::CargaIntegracao carga;
    webservice::testing::Fill(carga, 2);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string xml = soap::WriteXml(carga);
        bytes = xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    Unload();
}
BENCHMARK(BM_WriteCargaIntegracao)->Unit(benchmark::kMillisecond);

void BM_ReadCargaIntegracao(benchmark::State& state) {
    webservice::InitializeBindings();
    webservice::WebService_Carga::CargaIntegracao carga;
    webservice::testing::Fill(carga, 2);
    const std::string xml = soap::WriteXml(carga);
    for (auto _ : state) {
        auto back = soap::ReadXml(xml, webservice::WebService_Carga::CargaIntegracao::kType);
        benchmark::DoNotOptimize(back.get());
    }
    Unload();
}
BENCHMARK(BM_ReadCargaIntegracao)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
