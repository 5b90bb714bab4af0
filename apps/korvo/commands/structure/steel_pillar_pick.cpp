// Finding the steel pillar under the cursor, marking it, taking it out for
// a move or a change, deleting pillars by click or by window, and putting a
// taken pillar back when its change is given up.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "shared/command_shared.h"
#include "shared/element_put_back.h"
#include "shared/figure_state.h"
#include "shared/work_block.h"
#include "steelset/steelset.h"
#include "structure/steel_pillar_command.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

int Count(int32_t n) { return std::clamp<int32_t>(n, 0, kElementFigures); }

// A figure takes part while its group is active and its layer editable.
bool Pickable(const H_FIG& header) {
    return figure_state::Editable(header);
}

// Whether a figure of `s` lies under `at`. With `stop`, a pillar's lines
// (and separately its arcs) are looked at only up to the first that cannot
// be picked; otherwise such a figure is passed over.
bool Hit(POINT at, const STEEL& s, bool stop) {
    CZemInfo zem;
    for (int k = 0; k < Count(s.counts.line_count); ++k) {
        if (!Pickable(s.lines[k].header)) {
            if (stop) break;
            continue;
        }
        const LINE shown = ToWindow(s.lines[k]);
        DPT end{};
        if (zem.IsLine(at, &shown, &end) != 0) return true;
    }
    for (int k = 0; k < Count(s.counts.circle_count); ++k) {
        if (!Pickable(s.circles[k].header)) {
            if (stop) break;
            continue;
        }
        const CIRL shown = ToWindow(s.circles[k]);
        if (zem.IsCircle(at, &shown) != 0) return true;
    }
    return false;
}

// Whether a figure of `s`, turned by its own group's angle about the base
// origin, touches the rectangle of the corners `lo` and `hi`.
bool InWindow(const STEEL& s, const DPT& lo, const DPT& hi) {
    CZemInfo zem;
    const DPT origin{0, 0};
    for (int k = 0; k < Count(s.counts.line_count); ++k) {
        if (!Pickable(s.lines[k].header)) break;
        LINE l = s.lines[k];
        zem.Rotate(GroupAngle(l.header.group), &origin, &l);
        if (IsRectLine(&lo, &hi, &l) != 0) return true;
    }
    for (int k = 0; k < Count(s.counts.circle_count); ++k) {
        if (!Pickable(s.circles[k].header)) break;
        CIRL c = s.circles[k];
        const double angle = GroupAngle(c.header.group);
        if (std::cos(angle) != 1.0) {
            const DPT at{c.x, c.y};
            const DPT turned = PtRotate(angle, &origin, &at);
            c.x = turned.x;
            c.y = turned.y;
            c.start += angle;
            c.end += angle;
        }
        if (IsRectCircle(&lo, &hi, &c) != 0) return true;
    }
    return false;
}

// The pillar's figures into block 1.
void IntoBlock1(const STEEL& s) {
    work_block::ClearPages();
    WRK_LST& d = CWorkList::data;
    const int lines = std::min(Count(s.counts.line_count), static_cast<int>(kWorkHalfPage));
    const int arcs = std::min(Count(s.counts.circle_count), static_cast<int>(kWorkHalfPage));
    for (int k = 0; k < lines; ++k) d.line[k] = s.lines[k];
    for (int k = 0; k < arcs; ++k) d.cirl[k] = s.circles[k];
    d.pos.count[kSingleLines] = lines;
    d.pos.count[kSingleCircles] = arcs;
}

}  // namespace

int CSteelPillarCommand::HitPillar(bool stop_at_hidden) const {
    for (int32_t i = 0; i < CSteelList::No; ++i) {
        if (Hit(mouse_pt, CSteelList::data[i], stop_at_hidden)) return i;
    }
    return -1;
}

int CSteelPillarCommand::HighlightUnderCursor() {
    const bool held = work_block::Count(kSingleLines) + work_block::Count(kSingleCircles) > 0;
    const int before = held ? stl_hover : -1;
    const int i = HitPillar(false);
    if (i < 0 || i != before) MarkBlock1(2);
    if (i < 0) {
        work_block::ClearPages();
        return 0;
    }
    if (i != before) {
        stl_hover = i;
        IntoBlock1(CSteelList::data[i]);
        MarkBlock1(1);
        RecordMemoryFile();
    }
    return 1;
}

int CSteelPillarCommand::PickPillar() {
    MarkBlock1(2);
    work_block::ClearPages();
    const int i = HitPillar(true);
    if (i < 0) return 0;
    stl_taken = CSteelList::data[i];
    CSteelList().Delete(i);
    stl_param = stl_taken.param;
    stl_pen.attributes.group = stl_taken.param.group;
    IntoBlock1(stl_taken);
    GetDataFromList();
    // The removal is its own undo step until the commit joins the new
    // pillar to it; given up before, the step is withdrawn.
    Record(&stl_taken, 1, 2, false);
    stl_taken_out = 1;
    stl_ref = stl_taken.param.position;
    ReferenceMark(1);
    stl_step = kTakenPlace;
    CZemInfo::f_dsp.repainted = 0;
    if (stl_cmd == kMove) {
        CentreOn(stl_ref);
        return 1;
    }
    RecordMemoryFile();
    stl_step = kChangeParameters;
    SelectBlock1(1);
    if (SteelHooks().load_record) SteelHooks().load_record(stl_param);
    return 1;
}

int CSteelPillarCommand::DeleteAtPoint() {
    if (stl_window.open == 1) return 0;
    MarkBlock1(2);
    work_block::ClearPages();
    const int i = HitPillar(true);
    if (i < 0) return 0;
    const STEEL removed = CSteelList::data[i];
    CSteelList().Delete(i);
    GetDataFromList();
    Record(&removed, 1, 2, false);
    return 1;
}

int CSteelPillarCommand::WindowClick() {
    const int group = stl_pen.attributes.group;
    if (stl_window.open != 1) {
        structure_frame::BeginWindow(stl_window, mouse_pt, group);
        stl_step = kWindowSecond;
        return 1;
    }
    const DPT first = stl_window.first;
    structure_frame::EndWindow(stl_window);
    stl_step = kWindowClosed;
    DeleteInWindow(first, structure_frame::WindowCorner(mouse_pt, group));
    return 1;
}

int CSteelPillarCommand::DeleteInWindow(DPT first, DPT second) {
    MarkBlock1(2);
    work_block::ClearPages();
    structure_frame::OrderCorners(&first, &second);
    std::vector<STEEL> removed;
    for (int32_t i = 0; i < CSteelList::No;) {
        if (!InWindow(CSteelList::data[i], first, second)) {
            ++i;
            continue;
        }
        removed.push_back(CSteelList::data[i]);
        // The last pillar moves into slot i and is looked at next.
        CSteelList().Delete(i);
    }
    if (removed.empty()) return 0;
    Record(removed.data(), static_cast<int>(removed.size()), 2, false);
    GetDataFromList();
    return 1;
}

int CSteelPillarCommand::PutBack() {
    if (stl_taken_out != 1) return 0;
    stl_taken_out = 0;
    // The take's step withdrawn, or the pillar stored again when the
    // history cannot replay it; the history then holds no step for a
    // change given up.
    const int back = PutElementBack(kObjSteel, &stl_taken);
    return back != 0 ? 1 : 0;
}
