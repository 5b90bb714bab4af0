// The arrow preview's figures: read from behind a native drawing's header
// with their counts checked against the file, mirrored to screen y, boxed
// with arcs' extremes, and fitted into the preview frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "dimension/arrow_preview.h"
#include "dimension/tests/dim_test_support.h"
#include "listcommon/test_drawing.h"
#include "platform/file.h"
#include "zeminfo/zeminfo.h"

namespace arrow_preview_test {

namespace {

using arrow_preview::Box;
using arrow_preview::Figures;
using arrow_preview::NegateY;
using arrow_preview::Read;

std::string Folder() { return listcommon::testing::TestFolder("arrow_preview"); }

using dim_test::Circle;

// A native drawing of one point, two lines and one circle; `counts` as
// filed, `figures` how many are really written.
void WriteDrawing(const std::string& path, const int32_t (&counts)[5], bool figures) {
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    CZemInfo zem;
    // The counts must follow the header directly, and the figures must follow in the order points,
    // lines, circles, because the raw bytes written here are what Read takes apart again. ASSERT
    // macros return from the enclosing function, so this helper has to be void.
    ASSERT_EQ(zem.MakeDummyHeader(&file), 1);
    file.Write(counts, sizeof counts);
    if (figures) {
        PTDT point{};
        point.x = 1;
        point.y = 2;
        LINE lines[2] = {};
        lines[0].x2 = 4;
        lines[1].y2 = 3;
        const CIRL circle = Circle(0, 0, 1, 0, 0);
        file.Write(&point, sizeof point);
        file.Write(lines, sizeof lines);
        file.Write(&circle, sizeof circle);
    }
    file.Close();
}

TEST(ArrowPreview, FiguresAreReadWhenTheCountsFitTheFile) {
    const std::string path = Folder() + "/preview.zem";
    WriteDrawing(path, {1, 2, 1, 0, 0}, true);
    Figures figures;
    ASSERT_TRUE(Read(path, &figures));
    ASSERT_EQ(figures.points.size(), 1u);
    ASSERT_EQ(figures.lines.size(), 2u);
    ASSERT_EQ(figures.circles.size(), 1u);
    const double py = figures.points[0].y, lx = figures.lines[0].x2;
    EXPECT_EQ(py, 2);
    EXPECT_EQ(lx, 4);

    // The file holds one point, two lines and one circle throughout. Three lines ask for one LINE
    // more than was written, and 0x7FFFFFFF points would overflow a byte total kept in 32 bits.
    const struct {
        const char* what;
        int32_t counts[5];
    } refused[] = {{"a count past the end", {1, 3, 1, 0, 0}}, {"a negative count", {-1, 2, 1, 0, 0}},
                   {"a huge count", {0x7FFFFFFF, 0, 0, 0, 0}}};
    for (const auto& c : refused) {
        WriteDrawing(path, c.counts, true);
        Figures kept;
        // Seven empty lines serve as a marker: a refused read must leave the caller's figures as
        // they were, neither cleared nor half filled.
        kept.lines.resize(7);
        EXPECT_FALSE(Read(path, &kept)) << c.what;
        EXPECT_EQ(kept.lines.size(), 7u) << c.what;
    }
    Figures none;
    EXPECT_FALSE(Read(Folder() + "/missing.zem", &none));
}

TEST(ArrowPreview, BoxesTakeArcsExtremes) {
    // Top is the smaller y here. Equal start and end angles mean a whole circle. The arc from 45°
    // to -45° sweeps 270° without passing 0°, so its right edge is cos 45° and not 1; the arc from
    // -0.1 to 0.1 does pass 0°, so its right edge is 1, beyond both of its ends.
    struct Case {
        const char* what;
        CIRL circle;
        double left, top, right, bottom;
    } cases[] = {
        {"whole circle", Circle(0, 0, 2, 1, 1), -2, -2, 2, 2},
        {"quarter", Circle(0, 0, 1, 0, M_PI / 2), 0, 0, 1, 1},
        {"across pi", Circle(0, 0, 1, M_PI / 2, 3 * M_PI / 2), -1, -1, 0, 1},
        // Counter-clockwise the long way round, missing angle 0.
        {"end below start", Circle(0, 0, 1, M_PI / 4, -M_PI / 4), -1, -1, std::sqrt(0.5), 1},
        {"small arc over 0", Circle(0, 0, 1, -0.1, 0.1), std::cos(0.1), -std::sin(0.1), 1, std::sin(0.1)},
    };
    for (const Case& c : cases) {
        Figures figures;
        figures.circles.push_back(c.circle);
        const Box box = BoundingBox(figures);
        EXPECT_NEAR(box.left, c.left, 1e-9) << c.what;
        EXPECT_NEAR(box.top, c.top, 1e-9) << c.what;
        EXPECT_NEAR(box.right, c.right, 1e-9) << c.what;
        EXPECT_NEAR(box.bottom, c.bottom, 1e-9) << c.what;
    }
    // Mirrored, the quarter above the centre lies below it.
    Figures quarter;
    // The quarter spans y 5 to 6, so mirroring gives -6 to -5. ScreenBox leaves the figures
    // themselves unmirrored, or the NegateY below would bring the centre back to 5.
    quarter.circles.push_back(Circle(0, 5, 1, 0, M_PI / 2));
    const Box box = ScreenBox(quarter);
    EXPECT_NEAR(box.top, -6, 1e-9);
    EXPECT_NEAR(box.bottom, -5, 1e-9);
    // Only the centre changes sign; the angles stay counter-clockwise as filed. BoundingBox on the
    // negated quarter would therefore give y -5 to -4, which is why the screen box has its own
    // function.
    NegateY(&quarter);
    const double cy = quarter.circles[0].y, start = quarter.circles[0].start, end = quarter.circles[0].end;
    EXPECT_EQ(cy, -5);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, M_PI / 2);
}

// The box may fill 80% of the frame, here 80 by 40, and the tighter side decides: 200 by 20 gives
// min(80/200, 40/20) = 0.4. Small boxes are not enlarged, so 10 by 10 stays at 1 instead of 4, and
// a box of no size also gives 1 without a division by zero.
TEST(ArrowPreview, FitScale) {
    const struct {
        double box_w, box_h, scale;
    } cases[] = {{10, 10, 1.0}, {100, 10, 0.8}, {50, 50, 0.8}, {200, 20, 0.4}, {0, 0, 1.0}};
    for (const auto& c : cases) {
        const Box box{0, 0, c.box_w, c.box_h, false};
        EXPECT_NEAR(FitScale(100, 50, box), c.scale, 1e-12) << c.box_w << " x " << c.box_h;
    }
}

}  // namespace

}  // namespace arrow_preview_test
