// Radius, diameter and leader dimensions through the whole program: korvo's
// own main frame with the two modules installed as the program installs
// them, on a drawing opened from its file, driven through the menu bar,
// each module's own dialog 312 and real Qt mouse and key events. Each
// dimension is one undo step, undone and redone twice. Each case runs in a
// process of its own.
#include "dimension/tests/dimension_end_to_end.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "dimension/dimension_dlg.h"
#include "dimension/leader_dim_command_register.h"
#include "dimension/radius_dim_command_register.h"
#include "korvo_resources.h"
#include "measureset/measureset.h"
#include "shared/command_shared.h"
#include "UndoStack/UndoStack.h"

namespace {

// What a reader compares of the stored dimensions: kind and texts.
std::vector<std::string> Dimensions() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < CMeasureList::No; ++i) {
        const MEASURE& m = CMeasureList::data[i];
        std::string d = std::to_string(+m.kind);
        for (int t = 0; t < m.text_count && t < kMeasureTexts; ++t) d += std::string(" ") + m.texts[t].text;
        out.push_back(d);
    }
    return out;
}

class RadiusLeaderEndToEnd : public DimensionFamilyEndToEnd {
protected:
    RadiusLeaderEndToEnd()
        : DimensionFamilyEndToEnd([] {
              InstallRadiusDimCommand();
              InstallLeaderDimCommand();
          }) {}

    // The program with a drawing of `lines` and `circles` (base
    // coordinates) opened from its file; the drawing window's widget.
    QWidget* Start(const std::vector<std::array<double, 4>>& lines, const std::vector<std::array<double, 3>>& circles) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        StoreLines(LineRecords(lines, 0));
        StoreCircles(CircleRecords(circles));
        QWidget* drawing = OpenWritten("dimensioned");
        CZemInfo::msr_pos = 2;
        return drawing;
    }
    // Undone to each earlier state and redone to each later one, twice.
    static void UndoRedo(QWidget* drawing, const std::vector<std::vector<std::string>>& states) {
        for (int round = 0; round < 2; ++round) {
            for (int k = static_cast<int>(states.size()) - 2; k >= 0; --k) {
                QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
                Pump();
                EXPECT_EQ(Dimensions(), states[static_cast<size_t>(k)]) << "undo to " << k << " in " << round;
            }
            for (size_t k = 1; k < states.size(); ++k) {
                QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
                Pump();
                EXPECT_EQ(Dimensions(), states[k]) << "redo to " << k << " in " << round;
            }
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }
};

// 503 on a circle shows R and the radius; 506 by two points begins with "φ".
TEST_F(RadiusLeaderEndToEnd, CirclesGetRadiusAndDiameterDimensions) {
    QWidget* drawing = Start({{-120, -60, -40, -60}}, {{0, 0, 25}});
    ASSERT_NE(drawing, nullptr);
    Choose(503, RadiusDimDialog());
    Click(drawing, At(25, 0));
    MoveTo(drawing, At(30, 20));
    Click(drawing, At(30, 30));
    MoveTo(drawing, At(5, 8));
    Click(drawing, At(6, 9));
    const std::vector<std::string> one = Dimensions();
    ASSERT_EQ(one, std::vector<std::string>{"503 R25.00"});
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);

    Choose(506, RadiusDimDialog());
    Click(drawing, At(-120, -60) + QPoint(1, 1));
    Click(drawing, At(-40, -60) + QPoint(-1, -1));
    MoveTo(drawing, At(-80, -45));
    Click(drawing, At(-80, -45));
    MoveTo(drawing, At(-80, -43));
    Click(drawing, At(-80, -43));
    const std::vector<std::string> two = Dimensions();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1], "500 φ80.00");
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();

    UndoRedo(drawing, {{}, one, two});
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

// 504 between parallels 20 apart.
TEST_F(RadiusLeaderEndToEnd, LeaderBetweenParallelsTwentyApart) {
    QWidget* drawing = Start({{-100, 0, 100, 0}, {-100, 20, 100, 20}}, {});
    ASSERT_NE(drawing, nullptr);
    Choose(504, LeaderDimDialog());
    Click(drawing, At(-30, 0));
    MoveTo(drawing, At(0, 10));
    Click(drawing, At(40, 20));
    MoveTo(drawing, At(-30, 30));
    Click(drawing, At(-30, 40));
    MoveTo(drawing, At(-27, 32));
    Click(drawing, At(-27, 32));
    const std::vector<std::string> one = Dimensions();
    ASSERT_EQ(one, std::vector<std::string>{"504 20.00"});
    const MEASURE& m = CMeasureList::data[0];
    const double y1 = m.lines[1].y1, y2 = m.lines[1].y2;
    EXPECT_NEAR(y1, -20, 0.5) << "20 beyond the first line";
    EXPECT_NEAR(y2, 20, 1e-6);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();

    UndoRedo(drawing, {{}, one});
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
