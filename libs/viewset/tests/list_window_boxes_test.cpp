// The walk near a point through the boxes of the display list's windows:
// what it finds (records whose box comes within reach) equals what a walk
// of every window finds, in the same order, across pages, after edits and
// refills, and for records that came in past the boxes' upkeep.
#include <functional>
#include <limits>
#include <utility>

#include "display_fixture.h"
#include "viewset/window_boxes.h"

namespace {

struct Query {
    double x, y, reach;
    double scale = 0;  // of a curve's radius
};

bool Near(const LINE& l, const Query& q) {
    const double x1 = l.x1, x2 = l.x2, y1 = l.y1, y2 = l.y2;  // packed fields
    return std::max(x1, x2) >= q.x - q.reach && std::min(x1, x2) <= q.x + q.reach &&
           std::max(y1, y2) >= q.y - q.reach && std::min(y1, y2) <= q.y + q.reach;
}
bool Near(const PTDT& p, const Query& q) {
    return std::fabs(p.x - q.x) <= q.reach && std::fabs(p.y - q.y) <= q.reach;
}
bool NearCurve(double x, double y, double radius, const Query& q) {
    const double reach = q.reach + std::fabs(radius) * q.scale;
    return std::fabs(x - q.x) <= reach && std::fabs(y - q.y) <= reach;
}
bool Near(const CIRL& c, const Query& q) { return NearCurve(c.x, c.y, c.radius, q); }
bool Near(const DAEN& d, const Query& q) {
    return NearCurve(d.x, d.y, std::max(std::fabs(d.axis_x), std::fabs(d.axis_y)) / 2, q);
}

// Indices and bytes of the records found.
using Found = std::vector<std::pair<long, std::vector<unsigned char>>>;

template <typename R>
std::vector<unsigned char> Bytes(const R& r) {
    const auto* b = reinterpret_cast<const unsigned char*>(&r);
    return std::vector<unsigned char>(b, b + sizeof(R));
}

// The comparison of the walk near a point with the walk of every window,
// on a bare display list or on one rebuilt from a drawing.
template <typename Base>
class WalkComparison : public Base {
protected:
    // What the walk near q finds, and how many records it read.
    template <typename R>
    Found NearWalk(const Query& q, int* read = nullptr) {
        Found found;
        int n = 0;
        display_boxes::WalkNear(DspKind<R>::kind, DspKind<R>::Buffer(), q.x, q.y, q.reach, q.scale,
                                [&](const R& r, long i) {
                                    ++n;
                                    if (Near(r, q)) found.emplace_back(i, Bytes(r));
                                    return false;
                                });
        if (read != nullptr) *read = n;
        return found;
    }
    // What the walk of every window finds.
    template <typename R>
    Found FullWalk(const Query& q) {
        Found found;
        const std::vector<R> all = this->display.template WalkAll<R>();
        for (size_t i = 0; i < all.size(); ++i) {
            if (Near(all[i], q)) found.emplace_back(static_cast<long>(i), Bytes(all[i]));
        }
        return found;
    }
    template <typename R>
    void ExpectSame(const std::vector<Query>& queries, const char* what) {
        for (const Query& q : queries) {
            const Found full = FullWalk<R>(q);
            const Found near = NearWalk<R>(q);
            EXPECT_EQ(near, full) << what << " at (" << q.x << ", " << q.y << ") reach " << q.reach;
        }
    }
};

class WindowBoxes : public WalkComparison<DisplayStore> {};

// Lines 10 long, line i starting at x = 2 i along y = i % 7, so that each
// window of 100 covers x 200 wide.
std::vector<LINE> Row(int n, double y0 = 0) {
    std::vector<LINE> lines;
    for (int i = 0; i < n; ++i) lines.push_back(MakeLine(0, 0, 2.0 * i, y0 + i % 7, 2.0 * i + 10, y0 + i % 7 + 1));
    return lines;
}

const std::vector<Query> kAlongTheRow = {
    {-20, 3, 5},     {0, 0, 5},        {150, 3, 5},    {199, 3, 0.5},  {401, 8, 5},
    {1000, 3, 5},    {1999, 7, 5},     {1530, 100, 5}, {-1e6, 0, 5},   {777.5, 4.5, 0},
};

TEST_F(WindowBoxes, NearWalkFindsWhatTheFullWalkFinds) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        int capacity;
        std::function<std::vector<LINE>()> lines;
        std::vector<Query> queries;
    };
    const Case cases[] = {
        {"an empty list", 200, [] { return std::vector<LINE>{}; }, {{0, 0, 5}}},
        {"one window", 200, [] { return Row(40); }, kAlongTheRow},
        {"spilled over five pages", 200, [] { return Row(1000); }, kAlongTheRow},
        {"a long line of a late window reaching back over earlier ones", 200,
         [] {
             std::vector<LINE> l = Row(1000);
             l[750] = MakeLine(1, 0, -50, 3, 1700, 3);
             return l;
         },
         kAlongTheRow},
        {"an endless line", 200,
         [] {
             std::vector<LINE> l = Row(600);
             l[333] = MakeLine(0, 0, -inf, 50, inf, 50);
             return l;
         },
         {{1e9, 50, 1}, {-5, 47, 3}, {600, 60, 5}}},
        {"a line end exactly reach away from the cursor", 200,
         [] {
             std::vector<LINE> l = Row(300);
             l.push_back(MakeLine(0, 0, 905, 95, 930, 95));
             return l;
         },
         {{900, 100, 5}, {900, 100, 4.999999}, {935, 90, 5}}},
        {"a capacity of one window", 100, [] { return Row(450); }, kAlongTheRow},
    };
    for (const Case& c : cases) {
        MapSmall(c.capacity);
        const std::vector<LINE> lines = c.lines();
        if (!lines.empty()) {
            ASSERT_EQ(display.Append(lines), 1) << c.what;
        }
        ExpectSame<LINE>(c.queries, c.what);
        // Once more in reverse, so that windows come in out of order.
        ExpectSame<LINE>(std::vector<Query>(c.queries.rbegin(), c.queries.rend()), c.what);
        EXPECT_EQ(CDisplayList::DisplayFailed(), 0) << c.what;
        display.FreeMemory();
    }
}

TEST_F(WindowBoxes, FarWindowsAreNotRead) {
    MapSmall();
    ASSERT_EQ(display.Append(Row(1000)), 1);
    int read = -1;
    EXPECT_TRUE(NearWalk<LINE>({1000, 3, 5}, &read).size() > 0);
    EXPECT_LE(read, 200);  // the window of x 1000 and perhaps its neighbour
    EXPECT_TRUE(NearWalk<LINE>({1000, 500, 5}, &read).empty());
    EXPECT_EQ(read, 0);
}

// A line whose coordinate is not a number has no box: its window is always
// read, wherever the line stands in it, and the other windows are still
// passed over.
TEST_F(WindowBoxes, AWindowWithALineThatIsNotANumberIsAlwaysRead) {
    MapSmall();
    std::vector<LINE> lines = Row(1000);
    // The first of window 0, the middle of window 2, the last of window 3.
    lines[0].y2 = std::numeric_limits<double>::quiet_NaN();
    lines[250].x1 = std::numeric_limits<double>::quiet_NaN();
    lines[399].x2 = std::numeric_limits<double>::quiet_NaN();
    ASSERT_EQ(display.Append(lines), 1);
    int read = -1;
    EXPECT_TRUE(NearWalk<LINE>({1500, 500, 5}, &read).empty());
    EXPECT_EQ(read, 300) << "only the three windows with such a line";
    EXPECT_TRUE(NearWalk<LINE>({1500, 3, 5}, &read).size() > 0);
    EXPECT_LE(read, 500);
}

// Edits between two searches: each changes a window the first search read
// or skipped, and the second search must see the change.
TEST_F(WindowBoxes, EditsBetweenSearchesAreSeen) {
    struct Case {
        const char* what;
        std::function<void(TestDisplay&)> edit;
        Query query;  // where the edited record lies now
    };
    const Case cases[] = {
        {"a line renewed far from its window",
         [](TestDisplay& d) {
             LINE moved = Row(1000)[120];
             moved.header.id = 120;
             moved.x1 = 1500, moved.y1 = 300, moved.x2 = 1510, moved.y2 = 300;
             d.RenewLine(&moved);
         },
         {1505, 300, 2}},
        {"the last line moved onto a removed one", [](TestDisplay& d) { d.RemoveLine(5); },
         {1995, -300, 1}},
        {"a line appended in a new window",
         [](TestDisplay& d) { d.Append(std::vector<LINE>{MakeLine(0, 0, -400, -400, -390, -390)}); },
         {-395, -395, 1}},
        {"the kind filled again from empty with fewer lines elsewhere",
         [](TestDisplay& d) {
             CountOf(kDspLines) = 0;
             d.Append(Row(150, 1000));
         },
         {100, 1003, 5}},
    };
    for (const Case& c : cases) {
        MapSmall();
        std::vector<LINE> lines = Row(1000);
        for (size_t i = 0; i < lines.size(); ++i) lines[i].header.id = static_cast<int32_t>(i);
        lines.back() = MakeLine(0, 0, 1990, -300, 2000, -300);  // far from every window but its own
        lines.back().header.id = 999;
        ASSERT_EQ(display.Append(lines), 1);
        const std::vector<Query> queries = {c.query, {1000, 3, 5}, {10, 3, 5}, {1500, 300, 5}, {1995, -300, 1}};
        ExpectSame<LINE>(queries, c.what);  // reads the windows once before the edit
        c.edit(display);
        ExpectSame<LINE>(queries, c.what);
        EXPECT_FALSE(NearWalk<LINE>(c.query).empty()) << c.what;
        display.FreeMemory();
    }
}

// Records written into the section past the display list's own appends
// have no box: their windows are read.
TEST_F(WindowBoxes, RecordsThatCameInOtherwiseAreAlwaysRead) {
    MapSmall();
    ASSERT_EQ(display.Append(Row(150)), 1);
    // Two more lines written straight into the line region, the count
    // raised by hand.
    auto* region = reinterpret_cast<LINE*>(display.GetPointer() + sizeof(PTDT) * 200);
    region[150] = MakeLine(0, 0, 5000, 5000, 5010, 5010);
    region[151] = MakeLine(0, 0, 20, 2, 30, 2);
    CountOf(kDspLines) = 152;
    ExpectSame<LINE>({{5005, 5005, 1}, {25, 2, 1}, {1000, 3, 5}}, "two lines past the boxes");
    EXPECT_EQ(NearWalk<LINE>({5005, 5005, 1}).size(), 1u);
}

TEST_F(WindowBoxes, PointsToo) {
    MapSmall();
    std::vector<PTDT> points;
    for (int i = 0; i < 700; ++i) points.push_back(MakePoint(0, 0, 3.0 * i, i % 5));
    points[650] = MakePoint(0, 0, 10, 2);  // a late point among the first ones
    ASSERT_EQ(display.Append(points), 1);
    ExpectSame<PTDT>({{10, 2, 0}, {10, 7, 5}, {1000, 3, 2}, {2097, 0, 1}, {5000, 0, 5}}, "points");
}

// Circles and ellipses count by their centres and radii, the radius
// weighed by the search's scale.
TEST_F(WindowBoxes, CurvesByCentreAndRadius) {
    MapSmall();
    std::vector<CIRL> circles;
    for (int i = 0; i < 900; ++i) circles.push_back(MakeCircle(0, 0, 2.0 * i, 0, 1 + i % 3));
    circles[870] = MakeCircle(0, 0, 100, 400, 390);  // a late ring that passes near (100, 8)
    circles[880] = MakeCircle(0, 0, 600, 50, -20);   // a negative radius counts by its size
    ASSERT_EQ(display.Append(circles), 1);
    ExpectSame<CIRL>({{100, 8, 2, 1}, {100, 8, 2, 2.5}, {1000, 0, 0, 1}, {600, 75, 1, 1},
                      {600, 75, 1, 0}, {5000, 5000, 5, 1}},
                     "circles");
    int read = -1;
    EXPECT_TRUE(NearWalk<CIRL>({5000, 5000, 5, 1}, &read).empty());
    EXPECT_EQ(read, 0);

    std::vector<DAEN> ellipses;
    for (int i = 0; i < 450; ++i) {
        DAEN d{};
        d.x = 4.0 * i;
        d.y = 10;
        d.axis_x = 6;
        d.axis_y = i == 300 ? 200 : 2;  // one tall ellipse among flat ones
        ellipses.push_back(d);
    }
    ASSERT_EQ(display.Append(ellipses), 1);
    ExpectSame<DAEN>({{1200, 105, 1, 1}, {1200, 105, 1, 0.5}, {3, 10, 0, 1}, {-50, 10, 2, 2}}, "ellipses");
}

// Figures changed in the drawing and then shown by a rebuild of the display
// list: the rebuild fills the list from empty past its region, and every
// search near the cursor finds the changed line where it is now shown.
class RebuiltWindowBoxes : public WalkComparison<DisplayDrawing> {
public:
    // Short slanted lines across the window, more than the display list's
    // region holds, and last a long one apart from them.
    static std::vector<LINE> Drawing() {
        std::vector<LINE> lines;
        for (int i = 0; i < 699; ++i) {
            const double x = -200 + 0.5 * i, y = -100 + i % 7;
            lines.push_back(MakeLine(0, 0, x, y, x + 3, y + 2));
        }
        lines.push_back(MakeLine(0, 0, -150, 60, -100, 60));
        return lines;
    }
    // One line at the end of the store, as a command appends it.
    void StoreAppend(LINE line) {
        POS& pos = CSingleList::data.pos;
        const int32_t n = pos.count[kSingleLines];
        pos.window[kSingleLines] = static_cast<int16_t>(n / CSingleList::L_SMAX);
        pos.page[kSingleLines] = static_cast<int16_t>(n % CSingleList::L_SMAX / kDspWindow);
        pos.count[kSingleLines] = n % kDspWindow;
        display.SingleSaveLine(1, &line);
        pos.count[kSingleLines] = n + 1;
        ASSERT_EQ(display.SingleEofLine(), 1);
    }
    LINE Shown(const LINE& base) {
        LINE shown{};
        EXPECT_EQ(zem.BasToDspLine(&base, &shown), 1);
        return shown;
    }
};

TEST_F(RebuiltWindowBoxes, AChangedLineIsFoundWhereTheRebuildShowsIt) {
    struct Store : CSingleList {
        using CSingleList::RemoveLine;
        using CSingleList::RenewLine;
    };
    const LINE far = MakeLine(0, 0, 120, 120, 170, 120);  // where no line of the drawing lies
    const std::vector<LINE> drawing = Drawing();
    struct Case {
        const char* what;
        std::function<void(RebuiltWindowBoxes&, Store&)> edit;
        LINE now;  // where the changed line lies in the drawing afterwards
    };
    const Case cases[] = {
        {"a line renewed by index far from its window",
         [&](RebuiltWindowBoxes&, Store& s) {
             LINE l = far;
             ASSERT_EQ(s.RenewLine(450, &l), 1);
         },
         far},
        {"a line appended at the end of the store", [&](RebuiltWindowBoxes& t, Store&) { t.StoreAppend(far); },
         far},
        {"the last line moved onto a removed one",
         [](RebuiltWindowBoxes&, Store& s) { ASSERT_EQ(s.RemoveLine(3), 1); }, drawing.back()},
        {"the first line renewed and the view scrolled",
         [&](RebuiltWindowBoxes&, Store& s) {
             LINE l = far;
             ASSERT_EQ(s.RenewLine(0, &l), 1);
             CZemInfo::Move = MV_DSP{-40, 25};
         },
         far},
    };
    for (const Case& c : cases) {
        SingleLines(drawing);
        CZemInfo::Move = MV_DSP{0, 0};
        ASSERT_EQ(display.GetDataFromList(), 1);
        ASSERT_GT(CountOf(kDspLines), 200) << c.what;  // past the region
        const LINE before = Shown(c.now);
        // A search before the change, as the moving cursor makes them.
        ExpectSame<LINE>({{(before.x1 + before.x2) / 2, before.y1, 3}}, c.what);

        Store& store = static_cast<Store&>(static_cast<CSingleList&>(display));
        c.edit(*this, store);
        ASSERT_EQ(display.GetDataFromList(), 1);
        const LINE now = Shown(c.now);
        const double mx = (now.x1 + now.x2) / 2, my = (now.y1 + now.y2) / 2;
        ExpectSame<LINE>({{mx, my, 3}, {now.x1, now.y1, 0}, {now.x2, now.y2, 1}, {210, 245, 5}, {60, 240, 2},
                          {85, 88.5, 1}},
                         c.what);
        const Found found = NearWalk<LINE>({mx, my, 0.5});
        EXPECT_FALSE(found.empty()) << c.what;
        LINE picked{};
        ASSERT_EQ(display.GetNearLine(POINT{static_cast<LONG>(std::lround(mx)), static_cast<LONG>(std::lround(my))},
                                      &picked),
                  1)
            << c.what;
        EXPECT_NEAR(picked.x1, now.x1, 1e-9) << c.what;
        EXPECT_NEAR(picked.y2, now.y2, 1e-9) << c.what;
        EXPECT_EQ(CDisplayList::DisplayFailed(), 0) << c.what;
    }
}

}  // namespace
