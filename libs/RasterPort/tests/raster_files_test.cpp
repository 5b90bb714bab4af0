// Raster image files: the format chosen by the ending, each format written
// (and judged by ImageMagick) and read back at the depths it holds, the
// record's layout and placement, and refused files that leave the record
// as it was.
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "raster_fixture.h"

using rastertest::Record;
using rastertest::Snapshot;

namespace {

struct RoundTrip {
    const char* ending;
    int bits;
    int32_t width;
    int32_t height;
    const char* format;  // as identify names it
    // Differs from `bits` where a format does not come back at the depth it was given: the 8-bit
    // PCX is read as 24 bits.
    int bitsRead;        // depth of the image read back
    int tolerance;       // largest difference of a colour byte (lossy files)
};

// GoogleTest prints a failing case with this operator. It is found because it stands in the same
// namespace as RoundTrip.
std::ostream& operator<<(std::ostream& out, const RoundTrip& c) {
    return out << c.ending << " " << c.bits << " bits " << c.width << "x" << c.height;
}

// Holds no state; it ties the test below to the cases listed in INSTANTIATE_TEST_SUITE_P.
class RasterRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Writes an image, has identify judge the file, reads it back into a fresh
// record and compares every pixel's colour.
TEST_P(RasterRoundTrip, WrittenFileIsSoundAndReadsBack) {
    const RoundTrip c = GetParam();
    Record source;
    source.Fill(c.bits, c.width, c.height, 0, c.tolerance > 0);
    const std::string path = rastertest::Folder() + "round" + std::to_string(c.bits) + c.ending;
    CRasterPort writer(&source.record, source.pixels.size());
    // An ASSERT, because without a written file the rest would only repeat the failure.
    ASSERT_EQ(writer.WriteFile(path.c_str()), 1) << writer.LastError();

    // Without ImageMagick the file is judged only by our own reader, which would not notice an
    // error that reader and writer share.
    if (rastertest::HaveImageMagick()) {
        const std::string expected =
            std::string(c.format) + " " + std::to_string(c.width) + " " + std::to_string(c.height);
        // rfind from position 0 finds the text only at the very start, so whatever identify prints
        // after format, width and height is ignored.
        EXPECT_EQ(rastertest::Identify(path).rfind(expected, 0), 0u) << rastertest::Identify(path);
    }

    Record back;
    CRasterPort reader(&back.record, back.pixels.size());
    ASSERT_EQ(reader.ReadFile(path.c_str()), 1) << reader.LastError();
    // The unary plus in the checks below hands the macros a value instead of a reference to the
    // header's field.
    const BITMAPINFOHEADER info = back.record.info_header;
    EXPECT_EQ(+info.biWidth, c.width);
    EXPECT_EQ(+info.biHeight, c.height);
    EXPECT_EQ(+info.biBitCount, c.bitsRead);
    // The record gets the full palette of its depth, so 1, 4 and 8 bits give 2, 16 and 256
    // colours.
    EXPECT_EQ(+info.biClrUsed, c.bitsRead == 24 ? 0u : 1u << c.bitsRead);
    EXPECT_EQ(+back.record.file_header.bfType, 0x4D42);
    // 54 is 14 + 40 for the two headers; two colours move the pixels to 62 and 256 colours to
    // 1078.
    EXPECT_EQ(+back.record.file_header.bfOffBits, 54 + 4 * info.biClrUsed);
    // For the 8-bit image of 17 x 6, rows padded to 20 bytes give 1078 + 120 = 1198.
    EXPECT_EQ(+back.record.file_header.bfSize, 54 + 4 * info.biClrUsed + back.PixelBytes());
    int worst = 0;
    for (int32_t y = 0; y < c.height; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            // Colours are compared, not stored bytes, so an image that changes its depth on the
            // way can still be checked.
            const uint32_t a = source.ColourAt(x, y);
            const uint32_t b = back.ColourAt(x, y);
            for (int shift = 0; shift < 24; shift += 8)
                worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        }
    // One check for the whole image keeps a bad file from printing a failure for each pixel. A
    // tolerance of 0 demands equal colours.
    EXPECT_LE(worst, c.tolerance);
}

// Several widths end within a padded row: 33 pixels of 1 bit need 5 bytes and are stored in 8, and
// 3 pixels of 24 bits need 9 and are stored in 12. The two JPEG cases alone have a tolerance, and
// ".JPEG" also shows that a capital ending works for writing.
INSTANTIATE_TEST_SUITE_P(
    Formats, RasterRoundTrip,
    ::testing::Values(RoundTrip{".bmp", 1, 33, 5, "BMP3", 1, 0}, RoundTrip{".bmp", 4, 9, 4, "BMP3", 4, 0},
                      RoundTrip{".bmp", 8, 17, 6, "BMP3", 8, 0}, RoundTrip{".bmp", 24, 3, 4, "BMP3", 24, 0},
                      RoundTrip{".tif", 1, 33, 5, "TIFF", 1, 0}, RoundTrip{".tif", 4, 9, 4, "TIFF", 4, 0},
                      RoundTrip{".tif", 8, 17, 6, "TIFF", 8, 0}, RoundTrip{".tif", 24, 7, 5, "TIFF", 24, 0},
                      RoundTrip{".psd", 24, 4, 2, "PSD", 24, 0}, RoundTrip{".psd", 24, 31, 7, "PSD", 24, 0},
                      RoundTrip{".pcx", 24, 7, 5, "PCX", 24, 0}, RoundTrip{".pcx", 8, 70, 3, "PCX", 24, 0},
                      RoundTrip{".jpg", 24, 32, 16, "JPEG", 24, 12}, RoundTrip{".JPEG", 24, 24, 8, "JPEG", 24, 12}));

// No file is needed to see which endings are known: kCannotOpen shows that a reader was chosen and
// got as far as the file, kUnknownFormat that none was.
TEST(RasterFormat, EndingChoosesTheFormat) {
    Record r;
    CRasterPort port(&r.record, r.pixels.size());
    const std::string folder = rastertest::Folder();
    struct Case {
        const char* name;
        CRasterPort::Error error;
    } cases[] = {
        {"missing.JPEG", CRasterPort::kCannotOpen}, {"missing.Jpg", CRasterPort::kCannotOpen},
        {"missing.TIF", CRasterPort::kCannotOpen},  {"missing.pcx", CRasterPort::kCannotOpen},
        {"missing.tiff", CRasterPort::kUnknownFormat}, {"missing.png", CRasterPort::kUnknownFormat},
    };
    // One port serves all the cases, so each call must also replace the error of the call before.
    for (const Case& c : cases) {
        EXPECT_EQ(port.ReadFile((folder + c.name).c_str()), 0) << c.name;
        EXPECT_EQ(port.LastError(), c.error) << c.name;
    }
    // Three characters are shorter than ".bmp", the case where the comparison must stop before it
    // indexes the path.
    EXPECT_EQ(port.ReadFile("bmp"), 0);
    EXPECT_EQ(port.LastError(), CRasterPort::kUnknownFormat);
    // The record now holds an image that could be written, which leaves the ending as the only
    // thing to refuse.
    r.Fill(24, 2, 2);
    EXPECT_EQ(port.WriteFile((folder + "out.tiff").c_str()), 0);
    EXPECT_EQ(port.LastError(), CRasterPort::kUnknownFormat);
}

TEST(RasterBmp, RowLengthsAndPlacement) {
    // `row` is the expected length, rounded up to a multiple of 4 bytes: 3 pixels of 24 bits take
    // 9 and give 12, 33 of 1 bit take 5 and give 8, 9 of 4 bits take 5 and give 8, 5 of 8 bits
    // give 8.
    struct Case {
        int bits;
        int32_t width;
        size_t row;
    } cases[] = {{24, 3, 12}, {1, 33, 8}, {4, 9, 8}, {8, 5, 8}};
    for (const Case& c : cases) {
        Record r;
        r.Fill(c.bits, c.width, 2);
        const std::string path = rastertest::Folder() + "rows.bmp";
        CRasterPort port(&r.record, r.pixels.size());
        ASSERT_EQ(port.WriteFile(path.c_str()), 1);
        // Four bytes for each of 2^bits colours: 8, 64 or 1,024 bytes.
        const size_t palette = c.bits == 24 ? 0 : 4u << c.bits;
        // Two rows follow the palette: 54 + 0 + 24 = 78 bytes at 24 bits and 54 + 1024 + 16 = 1094
        // at 8 bits.
        EXPECT_EQ(rastertest::ReadBytes(path).size(), 54 + palette + 2 * c.row) << c.bits;
    }
    // 2,835 pixels a metre places 100 x 50 pixels at 35.27 x 17.63; no
    // resolution places them in pixels.
    for (int32_t perMetre : {2835, 0}) {
        Record r;
        r.Fill(24, 100, 50, perMetre);
        const std::string path = rastertest::Folder() + "placed.bmp";
        CRasterPort(&r.record, r.pixels.size()).WriteFile(path.c_str());
        Record back;
        ASSERT_EQ(CRasterPort(&back.record, back.pixels.size()).ReadFile(path.c_str()), 1);
        const double w = perMetre ? 100 * 1000.0 / 2835 : 100;
        const double h = perMetre ? 50 * 1000.0 / 2835 : 50;
        // Top left, top right, bottom right, bottom left; the heights are negative because the
        // image lies below the origin.
        const DPT expected[4] = {{0, 0}, {w, 0}, {w, -h}, {0, -h}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(back.record.corners[k].x, expected[k].x, 1e-9) << perMetre;
            EXPECT_NEAR(back.record.corners[k].y, expected[k].y, 1e-9) << perMetre;
        }
    }
}

// A BMP file built byte by byte: headers, `entries` palette entries, a gap,
// and rows of `bits` for width x |height|.
std::vector<uint8_t> BmpFile(int bits, int32_t width, int32_t height, uint32_t entries, uint32_t gap = 0,
                             uint32_t infoSize = 40) {
    const size_t row = rastertest::RowBytes(bits, width);
    // With a 124-byte header, 16 entries and a gap of 6, the pixels start at 14 + 124 + 64 + 6 =
    // 208.
    const size_t offset = 14 + infoSize + 4 * entries + gap;
    std::vector<uint8_t> f(offset + row * static_cast<size_t>(std::abs(height)), 0);
    f[0] = 'B';
    f[1] = 'M';
    // The positions are those of the BMP headers: file size at 2, pixel offset at 10, header size
    // at 14, width at 18, height at 22, planes at 26, depth at 28, colours used at 46. The
    // compression at 30 stays zero. The refusal table patches by the same positions, so both must
    // agree.
    rastertest::PutLe(&f, 2, static_cast<uint32_t>(f.size()), 4);
    rastertest::PutLe(&f, 10, static_cast<uint32_t>(offset), 4);
    rastertest::PutLe(&f, 14, infoSize, 4);
    rastertest::PutLe(&f, 18, static_cast<uint32_t>(width), 4);
    // The cast keeps the bits of a negative height, so the file holds it as the signed number a
    // reader expects.
    rastertest::PutLe(&f, 22, static_cast<uint32_t>(height), 4);
    rastertest::PutLe(&f, 26, 1, 2);
    rastertest::PutLe(&f, 28, static_cast<uint32_t>(bits), 2);
    rastertest::PutLe(&f, 46, bits == 24 ? 0 : entries, 4);
    // The low byte comes first, so an entry begins with its blue: entry 0 has 0x30 and entry 15
    // has 0x30 + 15.
    for (uint32_t k = 0; k < entries; ++k) rastertest::PutLe(&f, 14 + infoSize + 4 * k, 0x00102030 + k, 4);
    // Bytes count up from 1 in file order, padding included, so a pixel byte in the record tells
    // which file byte it came from.
    for (size_t k = offset; k < f.size(); ++k) f[k] = static_cast<uint8_t>(k - offset + 1);
    return f;
}

TEST(RasterBmp, ShortPaletteGapsLongHeadersAndTopDownRows) {
    const std::string path = rastertest::Folder() + "built.bmp";
    // 16 palette entries for 8 bits, 6 bytes of gap, a 124-byte header:
    // the pixels still come from the file's pixel offset.
    rastertest::WriteBytes(path, BmpFile(8, 4, 2, 16, 6, 124));
    Record r;
    CRasterPort port(&r.record, r.pixels.size());
    ASSERT_EQ(port.ReadFile(path.c_str()), 1) << port.LastError();
    // The record does not keep the file's own numbers: 16 colours become the full 256, and the
    // 124-byte header becomes one of 40.
    EXPECT_EQ(+r.record.info_header.biClrUsed, 256u);
    EXPECT_EQ(+r.record.info_header.biSize, 40u);
    // Entry 15 is the last the file holds; entry 16 is the first that must be black.
    EXPECT_EQ(r.palette[15].rgbBlue, 0x30 + 15);
    EXPECT_EQ(r.palette[16].rgbBlue, 0);
    // Rows are 4 bytes long, so the file's two rows begin with 1 and 5. Other values would mean
    // that the gap or the longer header had been taken for pixels.
    EXPECT_EQ(r.pixels[0], 1);
    EXPECT_EQ(r.pixels[4], 5);

    // A negative height holds the rows top-down: they are stored bottom-up.
    rastertest::WriteBytes(path, BmpFile(24, 1, -3, 0));
    ASSERT_EQ(port.ReadFile(path.c_str()), 1) << port.LastError();
    EXPECT_EQ(+r.record.info_header.biHeight, 3);
    // One pixel of 24 bits fills a row of 4 bytes, so the file's rows begin with 1, 5 and 9.
    // Turned over, the 9 comes to byte 0 and the 1 to byte 8.
    EXPECT_EQ(r.pixels[0], 9);  // the file's last row
    EXPECT_EQ(r.pixels[8], 1);  // its first row, at the top
}

// Every refused read answers 0, says why, and leaves record and buffers
// as they were.
struct Refusal {
    const char* what;
    // The ending decides which reader the bytes are given to.
    const char* name;
    std::vector<uint8_t> bytes;
    CRasterPort::Error error;
    // The size told to the port, which can be smaller than the buffer the Record really has. That
    // is how the table reaches the limits without needing large images.
    size_t capacity;
    size_t paletteCapacity;
};

// Takes the file by value, so one good file can serve for many rows of the table.
std::vector<uint8_t> Patched(std::vector<uint8_t> f, size_t at, uint32_t v, int bytes) {
    rastertest::PutLe(&f, at, v, bytes);
    return f;
}

// `keep` must not exceed the length, since resize would then add zeros instead of cutting.
std::vector<uint8_t> Cut(std::vector<uint8_t> f, size_t keep) {
    f.resize(keep);
    return f;
}

// A 4 x 2 PSD file in big-endian numbers, with its planes: channels,
// depth, mode and compression as given.
std::vector<uint8_t> PsdFile(uint16_t version = 1, uint16_t channels = 3, uint32_t rows = 2, uint32_t columns = 4,
                             uint16_t depth = 8, uint16_t mode = 3, uint16_t compression = 0) {
    // With the default arguments the lengths of the three sections stand at 26, 30 and 37, the
    // compression at 41 and the planes from 43, for 67 bytes in all.
    std::vector<uint8_t> f = {'8', 'B', 'P', 'S'};
    // Writes big-endian numbers on its own, so that the reader is not tested against the library's
    // writer alone.
    auto put = [&f](uint32_t v, int n) {
        for (int k = n - 1; k >= 0; --k) f.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    put(version, 2);
    f.insert(f.end(), 6, 0);
    put(channels, 2);
    put(rows, 4);
    put(columns, 4);
    put(depth, 2);
    put(mode, 2);
    put(0, 4);
    put(3, 4);  // three bytes of image resources, skipped
    f.insert(f.end(), {9, 9, 9});
    put(0, 4);
    put(compression, 2);
    // Counting from 1 gives the 4 x 2 image red bytes 1 to 8, green 9 to 16 and blue 17 to 24.
    // Three planes are written whatever `channels` says.
    for (uint32_t k = 0; k < 3 * rows * columns; ++k) f.push_back(static_cast<uint8_t>(k + 1));
    return f;
}

std::vector<Refusal> Refusals() {
    // This file has 54 + 1024 + 8 = 1086 bytes, with pixels from 1078; an offset of 54 + 1000
    // therefore falls inside its palette.
    const auto bmp8 = BmpFile(8, 4, 2, 256);
    // Rows of 15 bytes are padded to 16, so the pixels take 48 bytes and the file 102. An offset
    // of 60 would need 108, and a capacity of 47 is one byte short.
    const auto bmp24 = BmpFile(24, 5, 3, 0);
    // A 4 x 2 PCX of three planes, each plane line one run of 4 bytes.
    std::vector<uint8_t> pcx(128, 0);
    pcx[0] = 0x0A;
    pcx[1] = 5;
    pcx[2] = 1;
    pcx[3] = 8;
    rastertest::PutLe(&pcx, 8, 3, 2);   // x max: 4 pixels
    rastertest::PutLe(&pcx, 10, 1, 2);  // y max: 2 rows
    pcx[65] = 3;
    rastertest::PutLe(&pcx, 66, 4, 2);
    std::vector<uint8_t> pcxWhole = pcx;
    // 0xC4 is the run mark 0xC0 with a count of 4, and 0x11 is the byte repeated. Two rows of
    // three planes make six runs.
    for (int k = 0; k < 2 * 3; ++k) pcxWhole.insert(pcxWhole.end(), {0xC4, 0x11});
    std::vector<uint8_t> pcxShort = pcxWhole;
    // Drops the last run, so the last plane of the last row is missing.
    pcxShort.resize(pcxShort.size() - 2);
    std::vector<uint8_t> pcx8 = pcxWhole;
    pcx8[65] = 1;
    pcx8.resize(pcx8.size() - 4);
    // The limits are missed narrowly: a palette capacity of 1020 is one colour short, and 23 is
    // one byte below the two 12-byte rows of the PSD. The same 23 gives kKitFailed for the PCX,
    // because there the limit goes to the kit's loader. In the PSD, byte 29 is the low byte of the
    // first section's length, so 0xFF claims 255 bytes in a file of 67. A patched field must still
    // pass the checks made before the intended one, or another error is answered.
    return {
        {"bmp not BM", "a.bmp", Patched(bmp8, 0, 'X', 1), CRasterPort::kDamaged, 1 << 20, 1024},
        {"bmp run-length", "a.bmp", Patched(bmp8, 30, 1, 4), CRasterPort::kUnsupported, 1 << 20, 1024},
        {"bmp 16 bits", "a.bmp", Patched(bmp24, 28, 16, 2), CRasterPort::kUnsupported, 1 << 20, 1024},
        {"bmp core header", "a.bmp", Patched(bmp24, 14, 12, 4), CRasterPort::kUnsupported, 1 << 20, 1024},
        {"bmp short rows", "a.bmp", Cut(bmp24, bmp24.size() - 1), CRasterPort::kDamaged, 1 << 20, 1024},
        {"bmp offset past end", "a.bmp", Patched(bmp24, 10, 60, 4), CRasterPort::kDamaged, 1 << 20, 1024},
        {"bmp offset in palette", "a.bmp", Patched(bmp8, 10, 54 + 1000, 4), CRasterPort::kDamaged, 1 << 20, 1024},
        {"bmp palette too long", "a.bmp", Patched(bmp8, 46, 300, 4), CRasterPort::kDamaged, 1 << 20, 1024},
        {"bmp no width", "a.bmp", Patched(bmp24, 18, 0, 4), CRasterPort::kDamaged, 1 << 20, 1024},
        {"bmp huge", "a.bmp", Patched(bmp24, 18, 0x7FFFFFFF, 4), CRasterPort::kTooLarge, 1 << 20, 1024},
        {"bmp beyond pixel buffer", "a.bmp", bmp24, CRasterPort::kTooLarge, 47, 1024},
        {"bmp beyond palette buffer", "a.bmp", bmp8, CRasterPort::kTooLarge, 1 << 20, 1020},
        {"psd signature", "a.psd", Patched(PsdFile(), 0, '7', 1), CRasterPort::kDamaged, 1 << 20, 1024},
        {"psd version 2", "a.psd", PsdFile(2), CRasterPort::kUnsupported, 1 << 20, 1024},
        {"psd grey", "a.psd", PsdFile(1, 1, 2, 4, 8, 1), CRasterPort::kUnsupported, 1 << 20, 1024},
        {"psd 16 bits", "a.psd", PsdFile(1, 3, 2, 4, 16), CRasterPort::kUnsupported, 1 << 20, 1024},
        {"psd compressed", "a.psd", PsdFile(1, 3, 2, 4, 8, 3, 1), CRasterPort::kUnsupported, 1 << 20, 1024},
        {"psd no rows", "a.psd", PsdFile(1, 3, 0), CRasterPort::kDamaged, 1 << 20, 1024},
        {"psd beyond its limit", "a.psd", PsdFile(1, 3, 30001, 1), CRasterPort::kDamaged, 1 << 20, 1024},
        {"psd short planes", "a.psd", Cut(PsdFile(), PsdFile().size() - 1), CRasterPort::kDamaged, 1 << 20, 1024},
        {"psd section past end", "a.psd", Patched(PsdFile(), 29, 0xFF, 1), CRasterPort::kDamaged, 1 << 20, 1024},
        {"psd beyond pixel buffer", "a.psd", PsdFile(), CRasterPort::kTooLarge, 23, 1024},
        {"pcx short", "a.pcx", pcxShort, CRasterPort::kKitFailed, 1 << 20, 1024},
        {"pcx one plane", "a.pcx", pcx8, CRasterPort::kKitFailed, 1 << 20, 1024},
        {"pcx beyond pixel buffer", "a.pcx", pcxWhole, CRasterPort::kKitFailed, 23, 1024},
        {"jpeg garbage", "a.jpg", std::vector<uint8_t>(300, 0x42), CRasterPort::kKitFailed, 1 << 20, 1024},
        {"tiff garbage", "a.tif", std::vector<uint8_t>(300, 0x49), CRasterPort::kKitFailed, 1 << 20, 1024},
    };
}

TEST(RasterRefusal, DamagedOrUnsupportedFilesLeaveTheRecord) {
    for (const Refusal& c : Refusals()) {
        const std::string path = rastertest::Folder() + c.name;
        rastertest::WriteBytes(path, c.bytes);
        Record r;
        // Gives the record an image of its own, so the snapshot would show a header, palette or
        // pixel changed by a refused read.
        r.Fill(8, 3, 3);
        const Snapshot before(r);
        CRasterPort port(&r.record, c.capacity, c.paletteCapacity);
        // EXPECT lets the remaining rows run, and `what` names the one that failed.
        EXPECT_EQ(port.ReadFile(path.c_str()), 0) << c.what;
        EXPECT_EQ(port.LastError(), c.error) << c.what;
        EXPECT_TRUE(before.Same(r)) << c.what;
    }
}

TEST(RasterRefusal, GoodBuiltFilesOfTheRefusalTableRead) {
    // The unbroken forms of the table's files read, so each refusal above
    // is caused by its one fault.
    const std::string folder = rastertest::Folder();
    // The default arguments are the ones the table's PSD rows depart from, so this read vouches
    // for them all.
    const std::vector<uint8_t> psd = PsdFile();
    rastertest::WriteBytes(folder + "good.psd", psd);
    Record r;
    CRasterPort port(&r.record, r.pixels.size());
    ASSERT_EQ(port.ReadFile((folder + "good.psd").c_str()), 1) << port.LastError();
    // 4 x 2: rows of 12 bytes, the top PSD row stored last; blue from the
    // third plane, red from the first.
    EXPECT_EQ(+r.record.info_header.biBitCount, 24);
    EXPECT_EQ(r.pixels[12], 17);  // top row, first pixel: blue plane byte 16 + 1
    EXPECT_EQ(r.pixels[14], 1);   // its red
    // The third plane starts with 17, and its second row, 4 pixels on, with 21.
    EXPECT_EQ(r.pixels[0], 21);   // bottom row
    EXPECT_EQ(port.PsdWidth(), 4);
    EXPECT_EQ(port.PsdHeight(), 2);
    EXPECT_EQ(port.Psd().resourcesLength, 3u);
    // The corners are in pixels, since a PSD is placed without a resolution.
    EXPECT_EQ(+r.record.corners[2].x, 4);
    EXPECT_EQ(+r.record.corners[2].y, -2);
    rastertest::WriteBytes(folder + "good.bmp", BmpFile(8, 4, 2, 256));
    EXPECT_EQ(port.ReadFile((folder + "good.bmp").c_str()), 1);
    const std::vector<Refusal> table = Refusals();
    // That row's bytes are a whole PCX, refused only for its capacity of 23. This port offers the
    // record's full buffer, so the same bytes must now be read.
    const auto whole = std::find_if(table.begin(), table.end(),
                                    [](const Refusal& c) { return std::string(c.what) == "pcx beyond pixel buffer"; });
    // Guards the use of `whole` below should the row be renamed.
    ASSERT_NE(whole, table.end());
    rastertest::WriteBytes(folder + "good.pcx", whole->bytes);
    EXPECT_EQ(port.ReadFile((folder + "good.pcx").c_str()), 1);
    // Each run in the file repeats 0x11, so the first pixel's red must have that value.
    EXPECT_EQ(r.pixels[2], 0x11);
}

TEST(RasterRefusal, TruncatedFilesOfTheKitFormats) {
    for (const char* ending : {".jpg", ".tif", ".pcx"}) {
        Record source;
        source.Fill(24, 40, 30);
        const std::string path = rastertest::Folder() + "cut" + ending;
        ASSERT_EQ(CRasterPort(&source.record, source.pixels.size()).WriteFile(path.c_str()), 1) << ending;
        std::vector<uint8_t> bytes = rastertest::ReadBytes(path);
        // Half the file keeps the beginning intact, so the refusal has to come from the missing
        // data and not from an unknown format.
        bytes.resize(bytes.size() / 2);
        rastertest::WriteBytes(path, bytes);
        Record r;
        r.Fill(8, 3, 3);
        const Snapshot before(r);
        CRasterPort port(&r.record, r.pixels.size());
        EXPECT_EQ(port.ReadFile(path.c_str()), 0) << ending;
        // The reason is the kit's: its loader gives no block, and the port does not learn more
        // than that.
        EXPECT_EQ(port.LastError(), CRasterPort::kKitFailed) << ending;
        EXPECT_TRUE(before.Same(r)) << ending;
    }
}

TEST(RasterWrite, RefusedRecordsAndFailedSaves) {
    const std::string folder = rastertest::Folder();
    // No folder to save into: every writer says so.
    for (const char* ending : {".bmp", ".psd", ".jpg", ".tif", ".pcx"}) {
        Record r;
        // A 24-bit image is one that each of the five writers accepts, the PSD writer included, so
        // the save itself is what fails.
        r.Fill(24, 4, 4);
        CRasterPort port(&r.record, r.pixels.size());
        EXPECT_EQ(port.WriteFile((folder + "no/such/folder/x" + ending).c_str()), 0) << ending;
        EXPECT_EQ(port.LastError(), CRasterPort::kCannotWrite) << ending;
    }
    struct Case {
        const char* what;
        const char* ending;
        int bits;
        DWORD compression;
        // Told to the port as its pixel capacity: 11 is one byte less than the single 12-byte row
        // of 4 pixels at 24 bits.
        size_t capacity;
        int32_t width;
        CRasterPort::Error error;
    } cases[] = {
        {"compressed record", ".bmp", 8, 1, 1 << 20, 4, CRasterPort::kUnsupported},
        {"16-bit record", ".tif", 16, 0, 1 << 20, 4, CRasterPort::kUnsupported},
        {"rows beyond the buffer", ".jpg", 24, 0, 11, 4, CRasterPort::kTooLarge},
        {"paletted psd", ".psd", 8, 0, 1 << 20, 4, CRasterPort::kUnsupported},
        {"psd beyond its limit", ".psd", 24, 0, 1 << 20, 30001, CRasterPort::kTooLarge},
    };
    for (const Case& c : cases) {
        Record r;
        // For the 16-bit case the image is made at 8 bits, and only the header is then changed to
        // say 16.
        r.Fill(c.bits == 16 ? 8 : c.bits, c.width, 1);
        r.record.info_header.biBitCount = static_cast<WORD>(c.bits);
        // Set after Fill, so the compressed case differs from a good record in this one field.
        r.record.info_header.biCompression = c.compression;
        const std::string path = folder + "refused" + c.ending;
        CRasterPort port(&r.record, c.capacity);
        EXPECT_EQ(port.WriteFile(path.c_str()), 0) << c.what;
        EXPECT_EQ(port.LastError(), c.error) << c.what;
        // Each of these refusals comes before the path is opened, so no file may appear, not even
        // an empty one.
        EXPECT_FALSE(FileExists(path.c_str())) << c.what;
    }
}

TEST(RasterWrite, PsdSizesWrittenInFull) {
    // Rows of 300 pixels take 900 bytes without padding, so the image needs 900,000; the buffer
    // has 4,000 to spare.
    Record r(3 * 1000 * 300 + 4000);
    r.Fill(24, 300, 1000);
    const std::string path = rastertest::Folder() + "sizes.psd";
    ASSERT_EQ(CRasterPort(&r.record, r.pixels.size()).WriteFile(path.c_str()), 1);
    const std::vector<uint8_t> f = rastertest::ReadBytes(path);
    ASSERT_GE(f.size(), 26u);
    // Rows come before columns: 1000 is 0x03E8 and 300 is 0x012C. Both need a second byte, so a
    // side cut to one byte or written in the wrong order would show.
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 14, f.begin() + 22),
              (std::vector<uint8_t>{0, 0, 0x03, 0xE8, 0, 0, 0x01, 0x2C}));
    // 26 bytes of header, 12 for three empty sections, 2 of compression and 900,000 of planes make
    // 900,040.
    EXPECT_EQ(f.size(), 26u + 12 + 2 + 3u * 300 * 1000);
}

// Files made by ImageMagick from a known picture read as that picture.
TEST(RasterForeign, FilesOfAnotherWriterRead) {
    SKIP_WITHOUT_IMAGEMAGICK();
    const std::string folder = rastertest::Folder();
    struct Case {
        const char* name;
        const char* options;
        // The depth expected in the record, which follows the file only in part: the two-colour
        // palette TIFF gives 1 bit and the grey TIFF 8, while the grey JPEG gives 24.
        int bits;
    } cases[] = {
        {"im.bmp", "-type TrueColor", 24},       {"im.tif", "-type TrueColor -compress lzw", 24},
        {"im.pcx", "-type TrueColor", 24},       {"im.psd", "-type TrueColor -depth 8 -compress none", 24},
        {"im.jpg", "-quality 95", 24},           {"impal.tif", "-type Palette", 1},
        {"imgrey.tif", "-type Grayscale -depth 8", 8}, {"imgrey.jpg", "-type Grayscale", 24},
    };
    for (const Case& c : cases) {
        // Left half red, right half blue, 6 x 4.
        ASSERT_TRUE(rastertest::MakeRedBlueWithImageMagick(folder + c.name, c.options, 3)) << c.name;
        Record r;
        CRasterPort port(&r.record, r.pixels.size());
        ASSERT_EQ(port.ReadFile((folder + c.name).c_str()), 1) << c.name << " " << port.LastError();
        EXPECT_EQ(+r.record.info_header.biWidth, 6) << c.name;
        EXPECT_EQ(+r.record.info_header.biHeight, 4) << c.name;
        EXPECT_EQ(+r.record.info_header.biBitCount, c.bits) << c.name;
        // A grey picture has no red or blue left to compare, so for these the size and depth are
        // all that is checked.
        if (std::string(c.name).rfind("imgrey", 0) == 0) continue;
        // Opposite corners, one in each half: a picture mirrored left to right would exchange
        // their colours.
        const uint32_t left = r.ColourAt(0, 0);
        const uint32_t right = r.ColourAt(5, 3);
        // The limits of 200 and 50 leave room for the losses of JPEG, yet still fail when red and
        // blue are exchanged.
        EXPECT_GT(left >> 16 & 0xFF, 200u) << c.name;
        EXPECT_LT(left & 0xFF, 50u) << c.name;
        EXPECT_GT(right & 0xFF, 200u) << c.name;
        EXPECT_LT(right >> 16 & 0xFF, 50u) << c.name;
    }
}

}  // namespace
