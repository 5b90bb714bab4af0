// The batch export dialog (template 193, headless through the dialog test
// driver): collecting drawings from folders, the target folder, and a run
// over drawings of two folders with one damaged file, whose converter
// records what the live store held at each write.
#include "dialogs/batch_convert_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "JwcPort/JwcPort.h"
#include "PeerLink/PeerLink.h"
#include "dispatcher_services.h"
#include "import_export.h"
#include "korvo_resources.h"
#include "listcommon/test_drawing.h"
#include "live_store.h"
#include "main_frame.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/resource.h"
#include "platform/ui.h"
#include "ui_told.h"
#include "zemfiletest/drawing_fixture.h"

namespace {

using listcommon::testing::MakeLine;

class BatchConvertTest : public zemfile_test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        for (const ResourceModule* m : kModules) RegisterResourceModule(m);
        folder_ = listcommon::testing::TestFolder("batchconvert" + std::to_string(++folders_));
        ResetConverters();
        ResetDispatcherServices();
        ClearDialogAnswers();
        mainWindow_ = CPeerLink::Fwnd;
        CPeerLink::Fwnd = nullptr;
    }
    void TearDown() override {
        EXPECT_EQ(PendingDialogAnswers(), 0) << "a dialog that was expected did not open";
        ClearDialogAnswers();
        ClearCommonDialogRecords();
        ClearUiRecord();
        ResetConverters();
        ResetDispatcherServices();
        CPeerLink::Fwnd = mainWindow_;
        for (const ResourceModule* m : kModules) UnregisterResourceModule(m);
        DrawingTest::TearDown();
    }

    // A native drawing of `lines` lines at `path`; the live drawing is
    // emptied again.
    void Drawing(const std::string& path, int lines) {
        file.EmptyDrawing();
        std::vector<LINE> l;
        for (int i = 0; i < lines; ++i) l.push_back(MakeLine(0, 0, 10.0 * i, 50, 10.0 * i));
        AddLines(l);
        ASSERT_EQ(file.WriteFile(path.c_str(), CZemInfo::_tbl), 1);
        file.EmptyDrawing();
    }
    std::string Folder(const std::string& name) {
        const std::string path = folder_ + "/" + name;
        EXPECT_TRUE(CreateDirectories(path.c_str()));
        return path;
    }
    static std::vector<std::string> Items(const CDialog& dialog, int id) {
        std::vector<std::string> items;
        CWnd* list = dialog.GetDlgItem(id);
        const int count = static_cast<int>(list->SendMessage(LB_GETCOUNT));
        for (int i = 0; i < count; ++i) {
            char text[400] = "";
            list->SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    static void Select(CDialog& dialog, int id, int index) {
        ControlInput pick;
        pick.kind = ControlInput::Kind::kSelect;
        pick.index = index;
        ApplyControlInput(dialog.GetDlgItem(id)->GetSafeHwnd(), pick);
        DispatchPendingMessages();
    }
    static void GoTo(CDialog& dialog, const std::string& folder) {
        static_cast<CFileDialog&>(dialog).GoToFolder(folder);
    }
    // The user's run: every drawing of each folder of `from` listed, the
    // folder `target` made the target, then OK.
    static void ListAllAndRun(CDialog& dialog, const std::vector<std::string>& from, const std::string& target) {
        for (const std::string& folder : from) {
            GoTo(dialog, folder);
            EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kAddAllId));
        }
        GoTo(dialog, target);
        EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kChangeTargetId));
        EXPECT_TRUE(PressDialogButton(dialog, IDOK));
    }
    static int Lines() { return CSingleList::data.pos.count[kSingleLines]; }

    std::string folder_;
    CWnd* mainWindow_ = nullptr;
    static inline int folders_ = 0;
    static inline const ResourceModule* const kModules[] = {&korvo_resources, &korvo_dialogs_a};
};

TEST_F(BatchConvertTest, FormatsWithoutTheirConverterBeepAndShowNoDialog) {
    Converters().write_p21 = nullptr;
    Converters().write_sfc = nullptr;
    for (int id : {381, 382}) EXPECT_EQ(CExchangeFiles::Run(id), 1);
    EXPECT_EQ(ToldBeeps(), 2);
    // The program's hook makes every batch export on offer.
    for (int id : {379, 380, 381, 382}) EXPECT_EQ(CMainFrame::CommandEnabled(id), 0) << id;
    CMainFrame::InstallImportExport();
    for (int id : {379, 380, 381, 382}) EXPECT_EQ(CMainFrame::CommandEnabled(id), 1) << id;
    CMainFrame::ResetHooks();
}

TEST_F(BatchConvertTest, ListKeepsEachDrawingOnceSortedAndTheTargetIsTheFolderShown) {
    const std::string plans = Folder("plans");
    for (const char* name : {"b.zem", "A.ZEM", "c.dxf"}) {
        CFile((plans + "/" + name).c_str(), CFile::modeCreate | CFile::modeWrite).Close();
    }
    const std::string out = Folder("out");
    AnswerNextDialog(CExchangeFiles::kTemplate, [&](CDialog& dialog) {
        dialog.SendMessage(WM_PAINT);
        EXPECT_EQ(DialogItemText(dialog, CExchangeFiles::kLabelId), "ＪＷＣ変換するファイル");
        char caption[100] = "";
        dialog.GetWindowText(caption, sizeof caption);
        EXPECT_STREQ(caption, "一括ＪＷＣファイル書き込み");

        GoTo(dialog, plans);
        ASSERT_EQ(Items(dialog, kFileListId), (std::vector<std::string>{"A.ZEM", "b.zem"}));
        Select(dialog, kFileListId, 1);
        EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kAddId));
        EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kAddId));
        EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kAddAllId));
        EXPECT_EQ(Items(dialog, CExchangeFiles::kListId),
                  (std::vector<std::string>{plans + "/A.ZEM", plans + "/b.zem"}));
        Select(dialog, CExchangeFiles::kListId, 0);
        EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kRemoveId));
        EXPECT_EQ(Items(dialog, CExchangeFiles::kListId), std::vector<std::string>{plans + "/b.zem"});

        // No target yet: the dialog stays; the target is the folder shown.
        EXPECT_TRUE(PressDialogButton(dialog, IDOK));
        GoTo(dialog, out);
        EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kChangeTargetId));
        EXPECT_EQ(DialogItemText(dialog, CExchangeFiles::kTargetId), out + "/");
        Select(dialog, CExchangeFiles::kListId, 0);
        EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kRemoveId));
        EXPECT_TRUE(PressDialogButton(dialog, IDOK));
    });
    Converters().write_jwc = [](const char*) { return 1; };
    EXPECT_EQ(CExchangeFiles::Run(380), 1);
    EXPECT_EQ(ToldMessages(),
              (std::vector<std::string>{CExchangeFiles::kNoTargetMessage, CExchangeFiles::kNoFilesMessage}));
}

TEST_F(BatchConvertTest, PathsLongerThanTheirFieldsAreRefused) {
    const std::string deep = Folder(std::string(120, 'd'));
    CFile((deep + "/a.zem").c_str(), CFile::modeCreate | CFile::modeWrite).Close();
    const std::string deeper = Folder(std::string(120, 'd') + "/" + std::string(200, 'e'));
    CFile((deeper + "/b.zem").c_str(), CFile::modeCreate | CFile::modeWrite).Close();
    AnswerNextDialog(CExchangeFiles::kTemplate, [&](CDialog& dialog) {
        GoTo(dialog, deep);
        EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kChangeTargetId));
        EXPECT_EQ(DialogItemText(dialog, CExchangeFiles::kTargetId), "");
        EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kAddAllId));
        EXPECT_EQ(Items(dialog, CExchangeFiles::kListId).size(), 1u);
        GoTo(dialog, deeper);
        EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kAddAllId));
        EXPECT_EQ(Items(dialog, CExchangeFiles::kListId).size(), 1u);
    });
    Converters().write_jwc = [](const char*) { return 1; };
    CExchangeFiles::Run(380);
    EXPECT_EQ(ToldMessages().size(), 2u);
}

// Two folders hold a drawing of the same name; a third file is damaged.
// Each written file holds its own drawing, the damaged one is skipped and
// named, and the live drawing with its display rates is back afterwards.
TEST_F(BatchConvertTest, RunWritesEachReadableDrawingAndGivesTheLiveOneBack) {
    const std::string one = Folder("one");
    const std::string two = Folder("two");
    const std::string out = Folder("out");
    Drawing(one + "/a1.zem", 3);
    Drawing(two + "/a1.zem", 5);
    {
        CFile bad((two + "/bad.zem").c_str(), CFile::modeCreate | CFile::modeWrite);
        bad.Write("not a drawing", 13);
    }
    AddLines({MakeLine(0, 0, 0, 9, 9), MakeLine(0, 1, 1, 8, 8)});
    CZemInfo::xRate[0] = 2.5;
    CZemInfo::yRate[0] = 0.5;

    struct Written {
        std::string path;
        int lines;
        bool borrowed;
    };
    std::vector<Written> written;
    Converters().write_jwc = [&written](const char* path) {
        written.push_back({path, Lines(), LiveStoreBorrowed()});
        return CJwcPort().WriteFile(path);
    };
    bool ended = false;
    AnswerNextDialog(CExchangeFiles::kTemplate, [&](CDialog& dialog) {
        ListAllAndRun(dialog, {one, two}, out);
        ended = static_cast<CFileDialog&>(dialog).Ended();
        EXPECT_TRUE(Items(dialog, CExchangeFiles::kListId).empty());
    });
    EXPECT_EQ(CExchangeFiles::Run(380), 1);
    EXPECT_TRUE(ended) << "the dialog closes after a run";

    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].path, out + "/a1.jwc");
    EXPECT_EQ(written[0].lines, 3);
    EXPECT_EQ(written[1].path, out + "/a1.jwc");
    EXPECT_EQ(written[1].lines, 5);
    EXPECT_TRUE(written[0].borrowed && written[1].borrowed);
    ASSERT_EQ(ToldMessages().size(), 1u);
    EXPECT_EQ(ToldMessages()[0].rfind("1 ", 0), 0u);
    EXPECT_NE(ToldMessages()[0].find(two + "/bad.zem"), std::string::npos);

    EXPECT_FALSE(LiveStoreBorrowed());
    EXPECT_EQ(Lines(), 2);
    EXPECT_DOUBLE_EQ(CZemInfo::xRate[0], 2.5);
    EXPECT_DOUBLE_EQ(CZemInfo::yRate[0], 0.5);
    std::vector<DirectoryEntry> left;
    ListDirectory((HomeDir() + "TEMP").c_str(), "swapped.*", &left);
    EXPECT_TRUE(left.empty());

    // The later drawing of the name is the one the file holds.
    ASSERT_EQ(CJwcPort().ReadFile((out + "/a1.jwc").c_str(), (out + "/back.zem").c_str()), 1);
    ASSERT_EQ(file.ReadFile((out + "/back.zem").c_str(), CZemInfo::_tbl), 1);
    EXPECT_EQ(Lines(), 5);
}

// A DXF run over four drawings whose writer plays each outcome: written
// with ellipses and images left out, written whole, refused, written with
// more left out. The refused drawing and the damaged one are named in one
// message at the end, the figures left out summed in another.
TEST_F(BatchConvertTest, DxfRunNamesTheFailedDrawingsAndSumsWhatTheFilesLeftOut) {
    const std::string one = Folder("one");
    const std::string out = Folder("out");
    Drawing(one + "/a.zem", 1);
    Drawing(one + "/b.zem", 2);
    Drawing(one + "/c.zem", 3);
    Drawing(one + "/d.zem", 4);
    {
        CFile bad((one + "/bad.zem").c_str(), CFile::modeCreate | CFile::modeWrite);
        bad.Write("not a drawing", 13);
    }
    struct Outcome {
        int result;
        DrawingConverters::DxfWriteNotes notes;
    };
    // By the drawing's line count.
    const Outcome outcomes[] = {{1, {false, "", 2, 1}}, {1, {}}, {0, {false, "書き込めません。", 0, 0}},
                                {1, {false, "", 3, 0}}};
    std::vector<std::string> written;
    Converters().write_dxf = [&](const char* path) {
        written.push_back(path);
        const Outcome& o = outcomes[Lines() - 1];
        Converters().dxf_notes = o.notes;
        return o.result;
    };
    AnswerNextDialog(CExchangeFiles::kTemplate, [&](CDialog& dialog) {
        ListAllAndRun(dialog, {one}, out);
    });
    EXPECT_EQ(CExchangeFiles::Run(379), 1);
    EXPECT_EQ(written, (std::vector<std::string>{out + "/a.dxf", out + "/b.dxf", out + "/c.dxf", out + "/d.dxf"}));
    EXPECT_EQ(ToldMessages(),
              (std::vector<std::string>{
                  "2" + std::string(CExchangeFiles::kNotConvertedMessage) + "\n" + one + "/bad.zem\n" + one + "/c.zem",
                  "楕円・楕円弧 5 個と画像 1 個はDXFに書き出せないため省きました。"}));
}

// "中止" in the DXF writer's window stops the run: the drawings after it
// are not written, and the user is not told of a failure they made.
TEST_F(BatchConvertTest, DxfRunStopsAtACancelledWriteWithoutAFailureMessage) {
    const std::string one = Folder("one");
    const std::string out = Folder("out");
    Drawing(one + "/a.zem", 1);
    Drawing(one + "/b.zem", 2);
    Drawing(one + "/c.zem", 3);
    AddLines({MakeLine(0, 0, 0, 9, 9)});
    std::vector<std::string> written;
    Converters().write_dxf = [&](const char* path) {
        written.push_back(path);
        if (Lines() == 1) Converters().dxf_notes.ellipses = 1;
        if (Lines() != 2) return 1;
        Converters().dxf_notes.cancelled = true;
        return 0;
    };
    bool ended = false;
    AnswerNextDialog(CExchangeFiles::kTemplate, [&](CDialog& dialog) {
        ListAllAndRun(dialog, {one}, out);
        ended = static_cast<CFileDialog&>(dialog).Ended();
    });
    EXPECT_EQ(CExchangeFiles::Run(379), 1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(written, (std::vector<std::string>{out + "/a.dxf", out + "/b.dxf"}));
    EXPECT_EQ(ToldMessages(), std::vector<std::string>{"楕円・楕円弧 1 個はDXFに書き出せないため省きました。"});
    EXPECT_EQ(Lines(), 1) << "the live drawing is back";
    EXPECT_FALSE(LiveStoreBorrowed());
}

// An SXF run (382) over four drawings whose writer plays each outcome:
// written with something left out, refused (the converter told it), written
// whole, then stopped with the window's "中止". The drawing after the stop
// is not written; the refused one is named; the files that lost something
// are named in one message with their end messages.
TEST_F(BatchConvertTest, SxfRunStopsAtACancelAndNamesWhatEachFileLeftOut) {
    const std::string one = Folder("one");
    const std::string out = Folder("out");
    for (int i = 1; i <= 5; ++i) Drawing(one + "/" + std::string(1, static_cast<char>('a' + i - 1)) + ".zem", i);
    AddLines({MakeLine(0, 0, 0, 9, 9)});
    struct Outcome {
        int result;
        DrawingConverters::SxfNotes notes;
    };
    const std::string lost = "SFCの変換で、次のものを省きました。\n未対応の要素 1 個";
    // By the drawing's line count.
    const Outcome outcomes[] = {{1, {false, false, "", lost}},
                                {0, {false, true, "書き込めません。", ""}},
                                {1, {}},
                                {0, {true, false, "", ""}},
                                {1, {}}};
    std::vector<std::string> written;
    Converters().write_sfc = [&](const char* path) {
        written.push_back(path);
        const Outcome& o = outcomes[Lines() - 1];
        Converters().sxf_notes = o.notes;
        return o.result;
    };
    AnswerNextDialog(CExchangeFiles::kTemplate, [&](CDialog& dialog) {
        ListAllAndRun(dialog, {one}, out);
    });
    EXPECT_EQ(CExchangeFiles::Run(382), 1);
    EXPECT_EQ(written, (std::vector<std::string>{out + "/a.sfc", out + "/b.sfc", out + "/c.sfc", out + "/d.sfc"}));
    EXPECT_EQ(ToldMessages(),
              (std::vector<std::string>{"1" + std::string(CExchangeFiles::kNotConvertedMessage) + "\n" + one + "/b.zem",
                                        out + "/a.sfc\n" + lost}));
    EXPECT_EQ(Lines(), 1) << "the live drawing is back";
}

// The live drawing's copy cannot be written: no other drawing enters the
// store, nothing is written and the dialog stays with its list.
TEST_F(BatchConvertTest, RunIsRefusedWhenTheLiveDrawingsCopyCannotBeWritten) {
    const std::string one = Folder("one");
    const std::string out = Folder("out");
    Drawing(one + "/a1.zem", 3);
    AddLines({MakeLine(0, 0, 0, 9, 9)});
    const std::string copy = CLiveStoreKeeper().CopyPath();
    ASSERT_TRUE(CreateDirectories(copy.c_str()));  // a folder where the copy would go
    int writes = 0;
    Converters().write_jwc = [&writes](const char*) { return ++writes, 1; };
    AnswerNextDialog(CExchangeFiles::kTemplate, [&](CDialog& dialog) {
        ListAllAndRun(dialog, {one}, out);
        EXPECT_FALSE(static_cast<CFileDialog&>(dialog).Ended());
        EXPECT_EQ(Items(dialog, CExchangeFiles::kListId).size(), 1u);
    });
    EXPECT_EQ(CExchangeFiles::Run(380), 1);
    RemoveDirectory(copy.c_str());
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(ToldMessages().size(), 1u) << "the writer's reason";
    EXPECT_EQ(Lines(), 1);
    EXPECT_FALSE(LiveStoreBorrowed());
}

}  // namespace
