// COpenwallList: the openings cut into the drawing's walls.
//
// An opening is one fixed-size OPEN record: its parameters, the guide frame
// it was laid out on (two sides, one per face of the wall) and its figures,
// which are a copy of the frame's figures: the eight lines of a straight
// frame, or the four arcs and four lines of an arc frame. The record's
// circle count tells the two apart (0: straight).
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place.
//
// Answers are 1 for done and 0 for refused; a refused call changes
// nothing. Element indices name stored openings, 0 to No - 1.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "platform/types.h"
#include "records/structural.h"

class COpenwallList {
public:
    COpenwallList();
    ~COpenwallList();
    COpenwallList& operator=(const COpenwallList& other) = default;  // no data of its own
    COpenwallList(const COpenwallList& other) = default;

    static OPEN* data;
    static int32_t No;

    // Empties the list and releases its array. 1.
    int FreeMemory();

    // ---- construction

    // Makes an opening from a straight guide frame and appends it: its
    // figures are the frame's eight lines, side 0's four then side 1's. The
    // caller's frame lines get their lengths and direction angles, and the
    // ids and owner flags the opening's frame got, so that the caller knows
    // the new opening by them. Refused for null arguments or when the store
    // cannot grow.
    int MakeOpenwall(const B_OPEN* param, FRAME1* frame);
    // The same from an arc guide frame: side s gives lines 2s and 2s + 1
    // (its caps) and circles 2s and 2s + 1 (its face arcs).
    int MakeOpenwall(const B_OPEN* param, FRAME2* frame);

    // Gives opening i new parameters and the outline of the four lines at
    // `lines`: only their end points are taken; each keeps the header of
    // the side-0 frame line it replaces and gets its measures. The opening
    // then has those four lines and no arcs. Refused for an index out of
    // range and for an opening made from an arc frame, whose frame holds no
    // four lines to replace. Nothing is drawn.
    int Modify(long i, const B_OPEN* param, const LINE* lines);

    // ---- the element frame

    // Removes opening i, erasing its figures from the drawing window; the
    // last opening moves into its slot.
    int Delete(long i);
    // 1 when a line or arc of opening i touches the rectangle with corners
    // c1 and c2 (in any order, grown by 0.001 on every side).
    int IsRectData(long i, const DPT* c1, const DPT* c2);

    // ---- file section

    // Where the opening section of the drawing file at `path` starts (the
    // end of the wall section) and ends, in the layout of the current
    // version tag; 0 when it cannot be found.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // The group or layer of opening i's first line, else of its first arc;
    // -999 for none or an index out of range.
    int GetGroup(long i);
    int GetLayer(long i);

    // Extents: lo gets the smallest x and y, hi the largest. The box starts
    // at the start point of the first line slot and takes in the counted
    // lines and the five extent points of each counted arc; the frame does
    // not count. The index form refuses an index out of range and the list
    // form an empty list, leaving lo and hi as they were.
    int GetOutsideRect(const OPEN* rec, DPT* lo, DPT* hi);
    int GetOutsideRect(long i, DPT* lo, DPT* hi);
    int GetOutsideRect(DPT* lo, DPT* hi);

    // The section at the file's position in the layout of the current
    // version tag. Reading replaces the list, appending every opening read
    // with new ids; a damaged section (counts outside the record or beyond
    // the file) or a file that fails is refused with 0, leaving the list as
    // it was and the file at the section. Writing refuses with 0, writing
    // nothing, a list whose count or figure counts are out of range. A tag
    // without an opening layout reads and writes nothing (the read empties
    // the list) and answers 1.
    int ReadZemformat(CFile* file);
    int WriteZemformat(CFile* file);

private:
    static long no_block;  // records the array holds
    // The part of the id base that the held openings give (their first line
    // and circle slots), kept up as openings come, go and change so that an
    // append does not walk the list.
    static int32_t id_seed;

    // Appends a complete record, numbering its figures and its frame from
    // the tick count and id_seed and giving them the opening's kind code;
    // the ids are written into `rec` too. Refused for counts outside 0..100
    // or when the store cannot grow.
    int MakeOpenwall(OPEN* rec);
    // id_seed upkeep around a change of a held opening: its seed goes out
    // before the change and comes back after it.
    static void ForgetSeed(const OPEN& rec);
    static void CountSeed(const OPEN& rec);

    int Write_50_Zemformat(CFile* file);
    int Write_40_Zemformat(CFile* file);
    int Write_35_Zemformat(CFile* file);
    int Read_50_Zemformat(CFile* file);
    int Read_40_Zemformat(CFile* file);
    int Read_35_Zemformat(CFile* file);
    // Replaces the list with what a reader staged, appending each opening
    // with new ids. The new array is had before the old list goes, so a
    // refusal leaves the list as it was.
    int CommitRead(OPEN* records, long count);
    bool StoredCountsFit() const;

    ULONGLONG SeekToEnd_50(const char* path);
    ULONGLONG SeekToEnd_40(const char* path);
    ULONGLONG SeekToEnd_35(const char* path);
};
