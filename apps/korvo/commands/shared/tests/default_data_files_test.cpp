// The DATA files a new home starts with, as the build generates them, read
// back through the readers the program uses: the snap switches on crossings
// and end points, an A3 frame with 10 mm margins, no pen group, the
// plotter settings of HP-GL/2 at 0.025 mm, and native drawings opened
// with korvo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "shared/frame_settings_file.h"
#include "shared/pen_group_file.h"
#include "homefiles/plotter_pen_file.h"
#include "snap_mode_file.h"

namespace {

std::string Generated(const char* name) { return std::string(KORVO_DEFAULTS_BUILD_DIR) + "/" + name; }

TEST(DefaultDataFiles, SnapToCrossingsAndEndPoints) {
    B_SNAP snap{};
    ASSERT_EQ(snap_mode::Read(Generated("snap_mode.dat"), &snap), SnapFileRead::kRead);
    const int crossing = snap.crossing, midpoint = snap.midpoint, centre = snap.centre, end = snap.end,
              on_figure = snap.on_figure;
    EXPECT_EQ(crossing, 1);
    EXPECT_EQ(midpoint, 0);
    EXPECT_EQ(centre, 0);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(on_figure, 0);
}

TEST(DefaultDataFiles, FrameIsA3WithTenMillimetreMargins) {
    B_PFRAME frame{};
    frame.update_flag = 7;  // shows that the read replaced the record
    ASSERT_EQ(frame_settings::Read(Generated("fig_frame.dat"), &frame), FrameFileRead::kRead);
    const int32_t flag = frame.update_flag, width = frame.paper_width, height = frame.paper_height;
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(width, 420);
    EXPECT_EQ(height, 297);
    const int32_t margins[] = {frame.margin_left, frame.margin_right, frame.margin_top, frame.margin_bottom};
    for (int32_t margin : margins) EXPECT_EQ(margin, 10);
    EXPECT_TRUE(frame_settings::MarginsFit(frame, width, height));
    const auto zero = [](uint8_t byte) { return byte == 0; };
    EXPECT_TRUE(std::all_of(std::begin(frame.reserved1), std::end(frame.reserved1), zero));
    EXPECT_TRUE(std::all_of(std::begin(frame.reserved2), std::end(frame.reserved2), zero));
    EXPECT_EQ(frame.works_name[0], '\0');
    EXPECT_EQ(frame.date_text[0], '\0');
}

TEST(DefaultDataFiles, PenGroupFileHoldsNoGroup) {
    CPenGroupFile groups;
    ASSERT_EQ(groups.Read(Generated("reg_pen.dat"), true), PenFileResult::kDone);
    EXPECT_TRUE(groups.Groups().empty());
    SXFPEN_REC pens[1]{};
    EXPECT_EQ(CPenGroupFile::LoadGroup(Generated("reg_pen.dat"), "pens", pens, 1).result, PenFileResult::kNothing);
}

// The plot manager reads the file as it stands: HP-GL/2 at 0.025 mm per
// step, the record of a new home byte for byte.
TEST(DefaultDataFiles, PlotterFileIsHpgl2AtAQuarterHundredthMillimetre) {
    IO_PARA record{};
    ASSERT_EQ(plotter_settings::Read(Generated("IOPARA.DAT"), &record), PlotterFileRead::kRead);
    EXPECT_STREQ(record.hpgl_type, plotter_settings::kHpglDefault);
    EXPECT_EQ(double{record.plotter_unit}, 0.025);
    const IO_PARA fresh = plotter_settings::DefaultRecord();
    EXPECT_EQ(std::memcmp(&record, &fresh, sizeof record), 0);
}

TEST(DefaultDataFiles, NativeDrawingsAloneAreOpenedWithKorvo) {
    std::ifstream in(Generated("file_link.dat"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string("\x01\x00\x00\x00\x00", 5));
}

}  // namespace
