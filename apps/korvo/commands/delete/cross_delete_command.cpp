// The cross delete (405).
#include "delete/cross_delete_command.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "delete/line_pieces.h"
#include "delete/stored_figures.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "PenSpec/PenSpec.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/guide_message.h"
#include "shared/painted_area.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kLineKind = 1;

struct CrossState {
    int step = CCrossDeleteCommand::kStepBase;
    // The window pixels the crossed figures the last cut gathered painted.
    RECT crossed_area{};
};
CrossState g_state;
// The rubber line from the base point to the cursor.
CFeedback g_rubber;

// A figure the cut may take: a plain figure of an active group on an
// editable layer.
bool Deletable(int owner, int group, int layer) {
    if (owner != 0) return false;
    const GROUP_REC* g = command_shared::GroupRecord(group);
    if (g == nullptr || (g->flags & 0x0F) != 1) return false;
    const _TABLE* t = CZemInfo::_tbl;
    return t != nullptr && t->layer != nullptr && layer >= 0 && layer < t->head.layers &&
           t->layer[layer].state == kStateEditable;
}

// The window box of each displayed kind, grown by `r` pixels.
struct Box {
    double x1, y1, x2, y2;
    bool Meets(const Box& o) const { return !(o.x2 < x1 || o.x1 > x2 || o.y2 < y1 || o.y1 > y2); }
};
Box Around(double x, double y, double r) { return Box{x - r, y - r, x + r, y + r}; }
Box BoxOf(const PTDT& p) { return Around(p.x, p.y, std::fabs(p.size) + 1); }
Box BoxOf(const LINE& l) {
    return Box{std::fmin(l.x1, l.x2) - 1, std::fmin(l.y1, l.y2) - 1, std::fmax(l.x1, l.x2) + 1,
               std::fmax(l.y1, l.y2) + 1};
}
Box BoxOf(const CIRL& c) { return Around(c.x, c.y, std::fabs(c.radius) + 1); }
Box BoxOf(const DAEN& e) { return Around(e.x, e.y, std::fmax(std::fabs(e.axis_x), std::fabs(e.axis_y)) + 1); }
Box BoxOf(const S_WORD& w) {
    const double xs[] = {w.c1.x, w.c2.x, w.c3.x, w.c4.x}, ys[] = {w.c1.y, w.c2.y, w.c3.y, w.c4.y};
    return Box{*std::min_element(xs, xs + 4) - 1, *std::min_element(ys, ys + 4) - 1, *std::max_element(xs, xs + 4) + 1,
               *std::max_element(ys, ys + 4) + 1};
}

int Owner(const H_FIG& h) { return h.flag; }
int Owner(const H_WRD& h) { return h.kind; }

// Whether the cut (base millimetres) meets the figure in base form.
bool Crosses(const LINE& cut, const PTDT& p) { return PtCrsLinePoint(&cut, &p) == 1; }
bool Crosses(const LINE& cut, const LINE& l) {
    DPT at[4];
    return PtCrsLineLine(&cut, &l, at) > 0;
}
bool Crosses(const LINE& cut, const CIRL& c) {
    DPT at[6];
    return PtCrsLineCircle(&cut, &c, at) > 0;
}
bool Crosses(const LINE& cut, const DAEN& e) {
    DPT at[2];
    return PtCrsLineEllipse(&cut, &e, at) > 0;
}
bool Crosses(const LINE& cut, const S_WORD& w) {
    DPT at[16];
    return PtCrsLineWord(&cut, &w, at) > 0;
}

PTDT Base(CZemInfo& z, const PTDT& r) {
    PTDT b = r;
    z.DspToBasPoint(&r, &b);
    return b;
}
LINE Base(CZemInfo& z, const LINE& r) {
    LINE b = r;
    z.DspToBasLine(&r, &b);
    return b;
}
CIRL Base(CZemInfo& z, const CIRL& r) {
    CIRL b = r;
    z.DspToBasCircle(&r, &b);
    return b;
}
DAEN Base(CZemInfo& z, const DAEN& r) {
    DAEN b = r;
    z.DspToBasEllipse(&r, &b);
    return b;
}
S_WORD Base(CZemInfo& z, const S_WORD& r) {
    S_WORD b = r;
    z.DspToBasWord(&r, &b);
    return b;
}

}  // namespace

int CCrossDeleteCommand::Step() { return g_state.step; }
CFeedback& CCrossDeleteCommand::Feedback() { return g_rubber; }

// ---- The contract ----

int CCrossDeleteCommand::Start(int id) {
    if (id != kCommand) return 0;
    // Chosen again while it runs: the step and the line stay.
    if (CWorkList::data.mode == id) return 1;
    ClearBuffer();
    g_state = CrossState{};
    CZemInfo::ms.state = 0;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    return 1;
}

int CCrossDeleteCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (CZemInfo::ms.state != 1) {
                GuideMessageAt(x, y);
            } else {
                Follow();
            }
            return 1;
        case WM_LBUTTONDOWN:
            if (g_state.step == kStepBase) {
                // The base point, not snapped, in the pen's group.
                const int group = CPenSpec::hfig.group;
                const DPT p = command_shared::ToBase(x, y, group);
                ClearBuffer();
                WRK_LST& w = CWorkList::data;
                LINE& cut = w.line[0];
                cut = LINE{};
                cut.header.group = static_cast<int16_t>(group);
                command_shared::SetStart(&cut, p);
                command_shared::SetEnd(&cut, p);
                w.pos.count[kLineKind] = 1;
                RecordMemoryFile();
                CZemInfo::ms.state = 1;
                CZemInfo::ms.pt[0] = DPT{static_cast<double>(x), static_cast<double>(y)};
                g_state.step = kStepEnd;
            } else {
                DeleteCrossed();
            }
            return 1;
        case WM_RBUTTONDOWN: Cancel(); return 1;
        default: return 0;
    }
}

int CCrossDeleteCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    std::strncpy(text,
                 CZemInfo::ms.state == 1 ? "線分と交差する図形及び文字を削除します。"
                                         : "左ボタンで基準点を指定してください。",
                 199);
    text[199] = '\0';
    return 1;
}

int CCrossDeleteCommand::Cancel() {
    TakeRubberOff();
    g_state.step = kStepBase;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    return 1;
}

int CCrossDeleteCommand::Release() {
    Cancel();
    command_shared::EndCommand(false);
    return 1;
}

// ---- Steps ----

void CCrossDeleteCommand::TakeRubberOff() { g_rubber.TakeOff(); }

void CCrossDeleteCommand::Follow() {
    TakeRubberOff();
    WRK_LST& w = CWorkList::data;
    LINE& cut = w.line[0];
    command_shared::SetEnd(&cut, command_shared::ToBase(cursor_x_, cursor_y_, cut.header.group));
    RecordMemoryFile();
    g_rubber.Line(command_shared::ToWindow(cut));
}

void CCrossDeleteCommand::DeleteCrossed() {
    // The line as the rubber band last showed it, not the click point.
    const LINE cut = CWorkList::data.line[0];
    TakeRubberOff();
    g_state.step = kStepBase;
    CZemInfo::ms.state = 0;
    if (CollectCrossed(cut) > 0) {
        line_pieces::RecordHeldRemoval();
        RemoveDataFromList();
        // The removal paints the crossed figures over in the background's
        // colour, which cuts the figures that stay where they crossed: the
        // pixels they had are painted afresh instead. The rubber line came
        // off inverted, which left its pixels as they were.
        painted_area::Repaint(g_state.crossed_area);
    }
    ClearBuffer();
}

long CCrossDeleteCommand::CollectCrossed(const LINE& cut) {
    ClearBuffer();
    WRK_LST& w = CWorkList::data;
    DSP_LST& d = CDisplayList::data;
    CZemInfo zem;
    const LINE shown_cut = command_shared::ToWindow(cut);
    const Box reach = BoxOf(shown_cut);
    long total = 0;
    bool failed = false;
    g_state.crossed_area = RECT{};
    // One kind: the displayed records walked in their windows of 100, the
    // stored records of the crossed ones gathered into block 1 page by page.
    const auto gather = [&](int kind, auto* shown, auto* page, auto next, auto save, auto eof) {
        using R = std::remove_reference_t<decltype(*page)>;
        std::vector<R> crossed;
        int j = 0, k = 0;
        for (int32_t i = 0, n = d.count[kind]; i < n; ++i) {
            if (j == kWorkHalfPage) j = next();
            const auto& r = shown[j++];
            if (!reach.Meets(BoxOf(r))) continue;
            if (!Deletable(Owner(r.header), r.header.group, r.header.layer)) continue;
            if (!Crosses(cut, Base(zem, r))) continue;
            crossed.push_back(r);
            painted_area::Join(&g_state.crossed_area, painted_area::Of(r));
        }
        if (!stored_figures::Take(&crossed)) failed = true;
        for (const R& base : crossed) {
            if (k == kWorkHalfPage) {
                if (save() != 0) failed = true;
                w.pos.count[kind] += kWorkHalfPage;
                w.pos.page[kind] += 1;
                k = 0;
            }
            page[k++] = base;
            ++total;
        }
        if (k > 0) {
            if (save() != 0) failed = true;
            w.pos.count[kind] += k;
        }
        if (eof() == CWorkList::kPagingFailed) failed = true;
    };
    TopDisplayList();
    gather(0, d.ptdt, w.ptdt, [this] { return CDisplayList::NextPoint(); }, [this] { return CWorkList::SavePoint(); },
           [this] { return CWorkList::EofPoint(); });
    gather(1, d.line, w.line, [this] { return CDisplayList::NextLine(); }, [this] { return CWorkList::SaveLine(); },
           [this] { return CWorkList::EofLine(); });
    gather(2, d.cirl, w.cirl, [this] { return CDisplayList::NextCircle(); }, [this] { return CWorkList::SaveCircle(); },
           [this] { return CWorkList::EofCircle(); });
    gather(3, d.daen, w.daen, [this] { return CDisplayList::NextEllipse(); },
           [this] { return CWorkList::SaveEllipse(); }, [this] { return CWorkList::EofEllipse(); });
    gather(4, d.word, w.word, [this] { return CDisplayList::NextWord(); }, [this] { return CWorkList::SaveWord(); },
           [this] { return CWorkList::EofWord(); });
    // A buffer that could not take every crossed figure deletes none.
    return failed ? 0 : total;
}
