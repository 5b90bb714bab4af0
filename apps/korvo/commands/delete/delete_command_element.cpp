// Finding a figure inside an element by its owner kind and id, and taking
// it out through the element's list.
#include "delete/delete_command_element.h"

#include "CrossList/CrossList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "arcset/arcset.h"
#include "bodyset/bodyset.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "measureset/measureset.h"
#include "pillarset/pillarset.h"
#include "signset/signset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"
#include "workset/element_walk.h"

namespace element_figure {

namespace {

// Each bit is 1 << kind, with the kinds numbered 0 point, 1 line, 2 circle, 3 ellipse, 4 text as
// in DeleteFigure. Find tests the mask by that shift, so neither the numbering nor these values
// can change alone.
constexpr int kPoint = 1, kLine = 2, kCircle = 4, kEllipse = 8, kText = 16;

// The element list an owner kind names and the figure kinds a single
// delete may take out of its elements.
struct Owner {
    int obj_kind;
    int kinds;
};
// Translates the owner number a displayed figure carries into a list and a mask. Pairs such as 8
// and 40, 16 and 48, 20 and 52 lead to the same list. An unlisted number returns false with the
// row untouched, and Find then reports nothing found. A kind added here also needs its case in
// ListOf and its branches in Remove.
bool OwnerRow(int owner, Owner* row) {
    switch (owner) {
        case 1: *row = {kObjStreet, kPoint | kLine | kCircle | kText}; return true;
        case 2: *row = {kObjRebarMark, kLine | kCircle | kText}; return true;
        case 3: *row = {kObjFrame, kLine | kText}; return true;
        case 4: *row = {kObjHatch, kPoint | kLine | kCircle | kEllipse}; return true;
        case 8: case 40: *row = {kObjWall, kLine | kCircle}; return true;
        case 16: case 48: *row = {kObjPillar, kPoint | kLine | kCircle}; return true;
        case 17: *row = {kObjSign, kLine | kCircle | kText}; return true;
        case 18: *row = {kObjMeasure, kPoint | kLine | kCircle | kText}; return true;
        case 19: *row = {kObjStair, kLine | kCircle}; return true;
        case 20: case 52: *row = {kObjKutai, kLine}; return true;
        case 29: *row = {kObjSection, kLine | kText}; return true;
        case 30: *row = {kObjRebar, kPoint | kLine | kCircle}; return true;
        case 32: *row = {kObjArcObj, kLine | kCircle}; return true;
        case 128: *row = {kObjSteel, kLine | kCircle}; return true;
        default: return false;
    }
}

// The list's records and count.
struct List {
    // Held as bytes because the record types differ in size; Find steps through it with the size
    // of the kind. The memory belongs to the list class.
    char* data;
    long count;
};
// Reads the static pointer and count afresh at each call, so the result describes the list only as
// it stands now and should not be kept across a change to it.
List ListOf(int obj_kind) {
    switch (obj_kind) {
        case kObjStreet: return {reinterpret_cast<char*>(CStreetList::data), CStreetList::No};
        case kObjRebarMark: return {reinterpret_cast<char*>(CRebarMarkList::data), CRebarMarkList::No};
        case kObjFrame: return {reinterpret_cast<char*>(CSheetFrameList::data), CSheetFrameList::No};
        case kObjHatch: return {reinterpret_cast<char*>(CHatchingList::data), CHatchingList::No};
        case kObjWall: return {reinterpret_cast<char*>(CWallList::data), CWallList::No};
        case kObjPillar: return {reinterpret_cast<char*>(CPillarList::data), CPillarList::No};
        case kObjSign: return {reinterpret_cast<char*>(CSignList::data), CSignList::No};
        case kObjMeasure: return {reinterpret_cast<char*>(CMeasureList::data), CMeasureList::No};
        case kObjStair: return {reinterpret_cast<char*>(CStairList::data), CStairList::No};
        case kObjKutai: return {reinterpret_cast<char*>(CKutaiList::data), CKutaiList::No};
        case kObjSection: return {reinterpret_cast<char*>(CCrossList::data), CCrossList::No};
        case kObjRebar: return {reinterpret_cast<char*>(CRebarList::data), CRebarList::No};
        case kObjArcObj: return {reinterpret_cast<char*>(CArcObjList::data), CArcObjList::No};
        case kObjSteel: return {reinterpret_cast<char*>(CSteelList::data), CSteelList::No};
        default: return {nullptr, 0};
    }
}

// Looks for the first figure of one kind with the id among the figures an
// element walk hands over.
struct Seek {
    // The kind asked for, 0 to 4; text is 4 here whichever record type the element stores it in.
    int kind;
    int32_t id;
    // The kind actually met: 4 for an S_WORD, 5 for a TEXT. Remove needs the difference to choose
    // the record type.
    int found_kind = -1;
    // Points at the figure inside the element's own record, not at a copy; null means not found
    // yet.
    void* found = nullptr;

    template <typename R>
    void Take(R& r, int k) {
        // The first match stays, since later figures are still handed over and must not replace
        // it. Kind 5 counts as 4 in the comparison: a search for text (4) accepts a TEXT arriving
        // as 5, while a search for lines (1) passes it over.
        if (found != nullptr || kind != (k == 5 ? 4 : k)) return;
        const int32_t rid = r.header.id;
        if (rid != id) return;
        found = &r;
        found_kind = k;
    }
    // A bare position is not a figure that can be deleted, so it is passed over.
    void operator()(DPT&) {}
    void operator()(PTDT& r) { Take(r, 0); }
    void operator()(LINE& r) { Take(r, 1); }
    void operator()(CIRL& r) { Take(r, 2); }
    void operator()(DAEN& r) { Take(r, 3); }
    void operator()(S_WORD& r) { Take(r, 4); }
    void operator()(TEXT& r) { Take(r, 5); }
    void Survey(DPT&, double) {}
};

// Keeps a stored count within its array: with room for 10, a count of -1 gives 0 and 12 gives 10.
long Clamp(long n, long room) { return n < 0 ? 0 : (n > room ? room : n); }

// Taking the array by reference lets N come from its declaration, so the bound follows the
// record's layout. The elements go on by reference too, which lets Seek keep an address inside the
// record.
template <size_t N, typename R>
void Each(R (&a)[N], long count, Seek& s) {
    for (long i = 0; i < Clamp(count, static_cast<long>(N)); ++i) s(a[i]);
}

// The figures of one element that a single delete may take: the wall and
// the body without their frames, the pillar without its outline and with
// its point only while it has one; the other kinds as their walk gives them.
void SeekIn(int obj_kind, char* record, Seek& s) {
    switch (obj_kind) {
        case kObjWall: {
            WALL& w = *reinterpret_cast<WALL*>(record);
            Each(w.lines, w.line_count, s);
            Each(w.circles, w.circle_count, s);
            return;
        }
        case kObjPillar: {
            PILLAR& p = *reinterpret_cast<PILLAR*>(record);
            // Without this test an id left in an unused point could match.
            if (p.point_flag > 0) s(p.point);
            Each(p.lines, p.line_count, s);
            Each(p.circles, p.circle_count, s);
            return;
        }
        case kObjKutai: {
            KUTAI& k = *reinterpret_cast<KUTAI*>(record);
            Each(k.lines, k.line_count, s);
            return;
        }
        default:
            workset_edit::Positions(obj_kind, record, 1, s);
            return;
    }
}

}  // namespace

// Searches the elements in list order and stops at the first holding a figure of that kind and id.
// On false the output is left as it was, and DeleteFigure returns before opening an undo step. On
// true it holds pointers into the list's memory; DeleteFigure reads the element through them both
// before and after Remove.
bool Find(int owner, int kind, int32_t id, Found* found) {
    Owner row{};
    // Owner 3 allows lines and text, 2 | 16 = 18. A circle, kind 2, tests bit 4, and 18 & 4 is 0,
    // so it is refused without walking the list.
    if (!OwnerRow(owner, &row) || (row.kinds & (1 << kind)) == 0) return false;
    const List list = ListOf(row.obj_kind);
    if (list.data == nullptr) return false;
    const size_t size = WorkObjRecordSize(row.obj_kind);
    for (long i = 0; i < list.count; ++i) {
        char* record = list.data + static_cast<size_t>(i) * size;
        // A new Seek for each element, so a null result speaks for this element alone.
        Seek s{kind, id};
        SeekIn(row.obj_kind, record, s);
        if (s.found == nullptr) continue;
        *found = Found{owner, row.obj_kind, i, record, s.found_kind, s.found};
        return true;
    }
    return false;
}

namespace {

// The cast is unchecked: R must be the type that figure_kind stands for, or the bytes are read
// under the wrong layout.
template <typename R>
R Copy(const Found& f) {
    return *static_cast<R*>(f.figure);
}

}  // namespace

// Picks the list by obj_kind and the record type by figure_kind, then calls the matching Remove
// overload. Each figure is copied to a local first, so the record passed in stays the same while
// the element's own storage is edited. A combination without a branch changes nothing and is not
// reported, so the branches must agree with the masks in OwnerRow.
void Remove(const Found& f) {
    const int i = static_cast<int>(f.index);
    switch (f.obj_kind) {
        case kObjStreet: {
            CStreetList list;
            if (f.figure_kind == 0) { PTDT r = Copy<PTDT>(f); list.Remove(i, &r); }
            if (f.figure_kind == 1) { LINE r = Copy<LINE>(f); list.Remove(i, &r); }
            if (f.figure_kind == 2) { CIRL r = Copy<CIRL>(f); list.Remove(i, &r); }
            // Text here is tested as 5, the TEXT form. The click asked for kind 4, and Seek
            // recorded 5 when it met the record.
            if (f.figure_kind == 5) { TEXT r = Copy<TEXT>(f); list.Remove(i, &r); }
            return;
        }
        case kObjRebarMark: {
            CRebarMarkList list;
            if (f.figure_kind == 1) { LINE r = Copy<LINE>(f); list.Remove(i, &r); }
            if (f.figure_kind == 2) { CIRL r = Copy<CIRL>(f); list.Remove(i, &r); }
            if (f.figure_kind == 5) { TEXT r = Copy<TEXT>(f); list.Remove(i, &r); }
            return;
        }
        case kObjFrame: {
            CSheetFrameList list;
            if (f.figure_kind == 1) { LINE r = Copy<LINE>(f); list.Remove(i, &r); }
            // The sheet frame's text is an S_WORD, hence 4 and not 5; the section below does the
            // same.
            if (f.figure_kind == 4) { S_WORD r = Copy<S_WORD>(f); list.Remove(i, &r); }
            return;
        }
        case kObjHatch: {
            CHatchingList list;
            if (f.figure_kind == 0) { PTDT r = Copy<PTDT>(f); list.Remove(i, &r); }
            if (f.figure_kind == 1) { LINE r = Copy<LINE>(f); list.Remove(i, &r); }
            if (f.figure_kind == 2) { CIRL r = Copy<CIRL>(f); list.Remove(i, &r); }
            // The only ellipse branch, matching the one row in OwnerRow that carries kEllipse.
            if (f.figure_kind == 3) { DAEN r = Copy<DAEN>(f); list.Remove(i, &r); }
            return;
        }
        case kObjWall: {
            CWallList list;
            if (f.figure_kind == 1) { LINE r = Copy<LINE>(f); list.Remove(f.index, &r); }
            if (f.figure_kind == 2) { CIRL r = Copy<CIRL>(f); list.Remove(f.index, &r); }
            return;
        }
        case kObjPillar: {
            CPillarList list;
            if (f.figure_kind == 0) { PTDT r = Copy<PTDT>(f); list.Remove(f.index, &r); }
            if (f.figure_kind == 1) { LINE r = Copy<LINE>(f); list.Remove(f.index, &r); }
            if (f.figure_kind == 2) { CIRL r = Copy<CIRL>(f); list.Remove(f.index, &r); }
            return;
        }
        case kObjSign: {
            CSignList list;
            if (f.figure_kind == 1) { LINE r = Copy<LINE>(f); list.Remove(i, &r); }
            if (f.figure_kind == 2) { CIRL r = Copy<CIRL>(f); list.Remove(i, &r); }
            if (f.figure_kind == 5) { TEXT r = Copy<TEXT>(f); list.Remove(i, &r); }
            return;
        }
        case kObjMeasure: {
            CMeasureList list;
            if (f.figure_kind == 0) { PTDT r = Copy<PTDT>(f); list.Remove(i, &r); }
            if (f.figure_kind == 1) { LINE r = Copy<LINE>(f); list.Remove(i, &r); }
            if (f.figure_kind == 2) { CIRL r = Copy<CIRL>(f); list.Remove(i, &r); }
            if (f.figure_kind == 5) { TEXT r = Copy<TEXT>(f); list.Remove(i, &r); }
            return;
        }
        case kObjStair: {
            CStairList list;
            if (f.figure_kind == 1) { LINE r = Copy<LINE>(f); list.Remove(i, &r); }
            if (f.figure_kind == 2) { CIRL r = Copy<CIRL>(f); list.Remove(i, &r); }
            return;
        }
        case kObjKutai: {
            CKutaiList list;
            if (f.figure_kind == 1) { LINE r = Copy<LINE>(f); list.Remove(f.index, &r); }
            return;
        }
        case kObjSection: {
            CCrossList list;
            if (f.figure_kind == 1) { LINE r = Copy<LINE>(f); list.Remove(i, &r); }
            if (f.figure_kind == 4) { S_WORD r = Copy<S_WORD>(f); list.Remove(i, &r); }
            return;
        }
        case kObjRebar: {
            CRebarList list;
            if (f.figure_kind == 0) { PTDT r = Copy<PTDT>(f); list.Remove(i, &r); }
            if (f.figure_kind == 1) { LINE r = Copy<LINE>(f); list.Remove(i, &r); }
            if (f.figure_kind == 2) { CIRL r = Copy<CIRL>(f); list.Remove(i, &r); }
            return;
        }
        case kObjArcObj: {
            CArcObjList list;
            if (f.figure_kind == 1) { LINE r = Copy<LINE>(f); list.Remove(i, &r); }
            if (f.figure_kind == 2) { CIRL r = Copy<CIRL>(f); list.Remove(i, &r); }
            return;
        }
        case kObjSteel: {
            CSteelList list;
            if (f.figure_kind == 1) { LINE r = Copy<LINE>(f); list.Remove(f.index, &r); }
            if (f.figure_kind == 2) { CIRL r = Copy<CIRL>(f); list.Remove(f.index, &r); }
            return;
        }
        // Not reached with a result of Find, since every list named in OwnerRow has its case
        // above.
        default:
            return;
    }
}

}  // namespace element_figure
