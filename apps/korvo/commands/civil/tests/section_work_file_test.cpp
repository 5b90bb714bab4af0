// The section working file: the table, longitudinal table and hand-over
// layouts written and read back, the hand-over's rows where each command's
// header ends, and cut, padded or unterminated files refused with the
// caller's table kept.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "civil/section_work_file.h"
#include "listcommon/test_drawing.h"

namespace section_work_file_test {

namespace {

using section_work::Path;
using section_work::ReadHandOver;
using section_work::ReadLongTable;
using section_work::ReadTable;
using section_work::WriteHandOver;
using section_work::WriteLongTable;
using section_work::WriteTable;
using section_work::kHandOverRowBytes;
using section_work::kLongHeadBytes;
using section_work::kLongRowBytes;
using section_work::kTableHeadBytes;
using section_work::kTableRecordBytes;
using section_work::kTextBytes;

// Writes each layout of the section working file, compares the file's length with head plus
// records, and reads it back into a structure. The damage test starts from the bytes of a sound
// table, patches them at fixed offsets or changes their length, and puts them back for the reader.
// A structure marked beforehand shows whether a refused read touched it. The offsets and lengths
// spelled out here are part of the file format, so a change of layout has to be made here too.
std::string Folder() { return listcommon::testing::TestFolder("section_work_file"); }

// A file that cannot be opened gives an empty string, since the iterator is then at its end from
// the start.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Row i gets distance i - 1, and row 1 an empty height: Table(3) holds P0 at -1, P1 at 0 without a
// height and P2 at 1.
SectionTable Table(int rows) {
    SectionTable t;
    t.name = "No.5";
    t.type = 0x10;
    t.text_offset = 2.5;
    t.datum_level = 10;
    t.reference = {"No.5", "100.000", "12.500"};
    for (int i = 0; i < rows; ++i) t.rows.push_back({"P" + std::to_string(i), std::to_string(i - 1), i == 1 ? "" : "11.5"});
    return t;
}

TEST(SectionWorkFile, TablesComeBackAsTheyWereWritten) {
    const std::string path = Folder() + "/table.dat";
    ASSERT_TRUE(WriteTable(path, Table(3)));
    // Three rows make four records, because the reference is stored as a record of its own.
    EXPECT_EQ(Bytes(path).size(), kTableHeadBytes + 4 * kTableRecordBytes);
    SectionTable table;
    ASSERT_TRUE(ReadTable(path, &table));
    EXPECT_EQ(table.name, "No.5");
    EXPECT_EQ(table.type, 0x10);
    EXPECT_EQ(table.text_offset, 2.5);
    EXPECT_EQ(table.reference.distance, "100.000");
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[1].height, "");
    // Only the reference record: a section of one row.
    ASSERT_TRUE(WriteTable(path, Table(0)));
    // The table still holds the three rows of the read before, so the reader has to replace them
    // and not append.
    ASSERT_TRUE(ReadTable(path, &table));
    EXPECT_TRUE(table.rows.empty());

    LongTable stations;
    stations.type = 0x01;
    stations.switches[0] = 1;
    stations.datum_level = 5;
    stations.rows = {{"No.0", "0", "10.5", 1, "11"}, {"KA", "12.3", "", 2, ""}};
    ASSERT_TRUE(WriteLongTable(path, stations));
    // There is no reference record in this layout: two stations are two rows after the head.
    EXPECT_EQ(Bytes(path).size(), kLongHeadBytes + 2 * kLongRowBytes);
    LongTable read;
    ASSERT_TRUE(ReadLongTable(path, &read));
    EXPECT_EQ(read.switches[0], 1);
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].plan, "11");
    EXPECT_EQ(read.rows[1].kind, 2);
    EXPECT_EQ(read.rows[1].distance, "12.3");
}

TEST(SectionWorkFile, TheHandOversRowsStartWhereTheirCommandsHeaderEnds) {
    const std::string path = Folder() + "/hand_over.dat";
    // The header is 21 bytes for 1046 and 1047, 71 for 1016 and 63 for 1018, so a row sits at a
    // different offset under each layout.
    const struct {
        int command;
        size_t first_row;
    } cases[] = {{1046, 21}, {1047, 21}, {1016, 71}, {1018, 63}};
    for (const auto& c : cases) {
        SectionHandOver h;
        h.command = c.command;
        h.type = 0x11;
        h.text_offset = 3;
        h.datum_level = 7;
        h.profile = "計画高";
        h.rows = {{"No.1", "20.000", "5.000"}, {"No.2", "40.000", ""}};
        ASSERT_TRUE(WriteHandOver(path, h)) << c.command;
        const std::string bytes = Bytes(path);
        ASSERT_EQ(bytes.size(), c.first_row + 2 * kHandOverRowBytes) << c.command;
        // A string made from a pointer stops at the first zero, so this picks out one terminated
        // name; the size check before it keeps the offset inside the file.
        EXPECT_EQ(std::string(bytes.c_str() + c.first_row), "No.1") << c.command;
        SectionHandOver read;
        ASSERT_TRUE(ReadHandOver(path, c.command, &read)) << c.command;
        EXPECT_EQ(read.datum_level, 7.0);
        // The profile is set for all four commands, but the two with the 21-byte header do not
        // carry it and it comes back empty.
        EXPECT_EQ(read.profile, c.command == 1016 || c.command == 1018 ? "計画高" : "");
        ASSERT_EQ(read.rows.size(), 2u);
        EXPECT_EQ(read.rows[1].distance, "40.000");
    }
}

TEST(SectionWorkFile, DamagedFilesAreRefusedAndTheCallersTableKept) {
    const std::string path = Folder() + "/damaged.dat";
    ASSERT_TRUE(WriteTable(path, Table(2)));
    const std::string table = Bytes(path);
    auto with_count = [&](int32_t count) {
        std::string b = table;
        // The count is a 32-bit integer at byte 273, right after the eight-byte level at 265.
        // Copying by memcpy avoids a misaligned write at these odd offsets.
        std::memcpy(&b[273], &count, sizeof count);
        return b;
    };
    std::string unended = table;
    // Skips the head and the reference record, then fills the first text field of the next record
    // to its last byte, leaving no zero to end it.
    std::memset(&unended[kTableHeadBytes + kTableRecordBytes], 'x', section_work::kTextBytes);
    std::string nan_level = table;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(&nan_level[265], &nan, sizeof nan);
    for (const std::string& bytes : {table.substr(0, table.size() - 1), table + "x", with_count(0), with_count(-1),
                                     with_count(std::numeric_limits<int32_t>::max()), unended, nan_level,
                                     std::string()}) {
        Put(path, bytes);
        SectionTable kept;
        kept.name = "kept";
        EXPECT_FALSE(ReadTable(path, &kept)) << bytes.size();
        EXPECT_EQ(kept.name, "kept");
    }
    SectionHandOver h;
    h.command = 1016;
    // A name field has 50 bytes with its closing zero, so 49 characters are the longest name that
    // can be written.
    h.rows = {{std::string(49, 'n'), "1", "2"}};
    ASSERT_TRUE(WriteHandOver(path, h));
    h.rows[0].name = std::string(50, 'n');  // no room for its zero
    EXPECT_FALSE(WriteHandOver(path, h));
    // Under the 21-byte header of 1046, 70 bytes leave 49, less than the name field alone, so no
    // whole row fits.
    Put(path, std::string(70, '\0'));
    SectionHandOver kept;
    EXPECT_FALSE(ReadHandOver(path, 1046, &kept));
    LongTable long_kept;
    long_kept.type = 9;
    EXPECT_FALSE(ReadLongTable(path, &long_kept));
    EXPECT_EQ(long_kept.type, 9);
}

TEST(SectionWorkFile, TheFileIsThisProcesssOwn) {
    // The process number in the name keeps two running programs from writing over each other's
    // working file.
    EXPECT_NE(Path().find("/TEMP/section." + std::to_string(static_cast<long>(getpid())) + ".dat"), std::string::npos);
}

}  // namespace

}  // namespace section_work_file_test
