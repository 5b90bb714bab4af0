#include "drawing/foot_line_common.h"

#include <cmath>

#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/stretch_amount_dlg.h"

namespace {
constexpr UINT kFootLineMenu = 159;
}

void InstallFootLineHooks(FootLineHooks* hooks) {
    hooks->popup = [](int x, int y, int checked_position, bool typed_length) {
        return TrackCommandPopup(kFootLineMenu, x, y, [checked_position, typed_length](CMenu& popup) {
            popup.CheckMenuItem(static_cast<UINT>(checked_position), MF_BYPOSITION | MF_CHECKED);
            popup.EnableMenuItem(foot_line::kTypedLength, MF_BYCOMMAND | (typed_length ? MF_ENABLED : MF_GRAYED));
        });
    };
    hooks->ask_length = [](double* length) {
        CStretchAmountDlg dialog;
        dialog.amount = *length;
        if (dialog.DoModal() != IDOK) return false;
        *length = dialog.amount;
        return true;
    };
    hooks->start_command = StartInterruptCommand;
}

namespace foot_line {

bool Foot(const LINE& line, const DPT& p, DPT* foot) {
    const double ax = line.x1, ay = line.y1;
    const double dx = line.x2 - ax, dy = line.y2 - ay;
    const double squared = dx * dx + dy * dy;
    if (!(squared > kTolerance * kTolerance) || !std::isfinite(squared)) return false;
    const double t = ((p.x - ax) * dx + (p.y - ay) * dy) / squared;
    const DPT f{ax + t * dx, ay + t * dy};
    if (!std::isfinite(f.x) || !std::isfinite(f.y)) return false;
    *foot = f;
    return true;
}

DPT Mirrored(const DPT& p, const DPT& centre) { return DPT{2 * centre.x - p.x, 2 * centre.y - p.y}; }

bool Segment(const DPT& from, const DPT& anchor, bool both_ways, const H_FIG& header, LINE* made) {
    const DPT to = both_ways ? Mirrored(from, anchor) : anchor;
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (!std::isfinite(length) || !(length > kTolerance)) return false;
    LINE l{};
    l.header = header;
    command_shared::SetStart(&l, from);
    command_shared::SetEnd(&l, to);
    l.length = length;
    l.angle = std::atan2(to.y - from.y, to.x - from.x);
    *made = l;
    return true;
}

bool TypedSegment(const DPT& towards, const DPT& anchor, double length, bool both_ways, const H_FIG& header,
                  LINE* made) {
    const double dx = towards.x - anchor.x, dy = towards.y - anchor.y;
    if (!std::isfinite(length) || !(length > 0) || !(std::hypot(dx, dy) > kTolerance)) return false;
    const DPT from = command_shared::Along(anchor, length, std::atan2(dy, dx));
    return Segment(from, anchor, both_ways, header, made);
}

}  // namespace foot_line
