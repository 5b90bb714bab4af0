// The layer edit's operations on the element lists (every list but the
// single figures): each member walks its list's records where they lie
// and changes the fields its run owns (see layer_list_edit_walk.h).
#include "layer/layer_list_edit.h"

#include <cstring>

#include "layer/layer_list_edit_changes.h"
#include "layer/layer_list_edit_walk.h"

namespace {

using namespace layer_walk;

// Whether a deciding figure of a record lies on layer `a`.
struct Decide {
    int a;
    // Goes from false to true and is not reset by any member, so every record needs a Decide of
    // its own.
    bool hit = false;
    // Fields handed over without kDecides pass by unseen: a pillar whose outline alone lies on A
    // gives no hit, while one of its lines on A does.
    void Figure(H_FIG& h, unsigned runs, Form) { hit = hit || ((runs & kDecides) != 0 && h.layer == a); }
    void Text(H_WRD& h, unsigned runs) { hit = hit || ((runs & kDecides) != 0 && h.layer == a); }
    // Walk stores the answer back into the record, so a test must return the layer it was given.
    // No own layer or setting carries kDecides, so neither can cause a hit.
    int16_t Own(int16_t layer, unsigned) const { return layer; }
    int32_t Setting(int32_t layer, unsigned) const { return layer; }
};

// A count the list's own Delete can trust: the grids' count is cut to
// their fixed slots, since the list moves its record at the count's last
// slot into the freed one.
template <typename List>
void KeepCountWithinSlots() {}
template <>
void KeepCountWithinSlots<CStreetList>() {
    // The stored count itself is cut, not just the loop's bound. RecordsOf already answers at most
    // kStreetCapacity, so with a count of capacity + 3 a successful Delete would leave that answer
    // unchanged, and DeleteOn would take it for a refusal and skip the slot just refilled. A
    // negative count is left alone, as RecordsOf reads it as none.
    if (CStreetList::No > kStreetCapacity) CStreetList::No = kStreetCapacity;
}

// Deletes every record with a deciding figure on A; the list's Delete
// moves its last record into the slot, which is therefore tested again.
template <typename List>
int DeleteOn(int a) {
    // Must come before the first Delete, which works from the stored count.
    KeepCountWithinSlots<List>();
    // Needed only to call Delete; the records and their count are static members of the list
    // class.
    List list;
    long i = 0;
    // The count is read anew on each pass because a Delete shortens the list. Each pass either
    // raises i or lowers the count, so the loop ends.
    while (i < RecordsOf<List>()) {
        Decide decide{a};
        Walk(List::data[i], decide);
        if (!decide.hit) {
            ++i;
            continue;
        }
        // Example with records 0 to 3, where 1 and 3 lie on A: deleting slot 1 brings record 3
        // into it and leaves three records; slot 1 is tested again and deleted, which brings in
        // record 2; that one stays, and the loop ends at i = 2 with records 0 and 2. The order of
        // the surviving records is not kept in general.
        const long before = RecordsOf<List>();
        list.Delete(i);
        // A Delete that refused leaves the record: go on past it.
        if (RecordsOf<List>() >= before) ++i;
    }
    // The answer is 1 even when the list was empty, nothing lay on A or a Delete refused.
    return 1;
}

// The visitor is taken by value because WalkList wants a modifiable reference, to which a
// temporary such as Move{a, b} could not bind.
template <typename List, typename V>
int WalkOn(V visitor) {
    WalkList<List>(visitor);
    return 1;
}

// The insert link of placed object i, found as the object list finds it:
// the first link whose head equals the object's, else the first with its
// object number, else the link at its own index; -1 when there is none.
long LinkOf(const OBJ_PARAM& head, long i) {
    // The links are counted by the object count, and a null link array counts as none, which makes
    // the answer -1.
    const long links = Held(CObjectList::insert, CObjectList::No);
    for (long k = 0; k < links; ++k) {
        // Compares every byte of the head, the placement layer included, so the caller must pass a
        // head that has not been changed yet.
        if (std::memcmp(&CObjectList::insert[k].head, &head, sizeof head) == 0) return k;
    }
    for (long k = 0; k < links; ++k) {
        // Reached only when no link matches in full. With links numbered 5, 7, 7 and an object at
        // index 2 numbered 7, the answer is 1, the first match, not 2.
        if (CObjectList::insert[k].head.obj_no == head.obj_no) return k;
    }
    return i < links ? i : -1;
}

}  // namespace

// The move of placed objects also reaches their insert links.
int CLayerListEdit::MoveLayerObject() {
    Move move{a, b};
    const long n = RecordsOf<CObjectList>();
    for (long i = 0; i < n; ++i) {
        OBJECT& object = CObjectList::data[i];
        // The link must be found before the object is walked. With A = 3 and B = 8 the walk turns
        // the head's layer from 3 to 8 while the link still holds 3, so the full match would fail
        // and the search would fall back to the number. Of two objects on A with equal heads, the
        // second finds the next equal link, since the first link has moved to B by then.
        const long link = LinkOf(object.head, i);
        Walk(object, move);
        // Done whether or not the object itself had anything on A: a nested placement in the link
        // may lie there on its own.
        if (link >= 0) Walk(CObjectList::insert[link], move);
    }
    return 1;
}

// The grid's own layer in its parameters does not decide; a single point, line, circle or text on
// A removes the whole grid.
int CLayerListEdit::DeleteLayerStreet() { return DeleteOn<CStreetList>(a); }
int CLayerListEdit::DeleteLayerPillar() { return DeleteOn<CPillarList>(a); }
int CLayerListEdit::DeleteLayerWall() { return DeleteOn<CWallList>(a); }
int CLayerListEdit::DeleteLayerOpenwall() { return DeleteOn<COpenwallList>(a); }
int CLayerListEdit::DeleteLayerSteel() { return DeleteOn<CSteelList>(a); }
int CLayerListEdit::DeleteLayerArcObj() { return DeleteOn<CArcObjList>(a); }
int CLayerListEdit::DeleteLayerSign() { return DeleteOn<CSignList>(a); }
// The pattern's figures decide here; a hatching with only its boundary on A stays.
int CLayerListEdit::DeleteLayerHatching() { return DeleteOn<CHatchingList>(a); }
// One figure on A, even in a nested label's arrow or a hatching's boundary, removes the whole
// placed object. Its placement layer does not decide.
int CLayerListEdit::DeleteLayerObject() { return DeleteOn<CObjectList>(a); }
int CLayerListEdit::DeleteLayerStair() { return DeleteOn<CStairList>(a); }
int CLayerListEdit::DeleteLayerKutai() { return DeleteOn<CKutaiList>(a); }
int CLayerListEdit::DeleteLayerMtext() { return DeleteOn<CMtextList>(a); }
int CLayerListEdit::DeleteLayerMeasure() { return DeleteOn<CMeasureList>(a); }
int CLayerListEdit::DeleteLayerBitmap() { return DeleteOn<CBitmapList>(a); }
int CLayerListEdit::DeleteLayerSpline() { return DeleteOn<CSplineList>(a); }
int CLayerListEdit::DeleteLayerPoly() { return DeleteOn<CPolyList>(a); }
// The arrow's figures decide; a label whose text alone lies on A stays. The balloon below follows
// the same rule.
int CLayerListEdit::DeleteLayerLabel() { return DeleteOn<CLabelList>(a); }
int CLayerListEdit::DeleteLayerBalloon() { return DeleteOn<CBalloonList>(a); }
int CLayerListEdit::DeleteLayerIsoLine() { return DeleteOn<CIsoLineList>(a); }
int CLayerListEdit::DeleteLayerSurveyPt() { return DeleteOn<CSurveyPtList>(a); }
// Figures of a profile block not in use are not walked and so cannot remove the section.
int CLayerListEdit::DeleteLayerCross() { return DeleteOn<CCrossList>(a); }
// The frame's layer setting does not decide, although the exchange, the move and the attribute
// change do alter it.
int CLayerListEdit::DeleteLayerSheetFrame() { return DeleteOn<CSheetFrameList>(a); }
// The hooks' lines and circles do not decide, nor does the bar's own layer.
int CLayerListEdit::DeleteLayerRebar() { return DeleteOn<CRebarList>(a); }
int CLayerListEdit::DeleteLayerRebarDim() { return DeleteOn<CRebarDimList>(a); }
int CLayerListEdit::DeleteLayerRebarMark() { return DeleteOn<CRebarMarkList>(a); }
int CLayerListEdit::DeleteLayerClosoid() { return DeleteOn<CClosoidList>(a); }
int CLayerListEdit::DeleteLayerRoute() { return DeleteOn<CRouteList>(a); }

// Attributes refers to this object rather than copying it, which holds because the walk ends
// before the call returns. The elements' own layers are handed back unchanged, so they can stay on
// A after their figures went to T.
int CLayerListEdit::ChangeLayerAttrStreet() { return WalkOn<CStreetList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrPillar() { return WalkOn<CPillarList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrWall() { return WalkOn<CWallList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrOpenwall() { return WalkOn<COpenwallList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrSteel() { return WalkOn<CSteelList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrArcObj() { return WalkOn<CArcObjList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrSign() { return WalkOn<CSignList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrHatching() { return WalkOn<CHatchingList>(Attributes{*this}); }
// Points inside a placed object can take the line width too, unlike points elsewhere. The
// placement layer and the insert link keep their values.
int CLayerListEdit::ChangeLayerAttrObject() { return WalkOn<CObjectList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrStair() { return WalkOn<CStairList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrKutai() { return WalkOn<CKutaiList>(Attributes{*this}); }
// A multi-line text is handed over as a text, so it can take layer and colour but no line kind or
// width.
int CLayerListEdit::ChangeLayerAttrMtext() { return WalkOn<CMtextList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrMeasure() { return WalkOn<CMeasureList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrBitmap() { return WalkOn<CBitmapList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrSpline() { return WalkOn<CSplineList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrPoly() { return WalkOn<CPolyList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrLabel() { return WalkOn<CLabelList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrBalloon() { return WalkOn<CBalloonList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrIsoLine() { return WalkOn<CIsoLineList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrSurveyPt() { return WalkOn<CSurveyPtList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrCross() { return WalkOn<CCrossList>(Attributes{*this}); }
// The layer setting on A follows the target only when the layer is among the chosen attributes.
int CLayerListEdit::ChangeLayerAttrSheetFrame() { return WalkOn<CSheetFrameList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrRebar() { return WalkOn<CRebarList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrRebarDim() { return WalkOn<CRebarDimList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrRebarMark() { return WalkOn<CRebarMarkList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrClosoid() { return WalkOn<CClosoidList>(Attributes{*this}); }
int CLayerListEdit::ChangeLayerAttrRoute() { return WalkOn<CRouteList>(Attributes{*this}); }

// Both directions go in one pass: with A = 2 and B = 5, a figure on 2 gets 5, one on 5 gets 2 and
// one on 7 stays. Two moves in turn would merge the layers instead. Elements' own layers lack
// kWalked and are not swapped.
int CLayerListEdit::ExchangeLayerStreet() { return WalkOn<CStreetList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerPillar() { return WalkOn<CPillarList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerWall() { return WalkOn<CWallList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerOpenwall() { return WalkOn<COpenwallList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerSteel() { return WalkOn<CSteelList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerArcObj() { return WalkOn<CArcObjList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerSign() { return WalkOn<CSignList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerHatching() { return WalkOn<CHatchingList>(Exchange{a, b}); }
// Swaps the object's figures but not its placement layer, and does not reach its insert link.
int CLayerListEdit::ExchangeLayerObject() { return WalkOn<CObjectList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerStair() { return WalkOn<CStairList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerKutai() { return WalkOn<CKutaiList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerMtext() { return WalkOn<CMtextList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerMeasure() { return WalkOn<CMeasureList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerBitmap() { return WalkOn<CBitmapList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerSpline() { return WalkOn<CSplineList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerPoly() { return WalkOn<CPolyList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerLabel() { return WalkOn<CLabelList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerBalloon() { return WalkOn<CBalloonList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerIsoLine() { return WalkOn<CIsoLineList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerSurveyPt() { return WalkOn<CSurveyPtList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerCross() { return WalkOn<CCrossList>(Exchange{a, b}); }
// The frame's setting carries kWalked, so it is swapped along with the lines and texts.
int CLayerListEdit::ExchangeLayerSheetFrame() { return WalkOn<CSheetFrameList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerRebar() { return WalkOn<CRebarList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerRebarDim() { return WalkOn<CRebarDimList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerRebarMark() { return WalkOn<CRebarMarkList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerClosoid() { return WalkOn<CClosoidList>(Exchange{a, b}); }
int CLayerListEdit::ExchangeLayerRoute() { return WalkOn<CRouteList>(Exchange{a, b}); }

// The grid's own layer belongs to the renumbering alone, so it stays on A even here.
int CLayerListEdit::MoveLayerStreet() { return WalkOn<CStreetList>(Move{a, b}); }
// Unlike the exchange, the move also takes the pillar's own layer, which carries kMoved; walls,
// steel and bars are treated alike.
int CLayerListEdit::MoveLayerPillar() { return WalkOn<CPillarList>(Move{a, b}); }
int CLayerListEdit::MoveLayerWall() { return WalkOn<CWallList>(Move{a, b}); }
int CLayerListEdit::MoveLayerOpenwall() { return WalkOn<COpenwallList>(Move{a, b}); }
int CLayerListEdit::MoveLayerSteel() { return WalkOn<CSteelList>(Move{a, b}); }
int CLayerListEdit::MoveLayerArcObj() { return WalkOn<CArcObjList>(Move{a, b}); }
int CLayerListEdit::MoveLayerSign() { return WalkOn<CSignList>(Move{a, b}); }
int CLayerListEdit::MoveLayerHatching() { return WalkOn<CHatchingList>(Move{a, b}); }
int CLayerListEdit::MoveLayerStair() { return WalkOn<CStairList>(Move{a, b}); }
// The figures move, those of the sub-blocks included, but the body's head layer is left to the
// renumbering.
int CLayerListEdit::MoveLayerKutai() { return WalkOn<CKutaiList>(Move{a, b}); }
int CLayerListEdit::MoveLayerMtext() { return WalkOn<CMtextList>(Move{a, b}); }
int CLayerListEdit::MoveLayerMeasure() { return WalkOn<CMeasureList>(Move{a, b}); }
int CLayerListEdit::MoveLayerBitmap() { return WalkOn<CBitmapList>(Move{a, b}); }
int CLayerListEdit::MoveLayerSpline() { return WalkOn<CSplineList>(Move{a, b}); }
int CLayerListEdit::MoveLayerPoly() { return WalkOn<CPolyList>(Move{a, b}); }
int CLayerListEdit::MoveLayerLabel() { return WalkOn<CLabelList>(Move{a, b}); }
int CLayerListEdit::MoveLayerBalloon() { return WalkOn<CBalloonList>(Move{a, b}); }
int CLayerListEdit::MoveLayerIsoLine() { return WalkOn<CIsoLineList>(Move{a, b}); }
int CLayerListEdit::MoveLayerSurveyPt() { return WalkOn<CSurveyPtList>(Move{a, b}); }
// The pen settings of all slots move, even of blocks not in use, whose figures stay as they are.
int CLayerListEdit::MoveLayerCross() { return WalkOn<CCrossList>(Move{a, b}); }
int CLayerListEdit::MoveLayerSheetFrame() { return WalkOn<CSheetFrameList>(Move{a, b}); }
int CLayerListEdit::MoveLayerRebar() { return WalkOn<CRebarList>(Move{a, b}); }
int CLayerListEdit::MoveLayerRebarDim() { return WalkOn<CRebarDimList>(Move{a, b}); }
int CLayerListEdit::MoveLayerRebarMark() { return WalkOn<CRebarMarkList>(Move{a, b}); }
int CLayerListEdit::MoveLayerClosoid() { return WalkOn<CClosoidList>(Move{a, b}); }
int CLayerListEdit::MoveLayerRoute() { return WalkOn<CRouteList>(Move{a, b}); }
