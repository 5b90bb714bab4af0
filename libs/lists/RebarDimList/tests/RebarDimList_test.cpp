// The bar-dimension list: appending and numbering, the figure edits, the
// filled arrowheads, extents, the rectangle test and the file section.
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "draw/draw.h"
#include "listcommon/rect_cases.h"
#include "listcommon/window_surface.h"
#include "platform/clock.h"
#include "rebartest/rebar_fixture.h"

namespace {

using namespace rebartest;
using sectionchain::Section;
using Kind = CRecordingSurface::Kind;

// The using-declarations make four protected members public so that the tests can call them. The
// probe adds no data of its own, and the dimensions it works on are the static array of
// CRebarDimList.
struct DimProbe : CRebarDimList {
    using CRebarDimList::GetOutsideRect;
    using CRebarDimList::IsRectData;
    using CRebarDimList::ReadZemformat;
    using CRebarDimList::WriteZemformat;
};

// A COLORREF keeps red in its lowest byte, so this is pure red and 0x00FF00 further down is green.
constexpr int32_t kRed = 0x0000FF;

// A dimension from (0, 0) to (100, 0) with its extension lines and two
// arrowheads of `kind`: triangles (lines 4-6 and 7-9), or boxes (lines 4-7
// and 8-11), and two dot points; the value text last.
RCBMSR Dimension(uint8_t kind, int32_t colour = 0x445566) {
    RCBMSR m;
    // Zeroing the whole record first gives the slots above the counts known bytes, which matters
    // because whole records are later compared as raw bytes.
    std::memset(&m, 0, sizeof m);
    m.arrow_kind1 = kind;
    m.arrow_kind2 = kind;
    m.group = 1;
    m.bar_count = 5;
    m.pitch = 200;
    // These three take indices 0 to 2, so the first head starts at index 3, the slot where
    // PrtFilledArrow begins to read.
    std::vector<LINE> lines = {Line(0, 0, 100, 0, colour), Line(0, -10, 0, 2, colour), Line(100, -10, 100, 2, colour)};
    // Each box runs round its corners in order. The painter joins a side with the one two slots
    // on: (0, 1)-(4, 1) and (4, -1)-(0, -1) give the four corners in ring order, so the polygon
    // does not cross itself. With two boxes the record has 11 lines.
    if (kind == 2 || kind == 5) {
        for (double x : {0.0, 96.0}) {
            lines.push_back(Line(x, 1, x + 4, 1, colour));
            lines.push_back(Line(x + 4, 1, x + 4, -1, colour));
            lines.push_back(Line(x + 4, -1, x, -1, colour));
            lines.push_back(Line(x, -1, x, 1, colour));
        }
    } else {
        // Kinds without boxes get these triangles too, also the dot kinds and those with no filled
        // head. The first line gives the corners (0, 0) and (3, 1), the second adds (3, -1), and
        // the record has 9 lines.
        lines.push_back(Line(0, 0, 3, 1, colour));
        lines.push_back(Line(3, 1, 3, -1, colour));
        lines.push_back(Line(3, -1, 0, 0, colour));
        lines.push_back(Line(100, 0, 97, 1, colour));
        lines.push_back(Line(97, 1, 97, -1, colour));
        lines.push_back(Line(97, -1, 100, 0, colour));
    }
    m.line_count = static_cast<uint8_t>(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) m.lines[k] = lines[k];
    m.point_count = 2;
    m.points[0] = Point(0, 0, 2, colour);
    m.points[1] = Point(100, 0, 2, colour);
    m.text_count = 1;
    // The text stands at (40, 2) and is 20 wide and 3 high, so its top is at y = 5, above the
    // arrowheads. The extents test relies on that.
    m.texts[0] = Text("5x200", 40, 2, 20, 3, colour);
    return m;
}

// Reads the static array without a range check, so `i` must be below CRebarDimList::No.
const RCBMSR& At(long i) { return CRebarDimList::data[i]; }

class RebarDimTest : public ListTest<DimProbe> {
protected:
    // Dimensions with ids far below the tick counts the tests fix.
    void Fill(int n) {
        // A dimension's lines add 380 to the seed of the next, so three appends propose the ids
        // 100, 480 and 860. Each block covers 14 figures (2 points, 9 lines, 3 texts), so the
        // blocks do not overlap.
        ScopedTickCount ticks(100);
        for (int k = 0; k < n; ++k) {
            RCBMSR m = Dimension(6);
            // Three texts let a removal show which one moves: with two, the last would also be the
            // next.
            m.text_count = 3;
            m.texts[1] = Text("B", 0, 20);
            m.texts[2] = Text("C", 0, 30);
            // A failing ASSERT leaves just this helper, not the test that called it, which then
            // goes on with fewer dimensions.
            ASSERT_EQ(list.MakeRcbmsr(&m), 1);
        }
    }
    // `cut` is the number of bytes left off the end of the section; 0 keeps it whole.
    ReadResult ReadAt(const char* mark, const std::vector<uint8_t>& bytes, size_t cut = 0) {
        return ReadInChain(Section::kRebarDim, mark, bytes, [&](CFile* f) { return list.ReadZemformat(f); }, cut);
    }
    std::vector<uint8_t> Written(int* result) {
        return sectionchain::WrittenBytes("dims-out", [&](CFile* f) { return list.WriteZemformat(f); }, result);
    }
};

TEST_F(RebarDimTest, AppendNumbersPointsLinesCirclesThenTexts) {
    RCBMSR m = Dimension(6);
    // One circle is added so that all four kinds of figure take part in the numbering.
    m.circle_count = 1;
    m.circles[0] = Circle(50, 0, 1);
    {
        // The store is empty, so no stored line adds to the seed and the first id is the bare tick
        // count. From 7000 on, 2 points, 9 lines, 1 circle and 1 text use up 7000 to 7012.
        ScopedTickCount ticks(7000);
        ASSERT_EQ(list.MakeRcbmsr(&m), 1);
    }
    const RCBMSR& s = At(0);
    EXPECT_EQ(+s.id, 7000);
    // The caller's record learns its id too, not just the stored copy.
    EXPECT_EQ(+m.id, 7000);
    EXPECT_EQ(+s.points[0].header.id, 7000);
    EXPECT_EQ(+s.points[1].header.id, 7001);
    EXPECT_EQ(+s.lines[0].header.id, 7002);
    EXPECT_EQ(+s.lines[8].header.id, 7010);
    EXPECT_EQ(+s.circles[0].header.id, 7011);
    EXPECT_EQ(+s.texts[0].header.id, 7012);
    EXPECT_EQ(+s.points[1].header.flag, CRebarDimList::kKindCode);
    EXPECT_EQ(+s.circles[0].header.flag, CRebarDimList::kKindCode);
    EXPECT_EQ(+s.texts[0].header.kind, CRebarDimList::kKindCode);
    EXPECT_EQ(+s.texts[0].header.flags, 0) << "the style byte stays";
    EXPECT_EQ(+s.lines[0].length, 100);

    // The next one's seed: cutup(x1 + y1) of the nine stored lines.
    RCBMSR next = Dimension(6);
    ScopedTickCount ticks(90000);
    ASSERT_EQ(list.MakeRcbmsr(&next), 1);
    EXPECT_EQ(+next.id, 90000 + 0 - 10 + 90 + 0 + 4 + 2 + 100 + 98 + 96);

    RCBMSR bad = Dimension(6);
    // One line more than the record has slots for must be refused before anything is stored, so
    // the count below stays at 2.
    bad.line_count = kBarDimLines + 1;
    EXPECT_EQ(list.MakeRcbmsr(&bad), 0);
    EXPECT_EQ(CRebarDimList::No, 2);
}

TEST_F(RebarDimTest, RemoveAndModifyWorkOnTheFigureWithTheId) {
    Fill(3);
    RCBMSR& third = CRebarDimList::data[2];
    // Taken before the removal, because the last text moves to another slot and its old place no
    // longer counts.
    const int32_t lastText = third.texts[2].header.id;
    listcommon::testing::ScopedWindowSurface window(4731);
    TEXT text{};
    text.header.id = third.texts[0].header.id;
    // Index 3 is one past the last of three dimensions. The id does exist in dimension 2, so the
    // refusal comes from the index alone.
    EXPECT_EQ(list.Remove(3, &text), 0);
    ASSERT_EQ(list.Remove(2, &text), 1);
    EXPECT_EQ(+third.text_count, 2);
    EXPECT_EQ(+third.texts[0].header.id, lastText);
    // Without this check the colour loop below would pass on an empty log.
    ASSERT_FALSE(window.surface.Log().empty());
    for (const auto& drawn : window.surface.Log()) EXPECT_EQ(drawn.colour, CDraw::BkColor);

    // The value text of the third dimension, replaced through its id.
    TEXT value = Text("7x150", 30, 5, 20, 3);
    value.header.id = third.texts[1].header.id;
    {
        ScopedTickCount ticks(60000);
        ASSERT_EQ(list.Modify(&value), 1);
    }
    EXPECT_STREQ(third.texts[1].text, "7x150");
    EXPECT_EQ(+third.texts[1].header.kind, CRebarDimList::kKindCode);
    // The 8 equals the text's y of 5 plus its height of 3, so the new id is 60000 + 30 + 8. A
    // modified figure is thus numbered afresh and does not keep the id it was found by.
    EXPECT_EQ(+third.texts[1].header.id, 60000 + 38);  // cutup(30 + 8)
    // No figure carries this id: Fill's ids start at 100 and the replaced text now has 60038.
    value.header.id = 31337;
    EXPECT_EQ(list.Modify(&value), 0);

    PTDT point = Point(5, 6);
    point.header.id = At(0).points[1].header.id;
    {
        ScopedTickCount ticks(61000);
        // This form names the dimension by index and the figure by id. The point at (5, 6)
        // contributes 11 to its new id.
        ASSERT_EQ(list.Modify(0, point.header.id, &point), 1);
    }
    EXPECT_EQ(+At(0).points[1].header.id, 61000 + 11);
    EXPECT_EQ(list.Modify(-1, point.header.id, &point), 0);
}

// ---------------------------------------------------------------- arrowheads

std::vector<CRecordingSurface::Primitive> Of(const std::vector<CRecordingSurface::Primitive>& log, Kind kind) {
    std::vector<CRecordingSurface::Primitive> found;
    for (const auto& p : log) {
        if (p.kind == kind) found.push_back(p);
    }
    return found;
}

TEST_F(RebarDimTest, FilledArrowheadsFollowTheKindOfTheFirstEnd) {
    listcommon::testing::ScopedWindowSurface window(4732);
    // `polygons` counts the filled heads and `vertices` the corners of each. `outlines` is the
    // line count less the first three: 9 - 3 = 6 for triangles, 11 - 3 = 8 for boxes.
    struct Case {
        const char* name;
        RCBMSR m;
        int answer;
        size_t polygons;
        size_t vertices;
        COLORREF fill;
        size_t outlines;  // lines drawn again
    } cases[] = {
        {"filled arrow in red", Dimension(6, kRed), 1, 2, 3, 0x0000FFu, 6},
        {"blanked arrow", Dimension(1, kRed), 1, 2, 3, CDraw::BkColor, 6},
        {"filled box", Dimension(5, kRed), 1, 2, 4, 0x0000FFu, 8},
        {"blanked box", Dimension(2, kRed), 1, 2, 4, CDraw::BkColor, 8},
        {"background colour fills in AgColor", Dimension(6, static_cast<int32_t>(CDraw::BkColor)), 1, 2, 3,
         CDraw::AgColor, 6},
        {"no filled heads: dimension origin", Dimension(4), 0, 0, 0, 0, 0},
        {"no filled heads: open arrow", Dimension(9), 0, 0, 0, 0, 0},
        {"no filled heads: none", Dimension(0), 0, 0, 0, 0, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The surface collects across calls, so each case starts from an empty log.
        window.surface.Clear();
        EXPECT_EQ(list.PrtFilledArrow(&c.m), c.answer);
        const auto polygons = Of(window.surface.Log(), Kind::Polygon);
        ASSERT_EQ(polygons.size(), c.polygons);
        for (const auto& p : polygons) {
            EXPECT_EQ(p.points.size(), c.vertices);
            EXPECT_EQ(p.fill, c.fill);
        }
        EXPECT_EQ(Of(window.surface.Log(), Kind::Polyline).size(), c.outlines) << "lines 4 on, not 1 to 3";
        // A kind without filled heads is turned down before the drawing window is opened, so not
        // even the outlines appear.
        if (c.answer == 0) {
            EXPECT_TRUE(window.surface.Log().empty());
        }
    }
}

TEST_F(RebarDimTest, TheFillFollowsTheFirstCircleAndDotsArePointsOfTheirOwn) {
    listcommon::testing::ScopedWindowSurface window(4733);
    RCBMSR m = Dimension(6, kRed);
    m.circle_count = 2;
    // The lines are red and the first circle green, so a green fill proves that the circle's
    // colour is preferred to the line's.
    m.circles[0] = Circle(50, 0, 1, 0, 0, 0x00FF00);
    m.circles[1] = Circle(60, 0, 1, 0, 0, 0x00FFFF);
    ASSERT_EQ(list.PrtFilledArrow(&m), 1);
    for (const auto& p : Of(window.surface.Log(), Kind::Polygon)) EXPECT_EQ(p.fill, 0x00FF00u);
    const auto arcs = Of(window.surface.Log(), Kind::Ellipse);
    ASSERT_EQ(arcs.size(), 1u) << "circle 2 on is drawn again";
    EXPECT_EQ(arcs[0].colour, 0x00FFFFu);

    // Blanked dots: two points in the background colour; filled dots in
    // the fill colour.
    for (uint8_t kind : {3, 7}) {
        SCOPED_TRACE(+kind);
        window.surface.Clear();
        RCBMSR dots = Dimension(kind, kRed);
        ASSERT_EQ(list.PrtFilledArrow(&dots), 1);
        EXPECT_TRUE(Of(window.surface.Log(), Kind::Polygon).empty());
        size_t painted = 0;
        const COLORREF expected = kind == 3 ? CDraw::BkColor : 0x0000FFu;
        for (const auto& p : window.surface.Log()) {
            // The dot records carry the six triangle lines as well, and these are drawn again in
            // their own red. They must be skipped before the colour is compared.
            if (p.kind == Kind::Polyline) continue;  // the outlines
            EXPECT_EQ(p.colour, expected);
            ++painted;
        }
        // A lower bound, since one point may be painted with more than one primitive.
        EXPECT_GE(painted, 2u);
    }
}

TEST_F(RebarDimTest, ArrowheadsAreNotReadFromSlotsTheCountsDoNotHold) {
    listcommon::testing::ScopedWindowSurface window(4734);
    RCBMSR triangles = Dimension(6);
    // Each count is one short of what the painter reads: triangles use line indices 3 to 8 and
    // need 9 lines, boxes read up to index 9 and need 10, dots need 2 points. The fourth record
    // has enough lines but a circle count beyond its slots.
    triangles.line_count = 8;
    RCBMSR boxes = Dimension(5);
    boxes.line_count = 9;
    RCBMSR dots = Dimension(7);
    dots.point_count = 1;
    RCBMSR damaged = Dimension(6);
    damaged.circle_count = kBarDimCircles + 1;
    for (RCBMSR* m : {&triangles, &boxes, &dots, &damaged}) {
        EXPECT_EQ(list.PrtFilledArrow(m), 0);
        EXPECT_TRUE(window.surface.Log().empty());
    }
    // By index: 1 for a stored dimension whatever its kind, 0 out of range.
    RCBMSR none = Dimension(8);
    ASSERT_EQ(list.MakeRcbmsr(&none), 1);
    // The overload taking an index answers 1 without passing on what the overload taking a record
    // says, so kind 8 gives 1 although nothing is painted.
    EXPECT_EQ(list.PrtFilledArrow(0), 1);
    EXPECT_EQ(list.PrtFilledArrow(1), 0);
    EXPECT_EQ(list.PrtFilledArrow(-1), 0);
    EXPECT_TRUE(window.surface.Log().empty());
}

// ---------------------------------------------------------------- extents

TEST_F(RebarDimTest, BoxesAndRectangleTestsTakeEveryKindOfFigure) {
    RCBMSR circles;
    std::memset(&circles, 0, sizeof circles);
    circles.circle_count = 2;
    circles.circles[0] = Circle(10, 10, 2);
    // A quarter arc from angle 0 to a right angle about (20, 10). Its start at (21, 10) sets the
    // right edge, while the first circle, of radius 2 about (10, 10), sets the other three.
    circles.circles[1] = Circle(20, 10, 1, 0, 1.5707963267949);
    DPT lo{}, hi{};
    ASSERT_EQ(list.GetOutsideRect(&circles, &lo, &hi), 1);
    EXPECT_NEAR(lo.x, 8, 1e-9);
    EXPECT_NEAR(lo.y, 8, 1e-9);
    EXPECT_NEAR(hi.x, 21, 1e-9);
    EXPECT_NEAR(hi.y, 12, 1e-9);

    RCBMSR m = Dimension(6);
    ASSERT_EQ(list.MakeRcbmsr(&m), 1);
    // The L suffix selects the index overload; a plain 0 would convert equally well to a null
    // record pointer and be ambiguous.
    ASSERT_EQ(list.GetOutsideRect(0L, &lo, &hi), 1);
    EXPECT_EQ(+lo.x, 0);
    // The lower edge comes from the extension lines, which start at y = -10.
    EXPECT_EQ(+lo.y, -10);
    EXPECT_EQ(+hi.x, 100);
    EXPECT_EQ(+hi.y, 5) << "the text's top";
    ASSERT_EQ(list.MakeRcbmsr(&circles), 1);
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    // The list's box joins both dimensions, so the circle's top at 12 replaces the text's top at
    // 5.
    EXPECT_EQ(+hi.y, 12);

    // Each row gives the dimension's index, two corners and the expected answer. The circle's row
    // reaches its left edge at x = 8, and the last covers the whole drawing to show that index 2
    // is refused whatever the rectangle.
    const listcommon::testing::RectCase cases[] = {
        {"dimension line", 0, {50, -1}, {51, 1}, 1},
        {"value text", 0, {45, 3}, {46, 4}, 1},
        {"nothing there", 0, {45, 20}, {46, 40}, 0},
        {"circle", 1, {7, 9}, {8.5, 11}, 1},
        {"past the end", 2, {-1000, -1000}, {1000, 1000}, 0},
    };
    listcommon::testing::ExpectRectCases(list, cases);
}

// ---------------------------------------------------------------- section

TEST_F(RebarDimTest, ASectionIsReadWithFreshIdsAndFoundBehindTheBars) {
    std::vector<RCBMSR> dims = {Dimension(6), Dimension(5)};
    // Ids that can be recognised, to show below that reading does not keep the ones in the file.
    dims[0].id = 11;
    dims[1].id = 12;
    const std::vector<uint8_t> bytes = FlatSection(dims, 2);
    const ReadResult read = ReadAt(kMark2, bytes);
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.position, bytes.size());
    ASSERT_EQ(CRebarDimList::No, 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_NE(+At(k).id, 11 + k);
        EXPECT_EQ(+At(k).points[0].header.id, +At(k).id);
        EXPECT_EQ(+At(k).lines[3].header.flag, CRebarDimList::kKindCode);
    }
    EXPECT_EQ(+At(1).arrow_kind1, 5);
    int result = 0;
    // The expected bytes are built from the stored records, not from `dims`, because reading gave
    // the figures new ids.
    EXPECT_EQ(Written(&result), FlatSection(std::vector<RCBMSR>(CRebarDimList::data, CRebarDimList::data + 2), 2));
    EXPECT_EQ(result, 1);

    sectionchain::ChainFile file(kTag50);
    file.EmptyBefore(Section::kRebarDim).Bytes(bytes.data(), bytes.size()).EmptySection(Section::kRebarMark);
    const std::string path = file.Save("dims-walk");
    const ULONGLONG top = list.SeekToTop(path.c_str());
    // The dimensions begin where the bars' section ends, so the two classes must agree on that
    // offset.
    EXPECT_EQ(top, CRebarList().SeekToEnd(path.c_str()));
    // A 4-byte count and two records of 1615 bytes make 3234 bytes.
    EXPECT_EQ(list.SeekToEnd(path.c_str()), top + 4 + 2 * 1615);
}

TEST_F(RebarDimTest, TheSectionNeedsARebarMarkAndIsRefusedWhenDamaged) {
    const std::vector<uint8_t> good = FlatSection(std::vector<RCBMSR>{Dimension(6), Dimension(6)}, 2);
    // The list is filled beforehand, so a read that empties it can be told from one that does
    // nothing.
    ExpectOnlyRebarMarksBringTheSection<CRebarDimList>(
        good, 2, [&] { Fill(2); },
        [&](const char* mark, const std::vector<uint8_t>& bytes) { return ReadAt(mark, bytes); });
    ExpectNoSectionUnder40<CRebarDimList>(
        good, [&] { Fill(2); },
        [&](const char* mark, const std::vector<uint8_t>& bytes) { return ReadAt(mark, bytes); },
        [&](int* result) { return Written(result); });
    std::vector<uint8_t> manyTexts = good;
    // Skips the 4-byte count and one whole record to reach the second record's text count. The
    // first record stays valid, so a check of the first alone would miss this.
    manyTexts[4 + sizeof(RCBMSR) + offsetof(RCBMSR, text_count)] = kBarDimTexts + 1;
    std::vector<uint8_t> manyPoints = good;
    manyPoints[4 + offsetof(RCBMSR, point_count)] = kBarDimPoints + 1;
    const std::vector<Damaged> cases = {
        {"negative count", sectionchain::WithValue<int32_t>(good, 0, -2), 0},
        {"count beyond the records", sectionchain::WithValue<int32_t>(good, 0, 3), 0},
        {"cut one byte short", good, 1},
        {"four texts", manyTexts, 0},
        {"three points", manyPoints, 0},
    };
    std::vector<RCBMSR> before;
    ExpectEveryDamagedReadRefused<CRebarDimList>(
        cases,
        [&] {
            // The copy is taken after filling, so it holds the ids given on append, and the byte
            // comparison after each refused read would show a change in any field.
            Fill(2);
            before.assign(CRebarDimList::data, CRebarDimList::data + 2);
        },
        [&](const char* mark, const std::vector<uint8_t>& bytes, size_t cut) { return ReadAt(mark, bytes, cut); },
        [&] { EXPECT_EQ(std::memcmp(before.data(), CRebarDimList::data, 2 * sizeof(RCBMSR)), 0); });
}

}  // namespace
