// The constraint bar offscreen: the value text (letters typed at the end,
// a comma, degrees by slashes, single precision), the events its buttons
// send, the owner modes and the horizontal/vertical setting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "platform/controls.h"
#include "shared/constraint_bar.h"
#include "shared/tests/value_bar_events.h"

namespace constraint_bar_test {

namespace {

using value_bar_events::CaughtBar;
using value_bar_events::Event;

constexpr double kPi = 3.1415926535898;

double Rad(double degrees) { return degrees / 180 * kPi; }

TEST(ValueTextTest, LettersCommasAndDegrees) {
    struct Letter {
        const char* text;
        const char* letters;
        char want;
    };
    const Letter letters[] = {
        {"100d", "adfo", 'd'}, {"100D", "adfo", 'd'}, {"30,120a", "adfo", 'a'}, {"d", "adfo", 0},
        {"100", "adfo", 0},    {"100x", "adfo", 0},  {"250x", "fxy", 'x'},     {"", "adfo", 0},
        // "ア" ends in the byte of "A": a trail byte is no letter.
        {"1ア", "adfo", 0},
    };
    for (const Letter& l : letters) EXPECT_EQ(TrailingCommandLetter(l.text, l.letters), l.want) << l.text;

    struct Degrees {
        const char* text;
        double want;
    };
    const Degrees degrees[] = {{"30/15/0", 30.25}, {"30/15", 30.25}, {"30/", 30}, {"30/15/36/99", 30.26}, {"/30", 0.5}};
    for (const Degrees& d : degrees) EXPECT_NEAR(std::stod(DegreesFromSlashes(d.text)), d.want, 1e-6) << d.text;
    EXPECT_EQ(DegreesFromSlashes("12.5"), "12.5");

    std::string p1, p2;
    SplitValueText("30,120", &p1, &p2);
    EXPECT_EQ(p1, "30");
    EXPECT_EQ(p2, "120");
    SplitValueText("45", &p1, &p2);
    EXPECT_EQ(p1, "45");
    EXPECT_EQ(p2, "");
    // Parts longer than 49 bytes are cut, never on half a character.
    SplitValueText(std::string(60, '7') + ",1", &p1, &p2);
    EXPECT_EQ(p1.size(), 49u);
    SplitValueText(std::string(48, '7') + "ア", &p1, &p2);
    EXPECT_EQ(p1, std::string(48, '7'));

    float scratch = 5;
    ReadSinglePrecision("100.1", &scratch);
    EXPECT_EQ(static_cast<double>(scratch), static_cast<double>(100.1f));
    for (const char* refused : {"abc", "", "inf", "nan", "1e99"}) {
        ReadSinglePrecision(refused, &scratch);
        EXPECT_EQ(static_cast<double>(scratch), static_cast<double>(100.1f)) << refused;
    }
}

class ConstraintBarTest : public AppDialogTest {};

TEST_F(ConstraintBarTest, TypedValuesAndButtonsSendTheirEvents) {
    CaughtBar<CConstraintBar> bar;
    EXPECT_EQ(bar.ShowBar(1), 0);  // never made
    ASSERT_EQ(bar.Setup(109), 1);
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_FALSE(DialogItemEnabled(bar, CConstraintBar::kAlignCheck));
    ASSERT_EQ(bar.ShowBar(1), 1);

    // A start and an end angle for the circle.
    ASSERT_TRUE(SetDialogEditText(bar, CValueBar::kValue, "30,120"));
    ASSERT_TRUE(PressDialogButton(bar, CConstraintBar::kAngleButton));
    ASSERT_EQ(bar.events.size(), 1u);
    Event e = bar.events.back();
    EXPECT_EQ(e.command, 109);
    EXPECT_EQ(e.code, 914);
    EXPECT_EQ(e.kind, 6);
    EXPECT_EQ(e.length, 32);
    EXPECT_DOUBLE_EQ(e.v1, Rad(30));
    EXPECT_DOUBLE_EQ(e.v2, Rad(120));

    // The line takes one direction: the same angle twice.
    bar.Setup(108);
    EXPECT_TRUE(DialogItemEnabled(bar, CConstraintBar::kAlignCheck));
    ASSERT_TRUE(SetDialogEditText(bar, CValueBar::kValue, "30"));
    ASSERT_TRUE(PressDialogButton(bar, CConstraintBar::kAngleButton));
    e = bar.events.back();
    EXPECT_DOUBLE_EQ(e.v1, Rad(30));
    EXPECT_DOUBLE_EQ(e.v2, Rad(30));

    // Degrees, minutes and seconds.
    ASSERT_TRUE(SetDialogEditText(bar, CValueBar::kValue, "30/15/0"));
    EXPECT_DOUBLE_EQ(bar.Value1(), 30.25);

    // A letter after a value runs its button and goes again.
    bar.events.clear();
    ASSERT_TRUE(SetDialogEditText(bar, CValueBar::kValue, "100"));
    ASSERT_TRUE(SetDialogEditText(bar, CValueBar::kValue, "100d"));
    ASSERT_EQ(bar.events.size(), 1u);
    e = bar.events.back();
    EXPECT_EQ(e.code, 915);
    EXPECT_EQ(e.length, 24);
    EXPECT_DOUBLE_EQ(e.v1, 100);
    EXPECT_EQ(DialogItemText(bar, CValueBar::kValue), "100");
    auto* edit = dynamic_cast<CEdit*>(bar.GetDlgItem(CValueBar::kValue));
    ASSERT_NE(edit, nullptr);
    int start = -1, end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
    // A letter alone does nothing.
    ASSERT_TRUE(SetDialogEditText(bar, CValueBar::kValue, "d"));
    EXPECT_EQ(bar.events.size(), 1u);

    // A value that is not a single-precision number arrives as the nearest.
    ASSERT_TRUE(SetDialogEditText(bar, CValueBar::kValue, "100.1"));
    ASSERT_TRUE(PressDialogButton(bar, CConstraintBar::kOffsetButton));
    e = bar.events.back();
    EXPECT_EQ(e.code, 957);
    EXPECT_EQ(e.v1, static_cast<double>(100.1f));
    // Text that is no number keeps the last number.
    ASSERT_TRUE(SetDialogEditText(bar, CValueBar::kValue, "abc"));
    EXPECT_EQ(bar.Value1(), static_cast<double>(100.1f));

    struct Button {
        int id, code, kind, length;
    };
    for (const Button& b : {Button{CConstraintBar::kMidStartButton, 958, 6, 16},
                            Button{CConstraintBar::kMidEndButton, 959, 6, 16},
                            Button{CConstraintBar::kReleaseButton, 10, 16, 16}}) {
        ASSERT_TRUE(PressDialogButton(bar, b.id)) << b.id;
        e = bar.events.back();
        EXPECT_EQ(e.code, b.code) << b.id;
        EXPECT_EQ(e.kind, b.kind) << b.id;
        EXPECT_EQ(e.length, b.length) << b.id;
        EXPECT_EQ(e.command, 108) << b.id;
    }

    // The horizontal/vertical setting follows the check box.
    EXPECT_EQ(bar.Aligning(), 1);
    ASSERT_TRUE(PressDialogButton(bar, CConstraintBar::kAlignCheck));
    EXPECT_EQ(bar.Aligning(), 0);

    // Enter leaves the bar open; a command without the bar owns nothing.
    PressDialogKey(bar, CValueBar::kValue, VK_RETURN);
    EXPECT_TRUE(bar.IsWindowVisible());
    bar.Setup(116);
    EXPECT_EQ(bar.Owner(), 0);
    ASSERT_EQ(bar.ShowBar(0), 1);
    EXPECT_FALSE(bar.IsWindowVisible());
}

}  // namespace

}  // namespace constraint_bar_test
