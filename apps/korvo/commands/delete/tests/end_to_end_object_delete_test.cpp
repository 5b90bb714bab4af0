// The object delete (Ctrl+Shift+Delete) through the whole program, with the
// repairs around what it removes: korvo's own main frame with the module
// installed as the program installs it, a drawing of walls, a door and
// pillars joined as the commands leave them and opened from its file, real
// Qt mouse events on the drawing window; one step undone and made again by
// its keys; the drawing saved, closed and opened again, and compared with
// what was saved. The case runs in a process of its own.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "delete/object_delete_command_register.h"
#include "shared/tests/wall_frames.h"
#include "measureset/measureset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "shared/command_shared.h"
#include "shared/tests/end_to_end_window_lines.h"
#include "signset/signset.h"
#include "UndoStack/UndoStack.h"
#include "wallset/wallset.h"

namespace {

class ObjectDeleteEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallObjectDeleteCommand(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        WindowLinesEndToEnd::TearDown();
    }

    // A sign of two crossed lines about (x, y).
    static void Sign(double x, double y) {
        B_SIGN sign{};
        LINE lines[2] = {FrameLine({x - 4, y - 4}, {x + 4, y + 4}), FrameLine({x - 4, y + 4}, {x + 4, y - 4})};
        ASSERT_EQ(CSignList().MakeArcSign(&sign, 2, lines, 0, nullptr, 0, nullptr), 1);
    }
    // A dimension of one line from (x1, y) to (x2, y).
    static void Dimension(double x1, double x2, double y) {
        MEASURE m{};
        m.kind = 501;
        m.line_count = 1;
        m.lines[0] = FrameLine({x1, y}, {x2, y});
        ASSERT_EQ(CMeasureList().MakeMeasure(&m), 1);
    }

    // The program started with a drawing of one single line and the
    // elements `build` lays, joined, opened from its file; the drawing
    // window's widget.
    template <typename Build>
    QWidget* StartWith(const char* name, Build build) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        LINE line = FrameLine({0, 100}, {40, 100});
        line.header.id = 701;
        std::vector<LINE> lines = {line};
        zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
        build();
        CWorkList::RejoinElements();
        path_ = Write(name) + ".zem";
        DropFiles(frame_, {path_});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    static QPoint At(double x, double y) {
        const DPT w = command_shared::ToWindow(DPT{x, y}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    static void Click(QWidget* drawing, const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::mouseMove(drawing, at);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, keys, at);
        Pump();
    }
    static void Key(QWidget* drawing, Qt::Key key, Qt::KeyboardModifiers keys) {
        QTest::keyClick(drawing, key, keys);
        Pump();
    }
    // Esc, Ctrl+S, the window closed, the file opened again.
    void SaveCloseAndOpenAgain(QWidget* drawing) {
        Key(drawing, Qt::Key_Escape, Qt::NoModifier);
        Key(drawing, Qt::Key_S, Qt::ControlModifier);
        answer = IDNO;
        LiveFrame()->SendMessage(WM_CLOSE);
        Pump();
        ASSERT_EQ(CMainFrame::OpenFile(path_.c_str()), 1);
        Pump();
    }

    // ---- The drawing as the comparisons see it, to a micrometre

    static std::string Numbers(const char* kind, std::initializer_list<double> values) {
        return ElementKey(kind, values);
    }
    // The x extent of an element's lines.
    template <typename E>
    static std::pair<double, double> Extent(const E& e) {
        double lo = 1e300, hi = -1e300;
        const int32_t n = e.line_count;
        for (int32_t k = 0; k < std::clamp<int32_t>(n, 0, kElementFigures); ++k) {
            lo = std::fmin(lo, std::fmin(e.lines[k].x1, e.lines[k].x2));
            hi = std::fmax(hi, std::fmax(e.lines[k].x1, e.lines[k].x2));
        }
        return {lo, hi};
    }
    // Whether wall i holds a face line running whole from x1 to x2.
    static bool WholeFace(int32_t i, double x1, double x2) {
        const WALL& w = CWallList::data[i];
        const int32_t n = w.line_count;
        for (int32_t k = 0; k < std::clamp<int32_t>(n, 0, kElementFigures); ++k) {
            const LINE l = w.lines[k];
            if (std::fabs(l.y1 - l.y2) < 1e-9 && std::fmin(l.x1, l.x2) < x1 + 1e-6 && std::fmax(l.x1, l.x2) > x2 - 1e-6)
                return true;
        }
        return false;
    }
    // Whether every figure of wall i, body and finish outline, ends at x1
    // or x2: none is left where the wall ended before.
    static bool EndsOnlyAt(int32_t i, double x1, double x2) {
        const WALL& w = CWallList::data[i];
        const int32_t n = w.line_count;
        const auto at = [&](double x) { return std::fabs(x - x1) < 1e-6 || std::fabs(x - x2) < 1e-6; };
        for (int32_t k = 0; k < std::clamp<int32_t>(n, 0, kElementFigures); ++k) {
            if (!at(w.lines[k].x1) || !at(w.lines[k].x2)) return false;
        }
        return n > 0;
    }
    // The wall whose reference line lies along y, or -1.
    static int32_t WallAlong(double y) {
        for (int32_t i = 0; i < CWallList::No; ++i) {
            if (std::fabs(CWallList::data[i].param.start.y - y) < 1e-9) return i;
        }
        return -1;
    }
    static std::vector<std::string> Drawing() {
        std::vector<std::string> out;
        for (int32_t i = 0; i < CWallList::No; ++i) {
            const WALL& w = CWallList::data[i];
            const auto [lo, hi] = Extent(w);
            out.push_back(Numbers("wall", {w.param.start.x, w.param.start.y, w.param.end.x, w.param.end.y,
                                           double(w.line_count), lo, hi}));
        }
        for (int32_t i = 0; i < COpenwallList::No; ++i) {
            const OPEN& o = COpenwallList::data[i];
            const LINE first = o.frame[0].straight.lines[0];
            out.push_back(Numbers("opening", {double(o.param.sill), double(o.line_count), double(o.circle_count),
                                              first.x1, first.y1, first.x2}));
        }
        for (int32_t i = 0; i < CPillarList::No; ++i) {
            const PILLAR& p = CPillarList::data[i];
            out.push_back(Numbers("pillar", {p.param.position.x, p.param.position.y, double(p.circle_count),
                                             double(p.line_count)}));
        }
        for (int32_t i = 0; i < CSignList::No; ++i) {
            const SIGN& s = CSignList::data[i];
            out.push_back(Numbers("sign", {double(s.counts.line_count), s.lines[0].x1, s.lines[0].y1}));
        }
        for (int32_t i = 0; i < CMeasureList::No; ++i) {
            const MEASURE& m = CMeasureList::data[i];
            out.push_back(Numbers("dimension", {m.lines[0].x1, m.lines[0].x2, m.lines[0].y1}));
        }
        for (const LINE& l : LiveLineRecords()) out.push_back(Numbers("line", {l.x1, l.y1, l.x2, l.y2}));
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string Text(const std::vector<std::string>& v) {
        std::string s;
        for (const std::string& e : v) s += e + "; ";
        return s;
    }

    CMainFrame* frame_ = nullptr;
    std::string path_;
};

// A click on a wall holding a door, with a pillar against its end, removes
// the wall: the door is let go (hidden, cut down to its outline), the
// pillar stays. A click on the pillar another wall runs into removes it,
// and the wall runs on to its point, whole. A window over signs and a
// dimension removes those it touches, single figures staying; one with
// Shift holds a sign, a round pillar and part of a dimension and of a wall:
// the sign and the pillar go, the wall runs on into the pillar's point.
// That window is undone and made again by its keys; the file keeps all of
// it.
TEST_F(ObjectDeleteEndToEnd, TheObjectDeleteRepairsWhatItsRemovalsTouched) {
    QWidget* drawing = StartWith("object repairs", [] {
        ASSERT_EQ(MakeStraightWall({0, 20}, {100, 20}, 5), 1);  // the wall with the door
        ASSERT_EQ(MakeStraightOpening({50, 20}, 20, 5), 1);
        ASSERT_EQ(MakeSquarePillar({104, 20}, 8), 1);
        ASSERT_EQ(MakeStraightWall({0, 60}, {95, 60}, 5), 1);  // running into the next pillar
        ASSERT_EQ(MakeSquarePillar({100, 60}, 8), 1);
        Sign(20, 100);
        Sign(60, 100);
        Dimension(10, 90, 120);
        Sign(135, 100);
        Dimension(120, 160, 118);
        ASSERT_EQ(MakeRoundPillar({150, 130}, 4), 1);
        ASSERT_EQ(MakeStraightWall({190, 130}, {152, 130}, 2), 1);  // ends in the round pillar
    });
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(+CWallList::No, 3);
    ASSERT_EQ(+COpenwallList::No, 1);
    ASSERT_EQ(+CPillarList::No, 3);
    ASSERT_GE(WallAlong(60), 0);
    ASSERT_FALSE(WholeFace(WallAlong(60), 0, 95)) << "the wall is cut at the pillar it runs into";
    const int32_t door_lines = COpenwallList::data[0].line_count;
    ASSERT_GT(door_lines, 4);
    Key(drawing, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(CWorkList::data.mode, CObjectDeleteCommand::kCommand);

    Click(drawing, At(10, 25));  // the door's wall, on a face away from the door
    ASSERT_EQ(+CWallList::No, 2);
    EXPECT_EQ(WallAlong(20), -1);
    ASSERT_EQ(+COpenwallList::No, 1);
    EXPECT_EQ(+COpenwallList::data[0].param.sill, 0) << "the door is let go";
    EXPECT_EQ(+COpenwallList::data[0].line_count, 4) << "cut down to its outline";
    EXPECT_EQ(+CPillarList::No, 3);

    Click(drawing, At(108, 60));  // the pillar's far face, away from the wall
    ASSERT_EQ(+CPillarList::No, 2);
    const int32_t run_on = WallAlong(60);
    ASSERT_GE(run_on, 0);
    EXPECT_NEAR(CWallList::data[run_on].param.end.x, 100, 1e-9) << "run on to the pillar's point";
    EXPECT_TRUE(WholeFace(run_on, 0, 100)) << "and renewed whole";
    EXPECT_TRUE(EndsOnlyAt(run_on, 0, 100)) << "its finish outline with it";

    Click(drawing, At(15, 130));  // a window touching the first sign and the first dimension
    Click(drawing, At(50, 95));
    EXPECT_EQ(+CSignList::No, 2);
    EXPECT_EQ(+CMeasureList::No, 1);
    EXPECT_EQ(LiveLines(), 1) << "single figures stay";

    const std::vector<std::string> before_window = Drawing();
    Click(drawing, At(125, 140));  // with Shift, a window holding the last sign and the round pillar
    Click(drawing, At(160, 92), Qt::ShiftModifier);
    EXPECT_EQ(+CSignList::No, 1);
    EXPECT_EQ(+CMeasureList::No, 1) << "a dimension in part stays";
    EXPECT_EQ(+CPillarList::No, 1);
    ASSERT_EQ(+CWallList::No, 2) << "a wall in part stays";
    const int32_t into_round = WallAlong(130);
    ASSERT_GE(into_round, 0);
    EXPECT_NEAR(CWallList::data[into_round].param.end.x, 150, 1e-9) << "run on into the round pillar's point";
    EXPECT_TRUE(WholeFace(into_round, 150, 190));
    EXPECT_TRUE(EndsOnlyAt(into_round, 150, 190));
    EXPECT_EQ(CUndoStack::UndoSteps(), 4);

    const std::vector<std::string> after_window = Drawing();
    Key(drawing, Qt::Key_Escape, Qt::NoModifier);
    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Drawing(), before_window) << "undone: " << Text(Drawing());
    Key(drawing, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Drawing(), after_window) << "made again: " << Text(Drawing());

    SaveCloseAndOpenAgain(drawing);
    EXPECT_EQ(Drawing(), after_window) << "opened again: " << Text(Drawing());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
