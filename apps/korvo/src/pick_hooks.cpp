/*
 * Picks a figure from the display list and uses its header to change either a layer's state in the
 * live table or the current pen; it also snaps the pointer and serves the selection conditions.
 * The two click hooks look at the armed flags and the modifier keys and pass the click to
 * TouchLayer or TouchAttribute. Both of these clear their flag before they can return, so an armed
 * gesture lasts for one click. The answer travels back through the hook and decides whether the
 * module gets the click.
 */
#include "pick_hooks.h"

#include <QGuiApplication>
#include <QString>

#include "dialogs/layer_switch_dlg.h"
#include "dialogs/select_condition_dlg.h"
#include "dialogs/touch_attr_dlg.h"
#include "dispatcher_services.h"
#include "drawset/drawdata.h"
#include "geomkit/texts.h"
#include "mode_dispatcher.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

// A miss before any pick therefore offers layer 0.
int CPickHooks::touch_layer_last = 0;
std::string CPickHooks::platform_name_for_testing;

namespace {

bool Held(unsigned flags, unsigned key) { return (flags & key) != 0; }
bool ShiftAndControl(unsigned flags) { return Held(flags, MK_SHIFT) && Held(flags, MK_CONTROL); }

// A picked header's group and layer come from the display list's records;
// only numbers the drawing table holds may index it or enter the pen.
bool InGroups(int group) { return group >= 0 && group < CZemInfo::_tbl->head.groups; }
bool InLayers(int layer) { return layer >= 0 && layer < CZemInfo::_tbl->head.layers; }

// The header of the first displayed line, circle or ellipse at the point.
bool PickFigure(CDrawData& d, int x, int y, H_FIG* header) {
    const POINT pt{x, y};
    // The kinds are tried in a fixed order, so a line that is found wins even where a circle lies
    // closer. On a miss the header is left as the caller set it.
    LINE line{};
    if (d.GetNearLine(pt, &line) == 1) {
        *header = line.header;
        return true;
    }
    CIRL circle{};
    if (d.GetNearCircle(pt, &circle) == 1) {
        *header = circle.header;
        return true;
    }
    DAEN ellipse{};
    if (d.GetNearEllipse(pt, &ellipse) == 1) {
        *header = ellipse.header;
        return true;
    }
    return false;
}

// A step of the dispatcher run from inside one of its routers: the outer
// router is still running when the inner dispatcher ends.
template <typename Step>
void OnDispatcher(Step step) {
    const int busy = dispatcher_busy;
    {
        CModeDispatcher d;
        step(d);
    }
    // Restored only after the inner block has destroyed d, so nothing its constructor, step or
    // destructor did to the flag reaches the outer router.
    dispatcher_busy = busy;
}

HWND CurrentWindow() { return CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.window : 0; }

}  // namespace

// Searching at position 0 only makes this a prefix test: "wayland-egl" passes, "xcb" does not.
bool CPickHooks::IsNativeWayland(const std::string& platformName) { return platformName.rfind("wayland", 0) == 0; }

int CPickHooks::LeftClickHook(unsigned flags, int x, int y) {
    CZemInfo zem;
    // With both gestures armed the left button takes the layer first, while the right button takes
    // the attribute first.
    if (zem.TouchedLayer() != 0) return TouchLayer(x, y);
    Services().un_prt_message();
    if (zem.TouchedAttr() != 0 || ShiftAndControl(flags)) return TouchAttribute(x, y);
    return 0;
}

int CPickHooks::RightClickHook(CWnd* window, unsigned flags, int x, int y) {
    CZemInfo zem;
    if (zem.TouchedAttr() != 0) return TouchAttribute(x, y);
    Services().un_prt_message();
    int result = 0;
    const HWND hwnd = window != nullptr ? window->GetSafeHwnd() : 0;
    // A click outside the live drawing's window is consumed, but the gestures below still run.
    if (hwnd == 0 || hwnd != CurrentWindow()) result = 1;
    if (Held(flags, MK_SHIFT) && !Held(flags, MK_CONTROL)) {
        result = 1;
        CDrawData data;
        data.DspRedraw();
        OnDispatcher([](CModeDispatcher& d) { d.Redraw(); });
    }
    if (Held(flags, MK_CONTROL) && !Held(flags, MK_SHIFT)) {
        result = 1;
        OnDispatcher([](CModeDispatcher& d) { d.CancelMode(); });
    }
    if (zem.TouchedLayer() != 0 || ShiftAndControl(flags)) result = TouchLayer(x, y);
    return result;
}

int CPickHooks::TouchLayer(int x, int y) {
    CZemInfo zem;
    zem.ClearTouchLayerFlag();
    CDrawData d;
    H_FIG header{};
    const bool picked = PickFigure(d, x, y, &header);
    // After layer 3 was switched, a click on empty space offers layer 3 again, yet the answer is 0
    // and the module still gets the click.
    const int layer = picked ? header.layer : touch_layer_last;
    if (!InLayers(layer)) {
        // A figure on a layer the table does not hold, or a remembered
        // layer that the drawing now live does not have.
        MessageBeep(static_cast<UINT>(-1));
        return picked ? 1 : 0;
    }
    CLayerSwitchDlg dialog;
    const int state = dialog.DoModal();
    // Any other answer of the dialog leaves both the table and the remembered layer alone.
    if (state == CLayerSwitchDlg::kShown || state == CLayerSwitchDlg::kHidden ||
        state == CLayerSwitchDlg::kShownOnly) {
        touch_layer_last = layer;
        CZemInfo::_tbl->layer[layer].state = static_cast<uint8_t>(state);
        // Comes after the state is stored, so the renewal works from the new state.
        d.RenewList(0, 0);
    }
    return picked ? 1 : 0;
}

int CPickHooks::TouchAttribute(int x, int y) {
    CZemInfo zem;
    zem.ClearTouchAttrFlag();
    CDrawData d;
    // A click on a snap point belongs to the module.
    DPT snapped{};
    // Snap answers -1 when there is no point. The flag is already cleared, so a click on a snap
    // point uses up an armed touch too.
    if (d.Snap(POINT{x, y}, &snapped) != -1) return 0;
    H_FIG picked = CPenSpec::hfig;
    if (!PickFigure(d, x, y, &picked)) return 0;
    CTouchAttrDlg dialog;
    if (dialog.DoModal() != IDOK) return 1;
    const uint8_t* take = CTouchAttrDlg::taken;
    H_FIG& pen = CPenSpec::hfig;
    // An index outside the table is skipped without a message and the other attributes are still
    // taken: with 10 groups, a picked group 12 leaves pen.group as it was.
    if (take[CTouchAttrDlg::kGroup] == 1 && InGroups(picked.group)) pen.group = picked.group;
    if (take[CTouchAttrDlg::kLayer] == 1 && InLayers(picked.layer)) pen.layer = picked.layer;
    if (take[CTouchAttrDlg::kColour] == 1) pen.colour = picked.colour;
    if (take[CTouchAttrDlg::kLineKind] == 1) pen.line_kind = picked.line_kind;
    if (take[CTouchAttrDlg::kLineWidth] == 1) pen.line_width = picked.line_width;
    d.RenewInfo();
    return 1;
}

int CPickHooks::CursorSnap(int x, int y) {
    const std::string platform = !platform_name_for_testing.empty()
                                     ? platform_name_for_testing
                                     : QGuiApplication::platformName().toStdString();
    if (IsNativeWayland(platform)) return 0;
    CDrawData d;
    const POINT pt{x, y};
    DPT at{};
    DPT corner{};
    const int group = d.GetSelectedGroup();
    // A corner of the selected rectangle goes before other snap points. It has to pass through
    // BasToDspPoint under its group, so a group the table does not hold falls through to Snap,
    // whose point is used as it comes.
    if (d.IsSelectedRect(pt, &corner) == 1 && InGroups(group)) {
        PTDT base{};
        base.header.group = static_cast<int16_t>(group);
        base.x = corner.x;
        base.y = corner.y;
        PTDT shown{};
        CZemInfo zem;
        zem.BasToDspPoint(&base, &shown);
        at = DPT{shown.x, shown.y};
    } else if (d.Snap(pt, &at) == -1) {
        return 0;
    }
    // The point is relative to the drawing window, but SetCursorPos wants screen positions: (120,
    // 80) in a client area starting at (300, 200) becomes (420, 280).
    POINT screen{cutup(at.x), cutup(at.y)};
    ClientToScreen(CurrentWindow(), &screen);
    SetCursorPos(screen.x, screen.y);
    return 1;
}

// Any other id changes nothing and still answers 1.
int CPickHooks::SelectCondition(int id) {
    if (id == 345) {
        CSelectConditionDlg dialog;
        dialog.DoModal();
    } else if (id == 346) {
        SELECT_INFO& s = CWorkList::f_select;
        s.mode = 0;
        s.colour_on = 0;
        s.line_kind_on = 0;
        s.group_on = 0;
        s.layer_on = 0;
        s.width_on = 0;
        s.kind_on = 0;
        s.enclose = 0;
    }
    return 1;
}

void InstallPickHooks() {
    // Only these four entries are replaced; the other services stay as they were.
    DispatcherServices& s = Services();
    s.left_click_hook = CPickHooks::LeftClickHook;
    s.right_click_hook = CPickHooks::RightClickHook;
    s.cursor_snap = CPickHooks::CursorSnap;
    s.select_condition = CPickHooks::SelectCondition;
}
