// The file-open dialog's preview and the borrow of the live store behind
// it: the live drawing comes back byte for byte, a copy that cannot be
// written refuses the borrow, a copy that cannot be read back is kept in
// BACKUP; the dialog itself offscreen through the test driver.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "korvo_resources.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "live_store.h"
#include "preview_store.h"
#include "open_file_dlg.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/home.h"
#include "zemfiletest/drawing_fixture.h"

namespace {

using zemfile_test::DrawingFile;
using zemfile_test::AppendToStore;
using zemfile_test::Word;

// The dialog runs headless on the layer's test driver: message boxes are
// recorded, not shown.
class OpenFileDlgTest : public ::testing::Test {
protected:
    // Builds two drawings through the one static store: the other drawing, with 3 lines on A3,
    // goes to disk first, then the store is emptied and filled with the live one, 7 lines on A4.
    // The two differ in paper and line count, so a case can tell from either which drawing the
    // store holds.
    void SetUp() override {
        for (const ResourceModule* m : kModules) RegisterResourceModule(m);
        ClearUiRecord();
        UsePreviewStore(&file, "OpenDlgTest");
        // A fatal failure inside UsePreviewStore() ends only that function, so the set-up has to
        // stop itself here before it touches the store.
        if (HasFatalFailure()) return;
        folder = listcommon::testing::TestFolder("opendlg");

        // The other drawing, on A3, then the live one, on A4 with a white background.
        std::strcpy(CZemInfo::_tbl->head.drawing.paper, "A3");
        Lines(3);
        AddWords({Word("OTHER", 10, 10)});
        other = folder + "/other.zem";
        ASSERT_EQ(file.WriteFile(other.c_str()), 1);
        file.EmptyDrawing();
        std::strcpy(CZemInfo::_tbl->head.drawing.paper, "A4");
        CZemInfo::_tbl->head.drawing.paper_width = 297;
        CZemInfo::_tbl->head.drawing.paper_height = 210;
        CZemInfo::_tbl->head.drawing.background = 1;
        CZemInfo::_tbl->head.drawing.scroll_bars = 1;
        Lines(7);
        AddWords({Word("LIVE", 20, 20)});
        // The drawing as the reader gives it (the reader numbers ids of its own).
        const std::string live = folder + "/live.zem";
        ASSERT_EQ(file.WriteFile(live.c_str()), 1);
        ASSERT_EQ(file.ReadFile(live.c_str(), CZemInfo::_tbl), 1);
        // The view is set after ReadFile(), so the read cannot change it, and before Saved(),
        // which takes these values into the reference bytes.
        CZemInfo::f_dsp.x = 12.5;
        CZemInfo::Move.y = -3;
        CZemInfo::xRate[1] = 2.5;
        // This is the reference Differs() compares with. It is taken last, because whatever
        // changed after it would count as a difference in the cases that expect -1.
        live_bytes = Saved("live_before.zem");
    }
    // Runs after a failed SetUp() too. Queued answers, records and windows outlive a fixture
    // object, so they are cleared here lest the next case start with them; the resource modules go
    // after the windows.
    void TearDown() override {
        file.FreeMemory();
        ClearCommonDialogAnswers();
        ClearCommonDialogRecords();
        ClearDialogAnswers();
        ClearUiRecord();
        DestroyAllWindows();
        for (const ResourceModule* m : kModules) UnregisterResourceModule(m);
    }
    // Gives the texts of the recorded message boxes in order and skips other kinds of entries.
    // SetUp() clears the record, so the list covers the whole case.
    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const UiRecordEntry& e : UiRecord())
            if (e.kind == UiRecordEntry::Kind::kMessageBox) texts.push_back(e.text);
        return texts;
    }

    // Appends n vertical lines, line i at x = i, with ids from 1000 up: Lines(3) gives ids 1000,
    // 1001 and 1002.
    void Lines(int n) {
        std::vector<LINE> lines(n);
        for (int i = 0; i < n; ++i) {
            lines[i].header.id = 1000 + i;  // the reader renumbers ids of 0
            lines[i].x1 = lines[i].x2 = i;
            lines[i].y2 = 50;
        }
        AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { file.SaveLine(k, r); },
                      [&] { file.EofLine(); });
    }
    // Takes the words by value because it writes the ids into them. The numbering starts at 2000
    // on each call, so a drawing gets its words in one call if their ids are to differ.
    void AddWords(std::vector<S_WORD> words) {
        for (size_t i = 0; i < words.size(); ++i) words[i].header.id = static_cast<int32_t>(2000 + i);
        AppendToStore(kSingleTexts, words, [&](int32_t k, S_WORD* r) { file.SaveWord(k, r); },
                      [&] { file.EofWord(); });
    }
    // The live drawing as a file, with the table and view it is shown in.
    std::vector<unsigned char> Saved(const char* name) {
        const std::string path = folder + "/" + name;
        EXPECT_EQ(file.WriteFile(path.c_str()), 1);
        std::vector<unsigned char> bytes = sectionfiles::FileBytes(path);
        // The table head is appended as raw memory, so a change in it shows even if the drawing
        // file does not carry that field.
        const auto* head = reinterpret_cast<const unsigned char*>(&CZemInfo::_tbl->head);
        bytes.insert(bytes.end(), head, head + sizeof(TABLE_HEAD));
        // Each view value is reduced to one byte: 12.5 gives 12, while the rate is multiplied by
        // 10 first to keep one decimal, so 2.5 gives 25.
        bytes.push_back(static_cast<unsigned char>(CZemInfo::f_dsp.x));
        bytes.push_back(static_cast<unsigned char>(CZemInfo::Move.y));
        bytes.push_back(static_cast<unsigned char>(CZemInfo::xRate[1] * 10));
        return bytes;
    }
    // The first byte where the live drawing differs from the one before; -1 when none.
    long Differs(const char* name) {
        // The present state is saved by the same steps as the reference, under a name of its own,
        // so that the two byte rows line up.
        const std::vector<unsigned char> now = Saved(name);
        for (size_t i = 0; i < std::min(now.size(), live_bytes.size()); ++i)
            if (now[i] != live_bytes[i]) return static_cast<long>(i);
        // When one row is the beginning of the other, the shorter length is the answer: 100 bytes
        // against the same 100 and 4 more give 100. Only equal rows of equal length give -1.
        return now.size() == live_bytes.size() ? -1 : static_cast<long>(std::min(now.size(), live_bytes.size()));
    }
    // Counts the lines of whichever drawing is in the store at the moment, the live or the
    // borrowed one.
    static int32_t LineCount() { return CSingleList::data.pos.count[kSingleLines]; }
    // The buffer starts zeroed, so an item that does not exist gives an empty text, the same as an
    // item without text.
    static std::string ItemText(CDialog& dialog, int id) {
        char text[300] = {};
        if (CWnd* item = dialog.GetDlgItem(id)) item->GetWindowText(text, sizeof text);
        return text;
    }

    DrawingFile file;
    std::string folder, other;
    std::vector<unsigned char> live_bytes;
    static inline const ResourceModule* const kModules[] = {&korvo_resources, &korvo_dialogs_a,
                                                            &korvo_dialogs_b};
};

TEST_F(OpenFileDlgTest, BorrowReadsTheOtherDrawingAndGivesTheLiveOneBack) {
    CLiveStoreKeeper keeper;
    ASSERT_EQ(keeper.Keep(), 1);
    EXPECT_TRUE(FileExists(keeper.CopyPath().c_str()));
    // Keep() only writes the copy; the store counts as borrowed from Borrow() until Restore().
    EXPECT_FALSE(LiveStoreBorrowed());
    ASSERT_EQ(keeper.Borrow(other.c_str()), 1);
    EXPECT_TRUE(LiveStoreBorrowed());
    EXPECT_EQ(LineCount(), 3);
    EXPECT_STREQ(CZemInfo::_tbl->head.drawing.paper, "A3");
    ASSERT_EQ(keeper.Restore(), 1);
    EXPECT_FALSE(LiveStoreBorrowed());
    // The size is printed because the table head and the three view bytes end the row: a
    // difference within the last sizeof(TABLE_HEAD) + 3 bytes lies there, an earlier one in the
    // drawing file.
    EXPECT_EQ(Differs("live_after.zem"), -1) << live_bytes.size();
    EXPECT_EQ(keeper.End(), 1);
    EXPECT_FALSE(FileExists(keeper.CopyPath().c_str()));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(OpenFileDlgTest, CopyThatCannotBeWrittenRefusesTheBorrow) {
    CLiveStoreKeeper keeper;
    // A folder where the copy should go: the writer cannot put it in place.
    ASSERT_TRUE(CreateDirectory(keeper.CopyPath().c_str()));
    EXPECT_EQ(keeper.Keep(), 0);
    EXPECT_EQ(Messages().size(), 1u);  // the writer's message
    // With no copy to come back from, Borrow() refuses before it reads the other drawing, so the
    // store still has its 7 lines and not 3.
    EXPECT_EQ(keeper.Borrow(other.c_str()), 0);
    EXPECT_FALSE(LiveStoreBorrowed());
    EXPECT_EQ(LineCount(), 7);
    RemoveDirectory(keeper.CopyPath().c_str());
    EXPECT_EQ(Differs("live_after.zem"), -1) << live_bytes.size();
}

TEST_F(OpenFileDlgTest, CopyThatCannotBeReadBackMovesToBackup) {
    CLiveStoreKeeper keeper;
    ASSERT_EQ(keeper.Keep(), 1);
    ASSERT_EQ(keeper.Borrow(other.c_str()), 1);
    std::vector<unsigned char> damaged = sectionfiles::FileBytes(keeper.CopyPath());
    // Half a file is enough to make the read back fail. The damaged bytes are kept to show below
    // that the rescued file is this very copy, moved and not rewritten.
    damaged.resize(damaged.size() / 2);
    sectionfiles::PutFileBytes(keeper.CopyPath(), damaged);
    EXPECT_EQ(keeper.Restore(), 0);
    // The borrow ends even though the restore failed, so the flag does not stay set.
    EXPECT_FALSE(LiveStoreBorrowed());
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(CLiveStoreKeeper::kReadBackFailedMessage), std::string::npos);
    ASSERT_FALSE(keeper.RescuedCopy().empty());
    EXPECT_NE(keeper.RescuedCopy().find("BACKUP"), std::string::npos);
    EXPECT_EQ(sectionfiles::FileBytes(keeper.RescuedCopy()), damaged);
    EXPECT_FALSE(FileExists(keeper.CopyPath().c_str()));
    // The previewed drawing does not stay under the live drawing's path.
    EXPECT_EQ(LineCount(), 0);
    // End() must leave the rescued copy alone, as it is what remains of the live drawing; the case
    // deletes the file itself.
    keeper.End();
    EXPECT_TRUE(FileExists(keeper.RescuedCopy().c_str()));
    DeleteFile(keeper.RescuedCopy().c_str());
}

TEST(OpenFileDlgPathTest, FirstSelectedFile) {
    // A selection of several files is the folder followed by quoted names, and the first name is
    // joined to the folder. Without quotes the text is one path and comes back whole, blanks
    // included, as with "/d/my plan.zem".
    const std::pair<const char*, const char*> cases[] = {
        {"/d/\"a.zem\" \"b.zem\"", "/d/a.zem"},
        {"/d/zu/plan.zem", "/d/zu/plan.zem"},
        {"/d/\"A.ZEM\" \"b.zem\"", "/d/A.ZEM"},
        {"/d/my plan.zem", "/d/my plan.zem"},
        {"", ""},
    };
    for (const auto& [selection, first] : cases)
        EXPECT_EQ(COpenFiledlg::FirstSelectedPath(selection), first) << selection;
}

TEST_F(OpenFileDlgTest, PreviewShowsTheOtherDrawingAndBlackIsKeptOnOk) {
    // Set by the callback below; without it, a callback that was never called would let the case
    // pass with its expectations unchecked.
    bool seen = false;
    // The answer is queued before DoModal(), which would otherwise have none to take. The callback
    // works on the open dialog, then true closes it with OK.
    AnswerNextFileDialog({true, {other}, [&](CFileDialog& d) {
                              auto& dialog = static_cast<COpenFiledlg&>(d);
                              seen = true;
                              EXPECT_EQ(dialog.PreviewPath(), other);
                              EXPECT_EQ(ItemText(dialog, 958), "Ver. 5.0");
                              EXPECT_EQ(ItemText(dialog, 957), "A3");
                              for (int id = 143; id <= 149; ++id) EXPECT_EQ(ItemText(dialog, id), "");
                              EXPECT_EQ(dialog.IsDlgButtonChecked(220), 1u);
                              // Between previews the live drawing is in the store.
                              EXPECT_FALSE(LiveStoreBorrowed());
                              EXPECT_EQ(LineCount(), 7);
                              EXPECT_TRUE(PressDialogButton(dialog, 212));
                          }});
    COpenFiledlg dialog(nullptr, folder.c_str());
    EXPECT_STREQ(dialog.m_ofn.lpstrInitialDir, folder.c_str());
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(FileExists(dialog.Keeper().CopyPath().c_str()));
    // The unary plus hands the macro a promoted copy of the value instead of the field itself.
    EXPECT_EQ(+CZemInfo::_tbl->head.drawing.background, 0);
    CZemInfo::_tbl->head.drawing.background = 1;  // black was the only change
    EXPECT_EQ(Differs("live_after.zem"), -1) << live_bytes.size();
}

TEST_F(OpenFileDlgTest, CancelAfterBlackKeepsTheBackground) {
    AnswerNextFileDialog({false, {other}, [](CFileDialog& d) { EXPECT_TRUE(PressDialogButton(d, 212)); }});
    COpenFiledlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // No separate look at the background is needed: it is part of the table head, which Differs()
    // compares.
    EXPECT_EQ(Differs("live_after.zem"), -1) << live_bytes.size();
}

TEST_F(OpenFileDlgTest, PathsThatDoNotFitAreRefused) {
    // A remembered folder longer than its field starts at the home folder.
    const std::string long_folder = folder + "/" + std::string(300, 'f');
    COpenFiledlg starts_home(nullptr, long_folder.c_str());
    EXPECT_EQ(std::string(starts_home.m_ofn.lpstrInitialDir), HomeDir());

    // The dialog is answered with Cancel, so the one message comes from trying to preview the path
    // and not from accepting it. The preview path stays empty.
    const std::string too_long = folder + "/" + std::string(1100, 'n') + ".zem";
    AnswerNextFileDialog({false, {too_long}, nullptr});
    COpenFiledlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], COpenFiledlg::kInvalidPathMessage);
    EXPECT_EQ(dialog.PreviewPath(), "");
    EXPECT_EQ(Differs("live_after.zem"), -1) << live_bytes.size();
}

TEST_F(OpenFileDlgTest, ChoiceLongerThanAWindowPathKeepsTheDialog) {
    const std::string too_long = folder + "/" + std::string(360, 'n') + ".zem";
    // Two answers are queued because OK with the long path does not close the dialog: it reports
    // the path and stays, and the second answer then cancels it. Exactly one message is expected
    // for both.
    AnswerNextFileDialog({true, {too_long}, nullptr});
    AnswerNextFileDialog({false, {}, nullptr});
    COpenFiledlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Messages(), std::vector<std::string>{COpenFiledlg::kInvalidPathMessage});
    EXPECT_EQ(Differs("live_after.zem"), -1);
}

}  // namespace
