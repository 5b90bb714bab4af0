#include "listcommon/old_forms.h"

#include <cmath>

#include "zeminfo/zeminfo.h"

namespace listcommon {

namespace {

double UsableScale(double scale) { return (std::isfinite(scale) && scale != 0.0) ? scale : 1.0; }

}  // namespace

OldForms::OldForms(CZemInfo& zem) : zem_(zem) {}

DPT OldForms::ShiftOf(int group) const {
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr) return {0, 0};
    double sx = 1.0;
    double sy = 1.0;
    if (group >= 0 && group < table->head.groups && table->group != nullptr) {
        sx = UsableScale(table->group[group].scale_x);
        sy = UsableScale(table->group[group].scale_y);
    }
    return {table->head.drawing.paper_width / 2.0 / sx, table->head.drawing.paper_height / 2.0 / sy};
}

DPT OldForms::To40(const DPT& p, int group) const {
    const DPT s = ShiftOf(group);
    return {p.x - s.x, p.y - s.y};
}

DPT OldForms::From40(const DPT& p, int group) const {
    const DPT s = ShiftOf(group);
    return {p.x + s.x, p.y + s.y};
}

DPT OldForms::To35(const DPT& p, int group) const {
    const DPT s = ShiftOf(group);
    return {p.x - s.x, s.y - p.y};
}

DPT OldForms::From35(const DPT& p, int group) const {
    const DPT s = ShiftOf(group);
    return {p.x + s.x, s.y - p.y};
}

// ---------------------------------------------------------------- 4.0

PTDT40 OldForms::ToPoint40(const PTDT& point) const {
    PTDT40 out{};
    zem_.GetOldFigHeader(&point.header, &out.header);
    const DPT p = To40({point.x, point.y}, out.header.group);
    out.x = p.x;
    out.y = p.y;
    out.size = point.size;
    out.angle = point.angle;
    return out;
}

LINE40 OldForms::ToLine40(const LINE& line) const {
    LINE40 out{};
    zem_.GetOldFigHeader(&line.header, &out.header);
    const DPT a = To40({line.x1, line.y1}, out.header.group);
    const DPT b = To40({line.x2, line.y2}, out.header.group);
    out.x1 = a.x;
    out.y1 = a.y;
    out.x2 = b.x;
    out.y2 = b.y;
    out.length = line.length;
    out.angle = line.angle;
    return out;
}

CIRL40 OldForms::ToCircle40(const CIRL& circle) const {
    CIRL40 out{};
    zem_.GetOldFigHeader(&circle.header, &out.header);
    const DPT c = To40({circle.x, circle.y}, out.header.group);
    out.x = c.x;
    out.y = c.y;
    out.radius = circle.radius;
    out.start = circle.start;
    out.end = circle.end;
    return out;
}

PTDT OldForms::FromPoint40(const PTDT40& point) const {
    PTDT out{};
    zem_.GetNewFigHeader(&point.header, &out.header);
    const DPT p = From40({point.x, point.y}, out.header.group);
    out.x = p.x;
    out.y = p.y;
    out.size = point.size;
    out.angle = point.angle;
    return out;
}

LINE OldForms::FromLine40(const LINE40& line) const {
    LINE out{};
    zem_.GetNewFigHeader(&line.header, &out.header);
    const DPT a = From40({line.x1, line.y1}, out.header.group);
    const DPT b = From40({line.x2, line.y2}, out.header.group);
    out.x1 = a.x;
    out.y1 = a.y;
    out.x2 = b.x;
    out.y2 = b.y;
    out.length = line.length;
    out.angle = line.angle;
    return out;
}

CIRL OldForms::FromCircle40(const CIRL40& circle) const {
    CIRL out{};
    zem_.GetNewFigHeader(&circle.header, &out.header);
    const DPT c = From40({circle.x, circle.y}, out.header.group);
    out.x = c.x;
    out.y = c.y;
    out.radius = circle.radius;
    out.start = circle.start;
    out.end = circle.end;
    return out;
}

// ---------------------------------------------------------------- 3.x

PTDT35 OldForms::ToPoint35(const PTDT& point) const {
    PTDT35 out{};
    zem_.GetOldFigHeader(&point.header, &out.header);
    const DPT p = To35({point.x, point.y}, point.header.group);
    out.x = p.x;
    out.y = p.y;
    out.size = point.size;
    return out;
}

LINE35 OldForms::ToLine35(const LINE& line) const {
    LINE35 out{};
    zem_.GetOldFigHeader(&line.header, &out.header);
    zem_.SetLsize(out.header.line_kind, &out.lengths);
    const DPT a = To35({line.x1, line.y1}, line.header.group);
    const DPT b = To35({line.x2, line.y2}, line.header.group);
    out.x1 = a.x;
    out.y1 = a.y;
    out.x2 = b.x;
    out.y2 = b.y;
    out.length = line.length;
    out.angle = line.angle;
    return out;
}

CIRL35 OldForms::ToCircle35(const CIRL& circle) const {
    CIRL35 out{};
    zem_.GetOldFigHeader(&circle.header, &out.header);
    zem_.SetLsize(out.header.line_kind, &out.lengths);
    const DPT c = To35({circle.x, circle.y}, circle.header.group);
    out.x = c.x;
    out.y = c.y;
    out.radius = circle.radius;
    out.start = circle.start;
    out.end = circle.end;
    return out;
}

PTDT OldForms::FromPoint35(const PTDT35& point) const {
    PTDT out{};
    zem_.GetNewFigHeader(&point.header, &out.header);
    const DPT p = From35({point.x, point.y}, out.header.group);
    out.x = p.x;
    out.y = p.y;
    out.size = point.size;
    return out;
}

LINE OldForms::FromLine35(const LINE35& line) const {
    LINE out{};
    zem_.GetNewFigHeader(&line.header, &out.header);
    const DPT a = From35({line.x1, line.y1}, out.header.group);
    const DPT b = From35({line.x2, line.y2}, out.header.group);
    out.x1 = a.x;
    out.y1 = a.y;
    out.x2 = b.x;
    out.y2 = b.y;
    out.length = line.length;
    out.angle = line.angle;
    return out;
}

CIRL OldForms::FromCircle35(const CIRL35& circle) const {
    CIRL out{};
    zem_.GetNewFigHeader(&circle.header, &out.header);
    const DPT c = From35({circle.x, circle.y}, out.header.group);
    out.x = c.x;
    out.y = c.y;
    out.radius = circle.radius;
    out.start = circle.start;
    out.end = circle.end;
    return out;
}

}  // namespace listcommon
