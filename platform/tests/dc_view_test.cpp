// Client DCs of child windows that draw in their parent's pixels, and
// bitmaps from the program's resources on window DCs, without a window
// system.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/resource.h"
#include "platform/wnd.h"
#include "platform/wnd_backend.h"

namespace {

class DcViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(top.Create(nullptr, "top", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
        const char* shared = AfxRegisterWndClass(CS_PARENTDC);
        ASSERT_TRUE(frame.Create(shared, "", WS_CHILD | WS_VISIBLE, CRect(20, 30, 120, 90), &top, 956));
        // Reaches past its parent's right edge.
        ASSERT_TRUE(cell.Create(shared, "", WS_CHILD | WS_VISIBLE, CRect(70, 10, 150, 40), &frame, 957));
        surface = dynamic_cast<CRecordingSurface*>(RootSurface(top.m_hWnd));
        ASSERT_NE(surface, nullptr);
        surface->Clear();
    }
    void TearDown() override { DestroyAllWindows(); }

    CWnd top;
    CWnd frame;
    CWnd cell;
    CRecordingSurface* surface = nullptr;
};

TEST_F(DcViewTest, PrimitivesOfAChildCarryItsClientAreaAsTheirClip) {
    {
        CClientDC dc(&cell);
        dc.MoveTo(0, 0);
        dc.LineTo(500, 5);
        dc.TextOut(3, 4, "text");
        dc.Arc(-50, -50, 50, 50, 0, 0, 0, 0);
    }
    {
        CClientDC dc(&top);
        dc.Ellipse(0, 0, 10, 10);
    }
    const auto& log = surface->Log();
    ASSERT_EQ(log.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(log[i].clipped);
        // The cell's area, cut at its parent's right edge, in the top's pixels.
        EXPECT_EQ(log[i].clip.left, 20 + 70);
        EXPECT_EQ(log[i].clip.top, 30 + 10);
        EXPECT_EQ(log[i].clip.right, 20 + 100);
        EXPECT_EQ(log[i].clip.bottom, 30 + 40);
    }
    EXPECT_EQ(log[0].points[0].x, 90);  // moved to the cell's origin
    EXPECT_FALSE(log[3].clipped);      // the root draws on its own pixels
}

// A child's context narrowed to a part of its client area draws there and
// no farther: its own clip, in its pixels, is moved to the root's and cut
// by the child's area.
TEST_F(DcViewTest, AChildContextsOwnClipIsMovedToItsOriginAndCutByItsArea) {
    {
        CClientDC dc(&cell);
        dc.IntersectClipRect(RECT{5, 2, 20, 12});
        dc.MoveTo(0, 0);
        dc.LineTo(500, 5);
        dc.IntersectClipRect(RECT{25, 0, 60, 30});  // within nothing of the first
        dc.LineTo(0, 0);
    }
    {
        CClientDC dc(&frame);
        dc.IntersectClipRect(RECT{60, 0, 200, 20});  // beyond the frame's right edge
        dc.LineTo(500, 5);
    }
    const auto& log = surface->Log();
    ASSERT_EQ(log.size(), 3u);
    ASSERT_TRUE(log[0].clipped);
    EXPECT_EQ(log[0].clip.left, 90 + 5);
    EXPECT_EQ(log[0].clip.top, 40 + 2);
    EXPECT_EQ(log[0].clip.right, 90 + 20);
    EXPECT_EQ(log[0].clip.bottom, 40 + 12);
    ASSERT_TRUE(log[1].clipped);
    EXPECT_TRUE(log[1].clip.left >= log[1].clip.right || log[1].clip.top >= log[1].clip.bottom) << "empty";
    ASSERT_TRUE(log[2].clipped);
    EXPECT_EQ(log[2].clip.left, 20 + 60);
    EXPECT_EQ(log[2].clip.top, 30);
    EXPECT_EQ(log[2].clip.right, 20 + 100);
    EXPECT_EQ(log[2].clip.bottom, 30 + 20);
}

// A context kept while windows move, resize, show a scroll bar or get new
// pixels draws where its window is now and inside its clip of now.
TEST_F(DcViewTest, AContextKeptWhileTheWindowsChangeDrawsWhereItsWindowIsNow) {
    CClientDC dc(&cell);
    struct Step {
        const char* change;
        std::function<void()> make;
        POINT origin;  // the cell's, in the top's pixels
        RECT clip;
    };
    const Step steps[] = {
        {"as made", [] {}, {90, 40}, {90, 40, 120, 70}},
        {"the cell moved", [&] { cell.MoveWindow(10, 5, 80, 30); }, {30, 35}, {30, 35, 110, 65}},
        {"its parent moved", [&] { frame.MoveWindow(40, 50, 100, 60); }, {50, 55}, {50, 55, 130, 85}},
        {"its parent's scroll bar shows", [&] { frame.ShowScrollBar(SB_VERT); }, {50, 55},
         {50, 55, 40 + 100 - kScrollBarSize, 85}},
        {"the top got new pixels", [&] { top.MoveWindow(0, 0, 400, 300); }, {50, 55},
         {50, 55, 40 + 100 - kScrollBarSize, 85}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        surface = dynamic_cast<CRecordingSurface*>(RootSurface(top.m_hWnd));
        ASSERT_NE(surface, nullptr);
        surface->Clear();
        dc.MoveTo(1, 2);
        dc.LineTo(3, 4);
        ASSERT_EQ(surface->Log().size(), 1u);
        const auto& line = surface->Log()[0];
        EXPECT_EQ(line.points[0].x, step.origin.x + 1);
        EXPECT_EQ(line.points[0].y, step.origin.y + 2);
        ASSERT_TRUE(line.clipped);
        EXPECT_EQ(line.clip.left, step.clip.left);
        EXPECT_EQ(line.clip.top, step.clip.top);
        EXPECT_EQ(line.clip.right, step.clip.right);
        EXPECT_EQ(line.clip.bottom, step.clip.bottom);
    }
}

// The window system is given a root's pixels after each round that drew
// on them, however many primitives a kept context draws between rounds.
TEST(WindowViews, ARootIsPresentedAgainAfterEveryRoundThatDrewOnIt) {
    class PresentCounter : public CHeadlessBackend {
    public:
        int presents = 0;
        void Present(HWND) override { ++presents; }
    } backend;
    SetWindowBackend(&backend);
    {
        CWnd top;
        ASSERT_TRUE(top.Create(nullptr, "top", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
        CClientDC dc(&top);
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            for (int i = 0; i < 5; ++i) dc.Ellipse(i, i, i + 10, i + 10);
            PresentSurfaces();
            EXPECT_EQ(backend.presents, round);
        }
        PresentSurfaces();  // nothing drawn since
        EXPECT_EQ(backend.presents, 3);
        DestroyAllWindows();
    }
    SetWindowBackend(nullptr);
}

TEST_F(DcViewTest, BitBltFromAChildReadsOnlyItsClientArea) {
    CClientDC dc(&frame);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 20, 10));
    memory.SelectObject(&bitmap);
    // The frame is 100 x 60: only its last 5 columns and 5 rows are read.
    EXPECT_TRUE(memory.BitBlt(0, 0, 20, 10, &dc, 95, 55, SRCCOPY));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool read = x < 5 && y < 5;
            ASSERT_EQ(memory.GetPixel(x, y), read ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x << "," << y;
        }
    }
    // Written back into the cell, the block is clipped to the cell.
    CClientDC cellDc(&cell);
    EXPECT_TRUE(cellDc.BitBlt(-5, -5, 20, 10, &memory, 0, 0, SRCCOPY));
    ASSERT_EQ(surface->Log().size(), 1u);
    EXPECT_EQ(surface->Log()[0].kind, CRecordingSurface::Kind::Bitmap);
    EXPECT_TRUE(surface->Log()[0].clipped);
}

TEST_F(DcViewTest, ABitmapResourceIsCopiedOntoAWindowWhereTheScreenSizeSays) {
    static const uint32_t pixels[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                      0xFF102030, 0xFF405060, 0xFF708090};
    static const ResImage bitmaps[] = {{403, 3, 2, 0, 0, pixels}};
    static const ResourceModule module = {"dc_view_test", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                          nullptr, 0, nullptr, 0, bitmaps, 1, nullptr, 0};
    RegisterResourceModule(&module);
    CBitmap splash;
    ASSERT_TRUE(splash.LoadBitmap(403));
    UnregisterResourceModule(&module);
    BITMAP info{};
    ASSERT_TRUE(splash.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    memory.SelectObject(&splash);
    EXPECT_EQ(memory.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(memory.GetPixel(2, 1), RGB(0x70, 0x80, 0x90));

    CClientDC dc(&top);
    const int x = (dc.GetDeviceCaps(HORZRES) - 3) / 2;
    const int y = (dc.GetDeviceCaps(VERTRES) - 2) * 2 / 5;
    EXPECT_TRUE(dc.BitBlt(x - 800, y - 400, 3, 2, &memory, 0, 0, SRCCOPY));
    ASSERT_EQ(surface->Log().size(), 1u);
    const RECT box = surface->Log()[0].box;
    EXPECT_EQ(box.left, (kHeadlessScreenWidth - 3) / 2 - 800);
    EXPECT_EQ(box.top, (kHeadlessScreenHeight - 2) * 2 / 5 - 400);
    EXPECT_EQ(box.right - box.left, 3);
}

}  // namespace
