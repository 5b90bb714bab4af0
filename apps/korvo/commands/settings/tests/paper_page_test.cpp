// "用紙" (190) through the sheet: the paper chosen with its orientation and
// what the size edits show, free sizes, the grid interval, the drawing
// windows following the background and scroll-bar switches, and the header
// reaching DATA\init_param.dat with Yes only.
#include "settings/tests/options_sheet_fixture.h"

#include <QDir>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "platform/controls.h"
#include "platform/frame.h"
#include "platform/qt_window_layer.h"
#include "platform/wnd.h"
#include "platform/wnd_backend.h"
#include "settings/paper_page.h"
#include "shared/tests/dialog_golden.h"

namespace {

// The combo's items are "A0".."A6", "B3".."B6", "FREE".
constexpr int kA3 = 3;
// A0 to A6 take items 0 to 6 and B3 to B6 take 7 to 10, which leaves 11 for FREE. A paper put into
// the list before it moves this number.
constexpr int kFree = 11;

// The choice goes in as control input at the combo's window handle, not as a bare change of its
// selection, because the tests expect the page to answer it by filling or opening the size edits.
void Choose(CPaper& page, int item) {
    ControlInput input;
    input.kind = ControlInput::Kind::kSelect;
    input.index = item;
    EXPECT_TRUE(ApplyControlInput(page.GetDlgItem(CPaper::kPaper)->GetSafeHwnd(), input));
}

class PaperPageTest : public OptionsSheetTest {};

TEST_F(PaperPageTest, ThePageShowsTheHeaderAndItsPapersInOrder) {
    std::vector<std::string> items;
    std::string chosen;
    // These start at the opposite of what is expected further down (enabled, unchecked), so a
    // script that did not run cannot pass the checks after Run.
    bool widthEnabled = true;
    UINT landscape = 0;
    UINT white = 0;
    UINT gridOn = 0;
    UINT notMaximised = 0;
    Run(
        [&](CPropertySheet& sheet) {
            CPaper& page = Open<CPaper>(sheet);
            auto* papers = dynamic_cast<CComboBox*>(page.GetDlgItem(CPaper::kPaper));
            // If the control is missing or is no combo box, the loop does not run and the list
            // stays empty; the comparison after Run then fails instead of the test crashing here.
            for (int i = 0; papers != nullptr && i < papers->GetCount(); ++i) {
                std::string item;
                papers->GetLBText(i, item);
                items.push_back(item);
            }
            chosen = DialogItemText(page, CPaper::kPaper);
            widthEnabled = DialogItemEnabled(page, CPaper::kWidth);
            landscape = page.IsDlgButtonChecked(CPaper::kLandscape);
            white = page.IsDlgButtonChecked(CPaper::kWhite);
            gridOn = page.IsDlgButtonChecked(CPaper::kGridOn);
            notMaximised = page.IsDlgButtonChecked(CPaper::kNotMaximised);
            // A4 lying down: the long side, 297, is the width.
            EXPECT_EQ(DialogItemText(page, CPaper::kWidth), "297");
            EXPECT_EQ(DialogItemText(page, CPaper::kHeight), "210");
            EXPECT_EQ(DialogItemText(page, CPaper::kGridX), "10");
        },
        false);
    EXPECT_EQ(items, (std::vector<std::string>{"A0", "A1", "A2", "A3", "A4", "A5", "A6", "B3", "B4", "B5", "B6", "FREE"}));
    EXPECT_EQ(chosen, "A4");
    EXPECT_FALSE(widthEnabled) << "a standard paper's size is not typed";
    EXPECT_EQ(landscape, BST_CHECKED);
    EXPECT_EQ(white, BST_CHECKED);
    EXPECT_EQ(gridOn, BST_CHECKED);
    EXPECT_EQ(notMaximised, BST_CHECKED);
}

// Paper and orientation: what the page shows, and the
// drawing's paper after OK.
TEST_F(PaperPageTest, ThePaperAndItsOrientationGiveTheSizeAtTheApply) {
    // What the edits show and what the drawing stores are kept apart, since they may differ. With
    // A3 chosen in landscape and then turned, the edits still read 420 by 297 while the drawing
    // gets 297 by 420.
    const struct {
        const char* what;
        std::function<void(CPaper&)> steps;
        const char* shownWidth;
        const char* shownHeight;
        bool editable;
        const char* paper;
        int width, height;
    } cases[] = {
        {"A3 chosen in portrait", [](CPaper& p) { Press(p, CPaper::kPortrait); Choose(p, kA3); }, "297", "420", false,
         "A3", 297, 420},
        {"A3 chosen, then portrait: the edits stay, the table turns",
         [](CPaper& p) { Choose(p, kA3); Press(p, CPaper::kPortrait); }, "420", "297", false, "A3", 297, 420},
        {"FREE keeps the size and takes typed ones",
         [](CPaper& p) {
             // Choosing FREE brings no size of its own: the 297 of the landscape A4 is still there
             // until 500 is typed over it.
             Choose(p, kFree);
             EXPECT_EQ(DialogItemText(p, CPaper::kWidth), "297");
             Type(p, CPaper::kWidth, "500");
             Type(p, CPaper::kHeight, "400");
         },
         "500", "400", true, "FREE", 500, 400},
        {"a size that is no number or too large keeps the typed one",
         [](CPaper& p) {
             // 610 is a number and is taken. The "x" after it is not, so the width stays 610
             // although the edit shows "x". 99999999999 does not fit in 32 bits, so the height
             // stays at the 210 of A4.
             Choose(p, kFree);
             Type(p, CPaper::kWidth, "610");
             Type(p, CPaper::kWidth, "x");
             Type(p, CPaper::kHeight, "99999999999");
         },
         "x", "99999999999", true, "FREE", 610, 210},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string width, height;
        bool editable = false;
        // The 0 answers No to the question about the start values, so these cases look at the
        // drawing alone.
        RunAndApply(
            [&](CPropertySheet& sheet) {
                CPaper& page = Open<CPaper>(sheet);
                c.steps(page);
                width = DialogItemText(page, CPaper::kWidth);
                height = DialogItemText(page, CPaper::kHeight);
                editable = DialogItemEnabled(page, CPaper::kWidth) && DialogItemEnabled(page, CPaper::kHeight);
            },
            0);
        EXPECT_EQ(width, c.shownWidth);
        EXPECT_EQ(height, c.shownHeight);
        EXPECT_EQ(editable, c.editable);
        EXPECT_STREQ(table->head.drawing.paper, c.paper);
        // The unary plus hands the macro a plain integer copy of the field; the macros otherwise
        // bind a reference to their arguments.
        EXPECT_EQ(+table->head.drawing.paper_width, c.width);
        EXPECT_EQ(+table->head.drawing.paper_height, c.height);
        // Record 0 is the active state and record 1 the drawing's own. OK has to bring both in
        // step with the header, so one is checked by its width and the other by its height.
        EXPECT_EQ(+CZemInfo::b_mdi.wnd[0].paper_width, c.width);
        EXPECT_EQ(+CZemInfo::b_mdi.wnd[1].paper_height, c.height) << "the active drawing's own record";
        // The next case starts from A4 again.
        std::strcpy(table->head.drawing.paper, "A4");
        // Name, orientation and size go back together, because the FREE cases build on the size
        // they find. Without this the third case would open on the 297 by 420 left by the second,
        // and the fourth would keep a height of 400 instead of 210.
        table->head.drawing.orientation = kLandscape;
        table->head.drawing.paper_width = 297;
        table->head.drawing.paper_height = 210;
    }
}

// Yes makes the header the file's start values (the window id left out);
// No changes the drawing only.
TEST_F(PaperPageTest, TheHeaderReachesTheFileWithYesOnly) {
    // No comes first, while the file still holds its starting header. After the Yes pass it holds
    // A3, and the check for B3 would have nothing to find.
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        RunAndApply(
            [](CPropertySheet& sheet) {
                CPaper& page = Open<CPaper>(sheet);
                Choose(page, kA3);
                Type(page, CPaper::kGridX, "25");
                // 40000 is above 32767, the largest signed 16-bit number, so the entry is refused
                // and the grid keeps its 10.
                Type(page, CPaper::kGridY, "40000");  // past 16 bits: kept
                Press(page, CPaper::kMaximised);
            },
            answer);
        EXPECT_EQ(+table->head.drawing.grid_x, 25);
        EXPECT_EQ(+table->head.drawing.grid_y, 10);
        EXPECT_EQ(+table->head.drawing.maximised, 1);
        const init_param::Image file = ReadFile();
        if (answer == 0) {
            // The file starts with B3 and a grid of 0, which match neither the drawing's former
            // values nor the ones typed here, so a header written in spite of No would show.
            EXPECT_STREQ(file.head.drawing.paper, "B3");
            EXPECT_EQ(+file.head.drawing.grid_x, 0);
        } else {
            // The window is cleared in a copy, so the drawing's header stays as it is. memcmp
            // compares every byte, including those behind the end of the paper's name, so a field
            // left out of the saving fails here even if it has no check of its own.
            DRAW_HEADER want = table->head.drawing;
            want.window = 0;
            EXPECT_EQ(std::memcmp(&file.head.drawing, &want, sizeof want), 0);
            EXPECT_STREQ(file.head.drawing.paper, "A3");
        }
    }
}

// Every open drawing window takes the background and the scroll bars.
TEST_F(PaperPageTest, OpenDrawingWindowsFollowTheBackgroundAndScrollBars) {
    CFrameWnd main;
    ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)));
    CWnd view;
    ASSERT_TRUE(view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &main, 100));
    // The active state and the drawing's own record name its window.
    CZemInfo::b_mdi.wnd[0].window = CZemInfo::b_mdi.wnd[1].window = view.m_hWnd;
    ::ShowScrollBar(view.m_hWnd, SB_BOTH, TRUE);
    // Both scroll bars were switched on just before, so finding them hidden afterwards is the work
    // of the Apply and not the window's first state.
    RunAndApply(
        [](CPropertySheet& sheet) {
            CPaper& page = Open<CPaper>(sheet);
            Press(page, CPaper::kBlack);
            Press(page, CPaper::kScrollHidden);
            // Black and white exclude each other: pressing one clears the other.
            EXPECT_EQ(page.IsDlgButtonChecked(CPaper::kWhite), static_cast<UINT>(BST_UNCHECKED));
        },
        0);
    const WindowInfo* info = FindWindowInfo(view.m_hWnd);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->windowClass.background, RGB(0, 0, 0));
    EXPECT_FALSE(info->scrollShown[0]);
    EXPECT_FALSE(info->scrollShown[1]);
    EXPECT_EQ(+table->head.drawing.background, 0);
    EXPECT_EQ(+table->head.drawing.scroll_bars, 0);

    // The way back: white must repaint the same window's background, which the first run left
    // black.
    RunAndApply([](CPropertySheet& sheet) { Press(Open<CPaper>(sheet), CPaper::kWhite); }, 0);
    EXPECT_EQ(+table->head.drawing.background, 1);
    // The record is looked up again after the second run instead of relying on the pointer from
    // the first.
    info = FindWindowInfo(view.m_hWnd);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->windowClass.background, RGB(255, 255, 255));
    // The window records are static and outlive this test. They are cleared before the window
    // goes, so that later tests do not find the handle of a destroyed window in them.
    CZemInfo::b_mdi.wnd[0].window = CZemInfo::b_mdi.wnd[1].window = 0;
    main.DestroyWindow();
}

// The page as the sheet shows it with a free paper, a black background and
// the grid off, against its golden image.
TEST_F(PaperPageTest, ThePageLooksAsItsGoldenImage) {
    const QString golden = QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/paper_page.png");
    QImage got;
    std::vector<QRect> controls;
    Run(
        [&](CPropertySheet& sheet) {
            CPaper& page = Open<CPaper>(sheet);
            Choose(page, kFree);
            Type(page, CPaper::kWidth, "800");
            Press(page, CPaper::kBlack);
            Press(page, CPaper::kGridOff);
            // The picture and the control rectangles are taken after the last press and while the
            // page is still open, so both describe the same state. The comparison itself can wait
            // until the sheet is closed.
            got = settings_golden::Settled(page);
            controls = settings_golden::ControlRects(page);
        },
        false);
    // A QImage starts out null, so a script that did not run or a page that gave no picture stops
    // the test before the comparison.
    ASSERT_FALSE(got.isNull());
    EXPECT_TRUE(settings_golden::Matches(got, golden, controls));
}

}  // namespace
