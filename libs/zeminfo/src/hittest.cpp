// Hit tests of figures and elements in display form at a screen point.
#include <cmath>
#include <vector>

#include "geomkit/recttests.h"
#include "geometry_internal.h"
#include "zeminfo/zeminfo.h"

using namespace zeminfo_geometry;

namespace {

// The edges belong to the box: with the cursor at x = 100 and half = 3, points from 97 to 103 are
// inside.
bool InBox(const DPT& p, POINT cursor, int half) {
    return p.x >= cursor.x - half && p.x <= cursor.x + half && p.y >= cursor.y - half &&
           p.y <= cursor.y + half;
}

// Fields other than the end points are zeroed, so the result carries no attributes of the figure
// it came from.
LINE SegmentOf(const DPT& from, const DPT& to) {
    LINE line{};
    line.x1 = from.x;
    line.y1 = from.y;
    line.x2 = to.x;
    line.y2 = to.y;
    return line;
}

// The corners (cursor - half) and (cursor + half) in base form, in `group`.
bool BaseBox(CZemInfo* z, POINT cursor, int half, int group, DPT* corner1, DPT* corner2) {
    // Both corners go through the figure's own group, so that the box ends up in the same form as
    // the figure converted by the caller. They are handed on unsorted, and neither output is
    // written unless both conversions succeed.
    const PTDT low = MakeGroupPoint(group, DPT{double(cursor.x - half), double(cursor.y - half)});
    const PTDT high = MakeGroupPoint(group, DPT{double(cursor.x + half), double(cursor.y + half)});
    PTDT low_base, high_base;
    if (z->DspToBasPoint(&low, &low_base) == 0 || z->DspToBasPoint(&high, &high_base) == 0) {
        return false;
    }
    *corner1 = DPT{low_base.x, low_base.y};
    *corner2 = DPT{high_base.x, high_base.y};
    return true;
}

// Sweeps the text from its side 1-2 towards side 4-3 with copies of that
// side, one pixel apart (a tenth of the height for texts at most one pixel
// high); the side itself is not tested.
template <typename Text>
int SweepText(POINT cursor, const Text& text) {
    const double height = Distance(text.c1, text.c4);
    // A zero height would divide by zero below, and an infinite one would keep the sweep from
    // ending. The negated comparison also catches NaN.
    if (!(height > 0.0) || !std::isfinite(height)) return 0;
    const DPT unit{(text.c4.x - text.c1.x) / height, (text.c4.y - text.c1.y) / height};
    // A height of 12.5 gives 13 copies, the last one half a pixel beyond side 4-3. A height of 0.8
    // gives steps of 0.08, so even a tiny text is tested about ten times instead of once.
    const double step = height <= 1.0 ? height / 10.0 : 1.0;
    LINE line = SegmentOf(text.c1, text.c2);
    for (double swept = 0.0; swept < height;) {
        swept += step;
        line.x1 += step * unit.x;
        line.y1 += step * unit.y;
        line.x2 += step * unit.x;
        line.y2 += step * unit.y;
        // This is the global IsLine, not the member of the same name, and it is not given the
        // aperture. Answers 1 and 4 both count as lying on the text.
        const int answer = ::IsLine(cursor.x, cursor.y, &line);
        if (answer == 1 || answer == 4) return 1;
    }
    return 0;
}

// Any figure of a list hit; every kind's own test, a line's end point
// answer included.
int HitOne(CZemInfo* z, POINT cursor, const PTDT& point) { return z->IsPoint(cursor, &point); }
// The member IsLine needs somewhere to put an end point; a list test only asks whether there was a
// hit, so it is dropped.
int HitOne(CZemInfo* z, POINT cursor, const LINE& line) {
    DPT end_point;
    return z->IsLine(cursor, &line, &end_point);
}
int HitOne(CZemInfo* z, POINT cursor, const CIRL& circle) { return z->IsCircle(cursor, &circle); }
int HitOne(CZemInfo* z, POINT cursor, const DAEN& ellipse) { return z->IsEllipse(cursor, &ellipse); }
int HitOne(CZemInfo* z, POINT cursor, const S_WORD& text) { return z->IsWord(cursor, &text); }
int HitOne(CZemInfo* z, POINT cursor, const TEXT& text) { return z->IsWord(cursor, &text); }

// HitOne is chosen by the figure's type, so a list of a new type needs its own overload above. The
// search stops at the first hit, and with a count of 0 the pointer is never read.
template <typename Figure>
bool HitsAny(CZemInfo* z, POINT cursor, const Figure* figures, int count) {
    for (int i = 0; i < count; ++i) {
        if (HitOne(z, cursor, figures[i]) != 0) return true;
    }
    return false;
}

// The segments between consecutive points of a chain.
template <typename PointAt>
bool HitsChain(CZemInfo* z, POINT cursor, int count, PointAt point_at) {
    // Four points give the segments 0-1, 1-2 and 2-3; the last point is not joined to the first.
    // With fewer than two points there is nothing to hit, so even a lone point is missed.
    for (int i = 0; i + 1 < count; ++i) {
        const LINE segment = SegmentOf(point_at(i), point_at(i + 1));
        if (HitOne(z, cursor, segment) != 0) return true;
    }
    return false;
}

}  // namespace

// A point is hit near its centre or anywhere on its symbol, whichever reaches further.
int CZemInfo::IsPoint(POINT cursor, const PTDT* point) {
    const DPT p{point->x, point->y};
    if (InBox(p, cursor, aperture)) return 1;
    // `size` is the full side of the symbol: 20 at x = 100 covers 90 to 110, so a cursor 8 pixels
    // off still hits with an aperture of 3.
    const double half = point->size / 2;
    const bool in_symbol = point->x - half <= cursor.x && cursor.x <= point->x + half &&
                           point->y - half <= cursor.y && cursor.y <= point->y + half;
    return in_symbol ? 1 : 0;
}

// Answers 4 near an end point, 1 elsewhere on the line and 0 for a miss. `end_point` is written
// only with answer 4, so callers must not read it otherwise. The ends are tested first, because
// the body test would also succeed there; if both ends are in reach, the start wins.
int CZemInfo::IsLine(POINT cursor, const LINE* line, DPT* end_point) {
    const DPT start{line->x1, line->y1};
    const DPT end{line->x2, line->y2};
    if (InBox(start, cursor, aperture)) {
        *end_point = start;
        return 4;
    }
    if (InBox(end, cursor, aperture)) {
        *end_point = end;
        return 4;
    }
    // The test stays in display form, and the box reaches a full aperture to each side of the
    // cursor.
    const DPT low{double(cursor.x - aperture), double(cursor.y - aperture)};
    const DPT high{double(cursor.x + aperture), double(cursor.y + aperture)};
    return IsRectLine(&low, &high, line) != 0 ? 1 : 0;
}

// The test is made in base form, so both the cursor's box and the circle are converted, and a
// failed conversion counts as a miss. The box reaches only half the aperture to each side, rounded
// down: an aperture of 5 gives 2 pixels, where points and lines use the full 5.
int CZemInfo::IsCircle(POINT cursor, const CIRL* circle) {
    DPT corner1, corner2;
    CIRL base;
    if (!BaseBox(this, cursor, aperture / 2, circle->header.group, &corner1, &corner2) ||
        DspToBasCircle(circle, &base) == 0) {
        return 0;
    }
    return IsRectCircle(&corner1, &corner2, &base) != 0 ? 1 : 0;
}

// Works as IsCircle does, with the same half aperture and the box converted in the ellipse's
// group.
int CZemInfo::IsEllipse(POINT cursor, const DAEN* ellipse) {
    DPT corner1, corner2;
    DAEN base;
    if (!BaseBox(this, cursor, aperture / 2, ellipse->header.group, &corner1, &corner2) ||
        DspToBasEllipse(ellipse, &base) == 0) {
        return 0;
    }
    return IsRectEllipse(&corner1, &corner2, &base) != 0 ? 1 : 0;
}

int CZemInfo::IsSpline(POINT cursor, const SPLN* spline) {
    DPT corner1, corner2;
    // Soundness comes first, since the spline's count sizes the buffer below.
    if (!IsSound(*spline) ||
        !BaseBox(this, cursor, aperture / 2, spline->header.group, &corner1, &corner2)) {
        return 0;
    }
    std::vector<DPT> points(static_cast<size_t>(CountOf(spline->count)));
    SPLN base{};
    // The conversion needs a place for the converted points, so the buffer is attached before the
    // call. The vector must stay alive until IsRectSpline has finished, as `base` only borrows it.
    base.points = points.data();
    if (DspToBasSpline(spline, &base) == 0) return 0;
    return IsRectSpline(&corner1, &corner2, &base) != 0 ? 1 : 0;
}

// Answers only 1 or 0, never 4: texts have no end points to report.
int CZemInfo::IsWord(POINT cursor, const S_WORD* text) { return SweepText(cursor, *text); }

int CZemInfo::IsWord(POINT cursor, const TEXT* text) { return SweepText(cursor, *text); }

// Passes on IsLine's answer for the first segment hit, so a cursor near a vertex gets 4 and one
// between vertices gets 1. Callers that treat the two differently rely on this.
int CZemInfo::IsPolyline(POINT cursor, const POLY* poly) {
    if (!IsSound(*poly)) return 0;
    DPT end_point;
    for (int i = 0; i + 1 < poly->count; ++i) {
        const LINE segment = SegmentOf(poly->points[i], poly->points[i + 1]);
        const int answer = IsLine(cursor, &segment, &end_point);
        if (answer != 0) return answer;
    }
    return 0;
}

// A leader vertex alone (answer 4) does not make a hit: only a leader
// segment, the balloon's circle or the text does.
int CZemInfo::IsLabel(POINT cursor, const LABEL* label) {
    if (!IsSound(*label)) return 0;
    // The leader is viewed as a polyline that borrows the label's points; nothing is copied, and
    // the view must not outlive the label.
    const POLY leader{label->header, label->leader_count, label->leader_points};
    if (IsPolyline(cursor, &leader) == 1) return 1;
    return IsWord(cursor, &label->text);
}

// As with labels, answer 4 from the leader does not settle the matter: the circle and the text
// still get their turn, and a vertex touching neither is a miss.
int CZemInfo::IsBalloon(POINT cursor, const BALLOON* balloon) {
    if (!IsSound(*balloon)) return 0;
    const POLY leader{balloon->header, balloon->leader_count, balloon->leader_points};
    if (IsPolyline(cursor, &leader) == 1) return 1;
    if (IsCircle(cursor, &balloon->circle) == 1) return 1;
    return IsWord(cursor, &balloon->text);
}

// The result is a plain 1 or 0: a line's end point counts as a hit here, but its answer 4 is not
// passed on.
int CZemInfo::IsMeasure(POINT cursor, const MEASURE* measure) {
    if (!IsSound(*measure)) return 0;
    return HitsAny(this, cursor, measure->points, measure->point_count) ||
           HitsAny(this, cursor, measure->lines, measure->line_count) ||
           HitsAny(this, cursor, measure->circles, measure->circle_count) ||
           HitsAny(this, cursor, measure->texts, measure->text_count);
}

// The boundary the hatching was made from is not drawn; only the pattern.
int CZemInfo::IsHatching(POINT cursor, const HATCH* hatching) {
    if (!IsSound(*hatching)) return 0;
    // The four lists are tried in turn until one is hit, and an end point of a pattern line counts
    // like the rest of it.
    return HitsAny(this, cursor, hatching->points, CountOf(hatching->point_count)) ||
           HitsAny(this, cursor, hatching->lines, CountOf(hatching->line_count)) ||
           HitsAny(this, cursor, hatching->circles, CountOf(hatching->circle_count)) ||
           HitsAny(this, cursor, hatching->ellipses, CountOf(hatching->ellipse_count));
}

// The vertices are tested as an open chain of straight segments, and a cursor near a vertex hits,
// since any answer other than 0 counts.
int CZemInfo::IsContour(POINT cursor, const CONTOUR* contour) {
    if (!IsSound(*contour)) return 0;
    return HitsChain(this, cursor, contour->head.vertex_count,
                     [contour](int i) { return contour->vertices[i].point; });
}

int CZemInfo::IsSurvey(POINT cursor, const SURVEY* survey) {
    if (!IsSound(*survey)) return 0;
    // `figures` runs parallel to the survey's points, one block of drawn figures for each, so the
    // point count bounds the loop.
    for (int i = 0; i < survey->head.point_count; ++i) {
        const SRV_FIG& block = survey->figures[i];
        if (HitsAny(this, cursor, block.points, block.point_count) ||
            HitsAny(this, cursor, block.lines, block.line_count) ||
            HitsAny(this, cursor, block.circles, block.circle_count) ||
            HitsAny(this, cursor, block.texts, block.text_count)) {
            return 1;
        }
    }
    return 0;
}

// Each item of the bar carries its own lists, and one hit in any item selects the whole bar.
int CZemInfo::IsRcbone(POINT cursor, const RCBONE* bar) {
    if (!IsSound(*bar)) return 0;
    for (int i = 0; i < bar->item_count; ++i) {
        const RCB_ITEM& item = bar->items[i];
        if (HitsAny(this, cursor, item.points, item.point_count) ||
            HitsAny(this, cursor, item.lines, item.line_count) ||
            HitsAny(this, cursor, item.circles, item.circle_count)) {
            return 1;
        }
    }
    return 0;
}

// Tests the figures the dimension is drawn with, in the same way as IsMeasure.
int CZemInfo::IsRcbmsr(POINT cursor, const RCBMSR* bar_dimension) {
    if (!IsSound(*bar_dimension)) return 0;
    return HitsAny(this, cursor, bar_dimension->points, bar_dimension->point_count) ||
           HitsAny(this, cursor, bar_dimension->lines, bar_dimension->line_count) ||
           HitsAny(this, cursor, bar_dimension->circles, bar_dimension->circle_count) ||
           HitsAny(this, cursor, bar_dimension->texts, bar_dimension->text_count);
}

// The curve is tested through the chords between its stored points, so the hit follows those
// points and not an exact curve.
int CZemInfo::IsClosoid(POINT cursor, const CLOSOID* clothoid) {
    if (!IsSound(*clothoid)) return 0;
    return HitsChain(this, cursor, clothoid->head.point_count,
                     [clothoid](int i) { return clothoid->points[i]; });
}

int CZemInfo::IsRoad(POINT cursor, const ROAD* road) {
    if (!IsSound(*road)) return 0;
    for (int i = 0; i < road->head.station_count; ++i) {
        const ROAD_STATION& station = road->stations[i];
        // A station keeps its tick as two points, so a line is built for the test. Only ticks and
        // labels are hit; a cursor between two stations selects nothing.
        const LINE tick = SegmentOf(station.tick_start, station.tick_end);
        if (HitOne(this, cursor, tick) != 0 || HitOne(this, cursor, station.label) != 0) return 1;
    }
    return 0;
}

int CZemInfo::IsRcbsign(POINT cursor, const RCBSIGN* bar_mark) {
    if (!IsSound(*bar_mark)) return 0;
    return HitsAny(this, cursor, bar_mark->lines, bar_mark->line_count) ||
           HitsAny(this, cursor, bar_mark->circles, bar_mark->circle_count) ||
           HitsAny(this, cursor, bar_mark->texts, bar_mark->text_count);
}

int CZemInfo::IsPframe(POINT cursor, const PAPER_FRAME* frame) {
    if (!IsSound(*frame)) return 0;
    return HitsAny(this, cursor, frame->lines, CountOf(frame->line_count)) ||
           HitsAny(this, cursor, frame->texts, CountOf(frame->text_count));
}

// The section's own lines and texts and those of its table are tried first, then the profile
// blocks. All of them give the same answer 1, so the order does not affect the result.
int CZemInfo::IsSection(POINT cursor, const SECTION* section) {
    if (!IsSound(*section, true)) return 0;
    if (HitsAny(this, cursor, section->lines, CountOf(section->line_count)) ||
        HitsAny(this, cursor, section->texts, CountOf(section->text_count)) ||
        HitsAny(this, cursor, section->table_lines, CountOf(section->table_line_count)) ||
        HitsAny(this, cursor, section->table_texts, CountOf(section->table_text_count))) {
        return 1;
    }
    for (const PROFILE_BLOCK& block : section->blocks) {
        // A block marked as unused is passed over before its counts and lists are read.
        if (block.used == 0) continue;
        if (HitsAny(this, cursor, block.lines, CountOf(block.line_count)) ||
            HitsAny(this, cursor, block.texts, CountOf(block.text_count))) {
            return 1;
        }
    }
    return 0;
}
