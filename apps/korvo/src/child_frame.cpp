#include "child_frame.h"

#include <algorithm>
#include <cstring>

#include "drawing_guards.h"
#include "live_pen.h"
#include "PenSpec/PenSpec.h"
#include "PeerLink/PeerLink.h"
#include "UndoStack/UndoStack.h"
#include "ZemFile/ZemFile.h"
#include "compactset/compactlist.h"
#include "dispatcher_services.h"
#include "draw/draw.h"
#include "main_frame.h"
#include "mode_dispatcher.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "viewset/viewset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

int CChildFrame::frame_created = 0;
int CChildFrame::swap_pending = 0;
HWND CChildFrame::settling_window = 0;

namespace {

constexpr UINT kFramePane = AFX_IDW_PANE_FIRST;  // 0xE900
constexpr UINT kFrameIcon = 276;
constexpr int kWhiteBackground = 50;
constexpr int kBlackBackground = 51;

BMDI_WND& Active() { return CZemInfo::b_mdi.wnd[0]; }
BMDI_WND& Record(int i) { return CZemInfo::b_mdi.wnd[i]; }
int RecordCount() { return std::clamp<int32_t>(CZemInfo::b_mdi.count, 0, kWindowRecordCount - 1); }

HWND CurrentWindow() { return CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.window : 0; }

// The current drawing window of the drawing table and of the work buffer.
void SetCurrentWindow(HWND window) {
    if (CZemInfo::_tbl != nullptr) CZemInfo::_tbl->head.drawing.window = window;
    CWorkList::data.wnd = window;
}

// Groups whose per-group values both the table and a record can hold.
int GroupsOf(const BMDI_WND& record, int groups) {
    if (record.group_flags == nullptr || record.origin == nullptr || record.angle == nullptr ||
        record.x_rate == nullptr || record.y_rate == nullptr || record.scale_x == nullptr ||
        record.scale_y == nullptr || CZemInfo::_tbl == nullptr || CZemInfo::_tbl->group == nullptr)
        return 0;
    return std::clamp(groups, 0, CZemInfo::GroupCapacity());
}

// The new window's view and paper into a record; the group flags, angles
// and origins from the group table.
void StoreNewView(BMDI_WND* record, HWND window) {
    const _TABLE& table = *CZemInfo::_tbl;
    record->window = window;
    record->wnd_rect = CZemInfo::WndRect;
    record->move = CZemInfo::Move;
    record->f_dsp = CZemInfo::f_dsp;
    record->paper_width = table.head.drawing.paper_width;
    record->paper_height = table.head.drawing.paper_height;
    const int groups = GroupsOf(*record, record->groups);
    for (int g = 0; g < groups; ++g) {
        record->group_flags[g] = table.group[g].flags;
        record->angle[g] = table.group[g].angle;
        record->origin[g] = {table.group[g].origin_x, table.group[g].origin_y};
    }
}

// Removes window record `i`: the last record takes its place.
void RemoveRecord(int i) {
    const int count = RecordCount();
    if (i < 1 || i > count) return;
    if (i != count) CCompactList::CopyWindowRecord(Record(count), &Record(i));
    Record(count).window = 0;
    Record(count).compact = nullptr;
    CZemInfo::b_mdi.count = count - 1;
}

// The live drawing's record (the active record) made the live view: zoom
// step, decimals, groups, view state; then the display list rebuilt and
// the current window repainted.
void ApplyLiveRecord() {
    const BMDI_WND& live = Active();
    CDisplayList::N_zoom = CZemInfo::b_mode.zoom_factor;
    CPeerLink::prt_pos = CZemInfo::b_mode.scale_decimals;
    _TABLE& table = *CZemInfo::_tbl;
    table.head.groups = live.groups;
    const int groups = GroupsOf(live, live.groups);
    for (int g = 0; g < groups; ++g) {
        CZemInfo::xRate[g] = live.x_rate[g];
        CZemInfo::yRate[g] = live.y_rate[g];
        GROUP_REC& group = table.group[g];
        group.scale_x = live.scale_x[g];
        group.scale_y = live.scale_y[g];
        group.flags = live.group_flags[g];
        group.angle = live.angle[g];
        group.origin_x = live.origin[g].x;
        group.origin_y = live.origin[g].y;
    }
    CZemInfo::WndRect = live.wnd_rect;
    CZemInfo::Move = live.move;
    CZemInfo::f_dsp = live.f_dsp;
    CDisplayList().GetDataFromList();
    // Only the window the live drawing belongs to shows it.
    if (CurrentWindow() == live.window) {
        CDrawData().DspRedraw();
        ++CDisplayList::tally.paints;
    }
}

// Whether the live drawing holds any record, placed images included: the
// auto save's total.
bool DrawingHoldsRecords() { return CMainFrame::RecordTotal() != 0; }

ChildFrameServices Defaults() {
    ChildFrameServices s;
    s.ask = [](const char* text, const char* caption, UINT type) {
        CWnd* main = AfxGetMainWnd();
        return MessageBox(main != nullptr ? main->m_hWnd : static_cast<HWND>(0), text, caption, type);
    };
    s.report = [](const char* text) { AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION); };
    s.holds_records = DrawingHoldsRecords;
    // The main frame's router, on a main frame made for the one call: its
    // handlers keep their state in statics.
    s.route_command = [](UINT id) {
        CMainFrame router;
        router.RouteCommand(static_cast<int>(id));
    };
    s.set_background = [](int) {};
    return s;
}

ChildFrameServices& Installed() {
    static ChildFrameServices services = Defaults();
    return services;
}

}  // namespace

ChildFrameServices& ChildServices() { return Installed(); }
void ResetChildFrameServices() { Installed() = Defaults(); }

int WindowRecordOf(HWND window) {
    if (window == 0) return 0;
    const int count = RecordCount();
    for (int i = 1; i <= count; ++i)
        if (Record(i).window == window) return i;
    return 0;
}

// ---------------------------------------------------------------- the frame

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_WM_MDIACTIVATE()
    // Every drawing command: the frame's route ends in the command router.
    // The main frame's own file, window and tool commands stay on its table,
    // which decides when they are offered.
    ON_COMMAND_RANGE(10, 10, OnDrawingCommand)
    ON_COMMAND_RANGE(16, 17, OnDrawingCommand)
    // The main frame's tool commands that need a drawing window.
    ON_COMMAND_RANGE(50, 51, OnDrawingCommand)
    ON_COMMAND_RANGE(343, 344, OnDrawingCommand)
    ON_COMMAND_RANGE(760, 761, OnDrawingCommand)
    ON_COMMAND_RANGE(763, 763, OnDrawingCommand)
    ON_COMMAND_RANGE(766, 767, OnDrawingCommand)
    ON_COMMAND_RANGE(1005, 1005, OnDrawingCommand)
    ON_COMMAND_RANGE(1023, 1024, OnDrawingCommand)
    ON_COMMAND_RANGE(1044, 1044, OnDrawingCommand)
    ON_COMMAND_RANGE(100, 114, OnDrawingCommand)
    ON_COMMAND_RANGE(116, 128, OnDrawingCommand)
    ON_COMMAND_RANGE(131, 143, OnDrawingCommand)
    ON_COMMAND_RANGE(200, 200, OnDrawingCommand)
    ON_COMMAND_RANGE(202, 216, OnDrawingCommand)
    ON_COMMAND_RANGE(250, 271, OnDrawingCommand)
    ON_COMMAND_RANGE(273, 275, OnDrawingCommand)
    ON_COMMAND_RANGE(301, 310, OnDrawingCommand)
    ON_COMMAND_RANGE(312, 341, OnDrawingCommand)
    ON_COMMAND_RANGE(345, 346, OnDrawingCommand)
    // The frame's file, window and export commands that act on drawings:
    // offered while a drawing window is on the route.
    ON_COMMAND_RANGE(350, 350, OnDrawingCommand)
    ON_COMMAND_RANGE(356, 359, OnDrawingCommand)
    ON_COMMAND_RANGE(361, 361, OnDrawingCommand)
    ON_COMMAND_RANGE(366, 366, OnDrawingCommand)
    ON_COMMAND_RANGE(369, 369, OnDrawingCommand)
    ON_COMMAND_RANGE(373, 373, OnDrawingCommand)
    ON_COMMAND_RANGE(375, 375, OnDrawingCommand)
    ON_COMMAND_RANGE(352, 353, OnDrawingCommand)
    ON_COMMAND_RANGE(354, 354, OnDrawingCommand)
    ON_COMMAND_RANGE(379, 382, OnDrawingCommand)
    ON_COMMAND_RANGE(384, 388, OnDrawingCommand)
    ON_COMMAND_RANGE(404, 408, OnDrawingCommand)
    ON_COMMAND_RANGE(420, 432, OnDrawingCommand)
    ON_COMMAND_RANGE(500, 509, OnDrawingCommand)
    ON_COMMAND_RANGE(520, 536, OnDrawingCommand)
    ON_COMMAND_RANGE(539, 540, OnDrawingCommand)
    ON_COMMAND_RANGE(600, 604, OnDrawingCommand)
    ON_COMMAND_RANGE(606, 625, OnDrawingCommand)
    ON_COMMAND_RANGE(629, 633, OnDrawingCommand)
    ON_COMMAND_RANGE(635, 646, OnDrawingCommand)
    ON_COMMAND_RANGE(648, 654, OnDrawingCommand)
    ON_COMMAND_RANGE(700, 709, OnDrawingCommand)
    ON_COMMAND_RANGE(800, 805, OnDrawingCommand)
    ON_COMMAND_RANGE(808, 813, OnDrawingCommand)
    ON_COMMAND_RANGE(815, 815, OnDrawingCommand)
    ON_COMMAND_RANGE(818, 819, OnDrawingCommand)
    ON_COMMAND_RANGE(901, 902, OnDrawingCommand)
    ON_COMMAND_RANGE(943, 943, OnDrawingCommand)
    ON_COMMAND_RANGE(948, 949, OnDrawingCommand)
    ON_COMMAND_RANGE(956, 956, OnDrawingCommand)
    ON_COMMAND_RANGE(1000, 1004, OnDrawingCommand)
    ON_COMMAND_RANGE(1006, 1021, OnDrawingCommand)
    ON_COMMAND_RANGE(1029, 1036, OnDrawingCommand)
    ON_COMMAND_RANGE(1038, 1043, OnDrawingCommand)
    ON_COMMAND_RANGE(1045, 1051, OnDrawingCommand)
    ON_COMMAND_RANGE(1111, 1111, OnDrawingCommand)
    ON_COMMAND_RANGE(2222, 2222, OnDrawingCommand)
    ON_COMMAND_RANGE(3333, 3333, OnDrawingCommand)
END_MESSAGE_MAP()

BOOL CChildFrame::CreateDrawingFrame(const char* title, UINT style, CMDIFrameWnd* parent) {
    return Create(nullptr, title, style, rectDefault, parent);
}

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
    const bool white = CZemInfo::_tbl == nullptr || CZemInfo::_tbl->head.drawing.background == 1;
    CBrush background(white ? RGB(255, 255, 255) : RGB(0, 0, 0));
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS, IDC_ARROW,
                                       &background, kFrameIcon);
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT) {
    frame_created = 1;
    const HWND previous = CurrentWindow();
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    if (!view_.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, client, this, kFramePane)) return FALSE;
    // A window the program keeps a record of cannot live without a compact
    // buffer: it could neither be swapped out nor repainted while another
    // drawing is live, so the window is refused and its record dropped.
    const int record = WindowRecordOf(view_.m_hWnd);
    if (record != 0 && (record != RecordCount() || CCompactList().AllocateMemory() != 1)) {
        RemoveRecord(record);
        Active().window = previous;
        SetCurrentWindow(previous);
        view_.DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CChildFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    // The drawing window first, then the frame's own table.
    if (view_.m_hWnd != 0 && view_.OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    return CMDIChildWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CChildFrame::OnSetFocus(CWnd* old) {
    CMDIChildWnd::OnSetFocus(old);
    if (view_.m_hWnd != 0) view_.SetFocus();
}

void CChildFrame::OnDrawingCommand(UINT id) { ChildServices().route_command(id & 0xFFFF); }

void CChildFrame::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated) {
    CMDIChildWnd::OnMDIActivate(activate, activated, deactivated);
    if (activate && frame_created == 0) {
        CNavigate::Create(CWnd::FromHandle(CurrentWindow()), 0);
        swap_pending = 1;
        CZemInfo::f_dsp.repainted = 1;
    }
    if (activate) frame_created = 0;
    auto* frame = dynamic_cast<CChildFrame*>(activated);
    if (frame == nullptr || frame->view_.m_hWnd == 0 || frame->view_.m_hWnd == CurrentWindow()) return;
    const int record = WindowRecordOf(frame->view_.m_hWnd);
    if (record == 0) return;
    // The running mode is cancelled while its drawing is still live, as
    // another command's start cancels it: a selection taken out of the
    // drawing for a move goes back into the drawing it came from before
    // that drawing is swapped out. The switch may come from inside a
    // router, which is still running afterwards.
    const int busy = dispatcher_busy;
    CModeDispatcher().CancelMode();
    dispatcher_busy = busy;
    SetCurrentWindow(Record(record).window);
    ::InvalidateRect(Record(record).window, nullptr, FALSE);
}

int CChildFrame::SwapInDrawing(CDrawWnd* window) {
    // Auto-save cannot run while drawings are swapped.
    const int16_t autoSave = CZemInfo::b_mode.auto_save;
    CZemInfo::b_mode.auto_save = 0;
    const int done = SwapIn(window);
    CZemInfo::b_mode.auto_save = autoSave;
    return done;
}

int CChildFrame::SwapIn(CDrawWnd* window) {
    const HWND own = window->GetSafeHwnd();
    const int record = WindowRecordOf(own);
    if (record == 0 || CZemInfo::_tbl == nullptr) return 0;
    BMDI_WND& entry = Record(record);
    CCompactList store(static_cast<char*>(entry.compact));
    GuardLiveDrawing();
    if (store.SwapData() == CCompactList::kSwapFailed) {
        // The live drawing could not be kept: it stays live, in its own
        // window, and this window goes on painting its compact copy.
        swap_pending = 0;
        SetCurrentWindow(Active().window);
        ChildServices().report(CChildFrame::kSwapOutFailed);
        return 0;
    }
    CRect client;
    window->GetClientRect(&client);
    CZemInfo::WndRect = client;
    CZemInfo::_tbl->head.drawing.paper_width = entry.paper_width;
    CZemInfo::_tbl->head.drawing.paper_height = entry.paper_height;
    CDisplayList().set_bmv(own);
    entry.wnd_rect = CZemInfo::WndRect;
    entry.f_dsp.x = CZemInfo::f_dsp.x;
    entry.f_dsp.y = CZemInfo::f_dsp.y;
    const int loaded = store.LoadSwappedData(own);
    swap_pending = 0;
    if (loaded != 1) {
        // The active record names the drawing that is live now: the one
        // that was, or this window's with an empty drawing.
        SetCurrentWindow(Active().window);
        ChildServices().report(CChildFrame::kSwapInFailed);
    }
    ApplyLiveRecord();
    if (loaded == 1) TakeLivePen();
    return loaded == 1 ? 1 : 0;
}

// The window's undo history, compact copy and window record go.
static void DropWindowRecord(HWND own) {
    CUndoStack::FreeMemory(own);
    const int record = WindowRecordOf(own);
    if (record != 0) {
        CCompactList().FreeMemory(static_cast<char*>(Record(record).compact));
        RemoveRecord(record);
    }
}

void CChildFrame::Discard() {
    DropWindowRecord(view_.GetSafeHwnd());
    DestroyWindow();
}

int CChildFrame::OfferToSave() {
    ChildFrameServices& s = ChildServices();
    const HWND own = view_.GetSafeHwnd();
    const int answer = s.ask(kClosePrompt, kCloseCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return IDCANCEL;
    GuardDrawing(own);
    if (answer != IDYES) return IDNO;
    // What is saved is this frame's own drawing: brought in first when
    // another one is live (an inactive frame, or a swap still pending).
    if (Active().window != own && SwapInDrawing(&view_) != 1) return IDCANCEL;
    if (s.holds_records() && (!s.save_drawing || s.save_drawing() != 1)) return IDCANCEL;
    return IDYES;
}

void CChildFrame::OnClose() {
    const HWND own = view_.GetSafeHwnd();
    int record = WindowRecordOf(own);
    // A frame the window table does not know holds no drawing to ask about.
    if (record == 0) {
        CMDIChildWnd::OnClose();
        return;
    }
    if (OfferToSave() == IDCANCEL) return;  // kept open: nothing lost
    // The lists hold this window's drawing when it is the live one, and
    // nobody's once no window is left: it goes with the window, rather
    // than stay in the lists until another drawing is read over it.
    const bool heldLive = Active().window == own;
    DropWindowRecord(own);
    if (heldLive || RecordCount() == 0) CZemFile().EmptyDrawing();
    if (RecordCount() == 0) {
        SetCurrentWindow(CPeerLink::Pwnd != nullptr ? CPeerLink::Pwnd->m_hWnd : static_cast<HWND>(0));
        // No drawing is left to point at or to work on: the status line
        // says so, as at a start without a drawing, rather than keep the
        // last command's prompt and the pointer's last place.
        Services().status_text(0, CMainFrame::kIdleGuide);
        Services().status_text(1, "");
    } else if (Active().window == own && CurrentWindow() != own) {
        // The current window's drawing went out for the save: its next
        // paint brings it back.
        swap_pending = 1;
        ::InvalidateRect(CurrentWindow(), nullptr, FALSE);
    }
    CMDIChildWnd::OnClose();
}

// ---------------------------------------------------------------- the drawing window's host

void CDispatcherHost::RouteCommand(UINT id) { ChildServices().route_command(id & 0xFFFF); }

void CDispatcherHost::DragIntoWindow(CDrawWnd* window, UINT, int, int) {
    // Only a selection being moved or copied follows the pointer into
    // another drawing.
    const int mode = static_cast<uint16_t>(CWorkList::data.mode);
    if (CZemInfo::ms.state != 1 || (mode != 258 && mode != 259 && mode != 268 && mode != 269)) return;
    CDrawData drawing;
    if (drawing.ExistData() != 1) return;
    Services().un_prt_sign();
    Services().un_prt_sign_at(POINT{CDisplayList::sgn_navi.sign_a, CDisplayList::sgn_navi.sign_b});
    std::memset(&NaviBuffer(), 0, sizeof(NaviRecord));
    // The dragged copy leaves the window it was drawn in.
    {
        CClientDC dc(CWnd::FromHandle(CurrentWindow()));
        drawing.PrtWrkList2(&dc, CDraw::BkColor);
    }
    // Activating the hovered frame swaps its drawing in; the work buffer
    // keeps the selection, so the paste goes on there.
    if (auto* frame = dynamic_cast<CMDIChildWnd*>(window->GetParent())) frame->MDIActivate();
}

double CDispatcherHost::ViewOffset(int bar) const { return bar == SB_VERT ? CZemInfo::Move.y : CZemInfo::Move.x; }

void CDispatcherHost::Pan(double dx, double dy) { CDisplayList().RenewList(dx, dy); }

bool CDispatcherHost::WhiteBackground() const {
    return CZemInfo::_tbl == nullptr || CZemInfo::_tbl->head.drawing.background == 1;
}
bool CDispatcherHost::ShowsScrollBars() const {
    return CZemInfo::_tbl != nullptr && CZemInfo::_tbl->head.drawing.scroll_bars == 1;
}
int CDispatcherHost::PaperWidth() const {
    return CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.paper_width : 0;
}
int CDispatcherHost::PaperHeight() const {
    return CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.paper_height : 0;
}

void CDispatcherHost::Created(CDrawWnd* window) {
    if (CZemInfo::_tbl == nullptr) return;
    const HWND own = window->m_hWnd;
    CRect client;
    window->GetClientRect(&client);
    CZemInfo::WndRect = client;
    // The paper sits in the middle of the window.
    CDisplayList().set_bmv(own);
    CZemInfo::Move = MV_DSP{-CZemInfo::f_dsp.x, -CZemInfo::f_dsp.y};
    CZemInfo::_tbl->head.drawing.window = own;
    StoreNewView(&Active(), own);
    // The opener fills in the path and the groups once the drawing is read.
    const int count = RecordCount();
    if (count + 1 < kWindowRecordCount) {
        StoreNewView(&Record(count + 1), own);
        CZemInfo::b_mdi.count = count + 1;
    }
    ChildServices().set_background(CZemInfo::_tbl->head.drawing.background == 1 ? kWhiteBackground
                                                                                 : kBlackBackground);
    CNavigate::Create(window, 1);
}

void CDispatcherHost::PreTranslate(CDrawWnd*, MSG* msg) { CNavigate::OnDemmand(msg); }

void CDispatcherHost::Resized(CDrawWnd* window, UINT type, int, int) {
    if (type == SIZE_MINIMIZED) {
        // A minimised drawing gives way to the next one.
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(window->GetParent())) {
            if (CMDIFrameWnd* main = frame->GetMDIFrame()) main->MDINext();
        }
        return;
    }
    const HWND own = window->m_hWnd;
    if (CChildFrame::swap_pending != 0 || CurrentWindow() != own || CZemInfo::_tbl == nullptr) return;
    CRect client;
    window->GetClientRect(&client);
    CZemInfo::WndRect = client;
    CDisplayList().set_bmv(own);
    const auto keep = [](BMDI_WND& record) {
        record.wnd_rect = CZemInfo::WndRect;
        record.f_dsp.x = CZemInfo::f_dsp.x;
        record.f_dsp.y = CZemInfo::f_dsp.y;
    };
    if (const int record = WindowRecordOf(own)) keep(Record(record));
    keep(Active());
    char title[361] = {};
    if (CWnd* frame = window->GetParent()) frame->GetWindowText(title, 360);
    if (title[0] != 0 && std::strncmp(title, Active().path, sizeof Active().path) == 0 &&
        CChildFrame::settling_window != own) {
        CDisplayList().RenewList(0.0, 0.0);
    }
}

void CDispatcherHost::Paint(CDrawWnd* window, CPaintDC* dc) {
    const HWND own = window->m_hWnd;
    // The window layer has filled the area already: the guide's signs there
    // are gone, and inverting them now would draw them back.
    CNavigate::WindowPainted(own, &dc->m_ps.rcPaint);
    if (RecordCount() == 0 || dc->m_ps.fErase) return;
    const bool current = CurrentWindow() == own;
    if (current && CZemInfo::f_dsp.repainted == 0 && CZemInfo::ms.state == 1) {
        std::memset(&NaviBuffer(), 0, sizeof(NaviRecord));
        CDrawData().EraseDragObject();
    }
    if (current && CChildFrame::swap_pending == 1) {
        if (Active().window != own) {
            ::SetCursor(IDC_WAIT);
            CChildFrame::SwapInDrawing(window);
            ::SetCursor(IDC_ARROW);
            CPenSpec().RenewInfo();
            return;
        }
        CChildFrame::swap_pending = 0;  // its own drawing is live already
    }
    if (Active().window == own) {
        CDrawData().Redraw(dc);
        ++CDisplayList::tally.paints;
        if (current) CModeDispatcher().Redraw(dc);
        return;
    }
    // A drawing that is not live paints from its compact copy with its own view.
    const int count = RecordCount();
    for (int i = 1; i <= count; ++i) {
        if (Record(i).window != own) continue;
        CCompactList store(static_cast<char*>(Record(i).compact));
        store.Redraw(dc);
    }
}
