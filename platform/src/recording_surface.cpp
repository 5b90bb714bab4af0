// A surface that keeps a list of primitives instead of pixels.
#include <algorithm>
#include <cstring>

#include "platform/dc.h"

namespace {

bool SamePoints(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const POINT& p, const POINT& q) { return p.x == q.x && p.y == q.y; });
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameFont(const LOGFONTA& a, const LOGFONTA& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The attributes of a pen-drawn primitive.
CRecordingSurface::Primitive WithPen(CRecordingSurface::Kind kind, const GdiState& s) {
    CRecordingSurface::Primitive p;
    p.kind = kind;
    p.colour = s.pen.colour;
    p.penStyle = s.pen.style;
    p.penWidth = s.pen.width;
    p.dashes = s.pen.dashes;
    p.rop2 = s.rop2;
    return p;
}

// Outline and fill attributes of a closed figure.
CRecordingSurface::Primitive WithPenAndBrush(CRecordingSurface::Kind kind, const GdiState& s) {
    CRecordingSurface::Primitive p = WithPen(kind, s);
    p.filled = s.brush.style == BS_SOLID;
    p.fill = p.filled ? s.brush.colour : 0;
    return p;
}

int CellHeight(const LOGFONTA& lf) {
    if (lf.lfHeight == 0) return kDefaultFontHeight;
    return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
}

}  // namespace

bool CRecordingSurface::Primitive::operator==(const Primitive& o) const {
    return kind == o.kind && SamePoints(points, o.points) && SameRect(box, o.box) &&
           colour == o.colour && fill == o.fill && filled == o.filled && penStyle == o.penStyle &&
           penWidth == o.penWidth && dashes == o.dashes && text == o.text && SameFont(font, o.font) &&
           clipped == o.clipped && (!clipped || SameRect(clip, o.clip));
}

CRecordingSurface::CRecordingSurface(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)) {}

void CRecordingSurface::Add(Primitive p, const GdiState& s) {
    p.clipped = s.clipped;
    p.clip = s.clipped ? s.clip : RECT{};
    log_.push_back(p);
    if (p.rop2 != R2_NOT) {
        copy_.push_back(std::move(p));
        return;
    }
    const auto same = std::find(xor_.begin(), xor_.end(), p);
    if (same != xor_.end()) {
        xor_.erase(same);
    } else {
        xor_.push_back(std::move(p));
    }
}

std::vector<CRecordingSurface::Primitive> CRecordingSurface::Visible() const {
    std::vector<Primitive> shown = copy_;
    shown.insert(shown.end(), xor_.begin(), xor_.end());
    return shown;
}

void CRecordingSurface::Clear() {
    log_.clear();
    copy_.clear();
    xor_.clear();
}

void CRecordingSurface::Polyline(const POINT* pts, int n, const GdiState& s) {
    if (pts == nullptr || n < 1) return;
    Primitive p = WithPen(Kind::Polyline, s);
    p.points.assign(pts, pts + n);
    Add(std::move(p), s);
}

void CRecordingSurface::Polygon(const POINT* pts, int n, const GdiState& s) {
    if (pts == nullptr || n < 1) return;
    Primitive p = WithPenAndBrush(Kind::Polygon, s);
    p.points.assign(pts, pts + n);
    Add(std::move(p), s);
}

void CRecordingSurface::Ellipse(const RECT& box, const GdiState& s) {
    Primitive p = WithPenAndBrush(Kind::Ellipse, s);
    p.box = box;
    Add(std::move(p), s);
}

void CRecordingSurface::Arc(const RECT& box, POINT start, POINT end, const GdiState& s) {
    Primitive p = WithPen(Kind::Arc, s);
    p.box = box;
    p.points = {start, end};
    Add(std::move(p), s);
}

void CRecordingSurface::FillRect(const RECT& r, COLORREF colour, const GdiState& s) {
    Primitive p;
    p.kind = Kind::FillRect;
    p.box = r;
    p.colour = colour;
    p.rop2 = s.rop2;
    Add(std::move(p), s);
}

void CRecordingSurface::SetPixel(int x, int y, COLORREF colour, const GdiState& s) {
    Primitive p;
    p.kind = Kind::Pixel;
    p.points = {POINT{x, y}};
    p.colour = colour;
    p.rop2 = s.rop2;
    Add(std::move(p), s);
}

COLORREF CRecordingSurface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    return RGB(255, 255, 255);
}

void CRecordingSurface::TextOut(int x, int y, const std::string& cp932, const GdiState& s) {
    Primitive p;
    p.kind = Kind::Text;
    p.points = {POINT{x, y}};
    p.colour = s.textColour;
    p.text = cp932;
    p.font = s.font.lf;
    p.rop2 = s.rop2;
    Add(std::move(p), s);
}

SIZE CRecordingSurface::GetTextExtent(const std::string& cp932, const GdiState& s) const {
    const int height = CellHeight(s.font.lf);
    const int perByte = s.font.lf.lfWidth > 0 ? s.font.lf.lfWidth : height / 2;
    const int64_t width = static_cast<int64_t>(perByte) * static_cast<int64_t>(cp932.size());
    return SIZE{static_cast<LONG>(std::min<int64_t>(width, INT32_MAX)), height};
}

void CRecordingSurface::StretchDIBits(const RECT& dest, const BITMAPINFOHEADER& header,
                                      const RGBQUAD* /*palette*/, int /*paletteCount*/,
                                      const BYTE* bits, const GdiState& s) {
    CDibLayout layout;
    if (bits == nullptr || !layout.Read(header)) return;
    Primitive p;
    p.kind = Kind::Bitmap;
    p.box = dest;
    p.rop2 = s.rop2;
    Add(std::move(p), s);
}

void CRecordingSurface::WritePixels(const RECT& r, const COLORREF* in, const GdiState& s) {
    if (in == nullptr || r.left >= r.right || r.top >= r.bottom) return;
    Primitive p;
    p.kind = Kind::Bitmap;
    p.box = r;
    Add(std::move(p), s);
}
