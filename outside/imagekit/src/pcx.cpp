// PCX files of three 8-bit planes, run-length encoded: a 128-byte header,
// then each scan line as its red, green and blue plane lines. A byte of
// 0xC0 or more counts a run (its low six bits) of the byte after it; any
// other byte stands for itself.
#include <cmath>
#include <cstring>

#include "imagekit/imagekit.h"
#include "kit_internal.h"
#include "platform/file.h"

namespace {

#pragma pack(push, 1)
// Converts between 24-bit PCX files and packed images. Loading checks the header, makes the image
// and pulls decoded bytes one at a time through Runs, spreading each plane line over every third
// byte of a row. Saving takes any packed image through RowAsBgr, splits each row into planes and
// encodes them into a vector, which reaches the disk only when it is complete. The header struct
// is copied to and from the file as raw bytes, so its layout and the host's byte order are the
// file format.
struct PcxHeader {
    uint8_t manufacturer;  // 0x0A
    uint8_t version;       // 5
    uint8_t encoding;      // 1: run-length
    uint8_t bitsPerPlane;
    uint16_t xMin;
    uint16_t yMin;
    uint16_t xMax;
    uint16_t yMax;
    uint16_t xDpi;
    uint16_t yDpi;
    uint8_t egaPalette[48];
    uint8_t reserved;
    uint8_t planes;
    uint16_t bytesPerLine;  // of one plane, even
    uint16_t paletteInfo;   // 1: colour
    uint16_t screenWidth;
    uint16_t screenHeight;
    uint8_t filler[54];
};
#pragma pack(pop)
// Padding between the fields would shift everything after it in the file.
static_assert(sizeof(PcxHeader) == 128, "PCX header is 128 bytes");

// Converts dots per inch to dots per metre: 300 becomes 11811 after rounding.
constexpr double kInchesPerMetre = 39.3701;

// Reads the encoded bytes in blocks, never more than the file holds.
class Runs {
public:
    explicit Runs(CFile* file) : file_(file) {}
    // The next decoded byte; false at the end of the file.
    bool Next(uint8_t* value) {
        while (count_ == 0) {  // a run of 0 stands for nothing
            uint8_t b;
            if (!Byte(&b)) return false;
            if (b >= 0xC0) {
                // The run state outlives the call, so a run that crosses the end of a plane line
                // or scan line still decodes correctly.
                count_ = b & 0x3F;
                // A count without its value byte is a truncated file, reported like any other end
                // of data.
                if (!Byte(&value_)) return false;
            } else {
                count_ = 1;
                value_ = b;
            }
        }
        --count_;
        *value = value_;
        return true;
    }

private:
    // Refills the buffer when it is used up. A read of 0 bytes is the end of the file, while read
    // errors arrive as CFileException and are caught in IKPcxFileLoad.
    bool Byte(uint8_t* b) {
        if (at_ == size_) {
            size_ = file_->Read(buffer_, sizeof buffer_);
            at_ = 0;
            if (size_ == 0) return false;
        }
        *b = buffer_[at_++];
        return true;
    }

    // Borrowed; it must stay open as long as this object is in use.
    CFile* file_;
    uint8_t buffer_[65536];
    UINT size_ = 0;
    UINT at_ = 0;
    unsigned count_ = 0;
    uint8_t value_ = 0;
};

bool Decode(CFile* file, uint64_t maxPixelBytes, imagekit::NewImage* image) {
    PcxHeader h;
    if (file->Read(&h, sizeof h) != sizeof h || h.manufacturer != 0x0A || h.encoding != 1) return false;
    if (h.bitsPerPlane != 8 || h.planes != 3) return false;  // 24-bit images only
    // The corners are inclusive, so equal values mean one pixel; 0 to 639 gives a width of 640.
    // This test keeps both sizes at 1 or more.
    if (h.xMax < h.xMin || h.yMax < h.yMin) return false;
    const int64_t width = int64_t{h.xMax} - h.xMin + 1;
    const int64_t height = int64_t{h.yMax} - h.yMin + 1;
    // Shorter lines would leave pixels at the right edge without data.
    if (h.bytesPerLine < width) return false;
    if (!image->Make(24, width, height, maxPixelBytes, imagekit::PerMetre(h.xDpi, kInchesPerMetre),
                     imagekit::PerMetre(h.yDpi, kInchesPerMetre)))
        return false;
    // On the heap because the object carries its 64 KiB read buffer inside it.
    std::unique_ptr<Runs> runs(new (std::nothrow) Runs(file));
    if (!runs) return false;
    for (int64_t y = 0; y < height; ++y) {
        uint8_t* row = image->RowFromTop(y);
        for (int plane = 0; plane < 3; ++plane) {
            uint8_t* at = row + (2 - plane);  // red plane into the red byte of blue, green, red
            for (int64_t x = 0; x < h.bytesPerLine; ++x) {
                uint8_t v;
                if (!runs->Next(&v)) return false;
                // Padding bytes past the width are dropped, but they still have to be decoded to
                // keep the next plane line in step.
                if (x < width) at[3 * x] = v;
            }
        }
    }
    return true;
}

// Expects a count of 1 to 63, which fits the low six bits. A single 0x41 is written as itself,
// three of them as C3 41, and a single 0xC5 as C1 C5, since alone it would read as a count.
void PutRun(std::vector<uint8_t>* out, uint8_t value, unsigned count) {
    if (count > 1 || value >= 0xC0) out->push_back(static_cast<uint8_t>(0xC0 | count));
    out->push_back(value);
}

// One plane line, runs of at most 63, never across lines.
void EncodeLine(const uint8_t* line, size_t length, std::vector<uint8_t>* out) {
    size_t x = 0;
    while (x < length) {
        const uint8_t value = line[x];
        unsigned count = 1;
        while (x + count < length && line[x + count] == value && count < 63) ++count;
        PutRun(out, value, count);
        x += count;
    }
}

bool Encode(const IKPackedView& image, std::vector<uint8_t>* out) {
    const IKImageShape& s = image.shape;
    if (s.width > 65535 || s.height > 65535) return false;
    PcxHeader h{};
    h.manufacturer = 0x0A;
    h.version = 5;
    h.encoding = 1;
    h.bitsPerPlane = 8;
    h.xMax = static_cast<uint16_t>(s.width - 1);
    h.yMax = static_cast<uint16_t>(s.height - 1);
    // Capped before rounding so that the result fits 16 bits; 11811 per metre becomes 300.
    h.xDpi = static_cast<uint16_t>(std::lround(std::min(65535.0, image.info.biXPelsPerMeter / kInchesPerMetre)));
    h.yDpi = static_cast<uint16_t>(std::lround(std::min(65535.0, image.info.biYPelsPerMeter / kInchesPerMetre)));
    // One unknown direction makes both zero, and Decode turns zero back into an unknown
    // resolution.
    if (image.info.biXPelsPerMeter <= 0 || image.info.biYPelsPerMeter <= 0) h.xDpi = h.yDpi = 0;
    h.planes = 3;
    // Rounded up to an even length: 641 pixels take 642 bytes. The extra byte of the plane buffer
    // is never written, so it stays zero.
    const size_t perLine = static_cast<size_t>(s.width + (s.width & 1));
    h.bytesPerLine = static_cast<uint16_t>(perLine);
    h.paletteInfo = 1;
    const auto* head = reinterpret_cast<const uint8_t*>(&h);
    out->assign(head, head + sizeof h);
    std::vector<uint8_t> bgr(3 * static_cast<size_t>(s.width));
    std::vector<uint8_t> plane(perLine);
    for (int32_t y = 0; y < s.height; ++y) {
        imagekit::RowAsBgr(image, y, bgr.data());
        for (int p = 0; p < 3; ++p) {
            // The row is blue, green, red, while planes go out red first: plane 0 takes byte 2 of
            // each pixel.
            for (int32_t x = 0; x < s.width; ++x) plane[x] = bgr[3 * x + (2 - p)];
            EncodeLine(plane.data(), perLine, out);
        }
    }
    return true;
}

}  // namespace

HGLOBAL IKPcxFileLoad(const char* path, uint64_t maxPixelBytes) {
    CFile file;
    if (path == nullptr || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return nullptr;
    imagekit::NewImage image;
    try {
        // Any early return drops the partly filled image through its destructor.
        if (!Decode(&file, maxPixelBytes, &image)) return nullptr;
    } catch (const CFileException&) {
        return nullptr;
    }
    return image.Release();
}

BOOL IKPcxFileSave(const char* path, HGLOBAL image) {
    IKPackedView view;
    if (path == nullptr || !IKLockPacked(image, &view)) return FALSE;
    std::vector<uint8_t> bytes;
    bool encoded = false;
    try {
        // Running out of memory is caught here so that the unlock below still happens.
        encoded = Encode(view, &bytes);
    } catch (const std::bad_alloc&) {
    }
    GlobalUnlock(image);
    // Encoding has finished before the file is opened, so an image that cannot be encoded leaves
    // the path alone.
    return encoded && imagekit::SaveFile(path, bytes) ? TRUE : FALSE;
}
