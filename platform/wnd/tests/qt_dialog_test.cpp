// Dialogs on Qt: a popup dialog is a window above the main frame, modal
// while DoModal runs, in the template's font at 1.5 pixels a unit; real
// Enter and Esc keys in its controls end it; OnCtlColor's answer is the
// controls' palette; a static text shows whole, also inside a group box.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "platform/dialog.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "qt_test_app.h"

namespace qt_dialog_test {

namespace {

const ResDialogItem kItems[] = {
    {DialogItemKind::kStatic, -1, "名前(&N)", 4, 4, 30, 8, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kEdit, 106, "abc", 40, 2, 60, 12,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {DialogItemKind::kPushButton, IDOK, "OK", 110, 4, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {DialogItemKind::kPushButton, IDCANCEL, "ｷｬﾝｾﾙ", 110, 22, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
};
constexpr UINT kShown = WS_CHILD | WS_VISIBLE;
// A group box holding a label and an edit, the box first (as korvo's
// templates have it) or last.
const ResDialogItem kBoxFirst[] = {
    {DialogItemKind::kGroupBox, -1, "枠", 4, 4, 120, 40, kShown | BS_GROUPBOX, 0},
    {DialogItemKind::kStatic, 201, "工事名", 10, 18, 40, 8, kShown, 0},
    {DialogItemKind::kEdit, 106, "", 60, 16, 50, 12, kShown | WS_TABSTOP | WS_BORDER, 0},
};
const ResDialogItem kBoxLast[] = {
    {DialogItemKind::kStatic, 201, "工事名", 10, 18, 40, 8, kShown, 0},
    {DialogItemKind::kEdit, 106, "", 60, 16, 50, 12, kShown | WS_TABSTOP | WS_BORDER, 0},
    {DialogItemKind::kGroupBox, -1, "枠", 4, 4, 120, 40, kShown | BS_GROUPBOX, 0},
};
// Labels whose texts are far wider than their 16 units: left, centred and
// right aligned, one line each; the left one runs on towards an edit.
const ResDialogItem kNarrowLabels[] = {
    {DialogItemKind::kStatic, 301, "グループ番号です", 4, 4, 16, 8, kShown | SS_LEFT, 0},
    {DialogItemKind::kEdit, 106, "", 60, 2, 40, 12, kShown | WS_TABSTOP | WS_BORDER, 0},
    {DialogItemKind::kStatic, 302, "中央の見出し", 60, 24, 16, 8, kShown | SS_CENTER, 0},
    {DialogItemKind::kStatic, 303, "右の見出し", 150, 44, 16, 8, kShown | SS_RIGHT, 0},
};
constexpr UINT kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
const ResDialog kDialogs[] = {
    {600, "設定", 0, 0, 170, 40, false, "ＭＳ Ｐゴシック", 9, kPopup, kItems, std::size(kItems)},
    {601, "枠", 0, 0, 130, 50, false, "ＭＳ Ｐゴシック", 9, kPopup, kBoxFirst, std::size(kBoxFirst)},
    {602, "枠", 0, 0, 130, 50, false, "ＭＳ Ｐゴシック", 9, kPopup, kBoxLast, std::size(kBoxLast)},
    {603, "見出し", 0, 0, 200, 64, false, "ＭＳ Ｐゴシック", 9, kPopup, kNarrowLabels, std::size(kNarrowLabels)},
};
const ResourceModule kModule = {"qt_dialog_test", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                nullptr, 0, nullptr, 0, kDialogs, std::size(kDialogs)};

class CWhiteDialog : public CDialog {
public:
    CWhiteDialog() : CDialog(600) {}
    HBRUSH OnCtlColor(CDC* dc, CWnd*, UINT) override {
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    }
};

class QtDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        layer = std::make_unique<CQtWindowLayer>();
        RegisterResourceModule(&kModule);
        ASSERT_TRUE(main.Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(50, 40, 850, 640), nullptr, 0));
        app.m_pMainWnd = &main;
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        ClearDialogAnswers();
        layer.reset();
        UnregisterResourceModule(&kModule);
    }
    static void Pump() {
        for (int i = 0; i < 5; ++i) CheckMessage();
    }

    // The dialog as it shows on the screen, and where a control's window
    // lies in it (the layer's rectangle, before any run-on).
    static QImage Shown(CDialog& d) {
        Pump();
        return CQtWindowLayer::OuterWidget(d.GetSafeHwnd())->grab().toImage();
    }
    static QRect RectOf(CDialog& d, int id) {
        CRect r;
        d.GetDlgItem(id)->GetWindowRect(&r);
        d.ScreenToClient(&r);
        return QRect(r.left, r.top, r.Width(), r.Height());
    }
    // The box around the glyphs' dark pixels inside `area`.
    static QRect Ink(const QImage& image, const QRect& area) {
        QRect ink;
        for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
            for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
                if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
            }
        }
        return ink;
    }

    std::unique_ptr<CQtWindowLayer> layer;
    CWinApp app;
    CWnd main;
};

TEST_F(QtDialogTest, PopupAboveTheMainFrameModalInTheTemplatesFont) {
    AnswerNextDialog(600, [this](CDialog& d) {
        Pump();
        QWidget* w = CQtWindowLayer::OuterWidget(d.GetSafeHwnd());
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isWindow());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->parentWidget(), CQtWindowLayer::OuterWidget(main.GetSafeHwnd())->window());
        EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(w->size(), QSize(255, 60));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("設定"));
        EXPECT_EQ(w->font().pixelSize(), 12);
        // The edit at 40, 2 units: 60, 3 pixels, 90 x 18.
        QWidget* edit = CQtWindowLayer::OuterWidget(d.GetDlgItem(106)->GetSafeHwnd());
        EXPECT_EQ(edit->geometry(), QRect(60, 3, 90, 18));
        // The label of 8 units (12 pixels) reaches down to a whole line.
        QWidget* label = CQtWindowLayer::OuterWidget(d.GetDlgItem(-1)->GetSafeHwnd());
        EXPECT_GE(label->height(), QFontMetrics(label->font()).height());
        EXPECT_EQ(label->y(), 6);
        d.EndDialog(5);
    });
    CDialog dialog(600);
    EXPECT_EQ(dialog.DoModal(), 5);
}

TEST_F(QtDialogTest, RealEnterAndEscEndTheDialog) {
    struct Case {
        Qt::Key key;
        int ends;
    } cases[] = {{Qt::Key_Return, IDOK}, {Qt::Key_Escape, IDCANCEL}};
    for (const Case& c : cases) {
        AnswerNextDialog(600, [&c](CDialog& d) {
            Pump();
            auto* line = CQtWindowLayer::Widget(d.GetDlgItem(106)->GetSafeHwnd())->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            QTest::keyClick(line, c.key);
            Pump();
        });
        CDialog dialog(600);
        EXPECT_EQ(dialog.DoModal(), c.ends) << c.key;
    }
}

TEST_F(QtDialogTest, ControlColoursBecomeThePalette) {
    CWhiteDialog dialog;
    ASSERT_TRUE(dialog.Create(600));
    dialog.ShowWindow(SW_SHOW);
    Pump();
    QWidget* edit = CQtWindowLayer::OuterWidget(dialog.GetDlgItem(106)->GetSafeHwnd());
    QWidget* button = CQtWindowLayer::OuterWidget(dialog.GetDlgItem(IDOK)->GetSafeHwnd());
    EXPECT_EQ(button->palette().color(QPalette::Button), QColor(Qt::white));
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
    // The dialog's own face is white: its pixels in a corner.
    const QImage pixels = CQtWindowLayer::WindowPixels(dialog.GetSafeHwnd());
    EXPECT_EQ(QColor(pixels.pixel(1, pixels.height() - 2)), QColor(Qt::white));

    CDialog plain(600);
    ASSERT_TRUE(plain.Create(600));
    plain.ShowWindow(SW_SHOW);
    Pump();
    const QImage face = CQtWindowLayer::WindowPixels(plain.GetSafeHwnd());
    EXPECT_EQ(QColor(face.pixel(1, face.height() - 2)), QColor(240, 240, 240));
}

// A label inside a group box shows, whether the box comes before or after
// it in the template; the box's window lies below the label's, the edit
// above both.
TEST_F(QtDialogTest, LabelInsideAGroupBoxShows) {
    for (UINT id : {601u, 602u}) {
        SCOPED_TRACE(id);
        CDialog dialog(id);
        ASSERT_TRUE(dialog.Create(id));
        dialog.ShowWindow(SW_SHOW);
        const QImage shown = Shown(dialog);
        const QRect label = RectOf(dialog, 201);
        EXPECT_FALSE(Ink(shown, label).isEmpty()) << "no text in the box";
        const QObjectList& stack = CQtWindowLayer::Widget(dialog.GetSafeHwnd())->children();
        const auto at = [&](HWND w) { return stack.indexOf(CQtWindowLayer::OuterWidget(w)); };
        const HWND box = GetChildWindows(dialog.GetSafeHwnd())[id == 601 ? 0 : 2];
        EXPECT_LT(at(box), at(dialog.GetDlgItem(201)->GetSafeHwnd()));
        EXPECT_LT(at(dialog.GetDlgItem(201)->GetSafeHwnd()), at(dialog.GetDlgItem(106)->GetSafeHwnd()));
        dialog.DestroyWindow();
    }
}

// A static text shows its whole text: below its 8 units and past its side,
// from the side its alignment keeps; the run-on takes no clicks and lies
// below the neighbouring edit.
TEST_F(QtDialogTest, StaticTextsShowTheirWholeText) {
    CDialog dialog(603);
    ASSERT_TRUE(dialog.Create(603));
    dialog.ShowWindow(SW_SHOW);
    const QImage shown = Shown(dialog);
    const int line = QFontMetrics(CQtWindowLayer::Widget(dialog.GetSafeHwnd())->font()).height();
    const auto row = [&](const QRect& r) { return QRect(0, r.top(), shown.width(), line); };

    const QRect left = RectOf(dialog, 301);
    const QRect edit = RectOf(dialog, 106);
    const QRect leftInk = Ink(shown, QRect(0, left.top(), edit.left(), line));
    ASSERT_FALSE(leftInk.isEmpty());
    EXPECT_LE(std::abs(leftInk.left() - left.left()), 2);
    EXPECT_GT(leftInk.right(), left.right() + 2 * left.width()) << "cut at the side";
    EXPECT_GT(leftInk.bottom(), left.bottom()) << "cut at the height";
    // The run-on reaches under the edit, which shows above it, empty (past
    // the caret at its left).
    EXPECT_TRUE(Ink(shown, edit.adjusted(6, 3, -3, -3)).isEmpty());
    QWidget* face = CQtWindowLayer::OuterWidget(dialog.GetSafeHwnd());
    const QPoint runOn(edit.left() - 4, left.top() + 4);
    EXPECT_EQ(face->childAt(runOn), nullptr) << "the run-on takes clicks";
    QWidget* hit = face->childAt(edit.center());
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == CQtWindowLayer::OuterWidget(dialog.GetDlgItem(106)->GetSafeHwnd()) ||
                CQtWindowLayer::OuterWidget(dialog.GetDlgItem(106)->GetSafeHwnd())->isAncestorOf(hit));

    const QRect centre = RectOf(dialog, 302);
    const QRect centreInk = Ink(shown, row(centre));
    ASSERT_FALSE(centreInk.isEmpty());
    EXPECT_LT(centreInk.left(), centre.left() - centre.width() / 2);
    EXPECT_LE(std::abs(centreInk.center().x() - centre.center().x()), 3);

    const QRect right = RectOf(dialog, 303);
    const QRect rightInk = Ink(shown, row(right));
    ASSERT_FALSE(rightInk.isEmpty());
    EXPECT_LE(std::abs(rightInk.right() - right.right()), 2);
    EXPECT_LT(rightInk.left(), right.left() - right.width());
    dialog.DestroyWindow();
}

}  // namespace

}  // namespace qt_dialog_test
