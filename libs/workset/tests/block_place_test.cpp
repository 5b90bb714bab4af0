// Placing block masters into the buffer: one master under a placement, and
// an insertion with its nested insertions expanded into a placed block.
#include "drawing_fixture.h"

namespace {

// A master with a point, a line, an arc, a text, a hatching whose outline
// is a line, and a label with an arrowhead line, around base point (0, 0).
struct Master {
    // The record at the end only points into these vectors. A Master therefore has to outlive
    // every use of its record, and a copied Master would still point at the arrays of the one it
    // came from.
    std::vector<PTDT> points{Point(1, 1, 0)};
    std::vector<LINE> lines{Line(1, 0, 0, 2, 0)};
    std::vector<CIRL> circles{Circle(1, 0, 0, 1)};
    std::vector<S_WORD> texts{S_WORD{}};
    std::vector<LINE> outline{Line(1, 0, 0, 1, 0)};
    std::vector<HATCH> hatchings{HATCH{}};
    std::vector<DPT> leader{{0, 0}, {1, 1}};
    std::vector<LABEL> labels{LABEL{}};
    OBJECT record{};

    explicit Master(int32_t regNo) {
        // The arc is the lower right quarter, from straight down to the right, written with angles
        // up to a full turn. The circle test depends on this form.
        circles[0].start = 3 * M_PI / 2;
        circles[0].end = 2 * M_PI;
        S_WORD& t = texts[0];
        t.header.group = 1;
        // The corners run from upper left to upper right, lower right and lower left. Corner 1 to
        // corner 2 is the reading direction, and corner 4 to corner 1 is the side used for
        // vertical text.
        t.c1 = DPT{0, 1};
        t.c2 = DPT{2, 1};
        t.c3 = DPT{2, 0};
        t.c4 = DPT{0, 0};
        hatchings[0].boundary_line_count = 1;
        hatchings[0].boundary_lines = outline.data();
        labels[0].leader_count = 2;
        labels[0].leader_points = leader.data();
        labels[0].arrow.line_count = 1;
        labels[0].arrow.lines[0] = Line(1, 0, 0, 0.5, 0.5);
        record.head.reg_no = regNo;
        // Each count must match the array set beside it, as the placing goes through the arrays by
        // these counts.
        record.counts.point_count = 1;
        record.points = points.data();
        record.counts.line_count = 1;
        record.lines = lines.data();
        record.counts.circle_count = 1;
        record.circles = circles.data();
        record.counts.text_count = 1;
        record.texts = texts.data();
        record.counts.hatch_count = 1;
        record.hatchings = hatchings.data();
        record.counts.label_count = 1;
        record.labels = labels.data();
    }
};

class BlockPlaceTest : public DrawingFixture {
protected:
    // The master placed into a fresh record, under the placement.
    OBJECT Place(const Master& m, const NEST_PARAM& p) {
        OBJ_NO no{};
        no.no[kObjObject] = 1;
        no.no[kObjLink] = 1;
        EXPECT_EQ(buffer.AllocateObjMemory(&no), 1);
        workset_internal::SlotRoom room;
        // Widen works out the room the master's inner arrays need, such as the hatching outline
        // and the leader points. The counts set next size the outer arrays, so the slot fits this
        // master exactly.
        workset_internal::Widen(kObjObject, reinterpret_cast<const char*>(&m.record), &room);
        room.block = m.record.counts;
        char* slot = static_cast<char*>(CWorkList::obj.blk1[kObjObject]);
        EXPECT_TRUE(workset_internal::Equip(kObjObject, slot, room));
        OBJECT& out = *reinterpret_cast<OBJECT*>(slot);
        // The counts are copied here because GetNestBlock is handed only the destination arrays
        // and has no record in which to set them.
        out.counts = m.record.counts;
        const DAT_BLK to{out.points, out.lines, out.circles, out.ellipses, out.splines, out.texts,
                         out.polylines, out.measures, out.labels, out.balloons, out.hatchings};
        EXPECT_EQ(buffer.GetNestBlock(&m.record, &p, &to), 1);
        CWorkList::obj.num[kObjObject] = 1;
        // The returned record is a shallow copy whose pointers still lead into the buffer's slot.
        // Look at it before the next Place or the release of the buffer.
        return out;
    }
    // A neutral placement: -1 in an attribute keeps the element's own value. The scales must be
    // set, because the zero left by the initialisation would collapse the geometry onto one point.
    static NEST_PARAM Placement() {
        NEST_PARAM p{};
        p.group = p.layer = p.line_kind = p.line_width = -1;
        p.colour = -1;
        p.x_scale = p.y_scale = 1;
        return p;
    }
};

struct OverrideCase {
    const char* name;
    int16_t group;
    int32_t colour;
    int16_t lineKind;
    int group_after;
    int32_t colour_after;
    int kind_after;
};

TEST_F(BlockPlaceTest, OverridesEachByItself) {
    // The valid groups end at kGroups - 1, so kGroups itself is ignored and the master's group 1
    // stays. A line kind is cut to its low byte: 300 - 256 = 44. Colour 0 counts as a colour to
    // set; only -1 means keep.
    const OverrideCase cases[] = {
        {"all kept", -1, -1, -1, 1, 0, 0},
        {"group beyond the table kept", kGroups, -1, -1, 1, 0, 0},
        {"last group set, colour 0 set", kGroups - 1, 0, -1, kGroups - 1, 0, 0},
        {"colour set, line kind's low byte", -1, 0x123456, 300, 1, 0x123456, 44},
    };
    Master m(1);
    for (const OverrideCase& c : cases) {
        NEST_PARAM p = Placement();
        p.group = c.group;
        p.colour = c.colour;
        p.line_kind = c.lineKind;
        const OBJECT out = Place(m, p);
        EXPECT_EQ(+out.points[0].header.group, c.group_after) << c.name;
        EXPECT_EQ(+out.texts[0].header.group, c.group_after) << c.name;
        EXPECT_EQ(+out.lines[0].header.colour, c.colour_after) << c.name;
        EXPECT_EQ(+out.lines[0].header.line_kind, c.kind_after) << c.name;
        // The outline of a hatching and the arrowhead of a label take the
        // line kind too.
        EXPECT_EQ(+out.hatchings[0].boundary_lines[0].header.line_kind, c.kind_after) << c.name;
        EXPECT_EQ(+out.labels[0].arrow.lines[0].header.line_kind, c.kind_after) << c.name;
        // One master serves all the cases, so an override written back into it would also spoil
        // the cases that follow.
        EXPECT_EQ(+m.record.lines[0].header.line_kind, 0) << c.name << ": the master is not changed";
    }
}

struct GeometryCase {
    const char* name;
    double xScale;
    double yScale;
    double angle;
    DPT point;  // where the master's point (1, 0) lands
};

TEST_F(BlockPlaceTest, OffsetScalesAngleAndMirror) {
    // For the quarter turn, (1, 0) scaled by 2 is (2, 0), turned it is (0, 2), and moved by the
    // offset it is (10, 12). The mirrored case gives (-1, 0) and then (9, 10).
    const GeometryCase cases[] = {
        {"moved", 1, 1, 0, {11, 10}},
        {"scaled", 2, 3, 0, {12, 10}},
        {"turned a quarter", 2, 2, M_PI / 2, {10, 12}},
        {"mirrored", -1, 1, 0, {9, 10}},
    };
    Master m(1);
    for (const GeometryCase& c : cases) {
        NEST_PARAM p = Placement();
        p.offset = DPT{10, 10};  // inserted at (10, 10), the master's base at (0, 0)
        p.x_scale = c.xScale;
        p.y_scale = c.yScale;
        p.angle = c.angle;
        const OBJECT out = Place(m, p);
        EXPECT_NEAR(+out.points[0].x, c.point.x, 1e-9) << c.name;
        EXPECT_NEAR(+out.points[0].y, c.point.y, 1e-9) << c.name;
        // The text's corners stay in their order; its angle follows corner
        // 1 to corner 2.
        const S_WORD& t = out.texts[0];
        // In the mirrored case corners 1 and 2 land at (10, 11) and (8, 11), so the text runs to
        // the left and its angle is half a turn. Corner 2 lying left of corner 1 shows that the
        // corners were not swapped back.
        EXPECT_NEAR(+t.angle, std::atan2(t.c2.y - t.c1.y, t.c2.x - t.c1.x), 1e-9) << c.name;
        if (c.xScale < 0) {
            EXPECT_LT(+t.c2.x, +t.c1.x) << c.name;
        }
    }
}

TEST_F(BlockPlaceTest, CircleAnglesComeFromTheTurnedEnds) {
    Master m(1);
    const OBJECT out = Place(m, Placement());
    // Even a neutral placement rewrites the angles. The ends lie at (0, -1) and (1, 0), whose
    // directions from the centre are -90 and 0 degrees, where the master had 270 and 360: the same
    // arc in another form.
    EXPECT_NEAR(+out.circles[0].start, -M_PI / 2, 1e-9);
    EXPECT_NEAR(+out.circles[0].end, 0.0, 1e-9);
}

TEST_F(BlockPlaceTest, VerticalTextTakesTheDirectionOfItsSide) {
    Master m(1);
    m.texts[0].header.flags = kTextVertical;
    NEST_PARAM p = Placement();
    p.angle = M_PI / 2;
    const OBJECT out = Place(m, p);
    const S_WORD& t = out.texts[0];
    // The side from corner 4 to corner 1 points up in the master and, after the quarter turn, to
    // the left. The expected angle is computed from the placed corners, since near half a turn
    // rounding may give either sign.
    EXPECT_NEAR(+t.angle, std::atan2(t.c1.y - t.c4.y, t.c1.x - t.c4.x), 1e-9);
}

// ---- Insertions expanded ----

class BlockExpandTest : public BlockPlaceTest {
protected:
    // The buffer's master table may point at a vector of the test body, which is gone by now. It
    // is not owned here, so it is only forgotten, before the base class cleans up.
    void TearDown() override {
        buffer.FreeObjMemory();
        buffer.no_mstr = 0;
        buffer.mstr = nullptr;
        BlockPlaceTest::TearDown();
    }
    static LINK Insertion(int32_t regNo, double x, double y) {
        LINK link{};
        link.head.reg_no = regNo;
        link.head.group = link.head.layer = link.head.line_kind = link.head.line_width = -1;
        link.head.colour = -1;
        link.head.point = DPT{x, y};
        link.head.x_scale = link.head.y_scale = 1;
        return link;
    }
    // Index i is the slot in the block, not limited to the records counted, so a test can look at
    // an entry that MakeObject has just filled.
    static OBJECT& Entry(int block, long i) {
        return static_cast<OBJECT*>(block == 1 ? CWorkList::obj.blk1[kObjObject] : CWorkList::obj.blk2[kObjObject])[i];
    }
};

TEST_F(BlockExpandTest, InsertionWithItsNestedHeads) {
    Master a(7);
    Master b(9);
    Master shadow(7);  // the second master of that number is never used
    shadow.points[0].x = 99;
    // The records are copied, but their arrays remain those of a, shadow and b, which must stay
    // alive while the table is in use.
    std::vector<OBJECT> masters{a.record, shadow.record, b.record};
    UseMasters(masters);

    LINK link = Insertion(7, 10, 0);
    std::vector<OBJ_PARAM> heads{Insertion(9, 0, 10).head, Insertion(9, 0, 20).head, Insertion(5, 0, 0).head};
    NEST_LEVEL level{static_cast<int32_t>(heads.size()), heads.data()};
    link.level_count = 1;
    link.levels = &level;

    ASSERT_EQ(buffer.MakeObject(&link), 1);
    const OBJECT& placed = Entry(1, 0);
    EXPECT_EQ(+placed.head.reg_no, 7);
    // One point from master 7 and one from each of the two insertions of master 9 make three. The
    // nested number 5 has no master and adds nothing, without making the call fail.
    EXPECT_EQ(+placed.counts.point_count, 3);  // its master and the nested one twice; 5 names none
    // The first point is 1 + 10 = 11; the shadow master would have given 109. The nested ones keep
    // y = 0 from their master and gain 10 and 20 from their own insertion points.
    EXPECT_EQ(+placed.points[0].x, 11.0);
    EXPECT_EQ(+placed.points[1].y, 10.0);
    EXPECT_EQ(+placed.points[2].y, 20.0);
    // Block 2 holds the same in arrays of its own.
    const OBJECT& twin = Entry(2, 0);
    EXPECT_EQ(+twin.counts.point_count, 3);
    EXPECT_EQ(+twin.points[2].y, 20.0);
    const PTDT* one = placed.points;
    const PTDT* two = twin.points;
    EXPECT_NE(one, two);
    EXPECT_EQ(CWorkList::obj.num[kObjObject], 0);  // the caller counts it
}

// The entries a buffer holds stay when another placed block is made.
TEST_F(BlockExpandTest, EarlierEntriesAreKept) {
    Master a(7);
    std::vector<OBJECT> masters{a.record};
    UseMasters(masters);
    LINK first = Insertion(7, 0, 0);
    LINK second = Insertion(7, 50, 0);
    ASSERT_EQ(buffer.MakeObject(&first), 1);
    // MakeObject writes to the slot just past the counted records. The count must go up before the
    // next call, or the second insertion would land on entry 0 again.
    CWorkList::obj.num[kObjObject] = 1;
    ASSERT_EQ(buffer.MakeObject(&second), 1);
    CWorkList::obj.num[kObjObject] = 2;
    EXPECT_EQ(+Entry(1, 0).points[0].x, 1.0);
    EXPECT_EQ(+Entry(2, 0).points[0].x, 1.0);
    EXPECT_EQ(+Entry(1, 1).points[0].x, 51.0);

    // From the buffer's own table, one block at a time.
    buffer.mstr = masters.data();
    buffer.no_mstr = 1;
    LINK third = Insertion(7, 100, 0);
    // Both calls are made before the count goes up, so that each fills entry 2 of its own block
    // and the two blocks stay in step.
    ASSERT_EQ(buffer.MakeObject1(&third), 1);
    ASSERT_EQ(buffer.MakeObject2(&third), 1);
    CWorkList::obj.num[kObjObject] = 3;
    EXPECT_EQ(+Entry(1, 1).points[0].x, 51.0);
    EXPECT_EQ(+Entry(1, 2).points[0].x, 101.0);
    EXPECT_EQ(+Entry(2, 2).points[0].x, 101.0);
    // The result is an index into the table, so 0 is a valid find; a number not in the table gives
    // -999.
    EXPECT_EQ(buffer.GetBlockNo(7), 0);
    EXPECT_EQ(buffer.GetBlockNo(8), -999);
}

TEST_F(BlockExpandTest, MissingMasterGivesAnEmptyRecord) {
    LINK link = Insertion(3, 0, 0);
    // An insertion whose master is missing still succeeds. It yields a record that carries the
    // number but has zero counts and no arrays.
    ASSERT_EQ(buffer.MakeObject(&link), 1);
    EXPECT_EQ(+Entry(1, 0).head.reg_no, 3);
    EXPECT_EQ(+Entry(1, 0).counts.point_count, 0);
    const PTDT* points = Entry(1, 0).points;
    EXPECT_EQ(points, nullptr);
}

TEST_F(BlockExpandTest, DamagedMasterChangesNothing) {
    Master a(7);
    a.record.points = nullptr;  // a count without its array
    std::vector<OBJECT> masters{a.record};
    UseMasters(masters);
    LINK link = Insertion(7, 0, 0);
    // Unlike a missing master, a count of one with a null array makes the call fail. Block 1 still
    // has no array afterwards, so the refusal comes before a slot is added.
    EXPECT_EQ(buffer.MakeObject(&link), 0);
    EXPECT_EQ(CWorkList::obj.blk1[kObjObject], nullptr);
}

}  // namespace
