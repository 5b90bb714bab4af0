// The drawing-frame files: a record read from the defaults goes to both
// written files with its reserved bytes as they were, the date text from the
// three numbers, damaged and short files refused with the caller's record
// kept, the margins that leave no frame, and a write that cannot be done.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "listcommon/test_drawing.h"
#include "shared/frame_settings_file.h"

namespace {

std::string Folder() { return listcommon::testing::TestFolder("frame_settings"); }

// Binary mode and the stream-buffer iterators keep each byte, line ends and spaces included, so
// offsets in the result are file offsets. A file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WriteBytes(const std::string& name, const std::string& bytes) {
    const std::string path = Folder() + "/" + name;
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the path is handed to a reader. An earlier file of the same name is replaced.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The record's memory image, which the tests compare directly with file contents.
std::string BytesOf(const B_PFRAME& frame) { return std::string(reinterpret_cast<const char*>(&frame), sizeof frame); }

// A record as the shipped defaults might hold it, its reserved bytes and
// the fields no dialog shows filled with patterns.
B_PFRAME Defaults() {
    // Zeroed first, so the bytes after each short text are known and two calls give identical
    // images.
    B_PFRAME frame{};
    frame.update_flag = 1;
    frame.margin_left = frame.margin_right = frame.margin_top = frame.margin_bottom = 10;
    std::strcpy(frame.works_name, "工事");
    std::strcpy(frame.scale_text, "1/100");
    // The step of 7 runs through all 256 byte values, zero included, before repeating: 3, 10, 17
    // and so on, with i = 37 giving 262, stored as 6. A copy that stopped at a zero byte would
    // show.
    for (size_t i = 0; i < sizeof frame.reserved1; ++i) frame.reserved1[i] = static_cast<uint8_t>(i * 7 + 3);
    for (size_t i = 0; i < sizeof frame.reserved2; ++i) frame.reserved2[i] = static_cast<uint8_t>(0xA0 + i);
    frame.year = 2024;
    frame.month = 4;
    frame.day = 1;
    frame.layer = 3;
    frame.group = 5;
    frame.colour = 0x00FF00;
    frame.font = 1;
    // The highest width index that Read accepts; 10 is refused below.
    frame.width_index = 9;
    return frame;
}

TEST(FrameSettingsFile, CarriesTheReservedBytesIntoBothWrittenFiles) {
    const std::string defaults = WriteBytes("fig_frame.dat", BytesOf(Defaults()));
    B_PFRAME frame{};
    ASSERT_EQ(frame_settings::Read(defaults, &frame), FrameFileRead::kRead);
    // Sets the date text from the year, month and day, and stores the paper size in the record's
    // last eight bytes.
    frame_settings::FillConfirmed(&frame, 420, 297);
    const std::string hand_over = Folder() + "/hand_over.dat";
    ASSERT_TRUE(frame_settings::Write(hand_over, frame));
    // Overwrites the file the record was read from, so the expected bytes below come from a fresh
    // Defaults().
    ASSERT_TRUE(frame_settings::Write(defaults, frame));

    const std::string before = BytesOf(Defaults());
    for (const std::string& path : {hand_over, defaults}) {
        SCOPED_TRACE(path);
        const std::string written = Slurp(path);
        // Stops the test here on a wrong size, since the fixed offsets below would run past the
        // end of a shorter file.
        ASSERT_EQ(written.size(), 2886u);
        EXPECT_EQ(written.substr(1812, 1024), before.substr(1812, 1024));
        EXPECT_EQ(written.substr(2868, 10), before.substr(2868, 10));
        // 532 is the 4-byte flag, four 4-byte margins and two 256-byte texts.
        EXPECT_EQ(written.substr(0, 532), before.substr(0, 532)) << "flag, margins and texts before the date";
        // Resumes after the 256 bytes of the date text, 532 + 256 = 788, and runs up to the first
        // reserved block at 1812.
        EXPECT_EQ(written.substr(788, 1812 - 788), before.substr(788, 1812 - 788));
        EXPECT_EQ(written.substr(2836, 32), before.substr(2836, 32)) << "date numbers, layer, group, colour, font, width";
        EXPECT_STREQ(written.c_str() + 532, "2024/4/1");
        int32_t width = 0, height = 0;
        // Copied out because offset 2878 is not a multiple of four, so the number is not aligned.
        std::memcpy(&width, written.data() + 2878, sizeof width);
        std::memcpy(&height, written.data() + 2882, sizeof height);
        EXPECT_EQ(width, 420);
        EXPECT_EQ(height, 297);
    }
}

TEST(FrameSettingsFile, WritesTheDateWithoutLeadingZeros) {
    const struct {
        int32_t year, month, day;
        const char* text;
    } cases[] = {
        {2024, 4, 1, "2024/4/1"},
        {2026, 12, 31, "2026/12/31"},
        {0, 0, 0, "0/0/0"},
        {-1, 2147483647, 5, "-1/2147483647/5"},
    };
    for (const auto& c : cases) {
        B_PFRAME frame{};
        // Old text without an end, so anything FillConfirmed failed to clear would remain visible.
        std::memset(frame.date_text, 'x', sizeof frame.date_text);
        frame.year = c.year;
        frame.month = c.month;
        frame.day = c.day;
        frame_settings::FillConfirmed(&frame, 1, 2);
        EXPECT_STREQ(frame.date_text, c.text);
        EXPECT_EQ(frame.date_text[sizeof frame.date_text - 1], '\0') << "the rest of the field is cleared";
    }
}

// Files that may not be used, and a missing one: the caller's record stays.
TEST(FrameSettingsFile, RefusesShortLongAndDamagedFilesKeepingTheRecord) {
    const std::string sound = BytesOf(Defaults());
    // Overwrites bytes in place without changing the length, so these cases are judged by content
    // and not by size. At offset 20, 256 letters fill the whole works name, while 255 leave its
    // last byte, a zero, as the end.
    auto with = [&](size_t offset, const std::string& bytes) {
        std::string changed = sound;
        changed.replace(offset, bytes.size(), bytes);
        return changed;
    };
    auto number = [](int32_t value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); };
    // The pairs sit on either side of a limit: font 1023 passes and 1024 fails, width index 0
    // passes and -1 fails. The group has no such limit, so -7 is read.
    const struct {
        const char* name;
        std::string bytes;
        FrameFileRead result;
    } cases[] = {
        {"sound", sound, FrameFileRead::kRead},
        {"empty", "", FrameFileRead::kDamaged},
        {"one byte short", sound.substr(0, 2885), FrameFileRead::kDamaged},
        {"one byte over", sound + "x", FrameFileRead::kDamaged},
        {"works name without its end", with(20, std::string(256, 'A')), FrameFileRead::kDamaged},
        {"office name without its end", with(1556, std::string(256, 'A')), FrameFileRead::kDamaged},
        {"a text of 255 bytes", with(20, std::string(255, 'A')), FrameFileRead::kRead},
        {"width index 10", with(2864, number(10)), FrameFileRead::kDamaged},
        {"width index -1", with(2864, number(-1)), FrameFileRead::kDamaged},
        {"width index 0", with(2864, number(0)), FrameFileRead::kRead},
        {"a negative layer", with(2848, number(-1)), FrameFileRead::kDamaged},
        {"layer 1024", with(2848, number(1024)), FrameFileRead::kDamaged},
        {"font 1024", with(2860, number(1024)), FrameFileRead::kDamaged},
        {"font 1023", with(2860, number(1023)), FrameFileRead::kRead},
        {"any group", with(2852, number(-7)), FrameFileRead::kRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        B_PFRAME frame{};
        // A marker that a refused read must leave alone and a good read must replace.
        frame.margin_left = 77;
        EXPECT_EQ(frame_settings::Read(WriteBytes("case.dat", c.bytes), &frame), c.result);
        if (c.result == FrameFileRead::kRead) {
            EXPECT_EQ(BytesOf(frame), c.bytes);
        } else {
            // Copied to a local because the check macro binds a reference, which a field of a
            // packed record may not allow.
            const int32_t left = frame.margin_left;
            EXPECT_EQ(left, 77);
            // The first 20 bytes hold the flag and the margins with the marker; the other 2866
            // must still be zero.
            EXPECT_EQ(BytesOf(frame).substr(20), std::string(2866, '\0'));
        }
    }
    B_PFRAME frame{};
    EXPECT_EQ(frame_settings::Read(Folder() + "/missing.dat", &frame), FrameFileRead::kMissing);
    EXPECT_EQ(BytesOf(frame), std::string(2886, '\0'));
    // Against a drawing's own tables the layer and font must fit too.
    const B_PFRAME defaults = Defaults();
    // The two numbers are table sizes. Layer 3 and font 1 count from zero, so they need at least 4
    // layers and 2 fonts.
    EXPECT_TRUE(frame_settings::Sound(defaults, 4, 2));
    EXPECT_FALSE(frame_settings::Sound(defaults, 3, 2));
    EXPECT_FALSE(frame_settings::Sound(defaults, 4, 1));
}

TEST(FrameSettingsFile, MarginsMustLeaveAFrameInsideThePaper) {
    // The a pair is taken from the width 420 and the b pair from the height 297, and at least one
    // unit must remain: 209 + 210 = 419 fits, 210 + 210 = 420 does not. The two largest values
    // would wrap to -2 in a 32-bit sum and seem to fit.
    const struct {
        int32_t a1, a2, b1, b2;
        bool fits;
    } cases[] = {
        {10, 10, 10, 10, true},  {0, 0, 0, 0, true},     {209, 210, 0, 0, true}, {210, 210, 0, 0, false},
        {0, 0, 148, 149, false}, {0, 0, 148, 148, true}, {-1, 0, 0, 0, false},   {0, 0, 0, -1, false},
        {2147483647, 2147483647, 0, 0, false},
    };
    for (const auto& c : cases) {
        B_PFRAME frame{};
        frame.margin_left = c.a1;
        frame.margin_right = c.a2;
        frame.margin_top = c.b1;
        frame.margin_bottom = c.b2;
        EXPECT_EQ(frame_settings::MarginsFit(frame, 420, 297), c.fits) << c.a1 << " " << c.a2 << " " << c.b1 << " " << c.b2;
    }
}

// A file that cannot be written says so and leaves nothing behind.
TEST(FrameSettingsFile, AWriteThatFailsSaysSo) {
    // This folder is never created, so the file cannot be opened, and Write must not make the
    // folder itself.
    const std::string folder = Folder() + "/no such folder";
    EXPECT_FALSE(frame_settings::Write(folder + "/fig_frame.dat", Defaults()));
    EXPECT_FALSE(std::ifstream(folder + "/fig_frame.dat").good());
    EXPECT_FALSE(frame_settings::Write("", Defaults()));
}

}  // namespace
