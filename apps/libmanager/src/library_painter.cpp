#include "library_painter.h"

#include "draw/draw.h"
#include "manager_state.h"
#include "zeminfo/zeminfo.h"

namespace libmanager {

namespace {

// A figure drawn in the background colour would vanish: it takes the
// accent colour. True when the record changed.
template <typename Record>
bool Visible(Record* record) {
    if (static_cast<COLORREF>(record->header.colour) != CDraw::BkColor) return false;
    record->header.colour = static_cast<int32_t>(CDraw::AgColor);
    return true;
}

// Walks kind `kind` of the display list from its first record, a window of
// records at a time, handing each slot to `paint`; a window whose records
// `paint` changed is written back (`save` with the window's record count),
// so the list keeps the colours it was drawn in. A kind spilled beyond its
// section's page keeps them only on the screen.
template <typename Next, typename Save, typename Paint>
void Walk(int kind, Next next, Save save, Paint paint) {
    DSP_LST& d = CDisplayList::data;
    d.window[kind] = 0;
    d.page[kind] = 0;
    bool changed = false;
    int held = 0;
    auto flush = [&] {
        if (changed && d.page[kind] == 0 && d.window[kind] > 0) {
            const int32_t count = d.count[kind];
            const int16_t window = d.window[kind];
            d.count[kind] = 0;
            d.window[kind] = static_cast<int16_t>(window - 1);
            save(held);
            d.count[kind] = count;
            d.window[kind] = window;
            d.page[kind] = 0;
        }
        changed = false;
        held = 0;
    };
    int slot = next();
    for (int i = 0; i < d.count[kind]; ++i, ++slot) {
        if (slot == kDspWindow) {
            flush();
            slot = next();
        }
        changed = paint(slot) || changed;
        ++held;
    }
    flush();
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
    const B_LIBRARY& block = State().library;
    if (block.point_set == 1) {
        CDraw draw(dc);
        PTDT base{};
        base.x = block.point.x;
        base.y = block.point.y;
        PTDT shown{};
        CZemInfo().BasToDspPoint(&base, &shown);
        const DPT at{shown.x, shown.y};
        draw.Mark(1, &at);
    }
    Paint(dc, true);
    return 1;
}

int CLibraryPainter::PaintDrawing(CDC* dc) {
    if (dc == nullptr || !HoldsFigures()) return 0;
    Paint(dc, true);
    return 1;
}

int CLibraryPainter::PaintFigures(CDC* dc) {
    if (dc == nullptr) return 0;
    long shown = 0;
    for (int kind = 0; kind < kDspKinds; ++kind) shown += CDisplayList::data.count[kind];
    if (shown == 0) return 0;
    Paint(dc, false);
    return 1;
}

void CLibraryPainter::Paint(CDC* dc, bool bitmaps) {
    CDraw draw(dc);
    DSP_LST& d = CDisplayList::data;
    Walk(
        kDspTexts, [this] { return CDisplayList::NextWord(); }, [&](int n) { CDisplayList::SaveWord(n, d.word); },
        [&](int j) {
            const bool changed = Visible(&d.word[j]);
            draw.Word(&d.word[j]);
            return changed;
        });
    Walk(
        kDspPoints, [this] { return CDisplayList::NextPoint(); }, [&](int n) { CDisplayList::SavePoint(n, d.ptdt); },
        [&](int j) {
            const bool changed = Visible(&d.ptdt[j]);
            draw.Point(&d.ptdt[j]);
            return changed;
        });
    Walk(
        kDspLines, [this] { return CDisplayList::NextLine(); }, [&](int n) { CDisplayList::SaveLine(n, d.line); },
        [&](int j) {
            const bool changed = Visible(&d.line[j]);
            draw.Line(&d.line[j]);
            return changed;
        });
    Walk(
        kDspCircles, [this] { return CDisplayList::NextCircle(); },
        [&](int n) { CDisplayList::SaveCircle(n, d.cirl); },
        [&](int j) {
            const bool changed = Visible(&d.cirl[j]);
            draw.Circle(&d.cirl[j]);
            return changed;
        });
    Walk(
        kDspEllipses, [this] { return CDisplayList::NextEllipse(); },
        [&](int n) { CDisplayList::SaveEllipse(n, d.daen); },
        [&](int j) {
            const bool changed = Visible(&d.daen[j]);
            draw.Ellipse(&d.daen[j]);
            return changed;
        });
    // Splines, filled hatchings and arrowheads and bitmaps: the drawing's
    // own passes, which skip an entry whose index lies outside its list.
    RedrawSpline(dc);
    RedrawPolygon(dc);
    RedrawFilledArrow(dc);
    if (bitmaps) RedrawBitmap(dc);
    CZemInfo::f_dsp.repainted = 1;
}

}  // namespace libmanager
