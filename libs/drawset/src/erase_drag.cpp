// Taking the running command's temporary figure off the window before a
// repaint: its own rubber bands and the drag image of block 2, painted over
// in the background colour in copy mode. Copy mode, not a second XOR: the
// part of the window that is being repainted has already been cleared, and
// inverting it again would leave the image there. The drag image is painted
// by the drag's own painters, so what is covered is exactly what the drag
// drew, whatever shape it gave each figure.
#include <cstdint>
#include <string>

#include "drawset/drawdata.h"

#include "draw/draw.h"
#include "paint_support.h"
#include "platform/dc.h"
#include "zeminfo/zeminfo.h"

namespace {

// Command ids whose rubber bands live in the buffer's page buffers.
constexpr uint16_t kLineCommand = 108;
constexpr uint16_t kCircleCommand = 109;
constexpr uint16_t kRectangleWall = 606;
constexpr uint16_t kFittingCreate = 629;
constexpr uint16_t kFittingAttributes = 632;

// Hands every primitive on to a window's surface in one colour and in copy
// mode: pens, fills, text cells and glyphs alike, images as their whole
// rectangle.
class OneColourSurface : public CSurface {
public:
    OneColourSurface(CSurface* target, COLORREF colour) : target_(target), colour_(colour) {}

    int Width() const override { return target_->Width(); }
    int Height() const override { return target_->Height(); }
    void Polyline(const POINT* pts, int n, const GdiState& s) override { target_->Polyline(pts, n, In(s)); }
    void Polygon(const POINT* pts, int n, const GdiState& s) override { target_->Polygon(pts, n, In(s)); }
    void Ellipse(const RECT& box, const GdiState& s) override { target_->Ellipse(box, In(s)); }
    void Arc(const RECT& box, POINT start, POINT end, const GdiState& s) override {
        target_->Arc(box, start, end, In(s));
    }
    void FillRect(const RECT& r, COLORREF, const GdiState& s) override { target_->FillRect(r, colour_, In(s)); }
    void SetPixel(int x, int y, COLORREF, const GdiState& s) override { target_->SetPixel(x, y, colour_, In(s)); }
    COLORREF GetPixel(int x, int y) const override { return target_->GetPixel(x, y); }
    void TextOut(int x, int y, const std::string& cp932, const GdiState& s) override {
        target_->TextOut(x, y, cp932, In(s));
    }
    SIZE GetTextExtent(const std::string& cp932, const GdiState& s) const override {
        return target_->GetTextExtent(cp932, s);
    }
    void StretchDIBits(const RECT& dest, const BITMAPINFOHEADER&, const RGBQUAD*, int, const BYTE*,
                       const GdiState& s) override {
        target_->FillRect(dest, colour_, In(s));
    }

private:
    GdiState In(const GdiState& s) const {
        GdiState one = s;
        one.pen.colour = colour_;
        one.brush.colour = colour_;
        one.textColour = colour_;
        one.bkColour = colour_;
        one.rop2 = R2_COPYPEN;
        return one;
    }

    CSurface* target_;
    COLORREF colour_;
};

// A line or circle of the buffer, in base coordinates, painted over.
class Eraser {
public:
    explicit Eraser(CDC* dc) : draw_(dc) {}

    void Line(const LINE& base) {
        LINE shown = base;
        if (zem_.BasToDspLine(&base, &shown) == 1) draw_.Line(&shown);
    }
    void Circle(const CIRL& base) {
        CIRL shown = base;
        if (zem_.BasToDspCircle(&base, &shown) == 1) draw_.Circle(&shown);
    }
    // A side of an extents rectangle, in base coordinates of `group`.
    void Side(int16_t group, DPT from, DPT to) {
        LINE side{};
        side.header.group = group;
        side.x1 = from.x;
        side.y1 = from.y;
        side.x2 = to.x;
        side.y2 = to.y;
        Line(side);
    }

private:
    CZemInfo zem_;
    CDraw draw_;
};

}  // namespace

int CDrawData::EraseDragObject() {
    CSurface* window = GetWindowSurface(drawset_internal::ViewWindow());
    if (window != nullptr) {
        OneColourSurface background(window, CDraw::BkColor);
        CDC dc(&background);
        {
            // The command's own feedback, from the page buffers as they stand.
            Eraser erase(&dc);
            const WRK_LST& page = CWorkList::data;
            const auto command = static_cast<uint16_t>(page.mode);
            const bool firstPointTaken = CZemInfo::ms.state == 1;
            if (command == kLineCommand && firstPointTaken) {
                erase.Line(page.line[0]);
            } else if (command == kCircleCommand && firstPointTaken) {
                erase.Circle(page.cirl[0]);
            } else if (command == kRectangleWall) {
                for (int k = 0; k < 4; ++k) {
                    erase.Line(page.line[k]);
                    erase.Line(page.line[kWorkHalfPage + k]);
                }
            } else if (command == kFittingCreate || command == kFittingAttributes) {
                DPT a{0.0, 0.0};
                DPT b{0.0, 0.0};
                if (GetOutsideRect2(&a, &b) == 1) {
                    const int16_t group = page.line[kWorkHalfPage].header.group;
                    const DPT corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
                    for (int k = 0; k < 4; ++k) erase.Side(group, corners[k], corners[(k + 1) % 4]);
                }
            }
        }
        // Block 2's single figures and composite objects as the drag shows them.
        DragWrkList(&dc);
    }
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}
