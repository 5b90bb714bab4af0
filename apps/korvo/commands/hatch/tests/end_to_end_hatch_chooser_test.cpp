// The pattern chooser through the whole program: command 119 chosen in the
// menu bar shows the chooser; a cell clicked with the mouse and 決定 pressed
// run the pattern's parameter dialog, whose values reach the hatching
// command and the hatching it makes; the chooser's cancel ends the command.
// Each case runs in a process of its own.
#include "end_to_end_fixture.h"

#include <QApplication>
#include <QMenu>

#include <cmath>
#include <string>
#include <vector>

#include "shared/tests/dialog_input.h"
#include "hatch/hatch_command_register.h"
#include "hatch/hatch_pattern_dlg.h"
#include "hatchset/hatchset.h"
#include "shared/command_shared.h"

namespace {

class HatchChooserEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] { InstallHatchCommand(); };
    }
    void TearDown() override {
        CHatchingList().FreeMemory();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        EndToEnd::TearDown();
    }

    // The program with a drawing of the rectangle's four sides opened from
    // its file; the drawing window's widget.
    QWidget* StartWithRectangle(double x0, double y0, double x1, double y1) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        const double sides[4][4] = {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}};
        std::vector<LINE> lines;
        for (const auto& e : sides) {
            LINE l{};
            l.header.id = 800 + static_cast<int32_t>(lines.size());
            l.x1 = e[0];
            l.y1 = e[1];
            l.x2 = e[2];
            l.y2 = e[3];
            l.length = std::hypot(e[2] - e[0], e[3] - e[1]);
            l.angle = std::atan2(e[3] - e[1], e[2] - e[0]);
            lines.push_back(l);
        }
        zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
        DropFiles(frame_, {Write("chooser") + ".zem"});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
        CZemInfo::b_snap = B_SNAP{};
        return CQtWindowLayer::Widget(LiveWindow());
    }
    static QPoint At(double x, double y) {
        const DPT w = command_shared::ToWindow(DPT{x, y}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    static void Click(QWidget* widget, const QPoint& at) {
        QTest::mouseMove(widget, at + QPoint(2, 1));
        Pump();
        QTest::mouseMove(widget, at);
        Pump();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    // A cell of the chooser clicked in its middle.
    static void ClickCell(int cell) {
        CHatchPatternDlg& chooser = CHatchPatternDlg::Instance();
        const RECT r = chooser.CellRect(cell);
        QWidget* widget = CQtWindowLayer::Widget(chooser);
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                          QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        Pump();
    }
    static void ExecuteFromPopup(QWidget* drawing, const QPoint& at) {
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, at);
        QApplication::processEvents();
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        QAction* run = nullptr;
        for (QAction* a : popup->actions()) {
            if (a->text().startsWith(QString::fromUtf16(u"ハッチングを実行"))) run = a;
        }
        ASSERT_NE(run, nullptr);
        run->trigger();
        if (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->hide();
        Pump();
    }

    CMainFrame* frame_ = nullptr;
};

// "single" chosen with the mouse, 30° and a pitch of 4 typed into its
// dialog: the hatching over the rectangle carries them.
TEST_F(HatchChooserEndToEnd, AChosenPatternsValuesReachTheHatching) {
    QWidget* drawing = StartWithRectangle(-50, -30, 50, 30);
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 119));
    Pump();
    CHatchPatternDlg& chooser = CHatchPatternDlg::Instance();
    ASSERT_TRUE(chooser.IsWindowVisible());
    EXPECT_EQ(DialogItemText(chooser, 965), "シングル");

    ClickCell(956);
    EXPECT_EQ(chooser.ChosenCell(), 956);
    AnswerNextDialog(332, [](CDialog& d) {
        SetDialogEditText(d, 106, "30");
        SetDialogEditText(d, 139, "4");
        PressDialogButton(d, 220);
        PressDialogButton(d, IDOK);
    });
    dialog_input::Press(chooser, 902);
    EXPECT_FALSE(chooser.IsWindowVisible());

    const double mx = 0, my = 0;
    for (const QPoint& p : {At(mx, -30), At(50, my), At(mx, 30), At(-50, my), At(mx, -30)}) Click(drawing, p);
    ASSERT_EQ(CFrameLine::Pt.lines, 4);
    ExecuteFromPopup(drawing, At(70, 50));
    ASSERT_EQ(CHatchingList::No, 1);
    const HATCH& h = CHatchingList::data[0];
    EXPECT_EQ(+h.head.pattern, 100);
    ASSERT_GT(+h.line_count, 5);
    const LINE l = h.lines[0];
    const double degrees = std::atan2(l.y2 - l.y1, l.x2 - l.x1) * 180 / 3.14159265358979;
    EXPECT_NEAR(std::fmod(degrees + 360, 180), 30, 1e-6) << "the angle typed";
}

// The chooser's cancel ends the command; the next 119 shows the chooser on
// the page it was left at.
TEST_F(HatchChooserEndToEnd, CancelEndsTheCommandAndThePageStays) {
    QWidget* drawing = StartWithRectangle(-50, -30, 50, 30);
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 119));
    Pump();
    CHatchPatternDlg& chooser = CHatchPatternDlg::Instance();
    ASSERT_TRUE(chooser.IsWindowVisible());
    chooser.SetPage(CHatchPatternDlg::kPage2);
    dialog_input::Press(chooser, 323);
    EXPECT_FALSE(chooser.IsWindowVisible());
    EXPECT_NE(+CWorkList::data.mode, 119);
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 119));
    Pump();
    EXPECT_TRUE(chooser.IsWindowVisible());
    EXPECT_EQ(chooser.Page(), CHatchPatternDlg::kPage2);
    EXPECT_EQ(DialogItemText(chooser, 965), "円");
}

}  // namespace
