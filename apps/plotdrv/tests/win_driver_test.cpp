// The printer side of a job on a recording surface: the set-up, the
// document, the page mapping and the colour rules.
#include "win_driver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A printer of `dpi` dots an inch whose document calls are written down.
class RecordingPrinter : public CPrinterTarget {
public:
    RecordingPrinter(std::vector<std::string>* calls, int dpi) : calls_(calls), dpi_(dpi), dc_(&surface_) {}
    ~RecordingPrinter() override { calls_->push_back("gone"); }
    CDC& Dc() override { return dc_; }
    int DotsPerInch() const override { return dpi_; }
    void StartDoc(const std::string& name) override { calls_->push_back("StartDoc " + name); }
    void StartPage() override { calls_->push_back("StartPage"); }
    void EndPage() override { calls_->push_back("EndPage"); }
    void EndDoc() override { calls_->push_back("EndDoc"); }
    CRecordingSurface& Surface() { return surface_; }

private:
    std::vector<std::string>* calls_;
    int dpi_;
    CRecordingSurface surface_{6000, 6000};
    CDC dc_;
};

B_WINDRV Settings(const char* scheme, const char* precision, int x = 0, int y = 0) {
    B_WINDRV s{};
    std::strcpy(s.color_scheme, scheme);
    std::strcpy(s.precision, precision);
    s.x_offset = x;
    s.y_offset = y;
    return s;
}

LINE Line(double x1, double y1, double x2, double y2, int32_t colour = 0, uint8_t width = 1) {
    LINE l{};
    l.header.colour = colour;
    l.header.line_width = width;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

class WinDriverJob : public ::testing::Test {
protected:
    // A set-up confirmed with a printer of `dpi`.
    PrinterSetupDialog Confirmed(int dpi) {
        return [this, dpi] {
            auto printer = std::make_unique<RecordingPrinter>(&calls_, dpi);
            printer_ = printer.get();
            return std::unique_ptr<CPrinterTarget>(std::move(printer));
        };
    }
    std::vector<std::string> calls_;
    RecordingPrinter* printer_ = nullptr;
};

TEST_F(WinDriverJob, AConfirmedSetUpOpensOneDocumentAndPageUntilTheJobEnds) {
    {
        CWinDriver driver(Settings(kSchemeColour, "0.1 mm"), Confirmed(254), 420, 297);
        EXPECT_TRUE(driver.Ready());
        EXPECT_EQ(calls_, (std::vector<std::string>{"StartDoc KORVO for Windows", "StartPage"}));
    }
    EXPECT_EQ(calls_,
              (std::vector<std::string>{"StartDoc KORVO for Windows", "StartPage", "EndPage", "EndDoc", "gone"}));
    // Cancelled: no document, nothing drawn.
    calls_.clear();
    CWinDriver cancelled(Settings(kSchemeColour, "0.1 mm"), [] { return std::unique_ptr<CPrinterTarget>(); }, 420,
                         297);
    EXPECT_FALSE(cancelled.Ready());
    EXPECT_EQ(cancelled.DrawLine(Line(0, 0, 10, 10)), 0);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(WinDriverJob, ThePagesCentreAndOffsetsMapAsThePrecisionSays) {
    struct Case {
        const char* precision;
        double unit;
        int x_offset, y_offset;
        POINT centre, top_left;
    };
    const Case cases[] = {
        {"0.1 mm", 0.1, 0, 0, {2100, -1485}, {0, 0}},
        {"0.1 mm", 0.1, 5, 0, {2150, -1485}, {50, 0}},
        {"0.1 mm", 0.1, 0, 3, {2100, -1455}, {0, 30}},
        {"0.01 mm", 0.01, 0, 0, {21000, -14850}, {0, 0}},
        {"0.01 inch", 0.254, 0, 0, {827, -585}, {0, 0}},  // 826.77, -584.65
        {"0.001 inch", 0.0254, 0, 0, {8268, -5846}, {0, 0}},
    };
    for (const Case& c : cases) {
        CWinDriver driver(Settings(kSchemeColour, c.precision, c.x_offset, c.y_offset), Confirmed(600), 420, 297);
        EXPECT_DOUBLE_EQ(driver.Unit(), c.unit) << c.precision;
        const POINT centre = driver.ToLogical(0, 0);
        EXPECT_EQ(centre.x, c.centre.x) << c.precision;
        EXPECT_EQ(centre.y, c.centre.y) << c.precision;
        const POINT corner = driver.ToLogical(-210 / c.unit, 148.5 / c.unit);
        EXPECT_EQ(corner.x, c.top_left.x) << c.precision;
        EXPECT_EQ(corner.y, c.top_left.y) << c.precision;
    }
    EXPECT_EQ(CWinDriver::UnitOf("1 mm"), 0);
    EXPECT_EQ(CWinDriver::UnitOf(""), 0);
}

TEST_F(WinDriverJob, ALineLandsOnThePrintersPixelsWithYDownward) {
    // 0.1 mm units on a 254-dot printer: a unit a pixel.
    CWinDriver driver(Settings(kSchemeColour, "0.1 mm"), Confirmed(254), 420, 297);
    ASSERT_EQ(driver.DrawLine(Line(0, 0, 100, 50)), 1);
    const auto& log = printer_->Surface().Log();
    ASSERT_EQ(log.size(), 1u);
    ASSERT_EQ(log[0].points.size(), 2u);
    EXPECT_EQ(log[0].points[0].x, 2100);
    EXPECT_EQ(log[0].points[0].y, 1485);
    EXPECT_EQ(log[0].points[1].x, 2200);
    EXPECT_EQ(log[0].points[1].y, 1435);
}

TEST_F(WinDriverJob, ColoursFollowTheSchemeAndWhitePrintsBlack) {
    struct Case {
        const char* scheme;
        int32_t colour;
        uint8_t width;
        COLORREF printed;
        int pixels;  // on a 508-dot printer, two a unit
    };
    const Case cases[] = {
        {kSchemeColour, 0x0000FF, 1, 0x0000FF, 2},
        {kSchemeBlack, 0x0000FF, 1, 0x000000, 2},
        {kSchemeColour, 0xFFFFFF, 1, 0x000000, 2},
        {"", 0x00FF00, 3, 0x00FF00, 6},          // no scheme keeps the colours
        {kSchemeColour, 0x0000FF, 0, 0x0000FF, 2},   // a standard colour: the width-1 pen
        {kSchemeColour, 0x0000FF, 11, 0x0000FF, 2},
        {kSchemeColour, 0x123456, 0, 0x123456, 0},   // another colour: the width code itself
        {kSchemeColour, 0x123456, 11, 0x123456, 22},
        {kSchemeBlack, 0x123456, 4, 0x000000, 8},
    };
    for (const Case& c : cases) {
        CWinDriver driver(Settings(c.scheme, "0.1 mm"), Confirmed(508), 420, 297);
        ASSERT_EQ(driver.DrawLine(Line(0, 0, 10, 0, c.colour, c.width)), 1);
        const auto& log = printer_->Surface().Log();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].colour, c.printed) << c.scheme << " " << std::hex << c.colour;
        EXPECT_EQ(log[0].penWidth, c.pixels) << c.scheme << " " << std::hex << c.colour << " " << int{c.width};
    }
}

TEST_F(WinDriverJob, BrushesAndPenTablesAreMadeOnceAProcess) {
    CWinDriver first(Settings(kSchemeColour, "0.1 mm"), Confirmed(254), 420, 297);
    CWinDriver second(Settings(kSchemeBlack, "0.1 mm"), Confirmed(254), 420, 297);
    EXPECT_EQ(CWinDriver::TablesMade(), 1);
    EXPECT_EQ(first.SelectBrushByColor(0xFF0000)->colour, 0xFF0000u);
    EXPECT_EQ(first.SelectBrushByColor(0x123456)->colour, 0x123456u);
    // Fills keep white.
    EXPECT_EQ(first.SelectBrushByColor(0xFFFFFF)->colour, 0xFFFFFFu);
    EXPECT_EQ(second.SelectBrushByColor(0xFF0000)->colour, 0x000000u);
}

}  // namespace
