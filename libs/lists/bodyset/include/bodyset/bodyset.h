// CKutaiList: the drawing's structural bodies.
//
// A body is drawn as two closed outlines: frame 0, the structure outline,
// lies inside frame 1, the finish outline the user drew, at the finish
// thickness. Besides them each body carries the figures drawn for it (its
// own lines and circles, at most 100 of each), which display, picking and
// export use. The outlines' figures live in arrays the record owns, each
// exactly as long as its count.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place and
// the outlines through the record's pointers; those arrays belong to the
// record and are made and released by the list alone.
//
// Answers are 1 for done and 0 for refused; a refused call changes
// nothing. Element indices name stored bodies, 0 to No - 1.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "platform/types.h"
#include "records/structural.h"

namespace listcommon {
struct LayoutMembers;
}

class CKutaiList {
public:
    CKutaiList();
    ~CKutaiList();
    CKutaiList& operator=(const CKutaiList& other) = default;  // no data of its own
    CKutaiList(const CKutaiList& other) = default;

    static KUTAI* data;
    static int32_t No;

    // Empties the list, releasing every body's outline arrays. 1.
    int FreeMemory();

    // Appends a copy of `body` with outline arrays of its own; the caller
    // keeps its arrays. From one base B (the tick count and every figure of
    // the stored bodies): the outlines' lines, frame 0's then frame 1's, get
    // B + k with k running over both and kind code 20 in frame 0 and 52 in
    // frame 1, and so do their circles; the body's own line i gets B + i
    // with code 20 when i / 2 < n / 2 (n its line count), else 52, and its
    // circles likewise. Lines get their lengths and direction angles. All
    // of this is written into the caller's record and arrays too. Refused
    // for own counts outside 0..100, negative outline counts, an outline
    // count without its array, or when memory cannot be had.
    int MakeKutai(KUTAI* body);

    // Removes body i, erasing its own figures (not its outlines) from the
    // drawing window and releasing its outline arrays; the last body moves
    // into its slot.
    int Delete(long i);

    // ---- single lines of a body's own figures (not its outlines)

    // Removes body i's first own line with the given line's id and erases
    // the given line; 1 also when none matched.
    int Remove(long i, LINE* line);
    // Replaces body i's first own line whose id is `id` by the n given ones,
    // which get ids derived from the old one, its owner flag and their
    // measures, in the caller's array too; 1 also when none matched. Refused
    // for n < 0 and beyond 100 lines.
    int Modify(long i, long id, LINE* line, int n);
    // Adds a line the body does not hold (ends swapped or not), keeping its
    // flag byte, with an id from the tick count, its midpoint and the line
    // count; refused when full.
    int Add(long i, LINE* line);

    // Where the body section of the drawing file at `path` starts (the end
    // of the stair section) and ends, in the layout of the current version
    // tag; 0 when it cannot be found and for the 3.x tags, whose files have
    // no body section.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // The group or layer of body i's first own line, else of its first own
    // circle; -999 for none or an index out of range.
    int GetGroup(long i);
    int GetLayer(long i);
    // 1 when an own line or circle of body i touches the rectangle with
    // corners c1 and c2 (in any order, grown by 0.001 on every side).
    int IsRectData(long i, const DPT* c1, const DPT* c2);

    // Extents: lo gets the smallest x and y, hi the largest, of the lines'
    // ends and the five extent points of each circle or arc. The record and
    // index forms measure frame 0, the structure outline; the list form
    // measures the bodies' own figures. Nothing to measure, an index out of
    // range or an empty list is refused, leaving lo and hi as they were.
    int GetOutsideRect(const KUTAI* body, DPT* lo, DPT* hi);
    int GetOutsideRect(long i, DPT* lo, DPT* hi);
    int GetOutsideRect(DPT* lo, DPT* hi);

    // The section at the file's position in the layout of the current
    // version tag (4.0 and 5.0; the 3.x tags have none). Reading replaces
    // the list, appending every body read with new ids; a damaged section
    // (own counts outside 0..100, negative outline counts, figures beyond
    // the end of the file) or a file that fails is refused with 0, leaving
    // the list as it was and the file at the section. 4.0 keeps no finish
    // outline and no finish thickness. Writing refuses with 0, writing
    // nothing, a list whose counts are out of range. A tag without a body
    // layout reads and writes nothing (the read empties the list) and
    // answers 1.
    int ReadZemformat(CFile* file);
    int WriteZemformat(CFile* file);

    // The arrays an outline owns: zero-filled, exactly `count` figures, null
    // for a count of 0 or when memory cannot be had. Release takes null.
    static LINE* NewLines(int32_t count);
    static CIRL* NewCircles(int32_t count);
    static void ReleaseLines(LINE* lines);
    static void ReleaseCircles(CIRL* circles);

private:
    friend struct listcommon::LayoutMembers;

    static long capacity;  // records the array holds; appends grow it in blocks
    // The part of the id base that the held bodies give (every own line and
    // circle), kept up as bodies come, go and change so that an append does
    // not walk the list.
    static int32_t id_seed;

    // id_seed upkeep around a change of a held body: its seed goes out
    // before the change and comes back after it.
    static void ForgetSeed(const KUTAI& body);
    static void CountSeed(const KUTAI& body);
    void ReleaseFrames(KUTAI* body);

    int Write_50_Zemformat(CFile* file);
    int Write_40_Zemformat(CFile* file);
    int Read_50_Zemformat(CFile* file);
    int Read_40_Zemformat(CFile* file);
    // Replaces the list with what a reader staged, appending each body with
    // new ids; when memory runs out the list stays as it was.
    int CommitRead(KUTAI* const* bodies, long count);
    bool StoredCountsFit() const;

    ULONGLONG SeekToEnd_50(const char* path);
    ULONGLONG SeekToEnd_40(const char* path);
};
