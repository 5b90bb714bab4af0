// The steel section lists: stems and dimension counts, the list text and
// its reading back through single precision, and the list, working copy and
// preset files written and read back, damaged ones refused, and the commit
// that keeps a working copy its list could not take.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/file.h"
#include "listcommon/section_files.h"
#include "structure/steel_lists.h"

namespace {

using namespace steel_lists;
using sectionfiles::FileBytes;


// An ASSERT in a void helper returns from the helper alone, so after a failed open the calling
// test still runs on. Opening with "wb" cuts an existing file to nothing first, so an empty vector
// leaves an empty file.
void Put(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A list file image: the count as written, then the records given.
std::vector<unsigned char> ListImage(int32_t count, const std::vector<SectionRecord>& records) {
    // The count is passed apart from the records so that a test can make the two disagree, such as
    // a count of 2 before a single record.
    std::vector<unsigned char> out(sizeof count);
    std::memcpy(out.data(), &count, sizeof count);
    for (const SectionRecord& r : records) {
        const auto* b = reinterpret_cast<const unsigned char*>(r.values);
        out.insert(out.end(), b, b + kRecordBytes);
    }
    return out;
}

// The record starts zeroed, so dimensions not given read as 0. The loop runs to the size of v,
// which must not pass kSectionValues.
SectionRecord Record(std::vector<double> v) {
    SectionRecord r{};
    for (size_t i = 0; i < v.size(); ++i) r.values[i] = v[i];
    return r;
}

// Each test gets DATA and TEMP folders of its own, so a damaged or read-only list made by one test
// cannot reach the next.
class SteelListFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's final name over the six X's in place, so this has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/steel_lists_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        data_ = root_ + "/DATA";
        temp_ = root_ + "/TEMP";
        ASSERT_TRUE(CreateDirectory(data_.c_str()));
        ASSERT_TRUE(CreateDirectory(temp_.c_str()));
    }
    void TearDown() override {
        // Write permission is given back to the whole tree first, as a test here leaves its box
        // list read-only. The && lets a failed chmod show in the exit status that is checked.
        std::string command = "chmod -R u+w '" + root_ + "' && rm -rf '" + root_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    std::string root_, data_, temp_;
};

TEST(SteelListTexts, StemsAndDimensionCountsOfTheSixKinds) {
    const char* stems[] = {"H_STEEL", "X_STEEL", "K_STEEL", "M1_STEEL", "M2_STEEL", "L_STEEL"};
    const int counts[] = {5, 4, 2, 6, 4, 5};
    // Both tables are indexed by kind, so a kind added to kSectionKinds needs its row in each of
    // them or the loop reads past their ends.
    for (int k = 0; k < kSectionKinds; ++k) {
        EXPECT_STREQ(SectionFileStem(k), stems[k]);
        EXPECT_EQ(SectionDimensionCount(k), counts[k]);
    }
    // A kind outside 0 to 5 gives no stem, no dimensions and an empty path, below the range as
    // well as above it.
    EXPECT_EQ(SectionFileStem(6), nullptr);
    EXPECT_EQ(SectionFileStem(-1), nullptr);
    EXPECT_EQ(SectionDimensionCount(6), 0);
    EXPECT_EQ(ListFile("/x/TEMP", 3), "/x/TEMP/M1_STEEL.lst");
    EXPECT_EQ(ListFile("/x/TEMP", 6), "");
}

TEST(SteelListTexts, KindNamesDimensionNamesAndHeadingsAgree) {
    const char* kinds[] = {"Ｈ型鋼", "ＢＯＸ", "鋼管", "溝型鋼", "リップ溝型鋼", "不等辺山型鋼"};
    const char* headings[] = {"H, B, t1, t2, r", "A, B, r, t", "D, t", "H, B, t1, t2, r1, r2", "H, A, C, t",
                              "A, B, t, r1, r2"};
    for (int k = 0; k < kSectionKinds; ++k) {
        EXPECT_STREQ(SectionKindName(k), kinds[k]);
        ASSERT_NE(SectionListHeading(k), nullptr);
        EXPECT_STREQ(SectionListHeading(k), headings[k]);
        // The heading is the kind's dimension names in their order.
        std::string joined;
        for (int i = 0; i < SectionDimensionCount(k); ++i) {
            // This has to be an ASSERT: building the std::string below from a null name would be
            // undefined.
            ASSERT_NE(SectionDimensionName(k, i), nullptr) << k << " " << i;
            // For kind 2 the first pass gives "D" and the second adds ", t", which makes "D, t",
            // the heading of the pipe list.
            joined += (i ? ", " : "") + std::string(SectionDimensionName(k, i));
        }
        EXPECT_EQ(joined, headings[k]);
        // The index equal to the count is one past the last dimension and gives null, as -1 does.
        EXPECT_EQ(SectionDimensionName(k, SectionDimensionCount(k)), nullptr);
        EXPECT_EQ(SectionDimensionName(k, -1), nullptr);
    }
    EXPECT_EQ(SectionKindName(6), nullptr);
    EXPECT_EQ(SectionListHeading(-1), nullptr);
    EXPECT_EQ(SectionDimensionName(6, 0), nullptr);
}

TEST(SteelListTexts, MainDimensionsMustBeAboveZeroFilletsMayBeZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        int kind;
        std::vector<double> values;
        bool ok;
    } cases[] = {
        {0, {300, 150, 6.5, 9, 13}, true},
        {0, {300, 150, 6.5, 9, 0}, true},   // r may be 0
        {0, {300, 150, 6.5, 0, 13}, false},  // t2
        {0, {-300, 150, 6.5, 9, 13}, false},
        {1, {200, 200, 18, 9}, true},
        {1, {200, 200, 0, 9}, false},  // the box's r is a main dimension
        {2, {101.6, 4.2}, true},
        {2, {101.6, 0}, false},
        {3, {150, 75, 6.5, 10, 0, 0}, true},
        {3, {150, 75, 6.5, 0, 10, 5}, false},
        {4, {100, 50, 20, 2.3}, true},
        {4, {100, 50, 0, 2.3}, false},  // the lip, like the others
        {5, {90, 75, 9, 0, 0}, true},
        {5, {90, 0, 9, 8.5, 6}, false},
        {5, {90, 75, 9, nan, 6}, false},  // a fillet that is not a number
        {6, {1, 1, 1, 1, 1}, false},
    };
    for (const auto& c : cases) {
        // The unused tail is 0 and must not cause a refusal: a pipe of {101.6, 4.2} is accepted
        // with eight zeros behind it. Kind 6 is refused although every value given is above 0.
        double v[kSectionValues] = {};
        for (size_t i = 0; i < c.values.size(); ++i) v[i] = c.values[i];
        EXPECT_EQ(SectionDimensionsAccepted(c.kind, v), c.ok)
            << "kind " << c.kind << " " << testing::PrintToString(c.values);
    }
}

TEST(SteelListTexts, FormatWritesTheKindsDimensionsWithOneDecimal) {
    // Values past the kind's count are dropped, so the two 7s of kind 0 do not show. Whole numbers
    // lose their decimal and 0.04 becomes "0". 6.25 is an exact tie in binary and has to go up to
    // 6.3, where printf with "%.1f" would commonly give the even 6.2. The negative row passes
    // because the rule on main dimensions is not applied here. Six values of 1e15 would take 18
    // characters each, 108 together.
    const struct {
        int kind;
        std::vector<double> values;
        bool ok;
        const char* text;
    } cases[] = {
        {0, {300, 150, 6.5, 9, 13, 7, 7}, true, "300  150  6.5  9  13  "},
        {2, {101.6, 6.25, 99}, true, "101.6  6.3  "},
        {3, {150, 75, 6.5, 10, 10, 5}, true, "150  75  6.5  10  10  5  "},
        {0, {0, -2.5, 0.04, 0, 0}, true, "0  -2.5  0  0  0  "},
        // A huge value would run the text past its buffer: refused, empty.
        {0, {1e300, 1, 1, 1, 1}, false, ""},
        {3, {1e15, 1e15, 1e15, 1e15, 1e15, 1e15}, false, ""},
        {6, {1, 2}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double v[kSectionValues] = {};
        for (size_t i = 0; i < c.values.size(); ++i) v[i] = c.values[i];
        // The eight extra bytes and the fill of 'x' show a write past kEntryTextBytes. The fill
        // also means that a refused entry has to end in a real empty string, not in leftover text.
        char text[kEntryTextBytes + 8];
        std::memset(text, 'x', sizeof text);
        EXPECT_EQ(FormatSectionEntry(c.kind, v, text), c.ok);
        EXPECT_STREQ(text, c.text);
        for (size_t i = kEntryTextBytes; i < sizeof text; ++i) EXPECT_EQ(text[i], 'x');
    }
}

TEST(SteelListTexts, ParseReadsEachValueEndedByTwoBlanksInSinglePrecision) {
    // Two blanks end a value, not merely separate it: in "101.6  6  7" the 7 has none after it, so
    // it is left out and the text still counts as good.
    const struct {
        const char* text;
        bool ok;
        std::vector<double> values;
    } cases[] = {
        {"300  150  6.5  9  13  ", true, {300, 150, 6.5, 9, 13}},
        {"6.3  ", true, {static_cast<double>(6.3f)}},
        // What follows the last pair of blanks is not read.
        {"101.6  6  7", true, {static_cast<double>(101.6f), 6}},
        {"", true, {}},
        {"1  2  3  4  5  6  7  8  9  10  ", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // Eleven values do not fit a record.
        {"1  2  3  4  5  6  7  8  9  10  11  ", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double v[kSectionValues];
        // The 77s prove that the parser sets all the values itself: those the text does not give
        // become 0, and the refused text of eleven values leaves ten zeros, not the first ten
        // numbers.
        for (double& x : v) x = 77;
        EXPECT_EQ(ParseSectionEntry(c.text, v), c.ok);
        for (int i = 0; i < kSectionValues; ++i) {
            const double want = i < static_cast<int>(c.values.size()) ? c.values[i] : 0.0;
            EXPECT_EQ(v[i], want) << "value " << i;
        }
    }
    double v[kSectionValues];
    ASSERT_TRUE(ParseSectionEntry("6.3  ", v));
    // The nearest single to 6.3, widened to double, is written out here so that the check does not
    // rest on the same cast as the table above.
    EXPECT_NEAR(v[0], 6.300000190734863, 1e-15);
}

TEST_F(SteelListFiles, AWorkingCopyReadsBackAndCommitsOverItsList) {
    const std::string work = ListFile(temp_, 0);
    ASSERT_TRUE(WriteWorkingCopy(work, {"300  150  6.5  9  13  ", "200  100  5.5  8  8  "}));
    // Four bytes of count and two whole records: the file stores all ten values of an entry, not
    // just the five of an H section.
    EXPECT_EQ(FileBytes(work).size(), 4 + 2 * kRecordBytes);
    std::vector<SectionRecord> read;
    ASSERT_TRUE(ReadSectionList(work, &read));
    ASSERT_EQ(read.size(), 2u);
    const double first[kSectionValues] = {300, 150, 6.5, 9, 13, 0, 0, 0, 0, 0};
    // The bytes are compared over the full record, so the five unused values must be plain zeros
    // too. The values typed here are exact in single precision, which is why they equal the
    // doubles.
    EXPECT_EQ(std::memcmp(read[0].values, first, kRecordBytes), 0);
    EXPECT_EQ(read[1].values[3], 8.0);

    // An empty list is written with count 0 and reads back empty.
    const std::string empty = ListFile(temp_, 2);
    ASSERT_TRUE(WriteWorkingCopy(empty, {}));
    EXPECT_EQ(FileBytes(empty), ListImage(0, {}));

    // A kind without a working copy keeps its list byte for byte.
    const std::vector<unsigned char> box = ListImage(1, {Record({100, 100, 6, 1.25})});
    Put(ListFile(data_, 1), box);
    // The bytes are taken before the commit, since the commit removes the working copy once its
    // list is written.
    const std::vector<unsigned char> wanted = FileBytes(work);
    // CommitLists returns the kinds it could not save, so an empty result means that every copy
    // found was taken.
    EXPECT_TRUE(CommitLists(temp_, data_).empty());
    EXPECT_EQ(FileBytes(ListFile(data_, 0)), wanted);
    EXPECT_EQ(FileBytes(ListFile(data_, 2)), ListImage(0, {}));
    EXPECT_EQ(FileBytes(ListFile(data_, 1)), box);
    EXPECT_FALSE(FileExists(work.c_str()));
    EXPECT_FALSE(FileExists(empty.c_str()));
}

TEST_F(SteelListFiles, DamagedListsReadAsNoList) {
    const SectionRecord r = Record({300, 150, 6.5, 9, 13});
    std::vector<unsigned char> short_record = ListImage(1, {r});
    short_record.pop_back();
    // The count must be covered by the bytes behind it, but bytes beyond the count do no harm, as
    // the count 0 row shows. INT32_MAX records of 80 bytes come to far more than 32 bits hold, so
    // that row also covers a size that would wrap in int arithmetic.
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        bool ok;
        size_t records;
    } cases[] = {
        {"one record", ListImage(1, {r}), true, 1},
        {"count 0", ListImage(0, {}), true, 0},
        {"count 0 with more bytes", ListImage(0, {r}), true, 0},
        {"count too large", ListImage(2, {r}), false, 0},
        {"huge count", ListImage(INT32_MAX, {r}), false, 0},
        {"negative count", ListImage(-1, {r}), false, 0},
        {"short record", short_record, false, 0},
        {"shorter than a count", {1, 0}, false, 0},
        {"empty file", {}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ListFile(data_, 0);
        Put(path, c.bytes);
        // The vector starts with three records, so a good read has to replace them and a refused
        // one has to empty it.
        std::vector<SectionRecord> read(3);
        EXPECT_EQ(ReadSectionList(path, &read), c.ok);
        EXPECT_EQ(read.size(), c.records);
    }
    std::vector<SectionRecord> read(3);
    // Kind 4 was never written here: a missing file gives the same answer as a damaged one.
    EXPECT_FALSE(ReadSectionList(ListFile(data_, 4), &read));
    EXPECT_TRUE(read.empty());
}

TEST_F(SteelListFiles, AListTextOfElevenValuesWritesNoWorkingCopy) {
    const std::string work = ListFile(temp_, 3);
    ASSERT_TRUE(WriteWorkingCopy(work, {"150  75  6.5  10  10  5  "}));
    const std::vector<unsigned char> before = FileBytes(work);
    // The first text is good and the second is not. The whole list is refused, and the copy on
    // disk keeps its old bytes, not just the good entry.
    EXPECT_FALSE(WriteWorkingCopy(work, {"150  75  6.5  10  10  5  ", "1  2  3  4  5  6  7  8  9  10  11  "}));
    EXPECT_EQ(FileBytes(work), before);
}

TEST_F(SteelListFiles, PresetsOfEightyFiniteBytesAloneAreRead) {
    const std::string path = data_ + "/H_STEEL.dat";
    const double written[kSectionValues] = {300, 150, 6.5, 9, 13, 0, 0, 0, 0, 0};
    ASSERT_TRUE(WritePreset(path, written));
    // A preset is one bare record with no count in front, so its exact size is the only check on
    // its length.
    EXPECT_EQ(FileBytes(path).size(), kRecordBytes);
    double read[kSectionValues] = {};
    ASSERT_TRUE(ReadPreset(path, read));
    EXPECT_EQ(std::memcmp(read, written, kRecordBytes), 0);

    const std::vector<unsigned char> good = FileBytes(path);
    // Works on a copy of the good bytes, so each damaged file differs from it in one value. The
    // index runs from 0 to 9.
    auto with_value = [&](int index, double value) {
        std::vector<unsigned char> b = good;
        std::memcpy(b.data() + index * sizeof(double), &value, sizeof value);
        return b;
    };
    std::vector<unsigned char> longer = good;
    longer.push_back(0);
    // The short file lacks one whole double and the long one has a single byte too many. The
    // infinity sits in the last value, which an H section does not use, so all ten must be finite.
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } damaged[] = {
        {"short", std::vector<unsigned char>(good.begin(), good.end() - 8)},
        {"long", longer},
        {"empty", {}},
        {"NaN", with_value(2, std::numeric_limits<double>::quiet_NaN())},
        {"infinite", with_value(9, std::numeric_limits<double>::infinity())},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        Put(path, c.bytes);
        double values[kSectionValues];
        // A refused preset leaves the caller's values as they were, the 5s here, unlike
        // ReadSectionList, which empties its vector on failure.
        for (double& v : values) v = 5;
        EXPECT_FALSE(ReadPreset(path, values));
        for (double v : values) EXPECT_EQ(v, 5.0);
    }
    double values[kSectionValues] = {};
    EXPECT_FALSE(ReadPreset(data_ + "/L_STEEL.dat", values));
}

TEST_F(SteelListFiles, AWorkingCopyItsListCannotTakeIsKept) {
    // The box list is marked read-only; the H list takes its copy.
    const std::vector<unsigned char> box = ListImage(0, {});
    Put(ListFile(data_, 1), box);
    // Only the file is marked; its folder stays writable. A commit that put a new file in place by
    // a plain rename would get past the mark and fail this test. File modes do not bind root, so
    // the outcome may differ when the tests run as root.
    ASSERT_EQ(chmod(ListFile(data_, 1).c_str(), 0444), 0);
    ASSERT_TRUE(WriteWorkingCopy(ListFile(temp_, 0), {"300  150  6.5  9  13  "}));
    ASSERT_TRUE(WriteWorkingCopy(ListFile(temp_, 1), {"100  100  6  9  "}));
    const std::vector<unsigned char> edits = FileBytes(ListFile(temp_, 1));

    // The kinds are committed independently: the box is reported by its number while the H copy is
    // saved and removed.
    EXPECT_EQ(CommitLists(temp_, data_), std::vector<int>{1});
    EXPECT_FALSE(FileExists(ListFile(temp_, 0).c_str()));
    EXPECT_EQ(FileBytes(ListFile(data_, 1)), box);
    EXPECT_EQ(FileBytes(ListFile(temp_, 1)), edits);

    // The sweep after the commit leaves the unsaved copy; a plain sweep
    // (cancel) takes every copy, missing ones no error.
    DeleteWorkFiles(temp_, {1});
    EXPECT_TRUE(FileExists(ListFile(temp_, 1).c_str()));
    DeleteWorkFiles(temp_);
    EXPECT_FALSE(FileExists(ListFile(temp_, 1).c_str()));
}

}  // namespace
