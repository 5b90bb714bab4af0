// Rectangle tests of elements made of many figures.
//
// The element forms of the rect and inside tests of recttests.h: window
// selection, area delete and extent searches over polylines, labels,
// balloons, contour lines, surveys, cross-sections, paper frames,
// reinforcing bars with their dimensions and marks, clothoids, roads,
// dimensions and hatchings. Rectangles and their edges are as there (two
// corners in either order, edges belong to the rectangle).
//
// A rect test answers 1 as soon as one figure of the element touches the
// rectangle (by the rect test of that figure's kind), else 0. An inside test
// answers 0 as soon as one figure is not wholly inside (by the inside test of
// its kind), else 1; an element without figures therefore touches nothing
// and lies inside every rectangle. The figures are walked list by list in
// the order given with each function, each list from its first entry.
// Segments are tested as LINEs, 140-byte TEXT items as the S_WORD they begin.
//
// Counts come from records that may be damaged, so none is trusted:
//   - a negative count means an empty list;
//   - a count above the room of an array embedded in the record is cut to
//     that room: the slots the record has are tested, nothing past them;
//   - an array held through a pointer is read for exactly its count; when
//     the pointer is null while the count is positive, the list cannot be
//     read: it touches nothing, and the element does not count as inside
//     (nothing shows that those figures lie there).
//
// Nothing is changed. Results are 1 or 0.
#pragma once

#include "records/annotation.h"
#include "records/civil.h"
#include "records/figures.h"
#include "records/outside_lists.h"

extern "C" {

// The segments from vertex i to vertex i + 1. A polyline of fewer than two
// vertices has no figures.
int32_t IsRectPolyline(const DPT* a, const DPT* b, const POLY* polyline);
int32_t IsInsidePolyline(const DPT* a, const DPT* b, const POLY* polyline);

// The leader segments, then the text.
int32_t IsRectLabel(const DPT* a, const DPT* b, const LABEL* label);
int32_t IsInsideLabel(const DPT* a, const DPT* b, const LABEL* label);

// The leader segments, the circle, then the text.
int32_t IsRectBalloon(const DPT* a, const DPT* b, const BALLOON* balloon);
int32_t IsInsideBalloon(const DPT* a, const DPT* b, const BALLOON* balloon);

// The pieces of the contour line as it is drawn, walking i from vertex 0
// while vertex i + 1 exists, by the kind of vertex i + 1:
//   straight      the segment from vertex i to vertex i + 1; i goes on by 1;
//   arc middle    the arc from vertex i through i + 1 to i + 2; i goes on by
//                 2 (the kind of vertex i + 2 is not read). Three vertices on
//                 one line make no arc: the two segments are tested instead;
//   spline middle the quadratic B-spline (SPLN type 0) whose control points
//                 are vertices i, i + 1 and i + 2, running from vertex i to
//                 vertex i + 2; i goes on by 2;
//   other kinds   nothing; i goes on by 1.
// An arc or spline middle that is the last vertex, with no vertex after it,
// ends the line with the straight segment to it.
int32_t IsRectContour(const DPT* a, const DPT* b, const CONTOUR* contour);
int32_t IsInsideContour(const DPT* a, const DPT* b, const CONTOUR* contour);

// For every surveyed point, the figures of its block: points (room 2), lines
// (6), circles (2) and texts (2).
int32_t IsRectSurvey(const DPT* a, const DPT* b, const SURVEY* survey);
int32_t IsInsideSurvey(const DPT* a, const DPT* b, const SURVEY* survey);

// The main lines and texts, the table lines and texts, then the lines and
// texts of every profile block in use (first byte nonzero), block by block.
int32_t IsRectSection(const DPT* a, const DPT* b, const SECTION* section);
int32_t IsInsideSection(const DPT* a, const DPT* b, const SECTION* section);

// The lines, then the texts (room 50 each).
int32_t IsRectPframe(const DPT* a, const DPT* b, const PAPER_FRAME* frame);
int32_t IsInsidePframe(const DPT* a, const DPT* b, const PAPER_FRAME* frame);

// For every bar item, its points, lines and circles (room 10 each). The
// frame lines and circles the bars were laid out in are not tested.
int32_t IsRectRcbone(const DPT* a, const DPT* b, const RCBONE* bar);
int32_t IsInsideRcbone(const DPT* a, const DPT* b, const RCBONE* bar);

// Points (room 2), lines (11), circles (5), then texts (3).
int32_t IsRectRcbmsr(const DPT* a, const DPT* b, const RCBMSR* dimension);
int32_t IsInsideRcbmsr(const DPT* a, const DPT* b, const RCBMSR* dimension);

// Lines (room 100), circles (3), then texts (3).
int32_t IsRectRcbsign(const DPT* a, const DPT* b, const RCBSIGN* mark);
int32_t IsInsideRcbsign(const DPT* a, const DPT* b, const RCBSIGN* mark);

// The segments between consecutive sampled points.
int32_t IsRectClosoid(const DPT* a, const DPT* b, const CLOSOID* clothoid);
int32_t IsInsideClosoid(const DPT* a, const DPT* b, const CLOSOID* clothoid);

// For every station, its tick (the segment from its tick start to its tick
// end), then its label. The centre line (polylines and arcs) is not tested.
int32_t IsRectRoad(const DPT* a, const DPT* b, const ROAD* road);
int32_t IsInsideRoad(const DPT* a, const DPT* b, const ROAD* road);

// Points (room 2), lines (11), circles (5), then texts (3).
int32_t IsRectMeasure(const DPT* a, const DPT* b, const MEASURE* measure);
int32_t IsInsideMeasure(const DPT* a, const DPT* b, const MEASURE* measure);

// The pattern points, lines, circles, then ellipses. The boundary the
// hatching was made from is not tested.
int32_t IsRectHatching(const DPT* a, const DPT* b, const HATCH* hatching);
int32_t IsInsideHatching(const DPT* a, const DPT* b, const HATCH* hatching);

}  // extern "C"
