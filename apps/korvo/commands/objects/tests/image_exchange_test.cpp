// The image exchange file: every depth written and read back with its
// padded rows and full palette, damaged files refused with their reason
// before anything is taken, the 16- and 32-bit conversion to 24 bits, and
// the placed size from the resolution.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "objects/image_exchange.h"

using image_exchange::ConvertTo24Bits;
using image_exchange::ExchangeImage;
using image_exchange::PlacedCorners;
using image_exchange::ReadExchangeFile;
using image_exchange::Refusal;
using image_exchange::WriteExchangeFile;

namespace {

// A packed header field by value: gtest would bind it by reference.
template <class T>
T Copy(T value) {
    return value;
}

constexpr uint64_t kBuffer = 1000000;  // the pixel buffer of a one-megabyte setting
// Room for 256 RGBQUAD entries of four bytes, which is exactly the full palette of an 8-bit image.
constexpr uint64_t kPaletteBuffer = 1024;

// Gives a test its own new folder, so tests can reuse names such as image.bmp without meeting
// files of another test or of a parallel run.
class ImageExchange : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/image-exchange-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

    std::string Path(const char* name) const { return folder_ + "/" + name; }

    std::string folder_;
};

// The header starts zeroed, so compression, colour count, resolution and biSizeImage are 0 unless
// a test sets them afterwards. Files with biSizeImage left at 0 are still expected to be read.
BITMAPINFOHEADER Info(int bits, int32_t width, int32_t height) {
    BITMAPINFOHEADER info{};
    info.biSize = 40;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = static_cast<WORD>(bits);
    return info;
}

// The bytes of an exchange file: headers, then `paletteBytes` and
// `pixelBytes` bytes counting up from 1 and 100.
std::vector<uint8_t> FileBytes(const BITMAPINFOHEADER& info, size_t paletteBytes, size_t pixelBytes) {
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The offset stays at 54, the two headers of 14 and 40 bytes, even when a palette follows. In
    // an 8-bit file the pixels then really begin at 54 + 1024 = 1078.
    file.bfOffBits = 54;
    std::vector<uint8_t> bytes(54);
    std::memcpy(bytes.data(), &file, 14);
    std::memcpy(bytes.data() + 14, &info, 40);
    // The counts wrap at 256: palette byte 255 is 0 again, and pixel byte 156 is 0 because 100 +
    // 156 = 256.
    for (size_t i = 0; i < paletteBytes; ++i) bytes.push_back(static_cast<uint8_t>(1 + i));
    for (size_t i = 0; i < pixelBytes; ++i) bytes.push_back(static_cast<uint8_t>(100 + i));
    return bytes;
}

// Opening with "wb" empties a file that is already there, so a loop can reuse one path. The ASSERT
// macros need a void function, and a failure leaves only this helper; the calling test runs on.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // An empty vector may have a null data pointer, so the write is skipped. The file still exists
    // with zero length, which the "empty" case relies on.
    if (!bytes.empty()) {
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    }
    std::fclose(f);
}

// A file that cannot be opened gives an empty vector, which then fails the caller's size or
// content comparison.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    // An int keeps the byte 0xFF (255) apart from EOF, which is negative; a char could end the
    // loop early.
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return bytes;
}

// A record over buffers of the dialog's sizes, filled with a pattern.
struct Record {
    // The record's pointers lead into this object's own vectors. Copying a Record or resizing its
    // vectors would leave them on the wrong memory, so tests change only the record's fields or
    // the bytes in place.
    explicit Record(const BITMAPINFOHEADER& info, uint64_t pixelBytes = 4096)
        : palette(kPaletteBuffer / 4), pixels(pixelBytes) {
        for (size_t i = 0; i < palette.size(); ++i)
            palette[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i * 3), static_cast<BYTE>(255 - i), 0};
        // Since 7 is odd, the pattern runs through all 256 byte values before it repeats, so a row
        // copied from the wrong offset shows up in a comparison.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + 1);
        record.file_header.bfType = 0x4D42;
        record.file_header.bfOffBits = 54;
        record.info_header = info;
        record.palette = palette.data();
        record.pixels = pixels.data();
    }
    std::vector<RGBQUAD> palette;
    std::vector<uint8_t> pixels;
    BMPDATA record{};
};

TEST_F(ImageExchange, EveryDepthRoundTripsWithItsPaddedRowsAndFullPalette) {
    struct Case {
        int bits;
        int32_t width;
        uint32_t colours;  // the header's colour count
        uint32_t entries;  // entries in the file
        uint64_t rowBytes;
    };
    // Rows are rounded up to a multiple of 4 bytes. Nine pixels of 4 bits are 36 bits, so 5 bytes,
    // padded to 8. Up to 8 bits the depth alone sets the palette length; at 24 bits the header's
    // count does.
    const Case cases[] = {
        {1, 33, 0, 2, 8},     // 33 bits need two words
        {4, 9, 5, 16, 8},     // a short colour count still gives the whole palette
        {8, 5, 0, 256, 8},
        {24, 5, 0, 0, 16},    // 15 bytes padded to 16
        {24, 4, 3, 3, 12},    // a 24-bit image keeps the colours it names
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        BITMAPINFOHEADER info = Info(c.bits, c.width, 3);
        info.biClrUsed = c.colours;
        info.biXPelsPerMeter = 2000;
        Record source(info);
        const std::string path = Path("image.bmp");
        ASSERT_EQ(WriteExchangeFile(path.c_str(), source.record, kBuffer, kPaletteBuffer), Refusal::kNone);
        // Checks the length on disk apart from the reader, so a mistake shared by writer and
        // reader cannot hide. The 4-bit case gives 54 + 4 * 16 + 3 * 8 = 142 bytes.
        EXPECT_EQ(ReadBytes(path).size(), 54 + 4 * c.entries + 3 * c.rowBytes);

        ExchangeImage image;
        ASSERT_EQ(ReadExchangeFile(path.c_str(), kBuffer, &image), Refusal::kNone);
        EXPECT_EQ(image.layout.rowBytes, c.rowBytes);
        const BITMAPINFOHEADER read = image.infoHeader;
        // The header handed back names the entries really held: the 4-bit source says 5 and is
        // read back as 16.
        EXPECT_EQ(Copy(read.biClrUsed), c.entries);
        EXPECT_EQ(Copy(read.biWidth), c.width);
        EXPECT_EQ(Copy(read.biXPelsPerMeter), 2000);
        const BITMAPFILEHEADER file = image.fileHeader;
        EXPECT_EQ(Copy(file.bfType), 0x4D42);
        // This has to be fatal, because the memcmp below reads that many entries from the vector.
        ASSERT_EQ(image.palette.size(), c.entries);
        if (c.entries > 0) {
            EXPECT_EQ(std::memcmp(image.palette.data(), source.palette.data(), 4 * c.entries), 0);
        }
        ASSERT_EQ(image.pixels.size(), 3 * c.rowBytes);
        // The comparison takes in the padding, so the source's own padding bytes must reach the
        // file; writing zeros there would fail.
        EXPECT_EQ(std::memcmp(image.pixels.data(), source.pixels.data(), image.pixels.size()), 0);
    }
}

TEST_F(ImageExchange, ReaderTakesSizesFromTheDepthNotTheStoredCountOrOffset) {
    BITMAPINFOHEADER info = Info(8, 2, 2);
    info.biClrUsed = 3;
    std::vector<uint8_t> bytes = FileBytes(info, 1024, 8);
    const uint32_t offset = 999;
    // bfOffBits lies at byte 10 of the file header, after the type (2), the size (4) and two
    // reserved words (4).
    std::memcpy(bytes.data() + 10, &offset, 4);
    const std::string path = Path("image.bmp");
    WriteBytes(path, bytes);
    ExchangeImage image;
    ASSERT_EQ(ReadExchangeFile(path.c_str(), kBuffer, &image), Refusal::kNone);
    EXPECT_EQ(image.palette.size(), 256u);
    const BITMAPINFOHEADER read = image.infoHeader;
    EXPECT_EQ(Copy(read.biClrUsed), 256u);
    // Only a start at byte 1078 gives 100 here. Trusting the count of 3 would start at 54 + 12 =
    // 66, where the palette byte is 13; trusting the offset 999 would give 178.
    EXPECT_EQ(image.pixels[0], 100);
    EXPECT_EQ(image.pixels[7], 107);
}

// Open checks the file and works out the layout, the caller allocates from that layout, and
// ReadInto then fills the buffers. The order matters: without a successful Open there is nothing
// to read.
TEST_F(ImageExchange, TheTwoStepReaderFillsTheCallersBuffers) {
    BITMAPINFOHEADER info = Info(8, 5, 3);
    info.biClrUsed = 3;
    const std::vector<uint8_t> bytes = FileBytes(info, 1024, 24);
    const std::string path = Path("image.bmp");
    WriteBytes(path, bytes);

    image_exchange::ExchangeReader reader;
    EXPECT_EQ(reader.ReadInto(nullptr, nullptr), Refusal::kCannotOpen) << "nothing opened yet";
    ASSERT_EQ(reader.Open(path.c_str(), kBuffer), Refusal::kNone);
    const image_exchange::Layout layout = reader.ImageLayout();
    EXPECT_EQ(layout.entries, 256u);
    EXPECT_EQ(layout.pixelBytes, 24u);
    const BITMAPINFOHEADER read = reader.InfoHeader();
    EXPECT_EQ(Copy(read.biClrUsed), 256u);
    std::vector<RGBQUAD> palette(layout.entries);
    std::vector<uint8_t> pixels(layout.pixelBytes);
    // A missing pixel buffer is refused without using up the open file, as the same reader
    // succeeds on the next call.
    EXPECT_EQ(reader.ReadInto(palette.data(), nullptr), Refusal::kNoImage);
    ASSERT_EQ(reader.ReadInto(palette.data(), pixels.data()), Refusal::kNone);
    EXPECT_EQ(std::memcmp(palette.data(), bytes.data() + 54, 1024), 0);
    EXPECT_EQ(std::memcmp(pixels.data(), bytes.data() + 54 + 1024, 24), 0);
}

// The limit is inclusive: two rows of 12 bytes fit a buffer of 24. The refusal one byte lower, at
// 23, is among the damaged files below.
TEST_F(ImageExchange, AnImageExactlyFillingTheBufferIsTaken) {
    const std::string path = Path("image.bmp");
    WriteBytes(path, FileBytes(Info(24, 4, 2), 0, 24));
    ExchangeImage image;
    EXPECT_EQ(ReadExchangeFile(path.c_str(), 24, &image), Refusal::kNone);
    EXPECT_EQ(image.pixels.size(), 24u);
    WriteBytes(path, FileBytes(Info(1, 1, 4), 8, 16));  // a height of exactly the buffer's bytes, rows of 4
    EXPECT_EQ(ReadExchangeFile(path.c_str(), 16, &image), Refusal::kNone);
}

TEST_F(ImageExchange, DamagedFilesAreRefusedWithTheirReasonAndNothingTaken) {
    auto withHeader = [](BITMAPINFOHEADER info, size_t palette, size_t pixels) {
        return FileBytes(info, palette, pixels);
    };
    BITMAPINFOHEADER compressed = Info(8, 4, 4);
    compressed.biCompression = 1;
    BITMAPINFOHEADER manyColours = Info(24, 4, 1);
    // At four bytes an entry this count asks for about 17 billion bytes, so it must be refused
    // before a palette is allocated.
    manyColours.biClrUsed = 0xFFFFFFFFu;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint64_t buffer;
        Refusal want;
    };
    const std::vector<uint8_t> good = withHeader(Info(24, 4, 2), 0, 24);
    // Cases aimed at a header field carry enough data where that is practical, so the field is the
    // cause and not a short file. The oversized ones carry only a few bytes yet expect kTooLarge,
    // which fixes the order: sizes are judged before the file's length. For "palette cut", 4 bits
    // need 16 entries or 64 bytes, and 60 are there.
    const Case cases[] = {
        {"empty", {}, kBuffer, Refusal::kShort},
        {"headers cut", std::vector<uint8_t>(good.begin(), good.begin() + 40), kBuffer, Refusal::kShort},
        {"last row cut by a byte", std::vector<uint8_t>(good.begin(), good.end() - 1), kBuffer, Refusal::kShort},
        {"palette cut", withHeader(Info(4, 8, 1), 60, 0), kBuffer, Refusal::kShort},
        {"16 bits", withHeader(Info(16, 2, 2), 0, 8), kBuffer, Refusal::kBitCount},
        {"32 bits", withHeader(Info(32, 2, 2), 0, 16), kBuffer, Refusal::kBitCount},
        {"2 bits", withHeader(Info(2, 16, 1), 16, 4), kBuffer, Refusal::kBitCount},
        {"0 bits", withHeader(Info(0, 1, 1), 0, 4), kBuffer, Refusal::kBitCount},
        {"compressed", withHeader(compressed, 1024, 16), kBuffer, Refusal::kCompressed},
        {"zero width", withHeader(Info(24, 0, 2), 0, 0), kBuffer, Refusal::kWidth},
        {"negative width", withHeader(Info(24, -4, 2), 0, 32), kBuffer, Refusal::kWidth},
        {"huge width", withHeader(Info(24, 0x7FFFFFFF, 1), 0, 16), kBuffer, Refusal::kTooLarge},
        {"zero height", withHeader(Info(24, 4, 0), 0, 0), kBuffer, Refusal::kHeight},
        {"top-down rows", withHeader(Info(24, 4, -2), 0, 24), kBuffer, Refusal::kHeight},
        {"huge height", withHeader(Info(1, 1, 0x7FFFFFFF), 8, 16), kBuffer, Refusal::kTooLarge},
        // a million rows of 4 bytes over a buffer of a million bytes
        {"rows beyond the buffer", withHeader(Info(8, 4, 1000000), 1024, 16), kBuffer, Refusal::kTooLarge},
        // 3 * 65536 * 65536 bytes of rows: exactly 0 once cut to 32 bits
        {"rows wrapping 32 bits", withHeader(Info(24, 65536, 65536), 0, 16), uint64_t{1} << 40,
         Refusal::kTooLarge},
        {"a row beyond a small buffer", withHeader(Info(24, 4, 2), 0, 24), 23, Refusal::kTooLarge},
        {"colour count beyond the palette", withHeader(manyColours, 0, 12), kBuffer, Refusal::kTooLarge},
    };
    for (const Case& c : cases) {
        const std::string path = Path("damaged.bmp");
        WriteBytes(path, c.bytes);
        ExchangeImage image;
        // Marker bytes that a partial read would replace. Together with the header width, still 0
        // from construction, they show whether a refused read touched the caller's image.
        image.pixels.assign(3, 42);
        EXPECT_EQ(ReadExchangeFile(path.c_str(), c.buffer, &image), c.want) << c.what;
        // The two-step reader refuses it before its caller allocates.
        EXPECT_EQ(image_exchange::ExchangeReader().Open(path.c_str(), c.buffer), c.want) << c.what;
        EXPECT_EQ(image.pixels, std::vector<uint8_t>(3, 42)) << c.what << ": the image is left as it was";
        const BITMAPINFOHEADER read = image.infoHeader;
        EXPECT_EQ(Copy(read.biWidth), 0) << c.what;
    }
    ExchangeImage image;
    // Tested outside the loop, because the loop creates its file before reading.
    EXPECT_EQ(ReadExchangeFile(Path("missing.bmp").c_str(), kBuffer, &image), Refusal::kCannotOpen);
}

TEST_F(ImageExchange, WriterRefusesARecordItCannotWriteWholeAndKeepsTheOldFile) {
    const std::string path = Path("image.bmp");
    Record good(Info(24, 2, 2));
    ASSERT_EQ(WriteExchangeFile(path.c_str(), good.record, kBuffer, kPaletteBuffer), Refusal::kNone);
    // The bytes of a valid file, which must survive the refusals below. A writer that opened the
    // target before checking the record would leave it emptied.
    const std::vector<uint8_t> before = ReadBytes(path);

    Record noPixels(Info(24, 2, 2));
    noPixels.record.pixels = nullptr;
    Record noPalette(Info(8, 2, 2));
    noPalette.record.palette = nullptr;
    Record deep(Info(32, 2, 2));
    Record wide(Info(24, 100, 100));  // 30,000 bytes over a 4,096-byte buffer
    struct Case {
        const char* what;
        const BMPDATA* record;
        uint64_t pixelBuffer;
        uint64_t paletteBuffer;
        Refusal want;
    };
    // The last limit of 4096 is the real size of that record's pixel vector; passing kBuffer would
    // let 30,000 bytes be read from it.
    const Case cases[] = {
        {"no pixels", &noPixels.record, kBuffer, kPaletteBuffer, Refusal::kNoImage},
        {"no palette", &noPalette.record, kBuffer, kPaletteBuffer, Refusal::kNoImage},
        {"unconverted 32 bits", &deep.record, kBuffer, kPaletteBuffer, Refusal::kBitCount},
        {"rows beyond the buffer", &wide.record, 4096, kPaletteBuffer, Refusal::kTooLarge},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteExchangeFile(path.c_str(), *c.record, c.pixelBuffer, c.paletteBuffer), c.want) << c.what;
        EXPECT_EQ(ReadBytes(path), before) << c.what;
    }
    // The palette has a limit of its own: the 8 pixel bytes fit easily, but 256 entries need 1024
    // bytes against the 64 allowed.
    Record paletted(Info(8, 2, 2));
    EXPECT_EQ(WriteExchangeFile(path.c_str(), paletted.record, kBuffer, 64), Refusal::kTooLarge);
    EXPECT_EQ(ReadBytes(path), before);
    // The record is the one already written successfully, so only the missing folder can cause
    // this refusal.
    EXPECT_EQ(WriteExchangeFile(Path("no/such/folder.bmp").c_str(), good.record, kBuffer, kPaletteBuffer),
              Refusal::kCannotWrite);
}

TEST(ImageExchangeConvert, SixteenAndThirtyTwoBitRowsBecomeTwentyFourBitsWithoutAlpha) {
    struct Case {
        const char* what;
        int bits;
        DWORD compression;
        uint32_t masks[3];
        std::vector<uint8_t> row;  // one row of three pixels, padded
        std::vector<uint8_t> want; // blue, green, red of each, padded to 12
    };
    // Fields narrower than 8 bits are widened to the full range. Mid grey is 0x4210, 16 in each
    // 5-bit field, and becomes 132; a plain shift would give 128, and 31 would end at 248 instead
    // of 255. In 5-6-5 the word 0x0020 is green 1 of 63 and becomes 4.
    const Case cases[] = {
        {"5-5-5", 16, BI_RGB, {}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0},
         {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}},
        {"5-5-5 mid grey", 16, BI_RGB, {}, {0x10, 0x42, 0xFF, 0x7F, 0x00, 0x00, 0, 0},
         {132, 132, 132, 255, 255, 255, 0, 0, 0, 0, 0, 0}},
        {"5-6-5 fields", 16, 3, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0xE0, 0x07, 0x20, 0x00, 0, 0},
         {0, 0, 255, 0, 255, 0, 0, 4, 0, 0, 0, 0}},
        {"blue-green-red-alpha", 32, BI_RGB, {},
         {1, 2, 3, 0xFF, 4, 5, 6, 0x00, 7, 8, 9, 0x80}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}},
        {"red-green-blue fields", 32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000},
         {1, 2, 3, 0xFF, 4, 5, 6, 0, 7, 8, 9, 0}, {3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BITMAPINFOHEADER info = Info(c.bits, 3, 2);
        info.biCompression = c.compression;
        info.biXPelsPerMeter = 3000;
        Record r(info, 64);
        // With compression 3 the red, green and blue masks are taken from the start of the palette
        // buffer. The BI_RGB cases put zeros there and still expect the fixed layout.
        std::memcpy(r.palette.data(), c.masks, sizeof c.masks);
        std::memcpy(r.pixels.data(), c.row.data(), c.row.size());                        // bottom row
        std::memcpy(r.pixels.data() + c.row.size(), c.row.data(), c.row.size());         // top row
        ASSERT_EQ(ConvertTo24Bits(&r.record, 64, kPaletteBuffer), Refusal::kNone);
        const BITMAPINFOHEADER out = r.record.info_header;
        EXPECT_EQ(Copy(out.biBitCount), 24);
        EXPECT_EQ(Copy(out.biCompression), BI_RGB);
        EXPECT_EQ(Copy(out.biClrUsed), 0u);
        EXPECT_EQ(Copy(out.biXPelsPerMeter), 3000);
        const BITMAPFILEHEADER file = r.record.file_header;
        // Two rows of 9 bytes padded to 12 make 24, and no palette is counted, since the masks
        // mean nothing once the image has 24 bits.
        EXPECT_EQ(Copy(file.bfSize), 54u + 24);
        EXPECT_EQ(std::vector<uint8_t>(r.pixels.begin(), r.pixels.begin() + 12), c.want);
        // The conversion works in the record's own buffer. At 16 bits the rows grow from 8 to 12
        // bytes, so writing the first one covers bytes 8 to 11, where the second source row
        // begins. This comparison fails if that row is overwritten before it is read.
        EXPECT_EQ(std::vector<uint8_t>(r.pixels.begin() + 12, r.pixels.begin() + 24), c.want);
    }
}

TEST_F(ImageExchange, AConvertedImageIsWrittenAndReadLikeAnyOther) {
    // Three rows of 20 bytes fill 60 of the 64; after conversion a row is 15 bytes padded to 16,
    // 48 in all.
    Record r(Info(32, 5, 3), 64);
    ASSERT_EQ(ConvertTo24Bits(&r.record, 64, kPaletteBuffer), Refusal::kNone);
    const std::string path = Path("image.bmp");
    ASSERT_EQ(WriteExchangeFile(path.c_str(), r.record, 64, kPaletteBuffer), Refusal::kNone);
    ExchangeImage image;
    ASSERT_EQ(ReadExchangeFile(path.c_str(), 64, &image), Refusal::kNone);
    EXPECT_EQ(image.layout.rowBytes, 16u);
    EXPECT_EQ(image.pixels.size(), 48u);
}

// Depths the writer already takes return kNone and are left alone, so a caller can convert without
// looking at the depth first.
TEST(ImageExchangeConvert, OtherDepthsAndImagesBeyondTheBufferAreRefusedUnchanged) {
    struct Case {
        const char* what;
        BITMAPINFOHEADER info;
        uint64_t buffer;
        Refusal want;
    };
    BITMAPINFOHEADER packed = Info(16, 2, 2);
    packed.biCompression = 1;
    const Case cases[] = {
        {"24 bits stay", Info(24, 2, 2), 64, Refusal::kNone},
        {"8 bits stay", Info(8, 2, 2), 64, Refusal::kNone},
        {"15 bits", Info(15, 2, 2), 64, Refusal::kBitCount},
        {"48 bits", Info(48, 2, 2), 64, Refusal::kBitCount},
        {"run-length 16 bits", packed, 64, Refusal::kCompressed},
        {"zero width", Info(32, 0, 2), 64, Refusal::kWidth},
        {"wider than the buffer", Info(32, 65, 1), 64, Refusal::kTooLarge},
        {"top-down", Info(32, 2, -2), 64, Refusal::kHeight},
        // 16 bits: 4 rows of 8 bytes fit 40, the 24-bit rows of 12 do not
        {"grows past the buffer", Info(16, 3, 4), 40, Refusal::kTooLarge},
    };
    for (const Case& c : cases) {
        Record r(c.info, 64);
        const std::vector<uint8_t> before = r.pixels;
        EXPECT_EQ(ConvertTo24Bits(&r.record, c.buffer, kPaletteBuffer), c.want) << c.what;
        const BITMAPINFOHEADER info = r.record.info_header;
        // Header and pixels must stay in step: a header changed to 24 bits over unconverted rows
        // would be misread later.
        EXPECT_EQ(Copy(info.biBitCount), Copy(c.info.biBitCount)) << c.what;
        EXPECT_EQ(r.pixels, before) << c.what;
    }
}

TEST(ImageExchangePlace, SizeComesFromTheResolutionOrOneMillimetrePerPixel) {
    struct Case {
        int32_t width, height, xRes, yRes;
        double w, h;
    };
    // Millimetres are pixels * 1000 / pixels per metre, so 100 pixels at 2000 give 50. The two
    // directions are judged separately: 4000 by 0 gives 25 wide but 50 high at one millimetre per
    // pixel, and a negative resolution counts like 0.
    const Case cases[] = {
        {100, 50, 2000, 2000, 50, 25},
        {100, 50, 0, 0, 100, 50},
        {100, 50, 4000, 0, 25, 50},
        {100, 50, -5, 1000, 100, 50},
        {3, 1, 3780, 3780, 3000.0 / 3780, 1000.0 / 3780},
    };
    for (const Case& c : cases) {
        BITMAPINFOHEADER info = Info(24, c.width, c.height);
        info.biXPelsPerMeter = c.xRes;
        info.biYPelsPerMeter = c.yRes;
        DPT corners[4];
        PlacedCorners(info, corners);
        // The corners run from the top left at the origin to top right, bottom right and bottom
        // left; y points up, so the image hangs below 0.
        const double want[4][2] = {{0, 0}, {c.w, 0}, {c.w, -c.h}, {0, -c.h}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_DOUBLE_EQ(corners[k].x, want[k][0]) << c.width << " at " << c.xRes << ", corner " << k;
            EXPECT_DOUBLE_EQ(corners[k].y, want[k][1]) << c.height << " at " << c.yRes << ", corner " << k;
        }
    }
}

// The process number in the name keeps two running instances from overwriting each other's file.
TEST(ImageExchangePlace, TheHandOverFileIsThisProcesssOwn) {
    const std::string path = image_exchange::PrivateTempImagePath("image");
    const std::string tail = "/TEMP/image." + std::to_string(getpid()) + ".bmp";
    // Without this check a shorter path would make the subtraction below wrap round, and substr
    // would throw.
    ASSERT_GE(path.size(), tail.size());
    EXPECT_EQ(path.substr(path.size() - tail.size()), tail);
}

}  // namespace
