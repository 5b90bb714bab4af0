// Structural bodies appended with outline arrays of their own and ids,
// deleted, asked for group, layer and rectangle, and boxed. Fields of the
// packed records go into the checks as values (unary plus): the checks
// take references, which a packed field cannot give.
#include <cmath>
#include <vector>

#include "body_fixture.h"

namespace bodytest {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

TEST_F(BodyTest, AppendNumbersOutlinesAndOwnLinesAndMeasuresThem) {
    BodyBuild b = RectangleBody(0, 0, 4000, 3000);
    KUTAI* given = b.Record();
    ASSERT_EQ(list.MakeKutai(given), 1);
    ASSERT_EQ(CKutaiList::No, 1);
    const KUTAI& stored = CKutaiList::data[0];
    EXPECT_EQ(std::memcmp(&stored.head, &given->head, sizeof stored.head), 0);

    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(+stored.frames[f].line_count, 4);
        EXPECT_NE(+stored.frames[f].lines, b.lines[f].data());  // a copy of its own
        for (int i = 0; i < 4; ++i) {
            const LINE& line = b.lines[f][i];  // the caller's outline changes too
            EXPECT_EQ(+line.header.id, 1000 + 4 * f + i);
            EXPECT_EQ(+line.header.flag, f == 0 ? 20 : 52);
            EXPECT_DOUBLE_EQ(line.length, i % 2 == 0 ? 4000 + 40 * f : 3000 + 40 * f);
            EXPECT_DOUBLE_EQ(line.angle, std::atan2(line.y2 - line.y1, line.x2 - line.x1));
            EXPECT_EQ(std::memcmp(&stored.frames[f].lines[i], &line, sizeof line), 0);
        }
    }
    ASSERT_EQ(+stored.line_count, 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(+given->lines[i].header.id, 1000 + i);
        EXPECT_DOUBLE_EQ(given->lines[i].length, b.lines[i / 4][i % 4].length);
        EXPECT_EQ(std::memcmp(&stored.lines[i], &given->lines[i], sizeof(LINE)), 0);
    }
}

TEST_F(BodyTest, OwnFiguresTakeTheirKindCodeByWholePairs) {
    struct Case {
        int lines;
        int finishFrom;  // own lines from this index carry the finish code
    } const cases[] = {{8, 8}, {9, 8}, {1, 0}, {2, 2}, {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        BodyBuild b;
        std::vector<LINE> own(static_cast<size_t>(c.lines), MakeLine(0, 0, 0, 1, 1));
        std::vector<CIRL> circles(static_cast<size_t>(c.lines), MakeCircle(0, 0, 0, 1));
        b.Own(own, circles);
        ASSERT_EQ(list.MakeKutai(b.Record()), 1);
        const KUTAI& stored = CKutaiList::data[CKutaiList::No - 1];
        for (int i = 0; i < c.lines; ++i) {
            EXPECT_EQ(+stored.lines[i].header.flag, i < c.finishFrom ? 20 : 52);
            EXPECT_EQ(+stored.circles[i].header.flag, i < c.finishFrom ? 20 : 52);
        }
    }
}

TEST_F(BodyTest, AppendKeepsTheCirclesItCountsWithIds) {
    BodyBuild b = RectangleBody(0, 0, 100, 100);
    b.circles[0] = {MakeCircle(0, 50, 50, 10)};
    b.circles[1] = {MakeCircle(0, 50, 50, 30), MakeCircle(0, 50, 50, 40)};
    b.Own({MakeLine(0, 0, 0, 100, 0)}, {MakeCircle(0, 50, 50, 10), MakeCircle(0, 50, 50, 30)});
    ASSERT_EQ(list.MakeKutai(b.Record()), 1);
    const KUTAI& stored = CKutaiList::data[0];
    ASSERT_EQ(+stored.circle_count, 2);
    EXPECT_DOUBLE_EQ(stored.circles[1].radius, 30);
    EXPECT_EQ(+stored.circles[0].header.id, 1000);
    EXPECT_EQ(+stored.circles[1].header.id, 1001);
    ASSERT_EQ(+stored.frames[1].circle_count, 2);
    EXPECT_DOUBLE_EQ(stored.frames[1].circles[1].radius, 40);
    EXPECT_EQ(+stored.frames[0].circles[0].header.id, 1000);
    EXPECT_EQ(+stored.frames[0].circles[0].header.flag, 20);
    EXPECT_EQ(+stored.frames[1].circles[1].header.id, 1002);
    EXPECT_EQ(+stored.frames[1].circles[1].header.flag, 52);
}

TEST_F(BodyTest, IdBaseAddsEveryOwnFigureOfTheStoredBodies) {
    BodyBuild first;
    first.Own({MakeLine(0, 10.4, 0, 0, 0), MakeLine(0, 0, 5.5, 0, 0)}, {MakeCircle(0, -2.5, 0, 1)});
    ASSERT_EQ(list.MakeKutai(first.Record()), 1);  // 10 + 6 + (-3)
    BodyBuild second;
    second.Own({MakeLine(0, 1, 1, 2, 2)});
    ASSERT_EQ(list.MakeKutai(second.Record()), 1);
    EXPECT_EQ(+CKutaiList::data[1].lines[0].header.id, 1000 + 13);

    SetTickCountForTesting(5000);
    ASSERT_EQ(list.Delete(0), 1);  // takes its 13 out of the base; the second adds 2
    BodyBuild third;
    third.Own({MakeLine(0, 0, 0, 1, 1)});
    ASSERT_EQ(list.MakeKutai(third.Record()), 1);
    EXPECT_EQ(+CKutaiList::data[1].lines[0].header.id, 5002);
}

TEST_F(BodyTest, AppendRefusesCountsOutOfRange) {
    ASSERT_EQ(Add(RectangleBody(0, 0, 10, 10)), 1);
    struct Case {
        const char* name;
        void (*spoil)(KUTAI*);
    } const cases[] = {
        {"more than 100 own lines", [](KUTAI* k) { k->line_count = 101; }},
        {"a negative own circle count", [](KUTAI* k) { k->circle_count = -1; }},
        {"a negative outline count", [](KUTAI* k) { k->frames[1].line_count = -4; }},
        {"outline circles counted but no array", [](KUTAI* k) { k->frames[0].circle_count = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BodyBuild b = RectangleBody(0, 0, 10, 10);
        KUTAI* body = b.Record();
        c.spoil(body);
        EXPECT_EQ(list.MakeKutai(body), 0);
        EXPECT_EQ(CKutaiList::No, 1);
    }
    EXPECT_EQ(list.MakeKutai(nullptr), 0);
}

TEST_F(BodyTest, ExtentsOfARecordAreThoseOfItsStructureOutline) {
    BodyBuild b = RectangleBody(0, 0, 4000, 3000);
    DPT lo{};
    DPT hi{};
    ASSERT_EQ(list.GetOutsideRect(b.Record(), &lo, &hi), 1);
    EXPECT_DOUBLE_EQ(lo.x, 0);
    EXPECT_DOUBLE_EQ(lo.y, 0);
    EXPECT_DOUBLE_EQ(hi.x, 4000);
    EXPECT_DOUBLE_EQ(hi.y, 3000);

    ASSERT_EQ(Add(RectangleBody(0, 0, 4000, 3000)), 1);
    ASSERT_EQ(list.GetOutsideRect(0L, &lo, &hi), 1);
    EXPECT_DOUBLE_EQ(hi.x, 4000);
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);  // the list: own figures, the finish outline's too
    EXPECT_DOUBLE_EQ(lo.x, -20);
    EXPECT_DOUBLE_EQ(lo.y, -20);
    EXPECT_DOUBLE_EQ(hi.x, 4020);
    EXPECT_DOUBLE_EQ(hi.y, 3020);
}

TEST_F(BodyTest, ExtentsTakeFivePointsOfEachArc) {
    struct Case {
        const char* name;
        CIRL arc;
        DPT lo;
        DPT hi;
    } const cases[] = {
        {"a full circle from 0 to 2π", MakeCircle(0, 10, 10, 5, 0, 6.2831853071796), {5, 5}, {15, 15}},
        {"a full circle of nearly equal angles", MakeCircle(0, 10, 10, 5, 1, 1 + 1e-6), {5, 5}, {15, 15}},
        {"an arc through 0°",
         MakeCircle(0, 0, 0, 1, 300 * kDegree, 60 * kDegree),
         {0.5, -std::sin(60 * kDegree)},
         {1, std::sin(60 * kDegree)}},
        {"an arc through 180° and 270°",
         MakeCircle(0, 0, 0, 1, 170 * kDegree, 100 * kDegree),
         {-1, -1},
         {std::cos(27.5 * kDegree), std::sin(100 * kDegree)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BodyBuild b;
        b.circles[0] = {c.arc};
        DPT lo{};
        DPT hi{};
        ASSERT_EQ(list.GetOutsideRect(b.Record(), &lo, &hi), 1);
        EXPECT_NEAR(lo.x, c.lo.x, 1e-9);
        EXPECT_NEAR(lo.y, c.lo.y, 1e-9);
        EXPECT_NEAR(hi.x, c.hi.x, 1e-9);
        EXPECT_NEAR(hi.y, c.hi.y, 1e-9);
    }
}

TEST_F(BodyTest, ExtentsRefuseWhatHasNothingToBox) {
    DPT lo = {-1, -1};
    DPT hi = {-2, -2};
    BodyBuild finishOnly;
    finishOnly.lines[1] = Rectangle(0, 0, 5, 5);
    EXPECT_EQ(list.GetOutsideRect(finishOnly.Record(), &lo, &hi), 0);  // no structure outline
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);                       // empty list
    BodyBuild bare;
    ASSERT_EQ(list.MakeKutai(bare.Record()), 1);
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);  // no own figures anywhere
    EXPECT_EQ(list.GetOutsideRect(0L, &lo, &hi), 0);
    EXPECT_EQ(list.GetOutsideRect(1L, &lo, &hi), 0);
    EXPECT_EQ(list.GetOutsideRect(-1L, &lo, &hi), 0);
    EXPECT_DOUBLE_EQ(lo.x, -1);
    EXPECT_DOUBLE_EQ(hi.y, -2);
}

TEST_F(BodyTest, DeleteMovesTheLastBodyWithBothOutlines) {
    ASSERT_EQ(Add(RectangleBody(0, 0, 10, 10)), 1);
    ASSERT_EQ(Add(RectangleBody(100, 100, 300, 200)), 1);
    const LINE* structure = CKutaiList::data[1].frames[0].lines;
    const LINE* finish = CKutaiList::data[1].frames[1].lines;
    EXPECT_EQ(list.Delete(2), 0);
    EXPECT_EQ(list.Delete(-1), 0);

    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(CKutaiList::No, 1);
    EXPECT_EQ(+CKutaiList::data[0].frames[0].lines, structure);
    EXPECT_EQ(+CKutaiList::data[0].frames[1].lines, finish);
    EXPECT_DOUBLE_EQ(CKutaiList::data[0].frames[1].lines[0].x1, 80);
    EXPECT_DOUBLE_EQ(CKutaiList::data[0].lines[0].x1, 100);
    ASSERT_EQ(list.Delete(0), 1);
    EXPECT_EQ(CKutaiList::No, 0);
}

TEST_F(BodyTest, ManyAppendsKeepEveryBodyAndItsOutlines) {
    for (int k = 0; k < 250; ++k) ASSERT_EQ(Add(RectangleBody(k, 0, k + 10, 10)), 1);
    ASSERT_EQ(CKutaiList::No, 250);
    for (int k = 0; k < 250; ++k) {
        ASSERT_DOUBLE_EQ(CKutaiList::data[k].frames[0].lines[0].x1, k);
        ASSERT_DOUBLE_EQ(CKutaiList::data[k].frames[1].lines[3].x1, k - 20);
        ASSERT_DOUBLE_EQ(CKutaiList::data[k].lines[7].x1, k - 20);
    }
    EXPECT_EQ(list.FreeMemory(), 1);
    EXPECT_EQ(CKutaiList::data, nullptr);
}

TEST_F(BodyTest, GroupLayerAndRectangleLookAtTheOwnFiguresOnly) {
    BodyBuild lines = RectangleBody(0, 0, 100, 100, 20, 3);
    lines.body->lines[0].header.layer = 9;
    ASSERT_EQ(list.MakeKutai(lines.Record()), 1);
    BodyBuild circles;
    circles.lines[0] = Rectangle(0, 0, 1, 1, 1);  // outlines do not count
    circles.Own({}, {MakeCircle(2, 500, 500, 10)});
    ASSERT_EQ(list.MakeKutai(circles.Record()), 1);
    BodyBuild outlinesOnly;
    outlinesOnly.lines[0] = Rectangle(0, 0, 1, 1, 1);
    ASSERT_EQ(list.MakeKutai(outlinesOnly.Record()), 1);

    EXPECT_EQ(list.GetGroup(0), 3);
    EXPECT_EQ(list.GetLayer(0), 9);
    EXPECT_EQ(list.GetGroup(1), 2);
    EXPECT_EQ(list.GetGroup(2), -999);
    EXPECT_EQ(list.GetLayer(3), -999);

    const DPT a = {-20.0005, -50};
    const DPT b = {-30, 50};
    EXPECT_EQ(list.IsRectData(0, &a, &b), 1);  // the finish outline's own copy at x = -20
    const DPT c = {0.2, 0.2};
    const DPT d = {0.8, 0.8};
    EXPECT_EQ(list.IsRectData(2, &c, &d), 0);
    EXPECT_EQ(list.IsRectData(3, &c, &d), 0);
}

}  // namespace
}  // namespace bodytest
