// The measuring tools through the whole program: korvo's own main frame with
// the measuring command installed as the program installs it, on a drawing
// opened from its file, driven through the menu bar and real Qt mouse
// events, the results read from the result dialog "スケール". Nothing is
// committed: the drawing keeps its lines. Each case runs in a process of its
// own.
#include "dimension/tests/dimension_end_to_end.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dimension/ruler_command.h"
#include "dimension/ruler_command_register.h"
#include "korvo_resources.h"
#include "shared/command_shared.h"

namespace {

class RulerEndToEnd : public DimensionFamilyEndToEnd {
protected:
    RulerEndToEnd() : DimensionFamilyEndToEnd([] { InstallRulerCommand(); }) {}

    // The program with a drawing of `lines` (base coordinates) opened from
    // its file; the drawing window's widget.
    QWidget* StartWithLines(const std::vector<std::array<double, 4>>& lines) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        StoreLines(LineRecords(lines, 1));
        return OpenWritten("measured");
    }
    static CRulerResultDlg& Dialog() { return CRulerCommand::Dialog(); }
    // The number a value row of the dialog begins with.
    static double Value(int row) {
        char text[200] = "";
        Dialog().GetDlgItemText(CRulerResultDlg::kValues[row], text, sizeof text);
        return std::atof(text);
    }
    static std::string Label(int row) {
        char text[200] = "";
        Dialog().GetDlgItemText(CRulerResultDlg::kLabels[row], text, sizeof text);
        return text;
    }
    // The edges' midpoints of the rectangle (0, 0)-(10, 20), around.
    void PickRectangle(QWidget* drawing, bool close) {
        const QPoint edges[] = {At(5, 0), At(10, 10), At(5, 20), At(0, 10)};
        for (const QPoint& at : edges) Click(drawing, at);
        if (close) Click(drawing, edges[0]);
    }
};

// Two points 3 and 4 apart on the diagonal's ends: 5 in the 距離 row on the
// second click, none on the first; the area of the 10 × 20 rectangle is
// 200 once its loop is closed, its perimeter 60. The drawing keeps its
// lines and Esc hides the dialog.
TEST_F(RulerEndToEnd, DistanceAreaAndPerimeterAreShownInTheResultDialog) {
    QWidget* drawing = StartWithLines({{0, 0, 10, 0}, {10, 0, 10, 20}, {10, 20, 0, 20}, {0, 20, 0, 0}, {40, 0, 43, 4}});
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(LiveLines(), 5);
    CZemInfo::b_snap.end = 1;  // the user's switch: end points

    ASSERT_TRUE(IsCommandEnabled(frame_, 314));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 314));
    Pump();
    EXPECT_EQ(CRulerCommand::Tool(), 956);
    Click(drawing, At(40, 0) + QPoint(1, -1));
    EXPECT_FALSE(Dialog().IsWindowVisible()) << "no result on the first point";
    Click(drawing, At(43, 4) + QPoint(-1, 1));
    ASSERT_TRUE(Dialog().IsWindowVisible());
    EXPECT_EQ(Label(2), "距離");
    EXPECT_NEAR(Value(2), 5, 1e-6);

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 320));
    Pump();
    EXPECT_FALSE(Dialog().IsWindowVisible()) << "a new tool starts hidden";
    PickRectangle(drawing, false);
    EXPECT_FALSE(Dialog().IsWindowVisible()) << "no area while the loop is open";
    // The guide says how the open loop closes, after its own text.
    EXPECT_EQ(frame_->StatusBar().GetPaneText(0),
              std::string("線分又は円弧から構成される閉じた図形を選択してください。") + CFrameLine::kCloseHint);
    Click(drawing, At(5, 0));
    EXPECT_EQ(frame_->StatusBar().GetPaneText(0), "線分又は円弧から構成される閉じた図形を選択してください。");
    ASSERT_TRUE(Dialog().IsWindowVisible());
    EXPECT_EQ(Label(0), "面積");
    EXPECT_NEAR(Value(0), 200, 1e-6);

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 321));
    Pump();
    Click(drawing, At(5, 0));
    ASSERT_TRUE(Dialog().IsWindowVisible()) << "the running total from the first figure";
    EXPECT_EQ(Label(0), "合計距離");
    EXPECT_NEAR(Value(0), 10, 1e-6);
    const QPoint rest[] = {At(10, 10), At(5, 20), At(0, 10), At(5, 0)};
    for (const QPoint& at : rest) Click(drawing, at);
    EXPECT_NEAR(Value(0), 60, 1e-6);

    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(Dialog().IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(LiveLines(), 5) << "measuring changes nothing";
}

// The area of a whole circle comes with its one pick, a loop of its own:
// π r², r = 10; a box beside it needs its first edge again.
TEST_F(RulerEndToEnd, AWholeCirclesAreaComesWithItsOnePick) {
    frame_ = StartWithNewDrawing();
    ASSERT_NE(frame_, nullptr);
    StoreLines(LineRecords({{0, 0, 10, 0}, {10, 0, 10, 20}, {10, 20, 0, 20}, {0, 20, 0, 0}}, 1));
    StoreCircles(CircleRecords({{60, 10, 10}}));
    QWidget* drawing = OpenWritten("circle");
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 320));
    Pump();
    Click(drawing, At(70, 10));
    ASSERT_TRUE(Dialog().IsWindowVisible());
    EXPECT_EQ(Label(0), "面積");
    EXPECT_NEAR(Value(0), 314.16, 0.005);

    PickRectangle(drawing, false);
    EXPECT_FALSE(Dialog().IsWindowVisible()) << "four edges leave the loop open";
    Click(drawing, At(5, 0));
    ASSERT_TRUE(Dialog().IsWindowVisible());
    EXPECT_NEAR(Value(0), 200, 1e-6);
}

// The distance between a line's two ends, then the right button: the
// measured line is on screen as before (the tool's own line over it was
// taken off in the background's colour), and the repaint after it too.
TEST_F(RulerEndToEnd, TheMeasuredLineStaysOnScreenAfterTheRightButton) {
    QWidget* drawing = StartWithLines({{-150, -100, 150, -100}});
    ASSERT_NE(drawing, nullptr);
    CZemInfo::b_snap.end = 1;
    // The pixels of a band along the line's middle part, as the drawing
    // shows them.
    auto along = [] {
        const QImage shown = CQtWindowLayer::WindowPixels(LiveWindow());
        std::vector<QRgb> band;
        for (int y = At(0, -100).y() - 1; y <= At(0, -100).y() + 1; ++y) {
            for (int x = At(-120, -100).x(); x <= At(120, -100).x(); ++x) band.push_back(shown.pixel(x, y));
        }
        return band;
    };
    const std::vector<QRgb> before = along();
    const QRgb paper = CQtWindowLayer::WindowPixels(LiveWindow()).pixel(At(0, -80));
    ASSERT_GT(std::count_if(before.begin(), before.end(), [paper](QRgb p) { return p != paper; }), 20)
        << "the line is shown";

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 314));
    Pump();
    Click(drawing, At(-150, -100) + QPoint(1, -1));
    Click(drawing, At(150, -100) + QPoint(-1, 1));
    ASSERT_TRUE(Dialog().IsWindowVisible());
    EXPECT_NEAR(Value(2), 300, 1e-6);
    EXPECT_NE(along(), before) << "shown as the measured distance";

    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, At(0, 40));
    Pump();
    EXPECT_EQ(CRulerCommand::Tool(), 956) << "the tool stays";
    EXPECT_EQ(along(), before);
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    EXPECT_EQ(along(), before);
}

// 303 opens the tool menu at once with nothing checked; its 面積 chooses the
// area tool, whose menu (a right click with nothing picked) then checks it.
// The result dialog's close box ends the command as Esc does.
TEST_F(RulerEndToEnd, TheToolMenuChoosesAToolAndTheCloseBoxEndsTheCommand) {
    QWidget* drawing = StartWithLines({{0, 0, 10, 0}, {10, 0, 10, 20}, {10, 20, 0, 20}, {0, 20, 0, 0}});
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame_, 303));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 303));
    Pump();
    const MenuTree* menu = OpenPopupMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 10u);
    for (const MenuTree& item : menu->items) EXPECT_EQ(item.flags & MF_CHECKED, 0u) << item.id;
    EXPECT_EQ(menu->items[7].text, "面積");
    ASSERT_TRUE(ChoosePopupMenuItem(568));
    Pump();
    EXPECT_EQ(CRulerCommand::Tool(), 964);

    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    Pump();
    menu = OpenPopupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->items[7].flags & MF_CHECKED, 0u);
    ASSERT_TRUE(ChoosePopupMenuItem(569));
    Pump();
    EXPECT_EQ(CRulerCommand::Tool(), 958);

    Click(drawing, At(5, 0));
    ASSERT_TRUE(Dialog().IsWindowVisible());
    Dialog().SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(Dialog().IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CRulerCommand::Tool(), 0);
}

}  // namespace
