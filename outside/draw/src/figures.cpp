// The figure painters and their off forms.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "geometry.h"
#include "painting.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;
constexpr double kHalfPi = kPi / 2.0;
// Ratio of a square's half diagonal to its half side, used for the square point shape.
constexpr double kSqrt2 = 1.41421356237309504880;

// A tilt this close to a multiple of 90 degrees leaves the ellipse's axes
// on the screen's axes, so the surface's own ellipse and arc draw it.
constexpr double kAxisAlignedTolerance = 1e-9;

// Ray points of an arc lie this far beyond the radius, so that rounding
// them to whole pixels hardly turns the ray.
constexpr double kRayLever = 1000.0;

// Tests one to three values at once; arguments left out count as finite.
bool Finite(double a, double b = 0.0, double c = 0.0) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

// Whether an ellipse tilted by `tilt` has its axes on the screen's axes, and
// whether they are swapped (a tilt of an odd number of right angles).
bool AxisAligned(double tilt, bool* swapped) {
    // Written as a negated comparison so that a NaN is refused as well. The limit keeps the number
    // of right angles small enough for the tight tolerance below to mean something.
    if (!(std::fabs(tilt) < 1e6)) return false;
    // The nearest whole number of right angles. A tilt of -π/2 gives -1, whose absolute value is
    // odd, so the axes are swapped; π gives 2 and they are not; 0.1 gives 0 and misses the
    // tolerance.
    const double quarters = std::round(tilt / kHalfPi);
    if (std::fabs(tilt - quarters * kHalfPi) >= kAxisAlignedTolerance) return false;
    *swapped = std::fmod(std::fabs(quarters), 2.0) == 1.0;
    return true;
}

// Finds a far point on the ray from the box's centre at `angle`, for use as an end point of Arc.
POINT RayPoint(const RECT& box, double angle) {
    const DPT direction = ScreenDirection(angle);
    // The right and bottom edges lie one past the last pixel: a box from 10 to 21 covers pixels 10
    // to 20, and its centre is 15.
    const double cx = (box.left + box.right - 1) / 2.0;
    const double cy = (box.top + box.bottom - 1) / 2.0;
    const double lever = std::max(box.right - box.left, box.bottom - box.top) + kRayLever;
    return ToWindowPoint({cx + direction.x * lever, cy + direction.y * lever});
}

// Spokes from the centre to `count` points at equal angles, as one chain
// that returns to the centre between them.
void MakeSpokes(const DPT& centre, double length, double firstAngle, int count,
                std::vector<DPT>& out) {
    out.clear();
    for (int k = 0; k < count; ++k) {
        // The chain starts at the tip of the first spoke, not at the centre. Four spokes give tip,
        // centre, tip, centre, tip, centre, tip: 2 * count - 1 points.
        if (k > 0) out.push_back(centre);
        const DPT d = ScreenDirection(firstAngle + 2.0 * kPi * k / count);
        out.push_back({centre.x + d.x * length, centre.y + d.y * length});
    }
}

// A closed regular polygon outline (ends on its first vertex).
void MakeRegular(const DPT& centre, double radius, double firstAngle, int count,
                 std::vector<DPT>& out) {
    out.clear();
    for (int k = 0; k <= count; ++k) {
        // The modulo computes the last vertex from the same angle as the first, so the outline
        // closes exactly; adding a full turn instead could miss by a rounding error. A count of 4
        // gives 5 points.
        const DPT d = ScreenDirection(firstAngle + 2.0 * kPi * (k % count) / count);
        out.push_back({centre.x + d.x * radius, centre.y + d.y * radius});
    }
}

// A rectangle whose two corners coincide has no outline to draw.
bool IsEmptyRectangle(const DPT& a, const DPT& b) { return a.x == b.x && a.y == b.y; }

// The two points are opposite corners, in either order. (0,0) and (4,3) give (0,0), (4,0), (4,3),
// (0,3) and (0,0) again, so stroking the five points closes the outline.
void MakeRectangle(const DPT& a, const DPT& b, DPT out[5]) {
    out[0] = {a.x, a.y};
    out[1] = {b.x, a.y};
    out[2] = {b.x, b.y};
    out[3] = {a.x, b.y};
    out[4] = out[0];
}

// What StretchDIBits reads: the header followed by the colour table.
#pragma pack(push, 1)
struct DibInfo {
    BITMAPINFOHEADER header;
    // Room for the most colours an 8-bit pixel can index; PaintBitmap cuts its entry count to stay
    // within it.
    RGBQUAD colours[256];
};
#pragma pack(pop)

// Averages each channel with the target colour, rounding down: 255 towards 0 gives 127. The sums
// are formed as int, so 255 + 255 does not wrap. The reserved byte is kept.
RGBQUAD MixQuad(const RGBQUAD& q, COLORREF towards) {
    RGBQUAD out = q;
    out.rgbRed = static_cast<BYTE>((q.rgbRed + GetRValue(towards)) / 2);
    out.rgbGreen = static_cast<BYTE>((q.rgbGreen + GetGValue(towards)) / 2);
    out.rgbBlue = static_cast<BYTE>((q.rgbBlue + GetBValue(towards)) / 2);
    return out;
}

// Mixes every pixel of 24-bit rows half way towards a colour.
void MixRows(const CDibLayout& layout, COLORREF towards, BYTE* rows) {
    for (int row = 0; row < layout.height; ++row) {
        // Rows are found by the stride, which may include padding bytes at a row's end; the inner
        // loop stops at the width and leaves them alone.
        BYTE* p = rows + layout.stride * static_cast<size_t>(row);
        for (int x = 0; x < layout.width; ++x, p += 3) {
            // The bytes of a 24-bit pixel run blue, green, red, the reverse of the order in a
            // COLORREF.
            p[0] = static_cast<BYTE>((p[0] + GetBValue(towards)) / 2);
            p[1] = static_cast<BYTE>((p[1] + GetGValue(towards)) / 2);
            p[2] = static_cast<BYTE>((p[2] + GetRValue(towards)) / 2);
        }
    }
}

}  // namespace

// ---- Figures ------------------------------------------------------------------------------------

void CDraw::Point(const PTDT* point) {
    if (point != nullptr) PaintPoint(*point, LookColour(point->header.colour, Look::Own));
}

void CDraw::Line(const LINE* line) {
    if (line != nullptr)
        PaintLine(*line, LookColour(line->header.colour, Look::Own), line->header.line_kind);
}

void CDraw::Circle(const CIRL* circle) {
    if (circle != nullptr) PaintCircle(*circle, LookColour(circle->header.colour, Look::Own));
}

// Draws a full circle with a solid pen one pixel wide, whatever line kind, width or start and end
// angles the record holds.
void CDraw::Circle_1(const CIRL* circle) {
    if (circle == nullptr || !CanDraw()) return;
    if (!(circle->radius > 0.0) || !Finite(circle->x, circle->y, circle->radius)) return;
    UseSolidPen(LookColour(circle->header.colour, Look::Own), 1);
    UseHollowBrush();
    DrawEllipseBox({circle->x, circle->y}, circle->radius, circle->radius);
}

void CDraw::Ellipse(const DAEN* ellipse) {
    if (ellipse != nullptr) PaintEllipse(*ellipse, LookColour(ellipse->header.colour, Look::Own));
}

void CDraw::Polygon(const POLYGON* polygon) {
    if (polygon != nullptr) PaintPolygon(*polygon, LookColour(polygon->header.colour, Look::Own));
}

void CDraw::Polyline(const POLY* polyline) {
    if (polyline != nullptr)
        PaintPolyline(*polyline, LookColour(polyline->header.colour, Look::Own));
}

void CDraw::Spline(const SPLN* spline) {
    if (spline != nullptr) PaintSpline(*spline, LookColour(spline->header.colour, Look::Own));
}

void CDraw::Bitmap(const BMPDATA* bitmap) {
    if (bitmap != nullptr) PaintBitmap(*bitmap, Look::Own);
}

// The outline uses the header's line kind and width, unlike RectFig, which takes just a colour.
void CDraw::Square(const H_FIG* header, const DPT* corner1, const DPT* corner2) {
    if (header != nullptr && corner1 != nullptr && corner2 != nullptr)
        PaintSquare(*header, *corner1, *corner2, LookColour(header->colour, Look::Own));
}

void CDraw::RectFig(LONG colour, const DPT* corner1, const DPT* corner2) {
    if (corner1 == nullptr || corner2 == nullptr || !CanDraw()) return;
    // Only coinciding corners are skipped; a rectangle flat in one direction is still stroked, as
    // a line.
    if (IsEmptyRectangle(*corner1, *corner2)) return;
    DPT outline[5];
    MakeRectangle(*corner1, *corner2, outline);
    UseSolidPen(LookColour(colour, Look::Own), 1);
    // A period of 0 goes with the solid pen, which has no pattern to carry along the chain.
    StrokeChain(outline, 5, 0);
}

// ---- Off forms ----------------------------------------------------------------------------------

void CDraw::OffPoint(const PTDT* point) {
    // The off forms run the same painters as the normal ones and change only the colour, so they
    // cover the very same pixels. Geometry must therefore stay in the shared painters.
    if (point != nullptr) PaintPoint(*point, LookColour(point->header.colour, Look::Off));
}

void CDraw::OffLine(const LINE* line) {
    if (line != nullptr)
        PaintLine(*line, LookColour(line->header.colour, Look::Off), line->header.line_kind);
}

void CDraw::OffCircle(const CIRL* circle) {
    if (circle != nullptr) PaintCircle(*circle, LookColour(circle->header.colour, Look::Off));
}

void CDraw::OffEllipse(const DAEN* ellipse) {
    if (ellipse != nullptr) PaintEllipse(*ellipse, LookColour(ellipse->header.colour, Look::Off));
}

void CDraw::OffPolygon(const POLYGON* polygon) {
    if (polygon != nullptr) PaintPolygon(*polygon, LookColour(polygon->header.colour, Look::Off));
}

void CDraw::OffBitmap(const BMPDATA* bitmap) {
    // A bitmap has no single colour to convert, so the look itself is passed on and applied to its
    // palette or pixels.
    if (bitmap != nullptr) PaintBitmap(*bitmap, Look::Off);
}

void CDraw::OffSpline(const SPLN* spline) {
    if (spline != nullptr) PaintSpline(*spline, LookColour(spline->header.colour, Look::Off));
}

// ---- One figure in one colour -------------------------------------------------------------------

void CDraw::PaintPoint(const PTDT& point, COLORREF colour) {
    // The negated test refuses a NaN size along with zero and negative ones.
    if (!CanDraw() || !(point.size > 0.0) || !Finite(point.x, point.y, point.size)) return;
    const DPT centre{point.x, point.y};
    const double half = point.size / 2.0;
    // An unusable angle only loses the rotation; the point is still drawn.
    const double turn = std::isfinite(point.angle) ? point.angle : 0.0;
    UseSolidPen(colour, style.PenWidth(point.header.line_width));
    // For a point the header's line kind selects the shape, which is why the pen above is solid
    // and not taken from that kind.
    switch (point.header.line_kind) {
    case kPointAsterisk:
        MakeSpokes(centre, half, turn + kHalfPi, 6, samples_);
        break;
    case kPointCircle:
        UseHollowBrush();
        DrawEllipseBox(centre, half, half);
        // The circle and the dot are drawn at once and must return here: samples_ still holds
        // points of some earlier figure, which the final stroke would draw.
        return;
    case kPointPlus:
        MakeSpokes(centre, half, turn, 4, samples_);
        break;
    case kPointSquare:
        // The size is the side of the square, while MakeRegular wants the distance to a vertex.
        // Size 10 gives half 5 and distance 7.07, and the extra eighth of a turn sets the sides
        // level at angle 0.
        MakeRegular(centre, half * kSqrt2, turn + kPi / 4.0, 4, samples_);
        break;
    case kPointTriangle:
        MakeRegular(centre, half, turn + kHalfPi, 3, samples_);
        break;
    case kPointCross:
        MakeSpokes(centre, half, turn + kPi / 4.0, 4, samples_);
        break;
    default:  // the dot, also for shapes the system does not know
        UseBrush(colour);
        DrawEllipseBox(centre, half, half);
        return;
    }
    StrokeChain(samples_.data(), samples_.size(), 0);
}

// The kind is passed apart from the record so that a caller can draw with another one; colour and
// kind come from the arguments, the width from the line's header.
void CDraw::PaintLine(const LINE& line, COLORREF colour, int lineKind) {
    if (!CanDraw()) return;
    const DPT ends[2] = {{line.x1, line.y1}, {line.x2, line.y2}};
    if (ends[0].x == ends[1].x && ends[0].y == ends[1].y) return;
    UsePen(colour, lineKind, line.header.line_width);
    const long period = style.PatternPeriod(lineKind);
    // When either call returns true the line is dealt with; the second is tried only if the first
    // declines, and the general chain takes what both leave.
    if (KeptPlainLine(*dc_, ends[0], ends[1], period) || StrokeWithinAPixel(ends[0], ends[1])) return;
    StrokeChain(ends, 2, period);
}

void CDraw::PaintCircle(const CIRL& circle, COLORREF colour) {
    if (!CanDraw() || !(circle.radius > 0.0) || !Finite(circle.x, circle.y, circle.radius)) return;
    UsePen(colour, circle.header.line_kind, circle.header.line_width);
    const DPT centre{circle.x, circle.y};
    // Angles that are not finite mean a whole circle. They are tested first, so IsWholeTurn never
    // sees them.
    if (!Finite(circle.start, circle.end) || IsWholeTurn(circle.start, circle.end)) {
        UseHollowBrush();
        DrawEllipseBox(centre, circle.radius, circle.radius);
        return;
    }
    const RECT box = BoxAround(centre, circle.radius, circle.radius);
    // Arc uses only the directions of its two end points from the centre, so RayPoint may put them
    // far outside the box.
    dc_->Arc(&box, RayPoint(box, circle.start), RayPoint(box, circle.end));
}

void CDraw::PaintEllipse(const DAEN& ellipse, COLORREF colour) {
    if (!CanDraw() || !(ellipse.axis_x > 0.0) || !(ellipse.axis_y > 0.0) ||
        !Finite(ellipse.x, ellipse.y) || !Finite(ellipse.axis_x, ellipse.axis_y, ellipse.tilt))
        return;
    UsePen(colour, ellipse.header.line_kind, ellipse.header.line_width);
    const DPT centre{ellipse.x, ellipse.y};
    const bool whole =
        !Finite(ellipse.start, ellipse.end) || IsWholeTurn(ellipse.start, ellipse.end);
    // Set by AxisAligned only when it returns true, and read only in that case.
    bool swapped = false;
    if (!AxisAligned(ellipse.tilt, &swapped)) {
        // The record holds full axis lengths, the shape wants half of them.
        const EllipseShape shape{centre, ellipse.axis_x / 2.0, ellipse.axis_y / 2.0, ellipse.tilt};
        StrokeEllipse(shape, ellipse.start, ellipse.end, whole,
                      style.PatternPeriod(ellipse.header.line_kind));
        return;
    }
    // With a quarter turn the axes change places: axis_x 20 and axis_y 10 give halfX 5 and halfY
    // 10.
    const double halfX = (swapped ? ellipse.axis_y : ellipse.axis_x) / 2.0;
    const double halfY = (swapped ? ellipse.axis_x : ellipse.axis_y) / 2.0;
    if (whole) {
        UseHollowBrush();
        DrawEllipseBox(centre, halfX, halfY);
        return;
    }
    const RECT box = BoxAround(centre, halfX, halfY);
    // Start and end are measured from the ellipse's own axis, so the tilt is added to get angles
    // on the screen. A whole ellipse has no ends and needs only the swap.
    dc_->Arc(&box, RayPoint(box, ellipse.start + ellipse.tilt),
             RayPoint(box, ellipse.end + ellipse.tilt));
}

void CDraw::PaintPolygon(const POLYGON& polygon, COLORREF colour) {
    // The count test also keeps a negative count from turning into a huge size_t in the cast
    // below.
    if (!CanDraw() || polygon.points == nullptr || polygon.count < 3) return;
    UsePen(colour, polygon.header.line_kind, polygon.header.line_width);
    UseBrush(colour);
    FillPolygon(polygon.points, static_cast<size_t>(polygon.count));
}

void CDraw::PaintPolyline(const POLY& polyline, COLORREF colour) {
    if (!CanDraw() || polyline.points == nullptr || polyline.count < 2) return;
    UsePen(colour, polyline.header.line_kind, polyline.header.line_width);
    StrokeChain(polyline.points, static_cast<size_t>(polyline.count),
                style.PatternPeriod(polyline.header.line_kind));
}

void CDraw::PaintSpline(const SPLN& spline, COLORREF colour) {
    // Sampling comes first, so a spline that cannot be sampled leaves the pen untouched. samples_
    // is a scratch buffer shared with the point and contour painters, and its content is good only
    // until the next of them runs.
    if (!CanDraw() || !SampleSpline(spline, kMaxVertices, samples_)) return;
    UsePen(colour, spline.header.line_kind, spline.header.line_width);
    StrokeChain(samples_.data(), samples_.size(), style.PatternPeriod(spline.header.line_kind));
}

void CDraw::PaintSquare(const H_FIG& header, const DPT& corner1, const DPT& corner2,
                        COLORREF colour) {
    if (!CanDraw() || IsEmptyRectangle(corner1, corner2)) return;
    DPT outline[5];
    MakeRectangle(corner1, corner2, outline);
    UsePen(colour, header.line_kind, header.line_width);
    StrokeChain(outline, 5, style.PatternPeriod(header.line_kind));
}

// Strokes the bitmap's four sides as separate lines, so a dash pattern starts anew at each corner.
// The modulo joins the last corner to the first: 0-1, 1-2, 2-3, 3-0.
void CDraw::PaintOutline(const BMPDATA& bitmap, COLORREF colour) {
    LINE edge{};
    edge.header = bitmap.header;
    for (int k = 0; k < 4; ++k) {
        const DPT& a = bitmap.corners[k];
        const DPT& b = bitmap.corners[(k + 1) % 4];
        edge.x1 = a.x;
        edge.y1 = a.y;
        edge.x2 = b.x;
        edge.y2 = b.y;
        PaintLine(edge, colour, edge.header.line_kind);
    }
}

void CDraw::PaintBitmap(const BMPDATA& bitmap, Look look) {
    if (!CanDraw() || bitmap.pixels == nullptr) return;
    CDibLayout layout;
    // Read must succeed before any field of the layout is used; a header it refuses draws nothing.
    if (!layout.Read(bitmap.info_header)) return;

    const DPT& c1 = bitmap.corners[0];
    const DPT& c2 = bitmap.corners[1];
    const DPT& c4 = bitmap.corners[3];
    if (!IsFinite(c1) || !IsFinite(c2) || !IsFinite(c4)) return;
    // Only the lengths of the two sides leaving the first corner count, and the image is placed
    // parallel to the screen. Corners (10,10) and (40,50) give a width of 50.
    const LONG width = ToWindowCoordinate(std::hypot(c2.x - c1.x, c2.y - c1.y));
    const LONG height = ToWindowCoordinate(std::hypot(c4.x - c1.x, c4.y - c1.y));
    if (width < 1 || height < 1) return;

    DibInfo info{};
    // A copy, because biClrUsed is changed below and the caller's record is const.
    info.header = bitmap.info_header;
    const BYTE* pixels = bitmap.pixels;
    if (layout.bitCount <= 8) {
        // The record's palette holds biClrUsed entries (255 for 8 bits).
        const DWORD listed = bitmap.info_header.biClrUsed;  // a copy: the record is packed
        // Cut to what the depth can index, which also bounds the writes to info.colours: 4 bits
        // with 20 listed entries use 16.
        const DWORD entries = std::min<DWORD>(listed, 1u << layout.bitCount);
        if (bitmap.palette == nullptr || entries == 0) return;
        info.header.biClrUsed = entries;
        for (DWORD i = 0; i < entries; ++i)
            info.colours[i] =
                look == Look::Off ? MixQuad(bitmap.palette[i], BkColor) : bitmap.palette[i];
    } else {
        info.header.biClrUsed = 0;
        if (look == Look::Off) {
            // The pixels belong to the caller, so dimming works on a copy. It is a member, which
            // keeps it alive for the call below and lets its storage be reused. MixRows steps
            // three bytes a pixel, so this branch relies on depths above 8 being 24.
            dimmedPixels_.assign(bitmap.pixels, bitmap.pixels + layout.imageSize);
            MixRows(layout, BkColor, dimmedPixels_.data());
            pixels = dimmedPixels_.data();
        }
    }

    // The source is the whole image; stretching fits it to the size measured from the corners,
    // with the first corner as the origin.
    dc_->StretchDIBits(ToWindowCoordinate(c1.x), ToWindowCoordinate(c1.y), width, height, 0, 0,
                       layout.width, layout.height, pixels,
                       reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
}
