// What a composite element turns back into when it is released: the single
// figures it is drawn with, gathered per figure type in the order the
// release puts them into the drawing, and the table of the kinds the two
// releases (a touched element, the elements in a rectangle) walk.
//
// Everything here is pure: records in, figures out. Where the figures go
// (runs, scratch files, the work buffer) and when the element leaves its
// list is the calling release's business.
#pragma once

#include <cstdint>
#include <vector>

#include "records/annotation.h"
#include "records/blocks.h"
#include "records/civil.h"
#include "records/figures.h"
#include "records/outside_lists.h"
#include "records/structural.h"
#include "records/text_item.h"
#include "workset/workset.h"

class CMtextList;

class CZemInfo;

namespace element_figures {

// The figures an element gives, one sequence per figure type; every record
// is in base coordinates with the header the element held it with.
struct Figures {
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> texts;
};

// The two releases give the same figures but for one place: a balloon's
// own circle comes before its arrowhead's circles in the touched release
// and after them in the rectangle release.
enum class Release { kTouched, kRectangle };

// The releasable element kinds, numbered as the touched release takes them.
enum class ElementKind : int {
    kGrid,
    kWall,
    kPillar,
    kOpening,
    kSteel,
    kArcObj,
    kSign,
    kHatching,
    kBlock,
    kStair,
    kBody,
    kDimension,
    kMultiText,
    kSpline,
    kPolyline,
    kLabel,
    kBalloon,
    kContour,
    kSurvey,
    kSection,
    kPaperFrame,
    kRebar,
    kRebarDim,
    kRebarMark,
    kClothoid,
    kRoad,
};
constexpr int kElementKinds = 26;

// How the rectangle release decides that an element is caught: each of its
// figures on its own, or the element whole with its kind's geometry test.
enum class CatchTest { kFigureByFigure, kWhole };

// One row of the release table: the kind, the work-buffer slot its undo
// copy goes to (a placed block's insert link goes to kObjLink besides), and
// how the rectangle release tests it.
struct ReleaseRow {
    ElementKind kind;
    WorkObjKind slot;
    CatchTest test;
};

// The kinds in the order the touched release takes them (by ElementKind).
extern const ReleaseRow kTouchedOrder[kElementKinds];
// The kinds in the order the rectangle release walks them.
extern const ReleaseRow kRectangleOrder[kElementKinds];
// The row of a kind (its slot and test do not depend on the release).
const ReleaseRow& RowOf(ElementKind kind);

// --- Conversions -------------------------------------------------------

// A 140-byte text item as a whole text figure: the item's bytes first, the
// rest zero.
S_WORD WordOfItem(const TEXT& item);

// n vertices as n-1 lines from vertex k to k+1, each with `header` and a
// zero length and direction; fewer than two vertices give none.
void AppendVertexLines(const H_FIG& header, const DPT* vertices, int32_t count,
                       std::vector<LINE>* out);

// --- Figures per element kind, appended to `out` -------------------------

void Append(const STREET& grid, Figures* out);
void Append(const WALL& wall, Figures* out);
void Append(const PILLAR& pillar, Figures* out);
void Append(const OPEN& opening, Figures* out);
void Append(const STEEL& steel, Figures* out);
void Append(const ARCOBJ& fitting, Figures* out);
void Append(const SIGN& sign, Figures* out);
void Append(const HATCH& hatching, Figures* out);
void Append(const STAIR& stair, Figures* out);
void Append(const KUTAI& body, Figures* out);
void Append(const MEASURE& dimension, Figures* out);
void Append(const POLY& polyline, Figures* out);
// One text figure per line of a multi-line text, as its list cuts them.
void Append(const CMtextList& texts, const MTEXT& text, Figures* out);
void Append(const LABEL& label, Figures* out);
void Append(const BALLOON& balloon, Release release, Figures* out);
void Append(const CONTOUR& contour, Figures* out);
void Append(const SURVEY& survey, Figures* out);
void Append(const SECTION& section, Figures* out);
void Append(const PAPER_FRAME& frame, Figures* out);
void Append(const RCBONE& bar, Figures* out);
void Append(const RCBMSR& bar_dimension, Figures* out);
void Append(const RCBSIGN& bar_mark, Figures* out);
void Append(const CLOSOID& clothoid, Figures* out);
void Append(const ROAD& road, Figures* out);

// A spline sampled into a polyline and given as its lines with the
// spline's header. False, nothing appended, when it cannot be sampled.
bool Append(CZemInfo& zem, const SPLN& spline, Figures* out);

// --- Elements as their lists hold them ---------------------------------

// How many elements the kind's list holds now (a missing array holds none).
long CountOf(ElementKind kind);

// The figures of element `index` of the kind's list, as Append gives them.
// False, nothing appended, when the list holds no such element. A spline
// that cannot be sampled is found but gives no line.
bool AppendListed(CZemInfo& zem, ElementKind kind, long index, Release release, Figures* out);

// A placed block, as expanded into drawing coordinates: its own figures,
// then those of its splines, polylines, labels, balloons, dimensions and
// hatchings. Nested blocks are already among its figures. False when one
// of its splines could not be sampled (the rest are still appended).
bool Append(CZemInfo& zem, const OBJECT& block, Release release, Figures* out);

}  // namespace element_figures
