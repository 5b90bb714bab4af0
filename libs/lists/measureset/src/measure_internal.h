// What the parts of the dimension list share: the counts a record may hold,
// its id seed and the numbering of its figures.
#pragma once

#include <cstdint>
#include <memory>

#include "draw/draw.h"
#include "listcommon/drawing_window.h"
#include "platform/dc.h"
#include "records/annotation.h"
#include "zeminfo/zeminfo.h"

namespace measureset {

// The first arrowhead line: 4 for the linear kinds 500..502, 2 otherwise.
int FirstArrowLine(const MEASURE& m);

// Every figure count within the record's slots.
bool CountsFit(const MEASURE& m);

// cutup(x + y) of line slot 0's start plus cutup(x + y) of text slot 0's
// first corner, whatever the counts.
int32_t SeedOf(const MEASURE& m);

// Gives point k, line k, circle k and text k the id first + k and every
// counted figure the kind code, taking the ids from the process-wide source
// with `proposedBase` as the proposal.
void NumberFigures(MEASURE* m, int32_t proposedBase);

// The colour a figure is shown in: its own, or AgColor where its own is
// the background colour, so that drawing never hides a figure.
COLORREF ShownColour(int32_t colour);

// Draws figures given in base coordinates on the drawing window that the
// drawing table names, each converted to window pixels and drawn in the
// colour the caller gives. Without a window surface (tests without one,
// converters) nothing is drawn.
class Painter {
public:
    Painter();
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    bool On() const { return window_.Draw() != nullptr; }
    CZemInfo& Zem() { return zem_; }
    CDraw* Draw() { return window_.Draw(); }

    void Point(const PTDT& point, COLORREF colour);
    void Line(const LINE& line, COLORREF colour);
    void Circle(const CIRL& circle, COLORREF colour);
    void Text(const TEXT& text, COLORREF colour);

private:
    CZemInfo zem_;
    listcommon::DrawingWindow window_;
};

}  // namespace measureset
