// Dialog 214 offscreen, installed as the program installs it and handing
// its records to the real module, over the home folder's DATA: the kind's
// preset read at the start and at a change of kind (only exactly 80 bytes
// of finite numbers), the fields each kind uses, the refusals by kind
// group, the preset written by a decide, the nut dialog run modally and
// given up, and a preset that cannot be written told while the part is
// still built.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "machine/bolt_side_command_register.h"
#include "machine/bolt_side_dlg.h"
#include "machine/nut_command.h"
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

// The presets Clean removes; a test that writes another stem's file has to add it here, or the
// file outlives the test.
constexpr const char* kStems[] = {"bolt1", "bolt2", "nezi6", "nezi12", "tomenezi1", "tomenezi2", "nato1", "zagane1"};

// The dialog and the command's state are shared by the tests of a process, so TearDown puts back
// what a test touched; beeps and message boxes are caught by hooks and recorded for the checks.
class BoltSideDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        SetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
            messages.push_back(text);
            return IDOK;
        });
        InstallBoltSideCommand();
        // A preset left behind would be read at the start and change the fields the tests expect.
        Clean();
    }
    void TearDown() override {
        // The command is released before its window goes, and the binding is cleared after both;
        // the next SetUp binds the dialog again.
        CBoltSideCommand().Release();
        if (BoltSideDialog().GetSafeHwnd() != 0) BoltSideDialog().DestroyWindow();
        CBoltSideCommand::Shared().dialog = {};
        Clean();
        CObjectList().FreeMemory();
        // The hooks hold this fixture's address, so they go before it does.
        SetMessageBoxHook(nullptr);
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }
    static void Clean() {
        for (const char* stem : kStems) {
            const std::string path = Data(std::string(stem) + ".dat");
            // One test puts a directory in the preset's place. On a plain file rmdir fails and the
            // remove below takes it.
            rmdir(path.c_str());
            std::remove(path.c_str());
        }
    }
    static std::string Text(const CDialog& d, int id) {
        char text[128] = {};
        d.GetDlgItem(id)->GetWindowText(text, sizeof text);
        return text;
    }
    static bool Enabled(const CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static bool Ticked(const CDialog& d) {
        return dynamic_cast<const CButton*>(d.GetDlgItem(CBoltSideDlg::kWithNut))->GetCheck() == 1;
    }
    static void Choose(CDialog& d, int item) {
        dynamic_cast<CComboBox*>(d.GetDlgItem(266))->SetCurSel(item);
        // SetCurSel does not notify the dialog, so the message a user's choice would cause is sent
        // by hand.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(266, CBN_SELCHANGE), 0);
    }
    // The window may exist and be hidden, so the handle alone does not tell.
    static bool Shown(const CDialog& d) { return d.GetSafeHwnd() != 0 && d.IsWindowVisible() != FALSE; }
    // The hexagon bolt of the tests: L1 5, L2 10, L3 20, W1 8, W2 16, the
    // grip 12, W3 1.
    void TypeHexBolt(CDialog& d) {
        // L4 and the grip (139) are not typed and keep what they held; tests that need a grip type
        // it themselves.
        const std::pair<int, const char*> fields[] = {{106, "5"}, {109, "10"}, {107, "20"}, {108, "8"},
                                                      {110, "16"}, {112, "1"}};
        for (const auto& [id, text] : fields) Type(d, id, text);
    }

    int beeps = 0;
    std::vector<std::string> messages;
};

TEST_F(BoltSideDlgTest, TheStartShowsTheHexagonBoltFromItsPreset) {
    // The file holds L1, L2, L3, L4, W1, W2, the grip, W3 and two more numbers, in the order of
    // the record's values.
    Spit(Data("bolt1.dat"), Doubles({5, 10, 20, 7, 8, 16, 12, 1, 3, 4}, 80));
    ASSERT_EQ(CBoltSideCommand().Start(800), 1);
    CBoltSideDlg& d = BoltSideDialog();
    ASSERT_TRUE(Shown(d));
    const B_PART r = d.Record();
    EXPECT_STREQ(r.kind, "六角ボルト");
    EXPECT_EQ(+r.option, 0);
    const double expected[10] = {5, 10, 20, 7, 8, 16, 12, 1, 3, 4};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(+r.value[k], expected[k]) << k;
    EXPECT_EQ(Text(d, 106), "5");
    EXPECT_EQ(Text(d, 139), "12");
    // L4 is 7 in the preset though the hexagon bolt does not use it: the value stays in the record
    // while the field is disabled.
    EXPECT_FALSE(Enabled(d, CBoltSideDlg::kL4));
    EXPECT_FALSE(Enabled(d, CBoltSideDlg::kGrip));
    EXPECT_TRUE(Enabled(d, CBoltSideDlg::kWithNut));
    EXPECT_FALSE(Ticked(d));
}

TEST_F(BoltSideDlgTest, APresetIsTakenOnlyAsEightyBytesOfFiniteNumbers) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        bool taken;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"79 bytes", Doubles({5, 10, 20, 7, 8, 16, 12, 1, 3, 4}, 79), false},
        {"80 bytes", Doubles({5, 10, 20, 7, 8, 16, 12, 1, 3, 4}, 80), true},
        {"81 bytes", Doubles({5, 10, 20, 7, 8, 16, 12, 1, 3, 4}, 81), false},
        {"a NaN among them", Doubles({5, 10, nan, 7, 8, 16, 12, 1, 3, 4}, 80), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spit(Data("bolt2.dat"), c.bytes);
        // Ones differ from the 20 in the file, so a refused read that still wrote to the array
        // would show in values[2].
        double values[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        bool damaged = false;
        EXPECT_EQ(CBoltSideDlg::ReadPreset("bolt2", values, &damaged), c.taken);
        EXPECT_EQ(damaged, !c.taken);
        EXPECT_EQ(values[2], c.taken ? 20 : 1) << "refused, the values stay";
    }
    std::remove(Data("bolt2.dat").c_str());
    double values[10] = {};
    // Starts true, so the reader has to clear it for a missing file.
    bool damaged = true;
    EXPECT_FALSE(CBoltSideDlg::ReadPreset("bolt2", values, &damaged));
    EXPECT_FALSE(damaged) << "a missing preset is no damage";
}

TEST_F(BoltSideDlgTest, EachKindEnablesTheFieldsItUses) {
    ASSERT_EQ(CBoltSideCommand().Start(800), 1);
    CBoltSideDlg& d = BoltSideDialog();
    Press(d, CBoltSideDlg::kWithNut);
    ASSERT_TRUE(Ticked(d));
    EXPECT_TRUE(Enabled(d, CBoltSideDlg::kGrip));
    struct Case {
        int item;
        bool l4, l3, nut;
    };
    const Case cases[] = {
        {8, true, true, true},      // 丸平小ネジ（－）
        {14, false, true, true},    // なべ小ネジ（－）
        {17, false, true, false},   // 四角止めネジ
        {18, false, false, false},  // スリワリ付き止めネジ
        {0, false, true, true},     // 六角ボルト
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The cases run in one dialog, in this order: the tick made above must last over both set
        // screws to the hexagon bolt at the end.
        Choose(d, c.item);
        EXPECT_EQ(Enabled(d, CBoltSideDlg::kL4), c.l4);
        EXPECT_EQ(Enabled(d, CBoltSideDlg::kL3), c.l3);
        EXPECT_EQ(Enabled(d, CBoltSideDlg::kWithNut), c.nut);
        EXPECT_EQ(Enabled(d, CBoltSideDlg::kGrip), c.nut);
        EXPECT_TRUE(Ticked(d)) << "the box keeps its tick over a set screw";
        // The record keeps asking for the nut even for kinds that cannot take one.
        EXPECT_EQ(+d.Record().option, 1);
    }
}

TEST_F(BoltSideDlgTest, AKindWithoutAPresetKeepsTheNumbersAndOneWithItTakesIt) {
    ASSERT_EQ(CBoltSideCommand().Start(800), 1);
    CBoltSideDlg& d = BoltSideDialog();
    TypeHexBolt(d);
    Choose(d, 1);  // 六角穴付きボルト: no preset
    EXPECT_EQ(Text(d, 106), "5");
    EXPECT_EQ(+d.Record().value[5], 16);
    // Written only after the start, so the change of kind itself must read it.
    Spit(Data("nezi12.dat"), Doubles({3, 10, 20, 0, 4, 8, 12, 0.5, 0, 0}, 80));
    Choose(d, 14);
    EXPECT_EQ(Text(d, 110), "8");
    EXPECT_EQ(+d.Record().value[7], 0.5);
}

TEST_F(BoltSideDlgTest, ADecideWritesThePresetAndHandsTheBoltToTheModule) {
    ASSERT_EQ(CBoltSideCommand().Start(800), 1);
    CBoltSideDlg& d = BoltSideDialog();
    TypeHexBolt(d);
    Press(d, 902);
    EXPECT_EQ(beeps, 0);
    EXPECT_FALSE(Shown(d));
    EXPECT_EQ(CBoltSideCommand::Shared().step, placed_part::kStepPosition);
    EXPECT_EQ(CBoltSideCommand::Nut(), nullptr);
    const std::vector<unsigned char> preset = Slurp(Data("bolt1.dat"));
    ASSERT_EQ(preset.size(), 80u);
    // The zeros at 3 and 6 are L4 and the grip, which were not typed; the file holds a place for
    // them all the same.
    const double expected[8] = {5, 10, 20, 0, 8, 16, 0, 1};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(DoubleAt(preset, 8 * k), expected[k]) << k;
    // Chosen again, the kind shows what its preset holds.
    d.Show(1);
    Type(d, 106, "9");
    // Kind 1 has no preset, so the 9 outlasts this step and it is the return to kind 0 that brings
    // back the decided 5.
    Choose(d, 1);
    Choose(d, 0);
    EXPECT_EQ(Text(d, 106), "5");
}

TEST_F(BoltSideDlgTest, ValuesTheKindRefusesBeepAndChangeNothing) {
    ASSERT_EQ(CBoltSideCommand().Start(800), 1);
    CBoltSideDlg& d = BoltSideDialog();
    struct Case {
        const char* what;
        int item;
        bool nut;
        int field;
        const char* text;
    };
    const Case cases[] = {
        {"W1 as wide as W2", 0, false, 108, "16"},
        {"no L1", 0, false, 106, ""},
        {"L1 zero", 0, false, 106, "0"},
        {"L1 negative", 0, false, 106, "-5"},
        {"L1 letters", 0, false, 106, "abc"},
        {"L1 nan", 0, false, 106, "nan"},
        {"L1 inf", 0, false, 106, "inf"},
        {"the grip short of L2", 0, true, 139, "9.9"},
        {"the grip past L2 + L3", 0, true, 139, "30.1"},
        {"a square set screw with W2 below W1 but not above W3", 17, false, 110, "1"},
        {"a round head too tall for its recess", 3, false, 106, "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choose(d, c.item);
        // Each case starts from the same good bolt, since without a preset a change of kind keeps
        // the last case's bad number.
        TypeHexBolt(d);
        // W1 20 makes W2 1 narrower than W1, so what is left to refuse is W2 not above W3, both 1.
        if (c.item == 17) Type(d, 108, "20");
        if (c.nut != Ticked(d)) Press(d, CBoltSideDlg::kWithNut);
        // A good grip lies between L2 and L2 + L3, here 10 and 30; the two grip cases type over it
        // just outside, 9.9 and 30.1.
        Type(d, 139, "12");
        if (c.text[0] == '\0') {
            d.SetDlgItemText(c.field, "");
        } else {
            Type(d, c.field, c.text);
        }
        const int before = beeps;
        Press(d, 902);
        EXPECT_EQ(beeps, before + 1);
        EXPECT_TRUE(Shown(d));
        EXPECT_EQ(CBoltSideCommand::Shared().step, placed_part::kStepParameters);
        EXPECT_FALSE(FileExists(Data("bolt1.dat").c_str())) << "no preset written";
    }
}

TEST_F(BoltSideDlgTest, TheNutDialogAddsTheNutOrIsGivenUp) {
    ASSERT_EQ(CBoltSideCommand().Start(800), 1);
    CBoltSideDlg& d = BoltSideDialog();
    TypeHexBolt(d);
    Press(d, CBoltSideDlg::kWithNut);
    Type(d, 139, "12");
    // The nut dialog runs modally inside the press that follows, so its answer has to be laid out
    // beforehand.
    AnswerNextDialog(CNutCommand::kDialog, [](CDialog& nut) { EXPECT_TRUE(PressDialogButton(nut, 902)); });
    Press(d, 902);
    ASSERT_EQ(CBoltSideCommand::Shared().step, placed_part::kStepPosition);
    ASSERT_NE(CBoltSideCommand::Nut(), nullptr);
    EXPECT_STREQ(CBoltSideCommand::Nut()->kind, "一種３型");
    EXPECT_EQ(+CBoltSideCommand::Nut()->option, 800);
    EXPECT_EQ(+CBoltSideCommand::Shared().record.option, 1);

    // Given up: the bolt alone, the box still ticked.
    CBoltSideCommand().Cancel();
    // The fields are not typed again: the first decide wrote the bolt with its grip to bolt1.dat,
    // and the start reads it.
    CBoltSideCommand().Start(800);
    AnswerNextDialog(CNutCommand::kDialog, [](CDialog& nut) { EXPECT_TRUE(PressDialogButton(nut, 323)); });
    Press(d, 902);
    ASSERT_EQ(CBoltSideCommand::Shared().step, placed_part::kStepPosition);
    EXPECT_EQ(CBoltSideCommand::Nut(), nullptr);
    // The record handed over says no nut, although the box stays ticked for the next decide.
    EXPECT_EQ(+CBoltSideCommand::Shared().record.option, 0);
    EXPECT_TRUE(Ticked(d));
}

TEST_F(BoltSideDlgTest, APresetThatCannotBeWrittenIsToldAndThePartStillBuilt) {
    // A directory under the preset's name makes the write fail whatever rights the tests run with,
    // as file permissions would not for root.
    ASSERT_EQ(mkdir(Data("bolt1.dat").c_str(), 0755), 0);
    ASSERT_EQ(CBoltSideCommand().Start(800), 1);
    CBoltSideDlg& d = BoltSideDialog();
    TypeHexBolt(d);
    Press(d, 902);
    // Counted from SetUp, so the start must have told nothing about the directory it met.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("bolt1.dat"), std::string::npos) << messages[0];
    EXPECT_EQ(CBoltSideCommand::Shared().step, placed_part::kStepPosition);
}

TEST_F(BoltSideDlgTest, TheCancelEndsTheCommand) {
    ASSERT_EQ(CBoltSideCommand().Start(800), 1);
    // Makes sure the mode was set, or the 0 below would prove nothing.
    ASSERT_EQ(CWorkList::data.mode, 800);
    Press(BoltSideDialog(), 323);
    EXPECT_EQ(CWorkList::data.mode, 0);
    EXPECT_FALSE(Shown(BoltSideDialog()));
}

}  // namespace
