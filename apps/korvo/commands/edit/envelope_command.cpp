// The envelope command (212).
#include "edit/envelope_command.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "draw/draw.h"
#include "edit/corner_figures.h"
#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "navigate/navigate.h"
#include "shared/painted_area.h"
#include "shared/undo_step.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/window_band.h"
#include "shared/selection_window.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"
#include "math/pi.h"

using namespace command_shared;
using namespace corner_figures;

namespace {

constexpr int kLineKind = 1;
// A line's kind code in the selection conditions.
constexpr int kLineCode = 82;
// Points closer than this are one point on the screen.
constexpr double kSamePoint = 0.001;
// Slopes whose arctangents differ by no more than this are parallel.
constexpr double kParallel = 0.001;
// A run of trims ends long before this; it only guards against a pass that
// would go on changing lines by rounding alone.
constexpr int kMostTrimPasses = 10000;

struct EnvelopeState {
    // What the module waits for between events.
    enum Steps : int {
        kStepCorner1 = 1,  // the window's first corner
        kStepCorner2 = 2,  // its second corner, which runs the command
    };
    int step = kStepCorner1;
    DPT anchor{};  // the first corner, base point of the pen's group (unturned)
};
EnvelopeState g_state;

// The window of the run, window pixels.
DPT g_w1{}, g_w2{};

bool Editable(const H_FIG& header) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || t->layer == nullptr) return false;
    const int group = header.group, layer = header.layer;
    if (group < 0 || group >= t->head.groups || layer < 0 || layer >= t->head.layers) return false;
    return (t->group[group].flags & kGroupStateMask) == kStateEditable && t->layer[layer].state == kStateEditable;
}
bool Plain(const LINE& l) { return l.header.flag == 0; }
bool Solid(const LINE& l) { return Plain(l) && l.header.line_kind == 0; }

bool InWindow(const DPT& p) {
    PTDT at{};
    at.x = p.x;
    at.y = p.y;
    return IsRectPoint(&g_w1, &g_w2, &at) != 0;
}
bool TouchesWindow(const LINE& l) { return IsRectLine(&g_w1, &g_w2, &l) != 0; }
bool InsideWindow(const LINE& l) { return IsInsideLine(&g_w1, &g_w2, &l) != 0; }

// The one common point of two segments (a crossing, or an end of one on
// the other).
bool Crossing(const LINE& a, const LINE& b, DPT* at) {
    DPT out[4];
    if (PtCrsLineLine(&a, &b, out) != 1) return false;
    *at = out[0];
    return true;
}
// Any common point of two segments.
bool CommonPoint(const LINE& a, const LINE& b, DPT* at) {
    DPT out[4];
    if (PtCrsLineLine(&a, &b, out) == 0) return false;
    *at = out[0];
    return true;
}

// |arctangent of the slope|, π/2 for an upright line.
double SlopeAngle(const LINE& l) {
    const double dx = l.x1 - l.x2;
    if (dx == 0.0) return korvo_math::kPi / 2;
    return std::fabs(std::atan((l.y1 - l.y2) / dx));
}

LINE Between(const LINE& header_of, const DPT& a, const DPT& b) {
    LINE l = header_of;
    SetStart(&l, a);
    SetEnd(&l, b);
    return l;
}

// Which lines of the drawing the run took away and which it made, so that
// the run is one undo step of exactly its changes.
struct RunLog {
    std::vector<LINE> taken;  // lines that were there before the run, base form
    std::vector<LINE> made;   // lines the run made and left, base form with their ids
    void Gone(const LINE& base) {
        for (auto it = made.begin(); it != made.end(); ++it) {
            if (it->header.id == base.header.id) {
                made.erase(it);
                return;
            }
        }
        taken.push_back(base);
    }
};
RunLog g_log;

}  // namespace

// The lines a pass takes out of the drawing and the ones it puts in, both
// as shown.
struct CEnvelopeCommand::Pass {
    std::vector<LINE> gone;
    std::vector<LINE> made;
    // Room for one more line that goes and `more` that come.
    bool Room(size_t more) const {
        return gone.size() < static_cast<size_t>(kPassLines) && made.size() + more <= static_cast<size_t>(kPassLines);
    }
};

bool CEnvelopeCommand::WindowOpen() { return g_state.step == EnvelopeState::kStepCorner2 && CZemInfo::ms.state == 1; }

// ---- The contract ----

int CEnvelopeCommand::Start(int id) {
    if (CWorkList::data.mode == id) return 0;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    g_state = EnvelopeState{};
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::buf_navi = MSG_NAVI{};
    return 1;
}

int CEnvelopeCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (WindowOpen()) {
                selection_window::Follow(*this, g_state.anchor, x, y);
            } else {
                HoverGuide(x, y);
            }
            return 1;
        case WM_LBUTTONDOWN:
            if (g_state.step == EnvelopeState::kStepCorner1) {
                g_state.anchor = selection_window::Anchor(x, y);
                g_state.step = EnvelopeState::kStepCorner2;
            } else {
                Run(x, y);
            }
            return 1;
        case WM_RBUTTONDOWN: Cancel(); return 1;
        default: return 0;
    }
}

int CEnvelopeCommand::OnPopup(unsigned id) {
    if (id == 560) return Cancel();
    return CommonPopupItem(id, 561, false, StartInterruptCommand);
}

int CEnvelopeCommand::Cancel() {
    if (!WindowOpen()) return 0;
    window_band::TakeOff();
    g_state.step = EnvelopeState::kStepCorner1;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CEnvelopeCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    std::strncpy(text, "範囲指定を行ってください。", 199);
    text[199] = '\0';
    return 1;
}

// ---- The lines a pass looks at ----

std::vector<LINE> CEnvelopeCommand::ShownLines(const std::function<bool(const LINE&)>& keep) {
    std::vector<LINE> out;
    TopDisplayList();
    const int32_t count = CDisplayList::data.count[kLineKind];
    int j = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (j == 100) j = CDisplayList::NextLine();
        const LINE l = CDisplayList::data.line[j++];
        if (keep(l)) out.push_back(l);
    }
    return out;
}

// As the work buffer's take from the display list would: on an active
// group and an editable layer, passing the selection conditions, touching
// the window (or wholly inside it).
std::vector<LINE> CEnvelopeCommand::TakenLines(bool wholly_inside) {
    return ShownLines([&](const LINE& l) {
        if (!Editable(l.header) || EnabledAttribute(kLineCode, &l.header) == 0) return false;
        return wholly_inside ? InsideWindow(l) : TouchesWindow(l);
    });
}

// Plain lines of an active group and an editable layer that touch the
// window (solid ones only with `solid`).
std::vector<LINE> CEnvelopeCommand::PartnerLines(bool solid) {
    return ShownLines(
        [&](const LINE& l) { return (solid ? Solid(l) : Plain(l)) && Editable(l.header) && TouchesWindow(l); });
}

// ---- The run ----

void CEnvelopeCommand::Run(int x, int y) {
    // The window ends where the user clicked, from the first corner as the
    // view now shows it.
    selection_window::Follow(*this, g_state.anchor, x, y);
    g_w1 = CZemInfo::ms.pt[0];
    g_w2 = DPT{static_cast<double>(x), static_cast<double>(y)};
    Cancel();
    g_log = RunLog{};

    CloseCorners();
    for (int pass = 0; pass < kMostTrimPasses && TrimOvershoots(); ++pass) {
    }
    MergeBox();
    FinalCut();

    if (!g_log.taken.empty() || !g_log.made.empty()) {
        CUndoStep step;
        for (const LINE& l : g_log.taken) step.Add(CUndoStep::kReplaces, CUndoStep::kLineFigure, &l);
        for (const LINE& l : g_log.made) step.Add(CUndoStep::kMakes, CUndoStep::kLineFigure, &l);
        step.Commit();
    }
    g_log = RunLog{};
    ClearBuffer();
}

bool CEnvelopeCommand::CloseCorners() {
    const std::vector<LINE> buffer = TakenLines(false);
    const std::vector<LINE> partners = PartnerLines(false);
    std::vector<LINE> free_lines;
    int free_count = 0;
    for (const LINE& l : buffer) {
        if (!Plain(l) || InWindow(StartOf(l)) == InWindow(EndOf(l))) continue;
        bool crossed = false;
        for (const LINE& p : partners) {
            DPT at{};
            if (p.header.id != l.header.id && Crossing(l, p, &at) && InWindow(at)) {
                crossed = true;
                break;
            }
        }
        if (crossed) continue;
        if (++free_count <= 2) free_lines.push_back(l);
    }
    if (free_count != 1 && free_count != 2) return false;

    DPT target{};
    if (free_count == 2) {
        if (!CarryingCrossing(free_lines[0], free_lines[1], &target)) return false;
    } else {
        bool found = false;
        for (const LINE& other : buffer) {
            if (other.header.id == free_lines[0].header.id) continue;
            DPT out[4];
            if (PtCrsLineLine(&free_lines[0], &other, out) == 1) continue;
            DPT at{};
            if (!CarryingCrossing(free_lines[0], other, &at) || !InWindow(at)) continue;
            target = at;
            found = true;
            break;
        }
        if (!found) return false;
    }
    if (!InWindow(target)) return false;

    Pass pass;
    for (const LINE& l : free_lines) {
        LINE moved = l;
        if (InWindow(StartOf(l))) {
            SetStart(&moved, target);
        } else {
            SetEnd(&moved, target);
        }
        pass.gone.push_back(l);
        pass.made.push_back(moved);
    }
    return Commit(pass);
}

bool CEnvelopeCommand::TrimOvershoots() {
    const std::vector<LINE> buffer = TakenLines(false);
    const std::vector<LINE> partners = PartnerLines(true);
    Pass pass;
    for (const LINE& l : buffer) {
        if (!Solid(l) || InsideWindow(l)) continue;
        const bool start_in = InWindow(StartOf(l)), end_in = InWindow(EndOf(l));
        if (start_in == end_in) continue;
        // The end outside first, the end inside second.
        LINE d = start_in ? Between(l, EndOf(l), StartOf(l)) : l;
        const DPT inner = EndOf(d);
        bool found = false;
        DPT nearest{};
        int crossings = 0;
        for (const LINE& p : partners) {
            if (p.header.id == l.header.id) continue;
            DPT at{};
            if (!Crossing(d, p, &at) || !InWindow(at)) continue;
            if (Distance(at, StartOf(d)) <= kSamePoint || Distance(at, EndOf(d)) <= kSamePoint ||
                Distance(at, StartOf(p)) <= kSamePoint || Distance(at, EndOf(p)) <= kSamePoint) {
                continue;
            }
            if (++crossings > kLineCrossings) break;
            if (!found || Distance(at, inner) < Distance(nearest, inner)) nearest = at;
            found = true;
        }
        if (!found) continue;
        if (!pass.Room(1)) break;
        SetEnd(&d, nearest);
        pass.gone.push_back(l);
        pass.made.push_back(d);
    }
    if (pass.gone.empty()) return false;
    return Commit(pass);
}

bool CEnvelopeCommand::MergeBox() {
    LINE sides[4] = {};
    if (GetDspFigure2(&g_w1, &g_w2) != 1 || CWorkList::data.pos.count[kLineKind] == 0 ||
        GetClosed4Line(sides) != 1) {
        ClearBuffer();
        return false;
    }
    ClearBuffer();
    DPT lo{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    DPT hi{-lo.x, -lo.y};
    for (LINE& s : sides) {
        s = ToWindow(s);
        for (const DPT& p : {StartOf(s), EndOf(s)}) {
            lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
            hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
        }
    }
    auto within = [&](const DPT& p) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; };
    const std::vector<LINE> lines = ShownLines([&](const LINE& l) {
        for (const LINE& s : sides) {
            if (s.header.id == l.header.id) return false;
        }
        return Solid(l) && Editable(l.header) && IsRectLine(&lo, &hi, &l) != 0;
    });

    Pass pass;
    for (const LINE& l : lines) {
        int met = 0;
        DPT at[4];
        for (const LINE& s : sides) {
            DPT p{};
            if (CommonPoint(s, l, &p) && std::fabs(SlopeAngle(s) - SlopeAngle(l)) > kParallel) at[met++] = p;
        }
        if (met == 0 && IsInsideLine(&lo, &hi, &l) == 0) continue;
        std::vector<LINE> made;
        if (met == 1) {
            DPT kept = StartOf(l);
            if (within(StartOf(l))) kept = EndOf(l);
            if (within(EndOf(l))) kept = StartOf(l);
            made.push_back(Between(l, kept, at[0]));
        } else if (met == 2) {
            const DPT a = StartOf(l), b = EndOf(l);
            const bool first_nearer_a = Distance(at[0], a) <= Distance(at[1], a);
            const DPT near_a = first_nearer_a ? at[0] : at[1];
            const DPT near_b = first_nearer_a ? at[1] : at[0];
            made.push_back(Between(l, a, near_a));
            made.push_back(Between(l, near_b, b));
        }
        made.erase(std::remove_if(made.begin(), made.end(),
                                  [](const LINE& m) { return Distance(StartOf(m), EndOf(m)) <= kSamePoint; }),
                   made.end());
        if (!pass.Room(made.size())) break;
        pass.gone.push_back(l);
        pass.made.insert(pass.made.end(), made.begin(), made.end());
    }
    if (pass.made.empty()) return false;
    return Commit(pass);
}

void CEnvelopeCommand::FinalCut() {
    LINE sides[4] = {};
    const bool box = GetDspFigure(&g_w1, &g_w2) == 1 && GetClosed4Line(sides) == 1;
    ClearBuffer();
    if (box) {
        CutBoxSides(sides);
    } else {
        CutBetweenCrossings();
    }
}

bool CEnvelopeCommand::CutBoxSides(const LINE base_sides[4]) {
    LINE sides[4];
    for (int k = 0; k < 4; ++k) sides[k] = ToWindow(base_sides[k]);
    auto is_side = [&](int32_t id) {
        for (const LINE& s : sides) {
            if (s.header.id == id) return true;
        }
        return false;
    };
    const std::vector<LINE> buffer = TakenLines(false);
    Pass pass;
    for (const LINE& s : sides) {
        if (!Solid(s)) continue;
        std::vector<DPT> contacts;
        for (const LINE& l : buffer) {
            if (!Solid(l) || is_side(l.header.id)) continue;
            DPT at{};
            if (!CommonPoint(s, l, &at)) continue;
            if (contacts.size() == static_cast<size_t>(kLineCrossings)) break;
            contacts.push_back(at);
        }
        if (contacts.size() < 2) continue;
        const DPT a = StartOf(s), b = EndOf(s);
        DPT near_a = contacts[0], near_b = contacts[0];
        for (const DPT& c : contacts) {
            if (Distance(c, a) < Distance(near_a, a)) near_a = c;
            if (Distance(c, b) < Distance(near_b, b)) near_b = c;
        }
        std::vector<LINE> made;
        if (Distance(a, near_a) > kSamePoint) made.push_back(Between(s, a, near_a));
        if (Distance(near_b, b) > kSamePoint) made.push_back(Between(s, near_b, b));
        if (made.empty()) continue;
        pass.gone.push_back(s);
        pass.made.insert(pass.made.end(), made.begin(), made.end());
    }
    if (pass.gone.empty()) return false;
    return Commit(pass);
}

bool CEnvelopeCommand::CutBetweenCrossings() {
    const std::vector<LINE> buffer = TakenLines(false);
    const std::vector<LINE> partners = PartnerLines(true);
    Pass pass;
    for (const LINE& l : buffer) {
        if (!Solid(l)) continue;
        const DPT a = StartOf(l), b = EndOf(l);
        std::vector<DPT> counting;
        int crossings = 0;
        for (const LINE& p : partners) {
            if (p.header.id == l.header.id) continue;
            DPT at{};
            if (!Crossing(l, p, &at) || !InWindow(at)) continue;
            if (++crossings > kLineCrossings) break;
            const bool at_own_end = Distance(at, a) <= kSamePoint || Distance(at, b) <= kSamePoint;
            const bool at_other_end = Distance(at, StartOf(p)) <= kSamePoint || Distance(at, EndOf(p)) <= kSamePoint;
            // Two lines meeting end to end are a corner, not a crossing.
            if (at_own_end && at_other_end) continue;
            counting.push_back(at);
        }
        if (counting.size() < 2) continue;
        if (pass.gone.size() == static_cast<size_t>(kCutLines)) break;
        DPT near_a = counting[0], near_b = counting[0];
        for (const DPT& c : counting) {
            if (Distance(c, a) < Distance(near_a, a)) near_a = c;
            if (Distance(c, b) < Distance(near_b, b)) near_b = c;
        }
        pass.gone.push_back(l);
        pass.made.push_back(Between(l, a, near_a));
        pass.made.push_back(Between(l, near_b, b));
    }
    if (pass.gone.empty()) return false;
    return Commit(pass);
}

// The pass's lines taken out of the drawing and its new ones put in with
// new ids, the screen following; no undo record of its own (the run records
// once). False when nothing was added.
bool CEnvelopeCommand::Commit(const Pass& pass) {
    WRK_LST& w = CWorkList::data;
    ClearBuffer();
    std::vector<LINE> gone;
    for (const LINE& l : pass.gone) gone.push_back(ToBase(l));
    std::copy(gone.begin(), gone.end(), w.line);
    w.pos.count[kLineKind] = static_cast<int32_t>(gone.size());
    RecordMemoryFile();
    RemoveDataFromList();
    for (const LINE& l : gone) {
        WipeLine(l);
        g_log.Gone(l);
    }
    std::fill(w.line, w.line + kWorkPageRecords, LINE{});
    for (size_t k = 0; k < pass.made.size(); ++k) {
        LINE base = ToBase(pass.made[k]);
        Renew(&base);
        w.line[kWorkHalfPage + k] = base;
    }
    w.pos.count[kLineKind] = static_cast<int32_t>(pass.made.size());
    RecordMemoryFile();
    const bool added = SaveDataToList() != 0;
    if (added) {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        for (size_t k = 0; k < pass.made.size(); ++k) {
            const LINE base = w.line[kWorkHalfPage + k];
            g_log.made.push_back(base);
            LINE shown = InCommittedColour(ToWindow(base));
            draw.Line(&shown);
        }
    }
    // The lines that went were painted over in the background's colour,
    // which cut the figures they crossed or met: their pixels are painted
    // afresh from the drawing as it is now.
    RECT area{};
    for (const LINE& l : pass.gone) painted_area::Join(&area, painted_area::Of(l));
    painted_area::Repaint(area);
    ClearBuffer();
    return added;
}

CFeedback& CEnvelopeCommand::Feedback() { return window_band::Shown(); }
