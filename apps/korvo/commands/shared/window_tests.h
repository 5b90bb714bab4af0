/*
 * Gives code that walks mixed element records one spelling for each of two rectangle tests, so a
 * template or a visitor can ask the same question of a line, a dimension or a hatching. The
 * compiler picks the overload from the pointer's static type, and the call goes straight to the
 * geometry routine for that record. The wrappers hold no state and convert no coordinates: both
 * corners and the record must already be in the same coordinate system. Text items are the one
 * type that takes a detour, through a temporary word record.
 */
#pragma once

// The two window tests of every element record, by overload, for the
// commands that take elements by a window: TouchesWindow, the record
// crossing or lying in the rectangle of corners a and b; InsideWindow, the
// record lying wholly in it. Each gives 1 when the test holds.

#include <cstdint>
#include <cstring>

#include "geomkit/element_tests.h"
#include "geomkit/recttests.h"
#include "records/annotation.h"
#include "records/civil.h"
#include "records/figures.h"
#include "records/outside_lists.h"
#include "records/text_item.h"

namespace command_shared {

// A text item is tested as the word whose layout it begins with.
inline S_WORD WordOfText(const TEXT& item) {
    // The result is a separate record, so the tests never reinterpret the text item's own memory
    // as a larger type. The copy relies on TEXT being plain bytes, no larger than S_WORD, and on
    // its fields lying at the same offsets as the word's leading ones.
    S_WORD word;
    // Clearing comes before the copy: any bytes of the word beyond the text item's length would
    // otherwise hold whatever was on the stack, and the word tests could read them.
    std::memset(&word, 0, sizeof word);
    std::memcpy(&word, &item, sizeof item);
    return word;
}

// This set suits a pick that also takes what the rectangle merely cuts. With corners (0,0) and
// (10,10), a line from (5,5) to (15,5) passes here although one end lies outside.
inline int TouchesWindow(const DPT* a, const DPT* b, const PTDT* f) { return IsRectPoint(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const LINE* f) { return IsRectLine(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const CIRL* f) { return IsRectCircle(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const DAEN* f) { return IsRectEllipse(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const S_WORD* f) { return IsRectWord(a, b, f); }
// The converted word lives only for this call, so the test must not keep its address. The item
// itself is not changed.
inline int TouchesWindow(const DPT* a, const DPT* b, const TEXT* f) {
    const S_WORD w = WordOfText(*f);
    return IsRectWord(a, b, &w);
}
// No overload takes an untyped pointer: a caller holding raw record bytes has to cast them to the
// record type first, and that cast alone decides which test runs.
inline int TouchesWindow(const DPT* a, const DPT* b, const SPLN* f) { return IsRectSpline(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const POLY* f) { return IsRectPolyline(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const LABEL* f) { return IsRectLabel(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const BALLOON* f) { return IsRectBalloon(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const MEASURE* f) { return IsRectMeasure(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const HATCH* f) { return IsRectHatching(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const CONTOUR* f) { return IsRectContour(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const SURVEY* f) { return IsRectSurvey(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const SECTION* f) { return IsRectSection(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const PAPER_FRAME* f) { return IsRectPframe(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const RCBONE* f) { return IsRectRcbone(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const RCBMSR* f) { return IsRectRcbmsr(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const RCBSIGN* f) { return IsRectRcbsign(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const CLOSOID* f) { return IsRectClosoid(a, b, f); }
inline int TouchesWindow(const DPT* a, const DPT* b, const ROAD* f) { return IsRectRoad(a, b, f); }

// The stricter set. The line from (5,5) to (15,5) that touches the window (0,0) to (10,10) fails
// here, while one from (5,5) to (9,5) passes both tests.
inline int InsideWindow(const DPT* a, const DPT* b, const PTDT* f) { return IsInsidePoint(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const LINE* f) { return IsInsideLine(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const CIRL* f) { return IsInsideCircle(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const DAEN* f) { return IsInsideEllipse(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const S_WORD* f) { return IsInsideWord(a, b, f); }
// Uses the same conversion as the touching test, so both judge a text item by the same word.
inline int InsideWindow(const DPT* a, const DPT* b, const TEXT* f) {
    const S_WORD w = WordOfText(*f);
    return IsInsideWord(a, b, &w);
}
// A record type added to one set needs its counterpart in the other, or code that chooses between
// the two tests by template will not compile for it.
inline int InsideWindow(const DPT* a, const DPT* b, const SPLN* f) { return IsInsideSpline(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const POLY* f) { return IsInsidePolyline(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const LABEL* f) { return IsInsideLabel(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const BALLOON* f) { return IsInsideBalloon(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const MEASURE* f) { return IsInsideMeasure(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const HATCH* f) { return IsInsideHatching(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const CONTOUR* f) { return IsInsideContour(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const SURVEY* f) { return IsInsideSurvey(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const SECTION* f) { return IsInsideSection(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const PAPER_FRAME* f) { return IsInsidePframe(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const RCBONE* f) { return IsInsideRcbone(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const RCBMSR* f) { return IsInsideRcbmsr(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const RCBSIGN* f) { return IsInsideRcbsign(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const CLOSOID* f) { return IsInsideClosoid(a, b, f); }
inline int InsideWindow(const DPT* a, const DPT* b, const ROAD* f) { return IsInsideRoad(a, b, f); }

}  // namespace command_shared
