#pragma once

// The window-form copy of each element record: the record turned from
// drawing to display coordinates, as the hit tests and the release's marks
// draw and test it.

#include "records/annotation.h"
#include "records/civil.h"
#include "records/figures.h"
#include "records/outside_lists.h"
#include "zeminfo/zeminfo.h"

namespace window_form {

// True when `d` now holds the window form of `s`; a record whose arrays
// are held apart needs `d` to carry arrays of its own.
inline bool ToWindow(CZemInfo& z, const PTDT* s, PTDT* d) { return z.BasToDspPoint(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const LINE* s, LINE* d) { return z.BasToDspLine(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const CIRL* s, CIRL* d) { return z.BasToDspCircle(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const DAEN* s, DAEN* d) { return z.BasToDspEllipse(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const S_WORD* s, S_WORD* d) { return z.BasToDspWord(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const SPLN* s, SPLN* d) { return z.BasToDspSpline(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const POLY* s, POLY* d) { return z.BasToDspPolyline(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const LABEL* s, LABEL* d) { return z.BasToDspLabel(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const BALLOON* s, BALLOON* d) { return z.BasToDspBalloon(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const MEASURE* s, MEASURE* d) { return z.BasToDspMeasure(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const HATCH* s, HATCH* d) { return z.BasToDspHatching(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const CONTOUR* s, CONTOUR* d) { return z.BasToDspContour(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const SURVEY* s, SURVEY* d) { return z.BasToDspSurvey(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const SECTION* s, SECTION* d) { return z.BasToDspSection(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const PAPER_FRAME* s, PAPER_FRAME* d) { return z.BasToDspPframe(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const RCBONE* s, RCBONE* d) { return z.BasToDspRcbone(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const RCBMSR* s, RCBMSR* d) { return z.BasToDspRcbmsr(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const RCBSIGN* s, RCBSIGN* d) { return z.BasToDspRcbsign(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const CLOSOID* s, CLOSOID* d) { return z.BasToDspClosoid(s, d) == 1; }
inline bool ToWindow(CZemInfo& z, const ROAD* s, ROAD* d) { return z.BasToDspRoad(s, d) == 1; }

}  // namespace window_form
