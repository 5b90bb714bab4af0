/*
 * Walks the displayed lines for the first one at a window point and gives it back in base
 * coordinates, which MarkLineIn turns into window coordinates again inside each drawing callback.
 */
#include "shared/line_under_cursor.h"

#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

bool CLineUnderCursor::Find(POINT at, LINE* base) {
    constexpr int kLineKind = 1;
    CZemInfo zem;
    TopDisplayList();
    const int32_t count = CDisplayList::data.count[kLineKind];
    int j = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Index 100 lies past the current window, so j restarts at what NextLine returns before
        // the read. If that is 0, a list of 250 lines moves on at i = 100 and i = 200.
        if (j == 100) j = CDisplayList::NextLine();
        const LINE shown = CDisplayList::data.line[j++];
        DPT end{};
        if (zem.IsLine(at, &shown, &end) == 0) continue;
        LINE back = shown;
        if (zem.DspToBasLine(&shown, &back) == 0) continue;
        *base = back;
        return true;
    }
    return false;
}

void MarkLineIn(CFeedback& shown, const LINE& base, bool hover, int tag) {
    shown.Figure(
        [base, hover](CDraw& draw) {
            const LINE line = command_shared::ToWindow(base);
            hover ? draw.MarkLine(1, &line) : draw.SelectedLine(1, &line);
        },
        [base, hover](CDraw& draw) {
            const LINE line = command_shared::ToWindow(base);
            hover ? draw.MarkLine(2, &line) : draw.SelectedLine(2, &line);
        },
        CFeedback::kKept, tag);
}
