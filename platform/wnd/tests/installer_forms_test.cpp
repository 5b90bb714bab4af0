/*
 * Checks an installer's windows on the Qt layer: a frame that covers the screen with a picture, a
 * topmost dialog, a screen-centred modeless dialog and a dialog that runs numbered steps with a
 * progress bar. The templates and the picture are built here and registered as one resource module
 * around each test. DoModal blocks, so a test first leaves a callback with AnswerNextDialog, which
 * inspects and answers the dialog while DoModal runs. Flags set inside the callbacks or in
 * CThreeSteps carry what was seen back to the test body.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/installer_forms.h"
#include "platform/wnd_backend.h"
#include "qt_test_app.h"

namespace {

constexpr UINT kPictureId = 0x7E01;
constexpr UINT kAboveId = 0x7E02;
constexpr UINT kStepsId = 0x7E03;
constexpr int kPictureWidth = 1000;
constexpr int kPictureHeight = 700;

// Every pixel of the picture differs from its neighbours, so a shifted or
// scaled copy cannot pass.
uint32_t PictureColour(int x, int y) {
    // Red steps by 7 per column, green by 5 per row and blue by 1 for both, each modulo 256. So
    // (1,0) is 0xFF070001 and (0,1) is 0xFF000501, and a shift of one pixel either way changes the
    // value.
    return 0xFF000000u | static_cast<uint32_t>((x * 7) & 0xFF) << 16 | static_cast<uint32_t>((y * 5) & 0xFF) << 8 |
           static_cast<uint32_t>((x + y) & 0xFF);
}

// Built once, row by row from the top, and kept until the program ends, because the bitmap entry
// in Module() holds only a pointer into this vector.
const std::vector<uint32_t>& PicturePixels() {
    static const std::vector<uint32_t> pixels = [] {
        std::vector<uint32_t> p;
        for (int y = 0; y < kPictureHeight; ++y) {
            for (int x = 0; x < kPictureWidth; ++x) p.push_back(PictureColour(x, y));
        }
        return p;
    }();
    return pixels;
}

const ResDialogItem kAboveItems[] = {
    {DialogItemKind::kPushButton, IDOK, "OK", 10, 10, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};
// The texts start as "x" so that the test which finds them empty proves that the dialog cleared
// them itself.
const ResDialogItem kStepItems[] = {
    {DialogItemKind::kStatic, 901, "x", 4, 4, 10, 9, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kStatic, 902, "x", 4, 16, 10, 9, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kStatic, 903, "x", 4, 28, 10, 9, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kStatic, 910, "x", 4, 40, 150, 9, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kProgress, 911, "", 4, 52, 150, 10, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kPushButton, IDOK, "開始", 40, 66, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {DialogItemKind::kPushButton, IDCANCEL, "中止", 100, 66, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
};
// The last number of each entry is the length of its item array, 1 and 7; it must change with the
// array.
const ResDialog kDialogs[] = {
    {kAboveId, "above", 0, 0, 120, 40, false, "ＭＳ Ｐゴシック", 9, WS_POPUP | WS_CAPTION | DS_MODALFRAME, kAboveItems, 1},
    {kStepsId, "steps", 0, 0, 160, 84, false, "ＭＳ Ｐゴシック", 9, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
     kStepItems, 7},
};

// Function-local statics make sure the pixels exist before the bitmap entry takes their address,
// and give SetUp and TearDown the same module pointer.
const ResourceModule& Module() {
    static const ResImage bitmaps[] = {{kPictureId, kPictureWidth, kPictureHeight, 0, 0, PicturePixels().data()}};
    static const ResourceModule module = {"installer forms test", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                          nullptr, 0, nullptr, 0, bitmaps, 1, kDialogs, 2};
    return module;
}

class InstallerFormsTest : public QtLayerTest {
protected:
    void SetUp() override {
        QtLayerTest::SetUp();
        RegisterResourceModule(&Module());
    }
    // Unused answers go first, then the windows, while the module with their templates is still
    // registered; the layer ends last.
    void TearDown() override {
        ClearDialogAnswers();
        DestroyAllWindows();
        UnregisterResourceModule(&Module());
        QtLayerTest::TearDown();
    }
};

TEST_F(InstallerFormsTest, ThePictureFrameCoversTheScreenWithThePictureAtItsOwnSize) {
    const SIZE screen = GetWindowBackend()->ScreenSize();
    ASSERT_LT(screen.cx, kPictureWidth) << "the picture is to be cut at the screen's right edge";
    CPictureScreenFrame frame(kPictureId);
    ASSERT_TRUE(frame.Create(AfxRegisterWndClass(0, IDC_ARROW), "picture", WS_OVERLAPPEDWINDOW));
    // The style has no WS_VISIBLE, so the frame stays hidden until CoverScreen shows it.
    EXPECT_FALSE(frame.IsWindowVisible());
    // Starts from a small, offset rectangle, so the full-screen position below can only come from
    // CoverScreen.
    frame.MoveWindow(10, 20, 300, 200);
    frame.CoverScreen();
    frame.UpdateWindow();
    Pump();

    CRect client;
    frame.GetClientRect(&client);
    // It is the client area that must begin at the screen's corner and have its size, not merely
    // the outer window.
    POINT origin{0, 0};
    frame.ClientToScreen(&origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    EXPECT_EQ(client.Width(), screen.cx);
    EXPECT_EQ(client.Height(), screen.cy);
    EXPECT_TRUE(frame.IsWindowVisible());

    const QImage shown = CQtWindowLayer::WindowPixels(frame).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.width(), screen.cx);
    const int right = screen.cx - 1;
    // Last row that has both screen and picture: a screen 600 high gives 599, one 900 high gives
    // 699.
    const int bottom = std::min<int>(screen.cy, kPictureHeight) - 1;
    // The two neighbours of the corner catch a shift by one pixel; the far points catch scaling,
    // which grows with the distance from the origin.
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(right / 2, bottom / 3), QPoint(right, bottom)}) {
        EXPECT_EQ(shown.pixel(p) | 0xFF000000u, PictureColour(p.x(), p.y())) << p.x() << "," << p.y();
    }
    if (screen.cy > kPictureHeight) {
        // Below the picture the class background stays.
        EXPECT_EQ(shown.pixel(0, kPictureHeight) | 0xFF000000u, 0xFFFFFFFFu);
    }
}

TEST_F(InstallerFormsTest, TheAboveAllDialogStaysOverTheProgramsOtherWindowsAndHasTheFocus) {
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
    // Proves that the callback ran to its end: a failed ASSERT inside the lambda leaves only the
    // lambda, not the test.
    bool checked = false;
    AnswerNextDialog(kAboveId, [&](CDialog& dialog) {
        const WindowInfo* info = FindWindowInfo(dialog.GetSafeHwnd());
        ASSERT_NE(info, nullptr);
        EXPECT_NE(info->exStyle & WS_EX_TOPMOST, 0u);
        EXPECT_EQ(FindWindowInfo(other.GetSafeHwnd())->exStyle & WS_EX_TOPMOST, 0u);
        CWnd* focus = CWnd::GetFocus();
        ASSERT_NE(focus, nullptr);
        // The focus may be on the dialog itself or on a direct child such as its OK button.
        EXPECT_TRUE(focus->GetSafeHwnd() == dialog.GetSafeHwnd() ||
                    ::GetParent(focus->GetSafeHwnd()) == dialog.GetSafeHwnd());
        checked = true;
        // Return presses the default button, which ends DoModal with IDOK.
        PressDialogKey(dialog, 0, VK_RETURN);
    });
    CAboveAllDialog dialog(kAboveId);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(checked);
}

TEST_F(InstallerFormsTest, TheScreenCentredDialogOpensModelessInTheMiddleOfTheScreen) {
    CScreenCentredDialog dialog;
    ASSERT_TRUE(dialog.CreateCentred(kAboveId));
    EXPECT_TRUE(dialog.IsWindowVisible());
    const SIZE screen = GetWindowBackend()->ScreenSize();
    CRect window;
    dialog.GetWindowRect(&window);
    // One pixel of tolerance covers the halves lost when odd sizes are divided as integers.
    EXPECT_NEAR(window.left, screen.cx / 2 - window.Width() / 2, 1);
    EXPECT_NEAR(window.top, screen.cy / 2 - window.Height() / 2, 1);
    // Modeless: OK only hides it, and it can be shown again.
    PressDialogButton(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindowVisible());
    dialog.ShowWindow(SW_SHOW);
    EXPECT_TRUE(dialog.IsWindowVisible());
}

// Three steps; what the dialog showed while they ran is kept.
class CThreeSteps : public CStepProgressDialog {
public:
    // The layout names the three mark controls, the status line and the progress bar, in that
    // order, by their ids in kStepItems.
    CThreeSteps() : CStepProgressDialog(kStepsId, Layout{{901, 902, 903}, 910, 911}) {}
    int answer = IDOK;
    bool ran = false;
    std::vector<std::string> marksSeen;  // the three marks after each MarkStep
    bool buttonsEnabled = true;
    bool stillOpenAfterEsc = false;

protected:
    int RunSteps() override {
        ran = true;
        // True if either button still works, so the test's single EXPECT_FALSE covers both.
        buttonsEnabled = DialogItemEnabled(*this, IDOK) || DialogItemEnabled(*this, IDCANCEL);
        // One less than the number of steps, so that the third Advance meets the end of the bar.
        SetRange(2);
        for (int step = 1; step <= 3; ++step) {
            MarkStep(step);
            marksSeen.push_back(DialogItemText(*this, 901) + "|" + DialogItemText(*this, 902) + "|" +
                                DialogItemText(*this, 903));
            Advance();
        }
        // Both ways of closing are tried while the steps run; the model must afterwards be open
        // and not cancelled.
        PressDialogKey(*this, 0, VK_ESCAPE);
        SendMessage(WM_CLOSE);
        stillOpenAfterEsc = Model().open && !Model().cancelled;
        return answer;
    }
};

TEST_F(InstallerFormsTest, TheStepDialogRunsItsStepsOnceFromStartAndCannotBeStoppedHalfWay) {
    CThreeSteps dialog;
    std::string marksBefore;
    AnswerNextDialog(kStepsId, [&](CDialog& d) {
        marksBefore = DialogItemText(d, 901) + DialogItemText(d, 902) + DialogItemText(d, 903) + DialogItemText(d, 910);
        PressDialogButton(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.ran);
    EXPECT_EQ(marksBefore, "") << "the marks and the status line start empty";
    EXPECT_FALSE(dialog.buttonsEnabled);
    const std::string m = CStepProgressDialog::kRunningMark;
    // Each mark replaces the one before: after step 2 the three texts join to "|" + m + "|", with
    // the first empty again.
    EXPECT_EQ(dialog.marksSeen, (std::vector<std::string>{m + "||", "|" + m + "|", "||" + m}));
    EXPECT_TRUE(dialog.stillOpenAfterEsc);
    // Three advances on a range of 2: full, not past it.
    EXPECT_EQ(dialog.Model().pos, 2);
    // No step stays marked once the run is over.
    EXPECT_EQ(dialog.MarkedStep(), 0);
}

TEST_F(InstallerFormsTest, StopBeforeTheStartEndsTheDialogWithoutRunningTheSteps) {
    // A fresh dialog for each way out, Esc and the Stop button, which must leave the same state.
    for (const bool byKey : {false, true}) {
        CThreeSteps dialog;
        AnswerNextDialog(kStepsId, [byKey](CDialog& d) {
            if (byKey) {
                PressDialogKey(d, 0, VK_ESCAPE);
            } else {
                PressDialogButton(d, IDCANCEL);
            }
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << byKey;
        EXPECT_FALSE(dialog.ran) << byKey;
        EXPECT_TRUE(dialog.Model().cancelled) << byKey;
        EXPECT_FALSE(dialog.Started()) << byKey;
    }
}

TEST_F(InstallerFormsTest, TheStatusLineIsCutOnACharacterBoundary) {
    CThreeSteps dialog;
    // 60 two-byte characters: 99 bytes would split the fiftieth.
    std::string wide;
    for (int i = 0; i < 60; ++i) wide += "部";
    dialog.ShowStatus(wide.c_str());
    // 49 whole characters of two bytes make 98.
    EXPECT_EQ(dialog.Model().fileName.size(), 98u);
    // The second argument limits the text to its first five bytes.
    dialog.ShowStatus("korvo.pdf", 5);
    EXPECT_EQ(dialog.Model().fileName, "korvo");
    // The bar's range is a 16-bit value.
    dialog.SetRange(70000);
    // 70000 - 65536 = 4464.
    EXPECT_EQ(dialog.Model().range, 4464);
}

}  // namespace
