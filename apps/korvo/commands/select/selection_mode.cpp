// The selection mode: the window over the drawing, the selection's marks,
// the right-button menu and the copy, move and turn that follow the mouse.
#include "select/selection_mode.h"

#include <cmath>

#include "draw/draw.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/object_selection_entry.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

constexpr unsigned kShiftFlag = 4;
constexpr unsigned kMiddleFlag = 0x10;

// What the mode remembers between events (one set per process).
struct ModeState {
    int state = CSelectionMode::kStart;
    int pending = CSelectionMode::kNone;
    // The window's corners, base coordinates of group 0, so that they stay
    // on the drawing while the view changes.
    DPT corner1{};
    DPT corner2{};
    // The centre of a copy, move or turn: the middle of the selection's
    // extent, base coordinates of its group.
    DPT pivot{};
    // A turn's line from the pivot to the cursor, base coordinates.
    LINE rotation{};
    double angle = 0;
    // A move's or turn's selection is out of the drawing and its undo step
    // open.
    bool removed = false;
};
ModeState g_mode;

SelectionPopup g_popup;

bool WindowOpen() { return CZemInfo::ms.state == 1; }

int ShowMenu(int x, int y) {
    if (g_popup) return g_popup(x, y);
    return TrackCommandPopup(CSelectionMode::kMenu, x, y, [](CMenu& popup) {
        // Objects come with the object commands.
        if (ObjectSelection().Filled()) return;
        popup.EnableMenuItem(CSelectionMode::kMakeObject, MF_BYCOMMAND | MF_GRAYED);
        popup.EnableMenuItem(CSelectionMode::kReleaseObjects, MF_BYCOMMAND | MF_GRAYED);
    });
}

// The window's band, and the drag's image: block 2, with the turn's line
// for a turn.
CFeedback g_shown;
constexpr int kWindowBand = 1;
constexpr int kTurnImage = 2;

// The band between the two window corners, inverted on `dc`.
void DrawBand(CDC* dc) {
    const DPT a = ToWindow(g_mode.corner1, 0);
    const DPT b = ToWindow(g_mode.corner2, 0);
    CDraw(dc).RectFig(static_cast<LONG>(CDraw::AgColor), &a, &b);
}

void TakeBandOff() { g_shown.TakeFigureOff(kWindowBand); }

}  // namespace

SelectionPopup& SelectionModePopup() { return g_popup; }
void ResetSelectionModePopup() { g_popup = nullptr; }

int CSelectionMode::CurrentState() { return g_mode.state; }
CFeedback& CSelectionMode::Feedback() { return g_shown; }

// ---- The mouse ----

int CSelectionMode::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    flags_ = flags;
    x_ = x;
    y_ = y;
    // A buffer emptied under the mode (the dispatcher's Esc, a command that
    // ran meanwhile) leaves nothing to show or drag.
    if ((g_mode.state == kSelected || g_mode.state == kDragging) && ExistData() != 1) {
        if (g_mode.state == kDragging) CZemInfo::ms.state = 0;
        g_mode.state = kIdle;
        g_mode.pending = kNone;
        g_mode.removed = false;
    }
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_mode.state == kIdle && WindowOpen()) FollowWindow();
            if (g_mode.state == kDragging) Drag();
            break;
        case WM_LBUTTONDOWN:
            if (g_mode.state == kStart || g_mode.state == kIdle) {
                if (WindowOpen()) {
                    CloseWindow();
                } else {
                    OpenWindow();
                }
            } else if (g_mode.state == kDragging) {
                Place();
            }
            break;
        default:
            if (g_mode.state == kIdle && WindowOpen()) {
                DropWindow();
            } else if (g_mode.state == kSelected) {
                ShowMenu(x, y);
            } else if (g_mode.state == kDragging) {
                Abort();
            }
            break;
    }
    return 1;
}

// ---- The window ----

void CSelectionMode::OpenWindow() {
    if (ExistData() == 1) return;
    g_mode.state = kIdle;
    g_mode.pending = kNone;
    g_mode.corner1 = g_mode.corner2 = ToBase(x_, y_, 0);
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = CZemInfo::ms.pt[1] = DPT{static_cast<double>(x_), static_cast<double>(y_)};
    // No band is on the window yet.
    CZemInfo::f_dsp.repainted = 1;
}

void CSelectionMode::FollowWindow() {
    CZemInfo::ms.pt[0] = ToWindow(g_mode.corner1, 0);
    CZemInfo::ms.pt[1] = ToWindow(g_mode.corner2, 0);
    DragRectangle(POINT{x_, y_});
    g_mode.corner2 = ToBase(x_, y_, 0);
    g_shown.Drawn(DrawBand, CFeedback::kBand, kWindowBand);
}

// The second corner is where the band was last drawn.
void CSelectionMode::CloseWindow() {
    CZemInfo::ms.state = 0;
    TakeBandOff();
    CZemInfo::f_dsp.repainted = 1;
    DPT c1 = ToWindow(g_mode.corner1, 0);
    DPT c2 = ToWindow(g_mode.corner2, 0);
    const bool inside = (flags_ & (kShiftFlag | kMiddleFlag)) != 0;
    const int group = inside ? GetExtentGroup2(&c1, &c2) : GetExtentGroup(&c1, &c2);
    if (GroupRecord(group) == nullptr) return;
    DPT b1 = ToBase(c1.x, c1.y, group, true);
    DPT b2 = ToBase(c2.x, c2.y, group, true);
    if (inside) {
        GetZemData2(group, &b1, &b2);
    } else {
        GetZemData(group, &b1, &b2);
    }
    // A copied paper frame would be a second frame of the sheet.
    if (CWorkList::obj.num[kObjFrame] > 0) ReleasePfrmMemory();
    CWorkList::obj.num[kObjFrame] = 0;
    if (ExistData() != 1) {
        ClearBuffer();
        return;
    }
    g_mode.state = kSelected;
    PrtSelectedData1(1);
    PrtRectWrkList1(4);
}

void CSelectionMode::DropWindow() {
    CZemInfo::ms.state = 0;
    TakeBandOff();
    CZemInfo::f_dsp.repainted = 1;
}

// ---- The drag ----

// The turn's line and block 2 as they are, inverted on the window.
void CSelectionMode::ShowRotationImage() {
    CZemInfo zem;
    LINE shown = g_mode.rotation;
    zem.BasToDspLine(&g_mode.rotation, &shown);
    {
        CClientDC dc(DrawingWindow());
        dc.SetROP2(R2_NOT);
        CDraw(&dc).Line(&shown);
        DragWrkList(&dc);
    }
    g_shown.Drawn(
        [shown](CDC* dc) {
            CDraw(dc).Line(&shown);
            CDrawData().DragWrkList(dc);
        },
        CFeedback::kBand, kTurnImage);
}

// Block 2 made block 1 turned about the pivot towards window point `at`.
void CSelectionMode::TurnTo(const DPT& at) {
    const DPT p = ToBase(at.x, at.y, GetSelectedGroup());
    g_mode.rotation.x2 = p.x;
    g_mode.rotation.y2 = p.y;
    g_mode.angle = std::atan2(p.y - g_mode.rotation.y1, p.x - g_mode.rotation.x1);
    Copy1blkTo2blk();
    RotateList2(&g_mode.pivot, g_mode.angle);
}

void CSelectionMode::Drag() {
    if (g_mode.pending != kPendingRotate) {
        CZemInfo::ms.pt[0] = g_mode.pivot;
        DPT at{static_cast<double>(x_), static_cast<double>(y_)};
        DragWrkList(&at);
        g_shown.DragImageShown();
        return;
    }
    g_shown.TakeFigureOff(kTurnImage);
    TurnTo(DPT{static_cast<double>(x_), static_cast<double>(y_)});
    ShowRotationImage();
    CZemInfo::f_dsp.repainted = 0;
}

// The click places the copy, the moved or the turned selection at the
// snapped point and commits it as one undo step.
void CSelectionMode::Place() {
    DPT at{static_cast<double>(x_), static_cast<double>(y_)};
    DPT snapped{};
    if (Snap(POINT{x_, y_}, &snapped) != -1) at = snapped;
    if (g_mode.pending == kPendingRotate) {
        g_shown.TakeFigureOff(kTurnImage);
        TurnTo(at);
    } else {
        // The last image goes, block 2 lands on the point, and the image
        // drawn there is taken off again: the copy is drawn for good below.
        CZemInfo::ms.pt[0] = g_mode.pivot;
        DragWrkList(&at);
        g_shown.DragImageShown();
        g_shown.TakeOff();
    }
    CZemInfo::f_dsp.repainted = 1;
    PrtWrkList2(static_cast<unsigned long>(-1));
    const bool added = SaveDataToList() == 1;
    if (added) {
        // The placed data join the step that recorded the removal.
        CUndoStep placed = g_mode.removed ? CUndoStep::Continuing() : CUndoStep();
        placed.AddBlock(CUndoStep::kMakes, 2);
        placed.Commit();
    }
    g_mode.removed = false;
    Finish();
}

// The drag given up: its image taken off and a move's or turn's
// selection put back.
void CSelectionMode::Abort() {
    g_shown.TakeOff();
    if (g_mode.removed) CUndoStep::GiveUpSelection();
    g_mode.removed = false;
    Finish();
}

void CSelectionMode::Finish() {
    g_mode.state = kIdle;
    g_mode.pending = kNone;
    g_mode.rotation = LINE{};
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    ClearBuffer();
}

// ---- The menu ----

void CSelectionMode::RemoveMarks() {
    PrtRectWrkList1(2);
    PrtSelectedData1(2);
}

// The rectangle goes in the background's colour and a selection taken out
// of the drawing too: whatever they crossed has lost those pixels, so the
// window is painted afresh from the drawing once the item is done.
void CSelectionMode::RepaintAfterItem() { DspRedraw(); }

// The selection out of the drawing, recorded as removed in a new undo
// step: false, nothing changed, when the step could not be recorded.
bool CSelectionMode::TakeOut() {
    CUndoStep taken;
    taken.AddBlock(CUndoStep::kReplaces, 1);
    if (!taken.Open()) {
        RefuseBeep();
        return false;
    }
    PrtWrkList1(CDraw::BkColor);
    RemoveDataFromList();
    return true;
}

int CSelectionMode::OnPopup(unsigned id) {
    switch (id) {
        case kCopy:
        case kMove:
        case kRotate:
        case kDelete:
        case kClear: break;
        case kMakeObject:
        case kReleaseObjects:
            // Offered with the object commands only.
            if (!ObjectSelection().Filled()) {
                if (g_mode.state == kSelected) RefuseBeep();
                return 0;
            }
            return ObjectItem(id);
        default: return 0;
    }
    if (g_mode.state != kSelected) return 0;
    if (ExistData() != 1) {
        g_mode.state = kIdle;
        return 0;
    }
    if (id == kClear) {
        RemoveMarks();
        PrtWrkList1(static_cast<unsigned long>(-1));
        Finish();
        RepaintAfterItem();
        return 1;
    }
    if (id == kDelete) {
        RemoveMarks();
        if (!TakeOut()) {
            PrtWrkList1(static_cast<unsigned long>(-1));
        }
        Finish();
        RepaintAfterItem();
        return 1;
    }
    GetCenter1(&g_mode.pivot);
    RemoveMarks();
    if (id == kCopy) {
        PrtWrkList1(static_cast<unsigned long>(-1));
        g_mode.pending = kPendingCopy;
    } else {
        if (!TakeOut()) {
            PrtWrkList1(static_cast<unsigned long>(-1));
            Finish();
            RepaintAfterItem();
            return 1;
        }
        g_mode.removed = true;
        g_mode.pending = id == kMove ? kPendingMove : kPendingRotate;
        if (id == kRotate) {
            g_mode.rotation = LINE{};
            g_mode.rotation.header.group = static_cast<int16_t>(GetSelectedGroup());
            g_mode.rotation.x1 = g_mode.rotation.x2 = g_mode.pivot.x;
            g_mode.rotation.y1 = g_mode.rotation.y2 = g_mode.pivot.y;
            g_mode.angle = 0;
        }
    }
    // No drag image is on the window yet: the repaint takes nothing of the
    // drag away.
    RepaintAfterItem();
    g_mode.state = kDragging;
    // The drag holds the mouse: a repaint then tells the next move that no
    // image is on the window.
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = g_mode.pivot;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

// The selection made one block, or every element of the window released
// into single figures, through the object commands; the mode then waits
// for a new window with an empty buffer.
int CSelectionMode::ObjectItem(unsigned id) {
    if (g_mode.state != kSelected) return 0;
    if (ExistData() != 1) {
        g_mode.state = kIdle;
        return 0;
    }
    RemoveMarks();
    if (id == kMakeObject) {
        ObjectSelection().make_object();
    } else {
        // The window's corners, kept in group 0, in the selection's group
        // without its turn: the release turns each figure by its own group.
        const int group = GetSelectedGroup();
        const DPT w1 = ToWindow(g_mode.corner1, 0), w2 = ToWindow(g_mode.corner2, 0);
        DPT first = ToBase(w1.x, w1.y, group, true), second = ToBase(w2.x, w2.y, group, true);
        PrtWrkList1(static_cast<unsigned long>(-1));
        ObjectSelection().release_in_rect(&first, &second);
    }
    Finish();
    RepaintAfterItem();
    return 1;
}

// ---- Repaint, cancel ----

int CSelectionMode::Redraw(CDC* dc) {
    if (g_mode.state != kSelected || ExistData() != 1) return 1;
    if (dc != nullptr) {
        PrtSelectedData1(dc, 1);
        PrtRectWrkList1(dc, 4);
    } else {
        PrtSelectedData1(1);
        PrtRectWrkList1(4);
    }
    return 1;
}

int CSelectionMode::Cancel() {
    if (g_mode.state == kIdle && WindowOpen()) DropWindow();
    if (g_mode.state == kDragging) {
        Abort();
    } else if (g_mode.state == kSelected) {
        // The rectangle and the marks go by a paint of the window afresh:
        // painted over in the background's colour, the rectangle would
        // wipe the figures its sides lie on.
        const bool shown = ExistData() == 1;
        Finish();
        if (shown) DspRedraw();
    }
    if (g_mode.state == kStart) g_mode.state = kIdle;
    return 1;
}

int CSelectionMode::Release() { return Cancel(); }
