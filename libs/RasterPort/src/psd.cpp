// PSD files: uncompressed RGB images of 8-bit channels. The red, green and
// blue planes follow the header and three skipped sections; every number is
// big-endian.
#include <cstring>
#include <vector>

#include "RasterPort/RasterPort.h"
#include "platform/file.h"
#include "raster_internal.h"

namespace {

// Takes up to four bytes: 0x01, 0x2C gives 1 * 256 + 44 = 300.
uint32_t Big(const uint8_t* at, int bytes) {
    uint32_t v = 0;
    for (int k = 0; k < bytes; ++k) v = v << 8 | at[k];
    return v;
}

// The highest byte goes first: 1000 in four bytes is 00 00 03 E8.
void PutBig(std::vector<uint8_t>* out, uint32_t v, int bytes) {
    for (int k = bytes - 1; k >= 0; --k) out->push_back(static_cast<uint8_t>(v >> (8 * k)));
}

// Signature 4, version 2, reserved 6, channels 2, rows 4, columns 4, depth 2 and mode 2 make 26
// bytes.
constexpr uint64_t kFixedHeader = 26;

}  // namespace

int CRasterPort::ReadPsdFile(const char* path) {
    std::string ending = GetFileAttribute(path);
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ending != "psd") return Fail(kUnknownFormat);
    // Cleared before the file is opened, so a failed read does not leave the header of an earlier
    // file. The new values are stored only after the record is filled.
    psd_ = PsdHeader{};
    psdWidth_ = 0;
    psdHeight_ = 0;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return Fail(kCannotOpen);
    try {
        const uint64_t length = file.GetLength();
        uint8_t h[kFixedHeader];
        if (file.Read(h, sizeof h) != sizeof h || std::memcmp(h, "8BPS", 4) != 0) return Fail(kDamaged);
        PsdHeader psd{};
        std::memcpy(psd.signature, h, 4);
        psd.version = static_cast<int16_t>(Big(h + 4, 2));
        psd.channels = static_cast<int16_t>(Big(h + 12, 2));
        psd.rows = static_cast<int32_t>(Big(h + 14, 4));
        psd.columns = static_cast<int32_t>(Big(h + 18, 4));
        psd.depth = static_cast<int16_t>(Big(h + 22, 2));
        psd.mode = static_cast<int16_t>(Big(h + 24, 2));
        if (psd.version != 1) return Fail(kUnsupported);
        uint32_t* sections[3] = {&psd.modeDataLength, &psd.resourcesLength, &psd.layersLength};
        uint64_t at = kFixedHeader;
        for (uint32_t* section : sections) {
            uint8_t n[4];
            if (file.Read(n, 4) != 4) return Fail(kDamaged);
            *section = Big(n, 4);
            // `at` is the absolute end of the section: four bytes of length, then its content. In
            // 64 bits a length near 4 GiB cannot wrap, and the end is checked before the seek.
            // Sections of 0, 3 and 0 bytes move it from 26 to 30, 37 and 41.
            at += 4 + uint64_t{*section};
            if (at > length) return Fail(kDamaged);
            file.Seek(static_cast<LONGLONG>(at), CFile::begin);
        }
        uint8_t c[2];
        if (file.Read(c, 2) != 2) return Fail(kDamaged);
        psd.compression = static_cast<int16_t>(Big(c, 2));
        at += 2;
        // A side of 2^31 or more became negative in the cast and is caught here as less than 1.
        // The limits also bound the product for `plane`.
        if (psd.rows < 1 || psd.columns < 1 || psd.rows > kPsdMaxSide || psd.columns > kPsdMaxSide)
            return Fail(kDamaged);
        // More than three channels are accepted; only the first three planes are read.
        if (psd.channels < 3 || psd.depth != 8 || psd.mode != 3 || psd.compression != 0)
            return Fail(kUnsupported);
        const uint64_t plane = uint64_t(psd.rows) * uint64_t(psd.columns);
        // Checked before room is made, so a short file with large sides costs no memory.
        if (at + 3 * plane > length) return Fail(kDamaged);

        BITMAPINFOHEADER info{};
        info.biWidth = psd.columns;
        info.biHeight = psd.rows;
        info.biBitCount = 24;
        rasterport::Staged staged;
        if (Error e = staged.Prepare(info, *record_, pixelCapacity_, paletteCapacity_)) return Fail(e);
        std::vector<uint8_t> planes(static_cast<size_t>(3 * plane));
        if (file.Read(planes.data(), static_cast<UINT>(planes.size())) != planes.size()) return Fail(kDamaged);
        const size_t width = static_cast<size_t>(psd.columns);
        for (int32_t r = 0; r < psd.rows; ++r) {
            // The file starts with the top row and the record with the bottom one. With two rows
            // of 4 pixels, row 0 goes to byte 12 and row 1 to byte 0.
            uint8_t* row = staged.pixels.data() + static_cast<size_t>(psd.rows - 1 - r) * staged.shape.rowBytes;
            const size_t from = static_cast<size_t>(r) * width;
            for (size_t x = 0; x < width; ++x) {
                // The record stores blue, green, red, so blue comes from the third plane. At 4 x 2
                // a plane has 8 bytes, and the first pixel takes planes[16], planes[8] and
                // planes[0].
                row[3 * x] = planes[2 * plane + from + x];
                row[3 * x + 1] = planes[plane + from + x];
                row[3 * x + 2] = planes[from + x];
            }
        }
        staged.CommitTo(record_, false);
        psd_ = psd;
        psdWidth_ = psd.columns;
        psdHeight_ = psd.rows;
    } catch (const CFileException&) {
        return Fail(kDamaged);
    } catch (const std::bad_alloc&) {
        return Fail(kTooLarge);
    }
    return 1;
}

int CRasterPort::WritePsdFile(const char* path) {
    rasterport::RecordImage image;
    if (Error e = image.From(*record_, pixelCapacity_, paletteCapacity_)) return Fail(e);
    // There is no conversion from a palette, so only 24-bit records are written.
    if (image.shape.bits != 24) return Fail(kUnsupported);
    const int32_t width = image.shape.width;
    const int32_t height = image.shape.height;
    if (width > kPsdMaxSide || height > kPsdMaxSide) return Fail(kTooLarge);
    const size_t plane = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> bytes;
    try {
        // The 14 are three empty section lengths of 4 bytes and 2 bytes of compression. With the
        // full size reserved here, the inserts and the resize below do not allocate, which matters
        // because they stand outside the try.
        bytes.reserve(kFixedHeader + 14 + 3 * plane);
    } catch (const std::bad_alloc&) {
        return Fail(kTooLarge);
    }
    bytes.insert(bytes.end(), {'8', 'B', 'P', 'S'});
    PutBig(&bytes, 1, 2);
    bytes.insert(bytes.end(), 6, 0);
    PutBig(&bytes, 3, 2);
    PutBig(&bytes, static_cast<uint32_t>(height), 4);
    PutBig(&bytes, static_cast<uint32_t>(width), 4);
    PutBig(&bytes, 8, 2);
    PutBig(&bytes, 3, 2);
    for (int k = 0; k < 3; ++k) PutBig(&bytes, 0, 4);
    PutBig(&bytes, 0, 2);
    const size_t start = bytes.size();
    // The planes are filled by index rather than in order, since one pass over the rows writes to
    // all three.
    bytes.resize(start + 3 * plane);
    for (int32_t r = 0; r < height; ++r) {
        // The top row is the last one stored. rowBytes includes the padding, which the planes
        // leave out.
        const uint8_t* row = image.pixels + static_cast<size_t>(height - 1 - r) * image.shape.rowBytes;
        const size_t to = start + static_cast<size_t>(r) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            bytes[to + x] = row[3 * x + 2];
            bytes[to + plane + x] = row[3 * x + 1];
            bytes[to + 2 * plane + x] = row[3 * x];
        }
    }
    // The path is opened only when the file is complete in memory, so a refused record touches
    // nothing on disk.
    CAtomicFile save;
    if (!save.Open(path)) return Fail(kCannotWrite);
    try {
        save.File().Write(bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (const CFileException&) {
        return Fail(kCannotWrite);
    }
    return save.Commit() ? 1 : Fail(kCannotWrite);
}
