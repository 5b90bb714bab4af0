/*
 * Holds the values of two plan bar dialogs, one static object each, and packs them into different
 * records: CPlanBarDlg fills a B_RCBDECIDE with layout 1, CBulkPlanBarDlg a B_RCBONE with layout
 * 0. In both, OnCommand changes a member first, and the check marks and enabled fields are then
 * worked out from the members. Code that sets a member directly therefore has to call ShowValues
 * to bring the window into line.
 */
#include "rebar/plan_bar_dlg.h"

#include "rebar/bar_dialog_parts.h"
#include "shared/library_preview.h"

namespace {

constexpr UINT kPlanBarTemplate = 358;
constexpr UINT kBulkPlanBarTemplate = 362;

}  // namespace

BEGIN_MESSAGE_MAP(CPlanBarDlg, CWhiteDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

using bar_dialog::EnableItem;
using bar_dialog::FieldsOf;
using bar_dialog::HookFields;

// ---- 358 ----

CPlanBarDlg::CPlanBarDlg() : CModuleDialogOf(kPlanBarTemplate) {
    NumberField(kCornerRadius, &corner_radius);
    NumberField(kPitch, &pitch);
    // The + 1 and + 2 rely on consecutive control ids for R, L and l: 139 to 141 at the start, 142
    // to 144 at the end.
    NumberField(kStartR, &start.radius);
    NumberField(kStartR + 1, &start.length);
    NumberField(kStartR + 2, &start.length2);
    NumberField(kEndR, &end.radius);
    NumberField(kEndR + 1, &end.length);
    NumberField(kEndR + 2, &end.length2);
    SetFocusField(kPitch);
}

CPlanBarDlg& CPlanBarDlg::Instance() {
    static CPlanBarDlg dialog;
    return dialog;
}

BOOL CPlanBarDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    bar_dialog::FillList(this, kStartKind, bar_dialog::kHookKinds, start.shape);
    bar_dialog::FillList(this, kEndKind, bar_dialog::kHookKinds, end.shape);
    Enable();
    return TRUE;
}

void CPlanBarDlg::ShowValues() {
    CheckDlgButton(kPolyline, polyline == 1 ? BST_CHECKED : BST_UNCHECKED);
    Enable();
}

void CPlanBarDlg::Enable() {
    // A polyline bar takes the corner radius alone; a straight one takes the pitch and the hooks.
    // A hook size needs both a straight bar and a shape that uses it, so polyline 1 turns all six
    // off.
    const bool bent = polyline == 1;
    EnableItem(this, kCornerRadius, bent);
    EnableItem(this, kPitch, !bent);
    EnableItem(this, kStartKind, !bent);
    EnableItem(this, kEndKind, !bent);
    const HookFields s = FieldsOf(start.shape), e = FieldsOf(end.shape);
    EnableItem(this, kStartR, !bent && s.r);
    EnableItem(this, kStartR + 1, !bent && s.l);
    EnableItem(this, kStartR + 2, !bent && s.l2);
    EnableItem(this, kEndR, !bent && e.r);
    EnableItem(this, kEndR + 1, !bent && e.l);
    EnableItem(this, kEndR + 2, !bent && e.l2);
}

void CPlanBarDlg::ToggledPolyline() {
    // The hook kinds and sizes stay while their fields are off: the module
    // drops them for a polyline bar.
    polyline = polyline == 1 ? 0 : 1;
    // The mark is set from the member, so the two agree whether or not the button toggles itself.
    CheckDlgButton(kPolyline, polyline == 1 ? BST_CHECKED : BST_UNCHECKED);
    Enable();
}

// Expects one of the two list ids, as OnCommand checks: any id other than kStartKind would change
// the end hook.
void CPlanBarDlg::KindChosen(int id) {
    const int chosen = bar_dialog::ChosenItem(this, id, 4);
    if (chosen < 0) return;
    (id == kStartKind ? start : end).shape = static_cast<uint8_t>(chosen);
    Enable();
    // Only the preview of the end whose kind changed is painted again.
    bar_dialog::RepaintFrame(this, id == kStartKind ? kStartPreview : kEndPreview);
}

BOOL CPlanBarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && (id == kStartKind || id == kEndKind)) {
        KindChosen(id);
        return TRUE;
    }
    // BN_CLICKED is 0, a code that menu commands carry too, so the id has to match as well.
    if (code == BN_CLICKED && id == kPolyline) {
        ToggledPolyline();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

bool CPlanBarDlg::ValuesPass(int) const { return true; }

std::vector<uint8_t> CPlanBarDlg::Payload(int) const {
    // Group, layer and the figures of a hook are the module's.
    B_RCBDECIDE decide{};
    decide.bar.layout = 1;
    decide.bar.polyline = polyline;
    decide.bar.pitch = pitch;
    decide.bar.radius = corner_radius;
    // Copied member by member, since Hook is the dialog's own type and not the record's. What is
    // not set here stays zero from the initialiser.
    decide.start.shape = start.shape;
    decide.start.radius = start.radius;
    decide.start.length = start.length;
    decide.start.length2 = start.length2;
    decide.end.shape = end.shape;
    decide.end.radius = end.radius;
    decide.end.length = end.length;
    decide.end.length2 = end.length2;
    return PayloadOf(decide);
}

void CPlanBarDlg::OnOK() { SendParameters(CRebarCommand::kDecide); }

void CPlanBarDlg::OnCancel() {
    if (Made()) ShowWindow(SW_HIDE);
}

// ---- 362 ----

CBulkPlanBarDlg::CBulkPlanBarDlg() : CModuleDialogOf(kBulkPlanBarTemplate) {
    NumberField(kAngle, &angle);
    NumberField(kPitch, &pitch);
    SetFocusField(kAngle);
}

CBulkPlanBarDlg& CBulkPlanBarDlg::Instance() {
    static CBulkPlanBarDlg dialog;
    return dialog;
}

BOOL CBulkPlanBarDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    ShowValues();
    return TRUE;
}

void CBulkPlanBarDlg::ShowValues() {
    // Each half of show is compared as a whole, not bit by bit: a low half of 3 would leave the
    // mesh box unchecked although bit 0 is set.
    CheckDlgButton(kMesh, (show & 0x0f) == kMeshBits ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kShowFrame, (show & 0xf0) == kFrameBits ? BST_CHECKED : BST_UNCHECKED);
    Enable();
}

// A mesh lays its bars at 0 and 90 degrees: no angle to type.
void CBulkPlanBarDlg::Enable() { EnableItem(this, kAngle, (show & 0x0f) != kMeshBits); }

BOOL CBulkPlanBarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && id == kMesh) {
        // Only the low half flips: 0x11 becomes 0x10, and the next click makes it 0x11 again, with
        // the frame bits kept.
        const uint8_t low = (show & 0x0f) == kMeshBits ? 0 : kMeshBits;
        show = static_cast<uint8_t>((show & 0xf0) | low);
        ShowValues();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kShowFrame) {
        // The same for the high half: 0x11 becomes 0x01, and the mesh setting stays.
        const uint8_t high = (show & 0xf0) == kFrameBits ? 0 : kFrameBits;
        show = static_cast<uint8_t>((show & 0x0f) | high);
        ShowValues();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

bool CBulkPlanBarDlg::ValuesPass(int) const { return true; }

std::vector<uint8_t> CBulkPlanBarDlg::Payload(int) const {
    B_RCBONE sent{};
    sent.layout = 0;
    sent.show = show;
    // Sent even for a mesh, whose angle field is off; the value is then the last one typed.
    sent.angle = angle;
    sent.pitch = pitch;
    return PayloadOf(sent);
}

void CBulkPlanBarDlg::OnOK() { SendParameters(CRebarCommand::kDecide); }

void CBulkPlanBarDlg::OnCancel() {
    if (Made()) ShowWindow(SW_HIDE);
}

void CPlanBarDlg::OnPaint() {
    // One paint DC serves both previews. Creating it validates the update region, so a second one
    // in the same handler would have nothing left to paint, and with none at all WM_PAINT would
    // keep coming.
    CPaintDC dc(GetSafeHwnd());
    library_preview::PaintCell(*this, &dc, bar_dialog::HookPicture(start.shape), library_preview::kBarHookStart);
    library_preview::PaintCell(*this, &dc, bar_dialog::HookPicture(end.shape), library_preview::kBarHookEnd);
}
