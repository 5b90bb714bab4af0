// The pictures of the symbol dialogs, one drawing per call, by number:
// 1 the fitting mark, 2 the opening mark (dialog 328); 3 the through-pillar
// ring, 4 the brace, 5 the cross brace, 6 the break line, 7 the arrow and
// 8 the compass (dialog 244). Each symbol is drawn by the symbol command's
// own builders at the sizes a new home's dialogs offer, and its sizes are
// named as the dialog names its fields, so a picture tells which field
// sets which measure.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "default_drawing.h"
#include "sketch_marks.h"
#include "structure/arch_symbol_figures.h"
#include "math/pi.h"

namespace {

using defaultdrawing::Figures;
using defaultdrawing::Line;
namespace fig = arch_symbol_figures;

// The dialogs' first sizes (328's radius, 244's A to D), drawn ten times
// over: the preview shrinks a picture to its cell but never enlarges it.
constexpr double kUnit = 10;
constexpr double kRadius = 5 * kUnit;
constexpr double kA = 10 * kUnit, kB = 5 * kUnit, kC = 10 * kUnit, kD = 5 * kUnit;
// The brace's gap of 1 mm on the sheet.
constexpr double kGap = 1 * kUnit;

using sketchmarks::Label;

void Add(Figures* f, const LINE& l) {
    if (l.x1 == l.x2 && l.y1 == l.y2) return;
    f->lines.push_back(Line(l.x1, l.y1, l.x2, l.y2));
}

// A dimension from a to b drawn `off` to its left (looking from a to b),
// with extension lines, slashed ends and its name beyond the line.
void Dimension(DPT a, DPT b, double off, const char* name, double height, Figures* f) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    if (length == 0) return;
    const double nx = -dy / length, ny = dx / length;
    const DPT p{a.x + nx * off, a.y + ny * off}, q{b.x + nx * off, b.y + ny * off};
    const double over = height * 0.4 * (off < 0 ? -1 : 1);
    if (off != 0) {
        f->lines.push_back(Line(a.x, a.y, p.x + nx * over, p.y + ny * over));
        f->lines.push_back(Line(b.x, b.y, q.x + nx * over, q.y + ny * over));
    }
    f->lines.push_back(Line(p.x, p.y, q.x, q.y));
    const double tick = height * 0.3;
    for (const DPT end : {p, q}) f->lines.push_back(Line(end.x - tick, end.y - tick, end.x + tick, end.y + tick));
    const double side = off < 0 ? -1 : 1;
    const double reach = std::fabs(nx) > 0.5 ? height * 0.5 + height * 0.6 * std::strlen(name) / 2 : height * 0.9;
    f->texts.push_back(Label(name, (p.x + q.x) / 2 + nx * side * reach, (p.y + q.y) / 2 + ny * side * reach, height));
}

// 1, 2: the mark with its fields' names as its texts and its radius named.
void AddMark(int kind, Figures* f) {
    B_SIGN record{};
    std::snprintf(record.texts[0], sizeof record.texts[0], "t1");
    std::snprintf(record.texts[1], sizeof record.texts[1], "t2");
    std::snprintf(record.texts[2], sizeof record.texts[2], "t3");
    fig::SymbolFigures mark;
    fig::BuildMark(kind, record, kRadius, 0, defaultdrawing::Header(), 0, &mark);
    for (int i = 0; i < mark.line_count; ++i) Add(f, mark.lines[i]);
    for (int i = 0; i < mark.circle_count; ++i) f->circles.push_back(mark.circles[i]);
    for (int i = 0; i < mark.text_count; ++i) f->texts.push_back(mark.texts[i]);
    // A leader from the rim out to a shelf, the radius named on the shelf.
    const double r = kRadius, angle = korvo_math::kPiExact / 4, h = r * 0.3;
    const DPT rim{r * std::cos(angle), r * std::sin(angle)};
    const DPT knee{rim.x + r * 0.4, rim.y + r * 0.4};
    const double shelf = h * 0.6 * std::strlen("半径") + h * 0.4;
    f->lines.push_back(Line(rim.x, rim.y, knee.x, knee.y));
    f->lines.push_back(Line(knee.x, knee.y, knee.x + shelf, knee.y));
    f->texts.push_back(Label("半径", knee.x + shelf / 2, knee.y + h * 0.7, h));
}

// 3: the ring about a wooden pillar.
void AddThroughPillar(Figures* f) {
    const double half = kA * 0.35;
    const DPT c[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (int i = 0; i < 4; ++i) f->lines.push_back(Line(c[i].x, c[i].y, c[(i + 1) % 4].x, c[(i + 1) % 4].y));
    f->lines.push_back(Line(-half, -half, half, half));
    f->lines.push_back(Line(-half, half, half, -half));
    f->circles.push_back(fig::ThroughPillarRing(defaultdrawing::Header(), DPT{0, 0}, kA));
    Dimension(DPT{0, 0}, DPT{kA, 0}, -kA * 1.3, "ｻｲｽﾞ", kA * 0.5, f);
}

// 4, 5: the brace against one face of a wooden wall; the cross brace
// against both.
void AddBrace(bool cross, Figures* f) {
    const double reach = kA * 2.5, thick = kA * 0.8;
    // The first face runs right to left, the second lies on its right.
    const LINE w0 = fig::MakeLine(defaultdrawing::Header(), DPT{reach, 0}, DPT{-reach, 0});
    const LINE w1 = fig::MakeLine(defaultdrawing::Header(), DPT{reach, thick}, DPT{-reach, thick});
    Add(f, w0);
    Add(f, w1);
    const DPT at[2] = {{cross ? -kA * 1.5 : 0, thick * 0.2}, {kA * 1.5, thick * 0.8}};
    for (int k = 0; k < (cross ? 2 : 1); ++k) {
        LINE lines[3];
        fig::BraceTriangle(defaultdrawing::Header(), at[k], kA, lines);
        fig::FitBraceToWall(at[k], kA, kGap, w0, w1, lines);
        for (const LINE& l : lines) Add(f, l);
        if (k == 0) {
            // From the triangle's centre to its apex.
            const DPT apex{lines[0].x1, lines[0].y1};
            const DPT centre{(lines[0].x1 + lines[1].x1 + lines[2].x1) / 3, (lines[0].y1 + lines[1].y1 + lines[2].y1) / 3};
            Dimension(centre, apex, kA * 1.6, "ｻｲｽﾞ", kA * 0.5, f);
        }
    }
}

// 6: the break line with its length, the zigzag's width and height.
void AddBreakLine(Figures* f) {
    const double a = kA * 3, b = kB * 2, c = kC;
    LINE lines[5];
    fig::BreakLine(defaultdrawing::Header(), DPT{0, 0}, a, b, c, lines);
    for (const LINE& l : lines) Add(f, l);
    const double h = kA * 0.22;
    Dimension(DPT{a / 2, 0}, DPT{-a / 2, 0}, c * 0.9, "A", h, f);
    Dimension(DPT{-b / 2, 0}, DPT{b / 2, 0}, c * 0.9, "B", h, f);
    Dimension(DPT{b / 6, -c / 2}, DPT{b / 6 + 0.001, c / 2}, -(b / 3 + a / 4), "C", h, f);
}

// 7: the arrow with its head's and shaft's lengths and widths.
void AddArrow(Figures* f) {
    const double a = kA, b = kB * 3, c = kC, d = kD;
    LINE lines[7];
    fig::Arrow(defaultdrawing::Header(), DPT{0, 0}, a, b, c, d, lines);
    for (const LINE& l : lines) Add(f, l);
    const double h = kA * 0.22;
    Dimension(DPT{-a, c / 2}, DPT{0, c / 2}, c * 0.3, "A", h, f);
    Dimension(DPT{b, d / 2}, DPT{0, d / 2}, c * 0.8, "B", h, f);
    Dimension(DPT{-a, -c / 2}, DPT{-a, c / 2}, a * 0.4, "C", h, f);
    Dimension(DPT{b, -d / 2}, DPT{b, d / 2}, -a * 0.4, "D", h, f);
}

// 8: the compass with its diameter.
void AddCompass(Figures* f) {
    LINE lines[3];
    CIRL circle{};
    fig::Compass(defaultdrawing::Header(), DPT{0, 0}, kA, lines, &circle);
    for (const LINE& l : lines) Add(f, l);
    f->circles.push_back(circle);
    f->texts.push_back(Label("N", 0, kA * 0.75, kA * 0.25));
    Dimension(DPT{kA / 2, 0}, DPT{-kA / 2, 0}, kA * 0.8, "ｻｲｽﾞ", kA * 0.45, f);
}

}  // namespace

int main(int argc, char** argv) {
    const int which = argc == 3 ? std::atoi(argv[1]) : 0;
    Figures figures;
    switch (which) {
        case 1: AddMark(fig::kFittingMark, &figures); break;
        case 2: AddMark(fig::kOpeningMark, &figures); break;
        case 3: AddThroughPillar(&figures); break;
        case 4: AddBrace(false, &figures); break;
        case 5: AddBrace(true, &figures); break;
        case 6: AddBreakLine(&figures); break;
        case 7: AddArrow(&figures); break;
        case 8: AddCompass(&figures); break;
        default:
            std::fprintf(stderr, "usage: make_sign_drawings <1-8> <output file>\n");
            return 2;
    }
    char* write_args[2] = {argv[0], argv[2]};
    return defaultdrawing::Write(2, write_args, "make_sign_drawings", figures);
}
