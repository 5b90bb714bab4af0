// Structural bodies through the whole program: korvo's main frame with the
// structure modules and the bodies' constraint bar installed as the
// program installs them, the commands chosen in the menu bar, vertices
// clicked with real Qt mouse events, a length and an angle typed into the bar with 寸法 and
// 角度, the outline closed by 閉じる in the right-button menu; bodies
// deleted by click and by window and given a new finish width; each row
// undone and redone twice against the drawing before and after it; and a
// 51st edge refused. Each case runs in a process of its own.
#include "structure_end_to_end.h"

namespace {

using structure_e2e::BodyBar;
using structure_e2e::Records;

class BodiesEndToEnd : public structure_e2e::StructureProgram {
protected:
    // Dialog 156 decided with the finish width of `pixels`.
    void DecideFinish(double pixels) {
        CBodyDlg& dialog = BodyDialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        ASSERT_TRUE(SetDialogEditText(dialog, CBodyDlg::kFinish, Units(pixels).c_str()));
        ClickButton(dialog, CBodyDlg::kDecide);
        EXPECT_FALSE(dialog.IsWindowVisible());
    }
    // A value typed into the bar and one of its buttons pressed.
    void TypeIntoBar(const std::string& value, int button) {
        ASSERT_TRUE(BodyBar().IsWindowVisible() != FALSE);
        ASSERT_TRUE(SetDialogEditText(BodyBar(), CValueBar::kValue, value.c_str()));
        ClickButton(BodyBar(), button);
    }
    // The square of side `side` pixels from (x, y), closed by a click on its
    // first vertex, 649 running with its parameters decided.
    void Square(QWidget* drawing, double x, double y, double side) {
        for (const auto& p : std::vector<std::pair<double, double>>{
                 {x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}}) {
            Click(drawing, p.first, p.second);
        }
    }
    // Two squares of side 100 pixels, finish 10, and the command ended.
    void TwoSquares(QWidget* drawing) {
        Choose(CBodyCommand::kCreate);
        DecideFinish(10);
        Square(drawing, -250, -50, 100);
        Square(drawing, 50, -50, 100);
        ASSERT_EQ(+CKutaiList::No, 2);
        Key(drawing, Qt::Key_Escape);
        ASSERT_EQ(+CWorkList::data.mode, 0);
    }
};

TEST_F(BodiesEndToEnd, AnLIsEnteredWithTheBarsLengthAndAngleAndClosedFromTheMenu) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    const Records before = Records::Now();
    Choose(CBodyCommand::kCreate);
    ASSERT_NO_FATAL_FAILURE(DecideFinish(10));
    Click(drawing, -100, -100);
    Click(drawing, 100, -100);
    ASSERT_TRUE(BodyBar().IsWindowVisible() != FALSE);
    // 寸法 then 角度: the edge is fixed at the typed length and angle.
    MoveTo(drawing, 110, -20);
    ASSERT_NO_FATAL_FAILURE(TypeIntoBar(Units(100), CConstraintBar::kLengthButton));
    ASSERT_NO_FATAL_FAILURE(TypeIntoBar("90", CConstraintBar::kAngleButton));
    ASSERT_EQ(+CWorkList::data.pos.count[kSingleLines], 2);
    const LINE typed = CWorkList::data.line[1];
    EXPECT_NEAR(typed.x2, typed.x1, 1e-6 * u_);
    EXPECT_NEAR(typed.y2 - typed.y1, 100 * u_, 1e-4 * u_);
    Click(drawing, 0, 0);
    Click(drawing, 0, 100);
    Click(drawing, -100, 100);
    // 閉じる ends the last edge on the first vertex.
    MoveTo(drawing, -90, 0);
    RightClick(drawing, -90, 0);
    ChoosePopupItem(CBodyCommand::kItemClose);
    ASSERT_EQ(+CKutaiList::No, 1);
    const KUTAI& b = CKutaiList::data[0];
    EXPECT_STREQ(b.head.kind, "SRC");
    EXPECT_NEAR(+b.head.finish, 10 * u_, 1e-4 * u_);
    EXPECT_EQ(+b.line_count, 12);
    ASSERT_EQ(+b.frames[1].line_count, 6);
    const LINE last = b.frames[1].lines[5], first = b.frames[1].lines[0];
    EXPECT_EQ(+last.x2, +first.x1);
    EXPECT_EQ(+last.y2, +first.y1);
    EXPECT_FALSE(BodyBar().IsWindowVisible() != FALSE);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    UndoRedoTwice(drawing, 1, before, Records::Now());
    EXPECT_EQ(beeps, 0);
}

TEST_F(BodiesEndToEnd, BodiesAreDeletedByClickAndByWindow) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(TwoSquares(drawing));
    const Records two = Records::Now();
    Choose(CBodyCommand::kDelete);
    Click(drawing, -200, -50);
    ASSERT_EQ(+CKutaiList::No, 1);
    const Records one = Records::Now();
    UndoRedoTwice(drawing, 1, two, one);
    // A window over the other one.
    Click(drawing, 30, 80);
    EXPECT_EQ(CBodyCommand::window.open, 1);
    MoveTo(drawing, 100, 20);
    Click(drawing, 100, 20);
    EXPECT_EQ(+CKutaiList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 4);
    Key(drawing, Qt::Key_Escape);
    UndoRedoTwice(drawing, 1, one, Records::Now());
    EXPECT_EQ(beeps, 0);
}

TEST_F(BodiesEndToEnd, AChangeGivesTheBodyANewFinishWidth) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(TwoSquares(drawing));
    const Records before = Records::Now();
    Choose(CBodyCommand::kChange);
    Click(drawing, 100, -50);
    EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kChangeParameters);
    ASSERT_NO_FATAL_FAILURE(DecideFinish(25));
    ASSERT_EQ(+CKutaiList::No, 2);
    EXPECT_NEAR(+CKutaiList::data[1].head.finish, 25 * u_, 1e-4 * u_);
    EXPECT_NEAR(+CKutaiList::data[0].head.finish, 10 * u_, 1e-4 * u_);
    EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kPickBody);
    Key(drawing, Qt::Key_Escape);
    UndoRedoTwice(drawing, 1, before, Records::Now());
    EXPECT_EQ(beeps, 0);
}

TEST_F(BodiesEndToEnd, AFiftyFirstEdgeBeepsAndNothingIsStored) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CBodyCommand::kCreate);
    ASSERT_NO_FATAL_FAILURE(DecideFinish(2));
    std::vector<std::pair<double, double>> ring;
    for (int k = 0; k < 51; ++k) {
        const double a = 2 * 3.1415926535898 * k / 51;
        ring.push_back({std::round(200 * std::cos(a)), std::round(200 * std::sin(a))});
    }
    Click(drawing, ring[0].first, ring[0].second);
    // The vertices go on as drawn, without the level and plumb snap.
    ClickButton(BodyBar(), CConstraintBar::kAlignCheck);
    ASSERT_EQ(BodyBar().Aligning(), 0);
    for (int k = 1; k < 50; ++k) Click(drawing, ring[k].first, ring[k].second);
    ASSERT_EQ(+CWorkList::data.pos.count[kSingleLines], 49);
    Click(drawing, ring[50].first, ring[50].second);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(+CWorkList::data.pos.count[kSingleLines], 49);
    EXPECT_EQ(+CKutaiList::No, 0);
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(+CKutaiList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

}  // namespace
