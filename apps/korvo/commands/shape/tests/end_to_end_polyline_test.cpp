// The polyline command through the whole program: korvo's own main frame as
// its start makes it, with the command installed as the program installs
// it, on a drawing opened from a file, driven through the menu bar, the
// command's dialog, its right-button menu and real Qt mouse and key events;
// the drawing saved, opened again and compared. Each case runs in a process
// of its own.
#include "end_to_end_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QTabBar>

#include <array>
#include <cmath>

#include "shape/polyline_command_register.h"
#include "shared/command_shared.h"

namespace {

using Ends = std::array<double, 4>;
using Arc = std::array<double, 5>;

class PolylineEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        // The dialogs' templates, as the program registers them.
        RegisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = [] { InstallPolylineCommand(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    // The program started with an empty drawing opened from its file; the
    // drawing window's widget.
    QWidget* StartWithDrawingFile() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        path_ = Write("chain") + ".zem";
        DropFiles(frame_, {path_});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    static QPoint At(double x, double y) {
        const DPT w = command_shared::ToWindow(DPT{x, y}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    static void Click(QWidget* drawing, double x, double y) {
        QTest::mouseMove(drawing, At(x, y));
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(x, y));
        Pump();
    }
    static int LiveCircles() { return CSingleList::data.pos.count[2]; }
    static std::vector<Ends> StoredLines() {
        struct Probe : CDrawData {
            using CSingleList::GetLine;
        } probe;
        std::vector<Ends> out;
        for (int32_t i = 0; i < LiveLines(); ++i) {
            LINE l{};
            EXPECT_EQ(probe.GetLine(i, &l), 1);
            out.push_back({l.x1, l.y1, l.x2, l.y2});
        }
        return out;
    }
    static std::vector<Arc> StoredArcs() {
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
        } probe;
        std::vector<Arc> out;
        for (int32_t i = 0; i < LiveCircles(); ++i) {
            CIRL c{};
            EXPECT_EQ(probe.GetCircle(i, &c), 1);
            out.push_back({c.x, c.y, c.radius, c.start, c.end});
        }
        return out;
    }
    static QAction* PopupAction(const QString& text) {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr) return nullptr;
        for (QAction* a : popup->actions()) {
            if (a->text().startsWith(text)) return a;
        }
        return nullptr;
    }
    static bool LogExists(const char* name) { return FileExists(CPolylineCommand::LogPath(name).c_str()) != 0; }

    CMainFrame* frame_ = nullptr;
    std::string path_;
};

// Two lines, the arc tab, a tangent and two tangent arcs; the step back
// from the right-button menu takes the last arc out; the right button then
// ends the chain. One undo takes the whole chain, a redo brings it back,
// the logs are gone, and the saved drawing opens with the chain.
TEST_F(PolylineEndToEnd, LinesAndArcsWithAStepBackAreOneUndoStepSavedAndOpenedAgain) {
    QWidget* drawing = StartWithDrawingFile();
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame_, 114));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 114));
    Pump();

    Click(drawing, 0, 0);
    Click(drawing, 40, 0);
    Click(drawing, 40, 20);
    ASSERT_EQ(LiveLines(), 2);
    EXPECT_TRUE(LogExists("POLY_LINE.dat"));

    CPolylineDlg& dlg = CPolylineDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible()) << "the first click shows the dialog";
    CWnd* tab_control = dlg.GetDlgItem(CPolylineDlg::kTabs);
    ASSERT_NE(tab_control, nullptr);
    QWidget* tab_widget = CQtWindowLayer::Widget(*tab_control);
    ASSERT_NE(tab_widget, nullptr);
    auto* tabs = qobject_cast<QTabBar*>(tab_widget);
    if (tabs == nullptr) tabs = tab_widget->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    Pump();
    ASSERT_EQ(+CPolylineCommand::Param().kind, CPolylineCommand::kTangentArc);

    Click(drawing, 40, 40);  // the tangent from (40, 20) along +y
    Click(drawing, 20, 60);  // centre (-10, 20), radius 50
    Click(drawing, 0, 60);
    ASSERT_EQ(LiveCircles(), 2);
    const std::vector<Ends> lines = StoredLines();
    const Arc first = StoredArcs()[0];
    EXPECT_NEAR(first[0], -10, 0.5);
    EXPECT_NEAR(first[1], 20, 0.5);
    EXPECT_NEAR(first[2], 50, 0.5);

    // The pointer moves to where the right button goes down, as a hand does.
    QTest::mouseMove(drawing, At(60, 60));
    Pump();
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, At(60, 60));
    Pump();
    QAction* back = PopupAction(QString::fromUtf8(u8"オペレーションバック"));
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->isEnabled());
    back->trigger();
    QApplication::activePopupWidget()->hide();
    Pump();
    ASSERT_EQ(LiveCircles(), 1) << "the last arc taken back";
    EXPECT_EQ(CPolylineCommand::Step(), CPolylineCommand::kFirstSegment);

    // The pointer moves to where the right button goes down, as a hand does.
    QTest::mouseMove(drawing, At(70, 50));
    Pump();
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, At(70, 50));
    Pump();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the right button ends the chain here";
    EXPECT_FALSE(dlg.IsWindowVisible());
    for (const char* name : {"POLY_LINE.dat", "POLY_CIRL.dat", "POLY_CNT.dat"}) EXPECT_FALSE(LogExists(name)) << name;
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);

    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(LiveLines(), 0) << "one undo takes the whole chain";
    EXPECT_EQ(LiveCircles(), 0);
    QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(LiveLines(), 2);
    ASSERT_EQ(LiveCircles(), 1);
    const std::vector<Arc> arcs = StoredArcs();

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 356));
    Pump();
    ASSERT_EQ(LinesIn(path_), 2);
    EXPECT_EQ(StoredLines(), lines);
    EXPECT_EQ(StoredArcs(), arcs);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
