// The point shapes of survey points as the survey dialogs preview them: the
// eighteen kinds of symbol, drawn about a centre in window pixels (y grows
// downward) with radius r, in black.
#pragma once

#include <vector>

#include "draw/draw.h"
#include "records/figures.h"

namespace survey_shape {

constexpr int kFirstKind = 1;
constexpr int kLastKind = 18;

// The figures of kind `kind` about `c`; none for a kind outside 1-18.
struct Figures {
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
};
Figures Of(int kind, const DPT& c, double r);

// The shape drawn with `draw`.
void Draw(CDraw& draw, int kind, const DPT& c, double r);

// The kind's preview in frame `frame`: the frame filled white, the shape at
// its centre with radius 10 pixels.
void Preview(CWnd* frame, int kind);

// The kind spin `spin` of a dialog: its range (the up arrow lowers the
// kind) and position set for `kind`, and the kind its position gives (1
// when the dialog has no spin).
void SetKindSpin(CWnd* spin, int kind);
int KindOfSpin(CWnd* spin);

}  // namespace survey_shape
