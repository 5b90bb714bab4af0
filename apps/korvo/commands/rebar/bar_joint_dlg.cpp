/*
 * Keeps the values of a bar joint in one static dialog object, lets the chosen kind decide which
 * of them can be typed, and packs them into a B_RCBJOINT record. The number fields are bound to
 * the doubles in the constructor, while OnCommand writes kind and series itself. Both of these
 * feed Enable, so it has to run after either one changes.
 */
#include "rebar/bar_joint_dlg.h"

#include <cmath>

#include "rebar/bar_dialog_parts.h"
#include "shared/library_preview.h"
#include "rebar/rebar_records.h"

namespace {

constexpr UINT kBarJointTemplate = 367;
constexpr const char* kJointKinds[] = {"重ね継手", "機械継手（引張継手）", "機械継手（圧縮継手）", "ガス圧着継手"};

// Which of A, B and C a joint kind uses.
struct JointFields {
    bool a, b, c;
};
// A kind is an index into kJointKinds. Kind 0 has no case of its own: it takes the default, as a
// value above 3 would.
JointFields FieldsOf(uint8_t kind) {
    switch (kind) {
        case 1:
        case 2: return {true, true, true};
        case 3: return {true, false, false};
        default: return {true, true, false};
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CBarJointDlg, CWhiteDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CBarJointDlg::CBarJointDlg() : CModuleDialogOf(kBarJointTemplate) {
    NumberField(kA, &a);
    NumberField(kA + 1, &b);
    NumberField(kA + 2, &c);
    NumberField(kPitch, &pitch);
    SetFocusField(kA);
}

CBarJointDlg& CBarJointDlg::Instance() {
    static CBarJointDlg dialog;
    return dialog;
}

BOOL CBarJointDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    bar_dialog::FillList(this, kKind, kJointKinds, kind);
    ShowValues();
    return TRUE;
}

void CBarJointDlg::ShowValues() {
    CheckDlgButton(kSeries, series == 1 ? BST_CHECKED : BST_UNCHECKED);
    Enable();
}

void CBarJointDlg::Enable() {
    const JointFields f = FieldsOf(kind);
    bar_dialog::EnableItem(this, kA, f.a);
    bar_dialog::EnableItem(this, kA + 1, f.b);
    bar_dialog::EnableItem(this, kA + 2, f.c);
    bar_dialog::EnableItem(this, kPitch, series == 1);
}

BOOL CBarJointDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == kKind) {
        // The 4 is the number of entries in kJointKinds. A negative result leaves the kind, the
        // fields and the preview as they were.
        const int chosen = bar_dialog::ChosenItem(this, kKind, 4);
        if (chosen >= 0) {
            kind = static_cast<uint8_t>(chosen);
            Enable();
            bar_dialog::RepaintFrame(this, kPreview);
        }
        return TRUE;
    }
    if (code == BN_CLICKED && id == kSeries) {
        series = series == 1 ? 0 : 1;
        ShowValues();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

// A series walks the bar at its pitch: a pitch of 0 would never end, a
// negative one would walk off the bar.
bool CBarJointDlg::ValuesPass(int) const { return series != 1 || (std::isfinite(pitch) && pitch > 0); }

// A field that is off still sends its last value: for kind 3 the record carries B and C although
// only A applies.
std::vector<uint8_t> CBarJointDlg::Payload(int) const {
    B_RCBJOINT joint{};
    joint.kind = kind;
    joint.series = series;
    joint.a = a;
    joint.b = b;
    joint.c = c;
    joint.pitch = pitch;
    return PayloadOf(joint);
}

void CBarJointDlg::OnOK() { SendParameters(CRebarCommand::kDecide); }

void CBarJointDlg::OnCancel() {
    if (Made()) ShowWindow(SW_HIDE);
}

void CBarJointDlg::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    library_preview::PaintCell(*this, &dc, bar_dialog::JointPicture(kind), library_preview::kBarJoint);
}
