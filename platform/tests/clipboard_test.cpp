// The clipboard of a run without a window system.
#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include "platform/wnd.h"

namespace {

// A bitmap of one colour.
HBITMAP Solid(int width, int height, COLORREF colour) {
    PixelImage image;
    image.width = width;
    image.height = height;
    // Both factors are widened before they are multiplied, so the product is worked out in size_t;
    // a 4 by 3 bitmap gets 12 pixels.
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    return CreateBitmapFromPixels(image);
}

// Gives CLR_INVALID when the pixels can't be read or there are none. RGB leaves the top byte zero
// and so never yields that value, which means a failed read can't pass for a real colour.
COLORREF FirstPixel(HBITMAP bitmap) {
    PixelImage image;
    return GetBitmapPixels(bitmap, &image) && !image.pixels.empty() ? image.pixels[0] : CLR_INVALID;
}

class ClipboardTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The result is ignored because a case may end with the clipboard open or closed. Left
        // open, it would make the OpenClipboard below fail.
        CloseClipboard();
        ASSERT_TRUE(OpenClipboard(kNoWindow));
        EmptyClipboard();
        CloseClipboard();
        DestroyAllWindows();
    }
};

TEST_F(ClipboardTest, ABitmapPutOnItOutlivesTheCallersBitmap) {
    CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, "owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 50, 50), nullptr, 0));
    HBITMAP mine = Solid(4, 3, RGB(10, 20, 30));
    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_TRUE(EmptyClipboard());
    // The handle that comes back is not the one passed in: the clipboard holds a bitmap of its
    // own, and the caller still has to delete mine.
    const HBITMAP held = SetClipboardData(CF_BITMAP, mine);
    EXPECT_NE(held, 0u);
    EXPECT_NE(held, mine);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(DeleteObject(mine));
    EXPECT_FALSE(DeleteObject(held));  // the clipboard's own

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP + 1));
    EXPECT_EQ(GetClipboardData(CF_BITMAP), 0u);  // not open
    ASSERT_TRUE(OpenClipboard(kNoWindow));
    const HBITMAP got = GetClipboardData(CF_BITMAP);
    EXPECT_EQ(got, held);
    EXPECT_EQ(FirstPixel(got), RGB(10, 20, 30));
    BITMAP info{};
    ASSERT_EQ(GetObject(got, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(GetClipboardData(CF_BITMAP + 1), 0u);

    // Emptying frees the clipboard's bitmap.
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(GetBitmapPixels(got, nullptr));
    // The clipboard is open at this point, so the 0 comes from its being empty, not from its being
    // closed as further up.
    EXPECT_EQ(GetClipboardData(CF_BITMAP), 0u);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
}

TEST_F(ClipboardTest, AFailedOpenLeavesTheClipboardAsItWas) {
    HBITMAP first = Solid(2, 2, RGB(1, 1, 1));
    HBITMAP second = Solid(2, 2, RGB(2, 2, 2));
    ASSERT_TRUE(OpenClipboard(kNoWindow));
    ASSERT_NE(SetClipboardData(CF_BITMAP, first), 0u);
    ASSERT_TRUE(CloseClipboard());

    // An owner that is no window (a drawing window closed meanwhile).
    CWnd gone;
    ASSERT_TRUE(gone.Create(nullptr, "gone", WS_OVERLAPPEDWINDOW, CRect(0, 0, 5, 5), nullptr, 0));
    // Taken while the window exists; once it is destroyed the id names no window.
    const HWND id = gone;
    gone.DestroyWindow();
    EXPECT_FALSE(OpenClipboard(id));
    // The failed open leaves the clipboard closed, so these three calls fail too, and a caller
    // that overlooks the failure can't wipe the bitmap stored before.
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_BITMAP, second), 0u);
    EXPECT_FALSE(CloseClipboard());

    // Open twice: the second open fails.
    ASSERT_TRUE(OpenClipboard(kNoWindow));
    EXPECT_FALSE(OpenClipboard(kNoWindow));
    EXPECT_EQ(FirstPixel(GetClipboardData(CF_BITMAP)), RGB(1, 1, 1));
    // Refused data changes nothing either.
    EXPECT_EQ(SetClipboardData(CF_BITMAP, 0), 0u);
    // second is a usable bitmap, so the format is what gets it refused.
    EXPECT_EQ(SetClipboardData(CF_BITMAP + 1, second), 0u);
    EXPECT_EQ(FirstPixel(GetClipboardData(CF_BITMAP)), RGB(1, 1, 1));
    DeleteObject(first);
    DeleteObject(second);
}

}  // namespace
