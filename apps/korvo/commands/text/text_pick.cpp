/*
 * Finds which displayed text lies under the cursor and reaches the record that owns it. A pick
 * walks the display list in window pixels and tests layer, owner and box before the costlier hit
 * test; the hover then keeps the hit, turned back to base millimetres, in record 0 of the shared
 * work buffer. For a text of an element, the owner code selects both the list and the work buffer
 * slot, so the functions that switch on it must agree. A held slot points into a live list and is
 * let go by clearing, not by freeing.
 */
#include "text/text_pick.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CrossList/CrossList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "balloonset/balloonset.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "gridset/gridset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "records/text_item.h"
#include "shared/command_shared.h"
#include "shared/element_list_walk.h"
#include "signset/signset.h"
#include "text/shown_texts.h"
#include "workset/element_walk.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace text_pick {

namespace {

// The texts of one element record, in the order its list keeps them; the
// other positions are passed over.
struct IdSeeker {
    int32_t id;
    bool found = false;
    void operator()(DPT&) {}
    void operator()(PTDT&) {}
    void operator()(LINE&) {}
    void operator()(CIRL&) {}
    void operator()(DAEN&) {}
    void operator()(S_WORD& t) { Seen(t.header.id); }
    void operator()(TEXT& t) { Seen(t.header.id); }
    void Survey(DPT&, double) {}
    // A match stays set whatever texts follow it, so the walk over a record need not stop at the
    // hit.
    void Seen(int32_t text_id) {
        if (text_id == id) found = true;
    }
};

// Walks the list from its start and returns the first record that has the id. The pointer leads
// into the list's own array, so it holds only while that array stays where it is. A fresh seeker
// per record keeps one record's result out of the next.
template <typename List>
void* ElementHolding(int kind, int32_t id) {
    for (long i = 0; i < element_list_walk::CountOf<List>(); ++i) {
        IdSeeker seeker{id};
        char* record = reinterpret_cast<char*>(&List::data[i]);
        workset_edit::Positions(kind, record, 1, seeker);
        if (seeker.found) return record;
    }
    return nullptr;
}

// The first 140 bytes of a text figure as the item the TEXT lists keep,
// its text ended inside the item.
TEXT AsItem(const S_WORD& text) {
    // The copy relies on a TEXT having the layout of the front of an S_WORD. A text of 25 bytes
    // keeps its first 19; the zero stops string functions from running on past the item.
    TEXT item;
    std::memcpy(&item, &text, sizeof item);
    item.text[kTextItemBytes - 1] = '\0';
    return item;
}

// False when the cursor lies farther than `margin` from the text's box:
// such a text cannot be hit, and the hit test is spared.
bool NearBox(POINT at, const S_WORD& t, double margin) {
    // A turned text may have any corner outermost, so the extremes are taken over all four. With
    // corner x from 100 to 180 and a margin of 8, a cursor x from 92 to 188 passes.
    const double xs[4] = {t.c1.x, t.c2.x, t.c3.x, t.c4.x};
    const double ys[4] = {t.c1.y, t.c2.y, t.c3.y, t.c4.y};
    return *std::min_element(xs, xs + 4) - margin <= at.x && at.x <= *std::max_element(xs, xs + 4) + margin &&
           *std::min_element(ys, ys + 4) - margin <= at.y && at.y <= *std::max_element(ys, ys + 4) + margin;
}

}  // namespace

bool PickableOwner(int owner) { return owner == 0 || ElementKindOf(owner) >= 0; }

int ElementKindOf(int owner) {
    switch (owner) {
        case kOwnerGrid: return kObjStreet;
        case kOwnerRebarMark: return kObjRebarMark;
        case kOwnerPaperFrame: return kObjFrame;
        case kOwnerSign: return kObjSign;
        case kOwnerMeasure: return kObjMeasure;
        case kOwnerLabel: return kObjLabel;
        case kOwnerBalloon: return kObjBalloon;
        case kOwnerSurvey: return kObjSurvey;
        case kOwnerSection: return kObjSection;
        case kOwnerRebarDim: return kObjRebarDim;
        default: return -1;
    }
}

// The owners named here must be those to which ModifyOwnerText gives the short item; a larger room
// for one of them would let in text that is then cut.
int TextRoomOf(int owner) {
    switch (owner) {
        case kOwnerGrid:
        case kOwnerRebarMark:
        case kOwnerSign:
        case kOwnerMeasure:
        case kOwnerRebarDim: return kTextItemBytes - 1;
        default: return kTextBytes - 1;
    }
}

int LayerState(int layer) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->layer == nullptr || layer < 0 || layer >= t->head.layers) return -1;
    return t->layer[layer].state;
}

// A missing group counts as state 0, so a click refuses its texts. Flags of 0x31 give state 1.
int GroupState(int group) {
    const GROUP_REC* g = command_shared::GroupRecord(group);
    return g == nullptr ? 0 : (g->flags & 0x0f);
}

// On false *scale keeps its old value, so the result must be tested before dividing by it.
bool GroupScale(int group, double* scale) {
    const GROUP_REC* g = command_shared::GroupRecord(group);
    if (g == nullptr) return false;
    const double s = g->scale_x;
    if (s == 0 || !std::isfinite(s)) return false;
    *scale = s;
    return true;
}

bool PickableAt(POINT at, const S_WORD& shown, bool click) {
    const int layer = shown.header.layer;
    const int owner = shown.header.kind;
    if (!shown_texts::LayerEditable(layer) || !PickableOwner(owner)) return false;
    if (click && GroupState(shown.header.group) == 0) return false;
    CZemInfo zem;
    // The box test first: the hit test itself runs on few texts per move.
    if (!NearBox(at, shown, zem.aperture + 3.0)) return false;
    return zem.IsWord(at, &shown) != 0;
}

bool HoldOwner(int owner, int32_t id) {
    const int kind = ElementKindOf(owner);
    void* element = nullptr;
    switch (owner) {
        case kOwnerGrid: element = ElementHolding<CStreetList>(kind, id); break;
        case kOwnerRebarMark: element = ElementHolding<CRebarMarkList>(kind, id); break;
        case kOwnerPaperFrame: element = ElementHolding<CSheetFrameList>(kind, id); break;
        case kOwnerSign: element = ElementHolding<CSignList>(kind, id); break;
        case kOwnerMeasure: element = ElementHolding<CMeasureList>(kind, id); break;
        case kOwnerLabel: element = ElementHolding<CLabelList>(kind, id); break;
        case kOwnerBalloon: element = ElementHolding<CBalloonList>(kind, id); break;
        case kOwnerSurvey: element = ElementHolding<CSurveyPtList>(kind, id); break;
        case kOwnerSection: element = ElementHolding<CCrossList>(kind, id); break;
        case kOwnerRebarDim: element = ElementHolding<CRebarDimList>(kind, id); break;
        default: break;
    }
    // An owner without a case ends here too, which keeps its kind of -1 from being used as an
    // index below.
    if (element == nullptr) return false;
    CWorkList::obj.num[kind] = 1;
    CWorkList::obj.blk1[kind] = element;
    return true;
}

void DropOwnerSlots() {
    for (int kind = 0; kind < kObjKinds; ++kind) {
        CWorkList::obj.num[kind] = 0;
        CWorkList::obj.blk1[kind] = nullptr;
        CWorkList::obj.blk2[kind] = nullptr;
    }
}

int ModifyOwnerText(int owner, const S_WORD& text) {
    // The lists get pointers to local copies, so the caller's text stays as it was. A single text,
    // owner 0, is not changed here and gives 0.
    S_WORD w = text;
    TEXT item = AsItem(text);
    switch (owner) {
        case kOwnerGrid: return CStreetList().Modify(&item);
        case kOwnerRebarMark: return CRebarMarkList().Modify(&item);
        case kOwnerPaperFrame: return CSheetFrameList().Modify(&w);
        case kOwnerSign: return CSignList().Modify(&item);
        case kOwnerMeasure: return CMeasureList().Modify(&item);
        case kOwnerLabel: return CLabelList().Modify(&w);
        case kOwnerBalloon: return CBalloonList().Modify(&w);
        case kOwnerSurvey: return CSurveyPtList().Modify(&w);
        case kOwnerSection: return CCrossList().Modify(&w);
        case kOwnerRebarDim: return CRebarDimList().Modify(&item);
        default: return 0;
    }
}

void RebuildBox(S_WORD* text) {
    // The zero goes in before measuring, as the two functions below read up to it.
    text->text[kTextBytes - 1] = '\0';
    const auto* bytes = reinterpret_cast<const unsigned char*>(text->text);
    const double n = str_length(bytes);
    const double cells = str_blkno(bytes);
    const DPT p1 = text->c1;
    const double h = text->height;
    const double w = text->width;
    const double s = text->spacing;
    DPT p2, p3, p4;
    if ((text->header.flags & kTextVertical) == 0) {
        // Corner 1 is the top left and y grows upwards. With 3 characters in 3 cells, width 5,
        // spacing 1 and height 4, l is 3 × 5 + 2 × 1 = 17; from (10, 20) the corners are (27, 20),
        // (27, 16) and (10, 16).
        const double l = cells * w + (n - 1) * s;
        p2 = DPT{p1.x + l, p1.y};
        p3 = DPT{p1.x + l, p1.y - h};
        p4 = DPT{p1.x, p1.y - h};
    } else {
        const double l = cells * h + (n - 1) * s;
        // Written downwards, corner 1 is the top right and the column extends to its left. The
        // sizes above give l = 3 × 4 + 2 = 14 and the corners (10, 6), (5, 6) and (5, 20).
        p2 = DPT{p1.x, p1.y - l};
        p3 = DPT{p1.x - w, p1.y - l};
        p4 = DPT{p1.x - w, p1.y};
    }
    const double angle = text->angle;
    text->c2 = PtRotate(angle, &p1, &p2);
    text->c3 = PtRotate(angle, &p1, &p3);
    text->c4 = PtRotate(angle, &p1, &p4);
}

S_WORD ShownText(const S_WORD& base) {
    S_WORD shown = base;
    CZemInfo().BasToDspWord(&base, &shown);
    return shown;
}

void ZeroWork(bool pages) {
    WRK_LST& d = CWorkList::data;
    std::memset(&d.pos, 0, sizeof d.pos);
    if (!pages) return;
    std::memset(d.ptdt, 0, sizeof d.ptdt);
    std::memset(d.line, 0, sizeof d.line);
    std::memset(d.cirl, 0, sizeof d.cirl);
    std::memset(d.daen, 0, sizeof d.daen);
    std::memset(d.word, 0, sizeof d.word);
}

// The display list is in window pixels, as is the cursor, so the texts are compared unconverted
// and *out is in pixels too.
bool FirstTextAt(POINT at, bool click, const std::function<int()>& next, S_WORD* out) {
    constexpr int kTexts = 4;
    return shown_texts::FirstShown(
        CDisplayList::data.count[kTexts], CDisplayList::data.word, next,
        [&](const S_WORD& r) { return PickableAt(at, r, click); }, out);
}

void TakeHoverMarkOff() {
    CClientDC dc(command_shared::DrawingWindow());
    const S_WORD was = ShownText(CWorkList::data.word[0]);
    CDraw(&dc).MarkWord(2, &was);
}

void Hover(POINT at, const std::function<int()>& next) {
    // Must come before the buffer is emptied: record 0 is what tells where the old mark was drawn.
    TakeHoverMarkOff();
    ZeroWork(true);
    S_WORD hit;
    if (!FirstTextAt(at, false, next, &hit)) return;
    // Kept in base millimetres, so that taking the mark off can work out its pixels again from the
    // view of that moment. Without a hit record 0 stays zeroed.
    CZemInfo().DspToBasWord(&hit, &CWorkList::data.word[0]);
    CClientDC dc(command_shared::DrawingWindow());
    CDraw(&dc).MarkWord(1, &hit);
}

// Works on its own copy, so the stored colour is not changed by drawing.
S_WORD Visible(S_WORD text) {
    if (static_cast<COLORREF>(text.header.colour) == CDraw::BkColor) {
        text.header.colour = static_cast<int32_t>(CDraw::AgColor);
    }
    return text;
}

}  // namespace text_pick
