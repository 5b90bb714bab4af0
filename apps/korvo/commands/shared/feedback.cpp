/*
 * Keeps the ordered list of what a command has put on the drawing window, and uses a second
 * drawing of an inverted shape as its eraser. Most calls build an Item, draw it through DrawItem
 * and append it; figures another routine has already painted are appended undrawn. The calls that
 * clear whole groups walk the list backwards, draw again what the screen still shows and then
 * erase the records. List and screen have to agree: an inverted item drawn once too often or too
 * seldom leaves its pixels behind. Bands also depend on the shared repaint state in
 * CZemInfo::f_dsp.
 */
#include "shared/feedback.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "drawset/drawdata.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

using command_shared::DrawingWindow;
using command_shared::ScreenFresh;
using command_shared::ToWindow;

namespace {

// The bytes are compared without tolerance, so a mark is found again only by exactly the point it
// was recorded with; a base point recomputed with a different last bit names another mark.
bool SameBytes(const DPT& a, const DPT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void CFeedback::Add(Item item) {
    CClientDC dc(DrawingWindow());
    DrawItem(&dc, item);
    // The life is read before the next line moves the item into the list.
    Shows(item.life);
    items_.push_back(std::move(item));
}

void CFeedback::Shows(Life life) {
    // A band on the screen makes it no longer fresh: a repaint from now on
    // wipes it.
    if (life == kBand) CZemInfo::f_dsp.repainted = 0;
}

// A figure with `on_dc` inverts on the bare context, one with `hide` paints with no mode set here,
// and everything else is inverted through a CDraw. `off` matters only to the second way; for the
// other two, putting on and taking off are the same call.
void CFeedback::DrawItem(CDC* dc, const Item& item, bool off) {
    if (item.kind == Kind::kFigure && item.on_dc) {
        const int rop = dc->SetROP2(R2_NOT);
        item.on_dc(dc);
        dc->SetROP2(rop);
        return;
    }
    if (item.kind == Kind::kFigure && item.hide) {
        CDraw draw(dc);
        if (off) {
            item.hide(draw);
        } else {
            item.figure(draw);
        }
        return;
    }
    const int rop = dc->SetROP2(R2_NOT);
    {
        // The inner block ends the CDraw's life before the former mode is put back on the context.
        CDraw draw(dc);
        switch (item.kind) {
            case Kind::kLine: draw.Line(&item.line); break;
            case Kind::kCircle: draw.Circle(&item.circle); break;
            case Kind::kEllipse: draw.Ellipse(&item.ellipse); break;
            case Kind::kMark: {
                // The window position is worked out at each drawing, so a mark comes off only
                // under the view it was last drawn with; a point of group kWindowPixels is used as
                // it stands.
                const DPT shown = item.group == kWindowPixels ? item.point : ToWindow(item.point, item.group);
                draw.Mark(item.mark_kind, &shown);
                break;
            }
            case Kind::kFigure:
                if (item.figure) item.figure(draw);
                break;
        }
    }
    dc->SetROP2(rop);
}

bool CFeedback::StillShown(const Item& item) {
    // Kept items come back with every repaint; a band is gone once the
    // screen has been repainted.
    return item.life != kBand || !ScreenFresh();
}

void CFeedback::Line(const LINE& shown, Life life) {
    Item item = Made(Kind::kLine, life);
    item.line = shown;
    Add(std::move(item));
}

// Each line becomes an item of its own, so a box adds four to Count. A null array or a count of
// zero or less draws and records nothing.
void CFeedback::Lines(const LINE* shown, int count, Life life) {
    if (shown == nullptr || count <= 0) return;
    CClientDC dc(DrawingWindow());
    for (int i = 0; i < count; ++i) {
        Item item = Made(Kind::kLine, life);
        item.line = shown[i];
        DrawItem(&dc, item);
        items_.push_back(std::move(item));
    }
    Shows(life);
}

void CFeedback::Circle(const CIRL& shown, Life life) {
    Item item = Made(Kind::kCircle, life);
    item.circle = shown;
    Add(std::move(item));
}

void CFeedback::Ellipse(const DAEN& shown, Life life) {
    Item item = Made(Kind::kEllipse, life);
    item.ellipse = shown;
    Add(std::move(item));
}

void CFeedback::Box(const DPT corner[4], int32_t colour, Life life) {
    if (corner == nullptr) return;
    LINE sides[4];
    BoxSides(corner, colour, sides);
    Lines(sides, 4, life);
}

void CFeedback::BoxSides(const DPT corner[4], int32_t colour, LINE sides[4]) {
    for (int c = 0; c < 4; ++c) {
        LINE side{};
        side.header.colour = colour;
        side.x1 = corner[c].x;
        side.y1 = corner[c].y;
        // The modulo closes the outline: side 0 runs from corner 0 to corner 1, and side 3 from
        // corner 3 to (3 + 1) % 4 = 0.
        side.x2 = corner[(c + 1) % 4].x;
        side.y2 = corner[(c + 1) % 4].y;
        sides[c] = side;
    }
}

CFeedback::Item CFeedback::Made(Kind kind, Life life) {
    Item item{};
    item.kind = kind;
    item.life = life;
    return item;
}

bool CFeedback::Mark(const DPT& base, int group, int kind, Life life) {
    // Inverting the same mark twice would wipe it from the screen while the list still held it.
    // Kind and life are not compared, so a mark of another kind at the same point and group is
    // refused too.
    if (HasMark(base, group)) return false;
    Item item = Made(Kind::kMark, life);
    item.point = base;
    item.group = group;
    item.mark_kind = kind;
    Add(std::move(item));
    return true;
}

// The function is kept and called again at later drawings, so whatever it captures by reference
// must outlive the item, and it must give the same pixels coming off as going on.
void CFeedback::Figure(std::function<void(CDraw&)> draw, Life life) {
    if (!draw) return;
    Item item = Made(Kind::kFigure, life);
    item.figure = std::move(draw);
    Add(std::move(item));
}

// With an empty `hide` the item falls back to the inverting way, where `show` is drawn again to
// come off.
void CFeedback::Figure(std::function<void(CDraw&)> show, std::function<void(CDraw&)> hide, Life life, int tag) {
    if (!show) return;
    Item item = Made(Kind::kFigure, life);
    item.figure = std::move(show);
    item.hide = std::move(hide);
    item.tag = tag;
    Add(std::move(item));
}

bool CFeedback::TakeFigureOff(int tag) {
    // 0 is the tag of figures recorded without one, so it cannot name a figure.
    if (tag == 0) return false;
    bool found = false;
    CClientDC dc(DrawingWindow());
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->kind != Kind::kFigure || it->tag != tag) continue;
        if (StillShown(*it)) DrawItem(&dc, *it, true);
        // A band that a repaint has wiped still counts as found, though nothing is drawn for it.
        found = true;
    }
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [tag](const Item& item) { return item.kind == Kind::kFigure && item.tag == tag; }),
                 items_.end());
    return found;
}

bool CFeedback::HasMark(const DPT& base, int group) const {
    return std::any_of(items_.begin(), items_.end(), [&](const Item& item) {
        return item.kind == Kind::kMark && item.group == group && SameBytes(item.point, base);
    });
}

bool CFeedback::TakeMarkOff(const DPT& base, int group) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->kind != Kind::kMark || it->group != group || !SameBytes(it->point, base)) continue;
        if (StillShown(*it)) {
            CClientDC dc(DrawingWindow());
            DrawItem(&dc, *it, true);
        }
        // The iterator is invalid after this, so the search ends here; Mark admits no second item
        // for the same point and group.
        items_.erase(it);
        return true;
    }
    return false;
}

int CFeedback::Count(Life life) const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [life](const Item& item) { return item.life == life; }));
}

void CFeedback::TakeOff() {
    if (items_.empty()) return;
    CClientDC dc(DrawingWindow());
    // The items over the figure first, as they lie on top; then the last
    // drawn first, so that figures drawn over each other come off in the
    // order they went on.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        // StillShown is not asked, as it holds for every item that is not a band.
        if (it->life == kOverFigure) DrawItem(&dc, *it, true);
    }
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->life != kOverFigure && StillShown(*it)) DrawItem(&dc, *it, true);
    }
    items_.clear();
}

void CFeedback::TakeOff(Life life) {
    if (Count(life) == 0) return;
    CClientDC dc(DrawingWindow());
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->life == life && StillShown(*it)) DrawItem(&dc, *it, true);
    }
    items_.erase(std::remove_if(items_.begin(), items_.end(), [life](const Item& item) { return item.life == life; }),
                 items_.end());
}

// The bands are dropped undrawn, even with a null context: inverting them on the fresh picture
// would put them back on it.
void CFeedback::Repainted(CDC* dc) {
    items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Item& item) { return item.life == kBand; }),
                 items_.end());
    if (dc == nullptr) return;
    for (const Item& item : items_) {
        if (item.life == kKept) DrawItem(dc, item);
    }
}

void CFeedback::RepaintedOver(CDC* dc) {
    if (dc == nullptr) return;
    for (const Item& item : items_) {
        if (item.life == kOverFigure) DrawItem(dc, item);
    }
}

void CFeedback::PaintUnder(const std::function<void()>& paint) {
    // `paint` must not add or remove items over the figure: the flag is taken before it runs, and
    // the second loop inverts whatever the list holds afterwards, so an item that `paint` had
    // added and drawn would be wiped again.
    const bool over = Count(kOverFigure) > 0;
    if (over) {
        CClientDC dc(DrawingWindow());
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (it->life == kOverFigure) DrawItem(&dc, *it, true);
        }
    }
    if (paint) paint();
    if (over) {
        CClientDC dc(DrawingWindow());
        for (const Item& item : items_) {
            if (item.life == kOverFigure) DrawItem(&dc, item);
        }
    }
}

bool CFeedback::Drawn(std::function<void(CDC*)> draw, Life life, int tag) {
    if (!draw) return false;
    // One record stands for all the steps of a drag, since the screen holds one image at a time; a
    // second record would invert it twice on removal. Tag 0 skips the test and records at each
    // call.
    const bool recorded = tag != 0 && std::any_of(items_.begin(), items_.end(), [tag](const Item& item) {
        return item.kind == Kind::kFigure && item.tag == tag;
    });
    if (recorded) return false;
    Item item = Made(Kind::kFigure, life);
    item.on_dc = std::move(draw);
    item.tag = tag;
    Shows(life);
    items_.push_back(std::move(item));
    return true;
}

bool CFeedback::DragImageShown(Life life) {
    return Drawn([](CDC* dc) { CDrawData().DragWrkList(dc); }, life, kDragImage);
}

bool CFeedback::RectangleShown(Life life) {
    return Drawn(
        [](CDC* dc) {
            // The two points are read when the item is drawn, not when it is recorded, so they
            // must still be those of the last drag step when the rectangle comes off.
            CDraw(dc).RectFig(static_cast<LONG>(CDraw::AgColor), &CZemInfo::ms.pt[0], &CZemInfo::ms.pt[1]);
        },
        life, kRectangle);
}

void CFeedback::Forget(Life life) {
    items_.erase(std::remove_if(items_.begin(), items_.end(), [life](const Item& item) { return item.life == life; }),
                 items_.end());
}

void CFeedback::DragImage() {
    Item item = Made(Kind::kFigure, kBand);
    // Already on the screen: nothing is drawn when it is recorded.
    item.figure = [](CDraw&) {};
    // A non-empty `hide` sends DrawItem down the way that sets no mode, so the function sets
    // R2_NOT itself, on a window context of its own and not the one DrawItem was given. That
    // context ends with the call, so its mode needs no restoring.
    item.hide = [](CDraw&) {
        CClientDC dc(DrawingWindow());
        dc.SetROP2(R2_NOT);
        CDrawData image;
        image.DragWrkList(&dc);
    };
    Shows(kBand);
    items_.push_back(std::move(item));
}
