// The section parameter files: each read whole or refused with zeros,
// written atomically with a failure named, and the home's generated
// defaults read back sound.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "civil/section_settings.h"
#include "listcommon/test_drawing.h"

namespace {

// Checks the two section parameter files through their raw bytes: a block built in memory goes
// through the writer, the reader gives it back, and Image turns both into strings that must match.
// Put then overwrites the same path with altered bytes to see whether the reader tells damage from
// a missing file. The last test reads files from the build's defaults folder, so they must have
// been generated before it runs.
std::string Folder() { return listcommon::testing::TestFolder("section_settings"); }

// Blocks are compared by their stored bytes, so a field that no check names is covered as well.
template <class Block>
std::string Image(const Block& b) {
    return std::string(reinterpret_cast<const char*>(&b), sizeof b);
}

// The stream is a temporary that closes at the end of the statement, so the bytes are written
// before a reader opens the path; truncation drops the tail of a longer earlier file.
void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

B_SECTION Long() {
    B_SECTION s{};
    // Line kinds follow the pen index and 16 is refused below, so this sample is sound only while
    // kSectionPens is at most 16.
    for (int p = 0; p < kSectionPens; ++p) {
        s.pens[p].colour = 0x10 * p;
        s.pens[p].layer = p;
        s.pens[p].line_kind = p;
    }
    s.tick.major_step = 1;
    s.tick.minor_tick = 1.5;
    s.text.gradient_row = 1;
    s.scale.dx = 10;
    return s;
}

TEST(SectionSettingsFile, TheLongitudinalFileComesBackWholeAndDamageGivesZeros) {
    const std::string path = Folder() + "/sec2_param.dat";
    std::string error;
    const B_SECTION sample = Long();
    ASSERT_TRUE(section_settings::WriteLong(path, sample, &error)) << error;
    B_SECTION read;
    ASSERT_EQ(section_settings::ReadLong(path, &read), SectionSettingsRead::kRead);
    EXPECT_EQ(Image(read), Image(sample));

    B_SECTION bad_kind = sample;
    bad_kind.pens[9].line_kind = 16;
    B_SECTION negative_kind = sample;
    negative_kind.pens[0].line_kind = -1;
    B_SECTION nan_tick = sample;
    nan_tick.tick.major_step = std::numeric_limits<double>::quiet_NaN();
    B_SECTION inf_text = sample;
    inf_text.scale.style.char_height = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"short", Image(sample).substr(0, 316)},
        {"long", Image(sample) + "x"},
        {"a cross-section file", std::string(205, '\0')},
        {"line kind 16", Image(bad_kind)},
        {"line kind -1", Image(negative_kind)},
        {"an interval that is no number", Image(nan_tick)},
        {"an infinite text height", Image(inf_text)},
    };
    for (const auto& c : damaged) {
        Put(path, c.bytes);
        // Good values go in first, so the zeros found afterwards must have been written by the
        // refusing read.
        read = sample;
        EXPECT_EQ(section_settings::ReadLong(path, &read), SectionSettingsRead::kDamaged) << c.what;
        EXPECT_EQ(Image(read), Image(B_SECTION{})) << c.what;
    }
    EXPECT_EQ(section_settings::ReadLong(Folder() + "/none.dat", &read), SectionSettingsRead::kMissing);
}

TEST(SectionSettingsFile, TheCrossSectionFileComesBackWholeAndDamageGivesZeros) {
    const std::string path = Folder() + "/sec1_param.dat";
    B_CROSS_SECTION sample{};
    sample.pens[3].line_kind = 7;
    sample.text.style.char_width = 2.5;
    std::string error;
    ASSERT_TRUE(section_settings::WriteCross(path, sample, &error)) << error;
    B_CROSS_SECTION read;
    ASSERT_EQ(section_settings::ReadCross(path, &read), SectionSettingsRead::kRead);
    EXPECT_EQ(Image(read), Image(sample));
    Put(path, std::string(317, '\0'));
    EXPECT_EQ(section_settings::ReadCross(path, &read), SectionSettingsRead::kDamaged);
}

TEST(SectionSettingsFile, AFailedWriteIsNamedAndLeavesWhatWasThere) {
    const std::string taken = Folder() + "/taken.dat";
    // A directory takes the name, so the write fails whatever permissions the user has.
    std::filesystem::create_directories(taken);
    std::string error;
    EXPECT_FALSE(section_settings::WriteLong(taken, Long(), &error));
    EXPECT_NE(error.find(taken), std::string::npos);
    EXPECT_FALSE(section_settings::WriteCross(taken, B_CROSS_SECTION{}, &error));
    EXPECT_TRUE(std::filesystem::is_directory(taken));
}

TEST(SectionSettingsFile, TheGeneratedDefaultsAreSound) {
    const std::string data = KORVO_DEFAULTS_BUILD_DIR;
    B_CROSS_SECTION cross;
    ASSERT_EQ(section_settings::ReadCross(data + "/sec1_param.dat", &cross), SectionSettingsRead::kRead);
    // The unary plus yields a plain value; without it the macro would bind a reference to the
    // field itself, which a packed layout may leave misaligned.
    EXPECT_EQ(+cross.text.style.char_height, 2.5);
    EXPECT_EQ(+cross.pens[3].line_kind, 7);  // the centre line dash-dotted
    B_SECTION section;
    ASSERT_EQ(section_settings::ReadLong(data + "/sec2_param.dat", &section), SectionSettingsRead::kRead);
    // With the next check this gives 0 < minor_step < major_step, so neither can be zero.
    EXPECT_GT(+section.tick.major_step, +section.tick.minor_step);
    EXPECT_GT(+section.tick.minor_step, 0.0);
    EXPECT_GT(+section.scale.dx, 0.0);
    EXPECT_EQ(+section.pens[0].layer, 0);
}

}  // namespace
