#include "wall/wall_dlg.h"

#include <cmath>
#include <cstring>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"
#include "shared/number_field.h"

const char* const kWallKinds[5] = {"SRC", "間仕切壁", "木造真壁", "木造大壁", "その他"};

namespace {

constexpr int kFieldTextBytes = 100;
constexpr int kEndBoxes[4] = {CWallDlg::kBothEnds, CWallDlg::kStartEnd, CWallDlg::kEndEnd, CWallDlg::kNoEnds};

bool IsKind(const char* kind, int index) { return std::strcmp(kind, kWallKinds[index]) == 0; }

}  // namespace

B_WALL WallWithKindRules(const B_WALL& params) {
    B_WALL out = params;
    char kind[sizeof out.kind + 1] = {};
    std::memcpy(kind, out.kind, sizeof out.kind);
    if (IsKind(kind, 1)) {
        out.finish1 = 0;
        out.finish2 = 0;
        out.finish_run_on = 0;
    } else if (IsKind(kind, 3)) {
        out.finish_run_on = 0;
    } else if (IsKind(kind, 2)) {
        const double f1 = out.finish1, f2 = out.finish2;
        out.finish1 = -std::fabs(f1);
        out.finish2 = -std::fabs(f2);
        out.finish_run_on = 0;
    }
    return out;
}

CWallDlg::CWallDlg()
    : CWhiteDialog(kWallTemplate),
      fields_{{kThickness, &thickness_, 0.0f},
              {kShift, &shift_, 0.0f},
              {kFinish1, &finish1_, 0.0f},
              {kFinish2, &finish2_, 0.0f},
              {kFinish3, &finish3_, 0.0f}} {}

B_WALL CWallDlg::Params() const {
    B_WALL p = rest_;
    std::memcpy(p.kind, kind_, sizeof p.kind);
    p.end_shape = end_shape_;
    p.thickness = thickness_;
    p.offset = shift_;
    p.finish1 = finish1_;
    p.finish2 = finish2_;
    p.finish_run_on = finish3_;
    return p;
}

BOOL CWallDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    decimals_ = CPeerLink::prt_pos;
    rest_ = B_WALL{};
    auto_side_ = 1;
    continuous_ = 0;
    thickness_ = 150;
    shift_ = 75;
    end_shape_ = 0;
    finish1_ = 20;
    finish2_ = 20;
    finish3_ = 10;
    std::memset(kind_, 0, sizeof kind_);
    std::strcpy(kind_, kWallKinds[0]);
    if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kKind))) {
        kinds->ResetContent();
        for (const char* kind : kWallKinds) kinds->AddString(kind);
    }
    Refresh();
    return TRUE;
}

int CWallDlg::Setup() {
    if (created_ == 0 || !IsWindow(GetSafeHwnd())) {
        created_ = Create(kWallTemplate, nullptr) != FALSE ? 1 : 0;
    } else {
        Refresh();
    }
    BringMainWindowToFront();
    return 1;
}

int CWallDlg::ShowDialog(int show) {
    if (created_ == 0 || !IsWindow(GetSafeHwnd())) return 0;
    if (show == 0) {
        ShowWindow(SW_HIDE);
    } else if (show == 1) {
        Activate();
    }
    return 1;
}

int CWallDlg::SetParams(const B_WALL& params) {
    const B_WALL p = params;
    rest_ = p;
    std::memcpy(kind_, p.kind, sizeof kind_);
    kind_[sizeof kind_ - 1] = '\0';
    end_shape_ = p.end_shape;
    thickness_ = p.thickness;
    shift_ = p.offset;
    finish1_ = p.finish1;
    finish2_ = p.finish2;
    finish3_ = p.finish_run_on;
    if (created_ != 0 && IsWindow(GetSafeHwnd())) {
        Refresh();
        Activate();
    }
    return 1;
}

void CWallDlg::Activate() {
    ShowWindow(SW_SHOW);
    SetForegroundWindow(GetSafeHwnd());
    SelectNumberField(*this, kThickness);
}

void CWallDlg::EnableFinishes() {
    bool finishes = false, run_on = false;
    if (IsKind(kind_, 0) || IsKind(kind_, 4)) {
        finishes = run_on = true;
    } else if (IsKind(kind_, 1)) {
        finishes = run_on = false;
    } else if (IsKind(kind_, 2) || IsKind(kind_, 3)) {
        finishes = true;
    } else {
        return;  // a kind from elsewhere: the edits stay as they are
    }
    for (int id : {kFinish1, kFinish2}) {
        if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(finishes);
    }
    if (CWnd* edit = GetDlgItem(kFinish3)) edit->EnableWindow(run_on);
}

void CWallDlg::EnableShift(bool enable) {
    if (CWnd* edit = GetDlgItem(kShift)) edit->EnableWindow(enable);
}

void CWallDlg::ShowEndShape() {
    for (int i = 0; i < 4; ++i) CheckDlgButton(kEndBoxes[i], end_shape_ == i ? BST_CHECKED : BST_UNCHECKED);
}

void CWallDlg::Refresh() {
    if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kKind))) {
        for (int i = 0; i < kinds->GetCount(); ++i) {
            std::string item;
            kinds->GetLBText(i, item);
            if (item == kind_) {
                kinds->SetCurSel(i);
                break;
            }
        }
    }
    EnableFinishes();
    showing_ = true;
    for (const Field& field : fields_) {
        char text[kFieldTextBytes] = {};
        set_sform(decimals_, text, *field.value);
        SetDlgItemText(field.id, text);
    }
    showing_ = false;
    CheckDlgButton(kContinuous, continuous_ == 1 ? BST_CHECKED : BST_UNCHECKED);
    ShowEndShape();
    // The automatic side distance decides the edit here, as the last switch
    // clicked does while the dialog is open.
    EnableShift(auto_side_ != 1);
    CheckDlgButton(kAutoSide, auto_side_ == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CWallDlg::OnKindChosen() {
    auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kKind));
    if (kinds == nullptr) return;
    const int index = kinds->GetCurSel();
    if (index < 0) return;
    std::string item;
    kinds->GetLBText(index, item);
    std::memset(kind_, 0, sizeof kind_);
    std::strncpy(kind_, item.c_str(), sizeof kind_ - 1);
    EnableFinishes();
}

int CWallDlg::Send(int code, const void* payload, size_t bytes) {
    DDE_BUF record = DialogRecord(kCommand, code, payload, bytes);
    return deliver_ ? deliver_(&record) : 0;
}

int CWallDlg::Decide(int code) {
    if (!(thickness_ > 0)) {
        Activate();
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    ShowWindow(SW_HIDE);
    WALL_DECIDE decide{};
    decide.continuous = continuous_;
    decide.auto_side = auto_side_;
    decide.params = WallWithKindRules(Params());
    Send(code, &decide, sizeof decide);
    return 1;
}

void CWallDlg::CancelDialog() {
    Send(kCancel, nullptr, 0);
    ShowWindow(SW_HIDE);
}

void CWallDlg::OnOK() { Decide(kDecide); }

void CWallDlg::OnCancel() { CancelDialog(); }

BOOL CWallDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        if (!showing_) {
            for (Field& field : fields_) {
                if (field.id == id) ReadNumberField(*this, id, &field.parsed, field.value);
            }
        }
        return TRUE;
    }
    if (id == kKind && code == CBN_SELCHANGE) {
        OnKindChosen();
        return TRUE;
    }
    if (code != BN_CLICKED) return CWhiteDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kDecide:
        Decide(kDecide);
        return TRUE;
    case kCancel:
        CancelDialog();
        return TRUE;
    case kContinuous:
        continuous_ = 1 - continuous_;
        CheckDlgButton(kContinuous, continuous_ == 1 ? BST_CHECKED : BST_UNCHECKED);
        EnableShift(continuous_ != 1);
        return TRUE;
    case kAutoSide:
        auto_side_ = 1 - auto_side_;
        EnableShift(auto_side_ != 1);
        CheckDlgButton(kAutoSide, auto_side_ == 1 ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    default:
        break;
    }
    for (int i = 0; i < 4; ++i) {
        if (id == kEndBoxes[i]) {
            end_shape_ = static_cast<uint8_t>(i);
            ShowEndShape();
            return TRUE;
        }
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}
