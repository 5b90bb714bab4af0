/*
 * Builds a thread's side view lying along x, then turns it about the start point into its real
 * direction. The end is caught to the axes first, and the caught length decides how many pitches
 * fit. A left-hand thread is mirrored after the turn. Lines gather in a local list that replaces
 * the caller's at the very end.
 */
#include "machine/thread_figures.h"

#include <cmath>

namespace thread_figures {

using part_figures::MakeLine;

namespace {

bool Positive(double v) { return std::isfinite(v) && v > 0; }

// `p` mirrored about the line through `s` in direction `angle`.
DPT Mirrored(const DPT& s, double angle, double x, double y) {
    // Twice the part along the axis less the offset itself: about a 45 degree axis through (0, 0),
    // the point (1, 0) becomes (0, 1).
    const double ux = std::cos(angle), uy = std::sin(angle);
    const double dx = x - s.x, dy = y - s.y;
    const double along = dx * ux + dy * uy;
    return DPT{s.x + 2 * along * ux - dx, s.y + 2 * along * uy - dy};
}

}  // namespace

bool ValuesPass(const B_PART& r) {
    const double a = r.value[0], b = r.value[1], c = r.value[2];
    return Positive(a) && Positive(b) && Positive(c) && b < c;
}

DPT CaughtEnd(const DPT& s, const DPT& e) { return part_figures::CaughtEnd(s, e, 5.0); }

bool Build(const B_PART& r, const DPT& s, const DPT& end, std::vector<LINE>* out) {
    // Needed before the length tests: a NaN pitch would slip through their comparisons.
    if (!ValuesPass(r)) return false;
    const double a = r.value[0], b = r.value[1], c = r.value[2];
    const DPT e = CaughtEnd(s, end);
    const double len = std::hypot(e.x - s.x, e.y - s.y);
    if (!std::isfinite(len) || len < a) return false;
    const double pitches = std::floor(len / a);
    // Tested while still a double, as converting a value too large for int is undefined.
    if (pitches > kMostPitches) return false;
    const int m = static_cast<int>(pitches);
    std::vector<LINE> lines;
    lines.reserve(6 * static_cast<size_t>(m) + 3);
    double x = s.x;
    const double y = s.y;
    for (int k = 1; k <= m; ++k) {
        LINE crest = MakeLine(x - a / 2, y + c / 2, x + a / 2, y - c / 2);
        // The first crest starts at the start line: at the start point.
        if (k == 1) {
            crest.x1 = s.x;
            crest.y1 = s.y;
        }
        lines.push_back(crest);
        // The root line runs half a pitch behind the crest, at the smaller diameter.
        lines.push_back(MakeLine(x, y + b / 2, x + a, y - b / 2));
        lines.push_back(MakeLine(x, y + b / 2, x + a / 2, y + c / 2));
        lines.push_back(MakeLine(x + a / 2, y + c / 2, x + a, y + b / 2));
        lines.push_back(MakeLine(x, y - b / 2, x + a / 2, y - c / 2));
        lines.push_back(MakeLine(x + a / 2, y - c / 2, x + a, y - b / 2));
        x += a;
    }
    // The closing crest ends on the end line.
    lines.push_back(MakeLine(x - a / 2, y + c / 2, x, y));
    lines.push_back(MakeLine(x, y - b / 2, x, y + b / 2));
    lines.push_back(MakeLine(s.x, s.y - b / 2, s.x, s.y + b / 2));

    // Taken from the caught end, so a caught thread lies exactly along its axis.
    const double angle = std::atan2(e.y - s.y, e.x - s.x);
    for (LINE& l : lines) {
        part_figures::Turn(angle, s.x, s.y, &l);
        if (r.option == 1) {
            const DPT p = Mirrored(s, angle, l.x1, l.y1), q = Mirrored(s, angle, l.x2, l.y2);
            l.x1 = p.x;
            l.y1 = p.y;
            l.x2 = q.x;
            l.y2 = q.y;
        }
        if (!part_figures::Figures::Finite(l)) return false;
    }
    *out = std::move(lines);
    return true;
}

}  // namespace thread_figures
