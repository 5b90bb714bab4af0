// CLabelList: the drawing's labels. A label is a leader polyline from a
// point of the drawing towards a text, with an arrowhead at the leader's
// first point and the text at its end. Every label owns its leader points.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing, destroying or assigning an
// object never touches it. Other libraries walk records 0 to No - 1 in
// place and may set No to 0 directly: slots at or beyond No then carry no
// meaning, so the list sizes its growth from its own capacity and never
// frees an array found there.
//
// Ids: MakeLabel numbers the leader (its header), the text, then the used
// arrowhead points, lines and circles with consecutive ids from the tick
// count plus cutup(x + y) of every leader point stored, and marks them with
// the kind code 25. Reading renews every id the same way.
//
// File sections: 4.0 and 5.0 drawings hold an int32 count and then per
// label its header (4.0: H_FIG40), the leader point count, the points
// (4.0: relative to the sheet centre), the flag byte, the text (4.0: the
// 520-byte form) and the arrowhead (4.0: its first 72 bytes and the 4.0
// figure forms of its slots). Readers check every count against the bytes
// that remain and the arrowhead's slots, and take the whole section apart
// before the list changes, so a damaged section is refused and the list
// stays as it was; the writers check the whole list before writing a byte.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "platform/types.h"
#include "records/annotation.h"

class CLabelList {
public:
    static constexpr uint8_t kKindCode = 25;

    CLabelList() = default;
    ~CLabelList() = default;
    CLabelList(const CLabelList&) {}
    CLabelList& operator=(const CLabelList&) { return *this; }

    // Releases every label's leader points and the record array. 1.
    int FreeMemory();
    // Appends a copy of `label` with its own copy of the leader points, new
    // ids and the kind code, which are written into `label` as well. 0,
    // nothing changed, for a negative point count, points missing, arrowhead
    // counts beyond its 10 slots, or when memory cannot be had.
    int MakeLabel(LABEL* label);
    // Erases label i from the drawing window (not its filled arrowhead) and
    // removes it; the last label takes its slot. 0 for an index out of range.
    int Delete(long i);
    // Replaces the text of the first label whose text has `text`'s id; the
    // result of the indexed form, 0 when no label has that id.
    int Modify(const S_WORD* text);
    // Replaces label i's text by `text` when its text id is `id`: kind code
    // 25 and a new id (the tick count plus cutup(x of its first corner + y
    // of its third)); `text` keeps its id. Nothing is drawn. 0 out of range,
    // 1 otherwise (also when the id differs and nothing changes).
    int Modify(int i, int id, const S_WORD* text);
    // 1 when a segment of label i's leader touches the rectangle c1..c2
    // (corners in any order, grown by 0.001); the text and the arrowhead are
    // not tested, and a leader of fewer than two points never hits. 0 out of
    // range.
    int IsRectData(long i, const DPT* c1, const DPT* c2);
    // The same test on a label given by pointer.
    int Selected(const DPT* c1, const DPT* c2, const LABEL* label);
    // Paints the filled arrowhead of label i (its answer is not passed on);
    // 0 out of range.
    int PrtFilledArrow(int i);
    // Paints the filled arrowhead at the leader's first point on the drawing
    // window: 0, nothing drawn, for an arrow kind other than 1, 2, 3, 5, 6
    // and 7. Kinds 1 to 3 are filled in the background colour and outlined
    // again; 5 to 7 are filled in the colour of the arrowhead's first figure
    // (its first circle, line or point; the leader's colour when it has
    // none), AgColor for the background colour. The dots of kinds 3 and 7
    // are placed in the text's group.
    int PrtFilledArrow(const LABEL* label);

    // Extents of the leader points and the four text corners (the arrowhead
    // does not count; a leader without points starts from the text's first
    // corner): of `label`, of stored label i, of the whole list. 0, with the
    // corners untouched, for an index out of range or an empty list.
    int GetOutsideRect(const LABEL* label, DPT* min, DPT* max);
    int GetOutsideRect(long i, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

    // Offsets of the section's count and of the byte after the section in
    // the drawing at `path`; 0 when not found (the polyline section before
    // it not found, the file not opened, a tag without the section, or a
    // walk that would pass the end of the file).
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

    // The section in the layout of CZemInfo::version, at the file's
    // position. Reading replaces the list; 0, with the list and the file
    // position as they were, for a damaged section. Writing answers 0, with
    // nothing written, when a label cannot be written. A tag without the
    // section reads nothing (the list is emptied), writes nothing and
    // answers 1.
    int ReadZemformat(CFile* f);
    int WriteZemformat(CFile* f);

    static LABEL* data;
    static int32_t No;

protected:
    // The end of the section whose count is at `start` under the current
    // tag; 0 when start is 0 or the section cannot be followed to its end.
    static ULONGLONG SectionEnd(const char* path, ULONGLONG start);

private:
    friend struct LabelListAccess;

    static LABEL* block;      // the array the list made
    static long no_block;     // its capacity, in records
    static int32_t seed_sum;  // cutup(x + y) of the stored leader points
    static long seeded;       // the number of records seed_sum covers
};
