// The pattern dialogs' settings files: their lengths, the defaults a new
// home starts from, the round trip, and the files refused whole (short,
// long, an index past its list, a number that is not finite).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "hatch/hatch_pattern_files.h"

using hatch_files::FileRead;
using hatch_files::PatternFile;
using hatch_files::Values;

namespace {

std::string TempPath(const char* name) { return ::testing::TempDir() + "hatch_files_" + name; }

// An empty vector still leaves a file of length zero, which the "empty" case needs. A failed
// assertion ends only this helper, and the calling test runs on.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) {
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    }
    std::fclose(f);
}

// The expected name and length on disk of one settings file, written out by hand so that a changed
// layout shows as a failure.
struct FileCase {
    PatternFile file;
    const char* name;
    size_t bytes;
};

// Lengths are sums of 4-byte integers and 8-byte doubles with no padding: p_nline.dat is 4 + 3 x 8
// + 4 = 32, and p_point.dat is 4 x 8 + 2 x 4 = 40.
const FileCase kFiles[] = {
    {PatternFile::kSingle, "p_single.dat", 20},  {PatternFile::kCross, "p_cross.dat", 36},
    {PatternFile::kNLine, "p_nline.dat", 32},    {PatternFile::kBrick, "p_mezi.dat", 44},
    {PatternFile::kCircle, "p_cirl.dat", 36},    {PatternFile::kPoint, "p_point.dat", 40},
    {PatternFile::kMixed, "p_mixed.dat", 24},    {PatternFile::kRubble, "p_wari.dat", 36},
    {PatternFile::kZigzag, "p_zigu.dat", 4},     {PatternFile::kGround, "p_tiban.dat", 4},
    {PatternFile::kInsulation, "p_dan2.dat", 4}, {PatternFile::kSymbol, "hch_symbol.dat", 8},
};

TEST(HatchPatternFiles, EachFileHasItsNameLengthAndSoundDefaults) {
    for (const FileCase& c : kFiles) {
        const auto& layout = hatch_files::Layout(c.file);
        EXPECT_STREQ(layout.file, c.name);
        EXPECT_EQ(layout.Bytes(), c.bytes) << c.name;
        EXPECT_TRUE(hatch_files::Sound(c.file, hatch_files::Defaults(c.file))) << c.name;
        // The length the layout reports and the length really encoded are checked apart, so the
        // two cannot drift from each other unseen.
        EXPECT_EQ(hatch_files::Encode(c.file, hatch_files::Defaults(c.file)).size(), c.bytes) << c.name;
    }
}

TEST(HatchPatternFiles, FieldsLieWhereTheFileLayoutPutsThem) {
    // p_nline.dat: int count at 0, three doubles from 4, the size flag at 28.
    const Values v = {7, 30, 2.5, 0.5, 1};
    const std::vector<uint8_t> bytes = hatch_files::Encode(PatternFile::kNLine, v);
    int32_t count = 0, mode = 0;
    double pitch1 = 0;
    // The values are copied out by offset, as the doubles start at 4 and are not aligned. 2.5 is
    // the second double, so it lies at 4 + 8 = 12.
    std::memcpy(&count, bytes.data(), 4);
    std::memcpy(&pitch1, bytes.data() + 12, 8);
    std::memcpy(&mode, bytes.data() + 28, 4);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(pitch1, 2.5);
    EXPECT_EQ(mode, 1);
    // p_point.dat: the shape index at 32.
    const std::vector<uint8_t> point = hatch_files::Encode(PatternFile::kPoint, {10, 1, 2, 3, 6, 0});
    // Four doubles fill the first 32 bytes. The shape 6 is the highest index accepted; 7 is
    // refused as past the list in a later test.
    int32_t shape = 0;
    std::memcpy(&shape, point.data() + 32, 4);
    EXPECT_EQ(shape, 6);
}

TEST(HatchPatternFiles, RoundTripKeepsEveryValue) {
    for (const FileCase& c : kFiles) {
        Values v = hatch_files::Defaults(c.file);
        // Each field changed, staying sound.
        for (size_t i = 0; i < v.size(); ++i) {
            const auto& f = hatch_files::Layout(c.file).fields[i];
            // A field with a list takes its last index, since adding one could step past the end:
            // a list of 7 gives 6. Other fields just grow by one.
            v[i] = f.items != 0 ? f.items - 1 : v[i] + 1;
        }
        const std::string path = TempPath(c.name);
        ASSERT_TRUE(hatch_files::Write(c.file, path, v)) << c.name;
        // Starts at a result the test does not expect, so a Read that leaves it untouched fails
        // the check below.
        FileRead how = FileRead::kMissing;
        EXPECT_EQ(hatch_files::Read(c.file, path, &how), v) << c.name;
        EXPECT_EQ(how, FileRead::kRead) << c.name;
        std::remove(path.c_str());
    }
}

TEST(HatchPatternFiles, FilesNotWholeOrNotSoundGiveTheDefaults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        PatternFile file;
        std::vector<uint8_t> bytes;
        FileRead how;
    };
    // A record of 40 bytes whose values are all in range. The short case keeps 36 of them, losing
    // the last integer, and the long case adds a single byte.
    const std::vector<uint8_t> point = hatch_files::Encode(PatternFile::kPoint, {0, 1, 2, 3, 4, 1});
    std::vector<uint8_t> longer = point;
    longer.push_back(0);
    // The later rows have the right length and one bad value each, so the refusal comes from
    // checking the values and not the size.
    const Case cases[] = {
        {"short", PatternFile::kPoint, std::vector<uint8_t>(point.begin(), point.begin() + 36), FileRead::kDamaged},
        {"empty", PatternFile::kPoint, {}, FileRead::kDamaged},
        {"long", PatternFile::kPoint, longer, FileRead::kDamaged},
        {"shape past the list", PatternFile::kPoint, hatch_files::Encode(PatternFile::kPoint, {0, 1, 2, 3, 7, 1}),
         FileRead::kDamaged},
        {"negative line kind", PatternFile::kMixed, hatch_files::Encode(PatternFile::kMixed, {0, 3, -1, 1}),
         FileRead::kDamaged},
        {"size flag 2", PatternFile::kSingle, hatch_files::Encode(PatternFile::kSingle, {0, 3, 2}), FileRead::kDamaged},
        {"not a number", PatternFile::kCross, hatch_files::Encode(PatternFile::kCross, {nan, 0, 3, 3, 1}),
         FileRead::kDamaged},
    };
    for (const Case& c : cases) {
        const std::string path = TempPath("damaged");
        WriteBytes(path, c.bytes);
        FileRead how = FileRead::kRead;
        // One bad field gives up the whole file: the good values beside it are not kept, and every
        // field falls back to its default.
        EXPECT_EQ(hatch_files::Read(c.file, path, &how), hatch_files::Defaults(c.file)) << c.what;
        EXPECT_EQ(how, c.how) << c.what;
        std::remove(path.c_str());
    }
    FileRead how = FileRead::kRead;
    // A missing file gives the defaults as a damaged one does; only the reason tells the two
    // apart.
    EXPECT_EQ(hatch_files::Read(PatternFile::kSymbol, TempPath("none"), &how), Values{1.0});
    EXPECT_EQ(how, FileRead::kMissing);
}

TEST(HatchPatternFiles, FourLineFileRoundTripAndRefusals) {
    const std::string path = TempPath("hch_4line.dat");
    // The four-line file has its own reader and writer. ReadFourLine returns the reason and fills
    // the record through a pointer, the other way round from Read.
    hatch_files::FOUR_LINE_FILE record = hatch_files::FourLineDefaults();
    record.flag = 0;
    // A negative pitch is a sound value here and must come back with its sign.
    record.block.sets[2].pitch = -1.5f;
    record.block.sets[3].colour = 0x123456;
    ASSERT_TRUE(hatch_files::WriteFourLine(path, record));
    hatch_files::FOUR_LINE_FILE read{};
    ASSERT_EQ(hatch_files::ReadFourLine(path, &read), FileRead::kRead);
    // Compares every byte of the record, so fields this test never sets are covered as well.
    EXPECT_EQ(std::memcmp(&read, &record, sizeof read), 0);

    std::vector<uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    // One byte short of a full record is enough to be refused.
    WriteBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end() - 1));
    EXPECT_EQ(hatch_files::ReadFourLine(path, &read), FileRead::kDamaged);
    // The file has its full length again, so only the flag can cause this refusal. The bytes must
    // be copied anew, as they still hold the flag of 0.
    record.flag = 2;
    std::memcpy(bytes.data(), &record, sizeof record);
    WriteBytes(path, bytes);
    EXPECT_EQ(hatch_files::ReadFourLine(path, &read), FileRead::kDamaged);
    std::remove(path.c_str());
    EXPECT_EQ(hatch_files::ReadFourLine(path, &read), FileRead::kMissing);
}

}  // namespace
