// What shows the window layer's windows: the interface a backend carries
// out, and what the layer tells it and lets it ask. The Qt Widgets backend
// (platform/wnd) implements it; without one installed the headless backend
// runs.
#pragma once

#include <memory>
#include <string>

#include "platform/dc.h"
#include "platform/wnd.h"

struct MenuTree;

// The state of one window as the layer keeps it.
struct WindowInfo {
    HWND hwnd = kNoWindow;
    HWND parent = kNoWindow;
    WindowKind kind = WindowKind::kPlain;
    UINT style = 0;
    DWORD exStyle = 0;
    WindowClass windowClass;
    int id = 0;            // control id
    RECT rect{};           // in the parent's client coordinates; the screen for top-level
    std::string text;      // CP932
    bool visible = false;
    bool enabled = true;
    HCURSOR cursor = 0;    // the class cursor
    bool ownsPixels = false;  // a painting root with its own surface
    // Scroll bars, SB_HORZ and SB_VERT.
    int scrollMin[2] = {0, 0};
    int scrollMax[2] = {0, 0};
    int scrollPos[2] = {0, 0};
    bool scrollShown[2] = {false, false};
};

class CWindowBackend {
public:
    virtual ~CWindowBackend() = default;

    // A surface of pixels for a painting root.
    virtual std::unique_ptr<CSurface> NewSurface(int width, int height, COLORREF fill) = 0;

    // The layer's state changed; the backend mirrors it.
    virtual void WindowCreated(const WindowInfo& info) = 0;
    virtual void WindowDestroyed(HWND window) = 0;
    virtual void WindowChanged(const WindowInfo& info) = 0;  // rect, text, visible, enabled
    virtual void FocusChanged(HWND window) = 0;
    // A top-level window was brought to the front.
    virtual void WindowRaised(HWND /*window*/) {}
    virtual void CursorShown(HCURSOR cursor) = 0;
    virtual bool MovePointer(int x, int y) = 0;

    // The pixels of a root changed (client DC drawing or a paint).
    virtual void Present(HWND root) = 0;

    // Loop services. Wake: something was posted or a timer changed, the
    // layer wants DispatchPendingMessages called soon from the loop.
    virtual void Wake() = 0;
    // Lets native events through once: all of them, or (input false) only
    // those that show windows and their pixels, none that run a handler.
    virtual void ProcessNativeEvents(bool input) = 0;
    // Runs the native loop until `done`; DispatchPendingMessages is called
    // from it whenever something is waiting. Answers false when nothing can
    // arrive any more.
    virtual bool RunUntil(const std::function<bool()>& done) = 0;
    // The windows shown and the pixels presented are to reach the screen
    // now (ShowOnScreenNow): native events that show them go through,
    // input does not.
    virtual void ShowOnScreen() {}
    // A descriptor was watched or given up (WatchDescriptor): a backend with
    // a native loop wakes when it can be read.
    virtual void DescriptorWatched(int /*fd*/, bool /*watched*/) {}

    // Menus (menu.h). The window's menu bar was set, removed or must be
    // shown anew (GetMenu, ReadMenu); a popup is to be shown at a screen
    // point for `owner` (a chosen item goes to NotifyPopupMenuChosen, a
    // dismissal to NotifyPopupMenuEnded); the open popup is to be closed.
    virtual void MenuChanged(HWND /*window*/) {}
    virtual void PopupMenu(const MenuTree& /*menu*/, POINT /*screen*/, HWND /*owner*/) {}
    virtual void PopupMenuEnded() {}

    // The screen's size in pixels (GetDeviceCaps).
    virtual SIZE ScreenSize() const { return SIZE{kHeadlessScreenWidth, kHeadlessScreenHeight}; }
    // The window system's clipboard, for a backend that has one (else the
    // layer keeps the clipboard to itself). Put with null empties it; Get
    // answers false when it holds no image, and with null only asks.
    virtual bool HasClipboard() const { return false; }
    virtual void PutClipboardImage(const PixelImage* /*image*/) {}
    virtual bool GetClipboardImage(PixelImage* /*image*/) const { return false; }

    // Frames (frame.h). The layer made `child` the active MDI child of
    // `client`; it maximised, minimised or restored an MDI child (SIZE_
    // kinds). What the native decorations add around a window's client
    // area (an MDI child's title bar and borders), for the layer's
    // arranging of MDI children.
    virtual void MdiChildActivated(HWND /*client*/, HWND /*child*/) {}
    virtual void MdiChildStateSet(HWND /*child*/, UINT /*sizeKind*/) {}
    virtual RECT NonClientMargins(HWND /*window*/) const { return RECT{0, 0, 0, 0}; }
};

// Installs the backend (the layer does not own it); null goes back to the
// headless one. Windows must not exist while backends change.
void SetWindowBackend(CWindowBackend* backend);
CWindowBackend* GetWindowBackend();

// What the backend reads and reports.
const WindowInfo* FindWindowInfo(HWND window);
// The root whose surface holds the window's pixels, and the window's
// client origin in it.
HWND PaintingRoot(HWND window, POINT* originInRoot);
CSurface* RootSurface(HWND root);
// The native window was resized or moved by the user or the window system:
// the layer updates its state and queues WM_SIZE / WM_MOVE (and a repaint).
void NotifyWindowResized(HWND window, int width, int height);
void NotifyWindowMoved(HWND window, int x, int y);
// The window system asks to close a window: WM_CLOSE is queued.
void NotifyCloseRequested(HWND window);
// The window system gave the window the keyboard focus (a click); the
// layer's focus follows from the loop.
void NotifyFocusGained(HWND window);
// Input from the window system, queued like posted messages (the message
// carries Win32 parameters; `pt` is the screen point).
void PostInputMessage(const MSG& msg);
// Whether the layer is inside Sleep (the backend runs no handler then).
bool InsideSleep();

// The backend that runs while none is installed: windows are state only,
// surfaces record what is drawn on them, and a wait dispatches the layer's
// own messages, timers and watched descriptors. Tests that count what the
// layer asks of its backend derive from it.
class CHeadlessBackend : public CWindowBackend {
public:
    std::unique_ptr<CSurface> NewSurface(int width, int height, COLORREF fill) override;
    void WindowCreated(const WindowInfo&) override {}
    void WindowDestroyed(HWND) override {}
    void WindowChanged(const WindowInfo&) override {}
    void FocusChanged(HWND) override {}
    void CursorShown(HCURSOR) override {}
    bool MovePointer(int, int) override { return false; }
    void Present(HWND) override {}
    void Wake() override {}
    void ProcessNativeEvents(bool) override {}
    bool RunUntil(const std::function<bool()>& done) override;
};
