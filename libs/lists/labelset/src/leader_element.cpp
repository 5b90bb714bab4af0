// The record-independent parts of the label and balloon lists.
#include "labelset/leader_element.h"

#include <cstring>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "geomkit/texts.h"
#include "listcommon/drawing_window.h"
#include "listcommon/old_forms.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "listcommon/text_forms.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "platform/ids.h"
#include "zeminfo/zeminfo.h"

namespace leader {

// ---------------------------------------------------------------- arrowhead

bool ArrowCountsFit(const ARROW& arrow) {
    // NumberArrow, ColourArrow and the two 4.0 conversions loop up to these counts without a check
    // of their own, so a record from a caller or a file has to pass here before it reaches them.
    return listcommon::CountFits(arrow.point_count, kArrowFigures) &&
           listcommon::CountFits(arrow.line_count, kArrowFigures) &&
           listcommon::CountFits(arrow.circle_count, kArrowFigures);
}

// The number of ids NumberArrow uses up: 2 points, 3 lines and 1 circle take 6.
int32_t ArrowFigureCount(const ARROW& arrow) { return arrow.point_count + arrow.line_count + arrow.circle_count; }

// Ids run on through the points, then the lines, then the circles. From 1002, an arrowhead of 2
// points, 3 lines and 1 circle gets 1002 and 1003, then 1004 to 1006, then 1007. Slots beyond the
// counts keep their ids and flags. The counts must have passed ArrowCountsFit.
void NumberArrow(ARROW* arrow, int32_t firstId, uint8_t kind) {
    int32_t id = firstId;
    for (int32_t k = 0; k < arrow->point_count; ++k, id = listcommon::WrapAdd(id, 1)) {
        arrow->points[k].header.id = id;
        arrow->points[k].header.flag = kind;
    }
    for (int32_t k = 0; k < arrow->line_count; ++k, id = listcommon::WrapAdd(id, 1)) {
        arrow->lines[k].header.id = id;
        arrow->lines[k].header.flag = kind;
    }
    for (int32_t k = 0; k < arrow->circle_count; ++k, id = listcommon::WrapAdd(id, 1)) {
        arrow->circles[k].header.id = id;
        arrow->circles[k].header.flag = kind;
    }
}

void ColourArrow(ARROW* arrow, COLORREF colour) {
    const int32_t c = static_cast<int32_t>(colour);
    for (int32_t k = 0; k < arrow->point_count; ++k) arrow->points[k].header.colour = c;
    for (int32_t k = 0; k < arrow->line_count; ++k) arrow->lines[k].header.colour = c;
    for (int32_t k = 0; k < arrow->circle_count; ++k) arrow->circles[k].header.colour = c;
}

// The head, with its kind, sizes, tips and counts, goes over byte for byte, so the tips are not
// shifted to the sheet centre as the figures are. Starting from a zeroed record keeps the unused
// slots zero in the file.
Arrow40 ArrowTo40(const listcommon::OldForms& forms, const ARROW& arrow) {
    Arrow40 out{};
    std::memcpy(out.head, &arrow, kArrowHeadBytes);
    for (int32_t k = 0; k < arrow.point_count; ++k) out.points[k] = forms.ToPoint40(arrow.points[k]);
    for (int32_t k = 0; k < arrow.line_count; ++k) out.lines[k] = forms.ToLine40(arrow.lines[k]);
    for (int32_t k = 0; k < arrow.circle_count; ++k) out.circles[k] = forms.ToCircle40(arrow.circles[k]);
    return out;
}

// Fills the head and leaves the figures zero, so the counts of a record from a file can be put to
// ArrowCountsFit before ArrowFrom40 loops on them.
ARROW ArrowHeadOf(const Arrow40& arrow) {
    ARROW out{};
    std::memcpy(&out, arrow.head, kArrowHeadBytes);
    return out;
}

// The loops run on the counts just taken from the head, which must already be known to fit the
// slots of both layouts.
ARROW ArrowFrom40(const listcommon::OldForms& forms, const Arrow40& arrow) {
    ARROW out = ArrowHeadOf(arrow);
    for (int32_t k = 0; k < out.point_count; ++k) out.points[k] = forms.FromPoint40(arrow.points[k]);
    for (int32_t k = 0; k < out.line_count; ++k) out.lines[k] = forms.FromLine40(arrow.lines[k]);
    for (int32_t k = 0; k < out.circle_count; ++k) out.circles[k] = forms.FromCircle40(arrow.circles[k]);
    return out;
}

// ---------------------------------------------------------------- text

bool TextEnds(const S_WORD& text) { return std::memchr(text.text, 0, sizeof text.text) != nullptr; }

// A text with a zero somewhere stays untouched, bytes after the zero included. A field full to its
// last byte is copied onto itself, which gives up the last character for the zero: 401 letters
// become 400.
void EndText(S_WORD* text) {
    if (!TextEnds(*text)) listcommon::CopyFieldText(text->text, sizeof text->text, text->text, sizeof text->text);
}

// The header is converted first because its group selects the shift of the four corners. Beyond
// the end of the text the zeroed record stays zero, so leftovers in the caller's buffer do not
// reach the file.
WORD40 WordTo40(CZemInfo& zem, const listcommon::OldForms& forms, const S_WORD& text) {
    WORD40 out{};
    zem.GetOldWrdHeader(&text.header, &out.header);
    const DPT corners[4] = {text.c1, text.c2, text.c3, text.c4};
    for (int k = 0; k < 4; ++k) out.corner[k] = forms.To40(corners[k], out.header.group);
    listcommon::CopyTextMeasures(text, &out);
    listcommon::CopyFieldText(out.text, sizeof out.text, text.text, sizeof text.text);
    return out;
}

// The new header has to be filled before the corners: out.header.group is 0 until then, and a text
// of another group would be shifted back by the wrong distance.
S_WORD WordFrom40(CZemInfo& zem, const listcommon::OldForms& forms, const WORD40& text) {
    S_WORD out{};
    zem.GetNewWrdHeader(&text.header, &out.header);
    out.c1 = forms.From40(text.corner[0], out.header.group);
    out.c2 = forms.From40(text.corner[1], out.header.group);
    out.c3 = forms.From40(text.corner[2], out.header.group);
    out.c4 = forms.From40(text.corner[3], out.header.group);
    listcommon::CopyTextMeasures(text, &out);
    listcommon::CopyFieldText(out.text, sizeof out.text, text.text, sizeof text.text);
    return out;
}

// Mixes the clock with the text's place. At tick 900000 with c1.x = 40.4 and c3.y = 2.2 the sum
// 42.6 rounds to 43, which gives 900043.
int32_t ReplacedTextId(const S_WORD& text) {
    return NextId(listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), cutup(text.c1.x + text.c3.y)));
}

// ---------------------------------------------------------------- geometry

int32_t SeedOfLeader(const DPT* points, int32_t count) {
    // Each point adds its rounded x + y. For (1.2, 3.4) and (-0.7, 0.1) the sums 4.6 and -0.6
    // round to 5 and -1, so the seed is 4. WrapAdd lets a large total wrap instead of overflowing
    // a signed int.
    int32_t seed = 0;
    if (points == nullptr) return 0;
    for (int32_t k = 0; k < count; ++k) seed = listcommon::WrapAdd(seed, cutup(points[k].x + points[k].y));
    return seed;
}

namespace {

// The smaller and larger of two values taken by value: the records are
// packed, so their fields cannot be bound to references.
double Lower(double a, double b) { return a < b ? a : b; }
double Higher(double a, double b) { return a < b ? b : a; }

}  // namespace

Probe::Probe(const DPT* c1, const DPT* c2)
    : lo{Lower(c1->x, c2->x) - 0.001, Lower(c1->y, c2->y) - 0.001},
      hi{Higher(c1->x, c2->x) + 0.001, Higher(c1->y, c2->y) + 0.001} {}

// Tests the segments between neighbouring points. A leader of one point has no segment and is
// never touched, even when the box surrounds that point.
bool Probe::TouchesLeader(const DPT* points, int32_t count) const {
    if (points == nullptr) return false;
    LINE segment{};
    for (int32_t k = 0; k + 1 < count; ++k) {
        segment.x1 = points[k].x;
        segment.y1 = points[k].y;
        segment.x2 = points[k + 1].x;
        segment.y2 = points[k + 1].y;
        if (IsRectLine(&lo, &hi, &segment)) return true;
    }
    return false;
}

bool Probe::Touches(const CIRL& circle) const { return IsRectCircle(&lo, &hi, &circle) != 0; }

bool Probe::Touches(const S_WORD& text) const { return IsRectWord(&lo, &hi, &text) != 0; }

// Moves the bounds outward only, so lo and hi must start from a real point of the figure or from
// reversed extremes. Starting both at (0, 0) would keep the origin inside every extent.
void Widen(const DPT& p, DPT* lo, DPT* hi) {
    lo->x = Lower(lo->x, p.x);
    lo->y = Lower(lo->y, p.y);
    hi->x = Higher(hi->x, p.x);
    hi->y = Higher(hi->y, p.y);
}

void WidenByText(const S_WORD& text, DPT* lo, DPT* hi) {
    for (const DPT& corner : {text.c1, text.c2, text.c3, text.c4}) Widen(corner, lo, hi);
}

void WidenByCircle(const CIRL& circle, DPT* lo, DPT* hi) {
    Widen({circle.x - circle.radius, circle.y - circle.radius}, lo, hi);
    Widen({circle.x + circle.radius, circle.y + circle.radius}, lo, hi);
}

// ---------------------------------------------------------------- drawing

HWND DrawableWindow() {
    // The table pointer can still be null, and a window can lack a surface. Both cases come out as
    // 0, so a caller has one value to test.
    const HWND window = CZemInfo::_tbl ? CZemInfo::_tbl->head.drawing.window : 0;
    return GetWindowSurface(window) != nullptr ? window : 0;
}

namespace {

// Kinds 1 to 3 are filled in the background colour and then outlined again; kinds 5 to 7 are
// filled in a figure's colour. Kind 4 and those outside 1 to 7 belong to neither group and are not
// painted.
bool IsBlanked(int kind) { return kind >= 1 && kind <= 3; }
bool IsFilled(int kind) { return kind >= 5 && kind <= 7; }

// The colour of the arrowhead's first figure: its first circle, else its
// first line, else its first point.
int32_t FirstFigureColour(const ARROW& arrow, int32_t noFigureColour) {
    if (arrow.circle_count > 0) return arrow.circles[0].header.colour;
    if (arrow.line_count > 0) return arrow.lines[0].header.colour;
    if (arrow.point_count > 0) return arrow.points[0].header.colour;
    return noFigureColour;
}

// A figure stored in the background colour would vanish on the screen, so it is shown in AgColor
// instead.
COLORREF Shown(int32_t colour) {
    const COLORREF c = static_cast<COLORREF>(colour);
    return c == CDraw::BkColor ? CDraw::AgColor : c;
}

void FillPolygon(CDraw& draw, COLORREF colour, DPT* vertices, int32_t count) {
    POLYGON polygon{};
    polygon.header.colour = static_cast<int32_t>(colour);
    polygon.count = count;
    polygon.points = vertices;
    draw.Polygon(&polygon);
}

// Kinds 1 and 6: the ends of line 0, and as third corner the last end of
// lines 1 and 2 that is neither of them.
void FillTriangle(CZemInfo& zem, CDraw& draw, COLORREF colour, const ARROW& arrow) {
    if (arrow.line_count < 1) return;
    LINE shown{};
    if (!zem.BasToDspLine(&arrow.lines[0], &shown)) return;
    DPT vertices[3] = {{shown.x1, shown.y1}, {shown.x2, shown.y2}, {0, 0}};
    bool third = false;
    for (int32_t k = 1; k <= 2 && k < arrow.line_count; ++k) {
        if (!zem.BasToDspLine(&arrow.lines[k], &shown)) continue;
        for (DPT end : {DPT{shown.x1, shown.y1}, DPT{shown.x2, shown.y2}}) {
            if (SamePoint(&end, &vertices[0]) || SamePoint(&end, &vertices[1])) continue;
            vertices[2] = end;
            third = true;
        }
    }
    // Without this test a head of one line would be filled as a triangle reaching to the
    // placeholder corner (0, 0).
    if (third) FillPolygon(draw, colour, vertices, 3);
}

// Kinds 2 and 5: the ends of line 0, then those of line 2.
void FillQuadrilateral(CZemInfo& zem, CDraw& draw, COLORREF colour, const ARROW& arrow) {
    if (arrow.line_count < 3) return;
    LINE first{};
    LINE third{};
    if (!zem.BasToDspLine(&arrow.lines[0], &first) || !zem.BasToDspLine(&arrow.lines[2], &third)) return;
    DPT vertices[4] = {{first.x1, first.y1}, {first.x2, first.y2}, {third.x1, third.y1}, {third.x2, third.y2}};
    FillPolygon(draw, colour, vertices, 4);
}

// Kinds 3 and 7: a dot of the size of point 0, at point 0.
void FillDot(CZemInfo& zem, CDraw& draw, COLORREF colour, const ARROW& arrow, int16_t group) {
    if (arrow.point_count < 1) return;
    PTDT dot{};
    // The group comes from the caller and not from point 0, whose header is not used here at all.
    dot.header.group = group;
    dot.header.colour = static_cast<int32_t>(colour);
    dot.header.line_kind = kPointDot;
    dot.x = arrow.points[0].x;
    dot.y = arrow.points[0].y;
    dot.size = arrow.points[0].size;
    PTDT shown{};
    if (zem.BasToDspPoint(&dot, &shown)) draw.Point(&shown);
}

// The outline of a blanked head drawn again over its fill: every line, and
// every circle but the first.
void Outline(CZemInfo& zem, CDraw& draw, const ARROW& arrow) {
    for (int32_t k = 0; k < arrow.line_count; ++k) {
        LINE shown{};
        if (!zem.BasToDspLine(&arrow.lines[k], &shown)) continue;
        // The colour is changed in the display copy, so the stored arrowhead keeps its own.
        shown.header.colour = static_cast<int32_t>(Shown(shown.header.colour));
        draw.Line(&shown);
    }
    for (int32_t k = 1; k < arrow.circle_count; ++k) {
        CIRL shown{};
        if (!zem.BasToDspCircle(&arrow.circles[k], &shown)) continue;
        shown.header.colour = static_cast<int32_t>(Shown(shown.header.colour));
        draw.Circle(&shown);
    }
}

}  // namespace

// The answer tells whether the kind is a painted one, not whether something was drawn: kinds 1 to
// 3 and 5 to 7 return 1 even without a window or with figures missing. The last argument gives the
// fill colour of an arrowhead that has no figures.
int PrtFilledArrow(const ARROW& arrow, int16_t dotGroup, int32_t noFigureColour) {
    const int kind = arrow.kind1;
    if (!IsBlanked(kind) && !IsFilled(kind)) return 0;
    // The drawing window, or the context a repaint draws on instead.
    listcommon::DrawingWindow window;
    // This comes before FirstFigureColour and the fill functions, which index the figure slots by
    // the counts.
    if (window.Draw() == nullptr || !ArrowCountsFit(arrow)) return 1;
    const COLORREF colour = IsBlanked(kind) ? CDraw::BkColor : Shown(FirstFigureColour(arrow, noFigureColour));
    CZemInfo zem;
    CDraw& draw = *window.Draw();
    switch (kind) {
    case 1:
    case 6:
        FillTriangle(zem, draw, colour, arrow);
        break;
    case 2:
    case 5:
        FillQuadrilateral(zem, draw, colour, arrow);
        break;
    default:
        FillDot(zem, draw, colour, arrow, dotGroup);
        break;
    }
    // The outline has to follow the fill, which would otherwise cover it.
    if (IsBlanked(kind)) Outline(zem, draw, arrow);
    return 1;
}

}  // namespace leader
