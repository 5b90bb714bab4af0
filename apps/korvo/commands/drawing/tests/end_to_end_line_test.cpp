// The line command through the whole program: korvo's own main frame as
// its start makes it, with the line command installed as the program
// installs it, driven through the menu bar and real Qt mouse and key
// events. Each case runs in a process of its own.
#include "figure_program.h"

#include <QLineEdit>


namespace {

using LineEndToEnd = FigureProgram;

// 108 chosen in the menu draws a line by two clicks on the drawing window:
// the rubber band follows the pointer on the window's surface, the second
// click commits the line, the next auto-save tick writes it into the
// drawing's file and a tick without a change writes nothing; Ctrl+Z takes
// the line away and Ctrl+A brings it back.
TEST_F(LineEndToEnd, LineDrawnByClicksIsAutoSavedUndoneAndRedoneByKeys) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const std::string saved = LivePath() + ".zem";
    QWidget* widget = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(widget, nullptr);
    CZemInfo::b_mode.auto_save = 1;
    frame->OnTimer(0);
    EXPECT_FALSE(FileExists(saved.c_str())) << "a drawing just made has not changed";

    ASSERT_TRUE(IsCommandEnabled(frame, 108));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 108));
    Pump();
    const QPoint from(120, 110), to(320, 190);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, from);
    Pump();
    const QImage before = CQtWindowLayer::WindowPixels(LiveWindow());
    QTest::mouseMove(widget, to);
    Pump();
    // The band: pixels changed along the way from the first point to the pointer.
    const QImage band = CQtWindowLayer::WindowPixels(LiveWindow());
    int alongTheBand = 0;
    for (int step = 10; step < 90; ++step) {
        const QPoint p = from + (to - from) * step / 100;
        bool changed = false;
        for (int dy = -1; dy <= 1; ++dy) changed = changed || band.pixel(p.x(), p.y() + dy) != before.pixel(p.x(), p.y() + dy);
        alongTheBand += changed ? 1 : 0;
    }
    EXPECT_GE(alongTheBand, 75);
    EXPECT_EQ(LiveLines(), 0) << "nothing is committed before the second click";

    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, to);
    Pump();
    ASSERT_EQ(LiveLines(), 1);
    QTest::keyClick(widget, Qt::Key_Escape);
    Pump();

    frame->OnTimer(0);
    ASSERT_TRUE(FileExists(saved.c_str())) << "the tick after the line";
    const std::string written = FileBytesOf(saved);
    DeleteFile(saved.c_str());
    frame->OnTimer(0);
    EXPECT_FALSE(FileExists(saved.c_str())) << "a tick without a change";

    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(LiveLines(), 0);
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(LiveLines(), 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);

    // The file the tick wrote holds the line.
    sectionfiles::PutFileBytes(OsPath(saved).str(), std::vector<uint8_t>(written.begin(), written.end()));
    EXPECT_EQ(LinesIn(saved), 1);
}

// The line command with the bar's length field holding the keyboard after
// the first click: Esc typed there ends the command as Esc on the drawing
// does, so the next clicks on the drawing draw nothing.
TEST_F(LineEndToEnd, EscInTheConstraintBarsFieldEndsTheLineCommandAsOnTheDrawing) {
    // The bar's template, as the program registers it.
    RegisterResourceModule(&korvo_dialogs_a);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 108));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(120, 110));
    Pump();

    CConstraintBar& bar = FigureConstraintBar();
    ASSERT_TRUE(bar.IsWindowVisible());
    CWnd* field = bar.GetDlgItem(CValueBar::kValue);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(GetFocus(), field->GetSafeHwnd()) << "the click gives the field the keyboard";
    auto* edit = CQtWindowLayer::Widget(*field)->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_EQ(CWorkList::data.mode, 0) << "the command ended";

    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(320, 190));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(420, 250));
    Pump();
    EXPECT_EQ(LiveLines(), 0) << "no segment after the Esc";
    EXPECT_TRUE(boxes.empty());
    UnregisterResourceModule(&korvo_dialogs_a);
}

// The guide's cross follows the pointer over the drawing; a command chosen
// while it shows, and Esc, take it off the window, so that the window is
// again as it was before the command.
TEST_F(LineEndToEnd, TheGuidesCrossLeavesTheWindowWithTheCommand) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    Pump();
    const QImage clean = CQtWindowLayer::WindowPixels(LiveWindow());
    const auto hover = [&] {
        QTest::mouseMove(drawing, QPoint(200, 150));
        Pump();
        QTest::mouseMove(drawing, QPoint(300, 200));
        Pump();
        return CQtWindowLayer::WindowPixels(LiveWindow());
    };
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 108));
    Pump();
    ASSERT_NE(hover(), clean) << "the cross under the pointer";
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 108));
    Pump();
    EXPECT_EQ(CQtWindowLayer::WindowPixels(LiveWindow()), clean) << "a command chosen takes the cross off";
    ASSERT_NE(hover(), clean);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(CQtWindowLayer::WindowPixels(LiveWindow()), clean) << "Esc takes the cross off";
    EXPECT_EQ(beeps, 0);
}

}  // namespace
