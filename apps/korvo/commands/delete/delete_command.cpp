// The single delete (404) and the life cycle the trim (408) shares with it.
#include "delete/delete_command.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "delete/delete_command_element.h"
#include "delete/near_cursor.h"
#include "delete/stored_figures.h"
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "shared/painted_area.h"
#include "shared/undo_step.h"
#include "shared/guide_message.h"
#include "viewset/window_boxes.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

int g_command = 0;

// Record 0 of each kind's page: the one-figure buffer.
PTDT& PointSlot() { return CWorkList::data.ptdt[0]; }
LINE& LineSlot() { return CWorkList::data.line[0]; }
CIRL& CircleSlot() { return CWorkList::data.cirl[0]; }
DAEN& EllipseSlot() { return CWorkList::data.daen[0]; }
S_WORD& WordSlot() { return CWorkList::data.word[0]; }

void ZeroCounts() {
    for (int kind = 0; kind < kWorkKinds; ++kind) CWorkList::data.pos.count[kind] = 0;
}

// The one-figure buffer emptied: counts and page buffers.
void ClearOneFigure() {
    ZeroCounts();
    std::memset(CWorkList::data.ptdt, 0, sizeof CWorkList::data.ptdt);
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
    std::memset(CWorkList::data.cirl, 0, sizeof CWorkList::data.cirl);
    std::memset(CWorkList::data.daen, 0, sizeof CWorkList::data.daen);
    std::memset(CWorkList::data.word, 0, sizeof CWorkList::data.word);
}

// The displayed figure into the one-figure buffer, in base coordinates.
void Hold(const PTDT& shown) {
    ZeroCounts();
    CZemInfo().DspToBasPoint(&shown, &PointSlot());
    CWorkList::data.pos.count[0] = 1;
}
void Hold(const LINE& shown) {
    ZeroCounts();
    CZemInfo().DspToBasLine(&shown, &LineSlot());
    CWorkList::data.pos.count[1] = 1;
}
void Hold(const CIRL& shown) {
    ZeroCounts();
    CZemInfo().DspToBasCircle(&shown, &CircleSlot());
    CWorkList::data.pos.count[2] = 1;
}
void Hold(const DAEN& shown) {
    ZeroCounts();
    CZemInfo().DspToBasEllipse(&shown, &EllipseSlot());
    CWorkList::data.pos.count[3] = 1;
}
void Hold(const S_WORD& shown) {
    ZeroCounts();
    CZemInfo().DspToBasWord(&shown, &WordSlot());
    CWorkList::data.pos.count[4] = 1;
}

// A stored figure into the one-figure buffer as it is.
PTDT& SlotOf(const PTDT&) { return PointSlot(); }
LINE& SlotOf(const LINE&) { return LineSlot(); }
CIRL& SlotOf(const CIRL&) { return CircleSlot(); }
DAEN& SlotOf(const DAEN&) { return EllipseSlot(); }
S_WORD& SlotOf(const S_WORD&) { return WordSlot(); }
template <typename R>
void HoldStored(int kind, const R& stored) {
    ZeroCounts();
    SlotOf(stored) = stored;
    CWorkList::data.pos.count[kind] = 1;
}

void Mark(CDraw& draw, int mode, const PTDT& shown) { draw.MarkPoint(mode, &shown); }
void Mark(CDraw& draw, int mode, const LINE& shown) { draw.MarkLine(mode, &shown); }
void Mark(CDraw& draw, int mode, const CIRL& shown) { draw.MarkCircle(mode, &shown); }
void Mark(CDraw& draw, int mode, const DAEN& shown) { draw.MarkEllipse(mode, &shown); }
void Mark(CDraw& draw, int mode, const S_WORD& shown) { draw.MarkWord(mode, &shown); }

// The hover mark of `shown` (window form) drawn through the set: mode 1
// shows it, mode 2 takes it off.
template <typename R>
void ShowHover(const R& shown) {
    CDeleteCommand::Feedback().Figure([shown](CDraw& d) { Mark(d, 1, shown); },
                                      [shown](CDraw& d) { Mark(d, 2, shown); }, CFeedback::kKept,
                                      CDeleteCommand::kHoverMark);
}

bool LayerEditable(int layer) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->layer == nullptr || layer < 0 || layer >= t->head.layers) return false;
    return t->layer[layer].state == 1;
}

int OwnerOf(const H_FIG& h) { return h.flag; }
int OwnerOf(const H_WRD& h) { return h.kind; }

}  // namespace

CFeedback& CDeleteCommand::Feedback() {
    static CFeedback shown;
    return shown;
}

int CDeleteCommand::Start(int id) {
    if (id != kSingleDelete && id != kTrim) return 0;
    if (id == CWorkList::data.mode) return 1;  // chosen again: it goes on
    ClearBuffer();
    CZemInfo::ms.state = 0;
    g_command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    return 1;
}

int CDeleteCommand::OnMouse(int message, unsigned flags, int x, int y) {
    flags_ = flags;
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (MarkUnderCursor() == 1) {
                CNavigate::UnPrtMessage();
            } else {
                ShowNavigation();
            }
            return 1;
        case WM_LBUTTONDOWN: OnLeftButton(); return 1;
        case WM_RBUTTONDOWN: return 1;
        default: return 0;
    }
}

int CDeleteCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    std::strncpy(text, g_command == kTrim ? "指定された線分をカットします。" : "削除する図形及び文字を、指定してください。",
                 199);
    text[199] = '\0';
    return 1;
}

int CDeleteCommand::Release() {
    TakeHoverMarkOff();
    EndCommand(false);
    g_command = 0;
    return 1;
}

int CDeleteCommand::Cancel() {
    TakeHoverMarkOff();
    ClearBuffer();
    return 1;
}

int CDeleteCommand::MarkUnderCursor() {
    return g_command == kTrim ? MarkLineUnderCursor() : MarkFigureUnderCursor();
}

void CDeleteCommand::ShowNavigation() {
    if (CZemInfo::ms.state != 1) GuideMessageAt(cursor_x_, cursor_y_);
}

void CDeleteCommand::TakeHoverMarkOff() { Feedback().TakeFigureOff(kHoverMark); }

namespace {

// The first displayed record of a kind that `hit` takes, walking the
// display list's windows of 100 records.
template <typename R, typename Next, typename Hit>
bool FirstShown(int32_t count, R* window, Next next, Hit hit, R* out) {
    int j = 0;
    for (int32_t i = 0; i < count; ++i, ++j) {
        if (j == 100) j = next();
        if (hit(window[j])) {
            *out = window[j];
            return true;
        }
    }
    return false;
}

// The same among the windows whose box comes within `reach` (plus a
// record's radius times `radius_scale`) of the cursor, for a `hit` that
// cannot take a record farther off: it finds what the walk of every
// window finds, without reading the windows far from the cursor.
template <typename R, typename Hit>
bool FirstShownNear(int kind, const R* window, POINT at, double reach, double radius_scale, Hit hit, R* out) {
    return display_boxes::WalkNear(kind, window, at.x, at.y, reach, radius_scale, [&](const R& r, long) {
        if (!hit(r)) return false;
        *out = r;
        return true;
    });
}

}  // namespace

int CDeleteCommand::MarkFigureUnderCursor() {
    TakeHoverMarkOff();
    ClearOneFigure();
    TopDisplayList();
    const POINT at{cursor_x_, cursor_y_};
    CZemInfo zem;
    const double margin = near_cursor::MarginOf(zem);
    using near_cursor::Near;
    DSP_LST& d = CDisplayList::data;
    PTDT p;
    if (FirstShown(d.count[0], d.ptdt, [this] { return CDisplayList::NextPoint(); },
                   [&](const PTDT& r) { return Near(at, r, margin) && zem.IsPoint(at, &r) != 0; }, &p)) {
        Hold(p);
        ShowHover(p);
        return 1;
    }
    // Every hit below passes the quick rejection first, which bounds how
    // far off it can pass: a line's extent within the margin, a circle's
    // centre within its radius and the margin, an ellipse's centre within
    // its larger axis (twice the half axis its window's box counts) and the
    // margin. A point's symbol size has no such bound in the boxes, and
    // texts have no boxes: both are walked whole.
    LINE l;
    if (FirstShownNear(kDspLines, d.line, at, margin, 0.0,
                       [&](const LINE& r) {
                           DPT end{};
                           return Near(at, r, margin) && zem.IsLine(at, &r, &end) != 0;
                       },
                       &l)) {
        Hold(l);
        ShowHover(l);
        return 1;
    }
    CIRL c;
    if (FirstShownNear(kDspCircles, d.cirl, at, margin, 1.0,
                       [&](const CIRL& r) { return Near(at, r, margin) && zem.IsCircle(at, &r) != 0; }, &c)) {
        Hold(c);
        ShowHover(c);
        return 1;
    }
    DAEN e;
    if (FirstShownNear(kDspEllipses, d.daen, at, margin, 2.0,
                       [&](const DAEN& r) { return Near(at, r, margin) && zem.IsEllipse(at, &r) != 0; }, &e)) {
        Hold(e);
        ShowHover(e);
        return 1;
    }
    S_WORD w;
    if (FirstShown(d.count[4], d.word, [this] { return CDisplayList::NextWord(); },
                   [&](const S_WORD& r) { return Near(at, r, margin) && zem.IsWord(at, &r) != 0; }, &w)) {
        Hold(w);
        ShowHover(w);
        return 1;
    }
    return 0;
}

void CDeleteCommand::OnLeftButton() {
    if (g_command == kTrim) {
        if (TrimLineEnd() == 0) TrimSegment();
        return;
    }
    const POINT at{cursor_x_, cursor_y_};
    PTDT p;
    if (GetNearPoint(at, &p) == 1) DeletePoint(p);
    LINE l;
    if (GetNearLine(at, &l) == 1) DeleteLine(l);
    CIRL c;
    if (GetNearCircle(at, &c) == 1) DeleteCircle(c);
    DAEN e;
    if (GetNearEllipse(at, &e) == 1) DeleteEllipse(e);
    S_WORD w;
    if (GetNearWord(at, &w) == 1) DeleteText(w);
    ClearOneFigure();
    RewindCursors();
    CWorkList::obj = OBJ_LST{};
}

int CDeleteCommand::DeletePoint(const PTDT& shown) { return DeleteFigure(0, shown); }
int CDeleteCommand::DeleteLine(const LINE& shown) { return DeleteFigure(1, shown); }
int CDeleteCommand::DeleteCircle(const CIRL& shown) { return DeleteFigure(2, shown); }
int CDeleteCommand::DeleteEllipse(const DAEN& shown) { return DeleteFigure(3, shown); }
int CDeleteCommand::DeleteText(const S_WORD& shown) { return DeleteFigure(4, shown); }

template <typename R>
int CDeleteCommand::DeleteFigure(int kind, const R& shown) {
    if (!LayerEditable(shown.header.layer)) return 0;
    TakeHoverMarkOff();
    const int owner = OwnerOf(shown.header);
    if (owner == 0) {
        // The stored record goes and is recorded, not the screen's copy.
        R stored = shown;
        if (!stored_figures::Take(&stored)) {
            RefuseBeep();
            return 0;
        }
        HoldStored(kind, stored);
        // The page goes to page 0, where the removal and the undo read it.
        RewindCursors();
        // A page that cannot be written leaves the drawing as it is: the
        // removal works from the page, and the undo step would name a
        // figure that never left.
        const int saved = kind == 0 ? SavePoint()
                          : kind == 1 ? SaveLine()
                          : kind == 2 ? SaveCircle()
                          : kind == 3 ? SaveEllipse()
                                      : SaveWord();
        if (saved != 0) {
            RefuseBeep();
            return 0;
        }
        CUndoStep step;
        step.Add(CUndoStep::kReplaces, CUndoStep::kPointFigure + kind, &stored);
        if (!step.Commit()) {
            RefuseBeep();
            return 0;
        }
        RemoveDataFromList();
        // The figure goes by a paint afresh of the pixels it had: painted
        // over in the background's colour, it would take the pixels it
        // shares with the figures it crosses. Only its box is painted, which
        // on a large drawing costs a fraction of the whole window.
        const RECT box = painted_area::Of(shown);
        if (box.left < box.right && box.top < box.bottom) {
            DspRedraw(box);
        } else {
            DspRedraw();
        }
        return 1;
    }
    element_figure::Found found;
    if (!element_figure::Find(owner, kind, shown.header.id, &found)) return 0;
    ZeroCounts();
    // The element as it was opens the step, so that nothing changes that
    // the history could not take; the element as it is now joins it.
    CUndoStep step;
    step.Add(CUndoStep::kReplaces, found.obj_kind, found.element);
    if (!step.Open()) {
        RefuseBeep();
        return 0;
    }
    element_figure::Remove(found);
    CUndoStep made = CUndoStep::Continuing();
    made.Add(CUndoStep::kMakes, found.obj_kind, found.element);
    made.Commit();
    GetDataFromList();
    DspRedraw();
    return 1;
}
