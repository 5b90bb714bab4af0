// CDraw's statics, its handling of the device context and the shapes every
// painter is built from.
#include "draw/draw.h"
#include "draw/plain_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "geometry.h"
#include "painting.h"
#include "platform/tile_paint.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kHighlight = RGB(255, 0, 0);
constexpr COLORREF kGridGrey = RGB(128, 128, 128);

// Strokes are clipped to the surface grown by this margin (plus one dash
// pattern), so that far-away ends of long lines never reach a surface.
constexpr long kGuardMargin = 1024;

GuardBox GuardOf(const CDC& dc, long period) {
    const CSurface* surface = dc.GetSurface();
    const long margin = kGuardMargin + period;
    POINT corners[2] = {{static_cast<LONG>(-margin), static_cast<LONG>(-margin)},
                        {static_cast<LONG>(surface->Width() + margin),
                         static_cast<LONG>(surface->Height() + margin)}};
    dc.DPtoLP(corners, 2);
    return {static_cast<double>(std::min(corners[0].x, corners[1].x)),
            static_cast<double>(std::min(corners[0].y, corners[1].y)),
            static_cast<double>(std::max(corners[0].x, corners[1].x)),
            static_cast<double>(std::max(corners[0].y, corners[1].y))};
}

DPT PointOnSegment(const DPT& a, const DPT& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// A chain of logical points that a paint by tiles keeps as a plain line
// (CTiledPaint::TakesThin): mapped to device points here, as CDC::Polyline
// maps them, and kept straight, without the context's copy and the
// recorder's state. In the metric modes the context scales the pen's width
// first, so those go the general way. False (the points as they were) when
// the chain takes the general way.
bool KeptThin(CDC& dc, POINT* points, int n) {
    const int mode = dc.GetMapMode();
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) return false;
    CSurface* surface = dc.GetSurface();
    if (n < 2 || !CTiledPaint::TakesThin(surface, dc.State())) return false;
    dc.LPtoDP(points, n);
    CTiledPaint::KeepThin(surface, points, n, dc.State());
    return true;
}

bool SamePen(const CPen& pen, int style, int width, COLORREF colour,
             const std::vector<DWORD>& dashes) {
    return pen.IsCreated() && pen.style == style && pen.width == width && pen.colour == colour &&
           (style != PS_USERSTYLE || pen.dashes == dashes);
}

}  // namespace

// In MM_TEXT a one-pixel pen is what StrokeWithinAPixel asks for, and ends
// in the guard box are what StrokeChain rounds without clipping; both would
// hand the rounded ends to the context, which maps them and hands them on.
bool KeptPlainLine(CDC& dc, const DPT& from, const DPT& to, long period) {
    if (dc.GetMapMode() != MM_TEXT || !IsFinite(from) || !IsFinite(to)) return false;
    CSurface* surface = dc.GetSurface();
    if (!CTiledPaint::TakesThin(surface, dc.State())) return false;
    POINT ends[2] = {ToWindowPoint(from), ToWindowPoint(to)};
    const long dx = std::abs(static_cast<long>(ends[0].x) - ends[1].x);
    const long dy = std::abs(static_cast<long>(ends[0].y) - ends[1].y);
    if (dx == 0 && dy == 0) return true;
    if (dx > 1 || dy > 1) {
        const GuardBox guard = GuardOf(dc, period);
        if (!guard.Contains(from) || !guard.Contains(to)) return false;
    }
    dc.LPtoDP(ends, 2);
    CTiledPaint::KeepThin(surface, ends, 2, dc.State());
    return true;
}

CPlainLines::CPlainLines(CDC* dc) {
    std::memset(widths_, kUnknown, sizeof widths_);
    std::memset(solid_, kUnknown, sizeof solid_);
    if (dc == nullptr || dc->GetMapMode() != MM_TEXT) return;
    const GdiState& s = dc->State();
    if (s.rop2 != R2_COPYPEN || s.clipped) return;
    CTiledPaint::Recorder* recorder = CTiledPaint::ThinRecorder(dc->GetSurface());
    if (recorder == nullptr) return;
    // The context's move of a rounded end (within the far coordinate) is a
    // shift clamped to the device's range; when both far ends move by the
    // shift of the origin, the clamps reach none between them, as the move
    // steps one pixel for each pixel.
    const auto far = static_cast<LONG>(kFarCoordinate);
    POINT probe[3] = {{0, 0}, {-far, -far}, {far, far}};
    dc->LPtoDP(probe, 3);
    const int64_t mx = probe[0].x, my = probe[0].y;
    if (probe[1].x != -far + mx || probe[1].y != -far + my || probe[2].x != far + mx || probe[2].y != far + my) {
        return;
    }
    const GuardBox guard = GuardOf(*dc, 0);
    guardLeft_ = guard.left;
    guardTop_ = guard.top;
    guardRight_ = guard.right;
    guardBottom_ = guard.bottom;
    moveX_ = mx;
    moveY_ = my;
    recorder_ = recorder;
}

int CPlainLines::PlainWidth(uint8_t code) {
    if (widths_[code] == kUnknown) {
        const int width = CDraw::style.PenWidth(code);
        widths_[code] = static_cast<int8_t>(width >= 0 && width <= 1 ? width : -1);
    }
    return widths_[code];
}

bool CPlainLines::Solid(uint8_t kind) {
    if (solid_[kind] == kUnknown) solid_[kind] = CDraw::style.Dashes(kind).empty() ? 1 : 0;
    return solid_[kind] == 1;
}

bool CPlainLines::Line(const LINE& line) {
    return Keep(line, static_cast<COLORREF>(line.header.colour) & kWhite);
}

bool CPlainLines::OffLine(const LINE& line) {
    return Keep(line, MixColours(static_cast<COLORREF>(line.header.colour) & kWhite, CDraw::BkColor));
}

// CDraw::PaintLine's way for a plain pen: UsePen selects the solid pen of
// the width code, KeptPlainLine rounds the ends, keeps nothing for ends in
// one pixel, the neighbouring pixels as they are and a longer line with both
// ends in the guard box, each mapped by the context.
bool CPlainLines::Keep(const LINE& line, COLORREF colour) {
    if (recorder_ == nullptr) return false;
    const int width = PlainWidth(line.header.line_width);
    if (width < 0 || !Solid(line.header.line_kind)) return false;
    const DPT from{line.x1, line.y1};
    const DPT to{line.x2, line.y2};
    if (!IsFinite(from) || !IsFinite(to)) return false;
    const POINT a = ToWindowPoint(from);
    const POINT b = ToWindowPoint(to);
    const long dx = std::abs(static_cast<long>(a.x) - b.x);
    const long dy = std::abs(static_cast<long>(a.y) - b.y);
    if (dx == 0 && dy == 0) return true;
    if (dx > 1 || dy > 1) {
        const auto inside = [this](const DPT& p) {
            return p.x >= guardLeft_ && p.x <= guardRight_ && p.y >= guardTop_ && p.y <= guardBottom_;
        };
        if (!inside(from) || !inside(to)) return false;
    }
    const POINT da{static_cast<LONG>(a.x + moveX_), static_cast<LONG>(a.y + moveY_)};
    const POINT db{static_cast<LONG>(b.x + moveX_), static_cast<LONG>(b.y + moveY_)};
    CTiledPaint::KeepThinSegment(recorder_, da, db, colour, width);
    return true;
}

COLORREF CDraw::BkColor = kWhite;
COLORREF CDraw::AgColor = kBlack;
CBrush CDraw::brush1[CDraw::kStockCount];
CBrush CDraw::del_brush(kWhite);
CPen CDraw::pen2[CDraw::kStockCount];
CPen CDraw::grd_pen(PS_SOLID, 1, kGridGrey);
int CDraw::PrtSelected = 0;
CDrawStyle CDraw::style;

namespace {

// Creates the entries of the stock arrays that are in use.
struct StockObjects {
    StockObjects() {
        CDraw::brush1[0].CreateSolidBrush(kHighlight);
        CDraw::brush1[CDraw::kWhiteStock].CreateSolidBrush(kWhite);
        CDraw::brush1[CDraw::kBlackStock].CreateSolidBrush(kBlack);
        CDraw::pen2[CDraw::kWhiteStock].CreatePen(PS_SOLID, 1, kWhite);
        CDraw::pen2[CDraw::kBlackStock].CreatePen(PS_SOLID, 1, kBlack);
    }
};
const StockObjects kStockObjects;

}  // namespace

CDraw::CDraw(CDC* dc) : dc_(dc) {}

CDraw::~CDraw() {
    if (dc_ == nullptr) return;
    if (penSaved_) dc_->SelectObject(&savedPen_);
    if (brushSaved_) dc_->SelectObject(&savedBrush_);
    if (fontSaved_) dc_->SelectObject(&savedFont_);
}

COLORREF CDraw::LookColour(int32_t own, Look look) const {
    const COLORREF colour = static_cast<COLORREF>(own) & kWhite;
    switch (look) {
    case Look::Own:
        return colour;
    case Look::Off:
        return MixColours(colour, BkColor);
    case Look::Selection:
        return style.SelectionColour();
    }
    return colour;
}

bool CDraw::CanDraw() const { return dc_ != nullptr && dc_->GetSurface() != nullptr; }

void CDraw::UsePen(COLORREF colour, int lineKind, int widthCode) {
    const int width = style.PenWidth(widthCode);
    const std::vector<DWORD>& dashes = style.Dashes(lineKind);
    if (dashes.empty()) {
        UseSolidPen(colour, width);
        return;
    }
    if (SamePen(dc_->State().pen, PS_USERSTYLE, width, colour, dashes)) return;
    pen_.CreateUserPen(width, colour, dashes);
    SelectPen();
}

void CDraw::UseSolidPen(COLORREF colour, int width) {
    static const std::vector<DWORD> kNoDashes;
    if (SamePen(dc_->State().pen, PS_SOLID, width, colour, kNoDashes)) return;
    pen_.CreatePen(PS_SOLID, width, colour);
    SelectPen();
}

void CDraw::SelectPen() {
    const CPen* old = dc_->SelectObject(&pen_);
    if (!penSaved_ && old != nullptr) {
        savedPen_ = *old;
        penSaved_ = true;
    }
}

void CDraw::UseBrush(COLORREF colour) {
    const CBrush& current = dc_->State().brush;
    if (current.IsCreated() && current.style == BS_SOLID && current.colour == colour) return;
    brush_.CreateSolidBrush(colour);
    SelectBrush();
}

void CDraw::UseHollowBrush() {
    const CBrush& current = dc_->State().brush;
    if (current.IsCreated() && current.style == BS_NULL) return;
    brush_.CreateNullBrush();
    SelectBrush();
}

void CDraw::SelectBrush() {
    const CBrush* old = dc_->SelectObject(&brush_);
    if (!brushSaved_ && old != nullptr) {
        savedBrush_ = *old;
        brushSaved_ = true;
    }
}

void CDraw::UseFont(const LOGFONTA& font) {
    const CFont& current = dc_->State().font;
    if (current.IsCreated() && std::memcmp(&current.lf, &font, sizeof(font)) == 0) return;
    font_.CreateFontIndirect(&font);
    const CFont* old = dc_->SelectObject(&font_);
    if (!fontSaved_ && old != nullptr) {
        savedFont_ = *old;
        fontSaved_ = true;
    }
}

void CDraw::StrokeChain(const DPT* points, size_t count, long period) {
    if (count < 2 || count > kMaxVertices) return;
    const GuardBox guard = GuardOf(*dc_, period);
    bool inside = true;
    for (size_t i = 0; i < count && inside; ++i)
        inside = IsFinite(points[i]) && guard.Contains(points[i]);
    if (!inside) {
        StrokeClipped(points, count, period);
        return;
    }
    points_.clear();
    for (size_t i = 0; i < count; ++i) points_.push_back(ToWindowPoint(points[i]));
    FlushRun();
}

// A line no longer than a pixel, drawn by the selected one-pixel pen on a
// context that maps without scaling: the pen steps from pixel to pixel and
// leaves out the last, so ends that round to the same pixel show nothing
// and are not drawn at all; ends on neighbouring pixels go to the context
// as they are, without the guard box and the stroke's bookkeeping. Far
// away the ends are kept at the same far coordinate or lie beyond the
// guard box, where nothing reaches the surface either way. False when the
// line takes the whole way.
bool CDraw::StrokeWithinAPixel(const DPT& from, const DPT& to) {
    if (dc_->State().pen.width > 1 || dc_->GetMapMode() != MM_TEXT || !IsFinite(from) ||
        !IsFinite(to)) {
        return false;
    }
    const POINT ends[2] = {ToWindowPoint(from), ToWindowPoint(to)};
    const long dx = std::abs(static_cast<long>(ends[0].x) - ends[1].x);
    const long dy = std::abs(static_cast<long>(ends[0].y) - ends[1].y);
    if (dx > 1 || dy > 1) return false;
    if (dx == 0 && dy == 0) return true;
    POINT chain[2] = {ends[0], ends[1]};
    if (!KeptThin(*dc_, chain, 2)) dc_->Polyline(ends, 2);
    return true;
}

// The visible runs of a chain that leaves the guard box. A run that starts
// where the chain comes back in starts on a whole dash pattern counted from
// the chain's first point, so that the dashes stay where they would be
// without clipping and do not crawl when the view scrolls.
void CDraw::StrokeClipped(const DPT* points, size_t count, long period) {
    const GuardBox guard = GuardOf(*dc_, period);
    points_.clear();
    double along = 0.0;  // length of the chain before the current segment
    for (size_t i = 0; i + 1 < count; ++i) {
        const DPT& a = points[i];
        const DPT& b = points[i + 1];
        if (!IsFinite(a) || !IsFinite(b)) {
            FlushRun();
            continue;
        }
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        double t0 = 0.0;
        double t1 = 0.0;
        if (!ClipSegment(a, b, guard, &t0, &t1)) {
            FlushRun();
            along += length;
            continue;
        }
        if (points_.empty()) {
            double start = t0 * length;
            if (period > 0) start -= std::fmod(along + start, static_cast<double>(period));
            points_.push_back(
                ToWindowPoint(PointOnSegment(a, b, length > 0.0 ? start / length : 0.0)));
        }
        points_.push_back(ToWindowPoint(PointOnSegment(a, b, t1)));
        if (t1 < 1.0) FlushRun();
        along += length;
    }
    FlushRun();
}

void CDraw::FlushRun() {
    const int n = static_cast<int>(points_.size());
    if (n >= 2 && !KeptThin(*dc_, points_.data(), n)) dc_->Polyline(points_.data(), n);
    points_.clear();
}

void CDraw::FillPolygon(const DPT* points, size_t count) {
    if (count < 3 || count > kMaxVertices) return;
    for (size_t i = 0; i < count; ++i)
        if (!IsFinite(points[i])) return;
    points_.clear();
    for (size_t i = 0; i < count; ++i) points_.push_back(ToWindowPoint(points[i]));
    dc_->Polygon(points_.data(), static_cast<int>(points_.size()));
    points_.clear();
}

void CDraw::StrokeEllipse(const EllipseShape& shape, double start, double end, bool whole,
                          long period) {
    SampleEllipse(shape, start, end, whole, samples_);
    StrokeChain(samples_.data(), samples_.size(), period);
}

void CDraw::DrawEllipseBox(const DPT& centre, double halfX, double halfY) {
    const RECT box = BoxAround(centre, halfX, halfY);
    dc_->Ellipse(box.left, box.top, box.right, box.bottom);
}
