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

std::vector<LINE> SolidEdges(const HATCH& h) {
    std::vector<LINE> edges;
    for (int32_t k = 0; h.points != nullptr && k < h.point_count; ++k) {
        const PTDT& from = h.points[k];
        const PTDT& to = h.points[(k + 1) % h.point_count];
        LINE e;
        std::memset(&e, 0, sizeof(e));
        e.header.group = from.header.group;
        e.x1 = from.x;
        e.y1 = from.y;
        e.x2 = to.x;
        e.y2 = to.y;
        edges.push_back(e);
    }
    return edges;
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

// A hatching's pattern: the edges of its polygon when it is a solid fill,
// else its points; then its lines, circles and ellipses. Its boundary is
// never looked at.
void Hatch(FigureScan& s, const HATCH& h) {
    if (h.head.pattern == kHatchSolidFill) {
        // Each vertex answers the filter for the edge that starts at it.
        const std::vector<LINE> edges = SolidEdges(h);
        for (size_t k = 0; k < edges.size() && !s.Done(); ++k) {
            const H_FIG vertex = h.points[k].header;
            s.Figure(vertex, edges[k]);
        }
    } else {
        s.Array(h.points, h.point_count);
    }
    s.Array(h.lines, h.line_count);
    s.Array(h.circles, h.circle_count);
    s.Array(h.ellipses, h.ellipse_count);
}

// A dimension: in the touching take first its two measured points, judged
// by its first text item; then its point figures, lines and circles. Its
// texts are never tested.
void Measure(FigureScan& s, const MEASURE& m) {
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

// Examines an element of the kinds judged figure by figure; true when it
// is to be taken.
bool Decided(FigureScan& s, int kind, const char* r) {
    if (kind == kObjHatch) {
        Hatch(s, *reinterpret_cast<const HATCH*>(r));
    } else if (kind == kObjMeasure) {
        Measure(s, *reinterpret_cast<const MEASURE*>(r));
    } else {
        ForFigureArrays(kind, r, [&](const auto* figures, long n) { s.Array(figures, n); });
    }
    return s.Taken();
}

// A bitmap: touching, when its header passes and the bitmap list finds it
// at the rectangle (on the stored record); inside, when its four outline
// lines, turned by its group, lie wholly inside.
bool BitmapSelects(FigureScan& s, const BMPDATA& b) {
    if (!s.Passes(b.header)) return false;
    if (!s.Inside()) {
        CBitmapList bitmaps;
        return bitmaps.Selected(s.a(), s.b(), &b) == 1;
    }
    LINE edges[4];
    std::memset(edges, 0, sizeof(edges));
    CBitmapList bitmaps;
    bitmaps.GetOutsideLine(&b, edges);
    s.Array(edges, 4);
    return s.Taken();
}

// Takes every element of `kind` that the rule chooses, in list order.
// Touching takes at most one bitmap.
void TakeKind(CWorkList& w, int kind, int g, const DPT* p1, const DPT* p2, bool inside) {
    CWorkList::obj.num[kind] = 0;
    const DrawingList list = ListOf(kind);
    const size_t size = WorkObjRecordSize(kind);
    for (long i = 0; i < list.count; ++i) {
        const char* r = list.data + static_cast<size_t>(i) * size;
        if (!CWorkList::Take::Selects(w, kind, r, g, p1, p2, inside)) continue;
        Keep(kind, r);
        if (kind == kObjBitmap && !inside) break;
    }
}

// Placed blocks, each with its insert link: block k's link stands at k. A
// block is taken with its link or not at all, so that nothing places a
// block from another's link.
void TakeBlocks(CWorkList& w, int g, const DPT* p1, const DPT* p2, bool inside) {
    CWorkList::obj.num[kObjObject] = 0;
    CWorkList::obj.num[kObjLink] = 0;
    const DrawingList list = ListOf(kObjObject);
    for (long i = 0; i < list.count; ++i) {
        const OBJECT& o = RecordOf<OBJECT>(list, i);
        if (!CWorkList::Take::Selects(w, kObjObject, reinterpret_cast<const char*>(&o), g, p1, p2, inside)) continue;
        const LINK* link = LinkOf(o);
        const char* block = reinterpret_cast<const char*>(&o);
        if (link == nullptr || !HasRoom(kObjObject, block) ||
            !HasRoom(kObjLink, reinterpret_cast<const char*>(link))) {
            ++shortfall;
            continue;
        }
        Keep(kObjObject, block);
        Keep(kObjLink, reinterpret_cast<const char*>(link));
    }
}

}  // namespace

bool CWorkList::Take::Selects(CWorkList& w, int kind, const char* r, int g, const DPT* p1, const DPT* p2,
                              bool inside) {
    const Filter filter{w};
    switch (kind) {
        case kObjObject:
            return BlockSelects(filter, *reinterpret_cast<const OBJECT*>(r), g, p1, p2, inside);
        case kObjBitmap: {
            FigureScan scan(filter, g, p1, p2, inside);
            return BitmapSelects(scan, *reinterpret_cast<const BMPDATA*>(r));
        }
        case kObjStreet:
        case kObjWall:
        case kObjPillar:
        case kObjArcObj:
        case kObjOpen:
        case kObjSteel:
        case kObjSign:
        case kObjHatch:
        case kObjMeasure:
        case kObjStair:
        case kObjKutai: {
            FigureScan scan(filter, g, p1, p2, inside);
            return Decided(scan, kind, r);
        }
        default:
            return WholeSelects(filter, kind, r, g, p1, p2, inside);
    }
}

void CWorkList::Take::Elements(CWorkList& w, int g, const DPT* p1, const DPT* p2, bool inside) {
    for (int kind : {kObjStreet, kObjWall, kObjPillar, kObjArcObj, kObjOpen, kObjSteel, kObjSign, kObjHatch})
        TakeKind(w, kind, g, p1, p2, inside);
    TakeBlocks(w, g, p1, p2, inside);
    for (int kind : {kObjMeasure, kObjStair, kObjKutai, kObjBitmap, kObjSpline, kObjPoly, kObjLabel, kObjBalloon,
                     kObjContour, kObjSurvey, kObjSection, kObjFrame, kObjRebar, kObjRebarDim, kObjRebarMark,
                     kObjClosoid, kObjRoad})
        TakeKind(w, kind, g, p1, p2, inside);
}

long CWorkList::TakeShortfall() { return shortfall; }

bool CWorkList::KeepObjRecord(int kind, const void* record) {
    if (kind < 0 || kind >= kObjKinds || record == nullptr) return false;
    return Keep(kind, static_cast<const char*>(record));
}

const LINK* CWorkList::LinkOfBlock(const OBJECT* block) { return block == nullptr ? nullptr : LinkOf(*block); }

int CWorkList::GetFigure(int g, DPT* p1, DPT* p2) {
    shortfall = 0;
    // Everything of the group is put in block 1 afresh; nothing of an
    // earlier take stays.
    const int figures = GetSngFigure(g, p1, p2);
    if (p1 != nullptr && p2 != nullptr) Take::Elements(*this, g, p1, p2, false);
    return figures;
}

int CWorkList::GetFigure2(int g, DPT* p1, DPT* p2) {
    shortfall = 0;
    const int figures = GetSngFigure2(g, p1, p2);
    if (p1 != nullptr && p2 != nullptr) Take::Elements(*this, g, p1, p2, true);
    return figures;
}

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
