// The mail program as a process, with this test as its main program: the
// hello and its answers, the ends the main program asks for or causes, and
// those it must not take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "PeerLink/dde_records.h"
#include "companion_link_fixture.h"

namespace {

using namespace companion_link;

constexpr int kInstance = 5;

pid_t Start(const std::vector<std::string>& args) { return companion_link::Start(ZEMMAIL_EXECUTABLE, args); }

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

class ZemmailLink : public LinkTest {
protected:
    ZemmailLink() : LinkTest(ZEMMAIL_EXECUTABLE, kInstance) {}
    void SetUp() override {
        LinkTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(MailWindow(), window_);
    }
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
    ASSERT_TRUE(EndSentByAnotherCompanion(ProgramRole::kLibManager, kSlotLibManager, window_));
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
