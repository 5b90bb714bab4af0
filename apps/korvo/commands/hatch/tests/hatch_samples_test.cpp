// The chooser's samples: the generated drawings read back and placed in a
// cell, the counts checked against the file, and arcs cut at the cell's
// edges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geomkit/geometry.h"
#include "hatch/hatch_pattern_dlg.h"
#include "listcommon/test_drawing.h"
#include "platform/file.h"
#include "zeminfo/zeminfo.h"

namespace {

using hatch_sample::Figures;

constexpr double kPi = 3.1415926535898;

std::string Generated(const std::string& name) { return std::string(KORVO_DEFAULTS_BUILD_DIR) + "/" + name; }

CIRL Arc(double x, double y, double r, double start, double end) {
    CIRL c{};
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

bool Within(const RECT& r, double x, double y) {
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

TEST(HatchSamples, EverySampleIsReadAndFitsACellAroundItsCentre) {
    // A cell of the chooser at its template's size.
    const RECT cell{20, 15, 200, 120};
    const char* names[] = {"single", "cross", "3line", "imomezi", "umamezi", "hch_sym1", "hch_sym2", "hch_4line",
                           "cirl1",  "ten",   "hanen", "wariguri", "tiban", "mixed", "ziguzagu", "dan1", "dan2"};
    ASSERT_EQ(sizeof names / sizeof names[0], 17u);
    for (const char* name : names) {
        CZemInfo info;
        Figures f;
        ASSERT_TRUE(hatch_sample::Read(info, Generated(std::string(name) + ".zem"), &f)) << name;
        EXPECT_GT(f.points.size() + f.lines.size() + f.circles.size(), 0u) << name;
        hatch_sample::PlaceInCell(&f, cell);
        for (const LINE& l : f.lines) {
            const double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
            EXPECT_TRUE(Within(cell, x1, y1) && Within(cell, x2, y2)) << name << " " << x1 << "," << y1;
        }
        for (const PTDT& p : f.points) {
            const double x = p.x, y = p.y;
            EXPECT_TRUE(Within(cell, x, y)) << name;
        }
        for (const CIRL& c : f.circles) {
            const double x = c.x, y = c.y;
            EXPECT_TRUE(Within(cell, x, y)) << name;
        }
    }
}

TEST(HatchSamples, PlacingMirrorsAndCentresOnTheExtent) {
    Figures f;
    LINE line{};
    line.x1 = 0;
    line.y1 = 0;
    line.x2 = 40;
    line.y2 = 20;  // upwards in the drawing
    f.lines.push_back(line);
    f.circles.push_back(Arc(100, 0, 10, 0, kPi / 2));  // a quarter: its top extreme counts
    hatch_sample::PlaceInCell(&f, RECT{0, 0, 200, 100});
    // Extent x 0..110, y -20..0 after the mirror (the arc reaches y -10).
    const double x1 = f.lines[0].x1, y1 = f.lines[0].y1, y2 = f.lines[0].y2;
    EXPECT_DOUBLE_EQ(x1, 100 - 55);
    EXPECT_DOUBLE_EQ(y1, 50 + 10);
    EXPECT_DOUBLE_EQ(y2, 50 - 10);
    // Only ellipses: centred in the cell by their centres.
    Figures ellipses;
    DAEN e{};
    e.x = 3;
    e.y = 4;
    e.axis_x = 10;
    e.axis_y = 5;
    ellipses.ellipses.push_back(e);
    e.x = 13;
    e.y = 14;
    ellipses.ellipses.push_back(e);
    hatch_sample::PlaceInCell(&ellipses, RECT{0, 0, 100, 60});
    const double ex0 = ellipses.ellipses[0].x, ey0 = ellipses.ellipses[0].y;
    const double ex1 = ellipses.ellipses[1].x, ey1 = ellipses.ellipses[1].y;
    EXPECT_DOUBLE_EQ(ex0, 45);
    EXPECT_DOUBLE_EQ(ex1, 55);
    EXPECT_DOUBLE_EQ(ey0, 35);
    EXPECT_DOUBLE_EQ(ey1, 25);
}

TEST(HatchSamples, CountsBeyondTheFileAreRefused) {
    const std::string path = listcommon::testing::TestFolder("hatch_samples") + "/short.zem";
    for (const bool whole : {true, false}) {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CZemInfo zem;
        ASSERT_EQ(zem.MakeDummyHeader(&file), 1);
        const int32_t counts[5] = {0, whole ? 1 : 2, 0, 0, 0};
        file.Write(counts, sizeof counts);
        LINE line{};
        line.x2 = 5;
        file.Write(&line, sizeof line);
        file.Close();
        Figures f;
        EXPECT_EQ(hatch_sample::Read(zem, path, &f), whole);
        if (whole) {
            EXPECT_EQ(f.lines.size(), 1u);
        }
    }
    CZemInfo zem;
    Figures f;
    EXPECT_FALSE(hatch_sample::Read(zem, path + ".missing", &f));
}

TEST(HatchSamples, ArcsAreCutAtTheCellsEdges) {
    const RECT cell{0, 0, 100, 100};
    // Leaving through the left edge: drawn up to it.
    CIRL out = Arc(10, 50, 20, 0, kPi);
    ASSERT_TRUE(hatch_sample::TrimCircle(cell, &out));
    const double start = out.start, end = out.end;
    EXPECT_NEAR(start, 0, 1e-9);
    EXPECT_NEAR(end, std::atan2(std::sqrt(300.0), -10.0), 1e-6);
    // A whole circle across the top edge: not drawn.
    CIRL top = Arc(50, 5, 20, 0, 0);
    EXPECT_FALSE(hatch_sample::TrimCircle(cell, &top));
    // A whole circle across the left edge: its half inside.
    CIRL left = Arc(0, 50, 20, 0, 0);
    ASSERT_TRUE(hatch_sample::TrimCircle(cell, &left));
    DPT mid{};
    GetCircleMpt(&left, &mid);
    EXPECT_NEAR(mid.x, 20, 1e-6);
    EXPECT_NEAR(mid.y, 50, 1e-6);
    // Wholly inside: unchanged.
    CIRL inside = Arc(50, 50, 10, 0.5, 2);
    ASSERT_TRUE(hatch_sample::TrimCircle(cell, &inside));
    const double s = inside.start, e = inside.end;
    EXPECT_EQ(s, 0.5);
    EXPECT_EQ(e, 2);
}

}  // namespace
