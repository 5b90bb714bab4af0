// Pillars through the whole program: korvo's main frame with the pillar
// module installed as the program installs it, the commands chosen in the
// menu bar, dialog 323 typed in and 決定 pressed, the drawing clicked with
// real Qt mouse events. A pillar placed in a wall (the wall cut at it), on
// a grid crossing and on a chosen side; the batch over a window of 16
// crossings; a delete after which the wall reaches the pillar's point
// again; a move and a change; and Esc after the pick of a move leaving the
// drawing and the history as they were. Each row is undone and redone
// twice against the drawing before and after it. Each case runs in a
// process of its own.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "UndoStack/UndoStack.h"
#include "end_to_end_fixture.h"
#include "gridset/gridset.h"
#include "pillarset/pillarset.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "structure/pillar_command_register.h"
#include "structure/pillar_dlg.h"
#include "structure/structure_frame.h"
#include "wallset/wallset.h"

namespace {

class PillarsEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallStructureHooks();
            InstallPillarCommand();
        };
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        if (CPillarCommand::Dialog().Made()) CPillarCommand::Dialog().DestroyWindow();
        ResetStructureHooks();
        // The live drawing's lists outlive its window in the test's process.
        CPillarList().FreeMemory();
        CWallList().FreeMemory();
        CStreetList().FreeMemory();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    // The program with a new drawing, every snap off; u is one pixel of its
    // view in drawing units. The drawing window's widget.
    QWidget* StartDrawing() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        CZemInfo::b_snap = B_SNAP{};
        const DPT left = command_shared::ToBase(0, 0, 0), right = command_shared::ToBase(800, 0, 0);
        u_ = std::fabs(right.x - left.x) / 800;
        return CQtWindowLayer::Widget(LiveWindow());
    }
    DPT Base(double x, double y) const { return DPT{x * u_, y * u_}; }
    // The window point of base point (x, y) given in pixels from the origin.
    QPoint At(double x, double y) const {
        const DPT w = command_shared::ToWindow(Base(x, y), 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    static void MoveTo(QWidget* drawing, const QPoint& p) {
        QTest::mouseMove(drawing, p);
        Pump();
    }
    void Click(QWidget* drawing, double x, double y) const {
        MoveTo(drawing, At(x + 1, y));
        MoveTo(drawing, At(x, y));
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(x, y));
        Pump();
    }
    void Choose(int id) {
        ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id)) << id;
        Pump();
        ASSERT_EQ(+CWorkList::data.mode, id);
    }
    static void Key(QWidget* drawing, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(drawing, key, modifiers);
        Pump();
    }
    static void ClickButton(int id) {
        CWnd* item = CPillarCommand::Dialog().GetDlgItem(id);
        ASSERT_NE(item, nullptr) << id;
        QWidget* control = CQtWindowLayer::Widget(*item);
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr) button = control->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
    }
    void Type(int id, double pixels) {
        char text[32];
        // Whole millimetres: the dialog reads single precision, and a
        // centred pillar is told by exact halves.
        std::snprintf(text, sizeof text, "%g", std::round(pixels * u_));
        ASSERT_TRUE(SetDialogEditText(CPillarCommand::Dialog(), id, text)) << id;
    }
    // 622's dialog: an SRC pillar of `size` pixels, finish 2, centred (the
    // automatic offsets) or with offsets of `offset` pixels, single or batch.
    void Decide(double size, double offset, bool batch) {
        CPillarDlg& dialog = CPillarCommand::Dialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        Type(CPillarDlg::kSizeX, size);
        Type(CPillarDlg::kSizeY, size);
        Type(CPillarDlg::kFinish, 2);
        const bool automatic = offset <= 0;
        if ((dialog.IsDlgButtonChecked(CPillarDlg::kAutoOffset) == BST_CHECKED) != automatic) {
            ClickButton(CPillarDlg::kAutoOffset);
        }
        if (!automatic) {
            Type(CPillarDlg::kOffsetX, offset);
            Type(CPillarDlg::kOffsetY, offset);
        }
        if ((dialog.IsDlgButtonChecked(CPillarDlg::kBatch) == BST_CHECKED) != batch) ClickButton(CPillarDlg::kBatch);
        ClickButton(CModuleDialog::kDecide);
        EXPECT_FALSE(dialog.IsWindowVisible());
    }
    // A straight wall of about 20 pixels' thickness (whole millimetres)
    // along y from x0 to x1.
    void Wall(double x0, double x1, double y) const {
        const DPT a = Base(x0, y), b = Base(x1, y);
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
        const DPT origin = Base(x, y);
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
    // `steps` undone and done again, twice, against the drawing before and
    // after them.
    static void UndoRedoTwice(QWidget* drawing, int steps, const std::string& before, const std::string& after) {
        for (int round = 0; round < 2; ++round) {
            for (int k = 0; k < steps; ++k) Key(drawing, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(Snapshot(), before) << "undone, round " << round;
            for (int k = 0; k < steps; ++k) Key(drawing, Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(Snapshot(), after) << "redone, round " << round;
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }
    DPT Position(int i) const {
        const DPT p = CPillarList::data[i].param.position;
        return DPT{p.x / u_, p.y / u_};
    }

    CMainFrame* frame_ = nullptr;
    double u_ = 1;
    int beeps = 0;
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
    EXPECT_EQ(CPillarCommand::pil_step, 4);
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
    UndoRedoTwice(drawing, 3, before, Snapshot());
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
    EXPECT_EQ(CPillarCommand::pil_step, 2);
    Key(drawing, Qt::Key_Escape);
    UndoRedoTwice(drawing, 1, before, Snapshot());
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
    UndoRedoTwice(drawing, 1, before, Snapshot());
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
    UndoRedoTwice(drawing, 1, start, moved);

    // The change to a wooden pillar, centred: stored at the decide.
    Choose(CPillarCommand::kChange);
    Click(drawing, 5, -20);  // its right face now
    ASSERT_EQ(+CPillarList::No, 0);
    CPillarDlg& dialog = CPillarCommand::Dialog();
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    ControlInput pick;
    pick.kind = ControlInput::Kind::kSelect;
    pick.index = 1;
    ASSERT_TRUE(ApplyControlInput(dialog.GetDlgItem(CPillarDlg::kKindList)->GetSafeHwnd(), pick));
    Pump();
    if (dialog.IsDlgButtonChecked(CPillarDlg::kAutoOffset) != BST_CHECKED) ClickButton(CPillarDlg::kAutoOffset);
    ClickButton(CModuleDialog::kDecide);
    ASSERT_EQ(+CPillarList::No, 1);
    EXPECT_STREQ(CPillarList::data[0].param.material, "木造構造材");
    EXPECT_NEAR(Position(0).x, 0, 1e-6);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 2);
    EXPECT_EQ(CPillarCommand::pil_step, 1);
    Key(drawing, Qt::Key_Escape);
    UndoRedoTwice(drawing, 1, moved, Snapshot());
}

}  // namespace
