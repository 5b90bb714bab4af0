/*
 * Turns a click on one of five radio buttons into a choice from 1 to 5, and such a choice into a
 * point of the paper. OnCommand looks the control up in kButtons, Choose stores its number and
 * sets the marks, and OnOK ends the dialog.
 */
#include "layer/origin_pos_dlg.h"

#include "platform/controls.h"

namespace {

// The order matters: index + 1 is the choice that OriginOf switches on.
constexpr int kButtons[] = {COriginPosDlg::kTopLeft, COriginPosDlg::kTopRight, COriginPosDlg::kCentre,
                            COriginPosDlg::kBottomLeft, COriginPosDlg::kBottomRight};
constexpr int kChoices = static_cast<int>(sizeof kButtons / sizeof kButtons[0]);

}  // namespace

COriginPosDlg::COriginPosDlg() : CWhiteDialog(kOriginPosTemplate) {
    SetPlacement(DialogPlacement::kCentredOnCursor);
}

DPT COriginPosDlg::OriginOf(int choice, double width, double height) {
    const double w = width / 2;
    const double h = height / 2;
    // On a paper of 420 x 297, choice 2 gives (210, 148.5) and choice 4 gives (-210, -148.5).
    switch (choice) {
        case 1: return DPT{-w, h};
        case 2: return DPT{w, h};
        case 4: return DPT{-w, -h};
        case 5: return DPT{w, -h};
        default: return DPT{0, 0};
    }
}

void COriginPosDlg::Choose(int choice) {
    choice_ = choice;
    for (int i = 0; i < kChoices; ++i) CheckDlgButton(kButtons[i], i + 1 == choice ? BST_CHECKED : BST_UNCHECKED);
}

BOOL COriginPosDlg::OnInitDialog() {
    Choose(3);
    return TRUE;
}

// Enter ends the dialog as its button does.
void COriginPosDlg::OnOK() {
    if (choice_ >= 1 && choice_ <= kChoices) EndDialog(IDOK);
}

BOOL COriginPosDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = static_cast<int>(LOWORD(wParam));
        for (int i = 0; i < kChoices; ++i) {
            if (id == kButtons[i]) {
                Choose(i + 1);
                return TRUE;
            }
        }
        // This button's id is 212, not IDOK, so it is led to OnOK by hand.
        if (id == kOk) {
            OnOK();
            return TRUE;
        }
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}
