// Painting the display list, the grid and the paper border.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "kept_pieces.h"
#include "paint_stream.h"
#include "platform/raster_surface.h"
#include "platform/thread_pool.h"
#include "store_internal.h"
#include "view_fixture.h"

namespace viewset_test {
namespace {

using Kind = CRecordingSurface::Kind;
using Primitive = CRecordingSurface::Primitive;
using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;
using viewset_internal::PaintStream;
using viewset_internal::RecordSize;
using listcommon::testing::DrawnIn;
using listcommon::testing::FilledWith;
using listcommon::testing::IndexOf;

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int kOffLayer = 2;     // shown in the off form
constexpr int kHiddenLayer = 3;  // state 0
constexpr int kHiddenGroup = 1;  // display bits clear

class PaintTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        CZemInfo::_tbl->layer[kOffLayer].state = 2;
        CZemInfo::_tbl->layer[kHiddenLayer].state = kStateHidden;
        CZemInfo::_tbl->group[kHiddenGroup].flags = 0x10;
    }

    // Window point of a base point of group 0 at rate 1, no offsets.
    static DPT Shown(double x, double y) { return DPT{x + 210.0, 148.5 - y}; }

    // A solid fill of a 50 mm square whose first corner lies on `firstLayer`
    // and the others on layer 1.
    static void AddSolidHatching(int firstLayer, COLORREF colour) {
        PTDT corners[4] = {};
        const DPT at[4] = {{-100, -100}, {-50, -100}, {-50, -50}, {-100, -50}};
        for (int k = 0; k < 4; ++k) {
            corners[k].header.layer = static_cast<int16_t>(k == 0 ? firstLayer : 1);
            corners[k].header.colour = static_cast<int32_t>(colour);
            corners[k].x = at[k].x;
            corners[k].y = at[k].y;
        }
        HATCH solid{};
        solid.head.pattern = kHatchSolidFill;
        solid.point_count = 4;
        solid.points = corners;
        ASSERT_EQ(CHatchingList().MakeHatching(&solid), 1);
    }

    static LINE Line(int group, int layer, int32_t colour, double y) {
        LINE l = MakeLine(group, 0, y, 100, y);
        l.header.layer = static_cast<int16_t>(layer);
        l.header.colour = colour;
        l.header.line_kind = 0;
        return l;
    }

    // A solid hatching, a bitmap, a spline, a dimension with filled heads
    // on a layer shown in the off form, a point, a line and a text, in the
    // kEvery* colours.
    void LayOneOfEveryKind();

    // A horizontal stroke at window row y.
    static auto RowAt(double y) {
        return [y](const Primitive& p) {
            return p.kind == Kind::Polyline && p.points.size() >= 2 &&
                   std::abs(p.points.front().y - y) <= 1 && std::abs(p.points.back().y - y) <= 1 &&
                   p.points.front().x != p.points.back().x;
        };
    }

    // On one, two and four threads, a view change of the list shown (its
    // second renewal) paints the pixels that `paintEachAlone` leaves on a
    // white window, which shows at least `leastRed` red pixels.
    void ExpectAViewChangePaintsWhatEachAlonePaints(const std::function<void(CDraw&)>& paintEachAlone,
                                                    int leastRed) {
        for (const int threads : {1, 2, 4}) {
            SCOPED_TRACE(threads);
            korvo_threads::SetThreadCount(threads);
            CRasterSurface raster(800, 600);
            SetWindowSurface(kViewWindow, &raster);
            ASSERT_EQ(view.RenewList(0, 0), 1);
            ASSERT_EQ(view.RenewList(0, 0), 1);

            CRasterSurface alone(800, 600);
            CDC dc(&alone);
            RECT all{0, 0, 800, 600};
            dc.FillRect(&all, &CDraw::brush1[CDraw::kWhiteStock]);
            {
                CDraw draw(&dc);
                paintEachAlone(draw);
            }
            int differ = 0;
            int red = 0;
            for (int y = 0; y < 600; ++y) {
                for (int x = 0; x < 800; ++x) {
                    differ += raster.GetPixel(x, y) != alone.GetPixel(x, y) ? 1 : 0;
                    red += alone.GetPixel(x, y) == static_cast<COLORREF>(kRed) ? 1 : 0;
                }
            }
            EXPECT_EQ(differ, 0);
            EXPECT_GT(red, leastRed);
            SetWindowSurface(kViewWindow, nullptr);
        }
        korvo_threads::SetThreadCount(0);
    }
};

TEST_F(PaintTest, EachFigureShowsInTheFormOfItsGroupAndLayer) {
    struct Case {
        int group;
        int layer;
        int32_t colour;
        bool drawn;
        bool own;           // drawn in its own colour (after the accent rule)
        COLORREF expected;  // when drawn in its own colour
    } cases[] = {
        {0, 1, kRed, true, true, kRed},
        {0, 1, kWhite, true, true, 0x000000},  // the background colour shows as the accent
        {0, kOffLayer, kRed, true, false, 0},  // off form: mixed towards the background
        {0, kOffLayer, kWhite, true, true, kWhite},  // off form keeps the colour
        {0, kHiddenLayer, kRed, false, false, 0},
        {kHiddenGroup, 1, kRed, false, false, 0},
    };
    std::vector<LINE> lines;
    for (size_t i = 0; i < std::size(cases); ++i) {
        lines.push_back(Line(cases[i].group, cases[i].layer, cases[i].colour, -20.0 * (i + 1)));
    }
    AddLines(lines);
    ASSERT_EQ(view.RenewList(0, 0), 1);

    const auto paint = LastPaint();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        const long at = IndexOf(paint, RowAt(Shown(0, -20.0 * (i + 1)).y));
        ASSERT_EQ(at >= 0, c.drawn);
        if (!c.drawn) continue;
        const COLORREF colour = paint[static_cast<size_t>(at)].colour;
        if (c.own) {
            EXPECT_EQ(colour, c.expected);
        } else {
            EXPECT_NE(colour, static_cast<COLORREF>(c.colour));
            EXPECT_NE(colour, CDraw::BkColor);
        }
    }
    // The display list itself keeps the colours as stored.
    LINE stored{};
    ASSERT_EQ(view.GetLine(1, &stored), 1);
    EXPECT_EQ(+stored.header.colour, kWhite);
}

TEST_F(PaintTest, HiddenPointsLinesAndTextsAreNotPainted) {
    PTDT point{};
    point.header.layer = kHiddenLayer;
    point.header.line_kind = kPointAsterisk;
    point.header.colour = kRed;
    point.size = 5;
    PTDT hiddenGroup = point;
    hiddenGroup.header.layer = 1;
    hiddenGroup.header.group = kHiddenGroup;
    AddPoints({point, hiddenGroup});
    AddLines({Line(0, kHiddenLayer, kRed, 0), Line(kHiddenGroup, 1, kRed, 5)});
    S_WORD word = zemfile_test::Word("hidden", 0, 0);
    word.header.layer = kHiddenLayer;
    S_WORD other = zemfile_test::Word("group", 0, 10);
    other.header.group = kHiddenGroup;
    AddWords({word, other});
    ASSERT_EQ(view.RenewList(0, 0), 1);

    // Only the paper border is on the window.
    const auto paint = LastPaint();
    EXPECT_EQ(paint.size(), 4u);
    EXPECT_EQ(IndexOf(paint, [](const Primitive& p) { return p.kind == Kind::Text; }), -1);
    EXPECT_EQ(IndexOf(paint, DrawnIn(kRed)), -1);
}

// A dimension whose filled heads MakeArrow built, on `layer`.
std::unique_ptr<MEASURE> DimensionWithHeads(int layer, int32_t colour) {
    auto m = std::make_unique<MEASURE>();
    m->kind = 501;
    m->arrow_kind1 = m->arrow_kind2 = 6;
    m->def_points[0] = {0, -120};
    m->def_points[1] = {100, -120};
    m->def_points[2] = {0, -110};
    m->def_points[3] = {100, -110};
    ARROW a{};
    a.kind1 = a.kind2 = 6;
    a.dir1 = a.dir2 = 1;
    a.size = 5;
    a.tip1 = m->def_points[2];
    a.tip2 = m->def_points[3];
    CMeasureList().MakeArrow(&a);
    m->lines[0] = MakeLine(0, 0, -110, 100, -110);
    m->lines[1] = MakeLine(0, 0, -120, 0, -105);
    m->lines[2] = MakeLine(0, 100, -120, 100, -105);
    m->lines[3] = MakeLine(0, 0, -110, 0, -110);
    const int lines = std::min<int>(4 + a.line_count, kMeasureLines);
    for (int k = 4; k < lines; ++k) m->lines[k] = a.lines[k - 4];
    m->line_count = static_cast<uint8_t>(lines);
    for (int k = 0; k < lines; ++k) {
        m->lines[k].header.layer = static_cast<int16_t>(layer);
        m->lines[k].header.colour = colour;
    }
    m->text_count = 1;
    m->texts[0] = zemfile_test::Item("100", 40, -108);
    m->texts[0].header.layer = static_cast<int16_t>(layer);
    m->texts[0].header.colour = colour;
    return m;
}

constexpr COLORREF kEveryFill = 0x00AA00;
constexpr COLORREF kEverySpline = 0x123456;
constexpr COLORREF kEveryPoint = 0x654321;
constexpr COLORREF kEveryArrow = 0xAA0000;
constexpr COLORREF kEveryText = 0x00AAAA;

void PaintTest::LayOneOfEveryKind() {
    AddSolidHatching(1, kEveryFill);

    std::vector<uint8_t> pixels(16, 0x40);
    BMPDATA bitmap{};
    bitmap.header.layer = 1;
    bitmap.corners[0] = {100, -50};
    bitmap.corners[1] = {120, -50};
    bitmap.corners[2] = {120, -70};
    bitmap.corners[3] = {100, -70};
    bitmap.file_header.bfType = 0x4D42;
    bitmap.info_header.biSize = 40;
    bitmap.info_header.biWidth = 2;
    bitmap.info_header.biHeight = 2;
    bitmap.info_header.biPlanes = 1;
    bitmap.info_header.biBitCount = 24;
    bitmap.pixels = pixels.data();
    ASSERT_EQ(CBitmapList().MakeBitmap(&bitmap), 1);

    DPT controls[3] = {{150, -50}, {160, -30}, {170, -50}};
    SPLN spline{};
    spline.header.layer = 1;
    spline.header.colour = static_cast<int32_t>(kEverySpline);
    spline.count = 3;
    spline.points = controls;
    ASSERT_EQ(CSplineList().MakeSpline(&spline), 1);

    // Arrowheads have no off form: a dimension on a layer shown in the off
    // form still gets them.
    ASSERT_EQ(CMeasureList().MakeMeasure(DimensionWithHeads(kOffLayer, static_cast<int32_t>(kEveryArrow)).get()), 1);

    PTDT point{};
    point.header.layer = 1;
    point.header.line_kind = kPointAsterisk;
    point.header.colour = static_cast<int32_t>(kEveryPoint);
    point.x = 200;
    point.y = -50;
    point.size = 6;
    AddPoints({point});
    AddLines({Line(0, 1, kRed, -150)});
    S_WORD word = zemfile_test::Word("last", 200, -100);
    word.header.layer = 1;
    word.header.colour = static_cast<int32_t>(kEveryText);
    AddWords({word});
}

TEST_F(PaintTest, HatchingsFirstThenBitmapsSplinesFiguresArrowheadsAndTextsLast) {
    constexpr COLORREF kFill = kEveryFill;
    constexpr COLORREF kSpline = kEverySpline;
    constexpr COLORREF kPoint = kEveryPoint;
    constexpr COLORREF kArrow = kEveryArrow;
    constexpr COLORREF kText = kEveryText;
    LayOneOfEveryKind();

    ASSERT_EQ(view.RenewList(0, 0), 1);
    ASSERT_EQ(view.data.count[kDspPolygons], 2);
    const auto paint = LastPaint();
    const long hatching = IndexOf(paint, FilledWith(kFill));
    const long image = IndexOf(paint, [](const Primitive& p) { return p.kind == Kind::Bitmap; });
    const long curve = IndexOf(paint, DrawnIn(kSpline));
    const long mark = IndexOf(paint, DrawnIn(kPoint));
    const long line = IndexOf(paint, DrawnIn(kRed));
    const long arrow = IndexOf(paint, FilledWith(kArrow));
    const long text = IndexOf(paint, [](const Primitive& p) { return p.kind == Kind::Text; });
    ASSERT_GE(hatching, 0);
    EXPECT_LT(hatching, image);
    EXPECT_LT(image, curve);
    EXPECT_LT(curve, mark);
    EXPECT_LT(mark, line);
    EXPECT_LT(line, arrow);
    EXPECT_LT(arrow, text);
    EXPECT_EQ(paint[static_cast<size_t>(text)].colour, kText);
    EXPECT_EQ(IndexOf(paint, FilledWith(kFill)), hatching) << "hatchings are filled once";
}

TEST_F(PaintTest, ASolidHatchingShowsByItsFirstPatternPoint) {
    constexpr COLORREF kFill = 0x00AA00;
    AddSolidHatching(kHiddenLayer, kFill);
    ASSERT_EQ(view.RenewList(0, 0), 1);
    EXPECT_EQ(IndexOf(LastPaint(), FilledWith(kFill)), -1);

    CHatchingList::data[0].points[0].header.layer = kOffLayer;
    ASSERT_EQ(view.RenewList(0, 0), 1);
    const auto paint = LastPaint();
    EXPECT_EQ(IndexOf(paint, FilledWith(kFill)), -1) << "the off form mixes the colour";
    EXPECT_GE(IndexOf(paint, [](const Primitive& p) { return p.kind == Kind::Polygon && p.filled; }), 0);
}

// ------------------------------------------------------------ first paint

// Every record of every kind in the display list, byte for byte, by a walk
// from its start.
class ListedRecords : public CDisplayList {
public:
    std::vector<std::vector<char>> All() {
        std::vector<std::vector<char>> kinds(kDspKinds);
        TopDisplayList();
        Walk(kDspPoints, [] { return data.ptdt; }, [this] { return NextPoint(); }, &kinds[kDspPoints]);
        Walk(kDspLines, [] { return data.line; }, [this] { return NextLine(); }, &kinds[kDspLines]);
        Walk(kDspCircles, [] { return data.cirl; }, [this] { return NextCircle(); }, &kinds[kDspCircles]);
        Walk(kDspEllipses, [] { return data.daen; }, [this] { return NextEllipse(); }, &kinds[kDspEllipses]);
        Walk(kDspTexts, [] { return data.word; }, [this] { return NextWord(); }, &kinds[kDspTexts]);
        Walk(kDspPolygons, [] { return data.poly; }, [this] { return NextPolygon(); }, &kinds[kDspPolygons]);
        Walk(kDspBitmaps, [] { return data.bmp; }, [this] { return NextBitmap(); }, &kinds[kDspBitmaps]);
        Walk(kDspSplines, [] { return data.spln; }, [this] { return NextSpline(); }, &kinds[kDspSplines]);
        return kinds;
    }

private:
    template <typename Buffer, typename Next>
    static void Walk(int kind, Buffer buffer, Next next, std::vector<char>* out) {
        using R = std::remove_pointer_t<decltype(buffer())>;
        int j = 0;
        for (int32_t i = 0; i < data.count[kind]; ++i) {
            if (j == kDspWindow) j = next();
            const auto* record = reinterpret_cast<const char*>(buffer() + j++);
            out->insert(out->end(), record, record + sizeof(R));
        }
    }
};

struct FirstPainted {
    QImage pixels;
    std::vector<std::vector<char>> records;  // by kind
    long builds = 0;
    long paints = 0;
};

// The first paint of a drawing (its display list empty) on two threads or
// more collects beside the paint and paints what it has collected so far;
// it must leave the display list and the pixels of the serial first paint,
// which collects, then paints the list.
class FirstPaintTest : public PaintTest {
protected:
    FirstPainted PaintFirst(int threads) {
        korvo_threads::SetThreadCount(threads);
        view.FreeMemory();
        const int c = kDisplayCapacity;
        EXPECT_EQ(view.AllocateMemory(display_name.c_str(), c, c, c, c, c, c, c, c), 1);
        for (int kind = 0; kind < kDspKinds; ++kind) EXPECT_EQ(view.data.count[kind], 0);
        CRasterSurface raster(800, 600);
        SetWindowSurface(kViewWindow, &raster);
        const CDisplayList::Tally before = CDisplayList::tally;
        EXPECT_EQ(view.RenewList(0, 0), 1);
        FirstPainted painted;
        painted.builds = CDisplayList::tally.builds - before.builds;
        painted.paints = CDisplayList::tally.paints - before.paints;
        painted.pixels = raster.Image().copy();
        SetWindowSurface(kViewWindow, nullptr);
        painted.records = ListedRecords().All();
        return painted;
    }

    // On two, three and four threads, the first paint leaves what the
    // serial one leaves, which holds `counts` records of each kind (-1: some).
    FirstPainted ExpectEveryFirstPaintAsTheSerialOne(const std::vector<int>& counts) {
        const FirstPainted serial = PaintFirst(1);
        EXPECT_EQ(serial.builds, 1);
        EXPECT_EQ(serial.paints, 1);
        int shown = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) shown += serial.pixels.pixel(x, y) != 0xFFFFFFFFu ? 1 : 0;
        }
        EXPECT_GT(shown, 100) << "the drawing shows";
        for (int kind = 0; kind < kDspKinds; ++kind) {
            const int count = counts[static_cast<size_t>(kind)];
            const size_t bytes = serial.records[static_cast<size_t>(kind)].size();
            if (count >= 0) {
                EXPECT_EQ(bytes, static_cast<size_t>(count) * RecordSize(kind)) << "kind " << kind;
            } else {
                EXPECT_GT(bytes, 0u) << "kind " << kind;
            }
        }
        for (const int threads : {2, 3, 4}) {
            SCOPED_TRACE(threads);
            const FirstPainted beside = PaintFirst(threads);
            EXPECT_EQ(beside.builds, 1);
            EXPECT_EQ(beside.paints, 1);
            for (int kind = 0; kind < kDspKinds; ++kind) {
                const auto k = static_cast<size_t>(kind);
                EXPECT_EQ(beside.records[k].size(), serial.records[k].size()) << "kind " << kind;
                EXPECT_TRUE(beside.records[k] == serial.records[k]) << "kind " << kind;
            }
            int differ = 0;
            for (int y = 0; y < 600; ++y) {
                for (int x = 0; x < 800; ++x) differ += beside.pixels.pixel(x, y) != serial.pixels.pixel(x, y) ? 1 : 0;
            }
            EXPECT_EQ(differ, 0);
        }
        korvo_threads::SetThreadCount(0);
        return serial;
    }
};

TEST_F(FirstPaintTest, EveryKindLeavesTheListAndPixelsOfTheSerialPaint) {
    LayOneOfEveryKind();
    CIRL circle = MakeCircle(0, -150, 60, 20);
    circle.header.layer = 1;
    circle.header.colour = 0x336699;
    CIRL arc = MakeCircle(0, -150, 60, 30, 0.5, 2.5);
    arc.header.layer = kOffLayer;
    arc.header.colour = kRed;
    AddCircles({circle, arc});
    DAEN ellipse{};
    ellipse.header.group = 0;
    ellipse.header.layer = 1;
    ellipse.header.line_kind = 1;
    ellipse.header.colour = 0x996633;
    ellipse.x = 120;
    ellipse.y = 80;
    ellipse.axis_x = 40;
    ellipse.axis_y = 15;
    ellipse.tilt = 0.3;
    AddEllipses({ellipse});
    // The kinds' counts, in the list's order: points and lines (the
    // dimension's too, some), circles, ellipses, texts (the dimension's
    // too), polygons (the hatching and the arrowheads), bitmaps, splines.
    ExpectEveryFirstPaintAsTheSerialOne({-1, -1, 2, 1, 2, 2, 1, 1});
}

// Lines enough that the paint takes them from the stream in several chunks,
// shown in both forms and of many colours, over other kinds.
TEST_F(FirstPaintTest, LinesOfSeveralChunksLeaveTheListAndPixelsOfTheSerialPaint) {
    LayOneOfEveryKind();
    constexpr int kMany = 100000;
    std::vector<LINE> lines;
    lines.reserve(kMany);
    for (int i = 0; i < kMany; ++i) {
        const double x = -200 + (i * 37) % 400;
        const double y = -140 + (i * 53) % 280;
        LINE l = Line(0, i % 7 == 0 ? kOffLayer : 1, static_cast<int32_t>((i * 2654435761u) & 0xFFFFFF), y);
        l.x1 = x;
        l.x2 = x + 3 + i % 11;
        l.y2 = y + (i % 5) - 2;
        lines.push_back(l);
    }
    AddLines(lines);
    const FirstPainted serial = ExpectEveryFirstPaintAsTheSerialOne({-1, -1, 0, 0, 2, 2, 1, 1});
    EXPECT_GT(serial.records[kDspLines].size(), 2 * PaintStream::kChunkBytes);
}

// A view change renews beside its paint once the view change before it
// could not keep every kind in the room: the paint then takes the records
// as the renewal lends or appends them. It must leave the display list and
// the pixels of the same view change on one thread, whether every kind is
// given up, only the lines, or (the room grown back) none, all lent.
class ViewChangeBesideTest : public FirstPaintTest {
protected:
    void TearDown() override {
        viewset_internal::KeptPieces::LimitRoom(0);
        FirstPaintTest::TearDown();
    }

    // The first paint, a view change with the room at `before` bytes, then
    // the one painted, with the room at `now` (0: the whole room).
    FirstPainted PaintSecondViewChange(int threads, size_t before, size_t now) {
        PaintFirst(threads);
        viewset_internal::KeptPieces::LimitRoom(before);
        CRasterSurface raster(800, 600);
        SetWindowSurface(kViewWindow, &raster);
        EXPECT_EQ(view.RenewList(0, 0), 1);
        EXPECT_TRUE(viewset_internal::KeptPieces::LastGaveUp()) << "the next view change renews beside its paint";
        viewset_internal::KeptPieces::LimitRoom(now);
        EXPECT_EQ(view.RenewList(0, 0), 1);
        FirstPainted painted;
        painted.pixels = raster.Image().copy();
        SetWindowSurface(kViewWindow, nullptr);
        painted.records = ListedRecords().All();
        return painted;
    }
};

TEST_F(ViewChangeBesideTest, LeavesTheListAndPixelsOfTheSerialViewChange) {
    LayOneOfEveryKind();
    constexpr int kMany = 40000;
    std::vector<LINE> lines;
    lines.reserve(kMany);
    for (int i = 0; i < kMany; ++i) {
        const double x = -200 + (i * 37) % 400;
        const double y = -140 + (i * 53) % 280;
        LINE l = Line(0, i % 7 == 0 ? kOffLayer : 1, static_cast<int32_t>((i * 2654435761u) & 0xFFFFFF), y);
        l.x1 = x;
        l.x2 = x + 3 + i % 11;
        l.y2 = y + (i % 5) - 2;
        lines.push_back(l);
    }
    AddLines(lines);
    const size_t line_bytes = kMany * sizeof(LINE);
    struct Case {
        const char* name;
        size_t before;
        size_t now;
    };
    const Case cases[] = {
        {"every kind given up at once", 1024, 1024},
        {"the texts kept, the lines given up", 1024, line_bytes / 2},
        {"every kind kept after one given up", 1024, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FirstPainted serial = PaintSecondViewChange(1, c.before, c.now);
        EXPECT_GT(serial.records[kDspLines].size(), line_bytes / 2) << "the lines are shown";
        for (const int threads : {2, 4}) {
            SCOPED_TRACE(threads);
            const FirstPainted beside = PaintSecondViewChange(threads, c.before, c.now);
            for (int kind = 0; kind < kDspKinds; ++kind) {
                const auto k = static_cast<size_t>(kind);
                EXPECT_EQ(beside.records[k].size(), serial.records[k].size()) << "kind " << kind;
                EXPECT_TRUE(beside.records[k] == serial.records[k]) << "kind " << kind;
            }
            int differ = 0;
            for (int y = 0; y < 600; ++y) {
                for (int x = 0; x < 800; ++x) differ += beside.pixels.pixel(x, y) != serial.pixels.pixel(x, y) ? 1 : 0;
            }
            EXPECT_EQ(differ, 0);
        }
    }
    korvo_threads::SetThreadCount(0);
}

// ------------------------------------------------------------------ grid

class GridTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        CZemInfo::_tbl->head.drawing.grid_shown = 1;
    }
    int Grid(CRecordingSurface* on) {
        CDC dc(on);
        return view.DrawGrid(&dc);
    }
    // Window rows (horizontal lines) or columns (vertical lines) drawn.
    static std::vector<int> Lines(const CRecordingSurface& s, bool rows) {
        std::vector<int> at;
        for (const Primitive& p : s.Log()) {
            const bool horizontal = p.points[0].y == p.points[1].y;
            if (horizontal == rows) at.push_back(rows ? p.points[0].y : p.points[0].x);
        }
        return at;
    }
    // The lines step evenly across the whole window, from within a spacing
    // of its near edge to on or past its far edge.
    static void ExpectCovers(std::vector<int> at, int far, double spacing) {
        ASSERT_GE(at.size(), 2u);
        std::sort(at.begin(), at.end());
        EXPECT_GT(at.front(), -spacing - 1);
        EXPECT_LT(at.front(), spacing + 1);
        EXPECT_GE(at.back(), far);
        EXPECT_LT(at.back(), far + spacing + 1);
        for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], spacing, 1.0);
    }
};

TEST_F(GridTest, DrawnOnlyWhenSwitchedOnAndAtLeastFivePixelsApart) {
    struct Case {
        uint8_t shown;
        int16_t pitch;
        double rate;
        int result;
    } cases[] = {{1, 1, 4.0, 0}, {1, 1, 5.0, 1}, {0, 10, 1.0, 0}, {1, 0, 5.0, 0}, {1, 10, 1.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pitch << " mm at " << c.rate);
        CZemInfo::_tbl->head.drawing.grid_shown = c.shown;
        CZemInfo::_tbl->head.drawing.grid_x = CZemInfo::_tbl->head.drawing.grid_y = c.pitch;
        SetRates(c.rate);
        CRecordingSurface on(800, 600);
        EXPECT_EQ(Grid(&on), c.result);
        if (c.result == 0) {
            EXPECT_TRUE(on.Log().empty());
            continue;
        }
        for (const Primitive& p : on.Log()) EXPECT_EQ(p.colour, CDraw::grd_pen.colour);
        ExpectCovers(Lines(on, true), 600, c.pitch * c.rate);
        ExpectCovers(Lines(on, false), 800, c.pitch * c.rate);
    }
}

TEST_F(GridTest, AGroupWithSwappedAxesEndsAndCoversTheWindow) {
    CZemInfo::_tbl->group[0].flags = 0x11;
    CZemInfo::_tbl->head.drawing.grid_x = 10;
    CZemInfo::_tbl->head.drawing.grid_y = 20;
    SetRates(1.0);
    CRecordingSurface on(800, 600);
    ASSERT_EQ(Grid(&on), 1);
    // Base x runs down the window: rows come every x pitch, columns every y pitch.
    ExpectCovers(Lines(on, true), 600, 10);
    ExpectCovers(Lines(on, false), 800, 20);
}

// ------------------------------------------------------------------ border

TEST_F(ViewTest, TheBorderIsPlacedByTheGroupOfTheLargestRate) {
    CZemInfo::_tbl->head.groups = 3;
    const double rates[3] = {2.0, 3.5, 3.5};
    for (int g = 0; g < 3; ++g) CZemInfo::xRate[g] = CZemInfo::yRate[g] = rates[g];
    listcommon::testing::SetGroupScales(2, 2.0, 2.0);
    CRecordingSurface on(800, 600);
    CDC dc(&on);
    ASSERT_EQ(view.DrawBorder(&dc), 1);
    ASSERT_EQ(on.Log().size(), 4u);
    // The right side, 420 mm from the left, about the window centre at 3.5.
    const Primitive& right = on.Log()[0];
    EXPECT_EQ(right.colour, CDraw::pen2[CDraw::kBlackStock].colour);
    EXPECT_EQ(right.points[0].x, 400 + static_cast<int>(210 * 3.5));
    EXPECT_EQ(right.points[0].y, static_cast<int>(300 - 148.5 * 3.5));
    EXPECT_EQ(right.points[1].y, static_cast<int>(300 + 148.5 * 3.5));

    CZemInfo::_tbl->head.drawing.paper[0] = '\0';
    on.Clear();
    EXPECT_EQ(view.DrawBorder(&dc), 0);
    EXPECT_TRUE(on.Log().empty());
}

// ------------------------------------------------------------------ the picture

TEST_F(PaintTest, TheWholePictureOnTheRasterSurface) {
    CRasterSurface raster(800, 600);
    SetWindowSurface(kViewWindow, &raster);
    CZemInfo::_tbl->head.drawing.grid_shown = 1;
    CZemInfo::_tbl->head.drawing.grid_x = CZemInfo::_tbl->head.drawing.grid_y = 10;
    SetRates(1.5);
    // The paper centred in the window, as a fitted view has it.
    view.set_bmv();
    CZemInfo::Move = MV_DSP{-CZemInfo::f_dsp.x, -CZemInfo::f_dsp.y};

    std::vector<LINE> lines;
    for (int k = 0; k < 10; ++k) lines.push_back(Line(0, 1, kRed, -10.0 * k - 53));
    lines.push_back(Line(0, 1, kWhite, 33));  // white on white shows black
    AddLines(lines);
    S_WORD word = zemfile_test::Word("Korvo", 150, 20);
    word.header.layer = 1;
    word.header.colour = 0x00AA00;
    word.c1 = {150, 40};
    word.c2 = {250, 40};
    word.c3 = {250, 20};
    word.c4 = {150, 20};
    word.height = word.width = 20;
    AddWords({word});
    ASSERT_EQ(CMeasureList().MakeMeasure(DimensionWithHeads(1, 0xAA0000).get()), 1);
    ASSERT_EQ(view.RenewList(0, 0), 1);

    const std::string png = listcommon::testing::TestFolder("viewset") + "/picture.png";
    ASSERT_TRUE(raster.SavePng(png));
    // At rate 1.5 about the window centre: base (x, y) shows at
    // (400 + (x + 210 - 400) * 1.5 + ..., ...); read the pixels back instead.
    auto shown = [](double x, double y) {
        CZemInfo zem;
        PTDT p{};
        p.x = x;
        p.y = y;
        PTDT out = p;
        zem.BasToDspPoint(&p, &out);
        return POINT{static_cast<LONG>(out.x), static_cast<LONG>(out.y)};
    };
    // Within a pixel of where the conversion puts them.
    auto near = [&](POINT at, COLORREF colour) {
        for (LONG dy = -1; dy <= 1; ++dy) {
            if (raster.GetPixel(at.x, at.y + dy) == colour) return true;
        }
        return false;
    };
    EXPECT_TRUE(near(shown(50, -53), static_cast<COLORREF>(kRed)));
    EXPECT_TRUE(near(shown(50, 33), 0u));
    int arrowPixels = 0;
    const POINT tip = shown(0, -110);
    for (int dx = 0; dx < 8; ++dx) arrowPixels += raster.GetPixel(tip.x + dx, tip.y) == 0xAA0000 ? 1 : 0;
    EXPECT_GT(arrowPixels, 2);
    int textPixels = 0;
    const POINT a = shown(150, 40);
    const POINT b = shown(250, 20);
    for (LONG y = a.y; y <= b.y; ++y) {
        for (LONG x = a.x; x <= b.x; ++x) textPixels += raster.GetPixel(x, y) == 0x00AA00 ? 1 : 0;
    }
    EXPECT_GT(textPixels, 50);
    int gridPixels = 0;
    for (int x = 0; x < 800; ++x) gridPixels += raster.GetPixel(x, 3) == CDraw::grd_pen.colour ? 1 : 0;
    EXPECT_GT(gridPixels, 40);
    SetWindowSurface(kViewWindow, nullptr);
}

// Lines within a pixel, painted by a view change, leave the pixels that
// painting each displayed line by itself leaves: ends in one pixel, across
// a column, a row and a corner, on the halves, at the window's corners,
// dashed, and a line two pixels long among them; on one, two and four
// threads.
TEST_F(PaintTest, LinesWithinAPixelLeaveThePixelsEachLinePaintedAloneLeaves) {
    CZemInfo::_tbl->head.drawing.paper[0] = '\0';
    struct Case {
        double x1, y1, x2, y2;  // window coordinates at rate 1
        int kind;
    };
    const Case cases[] = {
        {100.1, 50.1, 100.3, 50.3, 0},   {100.4, 60.2, 100.6, 60.2, 0},
        {100.2, 70.4, 100.2, 70.6, 0},   {100.4, 80.4, 100.6, 80.6, 0},
        {100.5, 90.5, 100.5, 90.7, 0},   {99.5, 95.5, 100.49, 96.49, 0},
        {120.0, 50.0, 120.0, 50.0, 0},   {130.2, 50.2, 132.2, 50.2, 0},
        {0.1, 0.1, 0.4, 0.2, 0},         {-0.2, -0.2, 0.2, 0.2, 0},
        {799.6, 599.6, 799.7, 599.9, 0}, {140.4, 50.4, 140.6, 50.6, 2},
        {150.1, 50.1, 150.2, 50.2, 2},
    };
    std::vector<LINE> lines;
    for (const Case& c : cases) {
        LINE l = MakeLine(0, c.x1 - 210.0, 148.5 - c.y1, c.x2 - 210.0, 148.5 - c.y2);
        l.header.layer = 1;
        l.header.colour = kRed;
        l.header.line_kind = static_cast<uint8_t>(c.kind);
        lines.push_back(l);
    }
    AddLines(lines);
    SetRates(1.0);
    // At least the lines across pixels and the long one show.
    ExpectAViewChangePaintsWhatEachAlonePaints(
        [this](CDraw& draw) {
            LINE l;
            for (long i = 0; view.GetLine(i, &l) == 1; ++i) draw.Line(&l);
        },
        4);
}

// Texts painted by a view change, whose conversion noted which of them may
// leave a mark, leave the pixels that painting each displayed text by
// itself leaves: readable ones lying, standing and turned, ones under half
// a pixel high, standing ones with cells under half a pixel, specks with
// and without a frame, an empty one; on one, two and four threads.
TEST_F(PaintTest, TextsOfAViewChangeLeaveThePixelsEachTextPaintedAloneLeaves) {
    CZemInfo::_tbl->head.drawing.paper[0] = '\0';
    struct Case {
        const char* text;
        DPT c1, c2, c3, c4;  // window coordinates at rate 1
        uint8_t flags;
    };
    const Case cases[] = {
        {"AB", {100, 50}, {200, 50}, {200, 70}, {100, 70}, 0},
        {"AB", {300, 50}, {300, 150}, {280, 150}, {280, 50}, kTextVertical},
        {"AB", {100, 100}, {170, 170}, {156, 184}, {86, 114}, 0},
        {"AB", {100, 200}, {200, 200}, {200, 200.4}, {100, 200.4}, 0},
        {"AB", {100, 210}, {200, 210}, {200, 210.5}, {100, 210.5}, 0},
        {"ABCDEFGHIJKLMNOPQRST", {400, 50}, {400, 55}, {380, 55}, {380, 50}, kTextVertical},
        {"A", {100, 300}, {100.2, 300}, {100.2, 300.2}, {100, 300.2}, 0},
        {"A", {110, 300}, {110.2, 300}, {110.2, 300.2}, {110, 300.2}, kTextFrame},
        {"", {100, 400}, {200, 400}, {200, 420}, {100, 420}, 0},
    };
    auto base = [](const DPT& p) { return DPT{p.x - 210.0, 148.5 - p.y}; };
    std::vector<S_WORD> words;
    for (const Case& c : cases) {
        S_WORD w{};
        w.header.layer = 1;
        w.header.colour = kRed;
        w.header.flags = c.flags;
        w.c1 = base(c.c1);
        w.c2 = base(c.c2);
        w.c3 = base(c.c3);
        w.c4 = base(c.c4);
        w.height = 20;
        w.width = 20;
        w.spacing = 0;
        std::snprintf(w.text, sizeof w.text, "%s", c.text);
        words.push_back(w);
    }
    AddWords(words);
    SetRates(1.0);
    // At least the readable texts show.
    ExpectAViewChangePaintsWhatEachAlonePaints(
        [this](CDraw& draw) {
            S_WORD w;
            for (long i = 0; view.GetWord(i, &w) == 1; ++i) draw.Word(&w);
        },
        50);
}

// Labels and balloons inside placed blocks have their filled heads painted
// by the block store, in the colour of the heads' first line.
TEST_F(PaintTest, HeadsOfLabelsAndBalloonsInsidePlacedBlocksAreFilled) {
    constexpr COLORREF kLabelHead = 0x0000AA;
    constexpr COLORREF kBalloonHead = 0x00AA00;
    auto head = [](double x, COLORREF colour) {
        ARROW a{};
        a.kind1 = a.kind2 = 6;
        a.dir1 = a.dir2 = 1;
        a.size = 5;
        a.tip1 = {x, -110};
        a.tip2 = {x + 60, -110};
        CMeasureList().MakeArrow(&a);
        for (int k = 0; k < a.line_count; ++k) {
            a.lines[k].header.layer = 1;
            a.lines[k].header.colour = static_cast<int32_t>(colour);
        }
        return a;
    };
    std::vector<LABEL> labels(1);
    std::vector<BALLOON> balloons(1);
    std::vector<OBJECT> objects(1);
    std::memset(labels.data(), 0, sizeof(LABEL));
    std::memset(balloons.data(), 0, sizeof(BALLOON));
    std::memset(objects.data(), 0, sizeof(OBJECT));
    labels[0].header.layer = 1;
    labels[0].arrow = head(0, kLabelHead);
    balloons[0].header.layer = 1;
    balloons[0].arrow = head(100, kBalloonHead);
    objects[0].counts.label_count = 1;
    objects[0].labels = labels.data();
    objects[0].counts.balloon_count = 1;
    objects[0].balloons = balloons.data();
    CObjectList::data = objects.data();
    CObjectList::No = 1;

    const int renewed = view.RenewList(0, 0);
    const auto paint = LastPaint();
    CObjectList::data = nullptr;
    CObjectList::No = 0;
    ASSERT_EQ(renewed, 1);
    EXPECT_GE(IndexOf(paint, FilledWith(kLabelHead)), 0);
    EXPECT_GE(IndexOf(paint, FilledWith(kBalloonHead)), 0);
}

}  // namespace
}  // namespace viewset_test
