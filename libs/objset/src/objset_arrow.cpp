// The filled arrowheads of the labels and balloons of placed blocks. The
// arrowhead's figures are already in drawing coordinates; they are shown
// in window coordinates through the drawing state. Counts are untrusted:
// a shape whose figures the counts do not cover is not drawn at all.
#include "block_records.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "listcommon/drawing_window.h"
#include "objset/objset.h"
#include "zeminfo/zeminfo.h"

namespace {

bool IsBlanked(int kind) { return kind >= 1 && kind <= 3; }
bool IsFilled(int kind) { return kind >= 5 && kind <= 7; }
bool IsTriangle(int kind) { return kind == 1 || kind == 6; }
bool IsQuadrilateral(int kind) { return kind == 2 || kind == 5; }

// Whether the counts cover what the shape of `kind` is made of.
bool Covers(const ARROW& a, int kind) {
    if (!objset::ArrowFits(a)) return false;
    if (IsTriangle(kind) || IsQuadrilateral(kind)) return a.line_count >= 3;
    return a.point_count >= 1;
}

COLORREF Shown(int32_t colour) {
    const COLORREF c = static_cast<COLORREF>(colour);
    return c == CDraw::BkColor ? CDraw::AgColor : c;
}

class ArrowPainter {
public:
    ArrowPainter(CDraw& draw, const ARROW& a, COLORREF colour) : draw_(draw), a_(a), colour_(colour) {}

    // The ends of line 0; the third corner is the last end of lines 1 and
    // 2 that is neither of them (none such: no fill).
    void Triangle() {
        LINE shown{};
        if (!zem_.BasToDspLine(&a_.lines[0], &shown)) return;
        DPT corners[3] = {{shown.x1, shown.y1}, {shown.x2, shown.y2}, {0, 0}};
        bool third = false;
        for (int k = 1; k <= 2; ++k) {
            if (!zem_.BasToDspLine(&a_.lines[k], &shown)) continue;
            for (DPT end : {DPT{shown.x1, shown.y1}, DPT{shown.x2, shown.y2}}) {
                if (SamePoint(&end, &corners[0]) || SamePoint(&end, &corners[1])) continue;
                corners[2] = end;
                third = true;
            }
        }
        if (third) Polygon(corners, 3);
    }

    void Quadrilateral() {
        LINE first{};
        LINE third{};
        if (!zem_.BasToDspLine(&a_.lines[0], &first) || !zem_.BasToDspLine(&a_.lines[2], &third)) return;
        DPT corners[4] = {{first.x1, first.y1}, {first.x2, first.y2}, {third.x1, third.y1}, {third.x2, third.y2}};
        Polygon(corners, 4);
    }

    void Dot() {
        const PTDT& at = a_.points[0];
        PTDT dot{};
        dot.header.group = at.header.group;
        dot.header.colour = static_cast<int32_t>(colour_);
        dot.header.line_kind = kPointDot;
        dot.x = at.x;
        dot.y = at.y;
        dot.size = at.size;
        PTDT shown{};
        if (zem_.BasToDspPoint(&dot, &shown)) draw_.Point(&shown);
    }

    // Every line, and every circle but the first, over the fill.
    void Outline() {
        for (int32_t k = 0; k < a_.line_count; ++k) {
            LINE shown{};
            if (!zem_.BasToDspLine(&a_.lines[k], &shown)) continue;
            shown.header.colour = static_cast<int32_t>(Shown(shown.header.colour));
            draw_.Line(&shown);
        }
        for (int32_t k = 1; k < a_.circle_count; ++k) {
            CIRL shown{};
            if (!zem_.BasToDspCircle(&a_.circles[k], &shown)) continue;
            shown.header.colour = static_cast<int32_t>(Shown(shown.header.colour));
            draw_.Circle(&shown);
        }
    }

private:
    void Polygon(DPT* corners, int32_t count) {
        POLYGON polygon{};
        polygon.header.colour = static_cast<int32_t>(colour_);
        polygon.count = count;
        polygon.points = corners;
        draw_.Polygon(&polygon);
    }

    CDraw& draw_;
    const ARROW& a_;
    const COLORREF colour_;
    CZemInfo zem_;
};

}  // namespace

int CObjectList::PrtFilledArrow(const ARROW* arrow) {
    if (arrow == nullptr) return 0;
    const int kind = arrow->kind1;
    if ((!IsBlanked(kind) && !IsFilled(kind)) || !Covers(*arrow, kind)) return 0;
    // A dot of its own has no line to take the colour from.
    const int32_t own = arrow->line_count > 0 ? arrow->lines[0].header.colour : arrow->points[0].header.colour;
    const COLORREF colour = IsBlanked(kind) ? CDraw::BkColor : Shown(own);
    listcommon::DrawingWindow window;
    if (window.Draw() == nullptr) return 1;
    ArrowPainter paint(*window.Draw(), *arrow, colour);
    if (IsTriangle(kind)) {
        paint.Triangle();
    } else if (IsQuadrilateral(kind)) {
        paint.Quadrilateral();
    } else {
        paint.Dot();
    }
    if (colour == CDraw::BkColor) paint.Outline();
    return 1;
}
