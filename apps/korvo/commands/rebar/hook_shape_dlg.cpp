/*
 * Edits one hook, its shape and three sizes, in a static dialog object and packs it as the leading
 * part of a B_RCBDECIDE record. A choice in the list stores the shape first; Enable and the
 * preview then follow from that member.
 */
#include "rebar/hook_shape_dlg.h"

#include "rebar/bar_dialog_parts.h"
#include "shared/library_preview.h"
#include "rebar/rebar_records.h"

namespace {
constexpr UINT kHookShapeTemplate = 365;
}  // namespace

BEGIN_MESSAGE_MAP(CHookShapeDlg, CWhiteDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CHookShapeDlg::CHookShapeDlg() : CModuleDialogOf(kHookShapeTemplate) {
    NumberField(kR, &radius);
    NumberField(kR + 1, &length);
    NumberField(kR + 2, &length2);
    SetFocusField(kR);
}

CHookShapeDlg& CHookShapeDlg::Instance() {
    static CHookShapeDlg dialog;
    return dialog;
}

BOOL CHookShapeDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    bar_dialog::FillList(this, kKind, bar_dialog::kHookKinds, shape);
    Enable();
    return TRUE;
}

// Only the fields are switched here. A size the shape does not use keeps its value, shows again
// when a shape that needs it is chosen, and is sent meanwhile.
void CHookShapeDlg::Enable() {
    const bar_dialog::HookFields f = bar_dialog::FieldsOf(shape);
    bar_dialog::EnableItem(this, kR, f.r);
    bar_dialog::EnableItem(this, kR + 1, f.l);
    bar_dialog::EnableItem(this, kR + 2, f.l2);
}

BOOL CHookShapeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    if (HIWORD(wParam) == CBN_SELCHANGE && id == kKind) {
        const int chosen = bar_dialog::ChosenItem(this, kKind, 4);
        if (chosen >= 0) {
            shape = static_cast<uint8_t>(chosen);
            Enable();
            bar_dialog::RepaintFrame(this, kPreview);
        }
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

// No size is refused here, so zero and negative numbers go out as typed.
bool CHookShapeDlg::ValuesPass(int) const { return true; }

std::vector<uint8_t> CHookShapeDlg::Payload(int) const {
    // The bar parameters' place stays empty: the hook change keeps the bars'.
    B_RCBDECIDE decide{};
    decide.start.shape = shape;
    decide.start.radius = radius;
    decide.start.length = length;
    decide.start.length2 = length2;
    std::vector<uint8_t> payload = PayloadOf(decide);
    // Cut where the end hook begins: the payload holds the zeroed bar part and the start hook, and
    // is shorter than the full record CPlanBarDlg sends. Both parts must stay ahead of end in the
    // struct, or the cut would drop them.
    payload.resize(offsetof(B_RCBDECIDE, end));
    return payload;
}

void CHookShapeDlg::OnOK() { SendParameters(CRebarCommand::kDecide); }

void CHookShapeDlg::OnCancel() {
    if (Made()) ShowWindow(SW_HIDE);
}

void CHookShapeDlg::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    library_preview::PaintCell(*this, &dc, bar_dialog::HookPicture(shape), library_preview::kBarHookChange);
}
