// TIFF files through libtiff, opened on our own file descriptors so that
// reads keep writers out and saves stay atomic. Messages of libtiff are
// kept out of the terminal.
#include <unistd.h>

#include <tiffio.h>

#include "imagekit/imagekit.h"
#include "kit_internal.h"
#include "loaded_libraries.h"
#include "platform/file.h"

namespace {

// Once an entry point has seen the library loaded.
const imagekit::TiffFunctions& Tiff() { return *imagekit::LoadedTiff(); }

// A nonzero result tells libtiff that the message has been dealt with, so it does not go on to the
// global handlers, which print to stderr.
int Silent(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// libtiff on a duplicate of `fd` (libtiff closes what it opens), silent,
// allocating no single block beyond `maxAlloc`.
TIFF* OpenOn(int fd, const char* mode, tmsize_t maxAlloc) {
    const int own = dup(fd);
    if (own < 0) return nullptr;
    TIFFOpenOptions* options = Tiff().OpenOptionsAlloc();
    if (options == nullptr) {
        close(own);
        return nullptr;
    }
    Tiff().OpenOptionsSetErrorHandlerExtR(options, Silent, nullptr);
    Tiff().OpenOptionsSetWarningHandlerExtR(options, Silent, nullptr);
    // Zero sets no limit, which is what saving uses.
    if (maxAlloc > 0) Tiff().OpenOptionsSetMaxSingleMemAlloc(options, maxAlloc);
    TIFF* tiff = Tiff().FdOpenExt(own, "image.tif", mode, options);
    // The options are needed only during the open call, so they are freed whether or not it
    // succeeded.
    Tiff().OpenOptionsFree(options);
    // A failed open has not taken over the duplicate, so it is closed here; after a successful one
    // libtiff closes it.
    if (tiff == nullptr) close(own);
    return tiff;
}

// Grey, palette, RGB and CMYK pixels with at most one extra sample, of the
// depths libtiff turns into RGB.
bool KnownLayout(uint16_t samples, uint16_t bits) {
    // Four CMYK samples and one extra.
    constexpr uint16_t kMaxSamples = 5;
    return samples >= 1 && samples <= kMaxSamples &&
           (bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16);
}

// Closes the handle on every return path of the loader. Declared after the CFile there, it runs
// before the file itself is closed.
struct Closer {
    TIFF* tiff;
    ~Closer() {
        if (tiff != nullptr) Tiff().Close(tiff);
    }
};

// Gives 0 for a direction whose tag is missing, and for both when the file names no absolute unit,
// since PerMetre turns a factor of 0 into 0.
void Resolution(TIFF* tiff, int32_t* x, int32_t* y) {
    float xr = 0;
    float yr = 0;
    uint16_t unit = RESUNIT_INCH;
    // Yields inches when the file has no unit tag, the TIFF default.
    Tiff().GetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    const double perMetre = unit == RESUNIT_INCH ? 39.3701 : unit == RESUNIT_CENTIMETER ? 100.0 : 0.0;
    *x = Tiff().GetField(tiff, TIFFTAG_XRESOLUTION, &xr) ? imagekit::PerMetre(xr, perMetre) : 0;
    *y = Tiff().GetField(tiff, TIFFTAG_YRESOLUTION, &yr) ? imagekit::PerMetre(yr, perMetre) : 0;
}

// Bilevel, grey and palette images of 1, 4 or 8 bits in strips, at their
// own depth.
bool ReadIndexed(TIFF* tiff, uint32_t width, uint32_t height, uint16_t bits, uint16_t photometric,
                 uint64_t maxPixelBytes, imagekit::NewImage* image) {
    int32_t xRes;
    int32_t yRes;
    Resolution(tiff, &xRes, &yRes);
    // Checks the size against the caller's limit before any pixel is decoded, and fixes the number
    // of palette entries used below.
    if (!image->Make(bits, width, height, maxPixelBytes, xRes, yRes)) return false;
    const uint32_t entries = image->shape.entries;
    if (photometric == PHOTOMETRIC_PALETTE) {
        uint16_t* red;
        uint16_t* green;
        uint16_t* blue;
        // The three arrays belong to libtiff and must not be freed.
        if (!Tiff().GetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue)) return false;
        // Some writers fill the colour map with 8-bit values.
        bool eightBit = true;
        for (uint32_t k = 0; k < entries; ++k) eightBit = eightBit && red[k] < 256 && green[k] < 256 && blue[k] < 256;
        // TIFF colour values normally span 16 bits, so 65535 >> 8 gives 255. In a map of 8-bit
        // values, 200 has to be taken unshifted, since the shift would turn it into 0.
        const int shift = eightBit ? 0 : 8;
        for (uint32_t k = 0; k < entries; ++k)
            image->palette[k] = {static_cast<BYTE>(blue[k] >> shift), static_cast<BYTE>(green[k] >> shift),
                                 static_cast<BYTE>(red[k] >> shift), 0};
    } else {
        for (uint32_t k = 0; k < entries; ++k) {
            // Spreads the levels evenly from 0 to 255: with 16 entries, k = 5 gives 1275 / 15 =
            // 85, or 170 when zero means white.
            uint32_t level = k * 255 / (entries - 1);
            if (photometric == PHOTOMETRIC_MINISWHITE) level = 255 - level;
            const BYTE v = static_cast<BYTE>(level);
            image->palette[k] = {v, v, v, 0};
        }
    }
    const tmsize_t lineBytes = Tiff().ScanlineSize(tiff);
    // Bytes that carry pixels, rounded up: 13 pixels of 1 bit take 2 bytes, and 5 pixels of 4 bits
    // take 3.
    const uint64_t used = (static_cast<uint64_t>(width) * bits + 7) / 8;
    // A shorter libtiff line would make the copy below read past the buffer. The line is decoded
    // into its own buffer because libtiff's length need not match the image's row length.
    if (lineBytes <= 0 || static_cast<uint64_t>(lineBytes) < used) return false;
    std::vector<uint8_t> line(static_cast<size_t>(lineBytes));
    for (uint32_t y = 0; y < height; ++y) {
        // Rows are asked for from the top down, the order in which compressed strips decode
        // without starting over.
        if (Tiff().ReadScanline(tiff, line.data(), y, 0) < 0) return false;
        std::memcpy(image->RowFromTop(y), line.data(), static_cast<size_t>(used));
    }
    return true;
}

// Every other image libtiff can turn into RGB, as 24 bits.
bool ReadRgb(TIFF* tiff, uint32_t width, uint32_t height, uint64_t maxPixelBytes, imagekit::NewImage* image) {
    // TIFFRGBAImageOK writes its reason into this buffer and expects room for 1024 characters. The
    // text is not used.
    char message[1024];
    if (!Tiff().RGBAImageOK(tiff, message)) return false;
    int32_t xRes;
    int32_t yRes;
    Resolution(tiff, &xRes, &yRes);
    // Comes before the raster is allocated, so that a size over the limit is refused first. The
    // raster takes 4 bytes per pixel beside the 3 of the image.
    if (!image->Make(24, width, height, maxPixelBytes, xRes, yRes)) return false;
    std::vector<uint32_t> raster;
    try {
        // Widened before multiplying, because the product of two 32-bit sizes can exceed 32 bits.
        raster.resize(static_cast<size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Asks for the top row first, to match RowFromTop below; libtiff's plain call would start at
    // the bottom. The final 0 lets libtiff carry on past decoding errors instead of stopping at
    // the first.
    if (!Tiff().ReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0)) return false;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = image->RowFromTop(y);
        const uint32_t* source = raster.data() + static_cast<size_t>(y) * width;
        for (uint32_t x = 0; x < width; ++x) {
            // Each raster word packs red, green, blue and alpha. The alpha is dropped and the
            // colours are stored in the image's blue, green, red order.
            row[3 * x] = static_cast<uint8_t>(TIFFGetB(source[x]));
            row[3 * x + 1] = static_cast<uint8_t>(TIFFGetG(source[x]));
            row[3 * x + 2] = static_cast<uint8_t>(TIFFGetR(source[x]));
        }
    }
    return true;
}

// Writes one uncompressed directory. The tags have to be set before the first scan line, because
// libtiff lays out its strips from them.
bool Write(TIFF* tiff, const IKPackedView& image, const char* software) {
    const IKImageShape& s = image.shape;
    const bool rgb = s.bits == 24;
    Tiff().SetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(s.width));
    Tiff().SetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(s.height));
    Tiff().SetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(rgb ? 8 : s.bits));
    Tiff().SetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(rgb ? 3 : 1));
    // Images below 24 bits are stored with their palette even when it is all grey, so the pixel
    // bits can be copied unchanged.
    Tiff().SetField(tiff, TIFFTAG_PHOTOMETRIC, rgb ? PHOTOMETRIC_RGB : PHOTOMETRIC_PALETTE);
    Tiff().SetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    Tiff().SetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    Tiff().SetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // The default strip size is worked out from the line length, so it is asked for after width,
    // depth and samples are set.
    Tiff().SetField(tiff, TIFFTAG_ROWSPERSTRIP, Tiff().DefaultStripSize(tiff, 0));
    if (software != nullptr && *software != '\0') Tiff().SetField(tiff, TIFFTAG_SOFTWARE, software);
    // Written only when both directions are known; otherwise the file carries no resolution.
    if (image.info.biXPelsPerMeter > 0 && image.info.biYPelsPerMeter > 0) {
        Tiff().SetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
        // Centimetres need only a division by 100: 11811 per metre becomes 118.11.
        Tiff().SetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(image.info.biXPelsPerMeter / 100.0));
        Tiff().SetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(image.info.biYPelsPerMeter / 100.0));
    }
    if (!rgb) {
        std::vector<uint16_t> red(s.entries);
        std::vector<uint16_t> green(s.entries);
        std::vector<uint16_t> blue(s.entries);
        for (uint32_t k = 0; k < s.entries; ++k) {
            // Multiplying by 257 repeats the byte, so 0 stays 0, 128 becomes 0x8080 and 255
            // becomes 65535. ReadIndexed gets the same byte back by its shift.
            red[k] = static_cast<uint16_t>(image.palette[k].rgbRed * 257);
            green[k] = static_cast<uint16_t>(image.palette[k].rgbGreen * 257);
            blue[k] = static_cast<uint16_t>(image.palette[k].rgbBlue * 257);
        }
        // libtiff copies the three arrays, so they may go out of scope before the directory is
        // written.
        Tiff().SetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    const size_t used = (static_cast<size_t>(s.width) * s.bits + 7) / 8;
    std::vector<uint8_t> line(static_cast<size_t>(s.rowBytes));
    for (int32_t y = 0; y < s.height; ++y) {
        // Walks the bottom-up rows from the end of the pixels, so that the file gets its top line
        // first.
        const uint8_t* row = image.pixels + static_cast<uint64_t>(s.height - 1 - y) * s.rowBytes;
        if (rgb) {
            for (int32_t x = 0; x < s.width; ++x) {
                // Swaps blue and red in the line buffer, leaving the caller's image as it is.
                line[3 * x] = row[3 * x + 2];
                line[3 * x + 1] = row[3 * x + 1];
                line[3 * x + 2] = row[3 * x];
            }
        } else {
            std::memcpy(line.data(), row, used);
        }
        if (Tiff().WriteScanline(tiff, line.data(), static_cast<uint32_t>(y), 0) < 0) return false;
    }
    return Tiff().WriteDirectory(tiff) != 0;
}

}  // namespace

HGLOBAL IKTiffFileLoad(const char* path, uint64_t maxPixelBytes) {
    CFile file;
    // Tiff() dereferences the loaded library, so this test must come before any use of it.
    if (path == nullptr || imagekit::LoadedTiff() == nullptr ||
        !file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return nullptr;
    // Limits single allocations inside libtiff, which happen before or beside the image and so
    // escape the maxPixelBytes test in Make.
    const uint64_t memoryLimit = imagekit::ReaderMemoryLimit(file.m_hFile, maxPixelBytes);
    Closer tiff{OpenOn(file.m_hFile, "r", static_cast<tmsize_t>(memoryLimit))};
    if (tiff.tiff == nullptr) return nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t samples = 1;
    uint16_t bits = 1;
    uint16_t photometric = 0;
    // Images without a size or a photometric tag are refused, while the sample count and depth
    // below fall back to the TIFF default of 1 each.
    if (!Tiff().GetField(tiff.tiff, TIFFTAG_IMAGEWIDTH, &width) ||
        !Tiff().GetField(tiff.tiff, TIFFTAG_IMAGELENGTH, &height) ||
        !Tiff().GetField(tiff.tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        return nullptr;
    Tiff().GetFieldDefaulted(tiff.tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    Tiff().GetFieldDefaulted(tiff.tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    // libtiff sizes its strips and tiles from these, not from the image
    // asked for: a header claiming thousands of samples would have it
    // allocate and decode far more than the picture holds.
    if (!KnownLayout(samples, bits)) return nullptr;
    imagekit::NewImage image;
    // Only these layouts can be copied row by row at their own depth. Tiled images, 2-bit and
    // 16-bit samples and images with several samples go through ReadRgb and come out as 24 bits.
    const bool indexed = samples == 1 && (bits == 1 || bits == 4 || bits == 8) && !Tiff().IsTiled(tiff.tiff) &&
                         (photometric == PHOTOMETRIC_PALETTE || photometric == PHOTOMETRIC_MINISBLACK ||
                          photometric == PHOTOMETRIC_MINISWHITE);
    const bool read = indexed ? ReadIndexed(tiff.tiff, width, height, bits, photometric, maxPixelBytes, &image)
                              : ReadRgb(tiff.tiff, width, height, maxPixelBytes, &image);
    return read ? image.Release() : nullptr;
}

BOOL IKTiffFileSave(const char* path, HGLOBAL image, const char* software) {
    IKPackedView view;
    // The image is locked last, so the early return never leaves a lock behind.
    if (path == nullptr || imagekit::LoadedTiff() == nullptr || !IKLockPacked(image, &view)) return FALSE;
    CAtomicFile save;
    bool written = false;
    if (save.Open(path)) {
        TIFF* tiff = OpenOn(save.File().m_hFile, "w", 0);
        if (tiff != nullptr) {
            // The flush shows whether the data got through to the file, which Close cannot report
            // as it returns nothing.
            written = Write(tiff, view, software) && Tiff().Flush(tiff) != 0;
            Tiff().Close(tiff);
            // Commit comes after Close, because libtiff may still write while closing. If any step
            // failed it is skipped, and the function reports failure.
            written = written && save.Commit();
        }
    }
    GlobalUnlock(image);
    return written ? TRUE : FALSE;
}
