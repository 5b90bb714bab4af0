// The imaging kit: JPEG, TIFF and PCX files read into and written from
// packed images, copies of packed images, and the acquisition of an image
// from a scanner or camera (through SANE).
//
// A packed image is a moveable global-memory block (platform/memory.h)
// holding a 40-byte BITMAPINFOHEADER, biClrUsed palette entries of 4 bytes
// (blue, green, red, 0) and the pixel rows bottom-up, each padded to a
// multiple of 4 bytes. The kit hands out images of 1, 4, 8 or 24 bits per
// pixel, never compressed, with a positive height; a paletted image always
// carries the full palette of its depth (2, 16 or 256 entries).
//
// Files are untrusted: a loader answers null for a file it cannot open,
// one that is damaged, one it does not support, and one whose pixels would
// exceed the caller's limit, and while reading it takes no more memory than
// a small multiple of the larger of the file and that limit; a saver
// answers FALSE when the file could not be written whole, and then leaves
// any earlier file of that name as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/memory.h"
#include "platform/types.h"

// ---- Packed images ----

// The layout of an image of its header: palette entries, one padded row,
// all rows.
struct IKImageShape {
    int bits = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t entries = 0;  // 2, 16, 256 or 0 (24 bits)
    uint64_t rowBytes = 0;
    uint64_t pixelBytes = 0;

    uint64_t PaletteBytes() const { return 4 * static_cast<uint64_t>(entries); }
};

// Pixels of any image the kit handles fit in this many bytes.
constexpr uint64_t kIKMaxPixelBytes = 0x7FFFFFFF;

// The shape of an image of 1, 4, 8 or 24 bits, uncompressed, at least one
// pixel wide and high (bottom-up), whose pixels fit in kIKMaxPixelBytes;
// false for any other header. Inline: the callers that check an image's
// header before it reaches the kit need not load the kit for it.
inline bool IKShapeOf(const BITMAPINFOHEADER& info, IKImageShape* shape) {
    const int bits = info.biBitCount;
    const int32_t width = info.biWidth;
    const int32_t height = info.biHeight;
    if ((bits != 1 && bits != 4 && bits != 8 && bits != 24) || info.biCompression != BI_RGB || width < 1 ||
        height < 1)
        return false;
    const uint64_t row = (static_cast<uint64_t>(width) * static_cast<uint64_t>(bits) + 31) / 32 * 4;
    const uint64_t pixels = row * static_cast<uint64_t>(height);
    if (pixels > kIKMaxPixelBytes) return false;
    shape->bits = bits;
    shape->width = width;
    shape->height = height;
    shape->entries = bits == 24 ? 0 : uint32_t{1} << bits;
    shape->rowBytes = row;
    shape->pixelBytes = pixels;
    return true;
}

// A locked packed image: its header, palette and rows.
struct IKPackedView {
    BITMAPINFOHEADER info{};
    IKImageShape shape;
    const RGBQUAD* palette = nullptr;  // shape.entries entries
    const uint8_t* pixels = nullptr;   // shape.pixelBytes bytes
};

// Locks `image` and checks it: a header the kit handles, biClrUsed equal to
// the palette of its depth, and a block long enough for palette and rows.
// On success the caller unlocks the block with GlobalUnlock when done; on
// failure nothing stays locked.
bool IKLockPacked(HGLOBAL image, IKPackedView* view);

// A new packed image of the header (biClrUsed is set to shape.entries,
// biSize to 40, compression 0), `palette` (shape.entries entries; may be
// null for 24 bits) and `pixels` (shape.pixelBytes). Null when the header is
// not one the kit handles or memory cannot be had.
HGLOBAL IKPackImage(const BITMAPINFOHEADER& info, const RGBQUAD* palette, const uint8_t* pixels);

// Releases a block the kit handed out.
void IKFreeMemory(HGLOBAL block);

// A packed copy of an image (as handed to a scan callback); null when the
// image is not a sound packed image or memory cannot be had.
HGLOBAL IKCopyImage(HGLOBAL image);

// ---- Files ----

// JPEG: baseline and progressive, greyscale or colour, read as 24 bits; the
// JFIF density becomes the resolution. Saved at `quality` (1-100) from any
// depth, paletted images through their palette, with `software` as a
// comment.
HGLOBAL IKJpegFileLoad(const char* path, uint64_t maxPixelBytes);
BOOL IKJpegFileSave(const char* path, HGLOBAL image, int quality, const char* software);

// TIFF: bilevel, greyscale and palette images of 1, 4 or 8 bits in strips
// keep their depth (with a palette made from their photometric
// interpretation); every other image libtiff can turn into RGB is read as
// 24 bits. Saved uncompressed at the image's own depth (palette images for
// 1, 4 and 8 bits, RGB for 24), `software` in the Software tag.
HGLOBAL IKTiffFileLoad(const char* path, uint64_t maxPixelBytes);
BOOL IKTiffFileSave(const char* path, HGLOBAL image, const char* software);

// PCX: run-length encoded images of three 8-bit planes (24 bits), read as
// 24 bits. Saved as such from any depth, paletted images through their
// palette.
HGLOBAL IKPcxFileLoad(const char* path, uint64_t maxPixelBytes);
BOOL IKPcxFileSave(const char* path, HGLOBAL image);

// ---- Acquisition ----

// What the caller asks of a scan.
struct IKScanParams {
    bool colour = true;            // colour, else greyscale
    float pageWidthCm = 21.0f;     // the area scanned from the top-left corner,
    float pageHeightCm = 29.0f;    // cut to what the device offers
    float dotsPerInch = 150.0f;    // the nearest resolution the device offers
};

// The device kinds a caller asks for; a device of the other kind is taken
// when none of the asked kind is there.
enum IKScanSource { kIKScanner = 0, kIKCamera = 1 };

// One device as SANE describes it.
struct IKScanDevice {
    std::string name;
    std::string vendor;
    std::string model;
    std::string type;  // "flatbed scanner", "still camera", "virtual device", ...
};

// Chooses one of the devices for the user: its index, or -1 to cancel.
// The window layer installs a chooser that asks; without one, the device
// named by $SANE_DEFAULT_DEVICE is taken when it is there, else the first
// device of the asked kind.
using IKScanChooser = std::function<int(HWND window, const std::vector<IKScanDevice>& devices)>;
void IKScanSetChooser(IKScanChooser chooser);

// Receives the acquired image (a packed 24-bit image that the kit frees
// after the call) and the caller's context; answers 1 when it took it.
using IKScanCallback = int (*)(HGLOBAL image, void* context);

struct IKScanSession;
using IKScanHandle = IKScanSession*;

// Starts the use of the scanner interface for one acquisition; null when
// SANE cannot be started. `window` parents the chooser. The identity texts
// name the calling program.
IKScanHandle IKScanInitialize(HWND window, const char* version, const char* manufacturer,
                              const char* family, const char* product);
// Chooses the device (see IKScanChooser); FALSE when there is none or the
// user cancelled.
BOOL IKScanSelect(IKScanHandle scan, int source);
// Acquires one image from the chosen device and hands it to the callback.
// Answers the callback's result, or 0 when no device was chosen or no image
// could be acquired.
int IKScanExec(IKScanHandle scan, const IKScanParams* params, IKScanCallback callback, void* context);
// Ends the use of the handle; null is allowed.
void IKScanTerminate(IKScanHandle scan);
