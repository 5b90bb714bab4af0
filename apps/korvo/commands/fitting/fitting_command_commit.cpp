// Storing a placed fitting, taking fittings out for a turn or a change, and
// deleting them by click and by window. A fitting stands in a wall: the
// wall is cut open when the fitting is stored and closed again when it goes.
// Every change is one undo step; a click or a window that removed nothing
// records none, and a fitting taken out and not stored again is put back.
#include <algorithm>
#include <cstring>
#include <vector>

#include "arcset/arcset.h"
#include "BundleObj/BundleObj.h"
#include "draw/draw.h"
#include "fitting/fitting_command.h"
#include "geomkit/recttests.h"
#include "geomkit/texts.h"
#include "shared/command_shared.h"
#include "shared/window_band.h"
#include "shared/element_put_back.h"
#include "shared/lent_records.h"
#include "shared/work_block.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

// The fittings a delete removed, handed to the undo step.
std::vector<ARCOBJ>& Removed() {
    static std::vector<ARCOBJ> removed;
    return removed;
}

int Count(int32_t n, int room) { return std::clamp<int32_t>(n, 0, room); }

// The work buffer's counts, cursors and page buffers emptied.
void ZeroWork() {
    WRK_LST& d = CWorkList::data;
    d.pos = POS{};
    std::memset(d.line, 0, sizeof d.line);
    std::memset(d.cirl, 0, sizeof d.cirl);
}

// The fittings in `records` recorded with `mark`: as a new step, or joined
// to the last one (`join`). The work buffer's counts are set aside
// meanwhile, so that the step holds the fittings alone.
int RecordFittings(const ARCOBJ* records, int n, int mark, bool join) {
    return lent_records::Record(kObjArcObj, records, n, mark, join);
}

// Where a fitting is looked for in its wall: the middle of its outline.
DPT CentreOf(const ARCOBJ& a) {
    const DPT c0 = a.param.corners[0], c2 = a.param.corners[2];
    return DPT{(c0.x + c2.x) / 2, (c0.y + c2.y) / 2};
}

bool WallHolds(const WALL& w, const DPT& p) {
    CBundleObject bundle;
    if (w.circle_count == 0) {
        FRAME1 f{};
        for (int k = 0; k < 2; ++k) std::memcpy(&f.sides[k], &w.frame[k].straight, sizeof f.sides[k]);
        return bundle.PtInsideFrame(&p, &f) == 1;
    }
    FRAME2 f{};
    for (int k = 0; k < 2; ++k) std::memcpy(&f.sides[k], &w.frame[k].arc, sizeof f.sides[k]);
    return bundle.PtInsideFrame(&p, &f) == 1;
}

// Every wall whose frame holds `p` renewed from its record and what is
// left in it, so that the opening of a fitting that stood there closes.
void ReopenWallsAt(const DPT& p) {
    CBundleObject bundle;
    for (int32_t i = 0; i < CWallList::No; ++i) {
        if (WallHolds(CWallList::data[i], p)) bundle.RenewWall(i);
    }
}

// Fitting i removed from the list (its figures erased from the window) and
// the walls it stood in closed again.
void TakeOut(int32_t i) {
    const DPT centre = CentreOf(CArcObjList::data[i]);
    CArcObjList().Delete(i);
    ReopenWallsAt(centre);
}

// The rule of every pick: a figure counts while its group and layer are
// shown and editable.
bool LineHit(POINT at, const LINE& l) {
    if (!CFittingCommand::FigureVisible(l.header)) return false;
    const LINE shown = ToWindow(l);
    DPT end{};
    return CZemInfo().IsLine(at, &shown, &end) != 0;
}
bool CircleHit(POINT at, const CIRL& c) {
    if (!CFittingCommand::FigureVisible(c.header)) return false;
    const CIRL shown = ToWindow(c);
    return CZemInfo().IsCircle(at, &shown) != 0;
}

bool LinesHit(POINT at, const ARCOBJ& a) {
    const int n = Count(a.counts.line_count, kArcObjFigures);
    for (int k = 0; k < n; ++k) {
        if (LineHit(at, a.lines[k])) return true;
    }
    return false;
}
bool CirclesHit(POINT at, const ARCOBJ& a) {
    const int n = Count(a.counts.circle_count, kArcObjFigures);
    for (int k = 0; k < n; ++k) {
        if (CircleHit(at, a.circles[k])) return true;
    }
    return false;
}

// The turn's and the change's pick: a line of any fitting wins over an arc
// of an earlier one. -1 for none.
int PickAcrossFittings(POINT at) {
    for (int32_t i = 0; i < CArcObjList::No; ++i) {
        if (LinesHit(at, CArcObjList::data[i])) return i;
    }
    for (int32_t i = 0; i < CArcObjList::No; ++i) {
        if (CirclesHit(at, CArcObjList::data[i])) return i;
    }
    return -1;
}

// The delete's pick: the first fitting in list order with any figure hit.
int PickInListOrder(POINT at) {
    for (int32_t i = 0; i < CArcObjList::No; ++i) {
        const ARCOBJ& a = CArcObjList::data[i];
        if (LinesHit(at, a) || CirclesHit(at, a)) return i;
    }
    return -1;
}

// 1 when a shown figure of `a` touches the window between the window
// points c1 and c2.
bool InWindow(const ARCOBJ& a, const DPT& c1, const DPT& c2) {
    const int lines = Count(a.counts.line_count, kArcObjFigures);
    for (int k = 0; k < lines; ++k) {
        if (!CFittingCommand::FigureVisible(a.lines[k].header)) continue;
        const LINE shown = ToWindow(a.lines[k]);
        if (IsRectLine(&c1, &c2, &shown) != 0) return true;
    }
    const int circles = Count(a.counts.circle_count, kArcObjFigures);
    for (int k = 0; k < circles; ++k) {
        if (!CFittingCommand::FigureVisible(a.circles[k].header)) continue;
        const CIRL shown = ToWindow(a.circles[k]);
        if (IsRectCircle(&c1, &c2, &shown) != 0) return true;
    }
    return false;
}

// A stored fitting drawn as committed: a figure in the background's colour
// in the accent colour, a line on a hidden (negative) layer in the
// background's.
void DrawStored(const ARCOBJ& a) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const int lines = Count(a.counts.line_count, kArcObjFigures);
    for (int k = 0; k < lines; ++k) {
        LINE shown = InCommittedColour(ToWindow(a.lines[k]));
        if (shown.header.layer < 0) shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw.Line(&shown);
    }
    const int circles = Count(a.counts.circle_count, kArcObjFigures);
    for (int k = 0; k < circles; ++k) {
        const CIRL shown = InCommittedColour(ToWindow(a.circles[k]));
        draw.Circle(&shown);
    }
}

// Fitting `a` appended anew and cut into its walls; the list's answer.
int Store(const ARCOBJ& a, const LINE* lines, const CIRL* circles) {
    B_ARCOBJ param = a.param;
    const int n_lines = Count(a.counts.line_count, kArcObjFigures);
    const int n_circles = Count(a.counts.circle_count, kArcObjFigures);
    std::vector<LINE> l(lines, lines + n_lines);
    std::vector<CIRL> c(circles, circles + n_circles);
    if (CArcObjList().MakeArcObject(&param, n_lines, l.data(), n_circles, c.data()) != 1) return 0;
    CBundleObject().PackByArcobj(CArcObjList::No - 1);
    return 1;
}

bool NeedsNoDirection(const B_ARCOBJ& p) {
    const int kind = fitting_outlines::FittingKind(p);
    const double shift = p.shift, d1 = p.reveal_sizes[0], d2 = p.reveal_sizes[1];
    const bool plain = kind == 2 || kind == 3 || kind == 6 || kind == 13 || kind == 14 || kind == 15;
    return plain && shift == 0 && (d1 == 0 || d2 == 0);
}

bool SideStepKind(const B_ARCOBJ& p) {
    const int kind = fitting_outlines::FittingKind(p);
    return kind >= 8 && kind <= 12;
}

}  // namespace

int CFittingCommand::Commit() {
    WRK_LST& d = CWorkList::data;
    ARCOBJ made{};
    made.param = fit_param;
    made.counts.line_count = Count(d.pos.count[kSingleLines], kArcObjFigures);
    made.counts.circle_count = Count(d.pos.count[kSingleCircles], kArcObjFigures);
    if (Store(made, &d.line[kWorkHalfPage], &d.cirl[kWorkHalfPage]) != 1) {
        // Nothing was stored: the fitting stays where the user placed it.
        RefuseBeep();
        return 0;
    }
    GetDataFromList();
    const ARCOBJ stored = CArcObjList::data[CArcObjList::No - 1];
    // The turn and the change add the new fitting to the step that took the
    // old one out, so that one undo takes the whole change back.
    const bool join = fit_cmd != kCreate && fit_taken_out == 1;
    RecordFittings(&stored, 1, 1, join);
    fit_taken_out = 0;
    DrawStored(stored);
    // The stored fitting is drawn over the band.
    Feedback().Forget(CFeedback::kBand);
    if (fit_cmd == kCreate) {
        BuildOutline();
    } else {
        fit_step = kPickFitting;
        fit_window = 0;
        CZemInfo::ms.state = 0;
        ZeroWork();
    }
    return 1;
}

int CFittingCommand::PickForTurn() {
    UnmarkBlock1();
    ZeroWork();
    const int i = PickAcrossFittings(mouse_pt);
    if (i < 0) return 0;
    const ARCOBJ picked = CArcObjList::data[i];
    // A kind that faces no way with these sizes has nothing to turn.
    if (NeedsNoDirection(picked.param)) return 0;
    WRK_LST& d = CWorkList::data;
    const int lines = Count(picked.counts.line_count, kArcObjFigures);
    const int circles = Count(picked.counts.circle_count, kArcObjFigures);
    for (int k = 0; k < lines; ++k) d.line[k] = d.line[kWorkHalfPage + k] = picked.lines[k];
    for (int k = 0; k < circles; ++k) d.cirl[k] = d.cirl[kWorkHalfPage + k] = picked.circles[k];
    d.pos.count[kSingleLines] = lines;
    d.pos.count[kSingleCircles] = circles;
    if (lines > 0) fit_pen.group = picked.lines[0].header.group;
    fit_param = picked.param;
    TakeOut(i);
    RecordFittings(&picked, 1, 2, false);
    fit_taken = picked;
    fit_taken_out = 1;
    GetDataFromList();
    CZemInfo::f_dsp.repainted = 1;
    RecordMemoryFile();
    fit_step = SideStepKind(fit_param) ? kTurnSide : kStepDirection;
    return 1;
}

int CFittingCommand::PickForChange() {
    UnmarkBlock1();
    ZeroWork();
    const int i = PickAcrossFittings(mouse_pt);
    if (i < 0) return 0;
    const ARCOBJ& picked = CArcObjList::data[i];
    fit_step = kChangeParameters;
    fit_index = i;
    fit_param = picked.param;
    WRK_LST& d = CWorkList::data;
    const int lines = Count(picked.counts.line_count, kArcObjFigures);
    const int circles = Count(picked.counts.circle_count, kArcObjFigures);
    for (int k = 0; k < lines; ++k) d.line[k] = picked.lines[k];
    for (int k = 0; k < circles; ++k) d.cirl[k] = picked.circles[k];
    d.pos.count[kSingleLines] = lines;
    d.pos.count[kSingleCircles] = circles;
    if (lines > 0) fit_pen.group = picked.lines[0].header.group;
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        work_block::DrawSelected(draw, 1, d.line, lines, d.cirl, circles);
    }
    RecordMemoryFile();
    if (FittingHooks().show_parameters) FittingHooks().show_parameters(fit_param);
    return 1;
}

int CFittingCommand::ChangeAttributes() {
    if (fit_step != kChangeParameters) return 0;
    if (fit_index < 0 || fit_index >= CArcObjList::No) return 0;
    const int kind = fitting_outlines::FittingKind(fit_param);
    if (kind < 0 || kind > 15) {
        // No outline can be made of it: the old fitting stays.
        RefuseBeep();
        return 0;
    }
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        work_block::DrawSelected(draw, 2);
    }
    const ARCOBJ picked = CArcObjList::data[fit_index];
    // The new fitting starts where the old one stood.
    const int group = picked.counts.line_count > 0 ? picked.lines[0].header.group : fit_pen.group;
    const DPT at = ToWindow(CentreOf(picked), group);
    if (FittingHooks().move_cursor) FittingHooks().move_cursor(cutup(at.x), cutup(at.y));
    TakeOut(fit_index);
    RecordFittings(&picked, 1, 2, false);
    fit_taken = picked;
    fit_taken_out = 1;
    GetDataFromList();
    BuildOutline();
    fit_step = kChangePosition;
    CZemInfo::ms.state = 1;
    return 1;
}

int CFittingCommand::PutBack() {
    if (fit_taken_out != 1) return 0;
    fit_taken_out = 0;
    // The pick's step withdrawn, or the fitting stored again when the
    // history cannot replay it (the walls' cut shown at once, the rest at
    // the repaint); the history then holds no step for a change given up.
    const int back = PutElementBack(kObjArcObj, &fit_taken);
    if (back == 2) DrawStored(CArcObjList::data[CArcObjList::No - 1]);
    return back != 0 ? 1 : 0;
}

int CFittingCommand::ReserveObjects() {
    Removed().clear();
    return 1;
}

int CFittingCommand::DeleteAtCursor() {
    if (fit_window == 1) return 0;
    UnmarkBlock1();
    ZeroWork();
    ReserveObjects();
    const int i = PickInListOrder(mouse_pt);
    if (i < 0) return 0;
    Removed().push_back(CArcObjList::data[i]);
    TakeOut(i);
    GetDataFromList();
    RecordFittings(Removed().data(), 1, 2, false);
    Removed().clear();
    return 1;
}

int CFittingCommand::BeginWindow() {
    fit_window = 1;
    CZemInfo::ms.state = 1;
    const DPT at{static_cast<double>(mouse_pt.x), static_cast<double>(mouse_pt.y)};
    CZemInfo::ms.pt[0] = at;
    CZemInfo::ms.pt[1] = at;
    fit_corner1 = ToBase(at.x, at.y, fit_pen.group, true);
    return 1;
}

int CFittingCommand::DragWindow() {
    CZemInfo::ms.pt[0] = ToWindow(fit_corner1, fit_pen.group, true);
    window_band::Follow(mouse_pt);
    return 1;
}

int CFittingCommand::EndWindow() {
    if (fit_window != 1) return 0;
    window_band::TakeOff();
    fit_window = 0;
    fit_step = kCreatePosition;  // a delete counts no steps of its own
    CZemInfo::ms.state = 0;
    return 1;
}

int CFittingCommand::WindowClick() {
    if (fit_window == 1) {
        EndWindow();
        fit_corner2 = ToBase(mouse_pt.x, mouse_pt.y, fit_pen.group, true);
        DPT c1 = fit_corner1, c2 = fit_corner2;
        DeleteInWindow(&c1, &c2);
    } else {
        BeginWindow();
    }
    return 1;
}

int CFittingCommand::DeleteInWindow(DPT* corner1, DPT* corner2) {
    if (fit_window == 1 || corner1 == nullptr || corner2 == nullptr) return 0;
    ReserveObjects();
    // The corners in the window's pixels: every figure is tested as shown,
    // in its own group.
    const DPT c1 = ToWindow(*corner1, fit_pen.group, true), c2 = ToWindow(*corner2, fit_pen.group, true);
    for (int32_t i = 0; i < CArcObjList::No;) {
        if (!InWindow(CArcObjList::data[i], c1, c2)) {
            ++i;
            continue;
        }
        Removed().push_back(CArcObjList::data[i]);
        // The last fitting moves into slot i and is looked at next.
        TakeOut(i);
    }
    if (!Removed().empty()) {
        ZeroWork();
        RecordFittings(Removed().data(), static_cast<int>(Removed().size()), 2, false);
        GetDataFromList();
    }
    Removed().clear();
    fit_step = kPickFitting;
    CZemInfo::ms.state = 0;
    ZeroWork();
    return 1;
}
