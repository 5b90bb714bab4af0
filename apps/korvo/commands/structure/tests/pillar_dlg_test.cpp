// Dialog 323 offscreen: its defaults, the kind and shape lists with what
// they enable and relabel, the automatic offsets, the decide refused for a
// size not above 0, the record it hands the pillar module (622 whatever
// command shows it, the finish 0 for the wooden kinds), a taken pillar
// shown with its own values, and the cancel buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "platform/controls.h"
#include "structure/pillar_dlg.h"

namespace {

// Holds one delivered message, copied out field by field so a test can look at it after the
// delivery callback has returned. The four header values are filled for each message; batch,
// shape, automatic and the record stay zero when the message is too short to carry a payload.
struct Sent {
    int length, command, code, kind;
    int32_t batch = 0, shape = 0, automatic = 0;
    B_PILLAR record{};
};

class PillarDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        dlg.SetDelivery([this](DDE_BUF* r) {
            Sent s{r->length, r->command, r->code, r->kind};
            // The length counts the 16 bytes ahead of the payload. A cancel arrives with a length
            // of exactly 16, so it skips this block and nothing is read past its end.
            if (s.length >= 16 + CPillarCommand::kPayloadBytes) {
                int32_t head[3];
                // The payload starts with three 32-bit integers and the record follows at byte 12.
                // Copying with memcpy avoids relying on the alignment of the raw bytes.
                std::memcpy(head, r->payload, sizeof head);
                s.batch = head[0], s.shape = head[1], s.automatic = head[2];
                std::memcpy(&s.record, r->payload + sizeof head, sizeof s.record);
            }
            sent.push_back(s);
            return 1;
        });
        // Open has to succeed before the dialog can be shown, and each test body then starts with
        // a visible dialog in its creating state. A fatal failure here makes gtest skip the body
        // but still run TearDown, which is why that asks Made() first.
        ASSERT_EQ(dlg.Open(), 1);
        ASSERT_EQ(dlg.ShowForCreate(), 1);
    }
    void TearDown() override {
        if (dlg.Made()) dlg.DestroyWindow();
        // The hook captures this fixture but is set through a free function, so it has to be
        // cleared before the fixture goes away; otherwise a later beep would count into a dead
        // object.
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }
    // Selects an item as a user would. SetCurSel alone raises no CBN_SELCHANGE, so the
    // notification is sent by hand; without it the dialog would not relabel or enable anything.
    // The ASSERT leaves only this helper, not the calling test.
    void Choose(int list_id, int item) {
        auto* list = dynamic_cast<CComboBox*>(dlg.GetDlgItem(list_id));
        ASSERT_NE(list, nullptr);
        list->SetCurSel(item);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(list_id, CBN_SELCHANGE), static_cast<LPARAM>(list->GetSafeHwnd()));
    }
    // Gives -2 when the control is missing or is no combo box, which keeps that apart from the -1
    // a combo box returns when nothing is selected.
    int Selected(int list_id) {
        auto* list = dynamic_cast<CComboBox*>(dlg.GetDlgItem(list_id));
        return list != nullptr ? list->GetCurSel() : -2;
    }
    // std::stod throws on an empty or non-numeric text, and gtest reports that as a failure of the
    // test.
    double Number(int id) { return std::stod(DialogItemText(dlg, id)); }

    CPillarDlg dlg;
    std::vector<Sent> sent;
    int beeps = 0;
};

TEST_F(PillarDlgTest, ANewDialogShowsSrcSquareAndItsSizes) {
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(Selected(CPillarDlg::kKindList), 0);
    EXPECT_EQ(Selected(CPillarDlg::kShapeList), 0);
    auto* kinds = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CPillarDlg::kKindList));
    ASSERT_EQ(kinds->GetCount(), 5);
    std::string text;
    kinds->GetLBText(2, text);
    EXPECT_EQ(text, "木造補助構造材");
    EXPECT_EQ(Number(CPillarDlg::kSizeX), 1000);
    EXPECT_EQ(Number(CPillarDlg::kSizeY), 1000);
    EXPECT_EQ(Number(CPillarDlg::kFinish), 20);
    EXPECT_EQ(Number(CPillarDlg::kOffsetX), 75);
    EXPECT_EQ(Number(CPillarDlg::kOffsetY), 75);
    EXPECT_FALSE(DialogItemEnabled(dlg, CPillarDlg::kOffsetX));
    EXPECT_FALSE(DialogItemEnabled(dlg, CPillarDlg::kOffsetY));
    EXPECT_TRUE(DialogItemEnabled(dlg, CPillarDlg::kFinish));
    EXPECT_EQ(dlg.IsDlgButtonChecked(CPillarDlg::kAutoOffset), BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(CPillarDlg::kBatch), BST_UNCHECKED);
    EXPECT_EQ(DialogItemText(dlg, CPillarDlg::kSizeLabel), "サイズ");
}

TEST_F(PillarDlgTest, TheKindDecidesTheFinishItSends) {
    struct Case {
        int item;
        const char* kind;
        bool finish;
    };
    const Case cases[] = {{0, "SRC", true},          {1, "木造構造材", false}, {2, "木造補助構造材", false},
                          {3, "木造化粧材", false},  {4, "その他", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A successful decide hides the dialog, so each round has to show it again. The last case
        // expects 20 right after three wooden kinds that sent 0, so that 0 must not carry over
        // into the next pillar.
        ASSERT_EQ(dlg.ShowForCreate(), 1);
        Choose(CPillarDlg::kKindList, c.item);
        EXPECT_EQ(DialogItemEnabled(dlg, CPillarDlg::kFinish), c.finish);
        sent.clear();
        ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].length, 148);
        EXPECT_EQ(sent[0].command, 622);
        EXPECT_EQ(sent[0].code, 902);
        EXPECT_EQ(sent[0].kind, 6);
        EXPECT_STREQ(sent[0].record.material, c.kind);
        // The unary plus yields a temporary number. EXPECT_EQ takes its arguments by reference,
        // and this keeps it from binding to the record's own member.
        EXPECT_EQ(+sent[0].record.finish, c.finish ? 20.0 : 0.0);
        EXPECT_FALSE(dlg.IsWindowVisible());
    }
}

TEST_F(PillarDlgTest, ARoundShapeTakesARadiusOnlyAndARadiusOfZeroIsRefused) {
    Choose(CPillarDlg::kShapeList, 1);
    EXPECT_FALSE(DialogItemEnabled(dlg, CPillarDlg::kSizeY));
    EXPECT_EQ(DialogItemText(dlg, CPillarDlg::kSizeLabel), "半径");
    EXPECT_EQ(DialogItemText(dlg, CPillarDlg::kXLabel), "");
    EXPECT_EQ(DialogItemText(dlg, CPillarDlg::kYLabel), "");
    ASSERT_TRUE(SetDialogEditText(dlg, CPillarDlg::kSizeX, "0"));
    // The refusal beeps once, sends nothing and leaves the dialog open, so the test can correct
    // the radius and decide again without showing it anew.
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(dlg.IsWindowVisible());
    ASSERT_TRUE(SetDialogEditText(dlg, CPillarDlg::kSizeX, "300"));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    ASSERT_EQ(sent.size(), 1u);
    // The list position and the shape value differ: item 1 of the list goes out as shape 2.
    EXPECT_EQ(sent[0].shape, 2);
    EXPECT_EQ(+sent[0].record.size_x, 300);
    // The next start shows the square again.
    dlg.Open();
    ASSERT_EQ(dlg.ShowForCreate(), 1);
    EXPECT_EQ(Selected(CPillarDlg::kShapeList), 0);
    EXPECT_EQ(DialogItemText(dlg, CPillarDlg::kSizeLabel), "サイズ");
    EXPECT_TRUE(DialogItemEnabled(dlg, CPillarDlg::kSizeY));
}

TEST_F(PillarDlgTest, ASquareNeedsBothSizesAboveZero) {
    for (const char* y : {"0", "-1", "abc"}) {
        SCOPED_TRACE(y);
        // A valid number goes in first so that "abc" has a known value to fall back on: 1000 is
        // kept, the decide goes through and one message is sent, while "0" and "-1" are refused.
        ASSERT_TRUE(SetDialogEditText(dlg, CPillarDlg::kSizeY, "1000"));
        ASSERT_TRUE(SetDialogEditText(dlg, CPillarDlg::kSizeY, y));
        const bool refused = std::string(y) != "abc";  // a text that is no number keeps 1000
        beeps = 0;
        sent.clear();
        ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
        EXPECT_EQ(beeps, refused ? 1 : 0);
        EXPECT_EQ(sent.size(), refused ? 0u : 1u);
        ASSERT_EQ(dlg.ShowForCreate(), 1);
    }
}

TEST_F(PillarDlgTest, UncheckingTheAutomaticOffsetsSendsThemAsTyped) {
    // The box starts checked, so a single press clears it and unlocks both offset fields.
    ASSERT_TRUE(PressDialogButton(dlg, CPillarDlg::kAutoOffset));
    EXPECT_TRUE(DialogItemEnabled(dlg, CPillarDlg::kOffsetX));
    EXPECT_TRUE(DialogItemEnabled(dlg, CPillarDlg::kOffsetY));
    ASSERT_TRUE(SetDialogEditText(dlg, CPillarDlg::kOffsetX, "40"));
    ASSERT_TRUE(SetDialogEditText(dlg, CPillarDlg::kOffsetY, "60"));
    ASSERT_TRUE(PressDialogButton(dlg, CPillarDlg::kBatch));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].automatic, 0);
    EXPECT_EQ(sent[0].batch, 1);
    EXPECT_EQ(+sent[0].record.offset_x, 40);
    EXPECT_EQ(+sent[0].record.offset_y, 60);
}

TEST_F(PillarDlgTest, ATakenRoundPillarIsShownAsRoundAndSentBackUnchanged) {
    B_PILLAR taken{};
    std::strcpy(taken.material, "その他");
    taken.position = DPT{120, -40};
    taken.angle = 0.5;
    taken.size_x = taken.size_y = 250;
    taken.offset_x = taken.offset_y = 125;
    taken.finish = 15;
    // The first argument uses the same shape values as the sent message, so 2 selects list item 1.
    // The dialog now reports command 625, yet its decide still goes out as 622.
    ASSERT_EQ(dlg.ShowPillar(2, taken), 1);
    EXPECT_EQ(dlg.Command(), 625);
    EXPECT_EQ(Selected(CPillarDlg::kShapeList), 1);
    EXPECT_EQ(Selected(CPillarDlg::kKindList), 4);
    EXPECT_EQ(Number(CPillarDlg::kSizeX), 250);
    EXPECT_EQ(DialogItemText(dlg, CPillarDlg::kSizeLabel), "半径");
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, 622);
    EXPECT_EQ(sent[0].shape, 2);
    // The comparison covers every byte, so position and angle, which the test never edits, must
    // come back too, and the bytes behind the end of the material text must still be zero.
    EXPECT_EQ(std::memcmp(&sent[0].record, &taken, sizeof taken), 0);
}

TEST_F(PillarDlgTest, EnterDecidesAsTheButtonDoes) {
    ASSERT_TRUE(SetDialogEditText(dlg, CPillarDlg::kSizeX, "450"));
    PressDialogKey(dlg, CPillarDlg::kSizeX, VK_RETURN);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 902);
    EXPECT_EQ(+sent[0].record.size_x, 450);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(PillarDlgTest, CancelEscAndTheCloseBoxEndTheCommand) {
    // Each of the three ways hides the dialog, so it is shown again per round. Exactly one message
    // is expected, which would catch a path that reports the cancel twice.
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        ASSERT_EQ(dlg.ShowForCreate(), 1);
        sent.clear();
        if (how == 0) {
            ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
        }
        if (how == 1) PressDialogKey(dlg, 0, VK_ESCAPE);
        if (how == 2) dlg.SendMessage(WM_CLOSE, 0, 0);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].code, 323);
        EXPECT_EQ(sent[0].length, 16);
        EXPECT_FALSE(dlg.IsWindowVisible());
    }
}

}  // namespace
