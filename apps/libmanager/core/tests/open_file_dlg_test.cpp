// The manager's file-open dialog without a screen: the entry chosen in the
// file list, a type change that leaves the list, and the folder at OK.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libmanager/libmanager_core_resources.h"
#include "libmanager/open_file_dlg.h"
#include "listcommon/test_drawing.h"
#include "platform/controls.h"
#include "platform/dialog.h"

namespace libmanager_test {
namespace {

using libmanager::COpenFiledlg;

// Reads the rows back from the list box itself, so a comparison checks which files are shown and
// also their order.
std::vector<std::string> Files(const CDialog& d) {
    const auto* list = static_cast<const CListBox*>(d.GetDlgItem(kFileListId));
    std::vector<std::string> names;
    for (int i = 0; i < list->GetCount(); ++i) {
        std::string text;
        list->GetText(i, text);
        names.push_back(text);
    }
    return names;
}

// On Win32 a selection set by SetCurSel sends no LBN_SELCHANGE or CBN_SELCHANGE, so the tests send
// the notification themselves: the id in the low word, the code in the high word and the control's
// window in lParam.
void Notify(CDialog& d, int id, UINT code) {
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), static_cast<LPARAM>(d.GetDlgItem(id)->m_hWnd));
}

class OpenFileDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterResourceModule(&libmanager_core_resources);
        ClearDialogAnswers();
        folder_ = listcommon::testing::TestFolder("openfile");
        // Two files match the first type and one the second, so a list that ignored the filter
        // would show three names instead of two.
        for (const char* name : {"a.zem", "b.zem", "c.dxf"}) std::ofstream(folder_ + "/" + name) << "x";
    }
    // Clearing both before and after a test keeps an answer queued in one from being used in
    // another.
    void TearDown() override { ClearDialogAnswers(); }

    std::string folder_;
    // Labels and patterns alternate, and the double bar ends them. Type index 0 is therefore *.zem
    // and index 1 is *.dxf.
    const std::string filter_ = "ZEM (*.zem)|*.zem|DXF (*.dxf)|*.dxf||";
};

TEST(LibraryTypeFilter, NamesTheTypeAndItsPattern) {
    EXPECT_EQ(libmanager::LibraryTypeFilter(".zem"), "ZEM (*.zem)|*.zem||");
    EXPECT_EQ(libmanager::LibraryTypeFilter(".p21"), "P21 (*.p21)|*.p21||");
}

TEST_F(OpenFileDlgTest, TheChosenEntryAndTheFolderShownAtOkAreKept) {
    COpenFiledlg dialog(filter_.c_str(), folder_);
    // The answer has to be queued before DoModal, which returns only once the dialog has ended.
    AnswerNextDialog(COpenFiledlg::kTemplate, [&](CDialog& d) {
        EXPECT_EQ(Files(d), (std::vector<std::string>{"a.zem", "b.zem"}));
        static_cast<CListBox*>(d.GetDlgItem(kFileListId))->SetCurSel(1);
        Notify(d, kFileListId, LBN_SELCHANGE);
        EXPECT_EQ(DialogItemText(d, kFileNameEditId), "b.zem");
        // Another type leaves the list as it was opened.
        static_cast<CComboBox*>(d.GetDlgItem(kFileTypeListId))->SetCurSel(1);
        Notify(d, kFileTypeListId, CBN_SELCHANGE);
        EXPECT_EQ(Files(d), (std::vector<std::string>{"a.zem", "b.zem"}));
        // A name typed, not chosen: the base class's path follows it.
        ASSERT_TRUE(SetDialogEditText(d, kFileNameEditId, "c.dxf"));
        ASSERT_TRUE(PressDialogButton(d, IDOK));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The results part here: the chosen name and path keep row 1 of the list, while GetPathName
    // follows the name typed last.
    EXPECT_EQ(dialog.ChosenName(), "b.zem");
    EXPECT_EQ(dialog.Directory(), folder_);
    EXPECT_EQ(dialog.ChosenPath(), folder_ + "/b.zem");
    EXPECT_EQ(dialog.GetPathName(), folder_ + "/c.dxf");
}

TEST_F(OpenFileDlgTest, NothingChosenOrCancelledLeavesTheAddedResultsEmpty) {
    COpenFiledlg typed(filter_.c_str(), folder_);
    AnswerNextDialog(COpenFiledlg::kTemplate, [](CDialog& d) {
        ASSERT_TRUE(SetDialogEditText(d, kFileNameEditId, "a.zem"));
        ASSERT_TRUE(PressDialogButton(d, IDOK));
    });
    ASSERT_EQ(typed.DoModal(), IDOK);
    // Typing into the edit sends no list notification, so OK gives a path but no chosen entry.
    EXPECT_EQ(typed.ChosenName(), "");
    EXPECT_EQ(typed.ChosenPath(), "");
    EXPECT_EQ(typed.GetPathName(), folder_ + "/a.zem");

    COpenFiledlg cancelled(filter_.c_str(), folder_);
    AnswerNextDialog(COpenFiledlg::kTemplate, [](CDialog& d) {
        static_cast<CListBox*>(d.GetDlgItem(kFileListId))->SetCurSel(0);
        Notify(d, kFileListId, LBN_SELCHANGE);
        ASSERT_TRUE(PressDialogButton(d, IDCANCEL));
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // The folder is taken at OK, so a cancelled dialog reports none, even after a row was
    // selected.
    EXPECT_EQ(cancelled.Directory(), "");
}

}  // namespace
}  // namespace libmanager_test
