// The shared input dialogs of the dragging commands: rotation angle, drag
// base point and offset values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "PeerLink/PeerLink.h"
#include "app_dialog_fixture.h"
#include "shared/drag_base_dlg.h"
#include "shared/drag_questions.h"
#include "shared/offset_value_dlg.h"
#include "shared/rotate_angle_dlg.h"
#include "navigate/navigate.h"

namespace {

// Real modal dialogs are driven from callbacks. DoModal returns only once the dialog has closed,
// so a test first queues a callback with AnswerNextDialog under the dialog's template; the
// callback reads fields and presses keys or buttons while the dialog is up, and the test checks
// results afterwards. The decimals written into the edit fields follow the static
// CPeerLink::prt_pos, which is set to 3 for each test and then put back, so that expected texts
// such as 30.250 do not depend on what ran before.
class SharedInputDialogTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        decimals_ = CPeerLink::prt_pos;
        CPeerLink::prt_pos = 3;
    }
    void TearDown() override {
        CPeerLink::prt_pos = decimals_;
        AppDialogTest::TearDown();
    }

private:
    int decimals_ = 0;
};

// Typed values pass through single precision, and the expected double has to show it: 0.1f widens
// to about 0.1000000015, not 0.1. The values 30.25, 12.5 and -45 are exact in both.
double Widened(float f) { return static_cast<double>(f); }

TEST_F(SharedInputDialogTest, AngleKeepsTheLastTextThatParsed) {
    const struct {
        const char* typed;  // null: nothing typed
        bool ok;
        double angle;
    } cases[] = {
        {"12.5abc", true, 12.5},
        {"", true, Widened(30.25f)},      // the initial value, as it parsed
        {"abc", true, Widened(30.25f)},
        {"0.1", true, Widened(0.1f)},     // the single-precision neighbour
        {"-45", true, -45},
        {"inf", true, Widened(30.25f)},   // no finite number: kept
        {"nan", true, Widened(30.25f)},
        {"1e60", true, Widened(30.25f)},
        {"99", false, 30.25},             // Cancel: the caller's value stays
    };
    // 1e60 is kept out because it lies beyond the largest single-precision value, about 3.4e38.
    // What stays in such cases is the value parsed from the text the field opened with.
    for (const auto& c : cases) {
        CRotateAngleDlg dialog;
        dialog.angle = 30.25;
        std::string shown;
        AnswerNextDialog(kRotateAngleTemplate, [&](CDialog& d) {
            shown = DialogItemText(d, CRotateAngleDlg::kAngleEdit);
            if (c.typed != nullptr) {
                EXPECT_TRUE(SetDialogEditText(d, CRotateAngleDlg::kAngleEdit, c.typed));
            }
            PressDialogButton(d, c.ok ? IDOK : IDCANCEL);
        });
        const int result = dialog.DoModal();
        EXPECT_EQ(result, c.ok ? IDOK : IDCANCEL) << c.typed;
        EXPECT_EQ(shown, "30.250") << "written with the dialogs' decimals";
        if (c.ok) {
            EXPECT_EQ(dialog.angle, c.angle) << c.typed;
        }
    }
}

TEST_F(SharedInputDialogTest, OffsetReadsBothFieldsAndOpensAtTheCursor) {
    COffsetValueDlg dialog;
    dialog.x = 100;
    dialog.y = -2.5;
    std::string x, y;
    AnswerNextDialog(kOffsetValueTemplate, [&](CDialog& d) {
        x = DialogItemText(d, COffsetValueDlg::kXEdit);
        y = DialogItemText(d, COffsetValueDlg::kYEdit);
        // A leading number is enough, so 7.5mm gives 7.5, while x holds no number and leaves y at
        // -2.5.
        EXPECT_TRUE(SetDialogEditText(d, COffsetValueDlg::kXEdit, "7.5mm"));
        EXPECT_TRUE(SetDialogEditText(d, COffsetValueDlg::kYEdit, "x"));
        PressDialogKey(d, COffsetValueDlg::kYEdit, VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(x, "100.000");
    EXPECT_EQ(y, "-2.500");
    EXPECT_EQ(dialog.x, 7.5);
    EXPECT_EQ(dialog.y, -2.5);
}

TEST_F(SharedInputDialogTest, DialogsOpenWhereTheirCallersLookForThem) {
    CWnd screen;
    ASSERT_TRUE(screen.CreateEx(0, nullptr, "screen", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1200, 900}, nullptr, 0));
    // The move is only posted here, so it has to be pumped through before the cursor is read and
    // the dialogs open.
    PostMouseInput(screen.GetSafeHwnd(), WM_MOUSEMOVE, 0, POINT{600, 400});
    Pump();
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    const auto centre = [](const CDialog& d) {
        RECT r;
        d.GetWindowRect(&r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    POINT offsetCentre{}, baseCentre{};
    AnswerNextDialog(kOffsetValueTemplate, [&](CDialog& d) { offsetCentre = centre(d); });
    AnswerNextDialog(kDragBaseTemplate, [&](CDialog& d) { baseCentre = centre(d); });
    COffsetValueDlg offset;
    offset.DoModal();
    CDragBaseDlg base;
    base.DoModal();
    for (POINT p : {offsetCentre, baseCentre}) {
        EXPECT_NEAR(p.x, cursor.x, 2);
        EXPECT_NEAR(p.y, cursor.y, 2);
    }
    screen.DestroyWindow();
}

TEST_F(SharedInputDialogTest, BasePointEndsAtTheFirstRealClickWithItsCode) {
    // The first click notification after opening is swallowed; the next
    // click decides.
    for (int button = CDragBaseDlg::kFirstButton; button <= CDragBaseDlg::kLastButton; ++button) {
        CDragBaseDlg dialog;
        bool stillOpenAfterFirst = false;
        AnswerNextDialog(kDragBaseTemplate, [&](CDialog& d) {
            PressDialogButton(d, button);
            // Taken between the two presses, since the second one ends the dialog.
            stillOpenAfterFirst = d.IsWindowVisible() != FALSE;
            PressDialogButton(d, button);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // The codes run on from 956 in button order: the first button gives 956, the fifth 960.
        EXPECT_EQ(dialog.base, 956 + button - CDragBaseDlg::kFirstButton);
        EXPECT_TRUE(stillOpenAfterFirst) << "the first notification is no choice";
    }
    // Enter chooses the button with the focus, and never ends the dialog
    // with IDOK without a choice.
    CDragBaseDlg entered;
    AnswerNextDialog(kDragBaseTemplate, [](CDialog& d) {
        PressDialogKey(d, 0, VK_RETURN);
        EXPECT_TRUE(d.IsWindowVisible());
        // The result 960 = 956 + 4 makes control 235 the fifth button. The Enter before it, sent
        // with id 0, chose nothing and left the dialog open.
        PressDialogKey(d, 235, VK_RETURN);
    });
    EXPECT_EQ(entered.DoModal(), IDOK);
    EXPECT_EQ(entered.base, 960);
    CDragBaseDlg cancelled;
    // Set beforehand so that the check after Escape can tell a kept value from a cleared one.
    cancelled.base = 960;
    AnswerNextDialog(kDragBaseTemplate, [](CDialog& d) { PressDialogKey(d, 0, VK_ESCAPE); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.base, 960);
}

// The question as the commands ask it: the button chosen as its grid cell,
// 0 at the top left to 8 at the bottom right; a cancel leaves the cell.
TEST_F(SharedInputDialogTest, TheDragBaseQuestionAnswersTheGridCell) {
    for (int button = CDragBaseDlg::kFirstButton; button <= CDragBaseDlg::kLastButton; ++button) {
        AnswerNextDialog(kDragBaseTemplate, [button](CDialog& d) {
            PressDialogButton(d, button);
            PressDialogButton(d, button);
        });
        // -1 is no cell, so an answer of true that leaves the cell unwritten is caught.
        int cell = -1;
        EXPECT_TRUE(AskDragBaseCell(&cell));
        // Callers get the cell and not the dialog's code: the fifth button is 960 in the dialog
        // and 4 here.
        EXPECT_EQ(cell, button - CDragBaseDlg::kFirstButton);
    }
    AnswerNextDialog(kDragBaseTemplate, [](CDialog& d) { PressDialogKey(d, 0, VK_ESCAPE); });
    int cell = 7;
    EXPECT_FALSE(AskDragBaseCell(&cell));
    EXPECT_EQ(cell, 7);
}

// Each dialog takes the command's guide message off the screen as it goes.
TEST_F(SharedInputDialogTest, EachDialogTakesTheGuideMessageAway) {
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0));
    ASSERT_EQ(CNavigate::Create(&view, 1), 1);
    const std::function<void()> runs[] = {
        [] { CRotateAngleDlg().DoModal(); },
        [] { CDragBaseDlg().DoModal(); },
        [] { COffsetValueDlg().DoModal(); },
    };
    const UINT templates[] = {kRotateAngleTemplate, kDragBaseTemplate, kOffsetValueTemplate};
    // All three answers are queued up front, one per template. Each is Escape, so the message has
    // to go even when the dialog is cancelled.
    for (UINT id : templates) AnswerNextDialog(id, [](CDialog& d) { PressDialogKey(d, 0, VK_ESCAPE); });
    for (const auto& run : runs) {
        MSG_NAVI navi{};
        navi.x = 50;
        navi.y = 60;
        std::strcpy(navi.text, "端点");
        ASSERT_EQ(CNavigate::PrtMessage(&navi), 1);
        // The message is shown again for each dialog and checked first; otherwise one that never
        // appeared would pass the check after run().
        ASSERT_TRUE(CWnd::FromHandle(CNavigate::MessageWindow())->IsWindowVisible());
        run();
        EXPECT_FALSE(CWnd::FromHandle(CNavigate::MessageWindow())->IsWindowVisible());
    }
    view.DestroyWindow();
}

}  // namespace
