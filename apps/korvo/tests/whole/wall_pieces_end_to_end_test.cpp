// Walls joined, merged, joined at right angles, split and cut through the
// whole program: korvo's own main frame with the wall module installed as
// the program installs it, walls in the live drawing, the commands chosen
// in the menu bar, real Qt mouse and key events, the right-button menu and
// the amount dialog's OK pressed as the user presses them. Every change is
// one undo step, undone and redone twice; a refused pair beeps and changes
// nothing. Each case runs in a process of its own.
#include "walls_end_to_end.h"

#include "platform/ui.h"

namespace wall_pieces_end_to_end_test {

namespace {

using walls_e2e::Seg;

// What the checks compare: each wall's guide and both sides of its frame.
struct Scene {
    std::vector<double> numbers;
    static Scene Now() {
        Scene s;
        s.numbers.push_back(CWallList::No);
        for (long i = 0; i < CWallList::No; ++i) {
            const WALL& w = CWallList::data[i];
            const B_WALL p = w.param;
            for (double v : {p.start.x, p.start.y, p.end.x, p.end.y, p.thickness}) s.numbers.push_back(v);
            for (int side = 0; side < 2; ++side) {
                for (const LINE& l : w.frame[side].straight.lines) {
                    for (double v : {l.x1, l.y1, l.x2, l.y2}) s.numbers.push_back(v);
                }
            }
        }
        return s;
    }
    // The same walls in any order.
    bool Matches(const Scene& o) const {
        if (numbers.size() != o.numbers.size() || numbers.empty()) return numbers.size() == o.numbers.size();
        const size_t per = numbers[0] > 0 ? (numbers.size() - 1) / static_cast<size_t>(numbers[0]) : 0;
        std::vector<bool> used(static_cast<size_t>(numbers[0]), false);
        for (size_t i = 0; per > 0 && i < used.size(); ++i) {
            bool found = false;
            for (size_t j = 0; j < used.size() && !found; ++j) {
                if (used[j]) continue;
                bool same = true;
                for (size_t k = 0; k < per && same; ++k) {
                    const double a = numbers[1 + i * per + k], b = o.numbers[1 + j * per + k];
                    same = std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a));
                }
                if (same) used[j] = found = true;
            }
            if (!found) return false;
        }
        return true;
    }
};

class WallPiecesEndToEnd : public walls_e2e::WallProgram {
protected:
    // A centred straight wall from p to q (in pixels), 40 thick with
    // finishes of 2 running on by 2, shown.
    void Wall(DPT p, DPT q) {
        const double len = std::hypot(q.x - p.x, q.y - p.y);
        const DPT d{(q.x - p.x) / len, (q.y - p.y) / len}, n{-d.y, d.x};
        B_WALL param{};
        std::strcpy(param.kind, "RC");
        param.start = DPT{p.x * u_, p.y * u_};
        param.end = DPT{q.x * u_, q.y * u_};
        param.thickness = 40 * u_;
        param.offset = 20 * u_;
        param.finish1 = param.finish2 = param.finish_run_on = 2 * u_;
        FRAME1 frame{};
        for (int s = 0; s < 2; ++s) {
            const double h = (20 + 2 * s) * u_, run = 2 * s * u_;
            auto at = [&](const DPT& o, double along, double across) {
                return DPT{o.x * u_ + d.x * along + n.x * across, o.y * u_ + d.y * along + n.y * across};
            };
            const DPT a0 = at(p, -run, h), a1 = at(q, run, h), b0 = at(p, -run, -h), b1 = at(q, run, -h);
            frame.sides[s].lines[0] = Seg(a0, a1);
            frame.sides[s].lines[1] = Seg(b0, b1);
            frame.sides[s].lines[2] = Seg(a0, b0);
            frame.sides[s].lines[3] = Seg(a1, b1);
        }
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
        CBundleObject().PackByWall(CWallList::No - 1);
        Shown();
    }

    const B_WALL Param(long i) const { return CWallList::data[i].param; }
    double X(double v) const { return v / u_; }
};

// 611 closes an L gap, then refuses the pair that meets already; 612 cuts
// two crossing walls back to the parts clicked.
TEST_F(WallPiecesEndToEnd, JoinClosesAnLGapMergeKeepsTheClickedPartsAndARefusedPairBeeps) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Wall(DPT{-200, 0}, DPT{0, 0});
    Wall(DPT{60, 40}, DPT{60, 200});
    const Scene apart = Scene::Now();

    Choose(CWallCommand::kJoin);
    Click(drawing, -100, 20);
    ASSERT_EQ(Shared().wall_step, 2);
    Click(drawing, 80, 120);
    ASSERT_EQ(CWallList::No, 2);
    EXPECT_NEAR(X(Param(0).end.x), 60, 1e-6);
    EXPECT_NEAR(X(Param(1).start.y), 0, 1e-6);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    const Scene joined = Scene::Now();
    EscUndoRedoTwice(drawing, 1, apart, joined);

    // The pair meets now: a join is refused.
    Choose(CWallCommand::kJoin);
    int beeps = 0;
    SetMessageBeepHook([&beeps](UINT) { ++beeps; });
    Click(drawing, -100, 20);
    Click(drawing, 80, 120);
    SetMessageBeepHook(nullptr);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(Scene::Now().Matches(joined));
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);

    // Two crossing walls merged: each keeps the part it was clicked on.
    Wall(DPT{-100, -200}, DPT{100, -200});
    Wall(DPT{0, -300}, DPT{0, -100});
    const Scene crossing = Scene::Now();
    Choose(CWallCommand::kMerge);
    Click(drawing, -60, -180);
    Click(drawing, 20, -140);
    ASSERT_EQ(CWallList::No, 4);
    EXPECT_NEAR(X(Param(2).end.x), 0, 1e-6);
    EXPECT_NEAR(X(Param(3).start.y), -200, 1e-6);
    EXPECT_NEAR(X(Param(3).end.y), -100, 1e-6);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    EscUndoRedoTwice(drawing, 1, crossing, Scene::Now());
}

// 613 from a base wall: a wall at right angles from its axis to the click.
TEST_F(WallPiecesEndToEnd, APerpendicularWallRunsFromTheBaseWallsAxisToTheClick) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Wall(DPT{-200, 0}, DPT{200, 0});
    const Scene before = Scene::Now();

    Choose(CWallCommand::kPerpJoin);
    Click(drawing, -100, 20);
    ASSERT_EQ(Shared().wall_step, 2);
    MoveTo(drawing, 50, 100);
    Click(drawing, 50, 150);
    ASSERT_EQ(CWallList::No, 2);
    EXPECT_NEAR(X(Param(1).start.x), 50, 1e-6);
    EXPECT_NEAR(X(Param(1).start.y), 0, 1e-6);
    // The click snaps (here to the band's own extent, a finish run-on away).
    EXPECT_NEAR(X(Param(1).end.y), 150, 3);
    EXPECT_NEAR(Param(1).end.x, Param(1).start.x, 1e-9) << "at right angles to the base wall";
    EXPECT_NEAR(X(Param(1).thickness), 40, 1e-6);
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EscUndoRedoTwice(drawing, 1, before, Scene::Now());
}

// 614 in the middle, then 615 with a typed second cut.
TEST_F(WallPiecesEndToEnd, SplitInTheMiddleAndCutWithATypedSecondCut) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Wall(DPT{-200, 0}, DPT{200, 0});
    const Scene whole = Scene::Now();

    Choose(CWallCommand::kSplit);
    Click(drawing, -100, 20);
    ASSERT_EQ(Shared().wall_step, 2);
    Click(drawing, 0, 5);
    ASSERT_EQ(CWallList::No, 2);
    EXPECT_NEAR(X(Param(0).end.x), 0, 1e-6);
    EXPECT_NEAR(X(Param(1).start.x), 0, 1e-6);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    const Scene split = Scene::Now();
    EscUndoRedoTwice(drawing, 1, whole, split);

    // The right piece cut from 50 to 150 (the second cut typed as 100).
    Choose(CWallCommand::kCut);
    Click(drawing, 100, 20);
    ASSERT_EQ(Shared().wall_step, 2);
    Click(drawing, 50, 5);
    ASSERT_EQ(Shared().wall_step, 3);
    MoveTo(drawing, 120, 5);
    TypeAmountWhenAsked(QString::number(100 * u_, 'g', 17));
    ChoosePopupItem(drawing, 120, 5, QString::fromUtf16(u"数値指定"));
    ASSERT_EQ(CWallList::No, 3);
    // The first cut lies where the click fell; the second exactly 100 on.
    EXPECT_NEAR(X(Param(1).start.x), 150, 1e-3);
    EXPECT_NEAR(X(Param(1).end.x), 200, 1e-6);
    EXPECT_NEAR(X(Param(2).start.x), 0, 1e-6);
    EXPECT_NEAR(X(Param(2).end.x), 50, 1e-3);
    EXPECT_NEAR(X(Param(1).start.x - Param(2).end.x), 100, 1e-4) << "the dialog keeps the decimals it shows";
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    EscUndoRedoTwice(drawing, 1, split, Scene::Now());
}

}  // namespace

}  // namespace wall_pieces_end_to_end_test
