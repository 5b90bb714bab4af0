// The XOR drag of the work buffer and the rubber-band rectangle.
//
// Each step paints over the previous image with the inverting raster
// operation, which takes it away, rebuilds block 2 for the cursor and
// paints the new image. The flag byte of CZemInfo::f_dsp tells whether an
// image is on the window (0) or not (1: repainted or erased since).
#include <cstddef>
#include <cstring>

#include "buffer_walk.h"
#include "drawset/drawdata.h"

using namespace drawset_internal;

namespace {

bool ImageOnWindow() { return CZemInfo::f_dsp.repainted != 1; }

}  // namespace

// ---------------------------------------------------------------- drag image

// A point shows as its circle when it is drawn as a dot, else as itself.
int CDrawData::DragPoint(CDC* dc, long, int blockStart) {
    CZemInfo zem;
    CDraw draw(dc);
    WalkBlock<PTDT>(this, {&CDrawData::TopPoint, &CDrawData::NextPoint}, blockStart, [&](const PTDT& r) {
        PTDT d;
        if (!ToDisplay(zem, r, &d)) return;
        if (d.header.line_kind == kPointDot) {
            const CIRL circle = CircleOfPoint(d);
            draw.Circle(&circle);
        } else {
            draw.Point(&d);
        }
    });
    return 1;
}

// A text shows as its frame only. The corners do not depend on the
// characters, so the text is converted without them: what the conversion
// spends on counting them for the width is not needed here.
int CDrawData::DragWord(CDC* dc, long, int blockStart) {
    CZemInfo zem;
    CDraw draw(dc);
    WalkBlock<S_WORD>(this, {&CDrawData::TopWord, &CDrawData::NextWord}, blockStart, [&](const S_WORD& r) {
        S_WORD corners;
        std::memcpy(&corners, &r, offsetof(S_WORD, text));
        corners.text[0] = '\0';
        S_WORD d;
        if (zem.BasToDspWord(&corners, &d) != 1) return;
        LINE frame[4];
        FrameOfText(d, 0, frame);
        for (const LINE& side : frame) draw.Line(&side);
    });
    return 1;
}

int CDrawData::DragLine(CDC* dc, long colour, int blockStart) {
    PaintBlockKind<LINE>(this, {&CDrawData::TopLine, &CDrawData::NextLine}, dc, colour, blockStart, &CDraw::Line);
    return 1;
}

int CDrawData::DragCircle(CDC* dc, long colour, int blockStart) {
    PaintBlockKind<CIRL>(this, {&CDrawData::TopCircle, &CDrawData::NextCircle}, dc, colour, blockStart,
                         &CDraw::Circle);
    return 1;
}

int CDrawData::DragEllipse(CDC* dc, long colour, int blockStart) {
    PaintBlockKind<DAEN>(this, {&CDrawData::TopEllipse, &CDrawData::NextEllipse}, dc, colour, blockStart,
                         &CDraw::Ellipse);
    return 1;
}

int CDrawData::DragWrkList(CDC* dc) {
    DragPoint(dc, -1, kBlockTwo);
    DragWord(dc, -1, kBlockTwo);
    DragLine(dc, -1, kBlockTwo);
    DragCircle(dc, -1, kBlockTwo);
    DragEllipse(dc, -1, kBlockTwo);
    DragObjList(dc);
    return 1;
}

// ---------------------------------------------------------------- drag steps

namespace {

// The cursor in base coordinates of the buffer's group; false when the
// group cannot convert it.
bool CursorInBase(const DPT& cursor, int group, DPT* out) {
    PTDT shown{};
    shown.header.group = static_cast<int16_t>(group);
    shown.x = cursor.x;
    shown.y = cursor.y;
    PTDT base = shown;
    if (CZemInfo().DspToBasPoint(&shown, &base) != 1) return false;
    *out = DPT{base.x, base.y};
    return true;
}

// One step: the previous image taken away, block 2 rebuilt from block 1 by
// rebuild(q, dx, dy) so that the reference point of CZemInfo::ms lands
// under the cursor q (base coordinates), the new image painted. A cursor
// that the buffer's group cannot convert leaves block 2 as it was and its
// image on the window.
template <typename Rebuild>
int DragStep(CDrawData* self, HWND window, const DPT* cursor, Rebuild rebuild) {
    if (cursor == nullptr) return 1;
    CClientDC dc(window);
    dc.SetROP2(R2_NOT);
    if (ImageOnWindow()) self->DragWrkList(&dc);
    CZemInfo::f_dsp.repainted = 0;
    DPT q;
    if (CursorInBase(*cursor, self->GetSelectedGroup(), &q)) {
        const DPT reference = CZemInfo::ms.pt[0];
        rebuild(&q, q.x - reference.x, q.y - reference.y);
    }
    self->DragWrkList(&dc);
    return 1;
}

}  // namespace

int CDrawData::DragWrkList(DPT* cursor) {
    return DragStep(this, OwnWindow(wnd), cursor, [this](DPT*, double dx, double dy) {
        RenewWrkList(dx, dy);
        RenewObjList(dx, dy);
    });
}

// The same with a new group and layer, and a scaling and a rotation about
// the cursor.
int CDrawData::DragWrkList(DPT* cursor, int group, int layer, double xscale, double yscale, double angle) {
    return DragStep(this, OwnWindow(wnd), cursor, [&](DPT* q, double dx, double dy) {
        RenewWrkList(q, group, layer, xscale, yscale, angle, dx, dy);
        RenewObjList(q, group, layer, xscale, yscale, angle, dx, dy);
    });
}

// One step of the rubber band from the first point of CZemInfo::ms (window
// pixels) to the cursor, which becomes its second point.
int CDrawData::DragRectangle(POINT cursor) {
    CClientDC dc(OwnWindow(wnd));
    CDraw draw(&dc);
    dc.SetROP2(R2_NOT);
    const DPT corner = CZemInfo::ms.pt[0];
    if (ImageOnWindow()) {
        const DPT previous = CZemInfo::ms.pt[1];
        draw.RectFig(static_cast<LONG>(CDraw::AgColor), &corner, &previous);
    }
    CZemInfo::f_dsp.repainted = 0;
    const DPT now{static_cast<double>(cursor.x), static_cast<double>(cursor.y)};
    CZemInfo::ms.pt[1] = now;
    draw.RectFig(static_cast<LONG>(CDraw::AgColor), &corner, &now);
    return 1;
}
