// The plot of a point table: the record's head from the settings, the
// table and the group's scales, six-digit coordinates kept to the
// millimetre, refusals naming the row or the scale, and the group turned
// and moved for survey and mathematical axes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "civil/survey_plot.h"

namespace {

// Both groups are 99 and the symbol size is 7.0 so that neither can be mistaken for the group
// passed to Build or for the table's own point size.
B_SURVEY Settings() {
    B_SURVEY s{};
    s.text_group = 99;
    s.text_layer = 2;
    s.text_font = 1;
    s.text_colour = 0x0000FF;
    s.char_width = 3.0;
    s.char_height = 4.0;
    s.figure_group = 99;
    s.figure_layer = 5;
    s.figure_colour = 0xFF0000;
    s.symbol_size = 7.0;
    return s;
}

// The rows are taken by value and moved in, so a test can pass a braced list. The kind set here is
// what Build hands on as the head's options.
SurveyTable Table(std::vector<SurveyTableRow> rows) {
    SurveyTable t;
    t.kind = survey_plot::kNamesShown;
    t.point_size = 2.0;
    t.rows = std::move(rows);
    return t;
}

TEST(SurveyPlotBuild, TheHeadTakesTheSettingsInTheGroupAndTheScaledSizes) {
    // The two scales differ so that a mix-up of x and y shows. The second row leaves its elevation
    // empty, which is allowed and read as 0.
    const SurveyPoints built =
        survey_plot::Build(Settings(), Table({{"P1", "123456.789", "-654321.012", "12.345", 3}, {"P2", "1", "2", "", 18}}), 4,
                           0.01, 0.02);
    ASSERT_TRUE(built.ok) << built.reason;
    // The unary plus hands the macro a promoted copy instead of a reference to the field, so a
    // one-byte field also prints as a number when the check fails.
    EXPECT_EQ(+built.head.options, survey_plot::kNamesShown);
    EXPECT_EQ(+built.head.text_group, 4);
    EXPECT_EQ(+built.head.figure_group, 4);
    EXPECT_EQ(+built.head.text_layer, 2);
    EXPECT_EQ(+built.head.figure_layer, 5);
    EXPECT_EQ(+built.head.text_colour, 0x0000FF);
    // Paper sizes are divided by the group's scale: 3.0 / 0.01 = 300 for the width by x, 4.0 /
    // 0.02 = 200 for the height by y.
    EXPECT_DOUBLE_EQ(+built.head.char_width, 300.0);
    EXPECT_DOUBLE_EQ(+built.head.char_height, 200.0);
    // The symbol goes by the x scale, 2.0 / 0.01 = 200; the y scale would give 100 and the
    // settings' 7.0 would give 700.
    EXPECT_DOUBLE_EQ(+built.head.symbol_size, 200.0);  // the table's size, not the settings'
    EXPECT_EQ(+built.head.point_count, 2);
    ASSERT_EQ(built.points.size(), 2u);
    // Six integer digits keep their thousandths: no single precision on the way.
    EXPECT_EQ(+built.points[0].position.x, 123456.789);
    // A float near 654321 moves in steps of 0.0625, so the .012 would be lost. EXPECT_EQ, unlike
    // EXPECT_DOUBLE_EQ, allows no rounding at all.
    EXPECT_EQ(+built.points[0].position.y, -654321.012);
    EXPECT_EQ(+built.points[0].elevation, 12.345);
    EXPECT_EQ(+built.points[0].anchor.x, 123456.789);
    EXPECT_EQ(+built.points[0].style, 3);
    EXPECT_EQ(+built.points[0].display, 0);
    EXPECT_EQ(+built.points[1].elevation, 0.0);
    EXPECT_EQ(+built.points[1].style, 18);
}

TEST(SurveyPlotBuild, LongNamesAreCutOnAWholeCharacterAndCounted) {
    std::string wide = "a";
    for (int i = 0; i < 30; ++i) wide += "測";
    const SurveyPoints built = survey_plot::Build(Settings(), Table({{wide, "1", "2", "3", 1}, {std::string(60, 'n'), "1", "2", "3", 1}}), 0, 1, 1);
    // A name that is too long does not refuse the plot; it is shortened and counted.
    ASSERT_TRUE(built.ok);
    EXPECT_EQ(std::string(built.points[0].name), wide.substr(0, 47));
    // 48 bytes of name are kept, and a terminator must follow them for the field to be read as a
    // string.
    EXPECT_EQ(std::string(built.points[1].name), std::string(48, 'n'));
    EXPECT_EQ(built.cut_names, 2);
}

TEST(SurveyPlotBuild, ATextThatIsNoNumberOrAScaleOfZeroRefusesThePlot) {
    const struct {
        const char* what;
        SurveyTableRow row;
    } rows[] = {
        {"x not a number", {"P", "abc", "2", "3", 1}},
        {"x empty", {"P", "", "2", "3", 1}},
        {"y with a letter", {"P", "1", "2a", "3", 1}},
        {"nan", {"P", "nan", "2", "3", 1}},
        {"beyond double", {"P", "1", "1e999", "3", 1}},
        {"elevation", {"P", "1", "2", "x", 1}},
    };
    // A good row goes first, so the bad one is row 2: rows are counted from 1, and one bad row
    // leaves no points at all, not even those before it.
    for (const auto& c : rows) {
        const SurveyPoints built = survey_plot::Build(Settings(), Table({{"P0", "1", "2", "3", 1}, c.row}), 0, 1, 1);
        EXPECT_FALSE(built.ok) << c.what;
        EXPECT_EQ(built.bad_row, 2) << c.what;
        EXPECT_NE(built.reason.find("2"), std::string::npos) << c.what;
        EXPECT_TRUE(built.points.empty()) << c.what;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each scale is tried on its own axis with the other at 1, so checking only one of them would
    // fail here.
    for (const double scale : {0.0, nan, std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(survey_plot::Build(Settings(), Table({{"P", "1", "2", "3", 1}}), 0, scale, 1).ok) << scale;
        EXPECT_FALSE(survey_plot::Build(Settings(), Table({{"P", "1", "2", "3", 1}}), 0, 1, scale).ok) << scale;
    }
    SurveyTable bad_size = Table({{"P", "1", "2", "3", 1}});
    bad_size.point_size = nan;
    EXPECT_FALSE(survey_plot::Build(Settings(), bad_size, 0, 1, 1).ok);
}

TEST(SurveyPlotPlace, SurveyAxesExchangeTheCentreAndMathematicalAxesKeepIt) {
    GROUP_REC group{};
    group.flags = 0x03;
    group.origin_x = 5;
    group.origin_y = 6;
    group.scale_x = 0.01;
    group.scale_y = 0.02;
    const DPT min{1000, 2000}, max{3000, 6000};  // centre (2000, 4000)
    const survey_plot::GroupPlacement survey = survey_plot::Place(group, min, max, true, true);
    // Survey axes set bit 0x10 and leave the low nibble 0x03 alone.
    EXPECT_EQ(survey.flags, 0x13);
    // The exchanged centre gives -4000 * 0.02 = -80 for x and -2000 * 0.01 = -20 for y; each
    // coordinate keeps the scale of its own axis.
    EXPECT_DOUBLE_EQ(survey.origin_x, -4000 * 0.02);
    EXPECT_DOUBLE_EQ(survey.origin_y, -2000 * 0.01);
    // Starting from survey axes shows that the bit is cleared again. Place only returns its
    // result, so the flags are set by hand.
    group.flags = 0x13;
    const survey_plot::GroupPlacement maths = survey_plot::Place(group, min, max, false, true);
    EXPECT_EQ(maths.flags, 0x03);
    EXPECT_DOUBLE_EQ(maths.origin_x, -2000 * 0.01);
    EXPECT_DOUBLE_EQ(maths.origin_y, -4000 * 0.02);
    // Without the move only the axes follow.
    const survey_plot::GroupPlacement kept = survey_plot::Place(group, min, max, true, false);
    // The group already had 0x13, so the bit is set and not toggled.
    EXPECT_EQ(kept.flags, 0x13);
    EXPECT_EQ(kept.origin_x, 5.0);
    EXPECT_EQ(kept.origin_y, 6.0);
}

}  // namespace
