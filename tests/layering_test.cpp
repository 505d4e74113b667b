// The dependency rule, checked on the sources: platform/ includes no
// subsystem header, and only the host harness and tests include hostdb/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kSubsystems = {
    "shell/",         "receivables/",        "payables/",       "contracts/",
    "settlement/",    "bankslip_component/", "bankslip_issue/", "payment_modalities/",
    "goods_returns/", "webservice_bindings/"};

struct Include {
    std::string file; // relative to the source root
    std::string target;
};

std::vector<Include> AllIncludes() {
    std::vector<Include> out;
    const fs::path root = ZANTO_SOURCE_DIR;
    const std::regex inc(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const auto& p = it->path();
        std::string rel = fs::relative(p, root).generic_string();
        if (it->is_directory() && (rel.rfind("build", 0) == 0 || rel[0] == '.')) {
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

// Benchmarks are measuring harnesses: like tests, they may build their data on the stand-in.
bool IsTest(const std::string& rel) {
    return rel.find("/tests/") != std::string::npos || rel.rfind("tests/", 0) == 0 ||
           rel.find("/bench/") != std::string::npos;
}

} // namespace

TEST(Layering, PlatformKnowsNoSubsystem) {
    for (const auto& i : AllIncludes()) {
        if (i.file.rfind("platform/", 0) != 0) continue;
        for (const auto& s : kSubsystems)
            EXPECT_NE(i.target.rfind(s, 0), 0u) << i.file << " includes " << i.target;
        EXPECT_NE(i.target.rfind("hostdb/", 0), 0u) << i.file << " includes " << i.target;
    }
}

TEST(Layering, OnlyHostAndTestsUseTheStandIn) {
    for (const auto& i : AllIncludes()) {
        if (i.target.rfind("hostdb/", 0) != 0) continue;
        bool allowed = i.file.rfind("hostdb/", 0) == 0 || i.file.rfind("host/", 0) == 0 || IsTest(i.file);
        EXPECT_TRUE(allowed) << i.file << " includes " << i.target;
    }
}

TEST(Layering, BankCollectionComponentUsesOnlyCoreAndReports) {
    for (const auto& i : AllIncludes()) {
        if (i.file.rfind("bankslip_component/", 0) != 0 || IsTest(i.file)) continue;
        if (i.target.rfind("platform/", 0) != 0) continue;
        bool allowed = i.target.rfind("platform/core/", 0) == 0 || i.target.rfind("platform/report/", 0) == 0;
        EXPECT_TRUE(allowed) << i.file << " includes " << i.target;
    }
}
