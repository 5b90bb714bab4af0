// Block 2 of the work buffer's composite objects rebuilt from block 1 on
// every step of a drag that lands with a new group and layer, a scaling
// and a turn: each record copied around its pointers, moved by the offsets,
// then given the group and layer, scaled about the base point and turned
// about it. Figures held directly take these steps one by one; records with
// a scaling of their own take the scaler's and the drawing state's turn
// whole.
#include <cmath>
#include <type_traits>

#include "composite_copy.h"
#include "drawset/drawdata.h"
#include "zeminfo/zeminfo.h"

namespace drawset_copy {

namespace {

// The cast checks nothing, so the kind given to Apply has to be the record's real one; its switch
// is the sole pairing of kinds with types here.
template <typename T>
T& As(char* record) {
    return *reinterpret_cast<T*>(record);
}

// Radians from -pi to pi, taken from the first end to the second: a line from (0,0) to (0,5) gives
// pi/2. Swapping a line's ends therefore turns the result by pi.
double Direction(const LINE& l) { return std::atan2(l.y2 - l.y1, l.x2 - l.x1); }

// The steps after the move, per kind.
struct Transformer {
    // Used in two ways: as a function applied to single figures, and as the source of the scaler,
    // base point and attributes for records treated whole.
    Step step;
    // Held by reference, so the CZemInfo must outlive the transformer.
    CZemInfo& zem;
    // The same factors the scaler was built with, kept apart for sizes stored as bare numbers in
    // the parameters, which no figure step reaches.
    double xscale;
    double yscale;

    const Attributes& attributes() const { return step.attributes; }
    // A negative value means that no new group was given and records keep theirs, which is why the
    // writes to parameter fields test for >= 0 first.
    int group() const { return step.attributes.group; }
    bool turn() const { return step.turn; }
    double angle() const { return step.angle; }
    // Not const, so the methods that pass the base point to Rotate cannot be const either.
    DPT* base() { return &step.base; }
    // The group, layer and scaling of a figure without its turn, for the
    // figures that a record's own turn turns.
    Step Still() const { return Step{step.zoom, step.base, step.attributes, 0.0, false}; }

    // The caller decides which form the side holds, from whether its record has circles; only that
    // form is touched.
    void Side(GUIDE_SIDE& side, bool arc) const {
        if (!arc) {
            Each(side.straight.lines, 4, step);
            return;
        }
        Each(side.arc.faces, 2, step);
        Each(side.arc.caps, 2, step);
    }

    void Street(STREET& r) const {
        if (group() >= 0) r.param.group = static_cast<int16_t>(group());
        // A bare point has no header to name its group, so a group number goes in beside it.
        step.Loose(r.param.origin, 0);
        // The sum is not brought back into one turn: 3/2 pi turned by pi is stored as 5/2 pi.
        r.param.angle = r.param.angle + angle();
        Each(r.points, r.point_count, step);
        Each(r.lines, r.line_count, step);
        Each(r.circles, r.circle_count, [&](CIRL& c) {  // marks keep their angles
            attributes()(c);
            step.zoom._zmcirl(&step.base, &c);
            if (turn()) step.TurnCentre(c);
        });
        Each(r.texts, r.text_count, step);
    }

    void Wall(WALL& r) const {
        if (group() >= 0) r.param.group = static_cast<int16_t>(group());
        // Thickness and offset follow yscale alone; the wall's length follows from its two end
        // points, which are scaled as points. With xscale 2 and yscale 1 a wall 200 thick stays
        // 200.
        r.param.thickness = r.param.thickness * yscale;
        r.param.offset = r.param.offset * yscale;
        step.Loose(r.param.start, 0);
        step.Loose(r.param.end, 0);
        // A wall with no circles is straight, so the count picks the form of both its frame and
        // its figures.
        for (GUIDE_SIDE& side : r.frame) Side(side, r.circle_count != 0);
        Each(r.lines, r.line_count, step);
        Each(r.circles, r.circle_count, step);
    }

    void Pillar(PILLAR& r) const {
        if (group() >= 0) r.param.group = static_cast<int16_t>(group());
        // The sizes take one factor per axis: 400 by 600 under factors 2 and 0.5 becomes 800 by
        // 300.
        r.param.size_x = r.param.size_x * xscale;
        r.param.offset_x = r.param.offset_x * xscale;
        r.param.size_y = r.param.size_y * yscale;
        r.param.offset_y = r.param.offset_y * yscale;
        step.Loose(r.param.position, 0);
        for (PILLAR_SIDE& side : r.outline) {
            if (r.circle_count != 0) {
                Each(side.round.faces, 2, [&](CIRL& c) {
                    attributes()(c);
                    step.zoom._zmcirl(&step.base, &c);
                    if (turn()) step.TurnCentre(c);
                });
                // A round pillar has no side to read a direction from, so its angle is set to zero
                // whatever the turn.
                r.param.angle = 0.0;
            } else {
                Each(side.lines, 4, step);
                // Read after the side's lines have been scaled and turned, so the angle already
                // holds the turn and must not have it added again. Each pass overwrites the last,
                // and the final side's direction stays.
                r.param.angle = Direction(side.lines[0]);
            }
        }
        step(r.point);  // the centre mark follows its pillar
        Each(r.lines, r.line_count, step);
        Each(r.circles, r.circle_count, step);
    }

    void ArcObj(ARCOBJ& r) const {
        r.param.offset = r.param.offset * xscale;
        for (int i = 0; i < 5; ++i) {
            // Frame and leaf sizes share the loop because both arrays are taken over the same five
            // entries.
            r.param.frame_sizes[i] = r.param.frame_sizes[i] * xscale;
            r.param.leaf_sizes[i] = r.param.leaf_sizes[i] * xscale;
        }
        for (DPT& c : r.param.corners) step.Loose(c, 0);
        Each(r.lines, r.counts.line_count, step);
        Each(r.circles, r.counts.circle_count, step);
    }

    void Open(OPEN& r) const {
        // An opening's width and offset both follow xscale, unlike the wall's thickness and
        // offset, which follow yscale.
        r.param.width = r.param.width * xscale;
        r.param.offset = r.param.offset * xscale;
        for (GUIDE_SIDE& side : r.frame) Side(side, r.circle_count != 0);
        Each(r.lines, r.line_count, step);
        Each(r.circles, r.circle_count, step);
    }

    void Steel(STEEL& r) const {
        if (group() >= 0) r.param.group = static_cast<int16_t>(group());
        for (int i = 0; i < 10; ++i) r.param.sizes[i] = r.param.sizes[i] * xscale;
        r.param.offset_x = r.param.offset_x * xscale;
        r.param.offset_y = r.param.offset_y * yscale;
        step.Loose(r.param.position, 0);
        r.param.angle = r.param.angle + angle();
        Each(r.lines, r.counts.line_count, step);
        Each(r.circles, r.counts.circle_count, step);
    }

    void Sign(SIGN& r) const {
        for (int i = 0; i < 5; ++i) r.param.sizes[i] = r.param.sizes[i] * xscale;
        Each(r.lines, r.counts.line_count, step);
        Each(r.circles, r.counts.circle_count, step);
        Each(r.texts, r.counts.text_count, step);
        // This has to come after the lines are turned: a first line along +x turned by pi/2 gives
        // pi/2 here, while read earlier it would give the old direction.
        r.param.angle = Direction(r.lines[0]);
    }

    void Measure(MEASURE& r) const {
        // The definition points carry no group of their own. Without a new group, that of the
        // first text stands in.
        const int16_t g = group() >= 0 ? static_cast<int16_t>(group()) : static_cast<int16_t>(r.texts[0].header.group);
        for (DPT& p : r.def_points) step.Loose(p, g);
        FiguresAndTexts(r, step);
    }

    // A label, or a balloon with its circle: the leader as a polyline, the
    // text, the arrowhead's generated figures (its request part stays),
    // then the record's own turn.
    template <typename L>
    void Leader(L& r) {
        attributes()(r);
        attributes()(r.text);
        // The cast relies on labels and balloons beginning with the same layout as POLY; a field
        // put in front of that part would break the scaling.
        step.zoom._zmpoly(&step.base, reinterpret_cast<POLY*>(&r));
        if constexpr (std::is_same_v<L, BALLOON>) Still()(r.circle);
        step.zoom._zmword(&step.base, &r.text);
        // Scaled without a turn because Rotate below turns the whole record. With the full step, a
        // turn of 30 degrees would come out as 60.
        PointsLinesCircles(r.arrow, Still());
        zem.Rotate(angle(), base(), &r);
    }

    void Block(OBJECT& r) {
        // The counts are copied once and serve the whole walk over the block's arrays.
        const OBJ_COUNT n = r.counts;
        r.head.angle = r.head.angle + angle();
        r.head.x_scale = r.head.x_scale * xscale;
        r.head.y_scale = r.head.y_scale * yscale;
        Held(r.points, n.point_count, step);
        Held(r.lines, n.line_count, step);
        Held(r.circles, n.circle_count, step);
        Held(r.ellipses, n.ellipse_count, step);
        Held(r.texts, n.text_count, [&](S_WORD& t) {
            attributes()(t);
            step.zoom._zmword(&step.base, &t);
            if (turn())
                for (DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) step.TurnPoint(*c);
            // A vertical text runs from its fourth corner to its first, a horizontal one from its
            // first to its second.
            const bool vertical = (t.header.flags & kTextVertical) != 0;
            const DPT from = vertical ? t.c4 : t.c1;
            const DPT to = vertical ? t.c1 : t.c2;
            // Measured from the finished corners instead of adding the turn, so it also follows
            // what scaling alone did to them. A horizontal text whose corners end at (0,0) and
            // (0,10) gets pi/2.
            t.angle = std::atan2(to.y - from.y, to.x - from.x);
        });
        Held(r.splines, n.spline_count, [&](SPLN& s) {
            attributes()(s);
            step.zoom._zmsldt(&step.base, &s);
            // Rotate is called without asking turn(), so it receives the angle as given, a full 2
            // pi included.
            zem.Rotate(angle(), base(), &s);
        });
        Held(r.polylines, n.polyline_count, [&](POLY& p) {
            attributes()(p);
            step.zoom._zmpoly(&step.base, &p);
            zem.Rotate(angle(), base(), &p);
        });
        Held(r.labels, n.label_count, [&](LABEL& l) { Leader(l); });
        Held(r.balloons, n.balloon_count, [&](BALLOON& b) { Leader(b); });
        // Dimensions and hatchings: their figures scaled, then turned whole.
        Held(r.measures, n.measure_count, [&](MEASURE& m) {
            // The full step here would turn the figures a first time before Rotate turns the
            // dimension.
            FiguresAndTexts(m, Still());
            zem.Rotate(angle(), base(), &m);
        });
        Held(r.hatchings, n.hatch_count, [&](HATCH& h) {
            HatchFigures(h, Still());
            zem.Rotate(angle(), base(), &h);
        });
        step.Loose(r.head.point, group() >= 0 ? static_cast<int16_t>(group()) : r.head.group);
    }

    void Head(OBJ_PARAM& h) const {
        // Comes before the point is scaled, since the next step reads the group from this head.
        attributes().Header(h);
        step.Loose(h.point, h.group);
        h.angle = h.angle + angle();
        h.x_scale = h.x_scale * xscale;
        h.y_scale = h.y_scale * yscale;
    }
    void Link(LINK& r) const {
        Head(r.head);
        // A link holds no figures here, only heads. Those of each nesting level take the same turn
        // and factors as the link's own head.
        Held(r.levels, r.level_count, [&](NEST_LEVEL& level) {
            Held(level.heads, level.head_count, [&](OBJ_PARAM& h) { Head(h); });
        });
    }

    void Mtext(MTEXT& r) const {
        attributes().Header(r.head.header);
        step.zoom._zmmtxt(&step.base, &r);
        // Without a turn the corners and the stored angle are both left as scaling made them.
        if (!turn()) return;
        for (DPT* c : {&r.head.c1, &r.head.c2, &r.head.c3, &r.head.c4}) step.TurnPoint(*c);
        r.head.angle = r.head.angle + angle();
    }

    void Survey(SURVEY& r) {
        r.head.text_group = attributes().Group(r.head.text_group);
        r.head.text_layer = attributes().Layer(r.head.text_layer);
        r.head.figure_group = attributes().Group(r.head.figure_group);
        r.head.figure_layer = attributes().Layer(r.head.figure_layer);
        // Attributes only: the scaler below takes the survey whole, and scaling the items' figures
        // here as well would apply the factors twice.
        Held(r.figures, r.head.point_count, [&](SRV_FIG& item) { FiguresAndTexts(item, attributes()); });
        step.zoom._zmsurvey(&step.base, &r);
        if (!turn()) return;
        // Entries kept in metres turn as the millimetres they stand for,
        // their name anchors with them; the items' figures turn whole.
        const double f = (r.head.options >> 4) == 0 ? 0.001 : 1.0;
        auto entry = [&](DPT& p) {
            // The base point is in millimetres, so the entry must be too while it turns. With f at
            // 0.001, an entry at 5.2 becomes 5200; half a turn about x = 1000 gives -3200, stored
            // as -3.2.
            const DPT mm = step.Turned(DPT{p.x / f, p.y / f});
            p = DPT{mm.x * f, mm.y * f};
        };
        Held(r.points, r.head.point_count, [&](PT_SRV& p) {
            entry(p.anchor);
            entry(p.position);
        });
        Held(r.figures, r.head.point_count, [&](SRV_FIG& item) {
            // Called for figures of several types, so Rotate needs an overload for each of them.
            FiguresAndTexts(item, [&](auto& figure) { zem.Rotate(angle(), base(), &figure); });
        });
    }

    void Section(SECTION& r) {
        for (SECTION_PEN& p : r.head.pens) {
            p.group = attributes().Group(p.group);
            p.layer = attributes().Layer(p.layer);
        }
        for (SECTION_TEXT_STYLE* s : {&r.head.scale_style, &r.head.table_style, &r.head.legend_style}) {
            s->group = attributes().Group(s->group);
            s->layer = attributes().Layer(s->layer);
        }
        Held(r.lines, r.line_count, attributes());
        Held(r.texts, r.text_count, attributes());
        Held(r.table_lines, r.table_line_count, attributes());
        Held(r.table_texts, r.table_text_count, attributes());
        for (PROFILE_BLOCK& b : r.blocks) {
            // An unused block is passed over, so its lines and texts are given no new group or
            // layer.
            if (b.used == 0) continue;
            Held(b.lines, b.line_count, attributes());
            Held(b.texts, b.text_count, attributes());
        }
        step.zoom._zmsection(&step.base, &r);
        zem.Rotate(angle(), base(), &r);
    }

    void Frame(PAPER_FRAME& r) {
        // The frame itself gets just a layer here; its lines and texts take the group as well.
        r.layer = attributes().Layer(r.layer);
        Each(r.lines, r.line_count, attributes());
        Each(r.texts, r.text_count, attributes());
        step.zoom._zmpfrm(&step.base, &r);
        zem.Rotate(angle(), base(), &r);
    }

    void Rebar(RCBONE& r) {
        attributes().Header(r.head);
        // Group and layer are set on the lines, circles and items first, then the record is scaled
        // and turned whole.
        Held(r.lines, r.line_count, attributes());
        Held(r.circles, r.circle_count, attributes());
        Held(r.items, r.item_count, [&](RCB_ITEM& item) { PointsLinesCircles(item, attributes()); });
        step.zoom._zmrcbone(&step.base, &r);
        zem.Rotate(angle(), base(), &r);
        // The drawing state turns the bar items only; the frame turns with
        // them so that the bars stay inside it.
        if (!turn()) return;
        // These lines and circles are turned apart from the items; if Rotate on the record ever
        // took them in, they would turn twice.
        Held(r.lines, r.line_count, [&](LINE& l) { zem.Rotate(angle(), base(), &l); });
        Held(r.circles, r.circle_count, [&](CIRL& c) { step.TurnArc(c); });
    }

    // The int32 group and layer of a bar dimension's or bar mark's head.
    template <typename Bar>
    void BarFields(Bar& r) const {
        r.group = attributes().Group(r.group);
        r.layer = attributes().Layer(r.layer);
    }
    // The attributes go to the head and to the figures separately, before the scaler and Rotate
    // take the record whole.
    void RebarDim(RCBMSR& r) {
        BarFields(r);
        FiguresAndTexts(r, attributes());
        step.zoom._zmrcbmsr(&step.base, &r);
        zem.Rotate(angle(), base(), &r);
    }
    void RebarMark(RCBSIGN& r) {
        BarFields(r);
        Each(r.lines, r.line_count, attributes());
        Each(r.circles, r.circle_count, attributes());
        Each(r.texts, r.text_count, attributes());
        step.zoom._zmrcbsign(&step.base, &r);
        zem.Rotate(angle(), base(), &r);
    }

    // Expects a record that has already been moved, and changes it in place.
    void Apply(int kind, char* record) {
        switch (kind) {
            case kObjStreet:
                return Street(As<STREET>(record));
            case kObjWall:
                return Wall(As<WALL>(record));
            case kObjPillar:
                return Pillar(As<PILLAR>(record));
            case kObjArcObj:
                return ArcObj(As<ARCOBJ>(record));
            case kObjOpen:
                return Open(As<OPEN>(record));
            case kObjSteel:
                return Steel(As<STEEL>(record));
            case kObjSign:
                return Sign(As<SIGN>(record));
            case kObjHatch:
                // At top level a hatching's figures are turned one by one by the step; inside a
                // block they are scaled still and the hatching is turned whole.
                return HatchFigures(As<HATCH>(record), step);
            case kObjObject:
                return Block(As<OBJECT>(record));
            case kObjLink:
                return Link(As<LINK>(record));
            case kObjMeasure:
                return Measure(As<MEASURE>(record));
            case kObjMtext:
                return Mtext(As<MTEXT>(record));
            case kObjStair:
                return StairFigures(As<STAIR>(record), step);
            case kObjKutai:
                return BodyFigures(As<KUTAI>(record), step);
            case kObjBitmap: {
                BMPDATA& r = As<BMPDATA>(record);  // never turned
                attributes()(r);
                step.zoom._zmbmp(&step.base, &r);
                return;
            }
            case kObjSpline: {
                SPLN& r = As<SPLN>(record);
                attributes()(r);
                step.zoom._zmsldt(&step.base, &r);
                zem.Rotate(angle(), base(), &r);
                return;
            }
            case kObjPoly: {
                POLY& r = As<POLY>(record);
                attributes()(r);
                step.zoom._zmpoly(&step.base, &r);
                zem.Rotate(angle(), base(), &r);
                return;
            }
            case kObjLabel:
                return Leader(As<LABEL>(record));
            case kObjBalloon:
                return Leader(As<BALLOON>(record));
            case kObjContour: {
                CONTOUR& r = As<CONTOUR>(record);
                // Only the header takes the group and layer here; the points are left to the
                // scaler and Rotate.
                attributes().Header(r.head.header);
                step.zoom._zmcontour(&step.base, &r);
                zem.Rotate(angle(), base(), &r);
                return;
            }
            case kObjSurvey:
                return Survey(As<SURVEY>(record));
            case kObjSection:
                return Section(As<SECTION>(record));
            case kObjFrame:
                return Frame(As<PAPER_FRAME>(record));
            case kObjRebar:
                return Rebar(As<RCBONE>(record));
            case kObjRebarDim:
                return RebarDim(As<RCBMSR>(record));
            case kObjRebarMark:
                return RebarMark(As<RCBSIGN>(record));
            case kObjClosoid: {
                CLOSOID& r = As<CLOSOID>(record);
                attributes().Header(r.head.header);
                step.zoom._zmclsd(&step.base, &r);
                zem.Rotate(angle(), base(), &r);
                return;
            }
            case kObjRoad: {
                ROAD& r = As<ROAD>(record);
                attributes().Header(r.head.header);
                step.zoom._zmroad(&step.base, &r);
                zem.Rotate(angle(), base(), &r);
                return;
            }
            default:
                // A kind not listed stays as copied and moved, with no scaling, turn or new
                // attributes.
                return;
        }
    }
};

}  // namespace

}  // namespace drawset_copy

int CDrawData::RenewObjList(DPT* base, int group, int layer, double xscale, double yscale, double angle,
                            double dx, double dy) {
    using namespace drawset_copy;
    // The one case that returns 0; block 2 is then left as it was.
    if (base == nullptr) return 0;
    CZemInfo zem;
    const CZoom zoom(xscale, yscale);
    // An index the table does not accept becomes -1, which keeps each record's own value instead
    // of stopping the copy. The table must be loaded, as it is read without a test.
    const Attributes attributes{ValidIndex(group, CZemInfo::_tbl->head.groups) ? group : -1,
                                ValidIndex(layer, CZemInfo::_tbl->head.layers) ? layer : -1};
    // The turn is judged by the cosine, so 0 and 2 pi both count as none, and so does an angle as
    // small as 1e-9, whose cosine rounds to 1.
    Transformer transformer{Step{zoom, *base, attributes, angle, std::cos(angle) != 1.0}, zem, xscale, yscale};
    const Shift shift{dx, dy};
    RebuildBlockTwo(&CDrawData::CopyObjRecord, [&](int kind, char* twin) {
        // Moving comes first, so the offsets are scaled and turned too. With the base at 0, x =
        // 100 moved by 50 and doubled gives 300; the other order would give 250.
        MoveRecord(kind, twin, shift);
        transformer.Apply(kind, twin);
    });
    return 1;
}
