// Arc walls (618, 619), walls along a drawn figure (620) and the envelope
// update (648) through the whole program: korvo's own main frame with the
// wall module installed as the program installs it, on a drawing opened
// from its file, driven through the menu bar, the wall dialog and real Qt
// mouse and key events. Each wall is one undo step, undone and redone
// twice; the drawing saved holds the walls unchanged. Each case runs in a
// process of its own.
#include "walls_end_to_end.h"

#include "bodyset/bodyset.h"

namespace {

constexpr double kQuarterTurn = 1.5707963267949;

// What a reader compares of the walls: per wall its frame's numbers.
std::vector<std::vector<double>> LiveWalls() {
    std::vector<std::vector<double>> out;
    for (int32_t i = 0; i < CWallList::No; ++i) {
        const WALL& w = CWallList::data[i];
        std::vector<double> v{static_cast<double>(w.circle_count)};
        for (int s = 0; s < 2; ++s) {
            if (w.circle_count == 0) {
                for (const LINE& l : w.frame[s].straight.lines) v.insert(v.end(), {l.x1, l.y1, l.x2, l.y2});
            } else {
                for (const CIRL& c : w.frame[s].arc.faces) v.insert(v.end(), {c.x, c.y, c.radius, c.start, c.end});
            }
        }
        out.push_back(v);
    }
    return out;
}

bool Same(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return false;
        for (size_t k = 0; k < a[i].size(); ++k) {
            if (std::fabs(a[i][k] - b[i][k]) > 1e-9) return false;
        }
    }
    return true;
}

LINE Segment(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.header.line_kind = 1;
    l.header.colour = 0x00ffff;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

std::vector<LINE> Square(double x, double y, double h) {
    return {Segment(x - h, y - h, x + h, y - h), Segment(x + h, y - h, x + h, y + h),
            Segment(x + h, y + h, x - h, y + h), Segment(x - h, y + h, x - h, y - h)};
}

class ArcWallsEndToEnd : public walls_e2e::WallProgram {
protected:
    // The program with a drawing of `lines` and `circles` (base
    // coordinates) and whatever `fill` adds to the lists, opened from its
    // file; the drawing window's widget.
    QWidget* StartWith(const std::vector<LINE>& lines, const std::vector<CIRL>& circles, const char* name,
                       const std::function<void()>& fill = nullptr) {
        return OpenDrawing(name, [&] {
            zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                        [&] { store.EofLine(); });
            zemfile_test::AppendToStore(kSingleCircles, circles,
                                        [&](int32_t k, CIRL* r) { store.SaveCircle(k, r); },
                                        [&] { store.EofCircle(); });
            if (fill) fill();
        });
    }

    // Command `id` chosen from the menu bar and the wall dialog decided
    // with thickness 20, finishes 2 and the guide at `shift`, or on the
    // automatic side.
    void Choose(int id, const char* shift, bool auto_side) {
        ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id)) << id;
        Pump();
        CWallDlg& dialog = CWallCommand::WallDialog();
        ASSERT_TRUE(dialog.IsWindowVisible());
        if ((dialog.IsDlgButtonChecked(CWallDlg::kAutoSide) != 0) != auto_side) {
            PressDialogButton(dialog, CWallDlg::kAutoSide);
            Pump();
        }
        Type(dialog, CWallDlg::kThickness, "20");
        if (!auto_side) Type(dialog, CWallDlg::kShift, shift);
        Type(dialog, CWallDlg::kFinish1, "2");
        Type(dialog, CWallDlg::kFinish2, "2");
        Type(dialog, CWallDlg::kFinish3, "2");
        PressDialogButton(dialog, CWallDlg::kDecide);
        Pump();
        ASSERT_FALSE(dialog.IsWindowVisible());
        ASSERT_EQ(Shared().wall_step, 2);
    }

    // Undone to each earlier state and redone to each later one, twice;
    // then saved, which changes nothing.
    void UndoRedoAndSave(QWidget* drawing, const std::vector<std::vector<std::vector<double>>>& states) {
        for (int round = 0; round < 2; ++round) {
            for (int k = static_cast<int>(states.size()) - 2; k >= 0; --k) {
                QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
                Pump();
                EXPECT_TRUE(Same(LiveWalls(), states[static_cast<size_t>(k)])) << "undo to " << k << " in " << round;
            }
            for (size_t k = 1; k < states.size(); ++k) {
                QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
                Pump();
                EXPECT_TRUE(Same(LiveWalls(), states[k])) << "redo to " << k << " in " << round;
            }
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, 356));
        Pump();
        EXPECT_TRUE(Same(LiveWalls(), states.back())) << "saved unchanged";
    }
};

// Radius 60 about the origin: 618 centred on its guide, then 619 through
// three points on it with its side inside.
TEST_F(ArcWallsEndToEnd, CentreRadiusAnglesAndThreePointsLayArcWallsEachOneUndoStep) {
    QWidget* drawing = StartWith({}, {}, "arcs");
    ASSERT_NE(drawing, nullptr);
    const auto empty = LiveWalls();
    ASSERT_TRUE(empty.empty());

    Choose(CWallCommand::kArc4, "0", true);
    Click(drawing, At(0, 0));
    Click(drawing, At(60, 0));
    Click(drawing, At(60, 0));
    Click(drawing, At(0, 60));
    ASSERT_EQ(CWallList::No, 1);
    const auto one = LiveWalls();
    const WALL& first = CWallList::data[0];
    const CIRL inner = first.frame[0].arc.faces[0];
    const CIRL outer = first.frame[0].arc.faces[1];
    EXPECT_NEAR(inner.radius, 50, 0.5);
    EXPECT_NEAR(outer.radius, 70, 0.5);
    EXPECT_NEAR(inner.end - inner.start, kQuarterTurn, 0.02);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();

    Choose(CWallCommand::kArc3, "0", false);
    Click(drawing, At(60, 0));
    Click(drawing, At(0, 60));
    Click(drawing, At(36, 48));
    EXPECT_EQ(CWallList::No, 1) << "the side is asked for";
    Click(drawing, At(5, 5));
    ASSERT_EQ(CWallList::No, 2);
    const auto two = LiveWalls();
    const CIRL in3 = CWallList::data[1].frame[0].arc.faces[0];
    const CIRL out3 = CWallList::data[1].frame[0].arc.faces[1];
    // The third point is a whole pixel: the guide passes near it, from
    // the wall's start.
    const DPT start = CWallList::data[1].param.start;
    EXPECT_NEAR(in3.radius, std::hypot(start.x - in3.x, start.y - in3.y), 1e-9)
        << "shift 0 inside: the inner face on the guide";
    EXPECT_NEAR(in3.radius, 60, 2);
    EXPECT_NEAR(out3.radius - in3.radius, 20, 1e-9) << "the body outside it";
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);

    UndoRedoAndSave(drawing, {empty, one, two});
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ArcWallsEndToEnd, WallsAlongAPickedLineAndAPickedArc) {
    CIRL arc{};
    arc.header.line_kind = 1;
    arc.header.colour = 0x00ffff;
    arc.radius = 60;
    arc.start = 0;
    arc.end = kQuarterTurn;
    QWidget* drawing = StartWith({Segment(-80, -40, 80, -40)}, {arc}, "figures");
    ASSERT_NE(drawing, nullptr);
    const auto empty = LiveWalls();

    Choose(CWallCommand::kRefFigure, "0", true);
    Click(drawing, At(0, -40));
    ASSERT_EQ(CWallList::No, 1);
    const auto one = LiveWalls();
    const STRAIGHT_SIDE body = CWallList::data[0].frame[0].straight;
    EXPECT_NEAR(body.lines[0].y1, -30, 0.5) << "centred on the line";
    EXPECT_NEAR(body.lines[1].y1, -50, 0.5);

    const double d = 60 / std::sqrt(2.0);
    Click(drawing, At(d, d));
    ASSERT_EQ(CWallList::No, 2);
    const auto two = LiveWalls();
    const CIRL inner = CWallList::data[1].frame[0].arc.faces[0];
    EXPECT_NEAR(inner.radius, 50, 1e-6);
    EXPECT_NEAR(inner.end, kQuarterTurn, 1e-6);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();

    UndoRedoAndSave(drawing, {empty, one, two});
    EXPECT_EQ(beeps, 0);
}

// A wall across pillar 0, pillar 1 with a side through pillar 2, and a
// body with a side through pillar 3: each renewal cuts its element's
// lines where a pillar stands.
TEST_F(ArcWallsEndToEnd, TheEnvelopeUpdateRenewsAClickedWallPillarAndBody) {
    QWidget* drawing = StartWith({}, {}, "envelope", [] {
        B_WALL param{};
        std::strcpy(param.kind, "RC壁");
        param.start = DPT{-80, 0};
        param.end = DPT{80, 0};
        param.thickness = 20;
        param.offset = 10;
        FRAME1 frame{};
        const double ys[2][2] = {{10, -10}, {12, -12}};
        for (int s = 0; s < 2; ++s) {
            LINE* l = frame.sides[s].lines;
            l[0] = Segment(-80, ys[s][0], 80, ys[s][0]);
            l[1] = Segment(-80, ys[s][1], 80, ys[s][1]);
            l[2] = Segment(-80, ys[s][0], -80, ys[s][1]);
            l[3] = Segment(80, ys[s][0], 80, ys[s][1]);
        }
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
        auto pillar = [](double x, double y, double h) {
            B_PILLAR p{};
            std::strcpy(p.material, "SRC");
            p.position = DPT{x, y};
            p.size_x = p.size_y = 2 * h;
            std::vector<LINE> lines = Square(x, y, h);
            for (const LINE& l : Square(x, y, h + 1)) lines.push_back(l);
            ASSERT_EQ(CPillarList().MakePillar(&p, lines.data()), 1);
        };
        pillar(0, 0, 15);
        pillar(0, 80, 20);
        pillar(20, 80, 4);
        std::vector<LINE> outline = Square(-60, -80, 20);
        KUTAI body{};
        body.frames[0].line_count = 4;
        body.frames[0].lines = outline.data();
        body.frames[1].line_count = 4;
        body.frames[1].lines = outline.data();
        body.line_count = 4;
        for (int k = 0; k < 4; ++k) body.lines[k] = outline[static_cast<size_t>(k)];
        ASSERT_EQ(CKutaiList().MakeKutai(&body), 1);
        pillar(-40, -80, 4);
    });
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(CWallList::No, 1);
    ASSERT_EQ(CPillarList::No, 4);
    ASSERT_EQ(CKutaiList::No, 1);
    const int wall_lines = CWallList::data[0].line_count;
    const int pillar_lines = CPillarList::data[1].line_count;
    const int body_lines = CKutaiList::data[0].line_count;
    const int steps = CUndoStack::UndoSteps();

    ASSERT_TRUE(IsCommandEnabled(frame_, CWallCommand::kEnvelope));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, CWallCommand::kEnvelope));
    Pump();
    Click(drawing, At(-50, 10));
    EXPECT_GT(+CWallList::data[0].line_count, wall_lines) << "the wall cut round pillar 0";
    Click(drawing, At(20, 65));
    EXPECT_GT(+CPillarList::data[1].line_count, pillar_lines) << "pillar 1 cut round pillar 2";
    Click(drawing, At(-80, -80));
    EXPECT_GT(+CKutaiList::data[0].line_count, body_lines) << "the body cut round pillar 3";
    EXPECT_EQ(CUndoStack::UndoSteps(), steps) << "renewing records nothing for undo";
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(beeps, 0);
}

}  // namespace
