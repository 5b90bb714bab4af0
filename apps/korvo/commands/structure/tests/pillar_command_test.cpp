// The pillar module driven through its binding as the routers drive it, on
// the recording surface: its ids and guides, the decide, the single
// placement (centred, on a side, in a wall, on a grid crossing), the batch
// over a window of crossings (more than one page of outlines holds), the
// delete by click and by window with the wall run on again, the move and
// the change of a taken pillar with their one undo step, and cancels that
// leave the list, the history and the screen as before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "PenSpec/PenSpec.h"
#include "UndoStack/UndoStack.h"
#include "pillarset/pillarset.h"
#include "platform/home.h"
#include "shared/command_shared.h"
#include "shared/pillar_command.h"
#include "structure/pillar_dlg.h"
#include "structure/pillar_steps.h"
#include "structure/tests/structure_fixture.h"

namespace {

constexpr HWND kWindow = 0x5f22;

struct Payload {
    int32_t batch, shape, automatic;
    B_PILLAR record;
};

B_PILLAR Record(const char* kind, double w, double h, double ox = 0, double oy = 0, double finish = 0) {
    B_PILLAR r{};
    std::strcpy(r.material, kind);
    r.size_x = w;
    r.size_y = h;
    r.offset_x = ox;
    r.offset_y = oy;
    r.finish = finish;
    return r;
}

class PillarCommandTest : public StructureSurfaceTest<CPillarCommand> {
protected:
    PillarCommandTest() : StructureSurfaceTest(kWindow, "/home/user/pillars.zem") {}

    void SetUp() override {
        StructureSurfaceTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        StructureSurfaceTest::TearDown();
        CPillarCommand::Dialog().DestroyWindow();
        CPillarCommand::pil_taken_out = 0;
    }

    void Decide(const B_PILLAR& r, int batch = 0, int shape = 1, int automatic = 1) {
        const Payload p{batch, shape, automatic, r};
        SendRecord(CPillarCommand::kCreate, CPillarCommand::kDecide, &p, sizeof p);
    }
    // A square SRC pillar of 20 x 20 (finish 2) centred on each point.
    void PlaceCentred(std::initializer_list<DPT> points) {
        Start(CPillarCommand::kCreate);
        Decide(Record("SRC", 20, 20, 0, 0, 2));
        for (const DPT& p : points) ClickAt(p.x, p.y);
        module.release();
        ClearUiRecord();
        surface.Clear();
    }
    // A straight wall of thickness 20 along y = `y` from x0 to x1.
    static void Wall(double x0, double x1, double y) {
        B_WALL wall{};
        wall.start = DPT{x0, y};
        wall.end = DPT{x1, y};
        wall.thickness = 20;
        FRAME1 frame{};
        STRAIGHT_SIDE& side = frame.sides[0];
        side.lines[0] = Ln(0, x0, y + 10, x1, y + 10);
        side.lines[1] = Ln(0, x0, y - 10, x1, y - 10);
        side.lines[2] = Ln(0, x0, y - 10, x0, y + 10);
        side.lines[3] = Ln(0, x1, y - 10, x1, y + 10);
        ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
        CBundleObject().RenewWall(CWallList::No - 1);
        CDrawData().GetDataFromList();
    }
    // A grid at `origin` with `nx` X pitches and `ny` Y pitches of `pitch`.
    static void Grid(DPT origin, int nx, int ny, double pitch, double angle = 0) {
        B_STREET s{};
        s.angle = angle;
        s.mark_radius = 2;
        s.pitch_line_offset = 3;
        s.overall_line_offset = 3;
        s.x_pitch_count = nx;
        s.y_pitch_count = ny;
        s.x_side = 956;
        s.y_side = 956;
        for (int i = 0; i < nx; ++i) s.x_pitches[i] = pitch;
        for (int i = 0; i < ny; ++i) s.y_pitches[i] = pitch;
        ASSERT_EQ(CStreetList().MakeStreet(&origin, &s), 1);
        CDrawData().GetDataFromList();
    }
    static DPT Position(int i) { return CPillarList::data[i].param.position; }
    // The outline's box of pillar i.
    static void Box(int i, DPT* lo, DPT* hi) {
        *lo = DPT{1e300, 1e300};
        *hi = DPT{-1e300, -1e300};
        const PILLAR& p = CPillarList::data[i];
        for (int k = 0; k < 4; ++k) {
            const LINE l = p.outline[0].lines[k];
            lo->x = std::min({lo->x, l.x1, l.x2});
            lo->y = std::min({lo->y, l.y1, l.y2});
            hi->x = std::max({hi->x, l.x1, l.x2});
            hi->y = std::max({hi->y, l.y1, l.y2});
        }
    }
    static int Steps() { return CUndoStack::UndoSteps(); }
    size_t Inverted() const {
        size_t n = 0;
        for (const auto& p : surface.Log()) n += p.rop2 == R2_NOT ? 1 : 0;
        return n;
    }
    int beeps = 0;
};

TEST_F(PillarCommandTest, TakesItsFourIdsAndGuidesEachStep) {
    for (int id : {621, 626, 0}) EXPECT_EQ(module.start(id), 0) << id;
    struct Case {
        int id;
        const char* guide;
    };
    const Case cases[] = {
        {622, "パラメータを入力し、「決定」ボタンを押してください。"},
        {623, "削除を行う柱を指定してください。"},
        {624, "変更を行う柱を指定してください。"},
        {625, "変更を行う柱を指定してください。"},
    };
    for (const Case& c : cases) {
        Start(c.id);
        EXPECT_EQ(+CWorkList::data.mode, c.id);
        EXPECT_EQ(Guide(), c.guide) << c.id;
        module.release();
        EXPECT_EQ(+CWorkList::data.mode, 0);
    }
    Start(622);
    Decide(Record("SRC", 20, 20), 1);
    EXPECT_EQ(Guide(), "通り芯の交点に対して範囲指定を行ってください。");
    Decide(Record("SRC", 20, 20));
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreatePlace);
    EXPECT_EQ(Guide(), "ドラッグ基準点を指定してください。");
}

TEST_F(PillarCommandTest, AClickBeforeTheDecideBeepsAndShowsTheDialogAgain) {
    Start(622);
    EXPECT_TRUE(CPillarCommand::Dialog().IsWindowVisible());
    CPillarCommand::Dialog().Show(0);
    ClickAt(0, 0);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(CPillarCommand::Dialog().IsWindowVisible());
    EXPECT_EQ(CPillarList::No, 0);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreateParameters);
}

TEST_F(PillarCommandTest, ACentredPillarIsStoredAtTheClickAndTheOutlineFollowsOn) {
    Start(622);
    Decide(Record("SRC", 20, 20, 0, 0, 2));
    MoveTo(-50, 30);
    EXPECT_GT(Inverted(), 0u);  // the band follows the cursor
    const int steps = Steps();
    ClickAt(40, 30);
    ASSERT_EQ(CPillarList::No, 1);
    EXPECT_NEAR(Position(0).x, 40, 0.5);
    EXPECT_NEAR(Position(0).y, 30, 0.5);
    EXPECT_EQ(+CPillarList::data[0].line_count, 8);  // outline and finish outline
    EXPECT_NE(+CPillarList::data[0].lines[0].header.id, 0);
    EXPECT_NE(+CPillarList::data[0].lines[7].header.id, +CPillarList::data[0].lines[0].header.id);
    DPT lo, hi;
    Box(0, &lo, &hi);
    EXPECT_NEAR(hi.x - lo.x, 20, 1e-6);
    EXPECT_NEAR((hi.x + lo.x) / 2, Position(0).x, 1e-6);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreatePlace);  // the next pillar follows at once
    ClickAt(-60, -20);
    EXPECT_EQ(CPillarList::No, 2);
    EXPECT_EQ(Steps(), steps + 2);
}

TEST_F(PillarCommandTest, AnOffCentrePillarLiesOnTheSideTheCursorChooses) {
    // 20 x 10 with the base line 4 inside the near x face and 3 inside the
    // near y face.
    struct Case {
        const char* what;
        double cx, cy;  // the cursor about the base point (0, 0)
        double lo_x, hi_x, lo_y, hi_y;
    };
    const Case cases[] = {
        {"right and up", 30, 30, -4, 16, -3, 7},
        {"left and down", -30, -30, -16, 4, -7, 3},
        {"the middle", 2, -1, -10, 10, -5, 5},
        {"left, middle in y", -30, 0, -16, 4, -5, 5},
    };
    for (const Case& c : cases) {
        CPillarList().FreeMemory();
        Start(622);
        Decide(Record("SRC", 20, 10, 4, 3), 0, 1, 0);
        ClickAt(0, 0);
        ASSERT_EQ(CPillarCommand::pil_step, pillar_steps::kCreateSide) << c.what;
        EXPECT_EQ(CPillarList::No, 0) << c.what;
        EXPECT_EQ(Guide(), "マウスを移動し、任意の位置で柱の位置決めを行ってください。");
        ClickAt(c.cx, c.cy);  // moved there, then committed
        ASSERT_EQ(CPillarList::No, 1) << c.what;
        DPT lo, hi;
        Box(0, &lo, &hi);
        EXPECT_NEAR(lo.x, c.lo_x, 1e-6) << c.what;
        EXPECT_NEAR(hi.x, c.hi_x, 1e-6) << c.what;
        EXPECT_NEAR(lo.y, c.lo_y, 1e-6) << c.what;
        EXPECT_NEAR(hi.y, c.hi_y, 1e-6) << c.what;
        EXPECT_NEAR(Position(0).x, 0, 1e-9) << c.what;
        EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreatePlace) << c.what;
        module.release();
    }
}

TEST_F(PillarCommandTest, ARepaintBringsTheBaseMarkBackAndTheNextPreviewDrawsAfresh) {
    Start(622);
    Decide(Record("SRC", 20, 10, 4, 3), 0, 1, 0);
    ClickAt(0, 0);
    MoveTo(30, 30);
    ASSERT_EQ(CPillarCommand::pil_shown, 2);
    // The repaint took the previews with it.
    CZemInfo::f_dsp.repainted = 1;
    surface.Clear();
    {
        CClientDC dc(command_shared::DrawingWindow());
        module.redraw(&dc);
    }
    EXPECT_FALSE(surface.Log().empty());  // the base mark
    // The first move after the repaint only draws; the next takes the
    // preview off first.
    surface.Clear();
    MoveTo(-30, -30);
    const size_t once = Inverted();
    ASSERT_GT(once, 0u);
    surface.Clear();
    MoveTo(-31, -31);
    EXPECT_EQ(Inverted(), 2 * once);
}

TEST_F(PillarCommandTest, ACommitClickWithoutAMoveStoresTheOutlineForTheClickPoint) {
    Start(622);
    Decide(Record("SRC", 20, 10, 4, 3), 0, 1, 0);
    ClickAt(0, 0);
    // No move between the base mark and the click.
    Click(W(30, 30).x, W(30, 30).y);
    ASSERT_EQ(CPillarList::No, 1);
    DPT lo, hi;
    Box(0, &lo, &hi);
    EXPECT_NEAR(lo.x, -4, 1e-6);
    EXPECT_NEAR(lo.y, -3, 1e-6);
}

TEST_F(PillarCommandTest, APillarClickedInAWallSitsOnItsCentreLineAndCutsIt) {
    Wall(-100, 100, 0);
    const int32_t wall_lines = CWallList::data[0].line_count;
    Start(622);
    Decide(Record("SRC", 20, 20));
    MoveTo(30, 6);
    ClickAt(30, 6);
    ASSERT_EQ(CPillarList::No, 1);
    EXPECT_NEAR(Position(0).x, 30, 0.5);
    EXPECT_NEAR(Position(0).y, 0, 1e-9);  // on the centre line
    // The offsets took half the wall's thickness, which centres this one.
    EXPECT_EQ(+CPillarCommand::pil_param.offset_x, 10);
    EXPECT_NE(+CWallList::data[0].line_count, wall_lines);  // the wall is cut at the pillar
}

TEST_F(PillarCommandTest, APillarWhoseOutlineCoversACrossingGoesOntoItAtTheGridsAngle) {
    Grid(DPT{0, 0}, 2, 2, 60, 0.25);
    Start(622);
    Decide(Record("SRC", 20, 20));
    DPT c{};
    ASSERT_EQ(CStreetList().GetCrossPt(0, 1, 1, &c), 1);
    MoveTo(c.x + 6, c.y - 6);
    ClickAt(c.x + 6, c.y - 6);
    ASSERT_EQ(CPillarList::No, 1);
    EXPECT_NEAR(Position(0).x, c.x, 1e-9);
    EXPECT_NEAR(Position(0).y, c.y, 1e-9);
    EXPECT_DOUBLE_EQ(+CPillarList::data[0].param.angle, 0.25);
}

TEST_F(PillarCommandTest, ABatchPlacesOnePillarAtEveryCrossingInTheWindowInOneStep) {
    // 7 x 6 = 42 crossings: more SRC outlines than one page of the work
    // buffer holds.
    Grid(DPT{-150, -100}, 6, 5, 40);
    Grid(DPT{-150, -100}, 1, 1, 20);  // a later grid in the same window is passed over
    Start(622);
    Decide(Record("SRC", 10, 10, 0, 0, 1), 1);
    ASSERT_EQ(CPillarCommand::pil_step, pillar_steps::kCreateWindow);
    const int steps = Steps();
    ClickAt(-160, -110);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreatePlace);
    MoveTo(110, 110);
    ClickAt(110, 110);
    ASSERT_EQ(CPillarList::No, 42);
    EXPECT_EQ(Steps(), steps + 1);
    for (int i = 0; i < CPillarList::No; ++i) {
        const DPT p = Position(i);
        EXPECT_NEAR(std::fmod(p.x + 150, 40), 0, 1e-6) << i;
        EXPECT_EQ(+CPillarList::data[i].line_count, 8) << i;
    }
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreateWindow);  // ready for another window
    EXPECT_LE(+CWorkList::data.pos.count[1], 200);
}

TEST_F(PillarCommandTest, TheBatchSearchFileLivesOnlyWhileTheSearchRuns) {
    Grid(DPT{0, 0}, 1, 1, 40);
    const std::string file = HomeDir() + "TEMP/pillar.dat";
    std::filesystem::create_directories(HomeDir() + "TEMP");
    Start(622);
    Decide(Record("SRC", 10, 10), 1);
    // A search whose file cannot be made places nothing and waits for
    // another window.
    std::filesystem::create_directories(file);
    ClickAt(-10, -10);
    ClickAt(50, 50);
    EXPECT_EQ(CPillarList::No, 0);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreateWindow);
    std::filesystem::remove(file);
    ClickAt(-10, -10);
    ClickAt(50, 50);
    EXPECT_EQ(CPillarList::No, 4);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PillarCommandTest, ABatchOffCentreWaitsForADragBaseThenASide) {
    Grid(DPT{0, 0}, 1, 1, 40);
    Start(622);
    Decide(Record("SRC", 10, 10, 2, 2), 1, 1, 0);
    ClickAt(-10, -10);
    ClickAt(50, 50);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreatePlace);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(CPillarList::No, 0);
    ClickAt(0, 0);  // the drag base
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreateSide);
    ClickAt(30, 30);  // right and up of it
    ASSERT_EQ(CPillarList::No, 4);
    for (int i = 0; i < 4; ++i) {
        DPT lo, hi;
        Box(i, &lo, &hi);
        EXPECT_NEAR(lo.x, Position(i).x - 2, 1e-6) << i;
        EXPECT_NEAR(lo.y, Position(i).y - 2, 1e-6) << i;
    }
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreateWindow);
}

TEST_F(PillarCommandTest, AWindowOverNoCrossingPlacesNothingAndWaitsForAnother) {
    Grid(DPT{0, 0}, 1, 1, 40);
    Start(622);
    Decide(Record("SRC", 10, 10), 1);
    const int steps = Steps();
    ClickAt(-100, -100);
    ClickAt(-80, -80);
    EXPECT_EQ(CPillarList::No, 0);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreateWindow);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(PillarCommandTest, ARoundBatchGivesEachPillarItsOwnCrossing) {
    Grid(DPT{0, 0}, 1, 1, 40);
    Start(622);
    Decide(Record("SRC", 6, 6, 0, 0, 1), 1, 2);
    ClickAt(-10, -10);
    ClickAt(50, 50);
    ASSERT_EQ(CPillarList::No, 4);
    for (int i = 0; i < 4; ++i) {
        const CIRL c = CPillarList::data[i].circles[0];
        const DPT p = Position(i);
        EXPECT_NEAR(c.x, p.x, 1e-9) << i;
        EXPECT_NEAR(c.y, p.y, 1e-9) << i;
        EXPECT_NEAR(std::fmod(p.x, 40), 0, 1e-9) << i;
    }
}

TEST_F(PillarCommandTest, APillarClickedInAnArcWallStaysWhereItWasClicked) {
    // A quarter ring of 20 thickness about the origin, radius 60.
    B_WALL wall{};
    wall.thickness = 20;
    FRAME2 frame{};
    ARC_SIDE& side = frame.sides[0];
    side.faces[0] = Ci(0, 0, 0, 70, 0, M_PI / 2);
    side.faces[1] = Ci(0, 0, 0, 50, 0, M_PI / 2);
    side.caps[0] = Ln(0, 50, 0, 70, 0);
    side.caps[1] = Ln(0, 0, 50, 0, 70);
    frame.sides[1] = side;  // the finish on the body
    ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
    CBundleObject().RenewWall(0);
    CDrawData().GetDataFromList();
    Start(622);
    Decide(Record("SRC", 10, 10));
    MoveTo(45, 40);
    ClickAt(45, 40);
    ASSERT_EQ(CPillarList::No, 1);
    EXPECT_NEAR(Position(0).x, 45, 0.5);
    EXPECT_NEAR(Position(0).y, 40, 0.5);
}

TEST_F(PillarCommandTest, TheRightButtonCancelsTheSinglePlacementAndElseShowsTheMenu) {
    Start(622);
    Decide(Record("SRC", 20, 20));
    MoveTo(0, 0);
    const size_t drawn = Inverted();
    RightClickAt(0, 0);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreateParameters);
    EXPECT_GT(Inverted(), drawn);  // the band drawn once more: gone
    RightClickAt(0, 0);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].menu, 183u);
    EXPECT_EQ(popups[0].checked_position, 3);
    EXPECT_TRUE(popups[0].greyed.empty());
    module.release();
    Start(624);
    RightClickAt(0, 0);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].checked_position, 5);
    EXPECT_EQ(popups[0].greyed, std::vector<unsigned>{561});
    EXPECT_EQ(module.on_popup(561), 1);  // not for 624: a beep
    EXPECT_EQ(module.on_popup(564), 1);  // the running command: a beep
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(+CWorkList::data.mode, 623);
}

TEST_F(PillarCommandTest, DeletingByClickAndByWindowRecordsOnlyWhatWasRemoved) {
    PlaceCentred({{-100, 0}, {0, 0}, {30, 0}, {100, 50}});
    ASSERT_EQ(CPillarList::No, 4);
    Start(623);
    const int steps = Steps();
    MoveTo(-110, 0);  // on the left face of the first
    ClickAt(-110, 0);
    EXPECT_EQ(CPillarList::No, 3);
    EXPECT_EQ(Steps(), steps + 1);
    // A click on nothing opens a window, the next closes it and removes
    // what it touches: the pillars at 0 and 30, not the one at (100, 50).
    ClickAt(-20, -20);
    EXPECT_EQ(CPillarCommand::pil_window, 1);
    EXPECT_EQ(CPillarList::No, 3);
    ClickAt(50, 20);
    EXPECT_EQ(CPillarCommand::pil_window, 0);
    ASSERT_EQ(CPillarList::No, 1);
    EXPECT_NEAR(Position(0).x, 100, 0.5);
    EXPECT_EQ(Steps(), steps + 2);
    // A window over nothing records nothing.
    ClickAt(-150, -100);
    ClickAt(-140, -90);
    EXPECT_EQ(Steps(), steps + 2);
}

TEST_F(PillarCommandTest, AWallCutAtAPillarReachesItsPointAgainWhenThePillarGoes) {
    // A wall whose end lies inside the pillar placed at (0, 0), as a wall
    // cut back to a pillar's face ends.
    Wall(-100, -5, 0);
    Wall(-100, 100, 60);  // far from the pillar: left as it is
    const WALL far = CWallList::data[1];
    PlaceCentred({{0, 0}});
    ASSERT_EQ(CPillarList::No, 1);
    Start(623);
    MoveTo(10, 0);
    ClickAt(10, 0);
    ASSERT_EQ(CPillarList::No, 0);
    const DPT end = CWallList::data[0].param.end;
    EXPECT_NEAR(end.x, 0, 1e-9);
    EXPECT_NEAR(end.y, 0, 1e-9);
    const LINE face = CWallList::data[0].frame[0].straight.lines[0];
    const double x1 = face.x1, x2 = face.x2;
    EXPECT_NEAR(std::max(x1, x2), 0, 1e-9);  // the frame runs to the point too
    EXPECT_EQ(std::memcmp(&CWallList::data[1].param, &far.param, sizeof far.param), 0);
    // One undo brings the pillar back and gives the wall its cut end again.
    CUndoStack().Undo();
    EXPECT_EQ(CPillarList::No, 1);
    ASSERT_EQ(CWallList::No, 2);
    bool found = false;
    for (int i = 0; i < CWallList::No; ++i) {
        const DPT s = CWallList::data[i].param.start, e = CWallList::data[i].param.end;
        if (s.y != 0) continue;  // the far wall (an undo may put walls back in another order)
        found = true;
        EXPECT_NEAR(e.x, -5, 1e-9);
    }
    EXPECT_TRUE(found);
}

TEST_F(PillarCommandTest, AMovedPillarKeepsItsRecordAndIsOneUndoStep) {
    PlaceCentred({{0, 0}});
    // Off-centre offsets, so that the move has a side to choose.
    CPillarList::data[0].param.offset_x = 4;
    CPillarList::data[0].param.offset_y = 3;
    const B_PILLAR before = CPillarList::data[0].param;
    Start(624);
    const int steps = Steps();
    MoveTo(10, 0);
    ClickAt(10, 0);
    EXPECT_EQ(CPillarList::No, 0);  // out of the list until the commit
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kTakenSide);
    ClickAt(40, 40);
    ASSERT_EQ(CPillarList::No, 1);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kPickPillar);
    EXPECT_EQ(std::memcmp(CPillarList::data[0].param.material, before.material, sizeof before.material), 0);
    EXPECT_EQ(+CPillarList::data[0].param.offset_x, 4);
    DPT lo, hi;
    Box(0, &lo, &hi);
    EXPECT_NEAR(lo.x, -4, 1e-6);
    EXPECT_NEAR(lo.y, -3, 1e-6);
    EXPECT_EQ(Steps(), steps + 1);  // the take and the new pillar: one step
    CUndoStack().Undo();
    ASSERT_EQ(CPillarList::No, 1);
    Box(0, &lo, &hi);
    EXPECT_NEAR(lo.x, -10, 1e-6);
}

TEST_F(PillarCommandTest, CancellingATakenPillarPutsItBackWithNoNetUndoStep) {
    struct Case {
        const char* what;
        int id;
        int how;  // 0 Esc, 1 reset item, 2 another command
    };
    const Case cases[] = {{"624 Esc", 624, 0}, {"624 reset", 624, 1}, {"625 Esc", 625, 0}, {"625 other", 625, 2}};
    for (const Case& c : cases) {
        CPillarList().FreeMemory();
        PlaceCentred({{0, 0}});
        const PILLAR before = CPillarList::data[0];
        const int steps = Steps();
        Start(c.id);
        MoveTo(10, 0);
        ClickAt(10, 0);
        ASSERT_EQ(CPillarList::No, 0) << c.what;
        if (c.how == 0) module.release();
        if (c.how == 1) module.on_popup(560);
        if (c.how == 2) module.on_popup(562);
        ASSERT_EQ(CPillarList::No, 1) << c.what;
        EXPECT_EQ(std::memcmp(&CPillarList::data[0].param, &before.param, sizeof before.param), 0) << c.what;
        EXPECT_EQ(Steps(), steps) << c.what;
        EXPECT_EQ(CPillarCommand::pil_taken_out, 0) << c.what;
        module.release();
    }
}

TEST_F(PillarCommandTest, AChangedCentredPillarIsStoredAtOnceInOneStep) {
    PlaceCentred({{20, 10}});
    Start(625);
    const int steps = Steps();
    MoveTo(30, 10);
    ClickAt(30, 10);
    ASSERT_EQ(CPillarCommand::pil_step, pillar_steps::kChangeParameters);
    EXPECT_TRUE(CPillarCommand::Dialog().IsWindowVisible());
    EXPECT_EQ(CPillarCommand::Dialog().Shape(), 1);
    B_PILLAR changed = CPillarCommand::Dialog().Record();
    EXPECT_NEAR(changed.position.x, 20, 0.5);
    std::strcpy(changed.material, "木造構造材");
    changed.size_x = 30;
    changed.size_y = 30;
    Decide(changed);
    ASSERT_EQ(CPillarList::No, 1);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kPickPillar);
    EXPECT_STREQ(CPillarList::data[0].param.material, "木造構造材");
    EXPECT_EQ(+CPillarList::data[0].line_count, 10);  // as the list keeps a square with two diagonals
    EXPECT_NEAR(Position(0).x, 20, 0.5);
    EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(PillarCommandTest, AChangeOffCentreWaitsForTheSideAndKeepsPositionAndAngle) {
    PlaceCentred({{20, 10}});
    CPillarList::data[0].param.angle = 0;
    Start(625);
    const int steps = Steps();
    MoveTo(30, 10);
    ClickAt(30, 10);
    ASSERT_EQ(CPillarCommand::pil_step, pillar_steps::kChangeParameters);
    B_PILLAR changed = CPillarCommand::Dialog().Record();
    changed.offset_x = 2;
    changed.offset_y = 2;
    Decide(changed, 0, 1, 0);
    ASSERT_EQ(CPillarCommand::pil_step, pillar_steps::kTakenSide);
    EXPECT_EQ(CPillarList::No, 0);
    EXPECT_EQ(Guide(), "マウスを移動し、任意の位置で柱の位置決めを行ってください。");
    ClickAt(60, 40);  // right of and above the pillar's point
    ASSERT_EQ(CPillarList::No, 1);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kPickPillar);
    EXPECT_NEAR(Position(0).x, 20, 0.5);
    DPT lo, hi;
    Box(0, &lo, &hi);
    EXPECT_NEAR(lo.x, Position(0).x - 2, 1e-6);
    EXPECT_NEAR(lo.y, Position(0).y - 2, 1e-6);
    EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(PillarCommandTest, ARoundPillarIsMadeOfItsTwoCirclesAndTakenAsRound) {
    Start(622);
    Decide(Record("SRC", 8, 1000, 0, 0, 2), 0, 2);
    ClickAt(0, 0);
    ASSERT_EQ(CPillarList::No, 1);
    EXPECT_EQ(+CPillarList::data[0].circle_count, 2);
    EXPECT_EQ(+CPillarList::data[0].param.size_y, 8);
    const CIRL outline = CPillarList::data[0].circles[0];
    EXPECT_NEAR(outline.x, 0, 0.5);
    EXPECT_EQ(+outline.radius, 8);
    module.release();
    Start(625);
    MoveTo(8, 0);
    ClickAt(8, 0);
    ASSERT_EQ(CPillarCommand::pil_step, pillar_steps::kChangeParameters);
    EXPECT_EQ(CPillarCommand::Dialog().Shape(), 2);
}

TEST_F(PillarCommandTest, HoveringIn623MarksThePillarUnderTheCursorOnly) {
    PlaceCentred({{-50, 0}, {50, 0}});
    Start(623);
    MoveTo(-60, 0);
    EXPECT_EQ(CPillarCommand::pil_hover, 0);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 8);
    MoveTo(40, 0);
    EXPECT_EQ(CPillarCommand::pil_hover, 1);
    MoveTo(0, 100);
    EXPECT_EQ(CPillarCommand::pil_hover, -1);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
}

TEST_F(PillarCommandTest, AHiddenOrLockedPillarIsNeverPicked) {
    PlaceCentred({{0, 0}});
    for (int k = 0; k < CPillarList::data[0].line_count; ++k) CPillarList::data[0].lines[k].header.layer = 2;
    Start(623);
    MoveTo(10, 0);
    ClickAt(10, 0);
    EXPECT_EQ(CPillarList::No, 1);
}

TEST_F(PillarCommandTest, EscTakesTheBandOffAndGivesThePenBack) {
    CPenSpec::hfig.colour = 0x123456;
    CPenSpec::hfig.line_width = 1;
    Start(622);
    // The finish lines are at least 2 wide, whatever the pen bar shows.
    EXPECT_GE(+CPillarCommand::pil_finish.line_width, 2);
    CPenSpec::hfig.line_width = 1;
    module.sync_pen(5);
    EXPECT_GE(+CPillarCommand::pil_finish.line_width, 2);
    EXPECT_EQ(+CPillarCommand::pil_pen.attributes.line_width, 1);
    Decide(Record("SRC", 20, 20));
    surface.Clear();
    MoveTo(0, 0);
    const size_t drawn = Inverted();
    ASSERT_GT(drawn, 0u);
    module.release();
    EXPECT_GE(Inverted(), 2 * drawn);  // drawn again inverted: gone
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x123456);
    EXPECT_FALSE(CPillarCommand::Dialog().IsWindowVisible());
}

TEST_F(PillarCommandTest, ACancelClosesAnOpenWindowAndWaitsForAnother) {
    Grid(DPT{0, 0}, 1, 1, 40);
    Start(622);
    Decide(Record("SRC", 10, 10), 1);
    ClickAt(-10, -10);
    MoveTo(30, 30);
    ASSERT_EQ(CPillarCommand::pil_window, 1);
    surface.Clear();
    module.on_popup(560);
    EXPECT_EQ(CPillarCommand::pil_window, 0);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreateWindow);  // the batch keeps its step
    EXPECT_FALSE(surface.Log().empty());      // the rectangle drawn over
    ClickAt(-10, -10);
    ClickAt(50, 50);
    EXPECT_EQ(CPillarList::No, 4);
}

TEST_F(PillarCommandTest, ARecordWithSizesThatAreNoNumbersIsRefused) {
    Start(622);
    Decide(Record("SRC", std::nan(""), 20));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreateParameters);
    Decide(Record("SRC", 20, 20), 0, 3);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreateParameters);
}

}  // namespace
