// The bar-mark list: appending and numbering, deleting, the figure edits,
// painting, the rectangle test, extents and the file section.
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "RebarMarkList/RebarMarkList.h"
#include "draw/draw.h"
#include "listcommon/rect_cases.h"
#include "listcommon/window_surface.h"
#include "platform/clock.h"
#include "rebartest/rebar_fixture.h"

namespace RebarMarkList_test {

namespace {

using rebartest::Circle;
using rebartest::Damaged;
using rebartest::ExpectEveryDamagedReadRefused;
using rebartest::ExpectNoSectionUnder40;
using rebartest::ExpectOnlyRebarMarksBringTheSection;
using rebartest::FlatSection;
using rebartest::Line;
using rebartest::ListTest;
using rebartest::ReadInChain;
using rebartest::ReadResult;
using rebartest::Text;
using rebartest::kMark3;
using sectionchain::Section;

constexpr double kPi = 3.14159265358979;

struct MarkProbe : CRebarMarkList {
    using CRebarMarkList::GetOutsideRect;
    using CRebarMarkList::IsRectData;
    using CRebarMarkList::ReadZemformat;
    using CRebarMarkList::WriteZemformat;
};

// A mark of the given figures (the record is large: held on the heap).
std::unique_ptr<RCBSIGN> Mark(const std::vector<LINE>& lines, const std::vector<CIRL>& circles = {},
                              const std::vector<TEXT>& texts = {}) {
    auto mark = std::make_unique<RCBSIGN>();
    std::memset(mark.get(), 0, sizeof(RCBSIGN));
    std::strcpy(mark->name, "A1");
    std::strcpy(mark->bar, "D13");
    mark->bar_count = 4;
    mark->line_count = static_cast<uint8_t>(lines.size());
    mark->circle_count = static_cast<uint8_t>(circles.size());
    mark->text_count = static_cast<uint8_t>(texts.size());
    for (size_t k = 0; k < lines.size(); ++k) mark->lines[k] = lines[k];
    for (size_t k = 0; k < circles.size(); ++k) mark->circles[k] = circles[k];
    for (size_t k = 0; k < texts.size(); ++k) mark->texts[k] = texts[k];
    return mark;
}

std::unique_ptr<RCBSIGN> FullMark(double x = 0) {
    return Mark({Line(x, 0, x + 3, 4), Line(x + 1, 1, x + 5, 1)}, {Circle(x + 2, 2, 1)},
                {Text("A1", x, 5), Text(" 4-D13", x, 8)});
}

const RCBSIGN& At(long i) { return CRebarMarkList::data[i]; }

class RebarMarkTest : public ListTest<MarkProbe> {
protected:
    // Two marks with ids far below the tick counts the tests fix.
    void FillTwo() {
        ScopedTickCount ticks(100);
        for (int k = 0; k < 2; ++k) ASSERT_EQ(list.MakeRcbsign(FullMark(10.0 * k).get()), 1);
    }
    ReadResult ReadAt(const char* mark, const std::vector<uint8_t>& bytes, size_t cut = 0) {
        return ReadInChain(Section::kRebarMark, mark, bytes, [&](CFile* f) { return list.ReadZemformat(f); },
                           cut);
    }
    std::vector<uint8_t> Written(int* result) {
        return sectionchain::WrittenBytes("marks-out", [&](CFile* f) { return list.WriteZemformat(f); }, result);
    }
};

TEST_F(RebarMarkTest, AppendNumbersLinesCirclesThenTextsFromTheSeed) {
    const DWORD t = 5000;
    auto mark = FullMark();
    mark->id = 77;
    mark->lines[0].header.flag = 9;
    mark->texts[1].header.kind = 9;
    {
        ScopedTickCount ticks(t);
        ASSERT_EQ(list.MakeRcbsign(mark.get()), 1);
    }
    ASSERT_EQ(CRebarMarkList::No, 1);
    const RCBSIGN& s = At(0);
    EXPECT_EQ(+s.id, static_cast<int32_t>(t));
    EXPECT_EQ(+mark->id, static_cast<int32_t>(t)) << "the caller sees the new id";
    const int32_t ids[] = {s.lines[0].header.id, s.lines[1].header.id, s.circles[0].header.id,
                           s.texts[0].header.id, s.texts[1].header.id};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(ids[k], static_cast<int32_t>(t) + k);
    for (const LINE& l : {s.lines[0], s.lines[1]}) EXPECT_EQ(+l.header.flag, CRebarMarkList::kKindCode);
    EXPECT_EQ(+s.circles[0].header.flag, CRebarMarkList::kKindCode);
    for (const TEXT& w : {s.texts[0], s.texts[1]}) EXPECT_EQ(+w.header.kind, CRebarMarkList::kKindCode);
    EXPECT_EQ(+s.lines[0].length, 5);
    EXPECT_DOUBLE_EQ(+s.lines[0].angle, std::atan2(4, 3));
    EXPECT_STREQ(s.bar, "D13");

    // The second mark's seed: cutup(1.4 + 2.3) + cutup(10.5 + 0) of the
    // stored mark's lines.
    auto second = Mark({Line(1.4, 2.3, 0, 0), Line(10.5, 0, 1, 1)});
    list.FreeMemory();
    {
        ScopedTickCount ticks(t);
        ASSERT_EQ(list.MakeRcbsign(second.get()), 1);
    }
    auto third = Mark({Line(0, 0, 1, 0)});
    ScopedTickCount ticks(90000);
    ASSERT_EQ(list.MakeRcbsign(third.get()), 1);
    EXPECT_EQ(+At(1).id, 90000 + 4 + 11);
}

TEST_F(RebarMarkTest, AppendRefusesCountsBeyondTheSlots) {
    FillTwo();
    for (auto set : {+[](RCBSIGN* s) { s->line_count = kBarMarkLines + 1; },
                     +[](RCBSIGN* s) { s->circle_count = kBarMarkCircles + 1; },
                     +[](RCBSIGN* s) { s->text_count = kBarMarkTexts + 1; }}) {
        auto mark = FullMark();
        set(mark.get());
        EXPECT_EQ(list.MakeRcbsign(mark.get()), 0);
        EXPECT_EQ(CRebarMarkList::No, 2);
    }
    EXPECT_EQ(list.MakeRcbsign(nullptr), 0);
}

TEST_F(RebarMarkTest, ManyAppendsKeepEveryMarkAndIdsNeverRepeat) {
    ScopedTickCount ticks(100);
    std::vector<int32_t> ids;
    for (int k = 0; k < 200; ++k) {
        auto mark = Mark({Line(k, 0, k, 1)});
        ASSERT_EQ(list.MakeRcbsign(mark.get()), 1);
        ids.push_back(mark->id);
    }
    ASSERT_EQ(CRebarMarkList::No, 200);
    for (int k = 0; k < 200; ++k) {
        EXPECT_EQ(+At(k).lines[0].x1, k);
        EXPECT_EQ(+At(k).id, ids[k]);
        if (k > 0) {
            EXPECT_GT(ids[k], ids[k - 1]);
        }
    }
    // Appending a stored mark itself as the store grows (it is full at 200):
    // the mark, moved with the others, gets its copy's id.
    const RCBSIGN* before = CRebarMarkList::data;
    ASSERT_EQ(list.MakeRcbsign(&CRebarMarkList::data[0]), 1);
    EXPECT_NE(+CRebarMarkList::data, before);
    ASSERT_EQ(CRebarMarkList::No, 201);
    EXPECT_EQ(+At(0).id, +At(200).id);
    EXPECT_GT(+At(200).id, ids[199]);
    // Other code empties the list by its count: the block is reused and the
    // seed counted again from what is left.
    CRebarMarkList::No = 1;
    auto mark = Mark({Line(0, 0, 1, 1)});
    ScopedTickCount later(1000000);
    ASSERT_EQ(list.MakeRcbsign(mark.get()), 1);
    EXPECT_EQ(CRebarMarkList::No, 2);
    EXPECT_EQ(+mark->id, 1000000 + 0);
}

TEST_F(RebarMarkTest, DeleteMovesTheLastMarkIntoTheSlotAndErasesIt) {
    for (int k = 0; k < 3; ++k) ASSERT_EQ(list.MakeRcbsign(FullMark(10.0 * k).get()), 1);
    const int32_t lastId = At(2).id;
    listcommon::testing::ScopedWindowSurface window(4711);
    EXPECT_EQ(list.Delete(-1), 0);
    EXPECT_EQ(list.Delete(3), 0);
    EXPECT_TRUE(window.surface.Log().empty());
    ASSERT_EQ(list.Delete(0), 1);
    EXPECT_EQ(CRebarMarkList::No, 2);
    EXPECT_EQ(+At(0).id, lastId);
    ASSERT_FALSE(window.surface.Log().empty());
    for (const auto& drawn : window.surface.Log()) EXPECT_EQ(drawn.colour, CDraw::BkColor);
    ASSERT_EQ(list.Delete(1), 1);
    EXPECT_EQ(CRebarMarkList::No, 1);
    EXPECT_EQ(+At(0).id, lastId);
}

TEST_F(RebarMarkTest, RemoveTakesTheFigureWithTheIdAndMovesTheLastIntoItsSlot) {
    auto mark = Mark({Line(0, 0, 1, 0), Line(1, 0, 2, 0), Line(2, 0, 3, 0), Line(3, 0, 4, 0), Line(4, 0, 5, 0)},
                     {Circle(0, 0, 1)}, {Text("A", 0, 0)});
    ASSERT_EQ(list.MakeRcbsign(mark.get()), 1);
    const RCBSIGN& s = At(0);
    listcommon::testing::ScopedWindowSurface window(4712);
    LINE line{};
    line.header.id = 12345;  // no line has it
    EXPECT_EQ(list.Remove(0, &line), 1);
    EXPECT_EQ(+s.line_count, 5);
    EXPECT_TRUE(window.surface.Log().empty());
    EXPECT_EQ(list.Remove(1, &line), 0);

    line.header.id = s.lines[2].header.id;
    const int32_t lastId = s.lines[4].header.id;
    ASSERT_EQ(list.Remove(0, &line), 1);
    EXPECT_EQ(+s.line_count, 4);
    EXPECT_EQ(+s.lines[2].header.id, lastId);
    ASSERT_EQ(window.surface.Log().size(), 1u);
    EXPECT_EQ(window.surface.Log()[0].colour, CDraw::BkColor);

    TEXT text{};
    text.header.id = s.texts[0].header.id;
    const TEXT before = s.texts[0];
    ASSERT_EQ(list.Remove(0, &text), 1);
    EXPECT_EQ(+s.text_count, 0);
    EXPECT_EQ(std::memcmp(&s.texts[0], &before, sizeof before), 0) << "the freed slot keeps its bytes";
    CIRL circle{};
    circle.header.id = s.circles[0].header.id;
    ASSERT_EQ(list.Remove(0, &circle), 1);
    EXPECT_EQ(+s.circle_count, 0);
}

TEST_F(RebarMarkTest, ModifyReplacesTheFigureWithANewIdAndTheKindCode) {
    FillTwo();
    LINE given = Line(1, 2, 3, 4.6);
    given.length = 0.5;
    given.angle = 0.25;
    const int32_t oldId = At(1).lines[1].header.id;
    {
        ScopedTickCount ticks(70000);
        EXPECT_EQ(list.Modify(2, oldId, &given), 0);
        ASSERT_EQ(list.Modify(1, oldId, &given), 1);
    }
    const LINE& replaced = At(1).lines[1];
    EXPECT_EQ(+replaced.header.id, 70000 + 6);
    EXPECT_EQ(+replaced.header.flag, CRebarMarkList::kKindCode);
    EXPECT_EQ(+replaced.length, 0.5) << "length and angle stay as given";
    EXPECT_EQ(+replaced.angle, 0.25);
    EXPECT_EQ(+replaced.y2, 4.6);

    // By id: the first mark holding a text with the id; a line's id names no text.
    TEXT text = Text("NEW", 7, 1);
    text.header.id = At(1).texts[0].header.id;
    {
        ScopedTickCount ticks(80000);
        ASSERT_EQ(list.Modify(&text), 1);
    }
    EXPECT_STREQ(At(1).texts[0].text, "NEW");
    EXPECT_EQ(+At(1).texts[0].header.id, 80000 + 10);  // cutup(7 + 3)
    EXPECT_EQ(+At(1).texts[0].header.kind, CRebarMarkList::kKindCode);
    text.header.id = At(0).lines[0].header.id;
    EXPECT_EQ(list.Modify(&text), 0);
    CIRL circle = Circle(1, 1, 2);
    circle.header.id = 1;
    EXPECT_EQ(list.Modify(&circle), 0);
    circle.header.id = At(0).circles[0].header.id;
    EXPECT_EQ(list.Modify(&circle), 1);
    EXPECT_EQ(+At(0).circles[0].radius, 2);

    // An id no figure carries changes nothing and answers 1.
    const RCBSIGN before = At(0);
    EXPECT_EQ(list.Modify(0, 4242, &given), 1);
    EXPECT_EQ(std::memcmp(&before, &At(0), sizeof before), 0);
}

TEST_F(RebarMarkTest, DrawShowsBackgroundColouredFiguresInAgColourAndEraseUsesTheBackground) {
    auto mark = Mark({Line(0, 0, 10, 0, static_cast<int32_t>(CDraw::BkColor)), Line(0, 0, 0, 10, 0x0000FF)},
                     {Circle(5, 5, 2, 0, 0, 0x00FF00)});
    listcommon::testing::ScopedWindowSurface window(4713);
    ASSERT_EQ(list.Draw(mark.get()), 1);
    const auto& drawn = window.surface.Log();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].colour, CDraw::AgColor);
    EXPECT_EQ(drawn[1].colour, 0x0000FFu);
    EXPECT_EQ(drawn[2].colour, 0x00FF00u);
    EXPECT_EQ(+mark->lines[0].header.colour, static_cast<int32_t>(CDraw::BkColor)) << "the record is not changed";
    window.surface.Clear();
    ASSERT_EQ(list.Erase(mark.get()), 1);
    ASSERT_EQ(window.surface.Log().size(), 3u);
    for (const auto& p : window.surface.Log()) EXPECT_EQ(p.colour, CDraw::BkColor);
}

TEST_F(RebarMarkTest, BoxesTakeLineEndsArcSamplesAndTextCorners) {
    struct Case {
        const char* name;
        std::unique_ptr<RCBSIGN> mark;
        DPT lo, hi;
    };
    Case cases[] = {
        {"line and full circle", Mark({Line(0, 0, 2, 1)}, {Circle(5, 5, 1)}), {0, 0}, {6, 6}},
        {"arc only: its centre counts", Mark({}, {Circle(0, 0, 1, kPi / 4, 3 * kPi / 4)}), {-0.70710678, 0},
         {0.70710678, 1}},
        {"quarter arc", Mark({}, {Circle(2, 3, 1, 0, kPi / 2)}), {2, 3}, {3, 4}},
        {"text only", Mark({}, {}, {Text("A", 1, 2, 4, 2)}), {1, 2}, {5, 4}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        DPT lo{99, 99}, hi{-99, -99};
        ASSERT_EQ(list.GetOutsideRect(c.mark.get(), &lo, &hi), 1);
        EXPECT_NEAR(lo.x, c.lo.x, 1e-6);
        EXPECT_NEAR(lo.y, c.lo.y, 1e-6);
        EXPECT_NEAR(hi.x, c.hi.x, 1e-6);
        EXPECT_NEAR(hi.y, c.hi.y, 1e-6);
    }
    // A mark without figures leaves the corners; so does an empty list.
    DPT lo{7, 7}, hi{8, 8};
    EXPECT_EQ(list.GetOutsideRect(Mark({}).get(), &lo, &hi), 1);
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    EXPECT_EQ(list.GetOutsideRect(0L, &lo, &hi), 0);
    EXPECT_EQ(+lo.x, 7);
    EXPECT_EQ(+hi.y, 8);

    // The list of the arc mark alone: the same box by index and for the list.
    ASSERT_EQ(list.MakeRcbsign(Mark({}).get()), 1);
    ASSERT_EQ(list.MakeRcbsign(cases[1].mark.get()), 1);
    DPT a{}, b{}, c{5, 5}, d{5, 5};
    ASSERT_EQ(list.GetOutsideRect(1L, &a, &b), 1);
    ASSERT_EQ(list.GetOutsideRect(&c, &d), 1);
    EXPECT_EQ(std::memcmp(&a, &c, sizeof a), 0);
    EXPECT_EQ(std::memcmp(&b, &d, sizeof b), 0);
    // A second mark to the right widens the list's box.
    ASSERT_EQ(list.MakeRcbsign(Mark({Line(20, -3, 30, 0)}).get()), 1);
    ASSERT_EQ(list.GetOutsideRect(&c, &d), 1);
    EXPECT_NEAR(c.x, -0.70710678, 1e-6);
    EXPECT_EQ(+c.y, -3);
    EXPECT_EQ(+d.x, 30);
    EXPECT_EQ(+d.y, 1);
}

TEST_F(RebarMarkTest, RectangleTestTakesLinesCirclesAndTexts) {
    ASSERT_EQ(list.MakeRcbsign(Mark({Line(0, 0, 10, 0)}).get()), 1);
    ASSERT_EQ(list.MakeRcbsign(Mark({}, {Circle(50, 50, 5)}).get()), 1);
    ASSERT_EQ(list.MakeRcbsign(Mark({}, {}, {Text("T", 100, 100)}).get()), 1);
    const listcommon::testing::RectCase cases[] = {
        {"line crosses", 0, {4, -1}, {6, 1}, 1},
        {"line 0.0005 outside", 0, {-1, 0.0005}, {11, 2}, 1},
        {"line missed", 0, {-1, 0.01}, {11, 2}, 0},
        {"circle edge, corners swapped", 1, {56, 56}, {54, 49}, 1},
        {"inside the circle only", 1, {49, 49}, {51, 51}, 0},
        {"text corner", 2, {103, 101}, {110, 110}, 1},
        {"text missed", 2, {90, 90}, {95, 95}, 0},
        {"index past the end", 3, {-1000, -1000}, {1000, 1000}, 0},
        {"negative index", -1, {-1000, -1000}, {1000, 1000}, 0},
    };
    listcommon::testing::ExpectRectCases(list, cases);
}

// ---------------------------------------------------------------- section

TEST_F(RebarMarkTest, ASectionOfThreeMarksIsReadWithFreshIdsAndWrittenBack) {
    std::vector<RCBSIGN> marks;
    for (int k = 0; k < 3; ++k) {
        marks.push_back(*FullMark(k));
        RCBSIGN& m = marks.back();
        m.id = 1000 + k;
        m.lines[0].header.id = 1000 + k;
        m.lines[0].length = 0;  // recomputed on reading
        m.lines[0].angle = 0;
        m.lines[7] = Line(9, 9, 9, 9);  // a free slot: kept
    }
    const std::vector<uint8_t> bytes = FlatSection(marks, 3);
    ASSERT_EQ(bytes.size(), 20860u);
    const ReadResult read = ReadAt(kMark3, bytes);
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.position, bytes.size());
    ASSERT_EQ(CRebarMarkList::No, 3);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const RCBSIGN& s = At(k);
        EXPECT_NE(+s.id, 1000 + k);
        EXPECT_EQ(+s.lines[0].header.id, s.id);
        EXPECT_EQ(+s.texts[1].header.id, s.id + 4);
        EXPECT_EQ(+s.lines[0].length, 5);
        EXPECT_EQ(+s.texts[0].header.kind, CRebarMarkList::kKindCode);
        EXPECT_EQ(+s.lines[7].x1, 9);
    }
    int result = 0;
    const std::vector<uint8_t> written = Written(&result);
    EXPECT_EQ(result, 1);
    std::vector<RCBSIGN> expected(CRebarMarkList::data, CRebarMarkList::data + 3);
    EXPECT_EQ(written, FlatSection(expected, 3));
}

TEST_F(RebarMarkTest, OnlyTheRebarServicePackMarksBringTheSection) {
    ExpectOnlyRebarMarksBringTheSection<CRebarMarkList>(
        FlatSection(std::vector<RCBSIGN>{*FullMark()}, 1), 1, [&] { FillTwo(); },
        [&](const char* mark, const std::vector<uint8_t>& bytes) { return ReadAt(mark, bytes); });
}

TEST_F(RebarMarkTest, OtherTagsHaveNoSection) {
    ExpectNoSectionUnder40<CRebarMarkList>(
        FlatSection(std::vector<RCBSIGN>{*FullMark()}, 1), [&] { FillTwo(); },
        [&](const char* mark, const std::vector<uint8_t>& bytes) { return ReadAt(mark, bytes); },
        [&](int* result) { return Written(result); });
}

TEST_F(RebarMarkTest, ADamagedSectionIsRefusedKeepingTheListAndThePosition) {
    const std::vector<uint8_t> good = FlatSection(std::vector<RCBSIGN>{*FullMark(), *FullMark()}, 2);
    std::vector<uint8_t> tooManyLines = good;
    tooManyLines[4 + offsetof(RCBSIGN, line_count)] = kBarMarkLines + 1;
    std::vector<uint8_t> tooManyTexts = good;
    tooManyTexts[4 + sizeof(RCBSIGN) + offsetof(RCBSIGN, text_count)] = kBarMarkTexts + 1;
    const std::vector<Damaged> cases = {
        {"negative count", sectionchain::WithValue<int32_t>(good, 0, -1), 0},
        {"count beyond the records", sectionchain::WithValue<int32_t>(good, 0, 3), 0},
        {"huge count", sectionchain::WithValue<int32_t>(good, 0, 0x7FFFFFFF), 0},
        {"cut one byte short", good, 1},
        {"line count beyond the slots", tooManyLines, 0},
        {"text count beyond the slots", tooManyTexts, 0},
    };
    std::vector<RCBSIGN> before;
    ExpectEveryDamagedReadRefused<CRebarMarkList>(
        cases,
        [&] {
            FillTwo();
            before.assign(CRebarMarkList::data, CRebarMarkList::data + 2);
        },
        [&](const char* mark, const std::vector<uint8_t>& bytes, size_t cut) { return ReadAt(mark, bytes, cut); },
        [&] { EXPECT_EQ(std::memcmp(before.data(), CRebarMarkList::data, 2 * sizeof(RCBSIGN)), 0); });
}

TEST_F(RebarMarkTest, AnUnsoundListIsNotWritten) {
    FillTwo();
    CRebarMarkList::data[1].circle_count = kBarMarkCircles + 1;
    int result = 1;
    EXPECT_TRUE(Written(&result).empty());
    EXPECT_EQ(result, 0);
    CRebarMarkList::data[1].circle_count = 1;
    CRebarMarkList::No = -1;
    EXPECT_TRUE(Written(&result).empty());
    EXPECT_EQ(result, 0);
    CRebarMarkList::No = 2;
}

}  // namespace

}  // namespace RebarMarkList_test
