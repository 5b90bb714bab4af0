/*
 * Loads five switches from a file into `taken`, lets clicks flip a working copy in `ticked`, and
 * on OK copies that back and saves it. Cancelling therefore leaves `taken` as the opening loaded
 * it.
 */
#include "dialogs/touch_attr_dlg.h"

#include <cstring>
#include <string>

#include "platform/controls.h"
#include "platform/file.h"
#include "platform/home.h"

uint8_t CTouchAttrDlg::taken[CTouchAttrDlg::kAttributes] = {1, 1, 1, 1, 1};

BEGIN_MESSAGE_MAP(CTouchAttrDlg, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, 220, 226, OnBox)
END_MESSAGE_MAP()

namespace {

std::string SettingsPath() {
    std::string path;
    return HomePath(CTouchAttrDlg::kFile, &path) ? path : std::string();
}

}  // namespace

CTouchAttrDlg::CTouchAttrDlg(CWnd* parent) : CDialog(kTouchAttrTemplate, parent) {}

BOOL CTouchAttrDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // A missing, short or unreadable file leaves every attribute ticked.
    uint8_t loaded[kAttributes] = {1, 1, 1, 1, 1};
    CFile in;
    const std::string path = SettingsPath();
    if (!path.empty() && in.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite)) {
        uint8_t bytes[kAttributes] = {};
        try {
            // Copied only when all five bytes arrived, so a short file cannot mix its values with
            // the defaults.
            if (in.Read(bytes, sizeof bytes) == sizeof bytes) std::memcpy(loaded, bytes, sizeof loaded);
        } catch (const CFileException&) {
        }
        in.Abort();
    }
    std::memcpy(taken, loaded, sizeof taken);
    // Only 1 shows as a tick; a byte such as 2 shows unticked, and the first click makes it 1.
    for (int a = 0; a < kAttributes; ++a) CheckDlgButton(kBoxes[a], taken[a] == 1 ? 1 : 0);
    std::memcpy(ticked, taken, sizeof ticked);
    return TRUE;
}

void CTouchAttrDlg::OnBox(UINT id) {
    for (int a = 0; a < kAttributes; ++a) {
        // The message range 220 to 226 also covers 222 and 223, which match no box here and change
        // nothing.
        if (kBoxes[a] != static_cast<int>(id)) continue;
        ticked[a] = ticked[a] == 1 ? 0 : 1;
        CheckDlgButton(kBoxes[a], ticked[a]);
    }
}

void CTouchAttrDlg::OnOK() {
    std::memcpy(taken, ticked, sizeof taken);
    // Written whole or not at all; the ticks apply to this pick either way.
    const std::string path = SettingsPath();
    CAtomicFile out;
    if (!path.empty() && out.Open(path.c_str())) {
        try {
            out.File().Write(taken, sizeof taken);
            out.Commit();
        } catch (const CFileException&) {
            out.Discard();
        }
    }
    EndDialog(IDOK);
}
