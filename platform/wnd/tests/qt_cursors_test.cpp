// Resource cursors on Qt: the picture and hot spot of a registered cursor
// resource, on a window whose class names it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>

#include "../src/qt_cursors.h"
#include "platform/qt_window_layer.h"
#include "platform/resource.h"
#include "platform/ui.h"
#include "qt_test_app.h"

namespace {

// Registers a one-entry cursor table and reaches it by two routes: asking for the cursor by its
// id, and reading the cursor of the widget behind a window whose class names it. Both routes end
// in the same picture check.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
// 3 x 2, hot spot at (1, 1); the transparent pixel must stay transparent.
const uint32_t kPixels[] = {kRed, 0, kBlue,  //
                            kBlue, kRed, kRed};
const ResImage kCursors[] = {{700, 3, 2, 1, 1, kPixels}};

class QtCursorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        module_.name = "cursors";
        module_.cursors = kCursors;
        module_.cursorCount = 1;
        RegisterResourceModule(&module_);
    }
    void TearDown() override { UnregisterResourceModule(&module_); }
    // A fixture member rather than a local of SetUp, because the registration is given its address
    // and TearDown needs that same address to undo it.
    ResourceModule module_{};
};

void ExpectResourcePicture(const QCursor& cursor) {
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(1, 1));
    // ARGB32 is not premultiplied and packs a pixel as kPixels does, so the two compare as plain
    // integers; x = 2, y = 1 is entry 1 * 3 + 2 = 5.
    const QImage shown = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(shown.pixel(x, y), kPixels[y * 3 + x]) << x << "," << y;
    }
}

TEST_F(QtCursorsTest, RegisteredCursorHasItsPictureAndHotSpotOthersAreACross) {
    ExpectResourcePicture(qtwnd::ResourceCursor(700));
    ExpectResourcePicture(qtwnd::ResourceCursor(700));  // made once, the same again
    // No table entry has id 701, so this takes the fallback.
    EXPECT_EQ(qtwnd::ResourceCursor(701).shape(), Qt::CrossCursor);
}

TEST_F(QtCursorsTest, ClassCursorOfAWindow) {
    auto layer = std::make_unique<CQtWindowLayer>();
    CWnd wnd;
    const char* cls = AfxRegisterWndClass(0, kResourceCursorBase + 700, nullptr);
    ASSERT_TRUE(wnd.Create(cls, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 50, 40), nullptr, 0));
    CheckMessage();
    ExpectResourcePicture(CQtWindowLayer::Widget(wnd)->cursor());
    wnd.DestroyWindow();
}

}  // namespace
