// Drawing the work buffer's single figures and the bounding rectangle of a
// block.
#include <cmath>

#include "buffer_walk.h"
#include "drawset/drawdata.h"
#include "geomkit/geometry.h"

using namespace drawset_internal;

// ---------------------------------------------------------------- one kind

int CDrawData::PrtWrkPoint(CDC* dc, unsigned long colour, int blockStart) {
    CZemInfo zem;
    CDraw draw(dc);
    const ColourRule rule(static_cast<long>(colour));
    WalkBlock<PTDT>(this, {&CDrawData::TopPoint, &CDrawData::NextPoint}, blockStart, [&](const PTDT& r) {
        PTDT d;
        if (!ToDisplay(zem, r, &d)) return;
        // The circle under the point first, so a point drawn over a wider
        // one of an earlier paint leaves nothing of it.
        CIRL under = CircleOfPoint(d);
        under.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw.Circle(&under);
        rule.On(&d);
        draw.Point(&d);
    });
    return 1;
}

int CDrawData::PrtWrkLine(CDC* dc, unsigned long colour, int blockStart) {
    PaintBlockKind<LINE>(this, {&CDrawData::TopLine, &CDrawData::NextLine}, dc, static_cast<long>(colour),
                       blockStart, &CDraw::Line);
    return 1;
}

namespace {

// A block's circles and ellipses, those a repaint leaves out left out.
template <typename Record>
void PaintCurves(CWorkList* list, KindPaging paging, CDC* dc, unsigned long colour, int blockStart,
                 void (CDraw::*paint)(const Record*)) {
    CZemInfo zem;
    CDraw draw(dc);
    const ColourRule rule(static_cast<long>(colour));
    WalkBlock<Record>(list, paging, blockStart, [&](const Record& r) {
        Record d;
        if (!ToDisplay(zem, r, &d) || !WorthPainting(d)) return;
        rule.On(&d);
        (draw.*paint)(&d);
    });
}

}  // namespace

int CDrawData::PrtWrkCircle(CDC* dc, unsigned long colour, int blockStart) {
    PaintCurves<CIRL>(this, {&CDrawData::TopCircle, &CDrawData::NextCircle}, dc, colour, blockStart, &CDraw::Circle);
    return 1;
}

int CDrawData::PrtWrkEllipse(CDC* dc, unsigned long colour, int blockStart) {
    PaintCurves<DAEN>(this, {&CDrawData::TopEllipse, &CDrawData::NextEllipse}, dc, colour, blockStart,
                      &CDraw::Ellipse);
    return 1;
}

int CDrawData::PrtWrkWord(CDC* dc, unsigned long colour, int blockStart) {
    CZemInfo zem;
    CDraw draw(dc);
    const ColourRule rule(static_cast<long>(colour));
    WalkBlock<S_WORD>(this, {&CDrawData::TopWord, &CDrawData::NextWord}, blockStart, [&](const S_WORD& r) {
        S_WORD d;
        if (!ToDisplay(zem, r, &d)) return;
        // The frame in the background colour first: it takes away the
        // frame a drag image or a selection left around the text.
        LINE frame[4];
        FrameOfText(d, static_cast<int32_t>(CDraw::BkColor), frame);
        for (const LINE& side : frame) draw.Line(&side);
        rule.On(&d);
        draw.Word(&d);
    });
    return 1;
}

int CDrawData::PrtWrkPoint(unsigned long colour, int blockStart) {
    CClientDC dc(ViewWindow());
    return PrtWrkPoint(&dc, colour, blockStart);
}
int CDrawData::PrtWrkLine(unsigned long colour, int blockStart) {
    CClientDC dc(ViewWindow());
    return PrtWrkLine(&dc, colour, blockStart);
}
int CDrawData::PrtWrkCircle(unsigned long colour, int blockStart) {
    CClientDC dc(ViewWindow());
    return PrtWrkCircle(&dc, colour, blockStart);
}
int CDrawData::PrtWrkEllipse(unsigned long colour, int blockStart) {
    CClientDC dc(ViewWindow());
    return PrtWrkEllipse(&dc, colour, blockStart);
}
int CDrawData::PrtWrkWord(unsigned long colour, int blockStart) {
    CClientDC dc(ViewWindow());
    return PrtWrkWord(&dc, colour, blockStart);
}

// ---------------------------------------------------------------- a block

int CDrawData::PrtWrkList1(CDC* dc, unsigned long colour) {
    PrtWrkWord(dc, colour, kBlockOne);
    PrtWrkPoint(dc, colour, kBlockOne);
    PrtWrkLine(dc, colour, kBlockOne);
    PrtWrkCircle(dc, colour, kBlockOne);
    PrtWrkEllipse(dc, colour, kBlockOne);
    PrtObjList1(dc, static_cast<long>(colour));
    return 1;
}

int CDrawData::PrtWrkList2(CDC* dc, unsigned long colour) {
    PrtWrkWord(dc, colour, kBlockTwo);
    PrtWrkPoint(dc, colour, kBlockTwo);
    PrtWrkLine(dc, colour, kBlockTwo);
    PrtWrkCircle(dc, colour, kBlockTwo);
    PrtWrkEllipse(dc, colour, kBlockTwo);
    PrtObjList2(dc, static_cast<long>(colour));
    return 1;
}

int CDrawData::PrtWrkList1(unsigned long colour) {
    CClientDC dc(ViewWindow());
    return PrtWrkList1(&dc, colour);
}

int CDrawData::PrtWrkList2(unsigned long colour) {
    CClientDC dc(ViewWindow());
    return PrtWrkList2(&dc, colour);
}

// ---------------------------------------------------------------- bounding rectangle

namespace {

// A block that holds one line and nothing else, lying horizontal or
// vertical, gets no rectangle: it would only cover the line. `lineRecord`
// is the line's place in the page buffer (0 or 100).
bool OnlyAnAxisLine(int lineRecord) {
    const POS pos = CWorkList::data.pos;
    long figures = 0;
    for (int k = 0; k < kWorkKinds; ++k) figures += pos.count[k];
    long total = figures;
    for (int k = 0; k < kObjKinds; ++k) {
        if (k != kObjLink) total += CWorkList::obj.num[k];  // insertions go with their blocks
    }
    if (total != 1 || pos.count[kSingleLines] != 1 || figures != 1) return false;
    const double angle = CWorkList::data.line[lineRecord].angle;
    return std::fabs(std::cos(angle)) == 1.0 || std::fabs(std::sin(angle)) == 1.0;
}

}  // namespace

// The six lines of the extent (four sides and two diagonals) with the
// selection mark of `mode`; mode 2 also paints them in the background
// colour, which takes away what mode 4 showed.
static int PaintExtent(CWorkList* list, CDC* dc, int mode, bool blockTwo) {
    if (OnlyAnAxisLine(blockTwo ? kBlockTwo : kBlockOne)) return 0;
    DPT lo{};
    DPT hi{};
    if ((blockTwo ? list->GetOutsideRect2(&lo, &hi) : list->GetOutsideRect1(&lo, &hi)) == 0) return 0;
    const int group = list->GetSelectedGroup();
    LINE sides[6] = {};
    PointToRectLine(&lo, &hi, sides);
    CZemInfo zem;
    CDraw draw(dc);
    for (LINE& side : sides) {
        side.header.group = static_cast<int16_t>(group);
        LINE d;
        if (!ToDisplay(zem, side, &d)) continue;
        draw.SelectedLine(mode, &d);
        if (mode == 2) {
            d.header.colour = static_cast<int32_t>(CDraw::BkColor);
            draw.Line(&d);
        }
    }
    return 1;
}

int CDrawData::PrtRectWrkList1(CDC* dc, int mode) { return PaintExtent(this, dc, mode, false); }
int CDrawData::PrtRectWrkList2(CDC* dc, int mode) { return PaintExtent(this, dc, mode, true); }

int CDrawData::PrtRectWrkList1(int mode) {
    CClientDC dc(ViewWindow());
    PrtRectWrkList1(&dc, mode);
    return 1;
}

int CDrawData::PrtRectWrkList2(int mode) {
    CClientDC dc(ViewWindow());
    PrtRectWrkList2(&dc, mode);
    return 1;
}
