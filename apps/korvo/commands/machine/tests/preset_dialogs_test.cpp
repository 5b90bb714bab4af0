// The dialogs with presets offscreen, handing their records to the real
// modules, over the home folder's DATA: the nut and washer dialog modeless
// and run modally by another command, the tolerance frame's, the pin's
// and the finish symbol's; the bytes each writes, what each reads back at
// its start and at a change of kind, no preset for a kind without one, and
// a preset that cannot be written told by name while the part is placed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "machine/finish_symbol_command_register.h"
#include "machine/finish_symbol_dlg.h"
#include "machine/nut_command_register.h"
#include "machine/nut_dlg.h"
#include "machine/pin_command_register.h"
#include "machine/pin_dlg.h"
#include "machine/tolerance_command_register.h"
#include "machine/tolerance_dlg.h"
#include "machine/tolerance_figures.h"
#include "machine/tests/part_dialog_fixture.h"
#include "machine/tests/preset_files.h"
#include "objset/objset.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "machine/tests/preset_files.h"
#include "shared/tests/dialog_input.h"

namespace {

using dialog_input::Press;
using dialog_input::Type;

using preset_files::Data;
using preset_files::DoubleAt;
using preset_files::Doubles;
using preset_files::Slurp;
using preset_files::Spit;

// Drives the dialogs that keep presets through the commands that own them, and checks the bytes
// passing between a dialog and the DATA folder. A test lays down preset files, starts a command,
// which shows its dialog, fills fields by control id, presses 902 to decide or 323 to cancel, then
// reads the command's shared state and the files back. Numbers in a preset are eight-byte doubles,
// so slot k lies at byte 8k. A dialog outlives the Release of its command, so one reference serves
// several starts. Files left over would change the starting values, hence the clearing around each
// test.
class PresetDialogsTest : public PartDialogTest {
protected:
    void SetUp() override {
        PartDialogTest::SetUp();
        Install<CNutCommand>(InstallNutCommand, NutDialog);
        Install<CToleranceCommand>(InstallToleranceCommand, ToleranceDialog);
        Install<CPinCommand>(InstallPinCommand, PinDialog);
        Install<CFinishSymbolCommand>(InstallFinishSymbolCommand, FinishSymbolDialog);
        // With these files gone a dialog starts from its own values, so a test meets a preset's
        // numbers only if it wrote them itself. The result is ignored, since a file that does not
        // exist is the usual case.
        for (const char* stem : kStems) std::remove(Data(std::string(stem) + ".dat").c_str());
    }
    void TearDown() override {
        for (const char* stem : kStems) {
            const std::string path = Data(std::string(stem) + ".dat");
            // One test puts a folder where nato1.dat belongs. rmdir takes an empty folder and
            // fails without effect on a plain file, which the next line then removes.
            rmdir(path.c_str());
            std::remove(path.c_str());
        }
        PartDialogTest::TearDown();
    }

    // The empty stem gives ".dat", the name that a washer kind without a stem would lead to, so a
    // stray file of that name cannot upset the check for its absence. For nato, kousa and pin the
    // number is the list item plus one; for zagane it equals the item, because item 0 there is no
    // washer.
    static constexpr const char* kStems[] = {"nato1", "nato4", "nato7", "zagane1", "zagane2", "zagane3", "",
                                             "kousa1", "kousa2", "pin1", "pin5", "siage1", "siage3"};
};

TEST_F(PresetDialogsTest, TheNutDialogStartsFromItsKindsPresetsOrItsDefaults) {
    Spit(Data("nato1.dat"), Doubles({16, 13, 5, 99, 99, 99}, 80));
    Spit(Data("zagane1.dat"), Doubles({99, 99, 99, 30, 3}, 40));  // short: no W2
    ASSERT_EQ(CNutCommand().Start(801), 1);
    CNutDlg& d = NutDialog();
    const B_PART r = d.Record();
    EXPECT_STREQ(r.kind, "一種３型");
    EXPECT_STREQ(r.text, "平座金");
    // gtest takes its operands by reference. The unary plus passes a copy of the number, so no
    // reference to the record's own member is formed; the plus signs further down do the same.
    EXPECT_EQ(+r.option, 801);
    // Slots 0 to 2 come from nato1.dat, slots 3 and 4 from zagane1.dat, and the 99s mark what each
    // file must not supply. The 40 bytes of zagane1.dat are five doubles, so slot 5 lies beyond
    // its end and stays 16, not the 99 of nato1.dat.
    const double expected[6] = {16, 13, 5, 30, 3, 16};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(+r.value[k], expected[k]) << k;
    EXPECT_FALSE(Enabled(d, CNutDlg::kNutH2));
    EXPECT_FALSE(Enabled(d, CNutDlg::kWasherW2));
    // The kinds enable the values they use.
    struct Case {
        int list, item;
        int field;
        bool on;
    };
    const Case cases[] = {{266, 6, CNutDlg::kNutH2, true},      {266, 3, CNutDlg::kNutH2, false},
                          {267, 0, CNutDlg::kWasherW, false},   {267, 0, CNutDlg::kWasherW2, false},
                          {267, 3, CNutDlg::kWasherW2, true},   {267, 3, CNutDlg::kWasherH, true},
                          {267, 2, CNutDlg::kWasherW2, false}, {267, 2, CNutDlg::kWasherW, true}};
    // The choices add up in table order on one open dialog: the washer rows of list 267 run with
    // nut item 3 of list 266 still chosen. kNutH2, kWasherW and kWasherW2 are each seen both on
    // and off, so one that never changed would fail.
    for (const Case& c : cases) {
        Choose(d, c.list, c.item);
        EXPECT_EQ(Enabled(d, c.field), c.on) << c.list << " " << c.item << " " << c.field;
    }
}

TEST_F(PresetDialogsTest, TheNutDecideWritesBothKindsPresetsAndNoneWithoutAWasher) {
    ASSERT_EQ(CNutCommand().Start(801), 1);
    CNutDlg& d = NutDialog();
    Choose(d, 266, 3);
    Choose(d, 267, 2);
    Type(d, CNutDlg::kNutW, "12");
    Press(d, 902);
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(CNutCommand::Shared().step, placed_part::kStepPosition);
    const std::vector<unsigned char> nut = Slurp(Data("nato4.dat"));
    ASSERT_EQ(nut.size(), 80u);
    // Both files hold the whole record of ten doubles, not just their own half, so they are equal
    // byte for byte. The typed 12 is slot 0; bytes 48 to 79 are slots 6 to 9, which stay zero.
    EXPECT_EQ(nut, Slurp(Data("zagane2.dat")));
    EXPECT_EQ(DoubleAt(nut, 0), 12);
    EXPECT_EQ(std::vector<unsigned char>(nut.begin() + 48, nut.end()), std::vector<unsigned char>(32, 0));
    EXPECT_STREQ(CNutCommand::Shared().record.text, "ばね座金");

    CNutCommand().Release();
    ASSERT_EQ(CNutCommand().Start(801), 1);
    // Item 0 is the kind without a washer. The decide still has to go through, with no second
    // preset to write.
    Choose(d, 267, 0);
    Press(d, 902);
    EXPECT_EQ(CNutCommand::Shared().step, placed_part::kStepPosition);
    EXPECT_FALSE(FileExists(Data(".dat").c_str())) << "the kind without a washer has no preset";
}

TEST_F(PresetDialogsTest, TheNutDecideRefusesWhatMakesNoNut) {
    ASSERT_EQ(CNutCommand().Start(801), 1);
    CNutDlg& d = NutDialog();
    struct Case {
        const char* what;
        int washer;
        int field;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"nut W 0", 1, CNutDlg::kNutW, "0", false},
        {"nut H below 0", 1, CNutDlg::kNutH, "-1", false},
        {"flat washer W 0", 1, CNutDlg::kWasherW, "0", false},
        {"flat and spring W2 0", 3, CNutDlg::kWasherW2, "0", false},
        {"no washer, washer W 0", 0, CNutDlg::kWasherW, "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new start for each case, because an accepted decide hides the dialog and moves the
        // step on.
        CNutCommand().Start(801);
        Choose(d, 267, 1);
        // Every size is 5 before the case's own text goes in, so that text is the one reason for a
        // refusal.
        for (int id : {CNutDlg::kNutW, CNutDlg::kNutH, CNutDlg::kWasherW, CNutDlg::kWasherW2}) Type(d, id, "5");
        Choose(d, 267, c.washer);
        // The chosen kind may grey the field under test: washer item 0 switches kWasherW off. It
        // is switched on by hand, and the last case then shows that the decide does not judge a
        // value its kind does not use.
        d.GetDlgItem(c.field)->EnableWindow(TRUE);
        Type(d, c.field, c.text);
        // The count runs on across the cases, so the difference is checked: one beep for a
        // refusal, none for an accepted record.
        const int before = beeps;
        Press(d, 902);
        EXPECT_EQ(beeps, before + (c.accepted ? 0 : 1));
        EXPECT_EQ(Shown(d), !c.accepted);
        CNutCommand().Release();
    }
}

TEST_F(PresetDialogsTest, AnotherCommandRunsTheNutDialogModally) {
    {
        CNutDlg modal(CNutDlg::kModalOwner);
        // DoModal does not return until the dialog ends, so the button press has to be arranged
        // beforehand.
        AnswerNextDialog(CNutCommand::kDialog, [](CDialog& d) { EXPECT_TRUE(PressDialogButton(d, 902)); });
        EXPECT_EQ(modal.DoModal(), IDOK);
        const B_PART r = modal.Record();
        // The nut command's own start gives 801; the modal owner gets 800 in the same slot.
        EXPECT_EQ(+r.option, 800);
        EXPECT_STREQ(r.kind, "一種３型");
        EXPECT_STREQ(r.text, "平座金");
        EXPECT_EQ(Slurp(Data("nato1.dat")).size(), 80u) << "its presets written";
        EXPECT_EQ(CWorkList::data.mode, 0) << "no module started";
        EXPECT_EQ(CObjectList::No, 0);
    }
    // The first run wrote its presets. They are removed so that finding no nato1.dat after the
    // cancel means the cancel wrote nothing.
    std::remove(Data("nato1.dat").c_str());
    std::remove(Data("zagane1.dat").c_str());
    {
        CNutDlg modal(CNutDlg::kModalOwner);
        AnswerNextDialog(CNutCommand::kDialog, [](CDialog& d) { EXPECT_TRUE(PressDialogButton(d, 323)); });
        EXPECT_EQ(modal.DoModal(), IDCANCEL);
        EXPECT_FALSE(FileExists(Data("nato1.dat").c_str())) << "nothing written";
    }
    {
        CNutDlg modal(CNutDlg::kModalOwner);
        AnswerNextDialog(CNutCommand::kDialog, [](CDialog& d) { d.SendMessage(WM_CLOSE, 0, 0); });
        EXPECT_EQ(modal.DoModal(), IDCANCEL);
    }
}

TEST_F(PresetDialogsTest, APresetThatCannotBeWrittenIsToldAndThePartStillPlaced) {
    // A folder stands where the preset goes.
    ASSERT_EQ(mkdir(Data("nato1.dat").c_str(), 0755), 0);
    ASSERT_EQ(CNutCommand().Start(801), 1);
    Press(NutDialog(), 902);
    // The decide writes the nut's and the washer's preset and just the first is blocked, hence
    // exactly one message. It is asserted because the next line reads element 0.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("nato1.dat"), std::string::npos) << messages[0];
    EXPECT_EQ(CNutCommand::Shared().step, placed_part::kStepPosition);
}

TEST_F(PresetDialogsTest, TheToleranceDialogWritesItsPresetAndStartsFromTheFirstKinds) {
    ASSERT_EQ(CToleranceCommand().Start(809), 1);
    CToleranceDlg& d = ToleranceDialog();
    EXPECT_STREQ(d.Record().kind, "真直度");
    // Without a preset: no size, no value: refused until both are typed.
    Press(d, 902);
    EXPECT_EQ(beeps, 1);
    Type(d, 106, "5");
    Type(d, 108, "0.05");
    Type(d, 110, "A");
    Press(d, 902);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(CToleranceCommand::Shared().step, placed_part::kStepPosition);
    const std::vector<unsigned char> preset = Slurp(Data("kousa1.dat"));
    // The first 80 bytes have room for ten doubles; the texts follow 100 bytes apart, field 108 at
    // 80 and field 110 at 180. The size is asserted first because the lines below read at those
    // offsets, each up to the text's closing zero.
    ASSERT_EQ(preset.size(), 580u);
    EXPECT_EQ(DoubleAt(preset, 0), 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(preset.data()) + 80), "0.05");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(preset.data()) + 180), "A");

    // Another kind: its own size, the texts typed.
    Spit(Data("kousa2.dat"), Doubles({7}, 8));
    CToleranceCommand().Release();
    ASSERT_EQ(CToleranceCommand().Start(809), 1);
    EXPECT_EQ(Text(d, 106), "5") << "every start reads the first kind's preset";
    EXPECT_EQ(Text(d, 108), "0.05");
    // The 8 bytes of kousa2.dat supply the size and nothing more, so the text from the first kind
    // has to survive the change.
    Choose(d, 266, 1);
    EXPECT_EQ(+d.Record().value[0], 7);
    EXPECT_EQ(Text(d, 108), "0.05");

    // A text longer than its field is refused, not cut.
    Type(d, 108, std::string(120, '1').c_str());
    // The 120 characters cannot fit in the 100 bytes that lie between two texts of the preset.
    Press(d, 902);
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(Shown(d));
    // Esc ends the command.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(CWorkList::data.mode, 0);
}

TEST_F(PresetDialogsTest, ThePinAndFinishDialogsWriteTheirKindsPresets) {
    Spit(Data("pin5.dat"), Doubles({11, 4, 21, 1, 2, 9, 14, 2, 3, 42}, 80));
    ASSERT_EQ(CPinCommand().Start(804), 1);
    CPinDlg& pin = PinDialog();
    EXPECT_STREQ(pin.Record().kind, "平行ピン割ピン止め");
    EXPECT_FALSE(Enabled(pin, 145)) << "W3 is not the parallel pin's";
    Choose(pin, 266, 4);
    EXPECT_EQ(+pin.Record().value[0], 11);
    EXPECT_EQ(+pin.Record().value[9], 42) << "the tenth value carried";
    EXPECT_FALSE(Enabled(pin, 110)) << "the shaft has no R";
    EXPECT_TRUE(Enabled(pin, 147));
    Press(pin, 902);
    EXPECT_EQ(CPinCommand::Shared().step, placed_part::kStepPosition);
    // Byte 72 is slot 9. The decide rewrites the file from the record, so 42 is still there only
    // if the record took it in with the kind and carried it to the write.
    EXPECT_EQ(DoubleAt(Slurp(Data("pin5.dat")), 72), 42);
    EXPECT_EQ(Slurp(Data("pin5.dat")).size(), 80u);

    // The pin command has not been released: it is still waiting for its position when the finish
    // symbol starts.
    ASSERT_EQ(CFinishSymbolCommand().Start(810), 1);
    CFinishSymbolDlg& finish = FinishSymbolDialog();
    EXPECT_EQ(Text(finish, 957), "1/12");
    EXPECT_EQ(Text(finish, 106), "10");
    // No siage preset exists yet, so the size 10 stays through the changes of number and ends up
    // in slot 0 of siage3.dat, the other nine slots zero.
    finish.ChooseNumber(3);
    EXPECT_STREQ(finish.Record().kind, "仕上げ_3");
    EXPECT_EQ(Text(finish, 957), "3/12");
    finish.ChooseNumber(13);
    EXPECT_STREQ(finish.Record().kind, "仕上げ_12") << "no wrap";
    finish.ChooseNumber(3);
    Press(finish, 902);
    const std::vector<unsigned char> preset = Slurp(Data("siage3.dat"));
    ASSERT_EQ(preset.size(), 80u);
    EXPECT_EQ(DoubleAt(preset, 0), 10);
    EXPECT_EQ(std::vector<unsigned char>(preset.begin() + 8, preset.end()), std::vector<unsigned char>(72, 0));
    EXPECT_EQ(CFinishSymbolCommand::Shared().step, placed_part::kStepPosition);
}

}  // namespace
