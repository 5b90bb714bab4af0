// A small drawing for the layer edit's operations and renumbering: two
// records of every element list and three single figures of every kind,
// whose layer fields are set by category, so that the record expected
// after an operation is built the same way with the categories' layers
// (and attributes) that the operation should leave.
//
// The categories (what each list's fields are is written out below, list
// by list):
//  - core: figures that decide a delete, that the exchange, the move and
//    the attribute change walk and that the renumbering renumbers;
//  - second: one core figure of each record on the record's other layer;
//  - walked: figures walked but neither deciding nor renumbered (guide
//    frames, label heads, bar hooks, body sub-blocks, ...);
//  - walked_setting: the paper frame's layer setting (walked, renumbered);
//  - moved: layers only the move changes (placements, unused section slots);
//  - moved_renumbered: own layers and settings the move and the
//    renumbering change (pillars, walls, steel, surveys, sections, bars);
//  - renumbered: own layers only the renumbering changes (grid, body);
//  - untouched: fields no operation reaches (always on layer kA).
//
// Record 0 has its core on kA and its second on kB, record 1 its core on kC
// and its second on kB; everything else of both lies on kA. Record 0's
// walls, pillars and openings are straight, record 1's are round.
#pragma once

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "pick_fixture.h"
#include "records/annotation.h"
#include "records/blocks.h"
#include "records/civil.h"
#include "records/outside_lists.h"
#include "records/structural.h"

namespace two_layer {

constexpr int kA = 2;
constexpr int kB = 5;
constexpr int kC = 3;
constexpr int kT = 4;  // the attribute change's target layer

constexpr int32_t kColour = 0x112233;
constexpr uint8_t kKind = 1;
constexpr uint8_t kWidth = 2;

// The layer and attributes of a figure header.
struct Look {
    int layer;
    int32_t colour = kColour;
    uint8_t kind = kKind;
    uint8_t width = kWidth;
};

struct Plan {
    Look core;
    Look second;
    Look walked;
    int walked_setting;
    int moved;
    int moved_renumbered;
    int renumbered;
};

inline Plan First() { return Plan{{kA}, {kB}, {kA}, kA, kA, kA, kA}; }
inline Plan Second() { return Plan{{kC}, {kB}, {kA}, kA, kA, kA, kA}; }

// How much of a look a header takes: a figure all of it, a point its
// layer and colour, a point of a placed block its width too.
enum class Shape { kFigure, kPoint, kBlockPoint };

inline void Paint(H_FIG& h, const Look& l, Shape shape = Shape::kFigure) {
    h.layer = static_cast<int16_t>(l.layer);
    h.colour = l.colour;
    h.line_kind = shape == Shape::kFigure ? l.kind : kKind;
    h.line_width = shape == Shape::kPoint ? kWidth : l.width;
}
inline void Paint(H_WRD& h, const Look& l) {
    h.layer = static_cast<int16_t>(l.layer);
    h.colour = l.colour;
}

inline const Look kUntouched{kA};

inline LINE LineOn(const Look& l, double x = 0) {
    LINE r{};
    Paint(r.header, l);
    r.x1 = x;
    r.x2 = x + 10;
    r.length = 10;
    return r;
}
inline CIRL CircleOn(const Look& l) {
    CIRL r{};
    Paint(r.header, l);
    r.radius = 5;
    return r;
}
inline PTDT PointOn(const Look& l, Shape shape = Shape::kPoint) {
    PTDT r{};
    Paint(r.header, l, shape);
    r.size = 1;
    return r;
}
inline DAEN EllipseOn(const Look& l) {
    DAEN r{};
    Paint(r.header, l);
    r.axis_x = 4;
    r.axis_y = 2;
    return r;
}
inline TEXT ItemOn(const Look& l) {
    TEXT r{};
    Paint(r.header, l);
    r.height = 2;
    r.text[0] = 'T';
    return r;
}
inline S_WORD WordOn(const Look& l) {
    S_WORD r{};
    Paint(r.header, l);
    r.height = 2;
    r.text[0] = 'W';
    return r;
}

// The records of every element list, their arrays held here.
class Drawing {
public:
    // `plan(list, record)` gives the plan of record 0 or 1 of a list (the
    // list numbers of the layer edit's table, 1 to 27).
    template <typename PlanOf>
    explicit Drawing(PlanOf plan) {
        for (int r = 0; r < 2; ++r) Add(r, [&](int list) { return plan(list, r); });
    }
    Drawing() : Drawing([](int, int r) { return r == 0 ? First() : Second(); }) {}
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    std::vector<STREET> grids;
    std::vector<PILLAR> pillars;
    std::vector<WALL> walls;
    std::vector<OPEN> openings;
    std::vector<STEEL> steels;
    std::vector<ARCOBJ> fittings;
    std::vector<SIGN> signs;
    std::vector<HATCH> hatchings;
    std::vector<OBJECT> objects;
    std::vector<LINK> links;  // in the opposite order of the objects
    std::vector<OBJECT> masters;
    std::vector<STAIR> stairs;
    std::vector<KUTAI> bodies;
    std::vector<MTEXT> mtexts;
    std::vector<MEASURE> measures;
    std::vector<BMPDATA> bitmaps;
    std::vector<SPLN> splines;
    std::vector<POLY> polylines;
    std::vector<LABEL> labels;
    std::vector<BALLOON> balloons;
    std::vector<CONTOUR> contours;
    std::vector<SURVEY> surveys;
    std::vector<SECTION> sections;
    std::vector<PAPER_FRAME> frames;
    std::vector<RCBONE> bars;
    std::vector<RCBMSR> bar_dimensions;
    std::vector<RCBSIGN> bar_marks;
    std::vector<CLOSOID> clothoids;
    std::vector<ROAD> roads;

    // Arrays that stay where they are for the drawing's life.
    template <typename T>
    T* Hold(std::vector<T> v) {
        held_.emplace_back(v.size() * sizeof(T));
        if (!v.empty()) std::memcpy(held_.back().data(), v.data(), v.size() * sizeof(T));
        return reinterpret_cast<T*>(held_.back().data());
    }

    // Records built alone, for the lists' own appends.
    STREET Grid(const Plan& p);
    PILLAR Pillar(const Plan& p, bool round);
    WALL Wall(const Plan& p, bool round);
    OPEN Opening(const Plan& p, bool round);
    STEEL Steel(const Plan& p);
    ARCOBJ Fitting(const Plan& p);
    SIGN Sign(const Plan& p);
    HATCH Hatch(const Plan& p, const Look& frame);
    OBJECT Object(const Plan& p, int number);
    LINK Link(const OBJECT& o, const Plan& p);
    STAIR Stair(const Plan& p);
    KUTAI Body(const Plan& p);
    MTEXT Mtext(const Plan& p);
    MEASURE Measure(const Plan& p);
    BMPDATA Bitmap(const Plan& p);
    SPLN Spline(const Plan& p);
    POLY Polyline(const Plan& p);
    LABEL Label(const Plan& p);
    BALLOON Balloon(const Plan& p);
    CONTOUR Contour(const Plan& p);
    SURVEY Survey(const Plan& p);
    SECTION Section(const Plan& p);
    PAPER_FRAME Frame(const Plan& p);
    RCBONE Bar(const Plan& p);
    RCBMSR BarDimension(const Plan& p);
    RCBSIGN BarMark(const Plan& p);
    CLOSOID Clothoid(const Plan& p);
    ROAD Road(const Plan& p);

private:
    template <typename PlanOf>
    void Add(int r, PlanOf plan);

    std::deque<std::vector<char>> held_;
};

template <typename PlanOf>
void Drawing::Add(int r, PlanOf plan) {
    const bool round = r == 1;
    grids.push_back(Grid(plan(1)));
    pillars.push_back(Pillar(plan(2), round));
    walls.push_back(Wall(plan(3), round));
    openings.push_back(Opening(plan(4), round));
    steels.push_back(Steel(plan(5)));
    fittings.push_back(Fitting(plan(6)));
    signs.push_back(Sign(plan(7)));
    hatchings.push_back(Hatch(plan(8), plan(8).walked));
    objects.push_back(Object(plan(9), r + 1));
    links.insert(links.begin(), Link(objects.back(), plan(9)));
    if (r == 0) {
        // A master whose figures and head lie on kA: no operation reaches it.
        OBJECT master{};
        master.head.layer = kA;
        master.counts.line_count = 1;
        master.lines = Hold<LINE>({LineOn(kUntouched)});
        masters.push_back(master);
    }
    stairs.push_back(Stair(plan(10)));
    bodies.push_back(Body(plan(11)));
    mtexts.push_back(Mtext(plan(12)));
    measures.push_back(Measure(plan(13)));
    bitmaps.push_back(Bitmap(plan(14)));
    splines.push_back(Spline(plan(15)));
    polylines.push_back(Polyline(plan(16)));
    labels.push_back(Label(plan(17)));
    balloons.push_back(Balloon(plan(18)));
    contours.push_back(Contour(plan(19)));
    surveys.push_back(Survey(plan(20)));
    sections.push_back(Section(plan(21)));
    frames.push_back(Frame(plan(22)));
    bars.push_back(Bar(plan(23)));
    bar_dimensions.push_back(BarDimension(plan(24)));
    bar_marks.push_back(BarMark(plan(25)));
    clothoids.push_back(Clothoid(plan(26)));
    roads.push_back(Road(plan(27)));
}

// Grid: its figures are core; its own layer is renumbered only.
inline STREET Drawing::Grid(const Plan& p) {
    STREET g{};
    g.param.layer = static_cast<int16_t>(p.renumbered);
    g.point_count = 1;
    g.points[0] = PointOn(p.core);
    g.line_count = 2;
    g.lines[0] = LineOn(p.core);
    g.lines[1] = LineOn(p.second);
    g.circle_count = 1;
    g.circles[0] = CircleOn(p.core);
    g.text_count = 1;
    g.texts[0] = ItemOn(p.core);
    // Beyond the counts: never read.
    g.lines[2] = LineOn(kUntouched);
    return g;
}

// Pillar: the outline sides (four lines a side, or two circles and two
// lines for a round pillar) and the centre point are walked; its lines
// and circles core; its own layer moved and renumbered.
inline PILLAR Drawing::Pillar(const Plan& p, bool round) {
    PILLAR r{};
    r.param.layer = static_cast<int16_t>(p.moved_renumbered);
    for (PILLAR_SIDE& side : r.outline) {
        if (round) {
            side.round.faces[0] = side.round.faces[1] = CircleOn(p.walked);
            side.round.caps[0] = side.round.caps[1] = LineOn(p.walked);
        } else {
            for (LINE& l : side.lines) l = LineOn(p.walked);
        }
    }
    r.point_flag = 1;
    r.point = PointOn(p.walked);
    r.line_count = 2;
    r.lines[0] = LineOn(p.core);
    r.lines[1] = LineOn(p.second);
    r.circle_count = round ? 1 : 0;
    r.circles[0] = round ? CircleOn(p.core) : CircleOn(kUntouched);
    return r;
}

template <typename Side>
void GuideSides(Side (&sides)[2], const Look& l, bool round) {
    for (Side& side : sides) {
        if (round) {
            side.arc.faces[0] = side.arc.faces[1] = CircleOn(l);
            side.arc.caps[0] = side.arc.caps[1] = LineOn(l);
        } else {
            for (LINE& line : side.straight.lines) line = LineOn(l);
        }
    }
}

// Wall: the guide frame walked, lines and circles core, own layer moved
// and renumbered.
inline WALL Drawing::Wall(const Plan& p, bool round) {
    WALL w{};
    w.param.layer = static_cast<int16_t>(p.moved_renumbered);
    GuideSides(w.frame, p.walked, round);
    w.line_count = 2;
    w.lines[0] = LineOn(p.core);
    w.lines[1] = LineOn(p.second);
    w.circle_count = round ? 1 : 0;
    w.circles[0] = round ? CircleOn(p.core) : CircleOn(kUntouched);
    return w;
}

// Opening: as a wall without a layer of its own.
inline OPEN Drawing::Opening(const Plan& p, bool round) {
    OPEN o{};
    GuideSides(o.frame, p.walked, round);
    o.param.sill = 1;
    o.line_count = 2;
    o.lines[0] = LineOn(p.core);
    o.lines[1] = LineOn(p.second);
    o.circle_count = round ? 1 : 0;
    o.circles[0] = round ? CircleOn(p.core) : CircleOn(kUntouched);
    return o;
}

inline STEEL Drawing::Steel(const Plan& p) {
    STEEL s{};
    s.param.layer = static_cast<int16_t>(p.moved_renumbered);
    s.counts.line_count = 2;
    s.lines[0] = LineOn(p.core);
    s.lines[1] = LineOn(p.second);
    s.counts.circle_count = 1;
    s.circles[0] = CircleOn(p.core);
    return s;
}

inline ARCOBJ Drawing::Fitting(const Plan& p) {
    ARCOBJ a{};
    a.counts.line_count = 2;
    a.lines[0] = LineOn(p.core);
    a.lines[1] = LineOn(p.second);
    a.counts.circle_count = 1;
    a.circles[0] = CircleOn(p.core);
    return a;
}

inline SIGN Drawing::Sign(const Plan& p) {
    SIGN s{};
    s.counts.line_count = 2;
    s.lines[0] = LineOn(p.core);
    s.lines[1] = LineOn(p.second);
    s.counts.circle_count = 1;
    s.circles[0] = CircleOn(p.core);
    s.counts.text_count = 1;
    s.texts[0] = ItemOn(p.core);
    return s;
}

// Hatching: the pattern is core; the frame lines and circles take `frame`
// (walked in the hatching list, core inside a placed object).
inline HATCH Drawing::Hatch(const Plan& p, const Look& frame) {
    HATCH h{};
    h.head.pattern = 1;
    h.boundary_line_count = 1;
    h.boundary_lines = Hold<LINE>({LineOn(frame)});
    h.boundary_circle_count = 1;
    h.boundary_circles = Hold<CIRL>({CircleOn(frame)});
    h.point_count = 1;
    h.points = Hold<PTDT>({PointOn(p.core)});
    h.line_count = 2;
    h.lines = Hold<LINE>({LineOn(p.core), LineOn(p.second)});
    h.circle_count = 1;
    h.circles = Hold<CIRL>({CircleOn(p.core)});
    h.ellipse_count = 1;
    h.ellipses = Hold<DAEN>({EllipseOn(p.core)});
    return h;
}

inline MEASURE Drawing::Measure(const Plan& p) {
    MEASURE m{};
    m.kind = 500;
    m.point_count = 1;
    m.points[0] = PointOn(p.core);
    m.line_count = 2;
    m.lines[0] = LineOn(p.core);
    m.lines[1] = LineOn(p.second);
    m.circle_count = 1;
    m.circles[0] = CircleOn(p.core);
    m.text_count = 1;
    m.texts[0] = ItemOn(p.core);
    return m;
}

// The arrow of a label or balloon is core.
inline void ArrowOn(ARROW& a, const Plan& p) {
    a.point_count = 1;
    a.points[0] = PointOn(p.core);
    a.line_count = 2;
    a.lines[0] = LineOn(p.core);
    a.lines[1] = LineOn(p.second);
    a.circle_count = 1;
    a.circles[0] = CircleOn(p.core);
}

// Label: its own header and text walked, its arrow core.
inline LABEL Drawing::Label(const Plan& p) {
    LABEL l{};
    Paint(l.header, p.walked);
    l.leader_count = 2;
    l.leader_points = Hold<DPT>({{0, 0}, {10, 10}});
    l.text = WordOn(p.walked);
    ArrowOn(l.arrow, p);
    return l;
}

// Balloon: its own header, circle and text walked, its arrow core.
inline BALLOON Drawing::Balloon(const Plan& p) {
    BALLOON b{};
    Paint(b.header, p.walked);
    b.leader_count = 2;
    b.leader_points = Hold<DPT>({{0, 0}, {10, 10}});
    b.circle = CircleOn(p.walked);
    b.text = WordOn(p.walked);
    ArrowOn(b.arrow, p);
    return b;
}

// Placed object: every figure core, its points taking the block point's
// share of the attributes; its labels and balloons as in their lists, its
// hatchings with their frames core; its placement layer moved.
inline OBJECT Drawing::Object(const Plan& p, int number) {
    OBJECT o{};
    std::snprintf(o.head.name, sizeof o.head.name, "BLOCK%d", number);
    o.head.reg_no = 1;
    o.head.obj_no = number;
    o.head.layer = static_cast<int16_t>(p.moved);
    o.head.colour = -1;
    o.head.x_scale = o.head.y_scale = 1;
    o.counts = OBJ_COUNT{1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    o.points = Hold<PTDT>({PointOn(p.core, Shape::kBlockPoint)});
    o.lines = Hold<LINE>({LineOn(p.core), LineOn(p.second)});
    o.circles = Hold<CIRL>({CircleOn(p.core)});
    o.ellipses = Hold<DAEN>({EllipseOn(p.core)});
    o.texts = Hold<S_WORD>({WordOn(p.core)});
    SPLN spline{};
    Paint(spline.header, p.core);
    o.splines = Hold<SPLN>({spline});
    POLY poly{};
    Paint(poly.header, p.core);
    o.polylines = Hold<POLY>({poly});
    o.labels = Hold<LABEL>({Label(p)});
    o.balloons = Hold<BALLOON>({Balloon(p)});
    o.measures = Hold<MEASURE>({Measure(p)});
    o.hatchings = Hold<HATCH>({Hatch(p, p.core)});
    return o;
}

// The insert link of a placed object: its head and two nested heads moved.
inline LINK Drawing::Link(const OBJECT& o, const Plan& p) {
    LINK link{};
    link.head = o.head;
    OBJ_PARAM nested = o.head;
    nested.layer = static_cast<int16_t>(p.moved);
    NEST_LEVEL level{};
    level.head_count = 2;
    level.heads = Hold<OBJ_PARAM>({nested, nested});
    link.level_count = 1;
    link.levels = Hold<NEST_LEVEL>({level});
    return link;
}

inline STAIR Drawing::Stair(const Plan& p) {
    STAIR s{};
    s.line_count = 2;
    s.lines = Hold<LINE>({LineOn(p.core), LineOn(p.second)});
    s.circle_count = 1;
    s.circles = Hold<CIRL>({CircleOn(p.core)});
    return s;
}

// Body: its two sub-blocks walked, its lines and circles core, its head
// layer renumbered only.
inline KUTAI Drawing::Body(const Plan& p) {
    KUTAI k{};
    k.head.layer = static_cast<int16_t>(p.renumbered);
    for (FRM_KTI& frame : k.frames) {
        frame.line_count = 1;
        frame.lines = Hold<LINE>({LineOn(p.walked)});
        frame.circle_count = 1;
        frame.circles = Hold<CIRL>({CircleOn(p.walked)});
    }
    k.line_count = 2;
    k.lines[0] = LineOn(p.core);
    k.lines[1] = LineOn(p.second);
    k.circle_count = 1;
    k.circles[0] = CircleOn(p.core);
    return k;
}

// The lists of one header each: the header is core.
inline MTEXT Drawing::Mtext(const Plan& p) {
    MTEXT m{};
    Paint(m.head.header, p.core);
    m.head.text_bytes = 3;
    m.text = Hold<char>({'A', 'B', 0});
    return m;
}
inline BMPDATA Drawing::Bitmap(const Plan& p) {
    BMPDATA b{};
    Paint(b.header, p.core);
    return b;
}
inline SPLN Drawing::Spline(const Plan& p) {
    SPLN s{};
    Paint(s.header, p.core);
    s.count = 3;
    s.points = Hold<DPT>({{0, 0}, {10, 0}, {10, 10}});
    return s;
}
inline POLY Drawing::Polyline(const Plan& p) {
    POLY s{};
    Paint(s.header, p.core);
    s.count = 2;
    s.points = Hold<DPT>({{0, 0}, {10, 0}});
    return s;
}
inline CONTOUR Drawing::Contour(const Plan& p) {
    CONTOUR c{};
    Paint(c.head.header, p.core);
    c.head.vertex_count = 2;
    c.vertices = Hold<CONTOUR_VERTEX>({CONTOUR_VERTEX{0, {0, 0}}, CONTOUR_VERTEX{0, {10, 0}}});
    return c;
}
inline CLOSOID Drawing::Clothoid(const Plan& p) {
    CLOSOID c{};
    Paint(c.head.header, p.core);
    c.head.point_count = 2;
    c.points = Hold<DPT>({{0, 0}, {10, 1}});
    return c;
}

// Road: its header core; its stations, polylines and arcs untouched.
inline ROAD Drawing::Road(const Plan& p) {
    ROAD r{};
    Paint(r.head.header, p.core);
    ROAD_STATION station{};
    station.label = ItemOn(kUntouched);
    r.head.station_count = 1;
    r.stations = Hold<ROAD_STATION>({station});
    POLY poly{};
    Paint(poly.header, kUntouched);
    r.polyline_count = 1;
    r.polylines = Hold<POLY>({poly});
    r.arc_count = 1;
    r.arcs = Hold<CIRL>({CircleOn(kUntouched)});
    return r;
}

// Survey: the figures of its point core, its two settings moved and
// renumbered.
inline SURVEY Drawing::Survey(const Plan& p) {
    SURVEY s{};
    s.head.text_layer = p.moved_renumbered;
    s.head.figure_layer = p.moved_renumbered;
    s.head.point_count = 1;
    PT_SRV point{};
    point.name[0] = 'P';
    s.points = Hold<PT_SRV>({point});
    SRV_FIG f{};
    f.point_count = 1;
    f.points[0] = PointOn(p.core);
    f.line_count = 2;
    f.lines[0] = LineOn(p.core);
    f.lines[1] = LineOn(p.second);
    f.circle_count = 1;
    f.circles[0] = CircleOn(p.core);
    f.text_count = 1;
    f.texts[0] = WordOn(p.core);
    s.figures = Hold<SRV_FIG>({f});
    return s;
}

// Cross-section: slot 0 in use, the others not. Its figures and those of
// slot 0 are core, those of slot 1 untouched; the three attribute sets and
// slot 0's are moved and renumbered, the unused slots' moved only.
inline SECTION Drawing::Section(const Plan& p) {
    SECTION s{};
    s.head.scale_style.layer = p.moved_renumbered;
    s.head.table_style.layer = p.moved_renumbered;
    s.head.legend_style.layer = p.moved_renumbered;
    for (int k = 0; k < kSectionPens; ++k) s.head.pens[k].layer = k == 0 ? p.moved_renumbered : p.moved;
    s.line_count = 2;
    s.lines = Hold<LINE>({LineOn(p.core), LineOn(p.second)});
    s.text_count = 1;
    s.texts = Hold<S_WORD>({WordOn(p.core)});
    s.table_line_count = 1;
    s.table_lines = Hold<LINE>({LineOn(p.core)});
    s.table_text_count = 1;
    s.table_texts = Hold<S_WORD>({WordOn(p.core)});
    s.blocks[0].used = 1;
    s.blocks[0].line_count = 1;
    s.blocks[0].lines = Hold<LINE>({LineOn(p.core)});
    s.blocks[0].text_count = 1;
    s.blocks[0].texts = Hold<S_WORD>({WordOn(p.core)});
    s.blocks[1].used = 0;
    s.blocks[1].line_count = 1;
    s.blocks[1].lines = Hold<LINE>({LineOn(kUntouched)});
    s.blocks[1].text_count = 1;
    s.blocks[1].texts = Hold<S_WORD>({WordOn(kUntouched)});
    return s;
}

// Paper frame: its layer setting walked and renumbered, its figures core.
inline PAPER_FRAME Drawing::Frame(const Plan& p) {
    PAPER_FRAME f{};
    f.layer = p.walked_setting;
    f.line_count = 2;
    f.lines[0] = LineOn(p.core);
    f.lines[1] = LineOn(p.second);
    f.text_count = 1;
    f.texts[0] = WordOn(p.core);
    return f;
}

// Bar: its item's hooks walked, the item's figures core, its own layer
// moved and renumbered, its own frame figures untouched.
inline RCBONE Drawing::Bar(const Plan& p) {
    RCBONE b{};
    b.head.layer = static_cast<int16_t>(p.moved_renumbered);
    b.line_count = 1;
    b.lines = Hold<LINE>({LineOn(kUntouched)});
    b.circle_count = 1;
    b.circles = Hold<CIRL>({CircleOn(kUntouched)});
    RCB_ITEM item{};
    for (RCB_HOOK* hook : {&item.start, &item.end}) {
        hook->line = LineOn(p.walked);
        hook->circle = CircleOn(p.walked);
    }
    item.point_count = 1;
    item.points[0] = PointOn(p.core);
    item.line_count = 2;
    item.lines[0] = LineOn(p.core);
    item.lines[1] = LineOn(p.second);
    item.circle_count = 1;
    item.circles[0] = CircleOn(p.core);
    b.item_count = 1;
    b.items = Hold<RCB_ITEM>({item});
    return b;
}

inline RCBMSR Drawing::BarDimension(const Plan& p) {
    RCBMSR m{};
    m.layer = p.moved_renumbered;
    m.point_count = 1;
    m.points[0] = PointOn(p.core);
    m.line_count = 2;
    m.lines[0] = LineOn(p.core);
    m.lines[1] = LineOn(p.second);
    m.circle_count = 1;
    m.circles[0] = CircleOn(p.core);
    m.text_count = 1;
    m.texts[0] = ItemOn(p.core);
    return m;
}

inline RCBSIGN Drawing::BarMark(const Plan& p) {
    RCBSIGN m{};
    m.layer = p.moved_renumbered;
    m.line_count = 2;
    m.lines[0] = LineOn(p.core);
    m.lines[1] = LineOn(p.second);
    m.circle_count = 1;
    m.circles[0] = CircleOn(p.core);
    m.text_count = 1;
    m.texts[0] = ItemOn(p.core);
    return m;
}

// ---------------------------------------------------------------- images

// A record as bytes with its arrays after it and its pointers left out,
// so that two records compare equal exactly when their contents do.
class Image {
public:
    template <typename T>
    void Raw(const T& r) {
        bytes.append(reinterpret_cast<const char*>(&r), sizeof(T));
    }
    // A record's bytes with the pointer fields given zeroed (by their
    // offsets: the records are packed).
    template <typename T, typename... P>
    void Head(const T& r, P T::*... pointers) {
        const size_t at = bytes.size();
        Raw(r);
        const char* base = reinterpret_cast<const char*>(&r);
        ((bytes.replace(at + static_cast<size_t>(reinterpret_cast<const char*>(&(r.*pointers)) - base), sizeof(P),
                        sizeof(P), '\0')),
         ...);
    }
    template <typename T>
    void Array(const T* a, long n) {
        if (a == nullptr || n <= 0) return;
        for (long k = 0; k < n; ++k) Add(a[k]);
    }

    void Add(const STREET& r) { Raw(r); }
    void Add(const PILLAR& r) { Raw(r); }
    void Add(const WALL& r) { Raw(r); }
    void Add(const OPEN& r) { Raw(r); }
    void Add(const STEEL& r) { Raw(r); }
    void Add(const ARCOBJ& r) { Raw(r); }
    void Add(const SIGN& r) { Raw(r); }
    void Add(const MEASURE& r) { Raw(r); }
    void Add(const PAPER_FRAME& r) { Raw(r); }
    void Add(const RCBMSR& r) { Raw(r); }
    void Add(const RCBSIGN& r) { Raw(r); }
    void Add(const RCB_ITEM& r) { Raw(r); }
    void Add(const PTDT& r) { Raw(r); }
    void Add(const LINE& r) { Raw(r); }
    void Add(const CIRL& r) { Raw(r); }
    void Add(const DAEN& r) { Raw(r); }
    void Add(const S_WORD& r) { Raw(r); }
    void Add(const DPT& r) { Raw(r); }
    void Add(const OBJ_PARAM& r) { Raw(r); }
    void Add(const PT_SRV& r) { Raw(r); }
    void Add(const SRV_FIG& r) { Raw(r); }
    void Add(const ROAD_STATION& r) { Raw(r); }
    void Add(const CONTOUR_VERTEX& r) { Raw(r); }
    void Add(char c) { bytes.push_back(c); }
    void Add(const HATCH& r) {
        Head(r, &HATCH::boundary_lines, &HATCH::boundary_circles, &HATCH::points, &HATCH::lines, &HATCH::circles,
             &HATCH::ellipses);
        Array(r.boundary_lines, r.boundary_line_count);
        Array(r.boundary_circles, r.boundary_circle_count);
        Array(r.points, r.point_count);
        Array(r.lines, r.line_count);
        Array(r.circles, r.circle_count);
        Array(r.ellipses, r.ellipse_count);
    }
    void Add(const SPLN& r) {
        Head(r, &SPLN::points);
        Array(r.points, r.count);
    }
    void Add(const POLY& r) {
        Head(r, &POLY::points);
        Array(r.points, r.count);
    }
    void Add(const LABEL& r) {
        Head(r, &LABEL::leader_points);
        Array(r.leader_points, r.leader_count);
    }
    void Add(const BALLOON& r) {
        Head(r, &BALLOON::leader_points);
        Array(r.leader_points, r.leader_count);
    }
    void Add(const OBJECT& r) {
        Head(r, &OBJECT::points, &OBJECT::lines, &OBJECT::circles, &OBJECT::ellipses, &OBJECT::texts,
             &OBJECT::splines, &OBJECT::polylines, &OBJECT::labels, &OBJECT::balloons, &OBJECT::measures,
             &OBJECT::hatchings);
        const OBJ_COUNT& n = r.counts;
        Array(r.points, n.point_count);
        Array(r.lines, n.line_count);
        Array(r.circles, n.circle_count);
        Array(r.ellipses, n.ellipse_count);
        Array(r.texts, n.text_count);
        Array(r.splines, n.spline_count);
        Array(r.polylines, n.polyline_count);
        Array(r.labels, n.label_count);
        Array(r.balloons, n.balloon_count);
        Array(r.measures, n.measure_count);
        Array(r.hatchings, n.hatch_count);
    }
    void Add(const NEST_LEVEL& r) {
        Head(r, &NEST_LEVEL::heads);
        Array(r.heads, r.head_count);
    }
    void Add(const LINK& r) {
        Head(r, &LINK::levels);
        Array(r.levels, r.level_count);
    }
    void Add(const STAIR& r) {
        Head(r, &STAIR::lines, &STAIR::circles);
        Array(r.lines, r.line_count);
        Array(r.circles, r.circle_count);
    }
    void Add(const KUTAI& r) {
        KUTAI copy = r;
        for (FRM_KTI& f : copy.frames) f.lines = nullptr, f.circles = nullptr;
        Raw(copy);
        for (const FRM_KTI& f : r.frames) {
            Array(f.lines, f.line_count);
            Array(f.circles, f.circle_count);
        }
    }
    void Add(const MTEXT& r) {
        Head(r, &MTEXT::text);
        Array(r.text, r.head.text_bytes);
    }
    void Add(const BMPDATA& r) { Head(r, &BMPDATA::palette, &BMPDATA::pixels); }
    void Add(const CONTOUR& r) {
        Head(r, &CONTOUR::vertices);
        Array(r.vertices, r.head.vertex_count);
    }
    void Add(const CLOSOID& r) {
        Head(r, &CLOSOID::points);
        Array(r.points, r.head.point_count);
    }
    void Add(const SURVEY& r) {
        Head(r, &SURVEY::points, &SURVEY::figures);
        Array(r.points, r.head.point_count);
        Array(r.figures, r.head.point_count);
    }
    void Add(const SECTION& r) {
        SECTION copy = r;
        copy.rows = nullptr;
        copy.lines = copy.table_lines = nullptr;
        copy.texts = copy.table_texts = nullptr;
        for (PROFILE_BLOCK& b : copy.blocks) b.lines = nullptr, b.texts = nullptr;
        Raw(copy);
        Array(r.lines, r.line_count);
        Array(r.texts, r.text_count);
        Array(r.table_lines, r.table_line_count);
        Array(r.table_texts, r.table_text_count);
        for (const PROFILE_BLOCK& b : r.blocks) {
            Array(b.lines, b.line_count);
            Array(b.texts, b.text_count);
        }
    }
    void Add(const RCBONE& r) {
        Head(r, &RCBONE::lines, &RCBONE::circles, &RCBONE::items);
        Array(r.lines, r.line_count);
        Array(r.circles, r.circle_count);
        Array(r.items, r.item_count);
    }
    void Add(const ROAD& r) {
        Head(r, &ROAD::stations, &ROAD::polylines, &ROAD::arcs);
        Array(r.stations, r.head.station_count);
        Array(r.polylines, r.polyline_count);
        Array(r.arcs, r.arc_count);
    }

    std::string bytes;
};

template <typename T>
std::string ImageOf(const T* records, long n) {
    Image image;
    image.Array(records, n);
    return image.bytes;
}
template <typename T>
std::string ImageOf(const std::vector<T>& records) {
    return ImageOf(records.data(), static_cast<long>(records.size()));
}

// Where the first difference of two images lies, for a failure's message.
inline std::string FirstDifference(const std::string& got, const std::string& want) {
    if (got.size() != want.size()) {
        return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size());
    }
    for (size_t k = 0; k < got.size(); ++k) {
        if (got[k] != want[k]) return "first difference at byte " + std::to_string(k);
    }
    return "equal";
}

// ---------------------------------------------------------------- fixture

constexpr int kLists = 27;

// The drawing installed into the lists (which point at its records until
// the case ends) and three single figures of every kind in the store, on
// kA, kB and kC.
class TwoLayerTest : public PickFixture {
protected:
    void Install(Drawing& d) {
        UseGrids(d.grids);
        Use<CPillarList>(d.pillars);
        Use<CWallList>(d.walls);
        Use<COpenwallList>(d.openings);
        Use<CSteelList>(d.steels);
        Use<CArcObjList>(d.fittings);
        Use<CSignList>(d.signs);
        Use<CHatchingList>(d.hatchings);
        UseBlocks(d.objects, d.links);
        UseMasters(d.masters);
        Use<CStairList>(d.stairs);
        Use<CKutaiList>(d.bodies);
        Use<CMtextList>(d.mtexts);
        Use<CMeasureList>(d.measures);
        Use<CBitmapList>(d.bitmaps);
        Use<CSplineList>(d.splines);
        Use<CPolyList>(d.polylines);
        Use<CLabelList>(d.labels);
        Use<CBalloonList>(d.balloons);
        Use<CIsoLineList>(d.contours);
        Use<CSurveyPtList>(d.surveys);
        Use<CCrossList>(d.sections);
        Use<CSheetFrameList>(d.frames);
        Use<CRebarList>(d.bars);
        Use<CRebarDimList>(d.bar_dimensions);
        Use<CRebarMarkList>(d.bar_marks);
        Use<CClosoidList>(d.clothoids);
        Use<CRouteList>(d.roads);
    }

    // The image of list `list` (1 to 27) as the lists hold it now; the
    // placed objects with their links and the masters.
    static std::string LiveImage(int list) {
        switch (list) {
            case 1: return ImageOf(CStreetList::data, CStreetList::No);
            case 2: return ImageOf(CPillarList::data, CPillarList::No);
            case 3: return ImageOf(CWallList::data, CWallList::No);
            case 4: return ImageOf(COpenwallList::data, COpenwallList::No);
            case 5: return ImageOf(CSteelList::data, CSteelList::No);
            case 6: return ImageOf(CArcObjList::data, CArcObjList::No);
            case 7: return ImageOf(CSignList::data, CSignList::No);
            case 8: return ImageOf(CHatchingList::data, CHatchingList::No);
            case 9:
                return ImageOf(CObjectList::data, CObjectList::No) + ImageOf(CObjectList::insert, CObjectList::No) +
                       ImageOf(CObjectList::master, CObjectList::no_mstr);
            case 10: return ImageOf(CStairList::data, CStairList::No);
            case 11: return ImageOf(CKutaiList::data, CKutaiList::No);
            case 12: return ImageOf(CMtextList::data, CMtextList::No);
            case 13: return ImageOf(CMeasureList::data, CMeasureList::No);
            case 14: return ImageOf(CBitmapList::data, CBitmapList::No);
            case 15: return ImageOf(CSplineList::data, CSplineList::No);
            case 16: return ImageOf(CPolyList::data, CPolyList::No);
            case 17: return ImageOf(CLabelList::data, CLabelList::No);
            case 18: return ImageOf(CBalloonList::data, CBalloonList::No);
            case 19: return ImageOf(CIsoLineList::data, CIsoLineList::No);
            case 20: return ImageOf(CSurveyPtList::data, CSurveyPtList::No);
            case 21: return ImageOf(CCrossList::data, CCrossList::No);
            case 22: return ImageOf(CSheetFrameList::data, CSheetFrameList::No);
            case 23: return ImageOf(CRebarList::data, CRebarList::No);
            case 24: return ImageOf(CRebarDimList::data, CRebarDimList::No);
            case 25: return ImageOf(CRebarMarkList::data, CRebarMarkList::No);
            case 26: return ImageOf(CClosoidList::data, CClosoidList::No);
            default: return ImageOf(CRouteList::data, CRouteList::No);
        }
    }
    static std::string ImageIn(const Drawing& d, int list) {
        switch (list) {
            case 1: return ImageOf(d.grids);
            case 2: return ImageOf(d.pillars);
            case 3: return ImageOf(d.walls);
            case 4: return ImageOf(d.openings);
            case 5: return ImageOf(d.steels);
            case 6: return ImageOf(d.fittings);
            case 7: return ImageOf(d.signs);
            case 8: return ImageOf(d.hatchings);
            case 9: return ImageOf(d.objects) + ImageOf(d.links) + ImageOf(d.masters);
            case 10: return ImageOf(d.stairs);
            case 11: return ImageOf(d.bodies);
            case 12: return ImageOf(d.mtexts);
            case 13: return ImageOf(d.measures);
            case 14: return ImageOf(d.bitmaps);
            case 15: return ImageOf(d.splines);
            case 16: return ImageOf(d.polylines);
            case 17: return ImageOf(d.labels);
            case 18: return ImageOf(d.balloons);
            case 19: return ImageOf(d.contours);
            case 20: return ImageOf(d.surveys);
            case 21: return ImageOf(d.sections);
            case 22: return ImageOf(d.frames);
            case 23: return ImageOf(d.bars);
            case 24: return ImageOf(d.bar_dimensions);
            case 25: return ImageOf(d.bar_marks);
            case 26: return ImageOf(d.clothoids);
            default: return ImageOf(d.roads);
        }
    }
    // Every list as the lists hold it compared with `want`.
    static void ExpectLists(const Drawing& want, const std::string& what) {
        for (int list = 1; list <= kLists; ++list) {
            const std::string got = LiveImage(list);
            const std::string expected = ImageIn(want, list);
            EXPECT_TRUE(got == expected) << what << ", list " << list << ": " << FirstDifference(got, expected);
        }
    }

    // Single figures: `layers.size()` of every kind, figure k on layers[k]
    // with id 100 * (kind + 1) + k.
    void StoreSingles(const std::vector<int>& layers) {
        std::vector<PTDT> points;
        std::vector<LINE> lines;
        std::vector<CIRL> circles;
        std::vector<DAEN> ellipses;
        std::vector<S_WORD> texts;
        for (size_t k = 0; k < layers.size(); ++k) {
            const Look look{layers[k]};
            const int32_t id = static_cast<int32_t>(k);
            points.push_back(PointOn(look));
            points.back().header.id = 100 + id;
            lines.push_back(LineOn(look, static_cast<double>(k)));
            lines.back().header.id = 200 + id;
            circles.push_back(CircleOn(look));
            circles.back().header.id = 300 + id;
            ellipses.push_back(EllipseOn(look));
            ellipses.back().header.id = 400 + id;
            texts.push_back(WordOn(look));
            texts.back().header.id = 500 + id;
        }
        pick.Store(points);
        pick.Store(lines);
        pick.Store(circles);
        pick.Store(ellipses);
        pick.Store(texts);
    }

public:
    // The headers of the store's figures of a kind, in slot order.
    struct Single {
        int32_t id;
        int layer;
        int32_t colour;
        int kind;
        int width;
        bool operator==(const Single& o) const {
            return id == o.id && layer == o.layer && colour == o.colour && kind == o.kind && width == o.width;
        }
    };
    std::vector<Single> Stored(int kind) {
        struct Probe : CSingleList {
            using CSingleList::GetCircle;
            using CSingleList::GetEllipse;
            using CSingleList::GetLine;
            using CSingleList::GetPoint;
            using CSingleList::GetWord;
        } probe;
        std::vector<Single> out;
        for (int32_t i = 0; i < CSingleList::data.pos.count[kind]; ++i) {
            PTDT p{};
            LINE l{};
            CIRL c{};
            DAEN e{};
            S_WORD w{};
            const H_FIG* h = nullptr;
            switch (kind) {
                case 0: probe.GetPoint(i, &p), h = &p.header; break;
                case 1: probe.GetLine(i, &l), h = &l.header; break;
                case 2: probe.GetCircle(i, &c), h = &c.header; break;
                case 3: probe.GetEllipse(i, &e), h = &e.header; break;
                default: probe.GetWord(i, &w);
            }
            if (h != nullptr) {
                out.push_back(Single{h->id, h->layer, h->colour, h->line_kind, h->line_width});
            } else {
                out.push_back(Single{w.header.id, w.header.layer, w.header.colour, 0, 0});
            }
        }
        return out;
    }
};

inline std::ostream& operator<<(std::ostream& os, const TwoLayerTest::Single& s) {
    return os << "{id " << s.id << " layer " << s.layer << " colour " << s.colour << " kind " << s.kind << " width "
              << s.width << "}";
}

}  // namespace two_layer
