// CLeaderElementList<List, Record, Traits>: a list of leader elements, one class
// template for the drawing's labels (CLabelList) and balloons
// (CBalloonList). A leader element is a leader polyline with an arrowhead
// at its first point and a text at its end; what a kind owns besides (the
// balloon's circle) its list describes by its Traits (leader_list.h), and
// each list names the section its own follows (SeekToTop) and its append.
//
// The records live in static members, so every object of a list sees the
// one store of the process; constructing, destroying or assigning an
// object never touches it. Other libraries walk records 0 to No - 1 in
// place and may set No to 0 directly: slots at or beyond No then carry no
// meaning, so the list sizes its growth from its own capacity and never
// frees an array found there.
//
// The member definitions stand in leader_list.h; each list's source
// instantiates the template once for its own record.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "platform/types.h"
#include "records/annotation.h"

namespace leader {
template <typename Traits>
class LeaderStore;
}  // namespace leader

template <typename List, typename Record, typename Traits>
class CLeaderElementList {
public:
    CLeaderElementList() = default;
    ~CLeaderElementList() = default;
    CLeaderElementList(const CLeaderElementList&) {}
    CLeaderElementList& operator=(const CLeaderElementList&) { return *this; }

    // Releases every element's leader points and the record array. 1.
    int FreeMemory();
    // Erases element i from the drawing window, all it owns included (not
    // its filled arrowhead), and removes it; the last element takes its
    // slot. 0 for an index out of range.
    int Delete(long i);
    // Replaces the text of the first element whose text has `text`'s id;
    // the result of the indexed form, 0 when no element has that id.
    int Modify(const S_WORD* text);
    // Replaces element i's text by `text` when its text id is `id`: the
    // list's kind code and a new id (the tick count plus cutup(x of its
    // first corner + y of its third)); `text` keeps its id. Nothing is
    // drawn. 0 out of range, 1 otherwise (also when the id differs and
    // nothing changes).
    int Modify(int i, int id, const S_WORD* text);
    // 1 when a segment of element i's leader, or what the kind tests besides
    // (the balloon's circle and text), touches the rectangle c1..c2 (corners
    // in any order, grown by 0.001); a leader of fewer than two points never
    // hits, whatever else lies in it. The arrowhead is not tested. 0 out of
    // range.
    int IsRectData(long i, const DPT* c1, const DPT* c2);
    // The same test on an element given by pointer.
    int Selected(const DPT* c1, const DPT* c2, const Record* element);
    // Paints the filled arrowhead of element i (its answer is not passed
    // on); 0 out of range.
    int PrtFilledArrow(int i);
    // Paints the filled arrowhead at the leader's first point on the drawing
    // window: 0, nothing drawn, for an arrow kind other than 1, 2, 3, 5, 6
    // and 7. Kinds 1 to 3 are filled in the background colour and outlined
    // again; 5 to 7 are filled in the colour of the arrowhead's first figure
    // (its first circle, line or point; the leader's colour when it has
    // none), AgColor for the background colour. The dots of kinds 3 and 7
    // are placed in the text's group.
    int PrtFilledArrow(const Record* element);

    // Extents of the leader points, what the kind owns besides (the square
    // around the balloon's circle, whatever its angles) and the four text
    // corners (the arrowhead does not count; a leader without points starts
    // from the text's first corner): of `element`, of stored element i, of
    // the whole list. 0, with the corners untouched, for an index out of
    // range or an empty list.
    int GetOutsideRect(const Record* element, DPT* min, DPT* max);
    int GetOutsideRect(long i, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

    // The offset of the byte after the section in the drawing at `path`,
    // walked from the list's SeekToTop; 0 when not found (the section before
    // it not found, the file not opened, a tag without the section, or a
    // walk that would pass the end of the file).
    ULONGLONG SeekToEnd(const char* path);

    // The section in the layout of CZemInfo::version, at the file's
    // position. Reading replaces the list; 0, with the list and the file
    // position as they were, for a damaged section. Writing answers 0, with
    // nothing written, when an element cannot be written. A tag without the
    // section reads nothing (the list is emptied), writes nothing and
    // answers 1.
    int ReadZemformat(CFile* f);
    int WriteZemformat(CFile* f);

    static Record* data;
    static int32_t No;

protected:
    // Appends a copy of `element` with its own copy of the leader points,
    // new ids and the kind code, which are written into `element` as well.
    // 0, nothing changed, for a negative point count, points missing,
    // arrowhead counts beyond its 10 slots, or when memory cannot be had.
    int Make(Record* element);
    // The end of the section whose count is at `start` under the current
    // tag; 0 when start is 0 or the section cannot be followed to its end.
    static ULONGLONG SectionEnd(const char* path, ULONGLONG start);

private:
    // The store over the list's static members.
    static leader::LeaderStore<Traits> Store();

    static Record* block;     // the array the list made
    static long no_block;     // its capacity, in records
    static int32_t seed_sum;  // cutup(x + y) of the stored leader points
    static long seeded;       // the number of records seed_sum covers
};
