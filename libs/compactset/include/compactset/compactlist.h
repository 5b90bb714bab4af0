// CCompactList: keeps the drawings of inactive windows repaintable while the
// lists hold only the live drawing.
//
// Before another window's drawing becomes live, the outgoing drawing is
// written to its swap file and a compact copy of its figures (every point,
// line, circle, ellipse and text, with float coordinates) stays in the
// window's compact buffer; the inactive window repaints from that copy with
// the view state kept in its window record, and the incoming drawing is read
// back from its own swap file.
//
// Compact buffer: one block per open drawing window, five regions back to
// back (points, lines, circles, ellipses, texts), each its kind's maximum in
// records. A region is filled and read in windows of 100 records; a copy
// larger than a region goes, one whole region (a spill page) at a time, to
// the kind's spill file in TEMP.
//
// Work files: the swap file and the five spill files of a window are named
// by SwapBaseName(entry), which is unique per open window of the process, so
// that drawings of the same name in different folders never share them.
//
// Threads: the window thread only; `data`, the buffer in use and the maxima
// are process-wide, so one copy is written or read at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "records/drawing_state.h"
#include "records/figures.h"
#include "viewset/viewset.h"

class CDC;
class CZemFile;

#pragma pack(push, 1)

// A point with float coordinates.
struct CMP_FPT {
    float x;
    float y;
};
static_assert(sizeof(CMP_FPT) == 8, "CMP_FPT is 8 bytes");

// Compact records. The head is the figure's header with its id replaced by
// the drawn flag: 1 when the figure's group and layer were shown when the
// copy was made. Lengths and coordinates are base millimetres, angles
// radians, each the figure's double rounded to the nearest float.

// Head of a compact point, line, circle or ellipse (H_FIG's fields).
struct CMP_HEAD {
    int32_t drawn;
    uint8_t flag;
    int16_t group;
    int16_t layer;
    int32_t colour;
    uint8_t line_kind;
    uint8_t line_width;
};
static_assert(sizeof(CMP_HEAD) == 15, "CMP_HEAD is 15 bytes");
static_assert(offsetof(CMP_HEAD, group) == 5 && offsetof(CMP_HEAD, layer) == 7 &&
                  offsetof(CMP_HEAD, colour) == 9 && offsetof(CMP_HEAD, line_kind) == 13,
              "CMP_HEAD field offsets");

// Head of a compact text (H_WRD's fields).
struct CMP_WHEAD {
    int32_t drawn;
    uint8_t flags;
    uint8_t kind;
    int16_t group;
    int16_t layer;
    int32_t colour;
    int16_t font;
};
static_assert(sizeof(CMP_WHEAD) == 16, "CMP_WHEAD is 16 bytes");
static_assert(offsetof(CMP_WHEAD, group) == 6 && offsetof(CMP_WHEAD, colour) == 10 &&
                  offsetof(CMP_WHEAD, font) == 14,
              "CMP_WHEAD field offsets");

struct CMPPT {
    CMP_HEAD head;
    float x;
    float y;
    float size;
    float angle;
};
static_assert(sizeof(CMPPT) == 31, "CMPPT is 31 bytes");
static_assert(offsetof(CMPPT, x) == 15 && offsetof(CMPPT, angle) == 27, "CMPPT field offsets");

// A line keeps its end points; length and angle are made anew when it is
// rebuilt.
struct CMPLN {
    CMP_HEAD head;
    float x1;
    float y1;
    float x2;
    float y2;
};
static_assert(sizeof(CMPLN) == 31, "CMPLN is 31 bytes");
static_assert(offsetof(CMPLN, x1) == 15 && offsetof(CMPLN, y2) == 27, "CMPLN field offsets");

struct CMPCL {
    CMP_HEAD head;
    float x;
    float y;
    float radius;
    float start;
    float end;
};
static_assert(sizeof(CMPCL) == 35, "CMPCL is 35 bytes");
static_assert(offsetof(CMPCL, x) == 15 && offsetof(CMPCL, end) == 31, "CMPCL field offsets");

struct CMPDN {
    CMP_HEAD head;
    float x;
    float y;
    float start;
    float end;
    float axis_x;
    float axis_y;
    float tilt;
};
static_assert(sizeof(CMPDN) == 43, "CMPDN is 43 bytes");
static_assert(offsetof(CMPDN, x) == 15 && offsetof(CMPDN, axis_x) == 31 &&
                  offsetof(CMPDN, tilt) == 39,
              "CMPDN field offsets");

// A text: its header's bytes after the id unchanged, the corners and sizes
// as floats, the text and what follows it byte for byte.
struct CMPFT {
    CMP_WHEAD head;
    CMP_FPT c1;
    CMP_FPT c2;
    CMP_FPT c3;
    CMP_FPT c4;
    float height;
    float width;
    float spacing;
    float angle;
    float slant;
    char text[kTextBytes];
};
static_assert(sizeof(CMPFT) == 469, "CMPFT is 469 bytes");
static_assert(offsetof(CMPFT, c1) == 16 && offsetof(CMPFT, height) == 48 &&
                  offsetof(CMPFT, angle) == 60 && offsetof(CMPFT, text) == 68,
              "CMPFT field offsets");

constexpr int kCompactWindow = 100;  // records per window of a region

// The state of the copy being written or read: counts, window indices and
// spill-page numbers per kind (in the display list's kind order, the last
// three never used), then one window buffer per kind.
struct CMP_LST {
    int32_t n_pt;
    int32_t n_ln;
    int32_t n_cl;
    int32_t n_dn;
    int32_t n_wd;
    int32_t n_polygon;
    int32_t n_bitmap;
    int32_t n_spline;
    int16_t win_pt;
    int16_t win_ln;
    int16_t win_cl;
    int16_t win_dn;
    int16_t win_wd;
    int16_t win_unused[3];
    int16_t page_pt;
    int16_t page_ln;
    int16_t page_cl;
    int16_t page_dn;
    int16_t page_wd;
    int16_t page_unused[3];
    CMPPT pt[kCompactWindow];
    CMPLN ln[kCompactWindow];
    CMPCL cl[kCompactWindow];
    CMPDN dn[kCompactWindow];
    CMPFT wd[kCompactWindow];
};
static_assert(offsetof(CMP_LST, win_pt) == 32 && offsetof(CMP_LST, page_pt) == 48 &&
                  offsetof(CMP_LST, pt) == 64,
              "CMP_LST field offsets");
static_assert(sizeof(CMP_LST) == 64 + 3100 + 3100 + 3500 + 4300 + 46900,
              "CMP_LST is its cursors and five windows of 100 records");
// A window record keeps the counts and the window indices of points to
// ellipses.
static_assert(sizeof(BMDI_WND::compact_header) == offsetof(CMP_LST, win_wd),
              "a window record keeps the first 40 bytes of CMP_LST");

#pragma pack(pop)

class CCompactList : public CDisplayList {
public:
    // ---- Objects ----

    // The buffer in use becomes the active record's compact buffer.
    CCompactList();
    // The buffer in use becomes `buffer` (the window to be repainted).
    explicit CCompactList(char* buffer);
    ~CCompactList();
    CCompactList(const CCompactList&) = delete;
    CCompactList& operator=(const CCompactList&) = delete;

    // ---- Compact buffers of the windows ----

    // Commits a compact buffer for the newest drawing window (the last
    // window record in use) and stores it there and in the active record.
    // 1 when made; 0 when it cannot be made: nothing is stored, and the
    // window must not be opened.
    int AllocateMemory();
    // Releases the buffer of the window record that holds it and deletes
    // that window's swap and spill files. 1 (also for a buffer no record
    // holds, which changes nothing).
    int FreeMemory(char* buffer);
    // FreeMemory of the active record's buffer.
    int FreeMemory();

    // ---- Work files ----

    // The name that a window's swap file and spill files carry, made of
    // the process and the window alone: unique per open window, also for
    // drawings of the same name in different folders, and the same for the
    // window's whole life, so that saving its drawing under another name
    // leaves no files behind that closing the window would not delete.
    static std::string SwapBaseName(const BMDI_WND& entry);
    // The path of one of a window's work files: TEMP of the home folder,
    // SwapBaseName(entry), then `extension` (".swpdt", ".cmppt", ...).
    static std::string WorkFilePath(const BMDI_WND& entry, const char* extension);

    // ---- Window records ----

    // Copies window record `from` into `to`: its fields, and its per-group
    // values into the arrays `to` owns (as many groups as both hold).
    static void CopyWindowRecord(const BMDI_WND& from, BMDI_WND* to);

    // ---- Document swap ----

    // Writes the live drawing to its swap file, keeps its compact copy and
    // stores its view state in its window record. 1 done; 0 when the live
    // window has no window record (nothing is written); kSwapFailed when
    // the swap file could not be written: the drawing stays live, and no
    // other drawing may be made live (LoadSwappedData refuses) until a
    // swap-out succeeds or the window is gone.
    int SwapData();
    // Makes the drawing of `window` the live one: its record becomes the
    // active record and the drawing is read from its swap file; the current
    // layer page and the pens follow it. 1 done. 0 when nothing was
    // switched (the window has no record, or the last swap-out failed), or
    // when the swap file could not be read: the outgoing drawing is then
    // live again with its own record, or, when there is none to go back
    // to, the window is live with an empty drawing. LastSwapError tells
    // which.
    int LoadSwappedData(HWND window);

    static constexpr int kSwapFailed = -1;
    // What the last SwapData or LoadSwappedData did not do.
    enum SwapError {
        kSwapOk = 0,
        kSwapNoRecord,     // no window record for the live window, or for the window asked for
        kSwapWriteFailed,  // the swap file could not be written
        kSwapOutPending,   // refused: the live drawing's swap-out failed
        kSwapReadFailed,   // the incoming swap file could not be read
    };
    static SwapError LastSwapError();

    // ---- Repaint of an inactive window ----

    // Paints the compact copy of the window that owns `dc` with that
    // window's own view state, then puts the live view state back. 1
    // painted; 0 when the window has no window record.
    int Redraw(CDC* dc);

    // The counts, cursors and window buffers of the copy being written or
    // read.
    static CMP_LST data;

    // 1 when appending, finishing or reading a copy failed since the last
    // clear (no compact buffer, a spill file that could not be opened,
    // written or read, cursors outside the region): the copy then lacks
    // records, which the answers of those operations do not tell.
    static int CopyFailed();
    static void ClearCopyFailed();

protected:
    // ---- Region sizes ----

    // Sets the maxima and answers the compact buffer's size in bytes.
    int GetBufferSize();

    static long P_CMAX;  // region sizes in records: points,
    static long L_CMAX;  // lines,
    static long C_CMAX;  // circles,
    static long D_CMAX;  // ellipses,
    static long W_CMAX;  // texts
    static long S_CMAX;  // set with the others, used by no kind

    // ---- Figure to compact record (base coordinates) ----

    int BasToCmpPoint(const PTDT* src, CMPPT* dst);
    int BasToCmpLine(const LINE* src, CMPLN* dst);
    int BasToCmpCircle(const CIRL* src, CMPCL* dst);
    int BasToCmpEllipse(const DAEN* src, CMPDN* dst);
    int BasToCmpWord(const S_WORD* src, CMPFT* dst);

    // ---- Compact record to figure (display coordinates) ----
    // 1; 0 when the view cannot convert the figure (its group is not one of
    // the drawing table's, or its scale or rate is unusable): `dst` is then
    // as it was and must not be drawn.

    int CmpToDspPoint(const CMPPT* src, PTDT* dst);
    int CmpToDspLine(const CMPLN* src, LINE* dst);
    int CmpToDspCircle(const CMPCL* src, CIRL* dst);
    int CmpToDspEllipse(const CMPDN* src, DAEN* dst);
    int CmpToDspWord(const CMPFT* src, S_WORD* dst);

    // ---- Appending to a copy (up to 100 records a call; answer 0) ----

    int SaveCmpPoint(int n, const CMPPT* src);
    int SaveCmpLine(int n, const CMPLN* src);
    int SaveCmpCircle(int n, const CMPCL* src);
    int SaveCmpEllipse(int n, const CMPDN* src);
    int SaveCmpWord(int n, const CMPFT* src);

    // ---- Finishing a copy: spills the last, partly filled region ----
    // 1 done or nothing to do; 0 when the spill file cannot be opened.

    int EofCmpPoint();
    int EofCmpLine();
    int EofCmpCircle();
    int EofCmpEllipse();
    int EofCmpWord();

    // ---- Reading a copy: the next window into the window buffer ----
    // Answer 0, the caller's new position in the window.

    int NextCmpPoint();
    int NextCmpLine();
    int NextCmpCircle();
    int NextCmpEllipse();
    int NextCmpWord();

    // ---- Document swap ----

    // Writes the live drawing to its swap file. 1; 0 when it could not be
    // written (the previous swap file stays).
    int SaveSwappedData();

    // swap_name := SwapBaseName(entry), the name of the work files that
    // the paging operations use.
    void SetSwapName(const BMDI_WND& entry);

    int f_open;           // result of the last open of a spill file for writing (1 opened)
    char swap_name[100];  // the work files' name, zero-terminated

private:
    friend struct CompactListAccess;  // the library's tests

    // Sets the six maxima. 1.
    int SetBufferSize();
    // swap_name := the part of `path` after its last backslash. 1; 0 when
    // no backslash follows the first character (swap_name is kept).
    int GetSwappedFileName(const char* path);
    // The buffer in use := buffer. 1; 0 for null (kept).
    int SetPointer(char* buffer);
    // The live drawing's figures into the compact copy in the buffer in use.
    void BuildCompactCopy();
    // Reads the drawing of `entry` from its swap file into the lists, then
    // brings the layer page and the pens up to date. False when the read
    // failed.
    bool ReadSwapped(const BMDI_WND& entry);

    // One kind's cursors, region and spill file, and the paging that every
    // kind shares.
    struct KindPaging;
    KindPaging Paging(int kind);
    template <class Rec>
    int SaveRecords(int kind, int n, const Rec* src);
    int EofRecords(int kind);
    template <class Rec>
    int NextRecords(int kind);

    static char* PtrCMP;     // the compact buffer in use
    static CZemFile* zem;    // one drawing file object for every swap
    static int f_allocate;   // 1 once the first object was made
};
