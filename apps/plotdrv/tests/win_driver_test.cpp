// The printer side of a job on a recording surface: the set-up, the
// document, the page mapping and the colour rules.
#include "win_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// A page of `dpi` dots an inch whose document calls are written down.
class RecordingPage : public CRecordingSurface {
public:
    // The calls go to a list that belongs to the fixture, so what was noted survives the page and
    // the printer.
    RecordingPage(std::vector<std::string>* calls, int dpi) : CRecordingSurface(6000, 6000), calls_(calls), dpi_(dpi) {}
    // Answers the same resolution for both axes and -1 for what is not modelled. The mapping from
    // output units to pixels follows from these two figures.
    int DeviceCaps(int index) const override {
        return index == LOGPIXELSX || index == LOGPIXELSY ? dpi_ : index == TECHNOLOGY ? DT_RASPRINTER : -1;
    }
    int StartDocument(const std::string& name) override { return Call("StartDoc " + name); }
    int StartPage() override { return Call("StartPage"); }
    int EndPage() override { return Call("EndPage"); }
    int EndDocument() override { return Call("EndDoc"); }

private:
    // Notes the call and answers 1, which GDI callers take as success, so a document on this page
    // does not fail.
    int Call(const std::string& what) {
        calls_->push_back(what);
        return 1;
    }
    std::vector<std::string>* calls_;
    int dpi_;
};

// A printer target whose surface the cases can read. The members' order matters: the device
// context gets the surface's address, so the surface comes before it and is destroyed after it.
class RecordingPrinter : public CPrinterTarget {
public:
    RecordingPrinter(std::vector<std::string>* calls, int dpi) : calls_(calls), surface_(calls, dpi), dc_(&surface_) {}
    // The last entry tells whether the driver had already let go of the device context when it
    // gave up the printer: a context without a surface reads as "gone, deleted".
    ~RecordingPrinter() override { calls_->push_back(dc_.GetSurface() == nullptr ? "gone, deleted" : "gone"); }
    CDC& Dc() override { return dc_; }
    CRecordingSurface& Surface() { return surface_; }

private:
    std::vector<std::string>* calls_;
    RecordingPage surface_;
    CDC dc_;
};

// The offsets are whole millimetres, x to the right and y upward, as the mapping cases show.
B_WINDRV Settings(const char* scheme, const char* precision, int x = 0, int y = 0) {
    B_WINDRV s{};
    std::strcpy(s.color_scheme, scheme);
    std::strcpy(s.precision, precision);
    s.x_offset = x;
    s.y_offset = y;
    return s;
}

// Colours are COLORREF values with red in the lowest byte, so 0x0000FF is red. The width is a code
// that the driver turns into a pen.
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
        // Each confirmed set-up makes a new printer, and the driver owns it. printer_ is just a
        // view of the newest one: it changes when a case opens another driver and must not be used
        // once that driver is gone. The sheet size passed in is ignored.
        return [this, dpi](int, int) {
            auto printer = std::make_unique<RecordingPrinter>(&calls_, dpi);
            printer_ = printer.get();
            // The pointer for printer_ is taken before this move, which leaves `printer` empty.
            return std::unique_ptr<CPrinterTarget>(std::move(printer));
        };
    }
    // Printers write here from their destructors, so the list has to outlive the drivers that own
    // them.
    std::vector<std::string> calls_;
    RecordingPrinter* printer_ = nullptr;
};

TEST_F(WinDriverJob, AConfirmedSetUpOpensOneDocumentAndPageUntilTheJobEnds) {
    {
        // The constructor asks for the printer and opens the document and the page at once, and
        // the destructor closes both in reverse. The inner scope makes that second half visible.
        CWinDriver driver(Settings(kSchemeColour, "0.1 mm"), Confirmed(254), 420, 297);
        EXPECT_TRUE(driver.Ready());
        EXPECT_EQ(calls_, (std::vector<std::string>{"StartDoc KORVO for Windows", "StartPage"}));
    }
    EXPECT_EQ(calls_,
              (std::vector<std::string>{"StartDoc KORVO for Windows", "StartPage", "EndPage", "EndDoc", "gone, deleted"}));
    // Cancelled: no document, nothing drawn.
    calls_.clear();
    // A null printer is what a cancelled dialog gives. The driver then reports that it is not
    // ready and refuses each figure with 0.
    CWinDriver cancelled(Settings(kSchemeColour, "0.1 mm"), [](int, int) { return std::unique_ptr<CPrinterTarget>(); }, 420,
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
    // The centre of a 420 by 297 sheet lies 210 mm right of and 148.5 mm below the top left
    // corner, so at 0.1 mm it is (2100, -1485). An x offset of 5 mm adds 50 units and a y offset
    // of 3 mm raises -1485 to -1455.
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
        // ToLogical answers in output units and not in pixels, which is why the printer's 600 dots
        // an inch do not show in the expected figures.
        const POINT centre = driver.ToLogical(0, 0);
        EXPECT_EQ(centre.x, c.centre.x) << c.precision;
        EXPECT_EQ(centre.y, c.centre.y) << c.precision;
        // The sheet's top left corner, written as a distance from the centre. It must come out at
        // the logical origin, moved by the offsets.
        const POINT corner = driver.ToLogical(-210 / c.unit, 148.5 / c.unit);
        EXPECT_EQ(corner.x, c.top_left.x) << c.precision;
        EXPECT_EQ(corner.y, c.top_left.y) << c.precision;
    }
    // An unknown name is answered with 0, which the caller has to tell from a real unit.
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
    // On the page y runs downward, so the centre's logical -1485 becomes pixel 1485, and an end 50
    // units higher is pixel 1435.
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
    // Two rules meet here. The scheme picks the colour, with white turned to black even in the
    // colour scheme. The width code then picks the pen: a standard colour falls back to width 1
    // for the codes 0 and 11, while another colour takes the code as it is, so 11 becomes 22
    // pixels.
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
        // A new driver for each row, and with it a new printer with an empty log, which is why
        // exactly one entry is expected.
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
    // The count is kept for the process and not for a driver, so two drivers, and whatever earlier
    // cases opened, still make it 1.
    EXPECT_EQ(CWinDriver::TablesMade(), 1);
    EXPECT_EQ(first.SelectBrushByColor(0xFF0000)->colour, 0xFF0000u);
    EXPECT_EQ(first.SelectBrushByColor(0x123456)->colour, 0x123456u);
    // Fills keep white.
    EXPECT_EQ(first.SelectBrushByColor(0xFFFFFF)->colour, 0xFFFFFFu);
    // Both drivers use the same tables, so the black scheme must be applied when a brush is chosen
    // and not when the tables are made.
    EXPECT_EQ(second.SelectBrushByColor(0xFF0000)->colour, 0x000000u);
}

// ---------------------------------------------------------------- figures

class WinDriverFigures : public WinDriverJob {
protected:
    // At 254 dots an inch a unit of 0.1 mm is one pixel, so lengths in the drawing can be read
    // straight off the log.
    void SetUp() override {
        driver_ = std::make_unique<CWinDriver>(Settings(kSchemeColour, "0.1 mm"), Confirmed(254), 420, 297);
        // Line kinds index this list, so 0 to 32 are there and kind 40 in the cases below lies
        // outside it.
        driver_->line_types.resize(33);
        driver_->line_types[0].name = "実線";
        // A name, the number of segments and their lengths in millimetres, dashes and gaps by
        // turns. At 0.1 mm this one is a dash of 50 units and a gap of 20.
        driver_->line_types[2] = {"破線", 2, {5, 2}};
        driver_->line_types[3] = {"点線", 3, {5, 2, 1, 3}};  // odd: the gap after is the next slot
        driver_->line_types[4] = {"無", 2, {0, 0}};
        driver_->line_types[5] = {"continuous", 2, {5, 2}};
        // The count says twelve, but ten lengths are given. Segments that are read past the tenth
        // would change the dashes this pattern prints.
        driver_->line_types[6] = {"長い", 12, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
    }
    // Reads the newest printer. In a case that opens a driver of its own this is that driver's log
    // and no longer the one of driver_.
    const std::vector<CRecordingSurface::Primitive>& Log() { return printer_->Surface().Log(); }
    // The drawn segments' lengths along x, in order.
    std::vector<int> DashesAlongX() {
        // Meant for level lines drawn from left to right. It takes each entry of the log for a
        // dash, so the log must hold nothing else.
        std::vector<int> lengths;
        for (const auto& p : Log()) lengths.push_back(p.points.back().x - p.points.front().x);
        return lengths;
    }
    // As a member of the derived fixture it is destroyed before calls_, which the printer's
    // destructor still writes to.
    std::unique_ptr<CWinDriver> driver_;
};

LINE Kind(LINE line, uint8_t kind) {
    line.header.line_kind = kind;
    return line;
}

TEST_F(WinDriverFigures, ALineIsCutIntoItsPatternFromItsFirstEnd) {
    // The line is 1000 units long and the pattern repeats after 70. Fourteen repeats take 980, and
    // the 20 units left over become a dash that is cut short.
    ASSERT_EQ(driver_->DrawLine(Kind(Line(-500, 0, 500, 0), 2)), 1);
    std::vector<int> expected(14, 50);
    expected.push_back(20);
    EXPECT_EQ(DashesAlongX(), expected);
    // The sheet's centre is pixel 2100, so the line begins at 1600. The cut dash begins 980
    // further on and ends exactly at the line's end, 2600.
    EXPECT_EQ(Log().front().points.front().x, 1600);
    EXPECT_EQ(Log().back().points.front().x, 1600 + 980);
    EXPECT_EQ(Log().back().points.back().x, 2600);
}

TEST_F(WinDriverFigures, LinesThatCannotBeCutPrintSolid) {
    struct Case {
        uint8_t kind;
        double length;
        std::vector<int> dashes;
    };
    // The third row traces the odd count: dash 50, gap 20, dash 10, then a gap of 30 from the
    // fourth slot. That makes 110, so 20 of the 130 units are left for the next dash. The last row
    // has dashes and gaps of 10, which fit fifteen times into 300.
    const Case cases[] = {
        {2, 70, {70}},          // no longer than one period
        {2, 71, {50, 1}},       // a full dash first
        {3, 130, {50, 10, 20}},  // dash 5 gap 2, dash 1 gap 3 (the next slot), then a cut dash
        {0, 300, {300}},
        {5, 300, {300}},        // a solid name
        {4, 300, {300}},        // a pattern of nothing
        {40, 300, {300}},       // no such kind
        {6, 300, std::vector<int>(15, 10)},  // only ten segments are read
    };
    for (const Case& c : cases) {
        // The log grows with each figure, so it is emptied before a row is drawn and measured.
        printer_->Surface().Clear();
        driver_->DrawLine(Kind(Line(0, 0, c.length, 0), c.kind));
        EXPECT_EQ(DashesAlongX(), c.dashes) << int{c.kind} << " " << c.length;
    }
}

// An arc about the sheet's centre with its angles in radians. Equal angles make a whole circle,
// and kind 0 is a solid line.
CIRL Arc(double r, double start, double end, uint8_t kind = 0) {
    CIRL c{};
    c.header.line_kind = kind;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

constexpr double kDegree = 3.14159265358979323846 / 180;

TEST_F(WinDriverFigures, ArcsPrintAsArcsOrAsTheirChords) {
    // A whole circle: one arc, its radial points equal.
    ASSERT_EQ(driver_->DrawCircle(Arc(100, 0, 0)), 1);
    // GDI draws the whole ellipse when the two radial points of an arc coincide, so the circle
    // needs a single call.
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].kind, CRecordingSurface::Kind::Arc);
    EXPECT_EQ(Log()[0].points[0].x, Log()[0].points[1].x);
    EXPECT_EQ(Log()[0].points[0].y, Log()[0].points[1].y);
    struct Case {
        double degrees;
        uint8_t kind;
        int answer;
        CRecordingSurface::Kind drawn;
    };
    // Half of the sweep decides. For 10° cos 5° is 0.9962 and the arc becomes its chord, while for
    // 11° cos 5.5° is 0.9954 and it stays an arc. The answer 0 goes together with the chord, so it
    // does not mean that nothing was drawn.
    const Case cases[] = {
        {10, 0, 0, CRecordingSurface::Kind::Polyline},  // cos 5° ≥ 0.996: the chord
        {11, 0, 1, CRecordingSurface::Kind::Arc},
        {356, 2, 0, CRecordingSurface::Kind::Polyline},  // dashed: tested whatever the sweep
    };
    for (const Case& c : cases) {
        printer_->Surface().Clear();
        EXPECT_EQ(driver_->DrawCircle(Arc(1000, 0, c.degrees * kDegree, c.kind)), c.answer) << c.degrees;
        ASSERT_FALSE(Log().empty());
        EXPECT_EQ(Log()[0].kind, c.drawn) << c.degrees;
    }
    printer_->Surface().Clear();
    // A circle without a radius is refused before anything reaches the page.
    EXPECT_EQ(driver_->DrawCircle(Arc(0, 0, 1)), 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(WinDriverFigures, ADashedArcStartsWithAGap) {
    ASSERT_EQ(driver_->DrawCircle(Arc(1000, 0, 90 * kDegree, 2)), 1);
    ASSERT_FALSE(Log().empty());
    // The first dash starts 20 units (the gap) along the circle from 0°.
    const POINT first = Log().front().points.front();
    // The pixel's y is turned back to point upward. The angle in radians times the radius 1000 is
    // then the distance along the circle, with 1.5 allowed for rounding to whole pixels.
    const double angle = std::atan2(-(first.y - 1485), first.x - 2100);
    EXPECT_NEAR(angle * 1000, 20, 1.5);
    for (const auto& p : Log()) {
        // The dashes are made of short strokes, and both ends of a stroke must lie on the circle
        // to within a pixel.
        for (const POINT& q : p.points) EXPECT_NEAR(std::hypot(q.x - 2100, q.y - 1485), 1000, 1.0);
    }
}

TEST_F(WinDriverFigures, ACircleOfAnUnevenGroupIsAStretchedPolyline) {
    driver_->group_rates.resize(3);
    // The radius in the record already holds the mean rate, (2 + 1) / 2 = 1.5. The driver has to
    // undo it: 300 / 1.5 = 200, which is 400 across and 200 high with the two rates.
    driver_->group_rates[2] = {2, 1};
    CIRL circle = Arc(300, 0, 0);  // the mean radius of 400 across and 200 high
    circle.header.group = 2;
    ASSERT_EQ(driver_->DrawCircle(circle), 1);
    // One stroke a degree, as an arc call is no longer used here.
    EXPECT_EQ(Log().size(), 360u);
    // The limits start beyond any pixel of the page, so the first point replaces them all. The
    // extremes then give the full diameters, 800 and 400.
    int left = 1 << 30, right = -(1 << 30), top = 1 << 30, bottom = -(1 << 30);
    for (const auto& p : Log()) {
        for (const POINT& q : p.points) {
            left = std::min<int>(left, q.x);
            right = std::max<int>(right, q.x);
            top = std::min<int>(top, q.y);
            bottom = std::max<int>(bottom, q.y);
        }
    }
    EXPECT_EQ(right - left, 800);
    EXPECT_EQ(bottom - top, 400);
}

TEST_F(WinDriverFigures, PointsAreTheirSymbols) {
    PTDT p{};
    p.header.colour = 0x0000FF;
    // A dot smaller than 2 pixels is a single pixel, and from 2 on it is a filled ellipse of that
    // size. 1.5 and 2 stand on either side of that limit.
    p.size = 1.5;
    p.header.line_kind = kPointDot;
    driver_->DrawPoint(p);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].kind, CRecordingSurface::Kind::Pixel);
    printer_->Surface().Clear();
    p.size = 2;
    driver_->DrawPoint(p);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].kind, CRecordingSurface::Kind::Ellipse);
    EXPECT_EQ(Log()[0].box.right - Log()[0].box.left, 2);
    EXPECT_EQ(Log()[0].fill, 0x0000FFu);
    struct Case {
        uint8_t kind;
        size_t strokes;
    };
    // The expected figure is the number of strokes a symbol is made of. Kinds 0 and 8 lie outside
    // the symbols: they print nothing and are still answered with 1.
    for (const Case& c : {Case{1, 4}, Case{4, 2}, Case{5, 4}, Case{6, 3}, Case{7, 2}, Case{0, 0}, Case{8, 0}}) {
        printer_->Surface().Clear();
        p.size = 40;
        p.header.line_kind = c.kind;
        EXPECT_EQ(driver_->DrawPoint(p), 1);
        EXPECT_EQ(Log().size(), c.strokes) << int{c.kind};
    }
}

TEST_F(WinDriverFigures, EllipsesPrintAsArcsOrAsChordsWhenTurned) {
    DAEN e{};
    // The axes are full lengths and not half ones, as the box of 400 by 200 shows.
    e.axis_x = 400;
    e.axis_y = 200;
    ASSERT_EQ(driver_->DrawEllipse(e), 1);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].kind, CRecordingSurface::Kind::Arc);
    EXPECT_EQ(Log()[0].box.right - Log()[0].box.left, 400);
    EXPECT_EQ(Log()[0].box.bottom - Log()[0].box.top, 200);
    printer_->Surface().Clear();
    // An Arc call cannot draw an ellipse whose axes are turned, so a tilt switches to 180 chords.
    e.tilt = 30 * kDegree;
    ASSERT_EQ(driver_->DrawEllipse(e), 1);
    EXPECT_EQ(Log().size(), 180u);
    // Half a unit is too thin to draw. The answer is 0 and the page stays empty.
    e.axis_y = 0.5;
    printer_->Surface().Clear();
    EXPECT_EQ(driver_->DrawEllipse(e), 0);
    EXPECT_TRUE(Log().empty());
}

}  // namespace

// ---------------------------------------------------------------- texts

namespace {

// A text 30 wide and 40 high a full character, base line along x from the
// sheet's centre for `length`.
S_WORD Text(const char* characters, double length, uint8_t flags = 0, int32_t colour = 0) {
    // The first corner lies on the sheet's centre and the box hangs 40 below it. `length` is what
    // the drawing laid out for the whole text, and the driver compares it with the cell width to
    // find the pitch.
    S_WORD w{};
    w.header.flags = flags;
    w.header.colour = colour;
    std::strcpy(w.text, characters);
    w.width = 30;
    w.height = 40;
    w.spacing = 2;
    w.c1 = {0, 0};
    w.c2 = {length, 0};
    w.c3 = {length, -40};
    w.c4 = {0, -40};
    return w;
}

// Picks the texts out of a log that may also hold frames and lines. They are copies, so they stay
// valid after the log is cleared.
std::vector<CRecordingSurface::Primitive> Texts(const std::vector<CRecordingSurface::Primitive>& log) {
    std::vector<CRecordingSurface::Primitive> texts;
    for (const auto& p : log) {
        if (p.kind == CRecordingSurface::Kind::Text) texts.push_back(p);
    }
    return texts;
}

TEST_F(WinDriverFigures, TextsKeepThePitchTheDrawingLaidThemOutWith) {
    struct Case {
        const char* text;
        double length;
        std::vector<int> offsets;  // of each character from the start, device pixels
        std::vector<int> widths;   // of its font's half-width character
    };
    // A cell is 30 wide with a gap of 2. In the second row the length 45 means that A takes half a
    // cell: 15 + 2 puts the next character at 17. In the third row the length 60 gives A a whole
    // cell, so the next one stands at 32. A double-byte character spans two half widths and keeps
    // the font width 15.
    const Case cases[] = {
        {"ABC", 96, {0, 32, 64}, {30, 30, 30}},  // one kind: a full cell each
        {"A亜", 45, {0, 17}, {15, 15}},          // mixed, proportional: 1.5 w
        {"A亜", 60, {0, 32}, {30, 15}},          // mixed at a fixed pitch: 2 w
    };
    for (const Case& c : cases) {
        printer_->Surface().Clear();
        ASSERT_EQ(driver_->DrawWord(Text(c.text, c.length)), 1) << c.text;
        const auto texts = Texts(Log());
        // Each character is a text of its own on the page, which is what makes its position
        // testable.
        ASSERT_EQ(texts.size(), c.offsets.size()) << c.text;
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].points[0].x - 2100, c.offsets[i]) << c.text << " " << i;
            EXPECT_EQ(texts[i].points[0].y, 1485) << c.text << " " << i;
            EXPECT_EQ(texts[i].font.lfWidth, c.widths[i]) << c.text << " " << i;
            EXPECT_EQ(texts[i].font.lfHeight, 40) << c.text << " " << i;
        }
    }
}

TEST_F(WinDriverFigures, AVerticalTextRunsDownFromItsFourthCorner) {
    ASSERT_EQ(driver_->DrawWord(Text("亜亜", 30, kTextVertical)), 1);
    const auto texts = Texts(Log());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].points[0].x, 2100);
    // The first character hangs from the lower end of the box, 40 units below the centre, and the
    // next one follows after the height 40 and the gap 2.
    EXPECT_EQ(texts[0].points[0].y, 1485 + 40);
    EXPECT_EQ(texts[1].points[0].y, 1485 + 40 + 42);
}

TEST_F(WinDriverFigures, TextSizesColoursAndDecorations) {
    S_WORD tall = Text("A", 30, kTextUnderline);
    // The greatest height that still prints. One unit more, and the text itself is left out.
    tall.height = 16383;
    EXPECT_EQ(driver_->DrawWord(tall), 1);
    EXPECT_EQ(Texts(Log()).size(), 1u);
    printer_->Surface().Clear();
    tall.height = 16384;
    // The answer 0 speaks for the text alone, as the decoration has already gone to the page.
    EXPECT_EQ(driver_->DrawWord(tall), 0);
    EXPECT_TRUE(Texts(Log()).empty());
    EXPECT_EQ(Log().size(), 1u) << "the underline still prints";

    printer_->Surface().Clear();
    driver_->DrawWord(Text("A", 30, kTextFrame | kTextCircle, 0xFFFFFF));
    ASSERT_EQ(Texts(Log()).size(), 1u);
    EXPECT_EQ(Texts(Log())[0].colour, 0x000000u);
    // One text, the four sides of its frame and one circle. White characters print black, just as
    // white lines do.
    EXPECT_EQ(Log().size(), 1u + 4 + 1);

    // This driver takes over printer_, so the log read below is its own and not the one of
    // driver_.
    CWinDriver black(Settings(kSchemeBlack, "0.1 mm"), Confirmed(254), 420, 297);
    black.DrawWord(Text("A", 30, 0, 0x0000FF));
    ASSERT_EQ(Texts(printer_->Surface().Log()).size(), 1u);
    EXPECT_EQ(Texts(printer_->Surface().Log())[0].colour, 0x000000u);
}

}  // namespace

// ---------------------------------------------------------------- elements

namespace {

TEST_F(WinDriverFigures, ASolidHatchingIsOneFilledPolygonWithoutOutline) {
    struct Case {
        const char* scheme;
        int32_t colour;
        COLORREF filled;
    };
    for (const Case& c : {Case{kSchemeColour, 0x00FF00, 0x00FF00}, Case{kSchemeColour, 0xFFFFFF, 0xFFFFFF},
                          Case{kSchemeBlack, 0x00FF00, 0x000000}}) {
        CWinDriver driver(Settings(c.scheme, "0.1 mm"), Confirmed(254), 420, 297);
        std::vector<PTDT> corners(4);
        const DPT square[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        for (int i = 0; i < 4; ++i) {
            // Just the first corner has the expected colour and the others are red, so a fill that
            // took another corner's colour would be noticed.
            corners[static_cast<size_t>(i)].header.colour = i == 0 ? c.colour : 0x0000FF;
            corners[static_cast<size_t>(i)].x = square[i].x;
            corners[static_cast<size_t>(i)].y = square[i].y;
        }
        // The boundary line is handed over as well. The log must hold one entry all the same: a
        // solid hatching does not print its boundary.
        LINE boundary = Line(0, 0, 100, 0);
        HATCH solid{};
        solid.head.pattern = kHatchSolidFill;
        solid.point_count = 4;
        solid.points = corners.data();
        solid.boundary_line_count = 1;
        solid.boundary_lines = &boundary;
        ASSERT_EQ(driver.DrawHatching(solid), 1);
        const auto& log = printer_->Surface().Log();
        ASSERT_EQ(log.size(), 1u) << c.scheme;
        EXPECT_EQ(log[0].kind, CRecordingSurface::Kind::Polygon);
        EXPECT_TRUE(log[0].filled);
        // A fill differs from a pen: white stays white in the colour scheme, because a white area
        // covers what lies under it. The black scheme turns the fill black.
        EXPECT_EQ(log[0].fill, c.filled) << c.scheme << " " << std::hex << c.colour;
        EXPECT_EQ(log[0].penStyle, PS_NULL);
        EXPECT_EQ(log[0].points.size(), 4u);
    }
}

TEST_F(WinDriverFigures, APatternHatchingPrintsItsFiguresAndAPolylineItsSegments) {
    LINE lines[2] = {Line(0, 0, 10, 0), Line(0, 5, 10, 5)};
    CIRL circle = Arc(20, 0, 0);
    HATCH pattern{};
    // Another pattern than the solid one prints the lines and the circle it holds, here three
    // figures.
    pattern.head.pattern = 3;
    pattern.line_count = 2;
    pattern.lines = lines;
    pattern.circle_count = 1;
    pattern.circles = &circle;
    ASSERT_EQ(driver_->DrawHatching(pattern), 1);
    EXPECT_EQ(Log().size(), 3u);
    printer_->Surface().Clear();
    DPT vertices[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    POLY polyline{};
    polyline.count = 4;
    polyline.points = vertices;
    ASSERT_EQ(driver_->DrawPolyline(polyline), 1);
    // Four vertices give three segments. The polyline is not closed back to its first vertex.
    EXPECT_EQ(Log().size(), 3u);
}

TEST_F(WinDriverFigures, SplinesAreSampledPieceByPiece) {
    // Quadratic, three points: a line from P0 to the midpoint of P0P1, the
    // curve to the midpoint of P1P2, a line on to P2.
    DPT three[3] = {{0, 0}, {100, 200}, {200, 0}};
    SPLN quadratic{};
    quadratic.type = 0;
    quadratic.count = 3;
    quadratic.points = three;
    ASSERT_EQ(driver_->DrawSpline(quadratic), 1);
    // One line, 21 strokes for the curve and one more line, which makes the last entry number 22.
    ASSERT_EQ(Log().size(), 1u + 21 + 1);
    EXPECT_EQ(Log()[0].points.front().x, 2100);
    // The first line ends halfway from (0, 0) to (100, 200), at (50, 100), so at pixel 2150 and
    // 100 above the centre. The curve ends at (150, 100), where the last line begins.
    EXPECT_EQ(Log()[0].points.back().x, 2150);
    EXPECT_EQ(Log()[0].points.back().y, 1485 - 100);
    EXPECT_EQ(Log()[22].points.front().x, 2250);
    EXPECT_EQ(Log()[22].points.back().x, 2300);
    // Cubic, five points: one piece of P0..P3, P4 left out.
    printer_->Surface().Clear();
    // The fifth point lies far away, so if it were used the piece would not end at the fourth one,
    // (100, 0), which is pixel 2200.
    DPT five[5] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {500, 500}};
    SPLN cubic{};
    cubic.type = 1;
    cubic.count = 5;
    cubic.points = five;
    ASSERT_EQ(driver_->DrawSpline(cubic), 1);
    ASSERT_EQ(Log().size(), 21u);
    EXPECT_EQ(Log().back().points.back().x, 2200);
    EXPECT_EQ(Log().back().points.back().y, 1485);
    // Too few points, or another type: nothing.
    for (SPLN s : {quadratic, cubic}) {
        printer_->Surface().Clear();
        // One point fewer than a piece needs: three for the quadratic type and four for the cubic
        // one. The loop works on copies, so `cubic` keeps its five points for the check after it.
        s.count = s.type == 0 ? 2 : 3;
        driver_->DrawSpline(s);
        EXPECT_TRUE(Log().empty()) << int{s.type};
    }
    printer_->Surface().Clear();
    cubic.type = 2;
    driver_->DrawSpline(cubic);
    EXPECT_TRUE(Log().empty());
}

}  // namespace

// ---------------------------------------------------------------- dimensions and leaders

namespace {

// A dimension of kind 500 from (0, 0) to (100, 0): its line 0, and the
// wings of its start mark in lines 4-6 and of its end mark in lines 7-9.
MEASURE Dimension(uint8_t start, uint8_t end, int32_t lineColour = 0x0000FF) {
    // The lines not set here keep zero length at the centre, but they count in line_count and are
    // printed, so eleven lines are expected of each dimension.
    MEASURE m{};
    m.kind = 500;
    m.arrow_kind1 = start;
    m.arrow_kind2 = end;
    m.line_count = 11;
    m.lines[0] = Line(0, 0, 100, 0, lineColour);
    m.lines[4] = Line(0, 0, 10, 3, lineColour);
    m.lines[5] = Line(0, 0, 10, -3, lineColour);
    m.lines[6] = Line(10, 3, 10, -3, lineColour);
    m.lines[7] = Line(100, 0, 90, 3, lineColour);
    m.lines[8] = Line(100, 0, 90, -3, lineColour);
    m.lines[9] = Line(90, 3, 90, -3, lineColour);
    m.lines[10] = Line(95, 5, 95, -5, lineColour);
    return m;
}

// The comparison gives 0 or 1, so the sum is the number of entries of that kind.
size_t Count(const std::vector<CRecordingSurface::Primitive>& log, CRecordingSurface::Kind kind) {
    size_t n = 0;
    for (const auto& p : log) n += p.kind == kind;
    return n;
}

TEST_F(WinDriverFigures, ADimensionsTrianglesAreFilledWhiteAndOutlinedInTheLinesColour) {
    struct Case {
        const char* scheme;
        uint8_t start, end;
        size_t fills;
        COLORREF fill;
    };
    // The kind of the start mark decides whether marks are drawn at all. In the last row the start
    // is a triangle of three sides and the end a mark of four, both filled in red in place of
    // white.
    const Case cases[] = {
        {kSchemeColour, 1, 1, 2, 0xFFFFFF},
        {kSchemeBlack, 1, 1, 2, 0x000000},
        {kSchemeColour, 0, 1, 0, 0},  // no start mark: no marks at all
        {kSchemeColour, 6, 2, 2, 0x0000FF},  // filled in the last line's colour
    };
    for (const Case& c : cases) {
        CWinDriver driver(Settings(c.scheme, "0.1 mm"), Confirmed(254), 420, 297);
        // A fresh record for each row, since DrawMeasure takes it by reference and may change the
        // kinds of its marks.
        MEASURE m = Dimension(c.start, c.end);
        ASSERT_EQ(driver.DrawMeasure(m), 1);
        const auto& log = printer_->Surface().Log();
        EXPECT_EQ(Count(log, CRecordingSurface::Kind::Polygon), c.fills) << c.scheme << int{c.start};
        for (const auto& p : log) {
            if (p.kind == CRecordingSurface::Kind::Polygon) {
                EXPECT_EQ(p.fill, c.fill) << c.scheme;
            }
        }
        // Its 11 lines, and 3 or 4 outline sides a mark.
        const size_t outlines = c.fills == 0 ? 0 : (c.end == 2 ? 3 + 4 : 3 + 3);
        EXPECT_EQ(Count(log, CRecordingSurface::Kind::Polyline), 11 + outlines) << c.scheme << int{c.start};
        if (c.fills > 0 && std::string(c.scheme) == kSchemeColour) {
            // The outlines come after the lines and the fills, so the last entry belongs to an
            // outline. It would otherwise be hidden by the fill.
            EXPECT_EQ(log.back().colour, 0x0000FFu) << "outlined in the line's colour";
        }
    }
}

TEST_F(WinDriverFigures, ADimensionThatCannotBeDrawnIsLeftOutWhole) {
    MEASURE odd = Dimension(1, 1);
    // One below the kind that Dimension uses. The driver does not know it and draws none of its
    // lines.
    odd.kind = 499;
    EXPECT_EQ(driver_->DrawMeasure(odd), 0);
    MEASURE flat = Dimension(1, 1);
    // Two of the mark's lines are now the same and the third leads back to their start, so there
    // are no three corners for a triangle. The dimension is refused before its first line is
    // printed.
    flat.lines[5] = flat.lines[4];
    flat.lines[6] = Line(10, 3, 0, 0);  // no third corner
    EXPECT_EQ(driver_->DrawMeasure(flat), 0);
    MEASURE radius = Dimension(6, 6);
    radius.kind = 503;
    radius.lines[2] = radius.lines[4];
    radius.lines[3] = radius.lines[5];
    radius.lines[4] = radius.lines[6];
    // Covers both refusals above. It has to stand before the third dimension, which does print.
    EXPECT_TRUE(Log().empty());
    ASSERT_EQ(driver_->DrawMeasure(radius), 1);
    EXPECT_EQ(Count(Log(), CRecordingSurface::Kind::Polygon), 1u);
    // The driver clears the second mark's kind in the caller's own record.
    EXPECT_EQ(radius.arrow_kind2, 0);
}

TEST_F(WinDriverFigures, ALabelsArrowheadTakesItsTextsColour) {
    DPT leader[3] = {{0, 0}, {50, 50}, {100, 50}};
    LABEL label{};
    label.leader_count = 3;
    label.leader_points = leader;
    // The text is green while the arrow's lines are black, so the colour of the fill tells which
    // of the two it was taken from.
    label.text = Text("A", 30, 0, 0x00FF00);
    label.arrow.kind1 = 1;
    label.arrow.line_count = 3;
    // The first and the last line give the three corners of the head, (0, 0), (10, 3) and (3, 10).
    // The middle one lies along the leader.
    label.arrow.lines[0] = Line(0, 0, 10, 3);
    label.arrow.lines[1] = Line(0, 0, 50, 50);
    label.arrow.lines[2] = Line(10, 3, 3, 10);
    ASSERT_EQ(driver_->DrawLabel(label), 1);
    ASSERT_EQ(Count(Log(), CRecordingSurface::Kind::Polygon), 1u);
    for (const auto& p : Log()) {
        if (p.kind == CRecordingSurface::Kind::Polygon) {
            EXPECT_EQ(p.fill, 0x00FF00u);
        }
    }
    EXPECT_EQ(Count(Log(), CRecordingSurface::Kind::Text), 1u);
    // 2 leader segments, 3 lines, 3 outline sides.
    EXPECT_EQ(Count(Log(), CRecordingSurface::Kind::Polyline), 2u + 3 + 3);

    printer_->Surface().Clear();
    BALLOON balloon{};
    balloon.leader_count = 3;
    balloon.leader_points = leader;
    balloon.circle = Arc(40, 0, 0);
    balloon.text = Text("1", 30);
    // With this kind the head is a dot, taken from the arrow's point and its size, and no lines
    // are needed for it.
    balloon.arrow.kind1 = 3;
    balloon.arrow.point_count = 1;
    balloon.arrow.points[0].size = 4;
    ASSERT_EQ(driver_->DrawBalloon(balloon), 1);
    EXPECT_EQ(Count(Log(), CRecordingSurface::Kind::Arc), 1u);
    EXPECT_EQ(Count(Log(), CRecordingSurface::Kind::Ellipse), 1u) << "the dot";
}

}  // namespace

namespace {

TEST_F(WinDriverFigures, ABarDimensionsMarksAreFilledOnlyInTheirKindsColour) {
    RCBMSR bars{};
    bars.line_count = 10;
    bars.lines[0] = Line(0, 0, 100, 0, 0x0000FF);
    bars.lines[3] = Line(0, 0, 10, 3);
    bars.lines[4] = Line(0, 0, 10, -3);
    bars.lines[5] = Line(10, 3, 10, -3);
    bars.lines[6] = Line(100, 0, 90, 3);
    bars.lines[7] = Line(100, 0, 90, -3);
    bars.lines[8] = Line(90, 3, 90, -3);
    bars.lines[9] = Line(95, 5, 95, -5);
    bars.text_count = 1;
    const S_WORD value = Text("D13", 90, 0, 0x00FF00);
    // The two text records begin with the same layout, so the bytes can be copied across. The zero
    // after the three characters is then set by hand.
    std::memcpy(&bars.texts[0], &value, sizeof bars.texts[0]);
    bars.texts[0].text[3] = '\0';
    bars.point_count = 2;
    bars.points[0].x = 0;
    // The dots of kind 3 come from these points, while the polygons of the other kinds come from
    // the lines.
    bars.points[0].size = 4;
    bars.points[1].x = 100;
    bars.points[1].size = 4;
    struct Case {
        uint8_t kind;
        CRecordingSurface::Kind shape;
        COLORREF colour;
    };
    // Kind 5 fills its triangles in the text's green. Kind 1 uses the red of the dimension line,
    // and kind 3 does the same with round dots.
    for (const Case& c : {Case{5, CRecordingSurface::Kind::Polygon, 0x00FF00}, Case{1, CRecordingSurface::Kind::Polygon, 0x0000FF},
                          Case{3, CRecordingSurface::Kind::Ellipse, 0x0000FF}}) {
        printer_->Surface().Clear();
        bars.arrow_kind1 = c.kind;
        ASSERT_EQ(driver_->DrawRebarDim(bars), 1) << int{c.kind};
        size_t marks = 0;
        for (const auto& p : Log()) {
            // Entries of another shape are the lines and the text, which are counted or checked
            // elsewhere.
            if (p.kind != c.shape) continue;
            ++marks;
            EXPECT_EQ(p.fill, c.colour) << int{c.kind};
        }
        EXPECT_EQ(marks, 2u) << int{c.kind};
        // Its 10 lines and no outline.
        EXPECT_EQ(Count(Log(), CRecordingSurface::Kind::Polyline), 10u) << int{c.kind};
    }
    bars.arrow_kind1 = 2;
    // With nine lines one is missing from what this kind needs, and the whole dimension is left
    // out, its text included.
    bars.line_count = 9;
    printer_->Surface().Clear();
    EXPECT_EQ(driver_->DrawRebarDim(bars), 0);
    EXPECT_TRUE(Log().empty());
}

}  // namespace

namespace {

TEST_F(WinDriverFigures, AContourJoinsItsVerticesByLinesAndArcs) {
    std::vector<CONTOUR_VERTEX> vertices = {
        {kContourStraight, {0, 0}},  {kContourStraight, {100, 0}}, {kContourArcMiddle, {200, 100}},
        {kContourStraight, {300, 0}}, {kContourSplineMiddle, {400, 0}}, {kContourStraight, {500, 0}}};
    CONTOUR contour{};
    contour.head.vertex_count = static_cast<int32_t>(vertices.size());
    contour.vertices = vertices.data();
    ASSERT_EQ(driver_->DrawContour(contour), 1);
    // A line, the arc through (100, 0), (200, 100), (300, 0), nothing for the
    // spline mark, a line.
    EXPECT_EQ(Count(Log(), CRecordingSurface::Kind::Polyline), 2u);
    EXPECT_EQ(Count(Log(), CRecordingSurface::Kind::Arc), 1u);
    // An arc's middle vertex needs one after it. The contour now ends without it and is refused as
    // a whole, so the lines before it do not print either.
    vertices.back().kind = kContourArcMiddle;
    printer_->Surface().Clear();
    EXPECT_EQ(driver_->DrawContour(contour), 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(WinDriverFigures, AFramesAndABarMarksFiguresPrintInTheirOrder) {
    auto frame = std::make_unique<PAPER_FRAME>();
    std::memset(frame.get(), 0, sizeof *frame);
    frame->line_count = 2;
    frame->lines[0] = Line(0, 0, 100, 0);
    frame->lines[1] = Line(0, 0, 0, 100);
    frame->text_count = 1;
    frame->texts[0] = Text("A", 30);
    ASSERT_EQ(driver_->DrawPaperFrame(*frame), 1);
    ASSERT_EQ(Log().size(), 3u);
    // The text comes after both lines although the frame holds the two in separate lists.
    EXPECT_EQ(Log()[2].kind, CRecordingSurface::Kind::Text);

    printer_->Surface().Clear();
    RCBSIGN mark{};
    mark.line_count = 1;
    mark.lines[0] = Line(0, 0, 10, 0);
    mark.circle_count = 1;
    mark.circles[0] = Arc(5, 0, 0);
    mark.text_count = 1;
    const S_WORD value = Text("3", 30);
    std::memcpy(&mark.texts[0], &value, sizeof mark.texts[0]);
    mark.texts[0].text[1] = '\0';
    ASSERT_EQ(driver_->DrawRebarMark(mark), 1);
    ASSERT_EQ(Log().size(), 3u);
    // Lines, then circles, then texts. Later figures cover earlier ones on the paper, so the order
    // is part of the result.
    EXPECT_EQ(Log()[0].kind, CRecordingSurface::Kind::Polyline);
    EXPECT_EQ(Log()[1].kind, CRecordingSurface::Kind::Arc);
    EXPECT_EQ(Log()[2].kind, CRecordingSurface::Kind::Text);
}

// What a composite element printed, one word a primitive: its kind and
// the colour it took ("line 0000FF, text 00FF00").
std::string Printed(const std::vector<CRecordingSurface::Primitive>& log) {
    // The entries are joined in the order they were printed, so one comparison checks the figures,
    // their colours and their sequence.
    std::string out;
    for (const auto& p : log) {
        const char* kind = p.kind == CRecordingSurface::Kind::Polyline ? "line"
                           : p.kind == CRecordingSurface::Kind::Arc    ? "arc"
                           : p.kind == CRecordingSurface::Kind::Text   ? "text"
                                                                       : "other";
        // Six digits and the closing zero fit into eight bytes, and snprintf would cut a longer
        // value short.
        char colour[8];
        std::snprintf(colour, sizeof colour, "%06X", static_cast<unsigned>(p.colour));
        out += std::string(out.empty() ? "" : ", ") + kind + " " + colour;
    }
    return out;
}

CIRL Coloured(CIRL circle, int32_t colour) {
    circle.header.colour = colour;
    return circle;
}

TEXT Item(const S_WORD& word) {
    TEXT item{};
    // The fields before the characters are copied in one piece, which relies on both records
    // having the same layout up to there. The characters follow separately because the item has
    // room for fewer, and its last byte stays 0.
    std::memcpy(&item, &word, offsetof(TEXT, text));
    std::memcpy(item.text, word.text, sizeof item.text - 1);
    return item;
}

constexpr int32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF, kPink = 0xFF00FF,
                  kCyan = 0xFFFF00, kGrey = 0x808080;

TEST_F(WinDriverFigures, ASurveyPrintsEachPointsFiguresInTurnWithinTheirSlots) {
    std::vector<SRV_FIG> figures(2);
    std::memset(figures.data(), 0, sizeof(SRV_FIG) * figures.size());
    // Each figure has a colour of its own, so the printed list shows that a point's symbol comes
    // first, then its lines, its circles and its texts, before the next point's begin.
    figures[0].point_count = 1;
    figures[0].points[0].header.line_kind = kPointCircle;
    figures[0].points[0].header.colour = kRed;
    figures[0].points[0].size = 20;
    figures[0].line_count = 1;
    figures[0].lines[0] = Line(0, 0, 100, 0, kGreen);
    figures[0].circle_count = 1;
    figures[0].circles[0] = Coloured(Arc(30, 0, 0), kBlue);
    figures[0].text_count = 1;
    figures[0].texts[0] = Text("A", 30, 0, kYellow);
    // A damaged count reads no further than the point's six line slots.
    figures[1].line_count = 200;
    // All six slots hold a line, so a count that is cut to the room gives six entries and not 200.
    for (LINE& line : figures[1].lines) line = Line(0, 0, 0, 100, kPink);
    SURVEY survey{};
    survey.head.point_count = 2;
    survey.figures = figures.data();
    ASSERT_EQ(driver_->DrawSurvey(survey), 1);
    EXPECT_EQ(Printed(Log()), "arc 0000FF, line 00FF00, arc FF0000, text 00FFFF, line FF00FF, line FF00FF, "
                              "line FF00FF, line FF00FF, line FF00FF, line FF00FF");
}

TEST_F(WinDriverFigures, ASectionPrintsItsListsThenTheColumnsInUse) {
    // The main list, the table and the column blocks have different colours. The expected string
    // therefore fixes the order: lines and texts of the main part, then those of the table, then
    // the blocks.
    LINE main_line = Line(0, 0, 100, 0, kRed), table_line = Line(0, 0, 0, 100, kBlue);
    LINE column_lines[2] = {Line(0, 0, 50, 50, kPink), Line(0, 0, -50, 50, kPink)};
    LINE unused_line = Line(0, 0, 10, 10, kGrey);
    S_WORD main_text = Text("A", 30, 0, kGreen), table_text = Text("B", 30, 0, kYellow);
    S_WORD column_text = Text("C", 30, 0, kCyan);
    SECTION section{};
    section.line_count = 1;
    section.lines = &main_line;
    section.text_count = 1;
    section.texts = &main_text;
    section.table_line_count = 1;
    section.table_lines = &table_line;
    section.table_text_count = 1;
    section.table_texts = &table_text;
    // Block 0 is not in use: its figures stay off the sheet.
    section.blocks[0].line_count = 1;
    section.blocks[0].lines = &unused_line;
    // A block in the middle of the array is used while those before it are not, so the driver has
    // to go on past an unused block.
    section.blocks[4].used = 1;
    section.blocks[4].line_count = 2;
    section.blocks[4].lines = column_lines;
    section.blocks[4].text_count = 1;
    section.blocks[4].texts = &column_text;
    ASSERT_EQ(driver_->DrawSection(section), 1);
    EXPECT_EQ(Printed(Log()),
              "line 0000FF, text 00FF00, line FF0000, text 00FFFF, line FF00FF, line FF00FF, text FFFF00");
}

TEST_F(WinDriverFigures, ABarPrintsItsItemsButNotItsFrame) {
    // Frame and items hang on the same record, but grey must not show up in the list: what prints
    // comes from the items alone.
    LINE frame_line = Line(0, 0, 1000, 0, kGrey);
    CIRL frame_circle = Coloured(Arc(500, 0, 0), kGrey);
    std::vector<RCB_ITEM> items(2);
    std::memset(items.data(), 0, sizeof(RCB_ITEM) * items.size());
    items[0].point_count = 1;
    items[0].points[0].header.line_kind = kPointCircle;
    items[0].points[0].header.colour = kRed;
    items[0].points[0].size = 10;
    items[0].line_count = 2;
    items[0].lines[0] = Line(0, 0, 100, 0, kGreen);
    items[0].lines[1] = Line(100, 0, 100, 100, kGreen);
    items[0].circle_count = 1;
    // An arc from 0 to 1 radian, so this item also has a circle figure that is not whole.
    items[0].circles[0] = Coloured(Arc(20, 0, 1), kBlue);
    items[1].line_count = 1;
    items[1].lines[0] = Line(0, 50, 100, 50, kYellow);
    RCBONE bar{};
    bar.line_count = 1;
    bar.lines = &frame_line;
    bar.circle_count = 1;
    bar.circles = &frame_circle;
    bar.item_count = 2;
    bar.items = items.data();
    ASSERT_EQ(driver_->DrawRebar(bar), 1);
    EXPECT_EQ(Printed(Log()), "arc 0000FF, line 00FF00, line 00FF00, arc FF0000, line 00FFFF");
}

TEST_F(WinDriverFigures, AClothoidJoinsItsSamplesWithItsOwnHeader) {
    std::vector<DPT> samples = {{0, 0}, {100, 0}, {200, 10}, {300, 40}};
    CLOSOID clothoid{};
    // Samples are bare positions without colour or width, so the pen for the joining lines has to
    // come from the clothoid's header.
    clothoid.head.header.colour = kBlue;
    clothoid.head.header.line_width = 3;
    clothoid.head.point_count = static_cast<int32_t>(samples.size());
    clothoid.points = samples.data();
    ASSERT_EQ(driver_->DrawClothoid(clothoid), 1);
    ASSERT_EQ(Printed(Log()), "line FF0000, line FF0000, line FF0000");
    for (size_t i = 0; i < 3; ++i) {
        // The ends are compared with what ToLogical gives, as a logical unit is one pixel on this
        // printer in x.
        const POINT a = driver_->ToLogical(samples[i].x, samples[i].y);
        const POINT b = driver_->ToLogical(samples[i + 1].x, samples[i + 1].y);
        EXPECT_EQ(Log()[i].penWidth, 3);
        EXPECT_EQ(Log()[i].points.front().x, a.x);
        EXPECT_EQ(Log()[i].points.back().x, b.x);
    }
    // One sample makes no line.
    printer_->Surface().Clear();
    clothoid.head.point_count = 1;
    // One sample leaves nothing to join, which is no error: the answer stays 1.
    EXPECT_EQ(driver_->DrawClothoid(clothoid), 1);
    EXPECT_TRUE(Log().empty());
}

TEST_F(WinDriverFigures, ARoadPrintsEachStationsTickAndLabelButNotItsCentreLine) {
    ROAD_STATION stations[2]{};
    stations[0].point = {0, 0};
    stations[0].tick_start = {0, -50};
    stations[0].tick_end = {0, 50};
    // A label brings its own colour, while the tick takes the one of the road, red.
    stations[0].label = Item(Text("1", 30, 0, kGreen));
    stations[1].point = {200, 0};
    stations[1].tick_start = {200, -50};
    stations[1].tick_end = {200, 50};
    stations[1].label = Item(Text("2", 30, 0, kYellow));
    std::vector<DPT> centre = {{-100, 0}, {300, 0}};
    POLY centre_line{};
    // The centre line and its arc are grey and hang on the road with proper counts, yet the list
    // below must not contain them.
    centre_line.header.colour = kGrey;
    centre_line.count = 2;
    centre_line.points = centre.data();
    CIRL centre_arc = Coloured(Arc(100, 0, 1), kGrey);
    ROAD road{};
    road.head.header.colour = kRed;
    road.head.station_count = 2;
    road.stations = stations;
    road.polyline_count = 1;
    road.polylines = &centre_line;
    road.arc_count = 1;
    road.arcs = &centre_arc;
    ASSERT_EQ(driver_->DrawRoad(road), 1);
    EXPECT_EQ(Printed(Log()), "line 0000FF, text 00FF00, line 0000FF, text 00FFFF");
    // The tick runs between the station's two tick ends (a logical unit a
    // pixel, y downward).
    const POINT low = driver_->ToLogical(200, -50), high = driver_->ToLogical(200, 50);
    EXPECT_EQ(Log()[2].points.front().x, low.x);
    // Logical y is negative below the top edge and pixels count downward, so the sign is turned.
    EXPECT_EQ(Log()[2].points.front().y, -low.y);
    EXPECT_EQ(Log()[2].points.back().y, -high.y);
}

}  // namespace

// ---------------------------------------------------------------- bitmaps

namespace {

TEST(WinDriverBitmaps, RowsArePaddedToFourBytesCountedWide) {
    struct Case {
        int bits;
        int64_t width;
        uint64_t row;
    };
    // A row is rounded up to whole groups of 32 bits: 10 pixels of 24 bits are 240 bits, which
    // need 8 groups or 32 bytes. A depth of 16 or a width of 0 gives 0. The last row would
    // overflow 32 bits, so the sum has to be done in 64.
    const Case cases[] = {{8, 10, 12}, {24, 10, 32}, {24, 1, 4}, {4, 3, 4}, {4, 9, 8}, {1, 33, 8},
                          {1, 32, 4}, {16, 10, 0}, {8, 0, 0},  {24, int64_t{1} << 40, (uint64_t{3} << 40)}};
    for (const Case& c : cases) {
        EXPECT_EQ(CWinDriver::BitmapRowBytes(c.bits, c.width), c.row) << c.bits << " " << c.width;
    }
}

TEST_F(WinDriverFigures, ABitmapIsStretchedIntoItsPlacementOrRefusedWhole) {
    std::vector<uint8_t> pixels(32 * 4, 0x80);
    // Exactly 255 entries are there, so a driver that trusted the 256 of the header would read
    // past the end of the list.
    std::vector<RGBQUAD> palette(255, RGBQUAD{10, 20, 30, 99});
    BMPDATA placed{};
    placed.info_header.biSize = 40;
    placed.info_header.biWidth = 10;
    placed.info_header.biHeight = 4;
    placed.info_header.biPlanes = 1;
    placed.info_header.biBitCount = 8;
    placed.info_header.biClrUsed = 256;  // one more than the record keeps
    placed.palette = palette.data();
    placed.pixels = pixels.data();
    // 200 wide, 80 high, its top left 100 left of and 40 above the centre.
    placed.corners[0] = {-100, 40};
    placed.corners[1] = {100, 40};
    placed.corners[2] = {100, -40};
    placed.corners[3] = {-100, -40};
    ASSERT_EQ(driver_->DrawBitmap(placed), 1);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].kind, CRecordingSurface::Kind::Bitmap);
    // The placement is 200 by 80 units about the centre (2100, 1485). Its top edge, 40 above the
    // centre, is pixel 1445. The picture's own 10 by 4 pixels play no part.
    EXPECT_EQ(Log()[0].box.left, 2000);
    EXPECT_EQ(Log()[0].box.right, 2200);
    EXPECT_EQ(Log()[0].box.top, 1445);
    EXPECT_EQ(Log()[0].box.bottom, 1525);

    struct Case {
        int bits;
        LONG width, height;
        bool palette;
    };
    const Case refused[] = {
        {16, 10, 4, true},            // no such depth
        {8, 0, 4, true},              // no width
        {8, 10, 0, true},             // no rows (or rows top-down)
        {8, 10, -4, true},
        {8, 10, 4, false},            // no palette for a palette image
        {24, 0x7FFFFFFF, 0x7FFFFFFF, false},  // more than any record can hold
        {1, 0x7FFFFFFF, 0x10000, true},
    };
    for (const Case& c : refused) {
        printer_->Surface().Clear();
        // The copy shares the palette and the pixels with the good record, so a refusal is due to
        // the one field that was changed.
        BMPDATA bad = placed;
        bad.info_header.biBitCount = static_cast<WORD>(c.bits);
        bad.info_header.biWidth = c.width;
        bad.info_header.biHeight = c.height;
        // A 24-bit picture needs no palette. In those rows it is the size that has to be refused.
        if (!c.palette) bad.palette = nullptr;
        EXPECT_EQ(driver_->DrawBitmap(bad), 0) << c.bits << " " << c.width << "x" << c.height;
        EXPECT_TRUE(Log().empty());
    }
}

}  // namespace

// ---------------------------------------------------------------- on paper

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTimer>
#include <QImage>
#include <QPageSize>
#include <QPrinter>

#include "platform/print_dialog.h"
#include "platform/printer_surface.h"
#include "platform/sjis.h"
#include "cups_server.h"
#include "golden_image.h"
#include "qt_printer_target.h"

namespace {

// The dark pixels' box of a page rendered at 100 dots an inch, in mm.
struct PageBox {
    bool ok = false;
    double left = 0, top = 0, width = 0, height = 0;
    double page_width = 0, page_height = 0;
};

// Measures a printed page from outside: the PDF is turned into a picture and the box of its dark
// pixels into millimetres, 0.254 to a pixel. A failed conversion or a blank page leaves `ok`
// false, so a caller has to check that first.
PageBox Rendered(const std::string& pdf) {
    PageBox box;
    const std::string png = pdf + ".page";
    const std::string command = "pdftoppm -r 100 -png -singlefile '" + pdf + "' '" + png + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    QImage page;
    // The order matters: the picture is loaded only after the converter ran and ended with 0.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !page.load(QString::fromStdString(png + ".png"))) {
        return box;
    }
    // The limits start the wrong way round, so `right` stays below `left` when no dark pixel is
    // found.
    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // Smoothed edges are partly grey. Pixels lighter than the limit count as paper.
            if (qGray(page.pixel(x, y)) >= 160) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    box.ok = right >= left;
    box.page_width = page.width() * 25.4 / 100;
    box.page_height = page.height() * 25.4 / 100;
    box.left = left * 25.4 / 100;
    box.top = top * 25.4 / 100;
    // First and last pixel both belong to the line, hence the added 1.
    box.width = (right - left + 1) * 25.4 / 100;
    box.height = (bottom - top + 1) * 25.4 / 100;
    return box;
}

TEST(WinDriverOnPaper, ALineOnAnA3PdfHasItsLengthAndPlace) {
    if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) {
        // A missing tool is a failure and not a skip, so the check cannot drop out unnoticed.
        FAIL() << "pdftoppm is not installed (apt-get install poppler-utils)";
    }
    // A printer needs the application (this case runs in a process of its own).
    static int argc = 1;
    static char name[] = "plotdrv_tests";
    static char* argv[] = {name, nullptr};
    // A process may hold one application, so an existing one is used again.
    if (QCoreApplication::instance() == nullptr) new QGuiApplication(argc, argv);
    const char* base = std::getenv("KORVO_TEST_TMP");
    // The process number keeps test processes apart that share the folder.
    const std::string pdf = std::string(base != nullptr ? base : "/tmp") + "/line" + std::to_string(getpid()) + ".pdf";
    {
        // The PDF is complete when the driver has ended its document, which happens in its
        // destructor. The scope has to close before the page is rendered.
        CWinDriver driver(Settings(kSchemeColour, "0.1 mm", 10, 0),
                          [&](int, int) { return std::unique_ptr<CPrinterTarget>(CQtPrinterTarget::Pdf(pdf, 420, 297, 600)); }, 420,
                          297);
        ASSERT_TRUE(driver.Ready());
        // 100 mm from the sheet's centre to the right, 0.5 mm wide.
        ASSERT_EQ(driver.DrawLine(Line(0, 0, 1000, 0, 0x000000, 5)), 1);
    }
    const PageBox box = Rendered(pdf);
    ASSERT_TRUE(box.ok);
    // The pen adds half its width at both ends. The tolerance is a little more than two of the
    // rendered pixels.
    EXPECT_NEAR(box.width, 100 + 0.5, 0.6);
    // From the centre moved 10 mm right: x 220 mm, y 148.5 mm.
    EXPECT_NEAR(box.left, 220 - 0.25, 0.6);
    EXPECT_NEAR(box.top + box.height / 2, 148.5, 0.6);

    // The same through the print dialog with the PDF printer chosen, and
    // nothing when it is cancelled.
    ClearPrintDialogAnswers();
    const std::string chosen = pdf + ".chosen.pdf";
    // The answers are queued and used up one for each dialog: the first driver gets a PDF file to
    // print to, the second a cancelled dialog.
    AnswerNextPrintDialog(PrintDialogAnswer{"", chosen});
    AnswerNextPrintDialog(std::nullopt);
    {
        CWinDriver driver(Settings(kSchemeColour, "0.1 mm"), SystemPrinterSetup(), 420, 297);
        ASSERT_TRUE(driver.Ready());
        driver.DrawLine(Line(-500, 0, 500, 0, 0x000000, 5));
    }
    {
        CWinDriver cancelled(Settings(kSchemeColour, "0.1 mm"), SystemPrinterSetup(), 841, 594);
        EXPECT_FALSE(cancelled.Ready());
    }
    // The dialog was given the sheet's size both times, also in the run that was cancelled.
    EXPECT_EQ(PrintDialogPapers(), (std::vector<std::string>{"420x297", "841x594"}));
    const PageBox through_dialog = Rendered(chosen);
    ASSERT_TRUE(through_dialog.ok);
    EXPECT_NEAR(through_dialog.width, 100.5, 0.6);
    // The line runs 50 mm to either side of the centre, which without an offset lies at 210 mm.
    EXPECT_NEAR(through_dialog.left + through_dialog.width / 2, 210, 0.6);
}

TEST(WinDriverOnPaper, APageSentToACupsPdfQueueArrivesWithItsLineAndTitle) {
    for (const char* tool : {"/usr/sbin/cupsd", "/usr/lib/cups/backend/cups-pdf", "/usr/bin/pdftoppm"}) {
        if (access(tool, X_OK) != 0) {
            FAIL() << tool << " is not installed (apt-get install cups printer-driver-cups-pdf poppler-utils)";
        }
    }
    const char* base = std::getenv("KORVO_TEST_TMP");
    // The server's settings, logs and output are kept in a folder of this process.
    const std::string folder = std::string(base != nullptr ? base : "/tmp") + "/cups" + std::to_string(getpid());
    CupsServer cups;
    // A server that cannot start is a limit of the machine, so the case is skipped. The missing
    // programs above are a failure.
    if (!cups.Start(folder)) GTEST_SKIP() << "the print system cannot run here: " << cups.Failure();
    SCOPED_TRACE(cups.CupsPdf() ? "through cups-pdf" : "to a file (no mount namespace for cups-pdf)");
    ASSERT_TRUE(cups.AddPdfQueue("korvo-pdf")) << cups.Failure();
    // The print support asks the server of the environment.
    setenv("CUPS_SERVER", cups.Address().c_str(), 1);
    static int argc = 1;
    static char name[] = "plotdrv_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QGuiApplication(argc, argv);

    ClearPrintDialogAnswers();
    // The first field names a queue and the second a file. Here the page goes to the queue and no
    // file is named.
    AnswerNextPrintDialog(PrintDialogAnswer{"korvo-pdf", ""});
    {
        CWinDriver driver(Settings(kSchemeColour, "0.1 mm"), SystemPrinterSetup(), 420, 297);
        ASSERT_TRUE(driver.Ready());
        // 100 mm through the sheet's centre, 0.5 mm wide.
        ASSERT_EQ(driver.DrawLine(Line(-500, 0, 500, 0, 0x000000, 5)), 1);
    }
    // The page now passes through another process, so the files are asked for after the driver has
    // closed its document.
    const std::vector<std::string> pdfs = cups.Arrived(1, 60);
    ASSERT_EQ(pdfs.size(), 1u) << cups.ErrorLog();
    const PageBox box = Rendered(pdfs[0]);
    ASSERT_TRUE(box.ok) << pdfs[0];
    // An A3 sheet; the print system may turn a landscape page onto it.
    EXPECT_NEAR(std::max(box.page_width, box.page_height), 420, 1);
    EXPECT_NEAR(std::min(box.page_width, box.page_height), 297, 1);
    // Taking the longer and the shorter side makes the checks hold for the page as sent and for
    // the page turned by a quarter.
    EXPECT_NEAR(std::max(box.width, box.height), 100.5, 0.6);
    EXPECT_NEAR(std::min(box.width, box.height), 0.5, 0.3);
    // The line lies through the middle of the sheet, and the middle stays in place when the page
    // is turned.
    EXPECT_NEAR(box.left + box.width / 2, box.page_width / 2, 0.6);
    EXPECT_NEAR(box.top + box.height / 2, box.page_height / 2, 0.6);
    // The job carries the document's name.
    std::ifstream log(folder + "/log/page_log");
    const std::string pages((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // This is the name the driver gives to StartDoc, so it has passed through the dialog and the
    // queue.
    EXPECT_NE(pages.find("KORVO for Windows"), std::string::npos) << pages;
    cups.Stop();
    std::error_code ignored;
    // With an error code the removal does not throw, and a folder that cannot be removed does not
    // fail the case.
    std::filesystem::remove_all(folder, ignored);
}

// A frame 5 mm inside the edges of a sheet of `width` x `height` mm, 0.5 mm
// wide: whole only when the page has the sheet's size and orientation.
void DrawInsetFrame(CWinDriver& driver, double width, double height) {
    // Half the sheet less 5 mm, turned into output units: a side of 420 gives 205 mm, which is
    // 2050 units at 0.1 mm.
    const double x = (width / 2 - 5) / driver.Unit(), y = (height / 2 - 5) / driver.Unit();
    driver.DrawLine(Line(-x, -y, x, -y, 0x000000, 5));
    driver.DrawLine(Line(x, -y, x, y, 0x000000, 5));
    driver.DrawLine(Line(x, y, -x, y, 0x000000, 5));
    driver.DrawLine(Line(-x, y, -x, -y, 0x000000, 5));
}

// The frame of DrawInsetFrame whole on a page of the sheet's size, upright
// or landscape as the sheet stands.
void ExpectTheFrameWhole(const PageBox& box, double width, double height) {
    // This assertion leaves the helper only. It keeps the comparisons below from running on a box
    // that was never filled.
    ASSERT_TRUE(box.ok);
    EXPECT_NEAR(box.page_width, width, 1);
    EXPECT_NEAR(box.page_height, height, 1);
    EXPECT_NEAR(box.left, 5 - 0.25, 0.6);
    EXPECT_NEAR(box.top, 5 - 0.25, 0.6);
    // The sheet less 5 mm on both sides, plus half a pen width at each end: 420 gives 410.5.
    EXPECT_NEAR(box.width, width - 10 + 0.5, 0.6);
    EXPECT_NEAR(box.height, height - 10 + 0.5, 0.6);
}

struct Sheet {
    int width, height;  // mm
};
// Three sizes stand here in both orientations and one upright only. A page that kept a fixed
// orientation would cut the frame of one of each pair.
constexpr Sheet kSheets[] = {{420, 297}, {297, 420}, {297, 210}, {210, 297}, {841, 594}, {594, 841}, {257, 364}};

// Every sheet, landscape or upright, prints whole through the print dialog
// on a page of its own orientation.
TEST(WinDriverOnPaper, EverySheetPrintsWholeOnAPageOfItsOrientation) {
    if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) {
        FAIL() << "pdftoppm is not installed (apt-get install poppler-utils)";
    }
    const char* base = std::getenv("KORVO_TEST_TMP");
    const std::string stem = std::string(base != nullptr ? base : "/tmp") + "/sheet" + std::to_string(getpid());
    static int argc = 1;
    static char name[] = "plotdrv_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QGuiApplication(argc, argv);
    for (const Sheet& sheet : kSheets) {
        SCOPED_TRACE(std::to_string(sheet.width) + " x " + std::to_string(sheet.height));
        const std::string pdf = stem + "-" + std::to_string(sheet.width) + "x" + std::to_string(sheet.height) + ".pdf";
        // The queue of answers is emptied first, so an answer left from an earlier sheet cannot be
        // taken for this one.
        ClearPrintDialogAnswers();
        AnswerNextPrintDialog(PrintDialogAnswer{"", pdf});
        {
            CWinDriver driver(Settings(kSchemeColour, "0.1 mm"), SystemPrinterSetup(), sheet.width, sheet.height);
            ASSERT_TRUE(driver.Ready());
            DrawInsetFrame(driver, sheet.width, sheet.height);
        }
        // No swapping of sides here: a page that came out turned is a failure.
        ExpectTheFrameWhole(Rendered(pdf), sheet.width, sheet.height);
        std::remove(pdf.c_str());
        std::remove((pdf + ".page.png").c_str());
    }
}

// The print dialog fits a drawing of one page: no print range and, in the
// printer's properties, no pages on one sheet; and the properties open on
// the drawing's paper and orientation.
TEST(WinDriverOnPaper, ThePrintDialogOffersNoPageRangeAndOpensOnTheDrawingsSheet) {
    static int argc = 1;
    static char name[] = "plotdrv_tests";
    static char* argv[] = {name, nullptr};
    // The dialog is made of widgets, which need a QApplication. The QGuiApplication of the other
    // cases is not enough.
    if (QCoreApplication::instance() == nullptr) new QApplication(argc, argv);
    ClearPrintDialogAnswers();
    struct Seen {
        bool dialog = false, range_hidden = false, properties = false, sheets_hidden = false, upright = false;
    } seen;
    // Asks whether a part would show inside its window, whatever the state of the window itself. A
    // part that is not found counts as not visible, so the callers check separately that it
    // exists.
    const auto visible = [](QWidget* window, const char* part) {
        QWidget* w = window->findChild<QWidget*>(QLatin1String(part));
        return w != nullptr && w->isVisibleTo(window);
    };
    // DoModal does not return while the dialog is open, so the looking and clicking is done by
    // timers that fire inside its event loop. They refer to locals of this case, which stay alive
    // until DoModal is back.
    QTimer::singleShot(300, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        seen.dialog = true;
        // The part has to exist and be hidden. Without the first half, a renamed part would pass
        // as hidden.
        seen.range_hidden = dialog->findChild<QWidget*>(QStringLiteral("gbPrintRange")) != nullptr &&
                            !visible(dialog, "gbPrintRange");
        auto* properties = dialog->findChild<QAbstractButton*>(QStringLiteral("properties"));
        // Armed before the click below, because the click opens a second modal window and does not
        // return until that one is closed.
        QTimer::singleShot(300, [&, dialog] {
            QWidget* shown = QApplication::activeModalWidget();
            // If the properties did not open, the active window is still the print dialog itself
            // and must not be looked at in their place.
            if (shown != nullptr && shown != dialog) {
                seen.properties = true;
                seen.sheets_hidden = shown->findChild<QWidget*>(QStringLiteral("pagesPerSheetButtonGroup")) != nullptr &&
                                     !visible(shown, "pagesPerSheetButtonGroup");
                for (QRadioButton* b : shown->findChildren<QRadioButton*>()) {
                    // The label depends on the language the dialog is shown in, so both wordings
                    // are accepted.
                    if (b->text().startsWith(QStringLiteral("縦")) || b->text() == QLatin1String("Portrait")) {
                        seen.upright = b->isChecked();
                    }
                }
                static_cast<QDialog*>(shown)->reject();
            }
            // The properties are closed first. The print dialog follows a moment later, when the
            // click that opened them can return.
            QTimer::singleShot(100, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
        });
        // Without a usable button the dialog is closed at once, and the check on `seen.properties`
        // reports it.
        if (properties != nullptr && properties->isEnabled()) {
            properties->click();
        } else {
            static_cast<QDialog*>(dialog)->reject();
        }
    });
    CPrintDialog dialog(210, 297);
    // Rejecting the dialog is the same as cancelling it.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(seen.dialog) << "no print dialog showed";
    EXPECT_TRUE(seen.range_hidden) << "the print range is offered";
    ASSERT_TRUE(seen.properties) << "the printer's properties did not open";
    EXPECT_TRUE(seen.sheets_hidden) << "pages on one sheet are offered";
    EXPECT_TRUE(seen.upright) << "the properties open landscape";
}

// Through a queue of the print system: an upright A4 and a landscape A3
// sheet each arrive whole at true size (the print system may turn a
// landscape page onto upright paper, and turns nothing else).
TEST(WinDriverOnPaper, AnUprightA4AndALandscapeA3ArriveWholeThroughThePrintSystem) {
    for (const char* tool : {"/usr/sbin/cupsd", "/usr/lib/cups/backend/cups-pdf", "/usr/bin/pdftoppm"}) {
        if (access(tool, X_OK) != 0) {
            FAIL() << tool << " is not installed (apt-get install cups printer-driver-cups-pdf poppler-utils)";
        }
    }
    const char* base = std::getenv("KORVO_TEST_TMP");
    const std::string folder = std::string(base != nullptr ? base : "/tmp") + "/cups-sheets" + std::to_string(getpid());
    CupsServer cups;
    if (!cups.Start(folder)) GTEST_SKIP() << "the print system cannot run here: " << cups.Failure();
    SCOPED_TRACE(cups.CupsPdf() ? "through cups-pdf" : "to a file (no mount namespace for cups-pdf)");
    // Set before the print dialog is asked for, so that the print support finds this server.
    setenv("CUPS_SERVER", cups.Address().c_str(), 1);
    static int argc = 1;
    static char name[] = "plotdrv_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QGuiApplication(argc, argv);
    int queue = 0;
    for (const Sheet& sheet : {Sheet{210, 297}, Sheet{420, 297}}) {
        SCOPED_TRACE(std::to_string(sheet.width) + " x " + std::to_string(sheet.height));
        // A queue of its own for each, so that each finds its one PDF.
        const std::string name = "korvo-sheet" + std::to_string(++queue);
        ASSERT_TRUE(cups.AddPdfQueue(name)) << cups.Failure();
        ClearPrintDialogAnswers();
        AnswerNextPrintDialog(PrintDialogAnswer{name, ""});
        {
            CWinDriver driver(Settings(kSchemeColour, "0.1 mm"), SystemPrinterSetup(), sheet.width, sheet.height);
            ASSERT_TRUE(driver.Ready());
            DrawInsetFrame(driver, sheet.width, sheet.height);
        }
        // The folder collects the output of both queues, so one PDF is expected in the first round
        // and two in the second.
        const std::vector<std::string> pdfs = cups.Arrived(static_cast<size_t>(queue), 60);
        ASSERT_EQ(pdfs.size(), static_cast<size_t>(queue)) << cups.ErrorLog();
        // The newest file by its time is the one of this round, as the other was there before.
        std::string newest = pdfs[0];
        for (const std::string& pdf : pdfs) {
            if (std::filesystem::last_write_time(pdf) > std::filesystem::last_write_time(newest)) newest = pdf;
        }
        PageBox box = Rendered(newest);
        if (sheet.width > sheet.height && box.page_height > box.page_width) {
            // Turned onto upright paper: the sheet's frame stands turned.
            std::swap(box.page_width, box.page_height);
            std::swap(box.width, box.height);
            // After the swap the box reads as if the page had not been turned. Left and top can
            // change places because the frame keeps the same distance from all four edges.
            std::swap(box.left, box.top);
        }
        ExpectTheFrameWhole(box, sheet.width, sheet.height);
    }
    cups.Stop();
    std::error_code ignored;
    // After a failure the folder is kept with the server's logs in it.
    if (!HasFailure()) std::filesystem::remove_all(folder, ignored);
}

// A sample sheet of every kind of figure, positions in mm from the sheet's
// centre whatever the unit.
void DrawSamplePage(CWinDriver& driver) {
    const double u = driver.Unit();
    // Positions are written in millimetres and divided by the unit, so the same page can be drawn
    // at 0.1 mm and at 0.01 inch: 20 mm is 200 units in one and about 79 in the other.
    auto mm = [u](double v) { return v / u; };
    auto line = [&](double x1, double y1, double x2, double y2, int32_t colour, uint8_t width, uint8_t kind = 0) {
        // Just the positions are converted. Colour, width and kind are codes and go in as they
        // are.
        LINE l = Line(mm(x1), mm(y1), mm(x2), mm(y2), colour, width);
        l.header.line_kind = kind;
        driver.DrawLine(l);
    };
    // The line types belong to the driver, so each driver that draws this page needs them set
    // before its first dashed line.
    driver.line_types.resize(33);
    driver.line_types[0].name = "実線";
    driver.line_types[2] = {"破線", 2, {4, 2}};
    driver.line_types[3] = {"一点鎖線", 4, {6, 1.5, 1, 1.5}};
    // The frame 10 mm inside an A4 sheet.
    line(-138.5, -95, 138.5, -95, 0x000000, 7);
    line(138.5, -95, 138.5, 95, 0x000000, 7);
    line(138.5, 95, -138.5, 95, 0x000000, 7);
    line(-138.5, 95, -138.5, -95, 0x000000, 7);
    // Line types and colours, white printing black.
    line(-120, 80, -20, 80, 0x0000FF, 3, 2);
    line(-120, 70, -20, 70, 0xFF0000, 3, 3);
    line(-120, 60, -20, 60, 0xFFFFFF, 5);
    line(-120, 50, -20, 50, 0x123456, 10);
    // A circle, an arc, an ellipse and a turned one.
    CIRL circle = Arc(mm(20), 0, 0);
    circle.header.colour = 0x00FF00;
    circle.header.line_width = 5;
    circle.x = mm(20);
    circle.y = mm(60);
    driver.DrawCircle(circle);
    // Three quarters of a circle in a dashed kind, so the gaps are tested along a curve as well.
    CIRL arc = Arc(mm(20), 0, 3.14159265358979 * 1.5, 2);
    arc.header.colour = 0xFF00FF;
    arc.header.line_width = 3;
    arc.x = mm(80);
    arc.y = mm(60);
    driver.DrawCircle(arc);
    DAEN ellipse{};
    ellipse.header.colour = 0x0080FF;
    ellipse.header.line_width = 3;
    ellipse.x = mm(20);
    ellipse.y = mm(10);
    ellipse.axis_x = mm(50);
    ellipse.axis_y = mm(25);
    ellipse.end = 2 * 3.14159265358979;
    driver.DrawEllipse(ellipse);
    // The same ellipse moved to the right and then tilted, which takes the driver from the arc
    // call to chords.
    ellipse.x = mm(85);
    ellipse.tilt = 0.5;
    driver.DrawEllipse(ellipse);
    // The seven point symbols.
    for (uint8_t kind = kPointAsterisk; kind <= kPointCross; ++kind) {
        PTDT point{};
        point.header.line_kind = kind;
        point.header.colour = 0x8000C0;
        point.header.line_width = 3;
        // The kinds start at 1 and stand 14 mm apart, from -120 to -36 mm.
        point.x = mm(-120 + 14 * (kind - 1));
        point.y = mm(30);
        point.size = mm(8);
        driver.DrawPoint(point);
    }
    // A solid hatching and a dimension with its triangles.
    std::vector<PTDT> corners(5);
    // The corners are listed in the order of a five-pointed star's strokes, so the outline crosses
    // itself and the picture records how the middle is filled.
    const DPT star[5] = {{-110, -10}, {-70, -10}, {-105, -40}, {-90, 5}, {-75, -40}};
    for (int i = 0; i < 5; ++i) {
        corners[static_cast<size_t>(i)].header.colour = 0xFFFF00;
        corners[static_cast<size_t>(i)].x = mm(star[i].x);
        corners[static_cast<size_t>(i)].y = mm(star[i].y);
    }
    HATCH solid{};
    solid.head.pattern = kHatchSolidFill;
    solid.point_count = 5;
    solid.points = corners.data();
    driver.DrawHatching(solid);
    MEASURE dimension = Dimension(6, 6, 0x0000FF);
    // Dimension gives its lines on a scale of 0 to 100. Taken as millimetres, they are shrunk to
    // 0.8 and moved, so the dimension runs from -60 to 20 mm at 70 mm below the centre.
    for (LINE& l : dimension.lines) {
        l.x1 = mm(-60 + l.x1 * 0.8);
        l.x2 = mm(-60 + l.x2 * 0.8);
        l.y1 = mm(-70 + l.y1 * 0.8);
        l.y2 = mm(-70 + l.y2 * 0.8);
        l.header.line_width = 3;
    }
    driver.DrawMeasure(dimension);
    // Splines: quadratic and cubic.
    DPT controls[7] = {{mm(-10), mm(-30)}, {mm(10), mm(-10)}, {mm(30), mm(-50)}, {mm(50), mm(-10)},
                       {mm(70), mm(-50)}, {mm(90), mm(-10)}, {mm(110), mm(-30)}};
    SPLN spline{};
    spline.header.colour = 0x4080C0;
    spline.header.line_width = 5;
    spline.count = 7;
    spline.points = controls;
    driver.DrawSpline(spline);
    // The same controls 35 mm lower, so both curve types can be compared on one sheet.
    for (DPT& c : controls) c.y -= mm(35);
    spline.type = 1;
    spline.header.colour = 0xFF8000;
    driver.DrawSpline(spline);
    // An 8-bit picture of four colour stripes, upright.
    std::vector<uint8_t> pixels(8 * 4);
    // A row is 8 bytes and needs no padding, so i / 8 is the row number and each row has one
    // palette colour. A positive height means that the bottom row comes first.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i / 8);
    // The entries are blue, green, red: the first one is red and the third is blue.
    std::vector<RGBQUAD> palette = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {0, 0, 0, 0}};
    BMPDATA picture{};
    picture.info_header.biSize = 40;
    picture.info_header.biWidth = 8;
    picture.info_header.biHeight = 4;
    picture.info_header.biPlanes = 1;
    picture.info_header.biBitCount = 8;
    picture.info_header.biClrUsed = 4;
    picture.palette = palette.data();
    picture.pixels = pixels.data();
    picture.corners[0] = {mm(-130), mm(-50)};
    picture.corners[1] = {mm(-100), mm(-50)};
    picture.corners[2] = {mm(-100), mm(-85)};
    picture.corners[3] = {mm(-130), mm(-85)};
    driver.DrawBitmap(picture);
}

// A sheet of texts, positions and sizes in mm from the sheet's centre
// whatever the unit: fixed and proportional pitches, turned and vertical
// texts, colours one after another, decorations, a font of the drawing's
// table in bold italic and one struck out, a fill laid over a text and a
// text over a fill. Words of it the document's text gives back (in CP932, as
// every literal; 面, 赤 and 青 come back as the radicals of the same glyphs).
const std::vector<std::string> kTextPageWords = {"ABC-123", "xyz", "A-1", "回転", "縦書き", "KORVO", "太字"};

void DrawTextPage(CWinDriver& driver) {
    const double u = driver.Unit();
    auto mm = [u](double v) { return v / u; };
    // Base line from (x, y) at `degrees`, cells `w` × `h` with `gap` between.
    auto text = [&](const char* characters, double x, double y, double w, double h, double gap, double length,
                    double degrees, int32_t colour, uint8_t flags = 0, int font = 0) {
        S_WORD word{};
        std::strncpy(word.text, characters, sizeof word.text - 1);
        word.header.flags = flags;
        word.header.colour = colour;
        word.header.font = static_cast<int16_t>(font);
        word.width = mm(w);
        word.height = mm(h);
        word.spacing = mm(gap);
        // The angle is needed in radians, both in the record and for the two directions below.
        const double a = degrees * 3.14159265358979 / 180;
        word.angle = a;
        // Unit vectors along the base line and at right angles to it. The box is built from them,
        // so it turns with the text.
        const DPT along{std::cos(a), std::sin(a)}, up{-std::sin(a), std::cos(a)};
        // (x, y) is the corner at the foot of the first character. The corners one height above it
        // follow from `up`.
        word.c4 = {mm(x), mm(y)};
        word.c3 = {mm(x + length * along.x), mm(y + length * along.y)};
        word.c1 = {mm(x + h * up.x), mm(y + h * up.y)};
        word.c2 = {word.c1.x + mm(length * along.x), word.c1.y + mm(length * along.y)};
        driver.DrawWord(word);
    };
    // Number 0 stays as it is for the texts that name no font. The other two have to be filled
    // before a text refers to them.
    driver.fonts.resize(3);
    std::strcpy(driver.fonts[1].face_name, "MS Gothic");
    driver.fonts[1].weight = 700;
    driver.fonts[1].italic = 1;
    std::strcpy(driver.fonts[2].face_name, "MS Gothic");
    driver.fonts[2].weight = 400;
    driver.fonts[2].strike_out = 1;
    // The length is seven cells with their gaps, 7 × 5.5 = 38.5, which marks a fixed pitch.
    text("ABC-123", -130, 80, 5, 8, 0.5, 38.5, 0, 0x000000);
    text("xyz", -60, 80, 3, 5, 1, 12, 0, 0x000000);         // the same colour: one run with the one before
    text("図面A-1", -130, 60, 6, 8, 0.5, 25, 0, 0x0000FF);  // proportional
    text("図面A-1", -60, 60, 6, 8, 0.5, 36, 0, 0x0000FF);   // a fixed pitch
    text("回転", -120, 0, 8, 8, 1, 17, 30, 0xFF0000);
    text("回転", -80, 10, 8, 8, 1, 17, 90, 0x00FF00);
    text("回転", -20, 10, 8, 8, 1, 17, 200, 0x123456);
    text("縦書き", 40, 80, 10, 10, 1, 33, 0, 0x000000, kTextVertical);
    text("KORVO", 60, 40, 8, 10, 1, 45, 0, 0xFFFFFF, kTextFrame | kTextUnderline);
    text("赤", 60, 20, 8, 10, 0, 8, 0, 0x0000FF, kTextCircle);
    text("青", 70, 20, 8, 10, 0, 8, 0, 0xFF0000);
    text("太字", 60, 0, 8, 10, 1, 18, 0, 0x000000, 0, 1);
    text("太字", 90, 0, 8, 10, 1, 18, 0, 0x000000, 0, 2);
    // A fill over the right half of a text, then a text over the fill.
    text("ABC-123", -130, -60, 5, 8, 0.5, 38.5, 0, 0x000000);
    const DPT box[4] = {{mm(-110), mm(-62)}, {mm(-80), mm(-62)}, {mm(-80), mm(-40)}, {mm(-110), mm(-40)}};
    // The order of these three calls is what is tested: the fill must cover part of the text
    // before it and leave the one after it readable, so texts may not be held back past a fill.
    driver.FillPolygon(box, 4, 0xFFFF00);
    text("xyz", -105, -55, 3, 5, 1, 12, 0, 0x000000);
}

// A page rendered by pdftoppm at 50 dots an inch without smoothing.
QImage PageImage(const std::string& pdf) {
    // Without smoothing a pixel has the colour of a figure or of the paper and no mixture, which
    // is what an exact comparison of colours needs. A failed conversion gives an empty image, for
    // which the callers look.
    const std::string png = pdf + ".sheet";
    const std::string command =
        "pdftoppm -r 50 -aa no -aaVector no -png -singlefile '" + pdf + "' '" + png + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return QImage();
    return QImage(QString::fromStdString(png + ".png"));
}

TEST(WinDriverOnPaper, WholePagesMatchTheirGoldenImages) {
    if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) {
        FAIL() << "pdftoppm is not installed (apt-get install poppler-utils)";
    }
    // Before the application's first font: the faces of korvo's aliases.
    setenv("FONTCONFIG_FILE", PLOTDRV_FONTCONFIG_FILE, 0);
    static int argc = 1;
    static char name[] = "plotdrv_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QGuiApplication(argc, argv);
    struct Case {
        const char* golden;
        const char* scheme;
        const char* precision;
        int x_offset, y_offset;
        // The page is drawn through this pointer, so the same loop serves both kinds of sheet, and
        // the pointer also tells them apart below.
        void (*draw)(CWinDriver&);
    };
    // In colour at 0.1 mm; black at 0.01 inch, moved 10 mm right and 5 mm up.
    const Case cases[] = {
        {"sample_page_colour.png", kSchemeColour, "0.1 mm", 0, 0, DrawSamplePage},
        {"sample_page_black.png", kSchemeBlack, "0.01 inch", 10, 5, DrawSamplePage},
        {"text_page_colour.png", kSchemeColour, "0.1 mm", 0, 0, DrawTextPage},
        {"text_page_black.png", kSchemeBlack, "0.01 inch", 10, 5, DrawTextPage},
    };
    const char* base = std::getenv("KORVO_TEST_TMP");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string pdf = std::string(base != nullptr ? base : "/tmp") + "/" + c.golden + ".pdf";
        {
            CWinDriver driver(Settings(c.scheme, c.precision, c.x_offset, c.y_offset),
                              [&](int, int) { return std::unique_ptr<CPrinterTarget>(CQtPrinterTarget::Pdf(pdf, 297, 210, 600)); },
                              297, 210);
            ASSERT_TRUE(driver.Ready());
            // The drawing sets the driver's line types or fonts itself, so the driver needs
            // nothing more than to be ready.
            c.draw(driver);
        }
        const QImage page = PageImage(pdf);
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(korvo_testing::MatchesGoldenImage(page, QStringLiteral(PLOTDRV_GOLDEN_DIR "/") + c.golden));
        // The sample page has no words to look for.
        if (c.draw != DrawTextPage) continue;
        // Every word can be searched for in the document.
        const std::string text_file = pdf + ".txt";
        ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + text_file + "'").c_str()), 0);
        std::ifstream in(text_file);
        std::string found((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The extracted text may be broken up by spaces and line ends where characters stand
        // apart, so both are removed before the search.
        found.erase(std::remove_if(found.begin(), found.end(), [](char ch) { return ch == ' ' || ch == '\n'; }),
                    found.end());
        for (const std::string& word : kTextPageWords) {
            std::string utf8;
            // The words are kept in the drawing's encoding while the extracted text is UTF-8, so
            // they are converted before the comparison.
            ASSERT_TRUE(SjisToUtf8(word, &utf8));
            EXPECT_NE(found.find(utf8), std::string::npos) << utf8 << " in " << found;
        }
    }
}

TEST(WinDriverOnPaper, APictureOfFewColoursPrintsThemExactlyAndAPhotographAsAPicture) {
    if (std::system("command -v pdftoppm > /dev/null 2>&1 && command -v pdfimages > /dev/null 2>&1") != 0) {
        FAIL() << "pdftoppm or pdfimages is not installed (apt-get install poppler-utils)";
    }
    static int argc = 1;
    static char name[] = "plotdrv_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QGuiApplication(argc, argv);
    const char* base = std::getenv("KORVO_TEST_TMP");
    const std::string folder = std::string(base != nullptr ? base : "/tmp");
    // Returns nothing so that the assertions may be used in it. The driver ends with the call, and
    // the PDF is complete when it returns.
    auto print = [&](const std::string& pdf, const BMPDATA& picture) {
        CWinDriver driver(Settings(kSchemeColour, "0.1 mm"),
                          [&](int, int) { return std::unique_ptr<CPrinterTarget>(CQtPrinterTarget::Pdf(pdf, 297, 210, 600)); }, 297,
                          210);
        ASSERT_TRUE(driver.Ready());
        ASSERT_EQ(driver.DrawBitmap(picture), 1);
    };
    // Four stripes of 8 × 1 pixels, 80 × 40 mm about the sheet's centre: the
    // bottom row first.
    std::vector<uint8_t> stripes(8 * 4);
    // The row's number is its palette index: index 0, red, is the bottom stripe and index 3,
    // orange, the top one.
    for (size_t i = 0; i < stripes.size(); ++i) stripes[i] = static_cast<uint8_t>(i / 8);
    std::vector<RGBQUAD> palette = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {0, 128, 255, 0}};
    BMPDATA picture{};
    picture.info_header.biSize = 40;
    picture.info_header.biWidth = 8;
    picture.info_header.biHeight = 4;
    picture.info_header.biPlanes = 1;
    picture.info_header.biBitCount = 8;
    picture.info_header.biClrUsed = 4;
    picture.palette = palette.data();
    picture.pixels = stripes.data();
    // 800 by 400 units are 80 by 40 mm, so each of the four rows becomes a stripe 10 mm high.
    picture.corners[0] = {-400, 200};
    picture.corners[1] = {400, 200};
    picture.corners[2] = {400, -200};
    picture.corners[3] = {-400, -200};
    const std::string few = folder + "/few" + std::to_string(getpid()) + ".pdf";
    print(few, picture);
    const QImage page = PageImage(few);
    ASSERT_FALSE(page.isNull());
    // 50 dots an inch: the sheet's centre at (292, 207); the stripes 10 mm
    // (19.7 dots) high from the top one (orange) down to red.
    const QRgb expected[4] = {qRgb(255, 128, 0), qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 0, 0)};
    for (int k = 0; k < 4; ++k) {
        // The middle of a stripe, counted from the sheet's top: the picture begins at 105 - 20 =
        // 85 mm, so the first one is measured at 90 mm, which is pixel row 177, and the next ones
        // 10 mm further down.
        const int y = static_cast<int>(std::lround((105 - 20 + 5 + 10 * k) * 50 / 25.4));
        // The mask takes off the alpha byte, so only the colour is compared.
        EXPECT_EQ(page.pixel(292, y) & 0xFFFFFF, expected[k] & 0xFFFFFF) << "stripe " << k;
    }

    // A 24-bit picture of noise has more runs than are drawn one by one: it
    // goes as one picture.
    std::vector<uint8_t> noise(static_cast<size_t>(CWinDriver::BitmapRowBytes(24, 200)) * 120);
    // A fixed start makes the noise the same in each run.
    uint32_t seed = 12345;
    for (uint8_t& b : noise) {
        seed = seed * 1103515245u + 12345u;
        // The highest byte is taken because the low bits of such a generator repeat after a short
        // period.
        b = static_cast<uint8_t>(seed >> 24);
    }
    // The placement and the pointers come over from the stripes. Size, depth, palette and pixels
    // are replaced below, and the palette may be null at 24 bits.
    BMPDATA photograph = picture;
    photograph.info_header.biWidth = 200;
    photograph.info_header.biHeight = 120;
    photograph.info_header.biBitCount = 24;
    photograph.info_header.biClrUsed = 0;
    photograph.palette = nullptr;
    photograph.pixels = noise.data();
    const std::string many = folder + "/many" + std::to_string(getpid()) + ".pdf";
    print(many, photograph);
    const std::string list = many + ".images";
    ASSERT_EQ(std::system(("pdfimages -list '" + many + "' > '" + list + "' 2>&1").c_str()), 0);
    std::ifstream in(list);
    const std::string images((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The tool lists each picture with its width and height in columns, so the noise must be there
    // at its own 200 by 120 and not at the printer's resolution.
    EXPECT_NE(images.find(" 200   120 "), std::string::npos) << images;
    // The stripes are no picture of the document at all.
    ASSERT_EQ(std::system(("pdfimages -list '" + few + "' > '" + list + "' 2>&1").c_str()), 0);
    std::ifstream again(list);
    const std::string none((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    // The stripes went to the page as filled areas, so the list has no line of the type image.
    EXPECT_EQ(none.find(" image "), std::string::npos) << none;
}

// A character's box on a page as pdftotext finds it, in points.
struct CharacterBox {
    std::string text;
    double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
};

// A page of `count` characters in rows, upright and turned by 30°, drawn
// through a device context on a PDF printer; `alone` gives every second
// character a colour a hair off black, so that each is drawn as a text of
// its own. The boxes of its characters in the order the page gives them.
std::vector<CharacterBox> CharacterGrid(const std::string& pdf, int count, bool alone) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    // Positions count from the sheet's corner, without margins taken off.
    printer.setFullPage(true);
    {
        CPrinterSurface surface(&printer);
        CDC dc(&surface);
        DOCINFOA info;
        info.lpszDocName = "grid";
        // An empty list means that the page could not be made, and the size check of the caller
        // catches it.
        if (dc.StartDoc(&info) <= 0 || dc.StartPage() <= 0) return {};
        dc.SetBkMode(TRANSPARENT);
        for (int turned = 0; turned < 2; ++turned) {
            LOGFONTA lf{};
            lf.lfHeight = 60;
            // The escapement is in tenths of a degree, so 300 turns the text by 30°.
            lf.lfEscapement = turned * 300;
            std::strcpy(lf.lfFaceName, "MS Gothic");
            CFont font;
            font.CreateFontIndirect(&lf);
            dc.SelectObject(&font);
            const int n = turned == 0 ? count : 200;
            for (int i = 0; i < n; ++i) {
                // One step off black cannot be seen on the page, but it ends a run of equal texts.
                dc.SetTextColor(alone && i % 2 == 1 ? 0x010101 : 0x000000);
                const char character[2] = {static_cast<char>('A' + i % 26), '\0'};
                // Upright characters stand 64 to a row. The turned ones climb 170 for every 300
                // across, close to the 30° of their font, and begin below the last upright row at
                // 4160.
                const int x = turned == 0 ? 100 + i % 64 * 100 : 1000 + i % 20 * 300;
                const int y = turned == 0 ? 100 + i / 64 * 58 : 4400 + i / 20 * 50 - i % 20 * 170;
                dc.TextOut(x, y, character);
            }
        }
        dc.EndPage();
        dc.EndDoc();
    }
    const std::string html = pdf + ".html";
    if (std::system(("pdftotext -bbox '" + pdf + "' '" + html + "' > /dev/null 2>&1").c_str()) != 0) return {};
    std::ifstream in(html);
    std::vector<CharacterBox> boxes;
    for (std::string line; std::getline(in, line);) {
        CharacterBox box;
        char text[16] = {};
        // A line counts when all four edges and the text are read. The limit of 15 leaves room for
        // the closing zero in `text`.
        if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%15[^<]", &box.x_min,
                        &box.y_min, &box.x_max, &box.y_max, text) == 5) {
            box.text = text;
            boxes.push_back(box);
        }
    }
    return boxes;
}

TEST(WinDriverOnPaper, CharactersDrawnAsOneRunStandWhereEachAloneWould) {
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) FAIL() << "pdftotext is not installed (poppler-utils)";
    static int argc = 1;
    static char name[] = "plotdrv_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QGuiApplication(argc, argv);
    const char* base = std::getenv("KORVO_TEST_TMP");
    const std::string folder = std::string(base != nullptr ? base : "/tmp") + "/grid" + std::to_string(getpid());
    // More characters than a run holds: the run after the first one starts
    // from its own first character.
    const std::vector<CharacterBox> run = CharacterGrid(folder + "-run.pdf", 4500, false);
    const std::vector<CharacterBox> alone = CharacterGrid(folder + "-alone.pdf", 4500, true);
    // Both pages must give one box for each character, upright and turned. A count that differs
    // would mean that characters were joined into a word or lost.
    ASSERT_EQ(alone.size(), 4500u + 200);
    ASSERT_EQ(run.size(), alone.size());
    // Each character's box is one of the other page's, within a hundredth
    // of a device pixel (0.0012 pt) and the document's own rounding.
    int misplaced = 0;
    for (const CharacterBox& r : run) {
        double nearest = 1e9;
        for (const CharacterBox& a : alone) {
            if (a.text != r.text) continue;
            // How far two boxes are apart is the largest difference of their four edges, and the
            // nearest box of the same letter counts. The two lists may therefore come in a
            // different order.
            nearest = std::min(nearest, std::max({std::fabs(a.x_min - r.x_min), std::fabs(a.y_min - r.y_min),
                                                  std::fabs(a.x_max - r.x_max), std::fabs(a.y_max - r.y_max)}));
        }
        // Five failures are written out and the rest are just counted, so a wrong run does not
        // fill the log.
        if (nearest > 0.005 && ++misplaced <= 5) ADD_FAILURE() << r.text << " at " << r.x_min << ", " << r.y_min << " off by " << nearest << " pt";
    }
    EXPECT_EQ(misplaced, 0);
}

TEST(WinDriverOnPaper, APrinterAnswersItsPageAndTakesADocumentOfSheets) {
    if (std::system("command -v pdfinfo > /dev/null 2>&1") != 0) FAIL() << "pdfinfo is not installed (poppler-utils)";
    static int argc = 1;
    static char name[] = "plotdrv_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QGuiApplication(argc, argv);
    const char* base = std::getenv("KORVO_TEST_TMP");
    const std::string pdf = std::string(base != nullptr ? base : "/tmp") + "/sheets" + std::to_string(getpid()) + ".pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFullPage(true);
    CPrinterSurface surface(&printer);
    CDC dc(&surface);
    struct Cap {
        // The slack allows for a sheet size that was rounded to whole points before it was turned
        // into pixels or millimetres.
        int index, value, slack;
    };
    // A4 across at 600 dots an inch (the sheet in whole points), the whole
    // sheet printable.
    for (const Cap& c : {Cap{TECHNOLOGY, DT_RASPRINTER, 0}, Cap{LOGPIXELSX, 600, 0}, Cap{LOGPIXELSY, 600, 0},
                         Cap{HORZSIZE, 297, 1}, Cap{VERTSIZE, 210, 1}, Cap{HORZRES, 7016, 2}, Cap{VERTRES, 4961, 4},
                         Cap{PHYSICALWIDTH, 7016, 2}, Cap{PHYSICALHEIGHT, 4961, 4}, Cap{PHYSICALOFFSETX, 0, 0},
                         Cap{PHYSICALOFFSETY, 0, 0}}) {
        EXPECT_NEAR(dc.GetDeviceCaps(c.index), c.value, c.slack) << c.index;
    }
    // Pages only inside a document; each StartPage after an EndPage a sheet.
    EXPECT_EQ(dc.StartPage(), SP_ERROR);
    DOCINFOA info;
    info.lpszDocName = "sheets";
    ASSERT_GT(dc.StartDoc(&info), 0);
    // A second document inside an open one is refused and must leave the first one usable.
    EXPECT_EQ(dc.StartDoc(&info), SP_ERROR);
    // In this mode a unit is 0.1 mm and y points upward, so the line below lies 10 mm under the
    // top edge and runs from 10 to 100 mm.
    dc.SetMapMode(MM_LOMETRIC);
    for (int sheet = 0; sheet < 2; ++sheet) {
        EXPECT_GT(dc.StartPage(), 0);
        EXPECT_EQ(dc.StartPage(), SP_ERROR) << "a page already open";
        dc.MoveTo(100, -100);
        dc.LineTo(1000, -100);
        EXPECT_GT(dc.EndPage(), 0);
    }
    EXPECT_GT(dc.EndDoc(), 0);
    // The document is closed already, so there is nothing left to end.
    EXPECT_EQ(dc.EndDoc(), SP_ERROR);
    const std::string info_file = pdf + ".info";
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info_file + "' 2>&1").c_str()), 0);
    std::ifstream in(info_file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The two refused StartPage calls must not have added a sheet, and the title is the name given
    // to StartDoc.
    EXPECT_NE(text.find("Pages:           2"), std::string::npos) << text;
    EXPECT_NE(text.find("Title:           sheets"), std::string::npos) << text;
}

}  // namespace
