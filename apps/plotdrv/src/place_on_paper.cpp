// The placement of a loaded drawing on the paper: the output unit, the
// groups' rates, the paper, the plotter's start, and every record handed
// to its transform where its list keeps it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "geomkit/texts.h"
#include "homefiles/plotter_pen_file.h"
#include "plot_job.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

namespace {

struct PaperSize {
    const char* name;
    int32_t width, height;  // millimetres, landscape
};
// B5 and B4 are the JIS sizes, which are larger than the ISO sheets of the same names.
constexpr PaperSize kPapers[] = {
    {"A1", 841, 594}, {"A2", 594, 420}, {"A3", 420, 297}, {"A4", 297, 210}, {"B5", 257, 182}, {"B4", 364, 257},
};

// How a failure about the settings file (the registry) begins.
constexpr const char kSettingsFileText[] = "設定ファイル";

// The text of a fixed field, ended inside it.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// The records of a count that a fixed room of `room` can hold.
int WithinRoom(int64_t count, int room) { return count <= 0 ? 0 : static_cast<int>(std::min<int64_t>(count, room)); }

}  // namespace

// Writes the sheet's size into the drawing header that the whole program shares. "A3" gives 420 by
// 297, or 297 by 420 in portrait. A name not in the table leaves the header's size as it was, and
// the result is 1 in every case, so PreparePlacement checks the size itself.
int CPlotJob::SetPaper(const char* name, int orientation) {
    if (name == nullptr || CZemInfo::_tbl == nullptr) return 1;
    DRAW_HEADER& drawing = CZemInfo::_tbl->head.drawing;
    for (const PaperSize& paper : kPapers) {
        if (std::strcmp(name, paper.name) != 0) continue;
        const bool portrait = orientation == kPortrait;
        drawing.paper_width = portrait ? paper.height : paper.width;
        drawing.paper_height = portrait ? paper.width : paper.height;
    }
    return 1;
}

// The plotter's opening commands in the chosen dialect, with the paper size in plotter steps.
// ＭＨ－ＧＬ with 11880 by 8400 steps gives "IN;PA;AP4;PS11880,8400;". An unknown or null dialect gives
// an empty string. The names must match the dialog's list character for character, full-width
// letters included.
std::string CPlotJob::StartCommand(const char* dialect, int width, int height) {
    const std::string name = dialect != nullptr ? dialect : "";
    const std::string size = std::to_string(width) + "," + std::to_string(height) + ";";
    if (name == "ＲＰ－ＧＬⅢ" || name == "ＥＰ－ＧＬ") return "IN;PA;";
    if (name == "ＭＨ－ＧＬ") return "IN;PA;AP4;PS" + size;
    if (name == "ＨＰ－ＧＬ") return "IN;SP1;PA0,0;";
    if (name == "ＭＨ－ＧＬ／２" || name == "ＨＰ－ＧＬ／２（ａ）" || name == "ＨＰ－ＧＬ／２（ｂ）") {
        // The escape sequence switches the device to HP-GL/2 before the first plotting command.
        return "\x1b%-1BBPINPS" + size;
    }
    return "";
}

// Works out the scale and shift that the transforms use, and has to succeed before any record is
// placed. It returns 1 when ready. On 0 the user has been told why and refused_ is set, except
// when the settings or the drawing table are absent, which ends it silently.
int CPlotJob::PreparePlacement() {
    if (settings_ == nullptr || CZemInfo::_tbl == nullptr) return 0;
    CZemInfo info;
    // A reference, so the values taken over from the Windows driver below change the job's
    // settings themselves and not a copy.
    IO_PARA& plotter = settings_->plotter;
    plotter_ = settings_->driver == kDriverPlotter;
    if (settings_->driver == kDriverWindows) {
        const B_WINDRV& windows = settings_->windows;
        const double unit = CWinDriver::UnitOf(FieldText(windows.precision, sizeof windows.precision).c_str());
        // A precision that yields no positive unit keeps the unit already in the plotter record.
        if (unit > 0) plotter.plotter_unit = unit;
        plotter.x_offset = windows.x_offset;
        plotter.y_offset = windows.y_offset;
    }
    // Millimetres per output step: dividing a length by it gives steps, so at 0.025 one millimetre
    // is 40 steps.
    factor_ = plotter.plotter_unit;
    // A factor of 0 (no settings file) would put every record at infinity.
    if (!(factor_ > 0) || !std::isfinite(factor_)) {
        Tell("印刷できません: 出力単位 (mm/単位) が正しくありません。設定を確かめて下さい");
        refused_ = true;
        return 0;
    }
    // Only the plotter driver depends on the whole record being sound; other drivers pass with a
    // usable unit.
    if (plotter_ && !plotter_settings::Sound(plotter)) {
        Tell("印刷できません: プロッタの設定 (IOPARA.DAT) が壊れています");
        refused_ = true;
        return 0;
    }
    const _TABLE& table = *CZemInfo::_tbl;
    // Must come before the size is read below, since it may replace the width and height in the
    // header.
    SetPaper(FieldText(table.head.drawing.paper, sizeof table.head.drawing.paper).c_str(),
             table.head.drawing.orientation);
    const double width = table.head.drawing.paper_width, height = table.head.drawing.paper_height;
    if (!(width > 0) || !(height > 0)) {
        Tell("印刷できません: 用紙の大きさが 0 です");
        refused_ = true;
        return 0;
    }
    lower_left_ = plotter_ && FieldText(plotter.origin, sizeof plotter.origin) == plotter_settings::kOriginLowerLeft;
    // With the origin at the lower left, coordinates move by half the paper plus the user's
    // offset. A width of 420 mm at 0.025 mm per step with an offset of 10 mm gives 8400 + 400 =
    // 8800 steps. In every other case both shifts are 0 and the offsets are not applied here.
    const double shiftX = lower_left_ ? width / factor_ / 2 + plotter.x_offset / factor_ : 0;
    const double shiftY = lower_left_ ? height / factor_ / 2 + plotter.y_offset / factor_ : 0;
    // The place for a figure whose group number is outside the table: millimetres turned into
    // steps, with the paper's shift but no group scale, angle or origin.
    neutral_ = GroupPlace{};
    neutral_.rx = neutral_.ry = 1 / factor_;
    neutral_.dx = shiftX;
    neutral_.dy = shiftY;
    const int count = table.group != nullptr ? std::max<int>(0, table.head.groups) : 0;
    // The shared rate arrays may have less room than the table has groups; groups past it get
    // their entry in groups_ only.
    const int rates = std::min(count, CZemInfo::GroupCapacity());
    groups_.assign(count, neutral_);
    for (int i = 0; i < count; ++i) {
        const GROUP_REC& group = table.group[i];
        GroupPlace& g = groups_[i];
        // The low four bits are masked off, as they hold other flags: 0x11 is a group with
        // exchanged axes too.
        g.exchanged = (group.flags & 0xF0) == kGroupAxesSwapped;
        g.angle = group.angle;
        // A group scale of 0.02 at 0.025 mm per step gives a rate of 0.8.
        g.rx = group.scale_x / factor_;
        g.ry = group.scale_y / factor_;
        g.dx = group.origin_x / factor_ + shiftX;
        g.dy = group.origin_y / factor_ + shiftY;
        if (i < rates && CZemInfo::xRate != nullptr && CZemInfo::yRate != nullptr) {
            // Published for code that reads the rates from CZemInfo; they already include the
            // output unit.
            CZemInfo::xRate[i] = g.rx;
            CZemInfo::yRate[i] = g.ry;
        }
    }
    return 1;
}

const CPlotJob::GroupPlace& CPlotJob::PlaceOf(int group) const {
    // The reference points into groups_ or neutral_ and holds only until PreparePlacement fills
    // them again.
    return group >= 0 && group < static_cast<int>(groups_.size()) ? groups_[group] : neutral_;
}

// Prepares the scale, opens the port and sends the start command if a plotter is chosen, then
// hands over every record. The port comes before the walks, so a port that cannot be opened leaves
// the figures untouched. The result is 1 only when both walks have run.
int CPlotJob::PlaceOnPaper() {
    if (PreparePlacement() != 1) return 0;
    if (plotter_) {
        const DRAW_HEADER& drawing = CZemInfo::_tbl->head.drawing;
        // The paper in whole steps, as the start command wants it.
        const int width = cutup(drawing.paper_width / factor_);
        const int height = cutup(drawing.paper_height / factor_);
        std::string failure;
        if (!port_.Open(settings_->plotter, &failure)) {
            MessageBeep(0xFFFFFFFF);
            Tell("プロッタに出力できません: " + failure);
            // The settings file's name, line and reason are longer than
            // the status line: the user reads them whole.
            if (failure.rfind(kSettingsFileText, 0) == 0) {
                AfxMessageBox(("プロッタに出力できません。\n" + failure).c_str(), MB_OK | MB_ICONEXCLAMATION);
            }
            refused_ = true;
            return 0;
        }
        const IO_PARA& plotter = settings_->plotter;
        const std::string start =
            StartCommand(FieldText(plotter.hpgl_type, sizeof plotter.hpgl_type).c_str(), width, height);
        // Sent before any figure, because it initialises the plotter. An unknown dialect sends
        // nothing.
        port_.Write(start.data(), start.size());
        if (spool_open_ && !start.empty()) {
            try {
                spool_.Write(start.data(), static_cast<UINT>(start.size()));
            } catch (const CFileException&) {
                // The plot goes on to the port; the spool copy is the user's
                // record only.
                spool_note_ = "  (スプールファイルに書けません)";
                Tell(Status());
            }
        }
    }
    WalkSingleFigures();
    WalkElementLists();
    return 1;
}

void CPlotJob::WalkSingleFigures() {
    // Both calls bring the store back to its beginning, where the walks below have to start.
    TopSingleList();
    SetZeroPointer(&data.pos);
    // Page by page in the store's page buffers: each written back before
    // the next is loaded, so a kind beyond the store's room pages through
    // its spill file.
    auto walk = [this](int kind, auto* page, int (CSingleList::*readWrite)(), int (CSingleList::*eof)()) {
        // Read once, so the number of passes is fixed before the store begins to page.
        const int32_t count = data.pos.count[kind];
        for (int32_t first = 0; first < count; first += kPageRecords) {
            // The last page may be partly filled: were a page 100 records, 250 records would take
            // passes of 100, 100 and 50. The page's records are placed before readWrite is called,
            // so the first page has to be in the buffer already. The eof call follows even for a
            // kind with no records.
            const int n = std::min<int32_t>(kPageRecords, count - first);
            for (int j = 0; j < n; ++j) ToPaper(&page[j]);
            (this->*readWrite)();
        }
        (this->*eof)();
    };
    walk(kSinglePoints, data.points, &CPlotJob::ReadWritePoint, &CPlotJob::EofPoint);
    walk(kSingleLines, data.lines, &CPlotJob::ReadWriteLine, &CPlotJob::EofLine);
    walk(kSingleCircles, data.circles, &CPlotJob::ReadWriteCircle, &CPlotJob::EofCircle);
    walk(kSingleEllipses, data.ellipses, &CPlotJob::ReadWriteEllipse, &CPlotJob::EofEllipse);
    walk(kSingleTexts, data.words, &CPlotJob::ReadWriteWord, &CPlotJob::EofWord);
}

namespace {

// Each of the first `count` records (within `room` when the array is a
// fixed one) to `place`.
template <typename Record, typename Place>
void Each(Record* records, int64_t count, int room, Place place) {
    // An element without an array of some kind is passed over, whatever its count says.
    if (records == nullptr) return;
    // A negative count gives no pass, and one larger than a fixed array stops at the array's end.
    const int n = WithinRoom(count, room);
    for (int i = 0; i < n; ++i) place(&records[i]);
}

constexpr int kHeld = INT32_MAX;  // an array held apart: exactly its count

}  // namespace

// The outer Each goes through a list and the inner ones through the figures each element carries.
// ToPaper is overloaded, so the pointer type in each lambda picks the transform. A new list or
// figure array has to be added here, or its records would never be handed to a transform.
void CPlotJob::WalkElementLists() {
    auto lines = [this](LINE* l) { ToPaper(l); };
    auto circles = [this](CIRL* c) { ToPaper(c); };
    auto texts = [this](TEXT* t) { ToPaper(t); };
    // This list is bounded by kStreetCapacity, unlike the lists below, which are walked by their
    // count alone.
    for (int i = 0; i < WithinRoom(CStreetList::No, kStreetCapacity); ++i) {
        STREET& grid = CStreetList::data[i];
        Each(grid.points, grid.point_count, kStreetFigures, [this](PTDT* p) { ToPaper(p); });
        Each(grid.lines, grid.line_count, kStreetFigures, lines);
        Each(grid.circles, grid.circle_count, kStreetFigures, circles);
        Each(grid.texts, grid.text_count, kStreetFigures, texts);
    }
    // These elements keep their figures in fixed arrays inside the record, so kElementFigures
    // bounds each count.
    Each(CPillarList::data, CPillarList::No, kHeld, [&](PILLAR* p) {
        Each(p->lines, p->line_count, kElementFigures, lines);
        Each(p->circles, p->circle_count, kElementFigures, circles);
    });
    Each(CWallList::data, CWallList::No, kHeld, [&](WALL* w) {
        Each(w->lines, w->line_count, kElementFigures, lines);
        Each(w->circles, w->circle_count, kElementFigures, circles);
    });
    Each(COpenwallList::data, COpenwallList::No, kHeld, [&](OPEN* o) {
        Each(o->lines, o->line_count, kElementFigures, lines);
        Each(o->circles, o->circle_count, kElementFigures, circles);
    });
    Each(CSteelList::data, CSteelList::No, kHeld, [&](STEEL* s) {
        Each(s->lines, s->counts.line_count, kElementFigures, lines);
        Each(s->circles, s->counts.circle_count, kElementFigures, circles);
    });
    Each(CArcObjList::data, CArcObjList::No, kHeld, [&](ARCOBJ* a) {
        Each(a->lines, a->counts.line_count, kArcObjFigures, lines);
        Each(a->circles, a->counts.circle_count, kArcObjFigures, circles);
    });
    // A sign has a separate room for each kind of figure, so the three limits must not be mixed
    // up.
    Each(CSignList::data, CSignList::No, kHeld, [&](SIGN* s) {
        Each(s->lines, s->counts.line_count, kSignLines, lines);
        Each(s->circles, s->counts.circle_count, kSignCircles, circles);
        Each(s->texts, s->counts.text_count, kSignTexts, texts);
    });
    Each(CHatchingList::data, CHatchingList::No, kHeld, [this](HATCH* h) { ToPaper(h); });
    // An object's figures lie in arrays held apart, so each count is taken as it is; the counts
    // must match what the arrays hold.
    Each(CObjectList::data, CObjectList::No, kHeld, [&](OBJECT* o) {
        const OBJ_COUNT& n = o->counts;
        Each(o->points, n.point_count, kHeld, [this](PTDT* p) { ToPaper(p); });
        Each(o->lines, n.line_count, kHeld, lines);
        Each(o->circles, n.circle_count, kHeld, circles);
        Each(o->ellipses, n.ellipse_count, kHeld, [this](DAEN* e) { ToPaper(e); });
        // Texts here are S_WORD records, not the TEXT of the other elements, so the shared lambda
        // does not fit.
        Each(o->texts, n.text_count, kHeld, [this](S_WORD* t) { ToPaper(t); });
        Each(o->splines, n.spline_count, kHeld, [this](SPLN* s) { ToPaper(s); });
        Each(o->polylines, n.polyline_count, kHeld, [this](POLY* p) { ToPaper(p); });
        Each(o->labels, n.label_count, kHeld, [this](LABEL* l) { ToPaper(l); });
        Each(o->balloons, n.balloon_count, kHeld, [this](BALLOON* b) { ToPaper(b); });
        Each(o->measures, n.measure_count, kHeld, [this](MEASURE* m) { ToPaper(m); });
        Each(o->hatchings, n.hatch_count, kHeld, [this](HATCH* h) { ToPaper(h); });
    });
    Each(CMeasureList::data, CMeasureList::No, kHeld, [this](MEASURE* m) { ToPaper(m); });
    // Unlike pillars and walls, stairs hold their figures apart and use kHeld for them.
    Each(CStairList::data, CStairList::No, kHeld, [&](STAIR* s) {
        Each(s->lines, s->line_count, kHeld, lines);
        Each(s->circles, s->circle_count, kHeld, circles);
    });
    Each(CKutaiList::data, CKutaiList::No, kHeld, [&](KUTAI* k) {
        Each(k->lines, k->line_count, kElementFigures, lines);
        Each(k->circles, k->circle_count, kElementFigures, circles);
    });
    // From here on each record goes whole to its own transform, with no inner figure arrays walked
    // here.
    Each(CMtextList::data, CMtextList::No, kHeld, [this](MTEXT* t) { ToPaper(t); });
    Each(CBitmapList::data, CBitmapList::No, kHeld, [this](BMPDATA* b) { ToPaper(b); });
    Each(CSplineList::data, CSplineList::No, kHeld, [this](SPLN* s) { ToPaper(s); });
    Each(CPolyList::data, CPolyList::No, kHeld, [this](POLY* p) { ToPaper(p); });
    Each(CLabelList::data, CLabelList::No, kHeld, [this](LABEL* l) { ToPaper(l); });
    Each(CBalloonList::data, CBalloonList::No, kHeld, [this](BALLOON* b) { ToPaper(b); });
    Each(CIsoLineList::data, CIsoLineList::No, kHeld, [this](CONTOUR* c) { ToPaper(c); });
    Each(CSurveyPtList::data, CSurveyPtList::No, kHeld, [this](SURVEY* s) { ToPaper(s); });
    Each(CCrossList::data, CCrossList::No, kHeld, [this](SECTION* s) { ToPaper(s); });
    Each(CSheetFrameList::data, CSheetFrameList::No, kHeld, [this](PAPER_FRAME* f) { ToPaper(f); });
    Each(CRebarList::data, CRebarList::No, kHeld, [this](RCBONE* b) { ToPaper(b); });
    Each(CRebarDimList::data, CRebarDimList::No, kHeld, [this](RCBMSR* d) { ToPaper(d); });
    Each(CRebarMarkList::data, CRebarMarkList::No, kHeld, [this](RCBSIGN* m) { ToPaper(m); });
    Each(CClosoidList::data, CClosoidList::No, kHeld, [this](CLOSOID* c) { ToPaper(c); });
    Each(CRouteList::data, CRouteList::No, kHeld, [this](ROAD* r) { ToPaper(r); });
}
