// The main frame's drawing file commands on real child frames: the record
// total each window remembers at open and save, the paper frame of a new
// drawing, the recent-file list and its menu items, the open dialog's
// several files, and save all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "ZemFile/ZemFile.h"
#include "PenSpec/PenSpec.h"
#include "SheetFrameList/SheetFrameList.h"
#include "UndoStack/UndoStack.h"
#include "compactset/compactlist.h"
#include "dispatcher_services.h"
#include "listcommon/test_drawing.h"
#include "file_history.h"
#include "main_frame.h"
#include "zeminfo/native_header.h"
#include "module_registry.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/qt_window_layer.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "qt_test_app.h"
#include "wallset/wallset.h"
#include "window_records.h"
#include "zemfiletest/drawing_fixture.h"
#include "zeminfo/zeminfo.h"

namespace {

using listcommon::testing::MakeLine;

// Fixture that drives CMainFrame's commands against real child frames in a Qt window layer. SetUp
// gives each case a folder of its own, makes main_ the program's main window and collects message
// texts in messages_. Much of the state is static and outlives a case, so TearDown takes it apart
// in a fixed order: hooks and windows first, then the records, then the window layer.
class FileCommandsTest : public zemfile_test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        TestApplication();
        layer_ = std::make_unique<CQtWindowLayer>();
        ClearWindowRecords();
        // The file dialogs an earlier case asked or answered are not this one's.
        ClearCommonDialogAnswers();
        ClearCommonDialogRecords();
        // These flags and the records below are static, so what an earlier case left in them would
        // otherwise carry over into this one.
        CChildFrame::frame_created = 0;
        CChildFrame::swap_pending = 0;
        CZemInfo::_tbl->head.drawing.window = 0;
        std::memset(&CWorkList::data, 0, sizeof CWorkList::data);
        CDrawWnd::ResetInput();
        CDrawWnd::SetHost(&host_);
        ResetChildFrameServices();
        ResetDispatcherServices();
        // Both channels, the child frames' reports and the message boxes, end in messages_, so a
        // check that it is empty covers the two together. The hook answers IDOK itself, so no box
        // waits for a user.
        ChildServices().report = [this](const char* text) { messages_.push_back(text); };
        SetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
            messages_.push_back(text);
            return IDOK;
        });
        ASSERT_TRUE(main_.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
        // The previous main window is kept so that TearDown can put it back; main_ is a member of
        // the fixture, and a pointer to it must not outlast the case.
        mainWindow_ = CPeerLink::Pwnd;
        CPeerLink::Pwnd = &main_;
        // The counter is raised before it is used, so the folders are filecmds1, filecmds2 and so
        // on, and cases cannot find each other's drawings. The closing slash lets tests append a
        // file name directly.
        folder_ = listcommon::testing::TestFolder("filecmds" + std::to_string(++folders_)) + "/";
    }
    void TearDown() override {
        ClearCommonDialogAnswers();
        ClearCommonDialogRecords();
        // An empty list replaces whatever a case kept for the menu, which would otherwise be
        // offered to the next one.
        KeepRecentMenuList(USED_FILE{});
        CMainFrame::ClearFileHistory();
        // Both the box hook and the report service capture `this`, so they have to be dropped
        // before the fixture is destroyed.
        SetMessageBoxHook({});
        CPeerLink::Pwnd = mainWindow_;
        DestroyAllWindows();
        CCompactList store;
        // Records 1 to count belong to the windows, while record 0 stands for the live drawing and
        // is left out. The buffers are freed before ClearWindowRecords, since the records hold the
        // pointers to them.
        for (int i = CZemInfo::b_mdi.count; i >= 1; --i)
            store.FreeMemory(static_cast<char*>(CZemInfo::b_mdi.wnd[i].compact));
        ClearWindowRecords();
        CModuleRegistry::UnregisterAll();
        CDrawWnd::SetHost(nullptr);
        ResetChildFrameServices();
        // The window layer goes after DestroyAllWindows, as the windows live in it.
        layer_.reset();
        file.EmptyDrawing();
        CDisplayList().GetDataFromList();
        CChildFrame::swap_pending = 0;
        CChildFrame::frame_created = 0;
        DrawingTest::TearDown();
    }

    // Runs five rounds of message handling rather than one, so that messages posted while others
    // are handled get their turn too. Tests call it after a command or an activation and before
    // they look at the live window.
    static void Pump() {
        for (int i = 0; i < 5; ++i) CheckMessage();
    }
    static int Lines() { return CSingleList::data.pos.count[kSingleLines]; }
    // Record 0 describes the live drawing, whichever window that is. The window's own record has
    // an index from 1 up, which WindowRecordOf finds.
    static HWND Live() { return CZemInfo::b_mdi.wnd[0].window; }
    static CChildFrame* LiveFrame() { return CMainFrame::FrameOfDrawingWindow(Live()); }

    // Line i starts at (10i, 10) and ends at (10i + 5, 20), so for n = 3 the lines start at x = 0,
    // 10 and 20 and no two coincide.
    static std::vector<LINE> SomeLines(int n) {
        std::vector<LINE> l;
        for (int i = 0; i < n; ++i) l.push_back(MakeLine(0, 10.0 * i, 10, 10.0 * i + 5, 20));
        return l;
    }
    // A drawing file `name`.zem in the test folder holding `lines` lines;
    // the path without its extension.
    std::string Drawing(const std::string& name, int lines) {
        // The store is emptied before and after: before, so that the file holds exactly `lines`
        // lines, and after, so that none of them stay behind as live contents. A live drawing's
        // unsaved lines would be lost here, so tests make their files before they edit.
        file.EmptyDrawing();
        if (lines > 0) AddLines(SomeLines(lines));
        // The name may hold a subfolder, as "other/plan" does, but that folder has to exist
        // already.
        const std::string path = folder_ + name;
        EXPECT_EQ(file.WriteFile((path + ".zem").c_str(), CZemInfo::_tbl), 1);
        file.EmptyDrawing();
        return path;
    }

    // What the new-drawing or paper dialog leaves for the paper frame.
    static std::string WriteFrameSettings(int32_t on, int32_t margin, size_t bytes = kFrameSettingsBytes) {
        // Zeroed first, so that the fields not set here, such as the width index and the title
        // texts, are valid zeros in the file.
        PAPER_FRAME frame{};
        frame.update_flag = on;
        frame.margin_left = frame.margin_right = frame.margin_top = frame.margin_bottom = margin;
        CopyTextField(frame.paper_name, sizeof frame.paper_name, "A3");
        frame.paper_width = 420;
        frame.paper_height = 297;
        std::string path;
        EXPECT_TRUE(HomePath("TEMP\\fig_frame.dat", &path));
        CFile out;
        EXPECT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        // The file begins kFrameSettingsOffset bytes into PAPER_FRAME, so a field at offset o of
        // the struct lies at o - kFrameSettingsOffset in the file. A smaller `bytes` cuts the end
        // off and gives settings that are too short.
        out.Write(reinterpret_cast<const char*>(&frame) + kFrameSettingsOffset, static_cast<UINT>(bytes));
        out.Close();
        return path;
    }
    static std::string LastGroupName() {
        const _TABLE& t = *CZemInfo::_tbl;
        // The last group has the index groups - 1, so the table must hold at least one group.
        return t.group[t.head.groups - 1].name;
    }

    // The recent-file list as stored.
    static USED_FILE StoredRecent() {
        // If the file is missing the list stays zeroed, so a count of 0 is returned both for no
        // file and for an empty list.
        USED_FILE list{};
        std::string path;
        EXPECT_TRUE(HomePath(kRecentFileName, &path));
        CFile in;
        if (in.Open(path.c_str(), CFile::modeRead)) in.Read(&list, sizeof list);
        return list;
    }
    static void StoreRecent(const USED_FILE& list) {
        std::string path;
        ASSERT_TRUE(HomePath(kRecentFileName, &path));
        CFile out;
        ASSERT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        out.Write(&list, sizeof list);
        out.Close();
    }
    // With the default of -1 the count is the number of paths given. Another value is stored as it
    // is, so RecentOf({"/d/a.zem"}, 77) claims 77 paths while holding one. Each path must fit its
    // slot in USED_FILE, and there may be no more paths than slots.
    static USED_FILE RecentOf(std::initializer_list<const char*> paths, int32_t count = -1) {
        USED_FILE list{};
        int i = 0;
        for (const char* p : paths) std::strcpy(list.path[i++], p);
        list.count = count >= 0 ? count : i;
        return list;
    }
    static std::string LivePath() { return CZemInfo::b_mdi.wnd[0].path; }
    // The lines the file holds, read into the store over the live drawing.
    int32_t LinesIn(const std::string& zem) {
        // The read replaces the store and the table of the live drawing, so checks on the live
        // drawing have to come before the first call. An unreadable file gives -1, which cannot be
        // mistaken for a drawing without lines.
        zemfile_test::DrawingFile reader;
        if (reader.ReadFile(zem.c_str(), CZemInfo::_tbl) != 1) return -1;
        return CSingleList::data.pos.count[kSingleLines];
    }

    CMDIFrameWnd main_;
    CWnd* mainWindow_ = nullptr;
    CDispatcherHost host_;
    std::unique_ptr<CQtWindowLayer> layer_;
    // Texts of reports and message boxes in the order they came, so back() is the latest.
    std::vector<std::string> messages_;
    std::string folder_;
    // Static, because gtest builds a new fixture for each case and a plain member would start at 0
    // every time.
    static inline int folders_ = 0;
};

TEST_F(FileCommandsTest, RecordTotalCountsSingleFiguresAndElementRecords) {
    file.EmptyDrawing();
    EXPECT_EQ(CMainFrame::RecordTotal(), 0);
    AddLines(SomeLines(2));
    // Only the count is set, without any wall records behind it: 2 lines + 3 = 5. It goes back to
    // 0 before the case ends, so that no later code looks for three walls.
    CWallList::No = 3;
    EXPECT_EQ(CMainFrame::RecordTotal(), 5);
    CWallList::No = 0;
}

TEST_F(FileCommandsTest, EachWindowRemembersTheTotalOfItsOpenAndOfItsLastSave) {
    const std::string plan = Drawing("plan", 3);
    ASSERT_EQ(CMainFrame::OpenDrawing(plan.c_str(), ""), 1);
    Pump();
    CChildFrame* planFrame = LiveFrame();
    ASSERT_NE(planFrame, nullptr);
    // The three lines read from the file are already counted in the total, so a drawing just
    // opened does not look changed.
    EXPECT_EQ(planFrame->LastSeenTotal(), 3);

    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    Pump();
    CChildFrame* unnamed = LiveFrame();
    ASSERT_NE(unnamed, nullptr);
    ASSERT_NE(unnamed, planFrame);
    EXPECT_EQ(unnamed->LastSeenTotal(), 0);

    // Activating the first window brings its drawing back into the shared store, which is why
    // Lines() is 3 again after the unnamed drawing's 0.
    planFrame->MDIActivate();
    Pump();
    ASSERT_EQ(LiveFrame(), planFrame);
    ASSERT_EQ(Lines(), 3);
    // AddLines sets the drawing's lines rather than adding to those there: the total goes from 3
    // to 4, not to 7.
    AddLines(SomeLines(4));
    EXPECT_EQ(planFrame->LastSeenTotal(), 3) << "a change alone moves nothing";
    ASSERT_EQ(CMainFrame::SaveDrawing(), 1);
    EXPECT_EQ(planFrame->LastSeenTotal(), 4);
    EXPECT_EQ(unnamed->LastSeenTotal(), 0) << "the other window keeps its own";
}

TEST_F(FileCommandsTest, PaperFrameIsDrawnInAFrameGroupOfItsOwnAndMadeAgainInIt) {
    // Undo steps go through the work buffer.
    CWorkList work;
    // The process id in the name keeps test processes that run at the same time from sharing one
    // work buffer.
    ASSERT_EQ(work.AllocateMemory(("FileCmdsWork." + std::to_string(getpid())).c_str(), 200, 200, 200, 200, 200), 1);
    // A destructor does the freeing, so it also happens when an ASSERT leaves the test early. The
    // undo stack goes first, while the work buffer its steps use still exists.
    struct Release {
        CWorkList& work;
        ~Release() {
            CUndoStack().FreeMemory();
            work.FreeMemory();
        }
    } release{work};
    // The first argument 0 switches the frame off. NewDrawing still reads the settings and removes
    // the file, but draws nothing.
    const std::string settings = WriteFrameSettings(0, 10);
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    Pump();
    EXPECT_EQ(CSheetFrameList::No, 0) << "the settings say no frame";
    EXPECT_FALSE(FileExists(settings.c_str()));
    // The count before any frame exists is also the index the frame group will get: with n groups
    // before, the new one is group[n] and the count becomes n + 1.
    const int groups = CZemInfo::_tbl->head.groups;
    ASSERT_NE(LastGroupName(), "図枠");
    const int record = WindowRecordOf(Live());
    ASSERT_NE(record, 0);

    // The first round makes the group and a frame in it; the second finds the group and replaces
    // the frame, so the number of frames stays 1 and the groups stay at groups + 1.
    for (const int margin : {10, 15}) {
        SCOPED_TRACE(margin);
        WriteFrameSettings(1, margin);
        EXPECT_EQ(CMainFrame::MakePaperFrame(), 1);
        EXPECT_FALSE(FileExists(settings.c_str())) << "the settings are used once";
        ASSERT_EQ(CSheetFrameList::No, 1);
        // The unary plus hands gtest a copy of the value instead of a reference to the record's
        // field.
        EXPECT_EQ(+CSheetFrameList::data->margin_left, margin);
        EXPECT_GT(+CSheetFrameList::data->line_count, 0);
        EXPECT_EQ(+CZemInfo::_tbl->head.groups, groups + 1) << "the frame group is made once";
        EXPECT_EQ(LastGroupName(), "図枠");
        EXPECT_EQ(+CSheetFrameList::data->group, groups);
        // The new group count has to reach both the live record 0 and the window's own record;
        // otherwise the two would disagree about how many groups the drawing has.
        EXPECT_EQ(+CZemInfo::b_mdi.wnd[0].groups, groups + 1);
        EXPECT_EQ(+CZemInfo::b_mdi.wnd[record].groups, groups + 1);
        EXPECT_EQ(+CZemInfo::b_mdi.wnd[record].scale_x[groups], 1.0);
    }
    // Each frame made, with the one it replaced, is one undo step: one
    // undo brings the first frame back, a second takes it away.
    CUndoStack undo;
    // Step one goes from no frame to margin 10, step two from 10 to 15. The calls below walk 15,
    // 10, 15, 10, none, 10, and the checks after them rely on the frame with margin 10 being left
    // in place.
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    EXPECT_EQ(undo.Undo(), 1);
    ASSERT_EQ(CSheetFrameList::No, 1);
    EXPECT_EQ(+CSheetFrameList::data->margin_left, 10);
    EXPECT_EQ(undo.Redo(), 1);
    ASSERT_EQ(CSheetFrameList::No, 1);
    EXPECT_EQ(+CSheetFrameList::data->margin_left, 15);
    EXPECT_EQ(undo.Undo(), 1);
    EXPECT_EQ(undo.Undo(), 1);
    EXPECT_EQ(CSheetFrameList::No, 0);
    EXPECT_EQ(undo.Redo(), 1);
    ASSERT_EQ(CSheetFrameList::No, 1);
    EXPECT_EQ(+CSheetFrameList::data->margin_left, 10);

    // Nothing to make: the drawing stays as it is.
    EXPECT_EQ(CMainFrame::MakePaperFrame(), 0);
    // One byte less than whole settings is refused. The margin of 20 differs from the 10 in the
    // drawing, so a frame made by mistake would show.
    WriteFrameSettings(1, 20, kFrameSettingsBytes - 1);
    EXPECT_EQ(CMainFrame::MakePaperFrame(), 0) << "short settings";
    EXPECT_EQ(+CSheetFrameList::data->margin_left, 10);
    // Settings whose width index or title text would be read past their
    // tables make nothing and are used up all the same.
    for (const auto& damage : {std::make_pair(offsetof(PAPER_FRAME, width_index), std::string("\x0a\0\0\0", 4)),
                               std::make_pair(offsetof(PAPER_FRAME, works_name), std::string(kFrameTextBytes, 'A'))}) {
        // The first damage sets the width index to 10; the second fills a title text with 'A' to
        // its last byte, leaving no zero to end it. Whole settings are written first, so the
        // damaged field is the one reason to refuse them.
        const std::string path = WriteFrameSettings(1, 20);
        CFile out;
        // modeCreate alone would empty the file; modeNoTruncate keeps the settings around the
        // field that is overwritten.
        ASSERT_TRUE(out.Open(path.c_str(), CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate));
        out.Seek(static_cast<LONGLONG>(damage.first - kFrameSettingsOffset), CFile::begin);
        out.Write(damage.second.data(), static_cast<UINT>(damage.second.size()));
        out.Close();
        EXPECT_EQ(CMainFrame::MakePaperFrame(), 0) << "damaged settings at " << damage.first;
        EXPECT_FALSE(FileExists(path.c_str()));
        EXPECT_EQ(+CSheetFrameList::data->margin_left, 10);
    }

    // A group named so at another scale is no frame group.
    CZemInfo::_tbl->group[groups].scale_x = 100.0;
    WriteFrameSettings(1, 20);
    EXPECT_EQ(CMainFrame::MakePaperFrame(), 1);
    // The scale of the first frame group is now 100, so its name alone no longer makes it a match.
    // A second group is added at index groups + 1, and the count becomes groups + 2.
    EXPECT_EQ(+CZemInfo::_tbl->head.groups, groups + 2);
    EXPECT_EQ(+CSheetFrameList::data->group, groups + 1);
}

TEST_F(FileCommandsTest, RecentFileListGrowsAtItsEndThenAtItsHead) {
    const std::string longPath(360, 'p');
    // `stored` tells whether `before` is written to the list file at all; `answer` is what
    // AddRecentFile returns and `after` the paths expected in the file, in order.
    struct Case {
        const char* name;
        bool stored;
        USED_FILE before;
        std::string added;
        int answer;
        std::vector<std::string> after;
    };
    // The list holds four paths. With a, b, c and d stored, adding e gives e, a, b, c: the new
    // path takes the head and d drops off the end. A path already listed answers 1 and moves
    // nothing. A count that cannot be right discards the whole list, so /d/x.zem stands alone,
    // while a path too long for its slot answers 0 and leaves the list untouched.
    const Case cases[] = {
        {"no list yet", false, {}, "/d/a.zem", 1, {"/d/a.zem"}},
        {"appended", true, RecentOf({"/d/a.zem", "/d/b.zem"}), "/d/c.zem", 1, {"/d/a.zem", "/d/b.zem", "/d/c.zem"}},
        {"full: new head", true, RecentOf({"/d/a.zem", "/d/b.zem", "/d/c.zem", "/d/d.zem"}), "/d/e.zem", 1,
         {"/d/e.zem", "/d/a.zem", "/d/b.zem", "/d/c.zem"}},
        {"listed in another case", true, RecentOf({"/d/a.zem", "/d/b.zem"}), "/D/B.ZEM", 1, {"/d/a.zem", "/d/b.zem"}},
        {"damaged count", true, RecentOf({"/d/a.zem"}, 77), "/d/x.zem", 1, {"/d/x.zem"}},
        {"too long to keep whole", true, RecentOf({"/d/a.zem"}), longPath, 0, {"/d/a.zem"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMainFrame::ClearFileHistory();
        if (c.stored) StoreRecent(c.before);
        EXPECT_EQ(CMainFrame::AddRecentFile(c.added.c_str()), c.answer);
        const USED_FILE list = StoredRecent();
        // This has to stop the case when it fails, since the loop below reads as many slots as
        // `after` has paths.
        ASSERT_EQ(list.count, static_cast<int32_t>(c.after.size()));
        for (size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(std::string(list.path[i]), c.after[i]) << i;
    }
    EXPECT_EQ(CMainFrame::ClearFileHistory(), 1);
    std::string path;
    ASSERT_TRUE(HomePath(kRecentFileName, &path));
    EXPECT_FALSE(FileExists(path.c_str()));
}

TEST_F(FileCommandsTest, RecentMenuItemOpensWhatItShowedAtStart) {
    const std::string first = Drawing("first", 1), second = Drawing("second", 2);
    KeepRecentMenuList(RecentOf({(first + ".zem").c_str(), (second + ".zem").c_str()}));
    // The list in the file changes; the menu does not.
    StoreRecent(RecentOf({"/d/x.zem", "/d/y.zem"}));
    CMainFrame::ResetHooks();
    CMainFrame::InstallDrawingWindows();
    // Menu items count from 1, so command 2 opens the second path of the kept list. Had the file
    // been read again, it would have looked for /d/y.zem.
    EXPECT_EQ(CMainFrame().RouteCommand(2), 1);
    CMainFrame::ResetHooks();
    Pump();
    EXPECT_EQ(LivePath(), second);
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(CMainFrame::OpenRecentFile(3), 0) << "no third item";
    EXPECT_EQ(+CZemInfo::b_mdi.count, 1);
}

TEST_F(FileCommandsTest, OpenDialogOpensEachChosenDrawingAndRemembersIt) {
    const std::string a = Drawing("a", 1), b = Drawing("b", 2);
    ASSERT_EQ(CMainFrame::OpenFile((a + ".zem").c_str()), 1);
    Pump();
    // The choice mixes a drawing already open, a file that does not exist and a new one. Only b
    // adds a window, so the count goes from 1 to 2.
    AnswerNextFileDialog({true, {a + ".zem", folder_ + "gone.zem", b + ".zem"}, nullptr});
    EXPECT_EQ(CMainFrame::OpenDrawingDialog(), 1);
    Pump();
    EXPECT_EQ(+CZemInfo::b_mdi.count, 2) << "the open drawing came to the top, the missing file was passed over";
    EXPECT_EQ(LivePath(), b);
    const USED_FILE list = StoredRecent();
    // The missing file is not remembered, and a is listed once although it was both opened before
    // and chosen again.
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(std::string(list.path[0]), a + ".zem");
    EXPECT_EQ(std::string(list.path[1]), b + ".zem");
    EXPECT_EQ(RememberedFolder(), folder_);
    // The next dialog starts in that folder; Cancel opens nothing.
    AnswerNextFileDialog({false, {}, nullptr});
    EXPECT_EQ(CMainFrame::OpenDrawingDialog(), 0);
    ASSERT_EQ(CommonDialogRecords().size(), 2u);
    // Index 1 is the second dialog of this case, the one that was cancelled.
    EXPECT_EQ(CommonDialogRecords()[1].initialFolder, folder_);
}

TEST_F(FileCommandsTest, SaveAllWritesEveryDrawingAndEndsWithTheSameOneLive) {
    const std::string a = Drawing("a", 1), b = Drawing("b", 2);
    ASSERT_EQ(CMainFrame::OpenFile((a + ".zem").c_str()), 1);
    Pump();
    AddLines(SomeLines(3));
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    Pump();
    AddLines(SomeLines(4));
    ASSERT_EQ(CMainFrame::OpenFile((b + ".zem").c_str()), 1);
    Pump();
    // Three windows now hold unsaved lines: a has 3, the unnamed drawing 4 and b 5. The numbers
    // differ so that contents written to the wrong file would be noticed.
    AddLines(SomeLines(5));
    CChildFrame* bFrame = LiveFrame();
    const std::string named = folder_ + "named";
    AnswerNextFileDialog({true, {named + ".zem"}, nullptr});
    const int16_t backup = CZemInfo::b_mode.backup;
    // With backups on, saving over an existing file keeps the old one as .bak. That makes a second
    // write visible: the newly named drawing would have a .bak if it were written twice in the
    // run.
    CZemInfo::b_mode.backup = 1;

    EXPECT_EQ(CMainFrame::SaveAll(), 1);
    Pump();
    EXPECT_EQ(CommonDialogRecords().size(), 1u) << "only the unnamed drawing asks for a name";
    EXPECT_EQ(LiveFrame(), bFrame);
    EXPECT_EQ(LivePath(), b);
    EXPECT_EQ(Lines(), 5);
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(FileExists((named + ".bak").c_str())) << "the drawing named in the run is written once";
    // The backup holds the one line a had on the disk, the .zem the three it had in memory. These
    // reads overwrite the store, so they come after the checks on the live drawing.
    EXPECT_EQ(LinesIn(a + ".bak"), 1);
    EXPECT_EQ(LinesIn(a + ".zem"), 3);
    EXPECT_EQ(LinesIn(named + ".zem"), 4);
    EXPECT_EQ(LinesIn(b + ".zem"), 5);
    CZemInfo::b_mode.backup = backup;
}

TEST_F(FileCommandsTest, SaveAllWritesNoDrawingItCouldNotMakeLive) {
    const std::string a = Drawing("a", 1), b = Drawing("b", 2);
    ASSERT_EQ(CMainFrame::OpenFile((a + ".zem").c_str()), 1);
    Pump();
    AddLines(SomeLines(3));
    // Taken while a is live; once b is open, Live() gives b's window. The handle leads to a's
    // record, and from there to its swap file.
    const HWND aWindow = Live();
    ASSERT_EQ(CMainFrame::OpenFile((b + ".zem").c_str()), 1);
    Pump();
    CChildFrame* bFrame = LiveFrame();
    // a's swap file is damaged.
    const std::string swap = CCompactList::WorkFilePath(CZemInfo::b_mdi.wnd[WindowRecordOf(aWindow)], ".swpdt");
    // a is not the active window, so SaveAll has to bring its contents back from this file before
    // it can write them. Opening it with "wb" cuts it to zero bytes.
    ASSERT_TRUE(FileExists(swap.c_str()));
    { std::FILE* cut = std::fopen(swap.c_str(), "wb"); ASSERT_NE(cut, nullptr); std::fclose(cut); }

    EXPECT_EQ(CMainFrame::SaveAll(), 0);
    Pump();
    EXPECT_EQ(LiveFrame(), bFrame);
    EXPECT_EQ(LivePath(), b);
    EXPECT_EQ(Lines(), 2);
    ASSERT_FALSE(messages_.empty());
    EXPECT_NE(messages_.back().find(a), std::string::npos) << "the message names the drawing";
    // a.zem still has the 1 line from the disk. A 2 would mean that b's contents had been written
    // under a's name.
    EXPECT_EQ(LinesIn(a + ".zem"), 1) << "a is not written with another drawing's contents";
    EXPECT_EQ(LinesIn(b + ".zem"), 2);
}

TEST_F(FileCommandsTest, ReadLayerStatesGoIntoTheCurrentPageAndHandedPensAreCountChecked) {
    std::string pages, pens;
    ASSERT_TRUE(HomePath(kLayerSetFile, &pages));
    ASSERT_TRUE(HomePath(kPenFile, &pens));
    _TABLE& table = *CZemInfo::_tbl;
    ASSERT_GE(CZemInfo::TableCapacity(1), 3);
    // The layer count belongs to the shared table, so it is kept here and put back at the end.
    const auto keptLayers = table.head.layers;
    table.head.layers = 3;
    table.layer[0].state = 0;
    table.layer[1].state = 11;
    table.layer[2].state = 1;
    // Two pages, the second current; the count claims far more.
    LAYSET_HEAD head{};
    head.count = 1 << 30;
    std::strcpy(head.current, "second");
    LAYSET_REC first{}, second{};
    std::strcpy(first.name, "first");
    std::strcpy(second.name, "second");
    // 7 marks what was there before. It differs from the layer states 0, 11 and 1, so each slot
    // shows whether it was written.
    std::memset(first.state, 7, sizeof first.state);
    std::memset(second.state, 7, sizeof second.state);
    std::memset(second.kept, 7, sizeof second.kept);
    {
        CFile out;
        ASSERT_TRUE(out.Open(pages.c_str(), CFile::modeCreate | CFile::modeWrite));
        out.Write(&head, sizeof head);
        out.Write(&first, sizeof first);
        out.Write(&second, sizeof second);
        out.Close();
    }

    struct PenCase {
        const char* name;
        int16_t count;
        int records;
        int32_t expected;  // the pen table's count after
    };
    // An expected 5 means that the handed pens were refused and the table kept its count. A count
    // of 0 is accepted and empties the table; -1, 1001 and a count of 4 with two records behind it
    // are refused as a whole.
    const PenCase cases[] = {
        {"three pens", 3, 3, 3},         {"no pens", 0, 0, 0},
        {"negative count", -1, 2, 5},    {"more than the table holds", 1001, 2, 5},
        {"fewer records than counted", 4, 2, 5},
    };
    for (const PenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A known count and name are set before each case, so that a refusal which still changed
        // part of the table would be seen.
        CPenSpec::_pen.count = 5;
        std::strcpy(CPenSpec::_pen.pen[1].name, "kept");
        {
            CFile out;
            ASSERT_TRUE(out.Open(pens.c_str(), CFile::modeCreate | CFile::modeWrite));
            out.Write(&c.count, sizeof c.count);
            for (int i = 0; i < c.records; ++i) {
                SXFPEN_REC pen{};
                std::snprintf(pen.name, sizeof pen.name, "pen%d", i);
                out.Write(&pen, sizeof pen);
            }
            out.Close();
        }
        CMainFrame::TakeReadState();
        EXPECT_EQ(CPenSpec::_pen.count, c.expected);
        // Pen 1 takes the new name when the count was accepted and at least two records came with
        // it. With no pens handed, the count falls to 0 but the old entry is not overwritten.
        EXPECT_EQ(std::string(CPenSpec::_pen.pen[1].name), c.records >= 2 && c.expected == c.count ? "pen1" : "kept");
        EXPECT_FALSE(FileExists(pens.c_str())) << "the handed pens are used once";
    }

    const std::vector<uint8_t> bytes = sectionfiles::FileBytes(pages);
    // The size is that of the head and two pages, so the claimed count of 1 << 30 did not make the
    // file grow.
    ASSERT_EQ(bytes.size(), sizeof head + 2 * sizeof(LAYSET_REC));
    LAYSET_REC after[2];
    std::memcpy(after, bytes.data() + sizeof head, sizeof after);
    EXPECT_EQ(after[0].state[0], 7) << "another page stays";
    EXPECT_EQ(after[1].state[0], 0);
    EXPECT_EQ(after[1].state[1], 11);
    EXPECT_EQ(after[1].state[2], 1);
    EXPECT_EQ(after[1].state[3], 7) << "no layer beyond the table's";
    table.head.layers = keptLayers;
}

TEST_F(FileCommandsTest, SearchedAndReceivedDrawingsOpenOnceEach) {
    const std::string a = Drawing("a", 1), b = Drawing("b", 2);
    // a is chosen twice but gets one window, so three paths give two windows.
    EXPECT_EQ(CMainFrame::OpenChosenDrawings({a + ".zem", b + ".zem", a + ".zem"}), 1);
    Pump();
    EXPECT_EQ(+CZemInfo::b_mdi.count, 2);
    // A received drawing that is already open counts as a success and adds no window; an empty
    // path answers 0.
    EXPECT_EQ(CMainFrame::OpenReceivedFile((b + ".zem").c_str()), 1);
    EXPECT_EQ(CMainFrame::OpenReceivedFile(""), 0);
    Pump();
    EXPECT_EQ(+CZemInfo::b_mdi.count, 2);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(FileCommandsTest, ADrawingOpenInAnotherLetterCaseComesToTheTop) {
    const std::string a = Drawing("a", 1), b = Drawing("b", 2);
    ASSERT_EQ(CMainFrame::OpenFile((a + ".zem").c_str()), 1);
    Pump();
    CChildFrame* aFrame = LiveFrame();
    ASSERT_EQ(CMainFrame::OpenFile((b + ".zem").c_str()), 1);
    Pump();
    std::string upper = a;
    // The last letter of the path is the drawing's name, so .../a becomes .../A. The answer 0 says
    // that no drawing was opened, though a's window came to the top.
    upper.back() = 'A';
    EXPECT_EQ(CMainFrame::OpenDrawing(upper.c_str(), ""), 0);
    Pump();
    EXPECT_EQ(+CZemInfo::b_mdi.count, 2);
    EXPECT_EQ(LiveFrame(), aFrame);
    EXPECT_EQ(Lines(), 1);
    EXPECT_TRUE(messages_.empty()) << "no message, no read of a file of that name";
}

TEST_F(FileCommandsTest, OpenDialogStopsAtTheWindowLimit) {
    // Leaves room for exactly one more window, so of the two chosen drawings a still opens and b
    // meets the limit.
    for (int i = 0; i < CMainFrame::kMostWindows - 1; ++i) ASSERT_EQ(CMainFrame::NewDrawing(), 1) << i;
    const std::string a = Drawing("a", 1), b = Drawing("b", 2);
    AnswerNextFileDialog({true, {a + ".zem", b + ".zem"}, nullptr});
    // The answer is 1 although b was refused, because at least one drawing opened.
    EXPECT_EQ(CMainFrame::OpenDrawingDialog(), 1);
    Pump();
    EXPECT_EQ(+CZemInfo::b_mdi.count, CMainFrame::kMostWindows);
    EXPECT_EQ(LivePath(), a);
    EXPECT_EQ(messages_, std::vector<std::string>{CMainFrame::kWindowLimit});
    EXPECT_EQ(StoredRecent().count, 1) << "only the opened drawing is listed";
}

TEST_F(FileCommandsTest, OpenCommandOpensEveryFileVersionUnderItsPath) {
    // Each version gets its own number of lines, 1 to 4, so a drawing shown under another's path
    // would be found out by its line count.
    const std::pair<const char*, int> versions[] = {
        {"Korvo-2D-Vr2.0", 1}, {"Korvo-2D-Vr3.56", 2}, {"Korvo-2D-Vr4.0", 3}, {"Korvo-3D-Vr5.0", 4}};
    std::vector<std::string> chosen, stems;
    for (const auto& [tag, lines] : versions) {
        file.EmptyDrawing();
        AddLines(SomeLines(lines));
        stems.push_back(folder_ + "v" + std::to_string(lines));
        chosen.push_back(stems.back() + ".zem");
        ASSERT_EQ(CZemFile().WriteFile(chosen.back().c_str(), tag, CZemInfo::_tbl), 1) << tag;
    }
    file.EmptyDrawing();
    CMainFrame::ResetHooks();
    CMainFrame::InstallDrawingWindows();
    CZemInfo::b_mode.auto_save = 1;
    // The callback runs while the dialog is up and sees auto_save at 0: the command suspends
    // automatic saving for that time and restores the 1 afterwards.
    AnswerNextFileDialog({true, chosen, [](CFileDialog&) { EXPECT_EQ(CZemInfo::b_mode.auto_save, 0); }});
    EXPECT_EQ(CMainFrame().RouteCommand(351), 1);
    CMainFrame::ResetHooks();
    Pump();
    EXPECT_EQ(CZemInfo::b_mode.auto_save, 1);
    ASSERT_EQ(+CZemInfo::b_mdi.count, 4);
    EXPECT_TRUE(messages_.empty());
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(versions[v].first);
        // Window records start at 1 and follow the order of opening, so the first version is in
        // record 1.
        const int record = v + 1;
        CChildFrame* frame = CMainFrame::FrameOfDrawingWindow(CZemInfo::b_mdi.wnd[record].window);
        ASSERT_NE(frame, nullptr);
        char caption[400] = {};
        frame->GetWindowText(caption, sizeof caption);
        EXPECT_EQ(std::string(caption), stems[v]);
        EXPECT_EQ(std::string(CZemInfo::b_mdi.wnd[record].path), stems[v]);
        // Lines() reads the live drawing's store, so each window has to be activated before its
        // lines can be counted.
        frame->MDIActivate();
        Pump();
        ASSERT_EQ(LiveFrame(), frame);
        EXPECT_EQ(Lines(), versions[v].second);
        EXPECT_EQ(frame->LastSeenTotal(), versions[v].second);
    }
}

TEST_F(FileCommandsTest, FrameGroupBeyondTheGroupArraysKeepsEveryWindowsGroupValues) {
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    Pump();
    const int other = WindowRecordOf(Live());  // inactive from here on
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    Pump();
    _TABLE& table = *CZemInfo::_tbl;
    // The table is filled up to the capacity of the group arrays, so the frame group takes index
    // `full`, the first place beyond them, and the arrays have to grow.
    const int full = CZemInfo::GroupCapacity();
    ASSERT_LE(full, CZemInfo::TableCapacity(0));
    table.head.groups = static_cast<int16_t>(full);
    // A frame group is recognised by its scale as well as its name. At 100 no existing group can
    // serve, so a new one must be made.
    for (int g = 0; g < full; ++g) table.group[g].scale_x = table.group[g].scale_y = 100.0;
    const int record = WindowRecordOf(Live());
    ASSERT_NE(record, 0);
    ASSERT_NE(other, record);
    // Marker values at an index inside the old arrays, one for the live rates and two for the
    // inactive window, show whether the growth carried the old contents over for both.
    CZemInfo::xRate[3] = 2.5;
    CZemInfo::b_mdi.wnd[other].x_rate[3] = 3.5;
    CZemInfo::b_mdi.wnd[other].origin[3] = DPT{7.0, 8.0};

    WriteFrameSettings(1, 10);
    ASSERT_EQ(CMainFrame::MakePaperFrame(), 1);
    EXPECT_EQ(+table.head.groups, full + 1);
    ASSERT_GE(CZemInfo::GroupCapacity(), full + 1);
    EXPECT_EQ(LastGroupName(), "図枠");
    EXPECT_EQ(CZemInfo::xRate[3], 2.5) << "the display rates survive the arrays' growth";
    EXPECT_EQ(CZemInfo::b_mdi.wnd[other].x_rate[3], 3.5) << "so do the other window's";
    EXPECT_EQ(CZemInfo::b_mdi.wnd[other].origin[3].x, 7.0);
    EXPECT_EQ(+CZemInfo::b_mdi.wnd[record].groups, full + 1);
    EXPECT_EQ(CZemInfo::b_mdi.wnd[record].scale_x[full], 1.0);
}

TEST_F(FileCommandsTest, ARefusedDrawingLeavesNoHandedPensForTheNextOpen) {
    const std::string whole = Drawing("whole", 3);
    const std::vector<uint8_t> bytes = sectionfiles::FileBytes(whole + ".zem");
    const std::string cut = folder_ + "cut.zem";
    {
        CFile out;
        ASSERT_TRUE(out.Open(cut.c_str(), CFile::modeCreate | CFile::modeWrite));
        // Leaving off the end gives a file that starts as a proper drawing and fails late in the
        // read.
        out.Write(bytes.data(), static_cast<UINT>(bytes.size() - 89));  // inside its last sections
        out.Close();
    }
    std::string pens;
    ASSERT_TRUE(HomePath(kPenFile, &pens));
    {
        CFile out;
        ASSERT_TRUE(out.Open(pens.c_str(), CFile::modeCreate | CFile::modeWrite));
        // A count of 0 is a valid set of handed pens. If the file stayed behind, the next drawing
        // to open would take it and have its pen table emptied.
        const int16_t none = 0;
        out.Write(&none, sizeof none);
        out.Close();
    }
    EXPECT_EQ(CMainFrame::OpenFile(cut.c_str()), 0);
    EXPECT_EQ(+CZemInfo::b_mdi.count, 0);
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_FALSE(FileExists(pens.c_str()));
}

// A refused drawing's message names the file on the line below the reason:
// by its name, or by its whole path while a drawing of the same name is
// open (the user must not take the open one for the damaged one).
TEST_F(FileCommandsTest, ARefusedDrawingIsNamedByItsNameOrByItsPathBesideOneOfTheSameName) {
    const std::vector<uint8_t> bytes = sectionfiles::FileBytes(Drawing("whole", 3) + ".zem");
    // The second plan.zem needs a folder of its own, and Drawing writes into it below.
    CreateDirectories((folder_ + "other").c_str());
    const std::string damaged = folder_ + "plan.zem";
    sectionfiles::PutFileBytes(damaged, std::vector<uint8_t>(bytes.begin(), bytes.end() - 89));
    const std::string reason = "ファイルが壊れているため読み込めません。";

    // No drawing named plan is open yet, so the message gives just plan.zem. The same refusal
    // after other/plan has been opened gives the whole path.
    EXPECT_EQ(CMainFrame::OpenFile(damaged.c_str()), 0);
    const std::string twin = Drawing("other/plan", 2);
    ASSERT_EQ(CMainFrame::OpenFile((twin + ".zem").c_str()), 1);
    EXPECT_EQ(CMainFrame::OpenFile(damaged.c_str()), 0);
    EXPECT_EQ(messages_, (std::vector<std::string>{reason + "\nplan.zem", reason + "\n" + damaged}));
    // The one window is other/plan; neither refusal left a window behind.
    EXPECT_EQ(+CZemInfo::b_mdi.count, 1);
    // A drawing that is not there (a recent file since moved) is told as
    // missing, not as one that would not open.
    messages_.clear();
    // The folder is left out of this message too, as no open drawing is called moved.
    EXPECT_EQ(CMainFrame::OpenFile((folder_ + "moved.zem").c_str()), 0);
    EXPECT_EQ(messages_, std::vector<std::string>{"ファイルが見つかりません。\nmoved.zem"});
}

}  // namespace
