// The range change's copies of elements: block 1's record copied into block
// 2 with the chosen attributes written where each kind carries them. Every
// kind's fixture gives each of its headers an old value and says which
// attributes that header takes; each row of change flags (each alone, all,
// none) is checked against those hand-stated rules.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "select/attr_change_command.h"
#include "select/tests/attr_change_rows.h"
#include "shared/tests/command_surface_fixture.h"

namespace attr_change_elements_test {

namespace {

using attr_change_rows::Change;
using attr_change_rows::ExpectTaken;
using attr_change_rows::HeaderRule;
using attr_change_rows::OldFigure;
using attr_change_rows::OldWord;
using attr_change_rows::kFlagRows;

// Runs the range change on one element at a time and compares the copy it makes with stated rules.
// Slot makes room for a record of one kind in both blocks of CWorkList::obj, a test's fill writes
// the old element into block 1, and Check repeats fill, ChangeElements and ExpectTaken for each
// row of flags, reading the result from block 2. Slot has to run before the fill, which writes
// through the pointers it returns. CWorkList::obj is static and outlives a test, so TearDown
// empties it; placed blocks follow another rule and run a loop of their own.
constexpr HWND kWindow = 0x5a61;

// The old attributes of every fixture header; a text's font, which no
// change touches.
H_FIG OldHeader(int32_t id) { return OldFigure(id); }
// ExpectTaken does not look at the font, so Check compares it with this 9 itself.
H_WRD OldText(int32_t id) {
    H_WRD h = OldWord(id);
    h.font = 9;
    return h;
}

// The using declarations make the two inherited memory calls public here, so the fixture can call
// them on its probe.
struct Probe : CAttrChangeCommand {
    using CWorkList::AllocateObjMemory;
    using CWorkList::FreeObjMemory;
};

// A header of the block-2 record and the attributes it takes.
using Expect = HeaderRule;

class AttrChangeElementsTest : public CommandSurfaceTest {
protected:
    AttrChangeElementsTest() : CommandSurfaceTest(kWindow, "/home/user/attr.zem") {}

    void TearDown() override {
        // One record per block is cleared because Slot never asks for more than one of a kind; a
        // test with two would need size times the count.
        for (int k = 0; k < kObjKinds; ++k) {
            if (CWorkList::obj.num[k] == 0) continue;
            const size_t size = WorkObjRecordSize(k);
            // The attached arrays are the test's own.
            std::memset(CWorkList::obj.blk1[k], 0, size);
            // Block 2 holds pointers into test vectors too, since several fills attach arrays to
            // it.
            std::memset(CWorkList::obj.blk2[k], 0, size);
            CWorkList::obj.num[k] = 0;
        }
        // Freed only after the records are zeroed: the test body has returned by now and its
        // vectors are gone, so the pointers the records held no longer point at live arrays.
        probe.FreeObjMemory();
        CommandSurfaceTest::TearDown();
    }

    // R has to be the record type of `kind`: the blocks are cast to it without a check. The pair
    // is block 1's record, then block 2's.
    template <typename R>
    std::pair<R*, R*> Slot(int kind) {
        OBJ_NO n{};
        n.no[kind] = 1;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns a pair.
        EXPECT_EQ(probe.AllocateObjMemory(&n), 1);
        // TearDown skips a kind whose count is 0, so without this the record would keep its
        // pointers into the test's vectors.
        CWorkList::obj.num[kind] = 1;
        return {static_cast<R*>(CWorkList::obj.blk1[kind]), static_cast<R*>(CWorkList::obj.blk2[kind])};
    }

    // Every row of flags run over a fresh copy of `fill`'s record.
    void Check(const std::function<void()>& fill, const std::vector<Expect>& expects, const char* kind) {
        // The fill runs again for every row, so a row starts from the old values whatever the row
        // before it did.
        for (unsigned flags : kFlagRows) {
            fill();
            const ATTR_CHANGE c = Change(flags);
            probe.ChangeElements(c);
            for (const Expect& e : expects) {
                const std::string at = std::string(kind) + " " + e.what + " flags " + std::to_string(flags);
                ExpectTaken(e, c, at);
                // An empty std::function tests false, so this holds only for rules that read a
                // text.
                if (e.word) {
                    // The unary plus passes a temporary value; EXPECT_EQ takes its arguments by
                    // reference and would otherwise bind to the record's field.
                    EXPECT_EQ(+e.word().font, 9) << at;
                }
            }
        }
    }

    Probe probe;
};

TEST_F(AttrChangeElementsTest, WallsChangeTheirFrameAndFiguresAndTheirOwnGroupAndLayer) {
    auto [one, two] = Slot<WALL>(kObjWall);
    // A lambda cannot capture a structured binding directly in C++17, hence the init-capture; `w`
    // below is a plain pointer for the same reason.
    auto fill = [one = one] {
        *one = WALL{};
        // The same group and layer as OldFigure's, so that the "own" rule finds 1 and 2 when they
        // are not chosen.
        one->param.group = 1;
        one->param.layer = 2;
        for (GUIDE_SIDE& side : one->frame)
            for (LINE& l : side.straight.lines) l.header = OldHeader(50);
        // Two of the three lines filled below count. The third is expected to keep its old values,
        // not to be blank, so the copy has to carry slots past the count as well.
        one->line_count = 2;
        one->lines[0].header = OldHeader(51);
        one->lines[1].header = OldHeader(52);
        one->lines[2].header = OldHeader(53);  // beyond the count
    };
    WALL* w = two;
    // The "own" rule puts the wall's group and layer into an otherwise old header so that
    // ExpectTaken can read them. With only the group chosen it sees group 5 and layer 2; colour,
    // line kind and width match by construction.
    Check(fill,
          {{"frame", [w] { return w->frame[1].straight.lines[3].header; }, {}, kAttrAll},
           {"line", [w] { return w->lines[1].header; }, {}, kAttrAll},
           {"unused slot", [w] { return w->lines[2].header; }, {}, 0},
           {"own", [w] { H_FIG h = OldHeader(0); h.group = w->param.group; h.layer = w->param.layer; return h; }, {},
            kAttrGroupLayer}},
          "wall");
}

// An opening's lines and circles never take the width (its frame does), and
// it is committed with the lines of its frame kind.
TEST_F(AttrChangeElementsTest, OpeningsKeepTheirWidthAndTheLinesOfTheirFrameKind) {
    auto [one, two] = Slot<OPEN>(kObjOpen);
    // Captured by reference, so the value set after Check reaches the next fill.
    int circles = 0;
    auto fill = [one = one, &circles] {
        *one = OPEN{};
        for (GUIDE_SIDE& side : one->frame)
            for (LINE& l : side.straight.lines) l.header = OldHeader(60);
        // One more than the four lines a frame without circles is committed with: the fifth must
        // stay old, and the count must come back as 4.
        one->line_count = 5;
        one->circle_count = circles;
        for (LINE& l : one->lines) l.header = OldHeader(61);
        for (CIRL& c : one->circles) c.header = OldHeader(62);
    };
    OPEN* o = two;
    Check(fill,
          {{"frame", [o] { return o->frame[0].straight.lines[0].header; }, {}, kAttrAll},
           {"line", [o] { return o->lines[3].header; }, {}, kAttrNoWidth},
           {"line past the frame's four", [o] { return o->lines[4].header; }, {}, 0}},
          "opening");
    EXPECT_EQ(+two->line_count, 4);
    circles = 2;
    fill();
    // No attribute is chosen here, so the line count is shown to be set by the frame's kind and
    // not by the flags.
    probe.ChangeElements(Change(0));
    EXPECT_EQ(+two->line_count, 2) << "an arc opening holds two lines";
}

TEST_F(AttrChangeElementsTest, PillarsLeaveTheirCentreMark) {
    auto [one, two] = Slot<PILLAR>(kObjPillar);
    auto fill = [one = one] {
        *one = PILLAR{};
        one->param.group = 1;
        one->param.layer = 2;
        // Switched on, so the mark keeps its old values although the pillar shows it, not because
        // it is hidden.
        one->point_flag = 1;
        one->point.header = OldHeader(70);
        for (PILLAR_SIDE& side : one->outline)
            for (LINE& l : side.lines) l.header = OldHeader(71);
        one->line_count = 1;
        one->lines[0].header = OldHeader(72);
    };
    PILLAR* p = two;
    Check(fill,
          {{"outline", [p] { return p->outline[1].lines[2].header; }, {}, kAttrAll},
           {"line", [p] { return p->lines[0].header; }, {}, kAttrAll},
           {"centre mark", [p] { return p->point.header; }, {}, 0}},
          "pillar");
}

// A hatching's boundary takes only the group; its pattern all five.
TEST_F(AttrChangeElementsTest, HatchingBoundariesTakeTheGroupOnly) {
    auto [one, two] = Slot<HATCH>(kObjHatch);
    // One array per block for each attached list, sized by the counts the fill sets: two boundary
    // lines, one pattern line, one point.
    std::vector<LINE> b1(2), b2(2), p1(1), p2(1);
    std::vector<PTDT> q1(1), q2(1);
    auto fill = [&, one = one, two = two] {
        *one = HATCH{};
        one->boundary_line_count = 2;
        one->boundary_lines = b1.data();
        one->line_count = 1;
        one->lines = p1.data();
        one->point_count = 1;
        one->points = q1.data();
        for (LINE& l : b1) l.header = OldHeader(80);
        p1[0].header = OldHeader(81);
        q1[0].header = OldHeader(82);
        // The rules read b2, p2 and q2 directly: a copy that took over block 1's pointers, or
        // wrote through them, would leave these arrays unfilled and fail.
        two->boundary_lines = b2.data();
        two->lines = p2.data();
        two->points = q2.data();
    };
    Check(fill,
          {{"boundary", [&] { return b2[1].header; }, {}, kAttrGroup},
           {"pattern line", [&] { return p2[0].header; }, {}, kAttrAll},
           {"pattern point", [&] { return q2[0].header; }, {}, kAttrAll}},
          "hatching");
}

// Only a dimension's value text follows it.
TEST_F(AttrChangeElementsTest, DimensionsChangeTheirFiguresAndTheFirstTextOnly) {
    auto [one, two] = Slot<MEASURE>(kObjMeasure);
    auto fill = [one = one] {
        *one = MEASURE{};
        one->point_count = 1;
        one->line_count = 1;
        // All three texts count, so the second one is left alone for its position and not for
        // lying past the count.
        one->text_count = 3;
        one->points[0].header = OldHeader(90);
        one->lines[0].header = OldHeader(91);
        for (TEXT& t : one->texts) t.header = OldText(92);
    };
    MEASURE* m = two;
    Check(fill,
          {{"point", [m] { return m->points[0].header; }, {}, kAttrAll},
           {"line", [m] { return m->lines[0].header; }, {}, kAttrAll},
           {"value text", {}, [m] { return m->texts[0].header; }, kAttrThree},
           {"second text", {}, [m] { return m->texts[1].header; }, 0}},
          "dimension");
}

TEST_F(AttrChangeElementsTest, LabelsChangeHeaderTextAndArrow) {
    auto [one, two] = Slot<LABEL>(kObjLabel);
    // No rule reads these points, but the label's leader_count of 2 needs an array of that length
    // in both blocks.
    std::vector<DPT> leader1(2), leader2(2);
    auto fill = [&, one = one, two = two] {
        *one = LABEL{};
        // The label's own header stands for its leader. Here it takes all five attributes, whereas
        // a leader changed by a single click takes three.
        one->header = OldHeader(100);
        one->leader_count = 2;
        one->leader_points = leader1.data();
        one->text.header = OldText(101);
        one->arrow.line_count = 1;
        one->arrow.lines[0].header = OldHeader(102);
        two->leader_points = leader2.data();
    };
    LABEL* l = two;
    Check(fill,
          {{"leader", [l] { return l->header; }, {}, kAttrAll},
           {"text", {}, [l] { return l->text.header; }, kAttrThree},
           {"arrow line", [l] { return l->arrow.lines[0].header; }, {}, kAttrAll}},
          "label");
}

// A bar's own outline takes group and layer; its items' figures all five.
TEST_F(AttrChangeElementsTest, RebarsAndBitmapsTakeGroupAndLayerOnTheirOwn) {
    auto [one, two] = Slot<RCBONE>(kObjRebar);
    std::vector<LINE> own1(1), own2(1);
    std::vector<RCB_ITEM> items1(1), items2(1);
    auto fill = [&, one = one, two = two] {
        *one = RCBONE{};
        // Old group and layer again, for the "head" rule, which is put together like the wall's
        // "own".
        one->head.group = 1;
        one->head.layer = 2;
        one->line_count = 1;
        one->lines = own1.data();
        own1[0].header = OldHeader(110);
        one->item_count = 1;
        one->items = items1.data();
        // The item lies in the test's vector, which resetting the bar's record does not touch, so
        // it is reset by itself.
        items1[0] = RCB_ITEM{};
        items1[0].line_count = 1;
        items1[0].lines[0].header = OldHeader(111);
        two->lines = own2.data();
        two->items = items2.data();
    };
    RCBONE* r = two;
    Check(fill,
          {{"own line", [&] { return own2[0].header; }, {}, kAttrGroupLayer},
           {"item line", [&] { return items2[0].lines[0].header; }, {}, kAttrAll},
           {"head", [r] { H_FIG h = OldHeader(0); h.group = r->head.group; h.layer = r->head.layer; return h; }, {},
            kAttrGroupLayer}},
          "bar");

    // The bar's count stays at 1 while the bitmap's rows run, so the vectors it points into have
    // to live until the end of this test.
    auto [b1, b2] = Slot<BMPDATA>(kObjBitmap);
    auto bitmap = [b1 = b1] {
        *b1 = BMPDATA{};
        b1->header = OldHeader(120);
    };
    BMPDATA* b = b2;
    Check(bitmap, {{"header", [b] { return b->header; }, {}, kAttrGroupLayer}}, "bitmap");
}

// A road's stations follow it, its polylines and arcs keep theirs.
TEST_F(AttrChangeElementsTest, RoadsChangeHeaderAndStationsButNotTheirPolylines) {
    auto [one, two] = Slot<ROAD>(kObjRoad);
    std::vector<ROAD_STATION> s1(1), s2(1);
    std::vector<POLY> p1(1), p2(1);
    auto fill = [&, one = one, two = two] {
        *one = ROAD{};
        one->head.header = OldHeader(130);
        one->head.station_count = 1;
        one->stations = s1.data();
        // A station's text is its label, built with OldText so that Check's font comparison holds
        // for it.
        s1[0].label.header = OldText(131);
        one->polyline_count = 1;
        one->polylines = p1.data();
        // Reset here because the polyline is in the test's own vector, outside the road's record.
        p1[0] = POLY{};
        p1[0].header = OldHeader(132);
        two->stations = s2.data();
        two->polylines = p2.data();
    };
    ROAD* r = two;
    Check(fill,
          {{"header", [r] { return r->head.header; }, {}, kAttrAll},
           {"station", {}, [&] { return s2[0].label.header; }, kAttrThree},
           {"polyline", [&] { return p2[0].header; }, {}, 0}},
          "road");
}

// A cross-section's pens and text styles take group, layer and colour; a
// sub-block not in use keeps its figures.
TEST_F(AttrChangeElementsTest, CrossSectionsChangeTheirPensAndTheSubBlocksInUse) {
    auto [one, two] = Slot<SECTION>(kObjSection);
    std::vector<LINE> used1(1), used2(1), idle1(1), idle2(1);
    auto fill = [&, one = one, two = two] {
        *one = SECTION{};
        for (SECTION_PEN& p : one->head.pens) {
            p.group = 1;
            p.layer = 2;
            p.colour = 0x111111;
        }
        one->blocks[0].used = 1;
        one->blocks[0].line_count = 1;
        one->blocks[0].lines = used1.data();
        // Both blocks have one line, so `used` alone separates them. The idle line is still
        // expected in block 2 with its old values: copied, but not changed.
        one->blocks[1].used = 0;
        one->blocks[1].line_count = 1;
        one->blocks[1].lines = idle1.data();
        used1[0].header = OldHeader(140);
        idle1[0].header = OldHeader(141);
        two->blocks[0].lines = used2.data();
        two->blocks[1].lines = idle2.data();
    };
    SECTION* s = two;
    Check(fill,
          {{"block in use", [&] { return used2[0].header; }, {}, kAttrAll},
           {"idle block", [&] { return idle2[0].header; }, {}, 0},
           {"pen 9",
            [s] {
                H_FIG h = OldHeader(0);
                // A pen has no line kind or width; those two stay at the old values from
                // OldHeader, and the rule asks for three attributes only.
                const SECTION_PEN p = s->head.pens[9];
                h.group = static_cast<int16_t>(p.group);
                h.layer = static_cast<int16_t>(p.layer);
                h.colour = p.colour;
                return h;
            },
            {}, kAttrThree}},
          "section");
}

// A placed block is committed from its link: every placement field takes
// the new value when chosen and -1 (each figure its own) otherwise.
TEST_F(AttrChangeElementsTest, BlockPlacementsTakeTheNewValueOrMinusOne) {
    auto [one, two] = Slot<LINK>(kObjLink);
    std::vector<OBJ_PARAM> nested1(1), nested2(1);
    std::vector<NEST_LEVEL> levels1(1), levels2(1);
    OBJ_PARAM placed{};
    placed.group = 1;
    placed.layer = 2;
    placed.colour = 0x111111;
    placed.line_kind = 3;
    placed.line_width = 4;
    // Check does not fit here: ExpectTaken wants the old value where a flag is off, while a
    // placement must then hold -1.
    for (unsigned flags : kFlagRows) {
        *one = LINK{};
        one->head = placed;
        one->level_count = 1;
        one->levels = levels1.data();
        levels1[0] = NEST_LEVEL{1, nested1.data()};
        nested1[0] = placed;
        two->levels = levels2.data();
        // Block 2's level starts with a count of 0, so the 1 expected at the end must have been
        // written by the change.
        levels2[0] = NEST_LEVEL{0, nested2.data()};
        probe.ChangeElements(Change(flags));
        // The placement itself and the one nested in its level follow the same rule. With only the
        // layer chosen, both read group -1, layer 6, and -1 for colour, line kind and width; the
        // old 1, 2, 3 and 4 never remain.
        for (const OBJ_PARAM& h : {two->head, nested2[0]}) {
            const std::string at = "flags " + std::to_string(flags);
            EXPECT_EQ(+h.group, (flags & kAttrGroup) ? 5 : -1) << at;
            EXPECT_EQ(+h.layer, (flags & kAttrLayer) ? 6 : -1) << at;
            EXPECT_EQ(+h.colour, (flags & kAttrColour) ? 0x0000ff : -1) << at;
            EXPECT_EQ(+h.line_kind, (flags & kAttrLineKind) ? 7 : -1) << at;
            EXPECT_EQ(+h.line_width, (flags & kAttrLineWidth) ? 8 : -1) << at;
        }
        EXPECT_EQ(+levels2[0].head_count, 1);
    }
}

// Grids write group, layer and colour into every figure and text, never
// the line kind or width.
TEST_F(AttrChangeElementsTest, GridsTakeGroupLayerAndColourEverywhere) {
    auto [one, two] = Slot<STREET>(kObjStreet);
    auto fill = [one = one] {
        *one = STREET{};
        one->param.group = 1;
        one->param.layer = 2;
        one->param.colour = 0x111111;
        // One figure of each sort is enough, as the rules read only slot 0.
        one->point_count = one->line_count = one->text_count = 1;
        one->points[0].header = OldHeader(150);
        one->lines[0].header = OldHeader(151);
        one->texts[0].header = OldText(152);
    };
    STREET* s = two;
    // Points and lines do have a line kind and width, so the rows choosing those must still find
    // the old 3 and 4.
    Check(fill,
          {{"point", [s] { return s->points[0].header; }, {}, kAttrThree},
           {"line", [s] { return s->lines[0].header; }, {}, kAttrThree},
           {"text", {}, [s] { return s->texts[0].header; }, kAttrThree},
           {"own",
            [s] {
                H_FIG h = OldHeader(0);
                h.group = s->param.group;
                h.layer = s->param.layer;
                h.colour = s->param.colour;
                return h;
            },
            {}, kAttrThree}},
          "grid");
}

}  // namespace

}  // namespace attr_change_elements_test
