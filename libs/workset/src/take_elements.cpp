// Taking the drawing's data of one group by rectangle into block 1: the
// frame of the take, keeping an element in its slot, and the kinds judged
// figure by figure (grid to bitmap).
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/thread_pool.h"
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

// The element kinds of a take, in the order block 1 is filled.
constexpr int kTakenKinds[] = {kObjStreet, kObjWall,     kObjPillar,  kObjArcObj,  kObjOpen,     kObjSteel,
                               kObjSign,   kObjHatch,    kObjObject,  kObjMeasure, kObjStair,    kObjKutai,
                               kObjBitmap, kObjSpline,   kObjPoly,    kObjLabel,   kObjBalloon,  kObjContour,
                               kObjSurvey, kObjSection,  kObjFrame,   kObjRebar,   kObjRebarDim, kObjRebarMark,
                               kObjClosoid, kObjRoad};

// What the rule chooses of one kind: the chosen elements in list order,
// and for placed blocks the insert link of each (null when it has none).
struct Chosen {
    std::vector<const char*> records;
    std::vector<const LINK*> links;
};

// Each kind's list tested in pieces on the pool's threads; the rule and
// the links are only read meanwhile, and each piece's choice is joined to
// its kind's in list order.
void ChooseAll(CWorkList& w, int g, const DPT* p1, const DPT* p2, bool inside, Chosen chosen[kObjKinds]) {
    DrawingList lists[kObjKinds];
    const std::vector<ListPiece> pieces = CutListsIntoPieces(kTakenKinds, 64, lists);
    std::vector<Chosen> of_piece(pieces.size());
    korvo_threads::ParallelFor(pieces.size(), [&](size_t k) {
        const ListPiece& piece = pieces[k];
        Chosen& mine = of_piece[k];
        const size_t size = WorkObjRecordSize(piece.kind);
        for (long i = piece.first; i < piece.end; ++i) {
            const char* r = lists[piece.kind].data + static_cast<size_t>(i) * size;
            if (!CWorkList::Take::Selects(w, piece.kind, r, g, p1, p2, inside)) continue;
            mine.records.push_back(r);
            if (piece.kind == kObjObject) mine.links.push_back(LinkOf(*reinterpret_cast<const OBJECT*>(r)));
        }
    });
    for (size_t k = 0; k < pieces.size(); ++k) {
        Chosen& into = chosen[pieces[k].kind];
        into.records.insert(into.records.end(), of_piece[k].records.begin(), of_piece[k].records.end());
        into.links.insert(into.links.end(), of_piece[k].links.begin(), of_piece[k].links.end());
    }
}

// A chosen record and the block-1 slot it was given.
struct Copy {
    int kind;
    const char* record;
    char* slot;
};

// Gives `record` the next block-1 slot of its kind, as Keep would, but
// leaves the copy to CopyAll; false (and counted as left out) when the slot
// is missing or too small.
bool Reserve(int kind, const char* record, std::vector<Copy>* copies) {
    if (!HasRoom(kind, record)) {
        ++shortfall;
        return false;
    }
    const int32_t n = CWorkList::obj.num[kind];
    char* slot = static_cast<char*>(CWorkList::obj.blk1[kind]) + static_cast<size_t>(n) * WorkObjRecordSize(kind);
    copies->push_back(Copy{kind, record, slot});
    CWorkList::obj.num[kind] = n + 1;
    return true;
}

// The chosen elements of `kind` given slots in list order. Touching takes
// at most one bitmap.
void ReserveKind(int kind, const Chosen& chosen, bool inside, std::vector<Copy>* copies) {
    for (const char* r : chosen.records) {
        Reserve(kind, r, copies);
        if (kind == kObjBitmap && !inside) break;
    }
}

// Placed blocks, each with its insert link: block k's link stands at k. A
// block is taken with its link or not at all, so that nothing places a
// block from another's link.
void ReserveBlocks(const Chosen& chosen, std::vector<Copy>* copies) {
    for (size_t k = 0; k < chosen.records.size(); ++k) {
        const char* block = chosen.records[k];
        const char* link = reinterpret_cast<const char*>(chosen.links[k]);
        if (link == nullptr || !HasRoom(kObjObject, block) || !HasRoom(kObjLink, link)) {
            ++shortfall;
            continue;
        }
        Reserve(kObjObject, block, copies);
        Reserve(kObjLink, link, copies);
    }
}

// The copies into their slots on the pool's threads: each writes its own
// slot and the arrays attached to it, nothing else.
void CopyAll(const std::vector<Copy>& copies) {
    constexpr size_t kPiece = 16;
    korvo_threads::ParallelFor((copies.size() + kPiece - 1) / kPiece, [&](size_t k) {
        const size_t end = std::min(copies.size(), (k + 1) * kPiece);
        for (size_t i = k * kPiece; i < end; ++i) CopyContents(copies[i].kind, copies[i].record, copies[i].slot);
    });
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
    Chosen chosen[kObjKinds];
    ChooseAll(w, g, p1, p2, inside, chosen);
    std::vector<Copy> copies;
    for (int kind : kTakenKinds) {
        CWorkList::obj.num[kind] = 0;
        if (kind == kObjObject) {
            CWorkList::obj.num[kObjLink] = 0;
            ReserveBlocks(chosen[kind], &copies);
        } else {
            ReserveKind(kind, chosen[kind], inside, &copies);
        }
    }
    CopyAll(copies);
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
