// Packed images: their shape, checks, making, copying and releasing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

#include "imagekit/imagekit.h"
#include "kit_internal.h"
#include "platform/file.h"

namespace {

// Builds and reads packed images: one movable global block holding a header, then the palette,
// then rows stored bottom-up. Every size comes from IKShapeOf, so the checks and the allocations
// agree on where palette and pixels begin. IKLockPacked is the way in for readers and hands back
// pointers into a block that stays locked until the caller unlocks it. NewImage is the way in for
// writers: Make allocates and locks, the caller fills the rows, and Release gives the block away
// unlocked. The remaining helpers convert rows and resolutions, write finished files and limit
// decoder memory.
constexpr uint64_t kInfoBytes = sizeof(BITMAPINFOHEADER);

}  // namespace

// On success the block stays locked, because the view points into it, and the caller must call
// GlobalUnlock. On failure no lock is left behind and the view is untouched.
bool IKLockPacked(HGLOBAL image, IKPackedView* view) {
    const size_t size = GlobalSize(image);
    if (size < kInfoBytes) return false;
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(image));
    if (bytes == nullptr) return false;
    BITMAPINFOHEADER info;
    // Copied out so that the header can be checked without relying on the alignment of the block.
    std::memcpy(&info, bytes, sizeof info);
    IKImageShape shape;
    // The header must state exactly the palette size that its depth implies; a header that leaves
    // biClrUsed at 0 for a full palette is refused. The size test then proves that palette and
    // pixels lie inside the block.
    if (info.biSize != kInfoBytes || !IKShapeOf(info, &shape) || info.biClrUsed != shape.entries ||
        size < kInfoBytes + shape.PaletteBytes() + shape.pixelBytes) {
        GlobalUnlock(image);
        return false;
    }
    view->info = info;
    view->shape = shape;
    view->palette = reinterpret_cast<const RGBQUAD*>(bytes + kInfoBytes);
    view->pixels = bytes + kInfoBytes + shape.PaletteBytes();
    return true;
}

// The caller owns the returned block and keeps its own buffers. The palette and pixels passed in
// must hold at least the bytes that the header's shape calls for, since only null can be tested
// here.
HGLOBAL IKPackImage(const BITMAPINFOHEADER& info, const RGBQUAD* palette, const uint8_t* pixels) {
    BITMAPINFOHEADER head = info;
    head.biSize = kInfoBytes;
    head.biCompression = BI_RGB;
    IKImageShape shape;
    if (!IKShapeOf(head, &shape) || pixels == nullptr || (shape.entries > 0 && palette == nullptr))
        return nullptr;
    head.biClrUsed = shape.entries;
    // Zero means that all colours matter, so it replaces a count larger than the palette.
    if (head.biClrImportant > shape.entries) head.biClrImportant = 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kInfoBytes + shape.PaletteBytes() + shape.pixelBytes);
    if (block == nullptr) return nullptr;
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    std::memcpy(bytes, &head, kInfoBytes);
    if (shape.entries > 0) std::memcpy(bytes + kInfoBytes, palette, shape.PaletteBytes());
    std::memcpy(bytes + kInfoBytes + shape.PaletteBytes(), pixels, shape.pixelBytes);
    GlobalUnlock(block);
    return block;
}

void IKFreeMemory(HGLOBAL block) {
    if (block != nullptr) GlobalFree(block);
}

HGLOBAL IKCopyImage(HGLOBAL image) {
    IKPackedView view;
    if (!IKLockPacked(image, &view)) return nullptr;
    HGLOBAL copy = IKPackImage(view.info, view.palette, view.pixels);
    GlobalUnlock(image);
    return copy;
}

namespace imagekit {

// Frees the block only if Release has not handed it over, so a loader can return early at any
// point.
NewImage::~NewImage() {
    if (block_ == nullptr) return;
    GlobalUnlock(block_);
    GlobalFree(block_);
}

// Leaves the block locked, with palette and pixels pointing into it. Neither area is cleared, so
// the caller has to fill both.
bool NewImage::Make(int bits, int64_t width, int64_t height, uint64_t maxPixelBytes, int32_t xPerMetre,
                    int32_t yPerMetre) {
    // Tested in 64 bits before the casts to LONG, which could otherwise turn a huge size into a
    // plausible small one.
    if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX) return false;
    BITMAPINFOHEADER info{};
    info.biSize = kInfoBytes;
    info.biWidth = static_cast<LONG>(width);
    info.biHeight = static_cast<LONG>(height);
    info.biPlanes = 1;
    info.biBitCount = static_cast<WORD>(bits);
    info.biCompression = BI_RGB;
    info.biXPelsPerMeter = xPerMetre;
    info.biYPelsPerMeter = yPerMetre;
    if (!IKShapeOf(info, &shape) || shape.pixelBytes > maxPixelBytes) return false;
    info.biClrUsed = shape.entries;
    block_ = GlobalAlloc(GMEM_MOVEABLE, kInfoBytes + shape.PaletteBytes() + shape.pixelBytes);
    if (block_ == nullptr) return false;
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block_));
    std::memcpy(bytes, &info, kInfoBytes);
    palette = reinterpret_cast<RGBQUAD*>(bytes + kInfoBytes);
    pixels = bytes + kInfoBytes + shape.PaletteBytes();
    return true;
}

uint8_t* NewImage::RowFromTop(int64_t top) const {
    // Rows are stored bottom-up: with 10 rows of 12 bytes, top 0 lies at offset 108 and top 9 at
    // offset 0.
    return pixels + static_cast<uint64_t>(shape.height - 1 - top) * shape.rowBytes;
}

// After this the caller owns the block and the destructor has nothing to free. Pointers taken from
// palette or pixels must not be used any more.
HGLOBAL NewImage::Release() {
    HGLOBAL block = block_;
    if (block != nullptr) GlobalUnlock(block);
    block_ = nullptr;
    palette = nullptr;
    pixels = nullptr;
    return block;
}

int32_t PerMetre(double resolution, double unitsPerMetre) {
    const double value = resolution * unitsPerMetre;
    // Written as a negated test so that NaN also yields 0, which stands for an unknown resolution.
    // The upper limit keeps the rounded value inside int32_t.
    if (!(value >= 1.0) || value > 1e8) return 0;
    return static_cast<int32_t>(std::lround(value));
}

void RowAsBgr(const IKPackedView& image, int64_t top, uint8_t* bgr) {
    const IKImageShape& s = image.shape;
    const uint8_t* row = image.pixels + static_cast<uint64_t>(s.height - 1 - top) * s.rowBytes;
    if (s.bits == 24) {
        std::memcpy(bgr, row, 3 * static_cast<size_t>(s.width));
        return;
    }
    const int perByte = 8 / s.bits;
    const unsigned mask = (1u << s.bits) - 1;
    for (int32_t x = 0; x < s.width; ++x) {
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 gives shift 4 and x = 1
        // gives shift 0; at 1 bit, x = 0 gives shift 7.
        const int shift = 8 - s.bits * (x % perByte + 1);
        const RGBQUAD& c = image.palette[(row[x / perByte] >> shift) & mask];
        bgr[3 * x] = c.rgbBlue;
        bgr[3 * x + 1] = c.rgbGreen;
        bgr[3 * x + 2] = c.rgbRed;
    }
}

bool SaveFile(const char* path, const std::vector<uint8_t>& bytes) {
    CAtomicFile save;
    if (!save.Open(path)) return false;
    try {
        // A vector can be longer than the UINT count of Write can express, so it goes out in
        // pieces of at most 1 GiB.
        constexpr size_t kChunk = size_t{1} << 30;
        for (size_t done = 0; done < bytes.size(); done += kChunk)
            save.File().Write(bytes.data() + done, static_cast<UINT>(std::min(kChunk, bytes.size() - done)));
    } catch (const CFileException&) {
        return false;
    }
    // Reached only when each write went through; an empty vector commits an empty file.
    return save.Commit() != FALSE;
}

}  // namespace imagekit

uint64_t imagekit::ReaderMemoryLimit(int fd, uint64_t maxPixelBytes) {
    // Decoders hold a strip, tile or coefficient buffer of a few bytes per
    // pixel beside the image; the floor covers the tables of tiny files.
    constexpr uint64_t kFactor = 4;
    constexpr uint64_t kFloor = uint64_t{1} << 20;
    struct stat info {};
    // A failed fstat counts as an empty file, which leaves the pixel limit and the floor to
    // decide.
    const uint64_t fileBytes = fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
    // Capped before the multiplication, so that a caller's very large pixel limit is not
    // multiplied as it stands.
    const uint64_t larger = std::min(std::max(fileBytes, maxPixelBytes), kIKMaxPixelBytes);
    return std::min(std::max(kFactor * larger, kFloor), kIKMaxPixelBytes);
}
