/*
 * Turns scroll and invalidation calls into requests for one hook, or records them while none is
 * set. The calls themselves change no window; they pass through Send, which shares the
 * mutex-guarded state with the functions that read and clear the record. GetClientRect stands
 * apart and takes its size from the window's surface.
 */
#include "platform/window.h"

#include <deque>
#include <mutex>
#include <utility>

#include "platform/dc.h"

namespace {

constexpr size_t kRecordLimit = 4096;

struct WindowState {
    std::mutex mutex;
    WindowRequestHook hook;
    std::deque<WindowRequest> record;
};

WindowState& State() {
    static WindowState state;
    return state;
}

void Send(const WindowRequest& request) {
    WindowState& state = State();
    WindowRequestHook hook;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.hook) {
            if (state.record.size() == kRecordLimit) state.record.pop_front();
            state.record.push_back(request);
            return;
        }
        // A copy, so replacing the hook during the call cannot destroy the one running.
        hook = state.hook;
    }
    // Outside the lock: the window layer may ask for more while it repaints.
    hook(request);
}

// For a range, first and second are the minimum and maximum; for a position, second is an unused
// 0.
WindowRequest ScrollRequest(WindowRequest::Kind kind, HWND window, int bar, int first,
                            int second, BOOL redraw) {
    WindowRequest request;
    request.kind = kind;
    request.window = window;
    request.bar = bar;
    request.first = first;
    request.second = second;
    request.flag = redraw;
    return request;
}

}  // namespace

// Requests recorded earlier are not replayed to a new hook.
void SetWindowRequestHook(WindowRequestHook hook) {
    WindowState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.hook = std::move(hook);
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (rect == nullptr) return FALSE;
    *rect = RECT{0, 0, 0, 0};
    // The rectangle is already zeroed, so a window without a surface yields an empty one along
    // with FALSE.
    const CSurface* surface = GetWindowSurface(window);
    if (surface == nullptr) return FALSE;
    rect->right = surface->Width();
    rect->bottom = surface->Height();
    return TRUE;
}

void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
    Send(ScrollRequest(WindowRequest::Kind::kScrollRange, window, bar, minimum, maximum, redraw));
}

void SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
    Send(ScrollRequest(WindowRequest::Kind::kScrollPos, window, bar, position, 0, redraw));
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    WindowRequest request;
    request.kind = WindowRequest::Kind::kInvalidate;
    request.window = window;
    // A null rectangle means the whole window; request.rect then keeps its default and must not be
    // read as the area.
    request.whole = rect == nullptr;
    if (rect != nullptr) request.rect = *rect;
    request.flag = erase;
    Send(request);
    return TRUE;
}

std::vector<WindowRequest> WindowRequests() {
    WindowState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return std::vector<WindowRequest>(state.record.begin(), state.record.end());
}

void ClearWindowRequests() {
    WindowState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // The hook stays installed.
    state.record.clear();
}
