// The dependency rule, checked on the sources: platform/ includes no
// subsystem header; only the host harness and tests include hostdb/; a
// subsystem includes another only if it declared it uses it
// (zanto_subsystem(... USES ...)), and only in .cpp files: its headers
// include the platform, the shell and its own folder, and forward-declare
// other subsystems' screens. Subsystems open each other in cycles
// (receivables and contracts, receivables and settlement), which headers
// including each other would turn into include cycles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The subsystem folders of the layout, built or still to come.
const std::vector<std::string> kLayout = {
    "shell",         "receivables",        "payables",       "contracts",
    "settlement",    "bankslip_component", "bankslip_issue", "payment_modalities",
    "goods_returns", "webservice_bindings"};

struct Include {
    std::string file; // relative to the source root
    std::string target;
};

// Subsystem folder -> the folders it declared it uses.
using Uses = std::map<std::string, std::set<std::string>>;

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Tests, benchmarks and fuzz targets are harnesses: they may build their
// data on the stand-in, and they are held to their subsystem's uses as its
// .cpp files are.
bool IsHarness(const std::string& rel) {
    for (const char* dir : {"tests/", "bench/", "fuzz/"})
        if (StartsWith(rel, dir) || rel.find(std::string("/") + dir) != std::string::npos) return true;
    return false;
}

bool IsHeader(const std::string& rel) {
    auto ext = fs::path(rel).extension().string();
    return ext == ".h" || ext == ".hpp";
}

// The subsystem folder a path lies in, or "" for none.
std::string SubsystemOf(const std::string& rel, const std::set<std::string>& subsystems) {
    auto slash = rel.find('/');
    if (slash == std::string::npos) return "";
    std::string top = rel.substr(0, slash);
    return subsystems.count(top) ? top : "";
}

std::vector<std::string> LayeringViolations(const std::vector<Include>& includes, const Uses& declared) {
    std::set<std::string> subsystems(kLayout.begin(), kLayout.end());
    for (const auto& [dir, uses] : declared)
        subsystems.insert(dir);
    std::vector<std::string> out;
    auto refuse = [&](const Include& i, const std::string& why) {
        out.push_back(i.file + " includes " + i.target + ": " + why);
    };
    for (const auto& i : includes) {
        const std::string from = SubsystemOf(i.file, subsystems);
        const std::string to = SubsystemOf(i.target, subsystems);
        if (StartsWith(i.file, "platform/")) {
            if (!to.empty()) refuse(i, "the platform knows no subsystem");
            if (StartsWith(i.target, "hostdb/")) refuse(i, "the platform knows no stand-in");
            continue;
        }
        if (StartsWith(i.target, "hostdb/") && !StartsWith(i.file, "hostdb/") &&
            !StartsWith(i.file, "host/") && !IsHarness(i.file))
            refuse(i, "only the host harness and tests use the stand-in");
        if (from == "bankslip_component" && !IsHarness(i.file) && StartsWith(i.target, "platform/") &&
            !StartsWith(i.target, "platform/core/") && !StartsWith(i.target, "platform/report/") &&
            i.target != "platform/io/arquivos.h")
            refuse(i, "the bank collection component uses only platform/core, platform/report and the "
                      "platform's file routines");
        if (from.empty() || to.empty() || from == to) continue;
        auto uses = declared.find(from);
        if (uses == declared.end() || !uses->second.count(to)) {
            refuse(i, from + " does not declare that it uses " + to);
        } else if (IsHeader(i.file) && !IsHarness(i.file) && to != "shell") {
            refuse(i, "a subsystem's header includes only the platform, the shell and its own folder; "
                      "forward-declare the screen and include its header in the .cpp");
        }
    }
    return out;
}

std::vector<Include> AllIncludes() {
    std::vector<Include> out;
    const fs::path root = ZANTO_SOURCE_DIR;
    const std::regex inc(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const auto& p = it->path();
        std::string rel = fs::relative(p, root).generic_string();
        if (it->is_directory() && (StartsWith(rel, "build") || rel[0] == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        auto ext = p.extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
        std::ifstream in(p);
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, inc)) out.push_back({rel, m[1]});
    }
    return out;
}

// What the build declared: one line per subsystem, its folder and the folders it uses.
Uses DeclaredUses() {
    Uses out;
    std::ifstream in(ZANTO_SUBSYSTEMS_FILE);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string dir, use;
        if (!(words >> dir)) continue;
        auto& uses = out[dir];
        while (words >> use)
            uses.insert(use);
    }
    return out;
}

TEST(Layering, TheTreeKeepsTheRules) {
    const Uses declared = DeclaredUses();
    ASSERT_TRUE(declared.count("shell")) << "no subsystems read from " << ZANTO_SUBSYSTEMS_FILE;
    for (const auto& v : LayeringViolations(AllIncludes(), declared))
        ADD_FAILURE() << v;
}

// A subsystem folder left out of zanto_subsystem() would build its tests and
// ship missing from the plug-in.
TEST(Layering, EverySubsystemFolderIsDeclared) {
    const Uses declared = DeclaredUses();
    for (const auto& dir : kLayout) {
        if (!fs::exists(fs::path(ZANTO_SOURCE_DIR) / dir / "CMakeLists.txt")) continue;
        EXPECT_TRUE(declared.count(dir)) << dir << "/ is not declared with zanto_subsystem()";
    }
}

TEST(Layering, RefusesWhatBreaksTheRules) {
    const Uses declared = {{"shell", {}},
                           {"receivables", {"shell", "contracts", "goods_returns"}},
                           {"contracts", {"shell", "receivables"}},
                           {"goods_returns", {"shell", "receivables"}},
                           {"bankslip_component", {}}};
    struct Case {
        Include include;
        const char* refusal; // a part of the message, or nullptr when allowed
    };
    const Case cases[] = {
        // Headers: the shell and the own folder only, whatever the uses.
        {{"receivables/U_Titulo_Receber.h", "contracts/U_Contrato.h"}, "forward-declare"},
        {{"contracts/U_Contrato_Detalhe.h", "receivables/U_Titulo_Receber.h"}, "forward-declare"},
        {{"receivables/U_Titulo_Receber.h", "shell/C_EntryGrid2.h"}, nullptr},
        {{"receivables/U_Titulo_Receber.h", "receivables/U_Titulo_Receber_Detalhe.h"}, nullptr},
        {{"receivables/U_Titulo_Receber.h", "platform/ui/form.h"}, nullptr},
        // .cpp files: the declared uses, both ways of a cycle.
        {{"receivables/U_Titulo_Receber.cpp", "contracts/U_Contrato.h"}, nullptr},
        {{"contracts/U_Contrato.cpp", "receivables/U_Titulo_Receber.h"}, nullptr},
        {{"receivables/U_Titulo_Receber.cpp", "payables/U_Titulo_Pagar.h"},
         "does not declare that it uses payables"},
        {{"contracts/U_Contrato.cpp", "goods_returns/U_Devolucao.h"},
         "does not declare that it uses goods_returns"},
        {{"receivables/tests/U_Titulo_Receber_test.cpp", "payables/U_Titulo_Pagar.h"}, "does not declare"},
        {{"settlement/U_Baixa.cpp", "shell/U_FuncoesGerais.h"}, "does not declare that it uses shell"},
        // The platform, the stand-in, the bank collection component.
        {{"platform/ui/form.cpp", "shell/U_FuncoesGerais.h"}, "knows no subsystem"},
        {{"platform/db/query.h", "hostdb/hostdb.h"}, "knows no stand-in"},
        {{"shell/U_FuncoesGerais.cpp", "hostdb/hostdb.h"}, "only the host harness and tests"},
        {{"shell/tests/T_DemoFixture.h", "hostdb/hostdb.h"}, nullptr},
        {{"host/zanto_host.cpp", "hostdb/hostdb.h"}, nullptr},
        {{"bankslip_component/cbBoletoLayout.cpp", "platform/ui/form.h"},
         "only platform/core, platform/report"},
        {{"bankslip_component/cbBoletoLayout.cpp", "platform/report/report.h"}, nullptr},
        {{"bankslip_component/cbCobranca.cpp", "platform/io/arquivos.h"}, nullptr},
        {{"bankslip_component/cbCobranca.cpp", "platform/io/shell.h"}, "only platform/core, platform/report"},
        {{"bankslip_component/cbBanco.cpp", "shell/U_FuncoesTexto.h"}, "does not declare that it uses shell"},
    };
    for (const auto& c : cases) {
        auto found = LayeringViolations({c.include}, declared);
        std::string what = c.include.file + " -> " + c.include.target;
        if (!c.refusal) {
            EXPECT_TRUE(found.empty()) << what << ": " << (found.empty() ? "" : found[0]);
        } else {
            ASSERT_EQ(found.size(), 1u) << what;
            EXPECT_NE(found[0].find(c.refusal), std::string::npos) << what << ": " << found[0];
        }
    }
}

} // namespace
