// The stair under the cursor marked, stairs deleted by a click or a
// window, and the change of a picked stair. A click or a window that
// removed nothing records no undo step.
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "geomkit/recttests.h"
#include "shared/command_shared.h"
#include "shared/work_block.h"
#include "stairset/stairset.h"
#include "structure/stair_command.h"
#include "structure/stair_undo.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

// A stair's copy with arrays of its own, for the undo step of a delete
// (the list releases the stored arrays).
struct StairCopy {
    STAIR_HEAD head{};
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
};

int Count(int32_t n) { return n < 0 ? 0 : n; }

StairCopy CopyOf(const STAIR& s) {
    StairCopy copy;
    copy.head = s.head;
    const int lines = s.lines != nullptr ? Count(s.line_count) : 0;
    const int circles = s.circles != nullptr ? Count(s.circle_count) : 0;
    copy.lines.assign(s.lines, s.lines + lines);
    copy.circles.assign(s.circles, s.circles + circles);
    return copy;
}

// The copies recorded as removed, in one new step.
void RecordRemoved(std::vector<StairCopy>& removed, bool join) {
    std::vector<STAIR> records(removed.size());
    for (size_t k = 0; k < removed.size(); ++k) {
        StairCopy& c = removed[k];
        records[k].head = c.head;
        records[k].line_count = static_cast<int32_t>(c.lines.size());
        records[k].circle_count = static_cast<int32_t>(c.circles.size());
        records[k].lines = c.lines.empty() ? nullptr : c.lines.data();
        records[k].circles = c.circles.empty() ? nullptr : c.circles.data();
    }
    stair_undo::Record(records.data(), static_cast<int>(records.size()), 2, join);
}

bool StairHit(POINT at, const STAIR& s) {
    CZemInfo zem;
    const int lines = s.lines != nullptr ? Count(s.line_count) : 0;
    for (int k = 0; k < lines; ++k) {
        if (!CStairCommand::FigureVisible(s.lines[k].header)) continue;
        const LINE shown = ToWindow(s.lines[k]);
        DPT end{};
        if (zem.IsLine(at, &shown, &end) != 0) return true;
    }
    const int circles = s.circles != nullptr ? Count(s.circle_count) : 0;
    for (int k = 0; k < circles; ++k) {
        if (!CStairCommand::FigureVisible(s.circles[k].header)) continue;
        const CIRL shown = ToWindow(s.circles[k]);
        if (zem.IsCircle(at, &shown) != 0) return true;
    }
    return false;
}

// The corners in the window's pixels: every figure is tested as shown, in
// its own group, so that a turned group is met as the user sees it.
bool StairInWindow(const STAIR& s, const DPT& c1, const DPT& c2) {
    const int lines = s.lines != nullptr ? Count(s.line_count) : 0;
    for (int k = 0; k < lines; ++k) {
        if (!CStairCommand::FigureVisible(s.lines[k].header)) continue;
        const LINE shown = ToWindow(s.lines[k]);
        if (IsRectLine(&c1, &c2, &shown) == 1) return true;
    }
    const int circles = s.circles != nullptr ? Count(s.circle_count) : 0;
    for (int k = 0; k < circles; ++k) {
        if (!CStairCommand::FigureVisible(s.circles[k].header)) continue;
        const CIRL shown = ToWindow(s.circles[k]);
        if (IsRectCircle(&c1, &c2, &shown) == 1) return true;
    }
    return false;
}

// Every figure of stored stair i marked (1) or its marks taken off (2).
void MarkStair(int i, int mode) {
    if (i < 0 || i >= CStairList::No) return;
    const STAIR& s = CStairList::data[i];
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const int lines = s.lines != nullptr ? Count(s.line_count) : 0;
    for (int k = 0; k < lines; ++k) {
        const LINE shown = ToWindow(s.lines[k]);
        draw.MarkLine(mode, &shown);
    }
    const int circles = s.circles != nullptr ? Count(s.circle_count) : 0;
    for (int k = 0; k < circles; ++k) {
        const CIRL shown = ToWindow(s.circles[k]);
        draw.MarkCircle(mode, &shown);
    }
}

// The stored stair the copy was taken from, found by its first figure's
// id: the list may have moved it since the pick (an undo in between puts
// stairs back at the end). -1 when it is gone.
int PickedIndex() {
    const auto& lines = CStairCommand::st_picked_lines;
    const auto& circles = CStairCommand::st_picked_circles;
    auto same = [&](int32_t i) {
        const STAIR& s = CStairList::data[i];
        if (s.line_count != static_cast<int32_t>(lines.size()) || s.circle_count != static_cast<int32_t>(circles.size()))
            return false;
        if (!lines.empty()) return s.lines != nullptr && s.lines[0].header.id == lines[0].header.id;
        if (!circles.empty()) return s.circles != nullptr && s.circles[0].header.id == circles[0].header.id;
        return true;
    };
    const int kept = CStairCommand::st_index;
    if (kept >= 0 && kept < CStairList::No && same(kept)) return kept;
    for (int32_t i = 0; i < CStairList::No; ++i) {
        if (same(i)) return i;
    }
    return -1;
}

}  // namespace

int CStairCommand::StairAt(POINT at) {
    for (int32_t i = 0; i < CStairList::No; ++i) {
        if (StairHit(at, CStairList::data[i])) return i;
    }
    return -1;
}

int CStairCommand::HighlightUnderCursor() {
    const int previous = st_index >= 0 && st_index < CStairList::No ? st_index : -1;
    st_index = StairAt(mouse_pt);
    if (st_index < 0 && previous >= 0) MarkStair(previous, 2);
    if (st_index >= 0 && st_index != previous) MarkStair(st_index, 1);
    return st_index >= 0 ? 1 : 0;
}

int CStairCommand::DeleteAtPoint() {
    if (st_window.open == 1) return 0;
    const int hit = StairAt(mouse_pt);
    if (hit < 0) return 0;
    std::vector<StairCopy> removed{CopyOf(CStairList::data[hit])};
    CStairList().Delete(hit);
    // The marks went with the stair; the slot holds another one now.
    st_index = -1;
    RecordRemoved(removed, false);
    GetDataFromList();
    return 1;
}

int CStairCommand::DeleteWindowClick() {
    const int group = st_pen.attributes.group;
    if (st_window.open != 1) {
        structure_frame::BeginWindow(st_window, mouse_pt, group);
        st_step = kWindowSecond;
        return 1;
    }
    st_corner2 = structure_frame::WindowCorner(mouse_pt, group);
    structure_frame::EndWindow(st_window);
    st_step = kWindowFirst;
    return DeleteInWindow(st_window.first, st_corner2);
}

int CStairCommand::DeleteInWindow(const DPT& first, const DPT& second) {
    const int group = st_pen.attributes.group;
    const DPT c1 = ToWindow(first, group, true), c2 = ToWindow(second, group, true);
    std::vector<StairCopy> removed;
    for (int32_t k = 0; k < CStairList::No;) {
        if (!StairInWindow(CStairList::data[k], c1, c2)) {
            ++k;
            continue;
        }
        removed.push_back(CopyOf(CStairList::data[k]));
        // The last stair moves into slot k and is looked at next.
        CStairList().Delete(k);
    }
    if (removed.empty()) return 0;
    st_index = -1;
    RecordRemoved(removed, false);
    GetDataFromList();
    return 1;
}

int CStairCommand::PickStair() {
    const int hit = StairAt(mouse_pt);
    if (hit < 0) {
        // The copy goes; the marks of an earlier pick stay until the next
        // repaint, and a decide now changes nothing.
        st_picked = 0;
        st_picked_lines.clear();
        st_picked_circles.clear();
        return 0;
    }
    const StairCopy copy = CopyOf(CStairList::data[hit]);
    st_picked_head = copy.head;
    st_picked_lines = copy.lines;
    st_picked_circles = copy.circles;
    st_picked = 1;
    st_index = hit;
    DrawPickedSelection(1);
    st_step = kChangeParameters;
    StairCommandHooks& hooks = StairHooks();
    if (hooks.show_dialog) hooks.show_dialog(1);
    st_param = CStairList::data[hit].head;
    if (hooks.set_parameters) hooks.set_parameters(st_param);
    return 1;
}

int CStairCommand::ApplyChange() {
    if (st_picked != 1) return 0;
    st_index = PickedIndex();
    if (st_index < 0) return 0;
    DrawPickedSelection(2);
    // The new stair keeps the picked one's base points whatever the record
    // carries.
    std::memcpy(st_param.corners, st_picked_head.corners, sizeof st_param.corners);
    StairFigures built;
    const bool made = stair_undo::Build(&st_param, st_pen.attributes, &built);
    if (made) {
        std::vector<StairCopy> removed{CopyOf(CStairList::data[st_index])};
        CStairList().Delete(st_index);
        // One undo step takes the whole change back: the removal, then the
        // new stair in the same step.
        RecordRemoved(removed, false);
        stair_undo::Commit(*this, &built, true);
    }
    st_picked = 0;
    st_picked_lines.clear();
    st_picked_circles.clear();
    st_index = -1;
    st_step = kPickStair;
    CZemInfo::ms.state = 0;
    work_block::ClearPages();
    return made ? 1 : 0;
}
