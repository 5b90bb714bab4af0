// The pictures of the doors and windows dialogs, one drawing per call:
// - "<stem>" (the catalogue cell): the kind's outline at the sizes a new
//   home offers;
// - "_<stem>" (the size dialog's leaf): the same outline with the leaf
//   widths dimensioned by the names the dialog gives them;
// - "frame1" (the hinged doors' jamb), "frame2" (every other kind's jamb)
//   and "hold" (the reveal): one jamb close up with its sizes named.
// The outlines come from the fitting module's own generators, so a picture
// shows what the command will draw.
#include <cstring>
#include <string>

#include "default_drawing.h"
#include "sketch_marks.h"
#include "fitting/fitting_outlines.h"
#include "fitting/fitting_presets.h"

namespace {

using defaultdrawing::Figures;
using defaultdrawing::Line;

// The sizes of the kind's shipped preset, so that a picture shows the
// fitting a new user places at once.
B_ARCOBJ PresetOf(int kind) {
    B_ARCOBJ p{};
    fitting_presets::KindWordOfStem(fitting_presets::StemOfKind(kind), &p.kind_word);
    p.base_point = fitting_outlines::kBaseMiddle;
    fitting_presets::ShippedSizes(kind, &p);
    return p;
}

// The outline's lines and arcs; the sill lines of a door without a sill
// are collapsed to a point and left out.
void AddOutline(int kind, Figures* figures) {
    B_ARCOBJ param = PresetOf(kind);
    fitting_outlines::FittingOutline outline;
    fitting_outlines::BuildOutline(&param, defaultdrawing::Header(), &outline);
    for (int i = 0; i < outline.line_count; ++i) {
        const LINE& l = outline.lines[i];
        const double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
        if (x1 == x2 && y1 == y2) continue;
        figures->lines.push_back(Line(x1, y1, x2, y2, l.header));
    }
    for (int i = 0; i < outline.circle_count; ++i) figures->circles.push_back(outline.arcs[i]);
}

using sketchmarks::Label;

// A dimension from (x1, y1) to (x2, y2), drawn `off` to its left (looking
// from the first point to the second) with extension lines and slashed
// ends, and its name beyond the dimension line.
void Dimension(double x1, double y1, double x2, double y2, double off, const char* name, double height,
               Figures* figures) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    const double nx = -dy / length, ny = dx / length;  // to the left
    const double ax = x1 + nx * off, ay = y1 + ny * off, bx = x2 + nx * off, by = y2 + ny * off;
    const double over = height * 0.4 * (off < 0 ? -1 : 1);
    figures->lines.push_back(Line(x1, y1, ax + nx * over, ay + ny * over));
    figures->lines.push_back(Line(x2, y2, bx + nx * over, by + ny * over));
    figures->lines.push_back(Line(ax, ay, bx, by));
    const double tick = height * 0.3;
    for (const DPT end : {DPT{ax, ay}, DPT{bx, by}}) {
        figures->lines.push_back(Line(end.x - tick, end.y - tick, end.x + tick, end.y + tick));
    }
    // Horizontal names sit above or below the line, upright ones beside it.
    const double side = off < 0 ? -1 : 1;
    const double reach = std::fabs(nx) > 0.5 ? height * 0.5 + height * 0.6 * std::strlen(name) / 2 : height * 0.9;
    figures->texts.push_back(Label(name, (ax + bx) / 2 + nx * side * reach, (ay + by) / 2 + ny * side * reach, height));
}

void AddLeaf(int kind, Figures* figures) {
    AddOutline(kind, figures);
    const B_ARCOBJ p = PresetOf(kind);
    const double t1 = p.leaf_sizes[0], t2 = p.leaf_sizes[1];
    const double height = (kind == 1 ? t1 + t2 : t1) * 0.12;
    // Below the frame: the hinged doors' frame reaches down F4 + F5.
    const double bottom = kind <= 1 ? -(p.frame_sizes[3] + p.frame_sizes[4]) : -p.frame_sizes[1] / 2;
    const double off = bottom - height * 1.5;
    if (kind == 1) {
        Dimension(0, 0, t1, 0, off, "W1", height, figures);
        Dimension(t1, 0, t1 + t2, 0, off, "W2", height, figures);
    } else {
        Dimension(0, 0, t1, 0, off, "W", height, figures);
    }
}

// The left jamb of the hinged doors: W1 its width, W2 the stop's, h1 above
// the stop, h2 the stop's depth, h3 below it.
void AddHingedJamb(Figures* figures) {
    B_ARCOBJ param = PresetOf(0);
    fitting_outlines::FittingOutline outline;
    fitting_outlines::OutlineDoor1(&param, defaultdrawing::Header(), &outline);
    for (int i = 0; i < 8; ++i) {
        const LINE& l = outline.jambs.lines[i];
        figures->lines.push_back(Line(l.x1, l.y1, l.x2, l.y2));
    }
    const double f1 = param.frame_sizes[0], f2 = param.frame_sizes[1], f3 = param.frame_sizes[2];
    const double f4 = param.frame_sizes[3], f5 = param.frame_sizes[4];
    const double bottom = -(f4 + f5), h = 11;
    Dimension(-f1, bottom, 0, bottom, -12, "W1", h, figures);
    Dimension(0, -f4, f2, -f4, -(f5 + 12), "W2", h, figures);
    Dimension(-f1, 0, -f1, f3, 12, "h1", h, figures);
    Dimension(-f1, -f4, -f1, 0, 12, "h2", h, figures);
    Dimension(-f1, bottom, -f1, -f4, 12, "h3", h, figures);
}

// The left jamb of every other kind: W wide, h deep, the wall's faces
// running into it.
void AddPlainJamb(Figures* figures) {
    const B_ARCOBJ p = PresetOf(13);
    const double f1 = p.frame_sizes[0], f2 = p.frame_sizes[1], h = 14;
    figures->lines.push_back(Line(0, f2 / 2, 0, -f2 / 2));
    figures->lines.push_back(Line(0, -f2 / 2, -f1, -f2 / 2));
    figures->lines.push_back(Line(-f1, -f2 / 2, -f1, f2 / 2));
    figures->lines.push_back(Line(-f1, f2 / 2, 0, f2 / 2));
    figures->lines.push_back(Line(-f1 - 40, f2 / 2, -f1, f2 / 2));
    figures->lines.push_back(Line(-f1 - 40, -f2 / 2, -f1, -f2 / 2));
    Dimension(-f1, -f2 / 2, 0, -f2 / 2, -18, "W", h, figures);
    Dimension(0, -f2 / 2, 0, f2 / 2, -18, "h", h, figures);
}

// The reveal: the board that lines the wall's end, h deep across the wall
// and W wide along it, the wall's faces running into it.
void AddReveal(Figures* figures) {
    const B_ARCOBJ p = PresetOf(13);
    const double depth = p.reveal_sizes[0], width = p.reveal_sizes[1], h = 24;
    const double reach = 160;
    // The wall's body, hatched, so that the board reads as lining its end.
    for (double x = -reach + 10; x + depth <= 0; x += 25) {
        figures->lines.push_back(Line(x, -depth / 2, x + depth, depth / 2));
    }
    figures->lines.push_back(Line(-reach, depth / 2, width, depth / 2));
    figures->lines.push_back(Line(-reach, -depth / 2, width, -depth / 2));
    figures->lines.push_back(Line(width, depth / 2, width, -depth / 2));
    figures->lines.push_back(Line(0, depth / 2, 0, -depth / 2));
    Dimension(width, -depth / 2, width, depth / 2, -24, "h", h, figures);
    Dimension(0, -depth / 2, width, -depth / 2, -24, "W", h, figures);
}

int KindOf(const std::string& stem) { return fitting_presets::KindOfStem(stem.c_str()); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fitting_pictures <picture> <output file>\n");
        return 2;
    }
    const std::string picture = argv[1];
    Figures figures;
    if (picture == "frame1") {
        AddHingedJamb(&figures);
    } else if (picture == "frame2") {
        AddPlainJamb(&figures);
    } else if (picture == "hold") {
        AddReveal(&figures);
    } else if (!picture.empty() && picture[0] == '_' && KindOf(picture.substr(1)) >= 0) {
        AddLeaf(KindOf(picture.substr(1)), &figures);
    } else if (KindOf(picture) >= 0) {
        AddOutline(KindOf(picture), &figures);
    } else {
        std::fprintf(stderr, "make_fitting_pictures: no picture %s\n", argv[1]);
        return 2;
    }
    char* write_args[2] = {argv[0], argv[2]};
    return defaultdrawing::Write(2, write_args, "make_fitting_pictures", figures);
}
