// The fit of a library drawing into its cell: the paper from the extent,
// and every stored position moved by the one offset that puts the middle of
// the extent under the middle of the window.
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "libmanager/library_fit.h"
#include "library_fixture.h"
#include "objset/objset.h"
#include "pillarset/pillarset.h"
#include "wallset/wallset.h"

namespace libmanager_test {
namespace {

using listcommon::testing::MakeLine;

struct PaperCase {
    double width, height;
    int32_t paper_width, paper_height;
};

TEST(LibraryPaper, IsTheExtentAndATenthOnEachSideInWholeMillimetres) {
    const PaperCase cases[] = {
        {100, 50, 120, 60},
        {10.3, 10.4, 12, 12},     // 12.36 and 12.48
        {-100, -50, 120, 60},     // corners the other way round
        {1.25, 3.75, 2, 5},       // 1.5 and 4.5: halves away from zero
        {0, 0, 0, 0},
    };
    for (const PaperCase& c : cases) {
        const libmanager::PaperSize paper = libmanager::PaperForExtent(c.width, c.height);
        EXPECT_EQ(paper.width, c.paper_width) << c.width;
        EXPECT_EQ(paper.height, c.paper_height) << c.height;
    }
}

class FitTest : public LibraryDrawingTest {
protected:
    // A frame of four lines from (x, y), w by h.
    void AddFrame(double x, double y, double w, double h) {
        AddLines({MakeLine(0, x, y, x + w, y), MakeLine(0, x + w, y, x + w, y + h),
                  MakeLine(0, x + w, y + h, x, y + h), MakeLine(0, x, y + h, x, y)});
    }
};

TEST_F(FitTest, ThePaperFitsTheExtentAndTheDrawingLiesUnderTheWindowMiddle) {
    AddFrame(1000, -700, 100, 50);
    DPT offset{};
    ASSERT_EQ(libmanager::FitDrawing(&offset), 1);
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.paper_width), 120);
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.paper_height), 60);
    // The paper is centred in the 800 x 600 window and the pan undoes it.
    EXPECT_DOUBLE_EQ(Val(CZemInfo::f_dsp.x), 340.0);
    EXPECT_DOUBLE_EQ(Val(CZemInfo::f_dsp.y), 270.0);
    EXPECT_DOUBLE_EQ(CZemInfo::Move.x, -340.0);
    EXPECT_DOUBLE_EQ(CZemInfo::Move.y, -270.0);
    ExpectUnderTheWindowMiddle();
    const DPT size = ExtentSize();
    EXPECT_NEAR(size.x, 100.0, 1e-9);
    EXPECT_NEAR(size.y, 50.0, 1e-9);
    // The data moved, not a view: a second fit has nothing left to move.
    ASSERT_EQ(libmanager::FitDrawing(&offset), 1);
    EXPECT_NEAR(offset.x, 0.0, 1e-9);
    EXPECT_NEAR(offset.y, 0.0, 1e-9);
}

// A drawing of two groups: a frame of 300 x 105 mm at 1:1 and, inside it,
// a plan at 1:50 stored in the millimetres of the thing drawn (7650 x 5000,
// 153 x 100 mm on the paper). The paper fits what the paper shows, and the
// two groups keep their places to each other on it.
TEST_F(FitTest, ADrawingWithAOneToFiftyGroupFitsWhatThePaperShows) {
    CZemInfo zem;
    _TABLE* tbl = CZemInfo::_tbl;
    tbl->head.groups = 2;
    ASSERT_EQ(zem.AllocLocalMemory1(), 1);
    for (int g = 0; g < 2; ++g) {
        std::memset(&tbl->group[g], 0, sizeof tbl->group[g]);
        tbl->group[g].flags = 0x01;
        tbl->group[g].scale_x = tbl->group[g].scale_y = g == 0 ? 1.0 : 0.02;
    }
    AddLines({MakeLine(0, 0, 0, 300, 0), MakeLine(0, 300, 0, 300, 105), MakeLine(0, 300, 105, 0, 105),
              MakeLine(0, 0, 105, 0, 0), MakeLine(1, 500, 100, 500 + 7650, 100 + 5000)});
    // Where the plan's line starts on the paper, from the frame's corner.
    const auto apart = [] {
        LINE frame{}, plan{};
        LineAt(0, &frame);
        LineAt(4, &plan);
        return DPT{plan.x1 * 0.02 - frame.x1, plan.y1 * 0.02 - frame.y1};
    };
    const DPT before = apart();
    DPT offset{};
    ASSERT_EQ(libmanager::FitDrawing(&offset), 1);
    EXPECT_EQ(Val(tbl->head.drawing.paper_width), 360);
    EXPECT_EQ(Val(tbl->head.drawing.paper_height), 126);
    const DPT after = apart();
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    // The frame's middle lies under the window's middle.
    LINE bottom{}, top{};
    LineAt(0, &bottom);
    LineAt(2, &top);
    PTDT middle{};
    middle.x = (bottom.x1 + top.x1) / 2;
    middle.y = (bottom.y1 + top.y1) / 2;
    PTDT shown = middle;
    ASSERT_EQ(zem.BasToDspPoint(&middle, &shown), 1);
    EXPECT_NEAR(shown.x, 400.0, 1e-6);
    EXPECT_NEAR(shown.y, 300.0, 1e-6);
    const DPT size = libmanager::DrawingSizeOnPaper();
    EXPECT_NEAR(size.x, 300.0, 1e-9);
    EXPECT_NEAR(size.y, 105.0, 1e-9);
}

TEST_F(FitTest, ADrawingAlreadyCentredKeepsItsCoordinates) {
    AddFrame(0, 0, 10.3, 10.4);
    ASSERT_EQ(libmanager::FitDrawing(), 1);
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.paper_width), 12);
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.paper_height), 12);
    DPT lo{}, hi{};
    CZemFile().GetOutsideRect(&lo, &hi);
    DPT offset{1, 1};
    ASSERT_EQ(libmanager::FitDrawing(&offset), 1);
    EXPECT_EQ(offset.x, 0.0);
    EXPECT_EQ(offset.y, 0.0);
    DPT lo2{}, hi2{};
    CZemFile().GetOutsideRect(&lo2, &hi2);
    EXPECT_EQ(lo2.x, lo.x);
    EXPECT_EQ(lo2.y, lo.y);
    EXPECT_EQ(hi2.x, hi.x);
    EXPECT_EQ(hi2.y, hi.y);
}

// Kinds of exactly one page, and of more than the store's window, move
// every record once.
TEST_F(FitTest, EverySingleFigureMovesOnceWhateverItsPages) {
    for (const int count : {100, 250}) {
        SCOPED_TRACE(count);
        file.FreeMemory();
        ASSERT_EQ(file.AllocateMemory(("FitPages." + std::to_string(count)).c_str(), zemfile_test::kWindow,
                                      zemfile_test::kWindow, zemfile_test::kWindow, zemfile_test::kWindow,
                                      zemfile_test::kWindow),
                  1);
        std::vector<LINE> lines;
        for (int i = 0; i < count; ++i) lines.push_back(MakeLine(0, i, 0, i, 10));
        AddLines(lines);
        ASSERT_EQ(libmanager::MoveDrawing(5, -3), 1);
        EXPECT_EQ(CSingleList::data.pos.count[kSingleLines], count);
        for (int i = 0; i < count; i += 33) {
            LINE l{};
            ASSERT_EQ(LineAt(i, &l), 1);
            EXPECT_DOUBLE_EQ(l.x1, i + 5.0);
            EXPECT_DOUBLE_EQ(l.y1, -3.0);
            EXPECT_DOUBLE_EQ(l.y2, 7.0);
        }
        LINE last{};
        ASSERT_EQ(LineAt(count - 1, &last), 1);
        EXPECT_DOUBLE_EQ(last.x2, count - 1 + 5.0);
    }
}

TEST_F(FitTest, ABlockMovesWithItsLinkAndNestedHeadsAndAPillarKeepsItsPointMark) {
    BuildEveryKind();
    // A nested head under the second placement's link.
    LINK& link = CObjectList::insert[1];
    ASSERT_EQ(Val(link.level_count), 0);
    link.level_count = 1;
    link.levels = new NEST_LEVEL[1]{};
    link.levels[0].head_count = 1;
    link.levels[0].heads = new OBJ_PARAM[1]{};
    link.levels[0].heads[0].point = {360, 505};

    const DPT linkPoint = link.head.point;
    const DPT objectPoint = CObjectList::data[1].head.point;
    const LINE objectLine = CObjectList::data[1].lines[0];
    const DPT masterPoint = CObjectList::master[0].head.point;
    const PILLAR pillar = CPillarList::data[0];
    const WALL wall = CWallList::data[0];

    DPT d{};
    ASSERT_EQ(libmanager::FitDrawing(&d), 1);
    ASSERT_GT(std::hypot(d.x, d.y), 100.0);
    ExpectUnderTheWindowMiddle();

    auto moved = [&](DPT after, DPT before) {
        EXPECT_NEAR(after.x, before.x + d.x, 1e-9);
        EXPECT_NEAR(after.y, before.y + d.y, 1e-9);
    };
    moved(CObjectList::insert[1].head.point, linkPoint);
    moved(CObjectList::insert[1].levels[0].heads[0].point, DPT{360, 505});
    moved(CObjectList::data[1].head.point, objectPoint);
    moved(DPT{CObjectList::data[1].lines[0].x2, CObjectList::data[1].lines[0].y2},
          DPT{objectLine.x2, objectLine.y2});
    // A master keeps the coordinates it was drawn at.
    EXPECT_EQ(Val(CObjectList::master[0].head.point.x), masterPoint.x);

    const PILLAR& p = CPillarList::data[0];
    moved(p.param.position, pillar.param.position);
    moved(DPT{p.outline[0].lines[2].x1, p.outline[0].lines[2].y1},
          DPT{pillar.outline[0].lines[2].x1, pillar.outline[0].lines[2].y1});
    EXPECT_EQ(Val(p.point.x), Val(pillar.point.x));
    EXPECT_EQ(Val(p.point.y), Val(pillar.point.y));

    // Both sides of a wall's guide frame go with the wall.
    const WALL& w = CWallList::data[0];
    moved(w.param.start, wall.param.start);
    for (int side = 0; side < 2; ++side) {
        moved(DPT{w.frame[side].straight.lines[1].x2, w.frame[side].straight.lines[1].y2},
              DPT{wall.frame[side].straight.lines[1].x2, wall.frame[side].straight.lines[1].y2});
    }
}

}  // namespace
}  // namespace libmanager_test
