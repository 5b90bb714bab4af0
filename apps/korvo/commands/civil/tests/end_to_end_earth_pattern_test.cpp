// The earth and stone dialog through the whole program: korvo's main frame
// with the earth and stone command installed as the program installs it
// (the fill is the hatching family's and not bound here). 1052 chosen in
// the menu bar shows dialog 451 with the shipped pictures: the eighteen
// previews on their two pages against their golden image; a cell clicked
// with the mouse and "OK" pressed start the picking of the boundary.
#include <QImage>
#include <QPainter>

#include <string>

#include "civil/earth_pattern_command_register.h"
#include "civil/earth_pattern_dlg.h"
#include "civil/tests/civil_dialog_steps.h"
#include "golden_image.h"
#include "platform/controls.h"
#include "shared/library_preview.h"
#include "shared/tests/end_to_end_window_lines.h"

namespace earth_pattern_e2e {

using C = CSoilPatternCommand;
using D = CSoilPatternDlg;

class EarthPatternEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallSoilPatternCommand(); };
        RegisterResourceModule(&korvo_dialogs_b);
    }
    void TearDown() override {
        if (D::Instance().Made()) D::Instance().DestroyWindow();
        UnregisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = nullptr;
        WindowLinesEndToEnd::TearDown();
    }
    static RECT Cell(int id) {
        RECT r{};
        EXPECT_TRUE(library_preview::CellRect(D::Instance(), id, &r));
        return r;
    }
    // The nine cells of the page shown, as the dialog painted them.
    static QImage Cells() {
        const RECT a = Cell(D::kFirstCell), b = Cell(D::kLastCell);
        return CQtWindowLayer::WindowPixels(D::Instance().GetSafeHwnd())
            .copy(QRect(QPoint(a.left, a.top), QPoint(b.right, b.bottom)));
    }
    // The up-down control turned to the page.
    static void TurnTo(int page) {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(D::Instance().GetDlgItem(D::kPageSpin));
        ASSERT_NE(spin, nullptr);
        spin->SetPos(page == 1 ? 0 : -1);
        D::Instance().SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, page == 1 ? 0 : -1),
                                  static_cast<LPARAM>(spin->GetSafeHwnd()));
        Pump();
    }

    CMainFrame* frame_ = nullptr;
};

TEST_F(EarthPatternEndToEnd, TheEighteenPreviewsAreShownAndACellStartsThePicking) {
    frame_ = StartWithNewDrawing();
    ASSERT_NE(frame_, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame_, C::kCommand));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, C::kCommand));
    Pump();
    ASSERT_TRUE(D::Instance().IsWindowVisible());
    InvalidateRect(D::Instance().GetSafeHwnd(), nullptr, TRUE);
    Pump();
    const QImage first = Cells();
    TurnTo(2);
    ASSERT_EQ(D::Instance().Page(), 2);
    const QImage second = Cells();
    QImage both(first.width(), first.height() + second.height(), QImage::Format_RGB32);
    {
        QPainter p(&both);
        p.drawImage(0, 0, first);
        p.drawImage(0, first.height(), second);
    }
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(both, KORVO_COMMAND_GOLDEN_DIR "/earth_patterns.png"));

    // The last cell of page 2 clicked with the mouse, then OK.
    const RECT last = Cell(D::kLastCell);
    QWidget* dialog = CQtWindowLayer::Widget(D::Instance().GetSafeHwnd());
    QTest::mouseClick(dialog, Qt::LeftButton, Qt::NoModifier,
                      QPoint((last.left + last.right) / 2, (last.top + last.bottom) / 2));
    Pump();
    EXPECT_EQ(D::Instance().Chosen(), "cvl_mark_18");
    civil_dialog_steps::ClickButton(D::Instance(), D::kSend);
    Pump();
    EXPECT_FALSE(D::Instance().IsWindowVisible());
    EXPECT_EQ(C::Step(), C::kStepFrame);
    EXPECT_EQ(C::PatternName(), "cvl_mark_18");
}

}  // namespace earth_pattern_e2e
