// The circle stretch through the whole program: korvo's own main frame with
// the command installed as the program installs it, the command chosen in
// the menu bar, circles picked and placed with real Qt mouse events, the
// change of radius typed into the real dialog opened from the right-button
// menu; the drawing saved, closed and opened again.
#include <cmath>

#include "edit/circle_stretch_command_register.h"
#include "edit/tests/stretch_flow.h"
#include "UndoStack/UndoStack.h"

namespace {

constexpr double kPi = 3.14159265358979;

class CircleStretchEndToEnd : public StretchFlowEndToEnd {
protected:
    void SetUp() override {
        StretchFlowEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallCircleStretchCommand(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        StretchFlowEndToEnd::TearDown();
    }

    static int32_t LiveCircles() { return CSingleList::data.pos.count[kSingleCircles]; }
    // The circle of the drawing about (x, 0).
    static CIRL CircleAbout(double x) {
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
        } probe;
        for (int32_t i = 0; i < LiveCircles(); ++i) {
            CIRL c{};
            EXPECT_EQ(probe.GetCircle(i, &c), 1);
            if (std::fabs(c.x - x) < 1e-6 && std::fabs(c.y) < 1e-6) return c;
        }
        ADD_FAILURE() << "no circle about " << x;
        return CIRL{};
    }
};

// A whole circle of radius 50 about (0, 0) and a quarter arc of radius 40
// about (200, 0). 213 by the mouse draws the circle out to the pointer,
// 213 with -10 typed takes 10 off again, keeping the circle's id; 214 swings
// the arc's end from π/2 to π. The saved drawing opens with both changes.
TEST_F(CircleStretchEndToEnd, RadiusByMouseAndTypedThenAnEndSwungAndTheFileKeepsThem) {
    RegisterResourceModule(&korvo_dialogs_a);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    CIRL whole{}, arc{};
    whole.radius = 50;
    whole.header.id = 601;
    arc.x = 200;
    arc.radius = 40;
    arc.end = kPi / 2;
    arc.header.id = 602;
    zemfile_test::AppendToStore(kSingleCircles, std::vector<CIRL>{whole, arc},
                                [&](int32_t k, CIRL* r) { store.SaveCircle(k, r); }, [&] { store.EofCircle(); });
    const std::string stem = Write("circles");
    ASSERT_EQ(CMainFrame::OpenFile((stem + ".zem").c_str()), 1);
    Pump();
    ASSERT_EQ(LiveCircles(), 2);
    CZemInfo::b_snap = B_SNAP{};
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);

    ASSERT_TRUE(IsCommandEnabled(frame, CCircleStretchCommand::kRadius));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, CCircleStretchCommand::kRadius));
    Pump();
    QTest::mouseMove(drawing, At(50, 0));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(50, 0));
    Pump();
    ASSERT_EQ(CCircleStretchCommand::Step(), CCircleStretchCommand::kPlacing) << "the circle is held";
    const QPoint place = At(0, 75);
    QTest::mouseMove(drawing, place + QPoint(5, 0));
    Pump();
    QTest::mouseMove(drawing, place);
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, place);
    Pump();
    const DPT p = BaseOf(place);
    const double dragged = std::hypot(p.x, p.y);
    EXPECT_NEAR(CircleAbout(0).radius, dragged, 1e-6);

    QTest::mouseMove(drawing, At(dragged, 0));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(dragged, 0));
    Pump();
    ASSERT_EQ(CCircleStretchCommand::Step(), CCircleStretchCommand::kPlacing);
    const int32_t id = CircleAbout(0).header.id;
    QString offered;
    TypeAmountWhenAsked("-10", &offered);
    ChoosePopupItem(drawing, At(dragged, 0), QString::fromUtf16(u"数値指定"));
    EXPECT_EQ(PendingDialogAnswers(), 0) << "the dialog opened";
    EXPECT_NEAR(CircleAbout(0).radius, dragged - 10, 1e-4);
    EXPECT_EQ(CircleAbout(0).header.id, id) << "changed in place";

    ASSERT_TRUE(ChooseMenuBarItem(*frame, CCircleStretchCommand::kEndPoint));
    Pump();
    const QPoint on_arc = At(200 + 40 * std::cos(kPi / 4), 40 * std::sin(kPi / 4));
    QTest::mouseMove(drawing, on_arc);
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, on_arc);
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(200, 40));
    Pump();
    ASSERT_EQ(CCircleStretchCommand::Step(), CCircleStretchCommand::kPlacing) << "the end is chosen";
    QTest::mouseMove(drawing, At(170, 10));
    Pump();
    QTest::mouseMove(drawing, At(150, 0));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(150, 0));
    Pump();
    // The end angle is the direction of the placing pixel from the centre.
    const DPT swung = BaseOf(At(150, 0));
    double angle = std::atan2(swung.y, swung.x - 200);
    if (angle < 0) angle += 2 * kPi;
    EXPECT_NEAR(CircleAbout(200).start, 0, 1e-9);
    EXPECT_NEAR(CircleAbout(200).end, angle, 1e-9);
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);

    SaveCloseAndOpenAgain(drawing, stem + ".zem");
    ASSERT_EQ(LiveCircles(), 2);
    EXPECT_NEAR(CircleAbout(0).radius, dragged - 10, 1e-4);
    EXPECT_NEAR(CircleAbout(200).end, angle, 1e-9);
    EXPECT_EQ(beeps, 0);
    UnregisterResourceModule(&korvo_dialogs_a);
}

}  // namespace
