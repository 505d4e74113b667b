// What registering the bindings at load costs, beside inserting as many
// entries into a plain hash map, and the writing and reading of a fully set
// load record.
#include "platform/soap/registry.h"
#include "platform/soap/xml.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_Embarcador_Carga.h"
#include "webservice_bindings/generated/Dominio_ObjetosDeValor_WebService_Carga.h"
#include "webservice_bindings/generated/bindings.h"
#include "webservice_bindings/tests/fill.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Runs the bindings once only to count entries: one key per remotable class, plus one per line of
// the invocation registry dump, so the hash map gets as many insertions as registration makes.
void BM_RegisterAllUnits(benchmark::State& state) {
    webservice::InitializeBindings();
    // The same number of entries, as texts into a hash map.
    std::vector<std::string> keys;
    for (const auto& e : soap::RemClassRegistry().All())
        keys.push_back(e.uri + "#" + e.name);
    std::size_t methods = 0;
    {
        std::string dump = soap::InvRegistry().Dump();
        // The ++at steps past each newline found, so every one is counted once; a dump of "a\nb\n"
        // gives two methods.
        for (std::size_t at = 0; (at = dump.find('\n', at)) != std::string::npos; ++at)
            ++methods;
    }
    for (std::size_t i = 0; i < methods; ++i)
        keys.push_back("entry" + std::to_string(i));
    // Unloading here makes the first timed iteration register into empty registries, as every
    // later one does.
    Unload();
    double registry = 0, map = 0;
    // Each iteration times registration and map filling separately with steady_clock, so the
    // counters can split what the framework reports as one total.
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
        // Unload is kept out of the framework's time, and it also empties the registries so the
        // next InitializeBindings starts from nothing.
        state.PauseTiming();
        Unload();
        state.ResumeTiming();
    }
    // registry_ms is the mean per iteration. The ratio compares totals: 30 ms of registry against
    // 10 ms of map gives 3. A zero map time yields 0 rather than a division by zero.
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
        // Only the last iteration's size is kept for the counter.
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
    // The document is written once, outside the loop, so only ReadXml is timed.
    const std::string xml = soap::WriteXml(carga);
    for (auto _ : state) {
        auto back = soap::ReadXml(xml, webservice::WebService_Carga::CargaIntegracao::kType);
        benchmark::DoNotOptimize(back.get());
    }
    Unload();
}
BENCHMARK(BM_ReadCargaIntegracao)->Unit(benchmark::kMillisecond);

// The hostile documents that come nearest the reader's bounds without
// passing them, each a little under the size cap at most: the time of its
// read (and refusal) and the peak memory of a process that reads only it,
// as ratios to one second and to the document's size.
struct Hostile {
    const char* name;
    std::string xml;
};

std::vector<Hostile> NearTheBounds() {
    const std::string carga =
        "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga";
    const std::string viagem = "<Viagem xmlns=\"" + carga + "\">";
    std::vector<Hostile> out;
    {
        std::string x = viagem + "<Schedules>";
        // The loop appends kMaxNodes - 10 empty elements, leaving ten nodes of margin for Viagem,
        // Schedules and the rest.
        for (std::size_t i = 0; i + 10 < soap::kMaxNodes; ++i)
            x += "<a/>";
        out.push_back({"nodes_empty_elements", x + "</Schedules></Viagem>"});
    }
    {
        // Elements of as many attributes as one may hold, up to the node bound.
        std::string tag = "<a";
        for (std::size_t i = 0; i < soap::kMaxAttributes; ++i)
            tag += " b" + std::to_string(i) + "=''";
        tag += "/>";
        std::string x = viagem + "<Schedules>";
        // Each tag is counted as two nodes per attribute plus one for the element. With
        // kMaxAttributes 4, every tag counts 9 and tags stop before the total passes kMaxNodes -
        // 10.
        for (std::size_t n = 0; n + 2 * soap::kMaxAttributes + 1 < soap::kMaxNodes - 10;
             n += 2 * soap::kMaxAttributes + 1)
            x += tag;
        out.push_back({"attributes_per_element", x + "</Schedules></Viagem>"});
    }
    {
        // Declarations in scope at their bound, every attribute naming the
        // prefix found last.
        std::string x = "<Viagem xmlns=\"" + carga + "\"";
        // Together with the default xmlns, this puts kMaxNamespaces declarations on the root.
        for (std::size_t i = 0; i + 1 < soap::kMaxNamespaces; ++i)
            x += " xmlns:p" + std::to_string(i) + "='urn:" + std::to_string(i) + "'";
        x += "><Schedules>";
        std::string tag = "<a";
        for (std::size_t i = 0; i < soap::kMaxAttributes; ++i)
            tag += " p0:b" + std::to_string(i) + "=''";
        tag += "/>";
        // This case keeps a margin of 1000 nodes rather than 10.
        for (std::size_t n = 0; n + 2 * soap::kMaxAttributes + 1 < soap::kMaxNodes - 1000;
             n += 2 * soap::kMaxAttributes + 1)
            x += tag;
        out.push_back({"prefix_lookups", x + "</Schedules></Viagem>"});
    }
    {
        // Six values at the text bound, in pieces.
        std::string piece = std::string(990, 'a') + "&amp;" + "<![CDATA[b]]>";
        std::string value;
        // The value stops growing before value plus another piece reaches kMaxTextBytes - 100, so
        // each Descricao stays under the text bound.
        while (value.size() + piece.size() < soap::kMaxTextBytes - 100)
            value += piece;
        std::string x = viagem;
        for (int i = 0; i < 6; ++i)
            x += "<Descricao>" + value + "</Descricao>";
        out.push_back({"texts_at_their_bound", x + "</Viagem>"});
    }
    {
        std::string x = viagem;
        // Together with the outer Viagem, the nesting reaches kMaxDepth elements.
        for (std::size_t i = 0; i < soap::kMaxDepth - 1; ++i)
            x += "<Navio>";
        for (std::size_t i = 0; i < soap::kMaxDepth - 1; ++i)
            x += "</Navio>";
        out.push_back({"depth", x + "</Viagem>"});
    }
    return out;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKb(const char* key) {
    long kb = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t n = std::strlen(key);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, key, n) == 0 && line[n] == ':') kb = std::atol(line + n + 1);
        std::fclose(f);
    }
    return kb;
}

void BM_HostileNearTheBounds(benchmark::State& state) {
    webservice::InitializeBindings();
    // range(0) takes 0 to 4 from DenseRange. All five documents are built, and the chosen one is
    // moved out.
    Hostile c = std::move(NearTheBounds()[static_cast<std::size_t>(state.range(0))]);
    state.SetLabel(c.name);
    double seconds = 0, growthMb = 0;
    for (auto _ : state) {
        // A process of its own, so that its peak is this read's.
        const pid_t child = fork();
        if (child == 0) {
            // VmHWM is the process's peak resident size, so peak minus the starting RSS is the
            // growth caused by this read.
            const long before = StatusKb("VmRSS");
            const auto t0 = std::chrono::steady_clock::now();
            // A refusal is caught so that rejected documents are timed and measured just like
            // accepted ones.
            try {
                benchmark::DoNotOptimize(soap::ReadXml(c.xml, webservice::Embarcador_Carga::Viagem::kType));
            } catch (const soap::SoapReadError&) {
            }
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            // The child hands its results to the parent as text, "seconds MiB", through this file.
            if (std::FILE* f = std::fopen("/tmp/zanto_soap_bench.txt", "w")) {
                std::fprintf(f, "%.6f %.3f", s, static_cast<double>(StatusKb("VmHWM") - before) / 1024.0);
                std::fclose(f);
            }
            // _exit ends the child without running exit handlers or the framework's teardown
            // inherited from the parent.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (std::FILE* f = std::fopen("/tmp/zanto_soap_bench.txt", "r")) {
            // An unreadable or short result leaves both counters at zero.
            if (std::fscanf(f, "%lf %lf", &seconds, &growthMb) != 2) seconds = growthMb = 0;
            std::fclose(f);
        }
    }
    // The document size is in decimal megabytes, while growthMb is in units of 1024 kB.
    const double mb = static_cast<double>(c.xml.size()) / 1e6;
    state.counters["document_mb"] = mb;
    state.counters["read_s"] = seconds;
    state.counters["memory_mb"] = growthMb;
    // The factor 1.048576 turns MiB into MB. A growth of 10 MiB on a 5 MB document gives about
    // 2.1.
    state.counters["memory_to_size"] = growthMb * 1.048576 / mb;
    state.counters["memory_to_cap"] = growthMb / 64.0;
    Unload();
}
// One iteration per document, since each iteration forks a process and measures a single read.
BENCHMARK(BM_HostileNearTheBounds)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
