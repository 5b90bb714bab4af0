/*
 * Converts points, lines and circles between the current records and the 4.0 and 3.x ones.
 * Positions move by half the paper size divided by the group's scale, and 3.x also turns y over.
 * Each converter starts from a zeroed record, converts the header, then copies the rest while
 * moving the positions. Paper size and scales are read from CZemInfo's shared table at each call,
 * so a figure returns to its place only if they are the same when it is written and when it is
 * read.
 */
#include "listcommon/old_forms.h"

#include <cmath>

#include "records/form_copies.h"
#include "zeminfo/zeminfo.h"

namespace listcommon {

namespace {

// A scale of 0, infinity or NaN would ruin the division in ShiftOf, so it counts as 1; negative
// scales pass through.
double UsableScale(double scale) { return (std::isfinite(scale) && scale != 0.0) ? scale : 1.0; }

}  // namespace

OldForms::OldForms(CZemInfo& zem) : zem_(zem) {}

// Paper of 840 by 594 and a group scale of 0.5 give the shift (840, 594). A group outside the
// table gets the shift at scale 1, here (420, 297); without a table the shift is zero.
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

// With the shift (840, 594), the point (1000, 600) becomes (160, -6), where To40 gives (160, 6).
// From35 undoes it: 160 + 840 and 594 - (-6).
DPT OldForms::To35(const DPT& p, int group) const {
    const DPT s = ShiftOf(group);
    return {p.x - s.x, s.y - p.y};
}

DPT OldForms::From35(const DPT& p, int group) const {
    const DPT s = ShiftOf(group);
    return {p.x + s.x, s.y - p.y};
}

// ---------------------------------------------------------------- 4.0
// Positions move by the shift of the group in the converted header.

PTDT40 OldForms::ToPoint40(const PTDT& point) const {
    PTDT40 out{};
    // Must come before the copy: the lambda reads out.header.group, which is 0 until the header is
    // converted.
    zem_.GetOldFigHeader(&point.header, &out.header);
    forms::CopyPoint(point, &out, [&](const DPT& p) { return To40(p, out.header.group); });
    out.angle = point.angle;
    return out;
}

LINE40 OldForms::ToLine40(const LINE& line) const {
    LINE40 out{};
    zem_.GetOldFigHeader(&line.header, &out.header);
    forms::CopyLine(line, &out, [&](const DPT& p) { return To40(p, out.header.group); });
    return out;
}

CIRL40 OldForms::ToCircle40(const CIRL& circle) const {
    CIRL40 out{};
    zem_.GetOldFigHeader(&circle.header, &out.header);
    forms::CopyCircle(circle, &out, [&](const DPT& p) { return To40(p, out.header.group); });
    return out;
}

PTDT OldForms::FromPoint40(const PTDT40& point) const {
    PTDT out{};
    zem_.GetNewFigHeader(&point.header, &out.header);
    forms::CopyPoint(point, &out, [&](const DPT& p) { return From40(p, out.header.group); });
    out.angle = point.angle;
    return out;
}

LINE OldForms::FromLine40(const LINE40& line) const {
    LINE out{};
    zem_.GetNewFigHeader(&line.header, &out.header);
    forms::CopyLine(line, &out, [&](const DPT& p) { return From40(p, out.header.group); });
    return out;
}

CIRL OldForms::FromCircle40(const CIRL40& circle) const {
    CIRL out{};
    zem_.GetNewFigHeader(&circle.header, &out.header);
    forms::CopyCircle(circle, &out, [&](const DPT& p) { return From40(p, out.header.group); });
    return out;
}

// ---------------------------------------------------------------- 3.x
// Writers move positions by the shift of the figure's own group (3.x
// headers cut the group), readers by that of the converted header.

PTDT35 OldForms::ToPoint35(const PTDT& point) const {
    PTDT35 out{};
    zem_.GetOldFigHeader(&point.header, &out.header);
    forms::CopyPoint(point, &out, [&](const DPT& p) { return To35(p, point.header.group); });
    return out;
}

LINE35 OldForms::ToLine35(const LINE& line) const {
    LINE35 out{};
    zem_.GetOldFigHeader(&line.header, &out.header);
    // Takes line_kind from the converted header, so it has to follow GetOldFigHeader.
    zem_.SetLsize(out.header.line_kind, &out.lengths);
    forms::CopyLine(line, &out, [&](const DPT& p) { return To35(p, line.header.group); });
    return out;
}

CIRL35 OldForms::ToCircle35(const CIRL& circle) const {
    CIRL35 out{};
    zem_.GetOldFigHeader(&circle.header, &out.header);
    zem_.SetLsize(out.header.line_kind, &out.lengths);
    forms::CopyCircle(circle, &out, [&](const DPT& p) { return To35(p, circle.header.group); });
    return out;
}

PTDT OldForms::FromPoint35(const PTDT35& point) const {
    // Zeroed first: this reader assigns no angle itself, unlike FromPoint40, so what neither the
    // header call nor CopyPoint fills stays 0.
    PTDT out{};
    zem_.GetNewFigHeader(&point.header, &out.header);
    forms::CopyPoint(point, &out, [&](const DPT& p) { return From35(p, out.header.group); });
    return out;
}

LINE OldForms::FromLine35(const LINE35& line) const {
    LINE out{};
    zem_.GetNewFigHeader(&line.header, &out.header);
    forms::CopyLine(line, &out, [&](const DPT& p) { return From35(p, out.header.group); });
    return out;
}

CIRL OldForms::FromCircle35(const CIRL35& circle) const {
    CIRL out{};
    zem_.GetNewFigHeader(&circle.header, &out.header);
    forms::CopyCircle(circle, &out, [&](const DPT& p) { return From35(p, out.header.group); });
    return out;
}

}  // namespace listcommon
