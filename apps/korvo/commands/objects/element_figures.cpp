#include "objects/element_figures.h"

#include <cstring>
#include <type_traits>

#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "geomkit/geometry.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace element_figures {

namespace {

using CT = CatchTest;
using K = ElementKind;

// A count as the record holds it, kept within the slots it can fill; a
// damaged record never sends the walk past its arrays.
int32_t Within(int32_t count, int32_t capacity) {
    if (count < 0) return 0;
    return count > capacity ? capacity : count;
}

// A count of figures held apart: nothing when the array is missing.
template <typename T>
int32_t Held(int32_t count, const T* array) {
    return array == nullptr || count < 0 ? 0 : count;
}

template <typename T>
void AppendAll(const T* figures, int32_t count, std::vector<T>* out) {
    for (int32_t i = 0; i < count; ++i) {
        T copy;
        std::memcpy(&copy, &figures[i], sizeof(T));
        out->push_back(copy);
    }
}

void AppendItems(const TEXT* items, int32_t count, std::vector<S_WORD>* out) {
    for (int32_t i = 0; i < count; ++i) out->push_back(WordOfItem(items[i]));
}

LINE LineBetween(const H_FIG& header, const DPT& a, const DPT& b) {
    LINE line;
    std::memset(&line, 0, sizeof(line));
    line.header = header;
    line.x1 = a.x;
    line.y1 = a.y;
    line.x2 = b.x;
    line.y2 = b.y;
    return line;
}

void AppendArrow(const ARROW& arrow, Figures* out) {
    AppendAll(arrow.points, Within(arrow.point_count, kArrowFigures), &out->points);
    AppendAll(arrow.lines, Within(arrow.line_count, kArrowFigures), &out->lines);
}

void AppendArrowCircles(const ARROW& arrow, Figures* out) {
    AppendAll(arrow.circles, Within(arrow.circle_count, kArrowFigures), &out->circles);
}

// The leader of a label or balloon (the head both share with a polyline).
template <typename R>
void AppendLeader(const R& element, Figures* out) {
    const H_FIG header = element.header;
    const int32_t n = Held(element.leader_count, element.leader_points);
    AppendVertexLines(header, element.leader_points, n, &out->lines);
}

}  // namespace

const ReleaseRow kTouchedOrder[kElementKinds] = {
    {K::kGrid, kObjStreet, CT::kFigureByFigure},      {K::kWall, kObjWall, CT::kFigureByFigure},
    {K::kPillar, kObjPillar, CT::kFigureByFigure},    {K::kOpening, kObjOpen, CT::kFigureByFigure},
    {K::kSteel, kObjSteel, CT::kFigureByFigure},      {K::kArcObj, kObjArcObj, CT::kFigureByFigure},
    {K::kSign, kObjSign, CT::kFigureByFigure},        {K::kHatching, kObjHatch, CT::kFigureByFigure},
    {K::kBlock, kObjObject, CT::kFigureByFigure},     {K::kStair, kObjStair, CT::kFigureByFigure},
    {K::kBody, kObjKutai, CT::kFigureByFigure},       {K::kDimension, kObjMeasure, CT::kFigureByFigure},
    {K::kMultiText, kObjMtext, CT::kFigureByFigure},  {K::kSpline, kObjSpline, CT::kWhole},
    {K::kPolyline, kObjPoly, CT::kWhole},             {K::kLabel, kObjLabel, CT::kWhole},
    {K::kBalloon, kObjBalloon, CT::kWhole},           {K::kContour, kObjContour, CT::kWhole},
    {K::kSurvey, kObjSurvey, CT::kWhole},             {K::kSection, kObjSection, CT::kWhole},
    {K::kPaperFrame, kObjFrame, CT::kWhole},          {K::kRebar, kObjRebar, CT::kWhole},
    {K::kRebarDim, kObjRebarDim, CT::kWhole},         {K::kRebarMark, kObjRebarMark, CT::kWhole},
    {K::kClothoid, kObjClosoid, CT::kWhole},          {K::kRoad, kObjRoad, CT::kWhole},
};

const ReleaseRow& RowOf(ElementKind kind) { return kTouchedOrder[static_cast<int>(kind)]; }

// The rectangle release takes the dimensions and multi-line texts before
// the stairs and bodies; otherwise the orders agree.
const ReleaseRow kRectangleOrder[kElementKinds] = {
    RowOf(K::kGrid),      RowOf(K::kWall),       RowOf(K::kPillar),   RowOf(K::kOpening),
    RowOf(K::kSteel),     RowOf(K::kArcObj),     RowOf(K::kSign),     RowOf(K::kHatching),
    RowOf(K::kBlock),     RowOf(K::kDimension),  RowOf(K::kMultiText), RowOf(K::kStair),
    RowOf(K::kBody),      RowOf(K::kSpline),     RowOf(K::kPolyline), RowOf(K::kLabel),
    RowOf(K::kBalloon),   RowOf(K::kContour),    RowOf(K::kSurvey),   RowOf(K::kSection),
    RowOf(K::kPaperFrame), RowOf(K::kRebar),     RowOf(K::kRebarDim), RowOf(K::kRebarMark),
    RowOf(K::kClothoid),  RowOf(K::kRoad),
};

S_WORD WordOfItem(const TEXT& item) {
    S_WORD word;
    std::memset(&word, 0, sizeof(word));
    std::memcpy(&word, &item, sizeof(item));
    return word;
}

void AppendVertexLines(const H_FIG& header, const DPT* vertices, int32_t count,
                       std::vector<LINE>* out) {
    if (vertices == nullptr) return;
    for (int32_t k = 0; k + 1 < count; ++k) out->push_back(LineBetween(header, vertices[k], vertices[k + 1]));
}

void Append(const STREET& grid, Figures* out) {
    AppendAll(grid.points, Within(grid.point_count, kStreetFigures), &out->points);
    AppendAll(grid.lines, Within(grid.line_count, kStreetFigures), &out->lines);
    AppendAll(grid.circles, Within(grid.circle_count, kStreetFigures), &out->circles);
    AppendItems(grid.texts, Within(grid.text_count, kStreetFigures), &out->texts);
}

void Append(const WALL& wall, Figures* out) {
    AppendAll(wall.lines, Within(wall.line_count, kElementFigures), &out->lines);
    AppendAll(wall.circles, Within(wall.circle_count, kElementFigures), &out->circles);
}

// The centre mark of a pillar is not among its released figures.
void Append(const PILLAR& pillar, Figures* out) {
    AppendAll(pillar.lines, Within(pillar.line_count, kElementFigures), &out->lines);
    AppendAll(pillar.circles, Within(pillar.circle_count, kElementFigures), &out->circles);
}

void Append(const OPEN& opening, Figures* out) {
    AppendAll(opening.lines, Within(opening.line_count, kElementFigures), &out->lines);
    AppendAll(opening.circles, Within(opening.circle_count, kElementFigures), &out->circles);
}

void Append(const STEEL& steel, Figures* out) {
    AppendAll(steel.lines, Within(steel.counts.line_count, kElementFigures), &out->lines);
    AppendAll(steel.circles, Within(steel.counts.circle_count, kElementFigures), &out->circles);
}

void Append(const ARCOBJ& fitting, Figures* out) {
    AppendAll(fitting.lines, Within(fitting.counts.line_count, kArcObjFigures), &out->lines);
    AppendAll(fitting.circles, Within(fitting.counts.circle_count, kArcObjFigures), &out->circles);
}

void Append(const SIGN& sign, Figures* out) {
    AppendAll(sign.lines, Within(sign.counts.line_count, kSignLines), &out->lines);
    AppendAll(sign.circles, Within(sign.counts.circle_count, kSignCircles), &out->circles);
    AppendItems(sign.texts, Within(sign.counts.text_count, kSignTexts), &out->texts);
}

// Only the pattern comes back; the boundary it was made from goes with
// the element.
void Append(const HATCH& hatching, Figures* out) {
    AppendAll(hatching.points, Held(hatching.point_count, hatching.points), &out->points);
    AppendAll(hatching.lines, Held(hatching.line_count, hatching.lines), &out->lines);
    AppendAll(hatching.circles, Held(hatching.circle_count, hatching.circles), &out->circles);
    AppendAll(hatching.ellipses, Held(hatching.ellipse_count, hatching.ellipses), &out->ellipses);
}

void Append(const STAIR& stair, Figures* out) {
    AppendAll(stair.lines, Held(stair.line_count, stair.lines), &out->lines);
    AppendAll(stair.circles, Held(stair.circle_count, stair.circles), &out->circles);
}

// A body's two outlines stay with the element; its drawn figures return.
void Append(const KUTAI& body, Figures* out) {
    AppendAll(body.lines, Within(body.line_count, kElementFigures), &out->lines);
    AppendAll(body.circles, Within(body.circle_count, kElementFigures), &out->circles);
}

void Append(const MEASURE& dimension, Figures* out) {
    AppendAll(dimension.points, Within(dimension.point_count, kMeasurePoints), &out->points);
    AppendAll(dimension.lines, Within(dimension.line_count, kMeasureLines), &out->lines);
    AppendAll(dimension.circles, Within(dimension.circle_count, kMeasureCircles), &out->circles);
    AppendItems(dimension.texts, Within(dimension.text_count, kMeasureTexts), &out->texts);
}

void Append(const POLY& polyline, Figures* out) {
    const H_FIG header = polyline.header;
    AppendVertexLines(header, polyline.points, Held(polyline.count, polyline.points), &out->lines);
}

void Append(const CMtextList& texts, const MTEXT& text, Figures* out) {
    const int lines = texts.GetLineno(&text);
    for (int i = 0; i < lines; ++i) {
        S_WORD word;
        std::memset(&word, 0, sizeof(word));
        if (texts.GetStext(&text, i, &word) != 0) out->texts.push_back(word);
    }
}

void Append(const LABEL& label, Figures* out) {
    AppendLeader(label, out);
    AppendArrow(label.arrow, out);
    AppendArrowCircles(label.arrow, out);
    out->texts.push_back(label.text);
}

void Append(const BALLOON& balloon, Release release, Figures* out) {
    AppendLeader(balloon, out);
    AppendArrow(balloon.arrow, out);
    if (release == Release::kTouched) out->circles.push_back(balloon.circle);
    AppendArrowCircles(balloon.arrow, out);
    if (release == Release::kRectangle) out->circles.push_back(balloon.circle);
    out->texts.push_back(balloon.text);
}

// The vertices are walked once: a vertex marked as an arc's middle makes
// the arc through it and its two neighbours, a straight vertex the line
// from the one before. A middle mark on the last vertex, which has no
// third point, and three marked points on one line, which make no arc,
// keep their pieces as straight lines so that nothing drawn is lost.
void Append(const CONTOUR& contour, Figures* out) {
    const H_FIG header = contour.head.header;
    const CONTOUR_VERTEX* v = contour.vertices;
    const int32_t n = Held(contour.head.vertex_count, v);
    int32_t k = 0;
    while (k < n - 1) {
        const uint8_t kind = v[k + 1].kind;
        if (kind == kContourArcMiddle && k + 2 < n) {
            const DPT through[3] = {v[k].point, v[k + 1].point, v[k + 2].point};
            CIRL arc;
            std::memset(&arc, 0, sizeof(arc));
            if (MakeCircle(through, &arc) == 1) {
                arc.header = header;
                out->circles.push_back(arc);
            } else {
                out->lines.push_back(LineBetween(header, through[0], through[1]));
                out->lines.push_back(LineBetween(header, through[1], through[2]));
            }
            k += 2;
            continue;
        }
        if (kind == kContourStraight || kind == kContourArcMiddle) {
            out->lines.push_back(LineBetween(header, v[k].point, v[k + 1].point));
        }
        k += 1;
    }
}

void Append(const SURVEY& survey, Figures* out) {
    const int32_t n = Held(survey.head.point_count, survey.figures);
    const SRV_FIG* f = survey.figures;
    for (int32_t i = 0; i < n; ++i) AppendAll(f[i].points, Within(f[i].point_count, kSurveyPoints), &out->points);
    for (int32_t i = 0; i < n; ++i) AppendAll(f[i].lines, Within(f[i].line_count, kSurveyLines), &out->lines);
    for (int32_t i = 0; i < n; ++i)
        AppendAll(f[i].circles, Within(f[i].circle_count, kSurveyCircles), &out->circles);
    for (int32_t i = 0; i < n; ++i) AppendAll(f[i].texts, Within(f[i].text_count, kSurveyTexts), &out->texts);
}

// The station rows are data, not figures: they go with the element.
void Append(const SECTION& section, Figures* out) {
    AppendAll(section.lines, Held(section.line_count, section.lines), &out->lines);
    AppendAll(section.table_lines, Held(section.table_line_count, section.table_lines), &out->lines);
    for (const PROFILE_BLOCK& b : section.blocks) {
        if (b.used != 0) AppendAll(b.lines, Held(b.line_count, b.lines), &out->lines);
    }
    AppendAll(section.texts, Held(section.text_count, section.texts), &out->texts);
    AppendAll(section.table_texts, Held(section.table_text_count, section.table_texts), &out->texts);
    for (const PROFILE_BLOCK& b : section.blocks) {
        if (b.used != 0) AppendAll(b.texts, Held(b.text_count, b.texts), &out->texts);
    }
}

void Append(const PAPER_FRAME& frame, Figures* out) {
    AppendAll(frame.lines, Within(frame.line_count, kFrameLines), &out->lines);
    AppendAll(frame.texts, Within(frame.text_count, kFrameTexts), &out->texts);
}

// The bar's own frame lines and circles stay with the element; its bars
// come back.
void Append(const RCBONE& bar, Figures* out) {
    const int32_t n = Held(bar.item_count, bar.items);
    const RCB_ITEM* it = bar.items;
    for (int32_t i = 0; i < n; ++i) AppendAll(it[i].points, Within(it[i].point_count, kBarItemFigures), &out->points);
    for (int32_t i = 0; i < n; ++i) AppendAll(it[i].lines, Within(it[i].line_count, kBarItemFigures), &out->lines);
    for (int32_t i = 0; i < n; ++i)
        AppendAll(it[i].circles, Within(it[i].circle_count, kBarItemFigures), &out->circles);
}

void Append(const RCBMSR& bar_dimension, Figures* out) {
    const RCBMSR& d = bar_dimension;
    AppendAll(d.points, Within(d.point_count, kBarDimPoints), &out->points);
    AppendAll(d.lines, Within(d.line_count, kBarDimLines), &out->lines);
    AppendAll(d.circles, Within(d.circle_count, kBarDimCircles), &out->circles);
    AppendItems(d.texts, Within(d.text_count, kBarDimTexts), &out->texts);
}

void Append(const RCBSIGN& bar_mark, Figures* out) {
    const RCBSIGN& m = bar_mark;
    AppendAll(m.lines, Within(m.line_count, kBarMarkLines), &out->lines);
    AppendAll(m.circles, Within(m.circle_count, kBarMarkCircles), &out->circles);
    AppendItems(m.texts, Within(m.text_count, kBarMarkTexts), &out->texts);
}

void Append(const CLOSOID& clothoid, Figures* out) {
    const H_FIG header = clothoid.head.header;
    AppendVertexLines(header, clothoid.points, Held(clothoid.head.point_count, clothoid.points), &out->lines);
}

// Each station gives its tick mark and its label; the centre line's
// polylines and arcs go with the element.
void Append(const ROAD& road, Figures* out) {
    const H_FIG header = road.head.header;
    const int32_t n = Held(road.head.station_count, road.stations);
    for (int32_t i = 0; i < n; ++i) {
        const DPT a = road.stations[i].tick_start;
        const DPT b = road.stations[i].tick_end;
        out->lines.push_back(LineBetween(header, a, b));
    }
    for (int32_t i = 0; i < n; ++i) out->texts.push_back(WordOfItem(road.stations[i].label));
}

bool Append(CZemInfo& zem, const SPLN& spline, Figures* out) {
    POLY sampled;
    std::memset(&sampled, 0, sizeof(sampled));
    if (zem.Exchange(&spline, &sampled) != 1) return false;
    const H_FIG header = spline.header;
    AppendVertexLines(header, sampled.points, Held(sampled.count, sampled.points), &out->lines);
    delete[] sampled.points;
    return true;
}

bool Append(CZemInfo& zem, const OBJECT& block, Release release, Figures* out) {
    const OBJ_COUNT c = block.counts;
    AppendAll(block.points, Held(c.point_count, block.points), &out->points);
    AppendAll(block.lines, Held(c.line_count, block.lines), &out->lines);
    AppendAll(block.circles, Held(c.circle_count, block.circles), &out->circles);
    AppendAll(block.ellipses, Held(c.ellipse_count, block.ellipses), &out->ellipses);
    AppendAll(block.texts, Held(c.text_count, block.texts), &out->texts);
    bool sampled = true;
    for (int32_t i = 0; i < Held(c.spline_count, block.splines); ++i) {
        if (!Append(zem, block.splines[i], out)) sampled = false;
    }
    for (int32_t i = 0; i < Held(c.polyline_count, block.polylines); ++i) Append(block.polylines[i], out);
    for (int32_t i = 0; i < Held(c.label_count, block.labels); ++i) Append(block.labels[i], out);
    for (int32_t i = 0; i < Held(c.balloon_count, block.balloons); ++i) Append(block.balloons[i], release, out);
    for (int32_t i = 0; i < Held(c.measure_count, block.measures); ++i) Append(block.measures[i], out);
    for (int32_t i = 0; i < Held(c.hatch_count, block.hatchings); ++i) Append(block.hatchings[i], out);
    return sampled;
}

namespace {

// The records a list holds; the grid list's fixed array is never read past
// its capacity.
template <typename List>
long Held() {
    if constexpr (std::is_array_v<decltype(List::data)>) {
        const long n = List::No;
        return n < 0 ? 0 : (n > kStreetCapacity ? kStreetCapacity : n);
    } else {
        return List::data != nullptr && List::No > 0 ? static_cast<long>(List::No) : 0;
    }
}

// Calls `visit` with a null pointer of the kind's list class; the caller
// reads the class's static store through it.
template <typename Visit>
auto WithList(ElementKind kind, Visit&& visit) {
    switch (kind) {
        case K::kGrid: return visit(static_cast<CStreetList*>(nullptr));
        case K::kWall: return visit(static_cast<CWallList*>(nullptr));
        case K::kPillar: return visit(static_cast<CPillarList*>(nullptr));
        case K::kOpening: return visit(static_cast<COpenwallList*>(nullptr));
        case K::kSteel: return visit(static_cast<CSteelList*>(nullptr));
        case K::kArcObj: return visit(static_cast<CArcObjList*>(nullptr));
        case K::kSign: return visit(static_cast<CSignList*>(nullptr));
        case K::kHatching: return visit(static_cast<CHatchingList*>(nullptr));
        case K::kBlock: return visit(static_cast<CObjectList*>(nullptr));
        case K::kStair: return visit(static_cast<CStairList*>(nullptr));
        case K::kBody: return visit(static_cast<CKutaiList*>(nullptr));
        case K::kDimension: return visit(static_cast<CMeasureList*>(nullptr));
        case K::kMultiText: return visit(static_cast<CMtextList*>(nullptr));
        case K::kSpline: return visit(static_cast<CSplineList*>(nullptr));
        case K::kPolyline: return visit(static_cast<CPolyList*>(nullptr));
        case K::kLabel: return visit(static_cast<CLabelList*>(nullptr));
        case K::kBalloon: return visit(static_cast<CBalloonList*>(nullptr));
        case K::kContour: return visit(static_cast<CIsoLineList*>(nullptr));
        case K::kSurvey: return visit(static_cast<CSurveyPtList*>(nullptr));
        case K::kSection: return visit(static_cast<CCrossList*>(nullptr));
        case K::kPaperFrame: return visit(static_cast<CSheetFrameList*>(nullptr));
        case K::kRebar: return visit(static_cast<CRebarList*>(nullptr));
        case K::kRebarDim: return visit(static_cast<CRebarDimList*>(nullptr));
        case K::kRebarMark: return visit(static_cast<CRebarMarkList*>(nullptr));
        case K::kClothoid: return visit(static_cast<CClosoidList*>(nullptr));
        case K::kRoad: return visit(static_cast<CRouteList*>(nullptr));
    }
    return visit(static_cast<CStreetList*>(nullptr));  // not reached: every kind is listed
}

}  // namespace

long CountOf(ElementKind kind) {
    return WithList(kind, [](auto* list) { return Held<std::remove_pointer_t<decltype(list)>>(); });
}

bool AppendListed(CZemInfo& zem, ElementKind kind, long index, Release release, Figures* out) {
    return WithList(kind, [&](auto* list) {
        using List = std::remove_pointer_t<decltype(list)>;
        if (index < 0 || index >= Held<List>()) return false;
        const auto& element = List::data[index];
        using Record = std::decay_t<decltype(element)>;
        if constexpr (std::is_same_v<Record, OBJECT>) {
            Append(zem, element, release, out);
        } else if constexpr (std::is_same_v<Record, SPLN>) {
            Append(zem, element, out);
        } else if constexpr (std::is_same_v<Record, BALLOON>) {
            Append(element, release, out);
        } else if constexpr (std::is_same_v<Record, MTEXT>) {
            const CMtextList texts;
            Append(texts, element, out);
        } else {
            Append(element, out);
        }
        return true;
    });
}

}  // namespace element_figures
