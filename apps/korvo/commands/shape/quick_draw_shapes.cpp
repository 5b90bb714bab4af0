// The geometry of the quick figures: where the typed figure stands against
// its base point, the angle text of the line dialog, and the candidate
// heads of an arrow.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shape/quick_draw_command.h"

namespace quick_draw {

namespace {

struct Axes {
    DPT u;
    DPT v;
};

Axes AxesOf(double rotation_degrees) {
    const double r = rotation_degrees * kPi / 180;
    return Axes{DPT{std::cos(r), std::sin(r)}, DPT{std::cos(r + kHalfPi), std::sin(r + kHalfPi)}};
}

// Column (0 left, 1 centre, 2 right) and row (0 top, 1 middle, 2 bottom)
// of a box position 956-964; the centre for anything else.
void Cell(int position, int* column, int* row) {
    const int k = position >= 956 && position <= 964 ? position - 956 : 4;
    *column = k % 3;
    *row = k / 3;
}

// The centre of a box of half widths hx, hy whose `position` is at b.
DPT BoxCentre(const DPT& b, double rotation_degrees, int position, double hx, double hy) {
    int column = 1;
    int row = 1;
    Cell(position, &column, &row);
    const double a = 1.0 - column;  // +1 left, 0 centre, -1 right
    const double c = row - 1.0;     // -1 top, 0 middle, +1 bottom
    const Axes ax = AxesOf(rotation_degrees);
    return DPT{b.x + a * hx * ax.u.x + c * hy * ax.v.x, b.y + a * hx * ax.u.y + c * hy * ax.v.y};
}

}  // namespace

DPT OffsetBase(const DPT& clicked, double rotation_degrees, double offset_x, double offset_y) {
    const Axes ax = AxesOf(rotation_degrees);
    return DPT{clicked.x + offset_x * ax.u.x + offset_y * ax.v.x, clicked.y + offset_x * ax.u.y + offset_y * ax.v.y};
}

void LineEnds(QLINE_PARAM* p, int position, bool continued, bool relative, double* previous) {
    const double r = p->rotation * kPi / 180;
    double theta = p->angle * kPi / 180 + r;
    if (continued && relative) {
        if (*previous != 0) theta = *previous + kPi + theta;
        *previous = theta;
    }
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const DPT b = p->base;
    const double l = p->length;
    switch (position) {
        case 957:
            p->start = DPT{b.x - l / 2 * c, b.y - l / 2 * s};
            p->end = DPT{b.x + l / 2 * c, b.y + l / 2 * s};
            break;
        case 958:
            p->end = b;
            p->start = DPT{b.x - l * c, b.y - l * s};
            break;
        default:
            p->start = b;
            p->end = DPT{b.x + l * c, b.y + l * s};
            break;
    }
    // Exactly vertical or horizontal lines stand exactly on the base point.
    if (std::fabs(s) == 1) p->start.x = p->end.x = b.x;
    if (std::fabs(c) == 1) p->start.y = p->end.y = b.y;
}

void RectangleCorners(QRECT_PARAM* p, int position) {
    int column = 0;
    int row = 0;
    Cell(position, &column, &row);
    const double i = column / 2.0;
    const double j = row / 2.0;
    const Axes ax = AxesOf(p->rotation);
    const double w = p->width_x;
    const double h = p->width_y;
    const DPT b = p->base;
    DPT* c = p->corner;
    c[0] = DPT{b.x - i * w * ax.u.x + j * h * ax.v.x, b.y - i * w * ax.u.y + j * h * ax.v.y};
    c[1] = DPT{c[0].x + w * ax.u.x, c[0].y + w * ax.u.y};
    c[2] = DPT{c[1].x - h * ax.v.x, c[1].y - h * ax.v.y};
    c[3] = DPT{c[2].x - w * ax.u.x, c[2].y - w * ax.u.y};
    c[4] = c[0];
}

void CircleCentre(QCIRCLE_PARAM* p, int position) {
    p->centre = BoxCentre(p->base, p->rotation, position, p->radius, p->radius);
}

void EllipseCentre(QELLIPSE_PARAM* p, int position) {
    p->centre = BoxCentre(p->base, p->rotation, position, p->width_x / 2, p->width_y / 2);
}

bool ParseAngleText(const char* text, double* degrees) {
    if (text == nullptr) return false;
    const std::string all(text, strnlen(text, 100));
    if (all.find('/') == std::string::npos) {
        char* end = nullptr;
        errno = 0;
        const float value = std::strtof(all.c_str(), &end);
        if (end == all.c_str() || errno == ERANGE || !std::isfinite(value)) return false;
        *degrees = value;
        return true;
    }
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t slash = all.find('/', from);
        parts.push_back(all.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    if (parts.size() > 3) return false;
    double value = 0;
    const double weight[3] = {1, 60, 3600};
    for (size_t k = 0; k < parts.size(); ++k) {
        const char* begin = parts[k].c_str();
        while (*begin == ' ' || *begin == '\t') ++begin;
        if (*begin == '\0') continue;  // a missing part counts 0
        char* end = nullptr;
        errno = 0;
        const long whole = std::strtol(begin, &end, 10);
        if (end == begin || errno == ERANGE || whole < INT_MIN || whole > INT_MAX) return false;
        value += static_cast<double>(whole) / weight[k];
    }
    *degrees = value;
    return true;
}

void ArrowHeadLines(const DPT& p, const DPT& q, double f, double alpha, LINE out[4]) {
    const double a = std::fabs(alpha);
    const bool p_right = p.x >= q.x;
    const DPT l = p_right ? q : p;
    const DPT r = p_right ? p : q;
    DPT end[4] = {};
    if (std::fabs(p.x - q.x) <= 0.001) {
        const double c = kHalfPi - a;
        const double ly = l.y > r.y ? -f * std::sin(c) : f * std::sin(c);
        const double ry = r.y > l.y ? -f * std::sin(c) : f * std::sin(c);
        end[0] = DPT{l.x - f * std::cos(c), l.y + ly};
        end[1] = DPT{l.x + f * std::cos(c), l.y + ly};
        end[2] = DPT{r.x - f * std::cos(c), r.y + ry};
        end[3] = DPT{r.x + f * std::cos(c), r.y + ry};
    }
    if (std::fabs(p.y - q.y) <= 0.001) {
        end[0] = DPT{l.x + f * std::cos(a), l.y + f * std::sin(a)};
        end[1] = DPT{l.x + f * std::cos(a), l.y - f * std::sin(a)};
        end[2] = DPT{r.x - f * std::cos(a), r.y + f * std::sin(a)};
        end[3] = DPT{r.x - f * std::cos(a), r.y - f * std::sin(a)};
    } else if (std::fabs(p.x - q.x) > 0.001) {
        const double beta = std::fabs(std::atan((p.y - q.y) / (p.x - q.x)));
        const double slope = (r.y - l.y) / (r.x - l.x);
        if (slope < 0) {
            end[0] = DPT{l.x + f * std::cos(a + beta), l.y - f * std::sin(a + beta)};
            end[1] = DPT{l.x + f * std::cos(beta - a), l.y - f * std::sin(beta - a)};
            end[2] = DPT{r.x + f * std::cos(beta + kPi - a), r.y - f * std::sin(beta + kPi - a)};
            end[3] = DPT{r.x + f * std::cos(a + beta + kPi), r.y - f * std::sin(a + beta + kPi)};
        } else {
            end[0] = DPT{l.x + f * std::cos(a + beta), l.y + f * std::sin(a + beta)};
            end[1] = DPT{l.x + f * std::cos(beta - a), l.y + f * std::sin(beta - a)};
            end[2] = DPT{r.x - f * std::cos(beta - a), r.y - f * std::sin(beta - a)};
            end[3] = DPT{r.x - f * std::cos(a + beta), r.y - f * std::sin(a + beta)};
        }
    }
    for (int k = 0; k < 4; ++k) {
        const DPT s = k < 2 ? l : r;
        out[k] = LINE{};
        out[k].x1 = s.x;
        out[k].y1 = s.y;
        out[k].x2 = end[k].x;
        out[k].y2 = end[k].y;
        out[k].length = std::hypot(end[k].x - s.x, end[k].y - s.y);
        out[k].angle = s.x == end[k].x ? kHalfPi : std::atan((s.y - end[k].y) / (s.x - end[k].x));
    }
}

}  // namespace quick_draw
