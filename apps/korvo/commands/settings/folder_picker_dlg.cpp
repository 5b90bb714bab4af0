/*
 * Turns a folder shown or typed in either of two dialogs into one that fits a library entry. Both
 * OK handlers pass their text through LibraryFolder and, when it refuses, beep and stay open.
 * CPathNameDlg gathers edits in private copies through its change notifications and hands them to
 * the public members together on OK.
 */
#include "settings/folder_picker_dlg.h"

#include "platform/controls.h"
#include "platform/ui.h"

bool LibraryFolder(const std::string& folder, std::string* withSlash) {
    std::string out = folder;
    if (out.empty() || out.back() != '/') out += '/';
    // The limit counts the added slash: 98 bytes without one become 99 and pass, 99 become 100 and
    // fail. On failure `*withSlash` is left alone. An empty folder would pass as "/", so callers
    // test for that first.
    if (out.size() >= static_cast<size_t>(kLibraryTextBytes)) return false;
    *withSlash = out;
    return true;
}

CGetDirectory::CGetDirectory(CWnd* parent)
    : CFileDialog(TRUE, "zem", "*.zem", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, parent) {
    // The template alone, without the Explorer flag: the classic face.
    m_ofn.Flags = OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(kFolderPickerTemplate);
}

void CGetDirectory::OnOK() {
    // Cleared first, so after a refused OK Folder() does not answer an earlier choice.
    folder_.clear();
    std::string shown;
    GetDlgItemText(kFileFolderTextId, shown);
    std::string folder;
    if (shown.empty() || !LibraryFolder(shown, &folder)) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    folder_ = folder;
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CPathNameDlg, CDialog)
ON_CONTROL(EN_CHANGE, CPathNameDlg::kFolderEdit, OnFolderChange)
ON_CONTROL(EN_CHANGE, CPathNameDlg::kNameEdit, OnNameChange)
END_MESSAGE_MAP()

CPathNameDlg::CPathNameDlg(CWnd* parent) : CDialog(kPathNameTemplate, parent) {}

BOOL CPathNameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int id : {kFolderEdit, kNameEdit}) {
        if (CWnd* edit = GetDlgItem(id)) edit->SendMessage(EM_LIMITTEXT, kLibraryTextBytes - 1, 0);
    }
    SetDlgItemText(kFolderEdit, folder.c_str());
    SetDlgItemText(kNameEdit, name.c_str());
    editedFolder_ = folder;
    editedName_ = name;
    return TRUE;
}

void CPathNameDlg::OnFolderChange() { GetDlgItemText(kFolderEdit, editedFolder_); }
void CPathNameDlg::OnNameChange() { GetDlgItemText(kNameEdit, editedName_); }

void CPathNameDlg::OnOK() {
    if (!editedFolder_.empty() && !editedName_.empty()) {
        std::string withSlash;
        if (!LibraryFolder(editedFolder_, &withSlash)) {
            MessageBeep(static_cast<UINT>(-1));
            return;
        }
        // The folder is kept as typed; `withSlash` served only to check the length.
        folder = editedFolder_;
        name = editedName_;
    }
    EndDialog(IDOK);
}
