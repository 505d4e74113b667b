/*
 * Keeps two process-wide tables in function-local statics built on first use. The first is a job
 * list searched from its newest end, so a later job of the same name shadows an earlier one until
 * it is unregistered. The second is a map from names to host object pointers.
 * HarnessJobRegistration ties a list entry to its own lifetime. Nothing is locked.
 */
#include "platform/core/harness_jobs.h"

#include <iterator>
#include <map>

namespace zanto {

namespace {

std::vector<HarnessJob>& Registry() {
    static std::vector<HarnessJob> jobs;
    return jobs;
}

// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, void*, std::less<>>& Objects() {
    static std::map<std::string, void*, std::less<>> objects;
    return objects;
}

} // namespace

void SetHarnessObject(std::string_view name, void* object) {
    auto& o = Objects();
    // A null pointer removes the name instead of storing null.
    if (object)
        o.insert_or_assign(std::string(name), object);
    else if (auto it = o.find(name); it != o.end())
        o.erase(it);
}

void* FindHarnessObject(std::string_view name) {
    const auto& o = Objects();
    auto it = o.find(name);
    return it == o.end() ? nullptr : it->second;
}

void RegisterHarnessJob(HarnessJob job) { Registry().push_back(std::move(job)); }

void UnregisterHarnessJob(std::string_view name) {
    auto& r = Registry();
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if (it->name == name) {
            // std::next(it).base() is the forward iterator to the same element that it points at.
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

// The name is copied before the job is moved into the registry, so the destructor can still find
// it.
HarnessJobRegistration::HarnessJobRegistration(HarnessJob job) : name_(job.name) {
    RegisterHarnessJob(std::move(job));
}

HarnessJobRegistration::~HarnessJobRegistration() { UnregisterHarnessJob(name_); }

} // namespace zanto
