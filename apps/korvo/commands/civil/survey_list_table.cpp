// 1009 "一覧表作成": points of one survey record picked one by one (shown
// in the selection colour until the table is built), then a table of
// them built at an empty click, dragged with the cursor and placed at the
// snapped click as single texts and lines, one undo step.
#include "civil/survey_list_table.h"

#include <algorithm>
#include <cstring>

#include "PenSpec/PenSpec.h"
#include "civil/survey_point_command.h"
#include "civil/survey_point_state.h"
#include "geomkit/texts.h"
#include "PeerLink/PeerLink.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/work_block.h"

namespace survey_list_table {

namespace {

int Length(const std::string& text) { return str_length(reinterpret_cast<const unsigned char*>(text.c_str())); }

std::string Number(double value, int decimals) {
    char text[50] = {};
    set_sform(decimals, text, value);
    return text;
}

}  // namespace

// The buffer is one byte longer than the field and zeroed, so a name that fills the field still
// ends.
Row RowOf(const PT_SRV& point, int decimals) {
    char name[sizeof point.name + 1] = {};
    std::memcpy(name, point.name, sizeof point.name);
    return Row{name, Number(point.position.x, decimals), Number(point.position.y, decimals),
               Number(point.elevation, decimals)};
}

// Works upright, with y growing upwards and `origin` at the top left of the first heading. Each
// column is its longest value plus one character wide. Values of 3, 8, 8 and 5 characters start
// the columns at 0, 4w, 13w and 22w and make the frame 28w wide. Without rows the headings and
// frame are still made.
Table Build(const std::vector<Row>& rows, const DPT& origin, double w, double h, const H_FIG& pen, int font) {
    // The columns follow their values only; the headings may reach over.
    int widths[4] = {0, 0, 0, 0};
    for (const Row& row : rows) {
        for (int c = 0; c < 4; ++c) widths[c] = std::max(widths[c], Length(row[c]));
    }
    const double column[4] = {0, (widths[0] + 1) * w, (widths[0] + widths[1] + 2) * w,
                              (widths[0] + widths[1] + widths[2] + 3) * w};
    Table table;
    // The corners run top left, top right, bottom right, bottom left, with y at the top edge. The
    // angle stays 0 from the initialisation, since the table is laid out level.
    const auto text = [&](const std::string& s, double x, double y) {
        S_WORD t{};
        t.header.group = pen.group;
        t.header.layer = pen.layer;
        t.header.colour = pen.colour;
        t.header.font = static_cast<int16_t>(font);
        const double length = Length(s) * w;
        t.c1 = DPT{x, y};
        t.c2 = DPT{x + length, y};
        t.c3 = DPT{x + length, y - h};
        t.c4 = DPT{x, y - h};
        t.height = h;
        t.width = w;
        std::snprintf(t.text, sizeof t.text, "%s", s.c_str());
        table.texts.push_back(t);
    };
    const Row heading{"測点", "Ｘ", "Ｙ", "標高"};
    for (int c = 0; c < 4; ++c) text(heading[c], origin.x + column[c], origin.y);
    // Rows are 1.5h apart, counted from the heading. With h = 2 and the origin at y = 100, the row
    // tops are at 97, 94 and so on.
    for (size_t i = 0; i < rows.size(); ++i) {
        const double y = origin.y - static_cast<double>(i + 1) * 1.5 * h;
        for (int c = 0; c < 4; ++c) text(rows[i][c], origin.x + column[c], y);
    }

    // The frame starts half a character left of the texts and a quarter of h above them, which
    // centres a text of height h in its 1.5h row. With h = 2, y = 100 and two rows, the top is
    // 100.5, the height 9 and the bottom 91.5.
    const double left = origin.x - 0.5 * w, top = origin.y + 0.25 * h;
    const double width = (widths[0] + widths[1] + widths[2] + widths[3] + 4) * w;
    const double height = 1.5 * h * static_cast<double>(rows.size() + 1);
    const auto line = [&](double x1, double y1, double x2, double y2) {
        LINE l{pen, x1, y1, x2, y2, std::hypot(x2 - x1, y2 - y1), 0};
        l.angle = std::atan2(y2 - y1, x2 - x1);
        table.lines.push_back(l);
    };
    line(left, top, left + width, top);
    line(left + width, top, left + width, top - height);
    line(left + width, top - height, left, top - height);
    line(left, top - height, left, top);
    // One rule goes under the heading and one between neighbouring rows; the bottom edge is
    // already drawn by the frame. In all, n points give n + 7 lines and 4(n + 1) texts, so 10
    // points give 17 and 44. A change of layout changes how many points fit in the work buffer.
    for (size_t k = 1; k <= rows.size(); ++k) {
        const double y = top - 1.5 * h * static_cast<double>(k);
        line(left, y, left + width, y);
    }
    for (int c = 1; c < 4; ++c) line(left + column[c], top, left + column[c], top - height);
    return table;
}

}  // namespace survey_list_table

using namespace survey_module;

namespace {

// The feedback tag of the points picked for the table.
constexpr int kPickedPoints = 3;

}  // namespace

// Returns 0 when no valid point is under the cursor, and 1 when the click was used, even if
// refused. A point of the same record picked twice is accepted but listed once. The first pick
// fixes the record for the rest.
int CSurveyPointCommand::PickListPoint() {
    SurveyState& g = Now();
    if (!ValidPoint(g.rec, g.point)) return 0;
    const int rec = g.rec, point = g.point;
    const bool known = std::find(g.picks.begin(), g.picks.end(), point) != g.picks.end();
    // A table lists the points of one record, and no more than one page
    // of the work buffer holds.
    if (!g.picks.empty() && (rec != g.pick_rec || (!known && g.picks.size() >= survey_list_table::kMostPoints))) {
        command_shared::RefuseBeep();
        return 1;
    }
    UnmarkHover();
    if (g.picks.empty()) g.pick_rec = rec;
    if (!known) {
        g.picks.push_back(point);
        const long colour = static_cast<long>(CZemInfo::b_mode.selection_colour);
        // The painters are kept beyond this call, so they capture the indexes and colour by value.
        Feedback().Figure([rec, point, colour](CDraw& draw) { PaintItem(draw, rec, point, colour, true); },
                          [rec, point](CDraw& draw) { PaintItem(draw, rec, point, -1, true); }, CFeedback::kKept,
                          kPickedPoints);
    }
    g.rec = -1;
    return 1;
}

// The picks are dropped after the table has been held. If the text size, the conversion or the
// buffer fails, they stay picked and the step does not change.
int CSurveyPointCommand::BuildListTable(int x, int y) {
    SurveyState& g = Now();
    if (g.picks.empty() || !ValidRecord(g.pick_rec)) return 0;
    double w = 0, h = 0;
    if (!TextSize(&w, &h)) return 1;
    const SURVEY& s = CSurveyPtList::data[g.pick_rec];
    std::vector<survey_list_table::Row> rows;
    for (int i : g.picks) {
        // The record is looked up afresh here, so an index beyond its present point count is
        // skipped rather than read.
        if (i >= 0 && i < s.head.point_count) rows.push_back(survey_list_table::RowOf(s.points[i], CPeerLink::prt_pos));
    }
    // The table hangs from the click itself, not from a snap point.
    const H_FIG pen = CPenSpec::hfig;
    const DPT anchor = command_shared::ToBase(x, y, pen.group);
    // Build expects level coordinates, so the anchor is made upright first and the finished lines
    // and texts are converted back below, before they are held.
    survey_list_table::Table table =
        survey_list_table::Build(rows, Upright(anchor, pen.group), w, h, pen, g.text.font);
    bool stored = true;
    for (LINE& l : table.lines) l = Upright(l);
    for (S_WORD& t : table.texts) stored = stored && StoreUpright(&t);
    if (!stored || !HoldFigures(table.lines, table.texts)) {
        command_shared::RefuseBeep();
        return 1;
    }
    Feedback().TakeFigureOff(kPickedPoints);
    g.picks.clear();
    // These copies stay at the anchor position while the table is dragged. Placing it commits from
    // them with one displacement, so the moves of the drag do not add up.
    g.held_lines = table.lines;
    g.held_texts = table.texts;
    // The anchor is the point the displacement is measured from in PlaceListTable, and state 1 is
    // what lets dragging and placing run.
    CZemInfo::ms.pt[0] = anchor;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    g.step = kStepThird;
    return 1;
}

int CSurveyPointCommand::DragListTable(int x, int y) {
    if (CZemInfo::ms.state != 1) return 0;
    // The last move's image comes off through the feedback set, so that
    // the drag's step only draws the new one.
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 1;
    DPT cursor{static_cast<double>(x), static_cast<double>(y)};
    DragWrkList(&cursor);
    Feedback().DragImage();
    return 1;
}

// The displacement is the snapped click less the anchor: an anchor at (100, 50) and a click at
// (130, 45) move the table by (30, -5).
int CSurveyPointCommand::PlaceListTable(int x, int y) {
    SurveyState& g = Now();
    if (CZemInfo::ms.state != 1) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    const DPT at = command_shared::ClickPoint(*this, x, y);
    const DPT by{at.x - CZemInfo::ms.pt[0].x, at.y - CZemInfo::ms.pt[0].y};
    // A failed commit beeps, and the held table is dropped all the same. Either way the command
    // returns to its second step with no picks, ready for a new list.
    if (!CommitFigures(g.held_lines, g.held_texts, by)) command_shared::RefuseBeep();
    g.held_lines.clear();
    g.held_texts.clear();
    g.step = kStepSecond;
    g.rec = -1;
    g.pick_rec = -1;
    g.picks.clear();
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}
