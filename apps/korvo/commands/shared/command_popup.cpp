/*
 * Shows a command's right-button menu on the drawing window and starts commands through the mode
 * dispatcher.
 */
#include "shared/command_popup.h"

#include "mode_dispatcher.h"
#include "zeminfo/zeminfo.h"

int TrackCommandPopup(UINT menu, int x, int y, const std::function<void(CMenu& popup)>& prepare) {
    const HWND owner = CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.window : 0;
    if (owner == 0) return 0;
    CMenu bar;
    if (!bar.LoadMenu(menu)) return 0;
    CMenu* popup = bar.GetSubMenu(0);
    if (popup == nullptr) return 0;
    // The menu is loaded anew on each call, so checks and greying set here last for this showing
    // only.
    if (prepare) prepare(*popup);
    POINT at{x, y};
    ClientToScreen(owner, &at);
    return popup->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, CWnd::FromHandle(owner)) ? 1 : 0;
}

void StartInterruptCommand(int id) {
    CModeDispatcher dispatcher;
    dispatcher.StartCommand(id);
}
