// The survey working file: each form written and read back whole, and
// files cut, padded or with a text running past its field refused before
// anything is allocated, the caller's data kept.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "civil/survey_work_file.h"
#include "listcommon/test_drawing.h"

namespace survey_work_file_test {

namespace {

using survey_work::AppendPosition;
using survey_work::Path;
using survey_work::ReadChange;
using survey_work::ReadPositions;
using survey_work::ReadRecord;
using survey_work::ReadTable;
using survey_work::ReadTextSettings;
using survey_work::ReadTraverse;
using survey_work::WriteChange;
using survey_work::WriteRecord;
using survey_work::WriteTable;
using survey_work::WriteTextSettings;
using survey_work::WriteTraverse;
using survey_work::kChangeBytes;
using survey_work::kTableHeadBytes;
using survey_work::kTableRowBytes;
using survey_work::kTextBytes;
using survey_work::kTextSettingsBytes;
using survey_work::kTraverseBytes;

// Every test in this file puts its files in this one folder, so each test takes a file name of its
// own and cannot pick up what another has left.
std::string Folder() { return listcommon::testing::TestFolder("survey_work_file"); }

// Binary mode keeps every byte as it lies on disk, so the sizes compared below are exact and the
// damaged copies differ only where a test changes them.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes raw bytes past the form writers and cuts off the old content first. The damaged forms
// have to come in this way, since the writers would build a well-formed file.
void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Two rows chosen for their edges: the first has an empty z, which must come back empty rather
// than as a zero, and the second a name outside ASCII, which must come back byte for byte.
SurveyTable Table() {
    SurveyTable t;
    t.kind = 0x11;
    t.point_size = 1.5;
    t.rows = {{"P1", "123456.789", "-654321.012", "", 3}, {"測点ソ", "1", "2", "3", 18}};
    return t;
}

// Builds a record whose values follow from the index, so a point read back from the wrong place
// shows. Point 2 is named "P2" and lies at (4000, 2000 * 2) only in y, that is x 2000 and y 4000.
// The head's count agrees with the vectors here; a test that needs them to differ changes the
// count afterwards.
SurveyRecordForm Record(int points) {
    SurveyRecordForm r;
    r.head.id = 42;
    r.head.point_count = points;
    r.points.resize(points);
    r.figures.resize(points);
    for (int i = 0; i < points; ++i) {
        // Members not set below are zero, so the rest of each name and text field holds defined
        // bytes and the zero that ends it is there.
        std::memset(&r.points[i], 0, sizeof r.points[i]);
        std::memset(&r.figures[i], 0, sizeof r.figures[i]);
        std::snprintf(r.points[i].name, sizeof r.points[i].name, "P%d", i);
        r.points[i].position = DPT{1000.0 * i, 2000.0 * i};
        r.figures[i].text_count = 1;
        std::snprintf(r.figures[i].texts[0].text, sizeof r.figures[i].texts[0].text, "P%d", i);
    }
    return r;
}

// All forms go through the same path one after the other. Each size check after the first
// therefore also shows that a write replaces the whole file and leaves no tail of the longer form
// before it.
TEST(SurveyWorkFile, EachFormComesBackAsItWasWritten) {
    const std::string path = Folder() + "/forms.dat";
    ASSERT_TRUE(WriteTable(path, Table()));
    // The size depends on the number of rows alone: texts lie in fields of fixed width, so the
    // empty z takes as much room as a filled one.
    EXPECT_EQ(Bytes(path).size(), kTableHeadBytes + 2 * kTableRowBytes);
    SurveyTable table;
    ASSERT_TRUE(ReadTable(path, &table));
    EXPECT_EQ(table.kind, 0x11);
    EXPECT_EQ(table.point_size, 1.5);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].x, "123456.789");
    EXPECT_EQ(table.rows[0].z, "");
    EXPECT_EQ(table.rows[1].name, "測点ソ");
    EXPECT_EQ(table.rows[1].kind, 18);

    ASSERT_TRUE(WriteRecord(path, Record(3)));
    // A head of 61 bytes, then 1735 bytes for each point together with its figure: 61 + 1735 * 3 =
    // 5266 for three points.
    EXPECT_EQ(Bytes(path).size(), 61u + 1735u * 3);
    SurveyRecordForm record;
    ASSERT_TRUE(ReadRecord(path, false, &record));
    ASSERT_EQ(record.points.size(), 3u);
    EXPECT_STREQ(record.points[2].name, "P2");
    // The unary plus hands gtest a copy of the number instead of a reference to the member inside
    // the record.
    EXPECT_EQ(+record.points[2].position.y, 4000.0);

    // The single change: one point, the head still counting the whole record.
    SurveyRecordForm single = Record(1);
    // The file now holds 61 + 1735 = 1796 bytes while its head counts seven points, which would
    // need 61 + 1735 * 7 = 12206. Reading with true accepts this and leaves the count at 7;
    // reading with false must refuse the same bytes.
    single.head.point_count = 7;
    ASSERT_TRUE(WriteRecord(path, single));
    ASSERT_TRUE(ReadRecord(path, true, &record));
    EXPECT_EQ(record.points.size(), 1u);
    EXPECT_EQ(+record.head.point_count, 7);
    EXPECT_FALSE(ReadRecord(path, false, &record));

    ASSERT_TRUE(WriteChange(path, {5, "N", "1.5", "2.5", ""}));
    EXPECT_EQ(Bytes(path).size(), kChangeBytes);
    SurveyChange change;
    ASSERT_TRUE(ReadChange(path, &change));
    EXPECT_EQ(change.kind, 5);
    EXPECT_EQ(change.y, "2.5");

    ASSERT_TRUE(WriteTextSettings(path, {2, 3.5, 4.25}));
    EXPECT_EQ(Bytes(path).size(), kTextSettingsBytes);
    SurveyTextSettings text;
    ASSERT_TRUE(ReadTextSettings(path, &text));
    EXPECT_EQ(text.font, 2);
    EXPECT_EQ(text.width, 3.5);
    EXPECT_EQ(text.height, 4.25);

    SurveyTraverse traverse;
    traverse.name = "T1";
    traverse.kind = 7;
    traverse.angle = 0.5;
    traverse.elevation = -2;
    ASSERT_TRUE(WriteTraverse(path, traverse));
    EXPECT_EQ(Bytes(path).size(), kTraverseBytes);
    SurveyTraverse back;
    ASSERT_TRUE(ReadTraverse(path, &back));
    EXPECT_EQ(back.name, "T1");
    EXPECT_EQ(back.kind, 7);
    EXPECT_EQ(back.angle, 0.5);
    EXPECT_EQ(back.elevation, -2.0);

    // With true the position replaces the traverse form still lying at the path; with false the
    // next one is added behind it, so the order of the calls is the order read back.
    ASSERT_TRUE(AppendPosition(path, DPT{1, 2}, true));
    ASSERT_TRUE(AppendPosition(path, DPT{3, 4}, false));
    std::vector<DPT> positions;
    ASSERT_TRUE(ReadPositions(path, &positions));
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[1].x, 3.0);
    // A new collection starts the file anew.
    ASSERT_TRUE(AppendPosition(path, DPT{5, 6}, true));
    // One position and not three: the vector still holds two from the read before, so this also
    // shows that a read replaces the caller's list instead of adding to it.
    ASSERT_TRUE(ReadPositions(path, &positions));
    EXPECT_EQ(positions.size(), 1u);
}

// The table handed over in memory: given back for its path without a
// file, refused as the file form refuses a text, and ended by any form
// written at the path or its removal, after which the file's rules hold.
TEST(SurveyWorkFile, ATableHandedOverInMemoryStandsForItsPathUntilTheFileChanges) {
    const std::string path = Folder() + "/handed.dat";
    // A real file has to exist first, so that its absence after the hand-over shows that it was
    // removed. The handed table differs from it in one x, "1" against "123456.789", which tells
    // the two sources apart.
    ASSERT_TRUE(WriteTable(path, Table()));
    SurveyTable handed = Table();
    handed.rows[0].x = "1";
    ASSERT_TRUE(survey_work::HandOverTable(path, handed));
    EXPECT_FALSE(std::filesystem::exists(path)) << "no file, and none of the earlier form";
    const auto at = survey_work::TableAt(path);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->rows[0].x, "1");
    EXPECT_EQ(at->rows[1].name, "測点ソ");
    SurveyTable read;
    // Succeeds with no file on disk, so readers need not know whether the table came through
    // memory.
    ASSERT_TRUE(ReadTable(path, &read));
    EXPECT_EQ(read.rows[0].x, "1");
    EXPECT_EQ(survey_work::TableAt(Folder() + "/other.dat"), nullptr);

    // Writing the table form does not leave the path without a table as a record form does:
    // TableAt still answers, but with the written x and no longer with the handed "1".
    ASSERT_TRUE(WriteTable(path, Table()));
    ASSERT_NE(survey_work::TableAt(path), nullptr);
    EXPECT_EQ(survey_work::TableAt(path)->rows[0].x, "123456.789");
    ASSERT_TRUE(survey_work::HandOverTable(path, handed));
    ASSERT_TRUE(WriteRecord(path, Record(1)));
    EXPECT_EQ(survey_work::TableAt(path), nullptr) << "the file holds a record form now";
    ASSERT_TRUE(survey_work::HandOverTable(path, handed));
    survey_work::Remove(path);
    EXPECT_EQ(survey_work::TableAt(path), nullptr);
    EXPECT_FALSE(ReadTable(path, &read));

    // 256 bytes leave no room for the closing zero, and a text with a zero inside would come back
    // as just "a". The length 3 is given because the constructor would otherwise stop at that zero
    // itself.
    for (const std::string& text : {std::string(256, 'n'), std::string("a\0b", 3)}) {
        SurveyTable bad = Table();
        bad.rows[1].z = text;
        EXPECT_FALSE(survey_work::HandOverTable(path, bad)) << text.size();
        EXPECT_EQ(survey_work::TableAt(path), nullptr);
    }
}

// Cutting a name would store a different point name without anyone noticing, so both the table and
// the change form report failure instead.
TEST(SurveyWorkFile, ATextTooLongForItsFieldIsRefusedNotCut) {
    SurveyTable table = Table();
    table.rows[0].name = std::string(256, 'n');
    EXPECT_FALSE(WriteTable(Folder() + "/long.dat", table));
    EXPECT_FALSE(WriteChange(Folder() + "/long.dat", {1, std::string(300, 'n'), "1", "2", "3"}));
}

// Each case takes a well-formed file and breaks one thing in it. The output gets a marker value
// before the read, and finding the marker afterwards shows that a reader fills the caller's object
// only once the whole form has passed.
TEST(SurveyWorkFile, DamagedFilesAreRefusedAndTheCallersDataKept) {
    const std::string path = Folder() + "/damaged.dat";
    ASSERT_TRUE(WriteTable(path, Table()));
    const std::string table = Bytes(path);
    std::string huge_count = table;
    const int32_t huge = std::numeric_limits<int32_t>::max();
    // The row count lies at byte 9 of the head. 2147483647 rows times the size of a row does not
    // fit in 32 bits, so a size check done in that width could wrap round and let the count
    // through.
    std::memcpy(&huge_count[9], &huge, sizeof huge);
    std::string negative = table;
    const int32_t minus = -1;
    std::memcpy(&negative[9], &minus, sizeof minus);
    std::string unended = table;
    std::memset(&unended[kTableHeadBytes], 'x', survey_work::kTextBytes);  // the first name without its zero
    // Besides the broken counts and the unended name: one byte short, one byte over and an empty
    // file. The length must match exactly, not merely suffice.
    for (const std::string& bytes : {table.substr(0, table.size() - 1), table + "x", huge_count, negative, unended,
                                     std::string()}) {
        Put(path, bytes);
        SurveyTable kept;
        kept.kind = 7;
        EXPECT_FALSE(ReadTable(path, &kept)) << bytes.size();
        EXPECT_EQ(kept.kind, 7);
    }

    ASSERT_TRUE(WriteRecord(path, Record(2)));
    const std::string record = Bytes(path);
    std::string many = record;
    const int32_t million = 1000000;
    // A million points would take about 1.7 GB, while the file has 61 + 1735 * 2 = 3531 bytes. The
    // count must be held against the file's length before the vectors are sized by it.
    std::memcpy(&many[offsetof(SURVEY_HEAD, point_count)], &million, sizeof million);
    std::string too_many_texts = record;
    // All points come before all figures, so the first figure of this two-point record starts
    // behind the head and two PT_SRV.
    too_many_texts[61 + 2 * sizeof(PT_SRV) + offsetof(SRV_FIG, text_count)] = 3;
    std::string nan_point = record;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Length and counts stay right here, so only a check of the number itself can refuse the file.
    std::memcpy(&nan_point[61 + offsetof(PT_SRV, position)], &nan, sizeof nan);
    std::string unended_name = record;
    std::memset(&unended_name[61], 'n', sizeof(PT_SRV::name));
    for (const std::string& bytes : {record.substr(0, record.size() - 1), many, too_many_texts, nan_point, unended_name}) {
        Put(path, bytes);
        SurveyRecordForm kept;
        kept.head.id = 9;
        EXPECT_FALSE(ReadRecord(path, false, &kept));
        EXPECT_EQ(+kept.head.id, 9);
    }

    Put(path, std::string(kChangeBytes - 1, '\0'));
    SurveyChange change;
    EXPECT_FALSE(ReadChange(path, &change));
    // A position is two doubles, 16 bytes; the 17th byte makes the file no whole number of
    // positions. The caller's one-element vector must stay as it was.
    Put(path, std::string(17, '\0'));
    std::vector<DPT> positions(1);
    EXPECT_FALSE(ReadPositions(path, &positions));
    EXPECT_EQ(positions.size(), 1u);
    // The read has to fail at the missing file before it writes through its output pointer, which
    // is null here.
    EXPECT_FALSE(ReadTable(Folder() + "/missing.dat", nullptr));

    // A traverse form cut, or with a number that is none, or its name
    // without its zero.
    SurveyTraverse traverse;
    ASSERT_TRUE(WriteTraverse(path, traverse));
    const std::string form = Bytes(path);
    std::string nan_distance = form;
    // The distance starts at byte 280, behind the 256-byte name, 16 more bytes and one double.
    std::memcpy(&nan_distance[256 + 16 + 8], &nan, sizeof nan);
    std::string unended_traverse = form;
    std::memset(&unended_traverse[0], 'n', 256);
    for (const std::string& bytes : {form.substr(0, form.size() - 1), nan_distance, unended_traverse}) {
        Put(path, bytes);
        SurveyTraverse kept;
        kept.kind = 9;
        EXPECT_FALSE(ReadTraverse(path, &kept));
        EXPECT_EQ(kept.kind, 9);
    }

    // Text settings: cut, padded, a negative font, sizes of 0, below 0 or
    // no number.
    const double inf = std::numeric_limits<double>::infinity();
    // bytes_off is the change in length made after writing: -1 drops the last byte, 1 adds one,
    // and 0 leaves the length right so that the value alone must be refused.
    const struct {
        int32_t font;
        double width, height;
        int bytes_off;
    } texts[] = {{0, 3, 3, -1}, {0, 3, 3, 1}, {-1, 3, 3, 0}, {0, 0, 3, 0}, {0, 3, -2, 0}, {0, nan, 3, 0},
                 {0, 3, inf, 0}};
    for (const auto& t : texts) {
        // The writer takes even a negative font or a NaN width, so the check of the values rests
        // with the reader.
        ASSERT_TRUE(WriteTextSettings(path, {t.font, t.width, t.height}));
        std::string bytes = Bytes(path);
        if (t.bytes_off < 0) bytes.pop_back();
        if (t.bytes_off > 0) bytes.push_back('\0');
        Put(path, bytes);
        SurveyTextSettings kept{7, 1, 1};
        EXPECT_FALSE(ReadTextSettings(path, &kept)) << t.font << " " << t.width << " " << t.height;
        EXPECT_EQ(kept.font, 7);
    }
}

// The process id in the name keeps two running programs from writing over each other's form, and a
// second call must give the same path because writer and reader each ask for it on their own.
TEST(SurveyWorkFile, TheFileIsThisProcesssOwn) {
    const std::string path = Path();
    EXPECT_NE(path.find("/TEMP/survey." + std::to_string(static_cast<long>(getpid())) + ".dat"), std::string::npos)
        << path;
    EXPECT_EQ(Path(), path);
}

}  // namespace

}  // namespace survey_work_file_test
