/*
 * Keeps the opening's values in members and passes them to the wall module through the function
 * given to SetDelivery. Edits and buttons arrive in OnCommand, which updates the members as the
 * user works; Decide checks the width, then sends a B_OPEN built from them. Setup has to make the
 * window before ShowDialog can show it, and hiding leaves the members as they are.
 */
#include "wall/opening_dlg.h"

#include <cstring>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"
#include "shared/number_field.h"

namespace {
constexpr int kFieldTextBytes = 100;
// The order matters: index i stands for base point 956 + i, so button 232 at index 1 gives 957,
// the default.
constexpr int kBaseButtons[3] = {COpeningDlg::kFirstBase, COpeningDlg::kSecondBase, COpeningDlg::kThirdBase};
constexpr int16_t kFirstBasePoint = 956;
}  // namespace

COpeningDlg::COpeningDlg() : CWhiteDialog(kOpeningTemplate) {}

B_OPEN COpeningDlg::Params() const {
    B_OPEN p{};
    p.sill = sill_;
    p.base_point = refpoint_;
    p.width = width_;
    p.offset = offset_;
    return p;
}

BOOL COpeningDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    decimals_ = CPeerLink::prt_pos;
    width_ = 1800;
    offset_ = 0;
    refpoint_ = 957;
    sill_ = 0;
    Refresh();
    return TRUE;
}

void COpeningDlg::Refresh() {
    // Setting an edit's text raises EN_CHANGE at once; the flag keeps OnCommand from reading the
    // formatted text back over the values.
    showing_ = true;
    char text[kFieldTextBytes] = {};
    set_sform(decimals_, text, width_);
    SetDlgItemText(kWidth, text);
    std::memset(text, 0, sizeof text);
    set_sform(decimals_, text, offset_);
    SetDlgItemText(kOffset, text);
    showing_ = false;
    CheckDlgButton(kSill, sill_ == 1 ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < 3; ++i) {
        CheckDlgButton(kBaseButtons[i], refpoint_ == kFirstBasePoint + i ? BST_CHECKED : BST_UNCHECKED);
    }
}

int COpeningDlg::Setup() {
    // A window destroyed in the meantime is made again, and OnInitDialog then puts the defaults
    // back.
    if (created_ == 0 || !IsWindow(GetSafeHwnd())) created_ = Create(kOpeningTemplate, nullptr) != FALSE ? 1 : 0;
    BringMainWindowToFront();
    return 1;
}

int COpeningDlg::ShowDialog(int show) {
    if (created_ == 0 || !IsWindow(GetSafeHwnd())) return 0;
    if (show == 0) {
        ShowWindow(SW_HIDE);
    } else if (show == 1) {
        Activate();
    }
    return 1;
}

void COpeningDlg::Activate() {
    ShowWindow(SW_SHOW);
    SetForegroundWindow(GetSafeHwnd());
    SelectNumberField(*this, kWidth);
}

int COpeningDlg::Send(int code, const void* payload, size_t bytes) {
    DDE_BUF record = DialogRecord(kCommand, code, payload, bytes);
    return deliver_ ? deliver_(&record) : 0;
}

int COpeningDlg::Decide(int code) {
    // Written as a negation so that a NaN width is refused too.
    if (!(width_ > 0)) {
        Activate();
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    ShowWindow(SW_HIDE);
    const B_OPEN params = Params();
    Send(code, &params, sizeof params);
    return 1;
}

void COpeningDlg::CancelDialog() {
    Send(kCancel, nullptr, 0);
    ShowWindow(SW_HIDE);
}

void COpeningDlg::OnOK() { Decide(kDecide); }

void COpeningDlg::OnCancel() { CancelDialog(); }

BOOL COpeningDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        if (!showing_) {
            if (id == kWidth) ReadNumberField(*this, id, &width_parsed_, &width_);
            if (id == kOffset) ReadNumberField(*this, id, &offset_parsed_, &offset_);
        }
        return TRUE;
    }
    // Enter and Esc arrive as IDOK and IDCANCEL with this same code, match none of the ids below
    // and reach OnOK and OnCancel through the base class.
    if (code != BN_CLICKED) return CWhiteDialog::OnCommand(wParam, lParam);
    if (id == kDecide) {
        Decide(kDecide);
        return TRUE;
    }
    if (id == kCancel) {
        CancelDialog();
        return TRUE;
    }
    if (id == kSill) {
        // The member is switched first and the mark set from it, so the two agree whether or not
        // the box toggles itself.
        sill_ = sill_ == 1 ? 0 : 1;
        CheckDlgButton(kSill, sill_ == 1 ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    for (int i = 0; i < 3; ++i) {
        if (id == kBaseButtons[i]) {
            refpoint_ = static_cast<int16_t>(kFirstBasePoint + i);
            return TRUE;
        }
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}
