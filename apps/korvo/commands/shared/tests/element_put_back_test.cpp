// An element taken out at a pick and put back when the change is given up:
// back as it was with what stands in it cut again, the pick's undo step
// withdrawn so that the history is as before the pick, and, when the step
// cannot be withdrawn, the element appended again without a step.
#include "shared/element_put_back.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "BundleObj/BundleObj.h"
#include "arcset/arcset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "platform/window.h"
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
        PlainWall();
        OpeningAndCut();
    }
    static void PlainWall() {
        B_WALL param{};
        param.start = DPT{0, 0};
        param.end = DPT{100, 0};
        param.thickness = 10;
        param.offset = 5;
        FRAME1 frame = Straight(0, 100, 10);
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
    }
    static void OpeningAndCut() {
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

    // `record` of `kind` recorded with `mark` in a step of its own.
    template <typename R>
    static void Record(int kind, const R& record, int mark) {
        ObjectRoom room;
        OBJ_NO one{};
        one.no[kind] = 1;
        EXPECT_EQ(room.AllocateObjMemory(&one), 1);
        std::memcpy(CWorkList::obj.blk1[kind], &record, sizeof record);
        CWorkList::obj.num[kind] = 1;
        EXPECT_EQ(CUndoStack().RecordData1(mark), 1);
        std::memset(CWorkList::obj.blk1[kind], 0, sizeof record);
        CWorkList::obj.num[kind] = 0;
        room.FreeObjMemory();
    }
    // The pick of a change: the element recorded as removed in a step of
    // its own (then taken out of its list by the caller).
    template <typename R>
    static R TakeOut(int kind, R* list_data, long i) {
        const R taken = list_data[i];
        Record(kind, taken, 2);
        return taken;
    }
    // A wall 100 long along y = 100, away from the first, made as a step of
    // its own: the step before the pick.
    static void FarWallAsAStep() {
        B_WALL param{};
        param.start = DPT{0, 100};
        param.end = DPT{100, 100};
        param.thickness = 10;
        param.offset = 5;
        FRAME1 frame = Straight(0, 100, 10);
        for (STRAIGHT_SIDE& side : frame.sides) {
            for (LINE& l : side.lines) l.y1 += 100, l.y2 += 100;
        }
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
        CBundleObject().PackByWall(CWallList::No - 1);
        Record(kObjWall, CWallList::data[CWallList::No - 1], 1);
    }
    // The wall on y = 0, -1 for none.
    static long NearWall() {
        for (long i = 0; i < CWallList::No; ++i) {
            if (CWallList::data[i].param.start.y == 0) return i;
        }
        return -1;
    }
    // Whether the whole drawing window was asked to repaint.
    static bool RepaintAsked() {
        for (const WindowRequest& r : WindowRequests()) {
            if (r.kind == WindowRequest::Kind::kInvalidate && r.window == kWindow && r.whole) return true;
        }
        return false;
    }
};

TEST_F(ElementPutBackTest, AWallComesBackCutByItsOpeningAndThePicksStepIsWithdrawn) {
    WallWithOpening();
    const WALL before = CWallList::data[0];
    const double cut = FaceLength(before);
    EXPECT_NEAR(cut, 4 * 80, 1e-6) << "the opening is cut out of both sides";
    FarWallAsAStep();
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    CDisplayList().GetDataFromList();
    const int32_t shown_lines = CDisplayList::data.count[1];
    ASSERT_GT(shown_lines, 0);

    const WALL taken = TakeOut(kObjWall, CWallList::data, 0);
    CWallList().Delete(0);
    CDisplayList().GetDataFromList();
    ASSERT_LT(int32_t{CDisplayList::data.count[1]}, shown_lines) << "the pick shows the wall gone";
    ASSERT_EQ(CUndoStack::UndoSteps(), 2);
    // Lines in the buffer (a hover's copies) stay.
    CWorkList::data.pos.count[1] = 3;
    ClearWindowRequests();

    ASSERT_EQ(PutElementBack(kObjWall, &taken), 1);
    EXPECT_EQ(int32_t{CWorkList::data.pos.count[1]}, 3);
    CWorkList::data.pos.count[1] = 0;
    ASSERT_EQ(CWallList::No, 2);
    const long i = NearWall();
    ASSERT_GE(i, 0);
    const WALL back = CWallList::data[i];
    EXPECT_EQ(std::memcmp(&back, &before, sizeof back), 0) << "the record as it was, ids and figures";
    EXPECT_NEAR(FaceLength(back), cut, 1e-6);
    EXPECT_EQ(COpenwallList::No, 1) << "the opening never left";
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(std::memcmp(&back.frame[0].straight.lines[k].x1, &before.frame[0].straight.lines[k].x1,
                              4 * sizeof(double)),
                  0)
            << k;
    }
    // The screen: the display list as before the pick, and the window
    // repainted from it.
    EXPECT_EQ(int32_t{CDisplayList::data.count[1]}, shown_lines);
    EXPECT_TRUE(RepaintAsked());

    // The history as before the pick: the next undo takes the far wall
    // back and leaves this one standing, cut.
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(CUndoStack::RedoSteps(), 0);
    EXPECT_EQ(CUndoStack::Broken(), 0);
    EXPECT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(FaceLength(CWallList::data[0]), cut, 1e-6);
    EXPECT_EQ(CUndoStack().Redo(), 1);
    EXPECT_EQ(CWallList::No, 2);
}

// When the pick's step cannot be withdrawn, the wall is appended again
// from the record kept, cut, drawn and shown, and nothing is recorded.
TEST_F(ElementPutBackTest, AWallWhoseStepCannotBeWithdrawnIsAppendedAgainWithoutAStep) {
    const struct {
        const char* what;
        bool recorded;  // the pick recorded its removal
        bool broken;    // then the history's file went away
        int steps;      // Undo's steps after
    } rows[] = {
        {"no step in the history", false, false, 0},
        {"the history broken", true, true, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        FreeLists();
        CUndoStack::FreeMemory(kWindow);
        WallWithOpening();
        const WALL before = CWallList::data[0];
        const WALL taken = before;
        if (row.recorded) TakeOut(kObjWall, CWallList::data, 0);
        CWallList().Delete(0);
        CBundleObject().RenewWall(0);
        if (row.broken) {
            ASSERT_EQ(std::remove(CUndoStack::FileOf(kWindow).c_str()), 0);
        }
        surface.Clear();
        ClearWindowRequests();

        ASSERT_EQ(PutElementBack(kObjWall, &taken), 2);
        ASSERT_EQ(CWallList::No, 1);
        const WALL back = CWallList::data[0];
        EXPECT_EQ(std::memcmp(&back.param, &before.param, sizeof back.param), 0);
        EXPECT_NEAR(FaceLength(back), FaceLength(before), 1e-6) << "cut by its opening again";
        EXPECT_EQ(COpenwallList::No, 1);
        EXPECT_FALSE(surface.Log().empty()) << "the wall is drawn again";
        EXPECT_TRUE(RepaintAsked());
        EXPECT_EQ(CUndoStack::UndoSteps(), row.steps) << "no step for the re-add";
        EXPECT_EQ(CUndoStack::RedoSteps(), 0);
        EXPECT_EQ(CUndoStack::Broken(), row.broken ? 1 : 0);
    }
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
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(COpenwallList::No, 1);
    EXPECT_EQ(std::memcmp(&COpenwallList::data[0], &opening, sizeof opening), 0) << "the opening as it was";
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
    EXPECT_EQ(std::memcmp(&CArcObjList::data[0], &door, sizeof door), 0) << "the fitting as it was";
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
    EXPECT_EQ(std::memcmp(&CPillarList::data[0], &post, sizeof post), 0) << "the pillar as it was";
    EXPECT_NEAR(FaceLength(CWallList::data[0]), with_pillar, 1e-6);

    // Each pick's step is withdrawn: nothing is left to undo.
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(CUndoStack::RedoSteps(), 0);
    EXPECT_EQ(CUndoStack::Broken(), 0);
    EXPECT_EQ(CWallList::No, 1);
    EXPECT_EQ(COpenwallList::No, 1);
    EXPECT_EQ(CArcObjList::No, 1);
    EXPECT_EQ(CPillarList::No, 1);
    EXPECT_EQ(std::memcmp(&CPillarList::data[0], &post, sizeof post), 0) << "the pillar as it was";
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

// The wall a step laid, taken out and put back twice, is still the one
// that step laid: undoing it finds it by its ids, though the step recorded
// it before the opening standing in it cut it.
TEST_F(ElementPutBackTest, AWallPutBackTwiceIsTakenBackByTheStepThatLaidIt) {
    PlainWall();
    Record(kObjWall, CWallList::data[0], 1);
    OpeningAndCut();
    const WALL laid = CWallList::data[0];
    for (int k = 0; k < 2; ++k) {
        const WALL taken = TakeOut(kObjWall, CWallList::data, 0);
        CWallList().Delete(0);
        ASSERT_EQ(PutElementBack(kObjWall, &taken), 1);
    }
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_EQ(std::memcmp(&CWallList::data[0], &laid, sizeof laid), 0);
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(CUndoStack::Broken(), 0);
    EXPECT_EQ(CWallList::No, 0);
    EXPECT_EQ(COpenwallList::No, 1);
}
}  // namespace
