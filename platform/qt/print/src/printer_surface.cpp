/*
 * Turns GDI-style drawing calls into QPainter calls on a printer page. Shapes, fills and bitmaps
 * first flush the texts still waiting, so that the page keeps the order of the calls, then take
 * pen, brush and clip from the state through Prepare and draw. Transparent, undecorated texts are
 * not drawn at once: TextOut turns them into positioned glyphs that gather in texts_ until
 * FlushTexts paints them as one run. Nothing is painted unless the painter is active, which it is
 * between Begin and End; StartDocument, StartPage, EndPage and EndDocument wrap these and count
 * the pages.
 */
#include "platform/printer_surface.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/sjis.h"
#include "math/pi.h"

namespace {

// A COLORREF holds red in its lowest byte and blue in the third: 0x00FF8000 gives red 0, green
// 128, blue 255.
QColor Colour(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A text that cannot be converted becomes empty as a whole, so no half-converted part reaches the
// page or a measurement.
QString Text(const std::string& cp932) {
    std::string utf8;
    if (!SjisToUtf8(cp932, &utf8)) utf8.clear();
    return QString::fromStdString(utf8);
}

// The escapement is not put into the QFont; the callers that draw turn the painter instead, so
// metrics taken from this font are those of upright text.
QFont FontOf(const GdiState& s) {
    const LOGFONTA& lf = s.font.lf;
    QFont font(QString::fromStdString([&] {
        std::string utf8;
        // The face name may fill its array with no terminating zero, hence the bounded length.
        const std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
        return SjisToUtf8(face, &utf8) ? utf8 : std::string();
    }()));
    // The sign of lfHeight is dropped, so -120 and 120 both ask for 120 pixels; 0 asks for the
    // default height.
    const int height = lf.lfHeight == 0 ? kDefaultFontHeight : std::abs(static_cast<int>(lf.lfHeight));
    font.setPixelSize(std::max(1, height));
    // Weight 0 means "don't care" and leaves Qt's default; other values are held within 100 to
    // 900.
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
    // The y difference is negated because the page's y runs down. In a box from (0,0) to (100,100)
    // the point (50,0) lies at 90 degrees and (50,100) at -90; results run from -180 to 180.
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    return std::atan2(-(p.y - cy), p.x - cx) * 180 / korvo_math::kPiExact;
}

}  // namespace

// The document's fonts, each character's glyphs in them, and the run of
// characters waiting to be drawn.
struct CPrinterSurface::Texts {
    // A character's glyphs of one font, placed from its pen position on the
    // baseline.
    struct Piece {
        QRawFont font;
        QList<quint32> glyphs;
        // One offset for each entry of `glyphs`, in the same order.
        QList<QPointF> offsets;
    };
    // A run that is waiting points at its face, so a face must stay in place until that run has
    // been flushed.
    struct Face {
        QFont font;       // as the painter resolves it for the printer
        int ascent = 0;   // where a character's baseline lies below its cell's top
        std::unordered_map<std::string, std::vector<Piece>> characters;
    };
    // Faces by the bytes of their LOGFONT; a document of more sizes and
    // angles than this starts the table again.
    static constexpr size_t kMostFaces = 256;
    // A map keeps its elements where they are when others are added, which the `face` pointer
    // below relies on.
    std::map<std::string, Face> faces;

    // The waiting run: the state of its first character, whose cell's top
    // left is the run's origin, the turn of its characters on the page and
    // the way back from the page into the turned frame.
    bool waiting = false;
    // A copy, because the run is painted later, when the caller's state may have changed.
    GdiState state;
    // Points into `faces`; set anew at the start of each run and used only while one is waiting.
    Face* face = nullptr;
    QPoint origin;
    double degrees = 0;
    QTransform back;
    struct Run {
        QRawFont font;
        QList<quint32> glyphs;
        // Measured from `origin` in the turned frame, one for each glyph.
        QList<QPointF> positions;
    };
    std::vector<Run> runs;  // one a font the characters' glyphs come from
    int characters = 0;
    // A run is drawn when it holds this many characters.
    static constexpr int kMostCharacters = 4096;

    static const std::vector<Piece>& GlyphsOf(Face& face, const std::string& cp932);
};

// The glyphs a character draws in `face`, as a text of that one character
// lays them out (fallback fonts included), shaped once a face.
const std::vector<CPrinterSurface::Texts::Piece>& CPrinterSurface::Texts::GlyphsOf(Face& face, const std::string& cp932) {
    // The returned reference stays good while the face exists, since an unordered_map does not
    // move its elements when it grows. An empty result is kept too, so a character without glyphs
    // is not shaped again.
    const auto found = face.characters.find(cp932);
    if (found != face.characters.end()) return found->second;
    std::vector<Piece> pieces;
    QTextLayout layout(Text(cp932), face.font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Room for one column more than the text has bytes, so that a two-byte character gets three
    // columns and the line is not broken.
    if (line.isValid()) line.setNumColumns(static_cast<int>(cp932.size()) + 1);
    layout.endLayout();
    if (line.isValid()) {
        for (const QGlyphRun& run : layout.glyphRuns()) {
            Piece piece;
            piece.font = run.rawFont();
            piece.glyphs = run.glyphIndexes();
            // The layout measures from the line's top; taking off the ascent measures from the
            // baseline. With an ascent of 80, a glyph at (0,80) gets the offset (0,0).
            for (const QPointF& at : run.positions()) piece.offsets.push_back(at - QPointF(0, line.ascent()));
            pieces.push_back(std::move(piece));
        }
    }
    return face.characters.emplace(cp932, std::move(pieces)).first->second;
}

namespace {

// Pen and brush are not compared because waiting texts use neither. Comparing the whole LOGFONT
// covers the escapement, so a run has a single angle; bytes after the face name's end count too,
// and a difference there only starts another run. The clip rectangles matter only when both states
// are clipped.
bool SameRun(const GdiState& a, const GdiState& b) {
    return std::memcmp(&a.font.lf, &b.font.lf, sizeof a.font.lf) == 0 && a.textColour == b.textColour &&
           a.clipped == b.clipped &&
           (!a.clipped || (a.clip.left == b.clip.left && a.clip.top == b.clip.top && a.clip.right == b.clip.right &&
                           a.clip.bottom == b.clip.bottom));
}

}  // namespace

CPrinterSurface::CPrinterSurface(QPrinter* printer) : printer_(printer), painter_(new QPainter) {}

CPrinterSurface::~CPrinterSurface() {
    // The document has to be closed while the painter still exists; after an EndDocument this does
    // nothing.
    End();
    delete painter_;
}

bool CPrinterSurface::Begin(const std::string& title) {
    // The title is set before the painter begins, since beginning opens the job.
    printer_->setDocName(QString::fromStdString(title));
    if (!painter_->begin(printer_)) return false;
    painter_->setRenderHint(QPainter::Antialiasing, false);
    return true;
}

void CPrinterSurface::NewPage() {
    // Must come before the page break, or the waiting texts would land on the next sheet.
    FlushTexts();
    if (painter_->isActive()) printer_->newPage();
}

void CPrinterSurface::End() {
    // Must come before the painter ends: FlushTexts drops what is waiting when the painter is
    // inactive.
    FlushTexts();
    if (painter_->isActive()) painter_->end();
}

bool CPrinterSurface::Active() const { return painter_->isActive(); }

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
    // A second document is refused while one is open.
    if (Active() || !Begin(name)) return SP_ERROR;
    pages_ = 0;
    return 1;
}

int CPrinterSurface::StartPage() {
    if (!Active() || page_open_) return SP_ERROR;
    // Beginning the document has already opened the first sheet, so the first call only counts it
    // and returns 1; the second, after EndPage, breaks the page and returns 2.
    if (pages_ > 0) NewPage();
    page_open_ = true;
    return ++pages_;
}

int CPrinterSurface::EndPage() {
    if (!Active() || !page_open_) return SP_ERROR;
    // The sheet is not ejected here but by the next StartPage, so the last page is not followed by
    // a blank one.
    FlushTexts();
    page_open_ = false;
    return 1;
}

int CPrinterSurface::EndDocument() {
    if (!Active()) return SP_ERROR;
    // A page still open is closed along with the document.
    page_open_ = false;
    End();
    return 1;
}
int CPrinterSurface::Width() const { return printer_->width(); }
int CPrinterSurface::Height() const { return printer_->height(); }

// The painter keeps its settings between calls, so pen, brush and clip are each set or switched
// off every time. Callers that turn the painter call this first, which keeps the clip in page
// pixels.
void CPrinterSurface::Prepare(const GdiState& s, bool fill) {
    if (s.pen.style == PS_NULL) {
        painter_->setPen(Qt::NoPen);
    } else {
        QPen pen(Colour(s.pen.colour));
        // Width 0 is Qt's cosmetic pen, one device pixel wide.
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
        // Right and bottom are exclusive: left 10 and right 20 clip to pixels 10 to 19.
        painter_->setClipRect(QRect(s.clip.left, s.clip.top, s.clip.right - s.clip.left, s.clip.bottom - s.clip.top));
    } else {
        painter_->setClipping(false);
    }
}

void CPrinterSurface::Polyline(const POINT* pts, int n, const GdiState& s) {
    FlushTexts();
    if (!painter_->isActive() || pts == nullptr || n < 2) return;
    Prepare(s, false);
    std::vector<QPoint> points;
    points.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) points.emplace_back(pts[i].x, pts[i].y);
    painter_->drawPolyline(points.data(), n);
}

void CPrinterSurface::Polygon(const POINT* pts, int n, const GdiState& s) {
    FlushTexts();
    if (!painter_->isActive() || pts == nullptr || n < 2) return;
    Prepare(s, true);
    std::vector<QPoint> points;
    points.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) points.emplace_back(pts[i].x, pts[i].y);
    painter_->drawPolygon(points.data(), n, Qt::OddEvenFill);
}

void CPrinterSurface::Ellipse(const RECT& box, const GdiState& s) {
    FlushTexts();
    if (!painter_->isActive()) return;
    Prepare(s, true);
    painter_->drawEllipse(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top));
}

void CPrinterSurface::Arc(const RECT& box, POINT start, POINT end, const GdiState& s) {
    FlushTexts();
    if (!painter_->isActive()) return;
    Prepare(s, false);
    const double from = RayAngle(box, start);
    double to = RayAngle(box, end);
    double sweep = to - from;
    // The arc runs counter-clockwise from start to end. In a box from (0,0) to (100,100), start
    // (50,0) is 90 degrees and end (0,50) is -180; the difference of -270 becomes a sweep of 90.
    // Equal rays give 360, the whole ellipse.
    if (sweep <= 0) sweep += 360;
    const QRectF rect(box.left, box.top, box.right - box.left, box.bottom - box.top);
    // Qt takes arc angles in sixteenths of a degree.
    painter_->drawArc(rect, static_cast<int>(std::lround(from * 16)), static_cast<int>(std::lround(sweep * 16)));
}

void CPrinterSurface::FillRect(const RECT& r, COLORREF colour, const GdiState& s) {
    FlushTexts();
    if (!painter_->isActive()) return;
    // Called for the clip; the rectangle is filled with `colour` whatever the pen and brush.
    Prepare(s, false);
    painter_->fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), Colour(colour));
}

void CPrinterSurface::SetPixel(int x, int y, COLORREF colour, const GdiState& s) {
    FlushTexts();
    if (!painter_->isActive()) return;
    Prepare(s, false);
    // A filled square of one device pixel, which does not depend on the pen's width.
    painter_->fillRect(QRect(x, y, 1, 1), Colour(colour));
}

COLORREF CPrinterSurface::GetPixel(int x, int y) const {
    return x >= 0 && y >= 0 && x < Width() && y < Height() ? 0xFFFFFF : CLR_INVALID;
}

void CPrinterSurface::TextOut(int x, int y, const std::string& cp932, const GdiState& s) {
    if (!painter_->isActive()) return;
    const LOGFONTA& lf = s.font.lf;
    if (s.bkMode == OPAQUE || lf.lfUnderline != 0 || lf.lfStrikeOut != 0) {
        // A background box or a decoration belongs to each text drawn.
        FlushTexts();
        Prepare(s, false);
        const QFont font = FontOf(s);
        painter_->setFont(font);
        painter_->setPen(Colour(s.textColour));
        painter_->save();
        // Moving before turning makes (x, y) the point the text turns about.
        painter_->translate(x, y);
        painter_->rotate(-lf.lfEscapement / 10.0);
        const QFontMetrics metrics(font);
        if (s.bkMode == OPAQUE) {
            painter_->fillRect(QRect(0, 0, metrics.horizontalAdvance(Text(cp932)), metrics.height()), Colour(s.bkColour));
        }
        // drawText places the baseline, so the ascent brings the cell's top to the given point.
        painter_->drawText(QPoint(0, metrics.ascent()), Text(cp932));
        painter_->restore();
        return;
    }
    if (texts_ == nullptr) texts_ = std::make_unique<Texts>();
    Texts& t = *texts_;
    // Once flushed, nothing is waiting, and the block below starts a new run with this state.
    if (t.waiting && !SameRun(t.state, s)) FlushTexts();
    if (!t.waiting) {
        const std::string key(reinterpret_cast<const char*>(&lf), sizeof lf);
        auto face = t.faces.find(key);
        if (face == t.faces.end()) {
            // Reached only when no run is waiting, so no pointer into the table is in use.
            if (t.faces.size() >= Texts::kMostFaces) t.faces.clear();
            const QFont font = FontOf(s);
            // The font a text drawn by the painter takes: resolved against
            // the printer's.
            painter_->setFont(font);
            Texts::Face made;
            made.font = painter_->font();
            made.ascent = QFontMetrics(font).ascent();
            face = t.faces.emplace(key, std::move(made)).first;
        }
        t.waiting = true;
        t.state = s;
        t.face = &face->second;
        t.origin = QPoint(x, y);
        t.degrees = -lf.lfEscapement / 10.0;
        // Takes page distances back into unturned text. With an escapement of 900 the turn is -90
        // degrees, and a character 20 pixels above the first one on the page comes out 20 to its
        // right along the baseline.
        t.back = QTransform().rotate(t.degrees).inverted();
        t.characters = 0;
    }
    // The character's cell in the turned frame of the run's first one.
    const QPointF pen = t.back.map(QPointF(x - t.origin.x(), y - t.origin.y())) + QPointF(0, t.face->ascent);
    for (const Texts::Piece& piece : Texts::GlyphsOf(*t.face, cp932)) {
        // Characters that take a fallback font gather in a run of their own, because a QGlyphRun
        // holds one raw font.
        auto run = std::find_if(t.runs.begin(), t.runs.end(), [&](const Texts::Run& r) { return r.font == piece.font; });
        if (run == t.runs.end()) run = t.runs.insert(t.runs.end(), Texts::Run{piece.font, {}, {}});
        run->glyphs.append(piece.glyphs);
        // Glyphs and positions are paired by index, so both lists must grow together.
        for (const QPointF& offset : piece.offsets) run->positions.push_back(pen + offset);
    }
    if (++t.characters >= Texts::kMostCharacters) FlushTexts();
}

void CPrinterSurface::FlushTexts() {
    if (texts_ == nullptr || !texts_->waiting) return;
    Texts& t = *texts_;
    // The run ends here even if the painter is inactive; its glyphs are then dropped. The faces
    // stay for later runs.
    t.waiting = false;
    if (painter_->isActive()) {
        Prepare(t.state, false);
        // Glyphs are painted in the pen's colour, so this must follow Prepare, which sets the
        // state's own pen.
        painter_->setPen(Colour(t.state.textColour));
        painter_->save();
        // The same origin and angle that TextOut took out of the positions are put back here.
        painter_->translate(t.origin);
        painter_->rotate(t.degrees);
        for (const Texts::Run& run : t.runs) {
            if (run.glyphs.isEmpty()) continue;
            QGlyphRun glyphs;
            glyphs.setRawFont(run.font);
            glyphs.setGlyphIndexes(run.glyphs);
            glyphs.setPositions(run.positions);
            painter_->drawGlyphRun(QPointF(0, 0), glyphs);
        }
        painter_->restore();
    }
    t.runs.clear();
}

SIZE CPrinterSurface::GetTextExtent(const std::string& cp932, const GdiState& s) const {
    // Measured for the printer, so the size is in its pixels; waiting texts are left alone.
    const QFontMetrics metrics(FontOf(s), printer_);
    return SIZE{metrics.horizontalAdvance(Text(cp932)), metrics.height()};
}

void CPrinterSurface::StretchDIBits(const RECT& dest, const BITMAPINFOHEADER& header, const RGBQUAD* palette,
                                    int paletteCount, const BYTE* bits, const GdiState& s) {
    FlushTexts();
    CDibLayout layout;
    // A header that the layout cannot read draws nothing.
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
            // Each row starts a new run, so a picture 200 wide and 100 high counts 100 runs in a
            // single colour and 20000 if all neighbours differ, which is still drawn as
            // rectangles.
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
