// CModeDispatcher: the one place where commands and events meet the command
// modules.
//
// There is one running command, the current mode, held in the first 16 bits
// of CWorkList::data (0 = the selection mode). A dispatcher object is made
// on the stack by whoever delivers an event (the drawing window, the
// command router, a module's dialog); it keeps nothing between calls. The
// main frame holds one as a member, through which the companion programs'
// records arrive.
//
// StartCommand starts a module's command or carries out the commands the
// dispatcher handles itself (view, zoom, pan, undo, redo, Esc, the reset
// 956, the popup items); the routers hand every later event to the module
// of the current mode. Modules are found in CModuleRegistry: an id whose
// module is not registered is handled as an id outside the table. In mode
// 0 the mouse, popup, redraw, cancel and Esc calls reach the selection
// mode's module (registered under mode 0, started by no command); its
// guide is the dispatcher's own.
//
// While a router runs, dispatcher_busy is 1 (the auto-save timer then saves
// nothing); the destructor of every dispatcher object sets it to 0.
#pragma once

#include "command_module.h"
#include "draw_wnd.h"
#include "module_registry.h"
#include "drawset/drawdata.h"
#include "platform/dc.h"
#include "platform/types.h"
#include "platform/wnd.h"
#include "records/figures.h"

// 1 while a router of the dispatcher runs.
extern int dispatcher_busy;

class CModeDispatcher : public CDrawData {
public:
    // Mouse messages and key flags as the routers take them.
    static constexpr int kMove = 512;
    static constexpr int kLeftClick = 513;
    static constexpr int kRightClick = 516;

    // The guide of the selection mode.
    static const char* const kSelectionGuide;
    // The guide while no drawing window is open (the main frame's default).
    static constexpr const char* kNoDrawingGuide = "コマンドの選択を行ってください。";

    CModeDispatcher();
    ~CModeDispatcher();
    CModeDispatcher(const CModeDispatcher&) = delete;
    CModeDispatcher& operator=(const CModeDispatcher&) = delete;

    // ---- Command start ----

    // Starts command `id` or carries out an inline command. 1.
    int StartCommand(int id);
    // Whether the menus, toolbars and popups offer `id`: 0 for an id whose
    // module is not registered, and for the inline commands whose dialog is
    // not part of the program yet (345, 346, 379-382).
    static int CommandEnabled(int id);

    // ---- Routers ----

    int OnMouse(CWnd* window, int message, unsigned flags, int x, int y);
    int DispatchEvent(int id, DDE_BUF* record);
    // 992 and 996 are acknowledged, 997 and 999 carry a record (read into
    // `record`, 2066 bytes): kind 14 starts its command id (answered),
    // any other kind goes to its module. 0 for any other code.
    int OnPeerMessage(UINT code, HWND sender, long lparam, DDE_BUF* record);
    int Redraw();
    int Redraw(CDC* dc);
    int ShowGuide();
    // The guide alone (the current mode's, else the selection mode's), for
    // a step that ends outside the drawing window: a module's dialog that
    // handed its record to the module and closed.
    int ShowModeGuide();
    int ReleaseMode();
    int CancelMode();
    int OnPopup(int id);
    int HideAllDialogs();

    // ---- Steps of the routers ----

    int ZoomWindow(int message, int x, int y);
    int PanView(int id);
    int TrackPointer(CWnd* window, unsigned flags, int x, int y);
    int ForwardButton(int id);

    // ---- The zoom-window gesture (one per process) ----

    static int zoom_open;
    static DPT zoom_anchor;
    static DPT zoom_corner;

    // The id by which the routers choose the module; the current command
    // when the object was made; the client point of the last mouse event.
    int mode = 0;
    int command = 0;
    int mouse_x = 0;
    int mouse_y = 0;

private:
    // The current mode's feedback set taken off the screen (found by the
    // router's `route`).
    void TakeFeedbackOff(ModuleRoute route) const;
    // The drawing table's current drawing window; 0 without one.
    static HWND CurrentWindow();
    // The navigation sign's point (the two int32 at the end of its record),
    // and the record cleared.
    static POINT SignPoint();
    static void ClearSign();
};

// The drawing window's host on the dispatcher: every mouse event and the
// commands the window starts go to a dispatcher made for the call; the
// window reads the input state from the shared drawing state.
class CDispatcherHost : public CDrawWndHost {
public:
    void StartCommand(int id) override;
    void OnMouse(CDrawWnd* window, UINT message, UINT flags, int x, int y) override;
    bool FirstPointHeld() const override;
    bool ScreenFresh() const override;
    void SetPanAnchor(int x, int y) override;
    bool IsCurrentDrawingWindow(HWND window) const override;

    // The drawing window's life on the drawing table, the window records
    // and the live drawing (defined with the child frame).
    void RouteCommand(UINT id) override;
    void DragIntoWindow(CDrawWnd* window, UINT flags, int x, int y) override;
    double ViewOffset(int bar) const override;
    void Pan(double dx, double dy) override;
    bool WhiteBackground() const override;
    bool ShowsScrollBars() const override;
    int PaperWidth() const override;
    int PaperHeight() const override;
    void Created(CDrawWnd* window) override;
    void PreTranslate(CDrawWnd* window, MSG* msg) override;
    void Resized(CDrawWnd* window, UINT type, int width, int height) override;
    void Paint(CDrawWnd* window, CPaintDC* dc) override;
};
