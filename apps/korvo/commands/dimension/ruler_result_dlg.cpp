/*
 * Shows a measuring result as rows of label and value in a modeless window that is hidden and
 * shown again. ShowResult copies the record, shows the window, blanks the rows and picks a layout;
 * the layout appends pieces to one shared text buffer, and Row sends that buffer to the window and
 * empties it for the next value. Open has to succeed first, since without a window the record is
 * kept but no row is written. Closing the window also calls the hook through which the running
 * command can be released.
 */
#include "dimension/ruler_result_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "PeerLink/PeerLink.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "math/pi.h"

namespace {

// 180/π with the program's π.
constexpr double kDegreesPerRadian = 180 / korvo_math::kPi;

}  // namespace

// Optional: OnClose skips it while it is null.
void (*CRulerResultDlg::release_command)() = nullptr;

BEGIN_MESSAGE_MAP(CRulerResultDlg, CWhiteDialog)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CRulerResultDlg::CRulerResultDlg() : CWhiteDialog(kRulerResultTemplate) {}

int CRulerResultDlg::Open() {
    // A failed Create leaves created at 0, so the next Open tries again; once it is 1 the same
    // window is reused.
    if (created == 0 && Create(kRulerResultTemplate, nullptr) != FALSE) created = 1;
    BringMainWindowToFront();
    return created;
}

int CRulerResultDlg::Show(int mode) {
    if (created == 0) return 0;
    if (mode == 0) {
        ShowWindow(SW_HIDE);
    } else {
        ShowWindow(SW_SHOW);
        SetForegroundWindow(GetSafeHwnd());
    }
    return 1;
}

BOOL CRulerResultDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Taken once: the window lives for the whole run.
    decimals = CPeerLink::prt_pos;
    result = RULER_RESULT{};
    ClearTexts();
    return TRUE;
}

// CDialog::OnOK is deliberately not called, as it would end the dialog; Enter or the OK button
// leaves the window open.
void CRulerResultDlg::OnOK() { UpdateData(TRUE); }

HBRUSH CRulerResultDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    // The stock colours stay for scroll bars and when the grey dialog option is set.
    if (CZemInfo::b_mode.grey_dialogs != 0 || kind == CTLCOLOR_SCROLLBAR) return CDialog::OnCtlColor(dc, control, kind);
    // Without this, label texts would paint their own background colour over the white.
    if (dc != nullptr) dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

void CRulerResultDlg::OnClose() {
    if (release_command != nullptr) release_command();
    Show(0);
    CWhiteDialog::OnClose();
}

void CRulerResultDlg::ClearTexts() {
    if (created == 0) return;
    // Ten rows are what the longest layout, the ellipse, fills.
    for (int i = 0; i < 10; ++i) {
        SetDlgItemText(kLabels[i], "");
        SetDlgItemText(kValues[i], "");
    }
}

void CRulerResultDlg::ShowResult(int layout, const RULER_RESULT* r) {
    if (r == nullptr) return;
    // The window's own code survives the copy; the incoming record's code is overwritten.
    const int32_t code = result.code;
    result = *r;
    result.code = code;
    Show(1);
    // Shorter layouts write only their own rows, so the others would otherwise keep the previous
    // result's texts.
    ClearTexts();
    if (created == 0) return;
    switch (layout) {
    case kTwoPoints: FillTwoPoints(); break;
    case kPerimeter:
        BeginValue();
        AppendNumber(result.dist);
        Append(" mm");
        Row(0, "合計距離");
        break;
    case kArea:
        BeginValue();
        AppendNumber(result.area);
        Append(" 平方ミリ");
        Row(0, "面積");
        break;
    case kPointInfo: FillPoint(); break;
    case kLineInfo: FillLine(); break;
    case kCircleInfo: FillCircle(); break;
    case kEllipseInfo: FillEllipse(); break;
    default: break;
    }
}

// --- Composing ----------------------------------------------------------------

void CRulerResultDlg::Append(const char* s) {
    const size_t used = std::strlen(text);
    // Text that does not fit is cut off. With 3 characters in a buffer of 8, at most 4 more are
    // added, which leaves room for the terminating NUL.
    if (used + 1 >= sizeof text) return;
    std::strncat(text, s, sizeof text - used - 1);
}

void CRulerResultDlg::AppendNumber(double value) {
    char number[50] = {};
    set_sform(decimals, number, value);
    Append(number);
}

void CRulerResultDlg::AppendPoint(double x, double y) {
    Append("(");
    AppendNumber(x);
    Append(" , ");
    AppendNumber(y);
    Append(")");
}

// A direction in degrees within [0, 360), with the degrees-minutes-seconds
// suffix when the options ask for it.
void CRulerResultDlg::AppendDegrees(double radians, bool with_dms) {
    double degrees = radians * kDegreesPerRadian;
    // Adds a single turn, enough for atan2 angles: -π/2 becomes -90 and is shown as 270.
    if (degrees < 0) degrees += 360;
    AppendNumber(degrees);
    // A value that is not finite must not reach the casts to int below, where the conversion would
    // be undefined.
    if (!with_dms || CZemInfo::b_mode.angle_dms != 1 || !std::isfinite(degrees)) return;
    // For 30.51 degrees d is 30, minutes is 30.6, m is 30, and the remaining 0.6 minutes make
    // about 36 seconds.
    int d = static_cast<int>(std::floor(degrees));
    const double minutes = (degrees - d) * 60;
    int m = static_cast<int>(std::floor(minutes));
    int s = cutup((minutes - m) * 60);
    // Rounded seconds can reach 60, so they carry upwards: 29°59'60" becomes 30°0'0".
    if (s >= 60) {
        s = 0;
        ++m;
    }
    if (m >= 60) {
        m = 0;
        ++d;
    }
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, " (%d°%d'%d\")", d, m, s);
    Append(suffix);
}

void CRulerResultDlg::AppendGroup(int group) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", group);
    Append(number);
    const _TABLE* table = CZemInfo::_tbl;
    // The number is already appended, so a group outside the table still shows, just without its
    // scale.
    if (table == nullptr || table->group == nullptr || group < 0 || group >= table->head.groups) return;
    const double scale = table->group[group].scale_x;
    // A scale that cannot be divided by has no denominator to show.
    if (scale == 0 || !std::isfinite(scale) || !std::isfinite(1 / scale)) return;
    // The scale is shown by its denominator: a scale_x of 0.01 reads 1/ followed by 100.
    Append("   1/");
    AppendNumber(1 / scale);
}

void CRulerResultDlg::AppendLayer(int layer) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", layer);
    Append(number);
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->layer == nullptr || layer < 0 || layer >= table->head.layers) return;
    // One byte longer than the table's field and zeroed, so a name that fills the field without a
    // NUL still ends properly.
    char name[sizeof table->layer[0].name + 1] = {};
    std::memcpy(name, table->layer[layer].name, sizeof table->layer[0].name);
    Append("   ");
    Append(name);
}

void CRulerResultDlg::AppendWidth(int width_code) {
    const _TABLE* table = CZemInfo::_tbl;
    // Width code 0 draws with the width of code 1.
    const int code = width_code == 0 ? 1 : width_code;
    if (table == nullptr || code < 1 || code > kLineWidthCount) return;
    // Codes count from 1 and the table from 0, so codes 0 and 1 both read entry 0. A code out of
    // range appends nothing and its row stays blank.
    AppendNumber(table->line_width[code - 1]);
    Append("mm");
}

void CRulerResultDlg::Row(int row, const char* label) {
    SetDlgItemText(kLabels[row], label);
    SetDlgItemText(kValues[row], text);
    // Emptying the buffer here is why a layout calls BeginValue only once, before its first row.
    text[0] = '\0';
}

// --- Layouts ------------------------------------------------------------------

void CRulerResultDlg::FillTwoPoints() {
    const DPT p1 = result.pt1;
    const DPT p2 = result.pt2;
    BeginValue();
    AppendPoint(p1.x, p1.y);
    Row(0, "始点");
    AppendPoint(p2.x, p2.y);
    Row(1, "終点");
    AppendNumber(result.dist);
    Row(2, "距離");
    AppendDegrees(result.angle, true);
    Row(3, "角度");
    // The deltas are magnitudes; only the angle tells the direction. From (10, 2) to (4, 10) they
    // are 6 and 8, the distance is 10 and the angle about 126.87.
    AppendNumber(std::fabs(p1.x - p2.x));
    Row(4, "デルタＸ");
    AppendNumber(std::fabs(p1.y - p2.y));
    Row(5, "デルタＹ");
}

void CRulerResultDlg::FillPoint() {
    const PTDT p = result.fig_point;
    BeginValue();
    AppendGroup(p.header.group);
    Row(0, "グループ\t");
    AppendLayer(p.header.layer);
    Row(1, "レイア\t");
    AppendPoint(p.x, p.y);
    Row(2, "中心点");
    AppendNumber(p.size);
    Row(3, "半径");
}

void CRulerResultDlg::FillLine() {
    const LINE l = result.fig_line;
    BeginValue();
    AppendGroup(l.header.group);
    Row(0, "グループ\t");
    AppendLayer(l.header.layer);
    Row(1, "レイア\t");
    AppendPoint(l.x1, l.y1);
    Row(2, "始点");
    AppendPoint(l.x2, l.y2);
    Row(3, "終点");
    // The length is the one stored in the record, while the angle below is worked out from the
    // ends.
    AppendNumber(l.length);
    Row(4, "距離");
    AppendDegrees(std::atan2(l.y2 - l.y1, l.x2 - l.x1), true);
    Row(5, "角度");
    AppendWidth(l.header.line_width);
    Row(6, "線幅");
}

void CRulerResultDlg::FillCircle() {
    const CIRL c = result.fig_circle;
    BeginValue();
    AppendGroup(c.header.group);
    Row(0, "グループ");
    AppendLayer(c.header.layer);
    Row(1, "レイア");
    AppendPoint(c.x, c.y);
    Row(2, "中心点");
    AppendNumber(c.radius);
    Row(3, "半径");
    const double angles[2] = {c.start, c.end};
    for (int i = 0; i < 2; ++i) {
        const double a = angles[i];
        // The arc's end positions come from centre, radius and angle: centre (10, 0), radius 5 and
        // angle π/2 give (10, 5).
        AppendPoint(std::cos(a) * c.radius + c.x, std::sin(a) * c.radius + c.y);
        Append("、");
        // Arc angles are shown as stored, negative ones too.
        AppendNumber(a * 180 / ruler::kPi);
        Append("°");
        Row(4 + i, i == 0 ? "開始位置" : "終了位置");
    }
    AppendNumber(std::fabs(GetCircumference(&c)));
    Row(6, "円周");
    AppendWidth(c.header.line_width);
    Row(7, "線幅");
}

void CRulerResultDlg::FillEllipse() {
    const DAEN e = result.fig_ellipse;
    BeginValue();
    AppendGroup(e.header.group);
    Row(0, "グループ");
    AppendLayer(e.header.layer);
    Row(1, "レイア\t");
    AppendPoint(e.x, e.y);
    Row(2, "中心点");
    AppendNumber(e.axis_x);
    Row(3, "横軸");
    AppendNumber(e.axis_y);
    Row(4, "縦軸");
    // Converted without AppendDegrees, so the ellipse's angles show as stored: -π/2 reads -90
    // here, not 270.
    AppendNumber(e.start * 180 / ruler::kPi);
    Row(5, "開始角度");
    AppendNumber(e.end * 180 / ruler::kPi);
    Row(6, "終了角度");
    AppendNumber(e.tilt * 180 / ruler::kPi);
    Row(7, "傾き");
    AppendNumber(std::fabs(GetEllipseLength(&e)));
    Row(8, "楕円周");
    AppendWidth(e.header.line_width);
    Row(9, "線幅");
}
