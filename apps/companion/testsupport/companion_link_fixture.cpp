/*
 * Runs a real companion program against the main program played in the test process. SetUp puts up
 * the main window and the task table, then spawns the companion and, depending on wait_, waits for
 * its hello or ready record; TearDown stops the companion before it takes the table away. The
 * companion's messages arrive through the test's own loop, so the timed waits pump it rather than
 * block.
 */
#include "companion_link_fixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/sharedmem.h"

extern char** environ;

namespace companion_link {

void SuppressLibraryLeaks(const std::string& program) {
    static bool done = false;
    if (done) return;
    done = true;
    const char* base = std::getenv("KORVO_TEST_TMP");
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is kept;
    // "/bin/plotdrv" gives "plotdrv".
    const std::string name = program.substr(program.rfind('/') + 1);
    const std::string file = std::string(base != nullptr ? base : "/tmp") + "/" + name + ".lsan";
    if (FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fputs("leak:libfontconfig.so\nleak:libdbus-1.so\n", out);
        std::fclose(out);
    }
    setenv("LSAN_OPTIONS", ("suppressions=" + file).c_str(), 1);
}

pid_t Start(const std::string& program, const std::vector<std::string>& args) {
    SuppressLibraryLeaks(program);
    std::vector<char*> argv;
    std::string path = program;
    argv.push_back(path.data());
    // posix_spawn wants writable char pointers. The vector is complete before its strings are
    // pointed at, so none of them moves afterwards.
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

int ExitStatus(pid_t pid, int ms) {
    int status = 0;
    pid_t ended = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Without a window of its own the loop does not wait: the pause is here.
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end) {
        PumpUntil([] { return false; }, 20);
        usleep(5000);
    }
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An ended child is reaped here and its status dropped: call ExitStatus first where the status
// matters.
bool Alive(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

bool EndSentByAnotherCompanion(ProgramRole role, int slot, HWND to) {
    const pid_t other = fork();
    if (other < 0) return false;
    if (other == 0) {
        SetProgramRole(role);
        const HWND own = (static_cast<HWND>(role) << 24) | 1;
        CPeerLink::task[slot] = own;
        CPeerLink link;
        link.SetTaskList();
        const int sent = link.SendCode(kMsgDdeTerminate, to, own);
        usleep(500 * 1000);  // alive while the frame is checked against its sender
        // _exit skips the exit handlers and the unwritten stdio buffers that the child inherited
        // through fork.
        _exit(sent == 1 ? 0 : 1);
    }
    int status = 0;
    // PumpUntil asks once more after its loop; by then the child is reaped and waitpid gives -1,
    // which still counts as done.
    PumpUntil([&] { return waitpid(other, &status, WNOHANG) != 0; });
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void LinkTest::SetUp() {
    const std::string failed = PlayTheMainProgram(main_, instance_);
    ASSERT_TRUE(failed.empty()) << failed;
    BeforeStart();
    // A failed ASSERT in BeforeStart returns from that function alone, so the failure has to be
    // looked for here.
    if (HasFatalFailure()) return;
    pid_ = Start(program_, {std::to_string(instance_)});
    ASSERT_GT(pid_, 0);
    switch (wait_) {
        case Wait::kReady:
            // Hello, the link's 996 to it, and the ready record that answers it.
            ASSERT_TRUE(PumpUntil([&] { return main_.Readies() == 1; }));
            ASSERT_EQ(main_.hellos.size(), 1u);
            break;
        case Wait::kHello:
            ASSERT_TRUE(PumpUntil([&] { return !main_.hellos.empty(); }));
            break;
        case Wait::kNothing:
            return;
    }
    window_ = main_.hellos[0];
}

void LinkTest::StopCompanion() {
    // The sign is tested because kill with -1 would signal every process the user may reach; the
    // -1 set below makes a second call do nothing.
    if (pid_ > 0 && Alive(pid_)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        // The killed companion's own sections stay until a user of its
        // runtime folder clears them.
        RemoveUnusedSections();
    }
    pid_ = -1;
}

void LinkTest::TearDown() {
    StopCompanion();
    StopPlayingTheMainProgram();
}

}  // namespace companion_link
