// Four displayed lines that close a quadrilateral, from a line of the
// buffer: the envelope command's outline.
#include <cmath>

#include "pick_internal.h"

using namespace workset_pick;

namespace {

// Ends meet when they meet on the screen.
constexpr double kTouch = 0.001;

bool Touch(double x1, double y1, double x2, double y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)) <= kTouch;
}

// The candidate's second end on the first end of `last`.
bool Follows(const LINE& candidate, const LINE& last) {
    return Touch(candidate.x2, candidate.y2, last.x1, last.y1);
}

}  // namespace

int CWorkList::GetClosed4Line(LINE lines[4]) {
    if (lines == nullptr) return 0;
    CZemInfo zem;
    LINE chain[4] = {};
    int n = 1;
    bool appended = false, closed = false;
    // The chain runs backwards along the outline: each line appended ends
    // where the chain's last line begins. One pass per buffer line, each
    // appending at most one displayed line.
    Pick::WalkBlockOne<LINE>(*this, [&](const LINE& held) {
        if (closed) return;
        if (!appended) zem.BasToDspLine(&held, &chain[n - 1]);
        appended = false;
        CDisplayList::TopDisplayList();
        Pick::WalkDisplay<LINE>(*this, [&](const LINE& candidate, long) {
            if (n == 4) return true;
            if (!Editable(candidate)) return false;
            for (int k = 0; k < n; ++k) {
                if (chain[k].header.id == candidate.header.id) return false;
            }
            // A line drawn against its neighbours (its first end on the
            // chain) is passed over: appended, it would leave the chain
            // measuring from the same point again.
            if (!Follows(candidate, chain[n - 1])) return false;
            chain[n++] = candidate;
            appended = true;
            return true;
        });
        closed = n == 4 && Follows(chain[0], chain[3]);
    });
    // Four lines that do not close are no outline.
    if (!closed) return 0;
    for (int k = 0; k < 4; ++k) zem.DspToBasLine(&chain[k], &lines[k]);
    return 1;
}
