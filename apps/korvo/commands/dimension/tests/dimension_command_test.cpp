// The linear dimension command (500-502) driven through the module's
// binding on a recording surface: chains picked on line ends, dimensioned
// in 直列, 並列 and 直列合計, the records committed with their lines, values
// and tolerance texts, each its own undo step; the menu's greying and kind
// switch, the groups a dimension lies in, the refusals, the pen hook, and
// every rubber band and mark taken off by a reset, also after a repaint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dimension/tests/dim_test_support.h"
#include "dimension/dimension_command.h"
#include "dimension/dimension_command_register.h"
#include "mode_dispatcher.h"
#include "measureset/measureset.h"
#include "PenSpec/PenSpec.h"
#include "shared/tests/command_surface_fixture.h"
#include "UndoStack/UndoStack.h"

namespace dimension_command_test {

namespace {

// Plays whole sessions against the command: start, the dialog's decision, clicks on line ends, a
// series chosen from the menu, one click for the dimension lines and one for the texts, after
// which the stored records are read. Hooks stand in for the dialog, the menu and the other
// dimension commands and note what they were asked. The recording surface keeps what was drawn in
// XOR and not yet taken off, so an empty XorLeft means a clean screen. The command's state, the
// records and the pen are static and outlast a test, which is why the fixture releases the module
// and puts them back.
constexpr HWND kWindow = 0x5e31;

// The window points of the chain's ends: base y 0.5 (window 148), base x
// -100, 0, 50 and 130.
constexpr int kY = 148;
// A window x less 210 is the base x, and 148.5 less a window y is the base y, so a click at (200,
// 100) is (-10, 48.5). The segments are 100, 50 and 80 long; being unlike, a value text tells
// which segment it measures.
constexpr int kX[4] = {110, 210, 260, 340};

using dim_test::CommandParams;
using dim_test::SameRecords;
using dim_test::StoredRecords;

// One opening of the right-button menu as the popup hook received it. The greyed items are
// compared as a list, so their order counts too.
struct Menu {
    std::vector<unsigned> greyed;
    unsigned checked;
};

// Sets up a drawing with three lines end to end, hooks that record their calls, and a freshly
// bound module. Tests reach the command only through the module's functions and simulated mouse
// events, and read its state through the command's static getters.
class DimensionCommandTest : public CommandSurfaceTest {
protected:
    DimensionCommandTest() : CommandSurfaceTest(kWindow, "/home/user/dimensions.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetDimensionHooks();
        DimensionHooks().open_dialog = [this](int id) { opened.push_back(id); };
        DimensionHooks().show_dialog = [this](int show) { shown.push_back(show); };
        // The hook chooses nothing; a test that wants a menu item calls on_popup with its number
        // instead.
        DimensionHooks().popup = [this](int, int, const std::vector<unsigned>& greyed, unsigned checked) {
            menus.push_back({greyed, checked});
            return 1;
        };
        DimensionHooks().start_dimension = [this](int id) { started.push_back(id); };
        CZemInfo::b_snap.end = 1;
        CZemInfo::msr_pos = 1;
        // The pen count is emptied for the test and handed back in TearDown. The colour and layer
        // set in hfig just below are the ones the tests then look for in the stored figures.
        saved_pens_ = CPenSpec::_pen.count;
        CPenSpec::_pen.count = 0;
        CPenSpec::hfig.colour = 0x0000ff;
        CPenSpec::hfig.layer = 1;
        // The chain's lines, end to end, as the store and display list hold them.
        std::vector<LINE> lines;
        for (int i = 0; i + 1 < 4; ++i) {
            const DPT a = B(kX[i], kY), b = B(kX[i + 1], kY);
            lines.push_back(Ln(0, a.x, a.y, b.x, b.y));
        }
        pick.Store(lines);
        pick.GetDataFromList();
        module = BindModule<CDimensionCommand>();
    }
    void TearDown() override {
        // The module ends while the hooks are still in place, since ending may call them; they
        // hold this fixture's address and so have to be reset before it is gone.
        module.release();
        ResetDimensionHooks();
        CMeasureList().FreeMemory();
        CPenSpec::_pen.count = saved_pens_;
        CommandSurfaceTest::TearDown();
        ClearUiRecord();
    }

    // Sends what the dialog would send on its decide button: code 902 with the block, the
    // tolerance and the font's name as one payload. The result is the command's answer to the
    // message.
    int Decide(int id, B_MEASURE b = CommandParams(), TOLERANCE tolerance = {}) {
        const dim_test::Decision decision(b, tolerance, "MS Gothic");
        return SendRecord(id, 902, decision.payload, sizeof decision.payload);
    }
    // Brings the command to the point where clicks are taken. A failed ASSERT in here leaves only
    // this helper; the test that called it runs on.
    void Begin(int id, B_MEASURE b = CommandParams(), TOLERANCE tolerance = {}) {
        ASSERT_EQ(module.start(id), 1);
        ASSERT_EQ(Decide(id, b, tolerance), 1);
    }
    // Always begins at the chain's first point; n points give n - 1 segments.
    void PickChain(int points) {
        for (int i = 0; i < points; ++i) MoveClick(kX[i], kY);
    }
    // The dimension lines placed at window point (x, y), the texts at (tx, ty).
    void Place(int x, int y, int tx, int ty) {
        MoveClick(x, y);
        MoveClick(tx, ty);
    }
    // Only for an index below CMeasureList::No, so the tests assert the count before they read a
    // record.
    static const MEASURE& Record(int i) { return CMeasureList::data[i]; }
    // Equal but for the ids the list gives every figure.
    static bool SameLine(LINE a, LINE b) {
        // Both lines came in by value, so the stored ones keep their ids.
        a.header.id = b.header.id = 0;
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    static std::string Text(int record, int t) { return Record(record).texts[t].text; }
    // Imitates a paint of the window: what was on the surface is gone, the drawing is flagged as
    // repainted, and the command is asked to draw its own part again.
    void Repaint() {
        surface.Clear();
        CZemInfo::f_dsp.repainted = 1;
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }

    std::vector<int> opened, shown, started;
    std::vector<Menu> menus;

private:
    int32_t saved_pens_ = 0;
};

// Takes a copy of each point first, so an argument is evaluated once and the checks never refer
// into a record. The do-while makes it a single statement, and the expression's text goes into the
// failure message.
#define EXPECT_POINT_NEAR(got, want, tolerance)          \
    do {                                                  \
        const DPT got_ = (got);                           \
        const DPT want_ = (want);                         \
        EXPECT_NEAR(got_.x, want_.x, tolerance) << #got; \
        EXPECT_NEAR(got_.y, want_.y, tolerance) << #got; \
    } while (0)

TEST_F(DimensionCommandTest, NothingIsPickedBeforeTheParametersAreDecided) {
    ASSERT_EQ(module.start(500), 1);
    EXPECT_EQ(opened, std::vector<int>{500});
    EXPECT_EQ(Guide(), "データを入力後「決定」を押してください。");
    // A click before the decision is answered with a beep and by bringing the dialog back up; no
    // point is taken.
    MoveClick(kX[0], kY);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(CDimensionCommand::Segments(), 0);
    ASSERT_EQ(Decide(500), 1);
    EXPECT_EQ(Guide(), "補助線の引き出し位置を指定してください。");
    PickChain(2);
    EXPECT_EQ(CDimensionCommand::Segments(), 1);
    EXPECT_EQ(Guide(), "位置の指定が終了したら右ボタンから「並列」、「直列」、「直列合計」のいずれかを選択してください。");
    // パラメータ変更 asks for 決定 again; the chain stays.
    ASSERT_EQ(module.on_popup(562), 1);
    // The command waits for a decision again, so this click beeps for the second time and the
    // chain stays at one segment. The same click after Decide below extends it to two.
    MoveClick(kX[2], kY);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(CDimensionCommand::Segments(), 1);
    ASSERT_EQ(Decide(500), 1);
    MoveClick(kX[2], kY);
    EXPECT_EQ(CDimensionCommand::Segments(), 2);
}

TEST_F(DimensionCommandTest, ASeriesOfHorizontalDimensionsLinesUpAtTheCursorAndCommitsOneRecordEach) {
    Begin(501);
    PickChain(3);
    ASSERT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(Guide(), "寸法線の位置指定を行ってください。");
    MoveClick(200, 100);  // 48 above the chain
    EXPECT_EQ(Guide(), "文字の位置指定を行ってください。");
    // Placing the lines stores nothing yet; the records come with the text's click, both at once
    // for the two segments.
    EXPECT_EQ(CMeasureList::No, 0);
    MoveClick(200, 90);
    ASSERT_EQ(CMeasureList::No, 2);
    const char* values[2] = {"100", "50"};
    const double ends[3] = {-100, 0, 50};
    for (int e = 0; e < 2; ++e) {
        const MEASURE& m = Record(e);
        EXPECT_EQ(+m.kind, 501);
        EXPECT_EQ(Text(e, 0), values[e]);
        EXPECT_EQ(+m.text_count, 1);
        EXPECT_POINT_NEAR(m.def_points[0], (DPT{ends[e], 0.5}), 1e-9);
        EXPECT_POINT_NEAR(m.def_points[1], (DPT{ends[e + 1], 0.5}), 1e-9);
        const LINE d = m.lines[0];
        EXPECT_NEAR(d.y1, 48.5, 1e-9);
        EXPECT_NEAR(d.y2, 48.5, 1e-9);
        EXPECT_NEAR(d.x1, ends[e], 1e-9);
        EXPECT_NEAR(d.x2, ends[e + 1], 1e-9);
        EXPECT_TRUE(SameLine(m.lines[3], m.lines[0])) << "line 3 copies the dimension line";
        // The extension lines: a gap of 2 above the point, 3 past the line.
        const LINE x2 = m.lines[2];
        // The point lies at y 0.5 and the dimension line at 48.5, so the line runs from 0.5 + 2 to
        // 48.5 + 3.
        EXPECT_NEAR(x2.y1, 2.5, 1e-9);
        EXPECT_NEAR(x2.y2, 51.5, 1e-9);
        EXPECT_EQ(+m.lines[0].header.layer, 1);
        EXPECT_EQ(+m.lines[0].header.colour, 0x0000ff);
        EXPECT_EQ(+m.texts[0].header.colour, 0x0000ff);
        EXPECT_GT(+m.line_count, 4) << "arrowheads";
        // The text's centre lies above the dimension line.
        EXPECT_GT(+m.def_points[4].y, 48.5);
    }
    EXPECT_TRUE(SameLine(Record(1).lines[1], Record(0).lines[2]))
        << "a chain's second dimension starts on the first one's extension line";
    // The next click begins a new chain.
    EXPECT_EQ(CDimensionCommand::Step(), 1);
    EXPECT_EQ(CDimensionCommand::Segments(), 0);
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(DimensionCommandTest, ParallelDimensionsWithFixedLengthsStackFromTheFirstPoint) {
    B_MEASURE b = CommandParams();
    b.ext_len_on = 1;
    Begin(501, b);
    PickChain(4);
    ASSERT_EQ(module.on_popup(563), 1);
    // From the chain's y of 0.5 the first line lies dist1 + ext_len1 = 10 up, and each next one
    // ext_len2 = 7 further. The clicks at window y 60, which is 88.5 in the base, have no say in
    // the height because the lengths are fixed.
    const double heights[3] = {10.5, 17.5, 24.5};
    const double ends[3] = {0, 50, 130};
    const char* values[3] = {"100", "150", "230"};
    for (int e = 0; e < 3; ++e) {
        EXPECT_EQ(CDimensionCommand::CurrentSegment(), e);
        // In 並列 each dimension is placed by its own pair of clicks and stored before the next
        // begins, so the count grows by one a round and the current segment moves along. All start
        // at -100, which makes the values 100, 100 + 50 and 150 + 80.
        Place(300, 60, 300, 40);
        ASSERT_EQ(CMeasureList::No, e + 1);
        const LINE d = Record(e).lines[0];
        EXPECT_NEAR(d.y1, heights[e], 1e-9) << e;
        EXPECT_NEAR(d.y2, heights[e], 1e-9) << e;
        EXPECT_NEAR(d.x1, -100, 1e-9) << e;
        EXPECT_NEAR(d.x2, ends[e], 1e-9) << e;
        EXPECT_EQ(Text(e, 0), values[e]);
    }
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(CDimensionCommand::Segments(), 0);
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(DimensionCommandTest, ASeriesWithItsTotalGivesOneRecordMoreSpanningTheChainWithoutAGap) {
    B_MEASURE b = CommandParams();
    b.ext_len_on = 1;
    Begin(500, b);
    PickChain(4);
    ASSERT_EQ(module.on_popup(565), 1);
    Place(200, 100, 200, 90);
    ASSERT_EQ(CMeasureList::No, 3);
    EXPECT_EQ(+CZemInfo::ms.state, 1) << "the total is placed at once";
    for (int e = 0; e < 3; ++e) EXPECT_NEAR(Record(e).lines[0].y1, 10.5, 1e-9);
    // The total needs a second pair of clicks, without a new choice from the menu. It spans from
    // the first record's start to the last one's end, hence the value 230.
    Place(200, 60, 200, 50);
    ASSERT_EQ(CMeasureList::No, 4);
    const MEASURE& total = Record(3);
    EXPECT_EQ(+total.gap, 0);
    EXPECT_EQ(Text(3, 0), "230");
    const LINE d = total.lines[0];
    EXPECT_NEAR(d.x1, Record(0).lines[0].x1, 1e-9);
    EXPECT_NEAR(d.x2, Record(2).lines[0].x2, 1e-9);
    EXPECT_NEAR(d.y1, 10.5 + 7, 1e-9) << "ext_len2 beyond the chain's lines";
    // The gap of 0 belongs to the total alone; the chain's records keep their 2.
    for (int e = 0; e < 3; ++e) EXPECT_EQ(+Record(e).gap, 2);
    EXPECT_EQ(CDimensionCommand::Segments(), 0);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(DimensionCommandTest, ToleranceTextsFollowTheValue) {
    struct Case {
        const char* what;
        uint8_t flag;
        const char* upper;
        const char* lower;
        std::vector<std::string> texts;
        double second_height;
    };
    // The second and third case both carry flag 1, yet only like texts are joined under one "±";
    // unlike ones come out as two signed texts. A joined text has the value's full height of 5, a
    // pair has half of it, 2.5.
    const Case cases[] = {
        {"off", 0, "0.01", "0.01", {"100"}, 0},
        {"equal texts", 1, "0.01", "0.01", {"100", "±0.01"}, 5},
        {"different texts, signed where not", 1, "+0.02", "0.01", {"100", "+0.02", "-0.01"}, 2.5},
        {"signs kept", 2, "-0.01", "+0.03", {"100", "-0.01", "+0.03"}, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that record 0 is the one this case makes.
        CMeasureList().FreeMemory();
        TOLERANCE t{};
        t.flag = c.flag;
        std::strcpy(t.upper, c.upper);
        std::strcpy(t.lower, c.lower);
        Begin(500, CommandParams(), t);
        PickChain(2);
        ASSERT_EQ(module.on_popup(564), 1);
        Place(160, 100, 160, 90);
        ASSERT_EQ(CMeasureList::No, 1);
        const MEASURE& m = Record(0);
        ASSERT_EQ(+m.text_count, c.texts.size());
        for (size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(Text(0, static_cast<int>(i)), c.texts[i]);
        // With the tolerance off there is no second text whose height could be compared.
        if (c.texts.size() > 1) {
            EXPECT_DOUBLE_EQ(+m.texts[1].height, c.second_height);
        }
        module.release();
    }
}

TEST_F(DimensionCommandTest, ASingleDimensionsTextBeyondAnEndGetsTheLineExtendedUnderIt) {
    Begin(500);
    PickChain(2);
    ASSERT_EQ(module.on_popup(564), 1);
    MoveClick(160, 100);
    // The text 60 right of the dimension line's end.
    MoveClick(270, 95);
    ASSERT_EQ(CMeasureList::No, 1);
    const MEASURE& m = Record(0);
    const LINE under = m.lines[3];
    EXPECT_NEAR(under.x1, -100, 1e-9) << "from the farther end";
    EXPECT_GT(+under.x2, 60) << "past the foot";
    EXPECT_NEAR(under.y2, 48.5, 1e-9);
    EXPECT_GT(+m.def_points[4].x, 55) << "the texts sit at the cursor's foot";
    // Between the ends the line under the text is the dimension line.
    CMeasureList().FreeMemory();
    // No new start or decision is needed: after a commit the parameters still hold and the next
    // click begins a chain.
    PickChain(2);
    ASSERT_EQ(module.on_popup(564), 1);
    Place(160, 100, 160, 95);
    EXPECT_TRUE(SameLine(Record(0).lines[3], Record(0).lines[0]));
}

TEST_F(DimensionCommandTest, EachCommitUndoneAndRedoneTwiceEqualsTheDrawingBefore) {
    Begin(501);
    PickChain(3);
    ASSERT_EQ(module.on_popup(564), 1);
    Place(200, 100, 200, 90);
    ASSERT_EQ(CMeasureList::No, 2);
    // Both vectors hold copies taken before the first undo, so they do not change with the list
    // they are compared to.
    const std::vector<MEASURE> one = {Record(0)};
    const std::vector<MEASURE> both = StoredRecords();
    for (int round = 0; round < 2; ++round) {
        CUndoStack undo;
        // One click stored two dimensions, but each is a step of its own: the first undo removes
        // only the second, the next one empties the list. The second round shows that a redo
        // leaves a history that can be undone again.
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_TRUE(SameRecords(StoredRecords(), one)) << round;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CMeasureList::No, 0) << round;
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_TRUE(SameRecords(StoredRecords(), one)) << round;
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_TRUE(SameRecords(StoredRecords(), both)) << round;
    }
}

TEST_F(DimensionCommandTest, AResetTakesEveryRubberBandAndMarkOffAlsoAfterARepaint) {
    struct Case {
        const char* what;
        int clicks;  // 1 the lines placed, 2 the texts placed too
        bool repaint;
        unsigned reset;  // 560 reset, 0 Esc
    };
    const Case cases[] = {
        {"picking, reset", -1, false, 560},
        {"placing lines, Esc", 0, false, 0},
        {"placing lines after a repaint, reset", 0, true, 560},
        {"placing texts, reset", 1, false, 560},
        {"placing texts after a repaint, Esc", 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin(500);
        PickChain(3);
        // At -1 the test stays in picking; 0 chooses the series, so the lines hang on the cursor;
        // 1 also clicks them down, so the texts hang on it.
        if (c.clicks >= 0) {
            ASSERT_EQ(module.on_popup(564), 1);
            Move(200, 100);
            if (c.clicks >= 1) MoveClick(200, 100);
        }
        if (c.repaint) Repaint();
        // XOR drawing takes a band off by drawing it a second time. After a repaint the old band
        // is no longer there, so a move that still tried to remove it would put it on the screen
        // instead.
        Move(205, 95);
        // Makes sure something is on the screen, as the check after the reset would otherwise pass
        // without having tested anything.
        EXPECT_FALSE(surface.XorLeft().empty());
        if (c.reset == 560) {
            ASSERT_EQ(module.on_popup(560), 1);
            EXPECT_EQ(CDimensionCommand::Step(), 1);
        } else {
            // Esc is played by the module's release, which ends the command altogether; the step
            // is therefore only asked for after a reset, which keeps the command running.
            module.release();
        }
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_EQ(CMeasureList::No, 0);
        EXPECT_EQ(CDimensionCommand::Segments(), 0);
        surface.Clear();
    }
}

// The drawing window's paint goes through the dispatcher, which counts the
// screen fresh only while a band of dimension lines is placed: a paint
// while the texts follow the cursor wiped their boxes without that. The
// next move must not draw the wiped boxes back, nor the end leave them.
TEST_F(DimensionCommandTest, APaintWhileTheCommandRunsLeavesNothingOfItBehind) {
    struct Case {
        const char* what;
        int clicks;  // -1 picking, 0 placing lines, 1 placing texts
    };
    const Case cases[] = {
        {"picking", -1},
        {"placing lines", 0},
        {"placing texts", 1},
    };
    // The dispatcher reaches a command through the registry, so the module has to be entered
    // there. The entry is removed at the end, because it would outlast the test.
    ASSERT_EQ(RegisterDimensionCommand(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin(500);
        PickChain(3);
        if (c.clicks >= 0) {
            ASSERT_EQ(module.on_popup(564), 1);
            Move(200, 100);
            if (c.clicks >= 1) MoveClick(200, 100);
        }
        Move(205, 95);
        ASSERT_FALSE(surface.XorLeft().empty());
        // The paint wipes the screen without the command knowing, and only then is the dispatcher
        // asked to redraw.
        surface.Clear();
        {
            CClientDC dc(kWindow);
            CModeDispatcher().Redraw(&dc);
        }
        Move(210, 90);
        Move(215, 85);
        // The amount shown is taken after two moves and compared after a third: a move takes off
        // just what the one before drew, so the amount must stay level. Boxes brought back by
        // mistake would also be left over at the release.
        const size_t shown = surface.XorLeft().size();
        Move(220, 80);
        EXPECT_EQ(surface.XorLeft().size(), shown) << "a move shows as much as the one before";
        module.release();
        EXPECT_TRUE(surface.XorLeft().empty());
        surface.Clear();
    }
    CModuleRegistry::Unregister("CDimensionCommand");
}

// Esc after the dimension lines are fixed and before the texts are placed
// ends the command without the dimension being made: only the text's click
// stores it. The fixed lines and heads, drawn but not stored, leave the
// screen with a repaint; what was committed before stays.
TEST_F(DimensionCommandTest, EscBeforeTheTextIsPlacedDropsTheDimensionAndPaintsItOff) {
    struct Case {
        const char* what;
        unsigned series;
        int points;
        int committed;  // dimensions made before the Esc
    };
    const Case cases[] = {
        {"直列, one segment", 564, 2, 0},
        {"直列, three segments", 564, 4, 0},
        {"並列, the first of two", 563, 3, 0},
        {"並列, the second of two", 563, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin(500);
        PickChain(c.points);
        ASSERT_EQ(module.on_popup(c.series), 1);
        // Commits the dimensions that are to survive, each placed 10 window units higher than the
        // one before.
        for (int k = 0; k < c.committed; ++k) Place(200, 100 - 10 * k, 200, 95 - 10 * k);
        ASSERT_EQ(CMeasureList::No, c.committed);
        const int steps = CUndoStack::UndoSteps();
        // This click fixes the next dimension's lines and leaves its texts on the cursor, the
        // state in which the Esc has to drop them.
        MoveClick(200, 60);
        ASSERT_TRUE(CDimensionCommand::TextPhase());
        Move(205, 55);
        // Cleared right before the Esc, so that the full repaint looked for below can only have
        // been asked for by the release.
        ClearWindowRequests();
        module.release();
        EXPECT_EQ(CMeasureList::No, c.committed);
        // The dropped dimension must leave no empty undo step either.
        EXPECT_EQ(CUndoStack::UndoSteps(), steps);
        EXPECT_EQ(+CWorkList::data.mode, 0);
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_TRUE(dim_test::PaintedAfresh(kWindow));
        // Nothing of the command is drawn by the repaint.
        surface.Clear();
        {
            CClientDC dc(kWindow);
            EXPECT_EQ(module.redraw(&dc), 1);
        }
        EXPECT_TRUE(surface.Log().empty());
        // The list and the undo history are static; both are emptied so that the next case counts
        // from zero again.
        CMeasureList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
    }
}

TEST_F(DimensionCommandTest, TheMenuOffersOnlyWhatTheChainAllows) {
    struct Case {
        const char* what;
        int points;
        int series;  // a series chosen before the menu
        std::vector<unsigned> greyed;
    };
    // Stepping back and 直列 need one segment, 並列 and 直列合計 need two. Once the lines are being
    // placed, the change of parameters is greyed as well.
    const Case cases[] = {
        {"no point", 0, 0, {561, 564, 563, 565}},
        {"one point", 1, 0, {561, 564, 563, 565}},
        {"one segment: only 直列", 2, 0, {563, 565}},
        {"two segments", 3, 0, {}},
        {"placing lines", 3, 564, {561, 562, 563, 564, 565}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin(501);
        PickChain(c.points);
        if (c.series != 0) {
            ASSERT_EQ(module.on_popup(c.series), 1);
        }
        menus.clear();
        RightClick(300, 300);
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_EQ(menus[0].greyed, c.greyed);
        // Item 567 stands for kind 501, the one running; 566 stands for 500.
        EXPECT_EQ(menus[0].checked, 567u);
        module.release();
    }
    // Series items that the chain does not allow do nothing.
    Begin(500);
    PickChain(2);
    // The call itself still returns 1, so the refusal shows only in the state: the step stays at 2
    // and no placing begins.
    ASSERT_EQ(module.on_popup(563), 1);
    ASSERT_EQ(module.on_popup(565), 1);
    EXPECT_EQ(CDimensionCommand::Step(), 2);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
}

TEST_F(DimensionCommandTest, SwitchingTheKindResetsTheChainAndKeepsTheParameters) {
    Begin(501);
    PickChain(2);
    ASSERT_EQ(module.on_popup(567), 1);
    EXPECT_EQ(CDimensionCommand::Segments(), 1) << "the kind running already: nothing";
    ASSERT_EQ(module.on_popup(566), 1);
    EXPECT_EQ(CDimensionCommand::Segments(), 0);
    EXPECT_EQ(CDimensionCommand::Kind(), 500);
    // The decision outlives the change of kind, so the dimension further down is made without the
    // dialog being answered again.
    EXPECT_TRUE(CDimensionCommand::Decided());
    EXPECT_TRUE(surface.XorLeft().empty());
    MoveClick(kX[0], kY);
    // The missed click between the two ends neither becomes a point nor breaks the chain off; the
    // next hit makes the first segment.
    MoveClick(233, 77);  // nothing to snap to: ignored
    EXPECT_EQ(CDimensionCommand::Segments(), 0);
    MoveClick(kX[1], kY);
    ASSERT_EQ(module.on_popup(564), 1);
    Place(160, 100, 160, 90);
    ASSERT_EQ(CMeasureList::No, 1);
    EXPECT_EQ(+Record(0).kind, 500);
    // The menu's other dimension kinds start after a reset.
    ASSERT_EQ(module.on_popup(570), 1);
    ASSERT_EQ(module.on_popup(572), 1);
    // Items 570 and 572 hand over to kinds 503 and 505 through the start hook, which here only
    // notes the number.
    EXPECT_EQ(started, (std::vector<int>{503, 505}));
}

TEST_F(DimensionCommandTest, RefusedPointsAndStepsBack) {
    Begin(500);
    PickChain(3);
    // A point of the chain again: silently refused.
    MoveClick(kX[1], kY);
    EXPECT_EQ(CDimensionCommand::Segments(), 2);
    EXPECT_EQ(Beeps(), 0);
    // Back one segment: the chain goes on from its start.
    ASSERT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(CDimensionCommand::Segments(), 1);
    // The step back removed the segment from 210 to 260, so the chain goes on from 210 and takes
    // the end at 340 instead.
    MoveClick(kX[3], kY);
    EXPECT_EQ(CDimensionCommand::Segments(), 2);
    ASSERT_EQ(module.on_popup(561), 1);
    ASSERT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(CDimensionCommand::Segments(), 0);
    Move(233, 77);  // the guide's sign off
    EXPECT_TRUE(surface.XorLeft().empty()) << "no segment left: no mark either";
    // With no segment left to take back, the command beeps, but it keeps the chain's first point:
    // the single click that follows makes a segment again.
    ASSERT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(Beeps(), 1);
    MoveClick(kX[2], kY);
    EXPECT_EQ(CDimensionCommand::Segments(), 1);
}

TEST_F(DimensionCommandTest, AChainHoldsThirtyNineSegments) {
    // Forty-one points, the ends of a row of lines.
    std::vector<LINE> lines;
    // Each line ends where the next begins, 9 window units on, and window y 250 is base y -101.5.
    for (int i = 0; i < 40; ++i) lines.push_back(Ln(0, B(20 + 9 * i, 250).x, -101.5, B(29 + 9 * i, 250).x, -101.5));
    pick.Store(lines);
    pick.GetDataFromList();
    Begin(500);
    for (int i = 0; i < 40; ++i) MoveClick(20 + 9 * i, 250);
    EXPECT_EQ(CDimensionCommand::Segments(), 39);
    EXPECT_EQ(Beeps(), 0);
    // Forty points made 39 segments without a beep. The forty-first also lies on a line end, so
    // only the limit can refuse it.
    MoveClick(20 + 9 * 40, 250);
    EXPECT_EQ(CDimensionCommand::Segments(), 39);
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(DimensionCommandTest, TheGroupOfTheSecondPointsFigureDecidesTheDimensionsGroup) {
    _TABLE* t = CZemInfo::_tbl;
    struct Case {
        const char* what;
        double scales[4][2];
        int group;  // of the dimension
        int groups_after;
    };
    // In the first case group 1 has equal scales and is taken. In the second it has 2 and 1, group
    // 0 has 1 and 2, so group 2 is the first that fits. In the third none of the four does, and a
    // group is appended with index 4.
    const Case cases[] = {
        {"equal scales: the figure's group", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, 1, 4},
        {"unequal: the first group with equal scales", {{1, 2}, {2, 1}, {0.5, 0.5}, {1, 1}}, 2, 4},
        {"none equal: a group appended", {{1, 2}, {2, 1}, {1, 3}, {3, 1}}, 4, 5},
    };
    const int16_t groups = t->head.groups;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int g = 0; g < 4; ++g) {
            t->group[g].scale_x = c.scales[g][0];
            t->group[g].scale_y = c.scales[g][1];
        }
        // The third case appends to the table, so the count is set back before each case and once
        // more after the loop.
        t->head.groups = groups;
        // The second point lies on a line of group 1.
        std::vector<LINE> lines = {Ln(0, B(kX[0], kY).x, 0.5, B(kX[1], kY).x, 0.5),
                                   Ln(1, B(kX[1], 200).x, B(0, 200).y, B(kX[2], 200).x, B(0, 200).y)};
        pick.Store(lines);
        pick.GetDataFromList();
        Begin(500);
        MoveClick(kX[0], kY);
        MoveClick(kX[2], 200);
        EXPECT_EQ(+CDimensionCommand::DimPen().group, c.group);
        EXPECT_EQ(+t->head.groups, c.groups_after);
        const double scale = t->group[c.group].scale_x;
        // The gap of 2 is stored divided by the scale of the group chosen: in the second case 2 /
        // 0.5 = 4.
        EXPECT_DOUBLE_EQ(CDimensionCommand::Parameters().dist1, 2 / scale);
        module.release();
    }
    t->head.groups = groups;
}

TEST_F(DimensionCommandTest, AGroupScaleThatCannotDivideIsRefused) {
    _TABLE* t = CZemInfo::_tbl;
    for (double scale : {0.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        SCOPED_TRACE(scale);
        // Clears the recorded user interface calls, so that each scale is checked for exactly one
        // beep of its own.
        ClearUiRecord();
        t->group[0].scale_x = t->group[0].scale_y = scale;
        ASSERT_EQ(module.start(500), 1);
        Decide(500);
        EXPECT_FALSE(CDimensionCommand::Decided());
        EXPECT_EQ(Beeps(), 1);
        module.release();
    }
    // The table is shared beyond this test, so group 0 gets its scale of 1 back.
    t->group[0].scale_x = t->group[0].scale_y = 1;
}

TEST_F(DimensionCommandTest, ThePenHookKeepsTheDimensionPenWhileTheCommandRuns) {
    CPenSpec::hfig = H_FIG{};
    CPenSpec::hfig.group = 1;
    CPenSpec::hfig.layer = 3;
    CPenSpec::hfig.colour = 0x00ff00;
    CPenSpec::hfig.line_kind = 2;
    CPenSpec::hfig.line_width = 4;
    ASSERT_EQ(module.start(502), 1);
    EXPECT_EQ(+CDimensionCommand::DimPen().line_kind, 0) << "always drawn solid";
    EXPECT_EQ(+CDimensionCommand::DimPen().layer, 3);
    // Colour, line kind and layer all change here, but after both calls of the pen hook only the
    // colour may have reached the dimension pen.
    CPenSpec::hfig.colour = 0x123456;
    CPenSpec::hfig.line_kind = 5;
    CPenSpec::hfig.layer = 2;
    module.sync_pen(6);
    module.sync_pen(4);
    EXPECT_EQ(+CDimensionCommand::DimPen().colour, 0x123456);
    EXPECT_EQ(+CDimensionCommand::DimPen().line_kind, 0);
    EXPECT_EQ(+CDimensionCommand::DimPen().layer, 3) << "only the colour was taken";
    module.release();
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

TEST_F(DimensionCommandTest, AVerticalAlignedDimensionHasHorizontalExtensionLines) {
    // A line straight up from the chain's second point, 100 long.
    std::vector<LINE> lines = {Ln(0, B(210, kY).x, 0.5, B(210, 48).x, 100.5)};
    pick.Store(lines);
    pick.GetDataFromList();
    Begin(500);
    MoveClick(210, kY);
    MoveClick(210, 48);
    ASSERT_EQ(module.on_popup(564), 1);
    // Window x 250 is base x 40, the place of the dimension line beside the measured line at x 0.
    // The extension lines hence run from 0 + 2 to 40 + 3 = 43.
    Place(250, 100, 252, 100);
    ASSERT_EQ(CMeasureList::No, 1);
    const MEASURE& m = Record(0);
    EXPECT_EQ(Text(0, 0), "100");
    const LINE d = m.lines[0], x1 = m.lines[1], x2 = m.lines[2];
    EXPECT_NEAR(d.x1, 40, 1e-9);
    EXPECT_NEAR(d.x2, 40, 1e-9);
    EXPECT_NEAR(x1.y1, x1.y2, 1e-9);
    EXPECT_NEAR(x2.y1, x2.y2, 1e-9);
    EXPECT_NEAR(x1.x1, 2, 1e-9) << "the gap from the measured point";
    EXPECT_NEAR(x1.x2, 43, 1e-9) << "the overshoot past the dimension line";
}

TEST_F(DimensionCommandTest, SwitchedOffExtensionLinesStayEmptyAlongTheChain) {
    B_MEASURE b = CommandParams();
    b.ext2_on = 0;
    Begin(501, b);
    PickChain(4);
    ASSERT_EQ(module.on_popup(564), 1);
    Place(200, 100, 200, 90);
    ASSERT_EQ(CMeasureList::No, 3);
    // Empty but for the id and kind code every figure slot of a stored
    // dimension gets.
    const auto off = [](LINE l) {
        l.header.id = 0;
        l.header.flag = 0;
        const LINE none{};
        return std::memcmp(&l, &none, sizeof l) == 0;
    };
    // The second extension lines are off, and from the second record on the first one is the
    // neighbour's second, so it is empty too. Only record 0 has one of its own.
    for (int e = 0; e < 3; ++e) {
        EXPECT_TRUE(off(Record(e).lines[2])) << e;
        if (e > 0) {
            EXPECT_TRUE(off(Record(e).lines[1])) << e;
        }
    }
    EXPECT_FALSE(off(Record(0).lines[1])) << "the first extension line is on";
}

TEST_F(DimensionCommandTest, AResetWhileTextsArePlacedLetsTheNextClickStartAChain) {
    Begin(500);
    PickChain(3);
    ASSERT_EQ(module.on_popup(564), 1);
    MoveClick(200, 100);
    ASSERT_TRUE(CDimensionCommand::TextPhase());
    ASSERT_EQ(module.on_popup(560), 1);
    EXPECT_FALSE(CDimensionCommand::TextPhase());
    EXPECT_TRUE(CDimensionCommand::Decided());
    // These two clicks must be the new chain's first and second point: 260 to 340 gives the value
    // 80. Anything left of the old chain would show in the segment count or in the text.
    MoveClick(kX[2], kY);
    MoveClick(kX[3], kY);
    ASSERT_EQ(CDimensionCommand::Segments(), 1);
    ASSERT_EQ(module.on_popup(564), 1);
    Place(300, 100, 300, 90);
    ASSERT_EQ(CMeasureList::No, 1);
    EXPECT_EQ(Text(0, 0), "80");
}

TEST_F(DimensionCommandTest, TheUsersPenComesBackOnlyWhenALinearDimensionRuns) {
    CPenSpec::hfig = H_FIG{};
    CPenSpec::hfig.colour = 0x00ff00;
    ASSERT_EQ(module.start(500), 1);
    CPenSpec::hfig.colour = 0x111111;  // as the pen named for dimensions
    // Another module's mode: the hook leaves the pen as it is.
    CWorkList::data.mode = 503;
    module.sync_pen(-1);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x111111);
    // Back in the command's own mode, so that the release gives the user's colour from before the
    // start back to hfig.
    CWorkList::data.mode = 500;
    module.release();
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x00ff00);
}

TEST_F(DimensionCommandTest, ASecondPointOnTheFirstMakesADimensionOfNoLength) {
    Begin(500);
    MoveClick(kX[1], kY);
    // A point already in the chain is refused later on, but the second click may fall on the first
    // point. The segment then has no length and so no direction of its own, and the figures
    // derived from it must still be finite numbers.
    MoveClick(kX[1], kY);
    ASSERT_EQ(CDimensionCommand::Segments(), 1);
    ASSERT_EQ(module.on_popup(564), 1);
    Place(250, 100, 250, 90);
    ASSERT_EQ(CMeasureList::No, 1);
    const MEASURE& m = Record(0);
    EXPECT_EQ(Text(0, 0), "0");
    for (int t = 0; t < m.text_count; ++t) {
        const TEXT& w = m.texts[t];
        for (DPT c : {w.c1, w.c2, w.c3, w.c4}) EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
    }
    for (int i = 0; i < m.line_count; ++i) {
        const LINE l = m.lines[i];
        EXPECT_TRUE(std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2)) << i;
    }
    EXPECT_TRUE(surface.XorLeft().empty());
}

}  // namespace

#undef EXPECT_POINT_NEAR

}  // namespace dimension_command_test
