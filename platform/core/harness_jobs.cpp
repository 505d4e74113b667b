#include "platform/core/harness_jobs.h"

#include <iterator>

namespace zanto {

namespace {

std::vector<HarnessJob>& Registry() {
    static std::vector<HarnessJob> jobs;
    return jobs;
}

} // namespace

void RegisterHarnessJob(HarnessJob job) { Registry().push_back(std::move(job)); }

void UnregisterHarnessJob(std::string_view name) {
    auto& r = Registry();
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if (it->name == name) {
            r.erase(std::next(it).base());
            return;
        }
}

const HarnessJob* FindHarnessJob(std::string_view name) {
    const auto& r = Registry();
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::vector<std::string> HarnessJobNames() {
    std::vector<std::string> names;
    for (const auto& j : Registry())
        names.push_back(j.name);
    return names;
}

HarnessJobRegistration::HarnessJobRegistration(HarnessJob job) : name_(job.name) {
    RegisterHarnessJob(std::move(job));
}

HarnessJobRegistration::~HarnessJobRegistration() { UnregisterHarnessJob(name_); }

} // namespace zanto
