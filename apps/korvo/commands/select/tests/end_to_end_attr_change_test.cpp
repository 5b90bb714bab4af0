// The attribute change through the whole program: korvo's own main frame
// with the module installed as the program installs it, driven through the
// menu bar, real Qt mouse events on the drawing window and the real widgets
// of "属性変更" and of the modal "変更属性"; each change undone and made
// again, then the drawing saved, read again and compared. Each case runs in
// a process of its own.
#include "shared/tests/end_to_end_window_lines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QSlider>
#include <QTimer>

#include <cmath>

#include "mode_dispatcher.h"
#include "platform/sjis.h"
#include "select/attr_change_command_register.h"
#include "UndoStack/UndoStack.h"

namespace {

// The second swatch's yellow; the drawing's lines are red.
constexpr int32_t kYellow = 0x00ffff;

class AttrChangeEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallAttrChangeCommand(); };
        RegisterResourceModule(&korvo_dialogs_a);
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = nullptr;
        WindowLinesEndToEnd::TearDown();
    }

    static QWidget* Control(CDialog& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        return item != nullptr ? CQtWindowLayer::Widget(*item) : nullptr;
    }
    static void ClickButton(QWidget* control) {
        ASSERT_NE(control, nullptr);
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr) button = control->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The second swatch (yellow) clicked where the dialog shows it.
    static void ClickYellowSwatch(CAttrChangeDlg& dlg) {
        QWidget* swatch = Control(dlg, CAttrChangeDlg::kFirstSwatch + 1);
        QWidget* face = CQtWindowLayer::Widget(dlg);
        ASSERT_NE(swatch, nullptr);
        ASSERT_NE(face, nullptr);
        // The swatches are frames the mouse passes through to the dialog.
        QTest::mouseClick(face, Qt::LeftButton, Qt::NoModifier, swatch->mapTo(face, swatch->rect().center()));
        Pump();
    }
    // "更新" pressed; "変更属性" opens modally, where the boxes named in
    // `untick` are clicked off before its OK.
    static void UpdateUnticking(CAttrChangeDlg& dlg, std::vector<QString> untick) {
        bool answered = false;
        QTimer::singleShot(50, [&answered, untick] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            for (QCheckBox* box : modal->findChildren<QCheckBox*>()) {
                for (const QString& name : untick) {
                    if (box->text() == name) QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
                }
            }
            for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
                if (b->text() == "OK") {
                    answered = true;
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            }
        });
        ClickButton(Control(dlg, CAttrChangeDlg::kDecide));
        Pump();
        EXPECT_TRUE(answered) << "変更属性 was answered";
    }
    // The status line's prompt, waiting for the parameters, names the
    // button the dialog shows for them.
    static void ExpectPromptNamesTheDecideButton(CMainFrame* frame, CAttrChangeDlg& dlg) {
        QWidget* control = Control(dlg, CAttrChangeDlg::kDecide);
        ASSERT_NE(control, nullptr);
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr) button = control->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr);
        const QString caption = button->text().section(QStringLiteral(" ("), 0, 0).remove(QLatin1Char('&'));
        ASSERT_FALSE(caption.isEmpty());
        std::u16string prompt;
        ASSERT_TRUE(SjisToUtf16(frame->StatusBar().GetPaneText(0).c_str(), &prompt));
        EXPECT_TRUE(QString::fromStdU16String(prompt).contains(QStringLiteral("「") + caption + QStringLiteral("」")))
            << QString::fromStdU16String(prompt).toStdString() << " / " << caption.toStdString();
    }
    void Key(QWidget* drawing, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(drawing, key, modifiers);
        Pump();
    }
    static std::vector<int32_t> Colours() {
        std::vector<int32_t> out;
        for (const LINE& l : LiveLineRecords()) out.push_back(+l.header.colour);
        return out;
    }
    // Saved and read again: the file's line records.
    std::vector<LINE> SavedAndReadAgain(CMainFrame* frame) {
        const std::string saved = SaveAndReadBack(frame);
        EXPECT_GT(LinesIn(saved), 0);
        return LiveLineRecords();
    }
};

// 260: a window over two of three lines, the yellow swatch and width 3 in
// "属性変更", the line kind unticked in "変更属性": the two lines turn yellow
// and wide, keep their line kind; undone and made again; the file holds it.
TEST_F(AttrChangeEndToEnd, RangeThroughBothDialogs) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    DrawLines({{100, 100, 200, 100}, {100, 130, 200, 130}, {100, 300, 200, 300}});
    ASSERT_TRUE(IsCommandEnabled(frame, 260));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 260));
    Pump();
    Click(drawing, 90, 90);
    QTest::mouseMove(drawing, QPoint(210, 140));
    Pump();
    Click(drawing, 210, 140);
    CAttrChangeDlg& dlg = CAttrChangeDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    ExpectPromptNamesTheDecideButton(frame, dlg);
    ClickYellowSwatch(dlg);
    EXPECT_EQ(+dlg.Record().header.colour, kYellow);
    QWidget* width = Control(dlg, CAttrChangeDlg::kWidth);
    ASSERT_NE(width, nullptr);
    auto* slider = qobject_cast<QSlider*>(width);
    if (slider == nullptr) slider = width->findChild<QSlider*>();
    ASSERT_NE(slider, nullptr);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right);
    Pump();
    EXPECT_EQ(+dlg.Record().header.line_width, 3);
    const int steps = CUndoStack::UndoSteps();
    UpdateUnticking(dlg, {QString::fromUtf16(u"線種類")});
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    std::vector<int32_t> colours = Colours();
    EXPECT_EQ(std::count(colours.begin(), colours.end(), kYellow), 2);
    for (const LINE& l : LiveLineRecords()) {
        EXPECT_EQ(+l.header.line_kind, 1) << "the line kind was not ticked";
        EXPECT_EQ(+l.header.line_width, l.header.colour == kYellow ? 3 : 0);
    }
    Key(drawing, Qt::Key_Escape);
    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    colours = Colours();
    EXPECT_EQ(std::count(colours.begin(), colours.end(), kYellow), 0) << "undone";
    Key(drawing, Qt::Key_A, Qt::ControlModifier);
    colours = Colours();
    EXPECT_EQ(std::count(colours.begin(), colours.end(), kYellow), 2) << "made again";

    const std::vector<LINE> read = SavedAndReadAgain(frame);
    ASSERT_EQ(read.size(), 3u);
    int red = 0;
    for (const LINE& l : read) red += l.header.colour == kYellow ? 1 : 0;
    EXPECT_EQ(red, 2);
    EXPECT_TRUE(boxes.empty());
}

// 275: the decide first, then one click on a line: only that line turns
// yellow, as one step; undone and made again; the file holds it.
TEST_F(AttrChangeEndToEnd, OneClick) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    DrawLines({{100, 100, 200, 100}, {100, 130, 200, 130}});
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 275));
    Pump();
    CAttrChangeDlg& dlg = CAttrChangeDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    ExpectPromptNamesTheDecideButton(frame, dlg);
    ClickYellowSwatch(dlg);
    UpdateUnticking(dlg, {});
    EXPECT_EQ(CAttrChangeCommand::Step(), 2);
    // The figures are clicked after the parameters, and the prompt says so.
    EXPECT_EQ(frame->StatusBar().GetPaneText(0), std::string("左クリックで対象図形を指定してください。"));
    const int steps = CUndoStack::UndoSteps();
    Click(drawing, 150, 130);
    EXPECT_EQ(Colours(), (std::vector<int32_t>{0x0000ff, kYellow}));
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    Key(drawing, Qt::Key_Escape);
    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    std::vector<int32_t> colours = Colours();
    EXPECT_EQ(std::count(colours.begin(), colours.end(), kYellow), 0) << "undone";
    Key(drawing, Qt::Key_A, Qt::ControlModifier);
    colours = Colours();
    EXPECT_EQ(std::count(colours.begin(), colours.end(), kYellow), 1) << "made again";
    const std::vector<LINE> read = SavedAndReadAgain(frame);
    int red = 0;
    for (const LINE& l : read) red += l.header.colour == kYellow ? 1 : 0;
    EXPECT_EQ(red, 1);
    EXPECT_TRUE(boxes.empty());
}

// 275 ended with the dialog's "ｷｬﾝｾﾙ": the dialog goes and its prompt
// with it; the status line asks what the selection mode asks.
TEST_F(AttrChangeEndToEnd, TheDialogsCancelTakesItsPromptAway) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 275));
    Pump();
    CAttrChangeDlg& dlg = CAttrChangeDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    ExpectPromptNamesTheDecideButton(frame, dlg);
    ClickButton(Control(dlg, CAttrChangeDlg::kCancel));
    Pump();
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 0);
    EXPECT_EQ(frame->StatusBar().GetPaneText(0), std::string(CModeDispatcher::kSelectionGuide));
}

// 274: an arc picked, two points on it, the middle piece chosen: the arc
// becomes three arcs, only the middle one yellow; undone, the arc is whole
// again; made again and saved, the file holds the three.
TEST_F(AttrChangeEndToEnd, PartOfAnArc) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    // A half circle about window place (300, 300) of radius 100 pixels.
    const DPT centre = ToBase(300, 300);
    const DPT rim = ToBase(400, 300);
    CIRL arc{};
    arc.header.id = 800;
    arc.header.line_kind = 1;
    arc.header.colour = 0x0000ff;
    arc.x = centre.x;
    arc.y = centre.y;
    arc.radius = std::fabs(rim.x - centre.x);
    arc.start = 0;
    arc.end = 3.1415926535898;
    zemfile_test::AppendToStore(kSingleCircles, std::vector<CIRL>{arc}, [&](int32_t k, CIRL* r) { store.SaveCircle(k, r); },
                                [&] { store.EofCircle(); });
    CDrawData view;
    view.GetDataFromList();
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    auto circles = [] { return CSingleList::data.pos.count[kSingleCircles]; };

    ASSERT_TRUE(ChooseMenuBarItem(*frame, 274));
    Pump();
    const double r = 100;
    auto on = [r](double degrees) {
        const double a = degrees * 3.1415926535898 / 180;
        return QPoint(static_cast<int>(std::lround(300 + r * std::cos(a))),
                      static_cast<int>(std::lround(300 - r * std::sin(a))));
    };
    for (const QPoint& p : {on(90), on(45), on(135)}) Click(drawing, p.x(), p.y());
    EXPECT_EQ(CAttrChangeCommand::Step(), 4);
    const QPoint middle = on(100);
    QTest::mouseMove(drawing, middle);
    Pump();
    Click(drawing, middle.x(), middle.y());
    EXPECT_EQ(CAttrChangeCommand::Step(), 6);
    CAttrChangeDlg& dlg = CAttrChangeDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    ClickYellowSwatch(dlg);
    const int steps = CUndoStack::UndoSteps();
    UpdateUnticking(dlg, {});
    ASSERT_EQ(circles(), 3);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    auto yellow_arcs = [] {
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
        } probe;
        int red = 0;
        for (int32_t i = 0; i < CSingleList::data.pos.count[kSingleCircles]; ++i) {
            CIRL c{};
            probe.GetCircle(i, &c);
            if (c.header.colour == kYellow) {
                ++red;
                EXPECT_NEAR(c.start, 3.1415926535898 / 4, 0.02);
                EXPECT_NEAR(c.end, 3 * 3.1415926535898 / 4, 0.02);
            }
        }
        return red;
    };
    EXPECT_EQ(yellow_arcs(), 1);
    Key(drawing, Qt::Key_Escape);
    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(circles(), 1) << "the arc whole again";
    EXPECT_EQ(yellow_arcs(), 0);
    Key(drawing, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(circles(), 3);
    const std::string saved = SaveAndReadBack(frame);
    ASSERT_EQ(store.ReadFile(saved.c_str(), CZemInfo::_tbl), 1);
    EXPECT_EQ(circles(), 3);
    EXPECT_EQ(yellow_arcs(), 1);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
