// The dialogs of the tapped hole, shaft, bearing, V-pulley and welding
// symbol offscreen, handing their records to the real modules over the
// home's DATA: each kind's preset read at a start and a change of kind and
// written whole at the decide, the fields a kind reads, the counts and
// sizes refused as typed, and the welding dialog's Esc that only hides.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "machine/bearing_command_register.h"
#include "machine/bearing_dlg.h"
#include "machine/bearing_figures.h"
#include "machine/pulley_command_register.h"
#include "machine/pulley_dlg.h"
#include "machine/shaft_command_register.h"
#include "machine/shaft_dlg.h"
#include "machine/shaft_figures.h"
#include "machine/tapped_hole_command_register.h"
#include "machine/tapped_hole_dlg.h"
#include "machine/tests/part_dialog_fixture.h"
#include "machine/tests/preset_files.h"
#include "machine/weld_symbol_command_register.h"
#include "machine/weld_symbol_dlg.h"
#include "PeerLink/PeerLink.h"
#include "objset/objset.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/ui.h"
#include "shared/tests/dialog_input.h"

namespace shaft_bearing_dialogs_test {

using dialog_input::Press;
using dialog_input::Type;
using preset_files::Data;
using preset_files::DoubleAt;
using preset_files::Doubles;
using preset_files::Slurp;
using preset_files::Spit;

// Fills five part dialogs through their control ids, decides with 902 or cancels with 323, and
// reads the outcome from the dialog, the command's shared state and the preset bytes. The shaft
// and bearing have one preset per kind, the tapped hole and pulley a single one; the weld symbol
// is checked for what it remembers between starts. A dialog keeps its record when its command is
// released, which the tests with two starts rely on. How numbers are shown hangs on the shared
// CPeerLink::prt_pos, so it is fixed for each test and put back afterwards.
class ShaftBearingDialogsTest : public PartDialogTest {
protected:
    void SetUp() override {
        PartDialogTest::SetUp();
        decimals_ = CPeerLink::prt_pos;
        // With 1 a whole value shows bare, like the "18" and "8" expected below; with 3 the tapped
        // hole shows "20.000". The old setting is kept first because the variable outlives the
        // test.
        CPeerLink::prt_pos = 1;
        Install<CTappedHoleCommand>(InstallTappedHoleCommand, TappedHoleDialog);
        Install<CShaftCommand>(InstallShaftCommand, ShaftDialog);
        Install<CBearingCommand>(InstallBearingCommand, BearingDialog);
        Install<CPulleyCommand>(InstallPulleyCommand, PulleyDialog);
        Install<CWeldSymbolCommand>(InstallWeldSymbolCommand, WeldSymbolDialog);
        RemovePresets();
    }
    void TearDown() override {
        PartDialogTest::TearDown();
        // Cleared after a test as well as before it, so neither an aborted run nor this one leaves
        // values for a later start to pick up.
        RemovePresets();
        CPeerLink::prt_pos = decimals_;
    }
    static void RemovePresets() {
        std::vector<std::string> stems = {"tatsup", "V-puri"};
        // The numbers are one above the list item: shaft item 3 reads ziku4.dat.
        for (int n = 1; n <= 7; ++n) stems.push_back("ziku" + std::to_string(n));
        for (int n = 1; n <= 11; ++n) stems.push_back("zikuuke" + std::to_string(n));
        for (const std::string& stem : stems) {
            const std::string path = Data(stem + ".dat");
            // The bearing test makes a folder named zikuuke1.dat. rmdir removes it and fails
            // without effect on a file, which the next call deletes.
            rmdir(path.c_str());
            std::remove(path.c_str());
        }
    }
    // Fixes the list at 266, the kinds. This name hides the base's three-argument form, so the
    // call has to be qualified to reach it.
    static void Choose(CDialog& d, int item) { PartDialogTest::Choose(d, 266, item); }

    int decimals_ = 1;
};

TEST_F(ShaftBearingDialogsTest, TheTappedHoleReadsItsPresetAtEveryStartAndWritesItWholeAtTheDecide) {
    // Slots 6-9 are carried; the values shown with the program's decimals.
    Spit(Data("tatsup.dat"), Doubles({20, 3, 5, 4, 10, 1, 7, 8, 9, 10.5}, 80));
    // Set before the start, because the start fills the fields from the preset.
    CPeerLink::prt_pos = 3;
    ASSERT_EQ(CTappedHoleCommand().Start(805), 1);
    CTappedHoleDlg& d = TappedHoleDialog();
    ASSERT_TRUE(Shown(d));
    EXPECT_EQ(Text(d, 106), "20.000");
    EXPECT_STREQ(d.Record().kind, "タップ孔");
    // Each field keeps its own value: L2 does not take L1's 12.5.
    Type(d, 106, "12.5");
    Type(d, 139, "abc");
    Type(d, 143, "0.1");
    // Fields 106, 139 and 143 feed slots 0, 1 and 5. "abc" gives no number, so slot 1 keeps the 3
    // from the file while the field still shows the text.
    EXPECT_EQ(+d.Record().value[0], 12.5);
    EXPECT_EQ(+d.Record().value[1], 3);
    // A text that gives no number is refused as typed.
    Press(d, 902);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(CTappedHoleCommand::Shared().step, placed_part::kStepParameters);
    Type(d, 139, "3");
    Press(d, 902);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(CTappedHoleCommand::Shared().step, placed_part::kStepPosition);
    EXPECT_FALSE(Shown(d));
    const std::vector<unsigned char> written = Slurp(Data("tatsup.dat"));
    ASSERT_EQ(written.size(), 80u);
    EXPECT_EQ(DoubleAt(written, 0), 12.5);
    // 0.1 has no exact binary form: a float widened to double is about 0.1000000015, so a
    // comparison with plain 0.1 would fail. The 12.5 above is exact in both types.
    EXPECT_EQ(DoubleAt(written, 40), static_cast<double>(0.1f)) << "read as typed, single precision";
    // Bytes 48 and 72 are slots 6 and 9. They were read from the file at the start and have to
    // come back unchanged, since the decide replaces the whole file.
    EXPECT_EQ(DoubleAt(written, 48), 7);
    EXPECT_EQ(DoubleAt(written, 72), 10.5);

    // The next start reads the file again; a cancel writes nothing.
    CTappedHoleCommand().Release();
    Spit(Data("tatsup.dat"), Doubles({30}, 8));  // short: only L1
    ASSERT_EQ(CTappedHoleCommand().Start(805), 1);
    EXPECT_EQ(+d.Record().value[0], 30);
    // Eight bytes supply slot 0 alone. Slot 1 still has the 3 typed before the release, because a
    // short file overwrites the dialog's record only as far as it reaches.
    EXPECT_EQ(+d.Record().value[1], 3) << "beyond the short file as it was";
    Type(d, 106, "44");
    Press(d, 323);
    EXPECT_EQ(+CWorkList::data.mode, 0) << "the cancel ends the command";
    // A decide would have made the file 80 bytes long, so 8 shows that the typed 44 was not
    // written.
    EXPECT_EQ(Slurp(Data("tatsup.dat")).size(), 8u) << "the file as it was";
}

TEST_F(ShaftBearingDialogsTest, AKindsPresetComesWithItAndItsFieldsTheOthersGreyed) {
    Spit(Data("ziku1.dat"), Doubles({50, 0, 0, 0, 10, 0, 0, 0, 1, 0}, 80));
    Spit(Data("ziku4.dat"), Doubles({11, 12, 13, 14, 15, 16, 17, 18, 1, 42}, 80));
    ASSERT_EQ(CShaftCommand().Start(802), 1);
    CShaftDlg& d = ShaftDialog();
    EXPECT_STREQ(d.Record().kind, "ストレート");
    EXPECT_EQ(+d.Record().value[0], 50);
    EXPECT_TRUE(Enabled(d, 106));
    EXPECT_FALSE(Enabled(d, 139));
    EXPECT_TRUE(Enabled(d, 149));
    Choose(d, 3);
    EXPECT_STREQ(d.Record().kind, "３段軸");
    EXPECT_EQ(Text(d, 147), "18");
    for (int id : CShaftDlg::kFields) EXPECT_TRUE(Enabled(d, id)) << id;
    // A kind without a preset keeps the values shown.
    Choose(d, 5);
    // Item 5 belongs to ziku6.dat, which does not exist yet, so slot 0 is still the 11 from
    // ziku4.dat.
    EXPECT_EQ(+d.Record().value[0], 11);
    EXPECT_FALSE(Enabled(d, 139));
    Press(d, 902);
    const std::vector<unsigned char> written = Slurp(Data("ziku6.dat"));
    ASSERT_EQ(written.size(), 80u) << "the decide made the kind's preset";
    // Slot 1 is byte 8 and slot 9 is byte 72. Item 3 set them from ziku4.dat, item 5 left them
    // alone, and the decide wrote the record whole.
    EXPECT_EQ(DoubleAt(written, 8), 12) << "greyed values written too";
    EXPECT_EQ(DoubleAt(written, 72), 42) << "and the tenth, which has no field";
    EXPECT_STREQ(CShaftCommand::Shared().record.kind, "片丸平キー");
    // The next start begins at the first kind with its preset.
    CShaftCommand().Release();
    ASSERT_EQ(CShaftCommand().Start(802), 1);
    EXPECT_STREQ(d.Record().kind, "ストレート");
    EXPECT_EQ(+d.Record().value[0], 50);
}

TEST_F(ShaftBearingDialogsTest, EachBearingKindEnablesTheFieldsItReadsAndNeverW4) {
    ASSERT_EQ(CBearingCommand().Start(803), 1);
    CBearingDlg& d = BearingDialog();
    // The loop runs to kKinds and takes its expectation from Uses, so a kind added to
    // bearing_figures is checked here too, and the greying has to agree with that function.
    for (int item = 0; item < bearing_figures::kKinds; ++item) {
        Choose(d, item);
        const B_PART r = d.Record();
        EXPECT_STREQ(r.kind, bearing_figures::kKindNames[item]);
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(Enabled(d, CBearingDlg::kFields[k]), bearing_figures::Uses(r, k)) << item << " " << k;
        }
        // Fixed apart from Uses: if Uses began to answer yes for W4, the loop above would follow
        // it, but this line would fail.
        EXPECT_FALSE(Enabled(d, 147)) << "W4";
    }
    // Raceway points on one line: the decide beeps and the dialog stays.
    Choose(d, 8);
    // Five fields get 5 and 143 gets 0, which puts the points in line. No circle passes through
    // three points on one line, so such a raceway has no arc.
    for (int id : {106, 139, 110, 141, 149}) Type(d, id, "5");
    Type(d, 143, "0");
    Press(d, 902);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(Shown(d));
    EXPECT_EQ(CBearingCommand::Shared().step, placed_part::kStepParameters);
}

TEST_F(ShaftBearingDialogsTest, APulleyOfMoreThanTwelveBeltsOrNoNumberIsRefusedAsTyped) {
    Spit(Data("V-puri.dat"), Doubles({2.5, 20, 12, 4, 80, 100}, 80));
    ASSERT_EQ(CPulleyCommand().Start(808), 1);
    CPulleyDlg& d = PulleyDialog();
    EXPECT_EQ(Text(d, 106), "2") << "the count shown whole";
    // 13 is the first whole count over the limit. A NaN makes every ordered comparison false, so a
    // bare test for more than twelve would not stop it.
    for (const char* text : {"13", "nan"}) {
        SCOPED_TRACE(text);
        // Reset for each text, so that one beep stands for this refusal alone.
        beeps = 0;
        Type(d, 106, text);
        Press(d, 902);
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(Text(d, 106), text);
        EXPECT_TRUE(Shown(d));
        EXPECT_EQ(CPulleyCommand::Shared().step, placed_part::kStepParameters);
        EXPECT_EQ(CObjectList::No, 0);
    }
    // The fraction is cut, not rounded: 2.9 gives two grooves, whose figure has the 20 lines
    // counted below.
    Type(d, 106, "2.9");
    Press(d, 902);
    EXPECT_EQ(CPulleyCommand::Shared().step, placed_part::kStepPosition);
    EXPECT_EQ(+CWorkList::data.pos.count[kSingleLines], 20) << "two grooves";
}

TEST_F(ShaftBearingDialogsTest, TheWeldDialogKeepsItsKindAndSizeAndItsEscOnlyHides) {
    ASSERT_EQ(CWeldSymbolCommand().Start(815), 1);
    CWeldSymbolDlg& d = WeldSymbolDialog();
    EXPECT_STREQ(d.Record().kind, "両フランジ");
    EXPECT_EQ(Text(d, 106), "8");
    // Zero comes in two spellings, so the refusal has to rest on the number and not on the text.
    for (const char* size : {"0", "-5", "0.0"}) {
        beeps = 0;
        Type(d, 106, size);
        Press(d, 902);
        EXPECT_EQ(beeps, 1) << size;
    }
    Choose(d, 18);
    Type(d, 106, "12");
    Press(d, 902);
    EXPECT_EQ(CWeldSymbolCommand::Shared().step, placed_part::kStepPosition);
    // The command is taken down with a part still waiting for its position. The next start must
    // show item 18 and size 12 again, not the first kind and 8.
    CWeldSymbolCommand().Cancel();
    CWeldSymbolCommand().Release();
    ASSERT_EQ(CWeldSymbolCommand().Start(815), 1);
    EXPECT_STREQ(d.Record().kind, "両面すみ肉");
    EXPECT_EQ(Text(d, 106), "12");
    // Esc hides the dialog; the command stays in its step.
    d.OnCancel();
    EXPECT_FALSE(Shown(d));
    // Mode and step are as before the Esc, so the command can still bring its dialog back.
    EXPECT_EQ(+CWorkList::data.mode, 815);
    EXPECT_EQ(CWeldSymbolCommand::Shared().step, placed_part::kStepParameters);
    // ｷｬﾝｾﾙ ends it.
    CWeldSymbolCommand().OnLeftButton();
    // A left click in the parameter step shows the dialog again; it has to be visible before its
    // cancel button is pressed.
    ASSERT_TRUE(Shown(d));
    Press(d, 323);
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

TEST_F(ShaftBearingDialogsTest, APresetThatCannotBeWrittenIsToldByNameAndThePartIsStillBuilt) {
    ASSERT_EQ(mkdir(Data("zikuuke1.dat").c_str(), 0700), 0);
    ASSERT_EQ(CBearingCommand().Start(803), 1);
    CBearingDlg& d = BearingDialog();
    // Sizes that the module accepts, so that the blocked file is the one thing that goes wrong at
    // the decide.
    for (int id : {106, 139}) Type(d, id, "20");
    Type(d, 110, "1");
    Type(d, 141, "2");
    Type(d, 149, "3");
    Press(d, 902);
    // Asserted before element 0 is read. The step checked below has still moved on: losing the
    // preset does not cost the user the part.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("zikuuke1.dat"), std::string::npos);
    EXPECT_EQ(CBearingCommand::Shared().step, placed_part::kStepPosition);
}

}  // namespace shaft_bearing_dialogs_test
