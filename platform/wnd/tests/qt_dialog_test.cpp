// Dialogs on Qt: a popup dialog is a window above the main frame, modal
// while DoModal runs, in the template's font at 1.5 pixels a unit; real
// Enter and Esc keys in its controls end it; OnCtlColor's answer is the
// controls' palette; a static text reaches down to a whole line.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "platform/dialog.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "qt_test_app.h"

namespace {

const ResDialogItem kItems[] = {
    {DialogItemKind::kStatic, -1, "名前(&N)", 4, 4, 30, 8, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kEdit, 106, "abc", 40, 2, 60, 12,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {DialogItemKind::kPushButton, IDOK, "OK", 110, 4, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {DialogItemKind::kPushButton, IDCANCEL, "ｷｬﾝｾﾙ", 110, 22, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
};
const ResDialog kDialogs[] = {
    {600, "設定", 0, 0, 170, 40, false, "ＭＳ Ｐゴシック", 9, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, kItems,
     std::size(kItems)},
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

}  // namespace
