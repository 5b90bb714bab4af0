// korvo started as a user starts it, timed from outside (bench/user-feel.sh):
//
//   korvo_outside_run <drawing | - | --splash> ...
//
// For each drawing argument, korvo (the program beside this one) is started with the
// drawing on its command line ("-": none), offscreen on a screen of a
// user's size (user_screen.h, its maximised window 1920 x 1080), and runs until its
// first idle after the main window has shown, where it writes the monotonic
// clock and ends (KORVO_QUIT_AT_IDLE). Each argument is started three times
// in a row, and one line for it goes to the standard output:
//
//   drawing=<argument> splash=<capped | shipped> idle_ms=<spawn to the idle stamp, the median>
//   peak_rss_kb=<ru_maxrss, the largest>
//
// One start is one sample of a machine that other work shares: a start
// that another process held off for a while (seen: 343 and 840 ms for the
// same drawing a minute apart) decided the row alone, against a yardstick
// that is the median of its own three. The peak is the program's own
// resident set (wait4), the pages of the drawing stores' shared sections it
// touched among them. Every start of one
// call shares a private home folder, runtime folder and section tag, made
// what a user's are after a first run by one untimed start without a drawing,
// and removed at the end; nothing of the user's korvo is read or touched.
// The splash picture's fixed wait is capped at 0 (KORVO_SLEEP_LIMIT_MS), as
// in the start benchmark; the starts after --splash have the program's own
// wait, as shipped.
// Ends 0 when every start ended well and left its stamp, 1 otherwise.
#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/user_screen.h"

extern char** environ;

namespace {

long long Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// korvo in the folder of this program.
std::string Korvo() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "korvo";
    self[n] = '\0';
    return (std::filesystem::path(self).parent_path() / "korvo").string();
}

// This process's environment with `extra` (NAME=value) set over it.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& x : extra) replaced = replaced || x.compare(0, name.size(), name) == 0;
        if (!replaced) out.push_back(entry);
    }
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

// The companions korvo started live on after it, writing in the private
// home and runtime folder: every descendant is reaped (this program is their
// subreaper) before the next start is timed or the folder is removed. False
// when one is still running after ten seconds.
bool ReapCompanions() {
    const long long deadline = Now() + 10LL * 1000000000LL;
    for (;;) {
        const pid_t pid = waitpid(-1, nullptr, WNOHANG);
        if (pid > 0) continue;
        if (pid < 0) return errno == ECHILD;
        if (Now() > deadline) {
            std::fprintf(stderr, "korvo_outside_run: a companion korvo started did not end\n");
            return false;
        }
        const timespec pause{0, 2 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

struct Start {
    bool ok = false;
    double idle_ms = 0;
    long peak_rss_kb = 0;
};

constexpr int kStartsEach = 3;

Start StartOnce(const std::string& korvo, const std::string& drawing, const std::vector<std::string>& env,
                const std::string& stamp) {
    Start result;
    std::remove(stamp.c_str());
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    std::vector<char*> argv = {const_cast<char*>(korvo.c_str())};
    if (!drawing.empty()) argv.push_back(const_cast<char*>(drawing.c_str()));
    argv.push_back(nullptr);
    // The platform plugin's warnings would bury the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const long long spawned_at = Now();
    const int spawned = posix_spawn(&pid, korvo.c_str(), &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "korvo_outside_run: %s could not be started: %s\n", korvo.c_str(), std::strerror(spawned));
        return result;
    }
    int status = 0;
    rusage usage{};
    const bool ended = wait4(pid, &status, 0, &usage) == pid;
    if (!ReapCompanions()) return result;
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "korvo_outside_run: korvo did not end well with %s\n",
                     drawing.empty() ? "no drawing" : drawing.c_str());
        return result;
    }
    long long idle = 0;
    std::ifstream in(stamp);
    if (!(in >> idle) || idle < spawned_at) {
        std::fprintf(stderr, "korvo_outside_run: korvo left no idle stamp\n");
        return result;
    }
    result.ok = true;
    result.idle_ms = static_cast<double>(idle - spawned_at) / 1e6;
    result.peak_rss_kb = usage.ru_maxrss;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    // Each start: its drawing ("" for none) and whether the splash waits.
    std::vector<std::pair<std::string, bool>> starts;
    bool splash = false, known = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--splash") {
            splash = true;
        } else if (a.size() > 1 && a[0] == '-') {
            known = false;
        } else {
            starts.emplace_back(a == "-" ? std::string() : a, splash);
        }
    }
    if (!known || starts.empty()) {
        std::fprintf(stderr, "usage: %s <drawing | - | --splash> ...\n", argv[0]);
        return 2;
    }
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const char* tmp = std::getenv("TMPDIR");
    std::string root = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/korvo-outside-XXXXXX";
    if (mkdtemp(root.data()) == nullptr) {
        std::fprintf(stderr, "korvo_outside_run: no private folder: %s\n", std::strerror(errno));
        return 1;
    }
    const std::string home = root + "/home", run = root + "/run";
    mkdir(home.c_str(), 0700);
    mkdir(run.c_str(), 0700);
    const std::string stamp = run + "/idle";
    const std::string screen = user_screen::UserScreenPlatform(root);
    if (screen.empty()) {
        std::fprintf(stderr, "korvo_outside_run: the screen's file could not be written in %s\n", root.c_str());
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        return 1;
    }
    std::vector<std::string> extra = {
        "QT_QPA_PLATFORM=" + screen,
        "KORVO_HOME=" + home,
        "XDG_CONFIG_HOME=" + home + "/config",
        "XDG_RUNTIME_DIR=" + run,
        "KORVO_SHM_TAG=outside" + std::to_string(getpid()),
        "KORVO_QUIT_AT_IDLE=" + stamp,
    };
    const std::vector<std::string> shipped = Environment(extra);
    extra.push_back("KORVO_SLEEP_LIMIT_MS=0");
    const std::vector<std::string> capped = Environment(extra);
    const std::string korvo = Korvo();
    bool ok = StartOnce(korvo, "", capped, stamp).ok;
    for (size_t i = 0; ok && i < starts.size(); ++i) {
        const std::string& drawing = starts[i].first;
        std::vector<double> idle;
        long peak = 0;
        for (int n = 0; ok && n < kStartsEach; ++n) {
            const Start s = StartOnce(korvo, drawing, starts[i].second ? shipped : capped, stamp);
            ok = s.ok;
            idle.push_back(s.idle_ms);
            peak = std::max(peak, s.peak_rss_kb);
        }
        if (ok) {
            std::sort(idle.begin(), idle.end());
            std::printf("drawing=%s splash=%s idle_ms=%.1f peak_rss_kb=%ld\n", drawing.empty() ? "-" : drawing.c_str(),
                        starts[i].second ? "shipped" : "capped", idle[idle.size() / 2], peak);
            std::fflush(stdout);
        }
    }
    std::error_code error;
    std::filesystem::remove_all(root, error);
    if (error) {
        std::fprintf(stderr, "korvo_outside_run: %s could not be removed: %s\n", root.c_str(), error.message().c_str());
        ok = false;
    }
    return ok ? 0 : 1;
}
