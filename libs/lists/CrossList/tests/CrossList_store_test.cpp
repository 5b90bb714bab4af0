#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cross_fixture.h"
#include "draw/draw.h"
#include "listcommon/rect_cases.h"
#include "listcommon/window_surface.h"
#include "platform/clock.h"
#include "platform/dc.h"

namespace {

using crosstest::CallerSection;
using crosstest::Line;
using crosstest::Text;

// Releases the arrays of a record the list no longer holds.
void ReleaseCopy(SECTION* s) {
    delete[] s->rows;
    delete[] s->lines;
    delete[] s->texts;
    delete[] s->table_lines;
    delete[] s->table_texts;
    for (PROFILE_BLOCK& block : s->blocks) {
        delete[] block.lines;
        delete[] block.texts;
    }
}

class CrossStore : public crosstest::CrossListTest {
protected:
    // Main group 2 lines and a text, table group a line and a text, block 0
    // in use with 2 lines, block 1 not in use with a line, block 3 in use
    // with two texts. Rows give the seed 5 + 10.
    static CallerSection Sample(double dx = 0) {
        CallerSection s;
        s.AddRow("A", 1.2, {3.4});
        s.AddRow("B", 10, {0.4});
        s.SetLines(0, {Line(dx, 0, dx + 10, 0), Line(dx, 0, dx, 10)});
        s.SetTexts(0, {Text("M", dx + 20, 20)});
        s.SetLines(1, {Line(dx + 30, 30, dx + 40, 30)});
        s.SetTexts(1, {Text("T", dx + 50, 50)});
        s.UseBlock(0, "G");
        s.SetLines(2, {Line(dx + 1, 1, dx + 2, 2), Line(dx + 2, 2, dx + 3, 3)});
        s.SetLines(3, {Line(dx + 500, 500, dx + 600, 600)});
        s.UseBlock(3, "C");
        s.SetTexts(5, {Text("x", dx + 5, 5), Text("y", dx + 6, 6)});
        return s;
    }

    void Append(CallerSection& s) { ASSERT_EQ(list.MakeSection(&s.record), 1); }
};

TEST_F(CrossStore, AppendNumbersOnlyTheStoredCopy) {
    ScopedTickCount ticks(1000);
    CallerSection s = Sample();
    Append(s);
    EXPECT_EQ(+s.record.head.id, 1000);
    EXPECT_EQ(+s.lines[0].header.id, 0) << "the caller's figures keep their ids";
    EXPECT_EQ(+s.lines[0].header.flag, 0);

    const SECTION& stored = At(0);
    EXPECT_NE(static_cast<const void*>(stored.lines), static_cast<const void*>(s.record.lines));
    EXPECT_NE(static_cast<const void*>(stored.rows), static_cast<const void*>(s.record.rows));
    struct Expected {
        const char* what;
        int32_t id;
        int32_t actual;
        int kind;
    } cases[] = {
        {"main line 0", 1000, stored.lines[0].header.id, stored.lines[0].header.flag},
        {"main line 1", 1001, stored.lines[1].header.id, stored.lines[1].header.flag},
        {"main text", 1002, stored.texts[0].header.id, stored.texts[0].header.kind},
        {"table line", 1003, stored.table_lines[0].header.id, stored.table_lines[0].header.flag},
        {"table text", 1004, stored.table_texts[0].header.id, stored.table_texts[0].header.kind},
        {"block 0 line 0", 1005, stored.blocks[0].lines[0].header.id, stored.blocks[0].lines[0].header.flag},
        {"block 0 line 1", 1006, stored.blocks[0].lines[1].header.id, stored.blocks[0].lines[1].header.flag},
        {"block 3 text 0", 1007, stored.blocks[3].texts[0].header.id, stored.blocks[3].texts[0].header.kind},
        {"block 3 text 1", 1008, stored.blocks[3].texts[1].header.id, stored.blocks[3].texts[1].header.kind},
        {"block 1 not in use", 0, stored.blocks[1].lines[0].header.id, stored.blocks[1].lines[0].header.flag},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.actual, c.id);
        EXPECT_EQ(c.kind, c.id == 0 ? 0 : CCrossList::kKindCode);
    }

    // The next append adds cutup(1.2 + 3.4) + cutup(10 + 0.4) = 5 + 10.
    CallerSection second = Sample();
    Append(second);
    EXPECT_EQ(+second.record.head.id, 1015);
}

TEST_F(CrossStore, SeedsFollowDeletesAndOutsideResets) {
    ScopedTickCount ticks(100000);
    CallerSection a = Sample();
    Append(a);
    CallerSection b = Sample();
    b.rows[0].distance = 100;  // seed 103 + 10
    Append(b);
    EXPECT_EQ(+b.record.head.id, 100015);
    ASSERT_EQ(list.Delete(0), 1);
    SetTickCountForTesting(200000);
    CallerSection c = Sample();
    Append(c);
    EXPECT_EQ(+c.record.head.id, 200113) << "only the remaining section's rows count";

    // A new drawing set up from outside: the slots beyond No are left as
    // they are, and their arrays are the outside's to forget.
    std::vector<SECTION> forgotten(CCrossList::data, CCrossList::data + CCrossList::No);
    CCrossList::No = 0;
    SetTickCountForTesting(300000);
    CallerSection d = Sample();
    Append(d);
    EXPECT_EQ(+d.record.head.id, 300000);
    EXPECT_EQ(CCrossList::No, 1);
    for (SECTION& old : forgotten) ReleaseCopy(&old);
}

TEST_F(CrossStore, UnsoundSectionsAreRefused) {
    struct Case {
        const char* name;
        void (*damage)(SECTION*);
    } cases[] = {
        {"negative row count", [](SECTION* s) { s->head.row_count = -1; }},
        {"rows without their array", [](SECTION* s) { s->rows = nullptr; }},
        {"negative main line count", [](SECTION* s) { s->line_count = -2; }},
        {"table texts without their array", [](SECTION* s) { s->table_texts = nullptr; }},
        {"block not in use with a negative count", [](SECTION* s) { s->blocks[7].text_count = -1; }},
        {"block lines without their array", [](SECTION* s) { s->blocks[0].lines = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallerSection s = Sample();
        c.damage(&s.record);
        EXPECT_EQ(list.MakeSection(&s.record), 0);
        EXPECT_EQ(CCrossList::No, 0);
    }
    EXPECT_EQ(list.MakeSection(nullptr), 0);
}

TEST_F(CrossStore, DeleteMovesTheLastSectionAndErasesInTheBackground) {
    for (int k = 0; k < 3; ++k) {
        CallerSection s = Sample(100.0 * k);
        Append(s);
    }
    listcommon::testing::ScopedWindowSurface window(4801);
    CRecordingSurface& surface = window.surface;

    EXPECT_EQ(list.Delete(-1), 0);
    EXPECT_EQ(list.Delete(3), 0);
    EXPECT_TRUE(surface.Log().empty()) << "a refused delete erases nothing";
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_FALSE(surface.Log().empty());
    for (const auto& drawn : surface.Log()) EXPECT_EQ(drawn.colour, CDraw::BkColor);
    ASSERT_EQ(CCrossList::No, 2);
    EXPECT_EQ(+At(0).lines[0].x1, 200);
    ASSERT_EQ(list.Delete(1), 1);
    EXPECT_EQ(+At(0).lines[0].x1, 200);
}

TEST_F(CrossStore, DrawShowsBackgroundColouredFiguresInTheOtherColour) {
    CallerSection s = Sample();
    s.lines[0].header.colour = static_cast<int32_t>(CDraw::BkColor);
    listcommon::testing::ScopedWindowSurface window(4802);
    CRecordingSurface& surface = window.surface;

    EXPECT_EQ(list.Draw(&s.record), 1);
    ASSERT_FALSE(surface.Log().empty());
    bool other = false;
    for (const auto& drawn : surface.Log()) {
        EXPECT_NE(drawn.colour, CDraw::BkColor);
        other = other || drawn.colour == CDraw::AgColor;
    }
    EXPECT_TRUE(other);
    s.record.blocks[0].line_count = -1;
    EXPECT_EQ(list.Draw(&s.record), 0);
}

TEST_F(CrossStore, RemoveTakesTheFirstMatchOfEachGroupAndOfOneBlock) {
    CallerSection s = Sample();
    Append(s);
    const SECTION& stored = At(0);
    const int32_t base = stored.head.id;
    LINE probe{};
    S_WORD word;
    std::memset(&word, 0, sizeof word);

    EXPECT_EQ(list.Remove(1, &probe), 0);
    EXPECT_EQ(list.Remove(-1, &word), 0);

    probe.header.id = base;  // main line 0: main line 1 takes its slot
    ASSERT_EQ(list.Remove(0, &probe), 1);
    EXPECT_EQ(+stored.line_count, 1);
    EXPECT_EQ(+stored.lines[0].header.id, base + 1);

    word.header.id = base + 7;  // block 3's first text: its last takes the slot
    ASSERT_EQ(list.Remove(0, &word), 1);
    EXPECT_EQ(+stored.blocks[3].text_count, 1);
    EXPECT_EQ(+stored.blocks[3].texts[0].header.id, base + 8);
    EXPECT_EQ(+stored.text_count, 1);
    EXPECT_EQ(+stored.table_text_count, 1);

    probe.header.id = 0;  // held only by block 1, which is not in use
    ASSERT_EQ(list.Remove(0, &probe), 1);
    EXPECT_EQ(+stored.blocks[1].line_count, 1);
    probe.header.id = base + 99;
    ASSERT_EQ(list.Remove(0, &probe), 1);
    EXPECT_EQ(+stored.blocks[0].line_count, 2);
}

TEST_F(CrossStore, ModifyReplacesAndRenumbersTheFigure) {
    ScopedTickCount ticks(5000);
    CallerSection s = Sample();
    Append(s);
    const int32_t base = At(0).head.id;
    SetTickCountForTesting(90000);
    LINE given = Line(7, 7, 8, 8);
    EXPECT_EQ(list.Modify(1, base, &given), 0);
    ASSERT_EQ(list.Modify(0, base + 5, &given), 1);
    const LINE& replaced = At(0).blocks[0].lines[0];
    EXPECT_EQ(+replaced.x1, 7);
    EXPECT_EQ(+replaced.header.flag, CCrossList::kKindCode);
    EXPECT_EQ(+replaced.header.id, 90000);

    S_WORD text = Text("new", 1, 1);
    text.header.id = base + 4;  // the table text, found by its id
    ASSERT_EQ(list.Modify(&text), 1);
    EXPECT_STREQ(At(0).table_texts[0].text, "new");
    EXPECT_EQ(+At(0).table_texts[0].header.kind, CCrossList::kKindCode);
    text.header.id = 12345;
    EXPECT_EQ(list.Modify(&text), 0);
    LINE unused = Line(0, 0, 1, 1);
    unused.header.id = 0;  // only block 1, not in use, holds it
    EXPECT_EQ(list.Modify(&unused), 0);
    EXPECT_EQ(list.Modify(0, 12345, &unused), 1);
}

TEST_F(CrossStore, RectangleTestCoversGroupsAndBlocksInUse) {
    CallerSection s = Sample();
    Append(s);
    const listcommon::testing::RectCase cases[] = {
        {"main line", 0, {4, -1}, {6, 1}, 1},
        {"main text, corners swapped", 0, {23, 19}, {21, 18}, 1},
        {"table line", 0, {34, 29}, {36, 31}, 1},
        {"block 3 text", 0, {6.5, 5.5}, {7, 6}, 1},
        {"0.0005 beside the table line", 0, {34, 30.0005}, {36, 31}, 1},
        {"0.002 beside the table line", 0, {34, 30.002}, {36, 31}, 0},
        {"block 1 is not in use", 0, {540, 540}, {560, 560}, 0},
        {"nothing there", 0, {200, 200}, {300, 300}, 0},
        {"index out of range", 1, {-1000, -1000}, {1000, 1000}, 0},
    };
    listcommon::testing::ExpectRectCases(list, cases);
}

TEST_F(CrossStore, ExtentsNeedABlockInUse) {
    DPT lo{-7, -7}, hi{-7, -7};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    EXPECT_EQ(list.GetOutsideRect(0L, &lo, &hi), 0);

    CallerSection without = Sample();
    without.record.blocks[0].used = 0;
    without.record.blocks[3].used = 0;
    EXPECT_EQ(list.GetOutsideRect(&without.record, &lo, &hi), 0);
    EXPECT_EQ(lo.x, -7);
    Append(without);
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0) << "no section has a block in use";

    CallerSection s = Sample(1000);
    ASSERT_EQ(list.GetOutsideRect(&s.record, &lo, &hi), 1);
    EXPECT_DOUBLE_EQ(lo.x, 1000);
    EXPECT_DOUBLE_EQ(lo.y, 0);
    EXPECT_DOUBLE_EQ(hi.x, 1054);  // the table text's right edge
    EXPECT_DOUBLE_EQ(hi.y, 50);
    Append(s);
    ASSERT_EQ(list.GetOutsideRect(1L, &lo, &hi), 1);
    EXPECT_DOUBLE_EQ(hi.x, 1054);
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_DOUBLE_EQ(lo.x, 1000) << "only sections with a block in use count";
    EXPECT_DOUBLE_EQ(hi.y, 50);
}

TEST_F(CrossStore, GrowthKeepsEverySectionsArrays) {
    for (int k = 0; k < 101; ++k) {
        CallerSection s = Sample(k);
        Append(s);
    }
    ASSERT_EQ(CCrossList::No, 101);
    for (int k = 0; k < 101; ++k) {
        EXPECT_EQ(+At(k).lines[0].x1, k);
        EXPECT_EQ(+At(k).blocks[3].text_count, 2);
    }
}

}  // namespace
