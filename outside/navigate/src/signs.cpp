// The signs of the guide: a square on the found point, a cross at the
// cursor, each drawn in the device context's raster operation.
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "viewset/viewset.h"

namespace {

// The square is 13 x 13 pixels: wider than a command's pick mark (9 x 9),
// which a click puts on the very point the square shows. Both invert, so
// of one size the two would cancel and the point just taken would show
// nothing while the pointer stays on it.
constexpr double kSquareHalf = 6;
constexpr double kCrossSize = 9;   // the cross's symbol size, pixels

void DrawSquare(CDC* dc, const DPT& p) {
    CDraw draw(dc);
    const DPT a{p.x - kSquareHalf, p.y - kSquareHalf};
    const DPT b{p.x + kSquareHalf, p.y + kSquareHalf};
    draw.RectFig(static_cast<LONG>(CDraw::AgColor), &a, &b);
}

void DrawCross(CDC* dc, POINT pt) {
    CDraw draw(dc);
    PTDT cross{};
    cross.header.colour = static_cast<int32_t>(CDraw::AgColor);
    cross.header.line_kind = 7;  // the X symbol
    cross.x = pt.x;
    cross.y = pt.y;
    cross.size = kCrossSize;
    draw.Point(&cross);
}

// What the signs show on the screen: the navigator's own, apart from
// buf_navi, which its callers clear whenever they like. Each sign keeps the
// window it was drawn on (kNoWindow on a context of no window).
struct Sign {
    bool shown = false;
    DPT at{};
    HWND window = kNoWindow;
};
Sign g_square;
Sign g_cross;

HWND WindowOf(CDC* dc) {
    const auto* client = dynamic_cast<const CClientDC*>(dc);
    return client != nullptr ? client->Window() : kNoWindow;
}

POINT PointOf(const DPT& p) { return POINT{static_cast<LONG>(p.x), static_cast<LONG>(p.y)}; }

// The pixels a sign at `p` may change, with a margin for the pen.
RECT BoxOf(const DPT& p) {
    constexpr LONG kReach = static_cast<LONG>(kCrossSize) + 2;
    const POINT c = PointOf(p);
    return RECT{c.x - kReach, c.y - kReach, c.x + kReach + 1, c.y + kReach + 1};
}

// Runs `draw` on a client DC in R2_NOT of the window the sign was drawn on,
// or of the owner window.
template <typename F>
int OnWindowOf(const Sign& sign, F draw) {
    const HWND window = sign.window != kNoWindow ? sign.window : CNavigate::OwnerWindow();
    if (window == kNoWindow || (!IsWindow(window) && GetWindowSurface(window) == nullptr)) return 0;
    CClientDC dc(window);
    dc.SetROP2(R2_NOT);
    draw(&dc);
    return 1;
}

// A sign drawn on another window than dc's is taken off there.
template <typename F>
void OnItsWindow(const Sign& sign, CDC* dc, F draw) {
    const HWND on = WindowOf(dc);
    if (sign.window != kNoWindow && on != kNoWindow && on != sign.window) {
        OnWindowOf(sign, draw);
    } else {
        draw(dc);
    }
}

int SquareOff(CDC* dc) {
    if (!g_square.shown) return 0;
    const DPT at = g_square.at;
    OnItsWindow(g_square, dc, [at](CDC* on) { DrawSquare(on, at); });
    g_square = Sign{};
    return 1;
}

int CrossOff(CDC* dc) {
    if (!g_cross.shown) return 0;
    const POINT at = PointOf(g_cross.at);
    OnItsWindow(g_cross, dc, [at](CDC* on) { DrawCross(on, at); });
    g_cross = Sign{};
    return 1;
}

// The sign forgotten when `window` was painted over `area` (null: whole).
void Painted(Sign* sign, HWND window, const RECT* area) {
    if (!sign->shown) return;
    if (sign->window != kNoWindow && window != kNoWindow && sign->window != window) return;
    const RECT box = BoxOf(sign->at);
    // A paint context made outside WM_PAINT knows no area: all of it.
    if (area != nullptr && area->left < area->right && area->top < area->bottom) {
        const bool apart = box.right <= area->left || area->right <= box.left || box.bottom <= area->top ||
                           area->bottom <= box.top;
        if (apart) return;
        const bool inside = area->left <= box.left && box.right <= area->right && area->top <= box.top &&
                            box.bottom <= area->bottom;
        // What the paint left of it outside the area goes with a paint of
        // its whole box.
        if (!inside && window != kNoWindow) InvalidateRect(window, &box, TRUE);
    }
    *sign = Sign{};
}

}  // namespace

int CNavigate::PrtSign(CDC* dc) {
    if (dc == nullptr) return 0;
    MSG_NAVI& keep = buf_navi;
    int drew = SquareOff(dc);
    if (keep.found == 1 && keep.fresh == 1) {
        DrawSquare(dc, keep.point);
        g_square = Sign{true, keep.point, WindowOf(dc)};
        keep.fresh = 0;
        drew = 1;
    }
    return drew;
}

int CNavigate::PrtSign(CDC* dc, POINT pt) {
    if (dc == nullptr) return 0;
    CDisplayList::sgn_navi.sign_a = pt.x;
    CDisplayList::sgn_navi.sign_b = pt.y;
    const DPT at{static_cast<double>(pt.x), static_cast<double>(pt.y)};
    if (g_cross.shown && g_cross.at.x == at.x && g_cross.at.y == at.y) return 0;
    int drew = CrossOff(dc);
    if (pt.x == 0 && pt.y == 0) return drew;
    DrawCross(dc, pt);
    g_cross = Sign{true, at, WindowOf(dc)};
    return 1;
}

int CNavigate::TakeSignsOff(CDC* dc) {
    if (dc == nullptr) return 0;
    const int square = SquareOff(dc);
    const int cross = CrossOff(dc);
    return square | cross;
}

int CNavigate::UnPrtSign() {
    if (!g_square.shown) return 0;
    return OnWindowOf(g_square, [](CDC* dc) { SquareOff(dc); });
}

int CNavigate::UnPrtSign(POINT) {
    if (!g_cross.shown) return 0;
    return OnWindowOf(g_cross, [](CDC* dc) { CrossOff(dc); });
}

void CNavigate::WindowPainted(HWND window, const RECT* area) {
    Painted(&g_square, window, area);
    Painted(&g_cross, window, area);
}

bool CNavigate::SquareShown(DPT* at) {
    if (g_square.shown && at != nullptr) *at = g_square.at;
    return g_square.shown;
}

bool CNavigate::CrossShown(POINT* at) {
    if (g_cross.shown && at != nullptr) *at = PointOf(g_cross.at);
    return g_cross.shown;
}
