// Which elements a click touches, kind by kind, on the pick fixture's
// drawing (rate 1: window = base x + 210, 148.5 - base y; group 2 hidden,
// layer 2 not editable).
#include "objects/element_hit_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "RebarMarkList/RebarMarkList.h"
#include "pick_fixture.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "splineset/splineset.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace {

using element_figures::ElementKind;
using element_hit_test::HitTestElements;
using element_hit_test::Touched;
using K = ElementKind;

constexpr int kHidden = 2;   // the fixture's hidden group
constexpr int kLocked = 2;   // the fixture's layer that is shown only
constexpr int kTurned = 3;   // a group turned by a quarter turn in the rotated rows

// The click: window (260, 98) is base (50, 50.5) in an unturned group.
constexpr POINT kClick{260, 98};
// The header's mapping gives 260 - 210 = 50 and 148.5 - 98 = 50.5. The rows place their figures
// relative to this point, so kClick and these two must change together.
constexpr double kX = 50, kY = 50.5;

// A level line from (40, 50.5) to (60, 50.5), with the click at its middle, well clear of both
// ends.
LINE Across(int g = 1, int l = 0) { return Ln(g, kX - 10, kY, kX + 10, kY, l); }
// The same line raised by 40 base units, which is 40 pixels at rate 1, so the click must miss it.
LINE Away(int g = 1, int l = 0) { return Ln(g, kX - 10, kY + 40, kX + 10, kY + 40, l); }

// A list's store set for one case and given back afterwards.
template <typename List>
struct ListStore {
    // Only the pointer and the count are kept, not the records, so the list's own records must
    // stay in place meanwhile. This works for lists whose data is a pointer; the grid list is an
    // array and is saved by the fixture instead.
    decltype(List::data) data = List::data;
    int32_t count = List::No;
    // Without this the list would go on pointing into a Scene that ends with its test or table
    // row.
    ~ListStore() {
        List::data = data;
        List::No = count;
    }
};

// Gives a record with every byte zero, padding and fixed arrays included, so the counts start at 0
// and a row sets only what it needs.
template <typename T>
T Zero() {
    T r;
    std::memset(static_cast<void*>(&r), 0, sizeof(T));
    return r;
}

// The elements of one case; every list is installed from these stores.
struct Scene {
    // Run points the lists straight at these vectors' storage, so nothing may be added to them
    // while a hit test is running.
    std::vector<WALL> walls;
    std::vector<PILLAR> pillars;
    std::vector<HATCH> hatchings;
    std::vector<MEASURE> dimensions;
    std::vector<POLY> polylines;
    std::vector<SPLN> splines;
    std::vector<OBJECT> blocks;
    std::vector<STREET> grids;
    std::vector<RCBSIGN> marks;
    std::vector<MTEXT> multi_texts;
    // Figure arrays the records above point into.
    std::vector<std::unique_ptr<std::vector<unsigned char>>> arrays;

    // Copies the figures byte by byte into a buffer the scene owns and returns its address. The
    // copy is shallow: a polyline or hatching held for a block still points to its own figures,
    // which must have been held by the same scene. Later calls do not move earlier buffers, so the
    // pointers stay good for the scene's life.
    template <typename T>
    T* Hold(const std::vector<T>& figures) {
        // No figures means a null pointer beside a count of 0, which is what the rows with an
        // empty hatching pattern hand to the hit test.
        if (figures.empty()) return nullptr;
        arrays.push_back(std::make_unique<std::vector<unsigned char>>(sizeof(T) * figures.size()));
        std::memcpy(arrays.back()->data(), figures.data(), sizeof(T) * figures.size());
        return reinterpret_cast<T*>(arrays.back()->data());
    }
    void Wall(std::vector<LINE> lines, std::vector<CIRL> circles = {}) {
        walls.emplace_back();
        WALL& w = walls.back();
        // A wall keeps its figures in arrays inside the record, so no Hold is needed, but the
        // vectors passed in must not be longer than those arrays.
        w.line_count = static_cast<int32_t>(lines.size());
        w.circle_count = static_cast<int32_t>(circles.size());
        for (size_t i = 0; i < lines.size(); ++i) w.lines[i] = lines[i];
        for (size_t i = 0; i < circles.size(); ++i) w.circles[i] = circles[i];
    }
    // Returned rather than added to the scene, so that one builder serves both the drawing's own
    // hatchings and those inside a block.
    HATCH Hatching(std::vector<LINE> pattern, std::vector<LINE> boundary = {}) {
        HATCH h{};
        h.line_count = static_cast<int32_t>(pattern.size());
        h.lines = Hold(pattern);
        h.boundary_line_count = static_cast<int32_t>(boundary.size());
        h.boundary_lines = Hold(boundary);
        return h;
    }
    POLY Polyline(std::vector<DPT> points, int g = 1, int l = 0) {
        POLY p{};
        // Group and layer sit in the header and apply to the whole polyline; its points carry
        // neither.
        p.header.group = static_cast<int16_t>(g);
        p.header.layer = static_cast<int16_t>(l);
        p.count = static_cast<int32_t>(points.size());
        p.points = Hold(points);
        return p;
    }
    SPLN Spline(std::vector<DPT> points) {
        SPLN p{};
        p.header.group = 1;
        p.count = static_cast<int32_t>(points.size());
        p.points = Hold(points);
        return p;
    }
    // A bar mark shown on group g, its line (on group 1) across the click.
    void Mark(int g) {
        // The line lies on a shown group whatever g is, so a miss can only come from the mark's
        // own group.
        marks.push_back(Zero<RCBSIGN>());
        RCBSIGN& m = marks.back();
        m.group = g;
        m.layer = 0;
        m.line_count = 1;
        m.lines[0] = Across();
    }
    // Three lines of two characters 5 wide and 10 high, the first over the
    // click, on group g.
    void MultiText(int g) {
        // Static because the record keeps a pointer to these characters after the function
        // returns.
        static char body[] = "AB\r\nCD\r\nEF";
        multi_texts.push_back(Zero<MTEXT>());
        MTEXT& t = multi_texts.back();
        t.head.header.group = static_cast<int16_t>(g);
        // The box runs from y 55.5 down to 25.5, three lines of 10. The first line covers x 45 to
        // 55 and y 45.5 to 55.5, with the click at its centre.
        t.head.c1 = {kX - 5, kY + 5};
        t.head.c4 = {kX - 5, kY - 25};
        t.head.height = 10;
        t.head.width = 5;
        // Ten bytes: six letters and two line breaks of two bytes each, without the closing zero.
        t.head.text_bytes = static_cast<int32_t>(sizeof(body) - 1);
        t.text = body;
    }
    // The reference points into the vector, and the next call may move the records. Finish filling
    // one block before asking for another.
    OBJECT& Block() {
        blocks.emplace_back();
        return blocks.back();
    }
};

// Takes the leading bytes of an S_WORD as a TEXT, which relies on S_WORD beginning with the same
// layout and being no smaller.
TEXT ItemOf(const S_WORD& word) {
    TEXT t;
    std::memcpy(&t, &word, sizeof(t));
    return t;
}

// The point always lies under the click, on group 1. The text is 30 units away on both axes, at
// (80, 80.5), so its group and layer can matter while its position cannot produce the touch.
MEASURE Dimension(int text_group, int text_layer) {
    MEASURE m = Zero<MEASURE>();
    m.point_count = 1;
    m.points[0] = Pt(1, kX, kY);
    m.text_count = 1;
    m.texts[0] = ItemOf(Tx(text_group, kX + 30, kY + 30, 10, 3, text_layer));
    return m;
}

// Adds the grid list to what the base fixture sets up, and offers Run as the one way for a test to
// put a scene into the lists and read the answer.
class ElementHitTest : public PickFixture {
protected:
    void SetUp() override {
        PickFixture::SetUp();
        // The grid list is a fixed array, so its whole content is copied out here and copied back
        // in TearDown.
        saved_grids_ = std::make_unique<STREET[]>(kStreetCapacity);
        std::memcpy(static_cast<void*>(saved_grids_.get()), CStreetList::data, sizeof(CStreetList::data));
        saved_grid_count_ = CStreetList::No;
        // With a count of 0, no grid already in the list can be touched in a case that has none of
        // its own.
        CStreetList::No = 0;
    }
    void TearDown() override {
        std::memcpy(static_cast<void*>(CStreetList::data), saved_grids_.get(), sizeof(CStreetList::data));
        CStreetList::No = saved_grid_count_;
        PickFixture::TearDown();
    }

    template <typename List, typename T>
    static void Install(std::vector<T>& records) {
        // The list borrows the vector's storage; an empty vector becomes a null pointer with a
        // count of 0.
        List::data = records.empty() ? nullptr : records.data();
        List::No = static_cast<int32_t>(records.size());
    }

    // The touched index of every kind, as a map of the touched ones.
    std::map<K, int32_t> Run(Scene& s, POINT click, int* result) {
        // Each store must be made before Install replaces its list, or it would save the scene's
        // pointer instead of the former one. All of them give their lists back when Run returns.
        ListStore<CWallList> w;
        ListStore<CPillarList> p;
        ListStore<CHatchingList> h;
        ListStore<CMeasureList> m;
        ListStore<CPolyList> pl;
        ListStore<CSplineList> sp;
        ListStore<CObjectList> o;
        ListStore<CRebarMarkList> rm;
        Install<CRebarMarkList>(s.marks);
        ListStore<CMtextList> mt;
        Install<CMtextList>(s.multi_texts);
        Install<CWallList>(s.walls);
        Install<CPillarList>(s.pillars);
        Install<CHatchingList>(s.hatchings);
        Install<CMeasureList>(s.dimensions);
        Install<CPolyList>(s.polylines);
        Install<CSplineList>(s.splines);
        Install<CObjectList>(s.blocks);
        // Grids are copied in by value, since an array cannot be pointed at the scene's vector.
        for (size_t i = 0; i < s.grids.size() && i < kStreetCapacity; ++i) CStreetList::data[i] = s.grids[i];
        CStreetList::No = static_cast<int32_t>(s.grids.size());
        Touched t;
        // A filler that is not -1: a kind the hit test forgot to write would show up as touched
        // and fail the row, instead of passing as a miss.
        std::memset(&t, 0x55, sizeof(t));
        *result = HitTestElements(zem, click, &t);
        // No ListStore covers the grids, so the count goes back to the 0 set in SetUp before
        // another Run.
        CStreetList::No = 0;
        std::map<K, int32_t> out;
        for (int k = 0; k < element_figures::kElementKinds; ++k) {
            // An index of -1 means the kind was not touched; no other negative value is allowed.
            EXPECT_GE(t.index[k], -1) << k;
            if (t.index[k] != -1) out[static_cast<K>(k)] = t.index[k];
        }
        return out;
    }

    std::unique_ptr<STREET[]> saved_grids_;
    int32_t saved_grid_count_ = 0;
};

// Rounds to the nearest pixel, halves away from zero: base (15, 0) in an unturned group is window
// (225, 148.5) and becomes (225, 149).
POINT Rounded(const DPT& p) {
    return POINT{static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))};
}

// Each row gets a fresh scene and names the full answer, so a kind touched without being listed
// fails just as a missing one does.
TEST_F(ElementHitTest, EachRuleOverATableOfClicks) {
    struct Row {
        const char* name;
        std::function<void(Scene&)> build;
        std::map<K, int32_t> touched;
    };
    const Row rows[] = {
        {"nothing under the click", [](Scene& s) { s.Wall({Away()}); }, {}},
        {"a wall's line", [](Scene& s) { s.Wall({Away(), Across()}); }, {{K::kWall, 0}}},
        {"two walls under the click: the lower index",
         [](Scene& s) {
             s.Wall({Across()});
             s.Wall({Across()});
         },
         {{K::kWall, 0}}},
        {"only the second wall under the click",
         [](Scene& s) {
             s.Wall({Away()});
             s.Wall({Across()});
         },
         {{K::kWall, 1}}},
        {"a first line on a locked layer hides the wall's other lines",
         [](Scene& s) { s.Wall({Away(1, kLocked), Across()}); }, {}},
        {"a locked first line leaves the wall's circles to be tested",
         [](Scene& s) { s.Wall({Away(1, kLocked)}, {Ci(1, kX, kY - 10, 10)}); }, {{K::kWall, 0}}},
        {"a wall on an inactive group", [](Scene& s) { s.Wall({Across(kHidden)}); }, {}},
        {"a pillar's circle",
         [](Scene& s) {
             s.pillars.push_back(Zero<PILLAR>());
             s.pillars.back().circle_count = 1;
             // Centre (50, 40.5) and radius 10 put the top of the circle exactly at (50, 50.5), so
             // it is the outline that takes the click.
             s.pillars.back().circles[0] = Ci(1, kX, kY - 10, 10);
         },
         {{K::kPillar, 0}}},
        {"a grid's text",
         [](Scene& s) {
             s.grids.push_back(Zero<STREET>());
             s.grids.back().text_count = 1;
             s.grids.back().texts[0] = ItemOf(Tx(1, kX - 5, kY - 2, 10, 4));
         },
         {{K::kGrid, 0}}},
        {"a hatching's pattern line",
         [](Scene& s) { s.hatchings.push_back(s.Hatching({Away(), Across()})); }, {{K::kHatching, 0}}},
        {"a hatching's boundary alone is not drawn",
         [](Scene& s) { s.hatchings.push_back(s.Hatching({Away()}, {Across()})); }, {}},
        {"a dimension's point", [](Scene& s) { s.dimensions.push_back(Dimension(1, 0)); }, {{K::kDimension, 0}}},
        {"a polyline",
         [](Scene& s) {
             // This one stands upright at x = 50 and ends at y 60.5, ten units above the click.
             // Only its extension would pass through the click, so index 0 must not be reported.
             s.polylines.push_back(s.Polyline({{kX, kY + 40}, {kX, kY + 10}}));
             s.polylines.push_back(s.Polyline({{kX - 10, kY}, {kX + 10, kY}}));
         },
         {{K::kPolyline, 1}}},
        {"a polyline on a locked layer",
         [](Scene& s) { s.polylines.push_back(s.Polyline({{kX - 10, kY}, {kX + 10, kY}}, 1, kLocked)); }, {}},
        {"a spline without points",
         [](Scene& s) {
             // The count is 0 and the point pointer null, so the hit test has to pass over the
             // spline without reading a first point.
             SPLN empty{};
             empty.header.group = 1;
             s.splines.push_back(empty);
         },
         {}},
        {"a spline through the click",
         [](Scene& s) { s.splines.push_back(s.Spline({{kX - 10, kY}, {kX, kY}, {kX + 10, kY}})); },
         {{K::kSpline, 0}}},
        {"a bar mark's line", [](Scene& s) { s.Mark(1); }, {{K::kRebarMark, 0}}},
        {"a bar mark goes by its own group, not its line's",
         [](Scene& s) {
             s.Mark(kHidden);
             s.Mark(1);
         },
         {{K::kRebarMark, 1}}},
        {"a multi-line text's first line", [](Scene& s) { s.MultiText(1); }, {{K::kMultiText, 0}}},
        {"a multi-line text on an inactive group",
         [](Scene& s) { s.MultiText(kHidden); }, {}},
        {"a block's polyline",
         [](Scene& s) {
             // The local vector ends with the lambda; the block keeps the copy made by Hold, and
             // the points were held when the polyline was built.
             std::vector<POLY> polylines = {s.Polyline({{kX - 10, kY}, {kX + 10, kY}})};
             OBJECT& b = s.Block();
             b.counts.polyline_count = 1;
             b.polylines = s.Hold(polylines);
         },
         {{K::kBlock, 0}}},
        {"a block's line over a wall's line: both kinds",
         [](Scene& s) {
             // The kinds are answered separately, so a touched wall must not stop the block from
             // being reported too.
             s.Wall({Across()});
             std::vector<LINE> lines = {Away(), Across()};
             OBJECT& b = s.Block();
             b.counts.line_count = 2;
             b.lines = s.Hold(lines);
         },
         {{K::kWall, 0}, {K::kBlock, 0}}},
        {"a block's text",
         [](Scene& s) {
             std::vector<S_WORD> texts = {Tx(1, kX - 5, kY - 2, 10, 4)};
             OBJECT& b = s.Block();
             b.counts.text_count = 1;
             b.texts = s.Hold(texts);
         },
         {{K::kBlock, 0}}},
        {"a block's hatching with an empty pattern is never touched",
         [](Scene& s) {
             // The boundary does cross the click, so the miss comes from the pattern having no
             // lines.
             std::vector<HATCH> hatchings = {s.Hatching({}, {Across()})};
             OBJECT& b = s.Block();
             b.counts.hatch_count = 1;
             b.hatchings = s.Hold(hatchings);
         },
         {}},
        {"an empty hatching does not hide the block's next hatching",
         [](Scene& s) {
             // The first hatching offers nothing to test, and the search has to go on to the
             // second, whose pattern crosses the click.
             std::vector<HATCH> hatchings = {s.Hatching({}, {Away()}), s.Hatching({Across()})};
             OBJECT& b = s.Block();
             b.counts.hatch_count = 2;
             b.hatchings = s.Hold(hatchings);
         },
         {{K::kBlock, 0}}},
        {"a block's hatching whose pattern is on a locked layer",
         [](Scene& s) {
             std::vector<HATCH> hatchings = {s.Hatching({Across(1, kLocked)})};
             OBJECT& b = s.Block();
             b.counts.hatch_count = 1;
             b.hatchings = s.Hold(hatchings);
         },
         {}},
        {"a block's dimension goes by its first text",
         [](Scene& s) {
             // Both dimensions have the same point under the click and differ only in the layer of
             // their text, so index 1 shows that the text's layer ruled out the first block.
             std::vector<MEASURE> shown = {Dimension(1, 0)};
             std::vector<MEASURE> locked = {Dimension(1, kLocked)};
             OBJECT& a = s.Block();
             a.counts.measure_count = 1;
             a.measures = s.Hold(locked);
             OBJECT& b = s.Block();
             b.counts.measure_count = 1;
             b.measures = s.Hold(shown);
         },
         {{K::kBlock, 1}}},
    };
    for (const Row& r : rows) {
        Scene s;
        s.walls.reserve(4);
        r.build(s);
        // Neither of the expected values, so a result left unset fails the check.
        int result = -1;
        EXPECT_EQ(Run(s, kClick, &result), r.touched) << r.name;
        // The result says whether anything was touched, not how much: the row with a wall and a
        // block expects 1 as well.
        EXPECT_EQ(result, r.touched.empty() ? 0 : 1) << r.name;
    }
}

// A turned group is picked where its figures are shown, not where their
// base coordinates would lie unturned.
TEST_F(ElementHitTest, TurnedGroupIsPickedWhereItIsShown) {
    // Set before the clicks are worked out and before Run, so that both use the turned group.
    CZemInfo::_tbl->group[kTurned].angle = M_PI / 2;
    Scene s;
    // The picked point at x = 15 lies 5 units inside the end of this line, so rounding to a pixel
    // cannot carry the click past it.
    s.Wall({Ln(kTurned, 0, 0, 20, 0)});
    const POINT shown = Rounded(Win(kTurned, 15, 0));
    const POINT unturned = Rounded(Win(1, 15, 0));
    // If the two clicks fell close together, the miss expected below would prove nothing, so the
    // test stops here unless they are more than 10 pixels apart, counted over both axes.
    ASSERT_GT(std::abs(shown.x - unturned.x) + std::abs(shown.y - unturned.y), 10);
    int result = -1;
    EXPECT_EQ(Run(s, shown, &result), (std::map<K, int32_t>{{K::kWall, 0}}));
    EXPECT_EQ(result, 1);
    // The same scene can be run again because Run gives the lists back and leaves the records with
    // the scene.
    EXPECT_TRUE(Run(s, unturned, &result).empty());
    EXPECT_EQ(result, 0);
}

}  // namespace
