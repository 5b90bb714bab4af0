// CWallList: the drawing's walls.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place.
//
// A wall is made from its parameters and a guide frame of two sides, side 0
// the body outline and side 1 the finish outline: a straight frame (four
// lines a side: the two faces, the start cap, the end cap) or an arc frame
// (two face arcs and the two caps a side). The record keeps the frame and
// the figures that draw the wall; its circle count tells the two kinds
// apart (0 straight, above 0 arc).
//
// Results are 1 for done and 0 for refused; a refused call changes nothing.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/structural.h"

class CWallList {
public:
    CWallList();
    ~CWallList();
    CWallList(const CWallList&) = default;
    CWallList& operator=(const CWallList&) = default;  // a list object holds no data

    // ---- store

    // Empties the list and releases its array; the region table stays.
    int FreeMemory();
    // Empties the list but keeps its array, for the read of a drawing that
    // replaces the list anyway to fill in place (Read_50_Zemformat).
    int EmptyForRead();
    // Room for `more` walls beyond those held, made at once, so that
    // appending many grows the array once instead of doubling it step by
    // step. 1; 0, the list unchanged, when the room cannot be had.
    int Reserve(long more);
    // Removes wall i, erasing its figures from the drawing window; the last
    // wall moves into its slot.
    int Delete(long i);
    // 1 when a figure of wall i touches the rectangle of the two corners
    // (any order, grown by 0.001); 0 otherwise or for a bad index.
    int IsRectData(long i, DPT* corner1, DPT* corner2);

    // ---- construction

    // Makes a wall from parameters and a straight or arc frame and appends
    // it. The measures (length, direction) of the frame's lines and the
    // ids and owner flags the frame's figures got are written into the
    // caller's frame too, so that the caller knows the new wall by them.
    // 0 when the store cannot grow.
    int MakeWall(B_WALL* param, FRAME1* frame);
    int MakeWall(B_WALL* param, FRAME2* frame);
    // 1 when the first line (arc) at the address of a frame side is longer
    // than 0.001.
    int EnabledFrame(FRAME1* side);
    int EnabledFrame(FRAME2* side);
    // Gives wall i a new frame (and new parameters) and rebuilds its outline
    // from it, every cap line kept. Refused for a bad index and for a frame
    // of the other kind than the wall's.
    int Modify(long i, B_WALL* param, FRAME1* frame);
    int Modify(long i, B_WALL* param, FRAME2* frame);
    int Modify(long i, FRAME1* frame);
    int Modify(long i, FRAME2* frame);
    // Removes wall i's entries from the region table.
    int MakeRegion(long i);

    // ---- single figures inside a wall

    // Removes wall i's first line (circle) with the given figure's id and
    // erases the given figure; 1 also when none matched.
    int Remove(long i, LINE* line);
    int Remove(long i, CIRL* circle);
    // Replaces wall i's first line (circle) whose id is `id` by the n given
    // ones, which get ids derived from the old one, its owner flag and (lines)
    // their measures, in the caller's array too; 1 also when none matched.
    // Refused for n < 0, for a wall that would hold more than 100, and the
    // circle form for a wall without circles.
    int Modify(long i, long id, LINE* lines, int n);
    int Modify(long i, long id, CIRL* circles, int n);
    // Adds a line to a straight wall (a circle to an arc wall) that holds no
    // line (circle) the same as it, stored as given; refused when full.
    int Add(long i, LINE* line);
    int Add(long i, CIRL* circle);
    // Gives wall i the figures (counts and arrays) of `recorded`, numbered
    // afresh: the wall as an undo step recorded it, where rebuilding it from
    // its frame would lose an edit made on its figures. Refused for a bad
    // index, counts outside 0..100 or a wall of the other frame kind.
    int RestoreFigures(long i, const WALL& recorded);

    // ---- the drawing file

    // Where the wall section starts (the pillar section's end) and ends in
    // the drawing file at `path`, in the layout of CZemInfo::version; 0 when
    // it cannot be found.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

    static WALL* data;
    static int32_t No;

protected:
    // Appends a finished record, numbering its figures and frame figures and
    // setting their owner flags; the caller's record gets the same ids.
    // Refused when a count lies outside 0..100 or the store cannot grow.
    int MakeWall(WALL* wall);

    // The group and layer of wall i's first line, else first circle;
    // -999 for none or a bad index.
    int GetGroup(long i);
    int GetLayer(long i);

    // Extents of side 0 of a record's guide frame; of wall i's; of the
    // figures of all walls (0 for an empty list). The corners are left as
    // they were when the answer is 0.
    int GetOutsideRect(WALL* wall, DPT* lo, DPT* hi);
    int GetOutsideRect(long i, DPT* lo, DPT* hi);
    int GetOutsideRect(DPT* lo, DPT* hi);

    // The wall section at the file's position in the layout of
    // CZemInfo::version. Reading replaces the list; a damaged section is
    // refused with 0 and leaves the list as it was. An unknown version reads
    // and writes nothing (the read empties the list) and answers 1.
    int WriteZemformat(CFile* file);
    int ReadZemformat(CFile* file);

    // The end of a wall section that starts at `start` in the file at
    // `path`, in the layout of CZemInfo::version; 0 when there is none.
    ULONGLONG SectionEndFrom(const char* path, ULONGLONG start);

    static WLL_REGION* region;
    static long no_region;

private:
    int AllocateMemory();
    // Appends `wall` as MakeWall does; `zero_past_counts` when every byte
    // of its figure arrays past its counts is known to be zero.
    int Append(WALL* wall, bool zero_past_counts);
    // Numbers a wall's figures and frame figures from ids proposed from the
    // tick count and id_seed, and sets their owner flags.
    static void NumberFigures(WALL* wall);
    // id_seed upkeep around a change of a held wall: its seed goes out
    // before the change and comes back after it.
    static void ForgetSeed(const WALL& wall);
    static void CountSeed(const WALL& wall);
    int ReplaceFrame(long i, const B_WALL& param, const FRAME1& frame);
    int ReplaceFrame(long i, const B_WALL& param, const FRAME2& frame);

    int Write_50_Zemformat(CFile* file);
    int Write_40_Zemformat(CFile* file);
    int Write_35_Zemformat(CFile* file);
    int Read_50_Zemformat(CFile* file);
    int Read_40_Zemformat(CFile* file);
    int Read_35_Zemformat(CFile* file);
    // Replaces the list by `count` walls a reader staged in `block` (an
    // array of `capacity` from the page allocator), numbering them as
    // appends do.
    void AdoptRecords(WALL* block, long count, long capacity);

    static long no_block;
    // The first slot of the array that nothing has written since the array
    // was made: its bytes are still the allocator's zeros, so an append
    // there copies only the head and the used figures (a straight wall's
    // tenth of the record) and leaves the rest as it is. Slots below it are
    // written whole.
    static long fresh_from;
    // The part of the id base that the held walls give (their first line
    // and circle slots), kept up as walls come, go and change so that an
    // append does not walk the list.
    static int32_t id_seed;
};
