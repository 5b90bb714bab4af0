// Taking the running command's temporary figure off the window before a
// repaint: its own rubber bands and the drag image of block 2, painted over
// in the background colour in copy mode. Copy mode, not a second XOR: the
// part of the window that is being repainted has already been cleared, and
// inverting it again would leave the image there.
#include <cstdint>

#include "drawset/drawdata.h"

#include "composite_paint.h"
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

// Paints base-coordinate figures over in the background colour, in the
// shapes the drag image gives them: points as circles, texts as frames.
class Eraser {
public:
    explicit Eraser(CDC* dc) : draw_(dc) {}

    void Point(const PTDT& base) {
        PTDT shown = base;
        if (zem_.BasToDspPoint(&base, &shown) != 1) return;
        CIRL circle = drawset_internal::CircleOfPoint(shown);
        circle.header.colour = Background();
        draw_.Circle(&circle);
    }
    void Line(const LINE& base) {
        LINE shown = base;
        if (zem_.BasToDspLine(&base, &shown) != 1) return;
        shown.header.colour = Background();
        draw_.Line(&shown);
    }
    void Circle(const CIRL& base) {
        CIRL shown = base;
        if (zem_.BasToDspCircle(&base, &shown) != 1) return;
        shown.header.colour = Background();
        draw_.Circle(&shown);
    }
    void Ellipse(const DAEN& base) {
        DAEN shown = base;
        if (zem_.BasToDspEllipse(&base, &shown) != 1) return;
        shown.header.colour = Background();
        draw_.Ellipse(&shown);
    }
    void Word(const S_WORD& base) {
        S_WORD shown = base;
        if (zem_.BasToDspWord(&base, &shown) != 1) return;
        LINE frame[4];
        drawset_internal::FrameOfText(shown, Background(), frame);
        for (const LINE& side : frame) draw_.Line(&side);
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
    static int32_t Background() { return static_cast<int32_t>(CDraw::BkColor); }

    CZemInfo zem_;
    CDraw draw_;
};

}  // namespace

int CDrawData::EraseDragObject() {
    CClientDC dc(drawset_internal::ViewWindow());
    {
        Eraser erase(&dc);
        WRK_LST& page = CWorkList::data;

        // The command's own feedback, from the page buffers as they stand.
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

        // Block 2's single figures, every kind from its first page on.
        TopWorkList();
        auto walk = [&](int kind, auto* records, int (CWorkList::*next)(), auto paint) {
            int i = 0;
            for (int32_t n = 0; n < page.pos.count[kind]; ++n) {
                if (i == kWorkHalfPage) {
                    // A page that cannot come in would show another page's figures.
                    if ((this->*next)() != 0) return;
                    i = 0;
                }
                paint(records[kWorkHalfPage + i]);
                ++i;
            }
        };
        walk(0, page.ptdt, &CDrawData::NextPoint, [&](const PTDT& r) { erase.Point(r); });
        walk(1, page.line, &CDrawData::NextLine, [&](const LINE& r) { erase.Line(r); });
        walk(2, page.cirl, &CDrawData::NextCircle, [&](const CIRL& r) { erase.Circle(r); });
        walk(3, page.daen, &CDrawData::NextEllipse, [&](const DAEN& r) { erase.Ellipse(r); });
        walk(4, page.word, &CDrawData::NextWord, [&](const S_WORD& r) { erase.Word(r); });
    }

    // Block 2's composite objects, whole, in the background colour: this
    // covers their drag outlines, the frames of their texts included.
    PrtObjList2(&dc, static_cast<long>(CDraw::BkColor));

    CZemInfo::f_dsp.repainted = 1;
    return 1;
}
