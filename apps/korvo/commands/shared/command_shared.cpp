/*
 * Gives the drawing commands their common steps: ending, shared popup items, conversion between
 * window and base points, and the guide under the cursor. Ending and guiding work on static state,
 * mainly CWorkList::data, CZemInfo::ms and CNavigate::buf_navi, so they act on whichever command
 * is current. A click passes through the snap search first and is then converted in the pen's
 * group. Guide signs are drawn by inversion, so each move takes the old ones off before it seeks
 * and marks again.
 */
#include "shared/command_shared.h"

#include <cstddef>

#include "navigate/navigate.h"

namespace command_shared {

void EndCommand(bool all_points) {
    CWorkList::data.mode = 0;
    if (all_points) {
        CZemInfo::ms = MS_LST{};
    } else {
        // Clears all that lies before pt and then pt[0] and pt[1]; the count of bytes relies on pt
        // following the other cleared fields in MS_LST.
        std::memset(&CZemInfo::ms, 0, offsetof(MS_LST, pt) + 2 * sizeof(DPT));
    }
    CZemInfo::f_dsp.repainted = 1;
}

int CommonPopupItem(unsigned id, unsigned pen_item, bool busy, const std::function<void(int id)>& start) {
    // With pen_item 100, ids 100 to 103 pass and 99 or 104 return 0, leaving the id to the caller.
    if (id < pen_item || id > pen_item + 3) return 0;
    CZemInfo zem;
    switch (id - pen_item) {
        case 0:
        case 1:
            // A refused item still returns 1, since it was recognised; so does one with an empty
            // start, which does nothing.
            if (busy) {
                RefuseBeep();
            } else if (start) {
                start(id == pen_item ? 310 : 307);
            }
            return 1;
        case 2: zem.SetTouchLayerFlag(); return 1;
        default: zem.SetTouchAttrFlag(); return 1;
    }
}

const GROUP_REC* GroupRecord(int group) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || group < 0 || group >= t->head.groups) return nullptr;
    return &t->group[group];
}

double GroupAngle(int group) {
    const GROUP_REC* r = GroupRecord(group);
    return r != nullptr ? r->angle : 0;
}

DPT ToBase(double x, double y, int group, bool unturned) {
    CZemInfo zem;
    PTDT from{};
    // The header holds the group in 16 bits, so group must fit int16_t.
    from.header.group = static_cast<int16_t>(group);
    from.x = x;
    from.y = y;
    PTDT to = from;
    if (unturned) {
        zem.DspToBasPoint(0.0, &from, &to);
    } else {
        zem.DspToBasPoint(&from, &to);
    }
    return DPT{to.x, to.y};
}

DPT ToWindow(const DPT& base, int group, bool unturned) {
    CZemInfo zem;
    PTDT from{};
    from.header.group = static_cast<int16_t>(group);
    from.x = base.x;
    from.y = base.y;
    PTDT to = from;
    if (unturned) {
        zem.BasToDspPoint(0.0, &from, &to);
    } else {
        zem.BasToDspPoint(&from, &to);
    }
    return DPT{to.x, to.y};
}

DPT ClickPoint(CWorkList& module, int x, int y) {
    DPT p{static_cast<double>(x), static_cast<double>(y)};
    DPT snapped = p;
    // -1 means no snap point, and the raw click is kept.
    if (module.Snap(POINT{x, y}, &snapped) != -1) p = snapped;
    return ToBase(p.x, p.y, CPenSpec::hfig.group);
}

LINE ToWindow(const LINE& base) {
    CZemInfo zem;
    // Starting from a copy gives the result the record's header as well as its coordinates.
    LINE shown = base;
    zem.BasToDspLine(&base, &shown);
    return shown;
}
CIRL ToWindow(const CIRL& base) {
    CZemInfo zem;
    CIRL shown = base;
    zem.BasToDspCircle(&base, &shown);
    return shown;
}
LINE ToBase(const LINE& shown) {
    CZemInfo zem;
    LINE base = shown;
    zem.DspToBasLine(&shown, &base);
    return base;
}
CIRL ToBase(const CIRL& shown) {
    CZemInfo zem;
    CIRL base = shown;
    zem.DspToBasCircle(&shown, &base);
    return base;
}
DAEN ToWindow(const DAEN& base) {
    CZemInfo zem;
    DAEN shown = base;
    zem.BasToDspEllipse(&base, &shown);
    return shown;
}
DAEN ToBase(const DAEN& shown) {
    CZemInfo zem;
    DAEN base = shown;
    zem.DspToBasEllipse(&shown, &base);
    return base;
}

DPT StartOf(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT EndOf(const LINE& l) { return DPT{l.x2, l.y2}; }
void SetStart(LINE* l, const DPT& p) {
    l->x1 = p.x;
    l->y1 = p.y;
}
void SetEnd(LINE* l, const DPT& p) {
    l->x2 = p.x;
    l->y2 = p.y;
}
// The angle is in radians: from (1, 2), length 10 and angle pi/2 give about (1, 12).
DPT Along(const DPT& from, double length, double angle) {
    return DPT{from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}

double PayloadValue(const DDE_BUF& record, int k) {
    double v = 0;
    // Copied bytewise, so the payload needs no alignment for double; k = 1 reads bytes 8 to 15,
    // and k must stay inside the payload.
    std::memcpy(&v, record.payload + k * sizeof(double), sizeof v);
    return v;
}

bool SeekSign(CDC* dc, int x, int y, bool point_taken) {
    MSG_NAVI navi{};
    navi.x = x;
    navi.y = y;
    if (CNavigate::Seek(&navi) == 1) {
        CNavigate::PrtMessage(&navi);
        CNavigate::PrtSign(dc);
        return true;
    }
    if (!point_taken) CNavigate::UnPrtMessage();
    CNavigate::buf_navi = MSG_NAVI{};
    // The square of a point no longer found.
    CNavigate::PrtSign(dc);
    return false;
}

// The guide knows which of its signs are on the screen (a repaint forgets
// them): taking them off inverts only those, however the screen is counted.
bool NavigationSigns(int x, int y, bool cross, bool point_taken) {
    CClientDC dc(DrawingWindow());
    dc.SetROP2(R2_NOT);
    // Needs the inverting mode set just before: drawing a sign a second time restores the pixels
    // under it.
    CNavigate::TakeSignsOff(&dc);
    const bool found = SeekSign(&dc, x, y, point_taken);
    if (cross) CNavigate::PrtSign(&dc, POINT{x, y});
    return found;
}

void TakeSignsOff(bool) {
    CClientDC dc(DrawingWindow());
    dc.SetROP2(R2_NOT);
    CNavigate::TakeSignsOff(&dc);
    CNavigate::buf_navi = MSG_NAVI{};
}

}  // namespace command_shared

void RemoveNavigationSigns() { command_shared::TakeSignsOff(true); }

void NavigationStep(int x, int y) {
    const POS kept = CWorkList::data.pos;
    // The position is emptied only for the search and put back at the end; an early return in
    // between would lose it.
    CWorkList::data.pos = POS{};
    {
        CClientDC dc(command_shared::DrawingWindow());
        dc.SetROP2(R2_NOT);
        CNavigate::TakeSignsOff(&dc);
        // In state 1 a point counts as taken, so the guide's message stays even when nothing is
        // found here.
        command_shared::SeekSign(&dc, x, y, CZemInfo::ms.state == 1);
        CNavigate::PrtSign(&dc, POINT{x, y});
    }
    CWorkList::data.pos = kept;
}
