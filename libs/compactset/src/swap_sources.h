// The figures that make up a drawing's compact copy, gathered from the
// element lists kind by kind in a fixed order of sources (the single-figure
// store, which comes first in every kind, is walked by the caller).
//
// Parts that are not stored as figures are made into figures on the way:
// polylines, leaders, spline approximations and clothoid samples become one
// line per pair of neighbouring vertices with their owner's header, contour
// lines give their straight pieces and their arcs, a road station gives the
// line of its tick mark, and 140-byte text items are widened to texts.
//
// The lists are read as they stand and never changed. Counts are not
// trusted: a count is cut to the slots of its array, a negative count or a
// missing array gives nothing.
#pragma once

#include "records/figures.h"

namespace compactswap {

// Takes the figures of one kind, one at a time, in walk order.
class FigureSink {
public:
    virtual ~FigureSink() = default;
    virtual void Point(const PTDT& point) = 0;
    virtual void Line(const LINE& line) = 0;
    virtual void Circle(const CIRL& circle) = 0;
    virtual void Ellipse(const DAEN& ellipse) = 0;
    virtual void Word(const S_WORD& word) = 0;
};

// The elements' figures of each kind, after those of the store.
void ElementPoints(FigureSink& sink);
void ElementLines(FigureSink& sink);
void ElementCircles(FigureSink& sink);
void ElementEllipses(FigureSink& sink);
void ElementWords(FigureSink& sink);

}  // namespace compactswap
