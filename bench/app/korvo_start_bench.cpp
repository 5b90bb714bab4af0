// Start-up to a usable window: korvo started as a process, timed from the
// spawn to its first idle after the main window has shown (the program
// writes the monotonic clock there and ends, KORVO_QUIT_AT_IDLE). The
// splash picture stays on the screen beside the start and is not waited
// for; the companion programs, which korvo starts once its start is over,
// are mostly not started by a run that ends at its first idle, so they
// seldom run beside the next start or the yardstick's. The yardstick, in
// the same iterations: an empty Qt main-window program (qt_empty_window)
// timed the same way. Offscreen on a screen of a user's size
// (user_screen.h), each start with its own runtime folder and
// section tag; a fresh home folder for every start, or one home used again.
// With a drawing on the command line (100,000 lines, korvo_bench_drawing),
// the start is timed to the idle after its open, beside the same start
// without it: what the drawing adds is its open alone.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "app/user_screen.h"
#include "bench_support.h"

extern char** environ;

namespace {

constexpr long kDrawingLines = 100000;

long long Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The environment of this process with `extra` (NAME=value) set over it.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extra) replaced = replaced || x.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced) out.push_back(entry);
    }
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

// Starts `program` (with `drawing` on its command line unless empty) with
// `env` and answers the nanoseconds from the spawn to the clock reading it
// left in `stamp`, or -1 when it did not end well.
double TimedStart(const char* program, const std::vector<std::string>& env, const std::string& stamp,
                  const std::string& drawing = std::string()) {
    std::remove(stamp.c_str());
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), drawing.empty() ? nullptr : const_cast<char*>(drawing.c_str()),
                    nullptr};
    const long long start = Now();
    // The platform plugin's warnings would bury the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    long long idle = 0;
    std::ifstream in(stamp);
    if (!(in >> idle)) return -1;
    return static_cast<double>(idle - start);
}

// The variables of one start: its screen (the platform string of
// user_screen.h), home, runtime folder, section tag and stamp.
std::vector<std::string> StartEnvironment(const std::string& screen, const std::string& home, const std::string& run,
                                          int n) {
    std::vector<std::string> extra = {
        "QT_QPA_PLATFORM=" + screen,
        "KORVO_HOME=" + home,
        "XDG_CONFIG_HOME=" + home + "/config",
        "XDG_RUNTIME_DIR=" + run,
        "KORVO_SHM_TAG=bench" + std::to_string(getpid()) + "_" + std::to_string(n),
        "KORVO_QUIT_AT_IDLE=" + run + "/idle",
    };
    std::ifstream fonts(KORVO_FONTCONFIG_FILE);
    if (fonts) extra.push_back(std::string("FONTCONFIG_FILE=") + KORVO_FONTCONFIG_FILE);
    return Environment(extra);
}

// Each iteration times `measured` (the iteration's time) and then `beside`
// (each answers nanoseconds, -1 for a start that failed), adding them up in
// `*measuredSum` and `*besideSum`; false, with the error set, when one
// failed.
template <typename Measured, typename Beside>
bool TimeSideBySide(benchmark::State& state, Measured measured, Beside beside, const char* measuredFailed,
                    const char* besideFailed, double* measuredSum, double* besideSum) {
    for (auto _ : state) {
        const double m = measured();
        const double b = beside();
        if (m < 0 || b < 0) {
            state.SkipWithError(m < 0 ? measuredFailed : besideFailed);
            return false;
        }
        state.SetIterationTime(m / 1e9);
        *measuredSum += m;
        *besideSum += b;
    }
    return true;
}

void StartUp(benchmark::State& state, bool freshHome) {
    const std::string root = bench::TemporaryFolder("korvo_start");
    const std::string run = root + "/run";
    mkdir(run.c_str(), 0700);
    const std::string screen = user_screen::UserScreenPlatform(root);
    if (screen.empty()) return state.SkipWithError("the screen's file could not be written");
    std::string home = root + "/home";
    int n = 0;
    if (!freshHome) {
        mkdir(home.c_str(), 0700);
        // One start makes the home what a user's is after the first run.
        if (TimedStart(KORVO_EXECUTABLE, StartEnvironment(screen, home, run, n++), run + "/idle") < 0) {
            state.SkipWithError("korvo did not start");
            return;
        }
    }
    double korvo = 0, yardstick = 0;
    const auto start = [&] {
        if (freshHome) {
            home = root + "/home" + std::to_string(n);
            mkdir(home.c_str(), 0700);
        }
        return TimedStart(KORVO_EXECUTABLE, StartEnvironment(screen, home, run, n), run + "/idle");
    };
    const auto empty = [&] {
        return TimedStart(QT_EMPTY_WINDOW, StartEnvironment(screen, root + "/qt", run, n++), run + "/idle");
    };
    if (!TimeSideBySide(state, start, empty, "korvo did not start", "the empty Qt program did not start", &korvo,
                        &yardstick)) {
        return;
    }
    state.counters["qt_empty_ms"] = yardstick / 1e6 / static_cast<double>(state.iterations());
    state.counters["ratio"] = korvo / yardstick;
}

void BM_KorvoStartFreshHome(benchmark::State& state) { StartUp(state, true); }
void BM_KorvoStartExistingHome(benchmark::State& state) { StartUp(state, false); }

// The start with the drawing on its command line, in a home used again,
// beside the same start without it in the same iterations.
void BM_KorvoStartWithDrawing(benchmark::State& state) {
    const std::string root = bench::TemporaryFolder("korvo_start_drawing");
    const std::string run = root + "/run", home = root + "/home", drawing = root + "/lines.zem";
    mkdir(run.c_str(), 0700);
    mkdir(home.c_str(), 0700);
    const std::string screen = user_screen::UserScreenPlatform(root);
    if (screen.empty()) return state.SkipWithError("the screen's file could not be written");
    // The test suite's pass only sees that the case runs.
    const long lines = bench::QuickRun() ? 1000 : kDrawingLines;
    const std::string make =
        std::string(KORVO_BENCH_DRAWING) + " " + std::to_string(lines) + " " + drawing + " >/dev/null";
    int n = 0;
    if (std::system(make.c_str()) != 0 ||
        TimedStart(KORVO_EXECUTABLE, StartEnvironment(screen, home, run, n++), run + "/idle") < 0) {
        state.SkipWithError("the drawing or the first start failed");
        return;
    }
    double with = 0, without = 0;
    const auto opening = [&] {
        return TimedStart(KORVO_EXECUTABLE, StartEnvironment(screen, home, run, n++), run + "/idle", drawing);
    };
    const auto bare = [&] {
        return TimedStart(KORVO_EXECUTABLE, StartEnvironment(screen, home, run, n++), run + "/idle");
    };
    if (!TimeSideBySide(state, opening, bare, "korvo did not start with the drawing", "korvo did not start", &with,
                        &without)) {
        return;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["without_drawing_ms"] = without / 1e6 / iterations;
    state.counters["drawing_adds_ms"] = (with - without) / 1e6 / iterations;
}

}  // namespace

BENCHMARK(BM_KorvoStartFreshHome)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(20));
BENCHMARK(BM_KorvoStartExistingHome)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(20));
BENCHMARK(BM_KorvoStartWithDrawing)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(10));
