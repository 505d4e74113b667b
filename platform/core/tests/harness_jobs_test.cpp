// The harness's job registry: the newest entry of a name wins, and a
// registration's entry goes with it.
#include "platform/core/harness_jobs.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zanto {
namespace {

// Builds a job whose run writes its status and returns it, so the number Executa gets back tells
// which registration answered.
HarnessJob Job(std::string name, int status) {
    return {std::move(name), "", [status](const HarnessOptions&, std::ostream& out) {
                out << status;
                return status;
            }};
}

// Runs the job found under name with default options and discards its output; returns -1 when no
// job has that name.
int Executa(std::string_view name) {
    std::ostringstream out;
    const HarnessJob* j = FindHarnessJob(name);
    return j ? j->run({}, out) : -1;
}

// Registrations nest like a stack: an inner one with the same name hides the outer, and its
// destructor brings the outer one back.
TEST(HarnessJobs, NewestWinsAndGoesWithItsRegistration) {
    EXPECT_EQ(FindHarnessJob("teste"), nullptr);
    {
        HarnessJobRegistration first(Job("teste", 1));
        EXPECT_EQ(Executa("teste"), 1);
        {
            HarnessJobRegistration second(Job("teste", 2));
            EXPECT_EQ(Executa("teste"), 2);
            HarnessJobRegistration other(Job("outro", 3));
            EXPECT_EQ(Executa("outro"), 3);
        }
        EXPECT_EQ(Executa("teste"), 1) << "the older entry again";
        EXPECT_EQ(FindHarnessJob("outro"), nullptr);
    }
    EXPECT_EQ(FindHarnessJob("teste"), nullptr);
    // Once every registration is gone, no names remain listed.
    EXPECT_TRUE(HarnessJobNames().empty());
}

TEST(HarnessJobs, TheHostsObjectsByNameUntilTakenBack) {
    int tela = 0, outra = 0;
    EXPECT_EQ(FindHarnessObject("TF_Tela"), nullptr);
    SetHarnessObject("TF_Tela", &tela);
    SetHarnessObject("TF_Outra", &outra);
    EXPECT_EQ(FindHarnessObject("TF_Tela"), &tela);
    SetHarnessObject("TF_Tela", &outra);
    EXPECT_EQ(FindHarnessObject("TF_Tela"), &outra) << "the newer object replaces the older";
    // Setting null takes the name back, so the registry keeps no pointer to this test's locals.
    SetHarnessObject("TF_Tela", nullptr);
    SetHarnessObject("TF_Outra", nullptr);
    EXPECT_EQ(FindHarnessObject("TF_Tela"), nullptr);
    EXPECT_EQ(FindHarnessObject("TF_Outra"), nullptr);
}

} // namespace
} // namespace zanto
