// CWorkList: the work buffer, the scratch store of the interactive commands.
//
// Everything in it exists twice: block 1 holds the data as taken or built,
// block 2 the working copy that a command transforms and commits.
//
// Single figures. The five kinds (points, lines, circles and arcs, ellipses,
// texts) live in a named shared-memory section, one area per kind of
// N records (N its capacity, a positive multiple of 200). An area is a row of
// pages of 200 records: records 0-99 of a page are block 1, 100-199 their
// block-2 twins. Commands move pages between the area and the kind's page
// buffer in `data` with the paging operations. A kind holding more than N/2
// records keeps them in its spill file, in file pages that are images of the
// whole area; the area is then a window on one file page.
//
// Two programs. The main program creates the section (AllocateMemory); the
// parts-library manager attaches to it (Connect). Each program keeps its own
// counts and cursors (`data`), its own element arrays (`obj`) and its own
// spill files, and the section holds one area set per program: the creator's
// at the start, the attached program's behind it. So clearing or filling the
// buffer in one program never touches what the other holds.
//
// Failures. The paging operations answer 0 as the caller's new index in the
// page buffer; a call that could not move its page (no section, a spill file
// that cannot be opened or written, cursors outside the area) answers
// kPagingFailed instead, which no successful call gives.
//
// Elements. The 28 composite kinds live in two arrays per kind from the page
// allocator (zero-filled), reachable from `obj`. Every attached array
// reachable from `obj` belongs to the buffer and is returned by the releases.
//
// Names shared with the display list and the single-figure store
// (AllocateMemory, FreeMemory, GetPointer, the paging and record families,
// `data`) mean the work buffer's here; code that wants a base's reaches it
// qualified (CDisplayList::GetPointer ...).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sharedmem.h"
#include "records/annotation.h"
#include "records/blocks.h"
#include "records/civil.h"
#include "records/figures.h"
#include "records/outside_lists.h"
#include "records/structural.h"
#include "singleset/singleset.h"
#include "viewset/viewset.h"

constexpr int kWorkKinds = 5;  // points, lines, circles, ellipses, texts
constexpr int kWorkPageRecords = 200;
constexpr int kWorkHalfPage = 100;  // block-1 records of a page

#pragma pack(push, 1)
// Counts, cursors and page buffers of the five kinds, and the current
// command. `wnd` carries a 32-bit window id of the active drawing's view.
struct WRK_LST {
    int16_t mode;
    uint32_t wnd;
    POS pos;
    PTDT ptdt[kWorkPageRecords];
    LINE line[kWorkPageRecords];
    CIRL cirl[kWorkPageRecords];
    DAEN daen[kWorkPageRecords];
    S_WORD word[kWorkPageRecords];
};
#pragma pack(pop)
static_assert(sizeof(WRK_LST) == 151446, "WRK_LST is 151,446 bytes");
static_assert(offsetof(WRK_LST, pos) == 6, "pos at 6");
static_assert(offsetof(WRK_LST, ptdt) == 46, "ptdt at 46");
static_assert(offsetof(WRK_LST, line) == 9446, "line at 9,446");
static_assert(offsetof(WRK_LST, cirl) == 22046, "cirl at 22,046");
static_assert(offsetof(WRK_LST, daen) == 33046, "daen at 33,046");
static_assert(offsetof(WRK_LST, word) == 47246, "word at 47,246");

// The composite element kinds, in the order of `OBJ_LST`.
enum WorkObjKind : int {
    kObjStreet,
    kObjWall,
    kObjPillar,
    kObjArcObj,
    kObjOpen,
    kObjSteel,
    kObjSign,
    kObjHatch,
    kObjObject,
    kObjLink,
    kObjStair,
    kObjKutai,
    kObjMtext,
    kObjMeasure,
    kObjBitmap,
    kObjPoly,
    kObjSpline,
    kObjLabel,
    kObjBalloon,
    kObjContour,
    kObjSurvey,
    kObjSection,
    kObjFrame,
    kObjRebar,
    kObjRebarDim,
    kObjRebarMark,
    kObjClosoid,
    kObjRoad,
    kObjKinds
};

// Records held per kind (one number for both blocks) and the two arrays of
// every kind, null when the kind has none. Process memory, real pointers.
struct OBJ_LST {
    int32_t num[kObjKinds];
    void* blk1[kObjKinds];
    void* blk2[kObjKinds];
};

// Slots asked for per kind.
struct OBJ_NO {
    int32_t no[kObjKinds];
};

// Bytes of one record of an element kind.
size_t WorkObjRecordSize(int kind);

class CWorkList : public CDisplayList {
public:
    CWorkList();
    ~CWorkList();
    CWorkList(const CWorkList&) = delete;
    CWorkList& operator=(const CWorkList&) = delete;

    static constexpr int kPagingFailed = -1;
    // One kind of the section as the buffer's sources see it.
    struct PageKind;

    static WRK_LST data;
    static char Name[360];
    static OBJ_LST obj;

    // ---- The section ----

    // Creates the section `name` (main program) and maps this program's
    // areas. 1 when mapped; 0 when a view is mapped already, the name is
    // empty or too long, a live section of that name exists, or the section
    // cannot be made (nothing is then mapped).
    int AllocateMemory(const char* name);
    // The same with the five capacities; a capacity that is not a positive
    // multiple of 200 is refused with 0 and nothing changes.
    int AllocateMemory(const char* name, int p, int l, int c, int d, int w);
    // Unmaps and closes the section, deletes this program's spill files and
    // the element hand-over files, zeroes `data` and frees the elements. 1.
    int FreeMemory();
    // Attaches to the section `name` that the main program created and maps
    // the attached program's areas. 1 connected; 0 when a view is mapped
    // already, no such section exists or it is too small for the
    // capacities of this program.
    int Connect(const char* name);
    // 1 released, 0 when nothing was mapped.
    int UnConnect();
    // This program's areas; null when none are mapped.
    char* GetPointer();

    // ---- Elements ----

    // 0 when nothing was held, else 1 (everything released).
    int FreeObjMemory();
    int ReleaseStrMemory();
    int ReleaseWllMemory();
    int ReleasePllMemory();
    int ReleaseArcMemory();
    int ReleaseOpnMemory();
    int ReleaseStlMemory();
    int ReleaseSgnMemory();
    int ReleaseHchMemory();  // 0 when no hatching is in use
    int ReleaseObjMemory();  // placed blocks and their insertion links
    int ReleaseStaMemory();
    int ReleaseKtiMemory();
    int ReleaseMtxMemory();
    int ReleaseMsrMemory();
    int ReleaseBmpMemory();
    int ReleasePlyMemory();
    int ReleaseSplMemory();
    int ReleaseLabMemory();
    int ReleaseBlnMemory();
    int ReleaseCtrMemory();
    int ReleaseSrvMemory();
    int ReleaseSecMemory();
    int ReleasePfrmMemory();
    int ReleaseRcbMemory();
    int ReleaseRcbmsrMemory();
    int ReleaseRcbsignMemory();
    int ReleaseClosoidMemory();
    int ReleaseRoadMemory();

    // ---- Contents ----

    // 1 when any single figure or element (insertion links aside) is held.
    int ExistData();
    // The coordinate group of the buffer's data: that of the first block-1
    // record of the kinds held, later kinds overriding earlier ones; the
    // current pen's group for an empty buffer.
    int GetSelectedGroup();

protected:
    static long P_WMAX;
    static long L_WMAX;
    static long C_WMAX;
    static long D_WMAX;
    static long W_WMAX;

    // Gives every capacity still 0 its default. 1.
    int SetDefaultSize();
    // Bytes of one program's areas (defaults first).
    int64_t GetBufferSize();

    // Zeroes this program's areas, the cursors and page buffers, and frees
    // the elements; keeps `mode`, `wnd`, `Name` and the section. 1.
    int ClearBuffer();
    // Zeroes block 2 of every page of the window that holds records; keeps
    // block 1 and the counts. 1; kPagingFailed when a page could not move.
    int ClearData();

    // ---- Paging (0 = the caller's new index, kPagingFailed on failure) ----

    // Every current page and file-page index to 0 (the cursors of `pos`).
    void RewindCursors();
    int TopWorkList();  // 1; kPagingFailed when some kind failed
    int TopPoint();     // 0 empty kind, 1 loaded, kPagingFailed
    int TopLine();
    int TopCircle();
    int TopEllipse();
    int TopWord();
    int NextPoint();
    int NextLine();
    int NextCircle();
    int NextEllipse();
    int NextWord();
    int NextPoint2();
    int NextLine2();
    int NextCircle2();
    int NextEllipse2();
    int NextWord2();
    int SavePoint();
    int SaveLine();
    int SaveCircle();
    int SaveEllipse();
    int SaveWord();
    int SavePoint(int n, PTDT* records);
    int SaveLine(int n, LINE* records);
    int SaveCircle(int n, CIRL* records);
    int SaveEllipse(int n, DAEN* records);
    int SaveWord(int n, S_WORD* records);
    int ReadWritePoint();
    int ReadWriteLine();
    int ReadWriteCircle();
    int ReadWriteEllipse();
    int ReadWriteWord();
    int EofPoint();  // 1 written, 0 nothing to write, kPagingFailed
    int EofLine();
    int EofCircle();
    int EofEllipse();
    int EofWord();
    int RecordMemoryFile();  // 1; kPagingFailed when no section is mapped

    // ---- Records by number (block 1; removal takes the twin along) ----
    // 1 done; 0 a number outside the kind, no section, or a spill file that
    // failed (nothing changed).

    int GetPoint(long i, PTDT* out);
    int GetLine(long i, LINE* out);
    int GetCircle(long i, CIRL* out);
    int GetEllipse(long i, DAEN* out);
    int GetWord(long i, S_WORD* out);
    int RemovePoint(long i);
    int RemoveLine(long i);
    int RemoveCircle(long i);
    int RemoveEllipse(long i);
    int RemoveWord(long i);

    // Two zero-filled arrays of the asked slots per kind (none for 0), after
    // releasing what was held. 1; 0 when a number is negative or memory runs
    // out (nothing is then held).
    int AllocateObjMemory(OBJ_NO* sizes);

    // Slots of a block array that this buffer allocated (0 for an array it
    // does not know, such as one a command allocated itself).
    static long SlotsOf(int kind, int block);

    // Slots the sizing allocators gave per block: when positive, the
    // releases visit this many hatchings, placed blocks and links, and every
    // link of both blocks is taken to hold `no_nest` nested-group pairs.
    static long no_hatch;
    static long no_object;
    static long no_link;
    static long no_nest;

    // Temporary master table of block expansion.
    long no_mstr = 0;
    OBJECT* mstr = nullptr;

private:
    // The kind's area, page buffer, cursors and spill file; false when no
    // section is mapped or the spill path cannot be formed.
    static bool KindOf(int kind, PageKind* out);
    int Top(int kind);
    int Next(int kind, bool blockOneOnly);
    int Save(int kind);
    int SaveHalves(int kind, int n, const void* records);
    int ReadWrite(int kind);
    int Eof(int kind);
    int GetRecord(int kind, long i, void* out);
    int RemoveRecord(int kind, long i);

    int DeleteWrkFile();
    int MapAreas(HANDLE section, bool attached);

    static char* PtrWRK;
    static HANDLE WrkMap;
    static HANDLE WrkFile;

    static int obj_alloc;
};
