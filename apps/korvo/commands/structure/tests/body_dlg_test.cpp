// Dialog 156 offscreen: its defaults, the finish width as typed (single
// precision, kept when the text gives no number, 0 and negative sent as
// they are), the kind list writing over the start of the name only, and
// what its decide and cancel hand the body module.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app_dialog_fixture.h"
#include "platform/controls.h"
#include "structure/body_command.h"
#include "structure/body_dlg.h"
#include "workset/workset.h"

namespace {

class BodyDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        CBodyCommand::body_cmd = CBodyCommand::kCreate;
        CBodyCommand::body_step = CBodyCommand::kCreateParameters;
        CBodyCommand::param = KUTAI_HEAD{};
        CWorkList::data.mode = CBodyCommand::kCreate;
    }
    void TearDown() override {
        if (dlg.Made()) dlg.DestroyWindow();
        SetMessageBeepHook(nullptr);
        CWorkList::data.mode = 0;
        AppDialogTest::TearDown();
    }
    void Choose(int item) {
        auto* list = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CBodyDlg::kKind));
        ASSERT_NE(list, nullptr);
        list->SetCurSel(item);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CBodyDlg::kKind, CBN_SELCHANGE),
                        static_cast<LPARAM>(list->GetSafeHwnd()));
    }

    CBodyDlg dlg;
    int beeps = 0;
};

TEST_F(BodyDlgTest, OpensWithSrcAndTwentyAndListsBothKinds) {
    ASSERT_EQ(dlg.ShowFor(CBodyCommand::kCreate), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(std::stod(DialogItemText(dlg, CBodyDlg::kFinish)), 20.0);
    auto* list = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CBodyDlg::kKind));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetCurSel(), 0);
    std::string text;
    list->GetLBText(1, text);
    EXPECT_EQ(text, "その他");
}

TEST_F(BodyDlgTest, TheFinishWidthIsTakenAsTyped) {
    const struct {
        const char* text;
        double finish;
    } cases[] = {
        {"12.3", static_cast<double>(12.3f)},  // single precision widened
        {"", 20.0},                            // the last number stays
        {"abc", 20.0},
        {"nan", 20.0},
        {"0", 0.0},
        {"-5", -5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dlg.finish = 20.0;
        ASSERT_EQ(dlg.ShowFor(CBodyCommand::kCreate), 1);
        ASSERT_TRUE(SetDialogEditText(dlg, CBodyDlg::kFinish, c.text));
        EXPECT_EQ(dlg.finish, c.finish);
        ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
        EXPECT_EQ(+CBodyCommand::param.finish, c.finish);
        EXPECT_EQ(CBodyCommand::body_step, CBodyCommand::kVertex);
        EXPECT_FALSE(dlg.IsWindowVisible());
        CBodyCommand::body_step = CBodyCommand::kCreateParameters;
    }
    EXPECT_EQ(beeps, 0);
}

TEST_F(BodyDlgTest, TheKindWritesOverTheStartOfTheNameOnly) {
    ASSERT_EQ(dlg.ShowFor(CBodyCommand::kCreate), 1);
    Choose(1);
    EXPECT_STREQ(dlg.kind, "その他");
    Choose(0);
    // "SRC" is shorter: the bytes behind its end keep the longer name's.
    EXPECT_STREQ(dlg.kind, "SRC");
    EXPECT_EQ(std::memcmp(dlg.kind + 4, "他", 3), 0);  // its last character and end
    Choose(1);
    PressDialogKey(dlg, CBodyDlg::kFinish, VK_RETURN);
    EXPECT_STREQ(CBodyCommand::param.kind, "その他");
    // Shown again, the dialog shows its own last values.
    ASSERT_EQ(dlg.ShowFor(CBodyCommand::kChange), 1);
    auto* list = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CBodyDlg::kKind));
    EXPECT_EQ(list->GetCurSel(), 1);
}

TEST_F(BodyDlgTest, CancelAndEscEndTheCommand) {
    for (UINT how : {0u, static_cast<UINT>(VK_ESCAPE)}) {
        SCOPED_TRACE(how);
        CWorkList::data.mode = CBodyCommand::kCreate;
        ASSERT_EQ(dlg.ShowFor(CBodyCommand::kCreate), 1);
        if (how == 0) {
            ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
        } else {
            PressDialogKey(dlg, CBodyDlg::kFinish, how);
        }
        EXPECT_EQ(CWorkList::data.mode, 0);
        EXPECT_FALSE(dlg.IsWindowVisible());
    }
}

}  // namespace
