// CPillarList: the drawing's pillars.
//
// A pillar is rectangular (an outline of four lines and, by its material,
// a finish outline, diagonals or a centre mark) or circular (two full
// circles: the pillar and its finish). The pillar commands compute the
// figures; the list stores what it is given and never rebuilds figures
// from the parameters.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place.
// The array grows in blocks of 100 records from the page allocator.
//
// Answers are 1 for done and 0 for refused; a refused call changes
// nothing. Element indices name stored pillars, 0 to No - 1.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/structural.h"

class CPillarList {
public:
    CPillarList();
    ~CPillarList();
    // Objects hold nothing of their own: copying one copies nothing.
    CPillarList(const CPillarList& other) = default;
    CPillarList& operator=(const CPillarList& other) = default;

    // Room for `more` pillars beyond those held, made at once, so that
    // appending many grows the array once instead of doubling it step by
    // step. 1; 0, the list unchanged, when the room cannot be had.
    int Reserve(long more);

    static PILLAR* data;
    static int32_t No;

    // Empties the list and releases its array. 1.
    int FreeMemory();
    // Removes pillar i, erasing its centre mark, lines and circles from the
    // drawing window; the last pillar moves into its slot.
    int Delete(long i);
    // 1 when a line or circle of pillar i (not its centre mark) touches the
    // rectangle with corners c1 and c2 (in any order, grown by 0.001).
    int IsRectData(long i, const DPT* c1, const DPT* c2);

    // ---- construction

    // Appends a rectangular pillar made from `line`, as many lines as the
    // material of `param` needs: "SRC" and "その他" 8 (outline, finish
    // outline), "木造構造材" 6 (outline, two diagonals), "木造補助構造材"
    // 5 (outline, one diagonal), "木造化粧材" 4 (outline; the pillar also
    // gets a centre mark). Any other material reads 4 lines and keeps none
    // as figures. The caller's lines get the ids and owner flags of the
    // figures they became, and are otherwise not changed. 0 only when the
    // store cannot grow.
    int MakePillar(const B_PILLAR* param, LINE* line);
    // Appends a circular pillar from two circles (the pillar, its finish),
    // both stored as full circles; the caller's circles get their ids and
    // owner flags. 0 only when the store cannot grow.
    int MakePillar(const B_PILLAR* param, CIRL* cirl);

    // New parameters and new ends for the eight outline lines of
    // rectangular pillar i (`line` holds eight lines; only their ends are
    // used): the lines keep their headers and become the pillar's eight
    // lines. Refused for a circular pillar.
    int Modify(long i, const B_PILLAR* param, const LINE* line);
    // New parameters and new geometry for the two circles of circular
    // pillar i, taken as given; the outline sides keep the former circles.
    // Refused for a rectangular pillar.
    int Modify(long i, const B_PILLAR* param, const CIRL* cirl);

    // ---- single figures inside a pillar

    // Stops showing pillar i's centre mark when its id is the given point's,
    // erasing the given point; 1 also when it is not.
    int Remove(long i, PTDT* point);
    // Removes pillar i's first line (circle) with the given figure's id and
    // erases the given figure; 1 also when none matched.
    int Remove(long i, LINE* line);
    int Remove(long i, CIRL* cirl);
    // Replaces pillar i's first line (circle) whose id is `id` by the n
    // given ones, which get ids derived from the old one, its owner flag and
    // (lines) their measures, in the caller's array too; 1 also when none
    // matched. Refused for n < 0 and beyond 100 figures; the line form for a
    // circular pillar, the circle form for any other.
    int Modify(long i, long id, LINE* line, int n);
    int Modify(long i, long id, CIRL* cirl, int n);
    // Adds a line to a pillar without circles (a circle to a circular one)
    // that holds none the same, stored as given; refused when full.
    int Add(long i, LINE* line);
    int Add(long i, CIRL* cirl);
    // Gives pillar i the figures (centre mark, counts and arrays) of
    // `recorded`, numbered afresh: the pillar as an undo step recorded it,
    // where rebuilding it from its outline would lose an edit made on its
    // figures. Refused for a bad index, counts outside 0..100 or a pillar of
    // the other shape.
    int RestoreFigures(long i, const PILLAR& recorded);

    // ---- file section

    // Where the pillar section of the drawing file at `path` begins (just
    // behind the grid section) or ends, for the current version tag; 0 when
    // the grid section cannot be found, the file cannot be opened, the tag
    // has no pillar section, or the section runs past the end of the file.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // The group or layer of pillar i's first line, else of its first
    // circle; -999 for none or an index out of range.
    int GetGroup(long i);
    int GetLayer(long i);

    // The box of one pillar's own outline (its first outline side: the
    // circle of a circular pillar, else its four lines), for a record the
    // caller holds or for pillar i; always 1 for a record.
    int GetOutsideRect(const PILLAR* rec, DPT* lo, DPT* hi);
    int GetOutsideRect(long i, DPT* lo, DPT* hi);
    // The box of every pillar's lines and circles (arcs by their five
    // extent points); 0 for an empty list. Refusals leave lo and hi.
    int GetOutsideRect(DPT* lo, DPT* hi);

    // The pillar section at the file's position in the layout of the
    // current version tag (3.5 for 3.53 to 3.56, written for 3.56 only;
    // 4.0; 5.0). Pillars without figures are not written. Reading replaces
    // the list; every pillar gets new figure ids. A tag without a pillar
    // section writes nothing and reads an empty list (1). A damaged section
    // (a negative count or one the file cannot hold, figure counts beyond
    // 100) is refused with 0 and the list stays as it was; a writer refuses
    // a negative No. File errors throw CFileException.
    int WriteZemformat(CFile* file);
    int ReadZemformat(CFile* file);

private:
    // Makes room for one more record: 1 when the array grew, 0 when there
    // was room, -1 when it could not grow.
    int AllocateMemory();
    // Appends `rec`, writing the new figure ids and the pillar's flags into
    // it first (and, but for "SRC" and "その他", its outline over its finish
    // outline). Refused for figure counts outside 0..100.
    int MakePillar(PILLAR* rec);

    int Write_50_Zemformat(CFile* file);
    int Write_40_Zemformat(CFile* file);
    int Write_35_Zemformat(CFile* file);
    int Read_50_Zemformat(CFile* file);
    int Read_40_Zemformat(CFile* file);
    int Read_35_Zemformat(CFile* file);
    ULONGLONG SeekToEnd_50(const char* path);
    ULONGLONG SeekToEnd_40(const char* path);
    ULONGLONG SeekToEnd_35(const char* path);

    // Replaces the list by the `count` records staged in `records`, an
    // array of `capacity` from the page allocator that the list takes over,
    // numbering their figures as appends do.
    static void CommitRead(PILLAR* records, int32_t count, long capacity);

    static long no_block;
    // The seed part of the id base: the sum over every stored pillar of its
    // first line and circle slots, kept up as pillars are appended,
    // modified and deleted so that an append does not walk the list.
    static int32_t id_seed;
};
