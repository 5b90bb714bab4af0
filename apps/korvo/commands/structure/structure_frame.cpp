/*
 * Carries out the event steps that the structure commands share: starting and ending a command,
 * keeping pens in step, picking by a window, showing menus and guiding the cursor.
 * CZemInfo::ms.state ties them together: BeginCommand and CloseWindow set it to 0, BeginWindow
 * sets it to 1, and HoverGuide reads it to decide what to show. A window pick runs BeginWindow,
 * then DragWindow per move, then EndWindow, or CloseWindow when the screen is to be left alone.
 * Menus go through the file's single set of hooks.
 */
#include "structure/structure_frame.h"

#include <algorithm>
#include <cstring>

#include "PenSpec/PenSpec.h"
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "viewset/viewset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {
// Empty until bound, and emptied again by ResetStructureHooks.
StructureHooks g_hooks;
// One band serves every module, so a single window rectangle can be tracked at a time.
CFeedback g_window_band;
}  // namespace

namespace structure_frame {
CFeedback& WindowFeedback() { return g_window_band; }
}  // namespace structure_frame

StructureHooks& StructureFrameHooks() { return g_hooks; }
void ResetStructureHooks() { g_hooks = StructureHooks{}; }

namespace structure_frame {

void BeginCommand(int id) {
    // A 1 left over from an open window would make HoverGuide stay silent for kHoverPlain.
    CZemInfo::ms.state = 0;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
}

void EndCommand() { command_shared::EndCommand(false); }

void SyncPen(ModulePen& pen, int code, const char* name, bool running, H_FIG* finish, int finish_min_width) {
    SyncModulePen(pen, code, name, running);
    if (finish == nullptr || code == -1) return;
    // The finish lines follow the pen bar as the module pen does, by the
    // pen assigned to them, without making that pen current.
    ModulePen second{*finish, pen.saved};
    // Code 0 is passed on as 1 for the finish pen; other codes go through unchanged.
    SyncModulePen(second, code == 0 ? 1 : code, "仕上げ線", running);
    *finish = second.attributes;
    // Applied after the sync, so a thinner width from the pen bar is raised again: a minimum of 3
    // turns width 1 into 3 and leaves 5 alone. The minimum must fit in eight bits.
    if (finish_min_width > 0 && finish->line_width < finish_min_width) {
        finish->line_width = static_cast<uint8_t>(finish_min_width);
    }
}

void BeginWindow(PickWindow& window, POINT at, int group) {
    window.open = 1;
    CZemInfo::ms.state = 1;
    const DPT shown{static_cast<double>(at.x), static_cast<double>(at.y)};
    // Both points start at the click, an empty rectangle in window coordinates, whereas
    // window.first holds the same corner in base coordinates.
    CZemInfo::ms.pt[0] = shown;
    CZemInfo::ms.pt[1] = shown;
    window.first = WindowCorner(at, group);
}

void DragWindow(CDrawData&, PickWindow& window, POINT at, int group) {
    CFeedback& band = WindowFeedback();
    band.TakeOff(CFeedback::kBand);
    // Recomputed on each move, because the corner's window position changes when the view scrolls.
    const DPT corner = ToWindow(window.first, group, true);
    const DPT now{static_cast<double>(at.x), static_cast<double>(at.y)};
    // The repaint's own take-off of a drag (CDrawData::EraseDragObject)
    // finds the rectangle here.
    CZemInfo::ms.pt[0] = corner;
    CZemInfo::ms.pt[1] = now;
    // The lambda holds copies of both corners, so the figure does not depend on this call's
    // locals.
    band.Figure([corner, now](CDraw& draw) { draw.RectFig(static_cast<LONG>(CDraw::AgColor), &corner, &now); },
                CFeedback::kBand);
}

DPT WindowCorner(POINT at, int group) {
    // The group and the last flag must match those of ToWindow in DragWindow, or the corner would
    // not map back to the point clicked.
    return ToBase(static_cast<double>(at.x), static_cast<double>(at.y), group, true);
}

int EndWindow(PickWindow& window) {
    // A repeated call stops here, so the inverting rectangle is not drawn back onto the screen.
    if (window.open != 1) return 0;
    WindowFeedback().TakeOff(CFeedback::kBand);
    CloseWindow(window);
    return 1;
}

void CloseWindow(PickWindow& window) {
    window.open = 0;
    CZemInfo::ms.state = 0;
}

void OrderCorners(DPT* first, DPT* second) {
    // Both corners are copied first because the first store would otherwise overwrite values the
    // second needs. (5, 1) and (2, 7) become (2, 1) and (5, 7).
    const DPT a = *first, b = *second;
    *first = DPT{std::min(a.x, b.x), std::min(a.y, b.y)};
    *second = DPT{std::max(a.x, b.x), std::max(a.y, b.y)};
}

int ShowPopup(unsigned menu, POINT at, int checked_position, std::initializer_list<unsigned> greyed) {
    // Calling an empty std::function throws, so a missing hook answers 0 as a menu not shown.
    if (!g_hooks.popup) return 0;
    StructurePopup popup;
    popup.menu = menu;
    popup.x = at.x;
    popup.y = at.y;
    popup.checked_position = checked_position;
    popup.greyed.assign(greyed.begin(), greyed.end());
    return g_hooks.popup(popup);
}

int CommonPopupItem(unsigned id, unsigned pen_item) {
    return command_shared::CommonPopupItem(id, pen_item, false, g_hooks.start_command);
}

int HoverGuide(HoverKind kind, POINT at, bool drag_step) {
    switch (kind) {
        case kHoverPlain:
        case kHoverSymbols: {
            // The one path that answers 0.
            if (kind == kHoverPlain && CZemInfo::ms.state == 1) return 0;
            MSG_NAVI navi{};
            navi.x = at.x;
            navi.y = at.y;
            if (CNavigate::Seek(&navi) == 1) {
                CNavigate::PrtMessage(&navi);
            } else if (kind == kHoverPlain || CZemInfo::ms.state == 0) {
                // With nothing found, the plain guide clears its message here, but the symbols
                // guide does so only in state 0.
                CNavigate::UnPrtMessage();
            }
            return 1;
        }
        case kHoverDragSign: {
            CClientDC dc(DrawingWindow());
            // R2_NOT inverts the pixels under the pen, so drawing the same sign again restores
            // them. The old sign must therefore go before a new one is drawn.
            dc.SetROP2(R2_NOT);
            if (drag_step) CNavigate::TakeSignsOff(&dc);
            MSG_NAVI navi{};
            navi.x = at.x;
            navi.y = at.y;
            if (CNavigate::Seek(&navi) == 1) {
                CNavigate::PrtMessage(&navi);
                if (drag_step) {
                    CNavigate::PrtSign(&dc);
                    // Notes that a sign has been drawn since the last repaint, so it still needs
                    // taking off.
                    CZemInfo::f_dsp.repainted = 0;
                }
            } else {
                if (CZemInfo::ms.state == 0) CNavigate::UnPrtMessage();
                CNavigate::buf_navi = MSG_NAVI{};
            }
            // The guide buffer outlives the call only when a point was found in the drag step, the
            // case in which a sign was drawn.
            if (!drag_step) CNavigate::buf_navi = MSG_NAVI{};
            return 1;
        }
        case kHoverPointSign:
            NavigationSigns(at.x, at.y, true, CZemInfo::ms.state != 0);
            CZemInfo::f_dsp.repainted = 0;
            return 1;
    }
    // Reached only by a value outside HoverKind.
    return 1;
}

void EraseGuideSign(bool cross) {
    // The guide takes off what it knows is shown; the cursor point the
    // display list keeps is forgotten with the cross.
    TakeSignsOff(cross);
    // Cleared after the take-off; without the cross, both display list records stay as they are.
    if (cross) {
        CDisplayList::sgn_navi.sign_a = 0;
        CDisplayList::sgn_navi.sign_b = 0;
    }
}

OBJ_NO PickCounts(int kind, long count) {
    OBJ_NO counts{};
    // A kind out of range leaves every count at zero, and a negative count becomes 0 instead of
    // reaching the allocation.
    if (kind >= 0 && kind < kObjKinds) counts.no[kind] = static_cast<int32_t>(std::max(0L, count));
    return counts;
}

}  // namespace structure_frame
