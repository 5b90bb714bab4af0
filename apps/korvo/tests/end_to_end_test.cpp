// Flows through the whole program as a user meets them: korvo's own main
// frame as its start makes it, with the program's file commands and saves
// (no recorders), driven through its menus, the file dialog's test driver,
// real Qt mouse, key and drop events, and real starts of the korvo
// executable and of a companion. Each case runs in a
// process of its own, with its own home, settings, shared-memory tag and
// runtime folder (the test main's).
#include "end_to_end_fixture.h"

#include <signal.h>
#include <sys/wait.h>

namespace {

// The close question of a drawing window with the program's own save: Yes
// writes the closing window's own drawing into its file, also when it is an
// inactive window whose swap is still pending; No closes without writing;
// Cancel keeps the window.
TEST_F(EndToEnd, ClosePromptSavesTheClosingWindowsOwnDrawing) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(1);
    const std::string a = Write("a");
    Lines(3, 100);
    const std::string b = Write("b");
    ASSERT_EQ(CMainFrame::OpenFile((a + ".zem").c_str()), 1);
    Pump();
    CChildFrame* first = LiveFrame();
    Lines(2);  // a changed, not saved
    ASSERT_EQ(CMainFrame::OpenFile((b + ".zem").c_str()), 1);
    Pump();
    CChildFrame* second = LiveFrame();
    ASSERT_NE(first, second);
    ASSERT_EQ(CZemInfo::b_mdi.count, 3);
    const std::string bBefore = FileBytesOf(b + ".zem");

    // Yes on the first, activated but not painted yet: its own two lines.
    frame->MDIActivate(first);
    ASSERT_EQ(CChildFrame::swap_pending, 1);
    answer = IDYES;
    first->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(boxes, std::vector<std::string>{CChildFrame::kClosePrompt});
    EXPECT_EQ(CZemInfo::b_mdi.count, 2);
    EXPECT_TRUE(FileBytesOf(b + ".zem") == bBefore);

    // Cancel keeps the second; No closes it, its file as it was.
    frame->MDIActivate(second);
    Pump();
    ASSERT_EQ(LiveFrame(), second);
    Lines(4);
    answer = IDCANCEL;
    second->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(CZemInfo::b_mdi.count, 2);
    EXPECT_EQ(LiveFrame(), second);
    EXPECT_EQ(LiveLines(), 4);
    answer = IDNO;
    second->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(CZemInfo::b_mdi.count, 1);
    EXPECT_TRUE(FileBytesOf(b + ".zem") == bBefore);
    EXPECT_EQ(boxes.size(), 3u);

    EXPECT_EQ(LinesIn(a + ".zem"), 2);
    EXPECT_EQ(LinesIn(b + ".zem"), 3);
}

// Four recent files of which the second was deleted: the File menu numbers
// the three left 1-3, its item 2 opens what it shows, and a drawing opened
// through 351 joins the list.
TEST_F(EndToEnd, RecentFilesShowWhatIsLeftAndOpenWhatTheyShow) {
    std::vector<std::string> stems;
    USED_FILE list{};
    list.count = 4;
    for (int i = 0; i < 4; ++i) {
        stems.push_back(folder + "recent" + std::to_string(i));
        std::ofstream(stems.back() + ".zem") << "x";
        std::snprintf(list.path[i], sizeof list.path[i], "%s.zem", stems.back().c_str());
    }
    std::string used;
    ASSERT_TRUE(HomePath(kRecentFileName, &used));
    std::ofstream(used, std::ios::binary).write(reinterpret_cast<const char*>(&list), sizeof list);
    DeleteFile((stems[1] + ".zem").c_str());

    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(IsCommandEnabled(frame, 765)) << "the list can be cleared without a drawing";
    CMenu* file = frame->GetMenu()->GetSubMenu(0);
    const std::string shown[] = {stems[0], stems[2], stems[3]};
    for (UINT id = 1; id <= 4; ++id) {
        char text[400] = "";
        const int length = file->GetMenuString(id, text, sizeof text, MF_BYCOMMAND);
        if (id == 4) {
            EXPECT_EQ(length, 0) << "no fourth item";
        } else {
            EXPECT_EQ(std::string(text), RecentMenuText(static_cast<int>(id) - 1, (shown[id - 1] + ".zem").c_str()));
        }
    }

    // The files become drawings of 2 and 3 lines; item 2 opens the second shown.
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 360));
    Pump();
    Lines(2);
    Write("recent2");
    Lines(3);
    Write("recent3");
    const std::string added = Write("added");
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 2));
    Pump();
    EXPECT_EQ(LivePath(), stems[2]);
    EXPECT_EQ(LiveLines(), 2);

    AnswerNextFileDialog({true, {added + ".zem"}, nullptr});
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 351));
    Pump();
    EXPECT_EQ(LivePath(), added);
    USED_FILE stored{};
    std::ifstream(used, std::ios::binary).read(reinterpret_cast<char*>(&stored), sizeof stored);
    ASSERT_EQ(stored.count, 4);
    EXPECT_EQ(std::string(stored.path[3]), added + ".zem");
    EXPECT_TRUE(boxes.empty());
}

// Files dropped on the main window: only the first opens, a JWC drawing
// converted into CHGFILE under its own name.
TEST_F(EndToEnd, DroppedFilesOpenTheFirstOnlyAJwcConvertedIntoChgfile) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    AnswerNextFileDialog({true, {folder + "site.jwc"}, nullptr});
    ASSERT_EQ(CMainFrame::ExportJwc(), 1);
    ASSERT_TRUE(FileExists((folder + "site.jwc").c_str()));
    const std::string other = Write("other");
    Lines(0);
    const int windows = CZemInfo::b_mdi.count;

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder + "site.jwc")),
                  QUrl::fromLocalFile(QString::fromStdString(other + ".zem"))});
    QWidget* widget = CQtWindowLayer::Widget(*frame);
    ASSERT_NE(widget, nullptr);
    QDragEnterEvent enter(QPoint(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    ASSERT_TRUE(PumpUntil([&] { return CZemInfo::b_mdi.count == windows + 1; }));
    Pump();
    EXPECT_EQ(LivePath(), HomeDir() + "CHGFILE/site");
    EXPECT_EQ(Caption(LiveFrame()), HomeDir() + "CHGFILE/site");
    EXPECT_EQ(LiveLines(), 3);
    EXPECT_TRUE(FileExists((HomeDir() + "CHGFILE/site.zem").c_str()));
    EXPECT_EQ(CZemInfo::b_mdi.count, windows + 1) << "the second file is not opened";
    EXPECT_TRUE(boxes.empty());
}

// Ctrl+S writes an opened drawing over its file, keeping the previous one
// as ".bak" with the switch on; a new drawing goes to save as, and its
// window takes the name chosen.
TEST_F(EndToEnd, SaveKeyRewritesTheFileOrAsksANameForANewDrawing) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(2);
    const std::string plan = Write("plan");
    const std::string before = FileBytesOf(plan + ".zem");
    ASSERT_EQ(CMainFrame::OpenFile((plan + ".zem").c_str()), 1);
    Pump();
    Lines(5);
    CZemInfo::b_mode.backup = 1;
    QTest::keyClick(CQtWindowLayer::Widget(LiveWindow()), Qt::Key_S, Qt::ControlModifier);
    Pump();
    // With a drawing window the file, window and export commands of the
    // frame are offered, on the menus and the keys alike.
    for (UINT id : {350u, 356u, 357u, 358u, 359u, 361u, 369u, 765u}) {
        EXPECT_TRUE(IsCommandEnabled(frame, id)) << id;
    }
    EXPECT_TRUE(FileBytesOf(plan + ".bak") == before) << "the previous file kept";
    EXPECT_TRUE(CommonDialogRecords().empty());

    ASSERT_TRUE(ChooseMenuBarItem(*frame, 360));
    Pump();
    Lines(1);
    const std::string unnamed = LivePath();
    AnswerNextFileDialog({true, {folder + "named.zem"}, nullptr});
    QTest::keyClick(CQtWindowLayer::Widget(LiveWindow()), Qt::Key_S, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(CommonDialogRecords().size(), 1u);
    EXPECT_FALSE(CommonDialogRecords()[0].open);
    EXPECT_FALSE(FileExists((unnamed + ".zem").c_str()));
    EXPECT_EQ(LivePath(), folder + "named");
    EXPECT_EQ(Caption(LiveFrame()), folder + "named");
    EXPECT_TRUE(boxes.empty());

    EXPECT_EQ(LinesIn(plan + ".zem"), 5);
    EXPECT_EQ(LinesIn(folder + "named.zem"), 1);
}

// The companions installed beside the program start with it: the parts
// library manager (played by the link's test companion) is started hidden
// with the instance's number; the mail program, not installed, is not.
TEST_F(EndToEnd, StartWakesTheInstalledCompanionHidden) {
    SetProgramRole(ProgramRole::kKorvo);
    const std::string programs = HomeDir() + "programs/";
    CreateDirectories(programs.c_str());
    std::filesystem::copy_file(KORVO_TEST_COMPANION_DIR "/plotdrv", programs + "libmanager");
    CPeerLink::SetProgramFolder(programs);
    const std::string log = HomeDir() + "companion.log";
    setenv("KPL_TEST_LOG", log.c_str(), 1);

    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return FileBytesOf(log).find('\n') != std::string::npos; })) << "no companion started";
    Pump();
    const std::string steps = FileBytesOf(log);
    const std::string started =
        "start libmanager " + std::to_string(CPeerLink::TaskNo) + " show 0 pid ";
    ASSERT_EQ(steps.rfind(started, 0), 0u) << steps;
    EXPECT_EQ(steps.find("start ", started.size()), std::string::npos) << "one companion only: " << steps;
    // The companion waits for the end of the conversation; this case ends it.
    const pid_t companion = static_cast<pid_t>(std::stol(steps.substr(started.size())));
    kill(companion, SIGTERM);
    // Gone before the program's end, whose close of the task table is then
    // the last one and removes it.
    EXPECT_TRUE(PumpUntil([&] { return waitpid(companion, nullptr, WNOHANG) == companion || kill(companion, 0) != 0; }));
    unsetenv("KPL_TEST_LOG");
}

// A first start with a drawing on its command line opens it in the
// program's window; a damaged drawing opens no window and the reader's
// reason is shown.
TEST_F(EndToEnd, FirstStartOpensTheDrawingOnItsCommandLine) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    const std::string plan = Write("plan") + ".zem";
    const std::string whole = FileBytesOf(plan);
    const std::string cut = folder + "cut.zem";
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() - 89);
    // The program in this process ends, so that the next start is the first;
    // the new drawing is not kept.
    SetMessageBoxHook([](HWND, const char* text, const char*, UINT) {
        return std::string(text != nullptr ? text : "") == CChildFrame::kClosePrompt ? IDNO : IDYES;
    });
    frame->RouteCommand(355);
    ASSERT_TRUE(PumpUntil([&] { return Closed(); }));
    app.ExitInstance();

    setenv("KORVO_SLEEP_LIMIT_MS", "0", 1);
    auto run = [&](const std::string& name, const QStringList& args) {
        const std::string shot = HomeDir() + name + ".png";
        setenv("KORVO_SCREENSHOT", shot.c_str(), 1);
        const std::string messages = HomeDir() + name + ".txt";
        EXPECT_EQ(RunProgram(KORVO_EXECUTABLE, args, messages), 0) << name;
        return std::make_pair(QImage(QString::fromStdString(shot)), FileBytesOf(messages));
    };
    const auto [bare, bareTold] = run("bare", {});
    const auto [opened, openedTold] = run("plan", {QString::fromStdString(plan)});
    const auto [damaged, damagedTold] = run("cut", {QString::fromStdString(cut)});
    unsetenv("KORVO_SCREENSHOT");
    ASSERT_FALSE(bare.isNull());
    ASSERT_EQ(opened.size(), bare.size());
    EXPECT_GT(korvo_testing::DifferingPixels(opened, bare), 1000) << "the drawing's window";
    EXPECT_EQ(bareTold, "");
    EXPECT_EQ(openedTold, "");
    EXPECT_NE(damagedTold, "") << "the reader's reason";
    // One box: the reason, and the file on the line below.
    EXPECT_EQ(std::count(damagedTold.begin(), damagedTold.end(), '\n'), 2);
    EXPECT_EQ(damagedTold.substr(damagedTold.find('\n')), "\ncut.zem\n");

    // A home folder named in Japanese (UTF-8 on the disk): the start finds
    // its installation there and goes to work in it.
    const std::string shot = HomeDir() + "japanese-home.png";
    const std::string messages = HomeDir() + "japanese-home.txt";
    const std::string japaneseHome = std::string(getenv("KORVO_HOME")) + u8"/図面 ホーム";
    QProcessEnvironment variables;
    variables.insert("KORVO_SCREENSHOT", QString::fromStdString(shot));
    variables.insert("KORVO_HOME", QString::fromUtf8(japaneseHome.c_str()));
    EXPECT_EQ(RunProgram(KORVO_EXECUTABLE, {}, messages, variables), 0);
    EXPECT_EQ(FileBytesOf(messages), "") << "no refusal of the installation folder";
    EXPECT_FALSE(QImage(QString::fromStdString(shot)).isNull());
    EXPECT_TRUE(std::filesystem::is_directory(japaneseHome + "/DATA"));
}

}  // namespace
