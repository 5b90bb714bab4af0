#include "edit/line_divide_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "PeerLink/PeerLink.h"
#include "edit/point_on_line_dlg.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "shared/command_popup.h"
#include "shared/count_field.h"
#include "math/pi.h"

namespace {

using korvo_math::kPi;

// "<label>\t<value>" with the dialogs' decimals.
void ShowLabelled(CDialog& dialog, int id, const char* label, double value) {
    char number[64] = {};
    set_sform(CPeerLink::prt_pos, number, value);
    char text[100] = {};
    std::snprintf(text, sizeof text, "%s\t%s", label, number);
    dialog.SetDlgItemText(id, text);
}

}  // namespace

// ---- Both dialogs ----

int CSegmentDialog::ShowForSegment(int id) {
    segment_ = CWorkList::data.line[0];
    SegmentTaken();
    return ShowFor(id);
}

int CSegmentDialog::RecordKind(int) const { return CLineDivideCommand::kRecordKind; }

void CSegmentDialog::ShowValues() {
    ShowLabelled(*this, kLengthText, "寸法", segment_.length);
    ShowLabelled(*this, kSlopeText, "傾き", segment_.angle * 180 / kPi);
}

BOOL CSegmentDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    if (HIWORD(wParam) == BN_CLICKED && id == kPreview) {
        // The preview keeps the dialog up for the next values.
        SendParameters(kPreview);
        Show(1);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == kDecide) {
        OnOK();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

// Refused values: the dialog again with its first field selected.
void CSegmentDialog::OnOK() {
    if (SendParameters(kDecide) == 0) Show(1);
}

// ---- Line N-division ----

CLineDivideDlg::CLineDivideDlg() : CSegmentDialog(kLineDivideTemplate) {
    NumberField(kLength, &length);
    NumberField(kSlope, &slope);
}

CLineDivideDlg& CLineDivideDlg::Instance() {
    static CLineDivideDlg dialog;
    return dialog;
}

BOOL CLineDivideDlg::OnInitDialog() {
    CSegmentDialog::OnInitDialog();
    // Written once: a later show keeps the count as the user left it.
    char text[64] = {};
    set_sform(1, text, count_);
    SetDlgItemText(kCount, text);
    return TRUE;
}

BOOL CLineDivideDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT code = HIWORD(wParam);
    if (static_cast<int>(LOWORD(wParam)) == kCount && (code == EN_UPDATE || code == EN_CHANGE)) {
        int32_t count = count_;
        typed_ = ReadCountField(*this, kCount, INT16_MIN, INT16_MAX, &count);
        if (typed_) count_ = static_cast<int16_t>(count);
    }
    return CSegmentDialog::OnCommand(wParam, lParam);
}

bool CLineDivideDlg::ValuesPass(int) const { return typed_ && count_ > 1 && length != 0; }

LINE_DIVIDE_REC CLineDivideDlg::Record() const {
    LINE_DIVIDE_REC r{};
    r.count = count_;
    r.length = length;
    r.slope = slope == kSlopeKeptAsTyped ? slope : slope / 180 * kPi;
    r.segment = segment_;
    return r;
}

std::vector<uint8_t> CLineDivideDlg::Payload(int) const { return PayloadOf(Record()); }

void InstallLineDivideDialogs() {
    DivisionHooks& hooks = LineDivideHooks();
    hooks.show_dialog = [](int id) {
        if (id == CLineDivideCommand::kPointOnLine) {
            CPointOnLineDlg::Instance().ShowForSegment(id);
        } else {
            CLineDivideDlg::Instance().ShowForSegment(id);
        }
    };
    hooks.hide_dialog = [] {
        CLineDivideDlg::Instance().Show(0);
        CPointOnLineDlg::Instance().Show(0);
    };
    hooks.start_command = StartInterruptCommand;
}
