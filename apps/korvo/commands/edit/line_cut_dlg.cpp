/*
 * Shows the picked line's data and sends the cut command its CUT_PARAM records.
 * InstallLineCutDialog binds the command's hooks to the single dialog object; a pick then enters
 * through ShowLine, which stores the line and goes on through ToggleBasePoint to show the dialog
 * and report the base end. Payload packs the typed distance and length with that base and line.
 * Until a line is stored, neither a preview nor a base end is sent.
 */
#include "edit/line_cut_dlg.h"

#include <string>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "records/dde_buf.h"
#include "shared/command_popup.h"
#include "shared/module_record.h"
#include "math/pi.h"

namespace {

constexpr double kDegreesPerRadian = 180 / korvo_math::kPi;

std::string Number(double value) {
    char text[100] = {};
    set_sform(CPeerLink::prt_pos, text, value);
    return text;
}

std::string PointText(double x, double y) { return "(" + Number(x) + " , " + Number(y) + ")"; }

}  // namespace

CLineCutDlg::CLineCutDlg() : CModuleDialogOf(kLineCutTemplate) {
    NumberField(kDistance, &distance);
    NumberField(kLength, &length);
}

CLineCutDlg& CLineCutDlg::Instance() {
    static CLineCutDlg dialog;
    return dialog;
}

// The only condition is a stored line; the distance and length are not checked here.
bool CLineCutDlg::ValuesPass(int) const { return has_line_; }

int CLineCutDlg::RecordKind(int) const { return kDdeKindValues; }

std::vector<uint8_t> CLineCutDlg::Payload(int) const {
    CUT_PARAM p{};
    p.base = base;
    p.distance = distance;
    p.length = length;
    p.line = line;
    return PayloadOf(p);
}

void CLineCutDlg::ShowValues() {
    const char* labels[4] = {"", "", "", ""};
    std::string values[4];
    if (has_line_) {
        labels[0] = "始点";
        labels[1] = "終点";
        labels[2] = "距離";
        labels[3] = "角度";
        values[0] = PointText(line.x1, line.y1);
        values[1] = PointText(line.x2, line.y2);
        values[2] = Number(line.length);
        // The line's angle is in radians and shown in degrees, so pi/2 reads as 90.
        values[3] = Number(line.angle * kDegreesPerRadian);
    }
    for (int k = 0; k < 4; ++k) {
        SetDlgItemText(kFirstLabel + k, labels[k]);
        SetDlgItemText(kFirstValue + k, values[k].c_str());
    }
}

void CLineCutDlg::Tell(int code) {
    const std::vector<uint8_t> payload = Payload(code);
    DDE_BUF record = DialogRecord(CLineCutCommand::kCommand, code, payload.data(), payload.size());
    record.kind = RecordKind(code);
    Deliver(&record);
}

void CLineCutDlg::ShowLine(const LINE& picked) {
    line = picked;
    has_line_ = true;
    // Starting from the line's start makes the toggle land on its end: a line from (0,0) to
    // (100,0) opens with base (100,0). has_line_ must be set by now, or the toggle would return at
    // once.
    base = DPT{line.x1, line.y1};
    ToggleBasePoint();
}

void CLineCutDlg::ToggleBasePoint() {
    if (!has_line_) return;
    const bool at_start = base.x == line.x1 && base.y == line.y1;
    base = at_start ? DPT{line.x2, line.y2} : DPT{line.x1, line.y1};
    ShowFor(CLineCutCommand::kCommand);
    Tell(CLineCutCommand::kBasePoint);
}

BOOL CLineCutDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == kBaseButton) {
            ToggleBasePoint();
            return TRUE;
        }
        // Handled here and not passed to the base class, so the dialog stays open for further
        // previews.
        if (id == CLineCutCommand::kPreview) {
            if (has_line_) Tell(CLineCutCommand::kPreview);
            return TRUE;
        }
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallLineCutDialog() {
    LineCutHooks& hooks = LineCutDialogHooks();
    hooks.show_line = [](const LINE& line) { CLineCutDlg::Instance().ShowLine(line); };
    hooks.hide_dialog = [] { CLineCutDlg::Instance().Show(0); };
    hooks.start_command = StartInterruptCommand;
}
