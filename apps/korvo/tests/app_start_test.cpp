// The program's start: the recent-file list, the command line, the main
// frame as the start leaves it (bars, menus, what is offered without a
// drawing), the routing of commands, the instance's shared sections and a
// second start of the real program.
#include "korvo_app.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QToolBar>
#include <QToolButton>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "app_frame_fixture.h"
#include "PeerLink/PeerLink.h"
#include "korvo_resources.h"
#include "main_frame.h"
#include "module_registry.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/menu.h"
#include "platform/qt_window_layer.h"
#include "platform/registry.h"
#include "platform/resource.h"
#include "platform/sharedmem.h"
#include "platform/ui.h"
#include "qt_test_app.h"
#include "zeminfo/defaults.h"
#include "zeminfo/zeminfo.h"
#include "geomkit/texts.h"

namespace {

std::string Home(const char* name) {
    std::string path;
    EXPECT_TRUE(HomePath(name, &path));
    return path;
}

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

USED_FILE ListOf(const std::vector<std::string>& paths, int count) {
    USED_FILE list{};
    list.count = count;
    for (size_t i = 0; i < paths.size(); ++i) std::snprintf(list.path[i], sizeof(list.path[i]), "%s", paths[i].c_str());
    return list;
}

void Store(const USED_FILE& list, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&list), sizeof(list));
}

USED_FILE Stored(const std::string& path) {
    USED_FILE list{};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(&list), sizeof(list));
    return list;
}

// ---------------------------------------------------------------------------
// The recent-file list

class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = ::testing::TempDir() + "recent_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        CreateDirectories(folder.c_str());
        file = folder + "used_file.dat";
        for (const char* name : {"a.zem", "b.zem", "c.zem", "d.zem"}) {
            paths.push_back(folder + name);
            Touch(paths.back());
        }
    }
    std::string folder;
    std::string file;
    std::vector<std::string> paths;
};

TEST_F(RecentFiles, DeletedFileLeavesTheListAndTheLaterOnesMoveUp) {
    Store(ListOf(paths, 4), file);
    DeleteFile(paths[1].c_str());
    const USED_FILE list = LoadRecentFiles(file);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(std::string(list.path[0]), paths[0]);
    EXPECT_EQ(std::string(list.path[1]), paths[2]);
    EXPECT_EQ(std::string(list.path[2]), paths[3]);
    // Written back whole; the slot the last entry left keeps its old text.
    const USED_FILE written = Stored(file);
    EXPECT_EQ(written.count, 3);
    EXPECT_EQ(std::string(written.path[1]), paths[2]);
    EXPECT_EQ(std::string(written.path[3]), paths[3]);
}

TEST_F(RecentFiles, DamagedCountsAndSlotsGiveNoEntriesBeyondWhatHolds) {
    struct Case {
        const char* what;
        int32_t count;
        int unended;  // slot filled to its end without a NUL, -1 none
        int expected;
    } cases[] = {
        {"negative", -1, -1, 0},
        {"five", 5, -1, 0},
        {"ten, the capacity", 10, -1, 0},
        {"huge", 0x7FFFFFFF, -1, 0},
        {"four", 4, -1, 4},
        {"third slot without its end", 4, 2, 2},
        {"first slot without its end", 1, 0, 0},
    };
    for (const Case& c : cases) {
        USED_FILE list = ListOf(paths, c.count);
        if (c.unended >= 0) std::memset(list.path[c.unended], 'a', sizeof(list.path[c.unended]));
        Store(list, file);
        const USED_FILE loaded = LoadRecentFiles(file);
        EXPECT_EQ(loaded.count, c.expected) << c.what;
        EXPECT_EQ(TrustedRecentCount(loaded), c.expected) << c.what;
    }
}

TEST_F(RecentFiles, ShortOrMissingFileGivesAnEmptyListAndIsNotMade) {
    const char shortFile[] = {2, 0, 0, 0, 's', 'h', 'o', 'r', 't'};
    std::ofstream(file, std::ios::binary).write(shortFile, sizeof(shortFile));
    EXPECT_EQ(LoadRecentFiles(file).count, 0);
    FileStatus status;
    ASSERT_TRUE(GetFileStatus(file.c_str(), &status));
    EXPECT_EQ(status.size, 9u);
    const std::string missing = folder + "none.dat";
    EXPECT_EQ(LoadRecentFiles(missing).count, 0);
    EXPECT_FALSE(FileExists(missing.c_str()));
}

TEST(RecentMenuText, FolderOfTwentyBytesOrMoreIsShortenedOnAWholeCharacter) {
    struct Case {
        const char* path;
        const char* text;
    } cases[] = {
        // A folder part of 19 bytes is shown whole.
        {"/home/user/drawing/plan.zem", "1. /home/user/drawing/plan.zem"},
        // 20 bytes and more: 20 bytes, ".....", the name without extension.
        {"/home/user/drawings/plan.zem", "1. /home/user/drawings/.....plan"},
        {"/home/user/drawings/more/plan.v2.zem", "1. /home/user/drawings/.....plan.v2"},
        // A double-byte character over bytes 20 and 21 is left out whole;
        // one on bytes 19 and 20 stays.
        {"/home/user/drawings\x90\x7d/plan.zem", "1. /home/user/drawings.....plan"},
        {"/home/user/drawing\x90\x7d/plan.zem", "1. /home/user/drawing\x90\x7d.....plan"},
    };
    for (const Case& c : cases) EXPECT_EQ(RecentMenuText(0, c.path), c.text) << c.path;
    EXPECT_EQ(RecentMenuText(3, "/a.zem"), "4. /a.zem");
}

TEST(CommandLine, TakesThePathAfterTheProgramWithoutQuotesAndMakesARelativeOneAbsolute) {
    struct Case {
        std::vector<const char*> argv;
        const char* path;
    } cases[] = {
        {{"korvo"}, ""},
        {{"korvo", "/data/plan.zem"}, "/data/plan.zem"},
        {{"korvo", "\"/data/my plan.zem\""}, "/data/my plan.zem"},
        {{"korvo", "/data/my", "plan.zem"}, "/data/my plan.zem"},
        // Relative to the folder the program was started in.
        {{"korvo", "plan.zem"}, "/home/u/work/plan.zem"},
        {{"korvo", "plans/a.zem"}, "/home/u/work/plans/a.zem"},
        {{"korvo", "./plans//a.zem"}, "/home/u/work/plans/a.zem"},
        {{"korvo", "../other/a.zem"}, "/home/u/other/a.zem"},
        {{"korvo", "../../../a.zem"}, "/a.zem"},
        {{"korvo", "\"my plans/a.zem\""}, "/home/u/work/my plans/a.zem"},
        {{"korvo", "//server/plan.zem"}, "//server/plan.zem"},
        // The command line's UTF-8 becomes the system's CP932; a path that
        // CP932 cannot hold is refused, and bytes that are neither stay.
        {{"korvo", u8"/data/図面 東棟.zem"}, "/data/図面 東棟.zem"},
        {{"korvo", u8"/data/ｶﾅ/plan.zem"}, "/data/ｶﾅ/plan.zem"},
        {{"korvo", u8"/data/plan-é.zem"}, ""},
        {{"korvo", "/data/plan-\xFD.zem"}, "/data/plan-\xFD.zem"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandLinePath(static_cast<int>(c.argv.size()), c.argv.data(), "/home/u/work"), c.path);
    }
    EXPECT_EQ(OpenCommandText("/d/a.zem"), "[open(\"/d/a.zem\")]");
}

// ---------------------------------------------------------------------------
// The start of the application in this process

// Ids the frame offers with no drawing window, and a sample of those it
// must not offer. The manual's entries (888, 999) follow whether the manual
// is installed instead.
constexpr UINT kOfferedWithoutDrawing[] = {1, 2, 3, 4, 351, 355, 360, 365, 367, 368, 370, 372, 374, 383, 385, 388,
                                           57664, 4444};
constexpr UINT kGreyedWithoutDrawing[] = {350, 352, 353, 356, 357, 358, 361, 366, 373, 375, 379, 380, 381, 382,
                                          384, 386, 387, 760, 761, 108, 326, 328, 943};

class AppStart : public AppFrameTest {};

TEST_F(AppStart, MainFrameWithBarsAndOnlyTheFrameCommandsWithoutADrawing) {
    // Two of four recent files exist: they stand in the File menu at 20.
    CreateDirectories((HomeDir() + "CHGFILE").c_str());
    Touch(HomeDir() + "CHGFILE/kept.zem");
    Store(ListOf({HomeDir() + "CHGFILE/kept.zem", "/no/such.zem"}, 2), Home("DATA\\used_file.dat"));

    CMainFrame* frame = Start({"korvo", "/somewhere/plan.zem"});
    ASSERT_NE(frame, nullptr);
    char title[64] = "";
    frame->GetWindowText(title, sizeof(title));
    EXPECT_STREQ(title, "KORVO professional 5.0");
    EXPECT_EQ(CPeerLink::Pwnd, frame);
    EXPECT_EQ(frame->MDIGetActive(), nullptr);  // no drawing window at start
    // Three toolbars, the pen bar with its lists, the status bar with the guide.
    for (int i = 0; i < 3; ++i) EXPECT_NE(frame->ToolBar(i).m_hWnd, 0u) << i;
    EXPECT_NE(CPenSpec::InfoBar(), nullptr);
    char guide[128] = "";
    frame->StatusBar().GetPaneText(0, guide, sizeof(guide));
    EXPECT_STREQ(guide, CMainFrame::kIdleGuide);

    CMenu* file = frame->GetMenu()->GetSubMenu(0);
    char text[400] = "";
    ASSERT_EQ(file->GetMenuItemID(20), 1u);
    file->GetMenuString(20, text, sizeof(text), MF_BYPOSITION);
    EXPECT_EQ(std::string(text), RecentMenuText(0, (HomeDir() + "CHGFILE/kept.zem").c_str()));
    EXPECT_EQ(Stored(Home("DATA\\used_file.dat")).count, 1);

    for (UINT id : kOfferedWithoutDrawing) EXPECT_TRUE(IsCommandEnabled(frame, id)) << id;
    for (UINT id : kGreyedWithoutDrawing) EXPECT_FALSE(IsCommandEnabled(frame, id)) << id;

    // The command line's drawing is opened last.
    EXPECT_EQ(opened, (std::vector<std::string>{"/somewhere/plan.zem"}));
}

// The start's first paint shows every toolbar button in the state the
// command route leaves it in: none is painted enabled and then greyed at
// the first idle (without a drawing most of them are greyed).
TEST_F(AppStart, TheFirstPaintShowsTheToolButtonsAsTheyStay) {
    struct FirstPaints : QObject {
        std::map<QToolButton*, bool> enabled;
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* button = qobject_cast<QToolButton*>(watched);
            if (event->type() == QEvent::Paint && button != nullptr) enabled.emplace(button, button->isEnabled());
            return false;
        }
    } firstPaints;
    qApp->installEventFilter(&firstPaints);
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    const auto buttons = [frame] {
        std::vector<std::pair<QAction*, QToolButton*>> all;
        for (int i = 0; i < 3; ++i) {
            auto* bar = qobject_cast<QToolBar*>(CQtWindowLayer::OuterWidget(frame->ToolBar(i)));
            if (bar == nullptr) continue;
            for (QAction* action : bar->actions()) {
                // Separators have no button.
                if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) all.emplace_back(action, button);
            }
        }
        return all;
    };
    // Buttons the narrow offscreen screen leaves no room for are never painted.
    EXPECT_TRUE(PumpUntil([&] {
        for (const auto& [action, button] : buttons()) {
            if (!button->visibleRegion().isEmpty() && firstPaints.enabled.count(button) == 0) return false;
        }
        return true;
    })) << "not every button on the screen was painted";
    qApp->removeEventFilter(&firstPaints);

    int greyed = 0;
    std::vector<std::string> paintedOtherwise;
    for (const auto& [action, button] : buttons()) {
        const auto painted = firstPaints.enabled.find(button);
        if (painted == firstPaints.enabled.end()) continue;
        if (painted->second != button->isEnabled()) paintedOtherwise.push_back(action->toolTip().toStdString());
        greyed += button->isEnabled() ? 0 : 1;
    }
    EXPECT_TRUE(paintedOtherwise.empty()) << paintedOtherwise.size() << " buttons first painted otherwise, "
                                          << paintedOtherwise.front();
    EXPECT_GT(greyed, 0);
}

// A fresh home's snap switches come from its seeded DATA: crossings and
// end points on, so that a base point can be snapped before any setting.
TEST_F(AppStart, AFreshHomeSnapsToCrossingsAndEndPoints) {
    CZemInfo::b_snap = B_SNAP{};
    ASSERT_NE(Start({"korvo"}), nullptr);
    ASSERT_TRUE(FileExists(Home("DATA\\snap_mode.dat").c_str()));
    EXPECT_EQ(+CZemInfo::b_snap.crossing, 1);
    EXPECT_EQ(+CZemInfo::b_snap.end, 1);
    EXPECT_EQ(+CZemInfo::b_snap.midpoint, 0);
    EXPECT_EQ(+CZemInfo::b_snap.centre, 0);
    EXPECT_EQ(+CZemInfo::b_snap.on_figure, 0);
}

TEST_F(AppStart, CommandsRouteToTheFrameOrTheDispatcher) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    CZemInfo::b_mode.auto_save = 1;
    // File commands with a file dialog run with auto save off, and get it back.
    frame->RouteCommand(351);
    frame->RouteCommand(360);
    frame->RouteCommand(2);
    EXPECT_EQ(commands, (std::vector<int>{351, 360, 2}));
    EXPECT_EQ(autoSaveDuring, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(CZemInfo::b_mode.auto_save, 1);

    // Greyed commands beep and reach nothing; 370 is accepted silently.
    beeps = 0;
    commands.clear();
    EXPECT_EQ(frame->OnMenuCommand(343), 1);
    EXPECT_EQ(frame->OnMenuCommand(370), 1);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(beeps, 1);

    // Any other id goes to the dispatcher; 943 right after the start
    // passes 0 (nothing), and a start that changes the mode keeps the old
    // one as the previous command.
    CMainFrame::previous_command = 0;
    EXPECT_EQ(frame->OnMenuCommand(943), 0);
    EXPECT_EQ(CMainFrame::previous_command, 0);
    CWorkList::data.mode = 0;
    EXPECT_EQ(frame->OnMenuCommand(329), 0);  // an inline view command: mode stays
    EXPECT_EQ(CMainFrame::previous_command, 0);

    // A frame on the stack routes as the real one does.
    commands.clear();
    CMainFrame temporary;
    EXPECT_EQ(temporary.RouteCommand(356), 1);
    EXPECT_EQ(commands, (std::vector<int>{356}));
}

TEST_F(AppStart, TilingRecentresEveryOpenDrawingAndArrangingIconsDoesNot) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    std::vector<std::unique_ptr<CChildFrame>> children;
    for (int i = 0; i < 2; ++i) {
        children.push_back(std::make_unique<CChildFrame>());
        ASSERT_TRUE(children.back()->CreateDrawingFrame("d", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, frame));
        BMDI_WND& entry = CZemInfo::b_mdi.wnd[i + 1];
        entry.window = children.back()->DrawWindow().m_hWnd;
        entry.paper_width = 420 + 100 * i;
        entry.paper_height = 297;
        entry.f_dsp.x = entry.f_dsp.y = -1;
    }
    CZemInfo::b_mdi.count = 2;
    CheckMessage();

    frame->RouteCommand(359);
    const double untouched = CZemInfo::b_mdi.wnd[1].f_dsp.x;  // packed: read by value
    EXPECT_EQ(untouched, -1.0);
    frame->RouteCommand(358);
    CheckMessage();
    for (int i = 1; i <= 2; ++i) {
        const BMDI_WND& entry = CZemInfo::b_mdi.wnd[i];
        RECT client{};
        CWnd::FromHandle(entry.window)->GetClientRect(&client);
        const double x = entry.f_dsp.x;
        const double y = entry.f_dsp.y;
        const int width = entry.paper_width;
        const int height = entry.paper_height;
        EXPECT_DOUBLE_EQ(x, client.right / 2.0 - width / 2.0) << i;
        EXPECT_DOUBLE_EQ(y, client.bottom / 2.0 - height / 2.0) << i;
    }
    CZemInfo::b_mdi.count = 0;
    for (auto& child : children) child->DestroyWindow();
}

TEST_F(AppStart, CompanionMessagesAndTheFrameRectangleReport) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    // A move is reported once, before the next command; with no
    // parts-library manager running nothing is sent.
    CMainFrame::frame_moved = 1;
    EXPECT_EQ(frame->ReportFrameRect(), 1);
    EXPECT_EQ(frame->ReportFrameRect(), 0);
    CMainFrame::frame_moved = 1;
    frame->OnMenuCommand(329);
    EXPECT_EQ(CMainFrame::frame_moved, 0);

    // A record from a window the task table does not hold runs nothing,
    // and the auto-save switch is left as it was.
    CZemInfo::b_mode.auto_save = 1;
    commands.clear();
    EXPECT_EQ(frame->OnDdePoke(static_cast<WPARAM>(0x7FFF0001), 0), 1);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(CZemInfo::b_mode.auto_save, 1);
    // An open command that is not of the form [open("path")] opens nothing.
    EXPECT_EQ(frame->OnDdeExecute(0, 0), 1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(AppStart, CommandOfferFollowsTheModulesAndTheMissingConverters) {
    CModuleRegistry::UnregisterAll();
    EXPECT_EQ(CMainFrame::CommandEnabled(368), 1);
    for (int id : {372, 373, 374, 375}) EXPECT_EQ(CMainFrame::CommandEnabled(id), 1) << id;
    for (int id : {343, 761, 1044}) EXPECT_EQ(CMainFrame::CommandEnabled(id), 0) << id;
    for (int id : {381, 382, 108}) EXPECT_EQ(CMainFrame::CommandEnabled(id), 0) << id;
    struct Figure : public CDrawData {
        int Start(int) { return 1; }
    };
    ASSERT_EQ(CModuleRegistry::Register("CFigureCommand", BindModule<Figure>()), 1);
    EXPECT_EQ(CMainFrame::CommandEnabled(108), 1);
    CModuleRegistry::UnregisterAll();

    // The start makes known the program's own pen palette and the modules
    // the program hands it (its families' list). With a drawing window the
    // drawing commands are on the route; the missing converters stay
    // greyed there too.
    CKorvoApp::StartHooks().command_modules = [] {
        CModuleRegistry::Register("CFigureCommand", BindModule<Figure>());
    };
    CMainFrame* frame = Start();
    CKorvoApp::StartHooks().command_modules = nullptr;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(CMainFrame::CommandEnabled(108), 1);
    EXPECT_EQ(CMainFrame::CommandEnabled(310), 1);
    auto child = std::make_unique<CChildFrame>();
    ASSERT_TRUE(child->CreateDrawingFrame("a", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, frame));
    CheckMessage();
    EXPECT_TRUE(IsCommandEnabled(frame, 328));
    EXPECT_TRUE(IsCommandEnabled(frame, 373));
    EXPECT_TRUE(IsCommandEnabled(frame, 375));
    EXPECT_FALSE(IsCommandEnabled(frame, 343));
    child->DestroyWindow();
}

// The main frame's first text needs fontconfig's configuration, which the
// program reads on a thread of its own beside the start: the start waits
// for it once, before the frame's window is made (asked first, the frame
// would read it a second time beside the thread).
TEST_F(AppStart, TheStartWaitsForTheFontsOnceBeforeTheMainFrameIsMade) {
    const auto mainWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<QMainWindow*>(w) != nullptr;
        return n;
    };
    const int before = mainWindows();
    int calls = 0;
    int then = -1;
    CKorvoApp::StartHooks().fonts_ready = [&] {
        ++calls;
        then = mainWindows();
    };
    CMainFrame* frame = Start();
    CKorvoApp::StartHooks().fonts_ready = nullptr;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(then, before);
    EXPECT_EQ(mainWindows(), before + 1);
}

TEST_F(AppStart, InstanceNumberInUseIsPassedOver) {
    // Another run holds the sections of the number the clock gives.
    const int taken = 4321;
    char names[300] = {};
    GetListName(taken, names);
    HANDLE held = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, names);
    ASSERT_NE(held, nullptr);
    CMainFrame* frame = nullptr;
    {
        ScopedTickCount clock(static_cast<DWORD>(taken) * 1000u + 500u);
        frame = Start();
    }
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(CPeerLink::TaskNo, taken + 1);
    EXPECT_EQ(std::string(CSingleList::Name), "SingleList." + std::to_string(taken + 1));
    CloseHandle(held);
}

TEST_F(AppStart, RegistryFolderOtherThanTheHomeEndsTheStart) {
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\TEMBROVA\\KORVO\\5.0", 0, KEY_ALL_ACCESS, &key), 0);
    const char other[] = "/elsewhere/";
    ASSERT_EQ(RegSetValueEx(key, "_dir", 0, REG_SZ, reinterpret_cast<const BYTE*>(other), sizeof(other)), 0);
    EXPECT_EQ(Start(), nullptr);
    RegDeleteValue(key, "_dir");
    RegCloseKey(key);
    EXPECT_EQ(boxes, (std::vector<std::string>{CKorvoApp::kRegistryMismatch}));
}

TEST_F(AppStart, FontCountReachesTheLastNamedFont) {
    std::vector<uint8_t> param = DefaultInitParam();
    TABLE_HEAD head{};
    std::memcpy(&head, param.data(), sizeof(head));
    const size_t fonts = sizeof(TABLE_HEAD) + sizeof(GROUP_REC) * head.groups + sizeof(LAYER_REC) * head.layers +
                         kLineKindAreaBytes + kLineWidthBytes;
    // Three fonts of which the second lost its name.
    const FONT_REC blank{};
    const auto* blankBytes = reinterpret_cast<const uint8_t*>(&blank);
    param.erase(param.begin() + static_cast<long>(fonts),
                param.begin() + static_cast<long>(fonts + sizeof(FONT_REC) * head.fonts));
    for (int i = 0; i < 3; ++i) {
        param.insert(param.begin() + static_cast<long>(fonts), blankBytes, blankBytes + sizeof(FONT_REC));
    }
    head.fonts = 3;
    std::memcpy(param.data(), &head, sizeof(head));
    FONT_REC* font = reinterpret_cast<FONT_REC*>(param.data() + fonts);
    std::snprintf(font[0].name, sizeof(font[0].name), "A");
    std::snprintf(font[2].name, sizeof(font[2].name), "C");
    std::ofstream(Home("DATA\\init_param.dat"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(param.data()), static_cast<std::streamsize>(param.size()));

    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(CZemInfo::_tbl->head.fonts, 3);
    EXPECT_STREQ(CZemInfo::_tbl->font[2].name, "C");
}

// The start writes DATA\init_param.dat back only when it changed the table
// it read; a file that already holds what the start would write stays the
// same file (an atomic save would rename a new one over it).
struct FileOnDisk {
    ino_t inode = 0;
    std::string bytes;
};
FileOnDisk InitParamOnDisk() {
    FileOnDisk file;
    struct stat info {};
    if (stat(OsPath(Home("DATA\\init_param.dat")).c_str(), &info) == 0) file.inode = info.st_ino;
    file.bytes = FileBytesOf(Home("DATA\\init_param.dat"));
    return file;
}
void PutInitParam(const std::vector<uint8_t>& param) {
    std::ofstream(Home("DATA\\init_param.dat"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(param.data()), static_cast<std::streamsize>(param.size()));
}

TEST_F(AppStart, ASettingsFileAsTheStartWouldWriteItIsLeftAsItWas) {
    PutInitParam(DefaultInitParam());
    const FileOnDisk before = InitParamOnDisk();
    ASSERT_NE(Start(), nullptr);
    const FileOnDisk after = InitParamOnDisk();
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.bytes, before.bytes);
}

TEST_F(AppStart, ASettingsFileTheStartChangesIsWrittenAgain) {
    // The start names every group itself.
    std::vector<uint8_t> param = DefaultInitParam();
    auto* group = reinterpret_cast<GROUP_REC*>(param.data() + sizeof(TABLE_HEAD));
    std::snprintf(group->name, sizeof(group->name), "mine");
    PutInitParam(param);
    ASSERT_NE(Start(), nullptr);
    const std::vector<uint8_t> defaults = DefaultInitParam();
    EXPECT_EQ(InitParamOnDisk().bytes, std::string(defaults.begin(), defaults.end()));
}

// ---------------------------------------------------------------------------
// A second start of the real program

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(AppStart, SecondStartHandsItsDrawingOverOrSaysTheProgramRuns) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    const std::string messages = HomeDir() + "second_start_messages.txt";
    std::remove(messages.c_str());
    auto run = [&](const QStringList& args) { EXPECT_EQ(RunProgram(KORVO_EXECUTABLE, args, messages), 0); };

    run({"\"/data/drawings/second plan.zem\""});
    for (int i = 0; i < 200 && opened.empty(); ++i) {
        CheckMessage();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"/data/drawings/second plan.zem"}));
    EXPECT_EQ(ReadAll(messages), "");

    run({});
    EXPECT_EQ(ReadAll(messages), std::string(CKorvoApp::kAlreadyRunning) + "\n");
    EXPECT_EQ(opened.size(), 1u);
}

// The start changes into the home folder before it opens the drawing: a
// path the user named relative to his own folder is taken there first.
TEST_F(AppStart, ARelativePathOpensAsNamedInTheFolderTheProgramWasStartedIn) {
    const std::string work = HomeDir() + "work";
    CreateDirectories((work + "/plans").c_str());
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(chdir(work.c_str()), 0);
    CMainFrame* frame = Start({"korvo", "plans/a.zem"});
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{work + "/plans/a.zem"}));
    ASSERT_EQ(chdir(before), 0);
}

}  // namespace
