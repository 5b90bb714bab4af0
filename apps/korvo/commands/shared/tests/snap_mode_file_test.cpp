// The snap switches file: only a file of exactly one record is taken, every
// other length leaves the switches as they were; a write replaces the whole
// file and says when it cannot be done.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "listcommon/test_drawing.h"
#include "snap_mode_file.h"

namespace {

std::string Folder() { return listcommon::testing::TestFolder("snap_mode_file"); }

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WriteBytes(const std::string& name, const std::string& bytes) {
    const std::string path = Folder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string BytesOf(const B_SNAP& snap) { return std::string(reinterpret_cast<const char*>(&snap), sizeof snap); }

// Switches no file case gives, so a kept record shows.
B_SNAP Before() {
    B_SNAP snap{};
    snap.midpoint = 1;
    snap.on_figure = 1;
    return snap;
}

struct ReadCase {
    const char* name;
    std::string bytes;  // the file; "missing" makes none
    SnapFileRead result;
    std::string switches;  // the five switches after the read
};

TEST(SnapModeFile, TakesOnlyAFileOfExactlyOneRecord) {
    const std::string kept = BytesOf(Before());
    const ReadCase cases[] = {
        {"crossings_and_ends", std::string("\1\0\0\1\0", 5), SnapFileRead::kRead, std::string("\1\0\0\1\0", 5)},
        {"all_on", std::string("\1\1\1\1\1", 5), SnapFileRead::kRead, std::string("\1\1\1\1\1", 5)},
        {"all_off", std::string(5, '\0'), SnapFileRead::kRead, std::string(5, '\0')},
        {"empty", "", SnapFileRead::kDamaged, kept},
        {"short", std::string("\1\1\1\1", 4), SnapFileRead::kDamaged, kept},
        {"one_byte_over", std::string("\1\1\1\1\1\1", 6), SnapFileRead::kDamaged, kept},
        {"another_file", std::string(4096, '\1'), SnapFileRead::kDamaged, kept},
        {"missing", "missing", SnapFileRead::kMissing, kept},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            c.bytes == "missing" ? Folder() + "/none/snap_mode.dat" : WriteBytes(std::string(c.name) + ".dat", c.bytes);
        B_SNAP snap = Before();
        EXPECT_EQ(snap_mode::Read(path, &snap), c.result);
        EXPECT_EQ(BytesOf(snap), c.switches);
    }
    B_SNAP snap = Before();
    EXPECT_EQ(snap_mode::Read("", &snap), SnapFileRead::kMissing);
    EXPECT_EQ(BytesOf(snap), kept);
}

// A write over a longer file leaves exactly the five switches, which read
// back as written.
TEST(SnapModeFile, AWriteReplacesTheWholeFile) {
    const std::string path = WriteBytes("written.dat", std::string(100, '\7'));
    B_SNAP snap{};
    snap.centre = 1;
    snap.end = 1;
    ASSERT_TRUE(snap_mode::Write(path, snap));
    EXPECT_EQ(Slurp(path), std::string("\0\0\1\1\0", 5));
    B_SNAP read = Before();
    ASSERT_EQ(snap_mode::Read(path, &read), SnapFileRead::kRead);
    EXPECT_EQ(BytesOf(read), BytesOf(snap));
}

TEST(SnapModeFile, AWriteThatFailsSaysSo) {
    const std::string folder = Folder() + "/no such folder";
    EXPECT_FALSE(snap_mode::Write(folder + "/snap_mode.dat", Before()));
    EXPECT_FALSE(std::ifstream(folder + "/snap_mode.dat").good());
    EXPECT_FALSE(snap_mode::Write("", Before()));
}

}  // namespace
