// Walls deleted (607) and openings placed and deleted (616, 617) through
// the whole program: korvo's own main frame with the wall module installed
// as the program installs it, walls, openings and doors in the live
// drawing, the commands chosen in the menu bar, the opening dialog's fields
// and 決定 pressed as the user presses them, real Qt mouse and key events;
// every change undone and redone twice. Each case runs in a process of its
// own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "UndoStack/UndoStack.h"
#include "arcset/arcset.h"
#include "end_to_end_fixture.h"
#include "openset/openset.h"
#include "platform/dialog.h"
#include "shared/command_shared.h"
#include "wall/opening_dlg.h"
#include "wall/wall_command.h"
#include "wall/wall_command_register.h"
#include "wallset/wallset.h"

namespace {

LINE Seg(DPT a, DPT b) {
    LINE l{};
    l.header.colour = 0x00ffff;
    l.header.line_kind = 1;
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    l.length = std::hypot(b.x - a.x, b.y - a.y);
    l.angle = std::atan2(b.y - a.y, b.x - a.x);
    return l;
}

// What the checks compare, whatever order the lists hold it in: each
// wall's guide and body frame, each opening's and fitting's place.
struct Scene {
    std::vector<std::vector<double>> walls, openings, fittings;
    static Scene Now() {
        Scene s;
        for (long i = 0; i < CWallList::No; ++i) {
            const WALL& w = CWallList::data[i];
            const B_WALL p = w.param;
            std::vector<double> v{p.start.x, p.start.y, p.end.x, p.end.y, p.thickness};
            if (w.circle_count == 0) {
                for (const LINE& l : w.frame[0].straight.lines) v.insert(v.end(), {l.x1, l.y1, l.x2, l.y2});
            } else {
                for (const CIRL& c : w.frame[0].arc.faces) v.insert(v.end(), {c.x, c.y, c.radius, c.start, c.end});
            }
            s.walls.push_back(v);
        }
        for (long i = 0; i < COpenwallList::No; ++i) {
            const DPT r = CWallCommand::OpeningReference(COpenwallList::data[i]);
            s.openings.push_back({r.x, r.y, static_cast<double>(COpenwallList::data[i].circle_count)});
        }
        for (long i = 0; i < CArcObjList::No; ++i) {
            const DPT r = CWallCommand::FittingReference(CArcObjList::data[i]);
            s.fittings.push_back({r.x, r.y});
        }
        for (auto* kind : {&s.walls, &s.openings, &s.fittings}) std::sort(kind->begin(), kind->end());
        return s;
    }
    static bool Near(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].size() != b[i].size()) return false;
            for (size_t k = 0; k < a[i].size(); ++k)
                if (std::fabs(a[i][k] - b[i][k]) > 1e-6 * std::max(1.0, std::fabs(a[i][k]))) return false;
        }
        return true;
    }
    bool Near(const Scene& o) const {
        return Near(walls, o.walls) && Near(openings, o.openings) && Near(fittings, o.fittings);
    }
};

class WallDeleteEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] { InstallWallCommand(); };
    }
    void TearDown() override {
        // The live drawing's lists outlive its window in the test's process.
        CArcObjList().FreeMemory();
        COpenwallList().FreeMemory();
        CWallList().FreeMemory();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    // The program with a new drawing; u is one pixel of its view in
    // drawing units. The drawing window's widget.
    QWidget* StartDrawing() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        const DPT left = command_shared::ToBase(0, 0, 0), right = command_shared::ToBase(800, 0, 0);
        u_ = std::fabs(right.x - left.x) / 800;
        return CQtWindowLayer::Widget(LiveWindow());
    }
    void Shown() {
        CDisplayList().GetDataFromList();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
    }

    // A straight wall from x0 to x1 along y (pixels), 40 thick and centred
    // on its guide, with finishes of 2.
    void StraightWall(double x0, double x1, double y) {
        const double u = u_, h = 20 * u, f = 2 * u;
        B_WALL param{};
        param.start = DPT{x0 * u, y * u};
        param.end = DPT{x1 * u, y * u};
        param.thickness = 40 * u;
        param.offset = h;
        param.finish1 = f;
        param.finish2 = f;
        FRAME1 frame{};
        for (int s = 0; s < 2; ++s) {
            const double d = h + s * f;
            frame.sides[s].lines[0] = Seg({x0 * u, y * u + d}, {x1 * u, y * u + d});
            frame.sides[s].lines[1] = Seg({x0 * u, y * u - d}, {x1 * u, y * u - d});
            frame.sides[s].lines[2] = Seg({x0 * u, y * u + d}, {x0 * u, y * u - d});
            frame.sides[s].lines[3] = Seg({x1 * u, y * u + d}, {x1 * u, y * u - d});
        }
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
        CBundleObject().PackByWall(CWallList::No - 1);
    }
    // An opening from x0 to x1 and a door from x1 + 20 to x1 + 60 in the
    // straight wall along y.
    void OpeningAndDoor(double x0, double x1, double y) {
        const double u = u_, h = 20 * u;
        B_OPEN open{};
        open.sill = 1;
        open.width = (x1 - x0) * u;
        FRAME1 hole{};
        for (STRAIGHT_SIDE& side : hole.sides) {
            side.lines[0] = Seg({x0 * u, y * u + h}, {x1 * u, y * u + h});
            side.lines[1] = Seg({x0 * u, y * u - h}, {x1 * u, y * u - h});
            side.lines[2] = Seg({x0 * u, y * u + h}, {x0 * u, y * u - h});
            side.lines[3] = Seg({x1 * u, y * u + h}, {x1 * u, y * u - h});
        }
        ASSERT_EQ(COpenwallList().MakeOpenwall(&open, &hole), 1);
        CBundleObject().PackByOpenwall(COpenwallList::No - 1);
        const double d0 = (x1 + 20) * u, d1 = (x1 + 60) * u;
        B_ARCOBJ door{};
        door.corners[0] = DPT{d0, y * u + h};
        door.corners[1] = DPT{d1, y * u + h};
        door.corners[2] = DPT{d1, y * u - h};
        door.corners[3] = DPT{d0, y * u - h};
        LINE leaf[1] = {Seg({d0, y * u}, {d1, y * u})};
        ASSERT_EQ(CArcObjList().MakeArcObject(&door, 1, leaf, 0, nullptr), 1);
        CBundleObject().PackByArcobj(CArcObjList::No - 1);
    }
    // A centred quarter arc wall about (cx, cy) on the guide radius r
    // (pixels), 40 thick with finishes of 2, from angle 0 to a right angle.
    void ArcWall(double cx, double cy, double r) {
        const double u = u_, t = 40 * u, f = 2 * u;
        B_WALL param{};
        param.start = DPT{(cx + r) * u, cy * u};
        param.end = DPT{cx * u, (cy + r) * u};
        param.thickness = t;
        param.offset = t / 2;
        param.finish1 = f;
        param.finish2 = f;
        FRAME2 frame{};
        for (int s = 0; s < 2; ++s) {
            const double outer = r * u + t / 2 + s * f, inner = r * u - t / 2 - s * f;
            for (int k = 0; k < 2; ++k) {
                CIRL& c = frame.sides[s].faces[k];
                c.header.colour = 0x00ffff;
                c.header.line_kind = 1;
                c.x = cx * u, c.y = cy * u;
                c.radius = k == 0 ? outer : inner;
                c.start = 0;
                c.end = CWallCommand::kRightAngle;
            }
            frame.sides[s].caps[0] = Seg({cx * u + outer, cy * u}, {cx * u + inner, cy * u});
            frame.sides[s].caps[1] = Seg({cx * u, cy * u + outer}, {cx * u, cy * u + inner});
        }
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
        CBundleObject().PackByWall(CWallList::No - 1);
    }

    QPoint At(double x, double y) const {
        const DPT w = command_shared::ToWindow(DPT{x * u_, y * u_}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    void MoveTo(QWidget* drawing, double x, double y) const {
        QTest::mouseMove(drawing, At(x, y));
        Pump();
    }
    void Click(QWidget* drawing, double x, double y) const {
        MoveTo(drawing, x + 1, y);
        MoveTo(drawing, x, y);
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(x, y));
        Pump();
    }
    void Choose(int id) {
        ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id)) << id;
        Pump();
        ASSERT_EQ(+CWorkList::data.mode, id);
    }
    static QWidget* Control(CDialog& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        return item != nullptr ? CQtWindowLayer::Widget(*item) : nullptr;
    }
    static void ClickButton(CDialog& dialog, int id) {
        QWidget* control = Control(dialog, id);
        ASSERT_NE(control, nullptr) << id;
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr) button = control->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
    }
    // The opening dialog given the width (pixels) and base point, decided.
    void DecideOpening(double width, int base_button) {
        COpeningDlg& dialog = CWallCommand::OpeningDialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        QWidget* control = Control(dialog, COpeningDlg::kWidth);
        ASSERT_NE(control, nullptr);
        auto* field = qobject_cast<QLineEdit*>(control);
        if (field == nullptr) field = control->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClicks(field, QString::number(width * u_));
        ClickButton(dialog, base_button);
        ClickButton(dialog, COpeningDlg::kDecide);
        ASSERT_EQ(CWallCommand::wall_step, 2);
    }
    // `steps` steps undone and redone twice: the scene before, then after.
    static void UndoRedoTwice(QWidget* drawing, int steps, const Scene& before, const Scene& after) {
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
        for (int round = 0; round < 2; ++round) {
            for (int k = 0; k < steps; ++k) {
                QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
                Pump();
            }
            EXPECT_TRUE(Scene::Now().Near(before)) << "undone, round " << round;
            for (int k = 0; k < steps; ++k) {
                QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
                Pump();
            }
            EXPECT_TRUE(Scene::Now().Near(after)) << "redone, round " << round;
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }

    CMainFrame* frame_ = nullptr;
    double u_ = 1;
};

// 607 by window over two walls takes their openings and doors; undo
// restores all of them.
TEST_F(WallDeleteEndToEnd, AWindowOverTwoWallsTakesTheirOpeningsAndDoors) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    StraightWall(-250, 250, 0);
    StraightWall(-250, 250, 100);
    StraightWall(-250, 250, -200);
    OpeningAndDoor(-150, -110, 0);
    OpeningAndDoor(50, 90, 100);
    OpeningAndDoor(-50, -10, -200);
    Shown();
    const Scene before = Scene::Now();

    Choose(607);
    Click(drawing, -280, 150);  // on no wall: the window opens
    ASSERT_EQ(CWallCommand::rect_drag, 1);
    MoveTo(drawing, 100, 50);
    Click(drawing, 280, -10);   // the window reaches into the lower wall's top face
    EXPECT_EQ(CWallCommand::rect_drag, 0);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(CWallList::data[0].param.start.y / u_, -200, 1e-6);
    EXPECT_EQ(COpenwallList::No, 1);
    EXPECT_EQ(CArcObjList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    UndoRedoTwice(drawing, 1, before, Scene::Now());
}

// 616 in a straight wall with each base point and in an arc wall, each
// placement one step; 617 by click, then by window.
TEST_F(WallDeleteEndToEnd, OpeningsArePlacedByEachBasePointAndDeletedByClickAndWindow) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    StraightWall(-250, 250, 150);
    ArcWall(0, -150, 150);
    Shown();
    const Scene empty = Scene::Now();

    Choose(616);
    const struct {
        int button;
        double click_x, reference_x;  // the body cut's middle, 40 wide
    } placements[] = {
        {COpeningDlg::kFirstBase, -200, -180},   // the finish cut begins at the click
        {COpeningDlg::kSecondBase, -50, -50},    // centred on it
        {COpeningDlg::kThirdBase, 200, 180},     // ends at it
    };
    for (const auto& p : placements) {
        if (&p != placements) Choose(616);  // the dialog again, for the next base point
        DecideOpening(40, p.button);
        MoveTo(drawing, p.click_x, 155);
        Click(drawing, p.click_x, 155);
        ASSERT_EQ(COpenwallList::No, static_cast<int32_t>(&p - placements) + 1);
        const DPT r = CWallCommand::OpeningReference(COpenwallList::data[COpenwallList::No - 1]);
        EXPECT_NEAR(r.x / u_, p.reference_x, 1.5) << p.button;
        EXPECT_NEAR(r.y / u_, 150, 1e-6) << "on the body's centre line";
    }
    Choose(616);
    DecideOpening(40, COpeningDlg::kSecondBase);
    const double a = 0.6;
    Click(drawing, 150 * std::cos(a), -150 + 150 * std::sin(a));
    ASSERT_EQ(COpenwallList::No, 4);
    EXPECT_EQ(int32_t{COpenwallList::data[3].circle_count}, 4) << "an arc opening in the arc wall";
    EXPECT_EQ(CUndoStack::UndoSteps(), 4);
    const Scene placed = Scene::Now();
    UndoRedoTwice(drawing, 4, empty, placed);

    Choose(617);
    Click(drawing, -50, 170);  // the middle opening's face
    ASSERT_EQ(COpenwallList::No, 3);
    const Scene clicked = Scene::Now();
    UndoRedoTwice(drawing, 1, placed, clicked);

    Choose(617);
    Click(drawing, -280, 250);
    MoveTo(drawing, 0, 0);
    Click(drawing, 280, -160);  // every opening left touches it
    EXPECT_EQ(COpenwallList::No, 0);
    UndoRedoTwice(drawing, 1, clicked, Scene::Now());
}

}  // namespace
