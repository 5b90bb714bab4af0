/*
 * Reads a part drawing, finds its box, turns it into window orientation, then centres, scales and
 * draws it in a dialog cell. The figures are changed in place on the way, so a set that has been
 * drawn cannot be drawn again as it is. The order in Paint matters: box, mirroring, scale,
 * drawing. While it draws, the background colour that CDraw shares between its users is replaced
 * and afterwards put back.
 */
#include "shared/library_preview.h"

#include <algorithm>
#include <cmath>

#include "draw/draw.h"
#include "platform/dialog.h"
#include "platform/home.h"
#include "zoom/zoom.h"

namespace library_preview {

const Caller kSteelPillar{326, 965, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
// Without a substitute, figures in the cell's own background colour keep it and do not show.
const Caller kSteelParam{195, 965, RGB(255, 255, 255), std::nullopt, 0.8};
const Caller kFittingMark{328, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
const Caller kArchSymbol{244, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
const Caller kBoltPlan{268, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
const Caller kSpring{415, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
const Caller kHole{417, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
const Caller kTolerance{271, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
const Caller kNut{216, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
const Caller kWasher{216, 957, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
const Caller kThread{419, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
const Caller kPin{273, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
const Caller kFinish{270, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
const Caller kRebarDimArrow{372, 956, RGB(255, 255, 255), std::nullopt, 0.8};
const Caller kAssemblyBar{374, 956, RGB(255, 255, 255), std::nullopt, 0.8};
const Caller kBarHookStart{358, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
const Caller kBarHookEnd{358, 957, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
const Caller kBarHookChange{365, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};
const Caller kBarJoint{367, 956, RGB(255, 255, 255), RGB(0, 0, 0), 0.8};

double ArchSymbolReduction(int command) {
    switch (command) {
        case 641:
        case 642:
        case 643:
        case 646: return 0.5;
        default: break;
    }
    // The same reduction that kArchSymbol carries, so other commands look as that entry says.
    return 0.8;
}

// A cell of 120 x 100 and a box of 100 x 80 give fits of 1.2 and 1.25, so the scale is 1. With a
// box of 200 x 80 the fits are 0.6 and 1.25, and a reduction of 0.8 gives 0.48.
double Scale(double width, double height, const part_drawing::Box& box, double reduction) {
    const double w = box.right - box.left, h = box.bottom - box.top;
    // A direction without extent fits any cell.
    const double fx = w > 0 ? width / w : HUGE_VAL;
    const double fy = h > 0 ? height / h : HUGE_VAL;
    if (fx >= 1.2 && fy >= 1.2) return 1.0;
    // At least one fit is below 1.2 here, so the smaller one is finite even when the other
    // direction has no extent. A fit of 1.1 is shrunk as well, to 0.88 with a reduction of 0.8,
    // since the picture would nearly touch the cell's edge.
    return reduction * std::min(fx, fy);
}

namespace {

// The colour a figure is drawn in: the substitute in place of the
// background's colour.
int32_t Substituted(int32_t colour, COLORREF background, std::optional<COLORREF> substitute) {
    // The whole value is compared, so only an exact match with the background is replaced; a
    // near-white on white stays as it is.
    return substitute && static_cast<COLORREF>(colour) == background ? static_cast<int32_t>(*substitute) : colour;
}

// Each figure is first moved by (dx, dy) and then zoomed about the cell's centre. The order
// matters: the move is in unscaled units and brings the box's centre onto the fixed point of the
// zoom, which then keeps it there.
void DrawFigures(CDraw* draw, const CZoom& zoom, const DPT& centre, double dx, double dy, COLORREF background,
                 std::optional<COLORREF> substitute, part_drawing::Figures* figures) {
    for (S_WORD& w : figures->texts) {
        // The corners are moved as local copies, whose addresses the loop can take, and then
        // written back.
        DPT c1 = w.c1, c2 = w.c2, c3 = w.c3, c4 = w.c4;
        for (DPT* c : {&c1, &c2, &c3, &c4}) {
            c->x += dx;
            c->y += dy;
        }
        w.c1 = c1;
        w.c2 = c2;
        w.c3 = c3;
        w.c4 = c4;
        w.header.colour = Substituted(w.header.colour, background, substitute);
        zoom._zmword(&centre, &w);
        draw->Word(&w);
    }
    for (PTDT& p : figures->points) {
        p.x += dx;
        p.y += dy;
        p.header.colour = Substituted(p.header.colour, background, substitute);
        zoom._zmptdt(&centre, &p);
        draw->Point(&p);
    }
    for (LINE& l : figures->lines) {
        l.x1 += dx;
        l.y1 += dy;
        l.x2 += dx;
        l.y2 += dy;
        l.header.colour = Substituted(l.header.colour, background, substitute);
        zoom._zmline(&centre, &l);
        draw->Line(&l);
    }
    for (CIRL& c : figures->circles) {
        // Moving the centre is enough, as a shift changes neither the radius nor the angles of an
        // arc.
        c.x += dx;
        c.y += dy;
        c.header.colour = Substituted(c.header.colour, background, substitute);
        zoom._zmcirl(&centre, &c);
        draw->Circle(&c);
    }
    for (DAEN& e : figures->ellipses) {
        e.x += dx;
        e.y += dy;
        e.header.colour = Substituted(e.header.colour, background, substitute);
        zoom._zmdaen(&centre, &e);
        draw->Ellipse(&e);
    }
}

}  // namespace

void DrawCentred(CDraw* draw, const RECT& cell, const part_drawing::Box& box, double scale, COLORREF background,
                 std::optional<COLORREF> substitute, part_drawing::Figures* figures) {
    // Dividing by 2.0 keeps the half pixel: edges at 10 and 25 give 17.5.
    const DPT centre{(cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0};
    // For a cell from 0 to 100 and a box from 20 to 60, dx is 50 - 40 = 10.
    const double dx = centre.x - (box.left + box.right) / 2, dy = centre.y - (box.top + box.bottom) / 2;
    const CZoom zoom(scale, scale);
    DrawFigures(draw, zoom, centre, dx, dy, background, substitute, figures);
}


int Paint(CDC* dc, const std::string& path, const RECT& cell, COLORREF background,
          std::optional<COLORREF> substitute, double reduction) {
    part_drawing::Figures figures;
    if (!part_drawing::Read(path, part_drawing::kAllKinds, &figures)) return 0;
    // The box is taken in window y before the figures are turned: an arc's
    // extremes follow from its drawing-y centre and angles.
    const part_drawing::Box box = part_drawing::ScreenBox(figures);
    // Without a point, line or circle nothing tells where the picture lies.
    if (box.empty) return 0;
    // The box is already in window y, so the figures must be turned too before the shift worked
    // out from it fits them.
    part_drawing::MirrorY(&figures);

    const double scale = Scale(cell.right - cell.left, cell.bottom - cell.top, box, reduction);
    CDraw draw(dc);
    // BkColor is static and outlives this call, so the old value is kept and restored; the early
    // returns above come before it is changed.
    const COLORREF kept = CDraw::BkColor;
    CDraw::BkColor = background;
    DrawCentred(&draw, cell, box, scale, background, substitute, &figures);
    CDraw::BkColor = kept;
    return 1;
}

std::string PartDrawingPath(const std::string& file) {
    std::string path;
    // A failed lookup gives an empty path, not a partly built one.
    if (!HomePath(("DATA\\" + file).c_str(), &path)) return std::string();
    return path;
}

bool CellRect(const CDialog& owner, int cell, RECT* rect) {
    CWnd* control = owner.GetDlgItem(cell);
    if (control == nullptr) return false;
    // The control's rectangle comes in screen coordinates and is turned into the owner's client
    // coordinates; without the control, `rect` is left untouched.
    control->GetWindowRect(rect);
    owner.ScreenToClient(rect);
    return true;
}

int PaintCell(const CDialog& owner, CDC* dc, const std::string& path, const Caller& caller) {
    RECT cell{};
    if (!CellRect(owner, caller.cell, &cell)) return 0;
    dc->DPtoLP(&cell);
    CBrush fill(caller.background);
    // The fill comes before the picture is read, so when the drawing cannot be shown the cell is
    // left blank and the answer is 0.
    dc->FillRect(&cell, &fill);
    return DrawLibraryPreview(owner, dc, path, caller.cell, caller.background, caller.substitute, caller.reduction);
}

void InvalidateCell(CDialog* owner, int cell) {
    RECT rect{};
    // Only the cell's rectangle is invalidated, and nothing at all when the dialog lacks the
    // control. TRUE asks for the erase, so the former picture does not remain under the new one.
    if (CellRect(*owner, cell, &rect)) owner->InvalidateRect(&rect, TRUE);
}

}  // namespace library_preview

int DrawLibraryPreview(const CDialog& owner, CDC* dc, const std::string& path, int cell, COLORREF background,
                       std::optional<COLORREF> substitute, double reduction) {
    RECT rect{};
    // Without the cell control nothing is read or drawn, and the answer is 0, the same as for a
    // drawing that cannot be shown.
    if (!library_preview::CellRect(owner, cell, &rect)) return 0;
    return library_preview::Paint(dc, path, rect, background, substitute, reduction);
}
