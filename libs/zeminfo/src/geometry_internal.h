// Shared by the conversion, rotation, curve, crossing and hit-test sources of
// CZemInfo: the view of one coordinate group that the base<->display point
// transform needs, and small record helpers. Not part of the public API.
#pragma once

#include <cstdint>

#include "records/civil.h"
#include "records/figures.h"
#include "records/outside_lists.h"
#include "records/text_item.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace zeminfo_geometry {

// The program's own angle constants.
using korvo_math::kPi;
constexpr double kTwoPi = 2 * korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;

// Everything the point transform reads for one coordinate group, taken from
// the drawing state at the moment of the call.
struct GroupView {
    bool swapped;    // the group's x and y axes are exchanged
    DPT pivot;       // origin / scale: added to base coordinates, and the
                     // point the group turns about
    double angle;    // the group's rotation
    double rx;       // display rates, pixels per millimetre
    double ry;
    DPT scroll;      // (Move + centring) / rate - centring
    DPT centre;      // the window centre the display rates scale about
    DPT paper;       // half the paper, in pixels
};

// Fills `view` for group `group`. False, with `view` untouched, when the
// drawing table is missing, the number names no group of the table, or the
// group's scales are zero or not finite or its display rates not above 0:
// such a group has no usable transform and nothing may be converted in it.
bool LoadGroupView(int group, GroupView* view);

// The group table's record of `group`, or null when the number names none.
// The angle overloads swap the group's angle through it.
GROUP_REC* GroupRecord(int group);

// Runs `convert` with the angle of `group` set to `angle`, then puts the
// group's angle back. False, without running `convert`, for an unknown group.
template <typename Convert>
bool WithGroupAngle(int group, double angle, Convert convert, int* result) {
    GROUP_REC* record = GroupRecord(group);
    if (record == nullptr) return false;
    const double saved = record->angle;
    record->angle = angle;
    *result = convert();
    record->angle = saved;
    return true;
}

// The angle overload of a conversion: 0 for an unknown group, else the
// conversion's own answer.
template <typename Convert>
int ConvertWithAngle(int group, double angle, Convert convert) {
    int result = 0;
    return WithGroupAngle(group, angle, convert, &result) ? result : 0;
}

// --- The point transform, in its steps ------------------------------------
// Base to display: Place (swap, shift), Turn (group angle about the pivot),
// FlipAndScroll, Zoom (rates about the window centre), AddPaper.
// The steps every figure's conversion takes, inline: a line's conversion
// runs them for each of a million lines.
inline DPT Swapped(DPT p) { return DPT{p.y, p.x}; }
inline DPT Place(const GroupView& v, DPT p) {
    if (v.swapped) p = Swapped(p);
    return DPT{p.x + v.pivot.x, p.y + v.pivot.y};
}
DPT Turn(const GroupView& v, DPT p);
inline DPT FlipAndScroll(const GroupView& v, DPT p) { return DPT{p.x - v.scroll.x, -p.y - v.scroll.y}; }
inline DPT Zoom(const GroupView& v, DPT p) {
    return DPT{v.centre.x + (p.x - v.centre.x) * v.rx, v.centre.y + (p.y - v.centre.y) * v.ry};
}
inline DPT AddPaper(const GroupView& v, DPT p) { return DPT{p.x + v.paper.x, p.y + v.paper.y}; }
// The whole transform of one point: what BasToDspPoint does to a point
// figure's position.
DPT BaseToDisplay(const GroupView& v, DPT p);

// Display to base, the exact inverse in reverse order.
DPT RemovePaper(const GroupView& v, DPT p);
DPT Unzoom(const GroupView& v, DPT p);
DPT UnscrollAndFlip(const GroupView& v, DPT p);
DPT Unturn(const GroupView& v, DPT p);
DPT Unplace(const GroupView& v, DPT p);
// What DspToBasPoint does to a point figure's position.
DPT DisplayToBase(const GroupView& v, DPT p);

struct ArcAngles {
    double start;
    double end;
};

// The arc angles of a circle or ellipse reflected in the diagonal x = y,
// given its start and end points before the reflection and its centre after
// it. The reflection reverses the arc's direction, so the reflected start
// point becomes the new end.
ArcAngles MirrorArc(const DPT& start_point, const DPT& end_point, const DPT& new_centre);

// Undoes what the display scaling did to the angles of an arc under unequal
// rates (the arc follows its scaled end points; `frame` is the angle its
// angles are measured from: 0 for circles, the tilt for ellipses). Equal
// rates and whole turns leave the angles as they are.
ArcAngles UnscaleArc(double rx, double ry, double frame, ArcAngles arc);

// The length of a zero-ended text kept in a field of `capacity` bytes,
// counting a text without its zero as filling the field.
int BoundedTextLength(const char* text, int capacity);

// Copies the text of a field of `capacity` bytes up to and with its zero
// (the whole field when it has none).
void CopyText(const char* from, char* to, int capacity);

// A point figure carrying only `group`, at `p`: the form in which bare
// points of elements go through the point conversions and turns.
struct PTDT MakeGroupPoint(int group, DPT p);

double Distance(const DPT& a, const DPT& b);

// --- Soundness of records before anything is written ----------------------
// Counts are taken as they are stored: int counts below 0 count as 0, byte
// counts are unsigned. A count beyond the slots of its fixed array, or a
// positive count without its array, makes a record unsound.

inline int CountOf(int32_t count) { return count > 0 ? count : 0; }
inline bool FitsSlots(unsigned count, int slots) { return count <= static_cast<unsigned>(slots); }
inline bool HasArray(int32_t count, const void* array) { return count <= 0 || array != nullptr; }

bool IsSound(const POLY& poly);
bool IsSound(const SPLN& spline);
bool IsSound(const LABEL& label);
bool IsSound(const BALLOON& balloon);
bool IsSound(const MEASURE& measure);
bool IsSound(const CONTOUR& contour);
bool IsSound(const SURVEY& survey);
bool IsSound(const RCBONE& bar);
bool IsSound(const RCBMSR& bar_dimension);
bool IsSound(const CLOSOID& clothoid);
bool IsSound(const ROAD& road);
bool IsSound(const RCBSIGN& bar_mark);
bool IsSound(const PAPER_FRAME& frame);
// `used_blocks_only`: the turns and hit tests pass over the sub-blocks whose
// first byte is 0, so only the others need sound arrays there.
bool IsSound(const SECTION& section, bool used_blocks_only);
bool IsSound(const HATCH& hatching);

// --- The two directions of conversion, for code written once for both -----

struct ToDisplay {
    static int Convert(CZemInfo* z, const PTDT* s, PTDT* d) { return z->BasToDspPoint(s, d); }
    static int Convert(CZemInfo* z, const LINE* s, LINE* d) { return z->BasToDspLine(s, d); }
    static int Convert(CZemInfo* z, const CIRL* s, CIRL* d) { return z->BasToDspCircle(s, d); }
    static int Convert(CZemInfo* z, const DAEN* s, DAEN* d) { return z->BasToDspEllipse(s, d); }
    static int Convert(CZemInfo* z, const S_WORD* s, S_WORD* d) { return z->BasToDspWord(s, d); }
    static int Convert(CZemInfo* z, const TEXT* s, TEXT* d) { return z->BasToDspWord(s, d); }
    static int Convert(CZemInfo* z, const POLY* s, POLY* d) { return z->BasToDspPolyline(s, d); }
    static DPT Point(const GroupView& v, DPT p) { return BaseToDisplay(v, p); }
    // Sizes kept in base millimetres become pixels.
    static double Size(double value, double rate) { return value * rate; }
};

struct ToBase {
    static int Convert(CZemInfo* z, const PTDT* s, PTDT* d) { return z->DspToBasPoint(s, d); }
    static int Convert(CZemInfo* z, const LINE* s, LINE* d) { return z->DspToBasLine(s, d); }
    static int Convert(CZemInfo* z, const CIRL* s, CIRL* d) { return z->DspToBasCircle(s, d); }
    static int Convert(CZemInfo* z, const DAEN* s, DAEN* d) { return z->DspToBasEllipse(s, d); }
    static int Convert(CZemInfo* z, const S_WORD* s, S_WORD* d) { return z->DspToBasWord(s, d); }
    static int Convert(CZemInfo* z, const TEXT* s, TEXT* d) { return z->DspToBasWord(s, d); }
    static int Convert(CZemInfo* z, const POLY* s, POLY* d) { return z->DspToBasPolyline(s, d); }
    static DPT Point(const GroupView& v, DPT p) { return DisplayToBase(v, p); }
    static double Size(double value, double rate) { return value / rate; }
};

// Converts the first `count` figures of `src` into the same slots of `dst`.
// Every figure is tried; false when any was refused.
template <typename Direction, typename Figure>
bool ConvertEach(CZemInfo* z, const Figure* src, Figure* dst, int count) {
    bool all = true;
    for (int i = 0; i < count; ++i) {
        if (Direction::Convert(z, &src[i], &dst[i]) == 0) all = false;
    }
    return all;
}

}  // namespace zeminfo_geometry
