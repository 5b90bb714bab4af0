// A small plan drawn through the whole program with the modules' own
// commands: an L of walls as a chain, a wall at right angles from the L's
// long side (a T), an arc wall, an opening in a straight wall and one in
// the arc wall, a door1, a slide1 and a window1 placed from the catalogue.
// The repainted window is compared pixel for pixel with its golden image
// (tests/golden, whose README says how to make it anew); the plan saved as
// 5.0 by the program's save, closed and opened again holds the same
// records and shows the same picture. Each case runs in a process of its
// own.
#include "walls_end_to_end.h"

#include "golden_image.h"
#include "zeminfo/zeminfo.h"

namespace {

using walls_e2e::Records;

// Walls of a house: the shipped fittings' frames and reveals fit in them.
constexpr int kThickness = 180, kFinish = 20;

// The version tag of a drawing file as the reader finds it; empty when the
// file cannot be read.
std::string TagOf(const std::string& path) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) return {};
    char tag[sizeof CZemInfo::version] = {};
    return CZemInfo().GetVersion(tag, &file) == 1 ? std::string(tag) : std::string();
}

class PlanEndToEnd : public walls_e2e::WallFlow {
protected:
    // The plan, step by step as a user draws it; the drawing window's
    // widget, the plan's records checked on the way.
    QWidget* DrawPlan() {
        QWidget* drawing = StartDrawing("plan");
        if (drawing == nullptr) return nullptr;
        // 606 with 連続壁: the L, its corner mitred; the right button ends
        // the chain.
        Choose(CWallCommand::kCreate);
        DecideWall(true, kThickness, kFinish);
        Click(drawing, -300, 150);
        Click(drawing, -300, -150);
        Click(drawing, 200, -150);
        RightClick(drawing, 200, 0);
        Esc(drawing);
        EXPECT_EQ(CWallList::No, 2);

        // 613: a wall at right angles from the L's long side, up to the
        // level of the L's top: the T.
        // The base wall picked on its inner face, then the base point.
        Choose(CWallCommand::kPerpJoin);
        Click(drawing, -50, -150 + kThickness / 2.0 / u_);
        EXPECT_EQ(Shared().wall_step, 2);
        Click(drawing, -50, -150);
        MoveTo(drawing, -50, 100);
        Click(drawing, -50, 150);
        Esc(drawing);
        EXPECT_EQ(CWallList::No, 3);

        // 618, centred: a quarter ring about (200, 50) of radius 100.
        Choose(CWallCommand::kArc4);
        DecideWall(false, kThickness, kFinish);
        Click(drawing, 200, 50);
        Click(drawing, 300, 50);
        Click(drawing, 300, 50);
        Click(drawing, 200, 150);
        Esc(drawing);
        EXPECT_EQ(CWallList::No, 4);

        // 616: an opening 30 wide in the L's short side and one in the arc
        // wall, each centred on its click, with 腰高 so that their own
        // lines show.
        Choose(CWallCommand::kOpening);
        DecideOpening(30, true);
        Click(drawing, -300, 60);
        const double d = 100 / std::sqrt(2.0);
        Click(drawing, 200 + d, 50 + d);
        Esc(drawing);
        EXPECT_EQ(COpenwallList::No, 2);

        // 629: a door1 in the long side, swinging into the plan; a slide1 in
        // the T's wall; a window1 in the long side.
        PlaceFitting(drawing, CFittingDlg::kFirstCell + 0, -200, -150, -200, -50);
        PlaceFitting(drawing, CFittingDlg::kFirstCell + 8, -50, 20, 0, 20);
        PlaceFitting(drawing, CFittingDlg::kFirstCell + 13, 90, -150, 90, -50);
        EXPECT_EQ(CArcObjList::No, 3);
        return drawing;
    }

    // The window repainted from the lists, the pointer outside it.
    static QImage Repainted(QWidget* drawing) {
        QTest::mouseMove(drawing, QPoint(-20, -20));
        Pump();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
        return CQtWindowLayer::WindowPixels(LiveWindow());
    }
};

TEST_F(PlanEndToEnd, ASmallPlanLooksAsItsGoldenImage) {
    QWidget* drawing = DrawPlan();
    ASSERT_NE(drawing, nullptr);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(Repainted(drawing), KORVO_GOLDEN_DIR "/wall_plan.png"));
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

// Saved by 上書き保存 in its own version (5.0), its window closed without
// saving again, the file dropped on the frame again: the same walls, openings and fittings,
// and the same picture.
TEST_F(PlanEndToEnd, ThePlanSavedAs50AndOpenedAgainHoldsTheSameRecordsAndPicture) {
    QWidget* drawing = DrawPlan();
    ASSERT_NE(drawing, nullptr);
    const Records drawn = Records::Now();
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 356));
    Pump();
    EXPECT_EQ(TagOf(path_), "Korvo-3D-Vr5.0");
    EXPECT_TRUE(Records::Now().Matches(drawn)) << "saving changes nothing";

    // The close asks whether to save: no, what the save wrote is what
    // opens again.
    EXPECT_TRUE(boxes.empty());
    answer = IDNO;
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(boxes.size(), 1u) << "the close's question";
    boxes.clear();
    ASSERT_EQ(CZemInfo::b_mdi.count, 1);
    EXPECT_EQ(CWallList::No, 0) << "the plan's walls went with its window";
    DropFiles(frame_, {path_});
    ASSERT_TRUE(PumpUntil([] { return CZemInfo::b_mdi.count == 2; }));
    Pump();
    drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    EXPECT_TRUE(Records::Now().Matches(drawn));
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(Repainted(drawing), KORVO_GOLDEN_DIR "/wall_plan.png"));
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
