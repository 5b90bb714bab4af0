// The questions every element list answers about one element's figures:
// its group and layer, whether it touches a rectangle, how far its arcs
// reach, and the erase of its figures from the drawing window.
//
// Counts come from records that other libraries and files fill, so every
// helper here takes the count together with the number of slots and walks
// no further than both allow.
#pragma once

#include <cstdint>
#include <memory>

#include "listcommon/drawing_window.h"
#include "listcommon/store.h"
#include "records/figures.h"
#include "records/text_item.h"

class CDraw;
class CZemInfo;

namespace listcommon {

constexpr int kNoGroup = -999;  // the group and layer of an element without figures

// The header of an element's first figure: its first line when it has
// lines, else its first circle when it has circles, else null.
const H_FIG* FirstFigureHeader(const LINE* lines, int32_t lineCount, const CIRL* circles,
                               int32_t circleCount);
// A text item as the text figure whose head it shares (the text ended by a
// zero even when the item's field lacks one).
S_WORD WordOf(const TEXT& text);

// Its group or layer, kNoGroup for none.
int GroupOf(const H_FIG* header);
int LayerOf(const H_FIG* header);

// The rectangle of an element's rectangle test: the two corners in any
// order, grown by 0.001 on every side so that figures on an edge count.
class RectProbe {
public:
    RectProbe(const DPT* corner1, const DPT* corner2);
    bool Touches(const PTDT& point) const;
    bool Touches(const TEXT& text) const;
    // Any of the first `count` (at most `capacity`) figures.
    bool AnyLine(const LINE* lines, int32_t count, int32_t capacity) const;
    bool AnyCircle(const CIRL* circles, int32_t count, int32_t capacity) const;

private:
    DPT lo_;
    DPT hi_;
};

// The five extent points of an arc or circle: both ends and three points
// between, an extreme of the circle taking the place of a point whose step
// passes the angle 0, π/2, π or 3π/2.
void ArcExtentPoints(const CIRL& arc, DPT points[5]);

// Widens the box lo..hi by an arc's five extent points.
void WidenByArc(const CIRL& arc, DPT* lo, DPT* hi);
// Widens the box by a line's two ends.
void WidenByLine(const LINE& line, DPT* lo, DPT* hi);

// Whether an element's lines and circles (the first `count` of each, at
// most `capacity`) can paint anything on the drawing window that the
// eraser and the element painters draw on: false only when the box of
// their points and radii, carried to the window group by group, lies
// further off it than the widest pen reaches (kPenReach). True whenever it
// cannot be told: a drawing redirected to another context, no window
// surface, numbers that are not finite.
constexpr double kPenReach = 256;  // pixels; the painter's widest pen is 255
bool CanShowOnWindow(const LINE* lines, int32_t line_count, const CIRL* circles, int32_t circle_count,
                     int32_t capacity);

// Erases figures from the drawing window that the drawing table names: each
// figure is converted to the display and drawn again in the background
// colour with its own line kind and width. Without a window surface (tests,
// converters, companion programs) nothing is drawn.
class FigureEraser {
public:
    FigureEraser();
    ~FigureEraser();
    FigureEraser(const FigureEraser&) = delete;
    FigureEraser& operator=(const FigureEraser&) = delete;

    void Point(const PTDT& point);
    void Lines(const LINE* lines, int32_t count, int32_t capacity);
    void Circles(const CIRL* circles, int32_t count, int32_t capacity);
    void Text(const TEXT& text);

private:
    std::unique_ptr<CZemInfo> zem_;
    DrawingWindow window_;
    CDraw* draw_;  // the window's painter; null without a window surface
};

}  // namespace listcommon
