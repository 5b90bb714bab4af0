/*
 * Exercises the label list in memory: adding, deleting, replacing a text, rectangle tests, extents
 * and the painting of arrowheads. Labels come from the fixture, whose caller's record and leader
 * points live outside the list, so copies and write-backs can be told apart. The tick count is
 * pinned wherever an id is compared, because ids are built from the clock and the leader points
 * already stored. The drawing tests run on a recording surface and judge the log of primitives,
 * which has to be cleared between cases.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "draw/draw.h"
#include "label_fixture.h"
#include "listcommon/rect_cases.h"
#include "listcommon/window_surface.h"
#include "platform/clock.h"
#include "platform/dc.h"

namespace {

using labeltest::Diagonal;
using labeltest::Label;
using labeltest::LabelListTest;

// The label figures' ids and kind codes, in numbering order.
std::vector<int32_t> IdsOf(const LABEL& r) {
    std::vector<int32_t> ids{+r.header.id, +r.text.header.id};
    for (int k = 0; k < r.arrow.point_count; ++k) ids.push_back(+r.arrow.points[k].header.id);
    for (int k = 0; k < r.arrow.line_count; ++k) ids.push_back(+r.arrow.lines[k].header.id);
    for (int k = 0; k < r.arrow.circle_count; ++k) ids.push_back(+r.arrow.circles[k].header.id);
    return ids;
}

void ExpectKindCodes(const LABEL& r) {
    EXPECT_EQ(+r.header.flag, 25);
    EXPECT_EQ(+r.text.header.kind, 25);
    for (int k = 0; k < r.arrow.point_count; ++k) EXPECT_EQ(+r.arrow.points[k].header.flag, 25);
    for (int k = 0; k < r.arrow.line_count; ++k) EXPECT_EQ(+r.arrow.lines[k].header.flag, 25);
    for (int k = 0; k < r.arrow.circle_count; ++k) EXPECT_EQ(+r.arrow.circles[k].header.flag, 25);
    // Looks at the first unused point slot, so the arrowhead must have fewer points than slots.
    EXPECT_EQ(+r.arrow.points[r.arrow.point_count].header.flag, 0) << "unused slots stay as given";
}

TEST_F(LabelListTest, MakeLabelNumbersEveryFigureFromOneSeed) {
    {
        ScopedTickCount ticks(1000);
        // Eight figures take eight ids: the label, its text, two points, three lines and a circle.
        // The list is still empty, so the seed adds nothing to tick 1000.
        Label first({{1.2, 3.4}, {-0.7, 0.1}}, 2, 3, 1);
        ASSERT_EQ(list.MakeLabel(&first.record), 1);
        const std::vector<int32_t> expected{1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007};
        EXPECT_EQ(IdsOf(first.record), expected);
        EXPECT_EQ(IdsOf(At(0)), expected);
        ExpectKindCodes(first.record);
        ExpectKindCodes(At(0));
        EXPECT_NE(+At(0).leader_points, first.leader.data()) << "the list keeps its own copy";
        // Changes the caller's point after the call; the stored label must still show 1.2.
        first.leader[0] = {99, 99};
        EXPECT_EQ(At(0).leader_points[0].x, 1.2);
    }
    ScopedTickCount later(5000);
    Label second = Diagonal(7, 7);
    ASSERT_EQ(list.MakeLabel(&second.record), 1);
    // The first leader's sums 4.6 and -0.6 round to 5 and -1, so the id is 5004. The new label's
    // own points (7, 7) and (17, 17) do not count yet.
    EXPECT_EQ(+second.record.header.id, 5000 + 5 - 1) << "seeded by the first label's leader points";
    EXPECT_EQ(+At(1).text.header.id, 5004 + 1);
}

TEST_F(LabelListTest, MakeLabelRefusesWhatItCannotHold) {
    struct Case {
        const char* name;
        void (*spoil)(LABEL*);
    } cases[] = {
        {"negative leader count", [](LABEL* r) { r->leader_count = -1; }},
        {"points missing", [](LABEL* r) { r->leader_points = nullptr; }},
        {"eleven arrow points", [](LABEL* r) { r->arrow.point_count = 11; }},
        {"negative arrow lines", [](LABEL* r) { r->arrow.line_count = -1; }},
        {"eleven arrow circles", [](LABEL* r) { r->arrow.circle_count = 11; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label label = Diagonal();
        c.spoil(&label.record);
        EXPECT_EQ(list.MakeLabel(&label.record), 0);
        EXPECT_EQ(CLabelList::No, 0);
        // The ids are written into the caller's record on success, so an id still 0 shows that the
        // refusal came before any numbering.
        EXPECT_EQ(+label.record.header.id, 0);
    }
    EXPECT_EQ(list.MakeLabel(nullptr), 0);
    Label empty({}, 0, 0, 0);
    EXPECT_EQ(list.MakeLabel(&empty.record), 1) << "a leader without points can be held";
}

TEST_F(LabelListTest, DeleteMovesTheLastLabelIntoTheGap) {
    // The labels start at x = 0, 1 and 2, which tells them apart after the moves. Deleting index 0
    // brings the label of x = 2 there and leaves x = 1 in place.
    for (int k = 0; k < 3; ++k) {
        Label label = Diagonal(k, 0);
        ASSERT_EQ(list.MakeLabel(&label.record), 1);
    }
    EXPECT_EQ(list.Delete(-1), 0);
    EXPECT_EQ(list.Delete(3), 0);
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(CLabelList::No, 2);
    EXPECT_EQ(At(0).leader_points[0].x, 2);
    EXPECT_EQ(At(1).leader_points[0].x, 1);
    // Deletes the label that is now last, where there is no gap to fill and the other one must
    // stay as it is.
    ASSERT_EQ(list.Delete(1), 1);
    ASSERT_EQ(CLabelList::No, 1);
    EXPECT_EQ(At(0).leader_points[0].x, 2);
}

TEST_F(LabelListTest, GrowthKeepsEveryLeader) {
    for (int k = 0; k < 101; ++k) {
        // Each label starts at x = k, so a leader lost or mixed up while the storage is enlarged
        // shows as a wrong x at its index.
        Label label = Diagonal(k, 0);
        ASSERT_EQ(list.MakeLabel(&label.record), 1);
    }
    ASSERT_EQ(CLabelList::No, 101);
    for (int k = 0; k < 101; ++k) EXPECT_EQ(At(k).leader_points[0].x, k);
}

TEST_F(LabelListTest, SeedFollowsDeletesAndAnOutsideReset) {
    {
        ScopedTickCount ticks(1000);
        Label a({{10, 10}, {0, 0}});
        Label b({{100, 100}, {0, 0}});
        ASSERT_EQ(list.MakeLabel(&a.record), 1);
        ASSERT_EQ(list.MakeLabel(&b.record), 1);
    }
    ASSERT_EQ(list.Delete(1), 1);
    {
        ScopedTickCount ticks(100000);
        Label c = Diagonal();
        ASSERT_EQ(list.MakeLabel(&c.record), 1);
        // Label a adds 10 + 10 = 20 to the seed. Had the deleted b still counted, its 200 would be
        // in the id as well.
        EXPECT_EQ(+c.record.header.id, 100000 + 20) << "the deleted label no longer counts";
    }
    // A new drawing drops the labels and keeps the storage; the list never
    // frees what it finds beyond No, so the test does.
    const std::vector<DPT*> dropped{At(0).leader_points, At(1).leader_points};
    // The pointers are collected before this reset because the next label goes into slot 0 and
    // overwrites the one stored there.
    CLabelList::No = 0;
    ScopedTickCount later(200000);
    Label d({{5, 5}, {1, 1}});
    ASSERT_EQ(list.MakeLabel(&d.record), 1);
    // No label counts after the reset, so the seed is back at 0 and the id is the bare tick count.
    EXPECT_EQ(+d.record.header.id, 200000);
    EXPECT_EQ(CLabelList::No, 1);
    EXPECT_EQ(At(0).leader_points[0].x, 5);
    for (DPT* points : dropped) delete[] points;
}

TEST_F(LabelListTest, ModifyReplacesOnlyTheTextWithThatId) {
    {
        ScopedTickCount ticks(1000);
        FillList();
    }
    const int32_t textId = At(1).text.header.id;
    S_WORD replacement = At(1).text;
    std::strcpy(replacement.text, "NEW");
    // This x and the y of c3 make up the new id: 40.4 + 2.2 = 42.6 rounds to 43, added to the tick
    // count. The kind is cleared to show that the list sets it to 25 again.
    replacement.c1 = {40.4, 0};
    replacement.c3 = {0, 2.2};
    replacement.header.kind = 0;

    EXPECT_EQ(list.Modify(2, textId, &replacement), 0) << "out of range";
    // An id that does not match still returns 1, because the index is valid; the answer does not
    // tell whether the text was replaced.
    EXPECT_EQ(list.Modify(1, textId + 1000, &replacement), 1);
    EXPECT_STREQ(At(1).text.text, "AB") << "another id changes nothing";

    ScopedTickCount ticks(900000);
    ASSERT_EQ(list.Modify(1, textId, &replacement), 1);
    EXPECT_STREQ(At(1).text.text, "NEW");
    EXPECT_EQ(+At(1).text.header.kind, 25);
    EXPECT_EQ(+At(1).text.header.id, 900000 + 43);
    EXPECT_EQ(+replacement.header.id, textId) << "the caller's text keeps its id";

    S_WORD byId = At(0).text;
    std::strcpy(byId.text, "FOUND");
    // This form has no index and finds the label by the id inside the text, so here a missing id
    // does return 0.
    EXPECT_EQ(list.Modify(&byId), 1);
    EXPECT_STREQ(At(0).text.text, "FOUND");
    byId.header.id = 12345;
    EXPECT_EQ(list.Modify(&byId), 0) << "no label holds that id";
}

TEST_F(LabelListTest, RectangleTestLooksAtTheLeaderOnly) {
    Label bent({{0, 0}, {10, 0}, {10, 10}});
    // One point makes no segment, so this leader is not hit even by a box around it.
    Label single({{0, 0}});
    ASSERT_EQ(list.MakeLabel(&bent.record), 1);
    ASSERT_EQ(list.MakeLabel(&single.record), 1);
    // The leader lies on y = 0 and then on x = 10. Probe widens each box by 0.001, so the one
    // starting at 0.0005 reaches the first segment and the one starting at 0.002 stops 0.001
    // short. The text and arrowhead boxes do lie on their figures, yet must miss.
    const listcommon::testing::RectCase cases[] = {
        {"across the first segment", 0, {4, -1}, {6, 1}, 1},
        {"around the second segment, corners swapped", 0, {11, 6}, {9, 4}, 1},
        {"0.0005 off the segment", 0, {4, 0.0005}, {6, 1}, 1},
        {"0.002 off the segment", 0, {4, 0.002}, {6, 1}, 0},
        {"only the text", 0, {19, 9}, {31, 13}, 0},
        {"only the arrowhead's third line", 0, {1.9, 2.8}, {2.1, 3.1}, 0},
        {"leader of one point", 1, {-1, -1}, {1, 1}, 0},
        {"index out of range", 2, {-100, -100}, {100, 100}, 0},
        {"negative index", -1, {-100, -100}, {100, 100}, 0},
    };
    listcommon::testing::ExpectRectCases(list, cases);
    const DPT lo{4, -1}, hi{6, 1};
    EXPECT_EQ(list.Selected(&lo, &hi, &bent.record), 1);
    EXPECT_EQ(list.Selected(&lo, &hi, &single.record), 0);
    EXPECT_EQ(list.Selected(&lo, &hi, nullptr), 0);
}

TEST_F(LabelListTest, ExtentsCoverLeaderAndTextButNotTheArrowhead) {
    DPT lo{-7, -7}, hi{-7, -7};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    EXPECT_EQ(lo.x, -7);
    // 0L matches an index of type long exactly. A plain 0 would convert just as well to the record
    // pointer and leave the call ambiguous.
    EXPECT_EQ(list.GetOutsideRect(0L, &lo, &hi), 0);

    Label a({{5, 5}, {15, 20}}, 1, 3, 1);  // arrow circles reach x = -9.5
    Label b({{-3, 40}, {0, 0}});
    b.record.text.c1 = {-2, 50};
    ASSERT_EQ(list.MakeLabel(&a.record), 1);
    ASSERT_EQ(list.MakeLabel(&b.record), 1);

    ASSERT_EQ(list.GetOutsideRect(0L, &lo, &hi), 1);
    // The leader gives the lower bounds and hi.y = 20, the text box gives hi.x = 30. The
    // arrowhead's circle around (0, 0) would have pulled lo.x below 0.
    EXPECT_EQ(lo.x, 5);
    EXPECT_EQ(lo.y, 5);
    EXPECT_EQ(hi.x, 30);
    EXPECT_EQ(hi.y, 20);

    ASSERT_EQ(list.GetOutsideRect(&b.record, &lo, &hi), 1);
    EXPECT_EQ(lo.x, -3);
    EXPECT_EQ(hi.y, 50);

    // Joins both labels: lo.x = -3 and lo.y = 0 come from the second leader, hi.y = 50 from the
    // raised text corner.
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(lo.x, -3);
    EXPECT_EQ(lo.y, 0);
    EXPECT_EQ(hi.x, 30);
    EXPECT_EQ(hi.y, 50);
}

// ---------------------------------------------------------------- drawing

using LabelDrawingTest = listcommon::testing::WindowDrawingTest<LabelListTest, 4731>;

TEST_F(LabelDrawingTest, DeleteErasesTheWholeLabelInTheBackgroundColour) {
    FillList();
    EXPECT_EQ(list.Delete(2), 0);
    EXPECT_TRUE(surface.Log().empty()) << "a refused delete erases nothing";
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_FALSE(surface.Log().empty());
    bool text = false;
    // Every logged primitive must be in the background colour, as one in its own colour would stay
    // on the screen. The fixture's arrowhead is of the filled kind 6, so a fill would be found in
    // the log.
    for (const auto& drawn : surface.Log()) {
        EXPECT_EQ(drawn.colour, CDraw::BkColor);
        EXPECT_FALSE(drawn.filled && drawn.kind == CRecordingSurface::Kind::Polygon) << "no filled head";
        text = text || drawn.kind == CRecordingSurface::Kind::Text;
    }
    EXPECT_TRUE(text) << "the text is erased too";
}

TEST_F(LabelDrawingTest, FilledArrowheadsByKind) {
    constexpr COLORREF kCircle = 0x00FF0000;  // the first circle's colour
    using Kind = CRecordingSurface::Kind;
    struct Case {
        const char* name;
        uint8_t kind;
        int answer;
        Kind fillKind;
        COLORREF fill;
        size_t outlines;  // primitives after the fill
    } cases[] = {
        {"filled arrow", 6, 1, Kind::Polygon, kCircle, 0},
        {"filled box", 5, 1, Kind::Polygon, kCircle, 0},
        {"blanked arrow", 1, 1, Kind::Polygon, CDraw::BkColor, 3 + 1},
        {"blanked box", 2, 1, Kind::Polygon, CDraw::BkColor, 3 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface.Clear();
        // Of the two circles the first gives the fill colour and is left out of the outline. The
        // three lines and the second circle make the 3 + 1 primitives after a blanked fill.
        Label label({{0, 0}, {10, 10}}, 1, 3, 2);
        label.record.arrow.kind1 = c.kind;
        // The far end (20, 20) becomes the third corner for kinds 1 and 6; for kinds 2 and 5 this
        // line gives the last two corners.
        label.record.arrow.lines[2] = listcommon::testing::MakeLine(0, 0, 0, 20, 20);
        label.record.arrow.lines[2].header.colour = 0x0000FF00;
        EXPECT_EQ(list.PrtFilledArrow(&label.record), c.answer);
        ASSERT_EQ(surface.Log().size(), 1 + c.outlines);
        const auto& fill = surface.Log().front();
        EXPECT_EQ(fill.kind, c.fillKind);
        EXPECT_TRUE(fill.filled);
        EXPECT_EQ(fill.fill, c.fill);
        for (size_t k = 1; k < surface.Log().size(); ++k) EXPECT_NE(surface.Log()[k].colour, CDraw::BkColor);
    }
    // These values lie outside 1 to 3 and 5 to 7, so the answer is 0 and nothing is drawn.
    for (uint8_t kind : {0, 4, 8, 11}) {
        SCOPED_TRACE(kind);
        surface.Clear();
        Label label = Diagonal();
        label.record.arrow.kind1 = kind;
        EXPECT_EQ(list.PrtFilledArrow(&label.record), 0);
        EXPECT_TRUE(surface.Log().empty());
    }
}

TEST_F(LabelDrawingTest, FilledArrowColourRules) {
    // The first figure in the background colour fills in AgColor; a filled
    // dot (kind 7) is painted like the other filled kinds.
    for (uint8_t kind : {5, 6, 7}) {
        SCOPED_TRACE(kind);
        surface.Clear();
        Label label({{0, 0}, {10, 10}}, 1, 3, 1);
        label.record.arrow.kind1 = kind;
        label.record.arrow.lines[2] = listcommon::testing::MakeLine(0, 0, 0, 20, 20);
        // The first circle goes before the lines and the point in the choice of colour. Their own
        // colours differ from the background, so AgColor can only come from the circle.
        label.record.arrow.circles[0].header.colour = static_cast<int32_t>(CDraw::BkColor);
        EXPECT_EQ(list.PrtFilledArrow(&label.record), 1);
        ASSERT_FALSE(surface.Log().empty());
        for (const auto& drawn : surface.Log()) {
            EXPECT_EQ(drawn.colour, CDraw::AgColor);
            EXPECT_NE(drawn.colour, CDraw::BkColor);
        }
    }
    // The blanked dot fills in the background colour and outlines the lines.
    surface.Clear();
    Label dot({{0, 0}, {10, 10}}, 1, 2, 0);
    dot.record.arrow.kind1 = 3;
    EXPECT_EQ(list.PrtFilledArrow(&dot.record), 1);
    // One dot and two lines: the fill comes first in the log, and the lines follow in their own
    // colour.
    ASSERT_EQ(surface.Log().size(), 3u);
    EXPECT_EQ(surface.Log()[0].colour, CDraw::BkColor);
    EXPECT_EQ(surface.Log()[1].colour, 0x0000FF00u);
}

TEST_F(LabelDrawingTest, MissingArrowFiguresAreLeftOut) {
    struct Case {
        const char* name;
        uint8_t kind;
        int points, lines;
    } cases[] = {
        {"triangle without lines", 6, 1, 0},
        {"triangle without a third corner", 6, 1, 1},
        {"box of two lines", 5, 1, 2},
        {"dot without a point", 7, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface.Clear();
        Label label({{0, 0}, {10, 10}}, c.points, c.lines, 0);
        label.record.arrow.kind1 = c.kind;
        EXPECT_EQ(list.PrtFilledArrow(&label.record), 1);
        EXPECT_TRUE(surface.Log().empty());
    }
}

TEST_F(LabelDrawingTest, IndexedFilledArrowPaintsTheStoredLabel) {
    Label label({{0, 0}, {10, 10}}, 1, 3, 0);
    label.record.arrow.kind1 = 8;  // not painted: still 1 for a stored label
    ASSERT_EQ(list.MakeLabel(&label.record), 1);
    // With an index the answer tells whether the label exists, unlike the record form, which
    // returns 0 for kind 8.
    EXPECT_EQ(list.PrtFilledArrow(0), 1);
    EXPECT_EQ(list.PrtFilledArrow(1), 0);
    EXPECT_EQ(list.PrtFilledArrow(-1), 0);
    EXPECT_TRUE(surface.Log().empty());
}

}  // namespace
