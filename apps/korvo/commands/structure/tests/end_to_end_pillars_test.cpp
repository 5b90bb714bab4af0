// Pillars through the whole program: korvo's main frame with the structure
// modules installed as the program installs them, the commands chosen in the
// menu bar, dialog 323 typed in and 決定 pressed, the drawing clicked with
// real Qt mouse events. A pillar placed in a wall (the wall cut at it), on
// a grid crossing and on a chosen side; the batch over a window of 16
// crossings; a delete after which the wall reaches the pillar's point
// again; a move and a change; and Esc after the pick of a move leaving the
// drawing and the history as they were. Each row is undone and redone
// twice against the drawing before and after it. Each case runs in a
// process of its own.
#include "structure_end_to_end.h"

#include <cstring>

#include "BundleObj/BundleObj.h"
#include "structure/pillar_steps.h"

namespace {

class PillarsEndToEnd : public structure_e2e::StructureProgram {
protected:
    // `pixels` typed as whole millimetres: the dialog reads single
    // precision, and a centred pillar is told by exact halves.
    void TypeWhole(int id, double pixels) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", std::round(pixels * u_));
        ASSERT_TRUE(SetDialogEditText(CPillarCommand::Dialog(), id, text)) << id;
    }
    // 622's dialog: an SRC pillar of `size` pixels, finish 2, centred (the
    // automatic offsets) or with offsets of `offset` pixels, single or batch.
    void Decide(double size, double offset, bool batch) {
        CPillarDlg& dialog = CPillarCommand::Dialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        TypeWhole(CPillarDlg::kSizeX, size);
        TypeWhole(CPillarDlg::kSizeY, size);
        TypeWhole(CPillarDlg::kFinish, 2);
        const bool automatic = offset <= 0;
        Check(dialog, CPillarDlg::kAutoOffset, automatic);
        if (!automatic) {
            TypeWhole(CPillarDlg::kOffsetX, offset);
            TypeWhole(CPillarDlg::kOffsetY, offset);
        }
        Check(dialog, CPillarDlg::kBatch, batch);
        ClickButton(dialog, CModuleDialog::kDecide);
        EXPECT_FALSE(dialog.IsWindowVisible());
    }
    // A straight wall of about 20 pixels' thickness (whole millimetres)
    // along y from x0 to x1.
    void Wall(double x0, double x1, double y) const {
        const DPT a = B(x0, y), b = B(x1, y);
        const double h = std::round(20 * u_) / 2;
        B_WALL wall{};
        std::strcpy(wall.kind, "壁");
        wall.start = a;
        wall.end = b;
        wall.thickness = 2 * h;
        FRAME1 frame{};
        STRAIGHT_SIDE& side = frame.sides[0];
        auto line = [](double x1, double y1, double x2, double y2) {
            LINE l{};
            l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
            return l;
        };
        side.lines[0] = line(a.x, a.y + h, b.x, b.y + h);
        side.lines[1] = line(a.x, a.y - h, b.x, b.y - h);
        side.lines[2] = line(a.x, a.y - h, a.x, a.y + h);
        side.lines[3] = line(b.x, b.y - h, b.x, b.y + h);
        ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
        CBundleObject().RenewWall(CWallList::No - 1);
        CDrawData().GetDataFromList();
    }
    // A grid at pixels (x, y) with n pitches of `pitch` pixels each way.
    void Grid(double x, double y, int n, double pitch) const {
        B_STREET s{};
        s.mark_radius = 2;
        s.pitch_line_offset = 3;
        s.overall_line_offset = 3;
        s.x_pitch_count = n;
        s.y_pitch_count = n;
        s.x_side = 956;
        s.y_side = 956;
        for (int i = 0; i < n; ++i) s.x_pitches[i] = s.y_pitches[i] = pitch * u_;
        const DPT origin = B(x, y);
        ASSERT_EQ(CStreetList().MakeStreet(&origin, &s), 1);
        CDrawData().GetDataFromList();
    }
    // Every pillar's kind, position, counts and outline, and every wall's
    // ends and figure count, in sorted order: a pillar put back by an undo
    // comes back at the list's end.
    static std::string Snapshot() {
        std::vector<std::string> items;
        char b[128];
        for (int32_t i = 0; i < CPillarList::No; ++i) {
            const PILLAR& p = CPillarList::data[i];
            const DPT at = p.param.position;
            std::snprintf(b, sizeof b, "pillar %s (%.4f,%.4f) %d/%d", p.param.material, at.x, at.y,
                          static_cast<int>(p.line_count), static_cast<int>(p.circle_count));
            std::string out = b;
            for (int k = 0; k < 4; ++k) {
                const LINE l = p.outline[0].lines[k];
                std::snprintf(b, sizeof b, " %.4f,%.4f-%.4f,%.4f", l.x1, l.y1, l.x2, l.y2);
                out += b;
            }
            items.push_back(out);
        }
        for (int32_t i = 0; i < CWallList::No; ++i) {
            const WALL& w = CWallList::data[i];
            const DPT s = w.param.start, e = w.param.end;
            std::snprintf(b, sizeof b, "wall (%.4f,%.4f)-(%.4f,%.4f) %d", s.x, s.y, e.x, e.y,
                          static_cast<int>(w.line_count));
            items.push_back(b);
        }
        std::sort(items.begin(), items.end());
        std::string all;
        for (const std::string& s : items) all += s + "\n";
        return all;
    }
    DPT Position(int i) const {
        const DPT p = CPillarList::data[i].param.position;
        return DPT{p.x / u_, p.y / u_};
    }

};

TEST_F(PillarsEndToEnd, PillarsArePlacedInAWallOnACrossingAndOnAChosenSide) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Wall(-300, -100, 0);
    Grid(50, -50, 1, 100);
    const int32_t wall_lines = CWallList::data[0].line_count;
    const std::string before = Snapshot();
    Choose(CPillarCommand::kCreate);
    // As wide as the wall is thick: the automatic offsets take half the
    // wall's thickness, which centres it.
    ASSERT_NO_FATAL_FAILURE(Decide(20, 0, false));
    Click(drawing, -200, 6);  // in the wall, off its centre line
    ASSERT_EQ(+CPillarList::No, 1);
    EXPECT_NEAR(Position(0).x, -200, 1);
    EXPECT_NEAR(Position(0).y, 0, 1e-6);
    EXPECT_NE(+CWallList::data[0].line_count, wall_lines) << "the wall is cut at the pillar";
    Click(drawing, 56, -44);  // the outline covers the crossing at (50, -50)
    ASSERT_EQ(+CPillarList::No, 2);
    EXPECT_NEAR(Position(1).x, 50, 1e-6);
    EXPECT_NEAR(Position(1).y, -50, 1e-6);
    Key(drawing, Qt::Key_Escape);
    // Offsets of 5 pixels: the base mark, then the side the cursor chooses.
    Choose(CPillarCommand::kCreate);
    ASSERT_NO_FATAL_FAILURE(Decide(30, 5, false));
    Click(drawing, 250, 150);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreateSide);
    Click(drawing, 300, 200);  // right of it and above
    ASSERT_EQ(+CPillarList::No, 3);
    DPT lo{1e300, 1e300};
    for (int k = 0; k < 4; ++k) {
        const LINE l = CPillarList::data[2].outline[0].lines[k];
        lo.x = std::min({lo.x, l.x1 / u_, l.x2 / u_});
        lo.y = std::min({lo.y, l.y1 / u_, l.y2 / u_});
    }
    EXPECT_NEAR(lo.x, 245, 1.5);
    EXPECT_NEAR(lo.y, 145, 1.5);
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    UndoRedoTwice(drawing, 3, &Snapshot, before, Snapshot());
    EXPECT_EQ(beeps, 0);
}

TEST_F(PillarsEndToEnd, ABatchPlacesSixteenPillarsInOneStep) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Grid(-150, -150, 3, 100);
    const std::string before = Snapshot();
    Choose(CPillarCommand::kCreate);
    ASSERT_NO_FATAL_FAILURE(Decide(20, 0, true));
    Click(drawing, -200, -200);
    Click(drawing, 200, 200);
    ASSERT_EQ(+CPillarList::No, 16);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kCreateWindow);
    Key(drawing, Qt::Key_Escape);
    UndoRedoTwice(drawing, 1, &Snapshot, before, Snapshot());
}

TEST_F(PillarsEndToEnd, ADeletedPillarGivesTheWallItsLengthBack) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Wall(-300, -10, 0);  // its end inside the pillar placed at the origin
    Choose(CPillarCommand::kCreate);
    ASSERT_NO_FATAL_FAILURE(Decide(40, 0, false));
    Click(drawing, 0, 0);
    ASSERT_EQ(+CPillarList::No, 1);
    Key(drawing, Qt::Key_Escape);
    const std::string before = Snapshot();
    Choose(CPillarCommand::kDelete);
    Click(drawing, 20, 10);  // the pillar's right face
    ASSERT_EQ(+CPillarList::No, 0);
    const DPT end = CWallList::data[0].param.end;
    EXPECT_NEAR(end.x, 0, 1e-6);
    EXPECT_NEAR(end.y, 0, 1e-6);
    Key(drawing, Qt::Key_Escape);
    UndoRedoTwice(drawing, 1, &Snapshot, before, Snapshot());
}

TEST_F(PillarsEndToEnd, AMoveAndAChangeAreOneStepEachAndEscAfterThePickChangesNothing) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CPillarCommand::kCreate);
    ASSERT_NO_FATAL_FAILURE(Decide(40, 5, false));
    Click(drawing, 0, 0);
    Click(drawing, 50, 50);
    ASSERT_EQ(+CPillarList::No, 1);
    Key(drawing, Qt::Key_Escape);
    const std::string start = Snapshot();
    const int steps = CUndoStack::UndoSteps();

    // Esc after the pick: the pillar back, no net step.
    Choose(CPillarCommand::kMove);
    Click(drawing, 35, 20);  // its right face
    ASSERT_EQ(+CPillarList::No, 0);
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(Snapshot(), start);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);

    // The move to the other side: one step.
    Choose(CPillarCommand::kMove);
    Click(drawing, 35, 20);
    Click(drawing, -50, -50);
    ASSERT_EQ(+CPillarList::No, 1);
    EXPECT_NEAR(Position(0).x, 0, 1e-6);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    Key(drawing, Qt::Key_Escape);
    const std::string moved = Snapshot();
    EXPECT_NE(moved, start);
    UndoRedoTwice(drawing, 1, &Snapshot, start, moved);

    // The change to a wooden pillar, centred: stored at the decide.
    Choose(CPillarCommand::kChange);
    Click(drawing, 5, -20);  // its right face now
    ASSERT_EQ(+CPillarList::No, 0);
    CPillarDlg& dialog = CPillarCommand::Dialog();
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    Select(dialog, CPillarDlg::kKindList, 1);
    Check(dialog, CPillarDlg::kAutoOffset, true);
    ClickButton(dialog, CModuleDialog::kDecide);
    ASSERT_EQ(+CPillarList::No, 1);
    EXPECT_STREQ(CPillarList::data[0].param.material, "木造構造材");
    EXPECT_NEAR(Position(0).x, 0, 1e-6);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 2);
    EXPECT_EQ(CPillarCommand::pil_step, pillar_steps::kPickPillar);
    Key(drawing, Qt::Key_Escape);
    UndoRedoTwice(drawing, 1, &Snapshot, moved, Snapshot());
}

}  // namespace
