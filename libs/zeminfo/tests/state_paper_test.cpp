// Paper sizes and the working extent of the drawing window.
#include <gtest/gtest.h>

#include <vector>

#include "platform/wnd_backend.h"
#include "state_probe.h"

namespace {

// Checks GetPaperSize, which gives a width and height for a paper name and orientation, and
// SetWrkExtent, which stores that size in the drawing header and sets the scroll ranges from it.
// The size cases need no window. The extent tests create a headless one and put its handle into
// the header shared through CZemInfo::_tbl, together with a paper of 1 by 2, so that a size left
// alone can be told from a new one.
struct PaperCase {
    const char* name;
    // 20 gives the upright sheet, 10 and 0 the sideways one: A3 is 297 by 420 or 420 by 297.
    int orientation;
    int width;  // -1: left as it was
    int height;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter of a case.
void PrintTo(const PaperCase& c, std::ostream* os) {
    *os << (*c.name ? c.name : "no name") << " " << c.orientation;
}

class PaperSizeTest : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PaperSizeTest, GivesTheSizeOfTheFirstTwoCharacters) {
    const PaperCase& c = GetParam();
    CZemInfo state;
    // An unknown name is answered with 1 as well, so only the untouched -1 shows that no size was
    // given.
    int width = -1;
    int height = -1;
    EXPECT_EQ(state.GetPaperSize(c.name, c.orientation, &width, &height), 1);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
}

// "A30" counts as A3, while "FREE", a lone "A", the empty name and lower-case "a4" match no paper.
INSTANTIATE_TEST_SUITE_P(
    Papers, PaperSizeTest,
    ::testing::Values(PaperCase{"A3", 20, 297, 420}, PaperCase{"A3", 10, 420, 297},
                      PaperCase{"A3", 0, 420, 297}, PaperCase{"A30", 20, 297, 420},
                      PaperCase{"A0", 10, 1189, 841}, PaperCase{"A6", 20, 105, 148},
                      PaperCase{"B3", 10, 515, 364}, PaperCase{"B6", 10, 182, 128},
                      PaperCase{"FREE", 10, -1, -1}, PaperCase{"A", 10, -1, -1},
                      PaperCase{"", 10, -1, -1}, PaperCase{"a4", 10, -1, -1}));

// The drawing window whose scroll bars the working extent sets, a window
// of the headless window layer.
class WorkingExtentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Create(nullptr, "drawing", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
        drawing().window = window.m_hWnd;
        drawing().paper_width = 1;
        drawing().paper_height = 2;
    }
    void TearDown() override { DestroyAllWindows(); }
    static DRAW_HEADER& drawing() { return CZemInfo::_tbl->head.drawing; }
    const WindowInfo& Bars() const { return *FindWindowInfo(window.m_hWnd); }
    // Built before SetUp runs, so the table that drawing() reaches through exists by then.
    CZemInfo state;
    CWnd window;
};

TEST_F(WorkingExtentTest, WithoutScrollBarsOnlyThePaperChanges) {
    drawing().scroll_bars = 0;
    EXPECT_EQ(state.SetWrkExtent("A4", 20), 1);
    // The plus makes a temporary value, so EXPECT_EQ, which takes references, binds to that and
    // not to the field.
    EXPECT_EQ(+drawing().paper_width, 210);
    EXPECT_EQ(+drawing().paper_height, 297);
    EXPECT_EQ(Bars().scrollMax[0], 0);
    EXPECT_FALSE(Bars().scrollShown[0]);
    EXPECT_FALSE(Bars().scrollShown[1]);
}

TEST_F(WorkingExtentTest, WithScrollBarsTheWindowScrollsOverTwiceThePaper) {
    drawing().scroll_bars = 1;
    // Range and position start far outside what A1 allows, so the checks below prove that both are
    // set anew.
    window.SetScrollRange(SB_HORZ, 0, 5000);
    window.SetScrollPos(SB_HORZ, 4000);
    EXPECT_EQ(state.SetWrkExtent("A1", 10), 1);
    const WindowInfo& bars = Bars();
    EXPECT_EQ(bars.scrollMin[0], -841);
    EXPECT_EQ(bars.scrollMax[0], 841);
    EXPECT_EQ(bars.scrollMin[1], -594);
    EXPECT_EQ(bars.scrollMax[1], 594);
    EXPECT_EQ(bars.scrollPos[0], 0);
    EXPECT_EQ(bars.scrollPos[1], 0);
    EXPECT_TRUE(bars.scrollShown[0]);
    EXPECT_TRUE(bars.scrollShown[1]);
}

TEST_F(WorkingExtentTest, AnUnknownPaperKeepsThePreviousSize) {
    drawing().scroll_bars = 1;
    EXPECT_EQ(state.SetWrkExtent("FREE", 10), 1);
    EXPECT_EQ(+drawing().paper_width, 1);
    EXPECT_EQ(+drawing().paper_height, 2);
    EXPECT_EQ(Bars().scrollMin[0], -1);
    EXPECT_EQ(Bars().scrollMax[1], 2);
}

TEST_F(WorkingExtentTest, ADamagedPaperSizeStillGivesARange) {
    drawing().scroll_bars = 1;
    // Negating this value gives 2147483648, one more than an int32_t holds, so the lower bound is
    // expected to stop at INT32_MAX.
    drawing().paper_width = INT32_MIN;
    EXPECT_EQ(state.SetWrkExtent("FREE", 10), 1);
    EXPECT_EQ(Bars().scrollMin[0], INT32_MAX);  // as given, without overflowing
    EXPECT_EQ(Bars().scrollMax[0], INT32_MIN);
}

TEST_F(WorkingExtentTest, AClosedDrawingWindowIsLeftAlone) {
    drawing().scroll_bars = 1;
    // The header still holds the handle of the destroyed window, with scroll bars switched on; the
    // paper size must be stored all the same.
    window.DestroyWindow();
    EXPECT_EQ(state.SetWrkExtent("A3", 10), 1);
    EXPECT_EQ(+drawing().paper_width, 420);
}

}  // namespace
