// The saves of the live drawing: which paths are written in place, the
// overwrite save with and without the ".bak" switch, save as in each file
// version (only 5.0 renames the window), and the unnamed drawing that goes
// to save as; the save dialog answered through the layer's test driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "draw_wnd.h"
#include "main_frame.h"
#include "open_file_dlg.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "zemfiletest/drawing_fixture.h"

namespace {

using zemfile_test::AppendToStore;
using zemfile_test::DrawingFile;

// Each row gives a path without ".zem" and the expected answer. The rows fix that a folder counts
// by its whole name and in either case: "TEMP" and "temp" are refused, while "temps", "old-backup"
// and "data.x" pass.
TEST(IsSavePathTest, RefusesUnnamedDrawingsAndWorkFolders) {
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"/home/u/zu/plan", 1},
        {"/home/u/korvo/新規 1", 0},
        {"/home/u/korvo/新規図面", 0},
        {"/home/u/zu/図面新規", 1},
        {"/home/u/korvo/TEMP/plan", 0},
        {"/home/u/korvo/temp/plan", 0},
        {"/home/u/korvo/ChgFile/plan", 0},
        {"/home/u/korvo/DATA/plan", 0},
        {"/home/u/korvo/Backup/plan", 0},
        {"/home/u/temps/plan", 1},
        {"/home/u/zu/temp", 1},  // a file named so is no folder
        {"/home/u/old-backup/data.x/plan", 1},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(CMainFrame::IsSavePath(path), expected) << path;
    EXPECT_EQ(CMainFrame::IsSavePath(nullptr), 0);
}

// Each test starts with three single lines in the store, an unnamed window record and a folder of
// its own. Tests queue the dialog and box answers first, then call the save, then read the
// records, which grow until they are cleared.
class FileSaveTest : public zemfile_test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // The file dialogs, beeps and boxes are counted from the case's
        // start: an earlier case of another suite may have left some.
        ClearCommonDialogAnswers();
        ClearCommonDialogRecords();
        ClearUiRecord();
        // The number keeps the tests of one run apart: a file left by one test would otherwise
        // upset the FileExists checks of the next.
        folder = listcommon::testing::TestFolder("filesave" + std::to_string(++folders_));
        // The window records are static and outlive a test, so the name and the count left by the
        // one before are wiped here.
        std::memset(&CZemInfo::b_mdi.wnd[0].path, 0, sizeof CZemInfo::b_mdi.wnd[0].path);
        CZemInfo::b_mdi.count = 0;
        // The presence of this file is what the tests read as the sign of a finished save as in
        // 5.0, so a leftover has to go before the test starts.
        ASSERT_TRUE(HomePath("DATA\\FUSED.DAT", &fused));
        DeleteFile(fused.c_str());
        Lines(3);
    }
    void TearDown() override {
        DeleteFile(fused.c_str());
        ClearCommonDialogAnswers();
        ClearCommonDialogRecords();
        ClearUiRecord();
        DestroyAllWindows();
        DrawingTest::TearDown();
    }
    // Leaves n lines in the store rather than n more: the tests call it after the three of SetUp
    // and expect exactly n in the file. Line i stands upright at x = i and has the id 1000 + i.
    void Lines(int n) {
        std::vector<LINE> lines(n);
        for (int i = 0; i < n; ++i) {
            lines[i].header.id = 1000 + i;
            lines[i].x1 = lines[i].x2 = i;
            lines[i].y2 = 50;
        }
        AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { file.SaveLine(k, r); },
                      [&] { file.EofLine(); });
    }
    // Names the live drawing, whose record is wnd[0]. The path goes in without ".zem"; the tests
    // add the ending when they look for the file.
    static void LivePath(const std::string& path) {
        CopyTextField(CZemInfo::b_mdi.wnd[0].path, sizeof CZemInfo::b_mdi.wnd[0].path, path.c_str());
    }
    // The number of lines the file holds, read into a scratch drawing.
    int32_t LinesIn(const std::string& path) {
        // The count comes from the static CSingleList::data and not from the reader, so it is
        // taken right after the read. A failed read gives -1, which no expected count can equal.
        DrawingFile reader;
        if (reader.ReadFile(path.c_str(), CZemInfo::_tbl) != 1) return -1;
        return CSingleList::data.pos.count[kSingleLines];
    }
    static bool Holds(const std::vector<uint8_t>& bytes, const std::string& text) {
        // Searches the raw bytes, so a zero byte before the text does not end the search as it
        // would with a C string function.
        return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
    }
    static int Beeps() {
        // The record is held in a local so that begin() and end() belong to the same vector.
        const std::vector<UiRecordEntry> record = UiRecord();
        return static_cast<int>(std::count_if(record.begin(), record.end(), [](const UiRecordEntry& e) {
            return e.kind == UiRecordEntry::Kind::kBeep;
        }));
    }
    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const UiRecordEntry& e : UiRecord())
            if (e.kind == UiRecordEntry::Kind::kMessageBox) texts.push_back(e.text);
        return texts;
    }

    std::string folder, fused;
    // Static because gtest makes a new fixture object for each test; a plain member would start at
    // 0 each time and give every test the same folder.
    static inline int folders_ = 0;
};

// Each round has a file of its own, plan0 and plan1, so the ".bak" of one cannot be taken for the
// other's. The old file holds 3 lines and the new one 5 or 6, which shows that the save really
// replaced it.
TEST_F(FileSaveTest, OverwriteSaveKeepsThePreviousVersionOnlyWithTheSwitch) {
    for (const int backup : {0, 1}) {
        SCOPED_TRACE(backup);
        const std::string path = folder + "/plan" + std::to_string(backup);
        Lines(3);
        ASSERT_EQ(file.WriteFile((path + ".zem").c_str()), 1);
        // Taken before the save, since afterwards only the ".bak" can still hold these bytes.
        const std::vector<uint8_t> before = sectionfiles::FileBytes(path + ".zem");
        Lines(5 + backup);
        CZemInfo::b_mode.backup = static_cast<int16_t>(backup);
        LivePath(path);
        EXPECT_EQ(CMainFrame::SaveDrawing(), 1);
        // The path is one that may be written in place, so the save must not open a dialog.
        EXPECT_TRUE(CommonDialogRecords().empty());
        EXPECT_EQ(FileExists((path + ".bak").c_str()) != 0, backup == 1);
        if (backup == 1) {
            EXPECT_EQ(sectionfiles::FileBytes(path + ".bak"), before);
        }
        EXPECT_TRUE(Holds(sectionfiles::FileBytes(path + ".zem"), "Korvo-3D-Vr5.0"));
        EXPECT_EQ(LinesIn(path + ".zem"), 5 + backup);
    }
}

// The path itself is allowed, so the save goes straight to the writer and fails there because the
// folder does not exist.
TEST_F(FileSaveTest, FailedOverwriteSaveIsNoSuccess) {
    // The close prompt keeps the window when the save did not write.
    LivePath(folder + "/missing-folder/plan");
    EXPECT_EQ(CMainFrame::SaveDrawing(), 0);
    EXPECT_EQ(Messages().size(), 1u);  // the writer's reason
}

TEST_F(FileSaveTest, UnnamedDrawingGoesToSaveAsUntilAPathMayBeWritten) {
    LivePath(HomeDir() + "新規 1");
    // Both folders exist, so the first answer can only be refused for the name "temp" and not for
    // a missing folder.
    CreateDirectories((folder + "/temp").c_str());
    CreateDirectories((folder + "/zu").c_str());
    // The answers are used in order: the one in "temp" earns a beep and a second dialog, the one
    // in "zu" is written. That makes two dialog records and one beep for a single save.
    AnswerNextFileDialog({true, {folder + "/temp/plan.zem"}, nullptr});
    AnswerNextFileDialog({true, {folder + "/zu/plan.zem"}, nullptr});
    EXPECT_EQ(CMainFrame::SaveDrawing(), 1);
    const std::vector<CommonDialogRecord> dialogs = CommonDialogRecords();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_FALSE(dialogs[0].open);
    EXPECT_EQ(dialogs[0].fileName, "新規 1.zem");
    // One filter for each file version; save as picks the version by the filter's index, counted
    // from 1.
    EXPECT_EQ(dialogs[0].filters.size(), 4u);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_FALSE(FileExists((folder + "/temp/plan.zem").c_str()));
    EXPECT_EQ(LinesIn(folder + "/zu/plan.zem"), 3);
    EXPECT_STREQ(CZemInfo::b_mdi.wnd[0].path, (folder + "/zu/plan").c_str());
    // The next save dialog starts in the folder just used.
    AnswerNextFileDialog({false, {}, nullptr});
    EXPECT_EQ(CMainFrame::SaveAs(), 0);
    ASSERT_EQ(CommonDialogRecords().size(), 3u);
    // Index 2 is the third dialog of this test, as the records were not cleared in between.
    EXPECT_EQ(CommonDialogRecords()[2].initialFolder, folder + "/zu/");
    EXPECT_EQ(CommonDialogRecords()[2].fileName, "plan.zem");
}

TEST_F(FileSaveTest, CancelledSaveAsWritesNothing) {
    LivePath(HomeDir() + "新規 2");
    // The cancelled answer still carries a path, so the test shows that the cancel decides and not
    // an empty list of files.
    AnswerNextFileDialog({false, {folder + "/plan.zem"}, nullptr});
    EXPECT_EQ(CMainFrame::SaveDrawing(), 0);
    EXPECT_FALSE(FileExists((folder + "/plan.zem").c_str()));
    EXPECT_STREQ(CZemInfo::b_mdi.wnd[0].path, (HomeDir() + "新規 2").c_str());
    EXPECT_FALSE(FileExists(fused.c_str()));
}

TEST_F(FileSaveTest, OlderVersionsAreWrittenAsCopies) {
    const std::string own = folder + "/own";
    LivePath(own);
    // 5.0 comes last on purpose: it renames the window and writes the fused file, and after it the
    // older versions could no longer be checked for leaving both alone.
    const std::pair<DWORD, const char*> types[] = {
        {2, "Korvo-2D-Vr4.0"}, {3, "Korvo-2D-Vr3.56"}, {4, "Korvo-2D-Vr2.0"}, {1, "Korvo-3D-Vr5.0"}};
    for (const auto& [type, tag] : types) {
        SCOPED_TRACE(tag);
        const std::string copy = folder + "/copy" + std::to_string(type);
        // The init capture is needed because a structured binding cannot be captured by plain name
        // before C++20.
        AnswerNextFileDialog({true, {copy + ".zem"}, [type = type](CFileDialog& d) { d.m_ofn.nFilterIndex = type; }});
        EXPECT_EQ(CMainFrame::SaveAs(), 1);
        EXPECT_TRUE(Holds(sectionfiles::FileBytes(copy + ".zem"), tag));
        EXPECT_EQ(LinesIn(copy + ".zem"), 3);
        EXPECT_STREQ(CZemInfo::b_mdi.wnd[0].path, (type == 1 ? copy : own).c_str());
        EXPECT_EQ(FileExists(fused.c_str()) != 0, type == 1);
    }
}

// A drawing with elements an older version cannot hold: the save as such
// a version first names the kinds and their counts; cancelled, it writes
// nothing; accepted, it writes the file without them. 5.0 asks nothing.
TEST_F(FileSaveTest, SaveAsAnOlderVersionTellsWhatTheFileCannotHold) {
    BuildEveryKind();
    const std::string own = folder + "/own";
    LivePath(own);
    const std::string copy = folder + "/copy40";
    const auto type40 = [](CFileDialog& d) { d.m_ofn.nFilterIndex = 2; };
    AnswerNextFileDialog({true, {copy + ".zem"}, type40});
    PresetMessageBoxAnswers({IDCANCEL});
    EXPECT_EQ(CMainFrame::SaveAs(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    const std::string asked = Messages()[0];
    for (const char* kind : {"測量点 1 個", "横断図/縦断図 1 個", "図枠 1 個", "配筋 1 個", "配筋寸法 1 個",
                             "配筋記号 1 個", "クロソイド 1 個", "道路（目盛り） 1 個", "Ver4.0"}) {
        EXPECT_NE(asked.find(kind), std::string::npos) << kind << "\n" << asked;
    }
    // The list depends on the version: images are left out of the question for 4.0 but named in
    // the one for 2.0 further down.
    EXPECT_EQ(asked.find("画像"), std::string::npos) << "4.0 holds images";
    EXPECT_FALSE(FileExists((copy + ".zem").c_str()));

    // Without this the question of the cancelled save would still be counted, and the size below
    // would be 2 instead of 1.
    ClearUiRecord();
    AnswerNextFileDialog({true, {copy + ".zem"}, type40});
    PresetMessageBoxAnswers({IDOK});
    EXPECT_EQ(CMainFrame::SaveAs(), 1);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Holds(sectionfiles::FileBytes(copy + ".zem"), "Korvo-2D-Vr4.0"));

    ClearUiRecord();
    const std::string copy20 = folder + "/copy20";
    AnswerNextFileDialog({true, {copy20 + ".zem"}, [](CFileDialog& d) { d.m_ofn.nFilterIndex = 4; }});
    PresetMessageBoxAnswers({IDOK});
    EXPECT_EQ(CMainFrame::SaveAs(), 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("画像 1 個"), std::string::npos) << Messages()[0];

    ClearUiRecord();
    // No callback touches the filter here, so the save runs with the version the dialog itself
    // starts on.
    AnswerNextFileDialog({true, {folder + "/whole.zem"}, nullptr});
    EXPECT_EQ(CMainFrame::SaveAs(), 1);
    EXPECT_TRUE(Messages().empty());
}

// The overwrite save that keeps a file's older version asks the same.
TEST_F(FileSaveTest, OverwriteSaveInAnOlderVersionTellsWhatTheFileCannotHold) {
    const std::string path = folder + "/old";
    // Written while the store holds only the three plain lines, so the file on disk is a complete
    // 4.0 drawing. The kinds it cannot hold are added to the store afterwards.
    ASSERT_EQ(file.WriteFile((path + ".zem").c_str(), "Korvo-2D-Vr4.0", CZemInfo::_tbl), 1);
    const std::vector<uint8_t> before = sectionfiles::FileBytes(path + ".zem");
    BuildEveryKind();
    LivePath(path);
    PresetMessageBoxAnswers({IDNO, IDCANCEL});  // keep 4.0, then do not leave the elements out
    EXPECT_EQ(CMainFrame::SaveDrawing(), 0);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_NE(Messages()[1].find("測量点 1 個"), std::string::npos) << Messages()[1];
    // Comparing all bytes shows that the cancelled save did not even rewrite the file with the
    // same content.
    EXPECT_EQ(sectionfiles::FileBytes(path + ".zem"), before);
}

TEST_F(FileSaveTest, SaveAsRefusesAPathTheWindowCannotHoldWhole) {
    // Cut, the path would send the next overwrite save somewhere else.
    const std::string deep = folder + "/" + std::string(200, 'a') + "/" + std::string(150, 'b');
    // The folder has to exist, or the refusal below could come from a failed write rather than
    // from the length.
    ASSERT_TRUE(CreateDirectories(deep.c_str()));
    LivePath(folder + "/own");
    AnswerNextFileDialog({true, {deep + "/plan.zem"}, nullptr});
    EXPECT_EQ(CMainFrame::SaveAs(), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{COpenFiledlg::kInvalidPathMessage});
    EXPECT_FALSE(FileExists((deep + "/plan.zem").c_str()));
    EXPECT_STREQ(CZemInfo::b_mdi.wnd[0].path, (folder + "/own").c_str());
    EXPECT_FALSE(FileExists(fused.c_str()));
}

// Entries 0 and 2 share the view's handle and entry 1 has none. The rename has to reach both
// records of the live window, leave "other" alone and show in the caption of the view's parent
// frame.
TEST_F(FileSaveTest, SaveAsIn50RenamesTheLiveWindowAndItsEntryOnly) {
    CWnd frame, view;
    ASSERT_TRUE(frame.Create(nullptr, "old", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &frame, 1));
    BMDI& mdi = CZemInfo::b_mdi;
    mdi.count = 2;
    mdi.wnd[1].window = 0;
    CopyTextField(mdi.wnd[1].path, sizeof mdi.wnd[1].path, (folder + "/other").c_str());
    mdi.wnd[2].window = view.m_hWnd;
    CopyTextField(mdi.wnd[2].path, sizeof mdi.wnd[2].path, (folder + "/own").c_str());
    mdi.wnd[0].window = view.m_hWnd;
    LivePath(folder + "/own");
    // Type 2 runs first and must change no name: the caption stays "old" and the paths stay "own".
    // Type 1 then writes the same file in 5.0, and both records and the caption become "renamed".
    for (const DWORD type : {DWORD{2}, DWORD{1}}) {
        AnswerNextFileDialog({true, {folder + "/renamed.zem"}, [type](CFileDialog& d) { d.m_ofn.nFilterIndex = type; }});
        if (type == 1) PresetMessageBoxAnswers({IDYES});  // over the copy of type 2
        EXPECT_EQ(CMainFrame::SaveAs(), 1);
        char caption[400] = {};
        frame.GetWindowText(caption, sizeof caption);
        const std::string expected = type == 1 ? folder + "/renamed" : folder + "/own";
        EXPECT_EQ(std::string(caption), type == 1 ? expected : std::string("old")) << type;
        EXPECT_STREQ(mdi.wnd[0].path, expected.c_str());
        EXPECT_STREQ(mdi.wnd[2].path, expected.c_str());
        EXPECT_STREQ(mdi.wnd[1].path, (folder + "/other").c_str());
    }
    // The records are static while the two windows end with this test, so their handles must not
    // stay behind for the next one.
    mdi.count = 0;
    mdi.wnd[0].window = mdi.wnd[2].window = 0;
}

TEST_F(FileSaveTest, ClosePromptAndCommand356SaveTheLiveDrawing) {
    // Resetting before installing makes sure that the save called below is the one the
    // installation put in.
    ResetChildFrameServices();
    CMainFrame::ResetHooks();
    CMainFrame::InstallDrawingWindows();
    const std::string path = folder + "/closing";
    LivePath(path);
    ASSERT_TRUE(ChildServices().save_drawing);
    EXPECT_EQ(ChildServices().save_drawing(), 1);
    EXPECT_EQ(LinesIn(path + ".zem"), 3);
    // A fourth line tells the two saves apart: a command that wrote nothing would leave the file
    // at 3.
    Lines(4);
    ASSERT_TRUE(CMainFrame::Hooks().command);
    CMainFrame::Hooks().command(356, 0);
    EXPECT_EQ(LinesIn(path + ".zem"), 4);
    // An unnamed drawing whose save as is cancelled is not saved: the
    // window stays open.
    LivePath(HomeDir() + "新規 3");
    AnswerNextFileDialog({false, {}, nullptr});
    EXPECT_EQ(ChildServices().save_drawing(), 0);
    // The host, the services and the hooks are shared by the whole process, so they are taken out
    // again before another test runs.
    CDrawWnd::SetHost(nullptr);
    ResetChildFrameServices();
    CMainFrame::ResetHooks();
}

}  // namespace
