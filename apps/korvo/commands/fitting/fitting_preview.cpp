/*
 * Turns a picture choice and a fitting stem into a drawing file, then paints that file into a
 * dialog cell. DrawFittingPreview resolves the name under the home folder and hands the path to
 * Paint, which reads, measures, mirrors, scales and draws. Any failure on the way answers 0 before
 * anything is drawn.
 */
#include "fitting/fitting_preview.h"

#include "draw/draw.h"
#include "platform/home.h"
#include "shared/library_preview.h"
#include "shared/part_drawing.h"

namespace fitting_preview {

namespace {

unsigned KindsRead(Variant variant) {
    using namespace part_drawing;
    // Leaf and frame break out of the switch and so reach the return of every kind.
    switch (variant) {
        case Variant::kCatalogue: return kPoints | kLines | kCircles | kEllipses;
        case Variant::kJamb: return kPoints | kLines | kTexts;
        case Variant::kLeaf:
        case Variant::kFrame: break;
    }
    return kAllKinds;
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
    // The box is measured on the figures as read, before MirrorY changes them.
    const part_drawing::Box box = part_drawing::ScreenBox(figures);
    // Without a point, line or circle nothing tells where the picture lies.
    if (box.empty) return 0;
    part_drawing::MirrorY(&figures);

    const double scale = part_drawing::FitScale(cell.right - cell.left, cell.bottom - cell.top, box);
    CDraw draw(dc);
    const COLORREF saved = CDraw::BkColor;
    if (variant == Variant::kCatalogue) {
        // A selection of no width or height draws no frame, nor does a cell whose file failed
        // above.
        if (selection != nullptr && selection->right > selection->left && selection->bottom > selection->top) {
            dc->FrameRect(selection, &CDraw::brush1[0]);
        }
    } else {
        CDraw::BkColor = colours.bg;
    }
    library_preview::DrawCentred(&draw, cell, box, scale, colours.bg, colours.ink, &figures);
    // BkColor is static, so without this the cell's background would carry over to later drawing.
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
