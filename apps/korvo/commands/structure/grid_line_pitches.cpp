// 601-603: the pitch edits of a grid, each named by the axis picked before
// the pitch: a new axis after it (601), its own pitch changed (602) or
// removed (603). Every edit is one undo step of the grid before and after.
#include <cmath>
#include <cstring>
#include <memory>

#include "PenSpec/PenSpec.h"
#include "draw/draw.h"
#include "gridset/gridset.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "structure/grid_line_command.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

GridLineHooks& Hooks() { return GridLineCommandHooks(); }

void Repaint() {
    if (DrawingWindow() != 0) InvalidateRect(DrawingWindow(), &CZemInfo::WndRect, TRUE);
}

}  // namespace

// Finds the first axis under the mouse and fills grid_pick with its grid, direction, a copy of its
// line and the following line. The old pick is cleared first, so callers have to finish with it
// before calling. Returns 1 on a hit, 0 otherwise.
int CGridLineCommand::PickAxis() {
    grid_pick = Pick{};
    CZemInfo zem;
    for (int g = 0; g < CStreetList::No && g < kStreetCapacity; ++g) {
        const STREET& grid = CStreetList::data[g];
        const int32_t nx = grid.param.x_pitch_count, ny = grid.param.y_pitch_count;
        if (nx < 1 || ny < 1 || nx > kStreetMaxPitches || ny > kStreetMaxPitches) continue;
        // n pitches need n + 1 axes. With nx = 2 and ny = 3 there are 7 lines: X axes at 0 to 2, Y
        // axes at 3 to 6.
        const int32_t axes = nx + 1 + ny + 1;
        if (axes > grid.line_count || axes > kStreetFigures) continue;
        for (int32_t k = 0; k < axes; ++k) {
            const LINE axis = grid.lines[k];
            // One axis that does not count ends the search of its whole grid; the next grid is
            // still tried.
            if (!Counts(axis.header.group, axis.header.layer)) break;
            LINE shown{};
            if (zem.BasToDspLine(&axis, &shown) != 1) continue;
            DPT end{};
            if (zem.IsLine(mouse_pt, &shown, &end) == 0) continue;
            const bool x_axis = k <= nx;
            const bool last = x_axis ? k == nx : k == axes - 1;
            grid_pick.x_axis = x_axis ? 1 : 0;
            grid_pick.y_axis = x_axis ? 0 : 1;
            grid_pick.grid = g;
            grid_pick.axis = axis;
            if (!last) grid_pick.next = grid.lines[k + 1];
            // Inserting may start from the last axis, with next left empty. For the other two
            // commands the hit ends the search instead of trying grids further on.
            if (last && (grid_cmd == kPitch || grid_cmd == kRemove)) {
                // The last axis of a direction owns no pitch.
                grid_pick = Pick{};
                return 0;
            }
            return 1;
        }
    }
    return 0;
}

LINE CGridLineCommand::InsertPreview(const LINE& axis, double pitch) {
    const double a = std::atan2(-(axis.y2 - axis.y1), axis.x2 - axis.x1) + kHalfPi;
    LINE moved = axis;
    moved.x1 += pitch * std::cos(a);
    moved.y1 += pitch * std::sin(a);
    moved.x2 += pitch * std::cos(a);
    moved.y2 += pitch * std::sin(a);
    return moved;
}

void CGridLineCommand::ShowPreview() {
    if (grid_pick.x_axis != 1 && grid_pick.y_axis != 1) return;
    Feedback().Line(ToWindow(InsertPreview(grid_pick.axis, grid_pitch)));
}

// Shared frame of the three edits: runs `edit` on grid g and, only when it returns 1, records the
// undo step and repaints. Any other result gives 0 and adds no step.
int CGridLineCommand::ChangeGrid(int g, const std::function<int()>& edit) {
    if (g < 0 || g >= CStreetList::No) return 0;
    // The grid as it was, kept off the stack: a grid record is 62 kB.
    const auto before = std::make_unique<STREET>(CStreetList::data[g]);
    // The list lays the dimension texts out in the current pen's group: the
    // grid's own, whatever the pen bar shows now.
    const H_FIG pen = CPenSpec::hfig;
    CPenSpec::hfig.group = CStreetList::data[g].param.group;
    const int done = edit();
    // The pen is put back before the result is looked at, so a refused edit does not leave the
    // user drawing in the grid's group.
    CPenSpec::hfig = pen;
    if (done != 1) return 0;
    std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
    CUndoStep step;
    // The saved copy is the state to return to, and the list entry, already edited, is the new
    // state. Adding the second before edit() ran would record the old grid twice.
    step.Add(CUndoStep::kReplaces, kObjStreet, before.get());
    step.Add(CUndoStep::kMakes, kObjStreet, &CStreetList::data[g]);
    step.Commit();
    FreeObjMemory();
    GetDataFromList();
    Repaint();
    return 1;
}

// ---- 601 ----

int CGridLineCommand::ApplyInsertPitch() {
    std::memcpy(&grid_pitch, event.payload, sizeof grid_pitch);
    if (!std::isfinite(grid_pitch) || grid_pitch <= 0) {
        // 0 stands for "no pitch yet": InsertPitchAt tests for it and sends the user back to the
        // dialog. A NaN or infinity is turned into 0 here as well.
        grid_pitch = 0;
        RefuseBeep();
        if (Hooks().show_pitch) Hooks().show_pitch(1);
        return 1;
    }
    Feedback().TakeOff();
    grid_pick = Pick{};
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CGridLineCommand::HoverInsert() {
    MarkPicked(0);
    Feedback().TakeOff();
    CZemInfo::f_dsp.repainted = 0;
    if (PickAxis() == 0) return 0;
    MarkPicked(1);
    ShowPreview();
    return 1;
}

int CGridLineCommand::InsertPitchAt() {
    if (grid_pitch == 0) {
        RefuseBeep();
        BackToDialog();
        return 0;
    }
    MarkPicked(0);
    Feedback().TakeOff();
    if (PickAxis() == 0) return 0;
    const LINE axis = grid_pick.axis;
    const double pitch = grid_pitch;
    CStreetList list;
    // The lambda reads grid_pick.grid while ChangeGrid runs, so the pick may be cleared only
    // afterwards. grid_pitch is left alone, and the next click inserts the same pitch again.
    const int done = ChangeGrid(grid_pick.grid, [&] { return list.InsertStreet(grid_pick.grid, pitch, &axis); });
    if (done == 0) RefuseBeep();
    grid_pick = Pick{};
    CZemInfo::f_dsp.repainted = 1;
    return done;
}

// ---- 602 and 603 ----

int CGridLineCommand::HoverAxis() {
    MarkPicked(0);
    if (PickAxis() == 0) return 0;
    MarkPicked(1);
    return 1;
}

int CGridLineCommand::PickPitch() {
    // The step tells which marking the old pick has: a hover mark while picking, a selection once
    // an axis was chosen. It is dealt with before PickAxis clears the pick.
    if (grid_step == kStepPick) {
        MarkPicked(0);
    } else {
        SelectPicked(2);
    }
    if (PickAxis() == 0) {
        // A click on nothing while a pitch is being edited hides the pitch dialog and goes back to
        // picking an axis.
        if (grid_step == kStepPitch && Hooks().show_pitch) Hooks().show_pitch(0);
        grid_step = kStepPick;
        return 0;
    }
    const B_STREET& param = CStreetList::data[grid_pick.grid].param;
    const int32_t nx = param.x_pitch_count;
    // The axis's index in its direction names the pitch after it.
    const STREET& grid = CStreetList::data[grid_pick.grid];
    int32_t index = -1;
    for (int32_t k = 0; k < grid.line_count && k < kStreetFigures; ++k) {
        // grid_pick holds a copy of the line and no index, so the index is found again by the
        // figure's id.
        if (grid.lines[k].header.id == grid_pick.axis.header.id) {
            index = k;
            break;
        }
    }
    const int32_t owned = grid_pick.x_axis == 1 ? index : index - nx - 1;
    if (index < 0 || owned < 0 || owned >= kStreetMaxPitches) {
        grid_pick = Pick{};
        grid_step = kStepPick;
        return 0;
    }
    const double pitch = PitchOf(param, grid_pick.x_axis == 1, owned);
    SelectPicked(1);
    // The dialog is set up for the command before the pitch is loaded, as making its window sets
    // the pitch to 0.
    if (Hooks().set_pitch) Hooks().set_pitch(kPitch);
    if (Hooks().load_pitch) Hooks().load_pitch(pitch);
    grid_step = kStepPitch;
    return 1;
}

int CGridLineCommand::ApplyPitchChange() {
    if (grid_step != kStepPitch) return 0;
    double pitch = 0;
    std::memcpy(&pitch, event.payload, sizeof pitch);
    if (!std::isfinite(pitch) || pitch <= 0) {
        RefuseBeep();
        if (Hooks().show_pitch) Hooks().show_pitch(1);
        // Step and pick stay as they are after a refusal, so the next pitch sent applies to the
        // same axis.
        return 1;
    }
    grid_pitch = pitch;
    SelectPicked(2);
    const LINE axis = grid_pick.axis;
    CStreetList list;
    if (ChangeGrid(grid_pick.grid, [&] { return list.ModifyPitch(grid_pick.grid, pitch, &axis); }) == 0) RefuseBeep();
    grid_pick = Pick{};
    CZemInfo::f_dsp.repainted = 1;
    grid_step = kStepPick;
    return 1;
}

int CGridLineCommand::RemovePitchAt() {
    MarkPicked(0);
    if (PickAxis() == 0) return 0;
    const LINE axis = grid_pick.axis;
    CStreetList list;
    // The list beeps itself when the direction would lose its only pitch.
    const int done = ChangeGrid(grid_pick.grid, [&] { return list.RemovePitch(grid_pick.grid, &axis); });
    // The pick is dropped whether or not the edit worked, because its axis may no longer be in the
    // grid.
    grid_pick = Pick{};
    CZemInfo::f_dsp.repainted = 1;
    return done;
}
