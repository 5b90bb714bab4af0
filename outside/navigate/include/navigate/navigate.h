// CNavigate: the guide under the cursor of the drawing commands.
//
// While a command follows the mouse it asks Seek whether the cursor lies on
// a point the next click would snap to; the answer names the kind of point
// ("交点", "端点", "中点", "中心点", "点"), keeps the point for its sign and
// offers it to alignment snapping. The guide shows as
// - a sign on the window: a small square on the found point (PrtSign(dc))
//   and a small cross on the cursor (PrtSign(dc, pt)), drawn through CDraw
//   in the device context's raster operation, so that under R2_NOT the same
//   call again takes it off pixel for pixel;
// - a message: a small tip window with the text, a child of the window given
//   to Create, beside the cursor (PrtMessage, UnPrtMessage). OnDemmand, fed
//   with every message of that window, hides the tip when the pointer
//   leaves, the window loses the focus or a button is pressed.
//
// All state is process-wide (statics): every command module builds its own
// CNavigate object on the stack to call it. Which signs are on the screen
// the navigator keeps to itself, apart from buf_navi, which callers clear at
// will: only a paint of the window (WindowPainted) forgets a sign, the paint
// having wiped it. So every sign is taken off exactly once, by whichever
// module or mode takes it off, and none is inverted onto a fresh screen.
#pragma once

#include <cstdint>

#include "platform/dc.h"
#include "platform/types.h"
#include "platform/wnd.h"
#include "records/figures.h"

#pragma pack(push, 1)

// The guide record: the cursor, the message for it, then the library's own
// record of the kept point and of the signs on the screen.
struct MSG_NAVI {
    int32_t x;        // cursor, window pixels
    int32_t y;
    char text[200];   // CP932, terminated
    // ---- the library's part ----
    int32_t found;    // 1: `point` was found by the last Seek
    int32_t kind;     // a NaviKind
    DPT point;        // the found point, window pixels
    int32_t fresh;    // 1 until PrtSign(dc) has drawn the found point
    uint8_t unused[749];
};
static_assert(sizeof(MSG_NAVI) == 985, "MSG_NAVI is 985 bytes");
static_assert(offsetof(MSG_NAVI, text) == 8, "the text follows the cursor");
static_assert(offsetof(MSG_NAVI, found) == 208, "the library's part follows the text");

#pragma pack(pop)

// Kinds of found points, in the order that decides between kinds sharing
// one point.
enum NaviKind : int32_t {
    kNaviNone = 0,
    kNaviEnd = 1,       // 端点: end of a line or arc, quadrant point of a circle or ellipse
    kNaviMiddle = 2,    // 中点: midpoint of a line or arc
    kNaviCentre = 3,    // 中心点: centre of a circle, arc or ellipse
    kNaviPoint = 4,     // 点: a point figure or a division mark
    kNaviCrossing = 5,  // 交点: a crossing of the figures under the cursor
};

class CNavigate {
public:
    CNavigate() = default;

    // The guide under the cursor; cleared (all 985 bytes) by the callers.
    inline static MSG_NAVI buf_navi{};

    // The point the next click at (navi->x, navi->y) snaps to
    // (CWorkList::Snap under CZemInfo::b_snap within CDisplayList::R_CROSS),
    // when it is a point of a kind above: 1, the kind's text in navi->text,
    // the point kept in buf_navi for PrtSign(dc) (navi's cursor and text
    // copied there) and added to CDisplayList::sgn_navi. Otherwise 0, the
    // text and the kept point cleared. A point on a figure, a grid node, an
    // alignment with an earlier point or the buffer's extent gives 0.
    static int Seek(MSG_NAVI* navi);

    // The square on the point kept by Seek: takes off the square on the
    // screen, then draws the newly found point once. Through `dc` in its
    // raster operation. 1 when it drew anything.
    static int PrtSign(CDC* dc);
    // The cross shown at pt, and pt into CDisplayList::sgn_navi's sign
    // point: a cross shown elsewhere is taken off first, one already at pt
    // stays as it is (never inverted twice). The point (0, 0), which a
    // cleared sign record holds, draws nothing. 1 when it drew anything.
    static int PrtSign(CDC* dc, POINT pt);
    // Every sign on the screen (square and cross) taken off through `dc`
    // in its raster operation. 1 when anything was taken off.
    static int TakeSignsOff(CDC* dc);
    // Take the square (or the cross) off the window it was drawn on (the
    // window of Create when that is not known), on a client DC in R2_NOT,
    // only when it is on the screen. The cross is taken off wherever it is
    // shown: pt, where the caller last put it, may be a cleared record's.
    // 1 when taken off.
    static int UnPrtSign();
    static int UnPrtSign(POINT pt);
    // `window` was painted afresh over `area` (the whole window for null or
    // an empty area; every window for kNoWindow):
    // the signs on it there are gone, so they are forgotten. A sign only
    // partly inside the area is forgotten too and the rest of its box is
    // asked to be repainted, which wipes what the paint left of it.
    static void WindowPainted(HWND window, const RECT* area = nullptr);
    // Whether the square (the cross) is on the screen, and where.
    static bool SquareShown(DPT* at = nullptr);
    static bool CrossShown(POINT* at = nullptr);

    // The message window: make = 1 makes it as a hidden child of `window`;
    // make = 0 moves it to `window` (a drawing window that was activated),
    // hidden. 1; 0 for a window that does not exist.
    static int Create(CWnd* window, int make);
    // Shows navi's text (buf_navi for null) beside its cursor, inside the
    // owner's client area. 1 when shown; 0 without a window or text.
    static int PrtMessage(const MSG_NAVI* navi = nullptr);
    // Hides the message. 1.
    static int UnPrtMessage();
    // Every message of the owner window (and its children): hides the
    // message on leave, focus loss and button presses. 1 when it hid it.
    static int OnDemmand(const MSG* msg);

    // The window of the message and the window it belongs to (tests).
    static HWND MessageWindow();
    static HWND OwnerWindow();
    // Text of a kind, CP932.
    static const char* KindText(int kind);
};
