// Walls laid again and stretched through the whole program: korvo's own
// main frame with the wall module installed as the program installs it, the
// walls, an opening and a door in the live drawing, the commands chosen in
// the menu bar, real Qt mouse and key events, the wall dialog's 決定 and the
// amount dialog's OK pressed as the user presses them; every change undone
// and redone twice, and a change given up after its pick leaving the
// drawing as it was. Each case runs in a process of its own.
#include "walls_end_to_end.h"

namespace {

using walls_e2e::Seg;

// What the checks compare: each wall's guide, thickness and body frame,
// each opening's and fitting's place.
struct Scene {
    std::vector<double> numbers;
    static Scene Now() {
        Scene s;
        auto add = [&s](double v) { s.numbers.push_back(v); };
        add(CWallList::No);
        add(COpenwallList::No);
        add(CArcObjList::No);
        for (long i = 0; i < CWallList::No; ++i) {
            const WALL& w = CWallList::data[i];
            const B_WALL p = w.param;
            for (double v : {p.start.x, p.start.y, p.end.x, p.end.y, p.thickness, p.offset}) add(v);
            if (w.circle_count == 0) {
                for (const LINE& l : w.frame[0].straight.lines) {
                    for (double v : {l.x1, l.y1, l.x2, l.y2}) add(v);
                }
            } else {
                for (const CIRL& c : w.frame[0].arc.faces) {
                    for (double v : {c.x, c.y, c.radius, c.start, c.end}) add(v);
                }
            }
        }
        for (long i = 0; i < COpenwallList::No; ++i) {
            const DPT r = CWallCommand::OpeningReference(COpenwallList::data[i]);
            add(r.x), add(r.y);
        }
        for (long i = 0; i < CArcObjList::No; ++i) {
            const DPT r = CWallCommand::FittingReference(CArcObjList::data[i]);
            add(r.x), add(r.y);
        }
        return s;
    }
    bool Matches(const Scene& o) const {
        if (numbers.size() != o.numbers.size()) return false;
        for (size_t k = 0; k < numbers.size(); ++k) {
            if (std::fabs(numbers[k] - o.numbers[k]) > 1e-6 * std::max(1.0, std::fabs(numbers[k]))) return false;
        }
        return true;
    }
};

class WallChangeEndToEnd : public walls_e2e::WallProgram {
protected:
    // A straight wall from (-200, 0) to (200, 0) (in pixels), 40 thick with
    // its guide 10 from the right face and finishes of 2; an opening from
    // -60 to -20 and a door from 20 to 60 standing in it.
    void StraightWallWithOpeningAndDoor(bool centred = false) {
        const double x = 200 * u_, left = (centred ? 20 : 30) * u_, right = (centred ? 20 : 10) * u_, f = 2 * u_;
        B_WALL param{};
        param.start = DPT{-x, 0};
        param.end = DPT{x, 0};
        param.thickness = 40 * u_;
        param.offset = right;
        param.finish1 = f;
        param.finish2 = f;
        FRAME1 frame{};
        for (int s = 0; s < 2; ++s) {
            const double a = left + s * f, b = right + s * f;
            frame.sides[s].lines[0] = Seg({-x, a}, {x, a});
            frame.sides[s].lines[1] = Seg({-x, -b}, {x, -b});
            frame.sides[s].lines[2] = Seg({-x, a}, {-x, -b});
            frame.sides[s].lines[3] = Seg({x, a}, {x, -b});
        }
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
        B_OPEN open{};
        open.sill = 1;
        open.width = 40 * u_;
        FRAME1 hole{};
        for (STRAIGHT_SIDE& side : hole.sides) {
            side.lines[0] = Seg({-60 * u_, left}, {-20 * u_, left});
            side.lines[1] = Seg({-60 * u_, -right}, {-20 * u_, -right});
            side.lines[2] = Seg({-60 * u_, left}, {-60 * u_, -right});
            side.lines[3] = Seg({-20 * u_, left}, {-20 * u_, -right});
        }
        ASSERT_EQ(COpenwallList().MakeOpenwall(&open, &hole), 1);
        B_ARCOBJ door{};
        door.corners[0] = DPT{20 * u_, left};
        door.corners[1] = DPT{60 * u_, left};
        door.corners[2] = DPT{60 * u_, -right};
        door.corners[3] = DPT{20 * u_, -right};
        LINE leaf[1] = {Seg({20 * u_, (left - right) / 2}, {60 * u_, (left - right) / 2})};
        ASSERT_EQ(CArcObjList().MakeArcObject(&door, 1, leaf, 0, nullptr), 1);
        CBundleObject().PackByWall(0);
        Shown();
    }
    double OpeningY() const { return CWallCommand::OpeningReference(COpenwallList::data[0]).y / u_; }
    double DoorY() const { return CWallCommand::FittingReference(CArcObjList::data[0]).y / u_; }
    double BodyCentreY() const {
        const LINE a = CWallList::data[0].frame[0].straight.lines[0], b = CWallList::data[0].frame[0].straight.lines[1];
        return (a.y1 + b.y2) / 2 / u_;
    }
};

// 608 and 609 carry the opening and the door along; one undo restores the
// old wall with both.
TEST_F(WallChangeEndToEnd, RepositionAndChangeCarryTheOpeningAndTheDoor) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    StraightWallWithOpeningAndDoor();
    const Scene before = Scene::Now();
    ASSERT_NEAR(BodyCentreY(), 10, 1e-6);

    // 608: the wall laid on the other side of its guide, 20 lower.
    Choose(608);
    Click(drawing, -150, 30);
    ASSERT_EQ(Shared().wall_step, 3);
    MoveTo(drawing, 0, -150);
    Click(drawing, 0, -150);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(BodyCentreY(), -10, 1e-6);
    EXPECT_NEAR(OpeningY(), -10, 1e-6);
    EXPECT_NEAR(DoorY(), -10, 1e-6);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    const Scene moved = Scene::Now();
    EscUndoRedoTwice(drawing, 1, before, moved);

    // 609: 60 thick with the guide 20 from a face, laid above its guide.
    Choose(609);
    Click(drawing, -150, -30);
    ASSERT_EQ(Shared().wall_step, 2);
    CWallDlg& dialog = CWallCommand::WallDialog();
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    // The side is the user's: the automatic side off.
    if (dialog.IsDlgButtonChecked(CWallDlg::kAutoSide) != 0) ClickButton(dialog, CWallDlg::kAutoSide);
    Type(dialog, CWallDlg::kThickness, QString::number(60 * u_));
    Type(dialog, CWallDlg::kShift, QString::number(20 * u_));
    ClickButton(dialog, CWallDlg::kDecide);
    ASSERT_EQ(Shared().wall_step, 3);
    MoveTo(drawing, 0, 150);
    Click(drawing, 0, 150);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(CWallList::data[0].param.thickness / u_, 60, 1e-3);
    // The body from 20 below the guide to 40 above it: its centre at 10.
    EXPECT_NEAR(BodyCentreY(), 10, 1e-3);
    EXPECT_NEAR(OpeningY(), 10, 1e-3);
    EXPECT_NEAR(DoorY(), 10, 1e-3);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    EscUndoRedoTwice(drawing, 1, moved, Scene::Now());
}

// 610 dragged and by a typed amount on a straight wall.
TEST_F(WallChangeEndToEnd, AStraightWallIsStretchedByDragAndByATypedAmount) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    StraightWallWithOpeningAndDoor(true);
    const Scene before = Scene::Now();

    Choose(610);
    Click(drawing, -150, 20);
    ASSERT_EQ(Shared().wall_step, 2);
    Click(drawing, 200, 0);
    ASSERT_EQ(Shared().wall_step, 3);
    MoveTo(drawing, 240, 40);
    Click(drawing, 250, 40);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(CWallList::data[0].param.end.x / u_, 250, 0.5);
    EXPECT_NEAR(CWallList::data[0].param.end.y, 0, 1e-9);
    const Scene dragged = Scene::Now();
    EscUndoRedoTwice(drawing, 1, before, dragged);

    // The start moved out by a typed 30 (in pixels of the view).
    Choose(610);
    Click(drawing, -150, 20);
    Click(drawing, -200, 0);
    ASSERT_EQ(Shared().wall_step, 3);
    MoveTo(drawing, -220, 30);
    TypeAmountWhenAsked(QString::number(30 * u_));
    ChoosePopupItem(drawing, -220, 30, QString::fromUtf16(u"数値指定"));
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(CWallList::data[0].param.start.x / u_, -230, 1e-3);
    EXPECT_EQ(Shared().wall_step, 1);
    EscUndoRedoTwice(drawing, 1, dragged, Scene::Now());
}

// 610 dragged and by a typed amount on an arc wall: the end turns about
// the centre, the amount runs along the guide arc.
TEST_F(WallChangeEndToEnd, AnArcWallIsStretchedByDragAndByATypedAmount) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    ArcWall(0, 0, 200);
    Shown();
    const Scene before = Scene::Now();

    Choose(610);
    Click(drawing, 220 * std::cos(0.3), 220 * std::sin(0.3));
    ASSERT_EQ(Shared().wall_step, 2);
    Click(drawing, 0, 200);
    ASSERT_EQ(Shared().wall_step, 3);
    MoveTo(drawing, 250 * std::cos(1.9), 250 * std::sin(1.9));
    Click(drawing, 250 * std::cos(2.0), 250 * std::sin(2.0));
    ASSERT_EQ(CWallList::No, 1);
    ASSERT_GT(int32_t{CWallList::data[0].circle_count}, 0);
    EXPECT_NEAR(CWallList::data[0].frame[0].arc.faces[0].end, 2.0, 0.01) << "lengthened past its old end";
    const Scene dragged = Scene::Now();
    EscUndoRedoTwice(drawing, 1, before, dragged);

    // Shortened at its start by a typed length of 40 along the guide arc.
    Choose(610);
    Click(drawing, 220 * std::cos(0.3), 220 * std::sin(0.3));
    Click(drawing, 200, 0);
    ASSERT_EQ(Shared().wall_step, 3);
    MoveTo(drawing, 150, 30);
    TypeAmountWhenAsked(QString::number(-40 * u_));
    ChoosePopupItem(drawing, 150, 30, QString::fromUtf16(u"数値指定"));
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(CWallList::data[0].frame[0].arc.faces[0].start, 0.2, 1e-4);
    EscUndoRedoTwice(drawing, 1, dragged, Scene::Now());
}

// Esc after the pick of 608 and of 610, and an undo after the pick of 608:
// the lists and the screen as before, and the history as before the pick,
// so that the next undo takes back the change made before (an earlier 608).
TEST_F(WallChangeEndToEnd, EscapeAfterThePickLeavesTheDrawingAsItWas) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    StraightWallWithOpeningAndDoor();
    const Scene first = Scene::Now();
    // The wall laid on the other side of its guide: its faces at -30 and 10.
    Choose(608);
    Click(drawing, -150, 30);
    MoveTo(drawing, 0, -150);
    Click(drawing, 0, -150);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_NEAR(BodyCentreY(), -10, 1e-6);
    Shown();
    const Scene before = Scene::Now();
    const QImage shown = drawing->grab().toImage();

    Choose(608);
    Click(drawing, -150, -30);
    ASSERT_EQ(CWallList::No, 0);
    MoveTo(drawing, 0, 150);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_TRUE(Scene::Now().Matches(before)) << "608";
    EXPECT_TRUE(drawing->grab().toImage() == shown) << "608: the screen as before";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1) << "608";

    Choose(610);
    Click(drawing, -150, -30);
    Click(drawing, 200, 0);
    ASSERT_EQ(CWallList::No, 0);
    MoveTo(drawing, 260, 40);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_TRUE(Scene::Now().Matches(before)) << "610";
    EXPECT_TRUE(drawing->grab().toImage() == shown) << "610: the screen as before";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1) << "610";
    EXPECT_EQ(CUndoStack::RedoSteps(), 0);

    // An undo in the middle of a change gives the change up and takes
    // nothing else back.
    Choose(608);
    Click(drawing, -150, -30);
    ASSERT_EQ(CWallList::No, 0);
    MoveTo(drawing, 0, 150);
    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_TRUE(Scene::Now().Matches(before)) << "undo in 608";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1) << "undo in 608";
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();

    // The next undo takes the earlier 608 back.
    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_TRUE(Scene::Now().Matches(first));
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(CUndoStack::Broken(), 0);
}

}  // namespace
