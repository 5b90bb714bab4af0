// The gestures that mean the same under every command, taken before the
// running command sees the click:
// - touch layer (Ctrl+Shift+right click, or the next click once a module
//   armed it): the picked figure's layer is shown, hidden or shown only;
// - touch attribute (Ctrl+Shift+left click, or the next click once armed):
//   chosen attributes of the picked figure become the current pen's;
// - Shift+right click repaints, Ctrl+right click resets the command;
// - cursor snap (Ctrl+Shift while moving): the pointer jumps onto the
//   nearest snap point;
// - the selection conditions, set (345) and switched off (346).
// InstallPickHooks puts them into the dispatcher's services.
#pragma once

#include <string>

#include "platform/wnd.h"

class CPickHooks {
public:
    // Each answers 1 when the click is consumed (the module does not see it).
    static int LeftClickHook(unsigned flags, int x, int y);
    static int RightClickHook(CWnd* window, unsigned flags, int x, int y);
    // 1 when a figure was picked; the dialog may have run all the same.
    static int TouchLayer(int x, int y);
    // 1 when a figure was picked and the dialog ran.
    static int TouchAttribute(int x, int y);
    // 1 when the pointer was moved onto a snap point.
    static int CursorSnap(int x, int y);
    // 345 runs the selection-condition dialog, 346 switches the conditions
    // off and keeps the element-kind switch and the lists. 1.
    static int SelectCondition(int id);

    // The layer of the last touch-layer pick, offered when a click hits no
    // figure; kept for the life of the process.
    static int touch_layer_last;

    // Moving the pointer is not possible in a native Wayland session; there
    // cursor snap does nothing.
    static bool IsNativeWayland(const std::string& platformName);
    // The windowing system's name as the tests want it; empty: the real one.
    static std::string platform_name_for_testing;
};

// Puts the pick hooks, cursor snap and the selection conditions into the
// mode dispatcher's services (called once the services are reset at start).
void InstallPickHooks();
