// The view of a coordinate group and the steps of the base<->display point
// transform.
#include <cmath>
#include <cstring>

#include "geomkit/geometry.h"
#include "geometry_internal.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace zeminfo_geometry {

GROUP_REC* GroupRecord(int group) {
    _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->group == nullptr) return nullptr;
    if (group < 0 || group >= table->head.groups) return nullptr;
    return &table->group[group];
}

namespace {

// A scale the transform may divide by: neither zero nor infinite nor NaN.
bool UsableScale(double value) { return value != 0.0 && std::isfinite(value); }

// Display rates are pixels per millimetre: positive and finite.
bool UsableRate(double value) { return value > 0.0 && std::isfinite(value); }

}  // namespace

bool LoadGroupView(int group, GroupView* view) {
    const GROUP_REC* record = GroupRecord(group);
    if (record == nullptr || CZemInfo::xRate == nullptr || CZemInfo::yRate == nullptr) {
        return false;
    }
    const double rx = CZemInfo::xRate[group];
    const double ry = CZemInfo::yRate[group];
    if (!UsableScale(record->scale_x) || !UsableScale(record->scale_y) || !UsableRate(rx) ||
        !UsableRate(ry)) {
        return false;
    }
    GroupView v;
    v.swapped = (record->flags & 0xF0) == kGroupAxesSwapped;
    v.pivot = DPT{record->origin_x / record->scale_x, record->origin_y / record->scale_y};
    v.angle = record->angle;
    v.rx = rx;
    v.ry = ry;
    const double centring_x = CZemInfo::f_dsp.x;
    const double centring_y = CZemInfo::f_dsp.y;
    v.scroll = DPT{(CZemInfo::Move.x + centring_x) / rx - centring_x,
                   (CZemInfo::Move.y + centring_y) / ry - centring_y};
    v.centre = DPT{CZemInfo::WndRect.right / 2.0, CZemInfo::WndRect.bottom / 2.0};
    const _TABLE* table = CZemInfo::_tbl;
    v.paper = DPT{table->head.drawing.paper_width * rx / 2.0,
                  table->head.drawing.paper_height * ry / 2.0};
    *view = v;
    return true;
}

DPT Turn(const GroupView& v, DPT p) { return PtRotate(v.angle, &v.pivot, &p); }

DPT BaseToDisplay(const GroupView& v, DPT p) {
    return AddPaper(v, Zoom(v, FlipAndScroll(v, Turn(v, Place(v, p)))));
}

DPT RemovePaper(const GroupView& v, DPT p) { return DPT{p.x - v.paper.x, p.y - v.paper.y}; }

DPT Unzoom(const GroupView& v, DPT p) {
    return DPT{v.centre.x + (p.x - v.centre.x) / v.rx, v.centre.y + (p.y - v.centre.y) / v.ry};
}

DPT UnscrollAndFlip(const GroupView& v, DPT p) {
    return DPT{p.x + v.scroll.x, -(p.y + v.scroll.y)};
}

DPT Unturn(const GroupView& v, DPT p) { return PtRotate(-v.angle, &v.pivot, &p); }

DPT Unplace(const GroupView& v, DPT p) {
    p = DPT{p.x - v.pivot.x, p.y - v.pivot.y};
    return v.swapped ? Swapped(p) : p;
}

DPT DisplayToBase(const GroupView& v, DPT p) {
    return Unplace(v, Unturn(v, UnscrollAndFlip(v, Unzoom(v, RemovePaper(v, p)))));
}

ArcAngles MirrorArc(const DPT& start_point, const DPT& end_point, const DPT& new_centre) {
    ArcAngles arc;
    arc.end = std::atan2(start_point.x - new_centre.y, start_point.y - new_centre.x);
    arc.start = std::atan2(end_point.x - new_centre.y, end_point.y - new_centre.x);
    return arc;
}

namespace {

bool IsWholeTurn(double start, double end) {
    const double apart = std::fabs(end - start);
    return apart <= 0.001 || std::fabs(apart - kTwoPi) <= 0.001;
}

// The same angle in [0, 2π), wrapped as the display scaling wraps it.
double WrapToTurn(double angle) {
    constexpr double kFullTurn = 2.0 * korvo_math::kPiExact;
    double wrapped = std::fmod(angle, kFullTurn);
    if (wrapped < 0.0) wrapped += kFullTurn;
    if (wrapped >= kFullTurn) wrapped = 0.0;
    return wrapped;
}

// The direction a vector of direction `angle` takes when its x is divided by
// rx and its y by ry.
double UnscaleDirection(double angle, double rx, double ry) {
    const double x = std::cos(angle) / rx;
    const double y = std::sin(angle) / ry;
    return std::atan2(y, x);
}

}  // namespace

ArcAngles UnscaleArc(double rx, double ry, double frame, ArcAngles arc) {
    if (rx == ry || IsWholeTurn(arc.start, arc.end)) return arc;
    const double new_start = UnscaleDirection(frame + arc.start, rx, ry) - frame;
    const double new_end = UnscaleDirection(frame + arc.end, rx, ry) - frame;
    const double sweep = WrapToTurn(new_end - new_start);
    arc.start = WrapToTurn(new_start);
    arc.end = arc.start + sweep;
    return arc;
}

int BoundedTextLength(const char* text, int capacity) {
    const void* zero = std::memchr(text, 0, static_cast<size_t>(capacity));
    return zero == nullptr ? capacity : static_cast<int>(static_cast<const char*>(zero) - text);
}

void CopyText(const char* from, char* to, int capacity) {
    const int length = BoundedTextLength(from, capacity);
    const int bytes = length < capacity ? length + 1 : capacity;
    std::memmove(to, from, static_cast<size_t>(bytes));
}

PTDT MakeGroupPoint(int group, DPT p) {
    PTDT point{};
    point.header.group = static_cast<int16_t>(group);
    point.x = p.x;
    point.y = p.y;
    return point;
}

double Distance(const DPT& a, const DPT& b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace zeminfo_geometry
