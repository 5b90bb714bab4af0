// The filled arrowheads of the bar dimensions, which the painter fills
// after the dimensions are drawn: triangles, quadrilaterals or dots made of
// fixed slots of the record, filled in the record's colour or blanked in
// the background colour, with the arrowhead outlines drawn again on top.
#include <cstdint>

#include "RebarDimList/RebarDimList.h"
#include "dim_records.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "listcommon/civil_list.h"
#include "listcommon/drawing_window.h"
#include "zeminfo/zeminfo.h"

namespace {

// Arrowhead kinds with filled heads: 1 to 3 blanked, 5 to 7 filled.
bool HasFilledHeads(uint8_t kind) { return (kind >= 1 && kind <= 3) || (kind >= 5 && kind <= 7); }
bool IsBlanked(uint8_t kind) { return kind >= 1 && kind <= 3; }
bool IsTriangle(uint8_t kind) { return kind == 1 || kind == 6; }
bool IsQuadrilateral(uint8_t kind) { return kind == 2 || kind == 5; }

// The heads are read from fixed slots: triangles from lines 4 to 9,
// quadrilaterals from lines 4, 6, 8 and 10, dots from points 1 and 2. The
// counts must hold those slots, else nothing is drawn.
bool CountsCoverHeads(const RCBMSR& m, uint8_t kind) {
    if (m.line_count > kBarDimLines || m.point_count > kBarDimPoints || m.circle_count > kBarDimCircles ||
        m.text_count > kBarDimTexts) {
        return false;
    }
    if (IsTriangle(kind)) return m.line_count >= 9;
    if (IsQuadrilateral(kind)) return m.line_count >= 10;
    return m.point_count >= 2;
}

// The colour of the first circle, else of the first line, else of the
// first point.
int32_t FillColour(const RCBMSR& m) {
    if (m.circle_count > 0) return m.circles[0].header.colour;
    if (m.line_count > 0) return m.lines[0].header.colour;
    return m.points[0].header.colour;
}

DPT StartOf(const LINE& l) { return {l.x1, l.y1}; }
DPT EndOf(const LINE& l) { return {l.x2, l.y2}; }

}  // namespace

int CRebarDimList::PrtFilledArrow(int i) {
    if (!listcommon::IsIndexIn(i, rebardimlist::StoredCount())) return 0;
    PrtFilledArrow(&data[i]);
    return 1;
}

int CRebarDimList::PrtFilledArrow(const RCBMSR* m) {
    if (m == nullptr) return 0;
    const uint8_t kind = m->arrow_kind1;
    if (!HasFilledHeads(kind) || !CountsCoverHeads(*m, kind)) return 0;
    const int32_t colour = listcommon::ShownColour(FillColour(*m));
    PrtFilledArrow(static_cast<unsigned long>(static_cast<uint32_t>(colour)), m);
    // The outlines over the fill: lines 4 on and circles 2 on.
    listcommon::DrawingWindow window;
    CDraw* draw = window.Draw();
    if (draw == nullptr) return 1;
    CZemInfo zem;
    for (int32_t k = 3; k < m->line_count; ++k) {
        LINE shown;
        if (!zem.BasToDspLine(&m->lines[k], &shown)) continue;
        shown.header.colour = listcommon::ShownColour(shown.header.colour);
        draw->Line(&shown);
    }
    for (int32_t k = 1; k < m->circle_count; ++k) {
        CIRL shown;
        if (!zem.BasToDspCircle(&m->circles[k], &shown)) continue;
        shown.header.colour = listcommon::ShownColour(shown.header.colour);
        draw->Circle(&shown);
    }
    return 1;
}

int CRebarDimList::PrtFilledArrow(unsigned long colour, const RCBMSR* m) {
    listcommon::DrawingWindow window;
    CDraw* draw = window.Draw();
    if (draw == nullptr) return 1;
    const uint8_t kind = m->arrow_kind1;
    const int32_t fill = IsBlanked(kind) ? listcommon::BackgroundColour() : static_cast<int32_t>(colour);
    CZemInfo zem;
    DPT vertices[4];
    POLYGON polygon{};
    polygon.header.colour = fill;
    polygon.points = vertices;
    const auto shownLine = [&](int slot, LINE* shown) { return zem.BasToDspLine(&m->lines[slot], shown) != 0; };
    if (IsTriangle(kind)) {
        // Each head: its first line gives two corners; the third is an end
        // of its second or third line that is neither (the later one wins).
        // A head without such an end is not filled.
        for (int first : {3, 6}) {
            LINE a;
            if (!shownLine(first, &a)) continue;
            vertices[0] = StartOf(a);
            vertices[1] = EndOf(a);
            bool third = false;
            for (int slot : {first + 1, first + 2}) {
                LINE b;
                if (!shownLine(slot, &b)) continue;
                for (const DPT& p : {StartOf(b), EndOf(b)}) {
                    if (!SamePoint(&p, &vertices[0]) && !SamePoint(&p, &vertices[1])) {
                        vertices[2] = p;
                        third = true;
                    }
                }
            }
            if (!third) continue;
            polygon.count = 3;
            draw->Polygon(&polygon);
        }
    } else if (IsQuadrilateral(kind)) {
        for (int first : {3, 7}) {
            LINE a;
            LINE b;
            if (!shownLine(first, &a) || !shownLine(first + 2, &b)) continue;
            vertices[0] = StartOf(a);
            vertices[1] = EndOf(a);
            vertices[2] = StartOf(b);
            vertices[3] = EndOf(b);
            polygon.count = 4;
            draw->Polygon(&polygon);
        }
    } else {
        // Dots in the group of the value text (of the point itself when the
        // dimension has no text).
        for (int k = 0; k < 2; ++k) {
            const PTDT& at = m->points[k];
            PTDT dot{};
            dot.header.group = m->text_count > 0 ? m->texts[0].header.group : at.header.group;
            dot.header.colour = fill;
            dot.header.line_kind = 3;
            dot.x = at.x;
            dot.y = at.y;
            dot.size = at.size;
            PTDT shown;
            if (zem.BasToDspPoint(&dot, &shown)) draw->Point(&shown);
        }
    }
    return 1;
}
