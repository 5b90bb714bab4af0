// What the companions' start benchmarks share: the main program played in
// the benchmark's process (main_program_standin.h), a companion started
// through the link as korvo starts it and timed to the clock it writes at
// its first idle (KORVO_QUIT_AT_IDLE), and the yardstick, the empty Qt
// main-window program, timed the same way.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "bench_support.h"
#include "main_program_standin.h"

extern char** environ;

namespace bench {

inline long long Monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The clock a program wrote at its first idle; 0 while it has not.
inline long long WrittenClock(const std::string& path) {
    std::ifstream in(path);
    long long ns = 0;
    return in >> ns ? ns : 0;
}

// Until the started program (-1: any) has ended, the loop served for
// `step_ms` at a time meanwhile. The link reaps a companion it started as
// soon as it ends, in the loop: no child left to wait for is an end too.
inline bool Reaped(pid_t pid, int ms, int step_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        const pid_t ended = waitpid(pid, nullptr, WNOHANG);
        if (ended > 0 || (ended < 0 && errno == ECHILD)) return true;
        companion_link::PumpUntil([] { return false; }, step_ms);
    }
    return false;
}

// The folder of a program's path.
inline std::string Folder(const char* path) {
    const std::string p = path;
    return p.substr(0, p.rfind('/'));
}

// The main program that starts companions in a benchmark's process: a
// home and a runtime folder (the task list's files and the peers' sockets)
// of this run alone, named after `name`; the main program played as
// instance 7 (main_program_standin.h), which it stops playing when it goes;
// the companions looked for beside `program`; a file for their idle clock.
class CompanionStarter {
public:
    CompanionStarter(const std::string& name, const char* program) {
        UsePrivateHome((name + "_bench").c_str());
        static const std::string runtime = TemporaryFolder((name + "-run").c_str());
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        idle_ = TemporaryFolder((name + "-start").c_str()) + "/idle";
        failed_ = companion_link::PlayTheMainProgram(main_, 7);
        CPeerLink::SetProgramFolder(Folder(program));
    }
    ~CompanionStarter() { companion_link::StopPlayingTheMainProgram(); }
    CompanionStarter(const CompanionStarter&) = delete;
    CompanionStarter& operator=(const CompanionStarter&) = delete;

    // What could not be set up; empty when all is in place.
    const std::string& failed() const { return failed_; }

    // Task `task` started through the link as the main program starts it,
    // from WakeUpTask to the clock it writes at its first idle, in
    // nanoseconds; it then ends by itself (its slot cleared), which is
    // waited for (the loop served `step_ms` at a time) so that the next
    // start finds its slot free. -1 with `*failed` saying which step failed.
    double Start(int task, int step_ms, std::string* failed) {
        setenv("KORVO_QUIT_AT_IDLE", idle_.c_str(), 1);
        std::remove(idle_.c_str());
        const long long started = Monotonic();
        double ns = -1;
        if (CPeerLink().WakeUpTask(task, 1) != 1) {
            *failed = "did not start";
        } else if (!companion_link::PumpUntil([&] { return WrittenClock(idle_) != 0; }, 30000)) {
            *failed = "wrote no clock at its first idle";
        } else {
            ns = static_cast<double>(WrittenClock(idle_) - started);
            if (!Reaped(-1, 30000, step_ms)) {
                *failed = "did not end";
                ns = -1;
            }
        }
        unsetenv("KORVO_QUIT_AT_IDLE");
        return ns;
    }

private:
    companion_link::CMainWindow main_;
    std::string idle_;
    std::string failed_;
};

// The empty Qt program `program` from its spawn to the clock it writes to
// `idle` at its first idle, in nanoseconds (the loop served `step_ms` at a
// time while it runs); -1 when it did not end well.
inline double QtEmptyWindowStart(const std::string& program, const std::string& idle, int step_ms) {
    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) env.emplace_back(*e);
    env.push_back("KORVO_QUIT_AT_IDLE=" + idle);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    std::remove(idle.c_str());
    const long long started = Monotonic();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    if (!Reaped(pid, 30000, step_ms) || WrittenClock(idle) == 0) return -1;
    return static_cast<double>(WrittenClock(idle) - started);
}

}  // namespace bench
