/*
 * Shows the segment being drawn in a dialog and turns button presses, tab changes and typed values
 * into records for the polyline command. Records arrive through the hooks bound at the end; View
 * keeps each as copy_ and writes it out as four rows of label and value. Input goes back through
 * SendCode, which sends copy_ with a code. The bits of copy_.kind decide what a button means, so
 * kind and the selected tab have to agree. Angles are radians in the record and degrees on the
 * screen.
 */
#include "shape/polyline_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/command_popup.h"
#include "shared/module_record.h"
#include "shared/number_field.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

using korvo_math::kPi;
constexpr double kDegreesPerRadian = 180 / korvo_math::kPi;
constexpr int kInputTextBytes = 100;

// A button's text with its key letter as the button's mnemonic: "角度 (&A)".
std::string ButtonText(const char* word, char key) {
    std::string text = word;
    text += " (&";
    text += key;
    text += ")";
    return text;
}

std::string Number(int decimals, double value) {
    char text[50] = {};
    set_sform(decimals, text, value);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPolylineDlg, CModuleDialog)
ON_NOTIFY(TCN_SELCHANGE, CPolylineDlg::kTabs, OnTabChange)
END_MESSAGE_MAP()

CPolylineDlg::CPolylineDlg() : CModuleDialogOf<CPolylineCommand>(kPolylineTemplate) {}

// One dialog serves the whole program, constructed at the first call; every hook reaches this same
// object, so they share copy_.
CPolylineDlg& CPolylineDlg::Instance() {
    static CPolylineDlg dialog;
    return dialog;
}

BOOL CPolylineDlg::OnInitDialog() {
    CModuleDialog::OnInitDialog();
    // Read only while the dialog is being made, so a later change of prt_pos does not reach the
    // rows of a dialog already made.
    decimals_ = CPeerLink::prt_pos;
    copy_ = POLYLINE_PARAM{};
    if (auto* tabs = dynamic_cast<CTabCtrl*>(GetDlgItem(kTabs))) {
        tabs->DeleteAllItems();
        tabs->InsertItem(0, " 線分 ");
        tabs->InsertItem(1, " 円弧 ");
    }
    SetFamily(false);
    for (int k = 0; k < 4; ++k) {
        SetDlgItemText(kFirstLabel + k, "");
        SetDlgItemText(kFirstValue + k, "");
    }
    return TRUE;
}

// The system's own colours, not the white of the other command dialogs.
HBRUSH CPolylineDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind) { return CDialog::OnCtlColor(dc, control, kind); }

void CPolylineDlg::MakeHidden() {
    // A repeated call leaves an existing dialog and its copy_ as they are.
    if (Made()) return;
    if (ShowFor(CPolylineCommand::kCommand) == 0) return;
    ShowWindow(SW_HIDE);
    // OnInitDialog leaves kind at 0, which has neither family bit; the first button would then be
    // taken as an arc's reversal instead of a typed angle.
    copy_.kind = CPolylineCommand::kLine;
    SetFamily(false);
}

void CPolylineDlg::ShowRecord(const POLYLINE_PARAM& record) {
    // Making the dialog clears copy_, so it has to come before View stores the record. The second
    // test covers a dialog that could not be made.
    if (!Made()) MakeHidden();
    if (!Made()) return;
    View(record);
    ShowWindow(SW_SHOW);
    SetForegroundWindow(GetSafeHwnd());
}

void CPolylineDlg::HideIfMade() {
    if (Made()) ShowWindow(SW_HIDE);
}

// Changes the controls only: the first two buttons are shared by both families under different
// words, the other two appear for arcs alone. The caller sets copy_.kind, by which OnCommand reads
// the press.
void CPolylineDlg::SetFamily(bool arcs) {
    if (auto* tabs = dynamic_cast<CTabCtrl*>(GetDlgItem(kTabs))) tabs->SetCurSel(arcs ? 1 : 0);
    SetDlgItemText(kFirst, ButtonText(arcs ? "反転" : "角度", 'A').c_str());
    SetDlgItemText(kSecond, ButtonText(arcs ? "半径" : "距離", 'D').c_str());
    SetDlgItemText(kTangent, ButtonText("接線", 'T').c_str());
    SetDlgItemText(kCentre, ButtonText("中心", 'M').c_str());
    for (int id : {kTangent, kCentre}) {
        if (CWnd* button = GetDlgItem(id)) button->ShowWindow(arcs ? SW_SHOW : SW_HIDE);
    }
}

std::string CPolylineDlg::PointText(int decimals, double x, double y) {
    return "(" + Number(decimals, x) + " , " + Number(decimals, y) + ")";
}

std::string CPolylineDlg::DirectionText(int decimals, double radians, bool dms) {
    double degrees = radians * kDegreesPerRadian;
    // Brings a negative direction into the positive turn: -π/2 is -90 degrees and shows as 270.
    if (degrees < 0) degrees += 360;
    std::string text = Number(decimals, degrees);
    if (dms) {
        int d = static_cast<int>(degrees);
        const double minutes = (degrees - d) * 60;
        int m = static_cast<int>(minutes);
        int s = cutup((minutes - m) * 60);
        // Seconds rounded to 60 carry into the minutes, and those into the degrees, in that order:
        // 29°59' with 60 seconds becomes 29°60'0", then 30°0'0".
        if (s == 60) {
            s = 0;
            ++m;
        }
        if (m == 60) {
            m = 0;
            ++d;
        }
        char part[64] = {};
        std::snprintf(part, sizeof part, " (%d°%d'%d\")", d, m, s);
        text += part;
    }
    return text;
}

void CPolylineDlg::View(const POLYLINE_PARAM& record) {
    // Stored even when no dialog exists; only the writing to controls below needs one.
    copy_ = record;
    if (!Made()) return;
    // Arc kinds 32, 34 and 37 all contain bit 0x20; line kinds 16, 20 and 21 contain 0x10 and not
    // 0x20.
    const bool arcs = (record.kind & 0x20) != 0;
    if (auto* tabs = dynamic_cast<CTabCtrl*>(GetDlgItem(kTabs))) {
        // The selected tab tells which family the buttons are labelled for, so they are rewritten
        // only when the family changes.
        if (tabs->GetCurSel() != (arcs ? 1 : 0)) SetFamily(arcs);
    }
    std::string labels[4];
    std::string values[4];
    if (arcs) {
        const CIRL& a = record.arc;
        labels[0] = "中心点";
        values[0] = PointText(decimals_, a.x, a.y);
        labels[1] = "半径";
        values[1] = Number(decimals_, a.radius);
        labels[2] = "開始角度";
        // Arc angles are shown as stored, without the turn into 0 to 360 or the
        // degree-minute-second form a line's direction gets: -π/2 shows as -90.
        values[2] = Number(decimals_, a.start * 180 / kPi);
        labels[3] = "終了角度";
        values[3] = Number(decimals_, a.end * 180 / kPi);
    } else {
        const LINE& l = record.line;
        labels[0] = "始点";
        values[0] = PointText(decimals_, l.x1, l.y1);
        labels[1] = "終点";
        values[1] = PointText(decimals_, l.x2, l.y2);
        labels[2] = "距離";
        values[2] = Number(decimals_, l.length);
        labels[3] = "角度";
        values[3] = DirectionText(decimals_, l.angle, CZemInfo::b_mode.angle_dms == 1);
    }
    for (int k = 0; k < 4; ++k) {
        SetDlgItemText(kFirstLabel + k, labels[k].c_str());
        SetDlgItemText(kFirstValue + k, values[k].c_str());
    }
}

void CPolylineDlg::SendCode(int code) {
    DDE_BUF record = DialogRecord(CPolylineCommand::kCommand, code, &copy_, sizeof copy_);
    Deliver(&record);
}

void CPolylineDlg::AskAngle() {
    CAngleInputDlg input(this);
    input.degrees = static_cast<float>(copy_.angle * 180 / kPi);
    // Cancelling sends nothing and leaves the angle in copy_ as it was.
    if (input.DoModal() != IDOK) return;
    copy_.angle = static_cast<double>(input.degrees) / 180 * kPi;
    SendCode(CPolylineCommand::kTypedAngle);
}

void CPolylineDlg::AskLength() {
    CSizeInputDlg input(this);
    input.length = static_cast<float>(copy_.length);
    if (input.DoModal() != IDOK) return;
    copy_.length = static_cast<double>(input.length);
    SendCode(CPolylineCommand::kTypedLength);
}

// Enter sends nothing: the dialog has no value of its own to decide.
void CPolylineDlg::OnOK() {}

BOOL CPolylineDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    // The range test relies on the four button ids lying between kFirst and kCentre; other
    // messages go to the base class.
    if (HIWORD(wParam) != BN_CLICKED || id < kFirst || id > kCentre) return CModuleDialog::OnCommand(wParam, lParam);
    const bool lines = (copy_.kind & 0x10) != 0;
    // A second press while a modal input is open is not taken.
    if (asking_) return TRUE;
    // Stays set through SendCode as well as the modal input, so a press arriving during delivery
    // is also dropped.
    asking_ = true;
    if (id == kFirst && lines) {
        AskAngle();
    } else if (id == kFirst) {
        SendCode(CPolylineCommand::kReverse);
    } else if (id == kSecond) {
        AskLength();
    } else if (copy_.kind == CPolylineCommand::kTangentArc) {
        SendCode(id == kTangent ? CPolylineCommand::kNewTangent : CPolylineCommand::kByCentre);
    }
    asking_ = false;
    return TRUE;
}

void CPolylineDlg::OnTabChange(NMHDR*, LRESULT* result) {
    *result = 0;
    auto* tabs = dynamic_cast<CTabCtrl*>(GetDlgItem(kTabs));
    if (tabs == nullptr) return;
    const bool arcs = tabs->GetCurSel() == 1;
    const int kind = arcs ? CPolylineCommand::kTangentArc : CPolylineCommand::kLine;
    // Returning to the kind already held sends nothing. Otherwise kind is changed before SendCode,
    // because the record sent is copy_ itself.
    if (copy_.kind == kind) return;
    SetFamily(arcs);
    copy_.kind = kind;
    SendCode(CPolylineCommand::kSwitchFamily);
}

// ---- The modal inputs ----

bool CAngleInputDlg::ParseAngleText(const char* text, float* degrees) {
    // Without a slash the text is one plain number. With slashes it is whole degrees, minutes and
    // seconds, the seconds optional: "12/30" gives 12.5 and "12/30/36" gives 12.51.
    if (std::strchr(text, '/') == nullptr) return ParseNumberText(text, degrees);
    int parts[3] = {0, 0, 0};
    int n = 0;
    const char* p = text;
    while (true) {
        // Refuses a fourth part before it could be written past the end of parts.
        if (n == 3) return false;
        int value = 0;
        int used = 0;
        // %n counts the characters read, so p lands on the separator. A slash with no number after
        // it, as in "12/", refuses the whole text and leaves *degrees untouched.
        if (std::sscanf(p, "%d%n", &value, &used) != 1) return false;
        parts[n++] = value;
        p += used;
        if (*p != '/') break;
        ++p;
    }
    *degrees = static_cast<float>(parts[0] + parts[1] / 60.0 + parts[2] / 3600.0);
    return true;
}

BOOL CAngleInputDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    char text[50] = {};
    set_sform(3, text, degrees);
    SetDlgItemText(kField, text);
    SelectNumberField(*this, kField);
    return TRUE;
}

BOOL CAngleInputDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kField && HIWORD(wParam) == EN_CHANGE) {
        char text[kInputTextBytes + 1] = {};
        GetDlgItemText(kField, text, kInputTextBytes);
        float value = 0;
        // Runs at each edit, so half-typed text is normal: on the way from "12" to "12/30", the
        // "12/" is refused and degrees stays 12 until the next digit.
        if (ParseAngleText(text, &value)) degrees = value;
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CSizeInputDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    char text[50] = {};
    set_sform(3, text, length);
    SetDlgItemText(kField, text);
    SelectNumberField(*this, kField);
    return TRUE;
}

BOOL CSizeInputDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kField && HIWORD(wParam) == EN_CHANGE) {
        char text[kInputTextBytes + 1] = {};
        GetDlgItemText(kField, text, kInputTextBytes);
        float value = 0;
        // Text that does not parse keeps the last good length, which is what AskLength reads after
        // OK.
        if (ParseNumberText(text, &value)) length = value;
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void InstallPolylineDialog() {
    PolylineHooks& hooks = PolylineDialogHooks();
    hooks.create = [] { CPolylineDlg::Instance().MakeHidden(); };
    hooks.show = [](const POLYLINE_PARAM& record) { CPolylineDlg::Instance().ShowRecord(record); };
    hooks.hide = [] { CPolylineDlg::Instance().HideIfMade(); };
    hooks.view = [](const POLYLINE_PARAM& record) { CPolylineDlg::Instance().View(record); };
    // can_step_back is captured by value and applied to the menu by the callback handed to
    // TrackCommandPopup, whose result is returned to the module.
    hooks.popup = [](int x, int y, bool can_step_back) {
        return TrackCommandPopup(kPolylineMenu, x, y, [can_step_back](CMenu& popup) {
            popup.EnableMenuItem(CPolylineCommand::kStepBackItem,
                                 MF_BYCOMMAND | (can_step_back ? MF_ENABLED : MF_GRAYED));
        });
    };
    hooks.start_command = StartInterruptCommand;
}
