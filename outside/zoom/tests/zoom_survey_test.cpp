/*
 * Checks CZoom::_zmsurvey on a survey whose entries and figure blocks are parallel arrays of the
 * fixture, paired by index. Entries and figures may be in different units, so the main test
 * converts the scaled entries and requires them to meet their figures again. The other tests cover
 * entries in the figures' own unit, and missing arrays or records.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "records/civil.h"
#include "zoom/zoom.h"
#include "zoom_test_support.h"

using zoom_test::Expected;
using zoom_test::ValueOf;

namespace {

// A survey of two points in metres whose blocks hold a point, a line, a
// circle and a text each, as the survey list builds them (in the figures'
// unit, a thousand times the entries').
class ZoomSurvey : public ::testing::Test {
protected:
    // Both blocks get the same figures, the second 1000 further along x, so that a mix-up of
    // indices shows.
    void SetUp() override {
        survey.head.options = 0x01;
        survey.head.symbol_size = 2;
        survey.head.char_height = 3;
        for (int i = 0; i < 2; ++i) {
            PT_SRV& entry = entries[i];
            entry.position = {1.0 + i, 2.0};
            entry.anchor = {1.5 + i, 2.5};
            SRV_FIG& b = blocks[i];
            b.position = {1000.0 * (1 + i), 2000};
            b.point_count = 1;
            b.points[0].x = b.position.x;
            b.points[0].y = b.position.y;
            b.points[0].size = 2;
            b.line_count = 1;
            b.lines[0].x1 = b.position.x - 1;
            b.lines[0].y1 = 2000;
            b.lines[0].x2 = b.position.x + 1;
            b.lines[0].y2 = 2000;
            b.circle_count = 1;
            b.circles[0].x = b.position.x;
            b.circles[0].y = 2000;
            b.circles[0].radius = 2;
            b.text_count = 1;
            S_WORD& t = b.texts[0];
            t.c1 = {1502.0 + 1000 * i, 2502};
            t.c2 = {1505.0 + 1000 * i, 2502};
            t.c3 = {1505.0 + 1000 * i, 2505};
            t.c4 = {1502.0 + 1000 * i, 2505};
            t.height = 3;
            t.width = 3;
            std::strcpy(t.text, "A");
            // A slot beyond the counts is not a figure.
            b.lines[1].x1 = 77;
        }
        // One count serves both arrays: entries[i] belongs to blocks[i].
        survey.head.point_count = 2;
        survey.points = entries;
        survey.figures = blocks;
    }

    PT_SRV entries[2] = {};
    SRV_FIG blocks[2] = {};
    SURVEY survey{};
};

TEST_F(ZoomSurvey, PointsAndFiguresLandTogether) {
    // The centre is in the figures' unit. For entries in metres it has to act as {1, 1}: y = 2
    // becomes 1 + 1 * 0.5 = 1.5, which is 1500 in the figures' unit.
    const DPT centre{1000, 1000};
    const double fx = 2, fy = 0.5;
    ASSERT_EQ(CZoom(fx, fy)._zmsurvey(&centre, &survey), 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const DPT built{1000 * entries[i].position.x, 1000 * entries[i].position.y};
        EXPECT_POINT_NEAR(built, Expected(DPT{1000.0 * (1 + i), 2000}, centre, fx, fy));
        const DPT anchor{1000 * entries[i].anchor.x, 1000 * entries[i].anchor.y};
        EXPECT_POINT_NEAR(anchor, Expected(DPT{1000 * (1.5 + i), 2500}, centre, fx, fy));
        const SRV_FIG& b = blocks[i];
        EXPECT_POINT_NEAR(ValueOf(b.position), built);
        EXPECT_POINT_NEAR((DPT{b.points[0].x, b.points[0].y}), built);
        // The size follows the x factor, 2 * 2 = 4; the y factor would give 1. The unary plus
        // makes a value of the packed field, as ValueOf does.
        EXPECT_EQ(+b.points[0].size, 4);
        EXPECT_POINT_NEAR((DPT{b.lines[0].x2, b.lines[0].y2}), Expected(DPT{1001.0 + 1000 * i, 2000}, centre, fx, fy));
        EXPECT_POINT_NEAR((DPT{b.circles[0].x, b.circles[0].y}), built);
        EXPECT_POINT_NEAR(ValueOf(b.texts[0].c3), Expected(DPT{1505.0 + 1000 * i, 2505}, centre, fx, fy));
        // Scaled by mistake, the unused slot would hold 1000 + (77 - 1000) * 2 = -846.
        EXPECT_EQ(+b.lines[1].x1, 77);
    }
    EXPECT_EQ(+survey.head.symbol_size, 2) << "the head's sizes stay";
}

TEST_F(ZoomSurvey, EntriesInDrawingUnitsScaleAboutTheCentreItself) {
    // With these options the entries share the figures' unit, so the centre applies undivided: y =
    // 1000 + (2000 - 1000) * 3 = 4000, while x lies on the centre and stays.
    survey.head.options = 0x11;
    entries[0].position = {1000, 2000};
    const DPT centre{1000, 1000};
    ASSERT_EQ(CZoom()._zmsurvey(3, 3, &centre, &survey), 1);
    EXPECT_POINT_NEAR(ValueOf(entries[0].position), (DPT{1000, 4000}));
}

TEST_F(ZoomSurvey, AMissingArrayOrRecordChangesNothing) {
    const DPT centre{0, 0};
    const CZoom zoom(2, 2);
    survey.figures = nullptr;
    EXPECT_EQ(zoom._zmsurvey(&centre, &survey), 0);
    // About the origin a moved entry would read 2, so the missing figures must be noticed before
    // the entries are touched.
    EXPECT_EQ(+entries[0].position.x, 1);
    EXPECT_EQ(zoom._zmsurvey(&centre, nullptr), 0);
    EXPECT_EQ(zoom._zmsurvey(nullptr, &survey), 0);
    // The figures are still null here, but with no points no array is needed and the call
    // succeeds.
    survey.head.point_count = 0;
    EXPECT_EQ(zoom._zmsurvey(&centre, &survey), 1);
}

}  // namespace
