// The rotate move and copy: window, base point, the free turn that follows
// the mouse or the dialog's angle and count, and the commit of the turned
// selection as one undo step.
#include "select/rotate_command.h"

#include <array>
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "PenSpec/PenSpec.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "shared/module_record.h"
#include "shared/selection_window.h"
#include "shared/window_band.h"
#include "shared/white_dialog.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"
#include "platform/wnd.h"

using namespace command_shared;
using namespace rotate_command;

namespace {

using korvo_math::kPi;
constexpr double kFullTurn = 2 * korvo_math::kPi;
constexpr double kAxisLock = 5.0;  // pixels
constexpr unsigned kShiftFlag = 4;  // also the router's mark of the border zone

struct RotateState {
    int step = kStepCorner1;
    int command = kMove;
    uint8_t exclusion = 0;
    DPT corner1{};
    // The free turn's line from the base point to the cursor, base
    // coordinates of the selection's group.
    LINE line{};
    double angle = 0;
    DPT base{};  // parameter mode's base point
    unsigned flags = 0;
    int x = 0;
    int y = 0;
};
RotateState g_state;
// The parameter mode lasts for the program run.
uint8_t g_parameter = 0;

RotateHooks g_hooks;

bool Held() { return CZemInfo::ms.state == 1; }

// The window's band, the exclusion's rectangle, the free turn's image (its
// line and block 2) and the base point's mark: one set with the band that
// the selection window draws.
CFeedback& Shown() { return window_band::Shown(); }
// The free turn's image in the set.
constexpr int kTurnImage = 1;

void HideRotateDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
}

// A dialog record the module can use: the whole payload, finite numbers.
bool ParametersSound(const DDE_BUF& record, ROTATE_PARAM* out) {
    return FinitePayload(record, out, [](const ROTATE_PARAM& q) { return std::array{q.centre.x, q.centre.y, q.angle}; });
}

}  // namespace

RotateHooks& RotateDialogHooks() { return g_hooks; }
void ResetRotateHooks() { g_hooks = RotateHooks{}; }

int rotate_command::Step() { return g_state.step; }
bool rotate_command::ParameterMode() { return g_parameter != 0; }
CFeedback& CRotateCommand::Feedback() { return Shown(); }

struct CRotateCommand::Steps {
    // The selection's frame and marks: mode 4 shows them, 2 takes them off.
    // They are drawn over the drawing in colours of their own, and a side
    // of the frame may lie on a figure that is not selected: they come off
    // by a paint of the window afresh, which shows the selection in its
    // own colours again and whatever they lay on.
    static void FrameAndMarks(CRotateCommand& m, int mode) {
        if (mode == 4) {
            m.PrtSelectedData1(1);
            if (!g_state.exclusion) m.PrtRectWrkList1(4);
            return;
        }
        m.DspRedraw();
    }

    static void ShowBaseMark(CRotateCommand& m) { Shown().Mark(g_state.base, m.GetSelectedGroup(), 3); }
    static void TakeBaseMarkOff(CRotateCommand& m) { Shown().TakeMarkOff(g_state.base, m.GetSelectedGroup()); }

    // The free turn's line and block 2, inverted.
    static void ShowImage(CRotateCommand& m) {
        CZemInfo zem;
        LINE shown = g_state.line;
        zem.BasToDspLine(&g_state.line, &shown);
        {
            CClientDC dc(DrawingWindow());
            dc.SetROP2(R2_NOT);
            CDraw(&dc).Line(&shown);
            m.DragWrkList(&dc);
        }
        Shown().Drawn(
            [shown](CDC* dc) {
                CDraw(dc).Line(&shown);
                CDrawData().DragWrkList(dc);
            },
            CFeedback::kBand, kTurnImage);
    }

    static void TakeImageOff(CRotateCommand&) { Shown().TakeFigureOff(kTurnImage); }

    // One step of the free turn towards the cursor: the angle from the
    // window points (locked to the axes near them), block 2 turned by it.
    static void Drag(CRotateCommand& m) {
        if ((g_state.flags & kShiftFlag) != 0) return;
        TakeImageOff(m);
        CZemInfo zem;
        LINE shown = g_state.line;
        zem.BasToDspLine(&g_state.line, &shown);
        shown.x2 = g_state.x;
        shown.y2 = g_state.y;
        if (std::fabs(shown.x2 - shown.x1) <= kAxisLock) shown.x2 = shown.x1;
        if (std::fabs(shown.y2 - shown.y1) <= kAxisLock) shown.y2 = shown.y1;
        g_state.angle = std::atan2(-(shown.y2 - shown.y1), shown.x2 - shown.x1);
        LINE base = g_state.line;
        zem.DspToBasLine(&shown, &base);
        g_state.line.x2 = base.x2;
        g_state.line.y2 = base.y2;
        DPT centre{g_state.line.x1, g_state.line.y1};
        if (CRotateCommand::RotateSelection(g_state.angle, &centre) != 1) return;
        ShowImage(m);
        CZemInfo::f_dsp.repainted = 0;
    }

    static void FreeBasePoint(CRotateCommand& m) {
        DPT window{static_cast<double>(g_state.x), static_cast<double>(g_state.y)};
        DPT snapped{};
        if (m.Snap(POINT{g_state.x, g_state.y}, &snapped) != -1) window = snapped;
        const int group = m.GetSelectedGroup();
        const DPT p = ToBase(window.x, window.y, group);
        g_state.line = LINE{};
        g_state.line.header.group = static_cast<int16_t>(group);
        g_state.line.header.line_kind = 32;
        g_state.line.x1 = g_state.line.x2 = p.x;
        g_state.line.y1 = g_state.line.y2 = p.y;
        g_state.angle = 0;
        CZemInfo::ms.state = 1;
        CZemInfo::f_dsp.repainted = 1;
    }

    // The click that fixes the free angle: snapped, the angle taken again
    // from base coordinates, the turned selection committed.
    static void ApplyFreehand(CRotateCommand& m) {
        TakeImageOff(m);
        const POINT at{static_cast<LONG>(std::lround(CZemInfo::ms.pt[2].x)),
                       static_cast<LONG>(std::lround(CZemInfo::ms.pt[2].y))};
        DPT snapped{};
        if (m.Snap(at, &snapped) != -1) {
            const DPT p = ToBase(snapped.x, snapped.y, m.GetSelectedGroup());
            g_state.line.x2 = p.x;
            g_state.line.y2 = p.y;
        }
        const double dx = g_state.line.x2 - g_state.line.x1;
        const double dy = g_state.line.y2 - g_state.line.y1;
        if (dx != 0 || dy != 0) g_state.angle = std::atan2(dy, dx);
        DPT centre{g_state.line.x1, g_state.line.y1};
        Commit(m, centre, g_state.angle, 1, false);
        CZemInfo::f_dsp.repainted = 1;
        if (g_state.command == kCopy) {
            // The next drag and click make another copy of the same selection.
            g_state.step = kStepNextCopy;
            return;
        }
        g_state.step = kStepCorner1;
        CZemInfo::ms.state = 0;
        m.ClearBuffer();
    }

    // `count` turns by multiples of `angle` about `centre`, stopping before
    // a full turn, committed as one undo step: a move overwrites the
    // selection's records, a copy adds each turn with new ids. False with a
    // beep, nothing changed, when a turn cannot be made.
    static bool Commit(CRotateCommand& m, DPT centre, double angle, int32_t count, bool pen_attributes) {
        if (g_state.command == kMove) count = 1;
        // A turn by a full turn or more makes nothing.
        if (!std::isfinite(angle) || std::fabs(angle) >= kFullTurn) {
            RefuseBeep();
            return false;
        }
        bool opened = false;
        if (g_state.command == kMove) {
            if (CRotateCommand::RotateSelection(angle, &centre) != 1) {
                RefuseBeep();
                return false;
            }
            // The selection as it was opens the step before the turns
            // change the buffer.
            CUndoStep taken;
            taken.AddBlock(CUndoStep::kReplaces, 1);
            opened = taken.Open();
        }
        for (int32_t i = 1; i <= count; ++i) {
            const double turn = i * angle;
            if (std::fabs(turn) >= kFullTurn) break;
            if (CRotateCommand::RotateSelection(turn, &centre) != 1) {
                RefuseBeep();
                break;
            }
            if (pen_attributes) m.SetAttribute(&CPenSpec::hfig);
            if (g_state.command == kMove) {
                if (m.RenewSelectedData() == 1 && opened) {
                    CUndoStep turned = CUndoStep::Continuing();
                    turned.AddBlock(CUndoStep::kMakes, 2);
                    turned.Commit();
                }
            } else if (m.SaveDataToList() == 1) {
                // The copies of one decide are one step.
                CUndoStep copies = opened ? CUndoStep::Continuing() : CUndoStep();
                copies.AddBlock(CUndoStep::kMakes, 2);
                opened = copies.Commit() || opened;
            }
        }
        g_state.exclusion = 0;
        // The selection's marks and frame, and a move's selection where it
        // was, go by one paint of the window from the drawing as it is now,
        // which also shows the turns: painting them over in the
        // background's colour would wipe the figures they lay on.
        m.DspRedraw();
        return true;
    }

    static void ApplyNumeric(CRotateCommand& m, const ROTATE_PARAM& p, bool pen_attributes) {
        TakeBaseMarkOff(m);
        int32_t count = g_state.command == kMove ? 1 : p.count;
        if (count < 1) count = 1;
        Commit(m, p.centre, p.angle, count, pen_attributes);
        CZemInfo::f_dsp.repainted = 1;
        g_state.step = kStepCorner1;
        CZemInfo::ms.state = 0;
        m.ClearBuffer();
    }

    static void NumericBasePoint(CRotateCommand& m) {
        if (!g_hooks.show_dialog) {
            RefuseBeep();
            return;
        }
        if (g_state.step == kStepParameters) TakeBaseMarkOff(m);
        DPT window{static_cast<double>(g_state.x), static_cast<double>(g_state.y)};
        DPT snapped{};
        if (m.Snap(POINT{g_state.x, g_state.y}, &snapped) != -1) window = snapped;
        g_state.base = ToBase(window.x, window.y, m.GetSelectedGroup());
        g_state.step = kStepParameters;
        ShowBaseMark(m);
        g_hooks.show_dialog(g_state.command, g_state.base);
    }

    static void SecondCorner(CRotateCommand& m) {
        selection_window::Take(m, g_state.x, g_state.y, g_state.flags);
        // An image cannot be turned: it is left where it is.
        if (m.obj.num[kObjBitmap] > 0) m.ReleaseBmpMemory();
        m.obj.num[kObjBitmap] = 0;
        CZemInfo::ms.state = 0;
        CZemInfo::f_dsp.repainted = 1;
        if (m.ExistData() != 1) {
            m.ClearBuffer();
            g_state.step = kStepCorner1;
            return;
        }
        g_state.step = kStepSelection;
        FrameAndMarks(m, 4);
    }

    // The free copies' series ended by the right button.
    static void EndSeries(CRotateCommand& m) {
        TakeImageOff(m);
        CZemInfo::ms.state = 0;
        g_state.step = kStepCorner1;
        m.ClearBuffer();
    }

    static bool ToggleExclusion(CRotateCommand& m) {
        if (g_state.step < kStepSelection || Held()) {
            RefuseBeep();
            return false;
        }
        if (g_state.step > kStepSelection) TakeBaseMarkOff(m);
        g_state.step = kStepSelection;
        if (!g_state.exclusion) {
            g_state.exclusion = 1;
            m.PrtRectWrkList1(2);
            m.PrtSelectedData1(1);
        } else {
            g_state.exclusion = 0;
            m.PrtSelectedData1(1);
            m.PrtRectWrkList1(4);
        }
        return true;
    }

    static void ToggleParameterMode(CRotateCommand& m) {
        if (!g_parameter) {
            if (g_state.step == kStepNextCopy) {
                EndSeries(m);
            } else if (g_state.step >= kStepSelection && Held()) {
                // The free turn's base point goes; the selection stays.
                TakeImageOff(m);
                CZemInfo::ms.state = 0;
            }
            g_parameter = 1;
            return;
        }
        if (g_state.step > kStepSelection) {
            TakeBaseMarkOff(m);
            g_state.step = kStepSelection;
        }
        g_parameter = 0;
        HideRotateDialog();
    }

    static void RightClick(CRotateCommand& m) {
        if (Held() && g_state.step == kStepCorner2) {
            window_band::TakeOff();
            CZemInfo::ms.state = 0;
            g_state.step = kStepCorner1;
            return;
        }
        if (Held() && g_state.step == kStepNextCopy) {
            EndSeries(m);
            return;
        }
        const RotatePopupState state{g_state.command, g_parameter != 0, g_state.exclusion != 0, m.ExistData() == 0};
        if (!g_hooks.popup || g_hooks.popup(g_state.x, g_state.y, state) == 0) m.Cancel();
    }
};

// ---- The contract ----

int CRotateCommand::Start(int id) {
    if (id != kMove && id != kCopy) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    const uint8_t parameter = g_parameter;
    g_state = RotateState{};
    g_parameter = parameter;
    g_state.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    BringMainWindowToFront();
    return 1;
}

int CRotateCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    // The window's corners are never snapped.
    const B_SNAP saved = CZemInfo::b_snap;
    if (g_state.step == kStepCorner1) CZemInfo::b_snap = B_SNAP{};
    g_state.flags = flags;
    g_state.x = x;
    g_state.y = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (!Held()) {
                NavigationSigns(x, y, false, false);
                CZemInfo::f_dsp.repainted = 0;
            } else if (g_state.exclusion) {
                DragRectangle(POINT{x, y});
                Shown().RectangleShown();
            } else if (g_state.step == kStepCorner2) {
                selection_window::Follow(*this, g_state.corner1, x, y);
            } else if (g_state.step >= kStepSelection && !g_parameter) {
                Steps::Drag(*this);
            }
            break;
        case WM_LBUTTONDOWN:
            TakeSignsOff(false);
            if (g_state.exclusion) {
                // The closing click paints the rectangle over; it comes
                // off first, so that nothing is left of it in the set.
                if (Held()) Shown().TakeFigureOff(CFeedback::kRectangle);
                RemoveBuffer(static_cast<int>(flags), POINT{x, y});
            } else if (g_state.step == kStepCorner1) {
                g_state.step = kStepCorner2;
                g_state.corner1 = selection_window::Anchor(x, y);
            } else if (g_state.step == kStepCorner2) {
                Steps::SecondCorner(*this);
            } else if (g_parameter) {
                if (g_state.step == kStepSelection || g_state.step == kStepParameters) Steps::NumericBasePoint(*this);
            } else if (ExistData() != 1) {
                Cancel();
            } else if (Held()) {
                CZemInfo::ms.pt[2] = DPT{static_cast<double>(x), static_cast<double>(y)};
                Steps::ApplyFreehand(*this);
            } else {
                Steps::FreeBasePoint(*this);
            }
            break;
        default:
            TakeSignsOff(false);
            Steps::RightClick(*this);
            break;
    }
    CZemInfo::b_snap = saved;
    return 1;
}

int CRotateCommand::OnPopup(unsigned id) {
    switch (id) {
        case 560:
        case 561:
            g_state.command = id == 560 ? kMove : kCopy;
            CWorkList::data.mode = static_cast<int16_t>(g_state.command);
            return 1;
        case 562: Steps::ToggleParameterMode(*this); return 1;
        case 563: return Cancel();
        case 564: Steps::ToggleExclusion(*this); return 1;
        default: return CommonPopupItem(id, 565, false, g_hooks.start_command);
    }
}

int CRotateCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kReset: return Cancel();
        case kEnd: return Release();
        case kExclusion: Steps::ToggleExclusion(*this); return 1;
        case kShowCentre:
        case kSameAttributes:
        case kPenAttributes: break;
        default: return 0;
    }
    if (ExistData() != 1) {
        g_state.step = kStepCorner1;
        g_state.exclusion = 0;
        return 0;
    }
    ROTATE_PARAM p;
    if (g_state.step != kStepParameters || !g_parameter || !ParametersSound(*record, &p)) {
        RefuseBeep();
        return 0;
    }
    if (record->code == kShowCentre) {
        Steps::TakeBaseMarkOff(*this);
        g_state.base = p.centre;
        Steps::ShowBaseMark(*this);
        return 1;
    }
    // The count and the angle are checked before anything turns: a huge
    // count of a tiny angle would otherwise run on for ever, and a full
    // turn or more makes nothing.
    if ((g_state.command == kCopy && p.count > kMostCopies) || std::fabs(p.angle) >= kFullTurn) {
        RefuseBeep();
        return 0;
    }
    Steps::ApplyNumeric(*this, p, record->code == kPenAttributes);
    return 1;
}

int CRotateCommand::Cancel() {
    TakeSignsOff(false);
    if (g_state.step == kStepCorner2 && Held()) window_band::TakeOff();
    if (g_state.step >= kStepSelection) Steps::TakeImageOff(*this);
    if (g_state.step == kStepParameters) Steps::TakeBaseMarkOff(*this);
    if ((g_state.step == kStepSelection || g_state.step == kStepParameters) && ExistData() == 1) Steps::FrameAndMarks(*this, 2);
    g_state.step = kStepCorner1;
    g_state.exclusion = 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    HideRotateDialog();
    return 1;
}

int CRotateCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CRotateCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    const bool marks = (g_parameter && g_state.step >= kStepSelection) || (!g_parameter && g_state.step == kStepSelection);
    if (marks) PrtSelectedData1(dc, 1);
    if (marks && !g_state.exclusion) PrtRectWrkList1(dc, 4);
    return 1;
}

int CRotateCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = "範囲指定を行ってください。";
    const int step = g_state.step;
    if (g_state.exclusion) {
        guide = "除去する部分を範囲指定してください。";
    } else if (!g_parameter) {
        if (step == kStepSelection && !Held()) guide = "基準点を指定してください。";
        if (step >= kStepSelection && Held()) guide = "マウスを移動して任意の位置で左ボタンを押してください。";
    } else {
        if (step == kStepSelection) guide = "基準点を指定してください。";
        if (step > kStepSelection) guide = "パラメータを入力し「決定」を押してください。";
    }
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CRotateCommand::HideDialog() {
    HideRotateDialog();
    return 1;
}
