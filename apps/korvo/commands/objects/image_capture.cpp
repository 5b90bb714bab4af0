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
#include "shared/feedback.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

// The rectangle between the two points of CZemInfo::ms, inverted.
CFeedback g_shown;

// The first corner taken: the rectangle under way, nothing of it on the screen yet.
void TakeFirstCorner(int x, int y) {
    ImageState().step = ImageModuleState::kAreaSpanned;
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = DPT{static_cast<double>(x), static_cast<double>(y)};
    CZemInfo::ms.pt[1] = CZemInfo::ms.pt[0];
    CZemInfo::f_dsp.repainted = 1;
}

}  // namespace

CFeedback& CImageCommand::Feedback() { return g_shown; }

int CImageCommand::TrackRectangle() {
    if (CZemInfo::ms.state != 1) return 0;
    g_shown.TakeOff(CFeedback::kBand);
    CZemInfo::ms.pt[1] = DPT{static_cast<double>(mouse_x), static_cast<double>(mouse_y)};
    const DPT p1 = CZemInfo::ms.pt[0];
    const DPT p2 = CZemInfo::ms.pt[1];
    g_shown.Figure([p1, p2](CDraw& draw) { draw.RectFig(static_cast<LONG>(CDraw::AgColor), &p1, &p2); },
                   CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    return 1;
}

bool CImageCommand::CaptureRectangle() {
    // The outline is taken off (inverted once more) so that it is not
    // captured and the window shows the drawing as it was under it.
    g_shown.TakeOff();
    CClientDC window(DrawingWindow());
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
        ImageState().step = ImageModuleState::kAreaCorner;
        CZemInfo::f_dsp.repainted = 1;
        ::MessageBox(DrawingWindow(), "範囲の画像を取り込めませんでした。範囲を指定し直してください。", "画像保存",
                     MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    CZemInfo::f_dsp.repainted = 1;
    ImageState().step = ImageModuleState::kSaveName;
    if (ImageHooks().show_with_clipboard) ImageHooks().show_with_clipboard();
    return 1;
}
