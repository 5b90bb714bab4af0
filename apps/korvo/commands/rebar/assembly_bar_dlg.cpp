/*
 * Edits the assembly bar's parameters and packs them into the record the command reads. The spin
 * button and the copy box change the members first, and ShowValues then brings the controls into
 * line with them. The picture is painted separately, so a new shape must also invalidate its cell.
 */
#include "rebar/assembly_bar_dlg.h"

#include <cstdlib>

#include "platform/controls.h"
#include "rebar/bar_dialog_parts.h"
#include "shared/library_preview.h"

namespace {

constexpr UINT kAssemblyBarTemplate = 374;
constexpr const char* kShapeFiles[] = {"rcbstr1.zem", "rcbstr2.zem", "rcbstr3.zem"};

}  // namespace

BEGIN_MESSAGE_MAP(CAssemblyBarDlg, CWhiteDialog)
ON_WM_VSCROLL()
ON_WM_PAINT()
END_MESSAGE_MAP()

CAssemblyBarDlg::CAssemblyBarDlg() : CModuleDialogOf(kAssemblyBarTemplate) {
    NumberField(kA, &a);
    NumberField(kB, &b);
    NumberField(kC, &c);
    NumberField(kPitchX, &pitch_x);
    NumberField(kPitchY, &pitch_y);
    SetFocusField(kA);
}

CAssemblyBarDlg& CAssemblyBarDlg::Instance() {
    static CAssemblyBarDlg dialog;
    return dialog;
}

std::string CAssemblyBarDlg::ShapePicture(int shape) {
    if (shape < 0 || shape > 2) return std::string();
    return library_preview::PartDrawingPath(kShapeFiles[shape]);
}

BOOL CAssemblyBarDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kSpin))) {
        // The position is the negated shape, 0 to -2, and is set from the member because the
        // dialog object keeps its shape between openings.
        spin->SetRange(-2, 0);
        spin->SetPos(-shape);
    }
    ShowValues();
    return TRUE;
}

// The enabled fields mirror what CAssemblyBarCommand::Shape reads: C for shape 0 only, B for all
// but shape 2.
void CAssemblyBarDlg::ShowValues() {
    SetDlgItemText(kShapeNumber, (std::to_string(shape + 1) + "/3").c_str());
    CheckDlgButton(kCopy, copy == 1 ? BST_CHECKED : BST_UNCHECKED);
    bar_dialog::EnableItem(this, kC, shape == 0);
    bar_dialog::EnableItem(this, kB, shape != 2);
    bar_dialog::EnableItem(this, kPitchX, copy == 1);
    bar_dialog::EnableItem(this, kPitchY, copy == 1);
}

void CAssemblyBarDlg::OnVScroll(UINT, UINT, CScrollBar*) {
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kSpin));
    if (spin == nullptr) return;
    const int now = std::abs(spin->GetPos());
    // Keeps shape a valid index into kShapeFiles.
    if (now > 2) return;
    shape = static_cast<uint8_t>(now);
    ShowValues();
    library_preview::InvalidateCell(this, kPreview);
}

BOOL CAssemblyBarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    if (HIWORD(wParam) == BN_CLICKED && id == kCopy) {
        copy = copy == 1 ? 0 : 1;
        ShowValues();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

// A zero pitch may pass: DragCopies then makes a single row or column.
bool CAssemblyBarDlg::ValuesPass(int) const { return true; }

// Group and layer stay zero here; Decide fills them from the pen.
std::vector<uint8_t> CAssemblyBarDlg::Payload(int) const {
    B_RCBSTR p{};
    p.shape = shape;
    p.copy = copy;
    p.a = a;
    p.b = b;
    p.c = c;
    p.pitch_x = pitch_x;
    p.pitch_y = pitch_y;
    return PayloadOf(p);
}

void CAssemblyBarDlg::OnPaint() {
    // Constructed even if no picture is drawn, since it marks the area as painted and stops
    // further WM_PAINT messages.
    CPaintDC dc(GetSafeHwnd());
    library_preview::PaintCell(*this, &dc, ShapePicture(shape), library_preview::kAssemblyBar);
}
