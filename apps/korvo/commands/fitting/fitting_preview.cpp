#include "fitting/fitting_preview.h"

#include "draw/draw.h"
#include "platform/home.h"
#include "shared/part_drawing.h"
#include "zoom/zoom.h"

namespace fitting_preview {

namespace {

unsigned KindsRead(Variant variant) {
    using namespace part_drawing;
    switch (variant) {
        case Variant::kCatalogue: return kPoints | kLines | kCircles | kEllipses;
        case Variant::kJamb: return kPoints | kLines | kTexts;
        case Variant::kLeaf:
        case Variant::kFrame: break;
    }
    return kAllKinds;
}

void Ink(int32_t* colour, const Colours& colours) {
    if (static_cast<COLORREF>(*colour) == colours.bg) *colour = static_cast<int32_t>(colours.ink);
}

// The figures moved by (dx, dy), scaled about `centre` and drawn, texts
// first so that the lines stay on top of them.
void DrawFigures(CDraw* draw, const CZoom& zoom, const DPT& centre, double dx, double dy, const Colours& colours,
                 part_drawing::Figures* figures) {
    for (S_WORD& w : figures->texts) {
        // Copies: the corners are packed fields.
        DPT c1 = w.c1, c2 = w.c2, c3 = w.c3, c4 = w.c4;
        for (DPT* c : {&c1, &c2, &c3, &c4}) {
            c->x += dx;
            c->y += dy;
        }
        w.c1 = c1;
        w.c2 = c2;
        w.c3 = c3;
        w.c4 = c4;
        int32_t colour = w.header.colour;
        Ink(&colour, colours);
        w.header.colour = colour;
        zoom._zmword(&centre, &w);
        draw->Word(&w);
    }
    for (PTDT& p : figures->points) {
        p.x += dx;
        p.y += dy;
        int32_t colour = p.header.colour;
        Ink(&colour, colours);
        p.header.colour = colour;
        zoom._zmptdt(&centre, &p);
        draw->Point(&p);
    }
    for (LINE& l : figures->lines) {
        l.x1 += dx;
        l.y1 += dy;
        l.x2 += dx;
        l.y2 += dy;
        int32_t colour = l.header.colour;
        Ink(&colour, colours);
        l.header.colour = colour;
        zoom._zmline(&centre, &l);
        draw->Line(&l);
    }
    for (CIRL& c : figures->circles) {
        c.x += dx;
        c.y += dy;
        int32_t colour = c.header.colour;
        Ink(&colour, colours);
        c.header.colour = colour;
        zoom._zmcirl(&centre, &c);
        draw->Circle(&c);
    }
    for (DAEN& e : figures->ellipses) {
        e.x += dx;
        e.y += dy;
        int32_t colour = e.header.colour;
        Ink(&colour, colours);
        e.header.colour = colour;
        zoom._zmdaen(&centre, &e);
        draw->Ellipse(&e);
    }
}

}  // namespace

std::string FileName(Variant variant, const std::string& stem) {
    switch (variant) {
        case Variant::kCatalogue: return "DATA\\" + stem + ".zem";
        case Variant::kLeaf: return "DATA\\_" + stem + ".zem";
        case Variant::kFrame:
            return stem == "door1" || stem == "door2" ? "DATA\\frame1.zem" : "DATA\\frame2.zem";
        case Variant::kJamb: break;
    }
    return "DATA\\hold.zem";
}

int Paint(CDC* dc, Variant variant, const std::string& path, const RECT& cell, const Colours& colours,
          const RECT* selection) {
    part_drawing::Figures figures;
    if (!part_drawing::Read(path, KindsRead(variant), &figures)) return 0;
    const part_drawing::Box box = part_drawing::ScreenBox(figures);
    // Without a point, line or circle nothing tells where the picture lies.
    if (box.empty) return 0;
    part_drawing::MirrorY(&figures);

    const DPT centre{(cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0};
    const double dx = centre.x - (box.left + box.right) / 2, dy = centre.y - (box.top + box.bottom) / 2;
    const double scale = part_drawing::FitScale(cell.right - cell.left, cell.bottom - cell.top, box);
    const CZoom zoom(scale, scale);
    CDraw draw(dc);
    const COLORREF saved = CDraw::BkColor;
    if (variant == Variant::kCatalogue) {
        if (selection != nullptr && selection->right > selection->left && selection->bottom > selection->top) {
            dc->FrameRect(selection, &CDraw::brush1[0]);
        }
    } else {
        CDraw::BkColor = colours.bg;
    }
    DrawFigures(&draw, zoom, centre, dx, dy, colours, &figures);
    CDraw::BkColor = saved;
    return 1;
}

int DrawFittingPreview(CDC* dc, Variant variant, const std::string& stem, const RECT& cell, const Colours& colours,
                       const RECT* selection) {
    std::string path;
    if (!HomePath(FileName(variant, stem).c_str(), &path)) return 0;
    return Paint(dc, variant, path, cell, colours, selection);
}

}  // namespace fitting_preview
