// The writer's coordinate groups: every group but "sheet" that holds
// anything becomes one SXF composite figure named after it, holding the
// figures of the drawing that lie in it, the elements broken down into the
// figures they are drawn with, and a placement of every block, raster image
// and contour figure of the group that the block writer wrote before.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "SxfPort/SxfPortBase.h"
#include "geomkit/geometry.h"
#include "platform/sjis.h"
#include "sxf_exchange_internal.h"
#include "sxf_figure_shapes.h"
#include "sxfcommon/sxf_codes.h"
#include "sxf_write_hatch_fields.h"
#include "zeminfo/table_copy.h"
#include "zeminfo/zeminfo.h"

namespace {

// Bounds the loops over arrays reached through a pointer: a null array counts as empty whatever
// its count says. Arrays with fixed slots are bounded by Within instead.
int32_t Used(const void* records, int32_t n) { return records != nullptr && n > 0 ? n : 0; }
// A count of a fixed array, within its slots.
int32_t Within(int32_t n, int32_t slots) { return std::clamp<int32_t>(n, 0, slots); }

// Stops at the first zero byte or after the given number of bytes, so a field filled to its last
// byte without an ending zero is not read past its end.
std::string Field(const char* text, size_t bytes) { return std::string(text, strnlen(text, bytes)); }

// A text item as the text figure the text conversion takes: the same head,
// the item's characters and nothing after them.
S_WORD WordOf(const TEXT& item) {
    // The bytes in front of TEXT::text are copied as they stand, so both records must keep the
    // same layout up to that member. Starting from a zeroed record leaves zeros behind the copied
    // characters.
    S_WORD w{};
    std::memcpy(&w, &item, offsetof(TEXT, text));
    std::memcpy(w.text, item.text, strnlen(item.text, sizeof item.text));
    return w;
}

// The composite-figure kind of a group's flag byte: x and y swapped (1)
// and (2) have kinds of their own; any other high nibble is a plain group.
int32_t FigureKind(uint8_t flags) {
    // Only the high nibble counts: 0x1F gives kind 2, 0x20 gives kind 3, and both 0x05 and 0x30
    // give kind 1.
    switch (flags >> 4) {
        case 1: return 2;
        case 2: return 3;
        default: return 1;
    }
}

}  // namespace

// ---- One figure ----

template <class Feature, class Record>
void CSxfPortBase::PutFeature(int g, Record r, const char* name) {
    // Zeroed first, so that a member the conversion leaves alone goes out as zero. The record came
    // by value, so the conversion works on a copy and the drawing's data stay as they are. Nothing
    // is freed here, so a feature that owns lists must not go this way; WriteElement writes those
    // itself and calls SxfFreeLists.
    Feature s{};
    Exchange(g, &r, &s);
    // The call gets a writable buffer, which a string literal cannot provide.
    std::string feature(name);
    edition_.write_next_feature(feature.data(), &s);
}

void CSxfPortBase::PutPoint(int g, const PTDT& p) { PutFeature<Point_Marker_StructDF>(g, p, "POINT_MARKER"); }

void CSxfPortBase::PutLine(int g, const LINE& l) { PutFeature<Line_StructDF>(g, l, "LINE"); }

// With whole set, the record goes out as a full circle whatever its angles say, as for grid lines,
// signs, survey points and text decorations. Otherwise IsWhole chooses between CIRCLE and ARC, so
// an arc in a wall or a pillar stays an arc.
void CSxfPortBase::PutCircle(int g, const CIRL& c, bool whole) {
    if (whole || sxfshapes::IsWhole(c)) PutFeature<Circle_StructDF>(g, c, "CIRCLE");
    else PutFeature<Arc_StructDF>(g, c, "ARC");
}

void CSxfPortBase::PutEllipse(int g, const DAEN& e) {
    if (sxfshapes::IsWhole(e)) PutFeature<Ellipse_StructDF>(g, e, "ELLIPSE");
    else PutFeature<Ellipse_Arc_StructDF>(g, e, "ELLIPSE_ARC");
}

// One text record can become two features; the loop is held to the two slots of s even if the
// conversion reports more. Decorations are drawn as separate lines and full circles in the same
// group. In WriteElement only the single texts ask for them.
void CSxfPortBase::PutText(int g, const S_WORD& w, bool decorations) {
    S_WORD r = w;
    Text_StructDF s[2] = {};
    const int n = Exchange(g, &r, s);
    char name[] = "TEXT";
    for (int i = 0; i < n && i < 2; ++i) edition_.write_next_feature(name, &s[i]);
    if (!decorations) return;

    sxfshapes::DrawTextDecorations(
        r, [&](const LINE& l) { PutLine(g, l); }, [&](const CIRL& c) { PutCircle(g, c, true); });
}

void CSxfPortBase::PutTextItem(int g, const TEXT& t) { PutText(g, WordOf(t), false); }

// A placement refers to its figure by name alone, so the name must be exactly the one the figure
// was written under. The angle is in degrees; callers holding radians convert first. A figure
// already in drawing coordinates, such as a contour, is placed with 0, 0, 0, 1, 1.
void CSxfPortBase::PutLocate(const std::string& name, double x, double y, double angle, double ratioX,
                             double ratioY) {
    Sfigloc_StructDF s{};
    s.layer = 0;
    CopyTextField(s.name, sizeof s.name, name.c_str());
    s.x = x;
    s.y = y;
    s.angle = angle;
    s.ratio_x = ratioX;
    s.ratio_y = ratioY;
    char feature[] = "SFIG_LOCATE";
    edition_.write_next_feature(feature, &s);
}

// ---- Groups of placed objects ----

int CSxfPortBase::GetGroupNo(OBJ_PARAM* head) {
    if (head == nullptr) return -1;
    // Without a table there are no groups, so the object's own group cannot be accepted and only
    // the search through the masters remains.
    const int groups = tbl != nullptr ? std::clamp<int>(tbl->head.groups, 0, CTableCopy::kCapacity) : 0;
    const int own = head->group;
    if (own >= 0 && own < groups) return own;

    // The object's own group lies outside the table, so the group is taken from its master: the
    // first figure of the first list that is not empty, in a fixed order from points to hatchings.
    // The group found there is returned without a range check; -1 means that none was found.
    const int32_t reg = head->reg_no;
    const int32_t masters = Used(CObjectList::master, CObjectList::no_mstr);
    for (int32_t m = 0; m < masters; ++m) {
        const OBJECT& master = CObjectList::master[m];
        // A master with the right number but no figures does not end the search; a later one with
        // the same number can still answer.
        if (master.head.reg_no != reg) continue;
        const OBJ_COUNT n = master.counts;
        if (Used(master.points, n.point_count)) return master.points[0].header.group;
        if (Used(master.lines, n.line_count)) return master.lines[0].header.group;
        if (Used(master.circles, n.circle_count)) return master.circles[0].header.group;
        if (Used(master.ellipses, n.ellipse_count)) return master.ellipses[0].header.group;
        if (Used(master.texts, n.text_count)) return master.texts[0].header.group;
        if (Used(master.splines, n.spline_count)) return master.splines[0].header.group;
        if (Used(master.polylines, n.polyline_count)) return master.polylines[0].header.group;
        if (Used(master.labels, n.label_count)) return master.labels[0].text.header.group;
        if (Used(master.balloons, n.balloon_count)) return master.balloons[0].text.header.group;
        // A dimension is judged by its first text slot, without a look at its text count. The
        // group walk and WriteElement read the same field.
        if (Used(master.measures, n.measure_count)) return master.measures[0].texts[0].header.group;
        if (Used(master.hatchings, n.hatch_count)) {
            // The four pattern arrays are asked in turn. If all are empty, the search goes on with
            // the next master.
            const HATCH& h = master.hatchings[0];
            if (Used(h.points, h.point_count)) return h.points[0].header.group;
            if (Used(h.lines, h.line_count)) return h.lines[0].header.group;
            if (Used(h.circles, h.circle_count)) return h.circles[0].header.group;
            if (Used(h.ellipses, h.ellipse_count)) return h.ellipses[0].header.group;
        }
    }
    return -1;
}

// Asks the link's own head first, including that head's search through the masters, then the heads
// nested in its levels from the first level on. The first answer of 0 or more wins, and a head
// without a group is passed over.
int CSxfPortBase::GetGroupNo(LINK* link) {
    if (link == nullptr) return -1;
    const int own = GetGroupNo(&link->head);
    if (own >= 0) return own;
    if (link->levels == nullptr) return -1;
    const int32_t levelCount = link->level_count;
    // At most ten levels are visited, whatever the stored count says, and a negative count visits
    // none.
    const int levels = std::clamp<int32_t>(levelCount, 0, 10);
    for (int k = 0; k < levels; ++k) {
        NEST_LEVEL& level = link->levels[k];
        const int32_t heads = Used(level.heads, level.head_count);
        for (int32_t m = 0; m < heads; ++m) {
            const int g = GetGroupNo(&level.heads[m]);
            if (g >= 0) return g;
        }
    }
    return -1;
}

// ---- What a group holds ----

template <class Meets>
int CSxfPortBase::AnyFigureOfGroup(Meets meets) {
    // The walk hands each group number to meets and stops at the first yes. CheckGroup uses that
    // to end early; CountOutsideGroups answers no each time, so the same walk goes through to the
    // end. A new kind of record has to be added both here and in WriteElement: if it is missing
    // here, a group holding nothing else is taken as empty and never written.
    const auto in = [&meets](const H_FIG& h) { return meets(h.group); };
    const auto word = [&meets](const H_WRD& h) { return meets(h.group); };
    bool found = false;
    // Figures and texts have different header types, so the caller passes the matching test. Once
    // found is set, further calls fall through without reading anything.
    const auto any = [&found](const auto* figures, int32_t n, const auto& test) {
        for (int32_t i = 0; !found && i < n; ++i) {
            if (test(figures[i].header)) found = true;
        }
    };

    // The single figures, run by run.
    for (int kind = kSinglePoints; kind <= kSingleTexts && !found; ++kind) {
        // The store hands its records over as untyped runs, so the cast in the switch must match
        // the kind that was asked for. After a hit the remaining runs of that kind are still
        // delivered, but no record in them is looked at.
        const int read = ReadRuns(kind, [&](const char* records, int32_t n, bool) {
            for (int32_t i = 0; !found && i < n; ++i) {
                switch (kind) {
                    case kSinglePoints: found = in(reinterpret_cast<const PTDT*>(records)[i].header); break;
                    case kSingleLines: found = in(reinterpret_cast<const LINE*>(records)[i].header); break;
                    case kSingleCircles: found = in(reinterpret_cast<const CIRL*>(records)[i].header); break;
                    case kSingleEllipses: found = in(reinterpret_cast<const DAEN*>(records)[i].header); break;
                    default: found = word(reinterpret_cast<const S_WORD*>(records)[i].header); break;
                }
            }
        });
        // A store that cannot page its figures in cannot tell: the group is
        // taken as holding some, so that its writing meets the failure and
        // ends the conversion instead of dropping the group as empty.
        if (read == 0) return 1;
    }
    if (found) return 1;

    // The grid lines and the figures in them have a fixed number of slots, so a stored count above
    // it is cut down before it is used as a bound.
    for (int32_t i = 0; !found && i < Within(CStreetList::No, kStreetCapacity); ++i) {
        const STREET& s = CStreetList::data[i];
        any(s.points, Within(s.point_count, kStreetFigures), in);
        any(s.lines, Within(s.line_count, kStreetFigures), in);
        any(s.circles, Within(s.circle_count, kStreetFigures), in);
        any(s.texts, Within(s.text_count, kStreetFigures), word);
    }
    // The count of a record is fetched by a function the caller passes, because the records keep
    // it in different places: directly, inside a counts member, or beside an array pointer that
    // may be null.
    const auto linesAndCircles = [&](const auto* data, int32_t no, const auto& lines, const auto& circles) {
        for (int32_t i = 0; !found && i < Used(data, no); ++i) {
            const auto& r = data[i];
            any(r.lines, lines(r), in);
            any(r.circles, circles(r), in);
        }
    };
    const auto fixedLines = [](const auto& r) { return Within(r.line_count, kElementFigures); };
    const auto fixedCircles = [](const auto& r) { return Within(r.circle_count, kElementFigures); };
    linesAndCircles(CPillarList::data, CPillarList::No, fixedLines, fixedCircles);
    linesAndCircles(CWallList::data, CWallList::No, fixedLines, fixedCircles);
    linesAndCircles(COpenwallList::data, COpenwallList::No, fixedLines, fixedCircles);
    linesAndCircles(
        CSteelList::data, CSteelList::No, [](const STEEL& r) { return Within(r.counts.line_count, kElementFigures); },
        [](const STEEL& r) { return Within(r.counts.circle_count, kElementFigures); });
    linesAndCircles(
        CArcObjList::data, CArcObjList::No,
        [](const ARCOBJ& r) { return Within(r.counts.line_count, kArcObjFigures); },
        [](const ARCOBJ& r) { return Within(r.counts.circle_count, kArcObjFigures); });
    for (int32_t i = 0; !found && i < Used(CSignList::data, CSignList::No); ++i) {
        const SIGN& s = CSignList::data[i];
        any(s.lines, Within(s.counts.line_count, kSignLines), in);
        any(s.circles, Within(s.counts.circle_count, kSignCircles), in);
        any(s.texts, Within(s.counts.text_count, kSignTexts), word);
    }
    // Asks the pattern figures alone; boundary lines and boundary circles are not looked at.
    const auto pattern = [&](const HATCH& h) {
        any(h.points, Used(h.points, h.point_count), in);
        any(h.lines, Used(h.lines, h.line_count), in);
        any(h.circles, Used(h.circles, h.circle_count), in);
        any(h.ellipses, Used(h.ellipses, h.ellipse_count), in);
    };
    for (int32_t i = 0; !found && i < Used(CHatchingList::data, CHatchingList::No); ++i) {
        pattern(CHatchingList::data[i]);
    }
    // Objects are searched down to their figures. Their dimensions answer with the first text slot
    // and their hatchings with the pattern figures, just as those lying directly in the drawing
    // do.
    for (int32_t i = 0; !found && i < Used(CObjectList::data, CObjectList::No); ++i) {
        const OBJECT& o = CObjectList::data[i];
        const OBJ_COUNT n = o.counts;
        any(o.points, Used(o.points, n.point_count), in);
        any(o.lines, Used(o.lines, n.line_count), in);
        any(o.circles, Used(o.circles, n.circle_count), in);
        any(o.ellipses, Used(o.ellipses, n.ellipse_count), in);
        any(o.texts, Used(o.texts, n.text_count), word);
        any(o.splines, Used(o.splines, n.spline_count), in);
        any(o.polylines, Used(o.polylines, n.polyline_count), in);
        any(o.labels, Used(o.labels, n.label_count), in);
        any(o.balloons, Used(o.balloons, n.balloon_count), in);
        for (int32_t k = 0; !found && k < Used(o.measures, n.measure_count); ++k) {
            found = word(o.measures[k].texts[0].header);
        }
        for (int32_t k = 0; !found && k < Used(o.hatchings, n.hatch_count); ++k) pattern(o.hatchings[k]);
    }
    // Stairs reach their figures through pointers, so the null test takes the place of the slot
    // limit.
    const auto ownedLinesAndCircles = [](const auto& r) { return Used(r.lines, r.line_count); };
    const auto ownedCircles = [](const auto& r) { return Used(r.circles, r.circle_count); };
    linesAndCircles(CStairList::data, CStairList::No, ownedLinesAndCircles, ownedCircles);
    linesAndCircles(CKutaiList::data, CKutaiList::No, fixedLines, fixedCircles);
    for (int32_t i = 0; !found && i < Used(CMtextList::data, CMtextList::No); ++i) {
        found = word(CMtextList::data[i].head.header);
    }
    for (int32_t i = 0; !found && i < Used(CMeasureList::data, CMeasureList::No); ++i) {
        found = word(CMeasureList::data[i].texts[0].header);
    }
    any(CSplineList::data, Used(CSplineList::data, CSplineList::No), in);
    any(CPolyList::data, Used(CPolyList::data, CPolyList::No), in);
    any(CLabelList::data, Used(CLabelList::data, CLabelList::No), in);
    any(CBalloonList::data, Used(CBalloonList::data, CBalloonList::No), in);
    // The same condition under which WriteElement places the image. With two images nothing is
    // placed, so neither may keep a group from being empty.
    if (!found && CBitmapList::No == 1 && CBitmapList::data != nullptr) found = in(CBitmapList::data[0].header);
    for (int32_t i = 0; !found && i < Used(CIsoLineList::data, CIsoLineList::No); ++i) {
        found = in(CIsoLineList::data[i].head.header);
    }
    for (int32_t i = 0; !found && i < Used(CSurveyPtList::data, CSurveyPtList::No); ++i) {
        const SURVEY_HEAD& h = CSurveyPtList::data[i].head;
        // Both group fields are 32 bits wide, and only the low half is the group: 65537 is group
        // 1. A record can answer through either field; when the first gets a no, the second is
        // asked as well.
        const int32_t figures = h.figure_group, texts = h.text_group;
        found = meets(static_cast<int16_t>(figures)) || meets(static_cast<int16_t>(texts));
    }
    for (int32_t i = 0; !found && i < Used(CCrossList::data, CCrossList::No); ++i) {
        // The group of the first pen stands for the whole section, as it does when WriteElement
        // writes it.
        const int32_t group = CCrossList::data[i].head.pens[0].group;
        found = meets(static_cast<int16_t>(group));
    }
    for (int32_t i = 0; !found && i < Used(CSheetFrameList::data, CSheetFrameList::No); ++i) {
        const int32_t group = CSheetFrameList::data[i].group;
        found = meets(static_cast<int16_t>(group));
    }
    for (int32_t i = 0; !found && i < Used(CRebarList::data, CRebarList::No); ++i) {
        found = meets(CRebarList::data[i].head.group);
    }
    for (int32_t i = 0; !found && i < Used(CRebarDimList::data, CRebarDimList::No); ++i) {
        const int32_t group = CRebarDimList::data[i].group;
        found = meets(static_cast<int16_t>(group));
    }
    for (int32_t i = 0; !found && i < Used(CRebarMarkList::data, CRebarMarkList::No); ++i) {
        const int32_t group = CRebarMarkList::data[i].group;
        found = meets(static_cast<int16_t>(group));
    }
    for (int32_t i = 0; !found && i < Used(CClosoidList::data, CClosoidList::No); ++i) {
        found = in(CClosoidList::data[i].head.header);
    }
    for (int32_t i = 0; !found && i < Used(CRouteList::data, CRouteList::No); ++i) {
        found = in(CRouteList::data[i].head.header);
    }
    return found ? 1 : 0;
}

// Adds to the totals in skipped_, so it must run once per conversion: inside the group loop it
// would count each element again for every group. The lists are counted whole, without regard to
// the groups their figures lie in.
void CSxfPortBase::CountFlattened() {
    // Elements SXF has no feature for go out as the lines, circles and
    // texts they are drawn with.
    int32_t elements = Within(CStreetList::No, kStreetCapacity) + Used(CPillarList::data, CPillarList::No) +
                       Used(CWallList::data, CWallList::No) + Used(CSteelList::data, CSteelList::No) +
                       Used(CArcObjList::data, CArcObjList::No) + Used(CSignList::data, CSignList::No) +
                       Used(CStairList::data, CStairList::No) + Used(CKutaiList::data, CKutaiList::No);
    for (int32_t i = 0; i < Used(COpenwallList::data, COpenwallList::No); ++i) {
        // An opening whose sill is 0 is not drawn by WriteElement and so does not count as broken
        // down.
        if (COpenwallList::data[i].param.sill != 0) ++elements;
    }
    skipped_.flattenedElements += elements;
    skipped_.flattenedCivil += Used(CSurveyPtList::data, CSurveyPtList::No) + Used(CCrossList::data, CCrossList::No) +
                               Used(CSheetFrameList::data, CSheetFrameList::No) +
                               Used(CRebarList::data, CRebarList::No) + Used(CRebarDimList::data, CRebarDimList::No) +
                               Used(CRebarMarkList::data, CRebarMarkList::No) +
                               Used(CClosoidList::data, CClosoidList::No) + Used(CRouteList::data, CRouteList::No);
    skipped_.flattenedMtexts += Used(CMtextList::data, CMtextList::No);

    // Hatchings without their hatch feature and dimensions without their
    // SXF kind (leaders, arc lengths), in the drawing and in its masters.
    const auto figureDimension = [](const MEASURE& m) {
        const int kind = m.kind;
        // The two kinds that WriteElement writes as points, lines, circles and texts. Giving
        // either of them a feature of its own means changing both places.
        return kind == 504 || kind == 507;
    };
    for (int32_t i = 0; i < Used(CHatchingList::data, CHatchingList::No); ++i) {
        // Relies on the decisions WriteFrame stored in hatchFeatures_. Were they cleared already,
        // each call would repeat the costly region test.
        if (!DrawingHatchFeature(i)) ++skipped_.flattenedHatchings;
    }
    for (int32_t i = 0; i < Used(CMeasureList::data, CMeasureList::No); ++i) {
        if (figureDimension(CMeasureList::data[i])) ++skipped_.flattenedDimensions;
    }
    // Masters are counted, not their placements: a master with two such hatchings adds two,
    // whether it is placed once or five times. HatchFeature alone decides here, as it does for the
    // masters in WriteFrame; the condition of a single pattern group is asked only of the
    // drawing's own hatchings.
    for (int32_t m = 0; m < Used(CObjectList::master, CObjectList::no_mstr); ++m) {
        OBJECT& o = CObjectList::master[m];
        for (int32_t i = 0; i < Used(o.hatchings, o.counts.hatch_count); ++i) {
            if (!HatchFeature(&o.hatchings[i])) ++skipped_.flattenedHatchings;
        }
        for (int32_t i = 0; i < Used(o.measures, o.counts.measure_count); ++i) {
            if (figureDimension(o.measures[i])) ++skipped_.flattenedDimensions;
        }
    }
}

// Gives 1 at the first figure in g and 0 after a whole walk without one. It also gives 1 when the
// single figures cannot be read, so a yes does not prove that the group holds a figure.
int CSxfPortBase::CheckGroup(int g) {
    return AnyFigureOfGroup([g](int group) { return group == g; });
}

// Counts through the side effect of a test that always says no, which keeps the walk going. With
// three groups, the numbers -1 and 3 are counted and 0 to 2 are not. The unit is one question of
// the walk: each single figure counts for itself, a dimension or a cross-section as one. If the
// single figures cannot be read, the walk ends early with what it counted so far.
int CSxfPortBase::CountOutsideGroups(int groups) {
    int outside = 0;
    AnyFigureOfGroup([&outside, groups](int group) {
        if (group < 0 || group >= groups) ++outside;
        return false;
    });
    return outside;
}

// ---- The group figures ----

namespace {

// A 32-bit group field: its low 16 bits are the group.
int Low16(int32_t group) { return static_cast<int16_t>(group); }

}  // namespace

// Needs WriteFrame to have run, because the hatch features take their curve ids from hatchCurves,
// and the block writer, because placements name figures it wrote. Each group walks all the lists
// again and picks out what is its own; the numbered steps set the order of the features in the
// file. Returns 1 when every group is written, 0 when the step is not granted, and the result of
// Fail when the single figures cannot be read.
int CSxfPortBase::WriteElement() {
    if (!AdvanceStep()) return 0;
    // Without a table the loop over the groups has no turns, and each group number the walk meets
    // counts as outside.
    const int groups = tbl != nullptr ? std::clamp<int>(tbl->head.groups, 0, CTableCopy::kCapacity) : 0;
    const CMtextList mtexts;
    char figure[] = "POLYLINE";
    char spline[] = "SPLINE";
    char label[] = "LABEL";
    char balloon[] = "BALLOON";
    const auto sameGroup = [](const H_FIG& h, int g) { return h.group == g; };
    const auto wordGroup = [](const H_WRD& h, int g) { return h.group == g; };

    // The placed objects' groups and figure names, found once for every
    // group; a group's figure is named apart from the blocks' and from the
    // other groups'.
    const int32_t placed = Used(CObjectList::insert, CObjectList::No);
    std::vector<int> placedGroups;
    for (int32_t j = 0; j < placed; ++j) placedGroups.push_back(GetGroupNo(&CObjectList::insert[j]));
    BlockFigureNames names = NameBlockFigures();
    // A reference into names, which therefore has to live as long as the loop. Its taken set is
    // passed on for each group, so that new group names are checked against those already in use.
    const std::vector<std::string>& placedNames = names.objects;

    // A figure in a group the table does not hold belongs to no composite
    // figure and not to the sheet: it is not written, and told.
    skipped_.outsideGroups += CountOutsideGroups(groups);
    CountFlattened();

    for (int g = 0; g < groups; ++g) {
        CheckMessage();
        GROUP_REC& group = tbl->group[g];
        const std::string name = Field(group.name, sizeof group.name);
        // The comparison is exact, upper and lower case included. The figures of this group are
        // not written here, and its name in the table stays as it is.
        if (name == "sheet") continue;
        // Has to come before the composite figure is opened, or an empty figure would stand in the
        // file. Clearing the name changes the shared table and lasts beyond this function.
        if (!CheckGroup(g)) {
            // The sheet writer places no figure for a group without a name.
            group.name[0] = '\0';
            continue;
        }
        // The sheet writer places the group by the name in the table.
        const std::string unique = UniqueFigureName(name, &names.taken, sizeof group.name - 2);
        // A name that had to change goes back into the table; otherwise the sheet writer would
        // place a figure under a name that no figure has. The length limit passed above keeps the
        // new name short enough for this field.
        if (unique != name) CopyTextField(group.name, sizeof group.name - 1, unique.c_str());
        Sfigorg_StructDF org{};
        CopyTextField(org.name, sizeof org.name, unique.c_str());
        org.flag = FigureKind(group.flags);
        // Opens the composite figure, so it must come before the first feature of the group, just
        // as WriteHatchLoops opens a curve before writing its segments.
        edition_.write_assembly_name(2, &org);

        // 1. Placed objects, named as the block writer named their figures.
        for (size_t j = 0; j < placedNames.size(); ++j) {
            // The groups, the names and CObjectList::insert run in parallel: j means the same
            // object in all three. An object whose group came back as -1 matches no turn of the
            // loop.
            if (placedGroups[j] != g) continue;
            const OBJ_PARAM head = CObjectList::insert[j].head;
            const DPT at = head.point;
            // The stored angle is in radians and is converted below, while the two scales go out
            // as they are stored.
            const double angle = head.angle, rx = head.x_scale, ry = head.y_scale;
            PutLocate(placedNames[j], at.x, at.y, sxfexchange::ToDegrees(angle), rx, ry);
        }

        // 2. The raster image, when the drawing holds exactly one.
        if (CBitmapList::No == 1 && CBitmapList::data != nullptr && sameGroup(CBitmapList::data[0].header, g)) {
            PutLocate(RasterFigureName(srcPath), 0, 0, 0, 1, 1);
        }

        // 3. Solid fills.
        WriteGroupHatchFeatures(g, true);

        // 4.-8. The single figures.
        const bool read = sxfshapes::EachSingleFigure(
            [&](int kind, const auto& run) { return ReadRuns(kind, run); },
            [&](const auto& r) {
                using Record = std::decay_t<decltype(r)>;
                // The callback gets each record in its own type, so the right Put call is chosen
                // at compile time. Texts are split off first because their header is of another
                // type; what is left for the last branch is the ellipse record.
                if constexpr (std::is_same_v<Record, S_WORD>) {
                    if (wordGroup(r.header, g)) PutText(g, r, true);
                } else if (sameGroup(r.header, g)) {
                    if constexpr (std::is_same_v<Record, PTDT>) PutPoint(g, r);
                    else if constexpr (std::is_same_v<Record, LINE>) PutLine(g, r);
                    else if constexpr (std::is_same_v<Record, CIRL>) PutCircle(g, r, false);
                    else PutEllipse(g, r);
                }
            });
        // A store that cannot page its figures in would give a group
        // short of them: the file is not to pass for the drawing.
        if (!read) return Fail("単一図形の一時ファイルを読めません。");

        // Figures of an element, each by its own group.
        const auto points = [&](const PTDT* a, int32_t n) {
            // The helpers that test each figure split an element across groups: a wall with lines
            // in groups 1 and 2 appears partly in each composite figure.
            for (int32_t i = 0; i < n; ++i) {
                if (sameGroup(a[i].header, g)) PutPoint(g, a[i]);
            }
        };
        const auto lines = [&](const LINE* a, int32_t n) {
            for (int32_t i = 0; i < n; ++i) {
                if (sameGroup(a[i].header, g)) PutLine(g, a[i]);
            }
        };
        const auto circles = [&](const CIRL* a, int32_t n, bool whole) {
            for (int32_t i = 0; i < n; ++i) {
                if (sameGroup(a[i].header, g)) PutCircle(g, a[i], whole);
            }
        };
        const auto items = [&](const TEXT* a, int32_t n) {
            for (int32_t i = 0; i < n; ++i) {
                if (wordGroup(a[i].header, g)) PutTextItem(g, a[i]);
            }
        };
        // Figures of a record taken whole by its group.
        const auto allLines = [&](const LINE* a, int32_t n) {
            // No group test here: the caller has already matched the record, so its figures go
            // into g even if their own headers name another group.
            for (int32_t i = 0; i < n; ++i) PutLine(g, a[i]);
        };
        const auto allCircles = [&](const CIRL* a, int32_t n, bool whole) {
            for (int32_t i = 0; i < n; ++i) PutCircle(g, a[i], whole);
        };
        const auto allPoints = [&](const PTDT* a, int32_t n) {
            for (int32_t i = 0; i < n; ++i) PutPoint(g, a[i]);
        };
        const auto allItems = [&](const TEXT* a, int32_t n) {
            for (int32_t i = 0; i < n; ++i) PutTextItem(g, a[i]);
        };
        const auto allWords = [&](const S_WORD* a, int32_t n) {
            for (int32_t i = 0; i < n; ++i) PutText(g, a[i], false);
        };

        // 9. Grid lines.
        for (int32_t i = 0; i < Within(CStreetList::No, kStreetCapacity); ++i) {
            const STREET& s = CStreetList::data[i];
            points(s.points, Within(s.point_count, kStreetFigures));
            lines(s.lines, Within(s.line_count, kStreetFigures));
            // Circles of grid lines are full circles by definition here, so their angles are not
            // asked.
            circles(s.circles, Within(s.circle_count, kStreetFigures), true);
            items(s.texts, Within(s.text_count, kStreetFigures));
        }
        // 10.-14. Pillars, walls, shown openings, steel members, architectural objects.
        for (int32_t i = 0; i < Used(CPillarList::data, CPillarList::No); ++i) {
            const PILLAR& r = CPillarList::data[i];
            lines(r.lines, Within(r.line_count, kElementFigures));
            circles(r.circles, Within(r.circle_count, kElementFigures), false);
        }
        for (int32_t i = 0; i < Used(CWallList::data, CWallList::No); ++i) {
            const WALL& r = CWallList::data[i];
            lines(r.lines, Within(r.line_count, kElementFigures));
            circles(r.circles, Within(r.circle_count, kElementFigures), false);
        }
        for (int32_t i = 0; i < Used(COpenwallList::data, COpenwallList::No); ++i) {
            const OPEN& r = COpenwallList::data[i];
            // A hidden opening is left out with all its figures, by the same test that
            // CountFlattened uses.
            if (r.param.sill == 0) continue;
            lines(r.lines, Within(r.line_count, kElementFigures));
            circles(r.circles, Within(r.circle_count, kElementFigures), false);
        }
        for (int32_t i = 0; i < Used(CSteelList::data, CSteelList::No); ++i) {
            const STEEL& r = CSteelList::data[i];
            lines(r.lines, Within(r.counts.line_count, kElementFigures));
            circles(r.circles, Within(r.counts.circle_count, kElementFigures), false);
        }
        for (int32_t i = 0; i < Used(CArcObjList::data, CArcObjList::No); ++i) {
            const ARCOBJ& r = CArcObjList::data[i];
            lines(r.lines, Within(r.counts.line_count, kArcObjFigures));
            circles(r.circles, Within(r.counts.circle_count, kArcObjFigures), false);
        }
        // 15. Signs.
        for (int32_t i = 0; i < Used(CSignList::data, CSignList::No); ++i) {
            const SIGN& r = CSignList::data[i];
            lines(r.lines, Within(r.counts.line_count, kSignLines));
            circles(r.circles, Within(r.counts.circle_count, kSignCircles), true);
            items(r.texts, Within(r.counts.text_count, kSignTexts));
        }
        // 16.-17. The other hatchings.
        WriteGroupHatchFeatures(g, false);
        // Takes no solid flag: a solid fill that was refused a feature in step 3 has its figures
        // written at this point.
        WriteGroupHatchFigures(g);
        // 18.-19. Stairs and structural bodies.
        for (int32_t i = 0; i < Used(CStairList::data, CStairList::No); ++i) {
            const STAIR& r = CStairList::data[i];
            lines(r.lines, Used(r.lines, r.line_count));
            circles(r.circles, Used(r.circles, r.circle_count), false);
        }
        for (int32_t i = 0; i < Used(CKutaiList::data, CKutaiList::No); ++i) {
            const KUTAI& r = CKutaiList::data[i];
            lines(r.lines, Within(r.line_count, kElementFigures));
            circles(r.circles, Within(r.circle_count, kElementFigures), false);
        }
        // 20. Multi-line texts, line by line.
        for (int32_t i = 0; i < Used(CMtextList::data, CMtextList::No); ++i) {
            const MTEXT* m = &CMtextList::data[i];
            // The head's group decides for the whole text; its lines are not tested one by one.
            if (!wordGroup(m->head.header, g)) continue;
            const int n = mtexts.GetLineno(m);
            for (int k = 0; k < n; ++k) {
                S_WORD w{};
                // A line that GetStext cannot supply is passed over and the following lines are
                // still written.
                if (mtexts.GetStext(m, k, &w)) PutText(g, w, false);
            }
        }
        // 21. Dimensions.
        for (int32_t i = 0; i < Used(CMeasureList::data, CMeasureList::No); ++i) {
            MEASURE* m = &CMeasureList::data[i];
            if (!wordGroup(m->texts[0].header, g)) continue;
            const int kind = m->kind;
            // Kinds 500 to 502 are linear, 503 is a radius, 505 an angle and 506 a diameter. Kinds
            // 504 and 507 have no feature and go out as their figures. A kind outside 500 to 507
            // writes nothing.
            if (kind >= 500 && kind <= 502) {
                LinearDim_StructDF s{};
                Exchange(g, m, &s);
                char name[] = "LINEAR_DIMENSION";
                edition_.write_next_feature(name, &s);
            } else if (kind == 505) {
                AngularDim_StructDF s{};
                Exchange(g, m, &s);
                char name[] = "ANGULAR_DIMENSION";
                edition_.write_next_feature(name, &s);
            } else if (kind == 503) {
                RadiusDim_StructDF s{};
                Exchange(g, m, &s);
                char name[] = "RADIUS_DIMENSION";
                edition_.write_next_feature(name, &s);
            } else if (kind == 506) {
                DiameterDim_StructDF s{};
                Exchange(g, m, &s);
                char name[] = "DIAMETER_DIMENSION";
                edition_.write_next_feature(name, &s);
            } else if (kind == 504 || kind == 507) {
                // Taken whole by the group of its text, as the other kinds,
                // within the record's slots; counts beyond them are counted.
                const int32_t points = m->point_count, lines = m->line_count;
                const int32_t circles = m->circle_count, texts = m->text_count;
                const int32_t np = Within(points, kMeasurePoints), nl = Within(lines, kMeasureLines);
                const int32_t nc = Within(circles, kMeasureCircles), nt = Within(texts, kMeasureTexts);
                // What exceeds the slots is added up over all four lists: with two lines and one
                // text too many, the total grows by three.
                skipped_.surplusMeasureItems += (points - np) + (lines - nl) + (circles - nc) + (texts - nt);
                allPoints(m->points, np);
                allLines(m->lines, nl);
                allCircles(m->circles, nc, false);
                allItems(m->texts, nt);
            }
        }
        // 22. Splines of type 1 as splines, then 23. those of type 0
        // sampled as polylines: two rows, each in list order.
        for (int32_t i = 0; i < Used(CSplineList::data, CSplineList::No); ++i) {
            SPLN* r = &CSplineList::data[i];
            // Type 1 belongs to this pass and type 0 to the next, so a spline is not written
            // twice; any other type is taken by neither.
            if (!sameGroup(r->header, g) || r->type != 1) continue;
            Spline_StructDF s{};
            Exchange(g, r, &s);
            edition_.write_next_feature(spline, &s);
            // The conversion gave this feature lists of its own. They are released as soon as it
            // is written; left out, each curve would leave its points behind in memory.
            SxfFreeLists(s);
        }
        for (int32_t i = 0; i < Used(CSplineList::data, CSplineList::No); ++i) {
            SPLN* r = &CSplineList::data[i];
            if (!sameGroup(r->header, g) || r->type != 0) continue;
            Polyline_StructDF s{};
            // The type of the target selects the conversion: the same spline record filled into a
            // polyline structure comes out as sampled points.
            Exchange(g, r, &s);
            edition_.write_next_feature(figure, &s);
            SxfFreeLists(s);
        }
        // 24. Polylines.
        for (int32_t i = 0; i < Used(CPolyList::data, CPolyList::No); ++i) {
            POLY* r = &CPolyList::data[i];
            if (!sameGroup(r->header, g)) continue;
            Polyline_StructDF s{};
            Exchange(g, r, &s);
            edition_.write_next_feature(figure, &s);
            SxfFreeLists(s);
        }
        // 25.-26. Labels and balloons.
        for (int32_t i = 0; i < Used(CLabelList::data, CLabelList::No); ++i) {
            LABEL* r = &CLabelList::data[i];
            if (!sameGroup(r->header, g)) continue;
            Label_StructDF s{};
            // The leader's points end up in lists owned by s, so this feature, like the balloon
            // below, has to be released after writing and cannot go through PutFeature.
            Exchange(g, r, &s);
            edition_.write_next_feature(label, &s);
            SxfFreeLists(s);
        }
        for (int32_t i = 0; i < Used(CBalloonList::data, CBalloonList::No); ++i) {
            BALLOON* r = &CBalloonList::data[i];
            if (!sameGroup(r->header, g)) continue;
            Balloon_StructDF s{};
            Exchange(g, r, &s);
            edition_.write_next_feature(balloon, &s);
            SxfFreeLists(s);
        }
        // 27. Contour lines, placed as the block writer named their figures.
        for (int32_t i = 0; i < Used(CIsoLineList::data, CIsoLineList::No); ++i) {
            const CONTOUR& c = CIsoLineList::data[i];
            if (!sameGroup(c.head.header, g)) continue;
            // The index is the position in the whole list, not among the contours of this group,
            // because it is part of the figure's name.
            PutLocate(ContourFigureName(c, i), 0, 0, 0, 1, 1);
        }
        // 28. Survey points.
        for (int32_t i = 0; i < Used(CSurveyPtList::data, CSurveyPtList::No); ++i) {
            const SURVEY& r = CSurveyPtList::data[i];
            const int32_t figureGroup = r.head.figure_group;
            // The record is taken whole by its figure group. Each point has its figures at the
            // same index of a second array, so both arrays must be there, and the point count
            // bounds both.
            if (Low16(figureGroup) != g || r.figures == nullptr) continue;
            // The low nibble of the options decides whether the texts are written: 0x30 leaves
            // them out, 0x31 writes them. Points, lines and circles do not depend on it.
            const bool names = (r.head.options & 0x0F) != 0;
            const int32_t n = Used(r.points, r.head.point_count);
            for (int32_t k = 0; k < n; ++k) {
                const SRV_FIG& f = r.figures[k];
                allPoints(f.points, Within(f.point_count, kSurveyPoints));
                allLines(f.lines, Within(f.line_count, kSurveyLines));
                allCircles(f.circles, Within(f.circle_count, kSurveyCircles), true);
                if (names) allWords(f.texts, Within(f.text_count, kSurveyTexts));
            }
        }
        // 29. Cross-sections.
        for (int32_t i = 0; i < Used(CCrossList::data, CCrossList::No); ++i) {
            const SECTION& r = CCrossList::data[i];
            const int32_t sectionGroup = r.head.pens[0].group;
            if (Low16(sectionGroup) != g) continue;
            allLines(r.lines, Used(r.lines, r.line_count));
            allWords(r.texts, Used(r.texts, r.text_count));
            allLines(r.table_lines, Used(r.table_lines, r.table_line_count));
            allWords(r.table_texts, Used(r.table_texts, r.table_text_count));
            for (int b = 0; b < kSectionBlocks; ++b) {
                const PROFILE_BLOCK& block = r.blocks[b];
                // An unused block is skipped even if its arrays and counts still hold something.
                if (block.used == 0) continue;
                allLines(block.lines, Used(block.lines, block.line_count));
                allWords(block.texts, Used(block.texts, block.text_count));
            }
        }
        // 30. Paper frames.
        for (int32_t i = 0; i < Used(CSheetFrameList::data, CSheetFrameList::No); ++i) {
            const PAPER_FRAME& r = CSheetFrameList::data[i];
            const int32_t frameGroup = r.group;
            if (Low16(frameGroup) != g) continue;
            allLines(r.lines, Within(r.line_count, kFrameLines));
            allWords(r.texts, Within(r.text_count, kFrameTexts));
        }
        // 31. Reinforcing bars: the frame when it is shown with the bars.
        for (int32_t i = 0; i < Used(CRebarList::data, CRebarList::No); ++i) {
            const RCBONE& r = CRebarList::data[i];
            if (r.head.group != g) continue;
            // Only the high nibble counts, and it must be exactly 1: 0x12 writes the frame, while
            // 0x02 and 0x20 do not. The bars below are written in either case.
            if ((r.head.show >> 4) == 1) {
                allLines(r.lines, Used(r.lines, r.line_count));
                allCircles(r.circles, Used(r.circles, r.circle_count), false);
            }
            for (int32_t k = 0; k < Used(r.items, r.item_count); ++k) {
                const RCB_ITEM& item = r.items[k];
                allPoints(item.points, Within(item.point_count, kBarItemFigures));
                allLines(item.lines, Within(item.line_count, kBarItemFigures));
                allCircles(item.circles, Within(item.circle_count, kBarItemFigures), false);
            }
        }
        // 32.-33. Bar dimensions and bar marks.
        for (int32_t i = 0; i < Used(CRebarDimList::data, CRebarDimList::No); ++i) {
            const RCBMSR& r = CRebarDimList::data[i];
            const int32_t dimGroup = r.group;
            if (Low16(dimGroup) != g) continue;
            allPoints(r.points, Within(r.point_count, kBarDimPoints));
            allLines(r.lines, Within(r.line_count, kBarDimLines));
            allCircles(r.circles, Within(r.circle_count, kBarDimCircles), false);
            allItems(r.texts, Within(r.text_count, kBarDimTexts));
        }
        for (int32_t i = 0; i < Used(CRebarMarkList::data, CRebarMarkList::No); ++i) {
            const RCBSIGN& r = CRebarMarkList::data[i];
            const int32_t markGroup = r.group;
            if (Low16(markGroup) != g) continue;
            allLines(r.lines, Within(r.line_count, kBarMarkLines));
            allCircles(r.circles, Within(r.circle_count, kBarMarkCircles), false);
            allItems(r.texts, Within(r.text_count, kBarMarkTexts));
        }
        // 34. Clothoids, as the chords of their samples.
        for (int32_t i = 0; i < Used(CClosoidList::data, CClosoidList::No); ++i) {
            const CLOSOID& r = CClosoidList::data[i];
            if (!sameGroup(r.head.header, g)) continue;
            const int32_t n = Used(r.points, r.head.point_count);
            // Each sample is joined to the next, so four samples give three lines, and a single
            // sample or none gives no line. The chords take the header of the curve, and with it
            // its pen and layer.
            for (int32_t k = 0; k + 1 < n; ++k) {
                LINE l{};
                l.header = r.head.header;
                l.x1 = r.points[k].x;
                l.y1 = r.points[k].y;
                l.x2 = r.points[k + 1].x;
                l.y2 = r.points[k + 1].y;
                PutLine(g, l);
            }
        }
        // 35. Roads: each station's tick and its label.
        for (int32_t i = 0; i < Used(CRouteList::data, CRouteList::No); ++i) {
            const ROAD& r = CRouteList::data[i];
            if (!sameGroup(r.head.header, g)) continue;
            const int32_t n = Used(r.stations, r.head.station_count);
            // Ticks have no header of their own and borrow that of the road. The road's group
            // decides for the labels too; the group in a label is not asked.
            for (int32_t k = 0; k < n; ++k) {
                const ROAD_STATION& s = r.stations[k];
                LINE l{};
                l.header = r.head.header;
                l.x1 = s.tick_start.x;
                l.y1 = s.tick_start.y;
                l.x2 = s.tick_end.x;
                l.y2 = s.tick_end.y;
                PutLine(g, l);
                PutTextItem(g, s.label);
            }
        }
    }
    // Only the group figures needed these curve ids and decisions, so they may go once the loop is
    // done, but not earlier: without the stored decisions DrawingHatchFeature works out each
    // answer again. A failed run returns before this point, and WriteFrame clears both lists when
    // it starts anew.
    hatchCurves.clear();
    hatchCurves.shrink_to_fit();
    hatchFeatures_.clear();
    return 1;
}

// Elevation 12.7, name A and index 3 give $$CONTOUR$$12$$A_3. Contours at 12.2 and 12.7 share the
// whole number and may share the name, so it is the index that keeps them apart. WriteElement
// places the contour by this name, so any change here must hold for the figure itself as well.
std::string CSxfPortBase::ContourFigureName(const CONTOUR& c, int32_t index) {
    const double elevation = c.head.elevation;
    // Truncated toward zero; an elevation beyond the integers counts as 0.
    const long long whole =
        (std::isfinite(elevation) && std::fabs(elevation) < 2147483647.0) ? static_cast<long long>(elevation) : 0;
    // An infinite elevation, or one that is not a number, also arrives here as 0, and -0.5 does so
    // by truncation. The number takes at most 11 characters, which keeps this part to 24 bytes.
    const std::string head = "$$CONTOUR$$" + std::to_string(whole) + "$$";
    const std::string tail = "_" + std::to_string(index);
    // A long name is cut on a whole character, before the index so that
    // every contour keeps a figure of its own, within the library's 256
    // bytes after the P21 form's kind prefix of a drawing group.
    std::string name = Field(c.head.name, sizeof c.head.name);
    // The fixed parts and the prefix come off first, so that only the contour's own name is
    // shortened. The subtraction is unsigned: the parts have to stay shorter than the limit, or
    // the result would wrap to a huge room and nothing would be cut.
    const size_t room = kSxfMaxStringBytes - std::strlen(SxfCompositePrefix(3)) - head.size() - tail.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
    // The cut is made at a character boundary, because half of a two-byte character would spoil
    // the text after it.
    name.resize(sxfexchange::WholeCharacterCut(bytes, name.size(), room));
    return head + name + tail;
}

// A file plan.v2.dat in some folder gives $$RASTER$$plan.v2.tif: the folder and the last extension
// go, earlier dots stay. A null path is treated as empty and gives $$RASTER$$.tif.
std::string CSxfPortBase::RasterFigureName(const char* path) {
    const std::string whole = path != nullptr ? path : "";
    // In Shift-JIS the second byte of a character can equal the backslash, so a plain byte search
    // could split the path inside a character.
    const size_t separator = SjisFindLastPathSeparator(whole);
    std::string name = separator == std::string::npos ? whole : whole.substr(separator + 1);
    // A plain byte search will do for the dot, since the second byte of a Shift-JIS character is
    // 0x40 or above and the dot is 0x2E.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    // The name holds ".tif" within the library's 256 bytes, in the P21
    // form after the kind prefix of a drawing group too: a longer file name
    // is cut on a whole character, as the block writer cuts it.
    static constexpr char kPrefix[] = "$$RASTER$$";
    static constexpr char kSuffix[] = ".tif";
    // sizeof counts the ending zero of each literal, hence the two subtractions of 1: the prefix
    // takes 10 bytes and the suffix 4.
    const size_t room = kSxfMaxStringBytes - std::strlen(SxfCompositePrefix(3)) - (sizeof kPrefix - 1) -
                        (sizeof kSuffix - 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
    name.resize(sxfexchange::WholeCharacterCut(bytes, name.size(), room));
    // The suffix is added after the cut, so that even the longest file name keeps its .tif ending.
    return kPrefix + name + kSuffix;
}
