/*
 * Checks the window calls that take a bare id, with no window object behind it. The client
 * rectangle comes from the surface bound to the id, while scroll and invalidate calls become
 * WindowRequest records. These collect in a log until a hook is set, which then receives them in
 * its place. Binding, log and hook outlive a test, so the fixture resets them.
 */
#include "platform/window.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/dc.h"

namespace {

constexpr HWND kWindow = 0x5101;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { ClearWindowRequests(); }
    // The bound surface and the vector the hook writes to are locals of the test body, already
    // gone when this runs.
    void TearDown() override {
        SetWindowRequestHook(nullptr);
        SetWindowSurface(kWindow, nullptr);
        ClearWindowRequests();
    }
};

TEST_F(WindowTest, TheClientAreaIsTheBoundSurface) {
    // Starts non-zero, so the zeros below show that the failing call still writes the rectangle.
    RECT r{1, 2, 3, 4};
    EXPECT_EQ(GetClientRect(kWindow, &r), FALSE);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.bottom, 0);
    CRecordingSurface surface(640, 480);
    SetWindowSurface(kWindow, &surface);
    ASSERT_EQ(GetClientRect(kWindow, &r), TRUE);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
}

TEST_F(WindowTest, HeadlessRequestsAreRecordedAndAHookTakesThemInstead) {
    SetScrollRange(kWindow, SB_VERT, -10, 10, TRUE);
    SetScrollPos(kWindow, SB_HORZ, 7, FALSE);
    const RECT part{1, 2, 30, 40};
    InvalidateRect(kWindow, &part, TRUE);
    InvalidateRect(kWindow, nullptr, FALSE);
    const std::vector<WindowRequest> log = WindowRequests();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].kind, WindowRequest::Kind::kScrollRange);
    EXPECT_EQ(log[0].bar, SB_VERT);
    EXPECT_EQ(log[0].first, -10);
    EXPECT_EQ(log[0].second, 10);
    EXPECT_EQ(log[1].kind, WindowRequest::Kind::kScrollPos);
    EXPECT_EQ(log[1].first, 7);
    EXPECT_EQ(log[1].flag, FALSE);
    EXPECT_EQ(log[2].kind, WindowRequest::Kind::kInvalidate);
    EXPECT_FALSE(log[2].whole);
    EXPECT_EQ(log[2].rect.right, 30);
    EXPECT_TRUE(log[3].whole);

    std::vector<WindowRequest> seen;
    SetWindowRequestHook([&](const WindowRequest& r) { seen.push_back(r); });
    InvalidateRect(kWindow, nullptr, TRUE);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(WindowRequests().size(), 4u);
}

}  // namespace
