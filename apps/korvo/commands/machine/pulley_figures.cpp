/*
 * Turns a pulley record into lines. Build has BeltCount vet the count before anything is drawn,
 * adds both faces and the left land, then repeats one groove template along the axis. Failures
 * while adding gather in out->failed, which decides the result at the end.
 */
#include "machine/pulley_figures.h"

#include <cmath>

namespace pulley_figures {

const char kPartName[] = "V-puri";

bool BeltCount(const B_PART& record, int* belts) {
    const double n = std::trunc(record.value[0]);
    // Checked before it becomes an int: a count far below zero draws no
    // groove all the same.
    if (!std::isfinite(n) || n > kMostBelts || n < -1e6) return false;
    *belts = static_cast<int>(n);
    return true;
}

bool Build(const B_PART& record, part_figures::Figures* out) {
    using part_figures::MakeLine;
    int n = 0;
    if (!BeltCount(record, &n)) return false;
    const part_figures::Values values(record);
    const double* v = values.v;
    const double w1 = v[1], w2 = v[2], w3 = v[3], h1 = v[4], h2 = v[5];
    const double e = (w1 - w2) / 2;
    // The step from groove to groove: one opening and the land to its right. With W1 = 20 and W2 =
    // 12, e is 4 and p is 16, so three belts end at 4 + 3 * 16 = 52, where the right face stands.
    const double p = w1 - (w1 - w2) / 2;
    const double c = (w1 - w3) / 2;
    const double top = h2 / 2, bottom = h1 / 2;
    const double right = e + n * p;
    out->Add(MakeLine(0, -top, 0, top, 2));
    out->Add(MakeLine(right, top, right, -top, 2));
    out->Add(MakeLine(0, top, e, top, 2));
    out->Add(MakeLine(e, -top, 0, -top, 2));
    const double c3 = (w1 - w3) / 2 + w3;
    const double e2 = (w1 - w2) / 2 + w2;
    // The template runs from e to w1, which equals e + p, so each shifted copy starts where the
    // one before ended.
    const LINE groove[8] = {
        MakeLine(e, top, c, bottom, 2),     MakeLine(c, bottom, c3, bottom, 2),
        MakeLine(c3, bottom, e2, top, 2),   MakeLine(e2, top, w1, top, 2),
        MakeLine(w1, -top, e2, -top, 2),    MakeLine(e2, -top, c3, -bottom, 2),
        MakeLine(c3, -bottom, c, -bottom, 2), MakeLine(c, -bottom, e, -top, 2),
    };
    for (int k = 0; k < n; ++k) {
        // Taken by copy, so the template stays at the first groove and shifts do not add up.
        for (LINE l : groove) {
            l.x1 = l.x1 + k * p;
            l.x2 = l.x2 + k * p;
            out->Add(l);
        }
    }
    out->reference = DPT{0, 0};
    return !out->failed;
}

}  // namespace pulley_figures
