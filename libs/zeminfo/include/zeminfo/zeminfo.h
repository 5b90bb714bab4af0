// CZemInfo: the drawing state of the one drawing a process works on, and the
// conversions, rotations and hit tests of figures and elements between base
// coordinates (millimetres on the sheet) and display coordinates (window
// pixels).
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "platform/types.h"
#include "records/drawing_state.h"
#include "records/figures.h"
#include "records/civil.h"          // element records the geometry members take
#include "records/outside_lists.h"

class CZemInfo {
public:
    // ---- Drawing state, native file header, old headers and line kinds ----

    // Nearly all of the state is static, so every object of the class, in
    // every library of the process, sees the same drawing. Objects are made
    // freely to reach the operations; the first one made in a process
    // creates the tables and reads the home folder (and throws
    // std::bad_alloc when the tables cannot be had, since every caller
    // relies on them).
    CZemInfo();
    ~CZemInfo();  // the static state outlives every object

    int aperture;  // pick aperture, half side of the square around the cursor in pixels

    static _TABLE* _tbl;   // the drawing table, made once per process
    static double* xRate;  // display rate of each group in x (pixels per base millimetre)
    static double* yRate;  // ... and in y; capacity that of the group table
    static RECT WndRect;   // client rectangle of the active drawing window
    static MV_DSP Move;    // scroll offset of the active view
    static F_DSP f_dsp;    // repaint flag and centring offset of the active view
    static MS_LST ms;      // points entered by the running command
    static B_SNAP b_snap;
    static B_MODE b_mode;
    static LPATH b_lpath;
    static BMDI b_mdi;     // open drawing windows and their saved views
    static DPT* ext1;      // per group: base coordinates of the window's top-left corner
    static DPT* ext2;      // per group: ... and of its bottom-right corner
    static double* x_rate;  // per group: scratch rates of the saved views
    static double* y_rate;
    static int16_t msr_pos;    // decimals of measured values
    static uint32_t id_timer;  // auto-save timer of the main frame, 0 when none
    static char version[100];  // tag of the native file being read or written

    // The current version tag, "Korvo-3D-Vr5.0", into `buffer` (100 bytes).
    int GetVersion(char* buffer);

    // Why the home folder is or is not known.
    enum HomeDirState {
        kHomeDirNotRead = 0,  // SetHomeDir has not run yet
        kHomeDirKnown = 1,
        kHomeDirMissing = 2,  // no "_dir" value, or an empty one
        kHomeDirTooLong = 3,  // the value and its separator do not fit 100 bytes
    };
    static constexpr int kHomeDirBytes = 100;
    // Copies the home folder (ending in a separator) into `buffer`, which
    // holds at least 100 bytes. Returns 1; 0 when the folder is not known
    // (see GetHomeDirState), and the buffer then holds an empty text.
    // Files under the folder are best reached with HomePath (platform), which
    // takes the system's backslash names and has no length limit.
    static int GetHomeDir(char* buffer);
    static HomeDirState GetHomeDirState();

    // The pick hooks of the drawing window take the layer or the attributes
    // of the next picked figure while these flags are armed.
    int TouchedLayer();
    int TouchedAttr();
    int Selected();
    int SetTouchLayerFlag();
    int SetTouchAttrFlag();
    int SetSelectedFlag();
    int ClearTouchLayerFlag();
    int ClearTouchAttrFlag();
    int ClearSelectedFlag();

    // Paper size in millimetres of "A0".."A6", "B3".."B6" (the first two
    // characters count); orientation kPortrait swaps width and height. Other
    // names leave the outputs as they were. Returns 1.
    int GetPaperSize(const char* name, int orientation, int* width, int* height);

    // Sets the table's paper size from name and orientation and, when the
    // table asks for scroll bars, those of the drawing window (the table's
    // window id): horizontal range -width..width and vertical range
    // -height..height without redraw, both positions 0 with redraw, both
    // bars shown. Returns 1.
    int SetWrkExtent(const char* name, int orientation);

    // Growth of the tables to the counts in _tbl, in blocks of 100 records;
    // tables never shrink and keep their records. Callers that raise a count
    // call the matching one before they store records beyond the old count.
    // 1 done; 0 when the memory could not be had, the table then being as
    // it was (for AllocLocalMemory1 also when the per-group arrays could not
    // follow).
    int AllocLocalMemory1();  // groups, xRate, yRate, then AllocLocalMemory5
    int AllocLocalMemory2();  // layers
    int AllocLocalMemory3();  // fonts
    int AllocLocalMemory4();  // SXF pens
    // The per-group arrays (ext1, ext2, x_rate, y_rate and those of every
    // window record), made anew without their contents: 1 when they grew,
    // 0 when they were large enough or could not be had (GroupCapacity then
    // stays below the group count).
    int AllocLocalMemory5();
    // Records the tables hold, and groups the per-group arrays hold.
    static int TableCapacity(int table);  // 0 groups, 1 layers, 2 fonts, 3 pens
    static int GroupCapacity();
    // Releases every table and array. No drawing-state operation may follow
    // in the same process.
    int FreeMemory();

    // ---- native file header

    // Why the last header read, skip or placeholder write was refused.
    enum HeaderError {
        kHeaderOk = 0,
        kHeaderUnknownTag,    // none of the eleven tags
        kHeaderTruncated,     // the file ends inside its header
        kHeaderTooLarge,      // counts beyond what a given table can hold
        kHeaderNoMemory,      // the tables could not grow
        kHeaderTempFile,      // TEMP\LAY_PAGE.DAT or TEMP\T_PENSPEC.DAT could not be written
        kHeaderFileError,     // the file could not be read, sought or written
    };
    static HeaderError LastHeaderError();

    // The version tag of `file` into `tag` (100 bytes; the tag text whatever
    // it is, "Korvo-2D-Vr2.0" for a file without one); the file is left at
    // offset 0. Returns 1; 0 when the file cannot be read (tag empty).
    int GetVersion(char* tag, CFile* file);

    // Reads the header of `file` into `table` and sets `version`; the file is
    // then where the single-figure reader of its version begins. Old
    // versions start from DATA\init_param.dat. The layer sets go to
    // TEMP\LAY_PAGE.DAT and the pens to TEMP\T_PENSPEC.DAT. The live window
    // id of the table is kept. Returns 1; 0 when the header is refused (see
    // LastHeaderError), and the table, the rates, `version` and the two TEMP
    // files are then as they were. `table` is normally _tbl, whose tables
    // grow as needed; another table must hold kForeignTableRecords records in
    // each of its four tables, and the display rates are not touched for it.
    int ReadZemformat(CFile* file, _TABLE* table);
    static constexpr int kForeignTableRecords = 1024;

    // The part-file form: sets `version`, moves the file past the header and
    // resets _tbl to 100 plain groups (origin 0, angle 0, scale and rates 1)
    // with every layer shown. Returns 1; 0 when refused, _tbl unchanged.
    int ReadZemformat(CFile* file);

    // The offset just behind the header of the file at `path`; 0 when the
    // file cannot be opened or ends inside its header.
    ULONGLONG SeekToEnd(const char* path);

    // Writes a 5.0 header of 11850 bytes with no groups, layers, fonts or
    // pens at the start of `file`. Returns 1; 0 when the write failed.
    int MakeDummyHeader(CFile* file);

    // ---- old figure and text headers, line kinds

    // Old headers to the current ones; each returns 1.
    int GetNewFigHeader(const H_FIG20* old, H_FIG* header);
    int GetNewFigHeader(const H_FIG35* old, H_FIG* header);
    int GetNewFigHeader(const H_FIG40* old, H_FIG* header);
    int GetNewWrdHeader(const HWRD* old, H_WRD* header);
    int GetNewWrdHeader(const H_WRD40* old, H_WRD* header);
    // Current headers to the old ones: group and layer are cut to the width
    // of the old field. Each returns 1.
    int GetOldFigHeader(const H_FIG* header, H_FIG20* old);
    int GetOldFigHeader(const H_FIG* header, H_FIG35* old);
    int GetOldFigHeader(const H_FIG* header, H_FIG40* old);
    int GetOldWrdHeader(const H_WRD* header, HWRD* old);
    int GetOldWrdHeader(const H_WRD* header, H_WRD40* old);
    // A current line kind in the old numbering (0 solid, 1 dotted, 4 dashed,
    // 2 one-dot chain, 3 two-dot chain; the rest become 0).
    int GetOldLkind(int kind);
    // The dash lengths of an old line kind, from the line kinds of _tbl.
    int SetLsize(int oldKind, P_LEN* lengths);

private:
    friend class ZemInfoStateProbe;  // tests reach the once-per-process steps

    int SetInitData();
    int SetHomeDir();
    int GetNewLkind(int oldKind);

    static bool initialised;  // the first construction of the process has run
    static HomeDirState home_state;
    static char b_version[100];
    static char HomeDir[kHomeDirBytes];
    static int touch_layer;
    static int touch_attr;
    static int f_selected;

public:

    // ---- Conversions, rotation, curves, crossings and hit tests ----
    //
    // Base coordinates are millimetres of a figure's coordinate group (the
    // group number in its header); display coordinates are pixels of the
    // active drawing window. A point (x, y) of group g goes to display form
    // in these steps: exchange x and y when the group is swapped; add
    // origin / scale; turn by the group angle about (origin / scale); negate
    // y; subtract the scroll term T = (Move + centring) / rate - centring;
    // scale by the display rates about the window centre (WndRect.right / 2,
    // WndRect.bottom / 2); add half the paper times the rates. Display to
    // base is the exact inverse, in reverse order.
    //
    // Every conversion takes its source first and a distinct destination of
    // the same kind second. It never allocates: the arrays behind the
    // destination's pointers belong to the caller and must hold the source's
    // counts; the destination's pointers are never changed (except for the
    // polygon, whose destination shares the source's vertices, converted in
    // place). Each returns 1 when done and 0 when refused. A conversion is
    // refused when a record names a group that the group table does not hold,
    // or a group whose scale is zero or not finite or whose display rate is
    // not above 0; when a count exceeds the slots of its fixed array; or when
    // a positive count comes without its array (in the source or, where it is
    // written, the destination). A refused figure leaves its destination as
    // it was; an element refused for its counts or arrays is left untouched;
    // an element with a figure in an unusable group converts the rest,
    // leaves that figure as copied and answers 0.
    // Every conversion also exists with a leading angle: the element's (or
    // figure's) group then converts as if its rotation were that angle, and
    // gets its own angle back before the call returns.

    // Figures. Points: the symbol size × x rate. Lines keep their direction
    // field; display to base sets the length field to the base length.
    // Circles and ellipses: radius × x rate, axes × x and × y rate; in a
    // swapped group arcs are reflected so that they run between the
    // exchanged end points. Texts: corners through the point transform,
    // height from the corners, width from the line of writing, angle + group
    // angle; display to base gives the angle the text showed on the screen.
    // A text with no characters has its width scaled like its spacing.
    // Polygons convert every vertex of their count, in place. Bitmaps copy
    // palette and pixel rows (1, 4, 8, 16, 24 or 32 bits per pixel; other
    // depths are refused).
    int BasToDspPoint(const PTDT* src, PTDT* dst);
    int BasToDspPoint(double angle, const PTDT* src, PTDT* dst);
    int DspToBasPoint(const PTDT* src, PTDT* dst);
    int DspToBasPoint(double angle, const PTDT* src, PTDT* dst);
    int BasToDspLine(const LINE* src, LINE* dst);
    int BasToDspLine(double angle, const LINE* src, LINE* dst);
    int DspToBasLine(const LINE* src, LINE* dst);
    int DspToBasLine(double angle, const LINE* src, LINE* dst);
    int BasToDspCircle(const CIRL* src, CIRL* dst);
    int BasToDspCircle(double angle, const CIRL* src, CIRL* dst);
    int DspToBasCircle(const CIRL* src, CIRL* dst);
    int DspToBasCircle(double angle, const CIRL* src, CIRL* dst);
    int BasToDspEllipse(const DAEN* src, DAEN* dst);
    int BasToDspEllipse(double angle, const DAEN* src, DAEN* dst);
    int DspToBasEllipse(const DAEN* src, DAEN* dst);
    int DspToBasEllipse(double angle, const DAEN* src, DAEN* dst);
    int BasToDspSpline(const SPLN* src, SPLN* dst);
    int BasToDspSpline(double angle, const SPLN* src, SPLN* dst);
    int DspToBasSpline(const SPLN* src, SPLN* dst);
    int DspToBasSpline(double angle, const SPLN* src, SPLN* dst);
    // Texts; the 140-byte TEXT items of the elements convert the same way
    // and nothing from their byte 140 on is touched.
    int BasToDspWord(const S_WORD* src, S_WORD* dst);
    int BasToDspWord(double angle, const S_WORD* src, S_WORD* dst);
    int DspToBasWord(const S_WORD* src, S_WORD* dst);
    int DspToBasWord(double angle, const S_WORD* src, S_WORD* dst);
    int BasToDspWord(const TEXT* src, TEXT* dst);
    int BasToDspWord(double angle, const TEXT* src, TEXT* dst);
    int DspToBasWord(const TEXT* src, TEXT* dst);
    int DspToBasWord(double angle, const TEXT* src, TEXT* dst);
    int BasToDspMtext(const MTEXT* src, MTEXT* dst);
    int BasToDspMtext(double angle, const MTEXT* src, MTEXT* dst);
    int DspToBasMtext(const MTEXT* src, MTEXT* dst);
    int DspToBasMtext(double angle, const MTEXT* src, MTEXT* dst);
    int BasToDspPolygon(const POLYGON* src, POLYGON* dst);
    int BasToDspPolygon(double angle, const POLYGON* src, POLYGON* dst);
    int DspToBasPolygon(const POLYGON* src, POLYGON* dst);
    int DspToBasPolygon(double angle, const POLYGON* src, POLYGON* dst);
    int BasToDspBitmap(const BMPDATA* src, BMPDATA* dst);
    int BasToDspBitmap(double angle, const BMPDATA* src, BMPDATA* dst);
    int DspToBasBitmap(const BMPDATA* src, BMPDATA* dst);
    int DspToBasBitmap(double angle, const BMPDATA* src, BMPDATA* dst);
    int BasToDspPolyline(const POLY* src, POLY* dst);
    int BasToDspPolyline(double angle, const POLY* src, POLY* dst);
    int DspToBasPolyline(const POLY* src, POLY* dst);
    int DspToBasPolyline(double angle, const POLY* src, POLY* dst);
    int BasToDspLabel(const LABEL* src, LABEL* dst);
    int BasToDspLabel(double angle, const LABEL* src, LABEL* dst);
    int DspToBasLabel(const LABEL* src, LABEL* dst);
    int DspToBasLabel(double angle, const LABEL* src, LABEL* dst);
    int BasToDspBalloon(const BALLOON* src, BALLOON* dst);
    int BasToDspBalloon(double angle, const BALLOON* src, BALLOON* dst);
    int DspToBasBalloon(const BALLOON* src, BALLOON* dst);
    int DspToBasBalloon(double angle, const BALLOON* src, BALLOON* dst);

    // Elements: the fixed part is copied, every figure converted in its own
    // group, bare points in the element's group. Dimensions take the angle
    // overload's group from their first text slot; hatchings from their last
    // non-empty pattern list (points, lines, circles, ellipses), and with no
    // pattern figure the overload converts without changing any angle.
    // Surveys scale their character and symbol sizes by the rates of their
    // text group. Where arrays are not copied (sections, surveys, roads,
    // contours, clothoids), the destination must already be a copy of the
    // source with arrays of its own.
    int BasToDspMeasure(const MEASURE* src, MEASURE* dst);
    int BasToDspMeasure(double angle, const MEASURE* src, MEASURE* dst);
    int DspToBasMeasure(const MEASURE* src, MEASURE* dst);
    int DspToBasMeasure(double angle, const MEASURE* src, MEASURE* dst);
    int BasToDspContour(const CONTOUR* src, CONTOUR* dst);
    int BasToDspContour(double angle, const CONTOUR* src, CONTOUR* dst);
    int DspToBasContour(const CONTOUR* src, CONTOUR* dst);
    int DspToBasContour(double angle, const CONTOUR* src, CONTOUR* dst);
    int BasToDspSurvey(const SURVEY* src, SURVEY* dst);
    int BasToDspSurvey(double angle, const SURVEY* src, SURVEY* dst);
    int DspToBasSurvey(const SURVEY* src, SURVEY* dst);
    int DspToBasSurvey(double angle, const SURVEY* src, SURVEY* dst);
    int BasToDspRcbone(const RCBONE* src, RCBONE* dst);
    int BasToDspRcbone(double angle, const RCBONE* src, RCBONE* dst);
    int DspToBasRcbone(const RCBONE* src, RCBONE* dst);
    int DspToBasRcbone(double angle, const RCBONE* src, RCBONE* dst);
    int BasToDspRcbmsr(const RCBMSR* src, RCBMSR* dst);
    int BasToDspRcbmsr(double angle, const RCBMSR* src, RCBMSR* dst);
    int DspToBasRcbmsr(const RCBMSR* src, RCBMSR* dst);
    int DspToBasRcbmsr(double angle, const RCBMSR* src, RCBMSR* dst);
    int BasToDspClosoid(const CLOSOID* src, CLOSOID* dst);
    int BasToDspClosoid(double angle, const CLOSOID* src, CLOSOID* dst);
    int DspToBasClosoid(const CLOSOID* src, CLOSOID* dst);
    int DspToBasClosoid(double angle, const CLOSOID* src, CLOSOID* dst);
    int BasToDspRoad(const ROAD* src, ROAD* dst);
    int BasToDspRoad(double angle, const ROAD* src, ROAD* dst);
    int DspToBasRoad(const ROAD* src, ROAD* dst);
    int DspToBasRoad(double angle, const ROAD* src, ROAD* dst);
    int BasToDspRcbsign(const RCBSIGN* src, RCBSIGN* dst);
    int BasToDspRcbsign(double angle, const RCBSIGN* src, RCBSIGN* dst);
    int DspToBasRcbsign(const RCBSIGN* src, RCBSIGN* dst);
    int DspToBasRcbsign(double angle, const RCBSIGN* src, RCBSIGN* dst);
    int BasToDspPframe(const PAPER_FRAME* src, PAPER_FRAME* dst);
    int BasToDspPframe(double angle, const PAPER_FRAME* src, PAPER_FRAME* dst);
    int DspToBasPframe(const PAPER_FRAME* src, PAPER_FRAME* dst);
    int DspToBasPframe(double angle, const PAPER_FRAME* src, PAPER_FRAME* dst);
    int BasToDspSection(const SECTION* src, SECTION* dst);
    int BasToDspSection(double angle, const SECTION* src, SECTION* dst);
    int DspToBasSection(const SECTION* src, SECTION* dst);
    int DspToBasSection(double angle, const SECTION* src, SECTION* dst);
    int BasToDspHatching(const HATCH* src, HATCH* dst);
    int BasToDspHatching(double angle, const HATCH* src, HATCH* dst);
    int DspToBasHatching(const HATCH* src, HATCH* dst);
    int DspToBasHatching(double angle, const HATCH* src, HATCH* dst);

    // Turns a figure or element in place by `angle` (radians,
    // counter-clockwise) about `centre`. Figures are left bit for bit as they
    // were when cos(angle) is exactly 1. A line's direction and an ellipse's
    // tilt get the angle added; a circle's arc angles follow its turned end
    // points (atan2 values); a text's angle is taken from its turned corners
    // (corner 1 to 2, or for a vertical text corner 4 to 1). Elements turn
    // their figures and points, and a clothoid's direction gets the angle
    // added whatever its cosine. Returns 1; 0, with nothing changed, when a
    // count exceeds its fixed slots or a positive count has no array.
    int Rotate(double angle, const DPT* centre, PTDT* point);
    int Rotate(double angle, const DPT* centre, LINE* line);
    int Rotate(double angle, const DPT* centre, CIRL* circle);
    int Rotate(double angle, const DPT* centre, DAEN* ellipse);
    int Rotate(double angle, const DPT* centre, SPLN* spline);
    int Rotate(double angle, const DPT* centre, S_WORD* text);
    int Rotate(double angle, const DPT* centre, TEXT* text);
    int Rotate(double angle, const DPT* centre, POLY* poly);
    int Rotate(double angle, const DPT* centre, LABEL* label);
    int Rotate(double angle, const DPT* centre, BALLOON* balloon);
    int Rotate(double angle, const DPT* centre, MEASURE* measure);
    int Rotate(double angle, const DPT* centre, CONTOUR* contour);
    int Rotate(double angle, const DPT* centre, SURVEY* survey);
    int Rotate(double angle, const DPT* centre, RCBONE* bar);
    int Rotate(double angle, const DPT* centre, RCBMSR* bar_dimension);
    int Rotate(double angle, const DPT* centre, CLOSOID* clothoid);
    int Rotate(double angle, const DPT* centre, ROAD* road);
    int Rotate(double angle, const DPT* centre, RCBSIGN* bar_mark);
    int Rotate(double angle, const DPT* centre, PAPER_FRAME* frame);
    int Rotate(double angle, const DPT* centre, SECTION* section);
    int Rotate(double angle, const DPT* centre, HATCH* hatching);

    // Curves as polylines in their own base coordinates. The result gets the
    // curve's header, a vertex count and a vertex array allocated with
    // new[]: the caller owns it and releases it with delete[]. Splines:
    // type 0 (quadratic B-spline) gives the first control point, 21 samples
    // per span and the last control point; type 1 (cubic Bézier pieces) 21
    // samples per whole piece. Circles and ellipses are sampled every `step`
    // degrees from start to end (1 degree without a step), the end point
    // last; a short arc whose chord stays within 0.1 % of the circle becomes
    // its chord; an arc of half a turn or more never does. Returns 1; 0, with
    // the result untouched and nothing allocated, for a step that is not
    // above 0, a step or point count that would take more than ten million
    // vertices, a spline type other than 0 and 1, or a positive point count
    // without points.
    int Exchange(const SPLN* spline, POLY* result);
    int Exchange(const CIRL* circle, POLY* result);
    int Exchange(double step, const CIRL* circle, POLY* result);
    int Exchange(const DAEN* ellipse, POLY* result);
    int Exchange(double step, const DAEN* ellipse, POLY* result);

    // Crossing points of two figures, written to `out`; returns their number,
    // 0 when the figures do not cross. Pairs with a line, and circle pairs,
    // are those of geomkit's PtCrs functions (room: 4 for two lines, 6 with a
    // circle, 2 for a line and an ellipse). An ellipse with an ellipse or a
    // circle is walked as a polyline at 0.2-degree steps (along the first
    // ellipse, or the ellipse of the pair): at most four crossings in the
    // order the walk meets them, points within 0.08 of one already found
    // counting once, one crossing per segment, and for a circle only points
    // that lie on both the segment and the circle (room: 4).
    int GetCrosspt(const LINE* a, const LINE* b, DPT* out);
    int GetCrosspt(const CIRL* a, const CIRL* b, DPT* out);
    int GetCrosspt(const LINE* line, const CIRL* circle, DPT* out);
    int GetCrosspt(const CIRL* circle, const LINE* line, DPT* out);
    int GetCrosspt(const LINE* line, const DAEN* ellipse, DPT* out);
    int GetCrosspt(const DAEN* ellipse, const LINE* line, DPT* out);
    int GetCrosspt(const DAEN* a, const DAEN* b, DPT* out);
    int GetCrosspt(const CIRL* circle, const DAEN* ellipse, DPT* out);
    int GetCrosspt(const DAEN* ellipse, const CIRL* circle, DPT* out);

    // Hit tests of records in display form at the cursor (window pixels):
    // 1 hit, 0 miss. The pick box is the cursor ± `aperture`. IsLine and
    // IsPolyline answer 4 when a vertex lies in the pick box (IsLine writes
    // that end point to `end_point`). Circles, ellipses and splines are
    // tested in base form against the cursor ± aperture / 2 turned back to
    // base form. Texts are swept in 1-pixel steps (a tenth of the height for
    // texts at most 1 pixel high) from their side 1-2 towards 4-3. Elements
    // are hit when one of their figures is; a record whose group cannot be
    // converted is never hit.
    int IsPoint(POINT cursor, const PTDT* point);
    int IsLine(POINT cursor, const LINE* line, DPT* end_point);
    int IsCircle(POINT cursor, const CIRL* circle);
    int IsEllipse(POINT cursor, const DAEN* ellipse);
    int IsSpline(POINT cursor, const SPLN* spline);
    int IsWord(POINT cursor, const S_WORD* text);
    int IsWord(POINT cursor, const TEXT* text);
    int IsPolyline(POINT cursor, const POLY* poly);
    int IsLabel(POINT cursor, const LABEL* label);
    int IsBalloon(POINT cursor, const BALLOON* balloon);
    int IsMeasure(POINT cursor, const MEASURE* measure);
    int IsHatching(POINT cursor, const HATCH* hatching);
    int IsContour(POINT cursor, const CONTOUR* contour);
    int IsSurvey(POINT cursor, const SURVEY* survey);
    int IsRcbone(POINT cursor, const RCBONE* bar);
    int IsRcbmsr(POINT cursor, const RCBMSR* bar_dimension);
    int IsClosoid(POINT cursor, const CLOSOID* clothoid);
    int IsRoad(POINT cursor, const ROAD* road);
    int IsRcbsign(POINT cursor, const RCBSIGN* bar_mark);
    int IsPframe(POINT cursor, const PAPER_FRAME* frame);
    int IsSection(POINT cursor, const SECTION* section);
};
