// Sizing the element arrays for everything of a group or a layer.
#include "drawing_fixture.h"

namespace {

class SizeGroupTest : public DrawingFixture {};

struct WallCase {
    const char* name;
    WALL wall;
    int g;
    int l;
    int counted;
};

TEST_F(SizeGroupTest, WallsByGroupOrLayer) {
    const WallCase cases[] = {
        {"lines on the layer", Wall({Line(1, 0, 0, 1, 1, 3)}), 5, 3, 1},
        {"a line on the group", Wall({Line(5, 0, 0, 1, 1, 0)}), 5, 9, 1},
        {"a circle on the group after other lines", Wall({Line(1, 0, 0, 1, 1)}, {Circle(5, 0, 0, 1)}), 5, 9, 1},
        {"neither", Wall({Line(1, 0, 0, 1, 1, 2)}), 5, 3, 0},
        {"no figures", Wall({}), 0, 0, 0},
    };
    for (const WallCase& c : cases) {
        std::vector<WALL> walls{c.wall};
        Use<CWallList>(walls);
        buffer.AllocateObjMemory(c.g, c.l);
        EXPECT_EQ(Slots(kObjWall), c.counted) << c.name;
        EXPECT_EQ(CWorkList::obj.num[kObjWall], 0) << c.name;
    }
}

TEST_F(SizeGroupTest, PlacedBlocksByAnyPartOnceEach) {
    MEASURE m{};
    m.text_count = 1;
    m.texts[0] = TextItem(5, 0, 0, 1, 1);
    std::vector<MEASURE> measures{m};
    std::vector<PTDT> boundary{Point(5, 0, 0)};
    HATCH h{};
    h.point_count = 1;
    h.points = boundary.data();
    std::vector<HATCH> hatchings{h};
    std::vector<LINE> lines{Line(5, 0, 0, 1, 1), Line(5, 1, 1, 2, 2)};

    OBJECT byDimension{};
    byDimension.counts.measure_count = 1;
    byDimension.measures = measures.data();
    OBJECT byHatching{};
    byHatching.counts.hatch_count = 1;
    byHatching.hatchings = hatchings.data();
    OBJECT byManyParts{};
    byManyParts.counts.line_count = 2;
    byManyParts.lines = lines.data();
    byManyParts.counts.measure_count = 1;
    byManyParts.measures = measures.data();
    OBJECT elsewhere{};
    std::vector<OBJECT> blocks{byDimension, byHatching, byManyParts, elsewhere};
    std::vector<LINK> links(4);
    UseBlocks(blocks, links);

    buffer.AllocateObjMemory(5, 9);
    EXPECT_EQ(Slots(kObjObject), 3);
    EXPECT_EQ(Slots(kObjLink, 2), 3);
    EXPECT_EQ(CWorkList::obj.num[kObjLink], 0);
    EXPECT_EQ(buffer.FreeObjMemory(), 1);  // something was held
}

// The delete command selects a grid by its first figure: a point when the
// grid has points. The grid then has a slot even when its other figures lie
// elsewhere.
TEST_F(SizeGroupTest, GridCountedByItsFirstPointToo) {
    std::vector<STREET> grids(1);
    grids[0].point_count = 1;
    grids[0].points[0] = Point(5, 0, 0);
    grids[0].line_count = 1;
    grids[0].lines[0] = Line(1, 0, 0, 1, 1);
    UseGrids(grids);
    buffer.AllocateObjMemory(5, 9);
    EXPECT_EQ(Slots(kObjStreet), 1);
}

TEST_F(SizeGroupTest, RecordsByTheirOwnFields) {
    SURVEY s{};
    s.head.figure_group = 1;
    s.head.figure_layer = 3;
    std::vector<SURVEY> surveys{s};
    Use<CSurveyPtList>(surveys);
    MTEXT t{};
    t.head.header.group = 5;
    std::vector<MTEXT> texts{t};
    Use<CMtextList>(texts);
    // A section by its table's group and layer, as the layer and group
    // delete judges it: the one whose first pen alone lies on the layer or
    // in the group has no slot.
    std::vector<SECTION> sections(4);
    sections[0].head.table_style.layer = 3;
    sections[1].head.table_style.group = 5;
    sections[2].head.pens[0].layer = 3;
    sections[2].head.pens[0].group = 5;
    sections[2].head.table_style.group = sections[2].head.table_style.layer = 1;
    sections[3].head.table_style.group = sections[3].head.table_style.layer = 1;
    Use<CCrossList>(sections);
    buffer.AllocateObjMemory(5, 3);
    EXPECT_EQ(Slots(kObjSurvey), 1);
    EXPECT_EQ(Slots(kObjMtext), 1);
    EXPECT_EQ(Slots(kObjSection), 2);
}

// A body whose finish outline holds more lines than its own list and its
// structure outline: every sub-block of every slot has room for them.
TEST_F(SizeGroupTest, BodySubBlocksHaveRoomForTheLongestList) {
    std::vector<LINE> finish(9, Line(0, 0, 0, 1, 1));
    KUTAI body{};
    body.line_count = 2;
    body.lines[0] = Line(5, 0, 0, 1, 1);
    body.frames[0].line_count = 3;
    body.frames[0].lines = finish.data();
    body.frames[1].line_count = 9;
    body.frames[1].lines = finish.data();
    std::vector<KUTAI> bodies{body, body};
    Use<CKutaiList>(bodies);
    buffer.AllocateObjMemory(5, 9);
    EXPECT_EQ(Slots(kObjKutai), 2);
    EXPECT_EQ(Room(kObjKutai, 2).lines, 9);
    KUTAI& slot = static_cast<KUTAI*>(CWorkList::obj.blk2[kObjKutai])[1];
    const LINE* first = slot.frames[0].lines;
    EXPECT_NE(first, nullptr);
}

TEST_F(SizeGroupTest, AllocationFailureIsReportedAndHoldsNothing) {
    SECTION s{};
    s.head.table_style.group = 5;
    s.head.row_count = INT32_MAX;  // rows far beyond any memory
    std::vector<SECTION> sections{s};
    Use<CCrossList>(sections);
    std::vector<WALL> walls{Wall({Line(5, 0, 0, 1, 1)})};
    Use<CWallList>(walls);
    EXPECT_EQ(buffer.AllocateObjMemory(5, 9), 1);
    EXPECT_EQ(CWorkList::ObjMemoryFailed(), 1);
    for (int k = 0; k < kObjKinds; ++k) EXPECT_EQ(CWorkList::obj.blk1[k], nullptr) << k;
    EXPECT_EQ(buffer.FreeObjMemory(), 0);

    sections.clear();
    Use<CCrossList>(sections);
    buffer.AllocateObjMemory(5, 9);
    EXPECT_EQ(CWorkList::ObjMemoryFailed(), 0);
    EXPECT_EQ(Slots(kObjWall), 1);
}

}  // namespace
