// Dialogs on Qt: a popup dialog is a window above the main frame, modal
// while DoModal runs, in the template's font at 1.5 pixels a unit; real
// Enter and Esc keys in its controls end it; OnCtlColor's answer is the
// controls' palette; a static text is cut at its sides and shows inside a
// group box.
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
// Labels whose texts are far wider than their rectangles, each with room
// around it: a long path beside a button, a centred and a right-aligned
// heading, a label that must not wrap, one of two lines above an edit and
// one only a little too wide.
const ResDialogItem kLongTexts[] = {
    {DialogItemKind::kStatic, 301, "C:\\Korvo\\図面\\工事記録\\二〇二六年度\\平面図一階.kvd", 4, 6, 80, 8,
     kShown | SS_LEFT, 0},
    {DialogItemKind::kPushButton, IDCANCEL, "ｷｬﾝｾﾙ", 96, 4, 50, 14, kShown | WS_TABSTOP, 0},
    {DialogItemKind::kStatic, 302, "中央の見出し", 60, 28, 16, 8, kShown | SS_CENTER, 0},
    {DialogItemKind::kStatic, 303, "右の見出し", 150, 28, 16, 8, kShown | SS_RIGHT, 0},
    {DialogItemKind::kStatic, 304, "no wrap for this label", 4, 28, 30, 8, kShown | SS_LEFTNOWORDWRAP, 0},
    {DialogItemKind::kStatic, 305, "長い説明の文です。折り返しても二行には収まらない長さがあります。", 4, 44, 60, 16,
     kShown | SS_LEFT, 0},
    {DialogItemKind::kEdit, 106, "", 4, 70, 60, 12, kShown | WS_TABSTOP | WS_BORDER, 0},
    // Four full-width kana (48 pixels) in 45: the template's narrower face
    // fits them, so they show whole.
    {DialogItemKind::kStatic, 306, "グループ", 100, 44, 30, 8, kShown | SS_LEFT, 0},
};
// Check boxes and a radio button whose labels the template's narrower face
// fits beside their marks: seven full-width characters in a box of 65
// units, Latin and kana in 86, a radio's kana in 60, eleven full-width
// characters in 86; and one whose label is far too long for any face.
const ResDialogItem kMarked[] = {
    {DialogItemKind::kCheckBox, 401, "表示レイアのみ", 4, 4, 65, 9, kShown | WS_TABSTOP | BS_CHECKBOX, 0},
    {DialogItemKind::kCheckBox, 402, "WINDOWSドライバー", 4, 18, 86, 10, kShown | WS_TABSTOP | BS_CHECKBOX, 0},
    {DialogItemKind::kCheckBox, 405, "ＨＰ－ＧＬ系ドライバー", 4, 60, 86, 10, kShown | WS_TABSTOP | BS_CHECKBOX, 0},
    {DialogItemKind::kRadio, 403, "グループ選択", 4, 32, 60, 10, kShown | WS_TABSTOP | BS_AUTORADIOBUTTON, 0},
    {DialogItemKind::kCheckBox, 404, "とても長い説明のついた選択肢です", 4, 46, 50, 10,
     kShown | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
};
constexpr UINT kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
const ResDialog kDialogs[] = {
    {600, "設定", 0, 0, 170, 40, false, "ＭＳ Ｐゴシック", 9, kPopup, kItems, std::size(kItems)},
    {601, "枠", 0, 0, 130, 50, false, "ＭＳ Ｐゴシック", 9, kPopup, kBoxFirst, std::size(kBoxFirst)},
    {602, "枠", 0, 0, 130, 50, false, "ＭＳ Ｐゴシック", 9, kPopup, kBoxLast, std::size(kBoxLast)},
    {603, "見出し", 0, 0, 200, 90, false, "ＭＳ Ｐゴシック", 9, kPopup, kLongTexts, std::size(kLongTexts)},
    // Nothing right of the boxes: any ink there ran past a box's side.
    {604, "印", 0, 0, 160, 76, false, "ＭＳ Ｐゴシック", 9, kPopup, kMarked, std::size(kMarked)},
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
    // lies in it (the layer's rectangle).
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

// A static text stays inside its sides whatever its text: its window keeps
// the template's width and its glyphs are cut there (wrapped first where
// the style wraps), aligned as the style says; a text only a little too
// wide for the substitute font shows whole, condensed. Below, it reaches
// only to the whole lines of the font its height was laid out for.
TEST_F(QtDialogTest, StaticTextsAreCutAtTheirSides) {
    CDialog dialog(603);
    ASSERT_TRUE(dialog.Create(603));
    dialog.ShowWindow(SW_SHOW);
    const QImage shown = Shown(dialog);
    const int line = QFontMetrics(CQtWindowLayer::Widget(dialog.GetSafeHwnd())->font()).height();
    enum class Side { kLeft, kCentre, kRight };
    const struct {
        int id;
        Side side;
        int lines;
        bool whole;
    } cases[] = {{301, Side::kLeft, 1, false},  {302, Side::kCentre, 1, false}, {303, Side::kRight, 1, false},
                 {304, Side::kLeft, 1, false},  {305, Side::kLeft, 2, false},   {306, Side::kLeft, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QRect rect = RectOf(dialog, c.id);
        const QRect widget = CQtWindowLayer::OuterWidget(dialog.GetDlgItem(c.id)->GetSafeHwnd())->geometry();
        EXPECT_EQ(widget.left(), rect.left());
        EXPECT_EQ(widget.right(), rect.right());
        // Every neighbour lies more than 8 units (12 pixels) away.
        const QRect ink = Ink(shown, QRect(rect.left() - 12, rect.top() - 2, rect.width() + 24, c.lines * line + 4));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), rect.left());
        EXPECT_LE(ink.right(), rect.right());
        EXPECT_LE(ink.bottom(), rect.top() + c.lines * line);
        switch (c.side) {
            case Side::kLeft: EXPECT_LE(ink.left() - rect.left(), 2); break;
            case Side::kCentre: EXPECT_LE(std::abs(ink.center().x() - rect.center().x()), 3); break;
            case Side::kRight: EXPECT_LE(rect.right() - ink.right(), 2); break;
        }
        EXPECT_GT(ink.width(), rect.width() / 2) << "the cut text fills its width";
        if (c.whole) {
            EXPECT_LE(rect.right() - ink.right(), 3) << "the last glyph is cut";
        }
        if (c.lines > 1) {
            EXPECT_GT(ink.height(), line) << "not wrapped";
        }
    }
    // The button beside the path shows its own face: no glyph of the path
    // in the gap before it nor under it.
    const QRect button = RectOf(dialog, IDCANCEL);
    const QRect path = RectOf(dialog, 301);
    EXPECT_TRUE(Ink(shown, QRect(path.right() + 1, path.top(), button.left() - path.right() - 1, line)).isEmpty());
    QWidget* face = CQtWindowLayer::OuterWidget(dialog.GetSafeHwnd());
    QWidget* hit = face->childAt(button.center());
    ASSERT_NE(hit, nullptr);
    QWidget* cancel = CQtWindowLayer::OuterWidget(dialog.GetDlgItem(IDCANCEL)->GetSafeHwnd());
    EXPECT_TRUE(hit == cancel || cancel->isAncestorOf(hit));
    dialog.DestroyWindow();
}

// A check box's or radio button's label a little too wide for the
// substitute font beside its mark shows whole inside the box, condensed;
// one far too wide is still cut at the box's side.
TEST_F(QtDialogTest, MarkedButtonLabelsStayInsideTheirBoxes) {
    CDialog dialog(604);
    ASSERT_TRUE(dialog.Create(604));
    dialog.ShowWindow(SW_SHOW);
    const QImage shown = Shown(dialog);
    const int line = QFontMetrics(CQtWindowLayer::Widget(dialog.GetSafeHwnd())->font()).height();
    for (const int id : {401, 402, 403, 404, 405}) {
        SCOPED_TRACE(id);
        const QRect rect = RectOf(dialog, id);
        // The label's ink from its mark on (the mark is the box's first
        // line-height square) to 40 pixels past the box.
        const QRect beside(rect.left() + line, rect.top(), rect.width() - line + 40, rect.height());
        const QRect ink = Ink(shown, beside);
        ASSERT_FALSE(ink.isEmpty());
        if (id != 404) {
            // Its last glyph is whole: the ink ends short of the side.
            EXPECT_LT(ink.right(), rect.right()) << "the last glyph is cut";
        } else {
            EXPECT_GE(ink.right(), rect.right() - 3) << "cut at the side, not shrunk to fit";
        }
    }
    dialog.DestroyWindow();
}

}  // namespace

}  // namespace qt_dialog_test
