// Walls deleted (607) and openings placed and deleted (616, 617) through
// the whole program: korvo's own main frame with the wall module installed
// as the program installs it, walls, openings and doors in the live
// drawing, the commands chosen in the menu bar, the opening dialog's fields
// and 決定 pressed as the user presses them, real Qt mouse and key events;
// every change undone and redone twice. Each case runs in a process of its
// own.
#include "walls_end_to_end.h"

namespace wall_delete_end_to_end_test {

namespace {

using walls_e2e::Seg;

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
    bool Matches(const Scene& o) const {
        return Near(walls, o.walls) && Near(openings, o.openings) && Near(fittings, o.fittings);
    }
};

class WallDeleteEndToEnd : public walls_e2e::WallProgram {
protected:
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
    ASSERT_EQ(Shared().rect_drag, 1);
    MoveTo(drawing, 100, 50);
    Click(drawing, 280, -10);   // the window reaches into the lower wall's top face
    EXPECT_EQ(Shared().rect_drag, 0);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(CWallList::data[0].param.start.y / u_, -200, 1e-6);
    EXPECT_EQ(COpenwallList::No, 1);
    EXPECT_EQ(CArcObjList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EscUndoRedoTwice(drawing, 1, before, Scene::Now());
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
    EscUndoRedoTwice(drawing, 4, empty, placed);

    Choose(617);
    Click(drawing, -50, 170);  // the middle opening's face
    ASSERT_EQ(COpenwallList::No, 3);
    const Scene clicked = Scene::Now();
    EscUndoRedoTwice(drawing, 1, placed, clicked);

    Choose(617);
    Click(drawing, -280, 250);
    MoveTo(drawing, 0, 0);
    Click(drawing, 280, -160);  // every opening left touches it
    EXPECT_EQ(COpenwallList::No, 0);
    EscUndoRedoTwice(drawing, 1, clicked, Scene::Now());
}

}  // namespace

}  // namespace wall_delete_end_to_end_test
