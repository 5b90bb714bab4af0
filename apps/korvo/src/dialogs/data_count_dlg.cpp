/*
 * Counts the points, lines, circles, ellipses, curves and texts that make up the current drawing
 * and shows them for the kind of element chosen in a combo box. One small function for each kind
 * walks a global element list through Sum with an adder that knows the record's layout.
 * CountDrawingData maps the chosen index to one of these functions, or to Total, and packs the
 * result into a DataCountView of labelled rows. The dialog fills the combo box, asks for a view at
 * start and at each new choice, and blanks the rows the view does not use. The lists are read
 * directly at each request and no count is kept between them.
 */
#include "dialogs/data_count_dlg.h"

#include <algorithm>
#include <climits>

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
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "platform/controls.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "singleset/singleset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"

// The position of a name is the index that CountDrawingData switches on, from 0 for the total to
// 26 for the clothoids. Inserting or moving a name means renumbering the cases there as well.
const char* const kDataCountChoiceNames[kDataCountChoices] = {
    "合計",   "シングル", "通り芯",   "柱",         "壁",           "建具",     "鉄骨柱",
    "建具記号", "開口部",   "ハッチング", "シンボル",     "寸法線",       "階段",     "躯体",
    "マルチテキスト", "曲線", "折れ線", "ラベル",     "バルーン",     "等高線",   "測量点",
    "横断図/縦断図", "図枠", "配筋",     "配筋寸法", "配筋記号", "クロソイド",
};

namespace {

const char kPoints[] = "点";
const char kLines[] = "線";
const char kCircles[] = "円";
// Labels the circles sum of contours, where that field counts arcs.
const char kArcs[] = "円弧";
const char kEllipses[] = "楕円";
const char kCurves[] = "曲線";
const char kTexts[] = "文字";
const char kSplines[] = "ｽﾌﾟﾗｲﾝ";
const char kBeziers[] = "ﾍﾞﾝｾﾞ";

// The points, lines, circles and texts of one kind of element, summed.
struct Figures {
    // The sums are 64-bit although the record counts are smaller, so adding up many records does
    // not overflow. ShowPair narrows the value when it is displayed.
    int64_t points = 0, lines = 0, circles = 0, ellipses = 0, curves = 0, texts = 0;
};

// Σ over a list's records of what `add` counts of each.
template <typename Record, typename Add>
Figures Sum(const Record* records, int32_t no, Add add) {
    Figures f;
    // A list without storage gives all zeros whatever its count says.
    for (int32_t i = 0; records != nullptr && i < no; ++i) add(records[i], f);
    return f;
}

// A chain of n vertices or sampled points: n - 1 pieces.
int64_t Pieces(int32_t n) { return n > 1 ? n - 1 : 0; }

// A label: its leader pieces and its arrow mark's figures, and one text; a
// balloon one circle more.
void AddLabel(const LABEL& l, Figures& f) {
    f.points += l.arrow.point_count;
    // A leader of three vertices gives two lines, to which the lines of the arrow mark are added.
    // A leader with one vertex or none gives no line of its own.
    f.lines += Pieces(l.leader_count) + l.arrow.line_count;
    f.circles += l.arrow.circle_count;
    f.texts += 1;
}
void AddBalloon(const BALLOON& b, Figures& f) {
    f.points += b.arrow.point_count;
    f.lines += Pieces(b.leader_count) + b.arrow.line_count;
    f.circles += b.arrow.circle_count + 1;
    f.texts += 1;
}

// A contour from vertex 0: a straight next vertex is one line and a step of
// one; otherwise the step is two vertices, an arc when the next vertex is an
// arc's middle.
void AddContour(const CONTOUR& c, Figures& f) {
    const int32_t n = c.head.vertex_count;
    if (c.vertices == nullptr) return;
    // The bound keeps k + 1 inside the array. Take five vertices where 1 and 4 are straight and 2
    // is an arc's middle: k goes 0, 1, 3, 4 and the result is two lines and one arc. Vertex 3 is
    // the end of the arc and its kind is not looked at.
    for (int32_t k = 0; k < n - 1;) {
        const uint8_t kind = c.vertices[k + 1].kind;
        if (kind == kContourStraight) {
            f.lines += 1;
            k += 1;
        } else {
            // Any other kind that is not straight still moves on by two vertices but adds no
            // figure.
            if (kind == kContourArcMiddle) f.circles += 1;
            k += 2;
        }
    }
}

// A placed block's figures; `whole` adds the polylines, labels and balloons
// it holds.
void AddBlock(const OBJECT& o, Figures& f, bool whole) {
    f.points += o.counts.point_count;
    f.lines += o.counts.line_count;
    f.circles += o.counts.circle_count;
    f.ellipses += o.counts.ellipse_count;
    f.curves += o.counts.spline_count;
    f.texts += o.counts.text_count;
    // Total passes false and the block choice passes true. The lines, circles and texts shown for
    // blocks can therefore be higher than the share that blocks have in the total.
    if (!whole) return;
    // Each nested array is tested for null before its count is trusted, so a block without
    // polylines, labels or balloons adds nothing here.
    for (int32_t j = 0; o.polylines != nullptr && j < o.counts.polyline_count; ++j) f.lines += Pieces(o.polylines[j].count);
    for (int32_t j = 0; o.labels != nullptr && j < o.counts.label_count; ++j) AddLabel(o.labels[j], f);
    for (int32_t j = 0; o.balloons != nullptr && j < o.counts.balloon_count; ++j) AddBalloon(o.balloons[j], f);
}

void AddSurvey(const SURVEY& s, Figures& f) {
    // The figures array runs parallel to the survey points, one entry for each, and is skipped as
    // a whole when it is null.
    for (int32_t j = 0; s.figures != nullptr && j < s.head.point_count; ++j) {
        f.points += s.figures[j].point_count;
        f.lines += s.figures[j].line_count;
        f.circles += s.figures[j].circle_count;
        f.texts += s.figures[j].text_count;
    }
}

void AddSection(const SECTION& s, Figures& f) {
    // The section's own drawing and its table keep separate counts; both go into the same sums.
    f.lines += s.line_count + s.table_line_count;
    f.texts += s.text_count + s.table_text_count;
    for (const PROFILE_BLOCK& b : s.blocks) {
        // Slots not marked with 1 are passed over, whatever counts they hold.
        if (b.used != 1) continue;
        f.lines += b.line_count;
        f.texts += b.text_count;
    }
}

void AddBar(const RCBONE& r, Figures& f) {
    // A bar has no counts of its own here; they are gathered from its items, and a bar without
    // items adds nothing.
    for (int32_t j = 0; r.items != nullptr && j < r.item_count; ++j) {
        f.points += r.items[j].point_count;
        f.lines += r.items[j].line_count;
        f.circles += r.items[j].circle_count;
    }
}

// For records that carry the four counts as direct members. A record type lacking one of them
// fails to compile rather than counting wrongly.
template <typename Record>
void AddPointsLinesCirclesTexts(const Record& r, Figures& f) {
    f.points += r.point_count;
    f.lines += r.line_count;
    f.circles += r.circle_count;
    f.texts += r.text_count;
}
// Takes either a record or the counts structure nested in one, as long as it has both members;
// Objects, Steels and Signs pass the nested one.
template <typename Record>
void AddLinesCircles(const Record& r, Figures& f) {
    f.lines += r.line_count;
    f.circles += r.circle_count;
}

// Every list's sums.
Figures Grids() { return Sum(CStreetList::data, std::min(CStreetList::No, kStreetCapacity), AddPointsLinesCirclesTexts<STREET>); }
Figures Pillars() { return Sum(CPillarList::data, CPillarList::No, AddLinesCircles<PILLAR>); }
Figures Walls() { return Sum(CWallList::data, CWallList::No, AddLinesCircles<WALL>); }
// The counts sit one level down in this record, so a lambda unwraps them before calling the shared
// adder. Steels does the same.
Figures Objects() {
    return Sum(CArcObjList::data, CArcObjList::No, [](const ARCOBJ& r, Figures& f) { AddLinesCircles(r.counts, f); });
}
Figures Steels() {
    return Sum(CSteelList::data, CSteelList::No, [](const STEEL& r, Figures& f) { AddLinesCircles(r.counts, f); });
}
// Signs add texts to the lines and circles but no points, so the four-count adder does not fit.
Figures Signs() {
    return Sum(CSignList::data, CSignList::No, [](const SIGN& r, Figures& f) {
        AddLinesCircles(r.counts, f);
        f.texts += r.counts.text_count;
    });
}
Figures Openings() { return Sum(COpenwallList::data, COpenwallList::No, AddLinesCircles<OPEN>); }
Figures Hatchings() {
    return Sum(CHatchingList::data, CHatchingList::No, [](const HATCH& r, Figures& f) {
        f.points += r.point_count;
        f.lines += r.line_count;
        f.circles += r.circle_count;
        f.ellipses += r.ellipse_count;
    });
}
// The flag is captured and handed on to AddBlock for every record, because Sum itself passes just
// the record and the sums.
Figures Blocks(bool whole) {
    return Sum(CObjectList::data, CObjectList::No, [whole](const OBJECT& r, Figures& f) { AddBlock(r, f, whole); });
}
Figures Measures() { return Sum(CMeasureList::data, CMeasureList::No, AddPointsLinesCirclesTexts<MEASURE>); }
Figures Stairs() { return Sum(CStairList::data, CStairList::No, AddLinesCircles<STAIR>); }
Figures Bodies() { return Sum(CKutaiList::data, CKutaiList::No, AddLinesCircles<KUTAI>); }
// One record can add more than one text: what counts is the value of GetLineno, not the record.
Figures Mtexts() {
    // GetLineno is called on an object, while the records and their number are static members, so
    // a local instance is enough.
    const CMtextList texts;
    return Sum(CMtextList::data, CMtextList::No, [&texts](const MTEXT& r, Figures& f) { f.texts += texts.GetLineno(&r); });
}
Figures Polylines() {
    // A polyline of four vertices adds three lines.
    return Sum(CPolyList::data, CPolyList::No, [](const POLY& r, Figures& f) { f.lines += Pieces(r.count); });
}
Figures Labels() { return Sum(CLabelList::data, CLabelList::No, AddLabel); }
Figures Balloons() { return Sum(CBalloonList::data, CBalloonList::No, AddBalloon); }
// The arcs of a contour come back in the circles field. The contour choice labels them as arcs,
// while Total adds them to the circles.
Figures Contours() { return Sum(CIsoLineList::data, CIsoLineList::No, AddContour); }
Figures Surveys() { return Sum(CSurveyPtList::data, CSurveyPtList::No, AddSurvey); }
Figures Sections() { return Sum(CCrossList::data, CCrossList::No, AddSection); }
Figures Frames() {
    return Sum(CSheetFrameList::data, CSheetFrameList::No, [](const PAPER_FRAME& r, Figures& f) {
        f.lines += r.line_count;
        f.texts += r.text_count;
    });
}
Figures Bars() { return Sum(CRebarList::data, CRebarList::No, AddBar); }
Figures BarDimensions() { return Sum(CRebarDimList::data, CRebarDimList::No, AddPointsLinesCirclesTexts<RCBMSR>); }
Figures BarMarks() {
    return Sum(CRebarMarkList::data, CRebarMarkList::No, [](const RCBSIGN& r, Figures& f) {
        AddLinesCircles(r, f);
        f.texts += r.text_count;
    });
}
Figures Clothoids() {
    // The curve is counted by the straight pieces between its sampled points, so 101 points give
    // 100 lines.
    return Sum(CClosoidList::data, CClosoidList::No,
               [](const CLOSOID& r, Figures& f) { f.lines += Pieces(r.head.point_count); });
}
// A road: one tick line and one text per station.
Figures Roads() {
    // Roads have no choice of their own in the combo box; their figures appear in the total alone.
    return Sum(CRouteList::data, CRouteList::No, [](const ROAD& r, Figures& f) {
        f.lines += r.head.station_count;
        f.texts += r.head.station_count;
    });
}
// Walks the whole spline list for one type. A record whose type is neither 0 nor 1 shows in
// neither row of the spline choice, although the block row still counts it.
int64_t SplinesOfType(uint8_t type) {
    return Sum(CSplineList::data, CSplineList::No, [type](const SPLN& r, Figures& f) {
        if (r.type == type) f.curves += 1;
    }).curves;
}

// The single figures are already tallied in their store, so nothing is walked. The argument
// indexes the array unchecked and must be one of the kSingle constants.
int64_t Single(int kind) { return CSingleList::data.pos.count[kind]; }

// Fills the rows from the top in the order given and leaves the rest as constructed, so their
// order here is their order on screen. The list must not be longer than the rows array, as the
// index is not checked.
DataCountView View(int64_t block, std::initializer_list<DataCountPair> rows) {
    DataCountView v;
    v.block = {"ブロック", block};
    int i = 0;
    for (const DataCountPair& r : rows) v.rows[i++] = r;
    return v;
}

// Adds three sources: the stored single counts, the sums of nearly every list, and the lines and
// circles of bar dimensions and marks. The element count is a separate sum of the list sizes; its
// first term is widened to int64_t so that the whole addition runs in 64 bits.
DataCountView Total() {
    const Figures parts[] = {Grids(),    Pillars(),  Walls(),       Objects(),  Steels(),   Signs(),
                             Openings(), Hatchings(), Blocks(false), Measures(), Stairs(),   Bodies(),
                             Mtexts(),   Polylines(), Labels(),      Balloons(), Contours(), Surveys(),
                             Sections(), Frames(),   Bars(),        Clothoids(), Roads()};
    Figures all;
    all.points = Single(kSinglePoints);
    all.lines = Single(kSingleLines);
    all.circles = Single(kSingleCircles);
    all.ellipses = Single(kSingleEllipses);
    all.texts = Single(kSingleTexts);
    // Splines are missing from parts because each record is exactly one curve, so the list size is
    // the sum. The loop below then adds the curves inside blocks.
    all.curves = CSplineList::No;
    for (const Figures& f : parts) {
        all.points += f.points;
        all.lines += f.lines;
        all.circles += f.circles;
        all.ellipses += f.ellipses;
        all.curves += f.curves;
        all.texts += f.texts;
    }
    // Of the bar dimensions and marks only the lines and circles: their
    // points and texts show under their own choices.
    const Figures dims = BarDimensions();
    // Kept out of parts for this reason: the loop there would add their points and texts too.
    const Figures marks = BarMarks();
    all.lines += dims.lines + marks.lines;
    all.circles += dims.circles + marks.circles;
    // Placed bitmaps are no element of the count.
    const int64_t elements =
        int64_t{CStreetList::No} + CObjectList::No + CHatchingList::No + CWallList::No + CPillarList::No +
        CArcObjList::No + COpenwallList::No + CSteelList::No + CSignList::No + CMeasureList::No + CStairList::No +
        CKutaiList::No + CMtextList::No + CSplineList::No + CPolyList::No + CLabelList::No + CBalloonList::No +
        CIsoLineList::No + CSurveyPtList::No + CCrossList::No + CSheetFrameList::No + CRebarList::No +
        CRebarDimList::No + CRebarMarkList::No + CClosoidList::No + CRouteList::No;
    // The block row carries the number of elements here. Single figures are not among them, so a
    // drawing made of single figures alone shows 0 elements beside non-zero rows.
    return View(elements, {{kPoints, all.points},
                           {kLines, all.lines},
                           {kCircles, all.circles},
                           {kEllipses, all.ellipses},
                           {kCurves, all.curves},
                           {kTexts, all.texts}});
}

// Shared by the kinds whose view has exactly these two rows.
DataCountView LinesCircles(int32_t no, const Figures& f) { return View(no, {{kLines, f.lines}, {kCircles, f.circles}}); }

}  // namespace

// Builds the view for one choice; the case numbers follow the order of kDataCountChoiceNames. Each
// call walks the lists it needs again, so the result reflects their state at that moment.
DataCountView CountDrawingData(int index) {
    switch (index) {
        case 0: return Total();
        case 1: {
            // Built by hand because View would always fill the block row, and single figures have
            // no block count to put there.
            DataCountView v;
            const DataCountPair rows[] = {{kPoints, Single(kSinglePoints)},     {kLines, Single(kSingleLines)},
                                          {kCircles, Single(kSingleCircles)},   {kEllipses, Single(kSingleEllipses)},
                                          {kTexts, Single(kSingleTexts)}};
            std::copy(std::begin(rows), std::end(rows), v.rows);
            return v;
        }
        case 2: {
            // Grids reads at most kStreetCapacity records, even when the list's count is larger.
            const Figures f = Grids();
            return View(CStreetList::No, {{kPoints, f.points}, {kLines, f.lines}, {kCircles, f.circles}, {kTexts, f.texts}});
        }
        case 3: return LinesCircles(CPillarList::No, Pillars());
        case 4: return LinesCircles(CWallList::No, Walls());
        case 5: return LinesCircles(CArcObjList::No, Objects());
        case 6: return LinesCircles(CSteelList::No, Steels());
        case 7: {
            const Figures f = Signs();
            return View(CSignList::No, {{kLines, f.lines}, {kCircles, f.circles}, {kTexts, f.texts}});
        }
        case 8: return LinesCircles(COpenwallList::No, Openings());
        case 9: {
            const Figures f = Hatchings();
            return View(CHatchingList::No,
                        {{kPoints, f.points}, {kLines, f.lines}, {kCircles, f.circles}, {kEllipses, f.ellipses}});
        }
        case 10: {
            // True takes in the polylines, labels and balloons held by the blocks, unlike the sum
            // used in Total.
            const Figures f = Blocks(true);
            return View(CObjectList::No, {{kPoints, f.points},
                                          {kLines, f.lines},
                                          {kCircles, f.circles},
                                          {kEllipses, f.ellipses},
                                          {kCurves, f.curves},
                                          {kTexts, f.texts}});
        }
        case 11: {
            const Figures f = Measures();
            return View(CMeasureList::No, {{kPoints, f.points}, {kLines, f.lines}, {kCircles, f.circles}, {kTexts, f.texts}});
        }
        case 12: {
            const Figures f = Stairs();
            // The point row is a constant 0, as the adder for stairs collects lines and circles
            // only. It is still displayed, because ShowPair blanks a row by its missing label and
            // not by its value.
            return View(CStairList::No, {{kPoints, 0}, {kLines, f.lines}, {kCircles, f.circles}});
        }
        case 13: {
            const Figures f = Bodies();
            // The same constant point row as for the stairs.
            return View(CKutaiList::No, {{kPoints, 0}, {kLines, f.lines}, {kCircles, f.circles}});
        }
        case 14: return View(CMtextList::No, {{kTexts, Mtexts().texts}});
        // Two passes over the list, one for each type.
        case 15: return View(CSplineList::No, {{kSplines, SplinesOfType(0)}, {kBeziers, SplinesOfType(1)}});
        case 16: return View(CPolyList::No, {{kLines, Polylines().lines}});
        case 17: {
            const Figures f = Labels();
            return View(CLabelList::No, {{kPoints, f.points}, {kLines, f.lines}, {kCircles, f.circles}, {kTexts, f.texts}});
        }
        case 18: {
            const Figures f = Balloons();
            return View(CBalloonList::No, {{kPoints, f.points}, {kLines, f.lines}, {kCircles, f.circles}, {kTexts, f.texts}});
        }
        case 19: {
            const Figures f = Contours();
            // The circles field holds the arcs here, hence the different label.
            return View(CIsoLineList::No, {{kLines, f.lines}, {kArcs, f.circles}});
        }
        case 20: {
            const Figures f = Surveys();
            return View(CSurveyPtList::No, {{kPoints, f.points}, {kLines, f.lines}, {kCircles, f.circles}, {kTexts, f.texts}});
        }
        case 21: {
            const Figures f = Sections();
            return View(CCrossList::No, {{kLines, f.lines}, {kTexts, f.texts}});
        }
        case 22: {
            const Figures f = Frames();
            return View(CSheetFrameList::No, {{kLines, f.lines}, {kTexts, f.texts}});
        }
        case 23: {
            const Figures f = Bars();
            return View(CRebarList::No, {{kPoints, f.points}, {kLines, f.lines}, {kCircles, f.circles}});
        }
        case 24: {
            // The points and texts shown here are the ones Total leaves out.
            const Figures f = BarDimensions();
            return View(CRebarDimList::No, {{kPoints, f.points}, {kLines, f.lines}, {kCircles, f.circles}, {kTexts, f.texts}});
        }
        case 25: {
            const Figures f = BarMarks();
            return View(CRebarMarkList::No, {{kLines, f.lines}, {kCircles, f.circles}, {kTexts, f.texts}});
        }
        case 26: return View(CClosoidList::No, {{kLines, Clothoids().lines}});
        // Also reached with -1, which a combo box reports when nothing is selected; the view then
        // has no rows filled.
        default: return DataCountView{};
    }
}

BEGIN_MESSAGE_MAP(CDataCountDlg, CDialog)
ON_CONTROL(CBN_SELCHANGE, CDataCountDlg::kChoiceList, OnSelectChoice)
END_MESSAGE_MAP()

namespace {

void ShowPair(CDialog& dialog, int labelId, int valueId, const DataCountPair& pair) {
    // Both fields are cleared, since otherwise the label and number of the previous choice would
    // stay visible in a row the new one does not use.
    if (pair.label == nullptr) {
        dialog.SetDlgItemText(labelId, "");
        dialog.SetDlgItemText(valueId, "");
        return;
    }
    dialog.SetDlgItemText(labelId, pair.label);
    // The control takes a 32-bit number, so a sum beyond that range is shown as the nearest limit:
    // 3000000000 appears as 2147483647 instead of wrapping to a negative value.
    const int64_t shown = std::clamp<int64_t>(pair.value, INT_MIN, INT_MAX);
    // The value travels as UINT, and TRUE makes the control read it as signed again.
    dialog.SetDlgItemInt(valueId, static_cast<UINT>(static_cast<int>(shown)), TRUE);
}

}  // namespace

BOOL CDataCountDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The cast gives null both for a missing control and for one of another class. The list is
    // then left alone, and the total is still shown.
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kChoiceList))) {
        list->ResetContent();
        // The names have to keep this order in the control, because the selected position is used
        // directly as the index for CountDrawingData. A combo box with the sort style would break
        // that link.
        for (const char* name : kDataCountChoiceNames) list->AddString(name);
        list->SetCurSel(0);
    }
    selected_ = 0;
    // Setting the selection from code sends no CBN_SELCHANGE, so the first count has to be started
    // here.
    CountAllData(0);
    return TRUE;
}

void CDataCountDlg::OnSelectChoice() {
    // Without the combo box selected_ keeps its last value and that choice is counted again.
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kChoiceList))) selected_ = list->GetCurSel();
    CountAllData(selected_);
}

int CDataCountDlg::CountAllData(int index) {
    const DataCountView view = CountDrawingData(index);
    ShowPair(*this, kBlockLabel, kBlockValue, view.block);
    // All six rows are written each time, including the empty ones, which is what clears the
    // remains of a longer view: going from blocks with six rows to polylines with one blanks the
    // other five.
    for (int i = 0; i < 6; ++i) ShowPair(*this, kRowLabels[i], kRowValues[i], view.rows[i]);
    return 1;
}
