// CStairList: the drawing's stairs.
//
// A stair is a parameter head as the stairs command fills it, with the
// figures generated from it (tread lines, the area outline, the direction
// arrow and its small circle) in two arrays that the record owns, each
// exactly as long as its count.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place and
// their figure arrays through the record's pointers; those arrays belong to
// the record and are made and released by the list alone.
//
// Answers are 1 for done and 0 for refused; a refused call changes
// nothing. Element indices name stored stairs, 0 to No - 1.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "platform/types.h"
#include "records/structural.h"

namespace listcommon {
struct LayoutMembers;
}

class CStairList {
public:
    CStairList();
    ~CStairList();
    CStairList& operator=(const CStairList& other) = default;  // no data of its own
    CStairList(const CStairList& other) = default;

    static STAIR* data;
    static int32_t No;

    // Empties the list, releasing every stair's arrays. 1.
    int FreeMemory();

    // Appends a copy of `stair` with arrays of its own. Line i and circle i
    // get the id B + i (B from the tick count and the first figures of the
    // stored stairs) and the stair's kind code, written into the caller's
    // arrays too; the caller keeps its arrays. Refused for negative counts,
    // a count without its array, or when memory cannot be had.
    int MakeStair(STAIR* stair);

    // Removes stair i, erasing its figures from the drawing window and
    // releasing its arrays; the last stair moves into its slot.
    int Delete(long i);
    // 1 when a line or circle of stair i touches the rectangle with corners
    // c1 and c2 (in any order, grown by 0.001 on every side).
    int IsRectData(long i, const DPT* c1, const DPT* c2);

    // Removes stair i's first line (circle) with the given figure's id,
    // erasing the stored figure; its array is made one shorter. 1 also when
    // none matched; 0 for a bad index or when memory cannot be had.
    int Remove(int i, LINE* line);
    int Remove(int i, CIRL* circle);

    // Where the stair section of the drawing file at `path` starts (the end
    // of the blocks' section) and ends, in the layout of the current version
    // tag; 0 when it cannot be found and for the 3.x tags, whose files have
    // no stair section.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // The group or layer of stair i's first line, else of its first circle;
    // -999 for none or an index out of range.
    int GetGroup(long i);
    int GetLayer(long i);

    // Extents: lo gets the smallest x and y, hi the largest, of the lines'
    // ends and of the whole circle of every circle or arc. A stair without
    // figures, an index out of range and a list without figures are refused,
    // leaving lo and hi as they were.
    int GetOutsideRect(const STAIR* stair, DPT* lo, DPT* hi);
    int GetOutsideRect(long i, DPT* lo, DPT* hi);
    int GetOutsideRect(DPT* lo, DPT* hi);

    // The section at the file's position in the layout of the current
    // version tag (4.0 and 5.0; the 3.x tags have none). Reading replaces
    // the list, appending every stair read with new ids; a damaged section
    // (negative counts, figures beyond the end of the file) or a file that
    // fails is refused with 0, leaving the list as it was and the file at
    // the section. Writing refuses with 0, writing nothing, a list with a
    // negative count or a count without its array. A tag without a stair
    // layout reads and writes nothing (the read empties the list) and
    // answers 1.
    int ReadZemformat(CFile* file);
    int WriteZemformat(CFile* file);

    // The arrays a stair owns: zero-filled, exactly `count` figures, null
    // for a count of 0 or when memory cannot be had. Release takes null.
    static LINE* NewLines(int32_t count);
    static CIRL* NewCircles(int32_t count);
    static void ReleaseLines(LINE* lines);
    static void ReleaseCircles(CIRL* circles);

private:
    friend struct listcommon::LayoutMembers;

    static long capacity;  // records the array holds; appends grow it in blocks
    // The part of the id base that the held stairs give (their first line
    // and first circle), kept up as stairs come, go and change so that an
    // append does not walk the list.
    static int32_t id_seed;

    // id_seed upkeep around a change of a held stair: its seed goes out
    // before the change and comes back after it.
    static void ForgetSeed(const STAIR& stair);
    static void CountSeed(const STAIR& stair);
    void ReleaseArrays(STAIR* stair);

    int Write_50_Zemformat(CFile* file);
    int Write_40_Zemformat(CFile* file);
    int Read_50_Zemformat(CFile* file);
    int Read_40_Zemformat(CFile* file);
    // Replaces the list with what a reader staged, appending each stair
    // with new ids; when memory runs out the list stays as it was.
    int CommitRead(STAIR* stairs, long count);
    bool StoredCountsFit() const;

    ULONGLONG SeekToEnd_50(const char* path);
    ULONGLONG SeekToEnd_40(const char* path);
};
