// The figure command's bars offscreen: the rectangle size bar's events and
// owner, the way each bar's events reach the figure command, and the white
// dialogs' colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "drawing/figure_bars.h"
#include "drawing/figure_command.h"
#include "module_registry.h"
#include "shared/tests/value_bar_events.h"
#include "platform/controls.h"
#include "zeminfo/zeminfo.h"

namespace figure_bars_test {

namespace {

using value_bar_events::CaughtBar;
using value_bar_events::Event;
using value_bar_events::EventOf;

class FigureBarsTest : public AppDialogTest {};

TEST_F(FigureBarsTest, RectangleSizeBarSendsWidthHeightAndRelease) {
    CaughtBar<CRectSizeBar> bar;
    ASSERT_EQ(bar.Setup(116), 1);
    EXPECT_EQ(bar.Owner(), 116);
    ASSERT_EQ(bar.ShowBar(1), 1);
    EXPECT_DOUBLE_EQ(bar.Size(), 100.0);

    ASSERT_TRUE(SetDialogEditText(bar, CValueBar::kValue, "250"));
    ASSERT_TRUE(SetDialogEditText(bar, CValueBar::kValue, "250x"));
    ASSERT_EQ(bar.events.size(), 1u);
    Event e = bar.events.back();
    EXPECT_EQ(e.command, 116);
    EXPECT_EQ(e.code, 100);
    EXPECT_EQ(e.length, 24);
    EXPECT_DOUBLE_EQ(e.v1, 250);
    EXPECT_EQ(DialogItemText(bar, CValueBar::kValue), "250");

    ASSERT_TRUE(SetDialogEditText(bar, CValueBar::kValue, "-30"));
    ASSERT_TRUE(PressDialogButton(bar, CRectSizeBar::kYButton));
    e = bar.events.back();
    EXPECT_EQ(e.code, 200);
    EXPECT_DOUBLE_EQ(e.v1, -30);
    ASSERT_TRUE(PressDialogButton(bar, CRectSizeBar::kReleaseButton));
    e = bar.events.back();
    EXPECT_EQ(e.code, 10);
    EXPECT_EQ(e.kind, 16);
    EXPECT_EQ(e.length, 16);

    bar.Setup(108);
    EXPECT_EQ(bar.Owner(), 0);
}

// The figure command's own bars: its hooks show and hide them, and the
// constraint bar's events reach the owner's module through the dispatcher.
std::vector<Event> g_routed;
int RecordCommand(DDE_BUF* record) {
    g_routed.push_back(EventOf(*record));
    return 1;
}

TEST_F(FigureBarsTest, FigureCommandBarsAreItsHooks) {
    InstallFigureBars();
    ModuleBinding binding{};
    binding.on_command = &RecordCommand;
    ASSERT_EQ(CModuleRegistry::Register("CFigureCommand", binding), 1);
    g_routed.clear();

    FigureBars().setup(108);
    EXPECT_FALSE(FigureConstraintBar().IsWindowVisible());
    FigureBars().show_constraint(1);
    EXPECT_TRUE(FigureConstraintBar().IsWindowVisible());
    ASSERT_TRUE(SetDialogEditText(FigureConstraintBar(), CValueBar::kValue, "40"));
    ASSERT_TRUE(PressDialogButton(FigureConstraintBar(), CConstraintBar::kLengthButton));
    ASSERT_EQ(g_routed.size(), 1u);
    EXPECT_EQ(g_routed[0].command, 108);
    EXPECT_EQ(g_routed[0].code, 915);
    EXPECT_DOUBLE_EQ(g_routed[0].v1, 40);

    EXPECT_TRUE(FigureBars().align());
    ASSERT_TRUE(PressDialogButton(FigureConstraintBar(), CConstraintBar::kAlignCheck));
    EXPECT_FALSE(FigureBars().align());
    ASSERT_TRUE(PressDialogButton(FigureConstraintBar(), CConstraintBar::kAlignCheck));

    FigureBars().setup(116);
    FigureBars().show_size(1);
    EXPECT_TRUE(FigureRectSizeBar().IsWindowVisible());
    FigureBars().hide();
    EXPECT_FALSE(FigureConstraintBar().IsWindowVisible());
    EXPECT_FALSE(FigureRectSizeBar().IsWindowVisible());

    // The popup's pen palette and layer setting start their commands.
    std::vector<int> started;
    static std::vector<int>* started_ids;
    started_ids = &started;
    ModuleBinding palette{};
    palette.start = [](int id) {
        started_ids->push_back(id);
        return 1;
    };
    ASSERT_EQ(CModuleRegistry::Register("CPenPaletteCommand", palette), 1);
    FigureBars().start_command(310);
    EXPECT_EQ(started, std::vector<int>{310});

    CModuleRegistry::Unregister("CPenPaletteCommand");
    CModuleRegistry::Unregister("CFigureCommand");
    ResetFigureBars();
}

TEST_F(FigureBarsTest, WhiteDialogsDrawTheirControlsOnWhite) {
    const uint8_t saved = CZemInfo::b_mode.grey_dialogs;
    CaughtBar<CRectSizeBar> bar;
    bar.Setup(116);
    const HWND edit = bar.GetDlgItem(CValueBar::kValue)->GetSafeHwnd();
    CZemInfo::b_mode.grey_dialogs = 0;
    bar.RefreshControlColours();
    const ControlColours* white = FindControlColours(edit);
    ASSERT_NE(white, nullptr);
    EXPECT_TRUE(white->custom);
    EXPECT_EQ(white->background, RGB(255, 255, 255));
    EXPECT_TRUE(white->transparentText);
    CZemInfo::b_mode.grey_dialogs = 1;
    bar.RefreshControlColours();
    const ControlColours* grey = FindControlColours(edit);
    EXPECT_TRUE(grey == nullptr || !grey->custom);
    CZemInfo::b_mode.grey_dialogs = saved;
}

}  // namespace

}  // namespace figure_bars_test
