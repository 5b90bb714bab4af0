/*
 * Shows the loaded data in one child window by borrowing the process-wide drawing state.
 * CreatePreview puts the window over a form control and points the state at it; ShowObjectPreview
 * points it there again, since another window may have taken the state meanwhile. It then sets the
 * paper, moves the data and resets the scales before asking the painter for the zoom. Draw
 * repaints from what that leaves behind, so it measures and fits nothing itself.
 */
#include "object_preview.h"

#include <cmath>
#include <cstring>

#include "ZemFile/ZemFile.h"
#include "draw/draw.h"
#include "geomkit/texts.h"
#include "library_painter.h"
#include "libmanager/library_fit.h"
#include "objset/objset.h"
#include "platform/dc.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace libmanager {

namespace {

constexpr COLORREF kMarkColour = RGB(255, 0, 0);
constexpr uint8_t kMarkShape = 3;
constexpr double kMarkSize = 10.0;

// The display list's centring of the paper in the drawing window.
struct PreviewView : CDisplayList {};

}  // namespace

CObjectPreviewWnd& ObjectPreview() {
    static CObjectPreviewWnd preview;
    return preview;
}

BOOL CObjectPreviewWnd::CreatePreview(CFormView* view, int control) {
    CWnd* form = view != nullptr ? view->GetForm() : nullptr;
    if (form == nullptr) return FALSE;
    if (CWnd* frame = view->GetDlgItem(control)) frame->ShowWindow(SW_HIDE);
    if (!CreateOverControl(form, control, WS_BORDER)) return FALSE;
    ShowWindow(SW_SHOW);
    UseAsDrawingWindow();
    // Follows UseAsDrawingWindow because SetBackground invalidates CZemInfo::WndRect, which must
    // already be this window's client rectangle.
    SetBackground();
    return TRUE;
}

void CObjectPreviewWnd::UseAsDrawingWindow() {
    if (m_hWnd == kNoWindow) return;
    if (CZemInfo::_tbl != nullptr) CZemInfo::_tbl->head.drawing.window = m_hWnd;
    GetClientRect(&CZemInfo::WndRect);
}

void CObjectPreviewWnd::SetBackground() {
    CDrawData pens(this);
    pens.SetVariableColor();
    if (m_hWnd != kNoWindow) InvalidateRect(&CZemInfo::WndRect, TRUE);
}

// On false `mark` is left untouched. The point is converted with the current move and zoom, so a
// mark computed before ShowObjectPreview has set them would lie elsewhere.
bool PreviewMark(PTDT* mark) {
    if (CObjectList::No <= 0 || CObjectList::data == nullptr) return false;
    PTDT at{};
    at.x = CObjectList::data[0].head.point.x;
    at.y = CObjectList::data[0].head.point.y;
    PTDT shown = at;
    CZemInfo().BasToDspPoint(&at, &shown);
    std::memset(mark, 0, sizeof *mark);
    mark->header.line_kind = kMarkShape;
    mark->header.colour = static_cast<int32_t>(kMarkColour);
    mark->x = shown.x;
    mark->y = shown.y;
    mark->size = kMarkSize;
    return true;
}

// The mark goes down before the figures, which therefore cover it where they overlap.
int CObjectPreviewWnd::Draw(CDC* dc) {
    CRect area;
    GetClientRect(&area);
    dc->FillSolidRect(&area, CDraw::BkColor);
    PTDT mark{};
    if (PreviewMark(&mark)) {
        CDraw draw(dc);
        draw.Point(&mark);
    }
    CLibraryPainter(this).PaintFigures(dc);
    return 1;
}

LRESULT CObjectPreviewWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        Draw(&dc);
        return 0;
    }
    if (message == WM_SIZE) {
        const LRESULT done = CFrameWnd::WindowProc(message, wParam, lParam);
        // Another window may own the drawing state now; resizing this one must not overwrite that
        // window's rectangle.
        if (CZemInfo::_tbl != nullptr && CZemInfo::_tbl->head.drawing.window == m_hWnd) {
            GetClientRect(&CZemInfo::WndRect);
        }
        return done;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

// The absolute value makes the order of the corners irrelevant: low (0, 0) and high (100, 50) give
// -100 and -50, hence a paper of 110 by 55.
PreviewPaper PreviewPaperFor(double width, double height) {
    return PreviewPaper{cutup(std::fabs(width) * 1.1), cutup(std::fabs(height) * 1.1)};
}

int ShowObjectPreview(DPT* lower, DPT* upper) {
    CObjectPreviewWnd& preview = ObjectPreview();
    _TABLE* table = CZemInfo::_tbl;
    if (preview.m_hWnd == kNoWindow || table == nullptr) return 1;
    preview.UseAsDrawingWindow();

    // The paper just larger than the data, centred in the window, and the
    // data moved under the window's middle.
    DPT low{0, 0};
    DPT high{0, 0};
    CZemFile().GetOutsideRect(&low, &high);
    const PreviewPaper paper = PreviewPaperFor(low.x - high.x, low.y - high.y);
    table->head.drawing.paper_width = paper.width;
    table->head.drawing.paper_height = paper.height;
    PreviewView view;
    view.set_bmv();
    CZemInfo::Move.x = -CZemInfo::f_dsp.x;
    CZemInfo::Move.y = -CZemInfo::f_dsp.y;
    const DPT shift = ShiftToWindowMiddle(low, high);
    const double dx = shift.x;
    const double dy = shift.y;
    MoveDrawing(dx, dy);
    // The measured corners are shifted by the same amount as the drawing, which saves a second
    // measurement.
    if (lower != nullptr) *lower = DPT{low.x + dx, low.y + dy};
    if (upper != nullptr) *upper = DPT{high.x + dx, high.y + dy};

    // Every group at scale 1, no scroll bars, no paper name.
    for (int i = 0; table->group != nullptr && i < table->head.groups; ++i) {
        if (CZemInfo::xRate != nullptr) CZemInfo::xRate[i] = 1.0;
        if (CZemInfo::yRate != nullptr) CZemInfo::yRate[i] = 1.0;
        table->group[i].scale_x = 1.0;
        table->group[i].scale_y = 1.0;
    }
    table->head.drawing.scroll_bars = 0;
    std::memset(table->head.drawing.paper, 0, sizeof table->head.drawing.paper);

    // Both sides must be zero: a level line still has a width and is fitted. Extents of 0.4 mm
    // also end here, as 0.44 rounds to 0.
    if (paper.width == 0 && paper.height == 0) {
        // Nothing of any size to fit: the preview shows only the background.
        DSP_LST& shown = CDisplayList::data;
        std::memset(shown.count, 0, sizeof shown.count);
        preview.Invalidate();
        return 1;
    }
    CLibraryPainter(&preview).ReMagnification(328);
    // Drawn after the zoom, on which its place depends; later paints repeat it through Draw.
    PTDT mark{};
    if (PreviewMark(&mark)) {
        CClientDC dc(&preview);
        CDraw draw(&dc);
        draw.Point(&mark);
    }
    return 1;
}

}  // namespace libmanager
