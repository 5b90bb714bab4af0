// The print manager as a process, with this test as its main program: the
// hello and its answers, the ends the main program asks for or causes, and
// those it must not take.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "companion_link_fixture.h"
#include "platform/home.h"

namespace {

using namespace companion_link;

// The fixture and the test without a main program both start the process with this number as its
// only argument.
constexpr int kInstance = 5;

pid_t Start(const std::vector<std::string>& args) { return companion_link::Start(PLOTDRV_EXECUTABLE, args); }

// The drawing the main program hands over, in TEMP.
std::string JobDrawing() {
    std::string path;
    HomePath("TEMP\\PrtMgrData.zem", &path);
    return path;
}

// ASSERT_NE leaves only this helper, so a calling test runs on after a failure to open the file.
// The three folders of the path must exist already, as fopen makes none.
void WriteJobDrawing() {
    FILE* file = std::fopen(JobDrawing().c_str(), "wb");
    ASSERT_NE(file, nullptr) << JobDrawing();
    std::fputs("drawing", file);
    std::fclose(file);
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The window starts as kNoWindow, so a lookup that stores nothing reads as no print manager.
HWND PrintManagerWindow() {
    HWND window = kNoWindow;
    CPeerLink().GetTaskHwnd(&window, kTaskPlotDrv);
    return window;
}

TEST(PlotdrvCommandLine, AnythingButABareNumberEndsWithStatusTwo) {
    // In turn: no argument, one that is no number, two good numbers, and a signed number, which
    // does not count as bare.
    const std::vector<std::vector<std::string>> lines = {{}, {"x"}, {"7", "8"}, {"-3"}};
    for (const auto& line : lines) {
        const pid_t pid = Start(line);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(ExitStatus(pid), 2) << (line.empty() ? "(none)" : line[0]);
    }
}

TEST(PlotdrvLinkAlone, WithoutAMainProgramItEndsAtOnce) {
    // A plain TEST without the fixture, so no main window is set up for this instance. The
    // argument itself is good, which is why the status is 0 and not 2.
    const pid_t pid = Start({std::to_string(kInstance)});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(ExitStatus(pid), 0);
}

class PlotdrvLink : public LinkTest {
protected:
    PlotdrvLink() : LinkTest(PLOTDRV_EXECUTABLE, kInstance) {}
    void SetUp() override {
        LinkTest::SetUp();
        // A fatal failure in LinkTest::SetUp returns only from that method, so it has to be asked
        // for here. With Wait::kNothing the process may have ended already, and its window cannot
        // be expected in the task list.
        if (HasFatalFailure() || wait_ == Wait::kNothing) return;
        ASSERT_EQ(PrintManagerWindow(), window_);
    }
};

TEST_F(PlotdrvLink, EveryAcknowledgementIsAnsweredWithOneReadyRecord) {
    CPeerLink link;
    ASSERT_EQ(link.SendCode(kMsgDdeAck, window_, main_.m_hWnd), 1);
    ASSERT_EQ(link.SendCode(kMsgDdeAck, window_, main_.m_hWnd), 1);
    // The start has already brought one ready record, and the two acknowledgements above bring one
    // each: 1 + 2 = 3.
    ASSERT_TRUE(PumpUntil([&] { return main_.Readies() == 3; }));
    // The condition never holds, so this pumps messages for the full 300 ms and gives a surplus
    // record time to arrive. Without it the count below could be taken too early.
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(main_.Readies(), 3);
    // As many pokes as ready records: nothing else was poked to the main program.
    EXPECT_EQ(main_.pokes.size(), 3u);
}

TEST_F(PlotdrvLink, TheMainProgramsEndEndsItWithItsSlotClearedAndTheDrawingDeleted) {
    WriteJobDrawing();
    ASSERT_EQ(CPeerLink().SendCode(kMsgDdeTerminate, window_, main_.m_hWnd), 1);
    EXPECT_EQ(ExitStatus(pid_), 0);
    EXPECT_FALSE(Exists(JobDrawing()));
    // The exit status has been taken, so the number no longer stands for a process of this test.
    pid_ = -1;
    EXPECT_EQ(PrintManagerWindow(), kNoWindow);
    // The list is read anew before the slot is looked at; task is static, so a temporary link is
    // enough to fill it.
    CPeerLink().GetTaskList();
    EXPECT_EQ(CPeerLink::task[kSlotPlotDrv], kNoWindow);
}

TEST_F(PlotdrvLink, AnEndFromAnotherProgramsWindowChangesNothing) {
    WriteJobDrawing();
    // Another companion of the instance (a forked parts-library manager)
    // sends the end.
    ASSERT_TRUE(EndSentByAnotherCompanion(ProgramRole::kLibManager, kSlotLibManager, window_));
    // Still attached and serving.
    ASSERT_EQ(CPeerLink().SendCode(kMsgDdeAck, window_, main_.m_hWnd), 1);
    // One record from the start and one for the acknowledgement just sent. A process that had
    // taken the foreign end would not send the second.
    ASSERT_TRUE(PumpUntil([&] { return main_.Readies() == 2; }));
    EXPECT_TRUE(Alive(pid_));
    EXPECT_EQ(PrintManagerWindow(), window_);
    EXPECT_TRUE(Exists(JobDrawing())) << "no job took it";
}

TEST_F(PlotdrvLink, ItEndsWhenTheMainProgramIsGone) {
    // No end message is sent in this test. The main program's slot is emptied and the list written
    // back, and the process has to notice that by itself.
    CPeerLink::task[kSlotKorvo] = kNoWindow;
    ASSERT_EQ(CPeerLink().SetTaskList(), 1);
    EXPECT_EQ(ExitStatus(pid_), 0);
    pid_ = -1;
    CPeerLink().GetTaskList();
    EXPECT_EQ(CPeerLink::task[kSlotPlotDrv], kNoWindow);
}

// Started shown with KORVO_QUIT_AT_IDLE, as the start's benchmark starts it.
class PlotdrvLinkIdle : public PlotdrvLink {
protected:
    void SetUp() override {
        const char* base = std::getenv("KORVO_TEST_TMP");
        // The process id keeps test programs that run at the same time from sharing one clock
        // file.
        clock_ = std::string(base != nullptr ? base : "/tmp") + "/plotdrv-idle." + std::to_string(getpid());
        // Clears a file left under the same name, so that what the test reads was written by this
        // run.
        std::remove(clock_.c_str());
        setenv("KORVO_QUIT_AT_IDLE", clock_.c_str(), 1);
        setenv("KORVO_SHOW", "5", 1);
        // It may end before the hello's answers come.
        wait_ = Wait::kNothing;
        // The new process takes its environment from this one at its start, so the variables are
        // set before this call. They are removed right after it, so that processes started by
        // later tests do not quit at idle too.
        PlotdrvLink::SetUp();
        unsetenv("KORVO_QUIT_AT_IDLE");
        unsetenv("KORVO_SHOW");
    }
    std::string clock_;
};

TEST_F(PlotdrvLinkIdle, OnceItsDialogShowsItWritesTheClockAndEnds) {
    // Waiting for the end comes first: the file is then complete when it is opened below.
    EXPECT_EQ(ExitStatus(pid_), 0);
    pid_ = -1;
    FILE* file = std::fopen(clock_.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    long long ns = 0;
    EXPECT_EQ(std::fscanf(file, "%lld", &ns), 1);
    std::fclose(file);
    EXPECT_GT(ns, 0);
    CPeerLink().GetTaskList();
    EXPECT_EQ(CPeerLink::task[kSlotPlotDrv], kNoWindow);
}

}  // namespace
