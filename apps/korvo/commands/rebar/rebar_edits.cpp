// The edits of bars in the drawing: the stretch (1031) moves one end of a
// bar along its own line, the hook at that end following it and the other
// end's hook kept; the part delete (1039) takes one point, line or circle
// out of a bar. Each is the bar replaced by its changed copy as one undo
// step, so a change given up leaves the bar as it was.
#include <cmath>
#include <functional>
#include <cstring>
#include <vector>

#include "RebarList/RebarList.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "rebar/rebar_command.h"
#include "rebar/rebar_work_bar.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;
// Tags let one kept figure be taken off while the others stay: the mark under the cursor, the
// picked line and the hidden original.
constexpr int kHoverTag = 4;
constexpr int kPickedTag = 5;
constexpr int kHiddenTag = 6;

// The target shared by the steps of both edits. `bar` indexes CRebarList::data and `item` that
// bar's items, -1 meaning none; they are positions, not pointers, so each step tests them with
// Valid before use.
struct EditState {
    int bar = -1;
    int item = -1;
    int kind = 0;  // the part delete's hit: 1 point, 2 line, 3 circle
    int part = -1;
    bool end_picked = false;  // the stretch moves the line's end (else its start)
    bool has_end = false;
};
EditState g_edit;

// Exact comparison is meant for finding a hook's own line among the item's lines, where both hold
// the same stored coordinates.
bool SameEnds(const LINE& a, const LINE& b) { return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2; }
bool SameArc(const CIRL& a, const CIRL& b) {
    // The radius test keeps an empty circle from matching another empty one.
    return a.radius > 0 && a.x == b.x && a.y == b.y && a.radius == b.radius && a.start == b.start && a.end == b.end;
}

// The bar record at `index` copied, its arrays held by the vectors.
struct BarCopy {
    RCBONE_HEAD head{};
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<RCB_ITEM> items;
};
// A count of zero or less gives an empty vector. The index must already be valid, as nothing is
// checked here.
BarCopy CopyOf(int index) {
    const RCBONE& r = CRebarList::data[index];
    BarCopy c;
    c.head = r.head;
    c.lines.assign(r.lines, r.lines + (r.line_count > 0 ? r.line_count : 0));
    c.circles.assign(r.circles, r.circles + (r.circle_count > 0 ? r.circle_count : 0));
    c.items.assign(r.items, r.items + (r.item_count > 0 ? r.item_count : 0));
    return c;
}

PTDT Shown(const PTDT& base) {
    PTDT shown = base;
    CZemInfo().BasToDspPoint(&base, &shown);
    return shown;
}

// Refuses the -1 of an empty selection as well as an index past the end of the list, which may
// have become shorter since the hover.
bool Valid(int bar, int item) {
    return bar >= 0 && bar < CRebarList::No && item >= 0 && item < CRebarList::data[bar].item_count;
}

void MarkShown(const std::function<void(CDraw&, int)>& mark, int tag) {
    // The first callback draws with mode 1, the second with mode 2. `mark` is captured by value
    // because the figure outlives this call.
    CRebarCommand::Feedback().Figure([mark](CDraw& d) { mark(d, 1); }, [mark](CDraw& d) { mark(d, 2); },
                                     CFeedback::kKept, tag);
}

// The item stretched: the picked end of its bar line moved to `to`, the
// hook at that end moved with it, the other one kept.
RCB_ITEM Stretched(const RCB_ITEM& stored, bool end_picked, const DPT& to) {
    RCB_ITEM item = stored;
    LINE& bar = item.lines[0];
    // The old end is read before it is overwritten, since the hook must move by the same offset.
    // With a bar from (0, 0) to (1000, 0) and its end moved to (1200, 0), dx is 200, the length
    // becomes 1200, and a hook line from (1000, 0) to (1000, 100) ends up from (1200, 0) to (1200,
    // 100).
    const DPT from = end_picked ? DPT{bar.x2, bar.y2} : DPT{bar.x1, bar.y1};
    const double dx = to.x - from.x, dy = to.y - from.y;
    if (end_picked) {
        bar.x2 = to.x, bar.y2 = to.y;
    } else {
        bar.x1 = to.x, bar.y1 = to.y;
    }
    bar.length = std::hypot(bar.x2 - bar.x1, bar.y2 - bar.y1);
    RCB_HOOK& hook = end_picked ? item.end : item.start;
    // Shape 0 means no hook at this end, so only the bar line changes.
    if (hook.shape == 0) return item;
    for (int i = 1; i < item.line_count; ++i) {
        if (!SameEnds(item.lines[i], hook.line)) continue;
        LINE& l = item.lines[i];
        l.x1 += dx, l.y1 += dy, l.x2 += dx, l.y2 += dy;
        // The hook's own copy is updated with the item's line; otherwise the next stretch would
        // not find the line by its coordinates.
        hook.line = l;
        break;
    }
    for (int i = 0; i < item.circle_count; ++i) {
        if (!SameArc(item.circles[i], hook.circle)) continue;
        CIRL& c = item.circles[i];
        c.x += dx, c.y += dy;
        hook.circle = c;
        break;
    }
    return item;
}

void ShowItem(const RCB_ITEM& item, CFeedback::Life life = CFeedback::kBand) {
    CFeedback& f = CRebarCommand::Feedback();
    for (int i = 0; i < item.line_count && i < kBarItemFigures; ++i) f.Line(command_shared::ToWindow(item.lines[i]), life);
    for (int i = 0; i < item.circle_count && i < kBarItemFigures; ++i) {
        f.Circle(command_shared::ToWindow(item.circles[i]), life);
    }
}

}  // namespace

// Forgets the target and the picked end. Both edits call it after a successful store, when the old
// indices no longer describe a selection.
void CRebarCommand::DropEdit() { g_edit = EditState{}; }

// ---- The stretch ----

int CRebarCommand::HoverStretchBar() {
    Feedback().TakeFigureOff(kHoverTag);
    // Cleared before the search, so a cursor over empty space leaves no target from the previous
    // move.
    g_edit.bar = g_edit.item = -1;
    CZemInfo zem;
    const POINT at{x_, y_};
    for (int b = 0; b < CRebarList::No; ++b) {
        const RCBONE& bar = CRebarList::data[b];
        for (int i = 0; i < bar.item_count; ++i) {
            if (bar.items[i].line_count < 1) continue;
            const LINE shown = command_shared::ToWindow(bar.items[i].lines[0]);
            DPT end{};
            // The first hit in list order is taken, not the nearest. The test runs in window
            // coordinates, like the mouse position.
            if (zem.IsLine(at, &shown, &end) == 0) continue;
            g_edit.bar = b;
            g_edit.item = i;
            MarkShown([shown](CDraw& d, int mode) { d.MarkLine(mode, &shown); }, kHoverTag);
            return 1;
        }
    }
    return 1;
}

int CRebarCommand::PickStretchLine() {
    // The click repeats the search at its own position instead of relying on the last mouse move.
    // The hover returns 1 even without a hit, so the target is tested separately.
    HoverStretchBar();
    if (!Valid(g_edit.bar, g_edit.item)) return 0;
    Feedback().TakeFigureOff(kHoverTag);
    const LINE shown = command_shared::ToWindow(CRebarList::data[g_edit.bar].items[g_edit.item].lines[0]);
    MarkShown([shown](CDraw& d, int mode) { d.SelectedLine(mode, &shown); }, kPickedTag);
    Statics().step = kFirstPick;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CRebarCommand::HoverStretchEnd() {
    Feedback().TakeOff(CFeedback::kBand);
    g_edit.has_end = false;
    if (!Valid(g_edit.bar, g_edit.item)) return 0;
    const LINE shown = command_shared::ToWindow(CRebarList::data[g_edit.bar].items[g_edit.item].lines[0]);
    // Half the side of a square around the cursor, in window units, with 1 as the fallback. At 5,
    // an end 5 units away on either axis is near and one 6 away is not.
    const double r = CDisplayList::R_CROSS > 0 ? CDisplayList::R_CROSS : 1;
    auto near = [&](double x, double y) { return std::fabs(x - x_) <= r && std::fabs(y - y_) <= r; };
    // The end wins over the start when both are near.
    if (near(shown.x1, shown.y1)) g_edit.has_end = true, g_edit.end_picked = false;
    if (near(shown.x2, shown.y2)) g_edit.has_end = true, g_edit.end_picked = true;
    if (!g_edit.has_end) return 1;
    CIRL mark{};
    mark.header = shown.header;
    mark.x = g_edit.end_picked ? shown.x2 : shown.x1;
    mark.y = g_edit.end_picked ? shown.y2 : shown.y1;
    mark.radius = 8.0;
    // A full circle, from angle 0 to 2π, marks the end that a click would pick.
    mark.end = 2 * kPi;
    Feedback().Circle(mark);
    return 1;
}

int CRebarCommand::PickStretchBase() {
    // Sets has_end and end_picked for the click position; without a near end the step stays as it
    // is.
    HoverStretchEnd();
    if (!g_edit.has_end) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    // The selection mark goes first, so it does not remain over the line about to be hidden.
    Feedback().TakeFigureOff(kPickedTag);
    // The stored item hides under the preview until the commit.
    const RCB_ITEM item = CRebarList::data[g_edit.bar].items[g_edit.item];
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    for (int i = 0; i < item.line_count; ++i) lines.push_back(command_shared::ToWindow(item.lines[i]));
    for (int i = 0; i < item.circle_count; ++i) circles.push_back(command_shared::ToWindow(item.circles[i]));
    // Paints the original in the background colour to hide it, or in its own colours to bring it
    // back. The captured window-coordinate copies do not depend on the record, and each loop
    // recolours a copy, so the real colours survive for the restore.
    auto paint = [lines, circles](CDraw& d, bool hide) {
        for (LINE l : lines) {
            if (hide) l.header.colour = static_cast<int32_t>(d.BkColor);
            d.Line(&l);
        }
        for (CIRL c : circles) {
            if (hide) c.header.colour = static_cast<int32_t>(d.BkColor);
            d.Circle(&c);
        }
    };
    Feedback().Figure([paint](CDraw& d) { paint(d, true); }, [paint](CDraw& d) { paint(d, false); }, CFeedback::kKept,
                      kHiddenTag);
    Statics().step = kSecondPick;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

// Works out the stretched item for both the preview and the commit without touching the stored
// bar. Dragging uses the raw cursor, the commit the snapped one, so the final end can differ
// slightly from the last preview.
bool CRebarCommand::StretchTo(bool snapped, RCB_ITEM* out) {
    if (!Valid(g_edit.bar, g_edit.item)) return false;
    const RCB_ITEM& stored = CRebarList::data[g_edit.bar].items[g_edit.item];
    LINE bar = stored.lines[0];
    // The cursor is converted in the bar's own group, so that it shares the coordinates of the
    // stored line.
    DPT c = snapped ? CursorPointIn(bar.header.group) : command_shared::ToBase(x_, y_, bar.header.group);
    LINE perpendicular{};
    // The second point of this line serves as the new end, the cursor dropped at a right angle
    // onto the bar's line. For a horizontal bar at y = 0, a cursor at (1200, 35) gives (1200, 0),
    // so the bar keeps its direction.
    GetVerticalLine(&c, &bar, &perpendicular);
    *out = Stretched(stored, g_edit.end_picked, DPT{perpendicular.x2, perpendicular.y2});
    return true;
}

int CRebarCommand::DragStretch() {
    CZemInfo::ms.state = 1;
    // Removes the previous preview before the new one is drawn, so that moves do not pile up on
    // the screen.
    Feedback().TakeOff(CFeedback::kBand);
    RCB_ITEM item{};
    if (!StretchTo(false, &item)) return 0;
    ShowItem(item);
    return 1;
}

int CRebarCommand::StretchBar() {
    RCB_ITEM item{};
    if (!StretchTo(true, &item)) return 0;
    // Refuses a bar whose ends coincide; written as a negation, the test also refuses a length
    // that is not a number. The step and the target stay, so another point can be picked.
    if (!(item.lines[0].length > 0)) {
        command_shared::RefuseBeep();
        return 0;
    }
    // The change is made in a copy and handed over whole, with the bar's index naming the record
    // to replace. The drawing's own record is not edited here.
    BarCopy copy = CopyOf(g_edit.bar);
    copy.items[g_edit.item] = item;
    Feedback().TakeOff();
    if (!StoreBar(copy.head, copy.lines, copy.circles, copy.items, g_edit.bar)) {
        command_shared::RefuseBeep();
        return 0;
    }
    // Reached only after a successful store. The target is dropped and the step goes back to the
    // start, ready for another bar.
    DropEdit();
    Statics().step = kParameters;
    CZemInfo::ms.state = 0;
    return 1;
}

// ---- The part delete ----

int CRebarCommand::HoverBarPart() {
    Feedback().TakeFigureOff(kHoverTag);
    // The whole state is reset, so `kind` 0 means that nothing was hit.
    g_edit = EditState{};
    CZemInfo zem;
    const POINT at{x_, y_};
    for (int b = 0; b < CRebarList::No; ++b) {
        const RCBONE& bar = CRebarList::data[b];
        for (int i = 0; i < bar.item_count; ++i) {
            const RCB_ITEM& item = bar.items[i];
            // Within an item a circle wins over a line, a line over a point.
            int kind = 0, part = -1;
            for (int k = 0; k < item.point_count && k < kBarItemFigures && kind == 0; ++k) {
                PTDT shown = Shown(item.points[k]);
                if (zem.IsPoint(at, &shown) != 0) kind = 1, part = k;
            }
            for (int k = 0; k < item.line_count && k < kBarItemFigures; ++k) {
                const LINE shown = command_shared::ToWindow(item.lines[k]);
                DPT end{};
                if (zem.IsLine(at, &shown, &end) != 0) {
                    kind = 2, part = k;
                    break;
                }
            }
            for (int k = 0; k < item.circle_count && k < kBarItemFigures; ++k) {
                CIRL shown = command_shared::ToWindow(item.circles[k]);
                if (zem.IsCircle(at, &shown) != 0) {
                    kind = 3, part = k;
                    break;
                }
            }
            // Goes on to the next item only when this one has no hit. The precedence of kinds
            // holds within an item: a point of an earlier item beats a circle of a later one.
            if (kind == 0) continue;
            g_edit.bar = b, g_edit.item = i, g_edit.kind = kind, g_edit.part = part;
            if (kind == 1) {
                const PTDT shown = Shown(item.points[part]);
                MarkShown([shown](CDraw& d, int mode) { d.MarkPoint(mode, &shown); }, kHoverTag);
            } else if (kind == 2) {
                const LINE shown = command_shared::ToWindow(item.lines[part]);
                MarkShown([shown](CDraw& d, int mode) { d.MarkLine(mode, &shown); }, kHoverTag);
            } else {
                const CIRL shown = command_shared::ToWindow(item.circles[part]);
                MarkShown([shown](CDraw& d, int mode) { d.MarkCircle(mode, &shown); }, kHoverTag);
            }
            return 1;
        }
    }
    return 1;
}

int CRebarCommand::DeletePart() {
    // Searches again at the click position, so the part removed is the one under the cursor now,
    // and the indices are fresh when the copy is made.
    HoverBarPart();
    if (g_edit.kind == 0 || !Valid(g_edit.bar, g_edit.item)) return 0;
    BarCopy copy = CopyOf(g_edit.bar);
    RCB_ITEM& item = copy.items[g_edit.item];
    // The item's last part of the kind takes the freed slot.
    const int k = g_edit.part;
    if (g_edit.kind == 1) {
        item.points[k] = item.points[item.point_count - 1];
        --item.point_count;
    } else if (g_edit.kind == 2) {
        item.lines[k] = item.lines[item.line_count - 1];
        --item.line_count;
    } else {
        item.circles[k] = item.circles[item.circle_count - 1];
        --item.circle_count;
    }
    Feedback().TakeOff();
    // Stored through the same replacement as the stretch. On failure the beep sounds, 0 is
    // returned and the target is kept; the change existed only in the local copy.
    if (!StoreBar(copy.head, copy.lines, copy.circles, copy.items, g_edit.bar)) {
        command_shared::RefuseBeep();
        return 0;
    }
    DropEdit();
    return 1;
}
