// Repaint of an inactive window from its compact copy, on the recording
// surface: what it paints is what the painter paints of the copy's figures
// under that window's own view, and the live view comes back afterwards.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include "compact_fixture.h"
#include "draw/draw.h"
#include "listcommon/test_drawing.h"
#include "listcommon/window_surface.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"
#include "golden_image.h"

namespace compactset_test {
namespace inactive_redraw_test {
namespace {

using Primitive = CRecordingSurface::Primitive;

struct BorderPainter : CDisplayList {
    using CDisplayList::DrawBorder;
};

// A view state as a window record keeps it; the same values for every
// group but the origin, which moves with the group number.
struct View {
    double rate;
    double scale;
    double angle;
    int32_t paper_width;
    int32_t paper_height;
    MV_DSP move;
    RECT wnd_rect;
};

constexpr View kHouseView{2.0, 2.0, 0.25, 594, 420, MV_DSP{12, -8}, RECT{0, 0, 500, 400}};
constexpr View kBarnView{1.0, 1.0, 0.0, 420, 297, MV_DSP{0, 0}, RECT{0, 0, 800, 600}};
constexpr int kHouseGroups = 3;
constexpr int kLiveGroups = 2;

void StoreView(BMDI_WND& record, const View& v, int groups) {
    record.groups = groups;
    for (int g = 0; g < groups; ++g) {
        record.x_rate[g] = v.rate;
        record.y_rate[g] = v.rate;
        record.scale_x[g] = v.scale;
        record.scale_y[g] = v.scale;
        record.angle[g] = v.angle;
        record.group_flags[g] = 0x01;
        record.origin[g] = DPT{10.0 * g, -5.0 * g};
    }
    record.paper_width = v.paper_width;
    record.paper_height = v.paper_height;
    record.move = v.move;
    record.f_dsp = F_DSP{};
    record.wnd_rect = v.wnd_rect;
}

// Makes `v` the drawing state for `groups` groups, as the live view is
// when a window of `width` x `height` pixels shows it.
void UseView(const View& v, int groups, int width, int height) {
    _TABLE* table = CZemInfo::_tbl;
    table->head.groups = static_cast<int16_t>(groups);
    for (int g = 0; g < groups; ++g) {
        CZemInfo::xRate[g] = v.rate;
        CZemInfo::yRate[g] = v.rate;
        GROUP_REC& group = table->group[g];
        group.scale_x = v.scale;
        group.scale_y = v.scale;
        group.angle = v.angle;
        group.flags = 0x01;
        group.origin_x = 10.0 * g;
        group.origin_y = -5.0 * g;
    }
    table->head.drawing.paper_width = v.paper_width;
    table->head.drawing.paper_height = v.paper_height;
    CZemInfo::Move = v.move;
    CZemInfo::f_dsp = F_DSP{};
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::f_dsp.x = (width - v.paper_width) / 2.0;
    CZemInfo::f_dsp.y = (height - v.paper_height) / 2.0;
    CZemInfo::WndRect = RECT{0, 0, width, height};
}

// The figures of the inactive drawing, in base coordinates with values a
// float holds exactly.
struct Figures {
    std::vector<S_WORD> words;
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
};

template <class Fig>
Fig InGroup(Fig f, int group, int layer, int32_t colour) {
    f.header.group = static_cast<int16_t>(group);
    f.header.layer = static_cast<int16_t>(layer);
    f.header.colour = colour;
    return f;
}

Figures HouseFigures() {
    Figures f;
    S_WORD word{};
    word.c1 = {0, 6};
    word.c2 = {18, 6};
    word.c3 = {18, 0};
    word.c4 = {0, 0};
    word.height = 6;
    word.width = 6;
    std::strcpy(word.text, "ABC");
    f.words.push_back(InGroup(word, 1, 1, 0x0000FF));
    PTDT point{};
    point.x = 40.5;
    point.y = 12.25;
    point.size = 2;
    point.header.line_kind = kPointCircle;
    f.points.push_back(InGroup(point, 0, 1, 0x00FF00));
    f.lines.push_back(InGroup(listcommon::testing::MakeLine(0, -50, -25, 75.5, 30), 1, 1, 0xFFFFFF));
    f.lines.push_back(InGroup(listcommon::testing::MakeLine(0, 0, 0, 10, 10), 0, 2, 0x00FF00));
    CIRL circle{};
    circle.x = 20;
    circle.y = -30;
    circle.radius = 15.5;
    f.circles.push_back(InGroup(circle, 2, 1, 0xFF0000));
    DAEN ellipse{};
    ellipse.x = -60;
    ellipse.y = 40;
    ellipse.axis_x = 30;
    ellipse.axis_y = 12;
    ellipse.tilt = 0.5;
    f.ellipses.push_back(InGroup(ellipse, 0, 1, 0x808080));
    return f;
}

constexpr int kHouseWidth = 640;
constexpr int kHouseHeight = 480;

// Two open drawings: the house (record 1) is inactive with a compact copy
// and a view of its own; the barn (record 2) is live. Their windows draw on
// recording surfaces.
class InactiveRedrawTest : public CompactTest {
protected:
    void SetUp() override {
        CompactTest::SetUp();
        std::strcpy(CZemInfo::_tbl->head.drawing.paper, "A3");
        CDraw::BkColor = 0xFFFFFF;
        CDraw::AgColor = 0;
        house = OpenWindow("C:\\plans\\house");
        barn = OpenWindow("C:\\plans\\barn");
        BMDI& mdi = CZemInfo::b_mdi;
        StoreView(mdi.wnd[house], kHouseView, kHouseGroups);
        StoreView(mdi.wnd[barn], kBarnView, kLiveGroups);
        StoreView(mdi.wnd[0], kBarnView, kLiveGroups);
        SetWindowSurface(Window(house), &house_surface);
        listcommon::testing::BindDrawingWindow(Window(barn), &barn_surface);
        UseView(kBarnView, kLiveGroups, 800, 600);
    }
    void TearDown() override {
        SetWindowSurface(Window(house), nullptr);
        listcommon::testing::BindDrawingWindow(Window(barn), nullptr);
        CZemInfo::_tbl->head.drawing.paper[0] = '\0';
        CompactTest::TearDown();
    }

    static HWND Window(int record) { return CZemInfo::b_mdi.wnd[record].window; }

    // The house's compact copy of `figures`, made while layer 2 is not
    // editable, so the figures on it are not drawn.
    void WriteHouseCopy(const Figures& figures) {
        CZemInfo::_tbl->layer[2].state = 2;
        CZemInfo::_tbl->head.groups = kHouseGroups;
        CCompactList store(BufferOf(house));
        A::UseSwapName(store, CZemInfo::b_mdi.wnd[house]);
        std::memset(&CCompactList::data, 0, sizeof CCompactList::data);
        WriteCopy(store, Compacted<CMPFT>(store, figures.words));
        WriteCopy(store, Compacted<CMPPT>(store, figures.points));
        WriteCopy(store, Compacted<CMPLN>(store, figures.lines));
        WriteCopy(store, Compacted<CMPCL>(store, figures.circles));
        WriteCopy(store, Compacted<CMPDN>(store, figures.ellipses));
        std::memcpy(CZemInfo::b_mdi.wnd[house].compact_header, &CCompactList::data,
                    sizeof CZemInfo::b_mdi.wnd[house].compact_header);
        std::memset(&CCompactList::data, 0, sizeof CCompactList::data);
        CZemInfo::_tbl->layer[2].state = kStateEditable;
        CZemInfo::_tbl->head.groups = kLiveGroups;
    }

    template <class Rec, class Fig>
    static std::vector<Rec> Compacted(CCompactList& store, const std::vector<Fig>& figures) {
        std::vector<Rec> out(figures.size());
        for (size_t i = 0; i < figures.size(); ++i) A::Compact(store, &figures[i], &out[i]);
        return out;
    }

    // What the repaint must show: the border, then the drawn figures in the
    // order texts, points, lines, circles, ellipses, painted under the
    // house's view in a window of the house's size, a background colour
    // shown in the accent colour.
    std::vector<Primitive> ExpectedHousePaint(const Figures& figures) {
        CRecordingSurface expected(kHouseWidth, kHouseHeight);
        CDC dc(&expected);
        UseView(kHouseView, kHouseGroups, kHouseWidth, kHouseHeight);
        BorderPainter().DrawBorder(&dc);
        CDraw draw(&dc);
        CZemInfo zem;
        // Each figure converted, a background colour shown in the accent
        // colour, and painted; figures on layer 2 were compacted as not
        // drawn.
        const auto paint = [&](const auto& figures, auto convert, auto paint_one) {
            for (const auto& f : figures) {
                if (f.header.layer == 2) continue;
                auto d = f;
                convert(&f, &d);
                if (static_cast<COLORREF>(d.header.colour) == CDraw::BkColor) {
                    d.header.colour = static_cast<int32_t>(CDraw::AgColor);
                }
                paint_one(&d);
            }
        };
        paint(figures.words, [&](const S_WORD* f, S_WORD* d) { zem.BasToDspWord(f, d); },
              [&](const S_WORD* d) { draw.Word(d); });
        paint(figures.points, [&](const PTDT* f, PTDT* d) { zem.BasToDspPoint(f, d); },
              [&](const PTDT* d) { draw.Point(d); });
        paint(figures.lines, [&](const LINE* f, LINE* d) { zem.BasToDspLine(f, d); },
              [&](const LINE* d) { draw.Line(d); });
        paint(figures.circles, [&](const CIRL* f, CIRL* d) { zem.BasToDspCircle(f, d); },
              [&](const CIRL* d) { draw.Circle(d); });
        paint(figures.ellipses, [&](const DAEN* f, DAEN* d) { zem.BasToDspEllipse(f, d); },
              [&](const DAEN* d) { draw.Ellipse(d); });
        UseView(kBarnView, kLiveGroups, 800, 600);
        return expected.Log();
    }

    int Repaint() {
        CCompactList store(BufferOf(house));
        CClientDC dc(Window(house));
        return store.Redraw(&dc);
    }

    static void ExpectSamePaint(const std::vector<Primitive>& got,
                                const std::vector<Primitive>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == want[i]) << "primitive " << i;
    }

    // The live drawing's view as the barn's record and its window give it.
    static void ExpectLiveViewBack() {
        const _TABLE* table = CZemInfo::_tbl;
        EXPECT_EQ(+table->head.groups, kLiveGroups);
        for (int g = 0; g < kLiveGroups; ++g) {
            EXPECT_EQ(CZemInfo::xRate[g], kBarnView.rate);
            EXPECT_EQ(CZemInfo::yRate[g], kBarnView.rate);
            EXPECT_EQ(+table->group[g].scale_x, kBarnView.scale);
            EXPECT_EQ(+table->group[g].angle, kBarnView.angle);
            EXPECT_EQ(+table->group[g].origin_x, 10.0 * g);
        }
        EXPECT_EQ(+table->head.drawing.paper_width, kBarnView.paper_width);
        EXPECT_EQ(+table->head.drawing.paper_height, kBarnView.paper_height);
        EXPECT_EQ(CZemInfo::Move.x, kBarnView.move.x);
        EXPECT_EQ(+CZemInfo::f_dsp.x, (800 - kBarnView.paper_width) / 2.0);
        EXPECT_EQ(+CZemInfo::f_dsp.y, (600 - kBarnView.paper_height) / 2.0);
        EXPECT_EQ(CZemInfo::WndRect.right, kBarnView.wnd_rect.right);
        EXPECT_EQ(+table->head.drawing.window, +CZemInfo::b_mdi.wnd[2].window);
    }

    int house = 0;
    int barn = 0;
    CRecordingSurface house_surface{kHouseWidth, kHouseHeight};
    CRecordingSurface barn_surface{800, 600};
};

TEST_F(InactiveRedrawTest, PaintsTheCopyUnderItsOwnViewAndPutsTheLiveViewBack) {
    const Figures figures = HouseFigures();
    WriteHouseCopy(figures);
    const std::vector<Primitive> want = ExpectedHousePaint(figures);
    ASSERT_EQ(Repaint(), 1);
    ExpectSamePaint(house_surface.Log(), want);
    EXPECT_TRUE(barn_surface.Log().empty());
    ExpectLiveViewBack();
    // The window was resized while inactive: its record keeps the new size.
    const RECT kept = CZemInfo::b_mdi.wnd[house].wnd_rect;
    EXPECT_EQ(kept.right, kHouseWidth);
    EXPECT_EQ(kept.bottom, kHouseHeight);
}

TEST_F(InactiveRedrawTest, ADrawingWithoutFiguresShowsOnlyItsPaperBorder) {
    WriteHouseCopy(Figures{});
    ASSERT_EQ(Repaint(), 1);
    ExpectSamePaint(house_surface.Log(), ExpectedHousePaint(Figures{}));
    EXPECT_EQ(house_surface.Log().size(), 4u);
}

TEST_F(InactiveRedrawTest, AWindowWithoutARecordOrADcWithoutAWindowPaintsNothing) {
    WriteHouseCopy(HouseFigures());
    const HWND stranger = 0x7c99;
    CRecordingSurface surface(300, 200);
    SetWindowSurface(stranger, &surface);
    CCompactList store(BufferOf(house));
    CClientDC dc(stranger);
    EXPECT_EQ(store.Redraw(&dc), 0);
    CDC plain(&surface);
    EXPECT_EQ(store.Redraw(&plain), 0);
    SetWindowSurface(stranger, nullptr);
    EXPECT_TRUE(surface.Log().empty());
    ExpectLiveViewBack();
}

TEST_F(InactiveRedrawTest, ManyLinesComeFromTheSpillFileAndAnUnreadablePageDrawsNoneOfThem) {
    Figures figures;
    for (int i = 0; i < 1001; ++i) {
        figures.lines.push_back(
            InGroup(listcommon::testing::MakeLine(0, i * 0.25, 0, i * 0.25, 50), 0, 1, 0x000080));
    }
    WriteHouseCopy(figures);
    ASSERT_EQ(Repaint(), 1);
    ExpectSamePaint(house_surface.Log(), ExpectedHousePaint(figures));
    EXPECT_EQ(CCompactList::CopyFailed(), 0);

    std::filesystem::remove(SpillPath(house, ".cmpln"));
    house_surface.Clear();
    ASSERT_EQ(Repaint(), 1);
    EXPECT_EQ(house_surface.Log().size(), 4u);  // the border alone
    EXPECT_EQ(CCompactList::CopyFailed(), 1);
    ExpectLiveViewBack();
}

// The house on the raster surface, against its golden image
// (tests/golden/README.md tells how to make it anew).
TEST_F(InactiveRedrawTest, AnInactiveDrawingMatchesItsGoldenImage) {
    Figures figures = HouseFigures();
    figures.words.clear();  // glyphs differ from font to font
    WriteHouseCopy(figures);
    CRasterSurface raster(kHouseWidth, kHouseHeight);
    SetWindowSurface(Window(house), &raster);
    ASSERT_EQ(Repaint(), 1);
    SetWindowSurface(Window(house), &house_surface);

    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(raster.Image(), QStringLiteral(KORVO_COMPACTSET_GOLDEN_DIR "/inactive_window.png")));
}

}  // namespace
}  // namespace inactive_redraw_test
}  // namespace compactset_test
