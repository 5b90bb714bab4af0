// An element taken out at a pick and put back when the change is given up:
// back as it was with what stands in it cut again, and the pick's undo
// step left changing nothing.
#include "shared/element_put_back.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "arcset/arcset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "shared/tests/command_surface_fixture.h"
#include "wallset/wallset.h"
#include "workset/workset.h"

namespace {

constexpr HWND kWindow = 0x5e21;

LINE Seg(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    return l;
}

// A straight frame from x0 to x1 along y = 0, `t` thick; side 1 as side 0.
FRAME1 Straight(double x0, double x1, double t) {
    FRAME1 f{};
    for (int s = 0; s < 2; ++s) {
        f.sides[s].lines[0] = Seg(x0, t / 2, x1, t / 2);
        f.sides[s].lines[1] = Seg(x0, -t / 2, x1, -t / 2);
        f.sides[s].lines[2] = Seg(x0, t / 2, x0, -t / 2);
        f.sides[s].lines[3] = Seg(x1, t / 2, x1, -t / 2);
    }
    return f;
}

class ObjectRoom : public CWorkList {
public:
    using CWorkList::AllocateObjMemory;
};

class ElementPutBackTest : public CommandSurfaceTest {
protected:
    ElementPutBackTest() : CommandSurfaceTest(kWindow, "/home/user/put_back.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        FreeLists();
    }
    void TearDown() override {
        FreeLists();
        CommandSurfaceTest::TearDown();
    }
    static void FreeLists() {
        CWallList().FreeMemory();
        COpenwallList().FreeMemory();
        CArcObjList().FreeMemory();
        CPillarList().FreeMemory();
    }

    // A wall 100 long and 10 thick with an opening 40-60 cut out of it.
    static void WallWithOpening() {
        B_WALL param{};
        param.start = DPT{0, 0};
        param.end = DPT{100, 0};
        param.thickness = 10;
        param.offset = 5;
        FRAME1 frame = Straight(0, 100, 10);
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
        B_OPEN open{};
        open.width = 20;
        FRAME1 hole = Straight(40, 60, 10);
        ASSERT_EQ(COpenwallList().MakeOpenwall(&open, &hole), 1);
        CBundleObject().PackByWall(0);
    }

    // Length of the wall's figures along x: what is not cut away.
    static double FaceLength(const WALL& w) {
        double sum = 0;
        for (int i = 0; i < w.line_count; ++i) {
            const LINE l = w.lines[i];
            if (std::fabs(l.y1 - l.y2) < 1e-9) sum += std::fabs(l.x2 - l.x1);
        }
        return sum;
    }

    // The pick of a change: the element recorded as removed in a step of
    // its own, then taken out of its list.
    template <typename R>
    static R TakeOut(int kind, R* list_data, long i) {
        const R taken = list_data[i];
        ObjectRoom room;
        OBJ_NO one{};
        one.no[kind] = 1;
        EXPECT_EQ(room.AllocateObjMemory(&one), 1);
        std::memcpy(CWorkList::obj.blk1[kind], &taken, sizeof taken);
        CWorkList::obj.num[kind] = 1;
        CUndoStack().RecordData1(2);
        std::memset(CWorkList::obj.blk1[kind], 0, sizeof taken);
        CWorkList::obj.num[kind] = 0;
        room.FreeObjMemory();
        return taken;
    }
};

TEST_F(ElementPutBackTest, AWallComesBackCutByItsOpeningAndItsStepChangesNothing) {
    WallWithOpening();
    const WALL before = CWallList::data[0];
    const double cut = FaceLength(before);
    EXPECT_NEAR(cut, 4 * 80, 1e-6) << "the opening is cut out of both sides";

    const WALL taken = TakeOut(kObjWall, CWallList::data, 0);
    CWallList().Delete(0);
    // Lines in the buffer (a hover's copies) stay and stay out of the step.
    CWorkList::data.pos.count[1] = 3;
    ClearUiRecord();

    ASSERT_EQ(PutElementBack(kObjWall, &taken), 1);
    EXPECT_EQ(int32_t{CWorkList::data.pos.count[1]}, 3);
    CWorkList::data.pos.count[1] = 0;
    ASSERT_EQ(CWallList::No, 1);
    const WALL back = CWallList::data[0];
    EXPECT_EQ(std::memcmp(&back.param, &before.param, sizeof back.param), 0);
    EXPECT_EQ(int32_t{back.line_count}, int32_t{before.line_count});
    EXPECT_NEAR(FaceLength(back), cut, 1e-6);
    EXPECT_EQ(COpenwallList::No, 1) << "the opening never left";
    EXPECT_FALSE(surface.Log().empty()) << "the wall is drawn again";
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(std::memcmp(&back.frame[0].straight.lines[k].x1, &before.frame[0].straight.lines[k].x1,
                              4 * sizeof(double)),
                  0)
            << k;
    }

    // One step, and taking it back or making it again leaves the wall.
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(FaceLength(CWallList::data[0]), cut, 1e-6);
    EXPECT_EQ(CUndoStack().Redo(), 1);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(FaceLength(CWallList::data[0]), cut, 1e-6);
}

// An opening, a fitting and a pillar taken out are put back the same way:
// the wall they stand in is cut for them again.
TEST_F(ElementPutBackTest, WhatStandsInAWallCutsItAgainWhenPutBack) {
    WallWithOpening();
    const double with_opening = FaceLength(CWallList::data[0]);

    // The opening.
    const OPEN opening = TakeOut(kObjOpen, COpenwallList::data, 0);
    COpenwallList().Delete(0);
    CBundleObject().RenewWall(0);
    ASSERT_NEAR(FaceLength(CWallList::data[0]), 400, 1e-6) << "the wall closed while the opening was out";
    ASSERT_EQ(PutElementBack(kObjOpen, &opening), 1);
    EXPECT_EQ(COpenwallList::No, 1);
    EXPECT_NEAR(FaceLength(CWallList::data[0]), with_opening, 1e-6);

    // A fitting 10-20 across the wall.
    B_ARCOBJ fitting{};
    fitting.corners[0] = DPT{10, 5};
    fitting.corners[1] = DPT{20, 5};
    fitting.corners[2] = DPT{20, -5};
    fitting.corners[3] = DPT{10, -5};
    LINE leaf[1] = {Seg(10, 0, 20, 0)};
    ASSERT_EQ(CArcObjList().MakeArcObject(&fitting, 1, leaf, 0, nullptr), 1);
    CBundleObject().PackByArcobj(0);
    const double with_fitting = FaceLength(CWallList::data[0]);
    ASSERT_LT(with_fitting, with_opening);
    const ARCOBJ door = TakeOut(kObjArcObj, CArcObjList::data, 0);
    CArcObjList().Delete(0);
    CBundleObject().RenewWall(0);
    ASSERT_EQ(PutElementBack(kObjArcObj, &door), 1);
    ASSERT_EQ(CArcObjList::No, 1);
    EXPECT_EQ(int32_t{CArcObjList::data[0].counts.line_count}, 1);
    EXPECT_NEAR(FaceLength(CWallList::data[0]), with_fitting, 1e-6);

    // A pillar 70-80.
    B_PILLAR pillar{};
    std::strcpy(pillar.material, "SRC");
    LINE square[8] = {Seg(70, -5, 80, -5), Seg(80, -5, 80, 5), Seg(80, 5, 70, 5), Seg(70, 5, 70, -5)};
    for (int k = 0; k < 4; ++k) square[4 + k] = square[k];
    ASSERT_EQ(CPillarList().MakePillar(&pillar, square), 1);
    CBundleObject().PackByPillar(0);
    const double with_pillar = FaceLength(CWallList::data[0]);
    const PILLAR post = TakeOut(kObjPillar, CPillarList::data, 0);
    CPillarList().Delete(0);
    CBundleObject().RenewWall(0);
    ASSERT_EQ(PutElementBack(kObjPillar, &post), 1);
    EXPECT_EQ(CPillarList::No, 1);
    EXPECT_NEAR(FaceLength(CWallList::data[0]), with_pillar, 1e-6);

    // Each pick's step now changes nothing: all three taken back leave
    // everything standing.
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(CWallList::No, 1);
    EXPECT_EQ(COpenwallList::No, 1);
    EXPECT_EQ(CArcObjList::No, 1);
    EXPECT_EQ(CPillarList::No, 1);
    EXPECT_NEAR(FaceLength(CWallList::data[0]), with_pillar, 1e-6);
}

TEST_F(ElementPutBackTest, OtherKindsAndNoRecordAreRefusedAndChangeNothing) {
    WallWithOpening();
    const WALL wall = CWallList::data[0];
    EXPECT_EQ(PutElementBack(kObjWall, nullptr), 0);
    EXPECT_EQ(PutElementBack(kObjHatch, &wall), 0);
    EXPECT_EQ(PutElementBack(-1, &wall), 0);
    EXPECT_EQ(CWallList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

}  // namespace

namespace {

// The wall a later step took out and put back again is the one an earlier
// step made: undoing both in turn finds it each time, though it is cut by
// its opening.
TEST_F(ElementPutBackTest, TwoPutBacksOfOneWallAreUndoneInTurn) {
    WallWithOpening();
    for (int k = 0; k < 2; ++k) {
        const WALL taken = TakeOut(kObjWall, CWallList::data, 0);
        CWallList().Delete(0);
        ASSERT_EQ(PutElementBack(kObjWall, &taken), 1);
    }
    ASSERT_EQ(CUndoStack::UndoSteps(), 2);
    EXPECT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(CUndoStack::Broken(), 0);
    EXPECT_EQ(CWallList::No, 1);
}
}  // namespace
