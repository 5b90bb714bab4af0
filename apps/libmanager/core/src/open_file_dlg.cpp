// The manager's file-open dialog on template 114.
#include "libmanager/open_file_dlg.h"

#include <cctype>

#include "platform/controls.h"

namespace libmanager {

// A classic template dialog that keeps the user's pick itself: selecting a file stores its name
// and shows it in the edit field, OK stores the folder, and ChosenPath joins the two afterwards.
// The initial folder pointer goes to the member copy, which lives as long as the dialog.
COpenFiledlg::COpenFiledlg(const char* filter, const std::string& folder, CWnd* parent, const char* extension,
                           const char* initialName)
    : CFileDialog(TRUE, extension, initialName, OFN_HIDEREADONLY, filter, parent), folder_(folder) {
    // The template alone, without the Explorer flag: the classic face.
    m_ofn.Flags = OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(kTemplate);
    if (!folder_.empty()) m_ofn.lpstrInitialDir = folder_.c_str();
}

std::string COpenFiledlg::ChosenPath() const {
    if (directory_.empty() || chosen_.empty()) return std::string();
    return directory_ + (directory_.back() == '/' ? "" : "/") + chosen_;
}

BOOL COpenFiledlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == kFileListId && code == LBN_SELCHANGE) {
        const auto* list = static_cast<const CListBox*>(GetDlgItem(kFileListId));
        const int index = list != nullptr ? list->GetCurSel() : -1;
        // With nothing selected the earlier choice stays.
        if (index >= 0) {
            list->GetText(index, chosen_);
            SetDlgItemText(kFileNameEditId, chosen_.c_str());
        }
        return TRUE;
    }
    // The listed type stays the one asked for.
    if (id == kFileTypeListId && code == CBN_SELCHANGE) return TRUE;
    return CFileDialog::OnCommand(wParam, lParam);
}

void COpenFiledlg::OnOK() {
    // Read before the base call, which ends the dialog and its controls.
    GetDlgItemText(kFileFolderTextId, directory_);
    CFileDialog::OnOK();
}

// The extension is passed with its dot, which only the label's key drops: ".dat" gives "DAT
// (*.dat)|*.dat||".
std::string LibraryTypeFilter(const char* extension) {
    std::string key;
    for (const char* p = extension; *p != '\0'; ++p) {
        if (*p != '.') key += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    }
    return key + " (*" + extension + ")|*" + extension + "||";
}

}  // namespace libmanager
