// A drawing with its display list and a view window on a recording surface,
// for the tests of the painter: the drawing and its builders are those of
// the drawing-file tests; the display list is mapped under a name per case.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "draw/draw.h"
#include "drawset/drawdata.h"
#include "listcommon/window_surface.h"
#include "measureset/measureset.h"
#include "platform/dc.h"
#include "zemfiletest/drawing_fixture.h"
#include "zeminfo/zeminfo.h"

namespace drawset_test {

// The protected parts of the painter the tests reach.
class Painter : public CDrawData {
public:
    using CDrawData::CDrawData;
    using CDrawData::RedrawVirtFig;
    using CDisplayList::DrawBorder;
    using CDisplayList::EofCircle;
    using CDisplayList::EofEllipse;
    using CDisplayList::EofPolygon;
    using CDisplayList::EofSpline;
    using CDisplayList::PrtNewData;
    using CDisplayList::SaveCircle;
    using CDisplayList::SaveEllipse;
    using CDisplayList::SavePolygon;
    using CDisplayList::SaveSpline;
    using CSingleList::RemoveLine;
    using CSingleList::RenewLine;
    static VIRFIG& Marks() { return CDisplayList::virfig; }
    CWnd* Window() const { return wnd; }

    // Puts `records` (at most 100) in place of what a kind of the display
    // list holds.
    template <typename Record, typename Save, typename Eof>
    void Fill(int kind, std::vector<Record> records, Save save, Eof eof) {
        DSP_LST& d = CDisplayList::data;
        d.count[kind] = 0;
        d.window[kind] = 0;
        d.page[kind] = 0;
        (this->*save)(static_cast<int>(records.size()), records.data());
        d.count[kind] = static_cast<int32_t>(records.size());
        (this->*eof)();
    }
};

using Kind = CRecordingSurface::Kind;
using listcommon::testing::DrawnIn;
using listcommon::testing::FilledWith;
using listcommon::testing::IndexOf;
using Primitive = CRecordingSurface::Primitive;

constexpr HWND kViewWindow = 0x7d01;
constexpr int kLayers = 4;
constexpr int kOffLayer = 2;  // layer state 2: shown, not editable
constexpr int kDisplayCapacity = 1000;

class RedrawTest : public zemfile_test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        CZemInfo zem;
        _TABLE* table = CZemInfo::_tbl;
        table->head.layers = kLayers;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        for (int l = 0; l < kLayers; ++l) table->layer[l].state = kStateEditable;
        table->layer[kOffLayer].state = 2;
        std::strcpy(table->head.drawing.paper, "A3");
        table->head.drawing.grid_shown = 0;
        CZemInfo::WndRect = RECT{0, 0, 800, 600};
        CZemInfo::Move = MV_DSP{0, 0};
        CZemInfo::f_dsp = F_DSP{};
        CDraw::BkColor = 0xFFFFFF;
        CDraw::AgColor = 0;
        std::memset(&Painter::Marks(), 0, sizeof(VIRFIG));
        listcommon::testing::BindDrawingWindow(kViewWindow, &screen);
        const std::string name = "DisplayList.drawset." + std::to_string(++displays_);
        const int c = kDisplayCapacity;
        ASSERT_EQ(painter.CDisplayList::AllocateMemory(name.c_str(), c, c, c, c, c, c, c, c), 1);
    }
    void TearDown() override {
        painter.CDisplayList::FreeMemory();
        std::memset(&Painter::Marks(), 0, sizeof(VIRFIG));
        listcommon::testing::BindDrawingWindow(kViewWindow, nullptr);
        DrawingTest::TearDown();
    }

    // Window point of base point (x, y) of group 0 at rate 1.
    static DPT Shown(double x, double y) {
        CZemInfo zem;
        PTDT p{};
        p.x = x;
        p.y = y;
        PTDT out = p;
        zem.BasToDspPoint(&p, &out);
        return DPT{out.x, out.y};
    }

    CRecordingSurface screen{800, 600};
    Painter painter;

private:
    static inline int displays_ = 0;
};

// An arrowhead pair of kind 6 (filled triangles) from tip1 to tip2, its
// lines on layer 1 in `colour`.
inline ARROW FilledHeads(DPT tip1, DPT tip2, int32_t colour) {
    ARROW a{};
    a.kind1 = a.kind2 = 6;
    a.dir1 = a.dir2 = 1;
    a.size = 5;
    a.tip1 = tip1;
    a.tip2 = tip2;
    CMeasureList().MakeArrow(&a);
    for (int k = 0; k < a.line_count; ++k) {
        a.lines[k].header.layer = 1;
        a.lines[k].header.colour = colour;
    }
    return a;
}

// A dimension along y = `y` from x = 0 to 100 with filled heads in `colour`.
inline std::unique_ptr<MEASURE> DimensionWithHeads(double y, int32_t colour) {
    auto m = std::make_unique<MEASURE>();
    m->kind = 501;
    m->arrow_kind1 = m->arrow_kind2 = 6;
    m->def_points[0] = {0, y - 10};
    m->def_points[1] = {100, y - 10};
    m->def_points[2] = {0, y};
    m->def_points[3] = {100, y};
    const ARROW a = FilledHeads(m->def_points[2], m->def_points[3], colour);
    m->lines[0] = listcommon::testing::MakeLine(0, 0, y, 100, y);
    m->lines[1] = listcommon::testing::MakeLine(0, 0, y - 10, 0, y + 5);
    m->lines[2] = listcommon::testing::MakeLine(0, 100, y - 10, 100, y + 5);
    m->lines[3] = listcommon::testing::MakeLine(0, 0, y, 0, y);
    const int lines = std::min<int>(4 + a.line_count, kMeasureLines);
    for (int k = 4; k < lines; ++k) m->lines[k] = a.lines[k - 4];
    m->line_count = static_cast<uint8_t>(lines);
    for (int k = 0; k < lines; ++k) {
        m->lines[k].header.layer = 1;
        m->lines[k].header.colour = colour;
    }
    m->text_count = 1;
    m->texts[0] = zemfile_test::Item("100", 40, y + 2);
    m->texts[0].header.layer = 1;
    m->texts[0].header.colour = colour;
    return m;
}

}  // namespace drawset_test
