// What the core libraries ask of a window besides drawing on it: the size of
// its client area, its scroll bars and a repaint.
//
// The window layer installs a hook that carries the requests out. Without
// one (headless programs and tests) the client area is the surface bound to
// the window (SetWindowSurface, dc.h), and the scroll-bar and repaint
// requests are kept in a record that tests read.
#pragma once

#include <functional>
#include <vector>

#include "platform/types.h"

// Scroll bars.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

struct WindowRequest {
    enum class Kind { kScrollRange, kScrollPos, kInvalidate };
    Kind kind = Kind::kInvalidate;
    HWND window = kNoWindow;
    int bar = SB_HORZ;   // scroll requests
    int first = 0;       // range minimum, or the position
    int second = 0;      // range maximum
    RECT rect{};         // invalidate: the rectangle, the whole client area when `whole`
    bool whole = false;
    BOOL flag = FALSE;   // redraw (scroll requests) or erase (invalidate)
};

using WindowRequestHook = std::function<void(const WindowRequest&)>;
// Installs the hook; an empty function goes back to the headless record.
void SetWindowRequestHook(WindowRequestHook hook);

// The client rectangle: left and top 0, right and bottom the width and
// height of the window's surface; all 0 and FALSE without a surface.
BOOL GetClientRect(HWND window, RECT* rect);
void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
void SetScrollPos(HWND window, int bar, int position, BOOL redraw);
// A null rectangle asks for the whole client area.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);

// The requests of a headless run, oldest first (the latest 4096).
std::vector<WindowRequest> WindowRequests();
void ClearWindowRequests();
