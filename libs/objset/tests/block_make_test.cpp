// Making blocks and placing them: new masters, reuse of a matching master,
// nested blocks, the placement of every kind of figure, copied masters,
// and additions that fail without leaving anything half-made.
#include <cmath>
#include <cstring>
#include <set>

#include "block_fixture.h"
#include "platform/clock.h"
#include "platform/ids.h"

namespace blocks_test {
namespace {

constexpr double kPi = 3.14159265358979;

TEST_F(BlockTest, ANewBlockBecomesAMasterAndItsFirstPlacedObject) {
    // Pins the tick count, from which the first number is made, so that the test can name it
    // exactly.
    ScopedTickCount clock(5000);
    Block b = Square("S", 0, 0);
    LINE outline = Line(0, 0, 10, 0);
    // An id of its own for the outline, to show later that numbering passes a hatching's outline
    // by.
    outline.header.id = 77;
    b.AddHatching({outline}, {}, {Point(1, 1)}, {Line(0, 1, 10, 1), Line(0, 2, 10, 2)});
    const OBJ_PARAM link = Make(b);
    ASSERT_EQ(CObjectList::no_mstr, 1);
    ASSERT_EQ(CObjectList::No, 1);
    const int32_t n = link.reg_no;
    EXPECT_EQ(n, 5000) << "the tick count plus no masters and no placed objects";
    EXPECT_EQ(+link.obj_no, n);
    EXPECT_EQ(+link.nest_no, n) << "a link without levels nests under its own number";
    EXPECT_EQ(+b.head.reg_no, n) << "the caller's object carries the numbers";
    EXPECT_TRUE(SameHead(CObjectList::insert[0].head, link));
    EXPECT_TRUE(SameHead(Placed(0).head, Master(0).head));
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // Ordinary figures are numbered by their place in the array: the four lines get 5000 to
        // 5003.
        EXPECT_EQ(+Master(0).lines[k].header.id, n + k);
        EXPECT_EQ(+Master(0).lines[k].header.flag, CObjectList::kKindCode);
        EXPECT_EQ(+Placed(0).lines[k].header.id, n + k) << "placed figures keep the master's ids";
        EXPECT_EQ(+Placed(0).lines[k].x1, +Master(0).lines[k].x1) << "a neutral placement moves nothing";
    }
    EXPECT_NE(+Placed(0).lines, +Master(0).lines) << "every array is a copy";
    const HATCH& h = Placed(0).hatchings[0];
    // The pattern lines do not count up as ordinary lines do. Both take the number of the hatching
    // they belong to, here 5000 + 0.
    EXPECT_EQ(+h.points[0].header.id, n) << "the figures that draw hatching 0 take its number";
    EXPECT_EQ(+h.lines[1].header.id, n);
    EXPECT_EQ(+h.lines[1].header.flag, CObjectList::kKindCode);
    EXPECT_EQ(+h.boundary_lines[0].header.id, 77) << "its outline keeps its ids";
    EXPECT_EQ(+h.boundary_lines[0].header.flag, 0);
}

TEST_F(BlockTest, TheSameSymbolAtTheSamePlaceReusesItsMaster) {
    Block first = Square("S", 0, 0);
    const OBJ_PARAM one = Make(first);
    // Built separately with arrays of its own, so a match can only rest on what the blocks hold
    // and not on their addresses.
    Block second = Square("S", 0, 0);
    const OBJ_PARAM two = Make(second);
    EXPECT_EQ(CObjectList::no_mstr, 1);
    ASSERT_EQ(CObjectList::No, 2);
    EXPECT_EQ(+two.reg_no, +one.reg_no);
    EXPECT_NE(+two.obj_no, +one.obj_no) << "a new number is added to the master's objNo";
    // The same new number was added to both fields, so their differences are equal.
    EXPECT_EQ(two.obj_no - one.obj_no, two.nest_no - one.nest_no);
    EXPECT_EQ(+second.head.reg_no, 0) << "a reused master leaves the object as it was";
    EXPECT_EQ(+Placed(1).head.obj_no, +two.obj_no);
    EXPECT_EQ(+Placed(1).lines[0].header.id, +Master(0).lines[0].header.id);
}

TEST_F(BlockTest, OnlyAMasterOfTheSameNameCountsAndExtentIsReused) {
    struct Case {
        const char* name;
        Block second;
        int32_t masters;
    };
    Block wider = Square("S", 0, 0);
    // Moves the right edge only. The extent then ends at 10.1 instead of 10 while name and counts
    // stay the same, which leaves the extent as the one thing that can tell the two apart.
    wider.lines[1].x1 = wider.lines[1].x2 = 10.1;
    Block nearly = Square("S", 0, 0);
    // The limit lies between the two cases: a difference of 0.05 still matches, one of 0.1 does
    // not.
    nearly.lines[1].x1 = nearly.lines[1].x2 = 10.05;
    Block more = Square("S", 0, 0);
    more.lines.push_back(Line(2, 2, 8, 8));
    Block otherPlace = Square("S", 0, 0);
    otherPlace.head.point = {100, 100};  // the base point is not compared
    // The blocks are copied into this table. That works because they hold only lines, which live
    // in the copied vectors, and no arrays made by Keep.
    Case cases[] = {
        {"the same figures", Square("S", 0, 0), 1},
        {"another name", Square("T", 0, 0), 2},
        {"another place", Square("S", 50, 0), 2},
        {"a corner 0.1 away", wider, 2},
        {"a corner 0.05 away", nearly, 1},
        {"one line more", more, 2},
        {"another base point", otherPlace, 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store, or masters left by earlier cases could be matched
        // and the counts would add up.
        list.FreeMemory();
        Block first = Square("S", 0, 0);
        Make(first);
        const OBJ_PARAM placed = Make(c.second);
        EXPECT_EQ(CObjectList::no_mstr, +c.masters);
        EXPECT_EQ(CObjectList::No, 2);
        if (c.masters == 1) {
            // The reused master keeps its own base point, while the new link keeps the one it was
            // given: (100, 100) in the last case.
            EXPECT_EQ(+CObjectList::insert[1].head.point.x, +c.second.head.point.x);
        }
        // The last master is the one used in both outcomes: index 0 when it was reused, 1 when a
        // new one was added.
        EXPECT_EQ(+placed.reg_no, +Master(c.masters - 1).head.reg_no);
    }
}

TEST_F(BlockTest, NestedBlocksArePlacedByTheirOwnHeadsAndAbsorbTheirPlacedObjects) {
    Block inner = Square("IN", 0, 0);
    const OBJ_PARAM innerLink = Make(inner);  // master 0 and placed object 0
    Block outer;
    outer.head = Head("OUT", 0, 0);
    outer.circles = {Circle(0, 0, 3)};
    Link l(outer.head);
    // Copying the link returned by Make brings the inner block's numbers along. The reg_no names
    // the master to draw.
    OBJ_PARAM nested = innerLink;
    nested.point = {105, 5};  // the inner square's base point (5, 5) goes to (105, 5)
    nested.x_scale = nested.y_scale = 2;
    OBJ_PARAM missing = innerLink;
    // No master has this number. Such a head is to be skipped without failing the whole block.
    missing.reg_no = 424242;
    l.AddLevel({nested, missing});
    OBJECT o = outer.Object();
    ASSERT_EQ(list.MakeObject(&l.link, &o), 1);

    ASSERT_EQ(CObjectList::No, 1) << "the inner square's placed object was taken into the new block";
    ASSERT_EQ(CObjectList::no_mstr, 2);
    const OBJECT& p = Placed(0);
    EXPECT_EQ(+p.counts.circle_count, 1);
    ASSERT_EQ(+p.counts.line_count, 4) << "the missing master adds nothing";
    // Each coordinate is taken from the base point, scaled and moved: 105 + 2 * (0 - 5) = 95, 5 +
    // 2 * (0 - 5) = -5 and 105 + 2 * (10 - 5) = 115.
    EXPECT_EQ(+p.lines[0].x1, 95.0);  // (0, 0) placed about (105, 5) twice as large
    EXPECT_EQ(+p.lines[0].y1, -5.0);
    EXPECT_EQ(+p.lines[0].x2, 115.0);
    EXPECT_EQ(+l.link.head.nest_no, +innerLink.nest_no) << "nestNo of the first head of level 0";
    EXPECT_EQ(+l.link.head.obj_no, +l.link.head.reg_no);
    // The inner square's own link is gone along with its placed object, so the new block's link
    // now stands at index 0.
    EXPECT_EQ(+CObjectList::insert[0].level_count, 1);
    EXPECT_NE(+CObjectList::insert[0].levels, +l.link.levels) << "the levels are copied";
}

TEST_F(BlockTest, APlacementSetsAttributesInRangeAndMirrorsTexts) {
    Block m;
    m.head = Head("M", 0, 0);
    m.points = {Point(1, 1)};
    m.texts = {Word(0, 0, 4, 2)};
    LABEL& label = m.AddLabel({{0, 0}, {5, 5}}, Word(5, 5, 4, 2));
    // A line inside the label's arrow, to tell figures within a label from the label's own header
    // when attributes are set.
    label.arrow.line_count = 1;
    label.arrow.lines[0] = Line(0, 0, 1, 1);
    m.AddHatching({Line(0, 0, 1, 0)}, {}, {}, {Line(0, 0.5, 1, 0.5)});
    OBJECT o = m.Object();
    ASSERT_EQ(list.AddMaster(&o), 1);

    struct Case {
        const char* name;
        int16_t group;
        int16_t layer;
        int16_t lkind;
        int32_t colour;
        double xscale;
        int16_t wantGroup;
        int16_t wantLayer;
        uint8_t wantKind;
        // The drawing has groups 0 to 3 and layers 0 to 9, so 4 and 10 are the first values out of
        // range and leave the figure's 0 in place. The kind is stored in one byte: 300 becomes 300
        // - 256 = 44.
        int32_t wantColour;
    } const cases[] = {
        {"nothing set", -1, -1, -1, -1, 1, 0, 0, 1, 0},
        {"group 0 and layer 9", 0, 9, 2, 7, 1, 0, 9, 2, 7},
        {"group 2", 2, 3, 300, 0x123, 1, 2, 3, 44, 0x123},
        {"group as large as the table", 4, 10, 5, 5, -1, 0, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // AddMaster wrote the new number into o.head, and the link finds its master through it. A
        // head taken before that call would not.
        Link l(o.head);
        l.link.head.point = {100, 0};
        l.link.head.group = c.group;
        l.link.head.layer = c.layer;
        l.link.head.line_kind = c.lkind;
        l.link.head.colour = c.colour;
        l.link.head.x_scale = c.xscale;
        ASSERT_EQ(list.AddObject(&l.link), 1);
        const OBJECT& p = Placed(CObjectList::No - 1);
        EXPECT_EQ(+p.points[0].header.group, +c.wantGroup);
        EXPECT_EQ(+p.points[0].header.layer, +c.wantLayer);
        EXPECT_EQ(+p.points[0].header.line_kind, +c.wantKind);
        EXPECT_EQ(+p.points[0].header.colour, +c.wantColour);
        EXPECT_EQ(+p.texts[0].header.group, +c.wantGroup) << "texts take group, layer and colour";
        EXPECT_EQ(+p.texts[0].header.colour, +c.wantColour);
        EXPECT_EQ(+p.labels[0].header.line_kind, +c.wantKind);
        EXPECT_EQ(+p.labels[0].arrow.lines[0].header.line_kind, 1) << "only a label's own header takes the kind";
        EXPECT_EQ(+p.labels[0].arrow.lines[0].header.colour, +c.wantColour);
        EXPECT_EQ(+p.hatchings[0].boundary_lines[0].header.line_kind, 1) << "a hatching's outline keeps its kind";
        EXPECT_EQ(+p.hatchings[0].boundary_lines[0].header.group, +c.wantGroup);
        EXPECT_EQ(+p.hatchings[0].boundary_lines[0].header.colour, +c.wantColour);
        EXPECT_EQ(+p.hatchings[0].lines[0].header.line_kind, +c.wantKind);
        // The point lies at x = 1 and the base at 0, so it lands at 101, or at 99 when mirrored.
        EXPECT_EQ(+p.points[0].x, 100 + c.xscale);
        const S_WORD& t = p.texts[0];
        // Mirroring alone would put c1 at 100 and c2 at 96, with the text running backwards. The
        // placement exchanges the corners, so c1 is on the left again and the angle stays 0.
        if (c.xscale < 0) {
            // The frame (0..4, 0..2) mirrored about x = 100 and read forwards.
            EXPECT_EQ(+t.c1.x, 96.0);
            EXPECT_EQ(+t.c2.x, 100.0);
            EXPECT_EQ(+t.c4.x, 96.0);
            EXPECT_NEAR(+t.angle, 0, 1e-12);
        } else {
            EXPECT_EQ(+t.c1.x, 100.0);
            EXPECT_EQ(+t.c2.x, 104.0);
        }
    }
}

TEST_F(BlockTest, APlacementTurnsAboutThePlacementPoint) {
    Block m;
    m.head = Head("M", 10, 0);
    m.lines = {Line(10, 0, 20, 0)};
    m.texts = {Word(10, 0, 4, 2)};
    OBJECT o = m.Object();
    ASSERT_EQ(list.AddMaster(&o), 1);
    Link l(o.head);
    l.link.head.point = {0, 0};
    // The base point (10, 0) goes to the origin and then everything turns a quarter. The line's
    // end (20, 0) is 10 to the right of the base and so ends at (0, 10). The text corner c2 is (4,
    // 2) from the base and ends at (-2, 4).
    l.link.head.angle = kPi / 2;
    ASSERT_EQ(list.AddObject(&l.link), 1);
    const OBJECT& p = Placed(0);
    // Compared with a tolerance because the cosine of this angle does not come out as exactly 0.
    EXPECT_NEAR(+p.lines[0].x2, 0, 1e-9);
    EXPECT_NEAR(+p.lines[0].y2, 10, 1e-9);
    EXPECT_NEAR(+p.texts[0].c2.y, 4, 1e-9);
    EXPECT_NEAR(+p.texts[0].angle, kPi / 2, 1e-9) << "the angle follows the turned corners";
}

TEST_F(BlockTest, AddingAnExistingMasterAddsANewNumberToEveryHead) {
    Block inner = Square("IN", 0, 0);
    const OBJ_PARAM innerLink = Make(inner);
    Link l(innerLink);
    // Four different starting values, so the added number can be worked out from one field and
    // then checked against the other three.
    l.link.head.obj_no = 7;
    l.link.head.nest_no = 8;
    OBJ_PARAM nested = innerLink;
    nested.obj_no = 100;
    nested.nest_no = 200;
    l.AddLevel({nested});
    ScopedTickCount clock(900000);
    ASSERT_EQ(list.AddObject(&l.link), 1);
    const int32_t n = l.link.head.obj_no - 7;
    EXPECT_GT(n, 0);
    EXPECT_EQ(+l.link.head.nest_no, 8 + n);
    EXPECT_EQ(+l.Nested(0, 0).obj_no, 100 + n);
    EXPECT_EQ(+l.Nested(0, 0).nest_no, 200 + n);
    // The store keeps the numbers after the addition, not those the caller passed in.
    EXPECT_EQ(+CObjectList::insert[1].levels[0].heads[0].obj_no, 100 + n);
    EXPECT_EQ(+Placed(1).counts.line_count, 8) << "the master and the nested master, once each";
}

// Blocks made one after another carry numbers one apart, and placing
// their links again within one tick hands out numbers one apart too: the
// sums must still differ, or a placement taken out by its number would
// take another.
TEST_F(BlockTest, LinksNumberedOneApartArePlacedUnderNumbersOfTheirOwn) {
    Block b = Square("B", 0, 0);
    const OBJ_PARAM made = Make(b);
    // The tick stands still, so the numbers proposed rise only because the store fills.
    ScopedTickCount clock(10);
    std::set<int32_t> numbers{+made.obj_no};
    for (int k = 1; k <= 12; ++k) {
        Link l(made);
        // The head's number falls by one each round while the proposed number rises by one, so
        // plain sums would meet. In round 1 the proposal is 10 + 1 + 1 = 12, in round 2 it is 13,
        // and (made - 1) + 12 equals (made - 2) + 13.
        l.link.head.obj_no = made.obj_no - k;
        ASSERT_EQ(list.AddObject(&l.link), 1);
        const int32_t number = l.link.head.obj_no;
        EXPECT_TRUE(numbers.insert(number).second) << k << ": " << number << " again";
    }
    // The placed object from Make and the twelve added in the loop.
    ASSERT_EQ(CObjectList::No, 13);
    std::set<int32_t> placed;
    for (long i = 0; i < CObjectList::No; ++i) placed.insert(+Placed(i).head.obj_no);
    // The numbers written back into the links must be the same ones the placed objects carry, as a
    // placement is later found by its number.
    EXPECT_EQ(placed, numbers);
}

TEST_F(BlockTest, CopiedMastersGetTheirOwnNumbers) {
    Block m = Square("M", 0, 0);
    OBJECT o = m.Object();
    ASSERT_EQ(list.AddMaster(&o), 1);
    const int32_t first = o.head.reg_no;
    // The same object again, now carrying the first number. AddMaster looks for no match to reuse,
    // unlike MakeObject: it adds a second master and overwrites the number in `o`.
    ASSERT_EQ(list.AddMaster(&o), 1);
    ASSERT_EQ(CObjectList::no_mstr, 2);
    EXPECT_NE(+o.head.reg_no, first);
    EXPECT_EQ(+Master(1).head.reg_no, +o.head.reg_no);
    // GetBlockNo gives the index of the master, so the first one is still found at 0.
    EXPECT_EQ(list.GetBlockNo(first), 0);
    EXPECT_EQ(list.GetBlockNo(12345), CObjectList::kNotFound);
    EXPECT_EQ(+Master(0).lines[0].header.flag, 0) << "a copied master keeps its figures' headers";
}

TEST_F(BlockTest, AFailedAdditionLeavesTheStoreAndTheCallersRecordsAsTheyWere) {
    Block good = Square("G", 0, 0);
    const OBJ_PARAM placed = Make(good);
    struct Case {
        const char* name;
        // The lambdas capture nothing, which lets them convert to plain function pointers. Each
        // spoils one part of a fresh block and returns the result of the addition.
        int (*add)(Probe&, Block&, const OBJ_PARAM&);
    } const cases[] = {
        {"a count without its array",
         [](Probe& l, Block& b, const OBJ_PARAM&) {
             OBJECT o = b.Object();
             // A square has no circles, so the array is null while the count says 2.
             o.counts.circle_count = 2;
             Link link(b.head);
             return l.MakeObject(&link.link, &o);
         }},
        {"a spline without its points",
         [](Probe& l, Block& b, const OBJ_PARAM&) {
             b.AddSpline({{0, 0}, {1, 1}, {2, 0}});
             // The count stays 3, so the fault sits one level down, inside a figure of an
             // otherwise sound array.
             b.splines[0].points = nullptr;
             OBJECT o = b.Object();
             return l.AddMaster(&o);
         }},
        {"a dimension counting more lines than it holds",
         [](Probe& l, Block& b, const OBJ_PARAM&) {
             b.measures.push_back(MEASURE{});
             b.measures[0].line_count = 12;
             OBJECT o = b.Object();
             Link link(b.head);
             return l.MakeObject(&link.link, &o);
         }},
        {"a level count without levels",
         [](Probe& l, Block&, const OBJ_PARAM& head) {
             Link link(head);
             link.link.level_count = 1;
             return l.AddObject(&link.link);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A name and place unlike the stored block's, so no case can succeed by reusing the master
        // already there.
        Block b = Square("X", 30, 30);
        EXPECT_EQ(c.add(list, b, placed), 0);
        EXPECT_EQ(CObjectList::no_mstr, 1);
        EXPECT_EQ(CObjectList::No, 1);
        EXPECT_EQ(+b.head.reg_no, 0);
    }
    // Another's array in place of the placed objects is never grown.
    OBJECT* own = CObjectList::data;
    // Stands for memory the store did not allocate. Growing it as if it were the store's own would
    // pass a stack array to the allocator.
    OBJECT foreign[1] = {};
    CObjectList::data = foreign;
    Link again(placed);
    EXPECT_EQ(list.AddObject(&again.link), 0);
    EXPECT_EQ(+again.link.head.obj_no, +placed.obj_no) << "the link keeps its numbers";
    EXPECT_EQ(CObjectList::No, 1);
    // Has to be put back before the test ends, because TearDown frees what CObjectList::data
    // points to.
    CObjectList::data = own;
}

TEST_F(BlockTest, TheLibraryPreviewReplacesThePlacedObjectsByOne) {
    Block a = Square("A", 0, 0);
    const OBJ_PARAM la = Make(a);
    Block b = Square("B", 50, 0);
    const OBJ_PARAM lb = Make(b);
    // Both heads name the master of "A", so its four lines are expected twice. The preview only
    // points to these local records, which must live through the calls below.
    LIB_NEST_HEAD nested[2] = {{la, 0}, {la, 0}};
    LIB_NEST_LEVEL level{2, nested};
    LIB_LINK preview{};
    preview.head = lb;
    preview.head.reg_no = 99;  // a master that is not there: only the nested blocks show
    preview.level_count = 1;
    preview.levels = &level;
    // The second round shows that a preview also replaces the one before it; otherwise two placed
    // objects would remain.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(list.MakeObject(&preview), 1);
        EXPECT_EQ(CObjectList::No, 1);
        EXPECT_EQ(+Placed(0).counts.line_count, 8) << "a master named twice adds its figures twice";
        EXPECT_EQ(+Placed(0).lines[0].header.id, +Master(0).lines[0].header.id) << "no figure is renumbered";
    }
    EXPECT_EQ(CObjectList::no_mstr, 2);
    // The preview replaces placed objects only. From here on CObjectList::No is 1 although
    // insert[1] still holds a link, so placed objects and links no longer pair up by index.
    EXPECT_EQ(+CObjectList::insert[1].head.obj_no, +lb.obj_no) << "the links stay";
}

TEST_F(BlockTest, TheCentreOfABlockBecomesItsBasePoint) {
    Block b = Square("C", 10, 20, 6);
    // Square has already put the base point at the centre. Resetting it makes sure that the values
    // below come from GetCenter: 10 + 6 / 2 = 13 and 20 + 6 / 2 = 23.
    b.head.point = {0, 0};
    OBJECT o = b.Object();
    EXPECT_EQ(list.GetCenter(&o), 1);
    EXPECT_EQ(+o.head.point.x, 13.0);
    EXPECT_EQ(+o.head.point.y, 23.0);
}

}  // namespace
}  // namespace blocks_test
