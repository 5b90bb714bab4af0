// The drawing extents of the single figures, checked against boxes worked
// out by hand.
#include <cmath>

#include "store_fixture.h"

namespace {

constexpr double kPi = 3.1415926535898;
// 2^32, the limit for coordinates: a point exactly on it still counts, while a circle of this
// radius is left out.
constexpr double kBound = 4294967296.0;

double Radians(double degrees) { return degrees * kPi / 180.0; }

PTDT Point(double x, double y) {
    PTDT p{};
    // The size of 1 must not widen the box: the expected corners are the bare positions.
    p.header.line_kind = kPointCross;
    p.x = x;
    p.y = y;
    p.size = 1.0;
    return p;
}

LINE Line(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// Angles are in radians and run counterclockwise from start to end; angles that are equal, or
// nearly so, stand for a full circle.
CIRL Circle(double x, double y, double r, double start, double end) {
    CIRL c{};
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

// w and h are full axis lengths, not half ones: 20 x 10 at (3, 4) reaches from -7 to 13 in x and
// from -1 to 9 in y.
DAEN Ellipse(double x, double y, double w, double h, double start, double end, double tilt) {
    DAEN e{};
    e.x = x;
    e.y = y;
    e.axis_x = w;
    e.axis_y = h;
    e.start = start;
    e.end = end;
    e.tilt = tilt;
    return e;
}

PTDT PointInGroup(double x, double y, int16_t group) {
    PTDT p = Point(x, y);
    p.header.group = group;
    return p;
}

LINE LineInGroup(double x1, double y1, double x2, double y2, int16_t group) {
    LINE l = Line(x1, y1, x2, y2);
    l.header.group = group;
    return l;
}

S_WORD Word(DPT c1, DPT c2, DPT c3, DPT c4, const char* text) {
    S_WORD w{};
    w.c1 = c1;
    w.c2 = c2;
    w.c3 = c3;
    w.c4 = c4;
    w.height = 1000.0;  // sizes play no part
    std::strcpy(w.text, text);
    return w;
}

// The figures of one drawing, by kind.
struct Figures {
    // Returns the object so that calls can be chained on a temporary; the result is copied into
    // the case before the temporary ends.
    Figures& Add(const PTDT& p) {
        points.push_back(p);
        return *this;
    }
    Figures& Add(const LINE& l) {
        lines.push_back(l);
        return *this;
    }
    Figures& Add(const CIRL& c) {
        circles.push_back(c);
        return *this;
    }
    Figures& Add(const DAEN& e) {
        ellipses.push_back(e);
        return *this;
    }
    Figures& Add(const S_WORD& w) {
        words.push_back(w);
        return *this;
    }

    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> words;
};

// The corners the caller passes in, to see whether they were written.
const DPT kUntouched{-12345.0, -12345.0};

struct Extent {
    int result;
    DPT min;
    DPT max;
};

class ExtentsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // One page of capacity, so that a kind with more than 100 records has to spill.
        MapWithCapacity(kPageRecords);
    }

    Extent ExtentOf(const Figures& figures) {
        // Several cases run on one store within a test. Clearing the counts and cursors makes each
        // start empty; otherwise the figures of the case before would enter the box.
        std::memset(&CSingleList::data, 0, sizeof CSingleList::data);
        // An empty list has to give 1 as well, since the cases leave kinds empty.
        EXPECT_EQ(AppendRecords(store, figures.points), 1);
        EXPECT_EQ(AppendRecords(store, figures.lines), 1);
        EXPECT_EQ(AppendRecords(store, figures.circles), 1);
        EXPECT_EQ(AppendRecords(store, figures.ellipses), 1);
        EXPECT_EQ(AppendRecords(store, figures.words), 1);
        Extent extent{0, kUntouched, kUntouched};
        extent.result = store.GetOutsideRect(&extent.min, &extent.max);
        return extent;
    }
};

struct ExtentCase {
    const char* what;
    Figures figures;
    // 0 for an empty store, 1 as soon as it holds a figure, even if no figure yields a box.
    int result;
    DPT min;  // kUntouched: the corners stay as passed
    DPT max;
    double tolerance;
};

void ExpectExtent(const ExtentCase& c, const Extent& got) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(got.result, c.result);
    // A tolerance of 0 demands the exact value. For untouched corners this compares with -12345,
    // so a corner that was written shows up.
    EXPECT_NEAR(got.min.x, c.min.x, c.tolerance);
    EXPECT_NEAR(got.min.y, c.min.y, c.tolerance);
    EXPECT_NEAR(got.max.x, c.max.x, c.tolerance);
    EXPECT_NEAR(got.max.y, c.max.y, c.tolerance);
}

TEST_F(ExtentsTest, BoundsAndEmptyFiguresAsTheFiguresStand) {
    // A figure that is left out must not shift the box either: Point(5e9, 100) comes first in its
    // case, yet the box is (1, -4) to (3, 2), from the other two alone.
    const ExtentCase cases[] = {
        {"empty store", {}, 0, kUntouched, kUntouched, 0},
        {"only a circle of radius 0", Figures().Add(Circle(1, 1, 0, 0, 0)), 1, kUntouched,
         kUntouched, 0},
        {"only an ellipse with an axis of 0", Figures().Add(Ellipse(1, 1, 20, 0, 0, 0, 0)), 1,
         kUntouched, kUntouched, 0},
        {"a point on the bound enters",
         Figures().Add(Point(kBound, 1)).Add(Point(0, -2)), 1, {0, -2}, {kBound, 1}, 0},
        {"a point beyond the bound is left out, also when first",
         Figures().Add(Point(5e9, 100)).Add(Point(1, 2)).Add(Point(3, -4)), 1, {1, -4}, {3, 2}, 0},
        {"a line with one end beyond the bound is left out whole",
         Figures().Add(Point(1, 2)).Add(Line(0, 50, 5e9, 0)), 1, {1, 2}, {1, 2}, 0},
        {"a circle of radius 2^32 is left out",
         Figures().Add(Point(1, 2)).Add(Circle(0, 0, kBound, 0, 0)), 1, {1, 2}, {1, 2}, 0},
        {"a text gives its four corners whatever its string",
         Figures().Add(Word({0, 5}, {7, 5}, {7, 0}, {0, 0}, "\x82\xa0\x82\xa2 longer text")), 1,
         {0, 0}, {7, 5}, 0},
        {"a rotated text gives its stored corners",
         Figures().Add(Word({-3, 4}, {1, 7}, {4, 3}, {0, 0}, "AB")), 1, {-3, 0}, {4, 7}, 0},
        {"groups play no part: stored coordinates only",
         Figures().Add(PointInGroup(10, 20, 3)).Add(LineInGroup(-1, -2, 0, 0, 7)),
         1, {-1, -2}, {10, 20}, 0},
    };
    for (const ExtentCase& c : cases) ExpectExtent(c, ExtentOf(c.figures));
}

TEST_F(ExtentsTest, CirclesAndArcsGiveTheirSamplesAndTheExtremesTheyPass) {
    const double tiny = Radians(0.0005);  // under 0.001 degree
    // An arc adds an extreme of the circle only where it passes it. From 60° to 30° it goes round
    // by 90°, 180° and 270°, so the box reaches 10 up, left and down, but to the right just 10 cos
    // 30°, about 8.66. From 80° to 100° the ends lie at a height of 9.85 and the top gives 10.
    const ExtentCase cases[] = {
        {"full circle, equal angles", Figures().Add(Circle(5, 7, 10, 1.0, 1.0)), 1, {-5, -3},
         {15, 17}, 0},
        {"full circle, 0 and 2π", Figures().Add(Circle(5, 7, 10, 0, 2 * kPi)), 1, {-5, -3},
         {15, 17}, 0},
        {"full circle, angles under 0.001° apart",
         Figures().Add(Circle(5, 7, 10, 2.0, 2.0 + tiny)), 1, {-5, -3}, {15, 17}, 0},
        {"arc 60° to 30°: top, left and bottom put in, not the right",
         Figures().Add(Circle(0, 0, 10, Radians(60), Radians(30))), 1, {-10, -10},
         {10 * std::cos(Radians(30)), 10}, 1e-9},
        {"arc 80° to 100°: the top put in",
         Figures().Add(Circle(0, 0, 10, Radians(80), Radians(100))), 1,
         {-1.7364817766693, 9.8480775301221}, {1.7364817766693, 10}, 1e-9},
        {"lower half circle from π to 2π",
         Figures().Add(Circle(0, 0, 2, kPi, 2 * kPi - 1e-9)), 1, {-2, -2}, {2, 0}, 1e-8},
    };
    for (const ExtentCase& c : cases) ExpectExtent(c, ExtentOf(c.figures));
}

TEST_F(ExtentsTest, EllipsesGiveRaySamplesOrTheirPolyline) {
    // Half extents of a 20 x 10 ellipse turned by 45 degrees.
    const double half = std::sqrt(100 * 0.5 + 25 * 0.5);
    // Distance from the centre of a 20 x 10 ellipse in the direction 0.0011.
    const double sliverEnd =
        1 / std::sqrt(std::pow(std::cos(0.0011) / 10, 2) + std::pow(std::sin(0.0011) / 5, 2));
    // The limit for a full ellipse lies between 0.0009 and 0.0011 radians. The tilted quarter arc
    // would run from (10, 0) to (0, 5) without its tilt; a turn by 90° takes these ends to (0, 10)
    // and (-5, 0), which gives its box.
    const ExtentCase cases[] = {
        {"untilted full ellipse 20 x 10", Figures().Add(Ellipse(3, 4, 20, 10, 0, 0, 0)), 1,
         {-7, -1}, {13, 9}, 1e-9},
        {"angles 0.0009 apart count as full", Figures().Add(Ellipse(0, 0, 20, 10, 1.0, 1.0009, 0)),
         1, {-10, -5}, {10, 5}, 1e-9},
        {"angles 0.0011 apart are a sliver at the start",
         Figures().Add(Ellipse(0, 0, 20, 10, 0, 0.0011, 0)), 1,
         {sliverEnd * std::cos(0.0011), 0}, {10, sliverEnd * std::sin(0.0011)}, 1e-9},
        {"tilted: the 5-degree polyline lies just inside the exact box",
         Figures().Add(Ellipse(0, 0, 20, 10, 0, 0, kPi / 4)), 1, {-half, -half}, {half, half},
         0.05},
        {"tilted arc whose sample rays miss it still gives its polyline",
         Figures().Add(Ellipse(0, 0, 20, 10, 0, kPi / 2, kPi / 2)), 1, {-5, 0}, {0, 10}, 1e-6},
    };
    for (const ExtentCase& c : cases) ExpectExtent(c, ExtentOf(c.figures));

    // The polyline's box never reaches past the exact extent.
    const Extent tilted = ExtentOf(Figures().Add(Ellipse(0, 0, 20, 10, 0, 0, kPi / 4)));
    const double right = tilted.max.x;  // DPT is packed: compare copies
    const double bottom = tilted.min.y;
    // The case above allows 0.05 either way, which would also pass a box slightly too large; these
    // two checks allow no more than rounding.
    EXPECT_LE(right, half + 1e-9);
    EXPECT_GE(bottom, -half - 1e-9);
}

TEST_F(ExtentsTest, EveryKindAndEveryPageEntersTheBox) {
    Figures figures;
    // The points fill windows 0 to 2 with 100, 100 and 50 records and stay inside the box, so the
    // window check at the end is what shows that they were all walked.
    for (int i = 0; i < 250; ++i) figures.points.push_back(Point(i, -i));
    // Each of the other kinds sets one side by itself: the line the left at -300, the text the
    // bottom at -601, the ellipse the right at 500 + 10, the circle the top at 400 + 5. Leaving
    // out a kind would move its side.
    figures.lines = {Line(0, 0, -300, 10)};
    figures.circles = {Circle(0, 400, 5, 0, 0)};
    figures.ellipses = {Ellipse(500, 0, 20, 10, 0, 0, 0)};
    figures.words = {Word({0, -600}, {1, -600}, {1, -601}, {0, -601}, "x")};
    const Extent extent = ExtentOf(figures);
    EXPECT_EQ(extent.result, 1);
    EXPECT_NEAR(extent.min.x, -300, 1e-9);
    EXPECT_NEAR(extent.min.y, -601, 1e-9);
    EXPECT_NEAR(extent.max.x, 510, 1e-9);
    EXPECT_NEAR(extent.max.y, 405, 1e-9);
    EXPECT_EQ(CSingleList::PagingFailed(), 0);
    // The 250 points spilled (capacity 100) and were all walked.
    EXPECT_EQ(WindowOf(kSinglePoints), 3);
}

}  // namespace
