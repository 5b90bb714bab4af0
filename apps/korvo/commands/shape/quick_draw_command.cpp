/*
 * Builds lines, rectangles, circles, ellipses and arrow heads from typed values and mouse clicks,
 * and saves them as undoable steps. A dialog record reaches OnCommand, BuildFigure turns it into
 * block 1 of the work buffer, and the result is saved from block 2, by CommitFigure at once or by
 * PlaceFigure on a click in drag mode. For arrows the record just sets the head's size, and two
 * clicks choose the shaft and the tip. What lasts between events is in `g`, where g.step together
 * with CZemInfo::ms.state decides what a move or click means. Start has to run first, because
 * OnCommand refuses records that do not match the command it sets.
 */
#include "shape/quick_draw_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "shared/white_dialog.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;
using namespace quick_draw;

namespace {

// These values index pos.count and select the page that StorePage saves, so both uses have to
// change together.
constexpr int kLineKind = 1;
constexpr int kCircleKind = 2;
constexpr int kEllipseKind = 3;

// What the command remembers from one event to the next (one set per process).
struct QuickState {
    int step = CQuickDrawCommand::kStepBase;
    int command = 0;
    int drag = 0;
    // 0 leaves the placement free, 100 holds its x, 200 holds its y, and 300 keeps it on a
    // reference line.
    int fix = 0;
    // 1 while mouse moves turn the copy instead of moving it; the next placement click sets it
    // back to 0 and places nothing.
    int freehand = 0;
    // The drag parameters: the held point of the built figure (base
    // coordinates), the turn of the copy (radians) and the offset between
    // the cursor and the held point.
    DPT base{};
    double angle = 0;
    double offset_x = 0;
    double offset_y = 0;
    // Base coordinates. The direction from here to the cursor gives g.angle during freehand
    // rotation.
    DPT rotation_centre{};
    // Base coordinates, so the point stays right when the view changes. Fix 100 reads its x and
    // fix 200 its y.
    DPT fixed_point{};
    LINE rotation_line{};  // window pixels
    // Shared by two uses: the line that fix 300 places figures on, and the line the arrow command
    // has marked under the cursor.
    LINE reference{};      // base coordinates
    // Where the base-point mark on the window (an inverted square) is, in
    // which group.
    DPT mark{};
    int mark_group = 0;
    bool previewed = false;  // block 1 shown in the selection colour
    bool hovered = false;    // the arrow's hover line marked
    // The arrow.
    double head_length = 0;
    double head_angle = 0;  // degrees
    LINE shaft{};           // base coordinates
    DPT pick{};             // where the shaft was picked, base coordinates
};
QuickState g;

// The link to the dialogs. Each hook called from this code is tested first, so an absent one means
// no dialog, or a cancelled question.
QuickDrawHooks g_hooks;
// The base point's mark, the dragged copy's image with its rotation line,
// and the arrow's head lines for the cursor, inverted.
CFeedback g_shown;
constexpr int kRotationLine = 1;
constexpr int kArrowHead = 2;

bool IsFigureCommand(int id) { return id == 100 || id == 101 || id == 103 || id == 104; }
// ArrowClick also sets state 1 while a tip is being chosen, so the callers test g.drag as well
// before they take it for a figure drag.
bool DragLive() { return CZemInfo::ms.state == 1; }

void ShowDialog(int id) {
    if (g_hooks.show_dialog) g_hooks.show_dialog(id);
}
void HideDialogOf(int id) {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog(id);
}

// Counts, page indices and page buffers of the buffer, and its element
// counts, all zero; the current mode stays.
void ZeroBuffer() {
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::data.ptdt, 0, sizeof CWorkList::data.ptdt);
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
    std::memset(CWorkList::data.cirl, 0, sizeof CWorkList::data.cirl);
    std::memset(CWorkList::data.daen, 0, sizeof CWorkList::data.daen);
    std::memset(CWorkList::data.word, 0, sizeof CWorkList::data.word);
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
}

// Starting from a copy of the base line means that whatever the conversion does not write, such as
// header values, still holds the line's own data.
LINE ShownLine(const LINE& base) {
    LINE shown = base;
    CZemInfo().BasToDspLine(&base, &shown);
    return shown;
}

DPT Cut(const DPT& p) { return DPT{static_cast<double>(cutup(p.x)), static_cast<double>(cutup(p.y))}; }

// The payload of a record as `T`, when the record holds one whose first
// `doubles` numbers (all of them unless told) are finite.
template <typename T>
bool ReadPayload(const DDE_BUF& record, T* out, size_t doubles = sizeof(T) / sizeof(double)) {
    // The length has to cover 16 bytes more than the payload type. For a T of 24 bytes it must be
    // 40 or more, and by default the loop below then tests three numbers. `*out` is already filled
    // when a number is refused, so callers must go by the result and not by the contents.
    if (record.length < static_cast<int32_t>(16 + sizeof(T))) return false;
    std::memcpy(out, record.payload, sizeof(T));
    for (size_t k = 0; k < doubles; ++k) {
        double n = 0;
        std::memcpy(&n, record.payload + k * sizeof n, sizeof n);
        if (!std::isfinite(n)) return false;
    }
    return true;
}

}  // namespace

// The reference lets the dialog side fill in the hooks one by one; ResetQuickDrawHooks empties
// them all again.
QuickDrawHooks& QuickDrawDialogHooks() { return g_hooks; }
void ResetQuickDrawHooks() { g_hooks = QuickDrawHooks{}; }

int CQuickDrawCommand::Step() { return g.step; }
bool CQuickDrawCommand::DragMode() { return g.drag == 1; }
int CQuickDrawCommand::FixMode() { return g.fix; }
bool CQuickDrawCommand::Freehand() { return g.freehand == 1; }
double CQuickDrawCommand::DragAngle() { return g.angle; }
DPT CQuickDrawCommand::DragBase() { return g.base; }
CFeedback& CQuickDrawCommand::Feedback() { return g_shown; }
double CQuickDrawCommand::HeadLength() { return g.head_length; }
double CQuickDrawCommand::HeadAngle() { return g.head_angle; }

// ---- Quick figures ----

// Kind 1 shows the base-point mark at g.mark, 2 takes it off; each only
// when that changes what is shown.
void CQuickDrawCommand::BaseMark(int kind) {
    // Both kinds find the mark through g.mark and g.mark_group, so an old mark has to be taken off
    // before these are given new values.
    if (kind == 1) {
        g_shown.Mark(g.mark, g.mark_group, 1);
    } else {
        g_shown.TakeMarkOff(g.mark, g.mark_group);
    }
}

// Runs for a click in the base step and in the parameter step, so a second click before the values
// are sent moves the base point. The point goes to the dialog through set_base_point and comes
// back as `base` in its record.
void CQuickDrawCommand::PickBasePoint() {
    const DPT p = ClickPoint(*this, cursor_x_, cursor_y_);
    g.step = kStepParameters;
    BaseMark(2);
    PTDT& point = CWorkList::data.ptdt[0];
    point = PTDT{};
    point.header = CPenSpec::hfig;
    point.header.id = 0;
    point.header.flag = 0;
    point.x = p.x;
    point.y = p.y;
    g.mark = p;
    g.mark_group = CPenSpec::hfig.group;
    BaseMark(1);
    if (g_hooks.set_base_point) g_hooks.set_base_point(g.command, p);
}

namespace {

H_FIG NewHeader() {
    H_FIG h = CPenSpec::hfig;
    h.id = 0;
    h.flag = 0;
    return h;
}

}  // namespace

// Only the kind's count is set; the page is written from its first record.
void CQuickDrawCommand::StorePage(int kind, int count) {
    // Clearing the whole of POS first drops the count of a figure built earlier as another kind;
    // its page data may remain but is no longer counted. The count has to be in place before the
    // page is saved.
    CWorkList::data.pos = POS{};
    CWorkList::data.pos.count[kind] = count;
    SetZeroPointer(&CWorkList::data.pos);
    switch (kind) {
        case kLineKind: SaveLine(); break;
        case kCircleKind: SaveCircle(); break;
        case kEllipseKind: SaveEllipse(); break;
        default: SavePoint(); break;
    }
}

void CQuickDrawCommand::MakeLine(const QLINE_PARAM& p) {
    DPT a = p.start;
    DPT e = p.end;
    // Ordering the ends by x keeps the angle between -90 and 90 degrees. A line from (5,0) to
    // (2,3) is stored as (2,3) to (5,0), and atan2(-3, 3) gives -45 degrees. A vertical line is
    // not swapped, so the sign of its angle tells whether it runs up or down.
    if (a.x > e.x) std::swap(a, e);
    LINE l{};
    l.header = NewHeader();
    SetStart(&l, a);
    SetEnd(&l, e);
    l.length = p.length;
    if (a.x == e.x) {
        l.angle = a.y > e.y ? -kHalfPi : kHalfPi;
    } else if (a.y == e.y) {
        l.angle = 0;
    } else {
        l.angle = std::atan2(e.y - a.y, e.x - a.x);
    }
    CWorkList::data.line[0] = l;
    StorePage(kLineKind, 1);
}

void CQuickDrawCommand::MakeRectangle(const QRECT_PARAM& p) {
    // In drag mode the sides are built unturned, because DragWrkList applies g.angle to the copy;
    // turning them here as well would count the angle twice.
    const double a = g.drag == 1 ? 0 : p.angle;
    const double lengths[4] = {p.width_x, p.width_y, p.width_x, p.width_y};
    const double angles[4] = {a, a + kHalfPi, a, a - kHalfPi};
    for (int k = 0; k < 4; ++k) {
        LINE l{};
        l.header = NewHeader();
        // Side k runs from corner k to corner k + 1, so the record needs five corners, the last
        // one closing the outline.
        DPT s = p.corner[k];
        DPT e = p.corner[k + 1];
        if (a != 0) {
            // The turn is about the base point and not the rectangle's centre, so the base point
            // stays where it was clicked.
            s = PtRotate(a, &p.base, &s);
            e = PtRotate(a, &p.base, &e);
        }
        SetStart(&l, s);
        SetEnd(&l, e);
        l.length = lengths[k];
        l.angle = angles[k];
        CWorkList::data.line[k] = l;
    }
    StorePage(kLineKind, 4);
}

void CQuickDrawCommand::MakeCircle(const QCIRCLE_PARAM& p) {
    CIRL c{};
    c.header = NewHeader();
    c.x = p.centre.x;
    c.y = p.centre.y;
    c.radius = p.radius;
    c.start = p.start;
    c.end = p.end;
    CWorkList::data.cirl[0] = c;
    StorePage(kCircleKind, 1);
}

void CQuickDrawCommand::MakeEllipse(const QELLIPSE_PARAM& p) {
    DAEN d{};
    d.header = NewHeader();
    d.x = p.centre.x;
    d.y = p.centre.y;
    d.axis_x = p.width_x;
    d.axis_y = p.width_y;
    // A negative angle gets one full turn added: -90 degrees is stored as 270. Zero and positive
    // angles stay as they are.
    d.start = p.start < 0 ? p.start + kTwoPi : p.start;
    d.end = p.end < 0 ? p.end + kTwoPi : p.end;
    d.tilt = p.tilt;
    CWorkList::data.daen[0] = d;
    StorePage(kEllipseKind, 1);
}

// The record of the command's dialog made the figure of block 1; a preview
// shown, or in drag mode the drag started. False, with a beep and nothing
// changed, for a record without a valid figure.
bool CQuickDrawCommand::BuildFigure() {
    // The record is unpacked into locals first, and neither `g`, the buffer nor the window changes
    // until it has proved valid. That is what lets a refused record leave the earlier preview or
    // drag as it was.
    DPT base{};
    double rotation = 0;
    double offset_x = 0;
    double offset_y = 0;
    double angle = 0;
    QLINE_PARAM line{};
    QRECT_PARAM rect{};
    QCIRCLE_PARAM circle{};
    QELLIPSE_PARAM ellipse{};
    bool valid = false;
    switch (g.command) {
        case kLine:
            valid = ReadPayload(event_, &line) && line.length > 0;
            base = line.base, rotation = line.rotation, offset_x = line.offset_x, offset_y = line.offset_y;
            // Lines and circles carry their turn in degrees, so 90 becomes pi/2 here. Rectangles
            // and ellipses supply `angle` and `tilt`, which are used as radians without
            // conversion.
            angle = rotation * kPi / 180;
            break;
        case kRectangle:
            valid = ReadPayload(event_, &rect) && rect.width_x > 0 && rect.width_y > 0;
            base = rect.base, rotation = rect.rotation, offset_x = rect.offset_x, offset_y = rect.offset_y;
            angle = rect.angle;
            break;
        case kCircle:
            valid = ReadPayload(event_, &circle) && circle.radius > 0;
            base = circle.base, rotation = circle.rotation, offset_x = circle.offset_x, offset_y = circle.offset_y;
            angle = rotation * kPi / 180;
            break;
        case kEllipse:
            // Axes may be negative here, unlike the other sizes; DefaultBase takes their absolute
            // values for that reason.
            valid = ReadPayload(event_, &ellipse) && ellipse.width_x != 0 && ellipse.width_y != 0;
            base = ellipse.base, rotation = ellipse.rotation, offset_x = ellipse.offset_x, offset_y = ellipse.offset_y;
            angle = ellipse.tilt;
            break;
        default: break;
    }
    if (!valid) {
        RefuseBeep();
        return false;
    }
    BaseMark(2);
    // The previous preview or drag image leaves the window.
    if (g.previewed) {
        // The preview is wiped by drawing block 1 again in the background colour, so this has to
        // come before the Make methods overwrite block 1 with the new figure.
        PrtWrkList1(CDraw::BkColor);
        g.previewed = false;
    }
    if (g.drag == 1 && DragLive()) {
        // A record can arrive while an earlier copy is still being dragged. Its inverted image has
        // to go while the feedback set still matches what is on the window.
        TakeSignsOff(false);
        EraseCopy();
    }
    switch (g.command) {
        case kLine: MakeLine(line); break;
        case kRectangle: MakeRectangle(rect); break;
        case kCircle: MakeCircle(circle); break;
        default: MakeEllipse(ellipse); break;
    }
    // Ends a drag that was still live; StartDrag sets the state to 1 again when drag mode is on.
    CZemInfo::ms.state = 0;
    CZemInfo::ms.pt[0] = base;
    g.base = base;
    g.angle = angle;
    g.offset_x = offset_x;
    g.offset_y = offset_y;
    g.mark = base;
    g.mark_group = CPenSpec::hfig.group;
    // A line typed with 30 degrees is turned back by 30 about the base here, and each drag image
    // then turns it by the 30 held in g.angle. The rectangle is left out because MakeRectangle has
    // already built it without its angle.
    if (g.drag == 1) {
        // The copy is turned by the drag angle alone: the figure it is made
        // from is held unturned, so that the angle is not applied twice.
        if (g.command != kRectangle && angle != 0) RotateList1(&base, -angle);
        StartDrag();
        return true;
    }
    // A preview stays on the window until the next record or a cancel. The other codes draw
    // nothing here, since CommitFigure draws the final figure.
    if (event_.code == kPreview) {
        PrtWrkList1(CZemInfo::b_mode.selection_colour);
        g.previewed = true;
        BaseMark(1);
    }
    return true;
}

// In drag mode this returns at once, because there a placement click does the saving. Otherwise
// block 1 is copied to block 2, which is drawn, saved and named in the undo step; the buffer may
// be cleared only after that. When SaveDataToList returns 0, no undo step is made.
void CQuickDrawCommand::CommitFigure() {
    if (g.drag == 1 || CWorkList::data.pos.count[kLineKind] + CWorkList::data.pos.count[kCircleKind] +
                               CWorkList::data.pos.count[kEllipseKind] == 0) {
        return;
    }
    BaseMark(2);
    RecordMemoryFile();
    Copy1blkTo2blk();
    PrtWrkList2(static_cast<unsigned long>(-1));
    if (SaveDataToList() != 0) {
        CUndoStep step;
        step.AddBlockTwo(CUndoStep::kMakes);
        step.Commit();
    }
    g.step = kStepBase;
    g.previewed = false;
    CWorkList::ClearBuffer();
    CZemInfo::ms.pt[0] = DPT{};
}

// ---- Drag mode ----

// The dragged copy's inverted image taken off the window, when it is there.
void CQuickDrawCommand::EraseCopy() {
    // The screen state has to be read before the image is taken off. The flag is raised just when
    // an image was there, so a second call in a row does not claim a change.
    const bool shown = !ScreenFresh();
    g_shown.TakeFigureOff(CFeedback::kDragImage);
    if (shown) CZemInfo::f_dsp.repainted = 1;
}

// Has to follow each change of g.base or the offset, or the drag goes on from the old origin. With
// the base at (100,50) and an offset of (10,0), the origin becomes (90,50).
void CQuickDrawCommand::SetOrigin() { CZemInfo::ms.pt[0] = DPT{g.base.x - g.offset_x, g.base.y - g.offset_y}; }

// Leaves the step at kStepBase; OnCommand moves it on to kStepPlace for the preview and decide
// codes. The base mark goes because the copy now shows where the figure is.
void CQuickDrawCommand::StartDrag() {
    HideDialogOf(g.command);
    g.step = kStepBase;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    BaseMark(2);
    SetOrigin();
}

// The rotation rubber line shown inverted, and taken off.
void CQuickDrawCommand::ShowRotationLine() {
    // The line is copied into the closure, so later changes to g.rotation_line do not alter what
    // was handed to the feedback set.
    const LINE shown = g.rotation_line;
    g_shown.Figure([shown](CDraw& draw) { draw.Line(&shown); }, nullptr, CFeedback::kBand, kRotationLine);
}

void CQuickDrawCommand::TakeRotationLineOff() { g_shown.TakeFigureOff(kRotationLine); }

void CQuickDrawCommand::ReferenceMark(int mode) {
    CClientDC dc(DrawingWindow());
    // The line is converted from base coordinates on each call, so the mark lands on it even after
    // the view has changed. Mode 1 puts the mark on and 2 takes it off.
    const LINE shown = ShownLine(g.reference);
    CDraw(&dc).SelectedLine(mode, &shown);
}

void CQuickDrawCommand::CopyMarks(int mode) {
    PrtSelectedData2(mode);
    PrtRectWrkList2(mode == 1 ? 4 : 2);
}

// The window point a placement at `cursor` (window pixels) takes under the
// fix mode while the figure is placed.
DPT CQuickDrawCommand::FixedTarget(const DPT& cursor) {
    // Before kStepPlace the reference point or line is not chosen yet, so the cursor passes
    // through unchanged. With the fixed point shown at (120,80) and the cursor at (300,200), fix
    // 100 gives (120,200) and fix 200 gives (300,80).
    DPT target = cursor;
    if (g.step != kStepPlace) return target;
    const int group = GetSelectedGroup();
    if (g.fix == 100 || g.fix == 200) {
        const DPT fixed = ToWindow(g.fixed_point, group);
        if (g.fix == 100) target.x = cutup(fixed.x);
        if (g.fix == 200) target.y = cutup(fixed.y);
    } else if (g.fix == 300) {
        // The perpendicular is found in base coordinates, where the reference line is kept, and
        // its end is then taken back to the window as whole pixels.
        const DPT p = ToBase(cursor.x, cursor.y, group);
        LINE foot{};
        GetVerticalLine(&p, &g.reference, &foot);
        target = Cut(ToWindow(EndOf(foot), group));
    }
    return target;
}

void CQuickDrawCommand::DragMove() {
    // A move with flag 4 set and flag 8 clear leaves the copy where it is.
    if ((flags_ & 4) != 0 && (flags_ & 8) == 0) return;
    DPT target = FixedTarget(DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)});
    if (g.freehand == 1) {
        const int group = GetSelectedGroup();
        const DPT cursor = CZemInfo::ms.pt[2];
        const DPT c = ToBase(cursor.x, cursor.y, group);
        // In freehand rotation the figure stays at the centre and the cursor gives just the
        // direction. With the centre at (0,0) and the cursor at (10,10) in base coordinates, the
        // angle is 45 degrees.
        g.angle = std::atan2(c.y - g.rotation_centre.y, c.x - g.rotation_centre.x);
        target = Cut(ToWindow(g.rotation_centre, group));
        TakeRotationLineOff();
        SetStart(&g.rotation_line, target);
        SetEnd(&g.rotation_line, cursor);
        ShowRotationLine();
    }
    DragWrkList(&target, -1, -1, 1.0, 1.0, g.angle);
    // Tells the feedback set that the image is now on the window, so that EraseCopy can take it
    // off later.
    g_shown.DragImageShown();
}

// One last DragWrkList brings the copy to the exact target before it is drawn and saved. The step
// and the live state are left alone, so a further click places another copy of the same figure.
void CQuickDrawCommand::PlaceFigure(const DPT& target) {
    DPT at = target;
    DragWrkList(&at, -1, -1, 1.0, 1.0, g.angle);
    g_shown.DragImageShown();
    // The inverted image gives way to the copy drawn for good.
    EraseCopy();
    PrtWrkList2(static_cast<unsigned long>(-1));
    if (SaveDataToList() != 0) {
        CUndoStep step;
        step.AddBlockTwo(CUndoStep::kMakes);
        step.Commit();
    }
    RecordMemoryFile();
    CZemInfo::f_dsp.repainted = 1;
}

void CQuickDrawCommand::PlacementClick() {
    const int group = GetSelectedGroup();
    const DPT raw{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT snapped = raw;
    // Choosing a reference line needs the line near the raw cursor, so no snap point is looked for
    // then.
    if (!(g.fix == 300 && g.step == kStepReference)) {
        DPT s{};
        if (Snap(POINT{cursor_x_, cursor_y_}, &s) != -1) snapped = s;
    }
    // This click ends the rotation and places nothing. The angle is taken from the raw cursor, as
    // in DragMove, so snapping cannot make the copy jump away from the direction just shown.
    if (g.freehand == 1) {
        g.freehand = 0;
        TakeRotationLineOff();
        const DPT c = ToBase(raw.x, raw.y, group);
        g.angle = std::atan2(c.y - g.rotation_centre.y, c.x - g.rotation_centre.x);
        return;
    }
    if (g.fix == 300 && g.step == kStepReference) {
        LINE near{};
        // With no line near the cursor the step stays at kStepReference, and the user can click
        // again.
        if (GetNearLine(POINT{cursor_x_, cursor_y_}, &near) != 1) return;
        g.step = kStepPlace;
        CZemInfo().DspToBasLine(&near, &g.reference);
        ReferenceMark(1);
        return;
    }
    if ((g.fix == 100 || g.fix == 200) && g.step == kStepReference) {
        g.step = kStepPlace;
        g.fixed_point = ToBase(snapped.x, snapped.y, group);
        return;
    }
    // The step is kStepPlace by now, as the reference step returned above. The foot is not cut to
    // whole pixels here, as it is for the moving image in FixedTarget.
    if (g.fix == 300) {
        const DPT p = ToBase(snapped.x, snapped.y, group);
        LINE foot{};
        GetVerticalLine(&p, &g.reference, &foot);
        PlaceFigure(ToWindow(EndOf(foot), group));
        return;
    }
    DPT target = snapped;
    if (g.fix == 100 || g.fix == 200) {
        const DPT fixed = ToWindow(g.fixed_point, group);
        if (g.fix == 100) target.x = fixed.x;
        if (g.fix == 200) target.y = fixed.y;
    }
    PlaceFigure(target);
}

// A point of the copy held from now on: a characteristic point of the
// copy near the click, else the snapped or raw click, mapped back onto the
// built figure.
void CQuickDrawCommand::RepickBaseOnCopy() {
    // The drag is paused when this runs, with the copy and its marks still on the window. All of
    // it is wiped first, because the copy will be held at another point when the drag resumes.
    EraseCopy();
    CopyMarks(2);
    PrtWrkList2(CDraw::BkColor);
    TopWorkList();
    const int group = GetSelectedGroup();
    const WRK_LST& d = CWorkList::data;
    std::vector<DPT> candidates;
    // The copy is block 2, whose records start at kWorkHalfPage in each page. The second bound
    // keeps the index inside that half.
    for (int i = 0; i < d.pos.count[kLineKind] && i < kWorkHalfPage; ++i) {
        const LINE& l = d.line[kWorkHalfPage + i];
        candidates.push_back(StartOf(l));
        candidates.push_back(DPT{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2});
        candidates.push_back(EndOf(l));
    }
    auto box = [&candidates](const DPT& c, double hx, double hy, double tilt) {
        // Adds nine points from the upper left to the lower right. A centre of (0,0) with half
        // sizes 5 and 5 gives (-5,5), (0,5), (5,5), then the middle row. For a circle the corners
        // are those of its enclosing square and lie off the curve itself.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                DPT p{c.x + (column - 1) * hx, c.y + (1 - row) * hy};
                if (tilt != 0) p = PtRotate(tilt, &c, &p);
                candidates.push_back(p);
            }
        }
    };
    for (int i = 0; i < d.pos.count[kCircleKind] && i < kWorkHalfPage; ++i) {
        const CIRL& c = d.cirl[kWorkHalfPage + i];
        box(DPT{c.x, c.y}, c.radius, c.radius, 0);
    }
    for (int i = 0; i < d.pos.count[kEllipseKind] && i < kWorkHalfPage; ++i) {
        const DAEN& e = d.daen[kWorkHalfPage + i];
        box(DPT{e.x, e.y}, e.axis_x / 2, e.axis_y / 2, e.tilt);
    }
    const int r = CDisplayList::R_CROSS;
    bool found = false;
    DPT p{};
    for (const DPT& c : candidates) {
        const DPT w = ToWindow(c, group);
        // The test is made in window pixels, so the catching distance does not depend on the zoom.
        // The first match wins, so where candidates overlap the order of the list decides.
        if (std::fabs(w.x - cursor_x_) <= r && std::fabs(w.y - cursor_y_) <= r) {
            p = c;
            found = true;
            break;
        }
    }
    if (!found) {
        DPT s{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
        DPT snapped{};
        if (Snap(POINT{cursor_x_, cursor_y_}, &snapped) != -1) s = snapped;
        p = ToBase(s.x, s.y, group);
    }
    // Back onto block 1 through the first figure's reference point.
    DPT in1{};
    DPT in2{};
    if (d.pos.count[kLineKind] > 0) {
        in1 = StartOf(d.line[0]);
        in2 = StartOf(d.line[kWorkHalfPage]);
    } else if (d.pos.count[kCircleKind] > 0) {
        in1 = DPT{d.cirl[0].x, d.cirl[0].y};
        in2 = DPT{d.cirl[kWorkHalfPage].x, d.cirl[kWorkHalfPage].y};
    } else if (d.pos.count[kEllipseKind] > 0) {
        in1 = DPT{d.daen[0].x, d.daen[0].y};
        in2 = DPT{d.daen[kWorkHalfPage].x, d.daen[kWorkHalfPage].y};
    }
    // Undoes the placement: turn back about the copy's reference point, then shift onto block 1.
    // With a quarter turn, block 1's reference at (0,0) and the copy's at (100,0), a pick at
    // (100,10) turns back to (110,0) and gives the base (10,0).
    p = PtRotate(-g.angle, &in2, &p);
    g.base = DPT{p.x + in1.x - in2.x, p.y + in1.y - in2.y};
    SetOrigin();
    // The drag resumes at once with the new base, so the next click places the copy.
    g.step = kStepPlace;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
}

void CQuickDrawCommand::ToggleDrag() {
    g.drag = 1 - g.drag;
    if (g.drag == 1) {
        ShowDialog(g.command);
    } else {
        HideDialogOf(g.command);
    }
    Cancel();
}

void CQuickDrawCommand::ChangeParameters() {
    // Cancel has to come first: outside drag mode CancelFigure hides the dialog, which would undo
    // the showing below.
    Cancel();
    ShowDialog(g.command);
}

void CQuickDrawCommand::TypedAngle() {
    TakeRotationLineOff();
    g.freehand = 0;
    // The question starts from the present angle in degrees. A cancelled or non-finite answer
    // keeps that angle, but freehand rotation has ended either way.
    double degrees = g.angle * 180 / kPi;
    if (g_hooks.ask_angle && g_hooks.ask_angle(&degrees) && std::isfinite(degrees)) g.angle = degrees / 180 * kPi;
}

void CQuickDrawCommand::FreehandRotation() {
    // Without a reference line there is no point to turn about yet.
    if (g.fix == 300 && g.step == kStepReference) {
        RefuseBeep();
        return;
    }
    // The last cursor position, which the dispatcher keeps: a menu item
    // carries none.
    const int group = GetSelectedGroup();
    const DPT cursor = CZemInfo::ms.pt[2];
    // Under a fix the figure is not at the cursor, so the centre is taken from the fixed target,
    // where the copy is shown.
    const DPT centre = g.fix != 0 ? FixedTarget(cursor) : cursor;
    g.rotation_centre = ToBase(centre.x, centre.y, group);
    g.rotation_line = LINE{};
    g.rotation_line.header.line_kind = 16;
    // Both ends start at the centre, so the line has no length until DragMove gives it the cursor
    // as its second end.
    SetStart(&g.rotation_line, centre);
    SetEnd(&g.rotation_line, centre);
    g.freehand = 1;
}

void CQuickDrawCommand::DefaultBase() {
    int position = 0;
    // The nine positions 956 to 964 run row by row from the upper left; a cancelled question or
    // another value changes nothing.
    if (!g_hooks.ask_drag_base || !g_hooks.ask_drag_base(&position) || position < 956 || position > 964) return;
    const WRK_LST& d = CWorkList::data;
    DPT lo{};
    DPT hi{};
    if (d.pos.count[kLineKind] > 0) {
        if (GetOutsideRect1(&lo, &hi) != 1) return;
    } else if (d.pos.count[kCircleKind] > 0) {
        const CIRL& c = d.cirl[0];
        lo = DPT{c.x - c.radius, c.y - c.radius};
        hi = DPT{c.x + c.radius, c.y + c.radius};
    } else if (d.pos.count[kEllipseKind] > 0) {
        const DAEN& e = d.daen[0];
        lo = DPT{e.x - std::fabs(e.axis_x) / 2, e.y - std::fabs(e.axis_y) / 2};
        hi = DPT{e.x + std::fabs(e.axis_x) / 2, e.y + std::fabs(e.axis_y) / 2};
    } else {
        return;
    }
    // Position 958 gives column 2 and row 0, the upper right corner (hi.x, hi.y). Position 960
    // gives column 1 and row 1, the middle of the box.
    const int column = (position - 956) % 3;
    const int row = (position - 956) / 3;
    g.base.x = column == 0 ? lo.x : column == 1 ? (lo.x + hi.x) / 2 : hi.x;
    g.base.y = row == 0 ? hi.y : row == 1 ? (lo.y + hi.y) / 2 : lo.y;
    SetOrigin();
}

// State 0 pauses the drag, so moves no longer pull the copy and the next click goes to
// RepickBaseOnCopy. Until that click OnPopup refuses the drag items, since they need a live drag.
void CQuickDrawCommand::BaseOnCopy() {
    g.step = kStepCopyBase;
    CZemInfo::ms.state = 0;
    CopyMarks(1);
}

void CQuickDrawCommand::ChangeOffset() {
    double x = g.offset_x;
    double y = g.offset_y;
    if (g_hooks.ask_offset && g_hooks.ask_offset(&x, &y) && std::isfinite(x) && std::isfinite(y)) {
        g.offset_x = x;
        g.offset_y = y;
    }
    SetOrigin();
}

void CQuickDrawCommand::Fix(int mode) {
    // The mark on the old reference line has to go while g.fix and g.step still tell that it is
    // shown; both change below.
    if (g.fix == 300 && g.step == kStepPlace) ReferenceMark(2);
    if (g.fix == mode) {
        g.fix = 0;
        g.step = kStepParameters;
    } else {
        // A newly chosen mode first waits for a click that gives its point or line.
        g.fix = mode;
        g.step = kStepReference;
    }
}

void CQuickDrawCommand::RightClick() {
    QuickDrawPopupState state{g.command, g.drag == 1, g.drag == 1 && DragLive(), g.fix};
    // Without a popup hook, or when the hook returns 0, the right button itself cancels the
    // present work.
    if (!g_hooks.popup || g_hooks.popup(cursor_x_, cursor_y_, state) == 0) Cancel();
}

// Everything of 100-104 on the window taken off, the steps back to the
// first; drag mode and the drag parameters stay.
void CQuickDrawCommand::CancelFigure() {
    // The removals come first because they read g.step, g.fix and the work buffer to know what is
    // on the window. Resetting any of these earlier would leave marks or images behind.
    TakeSignsOff(false);
    TakeRotationLineOff();
    if (g.fix == 300 && g.step == kStepPlace) ReferenceMark(2);
    BaseMark(2);
    if (g.drag == 1) {
        if (DragLive() || g.step == kStepCopyBase) EraseCopy();
        if (g.step == kStepCopyBase) {
            CopyMarks(2);
            PrtWrkList2(CDraw::BkColor);
        }
    } else if (g.previewed) {
        PrtWrkList1(CDraw::BkColor);
    }
    g.previewed = false;
    CWorkList::ClearBuffer();
    g.step = kStepBase;
    g.fix = 0;
    g.freehand = 0;
    CZemInfo::ms.state = 0;
    g.rotation_centre = DPT{};
    g.rotation_line = LINE{};
    g.reference = LINE{};
    ZeroBuffer();
    // In drag mode the dialog is left as it is; ToggleDrag relies on this, having shown it just
    // before it calls Cancel.
    if (g.drag != 1) HideDialogOf(g.command);
}

// ---- The arrow ----

namespace {

bool HeadValues() { return g.head_length > 0 && g.head_angle > 0; }

}  // namespace

void CQuickDrawCommand::ArrowHover() {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    if (g.hovered) {
        // The old mark is found through g.reference, so it has to go before the search below
        // replaces that line. When no line is near, nothing stays marked.
        const LINE shown = ShownLine(g.reference);
        draw.MarkLine(0, &shown);
    }
    g.hovered = false;
    g.reference = LINE{};
    LINE near{};
    if (GetNearLine(POINT{cursor_x_, cursor_y_}, &near) != 1) return;
    draw.MarkLine(1, &near);
    CZemInfo().DspToBasLine(&near, &g.reference);
    g.hovered = true;
}

void CQuickDrawCommand::DrawHead(int how) {
    const int count = CWorkList::data.pos.count[kLineKind];
    if (count <= 0) return;
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    for (int i = 0; i < count && i < 2; ++i) {
        LINE shown = InColourFor(ShownLine(CWorkList::data.line[i]), how);
        draw.Line(&shown);
    }
}

// The head lines of block 1 shown inverted, a background-coloured one in
// the contrast colour.
void CQuickDrawCommand::ShowHead() {
    const int count = CWorkList::data.pos.count[kLineKind];
    if (count <= 0) return;
    std::vector<LINE> lines;
    for (int i = 0; i < count && i < 2; ++i) {
        LINE shown = ShownLine(CWorkList::data.line[i]);
        // A line in the background colour would not stand out as feedback, so just the shown copy
        // is recoloured; block 1 keeps the real colour.
        if (static_cast<COLORREF>(shown.header.colour) == CDraw::BkColor) {
            shown.header.colour = static_cast<int32_t>(CDraw::AgColor);
        }
        lines.push_back(shown);
    }
    g_shown.Figure(
        [lines](CDraw& draw) {
            for (const LINE& l : lines) draw.Line(&l);
        },
        nullptr, CFeedback::kBand, kArrowHead);
}

void CQuickDrawCommand::TakeHeadOff() { g_shown.TakeFigureOff(kArrowHead); }

// The two head lines for the cursor into block 1; false when the cursor
// snaps to nothing on the shaft, or no candidate starts there.
bool CQuickDrawCommand::MakeArrowHead() {
    if (!HeadValues()) return false;
    DPT snapped{};
    if (Snap(POINT{cursor_x_, cursor_y_}, &snapped) == -1) return false;
    const LINE& s = g.shaft;
    const int group = s.header.group;
    const DPT t = ToBase(snapped.x, snapped.y, group);
    // A snap point that is not on the shaft gives no head, even when it lies close to the cursor.
    if (PtOnLine(&t, &s) == 0) return false;
    // The shaft is split at the tip; the head opens towards the part on
    // which the shaft was picked.
    const LINE shown = ShownLine(s);
    const DPT tw = ToWindow(t, group);
    const DPT kw = ToWindow(g.pick, group);
    const POINT q{cutup(kw.x), cutup(kw.y)};
    LINE to_first = shown;
    SetStart(&to_first, tw);
    SetEnd(&to_first, StartOf(shown));
    LINE from_second = shown;
    SetStart(&from_second, EndOf(shown));
    SetEnd(&from_second, tw);
    LINE shaft = s;
    CZemInfo zem;
    DPT ignored{};
    // The shaft is cut to the part that was picked. With a shaft from (0,0) to (100,0) and a tip
    // at (40,0), a pick at x = 10 leaves (0,0) to (40,0), and a pick at x = 80 leaves (40,0) to
    // (100,0). The tip is then an end of the shaft given to ArrowHeadLines.
    if (zem.IsLine(q, &to_first, &ignored) != 0) SetEnd(&shaft, t);
    if (zem.IsLine(q, &from_second, &ignored) != 0) SetStart(&shaft, t);
    LINE candidates[4];
    ArrowHeadLines(StartOf(shaft), EndOf(shaft), g.head_length, g.head_angle * kPi / 180, candidates);
    int first = -1;
    // The head is a candidate that starts exactly at the tip together with the one after it.
    // Stopping at index 2 keeps first + 1 within the four candidates.
    for (int k = 0; k < 3; ++k) {
        if (candidates[k].x1 == t.x && candidates[k].y1 == t.y) {
            first = k;
            break;
        }
    }
    if (first < 0) return false;
    CWorkList::data.pos = POS{};
    for (int k = 0; k < 2; ++k) {
        LINE head = candidates[first + k];
        // The head takes its group and its look from the shaft and not from the current pen.
        head.header = s.header;
        const double dx = head.x2 - head.x1;
        const double dy = head.y2 - head.y1;
        // The case dx == 0 is handled apart because dy / dx would divide by zero. Otherwise atan
        // keeps the angle between -90 and 90 degrees, whichever way the head line runs.
        head.angle = dx == 0 ? (dy < 0 ? -kHalfPi : kHalfPi) : std::atan(dy / dx);
        head.length = std::hypot(dx, dy);
        CWorkList::data.line[k] = head;
    }
    CWorkList::data.pos.count[kLineKind] = 2;
    SetZeroPointer(&CWorkList::data.pos);
    SaveLine();
    return true;
}

void CQuickDrawCommand::ArrowFeedback() {
    // The old head leaves the window before MakeArrowHead replaces the lines in block 1.
    TakeHeadOff();
    CZemInfo::f_dsp.repainted = 0;
    if (MakeArrowHead()) {
        ShowHead();
        return;
    }
    // Without a head for this cursor position the line page is emptied, so the head of an earlier
    // move does not stay in block 1.
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
    SetZeroPointer(&CWorkList::data.pos);
    SaveLine();
}

void CQuickDrawCommand::ArrowClick() {
    if (g.step == kStepShaft) {
        // Missing values just open the dialog, and the click goes on to choose the shaft.
        // MakeArrowHead then gives no head until both values are above zero.
        if (!HeadValues()) {
            RefuseBeep();
            g.head_length = 0;
            g.head_angle = 0;
            ShowDialog(kArrow);
        }
        int index = -1;
        if (GetFigNo(POINT{cursor_x_, cursor_y_}, &index) != 1) return;
        LINE shown{};
        if (CDisplayList::GetLine(index, &shown) != 1) return;
        CZemInfo().DspToBasLine(&shown, &g.shaft);
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        // The hover mark goes before the selection is drawn, since both may lie on the same line.
        if (g.hovered) {
            const LINE hover = ShownLine(g.reference);
            draw.MarkLine(0, &hover);
            g.hovered = false;
        }
        draw.SelectedLine(1, &shown);
        // The pick is kept in base coordinates because MakeArrowHead needs it on later moves to
        // tell which part of the shaft was meant.
        g.pick = ToBase(cursor_x_, cursor_y_, g.shaft.header.group);
        g.step = kStepHead;
        CZemInfo::ms.state = 1;
        CZemInfo::f_dsp.repainted = 1;
        ZeroBuffer();
        return;
    }
    // The heads of the last move leave the window before those of the click
    // are drawn for good.
    const bool shown = !ScreenFresh();
    TakeHeadOff();
    if (!MakeArrowHead()) {
        // A click that gives no head saves nothing. The head shown before is put back, if block 1
        // still has one, and the step stays.
        if (shown) ShowHead();
        return;
    }
    {
        CClientDC dc(DrawingWindow());
        const LINE shaft = ShownLine(g.shaft);
        CDraw(&dc).SelectedLine(2, &shaft);
    }
    DrawHead(kCommitted);
    RecordMemoryFile();
    Copy1blkTo2blk();
    if (SaveDataToList() != 0) {
        CUndoStep step;
        step.AddBlockTwo(CUndoStep::kMakes);
        step.Commit();
    }
    // The head's length and angle are kept, so the next click can start another arrow with the
    // same values.
    g.step = kStepShaft;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    ZeroBuffer();
}

void CQuickDrawCommand::CancelArrow() {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    if (CZemInfo::ms.state == 0 && g.hovered) {
        const LINE hover = ShownLine(g.reference);
        draw.MarkLine(0, &hover);
    }
    g.hovered = false;
    // The shaft is drawn as selected just in this step, so its selection and the shown head are
    // taken off here and in no other step.
    if (g.step == kStepHead) {
        const LINE shaft = ShownLine(g.shaft);
        draw.SelectedLine(2, &shaft);
        TakeHeadOff();
        CZemInfo::f_dsp.repainted = 1;
    }
    g.reference = LINE{};
    g.step = kStepShaft;
    CZemInfo::ms.state = 0;
    CWorkList::ClearBuffer();
    ZeroBuffer();
}

// ---- The contract ----

int CQuickDrawCommand::Start(int id) {
    // An unknown id is refused before anything is changed, so the state of the command before it
    // survives.
    if (!IsFigureCommand(id) && id != kArrow) return 0;
    CWorkList::ClearBuffer();
    ZeroBuffer();
    g.step = kStepBase;
    g.command = id;
    // Has to follow the clearing above. OnCommand compares this mode as well as g.command with the
    // record, so a dialog of another command is not obeyed.
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::ms.state = 0;
    g.base = DPT{};
    g.angle = 0;
    g.offset_x = 0;
    g.offset_y = 0;
    g.drag = 0;
    g.fix = 0;
    g.freehand = 0;
    g.rotation_centre = DPT{};
    g.fixed_point = DPT{};
    g.rotation_line = LINE{};
    g.reference = LINE{};
    g.previewed = false;
    // The head length and angle are not reset here, so values sent in an earlier run of the arrow
    // command are still in force.
    g.hovered = false;
    CNavigate::buf_navi = MSG_NAVI{};
    BringMainWindowToFront();
    if (id == kArrow) {
        ShowDialog(kArrow);
    } else if (g_hooks.prepare_dialog) {
        g_hooks.prepare_dialog(id);
    }
    return 1;
}

int CQuickDrawCommand::OnMouse(int message, unsigned flags, int x, int y) {
    flags_ = flags;
    cursor_x_ = x;
    cursor_y_ = y;
    const bool arrow = g.command == kArrow;
    switch (message) {
        case WM_MOUSEMOVE:
            if (arrow) {
                // Lines are marked under the cursor just until a shaft is chosen; from then on
                // moves show the head instead.
                if (g.step == kStepShaft && CZemInfo::ms.state == 0) ArrowHover();
                if (g.step == kStepHead) ArrowFeedback();
                return 1;
            }
            NavigationSigns(x, y, false, CZemInfo::ms.state == 1);
            if (g.drag == 1 && DragLive()) DragMove();
            // Set after the image is drawn, so the next removal knows that feedback is on the
            // window.
            CZemInfo::f_dsp.repainted = 0;
            return 1;
        case WM_LBUTTONDOWN:
            if (arrow) {
                ArrowClick();
                return 1;
            }
            TakeSignsOff(false);
            switch (g.step) {
                case kStepBase:
                case kStepParameters: PickBasePoint(); break;
                case kStepCopyBase: RepickBaseOnCopy(); break;
                case kStepReference:
                case kStepPlace:
                    // These two steps belong to placing a copy, so outside drag mode the click
                    // does nothing.
                    if (g.drag == 1) PlacementClick();
                    break;
                default: break;
            }
            return 1;
        case WM_RBUTTONDOWN:
            if (!arrow) TakeSignsOff(false);
            RightClick();
            return 1;
        default: return 0;
    }
}

int CQuickDrawCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    // Only the running command's own dialog speaks to it.
    if (record->command != g.command || CWorkList::data.mode != g.command) return 0;
    // BuildFigure reads its payload and code from this copy, so it has to be stored before the
    // dispatch below.
    event_ = *record;
    if (event_.code == kEscape) return Release();
    if (g.command == kArrow) {
        if (event_.code != kDecide) return 1;
        ARROW_PARAM values{};
        // The first two numbers of the payload are tested as finite, and both must be above zero.
        // A refused record leaves the earlier head values in force.
        if (!ReadPayload(event_, &values, 2) || !(values.length > 0) || !(values.angle > 0)) {
            RefuseBeep();
            return 1;
        }
        g.head_length = values.length;
        g.head_angle = values.angle;
        return 1;
    }
    switch (event_.code) {
        case kPreview: BuildFigure(); break;
        case kDecide:
        case kContinue:
            // In drag mode BuildFigure starts the drag, and CommitFigure then returns without
            // saving.
            if (BuildFigure()) CommitFigure();
            break;
        default: return 1;
    }
    // StartDrag has left the step at kStepBase, where a click would pick a base point; kStepPlace
    // makes it place the copy.
    if (g.drag == 1 && DragLive() && (event_.code == kPreview || event_.code == kDecide)) g.step = kStepPlace;
    return 1;
}

int CQuickDrawCommand::OnPopup(unsigned id) {
    if (g.command == kArrow) {
        switch (id) {
            case kArrowParameters:
                ShowDialog(kArrow);
                // Zeroing both values stops heads from being made until the dialog sends a new
                // pair.
                g.head_length = 0;
                g.head_angle = 0;
                return 1;
            case kArrowReset: Cancel(); return 1;
            default: return CommonPopupItem(id, kArrowPenItem, false, g_hooks.start_command);
        }
    }
    // The items from kTypedAngle to kFixLine act on a copy being dragged, so without one they are
    // refused with a beep. An id added inside this range falls under the same test.
    if (id >= kTypedAngle && id <= kFixLine && !(g.drag == 1 && DragLive())) {
        RefuseBeep();
        return 1;
    }
    switch (id) {
        case kToggleDrag: ToggleDrag(); return 1;
        case kReset: Cancel(); return 1;
        case kChangeParameters: ChangeParameters(); return 1;
        case kTypedAngle: TypedAngle(); return 1;
        case kFreehand: FreehandRotation(); return 1;
        case kDefaultBase: DefaultBase(); return 1;
        case kBaseOnCopy: BaseOnCopy(); return 1;
        case kOffset: ChangeOffset(); return 1;
        case kFixX: Fix(100); return 1;
        case kFixY: Fix(200); return 1;
        case kFixLine: Fix(300); return 1;
        default: return CommonPopupItem(id, kPenItem, false, g_hooks.start_command);
    }
}

int CQuickDrawCommand::Redraw(CDC* dc) {
    // Redraws the marks the feedback set does not hold, and returns 1 when something of the
    // command is shown.
    if (dc == nullptr) return 0;
    CDraw draw(dc);
    if (g.command == kArrow) {
        if (g.step != kStepHead) return 0;
        const LINE shaft = ShownLine(g.shaft);
        draw.SelectedLine(1, &shaft);
        return 1;
    }
    int shown = 0;
    if (g.step == kStepCopyBase && CZemInfo::ms.state == 0) {
        PrtSelectedData2(dc, 1);
        PrtRectWrkList2(dc, 4);
        shown = 1;
    }
    if (g.drag == 1 && g.fix == 300 && g.step == kStepPlace) {
        const LINE reference = ShownLine(g.reference);
        draw.SelectedLine(1, &reference);
        shown = 1;
    }
    // The set draws the base point's mark again.
    if (g_shown.HasMark(g.mark, g.mark_group)) shown = 1;
    return shown;
}

int CQuickDrawCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = "";
    if (g.command == kArrow) {
        if (!HeadValues()) {
            guide = "パラメータを入力してください。";
        } else if (g.step == kStepShaft) {
            guide = "線分を指定してください。";
        } else {
            guide = "端点を指定してください。";
        }
    } else if (g.drag == 1) {
        guide = DragLive() ? "任意の位置で左ボタンを押してください。" : "パラメータを入力後「実行」ボタンを押してください。";
    } else if (CZemInfo::ms.state == 1 || g.step == kStepBase) {
        guide = "左ボタンで基準点を指定してください。";
    } else {
        guide = "パラメータを入力し「決定」を押してください。";
    }
    // The caller's buffer must hold 200 bytes; a longer guide would be cut and still end with a
    // zero.
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CQuickDrawCommand::Release() {
    // The marks and images have to go while g.command and g.step still describe them, so Cancel
    // comes before the command ends.
    Cancel();
    EndCommand(false);
    return 1;
}

int CQuickDrawCommand::Cancel() {
    if (g.command == kArrow) {
        CancelArrow();
    } else {
        CancelFigure();
    }
    return 1;
}

int CQuickDrawCommand::HideDialog() {
    if (g_hooks.hide_all) g_hooks.hide_all();
    return 1;
}
