// The polyline command driven through the module's binding as the routers
// drive it, on a recording surface: lines placed at once and the chain as
// one undo step, typed angles and lengths, tangent arcs, arcs by centre and
// by radius, the three logs in TEMP, the step back and the faults of a log
// that cannot be written and of a segment that is no longer in the
// drawing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/tests/command_surface_fixture.h"
#include "shape/polyline_command.h"

namespace polyline_test {

namespace {

constexpr HWND kWindow = 0x5b31;
constexpr double kPi = 3.1415926535898;

class PolylineCommandTest : public CommandSurfaceTest {
protected:
    PolylineCommandTest() : CommandSurfaceTest(kWindow, "/home/user/poly.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        saved_relative_ = CZemInfo::b_mode.poly_angle_relative;
        CZemInfo::b_mode.poly_angle_relative = 0;
        CPenSpec::hfig.colour = 0x0000ff;
        ResetPolylineHooks();
        PolylineDialogHooks().show = [this](const POLYLINE_PARAM&) { ++shown; };
        PolylineDialogHooks().hide = [this] { ++hidden; };
        PolylineDialogHooks().popup = [this](int, int, bool can_step_back) {
            popups.push_back(can_step_back);
            return 1;
        };
        module = BindModule<CPolylineCommand>();
        ASSERT_EQ(module.start(114), 1);
        ClearUiRecord();
    }
    void TearDown() override {
        module.release();
        ResetPolylineHooks();
        for (const char* name : {"POLY_LINE.dat", "POLY_CIRL.dat", "POLY_CNT.dat"}) {
            std::filesystem::remove_all(CPolylineCommand::LogPath(name));
        }
        CZemInfo::b_mode.poly_angle_relative = saved_relative_;
        CommandSurfaceTest::TearDown();
    }

    // The record of the dialog with a typed angle (degrees) or length.
    int Code(int code, double angle_degrees = 0, double length = 0) {
        POLYLINE_PARAM p = CPolylineCommand::Param();
        p.angle = angle_degrees / 180 * kPi;
        p.length = length;
        return SendRecord(114, code, &p, sizeof p);
    }
    int32_t Circles() const { return CSingleList::data.pos.count[2]; }
    CIRL StoredCircle(int32_t i) {
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
        } probe;
        CIRL c{};
        EXPECT_EQ(probe.GetCircle(i, &c), 1);
        return c;
    }
    static bool LogExists(const char* name) {
        struct stat st {};
        return stat(CPolylineCommand::LogPath(name).c_str(), &st) == 0;
    }
    static std::vector<int32_t> LogInts(const char* name) {
        std::vector<int32_t> ints;
        if (FILE* f = std::fopen(CPolylineCommand::LogPath(name).c_str(), "rb")) {
            int32_t v = 0;
            while (std::fread(&v, sizeof v, 1, f) == 1) ints.push_back(v);
            std::fclose(f);
        }
        return ints;
    }
    // A log that cannot be opened for writing: a folder in its place.
    static void BlockLog(const char* name) {
        std::filesystem::remove_all(CPolylineCommand::LogPath(name));
        std::filesystem::create_directory(CPolylineCommand::LogPath(name));
    }
    static void UnblockLog(const char* name) { std::filesystem::remove_all(CPolylineCommand::LogPath(name)); }
    static void ExpectPoint(const DPT& p, const DPT& want, const char* what) {
        EXPECT_NEAR(p.x, want.x, 1e-6) << what;
        EXPECT_NEAR(p.y, want.y, 1e-6) << what;
    }
    static DPT Start() { return DPT{CPolylineCommand::Param().line.x1, CPolylineCommand::Param().line.y1}; }
    // A tangent arc chain begun: the arc tab, the first point, the tangent.
    void BeginArcs(int x, int y, int tx, int ty) {
        Click(x, y);
        if (CPolylineCommand::Param().kind != 32) {
            ASSERT_EQ(Code(CPolylineCommand::kSwitchFamily), 1);
        }
        ASSERT_EQ(+CPolylineCommand::Param().kind, 32);
        MoveClick(tx, ty);
        ASSERT_EQ(CPolylineCommand::Step(), CPolylineCommand::kSegmentPlaced);
    }

    int shown = 0;
    int hidden = 0;
    std::vector<bool> popups;
    uint8_t saved_relative_ = 0;
};

// Each line enters the drawing at its click and is logged; the right button
// after the first point ends at once, the reset item after segments; the
// chain becomes one undo step and the logs are gone.
TEST_F(PolylineCommandTest, LinesEnterTheDrawingAtOnceAndTheChainIsOneUndoStep) {
    EXPECT_EQ(Guide(), "線分の始点を指定してください。");
    Click(100, 100);
    EXPECT_EQ(shown, 1) << "the first click shows the dialog";
    EXPECT_EQ(Guide(), "線分の終点を指定してください。");
    MoveClick(200, 100);
    MoveClick(200, 150);
    MoveClick(250, 150);
    ASSERT_EQ(Lines(), 3);
    EXPECT_EQ(CPolylineCommand::ChainLines(), 3);
    const LINE second = StoredLine(1);
    ExpectPoint(DPT{second.x1, second.y1}, B(200, 100), "second start");
    ExpectPoint(DPT{second.x2, second.y2}, B(200, 150), "second end");
    EXPECT_NEAR(+second.length, 50, 1e-9);
    EXPECT_NEAR(+second.angle, -kPi / 2, 1e-9);
    EXPECT_NE(+second.header.id, 0);
    EXPECT_EQ(LogInts("POLY_LINE.dat")[0], 3);
    EXPECT_EQ(LogInts("POLY_CNT.dat"), (std::vector<int32_t>{3, 1, 1, 1}));
    EXPECT_EQ(CUndoStack::UndoSteps(), 0) << "no undo record per segment";

    RightClick(300, 300);
    ASSERT_EQ(popups, std::vector<bool>{true}) << "after segments the menu opens, with the step back";
    EXPECT_EQ(module.on_popup(560), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(CPolylineCommand::Step(), CPolylineCommand::kFirstPoint);
    EXPECT_GE(hidden, 1);
    for (const char* name : {"POLY_LINE.dat", "POLY_CIRL.dat", "POLY_CNT.dat"}) EXPECT_FALSE(LogExists(name)) << name;
    EXPECT_EQ(Lines(), 3) << "the segments stay";

    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 0) << "one undo takes the whole chain";
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(Lines(), 3);

    // A right click right after the first point ends that chain, no menu.
    Click(100, 200);
    RightClick(100, 200);
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(Beeps(), 0);
}

// A chain longer than a page of the work buffer ends with all its lines in
// its one undo step.
TEST_F(PolylineCommandTest, AChainOfTwoHundredAndFiftyLinesIsUndoneWhole) {
    Click(10, 10);
    for (int k = 1; k <= 250; ++k) MoveClick(10 + (k % 2) * 300, 10 + k);
    ASSERT_EQ(Lines(), 250);
    ASSERT_EQ(module.cancel(), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(undo.Redo(), 1);
    EXPECT_EQ(Lines(), 250);
}

// Typed angles and lengths bind one segment; both place it without a click;
// a value typed before the first point is forgotten.
TEST_F(PolylineCommandTest, TypedAnglesAndLengthsBindOneSegment) {
    EXPECT_EQ(Code(CPolylineCommand::kTypedAngle, 45), 1);
    EXPECT_EQ(+CPolylineCommand::Param().kind, 20);
    Click(100, 100);
    EXPECT_EQ(+CPolylineCommand::Param().kind, 16) << "the first click forgets it";

    // Angle, then length: placed at once at 30 degrees, 40 long.
    Code(CPolylineCommand::kTypedAngle, 30);
    EXPECT_EQ(+CPolylineCommand::Param().kind, 20);
    Code(CPolylineCommand::kTypedLength, 0, 40);
    ASSERT_EQ(Lines(), 1);
    LINE l = StoredLine(0);
    EXPECT_NEAR(+l.length, 40, 1e-9);
    EXPECT_NEAR(+l.angle, kPi / 6, 1e-9);
    EXPECT_EQ(+CPolylineCommand::Param().kind, 16) << "the next segment is free again";

    // Length, then the click gives the direction.
    const DPT s = Start();
    Code(CPolylineCommand::kTypedLength, 0, 25);
    EXPECT_EQ(+CPolylineCommand::Param().kind, 21);
    const DPT w{s.x + 210, 148.5 - s.y};
    MoveClick(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)) + 80);
    ASSERT_EQ(Lines(), 2);
    l = StoredLine(1);
    EXPECT_NEAR(+l.length, 25, 1e-9);
    EXPECT_EQ(+CPolylineCommand::Param().kind, 16);

    // Angle alone: the click lands on the constraint line, on its side of S.
    Code(CPolylineCommand::kTypedAngle, 0);
    const DPT s3 = Start();
    const DPT w3{s3.x + 210, 148.5 - s3.y};
    MoveClick(static_cast<int>(std::lround(w3.x)) - 60, static_cast<int>(std::lround(w3.y)) + 9);
    ASSERT_EQ(Lines(), 3);
    l = StoredLine(2);
    EXPECT_NEAR(+l.y2, +l.y1, 1e-9) << "horizontal";
    EXPECT_LT(+l.x2, +l.x1) << "towards the cursor's side";
    EXPECT_EQ(Beeps(), 0);
}

// Relative angles count from the way back along the last line, except at the
// first segment and after a line along +x (last angle exactly 0).
TEST_F(PolylineCommandTest, RelativeAnglesTurnFromTheLastLine) {
    CZemInfo::b_mode.poly_angle_relative = 1;
    Click(100, 200);
    Code(CPolylineCommand::kTypedAngle, 90);
    Code(CPolylineCommand::kTypedLength, 0, 50);  // first segment: absolute, along +y
    ASSERT_EQ(Lines(), 1);
    EXPECT_NEAR(+StoredLine(0).angle, kPi / 2, 1e-9);
    Code(CPolylineCommand::kTypedAngle, 90);
    Code(CPolylineCommand::kTypedLength, 0, 50);
    ASSERT_EQ(Lines(), 2);
    const LINE l = StoredLine(1);
    EXPECT_NEAR(l.x2 - l.x1, 50, 1e-9) << "90 degrees from the way back along +y is +x";
    EXPECT_NEAR(l.y2 - l.y1, 0, 1e-9);
}

struct ArcCase {
    const char* name;
    int ex, ey;        // the click, window
    DPT centre;        // base
    double radius;
    double start, end;  // degrees
};

// Tangent arcs from S = (100, 100) with the tangent along +x: the centre on
// the normal at S and on the chord's bisector, counter-clockwise the way the
// tangent leaves S.
TEST_F(PolylineCommandTest, TangentArcsAgainstHandComputedValues) {
    const ArcCase cases[] = {
        {"up and right", 110, 90, DPT{-110, 58.5}, 10, 270, 0},
        {"on the normal: a half circle", 100, 60, DPT{-110, 68.5}, 20, 270, 90},
        {"down and right", 110, 110, DPT{-110, 38.5}, 10, 0, 90},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        BeginArcs(100, 100, 200, 100);
        MoveClick(c.ex, c.ey);
        ASSERT_EQ(Circles(), 1);
        const CIRL a = StoredCircle(0);
        ExpectPoint(DPT{a.x, a.y}, c.centre, "centre");
        EXPECT_NEAR(+a.radius, c.radius, 1e-9);
        EXPECT_NEAR(a.start * 180 / kPi, c.start, 1e-6);
        EXPECT_NEAR(a.end * 180 / kPi, c.end, 1e-6);
        EXPECT_EQ(CPolylineCommand::Step(), CPolylineCommand::kArcPlaced);
        ExpectPoint(Start(), B(c.ex, c.ey), "the next segment starts at the arc's end");
        module.cancel();
        CUndoStack().Undo();
        ASSERT_EQ(Circles(), 0);
    }
    // The chord along the tangent has no arc: the click beeps, nothing is placed.
    BeginArcs(100, 100, 200, 100);
    MoveClick(150, 100);
    EXPECT_EQ(Circles(), 0);
    EXPECT_EQ(Beeps(), 1);
}

// After an arc the next one turns on smoothly the same way, and 反転 turns it
// the other way; a radius is refused until an arc is placed.
TEST_F(PolylineCommandTest, ContinuedArcsReverseAndTypedRadius) {
    BeginArcs(100, 100, 200, 100);
    Code(CPolylineCommand::kTypedLength, 0, 15);
    EXPECT_EQ(+CPolylineCommand::Param().kind, 32) << "no radius before an arc";
    MoveClick(110, 90);  // quarter circle up, centre (-110, 58.5), ends heading +y
    ASSERT_EQ(Circles(), 1);
    MoveClick(100, 80);  // on the same circle: continues counter-clockwise about its centre
    ASSERT_EQ(Circles(), 2);
    CIRL a = StoredCircle(1);
    ExpectPoint(DPT{a.x, a.y}, DPT{-110, 58.5}, "same centre");
    EXPECT_NEAR(a.start * 180 / kPi, 0, 1e-6);
    EXPECT_NEAR(a.end * 180 / kPi, 90, 1e-6);

    // Reversed: the next arc turns the other way round S, counter-clockwise
    // from S where it would have run from its end to S.
    Code(CPolylineCommand::kReverse);
    MoveClick(90, 60);
    ASSERT_EQ(Circles(), 3);
    a = StoredCircle(2);
    ExpectPoint(DPT{a.x, a.y}, DPT{-110, 81}, "centre above S");
    EXPECT_NEAR(+a.radius, 12.5, 1e-9);
    EXPECT_NEAR(a.start * 180 / kPi, 270, 1e-6);
    EXPECT_NEAR(a.end * 180 / kPi, 180 - std::atan2(7.5, 10) * 180 / kPi, 1e-6);

    // Radius 5: the centre on the normal at S on the cursor's side.
    Code(CPolylineCommand::kTypedLength, 0, 5);
    EXPECT_EQ(+CPolylineCommand::Param().kind, 37);
    MoveClick(80, 30);
    ASSERT_EQ(Circles(), 4);
    a = StoredCircle(3);
    EXPECT_NEAR(+a.radius, 5, 1e-9);
    EXPECT_EQ(+CPolylineCommand::Param().kind, 32);
    EXPECT_EQ(Beeps(), 0);
}

// The fault: a segment enters the drawing only after its log entries were
// written. With a log that cannot be written the click beeps and nothing is
// placed; once it can, the chain goes on and its undo step holds every
// segment placed.
TEST_F(PolylineCommandTest, ALogThatCannotBeWrittenPlacesNothing) {
    Click(100, 100);
    BlockLog("POLY_LINE.dat");
    MoveClick(200, 100);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Lines(), 0) << "nothing placed";
    EXPECT_EQ(CPolylineCommand::ChainLines(), 0);
    ExpectPoint(Start(), B(100, 100), "the start stays");
    UnblockLog("POLY_LINE.dat");
    MoveClick(200, 100);
    ASSERT_EQ(Lines(), 1);

    // The order log fails after the line's own entry was written: still
    // nothing placed, and the next line takes that entry's place.
    BlockLog("POLY_CNT.dat");
    MoveClick(200, 200);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Lines(), 1);
    ExpectPoint(Start(), B(200, 100), "the start stays");
    UnblockLog("POLY_CNT.dat");
    MoveClick(200, 220);
    ASSERT_EQ(Lines(), 2);
    EXPECT_EQ(LogInts("POLY_LINE.dat")[0], 2);
    module.cancel();
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 0) << "the undo step holds every placed line";

    // An arc likewise.
    BeginArcs(100, 100, 200, 100);
    BlockLog("POLY_CIRL.dat");
    MoveClick(110, 90);
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(Circles(), 0);
    EXPECT_EQ(CPolylineCommand::Step(), CPolylineCommand::kSegmentPlaced);
    UnblockLog("POLY_CIRL.dat");
    MoveClick(110, 90);
    EXPECT_EQ(Circles(), 1);
}

// The step back takes the last segment out of the drawing and the logs;
// a line after an arc returns to lines, an arc to arcs at kFirstSegment from where
// it began; an arc by its centre gives back its own start point; the next
// segment takes the place of the one taken back.
TEST_F(PolylineCommandTest, StepBackTakesTheLastSegmentOutOfDrawingAndLogs) {
    BeginArcs(100, 100, 200, 100);
    MoveClick(110, 90);
    Code(CPolylineCommand::kSwitchFamily);
    ASSERT_EQ(+CPolylineCommand::Param().kind, 16);
    MoveClick(150, 90);
    ASSERT_EQ(Lines(), 1);
    ASSERT_EQ(Circles(), 1);

    ASSERT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(CPolylineCommand::ChainLines(), 0);
    EXPECT_EQ(+CPolylineCommand::Param().kind, 16);
    ExpectPoint(Start(), B(110, 90), "back at the line's start");
    EXPECT_EQ(LogInts("POLY_CNT.dat")[0], 1);
    EXPECT_EQ(LogInts("POLY_LINE.dat")[0], 0);

    ASSERT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(Circles(), 0);
    EXPECT_EQ(+CPolylineCommand::Param().kind, 32);
    EXPECT_EQ(CPolylineCommand::Step(), CPolylineCommand::kFirstSegment);
    ExpectPoint(Start(), B(100, 100), "back where the arc began");
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(Beeps(), 1) << "nothing left to take back";
    RightClick(300, 300);  // arc family, kFirstSegment: the chain ends
    EXPECT_TRUE(popups.empty());

    // By its centre; then a segment after the step back takes its place.
    BeginArcs(100, 100, 200, 100);
    MoveClick(110, 90);
    Code(CPolylineCommand::kByCentre);
    EXPECT_EQ(+CPolylineCommand::Param().kind, 34);
    MoveClick(110, 110);  // the centre
    MoveClick(130, 90);   // the end's direction
    ASSERT_EQ(Circles(), 2);
    const CIRL by_centre = StoredCircle(1);
    EXPECT_NEAR(+by_centre.radius, 20, 1e-9);
    ASSERT_EQ(module.on_popup(561), 1);
    ExpectPoint(Start(), B(110, 90), "the centre arc's own start");
    Code(CPolylineCommand::kSwitchFamily);
    MoveClick(150, 90);
    EXPECT_EQ(LogInts("POLY_CNT.dat"), (std::vector<int32_t>{2, 2, 1}));
    module.cancel();
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(Circles(), 0);
}

// The fault: a step back changes the logs only after the segment left the
// drawing. A segment already gone from the drawing is refused and the logs
// keep it.
TEST_F(PolylineCommandTest, StepBackOfASegmentNoLongerInTheDrawingKeepsTheLogs) {
    Click(100, 100);
    MoveClick(200, 100);
    MoveClick(200, 200);
    ASSERT_EQ(Lines(), 2);
    CSingleList::data.pos.count[1] = 1;  // the last line gone behind the command's back
    const std::vector<int32_t> order = LogInts("POLY_CNT.dat");
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CPolylineCommand::ChainLines(), 2);
    EXPECT_EQ(LogInts("POLY_CNT.dat"), order);
    EXPECT_EQ(LogInts("POLY_LINE.dat")[0], 2);
}

// Logs left by a run that did not end its chain are deleted at the start;
// Esc ends the chain with its step and the command.
TEST_F(PolylineCommandTest, StaleLogsGoAtStartAndEscEndsTheCommand) {
    for (const char* name : {"POLY_LINE.dat", "POLY_CIRL.dat", "POLY_CNT.dat"}) {
        FILE* f = std::fopen(CPolylineCommand::LogPath(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const int32_t n = 7;
        std::fwrite(&n, sizeof n, 1, f);
        std::fclose(f);
    }
    ASSERT_EQ(module.start(114), 1);
    for (const char* name : {"POLY_LINE.dat", "POLY_CIRL.dat", "POLY_CNT.dat"}) EXPECT_FALSE(LogExists(name)) << name;
    Click(100, 100);
    MoveClick(200, 100);
    Move(250, 120);
    EXPECT_EQ(module.release(), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_FALSE(LogExists("POLY_CNT.dat"));
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(surface.XorLeft().size(), 0u) << "no rubber band left";
}

// Refusals: the centre method and a family switch before a start point, the
// pen and layer items during a chain.
TEST_F(PolylineCommandTest, RefusalsBeepAndChangeNothing) {
    Code(CPolylineCommand::kSwitchFamily);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(+CPolylineCommand::Param().kind, 16);
    Click(100, 100);
    MoveClick(200, 100);
    EXPECT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(Beeps(), 3);
    Code(CPolylineCommand::kSwitchFamily);
    module.cancel();
    Code(CPolylineCommand::kByCentre);
    EXPECT_EQ(Beeps(), 4);
    EXPECT_EQ(+CPolylineCommand::Param().kind, 32);
}

}  // namespace

}  // namespace polyline_test
