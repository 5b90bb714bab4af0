// The signs of the guide: a square on the found point, a cross at the
// cursor, each drawn in the device context's raster operation.
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "viewset/viewset.h"

namespace {

constexpr double kSquareHalf = 4;  // the square is 9 x 9 pixels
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

// Runs `draw` on a client DC of the owner window in R2_NOT.
template <typename F>
int OnOwner(F draw) {
    const HWND owner = CNavigate::OwnerWindow();
    if (owner == kNoWindow || !IsWindow(owner)) return 0;
    CClientDC dc(owner);
    dc.SetROP2(R2_NOT);
    draw(&dc);
    return 1;
}

}  // namespace

int CNavigate::PrtSign(CDC* dc) {
    if (dc == nullptr) return 0;
    MSG_NAVI& keep = buf_navi;
    int drew = 0;
    if (keep.sign_shown == 1) {
        DrawSquare(dc, keep.shown);
        keep.sign_shown = 0;
        drew = 1;
    }
    if (keep.found == 1 && keep.fresh == 1) {
        DrawSquare(dc, keep.point);
        keep.shown = keep.point;
        keep.sign_shown = 1;
        keep.fresh = 0;
        drew = 1;
    }
    return drew;
}

int CNavigate::PrtSign(CDC* dc, POINT pt) {
    if (dc == nullptr) return 0;
    CDisplayList::sgn_navi.sign_a = pt.x;
    CDisplayList::sgn_navi.sign_b = pt.y;
    MSG_NAVI& keep = buf_navi;
    const bool here = keep.cross_shown == 1 && keep.cross_x == pt.x && keep.cross_y == pt.y;
    if (!here && pt.x == 0 && pt.y == 0) return 0;
    DrawCross(dc, pt);
    keep.cross_shown = here ? 0 : 1;
    keep.cross_x = pt.x;
    keep.cross_y = pt.y;
    return 1;
}

int CNavigate::UnPrtSign() {
    MSG_NAVI& keep = buf_navi;
    if (keep.sign_shown != 1) return 0;
    const DPT at = keep.shown;
    if (!OnOwner([&](CDC* dc) { DrawSquare(dc, at); })) return 0;
    keep.sign_shown = 0;
    return 1;
}

int CNavigate::UnPrtSign(POINT pt) {
    MSG_NAVI& keep = buf_navi;
    if (keep.cross_shown != 1 || keep.cross_x != pt.x || keep.cross_y != pt.y) return 0;
    if (!OnOwner([&](CDC* dc) { DrawCross(dc, pt); })) return 0;
    keep.cross_shown = 0;
    return 1;
}
