// The two releases of command 271: the elements a click touched, and every
// element a window catches, turned back into the single figures they are
// drawn with.
//
// Both go the same way. The elements' records are kept for the undo step
// and their figures are written to private run files; the runs are then
// read back whole and checked. Only after that is the undo step opened
// with the records in block 1 of the work buffer, the elements deleted, the walls and pillars left without
// figures renewed, and the figures loaded into the work buffer and
// committed as new single figures, all in one undo step. When a run cannot
// be written or read back, nothing is deleted and nothing is recorded: the
// user is told, the buffer is left empty and the drawing stays as it was.
// Should the loading fail after the deletion, the step is withdrawn, which
// puts the elements back.
#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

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
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "draw/draw.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objects/object_command.h"
#include "objects/release_catch.h"
#include "objects/release_entry.h"
#include "objects/release_renewal.h"
#include "objects/release_runs.h"
#include "objects/window_form.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "platform/ui.h"
#include "polyset/polyset.h"
#include "shared/command_shared.h"
#include "shared/element_arrays.h"
#include "shared/object_selection_entry.h"
#include "shared/work_block.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"
#include "shared/undo_step.h"

using element_figures::ElementKind;
using element_figures::Figures;
using element_figures::ReleaseRow;
using release_runs::FigureRuns;
using release_runs::Run;

namespace {

constexpr const char* kRunStem = "globj";
constexpr const char* const kScratchStems[release_runs::kRunCount] = {"g_ptdt", "g_line", "g_cirl", "g_daen",
                                                                       "g_word"};

// Told when the figures could not be kept on disk; the drawing is as it was.
constexpr const char* kRunsFailed =
    "作業ファイルに図形を書き込めないため、オブジェクトを解除できませんでした。"
    "ディスクの空きとTEMPフォルダを確認して下さい。";
constexpr const char* kCaption = "オブジェクト解除";
// Told when the undo step of the release could not be recorded.
constexpr const char* kUndoFailed = "元に戻す情報を記録できないため、オブジェクトを解除できませんでした。";

void Tell(const char* text) {
    MessageBox(command_shared::DrawingWindow(), text, kCaption, MB_OK | MB_ICONWARNING);
}

// The work buffer's members that only its own family may call.
class Work : public CWorkList {
public:
    using CWorkList::Copy1blkTo2blk;
    using CWorkList::SaveDataToList;
    int Save(Run run) {
        switch (run) {
            case release_runs::kPoints: return SavePoint();
            case release_runs::kLines: return SaveLine();
            case release_runs::kCircles: return SaveCircle();
            case release_runs::kEllipses: return SaveEllipse();
            default: return SaveWord();
        }
    }
    int Eof(Run run) {
        switch (run) {
            case release_runs::kPoints: return EofPoint();
            case release_runs::kLines: return EofLine();
            case release_runs::kCircles: return EofCircle();
            case release_runs::kEllipses: return EofEllipse();
            default: return EofWord();
        }
    }
};

// The work buffer's figure counts, page cursors and element counts set
// to nothing; the element arrays, if any, stay allocated.
void ClearCounts() {
    std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
}

// The work buffer emptied after a release that changed nothing.
void Abandon() {
    Work work;
    work.FreeObjMemory();
    work_block::ClearPages();
    ClearCounts();
}

// ---- Marks and drawing ----

void Draw(CZemInfo& zem, CDraw& draw, const PTDT& f, bool mark) {
    PTDT d = f;
    if (zem.BasToDspPoint(&f, &d) != 1) return;
    if (mark) return draw.MarkPoint(2, &d);
    if (static_cast<COLORREF>(d.header.colour) == CDraw::BkColor) d.header.colour = static_cast<int32_t>(CDraw::AgColor);
    draw.Point(&d);
}
void Draw(CZemInfo& zem, CDraw& draw, const LINE& f, bool mark) {
    LINE d = f;
    if (zem.BasToDspLine(&f, &d) != 1) return;
    if (mark) return draw.MarkLine(2, &d);
    if (static_cast<COLORREF>(d.header.colour) == CDraw::BkColor) d.header.colour = static_cast<int32_t>(CDraw::AgColor);
    // A line on a negative layer stays invisible.
    const int16_t layer = d.header.layer;
    if (layer < 0) d.header.colour = static_cast<int32_t>(CDraw::BkColor);
    draw.Line(&d);
}
void Draw(CZemInfo& zem, CDraw& draw, const CIRL& f, bool mark) {
    CIRL d = f;
    if (zem.BasToDspCircle(&f, &d) != 1) return;
    if (mark) return draw.MarkCircle(2, &d);
    if (static_cast<COLORREF>(d.header.colour) == CDraw::BkColor) d.header.colour = static_cast<int32_t>(CDraw::AgColor);
    draw.Circle(&d);
}
void Draw(CZemInfo& zem, CDraw& draw, const DAEN& f, bool mark) {
    DAEN d = f;
    if (zem.BasToDspEllipse(&f, &d) != 1) return;
    if (mark) return draw.MarkEllipse(2, &d);
    if (static_cast<COLORREF>(d.header.colour) == CDraw::BkColor) d.header.colour = static_cast<int32_t>(CDraw::AgColor);
    draw.Ellipse(&d);
}
void Draw(CZemInfo& zem, CDraw& draw, const S_WORD& f, bool mark) {
    S_WORD d = f;
    if (zem.BasToDspWord(&f, &d) != 1) return;
    if (mark) return draw.MarkWord(2, &d);
    if (static_cast<COLORREF>(d.header.colour) == CDraw::BkColor) d.header.colour = static_cast<int32_t>(CDraw::AgColor);
    draw.Word(&d);
}

// The whole-element marks, each on a window copy with arrays of its own.
void MarkShown(CDraw& d, const SPLN* r) { d.MarkSpline(2, r); }
void MarkShown(CDraw& d, const POLY* r) { d.MarkPolyline(2, r); }
void MarkShown(CDraw& d, const LABEL* r) { d.MarkLabel(2, r); }
void MarkShown(CDraw& d, const BALLOON* r) { d.MarkBalloon(2, r); }
void MarkShown(CDraw& d, const MEASURE* r) { d.MarkMeasure(2, r); }
void MarkShown(CDraw& d, const HATCH* r) { d.MarkHatching(2, r); }
void MarkShown(CDraw& d, const CONTOUR* r) { d.MarkContour(2, r); }
void MarkShown(CDraw& d, const SURVEY* r) { d.MarkSurvey(2, r); }
void MarkShown(CDraw& d, const SECTION* r) { d.MarkSection(2, r); }
void MarkShown(CDraw& d, const PAPER_FRAME* r) { d.MarkPframe(2, r); }
void MarkShown(CDraw& d, const RCBONE* r) { d.MarkRcbone(2, r); }
void MarkShown(CDraw& d, const RCBMSR* r) { d.MarkRcbmsr(2, r); }
void MarkShown(CDraw& d, const RCBSIGN* r) { d.MarkRcbsign(2, r); }
void MarkShown(CDraw& d, const CLOSOID* r) { d.MarkClosoid(2, r); }
void MarkShown(CDraw& d, const ROAD* r) { d.MarkRoad(2, r); }

template <typename T>
void MarkWhole(CZemInfo& zem, CDraw& draw, const T& record) {
    ElementArrays arrays;
    T* shown = arrays.Of(record);
    if (window_form::ToWindow(zem, &record, shown)) MarkShown(draw, shown);
}
template <typename T>
void MarkEach(CZemInfo& zem, CDraw& draw, const T* parts, int32_t count) {
    for (int32_t k = 0; parts != nullptr && k < count; ++k) MarkWhole(zem, draw, parts[k]);
}
template <typename T>
void MarkFigures(CZemInfo& zem, CDraw& draw, const std::vector<T>& figures) {
    for (const T& f : figures) Draw(zem, draw, f, true);
}

// A placed block: its own texts, lines, circles and ellipses one by one,
// its other parts each as a whole; its points are not marked.
void MarkBlock(CZemInfo& zem, CDraw& draw, const OBJECT& b) {
    const OBJ_COUNT c = b.counts;
    for (int32_t k = 0; b.texts != nullptr && k < c.text_count; ++k) Draw(zem, draw, b.texts[k], true);
    for (int32_t k = 0; b.lines != nullptr && k < c.line_count; ++k) Draw(zem, draw, b.lines[k], true);
    for (int32_t k = 0; b.circles != nullptr && k < c.circle_count; ++k) Draw(zem, draw, b.circles[k], true);
    for (int32_t k = 0; b.ellipses != nullptr && k < c.ellipse_count; ++k) Draw(zem, draw, b.ellipses[k], true);
    MarkEach(zem, draw, b.splines, c.spline_count);
    MarkEach(zem, draw, b.polylines, c.polyline_count);
    MarkEach(zem, draw, b.labels, c.label_count);
    MarkEach(zem, draw, b.balloons, c.balloon_count);
    MarkEach(zem, draw, b.measures, c.measure_count);
    MarkEach(zem, draw, b.hatchings, c.hatch_count);
}

// An opening without its sill is not shown: each mark is covered again in
// the background colour.
void MarkHidden(CZemInfo& zem, CDraw& draw, const Figures& f) {
    for (LINE l : f.lines) {
        Draw(zem, draw, l, true);
        LINE d = l;
        if (zem.BasToDspLine(&l, &d) != 1) continue;
        d.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw.Line(&d);
    }
    for (CIRL c : f.circles) {
        Draw(zem, draw, c, true);
        CIRL d = c;
        if (zem.BasToDspCircle(&c, &d) != 1) continue;
        d.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw.Circle(&d);
    }
}

// A touched element marked on the window before it is taken apart, each
// kind by the figures it is seen by.
void Mark(CZemInfo& zem, CDraw& draw, ElementKind kind, const void* record, const Figures& f) {
    switch (kind) {
        case ElementKind::kBlock: return MarkBlock(zem, draw, *static_cast<const OBJECT*>(record));
        case ElementKind::kSpline: return MarkWhole(zem, draw, *static_cast<const SPLN*>(record));
        case ElementKind::kPolyline: return MarkWhole(zem, draw, *static_cast<const POLY*>(record));
        case ElementKind::kLabel: return MarkWhole(zem, draw, *static_cast<const LABEL*>(record));
        case ElementKind::kBalloon: return MarkWhole(zem, draw, *static_cast<const BALLOON*>(record));
        case ElementKind::kContour: return MarkWhole(zem, draw, *static_cast<const CONTOUR*>(record));
        case ElementKind::kSurvey: return MarkWhole(zem, draw, *static_cast<const SURVEY*>(record));
        case ElementKind::kSection: return MarkWhole(zem, draw, *static_cast<const SECTION*>(record));
        case ElementKind::kPaperFrame: return MarkWhole(zem, draw, *static_cast<const PAPER_FRAME*>(record));
        case ElementKind::kRebar: return MarkWhole(zem, draw, *static_cast<const RCBONE*>(record));
        case ElementKind::kRebarDim: return MarkWhole(zem, draw, *static_cast<const RCBMSR*>(record));
        case ElementKind::kRebarMark: return MarkWhole(zem, draw, *static_cast<const RCBSIGN*>(record));
        case ElementKind::kClothoid: return MarkWhole(zem, draw, *static_cast<const CLOSOID*>(record));
        case ElementKind::kRoad: return MarkWhole(zem, draw, *static_cast<const ROAD*>(record));
        case ElementKind::kMultiText: return MarkFigures(zem, draw, f.texts);
        case ElementKind::kOpening: {
            const uint8_t sill = static_cast<const OPEN*>(record)->param.sill;
            if (sill == 0) return MarkHidden(zem, draw, f);
            break;
        }
        case ElementKind::kSign: MarkFigures(zem, draw, f.texts); break;
        case ElementKind::kDimension:
            if (!f.texts.empty()) Draw(zem, draw, f.texts.front(), true);
            break;
        case ElementKind::kHatching:
            MarkFigures(zem, draw, f.lines);
            MarkFigures(zem, draw, f.circles);
            MarkFigures(zem, draw, f.ellipses);
            return;
        default: break;
    }
    // Grids, walls, pillars, openings, steel members, fittings, signs,
    // stairs, bodies and dimensions: each line, then each circle.
    MarkFigures(zem, draw, f.lines);
    MarkFigures(zem, draw, f.circles);
}

// ---- Loading the runs into block 1 ----

template <typename R>
bool LoadRun(FigureRuns& runs, Run run, R* page, Work& pages, CZemInfo& zem, CDraw& draw) {
    const int32_t total = runs.Total(run);
    if (!runs.Rewind(run)) return false;
    int k = 0;
    for (int32_t i = 0; i < total; ++i) {
        if (k == kWorkHalfPage) {
            if (pages.Save(run) == CWorkList::kPagingFailed) return false;
            k = 0;
            ++CWorkList::data.pos.page[run];
        }
        R record;
        if (!runs.Next(run, &record)) return false;
        page[k++] = record;
        Draw(zem, draw, record, false);
    }
    if (k != 0 && pages.Save(run) == CWorkList::kPagingFailed) return false;
    CWorkList::data.pos.count[run] = total;
    return pages.Eof(run) != CWorkList::kPagingFailed;
}

bool LoadRuns(FigureRuns& runs, CZemInfo& zem, CDraw& draw) {
    Work pages;
    WRK_LST& d = CWorkList::data;
    return LoadRun(runs, release_runs::kPoints, d.ptdt, pages, zem, draw) &&
           LoadRun(runs, release_runs::kLines, d.line, pages, zem, draw) &&
           LoadRun(runs, release_runs::kCircles, d.cirl, pages, zem, draw) &&
           LoadRun(runs, release_runs::kEllipses, d.daen, pages, zem, draw) &&
           LoadRun(runs, release_runs::kTexts, d.word, pages, zem, draw);
}

// ---- The elements ----

// The kind's element `index` as its list holds it; null outside the list.
const void* ListedRecord(ElementKind kind, long index) {
    if (index < 0 || index >= element_figures::CountOf(kind)) return nullptr;
    switch (kind) {
        case ElementKind::kGrid: return &CStreetList::data[index];
        case ElementKind::kWall: return &CWallList::data[index];
        case ElementKind::kPillar: return &CPillarList::data[index];
        case ElementKind::kOpening: return &COpenwallList::data[index];
        case ElementKind::kSteel: return &CSteelList::data[index];
        case ElementKind::kArcObj: return &CArcObjList::data[index];
        case ElementKind::kSign: return &CSignList::data[index];
        case ElementKind::kHatching: return &CHatchingList::data[index];
        case ElementKind::kBlock: return &CObjectList::data[index];
        case ElementKind::kStair: return &CStairList::data[index];
        case ElementKind::kBody: return &CKutaiList::data[index];
        case ElementKind::kDimension: return &CMeasureList::data[index];
        case ElementKind::kMultiText: return &CMtextList::data[index];
        case ElementKind::kSpline: return &CSplineList::data[index];
        case ElementKind::kPolyline: return &CPolyList::data[index];
        case ElementKind::kLabel: return &CLabelList::data[index];
        case ElementKind::kBalloon: return &CBalloonList::data[index];
        case ElementKind::kContour: return &CIsoLineList::data[index];
        case ElementKind::kSurvey: return &CSurveyPtList::data[index];
        case ElementKind::kSection: return &CCrossList::data[index];
        case ElementKind::kPaperFrame: return &CSheetFrameList::data[index];
        case ElementKind::kRebar: return &CRebarList::data[index];
        case ElementKind::kRebarDim: return &CRebarDimList::data[index];
        case ElementKind::kRebarMark: return &CRebarMarkList::data[index];
        case ElementKind::kClothoid: return &CClosoidList::data[index];
        case ElementKind::kRoad: return &CRouteList::data[index];
    }
    return nullptr;
}

// The released elements as the undo step records them: each record copied
// as its list holds it, a placed block followed by its insert link. They
// stand in block 1 of the work buffer only while the step is recorded and
// the walls and pillars are renewed, both before the lists' arrays they
// point into are given up.
class Held {
public:
    void Reserve(int slot, size_t more) {
        records_[slot].reserve(records_[slot].size() + more * WorkObjRecordSize(slot));
    }
    void Keep(int slot, const void* record) {
        const size_t size = WorkObjRecordSize(slot);
        const auto* bytes = static_cast<const char*>(record);
        records_[slot].insert(records_[slot].end(), bytes, bytes + size);
        ++counts_[slot];
    }
    void Show() {
        for (int k = 0; k < kObjKinds; ++k) {
            CWorkList::obj.blk1[k] = counts_[k] > 0 ? records_[k].data() : nullptr;
            CWorkList::obj.blk2[k] = nullptr;
            CWorkList::obj.num[k] = counts_[k];
        }
    }
    static void Hide() { CWorkList::obj = OBJ_LST{}; }

private:
    std::vector<char> records_[kObjKinds];
    int32_t counts_[kObjKinds] = {};
};

// One element taken apart: its record held for the undo step, its figures
// appended to the runs. False when the figures could not be written.
bool TakeApart(CZemInfo& zem, const ReleaseRow& row, long index, element_figures::Release release,
               FigureRuns& runs, Held& held, CDraw* mark) {
    const void* record = ListedRecord(row.kind, index);
    if (record == nullptr) return false;
    held.Keep(row.slot, record);
    if (row.kind == ElementKind::kBlock) {
        const LINK* link = CWorkList::LinkOfBlock(static_cast<const OBJECT*>(record));
        if (link != nullptr) held.Keep(kObjLink, link);
    }
    Figures f;
    if (!element_figures::AppendListed(zem, row.kind, index, release, &f)) return false;
    if (mark != nullptr) Mark(zem, *mark, row.kind, record, f);
    return runs.Append(f);
}

using Taken = std::vector<std::pair<const ReleaseRow*, std::vector<long>>>;

// The taken elements deleted, each kind from its highest index down, so
// that no deletion moves an element still to be deleted.
void DeleteTaken(Taken& taken) {
    for (auto& [row, indices] : taken) {
        std::sort(indices.begin(), indices.end(), std::greater<long>());
        for (long i : indices) {
            if (i >= element_figures::CountOf(row->kind)) continue;
            // A placed block leaves through its own list, which takes its
            // insert link with it; the work buffer's delete passes it by.
            if (row->slot == kObjObject) {
                CObjectList().Delete(i);
            } else {
                CWorkList::DeleteDrawingElement(row->slot, i);
            }
        }
    }
}


// What both releases do once every figure stands checked in the runs: the
// undo step records the elements, which then leave their lists; the walls
// and pillars they leave bare are renewed; the figures go through block 1
// into the drawing. False when nothing could be changed (the step not
// recorded, or the figures not loaded back: the step is then withdrawn,
// which gives the elements back).
bool FinishRelease(CZemInfo& zem, FigureRuns& runs, Taken& taken, Held& held, CDraw& draw) {
    Abandon();
    held.Show();
    CUndoStep removal;
    removal.AddBlock(CUndoStep::kReplaces, 1);
    if (!removal.Open()) {
        Held::Hide();
        Tell(kUndoFailed);
        return false;
    }
    DeleteTaken(taken);
    release_renewal::RenewWallsAndPillars();
    Held::Hide();

    Work work;
    if (!LoadRuns(runs, zem, draw)) {
        CUndoStep::Withdraw();
        Abandon();
        work.GetDataFromList();
        Tell(kRunsFailed);
        return false;
    }
    work.Copy1blkTo2blk();
    // The commit rebuilds the display list; only a release that gave no
    // figures leaves that to be done here, once, over a large drawing the
    // costliest step of all.
    const bool rebuilt = work.SaveDataToList() == 1;
    CUndoStep made = CUndoStep::Continuing();
    made.AddBlock(CUndoStep::kMakes, 2);
    made.Commit();
    if (!rebuilt) work.GetDataFromList();
    return true;
}

}  // namespace

// ---- The release of the touched elements ----

int CObjectCommand::ReleaseTouchedElements() {
    std::unique_ptr<FigureRuns> runs = FigureRuns::OpenTogether(kRunStem);
    if (runs == nullptr) {
        Tell(kRunsFailed);
        return 0;
    }
    ClearCounts();
    CZemInfo zem;
    CClientDC dc(command_shared::DrawingWindow());
    CDraw draw(&dc);
    Abandon();

    const element_hit_test::Touched touched = ObjectState().touched;
    Taken taken;
    Held held;
    bool kept = true;
    for (const ReleaseRow& row : element_figures::kTouchedOrder) {
        if (!kept) break;
        const long index = touched.index[static_cast<int>(row.kind)];
        if (index < 0 || index >= element_figures::CountOf(row.kind)) continue;
        kept = TakeApart(zem, row, index, element_figures::Release::kTouched, *runs, held, &draw);
        taken.push_back({&row, {index}});
    }
    if (!kept || !runs->Seal()) {
        Abandon();
        Tell(kRunsFailed);
        return 0;
    }
    return FinishRelease(zem, *runs, taken, held, draw) ? 1 : 0;
}

// ---- The release by window ----

int CObjectCommand::ReleaseObjectsInRect(DPT* first, DPT* second) {
    if (first == nullptr || second == nullptr) return 0;
    std::unique_ptr<FigureRuns> runs = FigureRuns::OpenApart(kScratchStems);
    if (runs == nullptr) {
        Tell(kRunsFailed);
        return 0;
    }
    const unsigned flags = static_cast<unsigned>(ObjectState().key_flags);
    const release_catch::Window window{*first, *second, (flags & (0x4u | 0x10u)) != 0};
    ClearCounts();
    CZemInfo zem;
    CClientDC dc(command_shared::DrawingWindow());
    CDraw draw(&dc);
    Abandon();

    Taken taken;
    Held held;
    bool kept = true;
    for (const ReleaseRow& row : element_figures::kRectangleOrder) {
        if (!kept) break;
        // The list is walked as if each caught element were deleted on the
        // spot, its list's last element moving into the freed place and
        // examined next; the deletions themselves wait for the checked runs.
        std::vector<long> order(static_cast<size_t>(std::max(0L, element_figures::CountOf(row.kind))));
        std::iota(order.begin(), order.end(), 0L);
        std::vector<long> caught;
        for (size_t i = 0; i < order.size();) {
            if (release_catch::Caught(zem, row.kind, order[i], window)) {
                caught.push_back(order[i]);
                order[i] = order.back();
                order.pop_back();
            } else {
                ++i;
            }
        }
        held.Reserve(row.slot, caught.size());
        for (long index : caught) {
            kept = TakeApart(zem, row, index, element_figures::Release::kRectangle, *runs, held, nullptr);
            if (!kept) break;
        }
        if (!caught.empty()) taken.push_back({&row, caught});
    }
    if (!kept || !runs->Seal()) {
        Abandon();
        Tell(kRunsFailed);
        return 0;
    }
    return FinishRelease(zem, *runs, taken, held, draw) ? 1 : 0;
}

// ---- The idle selection's entry ----

void InstallObjectSelectionEntry() {
    ObjectSelectionEntry& entry = ObjectSelection();
    entry.make_object = [] {
        CObjectCommand command;
        return command.MakeObjectFromSelection();
    };
    entry.release_in_rect = [](DPT* first, DPT* second) {
        CObjectCommand command;
        return command.ReleaseObjectsInRect(first, second);
    };
}
