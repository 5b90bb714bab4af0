// CDisplayList: what the drawing window of the process's live drawing shows,
// already in window coordinates.
//
// Eight kinds, in the order of every array, region and walk: points, lines,
// circles, ellipses, texts (figure records in window coordinates), then
// polygon, bitmap and spline entries that point back into the element lists
// (filled hatchings and arrowheads, placed bitmaps, splines), whose records
// stay in drawing coordinates.
//
// Memory. Everything that matters is static: every object of the class (and
// of the work buffer, the command modules, ... derived from it) works on the
// one display list of the process. The records live in a named shared-memory
// section of eight regions, one per kind, back to back in the kind order,
// each its capacity in records; the capacities come from "DATA\dspmem.dat"
// (see dspmem.h) or from the caller. Records beyond a kind's capacity go to
// the kind's spill file in TEMP, where record i sits at byte i * record size
// and page p holds records p * capacity to (p + 1) * capacity - 1. The spill
// files are scratch of this process alone: "TEMP\<Name><suffix>.<pid>" with
// the suffixes "ptdt", "line", "cirl", "daen", "word", "poly", "bmp", "spln".
//
// Cursors (see the protocols below). `data` holds per kind the count, the
// window cursor (100-record windows taken from, or filled in, the page the
// region holds) and the page cursor (spill pages read or written), and one
// 100-record window buffer per kind.
//  - Walking every kind: TopDisplayList(); per kind an index j from 0, and
//    for i < count: when j == 100, j = Next...(); window buffer slot j is
//    record i.
//  - Walking one kind again: set its window and page to 0 and walk as
//    above, calling Next also before record 0.
//  - Filling a kind from empty: count, window, page 0; Save... with up to
//    100 records per call, window + 1 after each full batch; then
//    count = total and Eof...().
//  - Appending to a kind holding c records: page = c / cap, window =
//    (c - page * cap) / 100, count = c % 100; Save with up to 100 records
//    per call, window + 1 after each call; count = c + m; Eof.
// The store keeps track of which page each region holds and whether the
// region holds records its spill file lacks, so calls in any order (an
// indexed read after a walk moved the region on, an append after a rewind)
// read and write the right records.
//
// Failures. Next and Save answer 0 (the caller's new buffer index) whether
// or not they could do their work; a walk or append that cannot open, read
// or write a spill file, runs while no section is mapped, or is called with
// cursors outside the region, leaves the records as they were where it can
// and sets a sticky flag that DisplayFailed() reports until
// ClearDisplayFailed(). Eof, Get, Renew and Remove answer 0 on such a
// failure too; Get and Remove also answer 0 for an index outside
// 0 .. count - 1.
//
// Threads: the window thread only, no locks; one walk or append of a kind at
// a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/file.h"
#include "platform/sharedmem.h"
#include "platform/types.h"
#include "records/figures.h"
#include "singleset/singleset.h"

class CDC;

// The eight kinds of the display list, in the order of every per-kind array.
enum DisplayKind : int {
    kDspPoints = 0,
    kDspLines = 1,
    kDspCircles = 2,
    kDspEllipses = 3,
    kDspTexts = 4,
    kDspPolygons = 5,
    kDspBitmaps = 6,
    kDspSplines = 7,
};
constexpr int kDspKinds = 8;
constexpr int kDspWindow = 100;  // records of a window buffer

// Kind codes of the reference entries.
enum DisplayEntryKind : uint8_t {
    kEntrySolidHatch = 4,         // _POLY: CHatchingList index
    kEntryMeasureArrows = 18,     // _POLY: CMeasureList index
    kEntryBitmap = 22,            // _BMP: CBitmapList index
    kEntrySpline = 23,            // _SPLN: CSplineList index
    kEntryLabelArrow = 25,        // _POLY: CLabelList index
    kEntryBalloonArrow = 26,      // _POLY: CBalloonList index
    kEntryContourSpline = 27,     // _SPLN: CIsoLineList index, vertex of the piece
    kEntryBarDimArrows = 31,      // _POLY: CRebarDimList index
    kEntryBlockSpline = 48,       // _SPLN: placed object, spline within it
    kEntryBlockMeasureArrows = 50,  // _POLY: placed object, dimension within it
    kEntryBlockSolidHatch = 52,   // _POLY: placed object, hatching within it
    kEntryBlockLabelArrow = 57,   // _POLY: placed object, label within it
    kEntryBlockBalloonArrow = 58, // _POLY: placed object, balloon within it
};

#pragma pack(push, 1)

// A polygon entry: a filled hatching or filled arrowheads.
struct _POLY {
    uint8_t kind;
    int32_t index;
    int32_t sub;  // element within a placed object; not set for list entries
};
static_assert(sizeof(_POLY) == 9, "_POLY is 9 bytes");

// A bitmap entry.
struct _BMP {
    uint8_t kind;  // always 22
    int32_t index;
};
static_assert(sizeof(_BMP) == 5, "_BMP is 5 bytes");

// A spline entry.
struct _SPLN {
    uint8_t kind;
    int32_t index;
    int32_t sub;
};
static_assert(sizeof(_SPLN) == 9, "_SPLN is 9 bytes");

// Counts, cursors and window buffers of the display list. Its first 64
// bytes are laid out as P_DSP (singleset.h), whose cursors
// CSingleList::SetZeroPointer clears.
struct DSP_LST {
    int32_t count[kDspKinds];
    int16_t window[kDspKinds];
    int16_t page[kDspKinds];
    PTDT ptdt[kDspWindow];
    LINE line[kDspWindow];
    CIRL cirl[kDspWindow];
    DAEN daen[kDspWindow];
    S_WORD word[kDspWindow];
    _POLY poly[kDspWindow];
    _BMP bmp[kDspWindow];
    _SPLN spln[kDspWindow];
};
static_assert(offsetof(DSP_LST, ptdt) == sizeof(P_DSP), "DSP_LST begins with a P_DSP head");
static_assert(sizeof(DSP_LST) == 64 + 78000, "DSP_LST is 78,064 bytes");

constexpr int kVirtualMarks = 100;

// The marks of the division-point commands, in drawing coordinates.
struct VIRFIG {
    int32_t count;  // 0 to 100
    int16_t group[kVirtualMarks];
    DPT pt[kVirtualMarks];
};
static_assert(sizeof(VIRFIG) == 4 + 200 + 1600, "VIRFIG is 1,804 bytes");

constexpr int kNavigationMarks = 5;

// The navigation marks of the running command, in window coordinates.
struct SGN_NAVI {
    int32_t count;  // at most 5
    DPT pt[kNavigationMarks];
    int32_t sign_a;
    int32_t sign_b;
};
static_assert(sizeof(SGN_NAVI) == 92, "SGN_NAVI is 92 bytes");

#pragma pack(pop)

class CDisplayList : public CSingleList {
public:
    CDisplayList();
    ~CDisplayList();
    CDisplayList(const CDisplayList&) = delete;
    CDisplayList& operator=(const CDisplayList&) = delete;

    // ---- Memory ----

    // Sizes the display list from "DATA\dspmem.dat" (a missing, short or
    // unusable file gives 10000 records per kind) and creates and maps the
    // section `name`. 1 when mapped; 0 when a view is mapped already, the
    // name is empty or too long for Name, a live section of that name exists
    // (each process has its own), or the section or its view cannot be made:
    // PtrDSP then stays null, DisplayFailed() is set, and every walk or
    // append fails visibly instead of writing anywhere.
    int AllocateMemory(const char* name);
    // The same with the capacities given in the file's order (points, lines,
    // circles, ellipses, splines, texts, polygons, bitmaps), without reading
    // the file; a capacity that is not a positive multiple of 100 (up to
    // dspmem::kMaxCapacity) gives the defaults for all eight.
    int AllocateMemory(const char* name, int p, int l, int c, int d, int s, int w, int g, int b);
    // Unmaps and closes the section, deletes the spill files and
    // TEMP\reg_dsp.dat, and clears `data`; the view is forgotten. 1.
    int FreeMemory();

    // The mapped view; null while none is.
    char* GetPointer();
    // Installs a view mapped by other means: 0 when p is null or a view is
    // set already, else 1.
    int SetPointer(char* p);

    // 1 when a paging or record operation (or the section's creation)
    // failed since the last clear.
    static int DisplayFailed();
    static void ClearDisplayFailed();

    // Section size in bytes for the current capacities; 0 when one of them
    // cannot be paged.
    static int64_t SectionSize();

    // ---- Records by index ----

    // Record i of the kind: 1; 0 for an index outside 0 .. count - 1, or
    // when a spilled record cannot be read from the spill file (`out` is then
    // untouched).
    int GetPoint(long i, PTDT* out);
    int GetLine(long i, LINE* out);
    int GetCircle(long i, CIRL* out);
    int GetEllipse(long i, DAEN* out);
    int GetWord(long i, S_WORD* out);

    // ---- Rebuild ----

    // Full rebuild after the drawing changed: the window's extent per group
    // into CZemInfo::ext1 and ext2, the display list emptied, then every
    // displayed figure of the drawing that touches the window collected.
    // Returns 1.
    int GetDataFromList();
    // The same with the renewal collectors; the navigation marks are
    // cleared afterwards. Returns 1.
    int RenewList();

    // How many whole collections of the display list (GetDataFromList,
    // RenewList) and whole paints of it on the view window (a pan or zoom's
    // repaint, the window's own paint of the live drawing) the process has
    // made: what shows how often an open, a zoom or a swap did each.
    struct Tally {
        long builds = 0;
        long paints = 0;
    };
    static Tally tally;

    // ---- Pan, zoom, saved views, preview and recentring ----

    // Pans by (dx, dy) window units, rebuilds the display list for the new
    // view and repaints the view window (grid, paper border, the list, the
    // virtual-figure marks). (0, 0) is the plain repaint. Returns 1.
    int RenewList(double dx, double dy);
    // Zoom commands: 328 fit the paper, 329 and 330 one zoom step in and out,
    // 331 and 332 a step then doubled or halved, 342 back to the last saved
    // view. Every other zoom first saves the current view. 1 when carried
    // out, 0 for another code.
    int ReMagnification(int code);
    // The same with `repaint` false: the view changes, the display list and
    // the window are left for the caller to renew.
    int ReMagnification(int code, bool repaint);
    // 333 zooms in so that the rectangle p1-p2 (window coordinates) fills
    // the window, 334 out so that the window fits into it. 1, or 0 for
    // another code.
    int ReMagnification(int code, DPT* p1, DPT* p2);
    // Centres the paper in the client area of `window` (the view window of
    // the drawing table without one) through CZemInfo::f_dsp. Returns 1.
    int set_bmv(HWND window);
    int set_bmv();
    // Fits a w x h paper into rect, collects the figures wholly inside and
    // paints them with the paper border. Returns 1.
    int Preview(RECT* rect, double w, double h);
    // Moves the whole drawing so that the centre of its extent comes to the
    // origin, rebuilds the display list and asks for a repaint of the view
    // window. Returns 1; a paging failure of the single-figure store stays
    // reported by PagingFailed().
    int AjustCenter();

    // ---- Picking and group lookup ----

    // The first visible displayed figure of the kind hit at the window
    // point (GetNearLine: the nearest line crossing the pick box); 1 and
    // the display record copied to out, 0 when none.
    int GetNearPoint(POINT pt, PTDT* out);
    int GetNearLine(POINT pt, LINE* out);
    int GetNearCircle(POINT pt, CIRL* out);
    int GetNearEllipse(POINT pt, DAEN* out);
    int GetNearWord(POINT pt, S_WORD* out);
    // The group of the first active and editable figure that touches (lies
    // wholly inside) the window rectangle of the two corners; -1 when none.
    int GetExtentGroup(DPT* c1, DPT* c2);
    int GetExtentGroup2(DPT* c1, DPT* c2);

    // ---- Statics ----

    static DSP_LST data;
    static SGN_NAVI sgn_navi;
    static int16_t N_zoom;   // zoom step of the magnification commands
    static int16_t R_CROSS;  // pick and snap aperture, pixels
    static int ext_zoom;     // 1 while a zoom-window drag is in progress

protected:
    // ---- Walks and appends (protocols above) ----

    // Rewinds every kind and loads the first window of each non-empty one.
    // Returns 1 (0 when a first window could not come in).
    int TopDisplayList();

    int NextPoint();
    int NextLine();
    int NextCircle();
    int NextEllipse();
    int NextWord();
    int NextPolygon();
    int NextBitmap();
    int NextSpline();

    int SavePoint(int n, PTDT* records);
    int SaveLine(int n, LINE* records);
    int SaveCircle(int n, CIRL* records);
    int SaveEllipse(int n, DAEN* records);
    int SaveWord(int n, S_WORD* records);
    int SavePolygon(int n, _POLY* records);
    int SaveBitmap(int n, _BMP* records);
    int SaveSpline(int n, _SPLN* records);

    int EofPoint();
    int EofLine();
    int EofCircle();
    int EofEllipse();
    int EofWord();
    int EofPolygon();
    int EofBitmap();
    int EofSpline();

    // Replaces the record whose id (first four header bytes) equals the
    // given record's; rewinds every kind first. 1 also when none has it.
    int RenewPoint(PTDT* record);
    int RenewLine(LINE* record);
    int RenewCircle(CIRL* record);
    int RenewEllipse(DAEN* record);
    int RenewWord(S_WORD* record);

    // Moves the last record of the kind onto index i and counts one less.
    int RemovePoint(long i);
    int RemoveLine(long i);
    int RemoveCircle(long i);
    int RemoveEllipse(long i);
    int RemoveWord(long i);
    int RemovePolygon(long i);
    int RemoveBitmap(long i);
    int RemoveSpline(long i);

    // The grid (0 when it is off, or its lines would be closer than 5
    // pixels) and the paper border (0 without a paper name), on dc.
    int DrawGrid(CDC* dc);
    int DrawBorder(CDC* dc);
    // Paints the whole display list on the view window. Returns 1.
    int PrtNewData();
    // The pointed position a zoom step last left behind: a step recentres
    // only on a position that differs from it.
    static DPT last_ms;

    // The group of the first displayed figure of any group and layer that
    // touches the window rectangle; the current pen's group when none.
    int GetGroupNo(DPT* c1, DPT* c2);

    static int32_t P_DMAX;
    static int32_t L_DMAX;
    static int32_t C_DMAX;
    static int32_t D_DMAX;
    static int32_t W_DMAX;
    static int32_t G_DMAX;
    static int32_t B_DMAX;
    static int32_t S_DMAX;
    static HANDLE DspFile;  // always INVALID_HANDLE_VALUE: the section lives in memory
    static HANDLE DspMap;
    static VIRFIG virfig;

private:
    friend class DisplayStoreAccess;  // the library's paging and collecting steps

    int SetDefaultSize();
    int64_t GetBufferSize();
    int DeleteWrkFile();

    // Collectors: each takes the per-group window extents (drawing
    // coordinates of the window's top-left and bottom-right corners) and
    // appends what it finds. Rebuild family, run by GetDataFromList.
    int GetPointList(DPT* ext1, DPT* ext2);
    int GetLineList(DPT* ext1, DPT* ext2);
    int GetCircleList(DPT* ext1, DPT* ext2);
    int GetEllipseList(DPT* ext1, DPT* ext2);
    int GetWordList(DPT* ext1, DPT* ext2);
    int GetPolygonList(DPT* ext1, DPT* ext2);
    int GetBitmapList(DPT* ext1, DPT* ext2);
    int GetSplineList(DPT* ext1, DPT* ext2);
    // Renewal family (RenewList, the pan): each clears its own kind first.
    int RenewWordList(DPT* ext1, DPT* ext2);
    int RenewPointList(DPT* ext1, DPT* ext2);
    int RenewLineList(DPT* ext1, DPT* ext2);
    int RenewCircleList(DPT* ext1, DPT* ext2);
    int RenewEllipseList(DPT* ext1, DPT* ext2);
    int RenewPolygonList(DPT* ext1, DPT* ext2);
    int RenewBitmapList(DPT* ext1, DPT* ext2);
    int RenewSplineList(DPT* ext1, DPT* ext2);
    // Preview family: figures wholly inside the window.
    int RenewWordList2(DPT* ext1, DPT* ext2);
    int RenewPointList2(DPT* ext1, DPT* ext2);
    int RenewLineList2(DPT* ext1, DPT* ext2);
    int RenewCircleList2(DPT* ext1, DPT* ext2);
    int RenewEllipseList2(DPT* ext1, DPT* ext2);
    int RenewPolygonList2(DPT* ext1, DPT* ext2);
    int RenewBitmapList2(DPT* ext1, DPT* ext2);
    int RenewSplineList2(DPT* ext1, DPT* ext2);

    // One side of the paper, in paper millimetres, into window coordinates.
    int SetPrtBorder(LINE* in, LINE* out);
    // Pushes the current view on the drawing's saved views, and pops the
    // most recent one into the view and repaints. 0 when the file cannot be
    // had (or, popping, holds no view).
    int AddDisplay();
    int RestoreDisplay();

    // The extents of every group into ext1 and ext2, the single-figure store
    // rewound and the display list cleared: the steps every family starts
    // with.
    void PrepareCollection();
    // One of the five figure kinds in one family (0 rebuild, 1 renewal, 2
    // preview), the single-figure store walked through its page buffers.
    int CollectFigureKind(int kind, int family, DPT* ext1, DPT* ext2);

    static char Name[360];  // the section's name, zero-ended
    static char* PtrDSP;    // the mapped view (the point region); null while none
};
