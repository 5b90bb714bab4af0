// The stretch-amount dialog: the value a command would apply, shown with
// the dialogs' decimals, confirmed or retyped.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PeerLink/PeerLink.h"
#include "app_dialog_fixture.h"
#include "navigate/navigate.h"
#include "shared/stretch_amount_dlg.h"

namespace {

// Opens the real dialog modally and checks the text it shows, the code it returns and the amount
// it leaves. Each case queues a callback with AnswerNextDialog before DoModal, because DoModal
// does not return until the callback has pressed a button or key. The fixture fixes the shared
// decimals setting at 3 for the length of a test, so 12.3456 is shown as "12.346". A second test
// opens the dialog over a guide message.
class StretchAmountDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        // prt_pos is static and outlives the test, so its value is kept here and put back in
        // TearDown.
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

// The expected amounts are exact: 12.346f widened to double is not the double 12.346, so a plain
// literal would fail EXPECT_EQ.
double Widened(float f) { return static_cast<double>(f); }

TEST_F(StretchAmountDlgTest, ReturnsWhatTheFieldShowsOrTheLastNumberTyped) {
    enum How { kOk, kEnter, kCancel, kEscape };
    const struct {
        const char* typed;  // null: nothing typed
        How how;
        double amount;      // after IDOK; the caller's 12.3456 after a cancel
    } cases[] = {
        {nullptr, kOk, Widened(12.346f)},     // the shown "12.346", not the caller's 12.3456
        {nullptr, kEnter, Widened(12.346f)},
        {"0.1", kOk, Widened(0.1f)},          // through single precision
        {"12.5mm", kOk, 12.5},                // a trailing non-number is left
        {"-4", kOk, -4},                      // the dialog checks no sign: its caller does
        {"0", kOk, 0},
        {"", kOk, Widened(12.346f)},          // no number: the last one stays
        {"abc", kOk, Widened(12.346f)},
        {"inf", kOk, Widened(12.346f)},
        {"nan", kOk, Widened(12.346f)},
        {"1e60", kOk, Widened(12.346f)},      // beyond single precision
        {"99", kCancel, 12.3456},
        {"99", kEscape, 12.3456},
    };
    for (const auto& c : cases) {
        const std::string label = c.typed != nullptr ? c.typed : "(nothing)";
        CStretchAmountDlg dialog;
        dialog.amount = 12.3456;
        // Filled inside the callback, while the dialog's controls still exist, and compared once
        // DoModal has returned.
        std::string shown;
        AnswerNextDialog(kStretchAmountTemplate, [&](CDialog& d) {
            shown = DialogItemText(d, CStretchAmountDlg::kAmountEdit);
            if (c.typed != nullptr) {
                EXPECT_TRUE(SetDialogEditText(d, CStretchAmountDlg::kAmountEdit, c.typed));
            }
            switch (c.how) {
                case kOk: PressDialogButton(d, IDOK); break;
                case kEnter: PressDialogKey(d, CStretchAmountDlg::kAmountEdit, VK_RETURN); break;
                case kCancel: PressDialogButton(d, IDCANCEL); break;
                case kEscape: PressDialogKey(d, CStretchAmountDlg::kAmountEdit, VK_ESCAPE); break;
            }
        });
        const bool confirmed = c.how == kOk || c.how == kEnter;
        EXPECT_EQ(dialog.DoModal(), confirmed ? IDOK : IDCANCEL) << label;
        EXPECT_EQ(shown, "12.346") << label;
        if (confirmed) {
            EXPECT_EQ(dialog.amount, c.amount) << label;
        }
    }
}

TEST_F(StretchAmountDlgTest, OpeningTakesTheGuideMessageAway) {
    CWnd view;
    // IsWindowVisible also answers false for a window whose parent is hidden, so the view is
    // created visible; otherwise the last check could pass for the wrong reason.
    ASSERT_TRUE(view.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0));
    ASSERT_EQ(CNavigate::Create(&view, 1), 1);
    MSG_NAVI navi{};
    navi.x = 50;
    navi.y = 60;
    std::strcpy(navi.text, "端点");
    ASSERT_EQ(CNavigate::PrtMessage(&navi), 1);
    AnswerNextDialog(kStretchAmountTemplate, [](CDialog& d) { PressDialogButton(d, IDOK); });
    CStretchAmountDlg().DoModal();
    EXPECT_FALSE(CWnd::FromHandle(CNavigate::MessageWindow())->IsWindowVisible());
    view.DestroyWindow();
}

}  // namespace
