// Where the survey commands put their texts and frames: the leader's
// direction lock and its "X="/"Y=" texts, the measure's angle text and its
// two texts at the cursor's foot, the moved name's frame and direction,
// and the list table's columns, rows and rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "civil/survey_leader.h"
#include "civil/survey_list_table.h"
#include "civil/survey_measure.h"
#include "civil/survey_text_move.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180;

DPT Polar(double length, double degrees) { return DPT{length * std::cos(degrees * kDeg), length * std::sin(degrees * kDeg)}; }

TEST(SurveyLeaderTest, ASegmentLocksWithinFiveDegreesAndKeepsItsLength) {
    const struct {
        double degrees;
        double locked;  // NAN: stays
    } cases[] = {{3, 0}, {6, NAN}, {-4.9, 0}, {41, 45}, {93, 90}, {136, 135}, {177, 180}, {-177, -180},
                 {-48, -45}, {-86, -90}, {-131, -135}, {20, NAN}, {60, NAN}};
    const DPT s{100, -50};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const DPT d = Polar(40, c.degrees);
        const DPT p = survey_leader::Lock(s, DPT{s.x + d.x, s.y + d.y});
        EXPECT_NEAR(std::hypot(p.x - s.x, p.y - s.y), 40, 1e-9);
        const double expected = std::isnan(c.locked) ? c.degrees : c.locked;
        const DPT e = Polar(40, expected);
        EXPECT_NEAR(p.x, s.x + e.x, 1e-9);
        EXPECT_NEAR(p.y, s.y + e.y, 1e-9);
    }
    // 3 degrees off the horizontal lands exactly on it.
    const DPT d = Polar(40, 3);
    EXPECT_EQ(survey_leader::Lock(s, DPT{s.x + d.x, s.y + d.y}).y, s.y);
}

// "X=" lies above the segment and "Y=" below, both reading left to right,
// ending at the segment's end, a gap off it; a segment pointing to the left
// turns them, a vertical one does not.
TEST(SurveyLeaderTest, TheTextsReadLeftToRightWithXAbove) {
    const double w = 2, h = 3, gap = 1;
    const DPT bend{0, 0};
    const struct {
        DPT end;
        bool turned;
    } cases[] = {{{20, 0}, false}, {{-20, 0}, true}, {{-20, 10}, true}, {{14, -14}, false},
                 // The locked verticals, whose cosine the rounded lock leaves a hair from zero.
                 {survey_leader::Lock(bend, DPT{0.5, 20}), false},
                 {survey_leader::Lock(bend, DPT{-0.5, -20}), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.end.x) + "," + std::to_string(c.end.y));
        S_WORD x{}, y{};
        survey_leader::LayOut(bend, c.end, "X=12.5", "Y=-3", w, h, gap, &x, &y);
        const double theta = std::atan2(c.end.y, c.end.x);
        const DPT n{-std::sin(theta), std::cos(theta)};
        // The side of a text's middle: + left of the segment.
        const auto side = [&](const S_WORD& t) {
            const DPT m{(t.c1.x + t.c3.x) / 2, (t.c1.y + t.c3.y) / 2};
            return m.x * n.x + m.y * n.y;
        };
        const S_WORD& upper = c.turned ? y : x;
        const S_WORD& lower = c.turned ? x : y;
        EXPECT_STREQ(upper.text, "X=12.5");
        EXPECT_STREQ(lower.text, "Y=-3");
        EXPECT_NEAR(std::fabs(side(upper)), gap + h / 2, 1e-9);
        EXPECT_NEAR(std::fabs(side(lower)), gap + h / 2, 1e-9);
        EXPECT_GT(side(x), 0) << "the first text stays on the left of the segment";
        EXPECT_LT(side(y), 0);
        for (const S_WORD* t : {&x, &y}) {
            // As long as the longer string, 6 characters.
            EXPECT_NEAR(std::hypot(t->c2.x - t->c1.x, t->c2.y - t->c1.y), 6 * w, 1e-9);
            EXPECT_NEAR(std::hypot(t->c4.x - t->c1.x, t->c4.y - t->c1.y), h, 1e-9);
            if (c.turned) {
                EXPECT_LT(+t->c1.x, +t->c2.x);
            }
            EXPECT_NEAR(+t->angle, std::atan2(t->c2.y - t->c1.y, t->c2.x - t->c1.x), 1e-12);
        }
        if (!c.turned && std::fabs(c.end.x) < 1e-6) {
            EXPECT_NEAR(+x.angle, theta, 1e-9) << "a vertical segment's texts read along it";
        }
        // Both end at the end of the segment: a corner of each lies on the
        // perpendicular through it.
        const DPT u{std::cos(theta), std::sin(theta)};
        const auto along = [&](const DPT& p) { return (p.x - c.end.x) * u.x + (p.y - c.end.y) * u.y; };
        EXPECT_NEAR(std::max(along(x.c1), along(x.c2)), 0, 1e-9);
        EXPECT_NEAR(std::max(along(y.c1), along(y.c2)), 0, 1e-9);
    }
}

TEST(SurveyMeasureTest, TheAngleTextRunsFromZeroToUnder360) {
    const double just_below = 359.99999;
    const struct {
        double degrees;
        bool dms;
        const char* text;
    } cases[] = {
        {90, false, "90.00"},
        {180, false, "180.00"},
        {-30, false, "330.00"},
        {0, false, "0.00"},
        {45.5, true, "45.50 (45°30'0\")"},
        // Seconds that round to 60 carry into the minutes and on into the degrees.
        {10.9999999, true, "11.00 (11°0'0\")"},
        {just_below, true, "360.00 (360°0'0\")"},
        {-0.25, true, "359.75 (359°45'0\")"},
        {12.3456, true, "12.35 (12°20'44\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(survey_measure::AngleText(c.degrees * kDeg, 2, c.dms), c.text);
    }
}

// The longer text ends at the cursor's foot on the line, the other before
// it; the angle on the left of the line, the distance on its right.
TEST(SurveyMeasureTest, TheTextsEndAtTheFootBesideTheLine) {
    const double w = 2, h = 3, gap = 1;
    LINE line{};
    line.x1 = 0;
    line.y1 = 0;
    line.x2 = 0;
    line.y2 = 50;
    line.angle = 90 * kDeg;
    line.length = 50;
    const struct {
        DPT foot;
        const char* angle;
        const char* degrees;
        const char* distance;
    } cases[] = {
        {{0, 30}, "90", "90", "50.000"},                      // distance the longer
        {{0, 80}, "90.00 (90°0'0\")", "90.00", "50"},         // past the end, angle the longer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        S_WORD a{}, d{};
        survey_measure::LayOut(line, c.foot, c.angle, c.degrees, c.distance, w, h, gap, &a, &d);
        EXPECT_STREQ(a.text, c.angle);
        EXPECT_STREQ(d.text, c.distance);
        const double longer = std::max(std::string(c.degrees).size(), std::string(c.distance).size()) * w;
        // Up the line: the left side is -x.
        EXPECT_NEAR(+a.c4.x, -gap, 1e-9);
        EXPECT_NEAR(+a.c1.x, -gap - h, 1e-9);
        EXPECT_NEAR(+d.c1.x, gap, 1e-9);
        EXPECT_NEAR(+d.c4.x, gap + h, 1e-9);
        EXPECT_NEAR(+a.c1.y, c.foot.y - longer, 1e-9) << "both start where the longer must to end at the foot";
        EXPECT_NEAR(+d.c1.y, c.foot.y - longer, 1e-9);
        const double degrees_end = a.c1.y + std::string(c.degrees).size() * w;
        const double distance_end = d.c2.y;
        EXPECT_NEAR(std::max(degrees_end, distance_end), c.foot.y, 1e-9);
    }
}

TEST(SurveyTextMoveTest, TheFrameFollowsItsCornerAndDirection) {
    DPT c[4];
    survey_text_move::Frame(DPT{100, 200}, 0, 3, 10, 12, c);
    EXPECT_EQ(c[1].x, 130);
    EXPECT_EQ(c[1].y, 200);
    EXPECT_EQ(c[2].x, 130);
    EXPECT_EQ(c[2].y, 212) << "the frame hangs below its first corner on the screen";
    EXPECT_EQ(c[3].x, 100);
    EXPECT_EQ(c[3].y, 212);
    // A quarter turn anticlockwise on the screen runs up it.
    survey_text_move::Frame(DPT{100, 200}, 90 * kDeg, 3, 10, 12, c);
    EXPECT_NEAR(c[1].x, 100, 1e-9);
    EXPECT_NEAR(c[1].y, 170, 1e-9);
    EXPECT_NEAR(c[3].x, 112, 1e-9);
    EXPECT_NEAR(c[3].y, 200, 1e-9);
}

TEST(SurveyTextMoveTest, TheDirectionLocksWithinFivePixelsOfTheBase) {
    const DPT d{100, 100};
    const struct {
        DPT cursor;
        bool lock;
        double degrees;
    } cases[] = {{{150, 104}, true, 0},   {{150, 95}, true, 0},    {{104, 40}, true, 90},
                 {{96, 160}, true, -90},  {{50, 105}, true, 180},  {{150, 104}, false, -std::atan2(4, 50) / kDeg},
                 {{150, 50}, true, 45},   {{150, 106}, true, -std::atan2(6, 50) / kDeg}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cursor.x) + "," + std::to_string(c.cursor.y));
        EXPECT_NEAR(survey_text_move::Direction(d, c.cursor, c.lock) / kDeg, c.degrees, 1e-9);
    }
}

// One point gives the four headings and its four values, the frame's four
// sides, one row rule and three column rules; a name of three kanji makes
// its column three characters wide.
TEST(SurveyListTableTest, OnePointGivesEightTextsAndEightLines) {
    H_FIG pen{};
    pen.group = 2;
    pen.layer = 3;
    pen.colour = 0x123456;
    const double w = 10, h = 20;
    const survey_list_table::Table t =
        survey_list_table::Build({{"測量点", "12.5", "-3", "100.25"}}, DPT{0, 0}, w, h, pen, 4);
    ASSERT_EQ(t.texts.size(), 8u);
    ASSERT_EQ(t.lines.size(), 8u);
    const double headings[4] = {0, 4 * w, (3 + 4 + 2) * w, (3 + 4 + 2 + 3) * w};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(+t.texts[c].c1.x, headings[c]);
        EXPECT_EQ(+t.texts[c].c1.y, 0);
        EXPECT_EQ(+t.texts[4 + c].c1.x, headings[c]);
        EXPECT_EQ(+t.texts[4 + c].c1.y, -1.5 * h);
        EXPECT_EQ(+t.texts[4 + c].c4.y, -2.5 * h);
        EXPECT_EQ(+t.texts[c].header.group, 2);
        EXPECT_EQ(+t.texts[c].header.layer, 3);
        EXPECT_EQ(+t.texts[c].header.colour, 0x123456);
        EXPECT_EQ(+t.texts[c].header.font, 4);
        EXPECT_EQ(+t.texts[c].width, w);
        EXPECT_EQ(+t.texts[c].height, h);
    }
    EXPECT_STREQ(t.texts[0].text, "測点");
    EXPECT_STREQ(t.texts[7].text, "100.25");
    EXPECT_EQ(+t.texts[4].c2.x, 3 * w) << "three kanji, three characters";
    // The frame: from half a character left of the first column, a quarter
    // height above the headings, as wide as the columns and four characters.
    const double left = -0.5 * w, top = 0.25 * h, width = (3 + 4 + 2 + 6 + 4) * w, height = 3 * h;
    EXPECT_EQ(+t.lines[0].x1, left);
    EXPECT_EQ(+t.lines[0].y1, top);
    EXPECT_EQ(+t.lines[0].x2, left + width);
    EXPECT_EQ(+t.lines[2].y1, top - height);
    EXPECT_EQ(+t.lines[4].y1, top - 1.5 * h) << "the rule under the headings";
    EXPECT_EQ(+t.lines[5].x1, left + 4 * w);
    EXPECT_EQ(+t.lines[7].x1, left + 12 * w);
    EXPECT_EQ(+t.lines[7].y2, top - height);
    EXPECT_EQ(std::memcmp(&t.lines[3].header, &pen, sizeof pen), 0);
}

// The widths follow the values only: short names leave the heading "測点"
// reaching over the first column rule.
TEST(SurveyListTableTest, TheColumnsFollowTheValuesOnly) {
    const survey_list_table::Table t =
        survey_list_table::Build({{"A", "1", "2", "3"}, {"B", "10", "2", "3"}}, DPT{5, 5}, 1, 1, H_FIG{}, 0);
    ASSERT_EQ(t.texts.size(), 12u);
    ASSERT_EQ(t.lines.size(), 9u);
    EXPECT_EQ(+t.texts[0].c1.x, 5);
    EXPECT_EQ(+t.texts[0].c2.x, 7) << "the heading is two characters";
    EXPECT_EQ(+t.texts[1].c1.x, 7) << "the x column begins two characters on";
    EXPECT_EQ(+t.texts[2].c1.x, 10);
    EXPECT_EQ(+t.lines[6].x1, 6.5) << "the first column rule, which the heading crosses";
}

}  // namespace
