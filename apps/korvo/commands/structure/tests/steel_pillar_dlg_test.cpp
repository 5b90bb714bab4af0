// Dialog 326 offscreen: the decide refused for a kind whose main dimensions
// are not all above 0 (the preset written all the same), the record and
// flag it hands on, the section list and its pick with one decimal, the
// kind change with and without a preset, the auto-offset switch, the
// record of a picked pillar shown with its own dimensions, and cancel and
// the close box ending the command alike.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "platform/controls.h"
#include "structure/steel_lists.h"
#include "structure/steel_pillar_dlg.h"

namespace {

using namespace steel_lists;

// A record as the module gets it: the fields copied, DDE_BUF is packed.
struct Sent {
    int length, command, code, kind;
    B_STEEL record;
    int32_t auto_offset;
};

// Runs the real dialog without a screen, with a recorder in the module's place. Presets and
// section lists are files in the home folder, so they are deleted before and after each test; one
// left behind would change the values a kind starts with.
class SteelPillarDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        for (int kind = 0; kind < kSectionKinds; ++kind) {
            std::remove(HomePresetFile(kind).c_str());
            std::remove(ListFile(HomeDataFolder(), kind).c_str());
        }
        // The recorder copies every message out during the call, so a test can read it later, and
        // answers 1 as a module that accepts it.
        dlg.SetDelivery([this](DDE_BUF* r) {
            Sent s{r->length, r->command, r->code, r->kind, B_STEEL{}, 0};
            // A cancel is just the 16-byte header. The payload is read only when the length covers
            // the record and the flag; for shorter messages those two fields stay zero.
            if (r->length >= 16 + static_cast<int>(sizeof(B_STEEL)) + 4) {
                std::memcpy(&s.record, r->payload, sizeof s.record);
                std::memcpy(&s.auto_offset, r->payload + sizeof s.record, 4);
            }
            sent.push_back(s);
            return 1;
        });
    }
    void TearDown() override {
        dlg.DestroyWindow();
        for (int kind = 0; kind < kSectionKinds; ++kind) {
            std::remove(HomePresetFile(kind).c_str());
            std::remove(ListFile(HomeDataFolder(), kind).c_str());
        }
        // The hook captures this object, so it is removed before the test is destroyed.
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }

    void Show() {
        dlg.Open();
        ASSERT_EQ(dlg.ShowFor(635), 1);
        ASSERT_TRUE(dlg.IsWindowVisible());
    }
    void Type(int id, const char* text) { ASSERT_TRUE(SetDialogEditText(dlg, id, text)) << id; }
    void Choose(int combo, int index) {
        auto* box = dynamic_cast<CComboBox*>(dlg.GetDlgItem(combo));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->SetCurSel(index), CB_ERR);
        // In Windows, setting a combo's selection from code sends no CBN_SELCHANGE, so the handler
        // is called by hand as if the user had chosen the entry.
        dlg.OnCommand(MAKEWPARAM(combo, CBN_SELCHANGE), 0);
    }
    // The six dimension edits typed in order.
    void TypeDimensions(const std::vector<const char*>& texts) {
        for (size_t k = 0; k < texts.size(); ++k) Type(CSteelPillarDlg::kDimensionFields[k], texts[k]);
    }
    static bool ReadBack(int kind, double values[kSectionValues]) {
        // Filled with -1 first, so a value the read does not set cannot pass for a stored 0.
        for (int k = 0; k < kSectionValues; ++k) values[k] = -1;
        return ReadPreset(HomePresetFile(kind), values);
    }
    // Writes the list format the dialog reads: a 32-bit count, then a fixed run of kSectionValues
    // doubles per entry. Shorter entries are filled with zeros; a longer one would overrun the
    // buffer.
    static void WriteList(int kind, const std::vector<std::vector<double>>& records) {
        FILE* f = std::fopen(ListFile(HomeDataFolder(), kind).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const int32_t count = static_cast<int32_t>(records.size());
        std::fwrite(&count, sizeof count, 1, f);
        for (const std::vector<double>& r : records) {
            double v[kSectionValues] = {};
            for (size_t i = 0; i < r.size(); ++i) v[i] = r[i];
            std::fwrite(v, sizeof v, 1, f);
        }
        std::fclose(f);
    }

    CSteelPillarDlg dlg;
    std::vector<Sent> sent;
    int beeps = 0;
};

// Which dimensions must be above 0 depends on the kind. An H-section may have no fillet and a
// channel may have both at 0, but the box needs its r and the lipped channel its C. One refused
// decide gives one beep, no message and a dialog that stays open.
TEST_F(SteelPillarDlgTest, DecideSendsOnlyWhenTheKindsMainDimensionsAreAboveZero) {
    const struct {
        const char* what;
        int kind;
        std::vector<const char*> dims;
        bool sent;
    } cases[] = {
        {"H with t2 0", 0, {"300", "150", "6.5", "0", "13"}, false},
        {"H without fillet", 0, {"300", "150", "6.5", "9", "0"}, true},
        {"box with r 0", 1, {"100", "100", "0", "6"}, false},
        {"pipe: D and t alone", 2, {"60", "5"}, true},
        {"channel without fillets", 3, {"150", "75", "6.5", "10", "0", "0"}, true},
        {"lipped channel with C 0", 4, {"100", "50", "0", "2.3"}, false},
        {"lipped channel", 4, {"100", "50", "20", "2.3"}, true},
        {"angle with t 0", 5, {"90", "75", "0", "8", "6"}, false},
    };
    Show();
    for (const auto& c : cases) {
        sent.clear();
        const int before = beeps;
        Choose(CSteelPillarDlg::kKindCombo, c.kind);
        ASSERT_EQ(dlg.Kind(), c.kind) << c.what;
        // Choosing the kind may load a preset, for instance the one the refused lipped channel has
        // just written. Typing comes after the choice so that the case's own values win.
        TypeDimensions(c.dims);
        ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide)) << c.what;
        EXPECT_EQ(sent.size(), c.sent ? 1u : 0u) << c.what;
        EXPECT_EQ(beeps, before + (c.sent ? 0 : 1)) << c.what;
        EXPECT_EQ(dlg.IsWindowVisible(), !c.sent) << c.what;
        // The preset keeps what was decided, refused or not.
        double preset[kSectionValues];
        ASSERT_TRUE(ReadBack(c.kind, preset)) << c.what;
        for (size_t k = 0; k < c.dims.size(); ++k) {
            EXPECT_NEAR(preset[k], std::atof(c.dims[k]), 1e-5) << c.what << " value " << k;
        }
        // An accepted decide hides the dialog, so it is shown again for the next case; after a
        // refusal it is still open.
        if (!dlg.IsWindowVisible()) {
            ASSERT_EQ(dlg.ShowFor(635), 1);
        }
    }
}

TEST_F(SteelPillarDlgTest, TheRecordCarriesTheDimensionsOffsetsAndFlagUnderTheCreateCommand) {
    Show();
    TypeDimensions({"60", "5", "7", "8"});
    // The pipe has no preset: the values typed for the H-section stay, and
    // its disabled edits are neither tested nor cleared: their values go.
    Choose(CSteelPillarDlg::kKindCombo, 2);
    EXPECT_FALSE(DialogItemEnabled(dlg, CSteelPillarDlg::kDimensionFields[2]));
    EXPECT_FALSE(DialogItemEnabled(dlg, CSteelPillarDlg::kOffsetFields[0])) << "offsets left to the module";
    // The automatic box is on at first, which is why the offset edits are disabled. Pressing it
    // enables them and makes the flag in the message 0.
    ASSERT_TRUE(PressDialogButton(dlg, CSteelPillarDlg::kAutoBox));
    EXPECT_TRUE(DialogItemEnabled(dlg, CSteelPillarDlg::kOffsetFields[0]));
    Type(CSteelPillarDlg::kOffsetFields[0], "12.5");
    Type(CSteelPillarDlg::kOffsetFields[1], "abc");  // keeps its own value, 0
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    ASSERT_EQ(sent.size(), 1u);
    const Sent& s = sent[0];
    // The length counts the 16-byte header, the record and the four bytes of the flag.
    EXPECT_EQ(s.length, 197);
    EXPECT_EQ(s.command, 635);
    EXPECT_EQ(s.code, 902);
    EXPECT_EQ(s.kind, 6);
    EXPECT_EQ(s.record.kind, 2);
    EXPECT_DOUBLE_EQ(+s.record.sizes[0], 60);
    EXPECT_DOUBLE_EQ(+s.record.sizes[1], 5);
    EXPECT_DOUBLE_EQ(+s.record.sizes[2], 7);
    EXPECT_DOUBLE_EQ(+s.record.sizes[3], 8);
    EXPECT_DOUBLE_EQ(+s.record.offset_x, 12.5);
    EXPECT_DOUBLE_EQ(+s.record.offset_y, 0);
    EXPECT_EQ(s.auto_offset, 0);

    // Cancel and the close box both end the command and hide the dialog.
    for (int how = 0; how < 2; ++how) {
        // The decide above hid the dialog, and so does each way of closing it, so every round
        // shows it again. Both ways must send the same bare header with code 323 under command
        // 635.
        sent.clear();
        ASSERT_EQ(dlg.ShowFor(635), 1);
        if (how == 0) {
            ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
        } else {
            dlg.SendMessage(WM_CLOSE);
        }
        ASSERT_EQ(sent.size(), 1u) << how;
        EXPECT_EQ(sent[0].code, 323) << how;
        EXPECT_EQ(sent[0].length, 16) << how;
        EXPECT_EQ(sent[0].command, 635) << how;
        EXPECT_FALSE(dlg.IsWindowVisible()) << how;
    }
}

TEST_F(SteelPillarDlgTest, APickedSectionSetsAllTenValuesShownWithOneDecimal) {
    // The second entry is chosen to show rounding and loss: 200.25 has two decimals, and its tenth
    // value is 7 although an H-section has only five dimensions.
    WriteList(0, {{300, 150, 6.5, 9, 13}, {200.25, 100, 5.5, 8, 0, 0, 0, 0, 0, 7}});
    Show();
    auto* list = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CSteelPillarDlg::kSectionCombo));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(DialogItemText(dlg, CSteelPillarDlg::kHeading), "H, B, t1, t2, r");
    EXPECT_EQ(DialogItemText(dlg, CSteelPillarDlg::kDimensionNames[3]), "t2");
    EXPECT_EQ(DialogItemText(dlg, CSteelPillarDlg::kDimensionNames[5]), "");
    EXPECT_FALSE(DialogItemEnabled(dlg, CSteelPillarDlg::kDimensionFields[5]));

    // Every H dimension is set to 1 first, so a value the pick fails to replace would show.
    TypeDimensions({"1", "1", "1", "1", "1"});
    Choose(CSteelPillarDlg::kSectionCombo, 1);
    const B_STEEL r = dlg.Record();
    // The pick takes its values from the entry's text, not from the file. 200.25 is listed as
    // 200.3 and read back as 200.3, and the 7 in tenth place is not in the text, so it comes back
    // as 0.
    EXPECT_NEAR(+r.sizes[0], 200.3, 1e-4) << "the list text keeps one decimal";
    EXPECT_DOUBLE_EQ(+r.sizes[2], 5.5);
    EXPECT_DOUBLE_EQ(+r.sizes[5], 0) << "the values the entry does not give are 0";
    EXPECT_DOUBLE_EQ(+r.sizes[9], 0);
    EXPECT_EQ(DialogItemText(dlg, CSteelPillarDlg::kDimensionFields[0]), "200.3");
    EXPECT_EQ(DialogItemText(dlg, CSteelPillarDlg::kDimensionFields[2]), "5.5");
}

TEST_F(SteelPillarDlgTest, AKindWithoutAPresetKeepsTheTypedValuesAndOneWithAPresetShowsIt) {
    // Only four values are given and the rest are 0. The fifth has to replace the 13 typed for the
    // H-section, which shows that a preset sets the whole row and not just the dimensions its kind
    // uses.
    const double box[kSectionValues] = {125, 75, 9, 4.5};
    ASSERT_TRUE(WritePreset(HomePresetFile(1), box));
    Show();
    TypeDimensions({"300", "150", "6.5", "9", "13"});
    // Without a preset file there is nothing to load, so even the fifth value, which a pipe does
    // not use, is carried along in the record.
    Choose(CSteelPillarDlg::kKindCombo, 2);  // no pipe preset
    EXPECT_DOUBLE_EQ(+dlg.Record().sizes[0], 300);
    EXPECT_DOUBLE_EQ(+dlg.Record().sizes[4], 13);
    Choose(CSteelPillarDlg::kKindCombo, 1);
    EXPECT_DOUBLE_EQ(+dlg.Record().sizes[0], 125);
    EXPECT_DOUBLE_EQ(+dlg.Record().sizes[3], 4.5);
    EXPECT_DOUBLE_EQ(+dlg.Record().sizes[4], 0);
    EXPECT_EQ(DialogItemText(dlg, CSteelPillarDlg::kDimensionNames[2]), "r");
}

TEST_F(SteelPillarDlgTest, APickedPillarIsShownWithItsOwnDimensionsNotThePreset) {
    // The preset differs from the pillar's own sizes in every dimension, so a dialog that loaded
    // it by mistake would show 400 instead of 250.
    const double preset[kSectionValues] = {400, 200, 8, 13, 16};
    ASSERT_TRUE(WritePreset(HomePresetFile(0), preset));
    B_STEEL picked{};
    picked.kind = 0;
    const double own[5] = {250, 125, 6, 9, 12};
    for (int k = 0; k < 5; ++k) picked.sizes[k] = own[k];
    // Fields that the dimension edits do not show. The dialog has to keep them from the loaded
    // record and send them back with the decide, or a changed pillar would lose its place, turn
    // and text.
    picked.position = DPT{10, 20};
    picked.angle = 0.5;
    picked.offset_x = 62.5;
    std::strcpy(picked.text, "C1");
    // Neither Open nor ShowFor is called first: loading a record has to bring up the dialog by
    // itself.
    ASSERT_EQ(dlg.LoadRecord(picked), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_DOUBLE_EQ(std::atof(DialogItemText(dlg, CSteelPillarDlg::kDimensionFields[0]).c_str()), 250);
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    ASSERT_EQ(sent.size(), 1u);
    const B_STEEL& r = sent[0].record;
    EXPECT_DOUBLE_EQ(+r.sizes[0], 250);
    EXPECT_DOUBLE_EQ(+r.sizes[4], 12);
    EXPECT_DOUBLE_EQ(+r.position.x, 10);
    EXPECT_DOUBLE_EQ(+r.angle, 0.5);
    EXPECT_STREQ(r.text, "C1") << "the carried fields travel unchanged";
}

}  // namespace
