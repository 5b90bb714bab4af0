// What a command shows on the drawing window between its events and does
// not store: rubber bands, text boxes, pick marks, highlighted figures. Each
// is drawn inverted (R2_NOT, or the marks' own inverting squares), so that
// drawing it once more takes it off, and the set remembers every one with
// the record, pen and mode it was drawn with, so that it can be drawn again
// exactly.
//
// A module keeps one set in the statics of its unit and names it with a
// static `Feedback()`. The module's binding (command_module.h) and the
// dispatcher then take the whole set off the screen before the module's
// release (Esc) and cancel (another command, the reset, Ctrl+right click, a
// switch to another drawing window) run, and hand it every repaint before
// the module's own Redraw: a repaint wipes the bands, which the command draws
// anew on its next move, and draws the kept items (marks, highlights) again.
// The marks that lie over a figure the module's Redraw paints itself (a
// base point on the selected line) are drawn after that Redraw.
// The module itself only adds what it draws and takes off what it changes.
#pragma once

#include <functional>
#include <vector>

#include "draw/draw.h"
#include "platform/dc.h"
#include "records/figures.h"

class CFeedback {
public:
    // How a repaint treats an item. A band follows the cursor: the repaint
    // wipes it and the command draws it anew on its next move. A kept item
    // (a pick mark, a highlighted figure) stays shown while its step runs:
    // the repaint draws it again. An item over the figure stays too, but
    // lies on a figure the module paints itself (not inverted): a repaint
    // draws it after the module's Redraw (RepaintedOver), and it comes off
    // before everything else, so that the figure's paint never covers it.
    enum Life { kBand, kKept, kOverFigure };

    // Each draws the item on the drawing window and records it; lines,
    // circles and ellipses in window pixels and in their header's colour,
    // inverted.
    void Line(const LINE& shown, Life life = kBand);
    void Lines(const LINE* shown, int count, Life life = kBand);
    void Circle(const CIRL& shown, Life life = kBand);
    void Ellipse(const DAEN& shown, Life life = kBand);
    // The four sides of a box (window pixels) in `colour`, inverted.
    void Box(const DPT corner[4], int32_t colour, Life life = kBand);
    // The four sides of the box with corners `corner` in order, in `colour`.
    static void BoxSides(const DPT corner[4], int32_t colour, LINE sides[4]);
    // A pick mark of `kind` (CDraw::Mark) at base point `base` of coordinate
    // group `group`: placed by the view of each drawing, so a zoom's repaint
    // draws it where the point now is. A mark already shown at that point
    // is not drawn twice: false then.
    bool Mark(const DPT& base, int group, int kind = 1, Life life = kKept);
    // The group that names a mark's point in window pixels, as it was
    // shown, for a point the command keeps only so.
    static constexpr int kWindowPixels = -1;
    // A figure that `draw` draws inverting (a second call takes it off),
    // recomputed from the drawing at every call.
    void Figure(std::function<void(CDraw&)> draw, Life life = kKept);
    // A highlight that is not inverted: `show` draws it, `hide` draws the
    // figure as the drawing shows it again. A `tag` other than 0 names it
    // for TakeFigureOff.
    void Figure(std::function<void(CDraw&)> show, std::function<void(CDraw&)> hide, Life life = kKept,
                int tag = 0);
    // The figures of `tag` taken off; false when none is shown.
    bool TakeFigureOff(int tag);

    // Whether the mark at `base` of `group` is shown; the mark taken off.
    bool HasMark(const DPT& base, int group) const;
    bool TakeMarkOff(const DPT& base, int group);

    // Every item (or every item of one life) taken off the screen and
    // forgotten. Drawing a band counts the screen as not fresh
    // (command_shared::ScreenFresh); a band on a screen counted fresh since,
    // which a repaint has wiped, is only forgotten.
    void TakeOff();
    void TakeOff(Life life);
    // The window was painted afresh on `dc`: the bands are gone and
    // forgotten, the kept items are drawn again (the items over the figure
    // wait for RepaintedOver).
    void Repainted(CDC* dc);
    // After the module's Redraw of that repaint: the items over the figure
    // drawn again on `dc`.
    void RepaintedOver(CDC* dc);
    // `paint` paints the figure under the items over it (a wipe, its pieces
    // in their colours): they are taken off first and drawn again after it,
    // so that no pixel of theirs is left inverted under the new paint.
    void PaintUnder(const std::function<void()>& paint);

    bool Empty() const { return items_.empty(); }
    int Count() const { return static_cast<int>(items_.size()); }
    int Count(Life life) const;

    // A figure that a shared routine has drawn inverting on the screen
    // itself (the drag step of CDrawData::DragWrkList swaps its image from
    // one step to the next): recorded as shown, not drawn. `draw` inverts
    // it on the context it is given, with the inverting mode set, to take
    // it off, and a kept one again after a repaint. A `tag` other than 0
    // names it for TakeFigureOff, and a figure of a tag already recorded
    // is not recorded twice: false then.
    bool Drawn(std::function<void(CDC*)> draw, Life life = kBand, int tag = 0);
    // The drag image of the work buffer's block 2 that a drag step
    // (CDrawData::DragWrkList) has just drawn, recorded once under
    // kDragImage: taken off, it inverts the image block 2 holds then.
    bool DragImageShown(Life life = kBand);
    static constexpr int kDragImage = -2;
    // The rubber-band rectangle from the first to the second point of
    // CZemInfo::ms that a step of CDrawData::DragRectangle has just drawn,
    // recorded once under kRectangle.
    bool RectangleShown(Life life = kBand);
    static constexpr int kRectangle = -3;
    // The items of `life` forgotten, not drawn: the module has painted them
    // over itself (in the background's colour, as its commit draws).
    void Forget(Life life);

private:
    enum class Kind { kLine, kCircle, kEllipse, kMark, kFigure };
    struct Item {
        Kind kind;
        Life life;
        LINE line{};
        CIRL circle{};
        DAEN ellipse{};
        DPT point{};  // a mark's base point
        int group = 0;
        int mark_kind = 1;
        std::function<void(CDraw&)> figure;
        std::function<void(CDraw&)> hide;  // null: drawn again to come off
        int tag = 0;
        std::function<void(CDC*)> on_dc;  // a figure drawn on the context itself
    };
    static Item Made(Kind kind, Life life);
    void Add(Item item);
    // The screen shows an item of `life` now.
    static void Shows(Life life);
    // Draws the item once, inverting, on `dc`; `off` to take it off.
    static void DrawItem(CDC* dc, const Item& item, bool off = false);
    // Whether taking `item` off must draw it again.
    static bool StillShown(const Item& item);

    std::vector<Item> items_;

public:
    // The drag image of the work buffer's block 2 that a step of
    // CDrawData::DragWrkList has just drawn, recorded as a band without
    // being drawn again: taken off by drawing block 2 inverted once more,
    // as the drag's own next step would. Unlike DragImageShown, a repaint
    // does not draw it back: for a module whose own redraw draws the image
    // again and records it anew. A module that records it takes its bands
    // off before each step and counts the screen as fresh, so that the
    // step only draws.
    void DragImage();
};

