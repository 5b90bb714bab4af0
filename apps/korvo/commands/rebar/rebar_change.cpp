// The attribute change (1034): the bar under the cursor marked and picked,
// its dialog shown (362 for a bar laid in a frame, 358 for one laid by
// points), and the bar laid again with the dialog's values in its own group
// and layer: a frame bar across its own frame at once, a bar by points from
// its bar line through the steps of the bars by points. A frame bar is
// replaced at once; a bar by points leaves the drawing while its new
// layout follows the cursor (its removal and the new bar one undo step) and
// comes back as it was when that is given up. A bar that cannot be laid
// again (a frame bar without its frame) is refused before anything changes.
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "RebarList/RebarList.h"
#include "draw/draw.h"
#include "framelines/framelines.h"
#include "rebar/rebar_command.h"
#include "rebar/rebar_work_bar.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;
constexpr int kHoverTag = 7;
constexpr int kPickedTag = 8;

// Every line and circle of bar `index` drawn by `draw` with mode 1 (shown)
// and 2 (taken off), as a kept figure of the module's feedback.
void MarkBar(int index, int tag, const std::function<void(CDraw&, int, const LINE&)>& line,
             const std::function<void(CDraw&, int, const CIRL&)>& circle) {
    const RCBONE& r = CRebarList::data[index];
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    for (int i = 0; i < r.item_count; ++i) {
        const RCB_ITEM& item = r.items[i];
        for (int k = 0; k < item.line_count && k < kBarItemFigures; ++k) {
            lines.push_back(command_shared::ToWindow(item.lines[k]));
        }
        for (int k = 0; k < item.circle_count && k < kBarItemFigures; ++k) {
            circles.push_back(command_shared::ToWindow(item.circles[k]));
        }
    }
    auto paint = [lines, circles, line, circle](CDraw& d, int mode) {
        for (const LINE& l : lines) line(d, mode, l);
        for (const CIRL& c : circles) circle(d, mode, c);
    };
    CRebarCommand::Feedback().Figure([paint](CDraw& d) { paint(d, 1); }, [paint](CDraw& d) { paint(d, 2); },
                                     CFeedback::kKept, tag);
}

}  // namespace

int CRebarCommand::HoverBar() {
    RebarState& s = Statics();
    Feedback().TakeFigureOff(kHoverTag);
    s.picked_bar = -1;
    CZemInfo zem;
    const POINT at{x_, y_};
    for (int b = 0; b < CRebarList::No && s.picked_bar < 0; ++b) {
        const RCBONE& bar = CRebarList::data[b];
        for (int i = 0; i < bar.item_count && s.picked_bar < 0; ++i) {
            const RCB_ITEM& item = bar.items[i];
            for (int k = 0; k < item.line_count && k < kBarItemFigures; ++k) {
                const LINE shown = command_shared::ToWindow(item.lines[k]);
                DPT end{};
                if (zem.IsLine(at, &shown, &end) != 0) s.picked_bar = b;
            }
            for (int k = 0; k < item.circle_count && k < kBarItemFigures; ++k) {
                CIRL shown = command_shared::ToWindow(item.circles[k]);
                if (zem.IsCircle(at, &shown) != 0) s.picked_bar = b;
            }
        }
    }
    if (s.picked_bar < 0) return 1;
    MarkBar(s.picked_bar, kHoverTag, [](CDraw& d, int mode, const LINE& l) { d.MarkLine(mode, &l); },
            [](CDraw& d, int mode, const CIRL& c) { d.MarkCircle(mode, &c); });
    return 1;
}

int CRebarCommand::PickBarForChange() {
    RebarState& s = Statics();
    HoverBar();
    if (s.picked_bar < 0 || s.picked_bar >= CRebarList::No) return 0;
    Feedback().TakeFigureOff(kHoverTag);
    const int layout = CRebarList::data[s.picked_bar].head.layout;
    if (layout == 0 && RebarHooks().show_dialog) RebarHooks().show_dialog(kBulkPlanBarDialog);
    if (layout == 1 && RebarHooks().show_dialog) RebarHooks().show_dialog(kPlanBarDialog);
    MarkBar(s.picked_bar, kPickedTag, [](CDraw& d, int mode, const LINE& l) { d.SelectedLine(mode, &l); },
            [](CDraw& d, int mode, const CIRL& c) { d.SelectedCircle(mode, &c); });
    s.step = kFirstPick;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CRebarCommand::ChangeBar() {
    RebarState& s = Statics();
    if (s.step != kFirstPick || s.picked_bar < 0 || s.picked_bar >= CRebarList::No) return 0;
    const RCBONE& old = CRebarList::data[s.picked_bar];
    // The new bar keeps the old one's group and layer.
    s.bar.angle = s.bar.angle / 180 * kPi;
    s.bar.group = old.head.group;
    s.bar.layer = old.head.layer;
    if (old.head.layout == 0) {
        // Laid again across its own frame: a record without one cannot be.
        const int lines = old.line_count, circles = old.circle_count;
        if (lines + circles == 0 || lines > CFrameLine::kMaxFigures || circles > CFrameLine::kMaxFigures ||
            lines < 0 || circles < 0) {
            command_shared::RefuseBeep();
            return 0;
        }
        CFrameLine().Clear();
        for (int i = 0; i < lines; ++i) CFrameLine::b_line[i] = old.lines[i];
        for (int i = 0; i < circles; ++i) CFrameLine::b_cirl[i] = old.circles[i];
        CFrameLine::Pt.lines = lines;
        CFrameLine::Pt.circles = circles;
        CFrameLine::No = B_PTR{};
        std::memcpy(&CFrameLine::p_frm, &old.head.frame_loops, sizeof CFrameLine::p_frm);
        Feedback().TakeFigureOff(kPickedTag);
        if (ExecuteFrame() != 1) {
            CFrameLine().Clear();
            return 0;
        }
        return 1;
    }
    if (old.head.layout != 1 || old.item_count < 1 || old.items[0].line_count < 1 || s.bar.polyline == 1) {
        command_shared::RefuseBeep();
        return 0;
    }
    LINE line = old.items[0].lines[0];
    line.header = BarHeader();
    Feedback().TakeFigureOff(kPickedTag);
    // Without a pitch or hooks the bar is replaced at once. Otherwise the
    // old bar leaves the screen while the new one is laid over its place;
    // given up, it comes back.
    if (!(s.bar.pitch > 0) && s.start_hook.shape == 0 && s.end_hook.shape == 0) return MakeBarFromLine(line);
    const int picked = s.picked_bar;
    if (!TakeBarOut(picked)) {
        command_shared::RefuseBeep();
        return 0;
    }
    s.picked_bar = -1;
    if (MakeBarFromLine(line) != 1) {
        // Refused: the bar is back in its place for the dialog's values to
        // be sent again.
        PutTakenBarBack();
        s.picked_bar = picked;
        return 0;
    }
    // Before the cursor turns its hooks, the bar shows as laid.
    if (s.step == kDragCopies && WorkBar().held) ShowWorkItems(WorkBar().block1);
    return 1;
}
