// Check boxes of a dialog clicked with the real mouse, on the mark or in the
// empty part of a box much wider than its text: an automatic box turns
// itself over once; a plain one only tells its dialog, whose handler
// decides what it shows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include <iterator>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "qt_test_app.h"

namespace {

constexpr int kPlainBox = 225;
constexpr int kAutoBox = 224;
constexpr int kRadio = 226;

const ResDialogItem kItems612[] = {
    {DialogItemKind::kCheckBox, kPlainBox, "plain", 4, 4, 126, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX, 0},
    {DialogItemKind::kCheckBox, kAutoBox, "auto", 4, 20, 126, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
     0},
    {DialogItemKind::kRadio, kRadio, "or", 4, 34, 126, 10, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 0},
};
const ResDialog kDialogs612[] = {
    {612, "boxes", 0, 0, 140, 50, false, "MS PGothic", 9, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT, kItems612,
     std::size(kItems612)},
};
const ResourceModule kModule612 = {"qt_check_box_test", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                   nullptr, 0, nullptr, 0, kDialogs612, std::size(kDialogs612)};

// The plain box is the program's: its handler keeps a switch and shows it.
class CSwitchDialog : public CDialog {
public:
    int on = 0;
    int plainClicks = 0;
    int autoClicks = 0;
    void OnPlain() {
        ++plainClicks;
        on = on == 1 ? 0 : 1;
        CheckDlgButton(kPlainBox, static_cast<UINT>(on));
    }
    void OnAuto() { ++autoClicks; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSwitchDialog, CDialog)
ON_CONTROL(BN_CLICKED, kPlainBox, OnPlain)
ON_CONTROL(BN_CLICKED, kAutoBox, OnAuto)
END_MESSAGE_MAP()

class QtCheckBoxTest : public QtLayerTest {
protected:
    void SetUp() override {
        QtLayerTest::SetUp();
        RegisterResourceModule(&kModule612);
        ASSERT_TRUE(owner.Create(nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(d.Create(612, &owner));
        Pump();
    }
    void TearDown() override {
        d.DestroyWindow();
        owner.DestroyWindow();
        UnregisterResourceModule(&kModule612);
        QtLayerTest::TearDown();
    }
    QCheckBox* Box(int id) { return CQtWindowLayer::Widget(d.GetDlgItem(id)->GetSafeHwnd())->findChild<QCheckBox*>(); }
    // One real click, on the box's mark or far right of its text.
    void Click(int id, bool onMark) {
        QCheckBox* box = Box(id);
        const QPoint at = onMark ? QPoint(6, box->height() / 2) : QPoint(box->width() - 4, box->height() / 2);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }

    CWnd owner;
    CSwitchDialog d;
};

TEST_F(QtCheckBoxTest, AClickAnywhereInABoxTurnsItOverOnceByItselfOrByItsDialog) {
    ASSERT_NE(Box(kPlainBox), nullptr);
    ASSERT_NE(Box(kAutoBox), nullptr);
    struct Step {
        int clicked;
        bool onMark;
        UINT plain, automatic;  // the checks afterwards, held and shown
    };
    const Step steps[] = {
        {kPlainBox, false, BST_CHECKED, BST_UNCHECKED},
        {kAutoBox, false, BST_CHECKED, BST_CHECKED},
        {kPlainBox, true, BST_UNCHECKED, BST_CHECKED},
        {kAutoBox, true, BST_UNCHECKED, BST_UNCHECKED},
        {kPlainBox, true, BST_CHECKED, BST_UNCHECKED},
        {kAutoBox, false, BST_CHECKED, BST_CHECKED},
    };
    int plainClicks = 0, autoClicks = 0;
    for (const Step& s : steps) {
        Click(s.clicked, s.onMark);
        ++(s.clicked == kPlainBox ? plainClicks : autoClicks);
        SCOPED_TRACE(testing::Message() << s.clicked << (s.onMark ? " on its mark" : " right of its text"));
        EXPECT_EQ(d.IsDlgButtonChecked(kPlainBox), s.plain);
        EXPECT_EQ(d.IsDlgButtonChecked(kAutoBox), s.automatic);
        EXPECT_EQ(Box(kPlainBox)->isChecked(), s.plain == BST_CHECKED);
        EXPECT_EQ(Box(kAutoBox)->isChecked(), s.automatic == BST_CHECKED);
        EXPECT_EQ(d.on, s.plain == BST_CHECKED ? 1 : 0);
        EXPECT_EQ(d.plainClicks, plainClicks);
        EXPECT_EQ(d.autoClicks, autoClicks);
    }
}

// A radio button too takes a click beside its text.
TEST_F(QtCheckBoxTest, AWideRadioClickedBesideItsTextIsChecked) {
    auto* radio = CQtWindowLayer::Widget(d.GetDlgItem(kRadio)->GetSafeHwnd())->findChild<QRadioButton*>();
    ASSERT_NE(radio, nullptr);
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(radio->width() - 4, radio->height() / 2));
    Pump();
    EXPECT_EQ(d.IsDlgButtonChecked(kRadio), BST_CHECKED);
    EXPECT_TRUE(radio->isChecked());
}

}  // namespace
