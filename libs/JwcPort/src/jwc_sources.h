// The figures of the live drawing as the JWC writer takes them: every list
// exploded into lines, circles, ellipses, texts and points, each kind in
// one fixed order of sources, so that the counting pass and the writing
// passes meet the same figures in the same order.
#pragma once

#include "records/figures.h"

namespace jwcport {

class FigureSink {
public:
    virtual ~FigureSink() = default;
    virtual void Line(const LINE&) {}
    virtual void Circle(const CIRL&) {}
    virtual void Ellipse(const DAEN&) {}
    // `road`: a road's station text, which takes no place in the size table.
    virtual void Text(const S_WORD&, bool /*road*/) {}
    virtual void Point(const PTDT&) {}
};

// Walks of the single-figure store, handed in by the port (the store's
// paging belongs to the object).
class StoreWalks {
public:
    virtual ~StoreWalks() = default;
    virtual void Points(FigureSink& sink) = 0;
    virtual void Lines(FigureSink& sink) = 0;
    virtual void Circles(FigureSink& sink) = 0;
    virtual void Ellipses(FigureSink& sink) = 0;
    virtual void Texts(FigureSink& sink) = 0;
};

// Each walk visits the sources of its kind in file order.
void WalkLines(StoreWalks& store, FigureSink& sink);
// Circles and arcs of every source, then the ellipses (single store,
// placed blocks, hatchings).
void WalkCircles(StoreWalks& store, FigureSink& sink);
void WalkTexts(StoreWalks& store, FigureSink& sink);
void WalkPoints(StoreWalks& store, FigureSink& sink);

}  // namespace jwcport
