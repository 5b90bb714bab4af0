// "DATA\EDGFRM.DAT": a record written is read back byte for byte; a file of
// another length or with a field out of range leaves the caller's values;
// the new home's file is one the reader takes.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include "dimension/edge_frame_file.h"
#include "listcommon/test_drawing.h"

namespace {

std::string Folder() { return listcommon::testing::TestFolder("edge_frame_file"); }

// Writes raw bytes without going through edge_frame::Write, so a case can store any record or
// length. Truncation removes what a longer earlier file held, and the temporary stream closes at
// the end of the statement, so the bytes are there before the next read.
void Spill(const std::string& path, const void* bytes, size_t count) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
}

// What the caller holds before a read. It differs from every record the cases put in a file, so a
// refused read that touched even one field is noticed.
EDGE_FRAME Marker() { return EDGE_FRAME{9, 2, 7.0, 7.0, 0}; }

// Comparing bytes is sound because the record has no padding: three single bytes and two doubles
// make its 19 bytes.
bool SameBytes(const EDGE_FRAME& a, const EDGE_FRAME& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(EdgeFrameFile, WrittenRecordReadsBackWhole) {
    const std::string path = Folder() + "/round.dat";
    const EDGE_FRAME written{11, 2, 3.25, 0.75, 0};
    ASSERT_TRUE(edge_frame::Write(path, written));
    // Opening at the end makes tellg give the file's length.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    EXPECT_EQ(static_cast<long>(in.tellg()), 19);
    EDGE_FRAME read = Marker();
    ASSERT_EQ(edge_frame::Read(path, &read), EdgeFrameRead::kRead);
    EXPECT_TRUE(SameBytes(read, written));
}

TEST(EdgeFrameFile, UnsoundFilesLeaveTheValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each row departs from the sound record {6, 1, 2.5, 1.0, 1} in a single field, so the refusal
    // can be put down to that field alone.
    struct Case {
        const char* what;
        EDGE_FRAME record;
    } cases[] = {
        {"kind 0", {0, 1, 2.5, 1.0, 1}},
        {"kind 12", {12, 1, 2.5, 1.0, 1}},
        {"direction 0", {6, 0, 2.5, 1.0, 1}},
        {"direction 3", {6, 3, 2.5, 1.0, 1}},
        {"size 0", {6, 1, 0.0, 1.0, 1}},
        {"negative size", {6, 1, -2.5, 1.0, 1}},
        {"size not a number", {6, 1, nan, 1.0, 1}},
        {"dot size infinite", {6, 1, 2.5, inf, 1}},
        {"dot size 0", {6, 1, 2.5, 0.0, 1}},
        {"switch 2", {6, 1, 2.5, 1.0, 2}},
    };
    const std::string path = Folder() + "/unsound.dat";
    for (const Case& c : cases) {
        Spill(path, &c.record, sizeof c.record);
        EDGE_FRAME read = Marker();
        EXPECT_EQ(edge_frame::Read(path, &read), EdgeFrameRead::kDamaged) << c.what;
        EXPECT_TRUE(SameBytes(read, Marker())) << c.what;
    }
    // Kinds 1 and 11 are the ends of the list and are taken.
    for (uint8_t kind : {uint8_t{1}, uint8_t{11}}) {
        // Direction 2 is used here too, so the upper end of that range is shown to be accepted.
        const EDGE_FRAME edge{kind, 2, 2.5, 1.0, 1};
        Spill(path, &edge, sizeof edge);
        EDGE_FRAME read = Marker();
        EXPECT_EQ(edge_frame::Read(path, &read), EdgeFrameRead::kRead) << int{kind};
    }
}

TEST(EdgeFrameFile, OnlyNineteenBytesAreARecord) {
    const EDGE_FRAME sound = edge_frame::DefaultRecord();
    // One byte longer than a record, so the 20-byte case is a complete sound record with a zero
    // after it. The contents are never at fault here, only the length.
    char bytes[20] = {};
    std::memcpy(bytes, &sound, sizeof sound);
    const std::string path = Folder() + "/length.dat";
    for (size_t length : {size_t{0}, size_t{18}, size_t{20}}) {
        Spill(path, bytes, length);
        EDGE_FRAME read = Marker();
        EXPECT_EQ(edge_frame::Read(path, &read), EdgeFrameRead::kDamaged) << length;
        EXPECT_TRUE(SameBytes(read, Marker())) << length;
    }
    EDGE_FRAME read = Marker();
    // An absent file is reported apart from a damaged one, but leaves the caller's values alone
    // just the same.
    EXPECT_EQ(edge_frame::Read(Folder() + "/none.dat", &read), EdgeFrameRead::kMissing);
    EXPECT_TRUE(SameBytes(read, Marker()));
}

// The two sizes live in the settings between the file's read and write.
TEST(EdgeFrameFile, SizesGoThroughTheSettings) {
    B_MODE mode{};
    edge_frame::ApplySizes(EDGE_FRAME{7, 1, 3.5, 0.5, 1}, &mode);
    const double size = mode.dim_size[1], dot = mode.dim_size[2];
    EXPECT_EQ(size, 3.5);
    EXPECT_EQ(dot, 0.5);
    // Only the general size changes between the two calls, so the record made next must hold the
    // new 4.0 beside the 0.5 that came from the first one.
    mode.dim_size[1] = 4.0;
    // Kind, direction and switch come from the arguments; the settings supply just the two sizes.
    const EDGE_FRAME back = edge_frame::FromSettings(9, 2, mode, 0);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_TRUE(SameBytes(back, (EDGE_FRAME{9, 2, 4.0, 0.5, 0})));
}

TEST(EdgeFrameFile, NewHomeFileIsTaken) {
    EDGE_FRAME read = Marker();
    // The folder is fixed at compile time, and the file must already have been produced there.
    // Comparing it with DefaultRecord keeps the file and the built-in default from drifting apart.
    ASSERT_EQ(edge_frame::Read(std::string(KORVO_DEFAULTS_BUILD_DIR) + "/EDGFRM.DAT", &read), EdgeFrameRead::kRead);
    EXPECT_TRUE(SameBytes(read, edge_frame::DefaultRecord()));
    const int kind = read.arrow_kind, dir = read.arrow_dir;
    EXPECT_EQ(kind, 6);  // filled arrow
    EXPECT_EQ(dir, 1);   // inward
}

}  // namespace
