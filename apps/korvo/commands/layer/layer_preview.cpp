// The preview's fitting, its conversions from drawing coordinates into the
// panel, and the previews of a page, a layer and a group. The eight passes
// over the stores are in layer_preview_passes.cpp.
#include "layer/layer_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "zeminfo/zeminfo.h"
#include "zoom/zoom.h"

namespace {

const DPT kOrigin{0.0, 0.0};

// What turns a figure of one group into panel pixels: the axes exchange,
// the shift by origin / scale and the turn about it, the rates, and where
// the drawing's (0, 0) lands in the panel.
struct Placement {
    bool swapped;
    DPT pivot;
    double angle;
    double xr;
    double yr;
    DPT shift;
};

bool Usable(double value) { return std::isfinite(value) && value != 0.0; }

// False when the group is outside the drawing table or the rate arrays, or
// when its scales or rates cannot place a figure (a damaged table may hold
// a scale of 0): nothing of such a group is drawn.
bool LoadPlacement(const RECT& panel, const double* x_rates, const double* y_rates, int group,
                   Placement* out) {
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->group == nullptr || x_rates == nullptr || y_rates == nullptr) {
        return false;
    }
    const int groups = std::min<int>(table->head.groups, CZemInfo::GroupCapacity());
    if (group < 0 || group >= groups) return false;
    const GROUP_REC& g = table->group[group];
    const double xr = x_rates[group];
    const double yr = y_rates[group];
    if (!Usable(g.scale_x) || !Usable(g.scale_y) || !Usable(xr) || !Usable(yr)) return false;
    const double w = static_cast<double>(panel.right) - panel.left;
    const double h = static_cast<double>(panel.bottom) - panel.top;
    const double pw = table->head.drawing.paper_width;
    const double ph = table->head.drawing.paper_height;
    out->swapped = (g.flags & 0xF0) == kGroupAxesSwapped;
    out->pivot = DPT{g.origin_x / g.scale_x, g.origin_y / g.scale_y};
    out->angle = g.angle;
    out->xr = xr;
    out->yr = yr;
    out->shift = DPT{panel.left + (w - pw * xr) / 2.0 + pw * xr / 2.0,
                     panel.top + (h - ph * yr) / 2.0 + ph * yr / 2.0};
    return true;
}

DPT Exchanged(const Placement& v, DPT p) { return v.swapped ? DPT{p.y, p.x} : p; }

// The exchange and the shift by the group's origin.
DPT Shifted(const Placement& v, DPT p) {
    p = Exchanged(v, p);
    return DPT{p.x + v.pivot.x, p.y + v.pivot.y};
}

// The turn about the origin, then y turned downwards.
DPT TurnedAndFlipped(const Placement& v, DPT p) {
    p = PtRotate(v.angle, &v.pivot, &p);
    return DPT{p.x, -p.y};
}

DPT IntoPanel(const Placement& v, DPT p) { return DPT{p.x + v.shift.x, p.y + v.shift.y}; }

// Every step of a bare point.
DPT PlacePoint(const Placement& v, DPT p) {
    p = TurnedAndFlipped(v, Shifted(v, p));
    return IntoPanel(v, DPT{p.x * v.xr, p.y * v.yr});
}

bool Inside(const RECT& panel, double x, double y) {
    return panel.left < x && x < panel.right && panel.top < y && y < panel.bottom;
}
bool Inside(const RECT& panel, const DPT& p) { return Inside(panel, p.x, p.y); }

template <typename Record>
void MoveCentre(Record* r, DPT (*step)(const Placement&, DPT), const Placement& v) {
    const DPT p = step(v, DPT{r->x, r->y});
    r->x = p.x;
    r->y = p.y;
}

template <typename Record>
void FlipCentre(Record* r) {
    r->y = -r->y;
}

template <typename Record>
void Reject(Record* dst) {
    std::memset(dst, 0, sizeof *dst);
}

// The arc angles of an arc in a group whose axes are exchanged: the
// exchange mirrors the arc, so its new start is the direction to its old
// end point and its new end the direction to its old start point.
template <typename Record>
void ExchangeArc(const DPT& start_point, const DPT& end_point, Record* r) {
    const DPT centre{r->y, r->x};
    const DPT s{start_point.y, start_point.x};
    const DPT e{end_point.y, end_point.x};
    r->start = std::atan2(e.y - centre.y, e.x - centre.x);
    r->end = std::atan2(s.y - centre.y, s.x - centre.x);
    r->x = centre.x;
    r->y = centre.y;
}

// Palette entries a list image holds for its depth (the 256th colour of an
// 8-bit image is not kept); 0 for 24 bits, -1 for a depth without a row
// layout here.
long ListedEntries(int bits) {
    switch (bits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 255;
    case 24:
        return 0;
    default:
        return -1;
    }
}

// Converts the four corners of a text after its sizes and angle are set.
bool PlaceCorners(const RECT& panel, const Placement& v, S_WORD* dst) {
    DPT* corners[4] = {&dst->c1, &dst->c2, &dst->c3, &dst->c4};
    bool inside = true;
    for (DPT* corner : corners) {
        const DPT p = PlacePoint(v, *corner);
        if (Inside(panel, p)) {
            *corner = p;
        } else {
            *corner = DPT{0.0, 0.0};
            inside = false;
        }
    }
    return inside;
}

// The part of a text both forms share: the header, the corners, the sizes,
// the slant and the text, whose zero is kept within `capacity` bytes.
void CopyWord(const void* src, int capacity, S_WORD* dst) {
    std::memcpy(dst, src, offsetof(S_WORD, text));
    const char* text = static_cast<const char*>(src) + offsetof(S_WORD, text);
    const size_t bytes = std::min<size_t>(strnlen(text, static_cast<size_t>(capacity)),
                                          sizeof dst->text - 1);
    std::memcpy(dst->text, text, bytes);
    dst->text[bytes] = '\0';
}

}  // namespace

CLayerPreview::~CLayerPreview() = default;

// ------------------------------------------------------------------ fitting

double CLayerPreview::FitRate(const RECT& panel, int pw, int ph) {
    const double w = static_cast<double>(panel.right) - panel.left;
    const double h = static_cast<double>(panel.bottom) - panel.top;
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return 0.0;
    double rate = pw < w && ph < h ? std::max(w / pw, h / ph) : 1.0;
    // Positive sizes make the paper strictly smaller than the panel after
    // a few dozen steps at most; the guard keeps a rate of 0 from looping.
    while (rate > 0 && !(pw * rate < w && ph * rate < h)) rate /= kFitStep;
    return rate;
}

bool CLayerPreview::FitRates() {
    FreeRates();
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->group == nullptr) return false;
    const double rate =
        FitRate(panel, table->head.drawing.paper_width, table->head.drawing.paper_height);
    const int groups = std::min<int>(table->head.groups, CZemInfo::GroupCapacity());
    if (rate <= 0 || groups <= 0) return false;
    xRateStore_.resize(static_cast<size_t>(groups));
    yRateStore_.resize(static_cast<size_t>(groups));
    for (int g = 0; g < groups; ++g) {
        xRateStore_[g] = rate * table->group[g].scale_x;
        yRateStore_[g] = rate * table->group[g].scale_y;
    }
    x_rates = xRateStore_.data();
    y_rates = yRateStore_.data();
    return true;
}

void CLayerPreview::FreeRates() {
    xRateStore_.clear();
    yRateStore_.clear();
    x_rates = nullptr;
    y_rates = nullptr;
}

// ------------------------------------------------------------------ previews

int CLayerPreview::ClearPanel(CDC* dc, const RECT& panel) {
    if (dc == nullptr) return 1;
    RECT r = panel;
    dc->DPtoLP(&r);
    CBrush brush(CDraw::BkColor);
    dc->FillRect(&r, &brush);
    return 1;
}

int CLayerPreview::DrawLayerPage(CDC* dc, const RECT (&panels)[6], int page) {
    panel = panels[0];
    const bool fitted = FitRates();
    const _TABLE* table = CZemInfo::_tbl;
    const int layers = table != nullptr ? table->head.layers : 0;
    for (int k = 0; k < kPagePanels; ++k) {
        panel = panels[k];
        ClearPanel(dc, panel);
        const long layer = static_cast<long>(page) * kPagePanels + k;
        if (fitted && page >= 0 && layer < layers) DrawLayerFigures(dc, static_cast<int>(layer));
    }
    FreeRates();
    return 1;
}

int CLayerPreview::DrawLayerPreview(CDC* dc, RECT* area, int layer) {
    if (area == nullptr) return 1;
    panel = *area;
    if (FitRates()) DrawLayerFigures(dc, layer);
    FreeRates();
    return 1;
}

int CLayerPreview::DrawLayerFigures(CDC* dc, int layer) {
    return DrawPasses(dc, PreviewFilter::OfLayer(layer));
}

int CLayerPreview::DrawGroupPreview(CDC* dc, RECT* area, int group) {
    if (area == nullptr) return 1;
    panel = *area;
    if (FitRates()) DrawPasses(dc, PreviewFilter::OfGroup(group));
    FreeRates();
    return 1;
}

// --------------------------------------------------------------- conversions

int CLayerPreview::BasToPrvPoint(const PTDT* src, PTDT* dst) {
    Placement v;
    if (!LoadPlacement(panel, x_rates, y_rates, src->header.group, &v)) {
        Reject(dst);
        return 0;
    }
    PTDT out = *src;
    MoveCentre(&out, Shifted, v);
    MoveCentre(&out, TurnedAndFlipped, v);
    CZoom(v.xr, v.yr)._zmptdt(&kOrigin, &out);
    MoveCentre(&out, IntoPanel, v);
    if (!Inside(panel, out.x, out.y)) {
        Reject(dst);
        return 0;
    }
    *dst = out;
    return 1;
}

int CLayerPreview::BasToPrvLine(const LINE* src, LINE* dst) {
    Placement v;
    if (!LoadPlacement(panel, x_rates, y_rates, src->header.group, &v)) {
        Reject(dst);
        return 0;
    }
    LINE out = *src;
    const DPT a = Shifted(v, DPT{out.x1, out.y1});
    const DPT b = Shifted(v, DPT{out.x2, out.y2});
    out.x1 = a.x;
    out.y1 = a.y;
    out.x2 = b.x;
    out.y2 = b.y;
    CZemInfo zem;
    zem.Rotate(v.angle, &v.pivot, &out);
    out.y1 = -out.y1;
    out.y2 = -out.y2;
    CZoom(v.xr, v.yr)._zmline(&kOrigin, &out);
    out.x1 += v.shift.x;
    out.y1 += v.shift.y;
    out.x2 += v.shift.x;
    out.y2 += v.shift.y;
    // The direction stays the source's, whatever the turn and the rates did.
    out.angle = src->angle;
    if (!Inside(panel, out.x1, out.y1) || !Inside(panel, out.x2, out.y2)) {
        Reject(dst);
        return 0;
    }
    *dst = out;
    return 1;
}

namespace {

// What a circle and an ellipse do apart when they are placed: their arc
// end points and their scaling.
void ArcEnds(const CIRL* r, DPT* s, DPT* e) {
    GetCircleSpt(r, s);
    GetCircleEpt(r, e);
}
void ArcEnds(const DAEN* r, DPT* s, DPT* e) {
    GetEllipseSpt(r, s);
    GetEllipseEpt(r, e);
}
void Scale(const Placement& v, CIRL* r) { CZoom(v.xr, v.yr)._zmcirl(&kOrigin, r); }
void Scale(const Placement& v, DAEN* r) { CZoom(v.xr, v.yr)._zmdaen(&kOrigin, r); }

// A circle or an ellipse into the panel: kept only when its centre lies
// strictly inside.
template <typename Arc>
int ArcToPanel(const RECT& panel, double* x_rates, double* y_rates, const Arc* src, Arc* dst) {
    Placement v;
    if (!LoadPlacement(panel, x_rates, y_rates, src->header.group, &v)) {
        Reject(dst);
        return 0;
    }
    Arc out = *src;
    if (v.swapped) {
        DPT start_point, end_point;
        ArcEnds(src, &start_point, &end_point);
        ExchangeArc(start_point, end_point, &out);
    }
    out.x += v.pivot.x;
    out.y += v.pivot.y;
    CZemInfo zem;
    zem.Rotate(v.angle, &v.pivot, &out);
    FlipCentre(&out);
    Scale(v, &out);
    MoveCentre(&out, IntoPanel, v);
    if (!Inside(panel, out.x, out.y)) {
        Reject(dst);
        return 0;
    }
    *dst = out;
    return 1;
}

}  // namespace

int CLayerPreview::BasToPrvCircle(const CIRL* src, CIRL* dst) { return ArcToPanel(panel, x_rates, y_rates, src, dst); }

int CLayerPreview::BasToPrvEllipse(const DAEN* src, DAEN* dst) { return ArcToPanel(panel, x_rates, y_rates, src, dst); }

namespace {

// The text conversion both source forms share, on a destination that
// already holds the copied header, corners, sizes, slant and text.
int PlaceWord(const RECT& panel, const double* x_rates, const double* y_rates, S_WORD* dst) {
    Placement v;
    const bool placed = LoadPlacement(panel, x_rates, y_rates, dst->header.group, &v);
    if (placed) {
        // The angle comes from the corners before they move.
        const bool vertical = (dst->header.flags & kTextVertical) != 0;
        dst->angle = vertical ? std::atan2(dst->c1.y - dst->c4.y, dst->c1.x - dst->c4.x)
                              : std::atan2(dst->c2.y - dst->c1.y, dst->c2.x - dst->c1.x);
        const bool inside = PlaceCorners(panel, v, dst);
        dst->height *= v.yr;
        dst->width *= v.xr;
        dst->spacing *= v.xr;
        dst->angle += v.angle;
        if (inside) return 1;
    }
    std::memset(dst, 0, sizeof(TEXT));
    return 0;
}

}  // namespace

int CLayerPreview::BasToPrvWord(const S_WORD* src, S_WORD* dst) {
    CopyWord(src, sizeof src->text, dst);
    return PlaceWord(panel, x_rates, y_rates, dst);
}

int CLayerPreview::BasToPrvWord(const TEXT* src, S_WORD* dst) {
    CopyWord(src, sizeof src->text, dst);
    return PlaceWord(panel, x_rates, y_rates, dst);
}

long CLayerPreview::PaletteBytes(const BMPDATA& bitmap) {
    const long listed = ListedEntries(bitmap.info_header.biBitCount);
    if (listed < 0) return -1;
    const DWORD used = bitmap.info_header.biClrUsed;
    return static_cast<long>(sizeof(RGBQUAD)) * std::min<long>(listed, static_cast<long>(used));
}

long CLayerPreview::PixelBytes(const BMPDATA& bitmap) {
    const int bits = bitmap.info_header.biBitCount;
    const LONG width = bitmap.info_header.biWidth;
    const LONG height = bitmap.info_header.biHeight;
    if (ListedEntries(bits) < 0 || width < 1 || height < 1) return -1;
    const uint64_t row = (static_cast<uint64_t>(width) * static_cast<uint64_t>(bits) + 31) / 32 * 4;
    const uint64_t bytes = row * static_cast<uint64_t>(height);
    if (bytes > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return -1;
    return static_cast<long>(bytes);
}

int CLayerPreview::BasToPrvBitmap(const BMPDATA* src, BMPDATA* dst) {
    const long palette = PaletteBytes(*src);
    const long pixels = PixelBytes(*src);
    RGBQUAD* const dst_palette = dst->palette;
    uint8_t* const dst_pixels = dst->pixels;
    std::memcpy(dst, src, offsetof(BMPDATA, palette));
    dst->palette = dst_palette;
    dst->pixels = dst_pixels;
    Placement v;
    const bool copied = palette >= 0 && pixels >= 0 && src->pixels != nullptr &&
                        dst_pixels != nullptr &&
                        (palette == 0 || (src->palette != nullptr && dst_palette != nullptr));
    bool inside = copied && LoadPlacement(panel, x_rates, y_rates, src->header.group, &v);
    if (inside) {
        if (palette > 0) std::memcpy(dst_palette, src->palette, static_cast<size_t>(palette));
        std::memcpy(dst_pixels, src->pixels, static_cast<size_t>(pixels));
        // The painter reads as many palette entries as the header says.
        dst->info_header.biClrUsed = static_cast<DWORD>(palette / sizeof(RGBQUAD));
        for (DPT& corner : dst->corners) corner = TurnedAndFlipped(v, Shifted(v, corner));
        CZoom(v.xr, v.yr)._zmbmp(&kOrigin, dst);
        for (DPT& corner : dst->corners) {
            corner = IntoPanel(v, corner);
            inside = inside && Inside(panel, corner);
        }
    }
    if (inside) return 1;
    std::memset(dst->corners, 0, sizeof dst->corners);
    return 0;
}

int CLayerPreview::BasToPrvSpline(const SPLN* src, SPLN* dst) {
    DPT* const points = dst->points;
    *dst = *src;
    dst->points = points;
    Placement v;
    bool inside = src->count >= 0 && (src->count == 0 || (src->points != nullptr && points != nullptr)) &&
                  LoadPlacement(panel, x_rates, y_rates, src->header.group, &v);
    for (int32_t i = 0; inside && i < src->count; ++i) {
        points[i] = PlacePoint(v, src->points[i]);
        inside = Inside(panel, points[i]);
    }
    if (inside) return 1;
    dst->count = 0;
    return 0;
}

// The forms that set the context first; without a panel nothing is kept.

bool CLayerPreview::UseContext(RECT* area, double* xr, double* yr) {
    if (area == nullptr) return false;
    panel = *area;
    x_rates = xr;
    y_rates = yr;
    return true;
}

int CLayerPreview::BasToPrvPoint(RECT* area, double* xr, double* yr, const PTDT* src, PTDT* dst) {
    return UseContext(area, xr, yr) ? BasToPrvPoint(src, dst) : 0;
}

int CLayerPreview::BasToPrvLine(RECT* area, double* xr, double* yr, const LINE* src, LINE* dst) {
    return UseContext(area, xr, yr) ? BasToPrvLine(src, dst) : 0;
}

int CLayerPreview::BasToPrvCircle(RECT* area, double* xr, double* yr, const CIRL* src, CIRL* dst) {
    return UseContext(area, xr, yr) ? BasToPrvCircle(src, dst) : 0;
}

int CLayerPreview::BasToPrvEllipse(RECT* area, double* xr, double* yr, const DAEN* src,
                                   DAEN* dst) {
    return UseContext(area, xr, yr) ? BasToPrvEllipse(src, dst) : 0;
}

int CLayerPreview::BasToPrvWord(RECT* area, double* xr, double* yr, const S_WORD* src,
                                S_WORD* dst) {
    return UseContext(area, xr, yr) ? BasToPrvWord(src, dst) : 0;
}

int CLayerPreview::BasToPrvWord(RECT* area, double* xr, double* yr, const TEXT* src,
                                S_WORD* dst) {
    return UseContext(area, xr, yr) ? BasToPrvWord(src, dst) : 0;
}

int CLayerPreview::BasToPrvBitmap(RECT* area, double* xr, double* yr, const BMPDATA* src,
                                  BMPDATA* dst) {
    return UseContext(area, xr, yr) ? BasToPrvBitmap(src, dst) : 0;
}
