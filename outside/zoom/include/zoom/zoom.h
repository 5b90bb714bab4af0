// CZoom: scales one figure record in place about a centre point, by one
// factor along x and another along y.
//
// Every position of the record, and every point it reaches through its own
// pointers, ends at centre + (p − centre) × (fx, fy). An operation writes only
// within the record it is given and the memory that record points to.
//
// Two ways to call: build the object with the factors and pass (centre,
// record), or build it without arguments (factors 1, 1) and pass
// (fx, fy, centre, record) to each call; the per-call factors leave the
// object's own factors as they were.
//
// What the factors do besides moving points:
// - Sizes take the absolute value of a factor: a point's symbol size and a
//   circle's radius × |fx| (a circle stays a circle under unequal factors),
//   an ellipse's axis along its own x × |fx| and along its own y × |fy|
//   whatever its tilt (exact for an upright ellipse; a tilted one under
//   unequal factors keeps its tilt and is not sheared).
// - Directions (a line's direction, a text's angle, a clothoid's direction,
//   arc angles) follow the scaled vectors, so they stay right for records in
//   base form and in display form alike. Equal positive factors leave every
//   angle field exactly as it was. A factor of 0 leaves the angles of arcs
//   and ellipses as they were: the figure has no direction left to follow.
// - A mirror (exactly one negative factor) turns arcs round: the arc is
//   reflected so that it runs between the mirrored end points, and an
//   ellipse's tilt is negated. Both factors negative turn the figure half
//   round. A whole circle or ellipse keeps its angles.
// - A point's symbol rotation and a text's corner order are not changed:
//   callers that mirror texts reorder the corners themselves.
//
// Null records or centres are left alone and answer 0; every other call
// answers 1. A vertex count of 0 or less scales nothing; a positive count
// without a vertex array is refused the same way.
#pragma once

#include "records/figures.h"
#include "records/outside_lists.h"
#include "records/text_item.h"

struct PAPER_FRAME;
struct RCBMSR;
struct RCBONE;
struct RCBSIGN;
struct ROAD;
struct SECTION;
struct SURVEY;

class CZoom {
public:
    CZoom();
    CZoom(double fx, double fy);
    ~CZoom();

    // Position; symbol size × |fx|. The scaled point stays at +15/+23.
    int _zmptdt(const DPT* centre, PTDT* point) const;
    int _zmptdt(double fx, double fy, const DPT* centre, PTDT* point) const;

    // Both ends; the length field becomes the scaled length and the direction
    // field follows the scaled direction.
    int _zmline(const DPT* centre, LINE* line) const;
    int _zmline(double fx, double fy, const DPT* centre, LINE* line) const;

    // Centre; radius × |fx|; arc angles follow the scaled end points.
    int _zmcirl(const DPT* centre, CIRL* circle) const;
    int _zmcirl(double fx, double fy, const DPT* centre, CIRL* circle) const;

    // Centre; axes × |fx| and × |fy|; angles follow the scaled end points,
    // tilt negated under a mirror.
    int _zmdaen(const DPT* centre, DAEN* ellipse) const;
    int _zmdaen(double fx, double fy, const DPT* centre, DAEN* ellipse) const;

    // The four corners; the height becomes the distance corner 1 to corner 4,
    // width and spacing follow the stretch of the line of writing, the angle
    // follows the scaled direction. Writes nothing from byte 112 on (slant
    // and text), so a 140-byte text item may be handed over in its place.
    int _zmword(const DPT* centre, S_WORD* text) const;
    int _zmword(double fx, double fy, const DPT* centre, S_WORD* text) const;
    int _zmword(const DPT* centre, TEXT* item) const;
    int _zmword(double fx, double fy, const DPT* centre, TEXT* item) const;

    // Every control point.
    int _zmsldt(const DPT* centre, SPLN* spline) const;
    int _zmsldt(double fx, double fy, const DPT* centre, SPLN* spline) const;

    // Every vertex (the count at +15, the vertices through the pointer at
    // +19). Labels and balloons are handed over as the POLY they begin with.
    int _zmpoly(const DPT* centre, POLY* poly) const;
    int _zmpoly(double fx, double fy, const DPT* centre, POLY* poly) const;
    int _zmpoly(const DPT* centre, POLYGON* polygon) const;
    int _zmpoly(double fx, double fy, const DPT* centre, POLYGON* polygon) const;

    // The four corners; the pixels are not touched.
    int _zmbmp(const DPT* centre, BMPDATA* bitmap) const;
    int _zmbmp(double fx, double fy, const DPT* centre, BMPDATA* bitmap) const;

    // The four corners; the character height follows the stretch across the
    // line of writing, width and spacing the stretch along it (the corners
    // enclose all lines, so none is taken from them directly); the angle as
    // for _zmword. The text buffer is not touched.
    int _zmmtxt(const DPT* centre, MTEXT* mtext) const;
    int _zmmtxt(double fx, double fy, const DPT* centre, MTEXT* mtext) const;

    // The reference point (+47) and every sampled point; the direction at +63
    // follows the scaled direction. The clothoid's other parameters are left
    // as they are: the sampled points carry the scaled shape.
    int _zmclsd(const DPT* centre, CLOSOID* clothoid) const;
    int _zmclsd(double fx, double fy, const DPT* centre, CLOSOID* clothoid) const;

    // The start and end points, every station's point, tick ends and label
    // (as _zmword scales a text item), every polyline vertex and every arc
    // (as _zmcirl scales it); pitch, lengths and sizes of the road head are
    // left as they are. A count above 0 without its array is refused, with
    // nothing changed.
    int _zmroad(const DPT* centre, ROAD* road) const;
    int _zmroad(double fx, double fy, const DPT* centre, ROAD* road) const;

    // The point of every 17-byte vertex; the vertex kinds stay.
    int _zmcontour(const DPT* centre, CONTOUR* contour) const;
    int _zmcontour(double fx, double fy, const DPT* centre, CONTOUR* contour) const;

    // Cross-section: every line (as _zmline) and text (as _zmword) of its
    // main and table groups and of each profile block in use; blocks not in
    // use and the station rows (data, not positions) stay as they are. A
    // count above 0 without its array refuses the whole record unchanged.
    int _zmsection(const DPT* centre, SECTION* section) const;
    int _zmsection(double fx, double fy, const DPT* centre, SECTION* section) const;

    // Both ends of every line and the four corners of every text of the
    // paper frame in use (its counts taken within its 50 slots), each as
    // _zmline and _zmword scale it; the settings are left as they are.
    int _zmpfrm(const DPT* centre, PAPER_FRAME* frame) const;
    int _zmpfrm(double fx, double fy, const DPT* centre, PAPER_FRAME* frame) const;

    // Survey: every point's position and name anchor, each figure block's
    // position, and the points, lines, circles and texts in use of every
    // block (counts taken within its slots), each as _zmptdt, _zmline,
    // _zmcirl and _zmword scale them. Positions and anchors are in the
    // survey's unit (metres while the high nibble of the options byte is 0,
    // a thousandth of the figures' unit), so they land where the figures
    // built from them land. The head's sizes and settings stay as they are.
    // A point count above 0 without its arrays is refused, nothing changed.
    int _zmsurvey(const DPT* centre, SURVEY* survey) const;
    int _zmsurvey(double fx, double fy, const DPT* centre, SURVEY* survey) const;

    // Reinforcing bars: the frame's lines and arcs, and every bar item's
    // points, lines and arcs in use (its counts taken within its 10 slots)
    // with the copies its two hooks keep of them, each as _zmptdt, _zmline
    // and _zmcirl scale it. The settings (pitch, radius, bar size) stay. A
    // count above 0 without its array, or a negative one, is refused with
    // nothing changed.
    int _zmrcbone(const DPT* centre, RCBONE* bar) const;
    int _zmrcbone(double fx, double fy, const DPT* centre, RCBONE* bar) const;

    // Bar dimensions: the two base points and the points, lines, circles and
    // texts in use (counts taken within the slots). The settings stay.
    int _zmrcbmsr(const DPT* centre, RCBMSR* dimension) const;
    int _zmrcbmsr(double fx, double fy, const DPT* centre, RCBMSR* dimension) const;

    // Bar marks: the lines, circles and texts in use (counts taken within
    // the slots). The settings stay.
    int _zmrcbsign(const DPT* centre, RCBSIGN* mark) const;
    int _zmrcbsign(double fx, double fy, const DPT* centre, RCBSIGN* mark) const;

private:
    double fx_;
    double fy_;
};
