// The range change's copies: block 1's single figures and elements copied
// into block 2 with the chosen attributes, each kind by the fields it
// carries them in. Placed blocks are committed from their insertion links,
// so a link's placement fields carry the change: the new value where an
// attribute is chosen, -1 (each figure keeps its own) where it is not.
#include <cstdint>

#include "select/attr_change_command.h"
#include "workset/element_walk.h"

namespace {

// The new value where its flag is 1, else the old one (by value: the
// records' fields lie unaligned).
template <typename Int>
Int Widened(uint8_t flag, int16_t value, Int old) {
    return flag == 1 ? static_cast<Int>(value) : old;
}

// The flagged attributes written into every figure and text a walk
// reaches, as far as each kind of figure takes them.
struct Writer {
    const ATTR_CHANGE& change;
    unsigned points;
    unsigned figures;
    unsigned texts = kAttrThree;

    void operator()(DPT&) {}
    void Survey(DPT&, double) {}
    void operator()(PTDT& p) { ApplyAttributes(change, points, &p.header); }
    void operator()(LINE& l) { ApplyAttributes(change, figures, &l.header); }
    void operator()(CIRL& c) { ApplyAttributes(change, figures, &c.header); }
    void operator()(DAEN& e) { ApplyAttributes(change, figures, &e.header); }
    void operator()(S_WORD& w) { ApplyAttributes(change, texts, &w.header); }
    void operator()(TEXT& t) { ApplyAttributes(change, texts, &t.header); }
};

// A block's placement field: the new value when chosen, else -1.
void Placement(const ATTR_CHANGE& c, OBJ_PARAM* head) {
    const H_FIG n = c.header;
    head->group = c.change_group == 1 ? n.group : static_cast<int16_t>(-1);
    head->layer = c.change_layer == 1 ? n.layer : static_cast<int16_t>(-1);
    head->line_kind = c.change_line_kind == 1 ? static_cast<int16_t>(n.line_kind) : static_cast<int16_t>(-1);
    head->line_width = c.change_line_width == 1 ? static_cast<int16_t>(n.line_width) : static_cast<int16_t>(-1);
    head->colour = c.change_colour == 1 ? n.colour : -1;
}

// Group and layer held as 32-bit numbers (widened with their sign), and
// with `colour` the colour too.
template <typename S>
void GroupLayer32(const ATTR_CHANGE& c, S& s) {
    s.group = Widened(c.change_group, c.header.group, static_cast<int32_t>(s.group));
    s.layer = Widened(c.change_layer, c.header.layer, static_cast<int32_t>(s.layer));
}
template <typename S>
void Three32(const ATTR_CHANGE& c, S& s) {
    GroupLayer32(c, s);
    if (c.change_colour == 1) s.colour = c.header.colour;
}

// The parts a placed block holds, all but their geometry: points, lines,
// circles and ellipses take all five, texts and the nested annotations
// group, layer and colour.
void ChangeBlockParts(const ATTR_CHANGE& c, OBJECT& r) {
    using namespace workset_edit;
    const OBJ_COUNT& n = r.counts;
    Writer all{c, kAttrAll, kAttrAll};
    Held(r.points, n.point_count, all);
    Held(r.lines, n.line_count, all);
    Held(r.circles, n.circle_count, all);
    Held(r.ellipses, n.ellipse_count, all);
    Held(r.texts, n.text_count, all);
    Writer three{c, kAttrThree, kAttrThree};
    for (int32_t i = 0; r.splines != nullptr && i < n.spline_count; ++i) ApplyAttributes(c, kAttrThree, &r.splines[i].header);
    for (int32_t i = 0; r.polylines != nullptr && i < n.polyline_count; ++i)
        ApplyAttributes(c, kAttrThree, &r.polylines[i].header);
    for (int32_t i = 0; r.labels != nullptr && i < n.label_count; ++i) {
        ApplyAttributes(c, kAttrThree, &r.labels[i].header);
        Visit(r.labels[i], three);
    }
    for (int32_t i = 0; r.balloons != nullptr && i < n.balloon_count; ++i) {
        ApplyAttributes(c, kAttrThree, &r.balloons[i].header);
        Visit(r.balloons[i], three);
    }
    Held(r.measures, n.measure_count, three);
    Held(r.hatchings, n.hatch_count, three);
}

void ChangeRecord(const ATTR_CHANGE& c, int kind, char* record) {
    using namespace workset_edit;
    Writer all{c, kAttrAll, kAttrAll};
    switch (kind) {
        case kObjMtext:
            ApplyAttributes(c, kAttrThree, &As<MTEXT>(record).head.header);
            break;
        case kObjStreet: {
            STREET& r = As<STREET>(record);
            r.param.group = Widened(c.change_group, c.header.group, r.param.group);
            r.param.layer = Widened(c.change_layer, c.header.layer, r.param.layer);
            if (c.change_colour == 1) r.param.colour = c.header.colour;
            Writer three{c, kAttrThree, kAttrThree};
            FiguresAndTexts(r, three);
            break;
        }
        case kObjWall: {
            WALL& r = As<WALL>(record);
            r.param.group = Widened(c.change_group, c.header.group, r.param.group);
            r.param.layer = Widened(c.change_layer, c.header.layer, r.param.layer);
            for (GUIDE_SIDE& side : r.frame) Side(side, r.circle_count != 0, all);
            LinesAndCircles(r, r.line_count, r.circle_count, all);
            break;
        }
        case kObjPillar: {
            // The centre mark keeps its attributes.
            PILLAR& r = As<PILLAR>(record);
            r.param.group = Widened(c.change_group, c.header.group, r.param.group);
            r.param.layer = Widened(c.change_layer, c.header.layer, r.param.layer);
            for (PILLAR_SIDE& side : r.outline) {
                if (r.circle_count == 0) {
                    Each(side.lines, 4, all);
                } else {
                    all(side.circle);
                }
            }
            LinesAndCircles(r, r.line_count, r.circle_count, all);
            break;
        }
        case kObjArcObj: {
            ARCOBJ& r = As<ARCOBJ>(record);
            LinesAndCircles(r, r.counts.line_count, r.counts.circle_count, all);
            break;
        }
        case kObjOpen: {
            // An opening is committed with the lines of its frame kind; its
            // lines and circles never take the line width, its frame does.
            OPEN& r = As<OPEN>(record);
            r.line_count = r.circle_count != 0 ? 2 : 4;
            for (GUIDE_SIDE& side : r.frame) Side(side, r.circle_count != 0, all);
            Writer no_width{c, kAttrNoWidth, kAttrNoWidth};
            LinesAndCircles(r, r.line_count, r.circle_count, no_width);
            break;
        }
        case kObjSteel: {
            STEEL& r = As<STEEL>(record);
            r.param.group = Widened(c.change_group, c.header.group, r.param.group);
            r.param.layer = Widened(c.change_layer, c.header.layer, r.param.layer);
            LinesAndCircles(r, r.counts.line_count, r.counts.circle_count, all);
            break;
        }
        case kObjSign: {
            SIGN& r = As<SIGN>(record);
            LinesAndCircles(r, r.counts.line_count, r.counts.circle_count, all);
            Each(r.texts, r.counts.text_count, all);
            break;
        }
        case kObjHatch: {
            // The boundary takes the group only: it is where the pattern
            // was laid, not something drawn.
            HATCH& r = As<HATCH>(record);
            Writer group{c, kAttrGroup, kAttrGroup};
            Held(r.boundary_lines, r.boundary_line_count, group);
            Held(r.boundary_circles, r.boundary_circle_count, group);
            Held(r.points, r.point_count, all);
            Held(r.lines, r.line_count, all);
            Held(r.circles, r.circle_count, all);
            Held(r.ellipses, r.ellipse_count, all);
            break;
        }
        case kObjLink: {
            LINK& r = As<LINK>(record);
            Placement(c, &r.head);
            for (int32_t g = 0; r.levels != nullptr && g < r.level_count; ++g) {
                NEST_LEVEL& level = r.levels[g];
                for (int32_t h = 0; level.heads != nullptr && h < level.head_count; ++h) Placement(c, &level.heads[h]);
            }
            break;
        }
        case kObjObject: {
            OBJECT& r = As<OBJECT>(record);
            Placement(c, &r.head);
            ChangeBlockParts(c, r);
            break;
        }
        case kObjMeasure: {
            // Only the value text (the first) follows the dimension.
            MEASURE& r = As<MEASURE>(record);
            Figures(r, all);
            if (r.text_count != 0) all(r.texts[0]);
            break;
        }
        case kObjStair: {
            STAIR& r = As<STAIR>(record);
            Held(r.lines, r.line_count, all);
            Held(r.circles, r.circle_count, all);
            break;
        }
        case kObjKutai:
            Positions(kObjKutai, record, 1, all);  // both outlines and the body's own figures
            break;
        case kObjBitmap:
            ApplyAttributes(c, kAttrGroupLayer, &As<BMPDATA>(record).header);
            break;
        case kObjSpline:
            ApplyAttributes(c, kAttrAll, &As<SPLN>(record).header);
            break;
        case kObjPoly:
            ApplyAttributes(c, kAttrAll, &As<POLY>(record).header);
            break;
        case kObjLabel: {
            LABEL& r = As<LABEL>(record);
            ApplyAttributes(c, kAttrAll, &r.header);
            all(r.text);
            Visit(r.arrow, all);
            break;
        }
        case kObjBalloon: {
            BALLOON& r = As<BALLOON>(record);
            ApplyAttributes(c, kAttrAll, &r.header);
            all(r.circle);
            all(r.text);
            Visit(r.arrow, all);
            break;
        }
        case kObjContour:
            ApplyAttributes(c, kAttrAll, &As<CONTOUR>(record).head.header);
            break;
        case kObjSurvey: {
            SURVEY& r = As<SURVEY>(record);
            SURVEY_HEAD& h = r.head;
            h.text_group = Widened(c.change_group, c.header.group, static_cast<int32_t>(h.text_group));
            h.text_layer = Widened(c.change_layer, c.header.layer, static_cast<int32_t>(h.text_layer));
            h.figure_group = Widened(c.change_group, c.header.group, static_cast<int32_t>(h.figure_group));
            h.figure_layer = Widened(c.change_layer, c.header.layer, static_cast<int32_t>(h.figure_layer));
            if (c.change_colour == 1) {
                h.text_colour = c.header.colour;
                h.figure_colour = c.header.colour;
            }
            Writer three{c, kAttrThree, kAttrThree};
            Held(r.figures, r.head.point_count, three);
            break;
        }
        case kObjSection: {
            SECTION& r = As<SECTION>(record);
            for (SECTION_PEN& p : r.head.pens) Three32(c, p);
            Three32(c, r.head.scale_style);
            Three32(c, r.head.table_style);
            Three32(c, r.head.legend_style);
            Visit(r, all);  // the sub-blocks in use only
            break;
        }
        case kObjFrame: {
            PAPER_FRAME& r = As<PAPER_FRAME>(record);
            GroupLayer32(c, r);
            Visit(r, all);
            break;
        }
        case kObjRebar: {
            // The bar's own outline takes group and layer; its items' figures all five.
            RCBONE& r = As<RCBONE>(record);
            r.head.group = Widened(c.change_group, c.header.group, r.head.group);
            r.head.layer = Widened(c.change_layer, c.header.layer, r.head.layer);
            Writer placed{c, kAttrGroupLayer, kAttrGroupLayer};
            Held(r.lines, r.line_count, placed);
            Held(r.circles, r.circle_count, placed);
            Held(r.items, r.item_count, all);
            break;
        }
        case kObjRebarDim: {
            RCBMSR& r = As<RCBMSR>(record);
            GroupLayer32(c, r);
            Visit(r, all);
            break;
        }
        case kObjRebarMark: {
            RCBSIGN& r = As<RCBSIGN>(record);
            GroupLayer32(c, r);
            Visit(r, all);
            break;
        }
        case kObjClosoid:
            ApplyAttributes(c, kAttrAll, &As<CLOSOID>(record).head.header);
            break;
        case kObjRoad: {
            // The stations' labels follow the road; its polylines and arcs keep theirs.
            ROAD& r = As<ROAD>(record);
            ApplyAttributes(c, kAttrAll, &r.head.header);
            for (int32_t i = 0; r.stations != nullptr && i < r.head.station_count; ++i)
                ApplyAttributes(c, kAttrThree, &r.stations[i].label.header);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void ApplyAttributes(const ATTR_CHANGE& c, unsigned allowed, H_FIG* h) {
    if ((allowed & kAttrGroup) && c.change_group == 1) h->group = c.header.group;
    if ((allowed & kAttrLayer) && c.change_layer == 1) h->layer = c.header.layer;
    if ((allowed & kAttrColour) && c.change_colour == 1) h->colour = c.header.colour;
    if ((allowed & kAttrLineKind) && c.change_line_kind == 1) h->line_kind = c.header.line_kind;
    if ((allowed & kAttrLineWidth) && c.change_line_width == 1) h->line_width = c.header.line_width;
}

void ApplyAttributes(const ATTR_CHANGE& c, unsigned allowed, H_WRD* h) {
    if ((allowed & kAttrGroup) && c.change_group == 1) h->group = c.header.group;
    if ((allowed & kAttrLayer) && c.change_layer == 1) h->layer = c.header.layer;
    if ((allowed & kAttrColour) && c.change_colour == 1) h->colour = c.header.colour;
}

void CAttrChangeCommand::ChangeElements(const ATTR_CHANGE& change) {
    for (int kind = 0; kind < kObjKinds; ++kind) {
        const size_t size = WorkObjRecordSize(kind);
        auto* one = static_cast<char*>(obj.blk1[kind]);
        auto* two = static_cast<char*>(obj.blk2[kind]);
        if (size == 0 || one == nullptr || two == nullptr) continue;
        const long room = SlotsOf(kind, 2);
        for (int32_t i = 0; i < obj.num[kind] && (room <= 0 || i < room); ++i) {
            // Placed blocks copy their nested annotations too, so that the
            // new image shows them.
            CopyObjRecord(kind, one + i * size, two + i * size);
            ChangeRecord(change, kind, two + i * size);
        }
    }
}
