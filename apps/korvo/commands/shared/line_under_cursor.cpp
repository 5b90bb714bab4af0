#include "shared/line_under_cursor.h"

#include "zeminfo/zeminfo.h"

bool CLineUnderCursor::Find(POINT at, LINE* base) {
    constexpr int kLineKind = 1;
    CZemInfo zem;
    TopDisplayList();
    const int32_t count = CDisplayList::data.count[kLineKind];
    int j = 0;
    for (int32_t i = 0; i < count; ++i) {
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
