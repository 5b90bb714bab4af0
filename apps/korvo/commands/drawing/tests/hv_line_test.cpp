// Horizontal and vertical lines driven through the module's binding as the
// routers drive it, on a recording surface: the 45-degree rule, single and
// continuous runs with their undo step, the fold-back refusal, the typed
// distance, the run file and the step back that takes out only what this
// run logged.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "shared/tests/command_surface_fixture.h"
#include "golden_image.h"
#include "draw/draw.h"
#include "drawing/hv_line_command.h"
#include "platform/wnd.h"

namespace hv_line_test {

namespace {

constexpr HWND kWindow = 0x5a21;

class HvLineCommandTest : public CommandSurfaceTest {
protected:
    HvLineCommandTest() : CommandSurfaceTest(kWindow, "/home/user/hv.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CPenSpec::hfig.colour = 0x0000ff;
        ResetHvLineHooks();
        HvLineDialogHooks().show = [this] { ++shown; };
        HvLineDialogHooks().hide = [this] { ++hidden; };
        HvLineDialogHooks().popup = [this](int, int, const HvLinePopupState& state) {
            popups.push_back(state);
            return 1;
        };
        module = BindModule<CHvLineCommand>();
        ASSERT_EQ(module.start(110), 1);
        SetContinuous(false);
        ClearUiRecord();
    }
    void TearDown() override {
        module.release();
        SetContinuous(false);
        module.cancel();
        ResetHvLineHooks();
        CommandSurfaceTest::TearDown();
    }

    void SetContinuous(bool on) {
        if (CHvLineCommand::Continuous() != on) module.on_popup(560);
    }
    int Typed(double distance) { return SendRecord(110, 902, &distance, sizeof distance); }
    // The work line (the rubber band) in window coordinates.
    LINE Band() {
        LINE shown = CWorkList::data.line[0];
        zem.BasToDspLine(&CWorkList::data.line[0], &shown);
        return shown;
    }
    static void ExpectLine(const LINE& l, DPT from, DPT to, const char* what) {
        EXPECT_NEAR(l.x1, from.x, 1e-6) << what;
        EXPECT_NEAR(l.y1, from.y, 1e-6) << what;
        EXPECT_NEAR(l.x2, to.x, 1e-6) << what;
        EXPECT_NEAR(l.y2, to.y, 1e-6) << what;
    }
    static bool RunFileExists() {
        struct stat st {};
        return stat(CHvLineCommand::RunFilePath().c_str(), &st) == 0;
    }
    static std::vector<char> RunFile() {
        std::vector<char> bytes;
        if (FILE* f = std::fopen(CHvLineCommand::RunFilePath().c_str(), "rb")) {
            char buffer[4096];
            size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
            std::fclose(f);
        }
        return bytes;
    }

    int shown = 0;
    int hidden = 0;
    std::vector<HvLinePopupState> popups;
};

TEST_F(HvLineCommandTest, TheBandIsHorizontalWithinFortyFiveDegreesAndVerticalBeyond) {
    struct Case {
        const char* name;
        int dx, dy;
        bool vertical;
    } cases[] = {
        {"(+30, -29)", 30, -29, false},
        {"(+30, -30): exactly 45 degrees", 30, -30, false},
        {"(+30, -31)", 30, -31, true},
        {"(-30, +30): exactly 45 degrees to the left", -30, 30, false},
        {"straight below the start", 0, 40, true},
        {"(-50, +10)", -50, 10, false},
    };
    Click(200, 200);
    ASSERT_EQ(+CZemInfo::ms.state, 1);
    EXPECT_EQ(shown, 1);
    Move(260, 200);
    // The band and the cross at the cursor; each move takes its own off again.
    const size_t on_screen = surface.XorLeft().size();
    for (const Case& c : cases) {
        Move(200 + c.dx, 200 + c.dy);
        const LINE band = Band();
        if (c.vertical) {
            EXPECT_EQ(+band.x2, 200) << c.name;
            EXPECT_EQ(+band.y2, 200 + c.dy) << c.name;
        } else {
            EXPECT_EQ(+band.x2, 200 + c.dx) << c.name;
            EXPECT_EQ(+band.y2, 200) << c.name;
        }
        EXPECT_EQ(surface.XorLeft().size(), on_screen) << c.name << ": only the latest band is on the screen";
    }
    char guide[200] = "";
    ASSERT_EQ(module.get_guide(guide), 1);
    EXPECT_STREQ(guide, "距離を指定する場合は、値を入力後「ＲＥＴ」を押してください。");
}

TEST_F(HvLineCommandTest, WithoutTheContinuousModeOneClickCommitsOneLineAndTheCommandWaitsAgain) {
    char guide[200] = "";
    ASSERT_EQ(module.get_guide(guide), 1);
    EXPECT_STREQ(guide, "左ボタンで基準点を指定してください。");
    Click(100, 100);
    Move(160, 97);
    const int steps = CUndoStack::UndoSteps();
    Click(160, 104);  // the click is carried onto the horizontal
    ASSERT_EQ(Lines(), 1);
    const LINE stored = StoredLine(0);
    ExpectLine(stored, B(100, 100), B(160, 100), "the committed line");
    EXPECT_NE(+stored.header.id, 0);
    EXPECT_EQ(+stored.header.colour, 0x0000ff);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    // Reset: waiting for a new base point, the dialog hidden, no band left
    // and the run file gone.
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
    EXPECT_GE(hidden, 1);
    EXPECT_FALSE(RunFileExists());
    // The band was painted over in the background colour, then the line
    // drawn in its own.
    const auto at_line = [](COLORREF c) {
        return [c](const CRecordingSurface::Primitive& p) {
            return p.rop2 == R2_COPYPEN && p.colour == c && p.points.size() == 2 && p.points[0].x == 100 &&
                   p.points[0].y == 100 && p.points[1].x == 160 && p.points[1].y == 100;
        };
    };
    const long erased = listcommon::testing::IndexOf(surface.Log(), at_line(CDraw::BkColor));
    ASSERT_GE(erased, 0);
    EXPECT_GT(listcommon::testing::IndexOf(surface.Log(), at_line(0x0000ff)), erased);
    surface.Clear();
    EXPECT_EQ(+CWorkList::data.mode, 110);

    // A right click before any line of a run resets; once idle it opens the menu.
    Click(300, 300);
    Move(300, 350);
    module.on_mouse(WM_RBUTTONDOWN, 0, 300, 350);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_TRUE(popups.empty());
    module.on_mouse(WM_RBUTTONDOWN, 0, 300, 350);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FALSE(popups[0].can_step_back);
}

TEST_F(HvLineCommandTest, AContinuousRunChainsLinesInOneUndoStepAndLogsThem) {
    SetContinuous(true);
    const int steps = CUndoStack::UndoSteps();
    Click(100, 100);
    MoveClick(200, 95);   // horizontal to (200, 100)
    MoveClick(205, 200);  // vertical to (200, 200)
    MoveClick(120, 210);  // horizontal to (120, 200)
    ASSERT_EQ(Lines(), 3);
    ExpectLine(StoredLine(0), B(100, 100), B(200, 100), "line 1");
    ExpectLine(StoredLine(1), B(200, 100), B(200, 200), "line 2");
    ExpectLine(StoredLine(2), B(200, 200), B(120, 200), "line 3");
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(+CZemInfo::ms.state, 1);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 3);

    // The run file: the count, then each line in base coordinates with its id.
    const std::vector<char> file = RunFile();
    ASSERT_EQ(file.size(), 4u + 3 * 63);
    int32_t count = 0;
    std::memcpy(&count, file.data(), 4);
    EXPECT_EQ(count, 3);
    for (int i = 0; i < 3; ++i) {
        LINE logged{};
        std::memcpy(&logged, file.data() + 4 + 63 * i, 63);
        const LINE stored = StoredLine(i);
        EXPECT_EQ(+logged.header.id, +stored.header.id) << i;
        EXPECT_EQ(+logged.x2, +stored.x2) << i;
        EXPECT_EQ(+logged.y2, +stored.y2) << i;
    }

    // Moving back over the previous line leaves the band where it was.
    Move(110, 180);
    const LINE vertical = Band();
    ASSERT_EQ(+vertical.x2, 120);
    ASSERT_EQ(+vertical.y2, 180);
    const size_t on_screen = surface.XorLeft().size();
    Move(300, 200);  // the previous line's start would lie on the band
    Move(160, 205);  // the band's end would lie on the previous line
    EXPECT_EQ(+Band().x2, +vertical.x2);
    EXPECT_EQ(+Band().y2, +vertical.y2);
    EXPECT_EQ(surface.XorLeft().size(), on_screen);
    Move(100, 200);  // away from it: taken
    EXPECT_EQ(+Band().x2, 100);
    EXPECT_EQ(+Band().y2, 200);

    // The mode survives the reset and a new start.
    module.on_popup(561);
    EXPECT_FALSE(RunFileExists());
    ASSERT_EQ(module.start(110), 1);
    EXPECT_TRUE(CHvLineCommand::Continuous());
}

TEST_F(HvLineCommandTest, StepBackTwiceTakesTwoLinesOutAndTheBandStartsAtTheSecondLinesStart) {
    SetContinuous(true);
    Click(100, 100);
    MoveClick(200, 100);
    MoveClick(200, 200);
    MoveClick(120, 200);
    ASSERT_EQ(Lines(), 3);
    const int32_t first_id = StoredLine(0).header.id;
    module.on_mouse(WM_RBUTTONDOWN, 0, 120, 200);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(popups[0].continuous);
    EXPECT_TRUE(popups[0].can_step_back);

    EXPECT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(module.on_popup(562), 1);
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(+StoredLine(0).header.id, first_id);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 1);
    const LINE band = Band();
    EXPECT_EQ(+band.x1, 200);
    EXPECT_EQ(+band.y1, 100);
    EXPECT_EQ(+band.x2, 200);
    EXPECT_EQ(+band.y2, 100);

    // The run goes on from there and logs over the records taken back.
    MoveClick(200, 300);
    ASSERT_EQ(Lines(), 2);
    ExpectLine(StoredLine(1), B(200, 100), B(200, 300), "the new second line");
    ClearUiRecord();
    module.on_popup(562);
    module.on_popup(562);
    EXPECT_EQ(Lines(), 0);
    // Nothing is left to take back.
    EXPECT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(Beeps(), 1);

    // Each step back is a step of the history: undo brings the last line
    // taken out back, and the history stays whole.
    module.on_popup(561);
    EXPECT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(CUndoStack::Broken(), 0);
}

TEST_F(HvLineCommandTest, AnUnwritableRunFileBeepsAndStepBackRemovesNothingItDidNotLog) {
    // A folder in the run file's place: the log cannot be written.
    const std::string path = CHvLineCommand::RunFilePath();
    std::remove(path.c_str());
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    SetContinuous(true);
    Click(100, 100);
    MoveClick(200, 100);
    EXPECT_EQ(Lines(), 1);  // committed all the same
    EXPECT_EQ(Beeps(), 1);
    ClearUiRecord();
    module.on_popup(562);
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(Beeps(), 1);
    rmdir(path.c_str());

    // A run file left by another run, whose last record has another id, is
    // no licence to remove this run's line.
    module.on_popup(561);
    Click(100, 300);
    MoveClick(250, 300);
    ASSERT_EQ(Lines(), 2);
    std::vector<char> file = RunFile();
    ASSERT_EQ(file.size(), 4u + 63);
    LINE foreign{};
    std::memcpy(&foreign, file.data() + 4, 63);
    foreign.header.id = 12345;
    if (FILE* f = std::fopen(path.c_str(), "r+b")) {
        std::fseek(f, 4, SEEK_SET);
        std::fwrite(&foreign, 63, 1, f);
        std::fclose(f);
    }
    ClearUiRecord();
    module.on_popup(562);
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(HvLineCommandTest, ATypedDistanceCommitsAlongTheBandScaledByTheGroupsDisplayRate) {
    const double saved_x = CZemInfo::xRate[0];
    const double saved_y = CZemInfo::yRate[0];
    CZemInfo::xRate[0] = CZemInfo::yRate[0] = 2;
    EXPECT_EQ(Typed(30), 0);  // no base point yet
    Click(400, 300);
    Move(390, 302);  // pointing left, only 10 pixels long
    EXPECT_EQ(Typed(0), 0);
    EXPECT_EQ(Typed(-5), 0);
    EXPECT_EQ(Typed(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(Typed(30), 1);
    ASSERT_EQ(Lines(), 1);
    LINE stored = StoredLine(0);
    LINE shown = stored;
    zem.BasToDspLine(&stored, &shown);
    EXPECT_NEAR(shown.x1, 400, 1e-6);
    EXPECT_NEAR(shown.x2, 400 - 60, 1e-6);
    EXPECT_NEAR(shown.y2, 300, 1e-6);
    EXPECT_EQ(+CZemInfo::ms.state, 0);

    // A band shorter than two pixels keeps its end.
    Click(400, 300);
    Move(401, 300);
    EXPECT_EQ(Typed(30), 1);
    ASSERT_EQ(Lines(), 2);
    stored = StoredLine(1);
    zem.BasToDspLine(&stored, &shown);
    EXPECT_NEAR(shown.x2, 401, 1e-6);
    CZemInfo::xRate[0] = saved_x;
    CZemInfo::yRate[0] = saved_y;
}

TEST_F(HvLineCommandTest, PopupItemsAndRelease) {
    std::vector<int> started;
    HvLineDialogHooks().start_command = [&](int id) { started.push_back(id); };
    EXPECT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(started, (std::vector<int>{310, 307}));
    Click(100, 100);
    ClearUiRecord();
    EXPECT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(module.on_popup(562), 1);  // no line of the run yet
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(module.on_popup(599), 0);

    // Without a menu the right button resets.
    HvLineDialogHooks().popup = nullptr;
    Move(150, 100);
    EXPECT_EQ(SendRecord(110, 323), 0);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(+CZemInfo::f_dsp.repainted, 1);
    EXPECT_EQ(module.start(108), 0);
}

// A continuous run of three lines, one taken back and one single line,
// drawn with the bands shown and taken off on the way, on the raster
// surface: only the committed lines stay. The golden image lies in
// tests/golden (its README tells how to make it anew).
TEST_F(HvLineCommandTest, LinesMatchTheirGoldenImage) {
    CRasterSurface raster(420, 300);
    SetWindowSurface(kWindow, &raster);
    SetContinuous(true);
    Click(60, 60);
    Move(120, 80);
    MoveClick(200, 70);
    Move(230, 120);
    MoveClick(210, 200);
    Move(150, 230);
    MoveClick(80, 210);
    ASSERT_EQ(module.on_popup(562), 1);
    ASSERT_EQ(module.on_popup(561), 1);
    SetContinuous(false);
    CPenSpec::hfig.colour = 0x008000;
    Click(300, 250);
    Move(310, 150);
    MoveClick(320, 40);
    ASSERT_EQ(Lines(), 3);
    SetWindowSurface(kWindow, &surface);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(raster.Image(), QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/hv_lines.png")));
}

}  // namespace

}  // namespace hv_line_test
