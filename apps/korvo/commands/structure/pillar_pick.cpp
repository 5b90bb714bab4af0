// The pillar under the cursor, highlighted while the cursor hovers, taken
// out of the drawing for the move and the change (and put back when they
// are given up), and the pillars removed by the delete, one by a click or
// all that touch a window. Whatever a removed pillar touched is renewed.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "shared/undo_step.h"
#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "pillarset/pillarset.h"
#include "shared/element_put_back.h"
#include "shared/figure_state.h"
#include "shared/work_block.h"
#include "structure/pillar_dlg.h"
#include "structure/pillar_steps.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;
using namespace pillar_steps;

namespace {

int Count(int32_t n) { return std::clamp<int32_t>(n, 0, kElementFigures); }

// A figure takes part in picking while its group is active and its layer
// editable.
bool Pickable(const H_FIG& header) {
    return figure_state::Editable(header);
}

bool Hit(POINT at, const PILLAR& p) {
    CZemInfo zem;
    for (int k = 0; k < Count(p.line_count); ++k) {
        if (!Pickable(p.lines[k].header)) continue;
        const LINE shown = ToWindow(p.lines[k]);
        DPT end{};
        if (zem.IsLine(at, &shown, &end) != 0) return true;
    }
    for (int k = 0; k < Count(p.circle_count); ++k) {
        if (!Pickable(p.circles[k].header)) continue;
        const CIRL shown = ToWindow(p.circles[k]);
        if (zem.IsCircle(at, &shown) != 0) return true;
    }
    return false;
}

// 1 when a pickable figure of `p`, turned by its group's angle, touches the
// rectangle between `lo` and `hi`.
bool InWindow(const PILLAR& p, const DPT& lo, const DPT& hi) {
    CZemInfo zem;
    const DPT origin{0, 0};
    for (int k = 0; k < Count(p.line_count); ++k) {
        if (!Pickable(p.lines[k].header)) continue;
        LINE l = p.lines[k];
        zem.Rotate(GroupAngle(l.header.group), &origin, &l);
        if (IsRectLine(&lo, &hi, &l) != 0) return true;
    }
    for (int k = 0; k < Count(p.circle_count); ++k) {
        if (!Pickable(p.circles[k].header)) continue;
        CIRL c = p.circles[k];
        zem.Rotate(GroupAngle(c.header.group), &origin, &c);
        if (IsRectCircle(&lo, &hi, &c) != 0) return true;
    }
    return false;
}

// The removal of `records` recorded as one undo step. The work buffer's
// counts are set aside meanwhile, so that the step holds the pillars alone.
// The walls a removal ran on to the removed pillars' points go into the
// same step, as they were and as they are, so that one undo gives them
// back their ends too.
void RecordRemoval(std::vector<PILLAR>& records, const std::vector<std::pair<long, WALL>>& extended = {}) {
    if (records.empty()) return;
    CUndoStep step;
    step.Add(CUndoStep::kReplaces, kObjPillar, records.data(), static_cast<int>(records.size()));
    for (const auto& [i, before] : extended) {
        step.Add(CUndoStep::kReplaces, kObjWall, &before);
        if (i < CWallList::No) step.Add(CUndoStep::kMakes, kObjWall, &CWallList::data[i]);
    }
    step.Commit();
}

// An outline as the renewal compares it: four lines or one circle, and the
// box about it.
struct Outline {
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    DPT lo{1e300, 1e300}, hi{-1e300, -1e300};
    void Grow(double x, double y) {
        lo.x = std::min(lo.x, x);
        lo.y = std::min(lo.y, y);
        hi.x = std::max(hi.x, x);
        hi.y = std::max(hi.y, y);
    }
    void Close() {
        for (const LINE& l : lines) {
            Grow(l.x1, l.y1);
            Grow(l.x2, l.y2);
        }
        for (const CIRL& c : circles) {
            const double x = c.x, y = c.y, r = std::fabs(static_cast<double>(c.radius));
            Grow(x - r, y - r);
            Grow(x + r, y + r);
        }
    }
};

Outline PillarOutline(const PILLAR& p) {
    Outline o;
    if (p.circle_count > 0) {
        o.circles.push_back(p.outline[0].circle);
    } else {
        for (const LINE& l : p.outline[0].lines) o.lines.push_back(l);
    }
    o.Close();
    return o;
}

Outline WallOutline(const WALL& w) {
    Outline o;
    if (w.circle_count > 0) {
        const ARC_SIDE side = w.frame[0].arc;
        for (const CIRL& c : side.faces) o.circles.push_back(c);
        for (const LINE& l : side.caps) o.lines.push_back(l);
    } else {
        for (const LINE& l : w.frame[0].straight.lines) o.lines.push_back(l);
    }
    o.Close();
    return o;
}

bool Touch(const Outline& a, const Outline& b) {
    constexpr double kSlack = 0.01;
    if (a.lo.x > b.hi.x + kSlack || b.lo.x > a.hi.x + kSlack || a.lo.y > b.hi.y + kSlack || b.lo.y > a.hi.y + kSlack) {
        return false;
    }
    DPT out[6];
    for (const LINE& l : a.lines) {
        for (const LINE& m : b.lines) {
            if (PtCrsLineLine(&l, &m, out) != 0) return true;
        }
        for (const CIRL& c : b.circles) {
            if (PtCrsLineCircle(&l, &c, out) != 0) return true;
        }
    }
    for (const CIRL& c : a.circles) {
        for (const LINE& m : b.lines) {
            if (PtCrsLineCircle(&m, &c, out) != 0) return true;
        }
        for (const CIRL& d : b.circles) {
            if (PtCrsCircleCircle(&c, &d, out) != 0) return true;
        }
    }
    return false;
}

}  // namespace

int CPillarCommand::PillarAt(POINT at) {
    for (int32_t i = 0; i < CPillarList::No; ++i) {
        if (Hit(at, CPillarList::data[i])) return i;
    }
    return -1;
}

void CPillarCommand::RenewAround(const PILLAR& removed, bool extend, std::vector<std::pair<long, WALL>>* extended) {
    const Outline o = PillarOutline(removed);
    CBundleObject bundle;
    for (int32_t i = 0; i < CPillarList::No; ++i) {
        if (Touch(o, PillarOutline(CPillarList::data[i]))) bundle.RenewPillar(i);
    }
    for (int32_t i = 0; i < CWallList::No; ++i) {
        if (!Touch(o, WallOutline(CWallList::data[i]))) continue;
        if (extend && CWallList::data[i].circle_count == 0) {
            const WALL before = CWallList::data[i];
            if (CPillarCommand().ExtendWallToPillar(&removed, &CWallList::data[i]) == 1 && extended != nullptr) {
                // A wall run on by an earlier pillar of the same removal keeps its first state.
                bool known = false;
                for (const auto& kept : *extended) known = known || kept.first == i;
                if (!known) extended->emplace_back(i, before);
            }
        }
        bundle.RenewWall(i);
    }
}

int CPillarCommand::HighlightUnderCursor() {
    const int before = work_block::Count(kLines) + work_block::Count(kCircles) > 0 ? pil_hover : -1;
    const int hit = PillarAt(mouse_pt);
    if (hit < 0 || hit != before) work_block::Unmark();
    if (hit < 0) {
        work_block::ClearPages();
        pil_hover = -1;
        return 0;
    }
    pil_hover = hit;
    if (hit == before) return 1;
    work_block::ClearPages();
    const PILLAR& p = CPillarList::data[hit];
    work_block::HoldMarked(p.lines, Count(p.line_count), p.circles, Count(p.circle_count));
    RecordMemoryFile();
    return 1;
}

int CPillarCommand::PickPillar() {
    work_block::Unmark();
    work_block::ClearPages();
    pil_hover = -1;
    const int i = PillarAt(mouse_pt);
    if (i < 0) return 0;
    pil_taken = CPillarList::data[i];
    const PILLAR& p = pil_taken;
    WRK_LST& d = CWorkList::data;
    const int lines = std::min(Count(p.line_count), kWorkHalfPage), circles = std::min(Count(p.circle_count), kWorkHalfPage);
    for (int k = 0; k < lines; ++k) d.line[k] = p.lines[k];
    for (int k = 0; k < circles; ++k) d.cirl[k] = p.circles[k];
    d.pos.count[kLines] = lines;
    d.pos.count[kCircles] = circles;
    pil_shape = circles > 0 ? 2 : 1;
    pil_param = p.param;
    pil_positions.assign(1, pil_param.position);
    pil_base = pil_param.position;
    pil_pen.attributes.group = pil_param.group;
    pil_finish.group = pil_param.group;
    std::vector<PILLAR> removal(1, pil_taken);
    CPillarList().Delete(i);
    RecordRemoval(removal);
    pil_taken_out = 1;
    if (pil_cmd == kMove) {
        Mark(1, pil_base);
        pil_base_mark = 1;
        {
            CClientDC dc(DrawingWindow());
            CDraw draw(&dc);
            Draw(draw, Block1(), kBackground);
        }
        pil_step = kTakenSide;
        CZemInfo::f_dsp.repainted = 1;
        PrepareOutlineBuffer();
        CZemInfo::ms.state = 1;
    } else {
        Dialog().ShowPillar(pil_shape, pil_param);
        pil_step = kChangeParameters;
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        work_block::DrawSelected(draw, 1, d.line, lines, d.cirl, circles);
        RecordMemoryFile();
    }
    RenewAround(pil_taken, false);
    GetDataFromList();
    return 1;
}

int CPillarCommand::PutBack() {
    if (pil_taken_out != 1) return 0;
    pil_taken_out = 0;
    PutElementBack(kObjPillar, &pil_taken);
    return 1;
}

int CPillarCommand::DeleteClick() {
    if (DeleteAtPoint() == 0) DeleteWindowClick();
    return 1;
}

int CPillarCommand::DeleteAtPoint() {
    if (pil_window == 1) return 0;
    work_block::Unmark();
    work_block::ClearPages();
    pil_hover = -1;
    const int i = PillarAt(mouse_pt);
    if (i < 0) return 0;
    std::vector<PILLAR> removed(1, CPillarList::data[i]);
    CPillarList().Delete(i);
    std::vector<std::pair<long, WALL>> extended;
    RenewAround(removed[0], true, &extended);
    GetDataFromList();
    RecordRemoval(removed, extended);
    return 1;
}

int CPillarCommand::DeleteWindowClick() {
    structure_frame::PickWindow w = Window();
    if (w.open != 1) {
        structure_frame::BeginWindow(w, mouse_pt, Group());
        Keep(w);
        pil_step = kCreatePlace;
        return 1;
    }
    const DPT first = w.first;
    structure_frame::EndWindow(w);
    Keep(w);
    pil_step = kCreateWindow;
    pil_corner2 = structure_frame::WindowCorner(mouse_pt, Group());
    return DeleteInWindow(first, pil_corner2);
}

int CPillarCommand::DeleteInWindow(const DPT& first, const DPT& second) {
    work_block::Unmark();
    work_block::ClearPages();
    pil_hover = -1;
    DPT lo = first, hi = second;
    structure_frame::OrderCorners(&lo, &hi);
    std::vector<PILLAR> removed;
    CPillarList pillars;
    for (int32_t i = 0; i < CPillarList::No;) {
        if (!InWindow(CPillarList::data[i], lo, hi)) {
            ++i;
            continue;
        }
        // The last pillar moves into the freed slot: index i is tried again.
        removed.push_back(CPillarList::data[i]);
        pillars.Delete(i);
    }
    std::vector<std::pair<long, WALL>> extended;
    for (const PILLAR& p : removed) RenewAround(p, true, &extended);
    RecordRemoval(removed, extended);
    GetDataFromList();
    return 1;
}
