// The basic controls on Qt: the widgets show the layer's state, and real
// typing, clicks, choices and drags reach the parent as the notifications
// the program handles.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "../../tests/control_notes.h"
#include "qt_test_app.h"

namespace {

using CDialogWnd = CNotedParent;

// Types characters the way an input method hands them over (QTest knows
// only ASCII keys).
void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class QtControlsTest : public QtLayerTest {
protected:
    void SetUp() override {
        QtLayerTest::SetUp();
        ASSERT_TRUE(dialog.Create(nullptr, "dialog", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    }
    static std::string TextOf(const CWnd& control) {
        char text[64];
        control.GetWindowText(text, sizeof text);
        return text;
    }

    CDialogWnd dialog;
};

TEST_F(QtControlsTest, TypingTellsEveryChangeAndRefusesWhatCp932CannotHold) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 200, 30), &dialog, 106));
    auto* line = WidgetOf<QLineEdit>(edit);
    ASSERT_NE(line, nullptr);
    dialog.Take();
    edit.SetWindowText("\x83\x5C");  // "ソ": the program's text shows
    EXPECT_EQ(line->text(), QStringLiteral("ソ"));
    EXPECT_EQ(dialog.Take(), (Log{Cmd(106, EN_UPDATE), Cmd(106, EN_CHANGE)}));

    edit.SetFocus();
    Pump();
    dialog.Take();  // the focus's own notification
    line->setCursorPosition(1);
    QTest::keyClicks(line, "1a");
    Pump();
    EXPECT_EQ(TextOf(edit), "\x83\x5C" "1a");
    EXPECT_EQ(dialog.Take(), (Log{Cmd(106, EN_UPDATE), Cmd(106, EN_CHANGE), Cmd(106, EN_UPDATE), Cmd(106, EN_CHANGE)}));

    // "é" has no CP932 form: the field goes back, nothing is told.
    TypeText(line, QStringLiteral("é"));
    Pump();
    EXPECT_EQ(line->text(), QStringLiteral("ソ1a"));
    EXPECT_EQ(line->cursorPosition(), 3);
    EXPECT_EQ(TextOf(edit), "\x83\x5C" "1a");
    EXPECT_TRUE(dialog.Take().empty());

    // A limit in bytes: one more double-byte character does not fit.
    edit.LimitText(5);
    TypeText(line, QStringLiteral("表"));
    Pump();
    EXPECT_EQ(line->text(), QStringLiteral("ソ1a"));
    QTest::keyClicks(line, "b");
    Pump();
    EXPECT_EQ(TextOf(edit), "\x83\x5C" "1ab");

    // The program's selection shows.
    edit.SetSel(0, 2);
    EXPECT_EQ(line->selectedText(), QStringLiteral("ソ"));
}

// A read-only field shows on the window's face and takes no keys; made
// editable, it shows as a field again and takes them.
TEST_F(QtControlsTest, ReadOnlyEditLiesOnTheFaceAndAnEditableOneTakesKeys) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL | ES_READONLY, CRect(10, 10, 200, 30), &dialog, 106));
    auto* line = WidgetOf<QLineEdit>(edit);
    ASSERT_NE(line, nullptr);
    edit.SetWindowText("name");
    Pump();
    const QPalette face = line->parentWidget()->palette();
    EXPECT_EQ(line->palette().color(QPalette::Base), face.color(QPalette::Window));
    EXPECT_NE(face.color(QPalette::Window), face.color(QPalette::Base)) << "the test needs two colours";
    edit.SetFocus();
    Pump();
    line->end(false);
    QTest::keyClicks(line, "x");
    Pump();
    EXPECT_EQ(TextOf(edit), "name");

    edit.SetReadOnly(FALSE);
    Pump();
    EXPECT_EQ(line->palette().color(QPalette::Base), face.color(QPalette::Base));
    line->end(false);
    QTest::keyClicks(line, "x");
    Pump();
    EXPECT_EQ(TextOf(edit), "namex");
}

TEST_F(QtControlsTest, ClickedAutomaticRadioChecksItselfAndClearsItsGroup) {
    CButton first, second;
    ASSERT_TRUE(first.Create("A", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(10, 10, 100, 30), &dialog, 11));
    ASSERT_TRUE(second.Create("B", WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(10, 40, 100, 60), &dialog, 12));
    first.SetCheck(BST_CHECKED);
    auto* radio = WidgetOf<QRadioButton>(second);
    ASSERT_NE(radio, nullptr);
    EXPECT_TRUE(WidgetOf<QRadioButton>(first)->isChecked());
    dialog.Take();
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(6, radio->height() / 2));  // on the circle
    Pump();
    EXPECT_EQ(second.GetCheck(), BST_CHECKED);
    EXPECT_EQ(first.GetCheck(), BST_UNCHECKED);
    EXPECT_TRUE(radio->isChecked());
    EXPECT_FALSE(WidgetOf<QRadioButton>(first)->isChecked());
    // One notification: the focus that came with the click tells nothing.
    EXPECT_EQ(dialog.Take(), Log{Cmd(12, BN_CLICKED)});
}

TEST_F(QtControlsTest, ChosenComboItemIsTold) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 160, 200), &dialog, 300));
    for (const char* t : {"0.13", "0.18", "0.25"}) combo.AddString(t);
    combo.SetCurSel(0);
    auto* box = WidgetOf<QComboBox>(combo);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), QStringLiteral("0.13"));
    combo.SetFocus();
    QTest::keyClick(box, Qt::Key_Down);
    Pump();
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(TextOf(combo), "0.18");
    EXPECT_EQ(dialog.Take(), Log{Cmd(300, CBN_SELCHANGE)});
    combo.SetCurSel(2);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_TRUE(dialog.Take().empty());
}

// The box's list opens and closes as the control is told, also the first
// time, before Qt has made the list's popup, and after the popup was made.
TEST_F(QtControlsTest, ComboListOpensAndClosesAsTheControlIsTold) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 160, 200), &dialog, 300));
    for (const char* t : {"0.13", "0.18", "0.25"}) combo.AddString(t);
    combo.SetCurSel(1);
    Pump();
    auto* box = WidgetOf<QComboBox>(combo);
    ASSERT_NE(box, nullptr);
    for (int round = 0; round < 2; ++round) {
        ::SendMessage(combo.m_hWnd, CB_SHOWDROPDOWN, TRUE, 0);
        Pump();
        EXPECT_TRUE(box->view()->isVisible()) << "round " << round;
        ::SendMessage(combo.m_hWnd, CB_SHOWDROPDOWN, FALSE, 0);
        Pump();
        EXPECT_FALSE(box->view()->isVisible()) << "round " << round;
        EXPECT_EQ(box->currentIndex(), 1);
    }
}

// A list's and a combo box's widgets show the items through every kind of
// change: additions one at a time, an insertion and deletions in the
// middle and at the end, an emptying.
TEST_F(QtControlsTest, ListAndComboWidgetsShowTheItemsAfterEveryChange) {
    enum class Edit { kAdd, kInsert, kDelete, kReset };
    struct Step {
        Edit edit;
        int index;
        const char* text;
        QStringList shown;
    };
    const Step steps[] = {
        {Edit::kAdd, 0, "wall", {"wall"}},
        {Edit::kAdd, 0, "pillar", {"wall", "pillar"}},
        {Edit::kAdd, 0, "beam", {"wall", "pillar", "beam"}},
        {Edit::kInsert, 1, "floor", {"wall", "floor", "pillar", "beam"}},
        {Edit::kDelete, 0, nullptr, {"floor", "pillar", "beam"}},
        {Edit::kDelete, 2, nullptr, {"floor", "pillar"}},
        {Edit::kAdd, 0, "beam", {"floor", "pillar", "beam"}},
        {Edit::kReset, 0, nullptr, {}},
        {Edit::kAdd, 0, "roof", {"roof"}},
    };
    CComboBox combo;
    CListBox list;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 160, 200), &dialog, 1));
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY, CRect(170, 10, 300, 150), &dialog, 2));
    auto apply = [](auto& control, const Step& step) {
        switch (step.edit) {
            case Edit::kAdd: control.AddString(step.text); break;
            case Edit::kInsert: control.InsertString(step.index, step.text); break;
            case Edit::kDelete: control.DeleteString(static_cast<UINT>(step.index)); break;
            case Edit::kReset: control.ResetContent(); break;
        }
    };
    auto* box = WidgetOf<QComboBox>(combo);
    auto* rows = WidgetOf<QListWidget>(list);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(rows, nullptr);
    for (const Step& step : steps) {
        apply(combo, step);
        apply(list, step);
        Pump();
        QStringList inBox, inRows;
        for (int i = 0; i < box->count(); ++i) inBox << box->itemText(i);
        for (int i = 0; i < rows->count(); ++i) inRows << rows->item(i)->text();
        const std::string after = step.shown.join(",").toStdString();
        EXPECT_EQ(inBox, step.shown) << after;
        EXPECT_EQ(inRows, step.shown) << after;
    }
}

// Sorted boxes take each added item at its place among the others: the
// widgets follow additions landing at the front, in the middle and at the end.
TEST_F(QtControlsTest, SortedListAndComboWidgetsTakeEachItemAtItsPlace) {
    const struct {
        const char* added;
        QStringList shown;
    } steps[] = {
        {"m", {"m"}},
        {"c", {"c", "m"}},
        {"x", {"c", "m", "x"}},
        {"g", {"c", "g", "m", "x"}},
        {"A", {"A", "c", "g", "m", "x"}},
    };
    CComboBox combo;
    CListBox list;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(10, 10, 160, 200), &dialog, 1));
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY | LBS_SORT, CRect(170, 10, 300, 150), &dialog, 2));
    auto* box = WidgetOf<QComboBox>(combo);
    auto* rows = WidgetOf<QListWidget>(list);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(rows, nullptr);
    for (const auto& step : steps) {
        combo.AddString(step.added);
        list.AddString(step.added);
        Pump();
        QStringList inBox, inRows;
        for (int i = 0; i < box->count(); ++i) inBox << box->itemText(i);
        for (int i = 0; i < rows->count(); ++i) inRows << rows->item(i)->text();
        EXPECT_EQ(inBox, step.shown) << step.added;
        EXPECT_EQ(inRows, step.shown) << step.added;
    }
}

// Items show their CP932 texts: plain ASCII (also the backslash and the
// tilde, which CP932 keeps as ASCII), half-width kana, Japanese, and these
// mixed in one item.
TEST_F(QtControlsTest, ComboItemsShowTheirCp932Texts) {
    const struct {
        const char* item;
        QString shown;
    } cases[] = {
        {"0.13", QStringLiteral("0.13")},
        {"C:\\TEMP\\~1", QStringLiteral("C:\\TEMP\\~1")},
        {"ﾚｲﾔ_0", QString::fromUtf8(u8"ﾚｲﾔ_0")},
        {"｡ﾟ", QString::fromUtf8(u8"｡ﾟ")},
        {"線幅", QString::fromUtf8(u8"線幅")},
        {"ﾍﾟﾝ線幅", QString::fromUtf8(u8"ﾍﾟﾝ線幅")},
        {"ペン 0.25", QString::fromUtf8(u8"ペン 0.25")},
        {"", QString()},
    };
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 160, 200), &dialog, 1));
    for (const auto& c : cases) combo.AddString(c.item);
    Pump();
    auto* box = WidgetOf<QComboBox>(combo);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < box->count(); ++i) EXPECT_EQ(box->itemText(i), cases[i].shown) << i;
}

TEST_F(QtControlsTest, ClickedListItemsAreTheSelectionAndADoubleClickIsTold) {
    CListBox multi, single;
    ASSERT_TRUE(multi.Create(WS_VISIBLE | LBS_MULTIPLESEL, CRect(10, 10, 150, 150), &dialog, 1));
    ASSERT_TRUE(single.Create(WS_VISIBLE | LBS_NOTIFY, CRect(160, 10, 300, 150), &dialog, 2));
    for (const char* t : {"a", "b", "c"}) {
        multi.AddString(t);
        single.AddString(t);
    }
    multi.SetSel(0);
    auto* many = WidgetOf<QListWidget>(multi);
    auto* one = WidgetOf<QListWidget>(single);
    ASSERT_NE(many, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(many->item(0)->isSelected());
    dialog.Take();
    const auto centre = [](QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); };
    QTest::mouseClick(many->viewport(), Qt::LeftButton, Qt::NoModifier, centre(many, 2));
    Pump();
    int items[4] = {};
    ASSERT_EQ(multi.GetSelItems(4, items), 2);
    EXPECT_EQ(items[0], 0);
    EXPECT_EQ(items[1], 2);
    EXPECT_EQ(multi.GetCaretIndex(), 2);
    // A double click as the window system gives it: press, release, press
    // made a double click, release.
    const QPoint at = centre(one, 1);
    QTest::mouseClick(one->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, one->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(one->viewport(), &twice);
    QTest::mouseRelease(one->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    Pump();
    EXPECT_EQ(single.GetCurSel(), 1);
    EXPECT_EQ(dialog.Take(), (Log{Cmd(1, LBN_SELCHANGE), Cmd(2, LBN_SELCHANGE), Cmd(2, LBN_DBLCLK)}));
}

// Keys change a list box's selection as clicks do, and tell it alike.
TEST_F(QtControlsTest, ListSelectionChangedWithKeysIsTold) {
    CListBox single, extended;
    ASSERT_TRUE(single.Create(WS_VISIBLE | LBS_NOTIFY, CRect(10, 10, 150, 150), &dialog, 1));
    ASSERT_TRUE(extended.Create(WS_VISIBLE | LBS_EXTENDEDSEL, CRect(160, 10, 300, 150), &dialog, 2));
    for (const char* t : {"a", "b", "c", "d"}) {
        single.AddString(t);
        extended.AddString(t);
    }
    single.SetCurSel(0);
    extended.SetSel(0);
    auto* one = WidgetOf<QListWidget>(single);
    auto* many = WidgetOf<QListWidget>(extended);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(many, nullptr);
    dialog.Take();
    QTest::keyClick(one, Qt::Key_Down);
    QTest::keyClick(one, Qt::Key_End);
    Pump();
    EXPECT_EQ(single.GetCurSel(), 3);
    EXPECT_EQ(dialog.Take(), (Log{Cmd(1, LBN_SELCHANGE), Cmd(1, LBN_SELCHANGE)}));
    many->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    QTest::keyClick(many, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(many, Qt::Key_Down, Qt::ShiftModifier);
    Pump();
    int items[4] = {};
    ASSERT_EQ(extended.GetSelItems(4, items), 3);
    EXPECT_EQ(items[2], 2);
    EXPECT_EQ(dialog.Take(), (Log{Cmd(2, LBN_SELCHANGE), Cmd(2, LBN_SELCHANGE)}));
}

TEST_F(QtControlsTest, DraggedTrackBarTellsItsPositionsToTheDialog) {
    CSliderCtrl track;
    ASSERT_TRUE(track.Create(WS_VISIBLE, CRect(10, 10, 210, 40), &dialog, 1));
    track.SetRange(0, 9);
    track.SetPos(2);
    auto* slider = WidgetOf<QSlider>(track);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 2);
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    const QPointF from = handle.center();
    const QPointF to(slider->width() - 2, from.y());
    auto send = [slider](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent e(type, at, slider->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(slider, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    Pump();
    EXPECT_EQ(track.GetPos(), 9);
    EXPECT_EQ(dialog.Take(), (Log{"h 5 9", "h 4 9", "h 8 0"}));
}

TEST_F(QtControlsTest, ClickedUpDownArrowMovesItAndTellsTheDialog) {
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_ARROWKEYS, CRect(10, 10, 26, 80), &dialog, 277));
    spin.SetRange(1, 12);
    spin.SetPos(8);
    Pump();
    auto* up = CQtWindowLayer::Widget(spin.m_hWnd)->findChild<QToolButton*>(QStringLiteral("up"));
    auto* down = CQtWindowLayer::Widget(spin.m_hWnd)->findChild<QToolButton*>(QStringLiteral("down"));
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(down, Qt::LeftButton);
    Pump();
    EXPECT_EQ(spin.GetPos(), 9);
    EXPECT_EQ(dialog.Take(), (Log{"v 4 9", "v 8 9", "v 4 10", "v 8 10", "v 4 9", "v 8 9"}));
}

// A range given past 16 bits shows what the bar holds; an empty one an
// empty bar, not Qt's busy one.
TEST_F(QtControlsTest, ProgressShowsItsSixteenBitRange) {
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, CRect(10, 10, 210, 30), &dialog, 1013));
    auto* bar = WidgetOf<QProgressBar>(progress);
    ASSERT_NE(bar, nullptr);
    progress.SetRange(0, static_cast<short>(40000));
    progress.SetPos(20000);
    EXPECT_EQ(bar->maximum(), 40000);
    EXPECT_EQ(bar->value(), 20000);
    progress.SetRange(0, static_cast<short>(65536));
    EXPECT_GT(bar->maximum(), bar->minimum());
    EXPECT_EQ(bar->value(), bar->minimum());
}

// A frame shares its dialog's pixels: what a client DC draws into it shows
// in the dialog, and the frame's own edge is drawn over the dialog's paint.
TEST_F(QtControlsTest, FrameIsAPreviewCellInTheDialogsPixels) {
    CStatic cell;
    ASSERT_TRUE(cell.Create("", WS_VISIBLE | SS_BLACKFRAME, CRect(20, 30, 120, 90), &dialog, 956));
    Pump();
    {
        CClientDC dc(&cell);
        const RECT inside{10, 10, 30, 20};
        dc.FillSolidRect(&inside, RGB(255, 0, 0));
    }
    PresentSurfaces();
    const QImage pixels = CQtWindowLayer::WindowPixels(dialog.m_hWnd);
    ASSERT_FALSE(pixels.isNull());
    EXPECT_EQ(pixels.pixelColor(35, 45), QColor(255, 0, 0));   // the preview, at the cell's origin
    EXPECT_EQ(pixels.pixelColor(20, 30), QColor(0, 0, 0));     // the frame's edge
    EXPECT_EQ(pixels.pixelColor(119, 89), QColor(0, 0, 0));
    EXPECT_EQ(pixels.pixelColor(60, 60), QColor(255, 255, 255));
    EXPECT_TRUE(CQtWindowLayer::Widget(cell.m_hWnd)->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Frames and group boxes lie below the controls they surround, whatever
// the template's order.
TEST_F(QtControlsTest, FramesAndGroupBoxesLieBelowTheControlsInside) {
    CEdit edit;
    CStatic frame;
    CButton group;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(20, 20, 80, 40), &dialog, 106));
    ASSERT_TRUE(frame.Create("", WS_VISIBLE | SS_ETCHEDFRAME, CRect(10, 10, 100, 60), &dialog, 1));
    ASSERT_TRUE(group.Create("群", WS_VISIBLE | BS_GROUPBOX, CRect(5, 5, 110, 70), &dialog, 2));
    Pump();
    const QObjectList& stack = CQtWindowLayer::Widget(dialog.m_hWnd)->children();
    const auto at = [&stack](const CWnd& w) { return stack.indexOf(CQtWindowLayer::OuterWidget(w.m_hWnd)); };
    EXPECT_GT(at(edit), at(frame));
    EXPECT_GT(at(edit), at(group));
    auto* box = WidgetOf<QGroupBox>(group);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QStringLiteral("群"));
}

// Pictures are drawn from their resource in the dialog's pixels: a bitmap
// whole, an icon where it is not transparent, centred with SS_CENTERIMAGE.
TEST_F(QtControlsTest, PicturesShowTheirResource) {
    static const uint32_t kBlue[4] = {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF};
    static const uint32_t kIcon[4] = {0xFF00FF00, 0x00000000, 0x00000000, 0xFF00FF00};
    static const ResImage kBitmaps[] = {{403, 2, 2, 0, 0, kBlue}};
    static const ResImage kIcons[] = {{157, 2, 2, 0, 0, kIcon}};
    static const ResourceModule kPictures = {"pictures", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                             kIcons, 1, kBitmaps, 1, nullptr, 0};
    RegisterResourceModule(&kPictures);
    CStatic bitmap, icon;
    ASSERT_TRUE(bitmap.Create("bitmap:403", WS_VISIBLE | SS_BITMAP, CRect(10, 10, 20, 20), &dialog, 1));
    ASSERT_TRUE(icon.Create("icon:157", WS_VISIBLE | SS_ICON | SS_CENTERIMAGE, CRect(30, 10, 40, 20), &dialog, 2));
    Pump();
    const QImage pixels = CQtWindowLayer::WindowPixels(dialog.m_hWnd);
    EXPECT_EQ(pixels.pixelColor(11, 11), QColor(0, 0, 255));
    EXPECT_EQ(pixels.pixelColor(12, 12), QColor(255, 255, 255));
    EXPECT_EQ(pixels.pixelColor(34, 14), QColor(0, 255, 0));
    EXPECT_EQ(pixels.pixelColor(35, 14), QColor(255, 255, 255));
    EXPECT_EQ(pixels.pixelColor(35, 15), QColor(0, 255, 0));
    UnregisterResourceModule(&kPictures);
}

// Dialog 611: an edit, a multi-line edit whose Enter is the dialog's, a
// check box without a tab stop, and OK as the default button.
const ResDialogItem kItems611[] = {
    {DialogItemKind::kEdit, 106, "", 4, 4, 60, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0},
    {DialogItemKind::kEdit, 107, "", 4, 20, 60, 30, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE, 0},
    {DialogItemKind::kCheckBox, 220, "x", 4, 54, 40, 10, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0},
    {DialogItemKind::kPushButton, IDOK, "OK", 70, 4, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};
const ResDialog kDialogs611[] = {
    {611, "keys", 0, 0, 130, 70, false, "MS PGothic", 9, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT, kItems611,
     std::size(kItems611)},
};
const ResourceModule kModule611 = {"qt_controls_test", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                   nullptr, 0, nullptr, 0, kDialogs611, std::size(kDialogs611)};

class COkDialog : public CDialog {
public:
    int oks = 0;
    void OnOK() override { ++oks; }
};

// Tab in a control's widget walks the dialog's tab stops (the check box has
// none), and Enter in a multi-line edit without "want return" is the
// dialog's default button.
TEST_F(QtControlsTest, TabAndEnterInsideControlsAreTheDialogs) {
    RegisterResourceModule(&kModule611);
    COkDialog d;
    ASSERT_TRUE(d.Create(611, &dialog));
    Pump();
    d.GetDlgItem(106)->SetFocus();  // the owner may have taken it when shown
    Pump();
    ASSERT_EQ(GetFocus(), d.GetDlgItem(106)->GetSafeHwnd());
    auto* line = CQtWindowLayer::Widget(d.GetDlgItem(106)->GetSafeHwnd())->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    QTest::keyClick(line, Qt::Key_Tab);
    Pump();
    EXPECT_EQ(GetFocus(), d.GetDlgItem(107)->GetSafeHwnd());
    auto* lines = CQtWindowLayer::Widget(d.GetDlgItem(107)->GetSafeHwnd())->findChild<QPlainTextEdit*>();
    ASSERT_NE(lines, nullptr);
    QTest::keyClicks(lines, "ab");
    QTest::keyClick(lines, Qt::Key_Return);
    Pump();
    EXPECT_EQ(d.oks, 1);
    EXPECT_EQ(DialogItemText(d, 107), "ab");
    QTest::keyClick(lines, Qt::Key_Tab);
    Pump();
    EXPECT_EQ(GetFocus(), d.GetDlgItem(IDOK)->GetSafeHwnd());
    d.DestroyWindow();
    UnregisterResourceModule(&kModule611);
}

}  // namespace
