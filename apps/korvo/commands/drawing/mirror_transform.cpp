// The geometry of the mirror command: a point mirrored about an axis, and
// block 2 of the work buffer rebuilt as the mirror image of block 1, figure
// kind by figure kind and element kind by element kind.
//
// Mirroring reverses the sense of travel, so arcs exchange their start and
// end, and texts exchange their corners so that they stay readable: a text
// starts at the mirror image of its former end. Angles that elements carry
// for their figures become the mirrored direction 2θ − α, which mirroring
// twice gives back.
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "geomkit/geometry.h"
#include "drawing/mirror_command.h"
#include "records/annotation.h"
#include "records/blocks.h"
#include "records/civil.h"
#include "records/outside_lists.h"
#include "records/structural.h"
#include "records/text_item.h"
#include "shared/point_mirror.h"
#include "workset/element_walk.h"
#include "math/pi.h"

namespace {

constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kPi = 2 * kHalfPi;

// An axis ready to mirror points about: horizontal, vertical, or y = m·x + b1
// with the slope m2 of its perpendiculars, worked out once per axis.
struct Axis {
    enum Form { kHorizontal, kVertical, kSloping };
    DPT a;
    Form form;
    double m = 0.0;
    double b1 = 0.0;
    double m2 = 0.0;

    Axis(const DPT& point, double angle) : a(point) {
        if (std::fabs(std::cos(angle)) == 1.0) {
            form = kHorizontal;
        } else if (std::fabs(std::sin(angle)) == 1.0) {
            form = kVertical;
        } else {
            form = kSloping;
            m = std::tan(angle);
            b1 = a.y - m * a.x;
            m2 = -1.0 / m;
        }
    }

    DPT Reflect(const DPT& p) const {
        if (form == kHorizontal) return DPT{p.x, a.y + (a.y - p.y)};
        if (form == kVertical) return DPT{a.x + (a.x - p.x), p.y};
        // The foot of the perpendicular from p on the axis, then as far again.
        const double b2 = p.y - m2 * p.x;
        const double xf = (b1 - b2) / (m2 - m);
        const double yf = m * xf + b1;
        return DPT{xf + (xf - p.x), yf + (yf - p.y)};
    }
};

double Direction(const DPT& from, const DPT& to) { return std::atan2(to.y - from.y, to.x - from.x); }

// What happens to the circles and texts an element holds: the arc rule or
// the centre alone; the text rule or the corners mirrored in place.
enum class Circles { kArcs, kCentres };
enum class Texts { kReadable, kInPlace };

// The mirror about one axis, handed to the element walk: every position,
// point, line, circle, ellipse and text of a record, and labels, balloons
// and multi-line texts whole.
struct Mirror {
    Axis axis;
    double angle;
    Circles circles = Circles::kArcs;
    Texts texts = Texts::kReadable;

    Mirror With(Circles c, Texts t) const { return Mirror{axis, angle, c, t}; }
    DPT At(const DPT& p) const { return axis.Reflect(p); }
    // A direction mirrored.
    double Turned(double alpha) const { return 2 * angle - alpha; }

    void operator()(DPT& p) const { p = At(p); }
    void operator()(PTDT& r) const { Centre(r); }
    void operator()(LINE& r) const {
        const DPT a = At(DPT{r.x1, r.y1});
        const DPT b = At(DPT{r.x2, r.y2});
        r.x1 = a.x;
        r.y1 = a.y;
        r.x2 = b.x;
        r.y2 = b.y;
    }
    void operator()(CIRL& r) const {
        if (circles == Circles::kCentres) {
            Centre(r);
            return;
        }
        DPT s;
        DPT e;
        GetCircleSpt(&r, &s);
        GetCircleEpt(&r, &e);
        Centre(r);
        const DPT c{r.x, r.y};
        r.start = Direction(c, At(e));
        r.end = Direction(c, At(s));
    }
    // The arc, read from the ellipse's own axis, runs the other way round
    // the mirrored axis.
    void operator()(DAEN& r) const {
        Centre(r);
        r.tilt = Turned(r.tilt);
        const double start = r.start;
        r.start = -r.end;
        r.end = -start;
    }
    void operator()(S_WORD& r) const { Text(r); }
    void operator()(TEXT& r) const { Text(r); }
    void operator()(MTEXT& r) const { Text(r.head); }
    // A survey entry held in metres (factor 0.001) mirrors as the
    // millimetres it stands for.
    void Survey(DPT& p, double factor) const {
        const DPT mm = At(DPT{p.x / factor, p.y / factor});
        p = DPT{mm.x * factor, mm.y * factor};
    }
    // The arrowhead of a label or balloon is made of marks: its circles
    // move by their centres.
    void operator()(LABEL& r) const { Leader(r); }
    void operator()(BALLOON& r) const {
        Leader(r);
        Centre(r.circle);
    }

    // The point (x, y) of a point, circle or ellipse.
    template <typename R>
    void Centre(R& r) const {
        const DPT p = At(DPT{r.x, r.y});
        r.x = p.x;
        r.y = p.y;
    }

    // Corners c1 (upper left as the text reads) to c4 (lower left, where
    // it starts): readable, the corners exchange across the text so that
    // it reads on from the mirror image of its former end; in place, each
    // corner is mirrored where it is and the angle stays.
    template <typename T>
    void Text(T& r) const {
        const DPT m1 = At(r.c1);
        const DPT m2 = At(r.c2);
        const DPT m3 = At(r.c3);
        const DPT m4 = At(r.c4);
        if (texts == Texts::kInPlace) {
            r.c1 = m1;
            r.c2 = m2;
            r.c3 = m3;
            r.c4 = m4;
            return;
        }
        r.c1 = m2;
        r.c2 = m1;
        r.c3 = m4;
        r.c4 = m3;
        // Vertical writing runs from the foot of the text to its head.
        r.angle = (r.header.flags & kTextVertical) != 0 ? Direction(r.c3, r.c2) : Direction(r.c1, r.c2);
    }

    template <typename L>
    void Leader(L& r) const {
        workset_edit::Held(r.leader_points, r.leader_count, *this);
        Text(r.text);
        Mirror marks = With(Circles::kCentres, Texts::kInPlace);
        workset_edit::Visit(r.arrow, marks);
    }
};

// A single figure copied over its twin, which keeps its id.
template <typename R>
void Copy(const R& one, R& two) {
    const int32_t id = two.header.id;
    two = one;
    two.header.id = id;
}

template <typename T>
T& As(char* record) {
    return *reinterpret_cast<T*>(record);
}

// Block 2's record of `kind` (a copy of its block-1 twin) mirrored.
void MirrorElement(int kind, char* record, const Mirror& full) {
    using workset_edit::Positions;
    Mirror m = full;
    switch (kind) {
        case kObjStreet: {
            STREET& r = As<STREET>(record);
            Positions(kind, record, 2, m);
            r.param.angle = m.Turned(r.param.angle);
            return;
        }
        case kObjPillar: {
            PILLAR& r = As<PILLAR>(record);
            m(r.param.position);
            for (PILLAR_SIDE& side : r.outline) {
                if (r.circle_count != 0) {
                    for (CIRL& c : side.round.faces) m.Centre(c);
                    r.param.angle = 0.0;
                } else {
                    for (LINE& l : side.lines) m(l);
                    r.param.angle = Direction(DPT{side.lines[0].x1, side.lines[0].y1},
                                              DPT{side.lines[0].x2, side.lines[0].y2});
                }
            }
            m(r.point);  // the centre mark stays with its pillar
            workset_edit::LinesAndCircles(r, r.line_count, r.circle_count, m);
            return;
        }
        case kObjSteel: {
            STEEL& r = As<STEEL>(record);
            Positions(kind, record, 2, m);
            r.param.angle = m.Turned(r.param.angle);
            return;
        }
        case kObjSign: {
            SIGN& r = As<SIGN>(record);
            Positions(kind, record, 2, m);
            if (r.counts.line_count > 0)
                r.param.angle = Direction(DPT{r.lines[0].x1, r.lines[0].y1}, DPT{r.lines[0].x2, r.lines[0].y2});
            return;
        }
        case kObjLink: {
            // The insertion mirrors its y axis, the nested placements inside
            // it their x axis.
            LINK& r = As<LINK>(record);
            m(r.head.point);
            r.head.y_scale = -r.head.y_scale;
            r.head.angle = m.Turned(r.head.angle);
            auto nested = [&](OBJ_PARAM& h) {
                m(h.point);
                h.x_scale = -h.x_scale;
                h.angle = m.Turned(h.angle) + kPi;
            };
            auto level = [&](NEST_LEVEL& l) { workset_edit::Held(l.heads, l.head_count, nested); };
            workset_edit::Held(r.levels, r.level_count, level);
            return;
        }
        case kObjObject: {
            OBJECT& r = As<OBJECT>(record);
            Positions(kind, record, 2, m);
            r.head.y_scale = -r.head.y_scale;
            r.head.angle = m.Turned(r.head.angle);
            return;
        }
        case kObjKutai:
            // Block 2's body owns its outline frames: they mirror with it.
            Positions(kind, record, 1, m);
            return;
        case kObjSurvey:
        case kObjRebar:
        case kObjRebarDim:
        case kObjRebarMark: {
            Mirror marks = m.With(Circles::kCentres, Texts::kInPlace);
            Positions(kind, record, 2, marks);
            return;
        }
        case kObjSection:
        case kObjRoad: {
            Mirror inPlace = m.With(Circles::kArcs, Texts::kInPlace);
            Positions(kind, record, 2, inPlace);
            return;
        }
        case kObjClosoid: {
            CLOSOID& r = As<CLOSOID>(record);
            Positions(kind, record, 2, m);
            r.head.direction = m.Turned(r.head.direction);
            return;
        }
        default:
            Positions(kind, record, 2, m);
            return;
    }
}

// The element kinds in the order of the passes. Bitmaps and paper frames
// are never mirrored: the command keeps them out of its selection.
constexpr int kPasses[] = {kObjStreet,  kObjWall,     kObjPillar,   kObjArcObj,  kObjOpen,    kObjSteel,
                           kObjSign,    kObjHatch,    kObjLink,     kObjObject,  kObjMeasure, kObjMtext,
                           kObjStair,   kObjKutai,    kObjSpline,   kObjPoly,    kObjLabel,   kObjBalloon,
                           kObjContour, kObjSurvey,   kObjSection,  kObjRebar,   kObjRebarDim, kObjRebarMark,
                           kObjClosoid, kObjRoad};
static_assert(sizeof(kPasses) / sizeof(kPasses[0]) == kObjKinds - 2, "every kind but bitmaps and frames");

}  // namespace

DPT CMirrorCommand::MirrorPoint(DPT* axis, double angle, DPT* p) {
    if (p == nullptr) return DPT{};
    if (axis == nullptr) return *p;
    return Axis(*axis, angle).Reflect(*p);
}

DPT CMirrorCommand::MirrorPointAboutLine(LINE* axis, DPT* p) {
    if (p == nullptr) return DPT{};
    if (axis == nullptr) return *p;
    return ::MirrorPointAboutLine(*axis, *p);
}

int CMirrorCommand::MirrorBuffer(DPT* axis, double angle) {
    if (axis == nullptr) return 0;
    if (MirrorFigures(axis, angle) == kPagingFailed) return kPagingFailed;
    return MirrorObjects(axis, angle);
}

int CMirrorCommand::MirrorFigures(DPT* axis, double angle) {
    if (axis == nullptr) return 0;
    bool any = false;
    for (int k = 0; k < kWorkKinds; ++k) any = any || data.pos.count[k] > 0;
    if (!any) return 1;

    // Each block-2 figure becomes its block-1 twin mirrored, keeping its id.
    struct Twins : TwinVisitor {
        Mirror m;
        explicit Twins(const Mirror& mirror) : m(mirror) {}

        void operator()(const PTDT& one, PTDT& two) override {
            Copy(one, two);
            m(two);
        }
        // A single line's direction field lies in (−π/2, π/2].
        void operator()(const LINE& one, LINE& two) override {
            Copy(one, two);
            m(two);
            two.angle = two.x1 != two.x2 ? std::atan((two.y1 - two.y2) / (two.x1 - two.x2)) : kHalfPi;
        }
        void operator()(const CIRL& one, CIRL& two) override {
            Copy(one, two);
            m(two);
        }
        void operator()(const DAEN& one, DAEN& two) override {
            Copy(one, two);
            m(two);
        }
        void operator()(const S_WORD& one, S_WORD& two) override {
            Copy(one, two);
            m(two);
        }
    } twins{Mirror{Axis(*axis, angle), angle}};
    return VisitTwins(twins);
}

int CMirrorCommand::MirrorObjects(DPT* axis, double angle) {
    if (axis == nullptr) return 0;
    const Mirror m{Axis(*axis, angle), angle};
    for (const int k : kPasses) {
        const char* one = static_cast<const char*>(obj.blk1[k]);
        char* two = static_cast<char*>(obj.blk2[k]);
        if (one == nullptr || two == nullptr) continue;
        const size_t size = WorkObjRecordSize(k);
        for (int32_t i = 0; i < obj.num[k]; ++i) {
            char* twin = two + static_cast<size_t>(i) * size;
            CopyObjRecord(k, one + static_cast<size_t>(i) * size, twin);
            MirrorElement(k, twin, m);
        }
    }
    return 1;
}
