// Pan, zoom, saved views, paper centring and previews.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "view_fixture.h"

namespace viewset_test {
namespace views_test {
namespace {

using Kind = CRecordingSurface::Kind;

class ZoomTest : public ViewTest {
protected:
    static double Rate(int g = 0) { return CZemInfo::xRate[g]; }

    // Every group at magnification z (scales 1), the view offset at 0.
    static void StartAt(double z) {
        SetRates(z);
        CZemInfo::Move = MV_DSP{0, 0};
        // The pointed position and the last one are equal, so a zoom step finds no new point to
        // recentre on and changes only the scale.
        CZemInfo::ms.pt[2] = DPT{-1, -1};
        ViewList::LastPointed() = DPT{-1, -1};
    }

    static std::vector<uint8_t> ViewsFileBytes() {
        std::string dir;
        EXPECT_TRUE(HomePath("TEMP\\", &dir));
        std::vector<uint8_t> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // The part of the name behind the prefix is not compared. If several files match, the
            // one listed last is returned, and with none the result is empty.
            if (name.rfind("reg_dsp_A-101.zem_", 0) == 0) found = zemfile_test::FileBytes(entry.path().string());
        }
        return found;
    }
    static int32_t SavedCount() {
        const std::vector<uint8_t> bytes = ViewsFileBytes();
        // -1 tells a file that is absent or too short from one that holds a count of 0, which is
        // what remains after the last back step.
        int32_t count = -1;
        if (bytes.size() >= 4) std::memcpy(&count, bytes.data(), 4);
        return count;
    }
};

TEST_F(ZoomTest, EachStepSetsTheRatesByTheMagnificationAndTheZoomStep) {
    // From magnification 1 up, a step is added or taken off: 1.5 becomes 2.5 or 0.5. Below 1, and
    // going out from 1, the step acts on the reciprocal: 0.5 is 1/2, so it becomes 1/1 or 1/3.
    // Codes 331 and 332 double the result of 329 and halve that of 330: 2.0 becomes 4.0, and 0.5
    // becomes 0.25.
    struct Case {
        int16_t step;
        double z;
        int code;
        double expected;
    } cases[] = {
        {1, 1.0, 329, 2.0},   {1, 1.0, 330, 0.5},     {1, 1.0, 331, 4.0},  {1, 1.0, 332, 0.25},
        {1, 1.5, 329, 2.5},   {1, 1.5, 330, 0.5},     {1, 2.0, 329, 3.0},  {1, 2.0, 330, 1.0},
        {1, 0.5, 329, 1.0},   {1, 0.5, 330, 1.0 / 3}, {2, 1.0, 329, 3.0},  {2, 1.0, 330, 1.0 / 3},
        // Without a zoom step the commands still take a usable factor.
        {0, 1.0, 329, 1.333}, {0, 1.0, 330, 0.955},   {0, 1.0, 331, 2.666}, {0, 1.0, 332, 0.4775},
    };
    // Sized by the group capacity rather than the present count, so a rate written for any group
    // has room.
    std::vector<double> windowRates(static_cast<size_t>(CZemInfo::GroupCapacity()));
    CZemInfo::b_mdi.wnd[0].x_rate = windowRates.data();
    std::vector<double> windowYRates(windowRates.size());
    CZemInfo::b_mdi.wnd[0].y_rate = windowYRates.data();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " at " << c.z << " code " << c.code);
        CDisplayList::N_zoom = c.step;
        StartAt(c.z);
        ASSERT_EQ(view.ReMagnification(c.code), 1);
        for (int g = 0; g < CZemInfo::_tbl->head.groups; ++g) {
            EXPECT_NEAR(Rate(g), c.expected, 1e-9);
            EXPECT_NEAR(CZemInfo::yRate[g], c.expected, 1e-9);
        }
        EXPECT_NEAR(windowRates[0], c.expected, 1e-9);
        EXPECT_EQ(CZemInfo::f_dsp.repainted, 1);
        EXPECT_EQ(ViewList::ext_zoom, 0);
    }
    // The window table is static and outlives these vectors; a pointer left in it would dangle in
    // the next test.
    CZemInfo::b_mdi.wnd[0].x_rate = nullptr;
    CZemInfo::b_mdi.wnd[0].y_rate = nullptr;
    // 327 is no zoom command, and 333 needs a rectangle, which this call does not give. Both are
    // refused with 0.
    EXPECT_EQ(view.ReMagnification(327), 0);
    EXPECT_EQ(view.ReMagnification(333), 0);
}

TEST_F(ZoomTest, FittingThePaperEndsAndCentresIt) {
    struct Case {
        int width, height;
        RECT window;
        // The fitted rate leaves a margin: 800/420 is about 1.90 and 600/297 about 2.02, yet
        // 1.6532 is expected, which makes the paper about 694 wide.
        double expected;
    } cases[] = {
        {420, 297, {0, 0, 800, 600}, 1.6532},
        {841, 594, {0, 0, 800, 600}, 0.8183},
        {420, 297, {0, 0, 0, 0}, 1.0},  // an empty window fits nothing
        {420, 297, {0, 0, 800, 0}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CZemInfo::_tbl->head.drawing.paper_width = c.width;
        CZemInfo::_tbl->head.drawing.paper_height = c.height;
        CZemInfo::WndRect = c.window;
        StartAt(1.0);
        ASSERT_EQ(view.ReMagnification(328), 1);
        EXPECT_NEAR(Rate(), c.expected, 1e-4);
        // The paper centred on the 800 x 600 client area of the window.
        EXPECT_DOUBLE_EQ(+CZemInfo::f_dsp.x, (800 - c.width) / 2.0);
        // The view offset is the paper's offset negated. A width of 420 gives (800 - 420) / 2 =
        // 190 and a Move.x of -190; a width of 841 is wider than the window and gives -20.5 and
        // 20.5.
        EXPECT_DOUBLE_EQ(+CZemInfo::Move.x, -CZemInfo::f_dsp.x);
        EXPECT_DOUBLE_EQ(+CZemInfo::Move.y, -CZemInfo::f_dsp.y);
    }
}

TEST_F(ZoomTest, ARectangleZoomsInOrOut) {
    const DPT p1{100, 100};
    const DPT p2{300, 200};
    struct Case {
        int code;
        DPT a, b;
        double expected;
    } cases[] = {{333, p1, p2, 4.0}, {334, p1, p2, 1.0 / 6}, {333, p1, p1, 1.0}};
    // The rectangle is 200 x 100 in a window of 800 x 600, so the ratios are 4 and 6. Zooming in
    // takes the smaller, 4, so that all of it fits; zooming out takes the reciprocal of the
    // larger, 1/6. A rectangle without area leaves the rate at 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        StartAt(1.0);
        // The call takes pointers to non-const points, so each case works on copies.
        DPT a = c.a;
        DPT b = c.b;
        ASSERT_EQ(view.ReMagnification(c.code, &a, &b), 1);
        EXPECT_NEAR(Rate(), c.expected, 1e-12);
    }
    DPT a = p1;
    DPT b = p2;
    // The step codes are refused when a rectangle is given.
    EXPECT_EQ(view.ReMagnification(329, &a, &b), 0);
}

TEST_F(ZoomTest, AStepRecentresOnANewPointedPositionOnly) {
    StartAt(1.0);
    // It has to differ from the pointed position set next, or the step would not see that position
    // as new.
    ViewList::LastPointed() = DPT{0, 0};
    CZemInfo::ms.pt[2] = DPT{500, 300};
    ASSERT_EQ(view.ReMagnification(329), 1);
    EXPECT_DOUBLE_EQ(+CZemInfo::Move.x, 200.0);  // (0 + 500 - 400) at 1, then at 2
    EXPECT_DOUBLE_EQ(+CZemInfo::Move.y, 0.0);
    // The step uses up the pointed position, which is why the next one only rescales the offset.
    EXPECT_EQ(+CZemInfo::ms.pt[2].x, -1.0);
    ASSERT_EQ(view.ReMagnification(329), 1);
    EXPECT_DOUBLE_EQ(+CZemInfo::Move.x, 300.0);  // 200 at 2 is 100 at 1, then at 3
}

TEST_F(ZoomTest, ScrollBarsFollowTheZoomWhenTheDrawingHasThem) {
    CZemInfo::_tbl->head.drawing.scroll_bars = 1;
    StartAt(1.0);
    CZemInfo::Move = MV_DSP{10.7, -3.2};
    ASSERT_EQ(view.ReMagnification(329), 1);
    std::vector<WindowRequest> ranges;
    std::vector<WindowRequest> positions;
    // Only the scroll requests are collected, since a zoom may ask other things of the window too.
    for (const WindowRequest& r : WindowRequests()) {
        EXPECT_EQ(r.window, kViewWindow);
        if (r.kind == WindowRequest::Kind::kScrollRange) ranges.push_back(r);
        if (r.kind == WindowRequest::Kind::kScrollPos) positions.push_back(r);
    }
    ASSERT_EQ(ranges.size(), 2u);
    // The range is the paper at the new rate: an A3 sheet is 420 x 297, which at 2 gives 840 and
    // 594.
    EXPECT_EQ(ranges[0].first, -840);
    EXPECT_EQ(ranges[0].second, 840);
    EXPECT_EQ(ranges[1].second, 594);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0].first, 21);  // 10.7 at 2, truncated
    // -3.2 at 2 is -6.4, truncated toward zero to -6; rounding down would give -7.
    EXPECT_EQ(positions[1].first, -6);
}

// ------------------------------------------------------------ saved views

TEST_F(ZoomTest, BackStepsReturnToEachSavedViewAndStopAtTheFirst) {
    StartAt(1.0);
    CZemInfo::Move = MV_DSP{5, 7};
    // The lists start with the view before any step, because each step saves the view it leaves,
    // not the one it reaches.
    std::vector<double> rates{Rate()};
    std::vector<MV_DSP> moves{CZemInfo::Move};
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(view.ReMagnification(329), 1);
        rates.push_back(Rate());
        moves.push_back(CZemInfo::Move);
    }
    EXPECT_EQ(SavedCount(), 3);
    // Backwards from the view before the last step: the newest saved view comes back first, and
    // each restore takes it out of the file.
    for (int k = 2; k >= 0; --k) {
        ASSERT_EQ(view.ReMagnification(342), 1);
        EXPECT_DOUBLE_EQ(Rate(), rates[static_cast<size_t>(k)]);
        EXPECT_DOUBLE_EQ(+CZemInfo::Move.x, +moves[static_cast<size_t>(k)].x);
        // The offset kept in the window's own entry has to follow the restored view as well.
        EXPECT_DOUBLE_EQ(+CZemInfo::b_mdi.wnd[0].move.y, +moves[static_cast<size_t>(k)].y);
    }
    EXPECT_EQ(SavedCount(), 0);
    // A fourth back step finds nothing and leaves the view alone.
    CZemInfo::Move = MV_DSP{1, 2};
    ASSERT_EQ(view.ReMagnification(342), 1);
    EXPECT_DOUBLE_EQ(Rate(), 1.0);
    EXPECT_DOUBLE_EQ(+CZemInfo::Move.x, 1.0);
}

TEST_F(ZoomTest, ViewsAreKeptPerDrawingPathAndBounded) {
    StartAt(1.0);
    UseDrawingPath("C:\\one\\A-101.zem");
    ASSERT_EQ(view.ReMagnification(329), 1);
    UseDrawingPath("C:\\two\\A-101.zem");
    // Both paths end in the same file name. The back step finds nothing saved for this folder and
    // still returns 1, so only the rate tells that nothing was restored.
    ASSERT_EQ(view.ReMagnification(342), 1);
    EXPECT_DOUBLE_EQ(Rate(), 2.0) << "another folder's drawing has its own views";
    UseDrawingPath("C:\\one\\A-101.zem");
    ASSERT_EQ(view.ReMagnification(342), 1);
    EXPECT_DOUBLE_EQ(Rate(), 1.0);

    UseDrawingPath("C:\\plans\\A-101.zem");
    // With a step of 2 the rate swings between 1 and 3, as 3 - 2 is 1 again, so 130 steps do not
    // drift to extreme rates.
    CDisplayList::N_zoom = 2;
    for (int k = 0; k < 130; ++k) ASSERT_EQ(view.ReMagnification(k % 2 == 0 ? 329 : 330), 1);
    // 130 views were saved and 100 are kept.
    EXPECT_EQ(SavedCount(), 100);
    int restored = 0;
    // The second condition ends the loop if the count should stop falling.
    while (SavedCount() > 0 && restored < 200) {
        ASSERT_EQ(view.ReMagnification(342), 1);
        ++restored;
    }
    EXPECT_EQ(restored, 100);
}

TEST_F(ZoomTest, AViewOfAnotherGroupCountRestoresTheGroupsBoth) {
    CZemInfo zem;
    StartAt(1.0);
    ASSERT_EQ(view.ReMagnification(329), 1);  // saves 4 groups at 1
    // The count is raised before the allocation, and the flags and scales of all six groups are
    // then set, since the added ones have none yet.
    CZemInfo::_tbl->head.groups = 6;
    ASSERT_EQ(zem.AllocLocalMemory1(), 1);
    for (int g = 0; g < 6; ++g) {
        CZemInfo::_tbl->group[g].flags = 1;
        listcommon::testing::SetGroupScales(g, 1, 1);
    }
    SetRates(7.0);
    ASSERT_EQ(view.ReMagnification(329), 1);  // saves 6 groups at 7
    CZemInfo::_tbl->head.groups = 2;
    // The newest view holds six rates while the drawing now has two groups, so only the first two
    // may be taken from it.
    ASSERT_EQ(view.ReMagnification(342), 1);
    EXPECT_DOUBLE_EQ(Rate(1), 7.0);
    CZemInfo::_tbl->head.groups = 6;
    // A rate found in neither saved view, so that it marks the groups the restore did not touch.
    SetRates(9.0);
    ASSERT_EQ(view.ReMagnification(342), 1);
    // The older view holds four rates: groups 0 to 3 return to 1, and groups 4 and 5 have nothing
    // to take.
    EXPECT_DOUBLE_EQ(Rate(3), 1.0);
    EXPECT_DOUBLE_EQ(Rate(4), 9.0) << "a group added since keeps its rate";
    EXPECT_DOUBLE_EQ(Rate(5), 9.0);
}

TEST_F(ZoomTest, ADamagedViewsFileIsNotRestored) {
    StartAt(1.0);
    ASSERT_EQ(view.ReMagnification(329), 1);
    std::vector<uint8_t> bytes = ViewsFileBytes();
    // The test writes to bytes 20 and 21, so the file must hold at least 22.
    ASSERT_GE(bytes.size(), 22u);
    std::string dir;
    ASSERT_TRUE(HomePath("TEMP\\", &dir));
    std::string path;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("reg_dsp_A-101.zem_", 0) == 0) path = entry.path().string();
    }
    const int16_t negative = -3;
    // The number of rates is a 16-bit value behind the 4-byte count of views and 16 more bytes. A
    // negative one must be rejected before it is used as a length.
    std::memcpy(bytes.data() + 4 + 16, &negative, 2);
    zemfile_test::PutFileBytes(path, bytes);
    ASSERT_EQ(view.ReMagnification(342), 1);
    EXPECT_DOUBLE_EQ(Rate(), 2.0);

    const int16_t many = 30000;  // more rates than the file holds
    std::memcpy(bytes.data() + 4 + 16, &many, 2);
    // The whole file is written again from the bytes in memory, so the second case does not depend
    // on what the first restore left on disk.
    zemfile_test::PutFileBytes(path, bytes);
    ASSERT_EQ(view.ReMagnification(342), 1);
    EXPECT_DOUBLE_EQ(Rate(), 2.0);
}

// ------------------------------------------------------------------ pan

TEST_F(ViewTest, APanMovesTheViewRepaintsItAndClearsTheMarks) {
    BMDI& mdi = CZemInfo::b_mdi;
    // A second entry shows that the pan reaches every window of the drawing, not only the first.
    mdi.count = 2;
    mdi.wnd[1].window = kViewWindow;
    CDisplayList::sgn_navi.count = 3;
    // Cleared here so that the copy in the second window and the flag after the repaint can be
    // told apart.
    CZemInfo::f_dsp.repainted = 0;
    VIRFIG& marks = ViewList::Marks();
    marks.count = 2;
    marks.pt[0] = DPT{0, 0};
    marks.pt[1] = DPT{50, -20};

    ASSERT_EQ(view.RenewList(10, -5), 1);
    EXPECT_DOUBLE_EQ(+CZemInfo::Move.x, 10);
    EXPECT_DOUBLE_EQ(+mdi.wnd[0].move.y, -5);
    EXPECT_DOUBLE_EQ(+mdi.wnd[1].move.x, 10);
    EXPECT_EQ(mdi.wnd[1].f_dsp.repainted, 0) << "the flag as it was before the repaint";
    EXPECT_EQ(CZemInfo::f_dsp.repainted, 1);
    EXPECT_EQ(CDisplayList::sgn_navi.count, 0);
    EXPECT_EQ(+CZemInfo::ms.pt[2].y, -1.0);

    // The window was cleared in the background colour, then the two marks
    // were left inverted on it.
    ASSERT_FALSE(surface.Log().empty());
    EXPECT_EQ(surface.Log().front().kind, Kind::FillRect);
    EXPECT_EQ(surface.Log().front().colour, CDraw::BkColor);
    // A reference for one mark: it is drawn alone at the place where the origin appears after the
    // pan, using the same conversion as the view.
    CRecordingSurface one(800, 600);
    {
        CZemInfo zem;
        PTDT origin{};
        PTDT shown = origin;
        ASSERT_EQ(zem.BasToDspPoint(&origin, &shown), 1);
        CDC dc(&one);
        CDraw draw(&dc);
        const DPT at{shown.x, shown.y};
        draw.Mark(1, &at);
    }
    // XorLeft holds what is still inverted. Two marks must leave twice what one leaves; a mark
    // drawn a second time would cancel itself out.
    ASSERT_EQ(surface.XorLeft().size(), 2 * one.XorLeft().size());
    EXPECT_TRUE(surface.XorLeft().front() == one.XorLeft().front());
}

TEST_F(ViewTest, AnotherBackgroundIsNotCleared) {
    CDraw::BkColor = 0x808080;
    ASSERT_EQ(view.RenewList(0, 0), 1);
    for (const auto& p : surface.Log()) EXPECT_NE(p.kind, Kind::FillRect);
    CDraw::BkColor = 0;
    // Without this, the first entry of the log would still be from the paint before.
    surface.Clear();
    ASSERT_EQ(view.RenewList(0, 0), 1);
    ASSERT_FALSE(surface.Log().empty());
    EXPECT_EQ(surface.Log().front().colour, 0u);
}

// ------------------------------------------------------------------ preview

TEST_F(ViewTest, APreviewFitsThePaperAndPaintsWhatLiesWhollyInside) {
    // 5.0 is a marker: the preview changes the shared rates, and these must come through
    // unchanged.
    std::vector<double> windowRates(static_cast<size_t>(CZemInfo::GroupCapacity()), 5.0);
    CZemInfo::b_mdi.wnd[0].x_rate = windowRates.data();
    // On a sheet 420 wide the line of 100 fits, while the one of 1000 runs past the area shown and
    // must be left out whole, not clipped.
    std::vector<LINE> lines = {listcommon::testing::MakeLine(0, 0, 0, 100, 0),
                               listcommon::testing::MakeLine(0, 0, 0, 1000, 0)};
    for (LINE& l : lines) l.header.line_kind = 0;
    zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t n, LINE* r) { file.SaveLine(n, r); },
                                [&] { file.EofLine(); });
    RECT box{0, 0, 200, 150};
    ASSERT_EQ(view.Preview(&box, 420, 297), 1);
    // Again below the plain ratios, 200/420 = 0.476 and 150/297 = 0.505, so the sheet keeps a
    // margin in the box.
    EXPECT_NEAR(CZemInfo::xRate[0], 0.4308, 1e-4);
    EXPECT_DOUBLE_EQ(windowRates[0], 5.0) << "the window's own rates stay";
    EXPECT_DOUBLE_EQ(+CZemInfo::Move.x, -CZemInfo::f_dsp.x);
    EXPECT_EQ(view.data.count[kDspLines], 1) << "only the line wholly inside";
    size_t strokes = 0;
    for (const auto& p : LastPaint()) strokes += p.kind == Kind::Polyline ? 1 : 0;
    // Four strokes for the sides of the border and one for the line.
    EXPECT_EQ(strokes, 5u) << "the border and the line";

    RECT empty{0, 0, 0, 0};
    ASSERT_EQ(view.Preview(&empty, 420, 297), 1);
    // An empty box has no ratio to fit, so the rate falls back to 1.
    EXPECT_DOUBLE_EQ(CZemInfo::xRate[0], 1.0);
    // Taken out before the vector behind it is destroyed.
    CZemInfo::b_mdi.wnd[0].x_rate = nullptr;
}

}  // namespace
}  // namespace views_test
}  // namespace viewset_test
