// The angle and arc-length dimensions through the whole program: korvo's
// main frame with the two modules installed as the program installs them,
// on a drawing opened from its file, driven through the menu bar, dialog
// 312, the right-button menu 164 and real Qt mouse and key events. Each
// element is one undo step. Each case runs in a process of its own.
#include "dimension/tests/dimension_end_to_end.h"

#include <QApplication>
#include <QMenu>

#include <cmath>
#include <string>
#include <vector>

#include "dimension/angle_dim_command_register.h"
#include "dimension/arc_dim_command_register.h"
#include "dimension/dimension_dlg.h"
#include "measureset/measureset.h"
#include "shared/command_shared.h"
#include "UndoStack/UndoStack.h"
#include "zemfiletest/drawing_fixture.h"

namespace {

constexpr double kDeg = M_PI / 180;

DPT Polar(double degrees, double r) { return DPT{r * std::cos(degrees * kDeg), r * std::sin(degrees * kDeg)}; }

LINE BaseLine(int id, const DPT& a, const DPT& b) {
    LINE l{};
    l.header.id = id;
    l.header.line_kind = 1;
    l.x1 = a.x;
    l.y1 = a.y;
    l.x2 = b.x;
    l.y2 = b.y;
    l.length = std::hypot(b.x - a.x, b.y - a.y);
    l.angle = std::atan2(b.y - a.y, b.x - a.x);
    return l;
}

std::vector<std::string> Values() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < CMeasureList::No; ++i) out.push_back(CMeasureList::data[i].texts[0].text);
    return out;
}

class AngleArcDimEndToEnd : public DimensionFamilyEndToEnd {
protected:
    AngleArcDimEndToEnd()
        : DimensionFamilyEndToEnd([] {
              InstallAngleDimCommand();
              InstallArcDimCommand();
          }) {}

    // The program with a drawing of `lines` and `circles` (base
    // coordinates of group 0), opened from its file; the drawing window's
    // widget.
    QWidget* StartWith(const std::vector<LINE>& lines, const std::vector<CIRL>& circles) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        StoreLines(lines);
        StoreCircles(circles);
        QWidget* drawing = OpenWritten("figures");
        CZemInfo::msr_pos = 2;
        return drawing;
    }
    // The pointer brought to `p` from two pixels to its right, then
    // clicked there.
    static void Click(QWidget* drawing, const DPT& p) {
        MoveTo(drawing, At(p) + QPoint(2, 0));
        DimensionFamilyEndToEnd::Click(drawing, At(p));
    }
    static void ChooseFromMenu(QWidget* drawing, const DPT& p, const char* text) {
        DimensionFamilyEndToEnd::ChooseFromMenu(drawing, At(p), text);
    }
    void StartAndDecide(int id) { Choose(id, DimensionDialogOf(id)); }
    // Undone and redone twice, `steps` steps: no dimension, then `values`.
    static void UndoRedoTwice(QWidget* drawing, int steps, const std::vector<std::string>& values) {
        for (int round = 0; round < 2; ++round) {
            for (int k = 0; k < steps; ++k) {
                QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
                Pump();
            }
            EXPECT_TRUE(Values().empty()) << "undone, round " << round;
            for (int k = 0; k < steps; ++k) {
                QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
                Pump();
            }
            EXPECT_EQ(Values(), values) << "redone, round " << round;
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }
};

// 505 on two lines crossing at 30°: A then B dimensions the 30° between
// them, with the arc about the crossing point.
TEST_F(AngleArcDimEndToEnd, TheAngleOfLinesCrossingAtThirtyDegrees) {
    QWidget* drawing = StartWith({BaseLine(701, Polar(180, 60), Polar(0, 60)),
                                  BaseLine(702, Polar(210, 30), Polar(30, 60))},
                                 {});
    ASSERT_NE(drawing, nullptr);
    StartAndDecide(505);
    Click(drawing, Polar(0, 40));
    Click(drawing, Polar(30, 40));
    Click(drawing, Polar(15, 25));
    Click(drawing, Polar(15, 32));
    ASSERT_EQ(CMeasureList::No, 1);
    const MEASURE& m = CMeasureList::data[0];
    const int16_t kind = m.kind;
    EXPECT_EQ(kind, 505);
    EXPECT_EQ(std::string(m.texts[0].text), "30.00°");
    const CIRL arc = m.circles[0];
    EXPECT_NEAR(arc.x, 0, 1e-6);
    EXPECT_NEAR(arc.y, 0, 1e-6);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);
    UndoRedoTwice(drawing, 1, {"30.00°"});
}

// 507 over three points of a circle in 直列合計: the two segments' lengths,
// then the total's, each its own undo step.
TEST_F(AngleArcDimEndToEnd, ThreePointsOfACircleInSeriesWithTotal) {
    std::vector<LINE> snaps;
    int id = 801;
    for (double d : {0.0, 90.0, 210.0}) snaps.push_back(BaseLine(id++, Polar(d, 40), Polar(d, 55)));
    CIRL circle{};
    circle.header.id = 901;
    circle.header.line_kind = 1;
    circle.radius = 40;
    QWidget* drawing = StartWith(snaps, {circle});
    ASSERT_NE(drawing, nullptr);
    CZemInfo::b_snap.end = 1;
    StartAndDecide(507);
    Click(drawing, Polar(45, 40));
    for (double d : {0.0, 90.0, 210.0}) Click(drawing, Polar(d, 40));
    ChooseFromMenu(drawing, Polar(300, 70), u8"直列合計");
    Click(drawing, Polar(100, 48));
    Click(drawing, Polar(100, 52));
    ASSERT_EQ(CMeasureList::No, 2);
    Click(drawing, Polar(100, 62));
    Click(drawing, Polar(100, 66));
    const std::vector<std::string> values = {"62.83", "83.78", "146.61"};
    ASSERT_EQ(Values(), values);
    for (int32_t i = 0; i < CMeasureList::No; ++i) {
        const int16_t kind = CMeasureList::data[i].kind;
        EXPECT_EQ(kind, 507);
    }
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    UndoRedoTwice(drawing, 3, values);
}

}  // namespace
