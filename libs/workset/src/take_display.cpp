// Taking the displayed figures and texts of a window rectangle into block
// 1, converted back to base coordinates.
#include "pick_internal.h"

using namespace workset_pick;

namespace {

// The window corners in the turned frame of group g (the group's rotation
// is not undone).
bool TurnedCorners(CZemInfo& zem, int g, const DPT* p1, const DPT* p2, DPT out[2]) {
    const DPT* corners[2] = {p1, p2};
    for (int k = 0; k < 2; ++k) {
        PTDT from{};
        from.header.group = static_cast<int16_t>(g);
        from.x = corners[k]->x;
        from.y = corners[k]->y;
        PTDT to = from;
        if (zem.DspToBasPoint(0.0, &from, &to) != 1) return false;
        out[k] = DPT{to.x, to.y};
    }
    return true;
}

// Nothing held of the kinds from `first` to `last`.
void Restart(int first, int last) {
    for (int kind = first; kind <= last; ++kind) {
        CWorkList::data.pos.count[kind] = 0;
        CWorkList::data.pos.page[kind] = 0;
        CWorkList::data.pos.window[kind] = 0;
    }
}

}  // namespace

int CWorkList::GetDspFigure(DPT* p1, DPT* p2) { return TakeDisplayFigures(p1, p2, false); }
int CWorkList::GetDspFigure2(DPT* p1, DPT* p2) { return TakeDisplayFigures(p1, p2, true); }
int CWorkList::GetDspWord(DPT* p1, DPT* p2) { return TakeDisplayWords(p1, p2, false); }
int CWorkList::GetDspWord2(DPT* p1, DPT* p2) { return TakeDisplayWords(p1, p2, true); }

int CWorkList::GetDspData(DPT* p1, DPT* p2) {
    return Pick::Combine(GetDspFigure(p1, p2), GetDspWord(p1, p2));
}

int CWorkList::GetDspData2(DPT* p1, DPT* p2) {
    return Pick::Combine(GetDspFigure2(p1, p2), GetDspWord2(p1, p2));
}

int CWorkList::TakeDisplayFigures(DPT* p1, DPT* p2, bool inside) {
    if (p1 == nullptr || p2 == nullptr) return 0;
    CZemInfo zem;
    DPT q[2];
    if (!TurnedCorners(zem, CDisplayList::GetGroupNo(p1, p2), p1, p2, q)) {
        Restart(0, 3);
        return 0;
    }
    CDisplayList::TopDisplayList();
    int result = Pick::TakeDisplay<PTDT>(*this, &q[0], &q[1], inside);
    result = Pick::Combine(result, Pick::TakeDisplay<LINE>(*this, &q[0], &q[1], inside));
    result = Pick::Combine(result, Pick::TakeDisplay<CIRL>(*this, &q[0], &q[1], inside));
    return Pick::Combine(result, Pick::TakeDisplay<DAEN>(*this, &q[0], &q[1], inside));
}

int CWorkList::TakeDisplayWords(DPT* p1, DPT* p2, bool inside) {
    if (p1 == nullptr || p2 == nullptr) return 0;
    CZemInfo zem;
    // The group of the first displayed text that touches the rectangle
    // (also for the inside form), else group 0.
    int g = 0;
    CDisplayList::TopDisplayList();
    Pick::WalkDisplay<S_WORD>(*this, [&](const S_WORD& r, long) {
        const int group = r.header.group;
        DPT c[2];
        S_WORD base = r;
        if (!ToBase(zem, group, *p1, &c[0]) || !ToBase(zem, group, *p2, &c[1]) ||
            ToBase(zem, r, &base) != 1 || IsRectWord(&c[0], &c[1], &base) != 1) {
            return false;
        }
        g = group;
        return true;
    });
    DPT q[2];
    if (!TurnedCorners(zem, g, p1, p2, q)) {
        Restart(4, 4);
        return 0;
    }
    CDisplayList::TopDisplayList();
    return Pick::TakeDisplay<S_WORD>(*this, &q[0], &q[1], inside);
}
