#include "library_painter.h"

#include "draw/draw.h"
#include "manager_state.h"
#include "zeminfo/zeminfo.h"

namespace libmanager {

namespace {

// Walks kind `kind` of the display list from its first record, a window of
// records at a time, handing each slot to `paint`.
template <typename Next, typename Paint>
void Walk(int kind, Next next, Paint paint) {
    CDisplayList::data.window[kind] = 0;
    CDisplayList::data.page[kind] = 0;
    int slot = next();
    for (int i = 0; i < CDisplayList::data.count[kind]; ++i, ++slot) {
        if (slot == kDspWindow) slot = next();
        paint(slot);
    }
}

// A figure drawn in the background colour would vanish: it takes the
// accent colour, in the display list too.
template <typename Record>
void Visible(Record* record) {
    if (static_cast<COLORREF>(record->header.colour) == CDraw::BkColor) {
        record->header.colour = static_cast<int32_t>(CDraw::AgColor);
    }
}

}  // namespace

bool CLibraryPainter::HoldsFigures() {
    long total = 0;
    for (int kind = 0; kind < kSingleKinds; ++kind) total += CSingleList::data.pos.count[kind];
    for (int kind : {kDspPolygons, kDspBitmaps, kDspSplines}) total += CDisplayList::data.count[kind];
    return total > 0;
}

int CLibraryPainter::PaintDisplayList(CDC* dc) {
    if (dc == nullptr || !HoldsFigures()) return 0;
    CDraw draw(dc);
    const B_LIBRARY& block = State().library;
    if (block.point_set == 1) {
        PTDT base{};
        base.x = block.point.x;
        base.y = block.point.y;
        PTDT shown{};
        CZemInfo().BasToDspPoint(&base, &shown);
        const DPT at{shown.x, shown.y};
        draw.Mark(1, &at);
    }
    DSP_LST& d = CDisplayList::data;
    Walk(kDspTexts, [this] { return CDisplayList::NextWord(); }, [&](int j) {
        Visible(&d.word[j]);
        draw.Word(&d.word[j]);
    });
    Walk(kDspPoints, [this] { return CDisplayList::NextPoint(); }, [&](int j) {
        Visible(&d.ptdt[j]);
        draw.Point(&d.ptdt[j]);
    });
    Walk(kDspLines, [this] { return CDisplayList::NextLine(); }, [&](int j) {
        Visible(&d.line[j]);
        draw.Line(&d.line[j]);
    });
    Walk(kDspCircles, [this] { return CDisplayList::NextCircle(); }, [&](int j) {
        Visible(&d.cirl[j]);
        draw.Circle(&d.cirl[j]);
    });
    Walk(kDspEllipses, [this] { return CDisplayList::NextEllipse(); }, [&](int j) {
        Visible(&d.daen[j]);
        draw.Ellipse(&d.daen[j]);
    });
    // Splines, filled hatchings and arrowheads and bitmaps: the drawing's
    // own passes, which skip an entry whose index lies outside its list.
    RedrawSpline(dc);
    RedrawPolygon(dc);
    RedrawFilledArrow(dc);
    RedrawBitmap(dc);
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

}  // namespace libmanager
