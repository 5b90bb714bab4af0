// The linear dimension command's rubber bands of dimension lines and
// texts, the fixing of the lines with their arrowheads, and the commits of
// the records, each its own undo step.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "dimension/dim_build_common.h"
#include "dimension/dimension_command.h"
#include "dimension/dimension_command_state.h"
#include "draw/draw.h"
#include "measureset/measureset.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;
using namespace dimension_command;
using dimension_build::kMaxChainSegments;

namespace {

using korvo_math::kPi;

using dim_build_common::Blank;
using dim_build_common::TakePen;

bool Finite(const DPT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Lines in base coordinates shown on the drawing window as a band.
void ShowLines(const LINE* lines, int count) {
    for (int i = 0; i < count; ++i) {
        if (Blank(lines[i])) continue;
        Shown().Line(InColourFor(ToWindow(lines[i]), kInvert));
    }
}

// The work lines 5k+2..5k+4 (dimension and extension lines) of segments
// first..first+count-1 shown as a band.
void ShowWorkLines(int first, int count) {
    LINE lines[3 * kMaxChainSegments];
    int n = 0;
    for (int k = first; k < first + count && n + 3 <= 3 * kMaxChainSegments; ++k) {
        for (int j = 2; j <= 4; ++j) lines[n++] = WorkLine(5 * k + j);
    }
    ShowLines(lines, n);
}

// The record's points, lines and circles as committed figures.
void DrawFigures(const MEASURE& record) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    CZemInfo zem;
    for (int i = 0; i < record.point_count && i < kMeasurePoints; ++i) {
        PTDT shown;
        if (zem.BasToDspPoint(&record.points[i], &shown) == 1) {
            shown = InCommittedColour(shown);
            draw.Point(&shown);
        }
    }
    for (int i = 0; i < record.line_count && i < kMeasureLines; ++i) {
        if (Blank(record.lines[i])) continue;
        LINE shown = InCommittedColour(ToWindow(record.lines[i]));
        draw.Line(&shown);
    }
    for (int i = 0; i < record.circle_count && i < kMeasureCircles; ++i) {
        CIRL shown = InCommittedColour(ToWindow(record.circles[i]));
        draw.Circle(&shown);
    }
}

void DrawText(const TEXT& text) {
    S_WORD base{};
    // The text fills the front of the larger word record and the rest stays zero. This relies on
    // both records beginning with the same layout.
    std::memcpy(&base, &text, sizeof text);
    S_WORD shown;
    CZemInfo zem;
    if (zem.BasToDspWord(&base, &shown) != 1) return;
    shown = InCommittedColour(shown);
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    draw.Word(&shown);
}

// The first font of the drawing's table of that name; 0 when none is.
int16_t FontNumber(const char* name) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr) return 0;
    const int n = std::clamp<int>(t->head.fonts, 0, CZemInfo::TableCapacity(2));
    for (int i = 0; i < n; ++i) {
        if (std::strncmp(t->font[i].name, name, sizeof t->font[i].name) == 0) return static_cast<int16_t>(i);
    }
    return 0;
}

double Distance(const DPT& a, const DPT& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The texts of one dimension laid out at the window point `cursor`.
struct Texts {
    int count = 0;
    TEXT text[kMeasureTexts] = {};
    bool beyond = false;  // a single dimension's texts past its line's end
    LINE extension{};     // then the line under them
};

// The value measured along `value_line` in the group of the figure picked,
// the tolerance texts, all beside `dimension` on the cursor's side, in
// base coordinates, none upside down. False when a text does not fit its
// item or the layout gives no finite corners.
bool LayOut(const LINE& value_line, const LINE& dimension, bool single, int x, int y, Texts* out) {
    const State& s = S();
    const H_FIG pen = CDimensionCommand::DimPen();
    const B_MEASURE b = s.b;
    LINE shown = ToWindow(value_line);
    // The line goes to the window through its own group, is relabelled with the picked figure's
    // group, and comes back to base coordinates through that one. The same stretch of screen is
    // thus measured in the figure's units, even when the dimension is drawn in another group.
    shown.header.group = static_cast<int16_t>(s.pick_group);
    const LINE measured = ToBase(shown);
    std::string value;
    dimension_build::ToleranceTexts tolerance;
    if (!dimension_build::ValueText(std::hypot(measured.x2 - measured.x1, measured.y2 - measured.y1),
                                    CZemInfo::msr_pos, b.comma == 1, &value) ||
        !dimension_build::MakeToleranceTexts(s.tolerance, &tolerance)) {
        return false;
    }
    const int n = 1 + tolerance.count;
    S_WORD words[kMeasureTexts] = {};
    for (int t = 0; t < n; ++t) {
        const std::string& text = t == 0 ? value : tolerance.text[t - 1];
        std::memcpy(words[t].text, text.c_str(), text.size() + 1);
        // Only tolerance texts are halved: with a text height of 5 the value keeps 5 and the
        // tolerances get 2.5.
        const double half = t > 0 && tolerance.half_size ? 0.5 : 1.0;
        words[t].height = b.text_height * half;
        words[t].width = b.text_width * half;
        words[t].header.group = pen.group;
    }
    CMeasureList list;
    // This places the words beside the dimension line on the cursor's side. Their sizes are set
    // above because the placing works from them.
    if (list.GetTxtPosition(POINT{x, y}, n, words, &dimension) != 1) return false;
    const double rate = CZemInfo::xRate != nullptr ? CZemInfo::xRate[pen.group] : 1.0;
    const int16_t font = FontNumber(s.font);
    CZemInfo zem;
    Texts texts;
    texts.count = n;
    for (int t = 0; t < n; ++t) {
        TEXT placed{};
        // Everything ahead of the text, corners included, is copied as one block, which needs the
        // same order of fields in both records. The header that comes along is then replaced by a
        // fresh one with the pen's group, layer and colour.
        std::memcpy(&placed, &words[t], offsetof(TEXT, text));
        std::memcpy(placed.text, words[t].text, sizeof placed.text);
        placed.header = H_WRD{};
        placed.header.group = pen.group;
        placed.header.layer = pen.layer;
        placed.header.colour = pen.colour;
        placed.header.font = font;
        // The conversion below expects a display text, so height and width are first multiplied by
        // the group's rate, or left alone when there is no rate table.
        placed.height = placed.height * rate;
        placed.width = placed.width * rate;
        TEXT base{};
        if (zem.DspToBasWord(&placed, &base) != 1) return false;
        // A text that would read upside down is turned about its middle.
        if (base.c1.x > base.c2.x + 0.001) {
            // Each corner is mirrored through the middle of the diagonal, which is computed before
            // any corner moves. With c1 (10,0) and c3 (0,-4) the middle is (5,-2), so c1 becomes
            // (0,-4) and c3 becomes (10,0): the text covers the same place but reads the other
            // way.
            const DPT m{(base.c1.x + base.c3.x) / 2, (base.c1.y + base.c3.y) / 2};
            DPT* corners[4] = {&base.c1, &base.c2, &base.c3, &base.c4};
            for (DPT* c : corners) *c = DPT{2 * m.x - c->x, 2 * m.y - c->y};
            base.angle = base.angle + kPi;
        }
        texts.text[t] = base;
    }
    if (single) {
        const double first = Distance(texts.text[0].c1, texts.text[0].c2);
        double longer = 0;
        // Only the longest tolerance text counts. With a value 20 long and tolerances of 8 and 6,
        // half lengths of 10 and 4 give 14; without tolerances it is 10.
        for (int t = 1; t < n; ++t) longer = std::max(longer, Distance(texts.text[t].c1, texts.text[t].c2));
        DPT shift{};
        LINE extension{};
        const DPT cursor = ToBase(x, y, pen.group);
        if (dimension_build::TextBeyondLine(dimension, cursor, first / 2 + longer / 2, &shift, &extension)) {
            for (int t = 0; t < n; ++t) {
                // Value and tolerances move by the same shift, so their arrangement to each other
                // is kept.
                DPT* corners[4] = {&texts.text[t].c1, &texts.text[t].c2, &texts.text[t].c3, &texts.text[t].c4};
                for (DPT* c : corners) *c = DPT{c->x + shift.x, c->y + shift.y};
            }
            extension.header = pen;
            texts.beyond = true;
            texts.extension = extension;
        }
    }
    for (int t = 0; t < n; ++t) {
        const TEXT& w = texts.text[t];
        // One corner that is not a finite number rejects the whole layout, so no such coordinate
        // gets into a record.
        if (!Finite(w.c1) || !Finite(w.c2) || !Finite(w.c3) || !Finite(w.c4)) return false;
    }
    *out = texts;
    return true;
}

// The dimensions whose texts are placed: every segment of a chain, or the
// 並列 dimension being placed. Their value and dimension lines.
struct Placed {
    int first;
    int count;
};
// The overall dimension counts as a chain of one, because CommitSeries sets the segment count to 1
// before it is placed.
Placed PlacedDimensions(bool series) {
    return series ? Placed{0, Segments()} : Placed{S().cur_seg, 1};
}
LINE ValueLine(bool series, int k) { return WorkLine(5 * k + (series ? 1 : 2)); }

// Appends the record: drawn, and one undo step, when the list took it.
bool Store(MEASURE* record) {
    CMeasureList list;
    // When the list refuses the record nothing is drawn and no undo step is made. After success
    // the new record is the last one, at No - 1.
    if (list.MakeMeasure(record) != 1) return false;
    list.Draw(CMeasureList::No - 1);
    CUndoStep step;
    step.Add(CUndoStep::kMakes, kObjMeasure, &CMeasureList::data[CMeasureList::No - 1]);
    step.Commit();
    return true;
}

}  // namespace

void CDimensionCommand::DragLines(bool series) {
    State& s = S();
    if (CZemInfo::ms.state != 1) return;
    const Placed p = PlacedDimensions(series);
    if (p.count <= 0) return;
    // Only the band is taken off; the marks of the picked points stay until FixLines.
    Shown().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    const H_FIG pen = CDimensionCommand::DimPen();
    // The cursor's distance is taken from the first measuring line for every segment, so one
    // offset serves the whole row.
    const LINE first_measuring = WorkLine(1);
    dimension_build::Offset offset = dimension_build::CursorOffset(first_measuring, ToBase(x_, y_, pen.group));
    const auto placement = !series ? dimension_build::Placement::kParallel
                           : s.total ? dimension_build::Placement::kTotal
                                     : dimension_build::Placement::kChain;
    // For 並列 the number of the current segment enters the length, which is how the stacked
    // dimensions get their different distances.
    offset.length = dimension_build::PlacedLength(s.b, placement, s.cur_seg, offset.length);
    B_MEASURE params = s.b;
    // The total's extension lines start at the chain's dimension lines.
    if (s.total) params.dist1 = 0;
    LINE measured[kMaxChainSegments], measuring[kMaxChainSegments];
    for (int e = 0; e < p.count; ++e) {
        measured[e] = WorkLine(5 * (p.first + e));
        measuring[e] = WorkLine(5 * (p.first + e) + 1);
    }
    dimension_build::SegmentLines lines[kMaxChainSegments];
    dimension_build::ChainLines(params, s.dim_kind, !series, first_measuring, measured, measuring, p.count, offset,
                                lines);
    for (int e = 0; e < p.count; ++e) {
        LINE* work[3] = {&WorkLine(5 * (p.first + e) + 2), &WorkLine(5 * (p.first + e) + 3),
                         &WorkLine(5 * (p.first + e) + 4)};
        const LINE built[3] = {lines[e].dimension, lines[e].ext1, lines[e].ext2};
        // All three lines are rewritten on every move, blank ones included, so nothing of the
        // previous position stays behind. Blank lines get no pen header and are not shown.
        for (int j = 0; j < 3; ++j) {
            *work[j] = built[j];
            if (!Blank(built[j])) {
                work[j]->header = H_FIG{};
                TakePen(pen, &work[j]->header);
            }
        }
    }
    ShowWorkLines(p.first, p.count);
    SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SaveLine();
}

// Builds no lines itself: it freezes those DragLines last wrote, adds the arrowheads and collects
// them in the work records. They are drawn here but stored only with the texts, which is why
// Cancel repaints when the text phase is given up.
void CDimensionCommand::FixLines(bool series) {
    State& s = S();
    const Placed p = PlacedDimensions(series);
    const H_FIG pen = CDimensionCommand::DimPen();
    const B_MEASURE b = s.b;
    Shown().TakeOff(CFeedback::kBand);
    for (int e = 0; e < p.count; ++e) {
        const int k = p.first + e;
        // A chain needs a record for each segment, as they are stored together later. 並列 stores
        // each dimension before the next is placed, so record 0 serves them all.
        MEASURE& record = WorkRecords()[series ? e : 0];
        const LINE measured = WorkLine(5 * k);
        HideMark(StartOf(measured));
        HideMark(EndOf(measured));
        const dimension_build::SegmentLines lines{WorkLine(5 * k + 2), WorkLine(5 * k + 3), WorkLine(5 * k + 4)};
        // The heads are asked for from the dimension line's ends, then worked out by MakeArrow;
        // FixRecord needs the finished result.
        ARROW arrow = dim_build_common::HeadsRequest(b, StartOf(lines.dimension), EndOf(lines.dimension));
        CMeasureList().MakeArrow(&arrow);
        dimension_build::FixRecord(lines, StartOf(measured), EndOf(measured), arrow, pen, &record);
        DrawFigures(record);
    }
    s.step = kPlacingTexts;
    // The state leaves line placing as the text phase begins, so the next move drags texts and the
    // next click commits them.
    CZemInfo::ms.state = 0;
    s.text_phase = 1;
    CZemInfo::f_dsp.repainted = 1;
}

void CDimensionCommand::DragTexts(bool series) {
    Shown().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    const Placed p = PlacedDimensions(series);
    const bool single = series && p.count == 1;
    const H_FIG pen = CDimensionCommand::DimPen();
    int boxes = 0;
    bool extension_shown = false;
    LINE extension{};
    for (int e = 0; e < p.count; ++e) {
        const int k = p.first + e;
        Texts texts;
        // A dimension whose texts cannot be laid out shows no box, while the others still do. The
        // commits are stricter and refuse the click.
        if (!LayOut(ValueLine(series, k), WorkLine(5 * k + 2), single, x_, y_, &texts)) continue;
        // The box limit covers all dimensions together, so a long chain with tolerances may show
        // only its first boxes.
        for (int t = 0; t < texts.count && boxes < kMaxBoxes; ++t, ++boxes) {
            const TEXT& w = texts.text[t];
            const DPT corner[4] = {ToWindow(w.c1, pen.group), ToWindow(w.c2, pen.group), ToWindow(w.c3, pen.group),
                                   ToWindow(w.c4, pen.group)};
            Shown().Box(corner, pen.colour);
        }
        if (texts.beyond) {
            extension = texts.extension;
            extension_shown = true;
        }
    }
    // One line is enough, since the layout reports texts beyond the line only for a single
    // dimension.
    if (extension_shown) ShowLines(&extension, 1);
}

void CDimensionCommand::CommitSeries() {
    State& s = S();
    const int n = Segments();
    if (n <= 0) return;
    const bool single = n == 1;
    // Every text is made before anything is stored, so a text that cannot
    // be made leaves the drawing as it was.
    static Texts texts[kMaxChainSegments];
    for (int e = 0; e < n; ++e) {
        if (!LayOut(ValueLine(true, e), WorkLine(5 * e + 2), single, x_, y_, &texts[e])) {
            // The text phase stays on after the beep, so the user can click again at another
            // place.
            RefuseBeep();
            return;
        }
    }
    Shown().TakeOff(CFeedback::kBand);
    for (int e = 0; e < n; ++e) {
        MEASURE& record = WorkRecords()[e];
        record.lines[3] = record.lines[0];
        if (single && texts[e].beyond) record.lines[3] = texts[e].extension;
        record.text_count = 0;
        for (int t = 0; t < texts[e].count; ++t) {
            record.texts[t] = texts[e].text[t];
            DrawText(record.texts[t]);
            ++record.text_count;
        }
    }
    for (int e = 0; e < n; ++e) {
        MEASURE& record = WorkRecords()[e];
        dimension_build::CommitHead(s.b, WorkLine(5 * e + 2), single && s.total, &record);
        if (!Store(&record)) {
            RefuseBeep();
            // Storing stops at the first refusal; the dimensions stored before it remain, each
            // with its own undo step.
            break;
        }
    }
    s.step = kFirstPoint;
    s.text_phase = 0;
    if (s.series_mode == dimension_build::kSeriesTotal) {
        // The overall dimension follows at once, from the start of the
        // first dimension line to the end of the last.
        s.series_mode = dimension_build::kSeries;
        LastSeries() = 300;
        s.total = true;
        CZemInfo::ms.state = 1;
        CZemInfo::f_dsp.repainted = 1;
        const DPT a = StartOf(WorkLine(2)), z = EndOf(WorkLine(5 * n - 3));
        LINE total{};
        total.header.group = CDimensionCommand::DimPen().group;
        SetStart(&total, a);
        SetEnd(&total, z);
        total.length = Distance(a, z);
        total.angle = std::atan2(z.y - a.y, z.x - a.x);
        WorkLine(0) = total;
        WorkLine(1) = total;
        // With one segment the existing placing, fixing and text steps handle the overall
        // dimension unchanged, and its texts are laid out as those of a single dimension.
        SetSegments(1);
        SetZeroPointer(&CWorkList::data.pos);
        CWorkList::SaveLine();
        return;
    }
    LastSeries() = 200;
    s.total = false;
    ClearWorkPages();
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
}

// Stores the 並列 dimension being placed, then either prepares the next one or, after the last
// segment, clears the chain.
void CDimensionCommand::CommitParallel() {
    State& s = S();
    const int n = Segments();
    const int k = s.cur_seg;
    Texts texts;
    // The range test comes first, so no layout is tried for a segment the chain does not have. A
    // refusal keeps the text phase, and the user can click again.
    if (k >= n || !LayOut(ValueLine(false, k), WorkLine(5 * k + 2), false, x_, y_, &texts)) {
        RefuseBeep();
        return;
    }
    Shown().TakeOff(CFeedback::kBand);
    MEASURE& record = WorkRecords()[0];
    record.lines[3] = record.lines[0];
    record.text_count = 0;
    for (int t = 0; t < texts.count; ++t) {
        record.texts[t] = texts.text[t];
        DrawText(record.texts[t]);
        ++record.text_count;
    }
    dimension_build::CommitHead(s.b, WorkLine(5 * k + 2), false, &record);
    // A refused record only beeps here; the command still goes on to the next segment, whereas
    // CommitSeries stops storing.
    if (!Store(&record)) RefuseBeep();
    s.cur_seg = k + 1;
    s.step = kFirstPoint;
    // Line placing starts again at once for the next segment, without a new choice from the menu;
    // it is switched off just below when none is left.
    CZemInfo::ms.state = 1;
    s.text_phase = 0;
    CZemInfo::f_dsp.repainted = 1;
    if (s.cur_seg >= n) {
        CZemInfo::ms.state = 0;
        s.cur_seg = 0;
        ClearWorkPages();
        std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
        return;
    }
    // The next dimension runs from the chain's first point.
    const int c = s.cur_seg;
    LINE& next = WorkLine(5 * c);
    const DPT p0 = StartOf(WorkLine(0)), end = EndOf(next);
    SetStart(&next, p0);
    next.length = Distance(p0, end);
    // A line straight up or down is given its angle directly, as the quotient would divide by
    // zero.
    next.angle = p0.x == end.x ? kPi / 2 : std::atan((p0.y - end.y) / (p0.x - end.x));
    WorkLine(5 * c + 1) = next;
    SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SaveLine();
}
