/*
 * Turns a record's six sizes into fourteen lines about the x axis and gives them to the sink,
 * whose failure flag decides the result.
 */
#include "machine/tapped_hole_figures.h"

namespace tapped_hole_figures {

const char kPartName[] = "タップ孔";
const char kStem[] = "tatsup";

bool Build(const B_PART& record, part_figures::Figures* out) {
    using part_figures::MakeLine;
    const part_figures::Values values(record);
    const double* v = values.v;
    const double l1 = v[0], l2 = v[1], l3 = v[2], l4 = v[3], w1 = v[4], w2 = v[5];
    // With L1 20, L2 5, L3 10, L4 3, W1 10 and W2 1 the inner lines lie at y ±4, the run-out ends
    // at x 25, the bottom at 35 and the point at 38.
    const double h = w1 / 2;
    const double d = (l1 + l2) + l3;
    const double run_out = l1 + l2;
    const LINE lines[14] = {
        MakeLine(0, h, l1, h, 1),
        MakeLine(0, -h, l1, -h, 1),
        MakeLine(0, h, w2, h - w2, 1),
        MakeLine(0, -h, w2, -h + w2, 1),
        MakeLine(w2, h - w2, w2, -h + w2, 1),
        MakeLine(l1, h, run_out, h - w2, 1),
        MakeLine(l1, -h, run_out, -h + w2, 1),
        MakeLine(run_out, h - w2, run_out, -h + w2, 2),
        MakeLine(l1, h, l1, -h, 2),
        MakeLine(w2, h - w2, d, h - w2, 2),
        MakeLine(w2, -h + w2, d, -h + w2, 2),
        MakeLine(d, h - w2, d, -h + w2, 2),
        MakeLine(d, h - w2, d + l4, 0, 2),
        MakeLine(d, -h + w2, d + l4, 0, 2),
    };
    for (const LINE& l : lines) out->Add(l);
    out->reference = DPT{0, 0};
    return !out->failed;
}

}  // namespace tapped_hole_figures
