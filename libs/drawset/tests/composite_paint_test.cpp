// Painting the work buffer's composite objects: the order of the kinds, the
// colour rule (own colours with the accent, one colour, the background
// colour that erases), what block 2 shows beyond block 1, and the drag
// image, on the recording surface and pixel by pixel on the raster surface.
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <string>

#include "composite_scene.h"
#include "listcommon/window_surface.h"
#include "platform/raster_surface.h"
#include "golden_image.h"

namespace composite_paint_test {

using composite_scene::CompositeTest;
using composite_scene::KindColour;
using composite_scene::PaintedKinds;
using composite_scene::Ring;

namespace {

using Primitive = CRecordingSurface::Primitive;
using PrimitiveKind = CRecordingSurface::Kind;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kOneColour = RGB(1, 2, 3);

enum class Block { kOne, kTwo };

const char* NameOf(Block b) { return b == Block::kOne ? "block 1" : "block 2"; }

int Paint(CDrawData& painter, Block b, CDC* dc, long colour) {
    return b == Block::kOne ? painter.PrtObjList1(dc, colour) : painter.PrtObjList2(dc, colour);
}

// The colour a primitive shows: the fill of a filled polygon, else its pen
// or text colour.
COLORREF Shown(const Primitive& p) {
    return p.kind == PrimitiveKind::Polygon && p.filled ? p.fill : p.colour;
}

long CountOf(const std::vector<Primitive>& log, const std::function<bool(const Primitive&)>& match) {
    return static_cast<long>(std::count_if(log.begin(), log.end(), match));
}

int PixelsNotOf(const CRasterSurface& s, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) n += s.GetPixel(x, y) != colour;
    return n;
}

using korvo_testing::DifferingPixels;

// Stripes of many colours, so that an inverted pixel never looks like its
// neighbour.
void PaintStripes(CRasterSurface& s) {
    GdiState copy;
    const COLORREF colours[] = {kWhite, RGB(10, 120, 200), RGB(250, 200, 0), kBlack, RGB(90, 200, 90)};
    for (int x = 0, i = 0; x < s.Width(); x += 5, ++i) s.FillRect(RECT{x, 0, x + 5, s.Height()}, colours[i % 5], copy);
}

std::string KindName(int kind) { return "kind " + std::to_string(kind); }

class CompositePaintTest : public CompositeTest {
protected:
    std::vector<Primitive> Painted(Block b, long colour) {
        CRecordingSurface surface(kWidth, kHeight);
        CDC dc(&surface);
        EXPECT_EQ(Paint(painter, b, &dc, colour), 1);
        return surface.Log();
    }
    std::vector<Primitive> Dragged() {
        CRecordingSurface surface(kWidth, kHeight);
        CDC dc(&surface);
        dc.SetROP2(R2_NOT);
        EXPECT_EQ(DrawDataAccess::DragObjList(painter, &dc), 1);
        return surface.Log();
    }
};

// Each kind's object is in a colour of its own, so the first appearance of
// each colour tells the order in which the kinds were painted; the bitmap
// shows as its image.
TEST_F(CompositePaintTest, KindsArePaintedInTheirFixedOrder) {
    Use();
    for (Block b : {Block::kOne, Block::kTwo}) {
        SCOPED_TRACE(NameOf(b));
        const std::vector<Primitive> log = Painted(b, -1);
        std::vector<int> seen;
        long bitmapAt = -1;
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i].kind == PrimitiveKind::Bitmap && bitmapAt < 0) {
                bitmapAt = static_cast<long>(i);
                seen.push_back(kObjBitmap);
            }
            for (int kind : PaintedKinds()) {
                if (Shown(log[i]) == KindColour(kind) && std::find(seen.begin(), seen.end(), kind) == seen.end())
                    seen.push_back(kind);
            }
        }
        EXPECT_EQ(seen, PaintedKinds());
    }
}

// Painted in their own colours, then in the background colour, every kind
// leaves the window as it was, on white and on black: bitmaps go under a
// filled polygon, filled hatchings under their polygon, and a road's centre
// line and station labels, which carry colours of their own, go with it.
TEST_F(CompositePaintTest, PaintingInTheBackgroundColourErasesEveryKind) {
    for (COLORREF background : {kWhite, kBlack}) {
        CDraw::BkColor = background;
        CDraw::AgColor = background == kWhite ? kBlack : kWhite;
        for (Block b : {Block::kOne, Block::kTwo}) {
            for (int kind : PaintedKinds()) {
                SCOPED_TRACE(KindName(kind) + " in " + NameOf(b) + (background == kWhite ? " on white" : " on black"));
                Use(kind);
                CRasterSurface surface(kWidth, kHeight, background);
                CDC dc(&surface);
                Paint(painter, b, &dc, -1);
                EXPECT_GT(PixelsNotOf(surface, background), 0) << "nothing was drawn";
                Paint(painter, b, &dc, static_cast<long>(CDraw::BkColor));
                EXPECT_EQ(PixelsNotOf(surface, background), 0);
            }
        }
    }
}

// With one colour, every figure takes it; the bitmap's outline and a
// fitting's lines on a negative layer stay in the background colour, and
// the bitmap's image is painted as it is.
TEST_F(CompositePaintTest, OneColourTakesEveryFigureButTheBackgroundParts) {
    scene.fitting.lines[1].header.layer = -1;
    struct Case {
        int kind;
        long background;  // primitives left in the background colour
        long images;
    };
    const Case cases[] = {{kObjBitmap, 4, 1}, {kObjArcObj, 1, 0}, {kObjRoad, 0, 0}, {kObjLabel, 0, 0},
                          {kObjObject, 0, 0}, {kObjSection, 0, 0}, {kObjHatch, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(KindName(c.kind));
        Use(c.kind);
        const std::vector<Primitive> log = Painted(Block::kOne, static_cast<long>(kOneColour));
        EXPECT_EQ(CountOf(log, [](const Primitive& p) { return p.kind == PrimitiveKind::Bitmap; }), c.images);
        EXPECT_EQ(CountOf(log, [](const Primitive& p) { return Shown(p) == CDraw::BkColor; }), c.background);
        EXPECT_EQ(CountOf(log,
                          [](const Primitive& p) {
                              return p.kind != PrimitiveKind::Bitmap && Shown(p) != CDraw::BkColor &&
                                     Shown(p) != kOneColour;
                          }),
                  0);
    }
}

// With -1 a figure of the background colour shows in the accent colour, but
// a filled hatching keeps its first point's colour, and a label's parts
// follow the label's own colour alone.
TEST_F(CompositePaintTest, OwnColoursShowTheBackgroundColourInTheAccent) {
    const int32_t bk = static_cast<int32_t>(CDraw::BkColor);
    const COLORREF ink = KindColour(kObjLabel);
    scene.wall.lines[0].header.colour = bk;
    scene.fillPoints[0].header.colour = bk;

    Use(kObjWall);
    std::vector<Primitive> log = Painted(Block::kOne, -1);
    EXPECT_EQ(CountOf(log, [](const Primitive& p) { return p.colour == CDraw::AgColor; }), 1);
    EXPECT_EQ(CountOf(log, [](const Primitive& p) { return p.colour == CDraw::BkColor; }), 0);

    Use(kObjHatch);
    log = Painted(Block::kOne, -1);
    EXPECT_EQ(CountOf(log, [](const Primitive& p) { return p.kind == PrimitiveKind::Polygon && p.fill == CDraw::BkColor; }),
              1);

    Use(kObjLabel);
    auto text = [](const Primitive& p) { return p.kind == PrimitiveKind::Text; };
    scene.label.text.header.colour = bk;
    log = Painted(Block::kOne, -1);
    EXPECT_GT(CountOf(log, text), 0);
    EXPECT_EQ(CountOf(log, [](const Primitive& p) { return p.kind == PrimitiveKind::Text && p.colour == CDraw::BkColor; }),
              CountOf(log, text))
        << "a label of its own colour keeps a text of the background colour";
    scene.label.header.colour = bk;
    scene.label.text.header.colour = static_cast<int32_t>(ink);
    log = Painted(Block::kOne, -1);
    EXPECT_EQ(CountOf(log, [ink](const Primitive& p) { return Shown(p) == ink; }), 0)
        << "a label of the background colour shows every part in the accent colour";
    EXPECT_EQ(CountOf(log, [](const Primitive& p) { return p.kind == PrimitiveKind::Text && p.colour == CDraw::AgColor; }),
              CountOf(log, text));
}

// Block 2 frames its texts in the background colour (four lines each),
// block 1 never does; a section frames its table's texts and those of its
// data columns in use, not its first texts.
TEST_F(CompositePaintTest, Block2FramesItsTexts) {
    struct Case {
        int kind;
        long frames;
    };
    const Case cases[] = {{kObjStreet, 1}, {kObjSign, 1},  {kObjMeasure, 1}, {kObjLabel, 1}, {kObjBalloon, 1},
                          {kObjSurvey, 1}, {kObjFrame, 1}, {kObjRebarDim, 1}, {kObjRebarMark, 1}, {kObjRoad, 1},
                          {kObjSection, 2}, {kObjMtext, 1},
                          // a block's text, label, balloon and dimension
                          {kObjObject, 4}};
    auto background = [](const Primitive& p) { return p.kind == PrimitiveKind::Polyline && p.colour == CDraw::BkColor; };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindName(c.kind));
        Use(c.kind);
        EXPECT_EQ(CountOf(Painted(Block::kOne, -1), background), 0);
        EXPECT_EQ(CountOf(Painted(Block::kTwo, -1), background), 4 * c.frames);
    }
}

// Block 2 shows walls, openings and pillars by their guide frames: none
// for a negative circle count, only the arcs of a round pillar's slots.
TEST_F(CompositePaintTest, Block2ShowsGuideFrames) {
    Use(kObjWall);
    EXPECT_EQ(Painted(Block::kOne, -1).size(), 2u);
    EXPECT_EQ(Painted(Block::kTwo, -1).size(), 8u);
    EXPECT_EQ(Dragged().size(), 8u);
    scene.wall.circle_count = -1;
    EXPECT_EQ(Painted(Block::kTwo, -1).size(), 0u);
    EXPECT_EQ(Dragged().size(), 0u);

    Use(kObjPillar);
    scene.pillar.circle_count = 1;
    for (PILLAR_SIDE& slot : scene.pillar.outline) {
        std::memset(&slot, 0, sizeof slot);
        ARC_SIDE round{};
        round.faces[0] = Ring(-85, 125, 5, KindColour(kObjPillar), 0, M_PI);
        round.faces[1] = Ring(-85, 125, 5, KindColour(kObjPillar), M_PI, 2 * M_PI);
        std::memcpy(&slot, &round, sizeof round);
    }
    for (const std::vector<Primitive>& log : {Painted(Block::kTwo, -1), Dragged()}) {
        EXPECT_EQ(log.size(), 4u);
        EXPECT_EQ(CountOf(log, [](const Primitive& p) { return p.kind == PrimitiveKind::Polyline; }), 0)
            << "a round pillar shows no lines";
    }
}

// Painting the drag image twice under R2_NOT leaves every pixel as it was.
TEST_F(CompositePaintTest, DragImageTwiceRestoresTheScreen) {
    for (int kind : PaintedKinds()) {
        SCOPED_TRACE(KindName(kind));
        Use(kind);
        CRasterSurface surface(kWidth, kHeight);
        PaintStripes(surface);
        const QImage before = surface.Image().copy();
        CDC dc(&surface);
        dc.SetROP2(R2_NOT);
        DrawDataAccess::DragObjList(painter, &dc);
        EXPECT_GT(DifferingPixels(surface.Image(), before), 0) << "nothing was drawn";
        DrawDataAccess::DragObjList(painter, &dc);
        EXPECT_EQ(DifferingPixels(surface.Image(), before), 0);
    }
}

// The drag image is a light outline: no text is written (but by the survey
// painter) and no image painted; a multi-line text is its frame, a bar its items, a road its
// station ticks and label frames, and a section shows every data column,
// in use or not.
TEST_F(CompositePaintTest, DragImageShowsOutlinesOnly) {
    Use();
    CWorkList::obj.num[kObjSurvey] = 0;
    const std::vector<Primitive> all = Dragged();
    EXPECT_EQ(CountOf(all, [](const Primitive& p) { return p.kind == PrimitiveKind::Text; }), 0);
    EXPECT_EQ(CountOf(all, [](const Primitive& p) { return p.kind == PrimitiveKind::Bitmap; }), 0);

    Use(kObjMtext);
    EXPECT_EQ(Dragged().size(), 4u);

    Use(kObjRebar);
    const size_t withItem = Dragged().size();
    EXPECT_GT(withItem, 0u);
    scene.bar.item_count = 0;
    EXPECT_EQ(Dragged().size(), 0u) << "the bar's own frame is not dragged";

    Use(kObjRoad);
    EXPECT_EQ(Dragged().size(), 5u) << "one tick and one label frame";
    scene.road.head.station_count = 0;
    EXPECT_EQ(Dragged().size(), 0u) << "the centre line is not dragged";

    Use(kObjSection);
    const size_t sectionShown = Painted(Block::kOne, -1).size();
    const size_t sectionDragged = Dragged().size();
    scene.section.blocks[1].used = 1;
    EXPECT_GT(Painted(Block::kOne, -1).size(), sectionShown);
    EXPECT_EQ(Dragged().size(), sectionDragged);
    EXPECT_EQ(sectionDragged, 4u + 4u * 4u) << "four lines, four text frames";
}

// Counts beyond a record's fixed slots (a damaged record) are walked no
// further than the slots: the record paints and drags exactly what the same
// record with its counts at the slots' capacity does, or nothing where the
// display conversion refuses it whole, and its counts are left as they were.
// Each record sits alone on the heap, so a read past it also stops the
// sanitized run.
template <class Count, size_t N, class Slot>
Count Capped(Count count, const Slot (&)[N]) {
    return static_cast<Count>(std::min<long long>(count, static_cast<long long>(N)));
}

TEST_F(CompositePaintTest, CountsBeyondTheSlotsStayInTheRecord) {
    struct Row {
        int kind;
        std::shared_ptr<void> damaged;
        std::shared_ptr<void> capped;
        std::function<std::vector<long long>(const void*)> counts;
    };
    auto measure = std::make_shared<MEASURE>(scene.measure);
    measure->line_count = measure->text_count = measure->point_count = measure->circle_count = 255;
    auto measureCapped = std::make_shared<MEASURE>(*measure);
    measureCapped->point_count = Capped(measure->point_count, measure->points);
    measureCapped->line_count = Capped(measure->line_count, measure->lines);
    measureCapped->circle_count = Capped(measure->circle_count, measure->circles);
    measureCapped->text_count = Capped(measure->text_count, measure->texts);

    auto grid = std::make_shared<STREET>(*scene.grid);
    grid->text_count = grid->point_count = 100000;
    auto gridCapped = std::make_shared<STREET>(*grid);
    gridCapped->text_count = Capped(grid->text_count, grid->texts);
    gridCapped->point_count = Capped(grid->point_count, grid->points);

    auto sign = std::make_shared<SIGN>(scene.sign);
    sign->counts.text_count = sign->counts.line_count = 1000;
    auto signCapped = std::make_shared<SIGN>(*sign);
    signCapped->counts.text_count = Capped(sign->counts.text_count, sign->texts);
    signCapped->counts.line_count = Capped(sign->counts.line_count, sign->lines);

    auto barMark = std::make_shared<RCBSIGN>(scene.barMark);
    barMark->text_count = 200;
    auto barMarkCapped = std::make_shared<RCBSIGN>(*barMark);
    barMarkCapped->text_count = Capped(barMark->text_count, barMark->texts);

    auto frame = std::make_shared<PAPER_FRAME>(*scene.frame);
    frame->text_count = frame->line_count = 5000;
    auto frameCapped = std::make_shared<PAPER_FRAME>(*frame);
    frameCapped->text_count = Capped(frame->text_count, frame->texts);
    frameCapped->line_count = Capped(frame->line_count, frame->lines);

    const Row rows[] = {
        {kObjMeasure, measure, measureCapped,
         [](const void* r) {
             const auto& m = *static_cast<const MEASURE*>(r);
             return std::vector<long long>{m.point_count, m.line_count, m.circle_count, m.text_count};
         }},
        {kObjStreet, grid, gridCapped,
         [](const void* r) {
             const auto& g = *static_cast<const STREET*>(r);
             return std::vector<long long>{g.point_count, g.line_count, g.circle_count, g.text_count};
         }},
        {kObjSign, sign, signCapped,
         [](const void* r) {
             const auto& g = *static_cast<const SIGN*>(r);
             return std::vector<long long>{g.counts.line_count, g.counts.circle_count, g.counts.text_count};
         }},
        {kObjRebarMark, barMark, barMarkCapped,
         [](const void* r) {
             const auto& g = *static_cast<const RCBSIGN*>(r);
             return std::vector<long long>{g.line_count, g.circle_count, g.text_count};
         }},
        {kObjFrame, frame, frameCapped,
         [](const void* r) {
             const auto& g = *static_cast<const PAPER_FRAME*>(r);
             return std::vector<long long>{g.line_count, g.text_count};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(KindName(row.kind));
        Use(row.kind);
        const std::vector<long long> before = row.counts(row.damaged.get());
        CWorkList::obj.blk1[row.kind] = CWorkList::obj.blk2[row.kind] = row.capped.get();
        const std::vector<Primitive> one = Painted(Block::kOne, -1);
        const std::vector<Primitive> two = Painted(Block::kTwo, -1);
        const std::vector<Primitive> drag = Dragged();
        ASSERT_FALSE(one.empty());
        CWorkList::obj.blk1[row.kind] = CWorkList::obj.blk2[row.kind] = row.damaged.get();
        const auto slotsOrNothing = [](const std::vector<Primitive>& damaged, const std::vector<Primitive>& capped) {
            return damaged.empty() || damaged == capped;
        };
        EXPECT_PRED2(slotsOrNothing, Painted(Block::kOne, -1), one);
        EXPECT_PRED2(slotsOrNothing, Painted(Block::kTwo, -1), two);
        EXPECT_PRED2(slotsOrNothing, Dragged(), drag);
        EXPECT_EQ(row.counts(row.damaged.get()), before);
    }
}

// The drag image of every kind (the survey, whose painter writes its
// names, left out so that fonts do not matter) on a white window, against
// tests/golden/composite_drag.png. Make it anew after an intended change of
// how figures are painted: run build/bin/drawset_tests
// --gtest_filter='CompositePaintTest.TheDragImage*' with
// KORVO_UPDATE_GOLDENS=1 and QT_QPA_PLATFORM=offscreen in the environment,
// and look at the image before committing it.
TEST_F(CompositePaintTest, TheDragImageMatchesItsGoldenImage) {
    Use();
    CWorkList::obj.num[kObjSurvey] = 0;
    CRasterSurface surface(kWidth, kHeight);
    CDC dc(&surface);
    dc.SetROP2(R2_NOT);
    DrawDataAccess::DragObjList(painter, &dc);

    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(surface.Image(), QStringLiteral(KORVO_DRAWSET_GOLDEN_DIR "/composite_drag.png")));
}

// Nothing in the buffer paints nothing; block insertions are never read.
TEST_F(CompositePaintTest, EmptyBufferPaintsNothing) {
    Use(kObjLink);
    CWorkList::obj.num[kObjLink] = 3;
    for (Block b : {Block::kOne, Block::kTwo}) {
        EXPECT_TRUE(Painted(b, -1).empty());
        EXPECT_TRUE(Painted(b, static_cast<long>(CDraw::BkColor)).empty());
    }
    EXPECT_TRUE(Dragged().empty());
}

// The forms without a device context paint on the drawing's view window.
TEST_F(CompositePaintTest, ColourFormsPaintOnTheViewWindow) {
    listcommon::testing::ScopedWindowSurface window(0x7d31, kWidth, kHeight);
    Use(kObjWall);
    EXPECT_EQ(painter.PrtObjList1(-1), 1);
    EXPECT_EQ(window.surface.Log().size(), 2u);
    EXPECT_EQ(painter.PrtObjList2(static_cast<long>(CDraw::BkColor)), 1);
    EXPECT_EQ(window.surface.Log().size(), 10u);
}

}  // namespace

}  // namespace composite_paint_test
