// Acquisition: the imaging kit chooses the device and hands the image to
// TakeScan, which writes TEMP\twain.bmp and then fills the record.
#include <cstring>
#include <string>

#include "RasterPort/RasterPort.h"
#include "imagekit/imagekit.h"
#include "platform/home.h"
#include "raster_internal.h"

namespace {

constexpr const char kManufacturer[] = "TEMBROVA";
constexpr const char kFamily[] = "CAD";
constexpr const char kProduct[] = "KORVO";

// What an acquisition hands to the callback.
struct ScanTarget {
    BMPDATA* record;
    uint64_t pixelCapacity;
    uint64_t paletteCapacity;
    std::string file;
    // Starts as kScanFailed, which remains the reason when TakeScan is never called or gets no
    // copy of the image.
    CRasterPort::Error error;
};

}  // namespace

// Zero means the scanner; any other number means the camera.
int CRasterPort::GetImage(int device) {
    error_ = kNone;
    return device == 0 ? Scanner() : Camera();
}

int CRasterPort::Scanner() { return Acquire(kIKScanner); }

int CRasterPort::Camera() { return Acquire(kIKCamera); }

int CRasterPort::Acquire(int source) {
    if (record_ == nullptr) return Fail(kNoBuffer);
    ScanTarget target{record_, pixelCapacity_, paletteCapacity_, std::string(), kScanFailed};
    // Settled before the device is opened. The length must stay below kPathBytes because the copy
    // into path_ also needs a place for the closing zero.
    if (!HomePath("TEMP\\twain.bmp", &target.file) || target.file.size() >= kPathBytes) return Fail(kCannotWrite);
    const HWND window = _tbl != nullptr ? _tbl->head.drawing.window : 0;
    IKScanHandle scan = IKScanInitialize(window, "5.0", kManufacturer, kFamily, kProduct);
    if (scan == nullptr) return Fail(kScanFailed);
    IKScanParams params;  // colour, 21 × 29 cm
    int acquired = 0;
    // `target` lives in this frame; TakeScan fills it during the call and its error is read
    // afterwards.
    if (IKScanSelect(scan, source)) acquired = IKScanExec(scan, &params, TakeScan, &target);
    // Runs whether or not a source was selected, so an opened session is closed on each path.
    IKScanTerminate(scan);
    if (acquired != 1) return Fail(target.error);
    std::memcpy(path_, target.file.c_str(), target.file.size() + 1);
    return 1;
}

// Works on its own copy of the image, which it unlocks and frees itself. The answer is 1 only when
// both the file and the record have been written.
int CRasterPort::TakeScan(void* image, void* context) {
    auto* target = static_cast<ScanTarget*>(context);
    HGLOBAL copy = IKCopyImage(image);
    if (copy == nullptr) return 0;
    IKPackedView view;
    int taken = 0;
    if (IKLockPacked(copy, &view)) {
        rasterport::Staged staged;
        target->error = staged.Prepare(view.info, *target->record, target->pixelCapacity, target->paletteCapacity);
        if (target->error == kNone) {
            // The file first: the record changes only when both are had.
            if (rasterport::SaveBmp(target->file.c_str(), view.info, view.shape, view.palette, view.shape.entries,
                                    view.pixels)) {
                staged.Take(view);
                // False places the image in pixels even when its header gives a resolution.
                staged.CommitTo(target->record, false);
                taken = 1;
            } else {
                target->error = kCannotWrite;
            }
        }
        GlobalUnlock(copy);
    }
    IKFreeMemory(copy);
    return taken;
}
