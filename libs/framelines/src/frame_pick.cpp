// The boundary frame's state, picking, closing rules, preview and redraw.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "frame_support.h"
#include "framelines/framelines.h"
#include "platform/dc.h"

using namespace framelines_internal;

// Builds a boundary frame from mouse picks, one figure at a time, and previews the next pick.
// SelectFigure finds the figure under the cursor, checks that it meets the last one, trims the two
// at their crossing and, once a pick closes the loop, moves the open counts into the closed ones.
// ForecastFrameLine runs the same checks and trims on copies, so the tables stay as they are. The
// tables, counts and pick history are static, so all CFrameLine objects work on one frame, and
// Clear empties it. Closed loops fill the front of each table and the open loop follows directly
// behind them.
LINE CFrameLine::b_line[CFrameLine::kMaxFigures];
CIRL CFrameLine::b_cirl[CFrameLine::kMaxFigures];
// The kind of each pick in pick order, 1 for a line and 2 for a circle, indexed by lines plus
// circles together.
int CFrameLine::b_sts[CFrameLine::kMaxPicks];
// Counts of the figures in closed loops. They are also the index in each table where the open loop
// starts.
B_PTR CFrameLine::Pt;
// Counts of the open loop's figures; both return to zero when the loop closes.
B_PTR CFrameLine::No;
P_FRM CFrameLine::p_frm;
// 1 from a closing pick until the next accepted pick sets it to 0. A refused pick leaves it alone,
// and SearchPosition answers -1 while it is 0.
int CFrameLine::f_closed;
// The candidate last previewed, kept so that the next mouse move can take its marking off again.
B_FRM CFrameLine::b_frm1;
// The frame's last figure as it stood before the preview marked it, kept so that it can be drawn
// normally again.
B_FRM CFrameLine::b_frm2;
// Pick point on the loop's last figure, in base coordinates; bpt2 is the point of the pick in
// hand. Unite takes such points next to the figures they belong to.
DPT CFrameLine::bpt1;
DPT CFrameLine::bpt2;
// Kind of the open loop's first figure. type2 is the kind of the last one and type1 of the one
// before it, with 0 for none. After line, circle, line they read 1, 2, 1.
int CFrameLine::type0;
int CFrameLine::type1;
int CFrameLine::type2;

namespace {

// Draws base figures through their display copies.
struct Painter {
    CZemInfo& zem;
    CDraw& draw;

    // Where SelectFigure passes both modes for a figure, mode 2 comes while it still has its old
    // ends and mode 1 after Unite has trimmed it, so a new trimming step must keep that order
    // around the change.
    void Selected(int mode, const LINE& l) {
        const LINE shown = Shown(zem, l);
        draw.SelectedLine(mode, &shown);
    }
    void Selected(int mode, const CIRL& c) {
        const CIRL shown = Shown(zem, c);
        draw.SelectedCircle(mode, &shown);
    }
    void Mark(int mode, const LINE& l) {
        const LINE shown = Shown(zem, l);
        draw.MarkLine(mode, &shown);
    }
    void Mark(int mode, const CIRL& c) {
        const CIRL shown = Shown(zem, c);
        draw.MarkCircle(mode, &shown);
    }
    void Plain(const LINE& l) {
        const LINE shown = Shown(zem, l);
        draw.Line(&shown);
    }
    void Plain(const CIRL& c) {
        const CIRL shown = Shown(zem, c);
        draw.Circle(&shown);
    }
};

// A first pick closes a loop by itself when its angles, brought into
// (-π, π + 2π), span exactly one turn.
bool ClosesAlone(const CIRL& c) {
    // For 0 to 2π the end reduces to 0, is not past the start and so gains a turn: the difference
    // is 2π and the circle closes alone. For 0 to π the end stays at π and it does not. Equal
    // angles count as a full turn too.
    double s = c.start - std::floor(c.start / 2 / kPi) * kTwoPi;
    double e = c.end - std::floor(c.end / 2 / kPi) * kTwoPi;
    if (s > kPi) s -= kTwoPi;
    if (e > kPi) e -= kTwoPi;
    if (s >= e) e += kTwoPi;
    return e - s == kTwoPi;
}

// The picked line is the loop's first line: the same line, or the line the
// first one was cut from when it was trimmed at its crossing with the
// second figure (the drawing still shows it whole).
bool IsFirstLineAgain(const LINE& picked, const LINE& first) {
    if (SameLine(&picked, &first) != 0) return true;
    // Trimming only shortens the first line, so both its ends still lie on the whole line that the
    // drawing returns.
    const DPT e1{first.x1, first.y1}, e2{first.x2, first.y2};
    return PtOnLine(&e1, &picked) != 0 && PtOnLine(&e2, &picked) != 0;
}

// 0 or 1: only the first figure of a preview record is used.
int UsedCount(int32_t count) { return count > 0 ? 1 : 0; }

}  // namespace

CFrameLine::CFrameLine() = default;
CFrameLine::~CFrameLine() = default;

// Resets the closed loops as well as the open one. InsideRegion with a polygon calls this before
// loading its sides, so that call discards whatever frame was picked.
int CFrameLine::Clear() {
    std::memset(b_sts, 0, sizeof b_sts);
    std::memset(b_line, 0, sizeof b_line);
    std::memset(b_cirl, 0, sizeof b_cirl);
    No = B_PTR{};
    Pt = B_PTR{};
    bpt1 = bpt2 = DPT{};
    std::memset(&b_frm1, 0, sizeof b_frm1);
    std::memset(&b_frm2, 0, sizeof b_frm2);
    std::memset(&p_frm, 0, sizeof p_frm);
    type0 = type1 = type2 = 0;
    f_closed = 0;
    return 1;
}

int CFrameLine::IsClosedCircle(CIRL* c) { return c != nullptr && IsFull(*c) ? 1 : 0; }

bool CFrameLine::HasRoom() {
    // The counts are public and restored by the commands: counts that do not
    // describe the tables take no further pick.
    if (Pt.lines < 0 || Pt.circles < 0 || No.lines < 0 || No.circles < 0) return false;
    const long lines = static_cast<long>(Pt.lines) + No.lines;
    const long circles = static_cast<long>(Pt.circles) + No.circles;
    if (lines > kMaxFigures || circles > kMaxFigures) return false;
    // Each pick needs a free entry in b_sts, whose index is the sum of both counts.
    if (lines + circles >= kMaxPicks) return false;
    return p_frm.loop_count < kMaxLoops;
}

// Tells whether a figure may come next: it must cross the open loop's last figure. Only that
// neighbour is tested, and the first figure of a loop is always accepted.
int CFrameLine::CanFollow(int kind, LINE* line, CIRL* circle, bool refuse_same_line) {
    const int lines = Pt.lines + No.lines;
    const int circles = Pt.circles + No.circles;
    if (type2 == 1 && No.lines > 0) {
        LINE* last = &b_line[lines - 1];
        if (kind == 1) {
            // A second pick of the last line would add nothing to the loop. The preview passes
            // false because it has already turned away lines the frame holds.
            if (refuse_same_line && SameLine(last, line)) return 0;
            return PtCrsLineLine(last, line) != 0 ? 1 : 0;
        }
        return PtCrsLineCircle(last, circle) != 0 ? 1 : 0;
    }
    if (type2 == 2 && No.circles > 0) {
        CIRL* last = &b_cirl[circles - 1];
        if (kind == 2) return PtCrsCircleCircle(last, circle) != 0 ? 1 : 0;
        return PtCrsLineCircle(line, last) != 0 ? 1 : 0;
    }
    return 1;
}

// Returns 1 for a line, 2 for a circle and 0 for nothing usable. Lines are tried first, so a line
// near the point wins over a circle, and a full line table ends the search without trying circles.
int CFrameLine::FindFigure(POINT pt, LINE* line, CIRL* circle) {
    CZemInfo zem;
    const int lines = Pt.lines + No.lines;
    const int circles = Pt.circles + No.circles;
    LINE shown_line{};
    CIRL shown_circle{};
    if (GetNearLine(pt, &shown_line) != 0) {
        if (lines >= kMaxFigures) return 0;
        *line = shown_line;
        // The result is in base coordinates, as the tables are. A failed conversion counts as
        // nothing found, although the output has been written by then, so callers must look at the
        // return value first.
        return zem.DspToBasLine(&shown_line, line) != 0 ? 1 : 0;
    }
    if (GetNearCircle(pt, &shown_circle) != 0) {
        if (circles >= kMaxFigures) return 0;
        *circle = shown_circle;
        return zem.DspToBasCircle(&shown_circle, circle) != 0 ? 2 : 0;
    }
    return 0;
}

// Returns 1 when the pick was taken, whether it extended the loop or closed it, and 0 when it was
// refused. The counts rise only at the very end or on closing, so a refused pick leaves the loop's
// length unchanged.
int CFrameLine::SelectFigure(POINT pt) {
    if (!HasRoom()) return 0;
    const int lines = Pt.lines + No.lines;
    const int circles = Pt.circles + No.circles;
    const int open = No.lines + No.circles;
    LINE* new_line = &b_line[lines];
    CIRL* new_circle = &b_cirl[circles];

    // The figure goes into the free slot of its kind, where it stays even
    // when the pick is refused below.
    LINE found_line = *new_line;
    CIRL found_circle = *new_circle;
    // Searching into copies keeps a failed search from touching the slots; only the kind that was
    // found is written back.
    const int state = FindFigure(pt, &found_line, &found_circle);
    if (state == 0) return 0;
    if (state == 1) *new_line = found_line;
    if (state == 2) *new_circle = found_circle;
    if (CanFollow(state, new_line, new_circle, true) == 0) return 0;

    CZemInfo zem;
    b_sts[lines + circles] = state;
    bpt2 = ToBase(zem, pt, state == 1 ? new_line->header.group : new_circle->header.group);
    CClientDC dc(CZemInfo::_tbl->head.drawing.window);
    CDraw draw(&dc);
    Painter paint{zem, draw};
    f_closed = 0;

    // With no line in the open loop yet, this is the same slot as new_line, and likewise for
    // circles. The closing tests on type0, last_line and last_circle keep that slot from being
    // taken for the loop's first figure.
    LINE* first_line = &b_line[Pt.lines];
    CIRL* first_circle = &b_cirl[Pt.circles];
    const LINE first_line_shown = Shown(zem, *first_line);
    const CIRL first_circle_shown = Shown(zem, *first_circle);
    LINE* last_line = No.lines > 0 ? &b_line[lines - 1] : nullptr;
    CIRL* last_circle = No.circles > 0 ? &b_cirl[circles - 1] : nullptr;
    DPT end{};

    // Closing by picking the first figure again needs three figures already in the loop. With
    // fewer, the pick is handled as an ordinary next figure.
    if (open >= 3) {
        if (type2 == 1 && last_line != nullptr && state == 1 && IsFirstLineAgain(*new_line, *first_line)) {
            // The loop's first line picked again after a line.
            paint.Selected(2, *first_line);
            paint.Selected(2, *last_line);
            Unite(&bpt1, &bpt2, last_line, first_line);
            paint.Selected(1, *first_line);
            paint.Selected(1, *last_line);
            f_closed = 1;
        } else if (type0 == 1 && type2 == 2 && last_circle != nullptr &&
                   zem.IsLine(pt, &first_line_shown, &end) != 0) {
            // The first line picked again after a circle.
            paint.Selected(2, *first_line);
            paint.Selected(2, *last_circle);
            if (!IsFull(*last_circle)) {
                // The points swap along with the figures: bpt2 was picked on the line and bpt1 on
                // the circle.
                Unite(&bpt2, &bpt1, first_line, last_circle);
            } else {
                if (last_line != nullptr) Unite(&bpt1, &bpt2, first_line, last_circle, last_line);
                DPT x[6]{};
                // The :: selects the free function that fills in the crossing points, unlike the
                // two-argument test used in CanFollow.
                if (::PtCrsLineCircle(first_line, last_circle, x) > 0) {
                    const DPT e1{first_line->x1, first_line->y1};
                    const DPT e2{first_line->x2, first_line->y2};
                    LINE kept = *first_line;
                    // The first line is split at the crossing into the pieces from either end, and
                    // the test looks for the piece that lies under the pick point.
                    KeepByPick(&kept, {LineThrough(kept, e1, x[0]), LineThrough(kept, e2, x[0])},
                               [&](const LINE& c) {
                                   const LINE shown = Shown(zem, c);
                                   return zem.IsLine(pt, &shown, &end) != 0;
                               });
                    *first_line = kept;
                }
            }
            paint.Selected(1, *first_line);
            paint.Selected(1, *last_circle);
            f_closed = 1;
        } else if (type0 == 2 && type2 == 2 && last_circle != nullptr &&
                   zem.IsCircle(pt, &first_circle_shown) != 0) {
            // First and last circle: both are cut where they meet, as the
            // loops of the other closing picks are, so that the loop runs
            // end to end.
            paint.Selected(2, *first_circle);
            paint.Selected(2, *last_circle);
            Unite(&bpt1, &bpt2, last_circle, first_circle);
            paint.Selected(1, *first_circle);
            paint.Selected(1, *last_circle);
            f_closed = 1;
        } else if (type0 == 2 && type2 == 1 && last_line != nullptr &&
                   zem.IsCircle(pt, &first_circle_shown) != 0) {
            // The first circle picked again after a line.
            paint.Selected(2, *first_circle);
            paint.Selected(2, *last_line);
            if (!IsFull(*first_circle)) {
                Unite(&bpt1, &bpt2, last_line, first_circle);
            } else {
                DPT x[6]{};
                const int n = ::PtCrsLineCircle(first_line, first_circle, x);
                Unite(&bpt1, &bpt2, last_line, first_circle);
                if (n > 0) {
                    const double angle = AngleAbout(*first_circle, x[0]);
                    CIRL kept = *first_circle;
                    KeepByPick(&kept,
                               {ArcBetween(kept, kept.start, angle), ArcBetween(kept, angle, kept.end)},
                               [&](const CIRL& c) {
                                   const CIRL shown = Shown(zem, c);
                                   return zem.IsCircle(pt, &shown) != 0;
                               });
                    // Only the angles are copied back, so the first circle keeps its centre,
                    // radius and header.
                    first_circle->start = kept.start;
                    first_circle->end = kept.end;
                }
            }
            paint.Selected(1, *first_circle);
            paint.Selected(1, *last_line);
            f_closed = 1;
        }
    } else if (open == 0 && state == 2 && ClosesAlone(*new_circle)) {
        // A full circle as a loop of its own.
        No.circles = 1;
        paint.Selected(1, *new_circle);
        f_closed = 1;
    }

    // Picking lines A, B, C and then A again arrives here with No.lines at 3: Pt.lines becomes 3,
    // loop_count 1, line_marks[1] 3 and arc_marks[1] 0. The repeated A stays uncounted in slot 3,
    // where the next line found overwrites it.
    if (f_closed == 1) {
        type0 = type1 = type2 = 0;
        Pt.lines += No.lines;
        Pt.circles += No.circles;
        No = B_PTR{};
        ++p_frm.loop_count;
        // The marks are running totals taken after the loop is added, so loop k owns the lines
        // from line_marks[k-1] up to but not including line_marks[k]. Entry 0 is the zero that
        // Clear leaves. HasRoom keeps the index at kMaxLoops or below.
        p_frm.line_marks[p_frm.loop_count] = static_cast<int16_t>(Pt.lines);
        p_frm.arc_marks[p_frm.loop_count] = static_cast<int16_t>(Pt.circles);
        return 1;
    }

    // Trim the new figure and the last one at their crossing.
    if (type2 == 1 && last_line != nullptr) {
        paint.Selected(2, *last_line);
        if (state == 1) {
            Unite(&bpt1, &bpt2, last_line, new_line);
            paint.Selected(1, *new_line);
        } else {
            Unite(&bpt1, &bpt2, last_line, new_circle);
            paint.Selected(1, *new_circle);
        }
        paint.Selected(1, *last_line);
    } else if (type2 == 2 && last_circle != nullptr) {
        if (state == 1) {
            Unite(&bpt2, &bpt1, new_line, last_circle);
            paint.Selected(1, *last_circle);
            paint.Selected(1, *new_line);
        } else {
            paint.Selected(2, *last_circle);
            Unite(&bpt1, &bpt2, last_circle, new_circle);
            paint.Selected(1, *last_circle);
            paint.Selected(1, *new_circle);
        }
    }

    // A full circle is cut once the figures on both sides of it are known.
    if (type2 == 2 && last_circle != nullptr && IsFull(*last_circle) && open >= 2) {
        paint.Selected(2, *last_circle);
        // The last figure is a circle and the one before it a line, so last_line, the newest line
        // in the table, is that neighbour. With two circles in a row the neighbour is at circles -
        // 2 instead.
        if (type1 == 1 && last_line != nullptr) {
            if (state == 2) {
                Unite(&bpt1, last_line, last_circle, new_circle);
            } else {
                Unite(&bpt1, &bpt2, last_line, last_circle, new_line);
            }
        } else if (type1 == 2 && No.circles >= 2) {
            CIRL* before = &b_cirl[circles - 2];
            if (state == 1) {
                Unite(&bpt1, before, last_circle, new_line);
            } else {
                Unite(&bpt1, before, last_circle, new_circle);
            }
        }
        if (state == 1) paint.Selected(1, *new_line);
        paint.Selected(1, *last_circle);
    }

    // Has to follow every Unite call above, since those still need the previous pick's point in
    // bpt1.
    bpt1 = bpt2;
    if (open == 0) {
        type0 = state;
        if (state == 1) {
            paint.Selected(1, *new_line);
        } else {
            paint.Selected(1, *new_circle);
        }
    }
    // The history shifts before the new kind is stored; in the other order type1 would receive the
    // new kind.
    type1 = type2;
    type2 = state;
    if (state == 1) {
        ++No.lines;
    } else {
        ++No.circles;
    }
    return 1;
}

// Runs on a mouse move: takes the marking off the last candidate, then tries to preview a new one.
// Returns 1 when a preview is shown and 0 after putting the frame's normal look back.
int CFrameLine::ForecastFrameLine(POINT pt) {
    CClientDC dc(CZemInfo::_tbl->head.drawing.window);
    CZemInfo zem;
    {
        // The inner block ends this CDraw before the other overload builds its own on the same
        // device context.
        CDraw draw(&dc);
        Painter paint{zem, draw};
        if (UsedCount(b_frm1.lines) == 1) paint.Mark(0, b_frm1.line[0]);
        if (UsedCount(b_frm1.circles) == 1) paint.Mark(0, b_frm1.cirl[0]);
    }
    if (ForecastFrameLine(&dc, pt) == 1) return 1;

    // Nothing to preview: what the last preview changed is shown as the
    // frame holds it again.
    CDraw draw(&dc);
    Painter paint{zem, draw};
    // The clamp keeps the searches below inside the tables whatever the public counts hold.
    const int lines = std::max(0, std::min(Pt.lines + No.lines, static_cast<int>(kMaxFigures)));
    const int circles = std::max(0, std::min(Pt.circles + No.circles, static_cast<int>(kMaxFigures)));
    // The record is a copy from before the preview, so the frame's own entry is drawn when one
    // matches it.
    auto frame_line = [&](const LINE& l) -> const LINE* {
        for (int i = 0; i < lines; ++i) {
            if (SameLine(&b_line[i], &l)) return &b_line[i];
        }
        return nullptr;
    };
    auto frame_circle = [&](const CIRL& c) -> const CIRL* {
        for (int i = 0; i < circles; ++i) {
            if (SameCircle(&b_cirl[i], &c)) return &b_cirl[i];
        }
        return nullptr;
    };
    if (UsedCount(b_frm1.lines) == 1) {
        // A candidate that never entered the frame finds no match and is not redrawn as selected.
        // The last figure below is drawn from its record even without a match.
        if (const LINE* l = frame_line(b_frm1.line[0])) paint.Selected(1, *l);
    }
    if (UsedCount(b_frm1.circles) == 1) {
        if (const CIRL* c = frame_circle(b_frm1.cirl[0])) paint.Selected(1, *c);
    }
    if (UsedCount(b_frm2.lines) == 1) {
        const LINE* l = frame_line(b_frm2.line[0]);
        paint.Selected(1, l != nullptr ? *l : b_frm2.line[0]);
    }
    if (UsedCount(b_frm2.circles) == 1) {
        const CIRL* c = frame_circle(b_frm2.cirl[0]);
        paint.Selected(1, c != nullptr ? *c : b_frm2.cirl[0]);
    }
    // With the records emptied, further moves over nothing have nothing left to restore.
    std::memset(&b_frm1, 0, sizeof b_frm1);
    std::memset(&b_frm2, 0, sizeof b_frm2);
    return 0;
}

// Every return of 0 comes before the records are written, so the caller can still restore the
// previous preview from them.
int CFrameLine::ForecastFrameLine(CDC* dc, POINT pt) {
    if (!HasRoom()) return 0;
    const int lines = Pt.lines + No.lines;
    const int circles = Pt.circles + No.circles;
    const int open = No.lines + No.circles;
    LINE candidate_line{};
    CIRL candidate_circle{};
    const int kind = FindFigure(pt, &candidate_line, &candidate_circle);
    if (kind == 0) return 0;
    // A figure already in the frame is no candidate.
    if (kind == 1) {
        // A repeat of a figure the frame holds is not previewed, even where SelectFigure would
        // accept it as the pick that closes the loop.
        for (int i = 0; i < lines; ++i) {
            if (SameLine(&b_line[i], &candidate_line)) return 0;
        }
    } else {
        for (int i = 0; i < circles; ++i) {
            if (SameCircle(&b_cirl[i], &candidate_circle)) return 0;
        }
    }
    if (CanFollow(kind, &candidate_line, &candidate_circle, false) == 0) return 0;

    CZemInfo zem;
    CDraw draw(dc);
    Painter paint{zem, draw};
    if (kind == 1) {
        paint.Plain(candidate_line);
    } else {
        paint.Plain(candidate_circle);
    }
    DPT p = ToBase(zem, pt, kind == 1 ? candidate_line.header.group : candidate_circle.header.group);

    // Sets only its own kind, so a record may hold a line and a circle at once. That is why the
    // erasing and restoring steps look at both.
    auto record_line = [](B_FRM& r, const LINE& l) {
        r.lines = 1;
        r.line[0] = l;
    };
    auto record_circle = [](B_FRM& r, const CIRL& c) {
        r.circles = 1;
        r.cirl[0] = c;
    };

    // How the last figure and the candidate would be trimmed, on copies.
    if (type2 == 1 && No.lines > 0) {
        LINE copy = b_line[lines - 1];
        paint.Selected(2, copy);
        // Recorded before Unite runs, so that the restore has the figure's untrimmed ends.
        record_line(b_frm2, copy);
        if (kind == 1) {
            record_line(b_frm1, candidate_line);
            Unite(&bpt1, &p, &copy, &candidate_line);
            paint.Mark(1, candidate_line);
        } else {
            record_circle(b_frm1, candidate_circle);
            Unite(&bpt1, &p, &copy, &candidate_circle);
            paint.Mark(1, candidate_circle);
        }
        paint.Mark(1, copy);
    } else if (type2 == 2 && No.circles > 0) {
        CIRL copy = b_cirl[circles - 1];
        paint.Selected(2, copy);
        record_circle(b_frm2, copy);
        if (kind == 1) {
            record_line(b_frm1, candidate_line);
            // Line first and circle second, with p for the candidate and bpt1 for the last figure,
            // in the same order as SelectFigure uses.
            Unite(&p, &bpt1, &candidate_line, &copy);
            paint.Mark(1, copy);
            paint.Mark(1, candidate_line);
        } else {
            record_circle(b_frm1, candidate_circle);
            Unite(&bpt1, &p, &copy, &candidate_circle);
            paint.Mark(1, copy);
            paint.Mark(1, candidate_circle);
        }
    }

    // The full circle at the loop's end, cut between its neighbours.
    if (type2 == 2 && No.circles > 0 && IsFull(b_cirl[circles - 1]) && open >= 2) {
        LINE line_copy = lines > 0 ? b_line[lines - 1] : LINE{};
        CIRL before_copy = circles >= 2 ? b_cirl[circles - 2] : CIRL{};
        // Taken afresh from the table, because the copy cut in the step above no longer has the
        // frame's angles.
        CIRL circle_copy = b_cirl[circles - 1];
        paint.Selected(2, circle_copy);
        record_circle(b_frm2, circle_copy);
        if (kind == 1) {
            record_line(b_frm1, candidate_line);
        } else {
            record_circle(b_frm1, candidate_circle);
        }
        if (type1 == 1 && kind == 2) {
            Unite(&bpt1, &line_copy, &circle_copy, &candidate_circle);
        } else if (type1 == 2 && kind == 1) {
            Unite(&bpt1, &before_copy, &circle_copy, &candidate_line);
        } else if (type1 == 2 && kind == 2) {
            Unite(&bpt1, &before_copy, &circle_copy, &candidate_circle);
        } else if (type1 == 1 && kind == 1) {
            Unite(&bpt1, &p, &line_copy, &circle_copy, &candidate_line);
        }
        if (kind == 1) paint.Mark(1, candidate_line);
        paint.Mark(1, circle_copy);
    }

    // The first figure of a loop has no neighbour to be trimmed against, so it is marked whole.
    // The old marking is taken off here too, for callers that use this overload directly.
    if (open == 0) {
        if (UsedCount(b_frm1.lines) == 1) paint.Mark(0, b_frm1.line[0]);
        if (UsedCount(b_frm1.circles) == 1) paint.Mark(0, b_frm1.cirl[0]);
        if (kind == 1) {
            record_line(b_frm1, candidate_line);
            paint.Mark(1, candidate_line);
        } else {
            record_circle(b_frm1, candidate_circle);
            paint.Mark(1, candidate_circle);
        }
    }
    return 1;
}

// Draws the closed loops and the open one alike, all lines and then all circles, from the counted
// entries only. A refused pick still lying in its slot is therefore not drawn.
int CFrameLine::Redraw(CDC* dc) {
    CZemInfo zem;
    CDraw draw(dc);
    Painter paint{zem, draw};
    const int lines = std::max(0, std::min(Pt.lines + No.lines, static_cast<int>(kMaxFigures)));
    const int circles = std::max(0, std::min(Pt.circles + No.circles, static_cast<int>(kMaxFigures)));
    for (int i = 0; i < lines; ++i) paint.Selected(1, b_line[i]);
    for (int i = 0; i < circles; ++i) paint.Selected(1, b_cirl[i]);
    return 1;
}
