// Selection marks of the work buffer: every figure of a block, and every
// figure of its composite objects, handed to the painter's selection mark of
// its kind on a display copy. Mode 1 shows the marks, 2 takes them away.
#include <vector>

#include "bitmapset/bitmapset.h"
#include "buffer_walk.h"
#include "composite_paint.h"
#include "drawset/drawdata.h"
#include "listcommon/figures.h"

using namespace drawset_internal;

namespace {

// Records with attached arrays get arrays of their own for the display
// copy; those with fixed arrays (and a multi-line text, which shares the
// record's text buffer) need none.
template <typename T>
void AttachArrays(CopyArrays* arrays, T* copy) {
    // Overload resolution prefers a plain function over this template when both fit exactly, so a
    // record type reaches Attach unless it has an empty overload below. A new overload must stand
    // above Whole: one added after it would not be found there, and the type would silently fall
    // back to this template.
    arrays->Attach(copy);
}
// Reached for dimensions inside a placed block. Those at top level are marked figure by figure and
// never come through Whole.
void AttachArrays(CopyArrays*, MEASURE*) {}
void AttachArrays(CopyArrays*, PAPER_FRAME*) {}
void AttachArrays(CopyArrays*, RCBMSR*) {}
void AttachArrays(CopyArrays*, RCBSIGN*) {}

// The marks of one block's composite objects, in the painting order.
class ObjectMarker {
public:
    // The mode is not interpreted here; it goes unchanged into each Selected call of the painter.
    ObjectMarker(CDC* dc, int mode) : draw_(dc), mode_(mode) {}

    // The array holds one pointer per kind and is indexed by the kind's number. The counts come
    // from obj.num, which has one entry per kind for both blocks, so the same count is used
    // whether blk1 or blk2 is handed in. A kind without records or without memory is passed over,
    // so a buffer whose composite kinds were never sized marks nothing.
    void MarkAll(void* const arrays[kObjKinds]) {
        for (int kind : kCompositeOrder) {
            const int32_t count = CWorkList::obj.num[kind];
            if (count > 0 && arrays[kind] != nullptr) MarkKind(kind, arrays[kind], count);
        }
    }

private:
    // The records arrive untyped, so T has to be the very type the kind's array is built of. The
    // compiler cannot check this, and a wrong T would step through the array with the wrong
    // stride.
    template <typename T, typename Mark>
    static void ForEach(const void* records, int32_t count, Mark mark) {
        const T* r = static_cast<const T*>(records);
        for (int32_t i = 0; i < count; ++i) mark(r[i]);
    }

    // Chooses the record type and the way of marking for one kind; the count is above zero and the
    // pointer set, as MarkAll has tested both.
    void MarkKind(int kind, const void* records, int32_t count);

    // Single figures, each converted by itself.
    void One(const PTDT& base) {
        // The display copy is filled by ToDisplay and used only when that returns true. A figure
        // that cannot be converted is left out and the figures after it still get their marks.
        PTDT shown;
        if (ToDisplay(zem_, base, &shown)) draw_.SelectedPoint(mode_, &shown);
    }
    void One(const LINE& base) {
        LINE shown;
        if (ToDisplay(zem_, base, &shown)) draw_.SelectedLine(mode_, &shown);
    }
    void One(const CIRL& base) {
        CIRL shown;
        if (ToDisplay(zem_, base, &shown)) draw_.SelectedCircle(mode_, &shown);
    }
    void One(const DAEN& base) {
        DAEN shown;
        if (ToDisplay(zem_, base, &shown)) draw_.SelectedEllipse(mode_, &shown);
    }
    void One(const S_WORD& base) {
        S_WORD shown;
        if (ToDisplay(zem_, base, &shown)) draw_.SelectedWord(mode_, &shown);
    }
    // Texts inside composite objects are stored as TEXT, while the painter marks an S_WORD, so
    // they are turned into one first and then take the same path as single words.
    void One(const TEXT& base) { One(listcommon::WordOf(base)); }
    // The overload of One is picked by the element type. The count must already fit the array,
    // which is why callers pass it through InSlots or Held; with a count of zero the pointer is
    // not read.
    template <typename Figure>
    void Each(const Figure* figures, int count) {
        for (int i = 0; i < count; ++i) One(figures[i]);
    }

    // A record converted whole into a display copy with arrays of its own
    // and marked once.
    template <typename T>
    void Whole(const T& base, int (CZemInfo::*toDisplay)(const T*, T*), void (CDraw::*mark)(int, const T*)) {
        // Declared before the copy and kept to the end of the method, because the copy's arrays
        // must stay valid until the mark has been painted.
        CopyArrays arrays;
        // A plain copy still points to the arrays of the base record. AttachArrays has to come
        // before the conversion, or display coordinates would be written into the work buffer's
        // own figures.
        T shown = base;
        AttachArrays(&arrays, &shown);
        // Any result but 1 leaves just this record without a mark; the caller's loop goes on with
        // the next.
        if ((zem_.*toDisplay)(&base, &shown) != 1) return;
        (draw_.*mark)(mode_, &shown);
    }

    void ArcObject(const ARCOBJ& object);
    void Hatchings(const HATCH* hatchings, int32_t count);
    void FilledOutline(const HATCH& hatching);
    void Block(const OBJECT& block);
    void Mtext(const MTEXT& text);
    void Bitmap(const BMPDATA& bitmap);

    CZemInfo zem_;
    CDraw draw_;
    int mode_;
};

// Three ways of marking meet here: figure by figure through Each, a method of its own for kinds
// with special rules, and Whole for kinds the painter marks as one record. A kind without a case
// paints nothing, so a new kind needs its entry here as well as in kCompositeOrder.
void ObjectMarker::MarkKind(int kind, const void* records, int32_t count) {
    switch (kind) {
        case kObjStreet:
            ForEach<STREET>(records, count, [this](const STREET& r) {
                // InSlots takes the record's count together with the length of its fixed array.
                // One length serves all four arrays of a street; signs and dimensions have a
                // separate one for each array.
                Each(r.points, InSlots(r.point_count, kStreetFigures));
                Each(r.lines, InSlots(r.line_count, kStreetFigures));
                Each(r.circles, InSlots(r.circle_count, kStreetFigures));
                Each(r.texts, InSlots(r.text_count, kStreetFigures));
            });
            break;
        case kObjWall:
            ForEach<WALL>(records, count, [this](const WALL& r) {
                Each(r.lines, InSlots(r.line_count, kElementFigures));
                Each(r.circles, InSlots(r.circle_count, kElementFigures));
            });
            break;
        case kObjPillar:
            ForEach<PILLAR>(records, count, [this](const PILLAR& r) {
                Each(r.lines, InSlots(r.line_count, kElementFigures));
                Each(r.circles, InSlots(r.circle_count, kElementFigures));
            });
            break;
        case kObjArcObj:
            ForEach<ARCOBJ>(records, count, [this](const ARCOBJ& r) { ArcObject(r); });
            break;
        case kObjOpen:
            ForEach<OPEN>(records, count, [this](const OPEN& r) {
                Each(r.lines, InSlots(r.line_count, kElementFigures));
                Each(r.circles, InSlots(r.circle_count, kElementFigures));
            });
            break;
        case kObjSteel:
            ForEach<STEEL>(records, count, [this](const STEEL& r) {
                Each(r.lines, InSlots(r.counts.line_count, kElementFigures));
                Each(r.circles, InSlots(r.counts.circle_count, kElementFigures));
            });
            break;
        case kObjSign:
            ForEach<SIGN>(records, count, [this](const SIGN& r) {
                Each(r.lines, InSlots(r.counts.line_count, kSignLines));
                Each(r.circles, InSlots(r.counts.circle_count, kSignCircles));
                Each(r.texts, InSlots(r.counts.text_count, kSignTexts));
            });
            break;
        case kObjHatch:
            // Hatchings receives the whole array instead of one record at a time, since it goes
            // over the array twice.
            Hatchings(static_cast<const HATCH*>(records), count);
            break;
        case kObjObject:
            ForEach<OBJECT>(records, count, [this](const OBJECT& r) { Block(r); });
            break;
        case kObjMeasure:
            // At top level figure by figure, each array by its byte count.
            ForEach<MEASURE>(records, count, [this](const MEASURE& r) {
                Each(r.points, InSlots(r.point_count, kMeasurePoints));
                Each(r.lines, InSlots(r.line_count, kMeasureLines));
                Each(r.circles, InSlots(r.circle_count, kMeasureCircles));
                Each(r.texts, InSlots(r.text_count, kMeasureTexts));
            });
            break;
        case kObjMtext:
            ForEach<MTEXT>(records, count, [this](const MTEXT& r) { Mtext(r); });
            break;
        case kObjStair:
            ForEach<STAIR>(records, count, [this](const STAIR& r) {
                // A stair's figures hang on pointers, so Held takes the count with the pointer
                // where the fixed arrays use InSlots with a length.
                Each(r.lines, Held(r.line_count, r.lines));
                Each(r.circles, Held(r.circle_count, r.circles));
            });
            break;
        case kObjKutai:
            ForEach<KUTAI>(records, count, [this](const KUTAI& r) {
                Each(r.lines, InSlots(r.line_count, kElementFigures));
                Each(r.circles, InSlots(r.circle_count, kElementFigures));
            });
            break;
        case kObjBitmap:
            ForEach<BMPDATA>(records, count, [this](const BMPDATA& r) { Bitmap(r); });
            break;
// The last two arguments are bare member names, which the macro qualifies with CZemInfo and CDraw.
// The spline entry, for instance, becomes a ForEach over SPLN that calls Whole with BasToDspSpline
// and SelectedSpline. Both methods must take the record type T, otherwise the call to Whole does
// not compile.
#define DRAWSET_WHOLE(K, T, toDisplay, mark)                                                        \
    case K:                                                                                         \
        ForEach<T>(records, count, [this](const T& r) { Whole(r, &CZemInfo::toDisplay, &CDraw::mark); }); \
        break;
            DRAWSET_WHOLE(kObjSpline, SPLN, BasToDspSpline, SelectedSpline)
            DRAWSET_WHOLE(kObjPoly, POLY, BasToDspPolyline, SelectedPolyline)
            DRAWSET_WHOLE(kObjLabel, LABEL, BasToDspLabel, SelectedLabel)
            DRAWSET_WHOLE(kObjBalloon, BALLOON, BasToDspBalloon, SelectedBalloon)
            DRAWSET_WHOLE(kObjContour, CONTOUR, BasToDspContour, SelectedContour)
            DRAWSET_WHOLE(kObjSurvey, SURVEY, BasToDspSurvey, SelectedSurvey)
            DRAWSET_WHOLE(kObjSection, SECTION, BasToDspSection, SelectedSection)
            DRAWSET_WHOLE(kObjFrame, PAPER_FRAME, BasToDspPframe, SelectedPframe)
            DRAWSET_WHOLE(kObjRebar, RCBONE, BasToDspRcbone, SelectedRcbone)
            DRAWSET_WHOLE(kObjRebarDim, RCBMSR, BasToDspRcbmsr, SelectedRcbmsr)
            DRAWSET_WHOLE(kObjRebarMark, RCBSIGN, BasToDspRcbsign, SelectedRcbsign)
            DRAWSET_WHOLE(kObjClosoid, CLOSOID, BasToDspClosoid, SelectedClosoid)
            DRAWSET_WHOLE(kObjRoad, ROAD, BasToDspRoad, SelectedRoad)
#undef DRAWSET_WHOLE
        default:
            break;
    }
}

// A fitting's lines on a negative layer are the hidden parts of its
// outline: their display copies carry the background colour.
void ObjectMarker::ArcObject(const ARCOBJ& object) {
    // Each cannot be used for these lines, because the colour has to be changed between the
    // conversion and the mark.
    for (int i = 0; i < InSlots(object.counts.line_count, kArcObjFigures); ++i) {
        LINE shown;
        if (!ToDisplay(zem_, object.lines[i], &shown)) continue;
        // Only the display copy is recoloured, so the record in the buffer keeps its colour. A
        // line on layer -3 is marked in the background colour, one on layer 0 in its own.
        if (shown.header.layer < 0) shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw_.SelectedLine(mode_, &shown);
    }
    // The layer rule applies to the lines alone; circles on a negative layer keep their colour.
    Each(object.circles, InSlots(object.counts.circle_count, kArcObjFigures));
}

// Hatchings that are not filled are marked by their pattern figures (never
// the boundary); then the filled ones by the edges of their polygon.
void ObjectMarker::Hatchings(const HATCH* hatchings, int32_t count) {
    // Two passes put the outlines of filled hatchings after all pattern figures, whatever the
    // order in the array. With filled, patterned, filled at 0, 1 and 2, the marks come in the
    // order 1, 0, 2.
    for (int32_t i = 0; i < count; ++i) {
        const HATCH& h = hatchings[i];
        if (h.head.pattern == kHatchSolidFill) continue;
        // In a patterned hatching the points belong to the pattern; in a filled one the same array
        // holds the corners of the polygon, which FilledOutline reads.
        Each(h.points, Held(h.point_count, h.points));
        Each(h.lines, Held(h.line_count, h.lines));
        Each(h.circles, Held(h.circle_count, h.circles));
        Each(h.ellipses, Held(h.ellipse_count, h.ellipses));
    }
    for (int32_t i = 0; i < count; ++i) {
        if (hatchings[i].head.pattern == kHatchSolidFill) FilledOutline(hatchings[i]);
    }
}

// Point k to point k + 1, the last edge back to point 0, each edge in the
// group of its first point.
void ObjectMarker::FilledOutline(const HATCH& hatching) {
    // With no points the loop body never runs, so the remainder below is never taken by zero. A
    // single point gives one edge from the point to itself, and two points give the same segment
    // twice, once in each direction.
    const int n = Held(hatching.point_count, hatching.points);
    for (int k = 0; k < n; ++k) {
        const PTDT& from = hatching.points[k];
        // The remainder closes the polygon: with four points, k = 3 gives (3 + 1) % 4 = 0, the
        // first corner.
        const PTDT& to = hatching.points[(k + 1) % n];
        // Only the group and the two ends are filled in; colour, layer and angle stay at their
        // initial values, so the mark must not depend on them.
        LINE edge{};
        // The display conversion depends on the group, so an edge left in group 0 could be shown
        // away from its polygon.
        edge.header.group = from.header.group;
        edge.x1 = from.x;
        edge.y1 = from.y;
        edge.x2 = to.x;
        edge.y2 = to.y;
        // The edge is in base coordinates like any record, and One converts it before marking.
        One(edge);
    }
}

// A placed block: its own figures one by one, then its composite parts
// whole; its dimensions and hatchings too (a hatching whether filled or not).
void ObjectMarker::Block(const OBJECT& block) {
    // The counts of all attached arrays sit together in the block's header. Each is paired with
    // its own pointer through Held, so a count and an array of different kinds must not be mixed.
    const OBJ_COUNT n = block.counts;
    Each(block.points, Held(n.point_count, block.points));
    Each(block.lines, Held(n.line_count, block.lines));
    Each(block.circles, Held(n.circle_count, block.circles));
    Each(block.ellipses, Held(n.ellipse_count, block.ellipses));
    Each(block.texts, Held(n.text_count, block.texts));
    for (int i = 0; i < Held(n.spline_count, block.splines); ++i)
        Whole(block.splines[i], &CZemInfo::BasToDspSpline, &CDraw::SelectedSpline);
    for (int i = 0; i < Held(n.polyline_count, block.polylines); ++i)
        Whole(block.polylines[i], &CZemInfo::BasToDspPolyline, &CDraw::SelectedPolyline);
    for (int i = 0; i < Held(n.label_count, block.labels); ++i)
        Whole(block.labels[i], &CZemInfo::BasToDspLabel, &CDraw::SelectedLabel);
    for (int i = 0; i < Held(n.balloon_count, block.balloons); ++i)
        Whole(block.balloons[i], &CZemInfo::BasToDspBalloon, &CDraw::SelectedBalloon);
    // Unlike a dimension at top level, one inside a block is converted and marked as a whole
    // record. Its arrays are fixed, so the empty AttachArrays overload applies.
    for (int i = 0; i < Held(n.measure_count, block.measures); ++i)
        Whole(block.measures[i], &CZemInfo::BasToDspMeasure, &CDraw::SelectedMeasure);
    // These do not go through Hatchings: neither the two passes nor the edge-by-edge outline of
    // filled ones apply inside a block.
    for (int i = 0; i < Held(n.hatch_count, block.hatchings); ++i)
        Whole(block.hatchings[i], &CZemInfo::BasToDspHatching, &CDraw::SelectedHatching);
}

// The display copy shares the record's text buffer.
void ObjectMarker::Mtext(const MTEXT& text) {
    // Whole is not used here, as it would call Attach for this type. Nothing may write to the text
    // through this copy, since that would change the record itself.
    MTEXT shown = text;
    if (zem_.BasToDspMtext(&text, &shown) != 1) return;
    draw_.SelectedMtext(mode_, &shown);
}

// Only the outline: four lines around the image, never the image.
void ObjectMarker::Bitmap(const BMPDATA& bitmap) {
    // The four lines are in base coordinates, so Each converts and marks them like ordinary lines.
    LINE outline[4];
    CBitmapList().GetOutsideLine(&bitmap, outline);
    Each(outline, 4);
}

}  // namespace

// ---------------------------------------------------------------- the parts

namespace {

// A page of the work buffer holds block 1 in its first half and block 2 in its second; blockStart
// tells the walk which half to read. Words that cannot be converted are skipped.
void MarkTexts(CWorkList* list, KindPaging paging, CDC* dc, int mode, int blockStart) {
    CZemInfo zem;
    CDraw draw(dc);
    WalkBlock<S_WORD>(list, paging, blockStart, [&](const S_WORD& r) {
        S_WORD shown;
        if (ToDisplay(zem, r, &shown)) draw.SelectedWord(mode, &shown);
    });
}

// The points, lines, circles and ellipses of a block; `paging` holds the
// four kinds' rewind and next-page operations in that order.
void MarkFigures(CWorkList* list, const KindPaging paging[4], CDC* dc, int mode, int blockStart) {
    // Each kind is walked through all its pages before the next one starts. The entries of the
    // paging array all have the same type, so a swapped pair would compile and turn the pages of
    // one kind while reading the records of another.
    CZemInfo zem;
    CDraw draw(dc);
    WalkBlock<PTDT>(list, paging[0], blockStart, [&](const PTDT& r) {
        PTDT shown;
        if (ToDisplay(zem, r, &shown)) draw.SelectedPoint(mode, &shown);
    });
    WalkBlock<LINE>(list, paging[1], blockStart, [&](const LINE& r) {
        LINE shown;
        if (ToDisplay(zem, r, &shown)) draw.SelectedLine(mode, &shown);
    });
    WalkBlock<CIRL>(list, paging[2], blockStart, [&](const CIRL& r) {
        CIRL shown;
        if (ToDisplay(zem, r, &shown)) draw.SelectedCircle(mode, &shown);
    });
    WalkBlock<DAEN>(list, paging[3], blockStart, [&](const DAEN& r) {
        DAEN shown;
        if (ToDisplay(zem, r, &shown)) draw.SelectedEllipse(mode, &shown);
    });
}

}  // namespace

int CDrawData::PrtSelectedWord1(CDC* dc, int mode) {
    // The first operation rewinds the kind to its first page and the second brings in the next;
    // the walk needs them in this order.
    MarkTexts(this, {&CDrawData::TopWord, &CDrawData::NextWord}, dc, mode, kBlockOne);
    // The result is 1 whether or not anything was marked, so callers learn nothing from it about
    // the contents.
    return 1;
}

int CDrawData::PrtSelectedWord2(CDC* dc, int mode) {
    MarkTexts(this, {&CDrawData::TopWord, &CDrawData::NextWord}, dc, mode, kBlockTwo);
    return 1;
}

int CDrawData::PrtSelectedFigure1(CDC* dc, int mode) {
    // The order point, line, circle, ellipse must match the four walks in MarkFigures.
    const KindPaging paging[4] = {{&CDrawData::TopPoint, &CDrawData::NextPoint},
                                  {&CDrawData::TopLine, &CDrawData::NextLine},
                                  {&CDrawData::TopCircle, &CDrawData::NextCircle},
                                  {&CDrawData::TopEllipse, &CDrawData::NextEllipse}};
    MarkFigures(this, paging, dc, mode, kBlockOne);
    return 1;
}

int CDrawData::PrtSelectedFigure2(CDC* dc, int mode) {
    const KindPaging paging[4] = {{&CDrawData::TopPoint, &CDrawData::NextPoint},
                                  {&CDrawData::TopLine, &CDrawData::NextLine},
                                  {&CDrawData::TopCircle, &CDrawData::NextCircle},
                                  {&CDrawData::TopEllipse, &CDrawData::NextEllipse}};
    MarkFigures(this, paging, dc, mode, kBlockTwo);
    return 1;
}

int CDrawData::PrtSelectedObject1(CDC* dc, int mode) {
    // Composite objects are not paged: their arrays are read straight from memory, so no paging
    // operations are passed. The marker is a temporary that lives until this statement ends.
    ObjectMarker(dc, mode).MarkAll(obj.blk1);
    return 1;
}

int CDrawData::PrtSelectedObject2(CDC* dc, int mode) {
    // The second block's array is read with the same counts as the first, so both must hold
    // equally many records of each kind.
    ObjectMarker(dc, mode).MarkAll(obj.blk2);
    return 1;
}

// ---------------------------------------------------------------- a block

// Texts first, then the single figures, then the composite objects.
int CDrawData::PrtSelectedData1(CDC* dc, int mode) {
    // The three results are not looked at, since each of these methods returns 1 in every case.
    PrtSelectedWord1(dc, mode);
    PrtSelectedFigure1(dc, mode);
    PrtSelectedObject1(dc, mode);
    return 1;
}

int CDrawData::PrtSelectedData2(CDC* dc, int mode) {
    PrtSelectedWord2(dc, mode);
    PrtSelectedFigure2(dc, mode);
    PrtSelectedObject2(dc, mode);
    return 1;
}

int CDrawData::PrtSelectedData1(int mode) {
    // The device context is held until the method returns and released by its destructor, so it
    // covers texts, figures and objects in one go.
    CClientDC dc(ViewWindow());
    return PrtSelectedData1(&dc, mode);
}

int CDrawData::PrtSelectedData2(int mode) {
    CClientDC dc(ViewWindow());
    return PrtSelectedData2(&dc, mode);
}
