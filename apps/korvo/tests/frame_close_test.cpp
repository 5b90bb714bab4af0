// The end of the program and the auto save, on the program's own main frame
// as its start makes it: the auto-save tick against each window's last seen
// total, the exit question, 353's save before the end, the clean-up of
// TEMP, the toolbar layout kept for the next start, and the requests and
// the close that wait while another drawing sits in the live store.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "app_frame_fixture.h"
#include "bitmapset/bitmapset.h"
#include "clothoidset/clothoidset.h"
#include "child_frame.h"
#include "dialogs/software_update.h"
#include "live_store.h"
#include "mode_dispatcher.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/menu.h"
#include "platform/registry.h"

namespace {

class AppClose : public AppFrameTest {};

TEST_F(AppClose, AutoSaveWritesOnlyADrawingWhoseTotalChanged) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    CZemInfo::b_mode.auto_save = 1;
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    const std::string unnamed = LivePath() + ".zem";
    EXPECT_EQ(LivePath(), HomeDir() + "新規 1");
    CChildFrame* first = CMainFrame::FrameOfDrawingWindow(CZemInfo::b_mdi.wnd[0].window);
    ASSERT_NE(first, nullptr);

    frame->OnTimer(0);
    EXPECT_FALSE(FileExists(unnamed.c_str())) << "a drawing just made has not changed";

    // A line drawn: the next tick writes the drawing into its own file.
    Lines(1);
    frame->OnTimer(0);
    ASSERT_TRUE(FileExists(unnamed.c_str()));
    DeleteFile(unnamed.c_str());
    frame->OnTimer(0);
    EXPECT_FALSE(FileExists(unnamed.c_str())) << "a tick without a change";
    Lines(1, 100);  // one figure deleted, another added: the total stays
    frame->OnTimer(0);
    EXPECT_FALSE(FileExists(unnamed.c_str()));

    // Held off while a command event runs, switched off, or by the switch.
    Lines(2);
    dispatcher_busy = 1;
    frame->OnTimer(0);
    dispatcher_busy = 0;
    CMainFrame::auto_saving = 1;
    frame->OnTimer(0);
    CMainFrame::auto_saving = 0;
    CZemInfo::b_mode.auto_save = 0;
    EXPECT_EQ(CMainFrame::AutoSave(), 0);
    EXPECT_FALSE(FileExists(unnamed.c_str()));
    CZemInfo::b_mode.auto_save = 1;
    frame->OnTimer(0);
    EXPECT_TRUE(FileExists(unnamed.c_str()));

    // A drawing of an older version, opened and switched away from and back
    // to, is never written by itself: it would turn into 5.0.
    const std::string old = HomeDir() + "older";
    ASSERT_EQ(store.WriteFile((old + ".zem").c_str(), "Korvo-2D-Vr4.0", CZemInfo::_tbl), 1);
    const std::string before = FileBytesOf(old + ".zem");
    ASSERT_EQ(CMainFrame::OpenDrawing(HomeDir().c_str(), "older"), 1);
    CChildFrame* older = CMainFrame::FrameOfDrawingWindow(CZemInfo::b_mdi.wnd[0].window);
    ASSERT_NE(older, nullptr);
    frame->OnTimer(0);
    EXPECT_EQ(FileBytesOf(old + ".zem"), before);
    DeleteFile(unnamed.c_str());
    frame->MDIActivate(first);
    Pump();
    ASSERT_EQ(LivePath(), HomeDir() + "新規 1");
    frame->OnTimer(0);
    EXPECT_FALSE(FileExists(unnamed.c_str())) << "a switch of windows writes nothing";
    EXPECT_EQ(FileBytesOf(old + ".zem"), before);

    // Changed, the older drawing is written by the tick in its own version.
    frame->MDIActivate(older);
    Pump();
    ASSERT_EQ(LivePath(), old);
    Lines(3);
    frame->OnTimer(0);
    EXPECT_NE(FileBytesOf(old + ".zem"), before);
    EXPECT_EQ(FileBytesOf(old + ".zem").compare(0, std::strlen("Korvo-2D-Vr4.0"), "Korvo-2D-Vr4.0"), 0);
    EXPECT_TRUE(boxes.empty());

    // With a clothoid, which a 4.0 file cannot hold, the tick writes nothing
    // and asks nothing: the file stays as the last save left it.
    const std::string held = FileBytesOf(old + ".zem");
    DPT curve[2] = {{0, 0}, {10, 1}};
    CLOSOID clothoid{};
    clothoid.head.point_count = 2;
    clothoid.points = curve;
    ASSERT_EQ(CClosoidList().MakeClosoid(&clothoid), 1);
    Lines(4);
    frame->OnTimer(0);
    EXPECT_EQ(FileBytesOf(old + ".zem"), held);
    EXPECT_TRUE(boxes.empty());
    CClosoidList().FreeMemory();
}

TEST_F(AppClose, AFailedAutoSaveIsToldOnceAndTriedAgainAtTheNextChange) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    CZemInfo::b_mode.auto_save = 1;
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    const std::string unwritable = HomeDir() + "no-such-folder/plan";
    std::snprintf(CZemInfo::b_mdi.wnd[0].path, sizeof CZemInfo::b_mdi.wnd[0].path, "%s", unwritable.c_str());
    Lines(1);
    frame->OnTimer(0);
    EXPECT_EQ(boxes.size(), 1u) << "the writer's message";
    frame->OnTimer(0);
    EXPECT_EQ(boxes.size(), 1u);
    Lines(2);
    frame->OnTimer(0);
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(AppClose, NoKeepsTheProgramAndYesEndsItWithTempCleanedAndTheBarsKept) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    const int windows = CZemInfo::b_mdi.count;
    ASSERT_EQ(windows, 2);
    CheckMessage();
    // With a drawing window, print, mail, FTP and the exits are offered.
    for (UINT id : {352u, 353u, 355u, 384u, 385u, 386u, 387u, 388u}) EXPECT_TRUE(IsCommandEnabled(frame, id)) << id;

    // A second close while the question is shown is the same close.
    SetMessageBoxHook([&](HWND, const char* text, const char*, UINT) {
        boxes.push_back(text);
        if (boxes.size() == 1) {
            frame->PostMessage(WM_CLOSE);
            Pump();
        }
        return IDNO;
    });
    frame->RouteCommand(355);
    ASSERT_TRUE(PumpUntil([&] { return !boxes.empty(); }));
    Pump();
    EXPECT_EQ(boxes, (std::vector<std::string>{CMainFrame::kExitPrompt}));
    EXPECT_FALSE(Closed());
    EXPECT_EQ(CZemInfo::b_mdi.count, windows) << "every drawing stays open";
    const std::string layout = std::string("Software\\TEMBROVA\\") + app.m_pszAppName + "\\BarState";
    HKEY key = 0;
    EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, layout.c_str(), 0, KEY_READ, &key), 0) << "nothing kept yet";

    // Yes: once asked, TEMP's work files go, the bars' layout is kept.
    std::string temp;
    ASSERT_TRUE(HomePath("TEMP\\", &temp));
    const std::vector<std::string> work = {"a.zem", "b.dat", "c.UnRedo", "d.swpdt", "e.cmpln", "f.1line"};
    for (const std::string& name : work) std::ofstream(temp + name) << "x";
    std::ofstream(temp + "kept.pdf") << "x";
    frame->ToolBar(2).ShowWindow(SW_HIDE);
    boxes.clear();
    answer = IDYES;
    SetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
        boxes.push_back(text);
        return answer;
    });
    frame->RouteCommand(355);
    ASSERT_TRUE(PumpUntil([&] { return Closed(); }));
    EXPECT_EQ(boxes, (std::vector<std::string>{CMainFrame::kExitPrompt}));
    EXPECT_TRUE(commands.empty()) << "355 saves nothing";
    for (const std::string& name : work) EXPECT_FALSE(FileExists((temp + name).c_str())) << name;
    EXPECT_TRUE(FileExists((temp + "kept.pdf").c_str()));
    EXPECT_EQ(CZemInfo::b_mdi.count, 0);

    // The layout the next start puts back: the bottom bar hidden.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, layout.c_str(), 0, KEY_READ, &key), 0);
    std::vector<std::string> bars;
    for (int i = 0; i < 5; ++i) {
        char text[64] = "";
        DWORD size = sizeof text;
        DWORD type = 0;
        RegQueryValueEx(key, ("Bar" + std::to_string(i)).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
        bars.emplace_back(text);
    }
    RegCloseKey(key);
    EXPECT_EQ(bars.back(), "193,B,4,0");
}

TEST_F(AppClose, ClosingADrawingWindowSavesWhateverRecordItHolds) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    int saves = 0;
    ChildServices().save_drawing = [&saves] { return ++saves, 1; };
    // A drawing holding only a placed image is no empty drawing.
    std::vector<uint8_t> pixels(16, 0x40);
    BMPDATA image{};
    image.corners[1] = {20, 0};
    image.corners[2] = {20, 20};
    image.corners[3] = {0, 20};
    image.file_header.bfType = 0x4D42;
    image.info_header.biSize = 40;
    image.info_header.biWidth = 2;
    image.info_header.biHeight = 2;
    image.info_header.biPlanes = 1;
    image.info_header.biBitCount = 24;
    image.pixels = pixels.data();
    for (const bool withImage : {true, false}) {
        SCOPED_TRACE(withImage);
        saves = 0;
        ASSERT_EQ(CMainFrame::NewDrawing(), 1);
        if (withImage) {
            ASSERT_EQ(CBitmapList().MakeBitmap(&image), 1);
        }
        frame->MDIGetActive()->PostMessage(WM_CLOSE);
        ASSERT_TRUE(PumpUntil([] { return CZemInfo::b_mdi.count == 0; }));
        EXPECT_EQ(saves, withImage ? 1 : 0);
    }
    ResetChildFrameServices();
}

TEST_F(AppClose, SaveAllAndExitEndsWithoutTheQuestionOnlyWhenEverythingWasSaved) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    saveAllAnswer = 0;  // a drawing was not written
    frame->RouteCommand(353);
    Pump();
    EXPECT_EQ(commands, (std::vector<int>{361}));
    EXPECT_FALSE(Closed());
    EXPECT_EQ(CMainFrame::skip_exit_prompt, 0);

    saveAllAnswer = 1;
    frame->RouteCommand(353);
    ASSERT_TRUE(PumpUntil([&] { return Closed(); }));
    EXPECT_EQ(commands, (std::vector<int>{361, 361}));
    EXPECT_TRUE(boxes.empty()) << "353 does not ask";
}

TEST_F(AppClose, SoftwareUpdateBacksUpEveryDrawingThenEndsWithoutTheQuestion) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    Lines(1);
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    Lines(3);
    const std::string live = LivePath();
    ASSERT_TRUE(BackupOpenDrawings(CMainFrame::UpdateHost()));
    EXPECT_EQ(LivePath(), live) << "the drawing live before is live again";
    EXPECT_EQ(CSingleList::data.pos.count[kSingleLines], 3);
    EXPECT_EQ(LinesIn(HomeDir() + "BACKUP/新規 1.zem"), 1);
    EXPECT_EQ(LinesIn(HomeDir() + "BACKUP/新規 2.zem"), 3);

    CMainFrame::UpdateHost().HideMainWindow();
    EXPECT_FALSE(frame->IsWindowVisible());
    CMainFrame::UpdateHost().ExitWithoutPrompt();
    ASSERT_TRUE(PumpUntil([&] { return Closed(); }));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AppClose, CloseAndRequestsWaitWhileAnotherDrawingIsInTheStore) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    const std::string other = NewDrawingBesideAnother(2);
    CZemInfo::b_mode.auto_save = 1;
    const std::string live = LivePath() + ".zem";

    std::vector<std::string> ran;
    {
        CLiveStoreKeeper keeper;
        ASSERT_EQ(keeper.Keep(), 1);
        ASSERT_EQ(keeper.Borrow(other.c_str()), 1);
        // The tick leaves the borrowed drawing alone.
        frame->OnTimer(0);
        EXPECT_FALSE(FileExists(live.c_str()));
        // Requests wait in their order; a close waits and asks the walk to stop.
        CMainFrame::WhenLiveIsBack([&] { ran.push_back("first"); });
        CMainFrame::WhenLiveIsBack([&] { ran.push_back("second"); });
        answer = IDNO;
        frame->PostMessage(WM_CLOSE);
        Pump();
        EXPECT_TRUE(ran.empty());
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(CMainFrame::close_requested, 1);
        EXPECT_EQ(CMainFrame::WaitingRequests(), 3u);
        ASSERT_EQ(keeper.End(), 1);
    }
    ASSERT_TRUE(PumpUntil([&] { return !boxes.empty(); }));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(boxes, (std::vector<std::string>{CMainFrame::kExitPrompt}));
    EXPECT_EQ(CMainFrame::close_requested, 0);
    EXPECT_EQ(CMainFrame::WaitingRequests(), 0u);
    EXPECT_FALSE(Closed());
    // A drawing handed over by a second start opens once the live one is back.
    CMainFrame::Hooks().open = [this](const char* path) {
        opened.push_back(path);
        return 1;
    };
    {
        CLiveStoreKeeper keeper;
        ASSERT_EQ(keeper.Keep(), 1);
        ASSERT_EQ(keeper.Borrow(other.c_str()), 1);
        ASSERT_EQ(CPeerLink::HandToMainInstance("[open(\"/d/plan.zem\")]"), 1);
        ASSERT_TRUE(PumpUntil([] { return CMainFrame::WaitingRequests() == 1; }));
        EXPECT_TRUE(opened.empty());
        ASSERT_EQ(keeper.End(), 1);
    }
    ASSERT_TRUE(PumpUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, (std::vector<std::string>{"/d/plan.zem"}));
    // Once the live drawing is back, nothing waits.
    CMainFrame::WhenLiveIsBack([&] { ran.push_back("now"); });
    EXPECT_EQ(ran.back(), "now");
}

}  // namespace
