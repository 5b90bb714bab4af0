// The SXF converter: SXF drawings (P21 or SFC form) to native drawing files
// and the drawing now loaded to SXF, through an edition of the SXF common
// library. CP21Port (P21Port.h) and CSfcPort (SfcPort.h) are this class
// with their edition's calls, progress window and texts; everything else is
// one source shared by both.
//
// Reading runs in two phases. The first reads the SXF tables into the
// converter's own drawing table and converts every feature of the sheet,
// of the composite figures and of the composite curves into native records
// in work files; the second writes the native file from that table and the
// work files, section by section in the chain order. Writing registers the
// tables, then writes the hatch frames as composite curves, the blocks, the
// raster image and contour lines as composite figures, one composite figure
// per coordinate group, and the sheet last.
//
// A conversion runs on the caller's thread. Its loops pump the window
// messages so that the progress window's "中止" stays live; a cancel makes
// every later pass return at once. The work files live in a folder of
// their own under the installation's TEMP folder, private to the process,
// and are removed on every path. An output goes to a temporary file beside
// its target and replaces the target only when the conversion succeeded.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/progress.h"
#include "records/annotation.h"
#include "records/blocks.h"
#include "records/drawing_state.h"
#include "records/figures.h"
#include "singleset/singleset.h"
#include "sxf_api_common.h"

class CTableCopy;
namespace sxfwork {
struct WorkSources;
}

// What differs between the two libraries: the edition's calls (the names
// of common_lib_AP202.h or common_lib.h), the progress window's template
// and the texts that name the form.
struct SxfEdition {
    const char* formName;        // "P21", "SFC": in reasons and end messages
    UINT dialogTemplate;         // 1010, 1000
    UINT abortButton;            // 2 in both; the SFC template's 1005 too
    const char* readingMessage;  // "Ｐ２１ファイルを読み込み中 ．．．．．"
    const char* writingMessage;  // "Ｐ２１ファイルを作成中 ．．．．．"

    int (*open)(const char* file, int rw, double tolerance, double angle_tolerance, double fuzz,
                int level, int mode, char* author, char* organisation, char* originating_system,
                char* version);
    int (*close)();
    int (*abandon)();
    int (*read_table)(int type, void* record, int* end_flag);
    int (*write_table)(int type, void* record);
    int (*read_assembly_name)(int type, void** record, int* end_flag);
    int (*delete_assembly)(int type, void* record);
    int (*read_next_feature)(char* name, void** record, int* end_flag);
    int (*delete_feature)(char* name, void* record);
    int (*write_assembly_name)(int type, void* record);
    int (*write_next_feature)(char* name, void* record);
    int (*get_report)(SxfReport* report);
};

// The progress window of one conversion: the edition's template, centred on
// the program's frame window (CPeerLink::Fwnd) or on the screen when there
// is none. "中止" (and the SFC template's abort button), Esc and the close
// box set goOn to 0; the passes see it after their next CheckMessage.
class CSxfProgressDlg {
public:
    CSxfProgressDlg() = default;
    ~CSxfProgressDlg();
    CSxfProgressDlg(const CSxfProgressDlg&) = delete;
    CSxfProgressDlg& operator=(const CSxfProgressDlg&) = delete;

    // Opens the window of `edition` and sets goOn to 1; 1 when it opened.
    int Create(const SxfEdition& edition);
    void Destroy();
    bool IsOpen() const { return window_.IsOpen(); }

    int SetMessage(const char* text);   // text 957
    int SetFileName(const char* text);  // text 956
    int SetPos(int n);
    int SetRange(int n);

    // Pumps the window messages, at most once every 30 ms of the tick
    // count; answers goOn.
    int CheckMessage();
    // Handles every waiting message whenever the last pump was (between
    // passes, and before an output is put in place); answers goOn.
    int Settle();
    HWND GetSafeHwnd() const { return window_.GetSafeHwnd(); }

    const ProgressModel& Model() const { return window_.Model(); }
    // Presses "中止" as the user would (tests): seen after the next pump.
    void PressCancel() { window_.PressCancel(); }

    int goOn = 0;

private:
    CProgressWindow window_;
    bool pumped_ = false;
    DWORD lastPump_ = 0;
};

// What a conversion skipped or left out on purpose, by kind; the end
// message states the counts that are not 0.
struct SxfSkipCounts {
    // From the library: damaged records, unknown and unsupported features,
    // refused features, dropped table entries.
    int damagedRecords = 0;
    int unknownFeatures = 0;
    int unsupportedFeatures = 0;
    int refusedFeatures = 0;
    int droppedEntries = 0;
    // From the converter.
    int surplusEntries = 0;     // table entries beyond the code tables' capacities
    int refusedPlacements = 0;  // placements or group scales of 0 or not finite
    int emptyTexts = 0;         // texts without characters
    int droppedFigures = 0;     // features the passes do not take where they stand
    int hatchesWithoutPattern = 0;  // boundaries kept, pattern refused (pitch, size)
    int surplusMeasureItems = 0;    // dimension points, lines, circles, texts beyond the record
    int rasterLeftOut = 0;      // raster images not read: name, size or file
    int cutNames = 0;           // composite names and texts cut on a whole character
    int writeLeftOut = 0;       // figures the writer could not put in the SXF file
    int outsideGroups = 0;      // figures in a group the drawing's table does not hold
    // Written as the plain figures they are drawn with, for want of an SXF
    // feature of their own.
    int flattenedElements = 0;    // grids, pillars, walls, openings, steel, objects, signs, stairs, bodies
    int flattenedCivil = 0;       // survey points, cross-sections, paper frames, bars, clothoids, roads
    int flattenedHatchings = 0;   // hatchings as their pattern figures
    int flattenedMtexts = 0;      // multi-line texts, line by line
    int flattenedDimensions = 0;  // leader and arc-length dimensions
};

class CSxfPortBase : public CSingleList {
public:
    explicit CSxfPortBase(const SxfEdition& edition);
    ~CSxfPortBase();
    CSxfPortBase(const CSxfPortBase&) = delete;
    CSxfPortBase& operator=(const CSxfPortBase&) = delete;

    // Turns the SXF file `src` into the native drawing file `out` (format
    // 5.0); 1 when the conversion ran to its end, 0 when it was cancelled or
    // failed. On 0 no file is left at `out` but what was there before.
    int ReadFile(const char* src, const char* out);
    // Writes the drawing now loaded as the SXF file `dst`; 1 or 0 as above.
    int WriteFile(const char* dst);

    // True while a conversion of any SXF converter of the process runs.
    static bool Converting();

    // Why the last operation answered 0 (CP932, as the user was told it);
    // empty after a success and after a cancel.
    const std::string& Reason() const { return reason_; }
    // What the last operation skipped or left out.
    const SxfSkipCounts& Skipped() const { return skipped_; }
    // The end message of the last operation that had anything to report
    // (CP932); empty when nothing was skipped.
    const std::string& EndMessage() const { return endMessage_; }
    // The folder (ending in "/") whose raster images the readings take in
    // place of the folder of the file read: the user's folder when the file
    // read is a copy of theirs. Empty: the file's own folder.
    void SetImageFolder(const std::string& folder) { imageFolder_ = folder; }
    // The user's own file when the file read is a copy of it: the reasons
    // the user is told name it in place of the copy. Empty: the file read.
    void SetUserFile(const std::string& path) { userFile_ = path; }

protected:
    const SxfEdition& edition_;

    // ---- Shared state of a conversion (sxf_port.cpp) ----

    // The converter's own drawing table, from the start to the end of a
    // conversion (reading: 1,024 zero records a kind; writing: a copy of
    // CZemInfo::_tbl).
    _TABLE* tbl = nullptr;
    char srcPath[360] = {};
    int32_t step = 0;
    CSxfProgressDlg dlg;
    std::string reason_;
    std::string endMessage_;
    SxfSkipCounts skipped_;

    // The folder of this conversion's work files (ending in "/"), and the
    // path of one of them.
    std::string workDir_;
    std::string WorkPath(const char* name) const;

    // Advances the progress: 0 at once when goOn is 0, else step + 1 and
    // the position set; 1.
    int AdvanceStep();
    // Pumps the progress window; goOn.
    int CheckMessage() { return dlg.CheckMessage(); }
    // Ends the conversion with a failure: the reason kept (and shown), goOn
    // cleared so every later pass returns at once; 0.
    int Fail(const std::string& reason);
    // `reason` with the path of the file read, a copy, told as the user's.
    std::string NamingUserFile(std::string reason) const;

    int AllocTable(bool forWriting);
    void ReleaseTable();
    int DeleteWrkFile();

    // The work folder made anew (TEMP/sxf-<pid>/, mode 0700, emptied),
    // those of processes gone removed; 0 when it cannot be made.
    int MakeWorkFolder();
    // Clears the reason, the end message, the counts and the step.
    void BeginConversion();
    // Releases the table, removes the work folder, destroys the window and
    // tells the reason; `done` 1 when every pass ran, then the end message
    // is made. The conversion's result.
    int EndConversion(int done);
    // Runs one pass unless goOn is 0; a file error or exhausted memory it
    // throws ends the conversion (Fail).
    template <class Pass>
    void RunPass(Pass pass);
    // Writing: every group whose name equals the name of a placed block or
    // of one of its nested heads gets "_<group index>" appended, once per
    // such name met (in tbl only).
    void DistinctGroupNames();

    // ---- Reader tables and code lookups (sxf_read_tables.cpp) ----

    int16_t layerCount = 0;
    int16_t colorCount = 0;
    int16_t userColorCount = 0;
    int16_t widthCount = 0;
    int16_t fontCount = 0;
    int16_t layerCode[256] = {};
    int16_t colorCode[16] = {};
    int16_t userColorCode[240] = {};
    int16_t ltypeCode[16] = {};
    int16_t stdLtypeCode[16] = {};
    int16_t widthCode[16] = {};
    int16_t fontCode[256] = {};
    char colorName[16][256] = {};
    COLORREF userColor[240] = {};
    char stdLtypeName[16][256] = {};

    int ReadTable();
    int GetLayer(int code);
    unsigned long GetColor(int code);
    int GetLkind(int code);
    int GetWide(int code);
    int GetFont(int code);

    // ---- Writer tables and colour codes (sxf_write_tables.cpp) ----

    int32_t layerCodeOut[256] = {};
    int32_t predefinedColorCodeOut[16] = {};
    struct UserColorCode {
        uint32_t colour;
        int32_t code;
    };
    UserColorCode userColorCodeOut[240] = {};
    int32_t ltypeCodeOut[32] = {};
    int32_t widthCodeOut[16] = {};
    int32_t fontCodeOut[256] = {};

    int WriteLayer();
    int WriteColor();
    int WriteLineType();
    int WriteWide();
    int WriteFont();
    int GetColorCode(unsigned long colour);

    // ---- Simple figure exchange (sxf_exchange_figures.cpp) ----
    // Reading: the record is cleared first; a vertex list is a new[] array
    // (of no vertices for a count of 0) the caller frees. Writing: only the
    // fields the conversion owns are set; the x and y lists are new[]
    // arrays the caller frees with SxfFreeLists.

    int Exchange(Point_Marker_StructDF* s, PTDT* r);
    int Exchange(int g, Point_Marker_StructDF* s, PTDT* r);
    int Exchange(Line_StructDF* s, LINE* r);
    int Exchange(Polyline_StructDF* s, POLY* r);
    int Exchange(Circle_StructDF* s, CIRL* r);
    int Exchange(Arc_StructDF* s, CIRL* r);
    int Exchange(Ellipse_StructDF* s, DAEN* r);
    int Exchange(Ellipse_Arc_StructDF* s, DAEN* r);
    int Exchange(Spline_StructDF* s, SPLN* r);

    int Exchange(PTDT* r, Point_Marker_StructDF* s);
    int Exchange(int g, PTDT* r, Point_Marker_StructDF* s);
    int Exchange(LINE* r, Line_StructDF* s);
    int Exchange(POLY* r, Polyline_StructDF* s);
    int Exchange(CIRL* r, Circle_StructDF* s);
    int Exchange(CIRL* r, Arc_StructDF* s);
    int Exchange(DAEN* r, Ellipse_StructDF* s);
    int Exchange(DAEN* r, Ellipse_Arc_StructDF* s);
    int Exchange(SPLN* r, Spline_StructDF* s);
    int Exchange(SPLN* r, Polyline_StructDF* s);

    // The same for a figure of coordinate group g. Reading stamps the group
    // on the record's header; writing takes the figure as it stands, its
    // coordinates counting in its own group. A point differs both ways (its
    // size goes by the group's scale) and has overloads of its own.
    template <typename Sheet, typename Record>
    auto Exchange(int g, Sheet* s, Record* r) -> decltype(Exchange(s, r), (void)r->header.group, int()) {
        Exchange(s, r);
        r->header.group = static_cast<int16_t>(g);
        return 1;
    }
    template <typename Record, typename Sheet>
    auto Exchange(int, Record* r, Sheet* s) -> decltype(Exchange(r, s), (void)r->header.group, int()) {
        return Exchange(r, s);
    }

    // The x scale of coordinate group g in tbl: 1 for a group outside the
    // table and for a scale that is 0 or not finite, which is never divided
    // by.
    double GroupScale(int g) const;
    // Reading: the header's layer, colour, line kind and width by the
    // lookups. Writing: the four codes of a header (layer and line kind
    // beyond their tables give 0 and the continuous type 1, widths above 5
    // the code of width 5).
    void ReadFigureHeader(int32_t layer, int32_t colour, int32_t type, int32_t width, H_FIG* h);
    void WriteFigureHeader(const H_FIG& h, int32_t* layer, int32_t* colour, int32_t* type,
                           int32_t* width);

    // ---- Text exchange (sxf_exchange_text.cpp) ----
    // A text read without characters comes back with an empty string and a
    // character size of 0 (nothing is divided by its count of 0): the
    // reader drops such a text by its empty string and counts it in
    // emptyTexts.

    int Exchange(Text_StructDF* s, S_WORD* r);
    int Exchange(int g, Text_StructDF* s, S_WORD* r);
    // `s` points to two structures; the number filled, 1 or 2.
    int Exchange(S_WORD* r, Text_StructDF* s);
    int Exchange(int g, S_WORD* r, Text_StructDF* s);
    int Exchange2(S_WORD* r, Text_StructDF* s);
    int Exchange2(int g, S_WORD* r, Text_StructDF* s);

    // ---- Label and balloon exchange (sxf_exchange_leaders.cpp) ----
    // A leader of fewer than two vertices gets no arrowhead (its code and
    // scale are kept). A written text over 256 bytes is cut on a whole
    // character and counted in cutNames.

    int Exchange(Label_StructDF* s, LABEL* r);
    int Exchange(int g, Label_StructDF* s, LABEL* r);
    int Exchange(Balloon_StructDF* s, BALLOON* r);
    int Exchange(int g, Balloon_StructDF* s, BALLOON* r);
    int Exchange(LABEL* r, Label_StructDF* s);
    int Exchange(int g, LABEL* r, Label_StructDF* s);
    int Exchange(BALLOON* r, Balloon_StructDF* s);
    int Exchange(int g, BALLOON* r, Balloon_StructDF* s);
    // What a label and a balloon convert alike: the header, the leader,
    // the arrowhead and the text (g < 0: no group).
    template <class Feature, class Record>
    void ReadLeaderFeature(int g, Feature* s, Record* r);
    template <class Record, class Feature>
    void WriteLeaderFeature(int g, Record* r, Feature* s);

    // ---- Dimension reading and writing (sxf_dimensions.cpp) ----

    int Exchange(LinearDim_StructDF* s, MEASURE* r);
    int Exchange(int g, LinearDim_StructDF* s, MEASURE* r);
    int Exchange(AngularDim_StructDF* s, MEASURE* r);
    int Exchange(int g, AngularDim_StructDF* s, MEASURE* r);
    int Exchange(RadiusDim_StructDF* s, MEASURE* r);
    int Exchange(int g, RadiusDim_StructDF* s, MEASURE* r);
    int Exchange(DiameterDim_StructDF* s, MEASURE* r);
    int Exchange(int g, DiameterDim_StructDF* s, MEASURE* r);

    int Exchange(MEASURE* r, LinearDim_StructDF* s);
    int Exchange(int g, MEASURE* r, LinearDim_StructDF* s);
    int Exchange(MEASURE* r, AngularDim_StructDF* s);
    int Exchange(int g, MEASURE* r, AngularDim_StructDF* s);
    int Exchange(MEASURE* r, RadiusDim_StructDF* s);
    int Exchange(int g, MEASURE* r, RadiusDim_StructDF* s);
    int Exchange(MEASURE* r, DiameterDim_StructDF* s);
    int Exchange(int g, MEASURE* r, DiameterDim_StructDF* s);

    // The steps the four kinds share. Reading: the heads built for `arrow`
    // (on its arc in circle slot 0 when `arc`) appended within the record's
    // slots, every figure's attributes, the text item and the text fields.
    // Writing: the attribute codes of the reference figure and the text
    // block of text item 0. The scale of group g, 1 where it cannot serve.
    int ReadMeasure(bool grouped, int g, int layer, int colour, int type, int width,
                    const Sxf_Dim_Text* text, ARROW* arrow, bool arc, MEASURE* r);
    void WriteMeasure(const H_FIG* reference, const MEASURE* r, int32_t* layer,
                      int32_t* colour, int32_t* type, int32_t* width, Sxf_Dim_Text* text);
    double MeasureScale(int g) const;

    // ---- Reading the sheet, composite figures and curves (sxf_read_sheet.cpp) ----

    int32_t rasterRead = 0;
    std::string imageFolder_;  // SetImageFolder
    std::string userFile_;     // SetUserFile
    std::string readPath_;     // the file the running read reads
    BMPDATA bmp{};
    std::vector<uint8_t> bmpPixels_;
    std::vector<uint8_t> bmpPalette_;

    int GetGroupName(const char* path);
    int GetGroupNo(const char* name);
    int GetSheetNo();
    int ReadSheet(CFile* file);
    int ReadFrame(CFile* file);
    int ReadObject(CFile* file);
    // The assemblies of `type` to their end, each copied into a Record and
    // handed to take(id, record); the features of the assembly just read,
    // each handed to take(name, feature) and deleted after. A long run of
    // failed reads ends either loop.
    template <class Record, class Take>
    void ReadAssemblies(int type, Take take);
    template <class Take>
    void ReadFeatures(Take take);

    // The names of the groups whose placement was refused (a ratio of 0 or
    // not finite): their composites' features are counted, not converted.
    std::vector<std::string> refusedGroups_;
    // Converts one library feature `name` into its native record and
    // appends it, type name and payload, to `out`; with `annotations` the
    // dimensions and hatchings are taken too. g < 0: the plain variant.
    // 1 appended, 0 a kind not taken here, -1 the exchange refused it. The
    // arrays the exchanges allocate (new[]) are released here.
    int ConvertFeature(int g, const char* name, void* record, bool annotations, std::vector<char>* out);
    // Reads the raster image `file` (a plain name beside the SXF file) and
    // places it on the polyline `frame`; 0 when it was left out (counted).
    int ReadRaster(const char* file, const POLY& frame, int group);
    // The raster images left out, one line each ("読み込まなかったラスター
    // 画像：" and the name), for the end message.
    std::string rasterNote_;

    // ---- The native file from the work files (sxf_native_file.cpp) ----

    int WriteTable(CFile* out);
    int WriteSingleList(CFile* out);
    int WriteStreetList(CFile* out);
    int WritePillarList(CFile* out);
    int WriteWallList(CFile* out);
    int WriteOpenwallList(CFile* out);
    int WriteSteelList(CFile* out);
    int WriteArcObjList(CFile* out);
    int WriteSignList(CFile* out);
    int WriteHatchingList(CFile* out);
    int WriteStairList(CFile* out);
    int WriteKutaiList(CFile* out);
    int WriteMtextList(CFile* out);
    int WriteMeasureList(CFile* out);
    int WriteBitmapList(CFile* out);
    int WriteSplineList(CFile* out);
    int WritePolyList(CFile* out);
    int WriteLabelList(CFile* out);
    int WriteBalloonList(CFile* out);
    int WriteIsoLineList(CFile* out);
    int WriteSurveyPtList(CFile* out);
    int WriteCrossList(CFile* out);
    int WriteRcbList(CFile* out);
    int WriteRebarDimList(CFile* out);
    int WriteRebarMarkList(CFile* out);
    // A counted section: one int32 count per kind (sxfwork::Kind), then the
    // records of each kind from the composites of kinds 1 to 3 and, with
    // `withSheet`, from the sheet.
    int WriteCounted(CFile* out, const std::vector<int>& kinds, bool withSheet);
    // The work files in memory with their records indexed by kind, for the
    // counted sections of one native write: each section then copies its
    // records instead of walking both files again. Set by ReadFile while
    // its native passes run (it owns them); null otherwise, and each
    // section reads the files for itself.
    sxfwork::WorkSources* workSources_ = nullptr;
    // A section of `ints` int32 zeros.
    int WriteEmpty(CFile* out, int ints);

    // ---- Composite figures to native blocks (sxf_native_blocks.cpp) ----

    int WriteObjectList(CFile* out);
    int GetBlockno();
    int GetRegno(const char* name, OBJ_PARAM* head);
    double GetRate(const char* name);
    int GetNestBlock0(OBJ_PARAM* head, LINK* links);
    int GetNestBlock1(OBJ_PARAM* parent, LINK* link);
    DPT GetBasept(LINK* link, int level, int entry);

    // What the block section works from while it is written: the
    // composites of the composite work file with their placements, the
    // registry of the masters' heads (in memory: it lives as long as the
    // section), and the nesting table, one entry list per level and link,
    // grown to whatever a level collects.
    struct BlockComposite {
        std::string name;
        std::string key;  // the name as a head holds it, cut to 49 bytes
        int32_t kind = 0;
        uint64_t firstRecord = 0;  // offset of its first record
        std::vector<Sfigloc_StructDF> placements;
    };
    struct NestEntry {
        OBJ_PARAM head;
        int32_t container;  // entry of the level above; -1 for the link's head
    };
    struct NestLink {
        std::vector<NestEntry> levels[10];
    };
    std::vector<BlockComposite> blockComposites_;
    bool blockCompositesRead_ = false;
    std::vector<OBJ_PARAM> registry_;
    std::vector<LINK> nestLinks_;
    std::vector<NestLink> nestTable_;
    int32_t nestContainer_ = -1;  // the entry a GetNestBlockN call collects under
    size_t nestEntries_ = 0;      // nested entries collected for the section

    // Reads the composites and their placements once; 0 when the composite
    // work file cannot be read (the conversion then ends).
    int ReadBlockComposites();
    const BlockComposite* FindComposite(const char* name) const;
    int CollectNested(const OBJ_PARAM* parent, LINK* link, int depth);

    // ---- Paper frame from the title-block attribute (sxf_paper_frame.cpp) ----

    int WriteSheetFrameList(CFile* out);

    // ---- Reading the hatch features (sxf_read_hatch.cpp) ----

    int Exchange(Externally_Defined_Hatch_StructDF* s, HATCH* r);
    int Exchange(int g, Externally_Defined_Hatch_StructDF* s, HATCH* r);
    int Exchange(Fill_area_style_colour_StructDF* s, HATCH* r);
    int Exchange(int g, Fill_area_style_colour_StructDF* s, HATCH* r);
    int Exchange(Fill_area_style_hatching_StructDF* s, HATCH* r);
    int Exchange(int g, Fill_area_style_hatching_StructDF* s, HATCH* r);
    int Exchange(Fill_area_style_tiles_Struct* s, HATCH* r);
    int Exchange(int g, Fill_area_style_tiles_Struct* s, HATCH* r);
    int ReArrange(HATCH* r);
    // Steps 1-5 the four conversions share: the boundary of the outer curve
    // `outId` and the hole curves from the curve work file, at most 49
    // loops (surplus holes counted), the open single loop closed and the
    // loop table made cumulative. 0 when a work file fails (the conversion
    // then ends, naming it).
    int GatherBoundary(int32_t outId, int32_t holes, const int32_t* holeIds, HATCH* r);

    // ---- Hatch pattern expansion (sxf_hatch_pattern.cpp) ----

    int MakePattern(HATCH* r);
    int MakeSolidPattern(HATCH* r);
    // Appends the line to the line work file as the next pattern line and
    // only then counts it; 0 when the file fails (the conversion then ends,
    // naming it).
    int MakeLine(LINE* line);
    int LinePattern(double pitch, double angle);
    int LinePattern(DPT* base, H_FIG* header, double pitch, double angle);
    int Ln4Pattern(HATCH* r);

    // The line work file of the expansion running, from its first line to
    // the end of the expansion.
    CFile patternLineFile_;
    // Set when a family or tile pattern was refused (pitch, spacing or
    // scale of 0 or less, an angle that never leaves the box, too many
    // lines): MakePattern counts the hatch once.
    bool patternRefused_ = false;
    // Marks the pattern refused; 0.
    int RefusePattern();

    // ---- Hatch region tests (sxf_hatch_region.cpp) ----

    const P_FRM* regionLoops_ = nullptr;
    int32_t regionLineCount_ = 0;
    int32_t regionArcCount_ = 0;
    const LINE* regionLines_ = nullptr;
    const CIRL* regionArcs_ = nullptr;
    int32_t patternPoints_ = 0;
    int32_t patternLines_ = 0;
    int32_t patternCircles_ = 0;
    int32_t patternEllipses_ = 0;
    double minX_ = 0, maxY_ = 0, maxX_ = 0, minY_ = 0;
    // Scratch of the crossing searches, kept between calls.
    std::vector<DPT> crossings_;
    std::vector<DPT> crossingsOut_;
    std::vector<std::pair<double, size_t>> crossingOrder_;

    int SetRegion(HATCH* r);
    int InsideRegion(DPT* p);
    int InsideRegion2(DPT* p);
    int EffectiveArea(DPT* a, DPT* b);
    int GetCrsPoint(LINE* line, DPT* out, int max);
    int CrossedFrame(HATCH* r);

    // ---- Tile hatch patterns (sxf_hatch_tiles.cpp) ----

    int Sym1Pattern(HATCH* r);
    int Sym1Pattern(double a, double b, double theta, double d, double e, double f, double x);
    int Sym2Pattern(HATCH* r);
    int SymPattern(LINE* segment, double theta, double a, double b, double c, double d);
    // The cutting rule: the pieces of `segment` inside the region become
    // pattern lines; 0 once the pattern is refused (too many segments) or a
    // line cannot be written.
    int CutTile(LINE* segment);
    int32_t tileSegments_ = 0;  // segments laid by the tile pattern running

    // ---- Writing the sheet (sxf_write_sheet.cpp) ----

    int WriteSheet();

    // ---- Hatch frames as composite curves (sxf_write_frames.cpp) ----

    struct HatchCurve {
        int32_t hatching;
        int32_t curveId;
    };
    struct BlockHatchCurve {
        int32_t master;
        int32_t hatching;
        int32_t curveId;
    };
    int32_t hatchBoundaryIndex = 0;
    std::vector<HatchCurve> hatchCurves;
    std::vector<BlockHatchCurve> blockHatchCurves;

    int WriteFrame();
    // 1 when hatching `h` is written as an SXF hatch feature: one of the six
    // kinds, with at least one frame loop, a pattern figure to take its
    // layer and colour from (a point for a solid fill, else a line), one to
    // four line sets of widths within the width table (kind 271: a set
    // count of 1 or more) and frame loops that do not cross. Any other
    // hatching is written as its pattern figures. The frame, group and block
    // writers all decide by this, so every hatch feature finds its curves.
    int HatchFeature(HATCH* h);
    // The loops of `h` (at most 49), each opened as one composite curve of
    // its "POLYLINE" and "ARC" features; the curve ids in loop order. With
    // `base` the group-less conversions and every coordinate shifted by
    // minus *base.
    std::vector<int32_t> WriteHatchLoops(HATCH* h, const DPT* base);
    // The same for hatching i of the drawing, whose pattern must start in
    // one coordinate group too (a hatching drawn across groups goes out as
    // its figures, each in its own group); decided once by WriteFrame for
    // the group writer, which forgets it at its end.
    int DrawingHatchFeature(int32_t i);
    std::vector<uint8_t> hatchFeatures_;

    // ---- Blocks, images and contour lines (sxf_write_objects.cpp) ----

    int WriteObject();
    int WriteObjElement(int regNo);

    // The composite-figure names of the placed objects, unique in the file
    // and never empty: a reader finds every figure by its name. Per placed
    // object its own figure's name and, level by level, its nested heads'
    // figures. A head of the deepest level, and an object without nesting,
    // of the same name and master as one written before shares its figure
    // (the content is the same): placements of one block stay one block's.
    struct BlockFigureNames {
        std::vector<std::string> objects;
        std::vector<bool> objectShared;  // the object's figure is written before
        std::vector<std::vector<std::vector<std::string>>> nested;  // [object][level][head]
        std::vector<std::vector<std::vector<bool>>> shared;         // the figure is written before
        std::set<std::string> taken;  // every name given, the raster's and the contours' too
    };
    // One answer for a drawing: the block writer and the group writer
    // both ask.
    BlockFigureNames NameBlockFigures() const;
    // `wanted` ("UnNamed" when empty) within `room` bytes (the library's
    // name field), with "_1", "_2", ... when it is taken; the name is taken
    // then.
    static std::string UniqueFigureName(const std::string& wanted, std::set<std::string>* taken,
                                        size_t room = kSxfStringBytes - 1);

    // One figure of a master or of the sheet by its plain conversion (a
    // point by the conversion of group g, the plain one for g < 0), its
    // coordinates moved by d before it is written. A circle or ellipse whose
    // ends meet is whole. A text gives one "TEXT" or two, then with
    // `decorations` its box, underline and circle. A spline of a type but 0
    // and 1 and a dimension of a kind outside 500-507 give nothing; a leader
    // or arc-length dimension gives its own figures.
    void WriteMoved(int g, const PTDT& p, DPT d);
    void WriteMoved(const LINE& l, DPT d);
    void WriteMoved(const CIRL& c, DPT d);
    void WriteMoved(const DAEN& e, DPT d);
    // A circle, arc, ellipse or elliptic arc as the feature `name` of kind
    // Feature, its centre moved by d.
    template <class Feature, class Record>
    void WriteCentred(Record r, const char* name, DPT d);
    // A polyline or spline as the feature `name` of kind Feature, its
    // vertices moved by d.
    template <class Feature, class Record>
    void WriteListed(Record r, const char* name, DPT d);
    void WriteMoved(const S_WORD& w, DPT d, bool decorations);
    void WriteMoved(const SPLN& s, DPT d);
    void WriteMoved(const POLY& p, DPT d);
    void WriteMoved(const LABEL& l, DPT d);
    void WriteMoved(const BALLOON& b, DPT d);
    void WriteMoved(const MEASURE& m, DPT d);
    // Hatching `index` of master `master`: its hatch feature over the
    // curves WriteFrame wrote for it, else its pattern figures moved by d.
    void WriteMasterHatch(HATCH* h, int32_t master, int32_t index, DPT d);
    // The raster image's TIFF, written under a temporary name beside the
    // SXF file, and the path it goes to. PlaceRaster, once the SXF file has
    // been put in place (keep) or dropped, renames the TIFF over the old
    // one or removes it.
    std::string rasterTemp_;
    std::string rasterTarget_;
    void PlaceRaster(bool keep);

    // ---- Coordinate groups and their hatchings (sxf_write_groups.cpp) ----

    int WriteElement();
    int CheckGroup(int group);
    // 1 when a figure of the drawing has a group that `meets` (given the
    // group number) accepts; a store that cannot page its figures in
    // answers 1 too.
    template <class Meets>
    int AnyFigureOfGroup(Meets meets);
    // The figures whose group is not one of the table's `groups`.
    int CountOutsideGroups(int groups);
    // Counts what goes out as plain figures, by kind (SxfSkipCounts).
    void CountFlattened();
    int GetGroupNo(LINK* link);
    int GetGroupNo(OBJ_PARAM* head);

    // One figure of group g as its SXF feature. A circle is a "CIRCLE" when
    // it closes (or always, with `whole`), else an "ARC"; an ellipse
    // likewise. A text gives one "TEXT" or two (over 256 bytes), then, with
    // `decorations`, its box, underline and circle in its colour.
    void PutPoint(int g, const PTDT& p);
    void PutLine(int g, const LINE& l);
    void PutCircle(int g, const CIRL& c, bool whole);
    void PutEllipse(int g, const DAEN& e);
    // A figure in group g as the feature `name` of kind Feature.
    template <class Feature, class Record>
    void PutFeature(int g, Record r, const char* name);
    void PutText(int g, const S_WORD& w, bool decorations);
    void PutTextItem(int g, const TEXT& t);
    void PutLocate(const std::string& name, double x, double y, double angle, double ratioX, double ratioY);

    // The hatch feature of `h` (kinds 125, 100, 110, 130, 140, 271) with its
    // boundary curves; the start point of kinds 100 and 110 and the tiles'
    // origin lie at the centre of the frame's extent.
    void WriteHatchFeature(HATCH* h, int32_t outer, const std::vector<int32_t>& inner);
    // The drawing's hatchings in group g: the solid fills (`solid`), the
    // other hatch features with the shown frames of the kinds that have no
    // feature, and the hatchings written as their pattern figures.
    void WriteGroupHatchFeatures(int g, bool solid);
    void WriteGroupHatchFigures(int g);
    // The name of contour `index`'s composite figure: "$$CONTOUR$$", the
    // elevation truncated toward zero, "$$", its name, "_" and the index
    // (cut to the name field on a whole character where it is written).
    static std::string ContourFigureName(const CONTOUR& c, int32_t index);
    // The name of the raster image's composite figure: "$$RASTER$$", the
    // SXF file's name without folder and extension, ".tif".
    static std::string RasterFigureName(const char* path);

private:
    std::unique_ptr<CTableCopy> store_;
};
