// Figures to compact records (base coordinates, floats) and compact records
// back to figures in display coordinates.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "compactset/compactlist.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

// The double rounded to the nearest float; beyond the float range it
// becomes an infinity of its sign, as the hardware's rounding gives.
float Narrow(double value) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    if (value > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// 1 when the figure's group shows as active (display state exactly 1) and
// its layer's state is exactly 1 in the drawing table now; 0 otherwise,
// also for a group or layer the table does not hold.
int32_t DrawnFlag(int group, int layer) {
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->group == nullptr || table->layer == nullptr) return 0;
    if (group < 0 || group >= table->head.groups || layer < 0 || layer >= table->head.layers) {
        return 0;
    }
    return (table->group[group].flags & kGroupStateMask) == kStateEditable &&
                   table->layer[layer].state == kStateEditable
               ? 1
               : 0;
}

// The head of a compact point, line, circle or ellipse from a figure header.
CMP_HEAD CompactHead(const H_FIG& head) {
    return CMP_HEAD{DrawnFlag(head.group, head.layer), head.flag, head.group, head.layer,
                    head.colour, head.line_kind, head.line_width};
}

// The figure header back from a compact head; the drawn flag stands in the
// id field.
H_FIG FigureHead(const CMP_HEAD& head) {
    return H_FIG{head.drawn, head.flag, head.group, head.layer,
                 head.colour, head.line_kind, head.line_width};
}

CMP_FPT NarrowPoint(const DPT& p) { return CMP_FPT{Narrow(p.x), Narrow(p.y)}; }
DPT WidenPoint(const CMP_FPT& p) { return DPT{p.x, p.y}; }

}  // namespace

// ---- Figure to compact record ----

int CCompactList::BasToCmpPoint(const PTDT* src, CMPPT* dst) {
    dst->head = CompactHead(src->header);
    dst->x = Narrow(src->x);
    dst->y = Narrow(src->y);
    dst->size = Narrow(src->size);
    dst->angle = Narrow(src->angle);
    return 1;
}

int CCompactList::BasToCmpLine(const LINE* src, CMPLN* dst) {
    dst->head = CompactHead(src->header);
    dst->x1 = Narrow(src->x1);
    dst->y1 = Narrow(src->y1);
    dst->x2 = Narrow(src->x2);
    dst->y2 = Narrow(src->y2);
    return 1;
}

int CCompactList::BasToCmpCircle(const CIRL* src, CMPCL* dst) {
    dst->head = CompactHead(src->header);
    dst->x = Narrow(src->x);
    dst->y = Narrow(src->y);
    dst->radius = Narrow(src->radius);
    dst->start = Narrow(src->start);
    dst->end = Narrow(src->end);
    return 1;
}

int CCompactList::BasToCmpEllipse(const DAEN* src, CMPDN* dst) {
    dst->head = CompactHead(src->header);
    dst->x = Narrow(src->x);
    dst->y = Narrow(src->y);
    dst->start = Narrow(src->start);
    dst->end = Narrow(src->end);
    dst->axis_x = Narrow(src->axis_x);
    dst->axis_y = Narrow(src->axis_y);
    dst->tilt = Narrow(src->tilt);
    return 1;
}

int CCompactList::BasToCmpWord(const S_WORD* src, CMPFT* dst) {
    const H_WRD& head = src->header;
    dst->head = CMP_WHEAD{DrawnFlag(head.group, head.layer), head.flags, head.kind,
                          head.group, head.layer, head.colour, head.font};
    dst->height = Narrow(src->height);
    dst->width = Narrow(src->width);
    dst->spacing = Narrow(src->spacing);
    dst->angle = Narrow(src->angle);
    dst->slant = Narrow(src->slant);
    std::memcpy(dst->text, src->text, sizeof(dst->text));
    dst->c1 = NarrowPoint(src->c1);
    dst->c2 = NarrowPoint(src->c2);
    dst->c3 = NarrowPoint(src->c3);
    dst->c4 = NarrowPoint(src->c4);
    return 1;
}

// ---- Compact record to figure (display coordinates) ----

int CCompactList::CmpToDspPoint(const CMPPT* src, PTDT* dst) {
    PTDT base{};
    base.header = FigureHead(src->head);
    base.x = src->x;
    base.y = src->y;
    base.size = src->size;
    base.angle = src->angle;
    CZemInfo view;
    return view.BasToDspPoint(&base, dst);
}

// The length and direction a compact line dropped are made anew from its
// end points; the direction has no quadrant (a line and its reverse share
// it), and a vertical line gets a right angle.
int CCompactList::CmpToDspLine(const CMPLN* src, LINE* dst) {
    LINE base{};
    base.header = FigureHead(src->head);
    base.x1 = src->x1;
    base.y1 = src->y1;
    base.x2 = src->x2;
    base.y2 = src->y2;
    const double dx = base.x1 - base.x2;
    const double dy = base.y1 - base.y2;
    base.length = std::sqrt(dx * dx + dy * dy);
    base.angle = dx != 0.0 ? std::atan(dy / dx) : korvo_math::kPi / 2;
    CZemInfo view;
    return view.BasToDspLine(&base, dst);
}

int CCompactList::CmpToDspCircle(const CMPCL* src, CIRL* dst) {
    CIRL base{};
    base.header = FigureHead(src->head);
    base.x = src->x;
    base.y = src->y;
    base.radius = src->radius;
    base.start = src->start;
    base.end = src->end;
    CZemInfo view;
    return view.BasToDspCircle(&base, dst);
}

int CCompactList::CmpToDspEllipse(const CMPDN* src, DAEN* dst) {
    DAEN base{};
    base.header = FigureHead(src->head);
    base.x = src->x;
    base.y = src->y;
    base.start = src->start;
    base.end = src->end;
    base.axis_x = src->axis_x;
    base.axis_y = src->axis_y;
    base.tilt = src->tilt;
    CZemInfo view;
    return view.BasToDspEllipse(&base, dst);
}

int CCompactList::CmpToDspWord(const CMPFT* src, S_WORD* dst) {
    S_WORD base{};
    const CMP_WHEAD& head = src->head;
    base.header = H_WRD{head.drawn, head.flags, head.kind, head.group,
                        head.layer, head.colour, head.font};
    base.c1 = WidenPoint(src->c1);
    base.c2 = WidenPoint(src->c2);
    base.c3 = WidenPoint(src->c3);
    base.c4 = WidenPoint(src->c4);
    base.height = src->height;
    base.width = src->width;
    base.spacing = src->spacing;
    base.angle = src->angle;
    base.slant = src->slant;
    std::memcpy(base.text, src->text, sizeof(base.text));
    CZemInfo view;
    return view.BasToDspWord(&base, dst);
}
