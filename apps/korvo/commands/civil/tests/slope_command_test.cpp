// The slope commands: the shape built from its rows, the rows file read
// back whole or refused, and the module through its binding on the
// recording surface over the real store, work buffer and undo store: a
// slope placed, turned and committed as one undo step, a gradient text
// laid along a picked line, and every band and mark taken off again.
#include "civil/slope_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "UndoStack/UndoStack.h"
#include "civil/slope_shape.h"
#include "civil/work_files.h"
#include "listcommon/test_drawing.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "shared/tests/command_surface_fixture.h"

namespace slope_command_test {

using C = CSlopeCommand;
using slope_shape::HandOver;
using slope_shape::RowTexts;

struct Segment {
    double x1, y1, x2, y2;
};

// The slope's numbers pass through single precision on their way, whose last
// digit at 65 mm is a few millionths, and an optimised build may keep an
// intermediate wider: the lines are compared to a hundred-thousandth.
void ExpectLines(const std::vector<LINE>& lines, const std::vector<Segment>& want) {
    constexpr double kNear = 1e-5;
    ASSERT_EQ(lines.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(lines[k].x1, want[k].x1, kNear);
        EXPECT_NEAR(lines[k].y1, want[k].y1, kNear);
        EXPECT_NEAR(lines[k].x2, want[k].x2, kNear);
        EXPECT_NEAR(lines[k].y2, want[k].y2, kNear);
    }
}

HandOver TwoRows(bool cut) { return HandOver{cut, {{"2", "1.5", "1"}, {"3", "0.5", "0"}}}; }

// ---- The shape, apart from the window ----

// A berm of width 0 adds no line; the reference is the toe of a cut slope
// and the top of a fill.
TEST(SlopeShapeTest, RowsMakeASlopingLineAndABermEach) {
    for (bool cut : {true, false}) {
        SCOPED_TRACE(cut);
        std::vector<slope_shape::Row> rows;
        int bad = 0;
        ASSERT_TRUE(slope_shape::Numbers(TwoRows(cut), &rows, &bad));
        H_FIG pen{};
        pen.colour = 0x1234;
        const slope_shape::Shape s = slope_shape::Build(rows, cut, pen);
        ExpectLines(s.lines, {{0, 0, 3000, 2000}, {3000, 2000, 4000, 2000}, {4000, 2000, 5500, 5000}});
        EXPECT_EQ(+s.lines[2].header.colour, 0x1234);
        EXPECT_NEAR(s.reference.x, cut ? 0 : 5500, 1e-9);
        EXPECT_NEAR(s.reference.y, cut ? 0 : 5000, 1e-9);
    }
    const slope_shape::Shape none = slope_shape::Build({}, false, H_FIG{});
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.reference.x, 0);
}

TEST(SlopeShapeTest, ATextThatIsNoNumberNamesItsRow) {
    for (const char* text : {"", "abc", "nan", "inf", "1e999", "3a"}) {
        SCOPED_TRACE(text);
        HandOver h = TwoRows(true);
        h.rows[1].gradient = text;
        std::vector<slope_shape::Row> rows;
        int bad = 0;
        EXPECT_FALSE(slope_shape::Numbers(h, &rows, &bad));
        EXPECT_EQ(bad, 2);
    }
}

// A cut slope (reference at its left) turns when the cursor is left of
// the reference, a fill slope (reference at its right) when right of it;
// a cursor straight above keeps the shape as built.
TEST(SlopeShapeTest, TheShapeTurnsToTheCursorsSideOfTheReference) {
    const struct {
        double cursor, reference;
        bool turned;
    } cases[] = {
        {-1, 0, true}, {0, 0, false}, {1, 0, false},          // cut: 0..5500, reference 0
        {5501, 5500, true}, {5500, 5500, false}, {10, 5500, false},  // fill: reference 5500
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursor);
        EXPECT_EQ(slope_shape::Turned(c.cursor, 0, 5500, c.reference), c.turned);
    }
}

TEST(SlopeShapeTest, TheGradientIsTheRunPerUnitOfHeight) {
    const struct {
        double x1, y1, x2, y2;
        int decimals;
        const char* text;  // null: refused
    } cases[] = {
        {0, 0, 3, 2, 2, "1:1.50"},
        {3, 2, 0, 0, 2, "1:1.50"},
        {0, 0, 0, 5, 2, "1:0.00"},
        {0, 0, 10, 3, 3, "1:3.333"},
        {0, 7, 4, 7, 2, nullptr},  // level: nothing to divide by
        {1, 1, 1, 1, 2, nullptr},
    };
    for (const auto& c : cases) {
        LINE l{};
        l.x1 = c.x1, l.y1 = c.y1, l.x2 = c.x2, l.y2 = c.y2;
        std::string text;
        SCOPED_TRACE(c.y2);
        ASSERT_EQ(slope_shape::GradientText(l, c.decimals, &text), c.text != nullptr);
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text);
        }
    }
}

// ---- The rows file ----

class SlopeFileTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = listcommon::testing::TestFolder("slope_file"); }
    std::string File(const std::string& bytes) {
        const std::string path = folder_ + "/slope.dat";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    static std::string Head(int32_t cut, int32_t count) {
        std::string b(8, '\0');
        std::memcpy(&b[0], &cut, 4);
        std::memcpy(&b[4], &count, 4);
        return b;
    }
    static std::string Field(const std::string& text) {
        std::string f = text;
        f.resize(slope_shape::kTextField, '\0');
        return f;
    }
    std::string folder_;
};

TEST_F(SlopeFileTest, RowsComeBackAsWritten) {
    const std::string path = folder_ + "/rows.dat";
    ASSERT_TRUE(slope_shape::Write(path, TwoRows(false)));
    EXPECT_EQ(std::filesystem::file_size(path), 8u + 2 * 300);
    HandOver back;
    std::string reason;
    ASSERT_TRUE(slope_shape::Read(path, &back, &reason)) << reason;
    EXPECT_FALSE(back.cut);
    ASSERT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.rows[0].gradient, "1.5");
    EXPECT_EQ(back.rows[1].height, "3");
    EXPECT_EQ(back.rows[1].berm, "0");
}

TEST_F(SlopeFileTest, TheWriterRefusesWhatTheFileCannotHold) {
    HandOver many{true, std::vector<RowTexts>(slope_shape::kMaxRows + 1, RowTexts{"1", "1", "1"})};
    EXPECT_FALSE(slope_shape::Write(folder_ + "/many.dat", many));
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/many.dat"));
    HandOver longText{true, {{std::string(100, '1'), "1", "1"}}};
    EXPECT_FALSE(slope_shape::Write(folder_ + "/long.dat", longText));
    // Fifty rows are the most, and a text of 99 bytes fits.
    many.rows.pop_back();
    many.rows[0].height = std::string(99, '1');
    EXPECT_TRUE(slope_shape::Write(folder_ + "/fifty.dat", many));
}

TEST_F(SlopeFileTest, ADamagedFileIsRefusedWithItsReason) {
    const std::string row = Field("2") + Field("1.5") + Field("1");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"head cut short", Head(1, 1).substr(0, 6)},
        {"a row missing", Head(1, 2) + row},
        {"a byte more", Head(1, 1) + row + "x"},
        {"a negative count", Head(1, -1)},
        {"51 rows", Head(1, 51) + [&] {
             std::string r;
             for (int i = 0; i < 51; ++i) r += row;
             return r;
         }()},
        {"a text without its zero", Head(1, 1) + std::string(100, '7') + Field("1") + Field("1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HandOver out{false, {{"kept", "", ""}}};
        std::string reason;
        EXPECT_FALSE(slope_shape::Read(File(c.bytes), &out, &reason));
        EXPECT_FALSE(reason.empty());
        ASSERT_EQ(out.rows.size(), 1u);
        EXPECT_EQ(out.rows[0].height, "kept");
    }
    HandOver out;
    std::string reason;
    EXPECT_FALSE(slope_shape::Read(folder_, &out, &reason)) << "a folder in the file's place";
    EXPECT_FALSE(slope_shape::Read(folder_ + "/missing.dat", &out, &reason));
}

// ---- The module ----

class SlopeCommandTest : public CommandSurfaceTest {
protected:
    SlopeCommandTest() : CommandSurfaceTest(0x5e61, "/home/user/slope.zem") {}
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        module = BindModule<C>();
        SlopeHooks().prepare_rows = [this] { ++prepared; };
        SlopeHooks().show_rows = [this](int mode) { shown.push_back(mode); };
        SlopeHooks().prepare_text = [this] { ++prepared; };
        SlopeHooks().show_text = [this](int mode) { shown.push_back(100 + mode); };
        SetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
            told.push_back(text != nullptr ? text : "");
            return IDOK;
        });
    }
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        CommandSurfaceTest::TearDown();
        ResetSlopeHooks();
        civil_work::Remove(slope_shape::Path());
    }
    // The rows handed over as dialog 437 hands them.
    int HandRows(const HandOver& rows) {
        EXPECT_TRUE(slope_shape::Write(slope_shape::Path(), rows));
        const std::string path = slope_shape::Path();
        return SendRecord(C::kSlope, 902, path.c_str(), path.size() + 1);
    }
    int HandText(double height, double width, int decimals, const char* font = "") {
        SlopeTextParameters p{};
        p.height = height;
        p.width = width;
        p.decimals = decimals;
        std::snprintf(p.font, sizeof p.font, "%s", font);
        return SendRecord(C::kSlopeValue, 902, &p, sizeof p);
    }
    // A window point of base point (x, y) in group 0 (rate 1).
    static POINT W(double x, double y) {
        return POINT{static_cast<int>(std::lround(x + 210)), static_cast<int>(std::lround(148.5 - y))};
    }
    static int32_t Texts() { return CSingleList::data.pos.count[4]; }
    std::vector<LINE> StoredLines() {
        std::vector<LINE> lines;
        for (int32_t i = 0; i < Lines(); ++i) lines.push_back(StoredLine(i));
        return lines;
    }

    int prepared = 0;
    std::vector<int> shown;
    std::vector<std::string> told;
};

// Rows of 2 cm: the shape fits the fixture's window.
HandOver SmallRows(bool cut) { return HandOver{cut, {{"0.02", "1.5", "0.01"}, {"0.03", "0.5", "0"}}}; }

TEST_F(SlopeCommandTest, TheThreeCommandsStartWithTheirDialogsAndGuides) {
    ASSERT_EQ(module.start(C::kSlope), 1);
    EXPECT_EQ(+CWorkList::data.mode, C::kSlope);
    EXPECT_EQ(Guide(), "パラメータを入力し「ＯＫ」ボタンを押して下さい。");
    EXPECT_EQ(shown, (std::vector<int>{1}));
    MoveClick(300, 300);
    EXPECT_EQ(shown, (std::vector<int>{1, 1})) << "a click before OK shows the rows again";

    ASSERT_EQ(module.start(C::kSlopeValue), 1);
    EXPECT_EQ(shown.back(), 101);
    EXPECT_EQ(prepared, 2);
    ASSERT_EQ(HandText(3, 3, 2), 1);
    EXPECT_EQ(Guide(), "マウスカーソルを移動し、左クリックで任意の線分を選択して下さい。");

    // 1021 takes the pen and the mode; nothing else reaches it.
    shown.clear();
    ASSERT_EQ(module.start(C::kSlopePen), 1);
    EXPECT_EQ(+CWorkList::data.mode, C::kSlopePen);
    EXPECT_TRUE(shown.empty());
    HandRows(TwoRows(true));
    MoveClick(200, 200);
    EXPECT_EQ(C::Step(), C::kStepParameters);
    EXPECT_TRUE(C::Feedback().Empty());
    EXPECT_EQ(Lines(), 0);
    for (int id : {1018, 1022, 1042}) EXPECT_EQ(module.start(id), 0) << id;
}

// The shape follows the cursor by its reference, a click fixes it, the
// cursor's side turns it and the next click commits its lines as one undo
// step; the pen the user had comes back at Esc.
TEST_F(SlopeCommandTest, ACutSlopeIsPlacedTurnedAndCommittedAsOneStep) {
    CPenSpec::hfig.colour = 0x00ff00;
    ASSERT_EQ(module.start(C::kSlope), 1);
    ASSERT_EQ(HandRows(SmallRows(true)), 1);
    EXPECT_EQ(C::Step(), C::kStepPlace);
    EXPECT_EQ(Guide(), "マウスカーソルを移動し任意の位置で左クリックして下さい。");
    const POINT at = W(10, 20);
    Move(at.x + 5, at.y);
    EXPECT_EQ(C::Feedback().Count(CFeedback::kBand), 3);
    MoveClick(at.x, at.y);
    ASSERT_EQ(C::Step(), C::kStepTurn);
    const DPT r = C::Reference();
    EXPECT_NEAR(r.x, B(at.x, at.y).x, 1e-9);
    EXPECT_NEAR(r.y, B(at.x, at.y).y, 1e-9);
    const double x = r.x, y = r.y;
    EXPECT_EQ(Guide(), "マウスカーソルの移動で方向を決め、左クリックで配置して下さい。");

    // Left of the reference: mirrored, rising to the left.
    Move(at.x - 30, at.y);
    const double h1 = static_cast<float>(0.02) * 1000.0, h2 = static_cast<float>(0.03) * 1000.0;
    const double r1 = static_cast<float>(1.5) * h1, b1 = static_cast<float>(0.01) * 1000.0;
    const double r2 = static_cast<float>(0.5) * h2;
    ExpectLines(C::Shown(), {{x, y, x - r1, y + h1},
                             {x - r1, y + h1, x - r1 - b1, y + h1},
                             {x - r1 - b1, y + h1, x - r1 - b1 - r2, y + h1 + h2}});
    // Right of it (or straight above): as built.
    Move(at.x, at.y - 40);
    ExpectLines(C::Shown(), {{x, y, x + r1, y + h1},
                             {x + r1, y + h1, x + r1 + b1, y + h1},
                             {x + r1 + b1, y + h1, x + r1 + b1 + r2, y + h1 + h2}});
    Move(at.x - 30, at.y);
    MoveClick(at.x - 30, at.y);
    EXPECT_EQ(C::Step(), C::kStepParameters);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    const std::vector<LINE> committed = StoredLines();
    ExpectLines(committed, {{x, y, x - r1, y + h1},
                            {x - r1, y + h1, x - r1 - b1, y + h1},
                            {x - r1 - b1, y + h1, x - r1 - b1 - r2, y + h1 + h2}});
    for (const LINE& l : committed) EXPECT_NE(+l.header.id, 0);
    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Lines(), 0);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Lines(), 3);
    }
    // The next slope needs its rows again; Esc gives the pen back.
    MoveClick(300, 300);
    EXPECT_EQ(shown.back(), 1);
    CPenSpec::hfig.colour = 0x0000ff;
    ASSERT_EQ(module.release(), 1);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x00ff00);
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

// A fill slope hangs from its top: left of the reference it descends to
// the left as built, right of it mirrored.
TEST_F(SlopeCommandTest, AFillSlopeHangsFromItsTop) {
    ASSERT_EQ(module.start(C::kSlope), 1);
    ASSERT_EQ(HandRows(HandOver{false, {{"0.02", "1", "0"}}}), 1);
    const POINT at = W(50, 40);
    MoveClick(at.x, at.y);
    const DPT r = B(at.x, at.y);
    const double h = static_cast<float>(0.02) * 1000.0;
    Move(at.x - 20, at.y);
    ExpectLines(C::Shown(), {{r.x - h, r.y - h, r.x, r.y}});
    Move(at.x + 20, at.y);
    ExpectLines(C::Shown(), {{r.x + h, r.y - h, r.x, r.y}});
}

// Esc, a right click and a repaint leave nothing inverted and record
// nothing; an empty table places nothing and commits nothing.
TEST_F(SlopeCommandTest, NothingIsLeftOnTheScreenAndNothingIsRecordedWhenGivenUp) {
    for (int ending = 0; ending < 3; ++ending) {
        SCOPED_TRACE(ending);
        ASSERT_EQ(module.start(C::kSlope), 1);
        ASSERT_EQ(HandRows(SmallRows(true)), 1);
        Move(200, 100);
        if (ending == 1) MoveClick(200, 100), Move(150, 100);
        if (ending == 2) {
            surface.Clear();
            CClientDC dc(0x5e61);
            module.redraw(&dc);
        }
        ending == 0 ? module.release() : (ending == 1 ? (RightClick(150, 100), 1) : module.cancel());
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_TRUE(C::Feedback().Empty());
        EXPECT_EQ(C::Step(), C::kStepParameters);
        EXPECT_EQ(CUndoStack::UndoSteps(), 0);
        EXPECT_EQ(Lines(), 0);
    }
    ASSERT_EQ(module.start(C::kSlope), 1);
    ASSERT_EQ(HandRows(HandOver{true, {}}), 1);
    MoveClick(200, 100);
    MoveClick(150, 100);
    EXPECT_EQ(C::Step(), C::kStepParameters);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// A rows file that cannot be read or a row that is no number is named,
// and the command still waits for its rows.
TEST_F(SlopeCommandTest, RowsThatCannotBeBuiltAreNamed) {
    ASSERT_EQ(module.start(C::kSlope), 1);
    // A folder in the file's place (another case may have left the file).
    std::filesystem::remove_all(slope_shape::Path());
    std::filesystem::create_directories(slope_shape::Path());
    const std::string path = slope_shape::Path();
    SendRecord(C::kSlope, 902, path.c_str(), path.size() + 1);
    std::filesystem::remove_all(slope_shape::Path());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(slope_shape::Path()), std::string::npos);
    HandOver bad = SmallRows(true);
    bad.rows[1].berm = "x";
    HandRows(bad);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].find("2 行目"), std::string::npos);
    EXPECT_EQ(C::Step(), C::kStepParameters);
}

// 1020: the line under the cursor is marked, a click picks it and the
// gradient text slides along it on the cursor's side; a click commits the
// text, one undo step.
TEST_F(SlopeCommandTest, TheGradientTextIsLaidAlongThePickedLine) {
    pick.Store(std::vector<LINE>{Ln(0, 0, 0, 30, 20), Ln(0, -60, 50, -20, 50)});
    pick.GetDataFromList();
    ASSERT_EQ(module.start(C::kSlopeValue), 1);
    ASSERT_EQ(HandText(4, 3, 2), 1);
    const POINT mid = W(15, 10);
    Move(mid.x, mid.y);
    EXPECT_EQ(C::Feedback().Count(CFeedback::kKept), 1) << "the hover mark";
    EXPECT_NEAR(C::PickedLine().x2, 30, 1e-9);
    Move(700, 500);
    EXPECT_TRUE(C::Feedback().Empty());
    // A level line has no gradient: a beep, still picking.
    const POINT level = W(-40, 50);
    MoveClick(level.x, level.y);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(C::Step(), C::kStepPickLine);
    // Empty space is no pick.
    MoveClick(700, 500);
    EXPECT_EQ(C::Step(), C::kStepPickLine);

    MoveClick(mid.x, mid.y);
    ASSERT_EQ(C::Step(), C::kStepPlaceText);
    EXPECT_EQ(Guide(), "マウスカーソルを移動し、左クリックで文字の配置を行って下さい。");
    EXPECT_EQ(std::string(C::ValueText().text), "1:1.50");
    // Above the line, nearer its end: the box rides there.
    const POINT above = W(25, 25);
    Move(above.x, above.y);
    EXPECT_EQ(C::Feedback().Count(CFeedback::kBand), 4);
    MoveClick(above.x, above.y);
    EXPECT_EQ(C::Step(), C::kStepParameters);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_TRUE(C::Feedback().Empty());
    ASSERT_EQ(Texts(), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    struct Probe : CDrawData {
        using CSingleList::GetWord;
    } probe;
    S_WORD w{};
    ASSERT_EQ(probe.GetWord(0, &w), 1);
    EXPECT_EQ(std::string(w.text), "1:1.50");
    EXPECT_NEAR(w.height, 4, 1e-9);
    EXPECT_NEAR(w.width, 3, 1e-9);
    EXPECT_NEAR(w.angle, std::atan2(20.0, 30.0), 1e-9);
    // Its centre lies above the line, beyond the line's middle towards the
    // cursor's foot on it.
    const double cx = (w.c1.x + w.c3.x) / 2, cy = (w.c1.y + w.c3.y) / 2;
    const double along = (cx * 30 + cy * 20) / std::hypot(30.0, 20.0);
    const double across = (-cx * 20 + cy * 30) / std::hypot(30.0, 20.0);
    EXPECT_GT(along, std::hypot(15.0, 10.0));
    EXPECT_GT(across, 0);
    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Texts(), 0);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Texts(), 1);
    }
}

TEST_F(SlopeCommandTest, ARightClickWhilePlacingTheTextTakesEverythingOff) {
    pick.Store(std::vector<LINE>{Ln(0, 0, 0, 30, 20)});
    pick.GetDataFromList();
    ASSERT_EQ(module.start(C::kSlopeValue), 1);
    ASSERT_EQ(HandText(3, 3, 1), 1);
    const POINT mid = W(15, 10);
    MoveClick(mid.x, mid.y);
    Move(mid.x - 10, mid.y - 10);
    EXPECT_FALSE(surface.XorLeft().empty());
    RightClick(mid.x - 10, mid.y - 10);
    EXPECT_EQ(C::Step(), C::kStepParameters);
    EXPECT_TRUE(C::Feedback().Empty());
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(Texts(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// Sizes that are not above 0 or decimals past sixteen beep; the command
// waits for its parameters.
TEST_F(SlopeCommandTest, TextParametersTheDialogWouldNotSendBeep) {
    ASSERT_EQ(module.start(C::kSlopeValue), 1);
    const struct {
        double height, width;
        int decimals;
    } cases[] = {{0, 3, 2}, {3, -1, 2}, {std::nan(""), 3, 2}, {3, INFINITY, 2}, {3, 3, -1}, {3, 3, 17}};
    int beeps = 0;
    for (const auto& c : cases) {
        HandText(c.height, c.width, c.decimals);
        EXPECT_EQ(Beeps(), ++beeps);
        EXPECT_EQ(C::Step(), C::kStepParameters);
    }
}

}  // namespace slope_command_test
