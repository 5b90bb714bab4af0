// What the sizings of the element arrays share: the drawing's lists by
// buffer kind, the group and layer state, and working copies of records.
#pragma once

#include <algorithm>
#include <vector>

#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"
#include "work_internal.h"
#include "zeminfo/zeminfo.h"

namespace workset_internal {

// The records of the drawing's list of a buffer kind (the placed blocks
// for kind 8, their links for kind 9).
struct DrawingList {
    const char* data;
    long count;
};
DrawingList ListOf(int kind);

template <typename T>
const T& RecordOf(const DrawingList& list, long i) {
    return reinterpret_cast<const T*>(list.data)[i];
}

// A run of one list's records, for work on the lists cut into pieces on
// the pool's threads.
struct ListPiece {
    int kind;
    long first;
    long end;
};
// The drawing's lists of `kinds`, in that order, each into `lists[kind]`
// and cut into pieces of at most `size` records.
template <typename Kinds>
std::vector<ListPiece> CutListsIntoPieces(const Kinds& kinds, long size, DrawingList lists[]) {
    std::vector<ListPiece> pieces;
    for (int kind : kinds) {
        lists[kind] = ListOf(kind);
        for (long first = 0; first < lists[kind].count; first += size)
            pieces.push_back(ListPiece{kind, first, std::min(lists[kind].count, first + size)});
    }
    return pieces;
}

// The group's rotation angle (0 for a group outside the table); whether a
// group is active and a layer editable.
double GroupAngle(long g);
bool Enabled(long g, long l);

// The group and layer of a record that is tested as a whole (multi-line
// texts, bitmaps and the kinds from polylines on): its own header or
// fields. False for the other kinds.
bool OwnGroupLayer(int kind, const char* record, long* g, long* l);

// A grid's, sign's or dimension's text item as the text record it begins.
void TextAsWord(const TEXT& item, S_WORD* word);

// Per kind, the elements of the drawing that touch or cross the rectangle
// (or, `outside`, that the outside taking copies).
void CountInRect(const DPT* p1, const DPT* p2, bool outside, int32_t counts[kObjKinds]);

// A record copied with fresh copies of its attached arrays, released with
// the object or the next Make.
class ScratchCopy {
public:
    ScratchCopy() = default;
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;
    ~ScratchCopy() { Release(); }
    // false when memory ran out (nothing is then held).
    bool Make(int kind, const char* record);
    template <typename T>
    T* As() {
        return reinterpret_cast<T*>(bytes_.data());
    }

private:
    void Release();
    int kind_ = 0;
    SlotRoom room_;
    std::vector<char> bytes_;
};

}  // namespace workset_internal
