// The painter object and the repaint of the drawing window from the display
// list: grid, paper border, then one pass per kind in a fixed order, each
// painting over what the earlier ones left.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "drawset/drawdata.h"

#include "viewset/window_boxes.h"

#include "draw/draw.h"
#include "IsoLineList/IsoLineList.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "listcommon/drawing_window.h"
#include "measureset/measureset.h"
#include "navigate/navigate.h"
#include "objset/objset.h"
#include "paint_support.h"
#include "platform/dc.h"
#include "platform/tile_paint.h"
#include "RebarDimList/RebarDimList.h"
#include "splineset/splineset.h"
#include "zeminfo/zeminfo.h"

using drawset_internal::Editable;
using drawset_internal::ShownColour;

namespace {

// Walks one kind of the display list from the window that is loaded: every
// 100 records the kind's next window comes in.
template <typename Record, typename Next, typename Each>
void WalkKind(int kind, const Record* window, Next next, Each each) {
    int j = 0;
    for (int32_t i = 0; i < CDisplayList::data.count[kind]; ++i) {
        if (j == kDspWindow) j = next();
        each(window[j]);
        ++j;
    }
}

// A record of the kind painted in its normal form (the accent colour in
// place of the background colour, on the pass's copy) or its off form.
template <typename Record, typename Normal, typename Off>
void PaintShown(Record record, Normal normal, Off off) {
    if (Editable(record.header.group, record.header.layer)) {
        record.header.colour = ShownColour(record.header.colour);
        normal(&record);
    } else {
        off(&record);
    }
}

bool InRange(long index, long count) { return index >= 0 && index < count; }

// The tiled paint of the Redraw running on this thread, and the context it
// keeps for: the figure passes on that context paint in shares.
thread_local CTiledPaint* t_tiles = nullptr;
thread_local CDC* t_tiles_dc = nullptr;

// Whether a record may change a pixel of the context's clip: its extent
// widened by the pen's width (a point's by its mark) meets it. A context
// without a clip takes every record; so does an extent that is not a number
// (the painter decides about it). Checked before a record is handed on, so
// that a paint of a small part of a large drawing costs little more than
// the walk of the list.
struct ClipFilter {
    bool on = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    explicit ClipFilter(const CDC* dc) {
        const GdiState& s = dc->State();
        if (!s.clipped) return;
        on = true;
        left = s.clip.left;
        top = s.clip.top;
        right = s.clip.right;
        bottom = s.clip.bottom;
    }
    bool Meets(double x0, double y0, double x1, double y1, double reach) const {
        if (!on) return true;
        // A comparison with a value that is not a number is false: taken.
        return !(std::max(x0, x1) + reach < left || std::min(x0, x1) - reach > right ||
                 std::max(y0, y1) + reach < top || std::min(y0, y1) - reach > bottom);
    }
    static double Reach(const H_FIG& h) { return CDraw::style.PenWidth(h.line_width) + 2.0; }
    bool Takes(const PTDT& p) const { return Meets(p.x, p.y, p.x, p.y, Reach(p.header) + std::fabs(p.size) + 8); }
    bool Takes(const LINE& l) const { return Meets(l.x1, l.y1, l.x2, l.y2, Reach(l.header)); }
    bool Takes(const CIRL& c) const {
        const double r = std::fabs(c.radius);
        return Meets(c.x - r, c.y - r, c.x + r, c.y + r, Reach(c.header));
    }
    bool Takes(const DAEN& e) const {
        const double r = std::max(std::fabs(e.axis_x), std::fabs(e.axis_y));
        return Meets(e.x - r, e.y - r, e.x + r, e.y + r, Reach(e.header));
    }
    bool Takes(const S_WORD& w) const {
        const double x0 = std::min({w.c1.x, w.c2.x, w.c3.x, w.c4.x}), x1 = std::max({w.c1.x, w.c2.x, w.c3.x, w.c4.x});
        const double y0 = std::min({w.c1.y, w.c2.y, w.c3.y, w.c4.y}), y1 = std::max({w.c1.y, w.c2.y, w.c3.y, w.c4.y});
        // Glyphs reach beyond the corners by a part of the text's size.
        return Meets(x0, y0, x1, y1, std::max(x1 - x0, y1 - y0) / 2 + 4);
    }
};

// Paints every record of a kind with paint(draw, record). While a Redraw's
// tiled paint keeps what `dc` draws, the records are copied out of the
// display list's windows on this thread, a batch at a time, and painted in
// shares on the pool, each share by a painter of its own; otherwise in
// order by one painter. A context with a clip gets only the records that
// may reach it.
// The walk of a kind for a context with a clip reads only the display
// list's windows whose boxes come near the clip (window_boxes.h), then
// leaves the kind's first window loaded, as the walk from the top expects
// it of the passes after.
template <typename Record, typename Next, typename Each>
void WalkKindFor(const ClipFilter& clip, int kind, const Record* window, Next next, Each each) {
    if (!clip.on) {
        WalkKind(kind, window, next, [&](const Record& r) { each(r); });
        return;
    }
    double widest = 0;
    for (int code = 0; code < CDrawStyle::kWidthCodes; ++code) {
        widest = std::max<double>(widest, CDraw::style.PenWidth(code));
    }
    const double cx = (clip.left + clip.right) / 2, cy = (clip.top + clip.bottom) / 2;
    const double reach = std::hypot(clip.right - clip.left, clip.bottom - clip.top) / 2 + widest + 16;
    display_boxes::WalkNear(kind, window, cx, cy, reach, display_boxes::RateSpread(), [&](const Record& r, long) {
        if (clip.Takes(r)) each(r);
        return false;
    });
    if (CDisplayList::data.count[kind] > 0) display_boxes::Load(kind, 0);
}

template <typename Record, typename Next, typename Paint>
void PaintPass(CDC* dc, int kind, const Record* window, Next next, Paint paint) {
    const ClipFilter clip(dc);
    if (t_tiles == nullptr || dc != t_tiles_dc || !t_tiles->Keeping()) {
        CDraw draw(dc);
        WalkKindFor(clip, kind, window, next, [&](const Record& r) { paint(draw, r); });
        return;
    }
    t_tiles->SharePass<Record>([&](auto&& take) { WalkKindFor(clip, kind, window, next, take); },
                               [&](const Record* first, const Record* end, CDC* on) {
                                   CDraw draw(on);
                                   for (const Record* r = first; r != end; ++r) paint(draw, *r);
                               });
}

// An element of a placed block by the block's index and the element's place
// in it; null when either lies outside what is held. OBJECT is packed: the
// array pointer and the count are copied out before use.
template <typename Record>
const Record* BlockPart(long index, long sub, Record* OBJECT::*array, int32_t OBJ_COUNT::*count) {
    if (CObjectList::data == nullptr || !InRange(index, CObjectList::No)) return nullptr;
    const OBJECT& o = CObjectList::data[index];
    Record* records = nullptr;
    int32_t n = 0;
    std::memcpy(&records, &(o.*array), sizeof records);
    std::memcpy(&n, &(o.counts.*count), sizeof n);
    return records != nullptr && InRange(sub, n) ? &records[sub] : nullptr;
}

// More palette entries than any image a context draws can use.
constexpr DWORD kMaxPaletteEntries = 1 << 16;

// Vertices of the filled-hatching pass to start with.
constexpr size_t kPolygonVertices = 3000;

}  // namespace

// ---------------------------------------------------------------- the object

CDrawData::CDrawData() : CWorkList(), wnd(CWnd::FromHandle(drawset_internal::ViewWindow())) {}

CDrawData::CDrawData(CWnd* window) : CWorkList(), wnd(window) {}

CDrawData::~CDrawData() = default;

// ---------------------------------------------------------------- repaint

int CDrawData::DspRedraw() {
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.pt[2] = DPT{-1.0, -1.0};
    CClientDC dc(drawset_internal::ViewWindow());
    // The fill wipes the guide's signs: forgotten, never inverted back.
    CNavigate::WindowPainted(dc.Window());
    {
        CDraw draw(&dc);
        if (CDraw::BkColor == 0) {
            dc.FillRect(&CZemInfo::WndRect, &CDraw::brush1[CDraw::kBlackStock]);
        } else if (CDraw::BkColor == 0xFFFFFF) {
            dc.FillRect(&CZemInfo::WndRect, &CDraw::brush1[CDraw::kWhiteStock]);
        }
    }
    Redraw(&dc);
    return 1;
}

int CDrawData::DspRedraw(const RECT& area) {
    const RECT& w = CZemInfo::WndRect;
    const RECT part{std::max(area.left, w.left), std::max(area.top, w.top), std::min(area.right, w.right),
                    std::min(area.bottom, w.bottom)};
    if (part.left >= part.right || part.top >= part.bottom) return 1;
    CClientDC dc(drawset_internal::ViewWindow());
    // The fill wipes the guide's signs in the area: forgotten there.
    CNavigate::WindowPainted(dc.Window(), &part);
    dc.IntersectClipRect(part);
    {
        CDraw draw(&dc);
        if (CDraw::BkColor == 0) {
            dc.FillRect(&part, &CDraw::brush1[CDraw::kBlackStock]);
        } else if (CDraw::BkColor == 0xFFFFFF) {
            dc.FillRect(&part, &CDraw::brush1[CDraw::kWhiteStock]);
        }
    }
    Redraw(&dc);
    return 1;
}

int CDrawData::Redraw() {
    CClientDC dc(drawset_internal::OwnWindow(wnd));
    Redraw(&dc);
    return 1;
}

int CDrawData::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    // Every pass is drawn on the pool's threads at the end, the figure
    // passes painted in shares; the arrowheads the lists paint go to this
    // context too (RedrawFilledArrow).
    CTiledPaint tiles(dc);
    // The figure passes below find the tiled paint through these.
    struct Current {
        CTiledPaint* tiles = t_tiles;
        CDC* dc = t_tiles_dc;
        ~Current() {
            t_tiles = tiles;
            t_tiles_dc = dc;
        }
    } before;
    t_tiles = &tiles;
    t_tiles_dc = dc;
    dc->SetMapMode(MM_TEXT);
    DrawGrid(dc);
    DrawBorder(dc);
    TopDisplayList();
    RedrawPolygon(dc);
    RedrawBitmap(dc);
    RedrawPoint(dc);
    RedrawLine(dc);
    RedrawCircle(dc);
    RedrawEllipse(dc);
    RedrawFilledArrow(dc);
    RedrawWord(dc);
    RedrawVirtFig(dc, 1);
    RedrawSpline(dc);
    return 1;
}

// ---------------------------------------------------------------- figure passes

int CDrawData::RedrawPoint(CDC* dc) {
    PaintPass(dc, kDspPoints, CDisplayList::data.ptdt, [this] { return CDisplayList::NextPoint(); },
              [](CDraw& draw, const PTDT& p) {
                  PaintShown(p, [&](PTDT* r) { draw.Point(r); }, [&](PTDT* r) { draw.OffPoint(r); });
              });
    return 1;
}

int CDrawData::RedrawLine(CDC* dc) {
    PaintPass(dc, kDspLines, CDisplayList::data.line, [this] { return CDisplayList::NextLine(); },
              [](CDraw& draw, const LINE& l) {
                  PaintShown(l, [&](LINE* r) { draw.Line(r); }, [&](LINE* r) { draw.OffLine(r); });
              });
    return 1;
}

int CDrawData::RedrawCircle(CDC* dc) {
    PaintPass(dc, kDspCircles, CDisplayList::data.cirl, [this] { return CDisplayList::NextCircle(); },
              [](CDraw& draw, const CIRL& c) {
                  if (!drawset_internal::WorthPainting(c)) return;
                  PaintShown(c, [&](CIRL* r) { draw.Circle(r); }, [&](CIRL* r) { draw.OffCircle(r); });
              });
    return 1;
}

int CDrawData::RedrawEllipse(CDC* dc) {
    PaintPass(dc, kDspEllipses, CDisplayList::data.daen, [this] { return CDisplayList::NextEllipse(); },
              [](CDraw& draw, const DAEN& e) {
                  if (!drawset_internal::WorthPainting(e)) return;
                  PaintShown(e, [&](DAEN* r) { draw.Ellipse(r); }, [&](DAEN* r) { draw.OffEllipse(r); });
              });
    return 1;
}

int CDrawData::RedrawWord(CDC* dc) {
    CDraw draw(dc);
    const ClipFilter clip(dc);
    WalkKind(kDspTexts, CDisplayList::data.word, [this] { return CDisplayList::NextWord(); }, [&](const S_WORD& w) {
        if (!clip.Takes(w)) return;
        PaintShown(w, [&](S_WORD* r) { draw.Word(r); }, [&](S_WORD* r) { draw.OffWord(r); });
    });
    return 1;
}

// ---------------------------------------------------------------- reference passes

int CDrawData::RedrawPolygon(CDC* dc) {
    std::vector<DPT> vertices(kPolygonVertices);
    CDraw draw(dc);
    CZemInfo zem;
    WalkKind(kDspPolygons, CDisplayList::data.poly, [this] { return CDisplayList::NextPolygon(); }, [&](const _POLY& entry) {
        const HATCH* h = nullptr;
        if (entry.kind == kEntrySolidHatch) {
            if (CHatchingList::data != nullptr && InRange(entry.index, CHatchingList::No)) {
                h = &CHatchingList::data[entry.index];
            }
        } else if (entry.kind == kEntryBlockSolidHatch) {
            h = BlockPart(entry.index, entry.sub, &OBJECT::hatchings, &OBJ_COUNT::hatch_count);
        }
        // The fill runs through the pattern points and takes the first one's header.
        if (h == nullptr || h->points == nullptr || h->point_count <= 0) return;
        const auto n = static_cast<size_t>(h->point_count);
        if (n > vertices.size()) vertices.assign(n, DPT{0.0, 0.0});
        for (size_t k = 0; k < n; ++k) {
            PTDT at{};
            at.header.group = h->points[k].header.group;
            at.x = h->points[k].x;
            at.y = h->points[k].y;
            PTDT shown = at;
            zem.BasToDspPoint(&at, &shown);
            vertices[k] = DPT{shown.x, shown.y};
        }
        POLYGON polygon{};
        polygon.header = h->points[0].header;
        polygon.count = h->point_count;
        polygon.points = vertices.data();
        PaintShown(polygon, [&](POLYGON* r) { draw.Polygon(r); },
                   [&](POLYGON* r) { draw.OffPolygon(r); });
    });
    return 1;
}

int CDrawData::RedrawBitmap(CDC* dc) {
    CDraw draw(dc);
    CZemInfo zem;
    WalkKind(kDspBitmaps, CDisplayList::data.bmp, [this] { return CDisplayList::NextBitmap(); }, [&](const _BMP& entry) {
        if (entry.kind != kEntryBitmap || CBitmapList::data == nullptr ||
            !InRange(entry.index, CBitmapList::No)) {
            return;
        }
        const BMPDATA& src = CBitmapList::data[entry.index];
        // The display copy gets arrays of exactly what the conversion copies;
        // an image the contexts cannot draw is left out.
        CDibLayout layout;
        if (!layout.Read(src.info_header) || src.info_header.biClrUsed > kMaxPaletteEntries) return;
        std::vector<RGBQUAD> palette(src.info_header.biClrUsed);
        std::vector<uint8_t> pixels(layout.imageSize);
        BMPDATA shown{};
        shown.palette = palette.empty() ? nullptr : palette.data();
        shown.pixels = pixels.empty() ? nullptr : pixels.data();
        if (zem.BasToDspBitmap(&src, &shown) != 1) return;
        // Images keep their own colours: no accent colour.
        if (Editable(shown.header.group, shown.header.layer)) {
            draw.Bitmap(&shown);
        } else {
            draw.OffBitmap(&shown);
        }
    });
    return 1;
}

int CDrawData::RedrawSpline(CDC* dc) {
    CDraw draw(dc);
    CZemInfo zem;
    std::vector<DPT> points;
    WalkKind(kDspSplines, CDisplayList::data.spln, [this] { return CDisplayList::NextSpline(); }, [&](const _SPLN& entry) {
        const SPLN* s = nullptr;
        // A curved piece of a contour line: the spline through the vertex
        // before the entry's, it and the one after, with the contour's header.
        SPLN piece{};
        DPT through[3];
        switch (entry.kind) {
            case kEntrySpline:
                if (CSplineList::data != nullptr && InRange(entry.index, CSplineList::No)) {
                    s = &CSplineList::data[entry.index];
                }
                break;
            case kEntryBlockSpline:
                s = BlockPart(entry.index, entry.sub, &OBJECT::splines, &OBJ_COUNT::spline_count);
                break;
            case kEntryContourSpline: {
                if (CIsoLineList::data == nullptr || !InRange(entry.index, CIsoLineList::No)) break;
                const CONTOUR& c = CIsoLineList::data[entry.index];
                const int32_t n = c.head.vertex_count;
                const long middle = entry.sub;
                if (c.vertices == nullptr || middle < 1 || middle + 1 >= n) break;
                for (int k = 0; k < 3; ++k) through[k] = c.vertices[middle - 1 + k].point;
                piece.header = c.head.header;
                piece.type = 0;
                piece.count = 3;
                piece.points = through;
                s = &piece;
                break;
            }
            default:
                break;
        }
        if (s == nullptr || s->count <= 0 || s->points == nullptr) return;
        points.assign(static_cast<size_t>(s->count), DPT{0.0, 0.0});
        SPLN shown = *s;
        shown.points = points.data();
        if (zem.BasToDspSpline(s, &shown) != 1) return;
        PaintShown(shown, [&](SPLN* r) { draw.Spline(r); }, [&](SPLN* r) { draw.OffSpline(r); });
    });
    return 1;
}

int CDrawData::RedrawFilledArrow(CDC* dc) {
    DSP_LST& shown = CDisplayList::data;
    if (shown.count[kDspPolygons] <= 0) return 1;
    // The lists paint the arrowheads themselves; they go to the context of
    // this repaint, whatever it is.
    listcommon::DrawingRedirect onto(dc);
    // The polygon pass has walked past the first window: load it again.
    shown.window[kDspPolygons] = 0;
    shown.page[kDspPolygons] = 0;
    CDisplayList::NextPolygon();
    WalkKind(kDspPolygons, CDisplayList::data.poly, [this] { return CDisplayList::NextPolygon(); }, [&](const _POLY& entry) {
        const long i = entry.index;
        switch (entry.kind) {
            case kEntryMeasureArrows:
                if (InRange(i, CMeasureList::No)) CMeasureList().PrtFilledArrow(static_cast<int>(i));
                break;
            case kEntryLabelArrow:
                if (InRange(i, CLabelList::No)) CLabelList().PrtFilledArrow(static_cast<int>(i));
                break;
            case kEntryBalloonArrow:
                if (InRange(i, CBalloonList::No)) CBalloonList().PrtFilledArrow(static_cast<int>(i));
                break;
            case kEntryBarDimArrows:
                if (InRange(i, CRebarDimList::No)) CRebarDimList().PrtFilledArrow(static_cast<int>(i));
                break;
            case kEntryBlockMeasureArrows:
                if (const MEASURE* m = BlockPart(i, entry.sub, &OBJECT::measures, &OBJ_COUNT::measure_count)) {
                    CMeasureList().PrtFilledArrow(m);
                }
                break;
            case kEntryBlockLabelArrow:
                if (const LABEL* l = BlockPart(i, entry.sub, &OBJECT::labels, &OBJ_COUNT::label_count)) {
                    CObjectList().PrtFilledArrow(&l->arrow);
                }
                break;
            case kEntryBlockBalloonArrow:
                if (const BALLOON* b = BlockPart(i, entry.sub, &OBJECT::balloons, &OBJ_COUNT::balloon_count)) {
                    CObjectList().PrtFilledArrow(&b->arrow);
                }
                break;
            default:
                break;
        }
    });
    return 1;
}

int CDrawData::RedrawVirtFig(CDC* dc, int mode) {
    CDraw draw(dc);
    CZemInfo zem;
    const int32_t count = virfig.count < kVirtualMarks ? virfig.count : kVirtualMarks;
    for (int32_t i = 0; i < count; ++i) {
        PTDT at{};
        at.header.group = virfig.group[i];
        at.x = virfig.pt[i].x;
        at.y = virfig.pt[i].y;
        PTDT shown = at;
        zem.BasToDspPoint(&at, &shown);
        const DPT p{shown.x, shown.y};
        draw.Mark(mode, &p);
    }
    return 1;
}
