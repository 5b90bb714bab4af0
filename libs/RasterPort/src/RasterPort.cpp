// Choosing the format, the record's image as readers leave it and writers
// take it, the BMP and PSD files, and the formats of the imaging kit.
#include "RasterPort/RasterPort.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "imagekit/imagekit.h"
#include "platform/file.h"
#include "raster_internal.h"

namespace {

using rasterport::Staged;

// Only the path's characters are folded to lower case, so `ending` must be given in lower case:
// "A.JPEG" then matches ".jpeg". A path shorter than the ending is refused before n - m could wrap
// around.
bool EndsWith(const char* path, const char* ending) {
    const size_t n = std::strlen(path);
    const size_t m = std::strlen(ending);
    if (n < m) return false;
    for (size_t k = 0; k < m; ++k)
        if (std::tolower(static_cast<unsigned char>(path[n - m + k])) != ending[k]) return false;
    return true;
}

// Reads exactly `count` bytes; false when the file ends first.
bool ReadAll(CFile* file, void* buffer, uint64_t count) {
    auto* at = static_cast<uint8_t*>(buffer);
    while (count > 0) {
        // Pieces of at most 1 GiB keep a 64-bit count within the UINT that Read takes. A count of
        // zero returns true without touching the buffer, so an empty palette's pointer may be
        // null.
        const UINT part = static_cast<UINT>(std::min<uint64_t>(count, uint64_t{1} << 30));
        if (file->Read(at, part) != part) return false;
        at += part;
        count -= part;
    }
    return true;
}

// There is no result to test: SaveBmp, the caller, catches the CFileException of a failed write.
void WriteAll(CFile* file, const void* buffer, uint64_t count) {
    const auto* at = static_cast<const uint8_t*>(buffer);
    while (count > 0) {
        const UINT part = static_cast<UINT>(std::min<uint64_t>(count, uint64_t{1} << 30));
        file->Write(at, part);
        at += part;
        count -= part;
    }
}

constexpr WORD kBmpType = 0x4D42;  // "BM"
// 14 + 40 = 54 bytes, which is the pixel offset of a file without a palette.
constexpr uint64_t kBmpHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);

}  // namespace

namespace rasterport {

// Changes only this object; the record is looked at for its buffer pointers alone. Callers write
// `if (Error e = ...)`, so kNone has to stay zero. Once this returns kNone, the lengths in `shape`
// are known to fit both the vectors here and the record's buffers, and Take and CommitTo copy by
// them without checking again.
CRasterPort::Error Staged::Prepare(const BITMAPINFOHEADER& header, const BMPDATA& record, uint64_t pixelCapacity,
                                   uint64_t paletteCapacity) {
    info = header;
    info.biSize = sizeof(BITMAPINFOHEADER);
    info.biCompression = BI_RGB;
    if (!IKShapeOf(info, &shape)) return CRasterPort::kTooLarge;
    // The palette buffer is asked for only when the image has entries, so a 24-bit image fits a
    // record that has none.
    if (record.pixels == nullptr || (shape.entries > 0 && record.palette == nullptr)) return CRasterPort::kNoBuffer;
    if (shape.pixelBytes > pixelCapacity || shape.PaletteBytes() > paletteCapacity) return CRasterPort::kTooLarge;
    try {
        // Zeroed entries are black, which is what remains of a palette that the file fills only in
        // part. Zeroed pixels likewise leave clean padding where a reader writes only the colour
        // bytes of a row.
        palette.assign(shape.entries, RGBQUAD{0, 0, 0, 0});
        pixels.assign(static_cast<size_t>(shape.pixelBytes), 0);
    } catch (const std::bad_alloc&) {
        return CRasterPort::kTooLarge;
    }
    return CRasterPort::kNone;
}

// Both lengths come from this object's own shape, not from the view. Prepare must therefore have
// succeeded with this view's header, and the block behind the view must still be locked.
void Staged::Take(const IKPackedView& view) {
    if (shape.entries > 0) std::memcpy(palette.data(), view.palette, shape.PaletteBytes());
    std::memcpy(pixels.data(), view.pixels, static_cast<size_t>(shape.pixelBytes));
}

// The one place where readers change the record, so it comes after everything that can fail. It
// must be given the record that Prepare checked. For 8 bits and 4 x 2 pixels the pixel offset is
// 54 + 1024 = 1078 and the file size 1078 + 8 = 1086.
void Staged::CommitTo(BMPDATA* record, bool scaleByResolution) const {
    BITMAPINFOHEADER head = info;
    head.biPlanes = 1;
    head.biSizeImage = 0;
    head.biClrUsed = shape.entries;
    // An important count above the palette's length would contradict the header; zero means that
    // all colours matter.
    if (head.biClrImportant > shape.entries) head.biClrImportant = 0;
    record->info_header = head;
    record->file_header.bfType = kBmpType;
    record->file_header.bfSize = static_cast<DWORD>(kBmpHeaders + shape.PaletteBytes() + shape.pixelBytes);
    record->file_header.bfReserved1 = 0;
    record->file_header.bfReserved2 = 0;
    record->file_header.bfOffBits = static_cast<DWORD>(kBmpHeaders + shape.PaletteBytes());
    if (shape.entries > 0) std::memcpy(record->palette, palette.data(), shape.PaletteBytes());
    std::memcpy(record->pixels, pixels.data(), static_cast<size_t>(shape.pixelBytes));
    double w = shape.width;
    double h = shape.height;
    // Each side is scaled by its own resolution: 100 pixels at 2,835 a metre become 100 * 1000 /
    // 2835 = 35.27 mm. A resolution of zero or less leaves that side in pixels and avoids the
    // division.
    if (scaleByResolution && head.biXPelsPerMeter > 0) w = w * 1000.0 / head.biXPelsPerMeter;
    if (scaleByResolution && head.biYPelsPerMeter > 0) h = h * 1000.0 / head.biYPelsPerMeter;
    // Clockwise from the top left, with y pointing up, so the image hangs below the origin.
    record->corners[0] = {0, 0};
    record->corners[1] = {w, 0};
    record->corners[2] = {w, -h};
    record->corners[3] = {0, -h};
}

// The header and palette are copied, but the pixels are borrowed: `pixels` points into the
// record's buffer, so the image is good only while that buffer stays in place and unchanged.
CRasterPort::Error RecordImage::From(const BMPDATA& record, uint64_t pixelCapacity, uint64_t paletteCapacity) {
    info = record.info_header;
    if (info.biCompression != BI_RGB) return CRasterPort::kUnsupported;
    // No shape can mean a header of the wrong kind or an image that is too big. When the depth is
    // known and both sides are positive, only the size is left as the reason.
    if (!IKShapeOf(info, &shape)) {
        const int bits = info.biBitCount;
        const bool depthKnown = bits == 1 || bits == 4 || bits == 8 || bits == 24;
        return depthKnown && info.biWidth > 0 && info.biHeight > 0 ? CRasterPort::kTooLarge : CRasterPort::kUnsupported;
    }
    // A record's palette may hold fewer colours than its depth indexes; the
    // rest are black.
    entries = shape.entries;
    // With 8 bits and biClrUsed 16, `entries` is 16 while `palette` still gets 256 places, the
    // last 240 black. A biClrUsed of zero means the full palette.
    if (entries > 0 && info.biClrUsed > 0 && info.biClrUsed < entries) entries = info.biClrUsed;
    // At 24 bits the shape has no entries, and a colour count in the header is ignored rather than
    // refused.
    if (info.biClrUsed > shape.entries && shape.entries > 0) return CRasterPort::kUnsupported;
    if (record.pixels == nullptr || (entries > 0 && record.palette == nullptr)) return CRasterPort::kNoBuffer;
    // The palette is measured by the entries the record holds, not by the depth: 16 entries need
    // 64 bytes of capacity, not 1,024.
    if (shape.pixelBytes > pixelCapacity || 4 * uint64_t{entries} > paletteCapacity) return CRasterPort::kTooLarge;
    palette.assign(shape.entries, RGBQUAD{0, 0, 0, 0});
    if (entries > 0) std::memcpy(palette.data(), record.palette, 4 * size_t{entries});
    pixels = record.pixels;
    return CRasterPort::kNone;
}

// `palette` must hold at least `entries` colours and `pixels` the shape's pixelBytes. The given
// header is only copied, so the caller's stays as it is. Each failure before the end returns
// without Commit.
bool SaveBmp(const char* path, const BITMAPINFOHEADER& header, const IKImageShape& shape, const RGBQUAD* palette,
             uint32_t entries, const uint8_t* pixels) {
    BITMAPFILEHEADER file{};
    file.bfType = kBmpType;
    // The pixels follow the palette directly: with 16 entries they start at 54 + 64 = 118.
    file.bfOffBits = static_cast<DWORD>(kBmpHeaders + 4 * uint64_t{entries});
    file.bfSize = static_cast<DWORD>(file.bfOffBits + shape.pixelBytes);
    BITMAPINFOHEADER info = header;
    info.biSize = sizeof(BITMAPINFOHEADER);
    info.biPlanes = 1;
    info.biCompression = BI_RGB;
    // The file states its image size, whereas CommitTo leaves this field zero in the record.
    info.biSizeImage = static_cast<DWORD>(shape.pixelBytes);
    info.biClrUsed = entries;
    if (info.biClrImportant > entries) info.biClrImportant = 0;
    CAtomicFile save;
    if (!save.Open(path)) return false;
    try {
        save.File().Write(&file, sizeof file);
        save.File().Write(&info, sizeof info);
        WriteAll(&save.File(), palette, 4 * uint64_t{entries});
        WriteAll(&save.File(), pixels, shape.pixelBytes);
    } catch (const CFileException&) {
        return false;
    }
    return save.Commit() != FALSE;
}

}  // namespace rasterport

// The port keeps the pointer without owning the record, which must outlive it. Both capacities are
// in bytes. A null record is allowed here and refused later: ReadFile and WriteFile answer
// kUnknownFormat, Acquire kNoBuffer.
CRasterPort::CRasterPort(BMPDATA* record, uint64_t pixelCapacity, uint64_t paletteCapacity)
    : record_(record), pixelCapacity_(pixelCapacity), paletteCapacity_(paletteCapacity) {}

CRasterPort::~CRasterPort() = default;

// Returns the 0 that means failure, so that `return Fail(e)` stores the reason and answers the
// caller in one step.
int CRasterPort::Fail(Error error) {
    error_ = error;
    return 0;
}

// Clearing error_ first keeps an earlier failure from showing after a success. The endings include
// their dot, so a path of just "bmp" is unknown, as is "x.tiff".
int CRasterPort::ReadFile(const char* path) {
    error_ = kNone;
    if (path == nullptr || record_ == nullptr) return Fail(kUnknownFormat);
    if (EndsWith(path, ".bmp")) return ReadBmpFile(path);
    if (EndsWith(path, ".jpg") || EndsWith(path, ".jpeg")) return ReadJpgFile(path);
    if (EndsWith(path, ".tif")) return ReadTifFile(path);
    if (EndsWith(path, ".psd")) return ReadPsdFile(path);
    if (EndsWith(path, ".pcx")) return ReadPcxFile(path);
    return Fail(kUnknownFormat);
}

// Takes the same endings as ReadFile; a format added to one list needs its place in the other to
// be both read and written.
int CRasterPort::WriteFile(const char* path) {
    error_ = kNone;
    if (path == nullptr || record_ == nullptr) return Fail(kUnknownFormat);
    if (EndsWith(path, ".bmp")) return WriteBmpFile(path);
    if (EndsWith(path, ".jpg") || EndsWith(path, ".jpeg")) return WriteJpgFile(path);
    if (EndsWith(path, ".tif")) return WriteTifFile(path);
    if (EndsWith(path, ".psd")) return WritePsdFile(path);
    if (EndsWith(path, ".pcx")) return WritePcxFile(path);
    return Fail(kUnknownFormat);
}

// The ending comes without its dot, in the case it was written in, and cut to 99 characters; a
// path without a dot gives an empty string. `path` must not be null.
std::string CRasterPort::GetFileAttribute(const char* path) {
    const char* dot = std::strrchr(path, '.');
    if (dot == nullptr) return std::string();
    return std::string(dot + 1).substr(0, 99);
}

// ---- BMP ----

int CRasterPort::ReadBmpFile(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return Fail(kCannotOpen);
    try {
        const uint64_t length = file.GetLength();
        BITMAPFILEHEADER head;
        BITMAPINFOHEADER info;
        if (!ReadAll(&file, &head, sizeof head) || !ReadAll(&file, &info, sizeof info) || head.bfType != kBmpType)
            return Fail(kDamaged);
        const int bits = info.biBitCount;
        // A header longer than 40 bytes is accepted, since the seek to paletteAt passes over the
        // rest of it. INT32_MIN is refused because its negation below would overflow.
        if (info.biSize < sizeof info || info.biPlanes != 1 || info.biCompression != BI_RGB ||
            (bits != 1 && bits != 4 && bits != 8 && bits != 24) || info.biHeight == INT32_MIN)
            return Fail(kUnsupported);
        if (info.biWidth < 1 || info.biHeight == 0) return Fail(kDamaged);
        const bool topDown = info.biHeight < 0;
        info.biHeight = topDown ? -info.biHeight : info.biHeight;
        Staged staged;
        // Checking the record's capacity before the palette and pixels are read means a huge image
        // is refused without room being made for it.
        if (Error e = staged.Prepare(info, *record_, pixelCapacity_, paletteCapacity_)) return Fail(e);
        const IKImageShape& shape = staged.shape;
        // The file's palette may be shorter than the depth allows; the pixels
        // stand where the file header says.
        const uint32_t fileEntries = bits == 24 ? 0 : info.biClrUsed == 0 ? shape.entries : info.biClrUsed;
        const uint64_t paletteAt = sizeof head + uint64_t{info.biSize};
        // A count above the depth's would overrun staged.palette. The palette must also end before
        // the pixels begin, and the pixels must end within the file: 256 entries after a 40-byte
        // header need an offset of at least 54 + 1024 = 1078. The sums are made in 64 bits so that
        // they cannot wrap.
        if (fileEntries > shape.entries || head.bfOffBits < paletteAt + 4 * uint64_t{fileEntries} ||
            uint64_t{head.bfOffBits} + shape.pixelBytes > length)
            return Fail(kDamaged);
        // The position now stands after the first 40 bytes of the header. With a biSize of 124 the
        // palette starts at 14 + 124 = 138.
        file.Seek(static_cast<LONGLONG>(paletteAt), CFile::begin);
        if (!ReadAll(&file, staged.palette.data(), 4 * uint64_t{fileEntries})) return Fail(kDamaged);
        file.Seek(head.bfOffBits, CFile::begin);
        if (!ReadAll(&file, staged.pixels.data(), shape.pixelBytes)) return Fail(kDamaged);
        // The record keeps its bottom row first. Rows are swapped from the outside in, so of three
        // rows the first and last change places and the middle one stays.
        if (topDown) {
            const size_t row = static_cast<size_t>(shape.rowBytes);
            for (int32_t a = 0, b = shape.height - 1; a < b; ++a, --b)
                std::swap_ranges(staged.pixels.begin() + a * row, staged.pixels.begin() + (a + 1) * row,
                                 staged.pixels.begin() + b * row);
        }
        staged.CommitTo(record_, true);
    } catch (const CFileException&) {
        return Fail(kDamaged);
    }
    return 1;
}

int CRasterPort::WriteBmpFile(const char* path) {
    rasterport::RecordImage image;
    // The record is checked before the path is opened, so a refused record leaves no file behind.
    if (Error e = image.From(*record_, pixelCapacity_, paletteCapacity_)) return Fail(e);
    // The file keeps the palette the record holds.
    if (!rasterport::SaveBmp(path, image.info, image.shape, image.palette.data(), image.entries, image.pixels))
        return Fail(kCannotWrite);
    return 1;
}

// ---- Formats of the imaging kit ----

int CRasterPort::ReadThroughKit(void* (*load)(const char*, uint64_t), const char* path) {
    // Asked first so that a missing file is told apart from one the kit cannot read.
    if (!FileExists(path)) return Fail(kCannotOpen);
    // The loader gets the record's capacity as its limit, so an image beyond it usually comes back
    // as a null block and kKitFailed, not as kTooLarge.
    HGLOBAL block = load(path, std::min(pixelCapacity_, kIKMaxPixelBytes));
    if (block == nullptr) return Fail(kKitFailed);
    IKPackedView view;
    // Stands as the answer when the block cannot be locked.
    Error error = kKitFailed;
    if (IKLockPacked(block, &view)) {
        Staged staged;
        error = staged.Prepare(view.info, *record_, pixelCapacity_, paletteCapacity_);
        if (error == kNone) {
            staged.Take(view);
            staged.CommitTo(record_, true);
        }
        // The view points into the locked block, so the copies are made before this, and the block
        // is freed only after it.
        GlobalUnlock(block);
    }
    IKFreeMemory(block);
    return error == kNone ? 1 : Fail(error);
}

// `save` is anything callable with a path and a block, which lets the lambdas below add the
// further arguments that the JPEG and TIFF savers take. The packed block belongs to this method
// and is freed whether or not the save succeeds.
template <class Save>
int CRasterPort::WriteThroughKit(Save save, const char* path) {
    rasterport::RecordImage image;
    if (Error e = image.From(*record_, pixelCapacity_, paletteCapacity_)) return Fail(e);
    HGLOBAL block = IKPackImage(image.info, image.palette.data(), image.pixels);
    if (block == nullptr) return Fail(kTooLarge);
    const BOOL saved = save(path, block);
    IKFreeMemory(block);
    return saved ? 1 : Fail(kCannotWrite);
}

int CRasterPort::ReadJpgFile(const char* path) { return ReadThroughKit(IKJpegFileLoad, path); }
int CRasterPort::ReadTifFile(const char* path) { return ReadThroughKit(IKTiffFileLoad, path); }
int CRasterPort::ReadPcxFile(const char* path) { return ReadThroughKit(IKPcxFileLoad, path); }

int CRasterPort::WriteJpgFile(const char* path) {
    return WriteThroughKit([](const char* p, HGLOBAL b) { return IKJpegFileSave(p, b, 80, "KORVO"); }, path);
}
int CRasterPort::WriteTifFile(const char* path) {
    return WriteThroughKit([](const char* p, HGLOBAL b) { return IKTiffFileSave(p, b, "KORVO"); }, path);
}
int CRasterPort::WritePcxFile(const char* path) { return WriteThroughKit(IKPcxFileSave, path); }
