#include "dxf_blocks.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "dxf_block_expansion.h"

#include "geomkit/geometry.h"
#include "hatchset/hatchset.h"
#include "platform/sjis.h"
#include "zeminfo/zeminfo.h"

namespace dxfport {

namespace {

// The kind words of the block names, by DxfBlockKind; a placed object is
// named by its own name instead.
const char* const kKindWords[] = {
    "WORD", "STREET", "STEEL", "ARCOBJ", "SIGN",  "HATCH", "",        "MEASURE", "SPLN", "POLY",   "LABEL",
    "BALLOON", "CONTOUR", "SURVEY", "SEC", "PFRM", "RCB", "RCBMSR", "RCBSIGN", "CLSD", "ROAD",
};
static_assert(sizeof kKindWords / sizeof kKindWords[0] == static_cast<size_t>(DxfBlockKind::kRoad) + 1,
              "one word per block kind");

// How many of a record's fixed slots its stored count lets be read: a
// damaged count never walks past the slots the record has.
int InSlots(int32_t count, size_t slots) {
    if (count < 0) return 0;
    return static_cast<size_t>(count) > slots ? static_cast<int>(slots) : static_cast<int>(count);
}

// How many entries of an array held apart may be read: none when the
// array is missing.
template <typename T>
int32_t InArray(const T* array, int32_t count) {
    return array != nullptr && count > 0 ? count : 0;
}

std::string Num(double v) {
    char buf[400];  // "%f" of the largest double is 316 characters
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

bool Finite(const DPT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// What a dry run over a block's figures finds; nothing is written.
struct Probe {
    bool any = false;       // a figure that would be written
    bool onePlace = true;   // every such figure reaches DXF by one group's place
    bool texts = false;
    int16_t group = 0;      // the group of the first figure
    DxfGroupPlace place;    // and its place
};

// The zero-ended name at the start of an object's head, without a lead
// byte left alone at its end (which would join the "_" that follows).
std::string ObjectName(const OBJ_PARAM& head) {
    const std::string_view raw(head.name, strnlen(head.name, sizeof head.name));
    size_t pos = 0;
    size_t kept = 0;
    while (pos < raw.size()) {
        const size_t n = SjisCharLength(raw, pos);
        if (n == 1 && IsSjisLeadByte(static_cast<unsigned char>(raw[pos])) && pos + 1 == raw.size()) break;
        pos += n;
        kept = pos;
    }
    return std::string(raw.substr(0, kept));
}

// Writes the blocks one by one: the head, the entities through the
// single-figure writers, the end, and the record of each block written.
class BlockWriter {
public:
    BlockWriter(DxfEntityOut& dxf, bool saved, std::vector<DxfWrittenBlock>* blocks)
        : dxf_(dxf), saved_(saved), blocks_(blocks) {}

    bool ok() const { return dxf_.out.ok(); }
    bool saved() const { return saved_; }

    // The head of a block; a placed object's head has no z. The base point
    // is the one its INSERT takes, so a point that is no number becomes
    // (0, 0) for both: the entities lie at their absolute place anyway.
    void Begin(DxfBlockKind kind, int index, std::string word, DPT base, bool inserted = true) {
        if (!Finite(base)) base = DPT{0, 0};
        DxfWrittenBlock block;
        block.kind = kind;
        block.index = index;
        block.name = Head(kind, word + "_" + std::to_string(index), base);
        block.base = base;
        block.inserted = inserted;
        Record(block);
    }
    // The head of a block whose INSERTs place it elsewhere; its name.
    std::string Head(DxfBlockKind kind, const std::string& wanted, DPT base) {
        const std::string name = names_.Make(wanted);
        CDxfOut& out = dxf_.out;
        out.Group(" 0", "BLOCK");
        out.Group(" 8", "0");
        out.Group(" 2", name);
        out.Group(" 70", "  64");
        out.Group(" 10", Num(base.x));
        out.Group(" 20", Num(base.y));
        if (kind != DxfBlockKind::kObject) out.Group(" 30", "0.0");
        out.Group(" 3", name);
        return name;
    }
    void Record(const DxfWrittenBlock& block) {
        if (blocks_ != nullptr) blocks_->push_back(block);
    }
    void Begin(DxfBlockKind kind, int index, DPT base, bool inserted = true) {
        Begin(kind, index, kKindWords[static_cast<int>(kind)], base, inserted);
    }
    void End() { dxf_.out.Group(" 0", "ENDBLK"); }

    void Write(const PTDT& p) {
        if (!Probing(p.header.group, false)) Ptdt_ZemdtToDxfdt(dxf_, &p);
    }
    void Write(const LINE& l) {
        if (!Probing(l.header.group, false)) Line_ZemdtToDxfdt(dxf_, &l);
    }
    void Write(const CIRL& c) {
        if (!Probing(c.header.group, false)) Cirl_ZemdtToDxfdt(dxf_, &c);
    }
    // An ellipse is only counted: it places nothing.
    void Write(const DAEN& e) {
        if (probe_ == nullptr) Daen_ZemdtToDxfdt(dxf_, &e);
    }
    void Write(const S_WORD& w) {
        if (!Probing(w.header.group, true)) Word_ZemdtToDxfdt(dxf_, &w);
    }
    // A text item becomes a text figure: its 140 bytes, then zeros.
    void Write(const TEXT& t) {
        S_WORD w{};
        std::memcpy(&w, &t, sizeof t);
        Write(w);
    }
    void Line(const H_FIG& header, const DPT& a, const DPT& b) {
        LINE l{};
        l.header = header;
        l.x1 = a.x;
        l.y1 = a.y;
        l.x2 = b.x;
        l.y2 = b.y;
        Write(l);
    }

    // The figures of an array held apart, as many as its count says.
    template <typename Figure>
    void Held(const Figure* figures, int32_t count) {
        const int32_t n = InArray(figures, count);
        for (int32_t k = 0; k < n; ++k) Write(figures[k]);
    }
    // The figures in a record's fixed slots, as many as its stored count
    // says but never past the slots.
    template <typename Figure, size_t N>
    void Slots(const Figure (&slots)[N], int32_t count) {
        const int n = InSlots(count, N);
        for (int k = 0; k < n; ++k) Write(slots[k]);
    }

    // n points as n - 1 lines from each to the next, each with `header`.
    void Chain(const H_FIG& header, const DPT* points, int32_t count) {
        const int32_t n = InArray(points, count);
        for (int32_t k = 0; k + 1 < n; ++k) Line(header, points[k], points[k + 1]);
    }

    // The chain through the points the spline is sampled into, with the
    // header the sampling copies from the spline.
    void Spline(const SPLN& s) {
        if (InArray(s.points, s.count) == 0) return;
        POLY sampled{};
        if (CZemInfo().Exchange(&s, &sampled) != 1) return;
        const std::unique_ptr<DPT[]> owned(sampled.points);
        Chain(sampled.header, sampled.points, sampled.count);
    }

    void Label(const LABEL& l) {
        Chain(l.header, l.leader_points, l.leader_count);
        Write(l.text);
        PointsLinesCircles(l.arrow);  // its body
    }
    void Balloon(const BALLOON& b) {
        Chain(b.header, b.leader_points, b.leader_count);
        Write(b.circle);
        Write(b.text);
        PointsLinesCircles(b.arrow);
    }
    // The pattern figures; the boundary is not written.
    void HatchPattern(const HATCH& h) {
        Held(h.points, h.point_count);
        Held(h.lines, h.line_count);
        Held(h.circles, h.circle_count);
        Held(h.ellipses, h.ellipse_count);
    }

    // The slots of the records that name them alike (grids, dimensions,
    // bar items and dimensions, survey figures, arrowheads).
    template <typename Record>
    void PointsLinesCircles(const Record& r) {
        Slots(r.points, r.point_count);
        Slots(r.lines, r.line_count);
        Slots(r.circles, r.circle_count);
    }
    template <typename Record>
    void FiguresAndTexts(const Record& r) {
        PointsLinesCircles(r);
        Slots(r.texts, r.text_count);
    }

    // While a probe is set, figures are noted in it instead of written.
    void SetProbe(Probe* probe) { probe_ = probe; }
    DxfEntityOut& dxf() { return dxf_; }

private:
    // Notes a figure of `group` when probing: true, and nothing is written.
    bool Probing(int16_t group, bool text) {
        if (probe_ == nullptr) return false;
        const DxfGroupPlace place = DxfPlaceOfGroup(dxf_.tbl, group);
        if (!probe_->any) {
            probe_->any = true;
            probe_->group = group;
            probe_->place = place;
        } else if (!(place == probe_->place)) {
            probe_->onePlace = false;
        }
        probe_->texts = probe_->texts || text;
        return true;
    }

    DxfEntityOut& dxf_;
    bool saved_;
    std::vector<DxfWrittenBlock>* blocks_;
    CDxfNames names_;  // one table of block names for the whole section
    Probe* probe_ = nullptr;
};

bool Painted(const HATCH& h) {
    const int32_t pattern = h.head.pattern;
    return pattern == kHatchSolidFill;
}

// ------------------------------------------------------------ the kinds

void TextBlock(BlockWriter& w, const S_WORD& t, int index) {
    const uint8_t code = t.header.flags & kTextDecorationMask;
    if (code == 0) return;
    const DPT c1 = t.c1;
    const DPT c2 = t.c2;
    const DPT c3 = t.c3;
    const DPT c4 = t.c4;
    w.Begin(DxfBlockKind::kWord, index, c1);
    w.Write(t);
    // The decoration keeps the text's group and colour, on layer 0 with
    // the plain line kind and width.
    H_FIG h{};
    h.group = t.header.group;
    h.colour = t.header.colour;
    if ((code & kTextCircle) != 0) {
        CIRL c{};
        c.header = h;
        c.x = (c1.x + c3.x) / 2;
        c.y = (c1.y + c3.y) / 2;
        c.radius = std::hypot(c3.x - c1.x, c3.y - c1.y) / 2;
        w.Write(c);
    }
    if ((code & kTextUnderline) != 0) {
        w.Line(h, c3, c4);
    } else if ((code & kTextFrame) != 0) {
        w.Line(h, c1, c2);
        w.Line(h, c2, c3);
        w.Line(h, c3, c4);
        w.Line(h, c4, c1);
    }
    w.End();
}

void GridBlock(BlockWriter& w, const STREET& s, int index) {
    w.Begin(DxfBlockKind::kStreet, index, s.param.origin);
    w.FiguresAndTexts(s);
    w.End();
}

void SteelBlock(BlockWriter& w, const STEEL& s, int index) {
    w.Begin(DxfBlockKind::kSteel, index, s.param.position);
    w.Slots(s.lines, s.counts.line_count);
    w.Slots(s.circles, s.counts.circle_count);
    w.End();
}

void ArcObjectBlock(BlockWriter& w, const ARCOBJ& a, int index) {
    w.Begin(DxfBlockKind::kArcObj, index, a.param.corners[0]);
    // A figure on a negative layer is one the fitting keeps hidden (the
    // drawing paints it in the background colour).
    const int lines = InSlots(a.counts.line_count, kArcObjFigures);
    for (int k = 0; k < lines; ++k) {
        if (a.lines[k].header.layer >= 0) w.Write(a.lines[k]);
    }
    const int circles = InSlots(a.counts.circle_count, kArcObjFigures);
    for (int k = 0; k < circles; ++k) {
        if (a.circles[k].header.layer >= 0) w.Write(a.circles[k]);
    }
    w.End();
}

void SignBlock(BlockWriter& w, const SIGN& s, int index) {
    const CIRL first = s.circles[0];  // its slot is there even without a circle
    w.Begin(DxfBlockKind::kSign, index, DPT{first.x, first.y});
    w.Slots(s.lines, s.counts.line_count);
    w.Slots(s.circles, s.counts.circle_count);
    w.Slots(s.texts, s.counts.text_count);
    w.End();
}

void HatchBlock(BlockWriter& w, const HATCH& h, int index) {
    // A saved file's painted hatching is left out; the loaded drawing's is
    // defined but never placed.
    const bool painted = Painted(h);
    if (painted && w.saved()) return;
    DPT lo{0, 0};
    DPT hi{0, 0};
    CHatchingList().GetOutsideRect(&h, &lo, &hi);
    w.Begin(DxfBlockKind::kHatch, index, DPT{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}, !painted);
    w.HatchPattern(h);
    w.End();
}

// Every figure of a placed object, or of a master, in kind order.
void ObjectFigures(BlockWriter& w, const OBJECT& o) {
    const OBJ_COUNT n = o.counts;
    w.Held(o.points, n.point_count);
    w.Held(o.lines, n.line_count);
    w.Held(o.circles, n.circle_count);
    w.Held(o.ellipses, n.ellipse_count);
    w.Held(o.texts, n.text_count);
    for (int32_t k = 0; k < InArray(o.splines, n.spline_count); ++k) w.Spline(o.splines[k]);
    for (int32_t k = 0; k < InArray(o.polylines, n.polyline_count); ++k) {
        w.Chain(o.polylines[k].header, o.polylines[k].points, o.polylines[k].count);
    }
    for (int32_t k = 0; k < InArray(o.labels, n.label_count); ++k) w.Label(o.labels[k]);
    for (int32_t k = 0; k < InArray(o.balloons, n.balloon_count); ++k) w.Balloon(o.balloons[k]);
    for (int32_t k = 0; k < InArray(o.measures, n.measure_count); ++k) w.FiguresAndTexts(o.measures[k]);
    for (int32_t k = 0; k < InArray(o.hatchings, n.hatch_count); ++k) {
        const HATCH& h = o.hatchings[k];
        if (!(w.saved() && Painted(h))) w.HatchPattern(h);
    }
}

void ObjectBlock(BlockWriter& w, const OBJECT& o, int index) {
    w.Begin(DxfBlockKind::kObject, index, ObjectName(o.head), o.head.point);
    ObjectFigures(w, o);
    w.End();
}

bool FiniteAll(std::initializer_list<double> values) {
    for (const double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// The placements of masters that share one block each. A block holds its
// master's figures placed as the block store places them with the
// placement's overrides but no move, scale or turn, so it depends only on
// the master, the name and the overrides; the INSERT of each placement
// moves the master's base point onto the placement point, scales and
// turns about it, as the block store does.
class SharedBlocks {
public:
    explicit SharedBlocks(BlockWriter& w) : w_(w) {}

    // Records the INSERT of `b`, writing its master's block first where
    // this is the first placement of it: true. False when `b` needs a
    // block of its own.
    bool Place(const DxfPlacedBlock& b, int index) {
        if (b.nested || b.master == nullptr) return false;
        const OBJ_PARAM h = b.head;
        // The record is packed: its fields are read by value.
        const Key key{int32_t{h.reg_no}, ObjectName(h), int16_t{h.group}, int16_t{h.layer}, int16_t{h.line_kind},
                      int16_t{h.line_width}, int32_t{h.colour}};
        auto found = blocks_.find(key);
        if (found == blocks_.end()) found = blocks_.emplace(key, Make(*b.master, h)).first;
        Block& block = found->second;
        if (!Fits(block, h)) return false;
        DxfEntityOut& dxf = w_.dxf();
        DxfWrittenBlock placed;
        placed.kind = DxfBlockKind::kObject;
        placed.index = index;
        placed.base = block.base;
        DxfInsertPlacement at;
        const DPT point = h.point;
        at.point = DxfPointOfGroup(dxf.tbl, block.group, point);
        at.x_scale = h.x_scale;
        at.y_scale = h.y_scale;
        at.angle = h.angle;
        if (!Finite(at.point)) return false;
        placed.placement = at;
        if (block.figures != nullptr) {
            // Its first placement: the block is written here.
            const int ellipses = dxf.ellipses;
            const int skipped = dxf.skipped;
            block.name = w_.Head(DxfBlockKind::kObject, ObjectName(h) + "_" + std::to_string(index), block.base);
            ObjectFigures(w_, block.figures->View());
            w_.End();
            block.ellipses = dxf.ellipses - ellipses;
            block.skipped = dxf.skipped - skipped;
            block.figures.reset();
        } else {
            // What the block leaves out, it leaves out at every placement.
            placed.defined = false;
            dxf.ellipses += block.ellipses;
            dxf.skipped += block.skipped;
        }
        placed.name = block.name;
        w_.Record(placed);
        return true;
    }

private:
    using Key = std::tuple<int32_t, std::string, int16_t, int16_t, int16_t, int16_t, int32_t>;
    struct Block {
        // An INSERT gives its figures as placed when they reach DXF by one
        // group's place that scales x and y alike and exchanges nothing.
        bool usable = false;
        bool texts = false;
        int16_t group = 0;
        DxfGroupPlace place;
        DPT base{0, 0};  // the master's base point in DXF coordinates
        std::unique_ptr<DxfPlacedObject> figures;  // until the block is written
        std::string name;
        int ellipses = 0;
        int skipped = 0;
    };

    Block Make(const OBJECT& master, const OBJ_PARAM& h) {
        Block block;
        const DPT base = master.head.point;
        if (!Finite(base)) return block;
        NEST_PARAM p{};
        p.group = h.group;
        p.layer = h.layer;
        p.line_kind = h.line_kind;
        p.line_width = h.line_width;
        p.colour = h.colour;
        p.x_scale = 1;
        p.y_scale = 1;
        block.figures = std::make_unique<DxfPlacedObject>(h);
        block.figures->AddMaster(master, p, w_.dxf().tbl.head);
        Probe probe;
        w_.SetProbe(&probe);
        ObjectFigures(w_, block.figures->View());
        w_.SetProbe(nullptr);
        const DxfGroupPlace g = probe.place;
        block.usable = probe.any && probe.onePlace && !g.exchange && g.a == g.b && g.a != 0 &&
                       FiniteAll({g.a, g.origin_x, g.origin_y, g.angle});
        block.texts = probe.texts;
        block.group = probe.group;
        block.place = g;
        block.base = DxfPointOfGroup(w_.dxf().tbl, block.group, base);
        if (!block.usable || !Finite(block.base)) {
            block.usable = false;
            block.figures.reset();
        }
        return block;
    }

    // Whether the INSERT of `h` gives the figures the block store places:
    // a text only under one scale above 0 (a mirrored text is kept
    // reading forwards, an unevenly scaled one changes its shape), and in
    // a turned group only one scale for x and y, which the turn keeps.
    static bool Fits(const Block& block, const OBJ_PARAM& h) {
        if (!block.usable) return false;
        const double xs = h.x_scale;
        const double ys = h.y_scale;
        const double angle = h.angle;
        if (!FiniteAll({xs, ys, angle}) || xs == 0 || ys == 0) return false;
        if (block.texts && !(xs == ys && xs > 0)) return false;
        if (block.place.angle != 0 && xs != ys) return false;
        return true;
    }

    BlockWriter& w_;
    std::map<Key, Block> blocks_;
};

bool PlacedBlocks(DxfDrawingSource& source, BlockWriter& w, const std::function<bool()>& goOn) {
    SharedBlocks shared(w);
    int index = 0;
    const bool done = source.PlacedBlocks([&](const DxfPlacedBlock& b) {
        if (goOn && !goOn()) return false;
        const int at = index++;
        if (!shared.Place(b, at)) ObjectBlock(w, b.placed(), at);
        return w.ok();
    });
    return done && w.ok();
}

// The first of the points held apart, or (0, 0) when there is none: the
// INSERT takes the same point, so any point places the block right.
DPT FirstOf(const DPT* points, int32_t count) {
    return InArray(points, count) > 0 ? points[0] : DPT{0, 0};
}

void MeasureBlock(BlockWriter& w, const MEASURE& m, int index) {
    w.Begin(DxfBlockKind::kMeasure, index, m.def_points[0]);
    w.FiguresAndTexts(m);
    w.End();
}

void SplineBlock(BlockWriter& w, const SPLN& s, int index) {
    w.Begin(DxfBlockKind::kSpline, index, FirstOf(s.points, s.count));
    w.Spline(s);
    w.End();
}

void PolylineBlock(BlockWriter& w, const POLY& p, int index) {
    w.Begin(DxfBlockKind::kPoly, index, FirstOf(p.points, p.count));
    w.Chain(p.header, p.points, p.count);
    w.End();
}

void LabelBlock(BlockWriter& w, const LABEL& l, int index) {
    w.Begin(DxfBlockKind::kLabel, index, FirstOf(l.leader_points, l.leader_count));
    w.Label(l);
    w.End();
}

void BalloonBlock(BlockWriter& w, const BALLOON& b, int index) {
    w.Begin(DxfBlockKind::kBalloon, index, FirstOf(b.leader_points, b.leader_count));
    w.Balloon(b);
    w.End();
}

// Each vertex's flag tells how the piece from the vertex before reaches
// it: 0 straight, 1 as the middle of an arc through the vertex before, it
// and the one after. An arc that cannot be made (no vertex after it, or
// three points on one line) is written as its first piece, a line, and the
// vertex after is reached by its own flag.
void ContourBlock(BlockWriter& w, const CONTOUR& c, int index) {
    const int32_t n = InArray(c.vertices, c.head.vertex_count);
    const H_FIG header = c.head.header;
    w.Begin(DxfBlockKind::kContour, index, n > 0 ? c.vertices[0].point : DPT{0, 0});
    for (int32_t k = 0; k + 1 < n; ++k) {
        const uint8_t flag = c.vertices[k + 1].kind;
        const DPT from = c.vertices[k].point;
        const DPT to = c.vertices[k + 1].point;
        if (flag == kContourStraight) {
            w.Line(header, from, to);
        } else if (flag == kContourArcMiddle) {
            CIRL arc{};
            if (k + 2 < n) {
                const DPT three[3] = {from, to, c.vertices[k + 2].point};
                if (MakeCircle(three, &arc) == 1) {
                    arc.header = header;
                    w.Write(arc);
                    ++k;
                    continue;
                }
            }
            w.Line(header, from, to);
        }
    }
    w.End();
}

void SurveyBlock(BlockWriter& w, const SURVEY& s, int index) {
    const int32_t count = s.head.point_count;
    const int32_t points = InArray(s.points, count);
    w.Begin(DxfBlockKind::kSurvey, index, points > 0 ? s.points[0].position : DPT{0, 0});
    for (int32_t k = 0; k < InArray(s.figures, count); ++k) w.FiguresAndTexts(s.figures[k]);
    w.End();
}

void SectionBlock(BlockWriter& w, const SECTION& s, int index) {
    const int32_t lines = InArray(s.lines, s.line_count);
    w.Begin(DxfBlockKind::kSection, index, lines > 0 ? DPT{s.lines[0].x1, s.lines[0].y1} : DPT{0, 0});
    w.Held(s.lines, lines);
    w.Held(s.texts, s.text_count);
    w.Held(s.table_lines, s.table_line_count);
    w.Held(s.table_texts, s.table_text_count);
    for (const PROFILE_BLOCK& b : s.blocks) {
        if (b.used == 0) continue;
        w.Held(b.lines, b.line_count);
        w.Held(b.texts, b.text_count);
    }
    w.End();
}

void FrameBlock(BlockWriter& w, const PAPER_FRAME& f, int index) {
    const LINE first = f.lines[0];
    w.Begin(DxfBlockKind::kPaperFrame, index, DPT{first.x1, first.y1});
    w.Slots(f.lines, f.line_count);
    w.Slots(f.texts, f.text_count);
    w.End();
}

// The base point of a bar: from its first item, the centre of its first
// circle, else the start of its first line, else its first point; (0, 0)
// for a bar without items or a first item without figures.
DPT RebarBase(const RCBONE& r) {
    if (InArray(r.items, r.item_count) == 0) return DPT{0, 0};
    const RCB_ITEM& item = r.items[0];
    if (item.circle_count > 0) return DPT{item.circles[0].x, item.circles[0].y};
    if (item.line_count > 0) return DPT{item.lines[0].x1, item.lines[0].y1};
    if (item.point_count > 0) return DPT{item.points[0].x, item.points[0].y};
    return DPT{0, 0};
}

void RebarBlock(BlockWriter& w, const RCBONE& r, int index) {
    w.Begin(DxfBlockKind::kRebar, index, RebarBase(r));
    for (int32_t k = 0; k < InArray(r.items, r.item_count); ++k) w.PointsLinesCircles(r.items[k]);
    w.End();
}

void RebarDimensionBlock(BlockWriter& w, const RCBMSR& m, int index) {
    w.Begin(DxfBlockKind::kRebarDim, index, m.texts[0].c1);
    w.FiguresAndTexts(m);
    w.End();
}

void RebarMarkBlock(BlockWriter& w, const RCBSIGN& m, int index) {
    w.Begin(DxfBlockKind::kRebarMark, index, m.texts[0].c1);
    w.Slots(m.lines, m.line_count);
    w.Slots(m.circles, m.circle_count);
    w.Slots(m.texts, m.text_count);
    w.End();
}

void ClothoidBlock(BlockWriter& w, const CLOSOID& c, int index) {
    w.Begin(DxfBlockKind::kClothoid, index, FirstOf(c.points, c.head.point_count));
    w.Chain(c.head.header, c.points, c.head.point_count);
    w.End();
}

// Each station as its tick mark across the centre line, with the road's
// header, and its label.
void RoadBlock(BlockWriter& w, const ROAD& r, int index) {
    const H_FIG header = r.head.header;
    w.Begin(DxfBlockKind::kRoad, index, r.head.start);
    for (int32_t k = 0; k < InArray(r.stations, r.head.station_count); ++k) {
        const ROAD_STATION& s = r.stations[k];
        w.Line(header, s.tick_start, s.tick_end);
        w.Write(s.label);
    }
    w.End();
}

// Visits one kind's records, numbering them from 0, with `goOn` before
// each; false when the caller stopped, a write failed or the source did.
template <typename Record>
using VisitOf = bool (DxfDrawingSource::*)(const DxfVisit<Record>&);

template <typename Record>
bool EachRecord(DxfDrawingSource& source, VisitOf<Record> visit, BlockWriter& w,
                const std::function<bool()>& goOn, void (*write)(BlockWriter&, const Record&, int)) {
    int index = 0;
    const bool done = (source.*visit)([&](const Record& record) {
        if (goOn && !goOn()) return false;
        write(w, record, index++);
        return w.ok();
    });
    return done && w.ok();
}

}  // namespace

int DxfWriteBlocks(DxfEntityOut& dxf, DxfDrawingSource& source, const std::function<bool()>& goOn,
                   std::vector<DxfWrittenBlock>* blocks) {
    BlockWriter w(dxf, source.Saved(), blocks);
    dxf.out.Group(" 0", "SECTION");
    dxf.out.Group(" 2", "BLOCKS");
    using S = DxfDrawingSource;
    const bool done = w.ok() &&
                      EachRecord<S_WORD>(source, &S::Texts, w, goOn, TextBlock) &&
                      EachRecord<STREET>(source, &S::Grids, w, goOn, GridBlock) &&
                      EachRecord<STEEL>(source, &S::Steels, w, goOn, SteelBlock) &&
                      EachRecord<ARCOBJ>(source, &S::ArcObjects, w, goOn, ArcObjectBlock) &&
                      EachRecord<SIGN>(source, &S::Signs, w, goOn, SignBlock) &&
                      EachRecord<HATCH>(source, &S::Hatchings, w, goOn, HatchBlock) &&
                      PlacedBlocks(source, w, goOn) &&
                      EachRecord<MEASURE>(source, &S::Measures, w, goOn, MeasureBlock) &&
                      EachRecord<SPLN>(source, &S::Splines, w, goOn, SplineBlock) &&
                      EachRecord<POLY>(source, &S::Polylines, w, goOn, PolylineBlock) &&
                      EachRecord<LABEL>(source, &S::Labels, w, goOn, LabelBlock) &&
                      EachRecord<BALLOON>(source, &S::Balloons, w, goOn, BalloonBlock) &&
                      EachRecord<CONTOUR>(source, &S::Contours, w, goOn, ContourBlock) &&
                      EachRecord<SURVEY>(source, &S::Surveys, w, goOn, SurveyBlock) &&
                      EachRecord<SECTION>(source, &S::CrossSections, w, goOn, SectionBlock) &&
                      EachRecord<PAPER_FRAME>(source, &S::PaperFrames, w, goOn, FrameBlock) &&
                      EachRecord<RCBONE>(source, &S::Rebars, w, goOn, RebarBlock) &&
                      EachRecord<RCBMSR>(source, &S::RebarDimensions, w, goOn, RebarDimensionBlock) &&
                      EachRecord<RCBSIGN>(source, &S::RebarMarks, w, goOn, RebarMarkBlock) &&
                      EachRecord<CLOSOID>(source, &S::Clothoids, w, goOn, ClothoidBlock) &&
                      EachRecord<ROAD>(source, &S::Roads, w, goOn, RoadBlock);
    if (!done) return 0;
    dxf.out.Group(" 0", "ENDSEC");
    return dxf.out.ok() ? 1 : 0;
}

}  // namespace dxfport
