// The drawing window: the child window that fills a drawing's child frame.
// Every mouse event of every command enters the program here. The window
// turns the mouse, wheel and scroll-bar messages into calls of the program's
// mode dispatcher, and hands the commands that reach it to the command
// router.
//
// What the window needs of the rest of the program (the dispatcher, the view
// state, the display list's pan, the guide, the drawing swap) it reaches
// through one host object, CDrawWndHost, installed process-wide with
// CDrawWnd::SetHost. The host's defaults do nothing, so the window runs and
// is tested before the dispatcher exists; the program installs the real one.
#pragma once

#include "platform/wnd.h"

class CDrawWnd;

// What the drawing window asks of the program. One host serves every
// drawing window of the process, as the dispatcher and the view state are
// process-wide.
class CDrawWndHost {
public:
    virtual ~CDrawWndHost() = default;

    // The dispatcher: start command `id` (333 zoom window, 329 one zoom step
    // larger, 330 one step smaller), and a mouse event: `message` 512 move,
    // 513 left click, 516 right click; `flags` the MK_ bits of the message;
    // x, y client pixels of `window`.
    virtual void StartCommand(int id) { (void)id; }
    virtual void OnMouse(CDrawWnd* window, UINT message, UINT flags, int x, int y) {
        (void)window, (void)message, (void)flags, (void)x, (void)y;
    }
    // A menu, accelerator or tool-button command that reached the window.
    virtual void RouteCommand(UINT id) { (void)id; }

    // The running command holds its first point (the input state byte).
    virtual bool FirstPointHeld() const { return false; }
    // The screen was painted afresh and shows no rubber band (the
    // fresh-screen flag).
    virtual bool ScreenFresh() const { return false; }
    // The middle button's press: where the pan by moves starts.
    virtual void SetPanAnchor(int x, int y) { (void)x, (void)y; }
    // Whether `window` is the drawing table's current drawing window.
    virtual bool IsCurrentDrawingWindow(HWND window) const {
        (void)window;
        return true;
    }
    // The mouse moved over a drawing window that is not the current one.
    virtual void DragIntoWindow(CDrawWnd* window, UINT flags, int x, int y) {
        (void)window, (void)flags, (void)x, (void)y;
    }

    // The view: its offset in pixels (bar SB_HORZ x, SB_VERT y), and a pan
    // by (dx, dy) that adds to the offset and repaints.
    virtual double ViewOffset(int bar) const {
        (void)bar;
        return 0.0;
    }
    virtual void Pan(double dx, double dy) { (void)dx, (void)dy; }

    // Settings of the drawing table: the background (white, else black),
    // whether drawing windows show scroll bars, the paper's size in whole
    // millimetres (the scroll ranges are ± these numbers).
    virtual bool WhiteBackground() const { return true; }
    virtual bool ShowsScrollBars() const { return false; }
    virtual int PaperWidth() const { return 0; }
    virtual int PaperHeight() const { return 0; }

    // The rest of the window's life, carried out by the program: after the
    // window was made and its scroll bars set up (view and window table),
    // every message before the window sees it (the guide), a new client
    // size (not called for an empty one), and the paint.
    virtual void Created(CDrawWnd* window) { (void)window; }
    virtual void PreTranslate(CDrawWnd* window, MSG* msg) { (void)window, (void)msg; }
    virtual void Resized(CDrawWnd* window, UINT type, int width, int height) {
        (void)window, (void)type, (void)width, (void)height;
    }
    virtual void Paint(CDrawWnd* window, CPaintDC* dc) { (void)window, (void)dc; }
};

class CDrawWnd : public CWnd {
public:
    // The cursor of the middle-button pan (a cursor resource).
    static constexpr UINT kPanCursor = 395;

    // Installs the host of every drawing window; null gives back the one
    // that does nothing. The host is not owned.
    static void SetHost(CDrawWndHost* host);
    static CDrawWndHost& Host();

    // The button state shared by all drawing windows: a left press waiting
    // for its release and its point; the two-button zoom, where it began
    // and where its left button was released.
    struct InputState {
        bool lbuttonDown = false;
        CPoint lbuttonPt;
        bool chordOn = false;
        CPoint chordStart;
        CPoint chordEnd;
    };
    static const InputState& Input();
    // Back to no button held (the program's start, and tests).
    static void ResetInput();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnMButtonUp(UINT flags, CPoint point);
    void OnMButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnSize(UINT type, int width, int height);
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnPaint();
    void OnDrawingCommand(UINT id);

    // A scroll-bar message: `message` WM_HSCROLL or WM_VSCROLL, `code` the
    // SB_ code, `position` the thumb as a signed 16-bit number. The line
    // buttons move the view by 1/40 of the client width or height, the page
    // areas by 1/5, a released thumb to its position; the thumb then shows
    // the new offset. Tracking, top, bottom and end moves nothing.
    void ScrollView(UINT message, UINT code, int position);

private:
    // Both buttons down: the two-button zoom starts at `point`.
    void StartChord(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()
};
