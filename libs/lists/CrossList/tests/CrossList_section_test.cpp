/*
 * Feeds hand-built byte images of the cross-section part of a drawing to the reader, the writer,
 * SectionEnd and the seek calls, and checks the list and the file position afterwards. The mark
 * selects the record layout: one plus sign means layout 1, whose figures are rebuilt from the
 * rows, and two or three mean layout 2, whose figures are taken as stored. The version set by
 * ScopedVersion decides whether the section exists at all, so it has to be set before a read or
 * write. The tests share the static CCrossList::data and No, and a refused read must keep the
 * sections already there.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CrossList/CrossList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "cross_fixture.h"
#include "listcommon/attached_list_fixture.h"
#include "sectionchain/chain_checks.h"
#include "sectionchain/chain_file.h"
#include "sectionchain/section_file.h"

namespace {

using crosstest::CallerSection;
using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Put;
using sectionchain::Section;

// Under this tag a read or write succeeds without touching the file; only the 5.0 tag has the
// section.
constexpr char kTag40[] = "Korvo-2D-Vr4.0";
constexpr char kTag50[] = "Korvo-3D-Vr5.0";
constexpr char kMark1[] = "+ServicePack";
// Contains kMark1 from its second byte on, so a reader that looked for the single plus first would
// take layout 2 for layout 1.
constexpr char kMark2[] = "++ServicePack";
constexpr char kMark3[] = "+++ServicePack";

// Appends `bytes` to `out`.
void Append(std::vector<uint8_t>* out, const std::vector<uint8_t>& bytes) {
    out->insert(out->end(), bytes.begin(), bytes.end());
}

// Starts empty and relies on Put to make room for the four bytes.
std::vector<uint8_t> Int32Bytes(int32_t v) {
    std::vector<uint8_t> b;
    Put<int32_t>(&b, 0, v);
    return b;
}

// A 63-byte line: id, kind code, group 1, colour, both ends.
std::vector<uint8_t> LineBytes(int32_t id, double x1, double y1, double x2, double y2) {
    // Zero-filled, so the fields not set below read as 0. Fields follow each other without
    // padding, which puts the doubles at odd offsets.
    std::vector<uint8_t> b(63, 0);
    Put<int32_t>(&b, 0, id);
    Put<uint8_t>(&b, 4, CCrossList::kKindCode);
    Put<int16_t>(&b, 5, 1);
    Put<int32_t>(&b, 9, 0x123456);
    Put<double>(&b, 15, x1);
    Put<double>(&b, 23, y1);
    Put<double>(&b, 31, x2);
    Put<double>(&b, 39, y2);
    return b;
}

// A 521-byte text: id, kind code, its string at +120.
std::vector<uint8_t> TextBytes(int32_t id, const char* text) {
    std::vector<uint8_t> b(521, 0);
    Put<int32_t>(&b, 0, id);
    // One byte later than in a line, where the kind code is at 4.
    Put<uint8_t>(&b, 5, CCrossList::kKindCode);
    // Copies no terminator; the zero fill supplies it. The field has 521 - 120 = 401 bytes, so
    // text may have at most 400 characters.
    std::memcpy(&b[120], text, std::strlen(text));
    return b;
}

// Offsets of the one record of Layout2Section, for the ids a read renews.
constexpr size_t kRecordAt = 4;
// The section count, the 382-byte head and two rows of 149 bytes come before the two main counts.
constexpr size_t kMainCountsAt = kRecordAt + 382 + 2 * 149;  // 684
// The 8 bytes are the line count and the text count, which stand together before the figures.
constexpr size_t kMainLineAt = kMainCountsAt + 8;           // 692
// Past the one main line and the table's own two counts; the table has no lines here.
constexpr size_t kTableTextAt = kMainLineAt + 63 + 8;       // 763
constexpr size_t kBlocksAt = kTableTextAt + 521;            // 1284
// The head of block 0 is 59 bytes and its line follows directly, before the head of block 1.
constexpr size_t kBlockLineAt = kBlocksAt + 59;             // 1343

// A layout-2 section of one longitudinal section in millimetres: two rows,
// a main line, a table text, and block 0 ("G") in use with one line.
std::vector<uint8_t> Layout2Section() {
    // Write order is the file's order: section count, head, rows, main counts and figures, table
    // counts and figures, then the blocks. Changing a size or the number of figures moves the
    // offsets above.
    std::vector<uint8_t> head(382, 0);
    Put<int32_t>(&head, 0, 77);
    Put<uint8_t>(&head, 4, 0x11);
    Put<double>(&head, 5, 2.5);      // datum level
    Put<int32_t>(&head, 14, 0xAA);   // pen 0 colour
    Put<int32_t>(&head, 18, 1);      // pen 0 group
    Put<double>(&head, 183, 100);    // major step
    Put<double>(&head, 247, 3);      // table style character width
    Put<uint8_t>(&head, 279, 1);     // gradient row
    Put<double>(&head, 282, 7);      // legend dx
    Put<double>(&head, 330, 1.5);    // name gap
    // Nonzero so that a reader or writer that dropped the reserved bytes would fail the round
    // trip.
    Put<uint8_t>(&head, 362, 0x5A);  // reserved, carried
    Put<int32_t>(&head, 378, 2);     // rows
    std::vector<uint8_t> b = Int32Bytes(1);
    Append(&b, head);
    for (int r = 0; r < 2; ++r) {
        std::vector<uint8_t> row(149, 0);
        row[0] = 'S';
        row[1] = static_cast<uint8_t>('0' + r);
        // Distance follows the 50-byte name. Ten values start at 58 and end at 58 + 80 = 138,
        // where ten one-byte flags begin; the row kind is at 148.
        Put<double>(&row, 50, 1000.0 * r);
        Put<double>(&row, 58, 10.0 + r);
        row[138] = 1;
        row[139] = 2;
        row[148] = 1;
        Append(&b, row);
    }
    Append(&b, Int32Bytes(1));
    Append(&b, Int32Bytes(0));
    Append(&b, LineBytes(5, 1, 2, 3, 4));
    Append(&b, Int32Bytes(0));
    Append(&b, Int32Bytes(1));
    Append(&b, TextBytes(6, "T1"));
    // A block that is not in use still takes its 59 bytes, so the loop writes them all.
    for (int k = 0; k < kSectionBlocks; ++k) {
        std::vector<uint8_t> block(59, 0);
        if (k == 0) {
            block[0] = 1;
            block[1] = 'G';
            // The line count follows the used flag and the 50-byte name; the text count is at 55.
            Put<int32_t>(&block, 51, 1);
        }
        Append(&b, block);
        if (k == 0) Append(&b, LineBytes(7, 0, 10, 1000, 11));
    }
    return b;
}

// One layout-1 record: the 379-byte head (type at 4, table style at 247,
// name gap at 327, row count at 375), 349-byte rows (name, distance at
// 260, values at 268, kind at 348), the line and text counts and figures.
struct OldRow {
    std::string name;
    double distance;
    double ground;
    double plan;
};

std::vector<uint8_t> Layout1Record(uint8_t type, const std::vector<OldRow>& rows, bool withLine,
                                   const char* text) {
    std::vector<uint8_t> head(379, 0);
    Put<uint8_t>(&head, 4, type);
    Put<double>(&head, 247, 4);
    Put<double>(&head, 255, 6);
    Put<double>(&head, 327, 2);
    Put<int32_t>(&head, 375, static_cast<int32_t>(rows.size()));
    std::vector<uint8_t> b = head;
    for (const OldRow& r : rows) {
        std::vector<uint8_t> row(349, 0);
        // The name field is 260 bytes and zero-filled, so a name of up to 259 characters stays
        // terminated. Longer input would run into the distance.
        std::memcpy(row.data(), r.name.data(), r.name.size());
        Put<double>(&row, 260, r.distance);
        Put<double>(&row, 268, r.ground);
        Put<double>(&row, 276, r.plan);
        // The plan height goes into values[1] and values[2], because a cross-section takes it from
        // the first and a longitudinal section from the second.
        Put<double>(&row, 284, r.plan);
        Append(&b, row);
    }
    // Both counts come before any figure, also when they are 0.
    Append(&b, Int32Bytes(withLine ? 1 : 0));
    Append(&b, Int32Bytes(text ? 1 : 0));
    // Only the start point is given, as it is what the rebuilt figures are moved to.
    if (withLine) Append(&b, LineBytes(1, 500, 300, 0, 0));
    if (text) Append(&b, TextBytes(2, text));
    return b;
}

// A cross-section with a 60-byte station name and an old line at
// (500, 300), then a longitudinal section named by its "追加距離" text.
std::vector<uint8_t> Layout1Section() {
    std::vector<uint8_t> b = Int32Bytes(2);
    Append(&b, Layout1Record(0x10, {{std::string(60, 'N'), 100, 12, 11}, {"L", -6, 10, 12}, {"R", 6, 16, 13}},
                             true, "GH=12"));
    // The type still says cross-section; the text alone turns it into a longitudinal section. With
    // no old line there is no position to move the figures to.
    Append(&b, Layout1Record(0x10, {{"A", 0, 12, 10}, {"B", 1000, 12, 13}}, false, "追加距離"));
    return b;
}

struct ReadResult {
    int result;
    uint64_t position;  // from the section's start
};

class CrossSectionFile : public crosstest::CrossListTest {
protected:
    // Reads `section` from a 5.0 drawing with `mark` where the chain puts
    // it, followed by an empty paper-frame section.
    ReadResult ReadAt(const char* mark, const std::vector<uint8_t>& section, size_t cut = 0) {
        // The section is placed between its neighbours in the chain, and `cut` shortens the file
        // by that many bytes.
        const sectionchain::ChainRead read = sectionchain::ReadInChain(
            Section::kCross, Section::kSheetFrame, mark, section, [&](CFile* f) { return list.ReadZemformat(f); },
            cut);
        return {read.result, read.position};
    }

    // Reads `section` behind `mark` to its end into `count` sections (use
    // with ASSERT_NO_FATAL_FAILURE before looking at them).
    void ExpectReadWhole(const char* mark, const std::vector<uint8_t>& section, int32_t count) {
        const ReadResult read = ReadAt(mark, section);
        ASSERT_EQ(read.result, 1);
        // The reader must stop right behind the section, where the next list begins.
        EXPECT_EQ(read.position, section.size());
        ASSERT_EQ(CCrossList::No, count);
    }

    // Empty bytes can mean a refusal or a version without the section, so callers have to look at
    // *result as well.
    std::vector<uint8_t> Written(int* result) {
        return sectionchain::WrittenBytes("cross-write", [&](CFile* f) { return list.WriteZemformat(f); }, result);
    }

    // Adds to what the list already holds, so a loop has to free the list between its cases.
    void FillTwo() {
        for (int k = 0; k < 2; ++k) {
            // Ends with each turn of the loop, so the stored section must not lean on the caller's
            // arrays.
            CallerSection s;
            s.AddRow("X", k, {1});
            ASSERT_EQ(list.MakeSection(&s.record), 1);
        }
    }
};

TEST_F(CrossSectionFile, ReadsLayout2) {
    ScopedVersion version(kTag50);
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(kMark3, Layout2Section(), 1));
    const SECTION& s = At(0);
    EXPECT_EQ(+s.head.section_type, 0x11);
    EXPECT_EQ(+s.head.datum_level, 2.5);
    EXPECT_EQ(+s.head.pens[0].colour, 0xAA);
    EXPECT_EQ(+s.head.pens[0].group, 1);
    EXPECT_EQ(+s.head.gradient_row, 1);
    EXPECT_EQ(+s.head.legend_dx, 7);
    EXPECT_EQ(+s.head.reserved[0], 0x5A);
    ASSERT_EQ(+s.head.row_count, 2);
    EXPECT_STREQ(s.rows[1].name, "S1");
    EXPECT_EQ(+s.rows[1].values[0], 11);
    // Flag 2 comes from byte 139 of the row and is carried over unchanged.
    EXPECT_EQ(+s.rows[1].has_value[1], 2);
    ASSERT_EQ(+s.line_count, 1);
    EXPECT_EQ(+s.lines[0].x2, 3);
    ASSERT_EQ(+s.table_text_count, 1);
    EXPECT_STREQ(s.table_texts[0].text, "T1");
    EXPECT_EQ(+s.blocks[0].used, 1);
    EXPECT_STREQ(s.blocks[0].name, "G");
    ASSERT_EQ(+s.blocks[0].line_count, 1);
    EXPECT_EQ(+s.blocks[0].lines[0].x2, 1000);
    // Fresh ids, one counter: main line, table text, block 0's line.
    EXPECT_NE(+s.head.id, 77);
    // The section and its first figure share an id; the counter moves on only from figure to
    // figure.
    EXPECT_EQ(+s.lines[0].header.id, s.head.id);
    EXPECT_EQ(+s.table_texts[0].header.id, s.head.id + 1);
    EXPECT_EQ(+s.blocks[0].lines[0].header.id, s.head.id + 2);
}

TEST_F(CrossSectionFile, NamesAndTextsFromAFileEndWithinTheirFields) {
    ScopedVersion version(kTag50);
    std::vector<uint8_t> bytes = Layout2Section();
    // Fills the whole field and leaves no terminator, as a foreign file might; the reader has to
    // put one in the last byte.
    std::memset(&bytes[kRecordAt + 382], 'R', 50);    // row 0's name
    std::memset(&bytes[kTableTextAt + 120], 'T', 401);  // the table text
    std::memset(&bytes[kBlocksAt + 1], 'B', 50);       // block 0's name
    ASSERT_EQ(ReadAt(kMark3, bytes).result, 1);
    // strnlen bounds the check itself, so a missing terminator shows up as 50 without reading past
    // the field.
    EXPECT_EQ(strnlen(At(0).rows[0].name, 50), 49u);
    EXPECT_EQ(strnlen(At(0).table_texts[0].text, 401), 400u);
    EXPECT_EQ(strnlen(At(0).blocks[0].name, 50), 49u);
}

TEST_F(CrossSectionFile, Layout2RoundTrips) {
    ScopedVersion version(kTag50);
    std::vector<uint8_t> bytes = Layout2Section();
    ASSERT_EQ(ReadAt(kMark2, bytes).result, 1);
    int result = 0;
    const std::vector<uint8_t> written = Written(&result);
    EXPECT_EQ(result, 1);
    // Ids are renewed on reading, so the four stored ones are patched before the comparison. Every
    // other byte must come back as it was.
    const int32_t id = At(0).head.id;
    Put<int32_t>(&bytes, kRecordAt, id);
    Put<int32_t>(&bytes, kMainLineAt, id);
    Put<int32_t>(&bytes, kTableTextAt, id + 1);
    Put<int32_t>(&bytes, kBlockLineAt, id + 2);
    EXPECT_EQ(written, bytes);
}

TEST_F(CrossSectionFile, TheMarkDecidesWhetherAndHowTheSectionIsRead) {
    ScopedVersion version(kTag50);
    const std::vector<uint8_t> bytes = Layout2Section();
    struct Case {
        const char* mark;
        int32_t sections;
        uint64_t position;
    } cases[] = {
        {kMark3, 1, bytes.size()},
        {kMark2, 1, bytes.size()},  // "+ServicePack" follows one byte later
        {"", 0, 0},
        {"ServicePack", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        // Sections already in the list show that a read which finds no section succeeds and still
        // empties it.
        FillTwo();
        const ReadResult read = ReadAt(c.mark, bytes);
        EXPECT_EQ(read.result, 1);
        EXPECT_EQ(read.position, c.position);
        EXPECT_EQ(CCrossList::No, c.sections);
        list.FreeMemory();
    }
}

TEST_F(CrossSectionFile, OtherTagsHaveNoSection) {
    ScopedVersion version(kTag40);
    FillTwo();
    const ReadResult read = ReadAt(kMark3, Layout2Section());
    EXPECT_EQ(read.result, 1);
    // The bytes and mark are those of a valid 5.0 section, so it is the version in force that
    // leaves the file position alone.
    EXPECT_EQ(read.position, 0u);
    EXPECT_EQ(CCrossList::No, 0);
    FillTwo();
    int result = 0;
    EXPECT_TRUE(Written(&result).empty());
    EXPECT_EQ(result, 1);
}

TEST_F(CrossSectionFile, Layout1SectionsAreRebuilt) {
    ScopedVersion version(kTag50);
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(kMark1, Layout1Section(), 2));

    const SECTION& cross = At(0);
    EXPECT_EQ(+cross.head.section_type, 0x10);
    EXPECT_EQ(+cross.blocks[0].used, 1);
    EXPECT_STREQ(cross.blocks[0].name, "地盤高");
    EXPECT_EQ(std::strlen(cross.rows[0].name), 49u) << "a long station name is cut to the field";
    // Layout 1 has no value flags, so the values are marked as present up to the last of the ten.
    EXPECT_EQ(+cross.rows[1].has_value[9], 1);
    ASSERT_EQ(+cross.blocks[0].line_count, 1);
    // Moved so that the ground line starts where the old first line did.
    EXPECT_EQ(+cross.blocks[0].lines[0].x1, 500);
    EXPECT_EQ(+cross.blocks[0].lines[0].y1, 300);
    EXPECT_EQ(+cross.blocks[0].lines[0].x2, 512);
    EXPECT_EQ(+cross.blocks[0].lines[0].y2, 306);
    EXPECT_EQ(+cross.line_count, 2);
    EXPECT_EQ(+cross.table_text_count, 4);
    // 100 + 406.
    EXPECT_EQ(+cross.lines[0].x1, 506) << "the centre line moves with it";

    const SECTION& along = At(1);
    // Only the low digit is compared, as that is what tells the sort of section.
    EXPECT_EQ(along.head.section_type & 0x0F, 1);
    EXPECT_STREQ(along.blocks[0].name, "地盤高");
    EXPECT_STREQ(along.blocks[1].name, "計画高");
    EXPECT_EQ(+along.blocks[1].used, 1);
    EXPECT_EQ(+along.blocks[0].line_count, 1 + 1) << "one ground piece and its closing drop line";
    EXPECT_GT(+along.table_text_count, 7);
}

TEST_F(CrossSectionFile, DamagedSectionsAreRefused) {
    ScopedVersion version(kTag50);
    const std::vector<uint8_t> good2 = Layout2Section();
    const std::vector<uint8_t> good1 = Layout1Section();
    // Line count of block 5: past block 0 with its 63-byte line, the bare heads of blocks 1 to 4,
    // then 51 bytes into the head.
    const size_t block5 = kBlocksAt + 59 + 63 + 4 * 59 + 51;
    // 0x1000000 rows of 149 bytes are about 2.5e9 bytes, more than a signed 32-bit number holds,
    // so the comparison with the file's length needs wider arithmetic.
    struct Case {
        const char* name;
        const char* mark;
        std::vector<uint8_t> bytes;
        size_t cut;
    } cases[] = {
        {"negative count", kMark3, listcommon::testing::WithInt32(good2, 0, -1), 0},
        {"count beyond the file", kMark3, listcommon::testing::WithInt32(good2, 0, 2), 0},
        {"huge count", kMark3, listcommon::testing::WithInt32(good2, 0, 0x7FFFFFFF), 0},
        {"negative row count", kMark3, listcommon::testing::WithInt32(good2, kRecordAt + 378, -1), 0},
        {"row count beyond the file", kMark3, listcommon::testing::WithInt32(good2, kRecordAt + 378, 0x1000000), 0},
        {"negative main text count", kMark3, listcommon::testing::WithInt32(good2, kMainCountsAt + 4, -3), 0},
        {"negative line count of a block not in use", kMark3, listcommon::testing::WithInt32(good2, block5, -1), 0},
        {"text count of a block beyond the file", kMark3,
         listcommon::testing::WithInt32(good2, block5 + 4, 0x10000), 0},
        {"cut by one byte", kMark3, good2, 1},
        {"layout 1 negative row count", kMark1, listcommon::testing::WithInt32(good1, 4 + 375, -2), 0},
        {"layout 1 negative text count", kMark1, listcommon::testing::WithInt32(good1, 4 + 379 + 3 * 349 + 4, -1), 0},
        {"layout 1 cut by one byte", kMark1, good1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the sections kept from the case before, so that exactly two are there to survive.
        list.FreeMemory();
        FillTwo();
        const ReadResult read = ReadAt(c.mark, c.bytes, c.cut);
        EXPECT_EQ(read.result, 0);
        // The position goes back to the section's start and the old list stays, so nothing may be
        // replaced before the whole section has been checked.
        EXPECT_EQ(read.position, 0u);
        EXPECT_EQ(CCrossList::No, 2);
    }
}

TEST_F(CrossSectionFile, TheWriterChecksTheWholeListFirst) {
    ScopedVersion version(kTag50);
    FillTwo();
    // The damage is in the second section: a writer that checked as it went would already have put
    // out the first.
    CCrossList::data[1].blocks[7].line_count = -1;
    int result = 1;
    EXPECT_TRUE(Written(&result).empty());
    EXPECT_EQ(result, 0);
    CCrossList::data[1].blocks[7].line_count = 0;
    CCrossList::data[1].head.row_count = 5;  // more rows than its array is known to hold
    STATION_ROW* rows = CCrossList::data[1].rows;
    // Five rows claimed with no array must be refused before the rows are read.
    CCrossList::data[1].rows = nullptr;
    EXPECT_TRUE(Written(&result).empty());
    EXPECT_EQ(result, 0);
    // Array and count go back together, since the list still holds this section when the test
    // ends.
    CCrossList::data[1].rows = rows;
    CCrossList::data[1].head.row_count = 1;
}

// ---------------------------------------------------------------- finding the section

class CrossWalk : public CCrossList {
public:
    using CCrossList::SectionEnd;
};

// CrossWalk's using declaration makes SectionEnd callable from here. It gets the section's start
// and returns the offset just behind it, or 0 when the section cannot be walked.
TEST_F(CrossSectionFile, SectionEndWalksTheLayoutOfTheMark) {
    ScopedVersion version(kTag50);
    struct Case {
        const char* name;
        const char* mark;
        std::vector<uint8_t> bytes;
        size_t cut;
        bool found;
    } cases[] = {
        {"layout 2", kMark3, Layout2Section(), 0, true},
        {"layout 2 under ++", kMark2, Layout2Section(), 0, true},
        {"layout 1", kMark1, Layout1Section(), 0, true},
        {"layout 2 cut short", kMark3, Layout2Section(), 1, false},
        {"layout 1 cut short", kMark1, Layout1Section(), 1, false},
        {"no mark", "", Layout2Section(), 0, false},
        {"negative row count", kMark3, listcommon::testing::WithInt32(Layout2Section(), kRecordAt + 378, -1), 0,
         false},
        {"empty section", kMark3, Int32Bytes(0), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainFile file(kTag50);
        file.Mark(c.mark).EmptyBefore(Section::kCross);
        // Taken before the section's bytes go in, so it is where the section begins.
        const uint64_t start = file.Size();
        file.Bytes(c.bytes.data(), c.bytes.size());
        const std::string path = file.Save("cross-walk", c.cut);
        // Nothing follows the section in this file, so losing a single byte already makes the walk
        // fail.
        EXPECT_EQ(CrossWalk::SectionEnd(path.c_str(), start), c.found ? start + c.bytes.size() : 0u);
        // Offset 0 lies in front of the sections and is not accepted as a start.
        EXPECT_EQ(CrossWalk::SectionEnd(path.c_str(), 0), 0u);
        EXPECT_EQ(CrossWalk::SectionEnd((path + "-missing").c_str(), start), 0u);
    }
}

TEST_F(CrossSectionFile, WrittenSectionsEndWhereTheWalkSays) {
    ScopedVersion version(kTag50);
    ASSERT_EQ(ReadAt(kMark3, Layout2Section()).result, 1);
    CallerSection s;
    s.AddRow("X", 1, {2});
    ASSERT_EQ(list.MakeSection(&s.record), 1);
    int result = 0;
    const std::vector<uint8_t> section = Written(&result);
    ASSERT_EQ(result, 1);
    ChainFile file(kTag50);
    // Mark is not called, so the file keeps its default mark, which has to select layout 2 for the
    // walk to fit what the writer puts out.
    file.EmptyBefore(Section::kCross);
    const uint64_t start = file.Size();
    // The empty section behind it makes sure the walk stops at the section's end and not at the
    // end of the file.
    file.Bytes(section.data(), section.size()).EmptySection(Section::kSheetFrame);
    const std::string path = file.Save("cross-written");
    EXPECT_EQ(CrossWalk::SectionEnd(path.c_str(), start), start + section.size());
}

// The section starts where the survey list ends, so both seeks depend on the lists in front of it
// being walked correctly.
TEST_F(CrossSectionFile, SeekFollowsTheSurveySectionAndTheTag) {
    ChainFile file(kTag50);
    file.EmptyBefore(Section::kSheetFrame);
    const std::string path = file.Save("cross-chain");
    {
        ScopedVersion version(kTag40);
        // The file is a 5.0 drawing, but under the 4.0 version the list has no place in it.
        EXPECT_EQ(list.SeekToEnd(path.c_str()), 0u);
    }
    ScopedVersion version(kTag50);
    CSurveyPtList surveys;
    EXPECT_EQ(list.SeekToTop(path.c_str()), surveys.SeekToEnd(path.c_str()));
    // Until the lists before the surveys find their sections, neither is found.
    const ULONGLONG start = list.SeekToTop(path.c_str());
    // An empty section is just its four-byte count.
    EXPECT_EQ(list.SeekToEnd(path.c_str()), start == 0 ? 0u : start + 4);
}

}  // namespace
