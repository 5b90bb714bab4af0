// Base <-> display conversions of points, lines, circles, ellipses, splines,
// polylines, polygons and bitmaps.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "geomkit/geometry.h"
#include "geometry_internal.h"
#include "zeminfo/line_view.h"
#include "zeminfo/zeminfo.h"
#include "zoom/zoom.h"

using namespace zeminfo_geometry;

namespace {

// Records are packed: their doubles are reached by name, never through
// pointers of their own.

// Applies `step` to both ends of a line.
template <typename Step>
void MoveEnds(LINE* line, Step step) {
    const DPT start = step(DPT{line->x1, line->y1});
    const DPT end = step(DPT{line->x2, line->y2});
    line->x1 = start.x;
    line->y1 = start.y;
    line->x2 = end.x;
    line->y2 = end.y;
}

// Applies `step` to the position of a point figure or the centre of a
// circle or ellipse.
template <typename Record, typename Step>
void MoveCentre(Record* record, Step step) {
    const DPT moved = step(DPT{record->x, record->y});
    record->x = moved.x;
    record->y = moved.y;
}

template <typename Record>
void SetCentre(Record* record, const DPT& p) {
    record->x = p.x;
    record->y = p.y;
}

template <typename Record>
void SetArc(Record* record, const ArcAngles& arc) {
    record->start = arc.start;
    record->end = arc.end;
}

void EndsOf(const CIRL& circle, DPT* start_point, DPT* end_point) {
    GetCircleSpt(&circle, start_point);
    GetCircleEpt(&circle, end_point);
}

void EndsOf(const DAEN& ellipse, DPT* start_point, DPT* end_point) {
    GetEllipseSpt(&ellipse, start_point);
    GetEllipseEpt(&ellipse, end_point);
}

// An arc of a group whose x and y are swapped: the centre swapped and the
// ends mirrored about it.
template <typename Record>
void SwapArc(Record* record) {
    DPT start_point, end_point;
    EndsOf(*record, &start_point, &end_point);
    const DPT centre = Swapped(DPT{record->x, record->y});
    SetArc(record, MirrorArc(start_point, end_point, centre));
    SetCentre(record, centre);
}

template <typename Record>
ArcAngles ArcOf(const Record& record) {
    return ArcAngles{record.start, record.end};
}

template <typename Step>
void MovePoints(DPT* points, int count, Step step) {
    for (int i = 0; i < count; ++i) points[i] = step(points[i]);
}

// Bytes of the pixel rows of a bitmap: rows padded to 4 bytes. False for a
// depth that has no defined row layout, or a size beyond what memory holds.
bool PixelBytes(const BITMAPINFOHEADER& info, size_t* bytes) {
    const int bits = info.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (info.biWidth < 0) return false;
    const uint64_t row = (static_cast<uint64_t>(info.biWidth) * bits + 31) / 32 * 4;
    const uint64_t rows = static_cast<uint64_t>(std::llabs(static_cast<long long>(info.biHeight)));
    if (rows != 0 && row > std::numeric_limits<size_t>::max() / rows) return false;
    *bytes = static_cast<size_t>(row * rows);
    return true;
}

}  // namespace

// ------------------------------------------------------------------ points

int CZemInfo::BasToDspPoint(const PTDT* src, PTDT* dst) {
    GroupView v;
    if (!LoadGroupView(src->header.group, &v)) return 0;
    PTDT out = *src;
    MoveCentre(&out, [&](DPT p) { return FlipAndScroll(v, Turn(v, Place(v, p))); });
    CZoom(v.rx, v.ry)._zmptdt(&v.centre, &out);
    MoveCentre(&out, [&](DPT p) { return AddPaper(v, p); });
    *dst = out;
    return 1;
}

int CZemInfo::DspToBasPoint(const PTDT* src, PTDT* dst) {
    GroupView v;
    if (!LoadGroupView(src->header.group, &v)) return 0;
    PTDT out = *src;
    MoveCentre(&out, [&](DPT p) { return DisplayToBase(v, p); });
    out.size /= v.rx;
    *dst = out;
    return 1;
}

int CZemInfo::BasToDspPoint(double angle, const PTDT* src, PTDT* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return BasToDspPoint(src, dst); });
}

int CZemInfo::DspToBasPoint(double angle, const PTDT* src, PTDT* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return DspToBasPoint(src, dst); });
}

// ------------------------------------------------------------------- lines

namespace {

// The line steps of the transform, in their order, for a group's view;
// without `turn` the turn is left out, as Rotate leaves out one whose
// cosine is exactly 1.
void LineToDisplay(CZemInfo& zem, const GroupView& v, bool turn, const LINE& src, LINE* dst) {
    LINE out = src;
    MoveEnds(&out, [&](DPT p) { return Place(v, p); });
    if (turn) zem.Rotate(v.angle, &v.pivot, &out);
    MoveEnds(&out, [&](DPT p) { return FlipAndScroll(v, p); });
    // The zoom of CZoom::_zmline: both ends scaled about the centre, the
    // length that of the scaled line. The direction it would scale is not
    // taken: the direction field keeps its base meaning in both forms.
    MoveEnds(&out, [&](DPT p) { return Zoom(v, p); });
    out.length = std::hypot(out.x2 - out.x1, out.y2 - out.y1);
    MoveEnds(&out, [&](DPT p) { return AddPaper(v, p); });
    out.angle = src.angle;
    *dst = out;
}

}  // namespace

int CZemInfo::BasToDspLine(const LINE* src, LINE* dst) {
    GroupView v;
    if (!LoadGroupView(src->header.group, &v)) return 0;
    LineToDisplay(*this, v, true, *src, dst);
    return 1;
}

bool CLineView::Load(int group) {
    group_ = group;
    GroupView v;
    usable_ = LoadGroupView(group, &v);
    if (!usable_) return false;
    swapped_ = v.swapped;
    pivot_ = v.pivot;
    angle_ = v.angle;
    // Rotate leaves a line as it is when the cosine is exactly 1.
    turns_ = std::cos(v.angle) != 1.0;
    rx_ = v.rx;
    ry_ = v.ry;
    scroll_ = v.scroll;
    centre_ = v.centre;
    paper_ = v.paper;
    return true;
}

void CLineView::ToDisplay(CZemInfo& zem, const LINE& src, LINE* dst) const {
    if (turns_) {
        const GroupView v{swapped_, pivot_, angle_, rx_, ry_, scroll_, centre_, paper_};
        LineToDisplay(zem, v, true, src, dst);
        return;
    }
    // The steps of LineToDisplay without the turn, on the four coordinates
    // held apart: the same operations in the same order, without moving the
    // record through copies of itself (its fields lie unaligned).
    double x1 = src.x1, y1 = src.y1, x2 = src.x2, y2 = src.y2;
    if (swapped_) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    x1 = x1 + pivot_.x;
    y1 = y1 + pivot_.y;
    x2 = x2 + pivot_.x;
    y2 = y2 + pivot_.y;
    x1 = x1 - scroll_.x;
    y1 = -y1 - scroll_.y;
    x2 = x2 - scroll_.x;
    y2 = -y2 - scroll_.y;
    x1 = centre_.x + (x1 - centre_.x) * rx_;
    y1 = centre_.y + (y1 - centre_.y) * ry_;
    x2 = centre_.x + (x2 - centre_.x) * rx_;
    y2 = centre_.y + (y2 - centre_.y) * ry_;
    const double length = std::hypot(x2 - x1, y2 - y1);
    const double angle = src.angle;
    H_FIG header;
    std::memcpy(&header, &src.header, sizeof header);
    std::memcpy(&dst->header, &header, sizeof header);
    dst->x1 = x1 + paper_.x;
    dst->y1 = y1 + paper_.y;
    dst->x2 = x2 + paper_.x;
    dst->y2 = y2 + paper_.y;
    dst->length = length;
    dst->angle = angle;
}

int CZemInfo::DspToBasLine(const LINE* src, LINE* dst) {
    GroupView v;
    if (!LoadGroupView(src->header.group, &v)) return 0;
    LINE out = *src;
    MoveEnds(&out, [&](DPT p) { return Unzoom(v, RemovePaper(v, p)); });
    out.length = std::hypot(out.x2 - out.x1, out.y2 - out.y1);
    MoveEnds(&out, [&](DPT p) { return UnscrollAndFlip(v, p); });
    Rotate(-v.angle, &v.pivot, &out);
    MoveEnds(&out, [&](DPT p) { return Unplace(v, p); });
    out.angle = src->angle;
    *dst = out;
    return 1;
}

int CZemInfo::BasToDspLine(double angle, const LINE* src, LINE* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return BasToDspLine(src, dst); });
}

int CZemInfo::DspToBasLine(double angle, const LINE* src, LINE* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return DspToBasLine(src, dst); });
}

// ----------------------------------------------------------------- circles

int CZemInfo::BasToDspCircle(const CIRL* src, CIRL* dst) {
    GroupView v;
    if (!LoadGroupView(src->header.group, &v)) return 0;
    CIRL out = *src;
    if (v.swapped) SwapArc(&out);
    out.x += v.pivot.x;
    out.y += v.pivot.y;
    Rotate(v.angle, &v.pivot, &out);
    // The arc angles keep their base sense through the flip of y.
    MoveCentre(&out, [&](DPT p) { return FlipAndScroll(v, p); });
    CZoom(v.rx, v.ry)._zmcirl(&v.centre, &out);
    MoveCentre(&out, [&](DPT p) { return AddPaper(v, p); });
    *dst = out;
    return 1;
}

int CZemInfo::DspToBasCircle(const CIRL* src, CIRL* dst) {
    GroupView v;
    if (!LoadGroupView(src->header.group, &v)) return 0;
    CIRL out = *src;
    MoveCentre(&out, [&](DPT p) { return Unzoom(v, RemovePaper(v, p)); });
    out.radius /= v.rx;
    SetArc(&out, UnscaleArc(v.rx, v.ry, 0.0, ArcOf(out)));
    MoveCentre(&out, [&](DPT p) { return UnscrollAndFlip(v, p); });
    Rotate(-v.angle, &v.pivot, &out);
    out.x -= v.pivot.x;
    out.y -= v.pivot.y;
    if (v.swapped) SwapArc(&out);
    *dst = out;
    return 1;
}

int CZemInfo::BasToDspCircle(double angle, const CIRL* src, CIRL* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return BasToDspCircle(src, dst); });
}

int CZemInfo::DspToBasCircle(double angle, const CIRL* src, CIRL* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return DspToBasCircle(src, dst); });
}

// ---------------------------------------------------------------- ellipses

int CZemInfo::BasToDspEllipse(const DAEN* src, DAEN* dst) {
    GroupView v;
    if (!LoadGroupView(src->header.group, &v)) return 0;
    DAEN out = *src;
    if (v.swapped) SwapArc(&out);
    out.x += v.pivot.x;
    out.y += v.pivot.y;
    Rotate(v.angle, &v.pivot, &out);
    MoveCentre(&out, [&](DPT p) { return FlipAndScroll(v, p); });
    CZoom(v.rx, v.ry)._zmdaen(&v.centre, &out);
    MoveCentre(&out, [&](DPT p) { return AddPaper(v, p); });
    *dst = out;
    return 1;
}

int CZemInfo::DspToBasEllipse(const DAEN* src, DAEN* dst) {
    GroupView v;
    if (!LoadGroupView(src->header.group, &v)) return 0;
    DAEN out = *src;
    MoveCentre(&out, [&](DPT p) { return Unzoom(v, RemovePaper(v, p)); });
    out.axis_x /= v.rx;
    out.axis_y /= v.ry;
    SetArc(&out, UnscaleArc(v.rx, v.ry, out.tilt, ArcOf(out)));
    MoveCentre(&out, [&](DPT p) { return UnscrollAndFlip(v, p); });
    Rotate(-v.angle, &v.pivot, &out);
    out.x -= v.pivot.x;
    out.y -= v.pivot.y;
    if (v.swapped) SwapArc(&out);
    *dst = out;
    return 1;
}

int CZemInfo::BasToDspEllipse(double angle, const DAEN* src, DAEN* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return BasToDspEllipse(src, dst); });
}

int CZemInfo::DspToBasEllipse(double angle, const DAEN* src, DAEN* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return DspToBasEllipse(src, dst); });
}

// ----------------------------------------------------------------- splines

namespace {

// Copies the spline's fields and points into the destination, which keeps
// its own point array.
void CopySpline(const SPLN& src, SPLN* dst) {
    dst->header = src.header;
    dst->type = src.type;
    dst->reserved = src.reserved;
    dst->count = src.count;
    if (src.count > 0) {
        std::memmove(dst->points, src.points, sizeof(DPT) * static_cast<size_t>(src.count));
    }
}

bool CanCopySpline(const SPLN& src, const SPLN& dst) {
    return IsSound(src) && HasArray(src.count, dst.points);
}

}  // namespace

int CZemInfo::BasToDspSpline(const SPLN* src, SPLN* dst) {
    GroupView v;
    if (!CanCopySpline(*src, *dst) || !LoadGroupView(src->header.group, &v)) return 0;
    CopySpline(*src, dst);
    const int count = CountOf(dst->count);
    MovePoints(dst->points, count, [&](DPT p) { return Place(v, p); });
    Rotate(v.angle, &v.pivot, dst);
    MovePoints(dst->points, count, [&](DPT p) { return FlipAndScroll(v, p); });
    CZoom(v.rx, v.ry)._zmsldt(&v.centre, dst);
    MovePoints(dst->points, count, [&](DPT p) { return AddPaper(v, p); });
    return 1;
}

int CZemInfo::DspToBasSpline(const SPLN* src, SPLN* dst) {
    GroupView v;
    if (!CanCopySpline(*src, *dst) || !LoadGroupView(src->header.group, &v)) return 0;
    CopySpline(*src, dst);
    const int count = CountOf(dst->count);
    MovePoints(dst->points, count,
               [&](DPT p) { return UnscrollAndFlip(v, Unzoom(v, RemovePaper(v, p))); });
    Rotate(-v.angle, &v.pivot, dst);
    MovePoints(dst->points, count, [&](DPT p) { return Unplace(v, p); });
    return 1;
}

int CZemInfo::BasToDspSpline(double angle, const SPLN* src, SPLN* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return BasToDspSpline(src, dst); });
}

int CZemInfo::DspToBasSpline(double angle, const SPLN* src, SPLN* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return DspToBasSpline(src, dst); });
}

// --------------------------------------------------------------- polylines

int CZemInfo::BasToDspPolyline(const POLY* src, POLY* dst) {
    GroupView v;
    if (!IsSound(*src) || !HasArray(src->count, dst->points)) return 0;
    if (!LoadGroupView(src->header.group, &v)) return 0;
    dst->header = src->header;
    dst->count = src->count;
    for (int i = 0; i < CountOf(src->count); ++i) dst->points[i] = BaseToDisplay(v, src->points[i]);
    return 1;
}

int CZemInfo::DspToBasPolyline(const POLY* src, POLY* dst) {
    GroupView v;
    if (!IsSound(*src) || !HasArray(src->count, dst->points)) return 0;
    if (!LoadGroupView(src->header.group, &v)) return 0;
    dst->header = src->header;
    dst->count = src->count;
    for (int i = 0; i < CountOf(src->count); ++i) dst->points[i] = DisplayToBase(v, src->points[i]);
    return 1;
}

int CZemInfo::BasToDspPolyline(double angle, const POLY* src, POLY* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return BasToDspPolyline(src, dst); });
}

int CZemInfo::DspToBasPolyline(double angle, const POLY* src, POLY* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return DspToBasPolyline(src, dst); });
}

// ---------------------------------------------------------------- polygons
// The destination takes the source's head, vertex pointer included, and the
// vertices are converted in place: all `count` of them, so that scaling and
// moving always treat the same vertices.

int CZemInfo::BasToDspPolygon(const POLYGON* src, POLYGON* dst) {
    GroupView v;
    if (!HasArray(src->count, src->points) || !LoadGroupView(src->header.group, &v)) return 0;
    *dst = *src;
    const int count = CountOf(dst->count);
    MovePoints(dst->points, count, [&](DPT p) { return FlipAndScroll(v, Turn(v, Place(v, p))); });
    CZoom(v.rx, v.ry)._zmpoly(&v.centre, dst);
    MovePoints(dst->points, count, [&](DPT p) { return AddPaper(v, p); });
    return 1;
}

int CZemInfo::DspToBasPolygon(const POLYGON* src, POLYGON* dst) {
    GroupView v;
    if (!HasArray(src->count, src->points) || !LoadGroupView(src->header.group, &v)) return 0;
    *dst = *src;
    MovePoints(dst->points, CountOf(dst->count), [&](DPT p) { return DisplayToBase(v, p); });
    return 1;
}

int CZemInfo::BasToDspPolygon(double angle, const POLYGON* src, POLYGON* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return BasToDspPolygon(src, dst); });
}

int CZemInfo::DspToBasPolygon(double angle, const POLYGON* src, POLYGON* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return DspToBasPolygon(src, dst); });
}

// ----------------------------------------------------------------- bitmaps

namespace {

// Copies header, corners, BMP headers, palette and pixel rows into the
// destination, which keeps its own buffers. False, with nothing copied,
// when the pixel rows have no defined size or a buffer is missing.
bool CopyBitmap(const BMPDATA& src, BMPDATA* dst) {
    size_t pixel_bytes = 0;
    if (!PixelBytes(src.info_header, &pixel_bytes)) return false;
    const size_t palette_bytes = sizeof(RGBQUAD) * static_cast<size_t>(src.info_header.biClrUsed);
    if (palette_bytes > 0 && (src.palette == nullptr || dst->palette == nullptr)) return false;
    if (pixel_bytes > 0 && (src.pixels == nullptr || dst->pixels == nullptr)) return false;
    dst->header = src.header;
    std::memcpy(dst->corners, src.corners, sizeof src.corners);
    dst->file_header = src.file_header;
    dst->info_header = src.info_header;
    if (palette_bytes > 0) std::memmove(dst->palette, src.palette, palette_bytes);
    if (pixel_bytes > 0) std::memmove(dst->pixels, src.pixels, pixel_bytes);
    return true;
}

}  // namespace

int CZemInfo::BasToDspBitmap(const BMPDATA* src, BMPDATA* dst) {
    GroupView v;
    if (!LoadGroupView(src->header.group, &v) || !CopyBitmap(*src, dst)) return 0;
    MovePoints(dst->corners, 4, [&](DPT p) { return FlipAndScroll(v, Turn(v, Place(v, p))); });
    CZoom(v.rx, v.ry)._zmbmp(&v.centre, dst);
    MovePoints(dst->corners, 4, [&](DPT p) { return AddPaper(v, p); });
    return 1;
}

int CZemInfo::DspToBasBitmap(const BMPDATA* src, BMPDATA* dst) {
    GroupView v;
    if (!LoadGroupView(src->header.group, &v) || !CopyBitmap(*src, dst)) return 0;
    MovePoints(dst->corners, 4, [&](DPT p) { return DisplayToBase(v, p); });
    return 1;
}

int CZemInfo::BasToDspBitmap(double angle, const BMPDATA* src, BMPDATA* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return BasToDspBitmap(src, dst); });
}

int CZemInfo::DspToBasBitmap(double angle, const BMPDATA* src, BMPDATA* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return DspToBasBitmap(src, dst); });
}
