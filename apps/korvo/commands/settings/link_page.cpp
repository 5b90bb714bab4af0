/*
 * Loads the association flags from the home file when the page is made, lets the check boxes edit
 * them, and on apply saves them and hands them to the desktop. The page keeps two sets: flags_
 * follows the boxes, while started_ stays as loaded so that Apply can tell whether the user
 * changed anything. The constructor only remembers that the file was damaged; OnInitDialog reports
 * it.
 */
#include "settings/link_page.h"

#include "platform/controls.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "settings/options_apply.h"

namespace file_link {

// Bytes land in a local array and are copied out only after every check has passed, so the
// caller's defaults survive any other result. An exception while reading counts as missing, not
// damaged, and so brings no warning.
ReadResult Read(const std::string& path, uint8_t (&flags)[kKinds]) {
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) {
        return ReadResult::kMissing;
    }
    uint8_t read[kKinds] = {};
    try {
        // The length must match exactly: a sixth byte makes the file damaged even if the first
        // five are 0 or 1.
        if (file.GetLength() != sizeof read) return ReadResult::kDamaged;
        if (file.Read(read, sizeof read) != sizeof read) return ReadResult::kDamaged;
        file.Close();
    } catch (const CFileException&) {
        return ReadResult::kMissing;
    }
    for (uint8_t flag : read) {
        if (flag > 1) return ReadResult::kDamaged;
    }
    for (int i = 0; i < kKinds; ++i) flags[i] = read[i];
    return ReadResult::kRead;
}

bool Write(const std::string& path, const uint8_t (&flags)[kKinds]) {
    CAtomicFile save;
    if (path.empty() || !save.Open(path.c_str())) return false;
    try {
        save.File().Write(flags, sizeof flags);
    } catch (const CFileException&) {
        return false;
    }
    return save.Commit() != FALSE;
}

}  // namespace file_link

namespace {

// HomePath's result is not tested here, because Read and Write both refuse an empty path.
std::string LinkFilePath() {
    std::string path;
    HomePath(file_link::kFile, &path);
    return path;
}

}  // namespace

BEGIN_MESSAGE_MAP(CZemLink, COptionsPage)
ON_CONTROL_RANGE(BN_CLICKED, 220, 224, OnBox)
END_MESSAGE_MAP()

CZemLink::CZemLink() : COptionsPage(kLinkPageTemplate) {
    // Without a sound file the native drawings alone are associated.
    uint8_t read[file_link::kKinds] = {1, 0, 0, 0, 0};
    damaged_ = file_link::Read(LinkFilePath(), read) == file_link::ReadResult::kDamaged;
    for (int i = 0; i < file_link::kKinds; ++i) flags_[i] = started_[i] = read[i];
}

BOOL CZemLink::OnInitDialog() {
    COptionsPage::OnInitDialog();
    for (int i = 0; i < file_link::kKinds; ++i) CheckDlgButton(kBoxes[i], flags_[i] == 1 ? BST_CHECKED : BST_UNCHECKED);
    if (damaged_) {
        MessageBox(GetSafeHwnd(), kDamagedMessage, COptionsApply::kCaption, MB_OK | MB_ICONWARNING);
        damaged_ = false;
    }
    return TRUE;
}

// The ids do not run in file order, so the index is searched for: box 220 is flag 1, box 224 flag
// 0. The flag decides and the box is redrawn from it.
void CZemLink::OnBox(UINT id) {
    for (int i = 0; i < file_link::kKinds; ++i) {
        if (kBoxes[i] != static_cast<int>(id)) continue;
        flags_[i] = flags_[i] == 1 ? 0 : 1;
        CheckDlgButton(kBoxes[i], flags_[i] == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
}

int CZemLink::Apply(int) {
    COptionsApply* apply = COptionsApply::Current();
    // A failed save is reported but does not stop the desktop associations below from being
    // updated.
    if (!file_link::Write(LinkFilePath(), flags_) && apply != nullptr) apply->Failed(file_link::kFile);
    bool any = false, changed = false;
    for (int i = 0; i < file_link::kKinds; ++i) {
        any = any || flags_[i] == 1;
        changed = changed || flags_[i] != started_[i];
    }
    if (!xdg_associations::DesktopEntryInstalled()) {
        // A default naming an entry that is not there would leave the files
        // with no application; the flags wait in the file. That is said when
        // the user changed them, not at every OK of the sheet.
        if (any && changed && apply != nullptr) apply->Said(kAwaitingInstallation);
        return 1;
    }
    // Reached even when no flag is set or none changed.
    if (xdg_associations::Write(flags_) == xdg_associations::WriteResult::kFailed && apply != nullptr) {
        apply->Failed(xdg_associations::MimeAppsPath());
    }
    return 1;
}
