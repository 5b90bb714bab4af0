// Paper sizes and the working extent of the drawing window.
#include <gtest/gtest.h>

#include <vector>

#include "state_probe.h"

namespace {

struct PaperCase {
    const char* name;
    int orientation;
    int width;  // -1: left as it was
    int height;
};

void PrintTo(const PaperCase& c, std::ostream* os) {
    *os << (*c.name ? c.name : "no name") << " " << c.orientation;
}

class PaperSizeTest : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PaperSizeTest, GivesTheSizeOfTheFirstTwoCharacters) {
    const PaperCase& c = GetParam();
    CZemInfo state;
    int width = -1;
    int height = -1;
    EXPECT_EQ(state.GetPaperSize(c.name, c.orientation, &width, &height), 1);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PaperSizeTest,
    ::testing::Values(PaperCase{"A3", 20, 297, 420}, PaperCase{"A3", 10, 420, 297},
                      PaperCase{"A3", 0, 420, 297}, PaperCase{"A30", 20, 297, 420},
                      PaperCase{"A0", 10, 1189, 841}, PaperCase{"A6", 20, 105, 148},
                      PaperCase{"B3", 10, 515, 364}, PaperCase{"B6", 10, 182, 128},
                      PaperCase{"FREE", 10, -1, -1}, PaperCase{"A", 10, -1, -1},
                      PaperCase{"", 10, -1, -1}, PaperCase{"a4", 10, -1, -1}));

std::vector<CZemInfo::ScrollExtent> scrolled;

void RecordScroll(const CZemInfo::ScrollExtent& extent) { scrolled.push_back(extent); }

class WorkingExtentTest : public ::testing::Test {
protected:
    void SetUp() override {
        scrolled.clear();
        CZemInfo::SetScrollExtentHook(&RecordScroll);
        drawing().window = 0x42;
        drawing().paper_width = 1;
        drawing().paper_height = 2;
    }
    void TearDown() override { CZemInfo::SetScrollExtentHook(nullptr); }
    static DRAW_HEADER& drawing() { return CZemInfo::_tbl->head.drawing; }
    CZemInfo state;
};

TEST_F(WorkingExtentTest, WithoutScrollBarsOnlyThePaperChanges) {
    drawing().scroll_bars = 0;
    EXPECT_EQ(state.SetWrkExtent("A4", 20), 1);
    EXPECT_EQ(+drawing().paper_width, 210);
    EXPECT_EQ(+drawing().paper_height, 297);
    EXPECT_TRUE(scrolled.empty());
}

TEST_F(WorkingExtentTest, WithScrollBarsTheWindowScrollsOverTwiceThePaper) {
    drawing().scroll_bars = 1;
    EXPECT_EQ(state.SetWrkExtent("A1", 10), 1);
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_EQ(scrolled[0].window, 0x42u);
    EXPECT_EQ(scrolled[0].x_range, 841);
    EXPECT_EQ(scrolled[0].y_range, 594);
}

TEST_F(WorkingExtentTest, AnUnknownPaperKeepsThePreviousSize) {
    drawing().scroll_bars = 1;
    EXPECT_EQ(state.SetWrkExtent("FREE", 10), 1);
    EXPECT_EQ(+drawing().paper_width, 1);
    EXPECT_EQ(+drawing().paper_height, 2);
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_EQ(scrolled[0].x_range, 1);
}

}  // namespace
