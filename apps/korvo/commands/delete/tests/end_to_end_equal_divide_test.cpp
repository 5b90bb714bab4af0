// The equal division through the whole program: korvo's own main frame
// with the module installed as the program installs it, 431 chosen from
// the menu bar, its number typed into "等分割", a circle divided by a real
// Qt click; the drawing saved by the program, read again and compared.
// Each case runs in a process of its own.
#include "shared/tests/end_to_end_window_lines.h"

#include <cmath>

#include "delete/equal_divide_command_register.h"
#include "UndoStack/UndoStack.h"

namespace {

constexpr double kPi = 3.1415926535898;

class EqualDivideEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallEqualDivideCommand(); };
        RegisterResourceModule(&korvo_dialogs_a);
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = nullptr;
        WindowLinesEndToEnd::TearDown();
    }
    static int32_t LiveCircles() { return CSingleList::data.pos.count[kSingleCircles]; }
};

TEST_F(EqualDivideEndToEnd, FourOnACircleMakesFourQuarterArcs) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    // A circle about (300, 250) of 60 pixels.
    const DPT centre = ToBase(300, 250);
    const DPT rim = ToBase(360, 250);
    CIRL circle{};
    circle.header.id = 700;
    circle.header.line_kind = 1;
    circle.header.colour = 0x0000ff;
    circle.x = centre.x;
    circle.y = centre.y;
    circle.radius = std::hypot(rim.x - centre.x, rim.y - centre.y);
    zemfile_test::AppendToStore(kSingleCircles, std::vector<CIRL>{circle},
                                [&](int32_t k, CIRL* r) { store.SaveCircle(k, r); }, [&] { store.EofCircle(); });
    CDrawData view;
    view.GetDataFromList();
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);

    ASSERT_TRUE(IsCommandEnabled(frame, 431));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 431));
    Pump();
    CEqualDivideDlg& dlg = CEqualDivideDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CEqualDivideDlg::kCount, "101", true);
    EXPECT_TRUE(dlg.IsWindowVisible()) << "more pieces than a division makes";
    EXPECT_GT(beeps, 0);
    Type(dlg, CEqualDivideDlg::kCount, "4", true);
    EXPECT_FALSE(dlg.IsWindowVisible());

    // A point of the circle (36, 48, 60) away from its quadrant points.
    const int x = 336;
    const int y = 202;
    Click(drawing, x, y);
    ASSERT_EQ(LiveCircles(), 4);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();

    const std::string saved = SaveAndReadBack(frame);
    ASSERT_EQ(store.ReadFile(saved.c_str(), CZemInfo::_tbl), 1);
    ASSERT_EQ(LiveCircles(), 4);
    struct Probe : CDrawData {
        using CSingleList::GetCircle;
    } probe;
    double covered = 0;
    for (int32_t i = 0; i < 4; ++i) {
        CIRL arc{};
        ASSERT_EQ(probe.GetCircle(i, &arc), 1);
        EXPECT_NEAR(arc.end - arc.start, kPi / 2, 1e-9) << i;
        EXPECT_NEAR(arc.radius, circle.radius, 1e-9);
        EXPECT_EQ(+arc.header.colour, 0x0000ff);
        covered += arc.end - arc.start;
    }
    EXPECT_NEAR(covered, 2 * kPi, 1e-9);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
