// The bitmap section in its 4.0 and 5.0 layouts: byte fixtures built from
// the layout tables, round trips, 4.0 pixel blocks longer and shorter than
// the image, damaged sections and the walk to the section's end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bitmap_fixture.h"
#include "listcommon/attached_list_fixture.h"
#include "platform/clock.h"
#include "sectionchain/chain_checks.h"
#include "sectionchain/chain_file.h"
#include "sectionchain/section_file.h"
#include "zeminfo/native_header.h"

namespace {

using bitmaptest::BitmapProbe;
using bitmaptest::Image;
using listcommon::testing::ScopedVersion;
using sectionchain::Get;
using sectionchain::Put;

// Checks the section readers, writers and end walk against byte vectors built field by field at
// fixed offsets. Section50 and Section40 describe the same image, so one set of expectations
// serves both layouts. ReadBytes and Written set the version tag around each call, because the
// list picks its layout from it. The list's records are static: the base fixture empties them
// around each test, and FillTwo supplies known contents where a test must show what a refused or
// skipped section does to them.
class BitmapSectionTest : public BitmapTest {
protected:
    void SetUp() override {
        BitmapTest::SetUp();
        listcommon::testing::SetGroupScales(1, 2, 4);  // sheet centre of group 1: (105, 37.125)
    }

    // The tag holds for this one call, so a test can read in one layout and write in another.
    sectionchain::ReadOutcome ReadBytes(const char* tag, const std::vector<uint8_t>& bytes) {
        ScopedVersion version(tag);
        return sectionchain::ReadFromBytes(std::string("read-") + tag, bytes,
                                           [&](CFile* f) { return list.ReadZemformat(f); });
    }
    std::vector<uint8_t> Written(const char* tag, int* result = nullptr) {
        ScopedVersion version(tag);
        return sectionchain::WrittenBytes(std::string("write-") + tag,
                                          [&](CFile* f) { return list.WriteZemformat(f); }, result);
    }

    // Starts by emptying the list, so loops can call it repeatedly. The two images may go out of
    // scope afterwards because MakeBitmap copies their memory. Their different depths, 1 and 24
    // bits, let a test tell which record it sees.
    void FillTwo() {
        list.FreeMemory();
        Image a(1, 9, 2);
        Image b(24, 1, 1);
        ASSERT_EQ(list.MakeBitmap(&a.record), 1);
        ASSERT_EQ(list.MakeBitmap(&b.record), 1);
    }
};

// A 1-bit image 9 x 2 in group 1, layer 3: rows of 4 bytes, 8 pixel bytes,
// a palette of 2 colours.
constexpr size_t kPixels = 8;

// `at` is the start of the 40-byte info header. The colour count is fixed at 2 because the
// fixtures use 1-bit images.
void PutInfo(std::vector<uint8_t>* b, size_t at, int32_t width, int32_t height, uint16_t bits) {
    Put<uint32_t>(b, at, 40);
    Put<int32_t>(b, at + 4, width);
    Put<int32_t>(b, at + 8, height);
    Put<uint16_t>(b, at + 12, 1);
    Put<uint16_t>(b, at + 14, bits);
    Put<uint32_t>(b, at + 32, 2);  // biClrUsed
}

// Colours are stored low byte first, so 0x00112233 reads back as blue 0x33, green 0x22 and red
// 0x11. Pixel byte k holds 0xA0 + k, which shows exactly where a block was cut or filled.
void PutBlocks(std::vector<uint8_t>* b, size_t at, size_t pixelBytes) {
    Put<uint32_t>(b, at, 0x00FFFFFF);
    Put<uint32_t>(b, at + 4, 0x00112233);
    for (size_t k = 0; k < pixelBytes; ++k) Put<uint8_t>(b, at + 8 + k, static_cast<uint8_t>(0xA0 + k));
}

std::vector<uint8_t> Section50() {
    std::vector<uint8_t> b;
    Put<int32_t>(&b, 0, 1);
    // The record follows the 4-byte count. Its head takes 15 bytes of figure header, 64 of
    // corners, 14 of file header and 40 of info header, 133 in all, and the palette starts there.
    const size_t r = 4;
    Put<uint8_t>(&b, r + 4, CBitmapList::kKindCode);
    Put<int16_t>(&b, r + 5, 1);
    Put<int16_t>(&b, r + 7, 3);
    Put<int32_t>(&b, r + 9, 0x00445566);
    const double corners[8] = {10, 20, 19, 20, 19, 18, 10, 18};
    for (int k = 0; k < 8; ++k) Put<double>(&b, r + 15 + 8 * k, corners[k]);
    Put<uint16_t>(&b, r + 79, 0x4D42);
    Put<uint32_t>(&b, r + 81, 54 + 8 + kPixels);
    Put<uint32_t>(&b, r + 89, 62);
    PutInfo(&b, r + 93, 9, 2, 1);
    PutBlocks(&b, r + 133, kPixels);
    return b;
}

// The same image in the 4.0 layout, corners relative to the sheet centre,
// its pixel block `block` bytes long as bfSize says.
std::vector<uint8_t> Section40(size_t block = kPixels) {
    std::vector<uint8_t> b;
    Put<int32_t>(&b, 0, 1);
    // The group takes one byte here instead of two, so later fields sit one byte earlier than in
    // 5.0 and the head is 132 bytes long.
    const size_t r = 4;
    Put<uint8_t>(&b, r + 4, CBitmapList::kKindCode);
    Put<uint8_t>(&b, r + 5, 1);                  // group
    Put<int16_t>(&b, r + 6, 3);                  // layer
    Put<int32_t>(&b, r + 8, 0x00445566);
    // Group 1 has its sheet centre at (105, 37.125), so corner (10, 20) is stored as 10 - 105 =
    // -95 and 20 - 37.125 = -17.125. Changing the scales in SetUp would invalidate these numbers.
    const double corners[8] = {-95, -17.125, -86, -17.125, -86, -19.125, -95, -19.125};
    for (int k = 0; k < 8; ++k) Put<double>(&b, r + 14 + 8 * k, corners[k]);
    Put<uint16_t>(&b, r + 78, 0x4D42);
    // The 4.0 reader derives the block length from this field: for 8 pixel bytes it holds 70, and
    // 70 - 62 gives 8 again.
    Put<uint32_t>(&b, r + 80, static_cast<uint32_t>(54 + 8 + block));
    Put<uint32_t>(&b, r + 88, 62);
    PutInfo(&b, r + 92, 9, 2, 1);
    PutBlocks(&b, r + 132, block);
    return b;
}

// The one image of each layout, under its tag.
std::vector<sectionchain::TaggedBytes> BothLayouts() { return {{kTag50, Section50()}, {kTag40, Section40()}}; }

TEST_F(BitmapSectionTest, ReadsBothLayoutsToTheSamePlacedImage) {
    for (const sectionchain::TaggedBytes& c : BothLayouts()) {
        SCOPED_TRACE(c.tag);
        // Ids are built from the tick count, so holding it at 4000 gives the id check below a
        // known lower bound.
        ScopedTickCount ticks(4000);
        const auto read = ReadBytes(c.tag, c.bytes);
        ASSERT_EQ(read.result, 1);
        EXPECT_EQ(read.position, c.bytes.size());
        ASSERT_EQ(CBitmapList::No, 1);
        const BMPDATA& image = CBitmapList::data[0];
        // The unary plus hands the macro a copied value, so no reference is bound to a record
        // field that may be unaligned.
        EXPECT_GE(+image.header.id, 4000);
        EXPECT_EQ(+image.header.flag, CBitmapList::kKindCode);
        EXPECT_EQ(+image.header.group, 1);
        EXPECT_EQ(+image.header.layer, 3);
        EXPECT_EQ(+image.corners[0].x, 10);
        EXPECT_EQ(+image.corners[0].y, 20);
        EXPECT_EQ(+image.corners[2].y, 18);
        EXPECT_EQ(+image.info_header.biClrUsed, 2u);
        EXPECT_EQ(image.palette[1].rgbBlue, 0x33);
        EXPECT_EQ(image.pixels[7], 0xA7);
    }
}

TEST_F(BitmapSectionTest, BothLayoutsRoundTripButForIds) {
    for (const sectionchain::TaggedBytes& c : BothLayouts()) {
        SCOPED_TRACE(c.tag);
        std::vector<uint8_t> bytes = c.bytes;
        ASSERT_EQ(ReadBytes(c.tag, bytes).result, 1);
        int result = 0;
        const std::vector<uint8_t> written = Written(c.tag, &result);
        EXPECT_EQ(result, 1);
        // Reading assigns a new id, so the expected bytes take it over before the comparison. The
        // id sits right after the count in both layouts.
        Put<int32_t>(&bytes, 4, CBitmapList::data[0].header.id);
        EXPECT_EQ(written, bytes);
    }
}

TEST_F(BitmapSectionTest, Blocks40OfOtherLengthsAreCutOrZeroFilled) {
    {
        SCOPED_TRACE("two bytes of padding short");
        // Six bytes arrive for an image of eight. The shortfall of 2 is within the 3 bytes a row
        // allowed for padding, 6 for two rows, so the image is accepted and its last two bytes
        // become zero.
        const std::vector<uint8_t> bytes = Section40(kPixels - 2);
        const auto read = ReadBytes(kTag40, bytes);
        ASSERT_EQ(read.result, 1);
        EXPECT_EQ(read.position, bytes.size());
        EXPECT_EQ(CBitmapList::data[0].pixels[5], 0xA5);
        EXPECT_EQ(CBitmapList::data[0].pixels[6], 0);
        EXPECT_EQ(CBitmapList::data[0].pixels[7], 0);
        // Written back with the same bfSize: the block keeps its length.
        EXPECT_EQ(Written(kTag40).size(), bytes.size());
    }
    {
        SCOPED_TRACE("four bytes longer");
        // Of twelve bytes the reader keeps eight and skips four. The position check proves the
        // skip, without which a following section would be read from the wrong place.
        const std::vector<uint8_t> bytes = Section40(kPixels + 4);
        const auto read = ReadBytes(kTag40, bytes);
        ASSERT_EQ(read.result, 1);
        EXPECT_EQ(read.position, bytes.size());
        EXPECT_EQ(CBitmapList::data[0].pixels[7], 0xA7);
        const std::vector<uint8_t> written = Written(kTag40);
        ASSERT_EQ(written.size(), bytes.size());
        EXPECT_EQ(Get<uint32_t>(written, written.size() - 4), 0u) << "beyond the image the writer puts zeros";
    }
}

TEST_F(BitmapSectionTest, TwentyFourBitImagesHaveNoPalette) {
    Image image(24, 1, 1);
    ASSERT_EQ(list.MakeBitmap(&image.record), 1);
    const std::vector<uint8_t> written = Written(kTag50);
    // Count, head and one pixel: its 3 bytes are padded to 4, and no palette lies between.
    ASSERT_EQ(written.size(), 4 + 133 + 4u);
    list.FreeMemory();
    ASSERT_EQ(ReadBytes(kTag50, written).result, 1);
    EXPECT_TRUE(CBitmapList::data[0].palette == nullptr);
    EXPECT_EQ(CBitmapList::data[0].pixels[2], image.pixels[2]);
}

TEST_F(BitmapSectionTest, AFourPointZeroSaveLoadsWhereItWas) {
    Image image(8, 3, 3);
    image.record.header.group = 1;
    // These coordinates and their offsets from the sheet centre, such as 12.5 - 105 = -92.5, are
    // exact in binary, so the corners can be compared for equality after the round trip.
    image.Place({12.5, 40.25}, 30, 20);
    ASSERT_EQ(list.MakeBitmap(&image.record), 1);
    const std::vector<uint8_t> written = Written(kTag40);
    list.FreeMemory();
    ASSERT_EQ(ReadBytes(kTag40, written).result, 1);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(+CBitmapList::data[0].corners[k].x, +image.record.corners[k].x);
        EXPECT_EQ(+CBitmapList::data[0].corners[k].y, +image.record.corners[k].y);
    }
    // The image came in with 256 colours; the list keeps 255, so index 254 is the last one to
    // compare.
    EXPECT_EQ(+CBitmapList::data[0].info_header.biClrUsed, 255u);
    EXPECT_EQ(CBitmapList::data[0].palette[254].rgbRed, image.palette[254].rgbRed);
}

TEST_F(BitmapSectionTest, DamagedSectionsAreRefused) {
    const std::vector<uint8_t> good50 = Section50();
    const std::vector<uint8_t> good40 = Section40();
    // Offsets add the count's 4 bytes to the field's place in the head, so 4 + 107 is the 5.0 bit
    // depth. The 60000 x 60000 image needs 7500 x 60000 = 450000000 bytes, which is within the
    // size limit, and it fails because the file holds far less. The one-byte 4.0 block lacks 7
    // bytes where padding explains at most 6.
    const std::vector<sectionchain::DamagedBytes> cases = {
        {"negative count", kTag50, sectionchain::WithValue(good50, 0, int32_t{-1})},
        {"huge count", kTag50, sectionchain::WithValue(good50, 0, int32_t{0x7FFFFFFF})},
        {"count beyond the file", kTag50, sectionchain::WithValue(good50, 0, int32_t{2})},
        {"16 bits", kTag50, sectionchain::WithValue(good50, 4 + 107, uint16_t{16})},
        {"no width", kTag50, sectionchain::WithValue(good50, 4 + 97, int32_t{0})},
        {"negative height", kTag50, sectionchain::WithValue(good50, 4 + 101, int32_t{-2})},
        {"huge image", kTag50, sectionchain::WithValue(sectionchain::WithValue(good50, 4 + 97, int32_t{60000}), 4 + 101, int32_t{60000})},
        {"cut inside the pixels", kTag50, sectionchain::CutShort(good50, 1)},
        {"4.0 bfSize below its headers", kTag40, sectionchain::WithValue(good40, 4 + 80, uint32_t{61})},
        {"4.0 block beyond the file", kTag40, sectionchain::WithValue(good40, 4 + 80, uint32_t{54 + 8 + 9})},
        {"4.0 block short of more than padding", kTag40, sectionchain::CutShort(Section40(1), 0)},
        {"4.0 huge image from a short block", kTag40, sectionchain::WithValue(good40, 4 + 96, int32_t{1 << 30})},
        {"empty file", kTag50, {}},
    };
    // Refilling before each case means every refusal is tested against a list that has something
    // to lose.
    const auto readIntoTwo = [&](const char* tag, const std::vector<uint8_t>& bytes) {
        FillTwo();
        return ReadBytes(tag, bytes);
    };
    // A refused read must leave the earlier images in place. The 24-bit depth of the second
    // identifies it as one from FillTwo, since the sections hold a 1-bit image.
    sectionchain::ExpectEveryReadRefused(cases, readIntoTwo, [] {
        ASSERT_EQ(CBitmapList::No, 2);
        EXPECT_EQ(+CBitmapList::data[1].info_header.biBitCount, 24);
    });
}

// The second image is the one spoiled, so a writer that checked while writing would already have
// put out the first. Empty output shows that the checks come before any byte.
TEST_F(BitmapSectionTest, WritersCheckEveryImageFirst) {
    for (const char* tag : {kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        FillTwo();
        int result = 1;
        // Kept so that the pointer can be restored; otherwise the list could no longer release
        // this memory.
        uint8_t* pixels = CBitmapList::data[1].pixels;
        CBitmapList::data[1].pixels = nullptr;
        EXPECT_TRUE(Written(tag, &result).empty());
        EXPECT_EQ(result, 0);
        CBitmapList::data[1].pixels = pixels;
        CBitmapList::data[1].info_header.biBitCount = 32;
        EXPECT_TRUE(Written(tag, &result).empty());
        EXPECT_EQ(result, 0);
        CBitmapList::data[1].info_header.biBitCount = 24;
        // Used() turns -1 into 0, which alone would write a valid empty section, so the writers
        // test No itself.
        CBitmapList::No = -1;
        EXPECT_TRUE(Written(tag, &result).empty());
        EXPECT_EQ(result, 0);
        CBitmapList::No = 2;
    }
    // The 1-bit image needs 54 + 8 = 62 bytes before its pixels, so 40 leaves no length to derive.
    // In 5.0 the length comes from width, height and depth.
    CBitmapList::data[0].file_header.bfSize = 40;
    int result = 1;
    EXPECT_TRUE(Written(kTag40, &result).empty()) << "4.0 cannot give this image's pixel block a length";
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(Written(kTag50, &result).empty()) << "5.0 does not need bfSize";
    EXPECT_EQ(result, 1);
}

// Under these tags writing succeeds without output, and reading succeeds without moving the file
// position but empties the list.
TEST_F(BitmapSectionTest, OtherTagsHaveNoSection) {
    for (const char* tag : {kTag356, kTag20, "Korvo-2D-Vr3.0"}) {
        SCOPED_TRACE(tag);
        FillTwo();
        int result = 0;
        EXPECT_TRUE(Written(tag, &result).empty());
        EXPECT_EQ(result, 1);
        const auto read = ReadBytes(tag, Section50());
        EXPECT_EQ(read.result, 1);
        EXPECT_EQ(read.position, 0u);
        EXPECT_EQ(CBitmapList::No, 0);
    }
}

// ---------------------------------------------------------------- the walk

TEST_F(BitmapSectionTest, SectionEndWalksTheImagesOfItsLayout) {
    const std::string path = sectionchain::SectionPath("walk");
    constexpr size_t kLead = 50;
    const sectionchain::TaggedBytes cases[] = {
        {kTag50, Section50()}, {kTag40, Section40()}, {kTag40, Section40(kPixels + 4)}};
    // The longer 4.0 block is included because the walk must step over what the file holds, not
    // over what the image needs.
    for (const sectionchain::TaggedBytes& c : cases) {
        SCOPED_TRACE(c.tag);
        ScopedVersion version(c.tag);
        listcommon::testing::ExpectSectionEndWalks<CBitmapList>(path, kLead, c.bytes);
    }
    // The bytes are a valid 5.0 section, so the 0 expected below comes from the tag alone. The
    // lead keeps the start away from 0, which SectionEnd takes as no section.
    listcommon::testing::SaveAfterLead(path, kLead, Section50());
    for (const char* tag : {kTag356, kTag20}) {
        ScopedVersion version(tag);
        EXPECT_EQ(BitmapProbe::SectionEnd(path.c_str(), kLead), 0u) << tag;
    }
}

}  // namespace

namespace {

// ---------------------------------------------------------------- the chain

TEST_F(BitmapSectionTest, WrittenSectionEndsWhereTheWalkSaysAndTheSplinesFollow) {
    for (const char* tag : {kTag50, kTag40}) {
        SCOPED_TRACE(tag);
        FillTwo();
        // A fatal failure inside the helper ends just the helper; this wrapper stops the test as
        // well, before the count is checked.
        ASSERT_NO_FATAL_FAILURE(
            sectionchain::ExpectWrittenSectionFoundAndReadBack(list, tag, sectionchain::Section::kBitmap));
        EXPECT_EQ(CBitmapList::No, 2);
    }
}

// The bitmap section starts where the dimension section ends. If that end cannot be found,
// SeekToTop has no start to give and SectionEnd turns the 0 into another 0.
TEST_F(BitmapSectionTest, NoSectionWithoutTheDimensionsBeforeIt) {
    // A dimension the file lacks.
    sectionchain::ExpectNoSectionBehindAShortOne(list, sectionchain::Section::kMeasure, 1, "no-dimensions");
}

}  // namespace
