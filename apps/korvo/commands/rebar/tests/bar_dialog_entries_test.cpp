// The entries the bar dialogs put in their lists show whole in the closed
// list, as the user reads the hook kind chosen.
#include <gtest/gtest.h>

#include "combo_text_checks.h"
#include "rebar/hook_shape_dlg.h"
#include "rebar/plan_bar_dlg.h"
#include "rebar/tests/rebar_dialog_support.h"

namespace {

using BarDialogEntriesTest = rebar_test::RebarDialogTest;
using rebar_test::Recording;

TEST_F(BarDialogEntriesTest, EveryHookKindShowsWhole) {
    Recording<CPlanBarDlg> plan;
    ASSERT_EQ(plan.ShowFor(1030), 1);
    EXPECT_EQ(CutComboEntries(plan), "");
    Recording<CHookShapeDlg> hook;
    ASSERT_EQ(hook.ShowFor(1035), 1);
    EXPECT_EQ(CutComboEntries(hook), "");
}

}  // namespace
