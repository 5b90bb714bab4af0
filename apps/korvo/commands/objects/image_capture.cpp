// The rectangles of 707 and 708: dragged in window pixels as the mouse
// gives them (no snap, no base coordinates), then captured from the drawing
// window's screen pixels onto the clipboard.
#include <cmath>
#include <cstdlib>

#include "draw/draw.h"
#include "objects/image_command.h"
#include "platform/clipboard.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

void DrawRectangle(CDC* dc, LONG colour) {
    CDraw draw(dc);
    const DPT p1 = CZemInfo::ms.pt[0];
    const DPT p2 = CZemInfo::ms.pt[1];
    draw.RectFig(colour, &p1, &p2);
}

// The first corner taken: step 2, nothing of a rectangle on the screen yet.
void TakeFirstCorner(int x, int y) {
    ImageState().step = 2;
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = DPT{static_cast<double>(x), static_cast<double>(y)};
    CZemInfo::ms.pt[1] = CZemInfo::ms.pt[0];
    CZemInfo::f_dsp.repainted = 1;
}

}  // namespace

int CImageCommand::TrackRectangle() {
    if (CZemInfo::ms.state != 1) return 0;
    CClientDC dc(DrawingWindow());
    dc.SetROP2(R2_NOT);
    if (!ScreenFresh()) DrawRectangle(&dc, static_cast<LONG>(CDraw::AgColor));
    CZemInfo::f_dsp.repainted = 0;
    CZemInfo::ms.pt[1] = DPT{static_cast<double>(mouse_x), static_cast<double>(mouse_y)};
    DrawRectangle(&dc, static_cast<LONG>(CDraw::AgColor));
    return 1;
}

bool CImageCommand::CaptureRectangle() {
    CClientDC window(DrawingWindow());
    // The outline is painted over so that it is not captured.
    DrawRectangle(&window, static_cast<LONG>(CDraw::BkColor));
    const DPT p1 = CZemInfo::ms.pt[0];
    const DPT p2 = CZemInfo::ms.pt[1];
    CZemInfo::ms.state = 0;
    const long width = std::labs(static_cast<long>(p1.x - p2.x));
    const long height = std::labs(static_cast<long>(p1.y - p2.y));
    const int left = static_cast<int>(std::min(p1.x, p2.x));
    const int top = static_cast<int>(std::min(p1.y, p2.y));
    if (width <= 0 || height <= 0) return false;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&window, static_cast<int>(width), static_cast<int>(height))) return false;
    CDC memory;
    if (!memory.CreateCompatibleDC(&window)) return false;
    CBitmap* before = memory.SelectObject(&bitmap);
    const BOOL copied =
        memory.BitBlt(0, 0, static_cast<int>(width), static_cast<int>(height), &window, left, top, SRCCOPY);
    if (before != nullptr) memory.SelectObject(before);
    if (!copied) return false;
    if (!OpenClipboard(DrawingWindow())) return false;
    EmptyClipboard();
    // The clipboard keeps a copy; ours goes with the object.
    const HBITMAP given = SetClipboardData(CF_BITMAP, bitmap.GetSafeHandle());
    CloseClipboard();
    return given != 0;
}

int CImageCommand::CopyAreaClick() {
    if (CZemInfo::ms.state == 0) {
        TakeFirstCorner(mouse_x, mouse_y);
        return 1;
    }
    if (!CaptureRectangle()) RefuseBeep();
    // The next click starts a new rectangle.
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CImageCommand::SaveAreaClick() {
    if (CZemInfo::ms.state == 0) {
        TakeFirstCorner(mouse_x, mouse_y);
        return 1;
    }
    if (!CaptureRectangle()) {
        // The dialog would show whatever the clipboard held before.
        RefuseBeep();
        ImageState().step = 1;
        CZemInfo::f_dsp.repainted = 1;
        ::MessageBox(DrawingWindow(), "範囲の画像を取り込めませんでした。範囲を指定し直してください。", "画像保存",
                     MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    CZemInfo::f_dsp.repainted = 1;
    ImageState().step = 3;
    if (ImageHooks().show_with_clipboard) ImageHooks().show_with_clipboard();
    return 1;
}
