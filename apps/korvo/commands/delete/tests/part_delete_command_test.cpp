// The partial delete driven through the module's binding on a recording
// surface (rate 1: window = base x + 210, 148.5 - base y): the middle or the
// outer parts of a line deleted, a split, a quarter of a circle, an
// elliptic arc split, a wall's line cut inside its wall, each one undo step
// that undo and redo take back and forth; refused clicks, the right button,
// Esc, and the line procedure as the line cut-out drives it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "delete/part_delete_command.h"
#include "delete/part_delete_command_register.h"
#include "geomkit/geometry.h"
#include "shared/part_delete_entry.h"
#include "shared/tests/command_surface_fixture.h"
#include "viewset/viewset.h"
#include "wallset/wallset.h"

namespace {
int g_rebuilds = 0;  // rebuilds of the display list since the count was reset
}  // namespace

// Every rebuild of the display list in this test program counted, then
// carried out by the display list's own routine.
int CDisplayList::GetDataFromList() {
    ++g_rebuilds;
    using Rebuild = int (*)(CDisplayList*);
    static const auto real =
        reinterpret_cast<Rebuild>(dlsym(RTLD_NEXT, "_ZN12CDisplayList15GetDataFromListEv"));
    if (real == nullptr) std::abort();
    return real(this);
}

namespace {

constexpr HWND kWindow = 0x5d07;
constexpr double kPi = 3.1415926535898;

struct Seg {
    double x1, y1, x2, y2;
};
std::string Text(const std::vector<Seg>& lines) {
    std::string s;
    for (const Seg& l : lines) {
        char b[80];
        std::snprintf(b, sizeof b, "(%g,%g)-(%g,%g) ", std::round(l.x1 * 1e3) / 1e3 + 0.0,
                      std::round(l.y1 * 1e3) / 1e3 + 0.0, std::round(l.x2 * 1e3) / 1e3 + 0.0,
                      std::round(l.y2 * 1e3) / 1e3 + 0.0);
        s += b;
    }
    return s;
}
// The same set of segments, each either way round.
bool SameSegments(std::vector<Seg> got, const std::vector<Seg>& want) {
    if (got.size() != want.size()) return false;
    for (const Seg& w : want) {
        bool found = false;
        for (size_t i = 0; i < got.size() && !found; ++i) {
            const Seg& g = got[i];
            const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
            const bool same = near(g.x1, w.x1) && near(g.y1, w.y1) && near(g.x2, w.x2) && near(g.y2, w.y2);
            const bool turned = near(g.x1, w.x2) && near(g.y1, w.y2) && near(g.x2, w.x1) && near(g.y2, w.y1);
            if (same || turned) {
                found = true;
                got.erase(got.begin() + static_cast<long>(i));
            }
        }
        if (!found) return false;
    }
    return true;
}
double Deg(double radians) {
    double d = std::fmod(radians * 180 / kPi, 360.0);
    if (d < 0) d += 360;
    return d > 359.9999 ? 0 : d;
}

class PartDeleteTest : public CommandSurfaceTest {
protected:
    PartDeleteTest() : CommandSurfaceTest(kWindow, "/home/user/part_delete.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        module = BindModule<CPartDeleteCommand>();
        ClearUiRecord();
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        CWallList().FreeMemory();
    }

    // Plain lines (ids from 101), circles (201) and ellipses (301) given in
    // window pixels, put into the drawing and on the screen.
    void Draw(const std::vector<Seg>& lines, const std::vector<CIRL>& circles = {},
              const std::vector<DAEN>& ellipses = {}) {
        std::vector<LINE> stored;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Seg& s = lines[i];
            const DPT a = B(s.x1, s.y1), b = B(s.x2, s.y2);
            LINE base = Ln(0, a.x, a.y, b.x, b.y);
            base.header.id = static_cast<int32_t>(101 + i);
            base.header.colour = 0x0000ff;
            stored.push_back(base);
        }
        std::vector<CIRL> stored_c;
        for (size_t i = 0; i < circles.size(); ++i) {
            CIRL base = circles[i];
            const DPT c = B(base.x, base.y);
            base.x = c.x;
            base.y = c.y;
            base.header.id = static_cast<int32_t>(201 + i);
            stored_c.push_back(base);
        }
        std::vector<DAEN> stored_e;
        for (size_t i = 0; i < ellipses.size(); ++i) {
            DAEN base = ellipses[i];
            const DPT c = B(base.x, base.y);
            base.x = c.x;
            base.y = c.y;
            base.header.id = static_cast<int32_t>(301 + i);
            stored_e.push_back(base);
        }
        PickWork w;
        w.Store(stored);
        w.Store(stored_c);
        w.Store(stored_e);
        w.GetDataFromList();
    }
    std::vector<Seg> WindowLines() {
        std::vector<Seg> out;
        for (int32_t i = 0; i < Lines(); ++i) {
            const LINE l = StoredLine(i);
            out.push_back(Seg{l.x1 + 210, 148.5 - l.y1, l.x2 + 210, 148.5 - l.y2});
        }
        return out;
    }
    std::vector<CIRL> StoredCircles() {
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
        } probe;
        std::vector<CIRL> out(static_cast<size_t>(CSingleList::data.pos.count[2]));
        for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(probe.GetCircle(static_cast<long>(i), &out[i]), 1);
        return out;
    }
    std::vector<DAEN> StoredEllipses() {
        struct Probe : CDrawData {
            using CSingleList::GetEllipse;
        } probe;
        std::vector<DAEN> out(static_cast<size_t>(CSingleList::data.pos.count[3]));
        for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(probe.GetEllipse(static_cast<long>(i), &out[i]), 1);
        return out;
    }
    size_t InvertedLeft() const { return surface.XorLeft().size(); }

    // The figure under `pick`, base points at `p1` and `p2`, the cursor
    // moved to `at`: the step reached.
    int Choose(POINT pick, POINT p1, POINT p2) {
        MoveClick(pick.x, pick.y);
        if (CPartDeleteCommand::Step() != 2) return CPartDeleteCommand::Step();
        MoveClick(p1.x, p1.y);
        MoveClick(p2.x, p2.y);
        return CPartDeleteCommand::Step();
    }
    // Undo and redo twice, each compared with what `check` expects before
    // (false) and after (true) the change.
    template <typename F>
    void UndoRedoTwice(F check) {
        CUndoStack undo;
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(undo.Undo(), 1);
            check(false);
            ASSERT_EQ(undo.Redo(), 1);
            check(true);
        }
    }
};

TEST_F(PartDeleteTest, APartOfALineIsDeletedInOneUndoStep) {
    const Seg line{100, 250, 300, 250};
    struct Case {
        const char* name;
        int p1, p2, at;
        int previewed;  // pieces the preview keeps, one without length too
        std::vector<Seg> want;
    };
    const Case cases[] = {
        {"the middle part", 150, 250, 200, 2, {{100, 250, 150, 250}, {250, 250, 300, 250}}},
        {"the outer parts", 150, 250, 120, 1, {{150, 250, 250, 250}}},
        {"a base point on the end leaves one line", 100, 200, 150, 2, {{200, 250, 300, 250}}},
    };
    for (const Case& c : cases) {
        Draw({line, {100, 100, 300, 100}});
        ClearUiRecord();
        const int steps = CUndoStack::UndoSteps();
        ASSERT_EQ(module.start(CPartDeleteCommand::kCommand), 1) << c.name;
        EXPECT_EQ(Guide(), "対称図形（線分、円、楕円）を選択してください。");
        ASSERT_EQ(Choose({200, 250}, {c.p1, 250}, {c.p2, 250}), 4) << c.name;
        EXPECT_EQ(Guide(), "マウスを移動して削除する部分を選択してください。");
        Move(c.at, 252);
        EXPECT_EQ(+CWorkList::data.pos.count[1], c.previewed)
            << c.name << ": the preview keeps the pieces that stay in block 2";
        Click(c.at, 252);
        std::vector<Seg> want = c.want;
        want.push_back({100, 100, 300, 100});
        EXPECT_TRUE(SameSegments(WindowLines(), want)) << c.name << ": " << Text(WindowLines());
        EXPECT_EQ(CPartDeleteCommand::Step(), 1) << c.name;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << c.name;
        EXPECT_EQ(Beeps(), 0) << c.name;
        EXPECT_EQ(InvertedLeft(), 0u) << c.name << ": the base-point marks are taken off";
        UndoRedoTwice([&](bool done) {
            EXPECT_TRUE(SameSegments(WindowLines(), done ? want : std::vector<Seg>{line, {100, 100, 300, 100}}))
                << c.name << (done ? " redone: " : " undone: ") << Text(WindowLines());
        });
        ASSERT_EQ(module.release(), 1);
    }
}

TEST_F(PartDeleteTest, TheSameBasePointTwiceSplitsAPlainLineAndLeavesAWallLine) {
    Draw({{100, 250, 300, 250}});
    ASSERT_EQ(module.start(CPartDeleteCommand::kCommand), 1);
    ASSERT_EQ(Choose({200, 250}, {180, 250}, {180, 250}), 1);
    EXPECT_TRUE(SameSegments(WindowLines(), {{100, 250, 180, 250}, {180, 250, 300, 250}})) << Text(WindowLines());
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(InvertedLeft(), 0u);
    UndoRedoTwice([&](bool done) {
        EXPECT_EQ(Lines(), done ? 2 : 1);
    });
    ASSERT_EQ(module.release(), 1);

    // A wall from (0, -5) to (100, 5) in base coordinates: its face y = 5
    // shows at window y 143.5 from x 210 to 310.
    PickWork pick;
    Draw({});
    B_WALL wall{};
    FRAME1 frame{};
    for (STRAIGHT_SIDE& side : frame.sides) {
        side.lines[0] = Ln(0, 0, -5, 100, -5);
        side.lines[1] = Ln(0, 0, 5, 100, 5);
        side.lines[2] = Ln(0, 0, -5, 0, 5);
        side.lines[3] = Ln(0, 100, -5, 100, 5);
    }
    ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
    pick.GetDataFromList();
    const int lines = CWallList::data[0].line_count;
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(module.start(CPartDeleteCommand::kCommand), 1);
    ASSERT_EQ(Choose({260, 143}, {250, 143}, {250, 143}), 1) << "the same clicks on a wall's line end the pick";
    EXPECT_EQ(+CWallList::data[0].line_count, lines);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_EQ(Lines(), 0);
    ASSERT_EQ(module.release(), 1);
    CWallList().FreeMemory();
    pick.GetDataFromList();
}

// A wall's face y = 5 (base) from x 0 to 100 (its finish at y = 8), its
// part from 30 to 60 cut away: the wall holds the pieces 0-30 and 60-100
// instead, as one undo step, and no plain line is made.
TEST_F(PartDeleteTest, AWallLineIsCutInsideItsWall) {
    PickWork pick;
    Draw({});
    B_WALL wall{};
    FRAME1 frame{};
    for (int k = 0; k < 2; ++k) {
        STRAIGHT_SIDE& side = frame.sides[k];
        const double face = k == 0 ? 5 : 8;
        side.lines[0] = Ln(0, 0, -face, 100, -face);
        side.lines[1] = Ln(0, 0, face, 100, face);
        side.lines[2] = Ln(0, 0, -face, 0, face);
        side.lines[3] = Ln(0, 100, -face, 100, face);
    }
    ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
    pick.GetDataFromList();
    // The pieces of the face y = 5, as x ranges.
    const auto face = [] {
        std::vector<Seg> out;
        const WALL& w = CWallList::data[0];
        for (int i = 0; i < w.line_count; ++i) {
            const LINE& l = w.lines[i];
            if (std::fabs(l.y1 - 5) < 1e-9 && std::fabs(l.y2 - 5) < 1e-9) out.push_back(Seg{l.x1, 5, l.x2, 5});
        }
        return out;
    };
    ASSERT_TRUE(SameSegments(face(), {{0, 5, 100, 5}})) << Text(face());
    ASSERT_EQ(module.start(CPartDeleteCommand::kCommand), 1);
    ASSERT_EQ(Choose({290, 144}, {240, 144}, {270, 144}), 4);
    Move(255, 144);
    Click(255, 144);
    EXPECT_EQ(CPartDeleteCommand::Step(), 1);
    ASSERT_EQ(+CWallList::No, 1);
    EXPECT_TRUE(SameSegments(face(), {{0, 5, 30, 5}, {60, 5, 100, 5}})) << Text(face());
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(Beeps(), 0);
    UndoRedoTwice([&](bool done) {
        ASSERT_EQ(+CWallList::No, 1);
        EXPECT_TRUE(SameSegments(face(), done ? std::vector<Seg>{{0, 5, 30, 5}, {60, 5, 100, 5}}
                                              : std::vector<Seg>{{0, 5, 100, 5}}))
            << (done ? "redone: " : "undone: ") << Text(face());
    });

    // The wall's line picked again, then the wall gone before the click
    // that cuts it: nothing is cut, the click beeps, no step is written.
    ASSERT_EQ(Choose({290, 144}, {280, 144}, {300, 144}), 4);
    const WALL kept = CWallList::data[0];
    for (int i = 0; i < CWallList::data[0].line_count; ++i) CWallList::data[0].lines[i].header.id += 100000;
    ClearUiRecord();
    Move(290, 144);
    Click(290, 144);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(+CWallList::data[0].line_count, +kept.line_count);
    EXPECT_EQ(CPartDeleteCommand::Step(), 1);
    EXPECT_EQ(InvertedLeft(), 0u);
    ASSERT_EQ(module.release(), 1);
    CWallList().FreeMemory();
    pick.GetDataFromList();
}

TEST_F(PartDeleteTest, CirclesAndEllipsesLoseTheirPartOrAreSplit) {
    // A full circle round window (200, 150), radius 50: base points at 0
    // and 90 degrees, the quarter between them deleted.
    Draw({}, {Ci(0, 200, 150, 50)});
    ASSERT_EQ(module.start(CPartDeleteCommand::kCommand), 1);
    ASSERT_EQ(Choose({250, 150}, {250, 150}, {200, 100}), 4) << Beeps() << " beeps";
    EXPECT_EQ(CPartDeleteCommand::PickedKind(), 2);
    Move(235, 115);
    Click(235, 115);
    std::vector<CIRL> got = StoredCircles();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(Deg(got[0].start), 90, 1e-6);
    EXPECT_NEAR(Deg(got[0].end), 0, 1e-6);
    EXPECT_NE(+got[0].header.id, 201) << "a new circle record";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    UndoRedoTwice([&](bool done) {
        const std::vector<CIRL> now = StoredCircles();
        ASSERT_EQ(now.size(), 1u);
        EXPECT_NEAR(Deg(now[0].start), done ? 90 : 0, 1e-6);
        EXPECT_NEAR(Deg(now[0].end), 0, 1e-6);
    });
    // A click near its centre at step 2 takes the circle's point in the
    // click's direction; a click beside an arc's span beeps.
    ASSERT_EQ(module.release(), 1);
    Draw({}, {Ci(0, 200, 150, 50, 0, kPi / 2)});
    ClearUiRecord();
    ASSERT_EQ(module.start(CPartDeleteCommand::kCommand), 1);
    MoveClick(250, 150);
    ASSERT_EQ(CPartDeleteCommand::Step(), 2);
    MoveClick(180, 160);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CPartDeleteCommand::Step(), 2);
    MoveClick(203, 147);
    EXPECT_EQ(CPartDeleteCommand::Step(), 3);
    ASSERT_EQ(module.release(), 1);

    // An elliptic arc split at one base point: two arcs that meet there.
    DAEN e = El(0, 200, 150, 160, 80, -kPi / 2, kPi);
    e.tilt = kPi / 6;
    Draw({}, {}, {e});
    ASSERT_EQ(module.start(CPartDeleteCommand::kCommand), 1);
    DPT on{};
    DAEN stored = StoredEllipses()[0];
    ASSERT_TRUE(CPartDeleteCommand::PointOnEllipse(stored, DPT{stored.x + 1, stored.y + 2}, &on));
    const POINT at{static_cast<LONG>(std::lround(on.x + 210)), static_cast<LONG>(std::lround(148.5 - on.y))};
    ASSERT_EQ(Choose(at, at, at), 1);
    const std::vector<DAEN> halves = StoredEllipses();
    ASSERT_EQ(halves.size(), 2u);
    DPT end{}, start{};
    GetEllipseEpt(&halves[0], &end);
    GetEllipseSpt(&halves[1], &start);
    EXPECT_LT(std::hypot(end.x - start.x, end.y - start.y), 1e-9);
    EXPECT_NEAR(halves[0].start, e.start, 1e-9);
    EXPECT_NEAR(halves[1].end, e.end, 1e-9);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(StoredEllipses().size(), 1u);
}

// What the display list shows of lines, circles and ellipses, in its order.
template <typename R>
std::vector<R> ShownOf(int kind, int (CDisplayList::*get)(long, R*)) {
    CDisplayList list;
    std::vector<R> out(static_cast<size_t>(CDisplayList::data.count[kind]));
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ((list.*get)(static_cast<long>(i), &out[i]), 1);
    return out;
}
std::string ShownText() {
    std::string s;
    char b[120];
    for (const LINE& l : ShownOf<LINE>(1, &CDisplayList::GetLine)) {
        std::snprintf(b, sizeof b, "line %d (%.6f,%.6f)-(%.6f,%.6f)\n", l.header.id, l.x1, l.y1, l.x2, l.y2);
        s += b;
    }
    for (const CIRL& c : ShownOf<CIRL>(2, &CDisplayList::GetCircle)) {
        std::snprintf(b, sizeof b, "circle %d (%.6f,%.6f) %.6f %.6f-%.6f\n", c.header.id, c.x, c.y, c.radius,
                      c.start, c.end);
        s += b;
    }
    for (const DAEN& e : ShownOf<DAEN>(3, &CDisplayList::GetEllipse)) {
        std::snprintf(b, sizeof b, "ellipse %d (%.6f,%.6f) %.6f %.6f %.6f-%.6f\n", e.header.id, e.x, e.y, e.axis_x,
                      e.axis_y, e.start, e.end);
        s += b;
    }
    return s;
}

// A figure replaced by its pieces rebuilds the display list once, for the
// removal of the old figure, whatever its kind; the pieces then stand in
// the display list as a fresh rebuild would put them there.
TEST_F(PartDeleteTest, AChangeRebuildsTheDisplayListOnce) {
    DAEN arc = El(0, 200, 150, 160, 80, -kPi / 2, kPi);
    arc.tilt = kPi / 6;
    // A window point on the drawn arc in the direction (dx, dy) from its centre.
    const auto on_arc = [&](double dx, double dy) {
        const DAEN stored = StoredEllipses()[0];
        DPT on{};
        EXPECT_TRUE(CPartDeleteCommand::PointOnEllipse(stored, DPT{stored.x + dx, stored.y + dy}, &on));
        return POINT{static_cast<LONG>(std::lround(on.x + 210)), static_cast<LONG>(std::lround(148.5 - on.y))};
    };
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::function<int()> choose;   // the step reached: 1 once split, 4 to cut
        std::function<void()> cut;     // the click that cuts; none for a split
        size_t lines, circles, ellipses;  // in the drawing afterwards
    };
    const Case cases[] = {
        {"a line split", [&] { Draw({{100, 250, 300, 250}}); },
         [&] { return Choose({200, 250}, {180, 250}, {180, 250}); }, nullptr, 2, 0, 0},
        {"a line's middle cut out", [&] { Draw({{100, 250, 300, 250}}); },
         [&] { return Choose({200, 250}, {150, 250}, {250, 250}); }, [&] { MoveClick(200, 252); }, 2, 0, 0},
        {"a quarter of a circle cut out", [&] { Draw({}, {Ci(0, 200, 150, 50)}); },
         [&] { return Choose({250, 150}, {250, 150}, {200, 100}); }, [&] { MoveClick(235, 115); }, 0, 1, 0},
        {"an elliptic arc split", [&] { Draw({}, {}, {arc}); },
         [&] {
             const POINT at = on_arc(1, 2);
             return Choose(at, at, at);
         },
         nullptr, 0, 0, 2},
        {"an elliptic arc's middle cut out", [&] { Draw({}, {}, {arc}); },
         [&] { return Choose(on_arc(1, 2), on_arc(1, 0.2), on_arc(-1, 0.5)); },
         [&] {
             const POINT at = on_arc(1, 1);
             MoveClick(at.x, at.y);
         },
         0, 0, 2},
    };
    for (const Case& c : cases) {
        c.draw();
        ASSERT_EQ(module.start(CPartDeleteCommand::kCommand), 1) << c.name;
        const int rebuilds_before = g_rebuilds;
        ASSERT_EQ(c.choose(), c.cut ? 4 : 1) << c.name;
        if (c.cut) c.cut();
        EXPECT_EQ(CPartDeleteCommand::Step(), 1) << c.name;
        EXPECT_EQ(Beeps(), 0) << c.name;
        EXPECT_EQ(g_rebuilds - rebuilds_before, 1) << c.name;
        EXPECT_EQ(static_cast<size_t>(Lines()), c.lines) << c.name;
        EXPECT_EQ(StoredCircles().size(), c.circles) << c.name;
        EXPECT_EQ(StoredEllipses().size(), c.ellipses) << c.name;
        const std::string shown = ShownText();
        PickWork().GetDataFromList();
        EXPECT_EQ(shown, ShownText()) << c.name;
        ASSERT_EQ(module.release(), 1) << c.name;
    }
}

TEST_F(PartDeleteTest, RefusedClicksRightButtonAndRestartKeepTheDrawing) {
    Draw({{100, 250, 300, 250}});
    ASSERT_EQ(module.start(CPartDeleteCommand::kCommand), 1);
    // Nothing under the cursor: silently nothing.
    MoveClick(200, 50);
    EXPECT_EQ(CPartDeleteCommand::Step(), 1);
    EXPECT_EQ(Beeps(), 0);
    MoveClick(200, 250);
    ASSERT_EQ(CPartDeleteCommand::Step(), 2);
    EXPECT_EQ(Guide(), "基準点１を選択してください。");
    // The foot of the click beyond the line's end: a beep, the step stays.
    MoveClick(340, 250);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CPartDeleteCommand::Step(), 2);
    MoveClick(150, 250);
    ASSERT_EQ(CPartDeleteCommand::Step(), 3);
    // Chosen again while it runs: the pick and the step stay.
    ASSERT_EQ(module.start(CPartDeleteCommand::kCommand), 1);
    EXPECT_EQ(CPartDeleteCommand::Step(), 3);
    Move(200, 240);
    // The right button drops the pick and every mark.
    RightClick(200, 240);
    EXPECT_EQ(CPartDeleteCommand::Step(), 1);
    EXPECT_EQ(CPartDeleteCommand::PickedKind(), 0);
    EXPECT_EQ(InvertedLeft(), 0u);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
    // Esc at step 4 after a repaint: nothing inverted is left.
    ASSERT_EQ(Choose({200, 250}, {150, 250}, {250, 250}), 4);
    Move(200, 250);
    CZemInfo::f_dsp.repainted = 1;
    surface.Clear();
    CDC repaint(&surface);
    ASSERT_EQ(module.redraw(&repaint), 1);
    ASSERT_EQ(module.release(), 1);
    EXPECT_EQ(InvertedLeft(), 0u);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// The line cut-out's two-point cut drives the line procedure through the
// shared entry with a step of its own.
TEST_F(PartDeleteTest, TheLineProcedureRunsThroughTheSharedEntry) {
    ThePartDeleteEntry() = PartDeleteEntry{};
    EXPECT_EQ(PartDeleteLineClick(1, 200, 250), -1) << "not installed";
    InstallPartDeleteCommand();
    Draw({{100, 250, 300, 250}});
    CWorkList::data.mode = 210;
    EXPECT_EQ(PartDeleteLineClick(1, 200, 50), 0);
    ASSERT_EQ(PartDeleteLineClick(1, 200, 250), 2);
    EXPECT_EQ(PartDeleteLineClick(2, 350, 250), 0);
    ASSERT_EQ(PartDeleteLineClick(2, 150, 250), 3);
    ASSERT_EQ(PartDeleteLineClick(3, 250, 250), 4);
    ASSERT_EQ(PartDeleteLineClick(4, 200, 250), 1);
    EXPECT_TRUE(SameSegments(WindowLines(), {{100, 250, 150, 250}, {250, 250, 300, 250}})) << Text(WindowLines());
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(InvertedLeft(), 0u);
    // A pick dropped by the caller leaves no mark.
    ASSERT_EQ(PartDeleteLineClick(1, 120, 250), 2);
    ASSERT_EQ(PartDeleteLineClick(2, 130, 250), 3);
    PartDeleteLineDrop();
    EXPECT_EQ(InvertedLeft(), 0u);
    ThePartDeleteEntry() = PartDeleteEntry{};
}

// The hover marks the circles of walls, pillars, bodies and hatchings too,
// which the pick then refuses without a word; a grid's circle is not even
// marked.
TEST_F(PartDeleteTest, TheHoverMarksAnElementsCircleThatThePickRefuses) {
    struct Case {
        const char* name;
        uint8_t owner;
        bool marked;
    };
    for (const Case& c : {Case{"a wall's circle", 8, true}, Case{"a pillar's circle", 48, true},
                          Case{"a grid's circle", 1, false}, Case{"a plain circle", 0, true}}) {
        if (c.owner == 0) {
            // A plain circle is the drawing's own: the pick takes its record.
            Draw({}, {Ci(0, 200, 150, 40)});
        } else {
            Draw({});
            CIRL shown = Ci(0, 200, 150, 40);
            shown.header.flag = c.owner;
            shown.header.id = 501;
            PickWork().Show(std::vector<CIRL>{shown});
        }
        ASSERT_EQ(module.start(CPartDeleteCommand::kCommand), 1) << c.name;
        ClearUiRecord();
        const size_t before = surface.Log().size();
        Move(240, 150);
        EXPECT_EQ(surface.Log().size() > before, c.marked) << c.name;
        Click(240, 150);
        EXPECT_EQ(CPartDeleteCommand::Step(), c.owner == 0 ? 2 : 1) << c.name;
        EXPECT_EQ(Beeps(), 0) << c.name;
        ASSERT_EQ(module.release(), 1);
    }
}

}  // namespace
