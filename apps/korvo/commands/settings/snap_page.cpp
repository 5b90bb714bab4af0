/*
 * Clicks edit the page's own copy of the snap switches through the id lookup that drawing also
 * uses; the live set stays untouched until Apply copies the page's back and writes it out.
 */
#include "settings/snap_page.h"

#include <string>

#include "platform/controls.h"
#include "platform/home.h"
#include "settings/options_apply.h"
#include "snap_mode_file.h"
#include "zeminfo/zeminfo.h"

uint8_t* SnapSwitchOfBox(B_SNAP& snap, int id) {
    switch (id) {
        case 220: return &snap.crossing;
        case 221: return &snap.midpoint;
        case 222: return &snap.centre;
        case 223: return &snap.end;
        case 224: return &snap.on_figure;
        default: return nullptr;
    }
}

void ShowSnapSwitches(CDialog& dialog, const B_SNAP& snap) {
    // The lookup needs a non-const B_SNAP, hence the copy. Its result is dereferenced unchecked,
    // so every id in kSnapBoxes must have a case there.
    B_SNAP shown = snap;
    for (int id : kSnapBoxes) {
        dialog.CheckDlgButton(id, *SnapSwitchOfBox(shown, id) == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
}

BEGIN_MESSAGE_MAP(CSnap, COptionsPage)
ON_CONTROL_RANGE(BN_CLICKED, 220, 224, OnBox)
END_MESSAGE_MAP()

CSnap::CSnap() : COptionsPage(kSnapPageTemplate), snap_(CZemInfo::b_snap) {}

BOOL CSnap::OnInitDialog() {
    COptionsPage::OnInitDialog();
    ShowSnapSwitches(*this, snap_);
    return TRUE;
}

void CSnap::OnBox(UINT id) {
    // Any value but 1 counts as off: a 2 shows unchecked and a click makes it 1.
    uint8_t* flag = SnapSwitchOfBox(snap_, static_cast<int>(id));
    if (flag == nullptr) return;
    *flag = *flag == 1 ? 0 : 1;
    CheckDlgButton(static_cast<int>(id), *flag == 1 ? BST_CHECKED : BST_UNCHECKED);
}

int CSnap::Apply(int) {
    // Live first, so a failed write still leaves the new switches in force; the failure is
    // reported only while a COptionsApply is current, and the result stays 1.
    CZemInfo::b_snap = snap_;
    std::string path;
    if (!HomePath(snap_mode::kFile, &path) || !snap_mode::Write(path, snap_)) {
        if (COptionsApply* apply = COptionsApply::Current()) apply->Failed(snap_mode::kFile);
    }
    return 1;
}
