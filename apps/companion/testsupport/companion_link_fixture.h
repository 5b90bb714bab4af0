// A companion program as a process, with the test as its main program
// (its window and the instance's task table, main_program_standin.h): the
// companion's start, end and exit status.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "main_program_standin.h"

namespace companion_link {

// The companion's fonts come from fontconfig, which keeps its cache to the
// end of a process: not the program's to free. The suppressions file is
// named after `program`'s file name.
void SuppressLibraryLeaks(const std::string& program);

// `program` started with `args`; -1 when it could not be.
pid_t Start(const std::string& program, const std::vector<std::string>& args);

// The exit status of `pid` once it ended (the loop served meanwhile); -1
// when it has not ended in time (it is then killed) or died of a signal.
int ExitStatus(pid_t pid, int ms = 15000);

bool Alive(pid_t pid);

// Another companion of the instance (a forked process in `role`, in its slot
// `slot`) sends the end to `to`: true when it was sent and the sender ended
// well.
bool EndSentByAnotherCompanion(ProgramRole role, int slot, HWND to);

// The companion started as instance `instance` of the main program this
// test plays: its task table made with the test's window in korvo's slot.
// SetUp waits for what `wait_` names; TearDown kills a companion still
// running and removes the sections it left.
class LinkTest : public ::testing::Test {
protected:
    enum class Wait { kReady, kHello, kNothing };
    LinkTest(std::string program, int instance) : program_(std::move(program)), instance_(instance) {}

    void SetUp() override;
    void TearDown() override;
    // Kills the companion when it still runs and removes the sections it
    // left (TearDown does it first).
    void StopCompanion();
    // Runs after the task table is made, before the companion starts.
    virtual void BeforeStart() {}

    std::string program_;
    int instance_;
    Wait wait_ = Wait::kReady;
    CMainWindow main_;
    pid_t pid_ = -1;
    HWND window_ = kNoWindow;
};

}  // namespace companion_link
