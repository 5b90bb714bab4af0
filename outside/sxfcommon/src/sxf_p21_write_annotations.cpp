// The P21 templates of the annotations, written: the four dimensions, the
// label and the balloon, the four hatches and the title block.
//
// Every field of a record has a place in its template, so that the reader
// (sxf_p21_read_annotations.cpp) gives back the record the SFC form would:
// - A dimension is a callout of its dimension curve, its value text, its
//   arrows ('$$SXF_arw_1', '$$SXF_arw_2') and its extension lines
//   ('$$SXF_prj_1', '$$SXF_prj_2'), in that order. A text or an extension
//   line whose flag is 0, and an arrow whose code2 is 0 (none), are still
//   written with all their values and listed in the file's INVISIBILITY.
//   An arrow's x axis is 0 degrees for inward (2) and 180 for outward (1);
//   its target's two scales are both its r. An extension line is a
//   polyline through its base point, its start and its end.
// - A label is a leader-directed callout of its leader curve (the
//   polyline), its text and its terminator at the first vertex; a balloon
//   adds its circle as a fourth curve. A leader's terminator points along
//   the leader's first segment, towards the first vertex.
// - A hatch fills the composite curves it names: ANNOTATION_FILL_AREA lists
//   the outer curve, then the holes; a hatch naming a curve not written
//   before it is refused.
// - The title block: the contract's strings on CONTRACT (name: contract,
//   purpose: project) and CONTRACT_TYPE; the drawing's on DOCUMENT (id:
//   number, name: title, description: scale) and DOCUMENT_TYPE (type); the
//   date on the APPROVAL that approves both; the contractor and the owner
//   as ORGANIZATIONs with those ids, each assigned to the contract in the
//   role 'creator'.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sxf_p21_internal.h"
#include "sxfcommon/sxf_codes.h"
#include "math/pi.h"

namespace sxfcommon {
namespace {

// Dividing radians by this gives degrees, as Leader does with the result of atan2: pi/2 divided by
// pi/180 is 90.
constexpr double kRadiansPerDegree = korvo_math::kPiExact / 180.0;

// One NaN or infinity fails the whole list, and an empty list passes. The record writers ask this
// before their first write, so that a record with such a value is refused with nothing of it in
// the output.
bool AllFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// The text's flag plays no part here. A hidden text is written with all its values too, so a NaN
// in one refuses the whole annotation just as it does in a visible one.
bool TextFinite(const Sxf_Dim_Text& t) {
    return AllFinite({t.text_x, t.text_y, t.height, t.width, t.spc, t.angle, t.slant});
}

bool ArrowFinite(const Sxf_Dim_Arrow& a) { return AllFinite({a.x, a.y, a.r}); }

// Covers all three points, whatever the line's flag says, because a hidden extension line is still
// written in full.
bool ProjectionFinite(const Sxf_Projection_Line& p) {
    return AllFinite({p.x0, p.y0, p.x1, p.y1, p.x2, p.y2});
}

// The vector form of AllFinite, for the vertices of labels and balloons. An empty list passes, so
// Leader has to cope with having no vertices.
bool ListFinite(const std::vector<double>& values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// SxfArrowName may give null. That becomes an empty name here, so a code with no name does not
// stop the terminator from being written.
const char* ArrowName(int code) {
    const char* name = SxfArrowName(code);
    return name != nullptr ? name : "";
}

// The Part 21 form of a reference, 12 giving "#12". It is needed where a part of a complex
// instance is put together as plain text instead of through P21Args.
std::string RefText(int instance) { return "#" + std::to_string(instance); }

// Gives "(#12,#15)" for 12 and 15, and "()" for no instances. The order is kept, which matters
// because callout contents are laid down by position.
std::string RefListText(const std::vector<int>& instances) {
    std::string text = "(";
    for (size_t i = 0; i < instances.size(); ++i) {
        if (i > 0) text.push_back(',');
        text += RefText(instances[i]);
    }
    text.push_back(')');
    return text;
}

// The codes and colour of a curve-bearing annotation.
struct Attr {
    // The layer is used only when the finished annotation is added to the items. The colour also
    // goes to the text and the arrows, while type and width apply to curves alone.
    int layer, colour, type, width;
};

// Builds each annotation from the bottom up, since an instance can be referred to only once Write
// has given its number. Methods returning int give that number, or 0 on failure, and every caller
// must stop on 0 rather than write it as a reference. Methods returning bool finish a whole
// annotation. Nothing here takes back instances written before a failure, so checks that can be
// made beforehand belong before the first write.
class Writer {
public:
    // Only a reference is kept, so the context must outlive the writer. Whatever the methods add
    // to the invisible list or the items lands directly in the caller's context.
    explicit Writer(P21WriteContext& context) : c_(context) {}

    // Both arrays must hold at least n values. The points are written first and the POLYLINE then
    // lists them in the same order. Equal neighbours are not merged, so the number of points is
    // always n; with n of 0 the list is empty.
    int Polyline(const double* x, const double* y, size_t n) {
        std::vector<int> points;
        points.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            const int p = c_.Point(x[i], y[i]);
            if (p == 0) return 0;
            points.push_back(p);
        }
        P21Args a("POLYLINE");
        a.String(" ").RefList(points);
        return c_.out->Write(a);
    }

    int Line(double x1, double y1, double x2, double y2) {
        const double x[2] = {x1, x2};
        const double y[2] = {y1, y2};
        return Polyline(x, y, 2);
    }

    // The CIRCLE refers to a placement and the placement to the centre point, so the three are
    // written in the reverse of that order.
    int Circle(double cx, double cy, double r) {
        const int centre = c_.Point(cx, cy);
        if (centre == 0) return 0;
        const int axis = c_.Placement(centre, 0);
        if (axis == 0) return 0;
        P21Args a("CIRCLE");
        a.String(" ").Ref(axis).Length(r);
        return c_.out->Write(a);
    }

    // The arc from angle0 to angle1 (degrees), counter-clockwise.
    int Arc(double cx, double cy, double r, double angle0, double angle1) {
        // The full circle is written first and then trimmed. The angles are neither sorted nor
        // normalised: 350 to 10 stays as it is and means the 20 degrees through 0, not the 340
        // degrees the other way.
        const int circle = Circle(cx, cy, r);
        if (circle == 0) return 0;
        P21Args a("TRIMMED_CURVE");
        a.String(" ").Ref(circle);
        // Each trim is a list of one typed value, the angle as a parameter on the circle. The type
        // name is needed because a trim could also be given as a point.
        AddRadians(a.BeginList().BeginTyped("PARAMETER_VALUE"), angle0).End().End();
        AddRadians(a.BeginList().BeginTyped("PARAMETER_VALUE"), angle1).End().End();
        // True says that the arc runs in the circle's own sense, which makes it counter-clockwise.
        // PARAMETER names the parameter values as the form of trimming to go by.
        a.Bool(true).Enum("PARAMETER");
        return c_.out->Write(a);
    }

    // A flag of 0 changes only the visibility: the occurrence is written either way and its number
    // is then also put on the invisible list. A failed write gives 0, which must not get onto that
    // list.
    int Text(const Sxf_Dim_Text& text, int colour, std::string_view itemName) {
        const int occurrence = c_.TextOccurrence(TextFieldsOf(text, colour), itemName);
        if (occurrence != 0 && text.flag == 0) c_.invisible.push_back(occurrence);
        return occurrence;
    }

    // Three points are always written, even when some coincide, so that each can be told by its
    // position. The PROJECTION_CURVE part marks the occurrence as an extension line and not the
    // dimension curve.
    int Projection(const Sxf_Projection_Line& p, const Attr& attr, std::string_view name) {
        const double x[3] = {p.x0, p.x1, p.x2};
        const double y[3] = {p.y0, p.y1, p.y2};
        const int curve = Polyline(x, y, 3);
        if (curve == 0) return 0;
        const int occurrence = c_.StyledCurve(curve, attr.colour, attr.type, attr.width, name,
                                              {"PROJECTION_CURVE()"});
        if (occurrence != 0 && p.flag == 0) c_.invisible.push_back(occurrence);
        return occurrence;
    }

    // Shared by dimension arrows and leaders. The caller's roleParts say which of them this is and
    // which curve it ends; the rest of the occurrence is the same for both. One scale serves for x
    // and y, so the symbol keeps its proportions.
    int Terminator(const std::vector<std::string>& roleParts, int colour, int arrowCode,
                   double x, double y, double degrees, double scale, std::string_view name) {
        const int symbol = c_.DefinedSymbol("PRE_DEFINED_TERMINATOR_SYMBOL", ArrowName(arrowCode),
                                            x, y, degrees, scale, scale);
        if (symbol == 0) return 0;
        const int style = c_.SymbolStyle(colour);
        if (style == 0) return 0;
        const int assignment = c_.StyleAssignment(style);
        if (assignment == 0) return 0;
        std::vector<std::string> parts = {"ANNOTATION_OCCURRENCE()",
                                          "ANNOTATION_SYMBOL_OCCURRENCE()",
                                          "DRAUGHTING_ANNOTATION_OCCURRENCE()"};
        parts.insert(parts.end(), roleParts.begin(), roleParts.end());
        return c_.Occurrence(std::move(parts), name, assignment, symbol);
    }

    // The index alone decides the role and the name: 0 is the origin arrow, anything else the
    // target. The curve must be the styled dimension curve occurrence, not the bare geometry under
    // it.
    int DimensionArrow(const Sxf_Dim_Arrow& arrow, int colour, int curve, int index) {
        const std::string role = index == 0 ? "DIMENSION_CURVE_TERMINATOR(.ORIGIN.)"
                                            : "DIMENSION_CURVE_TERMINATOR(.TARGET.)";
        // Both 2 (inward) and 0 (none) give 0 degrees, so the angle alone does not tell them
        // apart. The entry in the invisible list below does.
        const double degrees = arrow.code2 == 1 ? 180.0 : 0.0;
        const int occurrence =
            Terminator({role, "TERMINATOR_SYMBOL(" + RefText(curve) + ")"}, colour, arrow.code1,
                       arrow.x, arrow.y, degrees, arrow.r,
                       index == 0 ? "$$SXF_arw_1" : "$$SXF_arw_2");
        if (occurrence != 0 && arrow.code2 == 0) c_.invisible.push_back(occurrence);
        return occurrence;
    }

    // The callout of a dimension and its structured callout, tied by the
    // primary relationship; the callout goes into the items.
    bool Dimension(const char* dimensionEntity, const Attr& attr, int geometry,
                   const Sxf_Dim_Arrow* arrows, int arrowCount,
                   const Sxf_Projection_Line* projections, int projectionCount,
                   const Sxf_Dim_Text& text) {
        // Callers pass the result of Line or Arc straight in as an argument, so a failure there is
        // caught here.
        if (geometry == 0) return false;
        const int curve = c_.StyledCurve(geometry, attr.colour, attr.type, attr.width, " ",
                                         {"DIMENSION_CURVE()"});
        if (curve == 0) return false;
        const int value = Text(text, attr.colour, "dimension value");
        if (value == 0) return false;
        // The order of this list is part of the template. A linear or angular dimension ends with
        // six entries, a diameter with four and a radius with three: curve, value and one arrow.
        std::vector<int> contents = {curve, value};
        for (int i = 0; i < arrowCount; ++i) {
            const int arrow = DimensionArrow(arrows[i], attr.colour, curve, i);
            if (arrow == 0) return false;
            contents.push_back(arrow);
        }
        for (int i = 0; i < projectionCount; ++i) {
            const int line =
                Projection(projections[i], attr, i == 0 ? "$$SXF_prj_1" : "$$SXF_prj_2");
            if (line == 0) return false;
            contents.push_back(line);
        }
        // The dimensionEntity part is what makes this a linear, angular, radius or diameter
        // dimension; the other parts are alike for all four.
        const int callout = c_.out->Write(P21Complex(
            {"DIMENSION_CURVE_DIRECTED_CALLOUT()", "DRAUGHTING_CALLOUT(" + RefListText(contents) + ")",
             "GEOMETRIC_REPRESENTATION_ITEM()", std::string(dimensionEntity) + "()",
             "REPRESENTATION_ITEM(' ')"}));
        if (callout == 0) return false;
        // This second callout holds the value text alone. The same occurrence is thus listed in
        // both callouts and is not written twice.
        const int structured = c_.out->Write(P21Complex(
            {"DRAUGHTING_CALLOUT(" + RefListText({value}) + ")", "GEOMETRIC_REPRESENTATION_ITEM()",
             "REPRESENTATION_ITEM(' ')", "STRUCTURED_DIMENSION_CALLOUT()"}));
        if (structured == 0) return false;
        P21Args relation("DIMENSION_CALLOUT_RELATIONSHIP");
        relation.String("primary").String(" ").Ref(callout).Ref(structured);
        if (c_.out->Write(relation) == 0) return false;
        // Added last, so that a dimension that fails halfway never becomes an item. The structured
        // callout is not added itself; it is tied in through the relationship.
        c_.AddItem(callout, attr.layer);
        return true;
    }

    // A label (no circle) or a balloon.
    bool Leader(const Attr& attr, const std::vector<double>& x, const std::vector<double>& y,
                const double* circle, int arrowCode, double arrowScale, const Sxf_Dim_Text& text) {
        // If the two lists differ in length the surplus is ignored, which keeps every read inside
        // both: with 3 x values and 2 y values, two vertices are written.
        const size_t n = std::min(x.size(), y.size());
        const int polyline = Polyline(x.data(), y.data(), n);
        if (polyline == 0) return false;
        const int leader = c_.StyledCurve(polyline, attr.colour, attr.type, attr.width, " ",
                                          {"LEADER_CURVE()"});
        if (leader == 0) return false;
        const int label = Text(text, attr.colour, " ");
        if (label == 0) return false;
        // These defaults stand when there are no vertices, which puts the terminator at the origin
        // with an angle of 0. With a single vertex only the position is replaced.
        double ax = 0, ay = 0, degrees = 0;
        if (n > 0) {
            ax = x[0];
            ay = y[0];
        }
        // A direction needs two different points. If the first two coincide the angle stays 0, and
        // later vertices are not searched for a usable one.
        if (n > 1 && (x[0] != x[1] || y[0] != y[1])) {
            // The difference is taken as first minus second, so the angle points out at the first
            // vertex. With vertices (0,0) and (10,0) it is atan2(0, -10), or 180 degrees: the
            // arrow points left, away from the rest of the leader.
            degrees = std::atan2(y[0] - y[1], x[0] - x[1]) / kRadiansPerDegree;
        }
        const int terminator =
            Terminator({"LEADER_TERMINATOR()", "TERMINATOR_SYMBOL(" + RefText(leader) + ")"},
                       attr.colour, arrowCode, ax, ay, degrees, arrowScale, " ");
        if (terminator == 0) return false;
        std::vector<int> contents = {leader, label, terminator};
        // A null circle means a label. Otherwise it holds centre x, centre y and radius, and the
        // ring goes in last, so the first three entries of a label and a balloon agree.
        if (circle != nullptr) {
            const int geometry = Circle(circle[0], circle[1], circle[2]);
            if (geometry == 0) return false;
            const int ring = c_.StyledCurve(geometry, attr.colour, attr.type, attr.width);
            if (ring == 0) return false;
            contents.push_back(ring);
        }
        const int callout = c_.out->Write(
            P21Complex({"DRAUGHTING_CALLOUT(" + RefListText(contents) + ")",
                        "GEOMETRIC_REPRESENTATION_ITEM()", "LEADER_DIRECTED_CALLOUT()",
                        "REPRESENTATION_ITEM(' ')"}));
        if (callout == 0) return false;
        c_.AddItem(callout, attr.layer);
        return true;
    }

    // The COMPOSITE_CURVE instances of a hatch's outer curve and holes;
    // false when one of them names no curve written before it. Asked
    // before anything of the hatch is written.
    bool Boundaries(int outId, const std::vector<int32_t>& holes, std::vector<int>* out) const {
        // Ids count from 1 while the vector counts from 0, so id 1 is compositeCurves[0]. Zero,
        // negative ids and ids past the end give 0; testing for less than 1 first keeps id 0 from
        // wrapping round to a huge index.
        const auto curveOf = [&](int id) {
            if (id < 1 || static_cast<size_t>(id) > c_.compositeCurves.size()) return 0;
            return c_.compositeCurves[static_cast<size_t>(id) - 1];
        };
        out->clear();
        out->reserve(holes.size() + 1);
        // The outer curve must stay first, because Fill passes the list on in this order and
        // nothing else marks which entry is the outer one.
        out->push_back(curveOf(outId));
        for (int32_t hole : holes) out->push_back(curveOf(hole));
        // When this returns false the list may still hold zeros, so the caller must not use it.
        for (int b : *out) {
            if (b == 0) return false;
        }
        return true;
    }

    // The fill area over the composite curves `boundaries`, styled by
    // `fillStyle` (a FILL_AREA_STYLE).
    bool Fill(int layer, const std::vector<int>& boundaries, int fillStyle) {
        // Callers nest FillStyle in the argument list, so its failure arrives here as 0, before
        // the fill area is written.
        if (fillStyle == 0) return false;
        P21Args area("ANNOTATION_FILL_AREA");
        area.String(" ").RefList(boundaries);
        const int fillArea = c_.out->Write(area);
        if (fillArea == 0) return false;
        const int assignment = c_.StyleAssignment(fillStyle);
        if (assignment == 0) return false;
        // The occurrence must name a target point. It is always the origin, since a hatch's own
        // start or placement is already held in its style elements.
        const int target = c_.Point(0.0, 0.0);
        if (target == 0) return false;
        const int occurrence = c_.Occurrence(
            {"ANNOTATION_FILL_AREA_OCCURRENCE(" + RefText(target) + ")", "ANNOTATION_OCCURRENCE()",
             "DRAUGHTING_ANNOTATION_OCCURRENCE()"},
            " ", assignment, fillArea);
        if (occurrence == 0) return false;
        c_.AddItem(occurrence, layer);
        return true;
    }

    // One failed element refuses the whole style: for elements 41, 0 and 43 nothing is written and
    // 0 comes back. This lets callers collect element numbers without checking each.
    int FillStyle(const std::vector<int>& elements) {
        for (int e : elements) {
            if (e == 0) return 0;
        }
        P21Args style("FILL_AREA_STYLE");
        style.String(" ").RefList(elements);
        return c_.out->Write(style);
    }

    // The direction carries only the angle; the length goes into the magnitude.
    int Vector(double degrees, double magnitude) {
        const int direction = c_.DirectionOfAngle(degrees);
        if (direction == 0) return 0;
        P21Args v("VECTOR");
        v.String(" ").Ref(direction).Length(magnitude);
        return c_.out->Write(v);
    }

    // The caller must have checked that i is within the record's arrays. The curve style is taken
    // per set, so each set of lines can have its own colour, type and width.
    int HatchLineSet(const Fill_area_style_hatching_StructDF& r, int i) {
        const int style = c_.CurveStyle(r.hatch_color[i], r.hatch_type[i], r.hatch_line_width[i]);
        if (style == 0) return 0;
        // The repeat vector steps from one line to the next, so it stands at right angles to the
        // lines. Lines at 45 degrees with a spacing of 5 give a vector at 135 degrees of length 5.
        const int vector = Vector(r.hatch_angle[i] + 90.0, r.hatch_spacing[i]);
        if (vector == 0) return 0;
        P21Args repeat("ONE_DIRECTION_REPEAT_FACTOR");
        repeat.String(" ").Ref(vector);
        const int factor = c_.out->Write(repeat);
        if (factor == 0) return 0;
        const int start = c_.Point(r.hatch_start_x[i], r.hatch_start_y[i]);
        if (start == 0) return 0;
        P21Args set("FILL_AREA_STYLE_HATCHING");
        // The start point is given twice on purpose: once as the point the reference line passes
        // through and once as the start of the pattern. The angle here is that of the lines
        // themselves, without the 90 degrees added for the vector.
        AddRadians(set.String(" ").Ref(style).Ref(factor).Ref(start).Ref(start), r.hatch_angle[i]);
        return c_.out->Write(set);
    }

    // Builds one symbol occurrence and repeats it along two vectors. The chain runs from the named
    // external symbol and its target to the DEFINED_SYMBOL, then through the styled occurrence to
    // the tile, each step referring to the one before.
    int Tiles(const Fill_area_style_tiles_Struct& r) {
        const int v1 = Vector(r.hatch_pattern_vector1_angle, r.hatch_pattern_vector1);
        const int v2 = Vector(r.hatch_pattern_vector2_angle, r.hatch_pattern_vector2);
        if (v1 == 0 || v2 == 0) return 0;
        P21Args repeat("TWO_DIRECTION_REPEAT_FACTOR");
        repeat.String(" ").Ref(v1).Ref(v2);
        const int factor = c_.out->Write(repeat);
        if (factor == 0) return 0;
        const int source = c_.ExternalSource();
        if (source == 0) return 0;
        P21Args external("EXTERNALLY_DEFINED_SYMBOL");
        // The name is wrapped in the type IDENTIFIER because the field accepts more than one type,
        // and a bare string would not say which is meant.
        external.BeginTyped("IDENTIFIER").String(r.name).End().Ref(source);
        const int definition = c_.out->Write(external);
        if (definition == 0) return 0;
        const int placement =
            c_.Placement(r.hatch_pattern_x, r.hatch_pattern_y, r.hatch_pattern_angle);
        if (placement == 0) return 0;
        P21Args target("SYMBOL_TARGET");
        target.String(" ").Ref(placement).Angle(r.hatch_pattern_scale_x).Angle(
            r.hatch_pattern_scale_y);
        const int symbolTarget = c_.out->Write(target);
        if (symbolTarget == 0) return 0;
        P21Args defined("DEFINED_SYMBOL");
        defined.String(" ").Ref(definition).Ref(symbolTarget);
        const int symbol = c_.out->Write(defined);
        if (symbol == 0) return 0;
        const int style = c_.SymbolStyle(r.hatch_color);
        if (style == 0) return 0;
        const int assignment = c_.StyleAssignment(style);
        if (assignment == 0) return 0;
        const int occurrence = c_.Occurrence({"ANNOTATION_OCCURRENCE()",
                                              "ANNOTATION_SYMBOL_OCCURRENCE()",
                                              "DRAUGHTING_ANNOTATION_OCCURRENCE()"},
                                             " ", assignment, symbol);
        if (occurrence == 0) return 0;
        P21Args tile("FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLE");
        tile.String(" ").Ref(occurrence);
        const int tileSymbol = c_.out->Write(tile);
        if (tileSymbol == 0) return 0;
        P21Args tiles("FILL_AREA_STYLE_TILES");
        // The tiling scale is fixed at 1, since the record's own x and y scales are already in the
        // SYMBOL_TARGET. Another value here would scale the pattern a second time.
        tiles.String(" ").Ref(factor).RefList({tileSymbol}).ShortReal(1.0);
        return c_.out->Write(tiles);
    }

    // Unlike the other annotations this writes only administrative data. It draws nothing, so it
    // adds no item and uses no layer.
    bool TitleBlock(const Attribute_StructDF& r) {
        // Copied out of the packed record before use.
        const std::string pName = r.p_name, cName = r.c_name, cType = r.c_type;
        const std::string dTitle = r.d_title, dNumber = r.d_number, dType = r.d_type;
        const std::string dScale = r.d_scale, contractor = r.c_contractor, owner = r.c_owner;
        const int year = r.d_year, month = r.d_month, day = r.d_day;

        P21Args contractType("CONTRACT_TYPE");
        contractType.String(cType);
        const int kind = c_.out->Write(contractType);
        if (kind == 0) return false;
        P21Args contract(kP21TitleBlockAnchor);
        contract.String(cName).String(pName).Ref(kind);
        const int contractId = c_.out->Write(contract);
        if (contractId == 0) return false;

        P21Args documentType("DOCUMENT_TYPE");
        documentType.String(dType);
        const int docKind = c_.out->Write(documentType);
        if (docKind == 0) return false;
        P21Args document("DOCUMENT");
        document.String(dNumber).String(dTitle).String(dScale).Ref(docKind);
        const int documentId = c_.out->Write(document);
        if (documentId == 0) return false;

        P21Args status("APPROVAL_STATUS");
        status.String("approved");
        const int statusId = c_.out->Write(status);
        if (statusId == 0) return false;
        P21Args approval("APPROVAL");
        approval.Ref(statusId).String(" ");
        const int approvalId = c_.out->Write(approval);
        if (approvalId == 0) return false;
        P21Args date("CALENDAR_DATE");
        // CALENDAR_DATE takes the day before the month: 15 March 2024 is written as 2024, 15, 3.
        // Swapping the two would still look valid for days up to 12.
        date.Int(year).Int(day).Int(month);
        const int dateId = c_.out->Write(date);
        if (dateId == 0) return false;
        P21Args dated("APPROVAL_DATE_TIME");
        dated.Ref(dateId).Ref(approvalId);
        if (c_.out->Write(dated) == 0) return false;
        P21Args approvalAssignment("DRAUGHTING_APPROVAL_ASSIGNMENT");
        // Both instances in one list let a single approval, and so a single date, serve the
        // contract and the document.
        approvalAssignment.Ref(approvalId).RefList({contractId, documentId});
        if (c_.out->Write(approvalAssignment) == 0) return false;

        P21Args role("ORGANIZATION_ROLE");
        role.String("creator");
        const int roleId = c_.out->Write(role);
        if (roleId == 0) return false;
        // The pointers refer to the local strings above, which live until the method returns.
        const std::pair<const char*, const std::string*> organisations[] = {
            {"contractor", &contractor}, {"owner", &owner}};
        for (const auto& [id, name] : organisations) {
            P21Args organisation("ORGANIZATION");
            // The fixed id is the only thing that tells the contractor from the owner, as both are
            // assigned in the same role.
            organisation.String(id).String(*name).String(" ");
            const int organisationId = c_.out->Write(organisation);
            if (organisationId == 0) return false;
            P21Args assignment("DRAUGHTING_ORGANIZATION_ASSIGNMENT");
            assignment.Ref(organisationId).Ref(roleId).RefList({contractId});
            if (c_.out->Write(assignment) == 0) return false;
        }
        return true;
    }

private:
    P21WriteContext& c_;
};

// Works for any record with these four fields, which the dimensions, labels and balloons share. It
// returns copies, so the result does not depend on the record.
template <typename Dim>
Attr AttrOf(const Dim& r) {
    return Attr{r.layer, r.color, r.type, r.line_width};
}

// The checks cover both arrows and both extension lines whether visible or not, and come before
// Line, whose points are the first thing written.
bool WriteLinear(Writer& w, const LinearDim_StructDF& r) {
    if (!AllFinite({r.sun_x1, r.sun_y1, r.sun_x2, r.sun_y2}) || !ProjectionFinite(r.projection[0]) ||
        !ProjectionFinite(r.projection[1]) || !ArrowFinite(r.arrow[0]) ||
        !ArrowFinite(r.arrow[1]) || !TextFinite(r.text)) {
        return false;
    }
    // Array order carries meaning: entry 0 becomes the origin arrow and '$$SXF_prj_1', entry 1 the
    // target arrow and '$$SXF_prj_2'.
    const Sxf_Dim_Arrow arrows[2] = {r.arrow[0], r.arrow[1]};
    const Sxf_Projection_Line lines[2] = {r.projection[0], r.projection[1]};
    return w.Dimension("LINEAR_DIMENSION", AttrOf(r),
                       w.Line(r.sun_x1, r.sun_y1, r.sun_x2, r.sun_y2), arrows, 2, lines, 2,
                       r.text);
}

// Differs from the linear form only in its curve, an arc from sun_angle0 to sun_angle1, and in the
// entity name.
bool WriteAngular(Writer& w, const AngularDim_StructDF& r) {
    if (!AllFinite({r.sun_x, r.sun_y, r.sun_radius, r.sun_angle0, r.sun_angle1}) ||
        !ProjectionFinite(r.projection[0]) || !ProjectionFinite(r.projection[1]) ||
        !ArrowFinite(r.arrow[0]) || !ArrowFinite(r.arrow[1]) || !TextFinite(r.text)) {
        return false;
    }
    const Sxf_Dim_Arrow arrows[2] = {r.arrow[0], r.arrow[1]};
    const Sxf_Projection_Line lines[2] = {r.projection[0], r.projection[1]};
    return w.Dimension("ANGULAR_DIMENSION", AttrOf(r),
                       w.Arc(r.sun_x, r.sun_y, r.sun_radius, r.sun_angle0, r.sun_angle1), arrows,
                       2, lines, 2, r.text);
}

bool WriteRadius(Writer& w, const RadiusDim_StructDF& r) {
    if (!AllFinite({r.sun_x1, r.sun_y1, r.sun_x2, r.sun_y2}) || !ArrowFinite(r.arrow) ||
        !TextFinite(r.text)) {
        return false;
    }
    // The single arrow is passed as an array of one, so it gets index 0 and the origin role. The
    // null projections are never read because their count is 0.
    const Sxf_Dim_Arrow arrow = r.arrow;
    return w.Dimension("RADIUS_DIMENSION", AttrOf(r),
                       w.Line(r.sun_x1, r.sun_y1, r.sun_x2, r.sun_y2), &arrow, 1, nullptr, 0,
                       r.text);
}

// Has two arrows like the linear form, but no extension lines.
bool WriteDiameter(Writer& w, const DiameterDim_StructDF& r) {
    if (!AllFinite({r.sun_x1, r.sun_y1, r.sun_x2, r.sun_y2}) || !ArrowFinite(r.arrow[0]) ||
        !ArrowFinite(r.arrow[1]) || !TextFinite(r.text)) {
        return false;
    }
    const Sxf_Dim_Arrow arrows[2] = {r.arrow[0], r.arrow[1]};
    return w.Dimension("DIAMETER_DIMENSION", AttrOf(r),
                       w.Line(r.sun_x1, r.sun_y1, r.sun_x2, r.sun_y2), arrows, 2, nullptr, 0,
                       r.text);
}

}  // namespace

// The kind decides which record type the bytes are read as, so each case must name the struct that
// belongs to its kind. False means that the feature was refused, that a write failed or that the
// kind is not an annotation.
bool WriteP21Annotation(P21WriteContext& context, const Feature& feature) {
    Writer w(context);
    switch (feature.kind()) {
        case FeatureKind::LinearDim:
            return WriteLinear(w, RecordAs<LinearDim_StructDF>(feature.record));
        case FeatureKind::AngularDim:
            return WriteAngular(w, RecordAs<AngularDim_StructDF>(feature.record));
        case FeatureKind::RadiusDim:
            return WriteRadius(w, RecordAs<RadiusDim_StructDF>(feature.record));
        case FeatureKind::DiameterDim:
            return WriteDiameter(w, RecordAs<DiameterDim_StructDF>(feature.record));
        // The vertices come from the feature's x and y lists and not from the record, so they are
        // checked apart from the record's own values.
        case FeatureKind::Label: {
            const auto& r = RecordAs<Label_StructDF>(feature.record);
            if (!ListFinite(feature.x) || !ListFinite(feature.y) || !AllFinite({r.arr_r}) ||
                !TextFinite(r.text)) {
                return false;
            }
            return w.Leader(AttrOf(r), feature.x, feature.y, nullptr, r.arr_code, r.arr_r, r.text);
        }
        case FeatureKind::Balloon: {
            const auto& r = RecordAs<Balloon_StructDF>(feature.record);
            if (!ListFinite(feature.x) || !ListFinite(feature.y) ||
                !AllFinite({r.arr_r, r.center_x, r.center_y, r.radius}) || !TextFinite(r.text)) {
                return false;
            }
            // The order is the one Leader reads: centre x, centre y, radius.
            const double circle[3] = {r.center_x, r.center_y, r.radius};
            return w.Leader(AttrOf(r), feature.x, feature.y, circle, r.arr_code, r.arr_r, r.text);
        }
        case FeatureKind::ExternallyDefinedHatch: {
            const auto& r = RecordAs<Externally_Defined_Hatch_StructDF>(feature.record);
            std::vector<int> boundaries;
            if (!w.Boundaries(r.out_id, feature.holes, &boundaries)) return false;
            const int source = context.ExternalSource();
            if (source == 0) return false;
            P21Args style("EXTERNALLY_DEFINED_HATCH_STYLE");
            style.BeginTyped("IDENTIFIER").String(r.name).End().Ref(source).String(" ");
            const int element = context.out->Write(style);
            // The element is not tested here: if its write gave 0, FillStyle refuses it and Fill
            // then returns false.
            return w.Fill(r.layer, boundaries, w.FillStyle({element}));
        }
        case FeatureKind::FillColour: {
            const auto& r = RecordAs<Fill_area_style_colour_StructDF>(feature.record);
            std::vector<int> boundaries;
            if (!w.Boundaries(r.out_id, feature.holes, &boundaries)) return false;
            P21Args colour("FILL_AREA_STYLE_COLOUR");
            colour.String(" ");
            const int colourInstance = context.Colour(r.color);
            // Here a 0 is not taken as a failure: the colour is left out and the fill is still
            // written.
            if (colourInstance != 0) {
                colour.Ref(colourInstance);
            } else {
                colour.Omitted();
            }
            const int element = context.out->Write(colour);
            return w.Fill(r.layer, boundaries, w.FillStyle({element}));
        }
        case FeatureKind::FillHatching: {
            const auto& r = RecordAs<Fill_area_style_hatching_StructDF>(feature.record);
            std::vector<int> boundaries;
            if (!w.Boundaries(r.out_id, feature.holes, &boundaries)) return false;
            const int sets = r.hatch_number;
            // The count indexes the record's per-set arrays, so it must be in range before either
            // loop below runs. A hatch without any line set is refused too.
            if (sets < 1 || sets > kSxfMaxHatchSets) return false;
            // All sets are checked before any is written, so a bad value in the last one does not
            // leave the earlier ones in the output.
            for (int i = 0; i < sets; ++i) {
                if (!AllFinite({r.hatch_start_x[i], r.hatch_start_y[i], r.hatch_spacing[i],
                                r.hatch_angle[i]})) {
                    return false;
                }
            }
            std::vector<int> elements;
            // The loop does not stop at a set that failed; its 0 goes into the list and makes
            // FillStyle refuse the whole hatch.
            for (int i = 0; i < sets; ++i) elements.push_back(w.HatchLineSet(r, i));
            return w.Fill(r.layer, boundaries, w.FillStyle(elements));
        }
        case FeatureKind::FillTiles: {
            const auto& r = RecordAs<Fill_area_style_tiles_Struct>(feature.record);
            std::vector<int> boundaries;
            if (!w.Boundaries(r.out_id, feature.holes, &boundaries)) return false;
            if (!AllFinite({r.hatch_pattern_x, r.hatch_pattern_y, r.hatch_pattern_vector1,
                            r.hatch_pattern_vector1_angle, r.hatch_pattern_vector2,
                            r.hatch_pattern_vector2_angle, r.hatch_pattern_scale_x,
                            r.hatch_pattern_scale_y, r.hatch_pattern_angle})) {
                return false;
            }
            return w.Fill(r.layer, boundaries, w.FillStyle({w.Tiles(r)}));
        }
        case FeatureKind::Attribute:
            return w.TitleBlock(RecordAs<Attribute_StructDF>(feature.record));
        default:
            return false;
    }
}

}  // namespace sxfcommon
