// Taking the drawing's data of one group by rectangle into block 1: the
// frame of the take, keeping an element in its slot, and the kinds judged
// figure by figure (grid to bitmap).
#include <cstring>

#include "take_internal.h"

using namespace workset_internal;

namespace workset_take {

long shortfall = 0;

bool Fits(int kind, const char* record, const SlotRoom& room) {
    // The room as it would have to be for this record: unchanged when the
    // record fits. A bytewise image keeps the comparison whole whatever
    // fields the room gains.
    SlotRoom wanted;
    std::memcpy(&wanted, &room, sizeof(SlotRoom));
    Widen(kind, record, &wanted);
    return std::memcmp(&wanted, &room, sizeof(SlotRoom)) == 0;
}

bool HasRoom(int kind, const char* record) {
    const SlotRoom* room = RoomOf(kind, 1);
    return CWorkList::obj.blk1[kind] != nullptr && room != nullptr &&
           CWorkList::obj.num[kind] < KnownSlots(kind, 1) && Fits(kind, record, *room);
}

bool Keep(int kind, const char* record) {
    if (!HasRoom(kind, record)) {
        ++shortfall;
        return false;
    }
    const int32_t n = CWorkList::obj.num[kind];
    char* slot = static_cast<char*>(CWorkList::obj.blk1[kind]) + static_cast<size_t>(n) * WorkObjRecordSize(kind);
    CopyContents(kind, record, slot);
    CWorkList::obj.num[kind] = n + 1;
    return true;
}

const H_FIG* HatchHeader(const HATCH& h) {
    if (h.ellipse_count > 0 && h.ellipses) return &h.ellipses[0].header;
    if (h.circle_count > 0 && h.circles) return &h.circles[0].header;
    if (h.line_count > 0 && h.lines) return &h.lines[0].header;
    if (h.point_count > 0 && h.points) return &h.points[0].header;
    return nullptr;
}

}  // namespace workset_take

using namespace workset_take;

namespace {

template <typename Filter, typename T>
void LinesCircles(FigureScan<Filter>& s, const T& e, long lines, long circles, long room) {
    s.Array(e.lines, Clamp(lines, room));
    s.Array(e.circles, Clamp(circles, room));
}

// A hatching's pattern: the edges of its polygon when it is a solid fill,
// else its points; then its lines, circles and ellipses. Its boundary is
// never looked at.
template <typename Filter>
void Hatch(FigureScan<Filter>& s, const HATCH& h) {
    if (h.points != nullptr && h.point_count > 0) {
        if (h.head.pattern == kHatchSolidFill) {
            for (int32_t k = 0; k < h.point_count && !s.Done(); ++k) {
                const PTDT& from = h.points[k];
                const PTDT& to = h.points[(k + 1) % h.point_count];
                LINE edge;
                std::memset(&edge, 0, sizeof(edge));
                edge.header.group = from.header.group;
                edge.x1 = from.x;
                edge.y1 = from.y;
                edge.x2 = to.x;
                edge.y2 = to.y;
                // The vertex answers the filter; the edge is what is tested.
                const H_FIG vertex = from.header;
                s.Figure(vertex, edge);
            }
        } else {
            s.Array(h.points, h.point_count);
        }
    }
    if (h.lines != nullptr) s.Array(h.lines, h.line_count);
    if (h.circles != nullptr) s.Array(h.circles, h.circle_count);
    if (h.ellipses != nullptr) s.Array(h.ellipses, h.ellipse_count);
}

// A dimension: in the touching take first its two measured points, judged
// by its first text item; then its point figures, lines and circles. Its
// texts are never tested.
template <typename Filter>
void Measure(FigureScan<Filter>& s, const MEASURE& m) {
    if (!s.Inside()) {
        const H_WRD text = m.texts[0].header;
        for (int d = 0; d < 2 && !s.Done(); ++d) {
            PTDT p;
            std::memset(&p, 0, sizeof(p));
            p.header.group = text.group;
            p.x = m.def_points[d].x;
            p.y = m.def_points[d].y;
            s.Figure(text, p);
        }
    }
    s.Array(m.points, Clamp(m.point_count, kMeasurePoints));
    s.Array(m.lines, Clamp(m.line_count, kMeasureLines));
    s.Array(m.circles, Clamp(m.circle_count, kMeasureCircles));
}

// Examines element i of `kind`; true when it is to be taken.
template <typename Filter>
bool Decided(FigureScan<Filter>& s, int kind, const DrawingList& list, long i) {
    switch (kind) {
        case kObjStreet: {
            const STREET& e = RecordOf<STREET>(list, i);
            s.Array(e.points, Clamp(e.point_count, kStreetFigures));
            s.Array(e.lines, Clamp(e.line_count, kStreetFigures));
            s.Array(e.circles, Clamp(e.circle_count, kStreetFigures));
            s.Array(e.texts, Clamp(e.text_count, kStreetFigures));
            break;
        }
        case kObjWall: {
            const WALL& e = RecordOf<WALL>(list, i);
            LinesCircles(s, e, e.line_count, e.circle_count, kElementFigures);
            break;
        }
        case kObjPillar: {
            const PILLAR& e = RecordOf<PILLAR>(list, i);
            LinesCircles(s, e, e.line_count, e.circle_count, kElementFigures);
            break;
        }
        case kObjArcObj: {
            const ARCOBJ& e = RecordOf<ARCOBJ>(list, i);
            LinesCircles(s, e, e.counts.line_count, e.counts.circle_count, kArcObjFigures);
            break;
        }
        case kObjOpen: {
            const OPEN& e = RecordOf<OPEN>(list, i);
            LinesCircles(s, e, e.line_count, e.circle_count, kElementFigures);
            break;
        }
        case kObjSteel: {
            const STEEL& e = RecordOf<STEEL>(list, i);
            LinesCircles(s, e, e.counts.line_count, e.counts.circle_count, kElementFigures);
            break;
        }
        case kObjSign: {
            const SIGN& e = RecordOf<SIGN>(list, i);
            s.Array(e.lines, Clamp(e.counts.line_count, kSignLines));
            s.Array(e.circles, Clamp(e.counts.circle_count, kSignCircles));
            s.Array(e.texts, Clamp(e.counts.text_count, kSignTexts));
            break;
        }
        case kObjHatch:
            Hatch(s, RecordOf<HATCH>(list, i));
            break;
        case kObjMeasure:
            Measure(s, RecordOf<MEASURE>(list, i));
            break;
        case kObjStair: {
            const STAIR& e = RecordOf<STAIR>(list, i);
            if (e.lines != nullptr) s.Array(e.lines, e.line_count);
            if (e.circles != nullptr) s.Array(e.circles, e.circle_count);
            break;
        }
        case kObjKutai: {
            const KUTAI& e = RecordOf<KUTAI>(list, i);
            LinesCircles(s, e, e.line_count, e.circle_count, kElementFigures);
            break;
        }
        default:
            break;
    }
    return s.Taken();
}

}  // namespace

long CWorkList::TakeShortfall() { return shortfall; }

int CWorkList::TakeFigured(int kind, int g, const DPT* p1, const DPT* p2, bool inside) {
    obj.num[kind] = 0;
    auto filter = [this](const auto& header) { return EnabledAttribute(&header) != 0; };
    const DrawingList list = ListOf(kind);
    const size_t size = WorkObjRecordSize(kind);
    for (long i = 0; i < list.count; ++i) {
        FigureScan<decltype(filter)> scan(filter, g, p1, p2, inside);
        if (Decided(scan, kind, list, i)) Keep(kind, list.data + static_cast<size_t>(i) * size);
    }
    return 1;
}

// Touching: the first bitmap whose header passes and that the bitmap
// list finds at the rectangle, and no more. Inside: every bitmap whose
// four outline lines, turned by its group, lie wholly inside.
int CWorkList::TakeBitmaps(int g, const DPT* p1, const DPT* p2, bool inside) {
    obj.num[kObjBitmap] = 0;
    auto filter = [this](const auto& header) { return EnabledAttribute(&header) != 0; };
    const DrawingList list = ListOf(kObjBitmap);
    CBitmapList bitmaps;
    for (long i = 0; i < list.count; ++i) {
        const BMPDATA& b = RecordOf<BMPDATA>(list, i);
        FigureScan<decltype(filter)> scan(filter, g, p1, p2, inside);
        if (!scan.Passes(b.header)) continue;
        if (!inside) {
            if (bitmaps.Selected(p1, p2, &b) != 1) continue;
            Keep(kObjBitmap, reinterpret_cast<const char*>(&b));
            break;
        }
        LINE edges[4];
        std::memset(edges, 0, sizeof(edges));
        bitmaps.GetOutsideLine(&b, edges);
        scan.Array(edges, 4);
        if (scan.Taken()) Keep(kObjBitmap, reinterpret_cast<const char*>(&b));
    }
    return 1;
}

int CWorkList::TakeElements(int g, DPT* p1, DPT* p2, bool inside) {
    shortfall = 0;
    // Everything of the group is put in block 1 afresh; nothing of an
    // earlier take stays.
    const int figures = inside ? GetSngFigure2(g, p1, p2) : GetSngFigure(g, p1, p2);
    if (p1 == nullptr || p2 == nullptr) return figures;
    for (int kind : {kObjStreet, kObjWall, kObjPillar, kObjArcObj, kObjOpen, kObjSteel, kObjSign, kObjHatch})
        TakeFigured(kind, g, p1, p2, inside);
    TakeBlocks(g, p1, p2, inside);
    for (int kind : {kObjMeasure, kObjStair, kObjKutai}) TakeFigured(kind, g, p1, p2, inside);
    TakeBitmaps(g, p1, p2, inside);
    for (int kind : {kObjSpline, kObjPoly, kObjLabel, kObjBalloon, kObjContour, kObjSurvey, kObjSection,
                     kObjFrame, kObjRebar, kObjRebarDim, kObjRebarMark, kObjClosoid, kObjRoad})
        TakeWhole(kind, g, p1, p2, inside);
    return figures;
}

int CWorkList::GetFigure(int g, DPT* p1, DPT* p2) { return TakeElements(g, p1, p2, false); }

int CWorkList::GetFigure2(int g, DPT* p1, DPT* p2) { return TakeElements(g, p1, p2, true); }

namespace {

// The end of a take: what the buffer holds, or the paging failure of a
// step; an empty buffer keeps no element memory.
int TakeResult(CWorkList& w, int figures, int words) {
    const int held = w.ExistData();
    if (held == 0) w.FreeObjMemory();
    if (figures == CWorkList::kPagingFailed || words == CWorkList::kPagingFailed) return CWorkList::kPagingFailed;
    return held;
}

}  // namespace

int CWorkList::GetZemData(int g, DPT* p1, DPT* p2) {
    AllocateObjMemory(p1, p2);
    const int figures = GetFigure(g, p1, p2);
    const int words = GetWord(g, p1, p2);
    return TakeResult(*this, figures, words);
}

int CWorkList::GetZemData2(int g, DPT* p1, DPT* p2) {
    // The touching sizing bounds the inside take as well.
    AllocateObjMemory(p1, p2);
    const int figures = GetFigure2(g, p1, p2);
    const int words = GetWord2(g, p1, p2);
    return TakeResult(*this, figures, words);
}
