// The dimension change through the whole program: korvo's own main frame
// with the module installed as the program installs it, on a drawing
// opened from its file that holds one horizontal dimension, driven through
// the menu bar, the change's own dialog 312, the text dialog 247 and real
// Qt mouse and key events. Each change is one undo step, undone and redone
// twice. Each case runs in a process of its own.
#include "dimension/tests/dimension_end_to_end.h"

#include <cmath>
#include <cstring>
#include <string>

#include "dimension/dim_change_command_register.h"
#include "dimension/tests/dim_change_fixture.h"
#include "korvo_resources.h"
#include "measureset/measureset.h"
#include "shared/command_shared.h"
#include "UndoStack/UndoStack.h"

namespace {

// What a reader compares of the dimension: its value and where its box
// begins, to a tenth.
std::string Dimension() {
    if (CMeasureList::No != 1) return "count " + std::to_string(CMeasureList::No);
    const TEXT& t = CMeasureList::data[0].texts[0];
    const double x = t.c1.x, y = t.c1.y;
    char at[64];
    std::snprintf(at, sizeof at, " at %.1f %.1f", x, y);
    return std::string(t.text) + at;
}

class DimChangeEndToEnd : public DimensionFamilyEndToEnd {
protected:
    DimChangeEndToEnd() : DimensionFamilyEndToEnd([] { InstallDimChangeCommand(); }) {}

    // The program with the drawing of the dimension of (0, 0)-(100, 0),
    // its line 10 above and its value "100", opened from its file.
    QWidget* Start() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        MEASURE m = dim_change_fixture::Linear(501);
        if (CMeasureList().MakeMeasure(&m) != 1) return nullptr;
        QWidget* drawing = OpenWritten("dimensioned");
        CZemInfo::msr_pos = 1;
        return drawing;
    }
    static void UndoRedo(QWidget* drawing, const std::string& before, const std::string& after) {
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
            Pump();
            EXPECT_EQ(Dimension(), before) << "undone in " << round;
            QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
            Pump();
            EXPECT_EQ(Dimension(), after) << "redone in " << round;
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }
};

// 508 with new decimals rewrites the value; 509 moves the text; one undo
// restores each.
TEST_F(DimChangeEndToEnd, NewDecimalsRewriteTheValueAndTheTextMoves) {
    QWidget* drawing = Start();
    ASSERT_NE(drawing, nullptr);
    const std::string before = Dimension();
    ASSERT_EQ(before, "100 at 47.0 13.0");

    Choose(508);
    CDimensionDlg& parameters = DimChangeParameterDlg();
    EXPECT_FALSE(parameters.Made()) << "the dialog waits for a pick";
    Click(drawing, At(50, 10));
    ASSERT_TRUE(parameters.IsWindowVisible());
    CZemInfo::msr_pos = 2;
    // With fixed lengths the line stays 10 above and the change is made at
    // once.
    ASSERT_TRUE(PressDialogButton(parameters, CDimensionDlg::kFixedLengths));
    ASSERT_TRUE(PressDialogButton(parameters, CModuleDialog::kDecide));
    Pump();
    EXPECT_FALSE(parameters.IsWindowVisible());
    const std::string one = Dimension();
    EXPECT_EQ(one.substr(0, 7), "100.00 ");
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);
    UndoRedo(drawing, before, one);

    Choose(509);
    CDimTextDlg& text = CDimTextDlg::Instance();
    Click(drawing, At(50, 10));
    ASSERT_TRUE(text.IsWindowVisible());
    ASSERT_TRUE(PressDialogButton(text, CModuleDialog::kDecide));
    Pump();
    EXPECT_FALSE(text.IsWindowVisible());
    EXPECT_EQ(CMeasureList::No, 0) << "taken out while its text is laid";
    MoveTo(drawing, At(130, 20));
    Click(drawing, At(140, 20));
    const std::string two = Dimension();
    ASSERT_EQ(CMeasureList::No, 1);
    const TEXT& moved = CMeasureList::data[0].texts[0];
    const double x = moved.c1.x;
    EXPECT_GT(x, 100) << two;
    const LINE& under = CMeasureList::data[0].lines[3];
    const double from = under.x1;
    EXPECT_NEAR(from, 100, 1e-6);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    UndoRedo(drawing, one, two);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
