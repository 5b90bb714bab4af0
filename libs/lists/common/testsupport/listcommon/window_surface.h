// The drawing window bound to a recording surface, for the tests that look
// at what a list draws or erases. Link `listcommon_testsupport` to use it.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/dc.h"
#include "zeminfo/zeminfo.h"

namespace listcommon::testing {

// The first primitive of `log` for which `match` holds, as an index; -1
// when none does.
template <typename Match>
long IndexOf(const std::vector<CRecordingSurface::Primitive>& log, Match match) {
    const auto it = std::find_if(log.begin(), log.end(), match);
    return it == log.end() ? -1 : static_cast<long>(it - log.begin());
}
// A primitive drawn in colour c (a window's fill aside).
inline auto DrawnIn(COLORREF c) {
    return [c](const CRecordingSurface::Primitive& p) {
        return p.kind != CRecordingSurface::Kind::FillRect && p.colour == c;
    };
}
// A polygon filled with colour c.
inline auto FilledWith(COLORREF c) {
    return [c](const CRecordingSurface::Primitive& p) {
        return p.kind == CRecordingSurface::Kind::Polygon && p.filled && p.fill == c;
    };
}

// Makes `window` the drawing's window, drawn on `surface`; with no surface,
// unbinds it and leaves the drawing without a window.
inline void BindDrawingWindow(HWND window, CRecordingSurface* surface) {
    SetWindowSurface(window, surface);
    CZemInfo::_tbl->head.drawing.window = surface != nullptr ? window : 0;
}

// Binds `window` to a recording surface (800 x 600 unless given) and makes
// it the drawing's window for the life of this object; undone even when a
// test stops half-way.
class ScopedWindowSurface {
public:
    explicit ScopedWindowSurface(HWND window, int width = 800, int height = 600)
        : surface(width, height), window_(window) {
        BindDrawingWindow(window_, &surface);
    }
    ~ScopedWindowSurface() { BindDrawingWindow(window_, nullptr); }
    ScopedWindowSurface(const ScopedWindowSurface&) = delete;
    ScopedWindowSurface& operator=(const ScopedWindowSurface&) = delete;

    CRecordingSurface surface;

private:
    HWND window_;
};

// A list's fixture `Base` with the drawing window on a recording surface
// from SetUp to TearDown.
template <typename Base, HWND Window>
class WindowDrawingTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        BindDrawingWindow(Window, &surface);
    }
    void TearDown() override {
        BindDrawingWindow(Window, nullptr);
        Base::TearDown();
    }
    static constexpr HWND kWindow = Window;
    CRecordingSurface surface{800, 600};
};

}  // namespace listcommon::testing
