// What the common dialogs' cases share, headless and on Qt: a child
// template (a preview panel), a classic picker with the system ids, and a
// folder of files that goes with the case.
#pragma once

#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/resource.h"

namespace commdlg_fixture {

constexpr UINT kChildTemplate = 9351;
constexpr UINT kClassicTemplate = 9198;

// A preview panel beside the file dialog, and the classic dialog's face.
const ResDialogItem kChildItems[] = {
    {DialogItemKind::kCheckBox, 220, "プレビュー表示", 19, 13, 64, 8, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {DialogItemKind::kPushButton, 212, "黒", 132, 11, 21, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
    {DialogItemKind::kFrame, 956, "", 11, 26, 144, 112, WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 0},
};
// The dialog finds the controls it fills by these ids; labels that nothing looks up have -1. The
// file list sorts itself through LBS_SORT, while the folder list has no such style and shows its
// entries in the order they are added. The network button is visible in the template, so a case
// that finds it hidden knows the dialog did that.
const ResDialogItem kClassicItems[] = {
    {DialogItemKind::kStatic, -1, "ファイル名", 6, 6, 76, 9, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kEdit, kFileNameEditId, "", 6, 16, 90, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
    {DialogItemKind::kListBox, kFileListId, "", 6, 32, 90, 68, WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_SORT | LBS_NOTIFY, 0},
    {DialogItemKind::kStatic, kFileFolderTextId, "", 110, 16, 92, 9, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kListBox, kFolderListId, "", 110, 32, 92, 68, WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY, 0},
    {DialogItemKind::kComboBox, kFileTypeListId, "", 6, 114, 90, 36, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0},
    {DialogItemKind::kComboBox, kDriveListId, "", 110, 114, 92, 68, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0},
    {DialogItemKind::kPushButton, IDOK, "OK", 208, 6, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {DialogItemKind::kPushButton, IDCANCEL, "ｷｬﾝｾﾙ", 208, 24, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
    {DialogItemKind::kPushButton, kFileNetworkButtonId, "ﾈｯﾄﾜｰｸ", 208, 114, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
};
// The child template is WS_CHILD and sits inside another dialog; the classic one is a WS_POPUP
// window with a caption of its own.
const ResDialog kDialogs[] = {
    {kChildTemplate, "", 0, 0, 285, 151, false, "ＭＳ Ｐゴシック", 9, WS_CHILD | WS_BORDER | WS_VISIBLE, kChildItems,
     std::size(kChildItems)},
    {kClassicTemplate, "パス名を追加", 0, 0, 264, 134, false, "ＭＳ Ｐゴシック", 9,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kClassicItems, std::size(kClassicItems)},
};
// A const at namespace scope gives each source file that includes this header its own copy, so
// register and unregister through the same file's address.
const ResourceModule kModule = {"commdlg_fixture", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                nullptr, 0, nullptr, 0, kDialogs, std::size(kDialogs)};

// A folder of files for the dialogs to show, removed afterwards.
class TempTree {
public:
    TempTree() {
        const char* base = std::getenv("KORVO_TEST_TMP");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/commdlg_XXXXXX";
        // mkdtemp writes the folder's name over the six X's in place, hence the writable buffer,
        // and root_ copies the result before pattern goes out of scope.
        root_ = mkdtemp(pattern.data());
    }
    // As a destructor this also runs when an ASSERT ends the case early.
    ~TempTree() { std::system(("rm -rf '" + root_ + "'").c_str()); }
    const std::string& Root() const { return root_; }
    std::string Make(const std::string& relative, bool folder = false) {
        const std::string path = root_ + "/" + relative;
        if (folder) {
            CreateDirectories(path.c_str());
        } else {
            // Opening with modeCreate is what makes the file; it stays empty and is closed at the
            // end of this block, before the path is returned.
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        }
        return path;
    }

private:
    std::string root_;
};

}  // namespace commdlg_fixture
