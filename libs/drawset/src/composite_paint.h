// What the painters of the work buffer's composite objects share: display
// copies with arrays of their own, the colour rule, text frames and point
// circles, and the order in which the kinds are painted.
//
// A display copy is a local record that the CZemInfo conversion of its type
// writes in window pixels. Where a record reaches arrays through pointers,
// the copy gets arrays of its own (filled with the source's items first, so
// that what a conversion does not rewrite is still the item's) and the
// buffer's records are only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "records/annotation.h"
#include "records/blocks.h"
#include "records/civil.h"
#include "records/figures.h"
#include "records/outside_lists.h"
#include "records/structural.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace drawset_internal {

// The kinds in the order every composite painter paints them: dimensions
// before multi-line texts, both before stairs and bodies, splines before
// polylines. Block insertions are never painted (a placed block is painted
// through its own record).
constexpr int kCompositeOrder[] = {
    kObjStreet, kObjWall,     kObjPillar,  kObjArcObj,    kObjOpen,     kObjSteel,
    kObjSign,   kObjHatch,    kObjObject,  kObjMeasure,   kObjMtext,    kObjStair,
    kObjKutai,  kObjBitmap,   kObjSpline,  kObjPoly,      kObjLabel,    kObjBalloon,
    kObjContour, kObjSurvey,  kObjSection, kObjFrame,     kObjRebar,    kObjRebarDim,
    kObjRebarMark, kObjClosoid, kObjRoad,
};

// Calls paint(record) for the `count` records of a kind's array.
template <typename T, typename Paint>
void ForEach(const void* records, int32_t count, Paint paint) {
    const T* r = static_cast<const T*>(records);
    for (int32_t i = 0; i < count; ++i) paint(r[i]);
}

// Calls paint(kind, records, count) for every kind of a block that holds
// records, in the painting order.
template <typename PaintKind>
void EachKind(void* const arrays[kObjKinds], PaintKind paint) {
    for (int kind : kCompositeOrder) {
        const int32_t count = CWorkList::obj.num[kind];
        if (count > 0 && arrays[kind] != nullptr) paint(kind, static_cast<const void*>(arrays[kind]), count);
    }
}

// Calls visit(record) for the `count` records of a kind's array, each as
// the record type of its kind (a placed block as its OBJECT); block
// insertions are not visited.
template <typename Visit>
void VisitRecords(int kind, const void* records, int32_t count, Visit&& visit) {
    switch (kind) {
        case kObjStreet: return ForEach<STREET>(records, count, visit);
        case kObjWall: return ForEach<WALL>(records, count, visit);
        case kObjPillar: return ForEach<PILLAR>(records, count, visit);
        case kObjArcObj: return ForEach<ARCOBJ>(records, count, visit);
        case kObjOpen: return ForEach<OPEN>(records, count, visit);
        case kObjSteel: return ForEach<STEEL>(records, count, visit);
        case kObjSign: return ForEach<SIGN>(records, count, visit);
        case kObjHatch: return ForEach<HATCH>(records, count, visit);
        case kObjObject: return ForEach<OBJECT>(records, count, visit);
        case kObjStair: return ForEach<STAIR>(records, count, visit);
        case kObjKutai: return ForEach<KUTAI>(records, count, visit);
        case kObjMtext: return ForEach<MTEXT>(records, count, visit);
        case kObjMeasure: return ForEach<MEASURE>(records, count, visit);
        case kObjBitmap: return ForEach<BMPDATA>(records, count, visit);
        case kObjPoly: return ForEach<POLY>(records, count, visit);
        case kObjSpline: return ForEach<SPLN>(records, count, visit);
        case kObjLabel: return ForEach<LABEL>(records, count, visit);
        case kObjBalloon: return ForEach<BALLOON>(records, count, visit);
        case kObjContour: return ForEach<CONTOUR>(records, count, visit);
        case kObjSurvey: return ForEach<SURVEY>(records, count, visit);
        case kObjSection: return ForEach<SECTION>(records, count, visit);
        case kObjFrame: return ForEach<PAPER_FRAME>(records, count, visit);
        case kObjRebar: return ForEach<RCBONE>(records, count, visit);
        case kObjRebarDim: return ForEach<RCBMSR>(records, count, visit);
        case kObjRebarMark: return ForEach<RCBSIGN>(records, count, visit);
        case kObjClosoid: return ForEach<CLOSOID>(records, count, visit);
        case kObjRoad: return ForEach<ROAD>(records, count, visit);
        default: return;
    }
}

// A count of items walked in an array of `slots` items: never past the
// slots, and nothing for a negative count.
inline int InSlots(int32_t count, int slots) {
    if (count < 0) return 0;
    return count < slots ? count : slots;
}
// The same for an array held through a pointer: nothing when it is missing.
template <typename T>
int Held(int32_t count, const T* items) {
    return items == nullptr || count < 0 ? 0 : count;
}

// The lines and circles an element generates, cut to their slots.
struct Generated {
    const LINE* lines;
    int lineCount;
    const CIRL* circles;
    int circleCount;
};
inline Generated GeneratedOf(const WALL& r) {
    return {r.lines, InSlots(r.line_count, kElementFigures), r.circles, InSlots(r.circle_count, kElementFigures)};
}
inline Generated GeneratedOf(const PILLAR& r) {
    return {r.lines, InSlots(r.line_count, kElementFigures), r.circles, InSlots(r.circle_count, kElementFigures)};
}
inline Generated GeneratedOf(const OPEN& r) {
    return {r.lines, InSlots(r.line_count, kElementFigures), r.circles, InSlots(r.circle_count, kElementFigures)};
}
inline Generated GeneratedOf(const STEEL& r) {
    return {r.lines, InSlots(r.counts.line_count, kElementFigures), r.circles,
            InSlots(r.counts.circle_count, kElementFigures)};
}
inline Generated GeneratedOf(const ARCOBJ& r) {
    return {r.lines, InSlots(r.counts.line_count, kArcObjFigures), r.circles,
            InSlots(r.counts.circle_count, kArcObjFigures)};
}
inline Generated GeneratedOf(const KUTAI& r) {
    return {r.lines, InSlots(r.line_count, kElementFigures), r.circles, InSlots(r.circle_count, kElementFigures)};
}
inline Generated GeneratedOf(const STAIR& r) {
    return {r.lines, Held(r.line_count, r.lines), r.circles, Held(r.circle_count, r.circles)};
}

// Calls each(figures, n) for a placed block's own points, lines, circles,
// ellipses and texts, in record order.
template <typename Each>
void BlockFigures(const OBJECT& block, Each&& each) {
    const OBJ_COUNT n = block.counts;
    each(block.points, Held(n.point_count, block.points));
    each(block.lines, Held(n.line_count, block.lines));
    each(block.circles, Held(n.circle_count, block.circles));
    each(block.ellipses, Held(n.ellipse_count, block.ellipses));
    each(block.texts, Held(n.text_count, block.texts));
}

// Calls each(figures, n) for the figures of a wall's or opening's guide
// frame, side by side: four lines of a straight side, the two caps and the
// two face arcs of an arc side; nothing for a negative circle count.
template <typename Each>
void GuideFrame(const GUIDE_SIDE (&frame)[2], int32_t circles, Each&& each) {
    for (const GUIDE_SIDE& side : frame) {
        if (circles == 0) {
            each(side.straight.lines, 4);
        } else if (circles > 0) {
            each(side.arc.caps, 2);
            each(side.arc.faces, 2);
        }
    }
}

// The same for a pillar's two outline slots: four lines of a square
// pillar, the two arcs that begin each slot of a round one.
template <typename Each>
void PillarOutline(const PILLAR& pillar, Each&& each) {
    for (const PILLAR_SIDE& slot : pillar.outline) {
        if (pillar.circle_count == 0) {
            each(slot.lines, 4);
        } else if (pillar.circle_count > 0) {
            ARC_SIDE arcs;
            std::memcpy(&arcs, &slot, sizeof arcs);
            each(arcs.faces, 2);
        }
    }
}

// The attached arrays of the display copies of one element, released with
// this object.
class CopyArrays {
public:
    // A fresh array of `count` items holding a copy of `from` (zeros where
    // `from` is missing); null for a count that is not above 0.
    template <typename T>
    T* Copy(const T* from, int32_t count) {
        if (count <= 0) return nullptr;
        return static_cast<T*>(Bytes(from, sizeof(T) * static_cast<size_t>(count)));
    }
    void* Bytes(const void* from, size_t bytes);

    // Point the copy's pointer fields at arrays of its own.
    void Attach(SPLN* copy);
    void Attach(POLY* copy);
    void Attach(LABEL* copy);
    void Attach(BALLOON* copy);
    void Attach(HATCH* copy);
    void Attach(CONTOUR* copy);
    void Attach(SURVEY* copy);
    void Attach(SECTION* copy);
    void Attach(RCBONE* copy);
    void Attach(CLOSOID* copy);
    void Attach(ROAD* copy);
    // Palette and pixel rows, sized as the bitmap conversion copies them.
    // False, with nothing attached, for a depth without a row layout.
    bool Attach(BMPDATA* copy);

private:
    std::vector<std::vector<unsigned char>> arrays_;
};

// The colour rule of the buffer painters: a colour equal to the background
// becomes the accent colour; then a colour argument other than -1 replaces
// it. Both statics are read at every use.
class ColourRule {
public:
    explicit ColourRule(long colour) : colour_(colour) {}
    long Argument() const { return colour_; }
    bool Own() const { return colour_ == -1; }
    int32_t operator()(int32_t own) const {
        COLORREF c = static_cast<COLORREF>(own);
        if (c == CDraw::BkColor) c = CDraw::AgColor;
        if (colour_ != -1) c = static_cast<COLORREF>(colour_);
        return static_cast<int32_t>(c);
    }
    template <typename Figure>
    void On(Figure* figure) const {
        figure->header.colour = (*this)(figure->header.colour);
    }
    template <typename Figure>
    void OnEach(Figure* figures, int count) const {
        for (int i = 0; i < count; ++i) On(&figures[i]);
    }

private:
    long colour_;
};

// The four lines of a converted text's frame: corner 1 to 2, 2 to 3, 3 to
// 4 and 4 to 1, each with a cleared header that carries only `colour`.
void FrameOfText(const S_WORD& text, int32_t colour, LINE out[4]);
void FrameOfText(const TEXT& text, int32_t colour, LINE out[4]);
// The side lines of a multi-line text's own four corners in base
// coordinates, each with a cleared header carrying the text's group and
// `colour`, ready for the line conversion.
void MtextFrame(const MTEXT& text, int32_t colour, LINE out[4]);
// The circle that stands for a converted point in a drag image: centred on
// it, half its symbol size as radius, a whole circle.
CIRL CircleOfPoint(const PTDT& point);
// A label's or balloon's leader as the polyline its head is laid out as.
template <typename Leadered>
POLY LeaderOf(const Leadered& element) {
    POLY leader{};
    leader.header = element.header;
    leader.count = element.leader_count;
    leader.points = element.leader_points;
    return leader;
}

// Paints block 1 or block 2 of the composite objects in the elements' own
// colours under the colour rule, or all in one colour. Block 2 differs in
// what shows while it is edited: its texts get frames in the background
// colour, walls, pillars and openings show their guide frames, and its
// dimensions are painted figure by figure.
class CompositePainter {
public:
    CompositePainter(CDC* dc, long colour, bool block2);
    CompositePainter(const CompositePainter&) = delete;
    CompositePainter& operator=(const CompositePainter&) = delete;

    // Every kind of the block in the painting order; with `runs`, each
    // kind's records as that many equal runs, the runs not set left out.
    void PaintAll(void* const arrays[kObjKinds], const std::vector<char>* runs = nullptr);

private:
    // A single figure: converted, the rule, painted; a text of block 2
    // after its frame.
    void One(const PTDT& base);
    void One(const LINE& base);
    void One(const CIRL& base);
    void One(const DAEN& base);
    void One(const S_WORD& base);
    void One(const TEXT& base);
    template <typename Figure>
    void Each(const Figure* figures, int count) {
        for (int i = 0; i < count; ++i) One(figures[i]);
    }
    // The frames of converted texts in the background colour, in block 2.
    template <typename Text>
    void Frames(const Text* texts, int count) {
        if (!block2_) return;
        for (int i = 0; i < count; ++i) ShownFrame(texts[i]);
    }
    template <typename Text>
    void ShownFrame(const Text& display) {
        LINE frame[4];
        FrameOfText(display, static_cast<int32_t>(CDraw::BkColor), frame);
        for (const LINE& side : frame) draw_.Line(&side);
    }

    // One record of each kind.
    void Paint(const STREET& grid);
    void Paint(const WALL& wall);
    void Paint(const PILLAR& pillar);
    void Paint(const ARCOBJ& object);
    void Paint(const OPEN& opening);
    void Paint(const STEEL& steel) { Figures(GeneratedOf(steel)); }
    void Paint(const SIGN& sign);
    // A hatching's pattern; filled hatchings are painted by the pass.
    void Paint(const HATCH& hatching);
    void Paint(const OBJECT& block);
    void Paint(const STAIR& stair) { Figures(GeneratedOf(stair)); }
    void Paint(const KUTAI& body) { Figures(GeneratedOf(body)); }
    void Paint(const MTEXT& text);
    void Paint(const MEASURE& measure) { Measure(measure, false); }
    void Paint(const BMPDATA& bitmap);
    void Paint(const POLY& polyline);
    void Paint(const SPLN& spline);
    void Paint(const LABEL& label);
    void Paint(const BALLOON& balloon);
    void Paint(const CONTOUR& contour);
    void Paint(const SURVEY& survey);
    void Paint(const SECTION& section);
    void Paint(const PAPER_FRAME& frame);
    void Paint(const RCBONE& bar);
    void Paint(const RCBMSR& dimension);
    void Paint(const RCBSIGN& mark);
    void Paint(const CLOSOID& clothoid);
    void Paint(const ROAD& road);

    void Figures(const Generated& figures);
    // The hatching pass of a block.
    void Hatchings(const HATCH* hatchings, int32_t count);
    void FilledHatching(const HATCH& hatching, DPT* vertices);
    void BlockHatching(const HATCH& hatching);
    void Measure(const MEASURE& measure, bool inBlock);
    // The filled arrowheads of a dimension, which its list paints as a
    // repaint does.
    void Arrowheads(const MEASURE& measure);
    void Arrowheads(const RCBMSR& dimension);

    // The label rule: the label's own colour alone decides the accent for
    // all its parts; a colour argument takes every part.
    void LabelRule(H_FIG* own, S_WORD* text, ARROW* arrow, CIRL* circle) const;

    CDC* dc_;
    CZemInfo zem_;
    CDraw draw_;
    ColourRule rule_;
    bool block2_;
};

// Paints the drag image of block 2's composite objects: a light outline
// picture for the inverting raster operation, in the colours the
// conversions give (they do not matter under R2_NOT).
class CompositeDragPainter {
public:
    explicit CompositeDragPainter(CDC* dc);
    CompositeDragPainter(const CompositeDragPainter&) = delete;
    CompositeDragPainter& operator=(const CompositeDragPainter&) = delete;

    void PaintAll(void* const arrays[kObjKinds]);
    // The records [first, end) of one kind's array of `count`.
    void PaintRange(int kind, const void* records, int32_t count, int32_t first, int32_t end);

private:
    // A figure converted and painted as the image shows it: a point as its
    // point circle, a text as its frame.
    void Shape(const PTDT& base);
    void Shape(const LINE& base);
    void Shape(const CIRL& base);
    void Shape(const DAEN& base);
    void Shape(const S_WORD& base);
    void Shape(const TEXT& base);
    template <typename Figure>
    void Each(const Figure* figures, int count) {
        for (int i = 0; i < count; ++i) Shape(figures[i]);
    }
    // A point converted and painted as a point.
    void PlainPoint(const PTDT& base);
    // Figures already in window pixels.
    void Shown(const PTDT& display);
    void Shown(const LINE& display);
    void Shown(const CIRL& display);
    void Shown(const DAEN& display);
    // A text as its frame.
    template <typename Text>
    void Shown(const Text& display) {
        LINE frame[4];
        FrameOfText(display, 0, frame);
        for (const LINE& side : frame) draw_.Line(&side);
    }
    template <typename Figure>
    void EachShown(const Figure* figures, int count) {
        for (int i = 0; i < count; ++i) Shown(figures[i]);
    }

    // One record of each kind.
    void Paint(const STREET& grid);
    void Paint(const WALL& wall);
    void Paint(const PILLAR& pillar);
    void Paint(const ARCOBJ& object) { Figures(GeneratedOf(object)); }
    void Paint(const OPEN& opening);
    void Paint(const STEEL& steel) { Figures(GeneratedOf(steel)); }
    void Paint(const SIGN& sign);
    void Paint(const HATCH& hatching);
    void Paint(const OBJECT& block);
    void Paint(const STAIR& stair) { Figures(GeneratedOf(stair)); }
    void Paint(const KUTAI& body) { Figures(GeneratedOf(body)); }
    void Paint(const MTEXT& text);
    void Paint(const MEASURE& measure);
    void Paint(const BMPDATA& bitmap);
    void Paint(const POLY& polyline);
    void Paint(const SPLN& spline);
    void Paint(const LABEL& label);
    void Paint(const BALLOON& balloon);
    void Paint(const CONTOUR& contour);
    void Paint(const SURVEY& survey);
    void Paint(const SECTION& section);
    void Paint(const PAPER_FRAME& frame);
    void Paint(const RCBONE& bar);
    void Paint(const RCBMSR& dimension);
    void Paint(const RCBSIGN& mark);
    void Paint(const CLOSOID& clothoid);
    void Paint(const ROAD& road);

    void Figures(const Generated& figures);
    void BlockLabel(const LABEL& label);
    void BlockBalloon(const BALLOON& balloon);
    void BlockMeasure(const MEASURE& measure);
    void BlockHatching(const HATCH& hatching);
    void ShownArrow(const ARROW& arrow);

    CZemInfo zem_;
    CDraw draw_;
};

}  // namespace drawset_internal
