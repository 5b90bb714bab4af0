// The modules' parameter dialog base offscreen, on a dialog of two number
// fields: what reaches the module for the decide and cancel buttons and
// keys, and what the number fields keep for every kind of text typed.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app_dialog_fixture.h"
#include "drawset/drawdata.h"
#include "PeerLink/PeerLink.h"
#include "platform/controls.h"
#include "shared/module_dialog.h"

namespace {

// Puts a parameter dialog through showing, typing and closing, and checks the records that reach
// its module. The module type is only a template argument of the dialog, so the tests hold no
// instance to ask; its OnCommand copies each record into this list at file scope, which SetUp
// empties. The dialog class ties two edit fields to two doubles, and the fixture owns one such
// dialog and counts beeps. A test calls ShowFor with a command number, types or presses, then
// compares the list, the doubles and the visibility.
std::vector<DDE_BUF> g_received;

struct RecordingModule : public CDrawData {
    int OnCommand(DDE_BUF* record) {
        g_received.push_back(*record);
        return 1;
    }
};

// The two-side-length template: edits 106 and 139, buttons 902 and 323.
class TwoNumbersDialog : public CModuleDialogOf<RecordingModule> {
public:
    // The fields get the addresses of the members, so typed text changes `first` and `second`
    // themselves. Member initialisers run before this body, so a fresh dialog starts from 10 and
    // 20.
    TwoNumbersDialog() : CModuleDialogOf(239) {
        NumberField(kFirst, &first);
        NumberField(kSecond, &second);
    }
    static constexpr int kFirst = 106;
    static constexpr int kSecond = 139;
    double first = 10;
    double second = 20;
};

class ModuleDialogTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        g_received.clear();
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        // Made() covers the tests that never made the window or have already destroyed it.
        if (dialog.Made()) dialog.DestroyWindow();
        // The hook captures this fixture, so it has to go before the fixture does; a later beep
        // would otherwise call into a dead object.
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }
    static std::vector<double> Values(const DDE_BUF& record) {
        // The payload is whatever follows the head, read as doubles: 16 bytes past kDdeHeadSize
        // give two values, and a bare head gives none, in which case the copy is skipped.
        std::vector<double> values((record.length - kDdeHeadSize) / sizeof(double));
        if (!values.empty()) std::memcpy(values.data(), record.payload, values.size() * sizeof(double));
        return values;
    }
    TwoNumbersDialog dialog;
    int beeps = 0;
};

TEST_F(ModuleDialogTest, ShowForMakesShowsAndSelectsTheFirstField) {
    // Show only toggles a window that exists: before the first ShowFor it returns 0 for showing
    // and hiding alike.
    EXPECT_EQ(dialog.Show(1), 0) << "never made";
    EXPECT_EQ(dialog.Show(0), 0);
    ASSERT_EQ(dialog.ShowFor(121), 1);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.Command(), 121);
    EXPECT_EQ(GetFocus(), dialog.GetDlgItem(TwoNumbersDialog::kFirst)->GetSafeHwnd());
    EXPECT_EQ(std::stod(DialogItemText(dialog, TwoNumbersDialog::kFirst)), 10);
    EXPECT_EQ(std::stod(DialogItemText(dialog, TwoNumbersDialog::kSecond)), 20);
    EXPECT_EQ(dialog.Show(0), 1);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.Show(1), 1);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.Command(), 121) << "Show keeps the command";
    // The window taken away is made again.
    dialog.DestroyWindow();
    ASSERT_EQ(dialog.ShowFor(122), 1);
    EXPECT_TRUE(dialog.IsWindowVisible());
    // Making, showing, hiding and destroying the window send nothing to the module.
    EXPECT_TRUE(g_received.empty());
}

TEST_F(ModuleDialogTest, DecideSendsTheValuesOnceAndCancelReleases) {
    struct Case {
        const char* what;
        std::function<void()> press;
        int code;
        std::vector<double> values;
    };
    const std::vector<Case> cases = {
        {"decide button", [&] { PressDialogButton(dialog, CModuleDialog::kDecide); }, 902, {30, 40.5}},
        {"Enter", [&] { PressDialogKey(dialog, TwoNumbersDialog::kFirst, VK_RETURN); }, 902, {30, 40.5}},
        {"cancel button", [&] { PressDialogButton(dialog, CModuleDialog::kCancel); }, 323, {}},
        {"Esc", [&] { PressDialogKey(dialog, TwoNumbersDialog::kFirst, VK_ESCAPE); }, 323, {}},
    };
    for (const Case& c : cases) {
        // All four cases share one dialog, so the list is emptied each time; the size of exactly 1
        // below then also shows that a key press does not send twice.
        g_received.clear();
        ASSERT_EQ(dialog.ShowFor(137), 1) << c.what;
        // The cancel cases type the same numbers as the decide cases, so their empty payload shows
        // that cancelling drops what was typed.
        ASSERT_TRUE(SetDialogEditText(dialog, TwoNumbersDialog::kFirst, "30"));
        ASSERT_TRUE(SetDialogEditText(dialog, TwoNumbersDialog::kSecond, "40.5"));
        c.press();
        ASSERT_EQ(g_received.size(), 1u) << c.what;
        const DDE_BUF& r = g_received[0];
        EXPECT_EQ(r.command, 137) << c.what;
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_EQ(r.kind, kDdeKindEvent) << c.what;
        EXPECT_EQ(r.length, kDdeHeadSize + static_cast<int>(c.values.size() * sizeof(double))) << c.what;
        EXPECT_EQ(Values(r), c.values) << c.what;
        EXPECT_FALSE(dialog.IsWindowVisible()) << c.what;
    }
    EXPECT_EQ(beeps, 0);
}

TEST_F(ModuleDialogTest, TextsThatGiveNoPositiveNumberAreKeptOrRefused) {
    struct Case {
        const char* text;
        double kept;   // the field's value after the text
        bool decides;  // the decide button sends
    };
    const Case cases[] = {
        {"12.5", 12.5, true}, {"7abc", 7, true},  {"", 10, true},    {"abc", 10, true},
        {"inf", 10, true},    {"nan", 10, true},  {"1e40", 10, true}, {"0", 0, false},
        {"-3", -3, false},    {"1e-50", 0, false},
    };
    for (const Case& c : cases) {
        // Back to 10 before each text, so that a kept 10 means the text was ignored. `second`
        // stays at its positive 20 throughout, which leaves `first` alone to settle whether the
        // dialog sends.
        dialog.first = 10;
        g_received.clear();
        beeps = 0;
        ASSERT_EQ(dialog.ShowFor(101), 1);
        ASSERT_TRUE(SetDialogEditText(dialog, TwoNumbersDialog::kFirst, c.text)) << c.text;
        // Checked before anything is sent: the value follows the typing, not the decide button.
        // With "-3" the field does hold -3, and only SendParameters turns it down, with one beep
        // and no record.
        EXPECT_DOUBLE_EQ(dialog.first, c.kept) << c.text;
        EXPECT_EQ(dialog.SendParameters(CModuleDialog::kDecide), c.decides ? 1 : 0) << c.text;
        EXPECT_EQ(g_received.size(), c.decides ? 1u : 0u) << c.text;
        EXPECT_EQ(beeps, c.decides ? 0 : 1) << c.text;
        EXPECT_EQ(dialog.IsWindowVisible(), !c.decides) << c.text << ": a refused value keeps the dialog open";
    }
}

// The texts are shown at the dialogs' decimals; showing them must not
// round the values behind them, only what the user types changes one.
TEST_F(ModuleDialogTest, ShowingRoundedTextsKeepsTheValuesUntilTheUserTypes) {
    // A static shared by every dialog in the process, so the old value is put back at the end.
    const int decimals = CPeerLink::prt_pos;
    CPeerLink::prt_pos = 0;
    dialog.first = 2.5;
    dialog.second = 0.4;
    ASSERT_EQ(dialog.ShowFor(101), 1);
    EXPECT_EQ(DialogItemText(dialog, TwoNumbersDialog::kFirst).find('.'), std::string::npos) << "shown without decimals";
    ASSERT_EQ(dialog.Show(0), 1);
    ASSERT_EQ(dialog.Show(1), 1);
    EXPECT_DOUBLE_EQ(dialog.first, 2.5);
    EXPECT_DOUBLE_EQ(dialog.second, 0.4);
    ASSERT_TRUE(SetDialogEditText(dialog, TwoNumbersDialog::kSecond, "4.25"));
    EXPECT_DOUBLE_EQ(dialog.second, 4.25);
    EXPECT_EQ(dialog.SendParameters(CModuleDialog::kDecide), 1);
    ASSERT_EQ(g_received.size(), 1u);
    // The untouched 2.5 goes out whole although its text had no decimals, next to the 4.25 that
    // was typed.
    EXPECT_EQ(Values(g_received[0]), (std::vector<double>{2.5, 4.25}));
    CPeerLink::prt_pos = decimals;
}

}  // namespace
