// CSingleList: the store of a drawing's single figures (points, lines,
// circles and arcs, ellipses and elliptic arcs, texts), and the root of the
// data classes: the display list, the work buffer, the command modules, the
// drawing file container and the exchange converters all derive from it, and
// constructing any of them constructs one object of every element list.
//
// Memory. All of the store's state is static, so every object in a process
// sees the one store. The records live in a named shared-memory section of
// five areas, one per kind, back to back: points, lines, circles, ellipses,
// texts, each exactly its capacity in records (slot k at k * record size).
// The capacities come from "DATA\sngmem.dat" (see sngmem.h) or from the
// caller. Records beyond a kind's capacity go to the kind's spill file in
// TEMP, where record i sits at byte i * record size; the spill files are
// scratch of this process alone and are named after the section, the kind
// and the process id: "TEMP\<Name><suffix>.<pid>" with the suffixes "ptdt",
// "line", "cirl", "daen" and "word" ("spln" is removed with them).
//
// Paging. Callers work on the 100-record page buffers inside `data`:
//  - reading walk: TopSingleList, then for each kind with a buffer index b
//    from 0, for every record j < count: when b reaches 100, b = NextPoint()
//    (or the kind's member); page-buffer slot b holds record j.
//  - in-place walk: TopSingleList, SetZeroPointer(&data.pos); per page of
//    the kind change the page buffer, then ReadWritePoint(); finally
//    EofPoint().
//  - append of m records to a kind holding c: window = c / cap, page =
//    (c - window * cap) / 100, count = c % 100; SavePoint with at most 100
//    records per call, page + 1 after each call; then count = c + m and
//    EofPoint(). New ids come from ReserveIds(GetTickCount() + c, m).
//  - access by index: GetPoint(i, &r), RemovePoint(i), RenewPoint(i, &r).
// The store remembers which window of records each area holds and whether
// the area holds changes the spill file lacks, and moves windows in and out
// as a call needs them, so calls in any order read and write the right
// records and no record is lost when a kind spills.
//
// Failures. Next, Save and ReadWrite return 0 (the caller's new buffer
// index) whether or not they could do their work, and TopSingleList and the
// id lookups return 1; any operation that cannot open, read or write a spill
// file, is called with cursors outside its page area, or runs while no
// section is mapped, leaves the records as they were where it can and sets a
// sticky flag that PagingFailed() reports until ClearPagingFailed(). The
// members whose result can tell (Eof, the indexed ones, RenewPoint by id)
// also return 0.
//
// Threads: everything runs on the caller's thread, without locks; one walk
// or append of a kind at a time per process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "PenSpec/PenSpec.h"
#include "platform/file.h"
#include "platform/sharedmem.h"
#include "records/drawing_state.h"
#include "records/figures.h"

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

// The five figure kinds of the store, in the order of every per-kind array.
enum SingleKind : int {
    kSinglePoints = 0,
    kSingleLines = 1,
    kSingleCircles = 2,
    kSingleEllipses = 3,
    kSingleTexts = 4,
};
constexpr int kSingleKinds = 5;
constexpr int kPageRecords = 100;

#pragma pack(push, 1)

// The cursor part of a list header: counts, page indices and window
// indices of the five kinds. The same form heads the work buffer's header.
struct POS {
    int32_t count[kSingleKinds];
    int16_t page[kSingleKinds];
    int16_t window[kSingleKinds];
};
static_assert(sizeof(POS) == 40, "POS is 40 bytes");

// The display list's header: counts, page indices and window indices of its
// eight kinds (points, lines, circles, ellipses, splines, texts, polygons,
// bitmaps).
struct P_DSP {
    int32_t count[8];
    int16_t page[8];
    int16_t window[8];
};
static_assert(sizeof(P_DSP) == 64, "P_DSP is 64 bytes");

// Counts, cursors and page buffers of the store.
struct SNG_LST {
    POS pos;
    PTDT points[kPageRecords];
    LINE lines[kPageRecords];
    CIRL circles[kPageRecords];
    DAEN ellipses[kPageRecords];
    S_WORD words[kPageRecords];
};
static_assert(sizeof(SNG_LST) == 75740, "SNG_LST is 75,740 bytes");
static_assert(offsetof(SNG_LST, lines) == 4740 && offsetof(SNG_LST, circles) == 11040 &&
                  offsetof(SNG_LST, ellipses) == 16540 && offsetof(SNG_LST, words) == 23640,
              "SNG_LST page buffer offsets");

#pragma pack(pop)

class CSingleList : public CPenSpec {
public:
    CSingleList();
    ~CSingleList();
    CSingleList(const CSingleList&) = delete;
    CSingleList& operator=(const CSingleList&) = delete;

    // ---- Memory ----

    // Sizes the store from "DATA\sngmem.dat" and creates and maps the
    // section `name`. 0 when a section is mapped already, the name is empty
    // or too long for Name, a live section of that name exists (no program
    // shares another's store), or the section or its view cannot be made;
    // then PtrSNG stays null (the capacities and Name are taken all the same
    // once the name is usable).
    int AllocateMemory(const char* name);
    // The same with the given capacities; capacities that are not positive
    // multiples of 100 up to sngmem::kMaxCapacity give the defaults instead.
    int AllocateMemory(const char* name, int32_t points, int32_t lines, int32_t circles,
                       int32_t ellipses, int32_t texts);
    // Unmaps and closes the section, deletes the spill files and clears
    // `data`. Capacities and Name stay. Returns 1.
    int FreeMemory();
    // Maps the existing section `name` of another process with the current
    // capacities (set them to the creator's first). Name is not changed.
    // 0 when a view is mapped already or the section cannot be opened or
    // mapped at that size.
    int Connect(const char* name);
    // Unmaps the view and closes the section handle; 0 when none is mapped.
    int UnConnect();
    char* GetPointer();
    // Clear the page and window indices of a header; counts stay. 0 for null.
    int SetZeroPointer(POS* header);
    int SetZeroPointer(P_DSP* header);

    // 1 when a paging or record operation failed since the last clear.
    static int PagingFailed();
    static void ClearPagingFailed();

    static SNG_LST data;
    static int32_t P_SMAX;  // capacities of the five areas, in records
    static int32_t L_SMAX;
    static int32_t C_SMAX;
    static int32_t D_SMAX;
    static int32_t W_SMAX;
    static char Name[360];  // the section's name, zero-ended
    static char* PtrSNG;    // the mapped view; null while unmapped
    static HANDLE SngMap;   // the section handle
    static HANDLE SngFile;  // always INVALID_HANDLE_VALUE: the section lives in memory

    // ---- File sections ----
    //
    // The single-figure section of the native drawing file, in the version
    // that CZemInfo::version names: "Korvo-2D-Vr2.0" to "Korvo-3D-Vr5.0".
    // 5.0 files hold the records unchanged; older ones shorter forms with
    // their origin at the sheet's centre, which the readers move back onto
    // the current origin with the paper size and group scales of the drawing
    // table that CZemInfo::ReadZemformat filled. On reading, the figures of
    // each kind get the ids 0, 1, 2, ... in file order.

    // Why the last section read or write was refused.
    enum SectionError {
        kSectionOk = 0,
        kSectionUnknownVersion,  // CZemInfo::version is none of the tags
        kSectionTruncated,       // the file ends inside the section
        kSectionBadCounts,       // negative counts, or more records than the format holds
        kSectionLayerSets,       // TEMP\LAY_PAGE.DAT missing, short or negative
        kSectionStore,           // the store could not page its records in or out
        kSectionFileError,       // the file could not be read or sought
        kSectionNoMemory,        // no room for the read's buffer
    };
    static SectionError LastSectionError();

    // Where the section of the file at `path` begins: behind the header, as
    // CZemInfo::SeekToEnd finds it; 0 when that fails.
    ULONGLONG SeekToTop(const char* path);
    // Just behind the section of the file at `path` (3.53 and later, whose
    // section follows the header), where the element sections begin; 0 for
    // older versions, unknown tags, files that cannot be opened and files
    // that end inside the section.
    ULONGLONG SeekToEnd(const char* path);
    // The remark of a file in the paged layout (five counts, the current
    // records in whole pages of 100 from offset 72, then the paper and notes
    // blocks) into `remark` (at least 100 bytes): at most 99 bytes of text,
    // whole characters, zero-filled. 1; 0 when the file cannot be opened or
    // ends before its notes block (`remark` then unchanged).
    int ReadRemark(const char* path, char* remark);

protected:
    // Reads the section at the file's position (2.0 to 3.52: from offset 0)
    // into the store, which it replaces, and leaves the file behind the
    // section. A section that does not fit in the file, or an unknown
    // version, is refused before the store changes: 0, and
    // LastSectionError() says why. 0 with an empty store also when the
    // store cannot take the records (kSectionStore). 1 when read.
    int ReadZemformat(CFile* file);

    // Writes header and section from the start of a new file, in the
    // version of CZemInfo::version ("Korvo-2D-Vr3.53" to "3.56" are written
    // as 3.56; 2.0 and 3.56 also take in the figures of the elements those
    // versions have no section for), with `table`'s paper, groups, layers
    // and fonts; pens, and the coordinates of 2.0 and 3.56, come from
    // CZemInfo::_tbl. Everything is checked before the first byte is
    // written: negative counts, tables without their records, counts the
    // format cannot hold and a missing or damaged TEMP\LAY_PAGE.DAT (not
    // read for 2.0) give 0 and an empty file. 0 also, with the file partly
    // written, when the store cannot page its records in. Errors of the file
    // itself reach the caller as CFileException. 1 when written; the file is
    // then behind the section.
    int WriteZemformat(CFile* file, _TABLE* table);
    // The same with CZemInfo::_tbl; a 5.0 file then holds no layers (parts
    // of the parts library are filed so).
    int WriteZemformat(CFile* file);

private:
    class SectionIo;  // the steps the readers and writers share
    int Write_50_Zemformat(CFile* file, _TABLE* table);
    int Write_40_Zemformat(CFile* file, _TABLE* table);
    int Write_35_Zemformat(CFile* file, _TABLE* table);
    int Write_20_Zemformat(CFile* file, _TABLE* table);

public:

protected:
    // ---- Paging and record operations ----

    // Rewinds all five kinds and loads the first page of each non-empty one.
    int TopSingleList();

    // Every record of `kind` (kSinglePoints .. kSingleTexts) in order, for a
    // reader that only reads: `run(records, n, kept)` gets runs of n records
    // back to back, together all of them. A kept run lies in a copy in the
    // process's memory that stays as it is until the store next changes, so
    // other threads may read it meanwhile (the copies of all kinds together
    // take at most as much memory as the section); the other runs lie in
    // the section and are good only during the call. The walk cursors and
    // page buffers stay as they are. 1; 0, with PagingFailed set, when a
    // unit of the spill file could not be had.
    int ReadRuns(int kind, const std::function<void(const char* records, int32_t n, bool kept)>& run);

    int NextPoint();
    int NextLine();
    int NextCircle();
    int NextEllipse();
    int NextWord();

    int SavePoint(int32_t count, PTDT* records);
    int SaveLine(int32_t count, LINE* records);
    int SaveCircle(int32_t count, CIRL* records);
    int SaveEllipse(int32_t count, DAEN* records);
    int SaveWord(int32_t count, S_WORD* records);

    int EofPoint();
    int EofLine();
    int EofCircle();
    int EofEllipse();
    int EofWord();

    int ReadWritePoint();
    int ReadWriteLine();
    int ReadWriteCircle();
    int ReadWriteEllipse();
    int ReadWriteWord();

    // By index: 0 for an index outside 0 .. count - 1 or a spill failure.
    int GetPoint(int32_t index, PTDT* record);
    int GetLine(int32_t index, LINE* record);
    int GetCircle(int32_t index, CIRL* record);
    int GetEllipse(int32_t index, DAEN* record);
    int GetWord(int32_t index, S_WORD* record);

    // By id: the record whose id equals record's id is copied into it (it
    // stays as it was when none has). Runs a walk of its own: never inside
    // another walk. Returns 1.
    int GetPoint(PTDT* record);
    int GetLine(LINE* record);
    int GetCircle(CIRL* record);
    int GetEllipse(DAEN* record);
    int GetWord(S_WORD* record);

    // Moves the last record of the kind onto `index` and counts one less.
    int RemovePoint(int32_t index);
    int RemoveLine(int32_t index);
    int RemoveCircle(int32_t index);
    int RemoveEllipse(int32_t index);
    int RemoveWord(int32_t index);

    // Many removals at once: records[k] (a record of the kind, lying
    // anywhere but at the slots written) goes onto slots[k] for each of the
    // `n` slots, which rise strictly and lie below `count`; then the kind
    // holds `count` records, at most as many as before. Beyond the
    // capacity the spill file gets one write per run of nearby slots.
    // 1; 0 without a change for arguments outside these rules, and 0 with
    // PagingFailed set and the count as it was when the spill file failed.
    int PutRecords(int kind, int32_t n, const int32_t* slots, const void* const* records, int32_t count);

    // Replaces the record with the caller's id (1 also when none has it);
    // the cursors are put back afterwards.
    int RenewPoint(PTDT* record);
    int RenewLine(LINE* record);
    int RenewCircle(CIRL* record);
    int RenewEllipse(DAEN* record);
    int RenewWord(S_WORD* record);

    // Replaces the record at `index`; the new record's id (also in the
    // caller's record) becomes index + GetTickCount(), through the id source.
    int RenewPoint(int32_t index, PTDT* record);
    int RenewLine(int32_t index, LINE* record);
    int RenewCircle(int32_t index, CIRL* record);
    int RenewEllipse(int32_t index, DAEN* record);
    int RenewWord(int32_t index, S_WORD* record);

    // ---- Drawing extents ----

    // The bounding box of all single figures as stored (no coordinate group
    // applied): 0 for an empty store, else 1. The corners are written only
    // when some figure entered the box.
    int GetOutsideRect(DPT* min, DPT* max);

private:
    int SetDefaultSize();
    int64_t GetBufferSize();
    int DeleteWrkFile();

    CStreetList streets_;
    CObjectList objects_;
    CHatchingList hatchings_;
    CWallList walls_;
    CPillarList pillars_;
    CArcObjList arcObjects_;
    COpenwallList openings_;
    CSteelList steels_;
    CSignList signs_;
    CStairList stairs_;
    CKutaiList bodies_;
    CMtextList mtexts_;
    CMeasureList measures_;
    CBitmapList bitmaps_;
    CSplineList splines_;
    CPolyList polylines_;
    CLabelList labels_;
    CBalloonList balloons_;
    CIsoLineList isoLines_;
    CSurveyPtList surveys_;
    CCrossList crossSections_;
    CSheetFrameList sheetFrames_;
    CRebarList rebars_;
    CRebarDimList rebarDims_;
    CRebarMarkList rebarMarks_;
    CClosoidList clothoids_;
    CRouteList routes_;
};
