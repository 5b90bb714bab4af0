// The swatch palette on a dialog that carries it (the single-text
// template's 956-972), offscreen: what the paint step leaves on the
// dialog's surface, what a click takes (edges included, the colour shown
// under the click), and the colour dialog's OK and Cancel. After every
// pick the current-colour box shows the colour framed in black.
#include <gtest/gtest.h>

#include <optional>

#include "app_dialog_fixture.h"
#include "platform/commdlg.h"
#include "platform/dc.h"
#include "shared/colour_palette.h"

namespace {

class PaletteHost : public CDialog {
public:
    PaletteHost() : CDialog(313, nullptr) {}
    int32_t colour = static_cast<int32_t>(RGB(1, 2, 3));
};

RECT ClientRectOf(const CDialog& dialog, int id) {
    RECT r{};
    dialog.GetDlgItem(id)->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r;
}

COLORREF PixelAt(const CDialog& dialog, int x, int y) {
    CClientDC dc(dialog.GetSafeHwnd());
    return dc.GetPixel(x, y);
}

void PutPixel(const CDialog& dialog, int x, int y, COLORREF colour) {
    CClientDC dc(dialog.GetSafeHwnd());
    RECT one{x, y, x + 1, y + 1};
    dc.FillSolidRect(&one, colour);
}

class ColourPaletteTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        ASSERT_TRUE(host.Create(313, nullptr));
        host.ShowWindow(SW_SHOW);
        Pump();
        PaintPalette(host, kStandardPaletteIds, static_cast<COLORREF>(host.colour));
    }
    void TearDown() override {
        host.DestroyWindow();
        AppDialogTest::TearDown();
    }
    // The current-colour box shows `colour` inside a black frame.
    void ExpectBoxShows(COLORREF colour) {
        const RECT box = ClientRectOf(host, kStandardPaletteIds.current);
        EXPECT_EQ(PixelAt(host, (box.left + box.right) / 2, (box.top + box.bottom) / 2), colour);
        EXPECT_EQ(PixelAt(host, box.left, box.top), RGB(0, 0, 0)) << "framed";
    }
    PaletteHost host;
};

TEST_F(ColourPaletteTest, PaintFillsTheBoxAndEverySwatchWithItsColour) {
    for (int i = 0; i < kPaletteSwatches; ++i) {
        const RECT r = ClientRectOf(host, kStandardPaletteIds.swatches[i]);
        EXPECT_EQ(PixelAt(host, (r.left + r.right) / 2, (r.top + r.bottom) / 2), kPaletteColours[i]) << i;
    }
    const RECT box = ClientRectOf(host, kStandardPaletteIds.current);
    EXPECT_EQ(PixelAt(host, box.left, box.top), RGB(1, 2, 3)) << "the paint step draws no frame";
    EXPECT_EQ(kPaletteColours[6], static_cast<COLORREF>(0x8000C0)) << "牡丹";
    EXPECT_EQ(kPaletteColours[11], static_cast<COLORREF>(0xFF4080)) << "青紫";
}

// Where a click falls decides whether the colour changes; the box is shown
// again in every case.
TEST_F(ColourPaletteTest, AClickTakesTheColourShownOnASwatchEdgesIncluded) {
    const RECT first = ClientRectOf(host, kStandardPaletteIds.swatches[0]);
    const RECT eighth = ClientRectOf(host, kStandardPaletteIds.swatches[7]);
    const RECT black = ClientRectOf(host, kStandardPaletteIds.swatches[13]);
    const struct {
        const char* what;
        POINT at;
        std::optional<COLORREF> marked;  // painted there just before the click
        bool hit;
        COLORREF colour;
    } cases[] = {
        {"a swatch's middle", {(black.left + black.right) / 2, (black.top + black.bottom) / 2}, {}, true, RGB(0, 0, 0)},
        {"its top left corner", {first.left, first.top}, RGB(9, 9, 9), true, RGB(9, 9, 9)},
        {"exactly on the right and bottom edges", {eighth.right, eighth.bottom}, RGB(7, 8, 9), true, RGB(7, 8, 9)},
        {"one past the right edge", {eighth.right + 1, eighth.top + 2}, RGB(4, 4, 4), false, RGB(7, 8, 9)},
        {"above every swatch", {first.left + 2, first.top - 2}, RGB(5, 5, 5), false, RGB(7, 8, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.marked) PutPixel(host, c.at.x, c.at.y, *c.marked);
        EXPECT_EQ(PickPaletteColour(host, kStandardPaletteIds, c.at, &host.colour), c.hit);
        EXPECT_EQ(static_cast<COLORREF>(host.colour), c.colour);
        ExpectBoxShows(c.colour);
    }
}

TEST_F(ColourPaletteTest, TheColourDialogsOkTakesItsColourAndCancelKeepsTheOld) {
    AnswerNextColorDialog(RGB(10, 20, 30));
    EXPECT_TRUE(ChooseOtherColour(host, kStandardPaletteIds, &host.colour));
    EXPECT_EQ(static_cast<COLORREF>(host.colour), RGB(10, 20, 30));
    ExpectBoxShows(RGB(10, 20, 30));

    // Cancelled: the colour stays and the box is painted again over
    // whatever covered it.
    const RECT box = ClientRectOf(host, kStandardPaletteIds.current);
    PutPixel(host, (box.left + box.right) / 2, (box.top + box.bottom) / 2, RGB(99, 99, 99));
    AnswerNextColorDialog(std::nullopt);
    EXPECT_FALSE(ChooseOtherColour(host, kStandardPaletteIds, &host.colour));
    EXPECT_EQ(static_cast<COLORREF>(host.colour), RGB(10, 20, 30));
    ExpectBoxShows(RGB(10, 20, 30));
}

}  // namespace
