#include "array/array_elements.h"

#include <cstddef>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include "array/array_view.h"
#include "drawset/drawdata.h"
#include "listcommon/figures.h"
#include "records/blocks.h"
#include "shared/command_shared.h"
#include "workset/element_walk.h"
#include "workset/workset.h"

using array_positions::Offset;

namespace {

// The kinds in the order their blocks run: links before the placed blocks
// they place. Bitmaps are never in an array's selection.
constexpr int kOrder[] = {kObjStreet,  kObjWall,    kObjPillar,  kObjArcObj, kObjOpen,     kObjSteel,   kObjSign,
                          kObjHatch,   kObjLink,    kObjObject,  kObjMeasure, kObjMtext,   kObjStair,   kObjKutai,
                          kObjSpline,  kObjPoly,    kObjLabel,   kObjBalloon, kObjContour, kObjSurvey,  kObjSection,
                          kObjFrame,   kObjRebar,   kObjRebarDim, kObjRebarMark, kObjClosoid, kObjRoad};
static_assert(sizeof kOrder / sizeof kOrder[0] == kObjKinds - 1, "every kind but bitmaps");

// A shift of every position the walk hands over by one place's offset.
struct PlaceShift {
    const Offset& o;

    // A record whose place is its (x, y); packed records are read and
    // written by value.
    template <typename R>
    void Centre(R& r) const {
        double x = r.x, y = r.y;
        o.Add(&x, &y);
        r.x = x;
        r.y = y;
    }
    void operator()(DPT& p) const { Centre(p); }
    void operator()(PTDT& p) const { Centre(p); }
    void operator()(LINE& l) const {
        double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
        o.Add(&x1, &y1);
        o.Add(&x2, &y2);
        l.x1 = x1;
        l.y1 = y1;
        l.x2 = x2;
        l.y2 = y2;
    }
    void operator()(CIRL& c) const { Centre(c); }
    void operator()(DAEN& e) const { Centre(e); }
    template <typename Text>
    void Corners(Text& t) const {
        for (DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) (*this)(*c);
    }
    void operator()(S_WORD& t) const { Corners(t); }
    void operator()(TEXT& t) const { Corners(t); }
    // A survey's point values in its own unit: metres take a thousandth of
    // the offset.
    void Survey(DPT& p, double factor) const {
        Offset scaled = o;
        scaled.x_first *= factor;
        scaled.x_second *= factor;
        scaled.y_first *= factor;
        scaled.y_second *= factor;
        PlaceShift{scaled}(p);
    }
};

// An insertion link's own base point and those of its nested placements:
// the walk leaves links alone, since a move of the buffer places its
// blocks anew.
void ShiftLink(LINK& link, const PlaceShift& shift) {
    DPT base = link.head.point;
    shift(base);
    link.head.point = base;
    if (link.levels == nullptr) return;
    for (int32_t g = 0; g < link.level_count; ++g) {
        NEST_LEVEL& level = link.levels[g];
        if (level.heads == nullptr) continue;
        for (int32_t h = 0; h < level.head_count; ++h) {
            DPT nested = level.heads[h].point;
            shift(nested);
            level.heads[h].point = nested;
        }
    }
}

// A dimension nested in a placed block keeps the points it was defined
// by where they were: they belong to the master's measuring, and only its
// drawn figures follow the block. The walk moves them with the rest.
void KeepNestedDefinitionPoints(const OBJECT& from, OBJECT& to) {
    const int32_t n = from.counts.measure_count;
    const MEASURE* was = from.measures;
    MEASURE* now = to.measures;
    if (n <= 0 || was == nullptr || now == nullptr) return;
    for (int32_t m = 0; m < n; ++m) {
        std::memcpy(reinterpret_cast<char*>(&now[m]) + offsetof(MEASURE, def_points),
                    reinterpret_cast<const char*>(&was[m]) + offsetof(MEASURE, def_points), sizeof(MEASURE::def_points));
    }
}

struct Records : CDrawData {
    using CWorkList::CopyObjRecord;
    using CWorkList::KeepZeroPast;
    using CWorkList::PlainObjCopyBytes;
    using CWorkList::PlainObjRecordBytes;
};

// Block-1 record `from` of `kind` into block-2 slot `to`, shifted. A slot
// known to be all zero takes `plain` bytes of a record that owns no
// arrays (its tail of unused figure slots is zero already): most of a
// wall's 12 KB is never written, nor its pages touched.
void Place(int kind, const char* from, char* to, const Offset& o, long plain = -1) {
    if (plain >= 0) {
        std::memcpy(to, from, static_cast<size_t>(plain));
    } else {
        Records::CopyObjRecord(kind, from, to);
    }
    PlaceShift shift{o};
    if (kind == kObjLink) {
        ShiftLink(*reinterpret_cast<LINK*>(to), shift);
        return;
    }
    // Every slot is an element of its own, a body with both its frames.
    workset_edit::Positions(kind, to, 2, shift, workset_edit::kBodyFramesAlways);
    if (kind == kObjObject) KeepNestedDefinitionPoints(*reinterpret_cast<const OBJECT*>(from), *reinterpret_cast<OBJECT*>(to));
}

struct Grow : CDrawData {};

// Whether block 2's paint of an element of `kind` draws only figures at
// the positions the walk hands over (lines, arcs within their radius,
// ellipses within their axes, texts within their corners, points with
// their marks). Curves laid through their points (splines, clothoids,
// roads, contours, profiles, polylines with bulges), multi-line texts
// laid out from their head and placed blocks holding such curves can
// reach past the box of their points by more than a window: a selection
// holding one is painted whole.
bool PaintedFromItsPositions(int kind) {
    switch (kind) {
        case kObjStreet: case kObjWall: case kObjPillar: case kObjArcObj: case kObjOpen: case kObjSteel:
        case kObjSign: case kObjHatch: case kObjMeasure: case kObjStair: case kObjKutai:
        case kObjRebarDim: case kObjRebarMark:
            return true;
        default:
            return false;
    }
}

// Whether block 2's paint of this element is lines and arcs alone (guide
// frames, outlines, a hatching's lines, circles and ellipses, or its fill
// within its points, but no point marks): nothing of it lies further past
// its box than the widest pen reaches.
bool PaintedAsLinesAndArcs(int kind, const char* record) {
    switch (kind) {
        case kObjWall: case kObjPillar: case kObjOpen: case kObjArcObj:
            return true;
        case kObjHatch: {
            HATCH h;
            std::memcpy(&h, record, sizeof h);
            return h.point_count <= 0 || h.head.pattern == kHatchSolidFill;
        }
        default:
            return false;
    }
}

// The box of the positions one element holds, and the groups its figures
// name. A survey's values in metres are no drawing numbers: such an
// element gives no box.
struct ElementBox {
    double x1 = std::numeric_limits<double>::infinity(), y1 = x1;
    double x2 = -x1, y2 = -x1;
    std::set<int> groups;
    bool placeable = true;

    void Add(double x, double y, double r = 0) {
        x1 = std::min(x1, x - r), y1 = std::min(y1, y - r);
        x2 = std::max(x2, x + r), y2 = std::max(y2, y + r);
    }
    template <typename Header>
    void Group(const Header& h) {
        groups.insert(h.group);
    }
    void operator()(DPT& p) { Add(p.x, p.y); }
    void operator()(PTDT& p) {
        Group(p.header);
        Add(p.x, p.y);
    }
    void operator()(LINE& l) {
        Group(l.header);
        Add(l.x1, l.y1);
        Add(l.x2, l.y2);
    }
    void operator()(CIRL& c) {
        Group(c.header);
        Add(c.x, c.y, std::fabs(c.radius));
    }
    void operator()(DAEN& e) {
        Group(e.header);
        Add(e.x, e.y, std::fabs(e.axis_x) + std::fabs(e.axis_y));
    }
    template <typename Text>
    void Corners(Text& t) {
        Group(t.header);
        for (const DPT& c : {t.c1, t.c2, t.c3, t.c4}) Add(c.x, c.y);
    }
    void operator()(S_WORD& t) { Corners(t); }
    void operator()(TEXT& t) { Corners(t); }
    void Survey(DPT& p, double factor) {
        if (factor != 1) placeable = false;
        Add(p.x, p.y);
    }
};

const char* KindName(int kind) {
    switch (kind) {
        case kObjStreet: return "通り芯";
        case kObjWall: return "壁";
        case kObjPillar: return "柱";
        case kObjHatch: return "ハッチング";
        case kObjObject:
        case kObjLink: return "部品";
        default: return "要素";
    }
}

}  // namespace

namespace array_elements {

std::function<void(OBJ_NO* want)>& Growth() {
    static std::function<void(OBJ_NO*)> growth = [](OBJ_NO* want) { Grow().ExtendObjMemory(want); };
    return growth;
}

int Move(const ARRAY_COPY_PARAM& p) {
    const Offset o = array_positions::MoveOffset(p);
    for (int kind : kOrder) {
        const int32_t n = CWorkList::obj.num[kind];
        const char* from = static_cast<const char*>(CWorkList::obj.blk1[kind]);
        char* to = static_cast<char*>(CWorkList::obj.blk2[kind]);
        if (n <= 0 || from == nullptr || to == nullptr) continue;
        const size_t size = WorkObjRecordSize(kind);
        for (int32_t r = 0; r < n; ++r) Place(kind, from + r * size, to + r * size, o);
    }
    return 1;
}

int Copy(array_positions::Variant variant, const ARRAY_COPY_PARAM& p) {
    const int64_t places = array_positions::Places(variant, p);
    OBJ_NO want{};
    bool any = false;
    for (int kind : kOrder) {
        const int32_t n = CWorkList::obj.num[kind];
        if (n <= 0) continue;
        want.no[kind] = static_cast<int32_t>(n * places);
        any = true;
    }
    if (!any) return 1;
    Growth()(&want);
    if (CWorkList::ObjMemoryFailed() == 1) return 0;
    std::map<int, std::vector<int32_t>> zero_past;
    for (int kind : kOrder) {
        const int32_t n = CWorkList::obj.num[kind];
        const char* from = static_cast<const char*>(CWorkList::obj.blk1[kind]);
        char* to = static_cast<char*>(CWorkList::obj.blk2[kind]);
        if (n <= 0 || from == nullptr || to == nullptr) continue;
        const size_t size = WorkObjRecordSize(kind);
        // The growth kept block 2's own n records in its first slots; the
        // slots after them are fresh and all zero.
        std::vector<long> plain(static_cast<size_t>(n)), reach(static_cast<size_t>(n));
        bool bounded = true;
        for (int32_t r = 0; r < n; ++r) {
            plain[static_cast<size_t>(r)] = Records::PlainObjRecordBytes(kind, from + r * size);
            reach[static_cast<size_t>(r)] = Records::PlainObjCopyBytes(kind, from + r * size);
            bounded = bounded && reach[static_cast<size_t>(r)] >= 0;
        }
        int64_t slot = 0;
        array_positions::EachPlace(variant, p, [&](const Offset& o) {
            for (int32_t r = 0; r < n; ++r, ++slot) {
                Place(kind, from + r * size, to + slot * size, o, slot >= n ? plain[static_cast<size_t>(r)] : -1);
            }
        });
        // What lies past a fresh slot's shifted positions and ids stays
        // zero: the history need not read it back. The first slots were
        // written whole.
        if (bounded) {
            std::vector<int32_t>& kept = zero_past[kind];
            kept.assign(static_cast<size_t>(slot), -1);
            for (int64_t s = n; s < slot; ++s)
                kept[static_cast<size_t>(s)] = static_cast<int32_t>(reach[static_cast<size_t>(s % n)]);
        }
    }
    for (int kind : kOrder) {
        if (CWorkList::obj.num[kind] > 0) CWorkList::obj.num[kind] = want.no[kind];
    }
    for (auto& [kind, bounds] : zero_past) Records::KeepZeroPast(kind, std::move(bounds));
    return 1;
}

std::vector<char> PlacesInView(array_positions::Variant variant, const ARRAY_COPY_PARAM& p, int width, int height) {
    std::map<int, array_view::Box> boxes;
    bool lines_and_arcs = true;
    for (int kind : kOrder) {
        const int32_t n = CWorkList::obj.num[kind];
        char* from = static_cast<char*>(CWorkList::obj.blk1[kind]);
        if (n <= 0 || from == nullptr) continue;
        // Insertion links are never painted: their placed blocks are.
        if (kind == kObjLink) continue;
        if (!PaintedFromItsPositions(kind)) return {};
        const size_t size = WorkObjRecordSize(kind);
        for (int32_t r = 0; r < n; ++r) {
            // The walk only reads here.
            ElementBox e;
            workset_edit::Positions(kind, from + r * size, 2, e, workset_edit::kBodyFramesAlways);
            lines_and_arcs = lines_and_arcs && PaintedAsLinesAndArcs(kind, from + r * size);
            if (!e.placeable || e.groups.empty()) return {};
            if (!(e.x1 <= e.x2 && e.y1 <= e.y2)) continue;
            for (int g : e.groups) {
                array_view::Box& b = boxes[g];
                b.Add(e.x1, e.y1);
                b.Add(e.x2, e.y2);
            }
        }
    }
    return array_view::PlacesReaching(variant, p, boxes, width, height, lines_and_arcs ? listcommon::kPenReach : -1);
}

bool CopiesFit(int64_t places, int drawing_grids, std::string* why) {
    const int64_t most = std::numeric_limits<int32_t>::max();
    // The slots of one kind, and of all kinds together, within what one
    // array of this process can address.
    const int64_t reach = std::numeric_limits<int32_t>::max();
    int64_t bytes = 0;
    for (int kind : kOrder) {
        const int64_t n = CWorkList::obj.num[kind];
        if (n <= 0) continue;
        const int64_t size = static_cast<int64_t>(WorkObjRecordSize(kind));
        if (places > most / n || n * places > reach / size || bytes > reach - n * places * size) {
            if (why != nullptr) *why = std::string("複写後の") + KindName(kind) + "の数が作業領域に収まりません。";
            return false;
        }
        bytes += n * places * size;
    }
    const int64_t grids = CWorkList::obj.num[kObjStreet];
    if (grids > 0 && drawing_grids + grids * places > kGridLimit) {
        if (why != nullptr) *why = "通り芯は１図面に５つまでしか作成できません。";
        return false;
    }
    return true;
}

}  // namespace array_elements
