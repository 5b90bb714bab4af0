/*
 * Breaks composite drawing elements down into points, lines, circles, ellipses and texts, and
 * turns these into 3.56 or 2.0 records. The five Flatten functions walk the static element lists;
 * small helpers per element limit the stored counts and hand the figures to an OldFigureOut. That
 * sink counts a figure first and stops there when it has no output; otherwise it moves the
 * coordinates, turns y downwards and fills the record type of its target. The lists must not
 * change between the counting and the writing pass, and the order of calls in the Flatten
 * functions is the order of the records written.
 */
#include "section_flatten.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "IsoLineList/IsoLineList.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bodyset/bodyset.h"
#include "geomkit/geometry.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "platform/sjis.h"
#include "polyset/polyset.h"
#include "section_text.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace section {

namespace {

// ---------------------------------------------------------------- record forms

template <typename Old>
void SetOldHeader(CZemInfo& zem, const H_FIG& header, Old* old, P_LEN* lengths) {
    zem.GetOldFigHeader(&header, old);
    // The line kind is read from the old header, so the header has to be converted first. Points
    // pass null here and get no lengths.
    if (lengths != nullptr) zem.SetLsize(old->line_kind, lengths);
}

// Length and direction of a segment between two converted ends, y still
// pointing up. 3.56 keeps the direction as an arctangent of the slope
// (a quarter turn either way at most), 2.0 as a full two-argument angle. A
// segment without length has no direction: it gets 0.
struct SegmentMeasure {
    double length;
    double angle;
};

// Both versions get the same length but may differ in angle. From a = (0, 0) to b = (-3, -4), dx
// is 3 and dy is 4, so the length is 5; 3.56 gets atan(4/3), about 0.927, while 2.0 gets atan2(-4,
// -3), about -2.214.
SegmentMeasure MeasureSegment(OldTarget target, const DPT& a, const DPT& b) {
    double dx = a.x - b.x;
    double dy = a.y - b.y;
    SegmentMeasure m{std::sqrt(dx * dx + dy * dy), 0.0};
    if (dx == 0.0 && dy == 0.0) return m;
    if (target == OldTarget::k20)
        m.angle = std::atan2(b.y - a.y, b.x - a.x);
    else
        m.angle = dx != 0.0 ? std::atan(dy / dx) : std::atan2(dy, 0.0);
    return m;
}

// ---------------------------------------------------------------- counts of element arrays

// How many records of an array to take: the record's count, trusted up to
// the array's capacity; none when it is negative or the array is missing.
int Taken(int64_t count, int capacity) {
    // The clamp works in 64 bits before the value is narrowed, so a count of 3000000000 becomes
    // the capacity and does not wrap to a negative int. The capacity itself must not be negative,
    // because std::clamp needs ordered bounds.
    return static_cast<int>(std::clamp<int64_t>(count, 0, capacity));
}
// For arrays reached by pointer, whose length is not known here. Only a null pointer or a negative
// count is turned into zero; beyond that the owner's count has to match its allocation.
template <typename T>
int Taken(int64_t count, const T* array) {
    return array != nullptr ? Taken(count, 0x7FFFFFFF) : 0;
}

// A list not yet allocated, or one with a negative number of records, counts as empty, so the
// walks need no test of their own.
template <typename Record>
int ListCount(const Record* data, int32_t no) {
    return data != nullptr ? std::max(no, 0) : 0;
}

}  // namespace

// ---------------------------------------------------------------- OldFigureOut

OldFigureOut::OldFigureOut(OldTarget target, SectionOut* out)
    : target_(target), out_(out), table_(CZemInfo::_tbl) {}

// Reads the table at each call and leaves the group limit at its default, so any group the table
// holds can supply its scales.
GroupShift OldFigureOut::Shift(int group) const { return ShiftOfGroup(*table_, group); }

void OldFigureOut::Point(const PTDT& point) {
    // Counted before the test for an output, so the counting pass and the writing pass arrive at
    // the same number. The other figure methods keep this order too.
    ++count_[kPoints];
    if (out_ == nullptr) return;
    DPT p = ToOldY({point.x, point.y}, Shift(point.header.group));
    // One body serves both record types, as they share these field names. The record comes in
    // value-initialised, so a field that is not set here goes out as zero.
    auto put = [&](auto r) {
        SetOldHeader(zem_, point.header, &r.header, nullptr);
        r.x = p.x;
        r.y = p.y;
        r.size = point.size / 2.0;  // the old versions keep half the symbol size
        out_->PutRecord(r);
    };
    if (target_ == OldTarget::k356)
        put(PTDT35{});
    else
        put(PTDT20{});
}

// Expects ends that are already in old coordinates and does not count; Line and Segment do both
// before they call it.
void OldFigureOut::PutLine(const H_FIG& header, const DPT& a, const DPT& b, double length,
                           double angle) {
    auto put = [&](auto r) {
        SetOldHeader(zem_, header, &r.header, &r.lengths);
        r.x1 = a.x;
        r.y1 = a.y;
        r.x2 = b.x;
        r.y2 = b.y;
        r.length = length;
        r.angle = angle;
        out_->PutRecord(r);
    };
    if (target_ == OldTarget::k356)
        put(LINE35{});
    else
        put(LINE20{});
}

// Only the ends are converted. The angle is passed on without a change of sign although y is
// turned over, in keeping with Segment, which also measures with y pointing up.
void OldFigureOut::Line(const LINE& line) {
    ++count_[kLines];
    if (out_ == nullptr) return;
    GroupShift s = Shift(line.header.group);
    PutLine(line.header, ToOldY({line.x1, line.y1}, s), ToOldY({line.x2, line.y2}, s), line.length,
            line.angle);
}

void OldFigureOut::Segment(const H_FIG& header, const DPT& from, const DPT& to) {
    ++count_[kLines];
    if (out_ == nullptr) return;
    GroupShift s = Shift(header.group);
    // Measured on the moved ends before y turns downwards.
    DPT a{from.x - s.x, from.y - s.y};
    // The same shift is taken from both ends, so it does not alter the length or the direction; it
    // only puts the ends where the record needs them.
    DPT b{to.x - s.x, to.y - s.y};
    SegmentMeasure m = MeasureSegment(target_, a, b);
    // Negating y completes what ToOldY does in one step. With a shift of (200, 100), the end (250,
    // 130) becomes (50, 30) for measuring and (50, -30) in the record.
    PutLine(header, {a.x, -a.y}, {b.x, -b.y}, m.length, m.angle);
}

// Only the centre is moved. The radius stays in the units of the group, and the start and end
// values are copied as they are, without regard to the turned y axis.
void OldFigureOut::Circle(const CIRL& circle) {
    ++count_[kCircles];
    if (out_ == nullptr) return;
    DPT c = ToOldY({circle.x, circle.y}, Shift(circle.header.group));
    auto put = [&](auto r) {
        SetOldHeader(zem_, circle.header, &r.header, &r.lengths);
        r.x = c.x;
        r.y = c.y;
        r.radius = circle.radius;
        r.start = circle.start;
        r.end = circle.end;
        out_->PutRecord(r);
    };
    if (target_ == OldTarget::k356)
        put(CIRL35{});
    else
        put(CIRL20{});
}

// The shared fields are filled through a pointer, not in a lambda that also writes the record,
// because the tilt exists in one of the two types only and has to be set between filling and
// writing.
void OldFigureOut::Ellipse(const DAEN& ellipse) {
    ++count_[kEllipses];
    if (out_ == nullptr) return;
    DPT c = ToOldY({ellipse.x, ellipse.y}, Shift(ellipse.header.group));
    auto fill = [&](auto* r) {
        SetOldHeader(zem_, ellipse.header, &r->header, &r->lengths);
        r->x = c.x;
        r->y = c.y;
        r->start = ellipse.start;
        r->end = ellipse.end;
        r->axis_x = ellipse.axis_x;
        r->axis_y = ellipse.axis_y;
    };
    if (target_ == OldTarget::k356) {
        DAEN35 r{};
        fill(&r);
        r.tilt = ellipse.tilt;
        out_->PutRecord(r);
    } else {
        DAEN20 r{};  // 2.0 ellipses have no tilt
        fill(&r);
        out_->PutRecord(r);
    }
}

void OldFigureOut::Text(const S_WORD& text) { Text(text, text.header.group); }

// The group given here selects the shift and nothing else: the record still names the group in the
// text's own header. A caller passing another group therefore changes where the corners land, not
// which group the text belongs to.
void OldFigureOut::Text(const S_WORD& text, int group) {
    ++count_[kTexts];
    if (out_ == nullptr) return;
    GroupShift s = Shift(group);
    // Gathers the four separate corner fields so that c1 to c4 land in corner[0] to corner[3] in
    // that order.
    const DPT* corners[4] = {&text.c1, &text.c2, &text.c3, &text.c4};
    auto fill = [&](auto* r) {
        for (int i = 0; i < 4; ++i) r->corner[i] = ToOldY(*corners[i], s);
        r->height = text.height;
        r->width = text.width;
        r->angle = text.angle;
        // The room for the text is measured on the record being filled, so the limit follows the
        // version; the two text records differ in size.
        CopyText(r->text, sizeof(r->text), text.text, sizeof(text.text));
    };
    if (target_ == OldTarget::k356) {
        WORD355 r{};
        zem_.GetOldWrdHeader(&text.header, &r.header);
        fill(&r);
        r.spacing = static_cast<float>(text.spacing);
        r.font = static_cast<uint8_t>(text.header.font);
        out_->PutRecord(r);
    } else {
        // The 2.0 text record has its header fields directly in it, so they are set one by one
        // without the header conversion used for 3.56. Layer and group are kept in a byte, which
        // holds 0 to 255. Spacing and font are not passed on.
        WORD20 r{};
        r.id = text.header.id;
        r.layer = static_cast<uint8_t>(text.header.layer);
        r.group = static_cast<uint8_t>(text.header.group);
        r.colour = text.header.colour;
        fill(&r);
        out_->PutRecord(r);
    }
}

void OldFigureOut::TextItem(const TEXT& item) {
    S_WORD text{};
    // Relies on TEXT and S_WORD having the same layout up to the text field; a member added to or
    // moved in only one of them would break this copy. The text differs in length and is copied
    // separately.
    std::memcpy(&text, &item, offsetof(TEXT, text));
    CopyText(text.text, sizeof(text.text), item.text, sizeof(item.text));
    // The counting happens in Text, so the item must not be counted here as well.
    Text(text);
}

// ---------------------------------------------------------------- the elements

namespace {

// Segment lines of a vertex chain: one per pair of neighbours.
void Chain(OldFigureOut& out, const H_FIG& header, int32_t count, const DPT* points) {
    // Four points give three segments, while no point or a single one gives none. No closing piece
    // is added from the last point back to the first.
    int n = Taken(count, points);
    for (int i = 1; i < n; ++i) out.Segment(header, points[i - 1], points[i]);
}

// Goes through a temporary polyline, in the counting pass as well as in the writing pass. The
// exchange must therefore give the same number of points both times, or the counts would not match
// the records.
void SplineSegments(OldFigureOut& out, const SPLN& spline) {
    POLY poly{};
    CZemInfo zem;
    // A spline that cannot be exchanged adds no lines, and its points are left alone.
    if (zem.Exchange(&spline, &poly) != 1) return;
    Chain(out, poly.header, poly.count, poly.points);
    // The exchange leaves the point array to its caller, so it is released here once the segments
    // are out.
    delete[] poly.points;
}

// The lines (kind 0 vertices) or the arcs (kind 1) of a contour. A kind-1
// vertex is the middle of an arc through its neighbours; a kind-2 vertex the
// middle of a spline piece, which the old versions cannot show. Where a
// middle vertex has no vertex after it, a kind-1 vertex ends in a straight
// piece and a kind-2 vertex in nothing; three arc points on one line give
// their two straight pieces.
void ContourPieces(OldFigureOut& out, const CONTOUR& contour, bool lines) {
    // The walk is the same for both values of lines, which only selects what is put out. With
    // kinds 0, 1, 0, 0 the first step makes an arc through vertices 0, 1 and 2, and the next a
    // straight piece from 2 to 3: one circle and one line.
    int n = Taken(contour.head.vertex_count, contour.vertices);
    const CONTOUR_VERTEX* v = contour.vertices;
    const H_FIG& header = contour.head.header;
    // Starts at 1 because a piece begins at the vertex before k.
    for (int k = 1; k < n;) {
        uint8_t kind = v[k].kind;
        bool hasNext = k + 1 < n;
        if (kind == kContourStraight || (kind == kContourArcMiddle && !hasNext)) {
            if (lines) out.Segment(header, v[k - 1].point, v[k].point);
            k += 1;
            continue;
        }
        if (kind == kContourArcMiddle) {
            DPT through[3] = {v[k - 1].point, v[k].point, v[k + 1].point};
            CIRL arc{};
            if (MakeCircle(through, &arc) == 1) {
                // The arc takes over the contour's header, so Circle converts its centre with the
                // scales of the contour's group.
                arc.header = header;
                if (!lines) out.Circle(arc);
            } else if (lines) {
                out.Segment(header, through[0], through[1]);
                out.Segment(header, through[1], through[2]);
            }
        }
        // Skips the middle vertex and the end of its piece; that end then serves as the start of
        // the next piece, and its own kind is not looked at. A kind-2 vertex at the end of the
        // contour also leaves the loop this way.
        k += 2;
    }
}

void MtextLines(OldFigureOut& out, MTEXT& text) {
    CMtextList list;
    int lines = list.GetLineno(&text);
    for (int line = 0; line < lines; ++line) {
        // Made anew for each line, so nothing of the previous line is carried over.
        S_WORD word{};
        list.GetStext(&text, line, &word);
        // The corners are converted in the group of the whole text, whatever group the single line
        // has in its header.
        out.Text(word, text.head.header.group);
    }
}

// ---- one element's figures of one kind

void Points(OldFigureOut& out, const PTDT* points, int n) {
    // This loop and the ones like it below check neither pointer nor count, so n must already have
    // gone through Taken.
    for (int i = 0; i < n; ++i) out.Point(points[i]);
}
void Lines(OldFigureOut& out, const LINE* lines, int n) {
    for (int i = 0; i < n; ++i) out.Line(lines[i]);
}
void Circles(OldFigureOut& out, const CIRL* circles, int n) {
    for (int i = 0; i < n; ++i) out.Circle(circles[i]);
}
void Ellipses(OldFigureOut& out, const DAEN* ellipses, int n) {
    for (int i = 0; i < n; ++i) out.Ellipse(ellipses[i]);
}
void Texts(OldFigureOut& out, const S_WORD* texts, int n) {
    for (int i = 0; i < n; ++i) out.Text(texts[i]);
}
void TextItems(OldFigureOut& out, const TEXT* texts, int n) {
    for (int i = 0; i < n; ++i) out.TextItem(texts[i]);
}

void MeasurePoints(OldFigureOut& out, const MEASURE& m) {
    // The figures of a measure sit in arrays inside the record, so the limit is the array's
    // constant size and no pointer has to be tested.
    Points(out, m.points, Taken(m.point_count, kMeasurePoints));
}
void MeasureLines(OldFigureOut& out, const MEASURE& m) {
    Lines(out, m.lines, Taken(m.line_count, kMeasureLines));
}
void MeasureCircles(OldFigureOut& out, const MEASURE& m) {
    Circles(out, m.circles, Taken(m.circle_count, kMeasureCircles));
}
void MeasureTexts(OldFigureOut& out, const MEASURE& m) {
    TextItems(out, m.texts, Taken(m.text_count, kMeasureTexts));
}

void LabelPoints(OldFigureOut& out, const LABEL& l) {
    Points(out, l.arrow.points, Taken(l.arrow.point_count, kArrowFigures));
}
void LabelLines(OldFigureOut& out, const LABEL& l) {
    // The leader is a bare chain of points and is drawn with the label's header, whereas the
    // arrow's lines bring headers of their own.
    Chain(out, l.header, l.leader_count, l.leader_points);
    Lines(out, l.arrow.lines, Taken(l.arrow.line_count, kArrowFigures));
}
void LabelCircles(OldFigureOut& out, const LABEL& l) {
    Circles(out, l.arrow.circles, Taken(l.arrow.circle_count, kArrowFigures));
}

void BalloonPoints(OldFigureOut& out, const BALLOON& b) {
    Points(out, b.arrow.points, Taken(b.arrow.point_count, kArrowFigures));
}
void BalloonLines(OldFigureOut& out, const BALLOON& b) {
    Chain(out, b.header, b.leader_count, b.leader_points);
    Lines(out, b.arrow.lines, Taken(b.arrow.line_count, kArrowFigures));
}
void BalloonCircles(OldFigureOut& out, const BALLOON& b) {
    // The balloon's own circle has no count and is put out for every balloon, ahead of the circles
    // of its arrow.
    out.Circle(b.circle);
    Circles(out, b.arrow.circles, Taken(b.arrow.circle_count, kArrowFigures));
}

void HatchPoints(OldFigureOut& out, const HATCH& h) {
    // Hatch figures are reached by pointer, so a hatch without the array gives none, even if its
    // count says otherwise.
    Points(out, h.points, Taken(h.point_count, h.points));
}
void HatchLines(OldFigureOut& out, const HATCH& h) {
    Lines(out, h.lines, Taken(h.line_count, h.lines));
}
void HatchCircles(OldFigureOut& out, const HATCH& h) {
    Circles(out, h.circles, Taken(h.circle_count, h.circles));
}

// ---- every record of a list

template <typename Record, typename Each>
void ForEach(Record* data, int32_t no, Each each) {
    // The number of records is read once before the loop, so the callback must not add or remove
    // records.
    int n = ListCount(data, no);
    for (int i = 0; i < n; ++i) each(data[i]);
}
// A list of records that live in a fixed array of `capacity`.
template <typename Record, typename Each>
void ForEachFixed(Record* data, int32_t no, int capacity, Each each) {
    // The storage is part of the list itself and needs no null test, but a number above the
    // capacity has to be cut down to stay inside it.
    int n = Taken(no, capacity);
    for (int i = 0; i < n; ++i) each(data[i]);
}

template <typename Each>
void ForEachGrid(Each each) {
    ForEachFixed(CStreetList::data, CStreetList::No, kStreetCapacity, each);
}

// The arrays of a placed block, each taken only with its pointer.
template <typename T>
int BlockCount(int32_t count, const T* array) {
    return Taken(count, array);
}

// Puts out the block's own points first, then those of the labels, balloons, measures and
// hatchings inside it, using the same helpers as for elements outside blocks. The figures are
// taken as the block stores them; no placement is applied here.
void BlockPoints(OldFigureOut& out, const OBJECT& o) {
    const OBJ_COUNT& c = o.counts;
    Points(out, o.points, BlockCount(c.point_count, o.points));
    for (int i = 0; i < BlockCount(c.label_count, o.labels); ++i) LabelPoints(out, o.labels[i]);
    for (int i = 0; i < BlockCount(c.balloon_count, o.balloons); ++i)
        BalloonPoints(out, o.balloons[i]);
    for (int i = 0; i < BlockCount(c.measure_count, o.measures); ++i)
        MeasurePoints(out, o.measures[i]);
    for (int i = 0; i < BlockCount(c.hatch_count, o.hatchings); ++i)
        HatchPoints(out, o.hatchings[i]);
}

void BlockLines(OldFigureOut& out, const OBJECT& o) {
    const OBJ_COUNT& c = o.counts;
    Lines(out, o.lines, BlockCount(c.line_count, o.lines));
    // Splines and polylines inside a block have no record of their own in this walk and appear
    // only here, as line segments.
    for (int i = 0; i < BlockCount(c.spline_count, o.splines); ++i)
        SplineSegments(out, o.splines[i]);
    for (int i = 0; i < BlockCount(c.polyline_count, o.polylines); ++i)
        Chain(out, o.polylines[i].header, o.polylines[i].count, o.polylines[i].points);
    for (int i = 0; i < BlockCount(c.label_count, o.labels); ++i) LabelLines(out, o.labels[i]);
    for (int i = 0; i < BlockCount(c.balloon_count, o.balloons); ++i)
        BalloonLines(out, o.balloons[i]);
    for (int i = 0; i < BlockCount(c.measure_count, o.measures); ++i)
        MeasureLines(out, o.measures[i]);
    for (int i = 0; i < BlockCount(c.hatch_count, o.hatchings); ++i)
        HatchLines(out, o.hatchings[i]);
}

void BlockCircles(OldFigureOut& out, const OBJECT& o) {
    const OBJ_COUNT& c = o.counts;
    Circles(out, o.circles, BlockCount(c.circle_count, o.circles));
    for (int i = 0; i < BlockCount(c.label_count, o.labels); ++i) LabelCircles(out, o.labels[i]);
    for (int i = 0; i < BlockCount(c.balloon_count, o.balloons); ++i)
        BalloonCircles(out, o.balloons[i]);
    for (int i = 0; i < BlockCount(c.measure_count, o.measures); ++i)
        MeasureCircles(out, o.measures[i]);
    for (int i = 0; i < BlockCount(c.hatch_count, o.hatchings); ++i)
        HatchCircles(out, o.hatchings[i]);
}

// Blocks are the only source of ellipses in the flattening.
void BlockEllipses(OldFigureOut& out, const OBJECT& o) {
    Ellipses(out, o.ellipses, BlockCount(o.counts.ellipse_count, o.ellipses));
}

void BlockTexts(OldFigureOut& out, const OBJECT& o) {
    const OBJ_COUNT& c = o.counts;
    Texts(out, o.texts, BlockCount(c.text_count, o.texts));
    // A label or a balloon gives exactly one text, without a look at whether it is empty.
    for (int i = 0; i < BlockCount(c.label_count, o.labels); ++i) out.Text(o.labels[i].text);
    for (int i = 0; i < BlockCount(c.balloon_count, o.balloons); ++i) out.Text(o.balloons[i].text);
    for (int i = 0; i < BlockCount(c.measure_count, o.measures); ++i)
        MeasureTexts(out, o.measures[i]);
}

// Lines and circles of the elements that hold both in fixed arrays of 100.
template <typename Record>
void FixedLines(OldFigureOut& out, const Record& r, int32_t count) {
    // The count is passed separately because some records hold it directly and others in a nested
    // counts member.
    Lines(out, r.lines, Taken(count, kElementFigures));
}
template <typename Record>
void FixedCircles(OldFigureOut& out, const Record& r, int32_t count) {
    Circles(out, r.circles, Taken(count, kElementFigures));
}

// An opening with a sill of 0 is left out. Lines and circles both ask this function, so such an
// opening cannot appear in part.
bool OpeningShown(const OPEN& o) { return o.param.sill != 0; }

// ---- the sources shared by both versions

void StairLines(OldFigureOut& out) {
    ForEach(CStairList::data, CStairList::No,
            [&](const STAIR& s) { Lines(out, s.lines, Taken(s.line_count, s.lines)); });
}
void StairCircles(OldFigureOut& out) {
    ForEach(CStairList::data, CStairList::No,
            [&](const STAIR& s) { Circles(out, s.circles, Taken(s.circle_count, s.circles)); });
}
void BodyLines(OldFigureOut& out) {
    ForEach(CKutaiList::data, CKutaiList::No,
            [&](const KUTAI& k) { FixedLines(out, k, k.line_count); });
}
void BodyCircles(OldFigureOut& out) {
    ForEach(CKutaiList::data, CKutaiList::No,
            [&](const KUTAI& k) { FixedCircles(out, k, k.circle_count); });
}
void SplineLines(OldFigureOut& out) {
    ForEach(CSplineList::data, CSplineList::No, [&](const SPLN& s) { SplineSegments(out, s); });
}
void PolylineLines(OldFigureOut& out) {
    ForEach(CPolyList::data, CPolyList::No,
            [&](const POLY& p) { Chain(out, p.header, p.count, p.points); });
}
void ContourLines(OldFigureOut& out) {
    // This walk and the one for the arcs go over the same contours with opposite flags, so a piece
    // is put out by exactly one of them.
    ForEach(CIsoLineList::data, CIsoLineList::No,
            [&](const CONTOUR& c) { ContourPieces(out, c, true); });
}
void ContourArcs(OldFigureOut& out) {
    ForEach(CIsoLineList::data, CIsoLineList::No,
            [&](const CONTOUR& c) { ContourPieces(out, c, false); });
}
template <typename Each>
void ForEachMeasure(Each each) {
    ForEach(CMeasureList::data, CMeasureList::No, each);
}
template <typename Each>
void ForEachLabel(Each each) {
    ForEach(CLabelList::data, CLabelList::No, each);
}
template <typename Each>
void ForEachBalloon(Each each) {
    ForEach(CBalloonList::data, CBalloonList::No, each);
}
template <typename Each>
void ForEachHatching(Each each) {
    ForEach(CHatchingList::data, CHatchingList::No, each);
}
template <typename Each>
void ForEachBlock(Each each) {
    ForEach(CObjectList::data, CObjectList::No, each);
}

// ---- the element kinds only 2.0 flattens

void WallLines(OldFigureOut& out) {
    ForEach(CWallList::data, CWallList::No, [&](const WALL& w) { FixedLines(out, w, w.line_count); });
}
void WallCircles(OldFigureOut& out) {
    ForEach(CWallList::data, CWallList::No,
            [&](const WALL& w) { FixedCircles(out, w, w.circle_count); });
}
void PillarLines(OldFigureOut& out) {
    ForEach(CPillarList::data, CPillarList::No,
            [&](const PILLAR& p) { FixedLines(out, p, p.line_count); });
}
void PillarCircles(OldFigureOut& out) {
    ForEach(CPillarList::data, CPillarList::No,
            [&](const PILLAR& p) { FixedCircles(out, p, p.circle_count); });
}
void ArcObjLines(OldFigureOut& out) {
    ForEach(CArcObjList::data, CArcObjList::No,
            [&](const ARCOBJ& a) { Lines(out, a.lines, Taken(a.counts.line_count, kArcObjFigures)); });
}
void ArcObjCircles(OldFigureOut& out) {
    ForEach(CArcObjList::data, CArcObjList::No, [&](const ARCOBJ& a) {
        Circles(out, a.circles, Taken(a.counts.circle_count, kArcObjFigures));
    });
}
void OpeningLines(OldFigureOut& out) {
    // Hidden openings are skipped before the count is reached, so they are missing from the counts
    // as well as from the records.
    ForEach(COpenwallList::data, COpenwallList::No, [&](const OPEN& o) {
        if (OpeningShown(o)) FixedLines(out, o, o.line_count);
    });
}
void OpeningCircles(OldFigureOut& out) {
    ForEach(COpenwallList::data, COpenwallList::No, [&](const OPEN& o) {
        if (OpeningShown(o)) FixedCircles(out, o, o.circle_count);
    });
}
void SteelLines(OldFigureOut& out) {
    ForEach(CSteelList::data, CSteelList::No,
            [&](const STEEL& s) { FixedLines(out, s, s.counts.line_count); });
}
void SteelCircles(OldFigureOut& out) {
    ForEach(CSteelList::data, CSteelList::No,
            [&](const STEEL& s) { FixedCircles(out, s, s.counts.circle_count); });
}
void SignLines(OldFigureOut& out) {
    // Signs have a separate limit for each kind of figure, unlike the elements that share one
    // limit for lines and circles.
    ForEach(CSignList::data, CSignList::No,
            [&](const SIGN& s) { Lines(out, s.lines, Taken(s.counts.line_count, kSignLines)); });
}
void SignCircles(OldFigureOut& out) {
    ForEach(CSignList::data, CSignList::No, [&](const SIGN& s) {
        Circles(out, s.circles, Taken(s.counts.circle_count, kSignCircles));
    });
}
void SignTexts(OldFigureOut& out) {
    ForEach(CSignList::data, CSignList::No,
            [&](const SIGN& s) { TextItems(out, s.texts, Taken(s.counts.text_count, kSignTexts)); });
}

bool Is20(const OldFigureOut& out) { return out.Target() == OldTarget::k20; }

}  // namespace

// ---------------------------------------------------------------- kind by kind

void FlattenPoints(OldFigureOut& out) {
    // For 2.0 the grids, hatchings and blocks come before the sources shared with 3.56. For 3.56
    // this function adds nothing from them.
    if (Is20(out)) {
        ForEachGrid([&](const STREET& g) { Points(out, g.points, Taken(g.point_count, kStreetFigures)); });
        ForEachHatching([&](const HATCH& h) { HatchPoints(out, h); });
        ForEachBlock([&](const OBJECT& o) { BlockPoints(out, o); });
    }
    ForEachMeasure([&](const MEASURE& m) { MeasurePoints(out, m); });
    ForEachLabel([&](const LABEL& l) { LabelPoints(out, l); });
    ForEachBalloon([&](const BALLOON& b) { BalloonPoints(out, b); });
}

void FlattenLines(OldFigureOut& out) {
    if (Is20(out)) {
        ForEachGrid([&](const STREET& g) { Lines(out, g.lines, Taken(g.line_count, kStreetFigures)); });
        // Blocks come before hatchings here, while points and circles take the hatchings first.
        // Keep each order as it is, since it decides the sequence of the records.
        ForEachBlock([&](const OBJECT& o) { BlockLines(out, o); });
        ForEachHatching([&](const HATCH& h) { HatchLines(out, h); });
        WallLines(out);
        PillarLines(out);
        ArcObjLines(out);
        OpeningLines(out);
        SteelLines(out);
        SignLines(out);
    }
    StairLines(out);
    BodyLines(out);
    ForEachMeasure([&](const MEASURE& m) { MeasureLines(out, m); });
    SplineLines(out);
    PolylineLines(out);
    ForEachLabel([&](const LABEL& l) { LabelLines(out, l); });
    ForEachBalloon([&](const BALLOON& b) { BalloonLines(out, b); });
    ContourLines(out);
}

void FlattenCircles(OldFigureOut& out) {
    if (Is20(out)) {
        ForEachGrid(
            [&](const STREET& g) { Circles(out, g.circles, Taken(g.circle_count, kStreetFigures)); });
        ForEachHatching([&](const HATCH& h) { HatchCircles(out, h); });
        ForEachBlock([&](const OBJECT& o) { BlockCircles(out, o); });
        WallCircles(out);
        PillarCircles(out);
        ArcObjCircles(out);
        OpeningCircles(out);
        SteelCircles(out);
        SignCircles(out);
    }
    StairCircles(out);
    BodyCircles(out);
    ForEachMeasure([&](const MEASURE& m) { MeasureCircles(out, m); });
    ForEachLabel([&](const LABEL& l) { LabelCircles(out, l); });
    ForEachBalloon([&](const BALLOON& b) { BalloonCircles(out, b); });
    ContourArcs(out);
}

void FlattenEllipses(OldFigureOut& out) {
    // For 3.56 the elements add no ellipses, so the count stays as it was.
    if (Is20(out)) ForEachBlock([&](const OBJECT& o) { BlockEllipses(out, o); });
}

void FlattenTexts(OldFigureOut& out) {
    if (Is20(out)) {
        ForEachGrid(
            [&](const STREET& g) { TextItems(out, g.texts, Taken(g.text_count, kStreetFigures)); });
        ForEachBlock([&](const OBJECT& o) { BlockTexts(out, o); });
        SignTexts(out);
    }
    // The text is not const here because the list's line functions are handed a plain pointer to
    // it.
    ForEach(CMtextList::data, CMtextList::No, [&](MTEXT& t) { MtextLines(out, t); });
    ForEachMeasure([&](const MEASURE& m) { MeasureTexts(out, m); });
    ForEachLabel([&](const LABEL& l) { out.Text(l.text); });
    ForEachBalloon([&](const BALLOON& b) { out.Text(b.text); });
}

}  // namespace section
