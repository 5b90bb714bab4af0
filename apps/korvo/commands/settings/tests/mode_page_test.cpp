// "モード" (188) through the sheet: each pair of buttons and its field of
// the mode block, the message delay, the selection colour from the palette,
// and the block reaching DATA\init_param.dat through the size page.
#include "settings/tests/options_sheet_fixture.h"

#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/wnd.h"
#include "settings/mode_page.h"
#include "shared/colour_palette.h"

namespace {

class ModePageTest : public OptionsSheetTest {};

int Field(const B_MODE& m, int first) {
    switch (first) {
        case 231: return m.auto_save;
        case 233: return m.backup;
        case 243: return m.line_width_recognition;
        case 247: return m.navigation_hidden;
        case 249: return m.grey_dialogs;
        case 251: return m.navigation_at_start;
        case 253: return m.angle_dms;
        default: return m.poly_angle_relative;
    }
}

// Every pair: its first button and its second give the field's two values,
// the buttons marking what the copy holds.
TEST_F(ModePageTest, EachPairOfButtonsSetsItsField) {
    const struct {
        int first;
        int on;   // the first button's value
        int off;  // the second's
    } pairs[] = {
        {231, 1, 0}, {233, 1, 0}, {243, 1, 0}, {247, '0', '1'}, {249, 1, 0}, {251, 1, 0}, {253, 1, 0}, {255, 0, 1},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.first);
        for (const bool first : {false, true}) {
            UINT marked = 0;
            UINT partner = 0;
            RunAndApply(
                [&](CPropertySheet& sheet) {
                    CMode& page = Open<CMode>(sheet);
                    const int id = first ? p.first : p.first + 1;
                    Press(page, id);
                    marked = page.IsDlgButtonChecked(id);
                    partner = page.IsDlgButtonChecked(first ? p.first + 1 : p.first);
                },
                0);
            EXPECT_EQ(Field(CZemInfo::b_mode, p.first), first ? p.on : p.off);
            EXPECT_EQ(marked, static_cast<UINT>(BST_CHECKED));
            EXPECT_EQ(partner, static_cast<UINT>(BST_UNCHECKED));
        }
    }
    // The page shows what the block holds.
    CZemInfo::b_mode.navigation_hidden = '1';
    CZemInfo::b_mode.poly_angle_relative = 1;
    Run(
        [](CPropertySheet& sheet) {
            CMode& page = Open<CMode>(sheet);
            EXPECT_EQ(page.IsDlgButtonChecked(248), static_cast<UINT>(BST_CHECKED));
            EXPECT_EQ(page.IsDlgButtonChecked(256), static_cast<UINT>(BST_CHECKED));
            EXPECT_EQ(DialogItemText(page, CMode::kDelay), "500");
        },
        false);
}

TEST_F(ModePageTest, AMessageDelayOf0KeepsTheDelayInForce) {
    const struct {
        const char* typed;
        int delay;
    } cases[] = {{"0", 500}, {"250", 250}, {"", 250}, {"40000", 250}, {"x", 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RunAndApply([&](CPropertySheet& sheet) { Type(Open<CMode>(sheet), CMode::kDelay, c.typed); }, 0);
        EXPECT_EQ(+CZemInfo::b_mode.message_delay, c.delay);
    }
}

// A swatch clicked where the page shows it, Cancel and OK; the colour
// dialog's choice.
TEST_F(ModePageTest, TheSelectionColourComesFromThePalette) {
    CZemInfo::b_mode.selection_colour = RGB(1, 2, 3);
    auto clickSwatch = [](CMode& page, int position) {
        DispatchPendingMessages();
        RECT r{};
        page.GetDlgItem(kStandardPaletteIds.swatches[static_cast<size_t>(position)])->GetWindowRect(&r);
        page.ScreenToClient(&r);
        const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        PostMouseInput(page.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMouseInput(page.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
        DispatchPendingMessages();
    };
    uint32_t picked = 0;
    Run(
        [&](CPropertySheet& sheet) {
            CMode& page = Open<CMode>(sheet);
            clickSwatch(page, 4);
            picked = page.Working().selection_colour;
        },
        false);
    EXPECT_EQ(picked, static_cast<uint32_t>(RGB(0, 0, 255))) << "青";
    EXPECT_EQ(+CZemInfo::b_mode.selection_colour, static_cast<uint32_t>(RGB(1, 2, 3))) << "Cancel keeps it";

    RunAndApply([&](CPropertySheet& sheet) { clickSwatch(Open<CMode>(sheet), 0); }, 0);
    EXPECT_EQ(+CZemInfo::b_mode.selection_colour, static_cast<uint32_t>(RGB(255, 0, 0)));

    AnswerNextColorDialog(RGB(10, 20, 30));
    RunAndApply([](CPropertySheet& sheet) { Press(Open<CMode>(sheet), CMode::kOtherColour); }, 0);
    EXPECT_EQ(+CZemInfo::b_mode.selection_colour, static_cast<uint32_t>(RGB(10, 20, 30)));
}

// The page writes no file of its own: its switches reach the file's mode
// block through the size page, with No too.
TEST_F(ModePageTest, TheSwitchesReachTheFileThroughTheSizePage) {
    RunAndApply(
        [](CPropertySheet& sheet) {
            CMode& page = Open<CMode>(sheet);
            Press(page, 233);  // backup copies
            Press(page, 250);  // white dialogs
        },
        0);
    const init_param::Image file = ReadFile();
    EXPECT_EQ(+file.modes.backup, 1);
    EXPECT_EQ(+file.modes.grey_dialogs, 0);
    EXPECT_EQ(std::memcmp(&file.modes, &CZemInfo::b_mode, sizeof file.modes), 0);
}

}  // namespace
