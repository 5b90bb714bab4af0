/*
 * Exercises the balloon list from four sides: numbering, deleting and modifying records, hit tests
 * and extents, painting, and the 4.0 and 5.0 file sections. Test balloons are built in memory by a
 * small helper that owns the leader points, while section tests compose the raw bytes from a table
 * of offsets, one per layout. The fixtures build on one another: the list fixture supplies two
 * standard balloons, the drawing fixture adds a recording surface, and the section fixture adds a
 * group scale. Records sit in static storage, so tests look at them in place after each call. Ids
 * depend on the clock, which is why tests that expect exact ids pin the tick count first.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "balloonset/balloonset.h"
#include "draw/draw.h"
#include "labelset/labelset.h"
#include "listcommon/attached_list_fixture.h"
#include "listcommon/test_drawing.h"
#include "listcommon/rect_cases.h"
#include "listcommon/window_surface.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "sectionchain/chain_file.h"
#include "sectionchain/section_file.h"

namespace {

using listcommon::testing::ScopedVersion;
using listcommon::testing::WithInt32;
using sectionchain::Get;
using sectionchain::Put;

constexpr char kTag40[] = "Korvo-2D-Vr4.0";
constexpr char kTag50[] = "Korvo-3D-Vr5.0";

// A balloon of the caller: leader in group 0, a circle of radius 5 about
// (50, 50), a text box from (45, 48) to (55, 52), and an arrowhead of
// `points` points, `lines` lines and `circles` circles near the origin.
struct Balloon {
    // The list's append reads the points through the record, so the record must point into the
    // member vector and not into the parameter, which is empty after the move. Line k runs from
    // (0, 0) to (2, 1 + k), so the third ends at (2, 3); the hit test relies on that point.
    explicit Balloon(std::vector<DPT> pts, int points = 1, int lines = 3, int circles = 0)
        : leader(std::move(pts)) {
        record.header.colour = 0x00112233;
        record.header.line_kind = 1;
        record.leader_count = static_cast<int32_t>(leader.size());
        record.leader_points = leader.empty() ? nullptr : leader.data();
        record.circle = listcommon::testing::MakeCircle(0, 50, 50, 5);
        record.circle.header.colour = 0x00778899;
        record.leader_flag = 1;
        S_WORD& t = record.text;
        t.header.colour = 0x00445566;
        t.c1 = {45, 52};
        t.c2 = {55, 52};
        t.c3 = {55, 48};
        t.c4 = {45, 48};
        t.height = 4;
        t.width = 4;
        std::strcpy(t.text, "1");
        ARROW& a = record.arrow;
        a.kind1 = 7;
        a.tip1 = {100, 100};
        a.point_count = points;
        a.line_count = lines;
        a.circle_count = circles;
        // All ten slots are filled whatever the counts say, so a slot beyond its count holds
        // plausible data and a test can tell whether the list wrongly took it as used.
        for (int k = 0; k < 10; ++k) {
            a.points[k].header.colour = 0x000000FF;
            a.points[k].x = 1;
            a.points[k].y = 1;
            a.points[k].size = 2;
            a.lines[k] = listcommon::testing::MakeLine(0, 0, 0, 2, 1 + k);
            a.circles[k] = listcommon::testing::MakeCircle(0, 0, 0, 0.5 + k);
        }
    }
    // Owns the memory that record.leader_points refers to. A Balloon has to outlive the calls that
    // use its record, and a plain copy would still point into the vector of the one it was copied
    // from; Towards returns a temporary that is built directly in the caller's variable.
    std::vector<DPT> leader;
    BALLOON record{};
};

// A leader from (x, y) to the circle's edge at (45, 50).
Balloon Towards(double x = 0, double y = 50) { return Balloon({{x, y}, {45, 50}}); }

class BalloonListTest : public listcommon::testing::AttachedSectionTest<CBalloonList> {
protected:
    // The second balloon has 3 leader points, 2 arrowhead points, 3 lines and 1 circle. The damage
    // test puts these very numbers back after spoiling them, so change both together.
    void FillList() override {
        Balloon a = Towards();
        Balloon b = Balloon({{10, 10}, {20, 20}, {45, 50}}, 2, 3, 1);
        ASSERT_EQ(list.MakeBalloon(&a.record), 1);
        ASSERT_EQ(list.MakeBalloon(&b.record), 1);
    }
    // No range check: the index must be below No, and the reference is only good until the list
    // changes, since a delete moves records between slots.
    static BALLOON& At(long i) { return CBalloonList::data[i]; }
};

TEST_F(BalloonListTest, MakeBalloonNumbersLeaderCircleTextThenArrowhead) {
    {
        ScopedTickCount ticks(1000);
        Balloon first({{1.2, 3.4}, {-0.7, 0.1}}, 1, 3, 0);
        ASSERT_EQ(list.MakeBalloon(&first.record), 1);
        // The new ids have to appear in the caller's record as well as in the stored copy.
        for (const BALLOON* r : {&first.record, &At(0)}) {
            EXPECT_EQ(+r->header.id, 1000);
            EXPECT_EQ(+r->circle.header.id, 1001);
            EXPECT_EQ(+r->text.header.id, 1002);
            EXPECT_EQ(+r->arrow.points[0].header.id, 1003);
            EXPECT_EQ(+r->arrow.lines[0].header.id, 1004);
            EXPECT_EQ(+r->arrow.lines[2].header.id, 1006);
            EXPECT_EQ(+r->header.flag, 26);
            EXPECT_EQ(+r->circle.header.flag, 26);
            EXPECT_EQ(+r->text.header.kind, 26);
            EXPECT_EQ(+r->arrow.lines[2].header.flag, 26);
            EXPECT_EQ(+r->arrow.circles[0].header.flag, 0) << "no circle in the arrowhead";
        }
        // The stored balloon must have leader memory of its own, or it would dangle once the
        // caller's vector is gone.
        EXPECT_NE(+At(0).leader_points, first.leader.data());
    }
    ScopedTickCount later(5000);
    Balloon second = Towards();
    ASSERT_EQ(list.MakeBalloon(&second.record), 1);
    // The base counts the balloons stored before this one: the first leader's sums 4.6 and -0.6
    // add 4 in total, giving 5000 + 4. The new balloon's own points, with sums 50 and 95, do not
    // enter.
    EXPECT_EQ(+second.record.header.id, 5004);

    Balloon unsound = Towards();
    // The arrowhead has ten slots for each kind of figure, so 11 is the first count that is out of
    // range. Each fault is tried alone, and the count of 2 at the end shows that neither refusal
    // stored anything.
    unsound.record.arrow.circle_count = 11;
    EXPECT_EQ(list.MakeBalloon(&unsound.record), 0);
    unsound.record.arrow.circle_count = 0;
    unsound.record.leader_count = -1;
    EXPECT_EQ(list.MakeBalloon(&unsound.record), 0);
    EXPECT_EQ(CBalloonList::No, 2);
}

TEST_F(BalloonListTest, DeleteAndModifyFollowTheLabelList) {
    for (int k = 0; k < 3; ++k) {
        // The tick is the same for all three, yet the ids stay apart because the stored leaders
        // move the base: 1000, then 1000 + 0 + 95 = 1095, then 1095 + 1 + 95 = 1191.
        ScopedTickCount ticks(1000);
        Balloon b = Towards(k, 0);
        ASSERT_EQ(list.MakeBalloon(&b.record), 1);
    }
    EXPECT_EQ(list.Delete(3), 0);
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(CBalloonList::No, 2);
    // The last balloon, whose leader starts at x = 2, has moved into the freed slot 0; the order
    // of the list is not kept by a delete.
    EXPECT_EQ(At(0).leader_points[0].x, 2);

    const int32_t textId = At(1).text.header.id;
    S_WORD replacement = At(1).text;
    std::strcpy(replacement.text, "22");
    replacement.c1 = {10.2, 0};
    replacement.c3 = {0, 5.1};
    // A valid index with an id that matches no figure of the balloon answers 1 and changes
    // nothing, whereas an index out of range answers 0. The return value alone therefore does not
    // tell that a text was replaced.
    EXPECT_EQ(list.Modify(1, textId + 1000, &replacement), 1);
    EXPECT_STREQ(At(1).text.text, "1");
    EXPECT_EQ(list.Modify(2, textId, &replacement), 0);
    // This form finds the text by the id inside the replacement, which was copied from the stored
    // one. The new id is the tick plus 15, from the corners c1 (10.2 + 0 gives 10) and c3 (0 + 5.1
    // gives 5). The replacement itself keeps its old id, so the same call a second time finds
    // nothing.
    ScopedTickCount ticks(2000000000);
    EXPECT_EQ(list.Modify(&replacement), 1);
    EXPECT_STREQ(At(1).text.text, "22");
    EXPECT_EQ(+At(1).text.header.kind, 26);
    EXPECT_EQ(+At(1).text.header.id, 2000000000 + 15);
    EXPECT_EQ(list.Modify(&replacement), 0) << "its old id is gone";
}

// The circle's top is at (50, 55), so a rectangle from y = 54.9 meets it but not the text, which
// ends at 52. The rectangle about the centre lies inside the circle without meeting its edge, so
// only the text can answer. A leader of one point has no segment, and then neither circle nor text
// is tried.
TEST_F(BalloonListTest, CircleAndTextHitOnlyAlongALeader) {
    Balloon two = Towards();
    Balloon one({{0, 50}});
    ASSERT_EQ(list.MakeBalloon(&two.record), 1);
    ASSERT_EQ(list.MakeBalloon(&one.record), 1);
    const listcommon::testing::RectCase cases[] = {
        {"on the leader", 0, {20, 49}, {21, 51}, 1},
        {"only the circle", 0, {49, 54.9}, {51, 56}, 1},
        {"only the text", 0, {49, 49}, {51, 51}, 1},
        {"only the arrowhead's third line", 0, {1.9, 2.8}, {2.1, 3.1}, 0},
        {"nothing", 0, {70, 70}, {80, 80}, 0},
        {"circle of a one-point leader", 1, {49, 54.9}, {51, 56}, 0},
        {"text of a one-point leader", 1, {49, 49}, {51, 51}, 0},
        {"out of range", 2, {0, 0}, {100, 100}, 0},
    };
    listcommon::testing::ExpectRectCases(list, cases, [&](const listcommon::testing::RectCase& c) {
        // Index 2 has no record behind it, so only the call by index can be tried there.
        if (c.index < 2) {
            EXPECT_EQ(list.Selected(&c.c1, &c.c2, &At(c.index)), c.expected);
        }
    });
}

TEST_F(BalloonListTest, ExtentsTakeTheWholeCircleSquare) {
    // The -7 values are markers: an empty list must answer 0 and leave the corners as they were.
    DPT lo{-7, -7}, hi{-7, -7};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    EXPECT_EQ(lo.x, -7);
    Balloon b = Towards(40, 50);
    b.record.circle.start = 0;
    b.record.circle.end = 0.5;  // a short arc still counts as its whole square
    ASSERT_EQ(list.MakeBalloon(&b.record), 1);
    ASSERT_EQ(list.GetOutsideRect(0L, &lo, &hi), 1);
    // The left edge comes from the leader's start at x = 40, the other three from the circle's
    // square, 45 to 55. The arrowhead lines starting at (0, 0) and the tip at (100, 100) do not
    // widen the box.
    EXPECT_EQ(lo.x, 40);
    EXPECT_EQ(lo.y, 45);
    EXPECT_EQ(hi.x, 55);
    EXPECT_EQ(hi.y, 55);
    EXPECT_EQ(list.GetOutsideRect(1L, &lo, &hi), 0);
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(hi.y, 55);
}

using BalloonDrawingTest = listcommon::testing::WindowDrawingTest<BalloonListTest, 4732>;

TEST_F(BalloonDrawingTest, DeleteErasesTheCircleWithTheRest) {
    FillList();
    ASSERT_EQ(list.Delete(1), 1);
    bool circle = false;
    for (const auto& drawn : surface.Log()) {
        // Erasing means painting the same figures again in the background colour, so one call in
        // another colour would leave a trace on the screen.
        EXPECT_EQ(drawn.colour, CDraw::BkColor);
        circle = circle || drawn.kind == CRecordingSurface::Kind::Ellipse ||
                 drawn.kind == CRecordingSurface::Kind::Arc;
    }
    EXPECT_TRUE(circle);
}

TEST_F(BalloonDrawingTest, FilledArrowheadsAsTheLabelPaintsThem) {
    Balloon dot = Towards();  // kind 7: a filled dot in the first line's colour
    dot.record.arrow.lines[0].header.colour = 0x00010203;
    ASSERT_EQ(list.MakeBalloon(&dot.record), 1);
    EXPECT_EQ(list.PrtFilledArrow(0), 1);
    ASSERT_FALSE(surface.Log().empty());
    for (const auto& drawn : surface.Log()) EXPECT_EQ(drawn.colour, 0x00010203u);
    surface.Clear();
    // Only the caller's record changes; the stored copy still has kind 7. The 0 that follows shows
    // that the pointer form judges the record it is given. Index 1 is refused because one balloon
    // is stored.
    dot.record.arrow.kind1 = 4;
    EXPECT_EQ(list.PrtFilledArrow(&dot.record), 0);
    EXPECT_EQ(list.PrtFilledArrow(1), 0);
    EXPECT_TRUE(surface.Log().empty());
}

// ---------------------------------------------------------------- sections

// One balloon of two leader points (1, 2), (3, 4) in group 0 with its
// circle in group 1 of scale 2 (4.0: shifted by 105, 74.25, the leader by
// 210, 148.5), an arc from 0.5 to 1.5 of radius 7, and an arrowhead of kind
// 5 with one point and three lines.
struct Layout {
    // The offsets up to `end` and those in `ids` count from the start of the record, while the
    // slot offsets count from the arrowhead and the text offsets from the text.
    size_t headBytes, leaderCount, circle, circleBytes, flag, text, textBytes, arrow, end;
    size_t pointSlot, lineSlot, lineBytes, textCorner, textChars, ids[7];
};

// Offsets within the record (which starts at byte 4, after the count).
constexpr size_t kAt = 4;
// The leader's two points fix the offsets after it: 15 header bytes + 4 for the count + 2 * 16 =
// 51 for the circle, then 51 + 55 = 106 for the flag. With another number of points every later
// offset would shift by 16 a point.
constexpr Layout k50 = {15, 15, 51, 55, 106, 107, 521, 628, 2350,
                        72, 542, 63, 16, 120, {0, 51, 107, 628 + 72, 628 + 542, 628 + 605, 628 + 668}};
// The 4.0 figure header is one byte shorter, so the circle starts at 14 + 4 + 32 = 50 and the
// record ends at 50 + 2267 = 2317.
constexpr Layout k40 = {14, 14, 50, 54, 104, 105, 520, 625, 2317,
                        72, 532, 62, 15, 119, {0, 50, 105, 625 + 72, 625 + 532, 625 + 594, 625 + 656}};

std::vector<uint8_t> FirstOf(std::vector<uint8_t> bytes, size_t n) {
    bytes.resize(n);
    return bytes;
}

// Bytes not set here stay zero, which also ends the text after "12". The group takes one byte in
// 4.0 and two in 5.0, so the layer behind it sits at 6 or at 7. The kind code is at byte 4 of a
// figure's header but at byte 5 of the text's, hence the case for k == 2.
std::vector<uint8_t> Section(const Layout& l, bool old) {
    std::vector<uint8_t> b(kAt + l.end, 0);
    Put<int32_t>(&b, 0, 1);
    Put<int16_t>(&b, kAt + 7 - (old ? 1 : 0), 3);  // layer
    Put<int32_t>(&b, kAt + l.leaderCount, 2);
    const double pts[] = {1, 2, 3, 4};
    for (int j = 0; j < 4; ++j) Put<double>(&b, kAt + l.leaderCount + 4 + 8 * j, pts[j]);
    const size_t circle = kAt + l.circle;
    if (old) {
        Put<uint8_t>(&b, circle + 5, 1);
    } else {
        Put<int16_t>(&b, circle + 5, 1);
    }
    const double values[] = {10, 20, 7, 0.5, 1.5};  // centre, radius, angles
    for (int j = 0; j < 5; ++j) Put<double>(&b, circle + l.headBytes + 8 * j, values[j]);
    Put<uint8_t>(&b, kAt + l.flag, 1);
    std::memcpy(&b[kAt + l.text + l.textChars], "12", 2);
    const size_t arrow = kAt + l.arrow;
    Put<uint8_t>(&b, arrow, 5);
    Put<double>(&b, arrow + 28, -1);
    Put<int32_t>(&b, arrow + 60, 1);
    Put<int32_t>(&b, arrow + 64, 3);
    for (int k = 0; k < 3; ++k) Put<double>(&b, arrow + l.lineSlot + l.lineBytes * k + l.headBytes, k);
    for (size_t k = 0; k < 7; ++k) Put<uint8_t>(&b, kAt + l.ids[k] + (k == 2 ? 5 : 4), 26);
    return b;
}

// Reading gives every figure a fresh id, so bytes written back can only match the input once the
// ids the list now holds are put in. The order of `ids` must be the numbering order: leader,
// circle, text, point, lines.
void PutIds(const Layout& l, std::vector<uint8_t>* b) {
    int32_t id = CBalloonList::data[0].header.id;
    for (size_t at : l.ids) Put<int32_t>(b, kAt + at, id++);
}

class BalloonSectionTest : public BalloonListTest {
protected:
    void SetUp() override {
        BalloonListTest::SetUp();
        // Scale 2 halves the sheet shift of group 1, 210 to 105 and 148.5 to 74.25, so a circle
        // moved by the leader's group instead of its own would show.
        listcommon::testing::SetGroupScales(1, 2, 2);
    }
};

TEST_F(BalloonSectionTest, ReadsBothLayouts) {
    struct Case {
        const char* tag;
        std::vector<uint8_t> bytes;
        DPT leader, centre;
    } cases[] = {
        {kTag50, Section(k50, false), {1, 2}, {10, 20}},
        {kTag40, Section(k40, true), {211, 150.5}, {115, 94.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ScopedVersion version(c.tag);
        // A fatal failure inside a helper only leaves the helper; without this wrapper the test
        // would go on and read record 0 of a list that may be empty.
        ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(c.bytes, 1));
        const BALLOON& r = At(0);
        EXPECT_EQ(+r.header.layer, 3);
        EXPECT_DOUBLE_EQ(r.leader_points[0].x, c.leader.x);
        EXPECT_DOUBLE_EQ(r.leader_points[0].y, c.leader.y);
        EXPECT_EQ(+r.circle.header.group, 1);
        EXPECT_EQ(+r.circle.header.id, r.header.id + 1);
        EXPECT_DOUBLE_EQ(+r.circle.x, c.centre.x);
        EXPECT_DOUBLE_EQ(+r.circle.y, c.centre.y);
        EXPECT_EQ(+r.circle.radius, 7) << "radius and angles are not moved";
        EXPECT_EQ(+r.circle.start, 0.5);
        EXPECT_EQ(+r.circle.end, 1.5);
        EXPECT_EQ(+r.leader_flag, 1);
        EXPECT_STREQ(r.text.text, "12");
        EXPECT_EQ(+r.arrow.tip1.x, -1);
        EXPECT_EQ(+r.arrow.lines[2].header.id, r.header.id + 6);
    }
}

TEST_F(BalloonSectionTest, WritesBothLayoutsAsRead) {
    struct Case {
        const char* tag;
        const Layout& layout;
        bool old;
    } cases[] = {{kTag50, k50, false}, {kTag40, k40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ScopedVersion version(c.tag);
        ExpectWrittenAsRead(Section(c.layout, c.old), [&](std::vector<uint8_t>* b) { PutIds(c.layout, b); });
    }
}

TEST_F(BalloonSectionTest, DamagedSectionsAreRefusedAndUnsoundListsNotWritten) {
    struct Case {
        const char* name;
        const char* tag;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"negative count", kTag50, WithInt32(Section(k50, false), 0, -1)},
        {"huge count", kTag50, WithInt32(Section(k50, false), 0, 0x7FFFFFFF)},
        {"negative leader count", kTag50, WithInt32(Section(k50, false), 4 + 15, -1)},
        {"eleven arrow points", kTag50, WithInt32(Section(k50, false), kAt + k50.arrow + 60, 11)},
        {"4.0 leader count beyond the file", kTag40, WithInt32(Section(k40, true), 4 + 14, 1000)},
        {"4.0 negative arrow circles", kTag40, WithInt32(Section(k40, true), kAt + k40.arrow + 68, -1)},
        {"4.0 cut inside the circle", kTag40, FirstOf(Section(k40, true), kAt + k40.circle + 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedVersion version(c.tag);
        // Every case starts from the two standard balloons, so what is found afterwards can be
        // compared with a known list.
        Refill();
        ASSERT_NO_FATAL_FAILURE(ExpectRefusedKeepingTwo(c.bytes));
    }
    for (const char* tag : {kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        Refill();
        At(1).arrow.point_count = 11;
        ExpectNotWritten();
        // The first fault is undone before the second is set, so each must stop the writer by
        // itself, and the list is sound again for the next tag.
        At(1).arrow.point_count = 2;
        At(1).leader_count = -3;
        ExpectNotWritten();
        At(1).leader_count = 3;
    }
    ExpectNoSectionUnder({"Korvo-2D-Vr3.56", "Korvo-2D-Vr2.0"}, Section(k50, false));
}

using BalloonProbe = listcommon::testing::SectionProbe<CBalloonList>;

TEST_F(BalloonSectionTest, TheSectionFollowsTheLabels) {
    const std::string path = sectionchain::SectionPath("walk");
    struct Case {
        const char* tag;
        std::vector<uint8_t> bytes;
        size_t countAt;
    } cases[] = {{kTag50, Section(k50, false), 4 + 15}, {kTag40, Section(k40, true), 4 + 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ScopedVersion version(c.tag);
        listcommon::testing::ExpectSectionEndWalks<CBalloonList>(path, 20, c.bytes);
        // With a leader count of -1 the record's length cannot be worked out, so the walk has to
        // answer 0, as it does for a start of 0.
        listcommon::testing::SaveAfterLead(path, 20, WithInt32(c.bytes, c.countAt, -1));
        EXPECT_EQ(BalloonProbe::SectionEnd(path.c_str(), 20), 0u);
        EXPECT_EQ(BalloonProbe::SectionEnd(path.c_str(), 0), 0u);
    }

    // A 5.0 file whose balloon section holds one balloon of 3 leader points.
    ScopedVersion version(kTag50);
    sectionchain::ChainFile file(kTag50);
    file.EmptyBefore(sectionchain::Section::kBalloon);
    const uint64_t start = file.Size();
    Balloon three({{0, 0}, {1, 1}, {2, 2}});
    ASSERT_EQ(list.MakeBalloon(&three.record), 1);
    int result = 0;
    const std::vector<uint8_t> section = WrittenSection("three", &result);
    // 4 bytes of count, then 15 of header + 4 of leader count + 2299 of tail = 2318, then 3 points
    // of 16 bytes.
    ASSERT_EQ(section.size(), 4u + 2318 + 48);
    file.Bytes(section.data(), section.size()).Int32(0);  // then the contour lines
    const std::string chain = file.Save("chain");
    EXPECT_EQ(BalloonProbe::SectionEnd(chain.c_str(), start), start + 4 + 2318 + 48);

    CLabelList labels;
    const ULONGLONG top = labels.SeekToEnd(chain.c_str());
    // Holds whether or not the labels can be followed, as both sides are then 0; the exact offsets
    // are checked only when they can.
    EXPECT_EQ(list.SeekToTop(chain.c_str()), top);
    if (top != 0) {  // the sections before the labels can be followed
        EXPECT_EQ(top, start);
        EXPECT_EQ(list.SeekToEnd(chain.c_str()), start + 4 + 2318 + 48);
    }
    sectionchain::ChainFile missing(kTag50);
    missing.EmptyBefore(sectionchain::Section::kLabel);
    EXPECT_EQ(list.SeekToEnd(missing.Save("no-labels").c_str()), 0u) << "no label section";
    ScopedVersion old("Korvo-2D-Vr3.56");
    EXPECT_EQ(list.SeekToEnd(chain.c_str()), 0u);
}

}  // namespace
