// The measuring command driven through its binding as the routers drive it,
// on a recording surface: the start and the tool menu, each tool's picks and
// the result it hands to the dialog (and the clicks that hand none), the
// refusals of degenerate picks, the tool requests and popup items, and the
// snap switch that is off while measuring.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "dimension/ruler_command.h"
#include "draw/draw.h"
#include "dimension/tests/dim_test_support.h"
#include "shared/object_highlight_entry.h"
#include "shared/tests/command_surface_fixture.h"

namespace ruler_command_test {

namespace {

constexpr HWND kWindow = 0x5a62;
constexpr double kUnset = -12345;
using ruler::kPi;

class RulerCommandTest : public CommandSurfaceTest {
protected:
    RulerCommandTest() : CommandSurfaceTest(kWindow, "/home/user/ruler.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetRulerHooks();
        RulerCommandHooks().popup = [this](int, int, int checked) {
            popups.push_back(checked);
            snap_on_figure_in_popup = CZemInfo::b_snap.on_figure;
            return 1;
        };
        RulerCommandHooks().start_command = [this](int id) { started.push_back(id); };
        module = BindModule<CRulerCommand>();
        CFrameLine().Clear();
        // The object delete's hover and table stand in as a log of the
        // calls and a table of two slots that the hover fills.
        saved_entry_ = TheObjectHighlightEntry();
        ObjectCalls() = {};
        TheObjectHighlightEntry().highlight = [](int x, int y) {
            ObjectCalls().hovers.push_back(POINT{x, y});
            return 0;
        };
        TheObjectHighlightEntry().kind_name = [](int x, int y, char* name) {
            ObjectCalls().hovers.push_back(POINT{x, y});
            ObjectCalls().picks[0] = 3;  // the hover picks what it names
            std::strcpy(name, "block");
            return 1;
        };
        TheObjectHighlightEntry().clear_picks = [] {
            for (int& slot : ObjectCalls().picks) slot = -1;
            return 1;
        };
    }
    void TearDown() override {
        module.release();
        TheObjectHighlightEntry() = saved_entry_;
        ResetRulerHooks();
        CFrameLine().Clear();
        CommandSurfaceTest::TearDown();
    }

    // A click, and whether it handed a result to the dialog.
    bool Measure(int x, int y) {
        CRulerCommand::Dialog().result.area = kUnset;
        MoveClick(x, y);
        return CRulerCommand::Dialog().result.area != kUnset;
    }
    const RULER_RESULT& Result() const { return CRulerCommand::Dialog().result; }
    // Display lines and circles, in window pixels, numbered from 1.
    void ShowLines(std::vector<LINE> lines) {
        for (size_t i = 0; i < lines.size(); ++i) lines[i].header.id = static_cast<int32_t>(i + 1);
        pick.Show(lines);
    }
    void ShowCircles(std::vector<CIRL> circles) {
        for (size_t i = 0; i < circles.size(); ++i) circles[i].header.id = static_cast<int32_t>(100 + i);
        pick.Show(circles);
    }
    static int32_t Held(int kind) { return CWorkList::data.pos.count[kind]; }
    static bool SameShape(const CRecordingSurface::Primitive& a, const CRecordingSurface::Primitive& b) {
        if (a.kind != b.kind || a.points.size() != b.points.size()) return false;
        for (size_t k = 0; k < a.points.size(); ++k) {
            if (a.points[k].x != b.points[k].x || a.points[k].y != b.points[k].y) return false;
        }
        return a.box.left == b.box.left && a.box.top == b.box.top && a.box.right == b.box.right &&
               a.box.bottom == b.box.bottom;
    }
    // Figures drawn in the selection look that nothing drew over again in
    // another colour afterwards.
    int StillSelected() const {
        const COLORREF selected = CDraw::style.SelectionColour();
        const auto& log = surface.Log();
        int left = 0;
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i].rop2 != R2_COPYPEN || log[i].colour != selected) continue;
            bool over = false;
            for (size_t k = i + 1; k < log.size() && !over; ++k) {
                over = log[k].rop2 == R2_COPYPEN && log[k].colour != selected && SameShape(log[k], log[i]);
            }
            left += over ? 0 : 1;
        }
        return left;
    }

    struct ObjectEntryCalls {
        std::vector<POINT> hovers;
        int picks[2] = {-1, -1};
    };
    static ObjectEntryCalls& ObjectCalls() {
        static ObjectEntryCalls calls;
        return calls;
    }
    static bool Hovered(int x, int y) {
        for (const POINT& p : ObjectCalls().hovers) {
            if (p.x == x && p.y == y) return true;
        }
        return false;
    }

    std::vector<int> popups;
    std::vector<int> started;
    int snap_on_figure_in_popup = -1;
    ObjectHighlightEntry saved_entry_;
};

TEST_F(RulerCommandTest, StartChoosesTheToolOfItsIdOrOpensTheMenu) {
    struct Row {
        int id;
        int tool;
        const char* guide;
    };
    const Row rows[] = {
        {314, 956, "計測する２点を指定してください。"},
        {315, 957, "計測する点と線分を指定してください。"},
        {316, 959, "計測する円と線分を指定してください。"},
        {317, 962, "計測する２本の線分を指定してください。"},
        {318, 960, "計測する図形を指定してください。"},
        {319, 961, "計測する３点（中心点、始点、終点）を指定してください。"},
        {320, 964, "線分又は円弧から構成される閉じた図形を選択してください。"},
        {321, 958, "線分又は円を選択してください。"},
        {322, 963, "オブジェクトを選択してください。"},
    };
    for (const Row& row : rows) {
        ASSERT_EQ(module.start(row.id), 1) << row.id;
        EXPECT_EQ(CRulerCommand::Tool(), row.tool) << row.id;
        EXPECT_EQ(Guide(), row.guide) << row.id;
        EXPECT_EQ(+CWorkList::data.mode, 303);
        EXPECT_EQ(CRulerCommand::Step(), 1);
    }
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(module.start(313), 0);
    EXPECT_EQ(module.start(323), 0);
    EXPECT_EQ(CRulerCommand::Tool(), 963);

    // 303: no tool, the menu at once with nothing checked; a left click
    // with no tool opens it again.
    ASSERT_EQ(module.start(303), 1);
    EXPECT_EQ(CRulerCommand::Tool(), 0);
    EXPECT_EQ(Guide(), "右ボタンメニューから計測項目を選択してください。");
    EXPECT_EQ(popups, std::vector<int>{-1});
    EXPECT_FALSE(Measure(100, 100));
    EXPECT_EQ(popups, (std::vector<int>{-1, -1}));

    // The area tool's menu, opened by a right click with nothing picked,
    // checks 面積 at position 7.
    ASSERT_EQ(module.start(320), 1);
    RightClick(100, 100);
    EXPECT_EQ(popups.back(), 7);
}

TEST_F(RulerCommandTest, PopupItemsChooseToolsAndStartTheInterruptingCommands) {
    ASSERT_EQ(module.start(314), 1);
    for (unsigned item = 561; item <= 569; ++item) {
        EXPECT_EQ(module.on_popup(item), 1) << item;
        EXPECT_EQ(CRulerCommand::Tool(), CRulerCommand::ToolOfPopupItem(item)) << item;
        EXPECT_EQ(CRulerCommand::PopupPosition(CRulerCommand::Tool()), static_cast<int>(item - 561)) << item;
    }
    ASSERT_EQ(module.on_popup(561), 1);
    Click(100, 100);  // a first point held
    EXPECT_EQ(module.on_popup(570), 1);
    EXPECT_EQ(module.on_popup(571), 1);
    EXPECT_EQ(started, (std::vector<int>{310, 307}));
    EXPECT_EQ(CRulerCommand::Tool(), 956);
    EXPECT_EQ(Held(0), 1);  // the picks stay
    EXPECT_EQ(module.on_popup(560), 1);
    EXPECT_EQ(CRulerCommand::Tool(), 956);
    EXPECT_EQ(Held(0), 0);
    EXPECT_EQ(module.on_popup(574), 0);
    EXPECT_EQ(module.on_popup(559), 0);
}

TEST_F(RulerCommandTest, ToolRequestsTakeNoToolAndEveryToolCode) {
    ASSERT_EQ(module.start(314), 1);
    Click(100, 100);
    const struct {
        int code;
        int request;
        int answer;
        int tool;
    } rows[] = {
        {902, 964, 1, 964}, {901, 958, 1, 958}, {902, 0, 1, 0},     {902, 956, 1, 956},
        {902, 965, 0, 956}, {902, 955, 0, 956}, {903, 957, 0, 956}, {902, -1, 0, 956},
    };
    for (const auto& row : rows) {
        RULER_RESULT r{};
        r.code = row.request;
        EXPECT_EQ(SendRecord(303, row.code, &r, sizeof r), row.answer) << row.request;
        EXPECT_EQ(CRulerCommand::Tool(), row.tool) << row.request;
    }
    // A request without its code asks for nothing.
    EXPECT_EQ(SendRecord(303, 902), 0);
    EXPECT_EQ(CRulerCommand::Tool(), 956);
    // The same tool again keeps its picks.
    Click(100, 100);
    RULER_RESULT same{};
    same.code = 956;
    EXPECT_EQ(SendRecord(303, 902, &same, sizeof same), 1);
    EXPECT_EQ(Held(0), 1);
    // Esc: no mode, no tool.
    EXPECT_EQ(SendRecord(303, 323), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CRulerCommand::Tool(), 0);
    EXPECT_EQ(Held(0), 0);
}

TEST_F(RulerCommandTest, TwoPointsMeasureOnTheSecondClickAndTheThirdStartsAgain) {
    ASSERT_EQ(module.start(314), 1);
    EXPECT_FALSE(Measure(100, 100));
    EXPECT_EQ(CRulerCommand::Step(), 2);
    ASSERT_TRUE(Measure(103, 96));
    EXPECT_NEAR(Result().dist, 5, 1e-9);
    EXPECT_NEAR(Result().angle, std::atan2(4, 3), 1e-9);
    const DPT p1 = Result().pt1, p2 = Result().pt2;
    EXPECT_NEAR(p1.x, B(100, 100).x, 1e-9);
    EXPECT_NEAR(p2.y, B(103, 96).y, 1e-9);
    EXPECT_EQ(CRulerCommand::Step(), 6);
    EXPECT_EQ(Held(1), 1);  // the line shown between them
    const LINE shown = CWorkList::data.line[0];
    EXPECT_NEAR(shown.x2, B(103, 96).x, 1e-9);

    // The third click starts a new measurement with itself as first point.
    EXPECT_FALSE(Measure(200, 200));
    EXPECT_EQ(CRulerCommand::Step(), 2);
    EXPECT_EQ(Held(0), 1);
    EXPECT_EQ(Held(1), 0);
    const PTDT first = CWorkList::data.ptdt[0];
    EXPECT_NEAR(first.x, B(200, 200).x, 1e-9);
    // Reverse order turns the direction by π.
    ASSERT_TRUE(Measure(197, 204));
    EXPECT_NEAR(Result().angle, std::atan2(-4, -3), 1e-9);

    // A right click after a result drops the picks and keeps the tool; the
    // next one opens the menu.
    RightClick(10, 10);
    EXPECT_EQ(CRulerCommand::Tool(), 956);
    EXPECT_EQ(Held(0) + Held(1), 0);
    EXPECT_TRUE(popups.empty());
    RightClick(10, 10);
    EXPECT_EQ(popups, std::vector<int>{0});
}

TEST_F(RulerCommandTest, PointAndCircleToLineMeasureToTheInfiniteLineFromTheCentre) {
    // A horizontal line at window y 100 (x 100-200), a circle of radius 10
    // centred 25 above it, and a line of group 1, drawn so large that its
    // ends coincide in base millimetres.
    CZemInfo::xRate[1] = CZemInfo::yRate[1] = 1e5;
    ShowLines({Ln(0, 100, 100, 200, 100), Ln(1, 400, 300, 420, 300)});
    ShowCircles({Ci(0, 150, 75, 10)});

    ASSERT_EQ(module.start(316), 1);
    EXPECT_FALSE(Measure(150, 65));  // on the circle: its centre
    ASSERT_TRUE(Measure(120, 100));
    EXPECT_NEAR(Result().dist, 25, 1e-9);
    const DPT from = Result().pt1;
    EXPECT_NEAR(from.y, B(150, 75).y, 1e-9);
    // The line first, the circle second: the same.
    EXPECT_FALSE(Measure(120, 100));
    ASSERT_TRUE(Measure(150, 65));
    EXPECT_NEAR(Result().dist, 25, 1e-9);
    // Nothing under the cursor keeps the picks.
    EXPECT_FALSE(Measure(150, 65));
    EXPECT_FALSE(Measure(300, 250));
    EXPECT_EQ(Held(0), 1);

    // Point to line: a point beyond the segment's end measures to its
    // extension.
    ASSERT_EQ(module.start(315), 1);
    EXPECT_FALSE(Measure(300, 60));
    ASSERT_TRUE(Measure(180, 100));
    EXPECT_NEAR(Result().dist, 40, 1e-9);
    const DPT foot = Result().pt2;
    EXPECT_NEAR(foot.x, B(300, 100).x, 1e-9);
    EXPECT_NEAR(foot.y, B(300, 100).y, 1e-9);
    EXPECT_EQ(CRulerCommand::Step(), 6);

    // A line without length gives no direction: refused with a beep.
    ASSERT_EQ(module.start(315), 1);
    ClearUiRecord();
    EXPECT_FALSE(Measure(410, 300));
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Held(1), 0);
    ASSERT_EQ(module.start(316), 1);
    EXPECT_FALSE(Measure(410, 300));
    EXPECT_EQ(Beeps(), 2);
}

TEST_F(RulerCommandTest, LineToLineMeasuresParallelsAndRefusesOthers) {
    ShowLines({Ln(0, 100, 100, 300, 100), Ln(0, 50, 120, 250, 120), Ln(0, 350, 50, 350, 250),
               Ln(0, 100, 300, 150, 300)});
    ASSERT_EQ(module.start(317), 1);
    struct Row {
        POINT first, second;
        bool parallel;
        double dist;
    };
    const Row rows[] = {
        {{120, 100}, {200, 120}, true, 20},
        {{200, 120}, {60, 120}, true, 0},
        {{200, 120}, {280, 100}, true, 20},
        {{120, 100}, {350, 150}, false, 0},  // horizontal and vertical
        {{120, 100}, {280, 100}, true, 0},   // the same line twice
        {{120, 100}, {120, 300}, true, 200},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(Measure(row.first.x, row.first.y));
        EXPECT_EQ(Held(1), 1);
        EXPECT_EQ(Measure(row.second.x, row.second.y), row.parallel) << row.second.x;
        if (row.parallel) {
            EXPECT_NEAR(Result().dist, row.dist, 1e-9) << row.second.x;
            EXPECT_EQ(Held(1), 2);
        } else {
            EXPECT_EQ(Held(1), 0);
        }
        RightClick(10, 10);
    }

    // The hover marks a line under the cursor, but not one already held.
    EXPECT_FALSE(Measure(120, 100));
    Move(200, 120);
    const LINE hovered = CWorkList::data.line[100];
    EXPECT_EQ(hovered.header.id, 2);
    Move(150, 100);
    const LINE over_held = CWorkList::data.line[100];
    EXPECT_EQ(over_held.header.id, 0);
}

TEST_F(RulerCommandTest, AngleTurnsCounterClockwiseFromStartToEnd) {
    ASSERT_EQ(module.start(319), 1);
    struct Row {
        POINT centre, start, end;
        double angle;
    };
    const Row rows[] = {
        {{200, 200}, {210, 200}, {200, 190}, kPi / 2},
        {{200, 200}, {200, 190}, {210, 200}, 3 * kPi / 2},
        {{200, 200}, {210, 200}, {220, 200}, 2 * kPi},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(Measure(row.centre.x, row.centre.y));
        EXPECT_FALSE(Measure(row.start.x, row.start.y));
        ASSERT_TRUE(Measure(row.end.x, row.end.y));
        EXPECT_NEAR(Result().angle, row.angle, 1e-9);
        EXPECT_EQ(Held(1), 2);  // the two legs shown
        EXPECT_EQ(Held(0), 0);
    }
    // A start on the centre is refused: the next point is the start again.
    ClearUiRecord();
    EXPECT_FALSE(Measure(200, 200));
    EXPECT_FALSE(Measure(200, 200));
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Held(0), 1);
    EXPECT_FALSE(Measure(210, 200));
    ASSERT_TRUE(Measure(190, 200));
    EXPECT_NEAR(Result().angle, kPi, 1e-9);
}

TEST_F(RulerCommandTest, FigureInformationTakesTheFigureUnderTheCursorInBaseForm) {
    ShowLines({Ln(0, 100, 100, 200, 100)});
    ShowCircles({Ci(0, 300, 200, 20)});
    ASSERT_EQ(module.start(318), 1);
    ASSERT_TRUE(Measure(150, 100));
    const LINE l = Result().fig_line;
    EXPECT_NEAR(l.x1, B(100, 100).x, 1e-9);
    EXPECT_NEAR(l.angle, 0, 1e-9);
    EXPECT_EQ(Held(1), 1);
    ASSERT_TRUE(Measure(320, 200));
    const CIRL c = Result().fig_circle;
    EXPECT_NEAR(c.radius, 20, 1e-9);
    EXPECT_NEAR(c.y, B(300, 200).y, 1e-9);
    EXPECT_EQ(Held(1), 0);
    EXPECT_EQ(Held(2), 1);
    // Nothing there: no result, the circle stays held.
    EXPECT_FALSE(Measure(50, 250));
    EXPECT_EQ(Held(2), 1);
    // At a line's end the line is taken, not a point.
    ASSERT_TRUE(Measure(199, 100));
    const LINE at_end = Result().fig_line;
    EXPECT_NEAR(at_end.x2, B(200, 100).x, 1e-9);
    EXPECT_EQ(Held(0), 0);
    EXPECT_EQ(Held(1), 1);
    // A point figure is a point.
    pick.Show(std::vector<PTDT>{Pt(0, 300, 400)});
    ASSERT_TRUE(Measure(300, 400));
    const PTDT point = Result().fig_point;
    EXPECT_NEAR(point.y, B(300, 400).y, 1e-9);
    EXPECT_EQ(Held(0), 1);
    EXPECT_EQ(Held(1), 0);
}

TEST_F(RulerCommandTest, PerimeterRunsWithEveryFigureAndAreaWaitsForTheClosedLoop) {
    // A rectangle 100 wide and 50 high.
    ShowLines({Ln(0, 100, 100, 200, 100), Ln(0, 200, 100, 200, 150), Ln(0, 200, 150, 100, 150),
               Ln(0, 100, 150, 100, 100)});
    ASSERT_EQ(module.start(321), 1);
    const struct {
        POINT at;
        double total;
    } perimeter[] = {
        {{150, 100}, 100}, {{200, 125}, 150}, {{150, 150}, 250}, {{100, 125}, 300}, {{150, 100}, 300}};
    for (const auto& row : perimeter) {
        ASSERT_TRUE(Measure(row.at.x, row.at.y)) << row.at.x << "," << row.at.y;
        EXPECT_NEAR(Result().dist, row.total, 1e-9);
    }
    EXPECT_EQ(CFrameLine::f_closed, 1);

    ASSERT_EQ(module.start(320), 1);
    EXPECT_FALSE(Measure(150, 100));
    EXPECT_FALSE(Measure(200, 125));
    EXPECT_FALSE(Measure(150, 150));
    EXPECT_FALSE(Measure(100, 125));
    ASSERT_TRUE(Measure(150, 100));
    EXPECT_NEAR(Result().area, 5000, 1e-9);
    // A click after the closed loop starts the next loop.
    EXPECT_FALSE(Measure(200, 125));
    const B_PTR open = CFrameLine::No;
    const B_PTR closed = CFrameLine::Pt;
    EXPECT_EQ(open.lines, 1);
    EXPECT_EQ(closed.lines, 0);
    // Nothing under the cursor: refused, the loop stays.
    EXPECT_FALSE(Measure(300, 250));
    const B_PTR kept = CFrameLine::No;
    EXPECT_EQ(kept.lines, 1);
}

TEST_F(RulerCommandTest, ObjectInformationHoldsTheBlockUnderTheCursor) {
    std::vector<LINE> figures = {Ln(0, B(100, 100).x, B(100, 100).y, B(200, 100).x, B(200, 100).y)};
    std::vector<LINE> hidden = {Ln(2, B(100, 200).x, B(100, 200).y, B(200, 200).x, B(200, 200).y)};
    std::vector<OBJECT> placed(2);
    std::memset(placed.data(), 0, placed.size() * sizeof(OBJECT));
    placed[0].counts.line_count = 1;
    placed[0].lines = figures.data();
    placed[1].counts.line_count = 1;
    placed[1].lines = hidden.data();  // in the hidden group 2
    Use<CObjectList>(placed);

    ASSERT_EQ(module.start(322), 1);
    ClearUiRecord();
    ASSERT_TRUE(Measure(150, 100)) << Beeps();
    EXPECT_EQ(CWorkList::obj.num[kObjObject], 1);
    const OBJECT* held = static_cast<const OBJECT*>(CWorkList::obj.blk1[kObjObject]);
    ASSERT_NE(held, nullptr);
    const LINE copy = held->lines[0];
    EXPECT_NEAR(copy.x2, B(200, 100).x, 1e-9);
    EXPECT_EQ(held->lines == figures.data(), false);  // a copy of its own
    // A block in a hidden group is not hit; the held one is let go.
    EXPECT_FALSE(Measure(150, 200));
    EXPECT_EQ(CWorkList::obj.num[kObjObject], 0);
    ASSERT_TRUE(Measure(150, 100));
    RightClick(10, 10);
    EXPECT_EQ(CWorkList::obj.num[kObjObject], 0);
    EXPECT_EQ(CRulerCommand::Tool(), 963);

    // The hover marks the block; Esc takes the marks off and lets it go.
    surface.Clear();
    Move(150, 100);
    EXPECT_TRUE(Hovered(150, 100)) << "the object delete's hover marks it";
    EXPECT_EQ(SendRecord(303, 323), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(StillSelected(), 0);
    EXPECT_TRUE(Hovered(-32000, -32000)) << "the hover's marks come off";
    for (int slot = 0; slot < 2; ++slot) EXPECT_EQ(ObjectCalls().picks[slot], -1);
}

TEST_F(RulerCommandTest, SnappingOntoFiguresIsOffWhileMeasuringAndComesBack) {
    CZemInfo::b_snap.on_figure = 1;
    ASSERT_EQ(module.start(303), 1);
    Click(50, 50);  // no tool: the menu, inside the event
    EXPECT_EQ(snap_on_figure_in_popup, 0);
    EXPECT_EQ(CZemInfo::b_snap.on_figure, 1);
    EXPECT_EQ(module.on_mouse(WM_LBUTTONUP, 0, 50, 50), 0);
}

// Every mark, hover mark and highlight a tool put on the screen is taken
// off by Esc, whatever the tool had picked.
TEST_F(RulerCommandTest, EscTakesOffEverythingTheToolsShowed) {
    ShowLines({Ln(0, 100, 100, 300, 100), Ln(0, 50, 120, 250, 120), Ln(0, 200, 100, 200, 150),
               Ln(0, 200, 150, 100, 150), Ln(0, 100, 150, 100, 100)});
    ShowCircles({Ci(0, 400, 300, 20)});
    struct Row {
        int id;
        std::vector<POINT> clicks;
        POINT hover;
    };
    const Row rows[] = {
        {314, {{500, 500}}, {0, 0}},
        {314, {{500, 500}, {520, 480}}, {0, 0}},
        {315, {{500, 500}}, {120, 100}},
        {315, {{120, 100}}, {0, 0}},
        {315, {{500, 500}, {120, 100}}, {0, 0}},
        {315, {{120, 100}, {200, 120}}, {0, 0}},  // the second line replaces the first
        {316, {{420, 300}, {120, 100}}, {0, 0}},
        {317, {{120, 100}}, {200, 120}},
        {317, {{120, 100}, {200, 120}}, {0, 0}},
        {318, {{120, 100}, {420, 300}}, {0, 0}},
        {319, {{500, 500}, {520, 500}}, {0, 0}},
        {319, {{500, 500}, {520, 500}, {500, 480}}, {0, 0}},
        {321, {{150, 100}, {200, 125}}, {150, 150}},
        {320, {{150, 100}, {200, 125}, {150, 150}, {100, 125}, {150, 100}}, {0, 0}},
    };
    for (const Row& row : rows) {
        surface.Clear();
        ASSERT_EQ(module.start(row.id), 1);
        for (const POINT& c : row.clicks) MoveClick(c.x, c.y);
        if (row.hover.x != 0) Move(row.hover.x, row.hover.y);
        EXPECT_EQ(SendRecord(303, 323), 1);
        EXPECT_TRUE(surface.XorLeft().empty()) << row.id << " after " << row.clicks.size() << " clicks";
        EXPECT_EQ(StillSelected(), 0) << row.id << " after " << row.clicks.size() << " clicks";
    }
}

// A line of the tool's own is taken off in the background's colour, which
// also goes over the figure it was measured along: the window is painted
// afresh, by the right button and by the next pick alike, and the repaint
// shows only what is still held. A pick mark alone goes by itself.
TEST_F(RulerCommandTest, ALineOfTheToolsOwnTakenOffHasTheWindowPaintedAfresh) {
    ShowLines({Ln(0, 100, 100, 300, 100), Ln(0, 50, 120, 250, 120)});
    struct Row {
        const char* what;
        int id;
        std::vector<POINT> clicks;
        bool right;      // the right button, else one more click at (400, 400)
        bool repaint;    // the window painted afresh
        int marks_left;  // pick marks the repaint shows again
    };
    const Row rows[] = {
        {"two points, right button", 314, {{100, 100}, {300, 100}}, true, true, 0},
        {"two points, the next first point", 314, {{100, 100}, {300, 100}}, false, true, 1},
        {"one point, right button", 314, {{100, 100}}, true, false, 0},
        {"point to line, right button", 315, {{500, 500}, {120, 100}}, true, true, 0},
        {"point to line, the next point", 315, {{500, 500}, {120, 100}}, false, true, 1},
        {"line to line, right button", 317, {{120, 100}, {200, 120}}, true, true, 0},
        {"angle, right button", 319, {{200, 200}, {300, 200}, {200, 100}}, true, true, 0},
        {"angle, the next centre", 319, {{200, 200}, {300, 200}, {200, 100}}, false, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(module.start(row.id), 1);
        for (const POINT& c : row.clicks) MoveClick(c.x, c.y);
        ClearWindowRequests();
        if (row.right) {
            RightClick(10, 10);
        } else {
            MoveClick(400, 400);
        }
        EXPECT_EQ(dim_test::PaintedAfresh(kWindow), row.repaint);
        surface.Clear();
        {
            CClientDC dc(kWindow);
            EXPECT_EQ(module.redraw(&dc), 1);
        }
        EXPECT_EQ(StillSelected(), 0);
        EXPECT_EQ(static_cast<int>(surface.XorLeft().size()), row.marks_left);
        module.release();
    }
}

TEST_F(RulerCommandTest, RedrawShowsTheHeldPicksAgain) {
    ShowLines({Ln(0, 100, 100, 300, 100), Ln(0, 50, 105, 250, 105)});
    ASSERT_EQ(module.start(317), 1);
    ASSERT_FALSE(Measure(120, 100));
    ASSERT_TRUE(Measure(200, 105));
    surface.Clear();
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    EXPECT_FALSE(surface.Log().empty());
    // After Esc there is nothing left to draw.
    EXPECT_EQ(SendRecord(303, 323), 1);
    surface.Clear();
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    EXPECT_TRUE(surface.Log().empty());
}

}  // namespace

}  // namespace ruler_command_test
