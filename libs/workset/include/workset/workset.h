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
#include <unordered_set>
#include <vector>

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

#pragma pack(push, 1)
constexpr int kCrossSlots = 200;
// The crossing points of the figures under the cursor (GetCrossPoint).
struct SR_INF {
    int32_t count;                // crossing points held
    int32_t kind[kCrossSlots];    // per figure hit: 1 line, 2 circle or arc, 3 ellipse
    int32_t index[kCrossSlots];   // its index within its kind in the display list
    DPT pt[kCrossSlots];          // the crossing points, window coordinates
    int16_t group[kCrossSlots];   // the group of each crossing point
};
static_assert(sizeof(SR_INF) == 5204, "SR_INF is 5,204 bytes");

// The selection conditions of the picks: only figures whose colour, line
// kind, line width, group, layer or kind is in the enabled lists, all of
// the enabled criteria (mode 1) or any of them (mode 0). Zero: all pass.
struct SELECT_INFO {
    uint8_t mode;
    uint8_t colour_on;
    uint8_t line_kind_on;
    uint8_t group_on;
    uint8_t layer_on;
    uint8_t width_on;
    uint8_t kind_on;
    uint8_t enclose;  // the dialog's inside-only switch, not read by the filter
    int16_t group_count;
    int16_t layer_count;
    int16_t colour_count;
    int16_t line_kind_count;
    int16_t width_count;
    int16_t kind_count;
    int32_t groups[1024];
    int32_t layers[1024];
    int32_t colours[20];
    uint8_t line_kinds[20];
    uint8_t widths[20];
    int32_t kinds[20];  // 81 point ... 85 text, or an element's kind code
};
constexpr int kSelectKinds = 20;  // room of SELECT_INFO's kind list
static_assert(sizeof(SELECT_INFO) == 8412, "SELECT_INFO is 8,412 bytes");
static_assert(offsetof(SELECT_INFO, groups) == 20 && offsetof(SELECT_INFO, layers) == 4116 &&
                  offsetof(SELECT_INFO, colours) == 8212 &&
                  offsetof(SELECT_INFO, line_kinds) == 8292 &&
                  offsetof(SELECT_INFO, widths) == 8312 && offsetof(SELECT_INFO, kinds) == 8332,
              "SELECT_INFO field offsets");
#pragma pack(pop)

// The walls, pillars or bodies already re-joined within one commit or
// renewal: each element is renewed at most once.
struct RENEW {
    int32_t no = 0;
    std::vector<long> data;
    // The indices of `data`, so that a commit of thousands of walls asks
    // whether one was renewed without a walk of all before it.
    std::unordered_set<long> seen;
};

// What the last commit or renewal could not carry out: per single-figure
// kind the figures that did not reach the store, per element kind the
// elements that their list refused (a sixth grid, a second paper frame) or
// whose source was not found. Whatever was left out stays as the drawing
// held it.
struct COMMIT_REPORT {
    int32_t figures[kWorkKinds];
    int32_t refused[kObjKinds];
    int32_t unmatched[kObjKinds];
};

namespace workset_internal {
class Bytes;
}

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

    // Why the last write or read of a buffer file failed.
    enum WorkFileError {
        kWorkFileOk,
        kWorkFileCannotOpen,  // the file cannot be opened or created
        kWorkFileDamaged,     // another version, cut short, or a count out of range
        kWorkFileNoSection,   // single figures to read and no section mapped
        kWorkFileMemory,      // memory ran out while reading: no elements are held
        kWorkFileIo,          // reading, writing or paging failed
    };
    static int LastFileError();

    // 1 when the last sizing of the element arrays (by rectangle, point,
    // group or layer) or the last growth of block 2 could not get its
    // memory: the sizing then holds nothing, the growth left block 2 as it
    // was. Their own result stays 1, as their callers expect.
    static int ObjMemoryFailed();

    // Grows block 2 of every kind whose wanted slots pass its count; block
    // 1, the counts and the records in use stay. Every new slot can take
    // any block-1 record of its kind by contents. 1.
    int ExtendObjMemory(OBJ_NO* want);

    // ---- Contents ----

    // 1 when any single figure or element (insertion links aside) is held.
    int ExistData();
    // The coordinate group of the buffer's data: that of the first block-1
    // record of the kinds held, later kinds overriding earlier ones; the
    // current pen's group for an empty buffer.
    int GetSelectedGroup();

    // ---- Moving, scaling and turning a block in place ----
    // Every single figure and element of block 1 (the forms ending in 1) or
    // block 2, each in its own stored numbers, whatever its group; ids,
    // headers, counts and the other block stay. Insertion links are not
    // touched. 1; kPagingFailed when a page of the single figures could not
    // move (a spill file that cannot be opened): the edit then stops, and
    // changes nothing when the first pages could not come in.
    // Shifted by (dx, dy).
    int MoveList1(double dx, double dy);
    int MoveList2(double dx, double dy);
    // Turned about `centre` by `angle` (radians, counter-clockwise): the
    // points, and with them the angles the records carry (a single line's
    // and arc's made anew from the turned ends); 0 for a null centre.
    int RotateList1(DPT* centre, double angle);
    int RotateList2(DPT* centre, double angle);
    // Scaled about `centre` by `fx` along x and `fy` along y, each figure by
    // the scale object; 0 for a null centre.
    int ZoomList1(DPT* centre, double fx, double fy);
    int ZoomList2(DPT* centre, double fx, double fy);

    // ---- Snapping and hits at a window point ----
    // A displayed figure takes part only when its group is active and its
    // layer editable. R is CDisplayList::R_CROSS; a point is inside the snap
    // window when it lies within R of the cursor in x and in y.

    // The nearest characteristic point of the displayed figures that the
    // switches of CZemInfo::b_snap allow (later candidates win ties), else a
    // point on a line or circle, the grid, the navigation marks or the
    // buffer's extent: the point in window coordinates into `out` and the
    // group to convert it in; -1 when nothing was found.
    int Snap(POINT pt, DPT* out);
    // The crossings of the first figure hit at pt with every later one. 1
    // when any; `info` is always cleared and filled.
    int GetCrossPoint(POINT pt, SR_INF* info);
    // The grid node nearest pt in the current pen's group, when the grid is
    // on and the node lies in the snap window: 1 and its window point.
    int IsGridPoint(POINT pt, DPT* out);
    // The displayed figure under the cursor: 4 a point (or a line's end),
    // 1 a line, 2 a circle, 3 an ellipse, with its index; 0 none.
    int GetFigNo(POINT pt, int* index);
    // The nearest characteristic point of block 1 (else of its extent, as
    // IsSelectedRect), in base coordinates of the buffer's group: 1; 0 with
    // `out` unchanged.
    int IsSelectedObject(POINT pt, DPT* out);
    // The corners, edge midpoints and centre of block 1's extent; 0 while a
    // command holds a first point.
    int IsSelectedRect(POINT pt, DPT* out);
    // The bounding box of block 1 (block 2) (single figures and elements)
    // in stored base coordinates: 1; 0 with nothing written for an empty
    // buffer. Arcs count with every extreme their sweep passes.
    int GetOutsideRect1(DPT* min, DPT* max);
    int GetOutsideRect2(DPT* min, DPT* max);
    // The centre of that box: 1; 0 with nothing written for an empty buffer.
    int GetCenter1(DPT* centre);
    int GetCenter2(DPT* centre);
    // Four displayed lines (active group, editable layer) that close an
    // outline with a line of block 1, each line's second end on the next
    // one's first end, in window coordinates within 0.001: 1 with them in
    // `lines` in base coordinates, the buffer's line first and the outline
    // walked backwards; 0 otherwise.
    int GetClosed4Line(LINE lines[4]);

    // The selection conditions that every take applies.
    static SELECT_INFO f_select;
    // Adds a kind code to f_select's kind list: 1, also when the code is
    // already listed; 0, the list unchanged, once it holds kSelectKinds.
    static int AddSelectKind(int code);

    // What the last SaveDataToList or RenewSelectedData left out.
    static const COMMIT_REPORT& LastCommitReport();
    // CheckObject for the re-join helpers of the commit's sources.
    static int CheckObjectOf(long index, RENEW* list);

    // ---- Element records kept apart from the buffer (the undo history) ----
    // Every element kind but the placed blocks and their links. The bytes
    // are the record with its attached arrays in its section layout.
    // False when the record cannot be written (a count without its array).
    static bool ElementRecordBytes(int kind, const char* record, std::vector<char>* out);
    // The record of `kind` those bytes hold, written over `record` (a zeroed
    // slot of WorkObjRecordSize bytes) with attached arrays of its own:
    // a copy that stays as it was while the element it was taken from
    // changes. Released with FreeElementRecord. False for damaged bytes or
    // a kind not kept, with nothing allocated and `record` zeroed.
    static bool ElementRecordFromBytes(int kind, const std::vector<char>& bytes, char* record);
    static void FreeElementRecord(int kind, char* record);
    // The first id the record carries (its head's, else its first
    // figure's); 0 for none.
    static int32_t ElementRecordId(int kind, const char* record);
    // True for the kinds whose bytes are the record itself, with no
    // attached arrays (those CWorkList::PlainObjRecordBytes measures).
    static bool PlainObjKind(int kind);
    // For each wanted record {id, bytes} of `kind`, the index of the
    // drawing's element that carries the id (of several that carry it, the
    // one whose record equals the bytes, else the first), else of one equal
    // to the bytes
    // apart from the ids, each element for one record only, appended to
    // `indices` in the order of `wanted`. One walk of the list finds them
    // by id, one more those left. False when one is missing or its bytes
    // are damaged (`indices` then unchanged).
    static bool FindDrawingElements(int kind, const std::vector<std::pair<int32_t, const std::vector<char>*>>& wanted,
                                    std::vector<long>* indices);
    // The record appended through its list's make operation, `id` set to
    // the first id it carries there (0 for none); false when the bytes are
    // damaged or the list refused it.
    static bool AppendElementBytes(int kind, const std::vector<char>& bytes, int32_t* id);
    // True when two records of a wall or pillar have the same definition
    // (parameters and frame or outline, ids aside): the one was made from
    // the other by an edit of its figures alone. False for other kinds and
    // for damaged bytes.
    static bool SameElementDefinition(int kind, const std::vector<char>& a, const std::vector<char>& b);
    // As AppendElementBytes, then a wall or pillar is given back the
    // figures the bytes hold (numbered afresh) in place of those its list
    // rebuilt from its frame: an edit made on its figures survives. False
    // also when the list refused the figures (the element then stays as
    // rebuilt, `id` set).
    static bool AppendElementAsRecorded(int kind, const std::vector<char>& bytes, int32_t* id);
    // Element i of the drawing's list of `kind` deleted through its list.
    static void DeleteDrawingElement(int kind, long i);
    // Every wall, pillar and body of the drawing cut and joined again
    // around the others.
    static void RejoinElements();
    // Only the walls and pillars at these indexes cut again, and the walls
    // fitted to the walls their ends meet, as a commit cuts and fits the
    // elements it makes; the others keep their figures.
    static void RejoinElements(const std::vector<long>& walls, const std::vector<long>& pillars);

    // ---- Taking the drawing's data of one group by rectangle ----
    // Sizes the element arrays for the rectangle, then puts into block 1
    // the figures, texts and elements of group g (active group, editable
    // layer, f_select) that touch it, or (the form ending in 2) lie wholly
    // inside it, each tested turned by the group's angle; corners in that
    // turned frame, in either order. A placed block comes with its insert
    // link (the one of its placement number) or is not taken. 1 when the
    // buffer holds anything, else 0 with no element memory kept;
    // kPagingFailed when a page could not be stored.
    int GetZemData(int g, DPT* p1, DPT* p2);
    int GetZemData2(int g, DPT* p1, DPT* p2);
    // Elements the last take found but left out for want of a slot or of
    // room in its arrays (a take never writes past what was sized).
    static long TakeShortfall();
    // One element record of `kind` copied by contents into the next block-1
    // slot of its kind, the kind's count raised: the step of the takes, for
    // commands that choose the elements themselves. False, nothing copied
    // (and counted by TakeShortfall), when that slot is missing or its
    // arrays cannot hold the record.
    static bool KeepObjRecord(int kind, const void* record);
    // The insert link of a placed block in the drawing: the first link
    // whose head carries the block's placement number; null when none does.
    static const LINK* LinkOfBlock(const OBJECT* block);
    // The rule of the takes by rectangle, which the erases share; known
    // only inside the library.
    struct Take;
    // The same take (touching, or wholly inside for the form ending in 2)
    // written to `path` as WriteZemFormat writes block 1; what was taken
    // stays in block 1. 0, no file written, when nothing was taken; else
    // WriteZemFormat's result.
    int SaveExtendData1(char* path, int g, DPT* p1, DPT* p2);
    int SaveExtendData2(char* path, int g, DPT* p1, DPT* p2);
    // The rectangle cut-out. Block 1 gets every figure of the store and
    // every element that does not lie wholly inside the rectangle (no
    // figure of it does, each turned by its own group), all groups, but
    // none on a locked layer or in an inactive group, nor an element with
    // such a figure. 1.
    int GetOutsideExtent(DPT* p1, DPT* p2);
    // The store's figures of every group that touch the rectangle, into
    // block 1. 1.
    int GetInsideExtent(DPT* p1, DPT* p2);
    // 1 when the window point lies on a single figure of block 1 or on a
    // figure of a composite element of the drawing (grids to bitmaps and
    // placed blocks, taken or not), each hit-tested in display pixels; 0
    // otherwise, and always 0 while CDraw::PrtSelected is 0 or 2.
    int IsSelectedData(POINT pt);

    // Block 1 (block 2) put into coordinate group `group` and onto layer
    // `layer`, a negative argument keeping its field: every single figure
    // and the group and layer fields the elements carry. Coordinates, ids,
    // colours and counts keep their values. 1; kPagingFailed when a page of
    // the single figures could not be moved (the elements then unchanged).
    int SetLayerToList1(int group, int layer);
    int SetLayerToList2(int group, int layer);
    // Block 1 (block 2) given one colour, written as it comes into every
    // colour field reached; placed bitmaps keep theirs. Results as above.
    int SetColorToList1(unsigned long colour);
    int SetColorToList2(unsigned long colour);

protected:
    // Block 2 given the layer, colour, line kind and width of `pen`, with
    // the kind codes of its figures in their flag bytes: single figures get
    // the group GetSelectedGroup reports and flag 0, elements the pen's own
    // group. Block 1 and `pen` are not changed. Results as SetLayerToList2.
    int SetAttribute(const H_FIG* pen);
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

    // The single figures of block 2, each with its block-1 twin, page by
    // page in the order points, lines, circles, ellipses, texts; the pages
    // are written back as the walk leaves them. 1; kPagingFailed when a
    // page could not move (the walk stops there).
    struct TwinVisitor {
        virtual void operator()(const PTDT& one, PTDT& two) = 0;
        virtual void operator()(const LINE& one, LINE& two) = 0;
        virtual void operator()(const CIRL& one, CIRL& two) = 0;
        virtual void operator()(const DAEN& one, DAEN& two) = 0;
        virtual void operator()(const S_WORD& one, S_WORD& two) = 0;

    protected:
        ~TwinVisitor() = default;
    };
    int VisitTwins(TwinVisitor& visitor);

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

    // Sizing of the element arrays for what a taking may copy: every kind
    // gets as many slots in both blocks as elements pass the test, each slot
    // attached arrays for the largest element of its kind in the drawing,
    // the counts 0. Earlier arrays are released first. 1 (see
    // ObjMemoryFailed).
    // Elements touching or crossing the rectangle (corners in the turned
    // frame of the groups, in either order).
    int AllocateObjMemory(DPT* p1, DPT* p2);
    // Elements none of whose figures lies wholly inside the rectangle, and
    // the records tested whole that do: what the outside taking copies.
    int AllocateObjMemory2(DPT* p1, DPT* p2);
    // Elements on group g or on layer l.
    int AllocateObjMemory(int g, int l);
    // Elements hit at the window point, on active groups and editable layers.
    int AllocateObjMemory(tagPOINT pt);

    // Block copies: block 2 made equal to block 1, or block 1 to block 2,
    // single figures page by page and elements by contents into the arrays
    // the target slots own. A target record keeps its figure id (the first
    // four bytes of a single figure); insertion links are not copied. 1;
    // kPagingFailed when a page could not move.
    int Copy1blkTo2blk();
    int Copy2blkTo1blk();
    // One element record of `kind` copied over another as the block copies
    // copy it: `to` keeps its array pointers and gets the contents of
    // `from`'s attached arrays in the arrays it owns, which have the room.
    static void CopyObjRecord(int kind, const void* from, void* to);
    // For a kind whose records own no attached arrays (CopyObjRecord copies
    // them byte for byte), the bytes of `record` up to its last one that is
    // not zero: what a copy into an all-zero slot has to write. -1 for the
    // kinds with attached arrays.
    static long PlainObjRecordBytes(int kind, const void* record);
    // The same, for a record known to hold only zeros from byte `within`
    // on: only the bytes before it are read.
    static long PlainObjRecordBytes(int kind, const void* record, long within);
    // For a kind whose records own no attached arrays, the bytes of a copy
    // of `record` into an all-zero slot that can be other than zero once
    // the copy's positions are shifted and the commit has written its ids:
    // up to the record's last non-zero byte, the end of every position the
    // element walk hands over and of its own id. -1 for the kinds with
    // attached arrays.
    static long PlainObjCopyBytes(int kind, const void* record);
    // Block 2's slots of `kind` as the copy that wrote them knows them:
    // slot s holds only zeros from byte bounds[s] on (-1: not known). Kept
    // while block 2 of the kind keeps its slots and its count; the
    // buffer's clear, its release and a change of attributes forget them.
    static void KeepZeroPast(int kind, std::vector<int32_t> bounds);
    // The byte from which block-2 slot `slot` of `kind` holds only zeros,
    // as kept; -1 when nothing is known of it.
    static long ZeroPast(int kind, long slot);
    static void ForgetZeroPast();

    // ---- The buffer's drawing file ----
    // Block 1 as a native 5.0 drawing (with the latest service pack's
    // mark, so that drawing-file readers take every section): its single
    // figures, its elements, the drawing's masters that its insertions
    // place, and its insertions. Saved whole or not at all. 1; 0 when the
    // file cannot be written (LastFileError).
    int WriteZemFormat(char* path);
    // A native 5.0 drawing, of this writer or a whole saved drawing, into
    // block 1 (block 2 gets slots with room for it), each insertion
    // expanded into a placed block of both blocks; fonts the drawing table
    // lacks are merged. The file is checked whole first: a damaged one, or
    // one of another version, changes nothing. The process's version tag
    // is left as it was. 1; 0 with LastFileError.
    int ReadZemFormat(char* path);
    // The whole buffer, both blocks of the single-figure pages and of every
    // element kind, in the same file form, each block's placed blocks
    // expanded from its own insertions when read. 1; 0 with LastFileError.
    int WriteZemFormat2(char* path);
    int ReadZemFormat2(char* path);
    // The masters of the drawing at `drawingPath` (a 5.0 file) that
    // block 1's insertions place, directly or nested, in the drawing's
    // order, written to `masterPath` as an int32 count and the masters;
    // saved whole or not at all. 1; 0 with LastFileError when a file cannot
    // be opened or written or the drawing is damaged.
    int MakeMasterFile(char* masterPath, char* drawingPath);

    // ---- Placed blocks ----
    // A placed block's record built from its insertion: the master the
    // head names and every nested head's master, each placed by its own
    // head, into one record whose head is the insertion's. A name that no
    // master carries places nothing. The new record goes to the entry at
    // the placed-block count, whose earlier entries stay; the count is the
    // caller's to raise. 1; 0, nothing changed, when a master is damaged or
    // memory runs out.
    // From the drawing's masters, into both blocks alike.
    int MakeObject(LINK* link);
    // From the buffer's master table (`mstr`), into block 1 or block 2.
    int MakeObject1(LINK* link);
    int MakeObject2(LINK* link);
    // The first master of the table with that registration number; -999.
    int GetBlockNo(long regNo);
    // One master placed into the slots `to` points at (figure k of each
    // kind into slot k), which must have room. 1; 0, nothing written, when
    // they do not or the master is damaged.
    int GetNestBlock(const OBJECT* m, const NEST_PARAM* p, const DAT_BLK* to);

    // Slots of a block array that this buffer allocated (0 for an array it
    // does not know, such as one a command allocated itself).
    static long SlotsOf(int kind, int block);

    // ---- Commit ----
    // Block 2 appended to the drawing: single figures to the store under
    // fresh consecutive ids (written back into both blocks, owner marks
    // cleared), elements through their lists in a fixed kind order, the
    // masters of "TEMP\\obj_master.dat" added (the file is then deleted) and
    // the insertions renumbered in both blocks and placed; then the walls,
    // pillars and bodies appended, and the walls around appended fittings
    // and openings, renewed, and the display list rebuilt. 0 for an empty
    // buffer (nothing changes), else 1; see LastCommitReport.
    int SaveDataToList();
    // Block 2's single figures numbered as the commit numbers them. 1.
    int SetSaveNo();
    // Block 2's single figures appended to the display list in window
    // coordinates (converted in the page buffers only). 1.
    int SaveDataToDspList();
    // A point of the first composite element that block 1 (block 2) holds,
    // in the order grid, pillar, wall, opening, steel, fitting, sign,
    // hatching, placed block, dimension, stair, body, multi-line text,
    // bitmap, spline, polyline, label, balloon, contour, survey point,
    // section, bar, bar dimension, bar mark, clothoid, road; a survey point
    // ends the search. (0, 0) when nothing gives one.
    DPT GetFirstPt1();
    DPT GetFirstPt2();

    // ---- Removing the buffer's sources from the drawing ----
    // The store's figures and the lists' elements that lie at the rectangle
    // (corners in the frame of the takes: each figure turned by its group)
    // and that block 1 holds copies of, matched by id (placed blocks by
    // placement number), at most as many of a kind as block 1 holds; the
    // display list rebuilt. 0 for an empty buffer (nothing changes), else 1.
    int RemoveDataFromList(DPT* p1, DPT* p2);
    // The same over block 1's extent, turned by its group and grown by
    // 0.001 on every side. 1.
    int RemoveDataFromList();
    // Its steps: touching the rectangle, or (ending in 2) wholly inside. 1.
    int RemoveSngData(DPT* p1, DPT* p2);
    int RemoveSngData2(DPT* p1, DPT* p2);
    int RemoveObjData(DPT* p1, DPT* p2);
    int RemoveObjData2(DPT* p1, DPT* p2);

    // ---- Writing the buffer back in place ----
    // Each block-2 record overwrites the drawing record it was taken from
    // (single figures by their store index, unless an element owns them;
    // elements by id, placed blocks and insertions by placement number),
    // into the drawing record's own arrays when it fits them. Walls and
    // pillars whose source was found are deleted and appended again; the
    // walls, pillars and bodies around the old and the new places are
    // renewed; the display list is rebuilt. What matched nothing or did not
    // fit is left out (LastCommitReport). 0 for an empty buffer, else 1.
    int RenewSelectedData();

    // ---- Selection filter ----
    // 1 when the header passes f_select. The forms with a kind code put the
    // code (81 point ... 84 ellipse, 85 text) in a copy's kind byte when it
    // is 0, as for the figures of the store and the display list.
    int EnabledAttribute(const H_FIG* header);
    int EnabledAttribute(const H_WRD* header);
    int EnabledAttribute(int code, const H_FIG* header);
    int EnabledAttribute(int code, const H_WRD* header);

    // ---- Taking into block 1 ----
    // Corners in any order. The plain forms take what touches or crosses the
    // rectangle, the forms ending in 2 what lies wholly inside it. Each
    // restarts the kinds it takes. 1 when something was taken, 0 when
    // nothing, kPagingFailed when the buffer could not store a page (the
    // counts then hold what was stored).

    // From the single-figure store: figures of group g (active group,
    // editable layer, f_select), tested turned by their group's angle
    // against corners in that turned frame; block 1 gets the stored record,
    // the id field of its block-2 twin the record's index in the store.
    int GetSngFigure(int g, DPT* p1, DPT* p2);
    int GetSngFigure2(int g, DPT* p1, DPT* p2);
    int GetSngWord(int g, DPT* p1, DPT* p2);
    int GetSngWord2(int g, DPT* p1, DPT* p2);
    int GetSngData(int g, DPT* p1, DPT* p2);   // figures, then texts
    int GetSngData2(int g, DPT* p1, DPT* p2);
    // Multi-line texts of g with a line touching (all lines inside) the
    // rectangle, into the block-1 slots of kind 12 that the sizing gave
    // (a slot's text buffer holds its `text_bytes` bytes; a shorter one is
    // replaced). A text beyond the slots, or whose buffer cannot be had,
    // is left out and counted in MtextShortfall(). 1.
    int GetMtext(int g, DPT* p1, DPT* p2);
    int GetMtext2(int g, DPT* p1, DPT* p2);
    static long MtextShortfall();
    // Store texts, then multi-line texts: 1 when either is held.
    int GetWord(int g, DPT* p1, DPT* p2);
    int GetWord2(int g, DPT* p1, DPT* p2);

    // The store's figures and every element kind (not texts) of group g,
    // as GetZemData takes them, into the arrays sized beforehand.
    int GetFigure(int g, DPT* p1, DPT* p2);
    int GetFigure2(int g, DPT* p1, DPT* p2);

    // ---- Erasing what a take by rectangle copied ----
    // Delete from the drawing the records block 1 holds, found by their
    // ids: the single figures and elements (Fig), the texts and
    // multi-line texts (Word), or both (Rect); the forms ending in 2 are
    // the same (the take before them chose wholly inside). A record the take
    // left out is never deleted, nor anything for an empty buffer; the
    // buffer is left as it is and the display list rebuilt. 1.
    int RemoveInsideRect(DPT* p1, DPT* p2);
    int RemoveInsideRect2(DPT* p1, DPT* p2);
    // RemoveInsideRect leaving the display list as it was and drawing
    // nothing over the removed store records, for a caller that changes
    // more of the drawing before its one rebuild and then paints the whole
    // window anew. 1.
    int RemoveInsideRectNoRebuild(DPT* p1, DPT* p2);
    int RemoveInsideFig(DPT* p1, DPT* p2);
    int RemoveInsideFig2(DPT* p1, DPT* p2);
    int RemoveInsideWord(DPT* p1, DPT* p2);
    int RemoveInsideWord2(DPT* p1, DPT* p2);
    // After GetOutsideExtent: deletes from the drawing exactly what block 1
    // holds (found by id) and rebuilds the display list. 1.
    int RemoveOutsideRect(DPT* p1, DPT* p2);
    // A press of the window that drops figures and elements from the
    // selection: the first anchors the window (CZemInfo::ms), the second
    // paints over the rubber band and takes out of both blocks what the
    // window, from the anchor to where the last move left it, catches:
    // touching it, or lying wholly inside it when the closing press holds
    // Shift (4) or the middle button (16). The drawing does not change. 1;
    // 0 with nothing changed when ms holds neither state.
    int RemoveBuffer(int flags, tagPOINT pt);

    // From the display list: window corners; figures of every group, block
    // 1 gets them converted back to base coordinates, block 2 is untouched.
    int GetDspFigure(DPT* p1, DPT* p2);
    int GetDspFigure2(DPT* p1, DPT* p2);
    int GetDspWord(DPT* p1, DPT* p2);
    int GetDspWord2(DPT* p1, DPT* p2);
    int GetDspData(DPT* p1, DPT* p2);   // figures, then texts
    int GetDspData2(DPT* p1, DPT* p2);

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
    struct Pick;  // the walks that snapping, hits and takes share
    struct Extents;  // the box of a block
    struct Removal;  // the walks of the removal
    struct Sweep;    // deletions from the store, page by page
    struct Commit;   // the appends of the commit
    struct Edit;     // the walks of the edits
    int MoveSngData1(double dx, double dy);
    int MoveSngData2(double dx, double dy);
    int MoveObjData1(double dx, double dy);
    int MoveObjData2(double dx, double dy);
    int RotateSngData1(DPT* centre, double angle);
    int RotateSngData2(DPT* centre, double angle);
    int RotateObjData1(DPT* centre, double angle);
    int RotateObjData2(DPT* centre, double angle);
    int ZoomSngData1(DPT* centre, double fx, double fy);
    int ZoomSngData2(DPT* centre, double fx, double fy);
    int ZoomObjData1(DPT* centre, double fx, double fy);
    int ZoomObjData2(DPT* centre, double fx, double fy);
    int RemoveSngFigures(DPT* p1, DPT* p2, bool inside);
    int RemoveElements(DPT* p1, DPT* p2, bool inside);
    int SaveDataToSngList();
    int RenewSngData();
    int RenewElements();
    std::vector<bool> RemoveMatched(int kind);
    // The master file's masters added, the insertions renumbered in both
    // blocks and placed. 1.
    int SaveInsertions();
    // 1 when `index` was not in the list (it is added), 0 when it was.
    static int CheckObject(long index, RENEW* list);
    int TakeDisplayFigures(DPT* p1, DPT* p2, bool inside);
    int TakeDisplayWords(DPT* p1, DPT* p2, bool inside);

    // Both blocks of every kind of `counts` sized for the drawing's largest
    // elements, then the statics; the end of every sizing.
    int SizeElements(const int32_t counts[kObjKinds]);
    bool ReadSections(workset_internal::Bytes* in, bool fill, bool both, int tail, int32_t counts[kObjKinds],
                      int32_t* masters);
    int WriteBuffer(char* path, bool both);
    int ReadBuffer(char* path, bool both);
    int ReadZemBytes(const char* bytes, size_t size, bool both);
    void ReleaseMasterTable();
    int CopySngData(int from);
    int CopySngData1();
    int CopySngData2();
    int CopyObjData(int from);
    int CopyObjData1();
    int CopyObjData2();

    // The kind's area, page buffer, cursors and spill file; false when no
    // section is mapped.
    static bool KindOf(int kind, PageKind* out);
    int Top(int kind);
    int Next(int kind, bool blockOneOnly);
    int Save(int kind);
    int SaveHalves(int kind, int n, const void* records);
    int ReadWrite(int kind);
    int Eof(int kind);
    int GetRecord(int kind, long i, void* out);
    int RemoveRecord(int kind, long i);

    // The two halves of the header edits: single figures, then elements.
    int SetSngLayer(int block, int group, int layer);
    void SetObjLayer(int block, int group, int layer);
    int SetSngColor(int block, uint32_t colour);
    void SetObjColor(int block, uint32_t colour);
    int SetSngAttribute(const H_FIG* pen);
    void SetObjAttribute(const H_FIG* pen);

    int DeleteWrkFile();
    int MapAreas(HANDLE section, bool attached);

    static char* PtrWRK;
    static HANDLE WrkMap;
    static HANDLE WrkFile;

    static int obj_alloc;
    static int obj_failed;
};
