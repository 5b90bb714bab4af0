// The manager as a process, with this test as its main program: its
// command line, its slot and hello, the sections it attaches to, requests
// answered over the real link, and the ends it takes and those it must not.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <dirent.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "PeerLink/dde_records.h"
#include "companion_link_fixture.h"
#include "partexchange/library_records.h"
#include "platform/home.h"
#include "platform/wnd_backend.h"
#include "workset/workset.h"

// Runs the manager as a child process and judges it from outside: by its exit status, the task
// list and the records that come back over the link. The fixture writes the table file before the
// start, then sends records from the window of main_ and pumps until the expected answer is in.
// CPeerLink::task is a static table shared by all link objects, so a test calls GetTaskList before
// reading a slot. The last test spawns korvo itself and follows both programs by their socket
// names alone.
extern char** environ;

namespace link_test {

namespace {

using namespace companion_link;

constexpr int kInstance = 6;

pid_t Start(const std::vector<std::string>& args) { return companion_link::Start(LIBMANAGER_EXECUTABLE, args); }

void SuppressLibraryLeaks() { companion_link::SuppressLibraryLeaks(LIBMANAGER_EXECUTABLE); }

// The table only points at the two local vectors, so it has to be written out before this function
// returns.
void WriteTable() {
    std::vector<GROUP_REC> groups(2);
    std::vector<LAYER_REC> layers(3);
    for (GROUP_REC& g : groups) g.scale_x = g.scale_y = 1.0;
    _TABLE table;
    std::memset(&table, 0, sizeof table);
    table.head.groups = 2;
    table.head.layers = 3;
    table.group = groups.data();
    table.layer = layers.data();
    std::string path;
    ASSERT_TRUE(HomePath(kTableHandOverFile, &path));
    // Makes each parent folder in turn: "/a/b/c" gives "/a", then "/a/b", and the file name itself
    // is left out. The search starts at 1 to pass over the leading slash. Results of mkdir are
    // ignored because a folder may already exist; the write below is what is checked.
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        ::mkdir(path.substr(0, at).c_str(), 0700);
    }
    ASSERT_TRUE(library_records::WriteTableFile(path, table, nullptr));
}

TEST(LibmanagerCommandLine, AnythingButABareNumberEndsWithStatusTwo) {
    // In order: no argument, no digit, one number too many, and a number with a sign.
    const std::vector<std::vector<std::string>> lines = {{}, {"x"}, {"7", "8"}, {"-3"}};
    for (const auto& line : lines) {
        const pid_t pid = Start(line);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(ExitStatus(pid), 2) << (line.empty() ? "(none)" : line[0]);
    }
}

class LibmanagerLink : public LinkTest {
protected:
    LibmanagerLink() : LinkTest(LIBMANAGER_EXECUTABLE, kInstance) { wait_ = Wait::kHello; }
    void BeforeStart() override {
        if (with_work_buffer_) {
            ASSERT_EQ(work_.AllocateMemory(("WorkList." + std::to_string(kInstance)).c_str()), 1);
        }
        WriteTable();
    }
    void SetUp() override {
        LinkTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be asked for here.
        if (HasFatalFailure()) return;
        CPeerLink().GetTaskList();
        ASSERT_EQ(CPeerLink::task[kSlotLibManager], window_);
    }
    void TearDown() override {
        // The manager is stopped first, so the work buffer is not freed while it still runs.
        StopCompanion();
        if (with_work_buffer_) work_.FreeMemory();
        LinkTest::TearDown();
    }
    // True means only that the link took the record; an answer has to be awaited with PumpUntil.
    bool Send(const DDE_BUF& record) {
        CPeerLink link;
        return link.SendText(kMsgDdeData, window_, main_.m_hWnd, &record) == 1;
    }

    CWorkList work_;
    bool with_work_buffer_ = true;
};

TEST_F(LibmanagerLink, ALibraryRequestIsServedWithTheWorkBufferAttachedAndAForeignEndChangesNothing) {
    ASSERT_TRUE(Send(DdeRecord(700, 947, 5)));
    ASSERT_TRUE(PumpUntil([&] { return main_.Got(700, 947, 22); })) << "the mode notice of the call";
    EXPECT_FALSE(main_.Got(700, 323, 6));
    // Another companion of the instance sends the end.
    ASSERT_TRUE(EndSentByAnotherCompanion(ProgramRole::kPlotDrv, kSlotPlotDrv, window_));
    // 703 is sent in full before 705, so once the answer to 705 is in, an answer to 703 should
    // have come too. That gives the check for its absence below its meaning.
    ASSERT_TRUE(Send(DdeRecord(703, 0, 5)));
    ASSERT_TRUE(Send(DdeRecord(703, 902, 23)));
    ASSERT_TRUE(Send(DdeRecord(705, 0, 5)));
    ASSERT_TRUE(Send(DdeRecord(705, 901, 23)));
    ASSERT_TRUE(PumpUntil([&] { return main_.Got(705, 901, 6); })) << "still attached and serving";
    EXPECT_FALSE(main_.Got(703, 902, 6)) << "a call's decide with no object named sends nothing";
    EXPECT_TRUE(Alive(pid_));
}

TEST_F(LibmanagerLink, TheMainProgramsEndEndsItWithoutAReplyAndItsSlotCleared) {
    ASSERT_EQ(CPeerLink().SendCode(kMsgDdeTerminate, window_, main_.m_hWnd), 1);
    EXPECT_EQ(ExitStatus(pid_), 0);
    // ExitStatus has already collected the process, so the teardown must not find its pid here.
    pid_ = -1;
    EXPECT_TRUE(main_.pokes.empty());
    CPeerLink().GetTaskList();
    EXPECT_EQ(CPeerLink::task[kSlotLibManager], kNoWindow);
}

TEST_F(LibmanagerLink, ItEndsWhenTheMainProgramIsGone) {
    // No end is sent in this case: the main program's slot is emptied in the local table and
    // published, and the manager has to notice that by itself.
    CPeerLink::task[kSlotKorvo] = kNoWindow;
    ASSERT_EQ(CPeerLink().SetTaskList(), 1);
    EXPECT_EQ(ExitStatus(pid_), 0);
    pid_ = -1;
    CPeerLink().GetTaskList();
    EXPECT_EQ(CPeerLink::task[kSlotLibManager], kNoWindow);
}

// Started while the main program has no work buffer.
class LibmanagerLinkNoWorkBuffer : public LibmanagerLink {
protected:
    void SetUp() override {
        // Must come before the base SetUp, because the flag decides in BeforeStart whether the
        // buffer is allocated, and again in TearDown whether it is freed.
        with_work_buffer_ = false;
        LibmanagerLink::SetUp();
    }
};

TEST_F(LibmanagerLinkNoWorkBuffer, ItStillStartsAndAnswersLibraryRequestsWithTheCancel) {
    ASSERT_TRUE(Send(DdeRecord(702, 40, 5)));
    ASSERT_TRUE(PumpUntil([&] { return main_.Got(702, 323, 6); }));
    // With the buffer attached, the notice would repeat the request's code with kind 22, as 947
    // does in the first link test.
    EXPECT_FALSE(main_.Got(702, 40, 22));
    EXPECT_TRUE(Alive(pid_));
}

// The sockets of the instance's programs in the runtime folder: "<n>.<slot>".
std::vector<std::string> Sockets(const char* slotSuffix) {
    std::vector<std::string> found;
    DIR* folder = opendir(CPeerLink::RuntimeFolder().c_str());
    if (folder == nullptr) return found;
    while (dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        const size_t dot = name.rfind('.');
        // The whole ending is compared: for ".1", "12.1" matches and "12.10" does not. A name
        // starting with its only dot has no instance number and is passed over.
        if (dot != std::string::npos && dot > 0 && name.substr(dot) == slotSuffix) found.push_back(name);
    }
    closedir(folder);
    return found;
}

// The condition is tested before the clock, so it runs at least once, and the wait can overrun by
// about one 50 ms pause.
bool WaitFor(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        usleep(50 * 1000);
    }
}

// The real korvo as the main program: it starts the manager beside itself
// at its start, and its end ends the manager, whose slot is then empty.
TEST(LibmanagerWithKorvo, ItStartsWithKorvoAndEndsWithIt) {
    SuppressLibraryLeaks();
    // Sockets left by programs killed before (another case in this process).
    const std::vector<std::string> before = Sockets(".1");
    auto korvoSocket = [&before]() -> std::string {
        for (const std::string& s : Sockets(".1")) {
            if (std::find(before.begin(), before.end(), s) == before.end()) return s;
        }
        return std::string();
    };
    auto managerUp = [](const std::string& instance) {
        const std::vector<std::string> up = Sockets(".0");
        return std::find(up.begin(), up.end(), instance + ".0") != up.end();
    };
    std::string program = KORVO_EXECUTABLE;
    char* argv[] = {program.data(), nullptr};
    pid_t korvo = -1;
    ASSERT_EQ(posix_spawn(&korvo, program.c_str(), nullptr, nullptr, argv, environ), 0);
    std::string instance;
    const bool started = WaitFor(
        [&] {
            const std::string own = korvoSocket();
            // "12.1" gives instance "12", and the manager must then show up as "12.0". While there
            // is no new socket the instance is empty, and the test for an empty name keeps
            // managerUp from being asked.
            instance = own.substr(0, own.rfind('.'));
            return !own.empty() && managerUp(instance);
        },
        60000);
    // The assertion below leaves the test at once, so korvo is killed first or it would go on
    // running.
    if (!started) kill(korvo, SIGKILL);
    ASSERT_TRUE(started) << "the manager's socket beside korvo's";
    ASSERT_EQ(kill(korvo, SIGTERM), 0);
    int status = 0;
    // WNOHANG keeps waitpid from blocking, which would defeat the time limit. The call that
    // returns the pid also collects the process and ends the wait.
    ASSERT_TRUE(WaitFor([&] { return waitpid(korvo, &status, WNOHANG) == korvo; }, 30000));
    // The manager is korvo's child, not this test's, so waitpid cannot be used and its end is read
    // from the socket's disappearance.
    EXPECT_TRUE(WaitFor([&] { return !managerUp(instance); }, 15000)) << "the manager ended and cleared slot 0";
}

}  // namespace

}  // namespace link_test
