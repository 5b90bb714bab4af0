/*
 * Checks the scaling of a paper frame, whose lines and texts sit in fixed slots inside the record
 * with a count for each. SmallFrame builds a fresh frame for each pass, with marked figures beyond
 * the counts. The tests then check that figures in use move, that other slots and the paper
 * settings stay, and that counts outside the slots are cut to them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "records/annotation.h"
#include "zoom/zoom.h"
#include "zoom_test_support.h"

using zoom_test::kTol;

namespace {

// A frame of two lines and one text in use; slot 2 of each holds a figure
// beyond the counts.
std::unique_ptr<PAPER_FRAME> SmallFrame() {
    // Zeroed as a whole, so slots not filled below hold zeros and a change to them can be seen.
    auto f = std::make_unique<PAPER_FRAME>();
    std::memset(f.get(), 0, sizeof(PAPER_FRAME));
    f->margin_left = 10;
    f->paper_width = 841;
    f->line_count = 2;
    f->text_count = 1;
    f->lines[0].x1 = 10;
    f->lines[0].y1 = 10;
    f->lines[0].x2 = 30;
    f->lines[0].y2 = 10;
    f->lines[1].x1 = 10;
    f->lines[1].y1 = 10;
    f->lines[1].x2 = 10;
    f->lines[1].y2 = 50;
    f->lines[2].x1 = 99;
    f->texts[0].c1 = {10, 20};
    f->texts[0].c2 = {18, 20};
    f->texts[0].c3 = {18, 16};
    f->texts[0].c4 = {10, 16};
    f->texts[0].height = 4;
    f->texts[0].width = 4;
    std::strcpy(f->texts[0].text, "尺度");
    f->texts[2].c1 = {99, 99};
    return f;
}

TEST(ZoomPaperFrame, LinesAndTextsInUseScaleAboutTheCentre) {
    const DPT centre{10, 10};
    for (bool objectFactors : {true, false}) {
        SCOPED_TRACE(objectFactors ? "object factors" : "call factors");
        auto f = SmallFrame();
        const int result = objectFactors ? CZoom(2, 0.5)._zmpfrm(&centre, f.get())
                                         : CZoom()._zmpfrm(2, 0.5, &centre, f.get());
        EXPECT_EQ(result, 1);
        // The x end goes to 10 + (30 - 10) * 2 = 50. The length was stored as 0, so 40 can only
        // come from the scaled ends.
        EXPECT_NEAR(f->lines[0].x2, 50, kTol);
        EXPECT_NEAR(f->lines[0].length, 40, kTol);
        EXPECT_NEAR(f->lines[1].y2, 30, kTol);
        EXPECT_NEAR(f->lines[1].x1, 10, kTol) << "the centre stays";
        // About (10, 10), x goes to 10 + (18 - 10) * 2 = 26, and the upper and lower corners to 15
        // and 13. The character height follows fy: 4 * 0.5 = 2.
        EXPECT_NEAR(f->texts[0].c2.x, 26, kTol);
        EXPECT_NEAR(f->texts[0].c1.y, 15, kTol);
        EXPECT_NEAR(f->texts[0].c4.y, 13, kTol);
        EXPECT_NEAR(f->texts[0].height, 2, kTol);
        EXPECT_STREQ(f->texts[0].text, "尺度");
        EXPECT_EQ(zoom_test::ValueOf(f->lines[2].x1), 99) << "slots beyond the counts stay";
        EXPECT_EQ(zoom_test::ValueOf(f->texts[2].c1.x), 99);
        EXPECT_EQ(zoom_test::ValueOf(f->margin_left), 10) << "the settings stay";
        EXPECT_EQ(zoom_test::ValueOf(f->paper_width), 841);
    }
}

// Counts that do not fit are no reason to refuse a frame: 1000 lines are taken as all the slots
// and -5 texts as none, and the call still returns 1.
TEST(ZoomPaperFrame, CountsAreTakenWithinTheSlotsAndNullIsRefused) {
    const DPT centre{0, 0};
    auto f = SmallFrame();
    f->line_count = 1000;
    f->text_count = -5;
    EXPECT_EQ(CZoom(2, 2)._zmpfrm(&centre, f.get()), 1);
    EXPECT_NEAR(f->lines[49].x1, 0, kTol);
    // With the larger count slot 2 is in use, so its 99 is doubled.
    EXPECT_NEAR(f->lines[2].x1, 198, kTol);
    EXPECT_NEAR(f->texts[0].c1.x, 10, kTol) << "no text in use";
    EXPECT_EQ(CZoom(2, 2)._zmpfrm(nullptr, f.get()), 0);
    EXPECT_EQ(CZoom(2, 2)._zmpfrm(&centre, nullptr), 0);
}

}  // namespace
