/*
 * Collects the size, angle and shape of a point and draws a preview of it. The number fields are
 * tied to members in the constructor, while the shape is read whenever the list's selection
 * changes. Payload packs the values into the PTDT that the command's OnCommand unpacks, and
 * InstallPointDialog links the command's hooks to the single dialog object.
 */
#include "shape/point_dlg.h"

#include <algorithm>

#include "draw/draw.h"
#include "platform/controls.h"
#include "shared/command_popup.h"
#include "shared/point_shapes.h"
#include "math/pi.h"

namespace {
using korvo_math::kPi;
constexpr double kPreviewSymbol = 500;
}  // namespace

BEGIN_MESSAGE_MAP(CPointDlg, CModuleDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CPointDlg::CPointDlg() : CModuleDialogOf(kPointTemplate) {
    NumberField(kSize, &size);
    NumberField(kAngle, &degrees);
}

CPointDlg& CPointDlg::Instance() {
    static CPointDlg dialog;
    return dialog;
}

BOOL CPointDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    FillPointShapes(*this, kShape, shape);
    return TRUE;
}

// The same shape range as in TakeParameters, which also refuses values that are not finite.
bool CPointDlg::ValuesPass(int) const { return size > 0 && shape >= 1 && shape <= 7; }

std::vector<uint8_t> CPointDlg::Payload(int) const {
    PTDT p{};
    p.header.line_kind = shape;
    p.size = size;
    // The field holds degrees and the record radians: 90 becomes kPi / 2.
    p.angle = degrees / 180 * kPi;
    return PayloadOf(p);
}

// A frame of at least 600 x 600 gives the fixed size 400. Anything smaller gives a quarter of the
// shorter side: 100 x 50 yields 500 * 0.1 / 4 = 12.5.
double CPointDlg::PreviewSize(int w, int h) {
    if (w >= 1.2 * kPreviewSymbol && h >= 1.2 * kPreviewSymbol) return kPreviewSymbol * 0.8;
    return kPreviewSymbol * std::min(w / kPreviewSymbol, h / kPreviewSymbol) / 4;
}

// The frame white and outlined in black, one point of the chosen shape in
// black at its centre.
void CPointDlg::DrawPreview() {
    CWnd* frame = GetDlgItem(kPreview);
    if (frame == nullptr) return;
    RECT rect{};
    frame->GetClientRect(&rect);
    CClientDC dc(frame->GetSafeHwnd());
    dc.FillSolidRect(&rect, RGB(255, 255, 255));
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&rect, &black);
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    PTDT p{};
    p.header.line_kind = shape;
    p.header.colour = 0;
    p.x = rect.left + w / 2.0;
    p.y = rect.top + h / 2.0;
    p.size = PreviewSize(w, h);
    p.angle = degrees / 180 * kPi;
    CDraw draw(&dc);
    draw.Point(&p);
}

void CPointDlg::OnPaint() {
    // Constructed even though DrawPreview uses its own DC: it validates the dialog's update
    // region, without which WM_PAINT would keep coming.
    CPaintDC paint(GetSafeHwnd());
    DrawPreview();
}

BOOL CPointDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kShape && HIWORD(wParam) == CBN_SELCHANGE) {
        // The member must be updated first, since DrawPreview takes the shape from it.
        ReadPointShape(*this, kShape, &shape);
        DrawPreview();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallPointDialog() {
    PointHooks& hooks = PointDialogHooks();
    hooks.show = [](int id) { CPointDlg::Instance().ShowFor(id); };
    hooks.hide = [] { CPointDlg::Instance().Show(0); };
    hooks.start_command = StartInterruptCommand;
}
