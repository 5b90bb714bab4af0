// The clipboard: the window system's through the window backend when it
// has one, else a store of the process.
#include "platform/clipboard.h"

#include "bitmap_table.h"
#include "platform/wnd.h"
#include "platform/wnd_backend.h"

namespace {

struct Clipboard {
    bool open = false;
    HWND owner = kNoWindow;
    HBITMAP bitmap = 0;  // the clipboard's own handle
};

Clipboard& C() {
    static Clipboard clipboard;
    return clipboard;
}

CWindowBackend& Backend() { return *GetWindowBackend(); }

// Handles given out earlier for this image stop resolving here. Zeroing the handle makes a second
// call harmless.
void Forget() {
    Clipboard& c = C();
    if (c.bitmap != 0) bitmap_table::Remove(c.bitmap);
    c.bitmap = 0;
}

// A handle that is no longer in the table counts as different.
bool SameImage(HBITMAP bitmap, const PixelImage& image) {
    const std::shared_ptr<PixelImage> held = bitmap_table::Find(bitmap);
    return held != nullptr && held->width == image.width && held->height == image.height &&
           held->pixels == image.pixels;
}

}  // namespace

// A second open fails even for the same owner. kNoWindow is accepted as owner; other values must
// be existing windows.
BOOL OpenClipboard(HWND owner) {
    Clipboard& c = C();
    if (c.open || (owner != kNoWindow && !IsWindow(owner))) return FALSE;
    c.open = true;
    c.owner = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    Clipboard& c = C();
    if (!c.open) return FALSE;
    c.open = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!C().open) return FALSE;
    Forget();
    if (Backend().HasClipboard()) Backend().PutClipboardImage(nullptr);
    return TRUE;
}

HBITMAP SetClipboardData(UINT format, HBITMAP bitmap) {
    PixelImage image;
    if (!C().open || format != CF_BITMAP || !GetBitmapPixels(bitmap, &image)) return 0;
    // The copy is added before the old image is dropped, so a refused size leaves the clipboard as
    // it was. The caller's own bitmap is not taken over: the handle returned is a new one.
    const HBITMAP own = bitmap_table::Add(image, true);
    if (own == 0) return 0;
    Forget();
    C().bitmap = own;
    if (Backend().HasClipboard()) Backend().PutClipboardImage(&image);
    return own;
}

HBITMAP GetClipboardData(UINT format) {
    Clipboard& c = C();
    if (!c.open || format != CF_BITMAP) return 0;
    if (!Backend().HasClipboard()) return c.bitmap;
    // Another program may have put an image there since.
    PixelImage image;
    if (!Backend().GetClipboardImage(&image)) {
        Forget();
        return 0;
    }
    // While the pixels are unchanged the same handle is returned, so repeated calls neither pile
    // up bitmaps nor remove a handle that a caller still uses. A differing image replaces it.
    if (c.bitmap != 0 && SameImage(c.bitmap, image)) return c.bitmap;
    Forget();
    c.bitmap = bitmap_table::Add(std::move(image), true);
    return c.bitmap;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    if (format != CF_BITMAP) return FALSE;
    if (Backend().HasClipboard()) return Backend().GetClipboardImage(nullptr) ? TRUE : FALSE;
    return C().bitmap != 0 ? TRUE : FALSE;
}
