// The dimension change (508, 509): hover and pick, the dialog's decide,
// the placements and the commit.
#include "dimension/dim_change_command.h"

#include <cmath>
#include <cstring>
#include <string>

#include "dimension/dim_build_common.h"
#include "dimension/dim_change_build.h"
#include "draw/draw.h"
#include "gridset/gridset.h"
#include "measureset/measureset.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/guide_message.h"
#include "shared/undo_step.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace dim_change_command {

namespace {

constexpr int kFontBytes = 256;
constexpr int kBlockBytes = 75;
constexpr int kToleranceBytes = 41;

struct State {
    int step = kPicking;
    int mode = 0;
    int index = -1;
    // The record being rebuilt, and the picked one as it was stored: the
    // copy a cancel puts back once the list no longer holds it.
    MEASURE rebuilt{};
    MEASURE original{};
    bool taken = false;
    // The last drag's results in base coordinates, for the click.
    dim_change_build::LinearLines lines{};
    dim_change_build::PlacedText placed{};
    bool placed_valid = false;
};

State g_state;
Hooks g_hooks;
CFeedback g_shown;

}  // namespace

Hooks& DialogHooks() { return g_hooks; }
void ResetHooks() { g_hooks = Hooks{}; }
int Step() { return g_state.step; }
int Picked() { return g_state.index; }
const MEASURE& Rebuilt() { return g_state.rebuilt; }

}  // namespace dim_change_command

using namespace dim_change_command;
using namespace dim_change_build;

namespace {

// The work buffer emptied outside a module's own calls.
struct WorkBuffer : CWorkList {
    using CWorkList::ClearBuffer;
};

bool ValidIndex(int i) { return i >= 0 && i < CMeasureList::No && CMeasureList::data != nullptr; }
bool Linear(int kind) { return kind == kAligned || kind == kHorizontal || kind == kVertical; }
bool Curved(int kind) { return kind == kAngle || kind == kArc; }

MEASURE Shown(const MEASURE& base) {
    MEASURE shown = base;
    CZemInfo().BasToDspMeasure(&base, &shown);
    return shown;
}

// Dimension i marked (the one under the cursor, a band) or shown selected
// (the one picked, kept), as the list holds it at each draw.
void MarkStored(int i, bool selected) {
    if (!ValidIndex(i)) return;
    const auto draw_as = [i, selected](int mode) {
        return [i, selected, mode](CDraw& draw) {
            if (!ValidIndex(i)) return;
            const MEASURE shown = Shown(CMeasureList::data[i]);
            if (selected) {
                draw.SelectedMeasure(mode, &shown);
            } else {
                draw.MarkMeasure(mode, &shown);
            }
        };
    };
    g_shown.Figure(draw_as(1), draw_as(2), selected ? CFeedback::kKept : CFeedback::kBand);
}

// The index of the drawing's first font of that name; -1 when none.
int FontIndexOf(const char* name) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr || name[0] == '\0') return -1;
    for (int i = 0; i < t->head.fonts; ++i) {
        if (std::strncmp(t->font[i].name, name, sizeof t->font[i].name) == 0) return i;
    }
    return -1;
}

// The font name at `offset` of the payload, when the record holds it whole.
void TakeFont(const DDE_BUF& record, int offset, MEASURE* m) {
    if (record.length < 16 + offset + kFontBytes) return;
    char name[kFontBytes + 1] = {};
    std::memcpy(name, record.payload + offset, kFontBytes);
    const int font = FontIndexOf(name);
    if (font >= 0) m->texts[0].header.font = static_cast<int16_t>(font);
}

bool ZeroLine(const LINE& l) { return l.x1 == 0 && l.y1 == 0 && l.x2 == 0 && l.y2 == 0; }

// Base lines shown inverted.
void DrawRubber(const LINE* lines, int n) {
    for (int k = 0; k < n && k < 5; ++k) {
        if (ZeroLine(lines[k])) continue;
        g_shown.Line(ToWindow(lines[k]));
    }
    CZemInfo::f_dsp.repainted = 0;
}

// The drag's figures taken off the window, unless a repaint did it.
void EraseRubber() { g_shown.TakeOff(CFeedback::kBand); }

LINE Edge(const H_FIG& header, const DPT& a, const DPT& b) {
    LINE l = dim_build_common::Through(a, b);
    l.header = header;
    return l;
}

// The line under the text and the four edges of the text's box.
void DrawPlaced(const PlacedText& placed) {
    H_FIG header{};
    header.group = placed.box.header.group;
    header.colour = placed.box.header.colour;
    const TEXT& t = placed.box;
    const LINE lines[5] = {placed.under, Edge(header, t.c1, t.c2), Edge(header, t.c2, t.c3),
                           Edge(header, t.c3, t.c4), Edge(header, t.c4, t.c1)};
    DrawRubber(lines, 5);
}

void Reset() {
    State& s = g_state;
    s.step = kPicking;
    s.index = -1;
    s.taken = false;
    s.rebuilt = MEASURE{};
    s.original = MEASURE{};
    s.placed_valid = false;
    CZemInfo::ms.state = 0;
    WorkBuffer().ClearBuffer();
}

// The picked dimension back in the list from the module's copy.
void PutBack() {
    State& s = g_state;
    if (!s.taken) return;
    s.taken = false;
    CMeasureList list;
    MEASURE copy = s.original;
    if (list.MakeMeasure(&copy) == 1) list.Draw(CMeasureList::No - 1);
    CDisplayList().GetDataFromList();
}

}  // namespace

int CDimChangeCommand::Start(int id) {
    if (id != kAttributes && id != kValue) return 0;
    // Started again while a dimension is picked or being laid: the change
    // is given up first and the picked one goes back.
    if (g_state.step != kPicking || g_state.taken) Cancel();
    g_state = State{};
    g_state.mode = id;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    return 1;
}

CFeedback& CDimChangeCommand::Feedback() { return g_shown; }

int CDimChangeCommand::OnMouse(int message, unsigned, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    // Centres and points on figures are not snapped while a dimension is
    // pointed at.
    const B_SNAP saved = CZemInfo::b_snap;
    CZemInfo::b_snap.centre = 0;
    CZemInfo::b_snap.on_figure = 0;
    switch (message) {
        case WM_MOUSEMOVE:
            OnMouseMove(x, y);
            if (CZemInfo::ms.state != 1) GuideMessageAt(x, y);
            break;
        case WM_LBUTTONDOWN: OnLeftButton(x, y); break;
        default: Cancel(); break;
    }
    CZemInfo::b_snap = saved;
    return 1;
}

void CDimChangeCommand::OnMouseMove(int x, int y) {
    const State& s = g_state;
    const int kind = s.rebuilt.kind;
    if (s.step == kPicking) {
        Hover(x, y);
    } else if (s.step == kPlacing && s.mode == kValue && !Curved(kind)) {
        DragText(x, y);
    } else if (s.step == kPlacing && s.mode == kAttributes) {
        DragLinearLine(x, y);
    } else if (s.step == kPlacingText && s.mode == kAttributes) {
        DragText(x, y);
    }
}

void CDimChangeCommand::OnLeftButton(int x, int y) {
    const State& s = g_state;
    if (s.step == kPicking) {
        // A click where the cursor has not moved since the last pick has
        // had no move to find the dimension under it.
        if (!ValidIndex(s.index)) Hover(x, y);
        PickDimension();
    } else if (s.step == kPlacing && s.mode == kValue) {
        DragText(x, y);
        CommitPlacedText();
    } else if (s.step == kPlacing && s.mode == kAttributes) {
        FixLinearLine(x, y);
    } else if (s.step == kPlacingText && s.mode == kAttributes) {
        DragText(x, y);
        CommitPlacedText();
    }
}

void CDimChangeCommand::Hover(int x, int y) {
    State& s = g_state;
    g_shown.TakeOff(CFeedback::kBand);
    s.index = -1;
    const POINT at{x, y};
    CZemInfo zem;
    for (int i = 0; i < CMeasureList::No; ++i) {
        const MEASURE shown = Shown(CMeasureList::data[i]);
        if (zem.IsMeasure(at, &shown) == 1) {
            s.index = i;
            MarkStored(i, false);
            return;
        }
    }
}

void CDimChangeCommand::PickDimension() {
    State& s = g_state;
    if (!ValidIndex(s.index)) return;
    const MEASURE& stored = CMeasureList::data[s.index];
    double scale = 0;
    if (!TextGroupScale(stored, &scale)) {
        RefuseBeep();
        return;
    }
    g_shown.TakeOff(CFeedback::kBand);
    MarkStored(s.index, true);
    s.step = kDialogOpen;
    s.original = stored;
    s.rebuilt = stored;
    MEASURE shown = stored;
    MultiplyLengths(&shown, scale);
    const auto& open = s.mode == kAttributes ? g_hooks.open_attributes : g_hooks.open_value;
    if (open) open(shown);
}

int CDimChangeCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    DDE_BUF event;
    std::memcpy(&event, record, sizeof event);
    if (event.code == kEnd) return Release();
    if (event.code == kDecide) return Apply(event);
    return 0;
}

int CDimChangeCommand::Apply(const DDE_BUF& record) {
    State& s = g_state;
    if (s.step != kDialogOpen) return 0;
    MEASURE next = s.original;
    double scale = 0;
    // The list may have changed under the open dialog (an undo): only the
    // dimension that was picked is taken out.
    bool sound = ValidIndex(s.index) && std::memcmp(&CMeasureList::data[s.index], &s.original, sizeof next) == 0;
    sound = sound && TextGroupScale(next, &scale);
    if (sound && s.mode == kAttributes) {
        sound = record.length >= 16 + kBlockBytes;
        if (sound) {
            B_MEASURE block;
            std::memcpy(&block, record.payload, sizeof block);
            TakeBlock(block, &next);
            TakeFont(record, kBlockBytes + kToleranceBytes, &next);
            // Tolerance texts keep their strings, sizes and places.
            sound = DivideLengths(&next, scale) && Rebuild(&next, CZemInfo::msr_pos);
        }
    } else if (sound) {
        sound = record.length >= 16 + static_cast<int>(sizeof(MEASURE));
        if (sound) {
            // Only the sizes and the value are taken from the dialog's copy:
            // the rest of the record stays the module's own.
            MEASURE edited;
            std::memcpy(&edited, record.payload, sizeof edited);
            const double height = edited.text_height / scale, width = edited.text_width / scale;
            const TEXT& t = edited.texts[0];
            const size_t n = strnlen(t.text, sizeof t.text);
            sound = std::isfinite(height) && std::isfinite(width) && height > 0 && width > 0 && n < sizeof t.text;
            if (sound) {
                next.text_height = height;
                next.text_width = width;
                TakeFont(record, sizeof(MEASURE), &next);
                const std::string value(t.text, n);
                if (Curved(next.kind)) {
                    // Its value stays where it was: the box resized about
                    // its place.
                    DPT centre{};
                    sound = ResizeBox(&next.texts[0], height, width, value, &centre);
                } else {
                    TEXT& mine = next.texts[0];
                    mine.height = height;
                    mine.width = width;
                    std::memset(mine.text, 0, sizeof mine.text);
                    std::memcpy(mine.text, value.data(), value.size());
                    LINE& under = Linear(next.kind) ? next.lines[3] : next.lines[1];
                    under = LINE{};
                }
            }
        }
    }
    if (!sound) {
        RefuseBeep();
        g_shown.TakeOff();
        Reset();
        return 1;
    }

    g_shown.TakeOff();
    CMeasureList().Delete(s.index);
    GetDataFromList();
    s.taken = true;
    s.index = -1;
    s.rebuilt = next;
    if (s.mode == kAttributes) {
        if (Linear(next.kind) && next.ext_len_flag != 1) {
            s.step = kPlacing;
            CZemInfo::f_dsp.repainted = 1;
        } else {
            Commit();
        }
    } else if (Curved(next.kind)) {
        Commit();
    } else {
        MEASURE bare = Shown(next);
        bare.text_count = 0;
        {
            CClientDC dc(DrawingWindow());
            CDraw(&dc).Measure(&bare);
        }
        s.step = kPlacing;
        CZemInfo::ms.state = 1;
        CZemInfo::f_dsp.repainted = 1;
    }
    return 1;
}

void CDimChangeCommand::Commit() {
    State& s = g_state;
    CMeasureList list;
    MEASURE stored = s.rebuilt;
    if (list.MakeMeasure(&stored) != 1) {
        RefuseBeep();
        PutBack();
        Reset();
        return;
    }
    list.Draw(CMeasureList::No - 1);
    GetDataFromList();
    // One step: the picked dimension taken away, the rebuilt one added.
    s.taken = false;
    CUndoStep step;
    step.Add(CUndoStep::kReplaces, kObjMeasure, &s.original);
    step.Add(CUndoStep::kMakes, kObjMeasure, &CMeasureList::data[CMeasureList::No - 1]);
    step.Commit();
    Reset();
}

void CDimChangeCommand::DragLinearLine(int x, int y) {
    State& s = g_state;
    EraseRubber();
    const DPT cursor = ToBase(x, y, s.rebuilt.texts[0].header.group);
    s.lines = DragLinearLines(s.rebuilt, cursor);
    const LINE lines[3] = {s.lines.dimension, s.lines.ext1, s.lines.ext2};
    DrawRubber(lines, 3);
}

void CDimChangeCommand::FixLinearLine(int x, int y) {
    State& s = g_state;
    DragLinearLine(x, y);
    if (!FixLinearLines(s.lines, &s.rebuilt)) {
        RefuseBeep();
        return;
    }
    EraseRubber();
    // The fixed lines are shown as drawn while the text is laid.
    {
        CClientDC dc(DrawingWindow());
        MEASURE bare = Shown(s.rebuilt);
        bare.text_count = 0;
        CDraw(&dc).Measure(&bare);
    }
    s.step = kPlacingText;
    CZemInfo::f_dsp.repainted = 1;
}

void CDimChangeCommand::DragText(int x, int y) {
    State& s = g_state;
    EraseRubber();
    const MEASURE& m = s.rebuilt;
    TEXT box = m.texts[0];
    CStreetList grids;
    if (grids.GetWordPosition(POINT{x, y}, &box, &m.lines[0]) != 1) return;
    TEXT base = box;
    CZemInfo().DspToBasWord(&box, &base);
    const DPT cursor = ToBase(x, y, m.texts[0].header.group);
    if (m.kind == kLeader) {
        s.placed = LeaderText(base, m.lines[0], m.def_points[0], m.def_points[1], cursor);
    } else {
        s.placed = SlideText(base, m.lines[0], m.def_points[2], m.def_points[3], cursor);
    }
    s.placed_valid = true;
    DrawPlaced(s.placed);
}

void CDimChangeCommand::CommitPlacedText() {
    State& s = g_state;
    if (!s.placed_valid) return;
    EraseRubber();
    MEASURE& m = s.rebuilt;
    TEXT& t = m.texts[0];
    t.c1 = s.placed.box.c1;
    t.c2 = s.placed.box.c2;
    t.c3 = s.placed.box.c3;
    t.c4 = s.placed.box.c4;
    t.angle = s.placed.box.angle;
    LINE under = s.placed.under;
    under.header = m.lines[0].header;
    if (Linear(m.kind)) {
        m.lines[3] = under;
        m.def_points[4] = DPT{(t.c1.x + t.c3.x) / 2, (t.c1.y + t.c3.y) / 2};
    } else {
        m.lines[1] = under;
    }
    if (s.mode == kAttributes) {
        for (int k = 0; k < m.point_count && k < kMeasurePoints; ++k) m.points[k].header.line_kind = kPointDot;
    }
    Commit();
}

int CDimChangeCommand::Redraw(CDC* dc) {
    const State& s = g_state;
    if (dc == nullptr) return 1;
    // The picked dimension comes back selected through the feedback set;
    // the rebuilt one's fixed figures are drawn here.
    CDraw draw(dc);
    if ((s.step == kPlacing && s.mode == kValue) || s.step == kPlacingText) {
        MEASURE bare = Shown(s.rebuilt);
        bare.text_count = 0;
        draw.Measure(&bare);
    }
    return 1;
}

int CDimChangeCommand::GetGuide(char* text) {
    const State& s = g_state;
    const char* guide = "左クリックで寸法線を指定して下さい。";
    if (s.step == kDialogOpen) {
        guide = "パラメータを入力し「OK」ボタンを押してください。";
    } else if (s.step == kPlacing && s.mode == kValue) {
        guide = "マウスカーソルを移動し任意の位置で左クリックで文字を配置して下さい。";
    } else if (s.step == kPlacing) {
        guide = "マウスカーソルを移動し任意の位置で左クリックで寸法線を配置して下さい。";
    } else if (s.step == kPlacingText) {
        guide = "マウスカーソルを移動し任意の位置で左クリックで寸法文字を配置して下さい。";
    }
    std::strcpy(text, guide);
    return 1;
}

int CDimChangeCommand::Cancel() {
    State& s = g_state;
    if (g_hooks.hide) g_hooks.hide();
    g_shown.TakeOff();
    if (s.taken) {
        // What the placement showed of the rebuilt dimension goes with a
        // repaint; the picked one comes back as it was.
        InvalidateRect(DrawingWindow(), nullptr, TRUE);
        PutBack();
    }
    const int mode = s.mode;
    Reset();
    s.mode = mode;
    return 1;
}

int CDimChangeCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}
