#include "platform/wnd.h"
#include "platform/frame.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/ids.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

// By value: the fields of the packed RECT cannot be bound to references.
LONG Max(LONG a, LONG b) { return a > b ? a : b; }
LONG Min(LONG a, LONG b) { return a < b ? a : b; }

// Counts what changes a window view's target or client (CWindowView):
// a window made or removed, a window placed, scroll bars shown or hidden, a
// root's pixels renewed or made, the roots presented. A plain counter, as
// every primitive drawn on a window compares it.
uint64_t layoutCount = 0;

void LayoutChanged() { ++layoutCount; }

// The pixels of a window as its client DCs see them: its client area inside
// its painting root's surface. The root, the origin, the clip and the client
// change when windows are made, resized, moved or destroyed, when scroll
// bars show or hide and when a root gets new pixels; the view finds them
// again whenever the layout count says one of those happened, and marks
// the root for presenting (a present or a removal counts too), so the
// figures of one paint are drawn without a walk of the windows each. A
// window drawing in its parent's pixels is clipped to its client area (and
// to its parents'), whatever it draws.
class CWindowView : public CSurface {
public:
    explicit CWindowView(HWND window) : window_(window) {}
    int Width() const override { return Client().right; }
    int Height() const override { return Client().bottom; }

    void Polyline(const POINT* pts, int n, const GdiState& s) override {
        const Target& t = Find();
        if (t.surface == nullptr) return;
        t.surface->Polyline(Moved(pts, n, t.origin), n, Clipped(t, s));
    }
    void Polygon(const POINT* pts, int n, const GdiState& s) override {
        const Target& t = Find();
        if (t.surface == nullptr) return;
        t.surface->Polygon(Moved(pts, n, t.origin), n, Clipped(t, s));
    }
    void Ellipse(const RECT& box, const GdiState& s) override {
        const Target& t = Find();
        if (t.surface != nullptr) t.surface->Ellipse(Offset(box, t.origin), Clipped(t, s));
    }
    void Arc(const RECT& box, POINT start, POINT end, const GdiState& s) override {
        const Target& t = Find();
        if (t.surface == nullptr) return;
        t.surface->Arc(Offset(box, t.origin), Offset(start, t.origin), Offset(end, t.origin), Clipped(t, s));
    }
    void FillRect(const RECT& r, COLORREF colour, const GdiState& s) override {
        const Target& t = Find();
        if (t.surface == nullptr) return;
        const RECT client = Client();
        RECT clipped{Max(r.left, client.left), Max(r.top, client.top), Min(r.right, client.right),
                     Min(r.bottom, client.bottom)};
        if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) return;
        t.surface->FillRect(Offset(clipped, t.origin), colour, Clipped(t, s));
    }
    void SetPixel(int x, int y, COLORREF colour, const GdiState& s) override {
        const Target& t = Find();
        if (t.surface == nullptr || !Inside(x, y)) return;
        t.surface->SetPixel(x + t.origin.x, y + t.origin.y, colour, Clipped(t, s));
    }
    COLORREF GetPixel(int x, int y) const override {
        const Target& t = Find();
        if (t.surface == nullptr || !Inside(x, y)) return CLR_INVALID;
        return t.surface->GetPixel(x + t.origin.x, y + t.origin.y);
    }
    void TextOut(int x, int y, const std::string& cp932, const GdiState& s) override {
        const Target& t = Find();
        if (t.surface != nullptr) t.surface->TextOut(x + t.origin.x, y + t.origin.y, cp932, Clipped(t, s));
    }
    SIZE GetTextExtent(const std::string& cp932, const GdiState& s) const override {
        const Target& t = Find();
        return t.surface != nullptr ? t.surface->GetTextExtent(cp932, s) : SIZE{0, 0};
    }
    // The root's surface measures for its windows, never the window layer.
    const CSurface* TextMeasure() const override {
        const Target& t = Find();
        return t.surface != nullptr ? t.surface->TextMeasure() : nullptr;
    }
    void StretchDIBits(const RECT& dest, const BITMAPINFOHEADER& header, const RGBQUAD* palette,
                       int paletteCount, const BYTE* bits, const GdiState& s) override {
        const Target& t = Find();
        if (t.surface == nullptr) return;
        t.surface->StretchDIBits(Offset(dest, t.origin), header, palette, paletteCount, bits, Clipped(t, s));
    }
    // The pixels as the window shows them: those of its client area inside
    // its root's surface; others are CLR_INVALID.
    void ReadPixels(const RECT& r, COLORREF* out) const override {
        if (out == nullptr || r.left >= r.right || r.top >= r.bottom) return;
        const Target& t = Find();
        const size_t width = static_cast<size_t>(static_cast<int64_t>(r.right) - r.left);
        const size_t count = width * static_cast<size_t>(static_cast<int64_t>(r.bottom) - r.top);
        if (t.surface == nullptr) {
            std::fill(out, out + count, CLR_INVALID);
            return;
        }
        t.surface->ReadPixels(Offset(r, t.origin), out);
        const RECT c = Client();
        for (LONG y = r.top; y < r.bottom; ++y) {
            for (LONG x = r.left; x < r.right; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < c.right && y < c.bottom;
                if (!inside) out[static_cast<size_t>(y - r.top) * width + static_cast<size_t>(x - r.left)] = CLR_INVALID;
            }
        }
    }
    void WritePixels(const RECT& r, const COLORREF* in, const GdiState& s) override {
        const Target& t = Find();
        if (t.surface != nullptr) t.surface->WritePixels(Offset(r, t.origin), in, Clipped(t, s));
    }
    // Threads drawing tiles draw on the root's surface itself, at this
    // window's origin and inside its clip, never through the window layer.
    bool BeginTiles(TileTarget* target) override {
        const Target& t = Find();
        if (t.surface == nullptr || target == nullptr || !t.surface->BeginTiles(target)) return false;
        tiled_ = t.surface;
        const RECT client = Offset(Client(), t.origin);
        RECT clip = t.clipped ? RECT{Max(client.left, t.clip.left), Max(client.top, t.clip.top),
                                     Min(client.right, t.clip.right), Min(client.bottom, t.clip.bottom)}
                              : client;
        if (target->clipped) {
            clip = RECT{Max(clip.left, target->clip.left), Max(clip.top, target->clip.top),
                        Min(clip.right, target->clip.right), Min(clip.bottom, target->clip.bottom)};
        }
        target->origin = Offset(t.origin, target->origin);
        target->clipped = true;
        target->clip = clip;
        return true;
    }
    void EndTiles() override {
        if (tiled_ != nullptr) tiled_->EndTiles();
        tiled_ = nullptr;
    }

private:
    struct Target {
        CSurface* surface = nullptr;
        POINT origin{0, 0};
        bool clipped = false;
        RECT clip{0, 0, 0, 0};  // in the root's pixels
    };
    // The root's surface, this window's origin in it and the clip, as the
    // layout stands (marking the root for presenting).
    const Target& Find() const;
    Target FindNow() const;
    RECT Client() const;
    bool Inside(int x, int y) const {
        const RECT c = Client();
        return x >= 0 && y >= 0 && x < c.right && y < c.bottom;
    }
    // The state with the window's clip added to its own: `s` itself for a
    // window that owns its pixels, else a copy kept for the next call.
    // The context's own clip is in the window's pixels: moved to the root's
    // first.
    const GdiState& Clipped(const Target& t, const GdiState& s) {
        if (!t.clipped) return s;
        clippedState_ = s;
        // Read by value: the state's packed rectangle may lie unaligned.
        RECT own = s.clip;
        own = RECT{own.left + t.origin.x, own.top + t.origin.y, own.right + t.origin.x, own.bottom + t.origin.y};
        clippedState_.clip = s.clipped ? RECT{Max(own.left, t.clip.left), Max(own.top, t.clip.top),
                                              Min(own.right, t.clip.right), Min(own.bottom, t.clip.bottom)}
                                       : t.clip;
        clippedState_.clipped = true;
        return clippedState_;
    }
    // The points at the origin: themselves at (0, 0), else moved into
    // storage kept for the next call.
    const POINT* Moved(const POINT* pts, int n, POINT o) {
        if (o.x == 0 && o.y == 0) return pts;
        moved_.assign(pts, pts + std::max(n, 0));
        for (POINT& p : moved_) p = Offset(p, o);
        return moved_.data();
    }
    static POINT Offset(POINT p, POINT o) { return POINT{p.x + o.x, p.y + o.y}; }
    static RECT Offset(const RECT& r, POINT o) {
        return RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
    }
    HWND window_;
    CSurface* tiled_ = nullptr;  // the surface drawing tiles, between BeginTiles and EndTiles
    // What Find and Client found, and the layout count they found it at.
    mutable Target target_;
    mutable uint64_t targetLayout_ = 0;
    mutable bool targetKnown_ = false;
    mutable RECT client_{0, 0, 0, 0};
    mutable uint64_t clientLayout_ = 0;
    mutable bool clientKnown_ = false;
    GdiState clippedState_;
    std::vector<POINT> moved_;
};

struct Record {
    WindowInfo info;
    CWnd* wnd = nullptr;
    std::unique_ptr<CSurface> surface;  // painting roots only
    bool surfaceDue = false;            // a root whose new size wants new pixels, made when first asked for
    CWindowView* view = nullptr;        // what SetWindowSurface binds (owned by the layer)
    bool invalid = false;
    RECT invalidRect{0, 0, 0, 0};
    PAINTSTRUCT paint;
    bool destroying = false;
};

struct Timer {
    HWND window = kNoWindow;
    UINT id = 0;
    UINT interval = 0;
    Clock::time_point due;
    bool firing = false;  // its WM_TIMER is being handled
};

// Waits up to `ms` (-1: without end) for a watched descriptor; false when
// none is watched.
bool WaitForDescriptors(int ms);


struct Layer {
    ProgramRole role = ProgramRole::kTests;
    uint32_t counter = 0;
    std::map<HWND, Record> windows;  // ordered by id: parents before their children
    // Posted and input messages with their sequence numbers.
    struct Posted {
        MSG msg;
        uint64_t seq;
    };
    std::deque<Posted> posted;
    uint64_t nextSeq = 0;
    std::vector<Timer> timers;
    std::map<std::string, WindowClass> classes;
    std::vector<std::unique_ptr<std::string>> classNames;
    std::vector<MSG> current;  // messages being handled, innermost last
    std::vector<HWND> dirtyRoots;
    // Views outlive their windows: a client DC made before a window was
    // destroyed (a close inside a pump) keeps a valid surface that draws
    // nothing. Ids are never reused, so each window leaves one small view.
    std::vector<std::unique_ptr<CWindowView>> views;
    HWND focus = kNoWindow;
    HCURSOR cursor = IDC_ARROW;
    POINT pointer{0, 0};
    int waitCursor = 0;
    bool quit = false;
    int quitCode = 0;
    bool sleeping = false;
    bool hooksInstalled = false;
    CWinApp* app = nullptr;
    CWindowBackend* backend = nullptr;
    CHeadlessBackend headless;
    ForeignWindowQuery foreign;
    std::map<int, std::function<void()>> descriptors;  // watched, with their handlers
};

Layer& L() {
    static Layer layer;
    return layer;
}

CWindowBackend& Backend() {
    Layer& l = L();
    return l.backend != nullptr ? *l.backend : l.headless;
}

Record* Find(HWND window) {
    auto it = L().windows.find(window);
    return it == L().windows.end() || it->second.destroying ? nullptr : &it->second;
}

// Also finds a window that is being destroyed (its WM_DESTROY handler runs).
Record* FindAny(HWND window) {
    auto it = L().windows.find(window);
    return it == L().windows.end() ? nullptr : &it->second;
}

// The client area: the window less the strips of its shown scroll bars.
RECT ClientOf(const Record& r) {
    const LONG width = r.info.rect.right - r.info.rect.left - (r.info.scrollShown[1] ? kScrollBarSize : 0);
    const LONG height = r.info.rect.bottom - r.info.rect.top - (r.info.scrollShown[0] ? kScrollBarSize : 0);
    return RECT{0, 0, Max(width, 0), Max(height, 0)};
}

RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{Max(a.left, b.left), Max(a.top, b.top), Min(a.right, b.right), Min(a.bottom, b.bottom)};
}

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

void MarkDirty(HWND root) {
    Layer& l = L();
    if (std::find(l.dirtyRoots.begin(), l.dirtyRoots.end(), root) == l.dirtyRoots.end()) {
        l.dirtyRoots.push_back(root);
    }
}

void InstallHooks();
void UninstallHooks();

// Window invalidation; children that draw in this window's pixels lose
// theirs too, as the parent's paint covers them.
void Invalidate(HWND window, const RECT* rect) {
    Record* r = Find(window);
    if (r == nullptr) return;
    RECT area = rect != nullptr ? Intersect(*rect, ClientOf(*r)) : ClientOf(*r);
    if (Empty(area)) return;
    if (r->invalid) {
        area = RECT{Min(area.left, r->invalidRect.left), Min(area.top, r->invalidRect.top),
                    Max(area.right, r->invalidRect.right), Max(area.bottom, r->invalidRect.bottom)};
    }
    r->invalid = true;
    r->invalidRect = area;
    std::vector<std::pair<HWND, RECT>> children;
    for (auto& [id, child] : L().windows) {
        if (child.info.parent != window || child.info.ownsPixels || child.destroying) continue;
        RECT local = area;
        local.left -= child.info.rect.left;
        local.right -= child.info.rect.left;
        local.top -= child.info.rect.top;
        local.bottom -= child.info.rect.top;
        children.emplace_back(id, local);
    }
    for (auto& [id, local] : children) Invalidate(id, &local);
    Backend().Wake();
}

// A root's pixels for its new size. They are made when first asked for
// (`RootSurface`): a frame resized several times before it first paints,
// as a start's frame is, clears megabytes of pixels once instead of at
// every size.
void NewRootSurface(Record& r) {
    if (!r.info.ownsPixels) return;
    r.surface.reset();
    r.surfaceDue = true;
    LayoutChanged();
}

void Changed(const Record& r) { Backend().WindowChanged(r.info); }

// A message as the loop hands it out: the time and the pointer of now.
MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    msg.pt = L().pointer;
    return msg;
}

LRESULT CallWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Record* r = FindAny(window);
    if (r == nullptr || r->wnd == nullptr) return 0;
    CWnd* wnd = r->wnd;
    Layer& l = L();
    l.current.push_back(MakeMessage(window, message, wParam, lParam));
    // The handler may destroy the window and delete its object: nothing
    // below touches `wnd` or `r` again.
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    l.current.pop_back();
    return result;
}

// The window system gave a window the keyboard focus (a click): the layer
// moves its focus when the message comes round, so that the handlers of
// WM_KILLFOCUS / WM_SETFOCUS run from the loop.
constexpr UINT kFocusGained = 0x10001;

bool IsMouseMessage(UINT message) {
    return message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL;
}

void Dispatch(MSG msg) {
    Layer& l = L();
    if (IsMouseMessage(msg.message)) l.pointer = msg.pt;
    if (msg.hwnd != kNoWindow && Find(msg.hwnd) == nullptr) return;  // gone meanwhile
    if (msg.message == kFocusGained) {
        SetFocus(msg.hwnd);
        return;
    }
    // Pre-translation from the target up to its top-level window, then the application.
    for (HWND w = msg.hwnd; w != kNoWindow;) {
        Record* r = Find(w);
        if (r == nullptr) break;
        const HWND parent = r->info.parent;
        if (r->wnd != nullptr && r->wnd->PreTranslateMessage(&msg)) return;
        w = parent;
    }
    if (l.app != nullptr && l.app->PreTranslateMessage(&msg)) return;
    if (msg.hwnd == kNoWindow) return;
    Record* r = Find(msg.hwnd);
    if (r == nullptr) return;
    if (msg.message == WM_MOUSEMOVE) {
        // A cursor set by a handler holds until the next move.
        const HCURSOR shown = l.waitCursor > 0 ? IDC_WAIT : r->info.cursor;
        if (shown != 0 && shown != l.cursor) {
            l.cursor = shown;
            Backend().CursorShown(shown);
        }
    }
    CallWindow(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void PaintWindow(HWND window) {
    Record* r = Find(window);
    if (r == nullptr || !r->invalid) return;
    r->invalid = false;
    r->paint.fErase = FALSE;
    r->paint.rcPaint = r->invalidRect;
    if (r->info.windowClass.hasBackground) {
        GdiState state;
        r->view->FillRect(r->invalidRect, r->info.windowClass.background, state);
    }
    CallWindow(window, WM_PAINT, 0, 0);
}

bool Visible(HWND window) {
    for (HWND w = window; w != kNoWindow;) {
        Record* r = Find(w);
        if (r == nullptr || !r->info.visible) return false;
        w = r->info.parent;
    }
    return true;
}

void RemoveWindow(HWND window, bool sendMessages);

}  // namespace

const CWindowView::Target& CWindowView::Find() const {
    if (!targetKnown_ || targetLayout_ != layoutCount) {
        target_ = FindNow();
        // Making the root's pixels counts as a change: the count after it.
        targetLayout_ = layoutCount;
        targetKnown_ = true;
    }
    return target_;
}

CWindowView::Target CWindowView::FindNow() const {
    Target t;
    const HWND root = PaintingRoot(window_, &t.origin);
    t.surface = RootSurface(root);
    if (t.surface == nullptr) return t;
    MarkDirty(root);
    // Up to the root, each window's client area in the root's pixels.
    POINT o = t.origin;
    for (HWND w = window_; w != root;) {
        const Record* r = FindAny(w);
        if (r == nullptr) break;
        const RECT c = ClientOf(*r);
        const RECT area{o.x, o.y, o.x + c.right, o.y + c.bottom};
        t.clip = t.clipped ? Intersect(t.clip, area) : area;
        t.clipped = true;
        o.x -= r->info.rect.left;
        o.y -= r->info.rect.top;
        w = r->info.parent;
    }
    return t;
}

RECT CWindowView::Client() const {
    if (!clientKnown_ || clientLayout_ != layoutCount) {
        const Record* r = FindAny(window_);
        client_ = r != nullptr ? ClientOf(*r) : RECT{0, 0, 0, 0};
        clientLayout_ = layoutCount;
        clientKnown_ = true;
    }
    return client_;
}

// ---------------------------------------------------------------------------
// Ids.

void SetProgramRole(ProgramRole role) { L().role = role; }
ProgramRole GetProgramRole() { return L().role; }
void SetForeignWindowQuery(ForeignWindowQuery query) { L().foreign = std::move(query); }

BOOL IsWindow(HWND window) {
    if (window == kNoWindow) return FALSE;
    if ((window >> 24) != static_cast<uint32_t>(L().role)) {
        return L().foreign && L().foreign(window) ? TRUE : FALSE;
    }
    // Still a window while its WM_DESTROY runs.
    return FindAny(window) != nullptr ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// Classes.

const char* AfxRegisterWndClass(UINT style, HCURSOR cursor, const CBrush* background, UINT icon) {
    Layer& l = L();
    WindowClass c;
    c.style = style;
    c.cursor = cursor;
    c.hasBackground = background != nullptr && background->style == BS_SOLID;
    c.background = c.hasBackground ? background->colour : RGB(255, 255, 255);
    c.icon = icon;
    for (const auto& [name, known] : l.classes) {
        if (known.style == c.style && known.cursor == c.cursor &&
            known.hasBackground == c.hasBackground && known.background == c.background &&
            known.icon == c.icon) {
            return l.classes.find(name)->first.c_str();
        }
    }
    const std::string name = "KorvoWnd:" + std::to_string(l.classes.size() + 1);
    return l.classes.emplace(name, c).first->first.c_str();
}

WindowClass FindWindowClass(const char* name) {
    if (name != nullptr) {
        auto it = L().classes.find(name);
        if (it != L().classes.end()) return it->second;
    }
    return WindowClass{};
}

BOOL SetWindowBackground(HWND window, COLORREF colour) {
    Record* r = Find(window);
    if (r == nullptr) return FALSE;
    r->info.windowClass.hasBackground = true;
    r->info.windowClass.background = colour;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Backend access.

void SetWindowBackend(CWindowBackend* backend) {
    L().backend = backend;
    for (const auto& d : L().descriptors) Backend().DescriptorWatched(d.first, true);
    if (backend != nullptr) {
        InstallHooks();
    } else if (L().windows.empty()) {
        UninstallHooks();
    }
}
CWindowBackend* GetWindowBackend() { return &Backend(); }

const WindowInfo* FindWindowInfo(HWND window) {
    const Record* r = Find(window);
    return r != nullptr ? &r->info : nullptr;
}

HWND PaintingRoot(HWND window, POINT* originInRoot) {
    POINT origin{0, 0};
    HWND w = window;
    while (true) {
        const Record* r = FindAny(w);
        if (r == nullptr) {
            w = kNoWindow;
            break;
        }
        if (r->info.ownsPixels) break;
        origin.x += r->info.rect.left;
        origin.y += r->info.rect.top;
        w = r->info.parent;
    }
    if (originInRoot != nullptr) *originInRoot = origin;
    return w;
}

CSurface* RootSurface(HWND root) {
    Record* r = FindAny(root);
    if (r == nullptr) return nullptr;
    if (r->surfaceDue) {
        r->surfaceDue = false;
        const RECT client = ClientOf(*r);
        r->surface = Backend().NewSurface(client.right, client.bottom, r->info.windowClass.background);
        LayoutChanged();
    }
    return r->surface.get();
}

namespace {

// Size and place a window; `sendNow` sends WM_SIZE / WM_MOVE at once (calls
// of the program), otherwise they are queued (the window system's changes).
void Place(HWND window, RECT rect, bool sendNow) {
    Record* r = Find(window);
    if (r == nullptr) return;
    const RECT old = r->info.rect;
    const bool sized = old.right - old.left != rect.right - rect.left ||
                       old.bottom - old.top != rect.bottom - rect.top;
    const bool moved = old.left != rect.left || old.top != rect.top;
    if (!sized && !moved) return;
    r->info.rect = rect;
    LayoutChanged();
    if (sized) {
        // The pixels of a root do not survive a new size: it all repaints.
        NewRootSurface(*r);
        r->invalid = false;
        Invalidate(window, nullptr);
    } else if (!r->info.ownsPixels && r->info.parent != kNoWindow) {
        Invalidate(window, nullptr);
    }
    // A child drawing in its parent's pixels leaves its old place to the parent.
    if (!r->info.ownsPixels && r->info.parent != kNoWindow) {
        RECT left = old;
        Invalidate(r->info.parent, &left);
    }
    if (sendNow) Changed(*r);
    const RECT client = ClientOf(*r);
    const int width = client.right;
    const int height = client.bottom;
    if (moved) {
        if (sendNow) CallWindow(window, WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
        else PostMessage(window, WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
    }
    if (sized) {
        if (sendNow) CallWindow(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
        else PostMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    }
}

}  // namespace

void NotifyWindowResized(HWND window, int width, int height) {
    Record* r = Find(window);
    if (r == nullptr) return;
    RECT rect = r->info.rect;
    rect.right = rect.left + std::max(width, 0);
    rect.bottom = rect.top + std::max(height, 0);
    Place(window, rect, false);
}

void NotifyWindowMoved(HWND window, int x, int y) {
    Record* r = Find(window);
    if (r == nullptr) return;
    RECT rect = r->info.rect;
    rect.right += x - rect.left;
    rect.bottom += y - rect.top;
    rect.left = x;
    rect.top = y;
    Place(window, rect, false);
}

void NotifyCloseRequested(HWND window) { PostMessage(window, WM_CLOSE, 0, 0); }

void NotifyFocusGained(HWND window) {
    if (window != L().focus) PostMessage(window, kFocusGained, 0, 0);
}

void PostInputMessage(const MSG& msg) {
    if (Find(msg.hwnd) == nullptr) return;
    L().posted.push_back(Layer::Posted{msg, L().nextSeq++});
    Backend().Wake();
}

bool InsideSleep() { return L().sleeping; }

void PostMouseInput(HWND window, UINT message, UINT flags, POINT client, int wheel) {
    const Record* r = Find(window);
    if (r == nullptr || message < WM_MOUSEMOVE || message > WM_MOUSEWHEEL) return;
    if (message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK) {
        // The second press may already wait as a press: it becomes the
        // double click, or (without CS_DBLCLKS) stays the press it was.
        const UINT down = message - 2;
        const bool doubles = (r->info.windowClass.style & CS_DBLCLKS) != 0;
        auto& posted = L().posted;
        if (!posted.empty() && posted.back().msg.hwnd == window && posted.back().msg.message == down) {
            if (doubles) posted.back().msg.message = message;
            return;
        }
        if (!doubles) message = down;
    }
    MSG msg = MakeMessage(window, message, 0, 0);
    msg.pt = client;
    ClientToScreen(window, &msg.pt);
    if (message == WM_MOUSEWHEEL) {
        msg.wParam = MAKEWPARAM(static_cast<int>(flags), wheel);
        msg.lParam = MAKELPARAM(msg.pt.x, msg.pt.y);
    } else {
        msg.wParam = flags;
        msg.lParam = MAKELPARAM(client.x, client.y);
    }
    PostInputMessage(msg);
}

// ---------------------------------------------------------------------------
// The loop.

int NextTimerDue() {
    int best = -1;
    const Clock::time_point now = Clock::now();
    for (const Timer& t : L().timers) {
        if (t.firing) continue;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t.due - now).count();
        const int ms = left < 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
        if (best < 0 || ms < best) best = ms;
    }
    return best;
}

void PresentSurfaces() {
    Layer& l = L();
    std::vector<HWND> roots;
    roots.swap(l.dirtyRoots);
    LayoutChanged();
    for (HWND root : roots) {
        if (Find(root) != nullptr) Backend().Present(root);
    }
}

void ShowOnScreenNow() {
    Layer& l = L();
    PresentSurfaces();
    // As inside Sleep: the native events run no handler of the layer.
    const bool was = l.sleeping;
    l.sleeping = true;
    Backend().ShowOnScreen();
    l.sleeping = was;
}

namespace {

std::vector<pollfd> WatchedPollSet() {
    std::vector<pollfd> set;
    for (const auto& d : L().descriptors) set.push_back(pollfd{d.first, POLLIN, 0});
    return set;
}

// Runs the handlers of the watched descriptors that can be read now.
void ServeDescriptors() {
    std::vector<pollfd> set = WatchedPollSet();
    if (set.empty() || poll(set.data(), set.size(), 0) <= 0) return;
    for (const pollfd& p : set) {
        if (p.revents == 0) continue;
        auto it = L().descriptors.find(p.fd);
        if (it == L().descriptors.end()) continue;  // an earlier handler gave it up
        // A copy: the handler may unwatch, and so destroy, its own entry.
        const std::function<void()> handler = it->second;
        handler();
    }
}

bool WaitForDescriptors(int ms) {
    std::vector<pollfd> set = WatchedPollSet();
    if (set.empty()) return false;
    poll(set.data(), set.size(), ms);
    return true;
}

}  // namespace

void WatchDescriptor(int fd, std::function<void()> onReadable) {
    L().descriptors[fd] = std::move(onReadable);
    Backend().DescriptorWatched(fd, true);
}

void UnwatchDescriptor(int fd) {
    if (L().descriptors.erase(fd) > 0) Backend().DescriptorWatched(fd, false);
}

int DispatchPendingMessages() {
    Layer& l = L();
    if (l.sleeping) return 0;
    ServeDescriptors();
    int count = 0;
    // Posted and input messages queued before the call, in order.
    // Nested rounds (a handler's pump) take from the same queue; what was
    // posted after this round began waits for the next one.
    const uint64_t end = l.nextSeq;
    while (!l.posted.empty() && l.posted.front().seq < end && !l.quit) {
        MSG msg = l.posted.front().msg;
        l.posted.pop_front();
        Dispatch(msg);
        ++count;
    }
    // Paints, parents before children.
    std::vector<HWND> invalid;
    for (const auto& [id, r] : l.windows) {
        if (r.invalid && !r.destroying && Visible(id)) invalid.push_back(id);
    }
    for (HWND w : invalid) {
        if (l.quit) break;
        PaintWindow(w);
        ++count;
    }
    // Timers that are due, each at most once and never while its own
    // WM_TIMER is still being handled.
    const Clock::time_point now = Clock::now();
    std::vector<std::pair<HWND, UINT>> due;
    for (const Timer& t : l.timers) {
        if (!t.firing && t.due <= now) due.emplace_back(t.window, t.id);
    }
    for (auto [window, id] : due) {
        if (l.quit) break;
        auto it = std::find_if(l.timers.begin(), l.timers.end(),
                               [&](const Timer& t) { return t.window == window && t.id == id; });
        if (it == l.timers.end() || it->firing) continue;
        it->firing = true;
        Dispatch(MakeMessage(window, WM_TIMER, id, 0));
        ++count;
        it = std::find_if(l.timers.begin(), l.timers.end(),
                          [&](const Timer& t) { return t.window == window && t.id == id; });
        if (it != l.timers.end()) {
            it->firing = false;
            it->due = Clock::now() + std::chrono::milliseconds(it->interval);
        }
    }
    // Idle: the queue is empty and no handler runs; the visible windows
    // update what follows the command route (toolbar buttons).
    if (count > 0 && l.posted.empty() && l.current.empty() && !l.quit) {
        std::vector<HWND> shown;
        for (const auto& [id, r] : l.windows) {
            if (!r.destroying && Visible(id)) shown.push_back(id);
        }
        for (HWND w : shown) CallWindow(w, WM_IDLEUPDATECMDUI, 0, 0);
    }
    PresentSurfaces();
    return count;
}

bool PumpMessagesUntil(const std::function<bool()>& done) {
    Layer& l = L();
    if (l.quit) return false;
    Backend().RunUntil([&] { return l.quit || done(); });
    return !l.quit && done();
}

namespace {

void InstallHooks() {
    Layer& l = L();
    if (l.hooksInstalled) return;
    l.hooksInstalled = true;
    const std::thread::id loopThread = std::this_thread::get_id();
    SetMessagePumpHook([loopThread] {
        if (std::this_thread::get_id() != loopThread) return;
        // What the caller drew goes out with this pass of the native events.
        PresentSurfaces();
        Backend().ProcessNativeEvents(true);
        DispatchPendingMessages();
    });
    SetSleepHook([loopThread] {
        if (std::this_thread::get_id() != loopThread) return;
        Layer& layer = L();
        PresentSurfaces();
        layer.sleeping = true;
        Backend().ProcessNativeEvents(false);
        layer.sleeping = false;
    });
    SetWindowRequestHook([](const WindowRequest& request) {
        Record* r = Find(request.window);
        if (r == nullptr) return;
        const int bar = request.bar == SB_VERT ? 1 : 0;
        switch (request.kind) {
            case WindowRequest::Kind::kInvalidate:
                Invalidate(request.window, request.whole ? nullptr : &request.rect);
                break;
            case WindowRequest::Kind::kScrollRange:
                r->info.scrollMin[bar] = request.first;
                r->info.scrollMax[bar] = request.second;
                r->info.scrollPos[bar] = std::clamp(r->info.scrollPos[bar], std::min(request.first, request.second),
                                                    std::max(request.first, request.second));
                Changed(*r);
                break;
            case WindowRequest::Kind::kScrollPos:
                r->info.scrollPos[bar] =
                    std::clamp(request.first, std::min(r->info.scrollMin[bar], r->info.scrollMax[bar]),
                               std::max(r->info.scrollMin[bar], r->info.scrollMax[bar]));
                Changed(*r);
                break;
        }
    });
}

void UninstallHooks() {
    Layer& l = L();
    if (!l.hooksInstalled || l.backend != nullptr) return;
    l.hooksInstalled = false;
    SetMessagePumpHook(nullptr);
    SetSleepHook(nullptr);
    SetWindowRequestHook(nullptr);
}

void RemoveWindow(HWND window, bool sendMessages) {
    Layer& l = L();
    Record* r = Find(window);
    if (r == nullptr) return;
    r->destroying = true;
    if (r->info.visible) {
        r->info.visible = false;
        Changed(*r);
    }
    if (sendMessages) CallWindow(window, WM_DESTROY, 0, 0);
    // Children go before their parent finishes.
    std::vector<HWND> children;
    for (const auto& [id, child] : l.windows) {
        if (child.info.parent == window && !child.destroying) children.push_back(id);
    }
    for (HWND child : children) RemoveWindow(child, sendMessages);
    l.timers.erase(std::remove_if(l.timers.begin(), l.timers.end(),
                                  [&](const Timer& t) { return t.window == window; }),
                   l.timers.end());
    l.posted.erase(std::remove_if(l.posted.begin(), l.posted.end(),
                                  [&](const Layer::Posted& p) { return p.msg.hwnd == window; }),
                   l.posted.end());
    l.dirtyRoots.erase(std::remove(l.dirtyRoots.begin(), l.dirtyRoots.end(), window),
                       l.dirtyRoots.end());
    LayoutChanged();
    if (l.focus == window) l.focus = kNoWindow;
    SetWindowSurface(window, nullptr);
    Backend().WindowDestroyed(window);
    auto it = l.windows.find(window);
    if (it == l.windows.end()) return;  // a handler already removed every window
    CWnd* wnd = it->second.wnd;
    l.windows.erase(it);
    LayoutChanged();
    if (l.windows.empty()) UninstallHooks();
    if (wnd == nullptr) return;
    wnd->m_hWnd = kNoWindow;
    if (!sendMessages) return;
    if (l.app != nullptr && l.app->m_pMainWnd == wnd) {
        l.app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    wnd->PostNcDestroy();  // may delete the object
}

}  // namespace

void DestroyAllWindows() {
    Layer& l = L();
    while (!l.windows.empty()) {
        // Top-level windows first; their children go with them.
        HWND top = l.windows.begin()->first;
        for (const auto& [id, r] : l.windows) {
            if (r.info.parent == kNoWindow) {
                top = id;
                break;
            }
        }
        Record& r = l.windows.at(top);
        if (r.destroying) {
            // Asked from its own WM_DESTROY handler: finish it quietly.
            if (r.wnd != nullptr) r.wnd->m_hWnd = kNoWindow;
            SetWindowSurface(top, nullptr);
            Backend().WindowDestroyed(top);
            l.windows.erase(top);
            LayoutChanged();
            continue;
        }
        RemoveWindow(top, true);
    }
    l.posted.clear();
    l.timers.clear();
    l.current.clear();
    l.quit = false;
    l.quitCode = 0;
    UninstallHooks();
}

// ---------------------------------------------------------------------------
// Messages on ids.

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (FindAny(window) == nullptr) return 0;
    return CallWindow(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Layer& l = L();
    if (window != kNoWindow && Find(window) == nullptr) return FALSE;
    l.posted.push_back(Layer::Posted{MakeMessage(window, message, wParam, lParam), l.nextSeq++});
    Backend().Wake();
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Layer& l = L();
    l.quit = true;
    l.quitCode = exitCode;
    Backend().Wake();
}

bool QuitPosted() { return L().quit; }

const MSG* GetCurrentMessage() {
    Layer& l = L();
    return l.current.empty() ? nullptr : &l.current.back();
}

BOOL DestroyWindow(HWND window) {
    Record* r = Find(window);
    if (r == nullptr) return FALSE;
    if (r->wnd != nullptr) return r->wnd->DestroyWindow();
    RemoveWindow(window, true);
    return TRUE;
}

BOOL ShowWindow(HWND window, int command) {
    Record* r = Find(window);
    if (r == nullptr) return FALSE;
    const bool was = r->info.visible;
    const bool show = command != SW_HIDE;
    if (was != show) {
        r->info.visible = show;
        if (command == SW_SHOWMAXIMIZED) r->info.style |= WS_MAXIMIZE;
        Changed(*r);
        // A window paints when it is first shown.
        if (show) Invalidate(window, nullptr);
    }
    return was ? TRUE : FALSE;
}

BOOL SetForegroundWindow(HWND window) {
    if (Find(window) == nullptr) return FALSE;
    HWND top = window;
    while (GetParent(top) != kNoWindow) top = GetParent(top);
    Backend().WindowRaised(top);
    SetFocus(window);
    return TRUE;
}

BOOL SetWindowTopmost(HWND window, BOOL topmost) {
    Record* r = Find(window);
    if (r == nullptr) return FALSE;
    const DWORD style = topmost ? r->info.exStyle | WS_EX_TOPMOST : r->info.exStyle & ~WS_EX_TOPMOST;
    if (style != r->info.exStyle) {
        r->info.exStyle = style;
        Changed(*r);
    }
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    Record* r = Find(window);
    if (r == nullptr) return FALSE;
    if (r->invalid && Visible(window)) PaintWindow(window);
    PresentSurfaces();
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (point == nullptr) return FALSE;
    for (HWND w = window; w != kNoWindow;) {
        const Record* r = Find(w);
        if (r == nullptr) return w == window ? FALSE : TRUE;
        point->x += r->info.rect.left;
        point->y += r->info.rect.top;
        w = (r->info.style & WS_CHILD) != 0 ? r->info.parent : kNoWindow;
    }
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    if (point == nullptr || Find(window) == nullptr) return FALSE;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

HWND GetParent(HWND window) {
    const Record* r = Find(window);
    return r != nullptr ? r->info.parent : kNoWindow;
}

std::vector<HWND> GetChildWindows(HWND parent) {
    std::vector<HWND> children;
    for (const auto& [id, r] : L().windows) {
        if (r.info.parent == parent && !r.destroying) children.push_back(id);
    }
    return children;
}

HWND SetFocus(HWND window) {
    Layer& l = L();
    const HWND old = l.focus;
    if (window != kNoWindow && Find(window) == nullptr) return kNoWindow;
    if (window == old) return old;
    l.focus = window;
    if (old != kNoWindow) SendMessage(old, WM_KILLFOCUS, window, 0);
    if (window != kNoWindow && l.focus == window) {
        SendMessage(window, WM_SETFOCUS, old, 0);
        Backend().FocusChanged(window);
    }
    return old;
}

HWND GetFocus() { return L().focus; }

UINT SetTimer(HWND window, UINT id, UINT elapse, void*) {
    if (Find(window) == nullptr) return 0;
    Layer& l = L();
    const UINT value = id != 0 ? id : 1;
    Timer timer;
    timer.window = window;
    timer.id = value;
    // As on the original: at least 10 ms (an interval of 0 would fire every
    // round and starve the loop), at most 0x7FFFFFFF.
    timer.interval = std::clamp<UINT>(elapse, 10u, 0x7FFFFFFFu);
    timer.due = Clock::now() + std::chrono::milliseconds(timer.interval);
    auto it = std::find_if(l.timers.begin(), l.timers.end(),
                           [&](const Timer& t) { return t.window == window && t.id == value; });
    if (it != l.timers.end()) {
        timer.firing = it->firing;
        *it = timer;
    } else {
        l.timers.push_back(timer);
    }
    Backend().Wake();
    return value;
}

BOOL KillTimer(HWND window, UINT id) {
    Layer& l = L();
    const UINT value = id != 0 ? id : 1;
    const size_t before = l.timers.size();
    l.timers.erase(std::remove_if(l.timers.begin(), l.timers.end(),
                                  [&](const Timer& t) { return t.window == window && t.id == value; }),
                   l.timers.end());
    return l.timers.size() != before ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// Cursors.

HCURSOR LoadCursor(HINSTANCE, HCURSOR cursor) { return cursor; }

HCURSOR SetCursor(HCURSOR cursor) {
    Layer& l = L();
    const HCURSOR old = l.cursor;
    if (cursor != old) {
        l.cursor = cursor;
        Backend().CursorShown(cursor);
    }
    return old;
}

HCURSOR GetCursor() { return L().cursor; }

BOOL SetCursorPos(int x, int y) {
    if (!Backend().MovePointer(x, y)) return FALSE;
    L().pointer = POINT{x, y};
    return TRUE;
}

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr) return FALSE;
    *point = L().pointer;
    return TRUE;
}

void CCmdTarget::BeginWaitCursor() {
    Layer& l = L();
    if (l.waitCursor++ == 0) SetCursor(IDC_WAIT);
}

void CCmdTarget::EndWaitCursor() {
    Layer& l = L();
    if (l.waitCursor == 0) return;
    if (--l.waitCursor == 0) {
        const Record* r = Find(l.focus);
        SetCursor(r != nullptr && r->info.cursor != 0 ? r->info.cursor : IDC_ARROW);
    }
}

// ---------------------------------------------------------------------------
// Command targets.

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            if (e->nMessage == message && message != WM_COMMAND && message != WM_NOTIFY) return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void*, AFX_CMDHANDLERINFO* handlerInfo) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            if (e->nMessage != WM_COMMAND || e->nCode != static_cast<UINT>(code) || id < e->nID ||
                id > e->nLastID) {
                continue;
            }
            if (handlerInfo != nullptr) {
                handlerInfo->pTarget = this;
                return TRUE;
            }
            MSG msg;
            msg.message = WM_COMMAND;
            msg.wParam = MAKEWPARAM(static_cast<int>(id), code);
            e->pfn(this, msg);
            return TRUE;
        }
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// Windows.

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

CWnd::~CWnd() {
    if (m_hWnd != kNoWindow) RemoveWindow(m_hWnd, false);
}

CWnd* CWnd::FromHandle(HWND window) {
    const Record* r = FindAny(window);
    return r != nullptr ? r->wnd : nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(const char* className, const char* windowName, UINT style, const RECT& rect,
                  CWnd* parent, UINT id, void* createParams) {
    return CreateEx(0, className, windowName, style, rect, parent, id, createParams);
}

BOOL CWnd::SubclassWindow(HWND window) {
    Record* r = Find(window);
    if (r == nullptr || m_hWnd != kNoWindow || r->destroying) return FALSE;
    if (r->wnd != nullptr) r->wnd->m_hWnd = kNoWindow;
    r->wnd = this;
    m_hWnd = window;
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, UINT style,
                    const RECT& rect, CWnd* parent, UINT id, void* createParams) {
    Layer& l = L();
    if (m_hWnd != kNoWindow) return FALSE;
    CREATESTRUCT cs;
    cs.lpCreateParams = createParams;
    cs.hwndParent = parent != nullptr ? parent->m_hWnd : kNoWindow;
    cs.hMenu = id;
    cs.x = rect.left;
    cs.y = rect.top;
    // The default place (CW_USEDEFAULT, the most negative int) has no size
    // to compute: the difference would overflow.
    const bool placeDefault = rect.left == CW_USEDEFAULT;
    cs.cx = placeDefault ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = placeDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    cs.style = style;
    cs.dwExStyle = exStyle;
    cs.lpszName = windowName;
    cs.lpszClass = className;
    if (!PreCreateWindow(cs)) return FALSE;
    const bool child = (cs.style & WS_CHILD) != 0;
    if (child && Find(cs.hwndParent) == nullptr) return FALSE;
    if (rect.left == CW_USEDEFAULT || cs.x == CW_USEDEFAULT) {
        cs.x = 0;
        cs.y = 0;
        cs.cx = child ? 0 : 640;
        cs.cy = child ? 0 : 480;
    }
    if ((l.counter & 0xFFFFFF) == 0xFFFFFF) return FALSE;  // ids are never reused
    const HWND hwnd = (static_cast<uint32_t>(l.role) << 24) | (++l.counter & 0xFFFFFF);
    InstallHooks();
    Record& r = l.windows[hwnd];
    r.wnd = this;
    r.info.hwnd = hwnd;
    r.info.parent = child ? cs.hwndParent : kNoWindow;
    r.info.kind = GetWindowKind();
    r.info.style = cs.style & ~WS_VISIBLE;
    r.info.exStyle = cs.dwExStyle;
    r.info.windowClass = FindWindowClass(cs.lpszClass);
    r.info.cursor = r.info.windowClass.cursor;
    r.info.id = child ? static_cast<int>(id) : 0;
    r.info.rect = RECT{cs.x, cs.y, cs.x + std::max(cs.cx, 0), cs.y + std::max(cs.cy, 0)};
    r.info.text = cs.lpszName != nullptr ? cs.lpszName : "";
    r.info.ownsPixels = !child || (r.info.windowClass.style & CS_PARENTDC) == 0;
    LayoutChanged();
    NewRootSurface(r);
    l.views.push_back(std::make_unique<CWindowView>(hwnd));
    r.view = l.views.back().get();
    SetWindowSurface(hwnd, r.view);
    m_hWnd = hwnd;
    Backend().WindowCreated(r.info);
    cs.hwndParent = r.info.parent;
    if (CallWindow(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (Find(hwnd) != nullptr) RemoveWindow(hwnd, true);
        return FALSE;
    }
    if (Find(hwnd) == nullptr) return FALSE;
    const RECT client = ClientOf(*Find(hwnd));
    CallWindow(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    CallWindow(hwnd, WM_MOVE, 0, MAKELPARAM(cs.x, cs.y));
    if ((cs.style & WS_VISIBLE) != 0 && Find(hwnd) != nullptr) {
        ::ShowWindow(hwnd, (cs.style & WS_MAXIMIZE) != 0 ? SW_SHOWMAXIMIZED : SW_SHOW);
    }
    return Find(hwnd) != nullptr ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() {
    if (Find(m_hWnd) == nullptr) return FALSE;
    RemoveWindow(m_hWnd, true);
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        if (result != nullptr) *result = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT r = 0;
        if (lParam == 0 || !OnNotify(wParam, lParam, &r)) return FALSE;
        if (result != nullptr) *result = r;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message);
    if (e == nullptr) return FALSE;
    const MSG* current = GetCurrentMessage();
    MSG msg = current != nullptr && current->message == message ? *current : MSG{};
    msg.hwnd = m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    const LRESULT r = e->pfn(this, msg);
    if (result != nullptr) *result = r;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Without a control the high word tells a menu (0) from an accelerator
    // (1); both are the command itself, which the maps hold under code 0.
    const int code = lParam == 0 ? 0 : HIWORD(wParam);
    return OnCmdMsg(LOWORD(wParam), code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr) return FALSE;
    const auto id = static_cast<UINT>(header->idFrom);
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            if (e->nMessage != WM_NOTIFY || e->nCode != header->code || id < e->nID || id > e->nLastID) continue;
            MSG msg;
            msg.hwnd = m_hWnd;
            msg.message = WM_NOTIFY;
            msg.wParam = wParam;
            msg.lParam = lParam;
            const LRESULT r = e->pfn(this, msg);
            if (result != nullptr) *result = r;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETTEXT: {
            Record* r = Find(m_hWnd);
            if (r == nullptr) return FALSE;
            r->info.text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
            Changed(*r);
            return TRUE;
        }
        case WM_MOUSEWHEEL: {
            // Unhandled wheel turns go to the parent, as on the original.
            const Record* r = Find(m_hWnd);
            if (r != nullptr && r->info.parent != kNoWindow) {
                return ::SendMessage(r->info.parent, message, wParam, lParam);
            }
            return 0;
        }
        default:
            return 0;
    }
}

LRESULT CWnd::Default() {
    const MSG* msg = GetCurrentMessage();
    if (msg == nullptr || msg->hwnd != m_hWnd) return 0;
    return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

int CWnd::RunModalLoop() {
    inModal_ = true;
    modalResult_ = -1;
    const HWND self = m_hWnd;
    bool* flag = &inModal_;
    // Stops when EndModalLoop is called or the window goes away.
    PumpMessagesUntil([flag, self] { return !*flag || Find(self) == nullptr; });
    inModal_ = false;
    return modalResult_;
}

void CWnd::EndModalLoop(int result) {
    modalResult_ = result;
    inModal_ = false;
    Backend().Wake();
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

UINT CWnd::GetStyle() const {
    const Record* r = Find(m_hWnd);
    return r != nullptr ? r->info.style | (r->info.visible ? WS_VISIBLE : 0) : 0;
}

int CWnd::GetDlgCtrlID() const {
    const Record* r = Find(m_hWnd);
    return r != nullptr ? r->info.id : 0;
}

// Declared with the frames (frame.h), whose views trade the pane's id.
int SetDlgCtrlID(HWND window, int id) {
    Record* r = Find(window);
    if (r == nullptr || r->info.parent == kNoWindow) return 0;
    const int old = r->info.id;
    r->info.id = id;
    return old;
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return Visible(m_hWnd) ? TRUE : FALSE; }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::EnableWindow(BOOL enable) {
    Record* r = Find(m_hWnd);
    if (r == nullptr) return FALSE;
    const bool wasDisabled = !r->info.enabled;
    r->info.enabled = enable != FALSE;
    Changed(*r);
    return wasDisabled ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
    const Record* r = Find(m_hWnd);
    return r != nullptr && r->info.enabled ? TRUE : FALSE;
}

void CWnd::SetWindowText(const char* text) {
    if (Find(m_hWnd) == nullptr) return;
    // Through the window's procedure: a control keeps its text's state and
    // tells its parent of the change.
    ::SendMessage(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
}

int CWnd::GetWindowText(char* buffer, int size) const {
    if (buffer == nullptr || size <= 0) return 0;
    const Record* r = Find(m_hWnd);
    const std::string text = r != nullptr ? r->info.text : std::string();
    // Cut to the buffer without splitting a double-byte character.
    CopyTextField(buffer, static_cast<size_t>(size), text.c_str());
    return static_cast<int>(std::char_traits<char>::length(buffer));
}

int CWnd::GetWindowTextLength() const {
    const Record* r = Find(m_hWnd);
    return r != nullptr ? static_cast<int>(r->info.text.size()) : 0;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL) {
    Place(m_hWnd, RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)}, true);
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint) {
    if (rect != nullptr) {
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
    }
}

void CWnd::GetClientRect(RECT* rect) const {
    if (rect == nullptr) return;
    const Record* r = Find(m_hWnd);
    *rect = r != nullptr ? ClientOf(*r) : RECT{0, 0, 0, 0};
}

void CWnd::GetWindowRect(RECT* rect) const {
    if (rect == nullptr) return;
    GetClientRect(rect);
    ClientToScreen(rect);
}

void CWnd::ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }

void CWnd::ClientToScreen(RECT* rect) const {
    if (rect == nullptr) return;
    POINT o{0, 0};
    ::ClientToScreen(m_hWnd, &o);
    rect->left += o.x;
    rect->right += o.x;
    rect->top += o.y;
    rect->bottom += o.y;
}

void CWnd::ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }

void CWnd::ScreenToClient(RECT* rect) const {
    if (rect == nullptr) return;
    POINT o{0, 0};
    ::ClientToScreen(m_hWnd, &o);
    rect->left -= o.x;
    rect->right -= o.x;
    rect->top -= o.y;
    rect->bottom -= o.y;
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(const RECT* rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }

void CWnd::ValidateRect(const RECT* rect) {
    Record* r = Find(m_hWnd);
    if (r == nullptr) return;
    // A partial validation keeps the whole bounding rectangle pending
    // unless it covers it.
    if (rect == nullptr || (rect->left <= r->invalidRect.left && rect->top <= r->invalidRect.top &&
                            rect->right >= r->invalidRect.right && rect->bottom >= r->invalidRect.bottom)) {
        r->invalid = false;
    }
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
UINT CWnd::SetTimer(UINT id, UINT elapse, void* unused) { return ::SetTimer(m_hWnd, id, elapse, unused); }
BOOL CWnd::KillTimer(UINT id) { return ::KillTimer(m_hWnd, id); }

void CWnd::SetScrollRange(int bar, int minimum, int maximum, BOOL redraw) {
    ::SetScrollRange(m_hWnd, bar, minimum, maximum, redraw);
}

int CWnd::SetScrollPos(int bar, int position, BOOL redraw) {
    const int old = GetScrollPos(bar);
    ::SetScrollPos(m_hWnd, bar, position, redraw);
    return old;
}

int CWnd::GetScrollPos(int bar) const {
    const Record* r = Find(m_hWnd);
    return r != nullptr ? r->info.scrollPos[bar == SB_VERT ? 1 : 0] : 0;
}

void CWnd::GetScrollRange(int bar, int* minimum, int* maximum) const {
    const Record* r = Find(m_hWnd);
    const int b = bar == SB_VERT ? 1 : 0;
    if (minimum != nullptr) *minimum = r != nullptr ? r->info.scrollMin[b] : 0;
    if (maximum != nullptr) *maximum = r != nullptr ? r->info.scrollMax[b] : 0;
}

void CWnd::ShowScrollBar(int bar, BOOL show) { ::ShowScrollBar(m_hWnd, bar, show); }

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
    Record* r = Find(window);
    if (r == nullptr) return FALSE;
    const RECT before = ClientOf(*r);
    if (bar == SB_HORZ || bar == SB_BOTH) r->info.scrollShown[0] = show != FALSE;
    if (bar == SB_VERT || bar == SB_BOTH) r->info.scrollShown[1] = show != FALSE;
    LayoutChanged();
    Changed(*r);
    const RECT after = ClientOf(*r);
    if (after.right == before.right && after.bottom == before.bottom) return TRUE;
    // The client area gave its strips to the bars or got them back: new
    // pixels, a whole repaint and WM_SIZE, as for any new size.
    NewRootSurface(*r);
    r->invalid = false;
    ::Invalidate(window, nullptr);
    CallWindow(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(after.right, after.bottom));
    return TRUE;
}

// Device contexts on windows.
CClientDC::CClientDC(CWnd* window) : CClientDC(window != nullptr ? window->m_hWnd : kNoWindow) {}

CPaintDC::CPaintDC(CWnd* window) : CClientDC(window) {
    const Record* r = Find(Window());
    if (r != nullptr) m_ps = r->paint;
}

// ---------------------------------------------------------------------------
// The application.

CWinApp::CWinApp(const char* appName) {
    m_pszAppName = appName != nullptr ? appName : "";
    L().app = this;
}

CWinApp::~CWinApp() {
    if (L().app == this) L().app = nullptr;
}

const AFX_MSGMAP* CWinApp::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CWinApp::GetMessageMap() const { return GetThisMessageMap(); }

int CWinApp::Run() {
    Layer& l = L();
    PumpMessagesUntil([] { return false; });
    exitCode_ = l.quit ? l.quitCode : 0;
    l.quit = false;
    return ExitInstance();
}

int CWinApp::ExitInstance() { return exitCode_; }

int AfxWinMain(CWinApp& app) {
    if (!app.InitInstance()) {
        DestroyAllWindows();
        return app.ExitInstance();
    }
    const int code = app.Run();
    DestroyAllWindows();
    return code;
}

BOOL CWinApp::PreTranslateMessage(MSG*) { return FALSE; }

CWinApp* AfxGetApp() { return L().app; }
CWnd* AfxGetMainWnd() { return L().app != nullptr ? L().app->m_pMainWnd : nullptr; }

std::unique_ptr<CSurface> CHeadlessBackend::NewSurface(int width, int height, COLORREF) {
    return std::make_unique<CRecordingSurface>(width, height);
}

bool CHeadlessBackend::RunUntil(const std::function<bool()>& done) {
    while (!done()) {
        if (DispatchPendingMessages() > 0) continue;
        const int due = NextTimerDue();
        if (WaitForDescriptors(due)) continue;
        if (due < 0) return false;  // nothing can arrive any more
        // Not Sleep: its hook would present, and nothing here waits for input.
        timespec pause{due / 1000, static_cast<long>(due % 1000) * 1000000L};
        nanosleep(&pause, nullptr);
    }
    return true;
}
