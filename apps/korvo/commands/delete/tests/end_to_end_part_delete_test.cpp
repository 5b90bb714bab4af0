// The partial delete through the whole program: korvo's own main frame
// with the module installed as the program installs it, 407 chosen from
// the menu bar, figures picked and base points given with real Qt mouse
// events on the drawing window; the drawing saved by the program, read
// again and compared. Each case runs in a process of its own.
#include "shared/tests/end_to_end_window_lines.h"

#include <algorithm>
#include <cmath>

#include "delete/part_delete_command_register.h"
#include "UndoStack/UndoStack.h"
#include "wallset/wallset.h"

namespace {

constexpr double kPi = 3.1415926535898;

class PartDeleteEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallPartDeleteCommand(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        WindowLinesEndToEnd::TearDown();
    }
    static int32_t LiveCircles() { return CSingleList::data.pos.count[kSingleCircles]; }
    // The live drawing's lines in window pixels, each from its left end,
    // sorted.
    static std::vector<std::array<long, 4>> WindowLines() {
        CZemInfo zem;
        std::vector<std::array<long, 4>> out;
        for (LINE l : LiveLineRecords()) {
            LINE shown = l;
            zem.BasToDspLine(&l, &shown);
            std::array<long, 4> s{std::lround(shown.x1), std::lround(shown.y1), std::lround(shown.x2),
                                  std::lround(shown.y2)};
            if (s[0] > s[2]) s = {s[2], s[3], s[0], s[1]};
            out.push_back(s);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    void Move(QWidget* widget, int x, int y) {
        QTest::mouseMove(widget, QPoint(x, y));
        Pump();
    }
};

// A line's middle part, a split and a quarter of a circle: each one undo
// step, and the file keeps the pieces.
TEST_F(PartDeleteEndToEnd, AMiddlePartASplitAndAQuarterOfACircle) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    DrawLines({{100, 100, 500, 100}, {100, 160, 500, 160}});
    // A circle about (300, 290) of 60 pixels.
    const DPT centre = ToBase(300, 290);
    const DPT rim = ToBase(360, 290);
    CIRL circle{};
    circle.header.id = 800;
    circle.header.line_kind = 1;
    circle.header.colour = 0x0000ff;
    circle.x = centre.x;
    circle.y = centre.y;
    circle.radius = std::hypot(rim.x - centre.x, rim.y - centre.y);
    zemfile_test::AppendToStore(kSingleCircles, std::vector<CIRL>{circle},
                                [&](int32_t k, CIRL* r) { store.SaveCircle(k, r); }, [&] { store.EofCircle(); });
    CDrawData view;
    view.GetDataFromList();
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);

    ASSERT_TRUE(IsCommandEnabled(frame, CPartDeleteCommand::kCommand));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, CPartDeleteCommand::kCommand));
    Pump();
    // The middle of the first line.
    Click(drawing, 300, 100);
    Click(drawing, 200, 100);
    Click(drawing, 400, 100);
    ASSERT_EQ(CPartDeleteCommand::Step(), 4);
    Move(drawing, 310, 102);
    Click(drawing, 300, 102);
    // The second line split where both base points fall.
    Click(drawing, 300, 160);
    Click(drawing, 250, 160);
    Click(drawing, 250, 160);
    EXPECT_EQ(CPartDeleteCommand::Step(), 1);
    const std::vector<std::array<long, 4>> lines = {
        {100, 100, 200, 100}, {100, 160, 250, 160}, {250, 160, 500, 160}, {400, 100, 500, 100}};
    EXPECT_EQ(WindowLines(), lines);
    // The circle's quarter between 0 and 90 degrees.
    Click(drawing, 360, 290);
    Click(drawing, 360, 290);
    Click(drawing, 300, 230);
    ASSERT_EQ(CPartDeleteCommand::Step(), 4);
    Move(drawing, 340, 250);
    Click(drawing, 342, 248);
    ASSERT_EQ(LiveCircles(), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();

    const std::string saved = SaveAndReadBack(frame);
    ASSERT_EQ(store.ReadFile(saved.c_str(), CZemInfo::_tbl), 1);
    EXPECT_EQ(WindowLines(), lines);
    ASSERT_EQ(LiveCircles(), 1);
    struct Probe : CDrawData {
        using CSingleList::GetCircle;
    } probe;
    CIRL arc{};
    ASSERT_EQ(probe.GetCircle(0, &arc), 1);
    EXPECT_NEAR(std::remainder(arc.start - kPi / 2, 2 * kPi), 0, 1e-6);
    EXPECT_NEAR(std::remainder(arc.end, 2 * kPi), 0, 1e-6);
    EXPECT_NEAR(arc.radius, circle.radius, 1e-9);
    EXPECT_EQ(+arc.header.colour, 0x0000ff);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

// A wall's face loses its part between two base points inside the wall.
TEST_F(PartDeleteEndToEnd, AWallsLine) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    // A wall whose face runs along window y 200 from x 100 to 500.
    const DPT a = ToBase(100, 200), b = ToBase(500, 240);
    const auto seg = [](double x1, double y1, double x2, double y2) {
        LINE l{};
        l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
        return l;
    };
    // Its finish lies 4 pixels outside.
    const DPT fa = ToBase(96, 196), fb = ToBase(504, 244);
    B_WALL wall{};
    FRAME1 walls{};
    const DPT corners[2][2] = {{a, b}, {fa, fb}};
    for (int k = 0; k < 2; ++k) {
        const DPT p = corners[k][0], q = corners[k][1];
        STRAIGHT_SIDE& side = walls.sides[k];
        side.lines[0] = seg(p.x, q.y, q.x, q.y);
        side.lines[1] = seg(p.x, p.y, q.x, p.y);
        side.lines[2] = seg(p.x, q.y, p.x, p.y);
        side.lines[3] = seg(q.x, q.y, q.x, p.y);
    }
    ASSERT_EQ(CWallList().MakeWall(&wall, &walls), 1);
    CDrawData view;
    view.GetDataFromList();
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    // The face's pieces along window y 200, as window x ranges.
    const auto face = [] {
        CZemInfo zem;
        std::vector<std::array<long, 2>> out;
        const WALL& w = CWallList::data[0];
        for (int i = 0; i < w.line_count; ++i) {
            LINE l = w.lines[i];
            LINE shown = l;
            zem.BasToDspLine(&l, &shown);
            if (std::lround(shown.y1) != 200 || std::lround(shown.y2) != 200) continue;
            out.push_back({std::min(std::lround(shown.x1), std::lround(shown.x2)),
                           std::max(std::lround(shown.x1), std::lround(shown.x2))});
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    ASSERT_EQ(face(), (std::vector<std::array<long, 2>>{{100, 500}}));

    ASSERT_TRUE(ChooseMenuBarItem(*frame, CPartDeleteCommand::kCommand));
    Pump();
    Click(drawing, 450, 200);
    Click(drawing, 200, 200);
    Click(drawing, 300, 200);
    ASSERT_EQ(CPartDeleteCommand::Step(), 4);
    Move(drawing, 260, 201);
    Click(drawing, 250, 201);
    ASSERT_EQ(+CWallList::No, 1);
    const std::vector<std::array<long, 2>> cut = {{100, 200}, {300, 500}};
    EXPECT_EQ(face(), cut);
    EXPECT_EQ(LiveLines(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();

    const std::string saved = SaveAndReadBack(frame);
    ASSERT_EQ(store.ReadFile(saved.c_str(), CZemInfo::_tbl), 1);
    ASSERT_EQ(+CWallList::No, 1);
    EXPECT_EQ(face(), cut);
    EXPECT_EQ(beeps, 0);
}

}  // namespace
