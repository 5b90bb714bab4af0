// The body commands on the recording surface: the start of each, the
// outline of 649 by clicks and by the constraint bar (angle, length,
// horizontal/vertical mode, midpoints, the first vertex's move), the body
// it makes and its undo step, the refused vertices and closings, the band
// taken off at Esc, the menu, and 650's and 651's picks, windows and undo
// steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "PenSpec/PenSpec.h"
#include "shared/command_shared.h"
#include "structure/tests/body_fixture.h"

namespace {

constexpr double kPi = 3.1415926535898;

bool Near(const DPT& p, double x, double y, double tolerance = 1e-9) {
    // Each axis is held to the tolerance by itself. The default suits points that are taken over
    // as they are; computed corners and ends are compared with 1e-6.
    return std::fabs(p.x - x) <= tolerance && std::fabs(p.y - y) <= tolerance;
}

// The body's corners (the starts of frame 0's lines).
std::vector<DPT> BodyCorners(const KUTAI& b) {
    std::vector<DPT> corners;
    // The outline is closed, so each corner is the start of exactly one line and the ends would
    // only repeat them.
    for (int k = 0; k < b.frames[0].line_count; ++k) {
        corners.push_back(DPT{b.frames[0].lines[k].x1, b.frames[0].lines[k].y1});
    }
    return corners;
}

bool HasCorner(const std::vector<DPT>& corners, double x, double y) {
    // Ignores the order, as the corner the body outline begins with is not fixed by these tests.
    // Together with a check of the corner count this still pins down the whole outline.
    return std::any_of(corners.begin(), corners.end(), [&](const DPT& c) { return Near(c, x, y, 1e-6); });
}

TEST_F(BodyTest, StartTakesItsThreeIdsAndOnlyTheCreateShowsTheDialog) {
    const struct {
        int id;
        int answer;
        bool dialog;
        const char* guide;
    } cases[] = {
        {649, 1, true, "パラメータを入力し「決定」ボタンを押してください。"},
        {650, 1, false, "削除する躯体を選択してください。"},
        {651, 1, false, "変更する躯体を選択してください。"},
        {648, 0, false, ""},
        {652, 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Put back before each case, so that a refused id has to leave the mode at 0 and an
        // earlier case cannot lend its dialog or bar setup to the next.
        CWorkList::data.mode = 0;
        BodyDialog().Show(0);
        bar_setups.clear();
        EXPECT_EQ(module.start(c.id), c.answer);
        if (c.answer == 0) {
            EXPECT_EQ(CWorkList::data.mode, 0);
            EXPECT_TRUE(bar_setups.empty());
            // A refused id has started nothing, so there is no step or guide to look at and
            // nothing to release.
            continue;
        }
        EXPECT_EQ(CWorkList::data.mode, c.id);
        EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kFirstStep);
        EXPECT_EQ(bar_setups, std::vector<int>{c.id});
        // Made comes first, so the visibility is asked only of a window that exists.
        EXPECT_EQ(BodyDialog().Made() && BodyDialog().IsWindowVisible() != FALSE, c.dialog);
        EXPECT_EQ(Guide(), c.guide);
        module.release();
    }
}

TEST_F(BodyTest, ClicksBeforeTheDecideAreIgnored) {
    Start(649);
    // Without parameters there is no finish to inset by, so the command stays in its parameter
    // step and the two clicks must not become an edge that shows up after the decide.
    Clicks({{0, 0}, {100, 0}});
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(CKutaiList::No, 0);
    Decide(20);
    EXPECT_EQ(Guide(), "左ボタンで閉じた系の各頂点を指定して下さい。");
}

// A square of side 100 with finish 20 gives the square of side 60 inside,
// whichever way it is entered; the entered lines are the finish lines.
TEST_F(BodyTest, ASquareMakesOneBodyInsetByTheFinishWithOneUndoStep) {
    const struct {
        const char* name;
        std::vector<DPT> points;
    } cases[] = {
        {"counter-clockwise", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}},
        {"clockwise", {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list left by the case before, as each case expects to find its body alone at
        // index 0.
        CKutaiList().FreeMemory();
        StartOutline(20);
        // Read after the outline has been started, so the difference at the end counts just what
        // the closing of the outline records.
        const int steps = CUndoStack::UndoSteps();
        for (const DPT& p : c.points) ClickAt(p.x, p.y);
        ASSERT_EQ(CKutaiList::No, 1);
        const KUTAI& b = CKutaiList::data[0];
        EXPECT_STREQ(b.head.kind, "SRC");
        EXPECT_EQ(+b.head.finish, 20.0);
        // Two lines per edge: four in frame 0 for the body and four in frame 1 for the entered
        // finish outline. The body's sides are 100 - 2 · 20 = 60 long.
        EXPECT_EQ(+b.line_count, 8);
        EXPECT_EQ(+b.circle_count, 0);
        const std::vector<DPT> corners = BodyCorners(b);
        ASSERT_EQ(corners.size(), 4u);
        for (const DPT& want : {DPT{20, 20}, DPT{80, 20}, DPT{80, 80}, DPT{20, 80}}) {
            // Both directions of entry must give the same four corners. An inset that went by the
            // side of travel alone would push one of the two outwards, to (-20, -20) and so on.
            EXPECT_TRUE(HasCorner(corners, want.x, want.y)) << want.x << "," << want.y;
        }
        ASSERT_EQ(+b.frames[1].line_count, 4);
        // Frame 1 keeps the vertices in the order of the clicks. The fifth click closes the
        // outline and adds no start of its own, so only four are compared.
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(Near(DPT{b.frames[1].lines[k].x1, b.frames[1].lines[k].y1}, c.points[k].x, c.points[k].y));
        }
        EXPECT_TRUE(LineDrawn(DPT{20, 20}, DPT{80, 20}));
        EXPECT_TRUE(LineDrawn(DPT{0, 100}, DPT{0, 0}));
        EXPECT_TRUE(BandsGone());
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
        // The next outline follows at once, with the same parameters.
        EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kVertex);
        EXPECT_EQ(CZemInfo::ms.state, 0);
        EXPECT_EQ(Segments(), 0);
        EXPECT_EQ(bar_shows.back(), 0);
        module.release();
    }
}

TEST_F(BodyTest, TheBodyIsUndoneAndRedoneTwice) {
    StartOutline(10);
    Square(0, 0, 100);
    ASSERT_EQ(CKutaiList::No, 1);
    // The command is ended before the undo, so that no new outline is waiting while the list
    // changes.
    module.release();
    // The second round shows that a redo leaves a step that can be undone again, and that the
    // restored body still has its lines and its finish.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(CKutaiList::No, 0);
        ASSERT_EQ(CUndoStack().Redo(), 1);
        ASSERT_EQ(CKutaiList::No, 1);
        EXPECT_EQ(+CKutaiList::data[0].line_count, 8);
        EXPECT_EQ(+CKutaiList::data[0].head.finish, 10.0);
    }
}

// An L: the reflex corner of the body outline lies where the two inset
// lines cross.
TEST_F(BodyTest, AnLShapedOutlineGivesAnInsetL) {
    StartOutline(10);
    // At the reflex vertex (100, 100) the inset lines are y = 90 and x = 90, which cross at (90,
    // 90). The corner moves into the body, as the other five do.
    Clicks({{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}, {0, 0}});
    ASSERT_EQ(CKutaiList::No, 1);
    const std::vector<DPT> corners = BodyCorners(CKutaiList::data[0]);
    ASSERT_EQ(corners.size(), 6u);
    for (const DPT& want : {DPT{10, 10}, DPT{190, 10}, DPT{190, 90}, DPT{90, 90}, DPT{90, 190}, DPT{10, 190}}) {
        EXPECT_TRUE(HasCorner(corners, want.x, want.y)) << want.x << "," << want.y;
    }
}

// Each refusal beeps and leaves the outline as it was: no edge taken, the
// outline still open, nothing stored.
TEST_F(BodyTest, VerticesThatGiveNoBodyAreRefused) {
    const struct {
        const char* name;
        std::vector<DPT> taken;  // clicked first, all taken
        DPT refused;
    } cases[] = {
        {"a vertex on the previous one", {{0, 0}, {100, 0}}, {100, 0}},
        {"closing with two edges", {{0, 0}, {100, 0}}, {0, 0}},
        {"an edge turning straight back", {{0, 0}, {100, 0}, {50, 0}}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts afresh for each case, since the outline left open by the refusal before would
        // otherwise take these clicks as further vertices.
        StartOutline();
        for (const DPT& p : c.taken) ClickAt(p.x, p.y);
        const int segments = Segments();
        // The start of the edge in progress is the last vertex taken. If it stays the same, the
        // refused point has not become the base of the next edge.
        const LINE before = InProgress();
        // Clears the beeps of the clicks before, so the count of one belongs to the refused click.
        ClearUiRecord();
        ClickAt(c.refused.x, c.refused.y);
        EXPECT_EQ(Beeps(), 1);
        EXPECT_EQ(Segments(), segments);
        EXPECT_TRUE(Near(StartOf(InProgress()), before.x1, before.y1));
        EXPECT_EQ(CZemInfo::ms.state, 1);
        EXPECT_EQ(CKutaiList::No, 0);
        module.release();
    }
}

// A body holds 100 lines, two per edge: the 50th edge can only close the
// outline.
TEST_F(BodyTest, AFiftyFirstEdgeIsRefusedAndFiftyEdgesClose) {
    // Switched off because some edges of the ring run within 5 degrees of level or plumb and would
    // be snapped away from their vertices.
    aligning = 0;
    StartOutline(1);
    std::vector<DPT> ring;
    for (int k = 0; k < 50; ++k) {
        const double a = 2 * kPi * k / 50;
        // Whole coordinates on a circle of radius 200. Neighbours stay about 25 apart, so rounding
        // cannot make two of them fall together.
        ring.push_back(DPT{std::round(200 * std::cos(a)), std::round(200 * std::sin(a))});
    }
    for (const DPT& p : ring) ClickAt(p.x, p.y);
    // Fifty vertices make 49 edges; the one edge left is the one that must return to the start.
    ASSERT_EQ(Segments(), 49);
    ClearUiRecord();
    // A point near the last vertex (198, -25) but not on it, namely (195, -33). It would be an
    // ordinary 50th edge at any lower count, so the refusal comes from the limit and not from a
    // repeated vertex.
    ClickAt(ring[49].x - 3, ring[49].y - 8);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Segments(), 49);
    ClickAt(ring[0].x, ring[0].y);
    ASSERT_EQ(CKutaiList::No, 1);
    const KUTAI& b = CKutaiList::data[0];
    EXPECT_EQ(+b.line_count, 100);
    for (int k = 0; k < b.line_count; ++k) {
        // Neighbouring edges turn by only about 7 degrees, so their inset lines cross at a flat
        // angle. A failed crossing would show as an infinite or undefined coordinate.
        EXPECT_TRUE(std::isfinite(b.lines[k].x1) && std::isfinite(b.lines[k].y1));
    }
}

// The rubber band snaps level or plumb within 5 degrees of those
// directions, and follows the cursor beyond.
TEST_F(BodyTest, HorizontalVerticalModeSnapsTheBand) {
    const struct {
        DPT cursor;
        DPT end;
        int aligning;
    } cases[] = {
        {{-100, -7}, {-100, 0}, 1},   // 4 degrees below leftwards
        {{-100, 7}, {-100, 0}, 1},    // 4 degrees above
        {{-100, 11}, {-100, 11}, 1},  // 6 degrees
        {{7, 100}, {0, 100}, 1},      // 4 degrees off upwards
        {{-100, 7}, {-100, 7}, 0},    // the mode off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursor.x * 1000 + c.cursor.y);
        aligning = c.aligning;
        StartOutline();
        ClickAt(0, 0);
        MoveTo(c.cursor.x, c.cursor.y);
        // Snapping drops the small offset and keeps the other coordinate: (-100, -7) becomes
        // (-100, 0), and the edge is not turned to keep its length of 100.24.
        EXPECT_TRUE(Near(EndOf(InProgress()), c.end.x, c.end.y));
        // The band on the screen has to match the stored edge, or the user would see an end other
        // than the one a click takes.
        EXPECT_TRUE(InvertedLineShown(DPT{0, 0}, c.end));
        module.release();
    }
}

TEST_F(BodyTest, TypedAngleAndLengthFixTheSegment) {
    const struct {
        const char* name;
        int first, second;
        double first_value, second_value;
        DPT cursor;
        DPT end;
    } cases[] = {
        // An angle, then a length: along the angle on the cursor's side.
        {"angle, length, cursor right", 914, 915, 0, 100, {60, 20}, {100, 0}},
        {"angle, length, cursor left", 914, 915, 0, 100, {-60, 20}, {-100, 0}},
        // A length, then an angle: exactly at the angle.
        {"length, angle", 915, 914, 100, kPi / 2, {60, -30}, {0, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOutline();
        ClickAt(0, 0);
        MoveTo(c.cursor.x, c.cursor.y);
        ASSERT_EQ(Bar(c.first, c.first_value), 1);
        // Moved again so that the band takes up the first value and the cursor's side is known
        // before the second value fixes the edge. With angle 0 the cursor at x = 60 gives (100, 0)
        // and at x = -60 gives (-100, 0).
        MoveTo(c.cursor.x, c.cursor.y);
        ASSERT_EQ(Bar(c.second, c.second_value), 1);
        // The second value completes the edge without a click.
        ASSERT_EQ(Segments(), 1);
        const LINE fixed = CWorkList::data.line[0];
        EXPECT_TRUE(Near(EndOf(fixed), c.end.x, c.end.y, 1e-6));
        // Both values are spent with the edge; one left over would bind the next edge as well.
        EXPECT_EQ(CBodyCommand::constraint, 0);
        EXPECT_TRUE(Near(StartOf(InProgress()), c.end.x, c.end.y, 1e-6));
        module.release();
    }
}

TEST_F(BodyTest, ATypedSegmentEndingOnTheFirstVertexClosesTheOutline) {
    StartOutline();
    Clicks({{0, 0}, {100, 0}, {100, 100}});
    MoveTo(50, 60);
    // From (100, 100) at angle π with length 100, and the cursor to the left, the third edge ends
    // at (0, 100).
    ASSERT_EQ(Bar(914, kPi), 1);
    ASSERT_EQ(Bar(915, 100), 1);
    ASSERT_EQ(Segments(), 3);
    ASSERT_EQ(Bar(915, 100), 1);
    // The length came first, so the angle is taken exactly: 100 downwards from (0, 100) lands on
    // the first vertex (0, 0). That must close the outline as a click there would, giving a fourth
    // edge.
    ASSERT_EQ(Bar(914, -kPi / 2), 1);
    ASSERT_EQ(CKutaiList::No, 1);
    EXPECT_EQ(+CKutaiList::data[0].frames[0].line_count, 4);
}

TEST_F(BodyTest, ReleaseDropsAPendingConstraintAndTheBandFollowsAgain) {
    StartOutline();
    ClickAt(0, 0);
    // About 27 degrees above level, too far for the horizontal and vertical snapping, so the free
    // band must end exactly at (80, 40) after the release.
    MoveTo(80, 40);
    ASSERT_EQ(Bar(915, 30), 1);
    EXPECT_EQ(CBodyCommand::constraint, CBodyCommand::kLengthFixed);
    // With only the length known the edge is still undecided, and the plain rubber band is not
    // shown for it.
    EXPECT_FALSE(InvertedLineShown(DPT{0, 0}, EndOf(InProgress())));
    ASSERT_EQ(Bar(10, 0, 0), 1);
    EXPECT_EQ(CBodyCommand::constraint, 0);
    MoveTo(80, 40);
    EXPECT_TRUE(Near(EndOf(InProgress()), 80, 40));
    EXPECT_TRUE(InvertedLineShown(DPT{0, 0}, DPT{80, 40}));
}

TEST_F(BodyTest, AConstraintIsGoneAfterCancel) {
    StartOutline();
    ClickAt(0, 0);
    // Half a constraint: the length waits for an angle when the cancel comes.
    ASSERT_EQ(Bar(915, 30), 1);
    ASSERT_EQ(module.cancel(), 1);
    ClickAt(10, 10);
    ClickAt(90, 10);
    // The new edge is 80 long. A length of 30 still in force would have ended it at (40, 10).
    EXPECT_TRUE(Near(EndOf(CWorkList::data.line[0]), 90, 10));
}

TEST_F(BodyTest, TheNextVertexCanBeTheMidpointOfTwoClicks) {
    StartOutline();
    Clicks({{0, 0}, {100, 0}});
    ASSERT_EQ(SendRecord(649, 959), 1);
    EXPECT_EQ(Guide(), "左クリックで１点目を指定して下さい。");
    ClickAt(80, 100);
    EXPECT_EQ(Guide(), "左クリックで２点目を指定して下さい。");
    // The first of the two clicks is only a helper point and must not be taken as a vertex.
    EXPECT_EQ(Segments(), 1);
    ClickAt(120, 100);
    ASSERT_EQ(Segments(), 2);
    // Halfway between (80, 100) and (120, 100), though neither click was on that spot. The entry
    // mode then falls back to 0, so the next click is a vertex again.
    EXPECT_TRUE(Near(EndOf(CWorkList::data.line[1]), 100, 100));
    EXPECT_EQ(CBodyCommand::entry_mode, 0);
    EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kVertex);
}

TEST_F(BodyTest, TheOutlineCanStartAtAMidpoint) {
    StartOutline();
    ClickAt(0, 0);
    // The vertex already clicked at (0, 0) serves as the first of the two points, so one more
    // click is enough and the guide needs no second round.
    ASSERT_EQ(SendRecord(649, 958), 1);
    ClickAt(100, 0);
    EXPECT_EQ(Segments(), 0);
    // No edge is fixed yet, but the start of the edge in progress has moved to the middle of (0,
    // 0) and (100, 0), which is (50, 0).
    EXPECT_TRUE(Near(StartOf(CWorkList::data.line[0]), 50, 0));
    EXPECT_EQ(CBodyCommand::entry_mode, 0);
}

TEST_F(BodyTest, TheFirstVertexMovesByTheOffsetAndMovesChain) {
    StartOutline();
    ClickAt(0, 0);
    ASSERT_EQ(Bar(957, 100), 1);
    EXPECT_EQ(CBodyCommand::entry_mode, CBodyCommand::kBarOffset);
    EXPECT_EQ(Guide(), "基点のオフセット移動: マウスカーソルの移動で方向を決め、左クリックで決定して下さい。");
    // The cursor gives only the direction. (40, 3) is about 4 degrees above level and is taken as
    // level, and the distance is the 100 from the bar, hence (100, 0).
    MoveTo(40, 3);
    ClickAt(40, 3);
    // The first vertex is held twice, as the clicked point and as the start of the first line, and
    // both have to move, since closing compares with the one and drawing uses the other.
    EXPECT_TRUE(Near(CZemInfo::ms.pt[0], 100, 0));
    EXPECT_TRUE(Near(StartOf(CWorkList::data.line[0]), 100, 0));
    EXPECT_EQ(CBodyCommand::entry_mode, 0);
    ASSERT_EQ(Bar(957, 100), 1);
    // The second move starts from (100, 0), and a typed angle decides it without a click: 100
    // upwards gives (100, 100).
    ASSERT_EQ(Bar(914, kPi / 2), 1);
    EXPECT_TRUE(Near(StartOf(CWorkList::data.line[0]), 100, 100, 1e-9));
    // Once an edge is fixed the first vertex stays.
    ClickAt(200, 100);
    // Moving the first vertex now would tear it off the fixed edge, so the bar's request is turned
    // down with 0.
    EXPECT_EQ(Bar(957, 100), 0);
}

TEST_F(BodyTest, EscTakesTheOutlineAndItsBandOffTheScreen) {
    StartOutline();
    Clicks({{0, 0}, {100, 0}});
    MoveTo(100, 80);
    // Makes sure the band was there before the release; otherwise its absence afterwards would
    // prove nothing.
    EXPECT_TRUE(InvertedLineShown(DPT{100, 0}, DPT{100, 80}));
    module.release();
    EXPECT_FALSE(InvertedLineShown(DPT{100, 0}, DPT{100, 80}));
    EXPECT_TRUE(BandsGone());
    EXPECT_EQ(CKutaiList::No, 0);
    EXPECT_EQ(CWorkList::data.mode, 0);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(bar_shows.back(), 0);
}

TEST_F(BodyTest, EachVertexsClickTakesTheCursorsCrossOffWithIt) {
    StartOutline();
    // The fourth click lies on the previous vertex: refused, as the cross
    // goes all the same.
    const DPT vertices[] = {{0, 0}, {100, 0}, {100, 80}, {100, 80}, {0, 80}};
    for (const DPT& v : vertices) {
        ClickAt(v.x, v.y);
        // Tested straight after each click, as a cross left at an earlier vertex is no longer
        // under the cursor and would not be cleared by the next move.
        EXPECT_FALSE(SignLeftAt(v.x, v.y)) << v.x << ", " << v.y;
    }
    EXPECT_EQ(Beeps(), 1);
    // Five clicks with one refused leave four vertices, so three edges.
    ASSERT_EQ(Segments(), 3);
    module.release();
    // The release clears the bands and must not bring a cross back at any vertex on the way.
    for (const DPT& v : vertices) EXPECT_FALSE(SignLeftAt(v.x, v.y)) << v.x << ", " << v.y;
    EXPECT_TRUE(BandsGone());
}

TEST_F(BodyTest, TheMenuOffersClosingOnlyForAnOutlineOfTwoEdges) {
    const struct {
        int id;
        std::vector<DPT> clicks;
        int position;
        bool close_greyed;
    } cases[] = {
        {649, {}, 4, true},
        {649, {{0, 0}, {100, 0}}, 4, true},
        {649, {{0, 0}, {100, 0}, {100, 100}}, 4, false},
        {650, {}, 5, true},
        {651, {}, 6, true},
    };
    for (const auto& c : cases) {
        // Joins the id and the number of clicks into one trace number: 649 after three clicks
        // shows as 6493.
        SCOPED_TRACE(c.id * 10 + static_cast<int>(c.clicks.size()));
        Start(c.id);
        if (c.id == 649) Decide(20);
        for (const DPT& p : c.clicks) ClickAt(p.x, p.y);
        // Only the right click below should be recorded, so the list can be expected to hold
        // exactly one menu.
        popups.clear();
        RightClickAt(300, 300);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].menu, 213u);
        // The check mark follows the running command: positions 4, 5 and 6 for 649, 650 and 651.
        EXPECT_EQ(popups[0].checked_position, c.position);
        // Item 564 is the closing one. Two edges plus the closing edge make a triangle, the
        // smallest outline that can be closed, so with one edge it must still be greyed.
        const bool greyed = std::find(popups[0].greyed.begin(), popups[0].greyed.end(), 564u) != popups[0].greyed.end();
        EXPECT_EQ(greyed, c.close_greyed);
        module.release();
    }
}

TEST_F(BodyTest, ClosingFromTheMenuEndsOnTheFirstVertex) {
    StartOutline();
    Clicks({{0, 0}, {100, 0}, {100, 100}});
    // The cursor is left well away from the first vertex, to show that the menu closes on that
    // vertex and not on the cursor's position.
    MoveTo(30, 90);
    ASSERT_EQ(module.on_popup(564), 1);
    ASSERT_EQ(CKutaiList::No, 1);
    const KUTAI& b = CKutaiList::data[0];
    ASSERT_EQ(+b.frames[1].line_count, 3);
    EXPECT_TRUE(Near(DPT{b.frames[1].lines[2].x2, b.frames[1].lines[2].y2}, 0, 0));
    // The band towards the cursor was never made an edge, so it has to vanish when the outline
    // closes.
    EXPECT_FALSE(InvertedLineShown(DPT{100, 100}, DPT{30, 90}));
}

TEST_F(BodyTest, SwitchingFromTheMenuHidesTheDialogAndTheBar) {
    Start(649);
    ASSERT_TRUE(BodyDialog().IsWindowVisible() != FALSE);
    // Choosing the create command from its own menu starts it again at the parameter step. Unlike
    // a start by id, this leaves the dialog hidden.
    ASSERT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(CWorkList::data.mode, 649);
    EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kCreateParameters);
    EXPECT_FALSE(BodyDialog().IsWindowVisible() != FALSE);
    EXPECT_EQ(bar_shows.back(), 0);
    ASSERT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(CWorkList::data.mode, 650);
}

// The pens assigned to "躯体" and "仕上げ線": the body outline and the
// entered outline take their attributes, the pen bar shows the body pen
// while the command runs and its own pen again after it.
TEST_F(BodyTest, TheBodyAndFinishPensComeFromThePenTable) {
    // A reference to the table shared by the whole program, not a copy. It is overwritten below
    // and has to be put back at the end for the tests that follow.
    PEN_TABLE& pens = CPenSpec::_pen;
    static PEN_TABLE kept;  // 782 kB: off the stack
    kept = pens;
    // With the table emptied, the two pens entered here are the only ones that can be found by
    // name.
    std::memset(&pens, 0, sizeof pens);
    pens.count = 2;
    std::strcpy(reinterpret_cast<char*>(pens.pen[0].dialog_data), "躯体");
    pens.pen[0].colour = 0x0000ff;
    pens.pen[0].line_width = 3;
    std::strcpy(reinterpret_cast<char*>(pens.pen[1].dialog_data), "仕上げ線");
    pens.pen[1].colour = 0x00ff00;
    pens.pen[1].line_width = 2;
    // The pen bar's own colour, unlike either pen's, so that borrowing and giving back can both be
    // seen.
    CPenSpec::hfig.colour = 0x123456;
    StartOutline(10);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x0000ff);
    Square(0, 0, 100);
    ASSERT_EQ(CKutaiList::No, 1);
    const KUTAI& b = CKutaiList::data[0];
    EXPECT_EQ(+b.frames[0].lines[0].header.colour, 0x0000ff);
    EXPECT_EQ(+b.frames[0].lines[0].header.line_width, 1);  // body lines are drawn thin
    // The entered outline keeps the width of its pen, 2, while the body lines above do not take
    // over their pen's 3.
    EXPECT_EQ(+b.frames[1].lines[0].header.colour, 0x00ff00);
    EXPECT_EQ(+b.frames[1].lines[0].header.line_width, 2);
    module.release();
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x123456);
    // A colour picked in the pen bar while the command runs goes to both
    // pens, and the pen bar keeps it.
    StartOutline(10);
    // Stands for a pick in the pen bar; sync_pen then tells the command to take it over. Because
    // the user chose it, the release keeps this colour and does not go back to 0x123456.
    CPenSpec::hfig.colour = 0xabcdef;
    ASSERT_EQ(module.sync_pen(6), 1);
    EXPECT_EQ(+CBodyCommand::pen.attributes.colour, 0xabcdef);
    EXPECT_EQ(+CBodyCommand::finish_pen.colour, 0xabcdef);
    module.release();
    EXPECT_EQ(+CPenSpec::hfig.colour, 0xabcdef);
    pens = kept;
}

TEST_F(BodyTest, TheMenuStartsThePenPaletteAndTheLayerSetting) {
    StartOutline();
    for (unsigned item : {565u, 566u}) EXPECT_EQ(module.on_popup(item), 1);
    // Item 565 starts 310 and item 566 starts 307, in that order.
    EXPECT_EQ(started, (std::vector<int>{310, 307}));
    // An item the command does not know is answered with 0, which is how it differs from a known
    // item that is refused: 564 below answers 1 and beeps.
    EXPECT_EQ(module.on_popup(569), 0);
    ClearUiRecord();
    // 閉じる without an outline to close.
    EXPECT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(BodyTest, CancelDuringTheFirstVertexsMoveLeavesNothingOnTheScreen) {
    StartOutline();
    ClickAt(0, 0);
    MoveTo(30, 40);
    ASSERT_EQ(Bar(957, 100), 1);
    MoveTo(40, 3);
    // The move shows a band of its own, from the old vertex to the place 100 away, and the cancel
    // has to take this one off as well.
    EXPECT_TRUE(InvertedLineShown(DPT{0, 0}, DPT{100, 0}));
    ASSERT_EQ(module.cancel(), 1);
    EXPECT_FALSE(InvertedLineShown(DPT{0, 0}, DPT{100, 0}));
    EXPECT_TRUE(BandsGone());
    EXPECT_EQ(CBodyCommand::entry_mode, 0);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    // Back at the first vertex and not at the parameters: the values already decided stay in force
    // and a new outline can begin.
    EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kVertex);
}

TEST_F(BodyTest, ARepaintShowsTheFixedSegmentsAndTheBandFollowsAfresh) {
    StartOutline();
    Clicks({{0, 0}, {100, 0}});
    MoveTo(100, 60);
    // Acts as a screen that has been wiped, with the fixed edge and the band both gone from it.
    surface.Clear();
    {
        // The block ends the device context's life, and so releases it, before the next mouse move
        // draws.
        CClientDC dc(command_shared::DrawingWindow());
        CZemInfo::f_dsp.repainted = 1;
        ASSERT_EQ(module.redraw(&dc), 1);
    }
    EXPECT_TRUE(LineDrawn(DPT{0, 0}, DPT{100, 0}));
    // The repaint leaves the band out. Since a band is drawn by inverting, the next move must not
    // try to erase the old one, as that would paint it on the wiped screen.
    EXPECT_FALSE(LineDrawn(DPT{100, 0}, DPT{100, 60}));
    MoveTo(100, 70);
    EXPECT_TRUE(InvertedLineShown(DPT{100, 0}, DPT{100, 70}));
}

// ---- 650 and 651 ----

class BodyEditTest : public BodyTest {
protected:
    // Two squares side by side, and a third on layer 2, which is shown but
    // cannot be picked.
    void SetUp() override {
        // The base fixture has to be ready before any outline can be started.
        BodyTest::SetUp();
        StartOutline(10);
        Square(0, 0, 100);
        Square(150, 0, 100);
        module.release();
        // The command takes the layer from the pen bar, so it is set before the start and returned
        // to 0 after the release, or the tests would go on working on layer 2.
        CPenSpec::hfig.layer = 2;
        StartOutline(10);
        Square(300, 0, 100);
        module.release();
        CPenSpec::hfig.layer = 0;
        ASSERT_EQ(CKutaiList::No, 3);
        // Drops what the setup itself has recorded, so each test sees only its own output.
        ClearUiRecord();
    }
    // Tells the bodies apart by the first vertex entered, x = 0, 150 or 300, since deleting and
    // changing shift their places in the list.
    static double FirstX(int i) { return CKutaiList::data[i].frames[1].lines[0].x1; }
};

TEST_F(BodyEditTest, AClickDeletesTheBodyUnderItWithOneUndoStep) {
    Start(650);
    const int steps = CUndoStack::UndoSteps();
    MoveTo(50, 0);
    // The point lies on the lower edge of the first square's entered outline, away from the body
    // outline at y = 10.
    ClickAt(50, 0);
    ASSERT_EQ(CKutaiList::No, 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    // The command stays ready for the next pick instead of ending after one body.
    EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kWindowFirst);
    module.release();
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(CKutaiList::No, 3);
}

TEST_F(BodyEditTest, AWindowDeletesEveryPickableBodyItTouchesInOneStep) {
    Start(650);
    const int steps = CUndoStack::UndoSteps();
    // Nothing lies under this point, so the click opens a window here instead of picking.
    ClickAt(-20, 120);
    ASSERT_EQ(CBodyCommand::window.open, 1);
    EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kWindowSecond);
    MoveTo(450, 50);
    // The window covers y from 50 to 120 while the squares reach from 0 to 100. It encloses none
    // of them entirely, so touching is enough to be taken.
    ClickAt(450, 50);
    EXPECT_EQ(CBodyCommand::window.open, 0);
    ASSERT_EQ(CKutaiList::No, 1);
    EXPECT_EQ(FirstX(0), 300.0);  // the one on layer 2 stays
    // Two bodies go but only one step is added, so a single undo brings both back.
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    module.release();
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(CKutaiList::No, 3);
}

TEST_F(BodyEditTest, AClickOnABodyWhileAWindowIsOpenDeletesItAndKeepsTheWindow) {
    Start(650);
    ClickAt(-20, 120);
    ASSERT_EQ(CBodyCommand::window.open, 1);
    MoveTo(200, 0);
    // On the lower edge of the second square, which spans x from 150 to 250. A body under the
    // cursor comes before the window's second corner.
    ClickAt(200, 0);
    EXPECT_EQ(CKutaiList::No, 2);
    EXPECT_EQ(CBodyCommand::window.open, 1);
    EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kWindowSecond);
    // Esc takes the window's rectangle off the screen with it.
    module.release();
    EXPECT_EQ(CBodyCommand::window.open, 0);
    EXPECT_TRUE(BandsGone());
}

TEST_F(BodyEditTest, HidingTheDialogsEndsNothingButGivesThePenBack) {
    CPenSpec::hfig.colour = 0x445566;
    Start(651);
    ClickAt(50, 0);
    ASSERT_TRUE(BodyDialog().IsWindowVisible() != FALSE);
    // Changed once more while the command runs, to show that the colour given back is the one from
    // before the start and not the current one.
    CPenSpec::hfig.colour = 0x010203;
    ASSERT_EQ(module.hide_dialog(), 1);
    EXPECT_FALSE(BodyDialog().IsWindowVisible() != FALSE);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x445566);
    // Hiding is not a cancel: the picked body and the parameter step stay as they were.
    EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kChangeParameters);
}

TEST_F(BodyEditTest, PicksAndWindowsThatRemoveNothingRecordNothing) {
    Start(650);
    const int steps = CUndoStack::UndoSteps();
    ClickAt(350, 0);  // layer 2: no pick, a window opens
    EXPECT_EQ(CBodyCommand::window.open, 1);
    ClickAt(360, 20);  // a window on layer 2's body alone
    // These two clicks open and close a window over empty ground, the other way of removing
    // nothing.
    ClickAt(500, 500);
    ClickAt(520, 520);
    EXPECT_EQ(CKutaiList::No, 3);
    // A window that finds nothing must not leave an empty step, which would make one undo seem to
    // do nothing.
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    // The right button closes an open window.
    ClickAt(500, 500);
    RightClickAt(520, 520);
    EXPECT_EQ(CBodyCommand::window.open, 0);
    EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kWindowFirst);
    // The right click is used up by closing the window, so the menu does not open with it.
    EXPECT_TRUE(popups.empty());
}

TEST_F(BodyEditTest, HoverMarksTheBodyUnderTheCursor) {
    Start(651);
    MoveTo(50, 0);
    EXPECT_EQ(CBodyCommand::picked, 0);
    // Clears the drawing log so that it holds only what the next move, still on the same body,
    // produces.
    surface.Clear();
    MoveTo(60, 0);
    EXPECT_TRUE(surface.Log().size() <= 2u);  // within one body: only the guide moves
    MoveTo(200, 0);
    EXPECT_EQ(CBodyCommand::picked, 1);
    MoveTo(350, 0);
    // The third body is visible under the cursor but its layer cannot be picked, so the index
    // falls to -1 and does not stay at 1.
    EXPECT_EQ(CBodyCommand::picked, -1);
}

TEST_F(BodyEditTest, AChangeGivesThePickedBodyTheDialogsValuesAndMovesItLast) {
    Start(651);
    // A copy and not a reference, because the body leaves index 0 when it is changed.
    const KUTAI before = CKutaiList::data[0];
    ClickAt(50, 0);
    EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kChangeParameters);
    EXPECT_TRUE(BodyDialog().IsWindowVisible() != FALSE);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」ボタンを押してください。");
    const int steps = CUndoStack::UndoSteps();
    const KUTAI_HEAD h = Head(30, "その他");
    // The dialog sends its record under 649 even when 651 is running, so the step and not the id
    // tells what the decide is for.
    ASSERT_EQ(SendRecord(649, 902, &h, sizeof h), 1);
    ASSERT_EQ(CKutaiList::No, 3);
    const KUTAI& after = CKutaiList::data[2];
    EXPECT_STREQ(after.head.kind, "その他");
    EXPECT_EQ(+after.head.finish, 30.0);
    // The figures stay where they were.
    ASSERT_EQ(+after.line_count, +before.line_count);
    // The new finish of 30 is only a value in the head. The body lines keep the inset of 10 they
    // were made with.
    for (int k = 0; k < after.line_count; ++k) {
        EXPECT_EQ(+after.lines[k].x1, +before.lines[k].x1);
        EXPECT_EQ(+after.lines[k].y1, +before.lines[k].y1);
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kPickBody);
    module.release();
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CKutaiList::No, 3);
    // Counted without regard to order, as the places of the bodies after the undo are not what
    // matters here: all three must have the finish of 10 again.
    int tens = 0;
    for (int i = 0; i < 3; ++i) tens += CKutaiList::data[i].head.finish == 10.0 ? 1 : 0;
    EXPECT_EQ(tens, 3);
}

TEST_F(BodyEditTest, ADecideAfterCancelStillChangesTheBodyPickedBefore) {
    Start(651);
    ClickAt(200, 0);
    ASSERT_EQ(module.cancel(), 1);
    EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kPickBody);
    const KUTAI_HEAD h = Head(5);
    // The cancel goes back to the picking step but keeps the picked index, so the decide still
    // reaches the body that starts at x = 150.
    ASSERT_EQ(SendRecord(649, 902, &h, sizeof h), 1);
    ASSERT_EQ(CKutaiList::No, 3);
    EXPECT_EQ(+CKutaiList::data[2].head.finish, 5.0);
    EXPECT_EQ(+CKutaiList::data[2].frames[1].lines[0].x1, 150.0);
}

TEST_F(BodyEditTest, ADecideWithNothingPickedChangesNothing) {
    Start(651);
    const int steps = CUndoStack::UndoSteps();
    ClickAt(350, 0);  // layer 2
    EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kPickBody);
    const KUTAI_HEAD h = Head(5);
    // The record is accepted with 1 although no body is picked, so the answer does not tell
    // whether anything was changed; the undo count and the finishes do.
    ASSERT_EQ(SendRecord(649, 902, &h, sizeof h), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(+CKutaiList::data[i].head.finish, 10.0);
}

}  // namespace
