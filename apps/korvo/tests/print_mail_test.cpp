// Print and mail hand the live drawing over as a file in TEMP: printing
// with the test print manager (hello, acknowledgement, ready, the job, its
// close and 993) and without one, a hand-over file that cannot be written,
// and the mail requests against the internet settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "app_frame_fixture.h"
#include "dialogs/ftp_transfer_dlg.h"
#include "dialogs/software_update.h"
#include "live_store.h"
#include "net_param_coding.h"
#include "open_file_dlg.h"
#include "platform/file.h"
#include "platform/home.h"

namespace {

class AppPrint : public AppFrameTest {
protected:
    void SetUp() override {
        AppFrameTest::SetUp();
        // The companions know the main program's window by its role.
        SetProgramRole(ProgramRole::kKorvo);
        log = HomeDir() + "companion.log";
        DeleteFile(log.c_str());
        setenv("KPL_TEST_LOG", log.c_str(), 1);
        ASSERT_TRUE(HomePath("TEMP\\PrtMgrData.zem", &job));
    }
    // The companion's steps, one a line.
    std::vector<std::string> Steps() const {
        std::vector<std::string> lines;
        std::string text = FileBytesOf(log);
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }

    std::string log;
    std::string job;
};

TEST_F(AppPrint, TheManagerStartsAndGetsTheJobAtItsReadyThenEndsAt993) {
    CPeerLink::SetProgramFolder(KORVO_TEST_COMPANION_DIR);
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    Lines(2);
    frame->RouteCommand(352);
    // Another drawing made live before the manager is ready: the job is
    // still the drawing printed.
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    ASSERT_TRUE(PumpUntil([&] { return !Steps().empty() && Steps().back() == "end"; })) << FileBytesOf(log);
    const std::string path = HomeDir() + "新規 1";
    const std::string paper(CZemInfo::_tbl->head.drawing.paper, strnlen(CZemInfo::_tbl->head.drawing.paper, 5));
    // Started shown; its hello acknowledged, its ready brings the job; the
    // job's end (its dialog closed) ends the conversation.
    // (The hiding of companions' floating windows before each command
    // belongs to the dispatcher.)
    std::vector<std::string> steps;
    for (const std::string& step : Steps()) {
        if (step.rfind("window ", 0) != 0) steps.push_back(step);
    }
    ASSERT_EQ(steps.size(), 5u) << FileBytesOf(log);
    EXPECT_NE(steps[0].find(" show 5 "), std::string::npos) << steps[0];
    steps.erase(steps.begin());
    const std::vector<std::string> expected = {
        "hello 1",
        "ack 1",
        "data 352 5 736 " + path + " " + paper + " prt " + std::to_string(CPeerLink::prt_pos) + " zeros",
        "end",
    };
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(LinesIn(job), 2);
    EXPECT_EQ(beeps, 0);
}

TEST_F(AppPrint, TheManagersReadyWaitsWhileAnotherDrawingIsInTheStore) {
    CPeerLink::SetProgramFolder(KORVO_TEST_COMPANION_DIR);
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    const std::string other = NewDrawingBesideAnother(2);
    frame->RouteCommand(352);
    const auto logged = [&](const char* prefix) {
        for (const std::string& step : Steps()) {
            if (step.rfind(prefix, 0) == 0) return true;
        }
        return false;
    };
    {
        CLiveStoreKeeper keeper;
        ASSERT_EQ(keeper.Keep(), 1);
        ASSERT_EQ(keeper.Borrow(other.c_str()), 1);
        ASSERT_TRUE(PumpUntil([&] { return logged("ack"); })) << FileBytesOf(log);
        for (int i = 0; i < 20; ++i) Pump();
        EXPECT_FALSE(logged("data")) << "the job waits for the live drawing";
        EXPECT_EQ(CMainFrame::WaitingRequests(), 1u);
        ASSERT_EQ(keeper.End(), 1);
    }
    ASSERT_TRUE(PumpUntil([&] { return logged("end"); })) << FileBytesOf(log);
    EXPECT_TRUE(logged(("data 352 5 736 " + HomeDir() + "新規 1 ").c_str())) << FileBytesOf(log);
    EXPECT_EQ(LinesIn(job), 2);
}

TEST_F(AppPrint, WithoutTheManagerEachPrintRewritesTheFileAndBeeps) {
    CPeerLink::SetProgramFolder(HomeDir() + "no-companions");
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    for (int lines : {1, 3}) {
        Lines(lines);
        EXPECT_EQ(CMainFrame::Print(0), 1);
        EXPECT_EQ(LinesIn(job), lines) << "the drawing live at the command";
    }
    EXPECT_EQ(beeps, 2);
    // The manager's ready without a job written sends nothing and fails nothing.
    EXPECT_EQ(CMainFrame::Print(5), 1);
    EXPECT_EQ(CMainFrame::Print(323), 1);
}

TEST_F(AppPrint, AHandOverFileThatCannotBeWrittenStartsAndSendsNothing) {
    CPeerLink::SetProgramFolder(KORVO_TEST_COMPANION_DIR);
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    CreateDirectories(job.c_str());  // a folder where the file would go
    EXPECT_EQ(CMainFrame::Print(0), 1);
    EXPECT_EQ(boxes.size(), 1u) << "the writer's message";
    EXPECT_EQ(CMainFrame::Print(5), 1);
    Pump();
    EXPECT_FALSE(FileExists(log.c_str())) << "no manager started, no job sent";
}

TEST_F(AppPrint, MailNeedsItsSettingsAndAttachesTheLiveDrawing) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    Lines(2);
    std::string attachment;
    ASSERT_TRUE(HomePath("TEMP\\新規 1.zem", &attachment));

    // Incoming complete without a password (the keyring's or asked by the
    // mail program), outgoing without its account.
    NET_PARAM settings{};
    std::snprintf(settings.pop3_server, sizeof settings.pop3_server, "192.0.2.1");
    std::snprintf(settings.pop3_user, sizeof settings.pop3_user, "u");
    std::snprintf(settings.smtp_server, sizeof settings.smtp_server, "192.0.2.2");
    nettest::WriteNetParam(settings);
    const char* missing = "ツールメニューのオプションでインターネットの設定を行って下さい。";
    EXPECT_EQ(CMainFrame::SendMail(386), 0);
    EXPECT_EQ(CMainFrame::SendMail(387), 0);
    EXPECT_EQ(boxes, (std::vector<std::string>{missing, missing}));
    EXPECT_FALSE(FileExists(attachment.c_str()));
    // 388 asks the mail program, which is not there: a beep.
    EXPECT_EQ(CMainFrame::ReceiveMail(), 0);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(beeps, 1);

    // Complete, no password: the attachment is the live drawing under its
    // own name.
    std::snprintf(settings.smtp_user, sizeof settings.smtp_user, "u");
    nettest::WriteNetParam(settings);
    EXPECT_EQ(CMainFrame::SendMail(386), 0);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(LinesIn(attachment), 2);
    EXPECT_EQ(boxes.size(), 2u);

    // A saved drawing goes out under its own name with one extension, and
    // one opened from another format as a native drawing.
    for (const char* saved : {"plan.zem", "plan.dxf"}) {
        std::snprintf(CZemInfo::b_mdi.wnd[0].path, sizeof CZemInfo::b_mdi.wnd[0].path, "%s%s", HomeDir().c_str(), saved);
        std::string copy;
        ASSERT_TRUE(HomePath("TEMP\\plan.zem", &copy));
        DeleteFile(copy.c_str());
        EXPECT_EQ(CMainFrame::SendMail(386), 0) << saved << ": no mail program, a beep";
        EXPECT_EQ(LinesIn(copy), 2) << saved;
        EXPECT_FALSE(FileExists((HomeDir() + "TEMP/" + saved + ".zem").c_str())) << saved;
    }
    EXPECT_EQ(beeps, 4);

    // An attachment path the record cannot hold whole is refused, not cut.
    const std::string longName(240, 'a');
    std::snprintf(CZemInfo::b_mdi.wnd[0].path, sizeof CZemInfo::b_mdi.wnd[0].path, "%s%s", HomeDir().c_str(),
                  longName.c_str());
    EXPECT_EQ(CMainFrame::SendMail(386), 0);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes.back(), COpenFiledlg::kInvalidPathMessage);
    EXPECT_FALSE(FileExists((HomeDir() + "TEMP/" + longName + ".zem").c_str()));
}

TEST_F(AppPrint, FtpAndTheSoftwareUpdateOpenTheirDialogs) {
    RegisterResourceModule(&korvo_dialogs_a);
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    CheckMessage();
    std::vector<std::string> titles;
    const auto title = [&titles](CDialog& dialog) {
        char text[100] = {};
        dialog.GetWindowText(text, sizeof text);
        titles.emplace_back(text);
    };
    AnswerNextDialog(kFtpTransferTemplate, title);
    AnswerNextDialog(kFtpTransferTemplate, title);
    AnswerNextDialog(kUpdateDownloadTemplate, title);
    frame->RouteCommand(384);
    frame->RouteCommand(385);
    app.OnSoftwareUpdate();
    EXPECT_EQ(PendingDialogAnswers(), 0);
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_NE(titles[0].find("PC --> server"), std::string::npos) << titles[0];
    EXPECT_EQ(titles[1].find("PC --> server"), std::string::npos) << titles[1];
    EXPECT_EQ(CZemInfo::b_mdi.count, 1) << "a cancelled fetch opens nothing";
    UnregisterResourceModule(&korvo_dialogs_a);
}

}  // namespace
