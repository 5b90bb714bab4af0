// The point a buffer of elements starts its extent from: the first record
// of the first kind, in the fixed order, that gives one.
#include "commit_fixture.h"

namespace {

class ReferencePointTest : public CommitFixture {};

TEST_F(ReferencePointTest, FirstKindThatGivesAPointDecides) {
    // Declared outside the cases because the block stores only a pointer to this array, which must
    // still be valid when the point is read.
    std::vector<DAEN> ellipses{El(0, 7, 8, 2, 1)};
    std::vector<PROFILE_BLOCK> none;
    struct Case {
        const char* name;
        std::function<void(Lists&)> fill;
        DPT want;
    } cases[] = {
        {"nothing", [](Lists&) {}, {0, 0}},
        {"a wall and a pillar: the pillar",
         [&](Lists& d) {
             // The wall is added first and the pillar still wins, so the order of kinds decides,
             // not the order of adding.
             Add(d, kObjWall, Line(0, 1, 1, 2, 2));
             Add(d, kObjPillar, Line(0, 3, 4, 5, 5));
         },
         {3, 4}},
        {"a pillar without figures, then a wall",
         [&](Lists& d) {
             // The empty pillar comes first, and the second one's (3, 4) is not used: when the
             // first record of a kind gives no point, the search goes on to the next kind, here
             // the wall at (1, 2).
             d.pillars.emplace_back();
             Add(d, kObjPillar, Line(0, 3, 4, 5, 5));
             Add(d, kObjWall, Line(0, 1, 2, 2, 2));
         },
         {1, 2}},
        {"a placed block of ellipses",
         [&](Lists& d) {
             d.blocks.emplace_back();
             d.blocks[0].counts.ellipse_count = 1;
             d.blocks[0].ellipses = ellipses.data();
         },
         {7, 8}},
        {"a section without a used block", [](Lists& d) { d.sections.emplace_back(); }, {0, 0}},
        {"a survey point ends the search before a road",
         [&](Lists& d) {
             Add(d, kObjSurvey, Line(0, 6, 6, 7, 7));
             Add(d, kObjRoad, Line(0, 1, 1, 2, 2));
         },
         {6, 6}},
        {"a dimension before a spline",
         [&](Lists& d) {
             // The spline is added first, yet the dimension's text point (9, 9) is expected.
             Add(d, kObjSpline, Line(0, 1, 1, 2, 2));
             d.measures.emplace_back();
             d.measures[0].text_count = 1;
             d.measures[0].texts[0].c1 = DPT{9, 9};
         },
         {9, 9}},
    };
    // The lists are local to each pass, so every case fills the blocks anew before asking for the
    // point.
    for (const Case& c : cases) {
        ForgetBlockTwo();
        Lists d;
        c.fill(d);
        FillBlocks(d);
        const DPT one = commit.GetFirstPt1();
        EXPECT_EQ(one.x, c.want.x) << c.name;
        EXPECT_EQ(one.y, c.want.y) << c.name;
    }
}

TEST_F(ReferencePointTest, BlockTwoGivesItsMovedPoint) {
    Lists d;
    Add(d, kObjPoly, Line(0, 1, 2, 3, 4));
    FillBlocks(d);
    std::vector<DPT> moved{{11, 12}, {13, 14}};
    // Only block 2 is pointed at the moved array. Block 1 keeps its own points, so the first call
    // still gives x = 1 while the second gives (11, 12), the first of the two moved points.
    static_cast<POLY*>(CWorkList::obj.blk2[kObjPoly])[0].points = moved.data();
    EXPECT_EQ(commit.GetFirstPt1().x, 1);
    EXPECT_EQ(commit.GetFirstPt2().x, 11);
    EXPECT_EQ(commit.GetFirstPt2().y, 12);
}

}  // namespace
