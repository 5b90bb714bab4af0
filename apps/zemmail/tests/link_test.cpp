// The mail program as a process, with this test as its main program: the
// hello and its answers, the ends the main program asks for or causes, and
// those it must not take.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "PeerLink/dde_records.h"
#include "platform/wnd_backend.h"

extern char** environ;

namespace {

constexpr int kInstance = 5;

class CMainWindow : public CWnd {
public:
    std::vector<HWND> hellos;
    std::vector<DDE_BUF> pokes;

    LRESULT OnHello(WPARAM w, LPARAM l) {
        hellos.push_back(static_cast<HWND>(w));
        CPeerLink().ReceiveCode(kMsgDdeInitiate, l, static_cast<HWND>(w), m_hWnd);
        return 1;
    }
    LRESULT OnPoke(WPARAM, LPARAM l) {
        DDE_BUF record;
        CPeerLink().ReceiveText(kMsgDdePoke, l, &record);
        pokes.push_back(record);
        return 1;
    }
    void OnTimer(UINT) {}  // keeps the loop looking at its deadline
    int Readies() const {
        int count = 0;
        for (const DDE_BUF& r : pokes) {
            count += r.length == 16 && r.command == kTaskPlotDrv && r.code == kDdeCodeReady && r.kind == kDdeKindEvent;
        }
        return count;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWindow, CWnd)
    ON_MESSAGE(kMsgDdeInitiate, OnHello)
    ON_MESSAGE(kMsgDdePoke, OnPoke)
    ON_WM_TIMER()
END_MESSAGE_MAP()

bool PumpUntil(const std::function<bool()>& done, int ms = 15000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    PumpMessagesUntil([&] { return done() || std::chrono::steady_clock::now() > end; });
    return done();
}

// The program's fonts come from fontconfig, which keeps its cache to the
// end of a process: not the program's to free.
void SuppressLibraryLeaks() {
    static bool done = false;
    if (done) return;
    done = true;
    const char* base = std::getenv("KORVO_TEST_TMP");
    const std::string file = std::string(base != nullptr ? base : "/tmp") + "/zemmail.lsan";
    if (FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fputs("leak:libfontconfig.so\nleak:libdbus-1.so\n", out);
        std::fclose(out);
    }
    setenv("LSAN_OPTIONS", ("suppressions=" + file).c_str(), 1);
}

pid_t Start(const std::vector<std::string>& args) {
    SuppressLibraryLeaks();
    std::vector<char*> argv;
    std::string program = ZEMMAIL_EXECUTABLE;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// The exit status of `pid` once it ended (the loop served meanwhile); -1
// when it has not ended in time (it is then killed) or died of a signal.
int ExitStatus(pid_t pid, int ms = 15000) {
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

bool Alive(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

HWND MailWindow() {
    CPeerLink().GetTaskList();
    return CPeerLink::task[kSlotZemMail];
}

TEST(ZemmailCommandLine, AnythingButABareNumberEndsWithStatusTwo) {
    const std::vector<std::vector<std::string>> lines = {{}, {"x"}, {"7", "8"}, {"-3"}};
    for (const auto& line : lines) {
        const pid_t pid = Start(line);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(ExitStatus(pid), 2) << (line.empty() ? "(none)" : line[0]);
    }
}

TEST(ZemmailLinkAlone, WithoutAMainProgramItEndsAtOnce) {
    const pid_t pid = Start({std::to_string(kInstance)});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(ExitStatus(pid), 0);
}

class ZemmailLink : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramRole(ProgramRole::kKorvo);
        ASSERT_TRUE(main_.Create(nullptr, "main", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
        main_.SetTimer(1, 20);
        CPeerLink link;
        ASSERT_EQ(link.AllocateMemory(("TaskList." + std::to_string(kInstance)).c_str()), 1);
        CPeerLink::task[kSlotKorvo] = main_.m_hWnd;
        ASSERT_EQ(link.SetTaskList(), 1);
        CPeerLink::Pwnd = &main_;
        pid_ = Start({std::to_string(kInstance)});
        ASSERT_GT(pid_, 0);
        // Hello, the link's 996 to it, and the ready record that answers it.
        ASSERT_TRUE(PumpUntil([&] { return main_.Readies() == 1; }));
        ASSERT_EQ(main_.hellos.size(), 1u);
        window_ = main_.hellos[0];
        ASSERT_EQ(MailWindow(), window_);
    }
    void TearDown() override {
        if (pid_ > 0 && Alive(pid_)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        CPeerLink().FreeMemory();
        CPeerLink::Pwnd = nullptr;
        DestroyAllWindows();
    }

    CMainWindow main_;
    pid_t pid_ = -1;
    HWND window_ = kNoWindow;
};

TEST_F(ZemmailLink, EveryAcknowledgementIsAnsweredWithOneReadyRecord) {
    CPeerLink link;
    ASSERT_EQ(link.SendCode(kMsgDdeAck, window_, main_.m_hWnd), 1);
    ASSERT_EQ(link.SendCode(kMsgDdeAck, window_, main_.m_hWnd), 1);
    ASSERT_TRUE(PumpUntil([&] { return main_.Readies() == 3; }));
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(main_.Readies(), 3);
    EXPECT_EQ(main_.pokes.size(), 3u);
}

TEST_F(ZemmailLink, TheMainProgramsEndEndsItWithItsSlotCleared) {
    ASSERT_EQ(CPeerLink().SendCode(kMsgDdeTerminate, window_, main_.m_hWnd), 1);
    EXPECT_EQ(ExitStatus(pid_), 0);
    pid_ = -1;
    EXPECT_EQ(MailWindow(), kNoWindow);
}

TEST_F(ZemmailLink, AnEndFromAnotherProgramsWindowChangesNothing) {
    // Another companion of the instance (a forked parts-library manager)
    // sends the end.
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        SetProgramRole(ProgramRole::kLibManager);
        const HWND own = (static_cast<HWND>(ProgramRole::kLibManager) << 24) | 1;
        CPeerLink::task[kSlotLibManager] = own;
        CPeerLink link;
        link.SetTaskList();
        const int sent = link.SendCode(kMsgDdeTerminate, window_, own);
        usleep(500 * 1000);  // alive while the frame is checked against its sender
        _exit(sent == 1 ? 0 : 1);
    }
    int status = 0;
    PumpUntil([&] { return waitpid(other, &status, WNOHANG) != 0; });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Still attached and serving.
    ASSERT_EQ(CPeerLink().SendCode(kMsgDdeAck, window_, main_.m_hWnd), 1);
    ASSERT_TRUE(PumpUntil([&] { return main_.Readies() == 2; }));
    EXPECT_TRUE(Alive(pid_));
    EXPECT_EQ(MailWindow(), window_);
}

TEST_F(ZemmailLink, ItEndsWhenTheMainProgramIsGoneAlsoWithADialogOpen) {
    // A send request opens its dialog (modal, waiting for the user); the
    // main program's window then goes away without a word.
    DDE_BUF request{};
    ASSERT_TRUE(DdeMailRecord(kTaskMail, kDdeKindRequest, "", &request));
    ASSERT_EQ(CPeerLink().SendText(kMsgDdeData, window_, main_.m_hWnd, &request), 1);
    PumpUntil([] { return false; }, 300);
    ASSERT_TRUE(Alive(pid_));
    CPeerLink::task[kSlotKorvo] = kNoWindow;
    ASSERT_EQ(CPeerLink().SetTaskList(), 1);
    EXPECT_EQ(ExitStatus(pid_), 0);
    pid_ = -1;
    EXPECT_EQ(MailWindow(), kNoWindow);
}

}  // namespace
