/*
 * Builds sections byte by byte from offsets written out here and holds the list's reading, writing
 * and seeking against them. SectionBytes makes the sound bytes; the tests read them whole, damage
 * them in one place, or put them behind the other sections of a file. The version tag is shared
 * state that decides whether there is a section at all, so tests that call the list directly hold
 * a ScopedVersion meanwhile.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/attached_list_fixture.h"
#include "mtextset/mtextset.h"
#include "platform/ids.h"
#include "sectionchain/chain_file.h"
#include "sectionchain/section_file.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::Get;
using sectionchain::Put;

// The section's layout: an int32 count, then per text these fields from the
// text's first byte, then the text's bytes.
constexpr size_t kId = 0;
constexpr size_t kFlags = 4;
constexpr size_t kGroup = 6;
constexpr size_t kLayer = 8;
constexpr size_t kColour = 10;
constexpr size_t kFont = 14;
constexpr size_t kCorner1 = 16;
// A corner is two doubles, 16 bytes, so corner 3 lies at 16 + 2 × 16 = 48 and the four corners end
// at 80, where the height begins.
constexpr size_t kCorner3 = 48;
constexpr size_t kHeight = 80;
constexpr size_t kWidth = 88;
constexpr size_t kSpacing = 96;
constexpr size_t kAngle = 104;
constexpr size_t kLength = 112;
// The length is the head's last field: 112 + 4 = 116, where the text's bytes begin.
constexpr size_t kHeadBytes = 116;

struct TextFields {
    int32_t id;
    int16_t group;
    const char* text;
};

// A section of the given texts, each with a few fields set apart from the rest.
std::vector<uint8_t> SectionBytes(const std::vector<TextFields>& texts) {
    std::vector<uint8_t> bytes;
    Put(&bytes, 0, static_cast<int32_t>(texts.size()));
    size_t at = 4;
    for (const TextFields& t : texts) {
        // Counted in bytes, not characters; the zero that ends the literal is neither counted nor
        // written.
        const int32_t length = static_cast<int32_t>(std::strlen(t.text));
        Put(&bytes, at + kId, t.id);
        Put(&bytes, at + kFlags, uint8_t{0x11});
        Put(&bytes, at + kGroup, t.group);
        Put(&bytes, at + kLayer, int16_t{9});
        Put(&bytes, at + kColour, int32_t{0x00FF00});
        Put(&bytes, at + kFont, int16_t{2});
        Put(&bytes, at + kCorner1, DPT{1.5, 40});
        Put(&bytes, at + kCorner3, DPT{30, 2.5});
        Put(&bytes, at + kHeight, 3.5);
        Put(&bytes, at + kWidth, 3.0);
        Put(&bytes, at + kSpacing, 0.5);
        Put(&bytes, at + kAngle, 0.25);
        Put(&bytes, at + kLength, length);
        // The insert below appends at the vector's end, so that end has to be exactly 116 bytes
        // past the text's start.
        bytes.resize(at + kHeadBytes);
        bytes.insert(bytes.end(), t.text, t.text + length);
        at = bytes.size();
    }
    return bytes;
}

// The text without bytes puts two heads directly after each other, and the single byte of the last
// one is what the shortened sections below lose first.
const std::vector<TextFields> kTexts = {
    {1001, 3, "一行目\r\nsecond"},
    {1002, 0, ""},
    {1003, 7, "x"},
};

class MtextSectionTest : public listcommon::testing::AttachedSectionTest<CMtextList> {
protected:
    // Two texts already in the list, to see that a refused read keeps them.
    void FillList() override {
        // Both appends copy from the local array, so it may go when the function returns. The
        // length 4 leaves out the zero of the five-byte buffer.
        MTEXT text{};
        char buffer[] = "kept";
        text.text = buffer;
        text.head.text_bytes = 4;
        ASSERT_EQ(list.MakeMtext(&text), 1);
        ASSERT_EQ(list.MakeMtext(&text), 1);
    }
};

TEST_F(MtextSectionTest, FourAndFiveReadTheLayoutFieldByField) {
    const std::vector<uint8_t> bytes = SectionBytes(kTexts);
    for (const char* tag : {kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        // A fatal failure inside a helper returns only from the helper; the macro stops this test
        // too, before it reads records that may not be there.
        ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(bytes, 3));
        const MTEXT& first = CMtextList::data[0];
        // The unary plus hands the macro a value instead of a reference to the field, which a
        // field of a packed record could not give.
        EXPECT_EQ(+first.head.header.flags, 0x11);
        EXPECT_EQ(+first.head.header.group, 3);
        EXPECT_EQ(+first.head.header.layer, 9);
        EXPECT_EQ(+first.head.header.colour, 0x00FF00);
        EXPECT_EQ(+first.head.header.font, 2);
        // One coordinate of each corner is enough to show a shift: c1.x is bytes 16 to 23 of the
        // head and c3.y bytes 56 to 63.
        EXPECT_DOUBLE_EQ(+first.head.c1.x, 1.5);
        EXPECT_DOUBLE_EQ(+first.head.c3.y, 2.5);
        EXPECT_DOUBLE_EQ(+first.head.height, 3.5);
        EXPECT_DOUBLE_EQ(+first.head.width, 3.0);
        EXPECT_DOUBLE_EQ(+first.head.spacing, 0.5);
        EXPECT_DOUBLE_EQ(+first.head.angle, 0.25);
        EXPECT_STREQ(first.text, "一行目\r\nsecond");  // the buffer ends in a zero
        EXPECT_EQ(list.GetLineno(&CMtextList::data[0]), 2);
        EXPECT_EQ(+CMtextList::data[1].head.text_bytes, 0);
        EXPECT_STREQ(CMtextList::data[2].text, "x");
        // Fresh ids, all different.
        for (long i = 0; i < 3; ++i) EXPECT_NE(+CMtextList::data[i].head.header.id, kTexts[i].id);
        EXPECT_NE(+CMtextList::data[0].head.header.id, +CMtextList::data[1].head.header.id);
    }
}

TEST_F(MtextSectionTest, WritingGivesBackTheBytesRead) {
    for (const char* tag : {kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        ExpectWrittenAsRead(SectionBytes(kTexts), [](std::vector<uint8_t>* bytes) {
            // Only the ids differ: the reader gave fresh ones.
            size_t at = 4;
            // Heads are not evenly spaced, so each is found from the length of the one before: the
            // first at 4, the next at 4 + 116 + length.
            for (long i = 0; i < 3; ++i) {
                Put(bytes, at + kId, +CMtextList::data[i].head.header.id);
                at += kHeadBytes + static_cast<size_t>(Get<int32_t>(*bytes, at + kLength));
            }
        });
    }
}

TEST_F(MtextSectionTest, OtherVersionsHaveNoSection) {
    const std::vector<uint8_t> bytes = SectionBytes(kTexts);
    // The section exists for the 4.0 and 5.0 tags alone, so a string that is no tag is treated
    // like an older version.
    ExpectNoSectionUnder({kTag356, kTag353, kTag20, "not a tag"}, bytes);
}

TEST_F(MtextSectionTest, DamagedSectionsAreRefusedAndChangeNothing) {
    ScopedVersion version(kTag50);
    const std::vector<uint8_t> good = SectionBytes(kTexts);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    auto with = [&](size_t offset, int32_t value) { return listcommon::testing::WithInt32(good, offset, value); };
    cases.push_back({"negative count", with(0, -1)});
    // The bytes hold three texts, so a fourth head would have to start at the very end.
    cases.push_back({"count beyond the file", with(0, 4)});
    // The largest int32: at 116 bytes a head it asks for some 249 GB, a size that no longer fits
    // in 32 bits.
    cases.push_back({"huge count", with(0, 0x7FFFFFFF)});
    // The first text starts behind the four-byte count, so its length lies at 4 + 112 = 116.
    cases.push_back({"negative text length", with(4 + kLength, -5)});
    cases.push_back({"text length beyond the file", with(4 + kLength, 100000)});
    cases.push_back({"cut inside the last text", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    // 60 bytes are the count and the first 56 bytes of a head.
    cases.push_back({"cut inside a head", std::vector<uint8_t>(good.begin(), good.begin() + 60)});
    cases.push_back({"no count", {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Refill();
        // Appending gives fresh ids, so an unchanged id shows that the old records stayed, not
        // that equal ones were made anew.
        const int32_t id = CMtextList::data[0].head.header.id;
        ASSERT_NO_FATAL_FAILURE(ExpectRefusedKeepingTwo(c.bytes));
        EXPECT_EQ(+CMtextList::data[0].head.header.id, id);
        EXPECT_STREQ(CMtextList::data[0].text, "kept");
    }
}

TEST_F(MtextSectionTest, UnsoundTextsAreNotWritten) {
    ScopedVersion version(kTag50);
    FillList();
    char* kept = CMtextList::data[1].text;
    // First a negative length with its buffer in place, then a length of 4 without a buffer.
    for (int32_t length : {-1, 4}) {
        CMtextList::data[1].head.text_bytes = length;
        CMtextList::data[1].text = length < 0 ? kept : nullptr;
        ExpectNotWritten();
    }
    // The list releases the buffer through this pointer, so it has to be back before the list is
    // emptied. The length is 4 again by now, as it was after FillList.
    CMtextList::data[1].text = kept;
}

TEST_F(MtextSectionTest, TheSectionIsFoundBehindTheBodies) {
    for (const char* tag : {kTag50, kTag40}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        sectionchain::ChainFile file(tag);
        file.EmptyBefore(sectionchain::Section::kBody).EmptySection(sectionchain::Section::kBody);
        const uint64_t start = file.Size();
        const std::vector<uint8_t> section = SectionBytes(kTexts);
        file.Bytes(section.data(), section.size());
        const uint64_t end = file.Size();
        file.Int32(0);  // the dimension section

        EXPECT_EQ(list.SeekToTop(file.Save("chain").c_str()), start);
        EXPECT_EQ(list.SeekToEnd(file.Save("chain").c_str()), end);
        // The number is how many bytes the file loses at its end. Without the 4 bytes of the
        // dimension count the file ends exactly with the section, which is still whole; a fifth
        // byte is the last text's only one, so the section would pass the end.
        EXPECT_EQ(list.SeekToEnd(file.Save("exact", 4).c_str()), end);
        EXPECT_EQ(list.SeekToEnd(file.Save("short", 5).c_str()), 0u);
    }
    for (const char* tag : {kTag356, kTag20}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        sectionchain::ChainFile file(tag);
        file.EmptyBefore(sectionchain::Section::kBody).Int32(0);
        // With such a tag SeekToEnd answers 0 before it looks at the file.
        EXPECT_EQ(list.SeekToEnd(file.Save("old").c_str()), 0u);
    }
}

TEST_F(MtextSectionTest, TheWalkStopsAtDamage) {
    ScopedVersion version(kTag50);
    const std::vector<uint8_t> good = SectionBytes(kTexts);
    // SectionEnd is protected; the probe lets the test choose the start itself.
    listcommon::testing::SectionProbe<CMtextList> probe;
    const std::string path = sectionchain::SectionPath("walk");
    auto save = [&](const std::vector<uint8_t>& bytes) { listcommon::testing::SaveAfterLead(path, 3, bytes); };
    save(good);
    EXPECT_EQ(probe.SectionEnd(path.c_str(), 3), 3 + good.size());
    // SeekToTop answers 0 when it fails and SeekToEnd hands that straight on as the start, so the
    // walk has to answer 0 for it as well.
    EXPECT_EQ(probe.SectionEnd(path.c_str(), 0), 0u);
    EXPECT_EQ(probe.SectionEnd("/no/such/file", 3), 0u);
    std::vector<uint8_t> bad = good;
    Put(&bad, 4 + kLength, int32_t{-1});
    save(bad);
    EXPECT_EQ(probe.SectionEnd(path.c_str(), 3), 0u);
}

}  // namespace
