// The selection's curves made polylines, and block 2 made block 1 turned.
#include "shared/selection_transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "geomkit/geometry.h"
#include "PeerLink/PeerLink.h"
#include "platform/memory.h"
#include "platform/ui.h"
#include "records/annotation.h"
#include "records/blocks.h"
#include "records/structural.h"
#include "workset/element_walk.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using workset_edit::As;

namespace {

constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr int16_t kAngleDimension = 505;
constexpr int16_t kArcDimension = 507;

// The work buffer's operations these transforms use.
struct Buffer : CWorkList {
    using CWorkList::GetCircle;
    using CWorkList::GetEllipse;
    using CWorkList::VisitTwins;
};

template <typename T>
T* Block1(int kind) {
    return static_cast<T*>(CWorkList::obj.blk1[kind]);
}

// The records of `kind` in block 1, each handed to `refused`; true at the
// first it refuses.
template <typename T, typename F>
bool AnyOf(int kind, F refused) {
    const T* records = Block1<T>(kind);
    if (records == nullptr) return false;
    for (int32_t i = 0; i < CWorkList::obj.num[kind]; ++i) {
        if (refused(records[i])) return true;
    }
    return false;
}

bool CurvedDimension(const MEASURE& m) { return m.kind == kAngleDimension || m.kind == kArcDimension; }

bool BlockWithCurves(const OBJECT& o) {
    const OBJ_COUNT c = o.counts;
    if (c.circle_count > 0 || c.ellipse_count > 0 || c.spline_count > 0 || c.balloon_count > 0) return true;
    if (o.measures == nullptr) return false;
    for (int32_t i = 0; i < c.measure_count; ++i) {
        if (CurvedDimension(o.measures[i])) return true;
    }
    return false;
}

// A vertex array of the system's page allocator, as the buffer's own
// element arrays are; null for none or when memory runs out.
DPT* Vertices(int32_t count) {
    if (count <= 0) return nullptr;
    return static_cast<DPT*>(
        VirtualAlloc(nullptr, static_cast<size_t>(count) * sizeof(DPT), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}

void Release(void* array) {
    if (array != nullptr) VirtualFree(array, 0, MEM_RELEASE);
}

// The two new polyline arrays while they are made: released whole unless
// handed to the buffer.
struct NewPolylines {
    POLY* blocks[2] = {nullptr, nullptr};
    int32_t count = 0;

    bool Allocate(int32_t n) {
        count = n;
        for (POLY*& b : blocks) {
            b = static_cast<POLY*>(
                VirtualAlloc(nullptr, static_cast<size_t>(n) * sizeof(POLY), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
            if (b == nullptr) return false;
        }
        return true;
    }
    ~NewPolylines() {
        for (POLY* b : blocks) {
            if (b == nullptr) continue;
            for (int32_t i = 0; i < count; ++i) Release(b[i].points);
            Release(b);
        }
    }
};

// Record i of a block: `head` with `count` vertices from `from` into a
// vertex array with room for `room`.
bool Fill(POLY* block, int32_t i, const POLY& head, int32_t count, const DPT* from, int32_t room) {
    POLY& r = block[i];
    r = head;
    r.count = count;
    r.points = Vertices(std::max(room, count));
    if (r.points == nullptr && std::max(room, count) > 0) return false;
    if (count > 0 && from != nullptr) std::memcpy(static_cast<void*>(r.points), from, sizeof(DPT) * count);
    return true;
}

// The curves of block 1 sampled as polylines (vertex arrays of new[]).
struct Sampled {
    std::vector<POLY> polylines;
    ~Sampled() {
        for (POLY& p : polylines) delete[] p.points;
    }
};

template <typename R>
bool SampleInto(CZemInfo& zem, const R& curve, Sampled* out) {
    POLY p{};
    if (zem.Exchange(&curve, &p) != 1) return false;
    out->polylines.push_back(p);
    return true;
}

bool SampleCurves(Sampled* out) {
    Buffer buffer;
    CZemInfo zem;
    for (int32_t i = 0; i < CWorkList::data.pos.count[2]; ++i) {
        CIRL c{};
        if (buffer.GetCircle(static_cast<long>(i), &c) != 1 || !SampleInto(zem, c, out)) return false;
    }
    for (int32_t i = 0; i < CWorkList::data.pos.count[3]; ++i) {
        DAEN e{};
        if (buffer.GetEllipse(static_cast<long>(i), &e) != 1 || !SampleInto(zem, e, out)) return false;
    }
    const SPLN* splines = Block1<SPLN>(kObjSpline);
    for (int32_t i = 0; splines != nullptr && i < CWorkList::obj.num[kObjSpline]; ++i) {
        if (!SampleInto(zem, splines[i], out)) return false;
    }
    return true;
}

// The arrays of `kind` given back to the buffer's release, which knows
// the arrays it allocated itself and walks the counted records of others.
void ReleaseKindArrays(int kind, int (CWorkList::*release)()) {
    OBJ_LST& obj = CWorkList::obj;
    if (obj.blk1[kind] == nullptr && obj.blk2[kind] == nullptr) return;
    // An array without records in use is released too.
    if (obj.num[kind] <= 0) obj.num[kind] = 1;
    Buffer buffer;
    (buffer.*release)();
    obj.blk1[kind] = nullptr;
    obj.blk2[kind] = nullptr;
    obj.num[kind] = 0;
}

}  // namespace

// ---------------------------------------------------------------- curves

int CResizeCommand::CheckSelection() {
    const bool refused =
        AnyOf<PILLAR>(kObjPillar, [](const PILLAR& r) { return r.circle_count > 0; }) ||
        AnyOf<WALL>(kObjWall, [](const WALL& r) { return r.circle_count > 0; }) ||
        AnyOf<OPEN>(kObjOpen, [](const OPEN& r) { return r.circle_count > 0; }) ||
        AnyOf<OBJECT>(kObjObject, BlockWithCurves) || AnyOf<MEASURE>(kObjMeasure, CurvedDimension) ||
        obj.num[kObjStreet] > 0 || obj.num[kObjSign] > 0 || obj.num[kObjBalloon] > 0;
    if (!refused) return 1;
    MessageBeep(static_cast<UINT>(-1));
    const HWND owner = CPeerLink::Pwnd != nullptr ? CPeerLink::Pwnd->GetSafeHwnd() : 0;
    MessageBox(owner, "不適切なデータが選択されています、データの選択をやり直して下さい。", "注意", MB_ICONWARNING);
    return 0;
}

int CResizeCommand::CurvesToPolylines() {
    if (CheckSelection() != 1) return 0;
    const int32_t held = obj.num[kObjPoly];
    const int64_t curves =
        static_cast<int64_t>(data.pos.count[2]) + data.pos.count[3] + std::max<int32_t>(obj.num[kObjSpline], 0);
    if (curves == 0) return 1;

    // Everything is made before the buffer changes, so that a curve that
    // cannot be sampled or memory that runs out leaves it as it was.
    Sampled sampled;
    NewPolylines made;
    bool sound = SampleCurves(&sampled) && made.Allocate(held + static_cast<int32_t>(sampled.polylines.size()));
    const POLY* old1 = Block1<POLY>(kObjPoly);
    const POLY* old2 = static_cast<const POLY*>(obj.blk2[kObjPoly]);
    for (int32_t i = 0; sound && i < held; ++i) {
        const POLY one = old1 != nullptr ? old1[i] : POLY{};
        const POLY two = old2 != nullptr ? old2[i] : POLY{};
        sound = Fill(made.blocks[0], i, one, one.count, one.points, one.count) &&
                Fill(made.blocks[1], i, two, two.count, two.points, one.count);
    }
    for (size_t k = 0; sound && k < sampled.polylines.size(); ++k) {
        const POLY& p = sampled.polylines[k];
        const int32_t i = held + static_cast<int32_t>(k);
        sound = Fill(made.blocks[0], i, p, p.count, p.points, p.count) &&
                Fill(made.blocks[1], i, POLY{}, 0, nullptr, p.count);
    }
    if (!sound) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }

    ReleaseKindArrays(kObjPoly, &CWorkList::ReleasePlyMemory);
    ReleaseKindArrays(kObjSpline, &CWorkList::ReleaseSplMemory);
    obj.blk1[kObjPoly] = made.blocks[0];
    obj.blk2[kObjPoly] = made.blocks[1];
    obj.num[kObjPoly] = made.count;
    made.blocks[0] = made.blocks[1] = nullptr;
    for (int kind : {2, 3}) {
        data.pos.count[kind] = 0;
        data.pos.page[kind] = 0;
        data.pos.window[kind] = 0;
    }
    return 1;
}

// ---------------------------------------------------------------- turning

namespace {

double Direction(const DPT& from, const DPT& to) { return std::atan2(to.y - from.y, to.x - from.x); }
DPT Turned(double a, const DPT& c, const DPT& p) { return PtRotate(a, &c, &p); }

// A point, figure or whole record turned about one centre; records with
// a turning service of their own go through it.
struct Turn {
    CZemInfo& zem;
    double a;
    DPT c;

    void operator()(DPT& p) const { p = PtRotate(a, &c, &p); }
    template <typename R>
    auto operator()(R& r) const -> decltype(std::declval<CZemInfo&>().Rotate(0.0, nullptr, &r), void()) {
        zem.Rotate(a, &c, &r);
    }
    // A survey's own walk keeps its name's anchor with it.
    void operator()(SURVEY&) const = delete;
    // A survey's values in metres turn as the millimetres they stand for.
    void Survey(DPT& p, double factor) const {
        const DPT mm{p.x / factor, p.y / factor};
        const DPT t = PtRotate(a, &c, &mm);
        p = DPT{t.x * factor, t.y * factor};
    }
    // The bar's service turns its items; its own lines and circles turn too.
    void operator()(RCBONE& r) const {
        zem.Rotate(a, &c, &r);
        Turn self = *this;
        workset_edit::Held(r.lines, r.line_count, self);
        workset_edit::Held(r.circles, r.circle_count, self);
    }
    // A block's head point and angle follow, its parts turn one by one.
    void operator()(OBJECT& r) {
        workset_edit::Parts(r, *this);
        r.head.angle += a;
    }
    void Head(OBJ_PARAM& h) const {
        DPT p = h.point;
        (*this)(p);
        h.point = p;
        h.angle += a;
    }
};

// The angles a turned element carries for its figures, where they follow
// from the turned figures rather than from the turn.
void TurnElement(int kind, char* record, Turn& turn) {
    switch (kind) {
        case kObjPillar: {
            PILLAR& r = As<PILLAR>(record);
            DPT position = r.param.position;
            turn(position);
            r.param.position = position;
            turn(r.point);
            for (PILLAR_SIDE& side : r.outline) {
                if (r.circle_count != 0) {
                    // A round pillar's outline moves by its centres.
                    for (CIRL& face : side.round.faces) {
                        const DPT at = Turned(turn.a, turn.c, DPT{face.x, face.y});
                        face.x = at.x;
                        face.y = at.y;
                    }
                    r.param.angle = 0.0;
                } else {
                    workset_edit::Each(side.lines, 4, turn);
                    r.param.angle = Direction(DPT{side.lines[0].x1, side.lines[0].y1},
                                              DPT{side.lines[0].x2, side.lines[0].y2});
                }
            }
            workset_edit::LinesAndCircles(r, r.line_count, r.circle_count, turn);
            return;
        }
        case kObjLink: {
            LINK& r = As<LINK>(record);
            turn.Head(r.head);
            auto level = [&](NEST_LEVEL& l) {
                auto head = [&](OBJ_PARAM& h) { turn.Head(h); };
                workset_edit::Held(l.heads, l.head_count, head);
            };
            workset_edit::Held(r.levels, r.level_count, level);
            return;
        }
        default:
            break;
    }
    workset_edit::Positions(kind, record, 2, turn);
    switch (kind) {
        case kObjStreet:
            As<STREET>(record).param.angle += turn.a;
            break;
        case kObjSteel:
            As<STEEL>(record).param.angle += turn.a;
            break;
        case kObjSign: {
            SIGN& r = As<SIGN>(record);
            if (r.counts.line_count > 0)
                r.param.angle = Direction(DPT{r.lines[0].x1, r.lines[0].y1}, DPT{r.lines[0].x2, r.lines[0].y2});
            break;
        }
        case kObjMtext: {
            MTEXT& r = As<MTEXT>(record);
            r.head.angle = Direction(r.head.c1, r.head.c2);
            break;
        }
        default:
            break;
    }
}

// The element kinds in the order they are turned. Bitmaps and paper
// frames are not turned: their block-2 records stay as they are.
constexpr int kTurnOrder[] = {kObjStreet,  kObjWall,    kObjPillar,    kObjArcObj,  kObjOpen,    kObjSteel,
                              kObjSign,    kObjHatch,   kObjLink,      kObjObject,  kObjMeasure, kObjMtext,
                              kObjStair,   kObjKutai,   kObjSpline,    kObjPoly,    kObjLabel,   kObjBalloon,
                              kObjContour, kObjSurvey,  kObjSection,   kObjRebar,   kObjRebarDim, kObjRebarMark,
                              kObjClosoid, kObjRoad};
static_assert(sizeof(kTurnOrder) / sizeof(kTurnOrder[0]) == kObjKinds - 2, "every kind but bitmaps and frames");

// A single figure copied over its twin, which keeps its id.
template <typename R>
void CopyKeepingId(const R& one, R& two) {
    const int32_t id = two.header.id;
    two = one;
    two.header.id = id;
}

}  // namespace

int CRotateCommand::RotateSelection(double angle, DPT* centre) {
    if (centre == nullptr) return 0;
    const int figures = RotateFigures(angle, centre);
    if (figures != 1) return figures;
    return RotateObjects(angle, centre);
}

int CRotateCommand::RotateFigures(double angle, DPT* centre) {
    if (centre == nullptr) return 0;
    struct Twins : TwinVisitor {
        double a;
        DPT c;
        Twins(double angle, const DPT& centre) : a(angle), c(centre) {}
        DPT At(double x, double y) const { return Turned(a, c, DPT{x, y}); }

        void operator()(const PTDT& one, PTDT& two) override {
            CopyKeepingId(one, two);
            const DPT p = At(one.x, one.y);
            two.x = p.x;
            two.y = p.y;
        }
        // A single line's direction field lies in (−π/2, π/2].
        void operator()(const LINE& one, LINE& two) override {
            CopyKeepingId(one, two);
            const DPT p1 = At(one.x1, one.y1);
            const DPT p2 = At(one.x2, one.y2);
            two.x1 = p1.x;
            two.y1 = p1.y;
            two.x2 = p2.x;
            two.y2 = p2.y;
            two.angle = p1.x == p2.x ? kHalfPi : std::atan((p1.y - p2.y) / (p1.x - p2.x));
        }
        // An arc's ends are turned and its angles read again about the
        // turned centre, so that equal angles still mark a whole circle.
        void operator()(const CIRL& one, CIRL& two) override {
            CopyKeepingId(one, two);
            const DPT m = At(one.x, one.y);
            const DPT s = At(one.x + one.radius * std::cos(one.start), one.y + one.radius * std::sin(one.start));
            const DPT e = At(one.x + one.radius * std::cos(one.end), one.y + one.radius * std::sin(one.end));
            two.x = m.x;
            two.y = m.y;
            two.start = Direction(m, s);
            two.end = Direction(m, e);
        }
        void operator()(const DAEN& one, DAEN& two) override {
            CopyKeepingId(one, two);
            const DPT m = At(one.x, one.y);
            two.x = m.x;
            two.y = m.y;
            two.tilt = one.tilt + a;
        }
        // Vertical writing reads from the fourth corner to the first.
        void operator()(const S_WORD& one, S_WORD& two) override {
            CopyKeepingId(one, two);
            two.c1 = At(one.c1.x, one.c1.y);
            two.c2 = At(one.c2.x, one.c2.y);
            two.c3 = At(one.c3.x, one.c3.y);
            two.c4 = At(one.c4.x, one.c4.y);
            two.angle = (one.header.flags & kTextVertical) != 0 ? Direction(two.c4, two.c1) : Direction(two.c1, two.c2);
        }
    } twins(angle, *centre);
    Buffer buffer;
    return buffer.VisitTwins(twins);
}

int CRotateCommand::RotateObjects(double angle, DPT* centre) {
    if (centre == nullptr) return 0;
    CZemInfo zem;
    Turn turn{zem, angle, *centre};
    for (const int k : kTurnOrder) {
        const char* one = static_cast<const char*>(obj.blk1[k]);
        char* two = static_cast<char*>(obj.blk2[k]);
        if (one == nullptr || two == nullptr) continue;
        const size_t size = WorkObjRecordSize(k);
        for (int32_t i = 0; i < obj.num[k]; ++i) {
            char* twin = two + static_cast<size_t>(i) * size;
            CopyObjRecord(k, one + static_cast<size_t>(i) * size, twin);
            TurnElement(k, twin, turn);
        }
    }
    return 1;
}
