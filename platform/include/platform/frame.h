// Frames: the main frame of a program (CFrameWnd, CMDIFrameWnd with its MDI
// client) and the MDI child frames inside it (CMDIChildWnd), the MDI
// messages, command routing along the frames, and files dropped on a window.
//
// Qt-free, like the rest of the window layer: the layer keeps which child is
// active, their order and their places; the Qt backend shows a frame as a
// QMainWindow, the MDI client as a QMdiArea and a child frame as a
// QMdiSubWindow, and reports back what the user does there.
//
// Routing: WM_COMMAND at the main frame goes to the active child frame's
// OnCmdMsg (whose default offers it to the child's view, child id
// AFX_IDW_PANE_FIRST, first), then to the main frame's own map, then to the
// application. Handler queries (OnCmdMsg with AFX_CMDHANDLERINFO, used to
// enable menu items and buttons) follow the same route.
//
// A frame object can be made without a window (a temporary on the stack
// that routes a command): nothing in it needs a window until Create.
//
// Single-document frames: a CFrameWnd can hold several views of one
// document, one of them active and in the pane (the others hidden);
// SwitchView hands the pane from one view to another. A form view
// (CFormView) is a view made of a dialog template's controls, whose
// commands and notifications reach the view's own map; its control
// rectangles are where a program lays child windows (child frames, drawing
// cells) over the form.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/accel.h"
#include "platform/bars.h"
#include "platform/wnd.h"

// MDI messages (sent to the MDI client; the MDI frame passes the ones it
// gets on to its client).
constexpr UINT WM_MDIDESTROY = 0x0221;
constexpr UINT WM_MDIRESTORE = 0x0223;
constexpr UINT WM_MDINEXT = 0x0224;  // wParam: the child to start from (0: the active); lParam != 0: previous
constexpr UINT WM_MDIMAXIMIZE = 0x0225;
constexpr UINT WM_MDITILE = 0x0226;         // wParam: MDITILE_ bits
constexpr UINT WM_MDICASCADE = 0x0227;      // wParam: MDITILE_SKIPDISABLED or 0
constexpr UINT WM_MDIICONARRANGE = 0x0228;
constexpr UINT WM_MDIGETACTIVE = 0x0229;    // answers the active child's id
constexpr UINT MDITILE_VERTICAL = 0x0000;   // side by side, in columns
constexpr UINT MDITILE_HORIZONTAL = 0x0001; // one above the other, in rows
constexpr UINT MDITILE_SKIPDISABLED = 0x0002;

// Handle of a set of dropped files (WM_DROPFILES's wParam); 0 is none.
using HDROP = uint32_t;

#define ON_WM_DROPFILES() \
    {WM_DROPFILES, 0, 0, 0, KORVO_MSG_THUNK(self_->OnDropFiles(static_cast<HDROP>(msg_.wParam)); return 0;)},

class CMDIChildWnd;
class CDialog;
class CDocument;
class CView;

// A frame: a top-level window with a menu, bars along its edges and a pane
// (child id AFX_IDW_PANE_FIRST) that fills the rest of its client area.
class CFrameWnd : public CWnd {
public:
    // Lets the window system choose the place and size.
    static const CRect rectDefault;

    CFrameWnd() = default;

    WindowKind GetWindowKind() const override { return WindowKind::kFrame; }

    // Creates the frame; `menuId` the menu resource shown as its menu bar (0 none).
    BOOL Create(const char* className, const char* windowName, UINT style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, UINT menuId = 0, DWORD exStyle = 0);
    // Creates the frame from resource `resourceId`: the menu, the
    // accelerator table and the title (the string of that id, when there is
    // one) of that id.
    virtual BOOL LoadFrame(UINT resourceId, UINT style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr);
    // Makes the frame's keys the accelerator table `id`; FALSE without one.
    BOOL LoadAccelTable(UINT id);
    // Makes the frame's keys `table` (a resource's or one made at run time,
    // which must outlive its use here); null leaves the frame without keys.
    void SetAccelTable(HACCEL table);
    HACCEL GetAccelTable() const { return accel_.GetSafeHandle(); }

    // The view whose commands are current (null for none); setting it tells
    // the view that loses and the one that gains (OnActivateView) and does
    // not move either.
    CView* GetActiveView() const;
    void SetActiveView(CView* view, BOOL notify = TRUE);
    // The active view's document; null without one.
    CDocument* GetActiveDocument() const;
    // Hands the pane to `view`, a child window of this frame: it takes the
    // pane's id and shows, the view that held the pane takes the id `view`
    // had and hides; `view` joins the document of the view it replaces
    // (when it has none) and the replaced view leaves its document. `view`
    // becomes active and the layout is recalculated. Answers the replaced
    // view (null for none); nothing happens for a view that is not a child
    // of this frame or already holds the pane.
    CView* SwitchView(CView* view);

    // Keys of the frame and its children become the commands of its
    // accelerator table.
    BOOL PreTranslateMessage(MSG* msg) override;
    // A command from a menu or an accelerator (no control, lParam 0) is
    // routed as CN_COMMAND whatever its notification word says.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The route of a command: the pane, the frame's own map, then (for a
    // top-level frame) the application.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // Lays out the bars along the edges and the pane in what remains.
    virtual void RecalcLayout(BOOL notify = TRUE);
    // Creates the frame as a child window of `form` over the rectangle of
    // the form's control `controlId` (the frame's whole window covers it);
    // FALSE when the form has no such control.
    BOOL CreateOverControl(CWnd* form, int controlId, UINT style, UINT id = 0);
    // The frame whose commands are current: the active child frame of an
    // MDI frame, else the frame itself.
    virtual CFrameWnd* GetActiveFrame();
    // The pane window (child id AFX_IDW_PANE_FIRST), null for none.
    CWnd* GetPane() const;

    // Whether the window takes files dropped on it (WM_DROPFILES).
    void DragAcceptFiles(BOOL accept = TRUE);

    // The frame's bars (bars.h).
    void EnableDocking(DWORD dockStyle) { FrameEnableDocking(this, dockStyle); }
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0) { FrameDockControlBar(this, bar, dockBarId); }
    void SaveBarState(const char* profile) { FrameSaveBarState(this, profile); }
    void LoadBarState(const char* profile) { FrameLoadBarState(this, profile); }

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* old);

protected:
    // Makes the pane during WM_CREATE; the plain frame has none.
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs);

    CAcceleratorTable accel_;
    UINT accelId_ = 0;
    UINT menuId_ = 0;
    HWND activeView_ = kNoWindow;  // by window: a view destroyed meanwhile reads as none

    DECLARE_MESSAGE_MAP()
};

// Gives child window `window` another control id; answers the old one (0
// for a top-level window, which keeps none, or no window).
int SetDlgCtrlID(HWND window, int id);

// ---------------------------------------------------------------------------
// Documents and views.

// What a program's views show. A document knows its views (in the order
// they joined) and tells them of changes; it holds no window.
class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    // The views stay; they no longer have a document.
    ~CDocument() override;

    // A new empty document: not modified; TRUE.
    virtual BOOL OnNewDocument();
    virtual BOOL IsModified() { return modified_ ? TRUE : FALSE; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { modified_ = modified != FALSE; }
    void SetTitle(const std::string& title) { title_ = title; }
    const std::string& GetTitle() const { return title_; }

    // A view joins (leaving the document it had; once) or leaves.
    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return views_; }
    // OnUpdate of every view but `sender`, in the order they joined.
    void UpdateAllViews(CView* sender, LPARAM hint = 0);

private:
    std::vector<CView*> views_;
    std::string title_;
    bool modified_ = false;
};

// A child window showing (part of) a document inside a frame.
class CView : public CWnd {
public:
    CView() = default;
    // Leaves its document.
    ~CView() override;

    CDocument* GetDocument() const { return document_; }
    // Creates the view as a child of `parent` with control id `id` and
    // `style` (WS_CHILD is added), and adds it to `document` (null: none).
    virtual BOOL CreateView(CWnd* parent, CDocument* document, UINT id = AFX_IDW_PANE_FIRST,
                            UINT style = WS_CHILD | WS_VISIBLE | WS_BORDER, const RECT& rect = CRect(0, 0, 0, 0));
    // The frame holding the view; null for none.
    CFrameWnd* GetParentFrame() const;

    // Once after creation, before the view is first used: OnUpdate(null, 0).
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews): the default repaints the view.
    virtual void OnUpdate(CView* sender, LPARAM hint);
    // The frame made a view active or no longer active.
    virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);
    // Paints the view (WM_PAINT); the default paints nothing.
    virtual void OnDraw(CDC* dc);

    // The view's own map, then its document's.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    void OnPaint();

protected:
    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
    CDocument* document_ = nullptr;
};

class CFormPage;

// A view made of the controls of dialog template `templateId` (a child
// template, WS_CHILD). The controls sit on a child dialog filling the view;
// their commands and notifications (WM_COMMAND, WM_NOTIFY, the scroll
// messages) are sent on to the view, so its map handles them. Keys go to
// the frame's accelerators first, then to the form (Tab, Enter, Esc).
class CFormView : public CView {
public:
    explicit CFormView(UINT templateId);
    ~CFormView() override;

    UINT GetTemplateId() const { return templateId_; }
    // The view's size is the template's, wherever the view is created;
    // FALSE for a template that is missing or not a child template.
    BOOL CreateView(CWnd* parent, CDocument* document, UINT id = AFX_IDW_PANE_FIRST,
                    UINT style = WS_CHILD | WS_VISIBLE | WS_BORDER, const RECT& rect = CRect(0, 0, 0, 0)) override;

    // The template's size in pixels.
    SIZE GetTemplateSize() const;
    // The window holding the controls (null before creation): the parent to
    // give windows laid over them.
    CWnd* GetForm() const;
    CDialog* GetFormDialog() const;
    // Control `id` of the form; null for none.
    CWnd* GetDlgItem(int id) const;
    // The rectangle of control `id` in the form's client coordinates;
    // FALSE (and `out` untouched) for no such control.
    BOOL GetItemRect(int id, RECT* out) const;

private:
    UINT templateId_;
    std::unique_ptr<CFormPage> page_;
};

// The MDI client: the child window of an MDI frame that holds the child
// frames. It keeps their order (the active one first) and carries out the
// MDI messages.
class CMDIClientWnd : public CWnd {
public:
    WindowKind GetWindowKind() const override { return WindowKind::kMdiClient; }

    // The active child frame, kNoWindow for none.
    HWND Active() const { return active_; }
    // The child frames, the active first, then in the order they were last active.
    const std::vector<HWND>& Children() const { return order_; }
    BOOL IsIconic(HWND child) const;

    // Makes `child` active: WM_MDIACTIVATE goes to the frame that loses
    // (first) and to the one that gains, each with (deactivated, activated).
    void Activate(HWND child);
    // A child frame was created (made maximised: `normalPlace` is where it
    // goes when restored) or is being destroyed; the next one becomes
    // active when the active one goes.
    void ChildCreated(HWND child, const RECT* normalPlace = nullptr);
    void ChildDestroyed(HWND child);
    // The window system minimised, maximised or restored a child (SIZE_
    // kinds): the layer keeps the state and posts WM_SIZE of that kind.
    void ChildStateChanged(HWND child, UINT sizeKind);
    BOOL IsMaximized() const { return maximized_ ? TRUE : FALSE; }
    // Maximises or restores a child (the others follow the active one).
    void SetChildState(HWND child, UINT sizeKind);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The places the MDI messages give the children, for the client's
    // current size: cascade, tile (MDITILE_ bits) and the minimised ones
    // along the bottom edge. Each answers the children it places with their
    // window rectangles (decorations included) in client coordinates.
    struct Placement {
        HWND child;
        RECT rect;
    };
    std::vector<Placement> CascadePlaces(UINT how) const;
    std::vector<Placement> TilePlaces(UINT how) const;
    std::vector<Placement> IconPlaces() const;

private:
    void Next(HWND from, bool previous);
    void Place(const std::vector<Placement>& places);
    // Puts a child back where it was before it was maximised.
    void Restore(HWND child);
    // The children taking part in cascading and tiling: visible, not
    // minimised, and (with MDITILE_SKIPDISABLED) enabled; the active first.
    std::vector<HWND> Arranged(UINT how) const;

    HWND active_ = kNoWindow;
    std::vector<HWND> order_;
    std::vector<HWND> iconic_;
    bool maximized_ = false;
    std::map<HWND, RECT> restore_;  // where a maximised child goes back to
};

// The main frame of an MDI program.
class CMDIFrameWnd : public CFrameWnd {
public:
    CMDIFrameWnd() = default;

    HWND m_hWndMDIClient = kNoWindow;
    CMDIClientWnd* GetMDIClient() { return &client_; }

    // The active child frame; `maximized` (when given) tells whether it is maximised.
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    void MDINext();
    void MDICascade();
    void MDICascade(int how);
    void MDITile();
    void MDITile(int how);
    void MDIIconArrange();
    void MDIMaximize(CWnd* child);
    void MDIRestore(CWnd* child);

    // The active child frame first, then the MDI frame's own route.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    CFrameWnd* GetActiveFrame() override;
    // The MDI messages the frame gets go on to its client.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT cs) override;

private:
    CMDIClientWnd client_;
};

// A child frame of an MDI frame: a sub-window of its MDI client holding a
// view (child id AFX_IDW_PANE_FIRST) that fills its client area.
class CMDIChildWnd : public CFrameWnd {
public:
    CMDIChildWnd() = default;

    WindowKind GetWindowKind() const override { return WindowKind::kMdiChild; }

    // Creates the child frame in the MDI client of `parent` (the main
    // window when null) and makes it active. Each frame comes up as its
    // style says: WS_MAXIMIZE maximises it, without it a maximised active
    // child is restored first. The place `rect` is in the MDI client and
    // holds the whole frame, its title bar and borders included
    // (rectDefault: the next cascade step, three quarters of the client).
    BOOL Create(const char* className, const char* windowName,
                UINT style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                CMDIFrameWnd* parent = nullptr);

    CMDIFrameWnd* GetMDIFrame() const;
    // Makes this child frame the active one (bringing it to the top does the same).
    void MDIActivate();
    void BringWindowToTop() { MDIActivate(); }
    void MDIMaximize();
    void MDIRestore();

    // The view first, then the child frame's own map; the main frame and the
    // application come after it on the main frame's route.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    CFrameWnd* GetActiveFrame() override { return this; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND mdiClient_ = kNoWindow;  // kept: the parent is gone while WM_DESTROY runs
};

// ---------------------------------------------------------------------------
// Dropped files.

// Whether `window` takes dropped files; a drop on a window that does not
// goes to its nearest parent that does.
void DragAcceptFiles(HWND window, BOOL accept);
// The window that takes a drop on `window`: itself or its nearest parent
// that takes files; kNoWindow for none.
HWND DropTargetOf(HWND window);
// File `index` of the drop (CP932) into `buffer` of `size` bytes: answers
// its length without the zero. Index 0xFFFFFFFF answers the number of
// files; a null buffer answers the length the file needs. A path that does
// not fit whole copies nothing (the buffer gets an empty text) and answers
// 0, as does an index past the files or an unknown handle.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
// Where the files were dropped, in the client coordinates of the window
// that got WM_DROPFILES; FALSE for an unknown handle.
BOOL DragQueryPoint(HDROP drop, POINT* point);
// Frees the drop's handle.
void DragFinish(HDROP drop);
// A drop of `paths` (CP932) at `client` on `window`: WM_DROPFILES is
// posted to the window that takes it. Answers that window, or kNoWindow
// when no window on the way takes files or there is no path. The backend's
// drops arrive here, and tests call it to simulate one.
HWND DropFiles(HWND window, const std::vector<std::string>& paths, POINT client);
// The drops not yet finished (for tests).
size_t PendingDrops();

// The window system changed an MDI child frame's state (SIZE_MINIMIZED,
// SIZE_MAXIMIZED, SIZE_RESTORED); backends report it here.
void NotifyMdiChildState(HWND child, UINT sizeKind);
