// The perpendicular and the median-line commands driven through their
// bindings on a recording surface over a drawing of lines: the segments of
// both directions against hand-computed ends, the point-first and the
// line-first ways, the base point on the picked line, the typed length,
// the picks that define no segment, and what Esc and a repaint leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/draw.h"
#include "golden_image.h"
#include "drawing/median_line_command.h"
#include "drawing/perpendicular_command.h"
#include "drawing/tests/window_lines.h"
#include "shared/tests/command_surface_fixture.h"

namespace {

constexpr HWND kWindow = 0x5a47;
constexpr int32_t kLineColour = 0x0000ff;
constexpr int32_t kPenColour = 0x00ff00;

// A line in window coordinates, in the picked lines' colour on layer 3.
LINE Drawn(int id, double x1, double y1, double x2, double y2) {
    return WindowLine(id, x1, y1, x2, y2, kLineColour, 3);
}

struct Ends {
    double x1, y1, x2, y2;
};

class FootLineTest : public CommandSurfaceTest {
protected:
    FootLineTest() : CommandSurfaceTest(kWindow, "/home/user/foot_lines.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CPenSpec::hfig.colour = kPenColour;
        CPenSpec::hfig.layer = 1;
        CZemInfo::b_snap = B_SNAP{0, 0, 0, 0, 0};
        CZemInfo::f_dsp.repainted = 1;
        ResetPerpendicularHooks();
        ResetMedianLineHooks();
        for (FootLineHooks* hooks : {&PerpendicularCommandHooks(), &MedianLineCommandHooks()}) {
            hooks->popup = [this](int, int, int checked, bool typed) {
                menus.push_back({checked, typed});
                return 1;
            };
            hooks->ask_length = [this](double* length) {
                offered.push_back(*length);
                if (!answer_ok) return false;
                *length = answer;
                return true;
            };
        }
    }
    void TearDown() override {
        if (module.cancel) module.cancel();
        CWorkList::data.mode = 0;
        ResetPerpendicularHooks();
        ResetMedianLineHooks();
        CommandSurfaceTest::TearDown();
    }
    void Use(int id) {
        if (id == CPerpendicularCommand::kOneWay || id == CPerpendicularCommand::kBothWays) {
            module = BindModule<CPerpendicularCommand>();
        } else {
            module = BindModule<CMedianLineCommand>();
        }
        CWorkList::data.mode = 0;
        ASSERT_EQ(module.start(id), 1);
    }
    void Draw(const std::vector<LINE>& lines) {
        DrawWindowLines(pick, lines);
        before = Lines();
    }
    // The last line made, in window coordinates.
    LINE Made() {
        LINE l = StoredLine(Lines() - 1);
        l.x1 += 210, l.x2 += 210;
        l.y1 = 148.5 - l.y1, l.y2 = 148.5 - l.y2;
        return l;
    }
    void ExpectMade(const Ends& e, const char* what) {
        ASSERT_GT(Lines(), before) << what;
        const LINE l = Made();
        EXPECT_NEAR(l.x1, e.x1, 1e-6) << what;
        EXPECT_NEAR(l.y1, e.y1, 1e-6) << what;
        EXPECT_NEAR(l.x2, e.x2, 1e-6) << what;
        EXPECT_NEAR(l.y2, e.y2, 1e-6) << what;
        EXPECT_NEAR(l.length, std::hypot(e.x2 - e.x1, e.y2 - e.y1), 1e-6) << what;
        EXPECT_TRUE(std::isfinite(l.angle)) << what;
        EXPECT_NE(+l.header.id, 0) << what;
    }
    int Made0() const { return Lines() - before; }
    void Menu(unsigned item) { ASSERT_EQ(module.on_popup(item), 1); }

    struct Shown {
        int checked;
        bool typed;
    };
    std::vector<Shown> menus;
    std::vector<double> offered;
    bool answer_ok = true;
    double answer = 0;
    int32_t before = 0;
};

// A horizontal line 100..500 on window row 200, a short one 100..200 on
// row 400 and a vertical one on column 600.
const std::vector<LINE> kLines = {Drawn(11, 100, 200, 500, 200), Drawn(12, 100, 400, 200, 400),
                                  Drawn(13, 600, 50, 600, 450)};

TEST_F(FootLineTest, APointThenALineMakesOneSegmentAndStartsOver) {
    Draw(kLines);
    const struct {
        const char* what;
        int id;
        POINT point, line;
        Ends made;
        int32_t colour;  // the perpendicular takes the pen, the median the line
    } cases[] = {
        {"perpendicular to its foot", 205, {300, 100}, {450, 200}, {300, 100, 300, 200}, kPenColour},
        {"perpendicular through its foot", 215, {300, 100}, {450, 200}, {300, 100, 300, 300}, kPenColour},
        {"foot beyond the line's end", 205, {400, 300}, {150, 400}, {400, 300, 400, 400}, kPenColour},
        {"slanting point to the foot", 205, {250, 350}, {600, 100}, {250, 350, 600, 350}, kPenColour},
        {"median to the midpoint", 207, {200, 50}, {450, 200}, {200, 50, 300, 200}, kLineColour},
        {"median through the midpoint", 216, {200, 50}, {450, 200}, {200, 50, 400, 350}, kLineColour},
    };
    for (const auto& c : cases) {
        Use(c.id);
        EXPECT_EQ(Guide(), "任意の点及び、線分を選択してください。");
        const int steps = CUndoStack::UndoSteps();
        const int32_t lines = Lines();
        MoveClick(c.point.x, c.point.y);
        EXPECT_EQ(+CWorkList::data.pos.count[0], 1) << c.what;
        MoveClick(c.line.x, c.line.y);
        EXPECT_EQ(Lines(), lines + 1) << c.what;
        ExpectMade(c.made, c.what);
        EXPECT_EQ(+Made().header.colour, c.colour) << c.what;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << c.what;
        // Back at the start: nothing held, no rubber band.
        EXPECT_EQ(+CWorkList::data.pos.count[0], 0) << c.what;
        EXPECT_EQ(+CWorkList::data.pos.count[1], 0) << c.what;
        EXPECT_EQ(+CZemInfo::ms.state, 0) << c.what;
        EXPECT_TRUE(surface.XorLeft().empty()) << c.what;
        module.cancel();
    }
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Made0(), 5);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(Made0(), 6);
}

// The constructions refuse what has no direction or no length, so that no
// infinite or undefined coordinate is ever made.
TEST(FootLineGeometryTest, SegmentsAgainstHandComputedEndsAndTheirRefusals) {
    const LINE slanted = Ln(0, 0, 0, 4, 2);
    const LINE point_like = Ln(0, 3, 3, 3, 3);
    DPT foot{};
    ASSERT_TRUE(foot_line::Foot(slanted, DPT{0, 5}, &foot));
    EXPECT_NEAR(foot.x, 2, 1e-12);
    EXPECT_NEAR(foot.y, 1, 1e-12);
    ASSERT_TRUE(foot_line::Foot(slanted, DPT{9, 2}, &foot)) << "beyond the end";
    EXPECT_NEAR(foot.x, 8, 1e-12);
    EXPECT_NEAR(foot.y, 4, 1e-12);
    EXPECT_FALSE(foot_line::Foot(point_like, DPT{0, 5}, &foot)) << "a line without length";
    EXPECT_FALSE(foot_line::Foot(slanted, DPT{std::nan(""), 0}, &foot));

    const H_FIG header{};
    const struct {
        const char* what;
        DPT from, anchor;
        bool both;
        bool made;
        double x2, y2, length;
    } segments[] = {
        {"one way", {0, 5}, {2, 1}, false, true, 2, 1, std::sqrt(20.0)},
        {"both ways", {0, 5}, {2, 1}, true, true, 4, -3, 2 * std::sqrt(20.0)},
        {"a point on its anchor", {2, 1}, {2, 1}, true, false, 0, 0, 0},
        {"an infinite point", {HUGE_VAL, 0}, {2, 1}, false, false, 0, 0, 0},
    };
    for (const auto& c : segments) {
        LINE made{};
        ASSERT_EQ(foot_line::Segment(c.from, c.anchor, c.both, header, &made), c.made) << c.what;
        if (!c.made) continue;
        EXPECT_NEAR(made.x2, c.x2, 1e-12) << c.what;
        EXPECT_NEAR(made.y2, c.y2, 1e-12) << c.what;
        EXPECT_NEAR(made.length, c.length, 1e-12) << c.what;
    }
    const struct {
        const char* what;
        DPT towards;
        double length;
        bool made;
    } typed[] = {
        {"a length laid off", {0, 10}, 3, true},
        {"no direction", {2, 1}, 3, false},
        {"zero", {0, 10}, 0, false},
        {"negative", {0, 10}, -3, false},
        {"not a number", {0, 10}, std::nan(""), false},
        {"infinite", {0, 10}, HUGE_VAL, false},
    };
    for (const auto& c : typed) {
        LINE made{};
        EXPECT_EQ(foot_line::TypedSegment(c.towards, DPT{2, 1}, c.length, false, header, &made), c.made) << c.what;
        if (c.made) {
            EXPECT_NEAR(made.length, c.length, 1e-12) << c.what;
        }
    }
}

TEST_F(FootLineTest, PicksThatDefineNoSegmentBeepAndMakeNothing) {
    Draw(kLines);
    const struct {
        const char* what;
        int id;
        std::vector<POINT> clicks;  // the first one a point unless it is on a line
    } cases[] = {
        {"a point on the line's extension", 205, {{400, 400}, {150, 400}}},
        {"a click on the picked line's extension", 205, {{150, 400}, {450, 400}}},
        {"a click on the midpoint itself", 207, {{150, 400}, {150, 400}}},
    };
    for (const auto& c : cases) {
        Use(c.id);
        const int beeps = Beeps();
        const int steps = CUndoStack::UndoSteps();
        for (const POINT& p : c.clicks) MoveClick(p.x, p.y);
        EXPECT_EQ(Beeps(), beeps + 1) << c.what;
        EXPECT_EQ(Made0(), 0) << c.what;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps) << c.what;
        module.cancel();
        EXPECT_TRUE(surface.XorLeft().empty()) << c.what;
    }
}

TEST_F(FootLineTest, ALinePickedFirstServesEveryClickWithARubberBand) {
    Draw(kLines);
    const struct {
        const char* what;
        int id;
        POINT move;
        Ends band;   // base coordinates after B()
        Ends made;
        int32_t colour;
    } cases[] = {
        {"perpendicular", 205, {250, 120}, {250, 120, 250, 200}, {250, 120, 250, 200}, kLineColour},
        {"perpendicular both ways", 215, {250, 120}, {250, 120, 250, 280}, {250, 120, 250, 280}, kLineColour},
        {"median", 207, {250, 120}, {250, 120, 300, 200}, {250, 120, 300, 200}, kLineColour},
        {"median both ways", 216, {250, 120}, {250, 120, 350, 280}, {250, 120, 350, 280}, kLineColour},
    };
    // With the snaps a fresh home starts with, the guide searches at every
    // move too; the band must still leave with each move.
    for (const B_SNAP snap : {B_SNAP{0, 0, 0, 0, 0}, B_SNAP{1, 0, 0, 1, 0}})
    for (const auto& c : cases) {
        CZemInfo::b_snap = snap;
        Use(c.id);
        MoveClick(450, 200);
        EXPECT_EQ(+CZemInfo::ms.state, 1) << c.what;
        EXPECT_EQ(+CWorkList::data.pos.count[1], 1) << c.what;
        Move(c.move.x + 25, c.move.y + 5);
        Move(c.move.x + 5, c.move.y + 5);
        Move(c.move.x, c.move.y);
        // The guide's sign may stand at the end point; of lines only the
        // last band is left.
        const auto lines = std::count_if(surface.XorLeft().begin(), surface.XorLeft().end(),
                                         [](const auto& p) { return p.points.size() == 2; });
        ASSERT_EQ(lines, 1) << c.what << " snap " << +snap.end << ": the band alone, the last one taken off";
        const LINE band = CWorkList::data.line[1];
        const DPT s = B(c.band.x1, c.band.y1), e = B(c.band.x2, c.band.y2);
        EXPECT_NEAR(band.x1, s.x, 1e-6) << c.what;
        EXPECT_NEAR(band.y1, s.y, 1e-6) << c.what;
        EXPECT_NEAR(band.x2, e.x, 1e-6) << c.what;
        EXPECT_NEAR(band.y2, e.y, 1e-6) << c.what;
        const int steps = CUndoStack::UndoSteps();
        Click(c.move.x, c.move.y);
        ExpectMade(c.made, c.what);
        EXPECT_EQ(+Made().header.colour, c.colour) << c.what;
        EXPECT_EQ(+Made().header.layer, 3) << c.what;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << c.what;
        EXPECT_TRUE(surface.XorLeft().empty()) << c.what;
        // The line stays picked: the next click makes the next one.
        MoveClick(c.move.x, c.move.y - 20);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 2) << c.what;
        EXPECT_EQ(CPerpendicularCommand::LineFirst() + CMedianLineCommand::LineFirst(), 1) << c.what;
        module.cancel();
        before = Lines();
    }
}

TEST_F(FootLineTest, AClickOnThePickedLineFixesTheFootOfTheNextPerpendicularOnly) {
    Draw(kLines);
    Use(205);
    MoveClick(450, 200);
    const int steps = CUndoStack::UndoSteps();
    MoveClick(200, 201);  // on the line: the base point, nothing drawn
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 2);
    Move(300, 100);
    MoveClick(300, 100);
    ExpectMade({200, 100, 200, 200}, "shifted onto the base point");
    EXPECT_EQ(+CWorkList::data.pos.count[1], 1);
    MoveClick(300, 100);
    ExpectMade({300, 100, 300, 200}, "the foot again");
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(FootLineTest, ATypedLengthIsLaidOffFromTheAnchorTowardsTheBand) {
    Draw(kLines);
    const struct {
        const char* what;
        int id;
        double typed;
        double offered;
        Ends made;
    } cases[] = {
        {"perpendicular", 205, 30, 50, {250, 170, 250, 200}},
        {"perpendicular both ways: 2L about the foot", 215, 30, 100, {250, 170, 250, 230}},
        {"median", 207, 25, std::hypot(50, 50), {300 - 25 / std::sqrt(2.0), 200 - 25 / std::sqrt(2.0), 300, 200}},
    };
    for (const auto& c : cases) {
        Use(c.id);
        MoveClick(450, 200);
        Move(250, 150);
        offered.clear();
        answer = c.typed;
        const int steps = CUndoStack::UndoSteps();
        Menu(563);
        ASSERT_EQ(offered.size(), 1u) << c.what;
        EXPECT_NEAR(offered[0], c.offered, 1e-6) << c.what << ": the band's length is offered";
        ExpectMade(c.made, c.what);
        EXPECT_EQ(+Made().header.colour, kLineColour) << c.what;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << c.what;
        EXPECT_TRUE(surface.XorLeft().empty()) << c.what;
        module.cancel();
        before = Lines();
    }
}

TEST_F(FootLineTest, ATypedLengthIsRefusedWithoutALineOrWithoutALength) {
    Draw(kLines);
    Use(205);
    const int at_start = Beeps();
    // Nothing picked first: a beep, no question.
    Menu(563);
    MoveClick(300, 100);  // a point first
    Menu(563);
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(Beeps(), at_start + 2);
    module.cancel();
    // Cancelled, zero, negative, or before the band has a direction.
    const struct {
        bool move;
        bool ok;
        double typed;
        int beeps;
    } cases[] = {{true, false, 10, 0}, {true, true, 0, 1}, {true, true, -5, 1}, {false, true, 10, 1}};
    for (const auto& c : cases) {
        MoveClick(450, 200);
        if (c.move) Move(250, 150);
        answer_ok = c.ok;
        answer = c.typed;
        const int beeps = Beeps();
        Menu(563);
        EXPECT_EQ(Beeps(), beeps + c.beeps) << c.typed;
        EXPECT_EQ(Made0(), 0) << c.typed;
        EXPECT_EQ(CPerpendicularCommand::LineFirst(), 1) << "the line stays picked";
        module.cancel();
        EXPECT_TRUE(surface.XorLeft().empty()) << c.typed;
    }
}

TEST_F(FootLineTest, TheMenuChoosesTheDirectionWhichAnotherStartKeeps) {
    Draw(kLines);
    Use(205);
    RightClick(300, 300);
    RightClick(450, 200);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].checked, 0);
    EXPECT_FALSE(menus[0].typed) << "typed length greyed before a line is picked first";
    Menu(561);
    EXPECT_EQ(CPerpendicularCommand::Direction(), 215);
    EXPECT_EQ(module.start(205), 1) << "chosen again from the menu";
    EXPECT_EQ(CPerpendicularCommand::Direction(), 215);
    EXPECT_EQ(+CWorkList::data.mode, 205);
    MoveClick(450, 200);
    RightClick(300, 300);
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[2].checked, 1);
    EXPECT_TRUE(menus[2].typed);
    Menu(560);
    EXPECT_EQ(CPerpendicularCommand::Direction(), 205);
    // A menu that cannot be shown resets the command.
    PerpendicularCommandHooks().popup = nullptr;
    RightClick(300, 300);
    EXPECT_EQ(CPerpendicularCommand::LineFirst(), 0);
    EXPECT_EQ(module.on_popup(599), 0);
}

TEST_F(FootLineTest, EscapeAndARepaintLeaveNoFeedbackBehind) {
    Draw(kLines);
    for (int id : {205, 207}) {
        Use(id);
        Move(450, 200);  // the line under the cursor marked
        MoveClick(450, 200);
        Move(250, 120);
        ASSERT_EQ(surface.XorLeft().size(), 1u);
        {
            CClientDC dc(kWindow);
            EXPECT_EQ(module.redraw(&dc), id == 205 ? 1 : 0);
        }
        // A repaint takes the band away; the next move draws it afresh
        // without taking anything off.
        surface.Clear();
        CZemInfo::f_dsp.repainted = 1;
        Move(260, 120);
        EXPECT_EQ(surface.XorLeft().size(), 1u);
        ASSERT_EQ(module.cancel(), 1);
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_EQ(+CWorkList::data.pos.count[0], 0);
        EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
        EXPECT_EQ(+CZemInfo::ms.state, 0);
        EXPECT_EQ(Made0(), 0);
    }
    // A point's mark goes with the reset too, and is drawn again by a repaint.
    Use(205);
    MoveClick(300, 100);
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    Menu(562);
    EXPECT_EQ(+CWorkList::data.pos.count[0], 0);
}

// Perpendiculars and medians of both directions, point first and line
// first, drawn with their bands shown and taken off on the way, on the
// raster surface: only the committed lines and the picked lines' images
// stay. The golden image lies in tests/golden (its README tells how to
// make it anew).
TEST_F(FootLineTest, LinesMatchTheirGoldenImage) {
    Draw(kLines);
    CRasterSurface raster(700, 500);
    SetWindowSurface(kWindow, &raster);
    Use(205);
    MoveClick(300, 100);
    MoveClick(450, 200);
    Use(215);
    MoveClick(600, 300);
    Move(500, 250);
    Move(480, 260);
    Click(480, 260);
    module.cancel();
    Use(207);
    MoveClick(150, 60);
    MoveClick(450, 200);
    Use(216);
    MoveClick(150, 400);
    Move(120, 300);
    Move(130, 320);
    Click(130, 320);
    module.cancel();
    ASSERT_EQ(Made0(), 4);
    SetWindowSurface(kWindow, &surface);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(raster.Image(), QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/foot_lines.png")));
}

}  // namespace
