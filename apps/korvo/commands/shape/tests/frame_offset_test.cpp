// The frame offset command driven through the module's binding as the
// routers drive it, on a recording surface: the parameters first, a
// rectangle picked side by side until it closes, the copies previewed and
// committed on the click's side as one undo step, the two logs in TEMP,
// and the faults of a log that cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/tests/command_surface_fixture.h"
#include "shape/frame_offset_command.h"

namespace frame_offset_test {

namespace {

constexpr HWND kWindow = 0x5b47;

// Window points of the rectangle's sides (window (150, 100)-(250, 150),
// base (-60, -1.5)-(40, 48.5)).
constexpr POINT kBottom{200, 150};
constexpr POINT kRight{250, 125};
constexpr POINT kTop{200, 100};
constexpr POINT kLeft{150, 125};

class FrameOffsetTest : public CommandSurfaceTest {
protected:
    FrameOffsetTest() : CommandSurfaceTest(kWindow, "/home/user/offset.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CPenSpec::hfig.colour = 0x00ff00;
        ResetFrameOffsetHooks();
        FrameOffsetDialogHooks().show_dialog = [this] { ++shown; };
        FrameOffsetDialogHooks().hide_dialog = [this] { ++hidden; };
        FrameOffsetDialogHooks().notice = [this](const char* text) { notices.push_back(text); };
        FrameOffsetDialogHooks().popup = [this](int, int, bool can_confirm) {
            popups.push_back(can_confirm);
            return 1;
        };
        module = BindModule<CFrameOffsetCommand>();
        ASSERT_EQ(module.start(121), 1);
        ASSERT_EQ(shown, 1) << "the start shows the dialog";
        shown = 0;
        ClearUiRecord();
    }
    void TearDown() override {
        module.release();
        ResetFrameOffsetHooks();
        for (const char* name : {"OFFSET_LINE.dat", "OFFSET_CIRL.dat"}) {
            std::filesystem::remove_all(CFrameOffsetCommand::LogPath(name));
        }
        CommandSurfaceTest::TearDown();
    }

    // Figures given in base coordinates into the store and the display list.
    void Draw(const std::vector<LINE>& lines, const std::vector<CIRL>& circles = {}) {
        std::vector<LINE> shown_lines;
        int32_t id = 1;
        std::vector<LINE> stored = lines;
        for (LINE& l : stored) {
            l.header.id = id++;
            l.header.colour = 0x0000ff;
            l.length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
            l.angle = std::atan2(l.y2 - l.y1, l.x2 - l.x1);
            LINE s = l;
            zem.BasToDspLine(&l, &s);
            shown_lines.push_back(s);
        }
        std::vector<CIRL> stored_circles = circles;
        std::vector<CIRL> shown_circles;
        for (CIRL& c : stored_circles) {
            c.header.id = id++;
            c.header.colour = 0xff0000;
            CIRL s = c;
            zem.BasToDspCircle(&c, &s);
            shown_circles.push_back(s);
        }
        pick.Store(stored);
        pick.Show(shown_lines);
        pick.Store(stored_circles);
        pick.Show(shown_circles);
    }
    void DrawRectangle() {
        Draw({Ln(0, -60, -1.5, 40, -1.5), Ln(0, 40, -1.5, 40, 48.5), Ln(0, 40, 48.5, -60, 48.5),
              Ln(0, -60, 48.5, -60, -1.5)});
    }
    int Parameters(int code, int32_t count, double pitch) {
        FRAME_OFFSET_PARAM p{count, pitch};
        DDE_BUF r = DialogRecord(121, code, &p, sizeof p);
        r.kind = 7;
        return module.on_command(&r);
    }
    void PickRectangle() {
        for (POINT p : {kBottom, kRight, kTop, kLeft, kBottom}) MoveClick(p.x, p.y);
    }
    int32_t Circles() const { return CSingleList::data.pos.count[2]; }
    static bool LogExists(const char* name) {
        struct stat st {};
        return stat(CFrameOffsetCommand::LogPath(name).c_str(), &st) == 0;
    }
    // A log that cannot be opened for writing: a folder in its place.
    static void BlockLog(const char* name) {
        std::filesystem::remove_all(CFrameOffsetCommand::LogPath(name));
        std::filesystem::create_directories(CFrameOffsetCommand::LogPath(name));
    }
    // The extent of the stored lines from index `from` on.
    void Extent(int32_t from, int32_t to, double* left, double* right, double* bottom, double* top) {
        *left = *bottom = 1e9;
        *right = *top = -1e9;
        for (int32_t i = from; i < to; ++i) {
            const LINE l = StoredLine(i);
            *left = std::min({*left, +l.x1, +l.x2});
            *right = std::max({*right, +l.x1, +l.x2});
            *bottom = std::min({*bottom, +l.y1, +l.y2});
            *top = std::max({*top, +l.y1, +l.y2});
        }
    }

    int shown = 0;
    int hidden = 0;
    std::vector<std::string> notices;
    std::vector<bool> popups;
};

// Count 3, pitch 5 on a closed rectangle, clicked outside: three larger
// rectangles at 5, 10 and 15, one undo step, the logs gone, the parameters
// kept for the next frame.
TEST_F(FrameOffsetTest, ThreeCopiesOutsideARectangleAreOneUndoStep) {
    DrawRectangle();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Guide(), "パラメータを入力してください。");
    Click(kBottom.x, kBottom.y);
    EXPECT_EQ(Beeps(), 1) << "no parameters yet";
    EXPECT_EQ(shown, 1) << "the dialog is shown again";

    ASSERT_EQ(Parameters(902, 3, 5), 1);
    EXPECT_EQ(CFrameOffsetCommand::AttributeCode(), 902);
    EXPECT_EQ(Guide(), "オフセット枠を指定してください。");
    PickRectangle();
    EXPECT_EQ(notices, std::vector<std::string>{"閉ループが選択されました。"});
    ASSERT_EQ(CFrameOffsetCommand::Step(), CFrameOffsetCommand::kPlaceCopies);
    EXPECT_EQ(Guide(), "任意の位置で左ボタンを押してください。");

    Move(320, 125);
    Move(330, 120);
    EXPECT_EQ(Lines(), 4) << "the preview places nothing";
    Click(330, 120);
    ASSERT_EQ(Lines(), 16);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_TRUE(surface.XorLeft().empty()) << "no preview stays behind";
    double left, right, bottom, top;
    Extent(12, 16, &left, &right, &bottom, &top);
    EXPECT_NEAR(left, -75, 1e-6);
    EXPECT_NEAR(right, 55, 1e-6);
    EXPECT_NEAR(bottom, -16.5, 1e-6);
    EXPECT_NEAR(top, 63.5, 1e-6);
    for (int32_t i = 4; i < 16; ++i) {
        const LINE l = StoredLine(i);
        EXPECT_EQ(+l.header.colour, 0x00ff00) << "902 takes the current pen";
        EXPECT_NE(+l.header.id, 0);
        EXPECT_NEAR(+l.length, std::hypot(l.x2 - l.x1, l.y2 - l.y1), 1e-9);
    }
    EXPECT_FALSE(LogExists("OFFSET_LINE.dat"));
    EXPECT_FALSE(LogExists("OFFSET_CIRL.dat"));
    EXPECT_EQ(CFrameOffsetCommand::Step(), CFrameOffsetCommand::kPickFrame);
    EXPECT_EQ(Guide(), "オフセット枠を指定してください。") << "the parameters stay";
    EXPECT_EQ(Beeps(), 1);

    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Lines(), 4);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Lines(), 16);
    }
}

// Clicked inside, with 901: smaller rectangles in the frame's own colour.
TEST_F(FrameOffsetTest, ACopyInsideTakesTheFramesAttributesWith901) {
    DrawRectangle();
    ASSERT_EQ(Parameters(901, 2, 10), 1);
    PickRectangle();
    ASSERT_EQ(CFrameOffsetCommand::Step(), CFrameOffsetCommand::kPlaceCopies);
    MoveClick(200, 125);
    ASSERT_EQ(Lines(), 12);
    double left, right, bottom, top;
    Extent(8, 12, &left, &right, &bottom, &top);
    EXPECT_NEAR(left, -40, 1e-6);
    EXPECT_NEAR(right, 20, 1e-6);
    EXPECT_NEAR(bottom, 18.5, 1e-6);
    EXPECT_NEAR(top, 28.5, 1e-6);
    EXPECT_EQ(+StoredLine(8).header.colour, 0x0000ff);
}

// An open chain is offset once confirmed from the menu; the menu offers the
// confirmation only while figures are picked at kPickFrame; a second
// confirmation beeps.
TEST_F(FrameOffsetTest, AnOpenChainConfirmedFromTheMenu) {
    DrawRectangle();
    ASSERT_EQ(Parameters(902, 1, 5), 1);
    RightClick(10, 10);
    EXPECT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(Beeps(), 1) << "nothing picked";
    MoveClick(kBottom.x, kBottom.y);
    MoveClick(kRight.x, kRight.y);
    RightClick(10, 10);
    EXPECT_EQ(popups, (std::vector<bool>{false, true}));
    ASSERT_EQ(module.on_popup(562), 1);
    ASSERT_EQ(CFrameOffsetCommand::Step(), CFrameOffsetCommand::kPlaceCopies);
    EXPECT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(Beeps(), 2) << "already confirmed";
    MoveClick(200, 125);  // inside the corner
    ASSERT_EQ(Lines(), 6);
    const LINE bottom = StoredLine(4);
    const LINE right = StoredLine(5);
    EXPECT_NEAR(+bottom.y1, 3.5, 1e-6);
    EXPECT_NEAR(std::min(+bottom.x1, +bottom.x2), -60, 1e-6) << "the free end is the moved end";
    EXPECT_NEAR(std::max(+bottom.x1, +bottom.x2), 35, 1e-6);
    EXPECT_NEAR(+right.x1, 35, 1e-6);
    EXPECT_NEAR(std::max(+right.y1, +right.y2), 48.5, 1e-6);
}

// Esc during the preview takes it and the frame's marks off; the reset
// and the new-parameters item start over; the logs are gone.
TEST_F(FrameOffsetTest, EscapeAndResetLeaveNothingBehind) {
    DrawRectangle();
    ASSERT_EQ(Parameters(902, 2, 5), 1);
    PickRectangle();
    Move(320, 125);
    EXPECT_EQ(module.on_popup(560), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Guide(), "パラメータを入力してください。");
    EXPECT_TRUE(surface.XorLeft().empty());
    ASSERT_EQ(Parameters(902, 2, 5), 1);
    Move(300, 125);
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(CFrameOffsetCommand::Step(), CFrameOffsetCommand::kPickFrame);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    PickRectangle();
    Move(300, 125);
    ASSERT_EQ(SendRecord(121, 323), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(Lines(), 4);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// A repaint wipes the window: the frame's marks come back through Redraw,
// and the preview counts as gone.
TEST_F(FrameOffsetTest, ARepaintRestoresTheFramesMarks) {
    DrawRectangle();
    ASSERT_EQ(Parameters(902, 1, 5), 1);
    PickRectangle();
    Move(320, 125);
    surface.Clear();
    CZemInfo::f_dsp.repainted = 1;
    CRecordingSurface repainted(800, 600);
    CDC dc(&repainted);
    ASSERT_EQ(module.redraw(&dc), 1);
    EXPECT_EQ(repainted.Log().size(), 4u) << "the four sides as selected";
    Move(330, 125);
    EXPECT_EQ(surface.XorLeft().size(), 4u) << "only the new preview: nothing was drawn to take the old one off";
}

// The copies change only when the side does: a move on the same side draws
// nothing, a move across the frame swaps the copies.
TEST_F(FrameOffsetTest, OnlyAMoveThatChangesTheSideRedraws) {
    DrawRectangle();
    ASSERT_EQ(Parameters(902, 2, 5), 1);
    PickRectangle();
    Move(320, 125);
    EXPECT_EQ(surface.XorLeft().size(), 8u);
    const size_t drawn = surface.Log().size();
    Move(330, 120);
    EXPECT_EQ(surface.Log().size(), drawn) << "the same copies: nothing drawn again";
    Move(200, 125);
    EXPECT_GT(surface.Log().size(), drawn);
    EXPECT_EQ(surface.XorLeft().size(), 8u) << "the outer copies taken off, the inner ones shown";
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
}

// Records the dialog would refuse never become parameters.
TEST_F(FrameOffsetTest, RecordsOutsideTheDialogsRangeAreRefused) {
    struct Case {
        int32_t count;
        double pitch;
    } cases[] = {{0, 5}, {-1, 5}, {1001, 5}, {3, 0}, {3, -2}, {3, NAN}, {3, INFINITY}};
    for (const Case& c : cases) {
        EXPECT_EQ(Parameters(902, c.count, c.pitch), 0) << c.count << " " << c.pitch;
        EXPECT_EQ(CFrameOffsetCommand::Parameters().count, 0);
    }
    EXPECT_EQ(Parameters(777, 3, 5), 0);
}

// A line log that cannot be written: a beep and nothing placed, nothing
// recorded.
TEST_F(FrameOffsetTest, AnUnwritableLogPlacesNothing) {
    DrawRectangle();
    ASSERT_EQ(Parameters(902, 3, 5), 1);
    PickRectangle();
    BlockLog("OFFSET_LINE.dat");
    MoveClick(320, 125);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Lines(), 4);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(CFrameOffsetCommand::Step(), CFrameOffsetCommand::kPickFrame);
}

// An arc log that fails after a line was placed: the placing stops there,
// and the one undo step takes back exactly what was placed.
TEST_F(FrameOffsetTest, AFailingArcLogStopsThePlacingAndUndoTakesAllThatWasPlaced) {
    // A line and the half circle beside it: base line x = -60 from
    // y = 18.5 to 38.5, arc about (-60, 28.5) of radius 10 on the right.
    Draw({Ln(0, -60, 18.5, -60, 38.5)}, {Ci(0, -60, 28.5, 10, 4.71238898038469, 1.5707963267949)});
    ASSERT_EQ(Parameters(902, 2, 2), 1);
    MoveClick(150, 120);  // the line at base y = 28.5
    MoveClick(160, 120);  // the arc's rightmost point
    ASSERT_EQ(module.on_popup(562), 1);
    ASSERT_EQ(CFrameOffsetCommand::Step(), CFrameOffsetCommand::kPlaceCopies);
    BlockLog("OFFSET_CIRL.dat");
    MoveClick(200, 120);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Lines(), 2) << "the first copy's line only";
    EXPECT_EQ(Circles(), 1);
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(Circles(), 1);
}

}  // namespace

}  // namespace frame_offset_test
