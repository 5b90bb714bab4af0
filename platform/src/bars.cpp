/*
 * Keeps the control bars of frame windows: it creates them, docks them to sides, lays them out
 * around the remaining pane, and saves and restores their arrangement in the registry. CreateBar
 * enters each bar in a static list and gives it a place; docking changes that place, and
 * RepositionBars walks the bars in place order, cutting a strip from the client area for each
 * visible one. One counter, g_order, numbers bars, dock sides and dockings alike, so all of them
 * can be compared. An optional observer hears of changes and may take over the layout of a frame,
 * in which case the bars are not moved here. Docking needs FrameEnableDocking on the frame first.
 */
#include "platform/bars.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "platform/menu.h"
#include "platform/registry.h"
#include "platform/resource.h"
#include "platform/sjis.h"
#include "platform/wnd_backend.h"

namespace {

// Not owned, and null when there is no observer; each use checks for that.
CBarObserver* g_observer = nullptr;
// Only ever grows, and is raised before use, so 0 is free to mean a side that is not open.
uint64_t g_order = 0;

// Every bar object with a window, in the order the windows were created.
std::vector<CControlBar*>& Bars() {
    static std::vector<CControlBar*> bars;
    return bars;
}

// The sides of one frame, opened for docking by its EnableDocking.
struct FrameDock {
    // Collects the sides of all FrameEnableDocking calls for the frame.
    DWORD dockStyle = 0;
    uint64_t sideOrder[4] = {0, 0, 0, 0};  // place of each side among the bars; 0 closed
};
std::map<HWND, FrameDock>& Docks() {
    static std::map<HWND, FrameDock> docks;
    return docks;
}

// Where a bar stands: the bars laid out along the frame's edges first, in
// this order (a side's group is its EnableDocking; bars docked there keep
// the order they were docked in).
struct Place {
    // For a bar that is not docked this is a number of its own; for a docked one it is the
    // sideOrder of its side. Say a toolbar gets 1 and a status bar 2, then docking opens the sides
    // as 3 to 6. Docking the toolbar at the top gives it group 3 and seq 7, so the status bar is
    // now laid out first and takes the full width.
    uint64_t group = 0;
    uint64_t seq = 0;
    bool operator<(const Place& o) const { return group != o.group ? group < o.group : seq < o.seq; }
};
std::map<const CControlBar*, Place>& Places() {
    static std::map<const CControlBar*, Place> places;
    return places;
}

// This table, kDockBarIds and kSideLetters share one index: 0 top, 1 bottom, 2 left, 3 right. An
// index below 2 therefore means a horizontal bar, and the letters are what the registry holds.
constexpr DWORD kSides[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
constexpr UINT kDockBarIds[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                 AFX_IDW_DOCKBAR_RIGHT};
constexpr char kSideLetters[4] = {'T', 'B', 'L', 'R'};

int SideIndex(DWORD style) {
    // When several alignment bits are set, the first in table order wins, so top comes before
    // bottom, left and right. -1 means no side at all.
    for (int i = 0; i < 4; ++i) {
        if ((style & kSides[i]) != 0) return i;
    }
    return -1;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window) {
    const WindowInfo* info = FindWindowInfo(window);
    return info != nullptr ? info->rect : RECT{0, 0, 0, 0};
}

void MoveTo(CWnd* wnd, const RECT& r) {
    // Skips a move to the same place, so a repeated layout causes no needless size messages or
    // repaints.
    if (!SameRect(RectInParent(wnd->m_hWnd), r)) wnd->MoveWindow(&r);
}

bool IsChildOf(const CControlBar* bar, const CWnd* frame) {
    return frame != nullptr && bar->m_hWnd != kNoWindow && frame->m_hWnd != kNoWindow &&
           ::GetParent(bar->m_hWnd) == frame->m_hWnd;
}

// The frame's bars in the order their windows were created.
std::vector<CControlBar*> CreatedBars(CWnd* frame) {
    std::vector<CControlBar*> out;
    // Bars are filtered by their window's current parent, since the one list serves all frames.
    for (CControlBar* bar : Bars()) {
        if (IsChildOf(bar, frame)) out.push_back(bar);
    }
    return out;
}

bool IsDocked(const CControlBar* bar) {
    auto it = Places().find(bar);
    // Being laid out on a side is not being docked: a bar that was only created has an alignment
    // too, but its group is a number no side has.
    if (it == Places().end() || bar->m_hWnd == kNoWindow) return false;
    auto dock = Docks().find(::GetParent(bar->m_hWnd));
    if (dock == Docks().end()) return false;
    for (uint64_t order : dock->second.sideOrder) {
        if (order != 0 && order == it->second.group) return true;
    }
    return false;
}

// The id range covers every bar, and the pane with the first pane id gets what is left.
void LayoutFrame(CWnd* frame) { RepositionBars(frame, 0, 0xFFFF, AFX_IDW_PANE_FIRST); }

// Docks `bar` on side `side` of its frame, behind the bars already there.
void DockOnSide(CControlBar* bar, int side, uint64_t seq) {
    FrameDock& dock = Docks()[::GetParent(bar->m_hWnd)];
    // The alignment bits are replaced, not added to, because SideIndex would otherwise go on
    // finding the old side.
    bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | kSides[side];
    // The group ties the bar to its side's turn in the layout, and seq orders it among the bars
    // there, so a higher seq places it nearer the middle.
    Places()[bar] = Place{dock.sideOrder[side], seq};
}

std::string BarStateKey(const char* profile) {
    const CWinApp* app = AfxGetApp();
    const std::string name = app != nullptr && !app->m_pszAppName.empty() ? app->m_pszAppName : "Korvo";
    // Saving and loading both build the key here, so they meet only when given the same profile
    // and application name.
    return std::string("Software\\") + (profile != nullptr ? profile : "") + "\\" + name + "\\BarState";
}

// The identity a saved entry is matched with: a toolbar's resource, else the child id.
UINT BarIdent(CControlBar* bar) {
    if (auto* toolbar = dynamic_cast<CToolBar*>(bar)) {
        // A toolbar filled by SetButtons has resource id 0 and falls through to its child id.
        if (toolbar->GetResourceId() != 0) return toolbar->GetResourceId();
    }
    return static_cast<UINT>(bar->GetDlgCtrlID());
}

// "ident,side,rank,visible" with side one of T B L R or N (not docked).
bool ParseEntry(const std::string& text, UINT* ident, int* side, int* rank, bool* visible) {
    const char* p = text.c_str();
    char* end = nullptr;
    const unsigned long id = std::strtoul(p, &end, 10);
    // The upper bound matters where unsigned long is wider than 32 bits: a larger number would be
    // cut to a wrong identity below.
    if (end == p || *end != ',' || id > 0xFFFFFFFFul) return false;
    p = end + 1;
    *side = -1;
    if (*p != 'N') {
        const char* at = std::find(kSideLetters, kSideLetters + 4, *p);
        // This also rejects the end of the string, so p[1] below is at worst the terminator.
        if (at == kSideLetters + 4) return false;
        *side = static_cast<int>(at - kSideLetters);
    }
    if (p[1] != ',') return false;
    p += 2;
    const long r = std::strtol(p, &end, 10);
    if (end == p || *end != ',' || r < 0 || r > 0xFFFF) return false;
    p = end + 1;
    // Nothing may follow the last digit. "128,T,1,1" gives ident 128, side 0, rank 1 and visible;
    // "128,N,0,0" gives side -1 and hidden. The outputs may already be partly written when a later
    // check fails, so use them only after true.
    if ((p[0] != '0' && p[0] != '1') || p[1] != '\0') return false;
    *ident = static_cast<UINT>(id);
    *rank = static_cast<int>(r);
    *visible = p[0] == '1';
    return true;
}

bool ReadString(HKEY key, const std::string& name, std::string* out) {
    // The longest entry ParseEntry takes in plain digits, "4294967295,T,65535,1", needs 21 bytes
    // with its terminator. A value too big for the buffer makes the query fail and is treated as
    // unreadable.
    char buffer[128];
    DWORD size = sizeof(buffer);
    DWORD type = 0;
    // The size is tested for 0 before it is used to find the last byte, and the terminator is
    // required because registry strings need not have one.
    if (RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != 0 ||
        type != REG_SZ || size == 0 || buffer[size - 1] != '\0') {
        return false;
    }
    *out = buffer;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// CControlBar

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

BOOL CControlBar::CreateBar(CWnd* parent, DWORD style, UINT id) {
    if (parent == nullptr || parent->m_hWnd == kNoWindow) return FALSE;
    // The CBRS bits are kept in the object and the other bits become window style, so the two sets
    // must not overlap.
    m_dwStyle = style & CBRS_ALL;
    const UINT windowStyle = (style & ~CBRS_ALL) | WS_CHILD;
    // The window starts empty; LayoutFrame below gives it its size, provided the style names a
    // side and the bar is visible.
    if (!CWnd::Create(nullptr, nullptr, windowStyle, CRect(0, 0, 0, 0), parent, id)) return FALSE;
    // A bar object the program keeps over its frame's end (the pen bar's
    // host) comes after the bars made before its new window: a saved layout
    // is read back in the order the windows were made.
    auto& bars = Bars();
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    bars.push_back(this);
    ++g_order;
    // Group and seq are the same fresh number, so a bar created again starts undocked and behind
    // the existing places, even if its object was docked before.
    Places()[this] = Place{g_order, g_order};
    LayoutFrame(parent);
    return TRUE;
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) { return CSize(0, 0); }

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    // Hidden bars are skipped and get their state at an idle update after they are shown. TRUE
    // asks for commands without a handler to be disabled.
    if (IsVisible()) OnUpdateCmdUI(GetParent(), TRUE);
    return 0;
}

// Bars leave the registry with their objects.
CControlBar::~CControlBar() {
    auto& bars = Bars();
    // Both containers hold plain pointers. A place left behind would be inherited by a later bar
    // object at the same address.
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    Places().erase(this);
}

// ---------------------------------------------------------------------------
// CStatusBar

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CStatusBar::OnPaint() {
    // Must be made even when nothing is drawn: it validates the window, and without it WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    // A frame whose bars the backend lays out shows the panes' text in a
    // status bar of its own: these pixels would never be shown, and their
    // text would make the start set its font up for nothing.
    if (g_observer != nullptr && g_observer->OwnsBarLayout(GetParent())) return;
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(240, 240, 240));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CPen edge(PS_SOLID, 1, RGB(160, 160, 160));
    CPen* old = dc.SelectObject(&edge);
    for (int i = 0; i < GetCount(); ++i) {
        RECT r;
        GetItemRect(i, &r);
        if (i > 0) {
            dc.MoveTo(r.left, r.top + 2);
            dc.LineTo(r.left, r.bottom - 2);
        }
        dc.TextOut(r.left + 4, 4, panes_[i].text.c_str());
    }
    // The old pen goes back before edge is destroyed, as a pen must not be deleted while it is
    // selected.
    dc.SelectObject(old);
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    // Without a side RepositionBars would skip the bar, so a status bar defaults to the bottom.
    if ((style & CBRS_ALIGN_ANY) == 0) style |= CBRS_BOTTOM;
    return CreateBar(parent, style, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    if (count < 0 || (count > 0 && ids == nullptr)) return FALSE;
    // The panes are built aside and swapped in only when every string was found, so a failed call
    // leaves the old panes in place.
    std::vector<Pane> panes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        panes[i].id = ids[i];
        if (ids[i] != ID_SEPARATOR) {
            const ResString* s = FindStringResource(ids[i]);
            if (s == nullptr) return FALSE;  // an indicator shows its string
            panes[i].text = s->text;
        }
    }
    panes_ = std::move(panes);
    if (g_observer != nullptr) g_observer->BarChanged(this);
    Invalidate();
    return TRUE;
}

UINT CStatusBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? panes_[index].id : 0;
}

int CStatusBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (panes_[i].id == id) return i;
    }
    return -1;
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL update) {
    if (index < 0 || index >= GetCount()) return FALSE;
    const std::string value = text != nullptr ? text : "";
    // Unchanged text counts as success but tells nobody, which keeps repeated updates from causing
    // work.
    if (panes_[index].text == value) return TRUE;
    panes_[index].text = value;
    if (g_observer != nullptr) g_observer->BarChanged(this);
    // This governs only the repaint here; the observer has been told in either case.
    if (update) {
        RECT r;
        GetItemRect(index, &r);
        InvalidateRect(&r);
    }
    return TRUE;
}

std::string CStatusBar::GetPaneText(int index) const {
    return index >= 0 && index < GetCount() ? panes_[index].text : std::string();
}

int CStatusBar::GetPaneText(int index, char* buffer, int size) const {
    if (buffer == nullptr || size <= 0) return 0;
    // The text is cut to fit the buffer, and the length returned is that of the text actually
    // stored.
    CopyTextField(buffer, static_cast<size_t>(size), GetPaneText(index).c_str());
    return static_cast<int>(std::char_traits<char>::length(buffer));
}

void CStatusBar::GetItemRect(int index, RECT* rect) const {
    if (rect == nullptr) return;
    *rect = RECT{0, 0, 0, 0};
    if (index < 0 || index >= GetCount()) return;
    RECT client;
    GetClientRect(&client);
    // Pane 0 takes what the fixed panes at the right leave.
    const int fixed = (GetCount() - 1) * kStatusPaneWidth;
    // With 3 panes in a client 500 wide and a pane width of, say, 60, pane 0 spans 0 to 380, pane
    // 1 380 to 440 and pane 2 440 to 500. In a narrower window pane 0 shrinks to nothing first,
    // and then the fixed panes run past the right edge.
    const int firstRight = std::max(0, static_cast<int>(client.right) - fixed);
    if (index == 0) {
        *rect = RECT{0, 0, firstRight, client.bottom};
    } else {
        const int left = firstRight + (index - 1) * kStatusPaneWidth;
        *rect = RECT{left, 0, left + kStatusPaneWidth, client.bottom};
    }
}

CSize CStatusBar::CalcFixedLayout(BOOL stretch, BOOL) {
    // The large width stands for "as wide as there is room"; RepositionBars uses only the height
    // of a horizontal bar.
    return CSize(stretch ? 0x7FFF : GetCount() * kStatusPaneWidth, kStatusBarHeight);
}

// ---------------------------------------------------------------------------
// CToolBar

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
    return CreateEx(parent, 0, style, CRect(0, 0, 0, 0), id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, CRect, UINT id) {
    ctrlStyle_ = ctrlStyle;
    return CreateBar(parent, style, id);
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
    const ResToolbar* res = FindToolbarResource(resourceId);
    if (res == nullptr || (res->count > 0 && res->commands == nullptr)) return FALSE;
    // Filled aside, so that a resource that fails the checks leaves the present buttons untouched.
    std::vector<Button> buttons(res->count);
    int image = 0;
    for (uint32_t i = 0; i < res->count; ++i) {
        buttons[i].id = res->commands[i];
        // Separators have id 0 and no picture. Commands 10, 0, 11 get images 0, none and 1, so the
        // bitmap must be at least two buttons wide.
        if (buttons[i].id != 0) buttons[i].image = image++;
    }
    // The picture must hold every button's image, side by side.
    if (image > 0 && (res->buttonWidth <= 0 || res->buttonHeight <= 0 || res->bitmap.pixels == nullptr ||
                      res->bitmap.height < res->buttonHeight ||
                      res->bitmap.width / res->buttonWidth < image)) {
        return FALSE;
    }
    buttons_ = std::move(buttons);
    // The resource is kept by pointer, and ButtonSize reads it later.
    resource_ = res;
    resourceId_ = resourceId;
    // Hover and press are indexes into the old buttons and would point at the wrong ones now.
    hover_ = -1;
    pressed_ = -1;
    Changed();
    // The bar's size depends on its buttons, so the frame has to be laid out again.
    if (CWnd* frame = GetParent()) LayoutFrame(frame);
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
    if (count < 0 || (count > 0 && ids == nullptr)) return FALSE;
    buttons_.assign(static_cast<size_t>(count), Button{});
    for (int i = 0; i < count; ++i) buttons_[i].id = ids[i];
    // Without a resource ButtonSize falls back to its fixed size, and BarIdent to the child id.
    resource_ = nullptr;
    resourceId_ = 0;
    hover_ = -1;
    pressed_ = -1;
    Changed();
    if (CWnd* frame = GetParent()) LayoutFrame(frame);
    return TRUE;
}

UINT CToolBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? buttons_[index].id : 0;
}

int CToolBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i) {
        // Id 0 never matches, or a search for it would find a separator.
        if (buttons_[i].id == id && id != 0) return i;
    }
    return -1;
}

CSize CToolBar::ButtonSize() const {
    if (resource_ != nullptr) {
        return CSize(resource_->buttonWidth + kButtonPadX, resource_->buttonHeight + kButtonPadY);
    }
    return CSize(16 + kButtonPadX, 15 + kButtonPadY);
}

void CToolBar::GetItemRect(int index, RECT* rect) const {
    if (rect == nullptr) return;
    *rect = RECT{0, 0, 0, 0};
    if (index < 0 || index >= GetCount()) return;
    const CSize button = ButtonSize();
    const bool horizontal = IsHorizontal() != FALSE;
    int along = kBorder + ((m_dwStyle & CBRS_GRIPPER) != 0 ? kGripperWidth : 0);
    for (int i = 0; i <= index; ++i) {
        // Positions are summed from the start, as separators and buttons differ in length. With
        // ids 10, 0, 11 and no gripper, the last button of a horizontal bar starts at kBorder +
        // button.cx + kSeparatorWidth.
        const int length = buttons_[i].id == 0 ? kSeparatorWidth : (horizontal ? button.cx : button.cy);
        if (i == index) {
            *rect = horizontal ? RECT{along, kBorder, along + length, kBorder + button.cy}
                               : RECT{kBorder, along, kBorder + button.cx, along + length};
        }
        along += length;
    }
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL horizontal) {
    const CSize button = ButtonSize();
    RECT last{0, 0, 0, 0};
    // GetItemRect takes the orientation from m_dwStyle, so the style is swapped for the
    // measurement and must be put back before anything else reads it.
    const DWORD keep = m_dwStyle;
    // Measure in the orientation asked for.
    m_dwStyle = (m_dwStyle & ~CBRS_ALIGN_ANY) | (horizontal ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
    // The far edge of the last button gives the length. For an empty bar the index is -1, the
    // rectangle stays zero, and only the border remains.
    GetItemRect(GetCount() - 1, &last);
    m_dwStyle = keep;
    if (horizontal) return CSize(last.right + kBorder, button.cy + 2 * kBorder);
    return CSize(button.cx + 2 * kBorder, last.bottom + kBorder);
}

BOOL CToolBar::IsButtonEnabled(int index) const {
    return index >= 0 && index < GetCount() && buttons_[index].id != 0 && buttons_[index].enabled ? TRUE : FALSE;
}

BOOL CToolBar::IsButtonChecked(int index) const {
    return index >= 0 && index < GetCount() && buttons_[index].checked ? TRUE : FALSE;
}

void CToolBar::SetButtonState(int index, BOOL enabled, BOOL checked) {
    // One button, one notice; OnUpdateCmdUI uses ApplyButtonState directly to send a single notice
    // for many.
    if (ApplyButtonState(index, enabled, checked)) Changed();
}

bool CToolBar::ApplyButtonState(int index, BOOL enabled, BOOL checked) {
    if (index < 0 || index >= GetCount() || buttons_[index].id == 0) return false;
    Button& b = buttons_[index];
    // Returns true only for a real change, which is what lets the callers stay silent otherwise.
    // Both sides are made bool first, since a BOOL may hold any non-zero value.
    if (b.enabled == (enabled != FALSE) && b.checked == (checked != FALSE)) return false;
    b.enabled = enabled != FALSE;
    b.checked = checked != FALSE;
    return true;
}

std::string CToolBar::GetButtonPrompt(int index) const {
    const ResString* s = FindStringResource(GetItemID(index));
    if (s == nullptr || GetItemID(index) == 0) return std::string();
    const std::string text = s->text;
    // The string holds the prompt and the tip, split by a line feed: "Open a file\nOpen" gives
    // "Open a file" here and "Open" in GetButtonTip. Without a line feed the whole text is the
    // prompt and there is no tip.
    return text.substr(0, text.find('\n'));
}

std::string CToolBar::GetButtonTip(int index) const {
    const ResString* s = FindStringResource(GetItemID(index));
    if (s == nullptr || GetItemID(index) == 0) return std::string();
    const std::string text = s->text;
    const size_t lf = text.find('\n');
    return lf == std::string::npos ? std::string() : text.substr(lf + 1);
}

int CToolBar::HitTest(POINT point) const {
    for (int i = 0; i < GetCount(); ++i) {
        // Separators are passed over, so a point on one gives -1 just like a point outside the
        // buttons.
        if (buttons_[i].id == 0) continue;
        RECT r;
        GetItemRect(i, &r);
        if (CRect(r).PtInRect(point)) return i;
    }
    return -1;
}

void CToolBar::OnButtonHover(int index) {
    // Separators and indexes past the end count as leaving the buttons.
    if (index >= GetCount() || (index >= 0 && buttons_[index].id == 0)) index = -1;
    if (index == hover_) return;
    // Recorded before the flyby test, so hover_ is right also for bars that show no prompts.
    hover_ = index;
    if ((m_dwStyle & CBRS_FLYBY) == 0) return;
    CWnd* frame = GetParent();
    auto* status = frame != nullptr ? dynamic_cast<CStatusBar*>(FrameGetControlBar(frame, AFX_IDW_STATUS_BAR))
                                    : nullptr;
    if (status == nullptr || status->GetCount() == 0) return;
    const std::string current = status->GetPaneText(0);
    if (index < 0) {
        // The pane gets back what it showed, unless the program wrote
        // something new meanwhile.
        if (promptShown_ && current == shownPrompt_) status->SetPaneText(0, savedPrompt_.c_str());
        promptShown_ = false;
        return;
    }
    // Moving from button to button keeps the first saved text. With "Ready" in the pane, button A
    // shows its prompt and saves "Ready"; on button B the pane still holds A's prompt, so "Ready"
    // stays saved. If the program wrote "Done" in between, "Done" is saved instead.
    if (!promptShown_ || current != shownPrompt_) savedPrompt_ = current;
    promptShown_ = true;
    shownPrompt_ = GetButtonPrompt(index);
    status->SetPaneText(0, shownPrompt_.c_str());
}

void CToolBar::OnButtonClicked(int index) {
    if (!IsButtonEnabled(index)) return;
    CWnd* frame = GetParent();
    if (frame == nullptr) return;
    // Posted, not sent, so the command runs after the mouse message is finished and may freely
    // change or destroy this bar. The control handle in lParam marks the bar as the source.
    frame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<int>(buttons_[index].id), 0),
                       static_cast<LPARAM>(m_hWnd));
}

void CToolBar::OnMouseMove(UINT, CPoint point) { OnButtonHover(HitTest(point)); }

void CToolBar::OnLButtonDown(UINT, CPoint point) { pressed_ = HitTest(point); }

void CToolBar::OnLButtonUp(UINT, CPoint point) {
    const int index = HitTest(point);
    const int pressed = pressed_;
    // Cleared before the click is reported, so each press yields at most one click.
    pressed_ = -1;
    // A click is a press and a release on the same button.
    if (index >= 0 && index == pressed) OnButtonClicked(index);
}

void CToolBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) {
    if (target == nullptr) return;
    // The window layer hears of the bar once, when every button has its
    // state: each notice brings the whole bar's widgets up to date, and a
    // start changes nearly every button.
    bool changed = false;
    for (int i = 0; i < GetCount(); ++i) {
        if (buttons_[i].id == 0) continue;
        CCmdUI state(buttons_[i].id);
        state.DoUpdate(target, disableIfNoHandler);
        // A handler may have changed the buttons.
        if (i >= GetCount()) break;
        // The call stands before "|| changed" on purpose: the other way round, the first change
        // would keep the remaining buttons from being updated. What the handler did not set keeps
        // its present value.
        changed = ApplyButtonState(i, state.enableSet ? state.enabled : buttons_[i].enabled,
                                   state.checkSet ? state.check != 0 : buttons_[i].checked) ||
                  changed;
    }
    if (changed) Changed();
}

void CToolBar::Changed() {
    if (g_observer != nullptr) g_observer->BarChanged(this);
}

// ---------------------------------------------------------------------------
// CHostBar

BEGIN_MESSAGE_MAP(CHostBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CHostBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateBar(parent, style, id); }

void CHostBar::LayoutChildren() {
    // Layout may be asked for before the window exists; then there is nothing to place.
    if (m_hWnd == kNoWindow) return;
    RECT client;
    GetClientRect(&client);
    int x = kHostGap;
    // Visible children go from left to right at their own size, centred in the height: a child 20
    // high in a client 30 high gets y 5. One taller than the bar starts at 0, so its top stays in
    // view.
    for (HWND child : GetChildWindows(m_hWnd)) {
        CWnd* wnd = CWnd::FromHandle(child);
        const WindowInfo* info = FindWindowInfo(child);
        if (wnd == nullptr || info == nullptr || !info->visible) continue;
        const int width = info->rect.right - info->rect.left;
        const int height = info->rect.bottom - info->rect.top;
        const int y = std::max(0, (static_cast<int>(client.bottom) - height) / 2);
        MoveTo(wnd, RECT{x, y, x + width, y + height});
        x += width + kHostGap;
    }
    if (g_observer != nullptr) g_observer->BarChanged(this);
}

CSize CHostBar::CalcFixedLayout(BOOL, BOOL) {
    int width = kHostGap;
    int height = kHostMinHeight;
    if (m_hWnd != kNoWindow) {
        for (HWND child : GetChildWindows(m_hWnd)) {
            const WindowInfo* info = FindWindowInfo(child);
            if (info == nullptr || !info->visible) continue;
            // Must add up widths and gaps the way LayoutChildren places them. Children 50 and 70
            // wide need 120 plus three gaps: one before, one between and one after.
            width += info->rect.right - info->rect.left + kHostGap;
            height = std::max(height, static_cast<int>(info->rect.bottom - info->rect.top) + 4);
        }
    }
    return CSize(width, height);
}

void CHostBar::OnSize(UINT, int, int) { LayoutChildren(); }

// ---------------------------------------------------------------------------
// The frame side.

void RepositionBars(CWnd* parent, UINT first, UINT last, UINT leftOver, UINT flag, RECT* rectParam) {
    if (parent == nullptr || parent->m_hWnd == kNoWindow) return;
    RECT area;
    // A query ignores the rectangle passed in and starts from the client area; for other flags the
    // rectangle is the area to divide.
    if (flag != reposQuery && rectParam != nullptr) {
        area = *rectParam;
    } else {
        parent->GetClientRect(&area);
    }
    // When the observer lays out the bars they take no room here, and the left-over pane gets the
    // whole area.
    if (g_observer == nullptr || !g_observer->OwnsBarLayout(parent)) {
        for (CControlBar* bar : FrameControlBars(parent)) {
            const UINT id = static_cast<UINT>(bar->GetDlgCtrlID());
            // A hidden bar takes no strip, which is why showing or hiding one must be followed by
            // a new layout.
            if (id < first || id > last || !bar->IsVisible()) continue;
            const int side = SideIndex(bar->m_dwStyle);
            if (side < 0) continue;
            const bool horizontal = side < 2;
            const CSize size = bar->CalcFixedLayout(TRUE, horizontal ? TRUE : FALSE);
            // Limited to the room left, and never negative, so bars in a tiny window shrink to
            // nothing and do not overlap each other.
            const LONG across = horizontal ? std::min<LONG>(size.cy, std::max<LONG>(0, area.bottom - area.top))
                                           : std::min<LONG>(size.cx, std::max<LONG>(0, area.right - area.left));
            // Each bar spans the area as earlier bars left it, so order decides the corners. In
            // 800 by 600, a top bar 30 high takes 0 to 30 at full width, and a left bar after it
            // covers only 30 to 600.
            RECT r = area;
            switch (side) {
                case 0: r.bottom = area.top + across; area.top += across; break;
                case 1: r.top = area.bottom - across; area.bottom -= across; break;
                case 2: r.right = area.left + across; area.left += across; break;
                default: r.left = area.right - across; area.right -= across; break;
            }
            if (flag != reposQuery) MoveTo(bar, r);
        }
    }
    if (flag == reposQuery) {
        if (rectParam != nullptr) *rectParam = area;
        return;
    }
    // Runs after all strips are cut, since only then is the area final. The first child with the
    // id gets it and the search stops.
    for (HWND child : GetChildWindows(parent->m_hWnd)) {
        const WindowInfo* info = FindWindowInfo(child);
        CWnd* wnd = CWnd::FromHandle(child);
        if (info != nullptr && wnd != nullptr && static_cast<UINT>(info->id) == leftOver) {
            MoveTo(wnd, area);
            break;
        }
    }
}

std::vector<CControlBar*> FrameControlBars(CWnd* frame) {
    std::vector<CControlBar*> bars = CreatedBars(frame);
    // Looking up a place with [] adds none here, as CreateBar enters a bar in the list and in the
    // places together, and the destructor removes it from both.
    std::stable_sort(bars.begin(), bars.end(),
                     [](const CControlBar* a, const CControlBar* b) { return Places()[a] < Places()[b]; });
    return bars;
}

void FrameEnableDocking(CWnd* frame, DWORD dockStyle) {
    if (frame == nullptr || frame->m_hWnd == kNoWindow) return;
    FrameDock& dock = Docks()[frame->m_hWnd];
    dock.dockStyle |= dockStyle & CBRS_ALIGN_ANY;
    // Each side opens once, in the class library's order of its dock bars.
    for (int side = 0; side < 4; ++side) {
        // A side already open keeps its number: a new one would orphan the bars docked there,
        // whose group holds the old one.
        if ((dock.dockStyle & kSides[side]) != 0 && dock.sideOrder[side] == 0) dock.sideOrder[side] = ++g_order;
    }
}

BOOL FrameDockControlBar(CWnd* frame, CControlBar* bar, UINT dockBarId) {
    if (frame == nullptr || bar == nullptr || !IsChildOf(bar, frame)) return FALSE;
    auto it = Docks().find(frame->m_hWnd);
    if (it == Docks().end()) return FALSE;
    // Frame and bar must both allow a side.
    const DWORD allowed = it->second.dockStyle & bar->m_dwDockStyle;
    int side = -1;
    if (dockBarId != 0) {
        for (int i = 0; i < 4; ++i) {
            if (kDockBarIds[i] == dockBarId) side = i;
        }
        if (side < 0 || (allowed & kSides[side]) == 0) return FALSE;
    } else {
        // The bar's own alignment when the side takes it, else the first side that does.
        side = SideIndex(bar->m_dwStyle & allowed);
        if (side < 0) side = SideIndex(allowed);
        if (side < 0) return FALSE;
    }
    // A fresh number puts the bar last on its side, also when it is docked again where it already
    // was.
    DockOnSide(bar, side, ++g_order);
    if (g_observer != nullptr) g_observer->BarDocked(bar);
    LayoutFrame(frame);
    return TRUE;
}

void FrameShowControlBar(CWnd* frame, CControlBar* bar, BOOL show) {
    if (bar == nullptr || !IsChildOf(bar, frame)) return;
    // SW_SHOWNA shows the bar without taking the activation from the current window.
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    LayoutFrame(frame);
}

CControlBar* FrameGetControlBar(CWnd* frame, UINT id) {
    // If two bars share an id, the one whose window was created first is found.
    for (CControlBar* bar : CreatedBars(frame)) {
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == id) return bar;
    }
    return nullptr;
}

BOOL FrameBarCheck(CWnd* frame, UINT id) {
    CControlBar* bar = FrameGetControlBar(frame, id);
    if (bar == nullptr) return FALSE;
    FrameShowControlBar(frame, bar, bar->IsVisible() ? FALSE : TRUE);
    return TRUE;
}

BOOL FrameBarCommand(CWnd* frame, UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    // Without such a bar the command counts as not handled, so a handler elsewhere can still take
    // it.
    if ((id != ID_VIEW_STATUS_BAR && id != ID_VIEW_TOOLBAR) || FrameGetControlBar(frame, id) == nullptr) {
        return FALSE;
    }
    if (code == CN_UPDATE_COMMAND_UI) {
        if (extra == nullptr) return FALSE;
        auto* state = static_cast<CCmdUI*>(extra);
        state->Enable(TRUE);
        state->SetCheck(FrameIsBarShown(frame, id) ? 1 : 0);
        return TRUE;
    }
    if (code != CN_COMMAND) return FALSE;
    // With handlerInfo the caller only asks who would handle the command, so the target is named
    // and the bar is not toggled.
    if (handlerInfo != nullptr) {
        handlerInfo->pTarget = frame;
        return TRUE;
    }
    return FrameBarCheck(frame, id);
}

BOOL FrameIsBarShown(CWnd* frame, UINT id) {
    CControlBar* bar = FrameGetControlBar(frame, id);
    return bar != nullptr && bar->IsVisible() ? TRUE : FALSE;
}

BOOL FrameSaveBarState(CWnd* frame, const char* profile) {
    const std::vector<CControlBar*> bars = CreatedBars(frame);
    if (bars.empty()) return FALSE;
    // Where the user docked the bars in the backend counts.
    if (g_observer != nullptr) {
        std::vector<std::pair<int, CControlBar*>> moved;
        for (CControlBar* bar : bars) {
            DWORD side = 0;
            int order = 0;
            // Bars that are not docked, or that the observer has no answer for, keep the place
            // they have here.
            if (!IsDocked(bar) || !g_observer->BarPlacement(bar, &side, &order)) continue;
            const int index = SideIndex(side);
            if (index >= 0) {
                // The 0 is provisional; the loop after the sort gives each moved bar its real
                // number.
                DockOnSide(bar, index, 0);
                moved.emplace_back(order, bar);
            }
        }
        std::stable_sort(moved.begin(), moved.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Fresh numbers in sorted order turn the observer's positions into seq values. Positions
        // 2, 0, 1 for bars A, B, C number B first, then C, then A; bars with equal positions stay
        // in creation order.
        for (auto& [order, bar] : moved) Places()[bar].seq = ++g_order;
    }
    // Must follow the placements above, as the ranks written below are positions in this list.
    const std::vector<CControlBar*> laidOut = FrameControlBars(frame);
    HKEY key = 0;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, BarStateKey(profile).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                       nullptr) != 0) {
        return FALSE;
    }
    bool ok = true;
    const DWORD count = static_cast<DWORD>(bars.size());
    ok = ok && RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4) == 0;
    // Entries are numbered by creation order, which the next run can rebuild, while the rank
    // inside each holds the layout order. The first failed write ends the loop, and the key is
    // still closed below.
    for (size_t i = 0; i < bars.size() && ok; ++i) {
        CControlBar* bar = bars[i];
        const int side = IsDocked(bar) ? SideIndex(bar->m_dwStyle) : -1;
        const size_t rank = static_cast<size_t>(std::find(laidOut.begin(), laidOut.end(), bar) - laidOut.begin());
        const std::string text = std::to_string(BarIdent(bar)) + "," + (side >= 0 ? kSideLetters[side] : 'N') + "," +
                                 std::to_string(rank) + "," + (bar->IsVisible() ? "1" : "0");
        ok = RegSetValueEx(key, ("Bar" + std::to_string(i)).c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1)) == 0;
    }
    RegCloseKey(key);
    return ok ? TRUE : FALSE;
}

BOOL FrameLoadBarState(CWnd* frame, const char* profile) {
    const std::vector<CControlBar*> bars = CreatedBars(frame);
    if (bars.empty()) return FALSE;
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, BarStateKey(profile).c_str(), 0, KEY_READ, &key) != 0) return FALSE;
    struct Entry {
        int side;
        int rank;
        bool visible;
    };
    std::vector<Entry> entries;
    DWORD count = 0;
    DWORD size = 4;
    DWORD type = 0;
    // The count must equal the number of bars the frame has now, so a layout saved with another
    // set of bars is refused as a whole.
    bool ok = RegQueryValueEx(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&count), &size) == 0 &&
              type == REG_DWORD && size == 4 && count == bars.size();
    const auto dock = Docks().find(frame->m_hWnd);
    std::vector<bool> rankUsed(bars.size(), false);
    for (size_t i = 0; ok && i < bars.size(); ++i) {
        std::string text;
        UINT ident = 0;
        Entry e{};
        ok = ReadString(key, "Bar" + std::to_string(i), &text) && ParseEntry(text, &ident, &e.side, &e.rank, &e.visible);
        if (!ok) break;
        // The entry must describe this bar: its identity, a side it may dock
        // on (the frame's side open), or no side for a bar that is not docked.
        const bool docked = IsDocked(bars[i]);
        // The rank is checked against the size before it indexes rankUsed. Since no rank may
        // repeat, the accepted ranks are exactly 0 to n - 1.
        ok = ident == BarIdent(bars[i]) && static_cast<size_t>(e.rank) < bars.size() && !rankUsed[e.rank] &&
             (docked ? e.side >= 0 && (bars[i]->m_dwDockStyle & kSides[e.side]) != 0 && dock != Docks().end() &&
                           dock->second.sideOrder[e.side] != 0
                     : e.side < 0);
        if (ok) rankUsed[e.rank] = true;
        entries.push_back(e);
    }
    RegCloseKey(key);
    // Up to here nothing has been changed, so a bad entry leaves the whole arrangement as it was.
    if (!ok) return FALSE;
    const uint64_t base = g_order;
    // Reserves one number per bar. With g_order at 10 and three bars, ranks 0 to 2 become seq 11
    // to 13, and the next docking gets 14 and so lands behind them.
    g_order += bars.size();
    for (size_t i = 0; i < bars.size(); ++i) {
        if (entries[i].side >= 0) DockOnSide(bars[i], entries[i].side, base + 1 + static_cast<uint64_t>(entries[i].rank));
        if (bars[i]->IsVisible() != (entries[i].visible ? TRUE : FALSE)) {
            bars[i]->ShowWindow(entries[i].visible ? SW_SHOWNA : SW_HIDE);
        }
    }
    if (g_observer != nullptr) {
        // Told in layout order and only after every bar has its place, so the observer can dock
        // them one after the other.
        for (CControlBar* bar : FrameControlBars(frame)) {
            if (IsDocked(bar)) g_observer->BarDocked(bar);
        }
    }
    LayoutFrame(frame);
    return TRUE;
}

// Only stores the pointer: bars that already exist are not reported to a new observer, and the old
// one must be replaced or cleared before it goes away.
void SetBarObserver(CBarObserver* observer) { g_observer = observer; }
CBarObserver* GetBarObserver() { return g_observer; }
