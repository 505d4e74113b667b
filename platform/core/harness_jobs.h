// Jobs the host harness can run by name, besides the plug-in's exports.
//
// A plug-in registers its jobs with a static HarnessJobRegistration: the
// entry lasts as long as the module that holds the job's code, so loading
// the plug-in adds it and unloading it takes it away, as with screens. The
// five C exports stay the plug-in's only symbols; the harness finds a job
// here after the load.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

// The job's options by name without the leading "--" ("saida" → "x.pdf"),
// plus "db", the database file in use.
using HarnessOptions = std::map<std::string, std::string>;

struct HarnessJob {
    std::string name;
    std::string help; // one line for the harness's usage text
    // Writes what the caller should see to `out`; gives the exit status.
    std::function<int(const HarnessOptions& options, std::ostream& out)> run;
};

void RegisterHarnessJob(HarnessJob job);
// Takes the newest entry of that name away.
void UnregisterHarnessJob(std::string_view name);
// The newest entry of that name; null when none.
const HarnessJob* FindHarnessJob(std::string_view name);
std::vector<std::string> HarnessJobNames();

// What the host hands a job beyond its options, by name: a host screen it
// filled for the run ("TF_DevolucaoMercadoria"). Null when it gave none; the
// host takes it back (null) once the job has run.
void SetHarnessObject(std::string_view name, void* object);
void* FindHarnessObject(std::string_view name);

class HarnessJobRegistration {
public:
    explicit HarnessJobRegistration(HarnessJob job);
    ~HarnessJobRegistration();
    HarnessJobRegistration(const HarnessJobRegistration&) = delete;
    HarnessJobRegistration& operator=(const HarnessJobRegistration&) = delete;

private:
    std::string name_;
};

} // namespace zanto
