// The plotter's command text for figures, byte for byte, on an A3 sheet at
// 0.025 mm a step with its origin at the lower left (16,800 × 11,880
// steps).
#include "plotter_driver.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <QImage>

#include <clocale>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "homefiles/palette_colours.h"
#include "homefiles/plotter_pen_file.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The names are full-width text and have to match what the settings store, character for
// character; plain ASCII spellings would be other strings.
const char* const kDialects[] = {"ＨＰ－ＧＬ", "ＨＰ－ＧＬ／２（ａ）", "ＨＰ－ＧＬ／２（ｂ）", "ＭＨ－ＧＬ",
                                 "ＭＨ－ＧＬ／２", "ＲＰ－ＧＬⅢ", "ＥＰ－ＧＬ"};

// A driver setup in which the pen number tells where it came from: 10 to 26 are line width slots,
// 40 to 59 colour slots. SP12 is therefore slot 2 of the widths and SP41 slot 1 of the colours.
PlotterSetup SheetSetup(const char* dialect, int32_t mode = plotter_settings::kFollowLineWidth) {
    PlotterSetup setup;
    setup.settings = plotter_settings::DefaultRecord();
    std::strcpy(setup.settings.hpgl_type, dialect);
    std::strcpy(setup.settings.origin, plotter_settings::kOriginLowerLeft);
    setup.settings.plotter_unit = 0.025;
    setup.settings.width_mode = mode;
    for (int i = 0; i < 17; ++i) setup.settings.line_pens[i] = 10 + i;
    for (int i = 0; i < 20; ++i) setup.settings.colour_pens[i] = 40 + i;
    setup.paper_width = 420;
    setup.paper_height = 297;
    // A line's kind is the index into these rows. Their lengths are millimetres, so 0.1 / 0.025
    // gives 4 steps and 0.05 / 0.025 gives 2.
    setup.patterns[1] = {0.1, 0.05, 0};       // 4 steps on, 2 off
    setup.patterns[8] = {0.1, 0.05, 0.025};   // 4 on, 2 off, 1 on, 2 off
    setup.patterns[11] = {0.1, 0.05, 0.025};  // 4, 2, 1, 2, 1, 2
    setup.patterns[4] = {0, 0, 0};            // adds up to nothing
    return setup;
}

// Coordinates are plotter steps, not millimetres. By default the line has width 1, which takes
// slot 0 and so pen 10, and kind 0, a solid line.
LINE Line(double x1, double y1, double x2, double y2, uint8_t width = 1, uint8_t kind = 0) {
    LINE line{};
    line.header.line_width = width;
    line.header.line_kind = kind;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    return line;
}

TEST(PlotterLines, ALineOfNoLengthOrWithAnEndOffTheSheetWritesNothing) {
    for (const char* dialect : kDialects) {
        CPlotterDriver driver(SheetSetup(dialect));
        // Each line is copied out of the list because its elements are const, while PlotLine
        // writes the length into the record it is given.
        for (LINE line : {Line(100, 100, 100, 100), Line(100, 100, -1, 100), Line(16801, 5, 300, 5),
                          Line(5, 5, 5, 11881)}) {
            // Off the sheet outside MH-GL: the dashes are refused, the line
            // itself counts as plotted.
            const bool counted =
                dialect != std::string("ＭＨ－ＧＬ") && std::hypot(line.x2 - line.x1, line.y2 - line.y1) > 0;
            std::string out;
            EXPECT_EQ(driver.PlotLine(out, line), counted ? 1 : 0) << dialect;
            EXPECT_EQ(out, "") << dialect;
        }
        // The sheet's edges belong to it.
        LINE edge = Line(0, 0, 16800, 11880);
        std::string out;
        EXPECT_EQ(driver.PlotLine(out, edge), 1) << dialect;
        EXPECT_NE(out, "") << dialect;
    }
}

TEST(PlotterLines, MhGlWritesTheLineWithItsLineType) {
    CPlotterDriver driver(SheetSetup("ＭＨ－ＧＬ"));
    struct Case {
        uint8_t kind;
        const char* type;
    };
    // This dialect leaves the dashing to the plotter: the command carries the number of short
    // strokes, 1 to 3, and the lengths in millimetres as the setup holds them. Kinds 8 and 11 have
    // equal lengths and differ in that number alone. A kind without a row leaves a bare semicolon.
    const Case cases[] = {
        {0, "LT;"},
        {1, "LT-7,1,0.100000,0.050000;"},
        {8, "LT-7,2,0.100000,0.050000,0.025000;"},
        {11, "LT-7,3,0.100000,0.050000,0.025000;"},
        {20, ";"},
    };
    for (const Case& c : cases) {
        LINE line = Line(100, 200, 300, 200, 2, c.kind);
        std::string out;
        ASSERT_EQ(driver.PlotLine(out, line), 1);
        EXPECT_EQ(out, std::string("SP11;PU100.000000,200.000000;") + c.type + "PD300.000000,200.000000;");
        // PlotLine also stores the length in the record: from x 100 to x 300 is 200 steps.
        EXPECT_DOUBLE_EQ(line.length, 200);
    }
}

TEST(PlotterLines, OtherDialectsCutTheDashesThemselves) {
    struct Case {
        uint8_t kind;
        double length;
        const char* pieces;
    };
    // The pieces follow from the pattern in steps. Kind 8 repeats after 4 + 2 + 1 + 2 = 9, so in a
    // line of 12 the second long dash starts at 109 and is cut at 112. Kind 11 repeats after 12,
    // so in a line of 14 the last dash runs from 112 to 114.
    const Case cases[] = {
        {0, 10, "PU100.000000,50.000000;PD110.000000,50.000000;"},
        {1, 10, "PU100.000000,50.000000;PD104.000000,50.000000;PU106.000000,50.000000;PD110.000000,50.000000;"},
        // The last dash is cut at the end.
        {1, 8, "PU100.000000,50.000000;PD104.000000,50.000000;PU106.000000,50.000000;PD108.000000,50.000000;"},
        {8, 12,
         "PU100.000000,50.000000;PD104.000000,50.000000;PU106.000000,50.000000;PD107.000000,50.000000;"
         "PU109.000000,50.000000;PD112.000000,50.000000;"},
        {11, 14,
         "PU100.000000,50.000000;PD104.000000,50.000000;PU106.000000,50.000000;PD107.000000,50.000000;"
         "PU109.000000,50.000000;PD110.000000,50.000000;PU112.000000,50.000000;PD114.000000,50.000000;"},
        // A pattern adding up to nothing would never advance: solid.
        {4, 10, "PU100.000000,50.000000;PD110.000000,50.000000;"},
    };
    for (const char* dialect : {"ＨＰ－ＧＬ", "ＲＰ－ＧＬⅢ"}) {
        CPlotterDriver driver(SheetSetup(dialect));
        for (const Case& c : cases) {
            LINE line = Line(100, 50, 100 + c.length, 50, 1, c.kind);
            std::string out;
            ASSERT_EQ(driver.PlotLine(out, line), 1);
            EXPECT_EQ(out, std::string("SP10;") + c.pieces) << dialect << " kind " << int{c.kind};
        }
        // A kind no row describes: the pen alone.
        LINE line = Line(100, 50, 110, 50, 1, 13);
        std::string out;
        // PlotDashedLine is called by itself here. The pen is written before the pattern is looked
        // up, so it stays in the text although the result is 0.
        EXPECT_EQ(driver.PlotDashedLine(out, line), 0);
        EXPECT_EQ(out, "SP10;");
    }
}

TEST(PlotterPens, EachDialectAndModeChoosesItsPen) {
    struct Case {
        const char* dialect;
        int32_t mode;
        int width;
        int32_t colour;
        const char* pen;
    };
    // The palette's second colour; in the colour table of the setup its slot 1 holds pen 41.
    const COLORREF yellow = kPaletteColours[1];
    // Two ways to a pen show here. ＨＰ－ＧＬ, ＥＰ－ＧＬ and ＨＰ－ＧＬ／２（ｂ） look it up in the settings: width 3
    // is slot 2, pen 12. ＨＰ－ＧＬ／２（ａ） and ＭＨ－ＧＬ／２ number it directly: width 4 is pen 4, and yellow
    // in slot 1 is pen 2. A colour outside the palette falls back to slot 0.
    const Case cases[] = {
        {"ＨＰ－ＧＬ", plotter_settings::kFollowLineWidth, 3, 0, "SP12;"},
        {"ＨＰ－ＧＬ", plotter_settings::kFollowLineWidth, 0, 0, "SP10;"},  // 0 counts as 1
        {"ＨＰ－ＧＬ", plotter_settings::kFollowColour, 3, static_cast<int32_t>(yellow), "SP41;"},
        {"ＥＰ－ＧＬ", plotter_settings::kFollowColour, 1, 0x123456, "SP40;"},  // not in the palette
        {"ＨＰ－ＧＬ／２（ａ）", plotter_settings::kFollowLineWidth, 4, 0, "SP4;"},
        {"ＭＨ－ＧＬ／２", plotter_settings::kFollowColour, 4, static_cast<int32_t>(yellow), "SP2;"},
        {"ＨＰ－ＧＬ／２（ｂ）", plotter_settings::kFollowColour, 4, static_cast<int32_t>(yellow), "SP41;"},
        {"ＨＰ－ＧＬ", plotter_settings::kFollowLineWidth, 6, 0, ""},  // the pen in use stays
        {"ＨＰ－ＧＬ／２（ａ）", plotter_settings::kFollowColour, 16, 0, ""},
    };
    for (const Case& c : cases) {
        CPlotterDriver driver(SheetSetup(c.dialect, c.mode));
        std::string out;
        // The result is 1 exactly when a command was written, so a caller can tell a chosen pen
        // from one that was left as it is.
        EXPECT_EQ(driver.SelectPen(out, c.width, c.colour), c.pen[0] != '\0' ? 1 : 0);
        EXPECT_EQ(out, c.pen) << c.dialect << " width " << c.width;
    }
}

TEST(PlotterPens, AColoursSlotIsItsNumberOnTheSettingsPage) {
    // The page fills the per-colour fields by palette position; yellow's
    // pen must be the one set for yellow, not green's.
    for (int k = 0; k < kPaletteSwatches; ++k) {
        // Getting k back for every k also means that no colour stands twice in the palette, since
        // a repeated one could give only one slot.
        EXPECT_EQ(CPlotterDriver::PenSlotOfColor(static_cast<int32_t>(kPaletteColours[k])), k);
        EXPECT_EQ(CPlotterDriver::PenSlotOfColor(static_cast<int32_t>(kPaletteColours[k])),
                  plotter_settings::ColourNumber(kPaletteColours[k]));
    }
    // A COLORREF keeps red in its lowest byte, then green, then blue. 0x00FFFF is thus full red
    // and green without blue, and 0x00FF00 is green alone.
    EXPECT_EQ(CPlotterDriver::PenSlotOfColor(0x00FFFF), 1);  // yellow
    EXPECT_EQ(CPlotterDriver::PenSlotOfColor(0x00FF00), 2);  // green
    // Slot 0 is also the answer for a colour the palette lacks, so it does not prove that the
    // colour was found.
    EXPECT_EQ(CPlotterDriver::PenSlotOfColor(0x123456), 0);
}

// Angles are radians and go counterclockwise from start to end; centre and radius are plotter
// steps. Equal angles stand for a full circle.
CIRL Circle(double x, double y, double r, double start, double end, uint8_t kind = 0) {
    CIRL c{};
    c.header.line_width = 1;
    c.header.line_kind = kind;
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

TEST(PlotterCurves, ArcsAreWrittenFromTheirStartWithTheirSweep) {
    CPlotterDriver driver(SheetSetup("ＨＰ－ＧＬ"));
    struct Case {
        CIRL circle;
        const char* text;
    };
    // A sweep within 0.0005 of a full turn is written as 360 degrees and starts at angle 0, at
    // (1500, 2000), not at the given angle 1. When the start lies above the end, a turn is taken
    // off it: 270 degrees becomes -90, which puts the pen at (0, -100).
    const Case cases[] = {
        {Circle(1000, 2000, 500, 0, 0),
         "SP10;PU1500.000000,2000.000000;LT;PD;AA1000.000000,2000.000000,360.000000,0.5;"},
        {Circle(1000, 2000, 500, 1, 1 + 2 * kPi - 0.0005),
         "SP10;PU1500.000000,2000.000000;LT;PD;AA1000.000000,2000.000000,360.000000,0.5;"},
        // From 270 to 90 degrees: from -90, half a turn.
        {Circle(0, 0, 100, 1.5 * kPi, 0.5 * kPi), "SP10;PU0.000000,-100.000000;LT;PD;AA0.000000,0.000000,180.000000,0.5;"},
        // Arcs are not clipped.
        {Circle(-5000, 0, 100, 0, 0.5 * kPi), "SP10;PU-4900.000000,0.000000;LT;PD;AA-5000.000000,0.000000,90.000000,0.5;"},
    };
    for (const Case& c : cases) {
        std::string out;
        ASSERT_EQ(driver.PlotCircle(out, c.circle), 1);
        EXPECT_EQ(out, c.text);
    }
    std::string out;
    // A radius of 0 gives no figure: the result is 0 and not even the pen is written.
    EXPECT_EQ(driver.PlotCircle(out, Circle(0, 0, 0, 0, 1)), 0);
    EXPECT_EQ(out, "");
}

// The points a text of PU/PD commands goes through.
std::vector<DPT> Points(const std::string& text, std::vector<bool>* downs) {
    std::vector<DPT> points;
    size_t at = 0;
    while ((at = text.find_first_of("UD", at)) != std::string::npos) {
        // A U or D counts only right after a P. The test for position 0 comes first and keeps the
        // look at the character before it inside the text.
        if (at == 0 || text[at - 1] != 'P') {
            ++at;
            continue;
        }
        DPT p{};
        // Both numbers must be read for a point to count, which passes over a bare `PD;` such as
        // the one before an arc command.
        if (std::sscanf(text.c_str() + at + 1, "%lf,%lf", &p.x, &p.y) == 2) {
            points.push_back(p);
            downs->push_back(text[at] == 'D');
        }
        ++at;
    }
    return points;
}

TEST(PlotterCurves, ADashedArcIsCutIntoChordsOnTheCircle) {
    CPlotterDriver driver(SheetSetup("ＨＰ－ＧＬ／２（ａ）"));
    const CIRL arc = Circle(2000, 2000, 400, 0, kPi / 2, 1);
    std::string out;
    ASSERT_EQ(driver.PlotCircle(out, arc), 1);
    // This dialect numbers its pens by the width itself, so width 1 gives SP1 and not pen 10 from
    // the table.
    ASSERT_EQ(out.compare(0, 4, "SP1;"), 0);
    std::vector<bool> downs;
    const std::vector<DPT> points = Points(out, &downs);
    ASSERT_GT(points.size(), 10u);
    int gaps = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // The ends of a chord lie on the circle even though the chord does not, so the distance
        // from the centre must be the radius. The two checks after it keep the points in the first
        // quarter, where x and y are at least 2000.
        EXPECT_NEAR(std::hypot(points[i].x - 2000, points[i].y - 2000), 400, 1e-3);
        EXPECT_GE(points[i].x, 2000 - 1e-6);
        EXPECT_GE(points[i].y, 2000 - 1e-6);
        // A pen-up away from where the pen came down is a gap.
        if (i > 0 && !downs[i] && std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y) > 1) ++gaps;
    }
    // A quarter of a 400-step circle is 628 steps: a gap every 6.
    EXPECT_GT(gaps, 90);
    // 628 / 6 is about 105 gaps; the limits leave room for how the chords meet the ends of the
    // dashes.
    EXPECT_LT(gaps, 110);
}

TEST(PlotterCurves, AnEllipseIsACircleInAScaledWindow) {
    CPlotterDriver driver(SheetSetup("ＨＰ－ＧＬ"));
    DAEN e{};
    e.header.line_width = 1;
    e.header.line_kind = 3;  // drawn solid inside the scaling
    e.x = 1000;
    e.y = 800;
    // The axes are whole lengths. The circle gets radius 100 in a window of 200 by 200 steps, to
    // which SC gives 200 units across and 400 units up. The y direction is halved: the circle's
    // top at 900 lands on 850, so the figure is 200 wide and 100 high.
    e.axis_x = 200;
    e.axis_y = 100;
    e.start = 0;
    e.end = 0;
    std::string out;
    ASSERT_EQ(driver.PlotEllipse(out, e), 1);
    EXPECT_EQ(out,
              "SP10;IP900.000000,700.000000,1100.000000,900.000000;"
              "SC900.000000,1100.000000,600.000000,1000.000000;"
              "SP10;PU1100.000000,800.000000;LT;PD;AA1000.000000,800.000000,360.000000,0.5;SC");
    // With an axis of 0 the scaling has no finite range, so nothing is written, not even the
    // window commands.
    e.axis_y = 0;
    out.clear();
    EXPECT_EQ(driver.PlotEllipse(out, e), 0);
    EXPECT_EQ(out, "");
}

TEST(PlotterPoints, EachSymbolIsItsStrokesOrItsDot) {
    CPlotterDriver driver(SheetSetup("ＭＨ－ＧＬ"));
    PTDT p{};
    p.header.line_width = 1;
    p.x = 1000;
    p.y = 1000;
    p.size = 20;
    struct Case {
        uint8_t symbol;
        int strokes;
    };
    for (const Case& c : {Case{1, 4}, Case{4, 2}, Case{5, 4}, Case{6, 3}, Case{7, 2}, Case{9, 0}}) {
        // A point keeps its symbol in the field that holds the line kind in other records.
        p.header.line_kind = c.symbol;
        std::string out;
        driver.PlotPoint(out, p);
        size_t strokes = 0;
        // Strokes are counted by their pen-down commands. Symbol 9 draws none, and the text is
        // shown when a count is wrong.
        for (size_t at = out.find("PD"); at != std::string::npos; at = out.find("PD", at + 1)) ++strokes;
        EXPECT_EQ(strokes, static_cast<size_t>(c.strokes)) << int{c.symbol} << " " << out;
    }
    // Size 20 is the whole extent of the symbol, so each arm reaches 10 steps from the centre at
    // (1000, 1000).
    p.header.line_kind = 4;
    std::string plus;
    driver.PlotPoint(plus, p);
    EXPECT_EQ(plus,
              "SP10;PU1000.000000,1010.000000;LT;PD1000.000000,990.000000;"
              "SP10;PU990.000000,1000.000000;LT;PD1010.000000,1000.000000;");
    p.header.line_kind = 3;
    std::string dot;
    // A dot is a filled wedge of 360 degrees with half the size as its radius, 20 / 2 = 10. It
    // uses pen 1 and not pen 10, which the line width would give.
    EXPECT_EQ(driver.PlotPoint(dot, p), 1);
    EXPECT_EQ(dot, "SP1;FT,1,0,0;PU1000.000000,1000.000000;WG10.000000,0,360,1;");
    // An x of -1 is off the sheet, and the dot is left out whole, its pen and fill commands
    // included.
    p.x = -1;
    dot.clear();
    EXPECT_EQ(driver.PlotPoint(dot, p), 0);
    EXPECT_EQ(dot, "");
}

TEST(PlotterFills, APolygonIsFilledWithPenOne) {
    // The first corner is the position before polygon mode starts, and the others follow as
    // pen-down moves inside it. The outline is not closed by repeating the first corner: PM1
    // closes it, PM2 ends the polygon and FP fills it.
    const DPT triangle[] = {{0, 0}, {100, 0}, {50, 80}};
    std::string out;
    ASSERT_EQ(CPlotterDriver::FillPolygon(out, triangle, 3), 1);
    EXPECT_EQ(out,
              "IN;SP1;PA0.000000,0.000000;PM0;PD100.000000,0.000000,PD50.000000,80.000000;PM1;PM2;FP;");
    out.clear();
    // Without corners there is no start position to write, so the result is 0 and the text stays
    // empty.
    EXPECT_EQ(CPlotterDriver::FillPolygon(out, triangle, 0), 0);
    EXPECT_EQ(out, "");
}

TEST(PlotterNumbers, AreWrittenWithAPointWhateverTheLocale) {
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // The text setlocale returns may be overwritten by its next call, so the name is copied before
    // the locale changes.
    const std::string saved = before != nullptr ? before : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale here";
    CPlotterDriver driver(SheetSetup("ＭＨ－ＧＬ"));
    // 100.5 has a fraction. With the decimal comma of this locale it would read as two numbers in
    // the plotter's command.
    LINE line = Line(100.5, 200, 300, 200);
    std::string out;
    driver.PlotLine(out, line);
    // The old locale comes back before the check, so that a failure here does not leave the comma
    // to later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(out, "SP10;PU100.500000,200.000000;LT;PD300.000000,200.000000;");
}

// What hp2xx draws of a plot at its true size, 300 dots an inch: the box of
// its dark pixels in millimetres.
struct Drawn {
    // False when hp2xx failed, the picture could not be loaded or no pixel is dark; the sizes mean
    // nothing then.
    bool ok = false;
    double width = 0, height = 0;
};

Drawn Render(const std::string& commands) {
    const char* base = std::getenv("KORVO_TEST_TMP");
    const std::string stem = std::string(base != nullptr ? base : "/tmp") + "/plot" + std::to_string(getpid());
    // The temporary stream is destroyed at the end of this statement, so the file is complete on
    // disk before hp2xx opens it.
    std::ofstream(stem + ".hgl", std::ios::binary) << "IN;" << commands << "SP0;";
    const std::string command =
        "hp2xx -q -t -m png -d 300 -f '" + stem + ".png' '" + stem + ".hgl' > /dev/null 2>&1";
    // system gives -1 when no process could be started and otherwise a wait status, so the exit
    // code is taken out only after a normal exit was made sure of.
    const int status = std::system(command.c_str());
    Drawn drawn;
    QImage picture;
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !picture.load(QString::fromStdString(stem + ".png"))) {
        return drawn;
    }
    // The box starts inside out. Without a dark pixel right stays -1, below left, and ok turns
    // false.
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(picture.pixel(x, y)) >= 128) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    drawn.ok = right >= left;
    // Pixels at 300 an inch become millimetres by 25.4 / 300; the + 1 counts both edge columns.
    drawn.width = (right - left + 1) * 25.4 / 300;
    drawn.height = (bottom - top + 1) * 25.4 / 300;
    return drawn;
}

TEST(PlotterOnPaper, ALineAndACircleHaveTheirSizesOnTheRenderedSheet) {
    if (std::system("command -v hp2xx > /dev/null 2>&1") != 0) {
        FAIL() << "hp2xx is not installed (apt-get install hp2xx)";
    }
    // hp2xx's pen draws about a quarter of a millimetre wide.
    constexpr double kPen = 0.25;
    for (const char* dialect : {"ＨＰ－ＧＬ", "ＨＰ－ＧＬ／２（ａ）"}) {
        CPlotterDriver driver(SheetSetup(dialect));
        // 100 mm at 0.025 mm a step.
        LINE line = Line(400, 400, 4400, 400);
        std::string text;
        ASSERT_EQ(driver.PlotLine(text, line), 1);
        const Drawn drawn = Render(text);
        ASSERT_TRUE(drawn.ok) << dialect;
        // The drawn line sticks out by about half a pen at each end, so one pen width is taken off
        // before comparing. 4000 steps × 0.025 mm are the 100 mm.
        EXPECT_NEAR(drawn.width - kPen, 100, 0.5) << dialect;
        // A circle 50 mm across.
        text.clear();
        // A radius of 1000 steps is 2000 steps across, and 2000 × 0.025 mm = 50 mm.
        ASSERT_EQ(driver.PlotCircle(text, Circle(2000, 2000, 1000, 0, 0)), 1);
        const Drawn circle = Render(text);
        ASSERT_TRUE(circle.ok) << dialect;
        EXPECT_NEAR(circle.width - kPen, 50, 0.5) << dialect;
        EXPECT_NEAR(circle.height - kPen, 50, 0.5) << dialect;
    }
}

}  // namespace

namespace {

LINE Stroke(double x1, double y1, double x2, double y2) { return Line(x1, y1, x2, y2); }

// A dimension whose mark lines k.. k+6 are the two ends' wings: at the
// first end a tip at (0, 0), at the second a tip at (100, 0).
MEASURE Dimension(int16_t kind, uint8_t mark1, uint8_t mark2, int k) {
    MEASURE m{};
    m.kind = kind;
    m.arrow_kind1 = mark1;
    m.arrow_kind2 = mark2;
    // The record claims all its lines as held, because a mark whose lines lie beyond the count is
    // not drawn. A test can lower the count afterwards.
    m.line_count = kMeasureLines;
    m.point_count = 2;
    m.lines[k] = Stroke(0, 0, 10, 3);
    m.lines[k + 1] = Stroke(0, 0, 10, -3);
    m.lines[k + 2] = Stroke(10, 3, 10, -3);
    m.lines[k + 3] = Stroke(100, 0, 90, 3);
    m.lines[k + 4] = Stroke(100, 0, 90, -3);
    m.lines[k + 5] = Stroke(90, 3, 90, -3);
    // The seventh line is the far side of a quadrilateral at the second end. Its place may lie
    // behind the end of the array, so it is set only when there is room.
    if (k + 6 < kMeasureLines) m.lines[k + 6] = Stroke(95, 5, 95, -5);
    for (int i = 0; i < 2; ++i) {
        // The dots lie at (500, 500) and (600, 500), away from the mark lines, so the text shows
        // whether a mark came from the points or from the lines.
        m.points[i].header.line_kind = kPointDot;
        m.points[i].x = 100.0 * i + 500;
        m.points[i].y = 500;
        m.points[i].size = 4;
    }
    return m;
}

TEST(PlotterMarks, ADimensionsMarksAreFilledFromItsMarkLines) {
    CPlotterDriver driver(SheetSetup("ＨＰ－ＧＬ"));
    const std::string first = "IN;SP1;PA0.000000,0.000000;PM0;PD10.000000,3.000000,PD10.000000,-3.000000;PM1;PM2;FP;";
    const std::string second =
        "IN;SP1;PA100.000000,0.000000;PM0;PD90.000000,3.000000,PD90.000000,-3.000000;PM1;PM2;FP;";
    struct Case {
        int16_t kind;
        int k;
    };
    // The mark lines begin at 4, 0 or 2 depending on the kind, and the same triangles must come
    // out. A wrong start would pick up zeroed lines or the wing of the other end.
    for (const Case& c : {Case{500, 4}, Case{507, 0}, Case{504, 2}}) {
        MEASURE m = Dimension(c.kind, 1, 6, c.k);
        std::string out;
        driver.PlotMeasureArrows(out, m);
        EXPECT_EQ(out, first + second) << c.kind;
    }
    // Quadrilaterals: lines k and k+2 at the first end, k+4 and k+6 at the
    // second.
    MEASURE m = Dimension(500, 2, 5, 4);
    std::string out;
    driver.PlotMeasureArrows(out, m);
    EXPECT_EQ(out,
              "IN;SP1;PA0.000000,0.000000;PM0;PD10.000000,3.000000,PD10.000000,3.000000,PD10.000000,-3.000000;"
              "PM1;PM2;FP;"
              "IN;SP1;PA100.000000,0.000000;PM0;PD90.000000,-3.000000,PD95.000000,5.000000,PD95.000000,-5.000000;"
              "PM1;PM2;FP;");
}

TEST(PlotterMarks, DotsFollowTheFilledMarksAndARadiusHasOneMark) {
    CPlotterDriver driver(SheetSetup("ＨＰ－ＧＬ"));
    // The dot belongs to the first end and the filled mark to the second, yet the fill is written
    // first: the order goes by the sort of mark, not by the end.
    MEASURE both = Dimension(500, 3, 1, 4);
    std::string out;
    driver.PlotMeasureArrows(out, both);
    EXPECT_LT(out.find("FP;"), out.find("WG")) << out;
    // Both ends ask for a dot, but one is written, from the first point: size 4 gives radius 2.
    // PlotMeasureArrows also sets the second mark to 0 in the record it was given, so callers see
    // it changed.
    MEASURE radius = Dimension(503, 3, 7, 2);
    out.clear();
    driver.PlotMeasureArrows(out, radius);
    EXPECT_EQ(out, "SP1;FT,1,0,0;PU500.000000,500.000000;WG2.000000,0,360,1;");
    EXPECT_EQ(radius.arrow_kind2, 0);
    // Mark lines the dimension does not hold make no mark.
    MEASURE short_of_lines = Dimension(500, 1, 1, 4);
    short_of_lines.line_count = 6;
    out.clear();
    driver.PlotMeasureArrows(out, short_of_lines);
    EXPECT_EQ(out, "");
}

TEST(PlotterMarks, ALeaderAndABarDimensionTakeTheirMarksFromTheirOwnItems) {
    CPlotterDriver driver(SheetSetup("ＨＰ－ＧＬ"));
    ARROW arrow{};
    arrow.line_count = 3;
    arrow.lines[0] = Stroke(0, 0, 10, 3);
    arrow.lines[1] = Stroke(0, 0, 50, 50);  // the leader itself: not the mark's
    arrow.lines[2] = Stroke(10, 3, 10, -3);
    arrow.kind1 = 1;
    std::string out;
    driver.PlotLeaderArrow(out, arrow);
    EXPECT_EQ(out, "IN;SP1;PA0.000000,0.000000;PM0;PD10.000000,3.000000,PD10.000000,-3.000000;PM1;PM2;FP;");
    // For a dot the mark lines do not matter: the centre and the size come from the first point,
    // and size 6 gives radius 3.
    arrow.kind1 = 7;
    arrow.point_count = 1;
    arrow.points[0].x = 40;
    arrow.points[0].y = 60;
    arrow.points[0].size = 6;
    out.clear();
    driver.PlotLeaderArrow(out, arrow);
    EXPECT_EQ(out, "SP1;FT,1,0,0;PU40.000000,60.000000;WG3.000000,0,360,1;");
    arrow.kind1 = 1;
    // With two lines, indexes 0 and 1, the line that closes the triangle is not held, and nothing
    // is written although its old values are still in the array.
    arrow.line_count = 2;
    out.clear();
    driver.PlotLeaderArrow(out, arrow);
    EXPECT_EQ(out, "");

    // One mark kind serves both points here: arrow_kind1 alone is set and both ends get their dot,
    // with radius 2 / 2 = 1.
    RCBMSR bars{};
    bars.arrow_kind1 = 3;
    bars.point_count = 2;
    bars.points[0].x = 10;
    bars.points[0].y = 10;
    bars.points[0].size = 2;
    bars.points[1].x = 90;
    bars.points[1].y = 10;
    bars.points[1].size = 2;
    out.clear();
    driver.PlotRebarDimArrows(out, bars);
    EXPECT_EQ(out,
              "SP1;FT,1,0,0;PU10.000000,10.000000;WG1.000000,0,360,1;"
              "SP1;FT,1,0,0;PU90.000000,10.000000;WG1.000000,0,360,1;");
}

TEST(PlotterCurves, ACircleOfAGroupScaledUnevenlyIsItsScaledPolyline) {
    CPlotterDriver driver(SheetSetup("ＨＰ－ＧＬ"));
    // The stored radius is the mean of the two scaled ones, so the driver works back from it: 300
    // / ((2 + 1) / 2) = 200 unscaled, which makes 200 × 2 = 400 across and 200 × 1 = 200 up.
    CPlotterDriver::GroupScale group;
    group.x_rate = 2;
    group.y_rate = 1;
    // Stored scaled: centre (2000, 1000), radius the mean, 300, of 400 and 200.
    std::string out;
    ASSERT_EQ(driver.PlotCircle(out, Circle(2000, 1000, 300, 0, 0), group), 1);
    std::vector<bool> downs;
    const std::vector<DPT> points = Points(out, &downs);
    // Each segment is written as a pen-up to its start and a pen-down to its end, two points for
    // each of the 360.
    ASSERT_EQ(points.size(), 720u);  // 360 one-degree segments
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (const DPT& p : points) {
        // The ellipse equation with half axes 400 and 200 must give 1 at each point. The extremes
        // gathered below it show that the points go all the way round and not just along a part.
        EXPECT_NEAR(std::pow((p.x - 2000) / 400, 2) + std::pow((p.y - 1000) / 200, 2), 1, 1e-7);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    EXPECT_NEAR(left, 1600, 1e-6);
    EXPECT_NEAR(right, 2400, 1e-6);
    EXPECT_NEAR(bottom, 800, 0.1);
    EXPECT_NEAR(top, 1200, 0.1);
    // Alike in x and y: the arc command.
    out.clear();
    // With equal rates the figure is a true circle again, so the plotter's own arc command can
    // draw it and no polyline is needed.
    group.y_rate = 2;
    driver.PlotCircle(out, Circle(2000, 1000, 300, 0, 0), group);
    EXPECT_NE(out.find("AA"), std::string::npos);
}

}  // namespace
