#include "dxf_write_entities.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "zeminfo/zeminfo.h"
#include "zoom/zoom.h"
#include "math/pi.h"

namespace dxfport {

namespace {

// The value of pi the angles of the file have always been written with;
// kept so that angles read the same as in the files already exchanged.
constexpr double kDxfPi = korvo_math::kPi;

using GroupPlace = DxfGroupPlace;

int TableCount(int16_t stored) {
    int n = stored;
    if (n < 0) n = 0;
    if (n > kDxfTableLimit) n = kDxfTableLimit;
    return n;
}

// The place of `group`; a group the table has no record of is placed as
// group 0, and a table without groups leaves figures where they are.
GroupPlace PlaceOf(const _TABLE& tbl, int group) {
    GroupPlace place;
    const int count = tbl.group != nullptr ? TableCount(tbl.head.groups) : 0;
    if (count == 0) return place;
    if (group < 0 || group >= count) group = 0;
    const GROUP_REC& g = tbl.group[group];
    const double scale0 = tbl.group[0].scale_x;
    const uint8_t flags = g.flags;
    const double sx = g.scale_x;
    const double sy = g.scale_y;
    const double ox = g.origin_x;
    const double oy = g.origin_y;
    place.exchange = (flags & 0xF0) == kGroupAxesSwapped;
    place.origin_x = ox / sx;
    place.origin_y = oy / sy;
    place.a = sx / scale0;
    place.b = sy / scale0;
    place.angle = g.angle;
    return place;
}

std::string LayerOf(const DxfEntityOut& dxf, int layer) {
    if (layer < 0 || static_cast<size_t>(layer) >= dxf.layerNames.size()) return "0";
    return dxf.layerNames[static_cast<size_t>(layer)];
}

bool AllFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

std::string Num(double v) {
    char buf[400];  // "%f" of the largest double is 316 characters
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

// Assembles one entity, so that it is appended whole or not at all.
class Entity {
public:
    void Group(std::string_view code, std::string_view value) {
        text_.append(code).append("\r\n").append(value).append("\r\n");
    }
    void Group(std::string_view code, double value) { Group(code, Num(value)); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

const char* LineTypeName(uint8_t kind, bool* known) {
    static const char* const kNames[] = {"DOT", "HIDDEN", "DASHDOT", "DIVIDE", "PHANTOM"};
    *known = kind <= 15;
    if (kind == 0 || kind > 15) return "CONTINUOUS";
    return kNames[(kind - 1) / 3];
}

const char* ColourNumber(long colour) {
    auto rgb = [](long r, long g, long b) { return r | (g << 8) | (b << 16); };
    struct Row {
        long colour;
        const char* number;
    };
    static const Row kRows[] = {
        {rgb(255, 0, 0), "1"},     {rgb(255, 255, 0), "2"}, {rgb(0, 255, 0), "3"},
        {rgb(0, 255, 255), "4"},   {rgb(0, 0, 255), "5"},   {rgb(255, 0, 255), "6"},
        {rgb(255, 255, 255), "7"}, {rgb(0, 0, 0), "7"},     {rgb(0, 0, 128), "184"},
        {rgb(128, 0, 128), "195"}, {rgb(255, 128, 0), "42"}, {rgb(128, 0, 0), "244"},
    };
    for (const Row& row : kRows) {
        if (row.colour == colour) return row.number;
    }
    return "7";
}

// Appends a ready entity, or counts the figure as skipped when one of its
// written values is no finite number.
int Emit(DxfEntityOut& dxf, const Entity& e, bool finite) {
    if (!finite) {
        ++dxf.skipped;
        return 0;
    }
    dxf.out.Put(e.text());
    return 1;
}

const DPT kOrigin{0, 0};

// The head every point, line and circle entity starts with, up to its
// first point.
Entity FigureHead(const DxfEntityOut& dxf, const char* kind, const H_FIG& header, const char* lineType,
                  double x, double y) {
    const int16_t layer = header.layer;
    const int32_t colour = header.colour;
    Entity e;
    e.Group(" 0", kind);
    e.Group(" 8", LayerOf(dxf, layer));
    e.Group(" 6", lineType);
    e.Group(" 62", ColourNumber(colour));
    e.Group(" 10", x);
    e.Group(" 20", y);
    return e;
}

Entity CircleHead(const DxfEntityOut& dxf, const CIRL& c, const char* kind) {
    bool known = false;
    Entity e = FigureHead(dxf, kind, c.header, LineTypeName(c.header.line_kind, &known), c.x, c.y);
    e.Group(" 40", c.radius);
    return e;
}

// A point of a group whose axes are exchanged, exchanged, and moved by
// the group's origin.
DPT Shifted(const GroupPlace& place, double x, double y) {
    if (place.exchange) std::swap(x, y);
    return DPT{x + place.origin_x, y + place.origin_y};
}

template <typename Centred>  // PTDT, CIRL
void Shift(const GroupPlace& place, Centred* f) {
    const DPT p = Shifted(place, f->x, f->y);
    f->x = p.x;
    f->y = p.y;
}

void Shift(const GroupPlace& place, LINE* l) {
    const DPT a = Shifted(place, l->x1, l->y1);
    const DPT b = Shifted(place, l->x2, l->y2);
    l->x1 = a.x;
    l->y1 = a.y;
    l->x2 = b.x;
    l->y2 = b.y;
}

void Zoom(const GroupPlace& place, PTDT* p) { CZoom()._zmptdt(place.a, place.b, &kOrigin, p); }
void Zoom(const GroupPlace& place, LINE* l) { CZoom()._zmline(place.a, place.b, &kOrigin, l); }
void Zoom(const GroupPlace& place, CIRL* c) { CZoom()._zmcirl(place.a, place.b, &kOrigin, c); }

// A copy of the figure in DXF coordinates: exchanged, moved by its
// group's origin, brought to group 0's scale and turned by the group's
// angle about the common origin.
template <typename Figure>
Figure Placed(const DxfEntityOut& dxf, const Figure& figure) {
    Figure f = figure;
    const int16_t group = f.header.group;
    const GroupPlace place = PlaceOf(dxf.tbl, group);
    Shift(place, &f);
    Zoom(place, &f);
    CZemInfo().Rotate(place.angle, &kOrigin, &f);
    return f;
}

}  // namespace

DxfGroupPlace DxfPlaceOfGroup(const _TABLE& tbl, int group) { return PlaceOf(tbl, group); }

DPT DxfPointOfGroup(const _TABLE& tbl, int16_t group, const DPT& p) {
    PTDT point{};
    point.header.group = group;
    point.x = p.x;
    point.y = p.y;
    const GroupPlace place = PlaceOf(tbl, group);
    Shift(place, &point);
    Zoom(place, &point);
    CZemInfo().Rotate(place.angle, &kOrigin, &point);
    return DPT{point.x, point.y};
}

int SetLkind(CDxfOut& out, uint8_t kind) {
    bool known = false;
    out.Line(LineTypeName(kind, &known));
    return known ? 1 : 0;
}

int SetColor(CDxfOut& out, long colour) {
    out.Line(ColourNumber(colour));
    return 1;
}

uint32_t DxfLineTypeOf(uint8_t kind) {
    if (kind == 0 || kind > 15) return kDxfContinuous;
    static const uint32_t kBits[] = {kDxfDot, kDxfHidden, kDxfDashDot, kDxfDivide, kDxfPhantom};
    return kBits[(kind - 1) / 3];
}

int Ptdt_ZemdtToDxfdt(DxfEntityOut& dxf, const PTDT* point) {
    if (point == nullptr) return 0;
    const PTDT p = Placed(dxf, *point);
    const double x = p.x;
    const double y = p.y;
    const double radius = p.size / 2;
    Entity e = FigureHead(dxf, "CIRCLE", p.header, "CONTINUOUS", x, y);
    e.Group(" 40", Num(radius) + "0");
    return Emit(dxf, e, AllFinite({x, y, radius}));
}

int Line_ZemdtToDxfdt(DxfEntityOut& dxf, const LINE* line) {
    if (line == nullptr) return 0;
    const LINE l = Placed(dxf, *line);
    const double x1 = l.x1;
    const double y1 = l.y1;
    const double x2 = l.x2;
    const double y2 = l.y2;
    bool known = false;
    Entity e = FigureHead(dxf, "LINE", l.header, LineTypeName(l.header.line_kind, &known), x1, y1);
    e.Group(" 11", x2);
    e.Group(" 21", y2);
    return Emit(dxf, e, AllFinite({x1, y1, x2, y2}));
}

int Cirl_ZemdtToDxfdt(DxfEntityOut& dxf, const CIRL* circle) {
    if (circle == nullptr) return 0;
    CIRL c = Placed(dxf, *circle);
    // An angle that is no number decides neither kind: the figure is lost.
    const double start_angle = c.start;
    const double end_angle = c.end;
    if (!AllFinite({start_angle, end_angle})) {
        ++dxf.skipped;
        return 0;
    }
    DPT start{};
    DPT end{};
    GetCircleSpt(&c, &start);
    GetCircleEpt(&c, &end);
    const double gap = std::hypot(end.x - start.x, end.y - start.y);
    return gap > 0.001 ? Cirl_ZemdtToDxfdt2(dxf, &c) : Cirl_ZemdtToDxfdt1(dxf, &c);
}

int Cirl_ZemdtToDxfdt1(DxfEntityOut& dxf, const CIRL* circle) {
    if (circle == nullptr) return 0;
    const CIRL c = *circle;
    const Entity e = CircleHead(dxf, c, "CIRCLE");
    return Emit(dxf, e, AllFinite({c.x, c.y, c.radius}));
}

int Cirl_ZemdtToDxfdt2(DxfEntityOut& dxf, const CIRL* circle) {
    if (circle == nullptr) return 0;
    const CIRL c = *circle;
    Entity e = CircleHead(dxf, c, "ARC");
    const double start = c.start * 180 / kDxfPi;
    const double end = c.end * 180 / kDxfPi;
    e.Group(" 50", start);
    e.Group(" 51", end);
    return Emit(dxf, e, AllFinite({c.x, c.y, c.radius, start, end}));
}

int Daen_ZemdtToDxfdt(DxfEntityOut& dxf, const DAEN* ellipse) {
    if (ellipse != nullptr) ++dxf.ellipses;
    return 0;
}

int Spln_ZemdtToDxfdt(DxfEntityOut& dxf, const SPLN* spline) {
    if (spline == nullptr) return 0;
    const int32_t count = spline->count;
    const DPT* points = spline->points;
    if (count < 3 || points == nullptr) return 0;
    const DPT p0 = points[0];
    const DPT p1 = points[1];
    const DPT p2 = points[2];
    LINE line{};
    line.header = spline->header;
    DPT previous{};
    // t is summed, not multiplied out: 21 samples, the last just above 1.
    for (double t = 0; t <= 1.05; t += 0.05) {
        const double u = 1 - t;
        const double k0 = 0.5 * u * u;
        const double k1 = u * t + 0.5;
        const double k2 = 0.5 * t * t;
        const DPT sample{k0 * p0.x + k1 * p1.x + k2 * p2.x, k0 * p0.y + k1 * p1.y + k2 * p2.y};
        if (t == 0) previous = sample;
        line.x1 = previous.x;
        line.y1 = previous.y;
        line.x2 = sample.x;
        line.y2 = sample.y;
        Line_ZemdtToDxfdt(dxf, &line);
        previous = sample;
    }
    return 1;
}

int Word_ZemdtToDxfdt(DxfEntityOut& dxf, const S_WORD* text) {
    if (text == nullptr) return 0;
    S_WORD w;
    std::memcpy(&w, text, sizeof w);
    const uint8_t flags = w.header.flags;
    const int16_t group = w.header.group;
    const int16_t layer = w.header.layer;
    const int32_t colour = w.header.colour;
    const bool vertical = (flags & kTextVertical) != 0;
    // The stored text may lack its zero byte; the last byte is its room.
    std::string chars(w.text, strnlen(w.text, sizeof w.text - 1));
    const GroupPlace place = PlaceOf(dxf.tbl, group);
    DPT c1 = w.c1;
    DPT c2 = w.c2;
    DPT c3 = w.c3;
    DPT c4 = w.c4;
    double h = w.height;
    double wd = w.width;
    if (place.exchange) {
        // The stored corners of an exchanged group do not survive the
        // exchange as a rectangle, so they are built again from the first.
        c1 = DPT{c1.y, c1.x};
        const double n = str_length(reinterpret_cast<const unsigned char*>(chars.c_str()));
        const double angle = w.angle;
        if (!vertical) {
            c2 = DPT{c1.x + n * wd, c1.y};
            c3 = DPT{c2.x, c2.y - h};
            c4 = DPT{c1.x, c3.y};
            c2 = PtRotate(angle, &c1, &c2);
            c3 = PtRotate(angle, &c1, &c3);
            c4 = PtRotate(angle, &c1, &c4);
        } else {
            c2 = DPT{c1.x, c1.y - n * h};
            c3 = DPT{c2.x - wd, c2.y};
            c4 = DPT{c3.x, c1.y};
            const DPT pivot = c4;
            c1 = PtRotate(angle, &pivot, &c1);
            c2 = PtRotate(angle, &pivot, &c2);
            c3 = PtRotate(angle, &pivot, &c3);
        }
    }
    for (DPT* c : {&c1, &c2, &c3, &c4}) {
        c->x = (c->x + place.origin_x) * place.a;
        c->y = (c->y + place.origin_y) * place.b;
    }
    h *= place.b;
    wd *= place.a;
    w.c1 = c1;
    w.c2 = c2;
    w.c3 = c3;
    w.c4 = c4;
    w.height = h;
    w.width = wd;
    CZemInfo().Rotate(place.angle, &kOrigin, &w);
    c1 = w.c1;
    c2 = w.c2;
    c4 = w.c4;
    const double angle = vertical ? std::atan2(c1.y - c4.y, c1.x - c4.x)
                                  : std::atan2(c2.y - c1.y, c2.x - c1.x);
    const double degrees = angle / kDxfPi * 180;
    const double ratio = wd / h;
    // CR, LF and the other control bytes would end the value line early
    // and break the code/value pairs after it; no CP932 trail byte lies
    // in their range, so each is a byte of its own.
    for (char& ch : chars) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F) ch = ' ';
    }
    Entity e;
    e.Group(" 0", "TEXT");
    e.Group(" 8", LayerOf(dxf, layer));
    e.Group(" 62", ColourNumber(colour));
    e.Group(" 10", c4.x);
    e.Group(" 20", c4.y);
    e.Group(" 40", h);
    e.Group(" 1", chars);
    e.Group(" 50", degrees);
    e.Group(" 7", vertical ? "TATEGAKI" : "bigfont");
    e.Group(" 41", ratio);
    return Emit(dxf, e, AllFinite({c4.x, c4.y, h, degrees, ratio}));
}

}  // namespace dxfport
