/*
 * Moves uncompressed bitmaps between files and memory and turns 16- and 32-bit rows into 24 bits.
 * LayoutOf is the gate both directions pass before a palette or row size is used. Reading is Open
 * and then ReadInto: Open leaves the file positioned behind the headers and ReadInto goes on from
 * there, so each ReadInto needs its own successful Open. Writing takes the layout from the record
 * and ends with the Commit of a CAtomicFile. A 16- or 32-bit record has to pass ConvertTo24Bits
 * before it is written, since LayoutOf refuses those depths.
 */
#include "objects/image_exchange.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "imagekit/imagekit.h"
#include "platform/file.h"
#include "platform/home.h"

namespace image_exchange {
namespace {

constexpr DWORD kBitFields = 3;  // BI_BITFIELDS: rows whose channels three masks give
// 14 + 40 = 54 bytes, the same 54 that Layout::FileBytes adds; the two must agree.
constexpr uint64_t kHeaderBytes = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
constexpr UINT kChunk = 1u << 26;  // one read or write call

// Rounds a row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
// words, 12 bytes.
uint64_t RowBytes(int32_t width, int bits) {
    return (static_cast<uint64_t>(width) * static_cast<uint64_t>(bits) + 31) / 32 * 4;
}

// Reads exactly `count` bytes; false at an early end of the file.
bool ReadAll(CFile* file, void* buffer, uint64_t count) {
    auto* at = static_cast<uint8_t*>(buffer);
    while (count > 0) {
        const UINT part = static_cast<UINT>(std::min<uint64_t>(count, kChunk));
        const UINT got = file->Read(at, part);
        // A short count is taken as the end of the file and not retried. With a count of 0 the
        // loop is never entered, so a null buffer is allowed then.
        if (got != part) return false;
        at += got;
        count -= got;
    }
    return true;
}

// Has no result: a failed write has to arrive as the CFileException that WriteExchangeFile
// catches.
void WriteAll(CFile* file, const void* buffer, uint64_t count) {
    const auto* at = static_cast<const uint8_t*>(buffer);
    while (count > 0) {
        const UINT part = static_cast<UINT>(std::min<uint64_t>(count, kChunk));
        file->Write(at, part);
        at += part;
        count -= part;
    }
}

// One channel of a bit-field pixel widened or narrowed to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;  // the channel's largest value

    // The shift is the number of zero bits below the mask: 0x03E0 gives shift 5 and max 31. A zero
    // mask must return first, or the search for its lowest bit would never end.
    explicit Channel(uint32_t m) : mask(m) {
        if (mask == 0) return;
        while (((mask >> shift) & 1u) == 0) ++shift;
        max = mask >> shift;
    }
    uint8_t Of(uint32_t pixel) const {
        if (max == 0) return 0;
        // Held in 64 bits because a wide mask times 255 overflows 32. Adding max / 2 rounds to
        // nearest: 16 of 31 gives (4080 + 15) / 31 = 132, and 31 of 31 gives 255.
        const uint64_t value = (pixel & mask) >> shift;
        return static_cast<uint8_t>((value * 255 + max / 2) / max);
    }
};

}  // namespace

const char* RefusalMessage(Refusal refusal) {
    switch (refusal) {
        case Refusal::kNone: return "";
        case Refusal::kCannotOpen: return "画像ファイルを開けません。";
        case Refusal::kShort: return "画像ファイルが途中で切れています。";
        case Refusal::kBitCount: return "この色数の画像は扱えません。";
        case Refusal::kCompressed: return "圧縮された画像は扱えません。";
        case Refusal::kWidth: return "画像の幅が正しくありません。";
        case Refusal::kHeight: return "画像の高さが正しくありません。";
        case Refusal::kTooLarge: return "画像が大きすぎます。画像バッファの設定を確認してください。";
        case Refusal::kNoImage: return "画像がありません。";
        case Refusal::kCannotWrite: return "画像ファイルを書き込めません。";
    }
    return "";
}

Refusal LayoutOf(const BITMAPINFOHEADER& info, uint64_t maxPixelBytes, Layout* layout) {
    const int bits = info.biBitCount;
    const int32_t width = info.biWidth;
    const int32_t height = info.biHeight;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return Refusal::kBitCount;
    if (info.biCompression != BI_RGB) return Refusal::kCompressed;
    if (width < 1) return Refusal::kWidth;
    if (height < 1) return Refusal::kHeight;
    // Bounds both factors before any row size is computed from them.
    if (static_cast<uint64_t>(width) > maxPixelBytes || static_cast<uint64_t>(height) > maxPixelBytes)
        return Refusal::kTooLarge;
    // The kit's shape computes the rows in 64 bits and caps them at 2 GB.
    IKImageShape shape;
    if (!IKShapeOf(info, &shape) || shape.pixelBytes > maxPixelBytes) return Refusal::kTooLarge;
    uint32_t entries = shape.entries;
    // With 24 bits the colours need no palette, but the file may still carry one, and its header
    // count is the only measure of it. 256 entries pass, 257 are refused.
    if (bits == 24) {
        entries = info.biClrUsed;
        if (entries > kMaxPaletteEntries) return Refusal::kTooLarge;
    }
    // Written only after every check, so a refusal leaves the caller's layout as it was.
    layout->bits = bits;
    layout->width = width;
    layout->height = height;
    layout->entries = entries;
    layout->rowBytes = shape.rowBytes;
    layout->pixelBytes = shape.pixelBytes;
    return Refusal::kNone;
}

Refusal ExchangeReader::Open(const char* path, uint64_t maxPixelBytes) {
    // Drops a file still open from an earlier Open, so one reader can be used again.
    file_.Abort();
    // Writers are denied while the file is open, because the length checked below must still hold
    // when ReadInto runs.
    if (!file_.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return Refusal::kCannotOpen;
    try {
        const ULONGLONG length = file_.GetLength();
        BITMAPFILEHEADER fileHeader;
        BITMAPINFOHEADER infoHeader;
        if (length < kHeaderBytes || !ReadAll(&file_, &fileHeader, sizeof fileHeader) ||
            !ReadAll(&file_, &infoHeader, sizeof infoHeader))
            return Refusal::kShort;
        Layout layout;
        const Refusal refusal = LayoutOf(infoHeader, maxPixelBytes, &layout);
        if (refusal != Refusal::kNone) return refusal;
        // A 24-bit image of 3 by 2 pixels without palette needs 54 + 0 + 24 = 78 bytes. A longer
        // file passes, and its extra bytes are not read.
        if (length < layout.FileBytes()) return Refusal::kShort;
        // An 8-bit header may say 0 for a full palette; callers then see the real count, 256.
        infoHeader.biClrUsed = layout.entries;
        fileHeader_ = fileHeader;
        infoHeader_ = infoHeader;
        layout_ = layout;
        return Refusal::kNone;
    } catch (const CFileException&) {
        return Refusal::kShort;
    }
}

// Gets no buffer sizes, so the caller must have allocated by ImageLayout. The palette is read
// first because the rows follow it directly in the file.
Refusal ExchangeReader::ReadInto(RGBQUAD* palette, uint8_t* pixels) {
    if (!file_.IsOpen()) return Refusal::kCannotOpen;
    if ((layout_.PaletteBytes() > 0 && palette == nullptr) || pixels == nullptr) return Refusal::kNoImage;
    try {
        if (!ReadAll(&file_, palette, layout_.PaletteBytes()) || !ReadAll(&file_, pixels, layout_.pixelBytes))
            return Refusal::kShort;
        return Refusal::kNone;
    } catch (const CFileException&) {
        return Refusal::kShort;
    }
}

Refusal ReadExchangeFile(const char* path, uint64_t maxPixelBytes, ExchangeImage* image) {
    ExchangeReader reader;
    Refusal refusal = reader.Open(path, maxPixelBytes);
    if (refusal != Refusal::kNone) return refusal;
    const Layout& layout = reader.ImageLayout();
    // Allocated only after Open has bounded both sizes, by kMaxPaletteEntries and maxPixelBytes.
    std::vector<RGBQUAD> palette(layout.entries);
    std::vector<uint8_t> pixels(layout.pixelBytes);
    refusal = reader.ReadInto(palette.data(), pixels.data());
    if (refusal != Refusal::kNone) return refusal;
    image->fileHeader = reader.FileHeader();
    image->infoHeader = reader.InfoHeader();
    image->layout = layout;
    image->palette = std::move(palette);
    image->pixels = std::move(pixels);
    return Refusal::kNone;
}

Refusal WriteExchangeFile(const char* path, const BMPDATA& record, uint64_t pixelCapacity,
                          uint64_t paletteCapacity) {
    const BITMAPFILEHEADER fileHeader = record.file_header;
    const BITMAPINFOHEADER infoHeader = record.info_header;
    const RGBQUAD* palette = record.palette;
    const uint8_t* pixels = record.pixels;
    Layout layout;
    const Refusal refusal = LayoutOf(infoHeader, pixelCapacity, &layout);
    if (refusal != Refusal::kNone) return refusal;
    if (layout.PaletteBytes() > paletteCapacity) return Refusal::kTooLarge;
    if (pixels == nullptr || (layout.entries > 0 && palette == nullptr)) return Refusal::kNoImage;
    CAtomicFile save;
    if (!save.Open(path)) return Refusal::kCannotWrite;
    try {
        save.File().Write(&fileHeader, sizeof fileHeader);
        save.File().Write(&infoHeader, sizeof infoHeader);
        WriteAll(&save.File(), palette, layout.PaletteBytes());
        WriteAll(&save.File(), pixels, layout.pixelBytes);
    } catch (const CFileException&) {
        return Refusal::kCannotWrite;
    }
    // Commit's own result counts too: content written without error is still kCannotWrite when the
    // file cannot be put in place.
    return save.Commit() ? Refusal::kNone : Refusal::kCannotWrite;
}

Refusal ConvertTo24Bits(BMPDATA* record, uint64_t pixelCapacity, uint64_t paletteCapacity) {
    BITMAPINFOHEADER info = record->info_header;
    const int bits = info.biBitCount;
    // These depths return before compression or size is looked at, so kNone does not mean the
    // image can be written: a run-length coded 8-bit image passes here and is refused by LayoutOf.
    if (bits == 1 || bits == 4 || bits == 8 || bits == 24) return Refusal::kNone;
    if (bits != 16 && bits != 32) return Refusal::kBitCount;
    uint32_t masks[3];
    if (info.biCompression == BI_RGB) {
        if (bits == 16) {
            masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
        } else {
            masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
        }
    } else if (info.biCompression == kBitFields) {
        if (record->palette == nullptr || paletteCapacity < sizeof masks) return Refusal::kNoImage;
        std::memcpy(masks, record->palette, sizeof masks);
    } else {
        return Refusal::kCompressed;
    }
    const int32_t width = info.biWidth;
    const int32_t height = info.biHeight;
    if (width < 1) return Refusal::kWidth;
    if (height < 1) return Refusal::kHeight;
    if (static_cast<uint64_t>(width) > pixelCapacity || static_cast<uint64_t>(height) > pixelCapacity)
        return Refusal::kTooLarge;
    const uint64_t inRow = RowBytes(width, bits);
    // 16-bit rows can grow: 5 pixels take 12 bytes before and 16 after. 32-bit rows never do, but
    // then the source is the larger one, hence the check of both.
    const uint64_t outRow = RowBytes(width, 24);
    // The source rows lie in the same buffer, so they must fit it too.
    if (inRow * static_cast<uint64_t>(height) > pixelCapacity ||
        outRow * static_cast<uint64_t>(height) > pixelCapacity)
        return Refusal::kTooLarge;
    if (record->pixels == nullptr) return Refusal::kNoImage;

    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    // A separate buffer, because growing rows written in place would overwrite source rows not yet
    // read. The zero fill also sets the padding bytes.
    std::vector<uint8_t> out(outRow * static_cast<uint64_t>(height), 0);
    const uint8_t* in = record->pixels;
    const int step = bits / 8;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* from = in + inRow * static_cast<uint64_t>(y);
        uint8_t* to = out.data() + outRow * static_cast<uint64_t>(y);
        for (int32_t x = 0; x < width; ++x, from += step, to += 3) {
            uint32_t pixel = 0;
            // Built byte by byte, lowest first, so neither the host's byte order nor the alignment
            // of the row matters.
            for (int b = 0; b < step; ++b) pixel |= static_cast<uint32_t>(from[b]) << (8 * b);
            to[0] = blue.Of(pixel);
            to[1] = green.Of(pixel);
            to[2] = red.Of(pixel);
        }
    }
    // The first change to the record; all refusals lie above, which is what leaves a refused
    // record untouched.
    std::memcpy(record->pixels, out.data(), out.size());
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(out.size());
    // LayoutOf takes this as the palette count of a 24-bit image. A leftover count would put old
    // palette bytes, or the three masks, in front of the rows.
    info.biClrUsed = 0;
    info.biClrImportant = 0;
    record->info_header = info;
    BITMAPFILEHEADER fileHeader = record->file_header;
    fileHeader.bfType = 0x4D42;
    fileHeader.bfOffBits = static_cast<DWORD>(kHeaderBytes);
    fileHeader.bfSize = static_cast<DWORD>(kHeaderBytes + out.size());
    record->file_header = fileHeader;
    return Refusal::kNone;
}

void PlacedCorners(const BITMAPINFOHEADER& info, DPT corners[4]) {
    const int32_t width = info.biWidth;
    const int32_t height = info.biHeight;
    const int32_t xRes = info.biXPelsPerMeter;
    const int32_t yRes = info.biYPelsPerMeter;
    // Each axis falls back on its own. 2000 pixels at 4000 per metre are 500 mm; the factor 1000.0
    // makes the product a double, so it cannot overflow an integer.
    const double w = xRes > 0 ? width * 1000.0 / xRes : static_cast<double>(width);
    const double h = yRes > 0 ? height * 1000.0 / yRes : static_cast<double>(height);
    corners[0] = DPT{0.0, 0.0};
    corners[1] = DPT{w, 0.0};
    corners[2] = DPT{w, -h};
    corners[3] = DPT{0.0, -h};
}

std::string PrivateTempImagePath(const char* stem) {
    // HomeDir must end with a slash, as none is added. The same stem gives the same path
    // throughout the process, so a later image replaces the earlier one.
    return HomeDir() + "TEMP/" + stem + "." + std::to_string(static_cast<long>(getpid())) + ".bmp";
}

}  // namespace image_exchange
