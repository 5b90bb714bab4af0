#include "platform/printer_surface.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>

#include <cmath>
#include <vector>

#include "platform/sjis.h"

namespace {

QColor Colour(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QString Text(const std::string& cp932) {
    std::string utf8;
    if (!SjisToUtf8(cp932, &utf8)) utf8.clear();
    return QString::fromStdString(utf8);
}

QFont FontOf(const GdiState& s) {
    const LOGFONTA& lf = s.font.lf;
    QFont font(QString::fromStdString([&] {
        std::string utf8;
        const std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
        return SjisToUtf8(face, &utf8) ? utf8 : std::string();
    }()));
    const int height = lf.lfHeight == 0 ? kDefaultFontHeight : std::abs(static_cast<int>(lf.lfHeight));
    font.setPixelSize(std::max(1, height));
    if (lf.lfWeight != 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(static_cast<int>(lf.lfWeight), 100, 900)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

// Angles of a GDI arc: from the ray through `p` about the box's centre, in
// Qt's degrees (counter-clockwise with y up on the page, as GDI's on a
// y-down device).
double RayAngle(const RECT& box, POINT p) {
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    return std::atan2(-(p.y - cy), p.x - cx) * 180 / 3.14159265358979323846;
}

}  // namespace

CPrinterSurface::CPrinterSurface(QPrinter* printer) : printer_(printer), painter_(new QPainter) {}

CPrinterSurface::~CPrinterSurface() {
    if (painter_->isActive()) painter_->end();
    delete painter_;
}

bool CPrinterSurface::Begin(const std::string& title) {
    printer_->setDocName(QString::fromStdString(title));
    if (!painter_->begin(printer_)) return false;
    painter_->setRenderHint(QPainter::Antialiasing, false);
    return true;
}

void CPrinterSurface::NewPage() {
    if (painter_->isActive()) printer_->newPage();
}

void CPrinterSurface::End() {
    if (painter_->isActive()) painter_->end();
}

bool CPrinterSurface::Active() const { return painter_->isActive(); }

int CPrinterSurface::DotsPerInch() const { return printer_->resolution(); }

int CPrinterSurface::DeviceCaps(int index) const {
    const QRectF paper = printer_->paperRect(QPrinter::DevicePixel);
    const QRectF page = printer_->pageRect(QPrinter::DevicePixel);
    switch (index) {
    case TECHNOLOGY: return DT_RASPRINTER;
    case LOGPIXELSX:
    case LOGPIXELSY: return printer_->resolution();
    case HORZRES: return printer_->width();
    case VERTRES: return printer_->height();
    case HORZSIZE: return printer_->widthMM();
    case VERTSIZE: return printer_->heightMM();
    case PHYSICALWIDTH: return static_cast<int>(std::lround(paper.width()));
    case PHYSICALHEIGHT: return static_cast<int>(std::lround(paper.height()));
    case PHYSICALOFFSETX: return static_cast<int>(std::lround(page.left() - paper.left()));
    case PHYSICALOFFSETY: return static_cast<int>(std::lround(page.top() - paper.top()));
    default: return -1;
    }
}

int CPrinterSurface::StartDocument(const std::string& name) {
    if (Active() || !Begin(name)) return SP_ERROR;
    pages_ = 0;
    return 1;
}

int CPrinterSurface::StartPage() {
    if (!Active() || page_open_) return SP_ERROR;
    if (pages_ > 0) NewPage();
    page_open_ = true;
    return ++pages_;
}

int CPrinterSurface::EndPage() {
    if (!Active() || !page_open_) return SP_ERROR;
    page_open_ = false;
    return 1;
}

int CPrinterSurface::EndDocument() {
    if (!Active()) return SP_ERROR;
    page_open_ = false;
    End();
    return 1;
}
int CPrinterSurface::Width() const { return printer_->width(); }
int CPrinterSurface::Height() const { return printer_->height(); }

void CPrinterSurface::Prepare(const GdiState& s, bool fill) {
    if (s.pen.style == PS_NULL) {
        painter_->setPen(Qt::NoPen);
    } else {
        QPen pen(Colour(s.pen.colour));
        pen.setWidth(std::max(0, s.pen.width));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter_->setPen(pen);
    }
    if (fill && s.brush.IsCreated() && s.brush.style != BS_NULL) {
        painter_->setBrush(Colour(s.brush.colour));
    } else {
        painter_->setBrush(Qt::NoBrush);
    }
    if (s.clipped) {
        painter_->setClipRect(QRect(s.clip.left, s.clip.top, s.clip.right - s.clip.left, s.clip.bottom - s.clip.top));
    } else {
        painter_->setClipping(false);
    }
}

void CPrinterSurface::Polyline(const POINT* pts, int n, const GdiState& s) {
    if (!painter_->isActive() || pts == nullptr || n < 2) return;
    Prepare(s, false);
    std::vector<QPoint> points;
    points.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) points.emplace_back(pts[i].x, pts[i].y);
    painter_->drawPolyline(points.data(), n);
}

void CPrinterSurface::Polygon(const POINT* pts, int n, const GdiState& s) {
    if (!painter_->isActive() || pts == nullptr || n < 2) return;
    Prepare(s, true);
    std::vector<QPoint> points;
    points.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) points.emplace_back(pts[i].x, pts[i].y);
    painter_->drawPolygon(points.data(), n, Qt::OddEvenFill);
}

void CPrinterSurface::Ellipse(const RECT& box, const GdiState& s) {
    if (!painter_->isActive()) return;
    Prepare(s, true);
    painter_->drawEllipse(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top));
}

void CPrinterSurface::Arc(const RECT& box, POINT start, POINT end, const GdiState& s) {
    if (!painter_->isActive()) return;
    Prepare(s, false);
    const double from = RayAngle(box, start);
    double to = RayAngle(box, end);
    double sweep = to - from;
    if (sweep <= 0) sweep += 360;
    const QRectF rect(box.left, box.top, box.right - box.left, box.bottom - box.top);
    painter_->drawArc(rect, static_cast<int>(std::lround(from * 16)), static_cast<int>(std::lround(sweep * 16)));
}

void CPrinterSurface::FillRect(const RECT& r, COLORREF colour, const GdiState& s) {
    if (!painter_->isActive()) return;
    Prepare(s, false);
    painter_->fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), Colour(colour));
}

void CPrinterSurface::SetPixel(int x, int y, COLORREF colour, const GdiState& s) {
    if (!painter_->isActive()) return;
    Prepare(s, false);
    painter_->fillRect(QRect(x, y, 1, 1), Colour(colour));
}

COLORREF CPrinterSurface::GetPixel(int x, int y) const {
    return x >= 0 && y >= 0 && x < Width() && y < Height() ? 0xFFFFFF : CLR_INVALID;
}

void CPrinterSurface::TextOut(int x, int y, const std::string& cp932, const GdiState& s) {
    if (!painter_->isActive()) return;
    Prepare(s, false);
    const QFont font = FontOf(s);
    painter_->setFont(font);
    painter_->setPen(Colour(s.textColour));
    painter_->save();
    painter_->translate(x, y);
    painter_->rotate(-s.font.lf.lfEscapement / 10.0);
    const QFontMetrics metrics(font);
    if (s.bkMode == OPAQUE) {
        painter_->fillRect(QRect(0, 0, metrics.horizontalAdvance(Text(cp932)), metrics.height()), Colour(s.bkColour));
    }
    painter_->drawText(QPoint(0, metrics.ascent()), Text(cp932));
    painter_->restore();
}

SIZE CPrinterSurface::GetTextExtent(const std::string& cp932, const GdiState& s) const {
    const QFontMetrics metrics(FontOf(s), printer_);
    return SIZE{metrics.horizontalAdvance(Text(cp932)), metrics.height()};
}

void CPrinterSurface::StretchDIBits(const RECT& dest, const BITMAPINFOHEADER& header, const RGBQUAD* palette,
                                    int paletteCount, const BYTE* bits, const GdiState& s) {
    CDibLayout layout;
    if (!painter_->isActive() || bits == nullptr || !layout.Read(header)) return;
    QImage image(layout.width, layout.height, QImage::Format_RGB32);
    // Runs of one colour along the rows, counted up to the most drawn as
    // rectangles.
    int64_t runs = 0;
    for (int y = 0; y < layout.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < layout.width; ++x) {
            const COLORREF c = layout.Pixel(bits, palette, paletteCount, x, y);
            row[x] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
            if (x == 0 || row[x] != row[x - 1]) ++runs;
        }
    }
    Prepare(s, false);
    const QRectF target(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
    if (runs > kMostRuns) {
        // A photograph: the print system's document keeps pictures as JPEG.
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter_->drawImage(target, image);
        return;
    }
    // Pictures of few colour areas (plans, logos, pixel art) as exact
    // rectangles: the document's JPEG would bleed their colours into each
    // other.
    const double cx = target.width() / layout.width, cy = target.height() / layout.height;
    painter_->save();
    painter_->setPen(Qt::NoPen);
    for (int y = 0; y < layout.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < layout.width;) {
            int end = x + 1;
            while (end < layout.width && row[end] == row[x]) ++end;
            painter_->fillRect(QRectF(target.left() + x * cx, target.top() + y * cy, (end - x) * cx, cy), QColor(row[x]));
            x = end;
        }
    }
    painter_->restore();
}
