// The trim (408): a plain line shortened to its nearest crossing from the
// end clicked, or the stretch between the crossings around the click cut
// out of it. All geometry in window pixels, on display-list records.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "delete/delete_command.h"
#include "delete/near_cursor.h"
#include "delete/stored_figures.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/shown_line.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

// A group without a record counts as inactive. Only the low four bits of the flags are compared,
// so flags 0x11 pass and 0x12 do not.
bool GroupActive(int group) {
    const GROUP_REC* g = GroupRecord(group);
    return g != nullptr && (g->flags & 0x0f) == 1;
}
// The index is checked against the table's own layer count before it is used, so a missing table
// or an out-of-range layer answers false. Only state 1 counts as editable.
bool LayerEditable(int layer) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->layer == nullptr || layer < 0 || layer >= t->head.layers) return false;
    return t->layer[layer].state == 1;
}
template <typename R>
bool Editable(const R& r) {
    return GroupActive(r.header.group) && LayerEditable(r.header.layer);
}

// Compares every byte, header included. It picks out the line being trimmed when the display list
// is walked again, which works only while the caller's copy is still unaltered; a byte-identical
// duplicate is passed over too.
bool SameRecord(const LINE& a, const LINE& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }


// Only the line records are zeroed. The records of the other kinds stay where they are and are
// merely no longer counted.
void ClearOneFigure() {
    for (int kind = 0; kind < kWorkKinds; ++kind) CWorkList::data.pos.count[kind] = 0;
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
}

// The displayed line into line record 0 of the work buffer, base
// coordinates, the only figure counted.
void HoldLine(const LINE& shown) {
    for (int kind = 0; kind < kWorkKinds; ++kind) CWorkList::data.pos.count[kind] = 0;
    CZemInfo().DspToBasLine(&shown, &CWorkList::data.line[0]);
    CWorkList::data.pos.count[1] = 1;
}

// The stored record of the displayed line there instead, as the cut
// removes and records it; false when the store lacks it.
// The held lines of page 0 as what a trim replaces.
void AddHeldLines(CUndoStep& step) {
    // The count may exceed one page, so it is capped at the page's size to keep the step from
    // reading past the records of page 0.
    const int32_t n = CWorkList::data.pos.count[1];
    step.Add(CUndoStep::kReplaces, CUndoStep::kLineFigure, CWorkList::data.line, n < kWorkPageRecords ? n : kWorkPageRecords);
}

bool HoldStoredLine(const LINE& shown) {
    LINE stored = shown;
    // The lookup comes before the counts are cleared, so a line the store lacks leaves the work
    // buffer as it was.
    if (!stored_figures::Take(&stored)) return false;
    for (int kind = 0; kind < kWorkKinds; ++kind) CWorkList::data.pos.count[kind] = 0;
    CWorkList::data.line[0] = stored;
    CWorkList::data.pos.count[1] = 1;
    return true;
}

// Walks the display list's lines (circles, ellipses) in windows of 100;
// `each` answers false to stop.
template <typename R, typename Next, typename Each>
void Walk(int32_t count, R* window, Next next, Each each) {
    // i counts through the whole list, j within the window. At i = 100 the next window is loaded
    // and j goes on from the index next() returns; a list of exactly 100 never asks for another.
    // The first window must be in place already, so callers run TopDisplayList first, as an
    // earlier walk may have stopped in a later window.
    int j = 0;
    for (int32_t i = 0; i < count; ++i, ++j) {
        if (j == 100) j = next();
        if (!each(window[j])) return;
    }
}

}  // namespace

// Sides go by coordinate, not by the line's direction: x normally, y when the ends' x differ by no
// more than 0.001. On a line from (0,0) to (100,0) clicked at x = 40, a crossing at 25 gives -1
// and one at 70 gives 1. A crossing level with the cursor gives 0 and lands in neither list.
int CDeleteCommand::SideOf(const LINE& line, const DPT& crossing, const DPT& cursor) {
    const bool upright = !(std::fabs(line.x2 - line.x1) > 0.001);
    const double c = upright ? crossing.y : crossing.x;
    const double at = upright ? cursor.y : cursor.x;
    if (c < at) return -1;
    if (c > at) return 1;
    return 0;
}

// Copies the nearest crossing of each side into slot 0, the only slot OuterPieces reads; the rest
// of the list keeps its order. Distances 30, 12, 20 put the second crossing in front, and on a tie
// the earlier one wins.
void CDeleteCommand::KeepNearestCrossings(Crossings* crossings, const DPT& cursor) {
    for (std::vector<DPT>* list : {&crossings->before, &crossings->after}) {
        if (list->empty()) continue;
        size_t best = 0;
        for (size_t k = 1; k < list->size() && k < kSideCrossings; ++k) {
            if (Distance((*list)[k], cursor) < Distance((*list)[best], cursor)) best = k;
        }
        (*list)[0] = (*list)[best];
    }
}

// A found flag promises at least one crossing on both sides, since slot 0 is read unchecked. A
// line from (0,0) to (100,0) with crossings at 25 and 70 gives a first piece from 25 to 0 and a
// second from 70 to 100. Both start as copies of the line, so they keep its header.
bool CDeleteCommand::OuterPieces(const LINE& line, const Crossings& lines, bool lines_found,
                                 const Crossings& circles, bool circles_found, LINE* first, LINE* second) {
    if (!lines_found && !circles_found) return false;
    const DPT s = StartOf(line), e = EndOf(line);
    DPT from1{}, from2{};
    if (lines_found && !circles_found) {
        from1 = lines.before[0];
        from2 = lines.after[0];
    } else if (circles_found && !lines_found) {
        from1 = circles.before[0];
        from2 = circles.after[0];
    } else {
        // The nearer crossing on each side: the greater coordinate before
        // the click, the smaller after it.
        const bool upright = s.x == e.x;
        const auto along = [upright](const DPT& p) { return upright ? p.y : p.x; };
        // With the click at 40, a line crossing at 25 and a circle crossing at 30 give 30 before
        // it; 70 and 60 give 60 after it.
        from1 = along(lines.before[0]) > along(circles.before[0]) ? lines.before[0] : circles.before[0];
        from2 = along(lines.after[0]) > along(circles.after[0]) ? circles.after[0] : lines.after[0];
    }
    // The first piece must run to the end with the smaller coordinate, because the crossings
    // before the click lie on that side. A line drawn from (100,0) to (0,0) therefore has its end
    // point, not its start, in the first piece.
    bool start_first = s.x < e.x;
    if (!(std::fabs(s.x - e.x) > 0.001)) start_first = s.y < e.y;
    *first = line;
    *second = line;
    const DPT to1 = start_first ? s : e;
    const DPT to2 = start_first ? e : s;
    first->x1 = from1.x, first->y1 = from1.y, first->x2 = to1.x, first->y2 = to1.y;
    second->x1 = from2.x, second->y1 = from2.y, second->x2 = to2.x, second->y2 = to2.y;
    return true;
}

int CDeleteCommand::MarkLineUnderCursor() {
    CZemInfo zem;
    // The old mark goes first, so a cursor over no line leaves no mark behind.
    TakeHoverMarkOff();
    ClearOneFigure();
    TopDisplayList();
    const POINT at{cursor_x_, cursor_y_};
    bool found = false;
    LINE hit{};
    Walk(CDisplayList::data.count[1], CDisplayList::data.line, [this] { return CDisplayList::NextLine(); }, [&](const LINE& l) {
        DPT end{};
        if (l.header.flag != 0 || !near_cursor::Near(at, l, near_cursor::MarginOf(zem)) ||
            zem.IsLine(at, &l, &end) == 0)
            return true;
        hit = l;
        found = true;
        return false;
    });
    if (!found) return 0;
    HoldLine(hit);
    // The line is captured by copy, so the drawing calls depend neither on this function's locals
    // nor on the display-list window, which later walks move.
    Feedback().Figure([hit](CDraw& d) { d.MarkLine(1, &hit); }, [hit](CDraw& d) { d.MarkLine(2, &hit); },
                      CFeedback::kKept, kHoverMark);
    return 1;
}

// Returns 0 only when no editable line answers at the click. A refusal, or a line without a usable
// crossing, still returns 1.
int CDeleteCommand::TrimLineEnd() {
    TopDisplayList();
    ClearOneFigure();
    CZemInfo zem;
    const POINT at{cursor_x_, cursor_y_};
    LINE picked{};
    DPT end{};
    bool found = false;
    Walk(CDisplayList::data.count[1], CDisplayList::data.line, [this] { return CDisplayList::NextLine(); }, [&](const LINE& l) {
        if (l.header.flag != 0 || !near_cursor::Near(at, l, near_cursor::MarginOf(zem)) || !Editable(l)) return true;
        DPT e{};
        // Only the answer 4 is accepted; the point filled in by the same call is handed on as the
        // end to shorten.
        if (zem.IsLine(at, &l, &e) != 4) return true;
        picked = l;
        end = e;
        found = true;
        return false;
    });
    if (!found) return 0;
    if (!HoldStoredLine(picked)) {
        RefuseBeep();
        ClearOneFigure();
        return 1;
    }
    // The page goes to page 0, where the removal and the undo read it.
    RewindCursors();
    if (SaveLine() != 0) {
        RefuseBeep();
        ClearOneFigure();
        return 1;
    }
    LINE cut = picked;
    // The shortened line is committed in here, before the old one is removed. When it fails, the
    // old line stays in the drawing.
    if (!CutEndAtNearestCrossing(end, &cut)) return 1;
    // The commit of the shortened line came first, so this step continues it, and the held line is
    // recorded before RemoveDataFromList takes it out.
    CUndoStep step = CUndoStep::Continuing();
    AddHeldLines(step);
    step.Commit();
    RemoveDataFromList();
    // Taking the old line off the screen took the part the new one shares
    // and the pixels it shares with the lines it crosses: the window is
    // painted afresh.
    DspRedraw();
    ClearOneFigure();
    return 1;
}

bool CDeleteCommand::CutEndAtNearestCrossing(const DPT& end, LINE* shown) {
    std::vector<DPT> crossings;
    TopDisplayList();
    DSP_LST& d = CDisplayList::data;
    DPT out[6];
    Walk(d.count[1], d.line, [this] { return CDisplayList::NextLine(); }, [&](const LINE& l) {
        // The comparison relies on *shown staying untouched until all three walks are done.
        if (!Editable(l) || SameRecord(l, *shown)) return true;
        if (PtCrsLineLine(shown, &l, out) == 1) crossings.push_back(out[0]);
        return crossings.size() < kEndCrossings;
    });
    Walk(d.count[2], d.cirl, [this] { return CDisplayList::NextCircle(); }, [&](const CIRL& c) {
        // A list already filled by the walk before ends this one at its first record.
        if (crossings.size() >= kEndCrossings) return false;
        if (!Editable(c)) return true;
        const int n = PtCrsLineCircle(shown, &c, out);
        for (int k = 0; k < n && crossings.size() < kEndCrossings; ++k) crossings.push_back(out[k]);
        return crossings.size() < kEndCrossings;
    });
    Walk(d.count[3], d.daen, [this] { return CDisplayList::NextEllipse(); }, [&](const DAEN& e) {
        if (crossings.size() >= kEndCrossings) return false;
        if (!Editable(e)) return true;
        // The count is capped at the six points that out can hold.
        const int n = std::min(PtCrsLineEllipse(shown, &e, out), 6);
        for (int k = 0; k < n && crossings.size() < kEndCrossings; ++k) crossings.push_back(out[k]);
        return crossings.size() < kEndCrossings;
    });
    // Starting from the line's own length rules out a crossing at the far end or beyond. On a line
    // from 0 to 100 clicked at 100, crossings at 0, 30 and 80 lie 100, 70 and 20 away; 80 wins and
    // the line becomes 0 to 80.
    double best = Distance(StartOf(*shown), EndOf(*shown));
    bool cut = false;
    DPT at{};
    for (const DPT& c : crossings) {
        const double d2 = Distance(c, end);
        if (d2 < best) {
            best = d2;
            at = c;
            cut = true;
        }
    }
    if (!cut) return false;
    const DPT start = StartOf(*shown);
    if (SamePoint(&end, &start) == 1) {
        shown->x1 = at.x, shown->y1 = at.y;
    } else {
        shown->x2 = at.x, shown->y2 = at.y;
    }
    shown->header.id = 0;
    if (CommitShownLine(shown, false) == 0) {
        RefuseBeep();
        return false;
    }
    return true;
}

// One line gives at most one crossing, so at least two lines are needed to bound the click on both
// sides.
bool CDeleteCommand::CollectLineCrossings(const LINE& shown, Crossings* out) {
    const DPT cursor{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    TopDisplayList();
    DPT at[6];
    Walk(CDisplayList::data.count[1], CDisplayList::data.line, [this] { return CDisplayList::NextLine(); }, [&](const LINE& l) {
        if (SameRecord(l, shown) || PtCrsLineLine(&shown, &l, at) != 1) return true;
        const int side = SideOf(shown, at[0], cursor);
        if (side < 0) out->before.push_back(at[0]);
        if (side > 0) out->after.push_back(at[0]);
        return out->before.size() < kSideCrossings && out->after.size() < kSideCrossings;
    });
    return !out->before.empty() && !out->after.empty();
}

// A single circle around the click can bound both sides: crossings at 30 and 60 with the click at
// 40 give one each. A full side ignores further crossings while the walk goes on for the other.
bool CDeleteCommand::CollectCircleCrossings(const LINE& shown, Crossings* out) {
    const DPT cursor{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    TopDisplayList();
    DPT at[6];
    Walk(CDisplayList::data.count[2], CDisplayList::data.cirl, [this] { return CDisplayList::NextCircle(); },
         [&](const CIRL& c) {
             const int n = PtCrsLineCircle(&shown, &c, at);
             for (int k = 0; k < n; ++k) {
                 const int side = SideOf(shown, at[k], cursor);
                 if (side < 0 && out->before.size() < kSideCrossings) out->before.push_back(at[k]);
                 if (side > 0 && out->after.size() < kSideCrossings) out->after.push_back(at[k]);
             }
             return true;
         });
    return !out->before.empty() && !out->after.empty();
}

int CDeleteCommand::TrimSegment() {
    const POINT at{cursor_x_, cursor_y_};
    LINE shown{};
    if (GetNearLine(at, &shown) != 1) return 0;
    if (shown.header.flag != 0 || !LayerEditable(shown.header.layer)) return 0;
    if (!HoldStoredLine(shown)) {
        RefuseBeep();
        return 0;
    }
    RewindCursors();
    if (SaveLine() != 0) {
        RefuseBeep();
        ClearOneFigure();
        return 0;
    }
    const DPT cursor{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    Crossings lines, circles;
    const bool by_lines = CollectLineCrossings(shown, &lines);
    if (by_lines) KeepNearestCrossings(&lines, cursor);
    const bool by_circles = CollectCircleCrossings(shown, &circles);
    if (by_circles) KeepNearestCrossings(&circles, cursor);
    LINE pieces[2];
    // Nothing has been committed yet, so clearing the work buffer is enough to leave the drawing
    // unchanged.
    if (!OuterPieces(shown, lines, by_lines, circles, by_circles, &pieces[0], &pieces[1])) {
        ClearOneFigure();
        return 0;
    }
    int committed = 0;
    bool refused = false;
    for (LINE& piece : pieces) {
        // This happens when the bounding crossing lies exactly on an end of the line. If both
        // pieces are empty, nothing is committed and the whole line is removed.
        if (piece.x1 == piece.x2 && piece.y1 == piece.y2) continue;  // no length: not drawn in
        // The first piece committed goes in with id 0 and false, the next with id 1 and true. When
        // the first piece was skipped, the second takes the place of the first.
        piece.header.id = committed;
        if (CommitShownLine(&piece, committed > 0) == 0) {
            refused = true;
            break;
        }
        ++committed;
    }
    // Only a refusal with nothing committed gives up the trim. If the second piece is refused
    // after the first went in, the old line is still replaced by the first piece, and the beep
    // comes at the end.
    if (refused && committed == 0) {
        RefuseBeep();
        ClearOneFigure();
        return 0;
    }
    // Without a committed piece there is no step to continue, so the removal opens its own.
    CUndoStep step = committed > 0 ? CUndoStep::Continuing() : CUndoStep();
    AddHeldLines(step);
    step.Commit();
    RemoveDataFromList();
    ClearData();
    Redraw();
    ClearOneFigure();
    if (refused) RefuseBeep();
    return 1;
}
