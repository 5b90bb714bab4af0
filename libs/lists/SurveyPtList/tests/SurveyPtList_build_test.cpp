// Building a point's figures from its entry and the survey's head.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "survey_fixture.h"

namespace {

using surveytest::CallerSurvey;

class SurveyBuild : public surveytest::SurveyListTest {
protected:
    // Builds point 0 of `s` and answers GetPtstyle's result.
    int Build(CallerSurvey& s) { return list.GetPtstyle(0, &s.record); }
};

struct StyleCase {
    uint8_t style;
    int points;
    uint8_t marker;
    double angle;
    double secondSize;  // 0: no second marker
    uint8_t secondMarker;
    int lines;
};

TEST_F(SurveyBuild, EachStyleSetsItsMarkersAndLine) {
    const StyleCase cases[] = {
        {1, 1, 3, 0, 0, 0, 0},       {2, 1, 7, 0, 0, 0, 0},       {7, 1, 6, 3.1415926535898, 0, 0, 0},
        {8, 2, 2, 0, 1, 3, 0},       {11, 2, 6, 3.1415926535898, 1, 3, 0}, {12, 2, 2, 0, 4, 7, 0},
        {14, 1, 2, 0, 0, 0, 1},      {15, 1, 2, 0, 0, 0, 1},      {16, 2, 5, 0, 4, 7, 0},
        {17, 2, 5, 0, 4, 4, 0},      {18, 2, 2, 0, 1, 2, 0},      {0, 0, 0, 0, 0, 0, 0},
        {19, 0, 0, 0, 0, 0, 0},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        CallerSurvey s;
        s.record.head.options = 0x10;  // names hidden
        s.record.head.symbol_size = 4;
        s.Add("P", 10, 20, c.style);
        ASSERT_EQ(Build(s), 1);
        const SRV_FIG& b = s.figures[0];
        ASSERT_EQ(+b.point_count, c.points);
        EXPECT_EQ(+b.line_count, c.lines);
        EXPECT_EQ(+b.circle_count, 0);
        EXPECT_EQ(+b.text_count, 0);
        if (c.points > 0) {
            EXPECT_EQ(+b.points[0].x, 10);
            EXPECT_EQ(+b.points[0].y, 20);
            EXPECT_EQ(+b.points[0].size, 4);
            EXPECT_EQ(+b.points[0].header.line_kind, c.marker);
            EXPECT_EQ(+b.points[0].angle, c.angle);
        }
        if (c.points > 1) {
            EXPECT_EQ(+b.points[1].x, 10);
            EXPECT_EQ(+b.points[1].size, c.secondSize);
            EXPECT_EQ(+b.points[1].header.line_kind, c.secondMarker);
        }
    }
}

TEST_F(SurveyBuild, LinesRunAcrossOrUpThroughThePoint) {
    CallerSurvey s;
    s.record.head.options = 0x10;
    s.Add("P", 10, 20, 14);
    ASSERT_EQ(Build(s), 1);
    const LINE& across = s.figures[0].lines[0];
    EXPECT_EQ(+across.x1, 9);
    EXPECT_EQ(+across.y1, 20);
    EXPECT_EQ(+across.x2, 11);
    EXPECT_EQ(+across.y2, 20);
    s.points[0].style = 15;
    ASSERT_EQ(Build(s), 1);
    const LINE& up = s.figures[0].lines[0];
    EXPECT_EQ(+up.x1, 10);
    EXPECT_EQ(+up.y1, 19);
    EXPECT_EQ(+up.x2, 10);
    EXPECT_EQ(+up.y2, 21);
}

TEST_F(SurveyBuild, EntriesInMetresAreBuiltInDrawingUnits) {
    for (const uint8_t options : {0x01, 0x11}) {
        SCOPED_TRACE(static_cast<int>(options));
        CallerSurvey s;
        s.record.head.options = options;
        s.Add("P", 12.5, 3.0);
        ASSERT_EQ(Build(s), 1);
        const double f = options == 0x01 ? 1000 : 1;
        EXPECT_EQ(+s.figures[0].points[0].x, 12.5 * f);
        EXPECT_EQ(+s.figures[0].points[0].y, 3.0 * f);
        EXPECT_EQ(+s.figures[0].position.x, 12.5 * f);
        EXPECT_EQ(+s.figures[0].texts[0].c1.x, 12.5 * f + 2) << "the name starts at the anchor plus the size";
    }
}

TEST_F(SurveyBuild, DisplayHidesOrMarksThePoint) {
    CallerSurvey s;
    s.record.head.symbol_size = 3;
    s.Add("P", 4, 5, 1, 2);
    ASSERT_EQ(Build(s), 1);
    const SRV_FIG& b = s.figures[0];
    ASSERT_EQ(+b.circle_count, 1);
    EXPECT_EQ(+b.circles[0].x, 4);
    EXPECT_EQ(+b.circles[0].y, 5);
    EXPECT_EQ(+b.circles[0].radius, 3);
    EXPECT_EQ(+b.circles[0].header.line_width, 5);
    EXPECT_EQ(+b.circles[0].header.flag, CSurveyPtList::kKindCode);
    EXPECT_EQ(+b.point_count, 1);
    EXPECT_EQ(+b.text_count, 1);

    s.points[0].display = 1;
    s.points[0].position = DPT{6, 7};
    EXPECT_EQ(Build(s), 0);
    EXPECT_EQ(b.point_count + b.line_count + b.circle_count + b.text_count, 0);
    EXPECT_EQ(+b.position.x, 6);
    EXPECT_EQ(+b.position.y, 7);
}

TEST_F(SurveyBuild, TheNameIsLaidOutFromTheAnchorWithTheHeadsAttributes) {
    CallerSurvey s;
    s.record.head.symbol_size = 1;
    s.Add("A1", 50, 60, 0).anchor = DPT{0, 0};
    ASSERT_EQ(Build(s), 1);
    const SRV_FIG& b = s.figures[0];
    EXPECT_EQ(+b.point_count, 0) << "style 0 has no symbol";
    ASSERT_EQ(+b.text_count, 1);
    const S_WORD& t = b.texts[0];
    EXPECT_STREQ(t.text, "A1");
    EXPECT_EQ(+t.width, 3);
    EXPECT_EQ(+t.height, 4);
    const DPT corners[] = {t.c1, t.c2, t.c3, t.c4};
    const DPT expected[] = {{1, 1}, {7, 1}, {7, 5}, {1, 5}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(corners[k].x, expected[k].x, 1e-12) << k;
        EXPECT_NEAR(corners[k].y, expected[k].y, 1e-12) << k;
    }
    EXPECT_EQ(+t.header.kind, CSurveyPtList::kKindCode);
    EXPECT_EQ(+t.header.group, 1);
    EXPECT_EQ(+t.header.layer, 2);
    EXPECT_EQ(+t.header.colour, 0x0000FF);
    EXPECT_EQ(+t.header.font, 3);
    EXPECT_EQ(+t.header.id, 0) << "building numbers nothing";

    s.points[0].style = 1;
    ASSERT_EQ(Build(s), 1);
    const PTDT& p = b.points[0];
    EXPECT_EQ(+p.header.flag, CSurveyPtList::kKindCode);
    EXPECT_EQ(+p.header.group, 1);
    EXPECT_EQ(+p.header.layer, 5);
    EXPECT_EQ(+p.header.colour, 0x00FF00);
}

TEST_F(SurveyBuild, ADoubleByteCharacterCountsOnce) {
    CallerSurvey s;
    s.Add("測点", 0, 0);
    ASSERT_EQ(Build(s), 1);
    const S_WORD& t = s.figures[0].texts[0];
    EXPECT_EQ(t.c2.x - t.c1.x, 2 * 3.0);
}

TEST_F(SurveyBuild, AnUnchangedNameKeepsItsTextAndANewOneIsLaidOutAnew) {
    CallerSurvey s;
    s.Add("A", 0, 0);
    s.Add("B", 10, 0);
    ASSERT_EQ(list.Extend(&s.record), 1);
    S_WORD& moved = s.figures[0].texts[0];
    moved.c1.x += 100;
    moved.angle = 0.5;
    const S_WORD before = moved;
    const S_WORD other = s.figures[1].texts[0];
    std::strcpy(s.points[1].name, "BB");
    ASSERT_EQ(list.Extend(&s.record), 1);
    EXPECT_EQ(std::memcmp(&before, &moved, sizeof before), 0);
    const S_WORD& renamed = s.figures[1].texts[0];
    EXPECT_STREQ(renamed.text, "BB");
    EXPECT_EQ(+renamed.c1.x, +other.c1.x);
    EXPECT_EQ(+renamed.c2.x, other.c1.x + 2 * 3.0);
}

TEST_F(SurveyBuild, HiddenNamesAndEmptyNamesGiveNoText) {
    for (const uint8_t options : {0x10, 0x12}) {
        CallerSurvey s;
        s.record.head.options = options;
        s.Add("A", 0, 0);
        ASSERT_EQ(Build(s), 1);
        EXPECT_EQ(+s.figures[0].text_count, 0) << static_cast<int>(options);
    }
    CallerSurvey s;
    s.Add("", 0, 0);
    ASSERT_EQ(Build(s), 1);
    EXPECT_EQ(+s.figures[0].text_count, 0);
}

TEST_F(SurveyBuild, AStyleChangeRedrawsTheMarkerUpright) {
    CallerSurvey s;
    s.Add("P", 0, 0, 7);
    ASSERT_EQ(Build(s), 1);
    s.points[0].style = 6;
    ASSERT_EQ(Build(s), 1);
    EXPECT_EQ(+s.figures[0].points[0].angle, 0);
}

TEST_F(SurveyBuild, IndicesOutsideTheSurveyAndUnsoundSurveysAreRefused) {
    CallerSurvey s;
    s.Add("P", 0, 0);
    EXPECT_EQ(list.GetPtstyle(1, &s.record), 0);
    EXPECT_EQ(list.GetPtstyle(-1, &s.record), 0);
    EXPECT_EQ(list.GetPtstyle(0, nullptr), 0);
    s.record.figures = nullptr;
    EXPECT_EQ(list.GetPtstyle(0, &s.record), 0);
    EXPECT_EQ(list.Extend(&s.record), 0);
}

}  // namespace
