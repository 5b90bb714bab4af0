// The window table emptied between cases.
#pragma once

#include <cstring>

#include "zeminfo/zeminfo.h"

// No open window; the records keep the per-group arrays they own.
inline void ClearWindowRecords() {
    BMDI& mdi = CZemInfo::b_mdi;
    mdi.count = 0;
    for (BMDI_WND& record : mdi.wnd) {
        BMDI_WND cleared{};
        cleared.group_flags = record.group_flags;
        cleared.origin = record.origin;
        cleared.angle = record.angle;
        cleared.x_rate = record.x_rate;
        cleared.y_rate = record.y_rate;
        cleared.scale_x = record.scale_x;
        cleared.scale_y = record.scale_y;
        std::memcpy(&record, &cleared, sizeof record);
    }
}
