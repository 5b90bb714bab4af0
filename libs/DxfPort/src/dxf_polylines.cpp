#include "dxf_polylines.h"

#include <cmath>
#include "math/pi.h"

namespace dxfpoly {
namespace {

constexpr double kHalfPi = korvo_math::kPi / 2;

struct Vertex {
    double x = 0, y = 0;  // less the drawing centre
    double bulge = 0;
    H_FIG header{};       // the layer template in effect after this vertex
};

H_FIG Template(const LayerTemplate& layer, std::string_view name) {
    H_FIG h{};
    if (layer) h = layer(name);
    return h;
}

// The straight segment from s to e. Its direction is the slope of the line
// (start minus end): vertical segments take pi/2 signed by y1 - y2.
bool MakeLine(const Vertex& s, const Vertex& e, const H_FIG& header, bool closing,
              LINE* out) {
    const double dx = e.x - s.x, dy = e.y - s.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0) || !std::isfinite(length)) return false;
    double angle;
    if (closing) {
        // The closing segment takes its slope end minus start.
        angle = dx == 0 ? (dy > 0 ? kHalfPi : -kHalfPi) : std::atan(dy / dx);
    } else {
        const double ux = s.x - e.x, uy = s.y - e.y;
        angle = ux == 0 ? (uy > 0 ? kHalfPi : -kHalfPi) : std::atan(uy / ux);
    }
    LINE rec{};
    rec.header = header;
    rec.x1 = s.x;
    rec.y1 = s.y;
    rec.x2 = e.x;
    rec.y2 = e.y;
    rec.length = length;
    rec.angle = angle;
    *out = rec;
    return true;
}

// The bulged segment from s (bulge b) to e, as an arc counter-clockwise.
bool MakeArc(const Vertex& s, const Vertex& e, double b, const H_FIG& header, CIRL* out) {
    const double t = 4 * std::atan(std::fabs(b));
    const Vertex& p = b > 0 ? s : e;
    const Vertex& q = b > 0 ? e : s;
    const double chord = std::hypot(q.x - p.x, q.y - p.y);
    if (!(chord > 0)) return false;
    const double r = std::fabs((chord / 2) / std::sin(t / 2));
    const double a = std::atan2(q.y - p.y, q.x - p.x);
    const double cx = p.x + r * std::cos(a + kHalfPi - t / 2);
    const double cy = p.y + r * std::sin(a + kHalfPi - t / 2);
    CIRL rec{};
    rec.header = header;
    rec.x = cx;
    rec.y = cy;
    rec.radius = r;
    rec.start = std::atan2(p.y - cy, p.x - cx);
    rec.end = std::atan2(q.y - cy, q.x - cx);
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || !(r > 0))
        return false;
    *out = rec;
    return true;
}

// The figures of a run of vertices: a segment starts at each vertex and
// ends at the next; a closed run adds the segment from the last vertex back
// to the first, but only when a segment of that kind was made before it.
void BuildFigures(const std::vector<Vertex>& v, bool closed, PolylineFigures* out) {
    out->lines.clear();
    out->arcs.clear();
    out->closed = closed;
    for (size_t i = 1; i < v.size(); ++i) {
        const Vertex& s = v[i - 1];
        const Vertex& e = v[i];
        if (s.bulge != 0) {
            CIRL arc{};
            if (MakeArc(s, e, s.bulge, e.header, &arc)) out->arcs.push_back(arc);
        } else {
            LINE line{};
            if (MakeLine(s, e, e.header, false, &line)) out->lines.push_back(line);
        }
    }
    if (!closed || v.size() < 2) return;
    const Vertex& last = v.back();
    const Vertex& first = v.front();
    if (last.bulge != 0) {
        CIRL arc{};
        if (!out->arcs.empty() && MakeArc(last, first, last.bulge, last.header, &arc))
            out->arcs.push_back(arc);
    } else {
        LINE line{};
        if (!out->lines.empty() && MakeLine(last, first, last.header, true, &line))
            out->lines.push_back(line);
    }
}

bool Coordinate(std::string_view value, double centre, double* out) {
    double d;
    if (!dxflines::ParseDouble(value, &d)) return false;
    d -= centre;
    if (!std::isfinite(d)) return false;
    *out = d;
    return true;
}

// The entity's own code 8, 6 or 62 (others are not its attributes): the
// layer gives the template, colour and line type are kept for the caller.
// False when the colour is no number.
bool OwnAttribute(const dxflines::Pair& p, const LayerTemplate& layer, H_FIG* header, PolylineFigures* out) {
    switch (p.code) {
    case 8:
        *header = Template(layer, p.value);
        out->layer = p.value;
        return true;
    case 6:
        out->hasLineType = true;
        out->lineType = p.value;
        return true;
    case 62:
        out->hasColour = true;
        return dxflines::ParseInt(p.value, &out->colour);
    default: return true;
    }
}

}  // namespace

int ReadPolyline(std::string_view text, size_t body, size_t rangeEnd,
                 const dxflines::HeaderPlacement& place, const LayerTemplate& layer,
                 PolylineFigures* out) {
    *out = PolylineFigures{};
    if (rangeEnd > text.size()) rangeEnd = text.size();
    if (body > rangeEnd) body = rangeEnd;
    dxflines::PairReader pairs(text, body, rangeEnd);
    enum class In { kPolyline, kVertex, kSeqend } in = In::kPolyline;
    std::vector<Vertex> vertices;
    H_FIG header{};
    bool refused = false;
    bool closed = false;
    size_t end = rangeEnd;
    dxflines::Pair p;
    while (pairs.Next(&p)) {
        if (p.code == 0) {
            if (in == In::kSeqend) {  // the entity after SEQEND
                end = p.begin;
                break;
            }
            if (dxflines::SameName(p.value, "VERTEX")) {
                in = In::kVertex;
                vertices.emplace_back();
                vertices.back().header = header;
                continue;
            }
            if (dxflines::SameName(p.value, "SEQEND")) {
                in = In::kSeqend;
                out->sawSeqend = true;
                end = p.end;
                continue;
            }
            end = p.begin;  // no SEQEND: another entity ends the vertices
            break;
        }
        if (refused) continue;
        if (in == In::kSeqend) {
            end = p.end;
            continue;
        }
        if (in == In::kPolyline) {
            if (p.code == 70) {
                int flags;
                if (!dxflines::ParseInt(p.value, &flags)) refused = true;
                else closed = flags == 1;
            } else if (!OwnAttribute(p, layer, &header, out)) {
                refused = true;
            }
            continue;
        }
        Vertex& v = vertices.back();
        switch (p.code) {
        case 8:
            header = Template(layer, p.value);
            v.header = header;
            break;
        case 10:
            if (!Coordinate(p.value, place.xcen, &v.x)) refused = true;
            break;
        case 20:
            if (!Coordinate(p.value, place.ycen, &v.y)) refused = true;
            break;
        case 42:
            if (!dxflines::ParseDouble(p.value, &v.bulge)) refused = true;
            break;
        default:
            break;
        }
    }
    if (in != In::kSeqend && pairs.Reason()) end = pairs.Position();
    out->end = end;
    if (refused) return 0;
    BuildFigures(vertices, closed, out);
    out->end = end;
    return 1;
}

int ReadLwPolyline(std::string_view text, size_t body, size_t entityEnd,
                   const dxflines::HeaderPlacement& place, const LayerTemplate& layer,
                   PolylineFigures* out) {
    *out = PolylineFigures{};
    if (entityEnd > text.size()) entityEnd = text.size();
    if (body > entityEnd) body = entityEnd;
    out->end = entityEnd;
    dxflines::PairReader pairs(text, body, entityEnd);
    std::vector<Vertex> vertices;
    H_FIG header{};
    bool closed = false;
    dxflines::Pair p;
    while (pairs.Next(&p)) {
        if (p.code == 0) {
            out->end = p.begin;
            break;
        }
        switch (p.code) {
        case 8:
        case 6:
        case 62:
            if (!OwnAttribute(p, layer, &header, out)) return 0;
            break;
        case 70: {
            int flags;
            if (!dxflines::ParseInt(p.value, &flags)) return 0;
            closed = (flags & 1) != 0;
            break;
        }
        case 10:
            vertices.emplace_back();
            if (!Coordinate(p.value, place.xcen, &vertices.back().x)) return 0;
            break;
        case 20:
            // A y or bulge before the first x belongs to no vertex.
            if (!vertices.empty() && !Coordinate(p.value, place.ycen, &vertices.back().y))
                return 0;
            break;
        case 42:
            if (!vertices.empty() && !dxflines::ParseDouble(p.value, &vertices.back().bulge))
                return 0;
            break;
        default:
            break;
        }
    }
    // The layer may follow the vertices; every segment takes it.
    for (Vertex& v : vertices) v.header = header;
    const size_t end = out->end;
    BuildFigures(vertices, closed, out);
    out->end = end;
    return 1;
}

}  // namespace dxfpoly
