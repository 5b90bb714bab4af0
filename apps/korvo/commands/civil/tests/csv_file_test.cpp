// The CSV writer: cells that would break a line or a column quoted, the
// expected CP932 bytes with CR LF, and a target that cannot be written
// named with the old file kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "civil/csv_file.h"

namespace {

// A comma, a quote, a CR or an LF each cause quoting, even at the end of the cell, and inner
// quotes are doubled. Other text comes back byte for byte, the empty cell included.
TEST(CsvCells, CellsThatWouldBreakARowAreQuoted) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"No.1", "No.1"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"cr\r", "\"cr\r\""},
        {"lf\n", "\"lf\n\""},
        {"ソ表", "ソ表"},       // trail bytes 0x5C stay as they are
        {"ソ,", "\"ソ,\""},
    };
    for (const auto& c : cases) EXPECT_EQ(CCsvFile::Cell(c.text), c.written) << c.text;
}

TEST(CsvText, TheSurveyTableInCp932WithCrLf) {
    // Without rows the text is still the header line with its CR LF. The bytes are written as
    // escapes so that the check does not hang on this source's own encoding.
    EXPECT_EQ(CCsvFile::Text(civil_csv::kSurveyHeader, {}),
              "\x91\xaa\x93\x5f\x96\xbc,\x82\x77\x8d\xc0\x95\x57,\x82\x78\x8d\xc0\x95\x57,\x95\x57\x8d\x82\r\n");
    // The last cell is empty, so its row ends in a comma and keeps two columns.
    EXPECT_EQ(CCsvFile::Text({"a", "b"}, {{"1", "2"}, {"x,y", ""}}), "a,b\r\n1,2\r\n\"x,y\",\r\n");
}

class CsvFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this must be a writable array.
        char pattern[] = "/tmp/csv_file_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    static std::string Bytes(const std::string& path) {
        // Binary mode keeps each CR LF as it is on disk.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string dir_;
};

TEST_F(CsvFiles, AFileIsMadeAnewWhole) {
    const std::string path = dir_ + "/points.csv";
    // The temporary stream closes at the end of the statement, before Write opens the path. The
    // old text is longer than the new, so a file that was not cut would show a tail.
    std::ofstream(path, std::ios::binary) << "an older and much longer file\r\n\r\n\r\n";
    const CsvWrite write = CCsvFile::Write(path, civil_csv::kCrossSectionHeader, {{"CL", "0.000", "12.5"}});
    ASSERT_TRUE(write.ok) << write.error;
    EXPECT_EQ(Bytes(path), CCsvFile::Text(civil_csv::kCrossSectionHeader, {{"CL", "0.000", "12.5"}}));
    // One entry means that no helper file stays beside the result.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(CsvFiles, ATargetThatCannotBeWrittenIsNamedAndNothingIsLeft) {
    // A directory already holds the first target's name; the second target's parent does not
    // exist.
    const std::string folder = dir_ + "/taken.csv";
    std::filesystem::create_directory(folder);
    for (const std::string& path : {folder, dir_ + "/no such folder/out.csv"}) {
        const CsvWrite write = CCsvFile::Write(path, civil_csv::kSurveyHeader, {{"P", "1", "2", "3"}});
        EXPECT_FALSE(write.ok) << path;
        EXPECT_NE(write.error.find(path), std::string::npos) << write.error;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Only the directory made above remains, so the missing parent was not created either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

}  // namespace
