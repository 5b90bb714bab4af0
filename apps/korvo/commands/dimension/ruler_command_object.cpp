// Object information: the placed block under the cursor, held in the work
// buffer's object store while it is shown highlighted.
#include <cstring>

#include "dimension/ruler_command.h"
#include "dimension/ruler_command_state.h"
#include "objset/objset.h"
#include "zeminfo/zeminfo.h"

using command_shared::DrawingWindow;
using namespace ruler_command;

namespace {

// A figure of a block is tested only when its group and its layer are shown.
bool Shown(int g, int l) {
    // The indices come from the figure's own header, so each is checked against the table's size
    // before use. The group's state is masked out of its flags, while the layer's is compared
    // whole. Any state other than kStateEditable counts as not shown.
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr) return false;
    if (t->group == nullptr || g < 0 || g >= t->head.groups) return false;
    if (t->layer == nullptr || l < 0 || l >= t->head.layers) return false;
    return (t->group[g].flags & kGroupStateMask) == kStateEditable && t->layer[l].state == kStateEditable;
}

// The figures of one kind of a block hit at the cursor; the walk stops at
// the first one that is not shown.
template <typename R, typename Hit>
bool HitsAny(const R* figures, int32_t count, Hit hit) {
    for (int32_t k = 0; figures != nullptr && k < count; ++k) {
        const R figure = figures[k];
        if (!Shown(figure.header.group, figure.header.layer)) return false;
        if (hit(figure)) return true;
    }
    return false;
}

// The cursor is in window coordinates, so every figure is converted before its test. The kinds are
// tried in turn and the first hit settles the block.
bool BlockHit(const OBJECT& block, POINT at) {
    CZemInfo zem;
    const OBJ_COUNT n = block.counts;
    if (HitsAny(block.points, n.point_count, [&](const PTDT& p) {
            PTDT shown = p;
            zem.BasToDspPoint(&p, &shown);
            return zem.IsPoint(at, &shown) != 0;
        })) {
        return true;
    }
    if (HitsAny(block.lines, n.line_count, [&](const LINE& l) {
            LINE shown = l;
            zem.BasToDspLine(&l, &shown);
            // Only gives IsLine somewhere to write its point; the value is not used.
            DPT end{};
            return zem.IsLine(at, &shown, &end) != 0;
        })) {
        return true;
    }
    if (HitsAny(block.circles, n.circle_count, [&](const CIRL& c) {
            CIRL shown = c;
            zem.BasToDspCircle(&c, &shown);
            // Only 1 counts as a hit here and for ellipses and texts, whereas points and lines
            // accept any non-zero answer.
            return zem.IsCircle(at, &shown) == 1;
        })) {
        return true;
    }
    if (HitsAny(block.ellipses, n.ellipse_count, [&](const DAEN& d) {
            DAEN shown = d;
            zem.BasToDspEllipse(&d, &shown);
            return zem.IsEllipse(at, &shown) == 1;
        })) {
        return true;
    }
    return HitsAny(block.texts, n.text_count, [&](const S_WORD& w) {
        S_WORD shown = w;
        zem.BasToDspWord(&w, &shown);
        return zem.IsWord(at, &shown) == 1;
    });
}

}  // namespace

int CRulerCommand::PickObject() {
    {
        CClientDC dc(DrawingWindow());
        // The former block loses its highlight while its figures are still held; once they are
        // freed there is nothing left to draw it from.
        HighlightHeldObjects(&dc, 2);
    }
    FreeHeldObjects();
    const int block = FindObjectAt();
    // A click on empty ground thus still drops the former block, and the 0 makes the caller hide
    // the dialog.
    if (block < 0) return 0;
    if (HoldObject(block) != 1) {
        command_shared::RefuseBeep();
        return 0;
    }
    CClientDC dc(DrawingWindow());
    HighlightHeldObjects(&dc, 1);
    return 1;
}

// Where blocks overlap, the one with the lowest index in the list wins. An absent list is a miss.
int CRulerCommand::FindObjectAt() {
    if (CObjectList::data == nullptr) return -1;
    const POINT at{cursor_x_, cursor_y_};
    for (int32_t i = 0; i < CObjectList::No; ++i) {
        if (BlockHit(CObjectList::data[i], at)) return i;
    }
    return -1;
}

// The index must come from FindObjectAt at the same cursor position, because the memory is sized
// by position and not by index.
int CRulerCommand::HoldObject(int block) {
    // Sized for what lies under the cursor, so the block's arrays fit.
    AllocateObjMemory(POINT{cursor_x_, cursor_y_});
    if (!KeepObjRecord(kObjObject, &CObjectList::data[block])) {
        FreeHeldObjects();
        return 0;
    }
    // Set only after the copy has succeeded, since HighlightHeldObjects trusts this count when it
    // walks the store.
    CWorkList::obj.num[kObjObject] = 1;
    return 1;
}

// Draws from the held copy and not from the drawing's list. Style 1 shows the figures selected and
// 2 takes that back, so both calls must find the same block in the store.
void CRulerCommand::HighlightHeldObjects(CDC* dc, int style) {
    const int32_t held = CWorkList::obj.num[kObjObject];
    const OBJECT* blocks = static_cast<const OBJECT*>(CWorkList::obj.blk1[kObjObject]);
    // A null store means nothing is held, as on the first click, and there is nothing to draw.
    if (dc == nullptr || blocks == nullptr) return;
    CZemInfo zem;
    CDraw draw(dc);
    for (int32_t i = 0; i < held; ++i) {
        const OBJECT& b = blocks[i];
        const OBJ_COUNT n = b.counts;
        for (int32_t k = 0; b.points != nullptr && k < n.point_count; ++k) {
            const PTDT p = b.points[k];
            PTDT shown = p;
            zem.BasToDspPoint(&p, &shown);
            draw.SelectedPoint(style, &shown);
        }
        for (int32_t k = 0; b.lines != nullptr && k < n.line_count; ++k) {
            const LINE l = b.lines[k];
            LINE shown = l;
            zem.BasToDspLine(&l, &shown);
            draw.SelectedLine(style, &shown);
        }
        for (int32_t k = 0; b.circles != nullptr && k < n.circle_count; ++k) {
            const CIRL c = b.circles[k];
            CIRL shown = c;
            zem.BasToDspCircle(&c, &shown);
            draw.SelectedCircle(style, &shown);
        }
        for (int32_t k = 0; b.ellipses != nullptr && k < n.ellipse_count; ++k) {
            const DAEN d = b.ellipses[k];
            DAEN shown = d;
            zem.BasToDspEllipse(&d, &shown);
            draw.SelectedEllipse(style, &shown);
        }
        for (int32_t k = 0; b.texts != nullptr && k < n.text_count; ++k) {
            const S_WORD w = b.texts[k];
            S_WORD shown = w;
            zem.BasToDspWord(&w, &shown);
            draw.SelectedWord(style, &shown);
        }
    }
}

// May be called with nothing held, as PickObject does on each click. The reset puts the count back
// to 0 and the block pointer to null, which later highlight calls rely on; it follows the release
// so that the freed pointers do not linger.
void CRulerCommand::FreeHeldObjects() {
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
}
