// Device contexts on the Qt backend: a child's view clipped to its client
// area, window capture through memory DCs, and the window system's clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <functional>
#include <memory>
#include <vector>

#include "platform/clipboard.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "qt_test_app.h"

namespace {

// Draws through device contexts on a white 200 x 120 parent with one child, then compares the
// window's pixels, read back as a QImage, with what was drawn or with what passed through the
// clipboard. The fixture builds the layer and both windows anew for each test and leaves the
// clipboard empty. Clipboard traffic is checked in both directions: from the layer to Qt and back,
// and from Qt to the layer.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(200, 30, 40);
// The child, a static frame used as a preview cell, in its parent's client area.
constexpr RECT kChild{40, 30, 100, 70};

// Rebuilds the pixel channel by channel because QRgb keeps red in its high colour byte and
// COLORREF in its low one; alpha is dropped.
COLORREF At(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return RGB(static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)), static_cast<uint8_t>(qBlue(p)));
}

class QtDcTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        // The layer comes first so that the windows created below are made on it.
        layer = std::make_unique<CQtWindowLayer>();
        CBrush white(kWhite);
        ASSERT_TRUE(parent.Create(AfxRegisterWndClass(0, IDC_ARROW, &white), "dc", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(0, 0, 200, 120), nullptr, 0));
        // CS_PARENTDC lets the child draw on its parent's pixels, so nothing but clipping keeps
        // its drawing inside its 60 x 40 client area.
        ASSERT_TRUE(child.Create(AfxRegisterWndClass(CS_PARENTDC, IDC_ARROW, &white), "", WS_CHILD | WS_VISIBLE,
                                 CRect(kChild), &parent, 956));
        CheckMessage();
    }
    void TearDown() override {
        CloseClipboard();  // left open by a failed case
        // The clipboard outlives the fixture, so it is emptied to keep one test's picture from
        // satisfying the next.
        if (OpenClipboard(kNoWindow)) {
            EmptyClipboard();
            CloseClipboard();
        }
        // Runs before the members' destructors, so the layer goes while the two CWnd objects still
        // exist.
        layer.reset();
    }

    std::unique_ptr<CQtWindowLayer> layer;
    CWnd parent;
    CWnd child;
};

// A preview drawn into a dialog's static frame never reaches outside it.
TEST_F(QtDcTest, EveryPrimitiveOfAChildSharingItsParentsPixelsStaysInTheChild) {
    struct Case {
        const char* name;
        std::function<void(CDC&)> draw;
    };
    // Coordinates are the child's own: its client area is x 0 to 59 and y 0 to 39, and the shapes
    // are placed to overrun it.
    const Case cases[] = {
        {"line across", [](CDC& dc) { dc.MoveTo(-30, 5); dc.LineTo(150, 35); }},
        {"wide line", [](CDC& dc) {
             CPen pen(PS_SOLID, 5, kInk);
             dc.SelectObject(&pen);
             dc.MoveTo(30, -20);
             dc.LineTo(30, 90);
         }},
        {"arc larger than the child", [](CDC& dc) { dc.Arc(-20, -20, 80, 40, -20, 10, 80, 10); }},
        {"filled ellipse", [](CDC& dc) {
             CBrush brush(kInk);
             dc.SelectObject(&brush);
             dc.Ellipse(-10, -10, 70, 50);
         }},
        {"polygon", [](CDC& dc) {
             const POINT pts[] = {{-40, 10}, {120, 0}, {30, 80}};
             dc.Polygon(pts, 3);
         }},
        {"text running out", [](CDC& dc) {
             dc.SetTextColor(kInk);
             dc.SetBkColor(RGB(0, 0, 255));
             dc.TextOut(20, 28, "Preview \x83\x76\x83\x8C\x83\x72\x83\x85\x81\x5B");
         }},
        {"inverted rectangle", [](CDC& dc) {
             // R2_NOT inverts what is already there, so the result depends on the white laid down
             // before each case: white turns black and counts as ink.
             dc.SetROP2(R2_NOT);
             dc.Rectangle(-5, -5, 65, 45);
         }},
        {"fill", [](CDC& dc) {
             CBrush brush(kInk);
             const RECT r{-10, -10, 300, 300};
             dc.FillRect(&r, &brush);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Wipes the ink of the previous case, which would otherwise be counted again. The
            // inner scope ends this context before the child's is opened.
            CClientDC whole(&parent);
            whole.FillSolidRect(CRect(0, 0, 200, 120), kWhite);
        }
        {
            CClientDC dc(&child);
            c.draw(dc);
        }
        CheckMessage();
        // Taken from the parent, whose image shows both the child's area and the surroundings a
        // stray stroke would land in.
        const QImage pixels = CQtWindowLayer::WindowPixels(parent.m_hWnd);
        ASSERT_EQ(pixels.width(), 200);
        int outside = 0;
        int inside = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                // Right and bottom are exclusive: the child covers x 40 to 99 and y 30 to 69 of
                // the parent.
                const bool inChild = x >= kChild.left && x < kChild.right && y >= kChild.top && y < kChild.bottom;
                if (At(pixels, x, y) == kWhite) continue;
                ++(inChild ? inside : outside);
            }
        }
        EXPECT_EQ(outside, 0);
        // Without this a primitive that drew nothing at all would pass.
        EXPECT_GT(inside, 0);
    }
}

// Capture as the image commands do it: the screen pixels of a rectangle of
// the window go through a memory DC onto the clipboard, and come back as
// a 24-bit DIB.
TEST_F(QtDcTest, WindowCaptureReachesTheClipboardAndComesBackAsRows) {
    {
        CClientDC dc(&parent);
        // A block and a slanting line give the picture no symmetry, so a shifted or flipped copy
        // cannot match.
        dc.FillSolidRect(CRect(10, 10, 60, 40), kInk);
        dc.MoveTo(0, 0);
        dc.LineTo(190, 110);
    }
    CheckMessage();
    // The reference for both comparisons below, taken before the capture starts.
    const QImage shown = CQtWindowLayer::WindowPixels(parent.m_hWnd);
    // The rectangle starts away from the origin, so a copy that ignored the source offset would
    // differ. Its width of 70 also makes 24-bit rows that need padding.
    const int left = 5, top = 8, width = 70, height = 45;
    {
        CClientDC dc(&parent);
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, width, height));
        memory.SelectObject(&bitmap);
        ASSERT_TRUE(memory.BitBlt(0, 0, width, height, &dc, left, top, SRCCOPY));
        ASSERT_TRUE(OpenClipboard(parent));
        EXPECT_TRUE(EmptyClipboard());
        EXPECT_NE(SetClipboardData(CF_BITMAP, bitmap), 0u);
        EXPECT_TRUE(CloseClipboard());
    }
    // Other programs see the image.
    const QImage pasted = QGuiApplication::clipboard()->image();
    // Stops on a wrong size, so the loop below reads only pixels that exist.
    ASSERT_EQ(pasted.size(), QSize(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) ASSERT_EQ(At(pasted, x, y), At(shown, left + x, top + y)) << x << "," << y;

    ASSERT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    ASSERT_TRUE(OpenClipboard(parent));
    const HBITMAP held = GetClipboardData(CF_BITMAP);
    ASSERT_NE(held, 0u);
    // Filled from the held bitmap; its width, height and planes then go into the DIB header.
    BITMAP info{};
    ASSERT_EQ(GetObject(held, sizeof info, &info), static_cast<int>(sizeof info));
    BITMAPINFO dib{};
    dib.bmiHeader.biSize = 40;
    dib.bmiHeader.biWidth = info.bmWidth;
    // A positive height asks for rows stored from the bottom up.
    dib.bmiHeader.biHeight = info.bmHeight;
    dib.bmiHeader.biPlanes = info.bmPlanes;
    dib.bmiHeader.biBitCount = 24;
    // DIB rows are padded to a multiple of four bytes: 70 pixels take 210 bytes, and (210 + 3) / 4
    // * 4 gives 212.
    const size_t stride = (3 * static_cast<size_t>(width) + 3) / 4 * 4;
    std::vector<BYTE> rows(stride * height);
    CClientDC screen(kNoWindow);
    // The result is the number of rows copied, so success here is 45 and not merely nonzero.
    EXPECT_EQ(GetDIBits(&screen, held, 0, static_cast<UINT>(info.bmHeight), rows.data(), rows.size(), &dib,
                        DIB_RGB_COLORS),
              height);
    EXPECT_TRUE(CloseClipboard());
    for (int y = 0; y < height; ++y) {
        // For y = 0 this is stored row 44, at byte 44 * 212 = 9328.
        const BYTE* row = rows.data() + (height - 1 - y) * stride;  // bottom-up
        // A 24-bit pixel is stored blue, green, red, hence the indices running backwards into RGB.
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]), At(shown, left + x, top + y)) << x << "," << y;
    }
}

// Here Qt's clipboard is written directly, bypassing SetClipboardData, so the layer has to notice
// content it did not put there.
TEST_F(QtDcTest, WhatOtherProgramsPutThereIsWhatTheClipboardHolds) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(9, 8, 7));
    QGuiApplication::clipboard()->setImage(image);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    ASSERT_TRUE(OpenClipboard(kNoWindow));
    PixelImage held;
    ASSERT_TRUE(GetBitmapPixels(GetClipboardData(CF_BITMAP), &held));
    EXPECT_EQ(held.width, 3);
    EXPECT_EQ(held.height, 2);
    // Index 5 is the last of the 3 x 2 pixels, at x = 2, y = 1.
    EXPECT_EQ(held.pixels[5], RGB(9, 8, 7));
    EXPECT_TRUE(CloseClipboard());

    // Text replaces the image: there is no bitmap any more.
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    ASSERT_TRUE(OpenClipboard(kNoWindow));
    // Opening still succeeds with only text present; it is the request for a bitmap that yields 0.
    EXPECT_EQ(GetClipboardData(CF_BITMAP), 0u);
    EXPECT_TRUE(CloseClipboard());
}

// HORZRES and VERTRES describe the whole primary screen, even though the context belongs to a 200
// x 120 window.
TEST_F(QtDcTest, ScreenSizeIsTheWindowSystems) {
    CClientDC dc(&parent);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), screen.width());
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), screen.height());
}

}  // namespace
