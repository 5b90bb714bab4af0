/*
 * Checks the lines and texts that CCrossList builds from the rows of a section, for cross-sections
 * and for longitudinal ones. A helper fills a CallerSection, the test may alter it, SizeForBuild
 * measures the room the build needs, and Extend, Extend_1 or Extend_2 writes the figures into the
 * caller's record. That order matters, since room measured before a change may no longer fit.
 * Extend picks the build from section_type, while the tests call Extend_1 for cross-sections and
 * Extend_2 for longitudinal ones. One test also stores built sections with MakeSection and asks
 * GetOffset where they stand.
 */
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "cross_fixture.h"

namespace {

using crosstest::CallerSection;

// Angles are in radians: the centre line, drawn upwards, has +kHalfPi and the turned figures of
// the table have -kHalfPi.
constexpr double kHalfPi = 1.5707963267948966;

// Evaluates p once into a copy, and the do/while makes it a single statement. As a macro it
// reports a mismatch at the line that uses it.
#define EXPECT_POINT(p, ex, ey)          \
    do {                                 \
        const DPT p_ = (p);              \
        EXPECT_NEAR(p_.x, (ex), 1e-9);   \
        EXPECT_NEAR(p_.y, (ey), 1e-9);   \
    } while (0)

DPT Start(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT End(const LINE& l) { return DPT{l.x2, l.y2}; }

// Leaves the pen's group as it is. k is not checked, so it must be a valid index into head.pens.
void SetPen(SECTION* s, int k, int32_t colour, int32_t kind) {
    s->head.pens[k].colour = colour;
    s->head.pens[k].line_kind = kind;
}

// A cross-section in drawing millimetres (no unit factor): station No.1 at
// 100 with ground 12345.6 and plan 11000, profile points 6 to either side.
CallerSection CrossSection() {
    CallerSection s;
    // The 0x10 bit says the values are already in millimetres; the low digit gives the sort of
    // section, 0 across and 1 along.
    s.record.head.section_type = 0x10;
    s.record.head.datum_level = 5;
    s.record.head.name_gap = 2;
    s.record.head.table_style.char_width = 4;
    s.record.head.table_style.char_height = 6;
    s.record.head.table_style.colour = 9;
    // Pen k gets colour k + 1 and kind 0x101 + k, so a figure shows which pen drew it. The centre
    // line's colour 4 means pen 3, and its kind 0x104 arrives as 4 because only the low byte is
    // kept.
    for (int k = 0; k < 4; ++k) SetPen(&s.record, k, k + 1, 0x100 + k + 1);
    // Row 0 is the station itself: its distance is the x origin and its values (ground, then plan)
    // feed the GH and PH texts. The later rows are offsets from it, so L at -6 is drawn at 94.
    s.AddRow("No.1", 100, {12345.6, 11000});
    s.AddRow("L", -6, {10, 12});
    s.AddRow("C", 0, {13, 12.5});
    s.AddRow("R", 6, {16, 13});
    s.UseBlock(0, "地盤高");
    s.UseBlock(1, "計画高");
    return s;
}

class CrossBuild : public crosstest::CrossListTest {};

TEST_F(CrossBuild, CrossSectionLinesAndTexts) {
    CallerSection s = CrossSection();
    const SectionRoom room = s.SizeForBuild();
    // Three offset rows give two pieces per block. The main lines are the centre line and the
    // datum line, and the table texts are station name, GH, PH and DL.
    EXPECT_EQ(room.block_lines[0], 2);
    EXPECT_EQ(room.lines, 2);
    EXPECT_EQ(room.table_texts, 4);
    // ASSERT, because the lines below index figures that a refused build would not have written.
    ASSERT_EQ(list.Extend_1(&s.record, room), 1);
    const SECTION& r = s.record;
    ASSERT_EQ(+r.blocks[0].line_count, 2);
    ASSERT_EQ(+r.blocks[1].line_count, 2);
    EXPECT_POINT(Start(r.blocks[0].lines[0]), 94, 10);
    EXPECT_POINT(End(r.blocks[0].lines[1]), 106, 16);
    // The unary plus hands gtest a copy instead of a reference into the record, and makes a
    // one-byte field compare and print as a number.
    EXPECT_EQ(+r.blocks[0].lines[0].header.colour, 1);
    EXPECT_EQ(+r.blocks[0].lines[0].header.line_kind, 0) << "profile lines take no line kind";
    // The first piece runs from (94, 10) to (100, 13), 6 across and 3 up.
    EXPECT_NEAR(r.blocks[0].lines[0].length, std::hypot(6.0, 3.0), 1e-9);

    ASSERT_EQ(+r.line_count, 2);
    // The middle height is 13 and the range 6, so the line reaches 6 either way.
    const LINE& centre = r.lines[0];
    EXPECT_POINT(Start(centre), 100, 7);  // heights 10 to 16: twice the range
    EXPECT_POINT(End(centre), 100, 19);
    EXPECT_NEAR(centre.angle, kHalfPi, 1e-12);
    EXPECT_EQ(+centre.header.colour, 4);
    EXPECT_EQ(+centre.header.line_kind, 4);
    const LINE& datum = r.lines[1];
    EXPECT_POINT(Start(datum), 94, 5);
    EXPECT_POINT(End(datum), 96, 5);
    EXPECT_EQ(+datum.header.line_kind, 3);

    ASSERT_EQ(+r.table_text_count, 4);
    const S_WORD* t = r.table_texts;
    // Four characters of width 4 make 16, centred on 100. c1 is the upper left corner and c3 the
    // lower right: 19 + gap 2 = 21, and height 6 on top of that gives 27.
    EXPECT_STREQ(t[0].text, "No.1");
    EXPECT_EQ(+t[0].header.flags, 4);
    EXPECT_POINT(t[0].c1, 92, 27);  // 2 above the centre line's top, centred
    EXPECT_POINT(t[0].c3, 108, 21);
    // Half the table style's size: 12 characters of width 2 make 24, so centring on 100 starts the
    // text at 88.
    EXPECT_STREQ(t[1].text, "GH=12345.600");
    EXPECT_POINT(t[1].c1, 88, 20);
    EXPECT_NEAR(+t[1].height, 3, 1e-12);
    EXPECT_STREQ(t[2].text, "PH=11000.000");
    EXPECT_POINT(t[2].c1, 88, 16);
    EXPECT_STREQ(t[3].text, "DL=5.000");
    // Stands on the datum line: height 3 above 5 gives 8, and eight characters of width 2 run from
    // 94 to 110.
    EXPECT_POINT(t[3].c1, 94, 8);
    EXPECT_POINT(t[3].c2, 110, 8);
    EXPECT_EQ(+t[3].header.colour, 9);
}

TEST_F(CrossBuild, CrossSectionCases) {
    struct Case {
        const char* name;
        void (*change)(CallerSection*);
        // The frame hangs on the ground block being in use, not on the rows: clearing the rows
        // keeps 2 lines and 4 texts. A flag of 2 means no value; without C's ground, L and R join
        // in one line, while plan has its own flags and keeps two.
        int32_t ground, plan, main, tableTexts;
    } cases[] = {
        {"a row without a ground value is skipped",
         [](CallerSection* s) { s->rows[2].has_value[0] = 2; }, 1, 2, 2, 4},
        {"plan line not in use", [](CallerSection* s) { s->record.blocks[1].used = 0; }, 2, 0, 2, 4},
        {"ground line not in use: no frame", [](CallerSection* s) { s->record.blocks[0].used = 0; }, 0, 2, 0, 0},
        {"only the station row", [](CallerSection* s) { s->rows.resize(1); }, 0, 0, 2, 4},
        {"no rows at all", [](CallerSection* s) { s->rows.clear(); }, 0, 0, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallerSection s = CrossSection();
        c.change(&s);
        ASSERT_EQ(list.Extend(&s.record, s.SizeForBuild()), 1);
        EXPECT_EQ(+s.record.blocks[0].line_count, c.ground);
        EXPECT_EQ(+s.record.blocks[1].line_count, c.plan);
        EXPECT_EQ(+s.record.line_count, c.main);
        EXPECT_EQ(+s.record.table_text_count, c.tableTexts);
    }
}

TEST_F(CrossBuild, MetresAreDrawnInMillimetresAndShownAsGiven) {
    CallerSection s = CrossSection();
    // Without the 0x10 bit the values are metres and are drawn times 1000: (100 - 6) * 1000 =
    // 94000.
    s.record.head.section_type = 0x00;
    s.rows[0].values[0] = 12.3457;
    ASSERT_EQ(list.Extend_1(&s.record, s.SizeForBuild()), 1);
    EXPECT_POINT(Start(s.record.blocks[0].lines[0]), 94000, 10000);
    // The text takes the value in metres, rounded to three decimals.
    EXPECT_STREQ(s.record.table_texts[1].text, "GH=12.346");
    EXPECT_NEAR(s.rows[1].distance, -6, 1e-12) << "the rows are back in metres";
}

TEST_F(CrossBuild, ShiftsAccumulateInTheRows) {
    CallerSection s = CrossSection();
    s.record.head.shift_x = 5;
    s.record.head.shift_y = 1;
    ASSERT_EQ(list.Extend_1(&s.record, s.SizeForBuild()), 1);
    // The second build starts from rows the first one moved: -6 + 5 + 5 = 4 and 10 + 1 + 1 = 12.
    // Repeating a build is therefore not neutral while a shift is set.
    ASSERT_EQ(list.Extend_1(&s.record, s.SizeForBuild()), 1);
    EXPECT_DOUBLE_EQ(+s.rows[1].distance, 4);
    EXPECT_DOUBLE_EQ(+s.rows[1].values[0], 12);
    EXPECT_DOUBLE_EQ(+s.rows[0].distance, 100) << "row 0 is not shifted";
}

TEST_F(CrossBuild, TooLittleRoomIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        bool longitudinal;
        void (*shrink)(SectionRoom*);
    } cases[] = {
        {"one table text less", false, [](SectionRoom* r) { --r->table_texts; }},
        {"one ground line less", false, [](SectionRoom* r) { --r->block_lines[0]; }},
        {"negative room", false, [](SectionRoom* r) { r->lines = -5; }},
        {"longitudinal, one main text less", true, [](SectionRoom* r) { --r->texts; }},
        {"longitudinal, one table line less", true, [](SectionRoom* r) { --r->table_lines; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallerSection s = CrossSection();
        if (c.longitudinal) s.record.head.section_type = 0x11;
        // A build that shifted the rows before checking the room would leave row 1 at -1 instead
        // of -6.
        s.record.head.shift_x = 5;
        SectionRoom room = s.SizeForBuild();
        c.shrink(&room);
        s.record.line_count = 0;
        EXPECT_EQ(list.Extend(&s.record, room), 0);
        EXPECT_EQ(+s.record.line_count, 0);
        // A longitudinal build writes shift_y, so 0 shows that the head was not touched either.
        EXPECT_EQ(+s.record.head.shift_y, 0);
        EXPECT_DOUBLE_EQ(+s.rows[1].distance, -6);
    }
    CallerSection missing = CrossSection();
    SectionRoom room = missing.SizeForBuild();
    // The room still claims four table texts, so the build has to refuse before it writes through
    // the null pointer.
    missing.record.table_texts = nullptr;
    EXPECT_EQ(list.Extend_1(&missing.record, room), 0) << "room claimed without an array";
    missing.record.head.row_count = -1;
    EXPECT_EQ(list.Extend_1(&missing.record, room), 0);
    EXPECT_EQ(list.Extend_1(nullptr, room), 0);
}

TEST_F(CrossBuild, OtherTypesBuildNothing) {
    CallerSection s = CrossSection();
    // Low digit 2 is neither sort of section. The call succeeds even with empty room because it
    // writes nothing.
    s.record.head.section_type = 0x12;
    s.record.line_count = 0;
    EXPECT_EQ(list.Extend(&s.record, SectionRoom{}), 1);
    EXPECT_EQ(+s.record.blocks[0].line_count, 0);
}

TEST_F(CrossBuild, OffsetOfAStoredCrossSection) {
    CallerSection s = CrossSection();
    ASSERT_EQ(list.Extend_1(&s.record, s.SizeForBuild()), 1);
    ASSERT_EQ(list.MakeSection(&s.record), 1);
    double x = -1, y = -1;
    ASSERT_EQ(list.GetOffset(0, &x, &y), 1);
    // The offset is the start of the ground line less the row it came from: 94 - (-6) = 100 across
    // and 10 - 10 = 0 up.
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    // Moved figures carry the origin with them; the rows stay.
    CCrossList::data[0].blocks[0].lines[0].x1 += 3;
    ASSERT_EQ(list.GetOffset(0, &x, &y), 1);
    EXPECT_NEAR(x, 103, 1e-9);

    // Only index 0 is stored so far.
    EXPECT_EQ(list.GetOffset(1, &x, &y), 0);
    CallerSection flat = CrossSection();
    flat.rows.resize(2);  // a ground line needs two points
    ASSERT_EQ(list.Extend_1(&flat.record, flat.SizeForBuild()), 1);
    ASSERT_EQ(list.MakeSection(&flat.record), 1);
    // A marker value: a refused call must leave the outputs alone.
    x = -1;
    EXPECT_EQ(list.GetOffset(1, &x, &y), 0);
    EXPECT_EQ(x, -1);
    // A longitudinal section has no such offset, although it is stored, at index 2.
    CallerSection along = CrossSection();
    along.record.head.section_type = 0x11;
    ASSERT_EQ(list.Extend(&along.record, along.SizeForBuild()), 1);
    ASSERT_EQ(list.MakeSection(&along.record), 1);
    EXPECT_EQ(list.GetOffset(2, &x, &y), 0);
}

// ---------------------------------------------------------------- longitudinal sections

// Stations 0, 20000 and 40000 mm with ground and plan; the last is not
// shown. Ground and plan in use and named; ticks every 1000 (major) and 500
// (minor) above a datum level of 0.
CallerSection Longitudinal() {
    CallerSection s;
    SECTION_HEAD& h = s.record.head;
    h.section_type = 0x11;
    h.major_step = 1000;
    h.minor_step = 500;
    h.major_tick = 3;
    h.minor_tick = 1.5;
    h.table_style = {2, 3, 0, 7, 0, 0};
    h.scale_style = {1, 2, 0, 8, 0, 0};
    h.legend_style = {1, 1, 0, 6, 0, 0};
    h.legend_dx = 10;
    h.legend_dy = 5;
    // Along the route the plan height is values[2]; values[1], which holds it in a cross-section,
    // stays 0 here.
    STATION_ROW& a = s.AddRow("No.0", 0, {12000, 0, 10500});
    a.row_kind = 1;
    s.AddRow("No.1", 20000, {12000, 0, 13000});
    STATION_ROW& c = s.AddRow("No.2", 40000, {11000, 0, 11000});
    // Kind 2 keeps the row out of the table, but its ground point still ends the profile at 40000.
    c.row_kind = 2;
    s.UseBlock(0, "地盤高");
    s.UseBlock(1, "計画高");
    return s;
}

// Searches by text and place, so the tests need not know the order of the station figures. x may
// differ by up to 1 from the station, while the top must match exactly.
bool HasText(const SECTION& s, const char* text, double x, double top) {
    for (int32_t k = 0; k < s.table_text_count; ++k) {
        const S_WORD& t = s.table_texts[k];
        if (std::strcmp(t.text, text) == 0 && std::fabs(t.c2.x - x) < 1 && std::fabs(t.c2.y - top) < 1e-9) {
            return true;
        }
    }
    return false;
}

TEST_F(CrossBuild, LongitudinalSectionCounts) {
    CallerSection s = Longitudinal();
    const SectionRoom room = s.SizeForBuild();
    ASSERT_EQ(list.Extend_2(&s.record, room), 1);
    const SECTION& r = s.record;
    EXPECT_EQ(+r.blocks[0].line_count, 4) << "two pieces, one drop line, the closing drop line";
    EXPECT_EQ(+r.blocks[1].line_count, 2);
    // 14 major ticks of 1000 and 28 minor ones of 500 both reach 14000, past the highest value of
    // 13000. The 1 + 2 + 3 other lines do not depend on the steps.
    EXPECT_EQ(+r.line_count, 1 + 2 + 14 + 28 + 3);
    EXPECT_EQ(+r.text_count, 14 + 1 + 2);
    EXPECT_EQ(+r.table_line_count, 5 * 7 + 2 * 9) << "7 rows; 9 tick lines per shown station";
    // Six figures under seven headings, since a station has either a cut or a fill.
    EXPECT_EQ(+r.table_text_count, 7 + 2 * 6);
    // Results here, as Longitudinal() sets none of them; for a cross-section the shift is input.
    EXPECT_DOUBLE_EQ(+r.head.shift_x, 10);
    EXPECT_DOUBLE_EQ(+r.head.shift_y, 4);
    EXPECT_DOUBLE_EQ(+r.head.gap_y, 4);

    const char* headings[] = {"計 画 高", "地 盤 高", "切 り 土", "盛 り 土",
                              "追加距離", "単 距 離", "測 点 名"};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_STREQ(r.table_texts[k].text, headings[k]);
        EXPECT_NEAR(r.table_texts[k].c1.y, -8 - 11.0 * k, 1e-9);
        EXPECT_NEAR(r.table_texts[k].c1.x, -22, 1e-9);
        EXPECT_EQ(+r.table_texts[k].header.colour, 7);
    }
    // Plan 10.5 under ground 12 m (here mm): 1500 cut; 13 over 12: 1000 fill.
    EXPECT_TRUE(HasText(r, "1500.000", 0, -26.5));
    // Rows are 11 high and a station figure tops out at -4.5 - 11 * k: cut is row 2 (-26.5), fill
    // row 3 (-37.5) and the name row 6 (-70.5).
    EXPECT_TRUE(HasText(r, "1000.000", 20000, -37.5));
    EXPECT_TRUE(HasText(r, "No.1", 20000, -70.5));
    EXPECT_FALSE(HasText(r, "No.2", 40000, -70.5)) << "a row that is not shown";
    EXPECT_NEAR(r.table_texts[7].angle, -kHalfPi, 1e-15);

    // The drop line at row 0 and the closing one at the last ground point.
    EXPECT_POINT(Start(r.blocks[0].lines[2]), 0, 0);
    EXPECT_POINT(End(r.blocks[0].lines[2]), 0, 12000);
    EXPECT_POINT(End(r.blocks[0].lines[3]), 40000, 11000);
    // The first major tick and its label standing on it at the axis.
    EXPECT_POINT(Start(r.lines[3]), -10, 1000);
    // A major tick runs major_tick = 3 to the left of the axis at -10.
    EXPECT_POINT(End(r.lines[3]), -13, 1000);
    EXPECT_STREQ(r.texts[0].text, "1000.000");
    EXPECT_POINT(r.texts[0].c3, -10, 1000);
}

TEST_F(CrossBuild, LongitudinalSectionCases) {
    struct Case {
        const char* name;
        void (*change)(CallerSection*);
        int result;
        // A step that is zero, negative or not a number only drops its own ticks. A step of 1e-6
        // over 14000 would need 1.4e10 ticks, more than an int32_t count holds, so the build is
        // refused.
        int32_t mainLines;
    } cases[] = {
        {"no major ticks for a step of 0", [](CallerSection* s) { s->record.head.major_step = 0; }, 1, 1 + 2 + 28 + 3},
        {"no minor ticks for a negative step", [](CallerSection* s) { s->record.head.minor_step = -1; }, 1,
         1 + 2 + 14 + 3},
        {"no step is a number", [](CallerSection* s) { s->record.head.minor_step = std::nan(""); }, 1, 1 + 2 + 14 + 3},
        {"too many ticks", [](CallerSection* s) { s->record.head.minor_step = 1e-6; }, 0, 0},
        {"no rows", [](CallerSection* s) { s->rows.clear(); }, 1, 1 + 2 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallerSection s = Longitudinal();
        c.change(&s);
        const SectionRoom room = s.SizeForBuild();
        EXPECT_EQ(list.Extend_2(&s.record, room), c.result);
        EXPECT_EQ(+s.record.line_count, c.mainLines);
    }
}

TEST_F(CrossBuild, FurtherColumnHeadingsKeepFourCharacters) {
    CallerSection s = Longitudinal();
    s.record.head.gradient_row = 1;
    s.UseBlock(2, "ABCDEF");
    s.UseBlock(3, "AB");
    s.UseBlock(4, "A");
    ASSERT_EQ(list.Extend_2(&s.record, s.SizeForBuild()), 1);
    const S_WORD* t = s.record.table_texts;
    EXPECT_STREQ(t[0].text, "勾 　 配");
    // Three double-byte characters and two spaces make 8 bytes, which needs a double-byte
    // execution character set; UTF-8 would give 11.
    EXPECT_EQ(std::strlen(t[0].text), 8u);
    // Slots 0 to 7 come first, the further columns (slots 11 on) after.
    EXPECT_STREQ(t[8].text, "ABCDEF");
    // Six characters are squeezed into the room of four, 8 wide in all.
    EXPECT_NEAR(+t[8].width, 4 * 2.0 / 6, 1e-12);
    EXPECT_STREQ(t[9].text, "AB");
    // Two characters of width 2 and a gap of 4 fill the same 8.
    EXPECT_NEAR(+t[9].spacing, 4, 1e-12);
    EXPECT_STREQ(t[10].text, "A");
    // A single character has no gap to widen, so it keeps its normal width.
    EXPECT_EQ(+t[10].spacing, 0);
    EXPECT_NEAR(+t[10].width, 2, 1e-12);
    EXPECT_NEAR(t[8].c2.x - t[8].c1.x, 8, 1e-12);
    // Below the gradient row: plan, ground, cut, fill, the three columns.
    EXPECT_NEAR(t[8].c1.y, -8 - 11.0 * 5, 1e-9);
}

TEST_F(CrossBuild, NoColumnInUseLeavesTheDistanceRows) {
    CallerSection s = Longitudinal();
    s.record.blocks[0].used = 0;
    s.record.blocks[1].used = 0;
    // Rows 1 and 2 keep their ground heights, yet the scale stays flat: with the blocks off they
    // do not count towards its top.
    s.rows[0].values[0] = 0;  // vmax then stays at the datum level
    ASSERT_EQ(list.Extend_2(&s.record, s.SizeForBuild()), 1);
    ASSERT_GE(+s.record.table_text_count, 3);
    EXPECT_STREQ(s.record.table_texts[0].text, "追加距離");
    EXPECT_EQ(+s.record.line_count, 1 + 2 + 3) << "no ticks on a scale of height 0";
    EXPECT_EQ(+s.record.blocks[0].line_count, 0);
}

}  // namespace
